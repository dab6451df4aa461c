// workorders/dialogs/frmWOKit.h -- an inventory kit added to a work order: the kit's own line and
// its components. The caller reads the boxes and every line of List1 when OkPressed is true.
//
// List1 line: component quantity per kit right-aligned in columns 1-5, two blanks, the part
// number left-aligned in columns 8-28, its description from column 29.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/InvRecords.h"

namespace workorders {

// The kit's sale and list price texts from its location text ("KIT:(12.50,15.00)"); both
// "0.00" without a "(".
void KitPricesFromLocation(std::string_view location, std::string& sale, std::string& list);

// The List1 line of one component line of the kit record; "" for an empty line.
std::string KitComponentLine(std::string_view kitLine);

class frmWOKit : public ui::Form {
public:
    bool OkPressed = false;
    bool AddMode = false;

    ui::Label lblPartNumber{this, "lblPartNumber"};
    ui::TextBox PartNumber{this, "PartNumber"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::TextBox Description{this, "Description"};
    ui::Label lblQuantityUsed{this, "lblQuantityUsed"};
    ui::TextBox QuantityUsed{this, "QuantityUsed"};
    ui::Label CostLabel{this, "CostLabel"};
    ui::TextBox CostPrice{this, "CostPrice"};
    ui::Label lblSalePrice{this, "lblSalePrice"};
    ui::TextBox SalePrice{this, "SalePrice"};
    ui::Label lblListPrice{this, "lblListPrice"};
    ui::TextBox ListPrice{this, "ListPrice"};
    ui::Label lblDisposalFee{this, "lblDisposalFee"};
    ui::TextBox DisposalFee{this, "DisposalFee"};
    ui::Label lblList1{this, "lblList1"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};

    frmWOKit();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    bool IsEstimate() const;
    void LayOutList();

    bool Changed = false;
    bool Resetting = false;
    std::string SavedPartNumber, SavedDescription, SavedQuantityUsed, SavedCostPrice, SavedSalePrice,
        SavedListPrice, SavedDisposalFee;
    Inventory::InvKitRec Kit;
};

} // namespace workorders
