// receivables/frmLate.h -- the late-charges window: the orders on account past their net
// days with the charge each earns, per customer, and Apply posting one new order on account
// per customer listed.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/LateCharges.h"

namespace receivables {

class frmLate : public ui::Form {
public:
    frmLate();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 2};    // the two warnings
    ui::Label lblCustomer{this, "lblCustomer"};
    ui::Label lblNetDays{this, "lblNetDays"};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::TextBox txtNetDays{this, "txtNetDays"};
    ui::CheckBox Check1{this, "Check1"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdApply{this, "cmdApply"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    void cmdView_Click();
    void cmdApply_Click();
    void cmdClose_Click();

    const LateList& Late() const { return late_; }
    // The last posting.
    const LatePosting& Posted() const { return posted_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void txtNetDays_Validate(bool& Cancel);
    bool CheckNetDays(int32_t& netDays);
    void BuildLateList(int32_t netDays);

    LateList late_;
    std::vector<LateLine> lines_;
    LatePosting posted_;
    bool loading_ = false;
};

} // namespace receivables
