// The least-cost assignment of a square matrix (shortest augmenting paths
// with potentials), and what the order-tolerant matcher carries from one
// matrix to the next: potentials that bound the next one's least sum, and
// the assignment itself, from which a matrix that differs in a few columns
// is solved by placing again only the rows of those columns.
#pragma once

#include <cstdint>
#include <functional>

#include "format_limits.h"

// The costs of every matrix below lie within +-kLargestAssignmentCost (the
// search works in 32 bits).
constexpr int64_t kLargestAssignmentCost = int64_t{1} << 20;

// Potentials of a least-cost assignment: row[i] + column[j] <= cost of
// (i, j) for every pair, with equality on the assignment.
struct AssignmentPotentials {
    int64_t row[kMaxStrokes];
    int64_t column[kMaxStrokes];
};

// Least-cost assignment of an n x n matrix (row-major, n <= 32): fills
// column_of[row] and returns the sum; with potentials, also its potentials.
// Rows are added one by one, and the least cost of the rows so far never
// falls: once it reaches limit, that cost is returned and nothing is filled.
int64_t MinimumAssignment(const int64_t *cost, int32_t n, int32_t *column_of,
                          AssignmentPotentials *potentials = nullptr, int64_t limit = INT64_MAX);

// A lower bound of the least-cost assignment of cost from any potentials:
// the rows' potentials and each column's least cost less them, or the
// columns' and each row's least (the better of the two). Near the least
// when the potentials are those of a matrix that differs in a few rows or
// columns.
int64_t PotentialBound(const int64_t *cost, int32_t n, const AssignmentPotentials &p);

// Whether column_of is a least-cost assignment of cost, shown by potentials
// p (no pair below its potentials, every assigned pair on them), and the
// only one: no cycle of pairs on their potentials alternates with it. Only
// then is it the assignment that MinimumAssignment finds, whatever the
// order of the rows and columns.
bool SoleLeastAssignment(const int64_t *cost, int32_t n, const int32_t *column_of,
                         const AssignmentPotentials &p);

// A least-cost assignment of n rows whose columns carry names (a column of
// the same name in another matrix holds the same costs).
struct NamedAssignment {
    int32_t n = 0;  // 0: none yet
    int32_t name[kMaxStrokes];
    int32_t column_of[kMaxStrokes];
    AssignmentPotentials potentials;
};

// Least-cost assignment of an n x n matrix (row-major, n <= 32, its
// columns named by names) some of whose costs are known only from below
// (bit j of below[i] set for cost (i, j)), started from known when it is of
// n rows (as Reassign). The rows are placed as MinimumAssignment places
// them, but a cost known only from below is worked out through exact(i, j)
// (which returns it, never less than the bound; cost and below are kept up
// to date) before a path may take it, so that only the costs the search
// comes near are worked out. Returns the sum of the assignment, in
// column_of, and makes known that assignment with its potentials: it is of
// least sum whatever the costs still known from below are, and takes none
// of them. Once the least sum is sure to reach limit, a sum that reaches it
// is returned and nothing is filled.
int64_t AssignmentFromBelow(int64_t *cost, int32_t n, uint32_t *below,
                            const std::function<int64_t(int32_t, int32_t)> &exact,
                            const int32_t *names, NamedAssignment *known, int32_t *column_of,
                            int64_t limit);

// A least-cost assignment of cost (n x n, its columns named by names),
// started from known, an assignment of the same rows: the rows keep their
// potentials, the columns of known's names their potentials and, where
// their pair is still on its potentials, their rows, and the rows left
// free are placed again. Fills column_of, makes known this
// assignment and returns its sum; -1 (known left as it was) when known is
// not of n rows. Where sums tie it may be another assignment than
// MinimumAssignment's: it is that one when SoleLeastAssignment holds for it
// with known's potentials.
int64_t Reassign(const int64_t *cost, int32_t n, const int32_t *names, NamedAssignment *known,
                 int32_t *column_of);
