// The byte order of the stroke formats: every number of more than one byte
// is stored most significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The number in the width (1 to 4) bytes at bytes.
inline uint32_t ReadBigEndian(const uint8_t *bytes, int width = 4) {
    uint32_t value = 0;
    for (int k = 0; k < width; k++) {
        value = value << 8 | bytes[k];
    }
    return value;
}

// The number in the width bytes of text at offset at.
inline uint32_t ReadBigEndian(std::string_view text, size_t at, int width = 4) {
    return ReadBigEndian(reinterpret_cast<const uint8_t *>(text.data()) + at, width);
}

// Appends the low width (1 to 4) bytes of value.
inline void AppendBigEndian(std::string &out, uint32_t value, int width = 4) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}
