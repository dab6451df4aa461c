// workorders/dialogs/frmWOPart.h -- one part line of a work order, entered or changed. The caller
// reads the line back from the boxes when OkPressed is true.
//
//     frmWOPart f;
//     f.AddMode = true; f.NonStock = false;     // a stock part picked into CurrPart
//     f.Form_Activate_At_Load();
//     f.Show(ui::vbModal);
//     if (f.OkPressed) ... f.PartNumber.Text(), f.QuantityUsed.Text(), ...
//     f.Unload();
//
// Modes: stock add (AddMode, !NonStock), non-stock add (AddMode, NonStock), stock edit and
// non-stock edit (!AddMode; the caller fills the six boxes first). A caption ending in
// "Estimate" turns the stock questions off.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

// True for a plain decimal number: optional sign, digits, at most one point, blanks around.
bool IsPlainNumber(std::string_view text);

// The boxes a part line of a work order (a part or a kit) needs filled in.
struct PartLineBoxes {
    ui::TextBox& part;
    ui::TextBox& description;
    ui::TextBox& quantity;
    ui::TextBox& cost;
    ui::TextBox& sale;
    ui::TextBox& list;
};
// Whether each of them holds more than blanks; where one does not, the first such box's
// "... is required." is told, titled `title`.
bool PartLineFilledIn(const PartLineBoxes& boxes, const std::string& title);

class frmWOPart : public ui::Form {
public:
    bool OkPressed = false;
    bool AddMode = false;
    bool NonStock = false;

    ui::Label lblPartNumber{this, "lblPartNumber"};
    ui::TextBox PartNumber{this, "PartNumber"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::TextBox Description{this, "Description"};
    ui::Label lblQuantityUsed{this, "lblQuantityUsed"};
    ui::TextBox QuantityUsed{this, "QuantityUsed"};
    ui::Label lblInStock{this, "lblInStock"};
    ui::Label CostLabel{this, "CostLabel"};
    ui::TextBox CostPrice{this, "CostPrice"};
    ui::Label lblSalePrice{this, "lblSalePrice"};
    ui::TextBox SalePrice{this, "SalePrice"};
    ui::Label lblListPrice{this, "lblListPrice"};
    ui::TextBox ListPrice{this, "ListPrice"};
    ui::Label lblDisposalFee{this, "lblDisposalFee"};
    ui::TextBox DisposalFee{this, "DisposalFee"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};

    frmWOPart();
    // Prepares every box, flag and visibility for the mode the two flags give.
    void Form_Activate_At_Load();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void FocusFirstField();
    void PartNumber_LostFocus();
    void CostPrice_LostFocus();
    void QuantityUsed_LostFocus();
    void Description_GotFocus();
    bool IsEstimate() const;

    bool Loading = true;
    bool Changed = false;
    bool LookingUp = false;
    std::string SavedPartNumber, SavedDescription, SavedQuantityUsed, SavedCostPrice, SavedSalePrice,
        SavedListPrice, SavedDisposalFee;
};

} // namespace workorders
