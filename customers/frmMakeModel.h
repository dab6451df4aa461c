// customers/frmMakeModel.h -- the shop's vehicle makes and, under each, its models.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmMakeModel : public ui::Form {
public:
    std::string InMake, InModel;    // to preselect; set before showing
    std::string OutMake, OutModel;  // the boxes' trimmed texts when closed by Close

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblMakes{this, "lblMakes"};
    ui::ListBox listMakes{this, "listMakes"};
    ui::Label lblModels{this, "lblModels"};
    ui::ListBox listModels{this, "listModels"};
    ui::Label lblMake{this, "lblMake"};
    ui::TextBox txtMake{this, "txtMake"};
    ui::CommandButton cmdAddMake{this, "cmdAddMake"};
    ui::Label lblModel{this, "lblModel"};
    ui::TextBox txtModel{this, "txtModel"};
    ui::CommandButton cmdAddModel{this, "cmdAddModel"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::CommandButton cmdDelMake{this, "cmdDelMake"};
    ui::CommandButton cmdDelModel{this, "cmdDelModel"};

    frmMakeModel();

    void cmdAddMake_Click();
    void cmdAddModel_Click();
    void cmdDelMake_Click();
    void cmdDelModel_Click();
    void cmdClose_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void FillMakes();
    void FillModels();
    void listMakes_Click();
    void listModels_Click();
    int FindMake(const std::string& make) const;
    // Runs a store operation; a file that cannot be opened is reported and changes nothing.
    template <class Op>
    bool StoreOp(Op op, const std::string& title);
    bool Reload();
};

} // namespace customers
