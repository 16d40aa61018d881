// run_quilm.cpp - fork and exec of the program under test, with its
// standard output and standard error read back from temporary files.
#include "run_quilm.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkstemp creates the file and swaps the X's in the local array for a unique name. The file stays
// on disk, empty, so the child in run can open it without O_CREAT.
std::string temp_file() {
    char name[] = "/tmp/quilm-test-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0)
        close(fd);
    return name;
}

// Runs argv with stdin from `input_path`, stdout and stderr into files;
// `setup` runs in the child before exec.
template <typename Setup>
RunResult run(const std::vector<std::string> &argv, const std::string &input_path,
              const std::string &out_path, Setup setup) {
    RunResult result;
    std::string err_path = temp_file();
    // A caller's own out_path must name an existing file, because the child opens it without
    // O_CREAT.
    std::string capture_path = out_path.empty() ? temp_file() : out_path;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input_path.c_str(), O_RDONLY);
        int out = open(capture_path.c_str(), O_WRONLY | O_TRUNC);
        int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
        // A failed open ends the child with status 126. _exit skips the exit handlers and stdio
        // buffers that fork copied from the test process.
        if (in < 0 || out < 0 || err < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Environment changes made here stay in the child, so the test process keeps its own.
        setup();
        std::vector<char *> args;
        for (const std::string &arg : argv)
            args.push_back(const_cast<char *>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. Descriptor 2 is already the error file, so this message
        // comes back in result.err along with status 127.
        std::fprintf(stderr, "cannot run %s (scripts/install-deps installs faketime)\n", args[0]);
        _exit(127);
    }
    int status = 0;
    // A failed fork or a program killed by a signal leaves result.status at -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    // With a caller's out_path, result.out stays empty and the file is kept.
    if (out_path.empty()) {
        result.out = read_file(capture_path);
        std::remove(capture_path.c_str());
    }
    result.err = read_file(err_path);
    std::remove(err_path.c_str());
    return result;
}

}  // namespace

std::string quilm_path() {
    const char *bin = std::getenv("SUITE_BIN");
    return std::string(bin ? bin : ".") + "/quilm";
}

RunResult run_quilm(const std::vector<std::string> &args, const RunSettings &settings) {
    std::vector<std::string> argv;
    if (!settings.today.empty()) {
        // For today "2026-09-14" the command becomes faketime "2026-09-14 12:00:00" followed by
        // the quilm path and args.
        argv = {"faketime", settings.today + " 12:00:00"};
    }
    argv.push_back(quilm_path());
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, "/dev/null", settings.stdout_path, [&settings] {
        setenv("LC_ALL", settings.locale.c_str(), 1);
        setenv("TZ", "UTC", 1);
        // faketime preloads its library, which a sanitizer build must tolerate.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=1", 1);
    });
}

RunResult run_program(const std::vector<std::string> &argv, const std::string &input) {
    std::string input_path = temp_file();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(input_path, std::ios::binary) << input;
    RunResult result = run(argv, input_path, "", [] {});
    std::remove(input_path.c_str());
    return result;
}

std::string test_output_dir() {
    return QUILM_TEST_OUTPUT_DIR;
}

bool command_exists(const std::string &name) {
    return run_program({"sh", "-c", "command -v " + name}, "").status == 0;
}

bool locale_exists(const char *name) {
    // Copied because the next setlocale call may overwrite the string that this one returns.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool found = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    return found;
}

std::vector<std::string> split_lines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps past the line feed, so "a\n\nb\n" gives "a", "" and "b", and empty text gives no
        // lines.
        start = end + 1;
    }
    return lines;
}

// Counts matches that don't overlap: "aa" is found twice in "aaaa". The needle must not be empty,
// or the search would never advance.
size_t count_of(const std::string &text, const std::string &needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + needle.size()))
        count++;
    return count;
}
