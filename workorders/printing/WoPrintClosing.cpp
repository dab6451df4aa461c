// workorders/printing/WoPrintClosing.cpp -- notes, closing messages, discount, totals and
// disclaimer of the direct printout.
#include "workorders/printing/WoPrintClosing.h"

#include <algorithm>
#include <cmath>

#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoDiscount.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// The direct printout ends with the parts below, which share the current printer and its position
// on the page: each prints where the last one stopped, or moves to the foot of the page for the
// totals. The printer is asked for anew each time, so a change of printer between two prints is
// followed. The totals box counts the lines of the disclaimer before it is printed, to leave room
// for it underneath.
print::Printer& Prn() { return print::CurrentPrinter(); }

// Puts the minus sign before the dollar sign: -1250 cents become "-12.50" and then "-$12.50".
std::string DollarText(int32_t cents) {
    std::string amount = CentsText(cents);
    return amount[0] == '-' ? "-$" + amount.substr(1) : "$" + amount;
}

} // namespace

// Tells four cases apart, so that a caller can treat an empty file differently from one that is
// missing or can't be read. `lines` holds text only for Read; in the other three cases it is
// empty.
DisclaimerFile ReadDisclaimerFile(const std::string& fileName, std::vector<std::string>& lines) {
    lines.clear();
    if (!common::DataFileExists(fileName)) return DisclaimerFile::Missing;
    const std::string path = common::DataDir + fileName;
    int fn = -1;
    // A save forces the file to disk, which a busy disk may take seconds for: a reader waits
    // about ten seconds before it goes without the text.
    int waits = 0;
    try {
        common::RetryLocked(
            [&] {
                files::RestoreSideCopy(path);
                files::Open(path, files::Mode::Input, files::Access::Read, files::Lock::Write, fn);
            },
            [&](const basic::RuntimeError&) { return ++waits < 5; });
    } catch (const basic::RuntimeError&) {
        return DisclaimerFile::Held;
    }
    // A failure while reading is only noted here, so that the file is closed on both ways out.
    bool ok = true;
    try {
        while (!files::Eof(fn)) lines.push_back(files::LineInput(fn));
    } catch (const basic::RuntimeError&) {
        ok = false;
    }
    common::CloseFile(fn);
    if (!ok) {
        // Lines already read are dropped, so half a disclaimer is never passed on as the whole
        // one.
        lines.clear();
        return DisclaimerFile::Held;
    }
    return lines.empty() ? DisclaimerFile::Empty : DisclaimerFile::Read;
}

bool ReadDisclaimer(const std::string& fileName, std::vector<std::string>& lines) {
    // An empty file is a shop without a disclaimer, not one held elsewhere.
    const DisclaimerFile read = ReadDisclaimerFile(fileName, lines);
    return read == DisclaimerFile::Read || read == DisclaimerFile::Empty;
}

// A line break goes in only once there is text before it: "", "A", "", "B" become A, an empty line
// and B, without the empty line at the start.
std::string JoinDisclaimerLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\r\n";
        text += common::TrimNull(line);
    }
    return text;
}

