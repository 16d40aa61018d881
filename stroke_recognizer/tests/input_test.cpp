/*
 * Checks how text lines become strokes and how strokes are grouped into blocks. Parse runs one
 * line through ParseStrokeLine, and Blocks calls ReadStrokeBlock on a text held in memory until a
 * block comes back incomplete; both turn the result into plain lists of points to compare. Number
 * reading is checked against fixed cases and against strtoll on generated lines. The block tests
 * concentrate on limits: the stroke and point maxima, long lines, zero bytes and the end of the
 * input.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "stroke_input.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Coordinates are widened to int, so that mismatches print as numbers instead of characters.
Points Parse(const std::string &line) {
    InputStroke stroke = {};
    int count = ParseStrokeLine(line.c_str(), &stroke);
    Points points;
    for (int k = 0; k < count; k++) {
        points.push_back({stroke.x[k], stroke.y[k]});
    }
    return points;
}

struct Block {
    int complete;
    std::vector<Points> strokes;
};

// Reads the blocks of the input text until its end.
std::vector<Block> Blocks(const std::string &text) {
    // The const_cast does no harm because the stream is opened for reading only.
    FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    std::vector<Block> blocks;
    for (;;) {
        InputStroke strokes[kMaxStrokes];
        // With -1 the loop below copies nothing if the reader should leave count unset.
        int count = -1;
        Block block;
        block.complete = ReadStrokeBlock(input, strokes, &count);
        for (int s = 0; s < count; s++) {
            Points points;
            for (int k = 0; k < strokes[s].point_count; k++) {
                points.push_back({strokes[s].x[k], strokes[s].y[k]});
            }
            block.strokes.push_back(points);
        }
        // The incomplete block is kept too, so a text of n complete blocks yields n + 1 entries,
        // the last one with complete equal to 0.
        blocks.push_back(block);
        if (!block.complete) {
            break;
        }
    }
    fclose(input);
    return blocks;
}

}  // namespace

TEST(ParseStrokeLine, Numbers) {
    struct Case {
        const char *line;
        Points points;
    };
    // Only the low byte of a number is kept: 300 becomes 44, -1 becomes 255 and 0x1ff becomes 255.
    // A leading 0 means octal, so 020 is 16. Numbers too long for 64 bits stop at the largest or
    // smallest value, whose low bytes are 255 and 0. The first thing that is not a number ends the
    // line, and an x without its y is dropped.
    const Case cases[] = {
        {"10 20 30 40\n", {{10, 20}, {30, 40}}},
        {"0x10 020 -1 300\n", {{16, 16}, {255, 44}}},
        {"010 08\n", {{8, 0}}},  // 08 is 0 then 8; the 8 has no partner
        {"010 08 9\n", {{8, 0}, {8, 9}}},
        {"256 0X1ff\n", {{0, 255}}},
        {"+5 -256\n", {{5, 0}}},
        {"99999999999999999999 -99999999999999999999\n", {{255, 0}}},
        {"1,2\n", {}},
        {"5 6 7\n", {{5, 6}}},
        {"1 2 abc 3 4\n", {{1, 2}}},
        {"1 2\r\n", {{1, 2}}},
        {"\t1\v2\f3\r4 \n", {{1, 2}, {3, 4}}},
        {"", {}},
        {"\n", {}},
        {"   \t \n", {}},
        {"7\n", {}},
        {"x 1 2\n", {}},
        {"- 1 2\n", {}},
        {"0x 5\n", {}},  // "0x" without a hex digit is the 0; the x ends the line
        {"1 2 0x\n", {{1, 2}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Parse(c.line), c.points) << c.line;
    }
}

// The points as strtoll reads the numbers, base 0, one after another.
Points StrtollPoints(const std::string &line) {
    Points points;
    const char *p = line.c_str();
    for (;;) {
        char *end;
        long long x = strtoll(p, &end, 0);
        // strtoll leaves end at the start when it finds no number; that is the only way to tell
        // this from a real 0.
        if (end == p) {
            break;
        }
        p = end;
        long long y = strtoll(p, &end, 0);
        // An x without a y adds no point, and the list stops at kMaxPoints as the parser's does.
        if (end == p || points.size() == kMaxPoints) {
            break;
        }
        p = end;
        // The conversion to unsigned makes the low byte of negative numbers well defined: -1 gives
        // 255, -256 gives 0.
        points.push_back(
            {static_cast<unsigned long long>(x) & 0xFF, static_cast<unsigned long long>(y) & 0xFF});
    }
    return points;
}

// Numbers of every form, long and short, against strtoll itself.
TEST(ParseStrokeLine, ReadsNumbersAsStrtollDoes) {
    // The fixed seed produces the same lines on each run, so a failure can be repeated.
    std::mt19937 random(17);
    // The extra zeros and nines make octal prefixes, the invalid octal digit 9 and very large
    // numbers more frequent.
    const char pieces[] = "0123456789000999+-xXaf \t,";
    for (int round = 0; round < 20000; round++) {
        std::string line;
        // Each tenth round allows up to 60 characters, enough for numbers beyond the 19 digits of
        // a 64-bit value; the others stay at 12 or fewer.
        size_t length = 1 + random() % (round % 10 == 0 ? 60 : 12);
        for (size_t k = 0; k < length; k++) {
            // The - 1 leaves out the NUL at the end of the array, which would cut the line short.
            line += pieces[random() % (sizeof pieces - 1)];
        }
        ASSERT_EQ(Parse(line), StrtollPoints(line)) << line;
    }
    // These sit on both sides of the 64-bit limits and of the step from 18 to 19 digits, which
    // random lines would seldom hit.
    for (const char *line : {"9223372036854775807 9223372036854775808", "999999999999999999 1",
                             "1000000000000000000 -1000000000000000000", "-9223372036854775808 5",
                             "123456789012345678901234567890 -1"}) {
        EXPECT_EQ(Parse(line), StrtollPoints(line)) << line;
    }
}

TEST(ParseStrokeLine, KeepsTheFirst256Points) {
    std::string line;
    for (int k = 0; k < 300; k++) {
        line += std::to_string(k) + " " + std::to_string(k + 1) + " ";
    }
    Points points = Parse(line);
    ASSERT_EQ(points.size(), 256u);
    // Pair 255 is "255 256", and 256 wraps to 0; the 44 pairs after it are dropped.
    EXPECT_EQ(points[255], (std::pair<int, int>{255, 0}));
}

TEST(ReadStrokeBlock, BlocksAndTheirEnds) {
    std::vector<Block> blocks = Blocks("10 20 30 40\n1 1 2 2\n\n\n5 5 6 6\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].complete, 1);
    EXPECT_EQ(blocks[0].strokes.size(), 2u);
    EXPECT_EQ(blocks[1].strokes.size(), 0u);  // an empty line alone is an empty block
    EXPECT_EQ(blocks[2].complete, 0);         // the end of input inside a block
    // The last line has no newline and no points, yet it still ends the block before it as
    // complete.
    std::vector<Block> no_newline = Blocks("1 2 3 4\nabc");
    ASSERT_EQ(no_newline.size(), 2u);
    EXPECT_EQ(no_newline[0].complete, 1);
    EXPECT_EQ(no_newline[0].strokes.size(), 1u);
}

TEST(ReadStrokeBlock, ThirtyTwoStrokesEndTheBlock) {
    std::string text;
    for (int s = 0; s < 33; s++) {
        text += std::to_string(s) + " 0 " + std::to_string(s) + " 9\n";
    }
    // The block closes after stroke 32 without an empty line. The 33rd line opens the next block,
    // which the added empty line closes, and the third entry is the end of input.
    std::vector<Block> blocks = Blocks(text + "\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].strokes.size(), 32u);
    EXPECT_EQ(blocks[1].strokes.size(), 1u);
    EXPECT_EQ(blocks[1].strokes[0][0], (std::pair<int, int>{32, 0}));
    EXPECT_EQ(blocks[2].complete, 0);
}

TEST(ReadStrokeBlock, LongLinesAreReadWhole) {
    // Line lengths around the 1024-byte steps of the line buffer.
    for (size_t blanks : {1000u, 1017u, 1018u, 1019u, 1020u, 1021u, 1022u, 1023u, 1024u, 2046u,
                          2047u, 2048u, 9000u}) {
        std::string line = std::string(blanks, ' ') + "7 8\n";
        // The second long line belongs to the same block, so a line broken at a step would change
        // the number of strokes or their points.
        std::vector<Block> blocks = Blocks(line + std::string(3000, ' ') + "1 2 3 4\n\n");
        ASSERT_EQ(blocks.size(), 2u) << blanks;
        ASSERT_EQ(blocks[0].strokes.size(), 2u) << blanks;
        EXPECT_EQ(blocks[0].strokes[0], (Points{{7, 8}})) << blanks;
        EXPECT_EQ(blocks[0].strokes[1], (Points{{1, 2}, {3, 4}})) << blanks;
    }
    // A long line with many points, and one cut short by the end of input.
    std::string points;
    for (int k = 0; k < 1000; k++) {
        points += "100 200 ";
    }
    std::vector<Block> many = Blocks(points + "\n\n");
    EXPECT_EQ(many[0].strokes.at(0).size(), 256u);
    // Megabytes of blanks, then the point.
    std::vector<Block> huge = Blocks(std::string(3 << 20, ' ') + "9 8\n\n");
    ASSERT_EQ(huge[0].strokes.size(), 1u);
    EXPECT_EQ(huge[0].strokes[0], (Points{{9, 8}}));
    // The input ends without a newline and without an empty line, so the only block is incomplete.
    std::vector<Block> cut = Blocks("1 2\n" + points);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].complete, 0);
}

TEST(ReadStrokeBlock, ZeroByteEndsTheTextOfItsLine) {
    // The length 14 is given because a string built from the bare literal would stop at its zero
    // byte.
    std::vector<Block> blocks = Blocks(std::string("1 2\0 3 4\n5 6\n\n", 14));
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(blocks[0].strokes.size(), 2u);
    EXPECT_EQ(blocks[0].strokes[0], (Points{{1, 2}}));
    EXPECT_EQ(blocks[0].strokes[1], (Points{{5, 6}}));
}

TEST(ReadStrokeBlock, ZeroByteNeverSplitsALine) {
    // A NUL byte before, at and after the 1024-byte steps, followed by more
    // than a step of text with numbers in it: still one stroke.
    for (size_t before : {0u, 5u, 1000u, 1022u, 1023u, 1024u, 2047u, 3000u}) {
        // The 1500 blanks put "3 4" more than one step behind the zero byte. If the rest were
        // taken for a new line, it would appear as a stroke between (1, 2) and (7, 8).
        std::string line = std::string(before, ' ') + "1 2" + std::string(1, '\0') +
                           std::string(1500, ' ') + "3 4 " + std::string(1, '\0') + "5 6\n";
        std::vector<Block> blocks = Blocks(line + "7 8\n\n");
        ASSERT_EQ(blocks.size(), 2u) << before;
        ASSERT_EQ(blocks[0].strokes.size(), 2u) << before;
        EXPECT_EQ(blocks[0].strokes[0], (Points{{1, 2}})) << before;
        EXPECT_EQ(blocks[0].strokes[1], (Points{{7, 8}})) << before;
    }
}
