// payroll/frmPRWithhold.h -- the withholding tables editor: the brackets of one combination
// of tax type, pay period and marital status in a grid, edited in place through four boxes
// laid over the cell, and applied to ZRPAYTAB.DAT (PayTabEdit.h).
#pragma once

#include <array>
#include <vector>

#include "payroll/PayTabEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmPRWithhold : public ui::Form {
public:
    ui::Label lblTaxType{this, "lblTaxType"};
    ui::ComboBox Combo1{this, "Combo1"};   // tax type
    ui::Label lblPayPeriod{this, "lblPayPeriod"};
    ui::ComboBox Combo2{this, "Combo2"};   // pay period
    ui::Label lblMarital{this, "lblMarital"};
    ui::ComboBox Combo3{this, "Combo3"};   // marital status
    ui::CommandButton cmdApply{this, "cmdApply"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    // The edit boxes are made before the grid, so they lie behind it until brought forward.
    ui::TextBox txtLow{this, "txtLow"};
    ui::TextBox txtHigh{this, "txtHigh"};
    ui::TextBox txtPercent{this, "txtPercent"};
    ui::TextBox txtAmount{this, "txtAmount"};
    ui::TextBox txtEol{this, "txtEol"};    // catches Tab at the end of a row
    ui::FlexGrid MSFlexGrid1{this, "MSFlexGrid1"};
    ui::CommandButton cmdInsert{this, "cmdInsert"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};

    frmPRWithhold();

    void cmdInsert_Click();
    void cmdDelete_Click();
    void cmdApply_Click();
    void cmdClose_Click();

    bool Changed() const { return changed_; }
    // The rows as last read from the file, sorted.
    const std::vector<Payroll::PayTabRec>& RowSet() const { return rows_; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Resize() override;
    void LoadPayTab();
    void FillGrid();
    void MarkChanged();
    void MarkUnchanged();
    void RememberCell();
    PayTabCombination Selected() const;
    ui::TextBox& EditBox(int col);
    void EditBox_GotFocus(int col);
    void EditBox_Validate(int col, bool& Cancel);
    void EditBox_LostFocus(int col);
    void PlaceEditBox(int col);
    void txtEol_GotFocus();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void ShowRow(int row);
    void SetTabOrder(bool eolBeforeLow);
    bool RoomForRow();
    // The edit box with the focus hands its text to its cell first (F10 acts as a click).
    bool LeaveEditBox();

    std::vector<Payroll::PayTabRec> rows_;
    bool loading_ = false;
    bool changed_ = false;
    bool editing_ = false;
    bool replacePending_ = false;
    bool unreadable_ = false;
    bool tooMany_ = false;   // the combination holds more brackets than the grid shows
    int rememberedCol_ = 0, rememberedRow_ = 1;
};

} // namespace payroll
