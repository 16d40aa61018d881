// icalendar.h - events as one iCalendar file (RFC 5545).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "events.h"
#include "month_grid.h"

// Appends a VCALENDAR with one VEVENT for every event of the days inside
// each grid's month up to the end of the year 9999 (the last that a DATE
// value can name): all-day events as DTSTART;VALUE=DATE and DTEND the next
// day, timed ones at their time in UTC. `rules` are those the events were
// made by (they make each UID stable and unique); `now` is the DTSTAMP.
void write_icalendar(const std::vector<MonthGrid> &grids, const EventRules &rules, int64_t now,
                     std::string &out);

// A TEXT value with its backslashes, semicolons, commas and line feeds
// escaped.
std::string escape_text(std::string_view text);

// Appends a content line ended by CRLF, folded so that no line is longer
// than 75 octets (a fold never cuts a UTF-8 sequence).
void append_content_line(std::string_view line, std::string &out);
