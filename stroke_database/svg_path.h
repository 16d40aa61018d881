// Parsing of SVG path data ("d" attributes) into sampled polylines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PathPoint {
    double x;
    double y;
};

// Parses the path data `d` and appends its outline, with every curve sampled
// into short straight steps, to `points`. Understands the commands
// M L H V C S Q T Z in both cases; arcs (A) are refused. Returns false with
// a message in `error` when the data is malformed.
bool ParseSvgPath(std::string_view d, std::vector<PathPoint> &points, std::string &error);
