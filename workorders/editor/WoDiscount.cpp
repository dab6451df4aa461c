// workorders/editor/WoDiscount.cpp -- discount and net amounts of the printed work order.
#include "workorders/editor/WoDiscount.h"

#include <cmath>
#include <limits>

#include "platform/basic/Errors.h"
#include "stores/WorkOrders.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

std::array<int32_t, 4> WoNetAmounts{};

namespace {

int32_t Checked(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

// B x (R / 1000000) to the nearest cent, halves to the even cent.
int64_t PercentOf(int64_t base, int32_t rate) {
    const double d = std::nearbyint(static_cast<double>(base) * (static_cast<double>(rate) / 1000000.0));
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) basic::Raise(basic::ErrOverflow);
    return static_cast<int64_t>(d);
}

} // namespace

int32_t CalcWoDiscount() {
    const WoTotalsRec& t = CurrWo.Totals;
    const std::array<int64_t, 4> base = {
        Checked(t.Subtotal[CatParts]),
        Checked(t.Subtotal[CatLabor]),
        Checked(int64_t{t.Subtotal[CatSublet]} + t.Subtotal[CatNonTaxSublet]),
        Checked(int64_t{t.Subtotal[CatWaste]} + t.Subtotal[CatNonTaxWaste]),
    };
    int64_t total = t.DollarDiscount;
    std::array<int32_t, 4> net{};
    for (int c = 0; c < 4; ++c) {
        const int64_t d = PercentOf(base[c], t.Discount[c]);
        int64_t n = base[c] - d;
        if (c == CatParts) n -= t.DollarDiscount;
        net[c] = Checked(n);
        total += d;
    }
    WoNetAmounts = net;
    return Checked(total);
}

} // namespace workorders
