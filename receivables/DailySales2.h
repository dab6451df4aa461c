// receivables/DailySales2.h -- the second daily sales report: every payment taken in a range
// of days, from the paid orders of the archive tags and the open and on-account orders of the
// open index, each order's sale figures on the line of its first payment, then the totals,
// the tax-class summary, the revenue and expense summary and the payment method breakdown.
//
// Toolkit-free, like the first report (DailySales.h), whose options, range and type tests,
// tag scans, fields and line limit it shares: the window frmDailySales2 sets the options and
// shows the lines; the benchmark and the tests drive it the same way. Money is in cents, rates
// in millionths, dates are day numbers; every sum is 64-bit.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "receivables/DailySales.h"
#include "stores/WoRecords.h"

namespace receivables {

// The tax class of an order: index of the class sums.
enum SalesTaxClass : int { ClassTaxable = 0, ClassNonTaxable = 1, ClassExempt = 2 };
SalesTaxClass SalesTaxClassOf(int64_t workorderTax, uint8_t taxExempt);

// The tax a payment carries: payment / total x tax to the even cent, at most `remaining`.
int64_t CalcTaxShare(int64_t total, int64_t payment, int64_t tax, int64_t remaining);

// An order's four discounts (negative for a positive rate), each to the even cent; the
// dollar discount goes with the parts. Sublet and waste rates apply to the taxable sublet
// and waste only.
struct WoDiscounts {
    int64_t Labor = 0, Parts = 0, Sublet = 0, Waste = 0;
    int64_t Sum() const { return Labor + Parts + Sublet + Waste; }
};
WoDiscounts CalcWoDiscounts(const WorkOrders::WoTotalsRec& t);

// Archive admission: PAID, and a split order by one of its split dates, any other by its
// date paid; then the type filter.
bool ArchTagAdmitted2(const DailySalesOptions& o, const WorkOrders::ArchWoTagRec& tag);
// Open admission: OPEN or ON ACCT, a used slot, a split payment dated in the range, the
// type filter.
bool ActiveTagAdmitted2(const DailySalesOptions& o, const WorkOrders::WoTagRec& tag);

// The running totals of a run.
struct Sales2Totals {
    int64_t LaborCost = 0, PartsCost = 0, SubletCost = 0, WasteCost = 0;
    int64_t LaborPrice = 0, PartsPrice = 0, SubletPrice = 0, WastePrice = 0;
    int64_t Discount = 0, Credit = 0, WoTotal = 0, Profit = 0;
    int64_t TaxColl = 0, Recvd = 0;
    // By the payment method's stored byte, as the first report counts them; only 0 to 12
    // are named and listed.
    std::array<int64_t, PayMethodSlots> PayMethRecvd{}, PayMethTax{};
    // By SalesTaxClass.
    struct Class {
        int64_t LaborCost = 0, PartsCost = 0, SubletCost = 0, WasteCost = 0;
        int64_t LaborPrice = 0, PartsPrice = 0, SubletPrice = 0, WastePrice = 0;
        int64_t LaborDisc = 0, PartsDisc = 0, SubletDisc = 0, WasteDisc = 0;
        int64_t Credit = 0, WoTotal = 0, Profit = 0, TaxColl = 0, Recvd = 0;
    };
    std::array<Class, 3> Cls{};
};

// One order's figures as the report counts them.
struct WoFigures {
    int64_t LaborCost = 0, PartsCost = 0, SubletCost = 0, WasteCost = 0;
    int64_t LaborPrice = 0, PartsPrice = 0, SubletPrice = 0, WastePrice = 0;
    WoDiscounts Disc;
    int64_t Credit = 0, Total = 0, Profit = 0;
    int64_t CostTotal() const { return LaborCost + PartsCost + SubletCost + WasteCost; }
    int64_t PriceTotal() const { return LaborPrice + PartsPrice + SubletPrice + WastePrice; }
};
WoFigures FiguresOf(const WorkOrders::WoTotalsRec& t);

// The fields of a report line, each already filled to its width (an amount too wide for
// its column stands whole, widening that column on that line).
struct RptLine {
    std::string LnDate, LnWoNum, LnStatus, LnCustomer, LnPayMeth, LnCost, LnPrice, LnDisc, LnTax, LnCredit,
        LnAmtRecvd, LnWoTotal, LnProfit, LnLaborCost, LnPartsCost, LnSubWasteCost, LnLaborPrice, LnPartsPrice,
        LnSubWastePrice;
    std::string LnFlags;
};

// One run of the report.
class DailySales2Report {
public:
    DailySalesOptions Opt;   // RangeFrom is 1 when the start box is empty
    std::vector<std::string> Lines;
    bool Dropped = false;    // a line found the list full
    Sales2Totals Tot;
    int PageNo = 1;
    int64_t WoCount = 0;
    std::string ReportTitle, ReportSubTitle, HeadLine1, HeadLine2, HeadLine3, HeadLine4;
    // Method codes above 12 met in a counted payment: in the totals, in no breakdown line.
    std::set<unsigned> UnknownMethods;

    // Clears lines and totals, composes the title and headings, adds the first page head.
    void Begin(const DailySalesOptions& options);
    void ReportArchWo(const WorkOrders::ArchWoTagRec& tag);
    void ReportActiveWo(const WorkOrders::WoTagRec& tag);
    // The rule between the archived and the open orders (not in a summary-only run).
    void BetweenPasses();
    // The totals line (not in a summary-only run) and the three summaries.
    void Finish();

    void AddLine(std::string text);
    void ResetTotals() { Tot = Sales2Totals{}; }
    void PrintPageHead();
    void PrintSummaryPageHead();
    void PrintColumnHeads();
    void PrintTotalsLine();
    void PrintTaxClassSummary();
    void PrintRevenueExpense();
    void PrintPayMethodSummary();

private:
    void ComposeHeadings();
    void PutFigures(const WoFigures& f);
    void ClearLineFigures();
    void FillClassLine(int cls);
    void PrintRptLine();
    // Whether the order's lines are wanted and the list still takes them.
    bool Printing() const;
    void Payment(int32_t day, unsigned method, int64_t share, int64_t amount);
    void ReportSlots(const WorkOrders::WoTotalsRec& t, const WoFigures& f, uint8_t taxExempt);
    void AddWoTotals(const WoFigures& f, int64_t tax, uint8_t taxExempt);
    void AddPayment(int64_t share, int64_t amount, unsigned method, int64_t tax, uint8_t taxExempt);
    void StartOrder(int32_t number, const std::string& customer, int64_t tax, uint8_t taxExempt);

    bool showCust_ = false;   // the layout of the lines being added
    RptLine ln_;
};

// Begin, the archive pass, the rule, the open pass, Finish. Errors of the files (one
// missing, one unreadable) propagate as basic::RuntimeError.
void RunDailySales2(DailySales2Report& report, const DailySalesOptions& options, const ScanProgress& progress = {});

} // namespace receivables
