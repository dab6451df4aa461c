// customers/frmMakeModel.cpp -- the makes-and-models window.
#include "customers/frmMakeModel.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/LookupLists.h"
#include "common/MakesModels.h"
#include "common/WindowUtilities.h"

namespace customers {

namespace {

// Shows vehicle makes beside the models of the chosen make and stores additions and deletions as
// the buttons are clicked. The lists are filled from common::MakeTable and common::ModelTable,
// which Reload refreshes from the file. Selecting a make copies it to txtMake, and FillModels
// filters by that text, so the box rather than the list selection decides which models show. The
// button handlers check the boxes, run the store call through StoreOp and then bring the lists up
// to date. A caller sets InMake and InModel before showing the window and reads OutMake and
// OutModel once it has hidden.
constexpr int MakeModelMinWidth = 8430;
constexpr int MakeModelMinHeight = 4980;

// The hourglass from the start of a click to its end, whatever the outcome.
struct Hourglass {
    Hourglass() { ui::Screen.SetMousePointer(ui::vbHourglass); }
    ~Hourglass() { ui::Screen.SetMousePointer(ui::vbDefault); }
};

} // namespace

frmMakeModel::frmMakeModel() : ui::Form("frmMakeModel") {
    Caption = "Add Vehicle Make/Model";
    UseMinimumSize(MakeModelMinWidth, MakeModelMinHeight);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    SetWidth(MakeModelMinWidth);
    SetHeight(MakeModelMinHeight + 150);
    lblMakes.Caption = "Makes";
    lblModels.Caption = "Models";
    lblMake.Caption = "Make:";
    lblModel.Caption = "Model:";
    // A sorted list chooses the position of each new entry, so code that adds one asks NewIndex()
    // where it landed and does not assume the end.
    listMakes.Sorted = true;
    listModels.Sorted = true;
    // Twenty characters is also what the vehicle editor keeps of a make or model when it copies
    // them into its record.
    txtMake.MaxLength = 20;
    txtModel.MaxLength = 20;
    UseF1Empties({&txtMake, &txtModel});
    cmdAddMake.UseRole(ui::ButtonRole{}.WithCaption("Add Make"), [this] { cmdAddMake_Click(); });
    cmdAddModel.UseRole(ui::ButtonRole{}.WithCaption("Add Model"), [this] { cmdAddModel_Click(); });
    // Esc leaves as the close box does, handing nothing back.
    KeyPreview = true;
    cmdClose.UseRole(ui::ButtonRole{}.WithCaption("Close"), [this] { cmdClose_Click(); });
    cmdDelMake.UseRole({.Caption = "X", .ToolTipText = "Delete Make"}, [this] { cmdDelMake_Click(); });
    cmdDelModel.UseRole({.Caption = "X", .ToolTipText = "Delete Model"}, [this] { cmdDelModel_Click(); });

    lblMakes.Move(120, 240, 2415, 225);
    listMakes.Move(120, 480, 2415, 3960);
    lblModels.Move(2760, 240, 2415, 225);
    listModels.Move(2760, 480, 2415, 3960);
    lblMake.Move(5400, 600, 2415, 225);
    txtMake.Move(5400, 840, 2415, 285);
    cmdAddMake.Move(5400, 1200, 1215, 375);
    lblModel.Move(5400, 2040, 2415, 225);
    txtModel.Move(5400, 2280, 2415, 285);
    cmdAddModel.Move(5400, 2640, 1215, 375);
    cmdClose.Move(5400, 4080, 1215, 375);
    cmdDelMake.Move(7920, 840, 255, 255);
    cmdDelModel.Move(7920, 2280, 255, 255);

    listMakes.Click = [this] { listMakes_Click(); };
    listModels.Click = [this] { listModels_Click(); };
}

// The operation's result must convert to bool. False means either that the operation itself
// answered false or that it threw RuntimeError; only the second shows this message.
template <class Op>
bool frmMakeModel::StoreOp(Op op, const std::string& title) {
    try {
        return op();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The makes and models file could not be changed: " + e.Description(), ui::vbExclamation, title);
        return false;
    }
}

// The tables again from the file; a file that cannot be read leaves them empty.
bool frmMakeModel::Reload() {
    try {
        common::LoadMakes();
        return true;
    } catch (const basic::RuntimeError&) {
        // Both tables go together, so no model is left listed for a make that is not.
        common::MakeTable.clear();
        common::ModelTable.clear();
        return false;
    }
}

void frmMakeModel::Form_Load() {
    // FillMakes and FillModels compare trimmed names with these two, so " ALPHA " has to become
    // "ALPHA" here to be found.
    InMake = basic::Trim(InMake);
    InModel = basic::Trim(InModel);
    common::SetUpperCase(txtMake);
    common::SetUpperCase(txtModel);
    Reload();
    FillMakes();
    // Reached without a selection when InMake is blank or not on file; the first make is then
    // taken. An empty list stays unselected.
    if (listMakes.ListIndex() < 0 && listMakes.ListCount() > 0) listMakes.SetListIndex(0);
    FillModels();
}

void frmMakeModel::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // At the minimum height of 4980 this gives 3960, the height set in the constructor. The floor
    // of 600 keeps a very low window from producing a tiny or negative height.
    listMakes.Height = std::max(600, Height() - 1020);
    listModels.Height = listMakes.Height;
}

