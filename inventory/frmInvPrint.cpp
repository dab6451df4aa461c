// inventory/frmInvPrint.cpp -- the inventory list report, its printout and its export.
#include "inventory/frmInvPrint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <iterator>
#include <vector>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/ShellServices.h"
#include "customers/ReportWindow.h"
#include "inventory/ReportWindows.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/RcvLog.h"

namespace inventory {

namespace {
// Builds a filtered parts list from the inventory master, then prints it or exports it as CSV.
// cmdUpdate_Click scans the records, adds the rows through AddMainRow and totals the extended
// cost; printing and export then read the finished rows back through CellsOf instead of the file.
// They therefore depend on the column positions and the listHasAlt_ and listHasCost_ flags saved
// by that update, and their buttons stay disabled until one completes. The scan yields to the
// event queue at intervals, which is how Cancel or closing the window can stop it through the
// shared Cancelled flag.
constexpr const char* Title = "Inventory List";
// Form_Resize takes the difference from 1320 off the list's height, so a list starting 200 twips
// lower also becomes 200 shorter.
constexpr int ListTop = 1320;
} // namespace

frmInvPrint::frmInvPrint() : ui::Form("frmInvPrint") {
    Caption = Title;
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(7845, 5595);
    SetWidth(7845);
    SetHeight(5595);

    PlaceFilterLists(Label1_0, Label1_1, Label1_2, DeptList, ManuList, VendList);
    // The four option rows at the top right, each pair a group of its own.
    struct OptionRow {
        ui::PictureBox* frame;
        ui::Label* label;
        const char* caption;
        std::vector<ui::OptionButton*> options;
        std::vector<const char*> texts;
    };
    const OptionRow rows[] = {
        {&fraStocked, nullptr, "", {&optStocked, &optNotStocked, &optStockBoth}, {"Stocked", "Not Stocked", "Both"}},
        {&fraShowAlt, &Label1_3, "Show Alternates", {&optShowAltYes, &optShowAltNo}, {"Yes", "No"}},
        {&fraSupp0, &Label1_4, "Suppress 0 Counts", {&optSupp0Yes, &optSupp0No}, {"Yes", "No"}},
        {&fraSuppCost, &Label1_5, "Suppress Cost", {&optSuppCostYes, &optSuppCostNo}, {"Yes", "No"}},
    };
    // The four frames start at 120, 420, 720 and 1020; the last ends at 1305, just above the list
    // at 1320.
    int top = 120;
    for (const OptionRow& r : rows) {
        r.frame->BorderStyle = 0;
        r.frame->BackColor = BackColor;
        // The frame needs its width before the options are placed, because the last option is cut
        // to the room left in it.
        r.frame->Move(4620, top, 3060, 285);
        int x = 0;
        if (r.label) {
            r.label->Caption = r.caption;
            r.label->Container = r.frame;
            r.label->Move(0, 30, 1620, 255);
            x = 1680;
        }
        // In the unlabelled row the options start at 0, 960 and 2280. The third would be 900 wide
        // but gets 780, since 3060 - 2280 = 780. In a labelled row they start at 1680 and 2400,
        // each 660 wide, and the second ends exactly at the frame's edge.
        for (size_t k = 0; k < r.options.size(); ++k) {
            ui::OptionButton* o = r.options[k];
            o->Container = r.frame;
            o->Caption = r.texts[k];
            // The last keeps inside its frame.
            const int w = std::min(r.label ? 660 : (k == 1 ? 1260 : 900), r.frame->Width - x);
            o->Move(x, 15, w, 255);
            x += w + 60;
        }
        top += 300;
    }
    // Form_Load does not touch these options, so the starting choices are made here.
    optStockBoth.SetValue(true);
    optShowAltNo.SetValue(true);
    optSupp0Yes.SetValue(true);
    optSuppCostNo.SetValue(true);

    SetUpReportList(ListView1);
    ListView1.Move(120, ListTop, 7455, 3000);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) { ListView1_ColumnClick(column); };
    ListView1.DblClick = [this] { ListView1_DblClick(); };

    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdUpdate.UseRole(common::UpdateReportRole.Plain().WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("Print <Alt+F2>"), [this] { cmdPrint_Click(); });
    cmdExport.UseRole(ui::ButtonRole{.Caption = "Export", .ToolTipText = "Export to InvPrint.csv <Alt+F3>"},
                      [this] { cmdExport_Click(); });
    ui::CommandButton* buttons[] = {&cmdCancel, &cmdUpdate, &cmdPrint, &cmdExport};
    // The buttons start at 120, 1080, 2040 and 3000; the last ends at 3855, short of the progress
    // bar at 3960.
    for (int i = 0; i < 4; ++i) buttons[i]->Move(120 + 960 * i, 4695, 855, 375);
    UsePopupOverPrint(*this, cmdPrint);
    ProgressBar1.Move(3960, 4750, 3615, 255);
    lblExtendedCost.Font.Name = "Courier New";
    lblExtendedCost.Font.Bold = true;
    // The total takes the same place as the progress bar; cmdUpdate_Click hides the one before it
    // shows the other.
    lblExtendedCost.Move(3960, 4750, 3615, 255);

