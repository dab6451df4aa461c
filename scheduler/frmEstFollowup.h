// scheduler/frmEstFollowup.h -- "Followups": the pending reminders of the current estimate's
// customer and vehicle (by VIN, else by licence); each one ticked becomes a labor line of the
// estimate, in list order, and its reminder is freed.
//
//     frmEstFollowup f;
//     f.StoreLaborLine = [&] { ... main.AddLaborToEstimate(-1, -1) ... };
//     f.Show(ui::vbModal);
//     f.Unload();
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/FollowUps.h"

namespace scheduler {

class frmEstFollowup : public ui::Form {
public:
    ui::Label Label1{this, "Label1"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdSave{this, "cmdSave"}, cmdCancel{this, "cmdCancel"};
    frmEstFollowup();

    // Stores CurrLaborRec as a new labor line of the estimate; set by the opener.
    std::function<void()> StoreLaborLine;
    // The listed reminders as read, indexed by their lines' item data.
    std::vector<FollowUps::FollowUpRec> Listed;
    int LinesAdded = 0;

protected:
    void Form_Load() override;

private:
    void Form_Resize() override;
    void cmdSave_Click();
    void AddFollowupsToEstimate();
};

} // namespace scheduler
