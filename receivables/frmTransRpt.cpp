// receivables/frmTransRpt.cpp -- the transaction report window.
#include "receivables/frmTransRpt.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"

namespace receivables {

// Sets up the transaction report window and runs it. The constructor fixes captions, fonts,
// buttons and the date boxes' callbacks, and Form_Load fills the customer choice. Update goes
// through GenerateReport, which turns the dates and the chosen customer into options, runs the
// report and lists its lines; Print sends the listed lines, not a new run, to the printer. The
// enabled state of cmdPrint ties the two together: only a successful Update turns it on, and a
// changed date or customer turns it off.
frmTransRpt::frmTransRpt() : ui::Form("frmTransRpt") {
    Caption = "Transaction Report";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(10215, 4815);
    UseOkCancelKeys(&cmdUpdate, &cmdClose);
    SetWidth(10215);
    SetHeight(5400);
    const char* const captions[] = {"Customer", "Start Date", "End Date",
                                    "Leave start date blank to see all transactions through end date."};
    for (int i = 0; i < 4; ++i) Label1[i].Caption = captions[i];
    Combo1.Style = 2;
    Combo1.Sorted = true;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    List1.Sorted = true;
    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print Selected <F5>"), [this] { cmdPrint_Click(); });
    cmdClose.UseRole(common::CloseReportRole, [this] { cmdClose_Click(); });
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    // Print is for the report shown: any change of what it would show turns it off.
    Combo1.Click = [this] { cmdPrint.Enabled = false; };
    start_.Wire(&txtDate2, [this] { cmdPrint.Enabled = false; });
    end_.Wire(&txtDate1, [this] { cmdPrint.Enabled = false; });
    RefuseBadDatesOnLeaving(dates_, Caption);
    Form_Resize();
}

void frmTransRpt::Form_Resize() {
    // A minimized window has no useful client area to lay the controls out in, so the last layout
    // stays.
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    Label1[0].Move(120, 165, 1095, 255);
    Combo1.Move(1275, 120, 3840, 315);
    Label1[1].Move(120, 555, 1095, 255);
    txtDate1.Move(1275, 510, 1335, 315);
    Label1[2].Move(2760, 555, 975, 255);
    txtDate2.Move(3795, 510, 1335, 315);
    Label1[3].Move(120, 930, 5700, 255);
    // The bar stretches between the date boxes and the buttons. With w at 10000 it is 1240 wide
    // and ends at 6640, 135 short of Update at 6775; the floors here and on the list keep sizes
    // from going to zero or below.
    ProgressBar1.Move(5400, 555, std::max(600, w - 8760), 255);
    cmdUpdate.Move(w - 3225, 120, 975, 375);
    cmdPrint.Move(w - 2190, 120, 975, 375);
    cmdClose.Move(w - 1155, 120, 975, 375);
    List1.Move(120, 1290, std::max(3000, w - 240), std::max(1200, h - 1410));
    common::SetListScrollWidth(List1, *this);
}

void frmTransRpt::Form_Load() {
    MousePointer = ui::vbHourglass;
    ProgressBar1.Visible = false;
    Customers::LoadCustomerTags();
    Combo1.Clear();
    Combo1.AddItem(" All");
    // The list is sorted, so NewIndex tells where the entry landed. -1 stands for every customer
    // in the report options.
    Combo1.SetItemData(Combo1.NewIndex(), -1);
    for (const Customers::CustTagRec& tag : Customers::CustTagCache) {
        Combo1.AddItem(common::TrimNull(tag.NameKey.View()));
        Combo1.SetItemData(Combo1.NewIndex(), tag.CustomerNumber);
    }
    // The leading blank sorts " All" ahead of the names, which makes index 0 mean all customers
    // here and in cmdUpdate_Click.
    Combo1.SetListIndex(0);
    cmdPrint.Enabled = false;
    MousePointer = ui::vbDefault;
}

void frmTransRpt::ShowProgress(int64_t offset, int64_t length) {
    // An empty file would give a maximum below the minimum.
    const double top = static_cast<double>(std::max<int64_t>(length, 1));
    // Offset 0 marks the start of a file and resets the range to its length; later calls only move
    // the bar within that range, so a file's first call has to come with 0.
    if (offset == 0) {
        ProgressBar1.SetMin(0);
        ProgressBar1.SetMax(top);
        ProgressBar1.SetValue(std::min(1.0, top));
        return;
    }
    ProgressBar1.SetValue(std::clamp(static_cast<double>(offset), 0.0, top));
}

// Returns whether the list now holds a report. Unreadable dates return before the list is touched;
// a failed read leaves it empty.
bool frmTransRpt::GenerateReport() {
    if (!DatesReadable(dates_, Caption, *this)) return false;
    int32_t today = static_cast<int32_t>(os::Today());
    TransOptions options;
    // A blank start becomes day 0, so everything up to the end date is taken; a blank end becomes
    // today.
    options.From = start_.Day(0);
    options.To = end_.Day(common::DateToFile(today));
    options.Customer = Combo1.ListIndex() >= 0 ? Combo1.ItemData(Combo1.ListIndex()) : -1;
    List1.Clear();
    ProgressBar1.Visible = true;
    try {
        RunTransReport(report_, options, [this](int, int64_t offset, int64_t length) { ShowProgress(offset, length); });
    } catch (const basic::RuntimeError& e) {
        // A report missing part of its files must not pass for a complete one.
        ProgressBar1.Visible = false;
        report_ = {};
        ui::MsgBox(std::string("The work-order files could not be read, so no report was made.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, Caption);
        return false;
    }
    ProgressBar1.Visible = false;
    // List1 sorts what it is given, so the rows can stand in another order than in report_.Lines.
    for (const std::string& line : report_.Lines) List1.AddItem(line);
    if (report_.Incomplete)
        ui::MsgBox("Too many records - report is incomplete.", ui::vbExclamation | ui::vbOKOnly, Caption);
    // A report cut off at the line limit still counts as made and can be printed.
    return true;
}

void frmTransRpt::cmdUpdate_Click() {
    MousePointer = ui::vbHourglass;
    if (Combo1.ListIndex() < 0) Combo1.SetListIndex(0);
    const bool made = GenerateReport();
    // Set last, because choosing an entry in Combo1 above can run the Click handler that turns
    // Print off.
    cmdPrint.Enabled = made;
    MousePointer = ui::vbDefault;
}

// Hiding keeps the form and its report in place, so the code that showed it can still read
// Report() before unloading.
void frmTransRpt::cmdClose_Click() { Hide(); }

void frmTransRpt::cmdPrint_Click() {
    std::string matching = "Matching: ";
    matching += basic::Trim(txtDate1.Text()).empty() ? "All" : start_.Formatted();
    if (!basic::Trim(txtDate2.Text()).empty()) matching += " through " + end_.Formatted();
    std::vector<std::string> lines;
    // Taken from the list rather than report_, so the printout follows the sorted order on screen.
    for (int i = 0; i < List1.ListCount(); ++i) lines.push_back(List1.List(i));
    // The callback holds lines and matching by reference, so it has to run before this method
    // returns.
    common::PrintOnReportPrinter(*this, Caption, [&] {
        common::SetPrintFont();
        PrintTransReport(lines, matching, Combo1.Text());
    });
}

} // namespace receivables
