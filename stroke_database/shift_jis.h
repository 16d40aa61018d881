// Shift JIS codes of characters and EUC-JP text, through the C library's iconv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two-byte Shift JIS code of a code point (first byte * 256 + second
// byte), or nothing when Shift JIS can't encode it in two bytes.
std::optional<uint16_t> ShiftJisCode(char32_t code_point);

// The UTF-8 form of one two-byte Shift JIS code, or nothing when the code
// stands for no character.
std::optional<std::string> ShiftJisToUtf8(uint16_t code);

// The single code point of a UTF-8 text, or nothing when the text is not
// exactly one well-formed character.
std::optional<char32_t> SingleCodePoint(std::string_view utf8);

// EUC-JP text (KANJIDIC's) in UTF-8, or nothing when it doesn't convert.
std::optional<std::string> EucJpToUtf8(std::string_view euc_jp);

std::string CodePointToUtf8(char32_t code_point);
