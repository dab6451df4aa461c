// settings/frmCanLaborList.cpp -- the canned labor list window.
#include "settings/frmCanLaborList.h"

#include <algorithm>
#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/MainWindowLink.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "settings/frmCanLabor.h"
#include "stores/InvKits.h"
#include "stores/WorkOrders.h"

namespace settings {

namespace {

// Shows the canned labor items in a filterable, sortable grid, for upkeep or for picking one into
// a work order. The items live in file_.Items; the recordset behind the grid is a text copy
// rebuilt from them, and its ArrayIndex field leads each row back to its item. Adding, editing,
// deleting and rate updates change only the items in memory and set changed_; the file is written
// when the window is left by Select or Close. A second view, a multi-select list, takes the grid's
// place while items are marked for the current shop rate. A picked item leaves through
// WorkOrders::CurrLaborRec and txtCode, which the caller reads before unloading the window.
constexpr const char* Title = "Canned Labor";

// The rate-update list's entry of an item.
std::string UpdateEntry(const CannedLaborItem& item) {
    // Text[0] holds the code in its first five characters and the description from the sixth, as
    // Mid counts from 1. Each part is padded or cut to a fixed width, so the hours begin after 5 +
    // 1 + 64 + 1 = 71 characters; the header label over the figures is placed by that same count.
    return basic::LSet(basic::Left(item.Text[0], 5), 5) + " " + basic::LSet(basic::Mid(item.Text[0], 6), 64) + " " +
           basic::LSet(common::CentsText(item.Hours), 6) + " " + basic::LSet(common::CentsText(item.Rate), 6);
}

} // namespace

// Builds both views once: the grid with its recordset, and the hidden rate-update list laid over
// the same area. The data itself arrives in Form_Load.
frmCanLaborList::frmCanLaborList() : ui::Form("frmCanLaborList") {
    Caption = Title;
    UseOkCancelKeys(&cmdSelect, &cmdClose);
    UseMinimumSize(9615, 3555);
    Use(ui::SavedState | ui::GlobalKeys);
    lblCode.Caption = "Code";
    lblDesc.Caption = "Description";
    txtCode.MaxLength = 5;
    txtDesc.MaxLength = 64;
    txtCode.ToolTipText = "Enter part of a code to shorten the list.";
    txtDesc.ToolTipText = "Enter part of a description to shorten the list.";
    txtCode.Change = txtDesc.Change = [this] { FilterCanLaborList(); };
    lblUpdateCode.Caption = "Code  Description";
    lblUpdateFigures.Caption = "Hours    Rate";
    // A fixed-pitch font keeps UpdateEntry's padded columns in line with the two header labels.
    // All three controls stay hidden until ShowUpdateList(true).
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblUpdateCode, &lblUpdateFigures, &lstUpdate}) {
        c->Font.Name = "Courier New";
        c->Visible = false;
    }
    // Lets several items be marked at once; UpdateRates takes each selected line.
    lstUpdate.MultiSelect = 1;

    cmdSelect.UseRole(common::OkRole.WithCaption("Select").WithTip("Add to workorder <F10>").WithDefault(false),
                      [this] { cmdSelect_Click(); });
    cmdClose.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdClose_Click(); });
    cmdAdd.UseRole({.Caption = "Add", .ToolTipText = "Add new canned labor item <Ins>"}, [this] { cmdAdd_Click(); });
    cmdEdit.UseRole(
        ui::ButtonRole{.Caption = "Edit", .ToolTipText = "Change canned labor item <Enter>"}.WithKey(ui::vbKeyReturn),
        [this] { cmdEdit_Click(); });
    cmdDelete.UseRole({.Caption = "Delete", .ToolTipText = "Delete canned labor item <Delete>"},
                      [this] { cmdDelete_Click(); });
    cmdPrint.UseRole(common::PrintRole.WithTip("Print canned labor list <F5>"), [this] { cmdPrint_Click(); });
    cmdUpdateRate.UseRole({.Caption = "Update Rate"}, [this] { cmdUpdateRate_Click(); });
    // The mouse position is relative to the button, so the button's own offset is added to place
    // the menu on the form.
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };

    // The recordset's fields are made first, since the grid columns below refer to them by name.
    CreateCanLaborRs();
    DataGrid1.AddColumn("Code", "Code");
    DataGrid1.AddColumn("Description", "Description");
    for (const char* figure : {"Hours", "Rate", "Total"}) DataGrid1.AddColumn(figure, figure).Alignment = ui::vbRightJustify;
    DataGrid1.AddColumn("ArrayIndex", "ArrayIndex");
    DataGrid1.DblClick = [this] { DataGrid1_DblClick(); };
    DataGrid1.HeadClick = [this](int col) { SortByColumn(col); };

    ui::Layout lay(*this);
    lay.CaptionWidth = 480;
    txtCode.Width = 900;
    txtDesc.Width = 5000;
    lblCode.Width = 480;
    lblDesc.Width = 960;
    lay.Across({&lblCode, &txtCode, &lblDesc, &txtDesc});
    lay.Fill(DataGrid1, 9135, 1700);
    lay.Buttons({&cmdSelect, &cmdClose, &cmdAdd, &cmdEdit, &cmdDelete, &cmdPrint, &cmdUpdateRate});
    lay.Fit();
    // The rate-update list takes the grid's place, under its two header labels.
    lblUpdateCode.Move(DataGrid1.Left, DataGrid1.Top, 4000, 240);
    // One character counts as 100 units here, so 71 characters put this label 7100 to the right of
    // the list's edge, over the hours.
    lblUpdateFigures.Move(DataGrid1.Left + 71 * 100, DataGrid1.Top, 1500, 240);
    // The labels are 240 high, so starting 255 down leaves a gap of 15, and the height gives up
    // the same 255 to end level with the grid.
    lstUpdate.Move(DataGrid1.Left, DataGrid1.Top + 255, DataGrid1.Width, DataGrid1.Height - 255);
    Anchor(lstUpdate, ui::AnchorRight | ui::AnchorBottom);
}

