// inventory/frmInvAdd.h -- the add-part dialog: a new stock number, refused when it is
// empty or already on file, created through the inventory store.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvAdd : public ui::Form {
public:
    bool Added = false;   // the dialog created a part
    ui::Label lblStockNumber{this, "lblStockNumber"};
    ui::TextBox StockNumber{this, "StockNumber"};
    ui::TextBox Msg{this, "Msg"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmInvAdd();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace inventory
