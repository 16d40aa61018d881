// strokematch: recognition back end for hand-drawn kanji.
//
// usage: strokematch [-u] [-o] DATABASE
// Reads drawn characters from standard input, one block of stroke lines
// each, and answers every block with the Shift JIS codes of its best
// candidates on one line of standard output. -u names each character at
// most once; -o matches the strokes in any order against the templates in
// DATABASE.templates.
#include <cstdio>
#include <cstdlib>

#include "answer_modes.h"
#include "stroke_database.h"
#include "stroke_input.h"

namespace {

// The templates of -o; without them -o ranks as the database alone does.
TemplateSet *LoadTemplates(const char *database_path) {
    char *path = TemplatePathFor(database_path);
    TemplateSet *set = path != nullptr ? TemplateSetLoad(path) : nullptr;
    if (set == nullptr) {
        fprintf(stderr, "Can't read stroke templates %s; strokes are matched in drawing order\n",
                path != nullptr ? path : database_path);
    }
    free(path);
    return set;
}

}  // namespace

int main(int argc, char **argv) {
    AnswerMode mode;
    int at = ReadOptions(argc, argv, &mode);
    const char *database_path = at < argc ? argv[at] : nullptr;
    if (!StrokeDatabaseLoad(database_path)) {
        return 1;
    }
    if (!mode.distinct && !mode.any_order) {
        while (RecognizeCharacter(stdin)) {
        }
        return 0;
    }
    TemplateSet *templates = mode.any_order ? LoadTemplates(database_path) : nullptr;
    mode.templates = templates;
    InputStroke strokes[kMaxStrokes];
    int count;
    while (ReadStrokeBlock(stdin, strokes, &count)) {
        AnswerBlockInMode(strokes, count, mode, stdout);
    }
    TemplateSetFree(templates);
    return 0;
}
