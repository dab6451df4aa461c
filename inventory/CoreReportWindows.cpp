// inventory/CoreReportWindows.cpp -- the rows of one core in each core report.
#include "inventory/CoreReportWindows.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "platform/basic/Format.h"
#include "stores/RcvLog.h"

namespace inventory {

using common::TrimNull;

// Decides which rows a core gets in each of the two reports. The shared build calls ListCore once
// per core pair; it drops the pair on the cheaper tests first, then walks the core's receiving or
// usage chain and adds one row per vendor or customer whose total is not zero. ReadCorePair has to
// succeed before the filters and chains are used, because it fills the records that hold them.
frmCoreReturn::frmCoreReturn()
    : CoreReportForm("frmCoreReturn", "Core Return Report", CoreReturnColumns,
                     {"Part Number", "Description", "Vendor", "Qty", "Amt"}) {}

void frmCoreReturn::ListCore(CorePair& pair) {
    // Tested before any part is read, so a core without surplus costs no file work.
    const int32_t surplus = pair.StockDifference();
    if (surplus <= 0 || !ReadCorePair(*parts_, pair) || !BaseTakes(pair.BaseMast, dept_, manu_)) return;
    const CoreReceipts receipts = WalkCoreReceipts(receiving_, pair.CoreMast.RcvHead);
    const std::string number = TrimNull(pair.Core.StockNumber), desc = TrimNull(pair.Core.Description);
    const std::string amount = CoreAmount(pair.Core.Pricing0);
    if (!receipts.Any()) {
        // With no receipts there is no vendor to match, so this row appears only when all vendors
        // are chosen.
        if (allVendors_) AddRow({number, desc, "No receiving records", CoreQty(surplus), amount});
        return;
    }
    // A core from the chosen vendor is listed with all its vendors.
    if (!allVendors_ && !receipts.From(vendor_)) return;
    if (chkIncludeInv.Value() == ui::vbChecked) AddRow({number, desc, "Inventory Quantity", CoreQty(surplus), amount});
    for (const CoreVendor& v : receipts.Vendors)
        if (v.Received != 0) AddRow({receipts.OldestPart, desc, v.Name, CoreQty(v.Received), amount});
}

frmOutstandingCores::frmOutstandingCores()
    : CoreReportForm("frmOutstandingCores", "Outstanding Cores Report", OutstandingCoresColumns,
                     {"Part Number", "Description", "WO #", "Customer", "Qty", "Amt"}) {}

void frmOutstandingCores::OpenBuildFiles() {
    usageFile_ = Inventory::OpenUsageForRead();
    usage_ = Inventory::HistoryCopy::Usage(usageFile_);
    // Built only for a single vendor; ListCore uses chains_ under the same condition, so it is
    // never read empty.
    if (!allVendors_) chains_.emplace(vendor_);
}

void frmOutstandingCores::CloseBuildFiles() {
    common::CloseFile(usageFile_);
    // Drops the copy so that the window holds no usage data between builds.
    usage_ = {};
    chains_.reset();
}

void frmOutstandingCores::ListCore(CorePair& pair) {
    if (!ReadCorePair(*parts_, pair) || !BaseTakes(pair.BaseMast, dept_, manu_)) return;
    if (!allVendors_ && !chains_->ReceivedFrom(pair.CoreMast.RcvHead)) return;
    const CustomerGroups groups = WalkCustomerGroups(usage_, pair.CoreMast.UsageHead);
    if (groups.Groups().empty()) return;   // never used: not even the inventory row
    const std::string number = TrimNull(pair.Core.StockNumber), desc = TrimNull(pair.Core.Description);
    if (chkIncludeInv.Value() == ui::vbChecked)
        AddRow({number, desc, "", InventoryQuantityText, CoreQty(pair.StockDifference()),
                CoreAmount(pair.Core.Pricing3)});
    for (const CustomerGroup& g : groups.Groups())
        if (g.Qty != 0)
            AddRow({number, desc, common::SixDigits(g.WorkOrder), g.Customer, CoreQty(g.Qty),
                    CoreAmount(g.Amount)});
}

} // namespace inventory
