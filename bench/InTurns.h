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
#include <limits>
#include <utility>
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

// Which time a ratio of passes is told in. Processor time for a pass that reads: a pass
// shorter than the scheduler's slice, on a core shared with a busy program, waits either its
// own time or a whole slice more, and a few such passes swing tenfold. The time waited for a
// pass that forces its writes to disk: the wait for the disk is most of what the clerk waits,
// and no processor's.
enum class TimeOf { Processor, Waited };

// A window's pass beside its anchor's, in turns: round after round one of each (every other
// round the anchor first), each started with the processor's caches emptied (SecondsOf), and
// the medians set side by side. `window(r)` and `alone(r)` time round r's pass (PassTime);
// `ratio` names the counter of the row, told in `time`. Counters: `ratio`, wall_ratio,
// window_ms and alone_ms (medians of the time waited), window_cpu_ms and alone_cpu_ms,
// median_s (the window's, the figure the table shows) and within_goal.
template <class Window, class Alone>
void InTurnsWithAnchor(benchmark::State& state, int rounds, const char* ratio, double goal, TimeOf time,
                       Window&& window, Alone&& alone) {
    PassTimes windowTimes, aloneTimes;
    for (auto _ : state) Alternately(rounds, window, alone, windowTimes, aloneTimes);
    const double w = MedianOf(windowTimes.Wall), a = MedianOf(aloneTimes.Wall);
    const double wc = MedianOf(windowTimes.Cpu), ac = MedianOf(aloneTimes.Cpu);
    const double cpuRatio = ac > 0 ? wc / ac : 0, wallRatio = a > 0 ? w / a : 0;
    const double r = time == TimeOf::Processor ? cpuRatio : wallRatio;
    state.counters[ratio] = r;
    state.counters["wall_ratio"] = wallRatio;
    state.counters["cpu_ratio"] = cpuRatio;
    state.counters["window_ms"] = w * 1e3;
    state.counters["alone_ms"] = a * 1e3;
    state.counters["window_cpu_ms"] = wc * 1e3;
    state.counters["alone_cpu_ms"] = ac * 1e3;
    state.counters["median_s"] = w;
    state.counters["within_goal"] = r > 0 && r <= goal ? 1 : 0;
}

// A figure beside its anchor over the same bytes, told in processor time, with no goal of its
// own (the table holds it).
template <class Figure, class Anchor>
void BesideItsAnchor(benchmark::State& state, int rounds, Figure&& figure, Anchor&& anchor) {
    InTurnsWithAnchor(state, rounds, "ratio", std::numeric_limits<double>::infinity(), TimeOf::Processor,
                      std::forward<Figure>(figure), std::forward<Anchor>(anchor));
}

} // namespace benchshop
