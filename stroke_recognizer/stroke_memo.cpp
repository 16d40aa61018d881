// StrokeCost: StrokeDistance with every intermediate result kept for the
// rest of the drawn character.
//
// The plain recursion evaluates the same sub-run of points against the same
// codes at the same depth again and again, within one description and across
// the descriptions of the section (most share pieces). Every result is kept
// in one open-addressing table, keyed by the drawn stroke, the run of points,
// the code sequence and the depth, so each is computed once per character.
// A character uses as much of the table as its points call for (a small
// part stays in the processor's cache): once that part is three quarters
// full new results are computed but no longer kept, so the costs never
// change. Pieces that are not halved cost one look-up in a table of the
// directions of the runs; halved ones are worked out for the eight codes at
// once and kept in a small cache by their place.
//
// Descriptions of two codes are the most frequent cut: for a run of points
// and a depth, the costs of all 64 pairs of alphabet codes are computed at
// once, sharing the pieces on both sides of every cut position, and kept in a
// pair table, found at the run's place in a direct table for the shallow
// depths and through the slots for the deeper ones.
//
// StrokeCosts, a code sequence against every drawn stroke, keeps its
// answers too: the order-tolerant matcher asks it for the strokes of many
// templates, which share most of their descriptions.
#include "stroke_memo.h"

#include <cstdlib>
#include <cstring>

#include "stroke_matcher.h"

namespace {

constexpr uint32_t kSlotBits = 17;
constexpr uint32_t kSlots = 1u << kSlotBits;
// Slots a character takes for each of its points (the shipped database
// keeps fewer than five), and the least it takes.
constexpr uint32_t kSlotsPerPoint = 16;
constexpr uint32_t kFewestSlots = 1u << 12;

// A code sequence of the alphabet (multiples of 4 up to 28) takes three bits
// a code; with its length in the bits above 51, any sequence of up to 17
// codes is one number.
constexpr uint32_t kLengthShift = 51;

bool PackableCodes(const uint8_t *codes, uint32_t m) {
    if (m == 0 || m > kMaxDescriptionCodes) {
        return false;
    }
    for (uint32_t k = 0; k < m; k++) {
        if (codes[k] % 4 != 0 || codes[k] > 28) {
            return false;
        }
    }
    return true;
}

uint64_t PackCodes(const uint8_t *codes, uint32_t m) {
    uint64_t bits = 0;
    for (uint32_t k = 0; k < m; k++) {
        bits = bits << 3 | codes[k] >> 2;
    }
    return bits;
}

// A slot holds a key (the packed code sequence, 0 for a pair table) and one
// word that packs the rest:
//   bits  0-4   the drawn stroke          (kMaxStrokes of them)
//   bits  5-8   the depth of the recursion
//   bits  9-16  the first point of the run (kMaxPoints of them)
//   bits 17-24  the point count less one
//   bits 25-47  the cost, or the index of a pair table
//   bits 48-63  the stamp of the character it belongs to
// Bits 0-24 are the run's place. A slot whose stamp is not the memo's is
// empty.
struct Slot {
    uint64_t codes;
    uint64_t word;
};

constexpr int kDepthShift = 5;
constexpr int kFirstShift = 9;
constexpr int kCountShift = 17;
constexpr int kCostShift = 25;
constexpr int kStampShift = 48;
constexpr uint64_t kPlaceMask = (uint64_t{1} << kCostShift) - 1;
constexpr uint64_t kCostMask = (uint64_t{1} << (kStampShift - kCostShift)) - 1;
constexpr uint64_t kStampMask = ~uint64_t{0} << kStampShift;

// Deepest level of the recursion: cutting 17 codes in halves takes five
// levels, and a piece is halved only up to level 3, into pieces of level 4.
constexpr uint32_t kLastHalvingDepth = 3;
constexpr uint32_t CutLevels(uint32_t m) {
    return m <= 1 ? 0 : 1 + CutLevels(m - m / 2);
}
constexpr uint32_t kDeepest = CutLevels(kMaxDescriptionCodes) > kLastHalvingDepth + 1
                                  ? CutLevels(kMaxDescriptionCodes)
                                  : kLastHalvingDepth + 1;
static_assert(kMaxStrokes <= 1 << kDepthShift, "stroke index in 5 bits");
static_assert(kDeepest < 1 << (kFirstShift - kDepthShift), "depth below 16");
static_assert(kMaxPoints <= 1 << (kCountShift - kFirstShift), "at most 256 points");
static_assert(kMaxPoints <= 1 << (kCostShift - kCountShift), "at most 256 points");
static_assert(kMaxDescriptionCodes * kNoCutCost <= kCostMask, "every cost below 2^23");

constexpr uint32_t kPairTables = 4096;
constexpr uint32_t kNoTable = ~uint32_t{0};
static_assert(kPairTables <= kCostMask, "a pair table's index fits the cost bits");
static_assert(kPairTables < UINT16_MAX, "a pair table's index + 1 fits a pair place");

// Costs of a piece for the eight alphabet codes, four to a vector.
typedef int32_t FourCosts __attribute__((vector_size(16)));
struct EightCosts {
    FourCosts low;   // codes 0, 4, 8, 12
    FourCosts high;  // codes 16, 20, 24, 28
};

constexpr uint32_t kShortSlots = 8 + 64;
constexpr uint32_t kUnknownCost = ~uint32_t{0};

constexpr uint32_t kDirectDepths = 3;
constexpr uint32_t kDirectRuns = 1u << 16;

// Size of the cache of halved pieces, a power of two.
constexpr uint32_t kPieceCache = 1u << 12;

// Size of the cache of columns (StrokeCosts of one code sequence against
// every drawn stroke), a power of two.
constexpr uint32_t kColumnCache = 1u << 12;

// A column kept: the key of its code sequence (packed, with the length
// above kLengthShift), the stamp of its character and its costs.
struct Column {
    uint64_t key;
    uint16_t stamp;
    uint32_t costs[kMaxStrokes];
};

}  // namespace

