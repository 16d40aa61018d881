// File descriptors that the pad opens for itself (the terminal, the pipes to
// the recognizer and the signal pipe) never take 0, 1 or 2: when one of the
// standard streams was closed, its number stays closed, so that output meant
// for it fails instead of landing on the terminal or in a pipe.
#pragma once

// Moves `fd` to a number above 2 (close-on-exec) when it is 0, 1 or 2; false
// (and `fd` closed) when it cannot be moved.
bool MoveAboveStandardStreams(int &fd);

// pipe2(ends, flags) with both ends above 2; false with errno set.
bool PipeAboveStandardStreams(int ends[2], int flags);
