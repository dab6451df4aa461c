// settings/frmCanLabor.h -- "Add/Edit Canned Labor Item": one canned labor item for the list
// window, and the inventory kit linked to its code.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmCanLabor : public ui::Form {
public:
    bool OkPressed = false; // Save was pressed
    bool AddMode = false;   // a new item (set by the caller before showing)
    bool Changed = false;   // typed into or a kit picked since the caller cleared it

    ui::Label lblHours{this, "lblHours"}, lblShopRate{this, "lblShopRate"}, lblTotalLabor{this, "lblTotalLabor"},
        lblDesc{this, "lblDesc"}, lblKit{this, "lblKit"};
    ui::TextBox Hours{this, "Hours"}, ShopRate{this, "ShopRate"}, TotalLabor{this, "TotalLabor"};
    ui::TextBox txtCode{this, "txtCode"};
    ui::ControlArray<ui::TextBox> Desc{this, "Desc", 8};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::CommandButton cmdSave{this, "cmdSave"}, cmdCancel{this, "cmdCancel"};

    frmCanLabor();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    // The links this dialog changed, back as they were.
    void UndoLinks();
    void cmdSave_Click();
    void cmdCancel_Click();
    void Combo1_Click();
    void ComputeTotal();

    void LoadKitCombo();
    std::string GetKitDescription(const std::string& stockNumber);
    void ShowLinkedKit();
    void StoreLaborKitLink();
    // False (after saying why) when ZRLABKIT.DAT could not be written.
    bool SaveLaborKits();
    // The link of `code` (compared trimmed) set to `kit`, remembering what it was so that
    // Cancel can put it back.
    void SetLink(const std::string& code, const std::string& kit);

    bool busy_ = false;
    // Links this dialog set: code, and the kit it had before (nullopt: there was no link).
    std::vector<std::pair<std::string, std::optional<std::string>>> undo_;
};

} // namespace settings
