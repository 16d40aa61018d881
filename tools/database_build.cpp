/*
 * Turns character outlines into the sections of a stroke database. SelectCharacters filters,
 * scales and orders the characters; BuildSections then groups them by stroke count and describes
 * each stroke. If clauses are wanted, it also makes sample drawings, finds which entries score
 * another character's drawings nearly as well as that character's own entry, and gives those
 * entries relations to tell the two apart. The heavy steps run in parallel over the characters of
 * one section, each finishing before the next reads its results.
 */
#include "database_build.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <tuple>

#include "drawing_generator.h"
#include "relation_choice.h"
#include "shift_jis.h"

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

// Sorts by group, then frequency rank, grade and code: full-size kana, small kana, characters with
// a rank or grade, then the rest.
std::vector<SourceCharacter> SelectCharacters(const std::vector<KanjiVGCharacter> &characters,
                                              const std::map<char32_t, KanjiFacts> &facts) {
    struct Keyed {
        std::tuple<int, int, int, uint16_t> key;
        SourceCharacter character;
    };
    std::vector<Keyed> keyed;
    for (const auto &c : characters) {
        auto code = ShiftJisCode(c.code_point);
        // Characters without a Shift JIS code or without strokes are left out. The upper limit
        // matters later too: StrokeScore keeps its costs in an array of kMaxStrokes.
        if (!code || c.strokes.empty() || c.strokes.size() > kMaxStrokes)
            continue;
        SourceCharacter source{c.code_point, *code, {}};
        for (const auto &stroke : c.strokes)
            source.strokes.push_back(ScaleToBox(stroke));
        auto fact = facts.find(c.code_point);
        // The defaults are large so that a missing value sorts late. A character with rank 5 and
        // no grade gets the key (2, 5, 99, code), ahead of one with only grade 1, (2, 1048576, 1,
        // code).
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
    // Each fetch hands out a different index, so no two threads work on the same item.
    std::atomic<size_t> next{0};
    auto run = [&]() {
        for (size_t i; (i = next++) < count;)
            work(i);
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of one.
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 64u));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread takes a share of the work as well.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    // The threads use this call's local variables by reference, so they must end before it
    // returns.
    for (auto &t : pool)
        t.join();
}

// Working state of one character while its section is built: the entry to be written, plus the
// strokes and drawings from which its clauses are chosen.
struct SectionCharacter {
    const SourceCharacter *source;
    StrokeEntry entry;
    std::vector<std::vector<uint8_t>> codes;  // direction codes of each description
    RelationSubject subject;
};

// Compares stroke s of the drawing with description s, so the drawing may have neither more
// strokes than the character has descriptions nor more than kMaxStrokes.
uint64_t StrokeScore(const SectionCharacter &c, const Drawing &d) {
    uint64_t costs[kMaxStrokes];
    for (size_t s = 0; s < d.size(); ++s)
        costs[s] =
            StrokeDistance(d[s].x.data(), d[s].y.data(), static_cast<uint32_t>(d[s].x.size()),
                           c.codes[s].data(), static_cast<uint32_t>(c.codes[s].size()), 0);
    return CombineStrokeCosts(costs, d.size());
}

// For every character of a section, the characters whose entries score its
// drawings about as well as its own entry does.
std::vector<std::vector<size_t>> FindRivals(const std::vector<SectionCharacter> &chars,
                                            const BuildOptions &options) {
    std::vector<std::vector<size_t>> beaten_by(chars.size());  // X -> Ys
    ForEachIndex(chars.size(), [&](size_t x) {
        // Local to one x, so threads do not share it. It also keeps y from being listed twice when
        // several drawings of x match it.
        std::vector<bool> seen(chars.size(), false);
        for (const Drawing &d : chars[x].subject.drawings) {
            uint64_t own = StrokeScore(chars[x], d);
            for (size_t y = 0; y < chars.size(); ++y) {
                if (seen[y] || chars[y].entry.code == chars[x].entry.code)
                    continue;
                // With an own score of 500 and a slack of 20, a rival is any entry scoring 520 or
                // less; lower is better.
                if (StrokeScore(chars[y], d) <= own + options.rival_slack) {
                    seen[y] = true;
                    beaten_by[x].push_back(y);
                }
            }
        }
    });
    // Turned round because the clauses go into the entry that wrongly competes: rivals[y] lists
    // the characters whose drawings y scores too well. This runs on one thread, since several x
    // may append to the same y.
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
        // The pointers stay valid because chars is not resized here, and the threads change only
        // entries, not the subjects they all read.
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

}  // namespace

std::vector<StrokeSection> BuildSections(const std::vector<SourceCharacter> &characters,
                                         const BuildOptions &options) {
    // The map yields the sections in ascending stroke count, and appending keeps the order of the
    // input within each section.
    std::map<uint32_t, std::vector<SectionCharacter>> by_count;
    for (const auto &c : characters) {
        SectionCharacter sc;
        sc.source = &c;
        sc.entry.code = c.code;
        for (const auto &stroke : c.strokes) {
            sc.entry.descriptions.push_back(DescribeStroke(stroke));
            sc.codes.push_back(DescriptionCodes(sc.entry.descriptions.back()));
        }
        sc.subject.strokes = c.strokes;
        by_count[static_cast<uint32_t>(c.strokes.size())].push_back(std::move(sc));
    }
    std::vector<StrokeSection> out;
    for (auto &[n, section_chars] : by_count) {
        std::vector<SectionCharacter> &chars = section_chars;  // lambdas capture no bindings
        if (options.add_clauses) {
            ForEachIndex(chars.size(), [&](size_t i) {
                // Each character's drawings come from its own seed.
                DrawingRandom random(0x5EED0000ULL + chars[i].entry.code);
                DrawingVariation variation;
                for (int k = 0; k < options.drawings_per_character; ++k)
                    chars[i].subject.drawings.push_back(
                        MakeDrawing(chars[i].subject.strokes, random, variation));
            });
            // Needs the drawings of the whole section, since each character is compared with all
            // the others.
            AddRelations(chars, options);
        }
        StrokeSection section;
        section.stroke_count = n;
        // Entries are moved out last, once scoring and clause selection no longer need them.
        for (auto &c : chars)
            section.entries.push_back(std::move(c.entry));
        out.push_back(std::move(section));
    }
    return out;
}
