// receivables/TransRpt.cpp -- the transaction report, without windows.
#include "receivables/TransRpt.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "receivables/ApplyPayments.h"
#include "receivables/ReportText.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"

namespace receivables {

namespace {

// Turns order tags into a text report and prints it. RunTransReport clears the report, adds the
// heading and hands a TransRun to the archive pass and then to the open pass. Both passes feed the
// same TransRun, which adds lines and sums together, so the totals line agrees with the detail
// lines above it. A refused line travels back as a false or -1 result, ends the pass and keeps the
// open pass from starting. Printing works from a plain vector of lines, heading first and totals
// last, and needs nothing else from the report.
constexpr int LinesPerPage = 55;

// One report run: the lines and sums, stopping at the line limit.
class TransRun {
public:
    TransRun(TransReport& report, const TransOptions& options) : r_(report), o_(options) {}

    // Both ends count, so From equal to To means one day, and a From after To matches no day.
    bool InRange(int32_t day) const { return o_.From <= day && day <= o_.To; }
    bool Chosen(int32_t customer) const { return o_.Customer == -1 || o_.Customer == customer; }

    // False when the limit is reached: the line is not added and the passes end.
    bool Billed(int32_t number, const char* code, const std::string& name, const WorkOrders::WoTotalsRec& t) {
        // Room is asked before anything changes, so a refused line leaves the sums as they were.
        if (!Room()) return false;
        // The columns add up to 90: 6 for the number, 2 for the code, 8 for the action, 11 for the
        // date and its blank, 30 for the name, then three of 11. The last one stays blank here
        // because Paid writes its amount there.
        r_.Lines.push_back(Start(number, code, " Billed ", t.Date[WorkOrders::DateClosed], name) +
                           AmountIn(t.WorkorderTotal, 11) + AmountIn(t.WorkorderTax, 11) + std::string(11, ' '));
        r_.Billed += t.WorkorderTotal;
        r_.Tax += t.WorkorderTax;
        return true;
    }
    bool Paid(int32_t number, const char* code, const std::string& name, int32_t day, int64_t amount) {
        if (!Room()) return false;
        // The 22 blanks stand for the Billed and Tax columns, which puts the amount under Paid.
        r_.Lines.push_back(Start(number, code, " Paid   ", day, name) + std::string(22, ' ') + AmountIn(amount, 11));
        r_.Paid += amount;
        return true;
    }
    // The slots paid in the range; how many lines they gave, -1 at the limit.
    int PaidSlots(int32_t number, const char* code, const std::string& name, const WorkOrders::WoTotalsRec& t) {
        int lines = 0;
        for (size_t k = 0; k < WorkOrders::SplitCount; ++k) {
            // A slot with no amount or a negative one gives no line, even when its date is in the
            // range.
            if (!InRange(t.SplitDate[k]) || t.SplitAmount[k] <= 0) continue;
            // Lines already added for earlier slots stay in the report and in the sum when a later
            // slot meets the limit.
            if (!Paid(number, code, name, t.SplitDate[k], t.SplitAmount[k])) return -1;
            ++lines;
        }
        return lines;
    }

private:
    bool Room() {
        // The heading is already in Lines, so this lets in exactly 32720 detail lines: the last is
        // added at size 32720, and at 32721 the next is refused. Incomplete is set on that
        // refusal, not when the list becomes full.
        if (r_.Lines.size() <= MaxTransLines) return true;
        r_.Incomplete = true;
        return false;
    }
    static std::string Start(int32_t number, const char* code, const char* action, int32_t day,
                             const std::string& name) {
        return common::SixDigits(number) + code + action + DateText(day) + " " + LeftIn(common::TrimNull(name), 30);
    }

