// platform/os/KeptRoom.h -- the room of big arrays kept from one use for the next: at a shop's
// size a list's or a search's arrays take tens of megabytes, which a fresh window would
// otherwise map and touch anew (HugePages.h) before its first result.
//
//     static os::HugeVector<int32_t> kept;    // never destroyed where a use may outlive it
//     os::TakeRoom(rows, kept);               // rows empty, with the larger room of the two
//     ...
//     os::KeepRoom(rows, kept);               // done: the larger room kept, rows let go
#pragma once

#include <utility>

namespace os {

// `v` emptied, given the room of `kept` where that is the larger (to be written over).
template <class V>
void TakeRoom(V& v, V& kept) {
    if (kept.capacity() > v.capacity()) v.swap(kept);
    v.clear();
}

// The room of `v`, which is done with, kept in `kept` where it is the larger; `v` is left
// empty and the smaller room let go.
template <class V>
void KeepRoom(V& v, V& kept) {
    v.clear();
    if (v.capacity() > kept.capacity()) v.swap(kept);
    v = V();
}

} // namespace os
