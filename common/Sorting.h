// common/Sorting.h -- sorting: numbers in the order of their decimal texts, and a swap.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace common {

// Sorts a[low..high] by the numbers' decimal texts (100 before 23 before 9). A range whose
// low index is not below its high index is left alone.
void SortArray(std::vector<int32_t>& a, int low, int high);

template <class T>
void SwapVar(T& a, T& b) {
    std::swap(a, b);
}

} // namespace common
