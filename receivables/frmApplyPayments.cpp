// receivables/frmApplyPayments.cpp -- the payments window and its log.
#include "receivables/frmApplyPayments.h"

#include <algorithm>
#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"
#include "stores/WorkOrders.h"

namespace receivables {

namespace {

// Runs a window that settles a customer's on-account orders with one payment and keeps a log of
// the runs. Opening loads the orders once into wos_; listing a customer fills List1 with lines
// whose item data are indexes into wos_.Wos, and the running figures, the choice and the apply
// step go back to the orders through those indexes. Applying hands the chosen indexes to
// ApplyPayment and appends its lines to List2, which is shown in List1's place, printed and asked
// about at closing. Money is held in whole cents, and Apply stays disabled until a customer has
// been listed.
constexpr const char* FormName = "frmApplyPayments";
// Beside the lists: the customer, the figures, the payment and the buttons.
constexpr int SideWidth = 2640;
// The most log lines put on one page. PrintLog compares with one less, because its count is of the
// lines already printed.
constexpr int LogLinesPerPage = 61;

// Right-aligns an amount in ten characters, so 15000 cents gives "    150.00" and the four figures
// line up in their fixed-width labels.
std::string Figure(int64_t cents) { return AmountIn(cents, 10); }

} // namespace

frmApplyPayments::frmApplyPayments() : ui::Form(FormName) {
    Caption = "Apply Workorder Payments";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(8190, 5730);
    UseOkCancelKeys(nullptr, &cmdClose);
    SetWidth(8190);
    SetHeight(5730);

    Label1[0].Caption = "Customer";
    Label1[1].Caption = "Method";
    Label1[2].Caption = "Comment";
    Label1[3].Caption = "Amount";
    Label1[4].Caption = "Date";
    Label1[5].Caption = "Select workorders for payment, then click Apply.";
    const char* const figures[] = {"Total Due", "Applied", "Unapplied", "Remainder"};
    for (int i = 0; i < 4; ++i) Label2[i].Caption = figures[i];
    for (ui::Label* l : {&lblTotalDue, &lblApplied, &lblUnapplied, &lblRemainder}) {
        l->Alignment = ui::vbRightJustify;
        l->Font.Name = "Courier New";
        l->BorderStyle = 1;
    }
    // Style 2 is the Visual Basic drop-down list: a customer is picked and cannot be typed, so the
    // chosen entry has an item number behind it.
    Combo1.Style = 2;
    Combo1.Sorted = true;
    cboPayMeth.Style = 2;
    for (ui::ListBox* l : {&List1, &List2}) {
        // Order lines and log lines are laid out in columns by spaces, which only a fixed-width
        // font keeps in line.
        l->Font.Name = "Courier New";
        l->Font.Size = 9;
    }
    // Lines start with the six-digit order number, so sorting by text sorts by number. A line's
    // position therefore need not match its place in wos_.Wos, which is why the index travels as
    // item data.
    List1.Sorted = true;
    // Simple multiple selection: a click takes a line in, and a second click on it takes it out
    // again.
    List1.MultiSelect = 1;
    Text1.MaxLength = 30;
    txtAmount.MaxLength = 10;
    txtDate2.MaxLength = 10;
    Frame1.Caption = "Payment";
    // These controls belong to the frame, so the positions Form_Resize gives them count from the
    // frame's corner and not from the window's.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1[1], &Label1[2], &Label1[3], &Label1[4],
                                                             &cboPayMeth, &Text1, &txtAmount, &txtDate2})
        c->Container = &Frame1;

    cmdView.UseRole({.Caption = "View WOs", .ToolTipText = "List the customer's workorders"}, [this] { cmdView_Click(); });
    cmdSelectAll.UseRole({.Caption = "Select All"}, [this] { cmdSelectAll_Click(); });
    cmdDeselectAll.UseRole({.Caption = "Deselect All"}, [this] { cmdDeselectAll_Click(); });
    cmdApply.UseRole({.Caption = "Apply", .ToolTipText = "Apply the payment"}, [this] { cmdApply_Click(); });
    cmdLogView.UseRole({.Caption = "View Log"}, [this] { cmdLogView_Click(); });
    cmdLogPrint.UseRole({.Caption = "Print Log", .ToolTipText = "Print the log"}, [this] { cmdLogPrint_Click(); });
    cmdClose.UseRole(common::CloseRole, [this] { cmdClose_Click(); });

    // Picking a customer first disables the buttons that act on the list, then lists the orders at
    // once, which enables them again. A mere change of the box stops after the first step, so a
    // payment cannot go to a customer whose orders are not listed.
    Combo1.Click = [this] {
        Combo1_Changed();
        cmdView_Click();
    };
    Combo1.Change = [this] { Combo1_Changed(); };
    List1.Click = [this] { List1_Click(); };
    txtAmount.Validate = [this](bool& Cancel) { txtAmount_Validate(Cancel); };
    date_.Wire(&cmdApply, {});
    UseF1Empties({&Text1, &txtAmount});
    UseEnterMovesOn({&cboPayMeth, &Text1, &txtAmount, &txtDate2});
    // The mouse position is relative to the button, so the button's own corner is added to place
    // the menu on the window.
    cmdLogPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdLogPrint.Left + x, cmdLogPrint.Top + y);
    };
    TabOrder({&Combo1, &cmdView, &List1, &cmdSelectAll, &cmdDeselectAll, &cboPayMeth, &Text1, &txtAmount, &txtDate2,
              &cmdApply, &cmdLogView, &cmdLogPrint, &cmdClose, &List2});
    Form_Resize();
}

