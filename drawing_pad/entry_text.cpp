/*
 * Formats a character and its optional dictionary entry as text lines or as JSON. LookUp first
 * pairs each candidate with an entry, or with nothing; EntryLines and JsonObject then build the
 * output for one character, and EntryBlocks and EntriesJson join these for a whole text. Small
 * helpers return an empty string for a value that is unknown, which the line output leaves out and
 * the JSON turns into null.
 */
#include "entry_text.h"

#include <cstdio>
#include <cwchar>

namespace {

std::string Join(const std::vector<std::string> &items, const char *separator) {
    std::string text;
    for (size_t i = 0; i < items.size(); i++) {
        text += (i ? separator : "") + items[i];
    }
    return text;
}

// The two bytes as one number, lead byte first: 0x8C and 0xEA give 0x8CEA. The casts to unsigned
// char keep a byte above 0x7F from being sign-extended where char is signed. A code of another
// length gives 0.
uint16_t CodeOf(const Candidate &candidate) {
    if (candidate.shift_jis.size() != 2) {
        return 0;
    }
    return static_cast<uint16_t>(static_cast<unsigned char>(candidate.shift_jis[0]) << 8 |
                                 static_cast<unsigned char>(candidate.shift_jis[1]));
}

// The code point of the character: the entry's, else the first of its UTF-8.
char32_t CodePointOf(const Candidate &candidate, const std::optional<LookupEntry> &entry) {
    if (entry) {
        return entry->code_point;
    }
    // mbrtowc decodes by the current locale, so this branch needs a UTF-8 one. Its error results
    // are the largest size_t values, so the comparison with the text's size catches them and gives
    // 0, as for an empty text.
    std::mbstate_t state{};
    wchar_t wide = 0;
    size_t length = std::mbrtowc(&wide, candidate.utf8.data(), candidate.utf8.size(), &state);
    return length == 0 || length > candidate.utf8.size() ? 0 : static_cast<char32_t>(wide);
}

std::string Hex(unsigned value, int digits) {
    // digits is a minimum: 0x41 with 4 gives "0041", while a code point above 0xFFFF comes out
    // with five or six digits. The eight digits of a 32-bit value fit the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "24-76", or empty for a code outside JIS X 0208's rows.
std::string Kuten(const Candidate &candidate) {
    int row, cell;
    if (!ShiftJisKuten(CodeOf(candidate), row, cell)) {
        return {};
    }
    return std::to_string(row) + "-" + std::to_string(cell);
}

std::string UnicodeName(char32_t code_point) {
    return code_point ? "U+" + Hex(static_cast<unsigned>(code_point), 4) : std::string();
}

const char *KindName(CharacterKind kind) {
    switch (kind) {
        case CharacterKind::kKanji:
            return "kanji";
        case CharacterKind::kHiragana:
            return "hiragana";
        case CharacterKind::kKatakana:
            return "katakana";
        case CharacterKind::kMark:
            return "mark";
    }
    // Reached only by a value outside the four kinds, which is shown as a mark.
    return "mark";
}

std::string GradeText(int grade) {
    // A grade outside 1 to 6 and 8 to 10, such as 0 or 7, gives an empty text, and CountsLine then
    // leaves the part out.
    if (grade >= 1 && grade <= 6) {
        return "grade " + std::to_string(grade);
    }
    if (grade == 8) {
        return "secondary school";
    }
    return grade == 9 || grade == 10 ? "name kanji" : "";
}

// "14 strokes, grade 2, JLPT 4": the parts that are known.
std::string CountsLine(const LookupEntry &entry) {
    std::vector<std::string> parts;
    if (entry.strokes > 0) {
        parts.push_back(std::to_string(entry.strokes) +
                        (entry.strokes == 1 ? " stroke" : " strokes"));
    }
    if (!GradeText(entry.grade).empty()) {
        parts.push_back(GradeText(entry.grade));
    }
    if (entry.jlpt > 0) {
        parts.push_back("JLPT " + std::to_string(entry.jlpt));
    }
    // With nothing known the list is empty and so is the line, which AddIfAny then drops.
    return Join(parts, ", ");
}

std::string CodesLine(const Candidate &candidate, const std::optional<LookupEntry> &entry) {
    std::vector<std::string> parts;
    if (!Kuten(candidate).empty()) {
        parts.push_back("JIS " + Kuten(candidate));
    }
    if (char32_t code_point = CodePointOf(candidate, entry)) {
        parts.push_back(UnicodeName(code_point));
    }
    return Join(parts, "  ");
}

void AddIfAny(std::vector<std::string> &lines, const std::string &line) {
    if (!line.empty()) {
        lines.push_back(line);
    }
}

std::string JsonString(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00" + Hex(byte, 2);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonList(const std::vector<std::string> &items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); i++) {
        out += (i ? ", " : "") + JsonString(items[i]);
    }
    return out + "]";
}

// A count or rank, null when unknown (0).
std::string JsonNumber(int value) {
    return value > 0 ? std::to_string(value) : "null";
}

// The keys up to in_dictionary are written for every character, with null for a code that is
// unknown. Those from kind on appear only when there is an entry, so a reader of the JSON should
// look at in_dictionary first.
std::string JsonObject(const Candidate &candidate, const std::optional<LookupEntry> &entry) {
    char32_t code_point = CodePointOf(candidate, entry);
    std::string out = "{\"character\": " + JsonString(candidate.utf8);
    out += ", \"shift_jis\": " + JsonString(Hex(CodeOf(candidate), 4));
    out += ", \"jis\": " + (Kuten(candidate).empty() ? "null" : JsonString(Kuten(candidate)));
    out += ", \"unicode\": " + (code_point ? JsonString(UnicodeName(code_point)) : "null");
    // One operand of + has to be a std::string, since two C strings cannot be added.
    out += ", \"in_dictionary\": " + std::string(entry ? "true" : "false");
    if (entry) {
        out += ", \"kind\": " + JsonString(KindName(entry->kind));
        out += ", \"small\": " + std::string(entry->small ? "true" : "false");
        out += ", \"on\": " + JsonList(entry->on_readings);
        out += ", \"kun\": " + JsonList(entry->kun_readings);
        out += ", \"romaji\": " + (entry->romaji.empty() ? "null" : JsonString(entry->romaji));
        out += ", \"meanings\": " + JsonList(entry->meanings);
        out += ", \"strokes\": " + JsonNumber(entry->strokes);
        out += ", \"grade\": " + JsonNumber(entry->grade);
        out += ", \"jlpt\": " + JsonNumber(entry->jlpt);
        out += ", \"frequency\": " + JsonNumber(entry->frequency);
    }
    return out + "}";
}

}  // namespace

