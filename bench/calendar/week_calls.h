// The second table of the calendar benchmark: the calls of libovrin 1.2
// (weekly portion, Omer, sun times, evenings) beside @hebcal/core's.
#pragma once

#include <cstdint>
#include <vector>

// Times the calls over the days (Julian day numbers; the portion over their
// Saturdays) and prints them beside the peer's rates read from `peer_path`
// ("operation<TAB>rate" lines of hebcal_bench.mjs), or without them when
// it is null.
void print_week_calls(const std::vector<int32_t> &days, const char *peer_path, long &sink);
