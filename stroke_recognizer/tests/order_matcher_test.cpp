// The order-tolerant matcher: its pick list, its assignment, its template
// file and its ranking.
#include "order_matcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "distinct_picks.h"
#include "drawn_counts.h"
#include "joined_course.h"
#include "stroke_course.h"
#include "stroke_scorer.h"
#include "stroke_templates.h"
#include "template_fixture.h"

namespace {

// Entries whose first two bytes are the code; the rest does not matter.
const uint8_t kA[] = {0x88, 0x41, 0};
const uint8_t kB[] = {0x88, 0x42, 0};
const uint8_t kC[] = {0x88, 0x43, 0};
const uint8_t kB2[] = {0x88, 0x42, 'F', 0};

std::string Codes(const PickSlot *picks, uint32_t count) {
    std::string out;
    for (uint32_t k = 0; k < count; k++) {
        out += std::string(reinterpret_cast<const char *>(picks[k].entry), 2) + ":" +
               std::to_string(picks[k].score) + " ";
    }
    return out;
}

TEST(DistinctPicks, KeepsTheBestEntryOfEachCode) {
    struct Case {
        std::vector<PickSlot> arriving;
        uint32_t limit;
        std::string kept;
    };
    const Case cases[] = {
        {{{5, kA}, {3, kB}, {4, kC}}, 5, "\x88\x42:3 \x88\x43:4 \x88\x41:5 "},
        // A worse entry of a listed code is dropped, a better one takes its place.
        {{{3, kB}, {4, kB2}, {5, kA}}, 5, "\x88\x42:3 \x88\x41:5 "},
        {{{5, kB}, {6, kA}, {2, kB2}}, 5, "\x88\x42:2 \x88\x41:6 "},
        // Ties keep the order of arrival, also for the same code.
        {{{3, kA}, {3, kB}, {3, kB2}}, 5, "\x88\x41:3 \x88\x42:3 "},
        // The limit: later, better picks push the worst out.
        {{{9, kA}, {8, kB}, {7, kC}}, 2, "\x88\x43:7 \x88\x42:8 "},
        {{{1, kA}, {2, kB}, {3, kC}}, 2, "\x88\x41:1 \x88\x42:2 "},
        {{{1, kA}, {2, kB}, {0, kB2}}, 2, "\x88\x42:0 \x88\x41:1 "},
    };
    for (const Case &c : cases) {
        PickSlot picks[8];
        uint32_t count = 0;
        for (const PickSlot &p : c.arriving) {
            InsertDistinctPick(picks, &count, c.limit, p);
        }
        EXPECT_EQ(Codes(picks, count), c.kept);
    }
}

// The next value below `below` of a linear congruential sequence.
uint64_t NextBelow(uint64_t &state, uint64_t below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % below;
}

// An n x n matrix of values below spread: few distinct values make ties,
// many make a spread.
std::vector<int64_t> RandomMatrix(uint64_t &state, int32_t n, uint64_t spread) {
    std::vector<int64_t> cost(static_cast<size_t>(n * n));
    for (int64_t &c : cost) {
        c = static_cast<int64_t>(NextBelow(state, spread));
    }
    return cost;
}

// The sum of every assignment, the slow way.
std::vector<int64_t> EverySum(const std::vector<int64_t> &cost, int32_t n) {
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int64_t> sums;
    do {
        int64_t sum = 0;
        for (int32_t r = 0; r < n; r++) {
            sum += cost[static_cast<size_t>(r * n + order[static_cast<size_t>(r)])];
        }
        sums.push_back(sum);
    } while (std::next_permutation(order.begin(), order.end()));
    return sums;
}

// The least sum over all permutations.
int64_t BruteForce(const std::vector<int64_t> &cost, int32_t n) {
    std::vector<int64_t> sums = EverySum(cost, n);
    return *std::min_element(sums.begin(), sums.end());
}

TEST(MinimumAssignment, FindsTheLeastSum) {
    uint64_t state = 12345;
    for (int round = 0; round < 300; round++) {
        int32_t n = 1 + round % 7;
        std::vector<int64_t> cost = RandomMatrix(state, n, round % 2 ? 5 : 4000);
        int32_t column_of[kMaxStrokes];
        int64_t sum = MinimumAssignment(cost.data(), n, column_of);
        EXPECT_EQ(sum, BruteForce(cost, n)) << "round " << round;
        std::vector<bool> taken(static_cast<size_t>(n), false);
        int64_t check = 0;
        for (int32_t r = 0; r < n; r++) {
            ASSERT_GE(column_of[r], 0);
            ASSERT_LT(column_of[r], n);
            EXPECT_FALSE(taken[static_cast<size_t>(column_of[r])]);
            taken[static_cast<size_t>(column_of[r])] = true;
            check += cost[static_cast<size_t>(r * n + column_of[r])];
        }
        EXPECT_EQ(check, sum);
        // With a limit: the sum when it stays below, something at or above
        // the limit when it does not; the potentials bound the sum from below
        // (and meet it) for this matrix and for a changed one.
        AssignmentPotentials p;
        EXPECT_EQ(MinimumAssignment(cost.data(), n, column_of, &p, sum + 1), sum);
        EXPECT_GE(MinimumAssignment(cost.data(), n, column_of, nullptr, sum), sum);
        int64_t half = sum / 2 + 1;
        EXPECT_EQ(std::min(MinimumAssignment(cost.data(), n, column_of, nullptr, half), half),
                  std::min(sum, half));
        EXPECT_EQ(PotentialBound(cost.data(), n, p), sum);
        std::vector<int64_t> changed = cost;
        for (int32_t r = 0; r < n; r++) {
            changed[static_cast<size_t>(r * n + round % n)] = (r * 37 + round) % 50;
        }
        EXPECT_LE(PotentialBound(changed.data(), n, p), BruteForce(changed, n))
            << "round " << round;
    }
}

TEST(MinimumAssignment, ThirtyTwoRows) {
    // Row r is cheapest in column (r + 5) % 32.
    std::vector<int64_t> cost(32 * 32, 1000);
    for (int r = 0; r < 32; r++) {
        cost[static_cast<size_t>(r * 32 + (r + 5) % 32)] = r;
    }
    int32_t column_of[kMaxStrokes];
    EXPECT_EQ(MinimumAssignment(cost.data(), 32, column_of), 31 * 32 / 2);
    for (int r = 0; r < 32; r++) {
        EXPECT_EQ(column_of[r], (r + 5) % 32);
    }
}

// The method as it is usually written: every step moves the potentials of
// the whole tree and the least reduced cost of every column outside it.
// Where pairings tie, the one it finds decides the inversions and the
// clause term of a template's cost, so MinimumAssignment must find it too.
std::vector<int32_t> TextbookPairing(const std::vector<int64_t> &cost, int32_t n,
                                     AssignmentPotentials *p) {
    const int64_t kInf = int64_t{1} << 60;
    std::vector<int64_t> u(static_cast<size_t>(n) + 1), v(static_cast<size_t>(n) + 1);
    std::vector<int32_t> row_of(static_cast<size_t>(n) + 1), way(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; i++) {
        row_of[0] = i;
        int32_t j0 = 0;
        std::vector<int64_t> least(static_cast<size_t>(n) + 1, kInf);
        std::vector<bool> used(static_cast<size_t>(n) + 1, false);
        do {
            used[j0] = true;
            int32_t i0 = row_of[j0], j1 = 0;
            int64_t delta = kInf;
            for (int32_t j = 1; j <= n; j++) {
                if (!used[j]) {
                    int64_t reduced =
                        cost[static_cast<size_t>((i0 - 1) * n + j - 1)] - u[i0] - v[j];
                    way[j] = reduced < least[j] ? j0 : way[j];
                    least[j] = std::min(least[j], reduced);
                    j1 = least[j] < delta ? j : j1;
                    delta = std::min(delta, least[j]);
                }
            }
            for (int32_t j = 0; j <= n; j++) {
                if (used[j]) {
                    u[row_of[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (row_of[j0] != 0);
        do {
            int32_t j1 = way[j0];
            row_of[j0] = row_of[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    std::vector<int32_t> column_of(static_cast<size_t>(n));
    for (int32_t j = 1; j <= n; j++) {
        column_of[static_cast<size_t>(row_of[j] - 1)] = j - 1;
        p->row[j - 1] = u[j];
        p->column[j - 1] = v[j];
    }
    return column_of;
}

TEST(MinimumAssignment, PairsAsTheTextbookMethodWhereSumsTie) {
    uint64_t state = 777;
    for (int round = 0; round < 400; round++) {
        int32_t n = 1 + round % kMaxStrokes;
        // Few values, many, and the widest the assignment takes.
        std::vector<int64_t> cost = RandomMatrix(state, n, round % 3 == 0 ? 3 : 6000);
        if (round % 5 == 4) {
            cost = RandomMatrix(state, n, 2 * kLargestAssignmentCost);
            for (int64_t &c : cost) {
                c -= kLargestAssignmentCost;
            }
        }
        AssignmentPotentials expected_potentials;
        std::vector<int32_t> expected = TextbookPairing(cost, n, &expected_potentials);
        int32_t column_of[kMaxStrokes];
        AssignmentPotentials p;
        MinimumAssignment(cost.data(), n, column_of, &p);
        EXPECT_EQ(std::vector<int32_t>(column_of, column_of + n), expected) << "round " << round;
        EXPECT_TRUE(std::equal(p.row, p.row + n, expected_potentials.row)) << "round " << round;
        EXPECT_TRUE(std::equal(p.column, p.column + n, expected_potentials.column))
            << "round " << round;
    }
}

// How many assignments reach the least sum.
int LeastAssignments(const std::vector<int64_t> &cost, int32_t n) {
    std::vector<int64_t> sums = EverySum(cost, n);
    return static_cast<int>(
        std::count(sums.begin(), sums.end(), *std::min_element(sums.begin(), sums.end())));
}

TEST(SoleLeastAssignment, TellsASoleLeastSumFromTies) {
    uint64_t state = 4242;
    int sole = 0;
    for (int round = 0; round < 300; round++) {
        int32_t n = 1 + round % 6;
        std::vector<int64_t> cost = RandomMatrix(state, n, round % 2 ? 4 : 300);
        int32_t column_of[kMaxStrokes];
        AssignmentPotentials p;
        MinimumAssignment(cost.data(), n, column_of, &p);
        bool expected = LeastAssignments(cost, n) == 1;
        EXPECT_EQ(SoleLeastAssignment(cost.data(), n, column_of, p), expected) << "round " << round;
        sole += expected;
        // Potentials that no longer show the assignment to be least.
        p.row[round % n] += 1;
        EXPECT_FALSE(SoleLeastAssignment(cost.data(), n, column_of, p)) << "round " << round;
    }
    EXPECT_GT(sole, 50);
    EXPECT_LT(sole, 250);
}

// A matrix with a few columns replaced and the columns in another order,
// started from the pairing of the one before: Reassign finds a least sum,
// and where SoleLeastAssignment holds for its pairing, that is the textbook
// method's; where sums tie, SoleLeastAssignment does not hold.
TEST(Reassign, FindsALeastSumAndTheTextbookPairingWhereItIsTheSoleOne) {
    uint64_t state = 99;
    auto next = [&state](uint64_t below) { return NextBelow(state, below); };
    int sole_ones = 0;
    int tied = 0;
    for (int round = 0; round < 400; round++) {
        int32_t n = 1 + round % kMaxStrokes;
        uint64_t spread = round % 3 == 0 ? 4 : 6000;
        std::vector<int64_t> before = RandomMatrix(state, n, spread);
        NamedAssignment known;
        known.n = n;
        std::iota(known.name, known.name + n, 0);
        MinimumAssignment(before.data(), n, known.column_of, &known.potentials);
        // Columns of before in a shuffled order, up to three of them new.
        std::vector<int32_t> names(static_cast<size_t>(n));
        std::iota(names.begin(), names.end(), 0);
        for (int32_t k = n - 1; k > 0; k--) {
            std::swap(names[static_cast<size_t>(k)], names[next(static_cast<uint64_t>(k) + 1)]);
        }
        int32_t replaced = std::min<int32_t>(n, 1 + static_cast<int32_t>(next(3)));
        for (int32_t r = 0; r < replaced; r++) {
            names[next(static_cast<uint64_t>(n))] = 100 + r;
        }
        std::vector<int64_t> after(static_cast<size_t>(n * n));
        for (int32_t k = 0; k < n; k++) {
            int32_t name = names[static_cast<size_t>(k)];
            for (int32_t i = 0; i < n; i++) {
                after[static_cast<size_t>(i * n + k)] =
                    name < 100 ? before[static_cast<size_t>(i * n + name)]
                               : static_cast<int64_t>(next(spread));
            }
        }
        int32_t expected[kMaxStrokes];
        AssignmentPotentials p;
        int64_t sum = MinimumAssignment(after.data(), n, expected, &p);
        int32_t column_of[kMaxStrokes];
        EXPECT_EQ(Reassign(after.data(), n, names.data(), &known, column_of), sum)
            << "round " << round;
        EXPECT_TRUE(std::equal(known.column_of, known.column_of + n, column_of));
        EXPECT_TRUE(std::equal(known.name, known.name + n, names.begin()));
        EXPECT_EQ(PotentialBound(after.data(), n, known.potentials), sum) << "round " << round;
        bool sole = SoleLeastAssignment(after.data(), n, column_of, known.potentials);
        EXPECT_EQ(sole, SoleLeastAssignment(after.data(), n, expected, p)) << "round " << round;
        if (sole) {
            sole_ones++;
            EXPECT_TRUE(std::equal(column_of, column_of + n, expected)) << "round " << round;
        } else {
            tied++;
        }
    }
    EXPECT_GT(sole_ones, 150);
    EXPECT_GT(tied, 20);
}

// Matrices of which some costs are given only as bounds below them, worked
// out on demand, fresh and started from the pairing of a matrix with a few
// columns replaced: AssignmentFromBelow finds the least sum of the exact
// costs, works out each cost at most once and only those it is asked for,
// pairs on exact costs only, and where SoleLeastAssignment holds, pairs as
// MinimumAssignment does on the exact costs. Under a limit it gives the sum
// or something that reaches the limit.
TEST(AssignmentFromBelow, FindsTheLeastSumOfTheExactCosts) {
    uint64_t state = 2024;
    auto next = [&state](uint64_t below) { return NextBelow(state, below); };
    int worked_out = 0;
    int bounds = 0;
    int sole_ones = 0;
    for (int round = 0; round < 600; round++) {
        int32_t n = 1 + round % 13;
        uint64_t spread = round % 4 == 0 ? 5 : 3000;
        std::vector<int64_t> exact = RandomMatrix(state, n, spread);
        std::vector<int64_t> cost = exact;
        std::vector<uint32_t> below(static_cast<size_t>(n), 0);
        for (int32_t i = 0; i < n; i++) {
            for (int32_t k = 0; k < n; k++) {
                if (next(3) != 0) {
                    below[static_cast<size_t>(i)] |= uint32_t{1} << k;
                    cost[static_cast<size_t>(i * n + k)] -= static_cast<int64_t>(next(spread));
                    bounds++;
                }
            }
        }
        std::vector<uint32_t> asked(static_cast<size_t>(n), 0);
        bool twice = false;
        std::function<int64_t(int32_t, int32_t)> work_out = [&](int32_t i, int32_t k) {
            twice = twice || (asked[static_cast<size_t>(i)] >> k & 1) != 0;
            EXPECT_NE(below[static_cast<size_t>(i)] >> k & 1, 0u);
            asked[static_cast<size_t>(i)] |= uint32_t{1} << k;
            worked_out++;
            return exact[static_cast<size_t>(i * n + k)];
        };
        // Half the rounds start from the pairing of a matrix whose columns
        // 0 and n - 1 were others.
        NamedAssignment known;
        std::vector<int32_t> names(static_cast<size_t>(n));
        std::iota(names.begin(), names.end(), 0);
        if (round % 2 == 1) {
            std::vector<int64_t> before = exact;
            std::vector<int32_t> before_names = names;
            before_names.front() = 100;
            before_names.back() = 101;
            for (int32_t i = 0; i < n; i++) {
                before[static_cast<size_t>(i * n)] = static_cast<int64_t>(next(spread));
            }
            known.n = n;
            std::copy(before_names.begin(), before_names.end(), known.name);
            MinimumAssignment(before.data(), n, known.column_of, &known.potentials);
            // As in the matcher, a bound of a column kept is never below
            // the potentials of the pairing before.
            for (int32_t i = 0; i < n; i++) {
                for (int32_t k = 1; k + 1 < n; k++) {
                    int64_t &c = cost[static_cast<size_t>(i * n + k)];
                    c = std::max(c, known.potentials.row[i] + known.potentials.column[k]);
                }
            }
        }
        int32_t expected[kMaxStrokes];
        AssignmentPotentials p;
        int64_t sum = MinimumAssignment(exact.data(), n, expected, &p);
        int64_t limit = round % 3 == 2 ? sum - static_cast<int64_t>(next(2)) : INT64_MAX;
        int32_t column_of[kMaxStrokes];
        int64_t found = AssignmentFromBelow(cost.data(), n, below.data(), work_out, names.data(),
                                            &known, column_of, limit);
        EXPECT_FALSE(twice) << "round " << round;
        for (int32_t i = 0; i < n; i++) {
            EXPECT_EQ(below[static_cast<size_t>(i)] & asked[static_cast<size_t>(i)], 0u);
        }
        if (sum >= limit) {
            EXPECT_GE(found, limit) << "round " << round;
            continue;
        }
        ASSERT_EQ(found, sum) << "round " << round;
        int64_t check = 0;
        for (int32_t i = 0; i < n; i++) {
            EXPECT_EQ(below[static_cast<size_t>(i)] >> column_of[i] & 1, 0u) << "round " << round;
            check += exact[static_cast<size_t>(i * n + column_of[i])];
        }
        EXPECT_EQ(check, sum) << "round " << round;
        EXPECT_TRUE(std::equal(known.column_of, known.column_of + n, column_of));
        if (SoleLeastAssignment(cost.data(), n, column_of, known.potentials)) {
            sole_ones++;
            EXPECT_TRUE(std::equal(column_of, column_of + n, expected)) << "round " << round;
        }
    }
    // Not every bound is worked out, and most pairings are shown sole.
    EXPECT_LT(worked_out, bounds * 3 / 4);
    EXPECT_GT(sole_ones, 200);
}

TemplateSet *Parse(const std::string &bytes) {
    return TemplateSetParse(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
}

// The template set of two-stroke templates, each a readable entry and its
// strokes' ends.
TemplateSet *TwoStrokeSet(std::initializer_list<std::pair<const char *, std::vector<int>>> list) {
    std::string body;
    for (const auto &[readable, ends] : list)
        body += testdb::Template(readable, ends);
    return Parse(testdb::TemplateFile({{2, body}}));
}

// A section without entries, for the templates alone.
const uint8_t kNoEntries[1] = {0};

TEST(TemplateFile, IndexesEveryTemplate) {
    std::string two = testdb::Template("8844 B F |y2-y1", {0, 0, 0, 255, 0, 255, 255, 255}) +
                      testdb::Template("8845 F B", {0, 0, 255, 0, 255, 0, 255, 255});
    std::string file =
        testdb::TemplateFile({{1, testdb::Template("8842 Jjj", {1, 2, 3, 4})}, {2, two}, {3, ""}});
    TemplateSet *set = Parse(file + "bytes after the terminator");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->sections[1].count, 1u);
    EXPECT_EQ(set->sections[2].count, 2u);
    EXPECT_EQ(set->sections[3].count, 0u);
    EXPECT_EQ(set->sections[4].count, 0u);
    const StrokeTemplate &t = set->sections[2].templates[0];
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(t.entry)),
              "\x88\x44"
              "BF|y2-y1");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(t.points), 8),
              std::string("\0\0\0\xff\0\xff\xff\xff", 8));
    EXPECT_EQ(set->sections[2].templates[1].entry[1], 0x45);
    EXPECT_EQ(set->sections[1].templates[0].points[3], 4);
    // The courses follow the ends: by default those of straight strokes.
    EXPECT_EQ(std::vector<int>(t.course, t.course + 2 * kCourseBytes),
              std::vector<int>({0, 63, 0, 127, 0, 191, 0, 0, 63, 255, 127, 255, 191, 255, 0, 0}));
    TemplateSetFree(set);
}

TEST(TemplateFile, RefusesMalformedFiles) {
    std::string good = testdb::Template("8844 B F", {0, 0, 0, 255, 0, 255, 255, 255});
    auto file = [](uint32_t n, const std::string &body) {
        return testdb::TemplateFile({{n, body}});
    };
    const std::string cases[] = {
        "",
        kTemplateMagic,                                                        // no terminator
        "STRKTPL2" + file(2, good).substr(8),                                  // an older layout
        file(2, good).substr(0, file(2, good).size() - 1),                     // cut terminator
        kTemplateMagic + testdb::Record(2, 100, good) + testdb::Terminator(),  // body past the end
        file(33, good),                                                        // 33 strokes
        file(3, good),                             // a description short
        file(1, good),                             // one too many
        file(2, good.substr(0, good.size() - 1)),  // a point short
        file(2, testdb::Entry("8844 B F") +
                    std::string(8 + 2 * kCourseBytes, '\x01')),  // no zero byte
        file(2, testdb::Template("8844 B F |y2-y1\x90", {0, 0, 0, 0, 0, 0, 0, 0})),
        file(1, testdb::Template("8844 Jjjjjjjjj", {0, 0, 0, 0})),  // 18 codes
        file(1, testdb::Template("0044 B", {0, 0, 0, 0})),          // no code
        file(1, testdb::Template("8844 e", {0, 0, 0, 0})),          // not a description
    };
    for (const std::string &bytes : cases) {
        TemplateSet *set = Parse(bytes);
        EXPECT_EQ(set, nullptr) << testing::PrintToString(bytes);
        TemplateSetFree(set);
    }
    TemplateSet *set = Parse(file(1, testdb::Template("8844 Jjjjjjjj", {0, 0, 0, 0})));
    EXPECT_NE(set, nullptr) << "17 codes are allowed";
    TemplateSetFree(set);
}

InputStroke Stroke(std::vector<int> points) {
    InputStroke s = {};
    for (size_t k = 0; k + 1 < points.size(); k += 2) {
        s.x[s.point_count] = static_cast<uint8_t>(points[k]);
        s.y[s.point_count] = static_cast<uint8_t>(points[k + 1]);
        s.point_count++;
    }
    return s;
}

TEST(ScaledEnds, LongerSideSpansTheBox) {
    InputStroke strokes[2] = {Stroke({10, 20, 10, 60}), Stroke({10, 60, 30, 60})};
    uint8_t ends[8];
    ScaledEnds(strokes, 2, ends);
    // Height 40 spans 0-255; width 20 is centred: x 10 lies at 63.
    const uint8_t expected[8] = {63, 0, 63, 255, 63, 255, 191, 255};
    EXPECT_EQ(std::vector<uint8_t>(ends, ends + 8), std::vector<uint8_t>(expected, expected + 8));
    // A single point, or a flat drawing, has a side of one unit at least.
    InputStroke dot[1] = {Stroke({5, 5})};
    ScaledEnds(dot, 1, ends);
    EXPECT_EQ(ends[0], 127);
    EXPECT_EQ(ends[3], 127);
}

// An L drawn with its foot first: a drawing-order matcher takes it for the
// 7-shaped character whose first stroke goes right; the pairing finds the L.
struct Fixture {
    std::string section = testdb::Sections("8844 B F\n8845 F B\n8846 B B\n")[2];
    std::string file = testdb::TemplateFile(
        {{2, testdb::Template("8844 B F", {0, 0, 0, 255, 0, 255, 255, 255}) +
                 testdb::Template("8845 F B", {0, 0, 255, 0, 255, 0, 255, 255}) +
                 testdb::Template("8846 B B", {0, 0, 0, 255, 255, 0, 255, 255}) +
                 testdb::Template("8844 F B", {0, 255, 255, 255, 0, 0, 0, 255})}});
    TemplateSet *set = Parse(file);
    InputStroke strokes[2] = {Stroke({10, 100, 50, 100, 100, 100}),
                              Stroke({10, 10, 10, 50, 10, 100})};
    ~Fixture() { TemplateSetFree(set); }
};

TEST(OrderMatch, PairsStrokesInAnyOrder) {
    Fixture f;
    ASSERT_NE(f.set, nullptr);
    const uint8_t *section = reinterpret_cast<const uint8_t *>(f.section.data());
    PickSlot picks[kPickLimit];
    int count = OrderMatch(f.set, section, f.strokes, 2, false, OrderMatchLimits{}, picks);
    ASSERT_EQ(count, 4);
    // The template in the drawn order first, then the textbook one with its
    // inversion; 8846 lacks the right stroke, 8845 is in the wrong place.
    EXPECT_EQ(picks[0].entry, f.set->sections[2].templates[3].entry);
    EXPECT_EQ(picks[1].entry, f.set->sections[2].templates[0].entry);
    EXPECT_EQ(picks[1].score - picks[0].score, kInversionCost);
    count = OrderMatch(f.set, section, f.strokes, 2, true, OrderMatchLimits{}, picks);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(picks[0].entry[1], 0x44);
    EXPECT_NE(picks[1].entry[1], 0x44);
    EXPECT_NE(picks[2].entry[1], 0x44);
}

TEST(OrderMatch, ClauseTermIsReadInPairedOrderAndClipped) {
    Fixture f;
    // The same L with a clause that its paired order meets by 90 (the foot,
    // paired second, starts 90 below the top) and one that a strict clause
    // fails by far more than the clip.
    TemplateSet *set = TwoStrokeSet({{"8844 B F |y2-y1", {0, 0, 0, 255, 0, 255, 255, 255}},
                                     {"8844 B F |!y1-y2", {0, 0, 0, 255, 0, 255, 255, 255}},
                                     {"8844 B F", {0, 0, 0, 255, 0, 255, 255, 255}}});
    ASSERT_NE(set, nullptr);
    PickSlot picks[kPickLimit];
    ASSERT_EQ(OrderMatch(set, kNoEntries, f.strokes, 2, false, OrderMatchLimits{}, picks), 3);
    EXPECT_EQ(picks[0].entry, set->sections[2].templates[0].entry);
    EXPECT_EQ(picks[1].entry, set->sections[2].templates[2].entry);
    EXPECT_EQ(picks[2].entry, set->sections[2].templates[1].entry);
    EXPECT_EQ(picks[1].score - picks[0].score, 90u);
    EXPECT_EQ(picks[2].score - picks[1].score, static_cast<Score>(kClauseClip));
    TemplateSetFree(set);
}

TEST(OrderMatch, ClausesOfADrawingLargerThanAKanaAreAlsoReadAtItsSize) {
    // Two templates alike but for one relation, stroke 2 starting right of
    // stroke 1's length (x2 >= l1), which the first drawing breaks as drawn
    // (200 against 215) and keeps at a kana's size (186 against 176). The
    // second, its stroke 2 further left, breaks it at a kana's size too (145
    // against 176) and keeps it at a small kana's (141 against 138). Drawn
    // as large as the pad neither costs anything; drawn at a kana's size
    // already, a drawing costs the strict penalty.
    TemplateSet *set = TwoStrokeSet({{"8844 B F |l1-x2 !x2-l1", {0, 0, 0, 255, 214, 0, 255, 0}},
                                     {"8845 B F", {0, 0, 0, 255, 214, 0, 255, 0}}});
    ASSERT_NE(set, nullptr);
    struct Case {
        InputStroke strokes[2];
        Score penalty;
    };
    const Case cases[] = {
        {{Stroke({20, 20, 20, 128, 20, 235}), Stroke({200, 20, 235, 20})}, 0},
        {{Stroke({20, 20, 20, 128, 20, 235}), Stroke({149, 20, 235, 20})}, 0},
        {{Stroke({10, 10, 10, 60, 10, 117}), Stroke({100, 10, 117, 10})}, kClauseClip},
    };
    for (const Case &c : cases) {
        PickSlot picks[kPickLimit];
        ASSERT_EQ(OrderMatch(set, kNoEntries, c.strokes, 2, false, OrderMatchLimits{}, picks), 2);
        const PickSlot &with = picks[0].entry[1] == 0x44 ? picks[0] : picks[1];
        const PickSlot &without = picks[0].entry[1] == 0x44 ? picks[1] : picks[0];
        EXPECT_EQ(with.score - without.score, c.penalty) << Codes(picks, 2);
    }
    TemplateSetFree(set);
}

}  // namespace

namespace {

TEST(JoinedTemplateCost, MergesNeighboursThePenCanCross) {
    // One stroke down, then right: an L drawn without lifting the pen.
    InputStroke drawn[1] = {Stroke({10, 10, 10, 55, 10, 100, 55, 100, 100, 100})};
    ScaledStrokes scaled;
    ScaleStrokes(drawn, 1, &scaled);
    TemplateSet *set = TwoStrokeSet({{"8844 B F", {0, 0, 0, 255, 0, 255, 255, 255}},
                                     {"8845 B F", {0, 0, 0, 255, 255, 0, 255, 255}},
                                     {"8846 B F", {0, 0, 0, 200, 0, 255, 255, 255}}});
    ASSERT_NE(set, nullptr);
    StrokeScorer *scorer = StrokeScorerNew(kNoEntries, drawn, 1, kOrderMatchSteps);
    ASSERT_NE(scorer, nullptr);
    const StrokeTemplate *t = set->sections[2].templates;
    Score touching = JoinedTemplateCost(scorer, scaled, t[0], 1);
    // The second stroke starts far from where the first ends, but theirs is
    // the template's nearest gap: joined, with the pen's way up to it that
    // the drawing lacks.
    Score far = JoinedTemplateCost(scorer, scaled, t[1], 1);
    EXPECT_LT(far, kScoreCeiling);
    EXPECT_GT(far, touching + kJoinCost);
    // A short gap is crossed: the pen's way down it is one piece with the
    // first stroke, and the merged stroke starts and ends where t[0]'s does.
    EXPECT_EQ(JoinedTemplateCost(scorer, scaled, t[2], 1), touching);
    // The merged stroke costs what a template of one L stroke would, plus
    // the join: its points along the way are not read, and it bends as much
    // as the corner of the joined course (that L's course is the drawn one).
    std::vector<int> course(scaled.course, scaled.course + kCourseBytes);
    std::string single =
        testdb::TemplateFile({{1, testdb::Template("8847 L", {0, 0, 255, 255}, course)}});
    TemplateSet *one = Parse(single);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(touching, TemplateCost(scorer, scaled, one->sections[1].templates[0]) + kJoinCost);
    StrokeScorerFree(scorer);
    TemplateSetFree(one);
    TemplateSetFree(set);
}

// A Z in one stroke: right, back down to the left, right again. Its turns
// cancel, so its turning is that of a straight stroke.
InputStroke ZStroke() {
    return Stroke(
        {20, 60, 70, 60, 120, 60, 170, 60, 220, 60, 120, 130, 20, 200, 120, 200, 220, 200});
}

TEST(TemplateCost, BendingTellsACurveThatWindsFromOneThatBows) {
    InputStroke drawn[1] = {ZStroke()};
    ScaledStrokes scaled;
    ScaleStrokes(drawn, 1, &scaled);
    std::vector<int> ends(scaled.ends, scaled.ends + 4);
    std::vector<int> course(scaled.course, scaled.course + kCourseBytes);
    const int bending = CourseBending(scaled.course);
    ASSERT_GT(bending, 2 * kBendingTolerance);
    ASSERT_EQ(CourseTurning(scaled.course), 0);
    // Templates of the same description, ends, points along the stroke and
    // turning: the Z itself, one that bends a little less (as a hand draws
    // it), and one that only bows, whose points along it lie where the Z's
    // do.
    auto bent = [&](int b) {
        std::vector<int> c = course;
        c[kCourseBytes - 2] = b;
        return testdb::Template("8844 F", ends, c);
    };
    TemplateSet *set = Parse(
        testdb::TemplateFile({{1, bent(bending) + bent(bending - kBendingTolerance) + bent(0)}}));
    ASSERT_NE(set, nullptr);
    StrokeScorer *scorer = StrokeScorerNew(kNoEntries, drawn, 1, kOrderMatchSteps);
    ASSERT_NE(scorer, nullptr);
    const StrokeTemplate *t = set->sections[1].templates;
    Score winds = TemplateCost(scorer, scaled, t[0]);
    EXPECT_EQ(TemplateCost(scorer, scaled, t[1]), winds);
    EXPECT_EQ(TemplateCost(scorer, scaled, t[2]),
              winds + kBendingWeight * static_cast<Score>(bending - kBendingTolerance));
    StrokeScorerFree(scorer);
    TemplateSetFree(set);
}

// The Z drawn alone, scaled, with its ends and those of a stroke whose ends
// meet at its start, and the costs of templates of one stroke against it.
struct ZCourse {
    InputStroke drawn[1] = {ZStroke()};
    ScaledStrokes scaled;
    std::vector<int> ends, closed;
    int bending;
    ZCourse() {
        ScaleStrokes(drawn, 1, &scaled);
        ends.assign(scaled.ends, scaled.ends + 4);
        closed = {ends[0], ends[1], ends[0], ends[1]};
        bending = CourseBending(scaled.course);
    }
    // A template of ends at, the Z's course with the y of its points along
    // it moved by offsets, its bending and turning as given.
    std::string Template(const std::vector<int> &at, const std::vector<int> &offsets, int b,
                         int turning) const {
        std::vector<int> c(scaled.course, scaled.course + kCourseBytes);
        for (int q = 0; q < kCoursePoints; q++) {
            c[2 * q + 1] += offsets[q];
        }
        c[kCourseBytes - 2] = b;
        c[kCourseBytes - 1] = turning;
        return testdb::Template("8844 F", at, c);
    }
    // TemplateCost of each template of the file's one-stroke section.
    std::vector<Score> Costs(const std::string &templates) {
        std::vector<Score> costs;
        TemplateSet *set = Parse(testdb::TemplateFile({{1, templates}}));
        StrokeScorer *scorer = StrokeScorerNew(kNoEntries, drawn, 1, kOrderMatchSteps);
        for (uint32_t k = 0; set != nullptr && scorer != nullptr && k < set->sections[1].count;
             k++) {
            costs.push_back(TemplateCost(scorer, scaled, set->sections[1].templates[k]));
        }
        StrokeScorerFree(scorer);
        TemplateSetFree(set);
        return costs;
    }
};

TEST(TemplateCost, TakesTheBowOutOfAWindingCurve) {
    ZCourse z;
    ASSERT_EQ(CourseTurning(z.scaled.course), 0);
    ASSERT_GE(z.bending, kWindingSteps);
    // Templates with the Z's turning, their points along it moved by
    // offsets (y at the quarter, half and three quarters), and ends and
    // bending as given: a bow across the chord (0.72, 1, 0.72 of the
    // middle's offset) costs nothing against a template that winds as the Z
    // does, and its whole distance against one that bends less than half a
    // turn or whose ends meet (a loop has no chord to bow across); points
    // moved otherwise pay against all.
    const std::vector<int> none = {0, 0, 0}, bow = {23, 32, 23}, wave = {32, -32, 32};
    const int b = z.bending, shallow = kWindingSteps - 1;
    std::vector<Score> cost =
        z.Costs(z.Template(z.ends, none, b, 0) + z.Template(z.ends, bow, b, 0) +
                z.Template(z.ends, wave, b, 0) + z.Template(z.ends, none, shallow, 0) +
                z.Template(z.ends, bow, shallow, 0) + z.Template(z.closed, none, b, 0) +
                z.Template(z.closed, bow, b, 0));
    ASSERT_EQ(cost.size(), 7u);
    // (The bow is worked out in whole units: up to one a point is left.)
    EXPECT_LE(cost[1], cost[0] + kCourseWeight * kCoursePoints / 2);
    EXPECT_GT(cost[2], cost[0]);
    const Score whole = kCourseWeight * (23 + 32 + 23) / 2;
    EXPECT_EQ(cost[4] - cost[3], whole);
    EXPECT_EQ(cost[6] - cost[5], whole);
}

TEST(TemplateCost, ReadsALoopPulledOpen) {
    ZCourse z;
    ASSERT_EQ(CourseTurning(z.scaled.course), 0);
    // Templates with the Z's points along it, turning and bending a full
    // turn (a loop) more than the Z, clockwise or not: the Z reads as either
    // with its loop pulled open, for kOpenedLoopCost. Without the loop's
    // bending, or as a small loop (ends that meet), the turning and bending
    // count in full.
    const std::vector<int> none = {0, 0, 0};
    const int b = z.bending, loop = kTurningSteps;
    std::vector<Score> cost =
        z.Costs(z.Template(z.ends, none, b, 0) + z.Template(z.ends, none, b + loop, loop) +
                z.Template(z.ends, none, b + loop, -loop) + z.Template(z.ends, none, b, loop) +
                z.Template(z.closed, none, b, 0) + z.Template(z.closed, none, b + loop, loop));
    ASSERT_EQ(cost.size(), 6u);
    EXPECT_EQ(cost[1] - cost[0], static_cast<Score>(kOpenedLoopCost));
    EXPECT_EQ(cost[2] - cost[0], static_cast<Score>(kOpenedLoopCost));
    EXPECT_EQ(cost[3] - cost[0], kTurningWeight * loop);
    EXPECT_EQ(cost[5] - cost[4],
              kTurningWeight * loop + kBendingWeight * (loop - kBendingTolerance));
}

TEST(JoinedTemplateCost, ANearJoinPaysForBendingBeyondTheJoinedCourse) {
    // The Z of one stroke, read as two straight strokes that meet half way
    // along its chord: the pair bends nowhere, the Z by far more than the
    // tolerance. The same pair with strokes that bend as much as the Z
    // itself costs nothing for it.
    InputStroke drawn[1] = {ZStroke()};
    ScaledStrokes scaled;
    ScaleStrokes(drawn, 1, &scaled);
    const uint8_t *e = scaled.ends;
    std::vector<int> ends = {e[0], e[1], (e[0] + e[2]) / 2, (e[1] + e[3]) / 2};
    ends.insert(ends.end(), {ends[2], ends[3], e[2], e[3]});
    auto pair = [&](int bending) {
        std::vector<int> course;
        for (size_t k = 0; k < ends.size(); k += 4) {
            for (int q = 1; q <= kCoursePoints; q++) {
                for (size_t c = 0; c < 2; c++) {
                    course.push_back(ends[k + c] +
                                     (ends[k + 2 + c] - ends[k + c]) * q / (kCoursePoints + 1));
                }
            }
            course.insert(course.end(), {bending, 0});
        }
        return testdb::Template("8844 F F", ends, course);
    };
    TemplateSet *set = Parse(testdb::TemplateFile({{2, pair(0) + pair(127)}}));
    ASSERT_NE(set, nullptr);
    const StrokeTemplate *t = set->sections[2].templates;
    uint8_t straight[kCourseBytes];
    JoinedCourse(t[0].points, t[0].course, t[0].points + 4, t[0].course + kCourseBytes, straight);
    const int beyond = CourseBending(scaled.course) - CourseBending(straight) - kBendingTolerance;
    ASSERT_GT(beyond, kBendingTolerance);
    StrokeScorer *scorer = StrokeScorerNew(kNoEntries, drawn, 1, kOrderMatchSteps);
    ASSERT_NE(scorer, nullptr);
    EXPECT_EQ(JoinedTemplateCost(scorer, scaled, t[0], 1),
              JoinedTemplateCost(scorer, scaled, t[1], 1) +
                  kJoinBendingWeight * static_cast<Score>(beyond));
    StrokeScorerFree(scorer);
    TemplateSetFree(set);
}

TEST(JoinedTemplateCost, JoinsAFarPairThatIsNotTheNearestAtTwiceItsCost) {
    // Three strokes down, side by side, from left to right; the gap from
    // the first to the second (from its foot to the next top) is the
    // nearer one, both beyond kJoinGap.
    TemplateSet *set = Parse(testdb::TemplateFile(
        {{3, testdb::Template("8844 B B B", {0, 0, 0, 255, 120, 0, 120, 255, 255, 0, 255, 255})}}));
    ASSERT_NE(set, nullptr);
    const StrokeTemplate &t = set->sections[3].templates[0];
    // Each pair drawn in one movement, exactly as the template has it.
    const InputStroke first_joined[2] = {Stroke({0, 0, 0, 255, 120, 0, 120, 255}),
                                         Stroke({255, 0, 255, 255})};
    const InputStroke second_joined[2] = {Stroke({0, 0, 0, 255}),
                                          Stroke({120, 0, 120, 255, 255, 0, 255, 255})};
    Score cost[2];
    for (int k = 0; k < 2; k++) {
        const InputStroke *drawn = k == 0 ? first_joined : second_joined;
        ScaledStrokes scaled;
        ScaleStrokes(drawn, 2, &scaled);
        StrokeScorer *scorer = StrokeScorerNew(kNoEntries, drawn, 2, kOrderMatchSteps);
        ASSERT_NE(scorer, nullptr);
        cost[k] = JoinedTemplateCost(scorer, scaled, t, 1);
        StrokeScorerFree(scorer);
    }
    // Each drawing is read with the pair it joins: the farther one, the
    // only far pair but the nearest, is not forced through the nearest
    // join, which it does not fit. The two readings would cost the same
    // but that the farther pair's joined stroke counts kFarJoinWeight times.
    EXPECT_LT(cost[0], kScoreCeiling);
    EXPECT_LT(cost[1], cost[0] + kJoinCost);
    EXPECT_GT(cost[1], cost[0]);
    TemplateSetFree(set);
}

// The points of a straight line from (x0, y0) to (x1, y1), a unit apart.
std::vector<CoursePoint> Line(double x0, double y0, double x1, double y1) {
    int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    std::vector<CoursePoint> points;
    for (int k = 0; k <= steps; k++) {
        double f = steps > 0 ? static_cast<double>(k) / steps : 0;
        points.push_back({x0 + f * (x1 - x0), y0 + f * (y1 - y0)});
    }
    return points;
}

TEST(JoinedCourse, IsTheCourseOfTheStrokesDrawnInOneWithThePensWay) {
    // Two strokes of points a unit apart: straight ones in one line, a
    // corner where the pen goes back down to the left, and a quarter
    // circle followed by a dash. Their joined course, from the courses of
    // the two alone, against the course of the whole path measured point
    // by point, the pen's way included.
    std::vector<CoursePoint> arc;
    for (int k = 0; k <= 90; k++) {
        double a = k * std::acos(-1.0) / 180;
        arc.push_back({40 + 120 * std::sin(a), 160 - 120 * std::cos(a)});
    }
    struct Case {
        std::vector<CoursePoint> first, second;
    };
    const Case cases[] = {
        {Line(20, 128, 100, 128), Line(180, 128, 240, 128)},
        {Line(20, 40, 200, 40), Line(120, 120, 40, 220)},
        {arc, Line(120, 200, 240, 200)},
    };
    for (const Case &c : cases) {
        auto ends = [](const std::vector<CoursePoint> &p) {
            return std::vector<uint8_t>{static_cast<uint8_t>(std::lround(p.front().x)),
                                        static_cast<uint8_t>(std::lround(p.front().y)),
                                        static_cast<uint8_t>(std::lround(p.back().x)),
                                        static_cast<uint8_t>(std::lround(p.back().y))};
        };
        std::vector<uint8_t> first = ends(c.first), second = ends(c.second);
        uint8_t first_course[kCourseBytes], second_course[kCourseBytes];
        MeasureCourse(c.first.data(), c.first.size(), first_course);
        MeasureCourse(c.second.data(), c.second.size(), second_course);
        std::vector<CoursePoint> path = c.first;
        std::vector<CoursePoint> way =
            Line(c.first.back().x, c.first.back().y, c.second.front().x, c.second.front().y);
        path.insert(path.end(), way.begin() + 1, way.end() - 1);
        path.insert(path.end(), c.second.begin(), c.second.end());
        uint8_t whole[kCourseBytes], joined[kCourseBytes];
        MeasureCourse(path.data(), path.size(), whole);
        JoinedCourse(first.data(), first_course, second.data(), second_course, joined);
        for (int q = 0; q < 2 * kCoursePoints; q++) {
            EXPECT_NEAR(joined[q], whole[q], 6) << "course byte " << q;
        }
        EXPECT_NEAR(CourseTurning(joined), CourseTurning(whole), 3);
        // The bending within the slack of a turn or two: the whole path's
        // chords are not those of the two strokes alone.
        EXPECT_NEAR(CourseBending(joined), CourseBending(whole), 3 * kBendingSlack);
    }
}

}  // namespace

namespace {

// The drawn-count record of a template file: code and counts pairs.
std::string DrawnCountRecord(std::vector<DrawnCount> counts) {
    std::string bytes;
    AppendDrawnCounts(bytes, std::move(counts));
    return bytes;
}

TEST(TemplateFile, GivesEachTemplateItsDrawnCounts) {
    std::string file = testdb::TemplateFile(
        {{1, testdb::Template("8842 F", {0, 0, 255, 0})},
         {2, testdb::Template("8844 B F", {0, 0, 0, 255, 0, 255, 255, 255}) +
                 testdb::Template("8845 F B", {0, 0, 255, 0, 255, 0, 255, 255}) +
                 testdb::Template("8844 F B", {0, 0, 255, 0, 255, 0, 255, 255})}});
    // 8844 is drawn with 1 or 2 strokes, 8842 only with its own 1.
    std::string record = DrawnCountRecord(
        {{0x8844, DrawnCountBit(1) | DrawnCountBit(2)}, {0x8842, DrawnCountBit(1)}});
    TemplateSet *set = Parse(file + record);
    ASSERT_NE(set, nullptr);
    const TemplateSection &two = set->sections[2];
    EXPECT_EQ(two.templates[0].drawn_counts, DrawnCountBit(1) | DrawnCountBit(2));
    EXPECT_EQ(two.templates[1].drawn_counts, 0u);
    ASSERT_EQ(two.miscounted_count, 2u);
    EXPECT_EQ(two.miscounted[0], 0u);
    EXPECT_EQ(two.miscounted[1], 2u);
    EXPECT_EQ(set->sections[1].templates[0].drawn_counts, DrawnCountBit(1));
    EXPECT_EQ(set->sections[1].miscounted_count, 0u);
    TemplateSetFree(set);
    // A damaged record makes the file unreadable.
    set = Parse(file + record.substr(0, record.size() - 1));
    EXPECT_EQ(set, nullptr);
    TemplateSetFree(set);
}

// An L drawn in one movement, against two-stroke templates: a decoy of the
// same place but the wrong shape comes first in the bound's order, so that
// with room for one template of that section only the decoy is paired.
// Where the dictionary says the L's character is drawn with one stroke,
// its template is paired too and ranks first.
TEST(OrderMatch, TriesCharactersDrawnWithTheDrawingsCountInTheirSection) {
    InputStroke drawn[1] = {Stroke({10, 10, 10, 55, 10, 100, 55, 100, 100, 100})};
    std::string body = testdb::Template("8845 A A", {0, 0, 0, 255, 0, 255, 255, 255}) +
                       testdb::Template("8844 B F", {0, 0, 0, 255, 0, 255, 255, 255});
    std::string file = testdb::TemplateFile({{2, body}});
    OrderMatchLimits one_joined;
    one_joined.joined_candidates = 1;
    struct Case {
        uint32_t counts;  // of 8844
        bool miscounted;  // the limits' switch
        const char *first;
    } cases[] = {
        {0, true, "\x88\x45"},                                    // no record
        {DrawnCountBit(1) | DrawnCountBit(2), true, "\x88\x44"},  // drawn with 1 too
        {DrawnCountBit(1) | DrawnCountBit(2), false, "\x88\x45"},
        {DrawnCountBit(2) | DrawnCountBit(3), true, "\x88\x45"},  // with 3, not 1
    };
    for (const Case &c : cases) {
        std::string record = c.counts == 0 ? "" : DrawnCountRecord({{0x8844, c.counts}});
        TemplateSet *set = Parse(file + record);
        ASSERT_NE(set, nullptr);
        one_joined.miscounted_candidates = c.miscounted ? 2 : 0;
        PickSlot picks[kPickLimit];
        int count = OrderMatch(set, kNoEntries, drawn, 1, false, one_joined, picks);
        ASSERT_GE(count, 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(picks[0].entry), 2), c.first)
            << c.counts << " " << c.miscounted << ": "
            << Codes(picks, static_cast<uint32_t>(count));
        TemplateSetFree(set);
    }
}

}  // namespace
