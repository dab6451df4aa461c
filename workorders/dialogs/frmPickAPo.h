// workorders/dialogs/frmPickAPo.h -- parts taken over from closed and on-account purchase orders
// into the work order: a filterable, sortable grid of the orders, the part lines of the one
// opened with their available stock, and the units picked, one row each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmPickAPo : public ui::Form {
public:
    bool OkPressed = false;
    ui::TextBox txtVendor{this, "txtVendor"}, txtPONum{this, "txtPONum"}, txtInv{this, "txtInv"},
        txtRef{this, "txtRef"};
    ui::CheckBox Check1{this, "Check1"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::Label lblSort{this, "lblSort"}, lblPO{this, "lblPO"}, lblPoPartList{this, "lblPoPartList"};
    ui::ListBox PoPartList{this, "PoPartList"};
    ui::ListBox WoPartList{this, "WoPartList"};
    ui::CommandButton cmdPick1{this, "cmdPick1"}, cmdUnpick1{this, "cmdUnpick1"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdCancel{this, "cmdCancel"};
    frmPickAPo();

    // The purchase-order table behind the grid: Vendor, PONum, VendorInv, Reference, POIndex.
    data::Recordset PoTable;

    void OpenCurrentPo();
    void cmdPick1_Click();
    void cmdUnpick1_Click();
    void SortBy(const std::string& column);

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void cmdOK_Click();
    void cmdCancel_Click();
    void ApplyFilter();
    // The entry of `part` in the availability table (-1 none) and its quantity.
    int32_t GetAvailQty(const std::string& part, bool registering, int32_t& quantity);
    std::string PoRow(int line, int32_t quantity) const;

    struct Avail {
        std::string Part;
        int32_t Quantity = 0;
    };
    std::vector<Avail> AvailTable;
    std::string currentFilter_ = "PONum <> ''";
    bool loading_ = false;
    int leastWidth_ = 0;   // the window that holds every order column's widest text
    bool okClicked_ = false, cancelClicked_ = false;
};

// The editor's "P.O. Parts": shows the dialog; on OK gives the picked rows in order (part
// number = the first 21 characters trimmed, one row a unit). False on Cancel.
bool PickPartsFromPos(std::vector<std::string>& pickedRows);

} // namespace workorders