struct StrokeMemo {
    bool in_use;
    uint16_t stamp;
    uint32_t used;
    uint32_t slot_mask;  // the part of slots this character uses, less one
    uint32_t fill_limit;
    uint32_t pair_tables_used;
    // Cost of every pair of alphabet codes (first code / 4 * 8 + second
    // code / 4) over one run; found through pair_places or through slots
    // whose code key is 0.
    uint32_t pairs[kPairTables][64];
    // Direction of every run of points of the character's strokes, filled
    // as the runs are met: run [s, e] of stroke i is directions[offset[i] +
    // s * n_i + e]; kUnknown until computed.
    uint8_t *directions;
    size_t direction_room;
    size_t offset[kMaxStrokes];
    uint32_t width[kMaxStrokes];
    // The pair table of each run at depths 0 to 2, as 1 + its index (0: not
    // made yet), at the run's place in the direction table; for characters
    // whose direction table has at most kDirectRuns places (the others find
    // their pair tables through the slots).
    bool direct_pairs;
    uint16_t pair_places[kDirectDepths][kDirectRuns];
    Slot slots[kSlots];
    // The cost of every description of one code (slot code / 4) and of two
    // codes (slot 8 + first / 4 * 8 + second / 4) against each drawn
    // stroke, the most frequent question; kUnknownCost until worked out.
    uint32_t short_costs[kMaxStrokes][kShortSlots];
    // The eight costs of halved pieces, by their place: the last one kept
    // at each place of the cache, with the stamp in the bits above 32 of
    // its key.
    uint64_t piece_keys[kPieceCache];
    EightCosts pieces[kPieceCache];
    // The order-tolerant matcher asks for the same column of costs for many
    // templates: the last one at each place of the cache.
    Column columns[kColumnCache];
};

