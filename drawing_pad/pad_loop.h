// The pad's main loop: takes over the terminal, starts the recognizer, reads
// keys, mouse reports and signals until the user is done, and gives the
// terminal back on every way out.
#pragma once

#include "command_line.h"

// Runs the pad; returns the exit status (a signal that ends it ends the
// process as that signal would, once the terminal is restored).
int RunPad(const PadOptions &options);
