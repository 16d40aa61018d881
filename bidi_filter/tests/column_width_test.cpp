// The column width table against the C library's wcwidth in a UTF-8
// locale, for every code point, and the columns in each output encoding.
#include "column_width.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "test_files.h"

namespace {

TEST(VisorderColumns, TableAgreesWithWcwidthForEveryCodePoint) {
    ASSERT_TRUE(suite_test::LocaleAvailable("C.UTF-8"));
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (FriBidiChar code_point = 0x20; code_point < 0x110000; code_point++) {
        if (code_point >= 0x7F && code_point < 0xA0)
            continue;  // controls: one column, as they are written
        int expected = wcwidth(static_cast<wchar_t>(code_point));
        if (expected != 0 && expected != 2)
            expected = 1;
        ASSERT_EQ(utf8_column_width(code_point), expected) << "U+" << std::hex << code_point;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(VisorderColumns, ControlCharactersTakeOneColumn) {
    for (FriBidiChar code_point : {0x00u, 0x09u, 0x1Bu, 0x7Fu, 0x85u, 0x9Fu})
        EXPECT_EQ(utf8_column_width(code_point), 1) << "U+" << std::hex << code_point;
}

struct columns_case {
    FriBidiChar code_point;
    int utf8_columns;
    int iso_columns;
    bool attaches;
};

TEST(VisorderColumns, InEachOutputEncoding) {
    const columns_case cases[] = {
        {'a', 1, 1, false},     {0x05D0, 1, 1, false},  // alef
        {0x05B8, 0, 1, true},                           // qamats
        {0x0301, 0, 1, true},                           // combining acute accent
        {0x200D, 0, 1, true},                           // zero width joiner
        {0x65E5, 2, 1, false},                          // CJK ideograph
        {0x1F600, 2, 1, false},                         // emoji
        {0x200F, 0, 0, false},  {0x202B, 0, 0, false},  // RLM, RLE
        {0x2067, 0, 0, false},  {0x061C, 0, 0, false},  // RLI, ALM
        {0x20AA, 1, 1, false},                          // shekel sign
    };
    for (const columns_case &c : cases) {
        code_point_columns utf8 = columns_of(c.code_point, true);
        code_point_columns iso = columns_of(c.code_point, false);
        EXPECT_EQ(utf8.columns, c.utf8_columns) << "U+" << std::hex << c.code_point;
        EXPECT_EQ(iso.columns, c.iso_columns) << "U+" << std::hex << c.code_point;
        EXPECT_EQ(utf8.attaches, c.attaches) << "U+" << std::hex << c.code_point;
        EXPECT_EQ(iso.attaches, c.attaches) << "U+" << std::hex << c.code_point;
    }
}

}  // namespace
