// The whole of `strokedb build`: from a KanjiVG tree, KANJIDIC and the
// variant files to the written database and its template file.
#pragma once

#include <string>

struct BuildRequest {
    std::string kanjivg;   // the top of a KanjiVG tree, or its "kanji" folder
    std::string kanjidic;  // the KANJIDIC file
    std::string variants;  // the variant folder; empty: the tree's own, if any
    std::string output;    // the database; its templates go to output + ".templates"
};

struct BuildSummary {
    size_t characters = 0, entries = 0, sections = 0, templates = 0;
};

// Reads the inputs, builds the database and its templates and writes both.
// Returns false with a message (naming the file) when an input can't be
// read or is malformed or an output can't be written.
bool BuildDatabaseFiles(const BuildRequest &request, BuildSummary &summary, std::string &error);
