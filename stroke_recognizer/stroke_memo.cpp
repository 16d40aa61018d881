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
// change.
//
// A piece (one code over a run) is worked out for the eight codes at once.
// For a character of at most kDirectRuns runs, the pieces of every run of a
// stroke at the depths where a run may still be halved are worked out
// together, shorter runs first, when the stroke is first asked about, and
// read at the run's place in a direct table. For the others, pieces that
// are not halved cost one look-up in a table of the directions of the runs;
// halved ones are kept in a small cache by their place.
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

// Depths of the direct table of pieces: 1 to kLastHalvingDepth, those of
// the cuts of the whole stroke and below where a long run is still halved.
// (Depth 0 asks about the whole stroke alone; deeper pieces are chords.)
constexpr uint32_t kPieceDepths = kLastHalvingDepth;
constexpr bool InPieceTable(uint32_t depth) {
    return depth - 1 < kPieceDepths;
}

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
    DirectionSteps steps;  // how the pieces count directions, for this character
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
    // For the same characters, the eight costs of the pieces of every run
    // at depths 1 to kPieceDepths, at the run's place in the direction table
    // of that depth's part: runs[(depth - 1) * places + place], worked out
    // with the directions for all runs of a stroke when the stroke is first
    // asked about (pieces_ready).
    size_t places;
    EightCosts *runs;
    size_t run_room;
    bool pieces_ready[kMaxStrokes];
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

// Direction byte of the run of the n points at x, y (n of 2 or more).
inline uint8_t RunDirection(const uint8_t *x, const uint8_t *y, uint32_t n) {
    int32_t dx = int32_t{x[n - 1]} - int32_t{x[0]};
    int32_t dy = int32_t{y[0]} - int32_t{y[n - 1]};
    return static_cast<uint8_t>(QuantizeDirection(dx, dy) |
                                (dx * dx + dy * dy > 400 ? kLongChord : 0));
}

// Eight coordinates from values, as 16-bit lanes.
EightDisplacements Lanes(const uint8_t *values) {
    uint8_t bytes[8];
    memcpy(bytes, values, sizeof bytes);
    typedef uint8_t EightBytes __attribute__((vector_size(8)));
    EightBytes lanes;
    memcpy(&lanes, bytes, sizeof lanes);
    return __builtin_convertvector(lanes, EightDisplacements);
}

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
    memo->places = total;
    memo->direct_pairs = total <= kDirectRuns;
    if (memo->direct_pairs) {
        for (uint16_t *places : memo->pair_places) {
            memset(places, 0, total * sizeof *places);
        }
        size_t runs = total * kPieceDepths;
        if (runs > memo->run_room) {
            free(memo->runs);
            memo->runs = static_cast<EightCosts *>(malloc(runs * sizeof(EightCosts)));
            memo->run_room = memo->runs != nullptr ? runs : 0;
            if (memo->runs == nullptr) {
                return false;
            }
        }
        memset(memo->pieces_ready, 0, sizeof memo->pieces_ready);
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

StrokeMemo *StrokeMemoNew(const InputStroke *strokes, int32_t stroke_count, DirectionSteps steps) {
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
    memo->steps = steps;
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
        free(memo->runs);
        free(memo);
    }
}

