// What the filter relies on from fribidi's reorderer: how the base direction
// is read and written back, and which characters it mirrors. A fribidi release
// that differs fails here.
#include <fribidi/fribidi.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

FriBidiParType reorder(std::vector<FriBidiChar> text, FriBidiParType base_dir,
                       std::vector<FriBidiChar> *visual = nullptr) {
    std::vector<FriBidiChar> out(text.size() + 1);
    fribidi_log2vis(text.data(), static_cast<FriBidiStrIndex>(text.size()), &base_dir, out.data(),
                    nullptr, nullptr, nullptr);
    if (visual != nullptr)
        *visual = std::vector<FriBidiChar>(out.begin(), out.begin() + text.size());
    return base_dir;
}

const std::vector<FriBidiChar> digits = {'1', '2', ' ', '3', '.'};
const std::vector<FriBidiChar> hebrew_first = {'1', ' ', 0x05E9, 0x05DC, ' ', 'a'};
const std::vector<FriBidiChar> latin_first = {'(', 'a', ' ', 0x05E9, ')'};

TEST(VisorderFribidiPin, OnStaysOnWithoutAStrongCharacter) {
    EXPECT_EQ(reorder(digits, FRIBIDI_TYPE_ON), FRIBIDI_TYPE_ON);
}

TEST(VisorderFribidiPin, OnBecomesTheFirstStrongDirection) {
    EXPECT_EQ(reorder(hebrew_first, FRIBIDI_TYPE_ON), FRIBIDI_TYPE_RTL);
    EXPECT_EQ(reorder(latin_first, FRIBIDI_TYPE_ON), FRIBIDI_TYPE_LTR);
}

TEST(VisorderFribidiPin, GivenDirectionIsKeptAndUsed) {
    std::vector<FriBidiChar> visual;
    EXPECT_EQ(reorder(latin_first, FRIBIDI_TYPE_RTL, &visual), FRIBIDI_TYPE_RTL);
    // Laid out right to left: the brackets stay around the text, mirrored.
    EXPECT_EQ(visual, (std::vector<FriBidiChar>{'(', 0x05E9, ' ', 'a', ')'}));
    EXPECT_EQ(reorder(hebrew_first, FRIBIDI_TYPE_LTR, &visual), FRIBIDI_TYPE_LTR);
    EXPECT_EQ(visual, (std::vector<FriBidiChar>{'1', ' ', 0x05DC, 0x05E9, ' ', 'a'}));
    EXPECT_EQ(reorder(digits, FRIBIDI_TYPE_RTL), FRIBIDI_TYPE_RTL);
    EXPECT_EQ(reorder(digits, FRIBIDI_TYPE_LTR), FRIBIDI_TYPE_LTR);
}

// The reorderer mirrors only characters of type ON.
TEST(VisorderFribidiPin, OnlyTypeOnHasMirrorImages) {
    for (FriBidiChar code_point = 0; code_point < 0x110000; code_point++) {
        FriBidiChar mirrored;
        if (fribidi_get_mirror_char(code_point, &mirrored)) {
            ASSERT_EQ(fribidi_get_bidi_type(code_point), FRIBIDI_TYPE_ON)
                << "U+" << std::hex << code_point;
        }
    }
}

}  // namespace
