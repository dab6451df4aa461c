// reports/frmLabelPos.h -- "Label Positions": the operator ticks the positions of a partly
// used first sheet that are gone, so that the labels skip them.
//
// The caller creates it for one print, shows it modally, reads OkPressed and, after OK,
// fills its label table by the sheet fill rule (LabelSheet.h) from chkPos, then unloads it.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace reports {

class frmLabelPos : public ui::Form {
public:
    bool OkPressed = false;

    ui::Label lblTop{this, "lblTop"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ControlArray<ui::CheckBox> chkPos{this, "chkPos", 30};   // index = sheet position
    ui::Label lblBottom{this, "lblBottom"};
    ui::ControlArray<ui::Label> Label1{this, "Label1", 4};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmLabelPos();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
};

} // namespace reports
