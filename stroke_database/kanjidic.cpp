#include "kanjidic.h"

#include <sstream>

#include "whole_file.h"

namespace {

bool ParseNumber(const std::string &text, int base, long &value) {
    if (text.empty() || text.size() > 8)
        return false;
    long v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        v = v * base + digit;
    }
    value = v;
    return true;
}

}  // namespace

bool ParseKanjidicLine(const std::string &line, char32_t &code_point, KanjiFacts &facts) {
    if (line.empty() || line[0] == '#')
        return false;
    std::istringstream fields(line);
    std::string field;
    bool have_code = false;
    facts = KanjiFacts{};
    fields >> field;  // the kanji itself, in EUC-JP
    while (fields >> field) {
        if (field[0] == '{')
            break;  // the English meanings follow
        long value;
        if (field[0] == 'U' && ParseNumber(field.substr(1), 16, value)) {
            code_point = static_cast<char32_t>(value);
            have_code = true;
        } else if (field[0] == 'F' && ParseNumber(field.substr(1), 10, value)) {
            facts.frequency_rank = static_cast<int>(value);
        } else if (field[0] == 'G' && ParseNumber(field.substr(1), 10, value)) {
            facts.grade = static_cast<int>(value);
        }
    }
    return have_code;
}

bool ReadKanjidic(const std::string &path, std::map<char32_t, KanjiFacts> &facts,
                  std::string &error) {
    std::string text;
    if (!ReadWholeFile(path, text, error))
        return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        char32_t code_point;
        KanjiFacts line_facts;
        if (ParseKanjidicLine(line, code_point, line_facts))
            facts[code_point] = line_facts;
    }
    if (facts.empty()) {
        error = path + " holds no KANJIDIC entry";
        return false;
    }
    return true;
}
