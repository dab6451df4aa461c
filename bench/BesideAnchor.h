// bench/BesideAnchor.h -- a row and its anchor timed in turns in one process: round after
// round one pass of each (every other round the anchor first), each started with the
// processor's caches emptied (benchshop::SecondsOf), so that a load which comes and goes on
// a shared machine falls on both alike.
//
//     benchshop::BesideAnchor(state, 7, [&] { Row(); }, [&] { Anchor(); });
//
// Counters: ratio (the row's median time waited over the anchor's), cpu_ratio (the same in
// this thread's processor time), row_ms and anchor_ms (the medians waited) and median_s
// (the row's, the figure the table shows).
#pragma once

#include "bench/InTurns.h"

namespace benchshop {

template <class Row, class Anchor>
void BesideAnchor(benchmark::State& state, int rounds, Row&& row, Anchor&& anchor) {
    PassTimes rowTimes, anchorTimes;
    for (auto _ : state)
        Alternately(
            rounds, [&](int) { return SecondsOf(row); }, [&](int) { return SecondsOf(anchor); }, rowTimes,
            anchorTimes);
    const double r = MedianOf(rowTimes.Wall), a = MedianOf(anchorTimes.Wall);
    const double rc = MedianOf(rowTimes.Cpu), ac = MedianOf(anchorTimes.Cpu);
    state.counters["ratio"] = a > 0 ? r / a : 0;
    state.counters["cpu_ratio"] = ac > 0 ? rc / ac : 0;
    state.counters["row_ms"] = r * 1e3;
    state.counters["anchor_ms"] = a * 1e3;
    state.counters["median_s"] = r;
}

} // namespace benchshop
