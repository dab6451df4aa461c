// reports/frmPartBinLabels.h -- "Part Bin Labels": every part of the part list with its
// department, manufacturer, last vendor, location, ideal level and list price, narrowed by
// begins-with filters and a stocked choice, sorted by any column, a part corrected in the
// part editor, and bin labels printed for the listed or the chosen parts.
#pragma once

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace reports {

class frmPartBinLabels : public ui::Form {
public:
    data::Recordset PartTable;
    bool Loaded = false;     // the part table was built completely
    bool Busy = false;       // loading or building: no filtering, no layout, no other command
    bool Cancelled = false;  // Cancel pressed during a build or a print
    bool AutoUpdate = false;

    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optStocked{this, "optStocked"};
    ui::OptionButton optNotStocked{this, "optNotStocked"};
    ui::OptionButton optStockBoth{this, "optStockBoth"};
    ui::Label lblQty{this, "lblQty"};
    ui::TextBox txtQty{this, "txtQty"};
    ui::Label lblTop{this, "lblTop"};
    ui::TextBox txtTop{this, "txtTop"};
    ui::Label lblLeft{this, "lblLeft"};
    ui::TextBox txtLeft{this, "txtLeft"};
    ui::CheckBox Check1{this, "Check1"};   // Auto-update
    ui::Label Label3{this, "Label3"};      // the sort
    ui::Label Label2{this, "Label2"};      // the count
    ui::TextBox txtPartNumber{this, "txtPartNumber"};
    ui::TextBox txtDescription{this, "txtDescription"};
    ui::TextBox txtDepartment{this, "txtDepartment"};
    ui::TextBox txtManufacturer{this, "txtManufacturer"};
    ui::TextBox txtVendor{this, "txtVendor"};
    ui::TextBox txtLocation{this, "txtLocation"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CheckBox chkSelectedOnly{this, "chkSelectedOnly"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    frmPartBinLabels();

    void LoadPartList();
    void FormatGrid();
    void ApplyFilter();
    void RefreshPartRow();
    void HeaderClick(int ColIndex);
    void DataGrid1_DblClick();
    void Check1_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void FilterChanged();
};

} // namespace reports
