/*
 * Scores a drawing against stroke descriptions, where lower is better. DescriptionCodes turns
 * letters into direction codes, StrokeDistance compares one stroke with its codes by recursive
 * splitting, and CombineStrokeCosts merges the costs of the strokes into one score. ApplyClauses
 * then raises or lowers that score by comparing positions and lengths that StrokeMeasure reads
 * from the drawing. Integer arithmetic is used throughout, with sums held at kScoreCeiling.
 */
#include "match_model.h"

#include "stroke_database.h"

// Maps a vector to one of 32 directions: 0 for positive dy, 8 for positive dx, 16 for negative dy
// and 24 for negative dx; no movement gives 32. For dx 10 and dy -5 the ratio is 50, so s is 2, k
// is 8 - 2 = 6, and the negative dy makes it 10.
uint32_t QuantizeDirection(int64_t dx, int64_t dy) {
    bool dx_negative = dx < 0, dy_negative = dy < 0;
    uint64_t ax = dx_negative ? static_cast<uint64_t>(-dx) : static_cast<uint64_t>(dx);
    uint64_t ay = dy_negative ? static_cast<uint64_t>(-dy) : static_cast<uint64_t>(dy);
    uint64_t minor = ax < ay ? ax : ay;
    uint64_t major = ax < ay ? ay : ax;
    bool swapped = ay < ax;
    uint32_t s = 0;
    if (minor == 0) {
        if (major == 0)
            return 32;
    } else {
        uint64_t r = 100 * minor / major;
        s = r <= 9 ? 0 : r <= 30 ? 1 : r <= 53 ? 2 : r <= 82 ? 3 : 4;
    }
    uint32_t k = swapped ? 8 - s : s;
    if (dy_negative)
        k = 16 - k;
    if (dx_negative)
        k = 32 - k;
    // A direction just left of 0 gives 32 - 0, which has to wrap to 0 because 32 means no
    // movement.
    return k % 32;
}

uint64_t StrokeDistance(const uint8_t *x, const uint8_t *y, uint32_t n, const uint8_t *codes,
                        uint32_t m, uint32_t depth) {
    if (n <= 1 || m == 0)
        return 240400;
    if (m == 1) {
        int64_t dx = int64_t{x[n - 1]} - int64_t{x[0]};
        // Taken in reverse, so that a falling y coordinate counts as positive dy.
        int64_t dy = int64_t{y[0]} - int64_t{y[n - 1]};
        if (dx == 0 && dy == 0)
            return 240400;
        // A stretch longer than 20 units with enough points is halved, so that a bend between its
        // ends affects the cost. The halves share point h, and depth bounds the recursion.
        if (dx * dx + dy * dy > 400 && n >= 6 && depth <= 3) {
            uint32_t h = n / 2;
            uint64_t a = StrokeDistance(x, y, h + 1, codes, 1, depth + 1);
            uint64_t b = StrokeDistance(x + h, y + h, n - h, codes, 1, depth + 1);
            return (a + b) / 2;
        }
        int64_t q = QuantizeDirection(dx, dy);
        int64_t diff = q - int64_t{codes[0]};
        // Three steps away from the wanted code costs 3 * 98 + 52 = 346; an exact match still
        // costs 52.
        return static_cast<uint64_t>(diff < 0 ? -diff : diff) * 98 + 52;
    }
    // Remains the result when there are too few points for any split.
    uint64_t best = uint64_t{m} * 480800;
    uint32_t hm = m / 2, rest = m - hm;
    // Long strokes are sampled: 40 points give a step of 4 instead of trying every position.
    uint32_t step = n > 19 ? n / 10 : 1;
    // Both parts share the point at pos. The signed arithmetic keeps the bound from wrapping when
    // rest exceeds n.
    for (int64_t pos = hm; pos < int64_t{n} - int64_t{rest}; pos += step) {
        auto p = static_cast<uint32_t>(pos);
        uint64_t a = StrokeDistance(x, y, p + 1, codes, hm, depth + 1);
        uint64_t b = StrokeDistance(x + p, y + p, n - p, codes + hm, rest, depth + 1);
        if ((a + b) / 2 < best)
            best = (a + b) / 2;
    }
    return best;
}

