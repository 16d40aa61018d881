// The whole of `strokedb build` on hostile files: the input is a flag byte,
// then NUL-separated parts: the KANJIDIC text, the SVG files of two
// characters (04e00, 04e8c), a variant file (04e00-Kaisho) and the name of
// the output. The flag byte says whether the variants are read from their
// folder or from the tree's own, and what stands at the output path already
// (nothing, a file, a link to a file, a dangling link, a FIFO, a folder).
// Files are written into a fresh folder each run. A build that succeeds must
// have written a database and a template file (with its drawn counts) that
// decode.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "build_pipeline.h"
#include "database_file.h"
#include "template_file.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Parts(std::string_view data, size_t count) {
    std::vector<std::string> parts;
    while (parts.size() + 1 < count) {
        size_t end = data.find('\0');
        if (end == std::string_view::npos)
            break;
        parts.emplace_back(data.substr(0, end));
        data.remove_prefix(end + 1);
    }
    parts.emplace_back(data);
    parts.resize(count);
    return parts;
}

// Letters, digits, '.', '_' and '-' of the name, so the output stays in
// the folder; never empty, never "." or "..".
std::string OutputName(const std::string &name) {
    std::string safe = "out-";
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '_' || c == '-')
            safe += c;
    return safe.substr(0, 100);
}

void Put(const fs::path &path, const std::string &bytes) {
    std::string error;
    if (!WriteWholeFile(path.string(), bytes, error))
        std::abort();
}

void PlaceAtOutput(int kind, const fs::path &output, const fs::path &folder) {
    switch (kind) {
        case 1:
            Put(output, "old");
            break;
        case 2:
            Put(folder / "target", "old");
            fs::create_symlink("target", output);
            break;
        case 3:
            fs::create_symlink("absent", output);
            break;
        case 4:
            mkfifo(output.c_str(), 0600);
            break;
        case 5:
            fs::create_directory(output);
            break;
        default:
            break;
    }
}

// The folder of this fuzzing process, removed when it exits.
struct FuzzFolder {
    fs::path path;
    FuzzFolder() {
        std::string pattern = (fs::temp_directory_path() / "strokedb-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    static const FuzzFolder top_folder;
    const fs::path &top = top_folder.path;
    std::error_code ec;
    fs::remove_all(top / "run", ec);
    fs::path folder = top / "run";
    fs::create_directories(folder / "kanjivg" / "kanji");
    fs::create_directories(folder / "kanjivg" / "variants");
    uint8_t flags = data[0];
    std::vector<std::string> parts =
        Parts(std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1), 5);
    Put(folder / "kanjidic", parts[0]);
    Put(folder / "kanjivg" / "kanji" / "04e00.svg", parts[1]);
    if (!parts[2].empty())
        Put(folder / "kanjivg" / "kanji" / "04e8c.svg", parts[2]);
    Put(folder / "kanjivg" / "variants" / "04e00-Kaisho.svg", parts[3]);
    fs::path output = folder / OutputName(parts[4]);
    PlaceAtOutput((flags >> 1) % 6, output, folder);

    BuildRequest request{(folder / "kanjivg").string(), (folder / "kanjidic").string(),
                         flags & 1 ? (folder / "kanjivg" / "variants").string() : "",
                         output.string()};
    BuildSummary summary;
    std::string error;
    if (BuildDatabaseFiles(request, summary, error)) {
        std::string bytes;
        std::vector<StrokeSection> sections;
        std::vector<CharacterTemplate> templates;
        std::vector<DrawnCount> counts;
        if (!ReadWholeFile(output.string(), bytes, error) ||
            !DecodeDatabase(bytes, sections, error) ||
            !ReadWholeFile(output.string() + ".templates", bytes, error) ||
            !DecodeTemplates(bytes, templates, counts, error))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
