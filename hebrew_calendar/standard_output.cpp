// standard_output.cpp - checked writing to standard output.
#include "standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int failure_reason() {
    return errno != 0 ? errno : EIO;
}

StandardOutput::StandardOutput() {
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        error_ = EBADF;
        // open takes the lowest free descriptor, so with 0 in use this is already 1 and stays. If
        // 0 was closed too, it gets 0, which is copied to 1 and kept open.
        int null_device = open("/dev/null", O_WRONLY);
        if (null_device >= 0 && null_device != STDOUT_FILENO) {
            dup2(null_device, STDOUT_FILENO);
            if (null_device > STDERR_FILENO)
                close(null_device);
        }
    }
}

void StandardOutput::write(std::string_view text) {
    if (error_ != 0 || text.empty())
        return;
    // Cleared so that failure_reason cannot report an errno left by an earlier call.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        error_ = failure_reason();
}

int StandardOutput::finish() {
    errno = 0;
    // A full disk may show only here, when buffered text that fwrite accepted is written out.
    if (error_ == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        error_ = failure_reason();
    if (error_ == 0)
        return 0;
    report_write_error(error_);
    return 1;
}

void report_write_error(int error_number) {
    std::fprintf(stderr, "quilm: write error: %s\n", std::strerror(error_number));
}
