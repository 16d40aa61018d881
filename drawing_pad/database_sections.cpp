#include "database_sections.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record_stream.h"

namespace {

// Reads the record headers from fd, skipping the bodies.
bool ReadCounts(int fd, const std::string &path, SectionCounts &counts, std::string &error) {
    const std::string cut = "the database " + path + " is damaged (it ends inside a record)";
    counts.reset();
    while (true) {
        RecordHeader header;
        if (!ReadRecordHeader(fd, header)) {
            error = cut;
            return false;
        }
        RecordStatus status = ClassifyRecordHeader(header);
        if (status == RecordStatus::kEnd) {
            return true;
        }
        if (status == RecordStatus::kBadStrokeCount) {
            error = "the database " + path + " is damaged (a section of " +
                    std::to_string(header.stroke_count) + " strokes)";
            return false;
        }
        counts.set(header.stroke_count);
        if (!SkipRecordBody(fd, header.byte_length)) {
            error = cut;
            return false;
        }
    }
}

}  // namespace

bool ReadSectionCounts(const std::string &path, SectionCounts &counts, std::string &error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the database " + path + ": " + std::strerror(errno);
        return false;
    }
    bool read = ReadCounts(fd, path, counts, error);
    close(fd);
    return read;
}
