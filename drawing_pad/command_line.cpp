/*
 * Turns the program's arguments into a PadOptions and runs the pad with it, or ends early with the
 * help text or an error. FudeMain hands ParseCommandLine a fresh PadOptions; the parser stores
 * what the options name, checks the result and puts defaults in the paths that are still empty,
 * and RunPad then supplies the exit status. Both default searches start from the folder of the
 * running executable, read from Linux's /proc.
 */
#include "command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <cstdio>

#include "lookup_map.h"
#include "pad_loop.h"
#include "standard_output.h"

const char kUsage[] = "Usage: fude [-d DATABASE] [-b PROGRAM] [-k LOOKUP] [-l [-j]] [-c]\n";

const char kHelpText[] =
    "Draw kanji on a full-screen pad in the terminal, with the mouse or the keys,\n"
    "pick each one from the recognizer's candidates, and get the text on standard\n"
    "output when you press Enter.\n"
    "\n"
    "  -d DATABASE  the stroke database (default: the installed kanji.strokedb)\n"
    "  -b PROGRAM   the recognizer, started as PROGRAM -u -o DATABASE\n"
    "               (default: strokematch beside fude, else on PATH)\n"
    "  -k LOOKUP    the readings and meanings the panel shows (default: the\n"
    "               database's path with .lookup in place of .strokedb)\n"
    "  -l           on Enter, write each character's entry (readings, meanings,\n"
    "               codes) instead of the text, one block per character\n"
    "  -j           with -l, write the entries as one JSON array\n"
    "  -c           on Enter, also put the text on the terminal's clipboard\n"
    "               (OSC 52; some terminals must be set to allow it)\n"
    "  -h, --help   show this help and exit\n"
    "\n"
    "Mouse: press, drag and release the left button to draw a stroke; click a\n"
    "candidate to pick it.\n"
    "A panel shows the highlighted candidate's readings, meanings and codes; the\n"
    "mouse over a candidate highlights it.\n"
    "Keys:  1-5              pick a candidate\n"
    "       Tab, Shift-Tab   highlight the next, the previous candidate\n"
    "       arrows, h j k l  move the pen (H J K L: four cells at a time)\n"
    "       Space            put the pen down, lift it\n"
    "       Backspace        take back the last stroke (or the last character)\n"
    "       Escape           clear the pad\n"
    "       Enter            end, writing the text and a line feed\n"
    "       q, Ctrl-D        end without output\n"
    "       Ctrl-Z           suspend\n"
    "\n"
    "Exit status: 0 text written, 1 ended without output, 2 error (no terminal,\n"
    "recognizer failed: the text picked so far is written first; write error),\n"
    "130 Ctrl-C.\n";

// An empty path counts as not given, so -d with an empty value also gets the default. When an
// option is repeated, its last value wins. After kHelp or kError the options may be partly filled;
// only kRun leaves them ready for RunPad.
CommandLine ParseCommandLine(int argc, char **argv, PadOptions &options, std::string &error) {
    static const option kLong[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    // getopt's own messages are turned off because FudeMain prints the error itself. Setting
    // optind starts the scan at the first argument even if getopt ran before in this process.
    opterr = 0;
    optind = 1;
    int option;
    // The leading colon makes a missing value come back as ':' instead of '?', which gives it a
    // message of its own. The scan stops at the first -h or error, so "-h -x" shows the help while
    // "-x -h" is an error.
    while ((option = getopt_long(argc, argv, ":d:b:k:ljch", kLong, nullptr)) != -1) {
        switch (option) {
            case 'd':
                options.database = optarg;
                break;
            case 'b':
                options.backend = optarg;
                break;
            case 'k':
                options.lookup = optarg;
                break;
            case 'l':
                options.entries = true;
                break;
            case 'j':
                options.json = true;
                break;
            case 'c':
                options.clipboard = true;
                break;
            case 'h':
                return CommandLine::kHelp;
            case ':':
                error = std::string("option -") + static_cast<char>(optopt) + " needs a value";
                return CommandLine::kError;
            default:
                // optopt is 0 for an unknown long option, which has no letter to report. It is
                // named by the argument that getopt_long has just stepped past: for "fude --foo"
                // optind is 2 and argv[1] is "--foo".
                if (optopt != 0) {
                    error = std::string("unknown option -") + static_cast<char>(optopt);
                } else {
                    error = std::string("unknown option ") + argv[optind - 1];
                }
                return CommandLine::kError;
        }
    }
    if (optind < argc) {
        error = std::string("unexpected argument ") + argv[optind];
        return CommandLine::kError;
    }
    // The database has to be settled before the lookup path below, which is derived from it.
    // Finding none is an error, whereas the recognizer can fall back on a bare name.
    if (options.database.empty()) {
        options.database = DefaultDatabase();
        if (options.database.empty()) {
            error = "no stroke database found; name one with -d";
            return CommandLine::kError;
        }
    }
    if (options.json && !options.entries) {
        error = "option -j needs -l";
        return CommandLine::kError;
    }
    if (options.backend.empty()) {
        options.backend = DefaultBackend();
    }
    if (options.lookup.empty()) {
        options.lookup = LookupPathFor(options.database);
    }
    return CommandLine::kRun;
}

namespace {

std::string ProgramFolder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating zero, so the string is built from the length it returned.
    std::string text(path, static_cast<size_t>(length));
    // For /usr/bin/fude this gives /usr/bin without the last slash, which the callers add back.
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

}  // namespace

std::string DefaultDatabase() {
    std::string folder = ProgramFolder();
    std::string installed = folder + "/" + FUDE_DATABASE_FROM_BINDIR;
    // An empty folder would turn the path into one from the root directory, so it is not accepted.
    if (!folder.empty() && access(installed.c_str(), R_OK) == 0) {
        return installed;
    }
    return {};
}

std::string DefaultBackend() {
    std::string beside = ProgramFolder() + "/strokematch";
    if (access(beside.c_str(), X_OK) == 0) {
        return beside;
    }
    return "strokematch";
}

int FudeMain(int argc, char **argv) {
    PadOptions options;
    std::string error;
    switch (ParseCommandLine(argc, argv, options, error)) {
        case CommandLine::kHelp:
            // When the help cannot be written the status is 2, as for other write errors.
            return WriteStandardOutput(std::string(kUsage) + kHelpText) ? 0 : 2;
        case CommandLine::kError:
            std::fprintf(stderr, "fude: %s\n%sTry 'fude --help'.\n", error.c_str(), kUsage);
            return 2;
        case CommandLine::kRun:
            break;
    }
    return RunPad(options);
}
