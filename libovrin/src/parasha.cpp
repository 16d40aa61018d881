// The weekly Torah portion and the Omer.
//
// The portions of a Hebrew year are laid out once per year and schedule,
// from the rules that tie them to the festivals:
//   - Before Sukkot: Ha'azinu, and Vayelech before it when there are two
//     Saturdays without a festival between Rosh Hashana and Sukkot.
//   - From the first Saturday after Simchat Torah to Pesach: Bereshit at
//     least through Tzav (a leap year: through Metzora).
//   - From Pesach to Shavuot: at least through Bamidbar; from Shavuot to
//     Tisha b'Av at least through Devarim, read on the Saturday before the
//     fast (or on 9 Av itself when the fast is put off to Sunday).
//   - After Tisha b'Av: Va'etchanan through Nitzavim, with Vayelech joined
//     to it when the next year has no room for Vayelech.
// Inside each stretch, when there are fewer Saturdays than portions, the
// joinable pairs are read together in a fixed order of preference; when
// there are more, the next stretch's first portions move up. The two
// schedules differ only in their Saturdays: in Israel 22 Nisan and 7 Sivan
// are no festival days, so there they take a portion.
#include <algorithm>
#include <initializer_list>

#include "gregorian.h"
#include "hebrew.h"
#include "ovrin.h"
#include "parasha_table.h"

