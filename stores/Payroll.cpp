// stores/Payroll.cpp -- the payroll file, the withholding table and the EmpPRHist rows.
#include "stores/Payroll.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_set>

#include "platform/basic/Bytes.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"

namespace Payroll {

namespace {

using namespace basic;

// Gives the text form of a file day that the PayrollDate column of EmpPRHist is matched against,
// so storing, filtering and deleting rows all depend on this one pattern.
std::string DateText(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

// Three one-byte codes come first, then four 32-bit amounts. Packed, the amounts start at byte 3
// and the row takes 19 bytes; with the gap they start at byte 4 and it takes 20. GetRow must
// mirror every offset here.
void PutRow(std::string& r, size_t off, const PayTabRec& row, bool memory) {
    const size_t gap = memory ? 1 : 0;   // the memory form aligns the four amounts
    PutU8(r, off + 0, row.tax_type);
    PutU8(r, off + 1, row.pay_period);
    PutU8(r, off + 2, row.marital_status);
    PutI32(r, off + 3 + gap, row.low);
    PutI32(r, off + 7 + gap, row.high);
    PutI32(r, off + 11 + gap, row.percent);
    PutI32(r, off + 15 + gap, row.amount);
}

PayTabRec GetRow(std::string_view r, size_t off, bool memory) {
    const size_t gap = memory ? 1 : 0;
    PayTabRec row;
    row.tax_type = GetU8(r, off + 0);
    row.pay_period = GetU8(r, off + 1);
    row.marital_status = GetU8(r, off + 2);
    row.low = GetI32(r, off + 3 + gap);
    row.high = GetI32(r, off + 7 + gap);
    row.percent = GetI32(r, off + 11 + gap);
    row.amount = GetI32(r, off + 15 + gap);
    return row;
}

// The pay set-up block of the memory form (52 bytes with its gaps).
void PutMemoryPayInfo(std::string& r, size_t off, const common::EmpPayInfoRec& p) {
    PutU8(r, off + 0, p.MaritalStatus);
    PutU8(r, off + 1, p.NumExemptions);
    PutU8(r, off + 2, p.FICAExempt);
    // Byte 3 is skipped so that Wage starts on a multiple of four. The skipped bytes here and
    // after the other one-byte fields are not written, so they keep the zeros Encode filled the
    // buffer with.
    PutI32(r, off + 4, p.Wage);
    PutU8(r, off + 8, p.WagePeriod);
    PutI32(r, off + 12, p.Salary);
    PutU8(r, off + 16, p.SalaryPeriod);
    PutU8(r, off + 17, p.CommissionPeriod);
    PutI32(r, off + 20, p.Commission);
    PutI32(r, off + 24, p.Insurance);
    PutU8(r, off + 28, p.OvertimeExempt);
    PutI32(r, off + 32, p.Savings);
    PutI32(r, off + 36, p.PayReserved1);
    PutI32(r, off + 40, p.Uniform);
    PutI32(r, off + 44, p.PayReserved2);
    PutI32(r, off + 48, p.CommissionOnAmount);
}

// Reads back the offsets PutMemoryPayInfo writes; a field moved in one has to move in the other.
common::EmpPayInfoRec GetMemoryPayInfo(std::string_view r, size_t off) {
    common::EmpPayInfoRec p;
    p.MaritalStatus = GetU8(r, off + 0);
    p.NumExemptions = GetU8(r, off + 1);
    p.FICAExempt = GetU8(r, off + 2);
    p.Wage = GetI32(r, off + 4);
    p.WagePeriod = GetU8(r, off + 8);
    p.Salary = GetI32(r, off + 12);
    p.SalaryPeriod = GetU8(r, off + 16);
    p.CommissionPeriod = GetU8(r, off + 17);
    p.Commission = GetI32(r, off + 20);
    p.Insurance = GetI32(r, off + 24);
    p.OvertimeExempt = GetU8(r, off + 28);
    p.Savings = GetI32(r, off + 32);
    p.PayReserved1 = GetI32(r, off + 36);
    p.Uniform = GetI32(r, off + 40);
    p.PayReserved2 = GetI32(r, off + 44);
    p.CommissionOnAmount = GetI32(r, off + 48);
    return p;
}

// Offsets of the head fields and the three parts that move between the two forms.
struct Form {
    // `taxes` is where six consecutive 32-bit amounts start, `rows` and `rowLen` place the three
    // table rows, and `len` is the size of the whole encoded record. The fields before `taxes` sit
    // at the same offsets in both forms and so are not listed.
    size_t taxes, rows, rowLen, taxInfo, payInfo, prev, len;
    bool memory;
};
// The offsets follow from one another: six taxes of 4 bytes from 17 end at 41, and three rows of
// 19 bytes end at 98. In the memory form 20 + 24 = 44 and 44 + 3 * 20 = 104, and the 52-byte pay
// block from 264 ends at 316. Changing one size shifts everything after it.
constexpr Form FileForm{17, 41, 19, 98, 256, 299, PayrollRecLen, false};
constexpr Form MemoryForm{20, 44, 20, 104, 264, 316, PayrollMemoryLen, true};
// Ties the header's constant to this table, because code below patches the link through the
// literal 299 while other code goes through PayrollOffPrev.
static_assert(FileForm.prev == PayrollOffPrev);

// Writes one record in either form. The buffer starts at full length and zeroed, so each field is
// placed by offset and the order of the calls does not matter.
std::string Encode(const PayrollRec& rec, const Form& f) {
    std::string r(f.len, '\0');
    PutI32(r, 0, rec.PayrollDate);
    PutI32(r, 4, rec.EmpNumber);
    PutI32(r, 8, rec.Hours);
    PutI32(r, 12, rec.GrossPay);
    PutU8(r, 16, rec.PayPeriod);
    // The order of this list is the order on disk, and Decode lists the same six fields in the
    // same order.
    const int32_t taxes[] = {rec.FICA, rec.Medicare, rec.FUTA, rec.SUTA, rec.StateIncomeTax, rec.LocalIncomeTax};
    for (size_t k = 0; k < 6; ++k) PutI32(r, f.taxes + 4 * k, taxes[k]);
    for (size_t k = 0; k < 3; ++k) PutRow(r, f.rows + f.rowLen * k, rec.PayTabRow[k], f.memory);
    common::PutTaxRec(r, f.taxInfo, rec.TaxInfo);
    // The file form replaces exactly EmpPayInfoRecLen bytes, so the encoded block must have that
    // length or the link after it would shift.
    if (f.memory) PutMemoryPayInfo(r, f.payInfo, rec.PayInfo);
    else r.replace(f.payInfo, common::EmpPayInfoRecLen, common::EncodeEmpPayInfo(rec.PayInfo));
    PutI32(r, f.prev, rec.PrevOffset);
    return r;
}

// The inverse of Encode for the same form. The bytes must hold a whole record, since the fields
// are read at fixed offsets without a length check here.
PayrollRec Decode(std::string_view r, const Form& f) {
    PayrollRec rec;
    rec.PayrollDate = GetI32(r, 0);
    rec.EmpNumber = GetI32(r, 4);
    rec.Hours = GetI32(r, 8);
    rec.GrossPay = GetI32(r, 12);
    rec.PayPeriod = GetU8(r, 16);
    int32_t* taxes[] = {&rec.FICA, &rec.Medicare, &rec.FUTA, &rec.SUTA, &rec.StateIncomeTax, &rec.LocalIncomeTax};
    for (size_t k = 0; k < 6; ++k) *taxes[k] = GetI32(r, f.taxes + 4 * k);
    for (size_t k = 0; k < 3; ++k) rec.PayTabRow[k] = GetRow(r, f.rows + f.rowLen * k, f.memory);
    rec.TaxInfo = common::DecodeTaxRec(r, f.taxInfo);
    rec.PayInfo = f.memory ? GetMemoryPayInfo(r, f.payInfo) : common::DecodeEmpPayInfo(r.substr(f.payInfo));
    rec.PrevOffset = GetI32(r, f.prev);
    return rec;
}

std::string PayrollPath() { return common::DataDir + PayrollFileName; }

// Opens the payroll file for update, denied to every other opener. A hold is waited out
// quietly first; then the operator is asked, and may give up (false, nothing written).
bool OpenForUpdate(int& fp, const std::string& caller) {
    // RetryOrCancel runs the first function to open the file and consults the second when that
    // fails. OK in the message box asks for another attempt; any other answer gives up and makes
    // `opened` false.
    const bool opened = common::RetryOrCancel(
        [&] {
            // Denying both reading and writing is what lets the callers measure the file, append
            // and relink without another workstation changing it in between. The handle comes back
            // through `fp`, and the caller has to close it.
            files::Open(PayrollPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, fp,
                        static_cast<int>(PayrollRecLen));
        },
        [&](const basic::RuntimeError& e) {
            return ui::MsgBox("Payroll file locked by another user.\r\nClick OK to try again, or Cancel to stop "
                              "without saving.",
                              ui::vbOKCancel | ui::vbExclamation,
                              "Error " + std::to_string(e.Number()) + ": " + e.Description()) == ui::vbOK;
        });
    if (opened)
        common::WriteLog(caller + ": Opened " + PayrollFileName + " (update,fp=" + std::to_string(fp) + ")",
                         common::LogFileNum);
    return opened;
}

void Tell(const std::string& what, const basic::RuntimeError& e) {
    ui::MsgBox(what + "\r\n" + e.what(), ui::vbExclamation, "Record Payroll");
}

} // namespace

// A table row has the same packed layout as the three rows inside a payroll entry of the file
// form, so both go through PutRow without the gap.
std::string EncodePayTab(const PayTabRec& row) {
    std::string r(PayTabRecLen, '\0');
    PutRow(r, 0, row, false);
    return r;
}

PayTabRec DecodePayTab(std::string_view bytes, size_t off) { return GetRow(bytes, off, false); }
// Picks the figure fields straight out of the bytes of a file entry without decoding the whole
// record. It must give the same values as the overload for a decoded record, so a field added to
// one belongs in the other.
PayrollFigureFields FigureFieldsOf(std::string_view r) {
    // The reads below use fixed offsets, so a short buffer is refused before the first of them.
    if (r.size() < PayrollRecLen) basic::Raise(basic::ErrBadRecordLength);
    const Form& f = FileForm;
    PayrollFigureFields x;
    x.PayrollDate = GetI32(r, PayrollOffDate);
    x.EmpNumber = GetI32(r, PayrollOffEmpNumber);
    x.GrossPay = GetI32(r, 12);
    x.PayPeriod = GetU8(r, 16);
    x.FICA = GetI32(r, f.taxes);
    x.Medicare = GetI32(r, f.taxes + 4);
    for (size_t k = 0; k < 3; ++k) x.PayTabRow[k] = GetRow(r, f.rows + f.rowLen * k, false);
    const size_t t = f.taxInfo;
    x.FicaPercent = GetI32(r, t + common::TaxOffFicaPercent);
    x.MedicarePercent = GetI32(r, t + common::TaxOffMedicarePercent);
    x.SitPercent = GetI32(r, t + common::TaxOffSitPercent);
    x.LocalPercent = GetI32(r, t + common::TaxOffLocalPercent);
    // The allowances are lists of 32-bit amounts indexed by pay period, 0 to 8. Pay period 3 reads
    // 4 * 3 = 12 bytes into each list. A larger code would read past the list into other fields,
    // so the three allowances then keep their defaults.
    if (x.PayPeriod <= 8) {
        x.FederalAllowance = GetI32(r, t + common::TaxOffFederalAllowance + 4 * x.PayPeriod);
        x.StateAllowance = GetI32(r, t + common::TaxOffStateAllowance + 4 * x.PayPeriod);
        x.LocalAllowance = GetI32(r, t + common::TaxOffLocalAllowance + 4 * x.PayPeriod);
    }
    // Entry 7 is taken whatever the entry's own pay period is, 28 bytes into the list.
    x.AnnualStateAllowance = GetI32(r, t + common::TaxOffStateAllowance + 4 * 7);
    x.Savings401K = GetI16(r, t + common::TaxOff401K);
    const size_t p = f.payInfo;
    x.NumExemptions = GetU8(r, p + common::PayOffNumExemptions);
    x.FICAExempt = GetU8(r, p + common::PayOffFICAExempt);
    x.Insurance = GetI32(r, p + common::PayOffInsurance);
    x.Uniform = GetI32(r, p + common::PayOffUniform);
    x.Savings = GetI32(r, p + common::PayOffSavings);
    return x;
}

// Works on the decoded record and keeps to the same rules as the overload for bytes: the same
// limit on the pay period and the same fixed entry 7.
PayrollFigureFields FigureFieldsOf(const PayrollRec& rec) {
    PayrollFigureFields x;
    x.PayrollDate = rec.PayrollDate;
    x.EmpNumber = rec.EmpNumber;
    x.GrossPay = rec.GrossPay;
    x.PayPeriod = rec.PayPeriod;
    x.FICA = rec.FICA;
    x.Medicare = rec.Medicare;
    x.PayTabRow = rec.PayTabRow;
    const common::TaxRecord& t = rec.TaxInfo;
    x.FicaPercent = t.fica_percent;
    x.MedicarePercent = t.medicare_percent;
    x.SitPercent = t.sit_percent;
    x.LocalPercent = t.local_percent;
    if (rec.PayPeriod <= 8) {
        x.FederalAllowance = t.federal_allowance[rec.PayPeriod];
        x.StateAllowance = t.state_allowance[rec.PayPeriod];
        x.LocalAllowance = t.local_allowance[rec.PayPeriod];
    }
    x.AnnualStateAllowance = t.state_allowance[7];
    x.Savings401K = t.savings_is_401K;
    x.NumExemptions = rec.PayInfo.NumExemptions;
    x.FICAExempt = rec.PayInfo.FICAExempt;
    x.Insurance = rec.PayInfo.Insurance;
    x.Uniform = rec.PayInfo.Uniform;
    x.Savings = rec.PayInfo.Savings;
    return x;
}

std::string EncodePayroll(const PayrollRec& rec) { return Encode(rec, FileForm); }
PayrollRec DecodePayroll(std::string_view bytes) { return Decode(bytes, FileForm); }
// Bytes written in one form must be read in the same form: past the pay period at byte 16 the
// offsets differ, and nothing in the record tells which form it is.
std::string EncodePayrollMemory(const PayrollRec& rec) { return Encode(rec, MemoryForm); }
PayrollRec DecodePayrollMemory(std::string_view bytes) { return Decode(bytes, MemoryForm); }

// Returns the rows in file order. A missing table gives an empty list rather than an error, so
// callers have to cope with no rows.
std::vector<PayTabRec> ReadPayTab() {
    std::vector<PayTabRec> rows;
    const std::string path = common::DataDir + PayTabFileName;
    if (!files::FileExists(path)) return rows;
    // A rewrite cut off by a crash left the last whole table in a side copy: that one counts.
    try {
        files::RestoreSideCopy(path);
    } catch (const basic::RuntimeError&) {
        // Its writer still holds the table; the open below waits for it.
    }
    int fp = -1;
    // Writers are shut out while the table is open, so the length taken below still fits the bytes
    // read after it.
    common::OpenDataFileRetrying(PayTabFileName, files::Mode::Binary, files::Access::Read, files::Lock::Write, fp,
                                 static_cast<int>(PayTabRecLen), "ReadPayTab");
    // Closes the handle if one of the reads throws; on the normal path it is closed explicitly as
    // soon as the bytes are in memory.
    common::FileCloser closer(fp);
    const int64_t length = files::LOF(fp);
    std::string bytes(static_cast<size_t>(length), '\0');
    files::GetAt(fp, 0, bytes);
    closer.Close();
    // The condition asks for a whole row from `off`, so a file of two and a half rows gives two,
    // and the remainder is only logged.
    for (size_t off = 0; off + PayTabRecLen <= bytes.size(); off += PayTabRecLen) rows.push_back(DecodePayTab(bytes, off));
    if (bytes.size() % PayTabRecLen != 0)
        common::WriteLog("ReadPayTab: " + std::string(PayTabFileName) + " ends in a partial row of " +
                             std::to_string(bytes.size() % PayTabRecLen) + " bytes; it is not read.",
                         common::LogFileNum);
    return rows;
}

// A hook that is told of each finished write step. While `After` is empty, PassedWriteStep does
// nothing.
PayrollWriteSteps WriteSteps;

// Called after the write of a step has been flushed or its save has returned, so whoever listens
// finds the files as a stop at that very point would leave them. The names passed are part of what
// a listener relies on.
void PassedWriteStep(std::string_view step) {
    if (WriteSteps.After) WriteSteps.After(step);
}

// The marker's mere presence counts; its content is not read.
bool RebuildInterrupted() { return files::FileExists(common::DataDir + RebuildMarkerName); }

// Does nothing when there is no marker. Otherwise it logs before it shows the message, so the
// record exists even while the box is still waiting for the operator.
void TellIfRebuildInterrupted(const std::string& title) {
    if (!RebuildInterrupted()) return;
    common::WriteLog(std::string("The payroll history rebuild was interrupted (") + RebuildMarkerName + " found).",
                     common::LogFileNum);
    ui::MsgBox("The last Rebuild P/R History Pointers was interrupted before it finished, so some payrolls may be "
               "missing from the employees' histories.\r\nRun Rebuild P/R History Pointers in Zelm Tools again.",
               ui::vbExclamation, title);
}

namespace {

// A signed copy of the record length, so that offsets, which may be -1, are never mixed with an
// unsigned size in the arithmetic below.
constexpr int64_t RecLen = static_cast<int64_t>(PayrollRecLen);

// An entry a crash left undated: counted by no reader.
bool CutShort(const PayrollRec& rec, int32_t empNumber) { return rec.PayrollDate == -1 && rec.EmpNumber == empNumber; }

// Records where a chain stops and why. It changes nothing in the file and shows no message;
// telling the operator is left to the callers.
void LogBrokenLink(int32_t empNumber, int64_t offset, const std::string& why) {
    common::WriteLog("WalkChain: the payroll chain of employee " + std::to_string(empNumber) + " stops at offset " +
                         std::to_string(offset) + ": " + why + ".",
                     common::LogFileNum);
}

// Why the link `offset` of employee `empNumber` leads to no entry of the employee within
// the first `length` bytes ("" when it does); `bytes` receives the entry.
std::string BrokenLink(int64_t length, const std::function<bool(int64_t, std::string&)>& readAt, int32_t empNumber,
                       int64_t offset, std::string& bytes) {
    // An entry starts at a multiple of the record length and must end within `length`. In a file
    // of three entries the last valid offset is 2 * RecLen; 3 * RecLen is a multiple too but fails
    // the second test. Negative offsets are for the caller to rule out first.
    if (offset % RecLen != 0 || offset + RecLen > length) return "outside the file's whole entries";
    if (!readAt(offset, bytes)) return "the entry cannot be read whole";
    const int32_t owner = basic::GetI32(bytes, PayrollOffEmpNumber);
    // A deleted entry has -1 as both number and date and is not reported as a break. An entry with
    // another employee's number is one, since following it would mix two histories.
    const bool dead = owner == -1 && basic::GetI32(bytes, PayrollOffDate) == -1;   // passed over, as undated ones
    if (owner != empNumber && !dead) return "an entry of employee " + std::to_string(owner);
    return "";
}

// The bounded walk over the employee's entries, undated ones too, in a file of `length`
// bytes read through `readAt`.
void Walk(int64_t length, const std::function<bool(int64_t, std::string&)>& readAt, int32_t empNumber, int32_t head,
          const std::function<bool(int32_t, const PayrollRec&)>& visit) {
    // Offsets already visited. Links read from a file could lead back to an earlier entry, and
    // without this set the loop would then never end.
    std::unordered_set<int32_t> seen;
    std::string bytes(PayrollRecLen, '\0');
    // Follows the links from newest to oldest. A negative link ends the chain, so an employee with
    // head -1 gets no visit at all.
    for (int64_t offset = head; offset >= 0;) {
        // BrokenLink also fills `bytes`, so the entry has been read by the time it is decoded
        // below. A break is logged and ends the walk; the entries visited before it have already
        // been handed over.
        if (const std::string why = BrokenLink(length, readAt, empNumber, offset, bytes); !why.empty())
            return LogBrokenLink(empNumber, offset, why);
        if (!seen.insert(static_cast<int32_t>(offset)).second) return LogBrokenLink(empNumber, offset, "a cycle");
        const PayrollRec rec = DecodePayroll(bytes);
        // The visitor stops the walk early by returning false.
        if (!visit(static_cast<int32_t>(offset), rec)) return;
        offset = rec.PrevOffset;
    }
}

} // namespace

// The reader's walk: it visits the employee's entries newest first, leaving out those still
// undated. A negative head or a missing file means no history, so nothing is visited and no error
// is raised.
void WalkChain(int32_t empNumber, int32_t head, const std::function<bool(int32_t, const PayrollRec&)>& visit) {
    if (head < 0 || !files::FileExists(PayrollPath())) return;
    files::File f;
    common::RetryLocked(
        [&] {
            // RecordPayroll and DeletePayrollEntries hold the file closed to all other openers
            // while they work, so this open fails and is retried until they finish. The walk
            // therefore does not see a half-relinked chain of a running save.
            f = files::File::Open(PayrollPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared,
                                  static_cast<int>(PayrollRecLen));
        },
        [](const basic::RuntimeError&) { return false; });   // a writer holds it longer than a save
    // For an undated entry of the employee the lambda returns true without calling `visit`, so the
    // walk carries on to the older entries behind it.
    Walk(
        f.Length(), [&](int64_t offset, std::string& bytes) { return f.ReadAt(offset, bytes); }, empNumber, head,
        [&](int32_t at, const PayrollRec& rec) { return CutShort(rec, empNumber) || visit(at, rec); });
}

namespace {

// The head a new entry of the employee links to: `head` past the undated entries a crash
// left at it (their offsets go to `crashed`), or -1 with `broken` set when it is not a
// whole entry of the employee below `end`.
int32_t SoundHead(int fp, int64_t end, int32_t empNumber, int32_t head, std::vector<int32_t>& crashed, bool& broken) {
    broken = false;
    std::string bytes(PayrollRecLen, '\0');
    const auto readAt = [fp](int64_t offset, std::string& b) { return files::GetAt(fp, offset, b); };
    // Reaching -1 is not a break: the employee has no entry yet, or the undated ones were all
    // there was. The new entry then links to -1 and `broken` stays false.
    while (head != -1) {
        std::string why = head < 0 ? "outside the file's whole entries" : BrokenLink(end, readAt, empNumber, head, bytes);
        // BrokenLink lets a deleted entry pass, but as a link target it is refused: its own link
        // was set to -1 when it was deleted, so the older entries could not be reached through it.
        if (why.empty() && basic::GetI32(bytes, 4) != empNumber) why = "a deleted entry";
        // The loop goes on only past undated entries, so remembering those is enough to notice a
        // chain that runs in a circle.
        if (why.empty() && std::find(crashed.begin(), crashed.end(), head) != crashed.end()) why = "a cycle";
        if (!why.empty()) {
            LogBrokenLink(empNumber, head, why);
            broken = true;
            return -1;
        }
        // The first dated entry ends the search. If the head A is undated and links to the dated
        // B, the result is B and `crashed` holds A, so the new entry goes round A.
        if (basic::GetI32(bytes, 0) != -1) return head;
        crashed.push_back(head);
        head = basic::GetI32(bytes, 299);
    }
    return head;
}

// Sets the date, the employee number and the link of one entry to -1 and leaves its other bytes
// alone. The link is lost with it, so an entry still in a chain must be linked round first, or the
// older entries would be cut off.
void StampDead(int fp, int32_t at, int32_t empNumber) {
    std::string bytes(PayrollRecLen, '\0');
    files::GetAt(fp, at, bytes);
    basic::PutI32(bytes, 0, -1);
    basic::PutI32(bytes, 4, -1);
    basic::PutI32(bytes, 299, -1);
    files::PutAt(fp, at, bytes);
    files::Flush(fp);
    common::WriteLog("RecordPayroll: the payroll entry at offset " + std::to_string(at) + " of employee " +
                         std::to_string(empNumber) + " was cut short by a crash; it was never counted and is now "
                         "deleted.",
                     common::LogFileNum);
    PassedWriteStep("tidied");
}

// Stamps dead the undated entries a crash left: `unlinked` (already out of the chain) and
// those still in the chain from `head` (a dated entry), each linked round first. A failure
// is logged only: such an entry is counted by no reader either way.
void TidyCutEntries(int fp, int32_t head, int32_t empNumber, const std::vector<int32_t>& unlinked) {
    try {
        // These need no relinking, because the entry just recorded already links past them.
        for (int32_t at : unlinked) StampDead(fp, at, empNumber);
        std::vector<std::pair<int32_t, PayrollRec>> chain;
        // The chain is collected completely before anything is rewritten, since changing links and
        // stamping entries during the walk would alter the path being followed.
        Walk(
            files::LOF(fp), [fp](int64_t offset, std::string& b) { return files::GetAt(fp, offset, b); }, empNumber,
            head, [&](int32_t at, const PayrollRec& r) {
                chain.emplace_back(at, r);
                return true;
            });
        // The nearest dated entry on the newer side, the one whose link has to change when an
        // undated entry behind it is taken out.
        int32_t newer = -1;
        for (const auto& [at, r] : chain) {
            if (r.PayrollDate != -1) {
                newer = at;
                continue;
            }
            if (newer < 0) continue;
            std::string bytes(PayrollRecLen, '\0');
            files::GetAt(fp, newer, bytes);
            // Works for several undated entries in a row. With N dated, then A and B undated, then
            // C, N is first linked to B and A is stamped; then N is linked to C and B is stamped.
            basic::PutI32(bytes, 299, r.PrevOffset);
            files::PutAt(fp, newer, bytes);
            // The new link is flushed before the stamp. A crash in between leaves an undated entry
            // outside the chain; the other order would leave a link of -1 in the middle of it and
            // hide the older payrolls.
            files::Flush(fp);
            // An entry that was already deleted has number -1: it is linked round, but there is
            // nothing left to stamp.
            if (r.EmpNumber == empNumber) StampDead(fp, at, empNumber);
        }
    } catch (const basic::RuntimeError& e) {
        common::WriteLog("RecordPayroll: an entry of employee " + std::to_string(empNumber) +
                             " cut short by a crash could not be tidied: " + e.what(),
                         common::LogFileNum);
    }
}

void TellBrokenChain(const common::EmployeeRec& emp) {
    ui::MsgBox("The payroll history of " + common::TrimNull(emp.EmpName) +
                   " is damaged: its newest entry is not one of this employee's.\r\nThis payroll starts a new "
                   "history. Run Rebuild P/R History Pointers in Zelm Tools to join the older payrolls to it.",
               ui::vbExclamation, "Record Payroll");
}

} // namespace

// Records in three flushed steps: the entry is appended undated, the employee's head is moved to
// it, and only then is the date written. A crash after the first step leaves an undated entry
// outside the chain, after the second one inside it; readers count neither. `offset` is set only
// when the result is Saved, while rec.PrevOffset is filled in as soon as the link is known.
Recorded RecordPayroll(PayrollRec& rec, int32_t empIndex, int32_t& offset) {
    using common::EmpWrite;
    if (empIndex < 0 || static_cast<size_t>(empIndex) >= common::EmployeeTable.size()) return Recorded::Failed;
    int fp = -1;
    // The hold lasts until closer.Close() below, so two workstations cannot both link to the same
    // old head.
    if (!OpenForUpdate(fp, "frmRecPayroll/Save")) return Recorded::Cancelled;
    common::FileCloser closer(fp);
    // The head as the employee file holds it now: another workstation may have recorded
    // a payroll for this employee since the table was loaded.
    common::EmployeeRec onFile;
    if (common::ReadEmployeeOnFile(empIndex, onFile) != EmpWrite::Saved) return Recorded::Failed;
    common::EmployeeRec& emp = common::EmployeeTable[static_cast<size_t>(empIndex)];
    int64_t at = 0;
    std::vector<int32_t> crashed;
    bool broken = false;
    try {
        // Rounds down to a whole number of entries. If the file ends in two entries and a
        // fragment, the new entry goes to 2 * RecLen, over the fragment, and offsets stay
        // multiples of the record length.
        at = files::LOF(fp) / RecLen * RecLen;
        if (at > INT32_MAX - RecLen) throw basic::RuntimeError(61);   // offsets are 32-bit
        rec.PrevOffset = SoundHead(fp, at, onFile.EmpNumber, onFile.LastPayrollOffset, crashed, broken);
        // A copy is undated, so `rec` keeps the real date for the last step.
        PayrollRec undated = rec;
        undated.PayrollDate = -1;
        files::AppendRecordAt(fp, at, EncodePayroll(undated));
        files::Flush(fp);
    } catch (const basic::RuntimeError& e) {
        Tell("The payroll could not be written to " + std::string(PayrollFileName) + "; nothing was saved.", e);
        return Recorded::Failed;
    }
    PassedWriteStep("entry");
    // SaveEmployee is given only the index, so the table's row has to hold the new head before the
    // call.
    emp.LastPayrollOffset = static_cast<int32_t>(at);
    if (common::SaveEmployee(empIndex) != EmpWrite::Saved) {
        // The head may still have been written before a later step failed: look.
        common::EmployeeRec now;
        const bool headMoved = common::ReadEmployeeOnFile(empIndex, now) == EmpWrite::Saved &&
                               now.LastPayrollOffset == static_cast<int32_t>(at);
        if (!headMoved) {
            // Back to the head read from the file at the start, not to the one the table held
            // before, which may have been older.
            emp.LastPayrollOffset = onFile.LastPayrollOffset;
            PayrollRec dead = rec;
            // The entry stays in the file but belongs to nobody. If even this write fails, it is
            // still undated and unlinked, so the failure is only logged.
            dead.PayrollDate = dead.EmpNumber = dead.PrevOffset = -1;
            try {
                files::PutAt(fp, at, EncodePayroll(dead));
                files::Flush(fp);
            } catch (const basic::RuntimeError& e) {
                common::WriteLog("RecordPayroll: the undated entry at offset " + std::to_string(at) +
                                     " is in no chain and could not be stamped dead: " + e.what(),
                                 common::LogFileNum);
            }
            ui::MsgBox("The employee's payroll chain could not be updated; the payroll was not saved.",
                       ui::vbExclamation, "Record Payroll");
            return Recorded::Failed;
        }
    }
    PassedWriteStep("head");
    try {
        // The same record with its date, written over the undated copy at the same offset. From
        // this write on, readers count the payroll.
        files::PutAt(fp, at, EncodePayroll(rec));
        files::Flush(fp);
    } catch (const basic::RuntimeError& e) {
        // The head already points to the entry, but it is still undated, so readers pass over it.
        // The next recording for this employee finds it in SoundHead, links past it and has it
        // stamped dead.
        Tell("The payroll could not be completed in " + std::string(PayrollFileName) +
                 "; it is not counted anywhere. Record it again.",
             e);
        return Recorded::Failed;
    }
    PassedWriteStep("dated");
    // The new entry is dated by now, as the tidying needs a dated entry to start from. It comes
    // after the payroll is complete, and an error in it does not change the result.
    TidyCutEntries(fp, static_cast<int32_t>(at), rec.EmpNumber, crashed);
    // The file is released before the message about a broken chain, which could otherwise keep
    // every workstation locked out until the operator answers it.
    closer.Close();
    common::FlushFile(PayrollFileName);
    if (broken) {
        common::WriteLog("RecordPayroll: employee " + std::to_string(rec.EmpNumber) +
                             " had a broken payroll chain; the payroll at offset " + std::to_string(at) +
                             " starts a new one.",
                         common::LogFileNum);
        TellBrokenChain(emp);
    }
    offset = static_cast<int32_t>(at);
    return Recorded::Saved;
}

namespace {

// Deletes the first EmpPRHist row of the employee and date; false (told) on a database error.
bool DeleteExtrasRow(int32_t empNumber, const std::string& dateText) {
    // Without a database there is no row to delete, which counts as success; so does a filter that
    // finds no row.
    if (!common::DbPresent) return true;
    try {
        data::Recordset& rs = common::de2().Run("EmpPRHist");
        rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)) + " and " +
                     data::Criteria("PayrollDate", "=", dateText));
        if (!rs.IsEOF()) {
            rs.Delete();
            rs.UpdateBatch();
        }
        rs.Close();
        return true;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The payroll history row of " + dateText + " could not be deleted.\r\n" + e.what(),
                   ui::vbExclamation, "frmEmpPRHist");
        return false;
    }
}

} // namespace

