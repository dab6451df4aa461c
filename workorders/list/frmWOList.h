// workorders/list/frmWOList.h -- "Select Workorder": the modal picker of the Workorders command.
//
// Shows one of the four lists of WoLists in a grid with four filter boxes over its first
// columns and a totals line under it. The operator chooses an order to edit (Select), asks
// for a new one (New), prints one (Print), or finds any order by number and views it. The
// choice goes back through the three public flags and CurrWoTag; the window writes no file.
#pragma once

#include <array>

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "workorders/list/WoLists.h"

namespace workorders {

class frmWOList : public ui::Form {
public:
    bool OkPressed = false;   // left with a choice (Select, double-click, New, Print)
    bool NewWo = false;       // New was chosen; the caller clears it
    bool PrintWo = false;     // Print was chosen

    ui::OptionButton Option1{this, "Option1"}, Option2{this, "Option2"}, Option3{this, "Option3"},
        Option4{this, "Option4"};
    ui::CommandButton btnWOListOk{this, "btnWOListOk"}, btnWOListNew{this, "btnWOListNew"},
        btnWOListOld{this, "btnWOListOld"}, btnWOListCancel{this, "btnWOListCancel"},
        btnWOListPrint{this, "btnWOListPrint"}, cmdHelp{this, "cmdHelp"};
    ui::TextBox txtName{this, "txtName"}, txtWO{this, "txtWO"}, txtYMM{this, "txtYMM"}, txtLic{this, "txtLic"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::Label Message{this, "Message"}, MessageC{this, "MessageC"}, MessageT{this, "MessageT"},
        MessageB{this, "MessageB"};

    frmWOList();

    void Form_Activate() override;
    // Show one list: its totals line, the grid bound to its recordset, the filter applied.
    void LoadOpenWo();
    void LoadClosedWo();
    void LoadOnAccountWo();
    void LoadEstimateWo();
    // The list whose option is selected.
    WoListKind ShownList() const;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void Option_Click(WoListKind list);
    void btnWOListOk_Click();
    void btnWOListNew_Click();
    void btnWOListPrint_Click();
    void btnWOListCancel_Click();
    void btnWOListOld_Click();
    void cmdHelp_Click();
    void DataGrid1_HeadClick(int ColIndex);

    void ShowList(WoListKind list);
    void PrepareWoListGrid();
    void FilterWoList();
    void SortWoList();
    void SizeWoListColumns();
    // The room each column needs for its widest text, and the least window that gives it.
    std::array<double, 6> WoListColumnNeeds() const;
    int WoListLeastWidth() const;
    void NavigateWoList(int KeyCode);

    bool IsLoading = false;
    int SortCol = 0;
    std::string SortDir;
    int LoadedFontFactor = 0;
};

// Looks order `number` up in the archive, then in the open index, and shows it read-only;
// the caller's current order is kept. False when neither holds it (the open index's
// lookup said so, titled `newTitle`).
bool FindAndViewWo(int32_t number, const std::string& oldTitle = "Find Workorder",
                   const std::string& newTitle = "Find Workorder");

} // namespace workorders
