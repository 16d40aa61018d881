// The command line of visorder: options, output width and encoding, and
// the loop over the input files.
#pragma once

#include <cstdint>

#include "filter_settings.h"

// The default output width: the columns of the terminal on standard
// output, else a usable COLUMNS value, else 80. Always at least 1.
int32_t detect_width();

// Reads the options into `settings` with getopt, from where getopt
// stands (optind). Returns -1 when they are all good, else the exit status
// after writing the diagnostic; operands start at optind.
int parse_options(int argc, char **argv, const char *program, filter_settings &settings);

// Runs visorder; returns its exit status (0, 1 when an input file could
// not be opened, 2 for an option error or a width that cannot be served).
int visorder_main(int argc, char **argv);
