// inventory/frmInvReorder.cpp -- the reorder report and picker, and its printout.
#include "inventory/frmInvReorder.h"

#include <algorithm>
#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "inventory/ReportWindows.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "common/ProgramSettings.h"

namespace inventory {

using common::TrimNull;

namespace {
// Fills a list with the parts due for reorder and prints it, and serves as a picker for purchase
// orders when PickerMode is set. cmdUpdate_Click runs BuildReorderList, which lays out the
// columns, walks the cached tags, reads part records with their receipts and adds the rows;
// Form_Resize then gives the new columns their widths. Printing works from the list's text and
// reads no part or receipt again. The column positions and withAlt_ are set by a build and used by
// the row, resize and print code, so they describe the list as last built. Cancelled both stops a
// running build and tells the opener how the window was closed.
constexpr const char* Title = "Inventory Reorder Report";
constexpr const char* StyleKey = "frmInvReorderStyle";

// Right-aligned in five characters, the same share that SharedUnits gives each figure column.
std::string Qty(int64_t n) { return RightField(std::to_string(n), 5); }

// A code or name column holds its widest text whole: a part number of 20 characters, the
// total row's caption that stands in one, and a vendor's name of 32.
int ReorderCodeWidth(const ui::ListView& list, size_t chars) {
    // The width is measured on a run of capital N in the list's own font, so it follows a font
    // change; rounding up keeps a fraction from cutting the last character.
    return static_cast<int>(std::ceil(ui::ShownWidth(std::string(chars, 'N'), list.Font))) + ui::CellPadding;
}
int ReorderPartWidth(const ui::ListView& list) {
    return std::max(ReorderCodeWidth(list, 20),
                    static_cast<int>(std::ceil(ui::ShownWidth(TotalNeededText, list.Font))) + ui::CellPadding);
}

// The description, cost and figures share the rest in character units: 10.5 for the
// description, 7 for Cost, 5 for each figure; a unit is at least what the designed smallest
// window gave.
constexpr double SharedUnits = 10.5 + 7 + 5 * 5;
// With SharedUnits at 42.5, the description, cost and five figures together never get less than
// 42.5 * 121 = 5142.5, which ReorderLeastWidth rounds up to 5143.
constexpr int LeastUnit = 121;
constexpr int ListMargins = 540;
} // namespace

int frmInvReorder::ReorderLeastWidth() const {
    // Two part-number columns are counted even while alternates are off, so the window is already
    // wide enough when they are switched on. The 375 added below is what Form_Resize takes off the
    // window's width to get the list's.
    const int fixed = 2 * ReorderPartWidth(ListView1) + ReorderCodeWidth(ListView1, 32);
    return 375 + ListMargins + fixed + static_cast<int>(std::ceil(SharedUnits * LeastUnit));
}

frmInvReorder::frmInvReorder() : ui::Form("frmInvReorder") {
    Caption = Title;
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(std::max(9660, ReorderLeastWidth()), 6180);
    SetWidth(std::max(9735, ReorderLeastWidth()));
    SetHeight(6180);
    PlaceFilterLists(Label1_0, Label1_1, Label1_2, DeptList, ManuList, VendList);
    lblShowAlt.Caption = "Show Alternates";
    lblShowAlt.Move(4800, 255, 1275, 255);
    // A click on the caption flips the choice by selecting whichever button is not chosen now.
    lblShowAlt.Click = [this] { (optShowAltYes.Value() ? optShowAltNo : optShowAltYes).SetValue(true); };
    optShowAltYes.Caption = "Yes";
    optShowAltYes.Move(6120, 240, 600, 255);
    optShowAltNo.Caption = "No";
    optShowAltNo.Move(6720, 240, 600, 255);
    optShowAltNo.SetValue(true);
    Check1.Caption = "Print Double-spaced";
    Check1.Move(7560, 240, 1935, 255);
    cmdUpdate.UseRole(common::UpdateReportRole.Plain().WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("Print <Alt+F2>"), [this] { cmdPrint_Click(); });
    cmdAddToPo.UseRole(ui::ButtonRole{.Caption = "Add to PO", .ToolTipText = "Add items to PO <Ctrl+F8>"},
                       [this] { cmdAddToPo_Click(); });
    cmdUpdate.Move(4800, 720, 855, 375);
    cmdCancel.Move(5880, 720, 855, 375);
    cmdPrint.Move(6960, 720, 855, 375);
    cmdAddToPo.Move(8520, 720, 1005, 375);
    UsePopupOverPrint(*this, cmdPrint);
    SetUpReportList(ListView1);
    ListView1.Move(120, 1200, 9360, 4290);
    ListView1.ColumnClick = [this](ui::ColumnHeader& column) {
        MousePointer = ui::vbHourglass;
        // Column indexes start at 1 and sort keys at 0, hence the minus one.
        ListView1.SetSortKey(column.Index - 1);
        ListView1.SetSorted(true);
        MousePointer = ui::vbDefault;
    };
    ListView1.DblClick = [this] {
        // An alternate's row and the total row carry their parent part's number as their text, so
        // a double click on them opens the parent and not the alternate.
        if (const ui::ListItem* item = ListView1.SelectedItem()) EditListedPart(item->Text);
    };
    ProgressBar1.Move(120, 5490, 9360, 255);
    // Enter leads from department to manufacturer to vendor, then to whichever alternates button
    // is chosen. Where that button is hidden, as in picker mode, it goes back to the department.
    DeptList.KeyPress = [this](int& k) { ListKeyPress(k, ManuList); };
    ManuList.KeyPress = [this](int& k) {
        ListKeyPress(k, VendList.Enabled && VendList.Visible ? static_cast<ui::Control&>(VendList) : DeptList);
    };
    VendList.KeyPress = [this](int& k) {
        ui::OptionButton& chosen = optShowAltYes.Value() ? optShowAltYes : optShowAltNo;
        ListKeyPress(k, chosen.Visible ? static_cast<ui::Control&>(chosen) : DeptList);
    };
}

void frmInvReorder::Form_Load() {
    // A setting that is absent or holds anything but 1 leaves the box unchecked, so a damaged
    // value cannot reach SetValue.
    Check1.SetValue(basic::CInt(basic::Val(common::GetProgramSetting(StyleKey, "0"))) == 1 ? 1 : 0);
    FillNameList(DeptList, common::DeptNames, false);
    FillNameList(ManuList, common::ManufNames, false);
    FillVendorList(VendList);
    cmdPrint.Enabled = false;
    if (PickerMode) cmdAddToPo.Enabled = false;
    ProgressBar1.Visible = false;
}

void frmInvReorder::Form_Activate() {
    if (PickerMode) {
        lblShowAlt.Visible = optShowAltYes.Visible = optShowAltNo.Visible = false;
        // A picker's rows are ordered from one by one, so alternates are forced off here, and
        // BuildReorderList tests PickerMode again for the same end.
        optShowAltNo.SetValue(true);
        cmdAddToPo.Visible = true;
        cmdAddToPo.Enabled = cmdUpdate.Enabled;   // not while a build runs
    } else {
        cmdAddToPo.Visible = cmdAddToPo.Enabled = false;
    }
}

void frmInvReorder::Form_Unload(bool&) {
    try {
        common::SaveProgramSetting(StyleKey, std::to_string(Check1.Value()));
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written keeps the last choice.
    }
}

void frmInvReorder::Form_Resize() {
    // Once Cancelled is set the window is closing or hidden, and a minimized window has no useful
    // size, so the layout is left as it was.
    if (Cancelled || WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    ListView1.Width = std::max(0, w - 375);
    ListView1.Height = std::max(0, h - 1890);
    ProgressBar1.Move(ListView1.Left, ListView1.Top + ListView1.Height, ListView1.Width, 255);
    // ColNeed is the last position a build assigns and it is at least 8 from then on; 0 means
    // there are no columns to size yet.
    if (ColNeed < 1) return;
    const int part = ReorderPartWidth(ListView1), vendor = ReorderCodeWidth(ListView1, 32);
    const int fixed = (withAlt_ ? 2 * part : part) + vendor;
    // What is left after the fixed columns is split into 42.5 units. With 5950 left a unit is 140,
    // giving the description 1470, the cost 980 and each of the five figures 700. Below 121 a unit
    // stops shrinking and the columns may run wider than the list.
    const double unit = std::max<double>(LeastUnit, (ListView1.Width - ListMargins - fixed) / SharedUnits);
    const auto width = [unit](double chars) { return static_cast<int>(std::nearbyint(unit * chars)); };
    for (int c = 1; c <= ListView1.ColumnCount(); ++c) {
        // Columns are numbered from 1, while the stored positions start at 0 to match the
        // sub-items and sort keys.
        const int pos = c - 1;
        ui::ColumnHeader& column = ListView1.Columns(c);
        column.Whole = pos == ColPartNumber || pos == ColVendor || (withAlt_ && pos == ColAltNumber);
        if (pos == ColPartNumber || (withAlt_ && pos == ColAltNumber)) column.Width = part;
        else if (pos == ColVendor) column.Width = vendor;
        else if (pos == ColDescription) column.Width = width(10.5);
        else column.Width = width(pos == ColCost ? 7 : 5);
    }
}

void frmInvReorder::ListKeyPress(int& KeyAscii, ui::Control& next) {
    if (KeyAscii != 13) return;
    // The Enter key (13) is consumed even when the next control cannot take the focus.
    KeyAscii = 0;
    if (Visible() && next.Visible && next.Enabled) next.SetFocus();
}

// Cancelled is set before anything else because a build in progress looks at it after each yield.
// With unloading true the window is already going, so nothing more is asked of it; otherwise a
// picker is unloaded and the report is only hidden.
void frmInvReorder::Close(bool unloading) {
    Cancelled = true;
    if (unloading) return;
    if (PickerMode) Unload();
    else Hide();
}

void frmInvReorder::cmdCancel_Click() { Close(false); }
void frmInvReorder::Form_QueryUnload(bool&, int) { Close(true); }

// The window is hidden and not unloaded, since the opener still has to read Cancelled and the rows
// of ListView1.
void frmInvReorder::cmdAddToPo_Click() {
    Cancelled = false;
    Hide();
}

void frmInvReorder::cmdUpdate_Click() {
    MousePointer = ui::vbArrowHourglass;
    // The build walks the cached tags, so it cannot start before they are loaded; the present list
    // is left untouched.
    if (!Inventory::InvList.InvLoaded) {
        MousePointer = ui::vbHourglass;
        ui::MsgBox("Inventory not yet loaded -- try later.", ui::vbOKOnly, Name);
        MousePointer = ui::vbDefault;
        return;
    }
    // The build yields to window events, and a disabled button keeps a second build from starting
    // inside the first. Form_Activate also reads this state to decide whether Add to PO may be
    // used.
    cmdUpdate.Enabled = false;
    BuildReorderList();
    Form_Resize();
    MousePointer = ui::vbDefault;
    cmdUpdate.Enabled = true;
}

void frmInvReorder::AddColumn(const char* text, int16_t& position) {
    ListView1.AddColumn(text);
    // Positions are handed out in call order from 0, so BuildReorderList must reset ColCount
    // before its first call.
    position = ColCount++;
}

// The row's own text comes from part, and the Part member of the cells is not read. The alternate
// is written only when its column exists, because ColAltNumber may still hold the position from an
// earlier build.
ui::ListItem& frmInvReorder::AddRow(const std::string& part, const ReorderCells& c, bool bold) {
    ui::ListItem& item = ListView1.AddItem(part);
    if (withAlt_) item.SetSubItem(ColAltNumber, c.Alt);
    const std::pair<int16_t, const std::string*> cells[] = {
        {ColDescription, &c.Description}, {ColVendor, &c.Vendor}, {ColCost, &c.Cost},   {ColReord, &c.Reord},
        {ColIdeal, &c.Ideal},             {ColInStk, &c.InStk},   {ColOnOrd, &c.OnOrd}, {ColNeed, &c.Need}};
    for (const auto& [col, text] : cells) item.SetSubItem(col, *text);
    if (bold) {
        item.Bold = true;
        // Sub-items start at 1; position 0 is the item's own text, made bold by the line above the
        // loop.
        for (int col = 1; col < ColCount; ++col) item.SetSubItemBold(col, true);
    }
    return item;
}

void frmInvReorder::BuildReorderList() {
    cmdPrint.Enabled = false;
    if (PickerMode) cmdAddToPo.Enabled = false;
    cmdCancel.Caption = "Cancel";
    ListView1.ClearItems();
    ListView1.ClearColumns();
    ColCount = 0;
    // Without alternates the positions run from Part Number 0 to Need 8, and with them Need moves
    // to 9. A picker's opener reads Need as sub-item 8, so picker mode must never get the extra
    // column.
    withAlt_ = optShowAltYes.Value() && !PickerMode;
    AddColumn("Part Number", ColPartNumber);
    if (withAlt_) AddColumn("Alt Number", ColAltNumber);
    AddColumn("Description", ColDescription);
    AddColumn("Vendor", ColVendor);
    AddColumn("Cost", ColCost);
    AddColumn("Reord", ColReord);
    AddColumn("Ideal", ColIdeal);
    AddColumn("InStk", ColInStk);
    AddColumn("OnOrd", ColOnOrd);
    AddColumn("Need", ColNeed);
    ListView1.SetSortKey(0);
    ListView1.SetSorted(true);

    // The parts and then their receipts as of one moment: every head read is in the log.
    Inventory::PartFilesCopy parts;
    Inventory::OpenReceivingForRead("frmInvReorder");
    Inventory::HistoryCopy receiving = Inventory::HistoryCopy::Receiving(common::RcvFileNum);
    // The count is fixed here for the progress bar. The loop also tests the live count, because a
    // yield can let the tag cache change while the build runs.
    const int32_t tags = Inventory::InvTagCount;
    SetProgressRange(ProgressBar1, 0, tags);
    ProgressBar1.Visible = true;
    const ListChoice dept = ListChoice::FromText(DeptList.Text());
    const ListChoice manu = ListChoice::FromText(ManuList.Text());
    const bool allVendors = VendList.Text() == AllEntry;
    const std::string vendor = VendList.Text();
    Inventory::InvMastRec part;
    for (int32_t i = 0; i < tags && i < Inventory::InvTagCount; ++i) {
        SetProgressValue(ProgressBar1, i);
        // A blank tag slot names no part (its offset 0 would read the first part again).
        if (!Inventory::TagStockNumber(Inventory::InvTagCache.Raw(i)).empty() && parts.Read(i, part, ReorderTexts(withAlt_))) {
            if (IsReorderCandidate(part) && (dept.All || TrimNull(part.Department) == dept.Name) &&
                (manu.All || TrimNull(part.Manufacturer) == manu.Name)) {
                // Walking the receipts comes after the department and manufacturer tests, so parts
                // those reject cost no walk. The vendor test has to wait for it, since the last
                // vendor is known only from the receipts.
                const ReorderReceipts receipts = WalkReorderReceipts(receiving, part.RcvHead);
                if (allVendors || receipts.LastVendor == vendor) {
                    // With an ideal level of 10, 3 in stock and 4 on order the need is 3, and the
                    // row is bold. With 8 on order it is -1: the part stays listed in plain type,
                    // and the purchase-order editor passes over it.
                    const int64_t need = int64_t{part.IdealLevel} - part.QtyInStock - receipts.OnOrder;
                    AddRow(TrimNull(part.StockNumber),
                           {"", "", TrimNull(part.Description), receipts.LastVendor.substr(0, 32),
                            RightField(CentsText(part.Pricing[0]), 7), Qty(part.ReorderLevel), Qty(part.IdealLevel),
                            Qty(part.QtyInStock), Qty(receipts.OnOrder), Qty(need)},
                           need > 0);
                    if (withAlt_) AddAlternatesAndTotal(parts, receiving, part, receipts);
                }
            }
        }
        // The window answers at tags 0, 100, 200 and so on, which is when a click on Cancel can
        // get through.
        if (i % YieldEvery == 0) ui::DoEvents();
        // Leaving the loop this way keeps the rows found so far, and the steps below still close
        // the receiving file and enable Print.
        if (Cancelled) break;
    }
    ProgressBar1.Visible = false;
    cmdPrint.Enabled = true;
    common::CloseFile(common::RcvFileNum);
    if (PickerMode) cmdAddToPo.Enabled = true;
    cmdCancel.Caption = "Close";
}

void frmInvReorder::AddAlternatesAndTotal(Inventory::PartFilesCopy& parts, Inventory::HistoryCopy& receiving,
                                          const Inventory::InvMastRec& part, const ReorderReceipts& own) {
    const std::string number = TrimNull(part.StockNumber);
    // The totals start from the part's own stock and orders, and the loop adds those of each
    // alternate it can read.
    int64_t inStock = part.QtyInStock, onOrder = own.OnOrder;
    for (const std::string& field : part.AltNumber) {
        const std::string alt = TrimNull(field);
        if (alt.empty()) continue;
        const int32_t index = altFinder_.Find(alt);
        Inventory::InvMastRec a;
        // An alternate that is not in the inventory, or cannot be read, gets no row and adds
        // nothing to the totals.
        if (index < 0 || !parts.Read(index, a, ReorderAltTexts)) continue;
        const ReorderReceipts r = WalkReorderReceipts(receiving, a.RcvHead);
        // The parent's number is the row's text, which keeps the group together when the list is
        // sorted by part. Reorder, ideal and need stay blank because they are worked out for the
        // part as a whole.
        AddRow(number,
               {"", alt, TrimNull(a.Description), r.LastVendor.substr(0, 32), RightField(CentsText(a.Pricing[0]), 7),
                "", "", Qty(a.QtyInStock), Qty(r.OnOrder), ""},
               false);
        inStock += a.QtyInStock;
        onOrder += r.OnOrder;
    }
    // Suppose the ideal level is 20, the part has 4 in stock and 2 on order, and one alternate has
    // 5 in stock. The part's own row shows a need of 14, and this row shows 20 - 9 - 2 = 9.
    ui::ListItem& total = AddRow(number,
                                 {"", TotalNeededText, "", "", "", "", Qty(part.IdealLevel), Qty(inStock), Qty(onOrder),
                                  Qty(part.IdealLevel - inStock - onOrder)},
                                 false);
    total.Bold = true;
    for (int16_t col : {ColAltNumber, ColIdeal, ColInStk, ColOnOrd, ColNeed}) total.SetSubItemBold(col, true);
}

// ---- Printing -----------------------------------------------------------------------------

void frmInvReorder::PrintReorderHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(TrimNull(common::SysRec.company_name), true);
    common::PrintRight(Title, true);
    common::PrintText(common::TodayText(), true);
    common::PrintRight("Page " + std::to_string(ReorderPageNo), true);
    // The number is printed first and advanced after, so cmdPrint_Click must set it to 1 before
    // the first header.
    ++ReorderPageNo;
    p.FontSize = 8;
    p.FontBold = true;
    common::PrintText(" ", false);
    common::PrintText(FilterLine(DeptList.Text(), ManuList.Text(), VendList.Text()), false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(ReorderPrintHeads(), false);
    p.FontUnderline = false;
    p.CurrentX = 0;
    // The count covers the lines below the header only, and the page-full test in cmdPrint_Click
    // relies on that.
    ReorderLineCount = 0;
}

void frmInvReorder::cmdPrint_Click() {
    const int rows = ListView1.ItemCount();
    if (rows < 1) {
        ui::MsgBox("Nothing to print.", ui::vbInformation, Caption);
        return;
    }
    MousePointer = ui::vbHourglass;
    if (withAlt_) {
        // The user may have sorted by another column, which scatters alternates; sorting by part
        // brings each group together before it is printed.
        ListView1.SetSortKey(ColPartNumber);
        ListView1.SetSorted(true);
    }
    SetProgressRange(ProgressBar1, 1, rows + 1);
    ProgressBar1.Visible = true;
    const bool doubleSpaced = Check1.Value() == 1;
    try {
        common::SelectReportPrinter();
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = Title;
        // A row's cells, its alternate's number in place of its own where it has one.
        const auto cellsOf = [this](int r, bool* isAlt = nullptr) {
            const ui::ListItem& item = ListView1.Items(r);
            ReorderCells c{item.Text,           "",
                           item.SubItem(ColDescription), item.SubItem(ColVendor),
                           item.SubItem(ColCost),        item.SubItem(ColReord),
                           item.SubItem(ColIdeal),       item.SubItem(ColInStk),
                           item.SubItem(ColOnOrd),       item.SubItem(ColNeed)};
            const std::string alt = withAlt_ ? basic::Trim(item.SubItem(ColAltNumber)) : "";
            // The total row holds its caption in the alternate column, so it too is treated as an
            // alternate and prints with the plus sign in front.
            if (!alt.empty()) c.Part = "+ " + alt;
            if (isAlt) *isAlt = !alt.empty();
            return c;
        };
        // 8-point lines, four fifths of a cell a character; a figure wider than its column
        // widens the line.
        size_t widest = ReorderPrintHeads().size();
        for (int r = 1; r <= rows; ++r) widest = std::max(widest, ReorderPrintLine(cellsOf(r)).size());
        // A widest line of 110 characters asks for 110 * 0.8 = 88 cells.
        const common::FittedColumns fit(static_cast<double>(widest) * 0.8, p.Orientation());
        ReorderPageNo = 1;
        PrintReorderHeader(false);
        p.FontBold = true;
        for (int r = 1; r <= rows; ++r) {
            SetProgressValue(ProgressBar1, r);
            if (common::PageFull(ReorderLineCount, 68, 1)) PrintReorderHeader(true);   // a blank line may come first
            bool isAlt = false;
            const ReorderCells c = cellsOf(r, &isAlt);
            if (isAlt) {
                // An alternate follows its part without a gap and in its weight.
            } else if (doubleSpaced) {
                common::PrintText(" ", false);
                ++ReorderLineCount;
            } else {
                // In single spacing the weight changes with each part, to tell neighbouring lines
                // apart. The header leaves bold on, so the first part on a page prints plain and
                // the next one bold.
                p.FontBold = !p.FontBold;
            }
            common::PrintText(ReorderPrintLine(c), false);
            ++ReorderLineCount;
        }
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The reorder report could not be printed (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // This stands after the catch, so the printer is reset whether the report was printed or
    // failed with a RuntimeError.
    common::ResetReportPrinter();
    ProgressBar1.Visible = false;
    MousePointer = ui::vbDefault;
}

} // namespace inventory
