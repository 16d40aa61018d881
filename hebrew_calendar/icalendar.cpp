// icalendar.cpp - events as one iCalendar file (RFC 5545).
#include "icalendar.h"

#include "local_time.h"
#include "text_format.h"

#ifndef QUILM_VERSION
#define QUILM_VERSION "0"
#endif

namespace {

// Octets, not characters, and without the CRLF: a Hebrew letter counts as two in UTF-8.
constexpr size_t kLineOctets = 75;
constexpr int32_t kLastYear = 9999;

// Zero-padded to eight digits for years up to 9999, so 5 March 2025 becomes 20250305.
std::string date_value(const OvrinDate &day) {
    std::string text;
    append_format(text, "%04d%02d%02d", day.gregorian_year, day.gregorian_month, day.gregorian_day);
    return text;
}

// Date, category, schedule and, for a time, the place: no two events of one
// file share it, and the same event has it again in the next file.
std::string unique_id(const OvrinDate &day, const Event &event, const EventRules &rules) {
    // The clock time is left out on purpose of stability: another -b or -m moves the event but
    // keeps its UID. The coordinates keep the same evening at two places apart.
    std::string id = date_value(day) + "-" + event_category(event.kind) +
                     (rules.diaspora ? "-diaspora" : "-israel");
    if (event.timed)
        append_format(id, "-%.4f_%.4f", rules.place.latitude, rules.place.longitude);
    return id + "@quilm";
}

void write_event(const OvrinDate &day, const Event &event, const EventRules &rules,
                 const std::string &stamp, std::string &out) {
    append_content_line("BEGIN:VEVENT", out);
    append_content_line("UID:" + escape_text(unique_id(day, event, rules)), out);
    append_content_line("DTSTAMP:" + stamp, out);
    if (event.timed) {
        append_content_line("DTSTART:" + utc_stamp(event.when), out);
    } else {
        // DTEND is exclusive, so an event on 31 December 2024 ends on 20250101. Going through the
        // Julian day lets the library carry over month and year.
        OvrinDate next;
        ovrin_set_jd(&next, day.julian_day + 1);
        append_content_line("DTSTART;VALUE=DATE:" + date_value(day), out);
        append_content_line("DTEND;VALUE=DATE:" + date_value(next), out);
    }
    append_content_line("SUMMARY:" + escape_text(event.text), out);
    append_content_line(std::string("CATEGORIES:") + event_category(event.kind), out);
    append_content_line("TRANSP:TRANSPARENT", out);
    append_content_line("END:VEVENT", out);
}

}  // namespace

std::string escape_text(std::string_view text) {
    std::string escaped;
    // Working byte by byte is enough for UTF-8, as the bytes of a multi-byte character are all
    // 0x80 or above and never equal these ASCII characters.
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void append_content_line(std::string_view line, std::string &out) {
    size_t limit = kLineOctets;
    while (line.size() > limit) {
        size_t cut = limit;
        // line[cut] would be the first octet of the next piece. If a three-octet character begins
        // at index 74, index 75 is a continuation byte, so the cut moves back to 74 and the
        // character goes whole to the next line.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            cut--;  // not inside a UTF-8 sequence
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = kLineOctets - 1;  // after the space that begins a continuation
    }
    out.append(line);
    out += "\r\n";
}

void write_icalendar(const std::vector<MonthGrid> &grids, const EventRules &rules, int64_t now,
                     std::string &out) {
    append_content_line("BEGIN:VCALENDAR", out);
    append_content_line("VERSION:2.0", out);
    append_content_line("PRODID:-//nonlatin terminal suite//quilm " QUILM_VERSION "//EN", out);
    append_content_line("CALSCALE:GREGORIAN", out);
    const std::string stamp = utc_stamp(now);
    // Events keep the order of the grids and, within a day, that of day_events(); nothing is
    // sorted here.
    for (const MonthGrid &grid : grids) {
        for (const DayCell &cell : grid.cells) {
            if (cell.date.gregorian_year > kLastYear)
                continue;  // a DATE has four digits of year
            for (const Event &event : cell.events)
                write_event(cell.date, event, rules, stamp, out);
        }
    }
    append_content_line("END:VCALENDAR", out);
}
