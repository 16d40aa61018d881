/*
 * Runs the program under test as a child process in one of two ways. A complete run passes input
 * and outputs through files in a temporary folder and waits for the exit. A piped run leaves the
 * child going, so that its memory can be read from /proc while its input is still open.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string &TempFolder() {
    // The initializer runs once per process, so later names land in the same folder; /tmp itself
    // serves if mkdtemp fails.
    static std::string folder = [] {
        char name[] = "/tmp/strokematch-test-XXXXXX";
        const char *made = mkdtemp(name);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

}  // namespace

std::string StrokematchPath() {
    const char *bin = getenv("SUITE_BIN");
    return std::string(bin != nullptr ? bin : ".") + "/strokematch";
}

std::string TempPath(const std::string &name) {
    return TempFolder() + "/" + name;
}

ProgramResult RunStrokematch(const std::vector<std::string> &args, const std::string &input) {
    static int serial = 0;
    std::string stem = TempPath("run" + std::to_string(serial++));
    std::string in_path = stem + ".in";
    std::string out_path = stem + ".out";
    std::string err_path = stem + ".err";
    {
        // The block ends before the fork, so the stream is closed and its text flushed when the
        // child opens the file.
        std::ofstream in(in_path, std::ios::binary);
        in << input;
    }
    std::string program = StrokematchPath();
    std::vector<char *> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string &arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    ProgramResult result;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output
        // inherited through fork, and 127 becomes the status.
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    result.out = ReadAll(out_path);
    result.err = ReadAll(err_path);
    unlink(in_path.c_str());
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return result;
}

PipedProgram StartStrokematch(const std::string &database) {
    PipedProgram child;
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0) {
        return child;
    }
    if (pipe(from_child) != 0) {
        close(to_child[0]);
        close(to_child[1]);
        return child;
    }
    std::string program = StrokematchPath();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        // If the child kept this write end, it would never see the end of its own input.
        close(to_child[1]);
        close(from_child[0]);
        execl(program.c_str(), program.c_str(), database.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(to_child[0]);
    // With the parent's copy closed, read returns 0 once the child exits.
    close(from_child[1]);
    child.pid = pid;
    child.input = to_child[1];
    child.output = from_child[0];
    return child;
}

long PeakMemoryAfterAnswers(const std::string &database, const std::string &input, size_t answers) {
    PipedProgram child = StartStrokematch(database);
    if (child.pid < 0) {
        return -1;
    }
    pid_t pid = child.pid;
    // Writing from a second thread lets answers be drained meanwhile; pipes hold a limited amount,
    // and otherwise both processes could block on full ones.
    std::thread writer([&] {
        size_t at = 0;
        while (at < input.size()) {
            ssize_t put = write(child.input, input.data() + at, input.size() - at);
            if (put <= 0) {
                break;
            }
            at += static_cast<size_t>(put);
        }
    });
    size_t lines = 0;
    char bytes[4096];
    while (lines < answers) {
        ssize_t got = read(child.output, bytes, sizeof bytes);
        if (got <= 0) {
            break;
        }
        for (ssize_t k = 0; k < got; k++) {
            lines += bytes[k] == '\n';
        }
    }
    long peak = -1;
    if (lines >= answers) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) {
                // The label's six characters are cut off; stol skips blanks and stops at the unit,
                // so "VmHWM:  5120 kB" gives 5120.
                peak = std::stol(line.substr(6));
            }
        }
    }
    // The writer uses child.input, so it must finish before the close, which ends the child's
    // input.
    writer.join();
    close(child.input);
    close(child.output);
    waitpid(pid, nullptr, 0);
    return peak;
}
