// events.h - what a day brings beside its date: its holiday or Rosh
// Chodesh, the Torah portion of a Saturday, the day of the Omer, and at a
// place the times of candle lighting and havdalah.
#pragma once

#include <ovrin.h>

#include <cstdint>
#include <string>
#include <vector>

enum class EventKind { holiday, roshchodesh, parashat, omer, candles, havdalah };

struct Event {
    EventKind kind;
    std::string text;    // as -e lists it, in the language of the names
    bool timed = false;  // candle lighting and havdalah
    int64_t when = 0;    // timed: seconds since the epoch, on a whole minute
};

// The event's category: its iCalendar CATEGORIES value and its HTML class.
const char *event_category(EventKind kind);

struct EventRules {
    int32_t diaspora = 0;
    bool with_place = false;  // candle lighting and havdalah at `place`
    OvrinPlace place{};
    OvrinEveningRules evening{};
};

// The events of `day` in the order they are listed; clock times in the text
// are local times in the zone of TZ.
std::vector<Event> day_events(const OvrinDate &day, const EventRules &rules);
