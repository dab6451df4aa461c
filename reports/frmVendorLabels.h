// reports/frmVendorLabels.h -- "Vendor Mailing Labels": the vendors of the vendor file in a
// grid over the window's own list, narrowed by begins-with criteria and "Suppress Blank
// Address", sorted by any column; its rows, or the rows chosen in the grid, go to mailing
// labels or a listing. The twin of frmCustLabels, without dates and without editing.
#pragma once

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace reports {

class frmVendorLabels : public ui::Form {
public:
    data::Recordset VendorRs;

    ui::Label lblCount{this, "lblCount"};
    ui::CheckBox chkIncludeContact{this, "chkIncludeContact"};
    ui::Label lblSort{this, "lblSort"};
    ui::Label lblLastname{this, "lblLastname"};
    ui::TextBox txtLastname{this, "txtLastname"};     // the vendor name
    ui::Label lblFirstname{this, "lblFirstname"};
    ui::TextBox txtFirstname{this, "txtFirstname"};   // the contact
    ui::Label lblAddress{this, "lblAddress"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::Label lblCity{this, "lblCity"};
    ui::TextBox txtCity{this, "txtCity"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox txtState{this, "txtState"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox txtZip{this, "txtZip"};
    ui::CheckBox Check2{this, "Check2"};              // Suppress Blank Address
    ui::CheckBox Check1{this, "Check1"};              // Sort by Zip Code
    ui::CheckBox chkSelectedOnly{this, "chkSelectedOnly"};
    ui::Label lblTop{this, "lblTop"};
    ui::TextBox txtTop{this, "txtTop"};
    ui::Label lblLeft{this, "lblLeft"};
    ui::TextBox txtLeft{this, "txtLeft"};
    ui::CommandButton cmdReload{this, "cmdReload"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdList{this, "cmdList"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};

    frmVendorLabels();

    void LoadVendorRecordset();
    void ApplyFilter();
    void HeaderClick(int ColIndex);
    void Check1_Click();
    void cmdReload_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdList_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void RefreshCount();
    bool NothingSelected();
};

} // namespace reports
