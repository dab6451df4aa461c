// bench/InTurns.h -- one figure at two sizes of a shop, measured in turns: a pass at the
// smaller size, then one at the larger, round after round (every other round the larger
// first), and each size's median taken. A load that comes and goes on a shared machine
// falls on both alike, and neither size is timed in a loop of its own passes, where a small
// shop's bytes would all stay in the processor's cache from one pass to the next while a
// big one's cannot.
//
//     void BM_Growth(benchmark::State& state) {
//         benchshop::InTurns(state, 15, 20000, 200000, [](int64_t size) { return SecondsOf(...); });
//     }
//
// Counters: small_ms and big_ms (the medians of the time a clerk waits), median_s (the
// larger size's, the figure the table shows), size_ratio (big over small in the processor
// time the pass itself takes) and wall_ratio (the same in the time waited).
//
// The growth is told in processor time because a core shared with another busy program
// makes the time waited grow by steps of the scheduler's slice: a pass shorter than a
// slice mostly runs whole before the other program gets the core, a longer one always
// shares it, and the median of the short one alone escapes the load. Reading the files
// from the system's cache and faulting fresh memory are the pass's own processor time.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <malloc.h>
#include <time.h>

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

// One pass's time: waited (wall) and spent by this thread on the processor, in and out of
// the system (cpu).
struct PassTime {
    double Wall = 0;
    double Cpu = 0;
};

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The time `pass` takes, started with the caches emptied, as a clerk's run finds them
// after other work: a small shop's bytes are not left in them by the setup or a pass before.
// The heap's free memory goes back to the system first too: the allocator keeps what a larger
// pass freed, so the smaller size ran in memory already mapped while the larger faulted its
// own in fresh (at 200 employees 38 page faults a payroll report, at 400 some 2,200), and its
// growth told the allocator's history rather than the work.
template <class Pass>
PassTime SecondsOf(Pass&& pass) {
    EmptyTheCaches();
    malloc_trim(0);
    const double cpu = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    pass();
    const auto stop = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(stop - start).count(), ThreadSeconds() - cpu};
}

// The times of a series of passes, in their order.
struct PassTimes {
    std::vector<double> Wall, Cpu;
    void Add(const PassTime& t) {
        Wall.push_back(t.Wall);
        Cpu.push_back(t.Cpu);
    }
};

// `first(r)` and `second(r)` time round r's passes (PassTime), every other round the second
// first, so that neither always follows the other.
template <class First, class Second>
void Alternately(int rounds, First&& first, Second&& second, PassTimes& firstTimes, PassTimes& secondTimes) {
    for (int r = 0; r < rounds; ++r)
        if (r % 2 == 0) {
            firstTimes.Add(first(r));
            secondTimes.Add(second(r));
        } else {
            secondTimes.Add(second(r));
            firstTimes.Add(first(r));
        }
}

// `timed(size)` sets the shop of that size up as it needs, untimed, and returns the time of
// one pass (SecondsOf).
template <class Timed>
void InTurns(benchmark::State& state, int rounds, int64_t small, int64_t big, Timed&& timed) {
    PassTimes smallTimes, bigTimes;
    for (auto _ : state)
        Alternately(
            rounds, [&](int) { return timed(small); }, [&](int) { return timed(big); }, smallTimes, bigTimes);
    const double s = MedianOf(smallTimes.Wall), b = MedianOf(bigTimes.Wall);
    const double sc = MedianOf(smallTimes.Cpu), bc = MedianOf(bigTimes.Cpu);
    state.counters["small_ms"] = s * 1e3;
    state.counters["big_ms"] = b * 1e3;
    state.counters["median_s"] = b;
    state.counters["size_ratio"] = sc > 0 ? bc / sc : 0;
    state.counters["wall_ratio"] = s > 0 ? b / s : 0;
}

// A figure beside its anchor over the same bytes, in turns: `figure(r)` and `anchor(r)`
// time round r's passes (SecondsOf), every other round the anchor first, and the medians
// are set side by side. Counters: ratio (the figure over its anchor in processor time, as
// the growth is told above), wall_ratio (the same in the time waited), figure_ms and
// anchor_ms (medians of the time waited) and median_s (the figure's, the table's figure).
template <class Figure, class Anchor>
void BesideItsAnchor(benchmark::State& state, int rounds, Figure&& figure, Anchor&& anchor) {
    PassTimes figureTimes, anchorTimes;
    for (auto _ : state) Alternately(rounds, figure, anchor, figureTimes, anchorTimes);
    const double f = MedianOf(figureTimes.Wall), a = MedianOf(anchorTimes.Wall);
    const double fc = MedianOf(figureTimes.Cpu), ac = MedianOf(anchorTimes.Cpu);
    state.counters["ratio"] = ac > 0 ? fc / ac : 0;
    state.counters["wall_ratio"] = a > 0 ? f / a : 0;
    state.counters["figure_ms"] = f * 1e3;
    state.counters["anchor_ms"] = a * 1e3;
    state.counters["median_s"] = f;
}

} // namespace benchshop
