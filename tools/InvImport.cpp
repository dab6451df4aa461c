// tools/InvImport.cpp -- see InvImport.h.
#include "tools/InvImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/LookupLists.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"

namespace tools {

namespace {

// Parses lines of the import text into records, sorts those records into new parts and duplicates,
// and converts them to list rows, master records and name lists. A line goes through
// ParseImportLine first, and a record it accepts can then go to ImportSet::AddImportRec, which
// either marks it or keeps a copy for NewParts. LoadTags has to run before AddImportRec, or parts
// of the tag file would pass as new. ImportedMaster narrows prices and quantity without a check of
// its own and relies on the ranges ParseImportLine has tested.
constexpr size_t PartNumberLen = 21, DescriptionLen = 39, DepartmentLen = 20;

// The number at the start of a field; a field too large for a double reads as out of range.
bool FieldNumber(std::string_view field, double& value) {
    // Val raises a RuntimeError for a number such as 1e400. Turning it into false lets the caller
    // go on and find out first whether the line is complete.
    try {
        value = basic::Val(basic::Trim(field));
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

bool FitsCents(double units) {
    // Rounded to whole cents before the test: 21474836.47 gives 2147483647 and fits, 21474836.48
    // gives one more and does not, while -21474836.48 is exactly the lowest value.
    const double cents = std::nearbyint(units * 100);
    return cents >= std::numeric_limits<int32_t>::min() && cents <= std::numeric_limits<int32_t>::max();
}

// The next field: up to the comma from `from`; false when there is none.
bool NextField(std::string_view line, size_t from, std::string_view& field, size_t& comma) {
    // The comma's position is handed back so that the caller can start the next field one past it;
    // `field` keeps its old value when no comma is left.
    comma = from > line.size() ? std::string_view::npos : line.find(',', from);
    if (comma == std::string_view::npos) return false;
    field = line.substr(from, comma - from);
    return true;
}

// "0.00" or "0" right-aligned in `width`; a longer text keeps its leftmost characters.
std::string Column(double value, int decimals, size_t width) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // A number too wide loses its end, not its start: 123456.789 becomes "123456.79" and shows as
    // "123456." in 7 columns.
    if (s.size() >= width) return s.substr(0, width);
    return std::string(width - s.size(), ' ') + s;
}

std::string Padded(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

} // namespace

ParsedLine ParseImportLine(std::string_view line, ImportRec& rec) {
    // Clears what an earlier line left, since Department below is built by appending. After a
    // result other than Record, rec may be partly filled.
    rec = ImportRec();
    const size_t first = line.find(',');
    if (first == std::string_view::npos || first == 0) return ParsedLine::NotARecord;
    std::string_view part2, field;
    size_t second = 0, next = 0;
    if (!NextField(line, first + 1, part2, second)) return ParsedLine::Unfinished;
    // The cut comes after the join, so the dash counts towards the 21 characters; a first field of
    // 21 or more letters pushes out both the dash and field 2.
    rec.PartNumber = (std::string(line.substr(0, first)) + "-" + std::string(part2)).substr(0, PartNumberLen);

    std::string_view description;
    size_t afterDescription = 0;   // the separator after field 3
    // A quote opens a quoted text only directly after the comma; anywhere else it is part of the
    // description.
    if (second + 1 < line.size() && line[second + 1] == '"') {
        const size_t close = line.find('"', second + 2);
        // A closing quote that ends the line has no separator after it, so the line counts as
        // unfinished.
        if (close == std::string_view::npos || close + 1 >= line.size()) return ParsedLine::Unfinished;
        description = line.substr(second + 2, close - second - 2);
        afterDescription = close + 1;   // whatever character it is
    } else if (!NextField(line, second + 1, description, afterDescription)) {
        return ParsedLine::Unfinished;
    }
    rec.Description = std::string(description.substr(0, DescriptionLen));
    for (char c : rec.Description) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) || rec.Department.size() == DepartmentLen) break;
        rec.Department += c;
    }

    double quantity = 0;
    if (!NextField(line, afterDescription + 1, field, next)) return ParsedLine::Unfinished;
    // A failed number is only noted here. Unfinished and ControlByte are decided before
    // OutOfRange, so a line with several faults gets the earlier result.
    const bool costRead = FieldNumber(field, rec.Cost);
    if (!NextField(line, next + 1, field, next)) return ParsedLine::Unfinished;
    const bool retailRead = FieldNumber(field, rec.Retail);
    if (!NextField(line, next + 1, field, next)) return ParsedLine::Unfinished;
    const bool quantityRead = FieldNumber(field, quantity);

