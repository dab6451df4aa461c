// workorders/dialogs/frmWOPricing.h -- the price-level picker; the choice goes to
// WorkOrders::PricingChoice.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmWOPricing : public ui::Form {
public:
    bool OkPressed = false;
    bool CancelAllowed = false;
    ui::Label lblPricing{this, "lblPricing"};
    ui::ComboBox WOTypeList{this, "WOTypeList"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmWOPricing();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdSelect_Click();
    void cmdCancel_Click();
};

// Shows a new frmWOPricing with Cancel offered and PricingChoice pre-selected; true when
// the operator selected.
bool ChooseWoPricing();

// The price level of a new order: a new frmWOPricing without Cancel, PricingChoice
// pre-selected; the word chosen, or "Retail" when the window was closed without a choice.
std::string ChooseNewWoPricing();

} // namespace workorders
