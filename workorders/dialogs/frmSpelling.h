// workorders/dialogs/frmSpelling.h -- the spelling check of the labor and notes descriptions: each
// word the dictionary does not know is shown with the dictionary's suggestions.
//
// CheckSpelling walks the text and shows frmSpelling once per unknown word; the operator
// changes the word (to a suggestion or to what is typed), ignores it once or everywhere, or
// stops the check (the changes made so far stay).
#pragma once

#include <set>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmSpelling : public ui::Form {
public:
    // What the operator chose.
    enum Choice { ChoiceCancel, ChoiceChange, ChoiceIgnore, ChoiceIgnoreAll };
    Choice Answer = ChoiceCancel;

    ui::Label lblWord{this, "lblWord"};
    ui::TextBox txtWord{this, "txtWord"};
    ui::Label lblChangeTo{this, "lblChangeTo"};
    ui::TextBox txtChangeTo{this, "txtChangeTo"};
    ui::Label lblSuggestions{this, "lblSuggestions"};
    ui::ListBox lstSuggestions{this, "lstSuggestions"};
    ui::CommandButton cmdChange{this, "cmdChange"};
    ui::CommandButton cmdIgnore{this, "cmdIgnore"};
    ui::CommandButton cmdIgnoreAll{this, "cmdIgnoreAll"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmSpelling();
    // Shows the word with its suggestions; the first suggestion is chosen.
    void ShowWord(const std::string& word, const std::vector<std::string>& suggestions);

private:
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Finish(Choice c);
};

// The text after the operator went through its unknown words. Raises run-time error 429
// when no dictionary is installed.
std::string CheckSpelling(const std::string& text);

// The spelling step of the labor and notes dialogs: checks the box's text and, when the
// result differs and is not empty, puts it in the box. Tells the operator the outcome in a
// box titled `caption`. True when the text changed.
bool SpellCheckBox(ui::TextBox& box, const std::string& caption);

} // namespace workorders