// Throws away the rows and defines the fields afresh, so a reload starts from an empty recordset.
// AddCanLaborRow fills the fields by position; a field added or moved here must be matched there.
void frmCanLaborList::CreateCanLaborRs() {
    rs_.Close();
    // Wider than the figures' usual "0.00", so that a large stored figure still shows whole.
    rs_.AppendField("Code", data::FieldType::Text, 5);
    rs_.AppendField("Description", data::FieldType::Text, 64);
    rs_.AppendField("Hours", data::FieldType::Text, 14);
    rs_.AppendField("Rate", data::FieldType::Text, 14);
    rs_.AppendField("Total", data::FieldType::Text, 14);
    // The item's position in file_.Items. Sorting and filtering reorder or hide rows, so a row's
    // own position says nothing about its item.
    rs_.AppendField("ArrayIndex", data::FieldType::Integer);
    rs_.Open();
}

void frmCanLaborList::AddCanLaborRow(size_t index) {
    const CannedLaborItem& item = file_.Items[index];
    // By position, in CreateCanLaborRs's order: thousands of rows are added at a load.
    rs_.AddNew();
    rs_[0] = LaborCode(item);
    std::string line = LaborLine1(item);
    // The description field takes 64 characters, so a longer line is cut to fit before it is
    // stored.
    if (line.size() > 64) line.resize(64);
    rs_[1] = std::move(line);
    rs_[2] = common::CentsText(item.Hours);
    rs_[3] = common::CentsText(item.Rate);
    rs_[4] = common::CentsText(item.Total);
    rs_[5] = static_cast<int32_t>(index);
    rs_.Update();
}

// Rebuilds the list from the items that are not marked deleted, which drops any selection made
// before.
void frmCanLaborList::FillUpdateList() {
    lstUpdate.Clear();
    for (size_t i = 0; i < file_.Items.size(); ++i) {
        if (IsDeleted(file_.Items[i].Text)) continue;
        lstUpdate.AddItem(UpdateEntry(file_.Items[i]));
        // Skipped items make list lines and item positions differ. With items 0, 1 and 2 and item
        // 1 deleted, the second line is item 2, so the position is kept with the line for
        // UpdateRates.
        lstUpdate.SetItemData(lstUpdate.NewIndex(), static_cast<int32_t>(i));
    }
    if (lstUpdate.ListCount() > 0) lstUpdate.SetListIndex(0);
    common::SetListScrollWidth(lstUpdate, *this);
}

