// common/FirstIndex.h -- a hashed index over a cache held in a table: for a key, the first
// position (from 0) whose entry holds it, as a scan from the front finds it.
//
// The index holds positions only; the keys stay in the table and are read through the
// caller's keyAt(position). Entries appended to the table are indexed at the next Find; the
// table's owner calls Clear whenever an entry's key changes, an entry goes or the entries
// move, and the next Find indexes the table again:
//
//     int32_t FindTag(int32_t number) {
//         return byNumber_.Find(number, Count(), [&](int32_t i) { return tags_[i].Number; });
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace common {

template <class Key, class Hash = std::hash<Key>>
class FirstIndex {
public:
    void Clear() {
        slots_.clear();
        indexed_ = 0;
    }

    // The first position below `count` holding `key`; -1 when none does.
    template <class KeyAt>
    int32_t Find(const Key& key, int32_t count, const KeyAt& keyAt) {
        if (count < indexed_) Clear();   // the table was cut short without a word
        if (count > indexed_) IndexUpTo(count, keyAt);
        if (slots_.empty()) return -1;
        for (size_t s = SlotOf(key);; s = (s + 1) & Mask()) {
            const int32_t at = slots_[s];
            if (at < 0) return -1;
            if (keyAt(at) == key) return at;
        }
    }

private:
    size_t Mask() const { return slots_.size() - 1; }

    // Fibonacci hashing spreads keys that share their low bits (numbers by tens, say).
    size_t SlotOf(const Key& key) const {
        const uint64_t h = static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> (64 - bits_));
    }

    // A position whose key an earlier position already holds is left out: the first wins.
    template <class KeyAt>
    void Insert(int32_t position, const KeyAt& keyAt) {
        const Key key = keyAt(position);
        size_t s = SlotOf(key);
        for (; slots_[s] >= 0; s = (s + 1) & Mask())
            if (keyAt(slots_[s]) == key) return;
        slots_[s] = position;
    }

    template <class KeyAt>
    void IndexUpTo(int32_t count, const KeyAt& keyAt) {
        // At most half the slots are taken, so a probe ends soon at a free one.
        if (static_cast<size_t>(count) * 2 > slots_.size()) {
            bits_ = 4;
            while ((size_t{1} << bits_) < static_cast<size_t>(count) * 2) ++bits_;
            slots_.assign(size_t{1} << bits_, -1);
            indexed_ = 0;
        }
        for (int32_t i = indexed_; i < count; ++i) Insert(i, keyAt);
        indexed_ = count;
    }

    std::vector<int32_t> slots_;   // positions, -1 for a free slot; a power of two of them
    int bits_ = 0;
    int32_t indexed_ = 0;          // positions below this are in the slots
};

} // namespace common
