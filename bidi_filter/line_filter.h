// The line filter: decodes one input stream, cuts it into segments at line
// feeds and at the width, reorders each segment into visual order, and
// writes one output line per segment.
#pragma once

#include <cstdio>

#include "filter_settings.h"
#include "segment_reorder.h"
#include "text_style.h"

enum class filter_outcome {
    done,           // `in` was filtered to its end (or to a read error)
    out_of_memory,  // see filter_stream
    write_failed,   // a write to `out` failed; errno says why
};

// Filters `in` to its end onto `out`, reading and updating the run's
// direction state and the style in force (both carry from one stream to
// the next). A read error ends `in` like its end. Memory runs out
// either for the segment buffers of `settings.width` (then nothing is read
// or written) or for one segment (then the lines before it have been
// written, that segment and the rest are not). A failed write stops the
// filter at once, with nothing more read. On the full path the filter
// reads without its shortcuts too (plain text, SGRs from their bytes), and
// writes the same.
filter_outcome filter_stream(FILE *in, FILE *out, const filter_settings &settings,
                             direction_state &state, text_style &style,
                             reorder_mode mode = reorder_mode::shortcuts);
