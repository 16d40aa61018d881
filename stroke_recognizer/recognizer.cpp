/*
 * Answers one drawing at a time with a line of character codes, best first. AnswerBlock picks
 * between two rankings: the order-tolerant one when -o is set and there are templates for the
 * stroke count, otherwise that of the database section. Both take their compiled section index
 * from the recognizer, which builds it on first use and keeps it for later drawings. ReadOptions
 * sets the flags that steer this choice, and RecognizerRelease frees the templates and the indices
 * at the end.
 */
#include "recognizer.h"

#include <cstdlib>
#include <cstring>

#include "offered_codes.h"
#include "order_matcher.h"
#include "stroke_database.h"
#include "stroke_scorer.h"

namespace {

// The code bytes of each pick string.
void WriteTopPicks(const StrokeScorer *scorer, FILE *output) {
    TopPicks *picks = StrokeScorerTopPicks(scorer);
    if (picks == nullptr) {
        return;
    }
    for (uint32_t k = 0; k < picks->count; k++) {
        // The length is capped at 2 because a two-byte code need not be followed by a zero byte.
        fwrite(picks->strings[k], 1, strnlen(picks->strings[k], 2), output);
    }
    free(picks);
}

// The code bytes of each pick's entry.
void WritePicks(const PickSlot *picks, uint32_t count, FILE *output) {
    for (uint32_t k = 0; k < count; k++) {
        const uint8_t *entry = picks[k].entry;
        // An entry starting 0x41, 0x00 gives one byte; one whose first two bytes are both nonzero
        // gives two.
        fwrite(entry, 1, entry[0] == 0 ? 0 : entry[1] == 0 ? 1 : 2, output);
    }
}

// The ranking of the database section, through its compiled form: every
// entry without options, with them only those of two-byte Shift JIS codes
// (offered_codes.h), with -u each code once.
void WriteSectionPicks(Recognizer *recognizer, const uint8_t *section, const InputStroke *strokes,
                       int count, FILE *output) {
    StrokeScorer *scorer = StrokeScorerNew(section, strokes, count);
    if (scorer == nullptr) {
        return;
    }
    // The distinct flag is tested first, so -u decides the offer even when -o is set too.
    PickOffer offer = recognizer->distinct    ? OfferDistinctShiftJisPick
                      : recognizer->any_order ? OfferShiftJisPick
                                              : OfferPick;
    StrokeScorerProcessWith(scorer, -1, offer, RecognizerSectionIndex(recognizer, count));
    WriteTopPicks(scorer, output);
    StrokeScorerFree(scorer);
}

// -o's ranking: the strokes paired in any order with the templates.
void WriteOrderPicks(Recognizer *recognizer, const uint8_t *section, const InputStroke *strokes,
                     int count, FILE *output) {
    PickSlot picks[kPickLimit];
    const SectionIndex *index =
        section != nullptr ? RecognizerSectionIndex(recognizer, count) : nullptr;
    int found = OrderMatch(recognizer->templates, section, strokes, count, recognizer->distinct,
                           OrderMatchLimits{}, picks, index);
    // A negative count means memory ran out; it must be caught before the cast to unsigned, which
    // would turn it into a huge count.
    if (found < 0) {
        ReportError("Not enough memory.");
    } else {
        WritePicks(picks, static_cast<uint32_t>(found), output);
    }
}

// The range of count is tested before it indexes sections.
bool HasTemplates(const Recognizer *recognizer, int count) {
    return recognizer->any_order && recognizer->templates != nullptr && count > 0 &&
           count <= kMaxStrokes && recognizer->templates->sections[count].count > 0;
}

}  // namespace

int ReadOptions(int argc, char **argv, Recognizer *recognizer) {
    int at = 1;
    for (; at < argc; at++) {
        if (strcmp(argv[at], "-u") == 0) {
            recognizer->distinct = true;
        } else if (strcmp(argv[at], "-o") == 0) {
            recognizer->any_order = true;
        } else {
            break;
        }
    }
    // The index of the first argument that is no option: 3 for "prog -u -o file", argc when
    // nothing follows the options.
    return at;
}

const SectionIndex *RecognizerSectionIndex(Recognizer *recognizer, int stroke_count) {
    const uint8_t *section = StrokeDatabaseSection(stroke_count);
    if (section == nullptr) {
        return nullptr;
    }
    // A reference to the slot, so that the assignment below stores the built index in the
    // recognizer.
    SectionIndex *&index = recognizer->indices[stroke_count];
    if (index == nullptr) {
        index = SectionIndexBuild(section, stroke_count);
    }
    return index;
}

void RecognizerRelease(Recognizer *recognizer) {
    TemplateSetFree(recognizer->templates);
    recognizer->templates = nullptr;
    for (SectionIndex *&index : recognizer->indices) {
        SectionIndexFree(index);
        // A cleared slot makes RecognizerSectionIndex build anew instead of returning a freed
        // index.
        index = nullptr;
    }
}

void AnswerBlock(Recognizer *recognizer, const InputStroke *strokes, int count, FILE *output) {
    const uint8_t *section = count > 0 ? StrokeDatabaseSection(count) : nullptr;
    bool added_modes = recognizer->distinct || recognizer->any_order;
    // Without options, a stroke count that has no section gets no output at all; with -u or -o it
    // still gets an empty line.
    if (section == nullptr && !added_modes) {
        return;
    }
    if (HasTemplates(recognizer, count)) {
        WriteOrderPicks(recognizer, section, strokes, count, output);
    } else if (section != nullptr) {
        WriteSectionPicks(recognizer, section, strokes, count, output);
    }
    fputc('\n', output);
    fflush(output);
}
