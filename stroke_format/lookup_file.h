// The lookup file: what fude shows about a recognized character (readings,
// meanings, counts and codes), one entry per two-byte Shift JIS code.
//
// Layout (numbers big-endian):
//   8 bytes  "KLOOKUP1"
//   4 bytes  entry count N
//   4 bytes  size T of the text area
//   N index records of kLookupRecordSize bytes, in ascending code order:
//     2 code, 1 kind (bit 7: small kana), 1 stroke count, 4 code point,
//     1 school grade, 1 JLPT level, 2 frequency rank,
//     4 text offset, 4 text length (both within the text area)
//   T bytes  text area: per entry, UTF-8 fields separated by 0x1E (on
//            readings, kun readings, meanings, romaji), the items of a
//            field separated by 0x1F.
// Nothing else: the file is exactly 16 + 20 N + T bytes long.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class CharacterKind : uint8_t { kKanji = 0, kHiragana = 1, kKatakana = 2, kMark = 3 };

struct LookupEntry {
    uint16_t shift_jis = 0;
    char32_t code_point = 0;
    CharacterKind kind = CharacterKind::kKanji;
    bool small = false;                     // a small kana (ゃ, ッ...)
    int strokes = 0;                        // 0: not known
    int grade = 0;                          // 1-6 primary school, 8 secondary, 9-10 names; 0: none
    int jlpt = 0;                           // old JLPT level 1-4; 0: none
    int frequency = 0;                      // rank among newspaper kanji, 1 the most used; 0: none
    std::vector<std::string> on_readings;   // katakana
    std::vector<std::string> kun_readings;  // hiragana, okurigana after a dot
    std::vector<std::string> meanings;      // English
    std::string romaji;                     // kana only
    bool operator==(const LookupEntry &) const = default;
};

constexpr size_t kLookupHeaderSize = 16;
constexpr size_t kLookupRecordSize = 20;

// The file bytes for the entries (sorted here by code; a repeated code keeps
// the first). False with a message when an entry cannot be stored: a field
// holds a control character, or a number is out of its range.
bool EncodeLookup(std::vector<LookupEntry> entries, std::string &bytes, std::string &error);

// A view of lookup file bytes, checked when attached; the bytes must stay
// where they are (a memory map) while it is used.
class LookupTable {
public:
    // Checks the header, the sizes and the order of the index; false with a
    // message for bytes that are not a lookup file or are damaged.
    bool Attach(std::string_view bytes, std::string &error);

    size_t size() const { return count_; }

    // The entry for a code; nothing when there is none or when its record
    // or its text is damaged (out of bounds, not UTF-8, control characters).
    std::optional<LookupEntry> Find(uint16_t shift_jis) const;
    // The entry of the index record at `index` (< size()), checked as Find does.
    std::optional<LookupEntry> EntryAt(size_t index) const;

private:
    std::string_view bytes_;
    size_t count_ = 0;
    std::string_view text_;
};

// The JIS X 0208 row and cell (kuten) of a two-byte Shift JIS code; false
// for a code outside the two-byte ranges.
bool ShiftJisKuten(uint16_t shift_jis, int &row, int &cell);
