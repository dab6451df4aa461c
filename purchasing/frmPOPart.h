// purchasing/frmPOPart.h -- "Add Purchase Order Parts": one part line of the purchase order
// being edited (quantities ordered and received, unit cost and list price) with its profit,
// and the part stickers of the received quantity; and "Print Labels" (frm3x10Labels), where
// the sticker sheet's starting position is chosen.
//
// The dialog writes no file and no line: the editor reads the four entry boxes back after
// Save. Save and Cancel only hide it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmPOPart : public ui::Form {
public:
    bool AddMode = false;    // a new line for CurrPart; false: the caller filled the boxes
    bool OkPressed = false;

    ui::Label lblPartNumber{this, "lblPartNumber"};
    ui::TextBox PartNumber{this, "PartNumber"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::TextBox Description{this, "Description"};
    ui::Label lblQuantityOrdered{this, "lblQuantityOrdered"};
    ui::TextBox QuantityOrdered{this, "QuantityOrdered"};
    ui::Label lblQuantityReceived{this, "lblQuantityReceived"};
    ui::TextBox QuantityReceived{this, "QuantityReceived"};
    ui::Label lblPartCost{this, "lblPartCost"};
    ui::TextBox PartCost{this, "PartCost"};
    ui::Label lblListPrice{this, "lblListPrice"};
    ui::TextBox ListPrice{this, "ListPrice"};
    ui::Label lblProfit{this, "lblProfit"};
    ui::TextBox ProfitAmt{this, "ProfitAmt"};
    ui::TextBox ProfitPct{this, "ProfitPct"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::CommandButton cmdPrintStickers{this, "cmdPrintStickers"};

    frmPOPart();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void cmdPrintStickers_Click();
    void UpdateProfit();

private:
    void Form_Activate() override;
    void PartCost_LostFocus();
    void ListPrice_LostFocus();

    // Set while the position dialog is up: the activation that follows its closing must
    // not refill the boxes from the part, which would lose what the operator typed.
    bool InStickerDialog = false;
};

class frm3x10Labels : public ui::Form {
public:
    int16_t StartPos = 30;   // 1 to 30: where the next sticker goes
    std::string Result;      // "OK", "Immediate" or "Cancel"

    ui::Frame Frame1{this, "Frame1"};
    ui::ControlArray<ui::OptionButton> optPosition{this, "optPosition", 30};   // index = position - 1
    ui::ControlArray<ui::Label> Label1{this, "Label1", 3};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdImmediate{this, "cmdImmediate"};

    frm3x10Labels();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdImmediate_Click();
    void ReadStartPos();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
};

} // namespace purchasing
