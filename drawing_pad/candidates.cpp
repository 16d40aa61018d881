/*
 * Turns an answer, two-byte Shift_JIS codes set end to end, into candidates that hold both the
 * code and its UTF-8 text. FirstBrokenCode finds a malformed code, CandidatesFromAnswer passes
 * over what it cannot use, and PreferSmallKana reorders a finished list in place. No state is kept
 * between calls.
 */
#include "candidates.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>

#include "dictionary_entry.h"

namespace {

bool IsTwoByteCode(std::string_view code) {
    if (code.size() != 2) {
        return false;
    }
    return IsTwoByteShiftJis(static_cast<uint8_t>(code[0]), static_cast<uint8_t>(code[1]));
}

}  // namespace

std::string_view FirstBrokenCode(std::string_view answer) {
    for (size_t at = 0; at < answer.size(); at += 2) {
        // substr stops at the end, so an odd last byte comes out as a one-byte code and is
        // reported. A broken code is never empty, which sets it apart from the empty result below;
        // the view points into `answer`.
        std::string_view code = answer.substr(at, 2);
        if (!IsTwoByteCode(code)) {
            return code;
        }
    }
    return {};
}

std::string ShiftJisToUtf8(std::string_view code) {
    if (!IsTwoByteCode(code)) {
        return {};
    }
    iconv_t converter = iconv_open("UTF-8", "SHIFT_JIS");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string in(code);
    char out[16];
    char *in_at = in.data();
    size_t in_left = in.size();
    char *out_at = out;
    size_t out_left = sizeof out;
    size_t done = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    // Null input makes iconv write out anything it still holds back, which has to happen before
    // the length is taken.
    size_t flushed = iconv(converter, nullptr, nullptr, &out_at, &out_left);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1) || flushed == static_cast<size_t>(-1) || in_left != 0) {
        return {};
    }
    return std::string(out, static_cast<size_t>(out_at - out));
}

namespace {

// The small kana, each the code before its large form (ぁ 829F, あ 82A0),
// but for ヵ and ヶ.
constexpr unsigned kSmallKana[] = {0x829f, 0x82a1, 0x82a3, 0x82a5, 0x82a7, 0x82c1, 0x82e1,
                                   0x82e3, 0x82e5, 0x82ec, 0x8340, 0x8342, 0x8344, 0x8346,
                                   0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838e};
constexpr unsigned kSmallKa = 0x8395, kSmallKe = 0x8396;  // ヵ of カ 834A, ヶ of ケ 8350

unsigned CodeOf(const Candidate &c) {
    // Without the casts a byte such as 0x82 would be negative where char is signed; 0x82 and 0x9F
    // give 0x829F.
    return static_cast<unsigned char>(c.shift_jis[0]) << 8 |
           static_cast<unsigned char>(c.shift_jis[1]);
}

// The code of the large form of a small kana; 0 for any other code.
unsigned LargeForm(unsigned code) {
    // Adding 1 as below would turn ヵ 8395 into ヶ 8396, so these two are mapped by hand.
    if (code == kSmallKa || code == kSmallKe) {
        return code == kSmallKa ? 0x834a : 0x8350;
    }
    for (unsigned small : kSmallKana) {
        if (code == small) {
            return code + 1;
        }
    }
    return 0;
}

}  // namespace

void PreferSmallKana(std::vector<Candidate> &candidates) {
    for (size_t k = 0; k < candidates.size(); k++) {
        unsigned large = LargeForm(CodeOf(candidates[k]));
        for (size_t j = 0; large != 0 && j < k; j++) {
            if (CodeOf(candidates[j]) == large) {
                // Moves the small kana to j and shifts those between one place back: あ, X, ぁ
                // becomes ぁ, あ, X. The entries up to k have been visited by then, so going on with
                // k + 1 skips none.
                std::rotate(candidates.begin() + static_cast<std::ptrdiff_t>(j),
                            candidates.begin() + static_cast<std::ptrdiff_t>(k),
                            candidates.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                break;
            }
        }
    }
}

std::vector<Candidate> CandidatesFromAnswer(std::string_view answer) {
    std::vector<Candidate> candidates;
    // Repeats and codes that do not convert take no place in the count, and an odd last byte is
    // ignored.
    for (size_t at = 0; at + 2 <= answer.size() && candidates.size() < kMaxCandidates; at += 2) {
        std::string code(answer.substr(at, 2));
        bool repeat = std::any_of(candidates.begin(), candidates.end(),
                                  [&](const Candidate &c) { return c.shift_jis == code; });
        if (repeat) {
            continue;
        }
        std::string text = ShiftJisToUtf8(code);
        if (!text.empty()) {
            candidates.push_back({code, text});
        }
    }
    return candidates;
}
