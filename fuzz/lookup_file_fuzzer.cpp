// The lookup file reader on hostile bytes: the input is the file. Every
// entry the index holds is read and, when it reads, found again by its code;
// a few codes it may not hold are looked up too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lookup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    LookupTable table;
    std::string error;
    if (!table.Attach(bytes, error)) {
        return 0;
    }
    for (size_t i = 0; i < table.size(); i++) {
        auto entry = table.EntryAt(i);
        if (entry && table.Find(entry->shift_jis) != entry) {
            abort();
        }
    }
    for (int code : {0x0000, 0x829f, 0x8cea, 0xffff}) {
        table.Find(static_cast<uint16_t>(code));
    }
    return 0;
}
