// customers/frmVehList.cpp -- the vehicle list of one customer.
#include "customers/frmVehList.h"

#include <algorithm>

#include "customers/Customers.h"
#include "customers/VehicleHistoryByVIN.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Quoting.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "common/ProgramSettings.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Reads one customer's vehicles into an in-memory recordset, lets the user filter, sort and mark
// them there, and hands the outcome back through public flags. Form_Load walks the vehicle chain
// of CurrCust into rows that hold display values and, in VLink, the file offset. Select, Edit and
// Delete read the vehicle again by that offset into the shared CurrVeh before acting on it, so a
// row is never the source of what is written. Select, Edit, New and Close only hide the form,
// which leaves the flags for the caller to read. CurrCust must hold the customer before the form
// loads.
constexpr int VehListMinWidth = 9870;
constexpr int VehListMinHeight = 3090;

// A setting that raises an error while being read counts as its fallback, so the list still opens,
// sorted by VIN and with deleted vehicles shown.
std::string Setting(const std::string& key, const std::string& fallback) {
    try {
        return common::GetProgramSetting(key, fallback);
    } catch (const basic::RuntimeError&) {
        return fallback;
    }
}

void StoreSetting(const std::string& key, const std::string& value) {
    try {
        common::SaveProgramSetting(key, value);
    } catch (const basic::RuntimeError&) {
        // A settings store that refuses keeps the previous value; nothing else depends on it.
    }
}

// The number of whole records the vehicle file holds: no chain can be longer.
int64_t VehicleRecordCount() {
    // A partial record at the end drops out of the integer division. When the length cannot be had
    // the count is 0, and the walk in Form_Load then adds no rows.
    try {
        return files::FileLen(common::DataDir + Vehicles::VehicleFileName) / Vehicles::VehRecSize;
    } catch (const basic::RuntimeError&) {
        return 0;
    }
}

} // namespace

