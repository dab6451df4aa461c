// inventory/frmUsageList.cpp -- a part's usage history and its last twelve months.
#include "inventory/frmUsageList.h"

#include <algorithm>
#include <vector>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "customers/ReportWindow.h"
#include "inventory/HistoryLists.h"
#include "inventory/InvReports.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "stores/KeepCurrentWo.h"
#include "stores/RcvLog.h"
#include "stores/WoArchive.h"

namespace inventory {

using common::TrimNull;

namespace {
// Shows the usage chain of the part held in Inventory::CurrMast and adds its quantities into
// twelve month buckets. Form_Load first builds the month keys, then walks the chain; each entry
// becomes a list row and, if its date falls in one of those months, part of that month's total.
// The month labels are filled after the walk. Printing works from the filled list and labels and
// does not read the store again, so it follows the order the user has sorted the rows into.
constexpr ui::Color UsageLilac = ui::RGB(192, 192, 255);
const std::vector<std::string> Headings{"Date", "WO #", "Customer", "Qty", "Cost", "Retail"};
// One field per entry of Headings, in the same order, because the page heading is laid out with
// these fields too.
const std::vector<HistoryField> RowFields{{10, HistoryField::Text},   {6, HistoryField::Number},
                                          {31, HistoryField::Text},   {6, HistoryField::Figure},
                                          {10, HistoryField::Figure}, {10, HistoryField::Figure}};

// Form_Load builds its keys in this same layout, year in four digits and month in two, so a day in
// March 2024 gives "202403". If the two differ, AddMonthUsage finds no bucket.
std::string MonthKeyOf(double date) {
    return basic::Format(basic::Year(date), "0000") + basic::Format(basic::Month(date), "00");
}
} // namespace

frmUsageList::frmUsageList() : ui::Form("frmUsageList") {
    Caption = "Usage List";
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(10335, 5676);
    SetScaleWidth(10215);
    SetScaleHeight(5295);
    BackColor = UsageLilac;
    for (ui::Label* l : {&lblStockNumber, &lblDesc}) {
        l->Font.Name = "Courier New";
        l->Font.Size = 8.25;
        l->BackColor = UsageLilac;
    }
    lblStockNumber.Move(120, 120, 2295, 255);
    lblDesc.Move(2400, 120, 4215, 255);
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print <F5>"), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.Move(8280, 0, 855, 375);
    cmdCancel.Move(9240, 0, 855, 375);
    ListView1.Move(120, 480, 9975, 4095);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) { SortHistoryList(ListView1, column, Headings); };
    ListView1.DblClick = [this] { ListView1_DblClick(); };
    for (int i = 0; i < 12; ++i) {
        for (ui::Label* l : {&lblMonthName[i], &lblMonthValue[i]}) {
            l->Alignment = ui::vbCenter;
            l->BackColor = UsageLilac;
        }
        // Twelve labels 840 apart end at 120 + 9240 + 735 = 10095, level with the right edge of
        // the list.
        lblMonthName[i].Move(120 + 840 * i, 4680, 735, 255);
        lblMonthValue[i].Move(120 + 840 * i, 4920, 735, 255);
    }
}

void frmUsageList::Form_Load() {
    MousePointer = ui::vbHourglass;
    SetUpHistoryList(ListView1, Headings);
    lblStockNumber.Caption = TrimNull(Inventory::CurrMast.StockNumber);
    lblDesc.Caption = TrimNull(Inventory::CurrMast.Description);

    const double today = os::Today();
    const int cm = basic::Month(today), cy = basic::Year(today);
    for (int i = 0; i < 12; ++i) {
        // Runs from the month after today's, a year back, up to today's month. In March (cm = 3),
        // i = 0 gives m = 4, which is above cm and so belongs to last year; i = 11 gives 15 - 12 =
        // 3, this year. In December no m is above 12 once wrapped, so all twelve fall in this
        // year.
        int m = cm + i + 1;
        if (m > 12) m -= 12;
        const int y = m > cm ? cy - 1 : cy;
        // Each name is three letters long, so April (m = 4) starts at position 9.
        lblMonthName[i].Caption = std::string("JanFebMarAprMayJunJulAugSepOctNovDec").substr(3 * (m - 1), 3) + " '" +
                                  basic::Format(y, "0000").substr(2);
        MonthKey[static_cast<size_t>(i)] = basic::Format(y, "0000") + basic::Format(m, "00");
        // Keys and totals must be ready before the walk below, since AddUsageRow adds into them
        // entry by entry.
        MonthTotal[static_cast<size_t>(i)] = 0;
    }
    // The store's walk ends on a chain that loops or leaves the file.
    Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [this](int32_t) {
        AddUsageRow();
        return true;
    });
    for (int i = 0; i < 12; ++i) lblMonthValue[i].Caption = std::to_string(MonthTotal[static_cast<size_t>(i)]);
    MousePointer = ui::vbDefault;
}

