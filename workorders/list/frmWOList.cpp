// workorders/list/frmWOList.cpp -- the work-order list window.
#include "workorders/list/frmWOList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/WindowState.h"
#include "common/ShellServices.h"
#include "common/WindowUtilities.h"
#include "common/QuorlixIni.h"
#include "common/ProgramSettings.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Layout.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "stores/KeepCurrentWo.h"
#include "workorders/dialogs/frmWoPoNum.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

namespace {

const char* const ColumnNames[] = {"Customer", "WO", "YMM", "", "Total", "Balance"};

// The widest text each column holds whole: a name as the index keeps it (32 characters), a
// six-digit number, the year, make and model of the vehicle editor's fields, a plate, and
// amounts up to 999,999.99.
constexpr const char* WidestName = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
constexpr const char* WidestYmm = "MMMMM MMMMMMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMMMMMM";
constexpr const char* WidestPlate = "MMMMMMMMMM";
constexpr const char* WidestFigure = "999,999.99";

// The scroll bar's room only: the grid has no record selectors to leave room for.
constexpr int GridScrollBar = 300;

// A grid cell's width for `sample` in the grid's font as the screen draws it, with the
// cell's margins.
double GridCellWidth(const ui::DataGrid& grid, std::string_view sample) {
    return std::ceil(ui::ShownWidth(std::string(sample), grid.Font)) + ui::CellPadding;
}

std::string ColumnName(int column) {
    if (column == 3) return WoListLicenseColumn();
    if (column < 0 || column > 5) return "";
    return ColumnNames[column];
}

} // namespace

frmWOList::frmWOList() : ui::Form("frmWOList") {
    Caption = "Select Workorder";
    UseMinimumSize(8655, 5025);
    Use(ui::SavedState | ui::GlobalKeys);
    UseOkCancelKeys(&btnWOListOk, &btnWOListCancel);
    SetScaleWidth(8535);
    SetScaleHeight(4515);

    Option1.Caption = "&Open";
    Option2.Caption = "&Closed";
    Option3.Caption = "On &Account";
    Option4.Caption = "&Estimates";
    Option1.SetValue(true);
    Option1.Click = [this] { Option_Click(ListOpen); };
    Option2.Click = [this] { Option_Click(ListClosed); };
    Option3.Click = [this] { Option_Click(ListOnAccount); };
    Option4.Click = [this] { Option_Click(ListEstimate); };
    btnWOListOk.UseRole(common::OkRole.WithCaption("Select").WithTip("Edit selected workorder <F10>"),
                        [this] { btnWOListOk_Click(); });
    btnWOListNew.UseRole({.Caption = "New", .ToolTipText = "New Workorder <Ins>"}, [this] { btnWOListNew_Click(); });
    btnWOListOld.UseRole({.Caption = "Find", .ToolTipText = "Find Workorder <Ctrl+Ins>"},
                         [this] { btnWOListOld_Click(); });
    btnWOListCancel.UseRole(common::CloseRole, [this] { btnWOListCancel_Click(); });
    btnWOListPrint.UseRole(common::PrintRole.WithTip("Print Workorder <F5>"), [this] { btnWOListPrint_Click(); });
    btnWOListPrint.MouseUp = [this](int button, int, float, float) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    cmdHelp.UseRole(common::HelpRole, [this] { cmdHelp_Click(); });
    // The designed places; Form_Resize lays the window out by its size and font.
    struct Place {
        ui::Control* control;
        int top;
    };
    const Place places[] = {{&Option1, 120},     {&Option2, 480},        {&Option3, 840},
                            {&Option4, 1200},    {&btnWOListOk, 1560},   {&btnWOListNew, 2040},
                            {&btnWOListOld, 2520}, {&btnWOListCancel, 3000}, {&btnWOListPrint, 3480},
                            {&cmdHelp, 3960}};
    for (const Place& p : places) p.control->Move(120, p.top, 1215, 375);

    for (ui::TextBox* box : {&txtName, &txtWO, &txtYMM, &txtLic}) {
        box->Move(1920, 60, 1000, 285);
        box->Change = [this] { FilterWoList(); };
        box->KeyDown = [this](int& KeyCode, int) { NavigateWoList(KeyCode); };
    }
    DataGrid1.Move(1560, 360, 6780, 3600);
    DataGrid1.AllowUpdate = false;
    DataGrid1.DblClick = [this] { btnWOListOk_Click(); };
    DataGrid1.HeadClick = [this](int column) { DataGrid1_HeadClick(column); };
    for (ui::Label* l : {&Message, &MessageC, &MessageT, &MessageB}) l->Move(1560, 4020, 1000, 255);
    MessageT.Alignment = MessageB.Alignment = ui::vbRightJustify;
}

