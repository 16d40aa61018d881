// Conversions per second of libovrin beside ICU's Hebrew calendar, over the
// days of one century (2000-01-01 .. 2099-12-31):
//   gregorian->hebrew  a Gregorian date in, the Hebrew date out
//   hebrew->gregorian  a Hebrew date in, the Gregorian date out
//   holiday lookup     a Julian day in, the day's holiday code out; ICU has
//                      no holidays, so its side only finds the fields that a
//                      lookup needs (Hebrew date and weekday): a lower bound.
// The days where the two differ are counted and shown: ICU 72 starts 5807
// (2046) a day late (its second postponement of a Sunday molad; see the
// ICU oracle test of libovrin), so 5806 and 5807 differ.
// A second table times the calls of libovrin 1.2, which ICU lacks, beside
// @hebcal/core's (week_calls.cpp; its rates come from hebcal_bench.mjs).
// usage: ovrin_bench [PEER_RATES]
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ovrin.h"
#include "rate.h"
#include "week_calls.h"

namespace {

constexpr double kMillisPerDay = 86400000.0;
constexpr int32_t kUnixEpochJd = 2440588;

struct Day {
    int32_t jd;
    int32_t gd, gm, gy;
    int32_t hd, hm, hy;
    int32_t icu_month;  // 0 Tishrei .. 5 Adar I, 6 Adar (II), 7 Nisan .. 12 Elul
};

int32_t icu_month_of(int32_t month) {
    if (month <= 5)
        return month - 1;
    if (month == 13)
        return 5;
    return month == 14 ? 6 : month;
}

long hebrew_fields(const OvrinDate &r) {
    return long{r.hebrew_day + r.hebrew_month + r.hebrew_year};
}

long gregorian_fields(const OvrinDate &r) {
    return long{r.gregorian_day + r.gregorian_month + r.gregorian_year};
}

OvrinDate from_gregorian(const Day &d) {
    OvrinDate r;
    ovrin_set_gdate(&r, d.gd, d.gm, d.gy);
    return r;
}

OvrinDate from_hebrew(const Day &d) {
    OvrinDate r;
    ovrin_set_hebrew_date(&r, d.hd, d.hm, d.hy);
    return r;
}

}  // namespace

int main(int argc, char **argv) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> hebrew(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=hebrew"), status));
    icu::GregorianCalendar gregorian(icu::TimeZone::getGMT()->clone(), icu::Locale("en"), status);
    if (U_FAILURE(status)) {
        fprintf(stderr, "ovrin_bench: ICU: %s\n", u_errorName(status));
        return 1;
    }

    std::vector<Day> days;
    OvrinDate first, last;
    ovrin_set_gdate(&first, 1, 1, 2000);
    ovrin_set_gdate(&last, 31, 12, 2099);
    for (int32_t jd = first.julian_day; jd <= last.julian_day; ++jd) {
        OvrinDate d;
        ovrin_set_jd(&d, jd);
        days.push_back(Day{jd, d.gregorian_day, d.gregorian_month, d.gregorian_year, d.hebrew_day,
                           d.hebrew_month, d.hebrew_year, icu_month_of(d.hebrew_month)});
    }

    size_t differing = 0;
    for (const Day &d : days) {
        hebrew->setTime((d.jd - kUnixEpochJd) * kMillisPerDay, status);
        if (hebrew->get(UCAL_EXTENDED_YEAR, status) != d.hy ||
            hebrew->get(UCAL_MONTH, status) != d.icu_month ||
            hebrew->get(UCAL_DATE, status) != d.hd)
            ++differing;
    }

    long sink = 0;
    const size_t n = days.size();
    double ovrin_g2h = rate(
        days, [](const Day &d) { return hebrew_fields(from_gregorian(d)); }, sink);
    double icu_g2h = rate(
        days,
        [&](const Day &d) {
            gregorian.clear();
            gregorian.set(d.gy, d.gm - 1, d.gd);
            hebrew->setTime(gregorian.getTime(status), status);
            return long{hebrew->get(UCAL_DATE, status) + hebrew->get(UCAL_MONTH, status) +
                        hebrew->get(UCAL_EXTENDED_YEAR, status)};
        },
        sink);
    double ovrin_h2g = rate(
        days, [](const Day &d) { return gregorian_fields(from_hebrew(d)); }, sink);
    double icu_h2g = rate(
        days,
        [&](const Day &d) {
            hebrew->clear();
            hebrew->set(UCAL_EXTENDED_YEAR, d.hy);
            hebrew->set(UCAL_MONTH, d.icu_month);
            hebrew->set(UCAL_DATE, d.hd);
            gregorian.setTime(hebrew->getTime(status), status);
            return long{gregorian.get(UCAL_DATE, status) + gregorian.get(UCAL_MONTH, status) +
                        gregorian.get(UCAL_EXTENDED_YEAR, status)};
        },
        sink);
    double ovrin_holy = rate(
        days,
        [](const Day &d) {
            OvrinDate r;
            ovrin_set_jd(&r, d.jd);
            return long{ovrin_get_holyday(&r, 0)};
        },
        sink);
    double icu_holy = rate(
        days,
        [&](const Day &d) {
            hebrew->setTime((d.jd - kUnixEpochJd) * kMillisPerDay, status);
            return long{hebrew->get(UCAL_DATE, status) + hebrew->get(UCAL_MONTH, status) +
                        hebrew->get(UCAL_EXTENDED_YEAR, status) +
                        hebrew->get(UCAL_DAY_OF_WEEK, status)};
        },
        sink);
    if (U_FAILURE(status)) {
        fprintf(stderr, "ovrin_bench: ICU: %s\n", u_errorName(status));
        return 1;
    }

    printf(
        "days of 2000..2099: %zu, ICU %s; days where ICU's Hebrew date differs: %zu"
        " (checksum %ld)\n",
        n, U_ICU_VERSION, differing, sink % 1000);
    printf("%-20s %14s %14s %8s\n", "operation", "libovrin/s", "ICU/s", "ratio");
    const struct {
        const char *name;
        double ours, theirs;
    } rows[] = {{"gregorian->hebrew", ovrin_g2h, icu_g2h},
                {"hebrew->gregorian", ovrin_h2g, icu_h2g},
                {"holiday lookup", ovrin_holy, icu_holy}};
    bool met = true;
    for (const auto &r : rows) {
        printf("%-20s %14.0f %14.0f %7.1fx\n", r.name, r.ours, r.theirs, r.ours / r.theirs);
        met = met && r.ours >= 3 * r.theirs;
    }
    printf("target (at least 3x ICU on every line): %s\n", met ? "met" : "NOT met");

    std::vector<int32_t> julian_days;
    for (const Day &d : days)
        julian_days.push_back(d.jd);
    print_week_calls(julian_days, argc > 1 ? argv[1] : nullptr, sink);
    return 0;
}
