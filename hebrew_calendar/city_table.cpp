// city_table.cpp - the built-in places of -L.
#include "city_table.h"


#include <array>
#include <string_view>

namespace {

constexpr int32_t n = kUsualCandleMinutes;

constexpr std::array kCities = {
    // Israel
    City{"Jerusalem", 31.778, 35.235, "Asia/Jerusalem", 40},
    City{"Tel Aviv", 32.080, 34.781, "Asia/Jerusalem", n},
    City{"Haifa", 32.794, 34.990, "Asia/Jerusalem", n},
    City{"Beersheba", 31.252, 34.791, "Asia/Jerusalem", n},
    City{"Bnei Brak", 32.084, 34.834, "Asia/Jerusalem", n},
    City{"Petah Tikva", 32.087, 34.887, "Asia/Jerusalem", n},
    City{"Netanya", 32.332, 34.860, "Asia/Jerusalem", n},
    City{"Ashdod", 31.804, 34.655, "Asia/Jerusalem", n},
    City{"Rishon LeZion", 31.964, 34.804, "Asia/Jerusalem", n},
    City{"Beit Shemesh", 31.747, 34.988, "Asia/Jerusalem", n},
    City{"Modiin", 31.898, 35.010, "Asia/Jerusalem", n},
    City{"Safed", 32.965, 35.496, "Asia/Jerusalem", n},
    City{"Tiberias", 32.794, 35.531, "Asia/Jerusalem", n},
    City{"Eilat", 29.558, 34.948, "Asia/Jerusalem", n},
    // North America
    City{"New York", 40.713, -74.006, "America/New_York", n},
    City{"Brooklyn", 40.678, -73.944, "America/New_York", n},
    City{"Lakewood", 40.096, -74.218, "America/New_York", n},
    City{"Boston", 42.360, -71.059, "America/New_York", n},
    City{"Philadelphia", 39.953, -75.165, "America/New_York", n},
    City{"Baltimore", 39.290, -76.612, "America/New_York", n},
    City{"Washington", 38.907, -77.037, "America/New_York", n},
    City{"Pittsburgh", 40.441, -79.996, "America/New_York", n},
    City{"Cleveland", 41.499, -81.694, "America/New_York", n},
    City{"Detroit", 42.331, -83.046, "America/Detroit", n},
    City{"Atlanta", 33.749, -84.388, "America/New_York", n},
    City{"Miami", 25.762, -80.192, "America/New_York", n},
    City{"Boca Raton", 26.359, -80.083, "America/New_York", n},
    City{"Chicago", 41.878, -87.630, "America/Chicago", n},
    City{"St. Louis", 38.627, -90.199, "America/Chicago", n},
    City{"Minneapolis", 44.978, -93.265, "America/Chicago", n},
    City{"Houston", 29.760, -95.370, "America/Chicago", n},
    City{"Dallas", 32.777, -96.797, "America/Chicago", n},
    City{"Denver", 39.739, -104.990, "America/Denver", n},
    City{"Phoenix", 33.448, -112.074, "America/Phoenix", n},
    City{"Las Vegas", 36.170, -115.140, "America/Los_Angeles", n},
    City{"Los Angeles", 34.052, -118.244, "America/Los_Angeles", n},
    City{"San Diego", 32.716, -117.161, "America/Los_Angeles", n},
    City{"San Francisco", 37.775, -122.419, "America/Los_Angeles", n},
    City{"Seattle", 47.606, -122.332, "America/Los_Angeles", n},
    City{"Anchorage", 61.218, -149.900, "America/Anchorage", n},
    City{"Toronto", 43.653, -79.383, "America/Toronto", n},
    City{"Montreal", 45.502, -73.567, "America/Toronto", n},
    City{"Winnipeg", 49.895, -97.138, "America/Winnipeg", n},
    City{"Vancouver", 49.283, -123.121, "America/Vancouver", n},
    City{"Mexico City", 19.433, -99.133, "America/Mexico_City", n},
    City{"Panama City", 8.983, -79.517, "America/Panama", n},
    // South America
    City{"Caracas", 10.481, -66.904, "America/Caracas", n},
    City{"Sao Paulo", -23.551, -46.633, "America/Sao_Paulo", n},
    City{"Rio de Janeiro", -22.907, -43.173, "America/Sao_Paulo", n},
    City{"Montevideo", -34.901, -56.165, "America/Montevideo", n},
    City{"Buenos Aires", -34.604, -58.382, "America/Argentina/Buenos_Aires", n},
    City{"Santiago", -33.449, -70.669, "America/Santiago", n},
    // Europe
    City{"London", 51.507, -0.128, "Europe/London", n},
    City{"Manchester", 53.481, -2.243, "Europe/London", n},
    City{"Gateshead", 54.963, -1.602, "Europe/London", n},
    City{"Dublin", 53.350, -6.260, "Europe/Dublin", n},
    City{"Gibraltar", 36.140, -5.354, "Europe/Gibraltar", n},
    City{"Lisbon", 38.722, -9.139, "Europe/Lisbon", n},
    City{"Madrid", 40.417, -3.704, "Europe/Madrid", n},
    City{"Barcelona", 41.385, 2.173, "Europe/Madrid", n},
    City{"Paris", 48.857, 2.352, "Europe/Paris", n},
    City{"Marseille", 43.296, 5.370, "Europe/Paris", n},
    City{"Lyon", 45.764, 4.836, "Europe/Paris", n},
    City{"Strasbourg", 48.573, 7.752, "Europe/Paris", n},
    City{"Brussels", 50.850, 4.352, "Europe/Brussels", n},
    City{"Antwerp", 51.219, 4.402, "Europe/Brussels", n},
    City{"Amsterdam", 52.370, 4.895, "Europe/Amsterdam", n},
    City{"Zurich", 47.377, 8.541, "Europe/Zurich", n},
    City{"Geneva", 46.204, 6.143, "Europe/Zurich", n},
    City{"Frankfurt", 50.110, 8.682, "Europe/Berlin", n},
    City{"Munich", 48.135, 11.582, "Europe/Berlin", n},
    City{"Berlin", 52.520, 13.405, "Europe/Berlin", n},
    City{"Copenhagen", 55.676, 12.568, "Europe/Copenhagen", n},
    City{"Oslo", 59.914, 10.752, "Europe/Oslo", n},
    City{"Stockholm", 59.329, 18.069, "Europe/Stockholm", n},
    City{"Helsinki", 60.170, 24.938, "Europe/Helsinki", n},
    City{"Milan", 45.464, 9.190, "Europe/Rome", n},
    City{"Rome", 41.903, 12.496, "Europe/Rome", n},
    City{"Vienna", 48.208, 16.373, "Europe/Vienna", n},
    City{"Prague", 50.076, 14.438, "Europe/Prague", n},
    City{"Budapest", 47.498, 19.040, "Europe/Budapest", n},
    City{"Warsaw", 52.230, 21.012, "Europe/Warsaw", n},
    City{"Athens", 37.984, 23.728, "Europe/Athens", n},
    City{"Istanbul", 41.008, 28.978, "Europe/Istanbul", n},
    City{"Riga", 56.950, 24.105, "Europe/Riga", n},
    City{"Vilnius", 54.687, 25.280, "Europe/Vilnius", n},
    City{"Minsk", 53.900, 27.559, "Europe/Minsk", n},
    City{"Kyiv", 50.450, 30.524, "Europe/Kyiv", n},
    City{"Odesa", 46.482, 30.723, "Europe/Kyiv", n},
    City{"Dnipro", 48.465, 35.046, "Europe/Kyiv", n},
    City{"Moscow", 55.756, 37.617, "Europe/Moscow", n},
    City{"Saint Petersburg", 59.934, 30.335, "Europe/Moscow", n},
    // Africa, Asia and Oceania
    City{"Casablanca", 33.573, -7.590, "Africa/Casablanca", n},
    City{"Johannesburg", -26.204, 28.047, "Africa/Johannesburg", n},
    City{"Cape Town", -33.925, 18.424, "Africa/Johannesburg", n},
    City{"Tbilisi", 41.716, 44.783, "Asia/Tbilisi", n},
    City{"Baku", 40.409, 49.867, "Asia/Baku", n},
    City{"Tehran", 35.689, 51.389, "Asia/Tehran", n},
    City{"Tashkent", 41.300, 69.240, "Asia/Tashkent", n},
    City{"Dubai", 25.205, 55.271, "Asia/Dubai", n},
    City{"Mumbai", 19.076, 72.878, "Asia/Kolkata", n},
    City{"Singapore", 1.352, 103.820, "Asia/Singapore", n},
    City{"Hong Kong", 22.302, 114.177, "Asia/Hong_Kong", n},
    City{"Perth", -31.950, 115.860, "Australia/Perth", n},
    City{"Melbourne", -37.814, 144.963, "Australia/Melbourne", n},
    City{"Sydney", -33.869, 151.209, "Australia/Sydney", n},
    City{"Auckland", -36.849, 174.763, "Pacific/Auckland", n},
};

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
