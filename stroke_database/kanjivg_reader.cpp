#include "kanjivg_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Value of the attribute `name` inside one tag's text, or nothing.
bool TagAttribute(std::string_view tag, std::string_view name, std::string_view &value) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        bool starts_word = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\t' ||
                                       tag[pos - 1] == '\n' || tag[pos - 1] == '\r');
        size_t p = pos + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
            ++p;
        if (starts_word && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t'))
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                size_t end = tag.find(tag[p], p + 1);
                if (end == std::string_view::npos)
                    return false;
                value = tag.substr(p + 1, end - p - 1);
                return true;
            }
        }
        pos += name.size();
    }
    return false;
}

// The stroke number at the end of an id such as "kvg:05b57-s3", or 0.
int StrokeNumberOfId(std::string_view id) {
    size_t dash = id.rfind("-s");
    if (dash == std::string_view::npos || dash + 2 >= id.size())
        return 0;
    int number = 0;
    for (size_t i = dash + 2; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9' || number > 1000)
            return 0;
        number = number * 10 + (id[i] - '0');
    }
    return number;
}

}  // namespace

bool ReadKanjiVGStrokes(std::string_view svg_text, std::vector<StrokePath> &strokes,
                        std::string &error) {
    struct NumberedPath {
        int number;
        size_t order;
        StrokePath points;
    };
    std::vector<NumberedPath> paths;
    size_t pos = 0;
    while ((pos = svg_text.find("<path", pos)) != std::string_view::npos) {
        size_t end = svg_text.find('>', pos);
        if (end == std::string_view::npos) {
            error = "unterminated <path> element";
            return false;
        }
        std::string_view tag = svg_text.substr(pos, end - pos);
        pos = end;
        std::string_view d, id;
        if (!TagAttribute(tag, "d", d)) {
            error = "<path> element without path data";
            return false;
        }
        NumberedPath path{0, paths.size(), {}};
        if (TagAttribute(tag, "id", id))
            path.number = StrokeNumberOfId(id);
        std::string path_error;
        if (!ParseSvgPath(d, path.points, path_error)) {
            error = "stroke " + std::to_string(paths.size() + 1) + ": " + path_error;
            return false;
        }
        paths.push_back(std::move(path));
    }
    if (paths.empty()) {
        error = "no stroke path";
        return false;
    }
    std::stable_sort(paths.begin(), paths.end(), [](const NumberedPath &a, const NumberedPath &b) {
        return a.number < b.number;
    });
    strokes.clear();
    for (auto &path : paths)
        strokes.push_back(std::move(path.points));
    return true;
}

char32_t KanjiVGFileCodePoint(std::string_view file_name) {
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

bool SortedFolderFiles(const std::string &folder, std::vector<std::filesystem::path> &files,
                       std::string &error) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        error = "can't read the folder " + folder + ": " + ec.message();
        return false;
    }
    files.clear();
    for (const auto &item : it)
        if (item.is_regular_file(ec))
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return true;
}

bool ReadKanjiVGFile(const std::filesystem::path &path, std::vector<StrokePath> &strokes,
                     std::string &error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "can't read " + path.string();
        return false;
    }
    std::string file_error;
    if (!ReadKanjiVGStrokes(text.str(), strokes, file_error)) {
        error = path.string() + ": " + file_error;
        return false;
    }
    return true;
}

bool ReadKanjiVGFolder(const std::string &folder, std::vector<KanjiVGCharacter> &characters,
                       std::string &error) {
    std::vector<std::filesystem::path> files;
    if (!SortedFolderFiles(folder, files, error))
        return false;
    characters.clear();
    for (const auto &path : files) {
        // Five hexadecimal digits: path order is code point order.
        char32_t code = KanjiVGFileCodePoint(path.filename().string());
        if (code == 0)
            continue;
        KanjiVGCharacter character;
        character.code_point = code;
        if (!ReadKanjiVGFile(path, character.strokes, error))
            return false;
        characters.push_back(std::move(character));
    }
    if (characters.empty()) {
        error = "no KanjiVG character file (such as 04e00.svg) in " + folder;
        return false;
    }
    return true;
}
