/*
 * Builds the bytes of a stroke database from readable text, bottom up. Entry packs one line into a
 * two-byte code, its description letters and its clause text. Sections groups the entries by
 * stroke count and closes each group with a zero byte, Record puts two big-endian numbers in front
 * of a body, and Database joins the records and ends them with Terminator. No state is kept
 * between calls.
 */
#include "test_database.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace testdb {

namespace {

// Expands "\xHH" escapes.
std::string Unescape(const std::string &text) {
    // An escape that is cut short or has a non-hex digit is copied as plain text.
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // With the loop's own step this passes the four characters of the escape.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Trim(const std::string &text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Upper-case letters A to M except E count as one description each, so "B F" gives 2.
uint32_t CountDescriptions(const std::string &body) {
    uint32_t count = 0;
    for (char c : body) {
        if (c >= 'A' && c <= 'M' && c != 'E') {
            count++;
        }
    }
    return count;
}

void PutBigEndian(std::string &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((v >> shift) & 0xFF);
    }
}

}  // namespace

// "889f B F |y2-y1" becomes the bytes 88 9F, then "BF", then "|y2-y1".
std::string Entry(const std::string &readable) {
    std::string line = Trim(readable);
    if (line.size() < 4) {
        throw std::invalid_argument("entry without code: " + readable);
    }
    unsigned long code = std::stoul(line.substr(0, 4), nullptr, 16);
    std::string rest = line.substr(4);
    // The bar is looked for before unescaping, so an escaped bar byte does not start the clause
    // text. Without a bar, the whole rest is descriptions.
    size_t bar = rest.find('|');
    std::string descriptions = rest.substr(0, bar);
    std::string packed;
    for (char c : descriptions) {
        if (c != ' ' && c != '\t') {
            packed += c;
        }
    }
    std::string out;
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    // Blanks are dropped before this step, so a blank written as an escape survives.
    out += Unescape(packed);
    if (bar != std::string::npos) {
        out += Unescape(rest.substr(bar));
    }
    return out;
}

// The length is written as given, not checked against the body, so a header can disagree with what
// follows it.
std::string Record(uint32_t stroke_count, uint32_t byte_length, const std::string &body) {
    std::string out;
    PutBigEndian(out, stroke_count);
    PutBigEndian(out, byte_length);
    return out + body;
}

std::string Record(uint32_t stroke_count, const std::string &body) {
    return Record(stroke_count, static_cast<uint32_t>(body.size()), body);
}

std::string Terminator() {
    return Record(0, "");
}

std::map<uint32_t, std::string> Sections(const std::string &readable) {
    std::map<uint32_t, std::string> sections;
    std::istringstream lines(readable);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        uint32_t count = 0;
        bool given = false;
        if (line[0] == '[') {
            // "[3] 889f B F" yields count 3 and leaves " 889f B F", whose leading blank Entry
            // trims.
            size_t close = line.find(']');
            count = static_cast<uint32_t>(std::stoul(line.substr(1, close - 1)));
            line = line.substr(close + 1);
            given = true;
        }
        std::string entry = Entry(line);
        if (!given) {
            std::string body = Trim(line).substr(4);
            count = CountDescriptions(body.substr(0, body.find('|')));
        }
        sections[count] += entry;
    }
    for (auto &[count, body] : sections) {
        // Added once all lines are read, because a section's entries may be scattered over the
        // text.
        body += '\0';
    }
    return sections;
}

std::string Database(const std::string &readable) {
    std::string out;
    for (const auto &[count, body] : Sections(readable)) {
        out += Record(count, body);
    }
    return out + Terminator();
}

}  // namespace testdb