// Takes the entries at `offsets` out of the employee's chain, one at a time and newest first, then
// deletes the EmpPRHist rows no remaining entry needs. `deleted` counts the entries fully removed,
// and it can be above zero even when the result is Failed.
Recorded DeletePayrollEntries(int32_t empIndex, const std::vector<int32_t>& offsets, int& deleted) {
    using common::EmpWrite;
    deleted = 0;
    if (empIndex < 0 || static_cast<size_t>(empIndex) >= common::EmployeeTable.size()) return Recorded::Failed;
    int fp = -1;
    if (!OpenForUpdate(fp, "frmEmpPRHist/Save")) return Recorded::Cancelled;
    common::FileCloser closer(fp);
    common::EmployeeRec onFile;
    if (common::ReadEmployeeOnFile(empIndex, onFile) != EmpWrite::Saved) return Recorded::Failed;
    // The chain as it stands now, from the head on file: entries another workstation
    // appended since the window loaded stay in it.
    std::vector<std::pair<int32_t, PayrollRec>> chain;
    try {
        Walk(
            files::LOF(fp), [&](int64_t offset, std::string& bytes) { return files::GetAt(fp, offset, bytes); },
            onFile.EmpNumber, onFile.LastPayrollOffset, [&](int32_t at, const PayrollRec& r) {
                chain.emplace_back(at, r);
                return true;
            });
    } catch (const basic::RuntimeError& e) {
        Tell("The payroll file could not be read; nothing was deleted.", e);
        return Recorded::Failed;
    }
    // A set, because the loop asks once for each entry of the chain whether it is to go.
    const std::unordered_set<int32_t> marked(offsets.begin(), offsets.end());
    std::vector<int32_t> deletedDays, keptDays;
    // The head as this loop has last saved it. It is passed to SavePayrollHead together with its
    // replacement and so has to follow each successful change.
    int32_t head = onFile.LastPayrollOffset;
    int32_t newer = -1;   // the newest entry kept so far, -1 while none
    for (const auto& [at, rec] : chain) {
        if (!marked.count(at)) {
            newer = at;
            keptDays.push_back(rec.PayrollDate);
            continue;
        }
        try {
            // Undated first, so that no reader counts it while it is still in the chain;
            // then the newer neighbour (or the head) goes round it; then it is stamped dead.
            std::string dead = EncodePayroll(rec);
            // Only the date goes at this point. Number and link stay, so a walk that meets the
            // entry after a crash still gets through to the older ones.
            basic::PutI32(dead, 0, -1);
            files::PutAt(fp, at, dead);
            files::Flush(fp);
            PassedWriteStep("undated");
            // Without a newer kept entry, the deleted one is the head, and the employee file must
            // change instead of a link. Deleting the two newest entries moves the head twice, each
            // time to the next older entry.
            if (newer < 0) {
                if (common::SavePayrollHead(empIndex, head, rec.PrevOffset) != EmpWrite::Saved) {
                    files::PutAt(fp, at, EncodePayroll(rec));   // still in its chain: counted again
                    files::Flush(fp);
                    // The entry has its date back and the entries handled earlier are finished, so
                    // the loop stops with nothing half done.
                    break;
                }
                head = rec.PrevOffset;
            } else {
                // The newer entry is read again rather than encoded from `chain`, because its link
                // may have been changed in an earlier round. With A kept and B and C deleted
                // before D, A is linked first to C and then to D.
                std::string bytes(PayrollRecLen, '\0');
                files::GetAt(fp, newer, bytes);
                basic::PutI32(bytes, 299, rec.PrevOffset);
                files::PutAt(fp, newer, bytes);
                files::Flush(fp);
            }
            PassedWriteStep("relinked");
            // Number and link are cleared only once nothing in the chain points here any more.
            basic::PutI32(dead, 4, -1);
            basic::PutI32(dead, 299, -1);
            files::PutAt(fp, at, dead);
            files::Flush(fp);
            PassedWriteStep("dead");
        } catch (const basic::RuntimeError& e) {
            Tell("The payroll file could not be written after " + std::to_string(deleted) + " of " +
                     std::to_string(offsets.size()) + " entries were deleted; every chain is whole.",
                 e);
            break;
        }
        ++deleted;
        // Noted only after all the steps succeeded, so the row of an entry that stayed is not
        // touched below.
        deletedDays.push_back(rec.PayrollDate);
    }
    closer.Close();
    common::FlushFile(PayrollFileName);
    // A row is shared by the entries of one date: it goes with the last of them.
    const int32_t empNumber = common::EmployeeTable[static_cast<size_t>(empIndex)].EmpNumber;
    std::unordered_set<int32_t> rowsGone;
    bool rowsOk = true;
    for (int32_t day : deletedDays) {
        // If one of two entries of a day is kept, the day's row stays. If both are deleted, the
        // row is deleted once, since the second insert into `rowsGone` fails.
        if (std::find(keptDays.begin(), keptDays.end(), day) != keptDays.end() || !rowsGone.insert(day).second) continue;
        // The call stands before `&& rowsOk`, so the remaining rows are still tried after one has
        // failed.
        rowsOk = DeleteExtrasRow(empNumber, DateText(day)) && rowsOk;
    }
    // Compares with the number of offsets asked for, so these must be distinct and still in the
    // chain: an offset that is listed twice or no longer found makes the result Failed even though
    // the others were deleted.
    if (deleted != static_cast<int>(offsets.size())) return Recorded::Failed;
    return rowsOk ? Recorded::Saved : Recorded::Failed;
}

