/*
 * Feeds one input to a child process and gathers what it writes, using in-memory files instead of
 * pipes, so neither side can block on a full pipe. Arguments, environment and input are all
 * prepared before the fork; the child then only rewires its descriptors, applies the directory and
 * memory limit, and executes the binary. When a terminal width is given, standard output goes
 * through a pseudo-terminal instead, which the parent must drain while the child runs.
 */
#include "run_visorder.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string binary_path() {
    const char *bin = std::getenv("SUITE_BIN");
    if (bin == nullptr)
        throw std::runtime_error("SUITE_BIN is not set; run the tests through ctest");
    return std::string(bin) + "/visorder";
}

int memory_file(const char *name) {
    int fd = memfd_create(name, 0);
    if (fd < 0)
        throw std::runtime_error("memfd_create failed");
    return fd;
}

std::string read_all(int fd) {
    std::string data;
    char chunk[4096];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // a terminal master reports EIO once the child has gone
        data.append(chunk, static_cast<size_t>(n));
    }
    return data;
}

// The child's descriptors are duplicates that share one file offset with the parent's, so after
// the child has written, the offset stands at the end and a plain read would return nothing.
std::string read_from_start(int fd) {
    lseek(fd, 0, SEEK_SET);
    return read_all(fd);
}

// Nothing else is inherited from the test's own environment, so a COLUMNS or locale set there
// cannot alter results; sanitizer settings are passed on when present.
std::vector<std::string> child_environment(const run_options &options) {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LC_ALL=" + options.locale};
    if (options.columns != nullptr)
        env.push_back(std::string("COLUMNS=") + options.columns);
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char *value = std::getenv(name))
            env.push_back(std::string(name) + "=" + value);
    return env;
}

// The result borrows the strings' storage: `strings` must outlive it and stay unmodified until
// execve. The closing null is the terminator that execve requires.
std::vector<char *> pointers(std::vector<std::string> &strings) {
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

run_result run_visorder(const std::vector<std::string> &arguments, const run_options &options) {
    std::string path = binary_path();
    std::vector<std::string> argv_strings = {options.program_name};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_strings = child_environment(options);
    std::vector<char *> argv = pointers(argv_strings);
    std::vector<char *> envp = pointers(env_strings);

    int in = memory_file("stdin");
    int out = memory_file("stdout");
    int err = memory_file("stderr");
    if (write(in, options.input.data(), options.input.size()) !=
        static_cast<ssize_t>(options.input.size()))
        throw std::runtime_error("cannot write the child's input");
    // The write left the offset at the end, and the child reads from that same offset.
    lseek(in, 0, SEEK_SET);

    int master = -1, slave = -1;
    if (options.terminal_columns >= 0) {
        struct winsize size = {};
        size.ws_row = 24;
        size.ws_col = static_cast<unsigned short>(options.terminal_columns);
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
            throw std::runtime_error("openpty failed");
        struct termios mode;
        tcgetattr(slave, &mode);
        cfmakeraw(&mode);  // bytes pass unchanged, line feeds included
        tcsetattr(slave, TCSANOW, &mode);
    }

    pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(in, 0);
        dup2(slave >= 0 ? slave : out, 1);
        dup2(err, 2);
        if (!options.directory.empty() && chdir(options.directory.c_str()) != 0)
            _exit(126);
        // Set after the fork, so the limit binds only the child; it survives execve.
        if (options.address_space_limit > 0) {
            struct rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                                   static_cast<rlim_t>(options.address_space_limit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        execve(path.c_str(), argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }

    run_result result;
    if (slave >= 0) {
        // While the parent holds the slave open, reading the master would not end when the child
        // exits.
        close(slave);
        // Read before waiting: a child filling the terminal's buffer would block and never exit.
        result.out = read_all(master);
        close(master);
    }
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    if (slave < 0)
        result.out = read_from_start(out);
    result.err = read_from_start(err);
    close(in);
    close(out);
    close(err);
    return result;
}

bool locale_available(const char *locale) {
    const char *previous = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    std::string saved = previous ? previous : "C";
    bool available = std::setlocale(LC_CTYPE, locale) != nullptr;
    std::setlocale(LC_CTYPE, saved.c_str());
    return available;
}
