// payroll/PayTabEdit.cpp -- the withholding table's rows of one combination, and the table
// written back.
#include "payroll/PayTabEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"

namespace payroll {

using Payroll::PayTabRec;

void SortPayTab(std::vector<PayTabRec>& rows) {
    // Percent and amount take no part in the comparison, so two brackets with the same bounds keep
    // the order the caller gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const PayTabRec& a, const PayTabRec& b) {
        return std::tie(a.tax_type, a.pay_period, a.marital_status, a.low, a.high) <
               std::tie(b.tax_type, b.pay_period, b.marital_status, b.low, b.high);
    });
}

std::vector<PayTabRec> RowsOf(const std::vector<PayTabRec>& rows, PayTabCombination combo) {
    std::vector<PayTabRec> view;
    for (const PayTabRec& r : rows)
        if (combo.Holds(r)) view.push_back(r);
    return view;
}

// Turns stored units back into the texts BracketOf reads: cents become two decimals, and a percent
// of 62000 becomes "6.2000". The order low, high, percent, amount must stay the order of
// BracketOf's arrays.
std::array<std::string, 4> CellTextsOf(const PayTabRec& row) {
    return {common::CentsText(row.low), common::CentsText(row.high),
            basic::Format(row.percent / 10000.0, "0.0000"), common::CentsText(row.amount)};
}

bool IsSkippedRow(const std::array<std::string, 4>& cells) {
    std::string joined;
    for (const std::string& c : cells) joined += basic::Trim(c);
    // The text is "0.00", "0.00", "0.0000" and "0.00" run together, so it must follow any change
    // to the formats in CellTextsOf. Zeros typed as "0" in all four cells join to "0000", which is
    // not skipped and gives a bracket of zeros.
    return joined.empty() || joined == "0.000.000.00000.00";
}

namespace {

// The leading number of a cell scaled to its stored unit, if it fits 32 bits.
bool Scaled(const std::string& text, double factor, int32_t& out) {
    // Ties go to the even unit: 0.125 times 100 is 12.5 and gives 12, while 0.375 gives 37.5 and
    // then 38.
    const double v = std::nearbyint(basic::Val(text) * factor);   // the default rounding: half to even
    // The range is tested before the cast, because casting a double that does not fit the integer
    // is undefined. Written as a negation, the test refuses a NaN too.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace

bool BracketOf(const std::array<std::string, 4>& cells, PayTabCombination combo, PayTabRec& row,
               std::string& problem) {
    static const char* const names[] = {"low bound", "high bound", "percentage", "amount"};
    static const double factors[] = {100, 100, 10000, 100};
    // The three arrays run in step with `cells`; a column moved in one must move in the others.
    int32_t* fields[] = {&row.low, &row.high, &row.percent, &row.amount};
    row.tax_type = combo.TaxType;
    row.pay_period = combo.PayPeriod;
    row.marital_status = combo.MaritalStatus;
    for (size_t k = 0; k < 4; ++k) {
        // Stops at the first figure that does not fit. The fields before it are already
        // overwritten by then, so `row` is of use only when the result is true.
        if (!Scaled(cells[k], factors[k], *fields[k])) {
            problem = "The " + std::string(names[k]) + " " + basic::Trim(cells[k]) + " is too large to be stored.";
            return false;
        }
    }
    return true;
}

std::string ReplaceCombination(std::string_view file, PayTabCombination combo, const std::vector<PayTabRec>& brackets) {
    std::vector<PayTabRec> rows;
    rows.reserve(file.size() / Payroll::PayTabRecLen + brackets.size());
    for (size_t off = 0; off + Payroll::PayTabRecLen <= file.size(); off += Payroll::PayTabRecLen) {
        const PayTabRec r = Payroll::DecodePayTab(file, off);
        // Drops the combination's old rows and keeps the rest, so empty `brackets` removes the
        // combination from the table.
        if (!combo.Holds(r)) rows.push_back(r);
    }
    rows.insert(rows.end(), brackets.begin(), brackets.end());
    SortPayTab(rows);
    std::string out;
    out.reserve(rows.size() * Payroll::PayTabRecLen);
    for (const PayTabRec& r : rows) out += Payroll::EncodePayTab(r);
    return out;
}

PayTabSave SaveCombination(PayTabCombination combo, const std::vector<PayTabRec>& brackets, const std::string& title) {
    const std::string path = common::DataDir + Payroll::PayTabFileName;
    bool wrote = false;
    try {
        const bool done = common::RetryOrCancel(
            [&] {
                // A retry runs this again from the start, so the brackets are merged into the text
                // handed over by that attempt and not into one left from an earlier attempt.
                files::UpdateWhole(path, [&](std::string& text) { text = ReplaceCombination(text, combo, brackets); });
                wrote = true;
            },
            [&](const basic::RuntimeError& e) {
                if (e.Number() != basic::ErrPermissionDenied)
                    throw;   // not a hold: told below
                return ui::MsgBox("Withholding table locked by another user.\r\nClick Retry to try again, or Cancel "
                                  "to keep your changes unsaved.",
                                  ui::vbRetryCancel | ui::vbExclamation, title) == ui::vbRetry;
            });
        // The operator chose Cancel at the message about the lock; an error of another kind goes
        // to the catch below instead.
        if (!done) return PayTabSave::Cancelled;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The withholding table could not be saved; it is as it was.\r\n") + e.what(),
                   ui::vbExclamation, title);
        return PayTabSave::Failed;
    }
    // Stands after the try block, so an error while logging is not told to the operator as a
    // failed save.
    if (wrote) common::WriteLog(std::string("frmPRWithhold: rewrote ") + Payroll::PayTabFileName, common::LogFileNum);
    return PayTabSave::Saved;
}

} // namespace payroll
