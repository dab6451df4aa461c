// scheduler/EstimateLines.cpp -- the rows of an estimate's lines.
#include "scheduler/EstimateLines.h"

#include <algorithm>
#include <climits>

#include "platform/basic/Strings.h"
#include "platform/data/DataEnvironment.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/SystemRecords.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"

namespace scheduler {

using workorders::ExtraRec;

// The rows of an estimate's sublets, waste, notes, labor, parts and checklist are read and written
// here, and its surcharge is computed from them. Sublets and waste share one set of functions,
// which take table, column and command names from these two records. Numbered rows get their
// number inside the same EstWrite that stores them, and a change deletes the row and adds it again
// under its number. Parts have no number: the part number is their key, and storing one again adds
// to its quantity. Reads go through Fresh or Select, whose result sets are reused, so a result has
// to be read and closed before the same command runs again.
const ExtraRowKind SubletRows{"Sublets", "SubletNumber", "SubletsForEstimate", "AddSublet", "DeleteSublet",
                              "GetSublet"};
const ExtraRowKind WasteRows{"Waste", "WasteNumber", "WasteForEstimate", "AddWaste", "DeleteWaste", "GetWaste"};

namespace {

// Vendor and invoice are padded with blanks to their widths; for the other fields the width is
// just the most that is stored.
constexpr size_t VendorWidth = 32, InvoiceWidth = 11, ExtraDescWidth = 65, PartNumberWidth = 21,
                 PartDescWidth = 50, NoteLineWidth = 255;

// A command has a single result set, and one left open by an earlier caller is closed before the
// command runs again. The reference returned is that shared set, so the caller reads it to the end
// and closes it.
data::Recordset& Fresh(const char* command, const std::vector<data::Value>& params) {
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    return de().Run(command, params);
}

// A statement of this file's own through the scratch command; every value bound.
data::Recordset& Select(const std::string& sql, const std::vector<data::Value>& params) {
    // All statements built here share the one "SelectQuery" result set. A second Select ends the
    // first one's rows, so copy out what you need before calling anything that selects.
    data::Recordset& rs = de().ResultSet("SelectQuery");
    if (rs.IsOpen()) rs.Close();
    de().SetCommandText("SelectQuery", sql);
    return de().Run("SelectQuery", params);
}

// For statements whose rows nobody reads. It goes through Select, so it also closes a
// "SelectQuery" result that is still open.
void Statement(const std::string& sql, const std::vector<data::Value>& params) { Select(sql, params).Close(); }

// A null column reads as 0 here and as an empty text in TextOf, so the callers do not tell null
// from an empty value.
int32_t LongOf(data::Recordset& rs, const char* column) { return rs[column].IsNull() ? 0 : rs[column].Long(); }
std::string TextOf(data::Recordset& rs, const char* column) {
    return rs[column].IsNull() ? std::string() : rs[column].Text();
}

// The field's whole width, blank-padded, or its first characters.
std::string Padded(const std::string& text, size_t width) {
    std::string s = text.substr(0, std::min(text.size(), width));
    s.resize(width, ' ');
    return s;
}
std::string Cut(const std::string& text, size_t width) { return text.substr(0, std::min(text.size(), width)); }

// The highest number of the estimate's rows in the table, or none.
std::optional<int32_t> HighestNumber(const char* table, const char* column, int32_t estimate) {
    // Table and column names cannot be bound as parameters, so they are joined into the text; the
    // callers here pass fixed names.
    data::Recordset& rs = Select(std::string("select max(") + column + ") from " + table + " where EstimateNumber = ?",
                                 {estimate});
    std::optional<int32_t> high;
    // max() over no rows still returns one row, holding null. The null test is therefore what
    // recognises an estimate without rows.
    if (!rs.IsEOF() && !rs[0].IsNull()) high = rs[0].Long();
    rs.Close();
    return high;
}

// The number a new row takes: past the table's highest and past what the window knew of.
int32_t NextNumber(const char* table, const char* column, int32_t estimate, int32_t knownMax, int32_t first) {
    // With 4 as the highest in the table, 5 known to the window and 1 as the first, the new row
    // gets 6. Counting from the window's figure as well keeps a number from being given again
    // after its row was deleted. An empty table with 0 known gives 1.
    const std::optional<int32_t> high = HighestNumber(table, column, estimate);
    int32_t next = std::max(first, knownMax + 1);
    if (high) next = std::max(next, *high + 1);
    return next;
}

// The order is that of the add command's parameters, and both AddSublet and AddWaste are run with
// this same list. A field added or moved here has to be changed in both commands too.
std::vector<data::Value> ExtraValues(int32_t estimate, int32_t number, const ExtraRec& r) {
    return {estimate,
            number,
            Padded(r.Vendor, VendorWidth),
            Padded(r.VendorInvoice, InvoiceWidth),
            r.Cost,
            r.Price,
            Cut(r.Desc1, ExtraDescWidth),
            Cut(r.Desc2, ExtraDescWidth),
            Cut(r.Desc3, ExtraDescWidth),
            Cut(r.Desc4, ExtraDescWidth),
            r.Taxable};
}

// Vendor and invoice come back at their full width however they were stored, and a null one as
// blanks alone, so a caller that compares or shows them has to trim.
ExtraRec ExtraOfRow(data::Recordset& rs) {
    ExtraRec r;
    r.Vendor = Padded(TextOf(rs, "VendorName"), VendorWidth);
    r.VendorInvoice = Padded(TextOf(rs, "VendorInvoice"), InvoiceWidth);
    r.Cost = LongOf(rs, "Cost");
    r.Price = LongOf(rs, "Price");
    r.Desc1 = TextOf(rs, "Desc1");
    r.Desc2 = TextOf(rs, "Desc2");
    r.Desc3 = TextOf(rs, "Desc3");
    r.Desc4 = TextOf(rs, "Desc4");
    r.Taxable = TextOf(rs, "Taxable");
    return r;
}

// Estimate and number come first, then the lines in order, each cut to 255 characters. The add
// command needs as many parameters as NoteLines has lines, plus two.
std::vector<data::Value> NoteValues(int32_t estimate, int32_t number, const NoteLines& lines) {
    std::vector<data::Value> v{estimate, number};
    for (const std::string& l : lines) v.emplace_back(Cut(l, NoteLineWidth));
    return v;
}

// The text lines are joined into the one description column. The amount is stored as the caller
// computed it, not worked out again from hours and rate.
std::vector<data::Value> LaborValues(int32_t estimate, int32_t number, const WorkOrders::WoLaborLine& l) {
    return {estimate, number, LaborDescription(l.Text), l.Hours, l.Rate, l.Amount, l.EmployeeNumber};
}

// The stored PartTotal is left out: the code below multiplies quantity by price wherever it needs
// a total.
PartRow PartOfRow(data::Recordset& rs) {
    PartRow p;
    p.PartNumber = TextOf(rs, "PartNumber");
    p.PartDesc = TextOf(rs, "PartDesc");
    p.Quantity = LongOf(rs, "Quantity");
    p.Price = LongOf(rs, "PartPrice");
    p.Cost = LongOf(rs, "PartCost");
    p.List = LongOf(rs, "PartList");
    return p;
}

// This vendor name is how ApplySurcharge recognises its own row. With another text here it would
// no longer find the rows stored so far and would add a second one beside them.
const char* const SurchargeVendor = "SURCHARGE";

// A new row on the next free number of its table; `values` makes the command's values for
// a number. Returns the number.
template <class Values>
int32_t AddNumberedRow(const char* table, const char* column, const char* addCommand, int32_t estimate,
                       int32_t knownMax, int32_t first, Values values) {
    // The write is opened before the number is looked up, so that two stations adding at once do
    // not both see the same highest number. If making the values or the add command throws, Commit
    // is not reached.
    EstWrite write;
    const int32_t number = NextNumber(table, column, estimate, knownMax, first);
    de().Run(addCommand, values(number));
    write.Commit();
    return number;
}

// The row `number` deleted and stored again with `values`, in one step.
void ReplaceNumberedRow(const char* deleteCommand, const char* addCommand, int32_t estimate, int32_t number,
                        const std::vector<data::Value>& values) {
    // The old row goes first, because the new one has the same number. The values have to carry
    // that estimate and number themselves; nothing here compares them with the ones deleted.
    EstWrite write;
    de().Run(deleteCommand, {estimate, number});
    de().Run(addCommand, values);
    write.Commit();
}

} // namespace

// ---- Sublet and waste rows -------------------------------------------------------------

std::vector<ExtraRow> ReadExtraRows(const ExtraRowKind& kind, int32_t estimate) {
    std::vector<ExtraRow> rows;
    data::Recordset& rs = Fresh(kind.ListCommand, {estimate});
    for (; !rs.IsEOF(); rs.MoveNext()) rows.push_back({LongOf(rs, kind.NumberColumn), ExtraOfRow(rs)});
    rs.Close();
    return rows;
}

// Empty when the estimate has no row of that number, for example after another station deleted it.
std::optional<ExtraRec> GetExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number) {
    data::Recordset& rs = Fresh(kind.GetCommand, {estimate, number});
    std::optional<ExtraRec> rec;
    if (!rs.IsEOF()) rec = ExtraOfRow(rs);
    rs.Close();
    return rec;
}

