/*
 * Turns stroke sections into the bytes of the database file and back. A record is an eight-byte
 * header, stroke count then body length, followed by a body of entries closed by a zero byte; a
 * header with stroke count 0 ends the file. Decoding first walks the headers to cut the bytes into
 * bodies, then splits each body into entries and puts each entry through CheckEntry. Encoding runs
 * no checks, so entries must satisfy CheckEntry beforehand if the bytes are to decode again.
 */
#include "database_file.h"

#include <map>

#include "match_model.h"
#include "shift_jis.h"
#include "stroke_matcher.h"

void AppendBigEndian(std::string &out, uint32_t value) {
    out += static_cast<char>((value >> 24) & 0xFF);
    out += static_cast<char>((value >> 16) & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// Nothing marks the end of a description except the uppercase letter that begins the next one: "B"
// and "Fb" are written as "BFb" and split back the same way. An entry with `has_clauses` set but
// no text still writes the bar, so the flag survives a round trip.
std::string EncodeEntry(const StrokeEntry &entry) {
    std::string bytes;
    bytes += static_cast<char>(entry.code >> 8);
    bytes += static_cast<char>(entry.code & 0xFF);
    for (const auto &description : entry.descriptions)
        bytes += description;
    if (entry.has_clauses) {
        bytes += '|';
        bytes += entry.clauses;
    }
    return bytes;
}

namespace {

// Does no bounds check: the caller makes sure that four bytes are there from `pos`.
uint32_t ReadBigEndian(std::string_view bytes, size_t pos) {
    auto b = [&](size_t i) {
        // Going through unsigned char stops sign extension where char is signed: 0x80 would
        // otherwise become 0xFFFFFF80 and overwrite the higher bytes in the OR.
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Splits one section body into entries; `stroke_count` only labels errors.
bool DecodeSection(std::string_view body, StrokeSection &section, std::string &error) {
    size_t p = 0;
    // Captures `p` by reference, so a message names the byte reached when the error is found.
    auto where = [&](const std::string &what) {
        error = "section of " + std::to_string(section.stroke_count) + " strokes, byte " +
                std::to_string(p) + ": " + what;
        return false;
    };
    for (;;) {
        if (p >= body.size())
            return where("the section does not end with a zero byte");
        auto lead = static_cast<unsigned char>(body[p]);
        if (lead == 0) {
            if (p + 1 != body.size())
                return where("bytes after the zero byte that ends the section");
            return true;
        }
        // The high bit is what separates entries. Description letters and clause text stay below
        // 0x80, so the next byte at or above it starts a new entry.
        if (lead < 0x80)
            return where("an entry must begin with a Shift JIS lead byte");
        // The second code byte is taken by position, before any scan for letters, because in Shift
        // JIS it may itself be a letter or the bar (0x7C).
        if (p + 1 >= body.size() || body[p + 1] == 0)
            return where("an entry without its second code byte");
        StrokeEntry entry;
        entry.code = static_cast<uint16_t>(lead * 256 + static_cast<unsigned char>(body[p + 1]));
        size_t start = p;
        p += 2;
        while (p < body.size() && IsUpperLetter(body[p])) {
            size_t begin = p++;
            while (p < body.size() && IsLowerLetter(body[p]))
                ++p;
            entry.descriptions.emplace_back(body.substr(begin, p - begin));
        }
        if (p < body.size() && body[p] == '|') {
            entry.has_clauses = true;
            size_t begin = ++p;
            // Clause text runs to the next lead byte or the closing zero, so letters and further
            // bars inside it are kept as text.
            while (p < body.size() && body[p] != 0 && static_cast<unsigned char>(body[p]) < 0x80)
                ++p;
            entry.clauses = std::string(body.substr(begin, p - begin));
        }
        // Only a lead byte or the closing zero may follow an entry. This catches, for example, a
        // digit or a lowercase letter right after the code. If the body has simply run out, the
        // next pass of the loop reports the missing zero.
        if (p < body.size() && body[p] != 0 && static_cast<unsigned char>(body[p]) < 0x80)
            return where("unexpected byte in the entry for code " + HexCode(entry.code));
        std::string entry_error;
        if (!CheckEntry(entry, section.stroke_count, entry_error)) {
            // Goes back to the entry's first byte, so that the message points at the entry and not
            // past it.
            p = start;
            return where(entry_error);
        }
        section.entries.push_back(std::move(entry));
    }
}

}  // namespace

bool CheckDescription(std::string_view description, std::string &error) {
    if (description.empty()) {
        error = "empty stroke description";
        return false;
    }
    for (size_t i = 0; i < description.size(); ++i) {
        char c = description[i];
        bool ok = i == 0 ? IsUpperLetter(c) : IsLowerLetter(c);
        if (!ok) {
            error = std::string("unknown letter '") + c + "' in stroke description '" +
                    std::string(description) + "'";
            if (i == 0 && IsLowerLetter(c))
                error += " (a description begins with an uppercase letter)";
            else if (i > 0 && IsUpperLetter(c))
                error += " (only its first letter is uppercase)";
            return false;
        }
    }
    // The pieces are counted only after every letter has passed the test above, so
    // DescriptionCodes sees well-formed text here.
    size_t code_count = DescriptionCodes(description).size();
    if (code_count > kMaxDescriptionCodes) {
        error = "stroke description '" + std::string(description) + "' has " +
                std::to_string(code_count) + " pieces, more than " +
                std::to_string(kMaxDescriptionCodes);
        return false;
    }
    return true;
}

bool CheckEntry(const StrokeEntry &entry, uint32_t stroke_count, std::string &error) {
    // Matches what DecodeSection can read: a lead byte of at least 0x80 and a second byte that
    // isn't zero.
    if (entry.code < 0x8000 || (entry.code & 0xFF) == 0) {
        error = "code " + HexCode(entry.code) + " is not a two-byte Shift JIS code";
        return false;
    }
    if (entry.descriptions.size() != stroke_count) {
        error = std::to_string(entry.descriptions.size()) +
                " stroke descriptions in the section of " + std::to_string(stroke_count) +
                " strokes";
        return false;
    }
    for (const auto &description : entry.descriptions)
        if (!CheckDescription(description, error))
            return false;
    // A zero byte in the text would read back as the end of the section, and a high byte as the
    // start of another entry. The text is tested even when `has_clauses` is false.
    for (char c : entry.clauses) {
        if (c == 0 || static_cast<unsigned char>(c) >= 0x80) {
            error = "clause text may only hold bytes 0x01 to 0x7f";
            return false;
        }
    }
    return true;
}

// Sections must have a nonzero stroke count, since a zero count is read as the terminator.
std::string EncodeDatabase(const std::vector<StrokeSection> &sections) {
    std::string out;
    for (const auto &section : sections) {
        std::string body;
        for (const auto &entry : section.entries)
            body += EncodeEntry(entry);
        // The zero byte belongs to the body and counts in its length: one entry with the single
        // description "B" takes 2 + 1 bytes, so the length written is 4, and an empty section has
        // length 1.
        body += '\0';
        AppendBigEndian(out, section.stroke_count);
        AppendBigEndian(out, static_cast<uint32_t>(body.size()));
        out += body;
    }
    AppendBigEndian(out, 0);
    AppendBigEndian(out, 0);
    return out;
}

bool DecodeDatabase(std::string_view bytes, std::vector<StrokeSection> &sections,
                    std::string &error) {
    std::map<uint32_t, std::string_view> bodies;
    size_t pos = 0;
    for (;;) {
        // `pos` never passes the end, so the subtraction can't wrap. Eight bytes cover both header
        // reads below.
        if (bytes.size() - pos < 8) {
            error = "corrupt stroke database: it ends at byte " + std::to_string(bytes.size()) +
                    " without a terminator record";
            return false;
        }
        uint32_t stroke_count = ReadBigEndian(bytes, pos);
        uint32_t length = ReadBigEndian(bytes, pos + 4);
        // The terminator's length field and whatever follows it are ignored.
        if (stroke_count == 0)
            break;
        if (stroke_count > kMaxStrokes) {
            error = "corrupt stroke database: record at byte " + std::to_string(pos) + " is for " +
                    std::to_string(stroke_count) + " strokes";
            return false;
        }
        pos += 8;
        // Compares with the bytes left instead of adding `pos` and `length`, a sum that could wrap
        // where size_t has 32 bits.
        if (bytes.size() - pos < length) {
            error = "corrupt stroke database: the section of " + std::to_string(stroke_count) +
                    " strokes runs past the end";
            return false;
        }
        // Only a view is stored, and a replaced body is never split, so a malformed entry in it
        // causes no error. The map's key order gives the ascending output.
        bodies[stroke_count] = bytes.substr(pos, length);
        pos += length;
    }
    // A bad header returns before this point and leaves `sections` as it was; a malformed entry
    // leaves the sections decoded ahead of it.
    sections.clear();
    for (const auto &[stroke_count, body] : bodies) {
        StrokeSection section;
        section.stroke_count = stroke_count;
        if (!DecodeSection(body, section, error))
            return false;
        sections.push_back(std::move(section));
    }
    return true;
}
