// reports/frmCustLabels.cpp -- the customer mailing-label window and its four outputs.
#include "reports/frmCustLabels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "common/ButtonRoles.h"
#include "common/DateBox.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/QuorlixIni.h"
#include "common/ShellServices.h"
#include "common/WindowUtilities.h"
#include "customers/Customers.h"
#include "customers/frmCustEdit.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Layout.h"
#include "reports/LabelSheet.h"
#include "reports/MailingList.h"
#include "reports/frmLabelPos.h"
#include "stores/Customers.h"
#include "common/ProgramSettings.h"

namespace reports {

namespace {

// Shows the shared recordset Customers::CustListRs in a grid and turns its rows into mailing
// labels, a listing, a CSV file or postcards. cmdReload_Click fills the list, ApplyFilter narrows
// it by the criteria boxes and HeaderClick orders it; a window opened later finds the list already
// loaded. Labels read the rows through CustLabelSource, the other outputs through VisitRows, and
// both are told whether to keep to the selected rows. These walks use the very recordset the grid
// shows, so the grid is refreshed after each.
constexpr const char* WindowCaption = "Customer Mailing Labels";
constexpr int ButtonWidth = 1095, ButtonHeight = 345;

// The list belongs to Customers, not to this window, and may not be open yet; code that can run
// early tests IsOpen first.
data::Recordset& CustRs() { return Customers::CustListRs; }

} // namespace

frmCustLabels::frmCustLabels() : ui::Form("frmCustLabels") {
    Caption = WindowCaption;
    SetWidth(8325);
    SetHeight(6060);
    // No button answers the OK key: in the criteria boxes Enter moves on to the next box, as set
    // up further down.
    UseOkCancelKeys(nullptr, &cmdCancel);
    UseMinimumSize(10710, 6060);
    Use(ui::StandardWindow);

    lblLastname.Caption = "Last Name";
    lblFirstname.Caption = "First Name";
    lblAddress.Caption = "Address";
    lblCity.Caption = "City";
    lblState.Caption = "State";
    lblZip.Caption = "Zip";
    lblVehicleDate.Caption = "Vehicle Date";
    lblVehicleDate.Alignment = ui::vbCenter;
    lblStartDate.Caption = "Start Date";
    lblEndDate.Caption = "End Date";
    txtState.MaxLength = 2;
    txtZip.MaxLength = 10;
    Check2.Caption = "Suppress Blank Address";
    Check1.Caption = "Sort by Zip Code";
    chkSelectedOnly.Caption = "Print Selected Only";
    lblTop.Caption = "Top Margin";
    lblLeft.Caption = "Left Margin";
    for (ui::TextBox* t : {&txtTop, &txtLeft}) {
        t->MaxLength = 4;
        t->SetText("0");
    }
    txtTop.ToolTipText = "Moves the labels down, in twips: 1440 to the inch";
    txtLeft.ToolTipText = "Moves the labels right, in twips: 360 to the quarter inch";

    cmdReload.UseRole({.Caption = "Reload", .ToolTipText = "Read the customers again from the data files"},
                      [this] { cmdReload_Click(); });
    cmdExport.UseRole({.Caption = "Export", .ToolTipText = "Write the customers to CLabels.csv"},
                      [this] { cmdExport_Click(); });
    cmdPrint.UseRole({.Caption = "Print Labels", .ToolTipText = "Print mailing labels"}, [this] { cmdPrint_Click(); });
    cmdList.UseRole({.Caption = "Print List", .ToolTipText = "Print a customer listing"}, [this] { cmdList_Click(); });
    cmdPrintCards.UseRole({.Caption = "Print Cards"}, [this] { cmdPrintCards_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });

    // The criteria across the top, each caption over its box.
    ui::Layout lay(*this);
    lay.Gap = 60;
    lay.RowGap = 0;
    // The captions and the boxes go into two separate rows below, so each pair needs one common
    // width to stay in line.
    SizeCriteriaColumns({{lblLastname, txtLastname, 1440}, {lblFirstname, txtFirstname, 1320},
                              {lblAddress, txtAddress, 1800},   {lblCity, txtCity, 1320},
                              {lblState, txtState, 495},        {lblZip, txtZip, 1095},
                              {lblStartDate, txtStartDate, 1095}, {lblEndDate, txtEndDate, 1095}});
    lblCount.Width = 2820;
    lblSort.Width = 4890;
    lblVehicleDate.Width = 2250;
    for (ui::Label* l : {&lblCount, &lblSort, &lblVehicleDate}) l->Height = 240;
    lay.Across({&lblCount, &lblSort, &lblVehicleDate});
    lay.Across({&lblLastname, &lblFirstname, &lblAddress, &lblCity, &lblState, &lblZip, &lblStartDate, &lblEndDate});
    lay.Across({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip, &txtStartDate, &txtEndDate});

    // These boxes filter directly, while the two date boxes go through DateChanged, which first
    // wants a whole date.
    WireCriteriaBoxes({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip},
                      [this] { ApplyFilter(); });
    start_.Wire(&txtEndDate, [this] { DateChanged(start_); });
    end_.Wire(&DataGrid1, [this] { DateChanged(end_); });
    UseF1Empties({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip});
    UseEnterMovesOn({&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip, &txtStartDate});
    Check2.Click = [this] { ApplyFilter(); };
    Check1.Click = [this] { Check1_Click(); };
    DataGrid1.HeadClick = [this](int col) { HeaderClick(col); };
    DataGrid1.DblClick = [this] { DataGrid1_DblClick(); };
    // Must come after the criteria rows are laid out, since the grid's top is worked out from
    // txtLastname.
    Form_Resize();
}

// ---- Opening, layout and closing ------------------------------------------------------------

void frmCustLabels::Form_Load() {
    txtTop.SetText(NumericOr(common::GetProgramSetting("frmCustLabelsTop", "0")));
    txtLeft.SetText(NumericOr(common::GetProgramSetting("frmCustLabelsLeft", "0")));
    // Only a stored 1 ticks the box; other values leave it clear. Form_Unload writes the box's
    // value in the same form.
    chkSelectedOnly.SetValue(basic::Val(common::GetProgramSetting("frmCustLabelsSelOnly", "0")) == 1 ? 1 : 0);
    Check2.SetValue(basic::Val(common::GetProgramSetting("frmCustLabelsSuppress", "0")) == 1 ? 1 : 0);
    // The list is read from the data files only if no one has loaded it yet; later changes to the
    // files come in through Reload.
    if (!Customers::CustListLoaded) cmdReload_Click();
    BindGrid();
    // Needed even when the list was already loaded: it may carry a filter from an earlier window,
    // and Check2 has just been set from its saved value.
    ApplyFilter();
    for (ui::TextBox* t : {&txtLastname, &txtFirstname, &txtAddress, &txtCity, &txtState, &txtZip})
        common::SetUpperCase(*t);
}

// The type is read at each activation, so a setting changed while another window was in front
// takes effect on return.
void frmCustLabels::Form_Activate() { ShowPostcardsType(); }

void frmCustLabels::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    const int gridTop = txtLastname.Top + txtLastname.Height + 60;
    // The 2445 taken off the height covers the criteria above and the two button rows below: a
    // window 6060 high has a grid of 3615. The max calls keep a tiny window from giving negative
    // sizes.
    DataGrid1.Move(120, gridTop, std::max(0, w - 375), std::max(0, h - 2445));
    const int row1 = DataGrid1.Top + DataGrid1.Height + 90, row2 = row1 + ButtonHeight + 60;
    // The buttons' right edge under the grid's; Print Cards under Close, the others to its left.
    const int right = w - 255 - ButtonWidth;
    // The grid ends at 120 + w - 375, which is w - 255, so a button 1095 wide that ends there
    // starts at w - 1350.
    cmdCancel.Move(right, row1, ButtonWidth, ButtonHeight);
    cmdPrintCards.Move(right, row2, ButtonWidth, ButtonHeight);
    int left = right;
    for (ui::CommandButton* b : {&cmdList, &cmdPrint, &cmdExport}) {
        // Each button sits 1215 left of the one before. At the minimum width of 10710 they start
        // at 8145, 6930 and 5715, which still clears cmdReload, whose right edge is at 4515.
        left -= 120 + ButtonWidth;
        b->Move(left, row2, ButtonWidth, ButtonHeight);
    }
    Check2.Move(120, row1 + 30, 2295, 285);
    Check1.Move(2475, row1 + 30, 1815, 285);
    chkSelectedOnly.Move(4350, row1 + 30, 1935, 285);
    lblTop.Move(120, row2 + 60, 915, 240);
    txtTop.Move(1095, row2 + 15, 555, 315);
    lblLeft.Move(1770, row2 + 60, 915, 240);
    txtLeft.Move(2745, row2 + 15, 555, 315);
    cmdReload.Move(3420, row2, ButtonWidth, ButtonHeight);
}

