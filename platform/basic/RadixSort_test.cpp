#include "platform/basic/RadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
    uint64_t key[3];
    uint32_t place;   // where it came, to see that equal keys keep their order
};

// Items whose key words are drawn from few values (so that many keys are equal, and many
// bytes alike), over the sizes where the sort changes its way.
std::vector<Item> Items(size_t n, std::mt19937_64& rng, int spread) {
    std::vector<Item> items(n);
    for (size_t i = 0; i < n; ++i) {
        for (uint64_t& w : items[i].key) {
            w = 0x2020202020202020ULL;   // the blanks after most names
            for (int b = 0; b < 8; ++b)
                if (static_cast<int>(rng() % 8) < spread) w ^= (rng() % 4) << (8 * b);
        }
        items[i].place = static_cast<uint32_t>(i);
    }
    return items;
}

template <size_t Words>
void ExpectSortedAsStableSortSorts(std::vector<Item> items, size_t fromByte) {
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](const Item& x, const Item& y) {
        return std::lexicographical_compare(x.key, x.key + Words, y.key, y.key + Words);
    });
    std::vector<Item> room(items.size());
    const Item* sorted = basic::RadixSort<Words>(items.data(), room.data(), items.size(), fromByte,
                                                 [](const Item& i, size_t w) { return i.key[w]; });
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(sorted[i].place, expected[i].place) << "at " << i << " of " << items.size();
    }
}

TEST(RadixSort, SortsAsAStableSortOverEverySizeAndSpread) {
    std::mt19937_64 rng(3);
    for (size_t n : {0, 1, 2, 31, 32, 33, 100, 257, 5000, 60000})
        for (int spread : {0, 1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << n << " items, spread " << spread);
            ExpectSortedAsStableSortSorts<1>(Items(n, rng, spread), 0);
            ExpectSortedAsStableSortSorts<3>(Items(n, rng, spread), 0);
        }
}

TEST(RadixSort, StartsAtTheFirstByteThatMayDiffer) {
    std::mt19937_64 rng(4);
    std::vector<Item> items = Items(3000, rng, 4);
    for (Item& i : items) i.key[0] = 0x4142434445464748ULL;   // the first word alike in all
    ExpectSortedAsStableSortSorts<3>(items, 8);
    for (Item& i : items) i.key[1] = (i.key[1] & 0xFFFFFFFFULL) | 0x5A5A5A5A00000000ULL;
    ExpectSortedAsStableSortSorts<3>(items, 12);
}

TEST(RadixSort, ItemsInOrderAndInReverseOrder) {
    std::vector<Item> items(1000);
    for (size_t i = 0; i < items.size(); ++i) items[i] = {{i / 3, 0, 0}, static_cast<uint32_t>(i)};
    ExpectSortedAsStableSortSorts<1>(items, 0);
    std::reverse(items.begin(), items.end());
    ExpectSortedAsStableSortSorts<1>(items, 0);
    for (Item& i : items) i.key[0] = ~i.key[0];   // high bytes set
    ExpectSortedAsStableSortSorts<1>(items, 0);
}

// The second form over numbers alike above their low bits, as the part list's parts are once
// split by their top bits, and the split itself.
TEST(RadixSort, TheLowBitsFormSortsAsAStableSortAndTheSplitKeepsTheOrder) {
    std::mt19937_64 rng(5);
    for (size_t n : {0, 1, 3, 100, 4095, 4096, 30000})
        for (int lowBits : {0, 8, 20, 52, 64}) {
            SCOPED_TRACE(testing::Message() << n << " items, " << lowBits << " low bits");
            const uint64_t low = lowBits == 64 ? ~uint64_t{0} : (uint64_t{1} << lowBits) - 1;
            const uint64_t top = rng() & ~low;
            std::vector<Item> items(n);
            for (size_t i = 0; i < n; ++i) {
                uint64_t k = rng() % 3 == 0 ? rng() % 50 : rng();   // many equal keys
                items[i] = {{top | (k & low), 0, 0}, static_cast<uint32_t>(i)};
            }
            std::vector<Item> expected = items;
            std::stable_sort(expected.begin(), expected.end(), [](const Item& x, const Item& y) { return x.key[0] < y.key[0]; });
            std::vector<Item> room(n);
            const Item* sorted =
                basic::RadixSortLowBits(items.data(), room.data(), n, lowBits, [](const Item& i) { return i.key[0]; });
            for (size_t i = 0; i < n; ++i) ASSERT_EQ(sorted[i].place, expected[i].place) << "at " << i;
        }
    // One pass by the top 4 bits puts each item at its digit's next place, in order.
    std::vector<Item> items(1000), out(1000);
    for (size_t i = 0; i < items.size(); ++i) items[i] = {{rng(), 0, 0}, static_cast<uint32_t>(i)};
    uint32_t at[16] = {};
    for (const Item& i : items) ++at[i.key[0] >> 60];
    for (uint32_t d = 0, sum = 0; d < 16; ++d) {
        const uint32_t c = at[d];
        at[d] = sum;
        sum += c;
    }
    basic::ScatterByDigit(items.data(), out.data(), items.size(), at, 60, 15, [](const Item& i) { return i.key[0]; });
    for (size_t i = 1; i < out.size(); ++i) {
        ASSERT_LE(out[i - 1].key[0] >> 60, out[i].key[0] >> 60);
        if (out[i - 1].key[0] >> 60 == out[i].key[0] >> 60) {
            ASSERT_LT(out[i - 1].place, out[i].place);
        }
    }
}

} // namespace
