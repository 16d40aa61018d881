// The signals the pad answers reach its main loop through a pipe, as one
// byte each: the ones that end the process by default and come from outside
// (kill, the terminal, timers: SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, the
// real-time signals and the rest), and resize, suspend and resume. The
// signals of a fault (SIGSEGV, SIGABRT and the like) cannot wait for the
// loop: their handler gives the terminal back at once and passes the signal
// on to the action there was before.
#pragma once

// Installs the handlers; `on_fault` runs in the handler of a fault signal
// and must be async-signal-safe. SIGPIPE is ignored, so that a recognizer
// that went away, or a closed output, shows as a failed write. False when
// the pipe cannot be made.
bool SignalPipeInstall(void (*on_fault)());
// The end of the pipe to poll.
int SignalPipeFd();
// The next signal that came, or 0 when none is waiting.
int SignalPipeNext();
// Suspends the process as the default action of SIGTSTP does, and returns
// once it is continued.
void SuspendSelf();
// Ends the process as the default action of `signal_number` does.
[[noreturn]] void DieOfSignal(int signal_number);
