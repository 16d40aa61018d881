// The compiled section: entries read once the way ScoreEntry reads them,
// descriptions numbered by their stroke and code sequence, clauses as steps
// between two measures.
#include "section_index.h"

#include <cstdlib>
#include <cstring>

#include "stroke_clauses.h"
#include "stroke_matcher.h"
#include "stroke_memo.h"
#include "stroke_scorer.h"

namespace {

constexpr uint8_t kMiscount = 1;
constexpr uint8_t kLeftovers = 2;

struct IndexedEntry {
    uint32_t offset;      // of its first byte in the section
    uint32_t first_slot;  // its descriptions: slot_of[first_slot...]
    uint32_t first_step;  // its clause steps: steps[first_step...]
    uint32_t step_count;
    uint8_t slot_count;   // descriptions read, at most the stroke count
    uint8_t short_count;  // of them of one or two codes, which come first
    uint8_t flags;        // kMiscount, kLeftovers
};

// A distinct description: the drawn stroke it is laid over and the codes
// ScoreEntry keeps of it.
struct Description {
    uint8_t stroke;
    uint8_t m;
    uint8_t codes[kMaxDescriptionCodes];
};

// A measure is row * kMeasureColumns + stroke number; row 0 (no measure
// letter) and column 0 (no such stroke) measure 0.
constexpr uint32_t kMeasureColumns = kMaxStrokes + 1;
constexpr uint32_t kMeasureRows = 8;
constexpr char kMeasureLetters[] = "xyijabl";

struct ClauseStep {
    uint16_t a;
    uint16_t b;
    bool strict;
};

// A growing array of plain records; false when memory runs out.
template <typename T>
bool Append(T **items, uint32_t *count, uint32_t *room, const T &item) {
    if (*count == *room) {
        uint32_t larger = *room < 64 ? 64 : *room * 2;
        if (larger <= *room) {
            return false;
        }
        T *grown = static_cast<T *>(realloc(*items, size_t{larger} * sizeof(T)));
        if (grown == nullptr) {
            return false;
        }
        *items = grown;
        *room = larger;
    }
    (*items)[(*count)++] = item;
    return true;
}

}  // namespace

struct SectionIndex {
    const uint8_t *section;
    int32_t stroke_count;
    IndexedEntry *entries;
    uint32_t entry_count, entry_room;
    uint32_t *slot_of;  // the description slot of each description read
    uint32_t slot_of_count, slot_of_room;
    Description *descriptions;
    uint32_t description_count, description_room;
    uint32_t *short_slots;  // the descriptions of one or two codes
    uint32_t short_slot_count;
    ClauseStep *steps;
    uint32_t step_count, step_room;
};

