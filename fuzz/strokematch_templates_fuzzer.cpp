// Template file reader and order-tolerant matcher on hostile bytes: the
// input is a two-byte little-endian length L, L bytes of stroke lines (one
// drawn character), and the template file in the rest. Every section of
// templates that parses is matched against the drawing, its strokes taken
// round again as often as needed, with and without distinct picks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "order_matcher.h"
#include "stroke_input.h"
#include "stroke_templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) {
        return 0;
    }
    size_t drawing = data[0] | size_t{data[1]} << 8;
    data += 2;
    size -= 2;
    if (drawing > size) {
        drawing = size;
    }
    TemplateSet *set = TemplateSetParse(data + drawing, size - drawing);
    if (set == nullptr) {
        return 0;
    }
    static InputStroke drawn[kMaxStrokes];
    int count = 0;
    FILE *input = fmemopen(const_cast<uint8_t *>(data), drawing, "r");
    if (input != nullptr) {
        ReadStrokeBlock(input, drawn, &count);
        fclose(input);
    }
    static const uint8_t kNoEntries[1] = {0};
    static InputStroke strokes[kMaxStrokes];
    for (int n = 1; n <= kMaxStrokes && count > 0; n++) {
        if (set->sections[n].count == 0) {
            continue;
        }
        for (int s = 0; s < n; s++) {
            strokes[s] = drawn[s % count];
        }
        PickSlot picks[kPickLimit];
        for (int distinct = 0; distinct < 2; distinct++) {
            int found =
                OrderMatch(set, kNoEntries, strokes, n, distinct == 1, OrderMatchLimits{}, picks);
            for (int k = 0; k < found; k++) {
                if (picks[k].entry[0] == 0) {
                    abort();
                }
            }
        }
    }
    TemplateSetFree(set);
    return 0;
}
