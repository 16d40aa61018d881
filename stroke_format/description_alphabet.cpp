#include "description_alphabet.h"

#include <string>

namespace {

// Codes of the letters A to M (E has none), first and second.
constexpr uint8_t kLetterCodes[13][2] = {
    {20, 0},   // A down-left
    {16, 0},   // B down
    {12, 0},   // C down-right
    {24, 0},   // D left
    {0, 0},    // E (not a letter of the alphabet)
    {8, 0},    // F right
    {28, 0},   // G up-left
    {0, 0},    // H up
    {4, 0},    // I up-right
    {16, 20},  // J down, then down-left
    {16, 12},  // K down, then down-right
    {16, 8},   // L down, then right
    {8, 16},   // M right, then down
};

// Every byte's codes and how many it has (0: not a letter), so that a
// description is expanded a look-up a letter.
struct LetterTable {
    uint8_t count[256];
    uint8_t codes[256][2];
    constexpr LetterTable() : count(), codes() {
        for (int c = 0; c < 256; c++) {
            uint8_t letter = static_cast<uint8_t>(c);
            if (IsLowerLetter(letter)) {
                letter = static_cast<uint8_t>(letter - 'a' + 'A');
            }
            if (IsUpperLetter(letter)) {
                codes[c][0] = kLetterCodes[letter - 'A'][0];
                codes[c][1] = kLetterCodes[letter - 'A'][1];
                count[c] = letter >= 'J' ? 2 : 1;
            }
        }
    }
};
constexpr LetterTable kLetters;

}  // namespace

int LetterCodes(uint8_t letter, uint8_t codes[2]) {
    codes[0] = kLetters.codes[letter][0];
    codes[1] = kLetters.codes[letter][1];
    return kLetters.count[letter];
}

const uint8_t *ExpandDescription(const uint8_t *text, uint8_t *codes, uint32_t room,
                                 uint32_t *total) {
    const uint8_t *p = text;
    uint32_t count = 0;
    do {
        int found = kLetters.count[*p];
        if (found == 0) {
            break;
        }
        for (int k = 0; k < found; k++, count++) {
            if (count < room) {
                codes[count] = kLetters.codes[*p][k];
            }
        }
        p++;
    } while (IsLowerLetter(*p));
    *total = count;
    return p;
}

size_t DescriptionLength(std::string_view text) {
    if (text.empty() || !IsUpperLetter(static_cast<uint8_t>(text[0]))) {
        return 0;
    }
    size_t length = 1;
    while (length < text.size() && IsLowerLetter(static_cast<uint8_t>(text[length]))) {
        length++;
    }
    return length;
}

uint32_t DescriptionCodeCount(std::string_view description) {
    uint32_t count = 0;
    for (char letter : description) {
        uint8_t pair[2];
        count += static_cast<uint32_t>(LetterCodes(static_cast<uint8_t>(letter), pair));
    }
    return count;
}

std::vector<uint8_t> DescriptionCodes(std::string_view description) {
    std::string text(description);  // the expansion stops at its zero byte
    std::vector<uint8_t> codes(2 * text.size());
    uint32_t total;
    ExpandDescription(reinterpret_cast<const uint8_t *>(text.c_str()), codes.data(),
                      static_cast<uint32_t>(codes.size()), &total);
    codes.resize(total);
    return codes;
}