namespace {

// Two memos serve every character in turn (the order-tolerant matcher keeps
// a second scorer for merged strokes): a character takes a free one with a
// new stamp instead of clearing it, and it is cleared only when the 16-bit
// stamp comes round again. A third scorer alive at the same time gets its
// own.
constexpr int kSpares = 2;
StrokeMemo *g_spares[kSpares];

constexpr uint8_t kUnknown = 0xFF;
constexpr uint8_t kLongChord = 0x40;  // squared chord length above 400
constexpr uint8_t kDirectionMask = 0x3F;

// Makes room for the direction table of the strokes; false when memory runs
// out.
bool PrepareDirections(StrokeMemo *memo, const InputStroke *strokes, int32_t count) {
    size_t total = 0;
    for (int32_t i = 0; i < count && i < kMaxStrokes; i++) {
        int32_t n = strokes[i].point_count;
        uint32_t width = n < 1 ? 1 : n > kMaxPoints ? kMaxPoints : static_cast<uint32_t>(n);
        memo->offset[i] = total;
        memo->width[i] = width;
        total += size_t{width} * width;
    }
    if (total > memo->direction_room) {
        uint8_t *larger = static_cast<uint8_t *>(realloc(memo->directions, total));
        if (larger == nullptr) {
            return false;
        }
        memo->directions = larger;
        memo->direction_room = total;
    }
    memset(memo->directions, kUnknown, total);
    memo->direct_pairs = total <= kDirectRuns;
    if (memo->direct_pairs) {
        for (uint16_t *places : memo->pair_places) {
            memset(places, 0, total * sizeof *places);
        }
    }
    return true;
}

// Slots for the character: kSlotsPerPoint for each point, as a power of two
// between kFewestSlots and kSlots.
uint32_t SlotsFor(const InputStroke *strokes, int32_t count) {
    uint64_t points = 0;
    for (int32_t i = 0; i < count && i < kMaxStrokes; i++) {
        points += static_cast<uint32_t>(strokes[i].point_count);
    }
    uint32_t slots = kFewestSlots;
    while (slots < kSlots && slots < points * kSlotsPerPoint) {
        slots *= 2;
    }
    return slots;
}

}  // namespace

StrokeMemo *StrokeMemoNew(const InputStroke *strokes, int32_t stroke_count) {
    StrokeMemo *memo = nullptr;
    for (int k = 0; k < kSpares && memo == nullptr; k++) {
        if (g_spares[k] == nullptr) {
            g_spares[k] = static_cast<StrokeMemo *>(calloc(1, sizeof(StrokeMemo)));
        }
        if (g_spares[k] != nullptr && !g_spares[k]->in_use) {
            memo = g_spares[k];
        }
    }
    if (memo == nullptr) {
        memo = static_cast<StrokeMemo *>(calloc(1, sizeof(StrokeMemo)));
        if (memo == nullptr) {
            return nullptr;
        }
    }
    if (!PrepareDirections(memo, strokes, stroke_count)) {
        StrokeMemoFree(memo);
        return nullptr;
    }
    memo->in_use = true;
    memo->used = 0;
    memo->slot_mask = SlotsFor(strokes, stroke_count) - 1;
    memo->fill_limit = (memo->slot_mask + 1) / 4 * 3;
    memo->pair_tables_used = 0;
    int32_t known = stroke_count < 0 ? 0 : stroke_count < kMaxStrokes ? stroke_count : kMaxStrokes;
    memset(memo->short_costs, 0xFF, sizeof memo->short_costs[0] * static_cast<size_t>(known));
    if (++memo->stamp == 0) {
        memset(memo->slots, 0, sizeof memo->slots);
        memset(memo->piece_keys, 0, sizeof memo->piece_keys);
        for (Column &column : memo->columns) {
            column.stamp = 0;
        }
        memo->stamp = 1;
    }
    return memo;
}

void StrokeMemoFree(StrokeMemo *memo) {
    if (memo == nullptr) {
        return;
    }
    memo->in_use = false;
    bool spare = false;
    for (StrokeMemo *kept : g_spares) {
        spare = spare || memo == kept;
    }
    if (!spare) {
        free(memo->directions);
        free(memo);
    }
}

