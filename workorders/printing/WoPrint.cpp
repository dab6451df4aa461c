// workorders/printing/WoPrint.cpp -- the work-order print entry: settings, then one of three roads.
#include "workorders/printing/WoPrint.h"

#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

bool PrintFollowupsOnWO = true;
bool SeparateFollowupSection = false;
bool ShowPartNumbersOnWO = true;
int32_t WOHeaderStyle = 1;
int32_t WoPrintBalance = 0;

void PrintWorkorder() {
    PrintFollowupsOnWO = common::GetPrintFollowupsOnWO();
    SeparateFollowupSection = common::GetSeparateFollowupSection();
    ShowPartNumbersOnWO = common::GetShowPartNumbersOnWO();
    WOHeaderStyle = common::GetWOHeaderStyle();
    WoPrintBalance = CurrWo.Balance;

    if (WOHeaderStyle == 3)
        PrintWoReport();
    else if (common::SysRec.side_by_side == 'Y')
        PrintWoSideBySide();
    else
        PrintWoStandard();
}

} // namespace workorders
