#include "look_alikes.h"

#include <utility>

namespace {

// Pairs of look-alikes. Which one goes first is derived from one rule:
// the kana (or the mark) before the other of its pair, which is its small
// form, the katakana drawn like a hiragana, a rarer mark or a kanji; but a
// kanji goes first when KANJIDIC's frequency rank (its F field, the order
// of use in newspaper text) is kKanjiBeforeKana or better. That puts
// 一 (F2) and 二 (F9) before ー and ニ; the next kanji of a pair, 力 (F62)
// and 八 (F92), and every unranked one (卜, 厶, 乂, ...) go after.
constexpr int kKanjiBeforeKana = 10;

struct LookAlike {
    uint16_t kana;
    uint16_t other;
    int other_rank;  // KANJIDIC's F of the other when it is a ranked kanji, else 0
};
constexpr LookAlike kLookAlikes[] = {
    {0x82a0, 0x829f, 0},     // あ ぁ
    {0x82a2, 0x82a1, 0},     // い ぃ
    {0x82a4, 0x82a3, 0},     // う ぅ
    {0x82a6, 0x82a5, 0},     // え ぇ
    {0x82a8, 0x82a7, 0},     // お ぉ
    {0x82c2, 0x82c1, 0},     // つ っ
    {0x82e2, 0x82e1, 0},     // や ゃ
    {0x82e4, 0x82e3, 0},     // ゆ ゅ
    {0x82e6, 0x82e5, 0},     // よ ょ
    {0x82ed, 0x82ec, 0},     // わ ゎ
    {0x8341, 0x8340, 0},     // ア ァ
    {0x8343, 0x8342, 0},     // イ ィ
    {0x8345, 0x8344, 0},     // ウ ゥ
    {0x8347, 0x8346, 0},     // エ ェ
    {0x8349, 0x8348, 0},     // オ ォ
    {0x8363, 0x8362, 0},     // ツ ッ
    {0x8384, 0x8383, 0},     // ヤ ャ
    {0x8386, 0x8385, 0},     // ユ ュ
    {0x8388, 0x8387, 0},     // ヨ ョ
    {0x838f, 0x838e, 0},     // ワ ヮ
    {0x834a, 0x8395, 0},     // カ ヵ
    {0x8350, 0x8396, 0},     // ケ ヶ
    {0x82d6, 0x8377, 0},     // へ ヘ
    {0x82d7, 0x8378, 0},     // べ ベ
    {0x82d8, 0x8379, 0},     // ぺ ペ
    {0x8142, 0x814b, 0},     // 。 ゜
    {0x8141, 0x8152, 0},     // 、 ヽ
    {0x8152, 0x98a4, 0},     // ヽ 丶
    {0x834a, 0x97cd, 62},    // カ 力
    {0x8367, 0x966d, 0},     // ト 卜
    {0x838d, 0x8cfb, 284},   // ロ 口
    {0x838d, 0x9a98, 0},     // ロ 囗
    {0x8347, 0x8d48, 299},   // エ 工
    {0x8349, 0x8dcb, 1497},  // オ 才
    {0x835e, 0x975b, 924},   // タ 夕
    {0x836b, 0x9694, 1874},  // ヌ 又
    {0x836d, 0x98a6, 0},     // ノ 丿
    {0x836e, 0x94aa, 92},    // ハ 八
    {0x8371, 0x99b6, 0},     // ヒ 匕
    {0x8380, 0x99d1, 0},     // ム 厶
    {0x8381, 0x98a7, 0},     // メ 乂
    {0x838b, 0x9958, 0},     // ル 儿
    {0x836a, 0x93f1, 9},     // ニ 二
    {0x815b, 0x88ea, 2},     // ー 一
};

constexpr bool OtherFirst(const LookAlike &pair) {
    return pair.other_rank > 0 && pair.other_rank <= kKanjiBeforeKana;
}
constexpr uint16_t Common(const LookAlike &pair) {
    return OtherFirst(pair) ? pair.other : pair.kana;
}

uint16_t CodeOf(const PickSlot &pick) {
    return static_cast<uint16_t>(pick.entry[0] << 8 | pick.entry[1]);
}

// The index of the pick of code, or count when there is none.
uint32_t Find(const PickSlot *picks, uint32_t count, uint16_t code) {
    uint32_t k = 0;
    while (k < count && CodeOf(picks[k]) != code) {
        k++;
    }
    return k;
}

// The other of a pair that code is one of.
uint16_t PartnerOf(const LookAlike &pair, uint16_t code) {
    return pair.kana == code ? pair.other : pair.kana;
}

// The picks while their look-alikes are placed.
struct Placing {
    PickSlot *picks;
    uint32_t *count;
    bool kept[kPickLimit] = {};  // one of a pair placed so far
};

// Whether picks[k] is the more common one of a pair both of which are among
// the picks.
bool CommonOfAPair(const Placing &list, uint32_t k) {
    uint16_t code = CodeOf(list.picks[k]);
    for (const LookAlike &pair : kLookAlikes) {
        bool common = Common(pair) == code;
        if (common && Find(list.picks, *list.count, PartnerOf(pair, code)) < *list.count) {
            return true;
        }
    }
    return false;
}

// The pick of a full list that gives way to partner, found for picks[at]:
// the last one below it that is neither one of a pair placed so far, nor
// the more common one of a pair among the picks, nor likelier than partner
// by more than kLookAlikeMargin; count when none.
uint32_t GivingWay(const Placing &list, uint32_t at, const PickSlot &partner) {
    for (uint32_t k = *list.count - 1; k > at; k--) {
        bool much_likelier = list.picks[k].score + kLookAlikeMargin < partner.score;
        if (!much_likelier && !list.kept[k] && !CommonOfAPair(list, k)) {
            return k;
        }
    }
    return *list.count;
}

// Puts pick right after picks[at]; in a full list the one that gives way
// (always below picks[at]) leaves. False when none can.
bool InsertAfter(Placing *list, uint32_t at, PickSlot pick) {
    PickSlot *picks = list->picks;
    bool *kept = list->kept;
    uint32_t *count = list->count;
    if (*count == kPickLimit) {
        uint32_t out = GivingWay(*list, at, pick);
        if (out == *count) {
            return false;
        }
        for (uint32_t k = out; k + 1 < *count; k++) {
            picks[k] = picks[k + 1];
            kept[k] = kept[k + 1];
        }
        --*count;
    }
    for (uint32_t k = *count; k > at + 1; k--) {
        picks[k] = picks[k - 1];
        kept[k] = kept[k - 1];
    }
    picks[at + 1] = pick;
    ++*count;
    return true;
}

}  // namespace

void PlaceLookAlikes(PickSlot *picks, uint32_t *count, const LookAlikeFinder &find) {
    // The pairs of the better picks first; a pair once placed keeps its
    // places against the later ones.
    Placing list{picks, count};
    for (uint32_t rank = 0; rank < *count; rank++) {
        uint16_t code = CodeOf(picks[rank]);
        for (const LookAlike &pair : kLookAlikes) {
            if (pair.kana != code && pair.other != code) {
                continue;
            }
            uint16_t other = PartnerOf(pair, code);
            if (Find(picks, *count, other) == *count) {
                PickSlot found;
                if (!find(other, &found) || !InsertAfter(&list, Find(picks, *count, code), found)) {
                    continue;
                }
            }
            uint32_t here = Find(picks, *count, code);
            uint32_t there = Find(picks, *count, other);
            uint32_t common = code == Common(pair) ? here : there;
            uint32_t rarer = code == Common(pair) ? there : here;
            bool common_first = picks[common].score <= picks[rarer].score + kLookAlikeMargin;
            if (common_first != (common < rarer)) {
                std::swap(picks[common], picks[rarer]);
            }
            list.kept[here] = list.kept[there] = true;
        }
    }
}
