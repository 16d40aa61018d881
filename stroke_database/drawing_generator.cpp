/*
 * Makes varied drawings from outlines. MakeDrawing picks one set of random values for the whole
 * character, then resamples each stroke, gives it its own shift and stretch, applies the shared
 * shear, rotation, scale and shift about the centre of the box, and jitters each point. The order
 * of the random calls is part of the result: adding, removing or moving one changes what the same
 * seed draws from there on.
 */
#include "drawing_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

uint64_t DrawingRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double DrawingRandom::Uniform(double low, double high) {
    // The top 53 bits fit a double exactly, so the quotient is at most 1 - 2^-53 and never reaches
    // 1.
    double unit = static_cast<double>(Next() >> 11) / 9007199254740992.0;  // 2^53
    return low + (high - low) * unit;
}

// `high` must not be below `low`. For -2 to 2 the span is 5, and the remainders 0 to 4 map to -2
// to 2.
int DrawingRandom::Integer(int low, int high) {
    auto span = static_cast<uint64_t>(high - low + 1);
    return low + static_cast<int>(Next() % span);
}

// The stroke needs at least one point. `along` holds the length of the outline up to each point,
// and each output point is interpolated within the segment its target length falls in.
Outline ResampleOutline(const Outline &stroke, int count) {
    std::vector<double> along{0};
    for (size_t i = 1; i < stroke.size(); ++i)
        along.push_back(along.back() +
                        std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y));
    Outline out;
    double total = along.back();
    size_t segment = 0;
    for (int k = 0; k < count; ++k) {
        // A total of 10 and a count of 5 give targets 0, 2.5, 5, 7.5 and 10. A count of 1 is
        // handled apart because it would divide by zero.
        double target = count == 1 ? 0 : total * k / (count - 1);
        // Targets only grow, so the search goes on from the last segment. The bound keeps `segment
        // + 1` a valid point.
        while (segment + 2 < stroke.size() && along[segment + 1] < target)
            ++segment;
        if (stroke.size() == 1) {
            out.push_back(stroke[0]);
            continue;
        }
        double span = along[segment + 1] - along[segment];
        // Repeated points make a segment of length zero, which yields its first point instead of a
        // division by zero.
        double t = span > 0 ? std::clamp((target - along[segment]) / span, 0.0, 1.0) : 0;
        out.push_back({stroke[segment].x + t * (stroke[segment + 1].x - stroke[segment].x),
                       stroke[segment].y + t * (stroke[segment + 1].y - stroke[segment].y)});
    }
    return out;
}

namespace {

double OutlineLength(const Outline &stroke) {
    double length = 0;
    for (size_t i = 1; i < stroke.size(); ++i)
        length += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    return length;
}

uint8_t ToCoordinate(double v) {
    // Clamping comes before the narrowing, which would otherwise wrap 256 to 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Drawing MakeDrawing(const std::vector<Outline> &strokes, DrawingRandom &random,
                    const DrawingVariation &v) {
    double angle =
        random.Uniform(-v.max_rotation_degrees, v.max_rotation_degrees) * std::numbers::pi / 180;
    double sx = 1 + random.Uniform(-v.max_scale_change, v.max_scale_change);
    double sy = 1 + random.Uniform(-v.max_scale_change, v.max_scale_change);
    double shear = random.Uniform(-v.max_shear, v.max_shear);
    double tx = random.Uniform(-v.max_shift, v.max_shift);
    double ty = random.Uniform(-v.max_shift, v.max_shift);
    int jitter = random.Integer(v.min_jitter, v.max_jitter);
    // Points per unit of length: a slow hand or a fast sampling device gives
    // many, a quick flick of the mouse few.
    double density = random.Uniform(0.06, 0.35);
    double c = std::cos(angle), s = std::sin(angle);

    Drawing drawing;
    for (const Outline &stroke : strokes) {
        double length = OutlineLength(stroke) * (sx + sy) / 2;
        // A length of 100 with density 0.2 and a factor of 1 gives 20 + 2 = 22 points, before the
        // limits below.
        int count = static_cast<int>(std::lround(length * density * random.Uniform(0.8, 1.25))) + 2;
        count = std::clamp(count, v.min_points, v.max_points);
        // A hand also places each stroke a little off and draws it a little
        // longer or shorter, independently of the others.
        double offset_x = 0, offset_y = 0, stretch = 1;
        PathPoint middle = stroke[stroke.size() / 2];
        // At zero no random values are used up here, and the stretch is off as well, whatever
        // `max_stroke_stretch` holds.
        if (v.max_stroke_shift > 0) {
            offset_x = random.Uniform(-v.max_stroke_shift, v.max_stroke_shift);
            offset_y = random.Uniform(-v.max_stroke_shift, v.max_stroke_shift);
            stretch = 1 + random.Uniform(-v.max_stroke_stretch, v.max_stroke_stretch);
        }
        DrawnStroke drawn;
        for (PathPoint p : ResampleOutline(stroke, count)) {
            p = {middle.x + (p.x - middle.x) * stretch + offset_x,
                 middle.y + (p.y - middle.y) * stretch + offset_y};
            // 127.5 is the centre of the 0-255 box; working relative to it keeps shear, rotation
            // and scale from moving the character away.
            double x = p.x - 127.5, y = p.y - 127.5;
            x += shear * y;
            double rx = c * x - s * y, ry = s * x + c * y;
            rx = rx * sx + 127.5 + tx;
            ry = ry * sy + 127.5 + ty;
            rx += random.Integer(-jitter, jitter);
            ry += random.Integer(-jitter, jitter);
            drawn.x.push_back(ToCoordinate(rx));
            drawn.y.push_back(ToCoordinate(ry));
        }
        drawing.push_back(std::move(drawn));
    }
    return drawing;
}
