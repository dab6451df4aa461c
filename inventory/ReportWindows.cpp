// inventory/ReportWindows.cpp -- the inventory report windows' shared pieces.
#include "inventory/ReportWindows.h"

#include <algorithm>

#include "common/Utilities.h"
#include "inventory/InvMaint.h"
#include "inventory/InvReports.h"
#include "inventory/frmInvList.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "stores/Vendors.h"

namespace inventory {

void SetProgressRange(ui::ProgressBar& bar, double min, double max) {
    max = std::max(min, max);
    bar.SetMin(std::min(min, bar.Min()));
    bar.SetMax(max);
    bar.SetMin(min);
    bar.SetValue(min);
}

void SetProgressValue(ui::ProgressBar& bar, double value) {
    bar.SetValue(std::clamp(value, bar.Min(), bar.Max()));
}

void EditListedPart(const std::string& number) {
    frmInvList& list = InvListForm();
    if (!list.PartsRs.IsOpen()) {
        ui::Beep();
        return;
    }
    const std::string kept = list.PartsRs.Filter();
    list.PartsRs.SetFilter(data::Criteria("Part", "=", number));
    const bool found = !list.PartsRs.IsEOF();
    if (found) {
        list.SelIndex = list.PartsRs["Index"].Long();
        list.SelTag = list.PartsRs["Tag"].Long();
    }
    // The list's own filter comes back whatever the editor does.
    struct PutBack {
        frmInvList& list;
        const std::string& filter;
        ~PutBack() { list.PartsRs.SetFilter(filter); }
    } putBack{list, kept};
    if (found) EditPart(true, nullptr, false);
    else ui::Beep();
}

void FillNameList(ui::ComboBox& list, const std::vector<std::string>& names, bool withNew) {
    list.Clear();
    list.AddItem(AllEntry);
    list.AddItem(NoneEntry);
    if (withNew) list.AddItem(NewEntry);
    for (const std::string& n : names) list.AddItem(n);
    list.SetListIndex(list.FindStringExact(AllEntry));
}

void FillVendorList(ui::ComboBox& list) {
    if (Vendors::VendorCount == -1) Vendors::LoadVendors();
    list.Clear();
    list.AddItem(AllEntry);
    for (int i = 0; i < Vendors::VendorCount && i < static_cast<int>(Vendors::VendorCache.size()); ++i) {
        const std::string name = common::TrimNull(Vendors::VendorCache[static_cast<size_t>(i)].VendorName);
        if (name.empty() || name == "free" || name == "done") continue;
        list.AddItem(name);
    }
    list.SetListIndex(list.FindStringExact(AllEntry));
}

std::string CellText(const ui::ListItem& item, int column) {
    return column == 0 ? item.Text : item.SubItem(column);
}

} // namespace inventory
