/*
 * Runs one child over three pipes and keeps its whole state in a Backend that the caller owns.
 * BackendStart fills in the process id and the parent's pipe ends; after that, output gathers in
 * one string until BackendTakeLine cuts lines from it, and input waits in another until the pipe
 * takes it. A descriptor of -1 means closed and a pid of -1 means no child left to wait for. Reap
 * is the one place that collects the exit status, which BackendEndReport turns into words.
 */
#include "backend_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "descriptors.h"

namespace {

// How much of the child's standard error is kept.
constexpr size_t kErrorTextLimit = 2000;
// How much one poll reads from each of its pipes: a child that floods them
// is read in turns with the terminal.
constexpr size_t kReadLimit = 65536;
// How long a child has to end after SIGTERM, and after SIGKILL.
constexpr int kTermWaitMs = 300;
constexpr int kKillWaitMs = 1000;
// How long a child that closed its output has to end by itself.
constexpr int kEndWaitMs = 500;

void CloseFd(int &fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Reads what is there, up to kReadLimit bytes; false at end of file or on
// an error.
bool ReadAvailable(int fd, std::string &into) {
    char bytes[4096];
    // The limit is tested before each read, so the total can pass it by up to 4095 bytes.
    for (size_t taken = 0; taken < kReadLimit;) {
        ssize_t got = read(fd, bytes, sizeof bytes);
        if (got > 0) {
            into.append(bytes, static_cast<size_t>(got));
            taken += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero is end of file, and what was read before it is already in `into`; EAGAIN means the
        // pipe is open but empty for now.
        return got < 0 && errno == EAGAIN;
    }
    return true;
}

void DrainErrors(Backend &backend) {
    if (backend.errors < 0) {
        return;
    }
    if (!ReadAvailable(backend.errors, backend.error_text)) {
        CloseFd(backend.errors);
    }
    if (backend.error_text.size() > kErrorTextLimit) {
        // The tail is kept: of 2500 bytes the first 500 are dropped.
        backend.error_text.erase(0, backend.error_text.size() - kErrorTextLimit);
    }
}

// Reaps the child if it has ended, waiting for it up to `wait_ms`; false
// when it is still running.
bool Reap(Backend &backend, int wait_ms) {
    long deadline = MonotonicMilliseconds() + wait_ms;
    while (backend.pid > 0) {
        int status = 0;
        pid_t done = waitpid(backend.pid, &status, WNOHANG);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // A failed waitpid also ends the wait, with status -1, as there is no child to collect.
        if (done == backend.pid || done < 0) {
            backend.wait_status = done == backend.pid ? status : -1;
            backend.pid = -1;
            break;
        }
        // Tested after waitpid, so even a wait of 0 looks once.
        if (MonotonicMilliseconds() >= deadline) {
            return false;
        }
        usleep(5000);
    }
    return true;
}

}  // namespace

long MonotonicMilliseconds() {
    // 2 s and 750000000 ns give 2750; setting the system's clock does not move this one.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool BackendStart(Backend &backend, const std::string &program,
                  const std::vector<std::string> &args, std::string &error) {
    int in[2], out[2], err[2], exec_status[2];
    if (!PipeAboveStandardStreams(in, O_CLOEXEC) || !PipeAboveStandardStreams(out, O_CLOEXEC) ||
        !PipeAboveStandardStreams(err, O_CLOEXEC) ||
        !PipeAboveStandardStreams(exec_status, O_CLOEXEC)) {
        error = std::strerror(errno);
        return false;
    }
    // The pointers borrow from `program` and `args`, and the array is built before the fork so
    // that the child has nothing to allocate.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args) {
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The pipes are close-on-exec but the copies dup2 makes are not, so the program keeps just
        // these three ends.
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // Ignored signals and the signal mask pass through exec, so both are put back for the
        // program.
        signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execvp(argv[0], argv.data());
        int code = errno;
        ssize_t put = write(exec_status[1], &code, sizeof code);
        (void)put;
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The parent's copy has to be closed before the read below: a successful exec closes the
    // child's, and the read then ends with 0 bytes. With this one open it would never end.
    close(exec_status[1]);
    int code = 0;
    ssize_t got;
    do {
        got = read(exec_status[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(exec_status[0]);
    // Stored before the result of exec is looked at, so that BackendStop can close the pipes and
    // reap the child on failure.
    backend.pid = pid;
    backend.to_child = in[1];
    backend.from_child = out[0];
    backend.errors = err[0];
    fcntl(backend.to_child, F_SETFL, O_NONBLOCK);
    fcntl(backend.from_child, F_SETFL, O_NONBLOCK);
    fcntl(backend.errors, F_SETFL, O_NONBLOCK);
    if (got == sizeof code) {
        error = "cannot start " + program + ": " + std::strerror(code);
        BackendStop(backend);
        return false;
    }
    return true;
}

bool BackendSend(Backend &backend, const std::string &block) {
    backend.input += block;
    return BackendFlushInput(backend);
}

bool BackendFlushInput(Backend &backend) {
    while (!backend.input.empty() && backend.to_child >= 0) {
        ssize_t put = write(backend.to_child, backend.input.data(), backend.input.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // The pipe is full: the rest stays queued, in order, and the child still counts as
        // reading.
        if (put < 0 && errno == EAGAIN) {
            return true;
        }
        if (put <= 0) {
            return false;
        }
        backend.input.erase(0, static_cast<size_t>(put));
    }
    return backend.to_child >= 0;
}

bool BackendPoll(Backend &backend) {
    DrainErrors(backend);
    if (backend.from_child < 0) {
        return false;
    }
    if (!ReadAvailable(backend.from_child, backend.output)) {
        CloseFd(backend.from_child);
        return false;
    }
    return true;
}

LineStatus BackendTakeLine(Backend &backend, std::string *line) {
    size_t end = backend.output.find('\n');
    if (end == std::string::npos) {
        // 256 bytes without a line feed may still become a valid line, 257 cannot. Nothing is
        // removed when the line is too long, so the next call says the same.
        return backend.output.size() > kMaxAnswerBytes ? LineStatus::kTooLong : LineStatus::kNone;
    }
    if (end > kMaxAnswerBytes) {
        return LineStatus::kTooLong;
    }
    *line = backend.output.substr(0, end);
    backend.output.erase(0, end + 1);
    return LineStatus::kLine;
}

void BackendStop(Backend &backend) {
    CloseFd(backend.to_child);
    CloseFd(backend.from_child);
    CloseFd(backend.errors);
    backend.input.clear();
    // This also keeps -1 from reaching kill, which would signal every process it is allowed to.
    if (backend.pid <= 0) {
        return;
    }
    kill(backend.pid, SIGTERM);
    // A stopped child does not act on SIGTERM until it is continued.
    kill(backend.pid, SIGCONT);
    if (!Reap(backend, kTermWaitMs)) {
        kill(backend.pid, SIGKILL);
        if (!Reap(backend, kKillWaitMs)) {
            backend.pid = -1;  // left to init; the pad waits no longer
        }
    }
}

std::string BackendEndReport(Backend &backend) {
    DrainErrors(backend);
    // A child that reads its input to the end can now finish.
    CloseFd(backend.to_child);
    std::string report;
    // It closed its output; give it a moment to end by itself.
    if (!Reap(backend, kEndWaitMs)) {
        report = "stopped answering";
        BackendStop(backend);
    } else if (backend.wait_status >= 0 && WIFEXITED(backend.wait_status)) {
        report = "exited with status " + std::to_string(WEXITSTATUS(backend.wait_status));
    } else if (backend.wait_status >= 0 && WIFSIGNALED(backend.wait_status)) {
        report = std::string("was ended by signal ") + strsignal(WTERMSIG(backend.wait_status));
    } else {
        report = "ended";
    }
    // Picks up what the child wrote while it was ending; after BackendStop the pipe is closed and
    // this does nothing.
    DrainErrors(backend);
    std::string text = backend.error_text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // The trailing line breaks are gone by now, so "warning\nno file\n" gives "no file" and not an
    // empty line.
    size_t last_line = text.rfind('\n');
    if (last_line != std::string::npos) {
        text.erase(0, last_line + 1);
    }
    if (!text.empty()) {
        report += ": " + text;
    }
    return report;
}