    DeptList.Click = [this] { NewEntryClick(DeptList, true); };
    ManuList.Click = [this] { NewEntryClick(ManuList, false); };
    DeptList.KeyPress = [this](int& k) { ListKeyPress(k, ManuList); };
    // Enter moves round the three lists, passing over the vendor list when it is disabled or
    // hidden, since the focus could not go there.
    ManuList.KeyPress = [this](int& k) { ListKeyPress(k, VendList.Enabled && VendList.Visible ? VendList : DeptList); };
    VendList.KeyPress = [this](int& k) { ListKeyPress(k, DeptList); };
}

void frmInvPrint::Form_Load() {
    FillNameList(DeptList, common::DeptNames, true);
    FillNameList(ManuList, common::ManufNames, true);
    FillVendorList(VendList);
    ProgressBar1.Visible = false;
    lblExtendedCost.Visible = false;
    // There is nothing to print or export until an update has run to its end.
    cmdPrint.Enabled = false;
    cmdExport.Enabled = false;
}

void frmInvPrint::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    // The offsets repeat the constructor's layout: at the starting height of 5595 the buttons land
    // on 4695 again. The clamps to zero below keep a very small window from producing negative
    // sizes.
    for (ui::CommandButton* b : {&cmdCancel, &cmdUpdate, &cmdPrint, &cmdExport}) b->Top = h - 900;
    ListView1.Width = std::max(0, w - 390);
    ListView1.Height = std::max(0, h - 2325 - (ListTop - 1320));
    ProgressBar1.Top = h - 845;
    ProgressBar1.Width = std::max(0, w - 4230);
    lblExtendedCost.Top = ProgressBar1.Top;
    lblExtendedCost.Width = ProgressBar1.Width;
}

// Closing the window counts as Cancel, so a scan in progress is told to stop as well.
void frmInvPrint::Form_QueryUnload(bool&, int) { cmdCancel_Click(); }

void frmInvPrint::cmdCancel_Click() {
    // A running scan sees this flag once its DoEvents call returns and leaves its loop; with no
    // scan running, the button just hides the form.
    Cancelled = true;
    Hide();
}

void frmInvPrint::NewEntryClick(ui::ComboBox& list, bool departments) {
    // Ordinary choices need no action here; they are read when the list is updated.
    if (list.ListIndex() < 0 || list.Text() != NewEntry) return;
    const int16_t added = departments ? common::AddDepartment() : common::AddManufacturer();
    if (added < 0) {
        // A negative index means no name was added. The choice goes back to the entry for all, so
        // that the "new" entry is not left standing as a filter.
        list.SetListIndex(list.FindStringExact(AllEntry));
        return;
    }
    const std::string& name = (departments ? common::DeptNames : common::ManufNames)[static_cast<size_t>(added)];
    list.AddItem(name);
    // The position is taken from NewIndex rather than assumed to be the last.
    list.SetListIndex(list.NewIndex());
}

void frmInvPrint::ListKeyPress(int& KeyAscii, ui::ComboBox& next) {
    if (KeyAscii != 13) return;
    // Clearing the code swallows the Enter key, so the combo box does not process it too.
    KeyAscii = 0;
    if (Visible()) next.SetFocus();
}

void frmInvPrint::ListView1_ColumnClick(ui::ColumnHeader& column) {
    MousePointer = ui::vbHourglass;
    // Columns are numbered from 1 but sort keys from 0, hence i - 1: the third column has sort key
    // 2.
    for (int i = 1; i <= ListView1.ColumnCount(); ++i)
        if (ListView1.Columns(i).Text == column.Text) ListView1.SetSortKey(i - 1);
    ListView1.SetSorted(true);
    MousePointer = ui::vbDefault;
}

void frmInvPrint::ListView1_DblClick() {
    const ui::ListItem* item = ListView1.SelectedItem();
    if (!item) return;
    // An alternate's row carries the main part number in its first cell too, so a double click
    // there opens the part it belongs to.
    EditListedPart(basic::Trim(item->Text));
}

std::string frmInvPrint::Cell(int row, int16_t column) const { return std::string(ListView1.Cell(row, column)); }

