// Sun times, candle lighting and havdalah against tables of an independent
// calculation (tests/data/sun_times.tsv and evenings.tsv, made by
// make_evenings.mjs and make_sun_times.py): within a minute, and none
// exactly where the tables have none (polar day and night); which evenings
// of 1900..2100 have which (evening_days.tsv, by make_evening_days.mjs);
// then elevation and the bounds of the calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "ovrin.h"
#include "reference_tables.h"

namespace {

using namespace reference;

// The bound is inclusive on both sides: 60 seconds early or late passes, 61 fails.
constexpr int64_t kTolerance = 60;  // seconds

// One row of places.tsv. The diaspora flag in its rules is only a starting value, which the
// evening test sets in a copy.
struct Place {
    OvrinPlace where;
    OvrinEveningRules rules;
};

std::map<std::string, Place> places() {
    std::map<std::string, Place> out;
    for (const auto &r : read_table("places.tsv")) {
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
        // has to return the map.
        EXPECT_EQ(r.size(), 6u);
        Place p{};
        p.where = OvrinPlace{std::stod(r[1]), std::stod(r[2]), 0.0};
        // The leading 0 is the diaspora flag, and column 3 of the table is not read. The 8.5
        // degrees is fixed here, the same angle the dusk column of sun_times.tsv is checked with.
        p.rules = OvrinEveningRules{0, number(r[4]), number(r[5]), 8.5};
        out[r[0]] = p;
    }
    return out;
}

// One call's answer against a table's: "-" for none, else seconds. The
// call writes the time through its argument.
template <typename Call>
void expect_time(Call call, const std::string &expected, const std::string &what) {
    int64_t when = 0;
    int ok = call(&when);
    // For "-" only the return value counts: the call must give 0, and the time is not looked at.
    if (expected == "-") {
        EXPECT_EQ(ok, 0) << what << " has no time";
        return;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next time, and a
    // time that was never written is not compared.
    ASSERT_EQ(ok, 1) << what << " should be at " << expected;
    EXPECT_LE(std::llabs(when - std::stoll(expected)), kTolerance) << what;
}

// The columns are place, date, sunrise, sunset, dawn and dusk, with dawn taken at 16.1 degrees and
// dusk at 8.5.
TEST(SunTimes, AgreeWithTheReferenceWithinAMinute) {
    auto all = places();
    auto rows = read_table("sun_times.tsv");
    ASSERT_GT(rows.size(), 3000u);
    int none = 0;
    for (const auto &r : rows) {
        ASSERT_EQ(r.size(), 6u);
        // A place name missing from places.tsv makes at() throw, which fails the test instead of
        // using a zeroed place.
        const OvrinPlace &place = all.at(r[0]).where;
        OvrinDate d = date_of(r[1]);
        std::string what = r[0] + " " + r[1];
        // Adapts the calls that take an angle to the one-argument form expect_time wants. The
        // function and the angle are captured by value because they are parameters of the outer
        // lambda and are gone when the inner one runs; the date and place outlive it.
        auto at = [&](auto sun_call, double degrees) {
            return [&, sun_call, degrees](int64_t *when) {
                return sun_call(&d, &place, degrees, when);
            };
        };
        expect_time([&](int64_t *when) { return ovrin_get_sunrise(&d, &place, when); }, r[2],
                    what + " sunrise");
        expect_time([&](int64_t *when) { return ovrin_get_sunset(&d, &place, when); }, r[3],
                    what + " sunset");
        expect_time(at(ovrin_get_dawn, 16.1), r[4], what + " dawn");
        expect_time(at(ovrin_get_dusk, 8.5), r[5], what + " dusk");
        // Counts the rows without a sunset, so that the check after the loop shows the "-" branch
        // was really exercised.
        none += r[3] == "-" ? 1 : 0;
    }
    EXPECT_GT(none, 10);  // the polar summer is in the table
}

// Asks for candles and havdalah at each place, in both schedules, on each day of the two years,
// and looks the answer up in the table instead of walking the table.
TEST(Evenings, EveryEveningOf2025And2026AgreesWithTheReference) {
    auto all = places();
    std::map<std::tuple<std::string, int, int32_t, std::string>, std::string> expected;
    for (const auto &r : read_table("evenings.tsv")) {
        ASSERT_EQ(r.size(), 5u);
        // The key is place, schedule, Julian day and kind, "C" or "H". A repeated key would
        // replace the earlier time, and the size check below counts keys, not rows.
        expected[{r[0], number(r[1]), date_of(r[2]).julian_day, r[3]}] = r[4];
    }
    ASSERT_GT(expected.size(), 7000u);
    OvrinDate first = date_of("2025-01-01"), last = date_of("2026-12-31");
    for (const auto &[name, place] : all) {
        for (int diaspora = 0; diaspora <= 1; ++diaspora) {
            // The places are const here, so the schedule is set in a copy.
            OvrinEveningRules rules = place.rules;
            rules.diaspora = diaspora;
            for (const OvrinDate &d : days_between(first, last)) {
                std::string what = name + (diaspora ? " diaspora " : " Israel ") + day_text(d);
                for (const std::string kind : {"C", "H"}) {
                    // An evening with no entry is expected as "-", so a time given on an evening
                    // the table lacks is a failure.
                    auto it = expected.find({name, diaspora, d.julian_day, kind});
                    expect_time(
                        [&](int64_t *when) {
                            return kind == "C"
                                       ? ovrin_get_candle_lighting(&d, &place.where, &rules, when)
                                       : ovrin_get_havdalah(&d, &place.where, &rules, when);
                        },
                        it == expected.end() ? "-" : it->second, what + " " + kind);
                }
            }
        }
    }
}

// What an evening has, as evening_days.tsv writes it: Cs (candles before
// sunset), Cn (candles at nightfall), H (havdalah).
std::string evening_marks(const OvrinDate &d, const OvrinPlace &place,
                          const OvrinEveningRules &rules) {
    // The marks are joined in a fixed order, candles first: an evening with candles at nightfall
    // and then havdalah gives "CnH", and one with neither gives an empty string.
    std::string marks;
    int64_t candles = 0, sunset = 0, havdalah = 0;
    if (ovrin_get_candle_lighting(&d, &place, &rules, &candles)) {
        EXPECT_EQ(ovrin_get_sunset(&d, &place, &sunset), 1);
        // Candles at the very second of sunset count as "Cn", since only a strictly earlier time
        // is before it.
        marks += candles < sunset ? "Cs" : "Cn";
    }
    if (ovrin_get_havdalah(&d, &place, &rules, &havdalah))
        marks += "H";
    return marks;
}

TEST(Evenings, WhichEveningsOf1900To2100HaveCandlesOrHavdalah) {
    const OvrinPlace new_york{40.7128, -74.006, 0.0};
    auto rows = read_table("evening_days.tsv");
    // 201 years in two schedules make 402 rows.
    ASSERT_EQ(rows.size(), 402u);
    for (const auto &r : rows) {
        ASSERT_GE(r.size(), 2u);
        int32_t year = number(r[0]);
        OvrinEveningRules rules{number(r[1]), 18, 0, 8.5};
        // The table lists only the days that depart from the plain week, so the other days are
        // judged by weekday below.
        std::map<std::string, std::string> differing;  // MM-DD: marks
        std::stringstream tokens(r.size() > 2 ? r[2] : "");
        std::string token;
        // The first five characters are the day, the sixth is a separator and the rest are the
        // marks. A token that ends at the separator gives empty marks: nothing that evening, even
        // on a Friday.
        while (tokens >> token)
            differing[token.substr(0, 5)] = token.substr(6);
        OvrinDate first, last;
        ovrin_set_gdate(&first, 1, 1, year);
        ovrin_set_gdate(&last, 31, 12, year);
        for (const OvrinDate &d : days_between(first, last)) {
            // Two digits, a hyphen, two digits and the terminator take six bytes. The zero padding
            // is needed to match the table: 9 January is "01-09".
            char key[8];
            snprintf(key, sizeof key, "%02d-%02d", d.gregorian_month, d.gregorian_day);
            auto it = differing.find(key);
            // A listed day wins. Otherwise weekday 6, Friday, has candles before sunset, weekday
            // 7, Saturday, has havdalah, and the rest have nothing.
            std::string expected = it != differing.end()
                                       ? it->second
                                       : (d.weekday == 6 ? "Cs" : (d.weekday == 7 ? "H" : ""));
            EXPECT_EQ(evening_marks(d, new_york, rules), expected)
                << year << "-" << key << (rules.diaspora ? " diaspora" : " Israel");
        }
    }
}

// An observer above the land sees the horizon lower: sunrise earlier and
// sunset later (800 m: the horizon dips about 0.9 degrees, some 4 to 5
// minutes at Jerusalem's latitude), while the times by angle stay.
TEST(SunTimes, ElevationMovesSunriseAndSunsetOnly) {
    OvrinDate d = date_of("2026-03-20");
    OvrinPlace sea{31.778, 35.235, 0.0}, hill{31.778, 35.235, 800.0};
    int64_t rise_sea = 0, rise_hill = 0, set_sea = 0, set_hill = 0, dusk_sea = 0, dusk_hill = 0;
    // Each call returns 1 on success, so a sum of 6 means all six times were written before they
    // are compared.
    ASSERT_EQ(ovrin_get_sunrise(&d, &sea, &rise_sea) + ovrin_get_sunrise(&d, &hill, &rise_hill) +
                  ovrin_get_sunset(&d, &sea, &set_sea) + ovrin_get_sunset(&d, &hill, &set_hill) +
                  ovrin_get_dusk(&d, &sea, 8.5, &dusk_sea) +
                  ovrin_get_dusk(&d, &hill, 8.5, &dusk_hill),
              6);
    // The window of 210 to 330 seconds is 3.5 to 5.5 minutes, half a minute wider at each end than
    // the expected shift.
    EXPECT_GT(rise_sea - rise_hill, 210);
    EXPECT_LT(rise_sea - rise_hill, 330);
    EXPECT_GT(set_hill - set_sea, 210);
    EXPECT_LT(set_hill - set_sea, 330);
    // Exact equality, with no tolerance: height must not enter the dusk calculation at all.
    EXPECT_EQ(dusk_hill, dusk_sea);
}

// One variable holding 42 is passed to the refused calls, so a single comparison after a group
// shows whether any of them wrote to it.
TEST(SunTimes, BadArgumentsGiveNoneAndLeaveTheTime) {
    OvrinDate d = date_of("2026-06-01");
    const OvrinPlace good{51.5, -0.13, 0.0};
    // Latitude beyond 90, longitude beyond 180 and a height below zero, then values that are not
    // finite. NaN makes every ordered comparison false, so a plain test for too large or too small
    // would let it through.
    const OvrinPlace bad[] = {
        {90.5, 0, 0}, {-91, 0, 0}, {0, 180.5, 0}, {0, -181, 0},     {0, 0, -1},
        {NAN, 0, 0},  {0, NAN, 0}, {0, 0, NAN},   {0, 0, INFINITY},
    };
    int64_t when = 42;
    for (const OvrinPlace &p : bad) {
        EXPECT_EQ(ovrin_get_sunrise(&d, &p, &when), 0) << p.latitude << " " << p.longitude;
        EXPECT_EQ(ovrin_get_sunset(&d, &p, &when), 0) << p.latitude << " " << p.longitude;
        EXPECT_EQ(ovrin_get_dusk(&d, &p, 8.5, &when), 0) << p.latitude << " " << p.longitude;
    }
    // The angle must lie strictly between -90 and 90, so both ends are refused too.
    for (double degrees : {90.0, -90.0, std::nan(""), 1e300})
        EXPECT_EQ(ovrin_get_dawn(&d, &good, degrees, &when), 0) << degrees;
    EXPECT_EQ(ovrin_get_sunset(nullptr, &good, &when), 0);
    EXPECT_EQ(ovrin_get_sunset(&d, nullptr, &when), 0);
    EXPECT_EQ(ovrin_get_sunset(&d, &good, nullptr), 0);
    // Only the Julian day is changed and the other fields stay valid, so the refusal has to come
    // from that field.
    OvrinDate outside = d;
    outside.julian_day = OVRIN_JD_MAX + 1;
    EXPECT_EQ(ovrin_get_sunset(&outside, &good, &when), 0);
    // The poles have no sunrise or sunset by this reckoning; neither has
    // midsummer in London a dusk at 18 degrees.
    const OvrinPlace pole{90.0, 0.0, 0.0};
    EXPECT_EQ(ovrin_get_sunrise(&d, &pole, &when), 0);
    EXPECT_EQ(ovrin_get_dusk(&d, &good, 18.0, &when), 0);
    EXPECT_EQ(when, 42);

    OvrinEveningRules rules{1, 18, 0, 8.5};
    OvrinDate friday = date_of("2026-06-05");
    // The good call comes first to show that this Friday does have candles, so the refusals below
    // are due to the bad argument. It overwrites the time, which is why 42 is set again.
    ASSERT_EQ(ovrin_get_candle_lighting(&friday, &good, &rules, &when), 1);
    when = 42;
    const OvrinEveningRules bad_rules[] = {
        {1, -1, 0, 8.5}, {1, 18, -1, 8.5}, {1, 18, 0, 90.0}, {1, 18, 0, NAN}};
    for (const OvrinEveningRules &r : bad_rules)
        EXPECT_EQ(ovrin_get_candle_lighting(&friday, &good, &r, &when), 0) << r.candle_minutes;
    EXPECT_EQ(ovrin_get_candle_lighting(&friday, &good, nullptr, &when), 0);
    EXPECT_EQ(ovrin_get_candle_lighting(nullptr, &good, &rules, &when), 0);
    EXPECT_EQ(ovrin_get_havdalah(&friday, nullptr, &rules, &when), 0);
    EXPECT_EQ(ovrin_get_havdalah(&friday, &good, &rules, nullptr), 0);
    // The last day of the range has no next day to look at.
    OvrinDate last;
    ovrin_set_jd(&last, OVRIN_JD_MAX);
    EXPECT_EQ(ovrin_get_candle_lighting(&last, &good, &rules, &when), 0);
    EXPECT_EQ(ovrin_get_havdalah(&last, &good, &rules, &when), 0);
    EXPECT_EQ(when, 42);
}

}  // namespace
