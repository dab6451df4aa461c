// reports/MailingList.h -- what the customer and vendor mailing windows share: the
// begins-with filter of their criteria boxes and the sort of a header click.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

namespace reports {

// A criteria box and the list field it narrows to the rows beginning with its text.
struct CriteriaBox {
    const char* Field;
    ui::TextBox* Box;
};

// Sets the filter of the boxes on the list: `suppress` (the blank-address clauses, "" for
// none), then a begins-with clause for each box holding text (blanks trimmed, the text
// quoted), then `more` (clauses already built). While the last begins-with criterion, with
// nothing after it, ends in a wildcard it is half typed and the list keeps its filter, as it
// does when the list refuses the filter.
void ApplyMailingFilter(data::Recordset& rs, const std::string& suppress, const std::vector<CriteriaBox>& boxes,
                        const std::vector<std::string>& more = {});

// A click on the header of column `col`: "Sort by Zip Code" is checked for the zip column
// and cleared for any other (its Click may sort first), then the list sorts by the column,
// descending when it sorts by it ascending already. Returns the sort text; "" and nothing
// done when `col` is no field of the list.
std::string SortByHeader(data::Recordset& rs, ui::CheckBox& sortByZip, int col);

// A criteria caption over its box, both as wide as the column.
struct CriteriaColumn {
    ui::Label& Caption;
    ui::TextBox& Box;
    int Width;
};
void SizeCriteriaColumns(std::initializer_list<CriteriaColumn> columns);

// The grid's columns that show a name or address, each with the characters its field holds:
// every one shows whole, wide enough for a field filled to the end (the grid scrolls sideways).
struct WholeColumn {
    const char* Field;
    size_t Chars;
};
void HoldWhole(ui::DataGrid& grid, std::initializer_list<WholeColumn> columns);

// Each box narrows the list as it is typed in, and selects its text when it gets the focus so
// that typing replaces it.
void WireCriteriaBoxes(std::initializer_list<ui::TextBox*> boxes, const std::function<void()>& filter);

} // namespace reports
