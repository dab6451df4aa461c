// inventory/CoreReportWindows.h -- the two core reports. "Core Return Report": the core
// parts held beyond their base parts' stock, each with the vendors it came from and what each
// delivered, so that the cores can go back to them. "Outstanding Cores Report": per core part
// the customers whose cores on work orders do not net to zero. Both read data files only.
#pragma once

#include <optional>

#include "inventory/CoreReportForm.h"
#include "stores/RcvLog.h"

namespace inventory {

class frmCoreReturn : public CoreReportForm {
public:
    int16_t ColVendor = 2, ColQty = 3, ColAmt = 4;
    frmCoreReturn();

private:
    void ListCore(CorePair& pair) override;
};

class frmOutstandingCores : public CoreReportForm {
public:
    int16_t ColWO = 2, ColCust = 3, ColQty = 4, ColAmt = 5;
    frmOutstandingCores();

private:
    void ListCore(CorePair& pair) override;
    void OpenBuildFiles() override;
    void CloseBuildFiles() override;
    int usageFile_ = -1;
    Inventory::HistoryCopy usage_;
    std::optional<Inventory::RcvVendorChains> chains_;   // while a build for one vendor runs
};

} // namespace inventory
