// How long fude takes to open its lookup file (map it and check its index)
// and to find the entry of a candidate: the first opening, then the median
// and the largest of many, in milliseconds.
//
// usage: fude_lookup_open LOOKUP
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "lookup_map.h"

namespace {

constexpr int kRounds = 200;
constexpr uint16_t kWord = 0x8cea;  // 語

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fputs("usage: fude_lookup_open LOOKUP\n", stderr);
        return 2;
    }
    std::vector<double> opens, finds;
    for (int round = 0; round < kRounds; round++) {
        LookupMap lookup;
        std::string error;
        auto start = std::chrono::steady_clock::now();
        if (!LookupOpen(lookup, argv[1], error)) {
            std::fprintf(stderr, "fude_lookup_open: %s\n", error.c_str());
            return 1;
        }
        auto opened = std::chrono::steady_clock::now();
        bool found = lookup.table.Find(kWord).has_value();
        auto done = std::chrono::steady_clock::now();
        LookupClose(lookup);
        if (!found) {
            std::fprintf(stderr, "fude_lookup_open: %s has no entry for 語\n", argv[1]);
            return 1;
        }
        opens.push_back(Milliseconds(opened - start));
        finds.push_back(Milliseconds(done - opened));
    }
    double first = opens.front();
    std::sort(opens.begin(), opens.end());
    std::sort(finds.begin(), finds.end());
    std::printf("first %.3f ms, median %.3f ms, max %.3f ms; an entry found in %.4f ms (median)\n",
                first, opens[opens.size() / 2], opens.back(), finds[finds.size() / 2]);
    return 0;
}
