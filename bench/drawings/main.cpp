// strokedraw: drawn characters for the recognition benchmark, made from the
// KanjiVG strokes with the variation of a hand, in the stroke lines that
// strokematch reads.
//
//   strokedraw --kanjivg DIR --seed N [--variant VARIANT] -o PREFIX
//
// Writes PREFIX.strokes (one block per drawing, ended by an empty line) and
// PREFIX.labels (one line per drawing: the Shift JIS code in hexadecimal and
// the character). Variants: "plain" draws the textbook order; "swap" draws
// one random pair of neighbouring strokes in the other order, "swap-cross"
// one random pair of neighbours that cross (characters without one are left
// out); "join" draws one random pair of neighbours as a single stroke,
// "join-nearest" the pair whose gap from one end to the next start is least.
// "move2" draws one random stroke two places later (after the next two).
// --spread F multiplies the turn, scale, shear and shift of the variation;
// --wobble U moves each stroke on its own by up to U units and stretches it
// by up to U percent; --shape U turns each stroke on its own by up to U
// degrees about its middle, makes it up to 2U percent longer or shorter and
// moves it by up to U units, before the variation of the whole drawing.
// --points N draws every stroke with exactly N points; --min-strokes K
// keeps the characters of at least K strokes; --variants DIR draws the
// KanjiVG variant files in DIR (other forms and orders) instead of the
// textbook characters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "database_build.h"
#include "drawing_generator.h"
#include "shift_jis.h"
#include "stroke_orders.h"
#include "template_build.h"

