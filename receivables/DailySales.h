// receivables/DailySales.h -- the daily sales report: which work orders of a range of days
// count, their report lines, the sums and the closing sections, as text lines.
//
// Toolkit-free: the window frmDailySales sets the options, runs the two scans and shows
// the lines; the benchmark and the tests drive it the same way. Money is in cents, rates in
// millionths, dates are day numbers. Every sum is 64-bit, so a long history cannot wrap.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/WoRecords.h"

namespace receivables {

// The report list holds at most this many lines; later lines are dropped.
inline constexpr size_t MaxReportLines = 32736;
// A detail page holds this many work-order lines.
inline constexpr int DetailPageLines = 42;
inline constexpr const char* DetailPageMarker = "<page-d>";
inline constexpr const char* SummaryPageMarker = "<page-s>";
// Item code of the "All" sales type.
inline constexpr int AllSalesTypes = -1;

// What the operator chose when the run started.
struct DailySalesOptions {
    int32_t RangeFrom = 0;        // day number; 0 = no start date
    int32_t RangeTo = 0;          // day number
    bool ShowCust = false;        // customer layout of the work-order lines
    bool SummOnly = false;        // no work-order lines
    bool IncSales = true;
    bool IncRepairs = true;
    int SalesType = AllSalesTypes;   // item code of the chosen sales type
    std::string SalesTypeText = "All";
    std::string StartText;        // the date boxes as shown in the title
    std::string EndText;
    std::string CompanyName;      // SysRec's company_name
};

// Number of payment-method codes a stored byte can hold; only 0 to 12 have names.
inline constexpr int PayMethodSlots = 256;

struct DailySalesTotals {
    int64_t WoCount = 0;
    int64_t WoTotalTot = 0;
    std::array<int64_t, 8> CostTot{};
    std::array<int64_t, 8> PriceTot{};
    std::array<int64_t, 8> DiscTot{};
    int64_t DiscountTot = 0;
    int64_t ProfitTot = 0;
    int64_t TaxTot = 0;
    int64_t RecvdTot = 0;
    std::array<int64_t, PayMethodSlots> PayAmtTot{};
    std::array<int64_t, PayMethodSlots> PayTaxTot{};
    // Per tax class: price and cost by category 0..5; other: discount, tax, credit,
    // received, order total.
    std::array<int64_t, 6> TxPrice{}, NtPrice{}, ExPrice{};
    std::array<int64_t, 6> TxCost{}, NtCost{}, ExCost{};
    std::array<int64_t, 5> TxOther{}, NtOther{}, ExOther{};
};

// The amount a payment credits to one category, without tax, and its tax share.
struct Allocation {
    int64_t Amount = 0;
    int64_t Tax = 0;
};

// Order discounts by category (6 and 7 always 0), the dollar discount in parts.
std::array<int64_t, 8> OrderDiscounts(const WorkOrders::WoTotalsRec& t);
Allocation AllocatePayment(const WorkOrders::WoTotalsRec& t, int c, int k,
                           const std::array<int64_t, 8>& discounts);

// The name of a payment method code; "" for a code without one (above 12).
const std::string& PayMethodWord(unsigned method);
// Half-cent to the even cent.
int64_t RoundCents(double value);
// Cents as "0.00": no thousands separator, a leading minus sign.
std::string Amount(int64_t cents);
// Fixed-width fields (basic::LSet and basic::RSet): a longer text keeps its leftmost
// characters.
std::string LeftIn(std::string_view text, size_t width);
std::string RightIn(std::string_view text, size_t width);

// A payment slot's day number lies in the range. A slot dated below day 1 holds no payment
// and is never in range.
bool SlotInRange(const DailySalesOptions& o, int32_t day);
bool PaymentInRange(const DailySalesOptions& o, const WorkOrders::WoTotalsRec& t);
bool TypeAdmitted(const DailySalesOptions& o, uint8_t woType);
bool ArchTagQualifies(const DailySalesOptions& o, const WorkOrders::ArchWoTagRec& tag);
bool ActiveTagQualifies(const DailySalesOptions& o, const WorkOrders::WoTagRec& tag);

// One run of the report: its options, its lines and its sums.
class DailySalesReport {
public:
    DailySalesOptions Opt;
    std::vector<std::string> Lines;
    DailySalesTotals Tot;
    int PageNo = 1;
    int LineNo = 0;
    std::string ReportTitle, SubTitle, Heading1, Heading2, Heading3, DashLine;

