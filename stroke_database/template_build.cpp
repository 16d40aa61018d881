/*
 * Turns parsed KanjiVG characters and variants into templates holding descriptions, end points and
 * courses. Variant files are recognised by name and read into a list, SelectVariants narrows that
 * list to encodable characters scaled to 0-255, and BuildTemplates pairs textbook characters with
 * their section entries before adding the variants. End points and courses both go through
 * BoxScale, which fits the whole character rather than one stroke, so they share coordinates. Each
 * stroke must hold at least one point.
 */
#include "template_build.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "format_limits.h"
#include "shift_jis.h"

namespace {

constexpr std::string_view kSvgSuffix = ".svg";

// Whether a file name is a variant's: five characters, '-', a name, ".svg".
bool IsVariantFileName(std::string_view file_name) {
    // The 7 is five digits, '-' and at least one character of name: "04e00-K.svg" has 11
    // characters and passes, "04e00-.svg" has 10 and doesn't. The subtraction in VariantName
    // relies on this minimum.
    return file_name.size() >= 7 + kSvgSuffix.size() && file_name[5] == '-' &&
           file_name.ends_with(kSvgSuffix);
}

// The code point of a variant file name: five lowercase hexadecimal digits,
// '-', a name, ".svg"; 0 for any other name.
char32_t VariantCodePoint(std::string_view file_name) {
    if (!IsVariantFileName(file_name))
        return 0;
    return KanjiVGFileCodePoint(std::string(file_name.substr(0, 5)) + std::string(kSvgSuffix));
}

// The name of a variant file name's variant, between its '-' and ".svg".
std::string VariantName(std::string_view file_name) {
    return std::string(file_name.substr(6, file_name.size() - 6 - kSvgSuffix.size()));
}

}  // namespace

bool ReadKanjiVGVariantFolder(const std::string &folder, std::vector<KanjiVGVariant> &variants,
                              std::string &error) {
    variants.clear();
    auto take = [&](const std::string &file_name, KanjiVGCharacter character) {
        variants.push_back({std::move(character), VariantName(file_name)});
    };
    return ReadKanjiVGFiles(folder, VariantCodePoint, take, error);
}

std::vector<SourceCharacter> SelectVariants(const std::vector<KanjiVGVariant> &variants) {
    std::vector<SourceCharacter> out;
    for (const auto &v : variants) {
        auto code = ShiftJisCode(v.character.code_point);
        // ShiftJisCode gives nothing for a character without a two-byte code; such a variant is
        // skipped, as is one with no strokes or more than kMaxStrokes.
        if (!code || v.character.strokes.empty() ||
            v.character.strokes.size() > size_t{kMaxStrokes})
            continue;
        SourceCharacter source{v.character.code_point, *code, {}};
        for (const auto &stroke : v.character.strokes)
            source.strokes.push_back(ScaleToBox(stroke));
        out.push_back(std::move(source));
    }
    return out;
}

namespace {

// Scales points by the common bounding box of strokes so that its longer
// side spans 0-255 and the shorter one is centred, as strokematch scales a
// drawing.
struct BoxScale {
    double low_x = 1e9, low_y = 1e9, width = 0, height = 0, side = 1;

    explicit BoxScale(const std::vector<Outline> &strokes) {
        double high_x = -1e9, high_y = -1e9;
        for (const auto &s : strokes)
            for (const auto &p : s) {
                low_x = std::min(low_x, p.x);
                high_x = std::max(high_x, p.x);
                low_y = std::min(low_y, p.y);
                high_y = std::max(high_y, p.y);
            }
        width = std::max(0.0, high_x - low_x);
        height = std::max(0.0, high_y - low_y);
        // The floor of 1 keeps the division defined when all points coincide: a lone dot then maps
        // to 255 / 2 = 127.5 on both axes, the middle of the box.
        side = std::max({width, height, 1.0});
    }
    CoursePoint operator()(const PathPoint &p) const {
        // Adding side - width centres the shorter side: for a box 50 wide and 100 high, x runs
        // from 50 * 255 / 200 = 63.75 to 150 * 255 / 200 = 191.25, while y runs from 0 to 255.
        return {((p.x - low_x) * 2 + side - width) * 255 / (2 * side),
                ((p.y - low_y) * 2 + side - height) * 255 / (2 * side)};
    }
};

uint8_t BoxByte(double v) {
    // lround takes halves away from zero, so 127.5 becomes 128; the clamp comes before the cast,
    // which would otherwise wrap an out-of-range value.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

std::vector<std::array<uint8_t, 4>> ScaledStrokeEnds(const std::vector<Outline> &strokes) {
    BoxScale scale(strokes);
    std::vector<std::array<uint8_t, 4>> ends;
    for (const auto &s : strokes) {
        CoursePoint start = scale(s.front()), end = scale(s.back());
        ends.push_back({BoxByte(start.x), BoxByte(start.y), BoxByte(end.x), BoxByte(end.y)});
    }
    return ends;
}

std::vector<std::array<uint8_t, kCourseBytes>> ScaledStrokeCourses(
    const std::vector<Outline> &strokes) {
    BoxScale scale(strokes);
    std::vector<std::array<uint8_t, kCourseBytes>> courses;
    for (const auto &s : strokes) {
        std::vector<CoursePoint> points;
        for (const auto &p : s)
            points.push_back(scale(p));
        courses.emplace_back();
        MeasureCourse(points.data(), points.size(), courses.back().data());
    }
    return courses;
}

std::vector<CharacterTemplate> BuildTemplates(const std::vector<SourceCharacter> &characters,
                                              const std::vector<StrokeSection> &sections,
                                              const std::vector<SourceCharacter> &variants) {
    std::map<uint32_t, const StrokeSection *> by_count;
    for (const auto &s : sections)
        by_count[s.stroke_count] = &s;
    std::map<uint32_t, size_t> next;  // textbook entries used per section
    std::vector<CharacterTemplate> out;
    for (const auto &c : characters) {
        auto n = static_cast<uint32_t>(c.strokes.size());
        auto section = by_count.find(n);
        size_t &k = next[n];
        // A character that doesn't match the entry is skipped without moving k, so the next
        // character of that stroke count is compared with the same entry.
        if (section == by_count.end() || k >= section->second->entries.size() ||
            section->second->entries[k].code != c.code)
            continue;  // not the order BuildSections writes
        out.push_back({section->second->entries[k++], ScaledStrokeEnds(c.strokes),
                       ScaledStrokeCourses(c.strokes)});
    }
    for (const auto &v : variants) {
        CharacterTemplate t;
        t.entry.code = v.code;
        std::string error;
        bool usable = true;
        for (const auto &stroke : v.strokes) {
            t.entry.descriptions.push_back(DescribePieces(CutIntoPieces(stroke)));
            // One unacceptable description rules out the whole variant; the message is discarded.
            usable = usable && CheckDescription(t.entry.descriptions.back(), error);
        }
        t.ends = ScaledStrokeEnds(v.strokes);
        t.course = ScaledStrokeCourses(v.strokes);
        // The search covers textbook templates and variants already added. Code, descriptions,
        // ends and course must all be equal, so a variant with the same letters but a start point
        // one unit away is kept.
        bool known = std::any_of(out.begin(), out.end(), [&](const CharacterTemplate &o) {
            return o.entry.code == t.entry.code && o.entry.descriptions == t.entry.descriptions &&
                   o.ends == t.ends && o.course == t.course;
        });
        if (usable && !known)
            out.push_back(std::move(t));
    }
    return out;
}
