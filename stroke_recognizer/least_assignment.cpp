#include "least_assignment.h"

#include <cstring>
#include <functional>

namespace {

constexpr int64_t kInfinite = int64_t{1} << 60;

// The method's state, 1-based as it is usually written: row_of[j] is the
// row that column j serves (0: none), u and v are the potentials, and -v[0]
// is the least cost of the rows placed so far.
struct Search {
    int64_t u[kMaxStrokes + 1];
    int64_t v[kMaxStrokes + 1];
    int32_t row_of[kMaxStrokes + 1];
};

// Costs known only from below while a search runs: bit j - 1 of below[i -
// 1] is set while cost (i, j) (1-based) is a lower bound, which exact(i - 1,
// j - 1) works out.
struct FromBelow {
    int64_t *cost;
    uint32_t *below;
    const std::function<int64_t(int32_t, int32_t)> *exact;
};

// Eight costs of a row at once, as 32-bit numbers: the costs lie within
// +-kLargestAssignmentCost, and a search's reduced costs and the
// differences of its potentials stay within a few times kMaxStrokes times
// that.
typedef int32_t Octet __attribute__((vector_size(32)));
constexpr int32_t kOctet = 8;
constexpr int32_t kOctets = kMaxStrokes / kOctet;
constexpr int32_t kFar = int32_t{1} << 30;  // beyond every reduced cost

// The costs of an n x n matrix as the search reads them, in 32 bits, each
// row read in blocks of eight columns (0 past the last).
struct Rows {
    int32_t blocks;
    int32_t cost[kMaxStrokes][kMaxStrokes];
};

void FillRows(const int64_t *cost, int32_t n, Rows *rows) {
    int32_t width = (n + kOctet - 1) / kOctet * kOctet;
    rows->blocks = width / kOctet;
    for (int32_t i = 0; i < n; i++) {
        int32_t *row = rows->cost[i];
        for (int32_t j = 0; j < n; j++) {
            row[j] = static_cast<int32_t>(cost[i * n + j]);
        }
        for (int32_t j = n; j < width; j++) {
            row[j] = 0;
        }
    }
}

// Block b of row (of Rows) into block.
inline void LoadBlock(const int32_t *row, int32_t b, Octet *block) {
    memcpy(block, row + b * kOctet, sizeof *block);
}

// The least of the lanes, halving them until one is left.
inline int32_t OctetLeast(const Octet &v) {
    typedef int32_t Four __attribute__((vector_size(16)));
    Four low = __builtin_shufflevector(v, v, 0, 1, 2, 3);
    Four high = __builtin_shufflevector(v, v, 4, 5, 6, 7);
    Four least = low < high ? low : high;
    Four turned = __builtin_shufflevector(least, least, 2, 3, 0, 1);
    least = least < turned ? least : turned;
    turned = __builtin_shufflevector(least, least, 1, 0, 3, 2);
    least = least < turned ? least : turned;
    return least[0];
}

// What a step of the search reads of the columns, eight at a time: the
// least reduced cost by which each is reached from the tree (held) and
// from which tree column (way), and whether it is still outside the tree
// (all bits set) or not (0, also past the last column). Column j (1-based)
// is lane (j - 1) % 8 of block (j - 1) / 8.
struct Reach {
    Octet held[kOctets];
    int32_t way[kMaxStrokes];  // of column j at j - 1
    Octet outside[kOctets];
};

// The least held cost of the columns outside the tree and the first column
// (1-based) that has it.
int32_t NearestOutside(const Reach &r, int32_t blocks, int32_t *least) {
    Octet nearest = Octet{} + kFar;
    for (int32_t b = 0; b < blocks; b++) {
        Octet held = r.outside[b] != 0 ? r.held[b] : Octet{} + kFar;
        nearest = held < nearest ? held : nearest;
    }
    *least = OctetLeast(nearest);
    const Octet lane = {0, 1, 2, 3, 4, 5, 6, 7};
    Octet first = Octet{} + kFar;
    for (int32_t b = 0; b < blocks; b++) {
        Octet at = (r.outside[b] != 0) & (r.held[b] == *least);
        Octet column = at != 0 ? lane + (b * kOctet + 1) : Octet{} + kFar;
        first = column < first ? column : first;
    }
    return OctetLeast(first);
}

// Places row i, which no column serves, by the shortest augmenting path to
// a column that serves none. Each step of the row's search lowers the least
// reduced cost of every column outside the tree by delta and moves the
// potentials of the tree's columns and rows by it: the deltas are added up
// in shift instead, the columns outside keep least + shift (held), and the
// tree's potentials take what came after they joined once the row is
// placed. With from_below, a column joins the tree only once the cost it
// is reached by is exact: a bound that comes first is worked out and the
// column's reach found again, so the path is the shortest whatever the
// costs still known from below are.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void PlaceRow(Rows &rows, int32_t n, int32_t i, Search &s, const FromBelow *from_below = nullptr) {
    int64_t *u = s.u;
    int64_t *v = s.v;
    int32_t *row_of = s.row_of;
    int32_t blocks = rows.blocks;
    Reach r;
    Octet column_potential[kOctets];
    const Octet lane = {1, 2, 3, 4, 5, 6, 7, 8};
    // The column potentials as differences from the first one, and the
    // rows' offsets less it: the potentials of a search may all drift far
    // from 0 together, their differences stay near the costs.
    int64_t base = v[1];
    int32_t potentials[kMaxStrokes] = {};
    for (int32_t j = 1; j <= n; j++) {
        potentials[j - 1] = static_cast<int32_t>(v[j] - base);
    }
    memset(r.way, 0, sizeof(int32_t) * static_cast<size_t>(blocks * kOctet));
    for (int32_t b = 0; b < blocks; b++) {
        r.held[b] = Octet{} + kFar;
        r.outside[b] = lane + b * kOctet <= n;
        LoadBlock(potentials, b, &column_potential[b]);
    }
    row_of[0] = i;
    int32_t j0 = 0;
    int32_t tree[kMaxStrokes + 1];
    int64_t joined_at[kMaxStrokes + 1];  // shift when the column joined
    int32_t offset_of[kMaxStrokes + 1];  // of the row of each tree column
    int32_t tree_count = 0;
    int64_t shift = 0;
    do {
        int32_t i0 = row_of[j0];
        int32_t offset = static_cast<int32_t>(shift - u[i0] - base);
        tree[tree_count] = j0;
        joined_at[tree_count] = shift;
        offset_of[tree_count++] = offset;
        const int32_t *row = rows.cost[i0 - 1];
        for (int32_t b = 0; b < blocks; b++) {
            Octet costs;
            LoadBlock(row, b, &costs);
            Octet reduced = costs - column_potential[b] + offset;
            Octet better = (reduced < r.held[b]) & r.outside[b];
            r.held[b] = better != 0 ? reduced : r.held[b];
            Octet way;
            LoadBlock(r.way, b, &way);
            way = better != 0 ? Octet{} + j0 : way;
            memcpy(r.way + b * kOctet, &way, sizeof way);
        }
        int32_t least;
        int32_t j1 = NearestOutside(r, blocks, &least);
        while (from_below != nullptr &&
               (from_below->below[row_of[r.way[j1 - 1]] - 1] >> (j1 - 1) & 1) != 0) {
            int32_t row_at = row_of[r.way[j1 - 1]] - 1;
            int64_t exact = (*from_below->exact)(row_at, j1 - 1);
            from_below->cost[row_at * n + j1 - 1] = exact;
            from_below->below[row_at] &= ~(uint32_t{1} << (j1 - 1));
            int32_t b = (j1 - 1) / kOctet, k = (j1 - 1) % kOctet;
            rows.cost[row_at][j1 - 1] = static_cast<int32_t>(exact);
            int32_t held = kFar;
            for (int32_t t = 0; t < tree_count; t++) {
                int32_t reduced =
                    rows.cost[row_of[tree[t]] - 1][j1 - 1] - column_potential[b][k] + offset_of[t];
                if (reduced < held) {
                    held = reduced;
                    r.way[j1 - 1] = tree[t];
                }
            }
            r.held[b][k] = held;
            j1 = NearestOutside(r, blocks, &least);
        }
        shift = least;
        uint32_t joining = static_cast<uint32_t>(j1 - 1);  // column j1 (1-based) from 0
        r.outside[joining / kOctet][joining % kOctet] = 0;
        j0 = j1;
    } while (row_of[j0] != 0);
    for (int32_t t = 0; t < tree_count; t++) {
        int64_t moved = shift - joined_at[t];
        u[row_of[tree[t]]] += moved;
        v[tree[t]] -= moved;
    }
    do {
        int32_t j1 = r.way[j0 - 1];
        row_of[j0] = row_of[j1];
        j0 = j1;
    } while (j0 != 0);
}

