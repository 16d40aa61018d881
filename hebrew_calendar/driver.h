// driver.h - the command line of quilm.
#pragma once

#include <cstdint>
#include <string>

// Appends the usage text to `out`; `program` is the invoked name.
void show_usage(const char *program, std::string &out);

// Reads a number the way atoi does (leading white space, a sign, digits up
// to the first other character; 0 when there is no number), but saturates
// at the limits of int32_t instead of overflowing.
int32_t read_operand(const char *text);

// The whole program: sets the locale, reads options and operands, prints.
// Returns the exit status.
int quilm_main(int argc, char **argv);
