// Runs the strokematch program of the build with given input and collects
// what it writes.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when it did not exit normally
};

// Path of the strokematch of this build (from SUITE_BIN).
std::string StrokematchPath();

// Runs strokematch with args, feeding input on standard input.
ProgramResult RunStrokematch(const std::vector<std::string> &args, const std::string &input);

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

// A fresh file name in a temporary folder of this test process.
std::string TempPath(const std::string &name);
