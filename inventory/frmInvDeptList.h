// inventory/frmInvDeptList.h -- "Inventory Department List": per department of the shop's
// list the value of the parts on hand at cost and the number of stocked and non-stock parts,
// one row " None" for the parts of no listed department, the totals, and the table printed.
// It reads ZRINVENT.DAT once, at its first activation, and writes no data file.
#pragma once

#include <cstdint>

#include "inventory/InvReports.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvDeptList : public ui::Form {
public:
    ui::ListView ListView1{this, "ListView1"};
    ui::TextBox TotLabel{this, "TotLabel"};
    ui::TextBox TotValue{this, "TotValue"};
    ui::TextBox TotStocked{this, "TotStocked"};
    ui::TextBox TotNonStock{this, "TotNonStock"};
    ui::TextBox TotTotal{this, "TotTotal"};
    ui::Label lblValue{this, "lblValue"};
    ui::Label lblStocked{this, "lblStocked"};
    ui::Label lblNonStock{this, "lblNonStock"};
    ui::Label lblTotal{this, "lblTotal"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    frmInvDeptList();

    void BuildDeptTotals();
    void cmdCancel_Click();
    void cmdPrint_Click();
    static constexpr int YieldEvery = 100;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void ListView1_ColumnClick(ui::ColumnHeader& column);
    void AddRow(const std::string& name, size_t slot);
    void SetDeptListPrintFont();
    void PrintDeptListHeader(bool newPage);

    DeptTotals sums_;
    int64_t totValue_ = 0, totStocked_ = 0, totNonStock_ = 0;
    bool cancelRequest_ = false;
    bool activated_ = false;
    int16_t pageNo_ = 0, lineCount_ = 0;
};

} // namespace inventory
