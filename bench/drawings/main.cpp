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
// --spread F multiplies the turn, scale, shear and shift of the variation;
// --wobble U moves each stroke on its own by up to U units and stretches it
// by up to U percent.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "database_build.h"
#include "drawing_generator.h"
#include "shift_jis.h"
#include "stroke_orders.h"

namespace {

const char *const kVariants[] = {"plain", "swap", "swap-cross", "join", "join-nearest"};

int Usage() {
    std::fputs(
        "usage: strokedraw --kanjivg DIR --seed N "
        "[--variant plain|swap|swap-cross|join|join-nearest] [--spread F] [--wobble U] -o PREFIX\n",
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
    if (variant.rfind("swap", 0) == 0) {
        std::swap(strokes[i], strokes[i + 1]);
    } else {
        strokes[i].insert(strokes[i].end(), strokes[i + 1].begin(), strokes[i + 1].end());
        strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return strokes;
}

}  // namespace

int main(int argc, char **argv) {
    std::string kanjivg, prefix, variant = "plain";
    uint64_t seed = 1;
    double spread = 1, wobble = 0;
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
    std::ofstream strokes(prefix + ".strokes"), labels(prefix + ".labels");
    DrawingRandom random(seed);
    DrawingVariation variation;
    variation.max_rotation_degrees *= spread;
    variation.max_scale_change *= spread;
    variation.max_shear *= spread;
    variation.max_shift *= spread;
    variation.max_stroke_shift = wobble;
    variation.max_stroke_stretch = wobble / 100;
    for (const auto &c : sources) {
        int pair = ChosenPair(c.strokes, variant, random);
        if (variant != "plain" && pair < 0)
            continue;
        auto drawn = pair < 0 ? c.strokes : Vary(c.strokes, static_cast<size_t>(pair), variant);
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
