// Template file reader and order-tolerant matcher on hostile bytes: the
// input is a drawing and a template file (drawing_and_file.h). Every
// section of templates that parses is matched against the drawing, its
// strokes taken round again as often as needed, with and without distinct
// picks.
#include <cstdint>
#include <cstdlib>

#include "drawing_and_file.h"
#include "order_matcher.h"
#include "stroke_templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DrawingAndFile parts;
    if (!SplitDrawingAndFile(data, size, parts)) {
        return 0;
    }
    TemplateSet *set = TemplateSetParse(parts.file, parts.file_size);
    if (set == nullptr) {
        return 0;
    }
    static InputStroke drawn[kMaxStrokes];
    int count = ReadDrawing(parts, drawn);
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