namespace {

// The costs of an unhalved piece for every direction of its chord (32: no
// chord), in the order of EightCosts, with the steps counted one way.
struct ChordCosts {
    int32_t of[33][8];
    explicit constexpr ChordCosts(DirectionSteps steps) : of() {
        for (uint32_t q = 0; q <= 32; q++) {
            for (uint32_t k = 0; k < 8; k++) {
                of[q][k] =
                    static_cast<int32_t>(q == 32 ? kNoChordCost : PieceCost(q, 4 * k, steps));
            }
        }
    }
};
constexpr ChordCosts kChordsAlong(DirectionSteps::kAlongCodes);
constexpr ChordCosts kChordsAround(DirectionSteps::kAroundTurn);

const ChordCosts &ChordsFor(DirectionSteps steps) {
    return steps == DirectionSteps::kAroundTurn ? kChordsAround : kChordsAlong;
}

// Eight costs in one of the processor's widest vectors.
typedef int32_t EightLanes __attribute__((vector_size(32)));

// The cut of two codes averages its pieces; an average above the cost of
// two uncut codes counts as that.
constexpr int32_t kUncut = 2 * kNoCutCost;

// The pair table of the cut positions p of a run of two codes (the first
// code / 4 * 8 + the second / 4): the least of heads[p * head_step] of the
// first code plus tails[p * tail_step] of the second over the count
// positions, halved (costs are never negative: the shift is the division by
// 2) and capped at kUncut; kUncut without positions. The eight rows are
// worked out at once in the processor's widest vectors.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void LeastSums(const EightCosts *heads, size_t head_step, const EightCosts *tails,
               size_t tail_step, uint32_t count, uint32_t table[64]) {
    EightLanes rows[8];
#pragma GCC unroll 8
    for (EightLanes &row : rows) {
        row = EightLanes{} + INT32_MAX;
    }
    for (uint32_t p = 0; p < count; p++) {
        EightLanes tail;
        memcpy(&tail, &tails[p * tail_step], sizeof tail);
        const int32_t *head = reinterpret_cast<const int32_t *>(&heads[p * head_step]);
#pragma GCC unroll 8
        for (int a = 0; a < 8; a++) {
            EightLanes sum = tail + head[a];
            rows[a] = rows[a] < sum ? rows[a] : sum;
        }
    }
    EightLanes uncut = EightLanes{} + kUncut;
#pragma GCC unroll 8
    for (int a = 0; a < 8; a++) {
        EightLanes row = rows[a] >> 1;
        row = row < uncut ? row : uncut;
        memcpy(&table[8 * a], &row, sizeof row);
    }
}

// The direction of every run of the stroke, eight runs of one length at
// once (the last eight of a length, which may overlap the ones before, once
// more); a length of fewer than eight runs one by one. The stroke has
// width points x, y; directions is its part of the direction table.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillDirections(const uint8_t *x, const uint8_t *y, uint32_t width, uint8_t *directions) {
    for (uint32_t n = 2; n <= width; n++) {
        uint32_t count = width - n + 1;
        if (count < 8) {
            for (uint32_t first = 0; first < count; first++) {
                directions[first * width + first + n - 1] = RunDirection(x + first, y + first, n);
            }
            continue;
        }
        for (uint32_t block = 0; block < count; block += 8) {
            uint32_t first = block + 8 <= count ? block : count - 8;
            EightDisplacements dx = Lanes(x + first + n - 1) - Lanes(x + first);
            EightDisplacements dy = Lanes(y + first) - Lanes(y + first + n - 1);
            // The squared chord above 400, without overflow: a coordinate
            // above 20 alone makes it so.
            EightDisplacements cx = dx < 0 ? -dx : dx;
            EightDisplacements cy = dy < 0 ? -dy : dy;
            EightDisplacements limit = EightDisplacements{} + 21;
            cx = cx < limit ? cx : limit;
            cy = cy < limit ? cy : limit;
            EightDisplacements known =
                QuantizeDirections(dx, dy) | ((cx * cx + cy * cy > 400) & kLongChord);
            uint8_t bytes[8];
            for (uint32_t k = 0; k < 8; k++) {
                bytes[k] = static_cast<uint8_t>(known[k]);
            }
            uint8_t *run = directions + first * width + first + n - 1;
            for (uint32_t k = 0; k < 8; k++) {
                run[k * (width + 1)] = bytes[k];
            }
        }
    }
}

