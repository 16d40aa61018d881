// Line reader and answer writer of strokematch.
//
// A stroke line holds integers, x and y alternating, read as strtol reads
// them with base 0 and kept as their low 8 bits. A line that yields no point
// ends the block, and so does the 32nd stroke. A line is everything up to
// its newline, NUL bytes included; parsing stops at the first NUL.
#include "stroke_input.h"

#include <cstdlib>
#include <cstring>

#include "recognizer.h"

namespace {

constexpr size_t kLineStep = 1024;

// The C locale's whitespace; the program never changes the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the integer at text as strtol does with base 0, keeping the low 8
// bits; a value beyond the 64-bit range counts as that range's end. Returns
// false when no integer stands at text.
bool ReadCoordinate(const char **text, uint8_t *value) {
    // The usual decimal number without strtoll: a sign, a first digit of 1
    // to 9 (a 0 begins an octal or hexadecimal number) and up to 18 digits
    // in all, which can't overflow.
    const char *p = *text;
    bool negative = *p == '-';
    p += *p == '-' || *p == '+';
    if (*p >= '1' && *p <= '9') {
        uint64_t v = 0;
        for (int digits = 0; digits < 18 && IsDigit(*p); digits++, p++) {
            v = v * 10 + static_cast<uint64_t>(*p - '0');
        }
        if (!IsDigit(*p)) {
            *text = p;
            *value = static_cast<uint8_t>((negative ? 0 - v : v) & 0xFF);
            return true;
        }
    }
    char *end;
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

// The line buffer of one block: `size` grows in steps of 1024 bytes as the
// reading rules count it, while the memory behind it (`room`) doubles, so a
// long line costs linear time.
struct LineBuffer {
    char *text;
    size_t size;
    size_t room;
};

// Largest first read of a line; a block whose buffer grew beyond it (a line
// of a gigabyte) reads its next lines in 1024-byte continuations from there.
constexpr size_t kLargestRead = size_t{1} << 30;

bool Enlarge(LineBuffer *line) {
    size_t size = line->size + kLineStep;
    if (size > line->room) {
        size_t room = line->room * 2 >= size ? line->room * 2 : size;
        char *larger = static_cast<char *>(realloc(line->text, room));
        if (larger == nullptr) {
            return false;
        }
        line->text = larger;
        line->room = room;
    }
    line->size = size;
    return true;
}

// Reads as fgets does (up to room - 1 bytes, through the next newline, then
// a terminating NUL) and adds the number of bytes read to *length, so that a
// NUL byte read from the input can't pass for the end of the text. Returns
// false when the input had ended (or failed) before the first byte.
bool ReadPart(FILE *input, char *text, size_t room, size_t *length) {
    size_t n = 0;
    int c = EOF;
    while (n + 1 < room && (c = getc_unlocked(input)) != EOF) {
        text[n++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    text[n] = '\0';
    *length += n;
    return n > 0;
}

// Reads one whole line into the buffer. Returns false when the input ends
// before the line does.
bool ReadLine(FILE *input, LineBuffer *line) {
    size_t first = line->size < kLargestRead ? line->size : kLargestRead;
    size_t length = 0;
    if (!ReadPart(input, line->text, first, &length)) {
        return false;
    }
    size_t full = first - 1;
    // A read that filled its room without reaching a newline goes on.
    while (length == full && line->text[length - 1] != '\n') {
        if (!Enlarge(line)) {
            // What was read still counts; the rest of the line is dropped
            // so that it can't pass for a line of its own.
            ReportError("Not enough memory.");
            int c;
            while ((c = getc(input)) != EOF && c != '\n') {
            }
            return true;
        }
        if (!ReadPart(input, line->text + length, kLineStep + 1, &length)) {
            return false;
        }
        full += kLineStep;
    }
    return true;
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
    LineBuffer line = {static_cast<char *>(malloc(kLineStep)), kLineStep, kLineStep};
    *count = 0;
    if (line.text == nullptr) {
        ReportError("Not enough memory.");
        return 0;
    }
    int complete = 0;
    while (ReadLine(input, &line)) {
        int points = ParseStrokeLine(line.text, &strokes[*count]);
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
    free(line.text);
    return complete;
}

int RecognizeCharacter(Recognizer *recognizer, FILE *input) {
    InputStroke strokes[kMaxStrokes];
    int count;
    if (!ReadStrokeBlock(input, strokes, &count)) {
        return 0;
    }
    AnswerBlock(recognizer, strokes, count, stdout);
    return 1;
}