namespace {

// The costs of an unhalved piece for every direction of its chord (32: no
// chord), in the order of EightCosts.
struct ChordCosts {
    int32_t of[33][8];
    constexpr ChordCosts() : of() {
        for (int32_t q = 0; q <= 32; q++) {
            for (int32_t k = 0; k < 8; k++) {
                int32_t distance = q > 4 * k ? q - 4 * k : 4 * k - q;
                of[q][k] = q == 32 ? int32_t{kNoChordCost} : distance * 98 + 52;
            }
        }
    }
};
constexpr ChordCosts kChordCosts;

// least[a * 8 + b]: the least of heads[p] code a plus tails[p] code b over
// the count positions p, or INT32_MAX without positions (no cost comes
// near it). The processor's widest vectors make the most of it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void LeastSums(const EightCosts *heads, const EightCosts *tails, uint32_t count,
               int32_t least[64]) {
    typedef int32_t Row __attribute__((vector_size(32)));
    Row rows[8];
    for (Row &row : rows) {
        row = Row{} + INT32_MAX;
    }
    for (uint32_t p = 0; p < count; p++) {
        Row tail;
        memcpy(&tail, &tails[p], sizeof tail);
        int32_t head[8];
        memcpy(head, &heads[p], sizeof head);
        for (int a = 0; a < 8; a++) {
            Row sum = tail + head[a];
            rows[a] = rows[a] < sum ? rows[a] : sum;
        }
    }
    memcpy(least, rows, sizeof rows);
}

// One evaluation of the recursion for one drawn stroke (its index in the
// block is part of every key).
struct Evaluation {
    StrokeMemo *memo;
    const uint8_t *x;
    const uint8_t *y;
    uint32_t stroke;
    uint8_t *directions;  // this stroke's part of the direction table
    uint32_t width;
    size_t offset;  // of that part in the direction table

    uint64_t Distance(uint32_t first, uint32_t n, uint64_t codes, uint32_t m, uint32_t depth);
    uint64_t Compute(uint32_t first, uint32_t n, uint64_t codes, uint32_t m, uint32_t depth);
    // Remembered and the slow paths of PairTable and Direction are kept out
    // of line, so that the quick answers of Distance cost few saved
    // registers.
    __attribute__((noinline)) uint64_t Remembered(uint32_t first, uint32_t n, uint64_t codes,
                                                  uint32_t m, uint32_t depth);
    uint64_t Piece(uint32_t first, uint32_t n, uint32_t code, uint32_t depth);
    uint32_t PairTable(uint32_t first, uint32_t n, uint32_t depth);
    __attribute__((noinline)) uint32_t NewPairTable(uint32_t first, uint32_t n, uint32_t depth);
    void FillPairTable(uint32_t first, uint32_t n, uint32_t depth, uint32_t *table);
    // Pieces is asked most often, by FillPairTable and
    // HalvedPieces, and mostly answers from the chord table: it is worked
    // out in place, with the halving out of line.
    inline __attribute__((always_inline)) void Pieces(uint32_t first, uint32_t n, uint32_t depth,
                                                      EightCosts *costs);
    __attribute__((noinline)) void HalvedPieces(uint32_t first, uint32_t n, uint32_t depth,
                                                EightCosts *costs);
    uint8_t Direction(uint32_t first, uint32_t n);
    __attribute__((noinline)) uint8_t NewDirection(uint32_t first, uint32_t n);
};

uint64_t Place(uint32_t stroke, uint32_t first, uint32_t n, uint32_t depth) {
    return stroke | depth << kDepthShift | first << kFirstShift | (n - 1) << kCountShift;
}

// The slot that holds key and place, or the empty slot where they belong;
// *found tells which.
Slot *Find(StrokeMemo *memo, uint64_t key, uint64_t place, bool *found) {
    uint64_t h = (key ^ (place << 7)) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    uint32_t index = static_cast<uint32_t>(h >> (64 - kSlotBits)) & memo->slot_mask;
    uint64_t stamp = uint64_t{memo->stamp} << kStampShift;
    for (;;) {
        Slot *slot = &memo->slots[index];
        if ((slot->word & kStampMask) != stamp) {
            *found = false;
            return slot;
        }
        if (slot->codes == key && (slot->word & kPlaceMask) == place) {
            *found = true;
            return slot;
        }
        index = (index + 1) & memo->slot_mask;
    }
}

