// receivables/frmVavozStatements.cpp -- the statements window.
#include "receivables/frmVavozStatements.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"

namespace receivables {

namespace {

constexpr const char* VavozStatementsFormName = "frmVavozStatements";

} // namespace

frmVavozStatements::frmVavozStatements() : ui::Form(VavozStatementsFormName) {
    Caption = "Vavoz Statements";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(7935, 6195);
    UseOkCancelKeys(&cmdUpdate, &cmdClose);
    SetWidth(7935);
    SetHeight(6195);
    const char* const captions[] = {"Customer", "Start Date", "End Date", "Pay By Date", "Comment",
                                    "Select Statements to print and then click the Print button.",
                                    "Leave start date blank to see all WOs through end date.",
                                    "Customer", "Open Workorders", "Balance Due"};
    for (int i = 0; i < 10; ++i) Label1[i].Caption = captions[i];
    for (int i : {8, 9}) Label1[i].Alignment = ui::vbRightJustify;
    Combo1.Style = 2;
    Combo1.Sorted = true;
    txtComment.MaxLength = 70;
    // StatementLine pads each row into columns with spaces, which line up under one another only
    // in a fixed-pitch font.
    List1.Font.Name = "Courier New";
    List1.Font.Size = 9;
    List1.Sorted = true;
    List1.MultiSelect = 1;
    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print Selected <F5>").WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdClose.UseRole(common::CloseReportRole, [this] { cmdClose_Click(); });
    cmdSelectAll.UseRole({.Caption = "Select All", .ToolTipText = "Select all statements <Ctrl+A>"},
                         [this] { cmdSelectAll_Click(); });
    cmdDeselectAll.UseRole({.Caption = "Deselect All", .ToolTipText = "Deselect all statements <Ctrl+D>"},
                           [this] { cmdDeselectAll_Click(); });
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };

    start_.Wire(&txtDate2, {});
    end_.Wire(&txtDate3, {});
    payBy_.Wire(&txtComment, {});
    // The order of dates_ matters here and below: RangeOfBoxes checks its first two entries and
    // cmdPrint_Click its last one.
    RefuseBadDatesOnLeaving(dates_, "Vavoz Statements");
    UseF1Empties({&txtComment});
    UseEnterMovesOn({&txtComment, &txtDate1});
    TabOrder({&Combo1, &txtDate1, &txtDate2, &txtDate3, &txtComment, &List1, &cmdUpdate, &cmdPrint, &cmdSelectAll,
              &cmdDeselectAll, &cmdClose});
    Form_Resize();
}

// The fields above the list in two columns, the buttons under it.
void frmVavozStatements::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    Label1[0].Move(120, 165, 1095, 255);
    Combo1.Move(1275, 120, 3840, 315);
    ui::TextBox* dates[] = {&txtDate1, &txtDate2, &txtDate3};
    // Rows stand 390 apart, so the boxes sit at 555, 945 and 1335, with each label 45 lower.
    // Label1[0] belongs to the customer row, hence i + 1.
    for (int i = 0; i < 3; ++i) {
        Label1[i + 1].Move(120, 600 + i * 390, 1095, 255);
        dates[i]->Move(1275, 555 + i * 390, 1335, 315);
    }
    Label1[4].Move(120, 1770, 1095, 255);
    txtComment.Move(1275, 1725, std::max(3000, w - 1395), 315);
    Label1[5].Move(2880, 600, std::max(2000, w - 3000), 255);
    Label1[6].Move(2880, 990, std::max(2000, w - 3000), 255);
    const int listTop = 2520;
    const int listWidth = std::max(3000, w - 360);
    Label1[7].Move(180, listTop - 285, 3600, 255);
    Label1[8].Move(180 + listWidth - 3000, listTop - 285, 1500, 255);
    Label1[9].Move(180 + listWidth - 1500, listTop - 285, 1320, 255);
    // The 3495 is the list's top of 2520 plus 120 of gap, 375 of button and 480 below. At a height
    // of 6000 the list gets 2505; below 4695 it stays at 1200 and the buttons run into that
    // margin.
    List1.Move(180, listTop, listWidth, std::max(1200, h - 3495));
    const int buttonsTop = List1.Top + List1.Height + 120;
    cmdSelectAll.Move(180, buttonsTop, 1215, 375);
    cmdDeselectAll.Move(1515, buttonsTop, 1215, 375);
    cmdUpdate.Move(w - 3225, buttonsTop, 975, 375);
    cmdPrint.Move(w - 2190, buttonsTop, 975, 375);
    cmdClose.Move(w - 1155, buttonsTop, 975, 375);
}

