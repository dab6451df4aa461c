// payroll/frmPRWithhold.cpp -- the withholding tables editor.
#include "payroll/frmPRWithhold.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/Employees.h"
#include "common/Globals.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"

namespace payroll {

namespace {
// Edits the brackets of one combination of tax type, pay period and marital status in a grid. The
// grid itself takes no typing: four text boxes, one per column, are laid over the current cell as
// they get the focus and hand their text back as they lose it. rows_ holds the table as last read,
// while edits live in the grid until Apply turns its rows into brackets, saves them and reads the
// table again. Once something has changed, the lists are locked until Apply or Cancel, so the grid
// keeps belonging to the selected combination.
constexpr const char* Title = "Payroll Withholding Tables";
constexpr int RowHeight = 285;   // room for an edit box's text over a cell
constexpr const char* const Headings[] = {"Low", "High", "Percent", "Amount"};
} // namespace

frmPRWithhold::frmPRWithhold() : ui::Form("frmPRWithhold") {
    Caption = Title;
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(7470, 2355);
    SetWidth(7800);
    SetHeight(5400);
    lblTaxType.Caption = "Tax Type";
    lblPayPeriod.Caption = "Pay Period";
    lblMarital.Caption = "Marital Status";
    ui::Label* labels[] = {&lblTaxType, &lblPayPeriod, &lblMarital};
    ui::ComboBox* lists[] = {&Combo1, &Combo2, &Combo3};
    for (int k = 0; k < 3; ++k) {
        labels[k]->Move(120, 120 + 660 * k, 2535, 255);
        lists[k]->Style = 2;
        lists[k]->Move(120, 375 + 660 * k, 2535, 315);
        lists[k]->Click = [this] {
            // Form_Load selects list entries before the table is read; filling the grid then would
            // work from rows_ too early.
            if (!loading_) FillGrid();
        };
    }
    // Puts the catcher behind Amount again, so that Tab out of the last list lands in Low. With
    // the catcher in front of Low, it would take the focus first.
    Combo3.GotFocus = [this] { SetTabOrder(false); };
    // F10 takes the edit box's text into its cell before it applies (Form_KeyDown).
    cmdApply.UseRole(ui::ButtonRole{.Caption = "Apply", .ToolTipText = "Apply changes <F10>"}.WithKey(0),
                     [this] { cmdApply_Click(); });
    cmdClose.UseRole({.Caption = "Close", .ToolTipText = "Close window <Esc>", .Cancel = true},
                     [this] { cmdClose_Click(); });
    cmdInsert.UseRole({.Caption = "Insert Row"}, [this] { cmdInsert_Click(); });
    cmdDelete.UseRole({.Caption = "Delete Row"}, [this] { cmdDelete_Click(); });

    MSFlexGrid1.SetCols(4);
    MSFlexGrid1.FixedCols = 0;
    MSFlexGrid1.FixedRows = 1;
    // Keyboard users move through the edit boxes, so Tab must not stop on the grid.
    MSFlexGrid1.TabStop = false;
    MSFlexGrid1.Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid1.Scroll = [this] { MSFlexGrid1_Scroll(); };
    for (int col = 0; col < 4; ++col) {
        ui::TextBox& box = EditBox(col);
        box.Alignment = ui::vbRightJustify;
        box.GotFocus = [this, col] { EditBox_GotFocus(col); };
        box.Validate = [this, col](bool& Cancel) { EditBox_Validate(col, Cancel); };
        box.LostFocus = [this, col] { EditBox_LostFocus(col); };
    }
    txtEol.GotFocus = [this] { txtEol_GotFocus(); };
    SetTabOrder(false);
    Form_Resize();
    // The boxes wait behind the grid until a cell is edited; the catcher stays there.
    for (int col = 0; col < 4; ++col) EditBox(col).Move(MSFlexGrid1.Left + 60, MSFlexGrid1.Top + 60, 900, 285);
    txtEol.Move(MSFlexGrid1.Left + 60, MSFlexGrid1.Top + 60, 60, 60);
}

// A column outside 0 to 3 is clamped to the nearest box: -1 gives txtLow and 4 gives txtAmount.
ui::TextBox& frmPRWithhold::EditBox(int col) {
    ui::TextBox* boxes[] = {&txtLow, &txtHigh, &txtPercent, &txtAmount};
    return *boxes[std::clamp(col, 0, 3)];
}

// Tax Type, Pay Period, Marital Status, the four boxes, with the end-of-row catcher just
// before Low (Shift+Tab out of Low reaches it) or just after Amount (Tab out of Amount), then
// the buttons.
void frmPRWithhold::SetTabOrder(bool eolBeforeLow) {
    std::vector<ui::Control*> order{&Combo1, &Combo2, &Combo3};
    if (eolBeforeLow) order.push_back(&txtEol);
    for (int col = 0; col < 4; ++col) order.push_back(&EditBox(col));
    if (!eolBeforeLow) order.push_back(&txtEol);
    order.insert(order.end(), {&cmdInsert, &cmdDelete, &cmdApply, &cmdClose});
    TabOrder(order);
}

// ---- opening -------------------------------------------------------------------------------

void frmPRWithhold::Form_Load() {
    loading_ = true;
    Combo1.Clear();
    for (const char* t : {"Federal", "State", "Local"}) Combo1.AddItem(t);
    Combo1.SetListIndex(0);
    Combo2.Clear();
    // The entry's position is its pay period code, which Selected reads back from the list index,
    // so the order must not change.
    for (int code = 0; code <= 8; ++code) Combo2.AddItem(common::PayPeriodNames[static_cast<size_t>(code)]);
    Combo2.SetListIndex(0);
    Combo3.Clear();
    for (const char* t : {"Single", "Married"}) Combo3.AddItem(t);
    Combo3.SetListIndex(0);
    for (int col = 0; col < 4; ++col) EditBox(col).ZOrder(1);
    txtEol.ZOrder(1);
    unreadable_ = false;
    try {
        LoadPayTab();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The withholding table ") + Payroll::PayTabFileName + " could not be read.\r\n" + e.what(),
                   ui::vbExclamation, Title);
        // Remembered rather than acted on here: Form_Activate hides the window once it is shown.
        unreadable_ = true;
    }
    // Called directly because loading_ has kept the lists' Click handlers from filling the grid.
    FillGrid();
    loading_ = false;
    MarkUnchanged();
}

