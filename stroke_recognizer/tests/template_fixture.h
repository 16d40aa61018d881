// Template files for the tests of the order-tolerant matcher, written from
// readable entries (as test_database.h reads them) and their end points.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "test_database.h"

namespace testdb {

// One template: the entry, its zero byte, then start x, start y, end x,
// end y of each stroke.
inline std::string Template(const std::string &readable, const std::vector<int> &ends) {
    std::string bytes = Entry(readable) + std::string(1, '\0');
    for (int v : ends) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

// A whole template file: the magic, one record per stroke count, the
// terminator.
inline std::string TemplateFile(const std::map<uint32_t, std::string> &bodies) {
    std::string file = "STRKTPL1";
    for (const auto &[n, body] : bodies) {
        file += Record(n, body);
    }
    return file + Terminator();
}

}  // namespace testdb
