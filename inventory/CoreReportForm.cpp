// inventory/CoreReportForm.cpp -- the core reports' shared window.
#include "inventory/CoreReportForm.h"

#include <algorithm>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "inventory/ReportWindows.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"

namespace inventory {

namespace {
// Runs the filter window, the build and the printout that the core reports share. Update takes the
// filters, copies the part and history files, and walks the tag cache; each core found with its
// base part goes to the derived class's ListCore, which adds rows through AddRow. Print works from
// the rows in the list and reads no data files. The build lets window events run as it goes, so
// building_ keeps the handlers from starting a second build, a sort or a printout meanwhile.
// Closing the window during a build only sets CancelRequested and hides it.
constexpr ui::Color CoreLilac = ui::RGB(192, 192, 255);
} // namespace

// The columns are held by reference, so the caller's vector must outlive the window; title and
// headings are the window's own.
CoreReportForm::CoreReportForm(std::string name, std::string title, const std::vector<CoreColumn>& columns,
                               std::vector<std::string> printHeadings)
    : ui::Form(std::move(name)), title_(std::move(title)), columns_(columns),
      printHeadings_(std::move(printHeadings)) {
    Caption = title_;
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(8070, 2415);
    SetScaleWidth(10020);
    SetScaleHeight(4920);
    BackColor = CoreLilac;
    PlaceFilterLists(Label1_0, Label1_1, Label1_2, DeptList, ManuList, VendList);
    for (ui::Label* l : {&Label1_0, &Label1_1, &Label1_2}) l->BackColor = CoreLilac;
    for (ui::ComboBox* list : {&DeptList, &ManuList, &VendList}) list->Font.Size = 8.25;
    chkIncludeInv.Caption = "Include Inventory Quantity?";
    chkIncludeInv.BackColor = CoreLilac;
    chkIncludeInv.Move(4800, 120, 3015, 255);
    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print <Alt+F2>"), [this] { cmdPrint_Click(); });
    cmdUpdate.Move(4800, 720, 975, 375);
    cmdCancel.Move(5880, 720, 975, 375);
    cmdPrint.Move(6960, 720, 975, 375);
    UsePopupOverPrint(*this, cmdPrint);
    SetUpReportList(ListView1);
    ListView1.Font.Size = 8.25;
    ListView1.Move(120, 1200, 9855, 3375);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) {
        if (building_) return;
        MousePointer = ui::vbHourglass;
        // Column indexes count from 1 and sort keys from 0, so a click on the third column gives
        // key 2. The sort order is left as it was.
        ListView1.SetSortKey(column.Index - 1);
        ListView1.SetSorted(true);
        MousePointer = ui::vbDefault;
    };
    ListView1.DblClick = [this] {
        const ui::ListItem* item = ListView1.SelectedItem();
        if (building_ || item == nullptr) return;
        EditListedPart(basic::Trim(item->Text), true);
    };
    ProgressBar1.Move(120, 4575, 9855, 255);

    // Makes a handler that moves the focus on Enter (13) and sets the key to 0 so the list does
    // not get it. When the next control is hidden or disabled, the second one is tried. The
    // controls are captured by reference, which holds because they are members of this window.
    const auto enterTo = [this](ui::Control& next, ui::Control& otherwise) {
        return [this, &next, &otherwise](int& k) {
            if (k != 13) return;
            k = 0;
            if (!Visible()) return;
            if (next.Visible && next.Enabled) next.SetFocus();
            else if (otherwise.Visible && otherwise.Enabled) otherwise.SetFocus();
        };
    };
    DeptList.KeyPress = enterTo(ManuList, ManuList);
    ManuList.KeyPress = enterTo(VendList, DeptList);
    VendList.KeyPress = enterTo(DeptList, DeptList);
}

void CoreReportForm::Form_Load() {
    FillNameList(DeptList, common::DeptNames, false);
    FillNameList(ManuList, common::ManufNames, false);
    FillVendorList(VendList);
    ListView1.ClearColumns();
    for (const CoreColumn& c : columns_) ListView1.AddColumn(c.Heading);
    ListView1.SetSortKey(ColPart);
    ListView1.SetSortOrder(ui::lvwAscending);
    ListView1.SetSorted(true);
    ProgressBar1.Visible = false;
    // There is nothing to print yet; the end of a build enables the button.
    cmdPrint.Enabled = false;
}

void CoreReportForm::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    ListView1.Width = std::max(0, Width() - 375);
    ListView1.Height = std::max(0, Height() - 1890);
    ProgressBar1.Top = ListView1.Top + ListView1.Height;
    ProgressBar1.Width = ListView1.Width;
    int fixed = 0;
    for (const CoreColumn& c : columns_) fixed += c.Twips;
    // The width left for the sharing columns once the fixed ones have theirs. Core return report
    // with a list 9855 wide: 9505 - 2000 = 7505, so a share of 21 gets 7505 * 21 / 92 = 1713
    // twips. A narrow window gives 0, not a negative width.
    const double w = std::max(0.0, std::round(ListView1.Width - 350.0) - fixed);
    // Before Form_Load has added the columns the count is 0 and the loop does nothing.
    for (int c = 1; c <= ListView1.ColumnCount() && c <= static_cast<int>(columns_.size()); ++c) {
        const CoreColumn& col = columns_[static_cast<size_t>(c - 1)];
        ListView1.Columns(c).Width = col.Share > 0 ? static_cast<int>(w * col.Share / 92) : col.Twips;
    }
}

void CoreReportForm::Form_QueryUnload(bool& Cancel, int) {
    // The build still uses the window: it is hidden now and unloaded once the build stopped.
    if (building_) Cancel = true;
    cmdCancel_Click();
}

