/*
 * Turns stroke sections, templates and drawn counts into a line-based text listing, and parses
 * such text back into the same three vectors. Writing ends up in the longest WriteListing
 * overload, which appends record after record to one string. Reading ends up in the longest
 * ParseListing overload, where the latest section head decides which line parser gets a line. The
 * line parsers take words off the front of a string_view that NextWord shortens, so their calls
 * must follow the order of the fields. A parser's message gets its line number only in
 * ParseListing.
 */
#include "listing.h"

#include <array>
#include <set>

#include "format_limits.h"
#include "shift_jis.h"

namespace {

// How a template stroke's points are written.
const char kPointsWord[] = "x,y,x,y;x,y,x,y,x,y,b,t";
// The word has 4 numbers before the ';' and 8 after it: 3 points of 2 numbers, the bending and the
// turning. Another course size stops the build here until the texts and the course layout agree
// again.
static_assert(kCourseBytes == 2 * 3 + 2,
              "kPointsWord and the head name three points along a stroke, its bending and turning");

// ParseListing skips these lines only because each begins with '#'; a line added without it would
// be read as an entry before the first section.
const char kListingHead[] =
    "# strokedb listing: one entry a line, grouped by stroke count: the\n"
    "# character, its Shift JIS code, one description per stroke and, after\n"
    "# \"| \", its clauses. \"templates N\" sections hold the templates of\n"
    "# strokematch -o: each entry with \"@\" and the points of every stroke\n"
    "# before its clauses: start and end, then three points along it, its\n"
    "# bending and its turning (x,y,x,y;x,y,x,y,x,y,b,t). Turn it into a\n"
    "# database and its template file with\n"
    "#   strokedb compile LISTING -o DATABASE\n";

// Works byte by byte so that the result stays on one line: a newline becomes \x0a and a backslash
// is doubled. Because an escape has exactly two digits, text may follow it directly: a blank and
// then "a" give \x20a.
std::string EscapeClauses(const std::string &clauses) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < clauses.size(); ++i) {
        // Unsigned, because a plain char may be negative above 0x7F and would then pass the c <
        // 0x20 test and index digits out of range.
        auto c = static_cast<unsigned char>(clauses[i]);
        // Blanks inside the text stay as they are. A text of one single blank is both first and
        // last and becomes \x20.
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

// Gives -1 for anything but a hexadecimal digit, so that one call both tests and converts.
// Capitals count too: 'c' and 'C' are both 12.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the escapes of EscapeClauses in one pass. When it returns false, out holds only the text
// before the bad spot, so use it only after true.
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
        // The bound covers the 'x' and both digits, so nothing past the end is read. A missing 'x'
        // or a bad first digit makes high -1, which makes low -1 in turn, so the one test of low
        // below catches every malformed escape.
        int high = (i + 3 < text.size() && text[i + 1] == 'x') ? HexValue(text[i + 2]) : -1;
        int low = high >= 0 ? HexValue(text[i + 3]) : -1;
        if (low < 0) {
            error = "bad escape in clause text (use \\\\ or \\xHH)";
            return false;
        }
        int value = high * 16 + low;
        // An escape must not bring in a byte that the raw text may not hold: \x80 is refused like
        // a raw 0x80, and \x00 like a NUL in the line.
        if (value == 0 || value >= 0x80) {
            error = "clause text may only hold bytes 0x01 to 0x7f";
            return false;
        }
        out += static_cast<char>(value);
        // Together with the loop's own step this passes four characters: \x41 at index 0 adds 'A'
        // and reading goes on at index 4.
        i += 3;
    }
    return true;
}

