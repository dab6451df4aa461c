// inventory/frmInvEdit.h -- the part editor: one part with every field, saved back where
// it was read, with Prev and Next over the part list and Go to an alternate part.
//
// The opener points the part list's SelIndex and SelTag at the part, reads it into CurrPart
// (EditPart does both), sets SinglePart, shows the editor modally and reads Saved:
//
//     frmInvEdit ed;
//     ed.SinglePart = true;
//     ed.Show(ui::vbModal);
//     if (ed.Saved) ...
//     ed.Unload();
#pragma once

#include <array>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/Inventory.h"

namespace inventory {

class frmInvEdit : public ui::Form {
public:
    bool Saved = false;       // closed by Save
    bool SinglePart = false;  // Prev and Next hidden
    // Set by the purchase-order editor's part picking: the quantity shows 0, cannot be
    // changed and is never stored (the receipt posts the stock).
    bool FromPoPartPicking = false;

    ui::Label lblStockNumber{this, "lblStockNumber"};
    ui::TextBox StockNumber{this, "StockNumber"};
    ui::Label lblDescription{this, "lblDescription"};
    ui::TextBox Description{this, "Description"};
    ui::ControlArray<ui::Label> lblAltNumber{this, "lblAltNumber", 4};
    ui::ControlArray<ui::TextBox> AltNumber{this, "AltNumber", 4};
    ui::ControlArray<ui::CommandButton> cmdGoToAlt{this, "cmdGoToAlt", 4};
    ui::Label lblDept{this, "lblDept"};
    ui::ComboBox ComboD{this, "ComboD"};
    ui::Label lblManuf{this, "lblManuf"};
    ui::ComboBox ComboM{this, "ComboM"};
    ui::Label lblIsStocked{this, "lblIsStocked"};
    ui::ComboBox IsStocked{this, "IsStocked"};
    ui::Label lblLocation{this, "lblLocation"};
    ui::TextBox Location{this, "Location"};
    ui::CommandButton cmdEditKit{this, "cmdEditKit"};
    ui::Label lblHasACore{this, "lblHasACore"};
    ui::ComboBox HasACore{this, "HasACore"};
    ui::Label lblCoreCost{this, "lblCoreCost"};
    ui::TextBox CoreCost{this, "CoreCost"};
    ui::Label lblHasWaste{this, "lblHasWaste"};
    ui::ComboBox HasWaste{this, "HasWaste"};
    ui::Label lblDisposalFee{this, "lblDisposalFee"};
    ui::TextBox DisposalFee{this, "DisposalFee"};
    ui::Label lblComment{this, "lblComment"};
    ui::TextBox Comment{this, "Comment"};
    ui::ControlArray<ui::Label> lblPricing{this, "lblPricing", 4};
    ui::ControlArray<ui::TextBox> pricing{this, "pricing", 4};
    ui::ControlArray<ui::TextBox> MarkupPercent{this, "MarkupPercent", 4};
    ui::ControlArray<ui::Label> lblPercent{this, "lblPercent", 4};
    ui::CommandButton cmdRecalc{this, "cmdRecalc"};
    ui::Label lblReorderLevel{this, "lblReorderLevel"};
    ui::TextBox ReorderLevel{this, "ReorderLevel"};
    ui::Label lblQtyInStock{this, "lblQtyInStock"};
    ui::TextBox QtyInStock{this, "QtyInStock"};
    ui::Label lblIdealLevel{this, "lblIdealLevel"};
    ui::TextBox IdealLevel{this, "IdealLevel"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::CommandButton cmdPrev{this, "cmdPrev"};
    ui::CommandButton cmdNext{this, "cmdNext"};
    ui::CommandButton cmdUsage{this, "cmdUsage"};
    ui::CommandButton cmdRecv{this, "cmdRecv"};

    frmInvEdit();

    // CurrPart into the fields; the part counts as unchanged afterwards.
    void PartToForm();
    // The part just read into CurrPart becomes the one edited (an opener that shows the
    // same editor again).
    void ShowCurrPart();
    // The fields into CurrPart (a disabled quantity keeps the stored one).
    void FormToPart();
    void MarkChanged();
    void SetPrevNextButtons();
    // Stores and writes the part shown; false when nothing was written.
    bool SavePart();
    bool Changed() const { return changed_; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void FillDeptCombo();
    void FillManufCombo();
    void FillNames(ui::ComboBox& combo, const std::vector<std::string>& names);
    void ShowDept();
    void ShowManuf();
    void ShowListValue(ui::ComboBox& combo, const std::string& value);
    void Combo_Change(ui::ComboBox& combo);
    void Complete(ui::ComboBox& combo);
    bool ValidateList(ui::ComboBox& combo);
    void AddNewEntry(ui::ComboBox& combo);
    void YesNo_Click(ui::ComboBox& list, int& remembered);
    void AltNumber_Change(int Index);
    void AltNumber_GotFocus(int Index);
    void AltNumber_Validate(int Index, bool& Cancel);
    void Location_Change();
    void Amount_LostFocus(ui::TextBox& box, const char* pattern);
    void WireEntryKeys();
    bool FieldsFit();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void Step(bool forward);
    void cmdGoToAlt_Click(int Index);
    void cmdEditKit_Click();
    void cmdRecalc_Click();
    void cmdRecv_Click();
    void cmdUsage_Click();
    bool DiscardOrSave();
    bool ShowPartAt(int32_t index, int32_t masterOffset);
    void TakeShownPart();
    void FocusOn(ui::Control& c);

    bool changed_ = false;
    int editedAlt_ = -1;
    std::string altOnEntry_;
    bool goOnEntry_ = false;
    int stockedChoice_ = 0, coreChoice_ = 0, wasteChoice_ = 0;
    bool hadCore_ = false;
    bool noAutoComplete_ = false;
    bool showing_ = false;   // PartToForm under way: the fields' handlers only follow
    // The part as read or last saved (with what the store needs to write only this
    // window's changes), and its alternates then.
    Inventory::SavedPart shown_;
    std::array<std::string, 4> readAlts_;
};

} // namespace inventory
