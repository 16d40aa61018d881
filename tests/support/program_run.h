// Runs a built program of the suite in a child process and collects what it
// wrote: the one way every test suite starts the program it tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace suite_test {

struct RunOptions {
    std::vector<std::string> args;  // arguments after argv[0]
    std::string input;              // standard input
    std::string program_name;       // argv[0]; the program's path when empty
    // Variables set for the child (nullopt: removed). The child starts from
    // PATH, TZ=UTC, LC_ALL and the sanitizer settings of the test process.
    std::map<std::string, std::optional<std::string>> environment;
    std::string locale = "C.UTF-8";  // LC_ALL
    std::string directory;           // working folder; unchanged when empty
    int terminal_columns = -1;       // >= 0: standard output is a terminal this wide
    long address_space_limit = 0;    // > 0: RLIMIT_AS of the child, in bytes
    std::string today;               // "YYYY-MM-DD": run under faketime at noon of that day
    std::string stdout_path;         // write standard output to this file instead of capturing
};

struct RunResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    int signal = 0;   // the signal that ended the child, or 0
    std::string out;
    std::string err;
};

// The program `name` of this build (from SUITE_BIN, which ctest sets).
std::string ProgramPath(const std::string &name);

// Runs `path` with the options; throws std::runtime_error when it cannot be
// started at all.
RunResult RunProgram(const std::string &path, const RunOptions &options = {});

// Runs the program `name` of this build.
RunResult Run(const std::string &name, const RunOptions &options = {});

}  // namespace suite_test
