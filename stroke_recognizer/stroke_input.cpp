// Line reader and answer writer of strokematch.
//
// A stroke line holds integers, x and y alternating, read as strtol reads
// them with base 0 and kept as their low 8 bits. A line that yields no point
// ends the block, and so does the 32nd stroke.
#include "stroke_input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "stroke_database.h"
#include "stroke_scorer.h"

namespace {

constexpr size_t kLineStep = 1024;

// The C locale's whitespace; the program never changes the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the integer at text as strtol does with base 0, keeping the low 8
// bits; a value beyond the 64-bit range counts as that range's end. Returns
// false when no integer stands at text.
bool ReadCoordinate(const char **text, uint8_t *value) {
    char *end;
    errno = 0;
    long long v = strtoll(*text, &end, 0);
    if (end == *text) {
        return false;
    }
    *text = end;
    *value = static_cast<uint8_t>(static_cast<unsigned long long>(v) & 0xFF);
    return true;
}

const char *SkipBlanks(const char *p) {
    while (IsBlank(*p)) {
        p++;
    }
    return p;
}

// Reads one whole line into *buffer (of *size bytes, grown in steps of
// 1024). Returns false when the input ends before a line could be read.
bool ReadLine(FILE *input, char **buffer, size_t *size) {
    if (fgets(*buffer, static_cast<int>(*size), input) == nullptr) {
        return false;
    }
    for (;;) {
        size_t length = strlen(*buffer);
        if (length != *size - 1 || (*buffer)[length - 1] == '\n') {
            return true;
        }
        char *larger = static_cast<char *>(realloc(*buffer, *size + kLineStep));
        if (larger == nullptr) {
            // What was read still counts; the rest of the line is dropped
            // so that it can't pass for a line of its own.
            ReportError("Not enough memory.");
            int c;
            while ((c = getc(input)) != EOF && c != '\n') {
            }
            return true;
        }
        *buffer = larger;
        *size += kLineStep;
        if (fgets(*buffer + length, static_cast<int>(kLineStep + 1), input) == nullptr) {
            return false;
        }
    }
}

}  // namespace

int ParseStrokeLine(const char *text, InputStroke *stroke) {
    int j = 0;
    const char *p = text;
    while (j < kMaxPoints) {
        p = SkipBlanks(p);
        uint8_t x;
        uint8_t y;
        if (*p == '\0' || !ReadCoordinate(&p, &x)) {
            break;
        }
        p = SkipBlanks(p);
        if (*p == '\0' || !ReadCoordinate(&p, &y)) {
            break;
        }
        stroke->x[j] = x;
        stroke->y[j] = y;
        j++;
    }
    return j;
}

int ReadStrokeBlock(FILE *input, InputStroke *strokes, int *count) {
    size_t size = kLineStep;
    char *line = static_cast<char *>(malloc(size));
    *count = 0;
    if (line == nullptr) {
        ReportError("Not enough memory.");
        return 0;
    }
    int complete = 0;
    while (ReadLine(input, &line, &size)) {
        int points = ParseStrokeLine(line, &strokes[*count]);
        if (points == 0) {
            complete = 1;
            break;
        }
        strokes[*count].point_count = points;
        if (++*count == kMaxStrokes) {
            complete = 1;
            break;
        }
    }
    free(line);
    return complete;
}

void AnswerBlock(const InputStroke *strokes, int count, FILE *output) {
    const uint8_t *section = count > 0 ? StrokeDatabaseSection(count) : nullptr;
    if (section == nullptr) {
        return;
    }
    StrokeScorer *scorer = StrokeScorerNew(section, strokes, count);
    TopPicks *picks = nullptr;
    if (scorer != nullptr) {
        StrokeScorerProcess(scorer, -1);
        picks = StrokeScorerTopPicks(scorer);
        StrokeScorerFree(scorer);
    }
    if (picks != nullptr) {
        for (uint32_t k = 0; k < picks->count; k++) {
            fwrite(picks->strings[k], 1, strnlen(picks->strings[k], 2), output);
        }
        free(picks);
    }
    fputc('\n', output);
    fflush(output);
}

int RecognizeCharacter(FILE *input) {
    InputStroke strokes[kMaxStrokes];
    int count;
    if (!ReadStrokeBlock(input, strokes, &count)) {
        return 0;
    }
    AnswerBlock(strokes, count, stdout);
    return 1;
}
