// tools/frmViewPaidPO.h -- "View ZRPURTAG.DAT": every archive tag of the purchase orders.
#pragma once

#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tools/ViewerFrame.h"

namespace tools {

class frmViewPaidPO : public ui::Form {
public:
    frmViewPaidPO();

    ui::DataGrid DataGrid1{this, "DataGrid1"};

    data::Recordset& Table() { return frame_.Table; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void LoadRows(const std::string& dataDir);

    ViewerFrame frame_{*this, DataGrid1, {"ViewPaidPO", false, 660}};
};

} // namespace tools