// ---- opening, size and closing ----------------------------------------------------------------

void frmApplyPayments::Form_Load() {
    MousePointer = ui::vbHourglass;
    Customers::LoadCustomerTags();
    date_.SetQuietly(common::TodayText());
    wos_ = LoadOnAcctWos();
    Combo1.Clear();
    for (const PayCustomer& c : wos_.Customers) {
        Combo1.AddItem(c.Name);
        // The box is sorted, so the number is attached at the position where the entry landed, not
        // at the loop's count.
        Combo1.SetItemData(Combo1.NewIndex(), c.CustomerNumber);
    }
    cboPayMeth.Clear();
    for (size_t code = 0; code < WorkOrders::PayMethodNames.size(); ++code) {
        cboPayMeth.AddItem(WorkOrders::PayMethodNames[code]);
        cboPayMeth.SetItemData(cboPayMeth.NewIndex(), static_cast<int32_t>(code));
    }
    // This box is not sorted, so position and method code are the same, and this selects code 3.
    // cmdApply_Click falls back to the same code when nothing is selected.
    cboPayMeth.SetListIndex(3);
    cmdApply.Enabled = cmdSelectAll.Enabled = cmdDeselectAll.Enabled = false;
    List2.Visible = false;
    common::SetListScrollWidth(List1, *this);
    MousePointer = ui::vbDefault;
}