frmVehList::frmVehList() : ui::Form("frmVehList") {
    Caption = "Customer Vehicles";
    UseMinimumSize(VehListMinWidth, VehListMinHeight);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    SetWidth(VehListMinWidth);
    SetHeight(5400);

    lblName.Caption = "Name";
    lblNumber.Caption = "Customer Number";
    for (ui::TextBox* b : {&CustName, &CustomerNumber}) {
        b->Locked = true;
        b->TabStop = false;
    }
    // Each change of a box refilters the rows, so the list narrows as the user types.
    // ApplyVehFilter ignores these events while the form is loading.
    for (ui::TextBox* b : {&txtYear, &txtMake, &txtModel, &txtLicense, &txtVIN}) {
        common::SetUpperCase(*b);
        b->Change = [this] { ApplyVehFilter(); };
    }
    chkShowDeleted.Caption = "Show Deleted (X)";
    chkShowDeleted.Click = [this] { ApplyVehFilter(); };

    // F10 selects and Insert adds in Form_KeyDown; Enter edits, Esc closes.
    cmdSelect.UseRole({.Caption = "Select", .ToolTipText = "Select <F10>", .Graphical = true, .BackColor = 0x80FF80},
                      [this] { cmdSelect_Click(); });
    cmdEdit.UseRole({.Caption = "Edit", .ToolTipText = "Edit <Enter>", .Default = true, .Graphical = true,
                     .BackColor = 0x80C0FF},
                    [this] { cmdEdit_Click(); });
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add New Vehicle <Ins>", .Graphical = true, .BackColor = 0xFF8080},
                   [this] { cmdNew_Click(); });
    cmdDelete.UseRole(ui::ButtonRole{.Caption = "Delete", .ToolTipText = "Delete Vehicle <Ctrl+Del>", .Graphical = true,
                                 .BackColor = 0x000080}
                          .WithKeyWhileDisabled(),
                      [this] { cmdDelete_Click(); });
    cmdHistory.UseRole({.Caption = "History", .ToolTipText = "Generate History Report for Selected Vehicle",
                        .Graphical = true, .BackColor = 0x80FFFF},
                       [this] { cmdHistory_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>").WithColour(common::CancelRed), [this] { cmdCancel_Click(); });
    cmdDelete.ForeColor = cmdCancel.ForeColor = 0xFFFFFF;

    lblName.Move(120, 150, 495, 225);
    CustName.Move(660, 120, 3600, 285);
    lblNumber.Move(4380, 150, 1500, 225);
    CustomerNumber.Move(5940, 120, 900, 285);
    chkShowDeleted.Move(7020, 120, 1800, 285);

    // Clicks, keys and cell changes can each move the current row, so all three lead to
    // FollowCurrentRow, which keeps the Delete button in step. A double click selects, while Enter
    // edits.
    DataGrid1.HeadClick = [this](int ColIndex) { DataGrid1_HeadClick(ColIndex); };
    DataGrid1.DblClick = [this] { cmdSelect_Click(); };
    DataGrid1.Click = [this] { FollowCurrentRow(); };
    DataGrid1.KeyUp = [this](int&, int) { FollowCurrentRow(); };
    DataGrid1.RowColChange = [this] { FollowCurrentRow(); };
}

// This name is the recordset's field name, not just a heading: CreateVehRs, AddVehToRS and the
// filter must all get the same answer, or the field would not be found.
std::string frmVehList::LicenseField() const { return VavozVersion() ? "Unit" : "License"; }

// The order of the fields matters. Form_Resize pairs columns by position with its width shares,
// and the first five with the filter boxes above them.
void frmVehList::CreateVehRs() {
    vehRs_.Close();
    vehRs_.AppendField("Year", data::FieldType::Text, 6);
    vehRs_.AppendField("Make", data::FieldType::Text, 21);
    vehRs_.AppendField("Model", data::FieldType::Text, 21);
    vehRs_.AppendField(LicenseField(), data::FieldType::Text, 11);
    vehRs_.AppendField("VIN", data::FieldType::Text, 21);
    vehRs_.AppendField("Mileage", data::FieldType::Integer);
    vehRs_.AppendField("VLink", data::FieldType::Integer);
    vehRs_.AppendField("Deleted", data::FieldType::Integer);
    vehRs_.AppendField("X", data::FieldType::Text, 1);
    vehRs_.Open();
}

void frmVehList::Form_Load() {
    // Until this is cleared, ApplyVehFilter and Form_Resize return at once, so setting the
    // controls below cannot filter or lay out a grid that has no rows yet. Both are called once at
    // the end instead.
    loading_ = true;
    sort_ = Setting("frmVehListSort", "VIN");
    // The licence column has one of two names, so a sort saved under the other is renamed first:
    // "License Desc" becomes "Unit Desc" when VavozVersion() holds, and the reverse otherwise.
    if (VavozVersion()) {
        if (sort_ == "License") sort_ = "Unit";
        else if (sort_ == "License Desc") sort_ = "Unit Desc";
    } else {
        if (sort_ == "Unit") sort_ = "License";
        else if (sort_ == "Unit Desc") sort_ = "License Desc";
    }
    // Only a stored "0" clears the box; any other value shows the deleted vehicles.
    chkShowDeleted.SetValue(Setting("frmVehListShowDel", "1") == "0" ? ui::vbUnchecked : ui::vbChecked);
    const CustRec& c = CurrCust.Record;
    CustName.SetText(common::TrimNull(c.Lastname) + ", " + common::TrimNull(c.Firstname));
    CustomerNumber.SetText(common::SixDigits(c.CustomerNumber));

    // The rows are read once per form object. A later load keeps them, so one object serves one
    // customer.
    if (!rowsRead_) {
        CreateVehRs();
        // One shared opening for the walk of the chain; after Cancel each vehicle is read
        // with its own. A chain longer than the file has records loops, and ends there; a
        // link into another customer's vehicles ends it too.
        int fp = Vehicles::OpenVehicleForRead();
        int64_t left = VehicleRecordCount();
        // The budget is spent only on a real link: with 10 records in the file, a looping chain
        // stops after 10 rows, while a sound one ends earlier or just then at -1.
        for (int32_t off = c.FirstVehicle; off != -1 && left-- > 0;) {
            if (!Vehicles::ReadVehicle(off, fp) || Vehicles::CurrVeh.CustomerNumber != c.CustomerNumber) break;
            // AddVehToRS takes its offset by non-const reference, so it gets a copy and the walk's
            // own position stays untouched. The next link is then taken from CurrVeh, which still
            // holds the vehicle just added.
            int32_t at = off;
            AddVehToRS(at);
            off = Vehicles::CurrVeh.NextVehicle;
        }
        if (fp != -1) common::CloseFile(fp);
        rowsRead_ = true;
    }

    DataGrid1.SetDataSource(&vehRs_);
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) {
        ui::GridColumn& col = DataGrid1.Columns(i);
        col.Locked = true;
        if (col.DataField == "VLink" || col.DataField == "Deleted") col.Visible = false;
    }
    // The stored sort, applied once as it is (not turned into its descending form).
    const std::string stored = sort_;
    sort_.clear();
    // The stored text may name no column of this recordset. sort_ is set only once the sort is
    // accepted; a refusal falls back to VIN, and the label and the setting saved later follow what
    // is really in force.
    try {
        vehRs_.SetSort(stored);
        sort_ = stored;
    } catch (const basic::RuntimeError&) {
        sort_ = "VIN";
        vehRs_.SetSort(sort_);
    }
    lblSort.Caption = "Sorted by " + sort_;
    DataGrid1.Refresh();
    loading_ = false;
    cmdDelete.Enabled = false;
    ApplyVehFilter();
    Form_Resize();
}

