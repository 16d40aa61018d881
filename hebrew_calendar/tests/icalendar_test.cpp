// The iCalendar writer's folding and escaping, and the city table beside the
// manual that lists it.
#include "icalendar.h"

#include <gtest/gtest.h>

#include <string>

#include "city_table.h"
#include "test_files.h"

namespace {

TEST(QuilmIcalendarText, EscapesTheFourSpecialCharacters) {
    EXPECT_EQ(escape_text("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
    EXPECT_EQ(escape_text("Vayakhel-Pekudei: 18:05"), "Vayakhel-Pekudei: 18:05");
}

// Physical lines of at most 75 octets, continuations begin with a space, a
// fold never cuts a UTF-8 sequence, and unfolding gives the line back.
TEST(QuilmIcalendarText, FoldsAtSeventyFiveOctetsBetweenCharacters) {
    const std::string hebrew = "פרשת";  // two-octet letters
    const std::string cases[] = {
        std::string(75, 'a'),
        std::string(76, 'a'),
        std::string(200, 'b'),
        "SUMMARY:" + std::string(66, 'x') + hebrew + hebrew,  // a letter across octet 75
        "SUMMARY:" + std::string(67, 'x') + hebrew + hebrew,
        "SUMMARY:" +
            [&] {
                std::string many;
                for (int i = 0; i < 40; i++)
                    many += hebrew;
                return many;
            }(),
        "SUMMARY:" + std::string(60, 'x') + "\xe2\x80\x8f" + std::string(20, 'y'),  // 3 octets
    };
    for (const std::string &line : cases) {
        std::string out;
        append_content_line(line, out);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
        std::string unfolded;
        size_t start = 0;
        bool first = true;
        while (start < out.size()) {
            size_t end = out.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            std::string physical = out.substr(start, end - start);
            EXPECT_LE(physical.size(), 75u) << line;
            if (!first) {
                ASSERT_FALSE(physical.empty());
                EXPECT_EQ(physical[0], ' ');
                physical.erase(0, 1);
            }
            // No physical line starts inside a character.
            if (!physical.empty()) {
                EXPECT_NE(static_cast<unsigned char>(physical[0]) & 0xC0, 0x80) << line;
            }
            unfolded += physical;
            first = false;
            start = end + 2;
        }
        EXPECT_EQ(unfolded, line);
    }
}

// Every city of the table is in the manual's list, with its zone a file of
// the tz database here.
TEST(QuilmCities, TheManualListsEveryCityWithAKnownZone) {
    const std::string manual = suite_test::ReadFile(QUILM_MANUAL);
    ASSERT_GE(cities().size(), 60u);
    for (const City &city : cities()) {
        EXPECT_NE(manual.find("\\&" + std::string(city.name) + " (" + city.zone), std::string::npos)
            << city.name;
        EXPECT_EQ(find_city(city.name), &city);
        EXPECT_EQ(
            suite_test::ReadFile(std::string("/usr/share/zoneinfo/") + city.zone).rfind("TZif", 0),
            0u)
            << city.zone;
    }
    EXPECT_NE(manual.find("Jerusalem (Asia/Jerusalem; candles 40 minutes before sunset)"),
              std::string::npos);
    EXPECT_EQ(find_city("jerusalem")->candle_minutes, 40);
    EXPECT_EQ(find_city("NEW YORK")->candle_minutes, 18);
    EXPECT_EQ(find_city("Jerusalem "), nullptr);
}

}  // namespace