void frmCustLabels::Form_Unload(bool& Cancel) {
    (void)Cancel;
    txtTop.SetText(NumericOr(txtTop.Text()));
    txtLeft.SetText(NumericOr(txtLeft.Text()));
    common::SaveProgramSetting("frmCustLabelsTop", txtTop.Text());
    common::SaveProgramSetting("frmCustLabelsLeft", txtLeft.Text());
    common::SaveProgramSetting("frmCustLabelsSelOnly", std::to_string(chkSelectedOnly.Value()));
    common::SaveProgramSetting("frmCustLabelsSuppress", std::to_string(Check2.Value()));
}

void frmCustLabels::cmdCancel_Click() { Hide(); }

void frmCustLabels::BindGrid() {
    DataGrid1.SetDataSource(&CustRs());
    DataGrid1.ReBind();
    // Acts on the columns the grid has after ReBind, so it has to follow it.
    LockGridColumns();
    RefreshCount();
}

void frmCustLabels::LockGridColumns() {
    // An address is one word: its column holds a usual one whole, the grid scrolls sideways.
    const double address = ui::ShownWidth("firstname.lastname@example.com", DataGrid1.Font) + ui::CellPadding;
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) {
        ui::GridColumn& column = DataGrid1.Columns(i);
        // Nothing is typed into the grid itself; a customer is changed through the editor that a
        // double click opens.
        column.Locked = true;
        // The column is only ever widened. The width is rounded up so that no fraction of the last
        // letter is cut off.
        if (column.DataField == "email") column.Width = std::max(column.Width, static_cast<int>(std::ceil(address)));
    }
    HoldWhole(DataGrid1, {{"Lastname", 21}, {"Firstname", 21}, {"Spouse", 21}, {"SpouseLast", 21}, {"Address", 33}});
}

