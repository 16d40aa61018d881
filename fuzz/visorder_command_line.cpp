// Fuzzes the visorder command line: the width from COLUMNS, the options
// as getopt reads them, and a short filter run with the settings they give.
//
// Input layout: words separated by NUL bytes. The first word is the value
// of COLUMNS, the next words (at most 16) are the arguments after the
// program name, and whatever follows a word of "--text" is the text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "line_filter.h"

static FILE *sink() {
    static FILE *null_output = std::fopen("/dev/null", "w");
    return null_output;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (sink() == nullptr)
        return 0;
    std::string input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> words;
    std::string text;
    size_t at = 0;
    while (at <= input.size() && words.size() < 18) {
        size_t end = input.find('\0', at);
        if (end == std::string::npos)
            end = input.size();
        std::string word = input.substr(at, end - at);
        at = end + 1;
        if (word == "--text") {
            text = at < input.size() ? input.substr(at) : "";
            break;
        }
        words.push_back(word);
    }
    if (words.empty())
        return 0;

    setenv("COLUMNS", words[0].c_str(), 1);
    int32_t width = detect_width();
    if (width < 1 || width == INT32_MAX)
        __builtin_trap();  // the default width is always usable

    std::vector<std::string> arguments = {"visorder"};
    arguments.insert(arguments.end(), words.begin() + 1, words.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    filter_settings settings;
    settings.width = width;
    optind = 0;  // getopt starts afresh for every input
    opterr = 0;
    int status =
        parse_options(static_cast<int>(arguments.size()), argv.data(), "visorder", settings);
    if (status >= 0) {
        if (status != 2)
            __builtin_trap();  // an option error has status 2
        return 0;
    }
    if (settings.width < 1)
        __builtin_trap();
    if (text.empty())
        return 0;
    // Large widths only take memory here; the filter is fuzzed on its own.
    if (settings.width > 4096)
        settings.width = 1 + settings.width % 4096;
    FILE *in = fmemopen(text.data(), text.size(), "r");
    if (in == nullptr)
        return 0;
    direction_state state;
    if (!filter_stream(in, sink(), settings, state))
        __builtin_trap();
    std::fclose(in);
    return 0;
}