void frmWOList::Form_Load() {
    IsLoading = true;
    const common::KeptListSort kept = common::LoadListSort("frmWOList", 5);
    SortCol = kept.column;
    SortDir = kept.direction;
    for (ui::TextBox* box : {&txtName, &txtWO, &txtYMM, &txtLic}) common::SetUpperCase(*box);
    IsLoading = false;
}

void frmWOList::Form_Activate() {
    if (LoadedFontFactor != common::FontFactor) Form_Resize();
    OkPressed = false;
    if (ReloadWoLists) {
        LoadWoTags();
        ReloadWoLists = false;
    }
    ShowList(ShownList());
    SizeWoListColumns();
    SortWoList();
    PrintWo = false;
    try {
        txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // A window that is not shown yet cannot take the focus.
    }
}

WoListKind frmWOList::ShownList() const {
    if (Option2.Value()) return ListClosed;
    if (Option3.Value()) return ListOnAccount;
    if (Option4.Value()) return ListEstimate;
    return ListOpen;
}

void frmWOList::LoadOpenWo() { ShowList(ListOpen); }
void frmWOList::LoadClosedWo() { ShowList(ListClosed); }
void frmWOList::LoadOnAccountWo() { ShowList(ListOnAccount); }
void frmWOList::LoadEstimateWo() { ShowList(ListEstimate); }

void frmWOList::ShowList(WoListKind list) {
    static const char* const prefixes[] = {"OPEN Totals: ", "CLOSED Totals: ", "ON ACCT Totals: ", "ESTIMATE Totals: "};
    WoList& l = WoLists()[static_cast<size_t>(list)];
    if (!l.Rs.IsOpen()) CreateWoListRs(l.Rs);
    const WoListTotals sums = SumWoList(list);
    Message.Caption = prefixes[list];
    MessageC.Caption = basic::Format(l.Count, "0");
    MessageT.Caption = common::CentsText(sums.Total);
    MessageB.Caption = common::CentsText(sums.Balance);
    DataGrid1.SetDataSource(nullptr);
    DataGrid1.SetDataSource(&l.Rs);
    PrepareWoListGrid();
    FilterWoList();
}

void frmWOList::PrepareWoListGrid() {
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) DataGrid1.Columns(i).Locked = true;
    SizeWoListColumns();
    SortWoList();
}

void frmWOList::FilterWoList() {
    if (IsLoading) return;
    common::FilterListGrid(DataGrid1, WoListFilter(txtName.Text(), txtWO.Text(), txtYMM.Text(), txtLic.Text()));
}

void frmWOList::SortWoList() {
    if (IsLoading) return;
    common::SortListGrid(DataGrid1, SortCol, SortDir, ColumnName);
}

void frmWOList::DataGrid1_HeadClick(int ColIndex) {
    if (IsLoading || ColIndex < 0 || ColIndex > 5) return;
    const std::optional<std::string> dir = common::SortListGridByHeader(DataGrid1, ColIndex, ColumnName);
    if (!dir) return;
    SortDir = *dir;
    SortCol = ColIndex;
    try {
        if (ColIndex == 1) txtWO.SetFocus();
        else if (ColIndex == 2) {
            if (common::WOListHasVehicles) txtYMM.SetFocus();
        } else if (ColIndex == 3) txtLic.SetFocus();
        else txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // The box cannot take the focus (the window not shown): the sort is done all the same.
    }
}

void frmWOList::Option_Click(WoListKind list) {
    ui::OptionButton* options[] = {&Option1, &Option2, &Option3, &Option4};
    options[list]->SetValue(true);
    ShowList(list);
    SizeWoListColumns();
    try {
        txtName.SetFocus();
    } catch (const basic::RuntimeError&) {
        // The box cannot take the focus (the window not shown): the list is made all the same.
    }
}

void frmWOList::btnWOListOk_Click() {
    data::Recordset* rs = DataGrid1.DataSource();
    int32_t number = 0;
    int found = -1;
    const WoListKind list = ShownList();
    if (rs && !rs->IsBOF() && !rs->IsEOF()) {
        number = static_cast<int32_t>(basic::Val((*rs)["WO"].Text()));
        const WoList& l = WoLists()[static_cast<size_t>(list)];
        const int stored = std::min(l.Count, WoListCapacity);
        for (int i = 0; i < stored; ++i)
            if (l.Entries[static_cast<size_t>(i)].Tag.WorkorderNumber == number) {
                found = i;
                break;
            }
    }
    // Without a row, or with a row whose order the list no longer holds, nothing is chosen:
    // the previous order must never be edited or printed in its place.
    if (found < 0) {
        PrintWo = false;
        ui::MsgBox("No workorder selected.", ui::vbOKOnly, Caption);
        return;
    }
    MousePointer = ui::vbHourglass;
    ui::DoEvents();
    OkPressed = true;
    const WoListEntry& e = WoLists()[static_cast<size_t>(list)].Entries[static_cast<size_t>(found)];
    WorkOrders::CurrWoTag = e.Tag;
    WorkOrders::CurrWoTagRecNo = e.RecordNumber;
    MousePointer = ui::vbDefault;
    Hide();
}