// Rows are held packed, as the worksheet's are: half a million parts cost their texts, not an
// item each; a row becomes an item only when the window asks for it.
void frmInvPrint::AddMainRow(const Inventory::InvMastRec& mast) {
    // Both buffers are members so that their memory is reused from part to part. The views in
    // rowShown_ point into rowCells_, which the next part overwrites, so they are good just for
    // the AddRow calls made here.
    std::vector<std::string>& cells = rowCells_;
    InvListRow(mast, listHasAlt_, listHasCost_, cells);
    std::vector<std::string_view>& shown = rowShown_;
    shown.assign(cells.begin(), cells.end());
    ListView1.AddRow(shown);
    // The quantity is widened before multiplying: 3,000 pieces at 1,000,000 cents make
    // 3,000,000,000, more than 32 signed bits hold. This runs once per part, ahead of the
    // alternates, so their rows add nothing to the total.
    ExtendedCost += int64_t{mast.QtyInStock} * mast.Pricing[0];
    if (!listHasAlt_) return;
    // An alternate's row: the part number and the alternate, its other cells filled in later.
    shown.assign(static_cast<size_t>(ColAltNumber) + 1, std::string_view());
    shown[0] = cells[0];
    for (const std::string& alt : mast.AltNumber) {
        const std::string number = common::TrimNull(alt);
        // Unused alternate slots are blank and get no row.
        if (number.empty()) continue;
        shown[static_cast<size_t>(ColAltNumber)] = number;
        ListView1.AddRow(shown);
    }
}

void frmInvPrint::cmdUpdate_Click() {
    // The scan lets events through, so a second click on Update could otherwise start another scan
    // inside this one. Print and Export stay off as well while the rows are incomplete.
    cmdUpdate.Enabled = cmdPrint.Enabled = cmdExport.Enabled = false;
    MousePointer = ui::vbHourglass;
    InvMasterScan scan;
    if (!scan.Open(Caption)) {
        cmdUpdate.Enabled = true;
        MousePointer = ui::vbDefault;
        return;
    }
    const int64_t count = scan.Count();
    ExtendedCost = 0;
    lblExtendedCost.Visible = false;
    SetProgressRange(ProgressBar1, 1, static_cast<double>(count + 1));
    ProgressBar1.Visible = true;

    // These choices are saved because the options may be changed later, while printing and export
    // must follow the columns the list really has.
    listHasAlt_ = optShowAltYes.Value();
    listHasCost_ = optSuppCostNo.Value();
    ListView1.ClearItems();
    ListView1.ClearColumns();
    const std::vector<std::string> columns = InvListColumns(listHasAlt_, listHasCost_);
    int16_t* positions[] = {&ColPartNumber, &ColAltNumber, &ColDescription, &ColLocation, &ColCost, &ColWholesale,
                            &ColResale, &ColRetail, &ColReorder, &ColIdeal, &ColOnHand};
    const char* names[] = {"Part Number", "Alt Number", "Description", "Location", "Cost", "Wholesale",
                           "Resale", "Retail", "Reorder", "Ideal", "OnHand"};
    // Leaving out a column shifts those after it, so positions are looked up by heading. An absent
    // column keeps its earlier position, which is why ColAltNumber and ColCost may be used only
    // under listHasAlt_ and listHasCost_.
    for (size_t c = 0; c < columns.size(); ++c) {
        ListView1.AddColumn(columns[c]);
        for (int k = 0; k < 11; ++k)
            if (columns[c] == names[k]) *positions[k] = static_cast<int16_t>(c);
    }
    ListView1.SetSortKey(ColPartNumber);
    ListView1.SetSorted(true);

    InvListFilter filter;
    // The filter is read once before the loop, so a choice changed while the scan yields does not
    // mix two selections in one list.
    filter.Dept = ListChoice::FromText(DeptList.Text());
    filter.Manu = ListChoice::FromText(ManuList.Text());
    const bool byVendor = VendList.Text() != AllEntry;
    filter.Vendor = basic::Trim(VendList.Text());
    filter.Stocked = optStocked.Value() ? StockedChoice::Stocked
                     : optNotStocked.Value() ? StockedChoice::NotStocked : StockedChoice::Both;
    filter.Suppress0 = optSupp0Yes.Value();

    MousePointer = ui::vbArrowHourglass;
    cmdCancel.Caption = "Cancel";
    // An earlier Cancel or close leaves the flag set, which would end this scan at its first
    // record.
    Cancelled = false;
    std::optional<Inventory::RcvVendorChains> chains;
    if (byVendor) {
        // The receiving file is needed just for the vendor filter; the same byVendor test closes
        // it after the loop, on a cancelled scan too.
        Inventory::OpenReceivingForRead("frmInvPrint");
        chains.emplace(filter.Vendor);
    }
    Inventory::InvMastRec mast;
    for (int64_t i = 0; i < count; ++i) {
        SetProgressValue(ProgressBar1, static_cast<double>(i + 1));
        // The vendor check stands last, so receiving chains are consulted just for parts that
        // passed the other filters.
        if (scan.Read(i, mast, InvListTexts(listHasAlt_)) && InvListPasses(mast, filter) && (!chains || chains->ReceivedFrom(mast.RcvHead)))
            AddMainRow(mast);
        // With YieldEvery at 300 the first pause comes after record index 299, then after 599, and
        // so on.
        if ((i + 1) % YieldEvery == 0) {
            // Writers elsewhere get the file while the window takes its turn.
            scan.LetGo();
            // Clicks on Cancel or the window's close box are handled during this call, so
            // Cancelled has to be tested after it. Failing to get the file back is treated like a
            // cancel, because the scan can not go on without it.
            ui::DoEvents();
            if (!Cancelled && !scan.TakeBack(Caption)) Cancelled = true;
        }
        if (Cancelled) break;
    }
    scan.Close();
    if (byVendor) common::CloseFile(common::RcvFileNum);
    cmdCancel.Caption = "Close";
    // A stopped scan leaves a partial list, so only Update is enabled again and no total is shown.
    if (Cancelled) {
        cmdUpdate.Enabled = true;
        MousePointer = ui::vbDefault;
        return;
    }
    MousePointer = ui::vbHourglass;
    // The alternates' rows were added with just their two numbers; their other cells are copied in
    // once the scan has added its last row.
    if (listHasAlt_) FillAlternates();
    ProgressBar1.Visible = false;
    if (listHasCost_) {
        lblExtendedCost.Caption = "Extended Cost: " + CentsText(ExtendedCost);
        lblExtendedCost.Visible = true;
    }
    cmdUpdate.Enabled = cmdPrint.Enabled = cmdExport.Enabled = true;
    MousePointer = ui::vbDefault;
}

