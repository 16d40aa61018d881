// Events (-e): the Torah portion, the Omer, candle lighting and havdalah
// against a peer calendar's table, the holiday lines, the language, and the
// values of -L, -z, -b and -m.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "quilm_run.h"
#include "test_files.h"

namespace {

const suite_test::RunOptions on_day = QuilmOn("2026-09-14");

struct EventLine {
    int day;
    std::string category;  // parashat, omer, candles, havdalah or holiday
    std::string value;     // the day of the Omer, the clock time, or the text
};

// The event lines of a one-month text run: between the six week lines and
// the empty line that ends the month.
std::vector<EventLine> event_lines(const std::string &output) {
    std::vector<std::string> lines = suite_test::SplitLines(output);
    std::vector<EventLine> events;
    EXPECT_GE(lines.size(), 10u) << output;
    if (lines.size() < 10)
        return events;
    EXPECT_EQ(lines.back(), "");
    for (size_t i = 9; i + 1 < lines.size(); i++) {
        const std::string &line = lines[i];
        size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        std::string text = line.substr(tab + 1);
        EventLine event{std::atoi(line.c_str()), "holiday", text};
        const std::pair<const char *, const char *> prefixes[] = {{"Parashat ", "parashat"},
                                                                  {"Omer day ", "omer"},
                                                                  {"Candle lighting ", "candles"},
                                                                  {"Havdalah ", "havdalah"}};
        for (const auto &[prefix, category] : prefixes) {
            if (text.rfind(prefix, 0) == 0) {
                event.category = category;
                event.value = text.substr(std::string(prefix).size());
            }
        }
        events.push_back(event);
    }
    return events;
}

int minutes_of(const std::string &clock) {
    return std::atoi(clock.c_str()) * 60 + std::atoi(clock.c_str() + 3);
}

struct TableRun {
    std::vector<std::string> args;
    std::vector<EventLine> expected;
};

// data/evenings.tsv (made by data/make_evening_table.mjs): a "run" line with
// the arguments, then day, category and value of each event of that run.
std::vector<TableRun> evening_table() {
    std::vector<TableRun> runs;
    for (const std::string &line :
         suite_test::SplitLines(suite_test::ReadFile(QUILM_TEST_DATA "/evenings.tsv"))) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (fields.empty())
            continue;
        if (fields[0] == "run") {
            runs.push_back({{fields.begin() + 1, fields.end()}, {}});
        } else if (!runs.empty()) {
            fields.resize(3);
            runs.back().expected.push_back({std::atoi(fields[0].c_str()), fields[1], fields[2]});
        }
    }
    return runs;
}

// Places from Jerusalem to Helsinki (no nightfall by degrees in June) to
// Buenos Aires, both schedules, changes of daylight saving time: the same
// days carry a portion, a day of the Omer, candle lighting and havdalah as
// in the peer's table, the times within one minute.
TEST(QuilmEvents, EveningsAgreeWithThePeerTable) {
    std::vector<TableRun> runs = evening_table();
    ASSERT_GE(runs.size(), 10u);
    for (const TableRun &run : runs) {
        std::string shown;
        for (const std::string &arg : run.args)
            shown += arg + " ";
        suite_test::RunResult r = RunQuilm(run.args, on_day);
        ASSERT_EQ(r.status, 0) << shown << r.err;
        std::multimap<std::pair<int, std::string>, std::string> got;
        for (const EventLine &event : event_lines(r.out)) {
            if (event.category != "holiday")
                got.insert({{event.day, event.category}, event.value});
        }
        EXPECT_EQ(got.size(), run.expected.size()) << shown;
        for (const EventLine &want : run.expected) {
            auto found = got.find({want.day, want.category});
            if (found == got.end()) {
                ADD_FAILURE() << shown << ": no " << want.category << " on " << want.day;
                continue;
            }
            if (want.category == "omer") {
                EXPECT_EQ(found->second, want.value) << shown << want.day;
            } else if (want.category != "parashat") {
                EXPECT_LE(std::abs(minutes_of(found->second) - minutes_of(want.value)), 1)
                    << shown << want.category << " on " << want.day << ": " << found->second
                    << ", peer " << want.value;
            }
            got.erase(found);
        }
        for (const auto &[key, value] : got)
            ADD_FAILURE() << shown << ": " << key.second << " " << value << " on " << key.first
                          << " not in the peer's table";
    }
}

