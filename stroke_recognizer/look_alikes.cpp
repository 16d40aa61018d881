#include "look_alikes.h"

namespace {

// Pairs of look-alikes, the more common one first: the large kana before
// the small, hiragana before katakana, katakana before the kanji they look
// like, but for 一 and 二, two of the most frequent kanji.
struct LookAlike {
    uint16_t common;
    uint16_t rarer;
};
constexpr LookAlike kLookAlikes[] = {
    {0x82a0, 0x829f},  // あ ぁ
    {0x82a2, 0x82a1},  // い ぃ
    {0x82a4, 0x82a3},  // う ぅ
    {0x82a6, 0x82a5},  // え ぇ
    {0x82a8, 0x82a7},  // お ぉ
    {0x82c2, 0x82c1},  // つ っ
    {0x82e2, 0x82e1},  // や ゃ
    {0x82e4, 0x82e3},  // ゆ ゅ
    {0x82e6, 0x82e5},  // よ ょ
    {0x82ed, 0x82ec},  // わ ゎ
    {0x8341, 0x8340},  // ア ァ
    {0x8343, 0x8342},  // イ ィ
    {0x8345, 0x8344},  // ウ ゥ
    {0x8347, 0x8346},  // エ ェ
    {0x8349, 0x8348},  // オ ォ
    {0x8363, 0x8362},  // ツ ッ
    {0x8384, 0x8383},  // ヤ ャ
    {0x8386, 0x8385},  // ユ ュ
    {0x8388, 0x8387},  // ヨ ョ
    {0x838f, 0x838e},  // ワ ヮ
    {0x834a, 0x8395},  // カ ヵ
    {0x8350, 0x8396},  // ケ ヶ
    {0x82d6, 0x8377},  // へ ヘ
    {0x82d7, 0x8378},  // べ ベ
    {0x82d8, 0x8379},  // ぺ ペ
    {0x834a, 0x97cd},  // カ 力
    {0x8367, 0x966d},  // ト 卜
    {0x838d, 0x8cfb},  // ロ 口
    {0x8347, 0x8d48},  // エ 工
    {0x835e, 0x975b},  // タ 夕
    {0x836e, 0x94aa},  // ハ 八
    {0x8380, 0x99d1},  // ム 厶
    {0x93f1, 0x836a},  // 二 ニ
    {0x88ea, 0x815b},  // 一 ー
};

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

// Puts pick right after picks[at]; when the list is full the last pick
// below picks[at] that is not kept gives way, or when picks[at] is the last
// the one just above it if it is not kept. False when none can.
bool InsertAfter(PickSlot *picks, bool *kept, uint32_t *count, uint32_t at, PickSlot pick) {
    if (*count == kPickLimit) {
        uint32_t out = kPickLimit;
        for (uint32_t k = at + 1; k < kPickLimit; k++) {
            out = kept[k] ? out : k;
        }
        if (out == kPickLimit && at == kPickLimit - 1 && !kept[at - 1]) {
            out = at - 1;
        }
        if (out == kPickLimit) {
            return false;
        }
        for (uint32_t k = out; k + 1 < *count; k++) {
            picks[k] = picks[k + 1];
            kept[k] = kept[k + 1];
        }
        --*count;
        at = at > out ? at - 1 : at;
    }
    for (uint32_t k = *count; k > at + 1; k--) {
        picks[k] = picks[k - 1];
        kept[k] = kept[k - 1];
    }
    picks[at + 1] = pick;
    kept[at + 1] = false;
    ++*count;
    return true;
}

}  // namespace

void PlaceLookAlikes(PickSlot *picks, uint32_t *count, const LookAlikeFinder &find) {
    // The pairs of the better picks first; a pair once placed keeps its
    // places against the later ones.
    bool kept[kPickLimit + 1] = {};
    for (uint32_t rank = 0; rank < *count; rank++) {
        uint16_t code = CodeOf(picks[rank]);
        for (const LookAlike &pair : kLookAlikes) {
            if (pair.common != code && pair.rarer != code) {
                continue;
            }
            uint16_t other = pair.common == code ? pair.rarer : pair.common;
            uint32_t here = Find(picks, *count, code);
            if (Find(picks, *count, other) == *count) {
                PickSlot found;
                if (!find(other, &found) || !InsertAfter(picks, kept, count, here, found)) {
                    continue;
                }
            }
            here = Find(picks, *count, code);
            uint32_t there = Find(picks, *count, other);
            uint32_t common = code == pair.common ? here : there;
            uint32_t rarer = code == pair.common ? there : here;
            bool common_first = picks[common].score <= picks[rarer].score + kLookAlikeMargin;
            if (common_first != (common < rarer)) {
                PickSlot swapped = picks[common];
                picks[common] = picks[rarer];
                picks[rarer] = swapped;
            }
            kept[here] = kept[there] = true;
        }
    }
}
