// reports/frmVendorLabels.cpp -- the vendor mailing-label window, its labels and listing.
#include "reports/frmVendorLabels.h"

#include <algorithm>
#include <memory>

#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "reports/CustMailings.h"
#include "reports/LabelSheet.h"
#include "reports/MailingList.h"
#include "reports/frmLabelPos.h"
#include "stores/Vendors.h"
#include "common/ProgramSettings.h"

namespace reports {

namespace {

constexpr const char* VendorLabelsCaption = "Vendor Mailing Labels";
constexpr int VendorButtonWidth = 1095, VendorButtonHeight = 345;

// Val reads the leading number of the stored text, so "1" ticks the box while "0", "2" or a word
// leaves it empty; a damaged setting can't give the box a third state.
int StoredBox(const char* key, const char* fallback) { return basic::Val(common::GetProgramSetting(key, fallback)) == 1 ? 1 : 0; }

std::string FieldText(data::Recordset& rs, const char* field) { return rs[field].Text(); }

// Each entry gives a box name, the field it shows, then left, top and width in twips. The field
// names must match those NewVendorListing creates. Four lines stand 288 apart, from 144 to 1008,
// and the last caption, 300 high, ends at 1308, which is the section height; a fifth line would
// need a taller section.
std::unique_ptr<print::ReportLayout> MakeVendList() {
    auto rpt = NewListingLayout("Vendor Listing");
    print::Section& d = rpt->Detail;
    d.Height = 1308;
    AddListingBoxes(d, {
        {"Text1", "Vendor", 0, 144, 5760},        {"Text3", "Contact", 0, 432, 5760},
        {"Text5", "Address", 0, 720, 5760},       {"Text6", "City", 0, 1008, 2880},
        {"Text7", "State", 2880, 1008, 435},      {"Text8", "Zip", 3312, 1008, 2445},
        {"Text9", "Phone1Full", 7200, 144, 2880}, {"Text10", "Phone2", 7200, 432, 2880},
        {"Text12", "Phone3", 7200, 720, 2880},    {"Text15", "tax_id_number", 7200, 1008, 2880}
    });
    // The font is set after AddListingBoxes because Text1 doesn't exist until then.
    d.Control("Text1").Font = print::Font{.Name = "Arial", .Size = 9.75, .Bold = true};
    struct Caption {
        const char* name;
        const char* text;
        double top, height;
    };
    static const Caption captions[] = {{"Label2", "Phone 1:", 144, 285}, {"Label5", "Phone 2:", 432, 300},
                                       {"Label6", "Phone 3:", 720, 300}, {"Label8", "Tax ID:", 1008, 300}};
    // The captions start at 6480 and are 714 wide, so they end at 7194, just short of the phone
    // boxes at 7200.
    for (const Caption& c : captions) d.Add(print::MakeLabel(c.name, 6480, c.top, 714, c.height, c.text));
    return rpt;
}

// The layout is built at the first listing and the same object is returned each time after that,
// so a change made to it would carry over to later listings.
print::ReportLayout& rptVendList() {
    static std::unique_ptr<print::ReportLayout> rpt = MakeVendList();
    return *rpt;
}

// Makes the empty table behind the listing. Fields are appended before Open and rows are added
// after it. The width of 100 leaves room for the joined phone text: 15 for the number, 3 for " x "
// and 6 for the extension make 24 at most.
data::Recordset NewVendorListing() {
    data::Recordset table;
    for (const char* f : {"Vendor", "Contact", "Address", "City", "State", "Zip", "Phone1Full", "Phone2", "Phone3",
                          "tax_id_number"})
        table.AppendField(f, data::FieldType::Text, 100);
    table.Open();
    return table;
}

} // namespace

// Sets up captions, places the controls and connects their events. Stored settings and vendors are
// left to Form_Load. The positions build on one another, so the order of the layout steps matters.
frmVendorLabels::frmVendorLabels() : ui::Form("frmVendorLabels") {
    Caption = VendorLabelsCaption;
    SetWidth(8325);
    SetHeight(6060);
    UseOkCancelKeys(nullptr, &cmdCancel);
    UseMinimumSize(10575, 6060);
    Use(ui::StandardWindow);

    lblLastname.Caption = "Vendor";
    lblFirstname.Caption = "Contact";
    lblAddress.Caption = "Address";
    lblCity.Caption = "City";
    lblState.Caption = "State";
    lblZip.Caption = "Zip";
    txtState.MaxLength = 2;
    txtZip.MaxLength = 10;
    chkIncludeContact.Caption = "Include on labels?";
    Check2.Caption = "Suppress Blank Address";
    Check1.Caption = "Sort by Zip Code";
    chkSelectedOnly.Caption = "Print Selected Only";
    lblTop.Caption = "Top Margin";
    lblLeft.Caption = "Left Margin";
    for (ui::TextBox* t : {&txtTop, &txtLeft}) {
        // Four characters limit a typed margin to 9999 twips; cmdPrint_Click still checks the
        // value before it is used.
        t->MaxLength = 4;
        t->SetText("0");
    }
    txtTop.ToolTipText = "Moves the labels down, in twips: 1440 to the inch";
    txtLeft.ToolTipText = "Moves the labels right, in twips: 360 to the quarter inch";
    DataGrid1.ToolTipText = "Use Ctrl+Click to select more than one.";
    cmdReload.UseRole({.Caption = "Reload", .ToolTipText = "Read the vendor file again"}, [this] { cmdReload_Click(); });
    cmdPrint.UseRole({.Caption = "Print Labels", .ToolTipText = "Print mailing labels"}, [this] { cmdPrint_Click(); });
    cmdList.UseRole({.Caption = "Print List", .ToolTipText = "Print a vendor listing"}, [this] { cmdList_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });

    // The criteria across the top, each caption over its box; the options and buttons below.
    ui::Layout lay(*this);
    lay.Gap = 60;
    lay.RowGap = 0;
    SizeCriteriaColumns({{lblLastname, txtLastname, 2055}, {lblFirstname, txtFirstname, 1815},
                              {lblAddress, txtAddress, 2055},   {lblCity, txtCity, 1455},
                              {lblState, txtState, 495},        {lblZip, txtZip, 1095}});
    // These two widths repeat the Vendor and Contact columns, so the count stands over the first
    // and the tick box over the second. Change them together with the column widths above.
    lblCount.Width = 2055;
    chkIncludeContact.Width = 1815;
    lblSort.Width = 5220;
    lblCount.Height = lblSort.Height = chkIncludeContact.Height = 255;
    lay.Across({&lblCount, &chkIncludeContact, &lblSort});
    lay.Across({&lblLastname, &lblFirstname, &lblAddress, &lblCity, &lblState, &lblZip});
    lay.Across({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip});
    // Both rows are measured from the vendor box, so this has to follow the Across calls that
    // place it. The 345 between the rows is a tick box of 285 and a space of 60.
    const int row1 = txtLastname.Top + txtLastname.Height + 90, row2 = row1 + 345;
    Check2.Move(120, row1, 2295, 285);
    Check1.Move(2535, row1, 1815, 285);
    chkSelectedOnly.Move(4470, row1, 1935, 285);
    lblTop.Move(120, row2 + 60, 915, 240);
    txtTop.Move(1095, row2 + 15, 555, 315);
    lblLeft.Move(1770, row2 + 60, 915, 240);
    txtLeft.Move(2745, row2 + 15, 555, 315);
    // The buttons are placed from right to left, Close first. At the least width of 10575 the grid
    // runs from 120 for 10200 twips and so ends at 10320. The left edges come out as 9225, 8010,
    // 6795 and 5580.
    int left = 10320 - VendorButtonWidth;   // under the grid's right edge at the least width
    for (ui::CommandButton* b : {&cmdCancel, &cmdList, &cmdPrint, &cmdReload}) {
        b->Move(left, row2, VendorButtonWidth, VendorButtonHeight);
        left -= 120 + VendorButtonWidth;
    }

    WireCriteriaBoxes({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip},
                      [this] { ApplyFilter(); });
    UseF1Empties({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip});
    UseEnterMovesOn({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip, &DataGrid1});
    Check2.Click = [this] { ApplyFilter(); };
    Check1.Click = [this] { Check1_Click(); };
    DataGrid1.HeadClick = [this](int col) { HeaderClick(col); };
    // Form_Resize measures the grid's top from cmdCancel, so it is called once the buttons have
    // their places.
    Form_Resize();
}

// Restores the margins and tick boxes, then loads the vendors. The keys must match those
// Form_Unload writes. With nothing stored, the contact box starts ticked and the other two start
// empty.
void frmVendorLabels::Form_Load() {
    txtTop.SetText(NumericOr(common::GetProgramSetting("frmVendorLabelsTop", "0")));
    txtLeft.SetText(NumericOr(common::GetProgramSetting("frmVendorLabelsLeft", "0")));
    chkIncludeContact.SetValue(StoredBox("frmVendorLabelsInclVend", "1"));
    chkSelectedOnly.SetValue(StoredBox("frmVendorLabelsSelOnly", "0"));
    Check2.SetValue(StoredBox("frmVendorLabelsSuppress", "0"));
    cmdReload_Click();
    // With an empty vendor box the reload applies no filter, so without this call a restored tick
    // in "Suppress Blank Address" would show but hide no vendor.
    ApplyFilter();
    for (ui::TextBox* t : {&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip})
        common::SetUpperCase(*t);
}

// The grid takes the space below the buttons. At 10575 by 6060 it becomes 10200 wide and 3615
// high; the lower limit of 0 keeps a very small window from giving it a negative size. A minimized
// window is left alone.
void frmVendorLabels::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int top = cmdCancel.Top + VendorButtonHeight + 120;
    DataGrid1.Move(120, top, std::max(0, Width() - 375), std::max(0, Height() - 2445));
}

