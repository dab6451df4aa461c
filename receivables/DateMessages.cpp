// receivables/DateMessages.cpp -- the date boxes' messages of the receivables reports.
#include "receivables/DateMessages.h"

#include "platform/ui/Application.h"

namespace receivables {

// Hooks a check onto each box's Validate event. The handlers run long after this call, so each
// captures its own copies of the text and title; the DateBox is held by pointer and must outlive
// its handler.
void RefuseBadDatesOnLeaving(std::span<const DateMessage> boxes, const std::string& title) {
    for (const DateMessage& m : boxes) {
        common::DateBox* box = m.Box;
        const std::string text = m.Text;
        box->Box.Validate = [box, text, title](bool& Cancel) {
            if (box->Check()) return;
            ui::MsgBox(text, ui::vbExclamation | ui::vbOKOnly, title);
            Cancel = true;
        };
    }
}

// Stops at the first unreadable box, so one call shows at most one message; the order of `boxes`
// decides which.
bool DatesReadable(std::span<const DateMessage> boxes, const std::string& title, ui::Form& form) {
    for (const DateMessage& m : boxes) {
        if (m.Box->Check()) continue;
        ui::MsgBox(m.Text, ui::vbExclamation | ui::vbOKOnly, title);
        if (form.Visible()) m.Box->Box.SetFocus();
        return false;
    }
    return true;
}

} // namespace receivables
