// workorders/dialogs/frmPaySplit10.h -- up to ten payments of an order paid by Split, each with its
// own method, amount and date, written into CurrWo's split slots on Save.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmPaySplit10 : public ui::Form {
public:
    bool OkPressed = false;

    ui::ControlArray<ui::Label> lblMeth{this, "lblMeth", 10};
    ui::ControlArray<ui::ComboBox> PayMeth{this, "PayMeth", 10};
    ui::ControlArray<ui::Label> lblAmt{this, "lblAmt", 10};
    ui::ControlArray<ui::TextBox> PayAmt{this, "PayAmt", 10};
    ui::ControlArray<ui::Label> lblDate{this, "lblDate", 10};
    ui::ControlArray<ui::TextBox> PayDate{this, "PayDate", 10};
    ui::Label lblWoTot{this, "lblWoTot"};
    ui::TextBox WoTot{this, "WoTot"};
    ui::Label lblPayTot{this, "lblPayTot"};
    ui::TextBox PayTot{this, "PayTot"};
    ui::Label lblPayDiff{this, "lblPayDiff"};
    ui::TextBox PayDiff{this, "PayDiff"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmPaySplit10();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void PayMeth_Choice(int Index);
    void PayAmt_Change();
    void PayAmt_Validate(int Index, bool& Cancel);
    void PayDate_Validate(int Index, bool& Cancel);
    void cmdSave_Click();
    void cmdCancel_Click();

    bool Changed = false;
};

} // namespace workorders
