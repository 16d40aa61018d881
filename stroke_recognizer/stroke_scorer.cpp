/*
 * Scores the drawn strokes of one character against a section of packed entries and turns the best
 * few into display strings. A scorer is built first and borrows both the entries and the strokes,
 * so these must outlive it. Each processing call passes scores to an offer function; the default
 * one keeps a short sorted list inside the scorer. The strings are then built from that list,
 * which still points into the entries, so the section must stay in memory until then.
 */
#include "stroke_scorer.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "section_index.h"
#include "stroke_matcher.h"
#include "stroke_memo.h"

StrokeScorer *StrokeScorerNew(const uint8_t *entries, const InputStroke *strokes,
                              int32_t stroke_count, DirectionSteps steps) {
    StrokeScorer *scorer = static_cast<StrokeScorer *>(malloc(sizeof(StrokeScorer)));
    if (scorer == nullptr) {
        ReportError("Not enough memory.");
        return nullptr;
    }
    scorer->entries = entries;
    scorer->strokes = strokes;
    scorer->stroke_count = stroke_count;
    scorer->steps = steps;
    scorer->pick_count = 0;
    scorer->picks = static_cast<PickSlot *>(malloc(kPickSlots * sizeof(PickSlot)));
    scorer->scratch = static_cast<uint8_t *>(malloc(kMaxDescriptionCodes));
    // Without its memo the scorer still works, on the plain matcher.
    scorer->memo = StrokeMemoNew(strokes, stroke_count, steps);
    // Every owned pointer has been assigned by this point, so StrokeScorerFree can take a
    // half-built scorer; free accepts a null pointer.
    if (scorer->picks == nullptr || scorer->scratch == nullptr) {
        ReportError("Not enough memory.");
        StrokeScorerFree(scorer);
        return nullptr;
    }
    return scorer;
}

void StrokeScorerFree(StrokeScorer *scorer) {
    if (scorer == nullptr) {
        return;
    }
    StrokeMemoFree(scorer->memo);
    free(scorer->scratch);
    free(scorer->picks);
    free(scorer);
}

// Insertion into a list sorted by rising score, with equal scores ordered by entry address, so the
// outcome doesn't depend on the order of offers. With scores 10, 20, 30, 40, 50 held, an offer of
// 25 walks at from 5 down to 2, shifts 30 and 40 up one slot and drops 50.
void OfferPick(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    PickSlot *picks = scorer->picks;
    uint32_t at = scorer->pick_count;
    while (at > 0 && (picks[at - 1].score > score ||
                      (picks[at - 1].score == score && picks[at - 1].entry > entry))) {
        at--;
    }
    // A full list whose entries all rank ahead of the offer leaves it unchanged.
    if (at >= kPickLimit) {
        return;
    }
    if (scorer->pick_count < kPickLimit) {
        scorer->pick_count++;
    }
    for (uint32_t k = scorer->pick_count - 1; k > at; k--) {
        picks[k] = picks[k - 1];
    }
    picks[at] = PickSlot{score, entry};
}

int StrokeScorerProcess(StrokeScorer *scorer, int64_t limit) {
    return StrokeScorerProcessWith(scorer, limit, OfferPick, nullptr);
}

// Picks aren't cleared here, so a second call on the same scorer adds to the earlier ones. When
// the index returns false, or there is none, the entries are walked one by one.
int StrokeScorerProcessWith(StrokeScorer *scorer, int64_t limit, PickOffer offer,
                            const SectionIndex *index) {
    if (scorer == nullptr) {
        ReportError("StrokeScorerProcess: pScorer == NULL.");
        return 0;
    }
    if (index != nullptr && SectionIndexScore(index, scorer, limit, offer)) {
        return 1;
    }
    const uint8_t *p = scorer->entries;
    int64_t number = 0;
    // A zero byte where an entry would start ends the section; ScoreEntry returns where the next
    // one starts.
    while (*p != 0) {
        number++;
        // A negative limit means no limit, 0 scores nothing, and 3 stops on reaching the fourth
        // entry.
        if (limit >= 0 && number > limit) {
            break;
        }
        const uint8_t *entry = p;
        Score s;
        p = ScoreEntry(scorer, entry, &s);
        offer(scorer, s, entry);
    }
    return 1;
}

TopPicks *EmptyTopPicks() {
    // Struct, two pointers and an empty string share one block, so a single free releases them
    // all.
    size_t size = sizeof(TopPicks) + 2 * sizeof(char *) + 1;
    TopPicks *picks = static_cast<TopPicks *>(malloc(size));
    if (picks == nullptr) {
        ReportError("ERROR: no mem in top picks");
        return nullptr;
    }
    picks->count = 1;
    picks->strings = reinterpret_cast<char **>(picks + 1);
    char *text = reinterpret_cast<char *>(picks->strings + 2);
    text[0] = '\0';
    picks->strings[0] = text;
    picks->strings[1] = nullptr;
    return picks;
}

TopPicks *StrokeScorerTopPicks(const StrokeScorer *scorer) {
    if (scorer == nullptr) {
        ReportError("StrokeScorerTopPicks: pScorer == NULL.");
        return nullptr;
    }
    uint32_t count = scorer->pick_count;
    if (count == 0) {
        return EmptyTopPicks();
    }
    // The pointer array, with one extra slot for the closing null, precedes the characters because
    // pointers need alignment and characters don't.
    size_t size = sizeof(TopPicks) + (count + 1) * sizeof(char *) + count * kPickStringSize;
    TopPicks *picks = static_cast<TopPicks *>(malloc(size));
    if (picks == nullptr) {
        ReportError("ERROR: no mem in top picks");
        return nullptr;
    }
    picks->count = count;
    picks->strings = reinterpret_cast<char **>(picks + 1);
    char *text = reinterpret_cast<char *>(picks->strings + count + 1);
    for (uint32_t k = 0; k < count; k++) {
        const uint8_t *entry = scorer->picks[k].entry;
        // The second code byte is read only when the first is not the
        // section's end; a damaged entry of one byte shows a NUL there.
        uint8_t first = entry[0];
        uint8_t second = first != 0 ? entry[1] : 0;
        picks->strings[k] = text;
        text[0] = static_cast<char>(first);
        text[1] = static_cast<char>(second);
        int written = snprintf(text + 2, kPickStringSize - 2, "  SJIS:%04x  #%" PRIu64,
                               first * 256u + second, scorer->picks[k].score);
        // snprintf returns the length it wanted, even when it cut the text, so the value is
        // clamped to what fits before the NUL.
        if (written < 0 || written > kPickStringSize - 3) {
            written = written < 0 ? 0 : kPickStringSize - 3;
        }
        // Strings are packed end to end: code bytes 0x88 0x9f with score 1234 give 2 + 18 + 1, so
        // the next starts 21 bytes on.
        text += 2 + written + 1;
    }
    picks->strings[count] = nullptr;
    return picks;
}
