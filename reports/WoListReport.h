// reports/WoListReport.h -- the work-order list without windows: the orders of a date range
// and the chosen statuses, from the open index and the archive tags, one fixed-width line
// each, and their totals in three tax classes with the discount table.
//
//     WoListReport r;
//     r.Options = {.Status = {true, true, false, true}, .RangeStart = 1, .RangeStop = today};
//     r.ServeEvents = [&] { ui::DoEvents(); };   // every 100 records; may set CancelRequested
//     r.Run();
//     // r.List1Lines: the headings and the detail lines, in the order found (a sorted list
//     // puts them in text order); r.List2Lines: the totals list, after a complete run only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "stores/WoRecords.h"

namespace reports {

enum WoTaxClass : int { TaxableClass = 0, NonTaxableClass = 1, ExemptClass = 2 };
inline constexpr int ReportColumns = 11;
inline constexpr int DiscountKinds = 6;   // labor, parts (with the dollar discount), sublet, NT sublet, waste, NT waste

struct WoListOptions {
    // "Open WOs", "Closed WOs", "On Acct WOs", "Paid WOs".
    std::array<bool, 4> Status{};
    int32_t RangeStart = 1;   // day numbers, both in the range
    int32_t RangeStop = 0;
    bool Dates = false;       // all three dates on a line, else the one that selected the order
    bool SummaryOnly = false; // no detail lines; the totals as ever
};

// Sums over a run; 64 bits, so that a long history never overflows.
struct WoListTotals {
    std::array<std::array<int64_t, ReportColumns>, 3> ClassTotals{};
    std::array<std::array<int64_t, DiscountKinds>, 3> ClassDiscounts{};
};

// Cents as "0.00" right-aligned in `width`; an amount that fills its column or more is
// shown whole after a blank, so that no digit is lost and it never runs into the column before.
std::string AmountField(int64_t cents, size_t width);

// The six discounts of an order in ClassDiscounts' order, each rounded half to the even cent.
std::array<int64_t, DiscountKinds> WoDiscounts(const WorkOrders::WoTotalsRec& t);
// The eleven column values of an order, the discount as +D (a detail line shows -D).
std::array<int64_t, ReportColumns> WoColumnValues(const WorkOrders::WoTotalsRec& t);

std::string DetailHeading1(bool dates);
std::string DetailHeading2(bool dates);
std::string TotalsHeading1();
std::string TotalsHeading2();
// The "mm/dd/yyyy" texts of stored day numbers (blank below day 1), each made once.
class WoDateTexts {
public:
    const std::string& Of(int32_t day);

private:
    std::unordered_map<int32_t, std::string> texts_;
};

// One detail line: number, status mark ("O ", "C ", "A ", "P "), the dates, the columns, the class mark.
std::string DetailLine(int32_t number, const std::string& statusMark, const WorkOrders::WoTotalsRec& t,
                       int32_t selectingDay, bool dates, char classMark, WoDateTexts& dateTexts);
std::string DetailLine(int32_t number, const std::string& statusMark, const WorkOrders::WoTotalsRec& t,
                       int32_t selectingDay, bool dates, char classMark);
// `List2` from its headings to the discount rows (without the legend).
std::vector<std::string> BuildTotalsList(const WoListTotals& totals);
// The empty line and the two legend lines that a complete run adds.
std::vector<std::string> TotalsLegend();

// What a double-click reads of a detail line: its order number (all its digits) and its
// status mark; false for a heading or a line without a first date.
struct ListedOrder {
    int32_t Number = 0;
    bool Archived = false;
};
bool ReadListedOrder(const std::string& line, ListedOrder& order);

class WoListReport {
public:
    WoListOptions Options;
    WoListTotals Totals;
    bool CancelRequested = false;
    std::vector<std::string> List1Lines;   // headings first, then the detail lines as found
    std::vector<std::string> List2Lines;   // filled by a complete run only
    std::string DetailHeading1Text, DetailHeading2Text;

    // Every 100 records of either pass (may set CancelRequested).
    std::function<void()> ServeEvents;
    // The archived pass: its start (the progress bar's maximum), each record counted, its end.
    std::function<void(double maximum)> ProgressStart;
    std::function<void(int64_t count)> Progress;
    std::function<void()> ProgressEnd;

    // The whole run; false when it was cancelled (List2Lines then as before).
    bool Run();

    void AddListHeadings();
    void DoActiveWOs();
    void DoArchivedWOs();
    void AddActiveWoLine(const WorkOrders::WoTagRec& tag, int32_t date);
    void AddArchivedWoLine(const WorkOrders::ArchWoTagRec& tag, int32_t date);
    // Classifies the order by its customer's tax id on file and adds its figures; the mark.
    char AddToClassTotals(const WorkOrders::WoTotalsRec& t, int32_t customerNumber);

private:
    class CustomerTaxIds;
    void CountRecord(int64_t& count);
    bool headingsPending_ = true;
    WoDateTexts dateTexts_;
    std::array<int64_t, ReportColumns> values_{};   // of the order AddToClassTotals last took
    std::function<bool(int32_t)> exemptOf_;   // set for the length of a run
};

} // namespace reports
