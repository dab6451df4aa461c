// inventory/frmInvDeptList.cpp -- the department value report.
#include "inventory/frmInvDeptList.h"

#include <algorithm>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "customers/ReportWindow.h"
#include "inventory/ReportWindows.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"

namespace inventory {

namespace {
// Adds up the inventory master file by department, shows one row per department with a line of
// totals, and prints that table. The first activation runs BuildDeptTotals, which scans the
// records into sums_, lets waiting events run now and then so that Cancel works, and turns the
// sums into rows through AddRow. Printing reads the rows and totals back from the controls, so the
// paper carries the figures on the screen. Cancelling, closing and unloading all go through
// cmdCancel_Click, whose cancelRequest_ flag stops a scan still running.
constexpr const char* InvDeptListTitle = "Inventory Department List";
// A column's place in this array is also its sort key, which ListView1_ColumnClick finds by
// comparing the header's text.
constexpr const char* Columns[] = {"Department", "Value", "Stocked", "Non-Stock", "Total"};
} // namespace

frmInvDeptList::frmInvDeptList() : ui::Form("frmInvDeptList") {
    Caption = InvDeptListTitle;
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(7845, 2940);
    BackColor = ui::RGB(192, 192, 255);
    SetScaleWidth(9750);
    SetScaleHeight(4230);
    SetUpReportList(ListView1);
    ListView1.Move(120, 120, 9360, 2820);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) { ListView1_ColumnClick(column); };
    for (ui::TextBox* box : {&TotLabel, &TotValue, &TotStocked, &TotNonStock, &TotTotal}) {
        box->Font.Name = "Courier New";
        box->Locked = true;
        box->TabStop = false;
        box->Alignment = ui::vbRightJustify;
        box->Height = 285;
    }
    TotLabel.BackColor = BackColor;
    TotLabel.BorderStyle = 0;
    TotLabel.SetText("Totals");
    TotLabel.Width = 780;
    const char* captions[] = {"Value", "Stocked", "Non-Stock", "Total"};
    ui::Label* labels[] = {&lblValue, &lblStocked, &lblNonStock, &lblTotal};
    for (int i = 0; i < 4; ++i) {
        labels[i]->Caption = captions[i];
        labels[i]->Alignment = ui::vbCenter;
        labels[i]->BackColor = BackColor;
        labels[i]->Height = 225;
    }
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("Print <Alt+F2>"), [this] { cmdPrint_Click(); });
    cmdCancel.Move(120, 0, 855, 375);
    cmdPrint.Move(1080, 0, 855, 375);
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        // The mouse position is relative to the button, so the button's own Left and Top are added
        // to place the menu on the form.
        if (button == ui::vbRightButton && cmdPrint.Enabled)
            common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    ProgressBar1.Move(2040, 0, 7455, 255);
}

void frmInvDeptList::Form_Load() {
    cmdPrint.Enabled = false;
    ProgressBar1.Visible = false;
    ListView1.ClearColumns();
    ListView1.ClearItems();
    for (const char* c : Columns) ListView1.AddColumn(c);
    ListView1.SetSortKey(0);
    ListView1.SetSorted(true);
    // Loading the window again makes the next activation build the table afresh.
    activated_ = false;
}

void frmInvDeptList::Form_Activate() {
    // A window can be activated many times, for instance after a message box; the file is scanned
    // at the first one only.
    if (activated_) return;
    activated_ = true;
    BuildDeptTotals();
}

