// purchasing/frmMessage.h -- "Quorlix Message": a notice that waits until one part has
// appeared in the inventory tag cache, which the part list fills in the background, and
// then closes by itself with the part's cache index; "Cancel Wait" gives up with -1.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmMessage : public ui::Form {
public:
    std::string PartNumber;      // the stock number waited for
    int32_t PartIndex = -1;      // its InvTagCache index once found; -1 otherwise

    ui::ControlArray<ui::Label> Msg{this, "Msg", 3};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Timer Timer1{this, "Timer1"};

    frmMessage();

    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void Timer1_Timer();
};

} // namespace purchasing
