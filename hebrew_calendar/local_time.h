// local_time.h - clock times in a tz database zone, through the C library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Makes `zone` the zone of TZ for the life of the object (setenv, tzset);
// an empty zone leaves TZ as it is. The old TZ comes back at the end.
class ZoneScope {
public:
    explicit ZoneScope(const std::string &zone);
    ~ZoneScope();
    ZoneScope(const ZoneScope &) = delete;
    ZoneScope &operator=(const ZoneScope &) = delete;

private:
    bool changed_ = false;
    std::optional<std::string> old_;
};

// "HH:MM" of `when` (seconds since the epoch) in the zone of TZ.
std::string local_clock(int64_t when);

// "YYYYMMDDTHHMMSSZ" of `when` in UTC.
std::string utc_stamp(int64_t when);

// `when` rounded to the nearest whole minute.
int64_t nearest_minute(int64_t when);
