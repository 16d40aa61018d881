// SVG path data: a command letter followed by groups of numbers, the letter
// repeating implicitly for further groups. Lowercase commands are relative
// to the current point.
#include "svg_path.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// Steps each curve is sampled into; enough for corners to stay sharp and
// sweeps to stay smooth at the sizes of a character box.
constexpr int kCurveSteps = 16;

struct PathReader {
    std::string_view text;
    size_t pos = 0;

    void SkipSeparators() {
        while (pos < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ','))
            ++pos;
    }

    bool AtNumber() {
        SkipSeparators();
        if (pos >= text.size())
            return false;
        char c = text[pos];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }

    // Reads one number in the SVG grammar: sign, digits, fraction, exponent.
    // "1.5.5" is the two numbers 1.5 and .5, "3-2" is 3 and -2.
    bool ReadNumber(double &value) {
        SkipSeparators();
        size_t start = pos;
        size_t p = pos;
        if (p < text.size() && (text[p] == '-' || text[p] == '+'))
            ++p;
        bool digits = false;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
            ++p;
            digits = true;
        }
        if (p < text.size() && text[p] == '.') {
            ++p;
            while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
                ++p;
                digits = true;
            }
        }
        if (!digits)
            return false;
        if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
            size_t q = p + 1;
            if (q < text.size() && (text[q] == '-' || text[q] == '+'))
                ++q;
            if (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) {
                while (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q])))
                    ++q;
                p = q;
            }
        }
        // from_chars takes no leading '+'.
        size_t from = text[start] == '+' ? start + 1 : start;
        auto result = std::from_chars(text.data() + from, text.data() + p, value);
        if (result.ec != std::errc() || !std::isfinite(value))
            return false;
        pos = p;
        return true;
    }
};

PathPoint Cubic(PathPoint p0, PathPoint p1, PathPoint p2, PathPoint p3, double t) {
    double u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

PathPoint Quadratic(PathPoint p0, PathPoint p1, PathPoint p2, double t) {
    double u = 1 - t;
    return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
            u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

// The first control point of a smooth curve (S, T): the last control point
// mirrored through the current point when the command before drew a curve
// of the same kind, the current point otherwise.
PathPoint SmoothControl(PathPoint current, PathPoint last_control, bool after_same_kind) {
    if (!after_same_kind)
        return current;
    return {2 * current.x - last_control.x, 2 * current.y - last_control.y};
}

// The kind of curve an uppercase command draws: 'C' for C and S, 'Q' for Q
// and T, 0 for the others.
char CurveKind(char upper) {
    if (upper == 'C' || upper == 'S')
        return 'C';
    return upper == 'Q' || upper == 'T' ? 'Q' : 0;
}

// Samples a curve at kCurveSteps steps after its start, its end included.
template <typename Curve>
void AppendCurve(std::vector<PathPoint> &points, Curve curve_at) {
    for (int s = 1; s <= kCurveSteps; ++s)
        points.push_back(curve_at(static_cast<double>(s) / kCurveSteps));
}

int ArgumentCount(char command) {
    switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'Z':
            return 0;
        default:
            return -1;
    }
}

}  // namespace

bool ParseSvgPath(std::string_view d, std::vector<PathPoint> &points, std::string &error) {
    PathReader reader{d};
    PathPoint current{0, 0};
    PathPoint subpath_start{0, 0};
    PathPoint last_control{0, 0};  // reflected by S and T
    char previous = 0;
    char command = 0;
    bool started = false;

    for (;;) {
        reader.SkipSeparators();
        if (reader.pos >= d.size())
            break;
        char c = d[reader.pos];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (ArgumentCount(c) < 0) {
                error = std::string("unknown path command '") + c + "'";
                return false;
            }
            command = c;
            ++reader.pos;
        } else if (command == 0) {
            error = "path data does not begin with a command";
            return false;
        } else if (command == 'M') {
            command = 'L';  // further pairs after a moveto are linetos
        } else if (command == 'm') {
            command = 'l';
        } else if (command == 'Z' || command == 'z') {
            error = "numbers after a closepath";
            return false;
        }
        if (!started && command != 'M' && command != 'm') {
            error = "path data does not begin with a moveto";
            return false;
        }

        int count = ArgumentCount(command);
        double v[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < count; ++i) {
            if (!reader.ReadNumber(v[i])) {
                error = std::string("missing or malformed number after '") + command +
                        "' at offset " + std::to_string(reader.pos);
                return false;
            }
        }
        bool relative = std::islower(static_cast<unsigned char>(command));
        double ox = relative ? current.x : 0, oy = relative ? current.y : 0;
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        char prev_kind =
            CurveKind(static_cast<char>(std::toupper(static_cast<unsigned char>(previous))));
        auto at = [&](int i) { return PathPoint{ox + v[i], oy + v[i + 1]}; };

        switch (upper) {
            case 'M':
                current = at(0);
                subpath_start = current;
                points.push_back(current);
                started = true;
                last_control = current;
                break;
            case 'L':
            case 'H':
            case 'V': {
                PathPoint next = current;
                if (upper == 'L')
                    next = at(0);
                else if (upper == 'H')
                    next.x = ox + v[0];
                else
                    next.y = oy + v[0];
                current = next;
                points.push_back(current);
                last_control = current;
                break;
            }
            case 'C':
            case 'S':
            case 'Q':
            case 'T': {
                // S and T leave out the first control point; the numbers
                // after it start at `given`.
                bool smooth = upper == 'S' || upper == 'T';
                int given = smooth ? 0 : 2;
                char kind = CurveKind(upper);
                PathPoint c1 =
                    smooth ? SmoothControl(current, last_control, prev_kind == kind) : at(0);
                if (kind == 'C') {
                    PathPoint c2 = at(given), end = at(given + 2);
                    AppendCurve(points, [&](double t) { return Cubic(current, c1, c2, end, t); });
                    last_control = c2;
                    current = end;
                } else {
                    PathPoint end = at(given);
                    AppendCurve(points, [&](double t) { return Quadratic(current, c1, end, t); });
                    last_control = c1;
                    current = end;
                }
                break;
            }
            case 'Z':
                current = subpath_start;
                points.push_back(current);
                last_control = current;
                break;
        }
        previous = command;
    }
    if (!started) {
        error = "empty path data";
        return false;
    }
    return true;
}
