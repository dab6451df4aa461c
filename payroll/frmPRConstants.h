// payroll/frmPRConstants.h -- the payroll constants: the rates and wage bases of FICA,
// Medicare, FUTA, SUTA, state income tax and local tax, and whether savings are a 401K
// plan. OK replaces only these fields of the record as it stands on disk.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmPRConstants : public ui::Form {
public:
    ui::Label lblFicaPercent{this, "Label1", 0};
    ui::TextBox fica_percent{this, "fica_percent"};
    ui::Label lblFicaWageBase{this, "Label1", 1};
    ui::TextBox fica_wage_base{this, "fica_wage_base"};
    ui::Label lblMedicarePercent{this, "Label1", 2};
    ui::TextBox medicare_percent{this, "medicare_percent"};
    ui::Label lblMedicareWageBase{this, "Label1", 3};
    ui::TextBox medicare_wage_base{this, "medicare_wage_base"};
    ui::Label lblFutaPercent{this, "Label1", 4};
    ui::TextBox futa_percent{this, "futa_percent"};
    ui::Label lblFutaWageBase{this, "Label1", 5};
    ui::TextBox futa_wage_base{this, "futa_wage_base"};
    ui::Label lblSutaPercent{this, "Label1", 6};
    ui::TextBox suta_percent{this, "suta_percent"};
    ui::Label lblSutaWageBase{this, "Label1", 7};
    ui::TextBox suta_wage_base{this, "suta_wage_base"};
    ui::Label lblSitPercent{this, "Label1", 8};
    ui::TextBox sit_percent{this, "sit_percent"};
    ui::Label lblSitWageBase{this, "Label1", 9};
    ui::TextBox sit_wage_base{this, "sit_wage_base"};
    ui::Label lblLocalPercent{this, "Label1", 10};
    ui::TextBox local_percent{this, "local_percent"};
    ui::Label lblLocalWageBase{this, "Label1", 11};
    ui::TextBox local_wage_base{this, "local_wage_base"};
    ui::Label lblSavings{this, "Label1", 12};
    ui::ComboBox savings_is_401K{this, "savings_is_401K"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};

    frmPRConstants();

    void OKButton_Click();
    void CancelButton_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
};

} // namespace payroll