// Keeps value (a cost or a pair table's index) in the empty slot.
void Keep(StrokeMemo *memo, Slot *slot, uint64_t key, uint64_t place, uint64_t value) {
    *slot = Slot{key, uint64_t{memo->stamp} << kStampShift | value << kCostShift | place};
    memo->used++;
}

// Direction byte of the run of n points from first (n of 2 or more).
uint8_t Evaluation::Direction(uint32_t first, uint32_t n) {
    uint8_t known = directions[first * width + first + n - 1];
    return known != kUnknown ? known : NewDirection(first, n);
}

// Direction of a run met for the first time, kept in the direction table.
uint8_t Evaluation::NewDirection(uint32_t first, uint32_t n) {
    int64_t dx = int64_t{x[first + n - 1]} - int64_t{x[first]};
    int64_t dy = int64_t{y[first]} - int64_t{y[first + n - 1]};
    uint8_t known = static_cast<uint8_t>(QuantizeDirection(dx, dy) |
                                         (dx * dx + dy * dy > 400 ? kLongChord : 0));
    directions[first * width + first + n - 1] = known;
    return known;
}

// StrokeDistance of one code: the chord's direction, or the average of the
// two halves while the chord is long, the run has points and depth is left.
uint64_t Evaluation::Piece(uint32_t first, uint32_t n, uint32_t code, uint32_t depth) {
    if (n <= 1) {
        return kNoChordCost;
    }
    uint8_t known = Direction(first, n);
    uint32_t q = known & kDirectionMask;
    if (q == 32) {
        return kNoChordCost;  // the chord has no length
    }
    if ((known & kLongChord) != 0 && n >= 6 && depth <= kLastHalvingDepth) {
        // The halving gives the costs of all eight codes at once.
        EightCosts costs;
        HalvedPieces(first, n, depth, &costs);
        int32_t all[8];
        memcpy(all, &costs, sizeof all);
        return static_cast<uint64_t>(all[code / 4]);
    }
    return uint64_t{q > code ? q - code : code - q} * 98 + 52;
}

// StrokeDistance over the n points from first against the m codes packed in
// codes, through the memo.
uint64_t Evaluation::Distance(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                              uint32_t depth) {
    if (m == 1 || n <= 1) {
        return Piece(first, n, static_cast<uint32_t>(codes) << 2, depth);
    }
    if (n <= m) {
        return uint64_t{m} * kNoCutCost;  // no cut position
    }
    if (m == 2) {
        uint32_t table = PairTable(first, n, depth);
        if (table != kNoTable) {
            return memo->pairs[table][codes];
        }
    }
    return Remembered(first, n, codes, m, depth);
}

// The costs of one piece over the run for the eight alphabet codes 0, 4,
// ..., 28: Piece for each, in one pass over the halving.
void Evaluation::Pieces(uint32_t first, uint32_t n, uint32_t depth, EightCosts *costs) {
    uint8_t known = Direction(first, n);
    if ((known & kLongChord) != 0 && n >= 6 && depth <= kLastHalvingDepth) {
        HalvedPieces(first, n, depth, costs);
        return;
    }
    memcpy(costs, kChordCosts.of[known & kDirectionMask], sizeof *costs);
}

// Pieces of a run that is halved, through the cache of halved pieces.
void Evaluation::HalvedPieces(uint32_t first, uint32_t n, uint32_t depth, EightCosts *costs) {
    uint64_t key = uint64_t{memo->stamp} << 32 | Place(stroke, first, n, depth);
    uint32_t at = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15u) >> 40) & (kPieceCache - 1);
    if (memo->piece_keys[at] == key) {
        *costs = memo->pieces[at];
        return;
    }
    uint32_t h = n / 2;
    EightCosts second;
    Pieces(first, h + 1, depth + 1, costs);
    Pieces(first + h, n - h, depth + 1, &second);
    costs->low = (costs->low + second.low) >> 1;
    costs->high = (costs->high + second.high) >> 1;
    memo->piece_keys[at] = key;
    memo->pieces[at] = *costs;
}

