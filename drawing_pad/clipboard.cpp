#include "clipboard.h"

#include <cstdint>

std::string Base64(std::string_view bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 3) {
        size_t left = bytes.size() - at;
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 16;
        if (left > 1) {
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[at + 2]);
        }
        for (size_t k = 0; k < 4; k++) {
            out += k <= left ? kDigits[(group >> (18 - 6 * k)) & 0x3f] : '=';
        }
    }
    return out;
}

std::string ClipboardSequence(std::string_view text) {
    // "c": the clipboard selection; BEL ends the string (ST, ESC \, is the
    // other ending; BEL is the one every terminal that has OSC 52 reads).
    return "\x1b]52;c;" + Base64(text) + "\x07";
}