void frmVehList::Form_Resize() {
    if (loading_) return;
    if (WindowState() == ui::vbMinimized) return;
    DataGrid1.Left = 120;
    DataGrid1.Top = 840;
    DataGrid1.Width = std::max(600, ScaleWidth() - 375);
    DataGrid1.Height = std::max(300, ScaleHeight() - 1935);
    const int W = DataGrid1.Width - 600;
    // The shares add up to 89 and follow the field order, with 0 for the hidden VLink and Deleted.
    // With ScaleWidth 9870 the grid is 9495 wide and W is 8895, so Year gets 8895 * 6 / 89 = 599
    // and Make 2098. The 600 held back from W is not shared out among the columns.
    const int share[] = {6, 21, 21, 11, 21, 7, 0, 0, 2};
    ui::TextBox* boxes[] = {&txtYear, &txtMake, &txtModel, &txtLicense, &txtVIN};
    int x = DataGrid1.Left;
    for (int i = 0; i < DataGrid1.ColumnCount() && i < 9; ++i) {
        ui::GridColumn& col = DataGrid1.Columns(i);
        if (!col.Visible) continue;
        col.Width = W * share[i] / 89;
        // Each filter box sits over its own column, inset by 30 on both sides; x advances only
        // past visible columns, so the boxes stay aligned.
        if (i < 5) boxes[i]->Move(x + 30, 480, std::max(60, col.Width - 60), 285);
        x += col.Width;
    }
    int bx = 120;
    // The row of buttons hangs from the grid's bottom edge. Six steps of 1155 from 120 leave bx at
    // 7050, where the sort label takes the remaining width.
    const int by = DataGrid1.Top + DataGrid1.Height + 60;
    for (ui::CommandButton* b : {&cmdSelect, &cmdEdit, &cmdNew, &cmdDelete, &cmdHistory, &cmdCancel}) {
        b->Move(bx, by, 1095, 375);
        bx += 1155;
    }
    lblSort.Move(bx + 60, by + 75, std::max(600, ScaleWidth() - bx - 180), 225);
}

void frmVehList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // sort_ holds the last sort the recordset accepted, so a refused one is never stored.
    StoreSetting("frmVehListSort", sort_);
    StoreSetting("frmVehListShowDel", chkShowDeleted.Value() == ui::vbChecked ? "1" : "0");
}

// The close box closes the list as Close does.
void frmVehList::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Other ways of unloading leave Chosen as the buttons set it.
    if (UnloadMode == ui::vbFormControlMenu) Chosen = false;
}

void frmVehList::AddVehToRS(int32_t& offset) {
    const Vehicles::VehRec& v = Vehicles::CurrVeh;
    vehRs_.AddNew();
    vehRs_["Year"] = common::TrimNull(v.Year);
    vehRs_["Make"] = common::TrimNull(v.Make);
    vehRs_["Model"] = common::TrimNull(v.Model);
    vehRs_[LicenseField()] = common::TrimNull(v.LicenseNumber);
    vehRs_["VIN"] = common::TrimNull(v.VIN);
    vehRs_["Mileage"] = v.Mileage;
    vehRs_["VLink"] = offset;
    vehRs_["Deleted"] = v.Deleted;
    // An unmarked row holds one blank, not an empty text: cmdDelete_Click compares with " " to
    // tell deleting from restoring.
    vehRs_["X"] = std::string(v.Deleted == Vehicles::VehDeleted ? "X" : " ");
    vehRs_.Update();
    DataGrid1.Refresh();
}