void frmPRWithhold::Form_Activate() {
    // Edits over a table that was not read would replace brackets nobody saw.
    if (unreadable_) Hide();
}

void frmPRWithhold::LoadPayTab() {
    // If the read throws, the assignment does not happen and rows_ keeps its former content.
    rows_ = Payroll::ReadPayTab();
    SortPayTab(rows_);
}

PayTabCombination frmPRWithhold::Selected() const {
    // No selection is -1 and counts as entry 0. The max has to come before the cast, which would
    // turn -1 into 255.
    return {static_cast<uint8_t>(std::max(0, Combo1.ListIndex())), static_cast<uint8_t>(std::max(0, Combo2.ListIndex())),
            static_cast<uint8_t>(std::max(0, Combo3.ListIndex()))};
}

// Rebuilds the grid from rows_, dropping whatever was typed into it. Cancel relies on this to undo
// edits.
void frmPRWithhold::FillGrid() {
    ui::FlexGrid& g = MSFlexGrid1;
    g.Clear();
    g.SetRows(2);
    g.SetCols(4);
    g.FixedCols = 0;
    g.FixedRows = 1;
    for (int col = 0; col < 4; ++col) {
        g.SetColAlignment(col, ui::vbRightJustify);
        g.SetTextMatrix(0, col, Headings[col]);
    }
    g.SetCol(0);
    std::vector<Payroll::PayTabRec> view = RowsOf(rows_, Selected());
    // Noted before the view is cut, since its size no longer tells afterwards; cmdApply_Click
    // refuses to save while this is set.
    tooMany_ = view.size() > static_cast<size_t>(MaxBrackets);
    if (tooMany_) view.resize(MaxBrackets);
    // Two extra rows: the heading and a blank one at the end for a new bracket. Three brackets
    // give 5 rows, with the blank in row 4.
    g.SetRows(static_cast<int>(view.size()) + 2);
    for (size_t k = 0; k < view.size(); ++k) {
        const std::array<std::string, 4> cells = CellTextsOf(view[k]);
        for (int col = 0; col < 4; ++col) g.SetTextMatrix(static_cast<int>(k) + 1, col, cells[static_cast<size_t>(col)]);
    }
    for (int r = 0; r < g.Rows(); ++r) g.SetRowHeight(r, RowHeight);
    g.SetRow(1);
    g.SetTopRow(1);
    g.SetLeftCol(0);
    if (tooMany_)
        ui::MsgBox("This combination holds more than " + std::to_string(MaxBrackets) +
                       " brackets; only the first are shown, and it cannot be changed here.",
                   ui::vbExclamation, Title);
}

