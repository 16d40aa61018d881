// city_table.h - the built-in places of -L: cities with large Jewish
// communities, each with its coordinates and its tz database zone.
#pragma once

#include <cstdint>
#include <span>

// Minutes of candle lighting before sunset where no other custom holds (the
// custom of every city of cities.tsv but Jerusalem's).
inline constexpr int32_t kUsualCandleMinutes = 18;

struct City {
    const char *name;
    double latitude;         // degrees, north positive
    double longitude;        // degrees, east positive
    const char *zone;        // tz database name
    int32_t candle_minutes;  // the local custom of candle lighting before sunset
};

// Every city, in the order of cities.tsv (and of the manual's list).
std::span<const City> cities();

// The city whose name is `name` without regard to ASCII case; null when none.
const City *find_city(const char *name);
