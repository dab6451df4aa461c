// reports/YearCompare.h -- the comparison report without windows: the totals of PAID work
// orders by the year and month they were paid and by work-order type, one block a year.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reports {

inline constexpr int CompRows = 8;       // types 0 to 6, then 7: every type
inline constexpr int CompColumns = 13;   // January to December, then 12: the year
inline constexpr int CompTotalsRow = 7;
inline constexpr int CompEstimateRow = 2;

// The totals table of one View: 64-bit cents, [year index][row][column].
struct CompTotals {
    int FirstYear = 0;
    int LastYear = 0;
    std::vector<std::array<std::array<int64_t, CompColumns>, CompRows>> Years;

    void Reset(int firstYear, int lastYear);
    // A type outside 0 to 6 has no row of its own and counts in Totals only.
    void AddToTotals(int64_t amount, int32_t paidDay, int type);

private:
    int32_t lastDay_ = INT32_MIN;
    int lastYear_ = 0, lastMonth_ = 0;
};

// The first and the last day of the month of a date serial ("mm/dd/yyyy" boxes snap to them).
double FirstOfMonth(double serial);
double LastOfMonth(double serial);

struct CompRange {
    int32_t StartDay = 0;   // day numbers, both in the range
    int32_t StopDay = 0;
};

// Reads ZRINCTAG.DAT: every PAID tag with a total above 0 paid within the range.
// `progress` (may be empty) gets each offset read.
void ReadCompTotals(CompTotals& totals, const CompRange& range, const std::function<void(int64_t offset)>& progress);

// The list: per year a heading, the rows ("Est." never; with suppressZero none whose year
// total is 0), an empty line.
std::vector<std::string> ListCompTotals(const CompTotals& totals, const CompRange& range, bool suppressZero);

// Prints the list but its last line under the page header, 55 body lines a page.
// `matching` is the header's "Matching: ..." line.
void PrintCompReport(const std::vector<std::string>& lines, const std::string& matching);

} // namespace reports