    TransReport& r_;
    const TransOptions& o_;
};

// The archive pass: orders PAID. False when the line limit ended it.
bool ArchivePass(TransRun& run, const TransProgress& progress) {
    // The callback's own result goes to the tag walk, so the outcome is kept here for the caller.
    // It stays true when the archive holds no matching order.
    bool room = true;
    ForEachArchiveTag(
        "frmTransRpt.GenerateReport",
        [&](const WorkOrders::ArchWoTagRec& tag) {
            if (tag.Status != WorkOrders::StatusPaid || !run.Chosen(tag.CustomerNumber)) return true;
            const WorkOrders::WoTotalsRec& t = tag.Totals;
            // An order closed outside the range skips Billed and goes on to its payments, since it
            // may have been billed earlier and paid within the range.
            room = !(run.InRange(t.Date[WorkOrders::DateClosed]) &&
                     !run.Billed(tag.WorkorderNumber, " P", tag.CustomerName, t));
            if (!room) return false;
            const int slots = run.PaidSlots(tag.WorkorderNumber, " P", tag.CustomerName, t);
            // Three outcomes meet here. A negative count means the limit was hit. A count above
            // zero means the slots gave the payments, and the paid date is not looked at. At zero,
            // a paid date in the range gives one line for the whole total: an order of 100.00 with
            // empty slots lists 100.00 on that day.
            room = slots >= 0 &&
                   !(slots == 0 && run.InRange(t.Date[WorkOrders::DatePaid]) &&
                     !run.Paid(tag.WorkorderNumber, " P", tag.CustomerName, t.Date[WorkOrders::DatePaid],
                               t.WorkorderTotal));
            return room;
        },
        progress);
    return room;
}

// The open pass: CLOSED orders billed, ON ACCT orders billed and paid.
void OpenPass(TransRun& run, const TransProgress& progress) {
    ForEachOpenTag(
        [&](const WorkOrders::WoTagRec& tag) {
            // Number 0 marks a free slot of the index, not an order.
            if (tag.WorkorderNumber == 0 || !run.Chosen(tag.CustomerNumber)) return true;
            const WorkOrders::WoTotalsRec& t = tag.Totals;
            const bool closed = tag.Status == WorkOrders::StatusClosed, onAcct = tag.Status == WorkOrders::StatusOnAcct;
            if (!closed && !onAcct) return true;
            const char* code = closed ? " C" : " A";
            // A false from Billed means the limit, not an order outside the range; the range is
            // tested first so that such an order still reaches its payments.
            if (run.InRange(t.Date[WorkOrders::DateClosed]) && !run.Billed(tag.WorkorderNumber, code, tag.CustomerName, t))
                return false;
            // PaidSlots runs for orders on account only; a closed order ends with its Billed line.
            // No result goes back to the caller, because nothing follows this pass and Incomplete
            // already records a refusal.
            return !(onAcct && run.PaidSlots(tag.WorkorderNumber, code, tag.CustomerName, t) < 0);
        },
        progress);
}

} // namespace

// The pieces have the widths of the detail columns, so a change here must be matched in Start,
// Billed, Paid and the totals line. In text order the leading blank sorts before the digits of the
// order numbers, and the T of Totals after them.
std::string TransHeading() {
    return std::string(" WO # ") + "  " + " Action " + "   Date   " + " Customer                      " +
           "     Billed" + "        Tax" + "       Paid";
}

void RunTransReport(TransReport& report, const TransOptions& options, const TransProgress& progress) {
    // Clears the sums and Incomplete along with the lines, so one report object can be filled
    // again.
    report = {};
    report.Lines.push_back(TransHeading());
    TransRun run(report, options);
    // The totals line is added past Room, so a cut report still ends with its sums, which then
    // cover the listed lines.
    if (ArchivePass(run, progress)) OpenPass(run, progress);
    // The marker goes with a line actually left out, not with a list that merely ends full.
    report.Lines.push_back(std::string("Totals") + "  " + std::string(8, ' ') + std::string(11, ' ') +
                           (report.Incomplete ? "*** INCOMPLETE REPORT ***     " : std::string(30, ' ')) +
                           AmountIn(report.Billed, 11) + AmountIn(report.Tax, 11) + AmountIn(report.Paid, 11));
}

namespace {

// The first page is begun without NewPage. The page number is the caller's and goes up with each
// heading. Bold and underline are both off on return, ready for detail lines.
void PrintTransactionHeader(bool newPage, int& pageNo, const std::string& matching, const std::string& customer,
                            const std::string& heading) {
    print::Printer& p = print::CurrentPrinter();
    p.FontBold = false;
    if (newPage) p.NewPage();
    PrintReportTop("Transaction Report", ++pageNo);
    common::PrintText(" ", false);
    common::PrintText(matching, false);
    common::PrintText("Customer: " + customer, false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(heading, false);
    p.FontUnderline = false;
    p.CurrentX = 0;
}

} // namespace

void PrintTransReport(const std::vector<std::string>& lines, const std::string& matching, const std::string& customer) {
    print::Printer& p = print::CurrentPrinter();
    // Its lines are 90 characters.
    const common::FittedColumns fit(90, p.Orientation());
    // Counts lines from 1 and gives an empty string outside the list, so a short list needs no
    // checks below.
    auto line = [&](size_t n) { return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string(); };
    int pageNo = 0;
    PrintTransactionHeader(false, pageNo, matching, customer, line(1));
    const size_t n = lines.size();
    int lineNo = 0;
    for (size_t i = 2; i + 2 <= n; ++i) {
        common::PrintText(line(i), false);
        // The total's two lines stay with the last one.
        if (common::PageFull(++lineNo, LinesPerPage, i + 2 == n ? 1 : 0)) {
            PrintTransactionHeader(true, pageNo, matching, customer, line(1));
            lineNo = 0;
        }
    }
    const size_t k = n >= 3 ? n - 1 : 2;
    p.FontUnderline = true;
    common::PrintText(line(k), false);
    p.FontUnderline = false;
    p.FontBold = true;
    common::PrintText(line(k + 1), false);
    p.FontBold = false;
    p.JobTitle = "Transaction Report";
    p.EndDoc();
}

} // namespace receivables