// The direct table of pieces (kPieceDepths levels, places apart) of every
// run of a stroke of width points, from their directions, shorter runs
// first: a halved piece averages its halves of the depth below, the deepest
// halving two chords. In the processor's widest vectors.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillPieces(const ChordCosts &chords, const uint8_t *directions, uint32_t width, size_t places,
                EightCosts *runs) {
    for (uint32_t n = 2; n <= width; n++) {
        uint32_t h = n / 2;
        for (uint32_t first = 0; first + n <= width; first++) {
            size_t at = first * width + first + n - 1;
            uint8_t known = directions[at];
            EightLanes costs;
            memcpy(&costs, chords.of[known & kDirectionMask], sizeof costs);
            if ((known & kLongChord) == 0 || n < 6) {
                for (size_t level = 0; level < kPieceDepths * places; level += places) {
                    memcpy(&runs[level + at], &costs, sizeof costs);
                }
                continue;
            }
            size_t head = first * width + first + h;
            size_t tail = (first + h) * width + first + n - 1;
            EightLanes a;
            EightLanes b;
            memcpy(&a, chords.of[directions[head] & kDirectionMask], sizeof a);
            memcpy(&b, chords.of[directions[tail] & kDirectionMask], sizeof b);
            for (size_t level = kPieceDepths * places; level > 0;) {
                level -= places;
                costs = (a + b) >> 1;
                memcpy(&runs[level + at], &costs, sizeof costs);
                memcpy(&a, &runs[level + head], sizeof a);
                memcpy(&b, &runs[level + tail], sizeof b);
            }
        }
    }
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
    // This stroke's part of depth 1 of the direct table of pieces, and the
    // places of one depth (direct_pairs characters).
    EightCosts *runs;
    size_t places;

    uint64_t Distance(uint32_t first, uint32_t n, uint64_t codes, uint32_t m, uint32_t depth);
    // Distance asks it in place; so do the cut positions of Compute, for
    // the halves of up to two codes.
    inline __attribute__((always_inline)) uint64_t FewCodes(uint32_t first, uint32_t n,
                                                            uint64_t codes, uint32_t m,
                                                            uint32_t depth);
    uint64_t Compute(uint32_t first, uint32_t n, uint64_t codes, uint32_t m, uint32_t depth);
    uint64_t DirectCuts(uint32_t first, uint32_t n, uint64_t codes, uint32_t m, uint32_t depth);
    inline __attribute__((always_inline)) uint64_t PairCost(uint16_t known, uint32_t first,
                                                            uint32_t n, uint32_t depth,
                                                            uint64_t codes);
    // Remembered and the slow paths of PairTable and Direction are kept out
    // of line, so that the quick answers of Distance cost few saved
    // registers.
    __attribute__((noinline)) uint64_t Remembered(uint32_t first, uint32_t n, uint64_t codes,
                                                  uint32_t m, uint32_t depth);
    // Piece and PairTable answer from the direct tables in place; the
    // other characters' Piece is out of line.
    inline __attribute__((always_inline)) uint64_t Piece(uint32_t first, uint32_t n, uint32_t code,
                                                         uint32_t depth);
    __attribute__((noinline)) uint64_t SlowPiece(uint32_t first, uint32_t n, uint32_t code,
                                                 uint32_t depth);
    inline __attribute__((always_inline)) uint32_t PairTable(uint32_t first, uint32_t n,
                                                             uint32_t depth);
    __attribute__((noinline)) uint32_t NewPairTable(uint32_t first, uint32_t n, uint32_t depth);
    void FillPairTable(uint32_t first, uint32_t n, uint32_t depth, uint32_t *table);
    const EightCosts &RunPieces(uint32_t first, uint32_t n, uint32_t depth) const;
    void FillRunPieces();
    // Pieces (the characters without the direct table of pieces) is asked
    // most often, by FillPairTable and HalvedPieces, and mostly answers
    // from the chord table: it is worked out in place, with the halving out
    // of line.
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
    uint8_t known = RunDirection(x + first, y + first, n);
    directions[first * width + first + n - 1] = known;
    return known;
}

// StrokeDistance of one code: the chord's direction, or the average of the
// two halves while the chord is long, the run has points and depth is left.
uint64_t Evaluation::Piece(uint32_t first, uint32_t n, uint32_t code, uint32_t depth) {
    if (n <= 1) {
        return kNoChordCost;
    }
    if (memo->direct_pairs && InPieceTable(depth)) {
        const int32_t *all = reinterpret_cast<const int32_t *>(&RunPieces(first, n, depth));
        return static_cast<uint64_t>(all[code / 4]);
    }
    return SlowPiece(first, n, code, depth);
}

// Piece outside the direct table of pieces.
uint64_t Evaluation::SlowPiece(uint32_t first, uint32_t n, uint32_t code, uint32_t depth) {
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
    return PieceCost(q, code, memo->steps);
}

