// purchasing/frmMarkPOsPaid.h -- "Mark POs Paid": every order of the open index that is not
// OPEN and was closed in a date range, for one vendor of the vendor file or all, marked
// PAID by check on today's date with a payment comment and archived (Mark), or only listed
// (Preview). Runs follow one another in the list until it is printed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoReports.h"

namespace purchasing {

class frmMarkPOsPaid : public ui::Form {
public:
    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblDateStart{this, "lblDateStart"}, lblDateStop{this, "lblDateStop"}, lblVendList{this, "lblVendList"},
        lblComment{this, "lblComment"};
    ui::TextBox DateStart{this, "DateStart"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::ComboBox VendList{this, "VendList"};
    ui::TextBox Comment{this, "Comment"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdPreview{this, "cmdPreview"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::ProgressBar pbVend{this, "pbVend"};
    ui::ListBox List1{this, "List1"};

    frmMarkPOsPaid();

    void cmdOK_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    // The last run's grand count and total (orders marked, or to be marked), for tests.
    int64_t GrandPOCount = 0, GrandPOTotal = 0;

private:
    ReportRange Range{DateStart, DateStop, "End", "frmMarkPOsPaid", false};
    void Form_Load() override;
    void Form_Resize() override;
    void Run(bool previewOnly);
    void AddReportHeading();
    void RunVendors();
    void DoOneVendor();
    bool MarkOnePaid(const std::string& record, int64_t position);
    void AddDashLine();
    void AddDoubleLine();
    void AddVendorTotals();
    void AddGrandTotals();
    std::string TotalsLine(int64_t count, int64_t total) const;

    bool StartNewList = true;
    bool PreviewOnly = true;
    int32_t StartDay = 1, StopDay = 0;
    int64_t FirstMatchPos = 1;
    bool FirstMatchFound = false;
    int16_t PageNo = 0;
    int64_t VendorPOCount = 0, VendorPOTotal = 0;
};

} // namespace purchasing
