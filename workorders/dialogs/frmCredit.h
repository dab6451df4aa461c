// workorders/dialogs/frmCredit.h -- one credit line: an amount and up to four description lines,
// handed back through CurrCreditRec.
//
//     frmCredit f;
//     f.Caption = "Workorder Credit";
//     f.NewCredit = true;              // or false with CurrCreditRec filled
//     f.Show(ui::vbModal);
//     if (f.OkPressed) ... CurrCreditRec ...
//     f.Unload();
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

struct CreditRec {
    int32_t Amount = 0;                // cents, as typed
    std::array<std::string, 4> Desc;   // trimmed
};

extern CreditRec CurrCreditRec;

class frmCredit : public ui::Form {
public:
    bool NewCredit = false;
    bool OkPressed = false;

    ui::Label lblAmount{this, "lblAmount"};
    ui::TextBox Amount{this, "Amount"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::ControlArray<ui::TextBox> Desc{this, "Desc", 4};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};

    frmCredit();
    void ShowCreditRec();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

    bool Showing = false;
};

} // namespace workorders
