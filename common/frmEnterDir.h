// common/frmEnterDir.h -- the dialog in which the operator types or picks the data
// directory, and AskDataDir, which start-up calls when none is known.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmEnterDir : public ui::Form {
public:
    bool OkPressed = false;
    ui::DriveList Drive1{this, "Drive1"};
    ui::DirList Dir1{this, "Dir1"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TextString{this, "TextString"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmEnterDir();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Drive1_Change();
    void Dir1_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
};

// Shows frmEnterDir modally ("Enter Data Files Directory", "Directory?"). OK sets DataDir
// to the typed text, trimmed; Cancel leaves DataDir as it was.
void AskDataDir();

} // namespace common
