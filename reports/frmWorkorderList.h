// reports/frmWorkorderList.h -- "Workorder List": the work orders of a date range and the
// chosen statuses with their figures, the totals in three tax classes, printed in pages on
// the Report printer; a listed order shown read-only.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoReports.h"
#include "reports/WoListReport.h"

namespace reports {

class frmWorkorderList : public ui::Form {
public:
    frmWorkorderList();

    ui::ControlArray<ui::Label> Label1{this, "Label1", 3};   // 1 and 2 are used
    ui::TextBox txtDateStart{this, "txtDateStart"};
    ui::TextBox txtDateStop{this, "txtDateStop"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ControlArray<ui::CheckBox> chkStatus{this, "chkStatus", 4};
    ui::CheckBox chkDates{this, "chkDates"};
    ui::CheckBox chkSummary{this, "chkSummary"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdToggle{this, "cmdToggle"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List1{this, "List1"};
    ui::ListBox List2{this, "List2"};

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdToggle_Click();
    void List1_DblClick();

    // Runs where the report lets pending events run, every 100 records (tests press Cancel).
    std::function<void()> OnServeEvents;
    bool CancelRequested() const { return report_.CancelRequested; }
    bool Running() const { return running_; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void CountPrintLine();
    void PrintPageHeader();
    void PrintLists();

    purchasing::ReportRange range_{txtDateStart, txtDateStop, "Stop", "Workorder List", true};
    WoListReport report_;
    bool running_ = false;
    bool closeAfterRun_ = false;

    // The printout's state.
    int32_t PageNumber = 0;
    int32_t LineCount = 0;
    bool NewPagePending = false;
    int PrintSection = 1;
    std::string TotalsHeading1Text, TotalsHeading2Text;
};

} // namespace reports
