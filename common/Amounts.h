// common/Amounts.h -- amount checks: what the operator may type as an amount, and cents and
// numbers as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// True when `text` is an amount the operator may type: digits, at most one "." and one
// "-", with a leading numeric value between -9999999.99 and 9999999.99. Empty is valid.
bool IsValidAmount(std::string_view text);

// Cents as "0.00": no separators, a leading minus sign when negative.
std::string CentsText(int64_t cents);

// A customer, work-order, estimate or purchase-order number as "000000"; one outside 0 to
// 999,999 whole, as the general format "000000" gives it.
std::string SixDigits(int32_t n);

} // namespace common
