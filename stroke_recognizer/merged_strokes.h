// A drawing read with fewer strokes: where the pen was lifted and put down
// again where it stopped (a hooked or bent stroke drawn in two), the two
// drawn strokes are read as one. The order-tolerant matcher compares such
// readings with the templates of one or two strokes fewer.
#pragma once

#include <cstdint>

#include "scaled_strokes.h"
#include "stroke_records.h"

// The largest gap (0-255 box, as the scaled ends measure it) from a drawn
// stroke's end to the next one's start that still reads as one stroke.
constexpr int32_t kSplitGap = 40;
// Readings with two merges kept at most (those with the lowest merge
// positions first).
constexpr int32_t kMostTwoMergeReadings = 64;

// The strokes made by merging neighbours whose ends meet: drawn strokes i
// and i + 1, and i, i + 1 and i + 2 where both gaps meet. Each has the
// points of its parts in order (evenly thinned to kMaxPoints) and the start
// of its first part and the end of its last as its scaled ends, and the
// course of those points in the drawing's box.
struct MergedStrokes {
    int32_t count;                  // merged strokes held, at most kMaxStrokes
    int32_t pair_of[kMaxStrokes];   // the merge of drawn i and i + 1, or -1
    int32_t three_of[kMaxStrokes];  // of drawn i, i + 1 and i + 2, or -1
    int32_t gaps[kMaxStrokes];      // of each merged stroke: its parts' gaps added up
    InputStroke strokes[kMaxStrokes];
    uint8_t ends[4 * kMaxStrokes];
    uint8_t course[kCourseBytes * kMaxStrokes];
};

// Finds the merges of the n drawn strokes, whose scaled ends are ends (4
// bytes a stroke).
void MergeMeetingStrokes(const InputStroke *strokes, const uint8_t *ends, int32_t n,
                         MergedStrokes *out);

// One reading of the drawing with `merges` merges (1 or 2): its strokes in
// drawing order, each a drawn stroke (merged < 0) or a merged one.
struct MergedReading {
    int32_t count;  // strokes of the reading: the drawn count less merges
    int32_t gaps;   // the gaps of its merged strokes added up
    struct Part {
        int32_t drawn;   // the drawn stroke, or the first of the merged ones
        int32_t merged;  // index in MergedStrokes, or -1
    } parts[kMaxStrokes];
};

// Every reading of the n drawn strokes with `merges` merges that the found
// merges allow (two merges: two apart, or three strokes in one), at most
// kMostTwoMergeReadings of them, into readings; returns how many.
int32_t MergedReadings(const MergedStrokes &merged, int32_t n, int32_t merges,
                       MergedReading *readings);
