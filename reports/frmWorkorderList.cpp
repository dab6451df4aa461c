// reports/frmWorkorderList.cpp -- the work-order list window and its printout.
#include "reports/frmWorkorderList.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/KeepCurrentWo.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "workorders/editor/frmWOEdit.h"

namespace reports {

namespace {

// Runs a work-order report for a date range and chosen statuses, shows its detail in List1 and its
// totals in List2, and prints them in landscape pages. cmdView_Click copies the boxes into the
// report's options, runs it with callbacks that keep the window responsive, then fills the lists.
// Toggling, printing and opening an order work from those lists, so a run must come first. Cancel
// or the close box during a run sets a flag on the report, and the window can go once the run has
// returned. The printing methods share the page number, line count and pending-page flag.
constexpr const char* FormName = "frmWorkorderList";
constexpr int MinWidth = 10470, MinHeight = 4650;
constexpr int LinesPerPage = 60;
// A page's line count starts from this number, so its header uses up part of LinesPerPage.
constexpr int HeaderLines = 8;
const ui::Color PaleYellow = ui::RGB(255, 255, 192);
const ui::Color LightGreen = ui::RGB(192, 255, 192);

// Numbers 0 to 3 are the statuses, 4 is Dates and 5 is Summary Only; number 4 gives
// "frmWorkorderListC4". Form_Load and Form_Unload must agree on them.
std::string OptionKey(int i) { return std::string(FormName) + "C" + std::to_string(i); }

// A missing setting reads as "0". Whatever is not "1" after trimming leaves the box unticked.
int StoredValue(int i) {
    const std::string v = basic::Trim(common::GetProgramSetting(OptionKey(i), "0"));
    return v == "1" ? ui::vbChecked : ui::vbUnchecked;
}

} // namespace

frmWorkorderList::frmWorkorderList() : ui::Form(FormName) {
    Caption = "Workorder List";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(MinWidth, MinHeight);
    UseOkCancelKeys(&cmdView, &cmdCancel);
    SetWidth(10200);
    SetHeight(4650);
    Font.Name = "Courier New";
    Font.Size = 8.25;
    BackColor = PaleYellow;

    Label1[1].Caption = "Start Date";
    Label1[2].Caption = "End Date";
    Label1[0].Visible = false;
    txtDateStart.ToolTipText = "Leave blank for all POs through End Date.";
    txtDateStop.ToolTipText = "Required. (* = Today)";
    Frame1.Caption = "Show";
    const char* const statuses[] = {"Open WOs", "Closed WOs", "On Acct WOs", "Paid WOs"};
    for (int i = 0; i < 4; ++i) chkStatus[i].Caption = statuses[i];
    chkDates.Caption = "Dates";
    chkSummary.Caption = "Summary Only";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1[1], &Label1[2], &Frame1, &chkStatus[0],
                                                             &chkStatus[1], &chkStatus[2], &chkStatus[3], &chkDates,
                                                             &chkSummary}) {
        c->BackColor = PaleYellow;
        c->Font.Name = "MS Sans Serif";
        c->Font.Size = 8.25;
    }
    for (ui::TextBox* b : {&txtDateStart, &txtDateStop}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    for (ui::ListBox* l : {&List1, &List2}) {
        l->Font.Name = "Courier New";
        l->Font.Size = 8.25;
    }
    // List1 places its lines by their text, whatever order they are added in. List2 keeps the
    // report's order, on which its two heading lines and the type sizes in PrintLists depend.
    List1.Sorted = true;
    List2.Visible = false;

    cmdView.UseRole(purchasing::ReportViewRole.WithColour(common::ReportGreen), [this] { cmdView_Click(); });
    cmdPrint.UseRole(purchasing::ReportPrintRole.WithColour(common::ReportYellow).WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdToggle.UseRole({.Caption = "Show Summary", .Graphical = true, .BackColor = LightGreen},
                      [this] { cmdToggle_Click(); });
    for (ui::CommandButton* b : {&cmdView, &cmdPrint, &cmdCancel, &cmdToggle}) b->Font.Name = "MS Sans Serif";
    // Lets the user leave a date box for Cancel without that box being validated first.
    cmdCancel.CausesValidation = false;
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        // The mouse position is relative to the button, so the button's own place is added to get
        // a place on the form.
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    List1.DblClick = [this] { List1_DblClick(); };

    // The dates at the left, the "Show" frame of three columns beside them, the buttons at
    // the right (the toggle and the progress bar in one place below them), the lists under all.
    ui::Layout dates(*this);
    dates.CaptionWidth = 900;
    dates.Row(Label1[1], txtDateStart, 1215, 315).Row(Label1[2], txtDateStop, 1215, 315);
    ui::Layout show(Frame1);
    show.Margin = 90;
    show.RowGap = 30;
    show.CaptionWidth = 0;
    show.Gap = 60;
    show.Row(chkStatus[0], 1335).Row(chkStatus[1], 1335).NextColumn();
    show.Row(chkStatus[2], 1455).Row(chkStatus[3], 1455).NextColumn();
    show.Row(chkDates, 1455).Row(chkSummary, 1455);
    // The frame is sized to its boxes here, before Form_Resize takes the lists' top from its lower
    // edge.
    show.Fit();
    Frame1.Move(dates.Right() + 240, 30);

    range_.Wire(chkStatus[0]);
    Form_Resize();
}

void frmWorkorderList::Form_Load() {
    for (int i = 0; i < 4; ++i) chkStatus[i].SetValue(StoredValue(i));
    chkDates.SetValue(StoredValue(4));
    chkSummary.SetValue(StoredValue(5));
    cmdPrint.Enabled = false;
    ProgressBar1.Visible = false;
    // There is nothing to switch between until a run has filled the lists.
    cmdToggle.Visible = false;
}

void frmWorkorderList::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth();
    // The buttons hang from the right edge. The toggle starts at View's left and ends at w - 165,
    // where Cancel ends; the progress bar has the same place, so cmdView_Click hides the toggle
    // before a run.
    cmdView.Move(w - 2880, 60, 855, 375);
    cmdPrint.Move(w - 1950, 60, 855, 375);
    cmdCancel.Move(w - 1020, 60, 855, 375);
    cmdToggle.Move(w - 2880, 480, 2715, 315);
    ProgressBar1.Move(w - 2880, 480, 2715, 315);
    // The lists' size follows the window's; they never reach past its lower edge.
    const int listTop = std::max(Frame1.Top + Frame1.Height, cmdToggle.Top + cmdToggle.Height) + 60;
    // The smaller of two limits is taken, and zero at the least, so a very low window cannot give
    // a negative height.
    const int listHeight = std::max(0, std::min(Height() - 1440, ScaleHeight() - listTop - 60));
    for (ui::ListBox* l : {&List1, &List2}) l->Move(120, listTop, std::max(0, Width() - 375), listHeight);
}

