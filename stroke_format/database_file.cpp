/*
 * Converts between stroke sections and the bytes of the database file. Encoding joins the entries
 * of a section, ends them with a zero byte and wraps them in a record; it does not check the
 * entries. Decoding first gathers the latest record body for each stroke count, then DecodeSection
 * cuts each body into entries with ScanEntry and passes them through CheckEntry.
 */
#include "database_file.h"

#include <map>

#include "record_container.h"

namespace {

// Splits one section body into entries; `stroke_count` only labels errors.
bool DecodeSection(std::string_view body, StrokeSection &section, std::string &error) {
    size_t p = 0;
    // Reads p at the moment of the call, so p must stand at the byte to be reported. It returns
    // false so that callers can return its result directly.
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
        // Entries have no separator: letters and clause text stay below 0x80, so a byte from 0x80
        // up marks where the next entry begins.
        if (lead < 0x80)
            return where("an entry must begin with a Shift JIS lead byte");
        // ScanEntry reads two code bytes without checking the length, so they must be there before
        // it is called.
        if (p + 1 >= body.size() || body[p + 1] == 0)
            return where("an entry without its second code byte");
        EntryView view = ScanEntry(body.substr(p));
        StrokeEntry entry{view.code, SplitDescriptions(view.descriptions), view.has_clauses,
                          std::string(view.clauses)};
        size_t start = p;
        p += view.size;
        // ScanEntry stops at the first byte it can't use. In 0x88 0xea "Bx" it stops at the x,
        // which neither ends the section nor starts an entry.
        if (p < body.size() && body[p] != 0 && static_cast<unsigned char>(body[p]) < 0x80)
            return where("unexpected byte in the entry for code " + HexCode(entry.code));
        std::string entry_error;
        if (!CheckEntry(entry, section.stroke_count, entry_error)) {
            // Points the message at the start of the bad entry rather than at the byte after it.
            p = start;
            return where(entry_error);
        }
        section.entries.push_back(std::move(entry));
    }
}

}  // namespace

std::string EncodeDatabase(const std::vector<StrokeSection> &sections) {
    std::string out;
    for (const auto &section : sections) {
        std::string body;
        for (const auto &entry : section.entries)
            body += EncodeEntry(entry);
        // A section without entries becomes this single zero byte, which DecodeSection accepts.
        body += '\0';
        AppendRecord(out, section.stroke_count, body);
    }
    AppendTerminator(out);
    return out;
}

bool DecodeDatabase(std::string_view bytes, std::vector<StrokeSection> &sections,
                    std::string &error) {
    // The map sorts by stroke count, which gives the ascending output. Its views point into bytes,
    // which must outlive the loop below.
    std::map<uint32_t, std::string_view> bodies;
    RecordReader reader{reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), 0};
    RecordHeader header;
    RecordStatus status = LatestRecordBodies(reader, bodies, header);
    if (status == RecordStatus::kHeaderCut) {
        error = "corrupt stroke database: it ends at byte " + std::to_string(bytes.size()) +
                " without a terminator record";
        return false;
    }
    if (status == RecordStatus::kBadStrokeCount) {
        error = "corrupt stroke database: record at byte " + std::to_string(reader.at) +
                " is for " + std::to_string(header.stroke_count) + " strokes";
        return false;
    }
    if (status == RecordStatus::kBodyCut) {
        error = "corrupt stroke database: the section of " + std::to_string(header.stroke_count) +
                " strokes runs past the end";
        return false;
    }
    // A damaged container leaves the caller's sections untouched; a malformed entry further on
    // leaves those decoded before it.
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