    // A NUL ends a number in the tag file, so "AB\0X" and "AB\0Y" would be one part.
    if (std::any_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(next),
                    [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }))
        return ParsedLine::ControlByte;
    // Rounding comes before the range test: 2.5 becomes 2, 3.5 becomes 4, and 32767.4 is still
    // accepted as 32767.
    quantity = std::nearbyint(quantity);   // halves to the even number
    if (!costRead || !retailRead || !quantityRead || !FitsCents(rec.Cost) || !FitsCents(rec.Retail) ||
        quantity < std::numeric_limits<int16_t>::min() || quantity > std::numeric_limits<int16_t>::max())
        return ParsedLine::OutOfRange;
    rec.InStock = static_cast<int32_t>(quantity);
    return ParsedLine::Record;
}

std::string ImportListLine(const ImportRec& rec) {
    return Padded(rec.Mark, 3) + Padded(rec.PartNumber, PartNumberLen) + " " + Padded(rec.Description, DescriptionLen) +
           " " + Padded(rec.Department, DepartmentLen) + " " + Column(rec.Cost, 2, 7) + " " +
           Column(rec.Retail, 2, 7) + " " + Column(rec.InStock, 0, 5);
}

int32_t ImportSet::LoadTags(std::string_view tags) {
    int32_t count = 0;
    for (size_t at = 0; at + Inventory::InvTagRecLen <= tags.size(); at += Inventory::InvTagRecLen) {
        const std::string_view number = Inventory::TagStockNumber(tags.substr(at, Inventory::InvTagRecLen));
        if (number.empty()) continue;
        ++count;
        // A number met twice in the tags keeps one entry but is counted twice.
        known_.emplace(std::string(number), false);
    }
    return count;
}

void ImportSet::AddImportRec(ImportRec& rec) {
    // One emplace both looks up and records the number. If it was there already, the stored flag
    // tells who brought it first, so a number of the tag file gives "*M" however often the import
    // repeats it.
    const auto [at, added] = known_.emplace(basic::Trim(rec.PartNumber), true);
    if (!added) {
        if (at->second) {
            ++DuplicatesInImport;
            rec.Mark = "*I";
        } else {
            ++DuplicatesInMaster;
            rec.Mark = "*M";
        }
        return;
    }
    rec.Mark.clear();
    newParts_.push_back(rec);
}

Inventory::InvMastRec ImportedMaster(const ImportRec& rec) {
    Inventory::InvMastRec m;
    m.StockNumber = basic::Trim(rec.PartNumber);
    m.Description = basic::Trim(rec.Description);
    m.Department = basic::Trim(rec.Department);
    m.Manufacturer = ImportManufacturer;
    m.Pricing = {static_cast<int32_t>(std::nearbyint(rec.Cost * 100)), 0, 0,
                 static_cast<int32_t>(std::nearbyint(rec.Retail * 100))};
    m.MarkupPercent = {0, 0, 0, 400000};
    m.IsStocked = 1;
    // Halves go to the even number: 3 gives 1.5 and so 2, 5 gives 2.5 and also 2. Quantities 0, 1
    // and -1 round to zero and are raised to 1.
    const auto reorder = static_cast<int16_t>(std::nearbyint(rec.InStock / 2.0));
    m.ReorderLevel = reorder == 0 ? int16_t{1} : reorder;
    m.QtyInStock = static_cast<int16_t>(rec.InStock);
    m.IdealLevel = m.QtyInStock;
    m.UsageHead = -1;
    m.RcvHead = -1;
    return m;
}

std::vector<std::string> NameListOf(const std::string& fileText) {
    return common::SplitNameLine(fileText.substr(0, fileText.find_first_of("\r\n")));
}

std::string MergedNameList(const std::string& fileText, const std::vector<std::string>& names) {
    std::vector<std::string> all = NameListOf(fileText);
    all.insert(all.end(), names.begin(), names.end());
    // Filling to the full width before the sort makes names that differ only in outer blanks, or
    // only past the width, equal strings that unique can drop.
    for (std::string& name : all) name = Padded(basic::Trim(name), common::ListNameWidth);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::string line;
    for (const std::string& name : all)
        if (name != std::string(common::ListNameWidth, ' ')) line += name;
    return line + "\r\n";
}

} // namespace tools