// ---- the two states ------------------------------------------------------------------------

void frmPRWithhold::MarkChanged() {
    // Locking the lists is what protects the edits, because choosing another entry would refill
    // the grid over them.
    changed_ = true;
    cmdApply.Enabled = true;
    for (ui::ComboBox* c : {&Combo1, &Combo2, &Combo3}) c->Enabled = false;
    // The caption is more than text: cmdClose_Click compares it to decide between undoing and
    // closing.
    cmdClose.Caption = "Cancel";
    cmdClose.ToolTipText = "Cancel updates <Esc>";
}

void frmPRWithhold::MarkUnchanged() {
    changed_ = false;
    cmdApply.Enabled = false;
    for (ui::ComboBox* c : {&Combo1, &Combo2, &Combo3}) c->Enabled = true;
    cmdClose.Caption = "Close";
    cmdClose.ToolTipText = "Close window <Esc>";
}

// Records which cell the edit box stands for. EditBox_LostFocus writes to this cell rather than to
// the grid's current one, which may have moved by then.
void frmPRWithhold::RememberCell() {
    rememberedCol_ = MSFlexGrid1.Col();
    rememberedRow_ = MSFlexGrid1.Row();
}

// ---- editing a cell ------------------------------------------------------------------------

void frmPRWithhold::PlaceEditBox(int col) {
    ui::FlexGrid& g = MSFlexGrid1;
    ui::TextBox& box = EditBox(col);
    // Cell positions are relative to the grid, so the grid's own corner is added to get a position
    // on the form.
    box.Move(g.Left + g.CellLeft(), g.Top + g.CellTop(), g.CellWidth(), g.CellHeight());
    // The cell's text replaces the box's, so typing that has not reached the cell yet is lost if
    // the box is placed again.
    box.SetText(g.Text());
    box.ZOrder(0);
}

void frmPRWithhold::EditBox_GotFocus(int col) {
    editing_ = true;
    // The box decides the column and the grid keeps its row, so Tab from Low to High stays on the
    // same bracket. The cell is remembered after this move, not before.
    MSFlexGrid1.SetCol(col);
    RememberCell();
    PlaceEditBox(col);
    ui::TextBox& box = EditBox(col);
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
    // The catcher must sit on the side where the focus can leave the row: before Low here, after
    // Amount below. The two middle columns leave the order alone.
    if (col == 0) SetTabOrder(true);
    if (col == 3) SetTabOrder(false);
}

// An invalid amount keeps the focus in the box, with a beep and no message.
void frmPRWithhold::EditBox_Validate(int col, bool& Cancel) {
    if (common::IsValidAmount(EditBox(col).Text())) return;
    ui::Beep();
    Cancel = true;
}

void frmPRWithhold::EditBox_LostFocus(int col) {
    editing_ = false;
    replacePending_ = false;
    ui::TextBox& box = EditBox(col);
    ui::FlexGrid& g = MSFlexGrid1;
    // The text goes back only if the remembered cell is in this box's column, its row still exists
    // and the text differs. The last test lets a user tab through cells without marking the table
    // as changed.
    if (rememberedCol_ == col && rememberedRow_ < g.Rows() && box.Text() != g.TextMatrix(rememberedRow_, col)) {
        g.SetTextMatrix(rememberedRow_, col, box.Text());
        MarkChanged();
    }
    box.ZOrder(1);
}

