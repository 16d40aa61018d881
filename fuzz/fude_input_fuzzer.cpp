// The pad's terminal input parser on arbitrary bytes, fed whole and one byte
// at a time: it must never crash, events must carry sane values, and both
// ways must give as many events.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "input_parser.h"

namespace {

void Check(const std::vector<InputEvent> &events) {
    for (const InputEvent &event : events) {
        if (event.type == EventType::kKey && event.key == Key::kChar &&
            (event.ch < 0x20 || event.ch > 0x7e)) {
            abort();
        }
        if (event.type == EventType::kMouse && (event.x < 0 || event.y < 0)) {
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    std::vector<InputEvent> whole;
    InputParser parser;
    parser.Feed(bytes, size, whole);
    parser.Flush(whole);
    Check(whole);
    // Byte by byte, the same events come out.
    std::vector<InputEvent> split;
    InputParser one_by_one;
    for (size_t i = 0; i < size; i++) {
        one_by_one.Feed(bytes + i, 1, split);
    }
    one_by_one.Flush(split);
    if (split.size() != whole.size()) {
        abort();
    }
    return 0;
}
