// payroll/PayTabEdit.h -- what the withholding tables editor does to ZRPAYTAB.DAT, without
// its window: the brackets of one combination of tax type, pay period and marital status,
// read from the grid's texts, put in place of that combination's rows, and the table
// written back whole and sorted.
//
// The table is replaced under one exclusive hold through files::UpdateWhole, so a crash
// leaves the old or the new table whole, never none; the rows are taken from the file as
// it stands under the hold, so brackets another workstation applied meanwhile to another
// combination stay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/Payroll.h"

namespace payroll {

// One combination shows at most this many brackets (its grid's row numbers are 16-bit).
inline constexpr int MaxBrackets = 32766;

struct PayTabCombination {
    uint8_t TaxType = 0, PayPeriod = 0, MaritalStatus = 0;
    bool Holds(const Payroll::PayTabRec& row) const {
        return row.tax_type == TaxType && row.pay_period == PayPeriod && row.marital_status == MaritalStatus;
    }
};

// Ascending by tax_type, pay_period, marital_status, low, high; equal keys keep their order.
void SortPayTab(std::vector<Payroll::PayTabRec>& rows);

// The combination's rows, in the order of `rows`.
std::vector<Payroll::PayTabRec> RowsOf(const std::vector<Payroll::PayTabRec>& rows, PayTabCombination combo);

// A bracket's four cells as the grid shows it: "0.00", "0.00", "0.0000", "0.00".
std::array<std::string, 4> CellTextsOf(const Payroll::PayTabRec& row);

// A grid row that Apply does not store: its trimmed cells joined are empty, or are the
// four zeros in the grid's own formats.
bool IsSkippedRow(const std::array<std::string, 4>& cells);

// The bracket a grid row stands for: each cell's leading number (empty is 0) times 100
// (percent: times 10000), rounded to the nearest whole, half to even. False, with the
// reason in `problem`, when a figure does not fit its 32-bit field.
bool BracketOf(const std::array<std::string, 4>& cells, PayTabCombination combo, Payroll::PayTabRec& row,
               std::string& problem);

// The table's bytes with the combination's rows replaced by `brackets`, sorted. A piece of
// a row at the end of `file` (never read as a row) is not written back.
std::string ReplaceCombination(std::string_view file, PayTabCombination combo,
                               const std::vector<Payroll::PayTabRec>& brackets);

enum class PayTabSave { Saved, Cancelled, Failed };

// Writes `brackets` as the combination's rows of ZRPAYTAB.DAT, under the table's hold. A
// hold another workstation keeps is waited out quietly, then the operator may retry or
// cancel (nothing written); any other failure is told and nothing is written.
PayTabSave SaveCombination(PayTabCombination combo, const std::vector<Payroll::PayTabRec>& brackets,
                           const std::string& title);

} // namespace payroll
