// settings/frmSystemParameters.h -- "System Parameters": the money side of the system record
// (shop rate, surcharges, tax rates, markups, closing message, statement terms) and the
// workstation's backup command.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

// Declares the window's controls as public members, so code outside can reach a box by name, while
// the event handlers stay private. Each control is given the form and its own name as it is built,
// and the base form exists by then. The money fields come as a label with its box; a surcharge
// adds a pair of option buttons, and its number is read as a percent or as dollars.
// ShowSurchargeKind changes how many decimals that number shows and leaves its value alone.
class frmSystemParameters : public ui::Form {
public:
    ui::Label lblShopRate{this, "lblShopRate"};
    ui::TextBox shop_rate{this, "shop_rate"};
    ui::Label lblLaborSurcharge{this, "lblLaborSurcharge"};
    ui::TextBox labor_surcharge_percent{this, "labor_surcharge_percent"};
    ui::Frame fraLaborSurcharge{this, "fraLaborSurcharge"};
    ui::ControlArray<ui::OptionButton> optLaborSurcharge{this, "optLaborSurcharge", 2};
    ui::Label lblPartsSurcharge{this, "lblPartsSurcharge"};
    ui::TextBox parts_surcharge_percent{this, "parts_surcharge_percent"};
    ui::Frame fraPartsSurcharge{this, "fraPartsSurcharge"};
    ui::ControlArray<ui::OptionButton> optPartsSurcharge{this, "optPartsSurcharge", 2};
    ui::Label lblSurchargeDescription{this, "lblSurchargeDescription"};
    ui::TextBox surcharge_description{this, "surcharge_description"};
    ui::Label lblSurchargeIsSublet{this, "lblSurchargeIsSublet"};
    ui::ComboBox surcharge_is_sublet{this, "surcharge_is_sublet"};
    ui::ControlArray<ui::Label> lblTaxRate{this, "lblTaxRate", 4};
    ui::ControlArray<ui::TextBox> tax_rate{this, "tax_rate", 4};
    ui::ControlArray<ui::Label> lblMarkup{this, "lblMarkup", 3};
    // Three boxes, though the system record's markups are filled with four values elsewhere, so a
    // box index must not be taken for a record index unchecked.
    ui::ControlArray<ui::TextBox> markups{this, "markups", 3};
    ui::Label lblHandMsg{this, "lblHandMsg"};
    ui::TextBox hand_msg1{this, "hand_msg1"};
    ui::TextBox hand_msg2{this, "hand_msg2"};
    ui::Label lblLateCharge{this, "lblLateCharge"};
    ui::TextBox vavoz_late_charge_percent{this, "vavoz_late_charge_percent"};
    ui::Label lblTerms{this, "lblTerms"};
    ui::TextBox vavoz_terms{this, "vavoz_terms"};
    ui::Label lblShellCommand{this, "lblShellCommand"};
    ui::TextBox shell_command_line{this, "shell_command_line"};
    ui::Label lblBackupCmd{this, "lblBackupCmd"};
    ui::TextBox txtBackupCmd{this, "txtBackupCmd"};
    ui::CheckBox cbBackupCmdWait{this, "cbBackupCmdWait"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    frmSystemParameters();

private:
    // Private but overriding, so the base form can still call them; other code starts the window
    // through the form's public Load.
    void Form_Load() override;
    void Form_Activate() override;
    void OKButton_Click();
    void CancelButton_Click();
    // Shows the amount again as percent ("0.0000") or dollars ("0.00"), unconverted.
    void ShowSurchargeKind(ui::TextBox& box, bool dollars);
};

} // namespace settings
