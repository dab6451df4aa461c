// receivables/frmTransRpt.h -- the transaction report window: what was billed and paid in a
// range of days, for one customer or all, as sorted lines, printed on the Report printer.
#pragma once

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DateMessages.h"
#include "receivables/TransRpt.h"

namespace receivables {

class frmTransRpt : public ui::Form {
public:
    frmTransRpt();

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::ControlArray<ui::Label> Label1{this, "Label1", 4};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::TextBox txtDate1{this, "txtDate1"};
    ui::TextBox txtDate2{this, "txtDate2"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::ListBox List1{this, "List1"};

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    const TransReport& Report() const { return report_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    bool GenerateReport();
    void ShowProgress(int64_t offset, int64_t length);

    common::DateBox start_{txtDate1, "Start", ""};
    common::DateBox end_{txtDate2, "End", ""};
    const DateMessage dates_[2] = {{&start_, "The Start Date is invalid."}, {&end_, "The End Date is invalid."}};
    TransReport report_;
};

} // namespace receivables
