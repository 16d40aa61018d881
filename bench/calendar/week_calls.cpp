// libovrin 1.2's weekly calls per second beside @hebcal/core's, at New York.
#include "week_calls.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "ovrin.h"
#include "rate.h"

namespace {

// Times five libovrin calls over the caller's Julian days and prints each rate beside one read
// from a peer's file. Each small wrapper turns a day number into an OvrinDate, makes its call and
// folds the outcome into a long, the shape that rate() needs to feed the shared sink. The timings
// run first; the peer's rates are then joined to them by row name.
constexpr OvrinPlace kNewYork = {40.7128, -74.006, 0.0};

// Runs inside each timed wrapper, so the rates include the conversion from the Julian day.
OvrinDate day_of(int32_t julian_day) {
    OvrinDate d;
    ovrin_set_jd(&d, julian_day);
    return d;
}

constexpr OvrinEveningRules kRules = {1, 18, 0, 8.5};

long portion(int32_t jd) {
    OvrinDate d = day_of(jd);
    return ovrin_get_parasha(&d, 1, nullptr);
}

long omer(int32_t jd) {
    OvrinDate d = day_of(jd);
    return ovrin_get_omer(&d);
}

long sunset(int32_t jd) {
    OvrinDate d = day_of(jd);
    int64_t when = 0;
    return ovrin_get_sunset(&d, &kNewYork, &when) + static_cast<long>(when % 2);
}

long dusk(int32_t jd) {
    OvrinDate d = day_of(jd);
    int64_t when = 0;
    return ovrin_get_dusk(&d, &kNewYork, 8.5, &when) + static_cast<long>(when % 2);
}

long evening(int32_t jd) {
    OvrinDate d = day_of(jd);
    int64_t when = 0;
    return ovrin_get_candle_lighting(&d, &kNewYork, &kRules, &when) +
           ovrin_get_havdalah(&d, &kNewYork, &kRules, &when) + static_cast<long>(when % 2);
}

// Splits each line at its first tab, so "sunset<TAB>1200" stores "1200" under "sunset". Lines
// without a tab are skipped, a repeated name keeps its last value, and a file that can't be opened
// gives an empty map.
std::map<std::string, std::string> read_peer(const char *path) {
    std::map<std::string, std::string> rates;
    std::ifstream in(path == nullptr ? "" : path);
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos)
            rates[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return rates;
}

}  // namespace

void print_week_calls(const std::vector<int32_t> &days, const char *peer_path, long &sink) {
    std::vector<int32_t> saturdays;
    for (int32_t jd : days)
        if (day_of(jd).weekday == 7)
            saturdays.push_back(jd);
    // The measuring happens while this array is filled, top to bottom, at least 0.4 s a row. The
    // names double as keys into the peer's map, so they must match its file exactly.
    const struct {
        const char *name;
        double ours;
    } rows[] = {
        {"weekly portion", rate(saturdays, portion, sink)},
        {"Omer day", rate(days, omer, sink)},
        {"sunset", rate(days, sunset, sink)},
        {"dusk 8.5", rate(days, dusk, sink)},
        {"candles+havdalah", rate(days, evening, sink)},
    };
    std::map<std::string, std::string> peer = read_peer(peer_path);
    std::string version = peer.count("version") ? peer["version"] : "";
    printf(
        "\nlibovrin 1.2 calls at New York, beside @hebcal/core %s (the weekly portion over "
        "the %zu Saturdays)\n",
        version.empty() ? "(not run: bench/calendar/run HEBCAL=folder)" : version.c_str(),
        saturdays.size());
    printf("%-20s %14s %14s %8s\n", "operation", "libovrin/s", "hebcal/s", "ratio");
    for (const auto &r : rows) {
        auto it = peer.find(r.name);
        // An operation the peer didn't report still shows our rate, with dashes for the rest.
        if (it == peer.end()) {
            printf("%-20s %14.0f %14s %8s\n", r.name, r.ours, "-", "-");
            continue;
        }
        double theirs = std::stod(it->second);
        printf("%-20s %14.0f %14.0f %7.1fx\n", r.name, r.ours, theirs, r.ours / theirs);
    }
}