namespace {

// Finds descriptions already numbered, while the index is built.
struct DescriptionTable {
    uint32_t *slots;  // description number + 1, 0 for an empty place
    uint32_t size;    // a power of two
};

uint32_t HashDescription(const Description &d) {
    uint32_t h = 2166136261u ^ d.stroke ^ uint32_t { d.m } << 8;
    for (uint32_t k = 0; k < d.m; k++) {
        h = (h ^ d.codes[k]) * 16777619u;
    }
    return h ^ h >> 15;
}

// Descriptions are made whole (codes past m are 0), so their bytes tell
// them apart.
static_assert(sizeof(Description) == 2 + kMaxDescriptionCodes, "a description has no padding");
bool SameDescription(const Description &a, const Description &b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

bool GrowTable(DescriptionTable *table, const SectionIndex *index) {
    uint32_t size = table->size == 0 ? 1024 : table->size * 2;
    uint32_t *slots = static_cast<uint32_t *>(calloc(size, sizeof(uint32_t)));
    if (slots == nullptr || size <= table->size) {
        free(slots);
        return false;
    }
    for (uint32_t d = 0; d < index->description_count; d++) {
        uint32_t at = HashDescription(index->descriptions[d]) & (size - 1);
        while (slots[at] != 0) {
            at = (at + 1) & (size - 1);
        }
        slots[at] = d + 1;
    }
    free(table->slots);
    table->slots = slots;
    table->size = size;
    return true;
}

// Number of the description, numbered anew when it is met first; false
// when memory runs out.
bool NumberDescription(SectionIndex *index, DescriptionTable *table, const Description &d,
                       uint32_t *number) {
    if (index->description_count >= table->size / 2 && !GrowTable(table, index)) {
        return false;
    }
    uint32_t at = HashDescription(d) & (table->size - 1);
    while (table->slots[at] != 0) {
        if (SameDescription(index->descriptions[table->slots[at] - 1], d)) {
            *number = table->slots[at] - 1;
            return true;
        }
        at = (at + 1) & (table->size - 1);
    }
    *number = index->description_count;
    table->slots[at] = *number + 1;
    return Append(&index->descriptions, &index->description_count, &index->description_room, d);
}

uint16_t Measure(uint8_t letter, uint8_t number, int32_t stroke_count) {
    const char *found = letter != 0 ? strchr(kMeasureLetters, letter) : nullptr;
    if (found == nullptr || number < 1 || number > stroke_count) {
        return 0;
    }
    return static_cast<uint16_t>((found - kMeasureLetters + 1) * kMeasureColumns + number);
}

struct StepReader {
    SectionIndex *index;
    bool failed;
};

void AddStep(void *context, const Clause &clause) {
    StepReader &reader = *static_cast<StepReader *>(context);
    SectionIndex *index = reader.index;
    ClauseStep step = {Measure(clause.letter[0], clause.number[0], index->stroke_count),
                       Measure(clause.letter[1], clause.number[1], index->stroke_count),
                       clause.strict};
    if (!Append(&index->steps, &index->step_count, &index->step_room, step)) {
        reader.failed = true;
    }
}

// Reads the entry at p as ScoreEntry does and adds it; returns where the
// next entry begins, or null when memory runs out.
const uint8_t *AddEntry(SectionIndex *index, DescriptionTable *table, const uint8_t *p) {
    IndexedEntry entry = {};
    entry.offset = static_cast<uint32_t>(p - index->section);
    entry.first_slot = index->slot_of_count;
    entry.first_step = index->step_count;
    if (*p != 0) {
        p++;
        if (*p != 0) {
            p++;
        }
    }
    // The descriptions of one or two codes first, then the longer ones.
    uint32_t numbers[kMaxStrokes];
    uint32_t long_ones[kMaxStrokes];
    uint32_t short_count = 0;
    int32_t i = 0;
    while (i < index->stroke_count && IsUpperLetter(*p)) {
        Description d = {};
        uint32_t total;
        p = ExpandDescription(p, d.codes, kMaxDescriptionCodes, &total);
        d.stroke = static_cast<uint8_t>(i);
        d.m = static_cast<uint8_t>(total < kMaxDescriptionCodes ? total : kMaxDescriptionCodes);
        uint32_t number;
        if (!NumberDescription(index, table, d, &number)) {
            return nullptr;
        }
        if (d.m <= 2) {
            numbers[short_count++] = number;
        } else {
            long_ones[i - short_count] = number;
        }
        i++;
    }
    for (uint32_t k = short_count; k < static_cast<uint32_t>(i); k++) {
        numbers[k] = long_ones[k - short_count];
    }
    for (int32_t k = 0; k < i; k++) {
        if (!Append(&index->slot_of, &index->slot_of_count, &index->slot_of_room, numbers[k])) {
            return nullptr;
        }
    }
    entry.slot_count = static_cast<uint8_t>(i);
    entry.short_count = static_cast<uint8_t>(short_count);
    if (*p == '|') {
        StepReader reader = {index, false};
        p = ReadClauses(p + 1, AddStep, &reader);
        if (reader.failed) {
            return nullptr;
        }
    }
    entry.step_count = index->step_count - entry.first_step;
    entry.flags = static_cast<uint8_t>((i != index->stroke_count ? kMiscount : 0) |
                                       (*p >= 0x01 && *p <= 0x7F ? kLeftovers : 0));
    if (!Append(&index->entries, &index->entry_count, &index->entry_room, entry)) {
        return nullptr;
    }
    return p;
}

// Lists the descriptions of one or two codes, whose costs every character
// needs; false when memory runs out.
bool ListShortSlots(SectionIndex *index) {
    index->short_slots = static_cast<uint32_t *>(malloc(size_t{index->description_count} * 4 + 4));
    if (index->short_slots == nullptr) {
        return false;
    }
    for (uint32_t d = 0; d < index->description_count; d++) {
        if (index->descriptions[d].m <= 2) {
            index->short_slots[index->short_slot_count++] = d;
        }
    }
    return true;
}

}  // namespace

SectionIndex *SectionIndexBuild(const uint8_t *entries, int32_t stroke_count) {
    if (stroke_count < 1 || stroke_count > kMaxStrokes) {
        return nullptr;
    }
    SectionIndex *index = static_cast<SectionIndex *>(calloc(1, sizeof(SectionIndex)));
    if (index == nullptr) {
        return nullptr;
    }
    index->section = entries;
    index->stroke_count = stroke_count;
    DescriptionTable table = {nullptr, 0};
    bool built = GrowTable(&table, index);
    for (const uint8_t *p = entries; built && *p != 0;) {
        p = AddEntry(index, &table, p);
        built = p != nullptr && index->entry_count < UINT32_MAX;
    }
    free(table.slots);
    built = built && ListShortSlots(index);
    if (!built) {
        SectionIndexFree(index);
        return nullptr;
    }
    return index;
}

void SectionIndexFree(SectionIndex *index) {
    if (index == nullptr) {
        return;
    }
    free(index->entries);
    free(index->slot_of);
    free(index->descriptions);
    free(index->steps);
    free(index->short_slots);
    free(index);
}

uint32_t SectionIndexSlotCount(const SectionIndex *index) {
    return index->description_count;
}

namespace {

// No square (SquaredCost) is as large.
constexpr uint32_t kUnknownSquare = ~uint32_t{0};
static_assert(SquaredCost(~uint64_t{0}) < kUnknownSquare, "every square is below the mark");

// What one character needs besides the index: the squared cost of each
// description (those of one or two codes worked out at the start, the
// others when first asked for) and every measure.
struct CharacterCosts {
    const SectionIndex *index;
    StrokeScorer *scorer;
    uint32_t list_length;  // of the pick list the offers fill
    uint32_t *squares;
    uint64_t measures[kMeasureRows * kMeasureColumns];
};

void FillMeasures(CharacterCosts *c) {
    for (uint32_t row = 0; row < kMeasureRows; row++) {
        for (uint32_t k = 0; k < kMeasureColumns; k++) {
            bool real = row > 0 && k > 0 && k <= static_cast<uint32_t>(c->index->stroke_count);
            uint8_t letter = real ? static_cast<uint8_t>(kMeasureLetters[row - 1]) : 0;
            c->measures[row * kMeasureColumns + k] = real ? StrokeMeasure(c->scorer, letter, k) : 0;
        }
    }
}

uint64_t DescriptionSquare(CharacterCosts *c, uint32_t number) {
    uint32_t &known = c->squares[number];
    if (known == kUnknownSquare) {
        const Description &d = c->index->descriptions[number];
        known = static_cast<uint32_t>(SquaredCost(static_cast<uint32_t>(
            StrokeCost(c->scorer, d.stroke, c->scorer->strokes[d.stroke], d.codes, d.m))));
    }
    return known;
}

// The squared costs of the entry's short descriptions added up; their
// squares are all known.
uint64_t ShortSum(const CharacterCosts *c, const IndexedEntry &entry) {
    const uint32_t *slots = c->index->slot_of + entry.first_slot;
    uint64_t sum = 0;
    for (uint32_t k = 0; k < entry.short_count; k++) {
        sum = AddSquare(sum, c->squares[slots[k]]);
    }
    return sum;
}

// The squared costs of the entry's longer descriptions added to sum.
uint64_t AddLongCosts(CharacterCosts *c, const IndexedEntry &entry, uint64_t sum) {
    const uint32_t *slots = c->index->slot_of + entry.first_slot;
    for (uint32_t k = entry.short_count; k < entry.slot_count; k++) {
        sum = AddSquare(sum, DescriptionSquare(c, slots[k]));
    }
    return sum;
}

// The score of an entry whose squared stroke costs add up to sum: their
// root, then the clause steps.
Score Finish(const CharacterCosts *c, const IndexedEntry &entry, uint64_t sum) {
    Score score = IntSqrt(sum);
    const ClauseStep *steps = c->index->steps + entry.first_step;
    for (uint32_t k = 0; k < entry.step_count; k++) {
        score =
            ApplyClause(score, c->measures[steps[k].a], c->measures[steps[k].b], steps[k].strict);
    }
    return score;
}

// An entry with longer descriptions, put off: the squared costs of its
// short ones added up, and the score they give, which its own score can't
// be below (the sum, the root and every clause step are monotone).
struct PutOff {
    uint32_t entry;
    uint64_t sum;
    Score bound;
};

int CompareBounds(const void *a, const void *b) {
    const PutOff &x = *static_cast<const PutOff *>(a);
    const PutOff &y = *static_cast<const PutOff *>(b);
    if (x.bound != y.bound) {
        return x.bound < y.bound ? -1 : 1;
    }
    return x.entry < y.entry ? -1 : x.entry > y.entry;
}

// Whether an entry whose score is at least bound can still enter the first
// list_length picks (which order equal scores by the entry's address).
bool CanEnter(const StrokeScorer *scorer, uint32_t list_length, Score bound, const uint8_t *entry) {
    if (scorer->pick_count < list_length) {
        return true;
    }
    const PickSlot &last = scorer->picks[list_length - 1];
    return bound < last.score || (bound == last.score && entry < last.entry);
}

void ReportDiagnostics(const IndexedEntry &entry) {
    if ((entry.flags & kMiscount) != 0) {
        ReportError("MivoraDic miscount");
    }
    if ((entry.flags & kLeftovers) != 0) {
        ReportError("MivoraDic leftovers");
    }
}

// Scores the first count entries in order, except those with longer
// descriptions, which go to put_off with their bounds; returns how many
// went there. Every entry's diagnostics come out here, in order.
uint32_t ScoreInOrder(CharacterCosts *c, uint64_t count, PickOffer offer, PutOff *put_off) {
    const SectionIndex *index = c->index;
    uint32_t waiting = 0;
    for (uint32_t e = 0; e < count; e++) {
        const IndexedEntry &entry = index->entries[e];
        ReportDiagnostics(entry);
        uint64_t sum = ShortSum(c, entry);
        if (entry.short_count == entry.slot_count) {
            offer(c->scorer, Finish(c, entry, sum), index->section + entry.offset);
        } else {
            put_off[waiting++] = PutOff{e, sum, Finish(c, entry, sum)};
        }
    }
    return waiting;
}

// Scores the entries put off that can still enter the list, lowest bound
// first: once one can't, none after it can.
void ScorePutOff(CharacterCosts *c, PutOff *put_off, uint32_t waiting, PickOffer offer) {
    const SectionIndex *index = c->index;
    uint32_t kept = 0;
    for (uint32_t w = 0; w < waiting; w++) {
        const uint8_t *bytes = index->section + index->entries[put_off[w].entry].offset;
        if (CanEnter(c->scorer, c->list_length, put_off[w].bound, bytes)) {
            put_off[kept++] = put_off[w];
        }
    }
    qsort(put_off, kept, sizeof(PutOff), CompareBounds);
    for (uint32_t w = 0; w < kept; w++) {
        const IndexedEntry &entry = index->entries[put_off[w].entry];
        const uint8_t *bytes = index->section + entry.offset;
        if (!CanEnter(c->scorer, c->list_length, put_off[w].bound, bytes)) {
            break;
        }
        offer(c->scorer, Finish(c, entry, AddLongCosts(c, entry, put_off[w].sum)), bytes);
    }
}

}  // namespace

int SectionIndexScore(const SectionIndex *index, StrokeScorer *scorer, int64_t limit,
                      PickOffer offer, uint32_t list_length) {
    uint64_t count = index->entry_count;
    if (limit >= 0 && static_cast<uint64_t>(limit) < count) {
        count = static_cast<uint64_t>(limit);
    }
    CharacterCosts c;
    c.index = index;
    c.scorer = scorer;
    c.list_length = list_length;
    c.squares = static_cast<uint32_t *>(malloc(size_t{index->description_count} * 4 + 4));
    PutOff *put_off = static_cast<PutOff *>(malloc(count * sizeof(PutOff) + 1));
    if (c.squares == nullptr || put_off == nullptr) {
        free(c.squares);
        free(put_off);
        return 0;
    }
    memset(c.squares, 0xFF, size_t{index->description_count} * 4);
    for (uint32_t k = 0; k < index->short_slot_count; k++) {
        DescriptionSquare(&c, index->short_slots[k]);
    }
    FillMeasures(&c);
    // Entries of short descriptions only are scored in order; the others
    // wait, with their bounds, until the list holds the best of those.
    uint32_t waiting = ScoreInOrder(&c, count, offer, put_off);
    ScorePutOff(&c, put_off, waiting, offer);
    free(put_off);
    free(c.squares);
    return 1;
}
