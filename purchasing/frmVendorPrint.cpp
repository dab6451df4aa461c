// purchasing/frmVendorPrint.cpp -- the vendor list report.
#include "purchasing/frmVendorPrint.h"

#include <cmath>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "common/SystemRecords.h"
#include "stores/Vendors.h"
#include "purchasing/PoReports.h"
#include "workorders/printing/WoPrintFrame.h"

namespace purchasing {

using common::TrimNull;
using workorders::LeftField;

namespace {

// Fills a seven-column list from the vendors in memory and prints it as a report of six columns.
// Loading builds the rows once; the double-click and the printing then read the rows and not the
// cache, so the column order set here ties them together: a title's index is also its sort key and
// its sub-item number. Printing runs through PrintPageHeader, which shares PageNo and LineCount
// with the print loop: the header raises the one and zeroes the other, and the loop counts lines
// until the next page is due.
constexpr const char* Columns[] = {"Vendor", "Tax ID Number", "Contact", "Phone 1", "Ext.", "Phone 2", "Phone 3"};
// One length for each list column, used as its share of the list's width.
constexpr int FieldLengths[] = {32, 21, 32, 15, 6, 15, 15};
// Each width is one less than the field length above. There are six, not seven, because Phone 3
// has no column of its own on paper.
constexpr size_t PrintWidths[] = {31, 20, 31, 14, 5, 14};

// Six print columns joined by one blank.
std::string PrintLine(const std::string (&fields)[6]) {
    std::string line;
    for (size_t i = 0; i < 6; ++i) line += (i ? " " : "") + LeftField(fields[i], PrintWidths[i]);
    return line;
}

} // namespace

frmVendorPrint::frmVendorPrint() : ui::Form("frmVendorPrint") {
    Caption = "Vendor List";
    UseOkCancelKeys(&cmdCancel, &cmdCancel);   // F10 and Esc both close
    UseMinimumSize(7485, 4035);
    Use(ui::SavedState | ui::GlobalKeys);
    ListView1.View = 3;
    ListView1.FullRowSelect = true;
    ListView1.HideSelection = false;
    ListView1.Move(120, 120, 9240, 3600);
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    // Alt+2 prints; the Alt+F2 its tip names is no key of this window.
    cmdPrint.UseRole(common::PrintRole.WithTip("Print <Alt+F2>").WithKey('2', ui::vbAltMask), [this] { cmdPrint_Click(); });
    cmdCancel.Move(120, 3825, 1215, 375);
    cmdPrint.Move(1440, 3825, 1215, 375);
    // The form closes around its controls with a margin of 120: 120 + 9240 + 120 is 9480, and the
    // buttons end at 3825 + 375 = 4200, plus 120 is 4320.
    SetScaleWidth(9480);
    SetScaleHeight(4320);
    // The mouse position counts from the button's corner; adding Left and Top makes it a position
    // in the window for the menu.
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    ListView1.DblClick = [this] { ListView1_DblClick(); };
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) {
        MousePointer = ui::vbHourglass;
        // The clicked column is found by its title, so the titles must stay distinct. "Phone 1"
        // gives key 3.
        for (int i = 0; i < 7; ++i)
            if (column.Text == Columns[i]) ListView1.SetSortKey(i);
        ListView1.SetSorted(true);
        MousePointer = ui::vbDefault;
    };
}

void frmVendorPrint::Form_Load() {
    // Cleared first, so that loading again does not double the columns and rows.
    ListView1.ClearColumns();
    ListView1.ClearItems();
    for (const char* c : Columns) ListView1.AddColumn(c);
    // A count of -1 means the vendors have not been read yet.
    if (Vendors::VendorCount == -1) Vendors::LoadVendors();
    for (int i = 0; i < Vendors::VendorCount && i < static_cast<int>(Vendors::VendorCache.size()); ++i) {
        const Vendors::VendorRec& v = Vendors::VendorCache[static_cast<size_t>(i)];
        const std::string name = TrimNull(v.VendorName);
        // A deleted vendor leaves a blank slot, which gets no row.
        if (name.empty()) continue;
        ui::ListItem& item = ListView1.AddItem(name);
        // Sub-item 0 would be the name, so the rest start at 1. The order below must match
        // Columns: the extension lands in 4, where the double-click and the printing look for it.
        int sub = 1;
        for (const std::string* f : {&v.TaxIdNumber, &v.Contact, &v.Phone1, &v.Phone1Ext, &v.Phone2, &v.Phone3})
            item.SetSubItem(sub++, TrimNull(*f));
    }
    // Alphabetical by vendor until the operator sorts by another column.
    ListView1.SetSortKey(0);
    ListView1.SetSorted(true);
    Form_Resize();
}

