// Sunrise, sunset, dawn and dusk of a record's day at a place.
#include <cmath>
#include <optional>

#include "ovrin.h"
#include "solar.h"

namespace ovrin {

namespace {

bool valid_place(const OvrinPlace *place) {
    return place != nullptr && place->latitude >= -90.0 && place->latitude <= 90.0 &&
           place->longitude >= -180.0 && place->longitude <= 180.0 && place->elevation >= 0.0 &&
           std::isfinite(place->elevation);
}

bool valid_day(const OvrinDate *date) {
    return date != nullptr && date->julian_day >= OVRIN_JD_MIN && date->julian_day <= OVRIN_JD_MAX;
}

// The crossing written to *when; 0 when an argument is bad or there is none.
int answer(const OvrinDate *date, const OvrinPlace *place, double depression, SunSide side,
           int64_t *when) {
    if (!valid_day(date) || !valid_place(place) || when == nullptr ||
        !(depression > -90.0 && depression < 90.0))
        return 0;
    std::optional<int64_t> t =
        sun_crossing(date->julian_day, place->latitude, place->longitude, depression, side);
    if (!t)
        return 0;
    *when = *t;
    return 1;
}

// Sunrise and sunset: the upper edge on the horizon, which an observer above
// the land sees lower by the dip of the horizon.
int rise_or_set(const OvrinDate *date, const OvrinPlace *place, SunSide side, int64_t *when) {
    if (!valid_place(place))
        return 0;
    return answer(date, place, kSunriseDepression + horizon_dip(place->elevation), side, when);
}

}  // namespace

}  // namespace ovrin

using namespace ovrin;

extern "C" int ovrin_get_sunrise(const OvrinDate *date, const OvrinPlace *place, int64_t *when) {
    return rise_or_set(date, place, SunSide::kMorning, when);
}

extern "C" int ovrin_get_sunset(const OvrinDate *date, const OvrinPlace *place, int64_t *when) {
    return rise_or_set(date, place, SunSide::kEvening, when);
}

extern "C" int ovrin_get_dawn(const OvrinDate *date, const OvrinPlace *place, double degrees,
                              int64_t *when) {
    return answer(date, place, degrees, SunSide::kMorning, when);
}

extern "C" int ovrin_get_dusk(const OvrinDate *date, const OvrinPlace *place, double degrees,
                              int64_t *when) {
    return answer(date, place, degrees, SunSide::kEvening, when);
}