// Keeps one row for an employee and date: an existing row gets the new amounts in place of its old
// ones, and only a missing one is added. Without a database there is nothing to store, and that
// counts as success.
bool StorePayrollExtras(int32_t empNumber, const std::string& dateText, int32_t federal, int32_t state,
                        int32_t local) {
    if (!common::DbPresent) return true;
    try {
        data::Recordset& rs = common::de2().Run("EmpPRHist");
        // Clears whatever filter the recordset still had before the one for this employee and date
        // is set.
        rs.SetFilter("");
        rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)) + " and " +
                     data::Criteria("PayrollDate", "=", dateText));
        if (rs.IsEOF()) {
            rs.AddNew();
            rs["EmployeeNumber"] = data::Value(empNumber);
            rs["PayrollDate"] = data::Value(dateText);
        }
        rs["AdditionalFederal"] = data::Value(federal);
        rs["AdditionalState"] = data::Value(state);
        rs["AdditionalLocal"] = data::Value(local);
        rs.Update();
        rs.Close();
        return true;
    } catch (const basic::RuntimeError& e) {
        Tell("The additional withholding of this payroll could not be stored in the database.", e);
        return false;
    }
}

// Returns record numbers within the snapshot, not file offsets, in file order. An employee without
// entries gets a shared empty list, so the reference is valid in both cases.
const std::vector<int64_t>& DatedEntries::Of(int32_t empNumber) const {
    static const std::vector<int64_t> none;
    const auto it = byEmployee_.find(empNumber);
    return it == byEmployee_.end() ? none : it->second;
}

