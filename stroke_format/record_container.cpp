#include "record_container.h"

#include "big_endian.h"
#include "format_limits.h"

RecordHeader DecodeRecordHeader(const uint8_t *bytes) {
    return RecordHeader{ReadBigEndian32(bytes), ReadBigEndian32(bytes + 4)};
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

void AppendRecord(std::string &out, uint32_t stroke_count, std::string_view body) {
    AppendBigEndian32(out, stroke_count);
    AppendBigEndian32(out, static_cast<uint32_t>(body.size()));
    out += body;
}

void AppendTerminator(std::string &out) {
    AppendBigEndian32(out, 0);
    AppendBigEndian32(out, 0);
}
