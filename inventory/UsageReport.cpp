// inventory/UsageReport.cpp -- the usage report's rows.
#include "inventory/UsageReport.h"

#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Amounts.h"
#include "inventory/InvReports.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"

namespace inventory {

using common::TrimNull;

namespace {
int YearOfDay(int32_t day) { return basic::Year(common::DateFromFile(day)); }
} // namespace

UsageRange::UsageRange(int32_t startDay, int32_t stopDay)
    : startDay_(startDay), stopDay_(stopDay), startYear_(YearOfDay(startDay)), stopYear_(YearOfDay(stopDay)) {}

bool UsageRange::Shows(int year, int month) const {
    int32_t first = static_cast<int32_t>(basic::DateSerial(year, month, 1));
    return Takes(common::DateToFile(first));
}

void UsageBuckets::Add(const UsageRange& range, int32_t day, int64_t qty, int64_t cost, int64_t retail) {
    const double date = common::DateFromFile(day);
    const int y = basic::Year(date) - range.StartYear();
    const int m = basic::Month(date) - 1;
    if (y < 0 || y > range.YearSpan() || m < 0 || m > 11) return;
    for (Row* row : {&Rows[static_cast<size_t>(y)], &Total()}) {
        row->Qty[static_cast<size_t>(m)] += qty;
        row->Cost += cost;
        row->Retail += retail;
    }
}

void UsageBuckets::Clear() {
    for (Row& r : Rows) r = Row{};
}

const char* UsageStyle::Heading() const { return narrow_ ? NarrowHeading : WideHeading; }
const char* UsageStyle::Underline() const { return narrow_ ? NarrowUnderline : WideUnderline; }

namespace {
std::string Cents(double cents) { return basic::Format(cents / 100.0, "0.00"); }

// The general formatter is most of a big report's time; a figure that divides out whole,
// within the doubles' exact range, is written directly: the same text Format gives it.
constexpr int64_t ExactBelow = int64_t{1} << 50;
bool DividesExactly(int64_t value, int64_t by) {
    return by != 0 && value > -ExactBelow && value < ExactBelow && value % by == 0;
}
// Cents(value / by).
std::string CentsPer(int64_t value, int64_t by) {
    if (DividesExactly(value, by)) return common::CentsText(value / by);
    return Cents(static_cast<double>(value) / static_cast<double>(by));
}
// Format(value / by, "0.0").
std::string TenthsPer(int64_t value, int64_t by) {
    if (DividesExactly(value, by)) return std::to_string(value / by) + ".0";
    return basic::Format(static_cast<double>(value) / static_cast<double>(by), "0.0");
}
// Format(year, "0000").
std::string YearText(int year) {
    if (year < 0 || year > 9999) return basic::Format(year, "0000");
    const std::string digits = std::to_string(year);
    return std::string(4 - digits.size(), '0') + digits;
}
} // namespace

std::string UsageStyle::Row(const std::string& label, const std::array<std::string, 12>& months, int64_t count,
                            int64_t cost, int64_t retail) const {
    std::string line = LeftField(label, 5);
    for (const std::string& m : months) line += RightField(m, MonthWidth());
    line += RightField(std::to_string(count), CountWidth());
    line += RightField(CentsPer(cost, 1), AmountWidth());
    line += RightField(CentsPer(retail, 1), AmountWidth());
    line += RightField(count == 0 ? "0.00" : CentsPer(cost, count), AmountWidth());
    line += RightField(count == 0 ? "0.00" : CentsPer(retail, count), AmountWidth());
    return line;
}

std::string UsageStyle::YearRow(int year, const UsageBuckets::Row& row, const UsageRange& range,
                                MonthsShown* shown) const {
    std::array<std::string, 12> months;
    int64_t count = 0;
    for (int m = 0; m < 12; ++m) {
        if (!range.Shows(year, m + 1)) continue;
        months[static_cast<size_t>(m)] = std::to_string(row.Qty[static_cast<size_t>(m)]);
        count += row.Qty[static_cast<size_t>(m)];
        if (shown) ++(*shown)[static_cast<size_t>(m)];
    }
    return Row(YearText(year), months, count, row.Cost, row.Retail);
}

std::string UsageStyle::TotalRow(const UsageBuckets::Row& total) const {
    std::array<std::string, 12> months;
    int64_t count = 0;
    for (size_t m = 0; m < 12; ++m) {
        months[m] = std::to_string(total.Qty[m]);
        count += total.Qty[m];
    }
    return Row("Total", months, count, total.Cost, total.Retail);
}

std::string UsageStyle::AvgRow(const UsageBuckets::Row& total, const MonthsShown& shown, int yearSpan) const {
    const int64_t years = int64_t{yearSpan} + 1;
    std::string line = LeftField("Avg.", 5);
    int64_t count = 0;
    for (size_t m = 0; m < 12; ++m) {
        count += total.Qty[m];
        line += RightField(shown[m] == 0 ? "0.0" : TenthsPer(total.Qty[m], shown[m]), MonthWidth());
    }
    line += RightField(TenthsPer(count, years), CountWidth());
    if (count == 0) return line + std::string(static_cast<size_t>(2 * AmountWidth()), ' ');
    line += RightField(CentsPer(total.Cost, years), AmountWidth());
    line += RightField(CentsPer(total.Retail, years), AmountWidth());
    return line;
}

std::string UsagePartLine(const Inventory::InvMastRec& mast) {
    return LeftField(TrimNull(mast.StockNumber), 21) + TrimNull(mast.Description) + "," + TrimNull(mast.Department) +
           "," + TrimNull(mast.Manufacturer);
}

std::string UsageTitleLine(const std::string& company, const std::string& title, const std::string& date,
                           int32_t page, bool narrow) {
    std::string pageCell = RightField("Page " + std::to_string(page), 8).substr(0, 8);
    const std::string gap1 = narrow ? "" : std::string(19, ' '), gap2 = narrow ? "" : std::string(17, ' ');
    return LeftField(company, 33) + gap1 + LeftField(title, 36) + gap2 + LeftField(date, 11) + pageCell;
}

} // namespace inventory