void frmInvDeptList::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    cmdCancel.Top = cmdPrint.Top = h - 900;
    ListView1.Width = std::max(0, w - 390);
    ListView1.Height = std::max(0, h - 1410);
    ProgressBar1.Top = h - 825;
    ProgressBar1.Width = std::max(0, w - 2295);
    // The columns share the list as the printed line's 39:12:12:12:12 characters.
    const double share = std::max(0.0, std::round(ListView1.Width - 240.0));
    int left = ListView1.Left;
    // The department column has no total box or caption below it, hence the null first entries and
    // the test for c > 0.
    ui::TextBox* boxes[] = {nullptr, &TotValue, &TotStocked, &TotNonStock, &TotTotal};
    ui::Label* labels[] = {nullptr, &lblValue, &lblStocked, &lblNonStock, &lblTotal};
    for (int c = 0; c < ListView1.ColumnCount() && c < 5; ++c) {
        const int width = static_cast<int>(share * (c == 0 ? 39 : 12) / 87);
        ListView1.Columns(c + 1).Width = width;
        if (c > 0) {
            boxes[c]->Move(left + 135, h - 1305, width + 10, 285);
            labels[c]->Move(left + 135, h - 1065, width + 10, 225);
        }
        left += width;
    }
    // Placed after the loop because it hangs on TotValue's new position: 840 to the left and 780
    // wide, it ends 60 short of the box.
    TotLabel.Move(TotValue.Left - 840, h - 1305 + 40, 780, 245);
}

void frmInvDeptList::Form_QueryUnload(bool&, int) { cmdCancel_Click(); }

// Also serves as the way to stop a scan: it runs from inside DoEvents in BuildDeptTotals, which
// sees the flag as soon as that call returns.
void frmInvDeptList::cmdCancel_Click() {
    cancelRequest_ = true;
    sums_.Reset(0);
    Hide();
}

void frmInvDeptList::ListView1_ColumnClick(ui::ColumnHeader& column) {
    MousePointer = ui::vbHourglass;
    for (int i = 0; i < 5; ++i)
        if (column.Text == Columns[i]) ListView1.SetSortKey(i);
    ListView1.SetSorted(true);
    MousePointer = ui::vbDefault;
}

void frmInvDeptList::BuildDeptTotals() {
    MousePointer = ui::vbArrowHourglass;
    cmdCancel.Caption = "Cancel";
    InvMasterScan scan;
    if (!scan.Open(Caption)) {
        cmdCancel.Caption = "Close";
        MousePointer = ui::vbDefault;
        return;
    }
    const int64_t count = scan.Count();
    // The upper end is one above the count, so the range still has a length when the file holds no
    // records.
    SetProgressRange(ProgressBar1, 1, static_cast<double>(count + 1));
    ProgressBar1.Visible = true;
    const size_t n = common::DeptNames.size();
    // Slots 0 to n - 1 belong to the names in DeptNames, and slot n gathers the parts of no listed
    // department.
    sums_.Reset(n);
    cancelRequest_ = false;
    Inventory::InvMastRec mast;
    for (int64_t i = 0; i < count; ++i) {
        SetProgressValue(ProgressBar1, static_cast<double>(i + 1));
        if (scan.Read(i, mast, DeptTotals::Texts)) sums_.Add(mast);
        // With YieldEvery at 100 this happens after records 100, 200 and so on. The scan lets go
        // before other events run and takes hold again afterwards; if that fails, the run ends
        // like a cancelled one.
        if ((i + 1) % YieldEvery == 0) {
            scan.LetGo();
            ui::DoEvents();
            if (!cancelRequest_ && !scan.TakeBack(Caption)) cancelRequest_ = true;
        }
        // This must come before the next Add: cmdCancel_Click has reset sums_ to no departments,
        // so the slots no longer match the names.
        if (cancelRequest_) return;   // the window is closing
    }
    scan.Close();
    SetProgressRange(ProgressBar1, 1, static_cast<double>(n + 1));
    // AddRow adds each row into these three, so they have to be zero before the first row.
    totValue_ = totStocked_ = totNonStock_ = 0;
    for (size_t j = 0; j < n; ++j) {
        AddRow(common::DeptNames[j], j);
        SetProgressValue(ProgressBar1, static_cast<double>(j + 1));
    }
    AddRow(NoneEntry, n);
    TotValue.SetText(RightField(GroupedCents(totValue_), 11));
    TotStocked.SetText(RightField(GroupedCount(totStocked_), 11));
    TotNonStock.SetText(RightField(GroupedCount(totNonStock_), 11));
    TotTotal.SetText(RightField(GroupedCount(totStocked_ + totNonStock_), 11));
    // Printing opens up only here, after the last row and the totals; a cancelled scan never
    // reaches this line.
    cmdPrint.Enabled = true;
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
    cmdCancel.Caption = "Close";
    Refresh();
}

