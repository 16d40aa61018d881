// Candle lighting and havdalah: which evenings have them, from the day and
// the next, and at what time, from the sun.
#include "ovrin.h"

namespace ovrin {

namespace {

constexpr int32_t kFriday = 6;
constexpr int32_t kSaturday = 7;

bool valid_rules(const OvrinEveningRules *rules) {
    return rules != nullptr && rules->candle_minutes >= 0 && rules->nightfall_minutes >= 0 &&
           (rules->nightfall_minutes > 0 ||
            (rules->nightfall_degrees > -90.0 && rules->nightfall_degrees < 90.0));
}

bool festival_day(const OvrinDate &d, int32_t diaspora) {
    return ovrin_get_holyday_type(ovrin_get_holyday(&d, diaspora)) == 1;
}

bool rest_day(const OvrinDate &d, int32_t diaspora) {
    return d.weekday == kSaturday || festival_day(d, diaspora);
}

// The day of the record and the next one, in the schedule of the rules.
struct Evening {
    OvrinDate today;
    OvrinDate tomorrow;
    int32_t diaspora;
};

// The evening of the record, when the arguments are good and the next day
// is inside the range too.
bool evening_of(const OvrinDate *date, const OvrinEveningRules *rules, const int64_t *when,
                Evening &e) {
    if (date == nullptr || !valid_rules(rules) || when == nullptr ||
        date->julian_day < OVRIN_JD_MIN || date->julian_day >= OVRIN_JD_MAX)
        return false;
    ovrin_set_jd(&e.today, date->julian_day);
    ovrin_set_jd(&e.tomorrow, date->julian_day + 1);
    e.diaspora = rules->diaspora != 0 ? 1 : 0;
    return true;
}

// Sunset moved by that many minutes (before it when negative).
int from_sunset(const OvrinDate &d, const OvrinPlace *place, int64_t minutes, int64_t *when) {
    int64_t sunset = 0;
    if (!ovrin_get_sunset(&d, place, &sunset))
        return 0;
    *when = sunset + minutes * 60;
    return 1;
}

int nightfall(const OvrinDate &d, const OvrinPlace *place, const OvrinEveningRules &rules,
              int64_t *when) {
    if (rules.nightfall_minutes == 0)
        return ovrin_get_dusk(&d, place, rules.nightfall_degrees, when);
    return from_sunset(d, place, rules.nightfall_minutes, when);
}

}  // namespace

}  // namespace ovrin

using namespace ovrin;

extern "C" int ovrin_get_candle_lighting(const OvrinDate *date, const OvrinPlace *place,
                                         const OvrinEveningRules *rules, int64_t *when) {
    Evening e;
    if (!evening_of(date, rules, when, e))
        return 0;
    // A Friday's candles are before sunset, even on a festival day.
    if (e.today.weekday != kFriday) {
        if (!festival_day(e.tomorrow, e.diaspora))
            return 0;
        // The second night of a festival, or one that begins after Shabbat.
        if (rest_day(e.today, e.diaspora))
            return nightfall(e.today, place, *rules, when);
    }
    return from_sunset(e.today, place, -int64_t{rules->candle_minutes}, when);
}

extern "C" int ovrin_get_havdalah(const OvrinDate *date, const OvrinPlace *place,
                                  const OvrinEveningRules *rules, int64_t *when) {
    Evening e;
    if (!evening_of(date, rules, when, e) || !rest_day(e.today, e.diaspora) ||
        rest_day(e.tomorrow, e.diaspora))
        return 0;
    return nightfall(e.today, place, *rules, when);
}
