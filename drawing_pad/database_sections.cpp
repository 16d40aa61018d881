/*
 * Checks a stroke database and its template file before they are used. ReadSectionCounts opens the
 * database and closes it again whatever ReadCounts finds; ReadCounts goes from header to header
 * until the end record, setting a bit for each section. ReadTemplatesBeside decodes the templates
 * only to see that there are some, then drops them.
 */
#include "database_sections.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "record_stream.h"
#include "template_file.h"

namespace {

// Reads the record headers from fd, skipping the bodies.
bool ReadCounts(int fd, const std::string &path, SectionCounts &counts, std::string &error) {
    const std::string cut = "the database " + path + " is damaged (it ends inside a record)";
    // Bits from an earlier use are cleared first. After a failure counts holds the sections met so
    // far, so it is complete only when the result is true.
    counts.reset();
    while (true) {
        RecordHeader header;
        // The loop succeeds only at an end record; a file that stops without one is reported as
        // cut short.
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
        // bitset::set throws for a position above kMaxStrokes, so a bad stroke count must be
        // turned away before this line.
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

bool ReadTemplatesBeside(const std::string &path, std::string &error) {
    std::string templates_path = TemplatePathFor(path);
    std::ifstream file(templates_path, std::ios::binary);
    std::ostringstream bytes;
    if (!file || !(bytes << file.rdbuf())) {
        error = templates_path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<CharacterTemplate> templates;
    if (!DecodeTemplates(bytes.str(), templates, error)) {
        error = templates_path + ": " + error;
        return false;
    }
    if (templates.empty()) {
        error = templates_path + ": it holds none";
        return false;
    }
    return true;
}