// Keeps the row being edited inside the grid's view; the scroll places the box again.
void frmPRWithhold::ShowRow(int row) {
    ui::FlexGrid& g = MSFlexGrid1;
    // Rows that fit below the heading, less one to spare. A grid 4380 high gives (4380 - 285) /
    // 285 = 14, less 1 = 13. With row 1 on top, going to row 14 then makes row 2 the top one.
    const int visible = std::max(1, (g.Height - RowHeight) / RowHeight - 1);
    if (row < g.TopRow()) g.SetTopRow(std::max(1, row));
    else if (row >= g.TopRow() + visible) g.SetTopRow(std::max(1, row - visible + 1));
}

bool frmPRWithhold::RoomForRow() {
    // Rows() - 1 leaves out the heading but counts the blank last row, hence the + 1. A grid with
    // MaxBrackets filled rows and its blank row is full.
    if (MSFlexGrid1.Rows() - 1 < MaxBrackets + 1) return true;
    ui::MsgBox("A combination holds at most " + std::to_string(MaxBrackets) + " brackets.", ui::vbExclamation, Title);
    return false;
}

// The catcher passes the focus straight on to another row. The grid's column tells the direction,
// because EditBox_GotFocus set it to 3 for Amount or 0 for Low.
void frmPRWithhold::txtEol_GotFocus() {
    ui::FlexGrid& g = MSFlexGrid1;
    const int r = g.Row();
    if (g.Col() != 0) {   // Tab out of Amount
        if (r == g.Rows() - 1) {
            if (!RoomForRow()) {
                // No row can be added, so the focus goes back to the box it came from.
                txtAmount.SetFocus();
                return;
            }
            // Tab out of the last row grows the grid by one, so that brackets can be typed one
            // after another without Insert.
            g.SetRows(g.Rows() + 1);
            g.SetRowHeight(g.Rows() - 1, RowHeight);
        }
        g.SetRow(r + 1);
        RememberCell();
        // The box is placed when it takes the focus below. Should the grid scroll after that, this
        // flag lets MSFlexGrid1_Scroll place it once more.
        replacePending_ = true;
        ShowRow(r + 1);
        txtLow.SetFocus();
    } else {   // Shift+Tab out of Low
        // Above row 1 there is only the heading, so the way back leads to the last list.
        if (r <= 1) {
            RememberCell();
            replacePending_ = true;
            // While edits are unapplied the lists are off: the focus stays in the row.
            if (Combo3.Enabled) Combo3.SetFocus();
            else txtLow.SetFocus();
            return;
        }
        g.SetRow(r - 1);
        RememberCell();
        replacePending_ = true;
        ShowRow(r - 1);
        txtAmount.SetFocus();
    }
}

void frmPRWithhold::MSFlexGrid1_Click() {
    RememberCell();
    if (MSFlexGrid1.Row() < MSFlexGrid1.FixedRows) return;   // a heading moves nothing
    ui::TextBox& box = EditBox(MSFlexGrid1.Col());
    // A box that already has the focus would get no new GotFocus, so it is placed by hand here.
    if (ActiveControl() == &box) PlaceEditBox(MSFlexGrid1.Col());   // already there: only moved
    else if (box.Enabled) box.SetFocus();
}

void frmPRWithhold::MSFlexGrid1_Scroll() {
    // Only a scroll that follows a change of row may place the box again. On other scrolls,
    // reloading the cell's text would wipe out what is being typed.
    if (!editing_ || !replacePending_) return;
    RememberCell();
    PlaceEditBox(MSFlexGrid1.Col());
    replacePending_ = false;
}

// ---- commands ------------------------------------------------------------------------------

void frmPRWithhold::cmdInsert_Click() {
    if (!RoomForRow()) return;
    ui::FlexGrid& g = MSFlexGrid1;
    // The new row goes above the current one; with the heading current it goes to row 1. Inserting
    // alone does not mark a change, which comes when text typed into the row reaches its cell.
    const int at = std::max(g.Row(), 1);
    g.AddItem("", at);
    g.SetRowHeight(at, RowHeight);
    g.SetRow(at);
    g.SetCol(0);
    // Runs the click handler to remember the new cell and put the focus into its Low box.
    MSFlexGrid1_Click();
}