void frmVendorLabels::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // The margins pass through NumericOr before they are saved, the same treatment Form_Load gives
    // them when they are read back.
    txtTop.SetText(NumericOr(txtTop.Text()));
    txtLeft.SetText(NumericOr(txtLeft.Text()));
    common::SaveProgramSetting("frmVendorLabelsTop", txtTop.Text());
    common::SaveProgramSetting("frmVendorLabelsLeft", txtLeft.Text());
    common::SaveProgramSetting("frmVendorLabelsInclVend", std::to_string(chkIncludeContact.Value()));
    common::SaveProgramSetting("frmVendorLabelsSelOnly", std::to_string(chkSelectedOnly.Value()));
    common::SaveProgramSetting("frmVendorLabelsSuppress", std::to_string(Check2.Value()));
}

// The window is only hidden here. Its settings are written when the form is unloaded, in
// Form_Unload.
void frmVendorLabels::cmdCancel_Click() { Hide(); }

// Copies the vendor cache into a new recordset. The field order matters: Check1_Click sorts by
// position, and Zip must stay at index 5, counted from 0. The new recordset has neither sort nor
// filter, so the caller has to set them again.
void frmVendorLabels::LoadVendorRecordset() {
    data::Recordset rs;
    for (const char* f : {"Vendor", "Contact"}) rs.AppendField(f, data::FieldType::Text, 32);
    rs.AppendField("Address", data::FieldType::Text, 33);
    rs.AppendField("City", data::FieldType::Text, 21);
    rs.AppendField("State", data::FieldType::Text, 3);
    rs.AppendField("Zip", data::FieldType::Text, 11);
    rs.AppendField("Phone1", data::FieldType::Text, 15);
    rs.AppendField("Extension", data::FieldType::Text, 6);
    rs.AppendField("Phone2", data::FieldType::Text, 15);
    rs.AppendField("Phone3", data::FieldType::Text, 15);
    rs.AppendField("Tax_Id_Number", data::FieldType::Text, 21);
    rs.Open();
    Vendors::LoadVendors();
    using common::TrimNull;
    for (const Vendors::VendorRec& v : Vendors::VendorCache) {
        if (TrimNull(v.VendorName).empty()) continue;   // a deleted vendor
        rs.AddNew();
        rs["Vendor"] = TrimNull(v.VendorName);
        rs["Contact"] = TrimNull(v.Contact);
        rs["Address"] = TrimNull(v.Address);
        rs["City"] = TrimNull(v.City);
        rs["State"] = TrimNull(v.State);
        rs["Zip"] = TrimNull(v.Zip);
        rs["Phone1"] = TrimNull(v.Phone1);
        rs["Extension"] = TrimNull(v.Phone1Ext);
        rs["Phone2"] = TrimNull(v.Phone2);
        rs["Phone3"] = TrimNull(v.Phone3);
        rs["Tax_Id_Number"] = TrimNull(v.TaxIdNumber);
        rs.Update();
    }
    rs.UpdateBatch();
    // The finished recordset replaces the old one in a single step. The grid is bound to VendorRs
    // by address, which is why cmdReload_Click detaches it before calling this.
    VendorRs = std::move(rs);
}

