// month.h - one month of the calendar, as terminal text or as an HTML fragment.
#pragma once

#include <cstdint>

// Prints month `month` of `year` to standard output. A year above 3000 is a
// Hebrew year and the month a Hebrew month; the Gregorian month that holds
// its first day is printed.
void write_month(int32_t month, int32_t year, int32_t html, int32_t diaspora);

// Title lines (Gregorian month and year, Hebrew month or months and year)
// and the weekday row of Gregorian month `month` (1..12) of `year`.
void write_month_head(int32_t month, int32_t year, int32_t html);

// The six-week grid, Sunday first, of Gregorian month `month` of `year`.
void write_month_grid(int32_t month, int32_t year, int32_t html, int32_t diaspora);