std::vector<std::string> EntryLines(const Candidate &candidate,
                                    const std::optional<LookupEntry> &entry, bool dictionary_open) {
    std::vector<std::string> lines = {candidate.utf8};
    if (!entry) {
        lines.push_back(dictionary_open ? "not in the dictionary" : "readings are not available");
    } else if (entry->kind == CharacterKind::kKanji) {
        // The list is tested before the label goes on; otherwise a character without such readings
        // would get a line holding only the label.
        AddIfAny(lines, entry->on_readings.empty() ? "" : "on  " + Join(entry->on_readings, "、"));
        AddIfAny(lines,
                 entry->kun_readings.empty() ? "" : "kun " + Join(entry->kun_readings, "、"));
        AddIfAny(lines, Join(entry->meanings, "; "));
        AddIfAny(lines, CountsLine(*entry));
        AddIfAny(lines, entry->frequency ? "frequency " + std::to_string(entry->frequency) : "");
    } else {
        // A small kana reads "small hiragana" here, followed by its romaji when that is known.
        std::string kind = std::string(entry->small ? "small " : "") + KindName(entry->kind);
        AddIfAny(lines, entry->romaji.empty() ? kind : kind + " " + entry->romaji);
        AddIfAny(lines, Join(entry->meanings, "; "));
        AddIfAny(lines, CountsLine(*entry));
    }
    AddIfAny(lines, CodesLine(candidate, entry));
    return lines;
}

// The result has one element per character in the same order, also without a table. The functions
// below rely on this, as they match characters and entries by index.
std::vector<std::optional<LookupEntry>> LookUp(const std::vector<Candidate> &characters,
                                               const LookupTable *table) {
    std::vector<std::optional<LookupEntry>> entries;
    for (const Candidate &character : characters) {
        entries.push_back(table ? table->Find(CodeOf(character)) : std::nullopt);
    }
    return entries;
}

std::string EntryBlocks(const std::vector<Candidate> &characters,
                        const std::vector<std::optional<LookupEntry>> &entries,
                        bool dictionary_open) {
    std::string text;
    for (size_t i = 0; i < characters.size() && i < entries.size(); i++) {
        // Each block ends its own last line, so the extra line feed before every block but the
        // first makes the empty line between them. No characters give an empty text.
        text += (i ? "\n" : "") +
                Join(EntryLines(characters[i], entries[i], dictionary_open), "\n") + "\n";
    }
    return text;
}

std::string EntriesJson(const std::vector<Candidate> &characters,
                        const std::vector<std::optional<LookupEntry>> &entries) {
    std::string text = "[";
    for (size_t i = 0; i < characters.size() && i < entries.size(); i++) {
        // The comma goes before each object but the first, so none trails. The space after the
        // line feed lines the objects up behind the bracket, and an empty list gives "[]".
        text += (i ? ",\n " : "") + JsonObject(characters[i], entries[i]);
    }
    return text + "]\n";
}
