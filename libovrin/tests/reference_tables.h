// The tab-separated tables of tests/data (one row a line, "#" lines and
// blank lines left out), and the dates and spans of days they are read by.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ovrin.h"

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

// The day of a table's date, "YYYY-MM-DD", which must be valid.
inline OvrinDate date_of(const std::string &iso) {
    OvrinDate d;
    EXPECT_EQ(ovrin_set_gdate(&d, number(iso.substr(8, 2)), number(iso.substr(5, 2)),
                              number(iso.substr(0, 4))),
              1)
        << iso;
    return d;
}

// Every day from `first` to `last`, both included.
inline std::vector<OvrinDate> days_between(const OvrinDate &first, const OvrinDate &last) {
    std::vector<OvrinDate> days;
    for (int32_t jd = first.julian_day; jd <= last.julian_day; ++jd) {
        OvrinDate d;
        ovrin_set_jd(&d, jd);
        days.push_back(d);
    }
    return days;
}

// A day's Gregorian date for messages: "2025-1-31".
inline std::string day_text(const OvrinDate &d) {
    return std::to_string(d.gregorian_year) + "-" + std::to_string(d.gregorian_month) + "-" +
           std::to_string(d.gregorian_day);
}

}  // namespace reference
