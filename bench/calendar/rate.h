// The timing loop of the calendar benchmark.
#pragma once

#include <chrono>
#include <vector>

// Calls `op` on every item until at least 0.4 s have gone by; returns items
// per second. What the calls return is summed into `sink`, so that no call
// can be left out.
template <typename Item, typename Op>
double rate(const std::vector<Item> &items, Op op, long &sink) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    long rounds = 0;
    double seconds = 0;
    do {
        for (const Item &item : items)
            sink += op(item);
        ++rounds;
        seconds = std::chrono::duration<double>(clock::now() - start).count();
    } while (seconds < 0.4);
    return static_cast<double>(rounds) * static_cast<double>(items.size()) / seconds;
}
