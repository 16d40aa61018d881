// driver.cpp - options, operands and the order in which the page is written.
#include "driver.h"

#include <ovrin.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "month.h"
#include "page.h"

void show_usage(const char *program) {
    std::printf("quilm - example program for libovrin\n");
    std::printf("\n");
    std::printf("USAGE: %s [-hid] ", program);
    std::printf("   [[month] year]\n");
    std::printf("OPTIONS:\n");
    std::printf("   -h : Print html format.\n");
    std::printf("   -d : Use diaspora reading and holidays.\n");
    std::printf("   -i : Use external css file \"./quilm.css\".\n");
}

int32_t read_operand(const char *text) {
    long value = std::strtol(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Everything has gone to standard output through its buffer; a failed write
// (a full disk, a closed pipe) is reported rather than passed off as success.
static int finish_output() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "quilm: standard output: %s\n", std::strerror(errno));
    return 1;
}

int quilm_main(int argc, char **argv) {
    std::setlocale(LC_ALL, "");
    const char *program = (argc > 0 && argv[0] != nullptr) ? argv[0] : "quilm";

    int32_t html = 0;
    int32_t external_css = 0;
    int32_t diaspora = 0;
    int option;
    while ((option = getopt(argc, argv, "shdi")) != -1) {
        switch (option) {
            case 'h':
                html = 1;
                break;
            case 'i':
                external_css = 1;
                break;
            case 'd':
                diaspora = 1;
                break;
            default:  // -s, or a letter outside the option string
                show_usage(program);
                return finish_output();
        }
    }

    int operands = argc > optind ? argc - optind : 0;
    int32_t month;
    int32_t year;
    if (operands == 0) {
        OvrinDate today;
        ovrin_set_gdate(&today, 0, 0, 0);
        month = today.gregorian_month;
        year = today.gregorian_year;
    } else if (operands == 1) {
        month = 0;
        year = read_operand(argv[optind]);
        if (year <= 0) {
            show_usage(program);
            return finish_output();
        }
    } else if (operands == 2) {
        month = read_operand(argv[optind]);
        year = read_operand(argv[optind + 1]);
    } else {
        show_usage(program);
        return finish_output();
    }

    if (html)
        write_page_head(external_css);
    if (month == 0) {
        for (int32_t m = 1; m <= 12; m++)
            write_month(m, year, html, diaspora);
    } else {
        write_month(month, year, html, diaspora);
    }
    if (html)
        write_page_foot();
    return finish_output();
}