// Reads the file into a snapshot once and indexes the entries dated firstDay to lastDay, both
// included, from the record that holds `from` onward. Entries before `from` are not indexed but
// remain in the snapshot, where HistoryReachesAll can still follow links to them.
DatedEntries ReadDatedEntries(int32_t firstDay, int32_t lastDay, int64_t from,
                              const std::function<bool(const basic::RuntimeError&)>& ask, bool withHeads) {
    DatedEntries d;
    files::File f = RecordFiles::OpenForReading(PayrollPath(), ask);
    d.snap_ = RecordFiles::Snapshot::Read(f, {PayrollRecLen, 0});
    // A recording holds the payroll file from its entry to its head: while this open reads
    // it, the heads agree with the entries read.
    if (withHeads && f.IsOpen()) {
        const RecordFiles::Snapshot staff = RecordFiles::Snapshot::ReadFile(
            common::DataDir + common::EmployeeFileName, {common::EmployeeRecLen, 0}, ask);
        for (int64_t k = 0; k < staff.Count(); ++k) {
            const common::EmployeeRec emp = common::DecodeEmployee(staff.Record(k));
            // Number 0 marks no employee here. If a number occurs twice, emplace keeps the head of
            // its first record.
            if (emp.EmpNumber != 0) d.heads_.emplace(emp.EmpNumber, emp.LastPayrollOffset);
        }
    }
    f.Close();
    // A negative `from` starts at the first entry; 5 * RecLen starts at record 5, and an offset
    // inside that record starts there too.
    for (int64_t k = std::max<int64_t>(from, 0) / RecLen; k < d.snap_.Count(); ++k) {
        const std::string_view rec = d.snap_.Record(k);
        if (files::IsCutRecord(rec)) continue;
        const int32_t day = basic::GetI32(rec, PayrollOffDate);
        // -1 is tested by itself because a caller's range may reach that low, and undated or
        // deleted entries must not be counted even then.
        if (day == -1 || day < firstDay || day > lastDay) continue;
        if (!d.First.Found) d.First = {d.snap_.OffsetOf(k), true};
        d.byEmployee_[basic::GetI32(rec, PayrollOffEmpNumber)].push_back(k);
        d.all_.push_back(k);
    }
    // With no entry in the range, `Found` stays false and the offset falls back to where the
    // search began.
    if (!d.First.Found) d.First.Offset = from;
    return d;
}

