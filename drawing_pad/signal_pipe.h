// The signals the pad answers (end, hang-up, resize, suspend, resume) reach
// its main loop through a pipe, as one byte each.
#pragma once

// Installs the handlers; SIGPIPE is ignored, so that a recognizer that went
// away shows as a failed write. False when the pipe cannot be made.
bool SignalPipeInstall();
// The end of the pipe to poll.
int SignalPipeFd();
// The next signal that came, or 0 when none is waiting.
int SignalPipeNext();
// Suspends the process as the default action of SIGTSTP does, and returns
// once it is continued.
void SuspendSelf();
// Ends the process as the default action of `signal_number` does.
[[noreturn]] void DieOfSignal(int signal_number);
