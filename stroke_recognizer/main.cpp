// strokematch: recognition back end for hand-drawn kanji.
//
// usage: strokematch [-u] [-o] DATABASE
// Reads drawn characters from standard input, one block of stroke lines
// each, and answers every block with the Shift JIS codes of its best
// candidates on one line of standard output. -u names each character at
// most once; -o matches the strokes in any order against the templates in
// DATABASE.templates.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "recognizer.h"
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

void ReportWriteError() {
    fprintf(stderr, "strokematch: write error: %s\n", strerror(errno));
}

// Whether the answers so far reached standard output; once one could not be
// written, no more input is read. Says so once.
bool AnswersWritten() {
    if (!ferror(stdout)) {
        return true;
    }
    ReportWriteError();
    return false;
}

// Every answer was flushed and checked; a standard output that was closed
// and never written to (EBADF) is no error.
int CloseOutput(bool written) {
    if (!written) {
        return 1;
    }
    if (fclose(stdout) != 0 && errno != EBADF) {
        ReportWriteError();
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    Recognizer recognizer;
    int at = ReadOptions(argc, argv, &recognizer);
    if (at >= argc) {
        fputs("usage: strokematch [-u] [-o] DATABASE\n", stderr);
        return 1;
    }
    const char *database_path = argv[at];
    if (!StrokeDatabaseLoad(database_path)) {
        return 1;
    }
    if (recognizer.any_order) {
        recognizer.templates = LoadTemplates(database_path);
    }
    bool written = true;
    while (written && RecognizeCharacter(&recognizer, stdin)) {
        written = AnswersWritten();
    }
    RecognizerRelease(&recognizer);
    return CloseOutput(written);
}