void frmWOList::btnWOListNew_Click() {
    NewWo = true;
    OkPressed = true;
    Hide();
}

void frmWOList::btnWOListPrint_Click() {
    PrintWo = true;
    btnWOListOk_Click();
}

void frmWOList::btnWOListCancel_Click() {
    OkPressed = false;
    Hide();
}

bool FindAndViewWo(int32_t number, const std::string& oldTitle, const std::string& newTitle) {
    WorkOrders::KeepCurrentWo keep;
    if (!WorkOrders::GetOldWoRec(number, oldTitle, false) && !WorkOrders::GetNewWoRec(number, newTitle, true))
        return false;
    frmWOEdit view;
    view.ViewOnly = true;
    view.Show(ui::vbModal);
    view.Unload();
    return true;
}

void frmWOList::btnWOListOld_Click() {
    int32_t number = 0;
    while (AskWoNumberAgain(number)) FindAndViewWo(number);
}

void frmWOList::cmdHelp_Click() { common::ShowHelp("Workorders menu.pdf", "Quorlix Manual PDF/"); }

void frmWOList::Form_KeyDown(int& KeyCode, int Shift) {
    if (Shift & ui::vbCtrlMask) {
        switch (KeyCode) {
        case ui::vbKeyInsert: btnWOListOld_Click(); return;
        case 'O': KeyCode = 0; Option_Click(ListOpen); return;
        case 'C': KeyCode = 0; Option_Click(ListClosed); return;
        case 'A': KeyCode = 0; Option_Click(ListOnAccount); return;
        case 'E': KeyCode = 0; Option_Click(ListEstimate); return;
        default: break;
        }
    }
    switch (KeyCode) {
    case ui::vbKeyInsert: btnWOListNew_Click(); break;
    case ui::vbKeyF5: btnWOListPrint_Click(); break;
    default: break;
    }
}

void frmWOList::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != ui::vbRightButton) return;
    const int before = common::FontFactor;
    common::PopupFontMenu(*this);
    if (common::FontFactor != before) Form_Resize();
}

void frmWOList::NavigateWoList(int KeyCode) {
    data::Recordset* rs = DataGrid1.DataSource();
    if (!rs || rs->IsBOF() || rs->IsEOF()) return;
    const long page = std::max(1, DataGrid1.VisibleRows() - 2);
    switch (KeyCode) {
    case ui::vbKeyUp:
        rs->MovePrevious();
        if (rs->IsBOF()) rs->MoveFirst();
        break;
    case ui::vbKeyDown:
        rs->MoveNext();
        if (rs->IsEOF()) rs->MoveLast();
        break;
    case ui::vbKeyPageUp:
        rs->Move(-page);
        if (rs->IsBOF()) rs->MoveFirst();
        break;
    case ui::vbKeyPageDown:
        rs->Move(page);
        if (rs->IsEOF()) rs->MoveLast();
        break;
    case ui::vbKeyHome: rs->MoveFirst(); break;
    case ui::vbKeyEnd: rs->MoveLast(); break;
    default: return;
    }
    DataGrid1.Refresh();
}

