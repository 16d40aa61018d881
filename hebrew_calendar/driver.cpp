// driver.cpp - options, operands and the order in which the output is written.
#include "driver.h"

#include <ovrin.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "icalendar.h"
#include "local_time.h"
#include "month_grid.h"
#include "month_html.h"
#include "month_text.h"
#include "option_values.h"
#include "page.h"
#include "standard_output.h"
#include "text_format.h"

// The options of the usage text, after its first three lines.
const char usage_options[] =
    "OPTIONS:\n"
    "   -h : Print html format.\n"
    "   -d : Use diaspora reading and holidays.\n"
    "   -i : Use external css file \"./quilm.css\".\n"
    "   -e : List the events of each month after it (with -h: in its days).\n"
    "   -c : Write the events as one iCalendar file instead.\n"
    "   -y : With a Hebrew year: every Gregorian month that it touches.\n"
    "   -L place : Candle lighting and havdalah at latitude,longitude or a city.\n"
    "   -z zone : Time zone of those times (the city's, else TZ).\n"
    "   -b minutes : Candle lighting before sunset (18; Jerusalem 40).\n"
    "   -m minutes|degreesd : Havdalah after sunset, or at the sun's depth (8.5d).\n";

// Only appends, so nothing is printed here; usage() hands the finished text to the output.
// `program` is the single value that varies, the rest is fixed text.
void show_usage(const char *program, std::string &out) {
    out += "quilm - example program for libovrin\n\n";
    append_format(out, "USAGE: %s [-hid] ", program);
    out += "   [[month] year]\n";
    out += usage_options;
}

int32_t read_operand(const char *text) {
    long value = std::strtol(text, nullptr, 10);
    // strtol itself stops at the limits of long, so these two tests matter where long is wider
    // than 32 bits. There the cast alone would turn 4294967297 into 1; here it gives 2147483647.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {

// Filled by the option loop of quilm_main() and read-only afterwards. The optionals and the empty
// zone keep "not given" apart from a given value, which event_rules() and the choice of zone rely
// on for their defaults.
struct Settings {
    int32_t html = 0;
    int32_t external_css = 0;
    int32_t diaspora = 0;
    bool events = false;                    // -e
    bool icalendar = false;                 // -c
    bool hebrew_year_span = false;          // -y
    std::optional<Place> place;             // -L
    std::string zone;                       // -z
    std::optional<int32_t> candle_minutes;  // -b
    Nightfall nightfall;                    // -m
};

// Returns what finish() reports about the output; a wrong command line adds no error status of its
// own, unlike a bad option value, which ends the program with 1.
int usage(const char *program, StandardOutput &output) {
    std::string text;
    show_usage(program, text);
    output.write(text);
    return output.finish();
}

// Reads the value of option -`letter`; false after saying on standard error
// what is wrong with it.
bool read_value(int letter, const char *value, Settings &settings) {
    std::string error;
    bool read = true;
    switch (letter) {
        case 'L':
            // The optional must hold a Place before it can be dereferenced for read_place() to
            // fill. A failed read leaves it set, which does no harm because quilm_main() then
            // returns at once. The same holds for -b below.
            settings.place.emplace();
            read = read_place(value, *settings.place, error);
            break;
        case 'z':
            settings.zone = value;
            read = check_zone(value, error);
            break;
        case 'b':
            settings.candle_minutes.emplace();
            read = read_candle_minutes(value, *settings.candle_minutes, error);
            break;
        case 'm':
            read = read_nightfall(value, settings.nightfall, error);
            break;
    }
    if (!read)
        std::fprintf(stderr, "quilm: -%c %s: %s\n", letter, value, error.c_str());
    return read;
}

// Every Gregorian month that Hebrew year `year` touches, in order.
std::vector<GregorianMonth> months_of_hebrew_year(int32_t year) {
    OvrinDate first;
    OvrinDate last;
    ovrin_set_hebrew_date(&first, 1, 1, year);
    // Both ends are inclusive, hence the - 1: a year of 355 days that begins on day j ends on day
    // j + 354.
    ovrin_set_jd(&last, first.julian_day + first.hebrew_year_length - 1);
    std::vector<GregorianMonth> months;
    GregorianMonth month{first.gregorian_month, first.gregorian_year};
    // The month is stored before the test, so the last one is included. Hebrew 5784 ran from 16
    // September 2023 to 2 October 2024 and gives fourteen months, with both a September and an
    // October twice in different years.
    for (;;) {
        months.push_back(month);
        if (month.year == last.gregorian_year && month.month == last.gregorian_month)
            return months;
        month = month.month == 12 ? GregorianMonth{1, month.year + 1}
                                  : GregorianMonth{month.month + 1, month.year};
    }
}

// The months named by the operands, each as month and year operands are read
// (a year above 3000 Hebrew); empty for a usage case.
std::vector<GregorianMonth> months_asked(int operands, char **operand, const Settings &settings) {
    int32_t month;
    int32_t year;
    // Without operands the current month is asked for. Its number is never 0, so the whole-year
    // branches below do not apply and -y has no effect.
    if (operands == 0) {
        OvrinDate today;
        ovrin_set_gdate(&today, 0, 0, 0);
        month = today.gregorian_month;
        year = today.gregorian_year;
    } else if (operands == 1) {
        // Month 0 stands for the whole year from here on. An operand without a number reads as 0
        // and so leads to the usage text.
        month = 0;
        year = read_operand(operand[0]);
        if (year <= 0)
            return {};
    } else if (operands == 2) {
        month = read_operand(operand[0]);
        year = read_operand(operand[1]);
    } else {
        return {};
    }
    // -y counts only for a whole year above 3000; with a single month or a Gregorian year it is
    // ignored. A month operand of 0 takes the same path as a year alone.
    if (month == 0 && year > 3000 && settings.hebrew_year_span)
        return months_of_hebrew_year(year);
    std::vector<GregorianMonth> months;
    if (month == 0) {
        for (int32_t m = 1; m <= 12; m++)
            months.push_back(month_to_print(m, year));
    } else {
        months.push_back(month_to_print(month, year));
    }
    return months;
}

// Turns the options into the rules that day_events() works by. Without -L, with_place stays false
// and no candle lighting or havdalah is produced, whatever -b and -m say.
EventRules event_rules(const Settings &settings) {
    EventRules rules;
    rules.diaspora = settings.diaspora;
    if (settings.place) {
        rules.with_place = true;
        rules.place = settings.place->where;
    }
    rules.evening.diaspora = settings.diaspora;
    // The order of preference is -b, then the custom of the place, then the usual 18 minutes. With
    // a place whose custom is 40, -b 30 gives 30 and no -b gives 40.
    rules.evening.candle_minutes = settings.candle_minutes.value_or(
        settings.place ? settings.place->candle_minutes : kUsualCandleMinutes);
    rules.evening.nightfall_minutes = settings.nightfall.minutes;
    rules.evening.nightfall_degrees = settings.nightfall.degrees;
    return rules;
}

void write_months(const std::vector<GregorianMonth> &months, const Settings &settings,
                  int32_t today_jd, StandardOutput &output) {
    const EventRules rules = event_rules(settings);
    // A null pointer tells build_month_grid() that no events are wanted. It points to the local
    // `rules`, which therefore has to outlive the loop.
    const EventRules *events = settings.events ? &rules : nullptr;
    std::string text;
    if (settings.html)
        write_page_head(settings.external_css, settings.events, text);
    for (const GregorianMonth &month : months) {
        MonthGrid grid =
            build_month_grid(month.month, month.year, settings.diaspora, today_jd, events);
        if (settings.html) {
            write_month_html(grid, text);
        } else {
            write_month_text(grid, text);
            write_event_lines(grid, text);
        }
        text += "\n";
        // Each month is handed over and the buffer cleared before the next, so `text` holds one
        // month at most; the page head travels with the first and the page foot goes out after the
        // loop.
        output.write(text);
        text.clear();
    }
    if (settings.html)
        write_page_foot(text);
    output.write(text);
}

// The asked months once each (a Hebrew year may name one twice), as one
// iCalendar file.
void write_calendar_file(std::vector<GregorianMonth> months, const Settings &settings,
                         StandardOutput &output) {
    const EventRules rules = event_rules(settings);
    std::vector<MonthGrid> grids;
    for (const GregorianMonth &month : months) {
        // A month written twice would repeat its events with the same UIDs, since unique_id()
        // builds them from the date and the rules. The first occurrence is kept, so the order of
        // the months stays.
        bool seen = std::any_of(grids.begin(), grids.end(), [&](const MonthGrid &grid) {
            return grid.month == month.month && grid.year == month.year;
        });
        if (!seen)
            grids.push_back(
                build_month_grid(month.month, month.year, settings.diaspora, 0, &rules));
    }
    std::string text;
    // Unlike write_months(), this always passes the rules to the grids, so -c needs no -e. One
    // time is taken for the whole file, and all its events share it as DTSTAMP.
    write_icalendar(grids, rules, static_cast<int64_t>(std::time(nullptr)), text);
    output.write(text);
}

}  // namespace

