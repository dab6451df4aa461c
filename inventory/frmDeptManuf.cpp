// inventory/frmDeptManuf.cpp -- the department and manufacturer maintenance window.
#include "inventory/frmDeptManuf.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/RetryLocked.h"
#include "common/WindowUtilities.h"

namespace inventory {

namespace {

// Marks kept as item data in the list of names. A name marked FromFile can be changed or deleted;
// one with either of the other marks has a pending operation and has to be undone first.
constexpr int FromFile = 0, AddedHere = 1, ChangedHere = 2;

// A pending row is a three-letter kind, a space and the name, so "Add BRAKES" gives "BRAKES". A
// row of four characters or fewer gives an empty name instead of a substr past the end.
std::string NameOf(const std::string& row) { return row.size() > 4 ? row.substr(4) : std::string(); }

bool LessNoCase(const std::string& a, const std::string& b) { return basic::UCase(a) < basic::UCase(b); }

} // namespace

// Replays the pending rows in order on the names given, so changes others have made to the file in
// the meantime are kept. Names A and B with the rows "Chg B", "New C" and "Add D" become A, C and
// D. A row of another kind, such as a "New" without its "Chg", is passed over.
std::vector<std::string> ApplyPendingRows(std::vector<std::string> names, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string kind = rows[r].substr(0, 3);
        const std::string name = NameOf(rows[r]);
        if (kind == "Add") {
            names.push_back(name);
        } else if (kind == "Chg" && r + 1 < rows.size()) {
            // A change takes two rows, old name then new. Moving r on here consumes the second,
            // and the check on r + 1 above keeps it in range.
            const std::string to = NameOf(rows[++r]);
            // If the old name is no longer there, the new one is added, so the operator's entry is
            // not lost. A delete of a missing name does nothing.
            auto it = std::find(names.begin(), names.end(), name);
            if (it != names.end()) *it = to;
            else names.push_back(to);
        } else if (kind == "Del") {
            auto it = std::find(names.begin(), names.end(), name);
            if (it != names.end()) names.erase(it);
        }
    }
    // Upper and lower case sort together, and the stable sort leaves names that differ in case
    // alone in the order they had.
    std::stable_sort(names.begin(), names.end(), LessNoCase);
    return names;
}

// Each Side groups the controls of one tab with a flag for departments, so a single set of
// handlers serves both tabs.
frmDeptManuf::frmDeptManuf()
    : ui::Form("frmDeptManuf"),
      dept_{listDept, listDeptMod, txtDept, lblDOperation, cmdDeptAdd, cmdDeptChg, cmdDeptDel, cmdDeptUndo,
            cmdDeptUpdOk, cmdDeptUpdCancel, true},
      manu_{listManu, listManuMod, txtManu, lblMOperation, cmdManuAdd, cmdManuChg, cmdManuDel, cmdManuUndo,
            cmdManuUpdOk, cmdManuUpdCancel, false} {
    Caption = "Dept. / Manuf. Maint.";
    UseMinimumSize(8205, 6030);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    // Esc closes, asking about pending updates; it never saves unasked.
    UseOkCancelKeys(nullptr, &cmdClose);
    SetWidth(8205);
    SetHeight(6030);
    // The order of these two calls gives departments tab 0 and manufacturers tab 1, the numbers
    // used when the controls are placed.
    SSTab1.AddTab("Departments");
    SSTab1.AddTab("Manufacturers");
    cmdSave.UseRole(common::SaveRole.WithTip("Save both lists and close"), [this] { cmdSave_Click(); });
    cmdClose.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdClose_Click(); });

    // The tab control fills the window above the two buttons; each tab holds the names at
    // the left, the pending operations at the right, the edit field and the buttons below.
    for (Side* s : {&dept_, &manu_}) {
        const int tab = s->dept ? 0 : 1;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&s->list, &s->mod, &s->txt, &s->op, &s->add,
                                                                 &s->chg, &s->del, &s->undo, &s->ok, &s->cancel})
            SSTab1.Place(*c, tab);
        // A sorted list chooses the place of a new name itself, which is why AddName asks for the
        // new index before it sets the mark.
        s->list.Sorted = true;
        s->txt.MaxLength = 20;
        s->txt.UpperCase = true;
        for (ui::Control* c : std::initializer_list<ui::Control*>{&s->list, &s->mod, &s->txt}) c->Font.Name = "Courier New";
        s->add.Caption = "Add";
        // The pointer s is captured by value. It refers to a member of the form and outlives the
        // loop, whereas a reference to the loop variable would not.
        s->add.Click = [this, s] { Add_Click(*s); };
        s->chg.Caption = "Change";
        s->chg.Click = [this, s] { Chg_Click(*s); };
        s->del.Caption = "Delete";
        s->del.Click = [this, s] { Del_Click(*s); };
        s->undo.Caption = "Undo";
        s->undo.Click = [this, s] { Undo_Click(*s); };
        s->ok.Caption = "OK";
        s->ok.Click = [this, s] { Ok_Click(*s); };
        s->cancel.Caption = "Cancel";
        // Nothing is recorded before OK is pressed, so cancelling just means going back to the
        // resting state.
        s->cancel.Click = [this, s] { Browse(*s); };
        s->list.Click = [this, s] { List_Click(*s); };
        s->mod.Click = [this, s] { Mod_Click(*s); };

        s->list.Width = s->mod.Width = 3600;
        s->list.Height = s->mod.Height = 2760;
        s->txt.Width = 3000;
        s->op.Width = 1800;
        for (ui::CommandButton* b : {&s->add, &s->chg, &s->del, &s->undo, &s->ok, &s->cancel}) b->Width = 1100;
        ui::Layout page(SSTab1);
        page.RowGap = 120;
        page.Space(360);   // under the tab captions
        page.Across({&s->list, &s->mod}).Across({&s->txt, &s->op});
        page.Across({&s->add, &s->chg, &s->del, &s->undo, &s->ok, &s->cancel});
    }
    cmdSave.Width = cmdClose.Width = 1100;
    ui::Layout lay(*this);
    lay.Fill(SSTab1, 7800, 4800);
    lay.Buttons({&cmdSave, &cmdClose});
    lay.Fit();
}

