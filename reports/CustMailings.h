// reports/CustMailings.h -- what the customer mailings make of the customer list
// (Customers::CustListRs): the rows an output takes, label lines, postcards, the listing
// table and layout, and the CLabels.csv export. No windows here; frmCustLabels drives it.
//
//     reports::CustLabelSource labels(rs, selectedOnly, grid.SelBookmarks());
//     reports::FillLabelSheet(table, reports::LabelStock::CustLabels, dlg.chkPos,
//                             [&](reports::LabelLines& l) { return labels.Next(l); });
#pragma once

#include "common/Quoting.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "reports/LabelSheet.h"

namespace print {
class ReportLayout;
struct Section;
} // namespace print

namespace reports {

// The rows an output takes: with selectedOnly the chosen rows by their bookmarks in the
// order they were chosen, the list's filter cleared meanwhile (so that a chosen row the
// filter hides is still found) and set again afterwards; otherwise every row the filter
// lets through, in the list's order. `visit` sees each row as the current row.
void VisitOutputRows(data::Recordset& rs, bool selectedOnly, const std::vector<data::Bookmark>& selected,
                     const std::function<void(data::Recordset&)>& visit);

// A customer's mailing label: name, spouse, street, city-state-zip, as the list holds them
// (no part tested for being empty, so a missing first name leaves a leading blank).
LabelLines CustLabelLines(data::Recordset& rs);
// The list's fields a label is made of, found once for the labels of many rows.
struct CustLabelFields {
    explicit CustLabelFields(data::Recordset& rs);
    int First, Last, Spouse, SpouseLast, Address, City, State, Zip;
};
LabelLines CustLabelLines(data::Recordset& rs, const CustLabelFields& fields);
// The labels of the rows an output takes, as VisitOutputRows takes them, one at a time as a
// sheet takes them (FillLabelSheet): the list's filter is cleared for the chosen rows and
// comes back when the source goes.
class CustLabelSource {
public:
    CustLabelSource(data::Recordset& rs, bool selectedOnly, std::vector<data::Bookmark> selected);
    ~CustLabelSource();
    CustLabelSource(const CustLabelSource&) = delete;
    CustLabelSource& operator=(const CustLabelSource&) = delete;
    // The next row's label; false when none is left.
    bool Next(LabelLines& label);
    // How many labels it gives in all, at most.
    long Count() const { return done_ ? 0 : selectedOnly_ ? static_cast<long>(selected_.size()) : rows_; }

private:
    data::Recordset& rs_;
    bool selectedOnly_;
    std::vector<data::Bookmark> selected_;
    std::string filter_;
    bool filterCleared_ = false, done_ = false;
    size_t given_ = 0;
    long rows_ = 0;
    std::optional<CustLabelFields> fields_;   // found at the first row
};

// ---- Postcards ------------------------------------------------------------------------------

using CardLines = std::array<std::string, 3>;

// The shop's return address from SysRec.
CardLines ReturnAddress();
// A customer's card address; `incomplete` is set when the name or any part of the address
// is empty.
CardLines CardAddress(data::Recordset& rs, bool& incomplete);

// The address sides on the current printer, in fixed-pitch lines: two cards a sheet
// (stock #5389, portrait) or four (stock #8387, landscape). The caller has chosen the
// printer and its font; the job is not ended here.
void PrintCardsTwoUp(const CardLines& from, const std::vector<CardLines>& cards);
void PrintCardsFourUp(const CardLines& from, const std::vector<CardLines>& cards);

// ---- Listing --------------------------------------------------------------------------------

// A listing layout of the mailing windows: 10800 wide, the page header with the company name
// from SysRec (at the layout's first use), `title`, the date and the page number, and a
// detail section with its rule across the top; the caller adds the detail's fields.
std::unique_ptr<print::ReportLayout> NewListingLayout(const std::string& title);

// A field's box in a listing's detail, one line of 9.75-point Arial.
struct ListingBox {
    const char* Name;
    const char* Field;
    double Left, Top, Width;
};
void AddListingBoxes(print::Section& detail, std::initializer_list<ListingBox> boxes);

// The listing table of rptCustList, and one row of it from the list's current row.
data::Recordset NewListingTable();
void AddListingRow(data::Recordset& table, data::Recordset& rs);
// The shared "Customer Listing" layout, made on first use (its company name from SysRec).
print::ReportLayout& rptCustList();

// ---- Export ---------------------------------------------------------------------------------

inline constexpr const char* ExportFileName = "CLabels.csv";
// One field between double quotes, a double quote inside it doubled.
using common::CsvField;
// The header line and one customer's line, each ending in CR LF.
std::string CsvHeader();
std::string CsvLine(data::Recordset& rs);
// The export's fields found once in a list, so that a shop's lines do not look each one up
// by name: AppendLine adds the current row's line, as CsvLine gives it. Error 3265 when the
// list lacks one of them.
class CsvColumns {
public:
    explicit CsvColumns(data::Recordset& rs);
    void AppendLine(std::string& text, data::Recordset& rs) const;

private:
    int fields_[13];   // the twelve columns', then the work extension's
};
// Replaces DataDir + ExportFileName with `text` whole (the old file stays whole until the
// new one is): basic::RuntimeError when another program holds it or the write fails.
void WriteExportFile(const std::string& text);

} // namespace reports
