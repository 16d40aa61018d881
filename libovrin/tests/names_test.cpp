// Names in English and, under a Hebrew messages locale, in Hebrew; Hebrew
// numerals in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "ovrin.h"

namespace {

TEST(Names, EnglishByDefault) {
    EXPECT_STREQ(ovrin_get_month_string(1, 0), "January");
    EXPECT_STREQ(ovrin_get_month_string(12, 0), "December");
    EXPECT_STREQ(ovrin_get_month_string(9, -1), "Sep");
    const char *hebrew_months[14] = {"Tishrei", "Heshvan", "Kislev", "Tevet",  "Shevat",
                                     "Adar",    "Nisan",   "Iyar",   "Sivan",  "Tammuz",
                                     "Av",      "Elul",    "Adar I", "Adar II"};
    for (int32_t m = 1; m <= 14; ++m)
        EXPECT_STREQ(ovrin_get_hebrew_month_string(m, 0), hebrew_months[m - 1]);
    EXPECT_STREQ(ovrin_get_day_string(1, 0), "Sunday");
    EXPECT_STREQ(ovrin_get_day_string(7, 0), "Saturday");
    EXPECT_STREQ(ovrin_get_day_string(1, -1), "Sun");
    EXPECT_STREQ(ovrin_get_day_string(4, -1), "Wed");
    EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_YOM_HAATZMAUT, 0), "Yom HaAtzma'ut");
    EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_ROSH_CHODESH, 0), "Rosh Chodesh");
}

TEST(Names, NumbersThatNameNothingGiveTheEmptyString) {
    for (int32_t bad : {0, -1, 13, INT32_MIN, INT32_MAX}) {
        EXPECT_STREQ(ovrin_get_month_string(bad, 0), "");
        EXPECT_STREQ(ovrin_get_day_string(bad == 13 ? 8 : bad, -1), "");
    }
    for (int32_t bad : {0, 15, INT32_MIN, INT32_MAX})
        EXPECT_STREQ(ovrin_get_hebrew_month_string(bad, 0), "");
}

TEST(Names, HebrewUnderAHebrewMessagesLocale) {
    if (setlocale(LC_MESSAGES, "he_IL.UTF-8") == nullptr)
        GTEST_SKIP() << "locale he_IL.UTF-8 is not installed (scripts/install-deps makes it)";
    EXPECT_STREQ(ovrin_get_month_string(1, 0), "ינואר");
    EXPECT_STREQ(ovrin_get_hebrew_month_string(1, 0), "תשרי");
    EXPECT_STREQ(ovrin_get_hebrew_month_string(14, 0), "אדר ב׳");
    EXPECT_STREQ(ovrin_get_day_string(1, 0), "ראשון");
    EXPECT_STREQ(ovrin_get_day_string(1, -1), "א׳");
    EXPECT_STREQ(ovrin_get_day_string(7, -1), "ש׳");
    EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_ROSH_HASHANA_I, 0), "ראש השנה א׳");
    EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_TU_BISHVAT, 0), "ט״ו בשבט");
    EXPECT_STREQ(ovrin_get_int_string(5787), "ה׳תשפ״ז");
    // Every name exists in Hebrew too.
    for (int code = 1; code < OVRIN_HOLYDAY_COUNT; ++code)
        EXPECT_STRNE(ovrin_get_holyday_string(code, 0), "") << code;
    // Only the messages category counts, and only its language part.
    setlocale(LC_MESSAGES, "C");
    EXPECT_STREQ(ovrin_get_month_string(1, 0), "January");
}

TEST(Names, HebrewNumerals) {
    const struct {
        int32_t number;
        const char *numeral;
    } cases[] = {
        {1, "א׳"},
        {2, "ב׳"},
        {9, "ט׳"},
        {10, "י׳"},
        {11, "י״א"},
        {15, "ט״ו"},
        {16, "ט״ז"},
        {17, "י״ז"},
        {19, "י״ט"},
        {20, "כ׳"},
        {29, "כ״ט"},
        {30, "ל׳"},
        {100, "ק׳"},
        {115, "קט״ו"},
        {116, "קט״ז"},
        {400, "ת׳"},
        {500, "ת״ק"},
        {800, "ת״ת"},
        {900, "תת״ק"},
        {999, "תתקצ״ט"},
        {5784, "ה׳תשפ״ד"},
        {5787, "ה׳תשפ״ז"},
        {5700, "ה׳ת״ש"},
        {5001, "ה׳א׳"},
        {5000, "ה׳ אלפים"},
        {1000, "א׳ אלף"},
        {13760, "יג׳תש״ס"},
        {15015, "טו׳ט״ו"},
        {999999, "תתקצט׳תתקצ״ט"},
        {0, ""},
        {-5, ""},
        {1000000, ""},
        {INT32_MIN, ""},
        {INT32_MAX, ""},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(ovrin_get_int_string(c.number), c.numeral) << c.number;
}

}  // namespace