    // Empties the lines, clears the sums, builds the title and headings and starts page 1.
    void Begin(const DailySalesOptions& options);
    void DoOneArchWo(const WorkOrders::ArchWoTagRec& tag);
    void DoOneCurrWo(const WorkOrders::WoTagRec& tag);
    // The dash line between the archived and the active orders (not in summary-only runs).
    void BetweenScans();
    // The five closing sections, in their order.
    void Finish();

    void AddLine(std::string text);
    bool Full() const { return Lines.size() >= MaxReportLines; }
    void NewDetailPage();
    void NewSummaryPage();
    void ClearTotals();
    void PrintTotalsLine();
    void PrintTaxSummary();
    void PrintRevenueSummary();
    void PrintPayMethods();
    void PrintWasteTotals();

private:
    // The figures a booking or payment puts on its line.
    struct Posting;
    enum class Kind { FirstSlot, OnePayment, FurtherPayment };
    void BuildTitleAndHeadings();
    void BuildHeadings(bool customer);
    void BookFirstSlot(const WorkOrders::WoTotalsRec& t, const Posting& p, const std::array<int64_t, 8>& disc);
    void BookOnePayment(const WorkOrders::WoTotalsRec& t, const Posting& p);
    void Book(const WorkOrders::WoTotalsRec& t, const Posting& p, Kind kind, const std::array<int64_t, 8>& disc,
              const std::array<int64_t, 8>& price, int64_t tax, int64_t received, unsigned method);
    void FurtherPayment(const WorkOrders::WoTotalsRec& t, int k, const Posting& p,
                        const std::array<int64_t, 8>& disc);
    void DetailLine(const WorkOrders::WoTotalsRec& t, const Posting& p, Kind kind, int k,
                    const std::array<int64_t, 8>& price, int64_t tax, int64_t discount,
                    int64_t profit);
    // DateText of a day number, kept for the lines after it.
    const std::string& DayText(int32_t day);
    std::string dayText_;
    int32_t dayTextDay_ = 0;
    bool dayTextSet_ = false;
};

// The two tag files of the sales reports, read shared through the store a buffer of records
// at a time: the archive tags of ZRINCTAG.DAT (scan 0) and the open index ZROPENWO.DAT
// (scan 1). A record cut off by the end of the file is not looked at; `each` returns false
// to stop the scan. `progress` (may be empty) is told the file's length (position 0) and
// then each record's byte position, counted from 1. A missing file is error 53: a report
// that writes no data file must not make one, nor pass for complete without it.
using ScanProgress = std::function<void(int scan, int64_t position, int64_t length)>;
void ForEachArchiveTag(const std::string& caller, const std::function<bool(const WorkOrders::ArchWoTagRec&)>& each,
                       const ScanProgress& progress = {});
void ForEachOpenTag(const std::function<bool(const WorkOrders::WoTagRec&)>& each, const ScanProgress& progress = {});

// A line of the payment method breakdown: the name, the amount and its tax.
std::string PayMethodLine(std::string_view name, int64_t amount, int64_t tax);

// Both scans of the first report, through the two above.
void ScanArchiveTags(DailySalesReport& report, const ScanProgress& progress = {});
void ScanOpenIndex(DailySalesReport& report, const ScanProgress& progress = {});
// Begin, both scans, Finish.
void RunDailySales(DailySalesReport& report, const DailySalesOptions& options,
                   const ScanProgress& progress = {});

} // namespace receivables
