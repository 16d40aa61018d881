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
// "join2" joins two random pairs of neighbours that share no stroke, of
// those whose gap is under 60 units;
// "split" draws one random stroke that turns a corner (a hook, a bend) as
// two, cut at that corner; characters without such a stroke are left out.
// --spread F multiplies the turn, scale, shear and shift of the variation;
// --wobble U moves each stroke on its own by up to U units and stretches it
// by up to U percent; --shape U turns each stroke on its own by up to U
// degrees about its middle, makes it up to 2U percent longer or shorter and
// moves it by up to U units, before the variation of the whole drawing.
// --bend U bows each stroke on its own by up to U percent of its length
// across its chord (its course, not only its place, varies). --fill draws
// each character as large as the box (as a small kana is drawn on a pad of
// its own); --kana keeps the kana. --turn-short D turns each stroke shorter
// than 60 units (dots, ticks, dashes) by up to D degrees about its middle.
// "miscount" draws each character at the other stroke counts that KANJIDIC
// (--kanjidic FILE) gives it, within two of KanjiVG's: one stroke fewer
// with the nearest neighbours joined, two fewer as "join2", one more as
// "split", two more split twice; characters without such a count are left
// out.
// --points N draws every stroke with exactly N points; --min-strokes K
// keeps the characters of at least K strokes; --variants DIR draws the
// KanjiVG variant files in DIR (other forms and orders) instead of the
// textbook characters.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "database_build.h"
#include "drawing_generator.h"
#include "kanjidic.h"
#include "shift_jis.h"
#include "stroke_orders.h"
#include "template_build.h"