// Runs after each SetDataSource. The grid is for viewing only, as edits go through the dialog, and
// ArrayIndex is hidden from the user but still readable from the recordset.
void frmCanLaborList::LockCanLaborGrid() {
    for (int c = 0; c < DataGrid1.ColumnCount(); ++c) {
        DataGrid1.Columns(c).Locked = true;
        if (DataGrid1.Columns(c).DataField == "ArrayIndex") DataGrid1.Columns(c).Visible = false;
    }
}

void frmCanLaborList::Form_Load() {
    // Holds off FilterCanLaborList and Form_Resize while the rows and columns are being set up. It
    // is cleared just before the explicit Form_Resize at the end, which would otherwise return at
    // once.
    loading_ = true;
    OkPressed = false;
    changed_ = false;
    lstUpdate.Clear();
    CreateCanLaborRs();
    std::string error;
    // A failed read is reported but does not stop the window from opening with whatever
    // file_.Items holds.
    if (!file_.Load(error)) TellCannedFile("The canned labor list could not be read", error, Title);
    for (size_t i = 0; i < file_.Items.size(); ++i) AddCanLaborRow(i);
    rs_.SetSort("Code");
    ShowUpdateList(false);
    DataGrid1.SetDataSource(&rs_);
    LockCanLaborGrid();
    try {
        Inventory::LoadLaborKits();
    } catch (const basic::RuntimeError&) {
        // No links yet: the kit offer finds none.
    }
    if (rs_.RecordCount() > 0) rs_.MoveFirst();
    loading_ = false;
    Form_Resize();
}

// Shares the grid's width among the five visible columns. At a width of 9135 the share is 8535:
// code gets 544, description 5811, hours and rate 635 each, total 907. The code is then raised to
// 720 and the description gives up the 176 difference, ending at 5635.
void frmCanLaborList::Form_Resize() {
    if (loading_ || WindowState() == ui::vbMinimized) return;
    lblUpdateCode.Visible = lblUpdateFigures.Visible = lstUpdate.Visible;
    if (lstUpdate.Visible) common::SetListScrollWidth(lstUpdate, *this);
    // Code, Description, Hours, Rate and Total share the grid as 6 : 64 : 7 : 7 : 10, the
    // code never narrower than its five characters; the description gives way.
    const int share = std::max(0, DataGrid1.Width - 600);
    const int parts[] = {6, 64, 7, 7, 10};
    int widths[5];
    // 94 is the sum of the five parts. Integer division rounds each width down, so together they
    // cannot exceed the share.
    for (int c = 0; c < 5; ++c) widths[c] = share * parts[c] / 94;
    const int codeWidth = std::max(widths[0], 720);
    widths[1] = std::max(0, widths[1] - (codeWidth - widths[0]));
    widths[0] = codeWidth;
    for (int c = 0; c < 5; ++c) DataGrid1.Columns(c).Width = widths[c];
}

// Switches between the grid and the rate-update list. The visibility of lstUpdate is also the mode
// flag that cmdUpdateRate_Click, Form_Resize and RefreshCanLaborList test. Add and Close stay
// enabled in both modes.
void frmCanLaborList::ShowUpdateList(bool show) {
    // The list is made only when it is shown: a load of thousands of items need not wait for it.
    if (show) FillUpdateList();
    DataGrid1.Visible = !show;
    lstUpdate.Visible = lblUpdateCode.Visible = lblUpdateFigures.Visible = show;
    cmdUpdateRate.Caption = show ? "Update Now" : "Update Rate";
    for (ui::CommandButton* b : {&cmdDelete, &cmdEdit, &cmdSelect, &cmdPrint}) b->Enabled = !show;
}