void frmWorkorderList::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)UnloadMode;
    // The close box during a run: the run stops first, then the window goes.
    if (!running_) return;
    // The close is refused because the report is still running beneath the event that brought it
    // here; destroying the window now would destroy report_ in mid-run. cmdView_Click hides the
    // window when Run returns.
    Cancel = true;
    report_.CancelRequested = true;
    closeAfterRun_ = true;
}

void frmWorkorderList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // Closing a minimized window leaves the stored options as they were.
    if (WindowState() == ui::vbMinimized) return;
    for (int i = 0; i < 4; ++i)
        common::SaveProgramSetting(OptionKey(i), std::to_string(chkStatus[i].Value()));
    common::SaveProgramSetting(OptionKey(4), std::to_string(chkDates.Value()));
    common::SaveProgramSetting(OptionKey(5), std::to_string(chkSummary.Value()));
}

void frmWorkorderList::cmdView_Click() {
    // Events are served during a run, so a second View could arrive inside the first.
    if (running_) return;
    if (!range_.Check()) return;
    Refresh();
    if (chkStatus[0].Value() != 1 && chkStatus[1].Value() != 1 && chkStatus[2].Value() != 1 &&
        chkStatus[3].Value() != 1) {
        ui::MsgBox("At least 1 Workorder Status must be selected.", ui::vbExclamation, ui::App.Title);
        return;
    }
    WoListOptions& o = report_.Options;
    // The choices are copied before the run, so ticking a box meanwhile does not alter these
    // options. Which list appears afterwards is decided by reading chkSummary again.
    for (int i = 0; i < 4; ++i) o.Status[static_cast<size_t>(i)] = chkStatus[i].Value() == 1;
    o.RangeStart = range_.StartDay();
    o.RangeStop = range_.StopDay();
    o.Dates = chkDates.Value() == 1;
    o.SummaryOnly = chkSummary.Value() == 1;

    // The caption is also the button's state: cmdCancel_Click stops the run while it reads
    // "Cancel" and hides the window otherwise.
    cmdCancel.Caption = "Cancel";
    report_.CancelRequested = false;
    MousePointer = ui::vbArrowHourglass;
    List2.Visible = false;
    List1.Visible = false;
    cmdToggle.Visible = false;
    // A second View, or a Print of half a report, must wait for this run.
    cmdView.Enabled = false;
    cmdPrint.Enabled = false;
    running_ = true;
    closeAfterRun_ = false;
    // Serving events is what lets a Cancel click or the close box reach the window while Run has
    // control.
    report_.ServeEvents = [this] {
        ui::DoEvents();
        if (OnServeEvents) OnServeEvents();
    };
    report_.ProgressStart = [this](double maximum) {
        ProgressBar1.SetMin(0);
        ProgressBar1.SetMax(maximum);
        ProgressBar1.SetValue(0);
        ProgressBar1.Visible = true;
    };
    report_.Progress = [this](int64_t count) {
        // A count beyond the announced maximum holds the bar at full instead of passing its range.
        ProgressBar1.SetValue(std::min(static_cast<double>(count), ProgressBar1.Max()));
    };
    report_.ProgressEnd = [this] { ProgressBar1.Visible = false; };
    try {
        report_.Run();
    } catch (const basic::RuntimeError& e) {
        // A report missing part of its orders must not pass for a complete one.
        report_.CancelRequested = true;
        // An error can leave Run before ProgressEnd is called, so the bar is hidden here too.
        ProgressBar1.Visible = false;
        ui::MsgBox(std::string("The work-order files could not be read, so the report is incomplete.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    }
    running_ = false;
    // The detail lines are shown even after a cancelled or failed run, as far as they got.
    List1.Clear();
    for (const std::string& line : report_.List1Lines) List1.AddItem(line);
    // Totals of a partial run are not taken over: List2 and its headings stay as the last complete
    // run left them.
    if (!report_.CancelRequested) {
        List2.Clear();
        for (const std::string& line : report_.List2Lines) List2.AddItem(line);
        TotalsHeading1Text = List2.List(0);
        TotalsHeading2Text = List2.List(1);
    }

    cmdCancel.Caption = "Close";
    cmdView.Enabled = true;
    // Printing is allowed after a cancelled run as well; cmdPrint_Click asks first.
    cmdPrint.Enabled = true;
    common::ShowListLinesWhole(List1, *this);
    common::ShowListLinesWhole(List2, *this);
    if (chkSummary.Value() != 1) {
        List1.Visible = true;
        cmdToggle.Caption = "Show Summary";
    } else {
        List2.Visible = true;
        cmdToggle.Caption = "Show Detail";
    }
    cmdToggle.Visible = true;
    MousePointer = ui::vbDefault;
    // A close asked for during the run is carried out now that the report has returned.
    if (closeAfterRun_) Hide();
}

void frmWorkorderList::cmdCancel_Click() {
    if (cmdCancel.Caption == "Cancel") {
        // This only raises the flag. The run goes on until the report looks at it, and
        // cmdView_Click then restores the buttons.
        report_.CancelRequested = true;
        return;
    }
    Hide();
}

void frmWorkorderList::cmdToggle_Click() {
    // The caption names the list a click will bring up, not the one in view, so it must change
    // together with the two Visible settings.
    if (cmdToggle.Caption != "Show Summary") {
        cmdToggle.Caption = "Show Summary";
        List1.Visible = true;
        List2.Visible = false;
    } else {
        cmdToggle.Caption = "Show Detail";
        List1.Visible = false;
        List2.Visible = true;
    }
}

void frmWorkorderList::List1_DblClick() {
    MousePointer = ui::vbHourglass;
    ListedOrder order;
    const int at = List1.ListIndex();
    // ListIndex is -1 when no line is chosen, and a line that does not yield an order is passed
    // over.
    if (at >= 0 && ReadListedOrder(List1.List(at), order)) {
        // Lives to the end of this block, past the closing of the modal editor.
        WorkOrders::KeepCurrentWo keep;
        bool found = false;
        try {
            // Archived orders are read by a different call from current ones. If either throws,
            // found stays false and the editor does not open.
            found = order.Archived ? WorkOrders::GetOldWoRec(order.Number, "GetOldWoRec()", true)
                                   : WorkOrders::GetNewWoRec(order.Number, "GetNewWoRec()", true);
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox("Workorder #" + std::to_string(order.Number) + " could not be read.\r\r" + e.what(),
                       ui::vbExclamation | ui::vbOKOnly, order.Archived ? "GetOldWoRec()" : "GetNewWoRec()");
        }
        if (found) {
            MousePointer = ui::vbDefault;
            workorders::frmWOEdit view;
            // Set before Show, since a modal Show does not return until the window is done.
            view.ViewOnly = true;
            view.Show(ui::vbModal);
            view.Unload();
        }
    }
    MousePointer = ui::vbDefault;
}

// ---- Printing -----------------------------------------------------------------------------

void frmWorkorderList::cmdPrint_Click() {
    // The Print key is kept while the button is disabled, so a run in progress is checked here as
    // well.
    if (running_) return;
    if (report_.CancelRequested &&
        ui::MsgBox("Report generation was cancelled.\rDo you still wish to print?", ui::vbYesNo | ui::vbQuestion,
                   ui::App.Title) != ui::vbYes)
        return;
    // Before any View there is nothing to print.
    if (List1.ListCount() <= 2 && List2.ListCount() <= 2) return;
    common::PrintOnReportPrinter(*this, Caption, [this] { PrintLists(); });
}

void frmWorkorderList::PrintLists() {
    // A pending page makes the first counted line print a header, and page number 0 keeps that
    // header from ejecting an empty sheet.
    NewPagePending = true;
    PageNumber = 0;
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = Caption;
    p.Orientation(print::vbPRORLandscape);
    p.FontSize = 8;
    if (chkSummary.Value() != 1) {
        PrintSection = 1;
        for (int i = 2; i < List1.ListCount(); ++i) {
            CountPrintLine();
            // Underlines the last line of each group of three: i = 4 gives 3 % 3 = 0, then 7 and
            // 10 follow. It comes after CountPrintLine because a page header turns underlining
            // off.
            p.FontUnderline = (i - 1) % 3 == 0;
            common::PrintText(List1.List(i), false);
        }
        // The totals begin on a page of their own after the detail.
        NewPagePending = true;
    }
    p.FontUnderline = false;
    // Must be set before the next header, which picks its column headings by it.
    PrintSection = 2;
    double size = 8;   // the discount lines print at 10 points until the next "X" line
    for (int i = 2; i < List2.ListCount(); ++i) {
        const std::string line = List2.List(i);
        if (line.compare(0, 4, "Disc") == 0) size = 10;
        if (line.compare(0, 1, "X") == 0) size = 8;
        p.FontSize = size;   // the room left is measured in the line's own size
        CountPrintLine();
        // A header printed by CountPrintLine leaves the size at 8, so a 10 point line sets its
        // size again.
        p.FontSize = size;
        common::PrintText(line, false);
    }
    NewPagePending = true;
    p.EndDoc();
}

// Called before a line is printed, so a full page breaks ahead of that line. A header sets the
// count to 8, and the next line after the one being printed makes it 9.
void frmWorkorderList::CountPrintLine() {
    ++LineCount;
    if (common::PageFull(LineCount, LinesPerPage)) NewPagePending = true;
    if (NewPagePending) PrintPageHeader();
}

void frmWorkorderList::PrintPageHeader() {
    print::Printer& p = print::CurrentPrinter();
    // The first page is already open, so a new one is asked for from the second header on.
    if (PageNumber != 0) p.NewPage();
    ++PageNumber;
    // The underline of the line before the break stays off the page's first lines.
    p.FontUnderline = false;
    common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(common::TrimNull(common::SysRec.company_name), true);
    common::PrintRight("Workorder List", true);
    common::PrintText(common::TodayText(), true);
    common::PrintRight("Page " + std::to_string(PageNumber), true);
    p.FontSize = 8;
    p.FontBold = true;
    common::PrintText(" ", false);
    const std::string start = txtDateStart.Text();
    // A start date of blanks prints as "All", followed by the end date as typed.
    common::PrintText("Date Range: " + (basic::Trim(start).empty() ? std::string("All") : start) + " through " +
                          txtDateStop.Text(),
                      false);
    common::PrintText(" ", false);
    p.FontUnderline = false;
    // The detail headings come straight from the report, the totals headings from the copies taken
    // after the last complete run.
    common::PrintText(PrintSection == 1 ? report_.DetailHeading1Text : TotalsHeading1Text, false);
    p.FontUnderline = true;
    common::PrintText(PrintSection == 1 ? report_.DetailHeading2Text : TotalsHeading2Text, false);
    p.FontUnderline = false;
    // Left set, this flag would start a new page for each following line.
    NewPagePending = false;
    LineCount = HeaderLines;
}

} // namespace reports
