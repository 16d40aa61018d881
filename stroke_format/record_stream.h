// Reading the records of the stroke database (record_container.h) straight
// from an open file, a regular file or a pipe, without holding the file in
// memory.
#pragma once

#include <cstdint>

#include "record_container.h"

// Reads the next record header; false when the file ends (or a read fails)
// before its 8 bytes are in.
bool ReadRecordHeader(int fd, RecordHeader &header);

// Reads a body of length bytes into a buffer from malloc with one zero byte
// after it (the caller frees it); null when the file ends early or memory
// runs out. A regular file shorter than length fails before anything is
// allocated; from a pipe the buffer grows with what arrives, so a hostile
// length asks for no more memory than about twice the bytes really there.
uint8_t *ReadRecordBody(int fd, uint32_t length);

// Moves past a body of length bytes of a regular file; false when the file
// is shorter or can't seek.
bool SkipRecordBody(int fd, uint32_t length);