// Rebuilds the rows after a change to the items and returns to the row that was current, found by
// its ArrayIndex. Adds go to the end and deletes only mark, so positions hold between saves. When
// the old item has no row any more, as after its deletion, the first row becomes current.
void frmCanLaborList::RefreshCanLaborList() {
    // -1 matches no row, so without a current row the search below runs to the end and falls back
    // to the first.
    int32_t current = -1;
    if (rs_.RecordCount() > 0 && !rs_.IsEOF() && !rs_.IsBOF()) current = rs_["ArrayIndex"].Long();
    CreateCanLaborRs();
    for (size_t i = 0; i < file_.Items.size(); ++i)
        if (!IsDeleted(file_.Items[i].Text)) AddCanLaborRow(i);
    rs_.SetSort("Code");
    if (lstUpdate.Visible) FillUpdateList(); // an add in rate-update mode clears the marks
    DataGrid1.SetDataSource(&rs_);
    LockCanLaborGrid();
    if (rs_.RecordCount() > 0) {
        rs_.MoveFirst();
        for (; !rs_.IsEOF(); rs_.MoveNext())
            if (rs_["ArrayIndex"].Long() == current) break;
        if (rs_.IsEOF()) rs_.MoveFirst();
    }
    DataGrid1.Refresh();
    Form_Resize();
}

// Runs on each change of either box. Both conditions must hold when both are filled: "AB" and
// "oil" keep the rows whose code contains AB and whose description contains oil.
void frmCanLaborList::FilterCanLaborList() {
    if (loading_) return;
    std::string filter;
    const std::string code = txtCode.Text(), desc = txtDesc.Text();
    // The typed text is matched as itself, quotes and wildcards included.
    if (!code.empty()) filter = data::Criteria("Code", "like", "%" + data::LikeLiteral(code) + "%");
    if (!desc.empty()) {
        if (!filter.empty()) filter += " and ";
        filter += data::Criteria("Description", "like", "%" + data::LikeLiteral(desc) + "%");
    }
    // With both boxes empty, the rows with a code or a description are shown.
    if (filter.empty()) filter = "Code<>'' or Description<>''";
    rs_.SetFilter(filter);
    DataGrid1.Refresh();
    if (rs_.RecordCount() > 0) rs_.MoveFirst();
}

// A click on the column already sorted upward turns it downward; a further click turns it upward
// again, because the sort text then ends in " Desc" and no longer equals the field name. The list
// opens sorted by Code, so the first click on that heading reverses it.
void frmCanLaborList::SortByColumn(int column) {
    const std::string field = DataGrid1.Columns(column).DataField;
    rs_.SetSort(rs_.Sort() == field ? field + " Desc" : field);
    DataGrid1.Refresh();
}

// The pointer goes straight into file_.Items, so it must not be used after the vector has grown or
// been reloaded.
CannedLaborItem* frmCanLaborList::CurrentItem() {
    if (rs_.RecordCount() == 0 || rs_.IsEOF() || rs_.IsBOF()) return nullptr;
    const int32_t i = rs_["ArrayIndex"].Long();
    if (i < 0 || static_cast<size_t>(i) >= file_.Items.size()) return nullptr;
    return &file_.Items[static_cast<size_t>(i)];
}

// On success changed_ is cleared and the view rebuilt. On failure changed_ stays set, so the next
// Select or Close tries the write again.
bool frmCanLaborList::SaveCannedLabor() {
    std::string error;
    if (file_.Save(error)) {
        changed_ = false;
        RefreshCanLaborList(); // the items as the file now holds them
        return true;
    }
    TellCannedFile("The canned labor list could not be saved; nothing was written", error, Title);
    return false;
}

// Copies the current item into CurrLaborRec and closes the window with OkPressed set. Pending
// changes are written first, even when there is no row to pick, and a failed write keeps the
// window open.
void frmCanLaborList::cmdSelect_Click() {
    if (!cmdSelect.Enabled) return;
    CannedLaborItem* picked = CurrentItem();
    // Copied before the save, which rebuilds the rows and may leave the pointer stale; from here
    // on picked is only tested for null.
    const CannedLaborItem item = picked ? *picked : CannedLaborItem{};
    if (changed_ && !SaveCannedLabor()) return;
    if (!picked) {
        ui::Beep();
        return;
    }
    WorkOrders::WoLaborLine& rec = WorkOrders::CurrLaborRec;
    rec.WorkDate = common::TodayText();
    rec.EmployeeNumber = 0;
    rec.Hours = item.Hours;
    rec.Rate = item.Rate;
    rec.Cost = 0;
    rec.Amount = item.Total;
    // The work-order line takes the description without the code, which goes back separately
    // through txtCode, padded to five characters: "AB" becomes "AB" and three spaces.
    rec.Text[0] = basic::Mid(item.Text[0], 6);
    for (size_t i = 1; i < 8; ++i) rec.Text[i] = item.Text[i];
    rec.FollowupMiles = rec.FollowupDays = rec.FollowupDate = 0;
    txtCode.SetText(basic::LSet(basic::Left(item.Text[0], 5), 5));
    OkPressed = true;
    Hide();
}

