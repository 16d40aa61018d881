// run_quilm.h - runs the built quilm program and collects what it wrote.
#ifndef QUILM_TESTS_RUN_QUILM_H
#define QUILM_TESTS_RUN_QUILM_H

#include <string>
#include <vector>

struct RunSettings {
    RunSettings(const char *day = "", const char *language = "C") : today(day), locale(language) {}
    std::string today;        // "YYYY-MM-DD": run under faketime on that day
    std::string locale;       // LC_ALL for the run
    std::string stdout_path;  // write standard output there instead of capturing it
};

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the program did not exit normally
};

// Path of the program under test (from SUITE_BIN).
std::string quilm_path();

RunResult run_quilm(const std::vector<std::string> &args, const RunSettings &settings = {});

// Runs any program with `input` on its standard input.
RunResult run_program(const std::vector<std::string> &argv, const std::string &input);

// The directory of this test's build output, for files the tests leave behind.
std::string test_output_dir();

bool command_exists(const std::string &name);
bool locale_exists(const char *name);

// Lines of `text`, split at line feeds (a final line feed ends the last line).
std::vector<std::string> split_lines(const std::string &text);

size_t count_of(const std::string &text, const std::string &needle);

#endif
