// receivables/frmDailySales2.h -- the second daily sales report window: a range of days and
// the options, every payment of the range as fixed-width lines in a list with the totals and
// summaries, printing on the Report printer, and a listed order opened read-only by a
// double-click.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DailySales2.h"
#include "receivables/SalesReportWindow.h"

namespace receivables {

class frmDailySales2 : public ui::Form {
public:
    frmDailySales2();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 3};
    ui::TextBox txtDateStart{this, "txtDateStart"};
    ui::TextBox txtDateEnd{this, "txtDateEnd"};
    ui::CheckBox cbIncSales{this, "cbIncSales"};
    ui::CheckBox cbIncRepairs{this, "cbIncRepairs"};
    ui::CheckBox cbSummOnly{this, "cbSummOnly"};
    ui::CheckBox cbShowCust{this, "cbShowCust"};
    ui::ComboBox lovSales{this, "lovSales"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListBox List1{this, "List1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ProgressBar ProgressBar2{this, "ProgressBar2"};

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    // The last run's lines and sums.
    const DailySales2Report& Report() const { return report_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void cbIncSales_Click();
    SalesChoiceBoxes Choices();

    DailySales2Report report_;
};

// What the main window's daily sales command runs for the second report: the window,
// modal, then unloaded.
void DailySales2ReportCmd();

} // namespace receivables
