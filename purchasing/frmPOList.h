// purchasing/frmPOList.h -- "Select Purchase Order": the modal picker of the purchase-order
// command.
//
// Each showing re-reads the open index into the Open and Closed lists, shows one of them in
// a grid with three filter boxes over its first columns and a totals line under it, and
// hands the operator's choice back through the three public flags and CurrPoTag (with
// CurrPoTagRecNo). Find shows one archived order read-only. The window writes no data file.
#pragma once

#include <array>

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmPOList : public ui::Form {
public:
    bool OkPressed = false;   // left with a choice (Select, double-click, New, Print)
    bool NewPo = false;       // New was chosen; the caller clears it
    bool PrintPo = false;     // Print was chosen

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::TextBox txtName{this, "txtName"}, txtWO{this, "txtWO"}, txtLic{this, "txtLic"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::OptionButton Option1{this, "Option1"}, Option2{this, "Option2"};
    ui::CommandButton cmdSelect{this, "cmdSelect"}, cmdNew{this, "cmdNew"}, cmdOld{this, "cmdOld"},
        cmdClose{this, "cmdClose"}, cmdPrint{this, "cmdPrint"}, cmdHelp{this, "cmdHelp"};
    ui::Label Message{this, "Message"}, MessageC{this, "MessageC"}, MessageT{this, "MessageT"},
        MessageB{this, "MessageB"};

    frmPOList();

    void Form_Activate() override;
    // Shows the Open list: its totals line, the grid bound to its rows, the filter applied.
    void zLoadOpenPo();
    // The same for the Closed list (CLOSED and ON ACCT orders).
    void LoadClosedPo();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void Option1_Click();
    void Option2_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdOld_Click();
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdHelp_Click();
    void DataGrid1_HeadClick(int ColIndex);

    void ShowPoList(bool closed);
    void PreparePoGrid();
    void ApplyPoListFilter();
    void SortPoList();
    void SizePoListColumns();
    // The room each column needs for its widest text, and the least window that gives it.
    std::array<double, 5> PoListColumnNeeds() const;
    int PoListLeastWidth() const;

    bool Loading = false;
    int SortColumn = 0;
    std::string SortDir;       // "" ascending, " Desc" descending
    int LayoutFontFactor = 0;
};

} // namespace purchasing
