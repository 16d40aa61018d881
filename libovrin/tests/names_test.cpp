// Names: English unless the language of the messages locale is Hebrew, then
// Hebrew; Hebrew numerals in every locale, from the library's buffer or into
// the caller's.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ovrin.h"
#include "test_files.h"

namespace {

// Whether `text` starts with a Hebrew letter: U+05D0..U+05EA, UTF-8 0xD7
// 0x90..0xAA.
bool starts_hebrew(const char *text) {
    auto byte = [text](int i) { return static_cast<unsigned char>(text[i]); };
    return byte(0) == 0xD7 && byte(1) >= 0x90 && byte(1) <= 0xAA;
}

// Checks that the names come in one language: English (ASCII letters) or
// Hebrew, for every function and form, on a few numbers of each.
void expect_language(bool hebrew, const std::string &where) {
    const char *names[] = {
        ovrin_get_month_string(1, 0),
        ovrin_get_month_string(9, -1),
        ovrin_get_hebrew_month_string(1, 0),
        ovrin_get_hebrew_month_string(14, 0),
        ovrin_get_day_string(1, 0),
        ovrin_get_day_string(7, -1),
        ovrin_get_holyday_string(OVRIN_PURIM, 0),
        ovrin_get_holyday_string(OVRIN_ROSH_CHODESH, -1),
        ovrin_get_parasha_string(1, 0),
        ovrin_get_parasha_string(22, 1),
    };
    for (const char *name : names) {
        ASSERT_NE(name, nullptr) << where;
        if (hebrew)
            EXPECT_TRUE(starts_hebrew(name)) << where << ": " << name;
        else
            EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << where << ": " << name;
    }
}

// Sets LC_MESSAGES and restores it when the scope ends.
class MessagesLocale {
public:
    explicit MessagesLocale(const char *name) : saved_(setlocale(LC_MESSAGES, nullptr)) {
        set_ = setlocale(LC_MESSAGES, name) != nullptr;
    }
    ~MessagesLocale() { setlocale(LC_MESSAGES, saved_.c_str()); }
    bool set() const { return set_; }

private:
    std::string saved_;
    bool set_ = false;
};

TEST(Names, EnglishUnderTheCLocale) {
    MessagesLocale c("C");
    ASSERT_TRUE(c.set());
    expect_language(false, "C");
    EXPECT_STREQ(ovrin_get_month_string(9, 0), "September");
    EXPECT_STREQ(ovrin_get_month_string(9, -1), "Sep");
    EXPECT_STREQ(ovrin_get_hebrew_month_string(13, 0), "Adar I");
    EXPECT_STREQ(ovrin_get_day_string(4, 0), "Wednesday");
    EXPECT_STREQ(ovrin_get_day_string(4, -5), "Wed");  // any negative form is short
    EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_YOM_HAATZMAUT, 0), "Yom HaAtzma'ut");
    EXPECT_STREQ(ovrin_get_parasha_string(1, 0), "Bereshit");
    EXPECT_STREQ(ovrin_get_parasha_string(54, 0), "Vezot Haberakhah");
    EXPECT_STREQ(ovrin_get_parasha_string(22, 1), "Vayakhel-Pekudei");
    EXPECT_STREQ(ovrin_get_parasha_string(51, 1), "Nitzavim-Vayelech");
}

TEST(Names, HebrewUnderAHebrewMessagesLocale) {
    if (!suite_test::LocaleAvailable("he_IL.UTF-8"))
        GTEST_SKIP() << "locale he_IL.UTF-8 is not installed (scripts/install-deps makes it)";
    {
        MessagesLocale hebrew("he_IL.UTF-8");
        expect_language(true, "he_IL.UTF-8");
        EXPECT_STREQ(ovrin_get_month_string(1, 0), "ינואר");
        EXPECT_STREQ(ovrin_get_month_string(1, -1), "ינו׳");
        EXPECT_STREQ(ovrin_get_hebrew_month_string(14, 0), "אדר ב׳");
        EXPECT_STREQ(ovrin_get_day_string(7, -1), "ש׳");
        EXPECT_STREQ(ovrin_get_holyday_string(OVRIN_TU_BISHVAT, 0), "ט״ו בשבט");
        EXPECT_STREQ(ovrin_get_parasha_string(42, 1), "מטות-מסעי");
        // Every holiday and every portion has its own Hebrew name.
        for (int number = 1; number <= 54; ++number) {
            EXPECT_TRUE(starts_hebrew(ovrin_get_parasha_string(number, 0))) << number;
            if (number > 1) {
                EXPECT_STRNE(ovrin_get_parasha_string(number, 0),
                             ovrin_get_parasha_string(number - 1, 0));
            }
        }
        for (int code = 1; code < OVRIN_HOLYDAY_COUNT; ++code) {
            EXPECT_TRUE(starts_hebrew(ovrin_get_holyday_string(code, 0))) << code;
            if (code > 1) {
                EXPECT_STRNE(ovrin_get_holyday_string(code, 0),
                             ovrin_get_holyday_string(code - 1, 0));
            }
        }
    }
    // Only the messages category counts.
    std::string saved = setlocale(LC_ALL, nullptr);
    setlocale(LC_ALL, "he_IL.UTF-8");
    setlocale(LC_MESSAGES, "C");
    expect_language(false, "LC_ALL Hebrew but LC_MESSAGES C");
    setlocale(LC_ALL, saved.c_str());
}

