/*
 * Turns character templates into the bytes of a template file and back. Encoding gathers the
 * templates into one body per stroke count, then writes the magic, the records, the terminator and
 * the drawn counts. Decoding goes in stages: the record walk settles which body stands for a
 * stroke count, the bodies are cut into templates, and the drawn counts are looked for where the
 * walk stopped. A template carries no length of its own, so TemplateLength works it out and the
 * decoder steps from one template to the next by it.
 */
#include "template_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>

#include "description_alphabet.h"
#include "format_limits.h"
#include "record_container.h"

std::string TemplatePathFor(const std::string &database_path) {
    return database_path + ".templates";
}

bool HasTemplateMagic(const uint8_t *bytes, size_t size) {
    return size >= kTemplateMagicSize && memcmp(bytes, kTemplateMagic, kTemplateMagicSize) == 0;
}

size_t TemplateLength(const uint8_t *p, size_t size, uint32_t n) {
    if (size < 3 || p[0] == 0 || p[1] == 0) {
        return 0;
    }
    EntryView view = ScanEntry(std::string_view(reinterpret_cast<const char *>(p), size));
    uint32_t descriptions = 0;
    for (std::string_view letters = view.descriptions; !letters.empty(); descriptions++) {
        size_t length = DescriptionLength(letters);
        if (DescriptionCodeCount(letters.substr(0, length)) > kMaxDescriptionCodes) {
            return 0;
        }
        letters.remove_prefix(length);
    }
    size_t at = view.size;
    // The test of at comes before p[at] is read, and it keeps size - at below from wrapping once
    // at has stepped over the zero byte.
    if (descriptions != n || at >= size || p[at] != 0) {
        return 0;
    }
    at++;
    // With 8 course bytes a stroke takes 12. The entry 88 EA "FBc" of 2 strokes has its zero byte
    // at 5, so its points start at 6, take 24 and give a length of 30.
    size_t points = (size_t{4} + kCourseBytes) * n;
    if (size - at < points) {
        return 0;
    }
    return at + points;
}

std::string EncodeTemplates(const std::vector<CharacterTemplate> &templates,
                            const std::vector<DrawnCount> &drawn_counts) {
    // The map puts the stroke counts in ascending order. The count is taken from ends, so a
    // template's descriptions and course must have as many items: the reader works out the size of
    // the points from n alone.
    std::map<uint32_t, std::string> bodies;
    for (const auto &t : templates) {
        std::string &body = bodies[static_cast<uint32_t>(t.ends.size())];
        body += EncodeEntry(t.entry);
        body.push_back('\0');
        for (const auto &e : t.ends)
            body.append(e.begin(), e.end());
        for (const auto &c : t.course)
            body.append(c.begin(), c.end());
    }
    std::string out = kTemplateMagic;
    for (const auto &[n, body] : bodies)
        AppendRecord(out, n, body);
    AppendTerminator(out);
    // The drawn counts go after the terminator, where a walk over the records has already stopped.
    AppendDrawnCounts(out, drawn_counts);
    return out;
}

namespace {

// The templates of one record body of n strokes, appended to templates.
bool DecodeTemplateBody(std::string_view body, uint32_t n,
                        std::vector<CharacterTemplate> &templates, std::string &error) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(body.data());
    for (size_t p = 0; p < body.size();) {
        size_t length = TemplateLength(bytes + p, body.size() - p, n);
        std::string where =
            "template file, " + std::to_string(n) + " strokes, byte " + std::to_string(p) + ": ";
        // This also keeps the loop moving: p advances by length, so a 0 must not get that far.
        if (length == 0) {
            error = where + "malformed template";
            return false;
        }
        EntryView view = ScanEntry(body.substr(p));
        CharacterTemplate t{{view.code, SplitDescriptions(view.descriptions), view.has_clauses,
                             std::string(view.clauses)},
                            {},
                            {}};
        // TemplateLength lets through a code such as 4142, whose bytes are merely not zero; here
        // it is refused for not being two-byte Shift JIS.
        if (!CheckEntry(t.entry, n, error)) {
            error = where + error;
            return false;
        }
        // The course is found by counting back from the template's end. For "F" with 1 stroke at p
        // = 0 the length is 16: the ends are bytes 4 to 7 and the course bytes 8 to 15.
        size_t course_at = p + length - size_t{kCourseBytes} * n;
        for (size_t at = p + view.size + 1; at < course_at; at += 4)
            t.ends.push_back({bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]});
        for (size_t at = course_at; at < p + length; at += kCourseBytes) {
            t.course.emplace_back();
            std::copy(bytes + at, bytes + at + kCourseBytes, t.course.back().begin());
        }
        templates.push_back(std::move(t));
        p += length;
    }
    return true;
}

}  // namespace

bool DecodeTemplates(std::string_view bytes, std::vector<CharacterTemplate> &templates,
                     std::string &error) {
    // The counts are decoded and checked though the caller gets none of them, so damage there
    // fails this overload too.
    std::vector<DrawnCount> drawn_counts;
    return DecodeTemplates(bytes, templates, drawn_counts, error);
}

bool DecodeTemplates(std::string_view bytes, std::vector<CharacterTemplate> &templates,
                     std::vector<DrawnCount> &drawn_counts, std::string &error) {
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.data());
    if (!HasTemplateMagic(data, bytes.size())) {
        error = std::string("not a template file: it does not begin with ") + kTemplateMagic;
        return false;
    }
    std::map<uint32_t, std::string_view> bodies;
    // The reader starts past the magic but is given the whole file, so reader.at in the messages
    // is a position in the file.
    RecordReader reader{data, bytes.size(), kTemplateMagicSize};
    RecordHeader header;
    if (LatestRecordBodies(reader, bodies, header) != RecordStatus::kEnd) {
        error = "corrupt template file: bad record at byte " + std::to_string(reader.at);
        return false;
    }
    // Until here templates is untouched; a failure further on leaves it holding the templates
    // decoded so far.
    templates.clear();
    for (const auto &[n, body] : bodies)
        if (!DecodeTemplateBody(body, n, templates, error))
            return false;
    // The walk left reader.at just after the terminator. Zero records is a good result, unlike the
    // empty one, which means damage.
    auto records = DrawnCountRecords(data + reader.at, bytes.size() - reader.at);
    if (!records) {
        error =
            "corrupt template file: bad drawn-count record at byte " + std::to_string(reader.at);
        return false;
    }
    drawn_counts.clear();
    for (size_t k = 0; k < *records; k++) {
        DrawnCount record = DrawnCountAt(data + reader.at, k);
        if (!IsTwoByteShiftJis(static_cast<uint8_t>(record.code >> 8),
                               static_cast<uint8_t>(record.code))) {
            error = "template file, drawn counts: code " + HexCode(record.code) +
                    " is not a two-byte Shift JIS code";
            return false;
        }
        drawn_counts.push_back(record);
    }
    return true;
}
