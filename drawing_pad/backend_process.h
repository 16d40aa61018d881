// The recognizer as a child process: started with its arguments, fed blocks
// of stroke lines through one pipe, read for answer lines through another;
// what it writes on standard error is kept for the message the pad shows
// when it fails.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Backend {
    pid_t pid = -1;
    int to_child = -1;       // its standard input
    int from_child = -1;     // its standard output
    int errors = -1;         // its standard error
    std::string output;      // read from standard output, not yet taken as an answer
    std::string error_text;  // the end of what it wrote on standard error
    int wait_status = -1;    // once it has been reaped
};

// Starts `program` (a path, or a name looked up on PATH) with `args`; false
// with a message in `error` when it cannot be started.
bool BackendStart(Backend &backend, const std::string &program,
                  const std::vector<std::string> &args, std::string *error);

// Writes a block; false when the child no longer reads.
bool BackendSend(Backend &backend, const std::string &block);

enum class AnswerStatus { kAnswer, kEnded, kTimedOut };

// Waits until `deadline_ms` (a CLOCK_MONOTONIC time in milliseconds) for one
// answer line, which goes to `line` without its line feed.
AnswerStatus BackendAwaitAnswer(Backend &backend, long deadline_ms, std::string *line);

// Reads what is waiting on the child's standard output and standard error
// without blocking; false when its standard output has ended.
bool BackendPoll(Backend &backend);

// Ends the child (its input is closed, then it is terminated) and reaps it.
void BackendStop(Backend &backend);

// How the child ended, with what it last wrote on standard error, as one
// line such as "exited with status 1: Can't open x.strokedb". Reaps it.
std::string BackendEndReport(Backend &backend);

// Milliseconds of CLOCK_MONOTONIC.
long MonotonicMilliseconds();
