// workorders/dialogs/frmPickAPo.cpp -- parts from purchase orders.
#include "workorders/dialogs/frmPickAPo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PoLinks.h"
#include "stores/PoLists.h"
#include "stores/PurchaseOrders.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/history/WoHistDetail.h"

namespace workorders {

namespace {

// Lets the user pick parts from closed purchase orders for the current work order. Form_Load
// copies the closed order list into PoTable, which the boxes, the check box and the column headers
// filter and sort. OpenCurrentPo reads the selected order into the shared CurrPo and lists its
// parts. Picking and unpicking move single units between the two lists and keep the remaining
// counts in AvailTable, which outlasts a change of order. PickPartsFromPos shows the dialog and
// hands the picked rows to its caller.
std::string LinkText(const std::string& s) { return common::TrimNull(s); }

// Builds the text of the Reference column from a link. Type X or no type gives an empty string,
// which the Assoc. Only filter relies on to drop unlinked orders. W gives the six-digit work order
// number and the customer, C the customer alone. Another type shows its own letter and the number
// without leading zeros, so K with 0042 becomes K: 42.
std::string Reference(const PurchaseOrders::PoLinkRec& link) {
    if (link.LinkType == "X" || link.LinkType.empty()) return "";
    if (link.LinkType == "W")
        return "WO # " + common::SixDigits(basic::Val(link.LinkNum)) + " " + LinkText(link.CustName);
    if (link.LinkType == "C") return "Cust " + LinkText(link.CustName);
    return link.LinkType + ": " + std::to_string(static_cast<long long>(basic::Val(link.LinkNum)));
}

// The widest text each order column holds whole: a vendor's name of its 31 stored characters,
// a six-digit number, an invoice number of 11 and a link to an order with its customer's name.
const std::array<std::string, 4> PickWidest = {std::string(31, 'N'), "000000", std::string(11, 'N'),
                                               "WO # 000000 " + std::string(32, 'N')};

int PickCellWidth(const ui::DataGrid& grid, const std::string& text) {
    // Rounded up, so that a fraction of a unit never cuts the last character.
    return static_cast<int>(std::ceil(ui::ShownWidth(text, grid.Font))) + ui::CellPadding;
}

// What the window's inner width takes beside the grid's columns: margins, the row selector
// and scroll bar, the buttons' column.
constexpr int PickBesideColumns = 1725;

// The default is returned as text too; callers convert it.
std::string Setting(const std::string& key, const std::string& def) {
    return settings::GetSetting(ui::App.Title, "Settings", key, def);
}

} // namespace

frmPickAPo::frmPickAPo() : ui::Form("frmPickAPo") {
    Caption = "Pick Parts From Purchase Orders";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    Use(ui::SelectAllOnFocus | ui::GlobalKeys);
    BackColor = Check1.BackColor = lblSort.BackColor = lblPO.BackColor = lblPoPartList.BackColor = WoDialogColor;
    txtVendor.ToolTipText = "Enter partial name to shorten list.";
    txtPONum.ToolTipText = "Enter partial number to shorten list.";
    txtInv.ToolTipText = "Enter partial invoice to shorten list.";
    txtRef.ToolTipText = "Enter partial reference to shorten list.";
    Check1.Caption = "Assoc. Only";
    Check1.ToolTipText = "Check to only show associated POs.";
    Check1.Click = [this] { ApplyFilter(); };
    for (ui::ListBox* l : {&PoPartList, &WoPartList}) {
        l->Font.Name = "Courier New";
        l->Sorted = true;
    }
    lblPoPartList.Font.Name = "Courier New";
    cmdPick1.Caption = ">";
    cmdPick1.Click = [this] { cmdPick1_Click(); };
    cmdUnpick1.Caption = "<";
    cmdUnpick1.Click = [this] { cmdUnpick1_Click(); };
    cmdOK.UseRole(WoOkRole.WithTip("Save Changes <F10>").WithDefault(false), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(WoCancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    // The field sizes match the lengths Form_Load cuts its texts to, so change both together.
    PoTable.AppendField("Vendor", data::FieldType::Text, 31);
    PoTable.AppendField("PONum", data::FieldType::Text, 6);
    PoTable.AppendField("VendorInv", data::FieldType::Text, 11);
    PoTable.AppendField("Reference", data::FieldType::Text, 255);
    PoTable.AppendField("POIndex", data::FieldType::Integer);
    PoTable.Open();
    DataGrid1.AddColumn("Vendor", "Vendor");
    DataGrid1.AddColumn("PONum", "PONum", 720);
    DataGrid1.AddColumn("VendorInv", "VendorInv");
    DataGrid1.AddColumn("Reference", "Reference");
    for (ui::TextBox* box : {&txtVendor, &txtPONum, &txtInv, &txtRef}) {
        common::SetUpperCase(*box);
        // The list narrows with each change of the text, without a search button.
        box->Change = [this] { ApplyFilter(); };
    }
    // Never so narrow that a vendor, number, invoice or link is cut.
    int columns = 0;
    for (const std::string& text : PickWidest) columns += PickCellWidth(DataGrid1, text);
    // An outer width: the columns, what stands beside them, and the window frame, which is the
    // difference between Width and ScaleWidth.
    leastWidth_ = columns + PickBesideColumns + (Width() - ScaleWidth());
    UseMinimumSize(std::max(9720, leastWidth_), 4995);
    DataGrid1.DblClick = [this] { OpenCurrentPo(); };
    DataGrid1.HeadClick = [this](int col) { SortBy(DataGrid1.Columns(col).DataField); };
    PoPartList.DblClick = [this] { cmdPick1_Click(); };
}

// Resets the dialog, restores its saved size and state, fills PoTable and opens the first order
// that passes the filter. The flag loading_ holds off ApplyFilter and Form_Resize meanwhile, since
// setting sizes and boxes would otherwise run them on a half-filled table.
void frmPickAPo::Form_Load() {
    loading_ = true;
    OkPressed = okClicked_ = cancelClicked_ = false;
    AvailTable.clear();
    PoPartList.Clear();
    WoPartList.Clear();
    // The leading 0 lets an empty saved value convert to 0 instead of throwing, and 9720 is still
    // read as 9720. The width is then raised to the least that shows the columns whole.
    Move(Left(), Top(), std::max(leastWidth_, std::stoi("0" + Setting("frmPickAPoWidth", "9720"))),
         std::stoi("0" + Setting("frmPickAPoHeight", "4995")));
    SetWindowState(std::stoi("0" + Setting("frmPickAPoState", "0")));
    Check1.SetValue(Setting("frmPickAPoAssocOnly", "0") == "1" ? 1 : 0);
    PurchaseOrders::LoadPOList();
    PurchaseOrders::PoList& list = PurchaseOrders::ClosedPoList();
    // Capped at the number of slots, so that the count cannot lead past the arrays.
    const int32_t count = std::min(list.Count, PurchaseOrders::PoListSlots);
    std::string ref;
    for (int32_t i = 0; i < count; ++i) {
        const PurchaseOrders::PoTagRec& tag = list.Tags[static_cast<size_t>(i)];
        const PurchaseOrders::PoLinkRec link = PurchaseOrders::GetPOLink(tag.PONumber);
        const std::string reference = Reference(link);
        PoTable.AddNew();
        PoTable["Vendor"] = basic::Left(LinkText(tag.Vendor), 31);
        PoTable["PONum"] = basic::Left(common::SixDigits(tag.PONumber), 6);
        PoTable["VendorInv"] = basic::Left(LinkText(tag.VendorInvoiceNumber), 11);
        PoTable["Reference"] = basic::Left(reference, 255);
        // Keeps the position in the closed list, because sorting and filtering change the row
        // order; OpenCurrentPo uses it to get back to the tag and record number.
        PoTable["POIndex"] = i;
        PoTable.Update();
        // Chooses the text the reference box starts with. A link to this work order counts only
        // while nothing has been found; a link to its customer replaces what is there. The
        // customer's bare name, without Cust in front, also finds work order links that carry the
        // same name.
        if (link.LinkType == "W" && basic::Val(link.LinkNum) == WorkOrders::CurrWo.WorkorderNumber && ref.empty())
            ref = reference;
        if (link.LinkType == "C" && basic::Val(link.LinkNum) == WorkOrders::CurrWo.Customer.CustomerNumber)
            ref = LinkText(link.CustName);
    }
    txtRef.SetText(ref);
    DataGrid1.SetDataSource(&PoTable);
    for (int c = 0; c < DataGrid1.ColumnCount(); ++c) {
        DataGrid1.Columns(c).Locked = true;
        // The index is for the code alone, so a column showing it is hidden.
        if (DataGrid1.Columns(c).DataField == "POIndex") DataGrid1.Columns(c).Visible = false;
        else DataGrid1.Columns(c).Whole = true;
    }
    // Has to be cleared before the calls below, as ApplyFilter and Form_Resize return at once
    // while it is set.
    loading_ = false;
    SortBy("Vendor");
    ApplyFilter();
    if (PoTable.RecordCount() > 0) {
        PoTable.MoveFirst();
        OpenCurrentPo();
    }
    Form_Resize();
}

// Joins one condition for each filled box, all of which must hold: AB for the vendor and 12 for
// the number leave orders whose vendor contains AB and whose number contains 12. Afterwards the
// first remaining row becomes current.
void frmPickAPo::ApplyFilter() {
    if (loading_) return;
    std::string filter;
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {&txtVendor, "Vendor"}, {&txtPONum, "PONum"}, {&txtInv, "VendorInv"}, {&txtRef, "Reference"}};
    bool endsInWildcard = false;
    for (const auto& [box, field] : boxes) {
        const std::string text = basic::Trim(box->Text());
        if (text.empty()) continue;
        if (!filter.empty()) filter += " and ";
        // Typed text is matched as itself inside the pattern.
        filter += data::Criteria(field, "like", "%" + data::LikeLiteral(text) + "%");
        endsInWildcard = text.back() == '%' || text.back() == '*';
    }
    if (Check1.Value() == 1) {
        if (!filter.empty()) filter += " and ";
        // Orders without a link were stored with an empty reference, so this leaves the associated
        // ones.
        filter += "Reference <> ''";
        endsInWildcard = false;
    }
    // With nothing typed or checked, a condition that any row with a number meets takes the place
    // of an empty filter.
    if (filter.empty()) filter = "PONum <> ''";
    // If the last filled box ends in % or * and the check box is off, the filter in force stays as
    // it is until the text changes again.
    if (!endsInWildcard) {
        try {
            PoTable.SetFilter(filter);
            // Remembered only once SetFilter has accepted it, so the handler below can go back to
            // the last filter that worked.
            currentFilter_ = filter;
        } catch (const std::exception&) {
            PoTable.SetFilter(currentFilter_);
        }
    }
    DataGrid1.Refresh();
    if (PoTable.RecordCount() > 0) PoTable.MoveFirst();
}

void frmPickAPo::SortBy(const std::string& column) {
    // A second click on the same header turns the order round. After that Sort() reads Vendor
    // Desc, which no longer equals the column name, so a third click sorts upwards again.
    const std::string sort = PoTable.Sort() == column ? column + " Desc" : column;
    PoTable.SetSort(sort);
    lblSort.Caption = "Sorted by " + sort;
    DataGrid1.Refresh();
}

// Lays out one row as 21 characters of part number, 7 of quantity, a blank and 39 of description.
// The fixed-width font lines these up with the header label, and cmdUnpick1_Click reads the part
// number back from the first 21 characters, so the widths must change together.
std::string frmPickAPo::PoRow(int line, int32_t quantity) const {
    const PurchaseOrders::PoPartLine& p = PurchaseOrders::CurrPo.Parts[static_cast<size_t>(line)];
    return LeftIn(LinkText(p.PartNumber), 21) + RightIn(std::to_string(quantity), 7) + " " + LeftIn(LinkText(p.Description), 39);
}

void frmPickAPo::OpenCurrentPo() {
    // A filter that matches nothing leaves no current row to open.
    if (PoTable.IsBOF() || PoTable.IsEOF()) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    std::string label = PoTable["PONum"].Text() + " " + PoTable["Vendor"].Text();
    if (!PoTable["VendorInv"].Text().empty()) label += " # " + PoTable["VendorInv"].Text();
    lblPO.Caption = label;
    lblPoPartList.Caption = LeftIn("Part number", 21) + RightIn("Avail", 7) + " " + LeftIn("Description", 39);
    // Cleared before the file is looked for, so a missing file leaves an empty list and not the
    // parts of the order shown before.
    PoPartList.Clear();
    const int32_t index = static_cast<int32_t>(PoTable["POIndex"].Long());
    // Replaces the program's current purchase order tag and record number, not a private copy.
    PurchaseOrders::CurrPoTag = PurchaseOrders::ClosedPoList().Tags[static_cast<size_t>(index)];
    PurchaseOrders::CurrPoTagRecNo = PurchaseOrders::ClosedPoList().RecNos[static_cast<size_t>(index)];
    const std::string file = LinkText(PurchaseOrders::CurrPoTag.FileName);
    if (!common::DataFileExists(file)) {
        ui::MsgBox("PO Detail File " + file + " Not Found.", ui::vbCritical, Name);
        // The early return has to restore the pointer itself, or the hourglass would stay.
        ui::Screen.SetMousePointer(ui::vbDefault);
        return;
    }
    int fn = -1;
    if (PurchaseOrders::ReadPOFile(false, fn)) {
        const auto& parts = PurchaseOrders::CurrPo.Parts;
        for (size_t i = 0; i < parts.size(); ++i) {
            // A part number beginning with done, in upper or lower case, ends the parts; that line
            // and the ones after it are not listed.
            if (basic::LCase(basic::Left(LinkText(parts[i].PartNumber), 4)) == "done") break;
            int32_t q = 0;
            // Listing passes false, so merely looking at an order adds nothing to AvailTable.
            // Parts picked earlier still show their reduced count, because the table is searched
            // first.
            GetAvailQty(LinkText(parts[i].PartNumber), false, q);
            PoPartList.AddItem(PoRow(static_cast<int>(i), q));
            // The list is sorted, so a row's place says nothing about its line in CurrPo. NewIndex
            // tells where the row landed, and the line number is stored with it.
            PoPartList.SetItemData(PoPartList.NewIndex(), static_cast<int32_t>(i));
        }
    }
    common::SetListScrollWidth(PoPartList, *this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

// Finds how many units of a part are left for this dialog and returns its index in AvailTable, or
// -1 if it has no entry. The table wins over inventory: with 3 in stock, the first pick enters 3
// and lowers it to 2, and from then on each order listing the part shows 2. A part that inventory
// does not know gets quantity -1.
int32_t frmPickAPo::GetAvailQty(const std::string& part, bool registering, int32_t& quantity) {
    for (size_t i = 0; i < AvailTable.size(); ++i)
        if (AvailTable[i].Part == part) {
            quantity = AvailTable[i].Quantity;
            return static_cast<int32_t>(i);
        }
    const int32_t tag = Inventory::FindInvTag(part);
    if (tag < 0) {
        quantity = -1;
        return -1;
    }
    quantity = Inventory::InvTagCache[tag].InStock;
    // Entries are made only for a pick and only with stock, so a new entry starts at 1 or more.
    if (quantity < 1 || !registering) return -1;
    AvailTable.push_back({part, quantity});
    return static_cast<int32_t>(AvailTable.size()) - 1;
}

void frmPickAPo::cmdPick1_Click() {
    const int row = PoPartList.ListIndex();
    if (row < 0) {
        ui::MsgBox(std::string("Must select a part from PO ") + "list to place on workorder.", ui::vbExclamation, Name);
        return;
    }
    const int line = PoPartList.ItemData(row);
    const PurchaseOrders::PoPartLine& p = PurchaseOrders::CurrPo.Parts[static_cast<size_t>(line)];
    const std::string part = LinkText(p.PartNumber);
    int32_t q = 0;
    const int32_t entry = GetAvailQty(part, true, q);
    // Must come before entry is used. The index can be -1 only when the quantity is below 1, as
    // the call above registers any part in stock. A part already picked down to 0 has an entry but
    // stops here too.
    if (q < 1) {
        ui::MsgBox("Available quantity for " + part + " is " + std::to_string(q) + ".", ui::vbExclamation, Name);
        return;
    }
    WoPartList.AddItem(LeftIn(part, 21) + LeftIn(LinkText(p.Description), 39));
    // The picked row carries its AvailTable index, so that unpicking returns the unit to the right
    // part. Entries are only appended while the dialog is in use, so these indexes stay valid.
    WoPartList.SetItemData(WoPartList.NewIndex(), entry);
    --AvailTable[static_cast<size_t>(entry)].Quantity;
    // The row is taken out and added again to show the lower count, with its line number attached
    // anew. The part stays in the order's list and can be picked again.
    PoPartList.RemoveItem(row);
    PoPartList.AddItem(PoRow(line, AvailTable[static_cast<size_t>(entry)].Quantity));
    PoPartList.SetItemData(PoPartList.NewIndex(), line);
    // Keeps the selection at the same place, or on the last row if the list is now shorter.
    PoPartList.SetListIndex(std::min(row, PoPartList.ListCount() - 1));
    if (Visible()) PoPartList.SetFocus();
    common::SetListScrollWidth(WoPartList, *this);
}

void frmPickAPo::cmdUnpick1_Click() {
    const int row = WoPartList.ListIndex();
    if (row < 0) {
        ui::MsgBox("Must select a part to remove.", ui::vbExclamation, Name);
        return;
    }
    const int32_t entry = WoPartList.ItemData(row);
    Avail& a = AvailTable[static_cast<size_t>(entry)];
    // Gives the unit back to the shared count, whichever order is open now.
    ++a.Quantity;
    // The description starts at character 22, right after the 21 of the part number.
    const std::string desc = basic::Mid(WoPartList.List(row), 22);
    // Refreshes the count if the open order lists this part. If it does not, nothing has to be
    // redrawn, since the count is read from AvailTable when an order with the part is next opened.
    // The loop stops after the exchange because adding to the sorted list can shift the rows.
    for (int i = 0; i < PoPartList.ListCount(); ++i) {
        if (basic::Trim(basic::Left(PoPartList.List(i), 21)) != a.Part) continue;
        const int32_t line = PoPartList.ItemData(i);
        PoPartList.RemoveItem(i);
        PoPartList.AddItem(LeftIn(a.Part, 21) + RightIn(std::to_string(a.Quantity), 7) + " " + LeftIn(basic::Trim(desc), 39));
        PoPartList.SetItemData(PoPartList.NewIndex(), line);
        break;
    }
    WoPartList.RemoveItem(row);
    if (WoPartList.ListCount() == 0) {
        if (Visible()) PoPartList.SetFocus();
    } else {
        WoPartList.SetListIndex(std::min(row, WoPartList.ListCount() - 1));
        if (Visible()) WoPartList.SetFocus();
    }
}

void frmPickAPo::cmdOK_Click() {
    // OK with nothing picked counts as no choice, so the caller gets false.
    OkPressed = WoPartList.ListCount() > 0;
    okClicked_ = true;
    Hide();
}

void frmPickAPo::cmdCancel_Click() {
    if (WoPartList.ListCount() > 0 &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, Name) == ui::vbNo)
        return;
    OkPressed = false;
    // Tells Form_QueryUnload that the user has already answered, so the question is not put twice.
    cancelClicked_ = true;
    Hide();
}

void frmPickAPo::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)UnloadMode;
    // After OK or Cancel the form is only hidden, and the later Unload passes through here without
    // a question. A close by other means still asks when parts are picked, and No keeps the window
    // open.
    if (okClicked_ || cancelClicked_) return;
    if (WoPartList.ListCount() > 0 &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, Name) == ui::vbNo)
        Cancel = true;
    else
        OkPressed = false;
}

