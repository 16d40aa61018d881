#include "match_model.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "stroke_clauses.h"
#include "stroke_matcher.h"
#include "stroke_records.h"

namespace {

// A drawing as the recognizer's block of stroke records, with the scorer
// fields the measures and clauses read (the strokes and their number).
class StrokeBlock {
public:
    explicit StrokeBlock(const Drawing &drawing) {
        size_t count = std::min<size_t>(drawing.size(), kMaxStrokes);
        for (size_t i = 0; i < count; ++i) {
            const DrawnStroke &from = drawing[i];
            InputStroke &to = strokes_[i];
            size_t n = std::min({from.x.size(), from.y.size(), size_t{kMaxPoints}});
            to.point_count = static_cast<int32_t>(n);
            to.x[0] = to.y[0] = 0;  // an empty stroke measures 0
            std::memcpy(to.x, from.x.data(), n);
            std::memcpy(to.y, from.y.data(), n);
        }
        scorer_ = StrokeScorer{};
        scorer_.strokes = strokes_;
        scorer_.stroke_count = static_cast<int32_t>(count);
    }
    const StrokeScorer *Scorer() const { return &scorer_; }

private:
    InputStroke strokes_[kMaxStrokes];  // only the first stroke_count are set
    StrokeScorer scorer_;
};

}  // namespace

uint64_t DrawnStrokeCost(const DrawnStroke &stroke, const std::vector<uint8_t> &codes) {
    auto n = static_cast<uint32_t>(std::min(stroke.x.size(), stroke.y.size()));
    return StrokeDistance(stroke.x.data(), stroke.y.data(), n, codes.data(),
                          static_cast<uint32_t>(codes.size()), 0);
}

uint64_t StrokeMeasure(const Drawing &drawing, char letter, uint32_t stroke) {
    StrokeBlock block(drawing);
    return StrokeMeasure(block.Scorer(), static_cast<uint8_t>(letter), stroke);
}

uint64_t ApplyClauses(const Drawing &drawing, std::string_view clauses, uint64_t score) {
    StrokeBlock block(drawing);
    std::string text(clauses);  // the reader stops at its terminating zero byte
    ApplyClauses(block.Scorer(), reinterpret_cast<const uint8_t *>(text.c_str()), &score);
    return score;
}
