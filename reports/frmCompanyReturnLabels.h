// reports/frmCompanyReturnLabels.h -- "Company Return Labels": copies of the shop's own
// address on the 30-label sheet, the address changed for one print only, the used positions
// of a partly used first sheet ticked on the window's own grid.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace reports {

class frmCompanyReturnLabels : public ui::Form {
public:
    ui::Label lblName{this, "lblName"};
    ui::TextBox txtName{this, "txtName"};
    ui::Label lblAddress{this, "lblAddress"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::Label lblCity{this, "lblCity"};
    ui::TextBox txtCity{this, "txtCity"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox txtState{this, "txtState"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox txtZip{this, "txtZip"};
    ui::Label lblInterim{this, "lblInterim"};
    ui::Label lblUsed{this, "lblUsed"};
    ui::Label lblNumLabels{this, "lblNumLabels"};
    ui::TextBox txtNumLabels{this, "txtNumLabels"};
    ui::Label lblPerPage{this, "lblPerPage"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    ui::Frame fraPosition{this, "fraPosition"};
    ui::ControlArray<ui::Label> Label1{this, "Label1", 4};
    ui::Label lblTop{this, "lblTop"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ControlArray<ui::CheckBox> chkPos{this, "chkPos", 30};   // index = sheet position
    ui::Label lblBottom{this, "lblBottom"};
    ui::Label lblTopMargin{this, "lblTopMargin"};
    ui::TextBox txtTop{this, "txtTop"};
    ui::Label lblLeftMargin{this, "lblLeftMargin"};
    ui::TextBox txtLeft{this, "txtLeft"};

    frmCompanyReturnLabels();

    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
};

} // namespace reports
