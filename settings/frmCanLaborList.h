// settings/frmCanLaborList.h -- "Canned Labor": the canned labor list, kept from the System
// menu (MaintMode) and picked from by the work-order window and the scheduler.
#pragma once

#include <string>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "settings/CannedLists.h"

namespace settings {

class frmCanLaborList : public ui::Form {
public:
    bool OkPressed = false; // Select was pressed: CurrLaborRec and txtCode hold the item
    bool MaintMode = false; // a double-click edits (true) or selects (false)

    ui::Label lblCode{this, "lblCode"}, lblDesc{this, "lblDesc"};
    ui::TextBox txtCode{this, "txtCode"};
    ui::TextBox txtDesc{this, "txtDesc"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::Label lblUpdateCode{this, "lblUpdateCode"}, lblUpdateFigures{this, "lblUpdateFigures"};
    ui::ListBox lstUpdate{this, "lstUpdate"};
    ui::CommandButton cmdSelect{this, "cmdSelect"}, cmdClose{this, "cmdClose"}, cmdAdd{this, "cmdAdd"},
        cmdEdit{this, "cmdEdit"}, cmdDelete{this, "cmdDelete"}, cmdPrint{this, "cmdPrint"},
        cmdUpdateRate{this, "cmdUpdateRate"};

    frmCanLaborList();

    // The items as the window holds them (file order, adds at the end, deletes marked).
    const std::vector<CannedLaborItem>& Items() const { return file_.Items; }
    // The list recordset behind the grid.
    data::Recordset& ListRs() { return rs_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdSelect_Click();
    void cmdClose_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdUpdateRate_Click();
    void DataGrid1_DblClick();

    void CreateCanLaborRs();
    void AddCanLaborRow(size_t index);
    void FillUpdateList();
    void LockCanLaborGrid();
    void RefreshCanLaborList();
    void FilterCanLaborList();
    void UpdateRates();
    // False (after saying why) when the file could not be written; the window stays open.
    bool SaveCannedLabor();
    void SortByColumn(int column);
    void ShowUpdateList(bool show);
    // The item of the grid's current row; nullptr with no row.
    CannedLaborItem* CurrentItem();
    // The dialog's boxes into an item; false (after a message) when a figure does not fit.
    bool ItemFromDialog(class frmCanLabor& dialog, CannedLaborItem& item);
    // Shows the dialog until it is cancelled (false) or saved with figures that fit.
    bool ShowItemDialog(frmCanLabor& dialog, CannedLaborItem& item);

    CannedLaborFile file_;
    data::Recordset rs_;
    bool changed_ = false;
    bool loading_ = false;
};

} // namespace settings

namespace settings {

// The list in picking mode for the work-order window: true when an item was selected, with
// CurrLaborRec filled and its code (padded to five) in `code`.
bool PickCannedLabor(std::string& code);
// The list kept from the System menu (MaintMode).
void MaintainCannedLabor();

} // namespace settings
