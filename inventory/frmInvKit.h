// inventory/frmInvKit.h -- the kit editor, the only writer of the kit file ZRINVKIT.DAT,
// and the rules by which every reader reads a kit's component lines.
//
// A component line holds the component's stock number and, when its quantity text is not
// "1", a blank and the quantity in parentheses: "FLT-100", "OIL-5W30 (5)", "GASKET (2.5)".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"

namespace inventory {

// One component line as every reader reads it; false for an unused line.
bool ParseKitLine(std::string_view raw, std::string& stockNumber, std::string& quantity);
// The stored text of a component.
std::string KitLineText(const std::string& stockNumber, const std::string& quantity);
// The kit editor's display line: quantity right-aligned in 5, two blanks, the stock
// number in 21, the description.
std::string KitDisplayLine(const std::string& quantity, const std::string& stockNumber,
                           const std::string& description);

class frmInvKit : public ui::Form {
public:
    std::string KitPart;           // set by the caller
    std::string KitDesc;
    int32_t KitPrice0 = 0, KitPrice1 = 0, KitPrice2 = 0, KitPrice3 = 0;   // set by Save
    bool KitSaved = false;         // closed by Save

    ui::Label lblKitPartNumber{this, "lblKitPartNumber"};
    ui::TextBox txtKitPartNumber{this, "txtKitPartNumber"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::TextBox txtDesc{this, "txtDesc"};
    ui::Label lblList{this, "lblList"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::CommandButton cmdChange{this, "cmdChange"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdMoveUp{this, "cmdMoveUp"};
    ui::CommandButton cmdMoveDown{this, "cmdMoveDown"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmInvKit();
    bool KitChanged() const { return kitChanged_; }

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void MarkChange();
    bool Refuse(const char* empty, const char* none);
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void Swap(int a, int b);
    void cmdSave_Click();
    void cmdCancel_Click();

    Inventory::InvKitRec kitRec_;
    int32_t kitPos_ = -1;
    bool kitChanged_ = false;
    Inventory::SavedPart part_;
};

} // namespace inventory