// Falls back to the caller's value when the employee file was not read or does not hold the
// number.
int32_t DatedEntries::HeadOf(int32_t empNumber, int32_t otherwise) const {
    const auto it = heads_.find(empNumber);
    return it == heads_.end() ? otherwise : it->second;
}

// Checks that the chain from `head` meets each indexed entry of the employee. An employee without
// such entries passes at once, whatever the head is.
bool DatedEntries::HistoryReachesAll(int32_t empNumber, int32_t head) const {
    const std::vector<int64_t>& mine = Of(empNumber);
    std::unordered_set<int64_t> unreached;
    for (const int64_t k : mine) unreached.insert(snap_.OffsetOf(k));
    const auto readAt = [this](int64_t offset, std::string& bytes) {
        std::string_view at;
        // Links are followed in the snapshot, so the answer fits the entries that were indexed
        // even if the file has changed since.
        if (!snap_.BytesAt(offset, PayrollRecLen, at)) return false;
        bytes.assign(at);
        return true;
    };
    std::unordered_set<int64_t> seen;
    std::string bytes(PayrollRecLen, '\0');
    // Newest first, until every entry read is met: the walk goes no further back than that.
    for (int64_t offset = head; !unreached.empty(); offset = basic::GetI32(bytes, PayrollOffPrev)) {
        // The chain has ended or come back on itself while entries are still missing.
        if (offset == -1 || !seen.insert(offset).second) return false;
        if (const std::string why = BrokenLink(snap_.FileLength(), readAt, empNumber, offset, bytes); !why.empty()) {
            LogBrokenLink(empNumber, offset, why);
            return false;
        }
        // Entries outside the date range are passed on the way and are not in the set; erasing
        // them does nothing.
        unreached.erase(offset);
    }
    return true;
}

