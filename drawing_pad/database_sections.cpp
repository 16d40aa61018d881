#include "database_sections.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

uint32_t BigEndian(const unsigned char *bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

}  // namespace

bool ReadSectionCounts(const std::string &path, SectionCounts *counts, std::string *error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open the database " + path + ": " + std::strerror(errno);
        return false;
    }
    counts->reset();
    while (true) {
        unsigned char header[8];
        if (!file.read(reinterpret_cast<char *>(header), sizeof header)) {
            *error = "the database " + path + " is damaged (it ends inside a record)";
            return false;
        }
        uint32_t strokes = BigEndian(header);
        uint32_t length = BigEndian(header + 4);
        if (strokes == 0) {
            return true;
        }
        if (strokes > kMaxStrokes) {
            *error = "the database " + path + " is damaged (a section of " +
                     std::to_string(strokes) + " strokes)";
            return false;
        }
        counts->set(strokes);
        if (!file.seekg(length, std::ios::cur)) {
            *error = "the database " + path + " is damaged (it ends inside a record)";
            return false;
        }
    }
}
