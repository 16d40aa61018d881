// Fuzzes the SVG readers of strokedb: path data, and whole KanjiVG files
// down to the descriptions of their strokes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kanjivg_reader.h"
#include "stroke_shape.h"
#include "svg_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<PathPoint> points;
    std::string error;
    if (ParseSvgPath(input, points, error))
        DescribePieces(CutIntoPieces(ScaleToBox(points)));
    std::vector<StrokePath> strokes;
    if (ReadKanjiVGStrokes(input, strokes, error))
        for (const auto &stroke : strokes)
            DescribePieces(CutIntoPieces(ScaleToBox(stroke)));
    return 0;
}
