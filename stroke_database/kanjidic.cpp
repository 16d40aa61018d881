/*
 * Reads a KANJIDIC file into facts keyed by code point. ReadKanjidic loads the whole file and
 * hands each line to ParseKanjidicLine, which cuts it into fields with NextField and tells them
 * apart by how they begin: a brace for a meaning, a high byte or hyphen for a reading, a letter
 * for the code point and the numbers. Fields it doesn't recognise are skipped.
 */
#include "kanjidic.h"

#include <sstream>
#include <string_view>

#include "shift_jis.h"
#include "whole_file.h"

namespace {

// Accepts the text only if every character is a digit of the base, and leaves `value` alone
// otherwise. In base 16, "4e00" runs through 4, 78 and 1248 to 19968.
bool ParseNumber(std::string_view text, int base, long &value) {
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

// The next field from `at`: a {meaning} with its spaces, or a run of
// non-space bytes; empty at the end of the line.
std::string_view NextField(std::string_view line, size_t &at) {
    // A carriage return counts as space, so it doesn't stick to the last field of a line that ends
    // in CR LF.
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
        ++at;
    size_t start = at;
    if (at < line.size() && line[at] == '{') {
        size_t close = line.find('}', at);
        // A brace that is never closed takes the rest of the line, so `at` still moves forward and
        // the caller's loop ends.
        at = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
    }
    return line.substr(start, at - start);
}

// A reading in EUC-JP (kana, perhaps with '-' and '.'): katakana ones are on
// readings, hiragana ones kun readings.
void AddReading(std::string_view field, KanjiFacts &facts) {
    auto utf8 = EucJpToUtf8(field);
    if (!utf8)
        return;
    // Leading hyphens are skipped only to find the first kana; the stored reading keeps them.
    size_t first = utf8->find_first_not_of('-');
    // Hiragana are U+3041..U+309F (E3 81 81..E3 82 9F), katakana U+30A0..U+30FF.
    if (first == std::string::npos || utf8->size() < first + 3 ||
        static_cast<unsigned char>((*utf8)[first]) != 0xE3)
        return;
    auto second = static_cast<unsigned char>((*utf8)[first + 1]);
    auto third = static_cast<unsigned char>((*utf8)[first + 2]);
    // The first kana decides for the whole reading: カ (E3 82 AB) makes it an on reading, か (E3 81
    // 8B) a kun reading. A second byte of 0x83 covers U+30C0 to U+30FF.
    bool katakana = second == 0x83 || (second == 0x82 && third >= 0xA0);
    (katakana ? facts.on_readings : facts.kun_readings).push_back(*utf8);
}

}  // namespace

bool ParseKanjidicLine(const std::string &line, char32_t &code_point, KanjiFacts &facts) {
    if (line.empty() || line[0] == '#')
        return false;
    bool have_code = false, names = false, have_strokes = false;
    // Starts from empty facts, so nothing from an earlier line carries over when the caller reuses
    // the object.
    facts = KanjiFacts{};
    size_t at = 0;
    NextField(line, at);  // the kanji itself, in EUC-JP
    for (std::string_view field = NextField(line, at); !field.empty();
         field = NextField(line, at)) {
        long value;
        if (field[0] == '{') {
            // Drops the opening brace, and the closing one only if it is there: "{one}" has 5
            // bytes and leaves 5 - 1 - 1 = 3.
            std::string_view meaning = field.substr(1, field.size() - 1 - (field.back() == '}'));
            if (!meaning.empty())
                facts.meanings.emplace_back(meaning);
        } else if (static_cast<unsigned char>(field[0]) >= 0x80 || field[0] == '-') {
            // Once T1 or T2 has been seen, readings are ignored for the rest of the line, while
            // meanings are still collected.
            if (!names)
                AddReading(field, facts);
        } else if (field == "T1" || field == "T2") {
            names = true;
        } else if (field[0] == 'U' && ParseNumber(field.substr(1), 16, value)) {
            code_point = static_cast<char32_t>(value);
            have_code = true;
        } else if (field[0] == 'F' && ParseNumber(field.substr(1), 10, value)) {
            facts.frequency_rank = static_cast<int>(value);
        } else if (field[0] == 'G' && ParseNumber(field.substr(1), 10, value)) {
            facts.grade = static_cast<int>(value);
        } else if (field[0] == 'J' && ParseNumber(field.substr(1), 10, value)) {
            facts.jlpt = static_cast<int>(value);
        } else if (field[0] == 'S' && ParseNumber(field.substr(1), 10, value)) {
            // The order of the S fields matters: S8 S9 S7 gives 8 strokes and the miscounts 9 and
            // 7.
            if (have_strokes)
                facts.miscounts.push_back(static_cast<int>(value));
            else
                facts.strokes = static_cast<int>(value);
            have_strokes = true;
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
        // Needs no initial value: it is read only when ParseKanjidicLine returns true, which means
        // that a U field has set it.
        char32_t code_point;
        KanjiFacts line_facts;
        // A later line for the same code point replaces the earlier facts as a whole.
        if (ParseKanjidicLine(line, code_point, line_facts))
            facts[code_point] = std::move(line_facts);
    }
    if (facts.empty()) {
        error = path + " holds no KANJIDIC entry";
        return false;
    }
    return true;
}
