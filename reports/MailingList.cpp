// reports/MailingList.cpp -- the mailing windows' filter and sort.
#include "reports/MailingList.h"

#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/FormCheck.h"

#include <algorithm>
#include <cmath>

namespace reports {

// Narrows, sorts and lays out the lists of the mailing windows; it keeps no state of its own and
// works on the recordset, boxes and grid it is handed. WireCriteriaBoxes puts the caller's
// function on each box's Change event, the natural place to rebuild the filter with
// ApplyMailingFilter. The filter and the sort both return at once on a recordset that is not open,
// so an event that comes before the list is loaded changes nothing.
void ApplyMailingFilter(data::Recordset& rs, const std::string& suppress, const std::vector<CriteriaBox>& boxes,
                        const std::vector<std::string>& more) {
    if (!rs.IsOpen()) return;
    std::string filter = suppress;
    const auto add = [&filter](const std::string& clause) { filter += (filter.empty() ? "" : " and ") + clause; };
    bool halfTyped = false;
    for (const CriteriaBox& c : boxes) {
        const std::string text = basic::Trim(c.Box->Text());
        if (text.empty()) continue;
        add(data::Criteria(c.Field, "like", text + "%"));
        halfTyped = text.back() == '%' || text.back() == '*';
    }
    for (const std::string& clause : more) add(clause);
    if (halfTyped && more.empty()) return;
    try {
        rs.SetFilter(filter);
    } catch (const basic::RuntimeError&) {
        // refused: the filter it had stays
    }
}

std::string SortByHeader(data::Recordset& rs, ui::CheckBox& sortByZip, int col) {
    if (!rs.IsOpen() || col < 0 || col >= rs.FieldCount()) return "";
    const std::string key = rs.FieldInfo(col).Name;
    sortByZip.SetValue(key == "Zip" ? ui::vbChecked : ui::vbUnchecked);
    // Read after the check box is set: its Click may have changed the sort, and the direction
    // turns on the sort in force now.
    const std::string sort = common::HeaderClickSort(rs.Sort(), key);
    rs.SetSort(sort);
    return sort;
}

void SizeCriteriaColumns(std::initializer_list<CriteriaColumn> columns) {
    for (const CriteriaColumn& c : columns) {
        c.Caption.Width = c.Box.Width = c.Width;
        c.Caption.Height = 240;
    }
}

void WireCriteriaBoxes(std::initializer_list<ui::TextBox*> boxes, const std::function<void()>& filter) {
    for (ui::TextBox* t : boxes) {
        t->Change = filter;
        t->GotFocus = [t] { common::SelectAllText(*t); };
    }
}

void HoldWhole(ui::DataGrid& grid, std::initializer_list<WholeColumn> columns) {
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        ui::GridColumn& column = grid.Columns(i);
        for (const WholeColumn& w : columns) {
            if (column.DataField != w.Field) continue;
            // Measured as a row of N's and rounded up, since the cast to int below would cut a
            // fraction; the larger width wins, so a column is never narrowed.
            const double need = std::ceil(ui::ShownWidth(std::string(w.Chars, 'N'), grid.Font)) + ui::CellPadding;
            column.Width = std::max(column.Width, static_cast<int>(need));
            column.Whole = true;
        }
    }
}

} // namespace reports
