// A drawing's strokes as the template file holds a template's: their start
// and end points and their courses (stroke_course.h), all in the drawing's
// bounding box scaled so that its longer side spans 0-255 and the shorter
// one is centred.
#pragma once

#include <cstdint>

#include "stroke_course.h"
#include "stroke_records.h"

struct DrawingBox {
    int32_t low_x, low_y, width, height, side;
};

// The common bounding box of the n strokes.
DrawingBox BoxOf(const InputStroke *strokes, int32_t n);

// A coordinate v of a drawing whose box spans extent from low along it (and
// side along its longer side), the box scaled about the pad's middle so that
// its longer side spans span of the pad's 255 units: 127.5 plus the offset
// from the box's middle times span / side. With span 255 the longer side
// spans 0-255 and the shorter one is centred.
uint8_t ScaledCoordinate(int32_t v, int32_t low, int32_t extent, int32_t side, int32_t span);

// Scales the start and end points of the strokes by their common bounding
// box into ends (4 bytes a stroke), as the template file holds them.
void ScaledEnds(const InputStroke *strokes, int32_t n, uint8_t *ends);

// The course of one stroke in box into course (kCourseBytes).
void ScaledCourse(const InputStroke &stroke, const DrawingBox &box, uint8_t *course);

struct ScaledStrokes {
    uint8_t ends[4 * kMaxStrokes];               // start x, y, end x, y of each stroke
    uint8_t course[kCourseBytes * kMaxStrokes];  // of each stroke
};

// The ends and the courses of the n strokes.
void ScaleStrokes(const InputStroke *strokes, int32_t n, ScaledStrokes *out);
