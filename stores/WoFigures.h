// stores/WoFigures.h -- the arithmetic that keeps an order's figures in step with its lines.
//
// Amounts are cents, rates and discounts millionths, hours hundredths. Every product is
// formed in 64 bits; a rounded amount goes to the nearest cent with halves to the even
// cent; a result beyond 32 bits raises run-time error 6 (Overflow).
//
// Each procedure has a form over explicit figures (used by tests and by callers that hold
// their own copy) and the form over the current order CurrWo that the windows call.
#pragma once

#include <cstdint>
#include <string_view>
#include <span>
#include <vector>

#include "stores/WoRecords.h"

namespace WorkOrders {

// Moves the figures for one line whose amount changes from oldAmount to newAmount (0 for
// a new or a removed line). Note that the tax here is taken on the undiscounted amount,
// while CalcWoTax taxes the discounted subtotal; both are kept as the shop's files have it.
void AdjustWoTotals(WoTotalsRec& totals, int32_t& balance, int category, int32_t oldAmount,
                    int32_t newAmount);
void AdjustWoTotals(int category, int32_t oldAmount, int32_t newAmount);

// The tax of a whole order: each of the four taxed subtotals less its discount (parts also
// less DollarDiscount), times its rate.
int32_t CalcWoTax(const WoTotalsRec& totals);

// Recompute the sublet, waste and credit cost and subtotal slots from the lines.
void SumWoSublets(WoTotalsRec& totals, const std::vector<WoExtraLine>& sublets);
void SumWoWaste(WoTotalsRec& totals, const std::vector<WoExtraLine>& waste);
void SumWoCredits(WoTotalsRec& totals, const std::vector<WoCreditLine>& credits);
void SumWoSublets();
void SumWoWaste();
void SumWoCredits();

// WorkorderTotal less every dated split payment of at least one cent.
int32_t GetWoBalance(const WoTagRec& tag);
// The same from the bytes of an index entry or archive tag, nothing else of it decoded.
int32_t GetWoBalance(std::string_view tagBytes);

// The pay fields of one employee that the labor cost reads.
struct MechanicPay {
    int32_t EmpNumber = 0;
    int32_t Wage = 0;            // cents per hour
    uint8_t WagePeriod = 0;      // non-zero = paid by the hour
    int32_t Salary = 0;          // cents per pay period
    uint8_t SalaryPeriod = 0;    // PayPeriod code, 0 = no salary
    uint8_t CommissionPeriod = 0;
    int32_t Commission = 0;      // millionths of the labor sold
};

// The cost in cents of `hours` hundredths of labor sold at `rate` cents per hour, done by
// employee `employeeNumber` of `employees`; 0 for an unknown employee. Exact: the salary's
// hourly share is rounded to the cent, the cost to the cent, halves to even.
int32_t GetMechanicLaborCost(int32_t hours, int32_t rate, int32_t employeeNumber,
                             std::span<const MechanicPay> employees);

} // namespace WorkOrders
