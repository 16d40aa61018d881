#include "stroke_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stroke_records.h"

namespace {

// Tolerance of the polyline simplification, in units of the 0-255 box.
constexpr double kSimplifyTolerance = 5.0;
// Pieces shorter than this are too small to survive a hand drawing.
constexpr double kShortestPiece = 14.0;
// Strokes shorter than this along their outline (dots, small circles) are
// drawn with few points: they get at most two pieces.
constexpr double kSmallStroke = 50.0;
// Closed loops up to this length (the small circle of the semi-voiced mark)
// are treated the same way.
constexpr double kSmallLoop = 130.0;
// KanjiVG's strokes sample to a few hundred points at most; an outline of
// more is thinned first (see Thinned), trading its detail for bounded work.
constexpr size_t kMostOutlinePoints = 2048;

double Distance(PathPoint a, PathPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DistanceToSegment(PathPoint p, PathPoint a, PathPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return Distance(p, a);
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return Distance(p, {a.x + t * dx, a.y + t * dy});
}

// Douglas-Peucker: the indices of the points that deviate most from the
// chords, in ascending order, the two ends included. The pieces still to
// look at wait on a stack, so no input is deep enough to exhaust the call
// stack; the points kept come out in the order the recursive form gives.
std::vector<size_t> Simplify(const Outline &points) {
    std::vector<size_t> kept{0};
    // (first, last) pairs; a pair's left half is looked at before its right.
    std::vector<std::pair<size_t, size_t>> pending{{0, points.size() - 1}};
    while (!pending.empty()) {
        auto [first, last] = pending.back();
        pending.pop_back();
        double worst = 0;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            double d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > worst) {
                worst = d;
                index = i;
            }
        }
        if (worst > kSimplifyTolerance) {
            pending.push_back({index, last});
            pending.push_back({first, index});
        } else {
            kept.push_back(last);
        }
    }
    return kept;
}

// An outline of more points than any drawn stroke needs is thinned to
// every k-th point (and its last), so that the work of the steps below,
// which grows with the square of the points, stays bounded.
Outline Thinned(const Outline &points) {
    if (points.size() <= kMostOutlinePoints)
        return points;
    size_t step = (points.size() + kMostOutlinePoints - 2) / (kMostOutlinePoints - 1);
    Outline thinned;
    for (size_t i = 0; i < points.size(); i += step)
        thinned.push_back(points[i]);
    if (thinned.back().x != points.back().x || thinned.back().y != points.back().y)
        thinned.push_back(points.back());
    return thinned;
}

StrokePiece MakePiece(PathPoint from, PathPoint to) {
    return {from, to, EightWayCode(to.x - from.x, to.y - from.y)};
}

// Joins neighbouring pieces of the same direction; returns true when it
// changed something.
bool JoinSameDirections(std::vector<StrokePiece> &pieces) {
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].code == pieces[i + 1].code) {
            pieces[i] = MakePiece(pieces[i].from, pieces[i + 1].to);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return true;
        }
    }
    return false;
}

// Removes the shortest piece under the length limit: at an end of the stroke
// it is dropped, inside it is shared out to its neighbours by moving their
// common point to its middle.
bool DropShortPiece(std::vector<StrokePiece> &pieces) {
    if (pieces.size() < 2)
        return false;
    size_t shortest = 0;
    double shortest_length = 1e9;
    for (size_t i = 0; i < pieces.size(); ++i) {
        double length = Distance(pieces[i].from, pieces[i].to);
        if (length < shortest_length) {
            shortest_length = length;
            shortest = i;
        }
    }
    if (shortest_length >= kShortestPiece)
        return false;
    auto at = pieces.begin() + static_cast<std::ptrdiff_t>(shortest);
    if (shortest == 0 || shortest + 1 == pieces.size()) {
        pieces.erase(at);
        return true;
    }
    PathPoint middle{(at->from.x + at->to.x) / 2, (at->from.y + at->to.y) / 2};
    pieces[shortest - 1] = MakePiece(pieces[shortest - 1].from, middle);
    pieces[shortest + 1] = MakePiece(middle, pieces[shortest + 1].to);
    pieces.erase(at);
    return true;
}

