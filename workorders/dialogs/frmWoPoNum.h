// workorders/dialogs/frmWoPoNum.h -- the prompt for the number of an old work order, or of a paid
// purchase order (by its number or the vendor's invoice number), to be viewed read-only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmWoPoNum : public ui::Form {
public:
    bool OkPressed = false;
    bool WoMode = true;          // set before the window loads; false: purchase-order mode
    ui::Label Label1{this, "Label1"};
    ui::TextBox WoPoNum{this, "WoPoNum"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optPO{this, "optPO"};
    ui::OptionButton optINV{this, "optINV"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmWoPoNum();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void optINV_Click();
    void optPO_Click();
    void WoPoNum_KeyPress(int& KeyAscii);
    void cmdOK_Click();
    void cmdCancel_Click();
    bool DigitsOnly() const { return WoMode || optPO.Value(); }
};

// A typed order number as the callers take it: the leading digits as a 32-bit number, or
// false when it is blank, zero or beyond 2147483647.
bool ReadOrderNumber(const std::string& text, int32_t& number);

// The work-order list's Find: the one prompt of the loop, shown again on every call until
// the operator cancels (then unloaded); false on Cancel, else the number typed.
bool AskWoNumberAgain(int32_t& number);

} // namespace workorders
