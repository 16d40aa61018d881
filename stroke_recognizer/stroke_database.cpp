// Loader of the stroke database file: a sequence of records, each an 8-byte
// header (stroke count and body length, both big-endian) and a body, ended by
// a record whose stroke count is 0.
#include "stroke_database.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "section_index.h"
#include "stroke_records.h"

namespace {

uint8_t *g_sections[kMaxStrokes + 1];
SectionIndex *g_indices[kMaxStrokes + 1];

// Bodies that arrive through a pipe are read in pieces, the buffer growing
// with what actually arrived, so a hostile length asks for no more memory
// than about twice the bytes the file really holds.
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

// Reads a section body of length bytes followed by one zero byte in memory.
// Returns null when the file ends early or memory runs out.
uint8_t *ReadSection(int fd, uint32_t length) {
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

}  // namespace

void StrokeDatabaseClear() {
    for (int count = 0; count <= kMaxStrokes; count++) {
        SectionIndexFree(g_indices[count]);
        g_indices[count] = nullptr;
        free(g_sections[count]);
        g_sections[count] = nullptr;
    }
}

int StrokeDatabaseRead(int fd) {
    StrokeDatabaseClear();
    for (;;) {
        uint8_t header[8];
        if (ReadFull(fd, header, sizeof header) < sizeof header) {
            break;
        }
        uint32_t stroke_count;
        uint32_t byte_length;
        memcpy(&stroke_count, header, 4);
        memcpy(&byte_length, header + 4, 4);
        stroke_count = ntohl(stroke_count);
        byte_length = ntohl(byte_length);
        if (stroke_count > kMaxStrokes) {
            break;
        }
        if (stroke_count == 0) {
            return 1;
        }
        uint8_t *section = ReadSection(fd, byte_length);
        if (section == nullptr) {
            break;
        }
        SectionIndexFree(g_indices[stroke_count]);
        g_indices[stroke_count] = nullptr;
        free(g_sections[stroke_count]);
        g_sections[stroke_count] = section;
    }
    StrokeDatabaseClear();
    return 0;
}

void StrokeDatabaseLoad(const char *database_path) {
    int fd = database_path != nullptr ? open(database_path, O_RDONLY) : -1;
    if (fd < 0) {
        fprintf(stderr, "Can't open %s\n", database_path != nullptr ? database_path : "(null)");
        exit(1);
    }
    int loaded = StrokeDatabaseRead(fd);
    close(fd);
    if (!loaded) {
        fputs("Corrupt stroke database", stderr);
        exit(1);
    }
}

const uint8_t *StrokeDatabaseSection(int stroke_count) {
    if (stroke_count < 1 || stroke_count > kMaxStrokes) {
        return nullptr;
    }
    return g_sections[stroke_count];
}

const SectionIndex *StrokeDatabaseSectionIndex(const uint8_t *entries, int stroke_count) {
    const uint8_t *section = StrokeDatabaseSection(stroke_count);
    if (section == nullptr || entries != section) {
        return nullptr;
    }
    if (g_indices[stroke_count] == nullptr) {
        g_indices[stroke_count] = SectionIndexBuild(section, stroke_count);
    }
    return g_indices[stroke_count];
}
