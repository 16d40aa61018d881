// strokedraw: drawn characters for the recognition benchmark, made from the
// KanjiVG strokes with the variation of a hand, in the stroke lines that
// strokematch reads.
//
//   strokedraw --kanjivg DIR --seed N [--variant plain|swap|join] -o PREFIX
//
// Writes PREFIX.strokes (one block per drawing, ended by an empty line) and
// PREFIX.labels (one line per drawing: the Shift JIS code in hexadecimal and
// the character). "swap" draws one random pair of neighbouring strokes in
// the other order, "join" draws one such pair as a single stroke.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "database_build.h"
#include "drawing_generator.h"
#include "shift_jis.h"

namespace {

int Usage() {
    std::fputs("usage: strokedraw --kanjivg DIR --seed N [--variant plain|swap|join] -o PREFIX\n",
               stderr);
    return 2;
}

std::vector<Outline> Vary(std::vector<Outline> strokes, const std::string &variant,
                          DrawingRandom &random) {
    if (variant == "plain" || strokes.size() < 2)
        return strokes;
    size_t i = static_cast<size_t>(random.Integer(0, static_cast<int>(strokes.size()) - 2));
    if (variant == "swap") {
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
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--kanjivg")
            kanjivg = argv[i + 1];
        else if (a == "--seed")
            seed = std::stoull(argv[i + 1]);
        else if (a == "--variant")
            variant = argv[i + 1];
        else if (a == "-o")
            prefix = argv[i + 1];
        else
            return Usage();
    }
    if (argc % 2 == 0 || kanjivg.empty() || prefix.empty() ||
        (variant != "plain" && variant != "swap" && variant != "join"))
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
    for (const auto &c : sources) {
        if (variant != "plain" && c.strokes.size() < 2)
            continue;
        Drawing drawing = MakeDrawing(Vary(c.strokes, variant, random), random, variation);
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