// Answers true when the file is missing or cannot be read: only a chain that was actually checked
// and found short counts as broken.
bool HistoryWhole(int32_t empNumber, int32_t head, int32_t firstDay, int32_t lastDay) {
    if (!files::FileExists(PayrollPath())) return true;
    try {
        return ReadDatedEntries(firstDay, lastDay).HistoryReachesAll(empNumber, head);
    } catch (const basic::RuntimeError&) {
        return true;
    }
}

void TellBrokenHistories(const std::vector<std::string>& names, const std::string& title) {
    if (names.empty()) return;
    std::string listed;
    // Each name brings its own line break in front, so the list can be added straight after a
    // sentence.
    for (const std::string& n : names) listed += "\r\n" + n;
    common::WriteLog("The payroll history is broken of:" + listed, common::LogFileNum);
    const std::string why =
        names.size() == 1
            ? "The payroll history of " + names[0] + " is broken: " + PayrollFileName +
                  " holds payrolls of the employee that the history does not reach, so the history, the pay stubs "
                  "and the W-2 may not agree."
            : "The payroll histories of these employees are broken: " + std::string(PayrollFileName) +
                  " holds payrolls of theirs that the histories do not reach, so the histories, the pay stubs and "
                  "the W-2 may not agree." + listed;
    ui::MsgBox(why + "\r\nRun Rebuild P/R History Pointers in Zelm Tools.", ui::vbExclamation, title);
}

