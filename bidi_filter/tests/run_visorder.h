// Runs the built visorder binary in a child process with a chosen
// environment, and collects its standard output, standard error and status.
#pragma once

#include <string>
#include <vector>

struct run_options {
    std::string input;                      // standard input
    std::string locale = "C.UTF-8";         // LC_ALL
    const char *columns = nullptr;          // COLUMNS, unset when null
    std::string program_name = "visorder";  // argv[0]
    std::string directory;                  // working directory, unchanged when empty
    int terminal_columns = -1;              // >= 0: standard output is a terminal this wide
    long address_space_limit = 0;           // > 0: RLIMIT_AS of the child, in bytes
};

struct run_result {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    std::string out;
    std::string err;
};

run_result run_visorder(const std::vector<std::string> &arguments, const run_options &options = {});

// Whether `locale` can be set on this machine (for LC_CTYPE).
bool locale_available(const char *locale);

// Whether this build runs under AddressSanitizer.
constexpr bool under_address_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}
