// scheduler/rptEstimate.h -- the printed estimate (rptEstimate; rptEstimate2 with the
// written-estimate disclosure beside the company block) and the printed day list
// (rptDayView).
//
// Each layout fills its captions when it is initialised, from the system record, the
// current customer (Customers::CurrCust), EstimateRec, the disclaimer files and what the
// main window shows, handed in here:
//
//     auto rpt = scheduler::MakeRptEstimate(false, totalsAsShown);
//     rpt->DataSource = &rows;     // DataLine, Amt1, Amt2, Amt3 (EstimatePrint.h)
//     rpt->Show();
#pragma once

#include <memory>
#include <string>

#include "platform/print/ReportLayout.h"

namespace Customers { struct CustRec; }

namespace scheduler {

// The main window's totals boxes as they show, for the estimate's footer.
struct EstimateTotalsText {
    std::string Labor, Parts, Sublet, Waste, Tax, Total;
};

// rptEstimate, or rptEstimate2 when `withDisclosure`.
std::unique_ptr<print::ReportLayout> MakeRptEstimate(bool withDisclosure, const EstimateTotalsText& totals);

// rptDayView: `dayCaption` as the day frame shows it, the day's available and scheduled
// hours as its summary labels show them.
std::unique_ptr<print::ReportLayout> MakeRptDayView(const std::string& dayCaption, const std::string& avail,
                                                    const std::string& sched);

// The customer's phones as the estimate and the worksheet print them: home, work with
// " x" and its extension, other, each after one blank once any text stands before it.
std::string CustomerPhonesText(const Customers::CustRec& c);

// The estimate disclaimer: disc_est.txt, else disclaim.txt; empty when neither can be
// read or the file is empty.
std::string EstimateDisclaimerText();

// disclosure.txt when there is one, else the seven built-in lines.
std::string DisclosureText();

} // namespace scheduler
