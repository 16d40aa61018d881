// city_table.cpp - the built-in places of -L, from cities.tsv.
#include "city_table.h"

#include <array>
#include <string_view>

namespace {

// kCities: the records of cities.tsv, made into city_records.h at build time.
#include "city_records.h"

constexpr bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Each name once (without regard to case), each place on the globe.
constexpr bool table_sound() {
    for (size_t i = 0; i < kCities.size(); i++) {
        const City &city = kCities[i];
        if (city.latitude < -90 || city.latitude > 90 || city.longitude < -180 ||
            city.longitude > 180 || city.candle_minutes < 0)
            return false;
        for (size_t j = i + 1; j < kCities.size(); j++)
            if (same_name(city.name, kCities[j].name))
                return false;
    }
    return true;
}
static_assert(table_sound(), "a city is named twice or lies off the globe");
static_assert(kCities.size() >= 60);

}  // namespace

std::span<const City> cities() {
    return kCities;
}

const City *find_city(const char *name) {
    for (const City &city : kCities)
        if (same_name(city.name, name))
            return &city;
    return nullptr;
}
