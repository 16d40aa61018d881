// local_time.cpp - clock times in a tz database zone, through the C library.
#include "local_time.h"

#include <cstdlib>
#include <ctime>

#include "text_format.h"

ZoneScope::ZoneScope(const std::string &zone) {
    if (zone.empty())
        return;
    // The value is copied because the setenv below may invalidate the pointer from getenv. old_
    // stays empty when TZ was not set at all.
    if (const char *old = std::getenv("TZ"))
        old_ = old;
    setenv("TZ", zone.c_str(), 1);
    tzset();
    changed_ = true;
}

ZoneScope::~ZoneScope() {
    if (!changed_)
        return;
    // Unset and empty differ: without TZ the system's default zone applies, so an absent variable
    // has to be removed again.
    if (old_) {
        setenv("TZ", old_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

std::string local_clock(int64_t when) {
    time_t seconds = static_cast<time_t>(when);
    struct tm parts {};
    std::string text;
    // A time that cannot be broken down gives an empty string.
    if (localtime_r(&seconds, &parts) != nullptr)
        append_format(text, "%02d:%02d", parts.tm_hour, parts.tm_min);
    return text;
}

std::string utc_stamp(int64_t when) {
    time_t seconds = static_cast<time_t>(when);
    struct tm parts {};
    std::string text;
    if (gmtime_r(&seconds, &parts) != nullptr) {
        append_format(text, "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                      parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    }
    return text;
}

int64_t nearest_minute(int64_t when) {
    // Division truncates toward zero, so a negative remainder needs one less: 89 gives 60, 90
    // gives 120, and -40 gives -60.
    int64_t shifted = when + 30;
    int64_t minutes = shifted / 60 - (shifted % 60 < 0 ? 1 : 0);
    return minutes * 60;
}