// The assignment of a finished search into column_of, its potentials into
// p; returns its sum.
int64_t Finish(const int64_t *cost, int32_t n, const Search &s, int32_t *column_of,
               AssignmentPotentials *p) {
    int64_t sum = 0;
    for (int32_t j = 1; j <= n; j++) {
        column_of[s.row_of[j] - 1] = j - 1;
        sum += cost[(s.row_of[j] - 1) * n + (j - 1)];
    }
    if (p != nullptr) {
        for (int32_t k = 0; k < n; k++) {
            p->row[k] = s.u[k + 1];
            p->column[k] = s.v[k + 1];
        }
    }
    return sum;
}

}  // namespace

int64_t MinimumAssignment(const int64_t *cost, int32_t n, int32_t *column_of,
                          AssignmentPotentials *potentials, int64_t limit) {
    Search s = {};
    Rows rows;
    FillRows(cost, n, &rows);
    for (int32_t i = 1; i <= n; i++) {
        PlaceRow(rows, n, i, s);
        // -v[0] is the least cost of the rows so far, which the rows to
        // come can only raise.
        if (-s.v[0] >= limit) {
            return -s.v[0];
        }
    }
    return Finish(cost, n, s, column_of, potentials);
}

namespace {

// The sum of the potentials, which no assignment's sum is below.
int64_t PotentialSum(const Search &s, int32_t n) {
    int64_t sum = 0;
    for (int32_t k = 1; k <= n; k++) {
        sum += s.u[k] + s.v[k];
    }
    return sum;
}

// Starts s from known (when not null), an assignment of the same rows
// whose columns carry names: the rows keep their potentials, the columns of
// known's names their potentials and, where their pair is exact and still
// on its potentials, their rows. A new column takes a potential that no
// pair of it goes below, and the row of its least cost when that row is
// still free and the cost exact. The rows left free are placed; false,
// with the search unfinished, as soon as the potentials show that the
// least sum reaches limit.
bool StartFrom(const int64_t *cost, Rows &rows, int32_t n, const int32_t *names,
               const NamedAssignment *known, const FromBelow *from_below, int64_t limit,
               Search &s) {
    int32_t known_n = known != nullptr ? n : 0;
    int32_t row_at[kMaxStrokes];  // of each column of known
    // Known's first column of each low bits of the names (1 + index, 0:
    // none), which finds a column at once unless names share them.
    constexpr int32_t kSlots = 64;
    int32_t slot[kSlots] = {};
    for (int32_t i = 0; i < known_n; i++) {
        s.u[i + 1] = known->potentials.row[i];
        row_at[known->column_of[i]] = i;
        int32_t &at = slot[known->name[i] & (kSlots - 1)];
        at = at == 0 ? i + 1 : at;
    }
    bool served[kMaxStrokes] = {};   // rows
    bool kept[kMaxStrokes] = {};     // columns of known
    int32_t least_row[kMaxStrokes];  // of each new column, else -1
    auto exact = [from_below](int32_t row, int32_t column) {
        return from_below == nullptr || (from_below->below[row] >> column & 1) == 0;
    };
    for (int32_t k = 0; k < n; k++) {
        least_row[k] = -1;
        int32_t was = slot[names[k] & (kSlots - 1)] - 1;
        if (was < 0) {
            was = known_n;  // no column of known has those low bits
        } else if (kept[was] || known->name[was] != names[k]) {
            was = 0;
            while (was < known_n && (kept[was] || known->name[was] != names[k])) {
                was++;
            }
        }
        if (was < known_n) {
            kept[was] = true;
            int32_t row = row_at[was];
            s.v[k + 1] = known->potentials.column[was];
            if (exact(row, k) && cost[row * n + k] == s.u[row + 1] + s.v[k + 1]) {
                served[row] = true;
                s.row_of[k + 1] = row + 1;
            }
            continue;
        }
        int64_t least = kInfinite;
        for (int32_t i = 0; i < n; i++) {
            int64_t reduced = cost[i * n + k] - s.u[i + 1];
            least_row[k] = reduced < least ? i : least_row[k];
            least = reduced < least ? reduced : least;
        }
        s.v[k + 1] = least;
    }
    for (int32_t k = 0; k < n; k++) {
        int32_t row = least_row[k];
        if (row >= 0 && !served[row] && exact(row, k)) {
            served[row] = true;
            s.row_of[k + 1] = row + 1;
        }
    }
    for (int32_t i = 0; i < n; i++) {
        if (!served[i]) {
            PlaceRow(rows, n, i + 1, s, from_below);
            if (limit < INT64_MAX && PotentialSum(s, n) >= limit) {
                return false;
            }
        }
    }
    return true;
}

// Makes known the finished assignment of s, whose columns are named by
// names, with its potentials; fills column_of and returns its sum.
int64_t Keep(const int64_t *cost, int32_t n, const Search &s, const int32_t *names,
             NamedAssignment *known, int32_t *column_of) {
    int64_t sum = Finish(cost, n, s, column_of, &known->potentials);
    known->n = n;
    for (int32_t k = 0; k < n; k++) {
        known->name[k] = names[k];
        known->column_of[k] = column_of[k];
    }
    return sum;
}

}  // namespace