// Locales whose names start like Hebrew's but whose language is another (or
// no language beyond its first letter) give English; a language of exactly
// "he" gives Hebrew whatever follows it. They are copies of C.UTF-8 under
// these names, found through LOCPATH.
TEST(Names, OnlyTheLanguageHeIsHebrew) {
    const std::filesystem::path c_utf8 = "/usr/lib/locale/C.utf8";
    if (!std::filesystem::is_directory(c_utf8))
        GTEST_SKIP() << c_utf8 << " missing (Debian package libc-bin)";
    const struct {
        const char *name;
        bool hebrew;
    } cases[] = {
        {"hex_XX.UTF-8", false}, {"h_XX.UTF-8", false}, {"heb.UTF-8", false},
        {"he_XX.UTF-8", true},   {"he.UTF-8", true},    {"he_XX.UTF-8@variant", true},
    };
    const std::string folder = suite_test::TempPath("locales");
    std::filesystem::create_directories(folder);
    for (const auto &c : cases) {
        std::string stored = c.name;
        stored.replace(stored.find("UTF-8"), 5, "utf8");
        std::filesystem::copy(c_utf8, folder + "/" + stored,
                              std::filesystem::copy_options::recursive);
    }
    setenv("LOCPATH", folder.c_str(), 1);
    for (const auto &c : cases) {
        MessagesLocale locale(c.name);
        ASSERT_TRUE(locale.set()) << c.name;
        expect_language(c.hebrew, c.name);
    }
    unsetenv("LOCPATH");
}

TEST(Names, NumbersThatNameNothingGiveTheEmptyString) {
    for (int32_t bad : {0, -1, 13, INT32_MIN, INT32_MAX}) {
        EXPECT_STREQ(ovrin_get_month_string(bad, 0), "");
        EXPECT_STREQ(ovrin_get_day_string(bad == 13 ? 8 : bad, -1), "");
    }
    for (int32_t bad : {0, 15, INT32_MIN, INT32_MAX})
        EXPECT_STREQ(ovrin_get_hebrew_month_string(bad, 0), "");
    for (int32_t bad : {0, static_cast<int32_t>(OVRIN_HOLYDAY_COUNT), -1, INT32_MAX})
        EXPECT_STREQ(ovrin_get_holyday_string(bad, 0), "");
    for (int32_t bad : {0, 55, -1, INT32_MIN, INT32_MAX})
        EXPECT_STREQ(ovrin_get_parasha_string(bad, 0), "");
    // A portion that is never read with the next has no joint name.
    for (int32_t alone : {1, 23, 54})
        EXPECT_STREQ(ovrin_get_parasha_string(alone, 1), "");
}

TEST(Numerals, HebrewLettersInEveryLocale) {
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
        // A whole number of thousands: the letters and the geresh alone.
        {1000, "א׳"},
        {5000, "ה׳"},
        {6000, "ו׳"},
        {13000, "יג׳"},
        {15000, "טו׳"},
        {13760, "יג׳תש״ס"},
        {15015, "טו׳ט״ו"},
        {999999, "תתקצט׳תתקצ״ט"},
        {0, ""},
        {-5, ""},
        {1000000, ""},
        {INT32_MIN, ""},
        {INT32_MAX, ""},
    };
    for (const char *locale : {"C", "he_IL.UTF-8"}) {
        MessagesLocale messages(locale);
        if (!messages.set())
            continue;
        for (const auto &c : cases)
            EXPECT_STREQ(ovrin_get_int_string(c.number), c.numeral) << c.number << " " << locale;
    }
}

// The reentrant form writes the same numeral, returns its length, and never
// needs more than OVRIN_INT_STRING_SIZE bytes.
TEST(Numerals, CallersBufferHoldsTheSameNumeralForEveryNumber) {
    char buffer[OVRIN_INT_STRING_SIZE];
    for (int32_t n = -1; n <= 1000000; ++n) {
        int length = ovrin_get_int_string_r(n, buffer, sizeof buffer);
        const char *shared = ovrin_get_int_string(n);
        ASSERT_EQ(length, static_cast<int>(std::strlen(shared))) << n;
        ASSERT_LT(length, OVRIN_INT_STRING_SIZE) << n;
        ASSERT_STREQ(buffer, shared) << n;
    }
}

TEST(Numerals, TwoNumeralsInOnePrintf) {
    char year[OVRIN_INT_STRING_SIZE];
    char day[OVRIN_INT_STRING_SIZE];
    char line[100];
    std::snprintf(line, sizeof line, "%s %s", (ovrin_get_int_string_r(15, day, sizeof day), day),
                  (ovrin_get_int_string_r(5787, year, sizeof year), year));
    EXPECT_STREQ(line, "ט״ו ה׳תשפ״ז");
}

// A short buffer: cut after a whole letter or mark, NUL-terminated, and the
// full length returned, as snprintf does.
TEST(Numerals, ShortBufferIsCutAtALetter) {
    const std::string full = "ה׳תשפ״ז";  // 7 letters and marks, 14 bytes
    for (size_t size = 1; size <= full.size() + 1; ++size) {
        char buffer[OVRIN_INT_STRING_SIZE];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(ovrin_get_int_string_r(5787, buffer, size), 14) << size;
        size_t kept = (size - 1) / 2 * 2;
        EXPECT_EQ(std::string(buffer), full.substr(0, kept)) << size;
        EXPECT_EQ(buffer[size], 'x') << size;  // nothing past the given size
    }
    EXPECT_EQ(ovrin_get_int_string_r(5787, nullptr, 0), 14);
    char untouched = 'x';
    EXPECT_EQ(ovrin_get_int_string_r(0, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

}  // namespace
