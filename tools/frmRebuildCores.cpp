// tools/frmRebuildCores.cpp -- the missing-core scan.
#include "tools/frmRebuildCores.h"

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/ProcessLog.h"
#include "common/WindowState.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/Utility.h"

namespace tools {

using namespace Inventory;

namespace {

// Lists the parts that have a core together with the "/C" parts, and marks those whose core part
// is not the next row. Each scan button starts a new recordset, reads its files whole into memory
// and passes the bytes to a scan function that adds the rows. ShowResult then has MarkMissingCores
// sort and mark them before it binds them to the grid. Header clicks later sort the same recordset
// again, and the marks move with their rows. The two scans share the progress bar and dataDir_ but
// keep separate rows, grids and labels.
constexpr const char* RebuildCoresTitle = "Zelm Tools - Rebuild Cores";

// The match is exact: "A/C" is a core part, "a/c" is not. The size test comes first because size()
// - 2 would wrap for a shorter number and make substr throw.
bool IsCorePart(std::string_view number) { return number.size() >= 2 && number.substr(number.size() - 2) == "/C"; }

void AddRow(data::Recordset& rows, std::string_view number, int stock) {
    rows.AddNew();
    rows["PartNum"] = std::string(number);
    rows["InStock"] = stock;
    rows["Missing"] = "";
    rows.Update();
}

} // namespace

// MarkMissingCores reads the part number as column 0, so PartNum must stay first.
// CoreSortAfterClick relies on all three names being seven letters long, and "Missing!" exactly
// fills its eight characters.
void NewCoreRows(data::Recordset& rows) {
    rows = data::Recordset();
    rows.AppendField("PartNum", data::FieldType::Text, 21);
    rows.AppendField("InStock", data::FieldType::Integer);
    rows.AppendField("Missing", data::FieldType::Text, 8);
    rows.Open();
}

// tag.Tag is a byte offset into masters, not a record number: with 344-byte masters, 688 is the
// third record. A trailing piece shorter than a tag record is ignored.
void ScanTagsForCores(std::string_view masters, std::string_view tags, data::Recordset& rows) {
    for (size_t offset = 0; offset + InvTagRecLen <= tags.size(); offset += InvTagRecLen) {
        const InvTagRec tag = DecodeInvTag(tags.substr(offset, InvTagRecLen));
        if (IsCorePart(tag.StockNumber)) {
            AddRow(rows, tag.StockNumber, tag.InStock);
            continue;
        }
        // The negative test must precede the cast: with a 64-bit size_t, -5 plus 344 would wrap
        // round to 339 and could pass the length test. At the other end, 1032 in a 1032-byte file
        // is refused, as no whole record starts there.
        if (tag.Tag < 0 || static_cast<size_t>(tag.Tag) + InvMastRecLen > masters.size()) continue;
        const std::string_view rec = masters.substr(static_cast<size_t>(tag.Tag), InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;
        const InvMastRec m = DecodeInvMast(rec);
        // Number and stock come from the master, so a blank tag pointing at a part with a core
        // still lists that part.
        if (m.HasACore == 1) AddRow(rows, m.StockNumber, m.QtyInStock);
    }
    rows.UpdateBatch();
}

void ScanMasterForCores(std::string_view masters, data::Recordset& rows) {
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;
        const InvMastRec m = DecodeInvMast(rec);
        // A "/C" record that also has a core meets both conditions but gives one row.
        if (IsCorePart(m.StockNumber) || m.HasACore == 1) AddRow(rows, m.StockNumber, m.QtyInStock);
    }
    rows.UpdateBatch();
}

// With A, A/C, B, Z, the walk finds A/C right after A and passes both; B is followed by Z and Z by
// nothing, so both are marked and 2 is returned. A "/C" row without its part before it is passed
// over uncounted.
int MarkMissingCores(data::Recordset& rows) {
    rows.SetSort("PartNum", data::TextCompare::Binary);
    int missing = 0;
    const long count = rows.RecordCount();
    for (long row = 0; row < count; ++row) {
        const std::string number = rows.ValueAt(row, 0).Text();
        if (IsCorePart(number)) continue;
        if (row + 1 < count && rows.ValueAt(row + 1, 0).Text() == number + "/C") {
            ++row;   // its core follows it
            continue;
        }
        // The edit applies to the current row, so the cursor is first brought to this index.
        // Writing Missing does not disturb the PartNum order, so the remaining indexes stay valid.
        rows.MoveFirst();
        rows.Move(row);
        rows["Missing"] = "Missing!";
        rows.Update();
        ++missing;
    }
    rows.UpdateBatch();
    if (count > 0) rows.MoveFirst();
    return missing;
}

// Clicking the column that already leads the sort reverses it. In "InStock,PartNum" the four
// characters from position 8 are "Part", so the result is "InStock Desc,PartNum"; the next click
// finds "Desc" there and returns to "InStock,PartNum".
std::string CoreSortAfterClick(const std::string& currentSort, const std::string& column) {
    std::string name = column;
    // The length test also guards the second substr: plain "PartNum" has seven characters, and
    // starting at position 8 would throw.
    if (currentSort.substr(0, 7) == name.substr(0, 7) && (currentSort.size() < 12 || currentSort.substr(8, 4) != "Desc"))
        name += " Desc";
    if (name.rfind("PartNum", 0) != 0) name += ",PartNum";
    return name;
}

frmRebuildCores::frmRebuildCores() : ui::Form("frmRebuildCores") {
    Caption = "Verify Cores";
    UseOkCancelKeys(nullptr, &cmdCancel);
    Label1.Caption = "This function will walk through the Inventory files and verify that a \"/C\" record exists "
                     "for all parts which are flagged as having a core.  The results of the scan will be "
                     "displayed below.";
    Label1.WordWrap = true;
    Label1.Move(120, 120, 6240, 615);
    cmdScan.UseRole(common::OkRole.WithCaption("Scan Tag").WithTip("Scan the tag file.").WithDefault(false),
                    [this] { cmdScan_Click(); });
    cmdScanMaster.UseRole(common::OkRole.WithCaption("Scan Master").WithTip("Scan the master file.").WithDefault(false),
                          [this] { cmdScanMaster_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });
    cmdScan.Move(6600, 120, 1215, 330);
    cmdScanMaster.Move(7935, 120, 1215, 330);
    cmdCancel.Move(7935, 480, 1215, 330);
    lblSort.Move(120, 840, 2400, 255);
    lblMissing.Move(2640, 840, 1860, 255);
    DataGrid1.Move(120, 1140, 4380, 3900);
    lblSort2.Move(4680, 840, 2400, 255);
    lblMissing2.Move(7200, 840, 1860, 255);
    DataGrid2.Move(4680, 1140, 4380, 3900);
    ProgressBar1.Move(120, 5160, 8940, 255);
    ProgressBar1.Visible = false;
    for (ui::Label* l : {&lblSort, &lblMissing, &lblSort2, &lblMissing2}) l->Visible = false;
    DataGrid1.HeadClick = [this](int c) { SortByColumn(TagRows, DataGrid1, lblSort, c); };
    DataGrid2.HeadClick = [this](int c) { SortByColumn(MasterRows, DataGrid2, lblSort2, c); };
}

void frmRebuildCores::Form_Load() {
    Move(common::StoredWindowNumber("RCLeft", 1000), common::StoredWindowNumber("RCTop", 1000),
         common::StoredWindowNumber("RCWidth", 9375), common::StoredWindowNumber("RCHeight", 9375));
    dataDir_ = StoredDataDir();
}

// At the minimum height of 6150 the grids become 3735 high and the progress bar moves to 1140 +
// 3735 + 60 = 4935. Grid widths do not follow the window.
void frmRebuildCores::Form_Resize() {
    if (WindowState() != ui::vbNormal) return;
    if (Height() < 6150) SetHeight(6150);
    if (Width() < 9375) SetWidth(9375);
    DataGrid1.Height = DataGrid2.Height = Height() - 2415;
    ProgressBar1.Top = DataGrid1.Top + DataGrid1.Height + 60;
}

// A maximized or minimized window stores nothing, so the last stored placement is what Form_Load
// reads next time.
void frmRebuildCores::Form_Unload(bool&) {
    if (WindowState() != ui::vbNormal) return;
    common::StoreWindowNumber("RCLeft", Left());
    common::StoreWindowNumber("RCTop", Top());
    common::StoreWindowNumber("RCWidth", Width());
    common::StoreWindowNumber("RCHeight", Height());
}

void frmRebuildCores::cmdScan_Click() {
    lblSort.Visible = lblMissing.Visible = false;
    // The grid is unbound before NewCoreRows replaces the recordset it was showing.
    DataGrid1.SetDataSource(nullptr);
    NewCoreRows(TagRows);
    for (const char* name : {InvMastFileName, InvTagFileName}) {
        if (common::DataFileExists(name, dataDir_)) continue;
        // This compares pointers, not text; it works because name is a copy of one of the two
        // constants in the list.
        ui::MsgBox(std::string(name == InvMastFileName ? "Inventory file not found!" : "Inventory tags file not found!") +
                       "\r\r" + dataDir_ + name,
                   ui::vbCritical + ui::vbOKOnly, RebuildCoresTitle);
        return;
    }
    int master = files::NoFile, tags = files::NoFile;
    if (!OpenExclusive(dataDir_, InvMastFileName, files::Access::Read, master, RebuildCoresTitle)) return;
    common::FileCloser closeMaster(master);
    if (!OpenExclusive(dataDir_, InvTagFileName, files::Access::Read, tags, RebuildCoresTitle)) return;
    common::FileCloser closeTags(tags);
    ProgressBar1.Visible = true;
    try {
        const std::string masters = ReadWholeRecords(master, InvMastRecLen);
        const std::string tagBytes = ReadWholeRecords(tags, InvTagRecLen);
        SetProgressMax(ProgressBar1, static_cast<int64_t>(tagBytes.size()) + 1);
        ScanTagsForCores(masters, tagBytes, TagRows);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The inventory files could not be read (Error " + std::to_string(e.Number()) + ": " +
                       e.Description() + ").",
                   ui::vbCritical + ui::vbOKOnly, RebuildCoresTitle);
    }
    closeTags.Close();
    closeMaster.Close();
    ShowResult(TagRows, DataGrid1, lblSort, lblMissing);
}

void frmRebuildCores::cmdScanMaster_Click() {
    lblSort2.Visible = lblMissing2.Visible = false;
    DataGrid2.SetDataSource(nullptr);
    NewCoreRows(MasterRows);
    if (!common::DataFileExists(InvMastFileName, dataDir_)) {
        ui::MsgBox(std::string("Inventory file not found!\r\r") + dataDir_ + InvMastFileName,
                   ui::vbCritical + ui::vbOKOnly, RebuildCoresTitle);
        return;
    }
    int master = files::NoFile;
    if (!OpenExclusive(dataDir_, InvMastFileName, files::Access::Read, master, RebuildCoresTitle)) return;
    common::FileCloser closeMaster(master);
    ProgressBar1.Visible = true;
    try {
        const std::string masters = ReadWholeRecords(master, InvMastRecLen);
        SetProgressMax(ProgressBar1, static_cast<int64_t>(masters.size()) + 1);
        ScanMasterForCores(masters, MasterRows);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The inventory file could not be read (Error " + std::to_string(e.Number()) + ": " +
                       e.Description() + ").",
                   ui::vbCritical + ui::vbOKOnly, RebuildCoresTitle);
    }
    closeMaster.Close();
    ShowResult(MasterRows, DataGrid2, lblSort2, lblMissing2);
}

void frmRebuildCores::ShowResult(data::Recordset& rows, ui::DataGrid& grid, ui::Label& sortLabel,
                                 ui::Label& missingLabel) {
    // Marking comes before binding, so the grid first sees finished rows. It also leaves the sort
    // at PartNum, which the fixed caption below states and the first header click starts from.
    const int missing = MarkMissingCores(rows);
    sortLabel.Caption = "Current sort = PartNum";
    grid.SetDataSource(nullptr);
    grid.ClearColumns();
    grid.SetDataSource(&rows);
    for (int i = 0; i < grid.ColumnCount(); ++i) grid.Columns(i).Locked = true;
    ProgressBar1.Visible = false;
    sortLabel.Visible = missingLabel.Visible = true;
    missingLabel.Caption = "Missing Cores = " + std::to_string(missing);
}

void frmRebuildCores::SortByColumn(data::Recordset& rows, ui::DataGrid& grid, ui::Label& sortLabel, int column) {
    // The grid column number doubles as the field number, so the grid must keep the recordset's
    // field order.
    if (!rows.IsOpen() || column < 0 || column >= rows.FieldCount()) return;   // no scan yet
    const std::string sort = CoreSortAfterClick(rows.Sort(), rows.FieldInfo(column).Name);
    rows.SetSort(sort, data::TextCompare::Binary);
    sortLabel.Caption = "Current sort = " + sort;
    grid.Refresh();
}

void frmRebuildCores::cmdCancel_Click() { Unload(); }

} // namespace tools
