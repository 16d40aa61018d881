// The recognizer as a child process: started with its arguments, fed blocks
// of stroke lines through one pipe, read for answer lines through another;
// what it writes on standard error is kept for the message the pad shows
// when it fails. No call blocks: the pad's loop polls the pipes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// An answer holds at most five two-byte codes; a line longer than this is
// no answer, and a recognizer that writes one has failed.
constexpr size_t kMaxAnswerBytes = 256;

struct Backend {
    pid_t pid = -1;
    int to_child = -1;       // its standard input
    int from_child = -1;     // its standard output
    int errors = -1;         // its standard error
    std::string input;       // written to it, not yet taken by the pipe
    std::string output;      // read from standard output, not yet taken as an answer
    std::string error_text;  // the end of what it wrote on standard error
    int wait_status = -1;    // once it has been reaped
};

// Starts `program` (a path, or a name looked up on PATH) with `args`; false
// with a message in `error` when it cannot be started.
bool BackendStart(Backend &backend, const std::string &program,
                  const std::vector<std::string> &args, std::string &error);

// Queues a block and writes what the pipe takes; false when the child no
// longer reads.
bool BackendSend(Backend &backend, const std::string &block);
// Writes more of the queue (the pad polls `to_child` for output while
// `input` is not empty); false when the child no longer reads.
bool BackendFlushInput(Backend &backend);

// Reads some of what is waiting on the child's standard output and standard
// error without blocking (a bounded amount, so that a child that floods
// them cannot hold the pad); false when its standard output has ended.
bool BackendPoll(Backend &backend);

enum class LineStatus { kLine, kNone, kTooLong };
// The next whole line of its output, without its line feed; kTooLong when
// what it wrote is longer than any answer.
LineStatus BackendTakeLine(Backend &backend, std::string *line);

// Ends the child and reaps it, within a bounded time: its pipes are closed,
// it is sent SIGTERM (and SIGCONT, should it be stopped), and SIGKILL when
// it is still there after a short wait.
void BackendStop(Backend &backend);

// How the child ended, with what it last wrote on standard error, as one
// line such as "exited with status 1: Can't open x.strokedb". Reaps it.
std::string BackendEndReport(Backend &backend);

// Milliseconds of CLOCK_MONOTONIC.
long MonotonicMilliseconds();