void frmPickAPo::Form_Unload(bool& Cancel) {
    (void)Cancel;
    const std::string app = ui::App.Title;
    // A minimized state is not saved, so the dialog does not come back as an icon. Width and
    // height are saved only from the normal state, which keeps a maximized size from replacing the
    // user's own.
    if (WindowState() != ui::vbMinimized) settings::SaveSetting(app, "Settings", "frmPickAPoState", std::to_string(WindowState()));
    if (WindowState() == ui::vbNormal) {
        settings::SaveSetting(app, "Settings", "frmPickAPoWidth", std::to_string(Width()));
        settings::SaveSetting(app, "Settings", "frmPickAPoHeight", std::to_string(Height()));
    }
    settings::SaveSetting(app, "Settings", "frmPickAPoAssocOnly", Check1.Value() == 1 ? "1" : "0");
}

void frmPickAPo::Form_Resize() {
    // During loading the call is skipped; Form_Load makes it itself at the end.
    if (loading_ || WindowState() == ui::vbMinimized) return;
    // The layout works on the inner area, so that the right-hand column is never cut.
    const int W = ScaleWidth() + 120, H = ScaleHeight() + 400;
    const int gridW = W - 1545, gridH = H / 4;
    // The shares, but each column at least as wide as its widest text; the reference takes
    // what is left.
    const int wPo = std::max(720, PickCellWidth(DataGrid1, PickWidest[1]));
    // With a grid of 9000 and a number column of 720, the share is 7980: the vendor gets 3192, the
    // invoice 1097 and the reference the remaining 3691, unless a column's least width is greater.
    const int share = gridW - 300 - wPo;
    const int wVendor = std::max(share * 32 / 80, PickCellWidth(DataGrid1, PickWidest[0]));
    const int wInv = std::max(share * 11 / 80, PickCellWidth(DataGrid1, PickWidest[2]));
    const int wRef = std::max(share - wVendor - wInv, PickCellWidth(DataGrid1, PickWidest[3]));
    DataGrid1.Columns(0).Width = wVendor;
    DataGrid1.Columns(1).Width = wPo;
    DataGrid1.Columns(2).Width = wInv;
    DataGrid1.Columns(3).Width = wRef;
    const int boxTop = 60, gridTop = 420;
    int x = 60;
    const std::pair<ui::TextBox*, int> boxes[] = {{&txtVendor, wVendor}, {&txtPONum, wPo}, {&txtInv, wInv}, {&txtRef, wRef}};
    // Each box stands over the column it filters: x advances by the column width, and the box is
    // 60 narrower to leave a gap.
    for (const auto& [box, w] : boxes) {
        box->Move(x, boxTop, w - 60, 315);
        x += w;
    }
    DataGrid1.Move(60, gridTop, gridW, gridH);
    const int right = W - 1440;
    cmdOK.Move(right, gridTop, 1095, 375);
    cmdCancel.Move(right, gridTop + 480, 1095, 375);
    Check1.Move(right - 45, gridTop + 960, 1335, 255); // inside the right edge
    lblSort.Move(right, gridTop + 1260, 1155, 495);
    lblPO.Move(120, gridTop + gridH + 150, W / 2, 255);
    // The header row is as long as a row of the list, which scrolls; the label may reach
    // over the picked list so that it is never cut.
    lblPoPartList.Move(120, gridTop + gridH + 390, W - 240, 255);
    const int listTop = gridTop + gridH + 630;
    // The lists keep a height of at least 600 even in a low window.
    const int listH = std::max(600, H - listTop - 480 - 400);
    PoPartList.Move(120, listTop, W / 2, listH);
    // The pick buttons fill the gap between the lists, 375 wide with 105 free on either side, so
    // moving one of these edges means moving the others.
    WoPartList.Move(W / 2 + 705, listTop, W / 2 - 915, listH);
    cmdPick1.Move(W / 2 + 225, listTop, 375, 375);
    cmdUnpick1.Move(W / 2 + 225, listTop + listH - 375, 375, 375);
}

// Shows the dialog and returns true only if OK was pressed with parts picked. The caller's vector
// is emptied in any case, then filled with the row texts, 21 characters of part number followed by
// the description. They are read before Unload, while the list still belongs to a loaded form.
bool PickPartsFromPos(std::vector<std::string>& pickedRows) {
    frmPickAPo dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    pickedRows.clear();
    if (ok)
        for (int i = 0; i < dialog.WoPartList.ListCount(); ++i) pickedRows.push_back(dialog.WoPartList.List(i));
    dialog.Unload();
    return ok;
}

} // namespace workorders