void frmPRWithhold::cmdDelete_Click() {
    ui::FlexGrid& g = MSFlexGrid1;
    if (g.Row() < 1) g.SetRow(1);
    // Deleting the last row first adds a blank one, so a row for typing remains. With 2 rows and
    // row 1 current, the count goes to 3 and back to 2.
    if (g.Row() == g.Rows() - 1) {
        g.AddItem("");
        g.SetRowHeight(g.Rows() - 1, RowHeight);
    }
    g.RemoveItem(g.Row());
    if (g.Row() >= g.Rows()) g.SetRow(g.Rows() - 1);
    // Marked here because a removed row leaves no cell text for EditBox_LostFocus to compare.
    MarkChanged();
    g.SetCol(0);
    MSFlexGrid1_Click();
}

// Returns false only when an edit box had the focus and its check refused to let go. With the
// focus elsewhere there is nothing to hand over.
bool frmPRWithhold::LeaveEditBox() {
    ui::Control* focus = ActiveControl();
    for (int col = 0; col < 4; ++col) {
        if (focus != &EditBox(col)) continue;
        MSFlexGrid1.SetFocus();   // its check, then its text into the cell
        return ActiveControl() != focus;
    }
    return true;
}

void frmPRWithhold::cmdApply_Click() {
    // The grid holds just the first MaxBrackets rows, so it does not stand for the whole
    // combination and must not be saved as if it did.
    if (tooMany_) {
        ui::MsgBox("This combination holds more than " + std::to_string(MaxBrackets) +
                       " brackets and cannot be changed here.",
                   ui::vbExclamation, Title);
        return;
    }
    const PayTabCombination combo = Selected();
    std::vector<Payroll::PayTabRec> brackets;
    const ui::FlexGrid& g = MSFlexGrid1;
    // Starts below the heading and converts the whole grid before anything is saved, so one bad
    // row stops the save with the edits still in place.
    for (int r = 1; r < g.Rows(); ++r) {
        std::array<std::string, 4> cells;
        for (int col = 0; col < 4; ++col) cells[static_cast<size_t>(col)] = g.TextMatrix(r, col);
        if (IsSkippedRow(cells)) continue;
        Payroll::PayTabRec row;
        std::string problem;
        if (!BracketOf(cells, combo, row, problem)) {
            ui::MsgBox(problem + "\r\nNothing was saved.", ui::vbExclamation, Title);
            return;
        }
        brackets.push_back(row);
    }
    if (SaveCombination(combo, brackets, Title) != PayTabSave::Saved) return;   // told; the edits stay
    try {
        // Reads the file back so that rows_ and the grid show what was stored, in sorted order.
        LoadPayTab();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The table was saved but could not be read again.\r\n") + e.what(), ui::vbExclamation,
                   Title);
    }
    FillGrid();
    MarkUnchanged();
}

void frmPRWithhold::cmdClose_Click() {
    // With edits pending the caption is "Cancel": the first press restores the grid from rows_,
    // without reading the file, and a second one closes the window.
    if (cmdClose.Caption == "Close") {
        Hide();
        return;
    }
    FillGrid();
    MarkUnchanged();
}

void frmPRWithhold::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode != ui::vbKeyF10) return;
    KeyCode = 0;
    // An edit box's text reaches its cell before the grid is applied, as a click on Apply.
    if (!LeaveEditBox()) return;
    cmdApply_Click();
}

void frmPRWithhold::Form_Resize() {
    // A minimized window has no useful size to arrange by.
    if (WindowState() == ui::vbMinimized) return;
    try {
        const int w = Width(), h = Height();
        // The grid takes the space right of the lists and above the buttons, with a floor of 600
        // so that a small window gives no negative size. A width of 7800 gives 7800 - 3015 = 4785.
        MSFlexGrid1.Move(2895, 120, std::max(600, w - 3015), std::max(600, h - 1020));
        cmdApply.Move(120, h - 915, 1200, 375);
        cmdClose.Move(1455, h - 915, 1200, 375);
        cmdInsert.Move(w - 2790, h - 795, 1200, 375);
        cmdDelete.Move(w - 1470, h - 795, 1200, 375);
        // Four equal columns by whole-number division: (4785 - 350) / 4 = 1108.
        const int colWidth = std::max(300, (MSFlexGrid1.Width - 350) / 4);
        for (int col = 0; col < 4; ++col) MSFlexGrid1.SetColWidth(col, colWidth);
    } catch (const basic::RuntimeError&) {
        // arranging never stops the window
    }
}

} // namespace payroll
