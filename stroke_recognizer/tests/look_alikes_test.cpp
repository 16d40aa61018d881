// Look-alikes in the ranking: both of a pair among the five, the more
// common one first unless the costs say otherwise.
#include "look_alikes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Entries of two code bytes, kept alive for the picks that point at them.
struct Entries {
    std::map<uint16_t, std::vector<uint8_t>> bytes;
    const uint8_t *Of(uint16_t code) {
        auto [at, added] =
            bytes.try_emplace(code, std::vector<uint8_t>{static_cast<uint8_t>(code >> 8),
                                                         static_cast<uint8_t>(code & 0xFF), 0});
        return at->second.data();
    }
};

std::string Order(const PickSlot *picks, uint32_t count) {
    std::string out;
    for (uint32_t k = 0; k < count; k++) {
        char text[16];
        std::snprintf(text, sizeof text, "%02x%02x:%u ", picks[k].entry[0], picks[k].entry[1],
                      static_cast<unsigned>(picks[k].score));
        out += text;
    }
    return out;
}

using Picks = std::vector<std::pair<uint16_t, Score>>;

struct Case {
    Picks picks;
    std::map<uint16_t, Score> findable;  // what the finder knows
    std::string expected;
};

void ExpectPlaced(const Case &c) {
    Entries entries;
    PickSlot picks[kPickLimit];
    uint32_t count = 0;
    for (auto [code, score] : c.picks) {
        picks[count++] = PickSlot{score, entries.Of(code)};
    }
    LookAlikeFinder find = [&](uint16_t code, PickSlot *found) {
        auto at = c.findable.find(code);
        if (at == c.findable.end()) {
            return false;
        }
        *found = PickSlot{at->second, entries.Of(code)};
        return true;
    };
    PlaceLookAlikes(picks, &count, find);
    EXPECT_EQ(Order(picks, count), c.expected);
}

const uint16_t a = 0x82a0, small_a = 0x829f;      // あ ぁ
const uint16_t ka = 0x834a, power = 0x97cd;       // カ 力
const uint16_t ya = 0x8384, small_ya = 0x8383;    // ヤ ャ
const uint16_t tsu = 0x82c2, small_tsu = 0x82c1;  // つ っ
const uint16_t wa = 0x838f, small_wa = 0x838e;    // ワ ヮ
const uint16_t other1 = 0x88a0, other2 = 0x88a1, other3 = 0x88a2, other4 = 0x88a3;

TEST(PlaceLookAlikes, BothOfAPairAmongTheFiveTheCommonOneFirst) {
    const Case cases[] = {
        // The small kana ranks first by a tie's width: the large one goes first.
        {{{small_a, 100}, {a, 120}, {other1, 500}}, {}, "82a0:120 829f:100 88a0:500 "},
        // A kanji among the most used goes before the kana it looks like
        // (一 before ー), a rarer one after (ト before 卜).
        {{{0x815b, 100}, {0x88ea, 120}}, {}, "88ea:120 815b:100 "},
        {{{0x966d, 100}, {0x8367, 120}}, {}, "8367:120 966d:100 "},
        // Far apart, the drawing says otherwise: cost order stays.
        {{{small_a, 100}, {a, 400}}, {}, "829f:100 82a0:400 "},
        // The partner is missing: it is found and put next to the pick.
        {{{other1, 50}, {a, 100}, {other2, 500}},
         {{small_a, 110}},
         "88a0:50 82a0:100 829f:110 88a1:500 "},
        // Two pairs with a partner missing each in a full list: the last
        // two others give way.
        {{{a, 10}, {ya, 20}, {other1, 30}, {other2, 40}, {other3, 50}},
         {{small_a, 60}, {small_ya, 70}},
         "82a0:10 829f:60 8384:20 8383:70 88a0:30 "},
        // A pair placed keeps its places against a later one.
        {{{0x82ea, 10}, {0x82cb, 20}, {0x82ed, 30}, {ya, 40}, {other1, 50}},
         {{0x82ec, 35}, {small_ya, 45}},
         "82ea:10 82cb:20 82ed:30 82ec:35 8384:40 "},
        // A pair placed below a later pick keeps both places.
        {{{a, 10}, {other1, 20}, {ya, 30}, {other2, 40}, {small_a, 50}},
         {{small_ya, 60}},
         "82a0:10 88a0:20 8384:30 8383:60 829f:50 "},
        // A partner the templates lack is not named.
        {{{other1, 10}, {a, 20}}, {}, "88a0:10 82a0:20 "},
    };
    for (const Case &c : cases) {
        ExpectPlaced(c);
    }
}

// A full list makes room for a missing partner only below its pick, and
// never from a candidate the costs rank well above the partner.
TEST(PlaceLookAlikes, NoLikelierCandidateGivesWay) {
    const Picks a_among_others = {{other1, 10}, {a, 20}, {other2, 30}, {other3, 40}, {other4, 50}};
    const Picks pair_below = {{other1, 10}, {other2, 20}, {wa, 30}, {small_tsu, 40}, {tsu, 41}};
    const Case cases[] = {
        // The last of the others below gives way to a partner within the
        // tie's width (150) of it.
        {a_among_others, {{small_a, 200}}, "88a0:10 82a0:20 829f:200 88a1:30 88a2:40 "},
        // Costed more than that below the partner, it stays.
        {a_among_others, {{small_a, 201}}, "88a0:10 82a0:20 88a1:30 88a2:40 88a3:50 "},
        // The pick is the last: the ones above it are likelier than it and
        // its partner, none gives way, however close.
        {{{other1, 10}, {other2, 20}, {other3, 30}, {other4, 40}, {power, 50}},
         {{ka, 60}},
         "88a0:10 88a1:20 88a2:30 88a3:40 97cd:50 "},
        // Of a pair below not placed yet, the rarer one gives way, the
        // more common one stays.
        {pair_below, {{small_wa, 50}}, "88a0:10 88a1:20 838f:30 838e:50 82c2:41 "},
        // Its rarer one costed well below the partner stays too, and the
        // pair is put in order.
        {pair_below, {{small_wa, 200}}, "88a0:10 88a1:20 838f:30 82c2:41 82c1:40 "},
    };
    for (const Case &c : cases) {
        ExpectPlaced(c);
    }
}

}  // namespace
