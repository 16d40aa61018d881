// month_grid.cpp - the facts of one month, taken from libovrin.
#include "month_grid.h"

GregorianMonth month_to_print(int32_t month, int32_t year) {
    OvrinDate first;
    if (year > 3000) {
        ovrin_set_hebrew_date(&first, 1, month, year);
    } else {
        ovrin_set_gdate(&first, 1, month, year);
    }
    return {first.gregorian_month, first.gregorian_year};
}

MonthGrid build_month_grid(int32_t month, int32_t year, int32_t diaspora, int32_t today_jd,
                           const EventRules *events) {
    OvrinDate first;
    OvrinDate next;
    ovrin_set_gdate(&first, 1, month, year);
    if (month == 12) {
        ovrin_set_gdate(&next, 1, 1, year + 1);
    } else {
        ovrin_set_gdate(&next, 1, month + 1, year);
    }

    MonthGrid grid;
    grid.month = first.gregorian_month;
    grid.year = first.gregorian_year;
    grid.hebrew_month_first = first.hebrew_month;
    grid.hebrew_month_next = next.hebrew_month;
    grid.hebrew_year = first.hebrew_year;

    // The Sunday on or before the 1st.
    int32_t jd = first.julian_day - first.weekday + 1;
    for (DayCell &cell : grid.cells) {
        ovrin_set_jd(&cell.date, jd);
        cell.holyday = ovrin_get_holyday(&cell.date, diaspora);
        cell.type = ovrin_get_holyday_type(cell.holyday);
        // At the ends of the library's range the record stops short of jd;
        // such a day does not exist there and counts as outside.
        cell.inside = cell.date.gregorian_month == month && cell.date.julian_day == jd;
        cell.today = cell.inside && jd == today_jd;
        if (events != nullptr && cell.inside)
            cell.events = day_events(cell.date, *events);
        jd++;
    }
    return grid;
}
