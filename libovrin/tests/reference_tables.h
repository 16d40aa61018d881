// The tab-separated tables of tests/data: one row a line, "#" lines and
// blank lines left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reference {

inline std::vector<std::vector<std::string>> read_table(const std::string &name) {
    std::ifstream in(std::string(OVRIN_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        if (!line.empty() && line.back() == '\t')
            fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

inline int32_t number(const std::string &s) {
    return static_cast<int32_t>(std::stol(s));
}

}  // namespace reference