// `first` is the lowest number allowed, but knownMax + 1 counts as well: to start a table at 0,
// pass -1 as the known highest, as NextWasteNumber does. The number returned is the one stored and
// may be higher than the window expected.
int32_t AddExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t knownMax, const ExtraRec& rec, int32_t first) {
    return AddNumberedRow(kind.Table, kind.NumberColumn, kind.AddCommand, estimate, knownMax, first,
                          [&](int32_t n) { return ExtraValues(estimate, n, rec); });
}

void ReplaceExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number, const ExtraRec& rec) {
    ReplaceNumberedRow(kind.DeleteCommand, kind.AddCommand, estimate, number, ExtraValues(estimate, number, rec));
}

void DeleteExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number) {
    de().Run(kind.DeleteCommand, {estimate, number});
}

// Gives 0 for an estimate without waste rows, as max(0, -1 + 1) is 0. It just reads and reserves
// nothing; another station may take the number before a row is added.
int32_t NextWasteNumber(int32_t estimate) {
    return NextNumber(WasteRows.Table, WasteRows.NumberColumn, estimate, -1, 0);
}

// ---- Notes -----------------------------------------------------------------------------

std::vector<NoteRow> ReadNoteRows(int32_t estimate) {
    std::vector<NoteRow> rows;
    data::Recordset& rs = Fresh("NotesForEstimate", {estimate});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        NoteRow row;
        row.Number = LongOf(rs, "NoteNumber");
        // The columns count from 1 and the array from 0, so Lines[0] comes from Desc1. The array's
        // size decides how many columns are read.
        for (size_t i = 0; i < row.Lines.size(); ++i) row.Lines[i] = TextOf(rs, ("Desc" + std::to_string(i + 1)).c_str());
        rows.push_back(row);
    }
    rs.Close();
    return rows;
}

