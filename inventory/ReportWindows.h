// inventory/ReportWindows.h -- what the inventory report windows share: the progress bar's
// range, opening a listed part in the part editor, and the filter lists.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace inventory {

// Minimum, value and maximum at once; an empty range (an empty file) shows as full.
void SetProgressRange(ui::ProgressBar& bar, double min, double max);
void SetProgressValue(ui::ProgressBar& bar, double value);

// The part editor on the part of that number, found through the part list; the part
// list's filter is put back afterwards. A part the list does not hold gets a beep.
void EditListedPart(const std::string& number);

// " All", " None" (and "<New>" when asked), then the names; " All" chosen.
void FillNameList(ui::ComboBox& list, const std::vector<std::string>& names, bool withNew);
// " All", then every vendor of the vendor file (the cache loaded when it is not yet).
void FillVendorList(ui::ComboBox& list);

// A ListView cell: 0 the row's text, n sub-item n.
std::string CellText(const ui::ListItem& item, int column);

} // namespace inventory
