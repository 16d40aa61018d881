/*
 * Packs character entries into one block of bytes and looks them up again without unpacking the
 * whole. EncodeLookup builds a sorted index of fixed-size records and a text area side by side,
 * then joins them behind a header. LookupTable keeps only views into those bytes: Attach checks
 * what concerns the file as a whole, and Find picks a record by binary search and hands it to
 * EntryAt, which checks that one record and its text. Writer and reader put text through the same
 * tests.
 */
#include "lookup_file.h"

#include <algorithm>
#include <cstring>

#include "big_endian.h"

namespace {

constexpr char kMagic[] = "KLOOKUP1";
constexpr char kFieldSeparator = 0x1e;
constexpr char kItemSeparator = 0x1f;
constexpr uint8_t kSmallBit = 0x80;
// A 16-bit code has this many values, so a strictly ascending index can't hold more.
constexpr size_t kMaxEntries = 65536;
constexpr int kFieldCount = 4;

// Well-formed UTF-8 without control characters (C0, DEL, C1).
bool PrintableUtf8(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        auto lead = static_cast<unsigned char>(text[at]);
        size_t length = lead < 0x80         ? 1
                        : (lead >> 5) == 6  ? 2
                        : (lead >> 4) == 14 ? 3
                        : (lead >> 3) == 30 ? 4
                                            : 0;
        // A length of 0 marks a byte that can't begin a sequence. The other test keeps the loop
        // below inside the text when the last sequence is cut short.
        if (length == 0 || at + length > text.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            code < 0x20 || (code >= 0x7F && code < 0xA0))
            return false;
        at += length;
    }
    return true;
}

// An empty item is refused because a list holding one empty string would join to the same empty
// field as an empty list and come back without its item.
bool StorableField(const std::vector<std::string> &items) {
    return std::all_of(items.begin(), items.end(), [](const std::string &item) {
        return !item.empty() && PrintableUtf8(item);
    });
}

std::string JoinItems(const std::vector<std::string> &items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += kItemSeparator;
        text += items[i];
    }
    return text;
}

// An empty field gives no items, not one empty item. Two separators in a row, or one at either
// end, do give an empty item, which makes EntryAt refuse the record.
std::vector<std::string> SplitItems(std::string_view field) {
    std::vector<std::string> items;
    if (field.empty())
        return items;
    size_t start = 0;
    while (true) {
        size_t end = field.find(kItemSeparator, start);
        items.emplace_back(field.substr(start, end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

// The bounds are the widths of the index fields: one byte for strokes, grade and level, two for
// frequency. A larger number would lose its high bits when written.
bool EntryFits(const LookupEntry &e) {
    return e.strokes >= 0 && e.strokes <= 255 && e.grade >= 0 && e.grade <= 255 && e.jlpt >= 0 &&
           e.jlpt <= 255 && e.frequency >= 0 && e.frequency <= 65535 &&
           static_cast<uint8_t>(e.kind) <= static_cast<uint8_t>(CharacterKind::kMark) &&
           e.code_point <= 0x10FFFF;
}

}  // namespace

bool EncodeLookup(std::vector<LookupEntry> entries, std::string &bytes, std::string &error) {
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const LookupEntry &a, const LookupEntry &b) { return a.shift_jis < b.shift_jis; });
    // Find and Attach need each code once; unique sees only neighbouring repeats, so the sort has
    // to come first.
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const LookupEntry &a, const LookupEntry &b) {
                                  return a.shift_jis == b.shift_jis;
                              }),
                  entries.end());
    std::string index, text;
    for (const LookupEntry &e : entries) {
        if (!EntryFits(e) || !StorableField(e.on_readings) || !StorableField(e.kun_readings) ||
            !StorableField(e.meanings) || !PrintableUtf8(e.romaji)) {
            error = "the entry for code " + std::to_string(e.shift_jis) + " cannot be stored";
            return false;
        }
        // Both separators are control characters below 0x20, which the tests above refuse inside a
        // piece, so splitting at them on reading gives the same pieces back.
        std::string body = JoinItems(e.on_readings) + kFieldSeparator + JoinItems(e.kun_readings) +
                           kFieldSeparator + JoinItems(e.meanings) + kFieldSeparator + e.romaji;
        AppendBigEndian(index, e.shift_jis, 2);
        AppendBigEndian(index, static_cast<uint32_t>(e.kind) | (e.small ? kSmallBit : 0), 1);
        AppendBigEndian(index, static_cast<uint32_t>(e.strokes), 1);
        AppendBigEndian(index, e.code_point, 4);
        AppendBigEndian(index, static_cast<uint32_t>(e.grade), 1);
        AppendBigEndian(index, static_cast<uint32_t>(e.jlpt), 1);
        AppendBigEndian(index, static_cast<uint32_t>(e.frequency), 2);
        // Taken before the body is added, the text size is the body's offset: bodies of 10 and 7
        // bytes get offsets 0 and 10.
        AppendBigEndian(index, static_cast<uint32_t>(text.size()), 4);
        AppendBigEndian(index, static_cast<uint32_t>(body.size()), 4);
        text += body;
    }
    bytes = kMagic;
    AppendBigEndian(bytes, static_cast<uint32_t>(entries.size()), 4);
    AppendBigEndian(bytes, static_cast<uint32_t>(text.size()), 4);
    bytes += index;
    bytes += text;
    return true;
}

