// The command line of fude: its options, its help text and where the stroke
// database and the recognizer are found when no option names them.
#pragma once

#include <string>

struct PadOptions {
    std::string database;    // empty: the default
    std::string backend;     // empty: the default
    std::string lookup;      // -k; empty: the one beside the database
    bool entries = false;    // -l: each character's entry instead of the text
    bool json = false;       // -j: the entries as JSON
    bool clipboard = false;  // -c: the text to the terminal's clipboard too
};

enum class CommandLine { kRun, kHelp, kError };

// Reads the options; kError with a message in `error` for a bad command line.
CommandLine ParseCommandLine(int argc, char **argv, PadOptions &options, std::string &error);

extern const char kUsage[];
extern const char kHelpText[];

// The installed database, found relative to the folder that holds the
// program (the build tree keeps a copy at the same place); empty when it is
// not there.
std::string DefaultDatabase();
// strokematch beside the program when it is there, else the name for a
// search of PATH.
std::string DefaultBackend();

// The entry point: exit status 0 when the text was written, 1 when the user
// quit, 2 for errors, 130 for Ctrl-C.
int FudeMain(int argc, char **argv);
