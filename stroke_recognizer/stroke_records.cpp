#include "stroke_records.h"

#include <cstdio>

void ReportError(const char *text) {
    fprintf(stderr, "%s\n", text);
}

uint64_t IntSqrt(uint64_t v) {
    if (v <= 1) {
        return v;
    }
    if (v >= kScoreCeiling) {
        return 65535;
    }
    // Largest r in [1, 65535] with r * r <= v: invariant lo * lo <= v < (hi + 1)^2.
    uint64_t lo = 1;
    uint64_t hi = 65534;
    while (lo < hi) {
        uint64_t mid = lo + (hi - lo + 1) / 2;
        if (mid * mid <= v) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}
