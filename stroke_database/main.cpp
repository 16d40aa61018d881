// strokedb: builds, lists and compiles stroke databases for strokematch.
//
//   strokedb build --kanjivg DIR [--kanjidic FILE] [--variants DIR] -o FILE
//     (writes FILE and its templates, FILE.templates)
//   strokedb dump FILE
//   strokedb compile LISTING -o FILE
//     (writes FILE and FILE.templates from the listing's templates sections)
//   strokedb lookup [--kanjidic FILE] -o FILE
//     (readings, meanings and codes for fude, keyed by Shift JIS code)
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "build_pipeline.h"
#include "database_file.h"
#include "listing.h"
#include "lookup_build.h"
#include "template_build.h"
#include "whole_file.h"

namespace {

const char kUsage[] =
    "usage: strokedb build --kanjivg DIR [--kanjidic FILE] [--variants DIR] -o FILE\n"
    "       strokedb dump FILE\n"
    "       strokedb compile LISTING -o FILE\n"
    "       strokedb lookup [--kanjidic FILE] -o FILE\n";
// Used when --kanjidic is not given, so args.kanjidic is empty only if the user passes an empty
// value.
const char kDefaultKanjidic[] = "/usr/share/edict/kanjidic";

// Returns the exit status 1, so that a command can report and leave in one statement. Usage gives
// 2, which lets scripts tell a wrong call from a failed run.
int Fail(const std::string &message) {
    std::fprintf(stderr, "strokedb: %s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Writes text to standard output and flushes it; false with the reason
// when it can't.
bool WriteOut(const std::string &text, std::string &error) {
    // Standard output is buffered, so an error such as a full disk may show only at the flush;
    // without it the command could report success too early.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        error = std::string("write error: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// An empty string stands for an option that was not given, and the commands test for it that way.
struct Arguments {
    std::vector<std::string> operands;
    std::string output, kanjivg, kanjidic = kDefaultKanjidic, variants;
};

bool ParseArguments(int argc, char **argv, Arguments &args) {
    // Starts after the program name and the command word.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Points at the member that the option fills, so that taking the value is written once for
        // all options. A repeated option overwrites the earlier value.
        std::string *target = nullptr;
        if (a == "-o")
            target = &args.output;
        else if (a == "--kanjivg")
            target = &args.kanjivg;
        else if (a == "--kanjidic")
            target = &args.kanjidic;
        else if (a == "--variants")
            target = &args.variants;
        // The next argument is taken as it is, even if it begins with '-'; an option at the end of
        // the line has no value and fails.
        if (target) {
            if (i + 1 >= argc)
                return false;
            *target = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return false;
        } else {
            // A lone "-" also gets here, since only longer words with a leading '-' count as
            // unknown options.
            args.operands.push_back(a);
        }
    }
    return true;
}

int Build(const Arguments &args) {
    if (args.kanjivg.empty() || args.output.empty() || !args.operands.empty())
        return Usage();
    BuildSummary summary;
    std::string error;
    // The braces fill the paths by position, so their order must match what BuildDatabaseFiles
    // declares.
    if (!BuildDatabaseFiles({args.kanjivg, args.kanjidic, args.variants, args.output}, summary,
                            error))
        return Fail(error);
    // Goes to standard error like the other messages, which leaves standard output to the listing
    // and the help.
    std::fprintf(stderr, "strokedb: %zu characters, %zu entries in %zu sections, %zu templates\n",
                 summary.characters, summary.entries, summary.sections, summary.templates);
    return 0;
}

int Dump(const Arguments &args) {
    if (args.operands.size() != 1 || !args.output.empty() || !args.kanjivg.empty())
        return Usage();
    std::string bytes, error;
    if (!ReadWholeFile(args.operands[0], bytes, error))
        return Fail(error);
    std::vector<StrokeSection> sections;
    if (!DecodeDatabase(bytes, sections, error))
        return Fail(args.operands[0] + ": " + error);
    // The template file beside the database, when there is one.
    std::vector<CharacterTemplate> templates;
    std::vector<DrawnCount> drawn_counts;
    std::string templates_path = args.operands[0] + ".templates";
    // Here a bad template file is only reported, while a bad database ends the command: the
    // sections are already decoded and can be listed alone. The reading comes first in the test
    // because decoding uses the bytes it fills.
    if (std::filesystem::exists(templates_path) &&
        (!ReadWholeFile(templates_path, bytes, error) ||
         !DecodeTemplates(bytes, templates, drawn_counts, error))) {
        std::fprintf(stderr, "strokedb: %s: %s; its templates are not listed\n",
                     templates_path.c_str(), error.c_str());
        // Decoding may have filled part of the lists before it failed; emptying them keeps a
        // partial set out of the listing.
        templates.clear();
        drawn_counts.clear();
    }
    size_t undecodable = 0;
    std::string listing = WriteListing(sections, templates, drawn_counts, undecodable);
    if (!WriteOut(listing, error))
        return Fail(error);
    // Still a success: the listing is complete, with '?' where the character would be.
    if (undecodable)
        std::fprintf(stderr, "strokedb: %zu codes stand for no Shift JIS character, shown as '?'\n",
                     undecodable);
    return 0;
}

int Compile(const Arguments &args) {
    if (args.operands.size() != 1 || args.output.empty() || !args.kanjivg.empty())
        return Usage();
    std::string text, error;
    if (!ReadWholeFile(args.operands[0], text, error))
        return Fail(error);
    std::vector<StrokeSection> sections;
    std::vector<CharacterTemplate> templates;
    std::vector<DrawnCount> drawn_counts;
    // The whole listing is parsed before a file is touched. The message already begins with the
    // line number, so joining it with ':' gives the form "LISTING:12: message".
    if (!ParseListing(text, sections, templates, drawn_counts, error))
        return Fail(args.operands[0] + ":" + error + "; nothing written");
    // The template file is written with the database, as build writes it,
    // so that no older one stays beside a new database.
    if (!WriteWholeFile(args.output, EncodeDatabase(sections), error) ||
        !WriteWholeFile(args.output + ".templates", EncodeTemplates(templates, drawn_counts),
                        error))
        return Fail(error);
    // Only a note, as a listing without templates sections is valid; the status stays 0.
    if (templates.empty())
        std::fprintf(stderr,
                     "strokedb: %s holds no templates: %s.templates has none, and strokematch "
                     "-o ranks by the database alone\n",
                     args.operands[0].c_str(), args.output.c_str());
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
    // The || keeps the order: bytes are written only after they were encoded without error.
    if (!EncodeLookup(entries, bytes, error) || !WriteWholeFile(args.output, bytes, error))
        return Fail(error);
    std::fprintf(stderr, "strokedb: %zu lookup entries\n", entries.size());
    return 0;
}

int Run(int argc, char **argv) {
    if (argc < 2)
        return Usage();
    std::string command = argv[1];
    if (command == "--help") {
        std::string error;
        // Help that was asked for goes to standard output with status 0, unlike Usage, which
        // reports a wrong call on standard error.
        return WriteOut(kUsage, error) ? 0 : Fail(error);
    }
    Arguments args;
    // The options are parsed before the command is looked at, so a malformed option gives the
    // usage text for an unknown command too.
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

}  // namespace

int main(int argc, char **argv) {
    // Kept until after the close, where a failure only replaces a status of 0; an earlier error
    // keeps its own status, such as 2 for a wrong call.
    int status = Run(argc, argv);
    // Every write was flushed and checked; a closed standard output that
    // was never written to (EBADF) is no error.
    if (std::fclose(stdout) != 0 && errno != EBADF && status == 0)
        status = Fail(std::string("write error: ") + std::strerror(errno));
    return status;
}
