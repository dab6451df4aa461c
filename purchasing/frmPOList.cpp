// purchasing/frmPOList.cpp -- the purchase-order list window.
#include "purchasing/frmPOList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/ShellServices.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "purchasing/PoDetail.h"
#include "purchasing/PoDialogLinks.h"
#include "purchasing/frmPOEdit.h"
#include "stores/PoArchive.h"
#include "stores/PoLists.h"
#include "stores/PurchaseOrders.h"

namespace purchasing {

namespace {

constexpr ui::Color LightCyan = ui::RGB(0xC0, 0xFF, 0xFF);
const char* const ColumnNames[] = {"Vendor", "PO", "Invoice", "Total", "Association"};

std::string ColumnName(int column) { return column >= 0 && column < 5 ? ColumnNames[column] : ""; }

// The widest text each column holds whole: a vendor's name (32 characters), a six-digit
// number, an invoice number of 11, amounts up to 999,999.99 and a link to an order with its
// customer's name.
const std::string WidestVendor(32, 'N');
const std::string WidestInvoice(11, 'N');
const std::string WidestFigure = "999,999.99";
const std::string WidestAssociation = "WO # 000000 " + std::string(32, 'N');

// The scroll bar's room beside the columns.
constexpr int PoGridScrollBar = 600;

double PoCellWidth(const ui::DataGrid& grid, const std::string& sample) {
    return std::ceil(ui::ShownWidth(sample, grid.Font)) + ui::CellPadding;
}

// Each non-empty box: its column contains the text, in any case; all of them must hold.
std::string PoListFilter(const std::string& name, const std::string& po, const std::string& invoice) {
    return data::ContainsAll({{"Vendor", name}, {"PO", po}, {"Invoice", invoice}});
}

} // namespace

frmPOList::frmPOList() : ui::Form("frmPOList") {
    Caption = "Select Purchase Order";
    UseMinimumSize(8655, 4755);
    Use(ui::SavedState | ui::GlobalKeys);
    BackColor = LightCyan;
    SetWidth(8655);
    SetHeight(4755);

    Option1.Caption = "&Open";
    Option1.ToolTipText = "<Ctrl+O>";
    Option2.Caption = "&Closed";
    Option2.ToolTipText = "<Ctrl+C>";
    for (ui::OptionButton* o : {&Option1, &Option2}) o->BackColor = LightCyan;
    cmdSelect.UseRole(common::OkRole.WithCaption("Select").WithTip("Edit selected purchase order <F10>")
                          .WithColour(ui::RGB(0x00, 0xFF, 0x00)),
                      [this] { cmdSelect_Click(); });
    cmdNew.UseRole(ui::ButtonRole{.Caption = "New", .ToolTipText = "New Purchase Order <Ins>"}.WithColour(
                       ui::RGB(0x00, 0x00, 0xFF)),
                   [this] { cmdNew_Click(); });
    cmdNew.ForeColor = ui::RGB(0xFF, 0xFF, 0xFF);
    cmdOld.UseRole(ui::ButtonRole{.Caption = "Find", .ToolTipText = ""}
                       .WithColour(ui::RGB(0xFF, 0xC0, 0xFF))
                       .WithKey(ui::vbKeyInsert, ui::vbCtrlMask),
                   [this] { cmdOld_Click(); });
    cmdClose.UseRole(common::CloseRole.WithColour(common::CancelRed), [this] { cmdClose_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("Print Purchase Order <F5>").WithColour(ui::RGB(0xFF, 0xFF, 0x00)),
                     [this] { cmdPrint_Click(); });
    cmdHelp.UseRole(common::HelpRole.WithColour(ui::RGB(0xC0, 0xFF, 0xC0)), [this] { cmdHelp_Click(); });
    Option1.Move(120, 120, 1215, 300);
    Option2.Move(120, 480, 1215, 300);
    int top = 840;
    for (ui::CommandButton* b : {&cmdSelect, &cmdNew, &cmdOld, &cmdClose, &cmdPrint, &cmdHelp}) {
        b->Move(120, top, 1215, 375);
        top += 480;
    }
    Option1.SetValue(true);

    for (ui::TextBox* box : {&txtName, &txtWO, &txtLic}) box->Move(1560, 60, 1000, 285);
    DataGrid1.Move(1560, 360, 6780, 3000);
    DataGrid1.AllowUpdate = false;
    for (ui::Label* l : {&Message, &MessageC, &MessageT, &MessageB}) {
        l->Move(1560, 3420, 1000, 255);
        l->BackColor = LightCyan;
    }
    MessageT.Alignment = ui::vbRightJustify;

    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    DataGrid1.DblClick = [this] { cmdSelect_Click(); };
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    DataGrid1.HeadClick = [this](int column) { DataGrid1_HeadClick(column); };
    for (ui::TextBox* box : {&txtName, &txtWO, &txtLic}) box->Change = [this] { ApplyPoListFilter(); };
}

void frmPOList::Form_Load() {
    Loading = true;
    const common::KeptListSort kept = common::LoadListSort("frmPOList", 4);
    SortColumn = kept.column;
    SortDir = kept.direction;
    for (ui::TextBox* box : {&txtName, &txtWO, &txtLic}) common::SetUpperCase(*box);
    Loading = false;
}

void frmPOList::Form_Activate() {
    if (LayoutFontFactor != common::FontFactor) Form_Resize();
    OkPressed = false;
    PurchaseOrders::LoadPOList();
    if (Option2.Value()) LoadClosedPo();
    else {
        zLoadOpenPo();
        Option1.SetValue(true);
    }
    SizePoListColumns();
    SortPoList();
    PrintPo = false;
    try {
        txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // A window that is not shown yet cannot take the focus.
    }
}

void frmPOList::zLoadOpenPo() { ShowPoList(false); }
void frmPOList::LoadClosedPo() { ShowPoList(true); }

void frmPOList::ShowPoList(bool closed) {
    PurchaseOrders::PoList& list = closed ? PurchaseOrders::ClosedPoList() : PurchaseOrders::OpenPoList();
    int64_t positive = 0, credit = 0;
    const int held = std::min(list.Count, PurchaseOrders::PoListSlots);
    for (int i = 0; i < held; ++i) {
        const PurchaseOrders::PoTagRec& tag = list.Tags[static_cast<size_t>(i)];
        if (tag.PONumber == 0) continue;
        if (tag.Totals.POInputTotal > 0) positive += tag.Totals.POInputTotal;
        else credit += tag.Totals.POInputTotal;
    }
    Message.Caption = closed ? "CLOSED Totals: " : "OPEN Totals: ";
    MessageC.Caption = basic::Format(static_cast<double>(list.Count), "0");
    MessageT.Caption = Dollars(positive);
    MessageB.Caption = "    " + Dollars(credit);
    DataGrid1.SetDataSource(nullptr);
    if (list.Table.IsOpen()) DataGrid1.SetDataSource(&list.Table);
    PreparePoGrid();
    ApplyPoListFilter();
}

void frmPOList::PreparePoGrid() {
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) DataGrid1.Columns(i).Locked = true;
    SizePoListColumns();
    SortPoList();
}

void frmPOList::ApplyPoListFilter() {
    if (Loading) return;
    common::FilterListGrid(DataGrid1, PoListFilter(txtName.Text(), txtWO.Text(), txtLic.Text()));
}

void frmPOList::SortPoList() {
    if (Loading) return;
    common::SortListGrid(DataGrid1, SortColumn, SortDir, ColumnName);
}

void frmPOList::DataGrid1_HeadClick(int ColIndex) {
    if (Loading || ColIndex < 0 || ColIndex > 4) return;
    const std::optional<std::string> dir = common::SortListGridByHeader(DataGrid1, ColIndex, ColumnName);
    if (!dir) return;
    SortDir = *dir;
    SortColumn = ColIndex;
    try {
        if (ColIndex == 1) txtWO.SetFocus();
        else if (ColIndex == 2) txtLic.SetFocus();
        else txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // The box cannot take the focus (the window not shown): the sort is done all the same.
    }
}

void frmPOList::Option1_Click() {
    Option1.SetValue(true);
    zLoadOpenPo();
    SizePoListColumns();
    try {
        txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // The box cannot take the focus (the window not shown): the list is made all the same.
    }
}

void frmPOList::Option2_Click() {
    Option2.SetValue(true);
    LoadClosedPo();
    SizePoListColumns();
    try {
        txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // The box cannot take the focus (the window not shown): the list is made all the same.
    }
}

void frmPOList::cmdSelect_Click() {
    data::Recordset* rs = DataGrid1.DataSource();
    const bool closed = Option2.Value();
    const PurchaseOrders::PoList& list = closed ? PurchaseOrders::ClosedPoList() : PurchaseOrders::OpenPoList();
    int found = -1;
    if (rs && !rs->IsBOF() && !rs->IsEOF()) {
        const int32_t number = static_cast<int32_t>(basic::Val((*rs)["PO"].Text()));
        const int held = std::min(list.Count, PurchaseOrders::PoListSlots);
        for (int i = 0; i < held && found < 0; ++i)
            if (list.Tags[static_cast<size_t>(i)].PONumber == number) found = i;
    }
    // Without a row, or with a row beyond the held entries, nothing is chosen: another
    // order must never be edited or printed in its place.
    if (found < 0) {
        PrintPo = false;
        ui::MsgBox("No purchase order selected.", ui::vbOKOnly, "frmPOList");
        return;
    }
    MousePointer = ui::vbHourglass;
    OkPressed = true;
    PurchaseOrders::CurrPoTag = list.Tags[static_cast<size_t>(found)];
    PurchaseOrders::CurrPoTagRecNo = list.RecNos[static_cast<size_t>(found)];
    MousePointer = ui::vbDefault;
    Hide();
}

void frmPOList::cmdPrint_Click() {
    PrintPo = true;
    cmdSelect_Click();
}

void frmPOList::cmdNew_Click() {
    MousePointer = ui::vbHourglass;
    NewPo = true;
    OkPressed = true;
    Hide();
    MousePointer = ui::vbDefault;
}

void frmPOList::cmdClose_Click() {
    MousePointer = ui::vbHourglass;
    OkPressed = false;
    Hide();
    MousePointer = ui::vbDefault;
}

void frmPOList::cmdHelp_Click() { common::ShowHelp("Add-Edit Purchaseorders.pdf", "Quorlix Manual PDF/"); }

void frmPOList::cmdOld_Click() {
    MousePointer = ui::vbHourglass;
    std::string key;
    bool byNumber = true;
    if (AskOldPoNumber(key, byNumber)) {
        bool found = false;
        try {
            found = PurchaseOrders::GetOldPoRec(key, byNumber, "GetOldPoRec()", true);
        } catch (const basic::RuntimeError&) {
            // A key that is no number (the prompt lets only digits through).
        }
        if (found) {
            frmPOEdit view;
            view.ViewOnly = true;
            view.Show(ui::vbModal);
            view.Unload();
        }
    }
    MousePointer = ui::vbDefault;
}

// Ctrl+O and Ctrl+C choose the open or closed orders; the other keys are the buttons'.
void frmPOList::Form_KeyDown(int& KeyCode, int Shift) {
    if (!(Shift & ui::vbCtrlMask)) return;
    if (KeyCode == 'O') {
        KeyCode = 0;
        Option1_Click();
    } else if (KeyCode == 'C') {
        KeyCode = 0;
        Option2_Click();
    }
}

void frmPOList::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != ui::vbRightButton) return;
    const int before = common::FontFactor;
    common::PopupFontMenu(*this);
    if (common::FontFactor != before) Form_Resize();
}

