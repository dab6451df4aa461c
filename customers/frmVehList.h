// customers/frmVehList.h -- the current customer's vehicles: a grid with prefix filters,
// sort by column, Show Deleted, and Select, Edit, New, Delete, History and Close.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace customers {

class frmVehList : public ui::Form {
public:
    bool Chosen = false;          // closed by New, Edit or Select
    bool NewRequested = false;
    bool EditRequested = false;   // the row's vehicle is in CurrVeh and CurrVehOffset
    bool SelectRequested = false;

    ui::Label lblName{this, "lblName"};
    ui::TextBox CustName{this, "CustName"};
    ui::Label lblNumber{this, "lblNumber"};
    ui::TextBox CustomerNumber{this, "CustomerNumber"};
    ui::TextBox txtYear{this, "txtYear"};
    ui::TextBox txtMake{this, "txtMake"};
    ui::TextBox txtModel{this, "txtModel"};
    ui::TextBox txtLicense{this, "txtLicense"};
    ui::TextBox txtVIN{this, "txtVIN"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::CheckBox chkShowDeleted{this, "chkShowDeleted"};
    ui::Label lblSort{this, "lblSort"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdEdit{this, "cmdEdit"};
    ui::CommandButton cmdNew{this, "cmdNew"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdHistory{this, "cmdHistory"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmVehList();

    // Adds a row made from CurrVeh for the vehicle at `offset`.
    void AddVehToRS(int32_t& offset);
    // Puts a fresh row made from CurrVeh in place of the row of `offset`.
    void ReplaceVehInRS(int32_t& offset);

    void cmdSelect_Click();
    void cmdEdit_Click();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdHistory_Click();
    void cmdCancel_Click();

    // The grid's rows (for the tests and the grid).
    data::Recordset& Rows() { return vehRs_; }
    const std::string& SortExpression() const { return sort_; }

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void CreateVehRs();
    void ApplyVehFilter();
    void SortBy(const std::string& key);
    void DataGrid1_HeadClick(int ColIndex);
    void FollowCurrentRow();
    bool HasCurrentRow() const;
    bool ReadCurrentRowVehicle();
    void ToggleVehDeleted();
    std::string LicenseField() const;

    data::Recordset vehRs_;
    std::string sort_;
    bool loading_ = false;
    bool rowsRead_ = false;
};

} // namespace customers
