#include "stroke_records.h"

#include <cmath>
#include <cstdio>

void ReportError(const char *text) {
    fprintf(stderr, "%s\n", text);
}

uint64_t IntSqrt(uint64_t v) {
    if (v >= kScoreCeiling) {
        return 65535;
    }
    // Below 2^32 the rounded root of a double is off by at most one.
    uint64_t r = static_cast<uint64_t>(sqrt(static_cast<double>(v)));
    if (r * r > v) {
        r--;
    } else if ((r + 1) * (r + 1) <= v) {
        r++;
    }
    return r;
}
