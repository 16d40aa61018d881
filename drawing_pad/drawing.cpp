/*
 * Edits the list of strokes as the pen moves and turns it into the recognizer's input. While
 * pen_down is set, the last stroke in the list is the open one: StartStroke adds it, ExtendStroke
 * appends to it, and EndStroke or UndoStroke closes it.
 */
#include "drawing.h"

#include <algorithm>

bool StartStroke(Drawing &drawing, PadPoint point) {
    // A stroke that was never ended is closed here and kept, so two strokes are never open at
    // once.
    if (drawing.pen_down) {
        EndStroke(drawing);
    }
    if (drawing.strokes.size() >= kMaxStrokes) {
        return false;
    }
    drawing.strokes.push_back(Stroke{{point}});
    drawing.pen_down = true;
    return true;
}

void ExtendStroke(Drawing &drawing, PadPoint point) {
    if (!drawing.pen_down) {
        return;
    }
    std::vector<PadPoint> &points = drawing.strokes.back().points;
    if (points.back() == point) {
        return;
    }
    // A full stroke of 256 points keeps indexes 0, 2, ... 254, which is 128 points, and the new
    // one makes 129. The stroke thus keeps its whole course, at half the detail.
    if (points.size() == kMaxStrokePoints) {
        // Keep the first point and every second one after it.
        size_t kept = 1;
        for (size_t i = 2; i < points.size(); i += 2) {
            points[kept++] = points[i];
        }
        points.resize(kept);
    }
    points.push_back(point);
}

bool EndStroke(Drawing &drawing) {
    bool was_down = drawing.pen_down;
    drawing.pen_down = false;
    return was_down;
}

bool UndoStroke(Drawing &drawing) {
    // The pen is lifted first, or ExtendStroke would go on adding points to the stroke before the
    // removed one.
    drawing.pen_down = false;
    if (drawing.strokes.empty()) {
        return false;
    }
    drawing.strokes.pop_back();
    return true;
}

std::string StrokeBlock(const Drawing &drawing) {
    std::string block;
    size_t finished = drawing.strokes.size() - (drawing.pen_down ? 1 : 0);
    for (size_t s = 0; s < finished; s++) {
        const char *separator = "";
        for (PadPoint point : drawing.strokes[s].points) {
            block += separator;
            block += std::to_string(point.x) + " " + std::to_string(point.y);
            separator = " ";
        }
        block += "\n";
    }
    if (finished < kMaxStrokes) {
        block += "\n";
    }
    return block;
}

bool DrawnSmall(const Drawing &drawing) {
    // The limits start crossed over, so without any points high_x stays below low_x and the result
    // is false. An extent of 127 still counts as small, 128 does not.
    int low_x = 255, low_y = 255, high_x = 0, high_y = 0;
    for (const Stroke &stroke : drawing.strokes) {
        for (PadPoint p : stroke.points) {
            low_x = std::min<int>(low_x, p.x);
            high_x = std::max<int>(high_x, p.x);
            low_y = std::min<int>(low_y, p.y);
            high_y = std::max<int>(high_y, p.y);
        }
    }
    // The pad spans 0 to 255: half its height is 128 units.
    return high_x >= low_x && high_x - low_x < 128 && high_y - low_y < 128;
}