void frmCustLabels::RefreshCount() {
    const long n = CustRs().IsOpen() ? CustRs().RecordCount() : 0;
    lblCount.Caption = std::to_string(n) + " records";
}

// ---- Filter and sort ------------------------------------------------------------------------

std::string frmCustLabels::BlankAddressFilter() {
    // The four tests are joined with "and", so failing one of them is enough to drop a customer.
    return "Address <> '' and City <> '' and State <> '' and Zip <> ''";
}

void frmCustLabels::DateChanged(common::DateBox& box) {
    // A date still being typed starts no filtering, so the rows do not change until the text reads
    // as a date.
    if (common::TypedDate(box.Box.Text())) ApplyFilter();
}

void frmCustLabels::ApplyFilter() {
    data::Recordset& rs = CustRs();
    // Without an open list there is nothing to filter, but the count below is still brought up to
    // date and shows 0.
    if (rs.IsOpen()) {
        // A date box takes part only while it holds a date.
        std::vector<std::string> dates;
        // Both ends are included: 01/01/2024 and 01/31/2024 keep a vehicle date of either day.
        // With one box filled, the range is open on the other side.
        if (auto start = common::TypedDate(txtStartDate.Text()))
            dates.push_back(data::Criteria("VehicleDate", ">=", data::Value::Date(*start)));
        if (auto end = common::TypedDate(txtEndDate.Text()))
            dates.push_back(data::Criteria("VehicleDate", "<=", data::Value::Date(*end)));
        ApplyMailingFilter(rs, Check2.Value() == ui::vbChecked ? BlankAddressFilter() : "",
                           {{"Lastname", &txtLastname},
                            {"Firstname", &txtFirstname},
                            {"Address", &txtAddress},
                            {"City", &txtCity},
                            {"State", &txtState},
                            {"Zip", &txtZip}},
                           dates);
        DataGrid1.Refresh();
    }
    RefreshCount();
}

// Works as a click on a column header, 8 when ticked and 1 when cleared, so the check box and the
// headers share one way of sorting.
void frmCustLabels::Check1_Click() { HeaderClick(Check1.Value() == ui::vbChecked ? 8 : 1); }

void frmCustLabels::HeaderClick(int ColIndex) {
    MousePointer = ui::vbHourglass;
    const std::string sort = SortByHeader(CustRs(), Check1, ColIndex);
    // An empty result means no sort to announce, so the caption and the grid stay as they were.
    if (!sort.empty()) {
        lblSort.Caption = "Sorted by " + sort;
        DataGrid1.Refresh();
    }
    MousePointer = ui::vbDefault;
}

// ---- Edit and reload ------------------------------------------------------------------------

