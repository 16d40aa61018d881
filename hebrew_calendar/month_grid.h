// month_grid.h - one month as a value: its titles and the six-week grid of
// day cells that both renderings (text and HTML) write.
#pragma once

#include <ovrin.h>

#include <array>
#include <cstdint>
#include <vector>

#include "events.h"

// One cell of the grid.
struct DayCell {
    OvrinDate date;             // the day, in both calendars
    int32_t holyday = 0;        // ovrin_get_holyday code, 0 for none
    int32_t type = 0;           // its ovrin_get_holyday_type, 0..3
    bool inside = false;        // a day of the month itself (not of a neighbour)
    bool today = false;         // inside the month and today's date
    std::vector<Event> events;  // with events asked for, of a day inside the month
};

inline constexpr int kGridWeeks = 6;
inline constexpr int kGridCells = kGridWeeks * 7;

struct MonthGrid {
    int32_t month = 1;               // Gregorian month 1..12
    int32_t year = 0;                // Gregorian year
    int32_t hebrew_month_first = 0;  // Hebrew month of the 1st
    int32_t hebrew_month_next = 0;   // Hebrew month of the 1st of the following month
    int32_t hebrew_year = 0;         // Hebrew year of the 1st
    // Six weeks, Sunday first, beginning with the Sunday on or before the 1st.
    std::array<DayCell, kGridCells> cells{};
};

// The Gregorian month (and its year) to print for `month` of `year`: a year
// above 3000 is a Hebrew year and the month a Hebrew month, whose first day
// picks the Gregorian month.
struct GregorianMonth {
    int32_t month;
    int32_t year;
};
GregorianMonth month_to_print(int32_t month, int32_t year);

// The grid of Gregorian month `month` (1..12) of `year`, with holidays of the
// diaspora schedule when `diaspora` is not 0; the cell of Julian day
// `today_jd` is marked as today when it lies inside the month. With
// `events`, the days inside the month carry their events by those rules.
MonthGrid build_month_grid(int32_t month, int32_t year, int32_t diaspora, int32_t today_jd,
                           const EventRules *events = nullptr);