int64_t AssignmentFromBelow(int64_t *cost, int32_t n, uint32_t *below,
                            const std::function<int64_t(int32_t, int32_t)> &exact,
                            const int32_t *names, NamedAssignment *known, int32_t *column_of,
                            int64_t limit) {
    FromBelow from_below = {cost, below, &exact};
    Search s = {};
    Rows rows;
    FillRows(cost, n, &rows);
    if (!StartFrom(cost, rows, n, names, known->n == n ? known : nullptr, &from_below, limit, s)) {
        return limit;
    }
    return Keep(cost, n, s, names, known, column_of);
}

int64_t PotentialBound(const int64_t *cost, int32_t n, const AssignmentPotentials &p) {
    int64_t by_rows = 0;     // the rows' potentials, the columns' least reduced costs
    int64_t by_columns = 0;  // and the other way round
    int64_t column_least[kMaxStrokes];
    for (int32_t i = 0; i < n; i++) {
        by_rows += p.row[i];
        by_columns += p.column[i];
        int64_t row_least = kInfinite;
        for (int32_t j = 0; j < n; j++) {
            int64_t c = cost[i * n + j];
            int64_t by_row = c - p.row[i];
            int64_t by_column = c - p.column[j];
            column_least[j] = i == 0 || by_row < column_least[j] ? by_row : column_least[j];
            row_least = by_column < row_least ? by_column : row_least;
        }
        by_columns += row_least;
    }
    for (int32_t j = 0; j < n; j++) {
        by_rows += column_least[j];
    }
    return by_rows > by_columns ? by_rows : by_columns;
}

