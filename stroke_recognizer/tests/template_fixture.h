// Template files for the tests of the order-tolerant matcher, written from
// readable entries (as test_database.h reads them) and their end points.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "template_file.h"
#include "test_database.h"

namespace testdb {

// One template: the entry, its zero byte, then start x, start y, end x,
// end y of each stroke, then the course of each (kCourseBytes): given, or
// by default that of a straight stroke between its ends.
inline std::string Template(const std::string &readable, const std::vector<int> &ends,
                            std::vector<int> course = {}) {
    std::string bytes = Entry(readable) + std::string(1, '\0');
    size_t given = course.size();
    for (int v : ends) {
        bytes.push_back(static_cast<char>(v));
    }
    for (size_t k = 0; given == 0 && k + 3 < ends.size(); k += 4) {
        for (int q = 1; q <= kCoursePoints; q++) {
            for (size_t c = 0; c < 2; c++) {
                int from = ends[k + c], to = ends[k + 2 + c];
                course.push_back(from + (to - from) * q / (kCoursePoints + 1));
            }
        }
        course.push_back(0);  // no bending
        course.push_back(0);  // no turning
    }
    for (int v : course) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

// A whole template file: the magic, one record per stroke count, the
// terminator.
inline std::string TemplateFile(const std::map<uint32_t, std::string> &bodies) {
    std::string file = kTemplateMagic;
    for (const auto &[n, body] : bodies) {
        file += Record(n, body);
    }
    return file + Terminator();
}

}  // namespace testdb