void frmPOList::Form_Resize() {
    if (Loading) return;
    const int ff = common::FontFactor;
    if (LayoutFontFactor != ff) {
        common::ApplyFontSize(*this);
        DataGrid1.Font.Size = 2 * ff + 6;
        LayoutFontFactor = ff;
        // The grid keeps the room it has at 8 points, grown with the font, so that its
        // columns and the totals under them hold their texts.
        const int size = 2 * ff + 6;
        const int gridWidth = 8655 - 1440 - 195, gridHeight = 4755 - 1185;
        DataGrid1.Left = 1320 + 120 * ff;
        // And as wide as its columns' widest texts need while the screen holds it (on a
        // narrower screen the vendor and the link give up width).
        UseMinimumSize(std::max({8655, 1320 + 120 * ff + 195 + gridWidth * size / 8,
                                 std::min(PoListLeastWidth(), ui::Screen.AvailableWidth())}),
                       std::max(4755, 1110 + 75 * ff + gridHeight * size / 8));
        if (WindowState() == ui::vbNormal) {
            if (Width() < MinimumWidth()) SetWidth(MinimumWidth());
            if (Height() < MinimumHeight()) SetHeight(MinimumHeight());
        }
    }
    for (ui::CommandButton* b : {&cmdSelect, &cmdNew, &cmdOld, &cmdClose, &cmdPrint, &cmdHelp}) b->Width = 1095 + 120 * ff;
    for (ui::OptionButton* o : {&Option1, &Option2}) o->Width = 1095 + 120 * ff;
    DataGrid1.Left = 1320 + 120 * ff;
    DataGrid1.Width = std::max(0, Width() - DataGrid1.Left - 195);
    DataGrid1.Height = std::max(0, Height() - 1110 - 75 * ff);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtName, &txtWO, &txtLic, &Message, &MessageC,
                                                              &MessageT, &MessageB})
        c->Height = 135 + 75 * ff;
    for (ui::TextBox* b : {&txtName, &txtWO, &txtLic}) b->Top = std::max(0, DataGrid1.Top - b->Height - 15);
    for (ui::Label* l : {&Message, &MessageC, &MessageT, &MessageB}) l->Top = DataGrid1.Top + DataGrid1.Height + 45;
    SizePoListColumns();
}

