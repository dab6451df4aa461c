// tools/frmCompareFiles.cpp -- the inventory file comparisons.
#include "tools/frmCompareFiles.h"

#include <cmath>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "platform/basic/Errors.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Compares two inventory files of one kind, tag or master, and shows the differing parts in a grid
// or a printed preview. The kind given to the constructor picks the form name, texts, sizes and
// default file. A comparison loads each path into its own part list, and CompareLists turns the
// two lists into Differences, the recordset that both the grid and the report use. The grid is
// bound to that member by address, so it is detached before Differences is refilled. The two paths
// are kept in the settings between sessions.
bool Tags(InventoryFileKind k) { return k == InventoryFileKind::Tags; }

} // namespace

// The base class is built before kind_, so the form name has to be chosen from the parameter. That
// name also keeps the settings of the two windows apart.
frmCompareFiles::frmCompareFiles(InventoryFileKind kind)
    : ui::Form(Tags(kind) ? "frmCompareInv" : "frmCompareInvent"), kind_(kind) {
    const bool tags = Tags(kind);
    Caption = tags ? "Compare Inventory Tag Files" : "Compare Inventory Master Files";
    BackColor = ui::RGB(192, 192, 255);
    UseOkCancelKeys(nullptr, &cmdClose);
    Label1.Caption = std::string("This function will compare two Inventory ") + (tags ? "Tag" : "Master") +
                     " files and will display the items that are different.";
    // "Master" is longer than "Tag": that window is a little wider.
    Label1.Move(120, 120, tags ? 6855 : 7065, 255);
    Label2[0].Caption = "File 1";
    Label2[0].Move(120, 480, 615, 255);
    Label2[1].Caption = "File 2";
    Label2[1].Move(120, 840, 615, 255);
    for (ui::Label* l : {&Label1, &Label2[0], &Label2[1]}) l->BackColor = BackColor;
    txtFilename1.Move(840, 480, 5055, 285);
    txtFilename2.Move(840, 840, 5055, 285);
    cmdCompare.UseRole(common::OkRole.WithCaption("Compare").WithTip("").WithDefault(false).WithColour(ui::RGB(192, 255, 192)),
                       [this] { cmdCompare_Click(); });
    cmdClose.UseRole(common::CloseRole.WithTip("").WithColour(ui::RGB(255, 192, 192)), [this] { cmdClose_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("").WithColour(ui::RGB(255, 255, 192)), [this] { cmdPrint_Click(); });
    cmdCompare.Move(6000, 480, 975, 255);
    cmdClose.Move(6000, 840, 975, 255);
    cmdPrint.Move(6000, 1200, 975, 255);
    // These are only the starting sizes; Form_Resize replaces the grid's width and height and the
    // width of the bars.
    DataGrid1.Move(120, 1560, tags ? 6855 : 6735, tags ? 2895 : 1695);
    const int barTop = tags ? 4560 : 3360;
    int n = 0;
    for (ui::ProgressBar* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3}) {
        // The bars are 255 high but 240 apart, so neighbours share a 15-unit edge. For tags the
        // tops are 4560, 4800 and 5040, and the last one ends at 5295, just inside the scale
        // height of 5310.
        bar->Move(120, barTop + 240 * n++, 6855, 255);
        bar->Visible = false;
    }
    SetScaleWidth(tags ? 7125 : 7245);
    SetScaleHeight(tags ? 5310 : 5565);
}

void frmCompareFiles::Form_Load() {
    // While this is set Form_Resize does nothing, so a resize that arrives during loading leaves
    // the layout alone.
    loading_ = true;
    for (ui::ProgressBar* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3}) bar->Visible = false;
    // The data directory's own file as the default.
    const std::string fallback = StoredDataDir() + (Tags(kind_) ? Inventory::InvTagFileName : Inventory::InvMastFileName);
    // The form name plus "1" or "2" is the key, for example frmCompareInv1. Both boxes have the
    // same fallback, so with nothing saved they start out naming the same file.
    txtFilename1.SetText(settings::GetSetting("XVTools", "Settings", Name + "1", fallback));
    txtFilename2.SetText(settings::GetSetting("XVTools", "Settings", Name + "2", fallback));
    loading_ = false;
}

