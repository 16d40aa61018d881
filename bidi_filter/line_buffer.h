// The bytes of one output line, stored through a pointer into a string
// that is grown ahead of them and kept from line to line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

struct line_buffer {
    std::string &bytes;  // its first `used` bytes are the line; the rest is room
    size_t used = 0;

    // Room for `count` more bytes at the end of the line.
    char *room(size_t count) {
        if (bytes.size() - used < count) [[unlikely]]
            grow(count);
        return bytes.data() + used;
    }
    [[gnu::noinline]] void grow(size_t count) {
        bytes.resize(std::max(2 * bytes.size(), used + count));
    }
    void append(const char *text, size_t count) {
        std::memcpy(room(count), text, count);
        used += count;
    }
    void append(const std::string &text) { append(text.data(), text.size()); }
};
