// Fuzzes the visorder command line: the width from COLUMNS, the options
// as getopt reads them, and the file loop over the operands they leave
// with the settings they give.
//
// Input layout: words separated by NUL bytes. The first word is the value
// of COLUMNS, the next words (at most 16) are the arguments after the
// program name, and whatever follows a word of "--text" is the text. An
// operand starting with 'f' names a file holding the text, one starting
// with 'd' a folder (it opens, and its read fails), every other one a file
// that does not exist.
#include <sys/stat.h>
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

// The folder's name, kept past the destructors of the strings for the
// removal at exit.
static char folder_name[] = "/tmp/visorder-fuzz-XXXXXX";

static void remove_work_folder() {
    std::string top = folder_name;
    std::remove((top + "/text").c_str());
    std::remove((top + "/folder").c_str());
    std::remove(top.c_str());
}

// A folder of this process's own for the operands; empty when none can be made.
static const std::string &work_folder() {
    static std::string folder = [] {
        if (mkdtemp(folder_name) == nullptr)
            return std::string();
        std::atexit(remove_work_folder);
        std::string made = folder_name;
        if (mkdir((made + "/folder").c_str(), 0700) != 0)
            return std::string();
        return made;
    }();
    return folder;
}

// The path an operand word stands for; sets `missing` for a missing file.
static std::string operand_path(const std::string &word, bool &missing) {
    char kind = word.empty() ? 'm' : word[0];
    missing = kind != 'f' && kind != 'd';
    return work_folder() + (kind == 'f' ? "/text" : kind == 'd' ? "/folder" : "/missing");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (sink() == nullptr || work_folder().empty())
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
    // The messages go to the sink; the sanitizers write to descriptor 2.
    std::FILE *diagnostics = stderr;
    stderr = sink();
    int status =
        parse_options(static_cast<int>(arguments.size()), argv.data(), "visorder", settings);
    stderr = diagnostics;
    if (status >= 0) {
        if (status != 2)
            __builtin_trap();  // an option error has status 2
        return 0;
    }
    if (settings.width < 1)
        __builtin_trap();
    // Large widths only take memory here; the filter is fuzzed on its own.
    if (settings.width > 4096)
        settings.width = 1 + settings.width % 4096;

    FILE *text_file = std::fopen((work_folder() + "/text").c_str(), "w");
    if (text_file == nullptr)
        return 0;
    bool written = std::fwrite(text.data(), 1, text.size(), text_file) == text.size();
    if (std::fclose(text_file) != 0 || !written)
        return 0;
    // Standard input is the fuzzer's own: without operands, the text file.
    std::vector<std::string> paths;
    bool any_missing = false;
    for (int i = optind; i < static_cast<int>(arguments.size()); i++) {
        bool missing;
        paths.push_back(operand_path(argv[i], missing));  // getopt may have moved them
        any_missing = any_missing || missing;
    }
    if (paths.empty())
        paths.push_back(work_folder() + "/text");
    std::vector<char *> operands;
    for (std::string &path : paths)
        operands.push_back(path.data());
    stderr = sink();  // the perror lines
    status = filter_files(operands.data(), static_cast<int>(operands.size()), "visorder", settings,
                          sink());
    stderr = diagnostics;
    if (status != (any_missing ? 1 : 0))
        __builtin_trap();  // only a missing operand changes the status
    return 0;
}
