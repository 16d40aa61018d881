/*
 * Writes and reads back the block of stroke-count bit sets that trails a template file's
 * terminator. The writer sorts the codes and drops repeats so that they rise strictly, which the
 * checker demands on reading. DrawnCountAt checks no bounds, so DrawnCountRecords has to accept
 * the bytes first.
 */
#include "drawn_counts.h"

#include <algorithm>
#include <cstring>

#include "big_endian.h"

void AppendDrawnCounts(std::string &out, std::vector<DrawnCount> counts) {
    if (counts.empty())
        return;
    std::stable_sort(counts.begin(), counts.end(),
                     [](const DrawnCount &a, const DrawnCount &b) { return a.code < b.code; });
    // unique drops only neighbours, so it needs the sort above, whose stability decides which of
    // two equal codes stays.
    counts.erase(
        std::unique(counts.begin(), counts.end(),
                    [](const DrawnCount &a, const DrawnCount &b) { return a.code == b.code; }),
        counts.end());
    out.append(kDrawnCountMagic, kDrawnCountMagicSize);
    AppendBigEndian(out, static_cast<uint32_t>(counts.size()));
    for (const DrawnCount &c : counts) {
        AppendBigEndian(out, c.code, 2);
        AppendBigEndian(out, c.counts);
    }
}

std::optional<size_t> DrawnCountRecords(const uint8_t *bytes, size_t size) {
    if (size < kDrawnCountMagicSize || memcmp(bytes, kDrawnCountMagic, kDrawnCountMagicSize) != 0)
        return 0;
    if (size < kDrawnCountHeaderSize)
        return std::nullopt;
    size_t count = ReadBigEndian(bytes + kDrawnCountMagicSize);
    // Dividing the size, not multiplying the count from the file, can't overflow: 24 bytes leave
    // 12, so only a count of 2 passes.
    if ((size - kDrawnCountHeaderSize) / kDrawnCountSize != count ||
        (size - kDrawnCountHeaderSize) % kDrawnCountSize != 0)
        return std::nullopt;
    for (size_t k = 0; k < count; k++) {
        DrawnCount c = DrawnCountAt(bytes, k);
        if (c.counts == 0 || (k > 0 && DrawnCountAt(bytes, k - 1).code >= c.code))
            return std::nullopt;
    }
    return count;
}

DrawnCount DrawnCountAt(const uint8_t *bytes, size_t k) {
    const uint8_t *at = bytes + kDrawnCountHeaderSize + k * kDrawnCountSize;
    return DrawnCount{static_cast<uint16_t>(ReadBigEndian(at, 2)), ReadBigEndian(at + 2)};
}
