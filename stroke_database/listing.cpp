#include "listing.h"

#include <set>

#include "format_limits.h"
#include "shift_jis.h"

namespace {

const char kListingHead[] =
    "# strokedb listing: one entry a line, grouped by stroke count: the\n"
    "# character, its Shift JIS code, one description per stroke and, after\n"
    "# \"| \", its clauses. Turn it into a database with\n"
    "#   strokedb compile LISTING -o DATABASE\n";

std::string EscapeClauses(const std::string &clauses) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < clauses.size(); ++i) {
        auto c = static_cast<unsigned char>(clauses[i]);
        bool edge_blank = c == ' ' && (i == 0 || i + 1 == clauses.size());
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F || edge_blank) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool UnescapeClauses(std::string_view text, std::string &out, std::string &error) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            error = "clause text may only hold ASCII characters";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        int high = (i + 3 < text.size() && text[i + 1] == 'x') ? HexValue(text[i + 2]) : -1;
        int low = high >= 0 ? HexValue(text[i + 3]) : -1;
        if (low < 0) {
            error = "bad escape in clause text (use \\\\ or \\xHH)";
            return false;
        }
        int value = high * 16 + low;
        if (value == 0 || value >= 0x80) {
            error = "clause text may only hold bytes 0x01 to 0x7f";
            return false;
        }
        out += static_cast<char>(value);
        i += 3;
    }
    return true;
}

// Splits off the next blank-separated word of `rest`.
std::string_view NextWord(std::string_view &rest) {
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    size_t end = rest.find_first_of(" \t", start);
    std::string_view word = rest.substr(start, end == std::string_view::npos ? end : end - start);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

bool ParseSectionHead(std::string_view rest, uint32_t &stroke_count, std::string &error) {
    std::string_view word = NextWord(rest);
    if (word.empty() || word.size() > 6 ||
        word.find_first_not_of("0123456789") != std::string_view::npos || !NextWord(rest).empty()) {
        error = "expected \"strokes N\" with a number N from 1 to 32";
        return false;
    }
    uint32_t n = 0;
    for (char c : word)
        n = n * 10 + static_cast<uint32_t>(c - '0');
    if (n == 0 || n > kMaxStrokes) {
        error = n == 0 ? "a section needs at least 1 stroke"
                       : "more than 32 strokes: the recognizer reads at most 32";
        return false;
    }
    stroke_count = n;
    return true;
}

bool ParseEntryLine(std::string_view line, uint32_t stroke_count, StrokeEntry &entry,
                    std::string &error) {
    std::string_view rest = line;
    std::string_view character = NextWord(rest);
    std::string_view code_word = NextWord(rest);
    auto code_point = SingleCodePoint(character);
    if (!code_point) {
        error = "'" + std::string(character) +
                "' is not one character (the line begins with the character in UTF-8)";
        return false;
    }
    auto code = ShiftJisCode(*code_point);
    if (!code) {
        error = "Shift JIS can't encode '" + std::string(character) + "' in two bytes";
        return false;
    }
    if (code_word.size() != 4 || HexValue(code_word[0]) < 0 || HexValue(code_word[1]) < 0 ||
        HexValue(code_word[2]) < 0 || HexValue(code_word[3]) < 0) {
        error = "expected the Shift JIS code of '" + std::string(character) + "' (" +
                HexCode(*code) + ") after it";
        return false;
    }
    uint16_t given = 0;
    for (char c : code_word)
        given = static_cast<uint16_t>(given * 16 + HexValue(c));
    if (given != *code) {
        error = "the Shift JIS code of '" + std::string(character) + "' is " + HexCode(*code) +
                ", not " + std::string(code_word);
        return false;
    }
    entry = StrokeEntry{};
    entry.code = *code;
    for (;;) {
        std::string_view word = NextWord(rest);
        if (word.empty())
            break;
        if (word == "|") {
            entry.has_clauses = true;
            // The clause text is everything after "| ", blanks included.
            if (!rest.empty() && rest[0] == ' ')
                rest.remove_prefix(1);
            if (!UnescapeClauses(rest, entry.clauses, error))
                return false;
            break;
        }
        if (!CheckDescription(word, error))
            return false;
        entry.descriptions.emplace_back(word);
    }
    if (entry.descriptions.size() != stroke_count) {
        error = "'" + std::string(character) + "' has " +
                std::to_string(entry.descriptions.size()) +
                " stroke descriptions, but its section is for " + std::to_string(stroke_count) +
                " strokes";
        return false;
    }
    return true;
}

}  // namespace

std::string WriteListing(const std::vector<StrokeSection> &sections, size_t &undecodable) {
    std::string out = kListingHead;
    undecodable = 0;
    for (const auto &section : sections) {
        out += "\nstrokes " + std::to_string(section.stroke_count) + "\n";
        for (const auto &entry : section.entries) {
            auto character = ShiftJisToUtf8(entry.code);
            if (!character)
                ++undecodable;
            out += character ? *character : "?";
            out += ' ';
            out += HexCode(entry.code);
            for (const auto &description : entry.descriptions) {
                out += ' ';
                out += description;
            }
            if (entry.has_clauses) {
                out += " |";
                if (!entry.clauses.empty()) {
                    out += ' ';
                    out += EscapeClauses(entry.clauses);
                }
            }
            out += '\n';
        }
    }
    return out;
}

bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections, std::string &error) {
    sections.clear();
    std::set<uint32_t> seen;
    size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string line_error;
        auto fail = [&]() {
            error = std::to_string(line_number) + ": " + line_error;
            return false;
        };
        if (line.find('\0') != std::string_view::npos) {
            line_error = "NUL byte in the line";
            return fail();
        }
        std::string_view rest = line;
        std::string_view first = NextWord(rest);
        if (first.empty() || first[0] == '#')
            continue;
        if (first == "strokes") {
            StrokeSection section;
            if (!ParseSectionHead(rest, section.stroke_count, line_error))
                return fail();
            if (!seen.insert(section.stroke_count).second) {
                line_error =
                    "a second section for " + std::to_string(section.stroke_count) + " strokes";
                return fail();
            }
            sections.push_back(std::move(section));
            continue;
        }
        if (sections.empty()) {
            line_error = "entry before the first \"strokes N\" line";
            return fail();
        }
        StrokeEntry entry;
        if (!ParseEntryLine(line, sections.back().stroke_count, entry, line_error))
            return fail();
        sections.back().entries.push_back(std::move(entry));
    }
    return true;
}
