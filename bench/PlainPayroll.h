// bench/PlainPayroll.h -- the payroll report's fields cut out of an entry's bytes by hand, for
// the strict passes of the payroll benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace benchshop {

// The fields the report prints, at their offsets in the file's layout: date, employee, gross,
// FICA, Medicare, state and local income tax, insurance, savings, uniform.
constexpr size_t PrintedFieldOffsets[] = {0, 4, 12, 17, 21, 33, 37, 256 + 18, 256 + 23, 256 + 31};

inline int64_t PrintedFieldsOf(const char* entry) {
    int64_t sum = 0;
    for (const size_t off : PrintedFieldOffsets) {
        int32_t v;
        std::memcpy(&v, entry + off, sizeof v);
        sum += v;
    }
    return sum;
}

} // namespace benchshop
