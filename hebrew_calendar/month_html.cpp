// month_html.cpp - the title divisions and the table of a month as HTML.
#include "month_html.h"

#include <ovrin.h>

#include "text_format.h"

namespace {

// The first test that holds decides, so a holiday on a Saturday has the class "sat" and a Saturday
// of a neighbouring month "out_of_month". Column 0 is Sunday, 6 is Saturday.
const char *cell_class(const DayCell &cell, int column) {
    if (!cell.inside)
        return "out_of_month";
    if (column == 6)
        return "sat";
    if (cell.type != 0)
        return "holiday";
    return "regular";
}

void write_cell(const DayCell &cell, int column, std::string &out) {
    append_format(out, "<td class=\"%s\">\n", cell_class(cell, column));
    append_format(out, "<div class=\"gday\">%2d</div>\n", cell.date.gregorian_day);
    append_format(out, "<div class=\"hday\">%3s</div>\n",
                  ovrin_get_int_string(cell.date.hebrew_day));
    // Tested without regard to cell.inside, so a neighbouring month's day shows its holiday name
    // too; its events stay empty, as build_month_grid fills them for inside days alone.
    if (cell.type != 0) {
        append_format(out, "<div class=\"holiday_name\">%s</div>\n",
                      ovrin_get_holyday_string(cell.holyday, 0));
    }
    // The holiday and Rosh Chodesh events are the holiday name above.
    for (const Event &event : cell.events) {
        if (event.kind != EventKind::holiday && event.kind != EventKind::roshchodesh)
            append_format(out, "<div class=\"%s\">%s</div>\n", event_category(event.kind),
                          event.text.c_str());
    }
    out += "</td>\n";
}

}  // namespace

void write_month_html(const MonthGrid &grid, std::string &out) {
    append_format(out, "<div class=\"gmonth\">\n%s\n</div>\n",
                  ovrin_get_month_string(grid.month, 0));
    append_format(out, "<div class=\"gyear\">\n%d\n</div>\n", grid.year);

    out += "<div class=\"hmonth\">\n";
    // Two names appear when the following month begins in another Hebrew month, one otherwise. The
    // year written below is that of the 1st: September 2026 shows 5786, although 5787 begins on
    // the 12th.
    if (grid.hebrew_month_first != grid.hebrew_month_next)
        append_format(out, "%s-", ovrin_get_hebrew_month_string(grid.hebrew_month_first, 0));
    append_format(out, "%s ", ovrin_get_hebrew_month_string(grid.hebrew_month_next, 0));
    out += "\n</div>\n<div class=\"hyear\">\n";
    append_format(out, "%s\n", ovrin_get_int_string(grid.hebrew_year));
    out += "</div>\n<div class=\"month_table\">\n<table>\n<tr>\n";

    for (int32_t weekday = 1; weekday <= 7; weekday++)
        append_format(out, "<th>%3s</th>\n", ovrin_get_day_string(weekday, 0));
    out += "</tr>\n";

    // A row opens at each multiple of 7 and closes six cells later: index 7 opens the second row,
    // index 13 closes it.
    for (int index = 0; index < kGridCells; index++) {
        if (index % 7 == 0)
            out += "<tr>\n";
        write_cell(grid.cells[index], index % 7, out);
        if (index % 7 == 6)
            out += "</tr>\n";
    }
    out += "</table>\n</div>";
}
