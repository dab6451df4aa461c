// settings/frmCompanyInfo.h -- "Company Info": the shop's name, address, telephone and
// identification numbers in the system record, which head every printed document.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

// Declares a form with twelve captions, twelve text boxes and two buttons, plus the load, activate
// and click handlers that serve them. The base form is constructed before its members, so every
// control can take `this` as its parent in its initializer; the controls are destroyed before the
// base in turn.
class frmCompanyInfo : public ui::Form {
public:
    // Twelve labels match the twelve text boxes declared below.
    ui::ControlArray<ui::Label> Label1{this, "Label1", 12};
    ui::TextBox company_name{this, "company_name"};
    ui::TextBox extra_company_name{this, "extra_company_name"};
    ui::TextBox company_address{this, "company_address"};
    ui::TextBox company_city{this, "company_city"};
    ui::TextBox company_state{this, "company_state"};
    ui::TextBox company_zip{this, "company_zip"};
    ui::TextBox state_reg_number{this, "state_reg_number"};
    ui::TextBox company_phone1{this, "company_phone1"};
    ui::TextBox company_phone2{this, "company_phone2"};
    ui::TextBox fed_id_number{this, "fed_id_number"};
    ui::TextBox state_id_number{this, "state_id_number"};
    ui::TextBox local_id_number{this, "local_id_number"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    frmCompanyInfo();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void OKButton_Click();
    void CancelButton_Click();
};

} // namespace settings
