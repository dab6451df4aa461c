// bench/BesideAnchor.h -- a row and its anchor timed in turns in one process: round after
// round one pass of each (every other round the anchor first), each started with the
// processor's caches emptied (benchshop::SecondsOf), so that a load which comes and goes on
// a shared machine falls on both alike.
//
//     benchshop::BesideAnchor(state, 7, [&] { Row(); }, [&] { Anchor(); });
//
// Counters: ratio (the row's median time waited over the anchor's), cpu_ratio (the same in
// this thread's processor time), window_ms and alone_ms (the medians waited) and median_s
// (the row's, the figure the table shows), as InTurnsWithAnchor tells them.
#pragma once

#include <limits>

#include "bench/InTurns.h"

namespace benchshop {

template <class Row, class Anchor>
void BesideAnchor(benchmark::State& state, int rounds, Row&& row, Anchor&& anchor) {
    InTurnsWithAnchor(
        state, rounds, "ratio", std::numeric_limits<double>::infinity(), TimeOf::Waited,
        [&](int) { return SecondsOf(row); }, [&](int) { return SecondsOf(anchor); });
}

} // namespace benchshop
