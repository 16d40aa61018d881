// The times the sun crosses a given depression below the horizon, by the
// NOAA solar position algorithm.
#pragma once

#include <cstdint>
#include <optional>

namespace ovrin {

// The sun's standard depression at sunrise and sunset: its radius (0.267
// degrees) and the refraction at the horizon (0.567 degrees).
constexpr double kSunriseDepression = 0.833;

enum class SunSide { kMorning, kEvening };

// Seconds since the epoch (UTC) when the sun's centre is `depression`
// degrees below the horizon on the side of the local day of `julian_day` at
// (latitude, longitude); none when it does not get there that day.
std::optional<int64_t> sun_crossing(int64_t julian_day, double latitude, double longitude,
                                    double depression, SunSide side);

// How far the horizon dips for an observer `elevation` metres above it.
double horizon_dip(double elevation);

}  // namespace ovrin