// The cut of StrokeDistance for two codes, for all 64 pairs at once: the
// least average of the two pieces over the cut positions tried.
void Evaluation::FillPairTable(uint32_t first, uint32_t n, uint32_t depth, uint32_t *table) {
    EightCosts heads[kMaxPoints];
    EightCosts tails[kMaxPoints];
    uint32_t count = 0;
    uint32_t step = n > 19 ? n / 10 : 1;
    for (uint32_t pos = 1; pos + 1 < n; pos += step, count++) {
        Pieces(first, pos + 1, depth + 1, &heads[count]);
        Pieces(first + pos, n - pos, depth + 1, &tails[count]);
    }
    int32_t least[64];
    LeastSums(heads, tails, count, least);
    // An average above the cost of two uncut codes counts as that.
    constexpr int32_t kUncut = 2 * kNoCutCost;
    for (int k = 0; k < 64; k++) {
        int32_t average = least[k] / 2;
        table[k] = static_cast<uint32_t>(average < kUncut ? average : kUncut);
    }
}

// Index of the pair table of the run, made when it is first asked for;
// kNoTable when the memo has no room left for it.
uint32_t Evaluation::PairTable(uint32_t first, uint32_t n, uint32_t depth) {
    if (memo->direct_pairs && depth < kDirectDepths) {
        uint16_t known = memo->pair_places[depth][offset + first * width + first + n - 1];
        if (known != 0) {
            return known - 1u;
        }
    }
    return NewPairTable(first, n, depth);
}

// PairTable of a run not found at its place in the direct table.
uint32_t Evaluation::NewPairTable(uint32_t first, uint32_t n, uint32_t depth) {
    if (memo->direct_pairs && depth < kDirectDepths) {
        if (memo->pair_tables_used >= kPairTables) {
            return kNoTable;
        }
        FillPairTable(first, n, depth, memo->pairs[memo->pair_tables_used]);
        uint16_t &known = memo->pair_places[depth][offset + first * width + first + n - 1];
        known = static_cast<uint16_t>(++memo->pair_tables_used);
        return known - 1u;
    }
    uint64_t place = Place(stroke, first, n, depth);
    bool found;
    Slot *slot = Find(memo, 0, place, &found);
    if (found) {
        return static_cast<uint32_t>(slot->word >> kCostShift & kCostMask);
    }
    if (memo->used >= memo->fill_limit || memo->pair_tables_used >= kPairTables) {
        return kNoTable;
    }
    uint32_t table = memo->pair_tables_used++;
    FillPairTable(first, n, depth, memo->pairs[table]);
    Keep(memo, slot, 0, place, table);
    return table;
}

// Distance of a run that is cut (m > 1), from the memo
// or computed and kept.
uint64_t Evaluation::Remembered(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                                uint32_t depth) {
    uint64_t key = codes | uint64_t{m} << kLengthShift;
    uint64_t place = Place(stroke, first, n, depth);
    bool found;
    Slot *slot = Find(memo, key, place, &found);
    if (found) {
        return slot->word >> kCostShift & kCostMask;
    }
    uint64_t cost = Compute(first, n, codes, m, depth);
    if (memo->used < memo->fill_limit) {
        // The recursion may have filled the slot found above.
        Keep(memo, Find(memo, key, place, &found), key, place, cost);
    }
    return cost;
}

