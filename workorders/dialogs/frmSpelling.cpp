// workorders/dialogs/frmSpelling.cpp -- the spelling check.
#include "workorders/dialogs/frmSpelling.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Spelling.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/WindowUtilities.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

// Goes through a text word by word and asks about each one the dictionary does not know, using a
// single modal dialog for the whole run. SpellCheckBox passes a box's text to CheckSpelling, which
// for each unknown word calls ShowWord, shows the dialog and acts on Answer. The buttons end in
// Finish, which stores the answer and only hides the form, so its fields can still be read and the
// next word can reuse it. The dialog is unloaded once the walk ends or is cancelled.
frmSpelling::frmSpelling() : ui::Form("frmSpelling") {
    Caption = "Spelling";
    UseOkCancelKeys(&cmdChange, &cmdCancel);
    Use(ui::SelectAllOnFocus | ui::GlobalKeys);
    MinButton = MaxButton = false;
    BorderStyle = 3;
    BackColor = lblWord.BackColor = lblChangeTo.BackColor = lblSuggestions.BackColor = WoDialogColor;
    lblWord.Caption = "Not in dictionary:";
    lblChangeTo.Caption = "Change to:";
    lblSuggestions.Caption = "Suggestions:";
    txtWord.Locked = true;
    txtWord.TabStop = false;
    // Replacements keep the case in which they are typed.
    txtChangeTo.UpperCase = false;
    cmdChange.UseRole(WoOkRole.WithCaption("&Change").WithTip("Change the word <F10>"),
                      [this] { Finish(ChoiceChange); });
    cmdIgnore.UseRole({.Caption = "&Ignore", .ToolTipText = "Leave this word as it is"},
                      [this] { Finish(ChoiceIgnore); });
    cmdIgnoreAll.UseRole({.Caption = "Ignore &All", .ToolTipText = "Leave this word as it is everywhere"},
                         [this] { Finish(ChoiceIgnoreAll); });
    cmdCancel.UseRole(WoCancelRole.WithTip("Stop checking <Esc>"), [this] { Finish(ChoiceCancel); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1455;
    lay.Row(lblWord, txtWord, 2535, 300).Row(lblChangeTo, txtChangeTo, 2535, 300);
    lay.Row(lblSuggestions, lstSuggestions, 2535, 1620);
    lay.SideButtons({&cmdChange, &cmdIgnore, &cmdIgnoreAll, &cmdCancel});
    lay.Fit();

    lstSuggestions.Click = [this] {
        if (lstSuggestions.ListIndex() >= 0) txtChangeTo.SetText(lstSuggestions.List(lstSuggestions.ListIndex()));
    };
    // Finish stores only the answer; the replacement itself is read from txtChangeTo, which the
    // Click handler above fills from the list.
    lstSuggestions.DblClick = [this] { Finish(ChoiceChange); };
    txtChangeTo.GotFocus = [this] { common::SelectAllText(txtChangeTo); };
}

void frmSpelling::ShowWord(const std::string& word, const std::vector<std::string>& suggestions) {
    txtWord.SetText(word);
    lstSuggestions.Clear();
    for (const std::string& s : suggestions) lstSuggestions.AddItem(s);
    // A chosen suggestion reaches txtChangeTo only through the list's Click handler. With no
    // suggestions the word itself is put there, so Change without typing leaves the text as it
    // was.
    if (lstSuggestions.ListCount() > 0) lstSuggestions.SetListIndex(0);
    else txtChangeTo.SetText(word);
    // Reset for every word, so that an answer given for the previous word cannot be taken for this
    // one.
    Answer = ChoiceCancel;
}

void frmSpelling::Finish(Choice c) {
    Answer = c;
    Hide();
}


void frmSpelling::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Closing from the window's own menu or close button stops the check. Other unloads, such as
    // the one in CheckSpelling, leave Answer alone.
    if (UnloadMode == ui::vbFormControlMenu) Answer = ChoiceCancel;
}

std::string CheckSpelling(const std::string& text) {
    os::SpellChecker speller;
    std::string out = text;
    std::set<std::string> ignored;
    frmSpelling dlg;
    size_t from = 0;
    for (;;) {
        // The words are found again after each change, since a change moves what follows.
        bool asked = false;
        for (const os::WordSpan& w : os::FindWords(std::string_view(out).substr(from))) {
            const size_t start = from + w.Start;
            const std::string word = out.substr(start, w.Length);
            // Ignored words are kept in upper case, so Ignore All on "Rotor" also covers "ROTOR".
            if (ignored.count(basic::UCase(word)) || speller.Check(word)) continue;
            dlg.ShowWord(word, speller.Suggest(word));
            dlg.Show(ui::vbModal);
            switch (dlg.Answer) {
            case frmSpelling::ChoiceCancel:
                dlg.Unload();
                return out;
            case frmSpelling::ChoiceIgnoreAll:
                ignored.insert(basic::UCase(word));
                [[fallthrough]];
            case frmSpelling::ChoiceIgnore:
                from = start + word.size();
                break;
            case frmSpelling::ChoiceChange: {
                const std::string to = dlg.txtChangeTo.Text();
                out.replace(start, word.size(), to);
                // Continues after the replacement, which is therefore not checked itself. Changing
                // "brak" to "brake" in "brak pad" sets from to 5; "pad" is then found at offset 1
                // of the rest, which is 6 in the whole text.
                from = start + to.size();
                break;
            }
            }
            asked = true;
            break;
        }
        // No unknown word was left after from, so the walk is finished.
        if (!asked) break;
    }
    dlg.Unload();
    return out;
}

bool SpellCheckBox(ui::TextBox& box, const std::string& caption) {
    std::string result;
    try {
        result = CheckSpelling(box.Text());
    } catch (const basic::RuntimeError& e) {
        if (e.Number() == basic::ErrCantCreateObject)
            ui::MsgBox("Microsoft Word is required in order to check the spelling.", ui::vbInformation, caption);
        else
            ui::MsgBox(e.Description(), ui::vbOKOnly, caption);
        // The box still holds its old text, since it is written only after a completed check.
        return false;
    }
    // Both sides are compared trimmed, so a difference in outer spaces alone counts as no change.
    result = basic::Trim(result);
    // An empty result would wipe the description; it never replaces the text.
    if (!result.empty() && result != basic::Trim(box.Text())) {
        box.SetText(result);
        ui::MsgBox("Spell check complete.\r\r" + result, ui::vbOKOnly, caption);
        return true;
    }
    ui::MsgBox("Spell check complete.\r\rNo changes made.", ui::vbOKOnly, caption);
    return false;
}

} // namespace workorders