void frmWOList::Form_Resize() {
    if (IsLoading) return;
    const int ff = common::FontFactor;
    if (LoadedFontFactor != ff) {
        common::ApplyFontSize(*this);
        DataGrid1.Font.Name = "Courier New";
        DataGrid1.Font.Size = 2 * ff + 6;
        LoadedFontFactor = ff;
    }
    DataGrid1.Left = 1560 + 120 * ff;
    // The designed minimum is the 8-point one: a larger font keeps its rows and columns in a
    // window grown as its font did, and as wide as its columns' widest texts need while the
    // screen holds it (on a narrower screen the name and vehicle give up width).
    if (Loaded() && WindowState() == ui::vbNormal) {
        const int wide = std::max(8655 * (2 * ff + 6) / 8, std::min(WoListLeastWidth(), ui::Screen.AvailableWidth()));
        const int high = 5025 * (2 * ff + 6) / 8;
        if (Width() < wide) SetWidth(wide);
        if (Height() < high) SetHeight(high);
    }
    // The filter boxes grow with the font; the grid starts under them, not under its header.
    const int boxHeight = 135 + 75 * ff;
    DataGrid1.Top = std::max(360, txtName.Top + boxHeight + 45);
    DataGrid1.Height = std::max(0, Height() - 1110 - 75 * ff - (DataGrid1.Top - 360));
    for (ui::Label* l : {&Message, &MessageC, &MessageT, &MessageB}) l->Top = DataGrid1.Top + DataGrid1.Height + 60;
    for (ui::CommandButton* b : {&btnWOListOk, &btnWOListNew, &btnWOListOld, &btnWOListCancel, &btnWOListPrint, &cmdHelp})
        b->Width = 1095 + 120 * ff;
    Message.Left = DataGrid1.Left;
    // The list options take the room left of the grid, so that "On Account" fits at every
    // font size.
    for (ui::OptionButton* o : {&Option1, &Option2, &Option3, &Option4}) o->Width = DataGrid1.Left - 180;
    DataGrid1.Width = std::max(0, Width() - DataGrid1.Left - 195);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtName, &txtWO, &txtYMM, &txtLic, &Message, &MessageC,
                                                              &MessageT, &MessageB})
        c->Height = boxHeight;
    SizeWoListColumns();
}

std::array<double, 6> frmWOList::WoListColumnNeeds() const {
    const bool vehicles = common::WOListHasVehicles;
    // The number column holds a six-digit order number whole in its filter box above it
    // (the box's margins and the gap beside it).
    const double wo = std::max(570.0 + 150 * LoadedFontFactor, std::ceil(ui::ShownWidth("000000", txtWO.Font)) + 180);
    const double figure = GridCellWidth(DataGrid1, WidestFigure);
    return {GridCellWidth(DataGrid1, WidestName), wo, vehicles ? GridCellWidth(DataGrid1, WidestYmm) : 0.0,
            GridCellWidth(DataGrid1, WidestPlate), figure, figure};
}

int frmWOList::WoListLeastWidth() const {
    const std::array<double, 6> needs = WoListColumnNeeds();
    double sum = 0;
    for (double n : needs) sum += n;
    return DataGrid1.Left + static_cast<int>(std::ceil(sum)) + GridScrollBar + 195;
}

void frmWOList::SizeWoListColumns() {
    if (!DataGrid1.DataSource() || DataGrid1.ColumnCount() < 6) return;
    const bool vehicles = common::WOListHasVehicles;
    // Each column takes the room its widest text needs; what the grid has beyond that goes
    // to the customer and vehicle columns by their designed shares, and what it lacks they
    // give up, so that the totals stay in view.
    for (int i = 0; i < 6; ++i) {
        ui::GridColumn& column = DataGrid1.Columns(i);
        column.Whole = i < 4 && (i != 2 || vehicles); // the name, the number, the vehicle and the plate
        column.Yields = i == 0 || (i == 2 && vehicles);
    }
    const std::array<double, 6> needs = WoListColumnNeeds();
    ui::FitColumns(DataGrid1, {needs.begin(), needs.end()}, DataGrid1.Width - GridScrollBar,
                   {32, 0, vehicles ? 21.0 : 3.0, 0, 0, 0});
    DataGrid1.Columns(4).Alignment = ui::vbRightJustify;
    DataGrid1.Columns(5).Alignment = ui::vbRightJustify;

    // Over the grid's own columns (it has no record selectors before them).
    const int x = DataGrid1.Left + 30;
    ui::TextBox* boxes[] = {&txtName, &txtWO, &txtYMM, &txtLic};
    int left = x;
    for (int i = 0; i < 4; ++i) {
        boxes[i]->Left = left;
        boxes[i]->Width = std::max(0, DataGrid1.Columns(i).Width - 60);
        left += boxes[i]->Width + 60;
    }
    txtYMM.Visible = vehicles;
    Message.Left = x;
    Message.Width = std::max(0, DataGrid1.Columns(0).Width - 60);
    MessageC.Left = Message.Left + Message.Width + 60;
    MessageC.Width = std::max(0, DataGrid1.Columns(1).Width - 60);
    MessageT.Left = MessageC.Left + MessageC.Width + 60 + DataGrid1.Columns(2).Width + 60 + DataGrid1.Columns(3).Width;
    MessageT.Width = std::max(0, DataGrid1.Columns(4).Width - 60);
    MessageB.Left = MessageT.Left + MessageT.Width + 60;
    MessageB.Width = std::max(0, DataGrid1.Columns(5).Width - 60);
}

void frmWOList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    common::SaveListSort("frmWOList", {SortCol, SortDir});
}

} // namespace workorders
