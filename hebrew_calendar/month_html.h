// month_html.h - a month as an HTML fragment for the page of page.h.
#pragma once

#include <string>

#include "month_grid.h"

// Appends the title divisions and the table of `grid` to `out`, up to and
// including "</table>\n</div>" (no line feed after it).
void write_month_html(const MonthGrid &grid, std::string &out);
