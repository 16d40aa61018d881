#include "record_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The first piece of a body read from a pipe.
constexpr size_t kFirstPiece = 64 * 1024;

// Reads until count bytes are in or the file ends; returns the bytes read.
size_t ReadFull(int fd, uint8_t *buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = read(fd, buffer + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

// Bytes left in a regular file after the current offset, or -1 when the
// file is not a regular file (a pipe) or the offset is unknown.
long long BytesLeft(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    off_t here = lseek(fd, 0, SEEK_CUR);
    if (here < 0) {
        return -1;
    }
    return static_cast<long long>(st.st_size) - static_cast<long long>(here);
}

}  // namespace

bool ReadRecordHeader(int fd, RecordHeader &header) {
    uint8_t bytes[kRecordHeaderSize];
    if (ReadFull(fd, bytes, sizeof bytes) < sizeof bytes) {
        return false;
    }
    header = DecodeRecordHeader(bytes);
    return true;
}

uint8_t *ReadRecordBody(int fd, uint32_t length) {
    long long left = BytesLeft(fd);
    if (left >= 0 && static_cast<long long>(length) > left) {
        return nullptr;
    }
    size_t capacity = left >= 0 ? length : (length < kFirstPiece ? length : kFirstPiece);
    uint8_t *body = static_cast<uint8_t *>(malloc(capacity + 1));
    if (body == nullptr) {
        return nullptr;
    }
    size_t done = 0;
    for (;;) {
        done += ReadFull(fd, body + done, capacity - done);
        if (done < capacity) {
            free(body);
            return nullptr;
        }
        if (done == length) {
            break;
        }
        size_t grown = capacity * 2 < length ? capacity * 2 : length;
        uint8_t *larger = static_cast<uint8_t *>(realloc(body, grown + 1));
        if (larger == nullptr) {
            free(body);
            return nullptr;
        }
        body = larger;
        capacity = grown;
    }
    body[length] = 0;
    return body;
}

bool SkipRecordBody(int fd, uint32_t length) {
    long long left = BytesLeft(fd);
    return left >= static_cast<long long>(length) && lseek(fd, length, SEEK_CUR) >= 0;
}
