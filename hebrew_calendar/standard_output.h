// standard_output.h - checked writing to standard output.
#pragma once

#include <string_view>

// Standard output, written through its stdio buffer; the first failed write
// (a full disk, a closed descriptor, a closed pipe) is kept, and nothing is
// written after it.
class StandardOutput {
public:
    // A closed descriptor 1 counts as a failed write from the start, and is
    // taken by /dev/null so that no file opened later (a time zone, a
    // locale) becomes standard output.
    StandardOutput();
    void write(std::string_view text);
    // Flushes the buffer. Returns 0, or reports the first failure on
    // standard error and returns 1.
    int finish();

private:
    int error_ = 0;  // errno of the first failure; 0 while none failed
};

// errno after a failed stdio call that was made with errno 0; EIO when the
// call left none.
int failure_reason();

// Writes "quilm: write error: REASON" on standard error.
void report_write_error(int error_number);
