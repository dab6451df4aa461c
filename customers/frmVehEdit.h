// customers/frmVehEdit.h -- the vehicle editor: one vehicle of the current customer in
// CurrVeh; Save copies the boxes back and the caller stores the record.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmVehEdit : public ui::Form {
public:
    bool IsNew = false;   // set before showing: a new, blank vehicle
    bool Saved = false;   // closed by Save: CurrVeh holds the edited vehicle

    ui::Label lblCustomerNumber{this, "lblCustomerNumber"};
    ui::TextBox CustomerNumber{this, "CustomerNumber"};
    ui::Label lblLastname{this, "lblLastname"};
    ui::TextBox Lastname{this, "Lastname"};
    ui::Label lblMileage{this, "lblMileage"};
    ui::TextBox Mileage{this, "Mileage"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblDate{this, "lblDate"};
    ui::TextBox txtDate{this, "txtDate"};
    ui::Label lblYear{this, "lblYear"};
    ui::TextBox Year{this, "Year"};
    ui::Label lblMake{this, "lblMake"};
    ui::ComboBox Make{this, "Make"};
    ui::Label lblModel{this, "lblModel"};
    ui::ComboBox Model{this, "Model"};
    ui::Label lblEngineSize{this, "lblEngineSize"};
    ui::TextBox EngineSize{this, "EngineSize"};
    ui::Label lblTransmission{this, "lblTransmission"};
    ui::TextBox Transmission{this, "Transmission"};
    ui::Label lblVIN{this, "lblVIN"};
    ui::TextBox VIN{this, "VIN"};
    ui::CommandButton btnCleanVIN{this, "btnCleanVIN"};
    ui::Label lblLicenseNumber{this, "lblLicenseNumber"};
    ui::TextBox LicenseNumber{this, "LicenseNumber"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox State{this, "State"};
    ui::Label lblComment{this, "lblComment"};
    ui::ControlArray<ui::TextBox> VComment{this, "VComment", 4};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmVehEdit();

    void LoadMakeModelLists();
    void VehToForm();
    void FormToVeh();
    void SelectMakeModel();
    void MarkVehChanged();

    void cmdSave_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    void btnCleanVIN_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Make_Click();
    void Model_Click();
    void List_KeyDown(int& KeyCode);
    bool DateLeaveCheck();
    void MileageLeaveCheck();
    void EditMakesAndModels();
    void FillModels(const std::string& make);
    // Selects the entry whose trimmed text is `text`; a value the list lacks is added, so
    // that a make or model since removed from the tables is kept.
    void SelectEntry(ui::ComboBox& list, const std::string& text, bool addMissing);

    bool mileageChanged_ = false;
    bool filling_ = false;
    std::string keptMake_, keptModel_;
};

} // namespace customers
