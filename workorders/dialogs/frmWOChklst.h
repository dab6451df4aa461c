// workorders/dialogs/frmWOChklst.h -- the inspection checklist of the current order (or of an
// estimate in the scheduler): categories and their items ticked, a service text and a
// due-back mileage per item. Works on common::CheckListTable itself; Cancel puts the table
// back as it was when the dialog loaded.
//
//     frmWOChklst f;
//     f.Show(ui::vbModal);
//     if (f.OkPressed) ... the order changed ...
//     f.Unload();
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "common/LookupLists.h"

namespace workorders {

class frmWOChklst : public ui::Form {
public:
    bool OkPressed = false;

    ui::ListBox List1{this, "List1"};
    ui::ListBox List2{this, "List2"};
    ui::CommandButton cmdSelect1{this, "cmdSelect1"}, cmdClear1{this, "cmdClear1"};
    ui::CommandButton cmdSelect2{this, "cmdSelect2"}, cmdClear2{this, "cmdClear2"};
    ui::Label lblService{this, "lblService"};
    ui::TextBox Service{this, "Service"};
    ui::Label lblDueBackMiles{this, "lblDueBackMiles"};
    ui::TextBox DueBackMiles{this, "DueBackMiles"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmWOChklst();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void List1_Click();
    void List2_Click();
    void SelectAllCategories(bool tick);
    void SelectAllItems(bool tick);
    void cmdSave_Click();
    void cmdCancel_Click();
    void CopyBack();

    std::vector<common::CheckListEntry> Saved;
    bool Filling = false;
    bool Settled = false;   // Save or Cancel has run
};

} // namespace workorders
