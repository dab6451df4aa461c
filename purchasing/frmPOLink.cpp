// purchasing/frmPOLink.cpp -- the purchase-order link dialog.
#include "purchasing/frmPOLink.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "purchasing/PoReports.h"

namespace purchasing {

using common::TrimNull;

namespace {

constexpr int POLinkMinWidth = 6360, POLinkMinHeight = 4545;

std::string StatusName(uint8_t status) {
    switch (status) {
    case 0: return "Open";
    case 1: return "Closed";
    case 2: return "Paid";
    case 4: return "On Account";
    default: return "Unknown";
    }
}

void LockColumns(ui::DataGrid& grid) {
    for (int i = 0; i < grid.ColumnCount(); ++i) grid.Columns(i).Locked = true;
}

std::string Six(double n) { return basic::Left(common::SixDigits(n), 6); }

// The columns that show a number, name or code, each at its field's width.
struct NamedColumn {
    const char* field;
    size_t chars;
};
constexpr NamedColumn WoNamedColumns[] = {{"Number", 6}, {"Customer", 32}, {"License", 11}, {"VIN", 21}};
constexpr NamedColumn CustNamedColumns[] = {{"Number", 6}, {"Lastname", 21}, {"Firstname", 21}};

int NamedWidth(const ui::DataGrid& grid, size_t chars) {
    return static_cast<int>(std::ceil(ui::ShownWidth(std::string(chars, 'N'), grid.Font))) + ui::CellPadding;
}

template <size_t N>
void HoldNamesWhole(ui::DataGrid& grid, const NamedColumn (&named)[N]) {
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        ui::GridColumn& column = grid.Columns(i);
        for (const NamedColumn& n : named)
            if (column.DataField == n.field) {
                column.Width = std::max(column.Width, NamedWidth(grid, n.chars));
                column.Whole = true;
            }
    }
}

// The work-order grid's columns (Status at the grid's own column width) with the row selector
// and scroll bar, and the window's edges beside the grid.
int WoGridLeastWidth(const ui::DataGrid& grid) {
    int width = 1440 + 600 + 345;
    for (const NamedColumn& n : WoNamedColumns) width += std::max(1440, NamedWidth(grid, n.chars));
    return width;
}

} // namespace

frmPOLink::frmPOLink() : ui::Form("frmPOLink") {
    Caption = "Associate Purchase Order with ...";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    Use(ui::SavedState | ui::GlobalKeys);
    Label1.Caption = "Associate with:";
    Option1[0].Caption = "Workorder";
    Option1[1].Caption = "Customer";
    cmdReloadWo.UseRole({.Caption = "Reload", .ToolTipText = ""}, [this] { cmdReloadWo_Click(); });
    cmdReloadCust.UseRole({.Caption = "Reload", .ToolTipText = ""}, [this] { cmdReloadCust_Click(); });
    lblSort.Caption = "Sorted by Number";
    cmdOK.UseRole(common::OkRole.WithTip("Save selection <F10>").WithDefault(false), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Cancel selection <Esc>"), [this] { cmdCancel_Click(); });
    lblName.Caption = "Name:";
    txtName.UpperCase = true;

    Label1.Move(120, 120, 1335, 255);
    Option1[0].Move(120, 420, 1335, 285);
    cmdReloadWo.Move(1560, 390, 855, 345);
    Option1[1].Move(120, 840, 1335, 285);
    cmdReloadCust.Move(1560, 810, 855, 345);
    lblSort.Move(2640, 120, 3495, 255);
    cmdOK.Move(4080, 390, 975, 345);
    cmdCancel.Move(5160, 390, 975, 345);
    lblName.Move(2640, 900, 615, 255);
    txtName.Move(3315, 870, 2820, 315);
    for (ui::DataGrid* g : {&DataGrid1, &DataGrid2}) g->Move(120, 1320, 6015, 2655);
    DataGrid2.Visible = false;
    SetScaleWidth(6255);
    SetScaleHeight(4095);
    // As wide as the work orders' columns need while the screen holds it (on a narrower
    // screen the grid scrolls sideways).
    const int least = std::min(WoGridLeastWidth(DataGrid1), ui::Screen.AvailableWidth());
    UseMinimumSize(std::max(POLinkMinWidth, least), POLinkMinHeight);
    if (Width() < MinimumWidth()) SetWidth(MinimumWidth());

    Option1.On(&ui::OptionButton::Click, [this](int index) { Option1_Click(index); });
    txtName.Change = [this] { ApplyNameFilter(); };
    txtName.GotFocus = [this] { common::SelectAllText(txtName); };
    DataGrid1.HeadClick = [this](int col) { Grid_HeadClick(DataGrid1, WoRs, col); };
    DataGrid2.HeadClick = [this](int col) { Grid_HeadClick(DataGrid2, Customers::CustListRs, col); };
    DataGrid2.DblClick = [this] { cmdOK_Click(); };
}

void frmPOLink::Form_Load() {
    OkPressed = false;
    WoLoaded = false;
}

void frmPOLink::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    for (ui::DataGrid* g : {&DataGrid1, &DataGrid2}) {
        g->Width = std::max(0, Width() - 345);
        g->Height = std::max(0, Height() - 1890);
    }
}