// StrokeDistance over the n points from first against the m codes packed in
// codes, through the memo.
uint64_t Evaluation::Distance(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                              uint32_t depth) {
    if (m <= 2 || n <= 1) {
        return FewCodes(first, n, codes, m, depth);
    }
    if (n <= m) {
        return uint64_t{m} * kNoCutCost;  // no cut position
    }
    return Remembered(first, n, codes, m, depth);
}

// Distance of one or two codes, or of a run of at most one point, from the
// pieces and the pair tables.
uint64_t Evaluation::FewCodes(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                              uint32_t depth) {
    if (m == 1 || n <= 1) {
        return Piece(first, n, static_cast<uint32_t>(codes) << 2, depth);
    }
    if (n <= m) {
        return uint64_t{m} * kNoCutCost;  // no cut position
    }
    uint32_t table = PairTable(first, n, depth);
    if (table == kNoTable) {
        return Remembered(first, n, codes, m, depth);
    }
    return memo->pairs[table][codes];
}

// The cost of the two codes over a run whose pair table is found at its place
// in the direct table (known, 0 when not made yet).
uint64_t Evaluation::PairCost(uint16_t known, uint32_t first, uint32_t n, uint32_t depth,
                              uint64_t codes) {
    uint32_t table = known != 0 ? known - 1u : NewPairTable(first, n, depth);
    if (table == kNoTable) {
        return Remembered(first, n, codes, 2, depth);
    }
    return memo->pairs[table][codes];
}

