// text_format.h - printf-style formatting onto the end of a string.
#pragma once

#include <string>

// Appends the text that printf would write for `format` and its arguments.
void append_format(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