// Closing does not discard changes: they are saved first, and the window stays open if that fails.
void frmCanLaborList::cmdClose_Click() {
    if (changed_ && !SaveCannedLabor()) return;
    OkPressed = false;
    Hide();
}

// Fields are filled as the boxes are read, so a false return can leave the item partly filled.
// Both callers pass a local item and store it only on success, which keeps file_.Items whole.
bool frmCanLaborList::ItemFromDialog(frmCanLabor& dialog, CannedLaborItem& item) {
    const std::pair<ui::TextBox*, int32_t*> figures[] = {
        {&dialog.Hours, &item.Hours}, {&dialog.ShopRate, &item.Rate}, {&dialog.TotalLabor, &item.Total}};
    for (const auto& [box, field] : figures) {
        const std::optional<int32_t> v = TypedHundredths(box->Text());
        if (!v) {
            ui::MsgBox("The figure " + basic::Trim(box->Text()) + " is too large to be stored.",
                       ui::vbExclamation | ui::vbOKOnly, Title);
            return false;
        }
        *field = *v;
    }
    // Padding the code to five keeps the description at the sixth character: "AB" with "Oil
    // change" is stored as AB, three spaces, then Oil change. UpdateEntry and cmdSelect_Click cut
    // at that same place.
    item.Text[0] = basic::LSet(dialog.txtCode.Text(), 5) + dialog.Desc[0].Text();
    for (int i = 1; i < 8; ++i) item.Text[static_cast<size_t>(i)] = basic::Trim(dialog.Desc[i].Text());
    return true;
}

// A figure that does not fit brings the same dialog object up again after the message, so the user
// can correct it or cancel.
bool frmCanLaborList::ShowItemDialog(frmCanLabor& dialog, CannedLaborItem& item) {
    for (;;) {
        dialog.Show(ui::vbModal);
        if (!dialog.OkPressed) return false;
        if (ItemFromDialog(dialog, item)) return true;
    }
}

// The new item goes to the end of the list in memory, leaving the positions of the others
// unchanged; the limit is checked before the dialog opens so that nothing is typed in vain.
void frmCanLaborList::cmdAdd_Click() {
    if (file_.Items.size() >= MaxCannedItems) {
        ui::MsgBox("The canned labor list is full (" + std::to_string(MaxCannedItems) + " items).",
                   ui::vbExclamation | ui::vbOKOnly, Title);
        return;
    }
    frmCanLabor dialog;
    dialog.AddMode = true;
    dialog.Changed = false;
    CannedLaborItem item;
    if (ShowItemDialog(dialog, item)) {
        file_.Items.push_back(item);
        RefreshCanLaborList();
        changed_ = true;
    }
    dialog.Unload();
}

void frmCanLaborList::cmdEdit_Click() {
    // Tested here as well as on the button, because a double-click in the grid calls this handler
    // directly.
    if (!cmdEdit.Enabled) return;
    CannedLaborItem* current = CurrentItem();
    if (!current) {
        ui::Beep();
        return;
    }
    // The item's position, from the distance between its address and the first element. The result
    // is stored by position after the dialog closes.
    const size_t index = static_cast<size_t>(current - file_.Items.data());
    frmCanLabor dialog;
    dialog.AddMode = false;
    // Loaded before the boxes are filled, so that setup done on loading cannot come after the
    // fills.
    dialog.Load();
    dialog.Hours.SetText(common::CentsText(current->Hours));
    dialog.ShopRate.SetText(common::CentsText(current->Rate));
    dialog.TotalLabor.SetText(common::CentsText(current->Total));
    dialog.txtCode.SetText(basic::Left(current->Text[0], 5));
    dialog.Desc[0].SetText(basic::Mid(current->Text[0], 6));
    for (int i = 1; i < 8; ++i) dialog.Desc[i].SetText(basic::Trim(current->Text[static_cast<size_t>(i)]));
    // Cleared after the fills, so that putting the stored values into the boxes does not count as
    // an edit.
    dialog.Changed = false;
    CannedLaborItem item;
    if (ShowItemDialog(dialog, item)) {
        file_.Items[index] = item;
        changed_ = true;
        RefreshCanLaborList();
    }
    dialog.Unload();
}

