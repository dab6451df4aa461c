// settings/frmEditChklst.h -- "Edit Workorder Checklist": hands CHECKLST.TXT to the user's
// editor, waits for it, then reads the checklist again.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmEditChklst : public ui::Form {
public:
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdEdit{this, "cmdEdit"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmEditChklst();

private:
    void cmdEdit_Click();
    void cmdCancel_Click();
};

} // namespace settings
