// inventory/ReportWindows.h -- what the inventory report windows share: the progress bar's
// range, opening a listed part in the part editor, and the filter lists.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

// Minimum, value and maximum at once; an empty range (an empty file) shows as full.
void SetProgressRange(ui::ProgressBar& bar, double min, double max);
void SetProgressValue(ui::ProgressBar& bar, double value);

// The part editor on the part of that number, found through the part list; the part
// list's filter is put back afterwards. A part the list does not hold gets a beep.
// singlePart: the editor without Previous and Next.
void EditListedPart(const std::string& number, bool singlePart = false);

// " All", " None" (and "<New>" when asked), then the names; " All" chosen.
void FillNameList(ui::ComboBox& list, const std::vector<std::string>& names, bool withNew);
// " All", then every vendor of the vendor file (the cache loaded when it is not yet).
void FillVendorList(ui::ComboBox& list);

// The filter rows at the top left of a report: "Department", "Manufacturer" and "Vendor"
// with their drop-down lists (sorted, fixed pitch) 360 twips apart.
void PlaceFilterLists(ui::Label& dept, ui::Label& manu, ui::Label& vendor, ui::ComboBox& deptList,
                      ui::ComboBox& manuList, ui::ComboBox& vendList);
// A report's list of rows: report view, whole rows selected, fixed pitch.
void SetUpReportList(ui::ListView& list);

// Gives every row whose `altColumn` cell holds an alternate number the `copied` cells of
// the first row whose own text is that number. On a list sorted by its own text the search
// starts at the row itself unless the number sorts before the row's own (by character
// codes), as a scan down the list would; on a list sorted otherwise it takes the whole list.
// Rows are found through an index, so any number of rows is matched in one pass.
void MatchAlternateRows(ui::ListView& list, int altColumn, const std::vector<int>& copied);

// Releasing the right mouse button over Print pops up the main window's pop-up menu there.
void UsePopupOverPrint(ui::Form& form, ui::CommandButton& print);

// A ListView cell: 0 the row's text, n sub-item n.
std::string CellText(const ui::ListItem& item, int column);

} // namespace inventory