// Only raises the flag and hides the window. A running build sees the flag after its next DoEvents
// and still does its closing steps.
void CoreReportForm::cmdCancel_Click() {
    CancelRequested = true;
    if (Visible()) Hide();
}

void CoreReportForm::cmdUpdate_Click() {
    if (building_) return;
    MousePointer = ui::vbArrowHourglass;
    if (!Inventory::InvList.InvLoaded) {
        MousePointer = ui::vbHourglass;
        ui::MsgBox("Inventory not yet loaded -- try later.", ui::vbOKOnly, Name);
    } else {
        BuildList();
    }
    MousePointer = ui::vbDefault;
}

// Close is left out on purpose: it is the button that stops a build.
void CoreReportForm::EnableDuringBuild(bool on) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdUpdate, &cmdPrint, &ListView1}) c->Enabled = on;
}

// The first cell becomes the item's own text and the others its subitems from 1, in column order.
// The double-click relies on the part number being first.
ui::ListItem& CoreReportForm::AddRow(const std::vector<std::string>& cells) {
    ui::ListItem& item = ListView1.AddItem(cells.empty() ? std::string() : cells[0]);
    for (size_t c = 1; c < cells.size(); ++c) item.SetSubItem(static_cast<int>(c), cells[c]);
    return item;
}

void CoreReportForm::BuildList() {
    building_ = true;
    EnableDuringBuild(false);
    cmdCancel.Caption = "Cancel";
    ListView1.ClearItems();
    // The filters are taken once, so changing a list while events run does not mix two selections
    // in one build.
    dept_ = ListChoice::FromText(DeptList.Text());
    manu_ = ListChoice::FromText(ManuList.Text());
    allVendors_ = VendList.Text() == AllEntry;
    vendor_ = basic::Trim(VendList.Text());
    // The parts first, then their histories: every head read is in the copies.
    parts_.emplace();
    Inventory::OpenReceivingForRead(Name);
    receiving_ = Inventory::HistoryCopy::Receiving(common::RcvFileNum);
    // Must follow the filters and the receiving copy: the outstanding cores report decides from
    // allVendors_ and vendor_ what to prepare here.
    OpenBuildFiles();
    // Parts another copy adds meanwhile lie past this bound and wait for the next update.
    const int32_t tags = Inventory::InvTagCount;
    SetProgressRange(ProgressBar1, 0, tags);
    ProgressBar1.Visible = true;
    // InvTagCount is read again on each round because it can change while events run; the second
    // test keeps i inside the cache if it shrinks.
    for (int32_t i = 0; i < tags && i < Inventory::InvTagCount; ++i) {
        SetProgressValue(ProgressBar1, i);
        CorePair pair;
        if (FindCorePair(i, pair)) ListCore(pair);
        // Events run at tags 0, 100, 200 and so on, so a cancel waits for at most 100 tags. Rows
        // already added stay in the list.
        if (i % YieldEvery == 0) {
            ui::DoEvents();
            if (CancelRequested) break;
        }
    }
    ProgressBar1.Visible = false;
    EnableDuringBuild(true);
    cmdCancel.Caption = "Close";
    common::CloseFile(common::RcvFileNum);
    CloseBuildFiles();
    parts_.reset();
    receiving_ = {};
    // Cleared last, after files and copies are released, so an unload is refused as long as the
    // build still needs the window.
    building_ = false;
}

// ---- Printing -----------------------------------------------------------------------------

void CoreReportForm::PrintHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(common::TrimNull(common::SysRec.company_name), true);
    common::PrintRight(title_, true);
    common::PrintText(common::TodayText(), true);
    // Counted up before printing; cmdPrint_Click starts from 0, so the first page is 1.
    ++PageNo;
    common::PrintRight("Page " + std::to_string(PageNo), true);
    p.FontSize = 8;
    p.FontBold = true;
    common::PrintText(" ", false);
    common::PrintText(FilterLine(DeptList.Text(), ManuList.Text(), VendList.Text()), false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(CoreReportLine(columns_, printHeadings_), false);
    p.FontUnderline = false;
    p.CurrentX = 0;
    LineNo = 0;
}

void CoreReportForm::cmdPrint_Click() {
    if (building_) return;
    MousePointer = ui::vbHourglass;
    // Back to part number order whatever column was clicked last, since the "+" rule below depends
    // on which part comes before.
    ListView1.SetSortKey(ColPart);
    ListView1.SetSortOrder(ui::lvwAscending);
    ListView1.SetSorted(true);
    const int rows = ListView1.ItemCount();
    SetProgressRange(ProgressBar1, 1, rows);
    ProgressBar1.Visible = true;
    try {
        common::SelectReportPrinter();
        common::SetPrintFont();
        print::CurrentPrinter().JobTitle = title_;
        PageNo = 0;
        PrintHeader(false);
        for (int i = 1; i <= rows; ++i) {
            SetProgressValue(ProgressBar1, i);
            if (common::PageFull(LineNo, 68, 1)) PrintHeader(true);   // a blank line may come first
            const ui::ListItem& item = ListView1.Items(i);
            // The row is put together again from the list, so the printout shows what the window
            // shows.
            std::vector<std::string> cells{item.Text};
            for (int c = 1; c < static_cast<int>(columns_.size()); ++c) cells.push_back(item.SubItem(c));
            // A part whose number begins with "+" follows the one before without a gap.
            if (LeftField(cells[0], 21).front() != '+') {
                common::PrintText(" ", false);
                ++LineNo;
            }
            common::PrintText(CoreReportLine(columns_, cells), false);
            ++LineNo;
        }
        print::CurrentPrinter().EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The report could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // Stands after the catch so that the printer is reset after a failed printout too.
    common::ResetReportPrinter();
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
    Refresh();
}

} // namespace inventory
