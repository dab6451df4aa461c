// workorders/editor/WoDiscount.h -- the discount a printed work order states and the net amount
// of each charge category after it.
#pragma once

#include <array>
#include <cstdint>

namespace workorders {

// Parts, labor, sublet, waste (TotalsCategory 0 to 3), in cents, after their discounts;
// as the last CalcWoDiscount left them.
extern std::array<int32_t, 4> WoNetAmounts;

// The total discount of CurrWo in cents: each category's rate applied once to its base
// (taxable and non-taxable sublet, and waste, added first), rounded half to even, plus
// the dollar discount off the parts. Fills WoNetAmounts. Error 6 when a figure leaves the
// 32-bit range.
int32_t CalcWoDiscount();

} // namespace workorders