void frmPOLink::GenerateWoRecordset() {
    MousePointer = ui::vbHourglass;
    WoLoaded = false;
    DataGrid1.SetDataSource(nullptr);
    WoRs = data::Recordset();
    WoRs.AppendField("Number", data::FieldType::Integer);
    WoRs.AppendField("Customer", data::FieldType::Text, 32);
    WoRs.AppendField("Status", data::FieldType::Text, 10);
    WoRs.AppendField("License", data::FieldType::Text, 11);
    WoRs.AppendField("VIN", data::FieldType::Text, 21);
    WoRs.Open();
    std::string bytes;
    ReadDataFileSnapshot(WorkOrders::OpenWoFileName, bytes, "frmPOLink");
    for (size_t off = 0; off + WorkOrders::WoTagRecLen <= bytes.size(); off += WorkOrders::WoTagRecLen) {
        const WorkOrders::WoTagRec t =
            WorkOrders::DecodeWoTag(std::string_view(bytes).substr(off, WorkOrders::WoTagRecLen));
        if (t.WorkorderNumber == 0) continue;
        WoRs.AddNew();
        WoRs["Number"] = data::Value(static_cast<int32_t>(t.WorkorderNumber));
        WoRs["Customer"] = data::Value(TrimNull(t.CustomerName));
        WoRs["Status"] = data::Value(StatusName(t.Status));
        WoRs["License"] = data::Value(TrimNull(t.License));
        WoRs["VIN"] = data::Value(TrimNull(t.VIN));
        WoRs.Update();
    }
    WoRs.UpdateBatch();
    DataGrid1.SetDataSource(&WoRs);
    LockColumns(DataGrid1);
    HoldNamesWhole(DataGrid1, WoNamedColumns);
    WoRs.SetFilter("Status='Open'");
    WoLoaded = true;
    MousePointer = ui::vbDefault;
}

void frmPOLink::cmdReloadWo_Click() {
    MousePointer = ui::vbHourglass;
    lblSort.Caption = WoLoaded ? "Reloading Workorders..." : "Loading Workorders...";
    ui::DoEvents();
    GenerateWoRecordset();
    WoRs.SetSort("Number");
    DataGrid1.Refresh();
    if (Option1[0].Value()) Option1_Click(0);
    else Option1[0].SetValue(true);
    MousePointer = ui::vbDefault;
}

void frmPOLink::BindCustomers() {
    DataGrid2.SetDataSource(&Customers::CustListRs);
    LockColumns(DataGrid2);
    HoldNamesWhole(DataGrid2, CustNamedColumns);
}

void frmPOLink::cmdReloadCust_Click() {
    MousePointer = ui::vbHourglass;
    lblSort.Caption = Customers::CustListLoaded ? "Reloading Customers, Please Wait..."
                                                : "Loading Customers, Please Stand By...";
    ui::DoEvents();
    Customers::LoadCustomerRecordset();
    BindCustomers();
    Customers::CustListRs.SetSort("Number");
    DataGrid2.Refresh();
    if (Option1[1].Value()) Option1_Click(1);
    else Option1[1].SetValue(true);
    MousePointer = ui::vbDefault;
}