void frmMakeModel::FillMakes() {
    listMakes.Clear();
    for (const common::MakeEntry& m : common::MakeTable) {
        listMakes.AddItem(m.Name);
        // Selecting here runs listMakes_Click, which sets txtMake and fills the models while the
        // makes are still being added.
        if (basic::Trim(m.Name) == InMake) listMakes.SetListIndex(listMakes.NewIndex());
    }
}

void frmMakeModel::FillModels() {
    listModels.Clear();
    const std::string make = txtMake.Text();
    for (const common::ModelEntry& m : common::ModelTable) {
        if (basic::Trim(m.MakeName) != make) continue;
        const std::string model = basic::Trim(m.ModelName);
        listModels.AddItem(model);
        // Selecting the preset model also puts it in txtModel and enables its delete button,
        // through listModels_Click.
        if (model == InModel) listModels.SetListIndex(listModels.NewIndex());
    }
}

void frmMakeModel::listMakes_Click() {
    if (listMakes.ListIndex() < 0) return;
    txtMake.SetText(basic::Trim(listMakes.List(listMakes.ListIndex())));
    FillModels();
    // A make can be deleted only when it has no models, so this must follow FillModels.
    // cmdDelMake_Click repeats the test, because a make can also be typed without being selected.
    cmdDelMake.Enabled = listModels.ListCount() == 0;
}

void frmMakeModel::listModels_Click() {
    if (listModels.ListIndex() < 0) return;
    txtModel.SetText(basic::Trim(listModels.List(listModels.ListIndex())));
    cmdDelModel.Enabled = !txtModel.Text().empty();
}

// Gives the position in the list box, not in MakeTable, or -1. The comparison is exact, so callers
// pass trimmed text, and the position holds only until the list is changed or refilled.
int frmMakeModel::FindMake(const std::string& make) const {
    for (int i = 0; i < listMakes.ListCount(); ++i)
        if (basic::Trim(listMakes.List(i)) == make) return i;
    return -1;
}

void frmMakeModel::cmdAddMake_Click() {
    const std::string make = basic::Trim(txtMake.Text());
    if (make.empty()) {
        ui::MsgBox("Can not add a blank Make");
        return;
    }
    if (FindMake(make) >= 0) {
        ui::MsgBox(make + " is already a known Make - can not add again.");
        return;
    }
    // What AddMake returns is not looked at: the lambda answers true, so only a RuntimeError stops
    // the handler here.
    if (!StoreOp([&] { common::AddMake(make); return true; }, "")) return;
    listMakes.AddItem(make);
    // The new make becomes the selection, which empties the model list and enables cmdDelMake, as
    // it has no models yet.
    listMakes.SetListIndex(listMakes.NewIndex());
}

void frmMakeModel::cmdAddModel_Click() {
    const std::string make = basic::Trim(txtMake.Text());
    if (make.empty()) {
        ui::MsgBox("Can not add a Model to a blank Make.");
        return;
    }
    const int at = FindMake(make);
    if (at < 0) {
        ui::MsgBox("Make is invalid; can not add Model.");
        return;
    }
    const std::string model = basic::Trim(txtModel.Text());
    if (model.empty()) {
        ui::MsgBox("Can not add a blank Model.");
        return;
    }
    // The pair is what must be unique: the same model name may stand under two different makes.
    for (const common::ModelEntry& m : common::ModelTable) {
        if (basic::Trim(m.MakeName) == make && basic::Trim(m.ModelName) == model) {
            ui::MsgBox("Make and Model already exists; Can not add.");
            return;
        }
    }
    // The tables are not reloaded after this call. FillModels reads ModelTable, so the new model
    // appears below because AddModel has entered it there.
    if (!StoreOp([&] { return common::AddModel(make, model); }, "")) {
        ui::MsgBox("Make is invalid; can not add Model.");
        return;
    }
    // The list's selection fills the model list; an unchanged selection does not.
    if (listMakes.ListIndex() == at) {
        txtMake.SetText(make);
        FillModels();
        cmdDelMake.Enabled = listModels.ListCount() == 0;
    } else {
        listMakes.SetListIndex(at);
    }
    // Selecting the added model runs listModels_Click, so its delete button is ready at once.
    for (int i = 0; i < listModels.ListCount(); ++i)
        if (listModels.List(i) == model) listModels.SetListIndex(i);
}