// Counts the rows that pass the present filter, and shows 0 while no recordset is open.
void frmVendorLabels::RefreshCount() {
    lblCount.Caption = std::to_string(VendorRs.IsOpen() ? VendorRs.RecordCount() : 0) + " records";
}

// Combines the six boxes with the address condition, which is empty when Check2 is not ticked. The
// boxes and Check2 both come here, so the grid and the count are brought up to date in one place.
void frmVendorLabels::ApplyFilter() {
    ApplyMailingFilter(VendorRs, Check2.Value() == ui::vbChecked ? "Address <> ''" : "",
                       {{"Vendor", &txtLastname},
                        {"Contact", &txtFirstname},
                        {"Address", &txtAddress},
                        {"City", &txtCity},
                        {"State", &txtState},
                        {"Zip", &txtZip}});
    DataGrid1.Refresh();
    RefreshCount();
}

// Index 5 is Zip and 0 is Vendor, so clearing the tick returns the list to vendor order.
void frmVendorLabels::Check1_Click() { HeaderClick(Check1.Value() == ui::vbChecked ? 5 : 0); }

void frmVendorLabels::HeaderClick(int ColIndex) {
    MousePointer = ui::vbHourglass;
    const std::string sort = SortByHeader(VendorRs, Check1, ColIndex);
    // An empty result leaves the sort caption and the grid as they were.
    if (!sort.empty()) {
        lblSort.Caption = "Sorted by " + sort;
        DataGrid1.Refresh();
    }
    MousePointer = ui::vbDefault;
}

