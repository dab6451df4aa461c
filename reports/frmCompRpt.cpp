// reports/frmCompRpt.cpp -- the comparison report window.
#include "reports/frmCompRpt.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DateBox.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/WoArchive.h"

namespace reports {

namespace {

// Turns two typed dates into a range of whole months, has the work-order tags totalled over it and
// lists the result in the window. The constructor wraps each date box's own check so that an
// accepted date moves to the edge of its month; cmdView_Click runs these checks itself, then fills
// totals_ through ReadCompTotals and List1 through ListCompTotals. cmdPrint_Click reads no tags:
// it prints the lines List1 holds, so a view has to come first, and printing stays disabled from
// Form_Load until a read succeeds.
constexpr const char* CompRptFormName = "frmCompRpt";
constexpr int CompRptMinWidth = 10725, CompRptMinHeight = 4755;

// Rewrites a box holding a date to the day `snap` gives; other texts stay as they are.
void SnapBox(ui::TextBox& box, double (*snap)(double)) {
    const std::optional<double> serial = common::TypedDate(box.Text());
    if (!serial) return;
    const std::string snapped = basic::Format(snap(*serial), "mm/dd/yyyy");
    // A text that already reads as the snapped date is not set again, so checking the same box
    // twice changes nothing. With FirstOfMonth, "3/15/2024" becomes "03/01/2024" and then stays.
    if (snapped != box.Text()) box.SetText(snapped);
}

} // namespace

frmCompRpt::frmCompRpt() : ui::Form(CompRptFormName) {
    Caption = "Comparison Report";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(CompRptMinWidth, CompRptMinHeight);
    UseOkCancelKeys(&cmdView, &cmdCancel);
    SetWidth(10725);
    SetHeight(5595);

    lblStart.Caption = "Start Date";
    lblStop.Caption = "Stop Date";
    for (ui::TextBox* b : {&DateStart, &DateStop}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    Check1.Caption = "Suppress Zero Totals";
    Check1.ToolTipText = "Check this box to suppress items where yearly total is zero.";
    lblNote.Caption = "Note: this is a snapshot of activity for a specific period and may not match accounting data.";
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    cmdView.UseRole(purchasing::ReportViewRole, [this] { cmdView_Click(); });
    cmdPrint.UseRole(purchasing::ReportPrintRole, [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    // Lets the user leave the window while a date box still holds a text its check would refuse.
    cmdCancel.CausesValidation = false;
    // x and y count from the button's corner, so its Left and Top are added to place the menu on
    // the form.
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };

    ui::Layout lay(*this);
    lay.CaptionWidth = 900;
    lay.Row(lblStart, DateStart, 1335, 315).Row(lblStop, DateStop, 1335, 315);
    lay.NextColumn();
    lay.CaptionWidth = 0;
    lay.Row(Check1, 2295);
    lblNote.Move(120, lay.Bottom() + 60, 7335, 255);
    // The width is 0 for now; Form_Resize gives the bar the width of List1.
    ProgressBar1.Move(120, lblNote.Top + lblNote.Height + 60, 0, 255);

    range_.SetStopMessage("Stop Date is not valid!");
    // The copies below take whatever handlers the boxes have at that moment, so anything that sets
    // a box's Validate must run before them.
    range_.Wire(cmdView);
    // The range's own check of each box, then the date moved to its month's first or last day.
    const ui::Event<bool&> startCheck = DateStart.Validate, stopCheck = DateStop.Validate;
    // The earlier handler is held by value. Calling DateStart.Validate in here instead would call
    // this same handler without end. A refused text is left as typed.
    DateStart.Validate = [this, startCheck](bool& Cancel) {
        startCheck(Cancel);
        if (!Cancel) SnapBox(DateStart, FirstOfMonth);
    };
    DateStop.Validate = [this, stopCheck](bool& Cancel) {
        stopCheck(Cancel);
        if (!Cancel) SnapBox(DateStop, LastOfMonth);
    };
    // Places the buttons and the list, which the layout above does not. It reads ProgressBar1's
    // top and height, so it must follow the Move of the bar.
    Form_Resize();
}

// Raises the box's own event by hand, so the check and the snap both run even if the focus never
// left the box. The result is true unless a handler set cancel.
bool frmCompRpt::ValidateStart() {
    bool cancel = false;
    DateStart.Validate(cancel);
    return !cancel;
}

bool frmCompRpt::ValidateStop() {
    bool cancel = false;
    DateStop.Validate(cancel);
    return !cancel;
}

void frmCompRpt::Form_Load() {
    cmdPrint.Enabled = false;
    ProgressBar1.Visible = false;
}

void frmCompRpt::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth();
    cmdView.Move(w - 2880, 120, 855, 375);
    cmdPrint.Move(w - 1950, 120, 855, 375);
    cmdCancel.Move(w - 1020, 120, 855, 375);
    // The list's size follows the window's; it never reaches past its lower edge.
    const int listTop = ProgressBar1.Top + ProgressBar1.Height + 60;
    // The lesser of two limits: at a height of 5595 the first gives 3720, the second is the room
    // left under listTop less a gap of 60. The outer max keeps a very low window from giving a
    // negative height.
    const int listHeight = std::max(0, std::min(Height() - 1875, ScaleHeight() - listTop - 60));
    List1.Move(120, listTop, std::max(0, Width() - 375), listHeight);
    ProgressBar1.Width = List1.Width;
}

void frmCompRpt::cmdView_Click() {
    if (!ValidateStart() || !ValidateStop()) return;
    if (basic::Trim(DateStart.Text()).empty()) {
        ui::MsgBox("The start date is required.", ui::vbInformation, CompRptFormName);
        return;
    }
    const bool suppressZero = Check1.Value() == ui::vbChecked;
    MousePointer = ui::vbHourglass;
    const CompRange range{range_.StartDay(), range_.StopDay()};
    // Two dates in one month pass, because they were snapped apart: 03/15/2024 in both boxes gives
    // 03/01 to 03/31. The pointer is already an hourglass here, so this exit has to set it back.
    if (range.StopDay < range.StartDay) {
        ui::MsgBox("The Start date must be before the Stop date.", ui::vbInformation, CompRptFormName);
        MousePointer = ui::vbDefault;
        return;
    }
    // The range counts in day numbers, while basic::Year takes a date serial; taking off
    // DayNumberBase turns one into the other.
    const double start = static_cast<double>(range.StartDay - common::DayNumberBase);
    const double stop = static_cast<double>(range.StopDay - common::DayNumberBase);
    totals_.Reset(basic::Year(start), basic::Year(stop));
    List1.Clear();
    // The length serves only as the end of the progress bar. A failure here is therefore
    // swallowed, and a real read error is reported by the catch around ReadCompTotals.
    int64_t length = 0;
    try {
        length = files::FileLen(common::DataDir + WorkOrders::ArchiveTagFileName);
    } catch (const basic::RuntimeError&) {
        length = 0;
    }
    // An empty file would give a maximum below the minimum.
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(static_cast<double>(std::max<int64_t>(length, 1)));
    ProgressBar1.SetValue(0);
    ProgressBar1.Visible = true;
    cmdView.Enabled = false;
    cmdPrint.Enabled = false;
    bool read = true;
    try {
        ReadCompTotals(totals_, range, [this](int64_t offset) {
            // The file may have grown since its length was taken, so the offset is held to the
            // bar's maximum.
            ProgressBar1.SetValue(std::min(static_cast<double>(offset), ProgressBar1.Max()));
        });
    } catch (const basic::RuntimeError& e) {
        // Totals from part of the tags would pass for the shop's figures.
        read = false;
        ui::MsgBox(std::string("The work-order tags could not be read, so no report was made.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, CompRptFormName);
    }
    // List1 was cleared before the read, so after a failure it stays empty and does not show the
    // lines of an earlier period.
    if (read)
        for (const std::string& line : ListCompTotals(totals_, range, suppressZero)) List1.AddItem(line);
    ProgressBar1.Visible = false;
    cmdView.Enabled = true;
    cmdPrint.Enabled = read || cmdPrint.Enabled;
    common::ShowListLinesWhole(List1, *this);
    MousePointer = ui::vbDefault;
}

void frmCompRpt::cmdPrint_Click() {
    // The boxes as they stand now, a date in "mm/dd/yyyy".
    const auto dateOf = [](const ui::TextBox& box) {
        const std::string text = basic::Trim(box.Text());
        return basic::IsDate(text) ? basic::Format(basic::CDate(text), "mm/dd/yyyy") : text;
    };
    // Gives, for example, "Matching: 01/01/2023 through 12/31/2023", or "Matching: All" when both
    // boxes are blank.
    std::string matching = "Matching: ";
    matching += basic::Trim(DateStart.Text()).empty() ? "All" : dateOf(DateStart);
    if (!basic::Trim(DateStop.Text()).empty()) matching += " through " + dateOf(DateStop);
    std::vector<std::string> lines;
    for (int i = 0; i < List1.ListCount(); ++i) lines.push_back(List1.List(i));
    common::PrintOnReportPrinter(*this, CompRptFormName, [&] {
        common::SetPrintFont();
        PrintCompReport(lines, matching);
    });
}

void frmCompRpt::cmdCancel_Click() { Hide(); }

} // namespace reports
