// platform/basic/RadixSort.h -- the one stable radix sort of the house, for items ordered by
// keys of whole unsigned 64-bit words (a key's bytes packed so that the words order as the
// keys do: a text's bytes big-endian, a number as it is).
//
// The most significant byte first, so that each part goes its own way as soon as its bytes
// differ: a part alike in a byte (the blanks after a name, the top bits of numbers already
// split up) passes on after one look, only the values from the least to the greatest found
// are counted again, and a part of a few items is sorted where it lies. Items of one part
// then lie together, which keeps a big sort's work in the processor's cache.
//
//     const Item* sorted = basic::RadixSort<1>(items, room, n, 0, [](const Item& i, size_t) { return i.key; });
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace basic {

namespace radix {

// Whether `x`'s key goes before `y`'s, word by word from `from`.
template <size_t Words, class T, class Word>
bool KeyBefore(const T& x, const T& y, size_t from, const Word& word) {
    for (size_t w = from; w < Words; ++w) {
        const uint64_t a = word(x, w), b = word(y, w);
        if (a != b) return a < b;
    }
    return false;
}

} // namespace radix

// The `n` items at `a` in the order of their keys, equal keys in the order they came: `Words`
// words each, word(item, w) for w from 0 (compared first), of which bytes 0 to `fromByte` - 1
// (byte 0 the highest of word 0) are alike in all. `b` is room for as many. Returns where the
// result stands, `a` or `b`; the other holds the items in no order.
template <size_t Words, class T, class Word>
T* RadixSort(T* a, T* b, size_t n, size_t fromByte, const Word& word) {
    static_assert(Words > 0);
    assert(n == 0 || (a != nullptr && b != nullptr && a != b));
    assert(fromByte <= 8 * Words);
    // Items mostly come in their order already in the callers' parts (the cache's order): a
    // look that stops at the first pair out of order costs little where they do not.
    size_t inOrder = 1;
    while (inOrder < n && !radix::KeyBefore<Words>(a[inOrder], a[inOrder - 1], 0, word)) ++inOrder;
    if (inOrder >= n) return a;
    for (size_t byte = fromByte; byte < 8 * Words;) {
        if (n <= 32) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = i; j > 0 && radix::KeyBefore<Words>(a[j], a[j - 1], byte / 8, word); --j)
                    std::swap(a[j], a[j - 1]);
            return a;
        }
        const size_t w = byte / 8;
        // The bytes alike in all passed over in one look.
        const uint64_t w0 = word(a[0], w);
        uint64_t differ = 0;
        for (size_t i = 1; i < n; ++i) differ |= word(a[i], w) ^ w0;
        differ &= ~uint64_t{0} >> (8 * (byte % 8));
        if (differ == 0) {
            byte = 8 * (w + 1);
            continue;
        }
        byte = 8 * w + static_cast<size_t>(__builtin_clzll(differ)) / 8;
        const int shift = 8 * (7 - static_cast<int>(byte % 8));
        std::array<uint32_t, 256> count{};
        size_t lo = 255, hi = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t c = (word(a[i], w) >> shift) & 0xFF;
            ++count[c];
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        std::array<uint32_t, 256> at;
        uint32_t sum = 0;
        for (size_t c = lo; c <= hi; ++c) {
            at[c] = sum;
            sum += count[c];
        }
        for (size_t i = 0; i < n; ++i) b[at[(word(a[i], w) >> shift) & 0xFF]++] = a[i];
        for (size_t c = lo, from = 0; c <= hi; from += count[c++]) {
            if (count[c] < 2) continue;
            T* const part = RadixSort<Words>(b + from, a + from, count[c], byte + 1, word);
            if (part != b + from) std::copy(part, part + count[c], b + from);
        }
        return b;
    }
    return a;
}

// Moves the `m` items at `from` to `to` by the digit of their key (`key(item)`, one word) at
// `shift` (`mask` its values), each to the next place of its digit in `at`. Four at a time,
// their digits taken first: one move at a time waits for the place the one before it took,
// when the processor cannot yet tell whether the two digits are the same, and items in a row
// often share a digit.
template <class T, class Key>
void ScatterByDigit(const T* from, T* to, size_t m, uint32_t* at, int shift, uint64_t mask, const Key& key) {
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        const uint64_t d0 = (key(from[i]) >> shift) & mask, d1 = (key(from[i + 1]) >> shift) & mask,
                       d2 = (key(from[i + 2]) >> shift) & mask, d3 = (key(from[i + 3]) >> shift) & mask;
        to[at[d0]++] = from[i];
        to[at[d1]++] = from[i + 1];
        to[at[d2]++] = from[i + 2];
        to[at[d3]++] = from[i + 3];
    }
    for (; i < m; ++i) to[at[(key(from[i]) >> shift) & mask]++] = from[i];
}

// The `m` items at `items` in the order of their keys (`key(item)`, one word, alike in all
// from bit `lowBits` up, `lowBits` at most 64), equal keys in the order they came: passes of
// 13 bits, of 8 for fewer than 4,096 items, every pass's digits counted in one look and a
// digit all share passed over. `scratch` is room for as many. Returns where the result
// stands, `items` or `scratch`.
template <class T, class Key>
T* RadixSortLowBits(T* items, T* scratch, size_t m, int lowBits, const Key& key) {
    constexpr int BigDigit = 13, SmallDigit = 8;
    assert(lowBits >= 0 && lowBits <= 64);
    assert(m == 0 || (items != nullptr && scratch != nullptr && items != scratch));
    if (m < 2) return items;
    const int bits = m >= 4096 ? BigDigit : SmallDigit;   // fewer counts for a few items
    const uint32_t buckets = 1u << bits, mask = buckets - 1;
    const int passes = (lowBits + bits - 1) / bits;
    // Room for either: five passes of 13 bits or eight of 8.
    uint32_t count[(64 + BigDigit - 1) / BigDigit << BigDigit];
    static_assert((64 + SmallDigit - 1) / SmallDigit << SmallDigit <= sizeof count / sizeof count[0]);
    std::fill(count, count + static_cast<size_t>(passes) * buckets, 0u);
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {   // four at a time, as ScatterByDigit moves them
        const uint64_t k0 = key(items[i]), k1 = key(items[i + 1]), k2 = key(items[i + 2]), k3 = key(items[i + 3]);
        for (int p = 0; p < passes; ++p) {
            uint32_t* const c = count + p * buckets;
            const int s = bits * p;
            ++c[(k0 >> s) & mask];
            ++c[(k1 >> s) & mask];
            ++c[(k2 >> s) & mask];
            ++c[(k3 >> s) & mask];
        }
    }
    for (; i < m; ++i) {
        const uint64_t k = key(items[i]);
        for (int p = 0; p < passes; ++p) ++count[p * buckets + ((k >> (bits * p)) & mask)];
    }
    for (int p = 0; p < passes; ++p) {
        uint32_t* const c = count + p * buckets;
        if (c[(key(items[0]) >> (bits * p)) & mask] == m) continue;   // a digit all share
        uint32_t sum = 0;
        for (uint32_t b = 0; b < buckets; ++b) {   // the counts become the buckets' starts
            const uint32_t x = c[b];
            c[b] = sum;
            sum += x;
        }
        ScatterByDigit(items, scratch, m, c, bits * p, mask, key);
        std::swap(items, scratch);
    }
    return items;
}

} // namespace basic
