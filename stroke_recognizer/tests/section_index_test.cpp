// A section scored through its compiled index must give the same picks as
// scored byte by byte, in the same order, with the same diagnostics in the
// same order, also against the plain recursive StrokeDistance (a scorer
// without its memo).
#include "section_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "distinct_picks.h"
#include "recognizer.h"
#include "stroke_database.h"
#include "stroke_matcher.h"
#include "stroke_memo.h"
#include "stroke_scorer.h"
#include "test_database.h"
#include "test_files.h"
#include "test_strokes.h"

namespace {

struct Outcome {
    std::vector<std::pair<Score, size_t>> picks;  // score, offset of the entry
    std::string err;
};

enum class Ranking {
    kAll,              // StrokeScorerProcessWith OfferPick
    kDistinct,         // StrokeScorerProcessDistinct
    kDistinctInOrder,  // every entry in section order into a distinct list
    kDistinctFirst,    // SectionIndexScore into a distinct list of kPickSlots
};

// A distinct list as long as the scorer's room, of which SectionIndexScore
// is asked to fill only the first few picks.
void OfferToWholeList(StrokeScorer *scorer, Score score, const uint8_t *entry) {
    InsertDistinctPick(scorer->picks, &scorer->pick_count, kPickSlots, PickSlot{score, entry},
                       TieOrder::kPlace);
}

// Scores entries (a section with its zero byte) for the strokes, through
// index (the compiled entries) unless it is null; the distinct rankings
// keep `length` picks.
Outcome ScoreSection(const uint8_t *entries, const SectionIndex *index, const InputStroke *strokes,
                     int32_t count, int64_t limit, bool plain, Ranking ranking = Ranking::kAll,
                     uint32_t length = kPickLimit) {
    StrokeScorer *scorer = StrokeScorerNew(entries, strokes, count);
    EXPECT_NE(scorer, nullptr);
    if (plain) {
        StrokeMemoFree(scorer->memo);
        scorer->memo = nullptr;
    }
    testing::internal::CaptureStderr();
    if (ranking == Ranking::kAll) {
        StrokeScorerProcessWith(scorer, limit, OfferPick, index);
    } else if (ranking == Ranking::kDistinct) {
        StrokeScorerProcessDistinct(scorer, index);
    } else if (ranking == Ranking::kDistinctFirst) {
        EXPECT_EQ(SectionIndexScore(index, scorer, limit, OfferToWholeList, length), 1);
        scorer->pick_count = scorer->pick_count < length ? scorer->pick_count : length;
    } else {
        for (const uint8_t *p = entries; *p != 0;) {
            const uint8_t *entry = p;
            Score score;
            p = ScoreEntry(scorer, entry, &score);
            InsertDistinctPick(scorer->picks, &scorer->pick_count, length, PickSlot{score, entry});
        }
    }
    Outcome outcome;
    outcome.err = testing::internal::GetCapturedStderr();
    for (uint32_t k = 0; k < scorer->pick_count; k++) {
        outcome.picks.push_back(
            {scorer->picks[k].score, static_cast<size_t>(scorer->picks[k].entry - entries)});
    }
    StrokeScorerFree(scorer);
    return outcome;
}

void Load(const std::string &database) {
    std::string path = suite_test::TempPath("index.strokedb");
    suite_test::WriteFile(path, database);
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(StrokeDatabaseRead(fd), 1);
    close(fd);
}

// A random stroke: sparse or dense, straight or winding, now and then a
// single point or all points on one spot.
InputStroke RandomStroke(std::mt19937 &random) {
    InputStroke stroke = {};
    int kind = static_cast<int>(random() % 16);
    int n = kind == 0   ? 1 + static_cast<int>(random() % 256)
            : kind <= 5 ? 1 + static_cast<int>(random() % 8)
                        : 16 + static_cast<int>(random() % 32);
    stroke.point_count = n;
    int x = static_cast<int>(random() % 256);
    int y = static_cast<int>(random() % 256);
    int spread = kind == 15 ? 0 : 1 + static_cast<int>(random() % 12);
    int dx = static_cast<int>(random() % 7) - 3;
    int dy = static_cast<int>(random() % 7) - 3;
    for (int k = 0; k < n; k++) {
        if (spread > 0 && random() % 12 == 0) {
            dx = static_cast<int>(random() % 7) - 3;
            dy = static_cast<int>(random() % 7) - 3;
        }
        int jitter = spread > 0 ? static_cast<int>(random() % (2 * spread + 1)) - spread : 0;
        x = (x + (spread > 0 ? dx * 3 : 0) + jitter) & 0xFF;
        y = (y + (spread > 0 ? dy * 3 : 0) - jitter) & 0xFF;
        stroke.x[k] = static_cast<uint8_t>(x);
        stroke.y[k] = static_cast<uint8_t>(y);
    }
    return stroke;
}

// A description of one to six letters, now and then of more than 17 codes.
std::string RandomDescription(std::mt19937 &random) {
    const char letters[] = "ABCDFGHIJKLM";
    size_t length = random() % 64 == 0 ? 9 + random() % 12 : 1 + random() % 6;
    std::string text;
    for (size_t k = 0; k < length; k++) {
        char c = letters[random() % 12];
        text += k == 0 ? c : static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Clause text with parts that raise and lower the score, strict ones, and
// the odd forms the reader still takes: no dash, two dashes, numbers past
// the strokes or past 255, letters that measure nothing, stray bytes.
std::string RandomClauses(std::mt19937 &random, int strokes) {
    const char *odd[] = {"x1", "-", "!", "x300-y1", "q1-x2",   "x0-y1", "y1--x2",
                         "3",  " ", ",", "a99-b1",  "x1y2-i3", "\x7f",  "l1-l2!"};
    const char measures[] = "xyijabl";
    std::string text;
    int count = static_cast<int>(random() % 6);
    for (int k = 0; k < count; k++) {
        if (random() % 5 == 0) {
            text += odd[random() % (sizeof odd / sizeof odd[0])];
        } else {
            if (random() % 4 == 0) {
                text += '!';
            }
            text += measures[random() % 7];
            text += std::to_string(1 + random() % (strokes + 1));
            text += '-';
            text += measures[random() % 7];
            text += std::to_string(1 + random() % (strokes + 1));
        }
        text += ' ';
    }
    return text;
}

// An entry of the section of `strokes` strokes; now and then a damaged one
// (a description short or over, a stray byte) or a copy of an earlier one,
// so that scores tie.
std::string RandomEntry(std::mt19937 &random, int strokes, const std::vector<std::string> &made) {
    if (!made.empty() && random() % 8 == 0) {
        return made[random() % made.size()];
    }
    std::string entry;
    entry += static_cast<char>(0x88 + random() % 8);
    entry += static_cast<char>(0x40 + random() % 60);
    int descriptions = strokes;
    if (random() % 15 == 0) {
        descriptions += random() % 2 == 0 ? -1 : 1;
    }
    for (int s = 0; s < descriptions; s++) {
        entry += RandomDescription(random);
    }
    if (random() % 20 == 0) {
        entry += static_cast<char>("x|E\x01"[random() % 4]);
    }
    if (random() % 3 != 0) {
        entry += '|' + RandomClauses(random, strokes);
    }
    return entry;
}

// A random section of `strokes` strokes and up to `max_entries` entries
// (with few codes when `repeat_codes`), loaded as the database's only one;
// returns its bytes.
std::string LoadRandomSection(std::mt19937 &random, int strokes, int max_entries,
                              bool repeat_codes) {
    std::vector<std::string> made;
    std::string section;
    int entry_count = 1 + static_cast<int>(random() % static_cast<unsigned>(max_entries));
    for (int e = 0; e < entry_count; e++) {
        made.push_back(RandomEntry(random, strokes, made));
        if (repeat_codes && random() % 3 == 0) {
            made.back()[1] = '\x40';  // few codes, so that codes repeat
        }
        section += made.back();
    }
    section += '\0';
    Load(testdb::Record(static_cast<uint32_t>(strokes), section) + testdb::Terminator());
    return section;
}

// Strokes of one random drawing.
void RandomBlock(std::mt19937 &random, int strokes, InputStroke (&block)[kMaxStrokes]) {
    for (int s = 0; s < strokes; s++) {
        block[s] = RandomStroke(random);
    }
}

// One random drawing against a random section: the section as loaded with
// its index, and a copy of its bytes.
struct SectionRound {
    int round;
    int strokes;
    const uint8_t *loaded;
    SectionIndex *index;
    const uint8_t *copy;
    const InputStroke *block;
};

// Runs `check` on three random drawings against each of 24 random sections
// of up to `max_entries` entries (with few codes when `repeat_codes`).
template <typename Check>
void ForRandomSections(uint32_t seed, int max_entries, bool repeat_codes, Check check) {
    std::mt19937 random(seed);
    for (int round = 0; round < 24; round++) {
        int strokes = 1 + static_cast<int>(random() % (round % 4 == 0 ? 32 : 8));
        std::string section = LoadRandomSection(random, strokes, max_entries, repeat_codes);
        const uint8_t *loaded = StrokeDatabaseSection(strokes);
        ASSERT_NE(loaded, nullptr);
        SectionIndex *index = SectionIndexBuild(loaded, strokes);
        ASSERT_NE(index, nullptr);
        const uint8_t *copy = reinterpret_cast<const uint8_t *>(section.data());
        for (int drawn = 0; drawn < 3; drawn++) {
            InputStroke block[kMaxStrokes] = {};
            RandomBlock(random, strokes, block);
            check(SectionRound{round, strokes, loaded, index, copy, block});
        }
        SectionIndexFree(index);
    }
    StrokeDatabaseClear();
}

// Every shortcut of the index, against the bytes and the plain recursion:
// random strokes and sections, damaged entries, ties, clauses that raise
// and lower, limits at every fill level of the pick list.
TEST(SectionIndex, ScoresAsTheBytesAndThePlainRecursionDo) {
    ForRandomSections(20261224, 40, false, [](const SectionRound &r) {
        // No entry, one, one short of a full list, full, one past.
        for (int64_t limit : {-1, 0, 1, 4, 5, 6}) {
            Outcome indexed = ScoreSection(r.loaded, r.index, r.block, r.strokes, limit, false);
            Outcome bytes = ScoreSection(r.copy, nullptr, r.block, r.strokes, limit, false);
            EXPECT_EQ(indexed.picks, bytes.picks) << "round " << r.round << " limit " << limit;
            EXPECT_EQ(indexed.err, bytes.err) << "round " << r.round << " limit " << limit;
            if (limit == -1) {
                Outcome plain = ScoreSection(r.copy, nullptr, r.block, r.strokes, limit, true);
                EXPECT_EQ(indexed.picks, plain.picks) << "round " << r.round;
                EXPECT_EQ(indexed.err, plain.err) << "round " << r.round;
            }
        }
    });
}

// A list that names each character once comes out of the index as it does
// when every entry is offered in section order; the random sections repeat
// codes and whole entries, so better and equal entries of a listed code
// come after it as well as before.
TEST(SectionIndex, DistinctPicksAsInSectionOrder) {
    ForRandomSections(20261225, 60, true, [](const SectionRound &r) {
        Outcome indexed =
            ScoreSection(r.loaded, r.index, r.block, r.strokes, -1, false, Ranking::kDistinct);
        Outcome bytes =
            ScoreSection(r.copy, nullptr, r.block, r.strokes, -1, false, Ranking::kDistinct);
        Outcome in_order =
            ScoreSection(r.copy, nullptr, r.block, r.strokes, -1, true, Ranking::kDistinctInOrder);
        EXPECT_EQ(indexed.picks, in_order.picks) << "round " << r.round;
        EXPECT_EQ(indexed.err, in_order.err) << "round " << r.round;
        EXPECT_EQ(bytes.picks, in_order.picks) << "round " << r.round;
        EXPECT_EQ(bytes.err, in_order.err) << "round " << r.round;
        // The first picks of a longer list, as the order-tolerant matcher
        // takes its candidates: the entries put off are left out only where
        // they can't enter those first picks.
        for (uint32_t length : {1u, 2u, 9u, static_cast<uint32_t>(kPickSlots)}) {
            Outcome first = ScoreSection(r.loaded, r.index, r.block, r.strokes, -1, false,
                                         Ranking::kDistinctFirst, length);
            Outcome all = ScoreSection(r.copy, nullptr, r.block, r.strokes, -1, true,
                                       Ranking::kDistinctInOrder, length);
            EXPECT_EQ(first.picks, all.picks) << "round " << r.round << " length " << length;
            EXPECT_EQ(first.err, all.err) << "round " << r.round << " length " << length;
        }
    });
}

// Entries with longer descriptions are scored after the others, lowest
// bound first; equal scores still keep the section's order. A stroke of one
// point costs the same (240400) against every description, which takes every
// score to 65535; with two strokes the first stroke's cost alone does, so
// that the bound of an entry put off is its score.
TEST(SectionIndex, PutOffEntriesKeepTheirPlaceAmongEqualScores) {
    struct Case {
        int strokes;
        const char *entries;
    };
    const Case cases[] = {
        {1, "8841 B\n8842 Bff\n8843 C\n8844 Jm\n8845 Jmb\n8846 F\n8847 Bf\n8848 Cff\n"},
        {2, "8841 B B\n8842 B Bff\n8843 C C\n8844 F F\n8845 A A\n8846 D D\n8847 B Cff\n"},
    };
    for (const Case &c : cases) {
        std::string section = testdb::Sections(c.entries)[static_cast<uint32_t>(c.strokes)];
        Load(testdb::Record(static_cast<uint32_t>(c.strokes), section) + testdb::Terminator());
        InputStroke drawn[kMaxStrokes] = {};
        drawn[0].point_count = 1;
        drawn[0].x[0] = drawn[0].y[0] = 9;
        drawn[1] = Stroke({{50, 10}, {50, 60}, {50, 100}});
        const uint8_t *loaded = StrokeDatabaseSection(c.strokes);
        SectionIndex *index = SectionIndexBuild(loaded, c.strokes);
        Outcome outcome = ScoreSection(loaded, index, drawn, c.strokes, -1, false);
        SectionIndexFree(index);
        std::vector<int> codes;
        for (const auto &[score, offset] : outcome.picks) {
            EXPECT_EQ(score, 65535u) << c.strokes;
            codes.push_back(static_cast<uint8_t>(section[offset + 1]));
        }
        EXPECT_EQ(codes, (std::vector<int>{0x41, 0x42, 0x43, 0x44, 0x45})) << c.strokes;
        StrokeDatabaseClear();
    }
}

TEST(SectionIndex, OneSlotForEachDistinctDescription) {
    // "Jf" and "Baf" have the same codes; a description on another stroke
    // is another slot.
    std::string section = testdb::Sections("8841 B Jf\n8842 B Baf\n8843 Jf B\n8844 B F\n")[2];
    SectionIndex *index = SectionIndexBuild(reinterpret_cast<const uint8_t *>(section.data()), 2);
    ASSERT_NE(index, nullptr);
    // B and J on the first stroke; Jf, B and F on the second.
    EXPECT_EQ(SectionIndexSlotCount(index), 5u);
    SectionIndexFree(index);
    EXPECT_EQ(SectionIndexBuild(reinterpret_cast<const uint8_t *>(section.data()), 0), nullptr);
}

// The recognizer compiles each section of the loaded database once, on
// first use, and none for a stroke count the database has no section for;
// the compiled section scores as its bytes do.
TEST(SectionIndex, TheRecognizerCompilesEachLoadedSectionOnce) {
    std::string section = testdb::Entry("8841 B") + testdb::Entry("8842 C") + '\0';
    Load(testdb::Record(1, section) + testdb::Terminator());
    Recognizer recognizer;
    const SectionIndex *index = RecognizerSectionIndex(&recognizer, 1);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(RecognizerSectionIndex(&recognizer, 1), index);
    EXPECT_EQ(RecognizerSectionIndex(&recognizer, 2), nullptr);
    EXPECT_EQ(recognizer.indices[2], nullptr);
    InputStroke drawn[kMaxStrokes] = {};
    drawn[0] = Stroke({{50, 10}, {50, 60}, {50, 100}});
    const uint8_t *loaded = StrokeDatabaseSection(1);
    Outcome indexed = ScoreSection(loaded, index, drawn, 1, -1, false);
    EXPECT_EQ(indexed.picks, ScoreSection(loaded, nullptr, drawn, 1, -1, false).picks);
    EXPECT_EQ(indexed.picks.size(), 2u);
    RecognizerRelease(&recognizer);
    EXPECT_EQ(recognizer.indices[1], nullptr);
    StrokeDatabaseClear();
}

}  // namespace
