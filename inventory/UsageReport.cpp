// inventory/UsageReport.cpp -- the usage report's rows.
#include "inventory/UsageReport.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Amounts.h"
#include "inventory/InvReports.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"

namespace inventory {

using common::TrimNull;

namespace {
// Sorts usage entries into months and years and turns the sums into fixed-width text lines. A
// UsageRange maps each stored day to a year row and month, UsageBuckets adds the entry to that row
// and to an all-years row, and UsageStyle formats the rows in a narrow or wide layout. The year
// rows must be made before the average row, because they count how often each month was shown and
// that count is its divisor. Common cases take quick table and integer routes, with the calendar
// and the general formatter behind them for the rest.
int YearOfDay(int32_t day) { return basic::Year(common::DateFromFile(day)); }
} // namespace

// An early return leaves monthStarts_ empty, and that is the sign by which Shows and RowAndMonth
// turn to the calendar. Otherwise the table holds twelve starts a year plus one closing entry: 25
// for 2020 to 2021.
UsageRange::UsageRange(int32_t startDay, int32_t stopDay)
    : startDay_(startDay), stopDay_(stopDay), startYear_(YearOfDay(startDay)), stopYear_(YearOfDay(stopDay)) {
    // Years the calendar takes without windowing and without the file's far-future rule.
    if (startYear_ < 1900 || stopYear_ > 2100 || stopYear_ < startYear_) return;
    for (int y = startYear_; y <= stopYear_; ++y)
        for (int m = 1; m <= 12; ++m) {
            monthStarts_.push_back(static_cast<int32_t>(basic::DateSerial(y, m, 1)) + common::DayNumberBase);
            shown_.push_back(ShowsByCalendar(y, m));
        }
    // The closing entry is the exclusive upper end, so days in the last December have a month to
    // fall in.
    monthStarts_.push_back(static_cast<int32_t>(basic::DateSerial(stopYear_ + 1, 1, 1)) + common::DayNumberBase);
}

bool UsageRange::ShowsByCalendar(int year, int month) const {
    int32_t first = static_cast<int32_t>(basic::DateSerial(year, month, 1));
    // Only the first day counts: a range from 15 March to 20 June shows April, May and June, but
    // not March.
    return Takes(common::DateToFile(first));
}

bool UsageRange::Shows(int year, int month) const {
    if (monthStarts_.empty() || year < startYear_ || year > stopYear_ || month < 1 || month > 12)
        return ShowsByCalendar(year, month);
    // Twelve flags a year, in order: with a start year of 2020, March 2021 is (1 * 12) + 3 - 1 =
    // 14.
    return shown_[static_cast<size_t>((year - startYear_) * 12 + month - 1)];
}

bool UsageRange::RowAndMonthByCalendar(int32_t day, int& row, int& month) const {
    const double date = common::DateFromFile(day);
    // The outputs are set even when the result is false, so callers must test the result before
    // using them.
    row = basic::Year(date) - startYear_;
    month = basic::Month(date) - 1;
    return row >= 0 && row <= YearSpan() && month >= 0 && month <= 11;
}

bool UsageRange::RowAndMonth(int32_t day, int& row, int& month) const {
    // A day below the day numbers' base reads as today: the calendar says which month.
    if (monthStarts_.empty() || day <= common::DayNumberBase || day < monthStarts_.front() ||
        day >= monthStarts_.back())
        return RowAndMonthByCalendar(day, row, month);
    // upper_bound finds the first month start after the day, and one back is the day's month, so a
    // day equal to a start belongs to that month. Index 14 gives row 1, month 2: March of the
    // second year. The checks above keep the index inside the table.
    const auto at = std::upper_bound(monthStarts_.begin(), monthStarts_.end(), day) - monthStarts_.begin() - 1;
    row = static_cast<int>(at / 12);
    month = static_cast<int>(at % 12);
    return true;
}

void UsageBuckets::Add(const UsageRange& range, int32_t day, int64_t qty, int64_t cost, int64_t retail) {
    int y = 0, m = 0;
    // Only the year is tested here, not the start and stop days, so the caller must already have
    // applied Takes. The range must span no more years than these buckets were built for, or `y`
    // would reach the total row or beyond.
    if (!range.RowAndMonth(day, y, m)) return;
    for (Row* row : {&Rows[static_cast<size_t>(y)], &Total()}) {
        row->Qty[static_cast<size_t>(m)] += qty;
        row->Cost += cost;
        row->Retail += retail;
    }
}

void UsageBuckets::Clear() {
    // Zeroes the rows but keeps their number, so the same buckets can serve the next part.
    for (Row& r : Rows) r = Row{};
}

const char* UsageStyle::Heading() const { return narrow_ ? NarrowHeading : WideHeading; }
const char* UsageStyle::Underline() const { return narrow_ ? NarrowUnderline : WideUnderline; }

namespace {

// The general formatter is most of a big report's time; a figure that divides out whole,
// within the doubles' exact range and the formatter's 15 digits (`below` bounds the
// quotient), is written directly: the same text Format gives it.
constexpr int64_t ExactBelow = int64_t{1} << 50;
// Fourteen digits before ".0" make fifteen; an amount in cents already includes its two decimals,
// so it may use all fifteen itself.
constexpr int64_t WholeTenthsBelow = 100'000'000'000'000, WholeCentsBelow = 1'000'000'000'000'000;
bool DividesExactly(int64_t value, int64_t by, int64_t below) {
    // The tests run in this order because % is undefined for a zero divisor and for the lowest
    // int64 by -1; the first three conditions rule both out.
    return by != 0 && value > -ExactBelow && value < ExactBelow && value % by == 0 && value / by > -below &&
           value / by < below;
}
// Format rounds the quotient's first 15 significant digits half away from zero. Below these
// bounds a quotient of two integers that is not a half is never that close to one, so the
// integers rounded themselves give the same text.
struct Bounds {
    int64_t Value, Divisor;
};
// A quotient that is not a half lies at least 1 / (2 * divisor) away from one: with divisor 999,
// at least 1/1998 of a cent.
constexpr Bounds TenthsBounds{1'000'000'000, 10'000}, CentsBounds{100'000'000'000, 1'000};
// value / by rounded half away from zero at `scale` (10 for tenths), when within `b`.
std::optional<int64_t> RoundedQuotient(int64_t value, int64_t by, int64_t scale, Bounds b) {
    if (by == 0 || by <= -b.Divisor || by >= b.Divisor || value <= -b.Value || value >= b.Value)
        return std::nullopt;
    const int64_t mag = (value < 0 ? -value : value) * scale, div = by < 0 ? -by : by;
    // Adds one half before the division cuts down: 7 by 2 gives (14 + 2) / 4 = 4. This works on
    // magnitudes, and the sign is put back afterwards, so -7 by 2 gives -4.
    const int64_t rounded = (2 * mag + div) / (2 * div);
    return (value < 0) != (by < 0) ? -rounded : rounded;
}
// CentsText(value / by), rounded.
std::string CentsPer(int64_t value, int64_t by) {
    // Three routes, quickest first: 1200 by 4 divides out to 300 cents, 1250 by 4 is rounded from
    // 312.5 to 313, and larger figures go through doubles. A zero divisor would reach the last
    // route, so callers test for it first.
    if (DividesExactly(value, by, WholeCentsBelow)) return common::CentsText(value / by);
    if (const auto cents = RoundedQuotient(value, by, 1, CentsBounds)) return common::CentsText(*cents);
    return common::TwoDecimals(static_cast<double>(value) / static_cast<double>(by) / 100.0);
}
// Format(value / by, "0.0").
std::string TenthsPer(int64_t value, int64_t by) {
    if (DividesExactly(value, by, WholeTenthsBelow)) return std::to_string(value / by) + ".0";
    if (const auto tenths = RoundedQuotient(value, by, 10, TenthsBounds)) {
        const int64_t mag = *tenths < 0 ? -*tenths : *tenths;
        // The sign is written apart because the whole part may be 0: -4 tenths gives "-0.4", where
        // -4 / 10 alone would lose the minus.
        return (*tenths < 0 ? "-" : "") + std::to_string(mag / 10) + "." + static_cast<char>('0' + mag % 10);
    }
    return basic::Format(static_cast<double>(value) / static_cast<double>(by), "0.0");
}
// Format(year, "0000").
std::string YearText(int year) {
    // The padding below needs one to four digits and no sign; with five digits, 4 - digits.size()
    // would wrap round.
    if (year < 0 || year > 9999) return basic::Format(year, "0000");
    const std::string digits = std::to_string(year);
    return std::string(4 - digits.size(), '0') + digits;
}
} // namespace

namespace {
// `figure` right-aligned in `width`, whole when wider: RightField's text, appended.
void AppendRight(std::string& line, std::string_view figure, int width) {
    if (static_cast<int>(figure.size()) < width) line.append(static_cast<size_t>(width) - figure.size(), ' ');
    line += figure;
}
void AppendRight(std::string& line, int64_t figure, int width) {
    // Room to spare: the longest int64 takes 20 characters with its sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, figure).ptr;
    AppendRight(line, std::string_view(digits, static_cast<size_t>(end - digits)), width);
}
} // namespace

std::string UsageStyle::Row(const std::string& label, const UsageBuckets::Row& row, const std::array<bool, 12>& months,
                            int64_t count) const {
    std::string line = LeftField(label, 5);
    // A wide line comes to 5 + 12 * 8 + 10 + 4 * 11 = 155 characters, a narrow one to 108, so one
    // allocation usually does.
    line.reserve(160);
    for (size_t m = 0; m < 12; ++m) {
        if (months[m]) AppendRight(line, row.Qty[m], MonthWidth());
        else line.append(static_cast<size_t>(MonthWidth()), ' ');
    }
    AppendRight(line, count, CountWidth());
    // Dividing by 1 prints the sum itself; the two averages per unit further down divide by the
    // count and show "0.00" when there is none.
    AppendRight(line, CentsPer(row.Cost, 1), AmountWidth());
    AppendRight(line, CentsPer(row.Retail, 1), AmountWidth());
    AppendRight(line, count == 0 ? "0.00" : CentsPer(row.Cost, count), AmountWidth());
    AppendRight(line, count == 0 ? "0.00" : CentsPer(row.Retail, count), AmountWidth());
    return line;
}

std::string UsageStyle::YearRow(int year, const UsageBuckets::Row& row, const UsageRange& range,
                                MonthsShown* shown) const {
    std::array<bool, 12> months{};
    int64_t count = 0;
    for (int m = 0; m < 12; ++m) {
        if (!range.Shows(year, m + 1)) continue;
        months[static_cast<size_t>(m)] = true;
        count += row.Qty[static_cast<size_t>(m)];
        // Adds to what is there, so the caller zeroes the counters at the start of a section and
        // passes them to each of its years; null skips the counting.
        if (shown) ++(*shown)[static_cast<size_t>(m)];
    }
    return Row(YearText(year), row, months, count);
}

std::string UsageStyle::TotalRow(const UsageBuckets::Row& total) const {
    std::array<bool, 12> months;
    // The total prints all twelve months, even one that no year row showed.
    months.fill(true);
    int64_t count = 0;
    for (int64_t q : total.Qty) count += q;
    return Row("Total", total, months, count);
}

std::string UsageStyle::AvgRow(const UsageBuckets::Row& total, const MonthsShown& shown, int yearSpan) const {
    const int64_t years = int64_t{yearSpan} + 1;
    std::string line = LeftField("Avg.", 5);
    line.reserve(160);
    int64_t count = 0;
    for (size_t m = 0; m < 12; ++m) {
        count += total.Qty[m];
        // Each month is divided by the year rows that showed it, the count by all years. Over two
        // years, 7 units in a month shown once give "7.0", and as the only units they give "3.5"
        // in the count column.
        AppendRight(line, shown[m] == 0 ? "0.0" : TenthsPer(total.Qty[m], shown[m]), MonthWidth());
    }
    AppendRight(line, TenthsPer(count, years), CountWidth());
    // Without units the two amount cells are blank. In either case the row ends there, with no
    // averages per unit.
    if (count == 0) return line + std::string(static_cast<size_t>(2 * AmountWidth()), ' ');
    AppendRight(line, CentsPer(total.Cost, years), AmountWidth());
    AppendRight(line, CentsPer(total.Retail, years), AmountWidth());
    return line;
}

std::string UsagePartLine(const Inventory::InvMastRec& mast) {
    return LeftField(TrimNull(mast.StockNumber), 21) + TrimNull(mast.Description) + "," + TrimNull(mast.Department) +
           "," + TrimNull(mast.Manufacturer);
}

std::string UsageTitleLine(const std::string& company, const std::string& title, const std::string& date,
                           int32_t page, bool narrow) {
    // Cut to 8 characters so that the page number cannot widen the title line; "Page 999" just
    // fills the cell.
    std::string pageCell = RightField("Page " + std::to_string(page), 8).substr(0, 8);
    const std::string gap1 = narrow ? "" : std::string(19, ' '), gap2 = narrow ? "" : std::string(17, ' ');
    return LeftField(company, 33) + gap1 + LeftField(title, 36) + gap2 + LeftField(date, 11) + pageCell;
}

} // namespace inventory
