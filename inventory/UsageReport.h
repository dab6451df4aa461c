// inventory/UsageReport.h -- the lines of the inventory usage report, without windows: per
// part and calendar year of the date range the units used each month, the cost and retail
// sums and their averages per unit, an all-years Total row and an Avg. row; the same summed
// over all parts as the Grand Totals. frmUsageReport adds them, with its page headings, to
// its list.
//
//     UsageRange range{startDay, stopDay};
//     UsageBuckets part(range.YearSpan());
//     part.Add(range, day, qty, cost, retail);       // each usage entry taken
//     for (int y = range.StartYear(); y <= range.StopYear(); ++y) add(style.YearRow(...));
//
// Sums are 64-bit. A figure wider than its cell is shown whole and widens the line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/InvRecords.h"

namespace inventory {

// The report's days (stored day numbers, both included) and the calendar years they touch.
class UsageRange {
public:
    UsageRange(int32_t startDay, int32_t stopDay);
    int32_t StartDay() const { return startDay_; }
    int32_t StopDay() const { return stopDay_; }
    int StartYear() const { return startYear_; }
    int StopYear() const { return stopYear_; }
    int YearSpan() const { return stopYear_ - startYear_; }
    bool Takes(int32_t day) const { return day >= startDay_ && day <= stopDay_; }
    // A month (1 to 12) is shown in a year row when its first day lies in the range.
    bool Shows(int year, int month) const;
    // The row (0 to YearSpan) and month (0 to 11) of stored day `day`; false when it lies in
    // none of the range's years.
    bool RowAndMonth(int32_t day, int& row, int& month) const;

private:
    bool ShowsByCalendar(int year, int month) const;
    bool RowAndMonthByCalendar(int32_t day, int& row, int& month) const;
    int32_t startDay_, stopDay_;
    int startYear_, stopYear_;
    // Each entry of a big report is placed in its month: the day numbers of the range's
    // month starts, with the next year's first day last, and which months Shows; empty for
    // a range the calendar answers alone.
    std::vector<int32_t> monthStarts_;
    std::vector<bool> shown_;
};

// Rows 0 to YearSpan for the years, row YearSpan + 1 for all years together.
struct UsageBuckets {
    struct Row {
        std::array<int64_t, 12> Qty{};
        int64_t Cost = 0, Retail = 0;   // cents
    };
    std::vector<Row> Rows;
    explicit UsageBuckets(int yearSpan) : Rows(static_cast<size_t>(yearSpan) + 2) {}
    Row& Total() { return Rows.back(); }
    // A usage entry taken (its stored day in the range) into its year's row and the total.
    void Add(const UsageRange& range, int32_t day, int64_t qty, int64_t cost, int64_t retail);
    void Clear();
};

// In how many year rows of a section each month (January first) was shown.
using MonthsShown = std::array<int, 12>;

class UsageStyle {
public:
    explicit UsageStyle(bool narrow) : narrow_(narrow) {}
    bool Narrow() const { return narrow_; }
    int LinesPerPage() const { return narrow_ ? 75 : 66; }
    const char* Heading() const;
    const char* Underline() const;
    // A year's row: months not shown blank; counts the shown months in `shown`.
    std::string YearRow(int year, const UsageBuckets::Row& row, const UsageRange& range, MonthsShown* shown) const;
    std::string TotalRow(const UsageBuckets::Row& total) const;
    std::string AvgRow(const UsageBuckets::Row& total, const MonthsShown& shown, int yearSpan) const;

private:
    int MonthWidth() const { return narrow_ ? 5 : 8; }
    int CountWidth() const { return narrow_ ? 7 : 10; }
    int AmountWidth() const { return narrow_ ? 9 : 11; }
    // The label, the months marked shown (the others blank), the count and the sums.
    std::string Row(const std::string& label, const UsageBuckets::Row& row, const std::array<bool, 12>& months,
                    int64_t count) const;
    bool narrow_;
};

// The part line opening a section: the number in 21, then description, department and
// manufacturer joined by commas.
std::string UsagePartLine(const Inventory::InvMastRec& mast);
// The master texts the report's part filters and its part line read.
inline constexpr unsigned UsagePartTexts = Inventory::MastStockNumberText | Inventory::MastDescriptionText |
                                           Inventory::MastDepartmentText | Inventory::MastManufacturerText;
// The title line of a page: company 33, title 36, date 11, "Page n" right-aligned in 8;
// Wide puts 19 blanks after the company and 17 after the title.
std::string UsageTitleLine(const std::string& company, const std::string& title, const std::string& date,
                           int32_t page, bool narrow);

inline constexpr const char* NarrowHeading =
    "Year   Jan  Feb  Mar  Apr  May  Jun  Jul  Aug  Sep  Oct  Nov  Dec  Count     Cost    Price  Av.Cost  Av.Price";
inline constexpr const char* NarrowUnderline =
    "----  ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ------ -------- -------- -------- ---------";
inline constexpr const char* WideHeading =
    "Year      Jan     Feb     Mar     Apr     May     Jun     Jul     Aug     Sep     Oct     Nov     Dec     Count       Cost      Price    Av.Cost   Av.Price";
inline constexpr const char* WideUnderline =
    "----  ------- ------- ------- ------- ------- ------- ------- ------- ------- ------- ------- ------- --------- ---------- ---------- ---------- ----------";

} // namespace inventory