uint64_t IntSqrt(uint64_t v) {
    if (v <= 1)
        return v;
    if (v >= kScoreCeiling)
        return 65535;
    uint64_t low = 1, high = 65535;
    while (low < high) {
        // Rounded up, so that low = mid always makes progress; the result is the root rounded
        // down, 3 for 15.
        uint64_t mid = (low + high + 1) / 2;
        if (mid * mid <= v)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

std::vector<uint8_t> DescriptionCodes(std::string_view description) {
    std::vector<uint8_t> codes;
    for (char c : description) {
        uint8_t pair[2];
        int count = DirectionLetterCodes(c, pair);
        for (int i = 0; i < count; ++i)
            codes.push_back(pair[i]);
    }
    return codes;
}

uint64_t CombineStrokeCosts(const uint64_t *costs, size_t count) {
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        uint64_t term = costs[i] <= 65534 ? costs[i] * costs[i] : kScoreCeiling;
        // Compares against the room left instead of adding first, so the sum stops at the ceiling.
        // Costs of 3 and 4 combine to 5.
        sum = kScoreCeiling - term > sum ? sum + term : kScoreCeiling;
    }
    return IntSqrt(sum);
}

uint64_t StrokeMeasure(const Drawing &drawing, char letter, uint32_t stroke) {
    // Strokes are numbered from 1; a number outside the drawing measures 0, as does an empty
    // stroke.
    if (stroke == 0 || stroke > drawing.size())
        return 0;
    const DrawnStroke &s = drawing[stroke - 1];
    if (s.x.empty())
        return 0;
    uint64_t x0 = s.x.front(), y0 = s.y.front(), x1 = s.x.back(), y1 = s.y.back();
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
            // The length is the straight distance between the ends, not the path drawn. The
            // differences are signed because either end may have the larger coordinate.
            int64_t dx = int64_t(x0) - int64_t(x1), dy = int64_t(y0) - int64_t(y1);
            return IntSqrt(static_cast<uint64_t>(dx * dx + dy * dy));
        }
        default:
            return 0;
    }
}

uint64_t ApplyClauses(const Drawing &drawing, std::string_view clauses, uint64_t score) {
    bool second = false, strict = false;
    char letter[2] = {0, 0};
    uint8_t number[2] = {0, 0};
    // Runs one step past the end, so that the added zero character closes the last clause.
    for (size_t i = 0; i <= clauses.size(); ++i) {
        char c = i < clauses.size() ? clauses[i] : '\0';
        int side = second ? 1 : 0;
        if (c == 'a' || c == 'b' || c == 'i' || c == 'j' || c == 'l' || c == 'x' || c == 'y') {
            letter[side] = c;
        } else if (c >= '0' && c <= '9') {
            number[side] = static_cast<uint8_t>(number[side] * 10 + (c - '0'));
        } else if (c == '-') {
            second = true;
        } else {
            if (c == '!')
                strict = true;
            // Other characters end a clause, but only one in which a minus was seen, so the
            // leading bar changes nothing.
            if (second) {
                uint64_t a = StrokeMeasure(drawing, letter[0], number[0]);
                uint64_t b = StrokeMeasure(drawing, letter[1], number[1]);
                // For "y2-y1" with y2 = 100 and y1 = 60 the score drops by 40, but not below 0.
                // With y2 = 50 it rises by 10, or by kStrictPenalty if the clause is strict.
                if (a < b) {
                    uint64_t raise = strict ? kStrictPenalty : b - a;
                    score = score < kScoreCeiling - raise ? score + raise : kScoreCeiling;
                } else {
                    score = score > a - b ? score - (a - b) : 0;
                }
                second = strict = false;
                letter[0] = letter[1] = 0;
                number[0] = number[1] = 0;
            }
        }
    }
    return score;
}