double OutlineLength(const Outline &points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

// A small stroke in at most two pieces: a loop is cut at its point farthest
// from the start, a bent stroke at its point farthest from the chord.
std::vector<StrokePiece> CutSmallStroke(const Outline &points) {
    PathPoint first = points.front(), last = points.back();
    double chord = Distance(first, last);
    bool loop = chord < 0.4 * OutlineLength(points);
    size_t corner = 0;
    double farthest = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        double d = loop ? Distance(points[i], first) : DistanceToSegment(points[i], first, last);
        if (d > farthest) {
            farthest = d;
            corner = i;
        }
    }
    if (corner == 0 || (!loop && farthest < 0.3 * chord))
        return {MakePiece(first, last)};
    std::vector<StrokePiece> pieces{MakePiece(first, points[corner]),
                                    MakePiece(points[corner], last)};
    if (pieces[0].code == pieces[1].code)
        return {MakePiece(first, last)};
    return pieces;
}

}  // namespace

uint8_t EightWayCode(double dx, double dy) {
    // atan2 of the screen direction measured clockwise from up.
    double angle = std::atan2(dx, -dy);  // 0 up, pi/2 right
    double steps = angle / (std::numbers::pi / 4);
    long rounded = std::lround(steps);
    long code = ((rounded % 8) + 8) % 8;
    return static_cast<uint8_t>(code * 4);
}

Outline ScaleToBox(const Outline &stroke) {
    Outline scaled;
    scaled.reserve(stroke.size());
    for (PathPoint p : stroke)
        scaled.push_back({std::clamp(p.x * 255.0 / 109.0, 0.0, 255.0),
                          std::clamp(p.y * 255.0 / 109.0, 0.0, 255.0)});
    return scaled;
}

std::vector<StrokePiece> CutIntoPieces(const Outline &stroke) {
    Outline points;
    for (PathPoint p : Thinned(stroke))
        if (points.empty() || Distance(points.back(), p) > 1e-9)
            points.push_back(p);
    if (points.size() < 2) {
        PathPoint p = points.empty() ? PathPoint{0, 0} : points[0];
        return {StrokePiece{p, p, 16}};  // a dot: drawn as a short downward tap
    }
    double length = OutlineLength(points);
    bool closed = Distance(points.front(), points.back()) < 0.25 * length;
    if (length < kSmallStroke || (closed && length < kSmallLoop))
        return CutSmallStroke(points);
    std::vector<size_t> kept = Simplify(points);
    std::vector<StrokePiece> pieces;
    for (size_t i = 0; i + 1 < kept.size(); ++i)
        pieces.push_back(MakePiece(points[kept[i]], points[kept[i + 1]]));
    while (JoinSameDirections(pieces) || DropShortPiece(pieces)) {
    }
    if (pieces.size() > kMaxDescriptionCodes)
        pieces.resize(kMaxDescriptionCodes);
    return pieces;
}

std::string DescribePieces(const std::vector<StrokePiece> &pieces) {
    static const char kSingle[] = "hifcbadg";  // codes 0, 4, ... 28
    std::string letters;
    for (size_t i = 0; i < pieces.size(); ++i) {
        uint8_t code = pieces[i].code;
        char letter = kSingle[code / 4];
        if (i + 1 < pieces.size()) {
            uint8_t next = pieces[i + 1].code;
            char pair = 0;
            if (code == 16 && next == 20)
                pair = 'j';
            else if (code == 16 && next == 12)
                pair = 'k';
            else if (code == 16 && next == 8)
                pair = 'l';
            else if (code == 8 && next == 16)
                pair = 'm';
            if (pair) {
                letter = pair;
                ++i;
            }
        }
        letters += letter;
    }
    if (!letters.empty())
        letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
    return letters;
}
