/*
 * Reads stroke paths out of KanjiVG SVG files. Expat calls StartElement for each element, which
 * parses the path data into an SvgReading; afterwards the paths are sorted by the stroke number in
 * their ids. The callbacks report failure by setting the shared error text and stopping the
 * parser. The file and folder readers build on this: they choose files by name, visit them in path
 * order and stop at the first one that fails.
 */
#include "kanjivg_reader.h"

#include <expat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <type_traits>

#include "whole_file.h"

namespace {

// The stroke number at the end of an id such as "kvg:05b57-s3", or 0.
int StrokeNumberOfId(std::string_view id) {
    // Searches from the end, so an earlier "-s" in the id does no harm.
    size_t dash = id.rfind("-s");
    if (dash == std::string_view::npos || dash + 2 >= id.size())
        return 0;
    int number = 0;
    for (size_t i = dash + 2; i < id.size(); ++i) {
        // The limit keeps the number from overflowing an int: the largest value returned is 1000 *
        // 10 + 9 = 10009, and one more digit gives 0.
        if (id[i] < '0' || id[i] > '9' || number > 1000)
            return 0;
        number = number * 10 + (id[i] - '0');
    }
    return number;
}

// `number` stays 0 when the path has no id or no readable number in it, which sorts it ahead of
// the numbered ones.
struct NumberedPath {
    int number;
    size_t order;
    StrokePath points;
};

// What the XML parser's callbacks collect; `error` set stops the parse.
struct SvgReading {
    // Borrowed from ReadKanjiVGStrokes, which owns the parser and frees it; the callbacks need it
    // to stop the parse.
    XML_Parser parser;
    std::vector<NumberedPath> paths;
    std::string error;
};

// The value of attribute `name` in expat's null-ended name/value list.
const char *AttributeValue(const XML_Char **attributes, std::string_view name) {
    // Names and values alternate, so the step is two, and only a name can be the null that ends
    // the list.
    for (size_t i = 0; attributes[i] != nullptr; i += 2)
        if (name == attributes[i])
            return attributes[i + 1];
    return nullptr;
}

// XML_FALSE makes the stop final: XML_Parse then returns an error, and ParseXml finds the reason
// already in `error`.
void Stop(SvgReading &reading, std::string error) {
    reading.error = std::move(error);
    XML_StopParser(reading.parser, XML_FALSE);
}

// Expat passes back as `data` the SvgReading given to XML_SetUserData. Paths are taken at any
// depth, whatever groups enclose them.
void XMLCALL StartElement(void *data, const XML_Char *name, const XML_Char **attributes) {
    auto &reading = *static_cast<SvgReading *>(data);
    if (std::string_view(name) != "path")
        return;
    const char *d = AttributeValue(attributes, "d");
    if (d == nullptr) {
        Stop(reading, "<path> element without path data");
        return;
    }
    NumberedPath path{0, reading.paths.size(), {}};
    if (const char *id = AttributeValue(attributes, "id"))
        path.number = StrokeNumberOfId(id);
    std::string path_error;
    if (!ParseSvgPath(d, path.points, path_error)) {
        // Counts paths in file order from 1, so the number in the message can differ from the one
        // in the id.
        Stop(reading, "stroke " + std::to_string(reading.paths.size() + 1) + ": " + path_error);
        return;
    }
    reading.paths.push_back(std::move(path));
}

// Entities are never declared in KanjiVG: refusing them keeps a file from
// expanding into more text than it holds.
void XMLCALL EntityDeclaration(void *data, const XML_Char *, int, const XML_Char *, int,
                               const XML_Char *, const XML_Char *, const XML_Char *,
                               const XML_Char *) {
    Stop(*static_cast<SvgReading *>(data), "entity declarations are not read");
}

// Parses the whole text, in pieces of a size expat's int lengths take.
bool ParseXml(SvgReading &reading, std::string_view text) {
    // 2^24 bytes, well within an int. A text of 20 MiB goes in as pieces of 16 and 4 MiB, and only
    // the second is marked as the last.
    constexpr size_t kPiece = size_t{1} << 24;
    size_t at = 0;
    // Runs at least once, so that an empty text also reaches expat with the last flag set and is
    // refused there for having no element.
    do {
        size_t size = std::min(kPiece, text.size() - at);
        bool last = at + size == text.size();
        if (XML_Parse(reading.parser, text.data() + at, static_cast<int>(size), last) !=
            XML_STATUS_OK) {
            // A reason set by a callback is kept, since expat's own message would then say only
            // that parsing was aborted.
            if (reading.error.empty())
                reading.error = "line " + std::to_string(XML_GetCurrentLineNumber(reading.parser)) +
                                ": " + XML_ErrorString(XML_GetErrorCode(reading.parser));
            return false;
        }
        at += size;
    } while (at < text.size());
    return true;
}

}  // namespace

