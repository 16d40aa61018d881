// Drawn characters made from outline strokes with the variation of a hand
// and an input device: a small random affine transform, jitter of a few
// units per point, and resampling to the point counts a mouse or pen gives.
#pragma once

#include <cstdint>
#include <vector>

#include "match_model.h"
#include "stroke_shape.h"

// A small deterministic random source (splitmix64), the same on every
// platform, so that generated drawings and everything chosen from them are
// reproducible.
class DrawingRandom {
public:
    explicit DrawingRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform(double low, double high);  // in [low, high)
    int Integer(int low, int high);           // in [low, high]

private:
    uint64_t state_;
};

struct DrawingVariation {
    double max_rotation_degrees = 5;
    double max_scale_change = 0.10;  // each axis
    double max_shear = 0.10;
    double max_shift = 10;  // units of the 0-255 box
    // Each stroke on its own (0: strokes keep their places and lengths).
    double max_stroke_shift = 0;
    double max_stroke_stretch = 0;
    int min_jitter = 1, max_jitter = 3;
    int min_points = 3, max_points = 40;
};

// Draws the strokes (outlines in the 0-255 box) once.
Drawing MakeDrawing(const std::vector<Outline> &strokes, DrawingRandom &random,
                    const DrawingVariation &variation);

// Resamples an outline to `count` points evenly spaced along it.
Outline ResampleOutline(const Outline &stroke, int count);
