/*
 * Turns one block of strokes into one line of ranked characters. The order-tolerant matcher ranks
 * it when that mode is on and the templates have entries for its stroke count; otherwise the
 * scorer ranks the database section of that count. Both paths write their picks through the same
 * helper.
 */
#include "answer_modes.h"

#include <cstring>

#include "distinct_picks.h"
#include "offered_codes.h"
#include "order_matcher.h"
#include "stroke_database.h"
#include "stroke_scorer.h"

namespace {

void WritePicks(const PickSlot *picks, uint32_t count, FILE *output) {
    for (uint32_t k = 0; k < count; k++) {
        const uint8_t *entry = picks[k].entry;
        // A code ends at its first zero byte: 0x41 0x00 writes one byte, 0x88 0x9F two.
        fwrite(entry, 1, entry[0] == 0 ? 0 : entry[1] == 0 ? 1 : 2, output);
    }
}

// The ranking of the database section alone.
void WriteSectionPicks(const uint8_t *section, const InputStroke *strokes, int count, bool distinct,
                       FILE *output) {
    StrokeScorer *scorer = StrokeScorerNew(section, strokes, count);
    if (scorer == nullptr) {
        return;
    }
    StrokeScorerProcessWith(scorer, -1, distinct ? OfferDistinctShiftJisPick : OfferShiftJisPick);
    WritePicks(scorer->picks, scorer->pick_count, output);
    // The picks belong to the scorer, so they are written before it is freed.
    StrokeScorerFree(scorer);
}

}  // namespace

int ReadOptions(int argc, char **argv, AnswerMode *mode) {
    int at = 1;
    for (; at < argc; at++) {
        if (strcmp(argv[at], "-u") == 0) {
            mode->distinct = true;
        } else if (strcmp(argv[at], "-o") == 0) {
            mode->any_order = true;
        } else {
            // Options after the path are not taken: "-u db -o" returns 2 and leaves any_order
            // unset.
            break;
        }
    }
    return at;
}

void AnswerBlockInMode(const InputStroke *strokes, int count, const AnswerMode &mode,
                       FILE *output) {
    const uint8_t *section = count > 0 ? StrokeDatabaseSection(count) : nullptr;
    // The range tests on count must precede its use as an index into sections.
    if (mode.any_order && mode.templates != nullptr && count > 0 && count <= kMaxStrokes &&
        mode.templates->sections[count].count > 0) {
        PickSlot picks[kPickLimit];
        int found = OrderMatch(mode.templates, section, strokes, count, mode.distinct,
                               OrderMatchLimits{}, picks);
        if (found < 0) {
            ReportError("Not enough memory.");
        } else {
            WritePicks(picks, static_cast<uint32_t>(found), output);
        }
    } else if (section != nullptr) {
        WriteSectionPicks(section, strokes, count, mode.distinct, output);
    }
    fputc('\n', output);
    fflush(output);
}
