// Loader of the stroke database file, a sequence of records
// (record_container.h) whose bodies the loader keeps as they are.
#include "stroke_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "record_stream.h"
#include "stroke_records.h"

namespace {

// Indexed by stroke count; each non-null entry is a heap block owned here.
uint8_t *g_sections[kMaxStrokes + 1];

}  // namespace

// Pointers handed out by StrokeDatabaseSection dangle after this. Resetting the entries to null
// makes a repeated call harmless.
void StrokeDatabaseClear() {
    for (int count = 0; count <= kMaxStrokes; count++) {
        free(g_sections[count]);
        g_sections[count] = nullptr;
    }
}

// All or nothing: only an end record counts as success, so input that stops early or holds a bad
// record leaves every section empty.
int StrokeDatabaseRead(int fd) {
    StrokeDatabaseClear();
    for (;;) {
        RecordHeader header;
        if (!ReadRecordHeader(fd, header)) {
            break;
        }
        RecordStatus status = ClassifyRecordHeader(header);
        if (status == RecordStatus::kEnd) {
            return 1;
        }
        uint8_t *section =
            status == RecordStatus::kSection ? ReadRecordBody(fd, header.byte_length) : nullptr;
        if (section == nullptr) {
            break;
        }
        // A later record for the same stroke count replaces the earlier one.
        free(g_sections[header.stroke_count]);
        g_sections[header.stroke_count] = section;
    }
    StrokeDatabaseClear();
    return 0;
}

// A null path fails like a file that can't be opened, and in both cases the sections loaded before
// stay in place.
int StrokeDatabaseLoad(const char *database_path) {
    int fd = database_path != nullptr ? open(database_path, O_RDONLY) : -1;
    if (fd < 0) {
        fprintf(stderr, "Can't open %s\n", database_path != nullptr ? database_path : "(null)");
        return 0;
    }
    int loaded = StrokeDatabaseRead(fd);
    close(fd);
    if (!loaded) {
        fputs("Corrupt stroke database", stderr);
    }
    return loaded;
}

const uint8_t *StrokeDatabaseSection(int stroke_count) {
    if (stroke_count < 1 || stroke_count > kMaxStrokes) {
        return nullptr;
    }
    return g_sections[stroke_count];
}
