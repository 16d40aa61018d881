#include "database_build.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

#include "description_alphabet.h"
#include "drawing_generator.h"
#include "format_limits.h"
#include "relation_choice.h"
#include "shift_jis.h"
#include "stroke_matcher.h"
#include "stroke_orders.h"

namespace {

bool IsKana(char32_t cp) {
    return cp >= 0x3041 && cp <= 0x30FF;
}

// Small kana (ぁ, ッ, ...) are used less than their full-size forms and are
// drawn alike, so they come after them.
bool IsSmallKana(char32_t cp) {
    static const char32_t kSmall[] = {
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x30A1,
        0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};
    return std::find(std::begin(kSmall), std::end(kSmall), cp) != std::end(kSmall);
}

std::string DescribeStroke(const Outline &stroke) {
    return DescribePieces(CutIntoPieces(stroke));
}

}  // namespace

std::vector<SourceCharacter> SelectCharacters(const std::vector<KanjiVGCharacter> &characters,
                                              const std::map<char32_t, KanjiFacts> &facts) {
    struct Keyed {
        std::tuple<int, int, int, uint16_t> key;
        SourceCharacter character;
    };
    std::vector<Keyed> keyed;
    for (const auto &c : characters) {
        auto code = ShiftJisCode(c.code_point);
        if (!code || c.strokes.empty() || c.strokes.size() > kMaxStrokes)
            continue;
        SourceCharacter source{c.code_point, *code, {}};
        for (const auto &stroke : c.strokes)
            source.strokes.push_back(ScaleToBox(stroke));
        auto fact = facts.find(c.code_point);
        int rank = 1 << 20, grade = 99, group;
        if (IsKana(c.code_point)) {
            group = IsSmallKana(c.code_point) ? 1 : 0;
        } else if (fact != facts.end() && (fact->second.frequency_rank || fact->second.grade)) {
            group = 2;
            if (fact->second.frequency_rank)
                rank = fact->second.frequency_rank;
            if (fact->second.grade)
                grade = fact->second.grade;
        } else {
            group = 3;
        }
        keyed.push_back({{group, rank, grade, *code}, std::move(source)});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    std::vector<SourceCharacter> out;
    for (auto &k : keyed)
        out.push_back(std::move(k.character));
    return out;
}

namespace {

// Runs work(i) for i in [0, count) on all processors; each i writes only
// its own results, so the outcome does not depend on the scheduling.
template <typename Work>
void ForEachIndex(size_t count, Work work) {
    std::atomic<size_t> next{0};
    auto run = [&]() {
        for (size_t i; (i = next++) < count;)
            work(i);
    };
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 64u));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (auto &t : pool)
        t.join();
}

struct SectionCharacter {
    const SourceCharacter *source;
    int variant;  // 0 for the textbook order, then 1, 2... for the other orders
    StrokeEntry entry;
    std::vector<std::vector<uint8_t>> codes;  // direction codes of each description
    RelationSubject subject;
};

// Numbers the distinct descriptions of a section, so that the cost of a
// drawn stroke against one is worked out once per drawing.
struct DescriptionTable {
    std::vector<std::vector<uint8_t>> codes;   // by description number
    std::vector<std::vector<uint32_t>> entry;  // per character, per stroke
};

DescriptionTable NumberDescriptions(const std::vector<SectionCharacter> &chars) {
    DescriptionTable table;
    std::map<std::string, uint32_t> numbers;
    for (const auto &c : chars) {
        std::vector<uint32_t> ids;
        for (size_t s = 0; s < c.entry.descriptions.size(); ++s) {
            auto [it, added] =
                numbers.emplace(c.entry.descriptions[s], static_cast<uint32_t>(table.codes.size()));
            if (added)
                table.codes.push_back(c.codes[s]);
            ids.push_back(it->second);
        }
        table.entry.push_back(std::move(ids));
    }
    return table;
}

// Stroke costs of one drawing, worked out as they are first needed.
class DrawingCosts {
public:
    DrawingCosts(const Drawing &d, const DescriptionTable &table)
        : drawing_(d), table_(table), cost_(d.size() * table.codes.size(), kUnknown) {}

    uint64_t Cost(size_t stroke, uint32_t description) {
        uint64_t &slot = cost_[stroke * table_.codes.size() + description];
        if (slot == kUnknown) {
            slot = DrawnStrokeCost(drawing_[stroke], table_.codes[description]);
        }
        return slot;
    }

    // The stroke part of the score of character c, or anything above
    // `limit` once the score is sure to exceed it.
    uint64_t Score(size_t c, uint64_t limit) {
        uint64_t squares = 0, ceiling = (limit + 1) * (limit + 1);
        for (size_t s = 0; s < drawing_.size(); ++s) {
            squares = AddSquaredCost(squares, Cost(s, table_.entry[c][s]));
            if (squares >= ceiling)
                return limit + 1;
        }
        return IntSqrt(squares);
    }

private:
    static constexpr uint64_t kUnknown = ~uint64_t{0};
    const Drawing &drawing_;
    const DescriptionTable &table_;
    std::vector<uint64_t> cost_;
};