void frmInvDeptList::AddRow(const std::string& name, size_t slot) {
    ui::ListItem& item = ListView1.AddItem(name);
    const int64_t value = sums_.Value[slot], stocked = sums_.Stocked[slot], nonStock = sums_.NonStock[slot];
    item.SetSubItem(1, RightField(GroupedCents(value), 10));
    item.SetSubItem(2, RightField(GroupedCount(stocked), 10));
    item.SetSubItem(3, RightField(GroupedCount(nonStock), 10));
    item.SetSubItem(4, RightField(GroupedCount(stocked + nonStock), 10));
    totValue_ += value;
    totStocked_ += stocked;
    totNonStock_ += nonStock;
}

// ---- Printing -----------------------------------------------------------------------------

void frmInvDeptList::SetDeptListPrintFont() {
    common::SetPrintFont();
    // PrintDeptListHeader passes pageNo_ on to the title lines, so each print run starts its page
    // count again.
    pageNo_ = 0;
}

void frmInvDeptList::PrintDeptListHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    p.FontSize = 10;
    // The title lines call this back to return to the plain 10 point type in which the column
    // heads and rows are printed.
    customers::PrintTitleLines(false, InvDeptListTitle, pageNo_, [&p] {
        p.FontSize = 10;
        p.FontBold = false;
    });
    p.FontUnderline = true;
    const std::string heads[4] = {"Value", "Stocked", "Non-stock", "Total"};
    common::PrintText(DeptPrintLine("Department", heads), false);
    p.FontUnderline = false;
    p.CurrentX = 0;
    // The count covers the department rows since the last header, and cmdPrint_Click tests it
    // before each row.
    lineCount_ = 0;
}

void frmInvDeptList::cmdPrint_Click() {
    MousePointer = ui::vbHourglass;
    const int rows = ListView1.ItemCount();
    SetProgressRange(ProgressBar1, 1, rows + 1);
    ProgressBar1.Visible = true;
    try {
        common::SelectReportPrinter();
        SetDeptListPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = InvDeptListTitle;
        // Used twice, first to measure the rows and then to print them, so the width the page is
        // fitted to is that of the very lines printed.
        const auto lineOf = [this](int i) {
            const ui::ListItem& item = ListView1.Items(i);
            const std::string figures[4] = {item.SubItem(1), item.SubItem(2), item.SubItem(3), item.SubItem(4)};
            return DeptPrintLine(item.Text, figures);
        };
        const std::string totals[4] = {TotValue.Text(), TotStocked.Text(), TotNonStock.Text(), TotTotal.Text()};
        const std::string totalLine = DeptPrintLine(TotLabel.Text(), totals);
        // A figure wider than its column widens its line; a sheet too narrow prints them scaled.
        size_t widest = totalLine.size();
        for (int i = 1; i <= rows; ++i) widest = std::max(widest, lineOf(i).size());
        // Held until the end of the try block, so it stays in place from the first header to the
        // totals.
        const common::FittedColumns fit(static_cast<double>(widest), p.Orientation());
        PrintDeptListHeader(false);
        for (int i = 1; i <= rows; ++i) {
            SetProgressValue(ProgressBar1, i);
            // The rule and the totals stay with the last department.
            if (common::PageFull(lineCount_, 56, i == rows ? 2 : 0)) PrintDeptListHeader(true);
            common::PrintText(lineOf(i), false);
            ++lineCount_;
        }
        p.FontUnderline = true;
        // Underlined blanks draw the rule: 39 + 4 * 12 = 87 characters, the full width of the
        // table.
        common::PrintText(std::string(87, ' '), false);
        p.FontUnderline = false;
        common::PrintText(totalLine, false);
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The department list could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // Outside the try block, so the printer is reset after a failed run as well as after a
    // finished one.
    common::ResetReportPrinter();
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
    Refresh();
}

} // namespace inventory