void frmUsageList::AddUsageRow() {
    const Inventory::UsageRec& u = Inventory::CurrUsageRec;
    ui::ListItem& item = ListView1.AddItem(HistoryDateText(u.DateOpen));
    // An entry without a positive date still gets its row but counts for no month, as there is no
    // day to convert.
    if (u.DateOpen > 0) AddMonthUsage(common::DateFromFile(u.DateOpen), u.Qty);
    // ListView1_DblClick reads the work order number back from this column, so moving it means
    // changing both places.
    item.SetSubItem(1, common::SixDigits(u.WorkorderNumber));
    item.SetSubItem(2, TrimNull(u.Customer));
    item.SetSubItem(3, std::to_string(u.Qty));
    item.SetSubItem(4, CentsText(u.Cost));
    item.SetSubItem(5, CentsText(u.Retail));
}

// Finds the bucket by comparing keys. A date outside the twelve months matches none and is left
// out of the totals without notice, though its row stays in the list.
void frmUsageList::AddMonthUsage(int32_t date, int16_t quantity) {
    const std::string key = MonthKeyOf(date);
    const auto at = std::find(MonthKey.begin(), MonthKey.end(), key);
    if (at != MonthKey.end()) MonthTotal[static_cast<size_t>(at - MonthKey.begin())] += quantity;
}

void frmUsageList::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    cmdCancel.Left = w - 1110;
    cmdPrint.Left = cmdCancel.Left - 960;
    ListView1.Width = std::max(0, w - 375);
    // The offsets repeat the constructor's layout at the minimum height: 5676 - 1470 - 111 = 4095
    // for the list, and 4680 and 4920 for the two label rows. Change them together.
    ListView1.Height = std::max(0, h - 1470 - 111);
    for (int i = 0; i < 12; ++i) {
        lblMonthName[i].Top = h - 885 - 111;
        lblMonthValue[i].Top = h - 645 - 111;
    }
    // The widths are shares of the last figure: 10 + 7 + 31 + 6 + 12 + 12 = 78.
    SizeHistoryColumns(ListView1, {10, 7, 31, 6, 12, 12}, 78);
}

void frmUsageList::cmdCancel_Click() { Unload(); }

void frmUsageList::ListView1_DblClick() {
    const ui::ListItem* item = ListView1.SelectedItem();
    if (item == nullptr) return;
    const int32_t number = static_cast<int32_t>(basic::Val(item->SubItem(1)));
    // Stays in scope until the handler returns, so it spans the reading of the other work order
    // and its display.
    WorkOrders::KeepCurrentWo keep;
    customers::ViewWorkOrder([number] { return WorkOrders::GetOldWoRec(number, "GetOldWoRec()", true); }, Caption);
}

// ---- Printing -----------------------------------------------------------------------------

void frmUsageList::InitUsagePrint() {
    common::SetPrintFont();
    PageNo = 0;
}

void frmUsageList::PrintUsageListHeader(bool newPage) {
    PrintHistoryHeader(newPage, "Usage List", PageNo, lblStockNumber.Caption, lblDesc.Caption,
                       HistoryLine(RowFields, Headings));
    // Counts rows below the heading, so it starts again on each page.
    LineNo = 0;
}

void frmUsageList::cmdPrint_Click() {
    MousePointer = ui::vbHourglass;
    try {
        common::SelectReportPrinter();
        InitUsagePrint();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = Caption;
        PrintUsageListHeader(false);
        PrintHistoryRows(ListView1, RowFields, LineNo, [this](bool newPage) { PrintUsageListHeader(newPage); });
        // Two blank lines, the names and the figures make four. They are counted before the test
        // so that it sees the page as it would be after them.
        LineNo += 4;
        // The two blank lines and the months' names and figures stay together.
        if (common::PageFull(LineNo, 55, 3)) {
            // On a fresh page the heading already sets the block apart, so the blank lines are
            // dropped.
            PrintUsageListHeader(true);
        } else {
            common::PrintText(" ", false);
            common::PrintText(" ", false);
        }
        p.FontSize = 8;
        p.FontBold = true;
        std::string names, values;
        for (int i = 0; i < 12; ++i) {
            // Names are set left and figures right in fields of seven plus two blanks, which keeps
            // the two lines in step: 12 x 9 = 108 characters, hence the smaller font.
            names += LeftField(basic::Trim(lblMonthName[i].Caption), 7) + "  ";
            values += RightField(basic::Trim(lblMonthValue[i].Caption), 7) + "  ";
        }
        common::PrintText(names, false);
        common::PrintText(values, false);
        p.FontBold = false;
        p.FontSize = 10;
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The usage list could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // Runs after success and failure alike, because the handler above swallows the error.
    common::ResetReportPrinter();
    MousePointer = ui::vbDefault;
}

} // namespace inventory
