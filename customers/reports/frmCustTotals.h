// customers/reports/frmCustTotals.h -- the shop's paid sales over a date range: every paid
// order of one customer with its figures and totals, or the total of every customer,
// largest first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/DateBox.h"
#include "customers/ReportWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/WoRecords.h"

namespace customers {

class frmCustTotals : public ui::Form {
public:
    ui::Label lblCust{this, "lblCust"};
    ui::ComboBox CustList{this, "CustList"};
    ui::Label lblStart{this, "lblStart"};
    ui::TextBox txtDateStart{this, "txtDateStart"};
    ui::Label lblEnd{this, "lblEnd"};
    ui::TextBox txtDateEnd{this, "txtDateEnd"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ListBox List1{this, "List1"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    frmCustTotals();

    void cmdUpdate_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void List1_DblClick();
    // Fills CustList from the customer tags (the first activation does).
    void FillCustList();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void doSummaryOnly();
    void DoOneCustomer(int32_t customerNumber);
    void BuildReportHeadings();
    void AddPageHeading();
    void AddWoLine(const WorkOrders::ArchWoTagRec& tag);
    void AddTotalsLine();
    void ClearTotals();
    bool Counts(const WorkOrders::ArchWoTagRec& tag) const;
    // Visits every tag of ZRINCTAG.DAT with its byte offset.
    template <class Visit>
    void EachArchTag(const std::string& caller, Visit visit);

    common::DateBox start_{txtDateStart, "Start", ""};
    common::DateBox end_{txtDateEnd, "End", ""};
    bool activated_ = false;
    int32_t customerChoice_ = 0;
    bool summaryOnly_ = false;
    std::string customerText_;
    int32_t startDay_ = 0, endDay_ = 0;
    int16_t pageNumber_ = 0, lineCount_ = 0;
    std::string titleLine_, heading1_, heading2_, ruleLine_;
    // Sums per column: labor, parts, sublet cost; labor, parts, sublet price; discount,
    // tax, credit, received, total, profit.
    std::vector<int64_t> sums_;
};

// The discount of an order in cents: each category's subtotal at its rate, rounded half
// to even, plus the dollar discount.
int64_t OrderDiscount(const WorkOrders::WoTotalsRec& t);

} // namespace customers
