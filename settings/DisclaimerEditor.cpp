// settings/DisclaimerEditor.cpp -- load, reset, change state and save of a disclaimer file.
#include "settings/DisclaimerEditor.h"

#include <vector>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/RetryLocked.h"
#include "workorders/printing/WoPrintClosing.h"

namespace settings {

namespace {

constexpr const char* CrLf = "\r\n";

} // namespace

DisclaimerEditor::DisclaimerEditor(ui::Form& form, ui::TextBox& box, ui::CommandButton& save,
                                   ui::CommandButton& cancel, ui::CommandButton& reset)
    : form_(form), box_(box), save_(save), cancel_(cancel), reset_(reset) {
    // Any change of the box, whether typed or set by SetText, ends in MarkChanged. Restore depends
    // on this, because its own SetText sets the handler off too.
    box_.Change = [this] { MarkChanged(); };
    reset_.UseRole(common::ResetRole, [this] { Restore(); });
}

DisclaimerEditor::Loaded DisclaimerEditor::Load(const std::string& fileName, const std::string& missingText) {
    std::vector<std::string> lines;
    const workorders::DisclaimerFile read = workorders::ReadDisclaimerFile(fileName, lines);
    loaded_.clear();
    // TrimNull drops outer blanks and whatever follows a NUL, so "  Loss.  " is kept as "Loss."
    // plus CR LF. A last line without a line end gains one here.
    for (const std::string& line : lines) loaded_ += common::TrimNull(line) + CrLf;
    held_ = read == workorders::DisclaimerFile::Held;
    Loaded result = Loaded::Read;
    switch (read) {
    case workorders::DisclaimerFile::Read: break;
    case workorders::DisclaimerFile::Missing:
        Tell(missingText);
        result = Loaded::Missing;
        break;
    case workorders::DisclaimerFile::Empty:
        Tell("The disclaimer file " + fileName + " is empty.");
        result = Loaded::Empty;
        break;
    case workorders::DisclaimerFile::Held:
        Tell("The disclaimer " + fileName + " could not be read.\r\n"
             "Another workstation may be printing it. Close this window and try again in a moment.");
        result = Loaded::Held;
        break;
    }
    // Runs for all four outcomes, so a missing, empty or held file still resets the buttons and
    // the changed state left by an earlier Load.
    Restore();
    box_.Locked = held_;
    return result;
}

void DisclaimerEditor::Restore() {
    // The text goes in first, because SetText raises Change and MarkChanged then enables the
    // buttons. The lines below undo that; set before it, they would be overwritten and the window
    // would open as changed.
    box_.SetText(loaded_);
    cancel_.Caption = "Close";
    save_.Enabled = false;
    reset_.Enabled = false;
    changed_ = false;
}

void DisclaimerEditor::MarkChanged() {
    changed_ = true;
    cancel_.Caption = "Cancel";
    // held_ dates from the last Load, so Save stays disabled even after the other workstation lets
    // go of the file.
    save_.Enabled = !held_;
    reset_.Enabled = true;
}

bool DisclaimerEditor::Save(const std::string& fileName) {
    // The button's state is the guard for keyboard saves too: F10 on unchanged or held text
    // returns false, and the caller keeps the window open.
    if (!save_.Enabled) return false;
    // Each line keeps its own line end; one is added only where the text stops without one,
    // so that saving again does not grow the file by an empty line.
    std::string text = box_.Text();
    // The size test comes first because size() - 2 would wrap around on a shorter text. An empty
    // box gives "\r\n", and "New text" gives "New text\r\n".
    if (text.size() < 2 || text.compare(text.size() - 2, 2, CrLf) != 0) text += CrLf;
    try {
        common::RetryLocked(
            [&] { files::UpdateWhole(common::DataDir + fileName, [&](std::string& file) { file = text; }); },
            [](const basic::RuntimeError&) { return false; });
    } catch (const basic::RuntimeError& e) {
        Tell(std::string("The disclaimer could not be saved (") + e.what() +
             ").\r\nAnother workstation may be printing it; the file was not changed. Try again in a moment.");
        return false;
    }
    // loaded_, changed_ and the buttons are left as they were, since the caller hides the window
    // on true.
    return true;
}

bool DisclaimerEditor::MayClose() const {
    // The question is asked only when something changed; an answer other than Yes keeps the window
    // open.
    return !changed_ || ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, form_.Name) == ui::vbYes;
}

void DisclaimerEditor::Tell(const std::string& text) const {
    ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, form_.Name);
}

} // namespace settings