// Loads the list for all customers first and then fills the combo from list_, so the combo offers
// just the customers with orders in the range at loading. Update rebuilds the list but not the
// combo.
void frmVavozStatements::Form_Load() {
    Customers::LoadCustomerTags();
    Combo1.Clear();
    // The leading space sorts this entry ahead of the names, so it stays at index 0 when the
    // sorted combo takes them in. Its -1 tells LoadStatementList to filter nothing.
    Combo1.AddItem(" All");
    Combo1.SetItemData(Combo1.NewIndex(), -1);
    Combo1.SetListIndex(0);
    LoadStatementList();
    std::vector<std::string> names;
    std::vector<int32_t> numbers;
    names.reserve(list_.size());
    numbers.reserve(list_.size());
    for (const StatementCust& c : list_) {
        names.push_back(c.CustName);
        numbers.push_back(c.CustomerNumber);
    }
    Combo1.AddItemsWithData(std::move(names), std::move(numbers));
    Combo1.SetListIndex(0);
    end_.SetQuietly(common::TodayText());
}

bool frmVavozStatements::RangeOfBoxes(DayRange& range) {
    // F10 or F5 in a box not yet left: its date was never checked.
    if (!DatesReadable(std::span(dates_).first(2), "Vavoz Statements", *this)) return false;
    int32_t today = os::Today();
    // A blank start box gives -1 as the lower bound; a blank end box gives today, converted to the
    // day numbers the files use.
    range.From = start_.Day(-1);
    range.To = end_.Day(common::DateToFile(today));
    return true;
}

void frmVavozStatements::LoadStatementList() {
    DayRange range;
    // On an unreadable date nothing has been touched yet: list_, the old rows and their selection
    // stay.
    if (!RangeOfBoxes(range)) return;
    MousePointer = ui::vbHourglass;
    // One walk of the index serves the list and every statement printed from it, which then
    // costs its own orders only.
    list_ = StatementListOf(kept_.InRange(range));
    List1.Clear();
    // list_ keeps every customer of the range whatever the combo says; only the rows shown are
    // narrowed. No choice in the combo counts as All.
    const int chosen = Combo1.ListIndex();
    const int32_t only = chosen >= 0 ? Combo1.ItemData(chosen) : -1;
    std::vector<std::string> lines;
    std::vector<int32_t> numbers;
    for (const StatementCust& c : list_) {
        if (only != -1 && only != c.CustomerNumber) continue;
        lines.push_back(StatementLine(c));
        numbers.push_back(c.CustomerNumber);
    }
    List1.AddItemsWithData(std::move(lines), std::move(numbers));
    MousePointer = ui::vbDefault;
}

void frmVavozStatements::cmdUpdate_Click() {
    if (Combo1.ListIndex() < 0) Combo1.SetListIndex(0);
    // Without this, the same range could be answered from the orders already kept; forgetting them
    // makes Update read again.
    kept_.Forget();
    LoadStatementList();
}

void frmVavozStatements::cmdSelectAll_Click() {
    if (List1.ListCount() == 0) return;
    for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, true);
    List1.SetTopIndex(0);
}

void frmVavozStatements::cmdDeselectAll_Click() {
    for (int i = 0; i < List1.ListCount(); ++i) List1.SetSelected(i, false);
}

void frmVavozStatements::cmdClose_Click() { Hide(); }

// The checks come before the printer is selected, so a refused print changes neither printer nor
// pointer. The range is taken from the boxes as they stand now: a start date typed without Update
// narrows the statements but not the rows on show.
void frmVavozStatements::cmdPrint_Click() {
    // DatesReadable lets a blank box through, as the optional start date needs, so a missing
    // pay-by date is caught separately.
    if (payBy_.Empty()) {
        ui::MsgBox("The Pay By Date is required.", ui::vbInformation | ui::vbOKOnly, "Print Vavoz Statements");
        if (Visible()) txtDate3.SetFocus();
        return;
    }
    if (!DatesReadable(std::span(dates_).last(1), "Vavoz Statements", *this)) return;
    if (List1.SelCount() == 0) {
        ui::MsgBox("No statements have been selected to print.", ui::vbInformation | ui::vbOKOnly,
                   "Print Vavoz Statements");
        if (Visible()) cmdSelectAll.SetFocus();
        return;
    }
    DayRange range;
    if (!RangeOfBoxes(range)) return;
    const StatementTexts texts{txtDate3.Text(), txtComment.Text()};
    MousePointer = ui::vbHourglass;
    common::SelectInvoicePrinter();
    try {
        const OnAcctOrders& orders = kept_.InRange(range);
        // NextSelected takes the row to search after, hence -1 to begin, and gives a negative
        // number at the end. With rows 1 and 3 selected, i runs 1, 3 and stops; ItemData holds the
        // customer number of each row.
        for (int i = List1.NextSelected(-1); i >= 0; i = List1.NextSelected(i))
            PrintStatement(List1.ItemData(i), orders, texts);
    } catch (const basic::RuntimeError& e) {
        // The unfinished document is dropped while the invoice printer is still selected; printer
        // and pointer are put back before the message waits for an answer.
        print::CurrentPrinter().KillDoc();
        common::ResetInvoicePrinter();
        MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The statements could not all be printed.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, Caption);
        return;
    }
    common::ResetInvoicePrinter();
    MousePointer = ui::vbDefault;
}

} // namespace receivables
