// Characters of the same shape: a small kana and its large form, a
// hiragana and the katakana drawn alike, a katakana and the kanji it looks
// like. A drawing can't tell them apart, so the order-tolerant ranking
// names both of a pair among its five where no likelier candidate has to
// give way, the more common one first unless their costs say otherwise.
#pragma once

#include <cstdint>
#include <functional>

#include "stroke_records.h"

// Costs of a pair closer than this are ties: the more common one goes
// first.
constexpr uint64_t kLookAlikeMargin = 150;

// Finds the best template of a character (by its Shift JIS code) for the
// drawing: its cost and entry; false when it has none.
using LookAlikeFinder = std::function<bool(uint16_t code, PickSlot *found)>;

// For every pair of look-alikes of which one is among the count picks
// (at most kPickLimit), the pairs of the better picks first: puts the other
// right after it when it is missing (found through find; when the list is
// full the last pick below it gives way, but never one of a pair placed
// before, the more common one of a pair among the picks or one whose cost
// is more than kLookAlikeMargin below the other's: without such a pick the
// other is not named), then puts the more common one of the two first
// unless its cost is more than kLookAlikeMargin above the other's.
void PlaceLookAlikes(PickSlot *picks, uint32_t *count, const LookAlikeFinder &find);
