// receivables/frmDailySales.h -- the daily sales report window: a range of days and the
// options, the report as fixed-width lines in a list, printing on the Report printer, and
// a listed work order opened read-only by a double-click.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DailySales.h"
#include "receivables/SalesReportWindow.h"

namespace receivables {

class frmDailySales : public ui::Form {
public:
    frmDailySales();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 3};
    ui::TextBox txtDateStart{this, "txtDateStart"};
    ui::TextBox txtDateEnd{this, "txtDateEnd"};
    ui::CheckBox cbShowCust{this, "cbShowCust"};
    ui::CheckBox cbSummOnly{this, "cbSummOnly"};
    ui::CheckBox cbIncSales{this, "cbIncSales"};
    ui::CheckBox cbIncRepairs{this, "cbIncRepairs"};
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
    const DailySalesReport& Report() const { return report_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void cmdPrint_MouseUp(int Button, int Shift, float X, float Y);
    void DateBox_Change(ui::TextBox& box);
    void DateBox_Validate(ui::TextBox& box, bool& Cancel);
    void cbIncSales_Click();
    SalesChoiceBoxes Choices();

    DailySalesReport report_;
};

// What the main window's daily sales command runs: the window, modal, then unloaded.
void DailySalesReportCmd();

} // namespace receivables
