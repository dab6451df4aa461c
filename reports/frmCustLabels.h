// reports/frmCustLabels.h -- "Customer Mailing Labels": the customer list (CustListRs) in a
// grid, narrowed by begins-with criteria, a vehicle-date range and "Suppress Blank Address",
// sorted by any column, a customer opened in the editor; its rows, or the rows chosen in the
// grid, go to labels, a listing, CLabels.csv or postcards (CustMailings.h).
#pragma once

#include <cstdint>
#include <string>

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "reports/CustMailings.h"

namespace reports {

class frmCustLabels : public ui::Form {
public:
    int16_t PostcardsType = 1;   // the postcard stock at the last activation

    ui::Label lblCount{this, "lblCount"};
    ui::Label lblSort{this, "lblSort"};
    ui::Label lblVehicleDate{this, "lblVehicleDate"};
    ui::Label lblLastname{this, "lblLastname"};
    ui::TextBox txtLastname{this, "txtLastname"};
    ui::Label lblFirstname{this, "lblFirstname"};
    ui::TextBox txtFirstname{this, "txtFirstname"};
    ui::Label lblAddress{this, "lblAddress"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::Label lblCity{this, "lblCity"};
    ui::TextBox txtCity{this, "txtCity"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox txtState{this, "txtState"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox txtZip{this, "txtZip"};
    ui::Label lblStartDate{this, "lblStartDate"};
    ui::TextBox txtStartDate{this, "txtStartDate"};
    ui::Label lblEndDate{this, "lblEndDate"};
    ui::TextBox txtEndDate{this, "txtEndDate"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::CheckBox Check2{this, "Check2"};            // Suppress Blank Address
    ui::CheckBox Check1{this, "Check1"};            // Sort by Zip Code
    ui::CheckBox chkSelectedOnly{this, "chkSelectedOnly"};
    ui::Label lblTop{this, "lblTop"};
    ui::TextBox txtTop{this, "txtTop"};
    ui::Label lblLeft{this, "lblLeft"};
    ui::TextBox txtLeft{this, "txtLeft"};
    ui::CommandButton cmdReload{this, "cmdReload"};
    ui::CommandButton cmdExport{this, "cmdExport"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdList{this, "cmdList"};
    ui::CommandButton cmdPrintCards{this, "cmdPrintCards"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmCustLabels();

    // The filter from the boxes onto CustListRs, then the count.
    void ApplyFilter();
    static std::string BlankAddressFilter();
    void LockGridColumns();
    // The current customer (CurrCust) into the current row; VehicleDate keeps its value.
    void UpdateGridRow();
    void ShowPostcardsType();
    void PrintPostcards();

    void HeaderClick(int ColIndex);
    void DataGrid1_DblClick();
    void Check1_Click();
    void cmdReload_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void cmdList_Click();
    void cmdExport_Click();
    void cmdPrintCards_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;

    void DateChanged(common::DateBox& box);
    void RefreshCount();
    void BindGrid();
    // The rows the outputs take (VisitOutputRows) from this window's list and grid.
    void VisitRows(const std::function<void(data::Recordset&)>& visit);
    // "Print Selected Only" without a chosen row: the message, and true.
    bool NothingSelected(const char* message);

    common::DateBox start_{txtStartDate, "Start", "Customer Mailing Labels"};
    common::DateBox end_{txtEndDate, "End", "Customer Mailing Labels"};
};

} // namespace reports
