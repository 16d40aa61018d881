// The direction alphabet of stroke descriptions. A description is an
// uppercase letter followed by lowercase ones; each letter stands for one or
// two direction codes (0 to 31, 0 = up, 8 = right, 16 = down, 24 = left on
// the screen): A B C D F G H I for one code each, J K L M for two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr bool IsUpperLetter(uint8_t c) {
    return c >= 'A' && c <= 'M' && c != 'E';
}
constexpr bool IsLowerLetter(uint8_t c) {
    return c >= 'a' && c <= 'm' && c != 'e';
}

// Codes of a letter of the direction alphabet (either case) into codes[0..1];
// returns how many (1 or 2), or 0 for a byte that is not such a letter.
int LetterCodes(uint8_t letter, uint8_t codes[2]);

// Expands the description that starts at text (its first letter, then the
// lowercase letters after it): its first `room` codes go to codes, *total
// receives how many codes it has in all. Returns the address after its last
// letter.
const uint8_t *ExpandDescription(const uint8_t *text, uint8_t *codes, uint32_t room,
                                 uint32_t *total);

// Length of the description at the start of text: an uppercase letter and
// the lowercase letters after it; 0 when text does not begin with an
// uppercase letter.
size_t DescriptionLength(std::string_view text);

// How many direction codes the description's letters stand for.
uint32_t DescriptionCodeCount(std::string_view description);

// Direction codes of one stroke description ("Fb" gives 8, 16), all of
// them (the recognizer keeps the first 17; longer descriptions are refused
// when the database is written).
std::vector<uint8_t> DescriptionCodes(std::string_view description);
