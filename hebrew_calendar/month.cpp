// month.cpp - the title, weekday row and six-week grid of one month.
#include "month.h"

#include <ovrin.h>

#include <cstdio>

namespace {

// Mark after the day number in text, by holiday type (0 = no holiday).
const char holiday_marks[4] = {'/', '+', '*', '-'};

char holiday_mark(int type) {
    if (type < 0 || type > 3)
        return '?';  // a type the library has not promised
    return holiday_marks[type];
}

// Always six columns for one-digit and two-digit days alike: two for the day, one for the mark,
// three for the Hebrew number. The escape sequences around today's cell switch bold on and off and
// take no room on a terminal.
void write_text_cell(const OvrinDate &day, int type, bool today) {
    if (today)
        std::fputs("\033[1m", stdout);
    std::printf("%2d%c", day.gregorian_day, holiday_mark(type));
    std::printf("%3s", ovrin_get_int_string(day.hebrew_day));
    if (today)
        std::fputs("\033[m", stdout);
}

// The order of the tests decides: outside the month beats Saturday, and Saturday beats holiday. A
// holiday on a Saturday therefore gets "sat", though write_html_cell() still writes its name.
const char *cell_class(bool inside, int column, int type) {
    if (!inside)
        return "out_of_month";
    if (column == 6)
        return "sat";
    if (type != 0)
        return "holiday";
    return "regular";
}

void write_html_cell(const OvrinDate &day, int holyday, int type, bool inside, int column) {
    std::printf("<td class=\"%s\">\n", cell_class(inside, column, type));
    std::printf("<div class=\"gday\">%2d</div>\n", day.gregorian_day);
    std::printf("<div class=\"hday\">%3s</div>\n", ovrin_get_int_string(day.hebrew_day));
    if (type != 0) {
        std::printf("<div class=\"holiday_name\">%s</div>\n", ovrin_get_holyday_string(holyday, 0));
    }
    std::fputs("</td>\n", stdout);
}

}  // namespace

// A year above 3000 is Hebrew, and the Gregorian month containing the 1st of that Hebrew month is
// printed. Month 1 of 5785 began on 3 October 2024, so October 2024 appears. The head has to
// precede the grid: in HTML it opens the table that the grid closes.
void write_month(int32_t month, int32_t year, int32_t html, int32_t diaspora) {
    OvrinDate first;
    if (year > 3000) {
        ovrin_set_hebrew_date(&first, 1, month, year);
    } else {
        ovrin_set_gdate(&first, 1, month, year);
    }
    write_month_head(first.gregorian_month, first.gregorian_year, html);
    write_month_grid(first.gregorian_month, first.gregorian_year, html, diaspora);
    std::fputs("\n", stdout);
}

void write_month_head(int32_t month, int32_t year, int32_t html) {
    OvrinDate first;
    OvrinDate next;
    ovrin_set_gdate(&first, 1, month, year);
    // `next` is the 1st of the following month, which for December lies in the next year.
    if (month == 12) {
        ovrin_set_gdate(&next, 1, 1, year + 1);
    } else {
        ovrin_set_gdate(&next, 1, month + 1, year);
    }

    const char *month_name = ovrin_get_month_string(first.gregorian_month, 0);
    if (html) {
        std::printf("<div class=\"gmonth\">\n%s\n</div>\n", month_name);
        std::printf("<div class=\"gyear\">\n%d\n</div>\n", first.gregorian_year);
    } else {
        std::printf("%s %d\n", month_name, first.gregorian_year);
    }

    if (html)
        std::fputs("<div class=\"hmonth\">\n", stdout);
    // Compares the Hebrew months of the two firsts and names both when they differ. 1 October 2024
    // fell in Elul and 1 November in Tishrei, so both are named, joined by a hyphen.
    if (first.hebrew_month != next.hebrew_month) {
        std::printf("%s-", ovrin_get_hebrew_month_string(first.hebrew_month, 0));
    }
    std::printf("%s ", ovrin_get_hebrew_month_string(next.hebrew_month, 0));
    if (html)
        std::fputs("\n</div>\n<div class=\"hyear\">\n", stdout);
    std::printf("%s\n", ovrin_get_int_string(first.hebrew_year));
    if (html)
        std::fputs("</div>\n<div class=\"month_table\">\n<table>\n<tr>\n", stdout);

    // Weekdays run from 1, Sunday, to 7, Saturday, matching columns 0 to 6 of the grid. The tabs
    // are those that write_month_grid() puts between its cells.
    for (int32_t weekday = 1; weekday <= 7; weekday++) {
        if (html) {
            std::printf("<th>%3s</th>\n", ovrin_get_day_string(weekday, 0));
        } else {
            std::printf("%3s%c", ovrin_get_day_string(weekday, -1), weekday < 7 ? '\t' : '\n');
        }
    }
    if (html)
        std::fputs("</tr>\n", stdout);
}

void write_month_grid(int32_t month, int32_t year, int32_t html, int32_t diaspora) {
    OvrinDate cursor;
    OvrinDate today;
    ovrin_set_gdate(&cursor, 1, month, year);
    ovrin_set_gdate(&today, 0, 0, 0);
    const int32_t today_jd = today.julian_day;

    // The Sunday on or before the 1st.
    int32_t jd = cursor.julian_day - cursor.weekday + 1;
    // Six rows are always written, as a month may need them: 31 days beginning on a Saturday take
    // 6 + 31 = 37 cells, more than five weeks hold.
    for (int row = 0; row < 6; row++) {
        if (html)
            std::fputs("<tr>\n", stdout);
        // jd is not reset between rows, so the 42 cells are consecutive days.
        for (int column = 0; column < 7; column++, jd++) {
            ovrin_set_jd(&cursor, jd);
            int holyday = ovrin_get_holyday(&cursor, diaspora);
            int type = ovrin_get_holyday_type(holyday);
            // At the ends of the library's range the cursor stops short of
            // jd; such a day does not exist there and counts as outside.
            bool inside = cursor.gregorian_month == month && cursor.julian_day == jd;
            if (html) {
                write_html_cell(cursor, holyday, type, inside, column);
            } else {
                // Text leaves days outside the month blank but still writes their tabs, which keep
                // the columns aligned. HTML shows those days under their own class, and only text
                // marks today.
                if (inside)
                    write_text_cell(cursor, type, jd == today_jd);
                if (column < 6)
                    std::fputs("\t", stdout);
            }
        }
        std::fputs(html ? "</tr>\n" : "\n", stdout);
    }
    if (html)
        std::fputs("</table>\n</div>", stdout);
}
