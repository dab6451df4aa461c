// scheduler/frmFind.h -- finding an estimate by its customer: pick the customer (list or
// search), optionally one of its vehicles, list its estimates newest first with their labor
// lines and select one. The window writes nothing; it leaves the customer in CurrCust.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmFind : public ui::Form {
public:
    bool Selected = false;
    int32_t SelectedEstimate = 0;

    ui::Label lblCustomer{this, "lblCustomer"};
    ui::ComboBox Combo1{this, "Combo1"};    // item data the customer number
    ui::Label lblVehicle{this, "lblVehicle"};
    ui::ComboBox Combo2{this, "Combo2"};    // item data the vehicle's offset
    ui::CommandButton cmdSearch{this, "cmdSearch"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::ListBox List1{this, "List1"};       // item data the estimate number
    ui::Label lblResults{this, "lblResults"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmFind();

    void LoadCustomerVehicles();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdSearch_Click();
    void cmdUpdate_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void List1_Click();
    void AddEstimateLaborLines(int32_t number, const std::string& statusName);

    bool loading_ = false;
    bool noCustomers_ = false;
    int count_ = 0;
};

} // namespace scheduler