// The costs of one piece over the run for the eight alphabet codes 0, 4,
// ..., 28: Piece for each, in one pass over the halving.
void Evaluation::Pieces(uint32_t first, uint32_t n, uint32_t depth, EightCosts *costs) {
    uint8_t known = Direction(first, n);
    if ((known & kLongChord) != 0 && n >= 6 && depth <= kLastHalvingDepth) {
        HalvedPieces(first, n, depth, costs);
        return;
    }
    memcpy(costs, ChordsFor(memo->steps).of[known & kDirectionMask], sizeof *costs);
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

// The eight costs of the piece over the run (n of 2 or more) at a depth of
// the direct table of pieces (Pieces gives the same).
const EightCosts &Evaluation::RunPieces(uint32_t first, uint32_t n, uint32_t depth) const {
    return runs[(depth - 1) * places + first * width + first + n - 1];
}

// The directions and the direct table of pieces of every run of the
// stroke.
void Evaluation::FillRunPieces() {
    FillDirections(x, y, width, directions);
    FillPieces(ChordsFor(memo->steps), directions, width, places, runs);
}

// Cut positions of StrokeDistance over n points: from 1 in steps of step,
// before the last point.
constexpr uint32_t CutStep(uint32_t n) {
    return n > 19 ? n / 10 : 1;
}

// How many there are for each n, worked out once.
struct CutCounts {
    uint8_t of[kMaxPoints + 1];
    constexpr CutCounts() : of() {
        for (uint32_t n = 3; n <= kMaxPoints; n++) {
            of[n] = static_cast<uint8_t>((n - 2 + CutStep(n) - 1) / CutStep(n));
        }
    }
};
constexpr CutCounts kCutCounts;

// The cut of StrokeDistance for two codes, for all 64 pairs at once: the
// least average of the two pieces over the cut positions tried, read from
// the direct table of pieces where they are there, sharing the pieces on
// both sides of every cut position otherwise.
void Evaluation::FillPairTable(uint32_t first, uint32_t n, uint32_t depth, uint32_t *table) {
    uint32_t step = CutStep(n);
    if (memo->direct_pairs && InPieceTable(depth + 1)) {
        const EightCosts *pieces = runs + depth * places;  // of depth + 1
        // The head of position pos ends at first + pos, its tail starts
        // there.
        LeastSums(pieces + first * width + first + 1, step,
                  pieces + (first + 1) * width + first + n - 1, size_t{step} * width,
                  kCutCounts.of[n], table);
        return;
    }
    EightCosts heads[kMaxPoints];
    EightCosts tails[kMaxPoints];
    uint32_t count = 0;
    for (uint32_t pos = 1; pos + 1 < n; pos += step, count++) {
        Pieces(first, pos + 1, depth + 1, &heads[count]);
        Pieces(first + pos, n - pos, depth + 1, &tails[count]);
    }
    LeastSums(heads, 1, tails, 1, count, table);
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
    uint32_t used = memo->used;
    uint64_t cost = Compute(first, n, codes, m, depth);
    if (memo->used < memo->fill_limit) {
        // The recursion may have filled the slot found above, when it kept
        // anything.
        Keep(memo, memo->used == used ? slot : Find(memo, key, place, &found), key, place, cost);
    }
    return cost;
}

// The cut positions of StrokeDistance (m > 1), with the sub-runs through
// Distance.
uint64_t Evaluation::Compute(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                             uint32_t depth) {
    if ((m == 3 || m == 4) && memo->direct_pairs && depth + 1 < kDirectDepths) {
        return DirectCuts(first, n, codes, m, depth);
    }
    uint64_t best = uint64_t{m} * kNoCutCost;
    uint32_t hm = m / 2;
    uint32_t rest = m - hm;
    uint64_t head = codes >> (3 * rest);
    uint64_t tail = codes & ((uint64_t{1} << (3 * rest)) - 1);
    uint32_t step = CutStep(n);
    for (uint32_t pos = hm; pos + rest < n; pos += step) {
        uint64_t a = hm <= 2 ? FewCodes(first, pos + 1, head, hm, depth + 1)
                             : Distance(first, pos + 1, head, hm, depth + 1);
        uint64_t b = rest <= 2 ? FewCodes(first + pos, n - pos, tail, rest, depth + 1)
                               : Distance(first + pos, n - pos, tail, rest, depth + 1);
        uint64_t average = (a + b) / 2;
        if (average < best) {
            best = average;
        }
    }
    return best;
}

// Compute of three or four codes where the halves' pieces and pair tables
// are in the direct tables: the head of cut position pos is the run from
// first to first + pos, its tail the run from there to the last point, so
// the places of both move by a fixed step.
uint64_t Evaluation::DirectCuts(uint32_t first, uint32_t n, uint64_t codes, uint32_t m,
                                uint32_t depth) {
    uint64_t best = uint64_t{m} * kNoCutCost;
    uint32_t hm = m / 2;
    uint64_t head = codes >> 6;
    uint64_t tail = codes & 63;
    uint32_t step = CutStep(n);
    size_t start = first * width + first;
    // With one head code, its cost in the pieces of depth + 1 of the runs
    // from first.
    const int32_t *head_pieces =
        reinterpret_cast<const int32_t *>(runs + depth * places + start) + (hm == 1 ? head : 0);
    const uint16_t *head_tables = &memo->pair_places[depth + 1][offset + start];
    const uint16_t *tail_tables = head_tables + n - 1;
    for (uint32_t pos = hm; pos + 2 < n; pos += step) {
        uint64_t a = hm == 1 ? static_cast<uint64_t>(head_pieces[8 * pos])
                             : PairCost(head_tables[pos], first, pos + 1, depth + 1, head);
        uint64_t b = PairCost(tail_tables[pos * width], first + pos, n - pos, depth + 1, tail);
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
                          memo->offset[index],
                          memo->direct_pairs ? memo->runs + memo->offset[index] : nullptr,
                          memo->places};
    if (memo->direct_pairs && !memo->pieces_ready[index]) {
        evaluation.FillRunPieces();
        memo->pieces_ready[index] = true;
    }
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
                              m, 0, scorer->steps);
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
        costs[i] =
            packable && Memoized(scorer, i, stroke)
                ? MemoizedCost(scorer, i, packed, codes, m)
                : StrokeDistance(stroke.x, stroke.y, static_cast<uint32_t>(stroke.point_count),
                                 codes, m, 0, scorer->steps);
    }
    if (kept != nullptr) {
        kept->key = key;
        kept->stamp = scorer->memo->stamp;
        for (int32_t i = 0; i < n; i++) {
            kept->costs[i] = static_cast<uint32_t>(costs[i]);
        }
    }
}
