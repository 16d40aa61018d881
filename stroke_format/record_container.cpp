/*
 * Steps through length-prefixed records in memory and appends new ones to a string. NextRecord
 * decodes and classifies a header, then checks that the body fits before moving on;
 * LatestRecordBodies repeats it until something other than a section turns up. Bodies are handed
 * out as pointers or views into the reader's bytes, which must outlive them.
 */
#include "record_container.h"

#include "big_endian.h"
#include "format_limits.h"

RecordHeader DecodeRecordHeader(const uint8_t *bytes) {
    return RecordHeader{ReadBigEndian(bytes), ReadBigEndian(bytes + 4)};
}

RecordStatus ClassifyRecordHeader(const RecordHeader &header) {
    if (header.stroke_count == 0) {
        return RecordStatus::kEnd;
    }
    if (header.stroke_count > kMaxStrokes) {
        return RecordStatus::kBadStrokeCount;
    }
    return RecordStatus::kSection;
}

RecordStatus NextRecord(RecordReader &reader, RecordHeader &header, const uint8_t *&body) {
    // The subtraction needs reader.at to be no larger than reader.size; each advance below keeps
    // it so.
    if (reader.size - reader.at < kRecordHeaderSize) {
        return RecordStatus::kHeaderCut;
    }
    header = DecodeRecordHeader(reader.bytes + reader.at);
    RecordStatus status = ClassifyRecordHeader(header);
    if (status == RecordStatus::kEnd) {
        reader.at += kRecordHeaderSize;
    }
    if (status != RecordStatus::kSection) {
        return status;
    }
    size_t start = reader.at + kRecordHeaderSize;
    if (reader.size - start < header.byte_length) {
        return RecordStatus::kBodyCut;
    }
    body = reader.bytes + start;
    reader.at = start + header.byte_length;
    return RecordStatus::kSection;
}

// The stroke count isn't checked here: a 0 would read back as the terminator and hide whatever
// follows.
void AppendRecord(std::string &out, uint32_t stroke_count, std::string_view body) {
    AppendBigEndian(out, stroke_count);
    AppendBigEndian(out, static_cast<uint32_t>(body.size()));
    out += body;
}

void AppendTerminator(std::string &out) {
    AppendBigEndian(out, 0);
    AppendBigEndian(out, 0);
}

// The map isn't cleared first, and the bodies read before a failure stay in it.
RecordStatus LatestRecordBodies(RecordReader &reader, std::map<uint32_t, std::string_view> &bodies,
                                RecordHeader &header) {
    for (;;) {
        const uint8_t *body = nullptr;
        RecordStatus status = NextRecord(reader, header, body);
        if (status != RecordStatus::kSection)
            return status;
        bodies[header.stroke_count] =
            std::string_view(reinterpret_cast<const char *>(body), header.byte_length);
    }
}
