// customers/reports/frmCustVehList.h -- the customers owning a vehicle dated in a range,
// within a range of names, with their addresses and, on request, their vehicles.
#pragma once

#include <cstdint>

#include "common/DateBox.h"
#include "customers/ReportWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

// Holds the criteria controls, the result list and the state that Update and Print share. Update
// turns the date boxes into day numbers once and filters with those, while the printed heading
// reads the date and name boxes again. The click handlers are public, so they can be called
// without showing the window.
class frmCustVehList : public ui::Form {
public:
    ui::Label lblStart{this, "lblStart"};
    ui::TextBox StartDate{this, "StartDate"};
    ui::Label lblStop{this, "lblStop"};
    ui::TextBox StopDate{this, "StopDate"};
    ui::Label lblLast1{this, "lblLast1"};
    ui::TextBox txtLastName1{this, "txtLastName1"};
    ui::Label lblLast2{this, "lblLast2"};
    ui::TextBox txtLastName2{this, "txtLastName2"};
    ui::Frame fraShow{this, "fraShow"};
    ui::OptionButton optShowNo{this, "optShowNo"};
    ui::OptionButton optShowYes{this, "optShowYes"};
    ui::OptionButton optShowAll{this, "optShowAll"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListBox List1{this, "List1"};

    int32_t StartDay = 0;
    int32_t StopDay = -1;     // -1: no upper bound
    int16_t PageNo = 0;
    // Index into the customer tag cache, set by FindCustIndex; it means something only right after
    // that returned true.
    int32_t CustIdx = 0;

    frmCustVehList();

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Criteria_Change();
    bool FindCustIndex(int32_t customerNumber);
    void PrintVehListHeader(bool newPage);
    // Both ends count as inside. With the defaults 0 and -1 each day from 0 up passes; a negative
    // day never does.
    bool InRange(int32_t day) const { return day >= StartDay && (StopDay == -1 || day <= StopDay); }

    // Declared after the text boxes because members are built in order of declaration and these
    // take references to them. The words given here show up in the message, "Stop date is not
    // valid!", and in its title.
    common::DateBox start_{StartDate, "Start", "frmCustVehList"};
    common::DateBox stop_{StopDate, "Stop", "frmCustVehList"};
};

} // namespace customers
