// inventory/ReportWindows.cpp -- the inventory report windows' shared pieces.
#include "inventory/ReportWindows.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "inventory/InvMaint.h"
#include "inventory/InvReports.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "stores/Vendors.h"

namespace inventory {

// Prepares the controls of a report window and acts on what they show: progress bars, filter
// lists, the list of rows and the menu over the Print button. The functions keep no state of their
// own; they work on the controls passed in, on the part list form's recordset and on the shared
// vendor cache. A bar's range is set before its values, which are clamped to it, and the rows must
// be in the list before alternates are matched among them.
void SetProgressRange(ui::ProgressBar& bar, double min, double max) {
    max = std::max(min, max);
    // The minimum is lowered before the maximum moves, so it never stands above the maximum
    // between two calls. Going from 50-60 to 0-10 the bar passes through 0-60; going from 0-10 to
    // 50-60 it also passes through 0-60.
    bar.SetMin(std::min(min, bar.Min()));
    bar.SetMax(max);
    bar.SetMin(min);
    bar.SetValue(min);
}

void SetProgressValue(ui::ProgressBar& bar, double value) {
    // std::clamp needs Min no greater than Max, which SetProgressRange ensures by raising a
    // smaller maximum to the minimum.
    bar.SetValue(std::clamp(value, bar.Min(), bar.Max()));
}

void EditListedPart(const std::string& number, bool singlePart) {
    frmInvList& list = InvListForm();
    if (!list.PartsRs.IsOpen()) {
        ui::Beep();
        return;
    }
    // Declared ahead of putBack, which refers to it: locals are destroyed in reverse order, so the
    // text still exists when the destructor uses it.
    const std::string kept = list.PartsRs.Filter();
    list.PartsRs.SetFilter(data::Criteria("Part", "=", number));
    const bool found = !list.PartsRs.IsEOF();
    if (found) {
        // Read while the filter stands on the part. When no part is found, the form's earlier
        // selection stays as it was.
        list.SelIndex = list.PartsRs["Index"].Long();
        list.SelTag = list.PartsRs["Tag"].Long();
    }
    // The list's own filter comes back whatever the editor does.
    struct PutBack {
        frmInvList& list;
        const std::string& filter;
        // Runs on a normal return and when EditPart throws; until then the recordset stays
        // narrowed to the one part.
        ~PutBack() { list.PartsRs.SetFilter(filter); }
    } putBack{list, kept};
    if (found) EditPart(true, nullptr, singlePart);
    else ui::Beep();
}

void FillNameList(ui::ComboBox& list, const std::vector<std::string>& names, bool withNew) {
    list.Clear();
    list.AddItem(AllEntry);
    list.AddItem(NoneEntry);
    if (withNew) list.AddItem(NewEntry);
    for (const std::string& n : names) list.AddItem(n);
    // Looked up by text because a sorted box chooses its own order, so the entry added first need
    // not be at index 0.
    list.SetListIndex(list.FindStringExact(AllEntry));
}

void FillVendorList(ui::ComboBox& list) {
    // A count of -1 means not loaded yet; a loaded count of 0 does not load again.
    if (Vendors::VendorCount == -1) Vendors::LoadVendors();
    list.Clear();
    list.AddItem(AllEntry);
    for (int i = 0; i < Vendors::VendorCount && i < static_cast<int>(Vendors::VendorCache.size()); ++i) {
        const std::string name = common::TrimNull(Vendors::VendorCache[static_cast<size_t>(i)].VendorName);
        // The comparison is exact after trimming, so "free" is skipped but "Free" would be listed.
        if (name.empty() || name == "free" || name == "done") continue;
        list.AddItem(name);
    }
    list.SetListIndex(list.FindStringExact(AllEntry));
}

void PlaceFilterLists(ui::Label& dept, ui::Label& manu, ui::Label& vendor, ui::ComboBox& deptList,
                      ui::ComboBox& manuList, ui::ComboBox& vendList) {
    ui::Label* labels[] = {&dept, &manu, &vendor};
    const char* captions[] = {"Department", "Manufacturer", "Vendor"};
    ui::ComboBox* lists[] = {&deptList, &manuList, &vendList};
    for (int i = 0; i < 3; ++i) {
        labels[i]->Caption = captions[i];
        // Labels sit 45 twips below the top of their box: tops are 165, 525 and 885 against 120,
        // 480 and 840.
        labels[i]->Move(120, 120 + 360 * i + 45, 1095, 255);
        lists[i]->Style = 2;
        lists[i]->Sorted = true;
        lists[i]->Font.Name = "Courier New";
        lists[i]->Move(1320, 120 + 360 * i, 3135, 315);
    }
}

void SetUpReportList(ui::ListView& list) {
    list.View = 3;
    list.FullRowSelect = true;
    // Keeps the selected row visible when the focus moves to another control.
    list.HideSelection = false;
    list.Font.Name = "Courier New";
}

void MatchAlternateRows(ui::ListView& list, int altColumn, const std::vector<int>& copied) {
    const int n = list.ItemCount();
    const bool byOwnText = list.SortKey() == 0;
    const auto trimmed = [](std::string_view s) {
        const size_t a = s.find_first_not_of(' ');
        return a == std::string_view::npos ? std::string_view() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    // Only the numbers some row names as its alternate are looked for (a few among many
    // parts), held sorted with the rows whose own text each is: no more memory than they need
    // beside a list of half a million rows.
    std::vector<std::string> alts;
    for (int i = 1; i <= n; ++i)
        if (const std::string_view alt = trimmed(list.Cell(i, altColumn)); !alt.empty()) alts.emplace_back(alt);
    if (alts.empty()) return;
    std::sort(alts.begin(), alts.end());
    alts.erase(std::unique(alts.begin(), alts.end()), alts.end());
    // Gives a number's place in the sorted alts, or -1 when no row names it as an alternate.
    const auto altIndex = [&alts](std::string_view number) -> int {
        const auto at = std::lower_bound(alts.begin(), alts.end(), number);
        return at != alts.end() && *at == number ? static_cast<int>(at - alts.begin()) : -1;
    };
    std::vector<std::pair<int, int>> rowsOf;   // (number, row), rows in order for each number
    for (int i = 1; i <= n; ++i)
        if (const int k = altIndex(trimmed(list.Cell(i, 0))); k >= 0) rowsOf.emplace_back(k, i);
    // Rows were added in ascending order and the stable sort keeps that within each number, so the
    // pairs are in full (number, row) order, as the search below needs.
    std::stable_sort(rowsOf.begin(), rowsOf.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, std::string>> cells(copied.size());
    for (int i = 1; i <= n; ++i) {
        const std::string alt(trimmed(list.Cell(i, altColumn)));
        if (alt.empty()) continue;
        const int k = altIndex(alt);
        // With own text "B" in row 5, alternate "D" is searched from row 5 and "A" from row 1. An
        // alternate equal to the row's own text finds the row itself.
        const int start = byOwnText && !(std::string_view(alt) < trimmed(list.Cell(i, 0))) ? i : 1;
        // Finds the first row of number k at or after start. With (2,3), (2,9), (3,1), k 2 and
        // start 5 give row 9; start 10 lands on number 3, and the row is left unchanged.
        const auto at = std::lower_bound(rowsOf.begin(), rowsOf.end(), std::pair<int, int>(k, start));
        if (at == rowsOf.end() || at->first != k) continue;
        // Read at this moment, so a source row higher up that was already filled passes on its new
        // cells. The index is not rebuilt, so `copied` should leave column 0 out.
        for (size_t c = 0; c < copied.size(); ++c) cells[c] = {copied[c], std::string(list.Cell(at->second, copied[c]))};
        list.SetCells(i, cells);
    }
}

void UsePopupOverPrint(ui::Form& form, ui::CommandButton& print) {
    // The handler holds references, so form and button must outlive it. The mouse position is
    // relative to the button, hence its Left and Top are added.
    print.MouseUp = [&form, &print](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(form, print.Left + x, print.Top + y);
    };
}

std::string CellText(const ui::ListItem& item, int column) {
    return column == 0 ? item.Text : item.SubItem(column);
}

} // namespace inventory