bool ReadKanjiVGStrokes(std::string_view svg_text, std::vector<StrokePath> &strokes,
                        std::string &error) {
    // No namespace processing: KanjiVG's elements are plain "path", "g".
    // Expat loads no external entity and no DTD unless asked to.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser) {
        error = "not enough memory for the XML parser";
        return false;
    }
    // The callbacks hold a pointer to this local, so it has to stay in place until ParseXml
    // returns.
    SvgReading reading{parser.get(), {}, {}};
    XML_SetUserData(parser.get(), &reading);
    XML_SetStartElementHandler(parser.get(), StartElement);
    XML_SetEntityDeclHandler(parser.get(), EntityDeclaration);
    if (!ParseXml(reading, svg_text)) {
        error = reading.error;
        return false;
    }
    auto &paths = reading.paths;
    if (paths.empty()) {
        error = "no stroke path";
        return false;
    }
    // The sort is stable, so paths with equal numbers keep their file order. A file without any
    // ids has all zeros and comes out just as written.
    std::stable_sort(paths.begin(), paths.end(), [](const NumberedPath &a, const NumberedPath &b) {
        return a.number < b.number;
    });
    // Reached only on success: a failed parse leaves the caller's strokes untouched.
    strokes.clear();
    for (auto &path : paths)
        strokes.push_back(std::move(path.points));
    return true;
}

char32_t KanjiVGFileCodePoint(std::string_view file_name) {
    // Five digits and ".svg" make nine characters, so "04e00.svg" gives 0x4E00, while a longer
    // name such as "04e00-Kaisho.svg" gives 0. Uppercase hexadecimal digits are refused too.
    if (file_name.size() != 9 || file_name.substr(5) != ".svg")
        return 0;
    char32_t code = 0;
    for (size_t i = 0; i < 5; ++i) {
        char c = file_name[i];
        if (c >= '0' && c <= '9')
            code = code * 16 + static_cast<char32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            code = code * 16 + static_cast<char32_t>(c - 'a' + 10);
        else
            return 0;
    }
    return code;
}

namespace {

// The regular files of a folder, sorted by path. Returns false with a
// message when the folder can't be read.
bool SortedFolderFiles(const std::string &folder, std::vector<std::filesystem::path> &files,
                       std::string &error) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        error = "can't read the folder " + folder + ": " + ec.message();
        return false;
    }
    files.clear();
    // An entry whose type can't be determined counts as not regular and is passed over.
    for (const auto &item : it)
        if (item.is_regular_file(ec))
            files.push_back(item.path());
    // A directory is listed in no particular order; sorting makes the results and the first error
    // reported the same from run to run.
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

bool ReadKanjiVGFile(const std::filesystem::path &path, std::vector<StrokePath> &strokes,
                     std::string &error) {
    std::string text;
    if (!ReadWholeFile(path.string(), text, error))
        return false;
    // Kept apart from `error` so that the path can be put in front of the parser's message.
    std::string file_error;
    if (!ReadKanjiVGStrokes(text, strokes, file_error)) {
        error = path.string() + ": " + file_error;
        return false;
    }
    return true;
}

// `code_of` also serves as the filter: a file for which it returns 0 is never opened. Characters
// already handed to `take` before a failure stay with the caller.
bool ReadKanjiVGFiles(const std::string &folder, char32_t (*code_of)(std::string_view file_name),
                      const KanjiVGFileTaker &take, std::string &error) {
    std::vector<std::filesystem::path> paths;
    if (!SortedFolderFiles(folder, paths, error))
        return false;
    for (const auto &path : paths) {
        std::string file_name = path.filename().string();
        KanjiVGCharacter character;
        character.code_point = code_of(file_name);
        if (character.code_point == 0)
            continue;
        if (!ReadKanjiVGFile(path, character.strokes, error))
            return false;
        take(file_name, std::move(character));
    }
    return true;
}

bool ReadKanjiVGFolder(const std::string &folder, std::vector<KanjiVGCharacter> &characters,
                       std::string &error) {
    characters.clear();
    // Five hexadecimal digits: path order is code point order.
    auto take = [&](const std::string &, KanjiVGCharacter character) {
        characters.push_back(std::move(character));
    };
    if (!ReadKanjiVGFiles(folder, KanjiVGFileCodePoint, take, error))
        return false;
    // The folder could be read, but no name in it passed KanjiVGFileCodePoint; this counts as an
    // error, not as an empty result.
    if (characters.empty()) {
        error = "no KanjiVG character file (such as 04e00.svg) in " + folder;
        return false;
    }
    return true;
}
