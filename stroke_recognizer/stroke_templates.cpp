// Reader of the template file: checks every template completely, so that
// the matcher can walk the entries without bounds of its own.
#include "stroke_templates.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "drawn_counts.h"
#include "record_container.h"
#include "template_file.h"

namespace {

// Indexes the templates of one body; false when one is malformed.
bool IndexSection(const uint8_t *body, size_t length, uint32_t n, TemplateSection *section) {
    // The first pass only checks and counts, so a malformed template leaves the section untouched
    // and the arrays below can be allocated at their final size.
    uint32_t count = 0;
    for (size_t at = 0; at < length; count++) {
        size_t size = TemplateLength(body + at, length - at, n);
        if (size == 0) {
            return false;
        }
        at += size;
    }
    // A later record of the same stroke count replaces the earlier one. The pointers become null
    // before any return below, because TemplateSetFree frees whatever they hold.
    free(section->templates);
    free(section->sorted);
    free(section->coordinates);
    free(section->sorted_lanes);
    section->templates = nullptr;
    section->sorted = nullptr;
    section->coordinates = nullptr;
    section->sorted_lanes = nullptr;
    section->count = 0;
    if (count == 0) {
        return true;
    }
    // Rounded up to whole blocks: 17 templates take (17 + 15) / 16 = 2 blocks.
    size_t blocks = (size_t{count} + kTemplateLanes - 1) / kTemplateLanes;
    section->templates = static_cast<StrokeTemplate *>(malloc(count * sizeof(StrokeTemplate)));
    section->sorted = static_cast<uint8_t *>(malloc(size_t{count} * 4 * n));
    // The spare kTemplateLanes bytes keep a full-width read that starts at the last coordinate
    // inside the allocation.
    section->coordinates =
        static_cast<uint8_t *>(calloc(size_t{count} * 4 * n + kTemplateLanes, sizeof(uint8_t)));
    // Zeroed because the loop below never writes the lanes past the last template.
    section->sorted_lanes =
        static_cast<uint8_t *>(calloc(blocks * kTemplateLanes * 4 * n, sizeof(uint8_t)));
    // Arrays that were allocated stay in the section for TemplateSetFree to release; count is
    // still 0.
    if (section->templates == nullptr || section->sorted == nullptr ||
        section->coordinates == nullptr || section->sorted_lanes == nullptr) {
        return false;
    }
    // The second pass walks the bytes that the first one accepted, so no length is 0 here.
    size_t at = 0;
    for (uint32_t k = 0; k < count; k++) {
        size_t size = TemplateLength(body + at, length - at, n);
        StrokeTemplate &t = section->templates[k];
        t.entry = body + at;
        // Points and course are located from the template's end: its last (4 + kCourseBytes) * n
        // bytes hold four point bytes a stroke, then the course.
        t.points = body + at + size - (size_t{4} + kCourseBytes) * n;
        t.course = t.points + size_t{4} * n;
        uint8_t *sorted = section->sorted + size_t{k} * 4 * n;
        uint8_t *coordinates = section->coordinates + size_t{k} * 4 * n;
        for (uint32_t c = 0; c < 4; c++) {
            SortedCoordinates(t.points + c, 4, static_cast<int32_t>(n), sorted + c * n);
            for (uint32_t j = 0; j < n; j++) {
                coordinates[c * n + j] = t.points[4 * j + c];
            }
        }
        t.sorted = sorted;
        t.coordinates = coordinates;
        // The division drops the lane within the block. With n = 2, template 17 belongs to the
        // block at 17 / 16 * 16 * 8 = 128, lane 1, so its value v lands at 128 + 16 v + 1.
        uint8_t *block = section->sorted_lanes + k / kTemplateLanes * kTemplateLanes * 4 * n;
        for (uint32_t v = 0; v < 4 * n; v++) {
            block[v * kTemplateLanes + k % kTemplateLanes] = sorted[v];
        }
        // The array comes from malloc, and AttachDrawnCounts writes nothing when there are no
        // drawn-count records, so the zero must be set here.
        t.drawn_counts = 0;
        at += size;
    }
    section->count = count;
    return true;
}

// The counts of code in the n checked drawn-count records at bytes (in
// ascending code order); 0 when it has none.
uint32_t CountsOf(const uint8_t *bytes, size_t n, uint16_t code) {
    // A binary search over the half-open range from low to high; it is empty, and the code absent,
    // once the two meet.
    size_t low = 0, high = n;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        DrawnCount record = DrawnCountAt(bytes, middle);
        if (record.code == code) {
            return record.counts;
        }
        if (record.code < code) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return 0;
}

// Whether a template of an m-stroke section is also drawn with another count.
bool DrawnOtherwise(const StrokeTemplate &t, uint32_t m) {
    // With m = 3 the section's own bit is 4: counts of 6 leave 2, so true, while counts of 4 or 0
    // leave nothing.
    return (t.drawn_counts & ~DrawnCountBit(static_cast<int>(m))) != 0;
}

// Gives each template the counts of its character in the n checked
// drawn-count records at bytes, and lists in each section those that name
// another count than the section's; false when memory runs out.
bool AttachDrawnCounts(TemplateSet *set, const uint8_t *bytes, size_t n) {
    for (uint32_t m = 1; m <= kMaxStrokes && n > 0; m++) {
        TemplateSection &section = set->sections[m];
        uint32_t listed = 0;
        for (uint32_t k = 0; k < section.count; k++) {
            StrokeTemplate &t = section.templates[k];
            // The code is stored high byte first: 0x88, 0x42 becomes 0x8842, the form that
            // CountsOf compares.
            t.drawn_counts =
                CountsOf(bytes, n, static_cast<uint16_t>(t.entry[0] << 8 | t.entry[1]));
            listed += DrawnOtherwise(t, m);
        }
        // Skipping here also avoids malloc(0), whose null result would pass for running out of
        // memory.
        if (listed == 0) {
            continue;
        }
        section.miscounted = static_cast<uint32_t *>(malloc(listed * sizeof(uint32_t)));
        if (section.miscounted == nullptr) {
            return false;
        }
        for (uint32_t k = 0; k < section.count; k++) {
            if (DrawnOtherwise(section.templates[k], m)) {
                section.miscounted[section.miscounted_count++] = k;
            }
        }
    }
    return true;
}

}  // namespace

