// tools/InvCompare.h -- two inventory files of one kind compared part by part: each file
// read into a part list (PartKey, Desc, Qty), then one merge of the two lists in
// character-code order into the difference list (Part1, Qty1, Part2, Qty2, Desc), and the
// printed form of that list (rptCompareInv).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Recordset.h"

namespace print {
class ReportLayout;
}
namespace ui {
class ProgressBar;
}

namespace tools {

enum class InventoryFileKind { Tags, Masters };

// One file's parts in file order, as the comparison takes them: each part's number,
// description and quantity. The numbers are kept in the parts themselves, for the sort, and
// the descriptions in one buffer of the list's own, so that a list of half a million parts
// is a few allocations, not a million.
class PartList {
public:
    static constexpr size_t KeyLen = 21;   // a part number's field

    size_t Size() const { return parts_.size(); }
    std::string_view Key(size_t i) const { return std::string_view(parts_[i].Key.data(), parts_[i].KeyLen); }
    std::string_view Desc(size_t i) const { return std::string_view(texts_).substr(parts_[i].DescAt, parts_[i].DescLen); }
    int Qty(size_t i) const { return parts_[i].Qty; }

    void Clear();
    void Reserve(size_t parts);
    // A number longer than its field keeps its first KeyLen characters.
    void Add(std::string_view key, std::string_view desc, int16_t qty);
    // Puts the parts in ascending part-number order by character code; parts of one number
    // keep their file order.
    void SortByKey();

private:
    struct Part {
        std::array<char, 24> Key;   // NUL-padded: compared whole, as the numbers hold no NUL
        uint8_t KeyLen, DescLen;
        int16_t Qty;
        uint32_t DescAt;
    };
    std::string texts_;
    std::vector<Part> parts_;
};

// Reads `path` (opened for reading, denying every other open) into `parts`, emptied first:
// tag files in blocks of 128 tags, a cut last block read as blank tags; master files record
// by record, a cut last record read with blank padding. A tag is taken when its number or
// description is not blank or its Tag is above 0; a master record when its number or
// description is not blank. Raises the file's run-time error.
void LoadPartList(InventoryFileKind kind, const std::string& path, PartList& parts,
                  ui::ProgressBar* progress = nullptr);

// The difference list of two part lists (both are sorted by part number): the parts only in
// one file, and those in both whose quantities differ, in ascending part-number order. A
// number met several times is paired with the other file's occurrences in order.
void CompareLists(PartList& list1, PartList& list2, data::Recordset& differences,
                  ui::ProgressBar* progress = nullptr);

// The print layout of a difference list, with the two files' names in its page header.
std::unique_ptr<print::ReportLayout> MakeCompareReport(data::Recordset& differences, const std::string& file1,
                                                       const std::string& file2);

} // namespace tools