void frmCustLabels::DataGrid1_DblClick() {
    data::Recordset& rs = CustRs();
    // With no list, or with its position before the first or after the last row, there is no
    // current row whose Number could be read.
    if (!rs.IsOpen() || rs.IsBOF() || rs.IsEOF()) {
        ui::MsgBox("No customer is selected.", ui::vbOKOnly, Caption);
        return;
    }
    // The search gives an index; one at or past the number of tags means the customer was not
    // found.
    if (Customers::FindCustTag(rs["Number"].Long()) >= Customers::CustTagCount()) {
        ui::MsgBox("ERROR: Could not locate customer tag record!", ui::vbOKOnly | ui::vbCritical,
                   Caption + ": Fatal Error");
        return;
    }
    // Nothing read (its message shown): an editor would show another customer.
    if (!Customers::ReadCustomer()) return;
    std::unique_ptr<customers::frmCustEdit> editor = std::make_unique<customers::frmCustEdit>();
    editor->NoList = true;
    customers::EditCustomer(false, editor);
    // The grid row is rewritten only after a save. Saved belongs to the editor, so it is read
    // before the editor is unloaded.
    if (editor->Saved) UpdateGridRow();
    editor->Unload();
}

void frmCustLabels::UpdateGridRow() {
    data::Recordset& rs = CustRs();
    if (!rs.IsOpen() || rs.IsBOF() || rs.IsEOF()) return;
    // Takes its values from the shared Customers::CurrCust, so this must run right after the edit,
    // before another customer is read into it.
    Customers::FillCustListRow(rs, Customers::CurrCust);   // VehicleDate keeps its value
    rs.Update();
    DataGrid1.Refresh();
}

void frmCustLabels::cmdReload_Click() {
    MousePointer = ui::vbHourglass;
    // The grid lets go of the list while its rows are replaced; BindGrid attaches it again once
    // the list is complete.
    DataGrid1.SetDataSource(nullptr);
    Customers::LoadCustomerRecordset();
    CustRs().SetFilter("");
    // Puts the new rows in the order Check1 stands for and renews the "Sorted by" caption with it.
    Check1_Click();
    // Only a change of the box filters again: an empty box leaves the new list unfiltered.
    if (!txtLastname.Text().empty()) txtLastname.SetText("");
    BindGrid();
    MousePointer = ui::vbDefault;
}

// ---- Outputs --------------------------------------------------------------------------------

void frmCustLabels::VisitRows(const std::function<void(data::Recordset&)>& visit) {
    // With the box ticked the bookmarks of the selected rows decide what is visited; otherwise the
    // rows of the list do.
    VisitOutputRows(CustRs(), chkSelectedOnly.Value() == ui::vbChecked, DataGrid1.SelBookmarks(), visit);
}

bool frmCustLabels::NothingSelected(const char* message) {
    // True means that the output has to stop and that the user has already been told why, so
    // callers just return. With the box clear, an empty selection does not matter.
    if (chkSelectedOnly.Value() != ui::vbChecked || DataGrid1.SelCount() > 0) return false;
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, Caption);
    return true;
}

void frmCustLabels::cmdPrint_Click() {
    int top = 0, left = 0;
    if (!ReadMargin(txtTop, top, Caption) || !ReadMargin(txtLeft, left, Caption)) return;
    // The margins are checked before the positions window opens, so a bad value is reported before
    // the user has ticked anything.
    if (!LeftMarginFits(left, Caption)) return;
    if (NothingSelected("Must select one or more rows to print.")) return;
    // The ticked case was settled by NothingSelected; here an empty list ends the print without a
    // message.
    if (chkSelectedOnly.Value() != ui::vbChecked && (!CustRs().IsOpen() || CustRs().RecordCount() == 0)) return;

    frmLabelPos positions;
    positions.Show(ui::vbModal);
    // The positions window is closed by now but still loaded, because its chkPos is read while the
    // sheet is filled. Each way out therefore unloads it itself.
    if (!positions.OkPressed) {
        positions.Unload();
        return;
    }
    data::Recordset table = NewLabelTable(LabelStock::CustLabels);
    {
        // labels works on the shared list for as long as it lives. The inner block ends it before
        // RefreshCount, which would otherwise count the rows under its filter.
        CustLabelSource labels(CustRs(), chkSelectedOnly.Value() == ui::vbChecked, DataGrid1.SelBookmarks());
        FillLabelSheet(table, LabelStock::CustLabels, positions.chkPos, [&](LabelLines& l) { return labels.Next(l); },
                       labels.Count(), LabelPlaces(top, left));
    }   // the list's filter is back before the window shows it again
    positions.Unload();
    DataGrid1.Refresh();
    RefreshCount();
    ShowLabelSheet(rptCustLabels(), top, left, WindowCaption, table);
}