void frmVendorPrint::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    MousePointer = ui::vbHourglass;
    const int left = ListView1.Left;
    // The floor of 0 keeps a very small window from giving a negative size. With Left at 120, a
    // window 9600 wide leaves 9600 - 360 = 9240 for the list.
    ListView1.Width = std::max(0, Width() - 3 * left);
    ListView1.Height = std::max(0, Height() - 1050 - ListView1.Top);
    const int y = ListView1.Top + ListView1.Height + 105;
    cmdCancel.Move(cmdCancel.Left, y, cmdCancel.Width, cmdCancel.Height);
    cmdPrint.Move(cmdPrint.Left, y, cmdPrint.Width, cmdPrint.Height);
    // The columns share the list by their fields' lengths; a phone number keeps its room.
    common::ShareListColumns(ListView1, std::vector<int>(std::begin(FieldLengths), std::end(FieldLengths)),
                             static_cast<int>(std::round(ListView1.Width - 240.0)));
    MousePointer = ui::vbDefault;
}

void frmVendorPrint::cmdCancel_Click() { Hide(); }

void frmVendorPrint::ListView1_DblClick() {
    ui::ListItem* item = ListView1.SelectedItem();
    // There is no selected row in an empty list.
    if (!item) return;
    MousePointer = ui::vbHourglass;
    std::string text = "Vendor:   " + item->Text + "\r";
    text += "Tax ID:    " + item->SubItem(1) + "\r";
    text += "Contact:  " + item->SubItem(2) + "\r";
    text += "Phone 1: " + item->SubItem(3);
    if (!item->SubItem(4).empty()) text += " Ext. " + item->SubItem(4);
    text += "\r";
    text += "Phone 2: " + item->SubItem(5) + "\r";
    text += "Phone 3: " + item->SubItem(6);
    ui::MsgBox(text, ui::vbOKOnly, "frmVendorPrint");
    MousePointer = ui::vbDefault;
}

// The first page is called with newPage false, since a page break there would leave an empty sheet
// in front. The caller sets PageNo to 0 before it.
void frmVendorPrint::PrintPageHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    for (int i = 0; i < 3; ++i) common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(TrimNull(common::SysRec.company_name), true);
    common::PrintRight("Vendor List", true);
    common::PrintText(basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy"), true);
    ++PageNo;
    common::PrintRight("Page " + std::to_string(PageNo), true);
    // The vendor lines set no size of their own and are printed in this one.
    p.FontSize = 8;
    p.FontBold = true;
    common::PrintText(" ", false);
    p.FontUnderline = true;
    // The last heading names two phones because a third phone is printed under the second.
    const std::string heads[6] = {"Vendor", "Tax ID Number", "Contact", "Phone 1", "Ext.", "Phone 2/3"};
    common::PrintText(PrintLine(heads), false);
    p.FontUnderline = false;
    common::PrintText(" ", false);
    p.CurrentX = 0;
    LineCount = 0;
}

void frmVendorPrint::cmdPrint_Click() {
    MousePointer = ui::vbHourglass;
    common::SelectReportPrinter();
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Vendor List";
    // Its lines are 8-point characters, four fifths of a cell each: a sheet too narrow for
    // them prints the list scaled down.
    const std::string blank[6];
    // A line of blank fields is as wide as a full one: the widths add up to 115 and five blanks
    // join them, so 120 characters at 0.8 make 96 cells.
    const common::FittedColumns fit(static_cast<double>(PrintLine(blank).size()) * 0.8, p.Orientation());
    PageNo = 0;
    PrintPageHeader(false);
    int inGroup = 0;
    // The list's items count from 1.
    for (int i = 1; i <= ListView1.ItemCount(); ++i) {
        const ui::ListItem& item = ListView1.Items(i);
        // A vendor's two lines stay on one page.
        if (common::PageFull(LineCount, 70, basic::Trim(item.SubItem(6)).empty() ? 0 : 1)) PrintPageHeader(true);
        const std::string first[6] = {item.Text,       item.SubItem(1), item.SubItem(2),
                                      item.SubItem(3), item.SubItem(4), item.SubItem(5)};
        common::PrintText(PrintLine(first), false);
        ++LineCount;
        const std::string phone3 = basic::Trim(item.SubItem(6));
        if (!phone3.empty()) {
            const std::string second[6] = {"", "", "", "", "", phone3};
            common::PrintText(PrintLine(second), false);
            ++LineCount;
        }
        // A blank line follows every third vendor and counts as a line of the page. Three vendors,
        // one with a third phone, take 3 + 1 + 1 = 5 lines. The group runs on across a page break.
        if (++inGroup == 3) {
            common::PrintText(" ", false);
            ++LineCount;
            inGroup = 0;
        }
    }
    // The job is ended before the report printer is given up.
    p.EndDoc();
    common::ResetReportPrinter();
    MousePointer = ui::vbDefault;
}

} // namespace purchasing