int32_t AddNoteRow(int32_t estimate, int32_t knownMax, const NoteLines& lines) {
    return AddNumberedRow("Notes", "NoteNumber", "AddNote", estimate, knownMax, 1,
                          [&](int32_t n) { return NoteValues(estimate, n, lines); });
}

void ReplaceNoteRow(int32_t estimate, int32_t number, const NoteLines& lines) {
    ReplaceNumberedRow("DeleteNote", "AddNote", estimate, number, NoteValues(estimate, number, lines));
}

void DeleteNoteRow(int32_t estimate, int32_t number) { de().Run("DeleteNote", {estimate, number}); }

// ---- Labor -----------------------------------------------------------------------------

std::string LaborDescription(const std::array<std::string, 8>& lines) {
    // The eight lines are joined by seven tabs, also when some are empty, so a line keeps its
    // place in the text: "Brakes" alone is stored with seven tabs behind it. Dropping empty lines
    // would move the later ones up.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\t" : "") + common::TrimNull(lines[i]);
    return text;
}

int32_t AddLaborRow(int32_t estimate, int32_t knownMax, const WorkOrders::WoLaborLine& line) {
    return AddNumberedRow("Labors", "LaborNumber", "AddLabor", estimate, knownMax, 1,
                          [&](int32_t n) { return LaborValues(estimate, n, line); });
}

void ReplaceLaborRow(int32_t estimate, int32_t number, const WorkOrders::WoLaborLine& line) {
    ReplaceNumberedRow("DeleteLabor", "AddLabor", estimate, number, LaborValues(estimate, number, line));
}

