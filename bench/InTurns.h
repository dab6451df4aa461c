// bench/InTurns.h -- one figure at two sizes of a shop, measured in turns: a pass at the
// smaller size, then one at the larger, round after round, and each size's median taken.
// A load that comes and goes on a shared machine falls on both alike, and neither size is
// timed in a loop of its own passes, where a small shop's bytes would all stay in the
// processor's cache from one pass to the next while a big one's cannot.
//
//     void BM_Growth(benchmark::State& state) {
//         benchshop::InTurns(state, 15, 20000, 200000, [](int64_t size) { return Seconds(...); });
//     }
//
// Counters: small_ms and big_ms (the medians), median_s (the larger size's, the figure the
// table shows) and size_ratio (big over small).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace benchshop {

inline double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Writes over more memory than the processor's caches hold, so that the pass after it finds
// none of its shop's bytes there (the files stay in the system's file cache).
inline void EmptyTheCaches() {
    static std::vector<char> other(size_t(96) << 20, 1);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
}

// The seconds `pass` takes, started with the caches emptied, as a clerk's run finds them
// after other work: a small shop's bytes are not left in them by the setup or a pass before.
template <class Pass>
double SecondsOf(Pass&& pass) {
    EmptyTheCaches();
    const auto start = std::chrono::steady_clock::now();
    pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `timed(size)` sets the shop of that size up as it needs, untimed, and returns the seconds
// of one pass (SecondsOf).
template <class Timed>
void InTurns(benchmark::State& state, int rounds, int64_t small, int64_t big, Timed&& timed) {
    std::vector<double> smallRuns, bigRuns;
    for (auto _ : state)
        for (int r = 0; r < rounds; ++r) {
            smallRuns.push_back(timed(small));
            bigRuns.push_back(timed(big));
        }
    const double s = MedianOf(smallRuns), b = MedianOf(bigRuns);
    state.counters["small_ms"] = s * 1e3;
    state.counters["big_ms"] = b * 1e3;
    state.counters["median_s"] = b;
    state.counters["size_ratio"] = s > 0 ? b / s : 0;
}

} // namespace benchshop
