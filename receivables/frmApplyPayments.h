// receivables/frmApplyPayments.h -- the payments window: a customer's orders on account,
// the orders chosen for a payment, its amount, date, method and comment, and the log of
// every apply run made while the window is open, shown in place of the orders and printed
// on the Report printer.
#pragma once

#include <string>
#include <vector>

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/ApplyPayments.h"

namespace receivables {

class frmApplyPayments : public ui::Form {
public:
    frmApplyPayments();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 6};   // 5: the instruction
    ui::ControlArray<ui::Label> Label2{this, "Label2", 4};   // the figures' captions
    ui::ComboBox Combo1{this, "Combo1"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::ListBox List1{this, "List1"};
    ui::ListBox List2{this, "List2"};
    ui::CommandButton cmdSelectAll{this, "cmdSelectAll"};
    ui::CommandButton cmdDeselectAll{this, "cmdDeselectAll"};
    ui::Label lblTotalDue{this, "lblTotalDue"};
    ui::Label lblApplied{this, "lblApplied"};
    ui::Label lblUnapplied{this, "lblUnapplied"};
    ui::Label lblRemainder{this, "lblRemainder"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ComboBox cboPayMeth{this, "cboPayMeth"};
    ui::TextBox Text1{this, "Text1"};
    ui::TextBox txtAmount{this, "txtAmount"};
    ui::TextBox txtDate2{this, "txtDate2"};
    ui::CommandButton cmdApply{this, "cmdApply"};
    ui::CommandButton cmdLogView{this, "cmdLogView"};
    ui::CommandButton cmdLogPrint{this, "cmdLogPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    void cmdView_Click();
    void cmdApply_Click();
    void cmdLogView_Click();
    void cmdLogPrint_Click();
    void cmdClose_Click();
    void cmdSelectAll_Click();
    void cmdDeselectAll_Click();
    void List1_Click();
    // Prints every line of the log on the Report printer.
    void PrintLog();

    const OnAcctWos& Orders() const { return wos_; }
    // The last apply run.
    const ApplyRun& LastRun() const { return run_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Combo1_Changed();
    void txtAmount_Validate(bool& Cancel);
    void ShowLog(bool log);
    void PrintLogHeading(bool newPage, int& pageNo);
    // The closing question; false when the operator keeps the window.
    bool MayClose();

    OnAcctWos wos_;
    ApplyRun run_;
    common::DateBox date_{txtDate2, "Payment", ""};
    bool closeAnswered_ = false;
};


} // namespace receivables
