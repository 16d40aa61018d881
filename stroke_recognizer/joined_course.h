// The course of a stroke drawn through two template strokes in one
// movement, as a hand joins them: the first, the pen's way from its end to
// the second's start, and the second. The template file holds the course of
// each template stroke alone; the order-tolerant matcher compares a drawn
// stroke with this course where it reads the drawn stroke as the two.
#pragma once

#include <cstdint>

#include "stroke_course.h"

// The joined course of the strokes with ends first and second (start x,
// y, end x, y; 0-255 box) and courses first_course and second_course, into
// out (kCourseBytes): its course points along the path through the first's
// start, course points and end and the second's, and its turning: the
// turnings of both strokes and the turns at the joint, from the first's
// last direction (from its last course point) to the pen's straight way
// and on to the second's first direction; its bending likewise, those
// turns counted either way, less the slack.
void JoinedCourse(const uint8_t *first, const uint8_t *first_course, const uint8_t *second,
                  const uint8_t *second_course, uint8_t *out);