void frmVehList::ReplaceVehInRS(int32_t& offset) {
    // The user's filter may hide the row being replaced, so it is set aside while the row is
    // looked up by VLink alone. If no row has that offset, nothing is removed and the new row is
    // simply added. CurrVeh must already hold the vehicle at this offset.
    const std::string kept = vehRs_.Filter();
    vehRs_.SetFilter("VLink=" + std::to_string(offset));
    if (!vehRs_.IsEOF()) {
        vehRs_.Delete();
        vehRs_.Update();
    }
    vehRs_.SetFilter(kept);
    AddVehToRS(offset);
    try {
        // The filter is set again after the new row is in, so that its new values are tested too.
        vehRs_.SetFilter(kept);
    } catch (const basic::RuntimeError&) {
        // The filter taken once already above: a refusal now leaves the rows shown as they are.
    }
    DataGrid1.Refresh();
}

void frmVehList::ApplyVehFilter() {
    if (loading_) return;
    std::string expr;
    // Each filled box adds a prefix test, and the tests are joined by "and": 20 under Year and HO
    // under Make give Year like '20%' and Make like 'HO%'. Blank boxes add nothing.
    const std::pair<ui::TextBox*, std::string> clauses[] = {
        {&txtYear, "Year"}, {&txtMake, "Make"}, {&txtModel, "Model"}, {&txtLicense, LicenseField()}, {&txtVIN, "VIN"}};
    for (const auto& [box, field] : clauses) {
        const std::string text = common::FixQuotes(basic::Trim(box->Text()));
        if (text.empty()) continue;
        if (!expr.empty()) expr += " and ";
        expr += field + " like '" + text + "%'";
    }
    if (chkShowDeleted.Value() != ui::vbChecked) {
        if (!expr.empty()) expr += " and ";
        expr += "Deleted<>86";
    }
    // With no box filled and deleted vehicles shown, this stands in for an empty expression; it
    // holds for mileages of zero and up.
    if (expr.empty()) expr = "Mileage > -1";
    // A last text that itself ends in % or * would double the wildcard, as in like 'HO%%'. Such an
    // expression is not applied and the rows stay as they were.
    const std::string tail = expr.size() >= 3 ? expr.substr(expr.size() - 3) : expr;
    if (tail == "%%'" || tail == "*%'") return;
    try {
        vehRs_.SetFilter(expr);
    } catch (const basic::RuntimeError&) {
        return; // the previous filter stays in force
    }
    DataGrid1.Refresh();
}

void frmVehList::SortBy(const std::string& column) {
    std::string key = column;
    // A second click on the same column turns the sort round. A third finds "VIN Desc" in force,
    // which differs from "VIN", and so sorts ascending again.
    if (vehRs_.Sort() == key) key += " Desc";
    try {
        vehRs_.SetSort(key);
    } catch (const basic::RuntimeError&) {
        return;
    }
    sort_ = key;
    lblSort.Caption = "Sorted by " + key;
    DataGrid1.Refresh();
}

void frmVehList::DataGrid1_HeadClick(int ColIndex) {
    if (ColIndex < 0 || ColIndex >= DataGrid1.ColumnCount()) return;
    SortBy(DataGrid1.Columns(ColIndex).DataField);
}

bool frmVehList::HasCurrentRow() const { return !vehRs_.IsBOF() && !vehRs_.IsEOF(); }

void frmVehList::FollowCurrentRow() {
    // With no current row the button keeps its last state, which is why cmdDelete_Click tests for
    // a row itself.
    if (!HasCurrentRow()) return;
    cmdDelete.Enabled = true;
    cmdDelete.Caption = vehRs_["Deleted"].Long() == Vehicles::VehDeleted ? "Undelete" : "Delete";
}

// Reads the current row's vehicle with its own opening. A failed read (the store has
// said so) leaves CurrVeh as the previous vehicle, which must not be edited or written
// in this row's place.
bool frmVehList::ReadCurrentRowVehicle() {
    const int32_t offset = vehRs_["VLink"].Long();
    // The offset is compared as well as the result because WriteVehicle is given no offset:
    // CurrVeh and its place must both belong to this row.
    return Vehicles::ReadVehicle(offset, -1) && Vehicles::CurrVehOffset == offset;
}

void frmVehList::cmdEdit_Click() {
    if (!HasCurrentRow()) {
        ui::MsgBox("No vehicle selected.", ui::vbExclamation, Caption);
        return;
    }
    // The flags are set only after a good read. On failure the form stays open and the caller gets
    // no vehicle it did not ask for.
    if (!ReadCurrentRowVehicle()) return;
    Chosen = true;
    NewRequested = false;
    EditRequested = true;
    SelectRequested = false;
    Hide();
}