void frmDeptManuf::Form_Load() {
    // While this is set, the click handlers and Focus return at once, so filling the lists does
    // not act like an operator's click.
    loading_ = true;
    // A list whose file is missing starts empty; its Save makes the file.
    for (auto load : {&common::LoadDepartments, &common::LoadManufacturers}) {
        // Each list has its own try, so a missing department file does not keep the manufacturers
        // from loading. Errors other than a missing file are passed on.
        try {
            load();
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrFileNotFound) throw;
            (load == &common::LoadDepartments ? common::DeptNames : common::ManufNames).clear();
        }
    }
    for (Side* s : {&dept_, &manu_}) {
        s->list.Clear();
        s->mod.Clear();
        for (const std::string& n : s->dept ? common::DeptNames : common::ManufNames) AddName(*s, n, FromFile);
        common::SetUpperCase(s->txt);
        Browse(*s);
    }
    loading_ = false;
}

void frmDeptManuf::Focus(ui::Control& c) {
    if (loading_ || !Visible()) return;
    try {
        c.SetFocus();
    } catch (const std::exception&) {
        // a control on the other tab cannot take the focus: it stays where it is
    }
}

// Sets all six buttons in one call, so no state is left over from the step before. OK and Cancel
// go together: they are on while an operation waits to be confirmed.
void frmDeptManuf::Buttons(Side& s, bool add, bool chg, bool del, bool undo, bool okCancel) {
    s.add.Enabled = add;
    s.chg.Enabled = chg;
    s.del.Enabled = del;
    s.undo.Enabled = undo;
    s.ok.Enabled = okCancel;
    s.cancel.Enabled = okCancel;
}

// The resting state, with Add alone enabled. Clearing the operation caption matters, because
// Ok_Click reads it to decide what to do.
void frmDeptManuf::Browse(Side& s) {
    Buttons(s, true, false, false, false, false);
    s.op.Caption = "";
    s.txt.SetText("");
    Focus(s.add);
}

void frmDeptManuf::List_Click(Side& s) {
    if (loading_ || s.list.ListIndex() < 0) return;
    s.txt.SetText(basic::Trim(s.list.List(s.list.ListIndex())));
    s.txt.Enabled = false;
    // The name comes from a pending add or change. Change and Delete stay off and a beep tells the
    // operator; the way back is Undo in the other list.
    if (s.list.ItemData(s.list.ListIndex()) != FromFile) {
        Buttons(s, true, false, false, false, false);
        ui::Beep();
        return;
    }
    Buttons(s, true, true, true, false, false);
}

