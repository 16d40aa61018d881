// The clause reader: one pass over the clause text, one table look-up per
// byte.
#include "stroke_clauses.h"

namespace {

enum ByteRole : uint8_t { kSeparator, kLetter, kDigit, kDash, kStrict, kEnd };

struct RoleTable {
    ByteRole role[256];
    constexpr RoleTable() : role() {
        for (int c = 0; c < 256; c++) {
            // Bytes from 0x80 up end the text just as 0 does, so a clause list stops where the
            // next entry begins without a terminator.
            role[c] = c == 0 || c >= 0x80 ? kEnd : kSeparator;
        }
        for (const char *c = "abijlxy"; *c != '\0'; c++) {
            role[static_cast<uint8_t>(*c)] = kLetter;
        }
        for (int c = '0'; c <= '9'; c++) {
            role[c] = kDigit;
        }
        role[static_cast<uint8_t>('-')] = kDash;
        role[static_cast<uint8_t>('!')] = kStrict;
    }
};

constexpr RoleTable kRoles;

struct Application {
    const StrokeScorer *scorer;
    Score *score;
};

// Called once per clause by ReadClauses; each call works on the score the previous one left.
void Apply(void *context, const Clause &clause) {
    const Application &to = *static_cast<Application *>(context);
    uint64_t a = StrokeMeasure(to.scorer, clause.letter[0], clause.number[0]);
    uint64_t b = StrokeMeasure(to.scorer, clause.letter[1], clause.number[1]);
    *to.score = ApplyClause(*to.score, a, b, clause.strict);
}

}  // namespace

// For "x2-i1!" the letter x and number 2 fill side 0, the dash switches to side 1 for i and 1, and
// the '!' marks the clause strict and hands it over.
const uint8_t *ReadClauses(const uint8_t *text, void (*visit)(void *, const Clause &),
                           void *context) {
    Clause clause = {};
    int side = 0;
    for (const uint8_t *p = text;; p++) {
        uint8_t c = *p;
        switch (kRoles.role[c]) {
            case kLetter:
                clause.letter[side] = c;
                break;
            case kDigit:
                // The cast wraps: "258" becomes 25 * 10 + 8 = 258, kept as 2.
                clause.number[side] = static_cast<uint8_t>(clause.number[side] * 10 + (c - '0'));
                break;
            case kDash:
                side = 1;
                break;
            case kStrict:
            case kSeparator:
            case kEnd:
                if (c == '!') {
                    clause.strict = true;
                }
                // Only text with a dash counts as a clause. The end byte passes through here as
                // well, so the last clause needs no separator after it.
                if (side == 1) {
                    visit(context, clause);
                    clause = Clause{};
                    side = 0;
                }
                if (kRoles.role[c] == kEnd) {
                    return p;
                }
                break;
        }
    }
}

// Clause order matters because the score stops at 0: from 5, a margin of 10 and then a shortfall
// of 3 give 3, but the reverse order gives 0.
const uint8_t *ApplyClauses(const StrokeScorer *scorer, const uint8_t *text, Score *score) {
    Application to = {scorer, score};
    return ReadClauses(text, Apply, &to);
}

uint64_t StrokeMeasure(const StrokeScorer *scorer, uint8_t letter, uint32_t k) {
    // For k = 0 the unsigned subtraction wraps to the largest value, so this one test rejects both
    // 0 and numbers past the last stroke.
    if (k - 1 >= static_cast<uint32_t>(scorer->stroke_count)) {
        return 0;
    }
    const InputStroke &s = scorer->strokes[k - 1];
    int32_t last = s.point_count > 1 ? s.point_count - 1 : 0;
    uint64_t x0 = s.x[0];
    uint64_t y0 = s.y[0];
    uint64_t x1 = s.x[last];
    uint64_t y1 = s.y[last];
    switch (letter) {
        case 'x':
            return x0;
        case 'y':
            return y0;
        case 'i':
            return x1;
        case 'j':
            return y1;
        case 'a':
            return (x0 + x1) / 2;
        case 'b':
            return (y0 + y1) / 2;
        case 'l': {
            // The values are unsigned, so the smaller is taken from the larger to keep the
            // difference from wrapping.
            uint64_t dx = x0 > x1 ? x0 - x1 : x1 - x0;
            uint64_t dy = y0 > y1 ? y0 - y1 : y1 - y0;
            return IntSqrt(dx * dx + dy * dy);
        }
        default:
            return 0;
    }
}