// The lists take up the width and height that are left, while the column beside them keeps its
// fixed width at the right edge. A minimized window is left alone, as it has no useful size to lay
// out in.
void frmApplyPayments::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    // Both lists get the same rectangle, because ShowLog shows one in place of the other. The 3000
    // is the 2640 side column plus three gaps of 120: left of the list, between the two, and at
    // the right edge.
    for (ui::ListBox* l : {&List1, &List2}) l->Move(120, 120, std::max(1200, w - 3000), std::max(1200, h - 615));
    Label1[5].Move(120, List1.Top + List1.Height + 60, List1.Width, 255);
    // Two halves with a gap of 120, or three thirds with two gaps of 60, fill the column exactly:
    // 1260 + 120 + 1260 and 3 * 840 + 2 * 60 are both 2640.
    const int x = w - SideWidth - 120, half = (SideWidth - 120) / 2, third = (SideWidth - 120) / 3;
    Label1[0].Move(x, 120, SideWidth, 240);
    Combo1.Move(x, 360, SideWidth, 315);
    cmdView.Move(x, 735, half, 375);
    cmdLogView.Move(x + half + 120, 735, half, 375);
    cmdSelectAll.Move(x, 1170, half, 375);
    cmdDeselectAll.Move(x + half + 120, 1170, half, 375);
    ui::Label* values[] = {&lblTotalDue, &lblApplied, &lblUnapplied, &lblRemainder};
    for (int i = 0; i < 4; ++i) {
        Label2[i].Move(x, 1620 + i * 285, half, 255);
        values[i]->Move(x + half + 120, 1620 + i * 285, half, 255);
    }
    Frame1.Move(x, 2790, SideWidth, 1725);
    ui::Control* fields[] = {&cboPayMeth, &Text1, &txtAmount, &txtDate2};
    for (int i = 0; i < 4; ++i) {
        // Label1[0] stands above the customer box outside the frame, so the caption of field i is
        // label i + 1.
        Label1[i + 1].Move(120, 285 + i * 360, 840, 255);
        fields[i]->Move(1020, 240 + i * 360, SideWidth - 1140, 315);
    }
    cmdApply.Move(x, 4605, third, 375);
    cmdLogPrint.Move(x + third + 60, 4605, third, 375);
    cmdClose.Move(x + 2 * (third + 60), 4605, third, 375);
}

// Asks only while the log has lines and no answer has been given. Cancel leaves closeAnswered_
// unset, so the next attempt asks again; Yes and No set it, so the unload that follows a hidden
// window does not repeat the question.
bool frmApplyPayments::MayClose() {
    if (closeAnswered_ || List2.ListCount() == 0) return true;
    const int answer = ui::MsgBox(
        "The log has not been printed and cleared.\r\rWould you like to print the log first?", ui::vbYesNoCancel,
        "Apply WO Payments");
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbYes) {
        MousePointer = ui::vbHourglass;
        PrintLog();
        MousePointer = ui::vbDefault;
    }
    closeAnswered_ = true;
    return true;
}

// Asked before the window hides, so that Cancel keeps it however it was closed.
void frmApplyPayments::cmdClose_Click() {
    if (!MayClose()) return;
    MousePointer = ui::vbHourglass;
    Hide();
    MousePointer = ui::vbDefault;
}

void frmApplyPayments::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)UnloadMode;
    // Covers closings that do not come through the Close button, such as the window's own close
    // box.
    if (!MayClose()) Cancel = true;
}

// ---- the orders ---------------------------------------------------------------------------------

void frmApplyPayments::Combo1_Changed() { cmdApply.Enabled = cmdSelectAll.Enabled = cmdDeselectAll.Enabled = false; }

void frmApplyPayments::cmdView_Click() {
    if (Combo1.ListIndex() < 0) {
        ui::MsgBox("Must select a customer first!", ui::vbOKOnly);
        return;
    }
    // The list is brought back and the caption reset together, because cmdLogView_Click reads the
    // caption to decide which way to switch.
    ShowLog(false);
    cmdLogView.Caption = "View Log";
    List1.Clear();
    int64_t totalDue = 0;
    const int32_t customer = Combo1.ItemData(Combo1.ListIndex());
    for (size_t i = 0; i < wos_.Wos.size(); ++i) {
        const PayWo& wo = wos_.Wos[i];
        // Orders paid in an earlier run are still in wos_, which is loaded only at opening; the
        // Paid mark is what keeps them out of the new listing.
        if (wo.CustomerNumber != customer || wo.Paid) continue;
        List1.AddItem(PayWoLine(wo));
        List1.SetItemData(List1.NewIndex(), static_cast<int32_t>(i));
        totalDue += wo.Balance;
    }
    lblTotalDue.Caption = Figure(totalDue);
    // Nothing is selected in a fresh list, so the whole total is still to be paid.
    lblRemainder.Caption = Figure(totalDue);
    cmdApply.Enabled = cmdSelectAll.Enabled = cmdDeselectAll.Enabled = true;
}

