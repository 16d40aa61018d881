// Fuzzes the quilm command line: the input, cut at NUL bytes, is the argument
// vector after the program name. Every option and operand, and so every month
// and year that reaches the calendar library, comes from the fuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The calendar output itself is of no interest, only what producing it does.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    opterr = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<std::string> words{"quilm"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 8; i++) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (words.size() < 8)
        words.push_back(word);

    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    optind = 0;  // glibc: start the option parser afresh
    quilm_main(static_cast<int>(words.size()), argv.data());
    return 0;
}