namespace {

const char *const kVariants[] = {"plain", "swap",  "swap-cross", "join",    "join-nearest",
                                 "join2", "move2", "split",      "miscount"};

int Usage() {
    std::fputs(
        "usage: strokedraw --kanjivg DIR --seed N "
        "[--variant plain|swap|swap-cross|join|join-nearest|join2|move2|split|miscount]\n"
        "       [--spread F] [--wobble U] [--shape U] [--bend U] [--turn-short D] [--fill] "
        "[--kana]\n"
        "       [--points N] [--min-strokes K] [--variants DIR] [--kanjidic FILE] -o PREFIX\n",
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

// Two neighbour pairs that share no stroke joined, each into one stroke,
// chosen at random among the pairs whose gap from one end to the next start
// is under kNearGap (a hand joins strokes where the pen's way is short);
// empty when the character has no such two pairs.
constexpr double kNearGap = 60;

std::vector<Outline> JoinTwo(std::vector<Outline> strokes, DrawingRandom &random) {
    std::vector<int> near;
    for (int i = 0; i + 1 < static_cast<int>(strokes.size()); ++i)
        if (Gap(strokes[i], strokes[i + 1]) < kNearGap)
            near.push_back(i);
    if (near.size() < 2)
        return {};
    int first = near[static_cast<size_t>(random.Integer(0, static_cast<int>(near.size()) - 1))];
    std::vector<int> apart;
    for (int i : near)
        if (i < first - 1 || i > first + 1)
            apart.push_back(i);
    if (apart.empty())
        return {};
    int second = apart[static_cast<size_t>(random.Integer(0, static_cast<int>(apart.size()) - 1))];
    strokes = Vary(std::move(strokes), static_cast<size_t>(std::max(first, second)), "join");
    return Vary(std::move(strokes), static_cast<size_t>(std::min(first, second)), "join");
}

// One stroke that turns a corner drawn as two, cut at a random corner (the
// two halves meet there); empty when no stroke has a corner.
std::vector<Outline> SplitOne(std::vector<Outline> strokes, DrawingRandom &random) {
    std::vector<std::pair<size_t, size_t>> corners;  // stroke, outline point
    for (size_t i = 0; i < strokes.size(); ++i) {
        std::vector<StrokePiece> pieces = CutIntoPieces(strokes[i]);
        for (size_t k = 0; k + 1 < pieces.size(); ++k) {
            PathPoint corner = pieces[k].to;
            size_t nearest = 0;
            for (size_t p = 1; p < strokes[i].size(); ++p)
                if (std::hypot(strokes[i][p].x - corner.x, strokes[i][p].y - corner.y) <
                    std::hypot(strokes[i][nearest].x - corner.x, strokes[i][nearest].y - corner.y))
                    nearest = p;
            if (nearest > 0 && nearest + 1 < strokes[i].size())
                corners.emplace_back(i, nearest);
        }
    }
    if (corners.empty())
        return {};
    auto [i, at] =
        corners[static_cast<size_t>(random.Integer(0, static_cast<int>(corners.size()) - 1))];
    Outline second(strokes[i].begin() + static_cast<std::ptrdiff_t>(at), strokes[i].end());
    strokes[i].resize(at + 1);
    strokes.insert(strokes.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(second));
    return strokes;
}

// The character drawn at each count of counts that is within two of its
// own and not its own: joined or split as the variant names say.
std::vector<std::vector<Outline>> MiscountForms(const std::vector<Outline> &strokes,
                                                const std::vector<int> &counts,
                                                DrawingRandom &random) {
    std::vector<std::vector<Outline>> forms;
    int own = static_cast<int>(strokes.size());
    for (int count : counts) {
        std::vector<Outline> drawn;
        if (count == own - 1 && own > 1)
            drawn = Vary(strokes, static_cast<size_t>(ChosenPair(strokes, "join-nearest", random)),
                         "join");
        else if (count == own - 2)
            drawn = JoinTwo(strokes, random);
        else if (count == own + 1)
            drawn = SplitOne(strokes, random);
        else if (count == own + 2 && !(drawn = SplitOne(strokes, random)).empty())
            drawn = SplitOne(std::move(drawn), random);
        if (!drawn.empty())
            forms.push_back(std::move(drawn));
    }
    return forms;
}

// Each stroke bowed on its own across its chord: a point at fraction t of
// the way moves by b sin(pi t) + c sin(2 pi t) times the stroke's length,
// b and c up to percent / 100 (the second term bends the two halves apart).
std::vector<Outline> Bend(std::vector<Outline> strokes, double percent, DrawingRandom &random) {
    const double pi = std::acos(-1.0);
    for (Outline &stroke : strokes) {
        double b = random.Uniform(-percent, percent) / 100;
        double c = random.Uniform(-percent, percent) / 200;
        double dx = stroke.back().x - stroke.front().x, dy = stroke.back().y - stroke.front().y;
        double chord = std::hypot(dx, dy);
        if (stroke.size() < 3 || chord < 1)
            continue;
        std::vector<double> along{0};
        for (size_t k = 1; k < stroke.size(); ++k)
            along.push_back(along.back() + std::hypot(stroke[k].x - stroke[k - 1].x,
                                                      stroke[k].y - stroke[k - 1].y));
        for (size_t k = 0; k < stroke.size(); ++k) {
            double t = along[k] / along.back();
            double off = (b * std::sin(pi * t) + c * std::sin(2 * pi * t)) * along.back();
            stroke[k].x += -dy / chord * off;
            stroke[k].y += dx / chord * off;
        }
    }
    return strokes;
}

// Each short stroke (a dot, a tick, a dash: under 60 units along) turned
// about its middle by up to `degrees`: a hand draws them in any direction.
std::vector<Outline> TurnShort(std::vector<Outline> strokes, double degrees,
                               DrawingRandom &random) {
    for (Outline &stroke : strokes) {
        double length = 0;
        for (size_t k = 1; k < stroke.size(); ++k)
            length += std::hypot(stroke[k].x - stroke[k - 1].x, stroke[k].y - stroke[k - 1].y);
        double angle = random.Uniform(-degrees, degrees) * std::acos(-1.0) / 180;
        if (length >= 60)
            continue;
        PathPoint middle = stroke[stroke.size() / 2];
        double c = std::cos(angle), s = std::sin(angle);
        for (PathPoint &p : stroke) {
            double x = p.x - middle.x, y = p.y - middle.y;
            p = {middle.x + c * x - s * y, middle.y + s * x + c * y};
        }
    }
    return strokes;
}

// The character scaled about its middle so that its larger side spans the
// box but for a margin of 20 units.
std::vector<Outline> Fill(std::vector<Outline> strokes) {
    double low_x = 1e9, low_y = 1e9, high_x = -1e9, high_y = -1e9;
    for (const Outline &stroke : strokes)
        for (PathPoint p : stroke) {
            low_x = std::min(low_x, p.x), high_x = std::max(high_x, p.x);
            low_y = std::min(low_y, p.y), high_y = std::max(high_y, p.y);
        }
    double side = std::max(high_x - low_x, high_y - low_y);
    if (side < 1)
        return strokes;
    double scale = 215 / side, mx = (low_x + high_x) / 2, my = (low_y + high_y) / 2;
    for (Outline &stroke : strokes)
        for (PathPoint &p : stroke)
            p = {127.5 + (p.x - mx) * scale, 127.5 + (p.y - my) * scale};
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
    std::string kanjivg, prefix, variant = "plain", variant_folder, kanjidic;
    uint64_t seed = 1;
    double spread = 1, wobble = 0, shape = 0, bend = 0, turn_short = 0;
    bool fill = false, kana = false;
    int points = 0;
    size_t min_strokes = 0;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fill" || a == "--kana") {
            (a == "--fill" ? fill : kana) = true;
            continue;
        }
        if (i + 1 == argc)
            return Usage();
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
        else if (a == "--turn-short")
            turn_short = std::strtod(argv[i + 1], nullptr);
        else if (a == "--bend")
            bend = std::strtod(argv[i + 1], nullptr);
        else if (a == "--points")
            points = std::atoi(argv[i + 1]);
        else if (a == "--min-strokes")
            min_strokes = std::strtoul(argv[i + 1], nullptr, 10);
        else if (a == "--variants")
            variant_folder = argv[i + 1];
        else if (a == "--kanjidic")
            kanjidic = argv[i + 1];
        else if (a == "-o")
            prefix = argv[i + 1];
        else
            return Usage();
        ++i;
    }
    bool known = false;
    for (const char *v : kVariants)
        known = known || variant == v;
    if (kanjivg.empty() || prefix.empty() || !known || (variant == "miscount") != !kanjidic.empty())
        return Usage();
    std::vector<KanjiVGCharacter> characters;
    std::string error;
    if (!ReadKanjiVGFolder(kanjivg + "/kanji", characters, error) &&
        !ReadKanjiVGFolder(kanjivg, characters, error)) {
        std::fprintf(stderr, "strokedraw: %s\n", error.c_str());
        return 1;
    }
    std::map<char32_t, KanjiFacts> facts;
    if (!kanjidic.empty() && !ReadKanjidic(kanjidic, facts, error)) {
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
        if (kana && (c.code_point < 0x3041 || c.code_point > 0x30FF))
            continue;
        std::vector<std::vector<Outline>> forms;
        if (variant == "miscount") {
            auto found = facts.find(c.code_point);
            if (found != facts.end()) {
                std::vector<int> counts = found->second.miscounts;
                counts.insert(counts.begin(), found->second.strokes);
                forms = MiscountForms(c.strokes, counts, random);
            }
        } else {
            std::vector<Outline> drawn = fill ? Fill(c.strokes) : c.strokes;
            if (variant == "join2" || variant == "split") {
                drawn = variant == "split" ? SplitOne(std::move(drawn), random)
                                           : JoinTwo(std::move(drawn), random);
                if (drawn.empty())
                    continue;
            } else {
                int pair = ChosenPair(drawn, variant, random);
                if (variant != "plain" && pair < 0)
                    continue;
                if (pair >= 0)
                    drawn = Vary(std::move(drawn), static_cast<size_t>(pair), variant);
            }
            forms.push_back(std::move(drawn));
        }
        for (std::vector<Outline> &drawn : forms) {
            if (bend > 0)
                drawn = Bend(std::move(drawn), bend, random);
            if (turn_short > 0)
                drawn = TurnShort(std::move(drawn), turn_short, random);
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
    }
    if (!strokes || !labels) {
        std::fprintf(stderr, "strokedraw: can't write %s.*\n", prefix.c_str());
        return 1;
    }
    return 0;
}
