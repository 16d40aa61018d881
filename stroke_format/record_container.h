// The record container of the stroke database and its template file: a
// sequence of records, each an 8-byte header (stroke count and body length,
// both big-endian 32-bit) and a body of that length, ended by a terminator
// record whose stroke count is 0 (its length is ignored and no body follows
// it). Stroke counts run from 1 to 32, in any order; a later record for a
// stroke count replaces an earlier one. What a body holds is the business
// of the file that uses the container (database_file.h, template_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

constexpr size_t kRecordHeaderSize = 8;

struct RecordHeader {
    uint32_t stroke_count = 0;
    uint32_t byte_length = 0;
};

// What a header, or the next record of a file in memory, turns out to be.
enum class RecordStatus {
    kSection,         // a record with a body for 1 to 32 strokes
    kEnd,             // the terminator
    kBadStrokeCount,  // a stroke count above 32
    kHeaderCut,       // the bytes end inside a header (or where one should be)
    kBodyCut,         // the bytes end inside a body
};

// The header in the first kRecordHeaderSize bytes at bytes.
RecordHeader DecodeRecordHeader(const uint8_t *bytes);

// kSection, kEnd or kBadStrokeCount, by the header's stroke count.
RecordStatus ClassifyRecordHeader(const RecordHeader &header);

// Walks the records of a file held in memory.
struct RecordReader {
    const uint8_t *bytes;
    size_t size;
    size_t at;  // offset of the next header
};

// Reads the record at reader.at. For kSection it fills header and body and
// moves past the record; for kEnd it moves past the terminator's header;
// otherwise reader.at stays at the header that failed (header is filled when
// it was complete).
RecordStatus NextRecord(RecordReader &reader, RecordHeader &header, const uint8_t *&body);

// Reads the records from reader.at to the terminator into bodies, by
// stroke count, a later record for a stroke count replacing an earlier one.
// Returns kEnd, or the status of the first record that failed (reader.at
// then stands at its header, and header holds it when it was complete).
RecordStatus LatestRecordBodies(RecordReader &reader, std::map<uint32_t, std::string_view> &bodies,
                                RecordHeader &header);

// Appends one record, its header and then its body.
void AppendRecord(std::string &out, uint32_t stroke_count, std::string_view body);

// Appends the terminator record.
void AppendTerminator(std::string &out);
