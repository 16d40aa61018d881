// option_values.h - the values of -L, -b, -m and -z, read and checked.
#pragma once

#include <ovrin.h>

#include <cstdint>
#include <string>

#include "city_table.h"

// Where candle lighting and havdalah are computed.
struct Place {
    OvrinPlace where{};
    std::string zone;  // the city's tz database zone; empty for coordinates
    int32_t candle_minutes = kUsualCandleMinutes;  // the custom of the place
};

// The sun's depth below the horizon at nightfall, unless -m says otherwise.
inline constexpr double kNightfallDegrees = 8.5;

// Havdalah: a number of minutes after sunset, or the sun's depth below the
// horizon in degrees.
struct Nightfall {
    int32_t minutes = 0;  // > 0: minutes after sunset
    double degrees = kNightfallDegrees;
};

// Each reads the option's value; on failure `error` says what is wrong, for
// a message "quilm: -L VALUE: ERROR".

// "LAT,LON" in decimal degrees (north and east positive), or a city of the
// built-in table, named without regard to case.
bool read_place(const char *text, Place &place, std::string &error);
// Whole minutes before sunset, 0 to kMaxMinutes.
bool read_candle_minutes(const char *text, int32_t &minutes, std::string &error);
// Whole minutes after sunset (1 to kMaxMinutes), or degrees with a "d" after
// them ("8.5d"), more than 0 and less than 90.
bool read_nightfall(const char *text, Nightfall &nightfall, std::string &error);
// A zone of the tz database as the C library finds it (TZDIR, else
// /usr/share/zoneinfo), such as "Europe/Paris" or "UTC".
bool check_zone(const char *zone, std::string &error);

inline constexpr int32_t kMaxMinutes = 180;