ExtrasTable ReadExtrasTable() {
    ExtrasTable extras;
    if (!common::DbPresent) return extras;
    data::Connection& db = common::de2().Conn();
    // A table without one of the five columns is refused as a lookup by name refuses it.
    {
        // The condition matches no row, so this costs only the column list, and a missing column
        // is reported before any row is read.
        const data::RowReader probe(db, "select * from EmpPRHist where 1 = 0");
        for (const char* name :
             {"EmployeeNumber", "PayrollDate", "AdditionalFederal", "AdditionalState", "AdditionalLocal"})
            if (probe.FieldIndex(name) < 0) throw basic::RuntimeError(3265);   // as a lookup by name raises
    }
    // Read past the table's recordset, the five columns alone and in the table's own order (the
    // first row of a pair stays): a year of a big shop's payrolls is many thousand rows. Room
    // for every row is made first, as a table regrown row by row walks all of them again.
    {
        data::RowReader count(db, "select count(*) from EmpPRHist");
        // The count only sizes the table; a null or negative one does no harm, and the rows are
        // still read until Next() ends.
        if (count.Next() && !count[0].IsNull())
            extras.reserve(static_cast<size_t>(std::max<int64_t>(count[0].Long(), 0)));
    }
    data::RowReader rs(db, "select EmployeeNumber, PayrollDate, AdditionalFederal, AdditionalState, AdditionalLocal "
                           "from EmpPRHist order by rowid");
    std::pair<int32_t, std::string> key;
    while (rs.Next()) {
        // A row whose date or employee number cannot be read has no key and is skipped.
        if (!rs.TextAt(1, key.second) || !rs.LongAt(0, key.first)) continue;
        std::array<int64_t, 3> x{};
        // An empty amount counts as none.
        for (size_t k = 0; k < 3; ++k) {
            int32_t amount = 0;
            // The amounts are columns 2 to 4 of the select above, in the order federal, state,
            // local.
            if (rs.LongAt(static_cast<int>(k) + 2, amount)) x[k] = amount;
        }
        extras.emplace(key, x);   // the first stays
    }
    return extras;
}