void frmPOLink::ShowSortCaption() {
    if (Option1[0].Value()) {
        lblSort.Caption = "Workorders Sorted by " + WoRs.Sort();
        txtName.ToolTipText = "Enter text to filter by Customer Name";
    } else {
        lblSort.Caption = "Customers Sorted by " + Customers::CustListRs.Sort();
        txtName.ToolTipText = "Enter text to filter by FirstName or LastName";
    }
}

void frmPOLink::Option1_Click(int Index) {
    MousePointer = ui::vbHourglass;
    DataGrid1.Visible = Index == 0;
    DataGrid2.Visible = Index == 1;
    if (Index == 1 && !DataGrid2.DataSource()) BindCustomers();
    ShowSortCaption();
    ApplyNameFilter();
    MousePointer = ui::vbDefault;
}

void frmPOLink::ApplyNameFilter() {
    const std::string& text = txtName.Text();
    // The typed text goes in as a quoted value, never as part of the filter's syntax.
    if (Option1[0].Value()) {
        if (!WoRs.IsOpen()) return;
        WoRs.SetFilter(text.empty() ? std::string("Number > 0") : data::Criteria("Customer", "like", "%" + text + "%"));
        DataGrid1.Refresh();
    } else if (Option1[1].Value()) {
        data::Recordset& rs = Customers::CustListRs;
        if (!rs.IsOpen()) return;
        rs.SetFilter(basic::Trim(text).empty() ? std::string("Number > 0")
                                               : data::Criteria("Lastname", "like", "%" + text + "%"));
        DataGrid2.Refresh();
    }
}

void frmPOLink::Grid_HeadClick(ui::DataGrid& grid, data::Recordset& rs, int ColIndex) {
    if (!rs.IsOpen() || ColIndex < 0 || ColIndex >= grid.ColumnCount()) return;
    MousePointer = ui::vbHourglass;
    const std::string field = grid.Columns(ColIndex).DataField;
    rs.SetSort(rs.Sort() == field ? field + " Desc" : field);
    grid.Refresh();
    ShowSortCaption();
    MousePointer = ui::vbDefault;
}

void frmPOLink::Form_Activate() {
    MousePointer = ui::vbHourglass;
    if (!Customers::CustListLoaded) cmdReloadCust_Click();
    cmdReloadWo_Click();
    MousePointer = ui::vbDefault;
}

void frmPOLink::cmdOK_Click() {
    MousePointer = ui::vbHourglass;
    PurchaseOrders::PoLinkRec& link = PurchaseOrders::CurrPoLink;
    const std::string po = Six(PurchaseOrders::CurrPo.PONumber);
    if (Option1[0].Value()) {
        if (!WoRs.IsOpen() || (WoRs.IsBOF() && WoRs.IsEOF()) || WoRs.IsBOF() || WoRs.IsEOF()) {
            MousePointer = ui::vbDefault;
            ui::MsgBox("No workorder is selected.", ui::vbOKOnly, Caption);
            return;
        }
        link.PONumber = po;
        link.LinkType = "W";
        link.LinkNum = Six(WoRs["Number"].Long());
        link.CustName = basic::Left(basic::Trim(WoRs["Customer"].Text()), 32);
    } else {
        data::Recordset& rs = Customers::CustListRs;
        if (!rs.IsOpen() || rs.IsBOF() || rs.IsEOF()) {
            MousePointer = ui::vbDefault;
            ui::MsgBox("No customer is selected.", ui::vbOKOnly, Caption);
            return;
        }
        link.PONumber = po;
        link.LinkType = "C";
        link.LinkNum = Six(rs["Number"].Long());
        link.CustName =
            basic::Left(basic::Trim(rs["Lastname"].Text()) + "," + basic::Trim(rs["Firstname"].Text()), 32);
    }
    OkPressed = true;
    Hide();
    MousePointer = ui::vbDefault;
}

void frmPOLink::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace purchasing
