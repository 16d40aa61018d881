#include "signal_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "descriptors.h"

namespace {

int pipe_ends[2] = {-1, -1};
// Those that end the process by default (and do not mean a fault of its
// own), then those the loop redraws for; the real-time signals are added.
const int kPipedSignals[] = {SIGINT,    SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGIO,  SIGXCPU, SIGXFSZ, SIGPWR,
#ifdef SIGSTKFLT
                             SIGSTKFLT,
#endif
                             SIGWINCH,  SIGTSTP, SIGCONT};
const int kFaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

void (*fault_action)() = nullptr;
struct sigaction before_fault[NSIG];

void Handler(int signal_number) {
    int saved = errno;
    unsigned char byte = static_cast<unsigned char>(signal_number);
    ssize_t put = write(pipe_ends[1], &byte, 1);
    (void)put;
    errno = saved;
}

// The terminal back, then the action there was before (the default one, or
// a sanitizer's): a signal that was sent is raised again for it, a fault
// happens again when the handler returns.
void FaultHandler(int signal_number, siginfo_t *info, void *) {
    if (fault_action != nullptr) {
        fault_action();
    }
    sigaction(signal_number, &before_fault[signal_number], nullptr);
    if (info == nullptr || info->si_code <= 0) {
        raise(signal_number);
    }
}

}  // namespace

bool SignalPipeInstall(void (*on_fault)()) {
    if (!PipeAboveStandardStreams(pipe_ends, O_CLOEXEC | O_NONBLOCK)) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal_number : kPipedSignals) {
        sigaction(signal_number, &action, nullptr);
    }
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; signal_number++) {
        sigaction(signal_number, &action, nullptr);
    }
    fault_action = on_fault;
    struct sigaction fault {};
    fault.sa_sigaction = FaultHandler;
    sigemptyset(&fault.sa_mask);
    fault.sa_flags = SA_SIGINFO;
    for (int signal_number : kFaultSignals) {
        sigaction(signal_number, &fault, &before_fault[signal_number]);
    }
    signal(SIGPIPE, SIG_IGN);
    return true;
}

int SignalPipeFd() {
    return pipe_ends[0];
}

int SignalPipeNext() {
    unsigned char byte;
    ssize_t got;
    do {
        got = read(pipe_ends[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? byte : 0;
}

void SuspendSelf() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void DieOfSignal(int signal_number) {
    signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    _exit(128 + signal_number);
}