// The holiday lines are the marked days of the grid, one each, by the names
// the library gives; every line is a day of the month, in date order.
TEST(QuilmEvents, HolidayLinesFollowTheGridInDateOrder) {
    suite_test::RunResult r = RunQuilm({"-e", "9", "2026"}, on_day);
    ASSERT_EQ(r.status, 0) << r.err;
    // The month as without -e, the events before its closing empty line.
    std::string month = RunQuilm({"9", "2026"}, on_day).out;
    month.pop_back();
    EXPECT_EQ(r.out.rfind(month, 0), 0u);
    std::vector<EventLine> events = event_lines(r.out);
    std::vector<std::string> holidays;
    int last_day = 0;
    for (const EventLine &event : events) {
        EXPECT_GE(event.day, last_day);
        EXPECT_LE(event.day, 30);
        last_day = event.day;
        if (event.category == "holiday")
            holidays.push_back(std::to_string(event.day) + " " + event.value);
    }
    const std::vector<std::string> expected = {
        "12 Rosh Hashana I",     "13 Rosh Hashana II",    "14 Tzom Gedaliah",
        "21 Yom Kippur",         "26 Sukkot I",           "27 Chol HaMoed Sukkot",
        "28 Chol HaMoed Sukkot", "29 Chol HaMoed Sukkot", "30 Chol HaMoed Sukkot"};
    EXPECT_EQ(holidays, expected);
    // Without a place there are no times.
    for (const EventLine &event : events)
        EXPECT_TRUE(event.category != "candles" && event.category != "havdalah") << event.value;
}