void frmVehList::cmdSelect_Click() {
    // With no rows to select, the form still closes as chosen, but with a blank CurrVeh and the
    // three request flags false. The caller can tell this apart from New, which sets NewRequested.
    if (vehRs_.RecordCount() == 0) {
        Chosen = true;
        NewRequested = false;
        EditRequested = false;
        SelectRequested = false;
        Vehicles::InitVehRec();
        Hide();
        return;
    }
    if (!HasCurrentRow()) {
        ui::MsgBox("No vehicle is selected.", ui::vbExclamation, Caption);
        return;
    }
    if (!ReadCurrentRowVehicle()) return;
    Chosen = true;
    NewRequested = false;
    // Select raises EditRequested as well as SelectRequested, so a caller must test
    // SelectRequested to tell it from Edit.
    EditRequested = true;
    SelectRequested = true;
    Hide();
}

void frmVehList::cmdNew_Click() {
    Chosen = true;
    NewRequested = true;
    EditRequested = false;
    SelectRequested = false;
    Hide();
}

void frmVehList::cmdCancel_Click() {
    // The request flags keep their earlier values, so Chosen has to be tested before them.
    Chosen = false;
    Hide();
}

void frmVehList::cmdDelete_Click() {
    if (!HasCurrentRow()) {
        ui::MsgBox("Must select a vehicle to delete.", ui::vbExclamation, "Delete Vehicle");
        return;
    }
    const std::string description = basic::Trim(vehRs_["Year"].Text() + " " + vehRs_["Make"].Text() + " " +
                                                 vehRs_["Model"].Text());
    const bool deleting = vehRs_["X"].Text() == " ";
    const int answer = deleting
        ? ui::MsgBox("Delete the " + description + " from this customer?", ui::vbYesNo | ui::vbQuestion, "Delete vehicle")
        : ui::MsgBox("Return the " + description + " to this customer?", ui::vbYesNo | ui::vbQuestion, "Undelete vehicle");
    if (answer != ui::vbYes) return;
    ToggleVehDeleted();
    // The mark has changed, so the filter runs again and can drop the row when deleted vehicles
    // are not shown.
    ApplyVehFilter();
}

// Flips the vehicle's Deleted mark on file and in its row. Nothing is written after a
// failed read, and the row keeps its mark when the write fails.
void frmVehList::ToggleVehDeleted() {
    if (!ReadCurrentRowVehicle()) return;
    const bool deleting = Vehicles::CurrVeh.Deleted != Vehicles::VehDeleted;
    Vehicles::CurrVeh.Deleted = deleting ? Vehicles::VehDeleted : Vehicles::VehNotDeleted;
    if (!Vehicles::WriteVehicle()) return;
    // The row follows only after the file has taken the change. Deleted and X are set together
    // because the button caption reads one and the question in cmdDelete_Click the other.
    vehRs_["Deleted"] = Vehicles::CurrVeh.Deleted;
    vehRs_["X"] = std::string(deleting ? "X" : " ");
    vehRs_.Update();
    if (deleting) {
        ui::MsgBox("Vehicle deleted from this customer.", ui::vbInformation, "Delete vehicle");
        cmdDelete.Caption = "Undelete";
    } else {
        ui::MsgBox("Vehicle restored to this customer.", ui::vbInformation, "Undelete vehicle");
        cmdDelete.Caption = "Delete";
    }
}

void frmVehList::cmdHistory_Click() {
    if (vehRs_.RecordCount() == 0) {
        ui::Beep();
        ui::MsgBox("There are no vehicles.", ui::vbOKOnly, "Customer Vehicle History");
        return;
    }
    if (!HasCurrentRow()) {
        ui::Beep();
        ui::MsgBox("No vehicle is selected.", ui::vbOKOnly, "Customer Vehicle History");
        return;
    }
    ui::Screen.SetMousePointer(ui::vbHourglass);
    // The VIN comes from the row, so no vehicle is read here as it is for Edit or Delete.
    const std::string vin = vehRs_["VIN"].Text();
    if (!VehicleHistoryByVIN(vin))
        ui::MsgBox("Vehicle History by VIN report could not be generated.\r\rThis can be because there is "
                   "either no VIN or no history in the last three years.",
                   ui::vbExclamation, "Vehicle History by VIN");
    ui::Screen.SetMousePointer(ui::vbDefault);
}

} // namespace customers
