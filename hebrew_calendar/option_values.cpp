// option_values.cpp - the values of -L, -b, -m and -z, read and checked.
#include "option_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "city_table.h"

namespace {

// A decimal number that fills all of `text` (no blanks, no hexadecimal, no
// infinities).
bool read_decimal(std::string_view text, double &value) {
    // strtod alone would also take leading blanks, "0x1f", "nan" and exponents such as "1e5"; this
    // test refuses them first.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos)
        return false;
    // strtod needs a terminating null, which a string_view need not have: the latitude's view is
    // followed by the comma and the longitude.
    std::string copy(text);
    char *end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // The end pointer refuses what the character test lets through: "1.2.3" stops after "1.2".
    return errno == 0 && *end == '\0' && end != copy.c_str() && std::isfinite(value);
}

// A whole number from `low` to `high` that fills all of `text`.
bool read_whole(std::string_view text, int32_t low, int32_t high, int32_t &value) {
    // Nine digits give at most 999999999, which fits an int32_t and cannot overflow in strtol.
    // Signs are refused, so "-5" fails here.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    long number = std::strtol(std::string(text).c_str(), nullptr, 10);
    if (number < low || number > high)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

bool read_place(const char *text, Place &place, std::string &error) {
    std::string_view value(text);
    size_t comma = value.find(',');
    // A comma alone decides between coordinates and a city name. `place` is assigned only after
    // the checks have passed, so a failure leaves it unchanged.
    if (comma == std::string_view::npos) {
        const City *city = find_city(text);
        if (city == nullptr) {
            error = "unknown city (quilm(1) lists the cities; or give latitude,longitude)";
            return false;
        }
        place.where = {city->latitude, city->longitude, 0.0};
        place.zone = city->zone;
        place.candle_minutes = city->candle_minutes;
        return true;
    }
    double latitude;
    double longitude;
    // The split is at the first comma, so "1,2,3" leaves "2,3" as the longitude, which
    // read_decimal refuses, as it does the empty half of "31.7,".
    if (!read_decimal(value.substr(0, comma), latitude) ||
        !read_decimal(value.substr(comma + 1), longitude)) {
        error = "not latitude,longitude in decimal degrees (such as 31.778,35.235)";
        return false;
    }
    if (latitude < -90 || latitude > 90) {
        error = "the latitude lies outside -90 to 90";
        return false;
    }
    if (longitude < -180 || longitude > 180) {
        error = "the longitude lies outside -180 to 180";
        return false;
    }
    place.where = {latitude, longitude, 0.0};
    place.zone.clear();
    place.candle_minutes = kUsualCandleMinutes;
    return true;
}

bool read_candle_minutes(const char *text, int32_t &minutes, std::string &error) {
    if (read_whole(text, 0, kMaxMinutes, minutes))
        return true;
    error = "not a whole number of minutes from 0 to " + std::to_string(kMaxMinutes);
    return false;
}

bool read_nightfall(const char *text, Nightfall &nightfall, std::string &error) {
    std::string_view value(text);
    if (!value.empty() && value.back() == 'd') {
        double degrees;
        if (read_decimal(value.substr(0, value.size() - 1), degrees) && degrees > 0 &&
            degrees < 90) {
            // Zero minutes marks the value as degrees, which is why the minutes form below starts
            // at 1. "8.5d" gives {0, 8.5}; a bare "d" leaves an empty number and is refused.
            nightfall = {0, degrees};
            return true;
        }
        error = "not degrees more than 0 and less than 90 (such as 8.5d)";
        return false;
    }
    int32_t minutes;
    if (read_whole(value, 1, kMaxMinutes, minutes)) {
        nightfall = {minutes, 0.0};
        return true;
    }
    error = "not minutes from 1 to " + std::to_string(kMaxMinutes) + " or degrees (such as 8.5d)";
    return false;
}

bool check_zone(const char *zone, std::string &error) {
    std::string_view name(zone);
    // Absolute names and those containing ".." are refused, so that the name cannot lead the
    // joined path out of the zone folder.
    bool plain = !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
    if (plain) {
        const char *folder = std::getenv("TZDIR");
        std::string path =
            std::string(folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo") +
            "/" + std::string(name);
        std::ifstream file(path, std::ios::binary);
        char magic[4] = {};
        // A compiled zone file begins with the bytes "TZif"; a directory such as "Europe" or a
        // file shorter than four bytes fails at the read.
        if (file.read(magic, 4) && std::memcmp(magic, "TZif", 4) == 0)
            return true;
    }
    error = "unknown time zone (a name of the tz database, such as Europe/Paris)";
    return false;
}
