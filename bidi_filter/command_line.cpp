/*
 * Turns the arguments and the environment into one settings object, then runs each input through
 * filter_stream and folds the results into a single exit status. Defaults from the terminal and
 * the locale are stored first, so that options can overwrite them; from then on the settings are
 * only read. Write failures travel in errno from the failing call to the message, so nothing
 * between the two may disturb it.
 */
#include "command_line.h"

#include <langinfo.h>
#include <stdio_ext.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "embedding_heap.h"
#include "filter_settings.h"
#include "line_filter.h"

namespace {

// Converts `text` as strtol does in base 10. Returns 1 and sets `value`
// when the number is greater than 0 and fits a 32-bit signed integer.
int parse_positive(const char *text, int32_t &value) {
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
    // number. Text after the digits is ignored: "80x" gives 80, while "abc" converts to 0 and is
    // refused.
    errno = 0;
    long number = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || number <= 0 || number > INT32_MAX)
        return 0;
    value = static_cast<int32_t>(number);
    return 1;
}

void usage(const char *program) {
    std::fprintf(stderr, "usage: %s [-plj] [-w width] [file]...\n", program);
}

void report_write_error(const char *program) {
    std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
}

// Reports what went wrong in one stream; returns the exit status it sets,
// or 0 when it went well.
int report_outcome(filter_outcome outcome, const char *program, const filter_settings &settings) {
    switch (outcome) {
        case filter_outcome::done:
            return 0;
        case filter_outcome::out_of_memory:
            std::fprintf(stderr, "%s: not enough memory for width %d.\n", program, settings.width);
            return 2;
        case filter_outcome::write_failed:
            report_write_error(program);
            return 1;
    }
    return 2;
}

}  // namespace

int filter_files(char **operands, int count, const char *program, const filter_settings &settings,
                 FILE *out) {
    // Declared outside the loop, so that every operand's filter_stream call is handed the same two
    // objects, not fresh ones.
    direction_state state;
    text_style style;
    if (count <= 0)
        return report_outcome(filter_stream(stdin, out, settings, state, style), program, settings);
    int status = 0;
    for (int i = 0; i < count; i++) {
        FILE *in = std::fopen(operands[i], "r");
        if (in == nullptr) {
            std::perror(operands[i]);
            status = 1;
            continue;
        }
        filter_outcome outcome = filter_stream(in, out, settings, state, style);
        // fclose may overwrite errno, which report_outcome still needs to name a failed write.
        int reason = errno;
        std::fclose(in);
        errno = reason;
        // Unlike a file that does not open, this ends the loop, and its status replaces an earlier
        // 1: a missing file followed by exhausted memory gives 2.
        if (outcome != filter_outcome::done)
            return report_outcome(outcome, program, settings);
    }
    return status;
}

int close_output(FILE *out, const char *program, int status) {
    // Both questions must be asked before fclose, after which the stream may no longer be used.
    bool reported = std::ferror(out) != 0;
    bool pending = __fpending(out) > 0;
    if (std::fclose(out) == 0 || reported)
        return status;
    // A closed standard output that was never written to loses nothing.
    if (errno == EBADF && !pending)
        return status;
    report_write_error(program);
    return status == 0 ? 1 : status;
}

int32_t detect_width() {
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0)
        return size.ws_col;
    const char *columns = std::getenv("COLUMNS");
    // Set only when parse_positive succeeds, so the order of the tests below matters.
    int32_t width;
    // The largest 32-bit value is refused like the values that overflow it.
    if (columns != nullptr && parse_positive(columns, width) && width != INT32_MAX)
        return width;
    return 80;
}

int parse_options(int argc, char **argv, const char *program, filter_settings &settings) {
    int option;
    while ((option = getopt(argc, argv, "w:lpj")) != -1) {
        switch (option) {
            case 'w':
                // Stored at once, so the last of several -w options wins.
                if (!parse_positive(optarg, settings.width)) {
                    std::fprintf(stderr, "%s: width argument must be positive: %s.\n", program,
                                 optarg);
                    return 2;
                }
                break;
            case 'l':
                settings.direction_scope = per_line;
                break;
            case 'p':
                settings.direction_scope = per_paragraph;
                break;
            case 'j':
                settings.justify_rtl = false;
                break;
            case '?':
                usage(program);
                return 2;
            default:
                std::fputs("internal error...\n", stderr);
                return 2;
        }
    }
    // No exit status is negative, so the caller can tell "go on" from a status of 0 or more.
    return -1;
}

int visorder_main(int argc, char **argv) {
    const char *program = argc > 0 && argv[0] != nullptr ? argv[0] : "visorder";
    filter_settings settings;
    settings.width = detect_width();
    // nl_langinfo answers for the current locale, which is "C" until this call.
    std::setlocale(LC_CTYPE, "");
    settings.utf8_output = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    int status = parse_options(argc, argv, program, settings);
    if (status >= 0)
        return status;
    keep_freed_memory_in_heap();
    status = filter_files(argv + optind, argc - optind, program, settings, stdout);
    return close_output(stdout, program, status);
}
