/*
 * Scans, checks and writes single dictionary entries: two code bytes, the stroke descriptions run
 * together, and optional clause text after a bar. ScanEntry only finds where the parts lie and
 * returns views into its input, and SplitDescriptions cuts the letters into one string per stroke.
 * CheckEntry holds the rules that let an encoded entry be found again in a section, where nothing
 * but byte values separates one entry from the next.
 */
#include "dictionary_entry.h"

#include "description_alphabet.h"
#include "format_limits.h"

namespace {

// Zero ends a section and a byte from 0x80 up starts the next entry, so neither can be part of
// clause text.
bool IsClauseByte(char c) {
    return c != 0 && static_cast<unsigned char>(c) < 0x80;
}

}  // namespace

EntryView ScanEntry(std::string_view bytes) {
    EntryView view;
    // Needs at least two bytes. The high byte comes first: 0x88 and 0xea give 0x88ea.
    view.code = static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) * 256 +
                                      static_cast<unsigned char>(bytes[1]));
    size_t p = 2;
    // An uppercase letter starts each description, so "BFb" is passed over as "B" and "Fb". A
    // length of 0 ends the loop, at the bar, the next entry or the end of the bytes.
    while (size_t length = DescriptionLength(bytes.substr(p))) {
        p += length;
    }
    view.descriptions = bytes.substr(2, p - 2);
    if (p < bytes.size() && bytes[p] == '|') {
        // Set even when no text follows the bar, so such an entry is encoded again with its bar.
        view.has_clauses = true;
        size_t begin = ++p;
        while (p < bytes.size() && IsClauseByte(bytes[p])) {
            ++p;
        }
        view.clauses = bytes.substr(begin, p - begin);
    }
    view.size = p;
    return view;
}

std::vector<std::string> SplitDescriptions(std::string_view letters) {
    std::vector<std::string> descriptions;
    // Stops without an error at the first byte that can't start a description; what follows is
    // dropped.
    while (size_t length = DescriptionLength(letters)) {
        descriptions.emplace_back(letters.substr(0, length));
        letters.remove_prefix(length);
    }
    return descriptions;
}

bool CheckDescription(std::string_view description, std::string &error) {
    if (description.empty()) {
        error = "empty stroke description";
        return false;
    }
    for (size_t i = 0; i < description.size(); ++i) {
        auto c = static_cast<uint8_t>(description[i]);
        bool ok = i == 0 ? IsUpperLetter(c) : IsLowerLetter(c);
        if (!ok) {
            error = std::string("unknown letter '") + description[i] + "' in stroke description '" +
                    std::string(description) + "'";
            // The hint is added only for a letter of the alphabet in the wrong case: "fb" gets it,
            // "xb" does not.
            if (i == 0 && IsLowerLetter(c))
                error += " (a description begins with an uppercase letter)";
            else if (i > 0 && IsUpperLetter(c))
                error += " (only its first letter is uppercase)";
            return false;
        }
    }
    // Counts codes and not letters, since J to M stand for two each: "Jj" has four.
    uint32_t code_count = DescriptionCodeCount(description);
    if (code_count > kMaxDescriptionCodes) {
        error = "stroke description '" + std::string(description) + "' has " +
                std::to_string(code_count) + " pieces, more than " +
                std::to_string(kMaxDescriptionCodes);
        return false;
    }
    return true;
}

bool CheckEntry(const StrokeEntry &entry, uint32_t stroke_count, std::string &error) {
    // The high byte must be at least 0x80 to mark the start of an entry, and a zero low byte would
    // be taken for the end of the section. 0x88ea passes; 0x4100 and 0x8800 do not.
    if (entry.code < 0x8000 || (entry.code & 0xFF) == 0) {
        error = "code " + HexCode(entry.code) + " is not a two-byte Shift JIS code";
        return false;
    }
    // The entry bytes carry no count of their own, so the number of descriptions must agree with
    // the section.
    if (entry.descriptions.size() != stroke_count) {
        error = std::to_string(entry.descriptions.size()) +
                " stroke descriptions in the section of " + std::to_string(stroke_count) +
                " strokes";
        return false;
    }
    for (const auto &description : entry.descriptions)
        if (!CheckDescription(description, error))
            return false;
    for (char c : entry.clauses) {
        // A further bar is allowed, as ScanEntry splits only at the first.
        if (!IsClauseByte(c)) {
            error = "clause text may only hold bytes 0x01 to 0x7f";
            return false;
        }
    }
    return true;
}

// Adds no terminator; the caller supplies what follows. Code 0x88ea with "B", "F" and the clauses
// "y2-y1" becomes the two code bytes and "BF|y2-y1".
std::string EncodeEntry(const StrokeEntry &entry) {
    std::string bytes;
    bytes += static_cast<char>(entry.code >> 8);
    bytes += static_cast<char>(entry.code & 0xFF);
    for (const auto &description : entry.descriptions)
        bytes += description;
    // The flag decides, not the text: clauses without the flag are left out.
    if (entry.has_clauses) {
        bytes += '|';
        bytes += entry.clauses;
    }
    return bytes;
}

std::string HexCode(uint16_t code) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    // Goes from the highest four bits down and keeps leading zeros, so the result has four digits:
    // 0x00ea gives "00ea".
    for (int shift = 12; shift >= 0; shift -= 4)
        s += digits[(code >> shift) & 0xF];
    return s;
}
