// tools/InvImport.h -- the tools' inventory import without its window: one line of the
// import file parsed, the lines classified against the tag file and each other, the
// records an imported part gets, and the name lists as the import rewrites them.
//
// The import file: line 1 skipped; then per line part number (two fields joined by "-"),
// description (the only field that may be quoted), cost, retail, quantity, and a comma after
// the quantity. Every imported part is made by "KORVALD".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stores/InvRecords.h"

namespace tools {

inline constexpr const char* ImportManufacturer = "KORVALD";

struct ImportRec {
    std::string PartNumber;     // fields 1 and 2 joined, cut to 21, untrimmed
    std::string Description;    // cut to 39, untrimmed
    std::string Department;     // the description's leading run of A-Z and 0-9, at most 20
    double Cost = 0;            // currency units
    double Retail = 0;
    int32_t InStock = 0;
    std::string Mark;           // "*I", "*M" or empty
};

enum class ParsedLine {
    Record,
    NotARecord,     // no comma, or an empty field 1: skipped without a word
    Unfinished,     // ends before the comma after the quantity, or an unclosed quote
    OutOfRange,     // a quantity beyond 16 bits or cents beyond 32 bits
    ControlByte,    // a byte below a blank (NUL, tab, LF...) or DEL in a field
};

ParsedLine ParseImportLine(std::string_view line, ImportRec& rec);

// The line List3 shows for a record.
std::string ImportListLine(const ImportRec& rec);

// The parts the tag file holds and those the import adds, by trimmed part number, matched
// exactly (letter case counts, as the stores compare numbers byte for byte).
class ImportSet {
public:
    // Adds every part number of a tag file (whole records); the count of tags with a number.
    int32_t LoadTags(std::string_view tags);
    // Marks rec "*I" (an earlier line had its number) or "*M" (the tag file has it), or
    // takes it as a new part and clears the mark.
    void AddImportRec(ImportRec& rec);
    const std::vector<ImportRec>& NewParts() const { return newParts_; }
    int32_t DuplicatesInMaster = 0;
    int32_t DuplicatesInImport = 0;

private:
    std::unordered_map<std::string, bool> known_;   // number -> came from the import file
    std::vector<ImportRec> newParts_;
};

// The master record of an imported part (its tag: TagOfMaster).
Inventory::InvMastRec ImportedMaster(const ImportRec& rec);

// A name list file's first line with `names` merged in, as the import writes it: sorted by
// character code, each name once, no blank name, each filled to 20 characters, CR LF.
std::string MergedNameList(const std::string& fileText, const std::vector<std::string>& names);

// The names of a list file's first line, each trimmed (a blank piece is kept).
std::vector<std::string> NameListOf(const std::string& fileText);

} // namespace tools
