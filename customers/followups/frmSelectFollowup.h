// customers/followups/frmSelectFollowup.h -- which follow-ups of the last who's-due
// selection get postcards: records move between an available and a selected list, and
// Save writes the marks back into the selection file.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/FollowUps.h"

namespace customers {

class frmSelectFollowup : public ui::Form {
public:
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label Label1{this, "Label1"};
    ui::ListBox AvailList{this, "AvailList"};
    ui::CommandButton cmdPick1{this, "cmdPick1"};
    ui::CommandButton cmdUnpick1{this, "cmdUnpick1"};
    ui::ListBox SelList{this, "SelList"};
    ui::Label Label2{this, "Label2"};

    // The records of the selection file in file order; the list items carry their index.
    std::vector<FollowUps::FollowUpRec> Records;

    frmSelectFollowup();

    void cmdPick1_Click();
    void cmdUnpick1_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void MoveItem(ui::ListBox& from, ui::ListBox& to);
    bool ConfirmClose();

    bool closing_ = false;   // the close question was answered Yes for this closing
};

} // namespace customers
