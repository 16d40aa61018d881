// The record readers of stroke_format on hostile bytes: the reader of a
// file in memory and the reader of an open file must see the same records
// and stop at the same place, and every template the length check accepts
// lies inside its body.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "record_container.h"
#include "record_stream.h"
#include "template_file.h"

namespace {

void CheckTemplates(const uint8_t *body, size_t length, uint32_t n) {
    for (size_t at = 0; at < length;) {
        size_t size = TemplateLength(body + at, length - at, n);
        if (size == 0) {
            return;
        }
        if (size > length - at) {
            std::abort();
        }
        at += size;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    int fd = memfd_create("records", 0);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    RecordReader reader{data, size, 0};
    for (;;) {
        RecordHeader header;
        const uint8_t *body = nullptr;
        RecordStatus status = NextRecord(reader, header, body);
        RecordHeader streamed;
        bool complete = ReadRecordHeader(fd, streamed);
        if (complete != (status != RecordStatus::kHeaderCut)) {
            std::abort();
        }
        if (status != RecordStatus::kSection && status != RecordStatus::kBodyCut) {
            break;
        }
        uint8_t *copy = ReadRecordBody(fd, streamed.byte_length);
        if ((copy != nullptr) != (status == RecordStatus::kSection)) {
            std::abort();
        }
        if (copy == nullptr) {
            break;
        }
        if (memcmp(copy, body, header.byte_length) != 0 || copy[header.byte_length] != 0) {
            std::abort();
        }
        free(copy);
        CheckTemplates(body, header.byte_length, header.stroke_count);
    }
    close(fd);
    return 0;
}
