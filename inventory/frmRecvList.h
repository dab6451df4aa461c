// inventory/frmRecvList.h -- "Receiving List": the receiving history of the part editor's
// part (CurrPart), one row per receipt of the receiving log, read once while it loads.
// Prints the list; a double-click shows the row's purchase order read-only.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmRecvList : public ui::Form {
public:
    ui::Label lblStockNumber{this, "lblStockNumber"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListView ListView1{this, "ListView1"};

    int16_t ColDate = 0, ColPo = 1, ColInv = 2, ColVendor = 3, ColOrder = 4, ColRecv = 5, ColCost = 6;

    frmRecvList();

    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void AddReceivingRow();
    void InitReceivingPrint();
    void PrintReceivingListHeader(bool newPage);
    void ListView1_DblClick();

    bool Loading = false;
    int16_t PageNo = 0, LineNo = 0;
};

} // namespace inventory
