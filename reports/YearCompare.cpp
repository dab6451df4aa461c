// reports/YearCompare.cpp -- the comparison report.
#include "reports/YearCompare.h"

#include <cmath>

#include "common/DayNumbers.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "platform/basic/Dates.h"
#include "platform/print/Printer.h"
#include "receivables/ReportText.h"
#include "reports/WoListReport.h"
#include "stores/RecordFile.h"
#include "stores/WoArchive.h"

namespace reports {

namespace {

// Sums paid work orders by year, month and type, then turns the sums into text lines and prints
// them. Reset must come first, since it makes the year blocks, and amounts of a year without a
// block are dropped. ReadCompTotals then streams the archive tags into AddToTotals, ListCompTotals
// formats the table for the same range, and PrintCompReport takes those lines as they are. Amounts
// stay in whole cents until they are formatted.
constexpr const char* RowNames[CompRows] = {"Repair", "Sales", "Est.", "Warr.", "Sales2", "Sales3", "Sales4", "Totals"};
constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int BodyLinesPerPage = 55;

double SerialOf(int32_t dayNumber) { return static_cast<double>(dayNumber - common::DayNumberBase); }
// Floor drops a time of day downwards for serials below zero too, where a cast alone would round
// towards zero.
int32_t DayNumberOf(double serial) { return static_cast<int32_t>(std::floor(serial)) + common::DayNumberBase; }

} // namespace

// Both years count: 2005 to 2006 makes two blocks, and a last year before the first makes none.
// The remembered day may stay, because its year and month do not depend on the range.
void CompTotals::Reset(int firstYear, int lastYear) {
    FirstYear = firstYear;
    LastYear = lastYear;
    Years.assign(static_cast<size_t>(std::max(0, lastYear - firstYear + 1)), {});
}

void CompTotals::AddToTotals(int64_t amount, int32_t paidDay, int type) {
    // The tags lie in date order, so most follow an order paid on the same day.
    if (paidDay != lastDay_) {
        const double paid = SerialOf(paidDay);
        lastDay_ = paidDay;
        lastYear_ = basic::Year(paid);
        lastMonth_ = basic::Month(paid);
    }
    // With FirstYear 2005, an order paid on 01/10/2006 goes to block 1, month 0. A year outside
    // the blocks is ignored.
    const int y = lastYear_ - FirstYear;
    if (y < 0 || y >= static_cast<int>(Years.size())) return;
    const size_t m = static_cast<size_t>(lastMonth_ - 1);
    auto& year = Years[static_cast<size_t>(y)];
    // Type 7 must fail this test: its row is the Totals row, which would then take the amount
    // twice.
    if (type >= 0 && type < CompTotalsRow) {
        year[static_cast<size_t>(type)][m] += amount;
        year[static_cast<size_t>(type)][12] += amount;
    }
    year[CompTotalsRow][m] += amount;
    year[CompTotalsRow][12] += amount;
}

double FirstOfMonth(double serial) { return basic::DateSerial(basic::Year(serial), basic::Month(serial), 1); }

// February is found by asking for the 29th: in a common year DateSerial rolls it over to March 1,
// so the month is no longer 2. This also gets 1900 (28 days) and 2000 (29) right.
double LastOfMonth(double serial) {
    const int y = basic::Year(serial), m = basic::Month(serial);
    int day = 31;
    if (m == 4 || m == 6 || m == 9 || m == 11) day = 30;
    else if (m == 2) day = basic::Month(basic::DateSerial(y, 2, 29)) == 2 ? 29 : 28;
    return basic::DateSerial(y, m, day);
}

void ReadCompTotals(CompTotals& totals, const CompRange& range, const std::function<void(int64_t)>& progress) {
    // Closes the file on every way out, also by an exception. It is declared before the stream and
    // so outlives it.
    struct Closing {
        int number;
        ~Closing() { common::CloseFile(number); }
    } file{WorkOrders::OpenArchWOForReading("frmCompRpt.cmdView_Click")};
    // Read in large blocks under the one open, each tag decoded from its block.
    RecordFiles::RecordStream tags(file.number, {WorkOrders::ArchWoTagRecLen});
    for (std::string_view rec; tags.Next(rec);) {
        const WorkOrders::ArchWoTagRec tag = WorkOrders::DecodeArchWoTag(rec);
        // Called before the test below, so that progress also moves over tags that do not count.
        if (progress) progress(tags.Offset());
        const int32_t paid = tag.Totals.Date[WorkOrders::DatePaid];
        if (tag.Status == WorkOrders::StatusPaid && paid >= range.StartDay && paid <= range.StopDay &&
            tag.Totals.WorkorderTotal > 0)
            totals.AddToTotals(tag.Totals.WorkorderTotal, paid, tag.Type);
    }
}

std::vector<std::string> ListCompTotals(const CompTotals& totals, const CompRange& range, bool suppressZero) {
    using receivables::LeftIn;
    using receivables::RightIn;
    std::vector<std::string> lines;
    for (size_t y = 0; y < totals.Years.size(); ++y) {
        const int year = totals.FirstYear + static_cast<int>(y);
        std::string heading = LeftIn(std::to_string(year), 7);
        for (const char* month : MonthNames) heading += RightIn(month, 11);
        lines.push_back(heading + RightIn("Total", 11));
        for (int r = 0; r < CompRows; ++r) {
            const auto& row = totals.Years[y][static_cast<size_t>(r)];
            // Estimates stay in the Totals row, so the listed rows can add up to less than Totals.
            // With suppressZero an empty year keeps just its heading and the empty line.
            if (r == CompEstimateRow || (suppressZero && row[12] == 0)) continue;
            std::string line = LeftIn(RowNames[r], 7);
            for (int m = 1; m <= 12; ++m) {
                // A month shows when its first day is in the range. The range must therefore start
                // on the first of a month: from 07/15 July would be blank while its amounts still
                // count in the year total.
                const int32_t first = DayNumberOf(basic::DateSerial(year, m, 1));
                line += first >= range.StartDay && first <= range.StopDay
                            ? AmountField(row[static_cast<size_t>(m - 1)], 11)
                            : std::string(11, ' ');
            }
            lines.push_back(line + AmountField(row[12], 11));
        }
        lines.push_back("");
    }
    return lines;
}

namespace {

struct CompPrint {
    const std::string& matching;
    int pageNumber = 0;
    int bodyLines = 0;

