// The recognizer's answer line as the candidates that the pad shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxCandidates = 5;

struct Candidate {
    std::string shift_jis;  // the two code bytes of the answer
    std::string utf8;       // the character, as the terminal shows it
};

// The two-byte codes of an answer line (without its line feed), best first,
// as candidates: a code that repeats an earlier one, or that does not
// convert from Shift JIS, is left out; at most kMaxCandidates.
std::vector<Candidate> CandidatesFromAnswer(std::string_view answer);

// A small kana (ぁ ゃ ッ ...) goes just before its large form when the
// drawing is small: drawn within less than half of the pad's height, it is
// more likely the small one. The recognizer, which sees every drawing at
// one size, names the large form first.
void PreferSmallKana(std::vector<Candidate> &candidates);

// The first code of an answer line that is not a two-byte Shift JIS code
// (lead byte 0x81-0x9F or 0xE0-0xFC, trail byte 0x40-0xFC but 0x7F), or a
// lone byte at its end; empty when there is none. The recognizer offers no
// other codes, so such an answer comes from a damaged database.
std::string_view FirstBrokenCode(std::string_view answer);

// One two-byte Shift JIS character in UTF-8, through iconv; empty when the
// code is not a two-byte character or does not convert.
std::string ShiftJisToUtf8(std::string_view code);
