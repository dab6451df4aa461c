// settings/frmWODisclaimer.h -- "Workorder Disclaimer": edits disclaim.txt, the text printed
// at the foot of every work order.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmWODisclaimer : public ui::Form {
public:
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::TextBox Disclaimer{this, "Disclaimer"};
    frmWODisclaimer();

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

    // False (after telling the operator) when the file is missing, empty or held by another
    // open; the Reset text is then empty.
    bool LoadDisclaimer();
    void RestoreDisclaimer();
    void MarkDisclaimerChanged();
    // False (after telling the operator) when the file could not be written.
    bool SaveDisclaimer();

    std::string resetText_; // the text as read when the window opened
    bool changed_ = false;
    bool locked_ = false;   // the file was held at opening: never saved over from here
};

} // namespace settings
