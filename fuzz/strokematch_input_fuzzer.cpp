// The stroke line reader on arbitrary input: every block it reads must hold
// 0 to 32 strokes of 1 to 256 points.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stroke_input.h"

// Runs the same bytes through ReadStrokeBlock as a stream, block after block until it returns
// false, then through ParseStrokeLine as one string, aborting on a count out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The cast only fits the signature: a stream opened with "r" never writes to the buffer.
    FILE *input = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (input == nullptr) {
        return 0;
    }
    static InputStroke strokes[kMaxStrokes];
    int count = 0;
    while (ReadStrokeBlock(input, strokes, &count)) {
        if (count < 0 || count > kMaxStrokes) {
            abort();
        }
        for (int s = 0; s < count; s++) {
            if (strokes[s].point_count < 1 || strokes[s].point_count > kMaxPoints) {
                abort();
            }
        }
    }
    fclose(input);
    std::string line(reinterpret_cast<const char *>(data), size);
    InputStroke stroke;
    int points = ParseStrokeLine(line.c_str(), &stroke);
    // Zero points passes here, while a stroke inside a block needs at least one.
    if (points < 0 || points > kMaxPoints) {
        abort();
    }
    return 0;
}