// The running figures from the stored balances of the lines.
void frmApplyPayments::List1_Click() {
    // Recomputes the figures from scratch on every click. With balances of 100.00 and 50.00 and a
    // payment of 120.00, selecting the first shows 100.00 applied, 20.00 unapplied and 50.00
    // remaining; selecting both shows 120.00, 0.00 and 30.00. With no line selected, Applied and
    // Unapplied stay blank.
    const int64_t payment = CentsOfText(txtAmount.Text());
    lblApplied.Caption = "";
    lblUnapplied.Caption = "";
    int64_t remainder = 0, applied = 0, totalDue = 0;
    for (int i = 0; i < List1.ListCount(); ++i) {
        const int64_t balance = wos_.Wos.at(static_cast<size_t>(List1.ItemData(i))).Balance;
        totalDue += balance;
        if (!List1.Selected(i)) {
            remainder += balance;
            continue;
        }
        applied += balance;
        lblApplied.Caption = Figure(applied <= payment ? applied : payment);
        lblUnapplied.Caption = Figure(applied <= payment ? payment - applied : 0);
    }
    // When the chosen orders come to more than the payment, part of them stays due as well, so the
    // sum of the unselected lines is too small. Without a payment amount that sum is kept.
    if (payment >= 1 && applied > payment) remainder = totalDue - payment;
    lblRemainder.Caption = Figure(remainder);
}

void frmApplyPayments::cmdSelectAll_Click() {
    // The current line is noted before the loop and restored after it, so selecting everything
    // does not move the operator's place in the list.
    const int current = List1.ListIndex();
    for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, true);
    if (current >= 0 && current < List1.ListCount()) List1.SetListIndex(current);
    List1_Click();
}

void frmApplyPayments::cmdDeselectAll_Click() {
    if (List1.SelCount() == 0) return;
    for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, false);
    List1_Click();
}

void frmApplyPayments::txtAmount_Validate(bool& Cancel) {
    (void)Cancel;
    // Rewrites what was typed in the form it will be read, "120" as "120.00". An empty box stays
    // empty instead of turning into a zero amount, and the operator is never held in the field.
    if (!basic::Trim(txtAmount.Text()).empty()) txtAmount.SetText(Amount(CentsOfText(txtAmount.Text())));
}

// ---- applying -----------------------------------------------------------------------------------

void frmApplyPayments::cmdApply_Click() {
    // Amount, date and selection are checked in this order before anything changes, so a refused
    // click leaves the list, the log and the button as they were.
    const int64_t amount = CentsOfText(txtAmount.Text());
    if (amount <= 0) {
        ui::MsgBox("Must supply a payment amount!", ui::vbOKOnly);
        return;
    }
    if (date_.Empty() || !date_.Check()) {
        ui::MsgBox("Must supply a valid payment date!", ui::vbOKOnly);
        return;
    }
    std::vector<size_t> chosen;
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.Selected(i)) chosen.push_back(static_cast<size_t>(List1.ItemData(i)));
    if (chosen.empty()) {
        ui::MsgBox("No workorders have been selected for payment!", ui::vbOKOnly);
        return;
    }
    // Disabled before the run and not enabled again here, on success or failure: the listed
    // balances are out of date now, and a second click would pay the same lines twice. Listing the
    // customer again enables it.
    cmdApply.Enabled = false;
    cmdLogView_Click();

    Payment pay;
    pay.Amount = amount;
    pay.Day = date_.Day(0);
    pay.DateText = txtDate2.Text();
    pay.Method = static_cast<uint8_t>(cboPayMeth.ListIndex() >= 0 ? cboPayMeth.ItemData(cboPayMeth.ListIndex()) : 3);
    pay.Comment = Text1.Text();
    // Declared outside the try block so that lines gathered before an exception still reach the
    // log.
    std::vector<std::string> lines;
    MousePointer = ui::vbHourglass;
    try {
        // If this throws, the assignment does not take place and run_ still holds the result of
        // the run before.
        run_ = ApplyPayment(wos_, Combo1.ItemData(Combo1.ListIndex()), Combo1.Text(), chosen, pay, lines);
    } catch (const basic::RuntimeError& e) {
        for (const std::string& l : lines) List2.AddItem(l);
        List2.AddItem("    *** Apply stopped: " + std::string(e.what()) + " ***");
        MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The payment could not be applied in full.\r\r") + e.what() +
                       "\r\rThe log shows what was stored.",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
        return;
    }
    for (const std::string& l : lines) List2.AddItem(l);
    MousePointer = ui::vbDefault;
    // A stopped run returns normally instead of throwing: the orders before StoppedAt are stored,
    // and Rest is the money that found no order.
    if (run_.Stopped)
        ui::MsgBox("ZROPENWO.DAT is in use at another workstation, so the payment to workorder #" +
                       common::SixDigits(run_.StoppedAt) + " and the orders after it was not stored.\r\r" +
                       "The log shows what was stored; " + Amount(run_.Rest) + " is not applied.",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
}

