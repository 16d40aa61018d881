// driver.cpp - options, operands and the order in which the page is written.
#include "driver.h"

#include <ovrin.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "month_grid.h"
#include "month_html.h"
#include "month_text.h"
#include "page.h"
#include "standard_output.h"
#include "text_format.h"

void show_usage(const char *program, std::string &out) {
    out += "quilm - example program for libovrin\n";
    out += "\n";
    append_format(out, "USAGE: %s [-hid] ", program);
    out += "   [[month] year]\n";
    out += "OPTIONS:\n";
    out += "   -h : Print html format.\n";
    out += "   -d : Use diaspora reading and holidays.\n";
    out += "   -i : Use external css file \"./quilm.css\".\n";
}

int32_t read_operand(const char *text) {
    long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {

struct Settings {
    int32_t html = 0;
    int32_t external_css = 0;
    int32_t diaspora = 0;
};

int usage(const char *program, StandardOutput &output) {
    std::string text;
    show_usage(program, text);
    output.write(text);
    return output.finish();
}

// The months named by the operands, each as month and year operands are read
// (a year above 3000 Hebrew); empty for a usage case.
std::vector<GregorianMonth> months_asked(int operands, char **operand) {
    int32_t month;
    int32_t year;
    if (operands == 0) {
        OvrinDate today;
        ovrin_set_gdate(&today, 0, 0, 0);
        month = today.gregorian_month;
        year = today.gregorian_year;
    } else if (operands == 1) {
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
    std::vector<GregorianMonth> months;
    if (month == 0) {
        for (int32_t m = 1; m <= 12; m++)
            months.push_back(month_to_print(m, year));
    } else {
        months.push_back(month_to_print(month, year));
    }
    return months;
}

void write_months(const std::vector<GregorianMonth> &months, const Settings &settings,
                  StandardOutput &output) {
    OvrinDate today;
    ovrin_set_gdate(&today, 0, 0, 0);
    std::string text;
    if (settings.html)
        write_page_head(settings.external_css, text);
    for (const GregorianMonth &month : months) {
        MonthGrid grid =
            build_month_grid(month.month, month.year, settings.diaspora, today.julian_day);
        if (settings.html) {
            write_month_html(grid, text);
        } else {
            write_month_text(grid, text);
        }
        text += "\n";
        output.write(text);
        text.clear();
    }
    if (settings.html)
        write_page_foot(text);
    output.write(text);
}

}  // namespace

int quilm_main(int argc, char **argv) {
    StandardOutput output;
    std::setlocale(LC_ALL, "");
    const char *program = (argc > 0 && argv[0] != nullptr) ? argv[0] : "quilm";

    Settings settings;
    int option;
    while ((option = getopt(argc, argv, "shdi")) != -1) {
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
            default:  // -s, or a letter outside the option string
                return usage(program, output);
        }
    }

    int operands = argc > optind ? argc - optind : 0;
    std::vector<GregorianMonth> months = months_asked(operands, argv + optind);
    if (months.empty())
        return usage(program, output);
    write_months(months, settings, output);
    return output.finish();
}
