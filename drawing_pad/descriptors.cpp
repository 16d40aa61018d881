/*
 * Keeps descriptors clear of the standard streams; on failure both functions close what they were
 * given or had opened.
 */
#include "descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool MoveAboveStandardStreams(int &fd) {
    if (fd < 0 || fd > 2) {
        return fd >= 0;
    }
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    // close can change errno, and the caller needs the value from fcntl.
    int saved = errno;
    close(fd);
    fd = moved;
    errno = saved;
    return moved >= 0;
}

bool PipeAboveStandardStreams(int ends[2], int flags) {
    if (pipe2(ends, flags) != 0) {
        return false;
    }
    if (MoveAboveStandardStreams(ends[0]) && MoveAboveStandardStreams(ends[1])) {
        return true;
    }
    int saved = errno;
    // An end whose move failed is already closed and holds -1, so it is skipped.
    for (int k = 0; k < 2; k++) {
        if (ends[k] >= 0) {
            close(ends[k]);
        }
    }
    errno = saved;
    return false;
}
