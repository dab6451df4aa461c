// receivables/frmVavozStatements.h -- the statements window: the customers with orders on
// account in a range of days, with their order counts and balances, and one printed
// statement per customer chosen on the Invoice printer.
#pragma once

#include <vector>

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DateMessages.h"
#include "receivables/Statements.h"

namespace receivables {

class frmVavozStatements : public ui::Form {
public:
    frmVavozStatements();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 10};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::TextBox txtDate1{this, "txtDate1"};
    ui::TextBox txtDate2{this, "txtDate2"};
    ui::TextBox txtDate3{this, "txtDate3"};
    ui::TextBox txtComment{this, "txtComment"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::CommandButton cmdSelectAll{this, "cmdSelectAll"};
    ui::CommandButton cmdDeselectAll{this, "cmdDeselectAll"};

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdSelectAll_Click();
    void cmdDeselectAll_Click();

    const std::vector<StatementCust>& Listed() const { return list_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void LoadStatementList();
    // The range of the date boxes; false with the box's message when one holds no date.
    bool RangeOfBoxes(DayRange& range);

    common::DateBox start_{txtDate1, "Start", ""};
    common::DateBox end_{txtDate2, "End", ""};
    common::DateBox payBy_{txtDate3, "Pay By", ""};
    const DateMessage dates_[3] = {{&start_, "The Start Date is invalid."},
                                   {&end_, "The End Date is invalid."},
                                   {&payBy_, "The Pay By Date is invalid."}};
    std::vector<StatementCust> list_;
    KeptOnAcctOrders kept_;   // read again by Update, another range, or an index written since
};

} // namespace receivables
