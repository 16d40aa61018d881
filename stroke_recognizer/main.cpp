// strokematch: recognition back end for hand-drawn kanji.
//
// usage: strokematch DATABASE
// Reads drawn characters from standard input, one block of stroke lines
// each, and answers every block with the Shift JIS codes of its best
// candidates on one line of standard output.
#include <cstdio>

#include "stroke_database.h"
#include "stroke_input.h"

int main(int argc, char **argv) {
    StrokeDatabaseLoad(argc > 1 ? argv[1] : nullptr);
    while (RecognizeCharacter(stdin)) {
    }
    return 0;
}