// For every character of a section, the characters whose entries score its
// drawings about as well as its own entry does.
std::vector<std::vector<size_t>> FindRivals(const std::vector<SectionCharacter> &chars,
                                            const BuildOptions &options) {
    DescriptionTable table = NumberDescriptions(chars);
    std::vector<std::vector<size_t>> beaten_by(chars.size());  // X -> Ys
    ForEachIndex(chars.size(), [&](size_t x) {
        std::vector<bool> seen(chars.size(), false);
        for (const Drawing &d : chars[x].subject.drawings) {
            DrawingCosts costs(d, table);
            uint64_t limit = costs.Score(x, 65535) + options.rival_slack;
            for (size_t y = 0; y < chars.size(); ++y) {
                if (seen[y] || chars[y].entry.code == chars[x].entry.code)
                    continue;
                if (costs.Score(y, limit) <= limit) {
                    seen[y] = true;
                    beaten_by[x].push_back(y);
                }
            }
        }
    });
    std::vector<std::vector<size_t>> rivals(chars.size());  // Y -> Xs
    for (size_t x = 0; x < chars.size(); ++x)
        for (size_t y : beaten_by[x])
            rivals[y].push_back(x);
    return rivals;
}

void AddRelations(std::vector<SectionCharacter> &chars, const BuildOptions &options) {
    auto rivals = FindRivals(chars, options);
    ForEachIndex(chars.size(), [&](size_t y) {
        std::vector<const RelationSubject *> subjects;
        for (size_t x : rivals[y])
            subjects.push_back(&chars[x].subject);
        RelationLimits limits;
        limits.max_relations = options.max_relations;
        auto relations = ChooseRelations(chars[y].subject, subjects, limits);
        if (!relations.empty()) {
            chars[y].entry.has_clauses = true;
            chars[y].entry.clauses = RelationClauses(relations);
        }
    });
}

// The textbook entry of every character, then the entries for the other
// orders, grouped by stroke count. The other orders follow all textbook
// entries, so that a textbook drawing that ties with another character's
// variant gets that character.
std::map<uint32_t, std::vector<SectionCharacter>> CollectEntries(
    const std::vector<SourceCharacter> &characters, const BuildOptions &options) {
    std::map<uint32_t, std::vector<SectionCharacter>> by_count;
    auto add = [&](const SourceCharacter &c, const std::vector<Outline> &strokes, int variant) {
        SectionCharacter sc;
        sc.source = &c;
        sc.variant = variant;
        sc.entry.code = c.code;
        for (const auto &stroke : strokes) {
            sc.entry.descriptions.push_back(DescribeStroke(stroke));
            sc.codes.push_back(DescriptionCodes(sc.entry.descriptions.back()));
        }
        sc.subject.strokes = strokes;
        by_count[static_cast<uint32_t>(strokes.size())].push_back(std::move(sc));
    };
    for (const auto &c : characters)
        add(c, c.strokes, 0);
    std::vector<int> variants(characters.size(), 0);
    if (options.add_swapped_orders)
        for (size_t i = 0; i < characters.size(); ++i)
            for (const auto &strokes : SwappedOrders(
                     characters[i].strokes, characters[i].strokes.size() <= options.swap_all_up_to))
                add(characters[i], strokes, ++variants[i]);
    if (options.add_joined_strokes)
        for (size_t i = 0; i < characters.size(); ++i) {
            // Every pair of a short character, which lands in a small section;
            // in the long ones only pairs the pen flows between.
            OrderLimits limits;
            bool short_one = characters[i].strokes.size() <= options.join_all_up_to;
            if (short_one)
                limits.join_gap = 1e9;
            for (const auto &[strokes, joined] : JoinedStrokes(characters[i].strokes, limits))
                if (short_one || DescriptionCodes(DescribeStroke(strokes[joined])).size() <=
                                     options.max_joined_codes)
                    add(characters[i], strokes, ++variants[i]);
        }
    return by_count;
}

// Varied drawings of every entry of a section, each from its own seed.
void MakeDrawings(std::vector<SectionCharacter> &chars, const BuildOptions &options) {
    ForEachIndex(chars.size(), [&](size_t i) {
        DrawingRandom random(0x5EED0000ULL + chars[i].entry.code * 256ULL +
                             static_cast<uint64_t>(chars[i].variant));
        DrawingVariation variation;
        variation.max_rotation_degrees *= options.variation_spread;
        variation.max_scale_change *= options.variation_spread;
        variation.max_shear *= options.variation_spread;
        for (int k = 0; k < options.drawings_per_character; ++k)
            chars[i].subject.drawings.push_back(
                MakeDrawing(chars[i].subject.strokes, random, variation));
    });
}

}  // namespace

std::vector<StrokeSection> BuildSections(const std::vector<SourceCharacter> &characters,
                                         const BuildOptions &options) {
    std::vector<StrokeSection> out;
    for (auto &[n, chars] : CollectEntries(characters, options)) {
        if (options.add_clauses) {
            MakeDrawings(chars, options);
            AddRelations(chars, options);
        }
        StrokeSection section;
        section.stroke_count = n;
        for (auto &c : chars)
            section.entries.push_back(std::move(c.entry));
        out.push_back(std::move(section));
    }
    return out;
}
