// scheduler/frmStatusOptions.h -- which status changes happen by themselves: edits
// scheduler::StatusOptions; the caller loads them before and saves them after Saved (behind
// the "System" area password).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmStatusOptions : public ui::Form {
public:
    bool Saved = false;

    ui::Frame fraPrintEstimate{this, "fraPrintEstimate"}, fraPrintWorksheet{this, "fraPrintWorksheet"},
        fraConvert{this, "fraConvert"}, fraContinued{this, "fraContinued"}, fraRescheduled{this, "fraRescheduled"};
    // One frame per question; its buttons: 0 "Yes", 1 "No", 2 "Ask", and 3 "Error" where the
    // option may refuse.
    ui::Frame fraOption1{this, "fraOption1"}, fraOption2{this, "fraOption2"}, fraOption3{this, "fraOption3"},
        fraOption4{this, "fraOption4"}, fraOption5{this, "fraOption5"}, fraOption6{this, "fraOption6"},
        fraOption7{this, "fraOption7"}, fraOption8{this, "fraOption8"};
    ui::ControlArray<ui::OptionButton> Option1{this, "Option1", 3};
    ui::ControlArray<ui::OptionButton> Option2{this, "Option2", 4};
    ui::ControlArray<ui::OptionButton> Option3{this, "Option3", 3};
    ui::ControlArray<ui::OptionButton> Option4{this, "Option4", 4};
    ui::ControlArray<ui::OptionButton> Option5{this, "Option5", 4};
    ui::ControlArray<ui::OptionButton> Option6{this, "Option6", 3};
    ui::ControlArray<ui::OptionButton> Option7{this, "Option7", 3};
    ui::ControlArray<ui::OptionButton> Option8{this, "Option8", 3};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmStatusOptions();

private:
    void Form_Load() override;
    void cmdSave_Click();
    void cmdCancel_Click();
};

} // namespace scheduler