    // The first page is printed without NewPage. The body's font size and left edge are set after
    // the header, which uses its own.
    void PrintHeader(bool newPage) {
        print::Printer& p = print::CurrentPrinter();
        p.FontBold = false;
        if (newPage) p.NewPage();
        receivables::PrintReportTop("Comparison Report", ++pageNumber);
        common::PrintText(" ", false);
        common::PrintText(matching, false);
        common::PrintText(" ", false);
        p.CurrentX = 0;
        p.FontSize = 8;
        bodyLines = 0;
    }
    // Call it after a line is printed. The page turns as soon as it is full, even if no line
    // follows, so a last page may hold the header alone.
    void NextPrintLine() {
        if (common::PageFull(++bodyLines, BodyLinesPerPage - 1)) PrintHeader(true);
    }
};

} // namespace

void PrintCompReport(const std::vector<std::string>& lines, const std::string& matching) {
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Comparison Report";
    p.Orientation(print::vbPRORLandscape);
    CompPrint print{matching};
    print.PrintHeader(false);
    // Written as i + 1 < size because size() - 1 would wrap on an empty list.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        common::PrintText(lines[i], false);
        print.NextPrintLine();
    }
    p.EndDoc();
    // The printer is shared, so the landscape setting is taken back once the job has ended.
    p.Orientation(print::vbPRORPortrait);
}

} // namespace reports