// Reads the vendors again while the grid is detached, sorts them, and binds the grid last, so that
// it never shows a half-built list.
void frmVendorLabels::cmdReload_Click() {
    MousePointer = ui::vbHourglass;
    DataGrid1.SetDataSource(nullptr);
    LoadVendorRecordset();
    // The new recordset has no order yet, so the tick box decides it; a column chosen earlier by
    // its header is not kept.
    Check1_Click();
    // Only a change of the box filters again: an empty box leaves the new list unfiltered.
    if (!txtLastname.Text().empty()) txtLastname.SetText("");
    DataGrid1.SetDataSource(&VendorRs);
    DataGrid1.ReBind();
    // Nothing in this window writes VendorRs back to the vendor file, so a value typed into a cell
    // would be lost. The locks are set after ReBind, on the columns then in the grid.
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) DataGrid1.Columns(i).Locked = true;
    // The numbers are the sizes LoadVendorRecordset gives these fields; change both together.
    HoldWhole(DataGrid1, {{"Vendor", 32}, {"Contact", 32}, {"Address", 33}});
    RefreshCount();
    MousePointer = ui::vbDefault;
}

// Returns true, after telling the user, only when "Print Selected Only" is ticked and no row is
// chosen. The callers then just stop.
bool frmVendorLabels::NothingSelected() {
    if (chkSelectedOnly.Value() != ui::vbChecked || DataGrid1.SelCount() > 0) return false;
    ui::MsgBox("Must select one or more rows to print.", ui::vbOKOnly | ui::vbExclamation, Caption);
    return true;
}