// Fills the shared WorkOrders::CurrLaborRec and splits the description again. When the row is not
// found it returns false and leaves that record as it was, so check the result before using the
// record.
bool ReadLaborRow(int32_t estimate, int32_t number) {
    data::Recordset& rs = Select("select * from Labors where EstimateNumber = ? and LaborNumber = ?", {estimate, number});
    const bool found = !rs.IsEOF();
    if (found) {
        WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
        l.EmployeeNumber = LongOf(rs, "Mechanic");
        l.Hours = LongOf(rs, "LaborHours");
        l.Rate = LongOf(rs, "LaborRate");
        l.Amount = LongOf(rs, "LaborTotal");
        SplitLaborDesc(TextOf(rs, "Description"));
    }
    rs.Close();
    return found;
}

// Returns the hours of the deleted line in hundredths, or 0 when there was none. They are read
// inside the same write as the deletion, so they are the hours that really went and not what a
// window showed earlier.
int32_t DeleteLaborRow(int32_t estimate, int32_t number) {
    EstWrite write;
    data::Recordset& rs =
        Select("select LaborHours from Labors where EstimateNumber = ? and LaborNumber = ?", {estimate, number});
    int32_t hours = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) hours += LongOf(rs, "LaborHours");
    rs.Close();
    de().Run("DeleteLabor", {estimate, number});
    write.Commit();
    return hours;
}

// ---- Parts -----------------------------------------------------------------------------

bool PartTotalFits(int64_t quantity, int64_t price) {
    // The product is formed in 64 bits, so 30000 x 100000 = 3000000000 is seen as too large
    // instead of wrapping. The quantity is tested by itself too, because at price 0 the total is 0
    // whatever the quantity.
    const int64_t total = quantity * price;
    return quantity <= INT32_MAX && quantity >= INT32_MIN && total <= INT32_MAX && total >= INT32_MIN;
}

std::optional<PartRow> ReadPartRow(int32_t estimate, const std::string& partNumber) {
    // The number is trimmed because StorePartRow stores it trimmed; with its padding it could miss
    // the row.
    data::Recordset& rs =
        Select("select * from Parts where EstimateNumber = ? and PartNumber = ?", {estimate, basic::Trim(partNumber)});
    std::optional<PartRow> row;
    if (!rs.IsEOF()) row = PartOfRow(rs);
    rs.Close();
    return row;
}

std::vector<PartRow> ReadPartRows(int32_t estimate) {
    std::vector<PartRow> rows;
    data::Recordset& rs = Fresh("PartsTable", {estimate});
    for (; !rs.IsEOF(); rs.MoveNext()) rows.push_back(PartOfRow(rs));
    rs.Close();
    return rows;
}

// The quantity the row would have after StorePartRow, for example 5 when 2 are stored and 3 come
// in. It is 64 bits wide, so that a sum beyond 32 bits can still be tested with PartTotalFits.
int64_t MergedQuantity(int32_t estimate, const PartRow& part) {
    const std::optional<PartRow> old = ReadPartRow(estimate, part.PartNumber);
    return static_cast<int64_t>(part.Quantity) + (old ? old->Quantity : 0);
}

// A part already on the estimate is merged into its row: quantities add up, while description,
// price, cost and list are replaced. With 2 stored at 3000 and 3 more at 3500 the row becomes 5 at
// 3500, total 17500. The row returned has the merged quantity, not the one passed in.
PartRow StorePartRow(int32_t estimate, const PartRow& part) {
    EstWrite write;
    PartRow row = part;
    row.PartNumber = Cut(basic::Trim(part.PartNumber), PartNumberWidth);
    row.PartDesc = Cut(basic::Trim(part.PartDesc), PartDescWidth);
    if (const std::optional<PartRow> old = ReadPartRow(estimate, row.PartNumber)) {
        // A 32-bit sum, so the caller must have tested MergedQuantity with PartTotalFits first, as
        // StoreKitRows does.
        row.Quantity = old->Quantity + part.Quantity;
        Statement("update Parts set PartDesc = ?, Quantity = ?, PartPrice = ?, PartTotal = ?, PartCost = ?, "
                  "PartList = ? where EstimateNumber = ? and PartNumber = ?",
                  {row.PartDesc, row.Quantity, row.Price, static_cast<int64_t>(row.Quantity) * row.Price, row.Cost, row.List, estimate,
                   row.PartNumber});
    } else {
        Statement("insert into Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, "
                  "PartCost, PartList) values (?, ?, ?, ?, ?, ?, ?, ?)",
                  {estimate, row.PartNumber, row.PartDesc, row.Quantity, row.Price, static_cast<int64_t>(row.Quantity) * row.Price,
                   row.Cost, row.List});
    }
    write.Commit();
    return row;
}

