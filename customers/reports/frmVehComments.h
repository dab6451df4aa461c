// customers/reports/frmVehComments.h -- the vehicles whose comments hold a text, within a
// date range and a range of owners' names, each with its owner and its first two comment
// lines.
#pragma once

#include <cstdint>

#include "common/DateBox.h"
#include "customers/ReportWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmVehComments : public ui::Form {
public:
    ui::Label lblStart{this, "lblStart"};
    ui::TextBox StartDate{this, "StartDate"};
    ui::Label lblStop{this, "lblStop"};
    ui::TextBox StopDate{this, "StopDate"};
    ui::Label lblLast1{this, "lblLast1"};
    ui::TextBox txtLastName1{this, "txtLastName1"};
    ui::Label lblLast2{this, "lblLast2"};
    ui::TextBox txtLastName2{this, "txtLastName2"};
    ui::Label lblComment{this, "lblComment"};
    ui::TextBox txtComment{this, "txtComment"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label Label3{this, "Label3"};
    ui::ListBox List1{this, "List1"};

    int32_t StartDay = 0;
    int32_t StopDay = -1;     // -1: no upper bound
    int16_t PageNo = 0;
    int32_t CustIdx = 0;

    frmVehComments();

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Criteria_Change();
    bool FindCustIndex(int32_t customerNumber);
    void PrintCommentsHeader(bool newPage);

    common::DateBox start_{StartDate, "Start", "frmVehComments"};
    common::DateBox stop_{StopDate, "Stop", "frmVehComments"};
};

} // namespace customers