void frmCompareFiles::Form_Resize() {
    if (loading_ || WindowState() != ui::vbNormal) return;
    if (Height() < 5970) SetHeight(5970);
    const int minWidth = Tags(kind_) ? 7245 : 7365;
    if (Width() < minWidth) SetWidth(minWidth);
    // At the minimum tag width of 7245 this gives 6855, the width set in the constructor. The bars
    // follow the grid so that they stay equally wide.
    DataGrid1.Width = Width() - 390;
    DataGrid1.Height = Height() - 2115;
    for (ui::ProgressBar* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3}) bar->Width = DataGrid1.Width;
    if (DataGrid1.IsBound()) SizeGridColumns();
}

void frmCompareFiles::Form_Unload(bool&) {
    try {
        settings::SaveSetting("XVTools", "Settings", Name + "1", txtFilename1.Text());
        settings::SaveSetting("XVTools", "Settings", Name + "2", txtFilename2.Text());
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written costs only the remembered paths.
    }
    report_.reset();
}

void frmCompareFiles::cmdCompare_Click() {
    const std::pair<ui::TextBox*, const char*> boxes[] = {{&txtFilename1, "1"}, {&txtFilename2, "2"}};
    for (const auto& [box, n] : boxes) {
        // The directory argument is empty because the box holds the complete path. The first file
        // not found ends the run, with the previous grid and Differences still in place.
        if (common::DataFileExists(box->Text(), "")) continue;
        ui::MsgBox(std::string("Could not find File ") + n + " (" + box->Text() + ")", ui::vbOKOnly, Caption);
        return;
    }
    // The grid points at Differences, which is about to be rebuilt, so it is unbound first. It is
    // also hidden, since a resized grid covers the area where the progress bars appear.
    DataGrid1.SetDataSource(nullptr);
    DataGrid1.Visible = false;
    ui::DoEvents();
    try {
        ProgressBar1.Visible = true;
        LoadPartList(kind_, txtFilename1.Text(), list1_, &ProgressBar1);
        ProgressBar2.Visible = true;
        LoadPartList(kind_, txtFilename2.Text(), list2_, &ProgressBar2);
        ProgressBar3.Visible = true;
        CompareLists(list1_, list2_, Differences, &ProgressBar3);
    } catch (const basic::RuntimeError& e) {
        // A file held by another program, or unreadable: no half comparison is shown.
        Differences = data::Recordset();
        ui::MsgBox("The files could not be compared (Error " + std::to_string(e.Number()) + ": " + e.Description() +
                       ").",
                   ui::vbExclamation + ui::vbOKOnly, Caption);
    }
    for (ui::ProgressBar* bar : {&ProgressBar1, &ProgressBar2, &ProgressBar3}) bar->Visible = false;
    DataGrid1.SetDataSource(nullptr);
    // Reached after a failure, when Differences is a fresh unopened recordset, and after a
    // comparison without differences. In both cases the grid stays unbound and hidden.
    if (!Differences.IsOpen() || Differences.RecordCount() == 0) return;
    Differences.MoveFirst();
    DataGrid1.ClearColumns();
    DataGrid1.SetDataSource(&Differences);
    // The columns are locked only after binding, and each time, because ClearColumns has just
    // dropped the earlier ones.
    for (int i = 0; i < DataGrid1.ColumnCount(); ++i) DataGrid1.Columns(i).Locked = true;
    SizeGridColumns();
    DataGrid1.Visible = true;
}

void frmCompareFiles::SizeGridColumns() {
    const int w = DataGrid1.Width - 600;
    const int shares[] = {21, 6, 21, 6, 39};
    // The shares add up to 93. Dividing first rounds down, so the columns never total more than w:
    // a grid 6855 wide gives w = 6255, a unit of 67, and widths of 1407, 402, 1407, 402 and 2613,
    // together 6231. The limit of 5 keeps the index inside shares.
    for (int i = 0; i < DataGrid1.ColumnCount() && i < 5; ++i) DataGrid1.Columns(i).Width = w / 93 * shares[i];
}

// Before any comparison there is no list yet: the layout prints its headings alone.
void frmCompareFiles::cmdPrint_Click() {
    // The earlier preview is released before the next one is built, so the form owns at most one.
    report_.reset();
    if (!Differences.IsOpen()) CompareLists(list1_, list2_, Differences);   // both empty
    report_ = MakeCompareReport(Differences, txtFilename1.Text(), txtFilename2.Text());
    report_->Window.Width = ui::Screen.Width() * 0.75;
    report_->Window.Height = ui::Screen.Height() * 0.75;
    report_->Show();
}

void frmCompareFiles::cmdClose_Click() { Unload(); }

} // namespace tools
