#include "stroke_memo.h"

#include <cstdlib>

#include "stroke_matcher.h"

struct StrokeMemo {
    int unused;
};

StrokeMemo *StrokeMemoNew() {
    return static_cast<StrokeMemo *>(calloc(1, sizeof(StrokeMemo)));
}

void StrokeMemoFree(StrokeMemo *memo) {
    free(memo);
}

uint64_t StrokeCost(StrokeScorer *, int32_t, const InputStroke &stroke, const uint8_t *codes,
                    uint32_t m) {
    return StrokeDistance(stroke.x, stroke.y, static_cast<uint32_t>(stroke.point_count), codes, m,
                          0);
}
