// tools/frmReapplyPO.h -- "Reapply PO": one open purchase order applied to stock again, or
// its part lines rebuilt from the receiving log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace tools {

class frmReapplyPO : public ui::Form {
public:
    frmReapplyPO();

    ui::Label Label1{this, "Label1"};
    ui::TextBox txtPONumber{this, "txtPONumber"};
    ui::CommandButton cmdFind{this, "cmdFind"};
    ui::CommandButton cmdExit{this, "cmdExit"};
    ui::Frame Frame1{this, "Frame1"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CheckBox Check2{this, "Check2"};
    ui::CheckBox Check3{this, "Check3"};
    ui::CheckBox Check4{this, "Check4"};
    ui::CheckBox Check5{this, "Check5"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 4};
    ui::Label lblPONumber{this, "lblPONumber"};
    ui::Label lblDate{this, "lblDate"};
    ui::Label lblVendor{this, "lblVendor"};
    ui::Label lblInvoiceNumber{this, "lblInvoiceNumber"};

private:
    void Form_Load() override;
    void cmdFind_Click();
    void cmdUpdate_Click();
    void ShowPo();
    void UpdateOnHand();
    void AddEntriesFromReceiving();
    // False when an operation wrote nothing because a write failed (already told).
    bool writeFailed_ = false;

    bool found_ = false;
    int32_t poNumber_ = 0;
};

} // namespace tools