// Checks the margins, the selection and the list before it asks for label positions, so the user
// doesn't fill in that dialog for nothing. The label texts are gathered first and then laid out on
// the sheet.
void frmVendorLabels::cmdPrint_Click() {
    int top = 0, left = 0;
    if (!ReadMargin(txtTop, top, Caption) || !ReadMargin(txtLeft, left, Caption)) return;
    if (!LeftMarginFits(left, Caption)) return;
    if (NothingSelected()) return;
    // An empty list ends the print without a message. When only chosen rows are printed,
    // NothingSelected has already made sure there is one.
    if (chkSelectedOnly.Value() != ui::vbChecked && VendorRs.RecordCount() == 0) return;

    frmLabelPos positions;
    positions.Show(ui::vbModal);
    if (!positions.OkPressed) {
        positions.Unload();
        return;
    }
    std::vector<LabelLines> labels;
    // Each row becomes four lines, the last joined from three fields: "SALEM", "OR" and "97301"
    // give "SALEM, OR 97301".
    VisitOutputRows(VendorRs, chkSelectedOnly.Value() == ui::vbChecked, DataGrid1.SelBookmarks(),
                    [&labels](data::Recordset& rs) {
                        // The contact is always on line 2, whatever "Include on labels?" says.
                        labels.push_back({FieldText(rs, "Vendor"), FieldText(rs, "Contact"), FieldText(rs, "Address"),
                                          FieldText(rs, "City") + ", " + FieldText(rs, "State") + " " + FieldText(rs, "Zip")});
                    });
    data::Recordset table = NewLabelTable(LabelStock::CustLabels);
    size_t next = 0;
    // The callback hands over one label per call and returns false when they run out: with two
    // vendors the third call ends the filling. It reads chkPos from the dialog, so positions is
    // unloaded only afterwards.
    FillLabelSheet(table, LabelStock::CustLabels, positions.chkPos, [&](LabelLines& l) {
        if (next >= labels.size()) return false;
        l = labels[next++];
        return true;
    }, 0, LabelPlaces(top, left));
    positions.Unload();
    DataGrid1.Refresh();
    RefreshCount();
    // The margins given here must be the ones LabelPlaces received, since the sheet was filled for
    // them.
    ShowLabelSheet(rptCustLabels(), top, left, VendorLabelsCaption, table);
}

// Copies the chosen or listed vendors into a separate table and shows it in the listing layout.
// Margins and label positions play no part here.
void frmVendorLabels::cmdList_Click() {
    if (NothingSelected()) return;
    data::Recordset table = NewVendorListing();
    VisitOutputRows(VendorRs, chkSelectedOnly.Value() == ui::vbChecked, DataGrid1.SelBookmarks(),
                    [&](data::Recordset& rs) {
                        table.AddNew();
                        for (const char* f : {"Vendor", "Address", "City", "State", "Zip", "Phone2", "Phone3"})
                            table[f] = FieldText(rs, f);
                        // Here the contact follows the "Include on labels?" box, unlike on the
                        // labels themselves.
                        table["Contact"] = chkIncludeContact.Value() == ui::vbChecked ? FieldText(rs, "Contact") : "";
                        const std::string ext = FieldText(rs, "Extension");
                        // The extension is joined only when there is one: "555-0100" with "12"
                        // becomes "555-0100 x 12", and without one the number stands alone.
                        table["Phone1Full"] = ext.empty() ? FieldText(rs, "Phone1") : FieldText(rs, "Phone1") + " x " + ext;
                        table["tax_id_number"] = FieldText(rs, "Tax_Id_Number");
                        table.Update();
                    });
    DataGrid1.Refresh();
    RefreshCount();
    // With no rows to list, no report is shown.
    if (table.RecordCount() == 0) return;
    table.UpdateBatch();
    ShowOver(rptVendList(), table);
}

} // namespace reports
