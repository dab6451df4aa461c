// customers/followups/frmWhosDue.h -- the follow-ups due in a date range: hide or delete
// entries, print the list, open an entry's work order, and save the list as the selection
// file from which postcards are chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/DateBox.h"
#include "customers/ReportWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/FollowUps.h"

namespace customers {

class frmWhosDue : public ui::Form {
public:
    std::vector<FollowUps::FollowUpRec> MatchedFollowUps;  // Flag 86 deleted, 42 hidden, in memory
    int16_t MatchCount = 0;
    int32_t StartDay = 0;        // 0: no start
    int32_t StopDay = -1;        // -1: no end
    int32_t LatestDue = -1;
    int16_t PageNumber = 0;
    bool DeletionsPending = false;

    ui::Label lblStart{this, "lblStart"};
    ui::TextBox StartDate{this, "StartDate"};
    ui::Label lblStop{this, "lblStop"};
    ui::TextBox StopDate{this, "StopDate"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label Label3{this, "Label3"};
    ui::ListBox List1{this, "List1"};
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdHide{this, "cmdHide"};
    ui::CommandButton cmdDel{this, "cmdDel"};
    common::DateBox Start{StartDate, "Start", "frmWhosDue"};
    common::DateBox Stop{StopDate, "Stop", "frmWhosDue"};

    frmWhosDue();

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdHide_Click();
    void cmdDel_Click();
    void List1_DblClick();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void Date_Change();
    void HideOrDelete(uint8_t mark);
    void PrintHeader(bool newPage);
    bool ConfirmClose();
};

} // namespace customers