void frmCustLabels::cmdList_Click() {
    if (NothingSelected("Must select one or more rows to print.")) return;
    data::Recordset table = NewListingTable();
    VisitRows([&table](data::Recordset& rs) { AddListingRow(table, rs); });
    DataGrid1.Refresh();
    // No rows visited means no report window, rather than an empty page.
    if (table.RecordCount() == 0) return;
    // The rows were added as a batch; they are committed before the report reads the table.
    table.UpdateBatch();
    ShowOver(rptCustList(), table);
}

void frmCustLabels::cmdExport_Click() {
    // The selection is checked before the file is touched: the previous export stays.
    if (NothingSelected("Must select one or more rows to export.")) return;
    std::string text = CsvHeader();
    long customers = 0;
    std::optional<CsvColumns> columns;
    VisitRows([&](data::Recordset& rs) {
        // Built at the first row and used again for the rest, so the columns are set up once per
        // export and not at all when there are no rows.
        if (!columns) columns.emplace(rs);
        columns->AppendLine(text, rs);
        ++customers;
    });
    DataGrid1.Refresh();
    // An export without customers also leaves the previous file as it was.
    if (customers == 0) return;
    MousePointer = ui::vbHourglass;
    try {
        // The whole text is ready by now, so a problem while reading rows cannot leave a
        // half-written file.
        WriteExportFile(text);
    } catch (const basic::RuntimeError&) {
        // The pointer is set back before the message, as this path returns early.
        MousePointer = ui::vbDefault;
        ui::MsgBox("Output file locked -- can not create new file.", ui::vbOKOnly, Caption + " Export");
        return;
    }
    const std::string path = common::DataDir + ExportFileName;
    if (ui::MsgBox("Spreadsheet file now available in\r\n" + path +
                       "\r\n\r\nWould you like to start the spreadsheet program now?",
                   ui::vbYesNo | ui::vbInformation, "Inventory List Export") == ui::vbYes)
        common::ShellOpen(path);
    MousePointer = ui::vbDefault;
}

void frmCustLabels::ShowPostcardsType() {
    PostcardsType = static_cast<int16_t>(common::GetPostcardsType());
    cmdPrintCards.ToolTipText = PostcardsType == 2 ? "Print postcards on Avery #8387 labels (4 per page, landscape)"
                                                   : "Print postcards on Avery #5389 labels (2 per page, portrait)";
}

void frmCustLabels::cmdPrintCards_Click() {
    // The pointer is handled out here because PrintPostcards can return early when there are no
    // cards.
    MousePointer = ui::vbHourglass;
    PrintPostcards();
    MousePointer = ui::vbDefault;
}

void frmCustLabels::PrintPostcards() {
    const bool fourUp = PostcardsType != 1;
    if (fourUp) Customers::LoadCustomerTags();
    // The cards are gathered before the printer is chosen, so an empty run starts no print job.
    std::vector<CardLines> cards;
    // CardAddress gets this flag with every row, so gaps in several addresses lead to one message
    // at the end.
    bool incomplete = false;
    VisitRows([&](data::Recordset& rs) { cards.push_back(CardAddress(rs, incomplete)); });
    DataGrid1.Refresh();
    if (cards.empty()) return;
    const CardLines from = ReturnAddress();
    common::SelectReportPrinter();
    common::SetPrintFont();
    // Fetched after SelectReportPrinter, so that the settings below go to the printer just chosen.
    print::Printer& p = print::CurrentPrinter();
    // Comes after SetPrintFont, whose size would otherwise replace this one.
    p.FontSize = 12;
    p.FontBold = true;
    if (fourUp) {
        // The page is turned before the first card is drawn on it.
        p.Orientation(print::vbPRORLandscape);
        PrintCardsFourUp(from, cards);
    } else {
        PrintCardsTwoUp(from, cards);
    }
    // The title has to be set before EndDoc closes the job.
    p.JobTitle = WindowCaption;
    p.EndDoc();
    // Undoes SelectReportPrinter once the job is closed, so that later printing does not stay on
    // the report printer.
    common::ResetReportPrinter();
    // Incomplete addresses do not stop the run: the cards are printed first and the user is asked
    // to look them over.
    if (incomplete)
        ui::MsgBox("Some address information was incomplete.\rPlease verify postcards before sending.",
                   ui::vbOKOnly | ui::vbExclamation, Caption);
}

} // namespace reports