// Goes through 30 notes of eight text lines each. A "Y" in the ninth field keeps a note off the
// paper, and empty lines are skipped.
void PrintWoNotes() {
    std::string header = "____Notes____";
    // `pending` means that a heading is due before the next text. It starts true, so an order
    // without notes prints no heading.
    bool pending = true, printed = false;
    for (int n = 0; n < 30; ++n) {
        const Note& note = CurrWo.Notes[n];
        if (common::TrimNull(note[8]) == "Y") continue;
        for (int i = 0; i < 8; ++i) {
            const std::string text = common::TrimNull(note[i]);
            if (text.empty()) continue;
            if (pending) {
                PrintWoLine(header);
                NewWoPage(1);
                header = "____Notes (continued)____";
            }
            PrintWoLine(text);
            // A new page makes a heading due again, now the continued one. It is printed only if
            // more text follows, so no page ends up with a heading alone.
            pending = NewWoPage(1);
            printed = true;
        }
    }
    // The blank line separates the notes from what follows, which is not needed at the top of a
    // new page.
    if (printed && !pending) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

void PrintWoHandMessages() {
    const std::string msg1 = common::TrimNull(common::SysRec.hand_msg1);
    const std::string msg2 = common::TrimNull(common::SysRec.hand_msg2);
    if (msg1.empty() && msg2.empty()) return;
    PrintWoLine(" ");
    NewWoPage(1);
    // Once either message has text both lines are printed, so an empty one leaves a blank line,
    // and room is checked for two.
    PrintWoLine(msg1);
    PrintWoLine(msg2);
    if (!NewWoPage(2)) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

void PrintWoDiscount() {
    const int32_t discount = CalcWoDiscount();
    if (discount == 0) return;
    PrintWoLine("");
    // The text leaves its line open, and the amount completes it.
    common::PrintText("Totals include a discount of ", true);
    PrintWoLine(DollarText(discount));
    NewWoPage(2);
}

void PrintWoTotalsBox() {
    // A disclaimer longer than the page would put the box above the paper: the box keeps
    // to the page and the disclaimer is cut at its foot.
    const double h = Prn().ScaleHeight();
    // Three lines for the box and its spacing plus the disclaimer, at most the whole page. On a
    // page of 66 lines, 10 lines of disclaimer give n = 13 and a top at 53; 100 lines give n = 66
    // and a top at 0.
    const int16_t n = static_cast<int16_t>(std::min<double>(CountDisclaimerLines() + 3, std::floor(h)));
    // Must come before the position is set: if fewer than n lines are left, the box belongs at the
    // foot of a new page.
    NewWoPage(n);
    SetWoLeftMargin(0);
    print::Printer& p = Prn();
    const double w = p.ScaleWidth();
    const double top = h - n;
    common::DrawBox(1, top, w - 1, 2);
    p.FontSize = 10;
    p.CurrentX = 2;
    p.CurrentY = top;
    // The headings and the amounts use the same seven widths, so each amount ends under its
    // heading.
    PrintWoLine(RightField("Labor", 10) + RightField("Parts", 12) + RightField("Sublet", 12) +
                RightField("Waste", 12) + RightField("Tax", 12) + RightField("Total", 14) + RightField("Balance", 14));
    const WoTotalsRec& t = CurrWo.Totals;
    p.CurrentX = 2;
    common::PrintText(RightField(CentsText(WoNetAmounts[CatLabor]), 10) +
                         RightField(CentsText(WoNetAmounts[CatParts]), 12) +
                         RightField(CentsText(WoNetAmounts[CatSublet]), 12) +
                         RightField(CentsText(WoNetAmounts[CatWaste]), 12) + RightField(CentsText(t.WorkorderTax), 12) +
                         RightField(CentsText(t.WorkorderTotal), 14) + RightField(CentsText(WoPrintBalance), 14),
                     true);
    // The text cells cover the box's lines: draw it again and come back.
    const double x = std::round(p.CurrentX), y = std::round(p.CurrentY);
    common::DrawBox(1, top, w - 1, 2);
    p.CurrentX = x;
    p.CurrentY = y;
}

void PrintWoPrePrintedTotals() {
    // The position is fixed at eight lines above the foot, wherever the printing had got to. Only
    // amounts are printed, without headings or a balance.
    print::Printer& p = Prn();
    p.CurrentY = p.ScaleHeight() - 8;
    p.CurrentX = 0;
    p.FontSize = 10;
    const WoTotalsRec& t = CurrWo.Totals;
    common::PrintText(RightField(CentsText(WoNetAmounts[CatLabor]), 20) +
                         RightField(CentsText(WoNetAmounts[CatParts]), 22) +
                         RightField(CentsText(int64_t{WoNetAmounts[CatSublet]} + WoNetAmounts[CatWaste]), 19) +
                         RightField(CentsText(t.WorkorderTax), 14) + RightField(CentsText(t.WorkorderTotal), 19),
                     true);
}

int16_t CountDisclaimerLines() {
    std::vector<std::string> lines;
    // Without a readable text three lines are still kept free, while an empty file needs none. The
    // limit of 32767 keeps the count within the result type.
    if (!ReadDisclaimer(WoDisclaimerFile, lines)) return 3;
    return static_cast<int16_t>(std::min<size_t>(lines.size(), 32767));
}

void PrintDisclaimer() {
    print::Printer& p = Prn();
    // The position is taken before the margin is changed and set again afterwards, so the text
    // starts two lines below what was printed last.
    const double y = p.CurrentY + 2;
    SetWoLeftMargin(2);
    p.CurrentX = 0;
    p.CurrentY = y;
    p.FontSize = 8;
    std::vector<std::string> lines;
    if (!ReadDisclaimer(WoDisclaimerFile, lines)) {
        // The operator is told and the printout goes on without the disclaimer.
        ui::MsgBox("Could not open disclaimer text file -- bypassing print...", ui::vbCritical + ui::vbOKOnly,
                   "Disclaimer may be locked by another user.");
        return;
    }
    const double foot = p.ScaleHeight();
    for (const std::string& line : lines) {
        // Text that reaches the foot is cut there and does not start another page.
        if (p.CurrentY >= foot) break;
        PrintWoLine(common::TrimNull(line));
    }
}

} // namespace workorders
