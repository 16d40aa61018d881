// The command line of visorder: options, output width and encoding, and
// the loop over the input files.
#pragma once

#include <cstdint>
#include <cstdio>

#include "filter_settings.h"

// The default output width: the columns of the terminal on standard
// output, else a usable COLUMNS value, else 80. Always at least 1.
int32_t detect_width();

// Reads the options into `settings` with getopt, from where getopt
// stands (optind). Returns -1 when they are all good, else the exit status
// after writing the diagnostic; operands start at optind.
int parse_options(int argc, char **argv, const char *program, filter_settings &settings);

// Filters every operand onto `out` in turn, or standard input when there is
// none, and reports what went wrong. Returns the exit status: 0; 1 when an
// operand could not be opened (the others are still filtered) or a write
// failed (nothing more is read); 2 when memory ran out (nothing more is
// read either).
int filter_files(char **operands, int count, const char *program, const filter_settings &settings,
                 FILE *out);

// Flushes and closes `out` and reports a write error there that no earlier
// write reported. Returns `status`, or 1 in its place when it was 0 and
// the close failed.
int close_output(FILE *out, const char *program, int status);

// Runs visorder; returns its exit status (0; 1 when an input file could
// not be opened or the output could not be written; 2 for an option error
// or a width that cannot be served).
int visorder_main(int argc, char **argv);
