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

std::vector<std::array<uint8_t, 4>> ScaledStrokeEnds(const std::vector<Outline> &strokes) {
    double low_x = 1e9, low_y = 1e9, high_x = -1e9, high_y = -1e9;
    for (const auto &s : strokes)
        for (const auto &p : s) {
            low_x = std::min(low_x, p.x);
            high_x = std::max(high_x, p.x);
            low_y = std::min(low_y, p.y);
            high_y = std::max(high_y, p.y);
        }
    double width = std::max(0.0, high_x - low_x), height = std::max(0.0, high_y - low_y);
    double side = std::max({width, height, 1.0});
    // The longer side spans 0-255, the shorter one is centred, as
    // strokematch scales a drawing.
    auto scale = [&](double v, double low, double extent) {
        long scaled = std::lround(((v - low) * 2 + side - extent) * 255 / (2 * side));
        return static_cast<uint8_t>(std::clamp(scaled, 0L, 255L));
    };
    std::vector<std::array<uint8_t, 4>> ends;
    for (const auto &s : strokes)
        ends.push_back({scale(s.front().x, low_x, width), scale(s.front().y, low_y, height),
                        scale(s.back().x, low_x, width), scale(s.back().y, low_y, height)});
    return ends;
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
        if (section == by_count.end() || k >= section->second->entries.size() ||
            section->second->entries[k].code != c.code)
            continue;  // not the order BuildSections writes
        out.push_back({section->second->entries[k++], ScaledStrokeEnds(c.strokes)});
    }
    for (const auto &v : variants) {
        CharacterTemplate t;
        t.entry.code = v.code;
        std::string error;
        bool usable = true;
        for (const auto &stroke : v.strokes) {
            t.entry.descriptions.push_back(DescribePieces(CutIntoPieces(stroke)));
            usable = usable && CheckDescription(t.entry.descriptions.back(), error);
        }
        t.ends = ScaledStrokeEnds(v.strokes);
        bool known = std::any_of(out.begin(), out.end(), [&](const CharacterTemplate &o) {
            return o.entry.code == t.entry.code && o.entry.descriptions == t.entry.descriptions &&
                   o.ends == t.ends;
        });
        if (usable && !known)
            out.push_back(std::move(t));
    }
    return out;
}
