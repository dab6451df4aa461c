// inventory/frmUsageReport.h -- "Inventory Usage Report": the month-by-month usage of the
// parts that pass the filters over a date range, or of one chosen part (single item mode),
// built into a list of page-headed report lines that prints as it stands. A double-click
// opens the part of a section. It reads data files only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/DateBox.h"
#include "inventory/InvReports.h"
#include "inventory/UsageReport.h"
#include "stores/RcvLog.h"
#include "stores/RecordFile.h"
#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmUsageReport : public ui::Form {
public:
    // 0 "Vendor", 1 "Start Date", 2 "Stop Date", 3 "Department", 4 "Manufacturer",
    // 5 "Customer", 6 "Part Number".
    ui::ControlArray<ui::Label> Label1{this, "Label1", 7};
    ui::TextBox DateStart{this, "DateStart"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::ComboBox VendList{this, "VendList"};
    ui::ComboBox CustList{this, "CustList"};
    ui::PictureBox Frame1{this, "Frame1"};
    ui::OptionButton Option1{this, "Option1"};
    ui::OptionButton Option2{this, "Option2"};
    ui::OptionButton Option3{this, "Option3"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CheckBox Check2{this, "Check2"};
    ui::Label Label2{this, "Label2"};
    ui::PictureBox Frame2{this, "Frame2"};
    ui::ControlArray<ui::OptionButton> Option4{this, "Option4", 2};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdSingle{this, "cmdSingle"};
    ui::CommandButton cmdChoose{this, "cmdChoose"};
    ui::Label lblPartNum{this, "lblPartNum"};
    ui::Label lblPartDesc{this, "lblPartDesc"};
    ui::Label lblSortOrder{this, "lblSortOrder"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Label Label3{this, "Label3"};
    ui::ListBox List1{this, "List1"};

    static constexpr const char* StandardCaption = "Inventory Usage Report";
    static constexpr const char* SingleCaption = "Inventory Usage Report - Single Item";

    bool CancelRequested = false;
    bool NarrowStyle = false;   // the style of the lines in the list
    int32_t PageCount = 0, LineCount = 0, LinesPerPage = 75;
    bool NewPageDue = false;

    frmUsageReport();

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdSingle_Click();
    void cmdChoose_Click();
    bool Running() const { return running_; }

    void AddPageHeading();
    void CountReportLine();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void List1_DblClick();
    void Option4_Click(int Index);
    void EnableDuringRun(bool on);
    bool SingleMode() const { return Caption == SingleCaption; }

    // The run, step by step.
    void AddLine(const std::string& line);
    // The row's part passes the filters; its master record is left in `mast`.
    bool TakesPart(const std::string& number, int32_t tag, int32_t index, const RecordFiles::Snapshot* masters,
                   Inventory::InvMastRec& mast);
    // The part's usage entries newest first, from the run's copy when there is one.
    template <class Visit>
    void WalkPartUsage(int32_t head, Visit&& visit);
    // The part's section; false when none of its usage was taken.
    bool AddSection(const Inventory::InvMastRec& mast, const UsageRange& range, UsageBuckets* grand);
    void AddRows(const UsageRange& range, UsageBuckets& part, MonthsShown& shown);
    void AddGrandTotals(const UsageRange& range, UsageBuckets& grand);

    common::DateBox start_{DateStart, "Start", "frmUsageReport"};
    common::DateBox stop_{DateStop, "Stop", "frmUsageReport"};
    bool Loading = false;
    bool running_ = false;
    bool allDepts_ = true, allManus_ = true, allVendors_ = true, allCusts_ = true;
    bool coresOnly_ = false, suppressZero_ = false;
    std::string dept_, manu_, selVendor_, selCust_;
    int usageFileNum_ = -1;
    // A run over every part reads the histories whole, after the master records.
    std::optional<Inventory::HistoryCopy> usageCopy_, receivingCopy_;
    MonthsShown shown_{};   // the last part section's, for the grand Avg. row
};

} // namespace inventory
