// workorders/printing/rptWorkorder.h -- the work-order report layout: page header with the shop,
// the customer, the vehicle and the order; one detail line per row of WoReportRs; the
// totals box and the disclaimer after the last line.
#pragma once

#include "platform/print/ReportLayout.h"

namespace workorders {

class rptWorkorder : public print::ReportLayout {
public:
    // Builds the bands; Initialize() then fills the captions from SysRec and CurrWo.
    rptWorkorder();

private:
    void FillCaptions();
    void SetCaption(const char* name, const std::string& text);
};

} // namespace workorders