// The table is emptied first, so after a failed call size() is 0 and Find returns nothing. Offsets
// and text inside the records aren't checked here; EntryAt does that for each record it reads.
bool LookupTable::Attach(std::string_view bytes, std::string &error) {
    *this = LookupTable{};
    if (bytes.size() < kLookupHeaderSize || bytes.substr(0, 8) != kMagic) {
        error = "not a lookup file";
        return false;
    }
    uint64_t count = ReadBigEndian(bytes, 8, 4);
    uint64_t text_size = ReadBigEndian(bytes, 12, 4);
    // The 64-bit sum of these 32-bit numbers can't wrap. Two records and 17 bytes of text need
    // exactly 16 + 40 + 17 = 73 bytes.
    if (count > kMaxEntries ||
        kLookupHeaderSize + count * kLookupRecordSize + text_size != bytes.size()) {
        error = "the lookup file is damaged (its sizes do not add up)";
        return false;
    }
    for (size_t i = 1; i < count; ++i) {
        size_t at = kLookupHeaderSize + i * kLookupRecordSize;
        if (ReadBigEndian(bytes, at - kLookupRecordSize, 2) >= ReadBigEndian(bytes, at, 2)) {
            error = "the lookup file is damaged (its index is out of order)";
            return false;
        }
    }
    bytes_ = bytes;
    count_ = static_cast<size_t>(count);
    text_ = bytes.substr(kLookupHeaderSize + count_ * kLookupRecordSize);
    return true;
}

// Halves the range from low up to but not including high, which is right only because Attach has
// checked that the codes rise strictly. A matching code whose record is damaged gives nothing too.
std::optional<LookupEntry> LookupTable::Find(uint16_t shift_jis) const {
    size_t low = 0, high = count_;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        uint32_t code = ReadBigEndian(bytes_, kLookupHeaderSize + middle * kLookupRecordSize, 2);
        if (code == shift_jis)
            return EntryAt(middle);
        if (code < shift_jis)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

std::optional<LookupEntry> LookupTable::EntryAt(size_t index) const {
    if (index >= count_)
        return std::nullopt;
    size_t at = kLookupHeaderSize + index * kLookupRecordSize;
    uint32_t kind = ReadBigEndian(bytes_, at + 2, 1);
    uint32_t offset = ReadBigEndian(bytes_, at + 12, 4);
    uint32_t length = ReadBigEndian(bytes_, at + 16, 4);
    // Comparing the length with what is left after the offset avoids adding two numbers from the
    // file, whose 32-bit sum could wrap and pass.
    if ((kind & ~kSmallBit) > static_cast<uint32_t>(CharacterKind::kMark) ||
        offset > text_.size() || length > text_.size() - offset)
        return std::nullopt;
    std::string_view body = text_.substr(offset, length);
    std::string_view fields[kFieldCount];
    for (int f = 0; f < kFieldCount; ++f) {
        // The last field takes all that remains; a further field separator would end up in romaji
        // and be refused by the text test at the end.
        size_t end = f + 1 < kFieldCount ? body.find(kFieldSeparator) : body.size();
        if (end == std::string_view::npos)
            return std::nullopt;
        fields[f] = body.substr(0, end);
        // For the last field end + 1 lies one past the body, and remove_prefix must not be given
        // more than the view holds.
        body.remove_prefix(std::min(body.size(), end + 1));
    }
    LookupEntry e;
    e.shift_jis = static_cast<uint16_t>(ReadBigEndian(bytes_, at, 2));
    e.kind = static_cast<CharacterKind>(kind & ~kSmallBit);
    e.small = (kind & kSmallBit) != 0;
    e.strokes = static_cast<int>(ReadBigEndian(bytes_, at + 3, 1));
    e.code_point = ReadBigEndian(bytes_, at + 4, 4);
    e.grade = static_cast<int>(ReadBigEndian(bytes_, at + 8, 1));
    e.jlpt = static_cast<int>(ReadBigEndian(bytes_, at + 9, 1));
    e.frequency = static_cast<int>(ReadBigEndian(bytes_, at + 10, 2));
    e.on_readings = SplitItems(fields[0]);
    e.kun_readings = SplitItems(fields[1]);
    e.meanings = SplitItems(fields[2]);
    e.romaji = std::string(fields[3]);
    // The separators split the fields; every piece must be printable text.
    if (e.code_point > 0x10FFFF || !StorableField(e.on_readings) ||
        !StorableField(e.kun_readings) || !StorableField(e.meanings) || !PrintableUtf8(e.romaji))
        return std::nullopt;
    return e;
}

// Each lead byte covers two rows of 94 cells, and trail bytes from 0x9F belong to the second. For
// 0x889F the pair is 7, so the row is 16 and the cell 1. On false, row and cell are left as they
// were.
bool ShiftJisKuten(uint16_t shift_jis, int &row, int &cell) {
    int first = shift_jis >> 8, second = shift_jis & 0xFF;
    bool lead = (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xEF);
    if (!lead || second < 0x40 || second > 0xFC || second == 0x7F)
        return false;
    int pair = first <= 0x9F ? first - 0x81 : first - 0xC1;  // rows 2 * pair + 1, + 2
    if (second >= 0x9F) {
        row = 2 * pair + 2;
        cell = second - 0x9E;
    } else {
        row = 2 * pair + 1;
        // Trail byte 0x7F is skipped, so later ones move down by one: 0x7E is cell 63 and 0x80 is
        // cell 64.
        cell = second - (second > 0x7F ? 0x40 : 0x3F);
    }
    return true;
}
