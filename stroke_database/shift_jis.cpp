/*
 * Moves characters between code points, UTF-8, Shift JIS and EUC-JP. The character set work goes
 * through Convert, which opens and closes its own iconv descriptor on each call, so no state is
 * shared between calls. ShiftJisCode builds UTF-8 by hand and converts it, while ShiftJisToUtf8
 * converts the other way and uses SingleCodePoint to check the result. Input that doesn't convert
 * completely gives nothing, not a partial text.
 */
#include "shift_jis.h"

#include <iconv.h>

namespace {

// Converts `input` from one character set to another; nothing when iconv
// can't open the pair or the input doesn't convert completely.
std::optional<std::string> Convert(const char *to, const char *from, std::string input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Room for four bytes per input byte plus 16, so two bytes get 24; if that ran out, iconv
    // would fail and the result would be nothing, not a cut text.
    std::string out(4 * input.size() + 16, '\0');
    char *in_ptr = input.data();
    size_t in_left = input.size();
    char *out_ptr = out.data();
    size_t out_left = out.size();
    size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // A call without input writes out whatever the converter still holds back, so it must come
    // before the close and before the output is measured.
    size_t flushed = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || flushed == static_cast<size_t>(-1) || in_left != 0 ||
        result != 0)  // result > 0: irreversible conversions
        return std::nullopt;
    out.resize(static_cast<size_t>(out_ptr - out.data()));
    return out;
}

}  // namespace

// Doesn't check its argument: ShiftJisCode rules out surrogates and values past 0x10FFFF first.
// For example, 0x3042 gives the bytes E3 81 82.
std::string CodePointToUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::optional<char32_t> SingleCodePoint(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    size_t length;
    char32_t cp;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Refuses both cut-off and longer text, and keeps the loop below inside the string.
    if (s.size() != length)
        return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Smallest value that needs each length, indexed by length: C0 80 decodes to 0, below 0x80, so
    // this overlong form is refused.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

std::optional<uint16_t> ShiftJisCode(char32_t code_point) {
    if (code_point < 0x80 || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF))
        return std::nullopt;
    auto sjis = Convert("SHIFT_JIS", "UTF-8", CodePointToUtf8(code_point));
    if (!sjis || sjis->size() != 2)
        return std::nullopt;
    auto first = static_cast<unsigned char>((*sjis)[0]);
    auto second = static_cast<unsigned char>((*sjis)[1]);
    if (first < 0x80)
        return std::nullopt;
    return static_cast<uint16_t>(first * 256 + second);
}

std::optional<std::string> ShiftJisToUtf8(uint16_t code) {
    std::string bytes;
    bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    auto utf8 = Convert("UTF-8", "SHIFT_JIS", bytes);
    // Two bytes can also be two one-byte characters: 0x0041 converts to a zero byte and 'A', which
    // SingleCodePoint refuses.
    if (!utf8 || !SingleCodePoint(*utf8))
        return std::nullopt;
    return utf8;
}

std::optional<std::string> EucJpToUtf8(std::string_view euc_jp) {
    return Convert("UTF-8", "EUC-JP", std::string(euc_jp));
}
