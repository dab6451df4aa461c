// tools/frmViewInvTag.h -- "View ZRINVTAG.DAT": every tag with the master record it points
// at, marked "Deleted" (the master is deleted) or "*****" (the master holds another part, or
// the tag points outside the master file).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tools/ViewerFrame.h"

namespace tools {

class frmViewInvTag : public ui::Form {
public:
    frmViewInvTag();

    ui::Label Label2{this, "Label2"};
    ui::TextBox txtPart{this, "txtPart"};
    ui::Label lblSort{this, "lblSort"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    // The rows, for the tests: the table bound to the grid.
    data::Recordset& Table() { return frame_.Table; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void LoadRows(const std::string& dataDir);

    ViewerFrame frame_{*this, DataGrid1, {"ViewInvTag", true, 1290}};
};

} // namespace tools
