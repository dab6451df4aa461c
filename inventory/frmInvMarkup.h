// inventory/frmInvMarkup.h -- the price markup: the cost of a chosen set of parts raised (or
// lowered) by a percent and the selling prices rebuilt from it, previewed, printed and
// posted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

// The new cost from a cost and the factor 1 + p / 100, and a level price from the new cost
// and a markup in millionths: to the cent, halves to even. False when it does not fit.
bool MarkedUpCost(int32_t cost, double factor, int32_t& out);
bool LevelPrice(int32_t newCost, int32_t millionths, int32_t& out);

class frmInvMarkup : public ui::Form {
public:
    ui::Label lblDept{this, "lblDept"};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::Label lblManu{this, "lblManu"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::Label lblVend{this, "lblVend"};
    ui::ComboBox VendList{this, "VendList"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optStocked{this, "optStocked"};
    ui::OptionButton optNotStocked{this, "optNotStocked"};
    ui::OptionButton optStockBoth{this, "optStockBoth"};
    ui::Frame Frame2{this, "Frame2"};
    ui::OptionButton optSysYes{this, "optSysYes"};
    ui::OptionButton optSysNo{this, "optSysNo"};
    ui::Label lblPercent{this, "lblPercent"};
    ui::TextBox txtPercent{this, "txtPercent"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblCount{this, "lblCount"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List1{this, "List1"};

    frmInvMarkup();
    ~frmInvMarkup() override;

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void LoadMarkupOptions();
    void SaveMarkupOptions();
    void ResetMarkupButtons();
    void List_Click(ui::ComboBox& list, std::string& last);
    double Factor() const;
    bool Passes(int32_t index);
    std::string PartLine(int32_t index);
    void cmdView_Click();
    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    bool loading_ = false;
    std::string lastDept_, lastManu_, lastVend_;
    std::unique_ptr<print::ReportLayout> report_;
    std::unique_ptr<data::Recordset> reportRs_;
};

} // namespace inventory