void frmCanLaborList::cmdDelete_Click() {
    if (!cmdDelete.Enabled) return;
    CannedLaborItem* current = CurrentItem();
    if (!current) {
        ui::Beep();
        return;
    }
    if (ui::MsgBox("Delete " + basic::Trim(current->Text[0]) + "?", ui::vbYesNo | ui::vbQuestion,
                   "frmCanLaborList") != ui::vbYes)
        return;
    // The item is only marked, not erased, so the ArrayIndex of the others stays right.
    // RefreshCanLaborList leaves marked items out of the grid.
    current->Text[0] = DeletedMark;
    RefreshCanLaborList();
    changed_ = true;
}

void frmCanLaborList::cmdPrint_Click() {
    if (!cmdPrint.Enabled) return;
    if (!CurrentItem()) {
        ui::Beep();
        return;
    }
    if (ui::MsgBox("Print Canned Labor List?", ui::vbYesNo | ui::vbQuestion, Title) != ui::vbYes) return;
    // Hands over the whole item list as it stands in memory, with unsaved changes and regardless
    // of the filter.
    PrintCannedLaborList(file_.Items);
}

// The first press opens the marking list; the second applies the shop rate to the marked items and
// brings the grid back, even when nothing was marked or a total did not fit.
void frmCanLaborList::cmdUpdateRate_Click() {
    if (!lstUpdate.Visible) {
        ShowUpdateList(true);
        return;
    }
    UpdateRates();
    ShowUpdateList(false);
}

// Works in two passes. The first figures the new total of each marked item and gives up if one
// does not fit; the second stores rates and totals. If the third of three marked items is too
// large, the first two keep their old rates as well.
void frmCanLaborList::UpdateRates() {
    const int32_t rate = common::SysRec.shop_rate;
    std::vector<size_t> marked;
    for (int i = 0; i < lstUpdate.ListCount(); ++i)
        if (lstUpdate.Selected(i)) marked.push_back(static_cast<size_t>(lstUpdate.ItemData(i)));
    if (marked.empty()) return;
    // Every total first, so that one beyond the field changes nothing at all.
    std::vector<int32_t> totals;
    for (size_t index : marked) {
        const std::optional<int32_t> total = LaborTotal(file_.Items[index].Hours, rate);
        if (!total) {
            ui::MsgBox("The total of " + basic::Trim(file_.Items[index].Text[0]) +
                           " at this rate is too large to be stored.\r\nNo rate was updated.",
                       ui::vbExclamation | ui::vbOKOnly, Title);
            return;
        }
        totals.push_back(*total);
    }
    for (size_t k = 0; k < marked.size(); ++k) {
        file_.Items[marked[k]].Rate = rate;
        file_.Items[marked[k]].Total = totals[k];
    }
    RefreshCanLaborList();
    // Set only once figures were really changed, so an empty or refused update causes no write on
    // closing.
    changed_ = true;
}

void frmCanLaborList::DataGrid1_DblClick() {
    if (!CurrentItem()) {
        ui::MsgBox("Must select entry in grid.", ui::vbExclamation | ui::vbOKOnly, Title);
        return;
    }
    if (MaintMode) cmdEdit_Click();
    else cmdSelect_Click();
}

} // namespace settings

namespace settings {

// Shows the list modally. OkPressed and the code are read before Unload while the window still
// holds them, and on a cancel the caller's code is left as it was.
bool PickCannedLabor(std::string& code) {
    frmCanLaborList list;
    list.MaintMode = false;
    list.Show(ui::vbModal);
    const bool picked = list.OkPressed;
    if (picked) code = list.txtCode.Text();
    list.Unload();
    return picked;
}

void MaintainCannedLabor() {
    frmCanLaborList list;
    list.MaintMode = true;
    list.Show(ui::vbModal);
    list.Unload();
}

} // namespace settings