void frmInvPrint::FillAlternates() {
    std::vector<int> copied{ColDescription, ColLocation, ColWholesale, ColResale, ColRetail,
                            ColReorder,     ColIdeal,    ColOnHand};
    // Without a cost column ColCost could hold a position from an earlier update and so point at a
    // different column.
    if (listHasCost_) copied.push_back(ColCost);
    MatchAlternateRows(ListView1, ColAltNumber, copied);
}

// Gathers one row by the saved column positions, for printing and export alike. An empty Alt marks
// a main row, which is why that cell is trimmed; Cost stays at its default when the list has no
// such column.
InvListCells frmInvPrint::CellsOf(int row) const {
    InvListCells c;
    c.Part = Cell(row, 0);
    c.Alt = listHasAlt_ ? basic::Trim(Cell(row, ColAltNumber)) : "";
    c.Description = Cell(row, ColDescription);
    c.Location = Cell(row, ColLocation);
    if (listHasCost_) c.Cost = Cell(row, ColCost);
    c.Wholesale = Cell(row, ColWholesale);
    c.Resale = Cell(row, ColResale);
    c.Retail = Cell(row, ColRetail);
    c.Reorder = Cell(row, ColReorder);
    c.Ideal = Cell(row, ColIdeal);
    c.OnHand = Cell(row, ColOnHand);
    return c;
}

// ---- Printing -----------------------------------------------------------------------------

void frmInvPrint::SetInvListPrintFont() {
    common::SetPrintFont();
    // Page numbering starts afresh with each print job.
    InvListPageNo = 0;
}

void frmInvPrint::PrintInvListHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    customers::PrintTitleLines(newPage, Title, InvListPageNo, [this, &p] {
        p.FontSize = printFontSize_;
        p.FontBold = true;
    });
    common::PrintText(FilterLine(DeptList.Text(), ManuList.Text(), VendList.Text()), false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    // The headings are laid out with the same widths as the rows, which keeps the columns in line.
    common::PrintText(InvListPrintHeads(listHasCost_, printWidths_), false);
    p.FontUnderline = false;
    p.CurrentX = 0;
    // The count covers body lines, so it restarts under each page's heading.
    InvListLineCount = 0;
}

