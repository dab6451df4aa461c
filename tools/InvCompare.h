// tools/InvCompare.h -- two inventory files of one kind compared part by part: each file
// read into a part list (PartKey, Desc, Qty), then one merge of the two lists in
// character-code order into the difference list (Part1, Qty1, Part2, Qty2, Desc), and the
// printed form of that list (rptCompareInv).
#pragma once

#include <memory>
#include <string>

#include "platform/data/Recordset.h"

namespace print {
class ReportLayout;
}
namespace ui {
class ProgressBar;
}

namespace tools {

enum class InventoryFileKind { Tags, Masters };

// Reads `path` (opened for reading, denying every other open) into a new part list: tag
// files in blocks of 128 tags, a cut last block read as blank tags; master files record by
// record, a cut last record read with blank padding. A tag is taken when its number or
// description is not blank or its Tag is above 0; a master record when its number or
// description is not blank. Raises the file's run-time error.
void LoadPartList(InventoryFileKind kind, const std::string& path, data::Recordset& parts,
                  ui::ProgressBar* progress = nullptr);

// The difference list of two part lists (both are sorted by PartKey): the parts only in
// one file, and those in both whose quantities differ, in ascending part-number order. A
// number met several times is paired with the other file's occurrences in order.
void CompareLists(data::Recordset& list1, data::Recordset& list2, data::Recordset& differences,
                  ui::ProgressBar* progress = nullptr);

// The print layout of a difference list, with the two files' names in its page header.
std::unique_ptr<print::ReportLayout> MakeCompareReport(data::Recordset& differences, const std::string& file1,
                                                       const std::string& file2);

} // namespace tools
