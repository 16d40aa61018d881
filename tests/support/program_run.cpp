/*
 * Starts a program in a forked child with a controlled environment and returns its output, exit
 * status or signal. Run resolves a name through ProgramPath and hands over to RunProgram, which
 * prepares arguments, environment and streams before the fork. Input, error output and normally
 * standard output are memory files, so the child can write any amount while the parent merely
 * waits. A terminal has to be drained before the wait instead, since its buffer is small.
 */
#include "program_run.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace suite_test {
namespace {

int MemoryFile(const char *name) {
    int fd = memfd_create(name, 0);
    if (fd < 0)
        throw std::runtime_error("memfd_create failed");
    return fd;
}

// Reads until end of file or an error, and retries when a signal interrupts the call.
std::string ReadToEnd(int fd) {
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

std::string ReadFromStart(int fd) {
    // The child's writes moved the offset, which it shares with this descriptor, so reading must
    // begin with a rewind.
    lseek(fd, 0, SEEK_SET);
    return ReadToEnd(fd);
}

// A single write may take only part of the text, so the loop goes on from the first byte not yet
// written.
void WriteAllTo(int fd, const std::string &text) {
    size_t at = 0;
    while (at < text.size()) {
        ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("cannot write the child's input");
        at += static_cast<size_t>(n);
    }
}

// Starts from an empty map, so other variables of the test process do not reach the child. The
// caller's settings are applied last and can therefore replace or remove the defaults, TZ for
// instance.
std::map<std::string, std::string> ChildEnvironment(const RunOptions &options) {
    std::map<std::string, std::string> env;
    const char *path = std::getenv("PATH");
    env["PATH"] = path != nullptr ? path : "/usr/bin:/bin";
    env["TZ"] = "UTC";
    env["LC_ALL"] = options.locale;
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char *value = std::getenv(name))
            env[name] = value;
    if (!options.today.empty()) {
        // faketime preloads its library, which a sanitizer build must tolerate.
        std::string &asan = env["ASAN_OPTIONS"];
        // Options are separated by colons: an existing "a=1" becomes
        // "a=1:verify_asan_link_order=0", and an empty value gets no leading colon.
        asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
    }
    for (const auto &[name, value] : options.environment) {
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    return env;
}

// The pointers refer into the given strings, which must stay alive and unchanged until exec. The
// closing null marks the end of the list for exec.
std::vector<char *> Pointers(std::vector<std::string> &strings) {
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// The terminal a child writes its standard output to, `columns` wide.
void OpenTerminal(int columns, int &master, int &slave) {
    struct winsize size = {};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    struct termios mode;
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);  // bytes pass unchanged, line feeds included
    tcsetattr(slave, TCSANOW, &mode);
}

// In the child: what exec needs besides the streams; exits on failure.
void PrepareChild(const RunOptions &options) {
    // _exit skips the exit handlers and stream buffers inherited from the test process, which a
    // plain exit would run and flush a second time.
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0)
        _exit(126);
    if (options.address_space_limit > 0) {
        struct rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                               static_cast<rlim_t>(options.address_space_limit)};
        // Set after the fork, so the limit binds the child and not the test process.
        setrlimit(RLIMIT_AS, &limit);
    }
}

}  // namespace

std::string ProgramPath(const std::string &name) {
    const char *bin = std::getenv("SUITE_BIN");
    if (bin == nullptr)
        throw std::runtime_error("SUITE_BIN is not set; run the tests through ctest");
    return std::string(bin) + "/" + name;
}

RunResult RunProgram(const std::string &path, const RunOptions &options) {
    if (!options.today.empty() && !options.program_name.empty())
        throw std::runtime_error("program_name cannot be set together with today");
    // Under faketime, faketime is found on PATH and starts the program by its path.
    std::vector<std::string> argv_strings;
    // For "2031-02-03" the list becomes faketime, "2031-02-03 12:00:00", the program's path, then
    // its arguments.
    if (!options.today.empty())
        argv_strings = {"faketime", options.today + " 12:00:00"};
    argv_strings.push_back(options.program_name.empty() ? path : options.program_name);
    argv_strings.insert(argv_strings.end(), options.args.begin(), options.args.end());
    std::vector<std::string> env_strings;
    for (const auto &[name, value] : ChildEnvironment(options))
        env_strings.push_back(name + "=" + value);
    std::vector<char *> argv = Pointers(argv_strings);
    std::vector<char *> envp = Pointers(env_strings);

    int in = MemoryFile("stdin");
    int out = options.stdout_path.empty()
                  ? MemoryFile("stdout")
                  : open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = MemoryFile("stderr");
    if (out < 0)
        throw std::runtime_error("cannot open " + options.stdout_path);
    WriteAllTo(in, options.input);
    // The child inherits this offset; without the rewind it would find its input already at the
    // end.
    lseek(in, 0, SEEK_SET);

    int master = -1, slave = -1;
    if (options.terminal_columns >= 0)
        OpenTerminal(options.terminal_columns, master, slave);

    pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(in, 0);
        // A terminal takes precedence over the memory file or the named file.
        dup2(slave >= 0 ? slave : out, 1);
        dup2(err, 2);
        PrepareChild(options);
        if (options.today.empty())
            execve(path.c_str(), argv.data(), envp.data());
        else
            execvpe("faketime", argv.data(), envp.data());
        // Reached only when exec fails, so the caller sees status 127, as from a shell that finds
        // no command.
        _exit(127);
    }

    RunResult result;
    if (slave >= 0) {
        // While the parent holds this end open, reading the master would not end after the child
        // exits.
        close(slave);
        // Must come before waitpid: a child that fills the terminal's buffer blocks until someone
        // reads, and would never exit.
        result.out = ReadToEnd(master);
        close(master);
    }
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // Only one of the two cases applies, so a child ended by a signal keeps status -1 and a normal
    // exit keeps signal 0.
    if (WIFEXITED(wait_status))
        result.status = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status))
        result.signal = WTERMSIG(wait_status);
    // Terminal output has been collected above, and output sent to a named file is left there with
    // result.out empty.
    if (slave < 0 && options.stdout_path.empty())
        result.out = ReadFromStart(out);
    result.err = ReadFromStart(err);
    close(in);
    close(out);
    close(err);
    return result;
}

RunResult Run(const std::string &name, const RunOptions &options) {
    return RunProgram(ProgramPath(name), options);
}

}  // namespace suite_test