TEST(QuilmEvents, HebrewTextUnderAHebrewLocale) {
    if (!suite_test::LocaleAvailable("he_IL.UTF-8"))
        GTEST_SKIP() << "locale he_IL.UTF-8 not generated";
    suite_test::RunResult r =
        RunQuilm({"-e", "-L", "Jerusalem", "4", "2026"}, QuilmOn("2026-09-14", "he_IL.UTF-8"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = suite_test::SplitLines(r.out);
    std::set<std::string> words;
    for (size_t i = 9; i + 1 < lines.size(); i++) {
        std::string text = lines[i].substr(lines[i].find('\t') + 1);
        for (char c : text)
            EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << text;
        words.insert(text.substr(0, text.find(' ')));
    }
    for (const char *word : {"פרשת", "יום", "הדלקת", "הבדלה"})
        EXPECT_EQ(words.count(word), 1u) << word;
}

// A city is its coordinates, its zone and its custom; the name is matched
// without regard to case; TZ gives the zone of bare coordinates.
TEST(QuilmEvents, ACityIsItsCoordinatesZoneAndCustom) {
    const std::string jerusalem = RunQuilm({"-e", "-L", "Jerusalem", "9", "2026"}, on_day).out;
    EXPECT_NE(jerusalem.find("\tCandle lighting "), std::string::npos) << jerusalem;
    const std::vector<std::string> same[] = {
        {"-e", "-L", "jERUSALEM", "9", "2026"},
        {"-e", "-L", "31.778,35.235", "-z", "Asia/Jerusalem", "-b", "40", "9", "2026"},
        {"-e", "-z", "Asia/Jerusalem", "-L", "+31.778,35.2350", "-b", "40", "-m", "8.5d", "9",
         "2026"},
    };
    for (const auto &args : same)
        EXPECT_EQ(RunQuilm(args, on_day).out, jerusalem) << args[2];
    suite_test::RunOptions in_zone = on_day;
    in_zone.environment["TZ"] = "Asia/Jerusalem";
    EXPECT_EQ(RunQuilm({"-e", "-L", "31.778,35.235", "-b", "40", "9", "2026"}, in_zone).out,
              jerusalem);
    // -z overrides the city's zone: Jerusalem's times in UTC, three hours
    // earlier in summer time.
    std::vector<EventLine> local = event_lines(jerusalem);
    std::vector<EventLine> utc =
        event_lines(RunQuilm({"-e", "-L", "Jerusalem", "-z", "UTC", "9", "2026"}, on_day).out);
    ASSERT_EQ(local.size(), utc.size());
    for (size_t i = 0; i < local.size(); i++) {
        if (local[i].category == "candles" && local[i].day < 25) {
            EXPECT_EQ(minutes_of(local[i].value) - minutes_of(utc[i].value), 180) << local[i].day;
        }
    }
}

// The options of place and rules alone change nothing: they only set what
// -e and -c compute.
TEST(QuilmEvents, PlaceOptionsAloneChangeNothing) {
    for (const char *html : {"-d", "-h"}) {
        EXPECT_EQ(
            RunQuilm({html, "-L", "Jerusalem", "-z", "UTC", "-b", "30", "-m", "42", "9", "2026"},
                     on_day)
                .out,
            RunQuilm({html, "9", "2026"}, on_day).out);
    }
}

TEST(QuilmEvents, BadValuesSayWhatIsWrongAndWriteNothing) {
    struct BadValue {
        std::vector<std::string> args;
        const char *message_start;
    };
    const BadValue cases[] = {
        {{"-L", "95,0"}, "quilm: -L 95,0: the latitude"},
        {{"-L", "-90.5,0"}, "quilm: -L -90.5,0: the latitude"},
        {{"-L", "10,180.01"}, "quilm: -L 10,180.01: the longitude"},
        {{"-L", "Atlantis"}, "quilm: -L Atlantis: unknown city"},
        {{"-L", ""}, "quilm: -L : unknown city"},
        {{"-L", "31.7,"}, "quilm: -L 31.7,: not latitude,longitude"},
        {{"-L", "0x1f,2"}, "quilm: -L 0x1f,2: not latitude,longitude"},
        {{"-L", "nan,2"}, "quilm: -L nan,2: not latitude,longitude"},
        {{"-L", "1,2,3"}, "quilm: -L 1,2,3: not latitude,longitude"},
        {{"-b", "-5"}, "quilm: -b -5: not a whole number"},
        {{"-b", "181"}, "quilm: -b 181: not a whole number"},
        {{"-b", "1.5"}, "quilm: -b 1.5: not a whole number"},
        {{"-m", "0"}, "quilm: -m 0: not minutes"},
        {{"-m", "8.5x"}, "quilm: -m 8.5x: not minutes"},
        {{"-m", "90d"}, "quilm: -m 90d: not degrees"},
        {{"-m", "d"}, "quilm: -m d: not degrees"},
        {{"-z", "Mars/Olympus_Mons"}, "quilm: -z Mars/Olympus_Mons: unknown time zone"},
        {{"-z", "../../etc/passwd"}, "quilm: -z ../../etc/passwd: unknown time zone"},
        {{"-z", "/etc/passwd"}, "quilm: -z /etc/passwd: unknown time zone"},
        {{"-z", "Europe"}, "quilm: -z Europe: unknown time zone"},
    };
    for (const BadValue &c : cases) {
        for (const char *mode : {"-e", "-c", "-h"}) {
            std::vector<std::string> args = {mode};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"9", "2026"});
            suite_test::RunResult r = RunQuilm(args, on_day);
            EXPECT_EQ(r.status, 1) << c.message_start;
            EXPECT_EQ(r.out, "") << c.message_start;
            EXPECT_EQ(r.err.rfind(c.message_start, 0), 0u) << r.err;
            EXPECT_EQ(suite_test::CountOf(r.err, "\n"), 1u) << r.err;
        }
    }
    // A value left out is a usage case, as any other.
    suite_test::RunResult r = RunQuilm({"9", "2026", "-L"}, on_day);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, RunQuilm({"-s"}, on_day).out);
}

}  // namespace
