// common/Amounts.h -- amount checks: what the operator may type as an amount, and cents and
// numbers as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// True when `text` is an amount the operator may type: digits, at most one "." and one
// "-", with a leading numeric value between -9999999.99 and 9999999.99. Empty is valid.
bool IsValidAmount(std::string_view text);

// Cents (or hours in hundredths) as "0.00": no separators, a leading minus sign when
// negative.
std::string CentsText(int64_t cents);
// CentsText's bytes put at `out`, which has room for CentsRoom; how many.
constexpr size_t CentsRoom = 24;
size_t PutCentsText(int64_t cents, char* out);
// The same bytes ending just before `end` (room for CentsRoom before it); how many.
size_t PutCentsTextBefore(int64_t cents, char* end);
// Cents as "###,##0.00": thousands separated by ",", a leading minus sign when negative.
std::string GroupedCents(int64_t cents);
// A count as "##,###,##0".
std::string GroupedCount(int64_t count);
// A figure held as a double (dollars typed or multiplied, a quotient, hours, seconds) as
// "0.00", rounded half away from zero as the format "0.00" rounds it.
std::string TwoDecimals(double figure);

// A customer, work-order, estimate or purchase-order number as "000000"; one outside 0 to
// 999,999 whole, as the general format "000000" gives it.
std::string SixDigits(int32_t n);
// The same of a number read as a double (a recordset's field, Val of a text): one that is
// not whole rounds as the format "000000" rounds it.
std::string SixDigits(double n);

} // namespace common
