// reports/frmPartBinLabels.cpp -- the part bin label window and its labels.
#include "reports/frmPartBinLabels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/WindowUtilities.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "reports/LabelSheet.h"
#include "reports/frmLabelPos.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "common/ProgramSettings.h"

namespace reports {

namespace {

// Builds an in-memory table of parts, shows it in a filtered and sorted grid, and prints bin
// labels from the filtered or the selected rows. Form_Activate or Update starts LoadPartList,
// which copies the part list, adds each part's record and vendor, and hands the finished table to
// the grid. Loaded says that PartTable may be used, Busy holds off the handlers while settings are
// loaded or a build runs, and Cancelled carries a click on Cancel into the running loop. Printing
// copies the label texts first, then fills a label sheet around the positions ticked in
// frmLabelPos.
constexpr const char* PartBinCaption = "Part Bin Labels";

// The field order is a contract: ColumnShares, VendorColumn and the filter boxes in Form_Resize go
// by column number. The nine visible columns come first, and Index and Tag, which FormatGrid
// hides, must stay behind them.
data::Recordset NewPartTable() {
    data::Recordset t;
    t.AppendField("Part Number", data::FieldType::Text, 21);
    t.AppendField("Description", data::FieldType::Text, 39);
    t.AppendField("Department", data::FieldType::Text, 21);
    t.AppendField("Manufacturer", data::FieldType::Text, 21);
    t.AppendField("Vendor", data::FieldType::Text, 32);
    t.AppendField("Location", data::FieldType::Text, 21);
    t.AppendField("Ideal Level", data::FieldType::Integer);
    t.AppendField("List Price", data::FieldType::Currency);
    t.AppendField("Stocked", data::FieldType::Text, 3);
    t.AppendField("Index", data::FieldType::Integer);
    t.AppendField("Tag", data::FieldType::Integer);
    t.Open();
    return t;
}

// The part record's own columns of a row.
void SetPartColumns(data::Recordset& t, const Inventory::InvMastRec& m) {
    // Shared by the build and RefreshPartRow. The caller must already stand on the row to be
    // written, a new one or the current one, and calls Update itself. Part number, description,
    // vendor, Index and Tag are not touched here.
    t["Department"] = common::TrimNull(m.Department);
    t["Manufacturer"] = common::TrimNull(m.Manufacturer);
    t["Location"] = common::TrimNull(m.Location);
    t["Ideal Level"] = static_cast<int32_t>(m.IdealLevel);
    // The record holds the price in hundredths: 1995 becomes 19.95.
    t["List Price"] = data::Value(m.Pricing[3] / 100.0);
    t["Stocked"] = std::string(m.IsStocked ? "Yes" : "No");
}

// The part file for a stretch of the build between two pauses for input, through one open:
// opening it for every part was most of the build's time, and letting it go at each pause
// keeps another workstation saving a part waiting no longer than one stretch.
class PartFileStretch {
public:
    PartFileStretch() = default;
    // Not copyable, since two copies would each close the same file number.
    PartFileStretch(const PartFileStretch&) = delete;
    PartFileStretch& operator=(const PartFileStretch&) = delete;
    ~PartFileStretch() { Release(); }

