// The line filter: decodes one input stream, cuts it into segments at line
// feeds and at the width, reorders each segment into visual order, and
// writes one output line per segment.
#pragma once

#include <cstdio>

#include "filter_settings.h"
#include "segment_reorder.h"

// Filters `in` to its end onto `out`, reading and updating the run's
// direction state. Returns 1, or 0 when memory runs out: either the
// segment buffers for `settings.width` cannot be had (then nothing is read
// or written), or a segment cannot be stored or reordered (then the lines
// before it have been written, that segment and the rest are not).
int filter_stream(FILE *in, FILE *out, const filter_settings &settings, direction_state &state,
                  reorder_mode mode = reorder_mode::shortcuts);