void frmDeptManuf::Mod_Click(Side& s) {
    if (loading_ || s.mod.ListIndex() < 0) return;
    const int r = s.mod.ListIndex();
    // A change is two rows, and Undo works from the "New" one. A click on the "Chg" row is
    // therefore moved down to its partner.
    if (s.mod.List(r).rfind("Chg ", 0) == 0 && r + 1 < s.mod.ListCount()) s.mod.SetListIndex(r + 1);
    Buttons(s, false, false, false, true, false);
    s.txt.Enabled = false;
}

void frmDeptManuf::Add_Click(Side& s) {
    s.op.Caption = "Adding...";
    s.txt.SetText("");
    s.txt.Enabled = true;
    Buttons(s, false, false, false, false, true);
    Focus(s.txt);
}

void frmDeptManuf::Chg_Click(Side& s) {
    if (s.list.ListIndex() < 0) {
        ui::MsgBox(s.dept ? "Must select a department in order to change it."
                          : "Must select a manufacturer in order to change.",
                   ui::vbOKOnly | ui::vbInformation, Caption);
        return;
    }
    s.op.Caption = "Changing...";
    s.txt.SetText(basic::Trim(s.list.List(s.list.ListIndex())));
    s.txt.Enabled = true;
    Buttons(s, false, false, false, false, true);
    Focus(s.txt);
}

void frmDeptManuf::Del_Click(Side& s) {
    if (s.list.ListIndex() < 0) {
        ui::MsgBox(s.dept ? "Must select a department in order to delete it."
                          : "Must select a manufacturer in order to delete.",
                   ui::vbOKOnly | ui::vbInformation, Caption);
        return;
    }
    s.op.Caption = "Deleting...";
    s.txt.SetText(basic::Trim(s.list.List(s.list.ListIndex())));
    // The field shows the name to be deleted but cannot be edited, so OK acts on the name that was
    // selected.
    s.txt.Enabled = false;
    Buttons(s, false, false, false, false, true);
    Focus(s.ok);
}

void frmDeptManuf::Undo_Click(Side& s) {
    if (s.mod.ListIndex() < 0) {
        ui::MsgBox("Must select a modified item in order to Undo it.", ui::vbOKOnly | ui::vbInformation, Caption);
        return;
    }
    s.op.Caption = "Undoing...";
    s.txt.SetText(NameOf(s.mod.List(s.mod.ListIndex())));
    Buttons(s, false, false, false, false, true);
    Focus(s.ok);
}

void frmDeptManuf::AddName(Side& s, const std::string& name, int mark) {
    s.list.AddItem(name);
    s.list.SetItemData(s.list.NewIndex(), mark);
}

// Compares the mark as well as the name: undoing the add of BRAKES must not remove a BRAKES that
// came from the file. One matching entry is removed per call.
void frmDeptManuf::RemoveName(Side& s, const std::string& name, int mark) {
    for (int i = 0; i < s.list.ListCount(); ++i) {
        if (basic::Trim(s.list.List(i)) == name && s.list.ItemData(i) == mark) {
            s.list.RemoveItem(i);
            return;
        }
    }
}

