// inventory/frmInvView.h -- the read-only part view: one part, one price level at a time,
// and the stock of its alternates. Select tells the opener the part is wanted.
#pragma once

#include <array>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

// A read-only window onto the current part, filled by ShowPart when it loads and again after a
// jump to an alternate. The opener loads the part first, shows the window, then reads
// EditRequested to learn whether Select or Close ended it. prices_ and level_ together decide the
// price shown, and altIndex_ links the four alternate slots to the tag cache.
class frmInvView : public ui::Form {
public:
    bool EditRequested = false;   // closed by Select

    ui::Label lblStockNumber{this, "lblStockNumber"};
    ui::TextBox StockNumber{this, "StockNumber"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::TextBox Description{this, "Description"};
    ui::Label CostLabel{this, "CostLabel"};
    ui::TextBox pricing{this, "pricing"};
    ui::Label lblManufacturer{this, "lblManufacturer"};
    ui::TextBox Manufacturer{this, "Manufacturer"};
    ui::Label lblIsStocked{this, "lblIsStocked"};
    ui::TextBox IsStocked{this, "IsStocked"};
    ui::Label lblHasACore{this, "lblHasACore"};
    ui::TextBox HasACore{this, "HasACore"};
    ui::Label lblHasWaste{this, "lblHasWaste"};
    ui::TextBox HasWaste{this, "HasWaste"};
    ui::Label lblLocation{this, "lblLocation"};
    ui::TextBox Location{this, "Location"};
    ui::Label lblCoreCost{this, "lblCoreCost"};
    ui::TextBox CoreCost{this, "CoreCost"};
    ui::Label lblDisposalFee{this, "lblDisposalFee"};
    ui::TextBox DisposalFee{this, "DisposalFee"};
    ui::Label lblQtyInStock{this, "lblQtyInStock"};
    ui::TextBox QtyInStock{this, "QtyInStock"};
    ui::Label lblReorderLevel{this, "lblReorderLevel"};
    ui::TextBox ReorderLevel{this, "ReorderLevel"};
    ui::Label lblIdealLevel{this, "lblIdealLevel"};
    ui::TextBox IdealLevel{this, "IdealLevel"};
    ui::Label lblAltParts{this, "lblAltParts"};
    // The three control arrays and altIndex_ run in parallel: slot i is one alternate's number,
    // stock, button and tag index.
    ui::ControlArray<ui::TextBox> AltNumber{this, "AltNumber", 4};
    ui::ControlArray<ui::TextBox> AltInStock{this, "AltInStock", 4};
    ui::ControlArray<ui::CommandButton> cmdGoToAlt{this, "cmdGoToAlt", 4};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    frmInvView();
    // CurrPart into the fields, the price at Retail.
    void ShowPart();
    void CyclePriceLevel();
    // Runs from 0 for Cost to 3 for Retail.
    int Level() const { return level_; }

private:
    void Form_Load() override;
    void FindAltInStock(int slot, const std::string& number);
    void ShowLevel();
    void cmdGoToAlt_Click(int Index);
    void cmdSelect_Click();
    void cmdClose_Click();

    // In whole currency units, converted from the record's cents by ShowPart.
    std::array<double, 4> prices_{};
    int level_ = 3;
    // -1 marks a slot that is blank or whose number has no tag; cmdGoToAlt_Click tests for it
    // before using the index.
    std::array<int32_t, 4> altIndex_{-1, -1, -1, -1};
};

} // namespace inventory
