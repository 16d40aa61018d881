// month_text.cpp - the title lines, weekday row and six week lines of a
// month as tab-separated text.
#include "month_text.h"

#include <ovrin.h>

#include "text_format.h"

namespace {

// Mark after the day number, by holiday type (0 = no holiday).
const char holiday_marks[4] = {'/', '+', '*', '-'};

char holiday_mark(int type) {
    if (type < 0 || type > 3)
        return '?';  // a type the library has not promised
    return holiday_marks[type];
}

void write_cell(const DayCell &cell, std::string &out) {
    if (cell.today)
        out += "\033[1m";
    append_format(out, "%2d%c", cell.date.gregorian_day, holiday_mark(cell.type));
    append_format(out, "%3s", ovrin_get_int_string(cell.date.hebrew_day));
    if (cell.today)
        out += "\033[m";
}

}  // namespace

void write_month_text(const MonthGrid &grid, std::string &out) {
    append_format(out, "%s %d\n", ovrin_get_month_string(grid.month, 0), grid.year);
    if (grid.hebrew_month_first != grid.hebrew_month_next)
        append_format(out, "%s-", ovrin_get_hebrew_month_string(grid.hebrew_month_first, 0));
    append_format(out, "%s ", ovrin_get_hebrew_month_string(grid.hebrew_month_next, 0));
    append_format(out, "%s\n", ovrin_get_int_string(grid.hebrew_year));

    for (int32_t weekday = 1; weekday <= 7; weekday++)
        append_format(out, "%3s%c", ovrin_get_day_string(weekday, -1), weekday < 7 ? '\t' : '\n');

    for (int index = 0; index < kGridCells; index++) {
        const DayCell &cell = grid.cells[index];
        if (cell.inside)
            write_cell(cell, out);
        out += index % 7 < 6 ? '\t' : '\n';
    }
}

void write_event_lines(const MonthGrid &grid, std::string &out) {
    for (const DayCell &cell : grid.cells) {
        for (const Event &event : cell.events)
            append_format(out, "%d\t%s\n", cell.date.gregorian_day, event.text.c_str());
    }
}
