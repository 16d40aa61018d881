// The command line of visorder: options, output width and encoding, and
// the loop over the input files.
#pragma once

#include <cstdint>

// The default output width: the columns of the terminal on standard
// output, else a usable COLUMNS value, else 80. Always at least 1.
int32_t detect_width();

// Runs visorder; returns its exit status (0, 1 when an input file could
// not be opened, 2 for an option error or a width that cannot be served).
int visorder_main(int argc, char **argv);