void frmInvPrint::cmdPrint_Click() {
    const int rows = ListView1.ItemCount();
    if (rows < 1) {
        ui::MsgBox("Nothing to print.", ui::vbInformation, Caption);
        return;
    }
    MousePointer = ui::vbHourglass;
    SetProgressRange(ProgressBar1, 1, rows);
    ProgressBar1.Visible = true;
    try {
        common::SelectReportPrinter();
        SetInvListPrintFont();
        print::CurrentPrinter().JobTitle = Title;
        printWidths_ = InvListWidths{};
        // A full pass over the rows comes before any output, because the first heading already
        // needs the final widths.
        for (int i = 1; i <= rows; ++i) printWidths_.Widen(CellsOf(i));
        // Courier is 0.6 em wide: 12 twips a point per character.
        const double lineChars = static_cast<double>(InvListPrintHeads(listHasCost_, printWidths_).size());
        // The size is rounded down to a tenth of a point and capped at 8. With 11,520 printable
        // twips and 132 characters, 11,520 / 1,584 is about 7.27, giving 7.2; with 90 characters
        // it would be about 10.67, so 8 is used. Rounding up could push the line past the margin.
        printFontSize_ = std::min(8.0, std::floor(print::CurrentPrinter().PrintableWidth() / (lineChars * 12.0) * 10) / 10);
        PrintInvListHeader(false);
        for (int i = 1; i <= rows; ++i) {
            SetProgressValue(ProgressBar1, i);
            if (common::PageFull(InvListLineCount, 68, 1)) PrintInvListHeader(true);   // a blank line may come first
            InvListCells c = CellsOf(i);
            // An alternate prints its own number, indented, in the part column. A main part gets a
            // blank line above it instead, so a part with two alternates uses four lines: one
            // blank and three printed.
            if (!c.Alt.empty()) {
                c.Part = "    " + c.Alt;
            } else {
                common::PrintText(" ", false);
                ++InvListLineCount;
            }
            common::PrintText(InvListPrintLine(c, listHasCost_, printWidths_), false);
            ++InvListLineCount;
        }
        if (listHasCost_) {
            common::PrintText(" ", false);
            common::PrintText(InvListTotalLine(ExtendedCost, printWidths_), false);
            InvListLineCount += 2;
        }
        // EndDoc is inside the try, so a runtime error while finishing the job is reported like
        // one on an earlier page.
        print::CurrentPrinter().EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The inventory list could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // The printer is reset after a success and after a caught error alike.
    common::ResetReportPrinter();
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
}

// ---- Export -------------------------------------------------------------------------------

void frmInvPrint::cmdExport_Click() {
    const int rows = ListView1.ItemCount();
    if (rows < 1) {
        ui::MsgBox("Nothing to export.", ui::vbInformation, Caption);
        return;
    }
    MousePointer = ui::vbHourglass;
    SetProgressRange(ProgressBar1, 1, rows);
    ProgressBar1.Visible = true;
    // The whole text is put together in memory before the file is opened, so the lock is held just
    // for the writing.
    std::string text = InvPrintCsvHeader(listHasAlt_, listHasCost_) + "\r\n";
    // Carries the last main row's description down to the alternates below it. The first row has
    // nothing above it and so uses its own.
    std::string description;
    for (int i = 1; i <= rows; ++i) {
        SetProgressValue(ProgressBar1, i);
        InvListCells c = CellsOf(i);
        // An alternate row repeats the description of the line before it.
        if (c.Alt.empty() || i == 1) description = c.Description;
        c.Description = description;
        text += InvPrintCsvLine(c, listHasAlt_, listHasCost_) + "\r\n";
    }
    const std::string path = common::DataDir + InvPrintFileName;
    const std::string title = Caption + " Export";
    try {
        // Held exclusively while written; a crash leaves the old file or the new one whole.
        files::File out = files::File::Open(files::ResolveForCreate(path), files::Mode::Binary, files::Access::ReadWrite,
                                            files::Lock::ReadWrite);
        files::RewriteWhole(out, text);
        // Closing here releases the exclusive lock before the spreadsheet program may be started
        // on the file, and a runtime error from closing still reaches the handler.
        out.Close();
    } catch (const basic::RuntimeError&) {
        ui::MsgBox("Output file locked -- can not create new file.", ui::vbOKOnly, title);
        MousePointer = ui::vbDefault;
        return;
    }
    // The path FindFile reports is shown and opened; if it finds none, the path built above is
    // used.
    const std::string shown = files::FindFile(path).empty() ? path : files::FindFile(path);
    if (ui::MsgBox("Spreadsheet file now available in\r\n" + shown +
                       "\r\n\r\nWould you like to start the spreadsheet program now?",
                   ui::vbYesNo + ui::vbInformation, title) == ui::vbYes)
        common::ShellOpen(shown);
    MousePointer = ui::vbDefault;
}

} // namespace inventory
