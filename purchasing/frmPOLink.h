// purchasing/frmPOLink.h -- "Associate Purchase Order with ...": the purchase order being
// edited linked to one active work order or one customer. Either list can be narrowed by a
// name and sorted by any column; OK writes the choice into CurrPoLink. It writes no file:
// the editor stores the link when the order is saved.
#pragma once

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmPOLink : public ui::Form {
public:
    bool OkPressed = false;

    ui::Label Label1{this, "Label1"};
    ui::ControlArray<ui::OptionButton> Option1{this, "Option1", 2};   // 0 work orders, 1 customers
    ui::CommandButton cmdReloadWo{this, "cmdReloadWo"};
    ui::CommandButton cmdReloadCust{this, "cmdReloadCust"};
    ui::Label lblSort{this, "lblSort"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblName{this, "lblName"};
    ui::TextBox txtName{this, "txtName"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::DataGrid DataGrid2{this, "DataGrid2"};

    frmPOLink();

    // The work-order list from the open work-order index, bound to DataGrid1.
    void GenerateWoRecordset();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReloadWo_Click();
    void cmdReloadCust_Click();

    data::Recordset& WoList() { return WoRs; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Option1_Click(int Index);
    void ApplyNameFilter();
    void Grid_HeadClick(ui::DataGrid& grid, data::Recordset& rs, int ColIndex);
    void ShowSortCaption();
    void BindCustomers();

    data::Recordset WoRs;
    bool WoLoaded = false;
};

} // namespace purchasing