// ---- the log ------------------------------------------------------------------------------------

void frmApplyPayments::ShowLog(bool log) {
    List2.Visible = log;
    List1.Visible = !log;
    Label1[5].Visible = !log;
    // The selection buttons act on List1, so they disappear with it.
    cmdSelectAll.Visible = cmdDeselectAll.Visible = !log;
}

void frmApplyPayments::cmdLogView_Click() {
    const bool toLog = cmdLogView.Caption == "View Log";
    ShowLog(toLog);
    cmdLogView.Caption = toLog ? "View List" : "View Log";
}

void frmApplyPayments::cmdLogPrint_Click() {
    MousePointer = ui::vbHourglass;
    ShowLog(true);
    PrintLog();
    // Answering No keeps the lines for another printing, and closing the window will then still
    // ask about them.
    if (ui::MsgBox("Would you like to clear the log now?", ui::vbYesNo | ui::vbQuestion) == ui::vbYes) List2.Clear();
    MousePointer = ui::vbDefault;
}

// Takes the page number by reference and raises it before printing, so a count that starts at 0
// gives page 1 first. The first heading is printed without NewPage, since the document's first
// page is already there to be written on.
void frmApplyPayments::PrintLogHeading(bool newPage, int& pageNo) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    PrintReportTop("Workorder Payments", ++pageNo);
    common::PrintText(" ", false);
    p.CurrentX = 0;
}

void frmApplyPayments::PrintLog() {
    common::SelectReportPrinter();
    try {
        common::SetPrintFont();
        int pageNo = 0;
        PrintLogHeading(false, pageNo);
        // 61 lines a page, fewer where the sheet does not hold them below the heading: a
        // line past the foot would be lost.
        int lineNo = 0;
        for (int i = 0; i < List2.ListCount(); ++i) {
            // lineNo counts the lines already on the page: the 61st is printed when the count is
            // 60, and the 62nd finds 61 and opens a new page. The test for a count above 0 gives
            // each page at least one line, so two headings cannot follow each other even on a very
            // short sheet.
            if (lineNo > 0 && common::PageFull(lineNo, LogLinesPerPage - 1)) {
                PrintLogHeading(true, pageNo);
                lineNo = 0;
            }
            common::PrintText(List2.List(i), false);
            ++lineNo;
        }
        print::CurrentPrinter().JobTitle = "Workorder Payments";
        print::CurrentPrinter().EndDoc();
    } catch (const basic::RuntimeError& e) {
        // The unfinished document is dropped and the report printer reset before the message
        // appears. The reset stands on both ways out because nothing does it automatically.
        print::CurrentPrinter().KillDoc();
        common::ResetReportPrinter();
        ui::MsgBox(std::string("The log could not be printed.\r\r") + e.what(), ui::vbExclamation | ui::vbOKOnly,
                   Caption);
        return;
    }
    common::ResetReportPrinter();
}

} // namespace receivables