// Splits off the next blank-separated word of `rest`.
std::string_view NextWord(std::string_view &rest) {
    // The word is a view into the caller's text and lives only as long as that text. Tabs separate
    // words as spaces do.
    size_t start = rest.find_first_not_of(" \t");
    // An empty word is the callers' sign that the line is used up, which is why they test it
    // instead of a separate flag.
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    size_t end = rest.find_first_of(" \t", start);
    std::string_view word = rest.substr(start, end == std::string_view::npos ? end : end - start);
    // The blank after the word stays at the front of rest. ParseEntryLine relies on this when it
    // drops exactly one blank after '|'.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

// Takes rest by value, so the caller's view doesn't move; head serves only the message.
// stroke_count is set only on success.
bool ParseSectionHead(std::string_view head, std::string_view rest, uint32_t &stroke_count,
                      std::string &error) {
    std::string_view word = NextWord(rest);
    // At most six digits keep n below a million, so the sum below can't overflow before its range
    // is tested. Leading zeros pass: "007" is 7. The last test refuses a second word after the
    // number.
    if (word.empty() || word.size() > 6 ||
        word.find_first_not_of("0123456789") != std::string_view::npos || !NextWord(rest).empty()) {
        error = "expected \"" + std::string(head) + " N\" with a number N from 1 to 32";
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

// Reads `count` numbers separated by commas from the front of text, each
// from 0 to 255 but a signed last one from -127 to 127; false when a
// number is missing or out of range or a comma is not there.
bool ParseNumbers(std::string_view &text, size_t count, bool signed_last, uint8_t *out) {
    for (size_t i = 0; i < count; ++i) {
        // Only the last number of a signed group may have a minus; anywhere else the '-' counts as
        // a missing digit and fails.
        bool negative = signed_last && i + 1 == count && !text.empty() && text[0] == '-';
        size_t at = negative ? 1 : 0;
        size_t digits = 0;
        int value = 0;
        // Stopping after four digits keeps value at 9999 or less. A fifth digit stays in text and
        // fails as a missing comma or, after the last number, in the caller's test of what
        // follows.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        bool signed_number = signed_last && i + 1 == count;
        // The limit holds for the size without the sign, so -127 passes and -128 doesn't.
        if (digits == 0 || value > (signed_number ? 127 : 255))
            return false;
        text.remove_prefix(at);
        if (i + 1 < count) {
            if (text.empty() || text[0] != ',')
                return false;
            text.remove_prefix(1);
        }
        // A negative number is stored modulo 256, so -5 becomes 251; AppendEntryLine gets the
        // signed value back through CourseTurning.
        out[i] = static_cast<uint8_t>(negative ? -value : value);
    }
    return true;
}

// The start and end point and the course of each of the n strokes of a
// template, one word "x,y,x,y;COURSE" a stroke (stroke_course.h: the
// points along it, its bending, then its turning).
bool ParsePoints(std::string_view &rest, uint32_t n, CharacterTemplate &t, std::string &error) {
    // Both vectors grow in step, one element a stroke, so ends[k] and course[k] belong to the same
    // stroke. On failure they hold the strokes before the bad one.
    t.ends.clear();
    t.course.clear();
    for (uint32_t k = 0; k < n; ++k) {
        std::string_view word = NextWord(rest);
        // ParseNumbers eats text from the front, while word stays whole for the message.
        std::string_view text = word;
        std::array<uint8_t, 4> end{};
        std::array<uint8_t, kCourseBytes> course{};
        // The first group has to stop right at the ';'. For "20,128,235,128;74,..." text is then
        // ";74,...", and the second group starts after the mark is removed.
        bool ok = ParseNumbers(text, 4, false, end.data()) && !text.empty() && text[0] == ';';
        if (ok) {
            text.remove_prefix(1);
            // The course must use up the word, so a ninth number or a stray character is an error.
            ok = ParseNumbers(text, kCourseBytes, true, course.data()) && text.empty();
        }
        if (!ok) {
            error = "expected the points of stroke " + std::to_string(k + 1) + " after '@' as " +
                    kPointsWord + " (numbers 0 to 255, the turning t -127 to 127), not '" +
                    std::string(word) + "'";
            return false;
        }
        t.ends.push_back(end);
        t.course.push_back(course);
    }
    return true;
}

// The character and its Shift JIS code that begin a line, taken from rest.
bool ParseCharacterCode(std::string_view &rest, uint16_t &code, std::string &error) {
    // Two statements, since the character must be taken before the code and each call moves rest.
    std::string_view character = NextWord(rest);
    std::string_view code_word = NextWord(rest);
    auto code_point = SingleCodePoint(character);
    if (!code_point) {
        error = "'" + std::string(character) +
                "' is not one character (the line begins with the character in UTF-8)";
        return false;
    }
    auto encoded = ShiftJisCode(*code_point);
    if (!encoded) {
        error = "Shift JIS can't encode '" + std::string(character) + "' in two bytes";
        return false;
    }
    // Exactly four digits are asked for; without this test a -1 from HexValue would get into the
    // sum below.
    if (code_word.size() != 4 || HexValue(code_word[0]) < 0 || HexValue(code_word[1]) < 0 ||
        HexValue(code_word[2]) < 0 || HexValue(code_word[3]) < 0) {
        error = "expected the Shift JIS code of '" + std::string(character) + "' (" +
                HexCode(*encoded) + ") after it";
        return false;
    }
    uint16_t given = 0;
    // Shifts in one digit at a time: "8f5c" goes through 0x8, 0x8f and 0x8f5 to 0x8f5c.
    for (char c : code_word)
        given = static_cast<uint16_t>(given * 16 + HexValue(c));
    // The code is redundant with the character on purpose of checking: a line where only one of
    // the two was changed is refused instead of one silently winning.
    if (given != *encoded) {
        error = "the Shift JIS code of '" + std::string(character) + "' is " + HexCode(*encoded) +
                ", not " + std::string(code_word);
        return false;
    }
    code = *encoded;
    return true;
}

// An entry line; with `points` a template's, whose descriptions are
// followed by '@' and its strokes' points.
bool ParseEntryLine(std::string_view line, uint32_t stroke_count, StrokeEntry &entry,
                    CharacterTemplate *points, std::string &error) {
    std::string_view rest = line;
    // A second view of the line gets the character for the message at the end, since
    // ParseCharacterCode takes it out of rest without handing it back.
    std::string_view first_word = line;
    std::string_view character = NextWord(first_word);
    // Starts from an empty entry, so that nothing from an earlier use is left in it. For a
    // template, entry is a member of *points.
    entry = StrokeEntry{};
    if (!ParseCharacterCode(rest, entry.code, error))
        return false;
    bool have_ends = false;
    for (;;) {
        std::string_view word = NextWord(rest);
        if (word.empty())
            break;
        // With the wrong number of descriptions the points can't be matched to strokes, so the
        // loop ends and the count message is given instead of one about points.
        if (word == "@" && points != nullptr && !have_ends) {
            if (entry.descriptions.size() != stroke_count)
                break;  // reported below
            if (!ParsePoints(rest, stroke_count, *points, error))
                return false;
            have_ends = true;
            continue;
        }
        if (word == "@") {
            error = points == nullptr ? "stroke points ('@') belong in a \"templates N\" section"
                                      : "a second '@'";
            return false;
        }
        // Descriptions have to come before '@', because ParsePoints has already relied on their
        // number.
        if (have_ends && word != "|") {
            error = "after the stroke points only '|' and the clauses may follow";
            return false;
        }
        // Ends the loop, since '|', '@' and blanks behind this mark are clause text and not words
        // of the line.
        if (word == "|") {
            // Set even when no text follows, so an entry with empty clauses stays distinct from
            // one with none; AppendEntryLine writes the first as a bare '|'.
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
    // Also covers a line that ends early: in "strokes 2", a line with one description and then '|'
    // fails here.
    if (entry.descriptions.size() != stroke_count) {
        error = "'" + std::string(character) + "' has " +
                std::to_string(entry.descriptions.size()) +
                " stroke descriptions, but its section is for " + std::to_string(stroke_count) +
                " strokes";
        return false;
    }
    if (points != nullptr && !have_ends) {
        error =
            std::string("a template needs '@' and the points of each stroke (") + kPointsWord + ")";
        return false;
    }
    return true;
}

// A line of the "counts" section: character, code, stroke counts.
bool ParseDrawnCountLine(std::string_view line, DrawnCount &record, std::string &error) {
    std::string_view rest = line;
    record = DrawnCount{};
    if (!ParseCharacterCode(rest, record.code, error))
        return false;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
        int n = 0;
        bool number =
            word.size() <= 2 && word.find_first_not_of("0123456789") == std::string_view::npos;
        for (char c : word)
            n = n * 10 + (c - '0');
        if (!number || n < 1 || n > kMaxStrokes) {
            error = "expected stroke counts from 1 to 32 after the code, not '" +
                    std::string(word) + "'";
            return false;
        }
        // Counts are bits of a set, so a repeated count changes nothing and the order is not kept:
        // "10 9 9" is written back as "9 10".
        record.counts |= DrawnCountBit(n);
    }
    if (record.counts == 0) {
        error = "a drawn-count line needs at least one stroke count after the code";
        return false;
    }
    return true;
}

// Lists the set bits in ascending order. A code without a character still gets its line, with '?'
// in front, and is counted for the caller.
void AppendDrawnCountLine(std::string &out, const DrawnCount &record, size_t &undecodable) {
    auto character = ShiftJisToUtf8(record.code);
    if (!character)
        ++undecodable;
    out += (character ? *character : "?") + ' ' + HexCode(record.code);
    for (int n = 1; n <= kMaxStrokes; ++n)
        if (record.counts & DrawnCountBit(n))
            out += ' ' + std::to_string(n);
    out += '\n';
}

// One entry line: character, code, descriptions, then with points '@' and
// the strokes' points, then the clauses.
void AppendEntryLine(std::string &out, const StrokeEntry &entry, const CharacterTemplate *points,
                     size_t &undecodable) {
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
    if (points != nullptr) {
        out += " @";
        // Indexes course by the length of ends, so both must have one element a stroke.
        for (size_t k = 0; k < points->ends.size(); ++k) {
            const auto &end = points->ends[k];
            out += ' ' + std::to_string(end[0]) + ',' + std::to_string(end[1]) + ',' +
                   std::to_string(end[2]) + ',' + std::to_string(end[3]) + ';';
            const auto &course = points->course[k];
            for (int c = 0; c + 1 < kCourseBytes; ++c)
                out += std::to_string(course[c]) + ',';
            // The turning is the signed last byte; printed like the others, -5 would come out as
            // 251, which ParseNumbers refuses there.
            out += std::to_string(CourseTurning(course.data()));
        }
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

}  // namespace

// The shorter overloads pass empty lists on, which leaves out the matching sections, heads
// included.
std::string WriteListing(const std::vector<StrokeSection> &sections, size_t &undecodable) {
    return WriteListing(sections, {}, undecodable);
}

std::string WriteListing(const std::vector<StrokeSection> &sections,
                         const std::vector<CharacterTemplate> &templates, size_t &undecodable) {
    return WriteListing(sections, templates, {}, undecodable);
}

std::string WriteListing(const std::vector<StrokeSection> &sections,
                         const std::vector<CharacterTemplate> &templates,
                         const std::vector<DrawnCount> &drawn_counts, size_t &undecodable) {
    std::string out = kListingHead;
    // Set to zero here and then summed over all three kinds of record, so a character listed in
    // two of them counts twice.
    undecodable = 0;
    for (const auto &section : sections) {
        out += "\nstrokes " + std::to_string(section.stroke_count) + "\n";
        for (const auto &entry : section.entries)
            AppendEntryLine(out, entry, nullptr, undecodable);
    }
    // One pass over the templates for each stroke count groups them without sorting: within a
    // group they keep the order given. The head is written at the first match, so a count without
    // templates gets none.
    for (size_t n = 1; n <= kMaxStrokes; ++n) {
        bool head = false;
        for (const auto &t : templates) {
            if (t.ends.size() != n)
                continue;
            if (!head)
                out += "\ntemplates " + std::to_string(n) + "\n";
            head = true;
            AppendEntryLine(out, t.entry, &t, undecodable);
        }
    }
    if (!drawn_counts.empty())
        out += "\ncounts\n";
    for (const DrawnCount &record : drawn_counts)
        AppendDrawnCountLine(out, record, undecodable);
    return out;
}

// Templates and drawn counts are still parsed in full and then dropped, so an error in them makes
// this overload fail too.
bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections, std::string &error) {
    std::vector<CharacterTemplate> templates;
    return ParseListing(text, sections, templates, error);
}

bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections,
                  std::vector<CharacterTemplate> &templates, std::string &error) {
    std::vector<DrawnCount> drawn_counts;
    return ParseListing(text, sections, templates, drawn_counts, error);
}

bool ParseListing(std::string_view text, std::vector<StrokeSection> &sections,
                  std::vector<CharacterTemplate> &templates, std::vector<DrawnCount> &drawn_counts,
                  std::string &error) {
    // The results are emptied first and filled as lines are read. After a failure they hold what
    // came before the bad line, so use them only on true.
    sections.clear();
    templates.clear();
    drawn_counts.clear();
    // Database sections and templates are tracked apart, since "strokes 2" and "templates 2" may
    // both occur.
    std::set<uint32_t> seen, seen_templates;
    std::set<uint16_t> seen_counts;
    // The section the entry lines go to: a database section, templates or
    // the drawn counts.
    bool in_templates = false, in_counts = false, had_counts = false;
    uint32_t template_strokes = 0;
    size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that is left; text
        // then becomes empty and the loop ends.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string line_error;
        // Reads line_error when called, so the message must be set first. Returning false lets
        // callers write "return fail()".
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
        // Looks at the first word, so a '#' behind blanks starts a comment too.
        if (first.empty() || first[0] == '#')
            continue;
        if (first == "counts") {
            if (!NextWord(rest).empty() || had_counts) {
                line_error = had_counts ? "a second \"counts\" section"
                                        : "expected \"counts\" alone on its line";
                return fail();
            }
            in_counts = had_counts = true;
            continue;
        }
        if (first == "strokes" || first == "templates") {
            uint32_t n = 0;
            if (!ParseSectionHead(first, rest, n, line_error))
                return fail();
            in_templates = first == "templates";
            // A new head also ends the counts section; had_counts stays set, so "counts" can't be
            // opened again later.
            in_counts = false;
            if (!(in_templates ? seen_templates : seen).insert(n).second) {
                line_error = "a second " + std::string(in_templates ? "templates " : "") +
                             "section for " + std::to_string(n) + " strokes";
                return fail();
            }
            if (in_templates)
                template_strokes = n;
            else
                sections.push_back(StrokeSection{n, {}});
            continue;
        }
        if (in_counts) {
            DrawnCount record;
            if (!ParseDrawnCountLine(line, record, line_error))
                return fail();
            if (!seen_counts.insert(record.code).second) {
                line_error = "a second drawn-count line for " + HexCode(record.code);
                return fail();
            }
            drawn_counts.push_back(record);
            continue;
        }
        // Guards the sections.back() below, which needs at least one section. Template lines don't
        // use it and may come first.
        if (sections.empty() && !in_templates) {
            line_error = "entry before the first \"strokes N\" line";
            return fail();
        }
        if (in_templates) {
            CharacterTemplate t;
            if (!ParseEntryLine(line, template_strokes, t.entry, &t, line_error))
                return fail();
            templates.push_back(std::move(t));
            continue;
        }
        StrokeEntry entry;
        if (!ParseEntryLine(line, sections.back().stroke_count, entry, nullptr, line_error))
            return fail();
        sections.back().entries.push_back(std::move(entry));
    }
    return true;
}