// An insertion sort: out[0..k-1] is already ordered when value k arrives, and larger values move
// up one place to let it in. The values 5, 2, 9 give 5, then 2 5, then 2 5 9.
void SortedCoordinates(const uint8_t *values, int32_t stride, int32_t n, uint8_t *out) {
    for (int32_t k = 0; k < n; k++) {
        uint8_t v = values[k * stride];
        int32_t at = k;
        while (at > 0 && out[at - 1] > v) {
            out[at] = out[at - 1];
            at--;
        }
        out[at] = v;
    }
}

// Also releases a partly built set: calloc zeroed the pointers, and free ignores null.
void TemplateSetFree(TemplateSet *set) {
    if (set == nullptr) {
        return;
    }
    for (TemplateSection &section : set->sections) {
        free(section.templates);
        free(section.sorted);
        free(section.coordinates);
        free(section.sorted_lanes);
        free(section.miscounted);
    }
    free(set->bytes);
    free(set);
}

TemplateSet *TemplateSetParse(const uint8_t *bytes, size_t size) {
    if (!HasTemplateMagic(bytes, size)) {
        return nullptr;
    }
    TemplateSet *set = static_cast<TemplateSet *>(calloc(1, sizeof(TemplateSet)));
    if (set == nullptr) {
        return nullptr;
    }
    // The templates point into this copy, not into the caller's bytes, so it must live as long as
    // the set.
    set->bytes = static_cast<uint8_t *>(malloc(size));
    if (set->bytes == nullptr) {
        TemplateSetFree(set);
        return nullptr;
    }
    memcpy(set->bytes, bytes, size);
    RecordReader reader{set->bytes, size, kTemplateMagicSize};
    for (;;) {
        RecordHeader header;
        const uint8_t *body = nullptr;
        RecordStatus status = NextRecord(reader, header, body);
        if (status == RecordStatus::kEnd) {
            // The reader now stands behind the terminator; what remains is the optional
            // drawn-count record.
            const uint8_t *after = set->bytes + reader.at;
            std::optional<size_t> records = DrawnCountRecords(after, size - reader.at);
            if (records && AttachDrawnCounts(set, after, *records)) {
                return set;
            }
            break;
        }
        // The status is tested first, so that stroke_count serves as an index only for a section
        // record.
        if (status != RecordStatus::kSection ||
            !IndexSection(body, header.byte_length, header.stroke_count,
                          &set->sections[header.stroke_count])) {
            break;
        }
    }
    TemplateSetFree(set);
    return nullptr;
}

TemplateSet *TemplateSetLoad(const char *path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) {
        return nullptr;
    }
    size_t size = 0;
    size_t room = 1 << 20;
    uint8_t *bytes = static_cast<uint8_t *>(malloc(room));
    bool ok = bytes != nullptr;
    while (ok) {
        // A full buffer must grow before the read: a read of 0 bytes returns 0, which would look
        // like the end of the file.
        if (size == room) {
            // A failed realloc leaves the old block allocated, so bytes keeps it for the free
            // below.
            uint8_t *larger = static_cast<uint8_t *>(realloc(bytes, room * 2));
            if (larger == nullptr) {
                ok = false;
                break;
            }
            bytes = larger;
            room *= 2;
        }
        ssize_t got = read(fd, bytes + size, room - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ok = false;
        }
        if (got <= 0) {
            break;
        }
        size += static_cast<size_t>(got);
    }
    close(fd);
    // TemplateSetParse makes its own copy, so the buffer is freed whether parsing succeeds or not.
    TemplateSet *set = ok ? TemplateSetParse(bytes, size) : nullptr;
    free(bytes);
    return set;
}

char *TemplatePathFor(const char *database_path) {
    static const char kSuffix[] = ".templates";
    size_t length = strlen(database_path);
    // sizeof counts the suffix's NUL, so the second copy also terminates the path.
    char *path = static_cast<char *>(malloc(length + sizeof kSuffix));
    if (path != nullptr) {
        memcpy(path, database_path, length);
        memcpy(path + length, kSuffix, sizeof kSuffix);
    }
    return path;
}
