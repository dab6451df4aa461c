// scheduler/EstimateLines.h -- the rows of an estimate's lines in XVSched.mdb, without windows:
// labor, part, note, sublet and waste rows, the disposal fee, the SURCHARGE row and the
// checklist. The main window and the note, sublet and waste dialogs put these into lists.
//
// Every write is one transaction of its own (BEGIN IMMEDIATE on the scheduler's connection),
// or joins the transaction its caller holds: a change (delete, then insert) never leaves the
// line half-written, and a new row takes its number from the table inside the transaction,
// so two workstations adding to one estimate at once never pick the same number.
//
//     const int32_t n = scheduler::AddNoteRow(est, knownMax, lines);
//     scheduler::ReplaceExtraRow(scheduler::WasteRows, est, 3, rec);
//     scheduler::ApplySurcharge(est);
//
// Money in cents, hours in hundredths.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scheduler/SchedDatabase.h"   // EstWrite
#include "stores/WoRecords.h"
#include "workorders/editor/WoExtraRec.h"

namespace scheduler {

// ---- Sublet and waste rows -------------------------------------------------------------

// The table, number column and commands of one kind of extra row.
struct ExtraRowKind {
    const char* Table;         // "Sublets", "Waste"
    const char* NumberColumn;  // "SubletNumber", "WasteNumber"
    const char* ListCommand;   // SubletsForEstimate, WasteForEstimate
    const char* AddCommand;
    const char* DeleteCommand;
    const char* GetCommand;
};
extern const ExtraRowKind SubletRows;
extern const ExtraRowKind WasteRows;

// One stored row with its number.
struct ExtraRow {
    int32_t Number = 0;
    workorders::ExtraRec Rec;
};

// The estimate's rows in number order.
std::vector<ExtraRow> ReadExtraRows(const ExtraRowKind& kind, int32_t estimate);
// One row, or none when it is not there (any longer).
std::optional<workorders::ExtraRec> GetExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number);
// A new row: its number is one more than the highest the table holds and than `knownMax`,
// or `first` when both are below it. Returns the number.
int32_t AddExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t knownMax, const workorders::ExtraRec& rec,
                    int32_t first = 1);
// The row `number` as `rec` (its old values gone), in one step.
void ReplaceExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number, const workorders::ExtraRec& rec);
void DeleteExtraRow(const ExtraRowKind& kind, int32_t estimate, int32_t number);

// The number of the next waste row a disposal fee takes: one more than the highest, 0 for
// an estimate without waste rows.
int32_t NextWasteNumber(int32_t estimate);

// ---- Notes -----------------------------------------------------------------------------

using NoteLines = std::array<std::string, 8>;
struct NoteRow {
    int32_t Number = 0;
    NoteLines Lines;
};
std::vector<NoteRow> ReadNoteRows(int32_t estimate);
// As AddExtraRow, numbered from 1.
int32_t AddNoteRow(int32_t estimate, int32_t knownMax, const NoteLines& lines);
void ReplaceNoteRow(int32_t estimate, int32_t number, const NoteLines& lines);
void DeleteNoteRow(int32_t estimate, int32_t number);

// ---- Labor -----------------------------------------------------------------------------

// The labor row's Description: the eight lines trimmed, joined by seven TABs.
std::string LaborDescription(const std::array<std::string, 8>& lines);
// A new labor row of `line` (hours, rate, total, mechanic, description); numbered as
// AddExtraRow from 1. Returns the number.
int32_t AddLaborRow(int32_t estimate, int32_t knownMax, const WorkOrders::WoLaborLine& line);
// The row `number` as `line`, in one step (a row removed meanwhile is added again).
void ReplaceLaborRow(int32_t estimate, int32_t number, const WorkOrders::WoLaborLine& line);
// The row into WorkOrders::CurrLaborRec (mechanic, hours, rate, total and the eight
// description lines; the rest left alone); false when it is not there.
bool ReadLaborRow(int32_t estimate, int32_t number);
// Deletes the row; its hours as they were stored, 0 when it was not there.
int32_t DeleteLaborRow(int32_t estimate, int32_t number);

// ---- Parts -----------------------------------------------------------------------------

struct PartRow {
    std::string PartNumber;   // trimmed, up to 21
    std::string PartDesc;     // trimmed, up to 50
    int32_t Quantity = 0;
    int32_t Price = 0;        // per unit
    int32_t Cost = 0;         // per unit
    int32_t List = 0;         // per unit
};

// Quantity x price fits a row's PartTotal.
bool PartTotalFits(int64_t quantity, int64_t price);
// Stores the line: a part number the estimate has already merges into its row (quantities
// added; description, price, cost and list price the new ones). Returns the row as stored.
// The caller checks PartTotalFits on the merged quantity first (MergedQuantity).
PartRow StorePartRow(int32_t estimate, const PartRow& part);
// The quantity the part's row would hold after StorePartRow.
int64_t MergedQuantity(int32_t estimate, const PartRow& part);
std::optional<PartRow> ReadPartRow(int32_t estimate, const std::string& partNumber);
std::vector<PartRow> ReadPartRows(int32_t estimate);
// Deletes every row of the part number.
void DeletePartRows(int32_t estimate, const std::string& partNumber);

// One component line of a kit: quantity per kit.
struct KitComponent {
    std::string Number;
    std::string Description;
    int32_t Quantity = 0;
};
// Stores a kit of `kit.Quantity` and its components, each `Quantity` x the kit's quantity:
// a component costs its own cost (Inventory::GetPartCostPrice, 0 when it is not in the part
// list), its price and list price are its own only while the kit's are 0. Rows merge as
// StorePartRow's. Returns the rows as stored, kit first; a line too large for a row is left
// out and named in `tooLarge`.
std::vector<PartRow> StoreKitRows(int32_t estimate, const PartRow& kit, const std::vector<KitComponent>& components,
                                  std::vector<std::string>& tooLarge);

// The disposal-fee row of a part: vendor "Waste Disposal Fee", "Disposal Fee for: " + the
// stock number, taxable by the system's waste tax rate.
workorders::ExtraRec DisposalFeeRec(const std::string& stockNumber, int32_t cost, int32_t price);

// ---- The surcharge ---------------------------------------------------------------------

// The surcharge of an estimate's figures with the two settings (percent x 10,000, or below
// 0 a fixed -(dollars x 10,000)): the labor part from the labor amounts above 0, the parts
// part from every part amount; each part only on a sum above 0, rounded halves to even.
int32_t SurchargeAmount(int32_t laborSetting, int32_t partsSetting, const std::vector<int32_t>& laborAmounts,
                        const std::vector<int64_t>& partAmounts);
// Recomputes the estimate's SURCHARGE row from its labor and part rows with the system
// record's settings and writes it, in one step: the row's Cost and Price change, or a new
// row is added on the next free number of its table (Sublets when surcharge_is_sublet is
// "Y", else Waste). Nothing happens when both settings are 0 or the description is empty.
void ApplySurcharge(int32_t estimate);

// ---- Checklist -------------------------------------------------------------------------

// The estimate's checklist rows as the ticked entries of common::CheckListTable, in one step:
// the old rows deleted first when `replace`. An empty value is stored (and left in the
// table) as a single blank.
void SaveEstimateChecklist(int32_t estimate, bool replace);

} // namespace scheduler
