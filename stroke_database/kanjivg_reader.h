// Reading the stroke paths of one KanjiVG character file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "svg_path.h"

using StrokePath = std::vector<PathPoint>;

struct KanjiVGCharacter {
    char32_t code_point = 0;
    std::vector<StrokePath> strokes;  // in stroke order, 109 x 109 box, y down
};

// Takes the stroke paths out of the text of a KanjiVG SVG file: every
// <path> element, in the order of the stroke numbers that end their ids
// ("kvg:05b57-s3" is stroke 3), or in document order for paths without
// such ids. Returns false with a message when a path is malformed or the
// file has no stroke.
bool ReadKanjiVGStrokes(std::string_view svg_text, std::vector<StrokePath> &strokes,
                        std::string &error);

// Reads one KanjiVG SVG file and takes its stroke paths out as
// ReadKanjiVGStrokes does; the message names the file.
bool ReadKanjiVGFile(const std::filesystem::path &path, std::vector<StrokePath> &strokes,
                     std::string &error);

// The code point a KanjiVG file name stands for: five lowercase hexadecimal
// digits and ".svg" ("05b57.svg"). Names of variant files ("05b57-Kaisho.svg")
// and other files give 0.
char32_t KanjiVGFileCodePoint(std::string_view file_name);

// Receives each character read from a folder with its file's name.
using KanjiVGFileTaker =
    std::function<void(const std::string &file_name, KanjiVGCharacter character)>;

// Reads, in path order, the regular files of a folder whose names `code_of`
// gives a code point, and passes each character to `take`; a name `code_of`
// gives 0 for is passed over. Returns false with a message when the folder
// can't be read or a file is malformed.
bool ReadKanjiVGFiles(const std::string &folder, char32_t (*code_of)(std::string_view file_name),
                      const KanjiVGFileTaker &take, std::string &error);

// Reads every character file of a KanjiVG "kanji" folder, in code point
// order. Returns false with a message when the folder can't be read or a
// file is malformed.
bool ReadKanjiVGFolder(const std::string &folder, std::vector<KanjiVGCharacter> &characters,
                       std::string &error);
