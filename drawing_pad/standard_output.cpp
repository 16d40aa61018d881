/*
 * Sends the text through stdio and then closes stdout, saving errno after the flush because fclose
 * could change it before the message is made.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteStandardOutput(std::string_view text) {
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush stands first in the expression so that it runs even after a short write.
    written = std::fflush(stdout) == 0 && written;
    int reason = errno;
    bool closed = std::fclose(stdout) == 0;
    if (written && closed) {
        return true;
    }
    std::fprintf(stderr, "fude: write error: %s\n", std::strerror(written ? errno : reason));
    return false;
}
