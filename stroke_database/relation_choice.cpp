#include "relation_choice.h"

#include <cmath>

namespace {

struct Candidate {
    Relation relation;
    double room;  // margin on the subject's outlines, in units of its tolerance
};

// A measure of an outline stroke, as the clause language measures a drawn
// one: its first point, last point, chord midpoint or chord length.
double OutlineMeasure(const std::vector<Outline> &strokes, char letter, uint8_t stroke) {
    const Outline &s = strokes[stroke - 1];
    PathPoint first = s.front(), last = s.back();
    switch (letter) {
        case 'x':
            return first.x;
        case 'y':
            return first.y;
        case 'i':
            return last.x;
        case 'j':
            return last.y;
        case 'a':
            return (first.x + last.x) / 2;
        case 'b':
            return (first.y + last.y) / 2;
        default:
            return std::hypot(first.x - last.x, first.y - last.y);
    }
}

PathPoint MeasurePoint(const std::vector<Outline> &strokes, char letter, uint8_t stroke) {
    const Outline &s = strokes[stroke - 1];
    PathPoint first = s.front(), last = s.back();
    switch (letter) {
        case 'x':
        case 'y':
            return first;
        case 'i':
        case 'j':
            return last;
        default:
            return {(first.x + last.x) / 2, (first.y + last.y) / 2};
    }
}

// How far two measures may drift apart in a drawing: a hand places each
// stroke some units off (16 units, a sixteenth of the box, whatever the
// distance), and for distant points it adds the turn, shear and stretch of
// the whole drawing. The subject's own drawings, made with more variation
// than a careful hand shows, must keep a relation too.
double Tolerance(const std::vector<Outline> &strokes, const Relation &r) {
    bool greater_length = r.greater_letter == 'l', lesser_length = r.lesser_letter == 'l';
    if (greater_length && lesser_length) {
        double longer = std::max(OutlineMeasure(strokes, 'l', r.greater_stroke),
                                 OutlineMeasure(strokes, 'l', r.lesser_stroke));
        return 16 + 0.15 * longer;
    }
    if (greater_length || lesser_length) {
        // A coordinate moves with the whole drawing; a length scales with it.
        double larger = std::max(OutlineMeasure(strokes, r.greater_letter, r.greater_stroke),
                                 OutlineMeasure(strokes, r.lesser_letter, r.lesser_stroke));
        return 16 + 0.1 * larger;
    }
    PathPoint a = MeasurePoint(strokes, r.greater_letter, r.greater_stroke);
    PathPoint b = MeasurePoint(strokes, r.lesser_letter, r.lesser_stroke);
    return 16 + 0.15 * std::hypot(a.x - b.x, a.y - b.y);
}

double OutlineMargin(const std::vector<Outline> &strokes, const Relation &r) {
    return OutlineMeasure(strokes, r.greater_letter, r.greater_stroke) -
           OutlineMeasure(strokes, r.lesser_letter, r.lesser_stroke);
}

bool HoldsIn(const Drawing &drawing, const Relation &r) {
    return StrokeMeasure(drawing, r.greater_letter, r.greater_stroke) >=
           StrokeMeasure(drawing, r.lesser_letter, r.lesser_stroke);
}

// Every relation that the subject's outlines keep by more than its
// tolerance and all its drawings keep: coordinates of two strokes on one
// axis, the end of a stroke against its start, lengths of two strokes, and
// the length of a stroke against a coordinate (which tells a small form, such as a small kana, from
// its full-size form).
std::vector<Candidate> SafeRelations(const RelationSubject &subject) {
    static const char kCoordinates[] = "xiayjb";
    std::vector<Relation> all;
    auto n = static_cast<uint8_t>(subject.strokes.size());
    for (uint8_t p = 1; p <= n; ++p) {
        for (uint8_t q = 1; q <= n; ++q) {
            if (p != q) {
                for (int axis = 0; axis < 2; ++axis)
                    for (int u = 0; u < 3; ++u)
                        for (int v = 0; v < 3; ++v)
                            all.push_back(
                                {kCoordinates[3 * axis + u], p, kCoordinates[3 * axis + v], q});
                all.push_back({'l', p, 'l', q});
            } else {
                // Where a stroke ends against where it starts: a stroke
                // drawn as one movement through several pieces (two strokes
                // joined) is told from a straight stroke by its chord.
                for (const char *pair : {"xi", "ix", "yj", "jy"})
                    all.push_back({pair[0], p, pair[1], p});
            }
            for (char c : kCoordinates) {
                all.push_back({'l', p, c, q});
                all.push_back({c, q, 'l', p});
            }
        }
    }
    std::vector<Candidate> out;
    for (const Relation &r : all) {
        double margin = OutlineMargin(subject.strokes, r);
        double tolerance = Tolerance(subject.strokes, r);
        if (margin < tolerance)
            continue;
        bool kept = true;
        for (const Drawing &d : subject.drawings)
            kept = kept && HoldsIn(d, r);
        if (kept)
            out.push_back({r, margin / tolerance});
    }
    return out;
}

// A rival breaks a relation when its outlines miss it by a clear amount and
// most of its drawings miss it too.
bool BreaksRelation(const RelationSubject &rival, const Relation &r) {
    if (OutlineMargin(rival.strokes, r) > -0.25 * Tolerance(rival.strokes, r))
        return false;
    size_t broken = 0;
    for (const Drawing &d : rival.drawings)
        broken += HoldsIn(d, r) ? 0 : 1;
    return 2 * broken > rival.drawings.size();
}

}  // namespace

std::string RelationClauses(const std::vector<Relation> &relations) {
    std::string text;
    for (const Relation &r : relations) {
        std::string greater = r.greater_letter + std::to_string(r.greater_stroke);
        std::string lesser = r.lesser_letter + std::to_string(r.lesser_stroke);
        if (!text.empty())
            text += ' ';
        text += lesser + "-" + greater + " !" + greater + "-" + lesser;
    }
    return text;
}

std::vector<Relation> ChooseRelations(const RelationSubject &subject,
                                      const std::vector<const RelationSubject *> &rivals,
                                      const RelationLimits &limits) {
    std::vector<Relation> chosen;
    if (rivals.empty())
        return chosen;
    std::vector<Candidate> candidates = SafeRelations(subject);
    // breaks[c][k]: rival k breaks candidate c.
    std::vector<std::vector<bool>> breaks(candidates.size(), std::vector<bool>(rivals.size()));
    for (size_t c = 0; c < candidates.size(); ++c)
        for (size_t k = 0; k < rivals.size(); ++k)
            breaks[c][k] = BreaksRelation(*rivals[k], candidates[c].relation);
    std::vector<bool> told(rivals.size(), false);
    while (chosen.size() < limits.max_relations) {
        size_t best = candidates.size();
        size_t best_count = 0;
        for (size_t c = 0; c < candidates.size(); ++c) {
            size_t count = 0;
            for (size_t k = 0; k < rivals.size(); ++k)
                count += !told[k] && breaks[c][k] ? 1 : 0;
            if (count > best_count ||
                (count == best_count && count > 0 && candidates[c].room > candidates[best].room)) {
                best = c;
                best_count = count;
            }
        }
        if (best_count == 0)
            break;
        chosen.push_back(candidates[best].relation);
        for (size_t k = 0; k < rivals.size(); ++k)
            told[k] = told[k] || breaks[best][k];
    }
    return chosen;
}
