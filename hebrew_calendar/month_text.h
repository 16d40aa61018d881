// month_text.h - a month as tab-separated text for a terminal.
#pragma once

#include <string>

#include "month_grid.h"

// Appends the title lines, the weekday row and the six week lines of
// `grid` to `out`; today is in bold (ECMA-48 ESC [1m .. ESC [m).
void write_month_text(const MonthGrid &grid, std::string &out);

// Appends one line per event of the month's days, in date order: the
// Gregorian day, a tab and the event's text.
void write_event_lines(const MonthGrid &grid, std::string &out);
