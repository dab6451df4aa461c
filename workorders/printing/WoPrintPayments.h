// workorders/printing/WoPrintPayments.h -- the Payments/Charges section of a printed work order:
// the payments made and the balance still owed.
#pragma once

#include <cstdint>
#include <vector>

namespace workorders {

struct WoPayment {
    int32_t Date = 0;       // day number
    uint8_t Method = 0;     // PayMethod
    int32_t Amount = 0;     // cents
};

// The payments of CurrWo: the used split slots in slot order (method Split); otherwise one
// payment of the whole total when the order is not OPEN, has a method and was paid (has a
// paid date). A single payment of the whole total also makes WoPrintBalance 0.
std::vector<WoPayment> WoPayments();

void PrintWoPayments();             // first field 64
void PrintWoPaymentsSideBySide();   // first field 88
void AddWoPaymentRows();

} // namespace workorders