void frmMakeModel::cmdDelMake_Click() {
    Hourglass busy;
    const std::string title = "Delete Make";
    const std::string make = basic::Trim(txtMake.Text());
    if (make.empty()) {
        ui::MsgBox("No Make specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    const int at = FindMake(make);
    if (at < 0) {
        ui::MsgBox("Invalid Make specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    // The typed make may differ from the selected one. The explicit FillModels covers a make that
    // was already selected, so the count tested next belongs to this make.
    listMakes.SetListIndex(at);
    FillModels();
    if (listModels.ListCount() > 0) {
        ui::MsgBox("Must delete all associated Models before deleting Make.", ui::vbExclamation, title);
        return;
    }
    if (ui::MsgBox("Are you sure you wish to delete\r\nMake: " + make + "?\r\n\r\nThis action can not be undone.",
                   ui::vbYesNo | ui::vbQuestion, title) != ui::vbYes)
        return;
    const bool deleted = StoreOp([&] { return common::DeleteMake(basic::Trim(txtMake.Text())); }, title);
    Reload();
    FillMakes();
    // The same position now holds the make that followed: with ALPHA, BRAVO, CHARLIE, deleting
    // position 0 selects BRAVO. After the last make is deleted the position is past the end and is
    // not used.
    if (at < listMakes.ListCount()) listMakes.SetListIndex(at);
    FillModels();
    txtModel.SetText("");
    if (!deleted)
        ui::MsgBox(make + " is no longer on file; the list shows the makes on file now.", ui::vbExclamation, title);
}

void frmMakeModel::cmdDelModel_Click() {
    Hourglass busy;
    const std::string title = "Delete Model";
    const std::string make = basic::Trim(txtMake.Text());
    if (make.empty()) {
        ui::MsgBox("No Make specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    const int at = FindMake(make);
    if (at < 0) {
        ui::MsgBox("Invalid Make specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    listMakes.SetListIndex(at);
    FillModels();
    const std::string model = txtModel.Text();
    if (model.empty()) {
        ui::MsgBox("No Model specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    int found = -1;
    // Stops at the first match. The list entry is raised to capitals because txtModel holds
    // capitals only.
    for (int i = 0; i < listModels.ListCount() && found < 0; ++i)
        if (basic::UCase(listModels.List(i)) == model) found = i;
    if (found < 0) {
        ui::MsgBox("Invalid Model specified - can not delete.", ui::vbExclamation, title);
        return;
    }
    if (ui::MsgBox("Are you sure you wish to delete\r\n\r\nMake: " + make + "\r\nModel: " + basic::Trim(model) +
                       "?\r\n\r\nThis action can not be undone.",
                   ui::vbYesNo | ui::vbQuestion, title) != ui::vbYes)
        return;
    listModels.SetListIndex(found);
    // Remembered before Reload and FillMakes, since refilling clears the list and with it the
    // selection.
    const int makeAt = listMakes.ListIndex();
    const bool deleted = StoreOp(
        [&] { return common::DeleteModel(basic::UCase(make), basic::UCase(basic::Trim(model))); }, title);
    Reload();
    FillMakes();
    if (makeAt >= 0 && makeAt < listMakes.ListCount()) listMakes.SetListIndex(makeAt);
    FillModels();
    txtModel.SetText("");
    if (!deleted)
        ui::MsgBox(make + " " + basic::Trim(model) + " is no longer on file; the lists show the file as it is now.",
                   ui::vbExclamation, title);
}

void frmMakeModel::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode != ui::vbKeyEscape || Shift != 0) return;
    // Zeroing the code marks the key as used. The window is hidden and not unloaded, so the caller
    // can still read the emptied results.
    KeyCode = 0;
    OutMake.clear();
    OutModel.clear();
    Hide();
}

void frmMakeModel::cmdClose_Click() {
    // The results come from the boxes, not the lists, so a name that was typed but never added is
    // handed back too.
    OutMake = basic::Trim(txtMake.Text());
    OutModel = basic::Trim(txtModel.Text());
    Hide();
}

} // namespace customers
