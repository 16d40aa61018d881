/*
 * Starts the program as a child with a pipe on each standard stream, and measures its peak memory
 * by feeding it from a thread while counting line feeds in what it answers. The caller of the
 * first function owns both descriptors and must close them and reap the child, as the second does.
 */
#include "piped_strokematch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "program_run.h"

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
    std::string program = suite_test::ProgramPath("strokematch");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to_child[0], 0);
        dup2(from_child[1], 1);
        close(to_child[1]);
        close(from_child[0]);
        execl(program.c_str(), program.c_str(), database.c_str(), static_cast<char *>(nullptr));
        // Reached only when execl fails; the caller still gets a valid pid, then end of file on
        // output.
        _exit(127);
    }
    // Unless the parent drops its copy of the output's write end, read would never report end of
    // file.
    close(to_child[0]);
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
    // Pipes hold limited data, so writing all input before reading could block both processes.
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
                // "VmHWM:  3412 kB" gives 3412: stol skips the blanks and stops before the unit.
                peak = std::stol(line.substr(6));
            }
        }
    }
    // The thread uses child.input, so join comes before close, which then signals end of input to
    // the child.
    writer.join();
    close(child.input);
    close(child.output);
    waitpid(pid, nullptr, 0);
    return peak;
}
