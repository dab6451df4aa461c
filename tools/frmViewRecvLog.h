// tools/frmViewRecvLog.h -- "View ZRRCVLOG.DAT": every receiving entry with its own offset
// and its Link to the same part's previous entry, so that a chain can be followed by hand.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tools/ViewerFrame.h"

namespace tools {

class frmViewRecvLog : public ui::Form {
public:
    frmViewRecvLog();

    ui::Label Label2{this, "Label2"};
    ui::TextBox txtPart{this, "txtPart"};
    ui::Label lblSort{this, "lblSort"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};

    data::Recordset& Table() { return frame_.Table; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void LoadRows(const std::string& dataDir);

    ViewerFrame frame_{*this, DataGrid1, {"ViewRecvLog", true, 1290}};
};

// The DateR column: a day number of 1 or more as "yyyy/mm/dd", anything else as the number.
std::string ReceivedDateText(int32_t dayNumber);

} // namespace tools