void DeletePartRows(int32_t estimate, const std::string& partNumber) {
    de().Run("DeletePart", {estimate, basic::Trim(partNumber)});
}

// Stores the kit's own row and then its components in one write. A row that would grow too large
// is left out and its part number added to `tooLarge`, while the others are stored all the same.
// The caller has to look at that list, because the result holds just the rows that went in.
std::vector<PartRow> StoreKitRows(int32_t estimate, const PartRow& kit, const std::vector<KitComponent>& components,
                                  std::vector<std::string>& tooLarge) {
    EstWrite write;
    std::vector<PartRow> stored;
    // The test uses the merged quantity, since a part may be on the estimate already or occur
    // twice in the kit. Rows stored earlier in this write count too.
    auto store = [&](const PartRow& row) {
        if (PartTotalFits(MergedQuantity(estimate, row), row.Price))
            stored.push_back(StorePartRow(estimate, row));
        else
            tooLarge.push_back(basic::Trim(row.PartNumber));
    };
    store(kit);
    for (const KitComponent& c : components) {
        // A component's quantity is per kit: 2 in the kit and 3 kits sold make 6.
        const int64_t quantity = static_cast<int64_t>(c.Quantity) * kit.Quantity;
        int32_t cost = 0, price = 0, retail = 0;
        // A negative result means there are no figures to use, so all three are set to 0 and the
        // component is still stored, without cost or price.
        if (Inventory::GetPartCostPrice(c.Number, cost, price, retail) < 0) cost = price = retail = 0;
        // This has to come before the narrowing below; a quantity beyond 32 bits would otherwise
        // turn into a different number and pass the later test.
        if (quantity > INT32_MAX || quantity < INT32_MIN) {
            tooLarge.push_back(c.Number);
            continue;
        }
        // When the kit has a price of its own, its components are stored at 0, so the customer is
        // not charged twice. List prices follow the same rule separately, and the cost is kept in
        // either case.
        store({c.Number, c.Description, static_cast<int32_t>(quantity), kit.Price == 0 ? price : 0, cost,
               kit.List == 0 ? retail : 0});
    }
    write.Commit();
    return stored;
}

ExtraRec DisposalFeeRec(const std::string& stockNumber, int32_t cost, int32_t price) {
    ExtraRec r;
    r.Vendor = "Waste Disposal Fee";
    r.Cost = cost;
    r.Price = price;
    r.Desc1 = "Disposal Fee for: " + basic::Trim(stockNumber);
    // Uses the tax rate at index 3, the same one as a surcharge stored as waste. The record is
    // just built here; the caller stores it with AddExtraRow.
    r.Taxable = common::SysRec.tax_rate[3] >= 1 ? "Yes" : "No";
    return r;
}

// ---- The surcharge ---------------------------------------------------------------------

int32_t SurchargeAmount(int32_t laborSetting, int32_t partsSetting, const std::vector<int32_t>& laborAmounts,
                        const std::vector<int64_t>& partAmounts) {
    // A sum too large for a line's amount is no base a surcharge could be written for.
    auto base = [](int64_t sum) { return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX)); };
    int32_t labor = 0, parts = 0;
    if (laborSetting != 0) {
        int64_t sum = 0;
        // Negative amounts, such as the hours-applied line of a continuation, do not lower the
        // base: 9750, 6500 and -9750 give 16250.
        for (int32_t a : laborAmounts)
            if (a > 0) sum += a;
        labor = workorders::SurchargePart(laborSetting, base(sum));
    }
    if (partsSetting != 0) {
        int64_t sum = 0;
        // Unlike labor, negative part amounts count against the others; if the sum falls below 0,
        // the base becomes 0.
        for (int64_t a : partAmounts) sum += a;
        parts = workorders::SurchargePart(partsSetting, base(sum));
    }
    return labor + parts;
}

