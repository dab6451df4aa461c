// inventory/frmRecvList.cpp -- a part's receiving history.
#include "inventory/frmRecvList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "inventory/HistoryLists.h"
#include "inventory/InvReports.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"

namespace inventory {

using common::TrimNull;

namespace {
// The list's columns and its sorting both go by these headings, so their order must agree with
// LineFields and the Col constants.
const std::vector<std::string> RecvHeadings{"Date", "PO #", "Inv #", "Vendor", "Order", "Recv", "Cost"};
// One field per heading, in the same order. The printed heading line and the rows both use these
// fields, which keeps the columns lined up.
const std::vector<HistoryField> LineFields{{10, HistoryField::Text},  {6, HistoryField::Number},
                                           {10, HistoryField::Text},  {31, HistoryField::Text},
                                           {6, HistoryField::Figure}, {6, HistoryField::Figure},
                                           {10, HistoryField::Figure}};
} // namespace

frmRecvList::frmRecvList() : ui::Form("frmRecvList") {
    Caption = "Receiving List";
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(9855, 5220);
    // The saved size's defaults lie below the minimum: the first resize enlarges them.
    SetWidth(7000);
    SetHeight(2175);
    for (ui::Label* l : {&lblStockNumber, &lblDesc}) {
        l->Font.Name = "Courier New";
        l->Font.Size = 8.25;
    }
    lblStockNumber.Move(120, 240, 2295, 255);
    lblDesc.Move(2400, 240, 4215, 255);
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print <F5>"), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.Move(7800, 120, 855, 375);
    cmdCancel.Move(8760, 120, 855, 375);
    ListView1.Move(120, 600, 9495, 4095);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) { SortHistoryList(ListView1, column, RecvHeadings); };
    ListView1.DblClick = [this] { ListView1_DblClick(); };
}

// Shows the history of the part in Inventory::CurrMast, which must be the current part before the
// form loads. Printing stays disabled while rows are added, and Loading keeps Form_Resize from
// laying out a half-filled list.
void frmRecvList::Form_Load() {
    MousePointer = ui::vbHourglass;
    cmdPrint.Enabled = false;
    Loading = true;
    SetUpHistoryList(ListView1, RecvHeadings);
    lblStockNumber.Caption = TrimNull(Inventory::CurrMast.StockNumber);
    lblDesc.Caption = TrimNull(Inventory::CurrMast.Description);
    Inventory::OpenReceivingForRead("frmRecvList");
    // The store's walk ends on a chain that loops or leaves the file; after a cancelled
    // open the list stays empty.
    if (common::RcvFileNum != -1)
        Inventory::WalkReceiving(Inventory::CurrMast.RcvHead, [this](int32_t) {
            // The walk leaves each record in Inventory::CurrRcvRec, where AddReceivingRow reads
            // it, so the callback's own argument goes unused.
            AddReceivingRow();
            return true;
        });
    common::CloseFile(common::RcvFileNum);
    Loading = false;
    cmdPrint.Enabled = true;
    MousePointer = ui::vbDefault;
}

void frmRecvList::AddReceivingRow() {
    const Inventory::RcvLogRec& r = Inventory::CurrRcvRec;
    ui::ListItem& item = ListView1.AddItem(HistoryDateText(r.DateR));
    // This six-digit text is also what a double-click passes to ViewPurchaseOrder.
    item.SetSubItem(ColPo, common::SixDigits(r.PoNum));
    item.SetSubItem(ColInv, TrimNull(r.InvNum));
    item.SetSubItem(ColVendor, TrimNull(r.Vendor));
    item.SetSubItem(ColOrder, std::to_string(r.QtyO));
    item.SetSubItem(ColRecv, std::to_string(r.QtyR));
    item.SetSubItem(ColCost, CentsText(r.Cost));
}

// Keeps the buttons near the right edge and gives the list the rest. At the minimum of 9855 by
// 5220 the list gets 9495 by 4095, the size set in the constructor; the floor of zero prevents a
// negative size in a smaller window.
void frmRecvList::Form_Resize() {
    if (Loading || WindowState() == ui::vbMinimized) return;
    MousePointer = ui::vbHourglass;
    const int w = Width(), h = Height();
    cmdCancel.Left = w - 1110;
    cmdPrint.Left = cmdCancel.Left - 960;
    ListView1.Width = std::max(0, w - 360);
    ListView1.Height = std::max(0, h - 1125);
    // One share per column in heading order. They add up to the 75 passed last, of which the
    // vendor takes 26.
    SizeHistoryColumns(ListView1, {10, 7, 10, 26, 6, 6, 10}, 75);
    MousePointer = ui::vbDefault;
}

void frmRecvList::cmdCancel_Click() { Unload(); }

void frmRecvList::ListView1_DblClick() {
    // With no row selected, as in an empty list, a double-click does nothing.
    if (const ui::ListItem* item = ListView1.SelectedItem()) ViewPurchaseOrder(item->SubItem(ColPo));
}

// ---- Printing -----------------------------------------------------------------------------

void frmRecvList::InitReceivingPrint() {
    common::SetPrintFont();
    // A second printing from the same window starts its page numbers again.
    PageNo = 0;
}

void frmRecvList::PrintReceivingListHeader(bool newPage) {
    PrintHistoryHeader(newPage, "Receiving List", PageNo, lblStockNumber.Caption, lblDesc.Caption,
                       HistoryLine(LineFields, {"Date", "PO #", "Inv #", "Vendor", "Order", "Rec'd", "Cost"}));
    // A heading opens a page, so the line count handed to PrintHistoryRows starts over with it.
    LineNo = 0;
}

void frmRecvList::cmdPrint_Click() {
    if (!cmdPrint.Enabled) return;
    MousePointer = ui::vbHourglass;
    try {
        // The printer is chosen first because the job title and EndDoc go to whichever printer is
        // current.
        common::SelectReportPrinter();
        InitReceivingPrint();
        print::CurrentPrinter().JobTitle = Caption;
        // False marks the first page, which needs no page break before it; later headings come
        // through the callback below.
        PrintReceivingListHeader(false);
        PrintHistoryRows(ListView1, LineFields, LineNo, [this](bool newPage) { PrintReceivingListHeader(newPage); });
        print::CurrentPrinter().EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The receiving list could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // Reached after a finished report and after a reported error alike, so the printer choice and
    // the pointer are reset either way.
    common::ResetReportPrinter();
    MousePointer = ui::vbDefault;
}

} // namespace inventory