int quilm_main(int argc, char **argv) {
    StandardOutput output;
    // Has to come before any names are fetched: without it the program stays in the C locale and
    // words() in events.cpp chooses English whatever the environment says.
    std::setlocale(LC_ALL, "");
    const char *program = (argc > 0 && argv[0] != nullptr) ? argv[0] : "quilm";

    Settings settings;
    int option;
    // A colon marks the letters that take a value, found in optarg. An operand such as -5 looks
    // like an option to getopt and ends in the usage text unless it follows "--".
    while ((option = getopt(argc, argv, "shdiecyL:z:b:m:")) != -1) {
        switch (option) {
            case 'h':
                settings.html = 1;
                break;
            case 'i':
                settings.external_css = 1;
                break;
            case 'd':
                settings.diaspora = 1;
                break;
            case 'e':
                settings.events = true;
                break;
            case 'c':
                settings.icalendar = true;
                break;
            case 'y':
                settings.hebrew_year_span = true;
                break;
            case 'L':
            case 'z':
            case 'b':
            case 'm':
                if (!read_value(option, optarg, settings))
                    return 1;
                break;
            default:  // -s, or a letter outside the option string, or a value missing
                return usage(program, output);
        }
    }

    // With an argc of 0, optind is still 1 and the plain difference would be -1.
    int operands = argc > optind ? argc - optind : 0;
    std::vector<GregorianMonth> months = months_asked(operands, argv + optind, settings);
    if (months.empty())
        return usage(program, output);

    // Today is the day where TZ says; the times are in the place's zone.
    OvrinDate today;
    // Taken before the zone changes below; computed after it, the highlighted day could be that of
    // a distant place.
    ovrin_set_gdate(&today, 0, 0, 0);
    // -z wins over the zone of the place, and an empty string leaves TZ alone. The object has to
    // live until the output is written, because the clock times are formatted while the grids are
    // built.
    ZoneScope zone(!settings.zone.empty() ? settings.zone
                   : settings.place       ? settings.place->zone
                                          : std::string());
    if (settings.icalendar) {
        write_calendar_file(months, settings, output);
    } else {
        write_months(months, settings, today.julian_day, output);
    }
    return output.finish();
}