    // The part record at byte `offset`; false when it cannot be read whole here (the
    // caller then reads the part through the store, which says what is wrong).
    bool Read(int32_t offset, Inventory::InvMastRec& mast) {
        // A negative offset is no place in the file, so it is turned down before the file is
        // opened.
        if (offset < 0) return false;
        try {
            if (fn_ == files::NoFile)
                common::RetryLocked(
                    [this] {
                        files::Open(common::DataDir + Inventory::InvMastFileName, files::Mode::Binary,
                                    files::Access::Read, files::Lock::Shared, fn_);
                    },
                    [](const basic::RuntimeError&) { return false; });
            // The buffer is set to a full record before each read, so nothing of the previous part
            // is left in it.
            rec_.assign(Inventory::InvMastRecLen, '\0');
            if (!files::GetAt(fn_, offset, rec_) || files::IsCutRecord(rec_)) return false;
        } catch (const basic::RuntimeError&) {
            // After an error the file is let go, so that the next part starts with a fresh open
            // instead of a doubtful file number.
            Release();
            return false;
        }
        // Reached only with a whole record: on every false return mast keeps what it held before,
        // so the caller must not use it then.
        mast = Inventory::DecodeInvMast(rec_);
        return true;
    }
    void Release() {
        if (fn_ != files::NoFile) common::CloseFile(fn_);
    }

private:
    int fn_ = files::NoFile;
    std::string rec_;
};

// Twips shares of the grid's visible columns, out of 161.
constexpr std::array<int, 9> ColumnShares = {21, 39, 21, 21, 21, 21, 5, 8, 4};

// A header's width in the grid's font, with the cell's margins.
int HeaderWidth(const ui::DataGrid& grid, const std::string& caption) {
    constexpr double CellMargins = 120;
    const ui::Font& f = grid.Font;
    // Rounded up, as a dropped fraction of a twip could cut the last letter.
    return static_cast<int>(std::ceil(fonts::TextWidthTwips(caption, f.Name, f.Size, f.Bold) + CellMargins));
}

// A part number of its 20 characters as the screen draws them, with the cell's margins.
int PartNumberWidth(const ui::DataGrid& grid) {
    return static_cast<int>(std::ceil(ui::ShownWidth(std::string(20, 'N'), grid.Font))) + ui::CellPadding;
}
// And a vendor's name of its 32.
int VendorWidth(const ui::DataGrid& grid) {
    return static_cast<int>(std::ceil(ui::ShownWidth(std::string(32, 'N'), grid.Font))) + ui::CellPadding;
}
// Counted from 0 in the order of NewPartTable: Part Number 0, Description 1, Department 2,
// Manufacturer 3, Vendor 4.
constexpr size_t VendorColumn = 4;

// What the grid takes beside its columns: the row selector and the scroll bar.
constexpr int GridFrame = 600;

// The visible columns' widths out of `room`: by their shares, but none narrower than its
// header (the shares alone cut "Ideal Level", "List Price" and "Stocked" at any width); the
// columns that got their header's width leave the rest to the others, still by their shares.
// The part number and vendor columns hold their widest texts whole as well.
std::array<int, 9> ColumnWidths(ui::DataGrid& grid, int room) {
    // Example with a room of 16100: Ideal Level's share is 16100 * 5 / 161 = 500. If its header
    // needs 900 and no other column falls short, it is fixed at 900, and the next pass divides the
    // remaining 15200 by 156 shares, so that Description gets 3800 instead of 3900.
    std::array<int, 9> need{}, width{};
    for (size_t c = 0; c < need.size(); ++c) need[c] = HeaderWidth(grid, grid.Columns(static_cast<int>(c)).Caption);
    need[0] = std::max(need[0], PartNumberWidth(grid));
    need[VendorColumn] = std::max(need[VendorColumn], VendorWidth(grid));
    std::array<bool, 9> atHeader{};
    // Fixing one column takes room from the others and may push another below its need, so passes
    // repeat until one fixes nothing. A fixed column is never freed again, which ends the loop
    // after at most ten passes for nine columns.
    for (bool settled = false; !settled;) {
        int left = room, shares = 0;
        for (size_t c = 0; c < width.size(); ++c) {
            if (atHeader[c]) left -= need[c];
            else shares += ColumnShares[c];
        }
        settled = true;
        for (size_t c = 0; c < width.size(); ++c) {
            if (atHeader[c]) {
                width[c] = need[c];
                continue;
            }
            // When the fixed columns need more than the room, the rest is taken as 0. The other
            // columns then fall short too and end at their needed widths, so the total may exceed
            // the room but no header is cut.
            width[c] = shares > 0 ? std::max(0, left) * ColumnShares[c] / shares : 0;
            if (width[c] < need[c]) {
                atHeader[c] = true;
                settled = false;
            }
        }
    }
    return width;
}

} // namespace

frmPartBinLabels::frmPartBinLabels() : ui::Form("frmPartBinLabels") {
    Caption = PartBinCaption;
    SetWidth(14400); // room for a whole part number beside the other columns' shares
    SetHeight(6600);
    UseOkCancelKeys(&cmdUpdate, &cmdCancel);
    // Never so narrow that a header of the grid is cut.
    int headers = 0;
    // The grid has no data source yet, so the header texts are taken from the field names of an
    // empty table.
    const data::Recordset columns = NewPartTable();
    for (size_t c = 0; c < ColumnShares.size(); ++c)
        headers += c == 0              ? PartNumberWidth(DataGrid1)
                   : c == VendorColumn ? VendorWidth(DataGrid1)
                                       : HeaderWidth(DataGrid1, columns.FieldInfo(static_cast<int>(c)).Name);
    // 375 is what Form_Resize takes off the window's width for the grid, and GridFrame what it
    // takes off the grid for the columns. At this minimum the columns are therefore left with
    // exactly the sum of their needed widths.
    UseMinimumSize(std::max(8085, headers + GridFrame + 375), 5865);
    Use(ui::SavedState | ui::GlobalKeys);

    Frame1.Caption = "";
    optStocked.Caption = "Stocked";
    optNotStocked.Caption = "Not Stocked";
    optStockBoth.Caption = "Both";
    optStockBoth.SetValue(true);
    lblQty.Caption = "Quantity";
    txtQty.SetText("1");
    txtQty.ToolTipText = "Number of labels for each part.";
    lblTop.Caption = "Top Margin";
    lblLeft.Caption = "Left Margin";
    txtTop.SetText("0");
    txtLeft.SetText("0");
    txtTop.ToolTipText = "shift lines down (1\" = 1440)";
    txtLeft.ToolTipText = "shift lines right (1\"=1440)";
    Check1.Caption = "Auto-update";
    chkSelectedOnly.Caption = "Print Selected Only";
    for (ui::TextBox* t : {&txtPartNumber, &txtDescription, &txtDepartment, &txtManufacturer, &txtVendor, &txtLocation}) {
        t->ToolTipText = "Enter \"begins with\" text";
        // Each keystroke in a filter box comes here; FilterChanged decides whether it filters at
        // once or waits for Update.
        t->Change = [this] { FilterChanged(); };
    }
    for (ui::TextBox* t : {&txtPartNumber, &txtDescription, &txtDepartment, &txtManufacturer, &txtVendor, &txtLocation,
                           &txtQty, &txtTop, &txtLeft})
        t->GotFocus = [t] { common::SelectAllText(*t); };
    for (ui::OptionButton* o : {&optStocked, &optNotStocked, &optStockBoth}) o->Click = [this] { FilterChanged(); };
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdUpdate.UseRole({.Caption = "Update", .ToolTipText = "Update list <F10>"}, [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print <Alt+F2>"}, [this] { cmdPrint_Click(); });
    Check1.Click = [this] { Check1_Click(); };
    DataGrid1.HeadClick = [this](int col) { HeaderClick(col); };
    DataGrid1.DblClick = [this] { DataGrid1_DblClick(); };

    // Along the top the stocked choice, the quantity and the margins; then the auto-update
    // box with the sort and count; then the filter boxes over their columns and the grid.
    optStocked.Width = optStockBoth.Width = 975;
    optNotStocked.Width = 1335;
    ui::Layout stock(Frame1);
    stock.Margin = 60;
    stock.Across({&optStocked, &optNotStocked, &optStockBoth});
    stock.Fit();
    Frame1.Move(120, 0);
    lblQty.Move(Frame1.Left + Frame1.Width + 240, 90, 735, 240);
    txtQty.Move(lblQty.Left + 780, 60, 615, 285);
    lblTop.Move(6600, 60, 1035, 240);
    txtTop.Move(7680, 30, 615, 285);
    lblLeft.Move(6600, 390, 1035, 240);
    txtLeft.Move(7680, 360, 615, 285);
    Check1.Move(120, 570, 1455, 255);
    Label3.Move(1800, 585, 3255, 240);
    Label2.Move(5160, 585, 1335, 240);
    for (ui::TextBox* t : {&txtPartNumber, &txtDescription, &txtDepartment, &txtManufacturer, &txtVendor, &txtLocation})
        t->Move(120, 840, 1095, 315);
    // Loaded is still false here, so this places the grid and the bottom row; the column widths
    // follow once a table is bound.
    Form_Resize();
}

// ---- Opening, layout and closing ------------------------------------------------------------

void frmPartBinLabels::Form_Load() {
    // Keeps FilterChanged and Form_Resize idle while the saved values go into the controls.
    Busy = true;
    // 0 is stocked, 1 not stocked; any other value, such as the default 2, leaves Both, which the
    // constructor chose.
    const int stocked = basic::CInt(basic::Val(common::GetProgramSetting("frmPartBinLabelsStocked", "2")));
    if (stocked == 0) optStocked.SetValue(true);
    else if (stocked == 1) optNotStocked.SetValue(true);
    txtTop.SetText(NumericOr(common::GetProgramSetting("frmPartBinLabelsTop", "0"), "0"));
    txtLeft.SetText(NumericOr(common::GetProgramSetting("frmPartBinLabelsLeft", "0"), "0"));
    txtQty.SetText(NumericOr(common::GetProgramSetting("frmPartBinLabelsQty", "1"), "1"));
    Check1.SetValue(basic::Val(common::GetProgramSetting("frmPartBinLabelsAutoUpdate", "1")) == 1 ? 1 : 0);
    // Called directly so that AutoUpdate and the Update button agree with the box just set.
    Check1_Click();
    chkSelectedOnly.SetValue(basic::Val(common::GetProgramSetting("frmPartBinLabelsSelOnly", "0")) == 1 ? 1 : 0);
    for (ui::TextBox* t : {&txtPartNumber, &txtDescription, &txtDepartment, &txtManufacturer, &txtVendor, &txtLocation})
        common::SetUpperCase(*t);
    const inventory::PartsRecordset& list = inventory::InvListForm().PartsRs;
    // At least 1, so that the bar has a range even with no parts or with a part list that is not
    // open.
    ProgressBar1.SetMax(std::max<double>(1, list.IsOpen() ? list.RecordCount() : 0));
    ProgressBar1.Visible = true;
    // Makes the next Form_Activate build the table, so the window is already up when the long
    // build starts.
    Loaded = false;
    Busy = false;
}

void frmPartBinLabels::Form_Activate() {
    // A window can be activated many times; only the first time without a finished table may start
    // a build, and never while one is running.
    if (Loaded || Busy) return;
    LoadPartList();
    // A new table has no sort, so this first call sorts by part number, ascending. A cancelled
    // build leaves Loaded false and nothing to sort.
    if (Loaded) HeaderClick(0);
}

void frmPartBinLabels::Form_Resize() {
    if (Busy || WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    DataGrid1.Move(120, 1200, std::max(0, w - 375), std::max(0, h - 2130));
    // Column widths can only be set once the grid has taken its columns from the table.
    if (Loaded && DataGrid1.ColumnCount() >= static_cast<int>(ColumnShares.size())) {
        const std::array<int, 9> widths = ColumnWidths(DataGrid1, std::max(0, DataGrid1.Width - GridFrame));
        ui::TextBox* boxes[] = {&txtPartNumber, &txtDescription, &txtDepartment, &txtManufacturer, &txtVendor,
                                &txtLocation};
        int left = 120;
        for (size_t c = 0; c < widths.size(); ++c) {
            const int width = widths[c];
            DataGrid1.Columns(static_cast<int>(c)).Width = width;
            // The first six columns have a filter box above them, 60 narrower than the column.
            // With a first column of 2000 the box is 1940 wide, and the second box starts at 120 +
            // 2000 = 2120.
            if (c < 6) {
                boxes[c]->Move(left, 840, std::max(0, width - 60), 315);
                left += width;
            }
        }
    }
    const int bottom = h - 825;   // the row's top, 825 above the window's lower edge
    cmdCancel.Move(120, bottom, 1095, 345);
    cmdUpdate.Move(1335, bottom, 1095, 345);
    cmdPrint.Move(2550, bottom, 1095, 345);
    chkSelectedOnly.Move(3765, bottom + 30, 1935, 285);
    // Shares its place with the Print Selected Only box; LoadPartList hides the bar when the table
    // is ready.
    ProgressBar1.Move(3765, bottom, std::max(0, w - 3270 - 600), 345);
}

void frmPartBinLabels::Form_Unload(bool& Cancel) {
    (void)Cancel;
    common::SaveProgramSetting("frmPartBinLabelsAutoUpdate", std::to_string(Check1.Value()));
    // The same codes that Form_Load reads back.
    common::SaveProgramSetting("frmPartBinLabelsStocked", optStocked.Value() ? "0" : optNotStocked.Value() ? "1" : "2");
    // The texts are tidied before they are saved, with the same fallbacks that Form_Load uses.
    txtTop.SetText(NumericOr(txtTop.Text(), "0"));
    txtLeft.SetText(NumericOr(txtLeft.Text(), "0"));
    txtQty.SetText(NumericOr(txtQty.Text(), "1"));
    common::SaveProgramSetting("frmPartBinLabelsTop", txtTop.Text());
    common::SaveProgramSetting("frmPartBinLabelsLeft", txtLeft.Text());
    common::SaveProgramSetting("frmPartBinLabelsQty", txtQty.Text());
    common::SaveProgramSetting("frmPartBinLabelsSelOnly", std::to_string(chkSelectedOnly.Value()));
}

void frmPartBinLabels::cmdCancel_Click() {
    // The caption is the state: LoadPartList and cmdPrint_Click set it to Cancel while they run
    // and to Close afterwards. During a build Busy is set, so the window is hidden as well and the
    // build ends after its next pause; a print does not set Busy.
    if (cmdCancel.Caption == "Cancel") {
        Cancelled = true;
        cmdCancel.Caption = "Close";
        if (!Busy) return;   // a print stops; the window stays
    }
    Hide();
}

void frmPartBinLabels::Check1_Click() {
    AutoUpdate = Check1.Value() == ui::vbChecked;
    // Update is only of use when changes do not filter by themselves.
    cmdUpdate.Enabled = !AutoUpdate;
}

void frmPartBinLabels::FilterChanged() {
    if (!Busy && AutoUpdate) ApplyFilter();
}

void frmPartBinLabels::cmdUpdate_Click() {
    if (Busy) return;   // a build is running: no second one, no filter on half a table
    // This is the way to a table after a cancelled build.
    if (!Loaded) {
        LoadPartList();
        if (!Loaded) return;
        HeaderClick(0);
    }
    ApplyFilter();
}

// ---- The part table -------------------------------------------------------------------------

void frmPartBinLabels::LoadPartList() {
    MousePointer = ui::vbArrowHourglass;
    // The grid lets go of its table before that is replaced.
    DataGrid1.SetDataSource(nullptr);
    Cancelled = false;
    Busy = true;
    cmdCancel.Caption = "Cancel";
    // Built in a local table and moved into PartTable only when complete, so a cancelled build
    // never leaves half a table there.
    data::Recordset table = NewPartTable();

    // The rows as they stand now: the part list's own updates, which may run while input is
    // let through below, can then neither repeat a part nor skip one.
    struct Row {
        std::string part, description;
        int32_t tag, index;
    };
    std::vector<Row> rows;
    {
        inventory::PartsRecordset& list = inventory::InvListForm().PartsRs;
        if (!list.IsOpen()) list.Create(true);   // no part list yet: no parts
        // The part list may be filtered by its own window. The filter is lifted to take every part
        // and put back afterwards; an empty text or "0" counts as no filter.
        const std::string filter = list.Filter();
        list.SetFilter("");
        rows.reserve(static_cast<size_t>(list.RecordCount()));
        for (list.MoveFirst(); !list.IsEOF(); list.MoveNext())
            rows.push_back({list["Part"].Text(), list["Description"].Text(), list["Tag"].Long(), list["Index"].Long()});
        if (!filter.empty() && filter != "0") list.SetFilter(filter);
    }
    Inventory::OpenReceivingForRead("frmPartBinLabels");
    PartFileStretch parts;
    Inventory::InvMastRec mast;
    long counter = 0;
    for (const Row& r : rows) {
        // Cancelled can only change while ui::DoEvents runs, so a click takes effect at the end of
        // a hundred rows.
        if (Cancelled) break;
        // The maximum dates from Form_Load and may be smaller than the number of rows gathered
        // now; beyond it the bar simply stands still.
        if (counter <= ProgressBar1.Max()) ProgressBar1.SetValue(static_cast<double>(counter));
        table.AddNew();
        table["Part Number"] = basic::Left(r.part, 21);
        table["Description"] = basic::Left(r.description, 39);
        // A local copy goes to ReadInventory, and what it holds afterwards is stored in the Tag
        // column.
        int32_t tag = r.tag;
        // mast is declared outside the loop and still holds the previous part when both reads
        // fail. The read flag keeps that out of this row, which then shows only its part number
        // and description.
        bool read = parts.Read(tag, mast);
        if (!read && Inventory::ReadInventory(tag, r.index)) {
            mast = Inventory::CurrMast;
            read = true;
        }
        if (read) {
            SetPartColumns(table, mast);
            // A RcvHead of -1 means there is no receiving record, and none is read. CurrRcvRec is
            // used only after a successful read, as it could otherwise hold another part's vendor.
            table["Vendor"] = mast.RcvHead != -1 && Inventory::ReadReceiving(mast.RcvHead)
                                  ? common::TrimNull(Inventory::CurrRcvRec.Vendor)
                                  : "";
        }
        table["Index"] = r.index;
        table["Tag"] = tag;
        table.Update();
        if (++counter % 100 == 0) {
            // The file must be let go before input runs, not after; the next Read opens it again.
            // With 250 parts this happens after 100 and 200, and the Release behind the loop ends
            // the last stretch of 50.
            parts.Release();
            ui::DoEvents();
        }
    }
    parts.Release();
    // Closed ahead of the test for Cancelled, so that both ways out leave the receiving file
    // closed.
    common::CloseFile(common::RcvFileNum);
    if (Cancelled) {
        Busy = false;
        MousePointer = ui::vbDefault;
        return;
    }
    table.UpdateBatch();
    PartTable = std::move(table);
    // Loaded must be set and Busy cleared before ApplyFilter and Form_Resize are called below: the
    // first returns at once otherwise, and the second would leave the column widths alone.
    Loaded = true;
    Busy = false;
    if (PartTable.RecordCount() > 0) PartTable.MoveFirst();
    DataGrid1.SetDataSource(&PartTable);
    DataGrid1.ReBind();
    // Follows ReBind, since it works on the columns that the grid has made from the table.
    FormatGrid();
    cmdCancel.Caption = "Close";
    MousePointer = ui::vbDefault;
    ProgressBar1.Visible = false;
    ApplyFilter();
    Form_Resize();
}

void frmPartBinLabels::FormatGrid() {
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) {
        ui::GridColumn& c = DataGrid1.Columns(i);
        c.Locked = true;
        // Hidden but not dropped: a double click needs both values to find the part's record.
        if (c.DataField == "Tag" || c.DataField == "Index") c.Visible = false;
        // The same two columns for which ColumnWidths keeps room for the widest text.
        c.Whole = c.DataField == "Part Number" || c.DataField == "Vendor";
    }
}

void frmPartBinLabels::ApplyFilter() {
    if (!Loaded || Busy) return;
    struct Box {
        const char* field;
        ui::TextBox& box;
    };
    const Box boxes[] = {{"Part Number", txtPartNumber},   {"Description", txtDescription},
                         {"Manufacturer", txtManufacturer}, {"Department", txtDepartment},
                         {"Vendor", txtVendor},             {"Location", txtLocation}};
    std::string filter;
    // Joins the conditions so that a row must meet all of them: a part number text and Stocked
    // give two clauses with " and " between them, a single clause stands alone.
    const auto add = [&filter](const std::string& clause) { filter += (filter.empty() ? "" : " and ") + clause; };
    // Typed text matches itself: an apostrophe or a wildcard in it is no syntax.
    for (const Box& b : boxes)
        if (!b.box.Text().empty()) add(data::Criteria(b.field, "like", data::LikeLiteral(b.box.Text()) + "%"));
    if (optNotStocked.Value()) add(data::Criteria("Stocked", "=", "No"));
    if (optStocked.Value()) add(data::Criteria("Stocked", "=", "Yes"));
    // With no box filled and Both chosen, this condition takes the place of the previous filter
    // and leaves out only rows whose part number is a blank.
    if (filter.empty()) filter = data::Criteria("Part Number", "<>", " ");
    PartTable.SetFilter(filter);
    if (PartTable.RecordCount() > 0) PartTable.MoveFirst();
    // Counted after the filter is set, so it is the number of rows shown.
    Label2.Caption = "Records = " + std::to_string(PartTable.RecordCount());
    DataGrid1.Refresh();
}

void frmPartBinLabels::HeaderClick(int ColIndex) {
    if (!Loaded || Busy || ColIndex < 0 || ColIndex >= PartTable.FieldCount()) return;
    const std::string name = PartTable.FieldInfo(ColIndex).Name;
    const std::string ascending = "[" + name + "]";
    // Only a sort that is already ascending on this column is turned round. Repeated clicks on
    // Location give [Location], [Location] desc, [Location]; another column starts ascending.
    const bool descending = PartTable.Sort() == ascending;
    PartTable.SetSort(descending ? ascending + " desc" : ascending);
    Label3.Caption = "Sorted by " + name + (descending ? " desc" : "");
    DataGrid1.Refresh();
}

void frmPartBinLabels::DataGrid1_DblClick() {
    if (!Loaded || Busy) return;
    // A filter that matches nothing leaves no current row to read Tag and Index from.
    if (PartTable.IsBOF() || PartTable.IsEOF()) {
        ui::MsgBox("No part is selected.", ui::vbOKOnly, "frmPartBinLabels");
        return;
    }
    int32_t tag = PartTable["Tag"].Long();
    const int32_t index = PartTable["Index"].Long();
    // Besides checking that the part can be read, this puts its record into CurrMast before the
    // editor opens.
    if (!Inventory::ReadInventory(tag, index)) return;   // its message was shown
    inventory::frmInvList& list = inventory::InvListForm();
    list.SelIndex = index;
    list.SelTag = tag;
    inventory::frmInvEdit editor;
    editor.SinglePart = true;
    editor.Show(ui::vbModal);
    // Saved is read before the editor is unloaded. Without a save the row stays as it is.
    if (editor.Saved) RefreshPartRow();
    editor.Unload();
}

void frmPartBinLabels::RefreshPartRow() {
    if (PartTable.IsBOF() || PartTable.IsEOF()) return;
    // Takes the values from CurrMast, so it must run before another part is read into it. The
    // lengths are cut as in LoadPartList to fit the fields.
    PartTable["Part Number"] = basic::Left(common::TrimNull(Inventory::CurrMast.StockNumber), 21);
    PartTable["Description"] = basic::Left(common::TrimNull(Inventory::CurrMast.Description), 39);
    SetPartColumns(PartTable, Inventory::CurrMast);
    PartTable.Update();
    DataGrid1.Refresh();
}

// ---- Bin labels -----------------------------------------------------------------------------

void frmPartBinLabels::cmdPrint_Click() {
    if (!Loaded || Busy) return;   // never from a half-built table
    if (chkSelectedOnly.Value() == ui::vbChecked && DataGrid1.SelCount() == 0) {
        ui::MsgBox("Must select one or more rows to print.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    if (!basic::IsNumeric(txtQty.Text())) txtQty.SetText("1");
    int copies = 0;
    try {
        // A number too large for CInt raises an error, which is answered with the message below
        // and ends the print.
        copies = basic::CInt(basic::Val(txtQty.Text()));
    } catch (const basic::RuntimeError&) {
        ui::MsgBox("Enter the quantity as a whole number from 1 to 32767.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    int top = 0, left = 0;
    // Both margins are settled before the position dialog opens, so a wrong entry does not cost
    // the operator the ticks made there.
    if (!ReadMargin(txtTop, top, Caption) || !ReadMargin(txtLeft, left, Caption)) return;

    frmLabelPos positions;
    for (ui::Control* c : positions.Controls()) c->Font = Font;
    positions.Show(ui::vbModal);
    if (!positions.OkPressed) {
        positions.Unload();
        return;
    }
    MousePointer = ui::vbArrowHourglass;
    // From here a click on the button means stop the print; Cancelled is cleared because an
    // earlier run may have left it set.
    cmdCancel.Caption = "Cancel";
    Cancelled = false;

    // The chosen parts, their four lines each.
    std::vector<LabelLines> parts;
    // Copies the texts out of the current row. All parts are gathered before the first pause for
    // input, so a filter or sort changed during that pause does not alter the labels.
    const auto take = [&parts](data::Recordset& t) {
        parts.push_back({t["Part Number"].Text(), t["Description"].Text(), t["Location"].Text(),
                         "List: " + common::TwoDecimals(t["List Price"].Double()) +
                             "    Ideal Level: " + std::to_string(t["Ideal Level"].Long())});
    };
    // Selected rows are reached by bookmark, which moves the table's current row; otherwise every
    // row that passes the filter is taken in the order shown.
    if (chkSelectedOnly.Value() == ui::vbChecked) {
        for (data::Bookmark b : DataGrid1.SelBookmarks()) {
            PartTable.SetBookmark(b);
            take(PartTable);
        }
    } else if (PartTable.RecordCount() > 0) {
        for (PartTable.MoveFirst(); !PartTable.IsEOF(); PartTable.MoveNext()) take(PartTable);
    }
    data::Recordset table = NewLabelTable(LabelStock::Avery5160);
    size_t part = 0;
    int copy = 0;
    long given = 0;
    if (copies > 0) {
        // Each call hands out one label, and false ends the filling. With 2 copies of parts A and
        // B the calls give A, A, B, B; then part is 2, the size of the list, and the next call
        // returns false. A quantity of 0 or less skips this, and the empty table ends the print
        // below.
        FillLabelSheet(table, LabelStock::Avery5160, positions.chkPos, [&](LabelLines& l) {
            // Once a sheet, pending input runs: that is when Cancel is seen.
            if (++given % SheetPositions == 0) ui::DoEvents();
            // Tested right after the pause, so a click on Cancel stops before another label is
            // handed out.
            if (Cancelled || part >= parts.size()) return false;
            l = parts[part];
            if (++copy == copies) {
                copy = 0;
                ++part;
            }
            return true;
        }, 0, LabelPlaces(top, left));
    }
    // Not earlier, because the filling above still reads the ticks in chkPos.
    positions.Unload();
    DataGrid1.Refresh();
    // A cancelled print shows nothing, even when part of the sheet was already filled.
    if (Cancelled || table.RecordCount() == 0) {
        MousePointer = ui::vbDefault;
        cmdCancel.Caption = "Close";
        return;
    }
    ShowLabelSheet(rptAvery5160(), top, left, PartBinCaption, table);
    MousePointer = ui::vbDefault;
    cmdCancel.Caption = "Close";
}

} // namespace reports
