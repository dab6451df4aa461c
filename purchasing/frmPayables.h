// purchasing/frmPayables.h -- "Payables Outstanding": every CLOSED and ON ACCT order of the
// open index, by vendor with vendor and grand totals, for a range of close dates and one
// vendor or all; printed on the Report printer; a listed order shown read-only.
//
// The index is read once, when the window loads; every View works on that snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoReports.h"
#include "stores/PoRecords.h"

namespace purchasing {

class frmPayables : public ui::Form {
public:
    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblDateStart{this, "lblDateStart"}, lblDateStop{this, "lblDateStop"}, lblVendList{this, "lblVendList"};
    ui::TextBox DateStart{this, "DateStart"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::ComboBox VendList{this, "VendList"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblTotals{this, "lblTotals"};
    ui::ListBox List1{this, "List1"};
    ui::ListBox List2{this, "List2"};

    frmPayables();

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    // The loaded snapshot and the last View's grand sums, for tests.
    const std::vector<PurchaseOrders::PoTagRec>& PayablePOs() const { return PayablePOs_; }
    const std::array<int64_t, 5>& GrandSums() const { return GrandSums_; }

private:
    ReportRange Range{DateStart, DateStop, "Stop", "frmPayables", true};
    void Form_Load() override;
    void Form_Resize() override;
    void LoadPayablePOs();
    void NewReportPage();
    void NextReportLine();
    void DoOneVendor(const std::string& vendor);
    void DoAllVendors();

    std::vector<PurchaseOrders::PoTagRec> PayablePOs_;
    int32_t StartDay = 1, StopDay = 0;
    int32_t PageNo = 0, LineCount = 0;
    bool NewPagePending = false;
    std::array<int64_t, 5> GrandSums_{};
    bool Loading = false;
};

} // namespace purchasing
