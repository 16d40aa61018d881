// strokedb: builds, lists and compiles stroke databases for strokematch.
//
//   strokedb build --kanjivg DIR [--kanjidic FILE] [--variants DIR] -o FILE
//     (writes FILE and its templates, FILE.templates)
//   strokedb dump FILE
//   strokedb compile LISTING -o FILE
//   strokedb lookup [--kanjidic FILE] -o FILE
//     (readings, meanings and codes for fude, keyed by Shift JIS code)
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database_build.h"
#include "listing.h"
#include "lookup_build.h"
#include "template_build.h"

namespace {

const char kUsage[] =
    "usage: strokedb build --kanjivg DIR [--kanjidic FILE] [--variants DIR] -o FILE\n"
    "       strokedb dump FILE\n"
    "       strokedb compile LISTING -o FILE\n"
    "       strokedb lookup [--kanjidic FILE] -o FILE\n";
const char kDefaultKanjidic[] = "/usr/share/edict/kanjidic";

int Fail(const std::string &message) {
    std::fprintf(stderr, "strokedb: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

bool ReadFile(const std::string &path, std::string &bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return false;
    bytes = text.str();
    return true;
}

// Writes the whole file or nothing: the bytes go to a temporary file beside
// it, which replaces the target only when complete.
bool WriteFile(const std::string &path, const std::string &bytes, std::string &error) {
    std::string temporary = path + ".tmp";
    std::FILE *out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "can't write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "can't write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

struct Arguments {
    std::vector<std::string> operands;
    std::string output, kanjivg, kanjidic = kDefaultKanjidic, variants;
};

bool ParseArguments(int argc, char **argv, Arguments &args) {
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        std::string *target = nullptr;
        if (a == "-o")
            target = &args.output;
        else if (a == "--kanjivg")
            target = &args.kanjivg;
        else if (a == "--kanjidic")
            target = &args.kanjidic;
        else if (a == "--variants")
            target = &args.variants;
        if (target) {
            if (i + 1 >= argc)
                return false;
            *target = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return false;
        } else {
            args.operands.push_back(a);
        }
    }
    return true;
}

int Build(const Arguments &args) {
    if (args.kanjivg.empty() || args.output.empty() || !args.operands.empty())
        return Usage();
    std::string folder = args.kanjivg, variant_folder = args.variants;
    std::ifstream probe(folder + "/kanji/04e00.svg");
    if (probe) {
        // The top of a KanjiVG tree was given: its variants come along.
        if (variant_folder.empty() && std::filesystem::is_directory(folder + "/variants"))
            variant_folder = folder + "/variants";
        folder += "/kanji";
    }
    std::vector<KanjiVGCharacter> characters;
    std::string error;
    if (!ReadKanjiVGFolder(folder, characters, error))
        return Fail(error);
    std::map<char32_t, KanjiFacts> facts;
    if (!ReadKanjidic(args.kanjidic, facts, error))
        return Fail(error + " (install the kanjidic package or give --kanjidic FILE)");
    auto sources = SelectCharacters(characters, facts);
    auto sections = BuildSections(sources, BuildOptions{});
    std::vector<KanjiVGVariant> variants;
    if (!variant_folder.empty() && !ReadKanjiVGVariantFolder(variant_folder, variants, error))
        return Fail(error);
    auto templates = BuildTemplates(sources, sections, SelectVariants(variants));
    if (!WriteFile(args.output, EncodeDatabase(sections), error) ||
        !WriteFile(args.output + ".templates", EncodeTemplates(templates), error))
        return Fail(error);
    size_t entries = 0;
    for (const auto &s : sections)
        entries += s.entries.size();
    std::fprintf(stderr, "strokedb: %zu characters, %zu entries in %zu sections, %zu templates\n",
                 sources.size(), entries, sections.size(), templates.size());
    return 0;
}

int Dump(const Arguments &args) {
    if (args.operands.size() != 1 || !args.output.empty() || !args.kanjivg.empty())
        return Usage();
    std::string bytes, error;
    if (!ReadFile(args.operands[0], bytes))
        return Fail("can't read " + args.operands[0]);
    std::vector<StrokeSection> sections;
    if (!DecodeDatabase(bytes, sections, error))
        return Fail(args.operands[0] + ": " + error);
    size_t undecodable = 0;
    std::string listing = WriteListing(sections, undecodable);
    if (std::fwrite(listing.data(), 1, listing.size(), stdout) != listing.size() ||
        std::fflush(stdout) != 0)
        return Fail("can't write the listing");
    if (undecodable)
        std::fprintf(stderr, "strokedb: %zu codes stand for no Shift JIS character, shown as '?'\n",
                     undecodable);
    return 0;
}

int Compile(const Arguments &args) {
    if (args.operands.size() != 1 || args.output.empty() || !args.kanjivg.empty())
        return Usage();
    std::string text, error;
    if (!ReadFile(args.operands[0], text))
        return Fail("can't read " + args.operands[0]);
    std::vector<StrokeSection> sections;
    if (!ParseListing(text, sections, error))
        return Fail(args.operands[0] + ":" + error + "; nothing written");
    if (!WriteFile(args.output, EncodeDatabase(sections), error))
        return Fail(error);
    return 0;
}

int Lookup(const Arguments &args) {
    if (args.output.empty() || !args.operands.empty() || !args.kanjivg.empty() ||
        !args.variants.empty())
        return Usage();
    std::map<char32_t, KanjiFacts> facts;
    std::string error, bytes;
    if (!ReadKanjidic(args.kanjidic, facts, error))
        return Fail(error + " (install the kanjidic package or give --kanjidic FILE)");
    std::vector<LookupEntry> entries = LookupEntries(facts);
    if (!EncodeLookup(entries, bytes, error) || !WriteFile(args.output, bytes, error))
        return Fail(error);
    std::fprintf(stderr, "strokedb: %zu lookup entries\n", entries.size());
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2)
        return Usage();
    std::string command = argv[1];
    Arguments args;
    if (!ParseArguments(argc, argv, args))
        return Usage();
    if (command == "build")
        return Build(args);
    if (command == "dump")
        return Dump(args);
    if (command == "compile")
        return Compile(args);
    if (command == "lookup")
        return Lookup(args);
    return Usage();
}
