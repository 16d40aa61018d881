// The reorderer's shortcuts held against its full path, and the full path
// held against fribidi_log2vis, on random segments of every kind that the
// shortcuts tell apart and on real Hebrew text.
#include "segment_reorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "explicit_nesting.h"
#include "hebrew_catalogues.h"

namespace {

// Code points by what they are to the reorderer.
const std::vector<FriBidiChar> latin = {'a', 'b', 'Z', 0x00E9, 0x0436, 0x65E5};
const std::vector<FriBidiChar> hebrew = {0x05D0, 0x05E9, 0x05DD, 0x05EA, 0xFB2A, 0x05BE};
const std::vector<FriBidiChar> marks = {0x05B8, 0x05C1, 0x0301, 0x0591};
const std::vector<FriBidiChar> digits = {'0', '7', 0x0660, 0x06F5, 0x00B2};
const std::vector<FriBidiChar> ascii_digits = {'1', '2', '9', 0x00B2};
const std::vector<FriBidiChar> separators = {'+', '-', ',', '.', ':', '/', '%', '$', 0x20AA, ' '};
const std::vector<FriBidiChar> arabic = {0x0627, 0x0644, 0x0628, 0x064A, 0xFEDF, 0xFE8E, 0x0640};
const std::vector<FriBidiChar> neutrals = {' ', ' ',  '.',    ',',    ':',    '-',
                                           '+', '%',  '$',    0x20AA, '!',    '"',
                                           '/', '\t', 0x2013, 0x201C, 0x00A0, '#'};
const std::vector<FriBidiChar> brackets = {'(', ')', '[', ']', '{', '}', '<', '>', 0x00AB, 0x00BB};
const std::vector<FriBidiChar> controls = {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D,
                                           0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0x061C};
const std::vector<FriBidiChar> others = {0x0000, 0x001C, 0x0085, 0x2029, 0x200B, 0x200D, 0x00AD};

// Pools that make each kind of segment likely: left-to-right only,
// right-to-left only, and everything mixed.
const std::vector<std::vector<const std::vector<FriBidiChar> *>> pools = {
    {&latin, &neutrals, &brackets, &marks},
    {&latin, &neutrals, &digits},
    {&hebrew, &neutrals, &brackets},
    {&hebrew, &neutrals},
    {&hebrew, &neutrals, &digits, &latin, &marks, &brackets},
    {&hebrew, &neutrals, &ascii_digits, &latin, &brackets},
    {&hebrew, &neutrals, &ascii_digits, &separators},
    {&latin, &neutrals, &ascii_digits, &separators, &brackets, &hebrew},
    {&hebrew, &arabic, &digits, &neutrals, &brackets, &marks},
    {&latin, &hebrew, &neutrals, &controls, &brackets, &digits},
    {&latin, &hebrew, &arabic, &digits, &neutrals, &brackets, &controls, &marks, &others},
};

std::vector<FriBidiChar> random_segment(std::mt19937 &random) {
    const auto &pool = pools[random() % pools.size()];
    size_t length = 1 + random() % 40;
    std::vector<FriBidiChar> segment;
    for (size_t i = 0; i < length; i++) {
        const std::vector<FriBidiChar> &kind = *pool[random() % pool.size()];
        segment.push_back(kind[random() % kind.size()]);
    }
    return segment;
}

const FriBidiParType base_dirs[] = {FRIBIDI_TYPE_ON, FRIBIDI_TYPE_LTR, FRIBIDI_TYPE_RTL};
const FriBidiParType fallback_dirs[] = {FRIBIDI_TYPE_LTR, FRIBIDI_TYPE_RTL};

struct layout {
    std::vector<FriBidiChar> visual;
    std::vector<FriBidiStrIndex> map;  // the logical index of each visual code point
    bool rtl;
    direction_state state;
    bool operator==(const layout &other) const {
        return visual == other.visual && map == other.map && rtl == other.rtl &&
               state.base_dir == other.state.base_dir &&
               state.fallback_dir == other.state.fallback_dir;
    }
};

std::string hex(const std::vector<FriBidiChar> &text) {
    std::string out;
    char code[16];
    for (FriBidiChar c : text) {
        std::snprintf(code, sizeof code, "%04X ", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

// Lays out segments on buffers of its own and counts the paths taken.
class path_counting_reorderer {
public:
    ~path_counting_reorderer() { release_reorder_buffers(buffers_); }
    // How often each path laid out a segment with shortcuts.
    int taken(reorder_path path) const { return taken_[static_cast<int>(path)]; }
    layout run(const std::vector<FriBidiChar> &logical, direction_state state, reorder_mode mode) {
        int length = static_cast<int>(logical.size());
        EXPECT_EQ(reserve_reorder_buffers(buffers_, length), 1);
        layout result{std::vector<FriBidiChar>(logical.size()),
                      std::vector<FriBidiStrIndex>(logical.size()), false, state};
        EXPECT_EQ(reorder_segment(buffers_, logical.data(), length, result.state,
                                  result.visual.data(), result.map.data(), result.rtl, mode),
                  1);
        if (mode == reorder_mode::shortcuts)
            taken_[static_cast<int>(buffers_.last_path)]++;
        return result;
    }

private:
    reorder_buffers buffers_;
    int taken_[4] = {};
};

// Every shortcut, and fribidi's steps, laid out some of the segments.
void expect_every_path_taken(const path_counting_reorderer &reorderer) {
    for (reorder_path path : {reorder_path::as_is, reorder_path::reversed,
                              reorder_path::implicit_rules, reorder_path::fribidi_steps})
        EXPECT_GT(reorderer.taken(path), 100) << "path " << static_cast<int>(path);
}

// What fribidi_log2vis makes of the segment, with the base direction
// `direction` (found from the text while it is ON, else `fallback_dir`)
// and a paragraph separator laid out as a tab, as the reorderer lays it out;
// `map` is set to the logical index of each visual code point.
std::vector<FriBidiChar> reference_layout(const std::vector<FriBidiChar> &logical,
                                          FriBidiParType &direction, FriBidiParType fallback_dir,
                                          std::vector<FriBidiStrIndex> &map) {
    std::vector<FriBidiChar> text = logical;
    std::vector<FriBidiCharType> types(logical.size());
    auto length = static_cast<FriBidiStrIndex>(logical.size());
    fribidi_get_bidi_types(logical.data(), length, types.data());
    for (size_t i = 0; i < text.size(); i++)
        if (types[i] == FRIBIDI_TYPE_BS)
            text[i] = '\t';
    std::vector<FriBidiChar> visual(logical.size() + 1);
    std::vector<FriBidiStrIndex> to_visual(logical.size() + 1);
    map.assign(logical.size() + 1, 0);
    EXPECT_NE(fribidi_log2vis(text.data(), length, &direction, visual.data(), to_visual.data(),
                              map.data(), nullptr),
              0);
    if (direction == FRIBIDI_TYPE_ON) {
        direction = fallback_dir;
        EXPECT_NE(fribidi_log2vis(text.data(), length, &direction, visual.data(), to_visual.data(),
                                  map.data(), nullptr),
                  0);
    }
    map.resize(logical.size());
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] != logical[i])
            visual[static_cast<size_t>(to_visual[i])] = logical[i];
    visual.resize(logical.size());
    return visual;
}

// Every base and fallback direction: the shortcuts give what the full path
// gives, and the full path what fribidi_log2vis gives, the code points and
// where each came from.
void check_segment(path_counting_reorderer &reorderer, const std::vector<FriBidiChar> &logical) {
    for (FriBidiParType base_dir : base_dirs) {
        for (FriBidiParType fallback_dir : fallback_dirs) {
            direction_state state{base_dir, fallback_dir};
            layout full = reorderer.run(logical, state, reorder_mode::full_path);
            layout fast = reorderer.run(logical, state, reorder_mode::shortcuts);
            ASSERT_TRUE(fast == full)
                << "segment " << hex(logical) << "base " << base_dir << " fallback " << fallback_dir
                << "\nfull " << hex(full.visual) << "\nfast " << hex(fast.visual);

            FriBidiParType direction = base_dir;
            std::vector<FriBidiStrIndex> reference_map;
            std::vector<FriBidiChar> reference =
                reference_layout(logical, direction, fallback_dir, reference_map);
            ASSERT_EQ(full.visual, reference) << "segment " << hex(logical);
            ASSERT_EQ(full.map, reference_map) << "segment " << hex(logical);
            ASSERT_EQ(full.rtl, direction == FRIBIDI_TYPE_RTL) << "segment " << hex(logical);
        }
    }
}

TEST(VisorderReorder, ShortcutsAndFullPathAgreeOnRandomSegments) {
    std::mt19937 random(20261224);
    path_counting_reorderer reorderer;
    for (int round = 0; round < 40000; round++) {
        check_segment(reorderer, random_segment(random));
        if (testing::Test::HasFatalFailure())
            return;
    }
    expect_every_path_taken(reorderer);
}

// Long segments thick with brackets, nested past the 63 open brackets that
// pairing follows, in both directions.
TEST(VisorderReorder, ShortcutsAndFullPathAgreeOnDeepBrackets) {
    std::mt19937 random(63);
    path_counting_reorderer reorderer;
    const std::vector<FriBidiChar> opening = {'(', '[', '{'};
    const std::vector<FriBidiChar> closing = {')', ']', '}'};
    for (int round = 0; round < 300; round++) {
        std::vector<FriBidiChar> segment;
        int depth = 50 + static_cast<int>(random() % 30);
        for (int i = 0; i < depth; i++) {
            segment.push_back(opening[random() % 3]);
            if (random() % 4 == 0)
                segment.push_back(random() % 2 ? hebrew[random() % 4] : latin[random() % 3]);
            if (random() % 8 == 0)
                segment.push_back(ascii_digits[random() % 3]);
        }
        for (int i = 0; i < depth; i++) {
            segment.push_back(closing[random() % 3]);
            if (random() % 5 == 0)
                segment.push_back(random() % 2 ? hebrew[random() % 4] : ' ');
        }
        check_segment(reorderer, segment);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Initiators nested past max_explicit_nesting, and what closes them, are
// ignored: the characters come out in the order they take when those
// controls are boundary neutrals (zero width spaces) instead.
TEST(VisorderReorder, NestingPastTheBoundIsIgnored) {
    std::mt19937 random(125);
    path_counting_reorderer reorderer;
    const std::vector<FriBidiChar> initiators = {0x202A, 0x202B, 0x202D, 0x202E, 0x2066, 0x2067};
    auto visible = [](const std::vector<FriBidiChar> &text) {
        std::vector<FriBidiChar> out;
        for (FriBidiChar c : text)
            if (c != 0x200B && (c < 0x202A || c > 0x202E) && (c < 0x2066 || c > 0x2069))
                out.push_back(c);
        return out;
    };
    for (int round = 0; round < 300; round++) {
        // Initiators to the bound, more past it that are closed again (an
        // isolate with a paragraph separator among them), then text.
        std::vector<FriBidiChar> segment, closers;
        for (int i = 0; i < max_explicit_nesting; i++)
            segment.push_back(initiators[random() % initiators.size()]);
        size_t first_ignored = segment.size();
        for (int i = 1 + static_cast<int>(random() % 70); i > 0; i--) {
            FriBidiChar initiator = initiators[random() % initiators.size()];
            segment.push_back(initiator);
            closers.insert(closers.begin(), initiator >= 0x2066 ? 0x2069 : 0x202C);
        }
        segment.insert(segment.end(), {0x2067, 0x05D0, 0x0085, 0x2069});
        segment.insert(segment.end(), closers.begin(), closers.end());
        size_t end_ignored = segment.size();
        for (int i = 0; i < 8; i++) {
            segment.push_back(random() % 2 ? hebrew[random() % 4] : latin[random() % 3]);
            segment.push_back(neutrals[random() % neutrals.size()]);
        }
        std::vector<FriBidiChar> neutralised = segment;
        for (size_t i = first_ignored; i < end_ignored; i++)
            if (neutralised[i] != 0x05D0 && neutralised[i] != 0x0085)
                neutralised[i] = 0x200B;
        direction_state state{FRIBIDI_TYPE_RTL, FRIBIDI_TYPE_RTL};
        layout deep = reorderer.run(segment, state, reorder_mode::shortcuts);
        layout flat = reorderer.run(neutralised, state, reorder_mode::shortcuts);
        ASSERT_EQ(visible(deep.visual), visible(flat.visual)) << "segment " << hex(segment);
    }
}

std::vector<FriBidiChar> code_points(const std::string &utf8) {
    std::vector<FriBidiChar> out(utf8.size() + 1);
    int length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                            static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    out.resize(static_cast<size_t>(length));
    return out;
}

TEST(VisorderReorder, ShortcutsAndFullPathAgreeOnRealText) {
    path_counting_reorderer reorderer;
    for (const std::string *text : {&HebrewTranslations(), &HebrewCatalogues()}) {
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos)
                end = text->size();
            std::vector<FriBidiChar> line = code_points(text->substr(start, end - start));
            // Whole lines, and the pieces a width of 30 cuts them into.
            if (!line.empty())
                check_segment(reorderer, line);
            for (size_t piece = 0; line.size() > 30 && piece < line.size(); piece += 30)
                check_segment(
                    reorderer,
                    std::vector<FriBidiChar>(
                        line.begin() + static_cast<long>(piece),
                        line.begin() + static_cast<long>(std::min(piece + 30, line.size()))));
            if (testing::Test::HasFatalFailure())
                return;
            start = end + 1;
        }
    }
    expect_every_path_taken(reorderer);
}

}  // namespace
