// receivables/frmAgeing.h -- the ageing report window: the orders on account of a range of
// days aged in five columns per customer, and printed on the Report printer.
#pragma once

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DateMessages.h"
#include "receivables/Ageing.h"

namespace receivables {

class frmAgeing : public ui::Form {
public:
    frmAgeing();

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::ControlArray<ui::Label> Label1{this, "Label1", 4};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::TextBox txtDate1{this, "txtDate1"};
    ui::TextBox txtDate2{this, "txtDate2"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::ListBox List1{this, "List1"};

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    const AgeingReport& Report() const { return report_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    bool BuildAgeingReport();

    common::DateBox start_{txtDate1, "Start", ""};
    common::DateBox end_{txtDate2, "End", ""};
    const DateMessage dates_[2] = {{&start_, "The Start Date is invalid."}, {&end_, "The End Date is invalid."}};
    AgeingReport report_;
};

} // namespace receivables
