// purchasing/frmPaidPO.h -- "Paid Purchase Orders": the archived orders whose paid date lies
// in a range, vendor by vendor with vendor and grand totals, for one vendor or all and one
// payment method or all, optionally the vendor totals only; printed on the Report printer;
// a listed order shown read-only.
//
// The archive tags are read once per date range and kept, already filtered by number and
// paid date; another vendor, method or summary choice reuses them.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoReports.h"
#include "stores/PoRecords.h"

namespace purchasing {

class frmPaidPO : public ui::Form {
public:
    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblDateStart{this, "lblDateStart"}, lblDateStop{this, "lblDateStop"}, lblVendList{this, "lblVendList"},
        lblCombo1{this, "lblCombo1"};
    ui::TextBox DateStart{this, "DateStart"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::ComboBox VendList{this, "VendList"};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List1{this, "List1"};

    frmPaidPO();

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    // For tests: the tags kept (-1 while they must be read) and the last run's grand sums.
    int32_t PaidTagCount() const { return PaidTagCount_; }
    const std::array<int64_t, 5>& GrandSums() const { return GrandSums_; }
    // Runs between the records of the reading and between vendors (tests press Cancel).
    std::function<void()> OnServeEvents;

private:
    ReportRange Range{DateStart, DateStop, "Stop", "frmPaidPO", true};
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void LoadVendList();
    void ReadPaidTags();
    void NewReportPage();
    void NextReportLine();
    void DoAllVendors();
    void DoOneVendor(const std::string& vendor);
    void ServeEvents();

    std::vector<PurchaseOrders::ArchPoTagRec> PaidTags;
    int32_t PaidTagCount_ = -1;
    int32_t StartDay = 1, StopDay = 0;
    int32_t PageNo = 0, LineCount = 0;
    bool NewPagePending = false;
    std::array<int64_t, 5> GrandSums_{};
    bool CancelRequested = false;
    bool SummaryOnly = false;
};

} // namespace purchasing
