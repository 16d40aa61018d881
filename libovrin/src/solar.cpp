// The NOAA solar position algorithm: the formulas of the NOAA Global
// Monitoring Laboratory's Solar Calculator ("General Solar Position
// Calculations" and its spreadsheet NOAA_Solar_Calculations_day.xls,
// gml.noaa.gov/grad/solcalc/), which take the low-precision series of Jean
// Meeus, Astronomical Algorithms (1991), chapters 24 and 27. The sun's
// position is computed for the time of the event itself: a first estimate
// at local solar noon, then refined twice.
#include "solar.h"

#include <cmath>
#include <numbers>

namespace ovrin {

namespace {

constexpr double kJulianDayOfEpoch = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr double kJ2000 = 2451545.0;
constexpr double kEarthRadius = 6371008.8;  // metres, the mean radius
constexpr int kRefinements = 3;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

struct SunPosition {
    double declination;       // radians
    double equation_of_time;  // minutes
};

// The sun at a (fractional) Julian day.
SunPosition sun_at(double julian_day) {
    double t = (julian_day - kJ2000) / 36525.0;  // Julian centuries from J2000.0
    double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    double mean_anomaly = radians(357.52911 + t * (35999.05029 - 0.0001537 * t));
    double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    double centre = std::sin(mean_anomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                    std::sin(2 * mean_anomaly) * (0.019993 - 0.000101 * t) +
                    std::sin(3 * mean_anomaly) * 0.000289;
    double omega = radians(125.04 - 1934.136 * t);
    double apparent_longitude =
        radians(mean_longitude + centre - 0.00569 - 0.00478 * std::sin(omega));
    double mean_obliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    double obliquity = radians(mean_obliquity + 0.00256 * std::cos(omega));

    SunPosition p;
    p.declination = std::asin(std::sin(obliquity) * std::sin(apparent_longitude));
    double y = std::tan(obliquity / 2) * std::tan(obliquity / 2);
    double l0 = radians(mean_longitude);
    p.equation_of_time =
        4.0 * degrees(y * std::sin(2 * l0) - 2 * eccentricity * std::sin(mean_anomaly) +
                      4 * eccentricity * y * std::sin(mean_anomaly) * std::cos(2 * l0) -
                      0.5 * y * y * std::sin(4 * l0) -
                      1.25 * eccentricity * eccentricity * std::sin(2 * mean_anomaly));
    return p;
}

}  // namespace

double horizon_dip(double elevation) {
    return degrees(std::acos(kEarthRadius / (kEarthRadius + elevation)));
}

std::optional<int64_t> sun_crossing(int64_t julian_day, double latitude, double longitude,
                                    double depression, SunSide side) {
    const double midnight = static_cast<double>(julian_day) - 0.5;  // 00:00 UTC
    const double phi = radians(latitude);
    const double zenith = radians(90.0 + depression);
    double minutes = 720.0 - 4.0 * longitude;  // UTC minutes of local solar noon, first
    for (int i = 0; i < kRefinements; ++i) {
        SunPosition sun = sun_at(midnight + minutes / 1440.0);
        double cos_hour_angle = std::cos(zenith) / (std::cos(phi) * std::cos(sun.declination)) -
                                std::tan(phi) * std::tan(sun.declination);
        if (!(std::fabs(cos_hour_angle) <= 1.0))
            return std::nullopt;  // polar day or night (or the pole itself)
        double hour_angle = degrees(std::acos(cos_hour_angle));
        if (side == SunSide::kMorning)
            hour_angle = -hour_angle;
        minutes = 720.0 - 4.0 * (longitude - hour_angle) - sun.equation_of_time;
    }
    double seconds = (midnight - kJulianDayOfEpoch) * 86400.0 + minutes * 60.0;
    return static_cast<int64_t>(std::llround(seconds));
}

}  // namespace ovrin
