#include "backend_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// How much of the child's standard error is kept.
constexpr size_t kErrorTextLimit = 2000;

void CloseFd(int &fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// Reads what is there; false at end of file or on an error.
bool ReadAvailable(int fd, std::string &into) {
    char bytes[4096];
    while (true) {
        ssize_t got = read(fd, bytes, sizeof bytes);
        if (got > 0) {
            into.append(bytes, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got < 0 && errno == EAGAIN;
    }
}

void DrainErrors(Backend &backend) {
    if (backend.errors < 0) {
        return;
    }
    if (!ReadAvailable(backend.errors, backend.error_text)) {
        CloseFd(backend.errors);
    }
    if (backend.error_text.size() > kErrorTextLimit) {
        backend.error_text.erase(0, backend.error_text.size() - kErrorTextLimit);
    }
}

void Reap(Backend &backend, bool wait) {
    if (backend.pid < 0) {
        return;
    }
    int status = 0;
    pid_t done;
    do {
        done = waitpid(backend.pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == backend.pid || done < 0) {
        backend.wait_status = done == backend.pid ? status : -1;
        backend.pid = -1;
    }
}

bool TakeLine(Backend &backend, std::string *line) {
    size_t end = backend.output.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    *line = backend.output.substr(0, end);
    backend.output.erase(0, end + 1);
    return true;
}

}  // namespace

long MonotonicMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool BackendStart(Backend &backend, const std::string &program,
                  const std::vector<std::string> &args, std::string *error) {
    int in[2], out[2], err[2], exec_status[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
        pipe2(exec_status, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args) {
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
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
    close(exec_status[1]);
    int code = 0;
    ssize_t got;
    do {
        got = read(exec_status[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(exec_status[0]);
    backend.pid = pid;
    backend.to_child = in[1];
    backend.from_child = out[0];
    backend.errors = err[0];
    fcntl(backend.from_child, F_SETFL, O_NONBLOCK);
    fcntl(backend.errors, F_SETFL, O_NONBLOCK);
    if (got == sizeof code) {
        *error = "cannot start " + program + ": " + std::strerror(code);
        BackendStop(backend);
        return false;
    }
    return true;
}

bool BackendSend(Backend &backend, const std::string &block) {
    size_t at = 0;
    while (at < block.size() && backend.to_child >= 0) {
        ssize_t put = write(backend.to_child, block.data() + at, block.size() - at);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        at += static_cast<size_t>(put);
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

AnswerStatus BackendAwaitAnswer(Backend &backend, long deadline_ms, std::string *line) {
    while (true) {
        bool open = BackendPoll(backend);
        if (TakeLine(backend, line)) {
            return AnswerStatus::kAnswer;
        }
        if (!open) {
            return AnswerStatus::kEnded;
        }
        long left = deadline_ms - MonotonicMilliseconds();
        if (left <= 0) {
            return AnswerStatus::kTimedOut;
        }
        pollfd fds[2] = {{backend.from_child, POLLIN, 0}, {backend.errors, POLLIN, 0}};
        poll(fds, 2, static_cast<int>(left));
    }
}

void BackendStop(Backend &backend) {
    CloseFd(backend.to_child);
    CloseFd(backend.from_child);
    CloseFd(backend.errors);
    if (backend.pid > 0) {
        kill(backend.pid, SIGTERM);
    }
    Reap(backend, true);
}

std::string BackendEndReport(Backend &backend) {
    DrainErrors(backend);
    CloseFd(backend.to_child);
    // It closed its output; give it a moment to end by itself.
    for (int tries = 0; tries < 50 && backend.pid > 0; tries++) {
        Reap(backend, false);
        if (backend.pid > 0) {
            usleep(10000);
        }
    }
    std::string report;
    if (backend.pid > 0) {
        report = "stopped answering";
        BackendStop(backend);
    } else if (backend.wait_status >= 0 && WIFEXITED(backend.wait_status)) {
        report = "exited with status " + std::to_string(WEXITSTATUS(backend.wait_status));
    } else if (backend.wait_status >= 0 && WIFSIGNALED(backend.wait_status)) {
        report = std::string("was ended by signal ") + strsignal(WTERMSIG(backend.wait_status));
    } else {
        report = "ended";
    }
    DrainErrors(backend);
    std::string text = backend.error_text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    size_t last_line = text.rfind('\n');
    if (last_line != std::string::npos) {
        text.erase(0, last_line + 1);
    }
    if (!text.empty()) {
        report += ": " + text;
    }
    return report;
}