void frmDeptManuf::Ok_Click(Side& s) {
    const std::string name = basic::Trim(s.txt.Text());
    // The caption doubles as the state of the window, so its texts here must match those set by
    // the four button handlers.
    const std::string op = s.op.Caption;
    if (name.empty()) {
        ui::MsgBox(std::string(s.dept ? "Must have a Department when " : "Must have a Manufacturer when ") + op,
                   ui::vbOKOnly | ui::vbInformation, Caption);
        return;
    }
    const int sel = s.list.ListIndex();
    if (op == "Adding...") {
        s.mod.AddItem("Add " + name);
        AddName(s, name, AddedHere);
    } else if (op == "Changing..." && sel >= 0) {
        // The old name is noted while it is still in the list. The replacement goes in at sel,
        // which pushes the old entry to sel + 1, where it is then removed.
        s.mod.AddItem("Chg " + basic::Trim(s.list.List(sel)));
        s.mod.AddItem("New " + name);
        s.list.AddItem(name, sel);
        s.list.SetItemData(sel, ChangedHere);
        s.list.RemoveItem(sel + 1);
    } else if (op == "Deleting..." && sel >= 0) {
        s.mod.AddItem("Del " + name);
        s.list.RemoveItem(sel);
    } else if (op == "Undoing..." && s.mod.ListIndex() >= 0) {
        const int r = s.mod.ListIndex();
        const std::string row = s.mod.List(r);
        const std::string kind = row.substr(0, 3);
        if (kind == "Add") {
            RemoveName(s, NameOf(row), AddedHere);
            s.mod.RemoveItem(r);
        } else if (kind == "New" && r > 0) {
            RemoveName(s, NameOf(row), ChangedHere);
            // The old name is read from the row above before either row goes. Row r is removed
            // first, since removing r - 1 would shift it.
            AddName(s, NameOf(s.mod.List(r - 1)), FromFile);
            s.mod.RemoveItem(r);
            s.mod.RemoveItem(r - 1);
        } else if (kind == "Del") {
            // Delete is enabled for names from the file, so the restored name gets that mark and
            // can be changed or deleted again.
            AddName(s, NameOf(row), FromFile);
            s.mod.RemoveItem(r);
        }
    }
    common::SetListScrollWidth(s.list, *this);
    common::SetListScrollWidth(s.mod, *this);
    Browse(s);
}

// The file as it is now, with this tab's operations applied, under one hold; the list in
// memory becomes what was written. False (after a message) when it could not be written.
bool frmDeptManuf::WriteList(Side& s) {
    std::vector<std::string> rows;
    for (int i = 0; i < s.mod.ListCount(); ++i) rows.push_back(s.mod.List(i));
    const char* file = s.dept ? "ZRDEPART.DAT" : "ZRMANUFA.DAT";
    std::vector<std::string>& names = s.dept ? common::DeptNames : common::ManufNames;
    // Declared outside the callback so that the result is at hand once the file has been written.
    std::vector<std::string> written;
    try {
        common::RetryLocked(
            [&] {
                files::UpdateWhole(common::DataDir + file, [&](std::string& text) {
                    // The names are the file's first line; anything after it is replaced. Each
                    // attempt starts from the text just read and assigns the result afresh, so
                    // trying again after a lock does not apply the rows twice.
                    written = ApplyPendingRows(common::SplitNameLine(text.substr(0, text.find_first_of("\r\n"))), rows);
                    text = common::JoinNameLine(written) + "\r\n";
                });
            },
            [&](const basic::RuntimeError&) {
                // OK tries again. Cancel gives up, and the error is then reported by the handler
                // below as a failed save.
                return ui::MsgBox(std::string(file) + " locked by another user.\r\nClick OK to try again, or CANCEL to exit.",
                                  ui::vbOKCancel | ui::vbExclamation, Caption) == ui::vbOK;
            });
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(file) + " was not saved.\r" + std::to_string(e.Number()) + ": " + e.Description(),
                   ui::vbOKOnly | ui::vbExclamation, Caption);
        return false;
    }
    // Memory and the pending rows change after a successful write. After a failure the rows are
    // still there for another try.
    names = written;
    s.mod.Clear();
    return true;
}

void frmDeptManuf::cmdSave_Click() {
    // Both files are written even without pending rows. If the second one fails, the window stays
    // open; the first tab's rows are already cleared, so saving again does not repeat them.
    if (!WriteList(dept_) || !WriteList(manu_)) return;
    Hide();
}

void frmDeptManuf::cmdClose_Click() {
    for (Side* s : {&dept_, &manu_}) {
        if (s->mod.ListCount() == 0) continue;
        const int answer = ui::MsgBox(std::string(s->dept ? "There are pending department updates."
                                                           : "There are pending manufacturer updates.") +
                                          "\r\r" + "Would you like to save them before closing?",
                                      ui::vbQuestion | ui::vbYesNoCancel, Caption);
        // Cancel keeps the window open, but departments saved by an earlier Yes stay saved. No
        // goes on to the next tab without writing.
        if (answer == ui::vbCancel) return;
        if (answer == ui::vbYes && !WriteList(*s)) return;
    }
    Hide();
}

} // namespace inventory
