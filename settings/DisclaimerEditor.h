// settings/DisclaimerEditor.h -- one disclaimer text file edited in a box with Save,
// Close/Cancel and Reset: the work orders' (frmWODisclaimer) and the estimates'
// (the scheduler's frmDisclaimer) are the same design on two files.
//
//     DisclaimerEditor editor{*this, txtDisclaimer, cmdSave, cmdCancel, cmdReset};
//     Form_Load:      editor.Load("DISC_EST.TXT", "There is no ... yet.");
//     cmdSave_Click:  if (editor.Save("DISC_EST.TXT")) Hide();
//     cmdCancel_Click: if (editor.MayClose()) Hide();
//
// States: Unchanged ("Close", Save and Reset disabled) and Changed ("Cancel", both
// enabled); any change of the box makes it Changed, Reset puts the loaded text back.
// The file is read shared and rewritten whole under its hold (a crash leaves the old or
// the new text, never a mix); a hold of another workstation is waited out quietly for a
// moment, then told. A file held at opening is never saved over from this window.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class DisclaimerEditor {
public:
    // Takes the box's change handling and the Reset button (its role and click); the form
    // gives Save and Close their roles and clicks.
    DisclaimerEditor(ui::Form& form, ui::TextBox& box, ui::CommandButton& save, ui::CommandButton& cancel,
                     ui::CommandButton& reset);

    enum class Loaded { Read, Missing, Empty, Held };
    // Reads `fileName` of the data directory into the box as its lines, each trimmed and
    // ended by CR LF, and enters Unchanged. Missing, empty and held files are told (the
    // first with `missingText`); the box then starts empty.
    Loaded Load(const std::string& fileName, const std::string& missingText);
    // The loaded text into the box again: Unchanged.
    void Restore();
    // Writes the box's text to `fileName`, one CR LF added only where the text does not
    // already end in one. False, after telling the operator, when the file stays held or
    // cannot be written; it is then as it was.
    bool Save(const std::string& fileName);
    // True when the window may close: nothing changed, or "Discard changes?" answered Yes.
    bool MayClose() const;

    bool Changed() const { return changed_; }
    bool Held() const { return held_; }
    const std::string& LoadedText() const { return loaded_; }

private:
    void MarkChanged();
    void Tell(const std::string& text) const;

    ui::Form& form_;
    ui::TextBox& box_;
    ui::CommandButton& save_;
    ui::CommandButton& cancel_;
    ui::CommandButton& reset_;
    std::string loaded_;
    bool changed_ = false;
    bool held_ = false;
};

} // namespace settings