std::array<double, 5> frmPOList::PoListColumnNeeds() const {
    const double po = std::max(150.0 * LayoutFontFactor + 570, PoCellWidth(DataGrid1, "000000"));
    return {PoCellWidth(DataGrid1, WidestVendor), po, PoCellWidth(DataGrid1, WidestInvoice),
            PoCellWidth(DataGrid1, WidestFigure), PoCellWidth(DataGrid1, WidestAssociation)};
}

int frmPOList::PoListLeastWidth() const {
    double sum = 0;
    for (double n : PoListColumnNeeds()) sum += n;
    return DataGrid1.Left + static_cast<int>(std::ceil(sum)) + PoGridScrollBar + 195;
}

void frmPOList::SizePoListColumns() {
    if (!DataGrid1.DataSource() || DataGrid1.ColumnCount() < 5) return;
    // Each column takes the room its widest text needs, every one shown whole; the vendor
    // and association columns share what the grid has beyond that by their designed shares,
    // and give up what it lacks, so that the totals stay in view.
    for (int i = 0; i < 5; ++i) {
        ui::GridColumn& column = DataGrid1.Columns(i);
        column.Whole = true;
        column.Yields = i == 0 || i == 4;
    }
    const std::array<double, 5> needs = PoListColumnNeeds();
    ui::FitColumns(DataGrid1, {needs.begin(), needs.end()}, DataGrid1.Width - PoGridScrollBar, {1, 0, 0, 0, 1});
    DataGrid1.Columns(3).Alignment = ui::vbRightJustify;

    // Over the grid's own columns (this grid has no record selector before them).
    const int x = DataGrid1.Left + 30;
    ui::TextBox* boxes[] = {&txtName, &txtWO, &txtLic};
    int left = x;
    for (int i = 0; i < 3; ++i) {
        boxes[i]->Left = left;
        boxes[i]->Width = std::max(0, DataGrid1.Columns(i).Width - 60);
        left += boxes[i]->Width + 60;
    }
    Message.Left = x;
    Message.Width = std::max(0, DataGrid1.Columns(0).Width - 60);
    MessageC.Left = Message.Left + Message.Width + 60;
    MessageC.Width = std::max(0, DataGrid1.Columns(1).Width - 60);
    MessageT.Left = MessageC.Left + MessageC.Width + 60 + DataGrid1.Columns(2).Width;
    MessageT.Width = std::max(0, DataGrid1.Columns(3).Width - 60);
    MessageB.Left = MessageT.Left + MessageT.Width + 60;
    MessageB.Width = std::max(0, DataGrid1.Columns(4).Width - 60);
}

void frmPOList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    common::SaveListSort("frmPOList", {SortColumn, SortDir});
}

} // namespace purchasing