// Turns a date text into its file day, or returns false with `day` at -1 when the text is not
// exactly how DateText writes a day. Both outcomes are remembered, so a date shared by many rows
// is parsed once.
bool ExtrasTable::DayOf(const std::string& text, int32_t& day) {
    // Rows with the same date in succession are answered from the last result without a lookup in
    // the map.
    if (text.size() == lastText_.size() && text == lastText_) {
        day = lastDay_;
        return day != -1;
    }
    auto it = days_.find(text);
    if (it == days_.end()) {
        int32_t found = -1;
        // Only a text that reads back as itself is a day's: every other is held as text.
        const auto digits = [&text](size_t at, size_t n) {
            int v = 0;
            for (size_t k = at; k < at + n; ++k) {
                if (text[k] < '0' || text[k] > '9') return -1;
                v = 10 * v + (text[k] - '0');
            }
            return v;
        };
        if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
            const int m = digits(0, 2), d = digits(3, 2), y = digits(6, 4);
            if (m >= 1 && m <= 12 && d >= 1 && d <= 31 && y >= 100) {
                int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
                const int32_t candidate = common::DateToFile(serial);
                // The round trip decides. 02/30/2023 passes the range tests, but no day is written
                // that way, so it stays a text instead of passing for another day.
                if (candidate != -1 && DateText(candidate) == text) found = candidate;
            }
        }
        it = days_.emplace(text, found).first;
    }
    lastText_ = text;
    lastDay_ = day = it->second;
    return day != -1;
}

// Files the amounts under the day when the text is a day's and under the text itself otherwise.
// The first entry for a key stays, and false means that there already was one.
bool ExtrasTable::emplace(const std::pair<int32_t, std::string>& key, const Amounts& amounts) {
    int32_t day = -1;
    if (DayOf(key.second, day)) return byDay_.emplace(Key(key.first, day), amounts).second;
    return byText_.emplace(key, amounts).second;
}

// Returns nullptr when there is no entry. The day is turned into text only if some rows are held
// by text, which spares the formatting in the usual search by day.
const ExtrasTable::Amounts* ExtrasTable::Find(int32_t empNumber, int32_t day, PayrollDateTexts& texts) const {
    if (const auto it = byDay_.find(Key(empNumber, day)); it != byDay_.end()) return &it->second;
    if (byText_.empty()) return nullptr;
    const auto it = byText_.find({empNumber, texts.Of(day)});
    return it == byText_.end() ? nullptr : &it->second;
}

const ExtrasTable::Amounts& ExtrasTable::at(const std::pair<int32_t, std::string>& key) const {
    if (const auto it = byText_.find(key); it != byText_.end()) return it->second;
    // A day's text: the day it reads back as.
    ExtrasTable probe;
    // DayOf updates the remembered texts, which a const method cannot do to its own object, so an
    // empty table does the parsing.
    int32_t day = -1;
    if (probe.DayOf(key.second, day))
        if (const auto it = byDay_.find(Key(key.first, day)); it != byDay_.end()) return it->second;
    throw std::out_of_range("no payroll extras of that employee and date");
}

// Formats each day once and keeps the text, since the same few dates are asked for by many
// employees' entries.
const std::string& PayrollDateTexts::Of(int32_t day) {
    auto it = texts_.find(day);
    if (it == texts_.end()) it = texts_.emplace(day, DateText(day)).first;
    return it->second;
}

// Adds up the employee's additional amounts from `fromDay` on, that day included, as federal,
// state and local. The sums are 64-bit and stay zero without a database.
std::array<int64_t, 3> PayrollExtrasSince(int32_t empNumber, int32_t fromDay) {
    std::array<int64_t, 3> sums{};
    if (!common::DbPresent) return sums;
    data::Recordset& rs = common::de2().Run("EmpPRHist");
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::string date = rs["PayrollDate"].IsNull() ? "" : basic::Trim(rs["PayrollDate"].Text());
        // A row whose date is null or unreadable cannot be placed before or after `fromDay` and is
        // left out.
        if (!basic::IsDate(date)) continue;
        int32_t serial = static_cast<int32_t>(basic::CDate(date));
        if (common::DateToFile(serial) < fromDay) continue;
        const char* columns[] = {"AdditionalFederal", "AdditionalState", "AdditionalLocal"};
        for (size_t k = 0; k < 3; ++k)
            if (!rs[columns[k]].IsNull()) sums[k] += rs[columns[k]].Long();
    }
    rs.Close();
    return sums;
}

} // namespace Payroll
