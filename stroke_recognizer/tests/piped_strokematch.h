// strokematch started on pipes, the way a front end drives it: the tests
// that write a block and wait for its answer while the input stays open.
#pragma once

#include <cstddef>
#include <string>

// A strokematch started on a database with both standard streams on pipes.
struct PipedProgram {
    int pid = -1;     // -1 when it could not be started
    int input = -1;   // write end of its standard input
    int output = -1;  // read end of its standard output
};
PipedProgram StartStrokematch(const std::string &database);

// Runs strokematch on database with input through pipes, and returns the
// peak of its resident memory (VmHWM, kB) once `answers` answer lines have
// come back, read while the program still waits for more input; -1 on
// failure.
long PeakMemoryAfterAnswers(const std::string &database, const std::string &input, size_t answers);