namespace ovrin {

namespace {

constexpr int kMaxSaturdays = 55;  // a year of 385 days has at most 55

static_assert(joinable(kVayakhel) && joinable(kTazria) && joinable(kAchareiMot) &&
                  joinable(kBehar) && joinable(kChukat) && joinable(kMatot) && joinable(kNitzavim),
              "the pairs that the layout joins have a joint name");

struct Reading {
    int8_t portion;  // 0: none, the Saturday has a reading of its own
    bool combined;   // read with the next portion
};

struct YearReadings {
    int64_t year = 0;            // 0: not laid out yet
    int64_t first_saturday = 0;  // Julian day
    int count = 0;
    Reading weeks[kMaxSaturdays] = {};
    bool regular[kMaxSaturdays] = {};  // a Saturday that takes a portion
};

// A Saturday takes the week's portion unless it is a festival day or an
// intermediate day: those have readings of their own.
bool regular_saturday(int64_t julian_day, bool diaspora) {
    OvrinDate d;
    ovrin_set_jd(&d, static_cast<int32_t>(julian_day));
    int code = ovrin_get_holyday(&d, diaspora ? 1 : 0);
    return ovrin_get_holyday_type(code) != 1 && code != OVRIN_CHOL_HAMOED_SUKKOT &&
           code != OVRIN_CHOL_HAMOED_PESACH;
}

// The index of the first Saturday on or after a Julian day (clamped to the
// year).
int week_at(const YearReadings &r, int64_t julian_day) {
    int64_t week = floor_div(julian_day - r.first_saturday + 6, 7);
    return static_cast<int>(std::clamp<int64_t>(week, 0, r.count));
}

// Reads the portions from `first` on over the regular Saturdays of weeks
// [begin, end), at least through `through`: when there are fewer Saturdays
// than that, the pairs of `preference` are joined in that order; when there
// are more, the portions after `through` follow. Returns the next portion.
int lay_out(YearReadings &r, int begin, int end, int first, int through,
            std::initializer_list<int> preference) {
    int saturdays = 0;
    for (int w = begin; w < end; ++w)
        saturdays += r.regular[w] ? 1 : 0;
    bool join[kParashaCount + 1] = {};
    int surplus = through - first + 1 - saturdays;
    for (int pair : preference) {
        if (surplus <= 0)
            break;
        if (pair >= first && pair < through) {
            join[pair] = true;
            --surplus;
        }
    }
    int portion = first;
    for (int w = begin; w < end && portion <= kParashaCount; ++w) {
        if (!r.regular[w])
            continue;
        r.weeks[w] = Reading{static_cast<int8_t>(portion), join[portion]};
        portion += join[portion] ? 2 : 1;
    }
    return portion;
}

void lay_out_year(YearReadings &r, const HebrewYear &y) {
    bool leap = y.leap();
    int32_t nisan = leap ? 7 : 6;  // month positions
    int64_t pesach = y.new_year + hebrew_month_offset(y, nisan) + 14;
    int64_t shavuot = y.new_year + hebrew_month_offset(y, nisan + 2) + 5;
    int64_t tisha_bav = y.new_year + hebrew_month_offset(y, nisan + 4) + 8;
    int sukkot = week_at(r, y.new_year + 14);
    int after_simchat_torah = week_at(r, y.new_year + 22);
    int pesach_week = week_at(r, pesach);
    int shavuot_week = week_at(r, shavuot);
    int after_tisha_bav = week_at(r, tisha_bav + 1);

    int before_sukkot = 0;
    for (int w = 0; w < sukkot; ++w)
        before_sukkot += r.regular[w] ? 1 : 0;
    lay_out(r, 0, sukkot, kHaazinu - before_sukkot + 1, kHaazinu, {});
    int next = lay_out(r, after_simchat_torah, pesach_week, kBereshit, leap ? kMetzora : kTzav,
                       {kVayakhel, kTazria});
    next = lay_out(r, pesach_week, shavuot_week, next, kBamidbar, {kTazria, kAchareiMot, kBehar});
    next = lay_out(r, shavuot_week, after_tisha_bav, next, kDevarim, {kMatot, kChukat});
    // Vayelech waits for the next year when that begins on a Monday or a
    // Tuesday: then two Saturdays come before its Sukkot.
    int32_t next_weekday = weekday_of(y.new_year + y.length);
    bool room_next_year = next_weekday == 2 || next_weekday == 3;
    lay_out(r, after_tisha_bav, r.count, next, room_next_year ? kNitzavim : kVayelech, {kNitzavim});
}

void begin_year(YearReadings &r, int64_t year, bool diaspora) {
    HebrewYear y = hebrew_year_at(year);
    r = YearReadings{};
    r.year = year;
    r.first_saturday = y.new_year + floor_mod(7 - weekday_of(y.new_year), 7);
    r.count = static_cast<int>(floor_div(y.new_year + y.length - r.first_saturday + 6, 7));
    for (int w = 0; w < r.count; ++w)
        r.regular[w] = regular_saturday(r.first_saturday + 7 * w, diaspora);
    lay_out_year(r, y);
}

// The layout of a year and schedule; the last one of each schedule is kept.
const YearReadings &readings_of(int64_t year, bool diaspora) {
    thread_local YearReadings cache[2];
    YearReadings &r = cache[diaspora ? 1 : 0];
    if (r.year == year)
        return r;
    begin_year(r, year, diaspora);
    return r;
}

}  // namespace

}  // namespace ovrin

using namespace ovrin;

extern "C" int ovrin_get_parasha(const OvrinDate *date, int32_t diaspora, int32_t *combined) {
    if (combined != nullptr)
        *combined = 0;
    if (date == nullptr || date->julian_day < OVRIN_JD_MIN || date->julian_day > OVRIN_JD_MAX ||
        weekday_of(date->julian_day) != 7)
        return 0;
    HebrewYear y = hebrew_year_of_jd(date->julian_day);
    const YearReadings &r = readings_of(y.year, diaspora != 0);
    Reading reading = r.weeks[(date->julian_day - r.first_saturday) / 7];
    if (combined != nullptr)
        *combined = reading.combined ? 1 : 0;
    return reading.portion;
}

extern "C" int ovrin_get_omer(const OvrinDate *date) {
    if (date == nullptr || date->julian_day < OVRIN_JD_MIN || date->julian_day > OVRIN_JD_MAX)
        return 0;
    HebrewYear y = hebrew_year_of_jd(date->julian_day);
    int64_t sixteenth_of_nisan = y.new_year + hebrew_month_offset(y, y.leap() ? 7 : 6) + 15;
    int64_t day = date->julian_day - sixteenth_of_nisan + 1;
    return day >= 1 && day <= 49 ? static_cast<int>(day) : 0;
}