namespace {

const char *const kVariants[] = {"plain", "swap", "swap-cross", "join", "join-nearest", "move2"};

int Usage() {
    std::fputs(
        "usage: strokedraw --kanjivg DIR --seed N "
        "[--variant plain|swap|swap-cross|join|join-nearest|move2] [--spread F] [--wobble U]\n"
        "       [--shape U] [--points N] [--min-strokes K] [--variants DIR] -o PREFIX\n",
        stderr);
    return 2;
}

double Gap(const Outline &from, const Outline &to) {
    return std::hypot(to.front().x - from.back().x, to.front().y - from.back().y);
}

// The neighbour pair (i, i + 1) that a variant changes, or -1 for none.
int ChosenPair(const std::vector<Outline> &strokes, const std::string &variant,
               DrawingRandom &random) {
    int pairs = static_cast<int>(strokes.size()) - 1;
    if (variant == "plain" || pairs < 1)
        return -1;
    if (variant == "move2")
        return pairs < 2 ? -1 : random.Integer(0, pairs - 2);
    if (variant == "swap-cross") {
        std::vector<int> crossing;
        for (int i = 0; i < pairs; ++i)
            if (StrokesCross(strokes[i], strokes[i + 1]))
                crossing.push_back(i);
        if (crossing.empty())
            return -1;
        return crossing[static_cast<size_t>(
            random.Integer(0, static_cast<int>(crossing.size()) - 1))];
    }
    if (variant == "join-nearest") {
        int best = 0;
        for (int i = 1; i < pairs; ++i)
            if (Gap(strokes[i], strokes[i + 1]) < Gap(strokes[best], strokes[best + 1]))
                best = i;
        return best;
    }
    return random.Integer(0, pairs - 1);
}

std::vector<Outline> Vary(std::vector<Outline> strokes, size_t i, const std::string &variant) {
    if (variant == "move2") {
        std::rotate(strokes.begin() + static_cast<std::ptrdiff_t>(i),
                    strokes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    strokes.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    } else if (variant.rfind("swap", 0) == 0) {
        std::swap(strokes[i], strokes[i + 1]);
    } else {
        strokes[i].insert(strokes[i].end(), strokes[i + 1].begin(), strokes[i + 1].end());
        strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return strokes;
}

// Each stroke turned, stretched and moved on its own, about its middle.
std::vector<Outline> Reshape(std::vector<Outline> strokes, double units, DrawingRandom &random) {
    for (Outline &stroke : strokes) {
        double angle = random.Uniform(-units, units) * std::acos(-1.0) / 180;
        double stretch = 1 + random.Uniform(-units, units) * 2 / 100;
        double dx = random.Uniform(-units, units), dy = random.Uniform(-units, units);
        PathPoint middle = stroke[stroke.size() / 2];
        double c = std::cos(angle), s = std::sin(angle);
        for (PathPoint &p : stroke) {
            double x = (p.x - middle.x) * stretch, y = (p.y - middle.y) * stretch;
            p = {middle.x + c * x - s * y + dx, middle.y + s * x + c * y + dy};
        }
    }
    return strokes;
}

}  // namespace

int main(int argc, char **argv) {
    std::string kanjivg, prefix, variant = "plain", variant_folder;
    uint64_t seed = 1;
    double spread = 1, wobble = 0, shape = 0;
    int points = 0;
    size_t min_strokes = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kanjivg")
            kanjivg = argv[i + 1];
        else if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--wobble")
            wobble = std::strtod(argv[i + 1], nullptr);
        else if (a == "--spread")
            spread = std::strtod(argv[i + 1], nullptr);
        else if (a == "--variant")
            variant = argv[i + 1];
        else if (a == "--shape")
            shape = std::strtod(argv[i + 1], nullptr);
        else if (a == "--points")
            points = std::atoi(argv[i + 1]);
        else if (a == "--min-strokes")
            min_strokes = std::strtoul(argv[i + 1], nullptr, 10);
        else if (a == "--variants")
            variant_folder = argv[i + 1];
        else if (a == "-o")
            prefix = argv[i + 1];
        else
            return Usage();
    }
    bool known = false;
    for (const char *v : kVariants)
        known = known || variant == v;
    if (argc % 2 == 0 || kanjivg.empty() || prefix.empty() || !known)
        return Usage();
    std::vector<KanjiVGCharacter> characters;
    std::string error;
    if (!ReadKanjiVGFolder(kanjivg + "/kanji", characters, error) &&
        !ReadKanjiVGFolder(kanjivg, characters, error)) {
        std::fprintf(stderr, "strokedraw: %s\n", error.c_str());
        return 1;
    }
    auto sources = SelectCharacters(characters, {});
    if (!variant_folder.empty()) {
        std::vector<KanjiVGVariant> variants;
        if (!ReadKanjiVGVariantFolder(variant_folder, variants, error)) {
            std::fprintf(stderr, "strokedraw: %s\n", error.c_str());
            return 1;
        }
        sources = SelectVariants(variants);
    }
    std::ofstream strokes(prefix + ".strokes"), labels(prefix + ".labels");
    DrawingRandom random(seed);
    DrawingVariation variation;
    variation.max_rotation_degrees *= spread;
    variation.max_scale_change *= spread;
    variation.max_shear *= spread;
    variation.max_shift *= spread;
    variation.max_stroke_shift = wobble;
    variation.max_stroke_stretch = wobble / 100;
    if (points > 0)
        variation.min_points = variation.max_points = points;
    for (const auto &c : sources) {
        if (c.strokes.size() < min_strokes)
            continue;
        int pair = ChosenPair(c.strokes, variant, random);
        if (variant != "plain" && pair < 0)
            continue;
        auto drawn = pair < 0 ? c.strokes : Vary(c.strokes, static_cast<size_t>(pair), variant);
        if (shape > 0)
            drawn = Reshape(std::move(drawn), shape, random);
        Drawing drawing = MakeDrawing(drawn, random, variation);
        for (const auto &stroke : drawing) {
            for (size_t k = 0; k < stroke.x.size(); ++k)
                strokes << (k ? " " : "") << int(stroke.x[k]) << ' ' << int(stroke.y[k]);
            strokes << '\n';
        }
        strokes << '\n';
        char code[8];
        std::snprintf(code, sizeof code, "%04x", c.code);
        labels << code << ' ' << CodePointToUtf8(c.code_point) << '\n';
    }
    if (!strokes || !labels) {
        std::fprintf(stderr, "strokedraw: can't write %s.*\n", prefix.c_str());
        return 1;
    }
    return 0;
}