namespace {

// Four costs of a row, or potentials, at once.
typedef int64_t Quad __attribute__((vector_size(32)));

// For each column c, the other columns that the row serving it could serve
// at no more cost (the pairs of that row on their potentials p), into
// moves; false when a pair is below its potentials or an assigned pair is
// not on them.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
bool TightMoves(const int64_t *cost, int32_t n, const int32_t *column_of,
                const AssignmentPotentials &p, uint32_t *moves) {
    int32_t whole = n / 4 * 4;  // columns read four at a time
    for (int32_t i = 0; i < n; i++) {
        const int64_t *row = cost + i * n;
        int64_t base = p.row[i];
        Quad below = {};
        // The pairs of the row on their potentials: column j + k of the
        // columns read four at a time at bit j + k of lane k.
        const Quad lane_bit = {1, 2, 4, 8};
        Quad on_lanes = {};
        for (int32_t j = 0; j < whole; j += 4) {
            Quad costs, potentials;
            memcpy(&costs, row + j, sizeof costs);
            memcpy(&potentials, p.column + j, sizeof potentials);
            Quad reduced = costs - base - potentials;
            below |= reduced < 0;
            on_lanes |= ((reduced == 0) & lane_bit) << j;
        }
        uint32_t on = static_cast<uint32_t>(on_lanes[0] | on_lanes[1] | on_lanes[2] | on_lanes[3]);
        bool under = false;  // in the columns past the last four
        for (int32_t j = whole; j < n; j++) {
            int64_t reduced = row[j] - base - p.column[j];
            under = under || reduced < 0;
            on |= static_cast<uint32_t>(reduced == 0) << j;
        }
        uint32_t own = uint32_t{1} << column_of[i];
        if (under || (below[0] | below[1] | below[2] | below[3]) != 0 || (on & own) == 0) {
            return false;
        }
        moves[column_of[i]] = on & ~own;
    }
    return true;
}

}  // namespace

bool SoleLeastAssignment(const int64_t *cost, int32_t n, const int32_t *column_of,
                         const AssignmentPotentials &p) {
    uint32_t moves[kMaxStrokes];
    if (!TightMoves(cost, n, column_of, p, moves)) {
        return false;
    }
    // A cycle of such moves would be another assignment of the same sum.
    // Without one, the columns with no move into those left can be taken
    // away until none is left.
    uint32_t left = n >= 32 ? ~uint32_t{0} : (uint32_t{1} << n) - 1;
    for (bool taken = true; taken && left != 0;) {
        taken = false;
        for (int32_t c = 0; c < n; c++) {
            if ((left >> c & 1) != 0 && (moves[c] & left) == 0) {
                left &= ~(uint32_t{1} << c);
                taken = true;
            }
        }
    }
    return left == 0;
}

int64_t Reassign(const int64_t *cost, int32_t n, const int32_t *names, NamedAssignment *known,
                 int32_t *column_of) {
    if (known->n != n || n < 1 || n > kMaxStrokes) {
        return -1;
    }
    Search s = {};
    Rows rows;
    FillRows(cost, n, &rows);
    StartFrom(cost, rows, n, names, known, nullptr, INT64_MAX, s);
    return Keep(cost, n, s, names, known, column_of);
}