// The cut positions of StrokeDistance (m > 1), with the sub-runs through
// Distance.
uint64_t Evaluation::Compute(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                             uint32_t depth) {
    uint64_t best = uint64_t{m} * kNoCutCost;
    uint32_t hm = m / 2;
    uint32_t rest = m - hm;
    uint64_t head = codes >> (3 * rest);
    uint64_t tail = codes & ((uint64_t{1} << (3 * rest)) - 1);
    uint32_t step = n > 19 ? n / 10 : 1;
    for (uint32_t pos = hm; pos + rest < n; pos += step) {
        uint64_t a = Distance(first, pos + 1, head, hm, depth + 1);
        uint64_t b = Distance(first + pos, n - pos, tail, rest, depth + 1);
        uint64_t average = (a + b) / 2;
        if (average < best) {
            best = average;
        }
    }
    return best;
}

}  // namespace

namespace {

// Whether the memo holds the directions of the scorer's drawn stroke index.
bool Memoized(const StrokeScorer *scorer, int32_t index, const InputStroke &stroke) {
    uint32_t n = static_cast<uint32_t>(stroke.point_count);
    return index >= 0 && index < kMaxStrokes && n <= kMaxPoints && n != 0 &&
           index < scorer->stroke_count && scorer->memo->width[index] == n &&
           &stroke == &scorer->strokes[index];
}

// StrokeCost through the memo, of codes packed into packed.
uint64_t MemoizedCost(StrokeScorer *scorer, int32_t index, uint64_t packed, const uint8_t *codes,
                      uint32_t m) {
    StrokeMemo *memo = scorer->memo;
    const InputStroke &stroke = scorer->strokes[index];
    uint32_t n = static_cast<uint32_t>(stroke.point_count);
    Evaluation evaluation{memo,
                          stroke.x,
                          stroke.y,
                          static_cast<uint32_t>(index),
                          memo->directions + memo->offset[index],
                          n,
                          memo->offset[index]};
    if (m > 2) {
        return evaluation.Distance(0, n, packed, m, 0);
    }
    uint32_t slot = m == 1 ? codes[0] / 4u : 8 + codes[0] / 4u * 8 + codes[1] / 4u;
    uint32_t &known = memo->short_costs[index][slot];
    if (known == kUnknownCost) {
        known = static_cast<uint32_t>(evaluation.Distance(0, n, packed, m, 0));
    }
    return known;
}

}  // namespace

uint64_t StrokeCost(StrokeScorer *scorer, int32_t index, const InputStroke &stroke,
                    const uint8_t *codes, uint32_t m) {
    if (scorer->memo == nullptr || !PackableCodes(codes, m) || !Memoized(scorer, index, stroke)) {
        return StrokeDistance(stroke.x, stroke.y, static_cast<uint32_t>(stroke.point_count), codes,
                              m, 0);
    }
    return MemoizedCost(scorer, index, PackCodes(codes, m), codes, m);
}

void StrokeCosts(StrokeScorer *scorer, const uint8_t *codes, uint32_t m, uint64_t *costs) {
    bool packable = scorer->memo != nullptr && PackableCodes(codes, m);
    uint64_t packed = packable ? PackCodes(codes, m) : 0;
    uint64_t key = packed | uint64_t{m} << kLengthShift;
    int32_t n = scorer->stroke_count;
    Column *kept = nullptr;
    if (packable && n >= 1 && n <= kMaxStrokes) {
        kept = &scorer->memo->columns[(key * 0x9E3779B97F4A7C15u) >> 52 & (kColumnCache - 1)];
        if (kept->key == key && kept->stamp == scorer->memo->stamp) {
            for (int32_t i = 0; i < n; i++) {
                costs[i] = kept->costs[i];
            }
            return;
        }
    }
    for (int32_t i = 0; i < n; i++) {
        const InputStroke &stroke = scorer->strokes[i];
        costs[i] = packable && Memoized(scorer, i, stroke)
                       ? MemoizedCost(scorer, i, packed, codes, m)
                       : StrokeDistance(stroke.x, stroke.y,
                                        static_cast<uint32_t>(stroke.point_count), codes, m, 0);
    }
    if (kept != nullptr) {
        kept->key = key;
        kept->stamp = scorer->memo->stamp;
        for (int32_t i = 0; i < n; i++) {
            kept->costs[i] = static_cast<uint32_t>(costs[i]);
        }
    }
}