void ApplySurcharge(int32_t estimate) {
    const common::SysRecord& sys = common::SysRec;
    // With both settings at 0, or without a description, nothing is touched: a surcharge row
    // stored earlier stays with its old amount.
    if (sys.labor_surcharge_percent == 0 && sys.parts_surcharge_percent == 0) return;
    const std::string description = common::TrimNull(sys.surcharge_description);
    if (description.empty()) return;
    const bool sublet = sys.surcharge_is_sublet == 'Y';
    const ExtraRowKind& kind = sublet ? SubletRows : WasteRows;

    // Read and written under one hold, so that two stations recomputing at once agree on
    // the figures and on the one row.
    EstWrite write;
    std::vector<int32_t> labor;
    data::Recordset& lr = Fresh("LaborForEstimate", {estimate});
    for (; !lr.IsEOF(); lr.MoveNext()) labor.push_back(LongOf(lr, "LaborTotal"));
    lr.Close();
    std::vector<int64_t> parts;
    // Quantity times price in 64 bits, because the product of two 32-bit values may not fit in 32.
    for (const PartRow& p : ReadPartRows(estimate)) parts.push_back(static_cast<int64_t>(p.Quantity) * p.Price);
    const int32_t amount = SurchargeAmount(sys.labor_surcharge_percent, sys.parts_surcharge_percent, labor, parts);

    // Trimmed: the dialogs store the vendor blank-padded to its field.
    data::Recordset& rs = Select(std::string("select ") + kind.NumberColumn + " from " + kind.Table +
                                     " where EstimateNumber = ? and Trim(VendorName) = ? order by " + kind.NumberColumn,
                                 {estimate, std::string(SurchargeVendor)});
    // The number is copied out before the result is closed, as the update below uses the same
    // "SelectQuery". Of several surcharge rows the one with the lowest number is taken; the others
    // are left alone.
    std::optional<int32_t> number;
    if (!rs.IsEOF()) number = LongOf(rs, kind.NumberColumn);
    rs.Close();
    // An existing row gets the new amount as both cost and price, also when that is 0; its
    // description and taxable mark stay as stored.
    if (number) {
        Statement(std::string("update ") + kind.Table + " set Cost = ?, Price = ? where EstimateNumber = ? and " +
                      kind.NumberColumn + " = ?",
                  {amount, amount, estimate, *number});
    } else {
        ExtraRec r;
        r.Vendor = SurchargeVendor;
        r.Cost = r.Price = amount;
        r.Desc1 = description;
        // A sublet takes its tax mark from the rate at index 2, waste from index 3, so the index
        // has to follow the table chosen above.
        r.Taxable = sys.tax_rate[sublet ? 2 : 3] >= 1 ? "Yes" : "No";
        // With 0 as the highest number known, the row gets 1 or more, also in the waste table,
        // where numbering may otherwise start at 0.
        AddExtraRow(kind, estimate, 0, r);
    }
    write.Commit();
}

// ---- Checklist -------------------------------------------------------------------------

void SaveEstimateChecklist(int32_t estimate, bool replace) {
    // With `replace` the stored entries are deleted in the same write as the new ones go in, so a
    // failure does not leave the estimate without a checklist. Without it the selected entries are
    // added to those already there.
    EstWrite write;
    if (replace) de().Run("DeleteChecklist", {estimate});
    for (common::CheckListEntry& e : common::CheckListTable) {
        if (!e.Selected) continue;
        std::string data = e.Text;
        // An entry that begins with "[" is stored as its text alone. The others carry their two
        // values behind commas, an empty one as a blank: "Oil" with "5" and nothing gives "Oil,5,
        // ". The blanks are also written back into the shared CheckListTable, since `e` refers to
        // its entry.
        if (basic::Left(e.Text, 1) != "[") {
            if (e.Value1.empty()) e.Value1 = " ";
            if (e.Value2.empty()) e.Value2 = " ";
            data += "," + e.Value1 + "," + e.Value2;
        }
        Statement("insert into Checklist (EstimateNumber, ChecklistData) values (?, ?)", {estimate, Cut(data, 255)});
    }
    write.Commit();
}

} // namespace scheduler
