// reports/frmCompRpt.h -- "Comparison Report": the paid totals of a range of whole months by
// year, month and work-order type, printed on the Report printer.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoReports.h"
#include "reports/YearCompare.h"

namespace reports {

class frmCompRpt : public ui::Form {
public:
    frmCompRpt();

    ui::Label lblStart{this, "lblStart"};
    ui::TextBox DateStart{this, "DateStart"};
    ui::Label lblStop{this, "lblStop"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblNote{this, "lblNote"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List1{this, "List1"};

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    const CompTotals& Totals() const { return totals_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    // The boxes' checks, each date then moved to the first or the last day of its month.
    bool ValidateStart();
    bool ValidateStop();

    purchasing::ReportRange range_{DateStart, DateStop, "Stop", "frmCompRpt", true};
    CompTotals totals_;
};

} // namespace reports
