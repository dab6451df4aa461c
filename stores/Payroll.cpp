// stores/Payroll.cpp -- the payroll file, the withholding table and the EmpPRHist rows.
#include "stores/Payroll.h"

#include <algorithm>
#include <climits>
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
    size_t taxes, rows, rowLen, taxInfo, payInfo, prev, len;
    bool memory;
};
constexpr Form FileForm{17, 41, 19, 98, 256, 299, PayrollRecLen, false};
constexpr Form MemoryForm{20, 44, 20, 104, 264, 316, PayrollMemoryLen, true};

std::string Encode(const PayrollRec& rec, const Form& f) {
    std::string r(f.len, '\0');
    PutI32(r, 0, rec.PayrollDate);
    PutI32(r, 4, rec.EmpNumber);
    PutI32(r, 8, rec.Hours);
    PutI32(r, 12, rec.GrossPay);
    PutU8(r, 16, rec.PayPeriod);
    const int32_t taxes[] = {rec.FICA, rec.Medicare, rec.FUTA, rec.SUTA, rec.StateIncomeTax, rec.LocalIncomeTax};
    for (size_t k = 0; k < 6; ++k) PutI32(r, f.taxes + 4 * k, taxes[k]);
    for (size_t k = 0; k < 3; ++k) PutRow(r, f.rows + f.rowLen * k, rec.PayTabRow[k], f.memory);
    common::PutTaxRec(r, f.taxInfo, rec.TaxInfo);
    if (f.memory) PutMemoryPayInfo(r, f.payInfo, rec.PayInfo);
    else r.replace(f.payInfo, common::EmpPayInfoRecLen, common::EncodeEmpPayInfo(rec.PayInfo));
    PutI32(r, f.prev, rec.PrevOffset);
    return r;
}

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
    const bool opened = common::RetryOrCancel(
        [&] {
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

std::string EncodePayTab(const PayTabRec& row) {
    std::string r(PayTabRecLen, '\0');
    PutRow(r, 0, row, false);
    return r;
}

PayTabRec DecodePayTab(std::string_view bytes, size_t off) { return GetRow(bytes, off, false); }
std::string EncodePayroll(const PayrollRec& rec) { return Encode(rec, FileForm); }
PayrollRec DecodePayroll(std::string_view bytes) { return Decode(bytes, FileForm); }
std::string EncodePayrollMemory(const PayrollRec& rec) { return Encode(rec, MemoryForm); }
PayrollRec DecodePayrollMemory(std::string_view bytes) { return Decode(bytes, MemoryForm); }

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
    common::OpenDataFileRetrying(PayTabFileName, files::Mode::Binary, files::Access::Read, files::Lock::Write, fp,
                                 static_cast<int>(PayTabRecLen), "ReadPayTab");
    common::FileCloser closer(fp);
    const int64_t length = files::LOF(fp);
    std::string bytes(static_cast<size_t>(length), '\0');
    files::GetAt(fp, 0, bytes);
    closer.Close();
    for (size_t off = 0; off + PayTabRecLen <= bytes.size(); off += PayTabRecLen) rows.push_back(DecodePayTab(bytes, off));
    if (bytes.size() % PayTabRecLen != 0)
        common::WriteLog("ReadPayTab: " + std::string(PayTabFileName) + " ends in a partial row of " +
                             std::to_string(bytes.size() % PayTabRecLen) + " bytes; it is not read.",
                         common::LogFileNum);
    return rows;
}

namespace {

// The bounded walk over a file of `length` bytes read through `readAt`.
void Walk(int64_t length, const std::function<bool(int64_t, std::string&)>& readAt, int32_t head,
          const std::function<bool(int32_t, const PayrollRec&)>& visit) {
    const int64_t records = length / static_cast<int64_t>(PayrollRecLen);
    std::unordered_set<int32_t> seen;
    std::string bytes(PayrollRecLen, '\0');
    for (int64_t offset = head, steps = 0; offset >= 0 && steps < records; ++steps) {
        if (offset % static_cast<int64_t>(PayrollRecLen) != 0 || offset + static_cast<int64_t>(PayrollRecLen) > length)
            return;
        if (!seen.insert(static_cast<int32_t>(offset)).second) return;   // a cycle
        if (!readAt(offset, bytes)) return;
        const PayrollRec rec = DecodePayroll(bytes);
        if (!visit(static_cast<int32_t>(offset), rec)) return;
        offset = rec.PrevOffset;
    }
}

} // namespace

void WalkChain(int32_t head, const std::function<bool(int32_t, const PayrollRec&)>& visit) {
    if (head < 0 || !files::FileExists(PayrollPath())) return;
    files::File f;
    common::RetryLocked(
        [&] {
            f = files::File::Open(PayrollPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared,
                                  static_cast<int>(PayrollRecLen));
        },
        [](const basic::RuntimeError&) { return false; });   // a writer holds it longer than a save
    Walk(f.Length(), [&](int64_t offset, std::string& bytes) { return f.ReadAt(offset, bytes); }, head, visit);
}

Recorded RecordPayroll(PayrollRec& rec, int32_t empIndex, int32_t& offset) {
    using common::EmpWrite;
    if (empIndex < 0 || static_cast<size_t>(empIndex) >= common::EmployeeTable.size()) return Recorded::Failed;
    int fp = -1;
    if (!OpenForUpdate(fp, "frmRecPayroll/Save")) return Recorded::Cancelled;
    common::FileCloser closer(fp);
    // The head as the employee file holds it now: another workstation may have recorded
    // a payroll for this employee since the table was loaded.
    common::EmployeeRec onFile;
    if (common::ReadEmployeeOnFile(empIndex, onFile) != EmpWrite::Saved) return Recorded::Failed;
    common::EmployeeRec& emp = common::EmployeeTable[static_cast<size_t>(empIndex)];
    int64_t at = 0;
    try {
        at = files::LOF(fp) / static_cast<int64_t>(PayrollRecLen) * static_cast<int64_t>(PayrollRecLen);
        if (at > INT32_MAX - static_cast<int64_t>(PayrollRecLen)) throw basic::RuntimeError(61);   // offsets are 32-bit
        rec.PrevOffset = onFile.LastPayrollOffset;
        files::AppendRecordAt(fp, at, EncodePayroll(rec));
        files::Flush(fp);
    } catch (const basic::RuntimeError& e) {
        Tell("The payroll could not be written to " + std::string(PayrollFileName) + "; nothing was saved.", e);
        return Recorded::Failed;
    }
    emp.LastPayrollOffset = static_cast<int32_t>(at);
    if (common::SaveEmployee(empIndex) != EmpWrite::Saved) {
        // The head may still have been written before a later step failed: look.
        common::EmployeeRec now;
        const bool headMoved = common::ReadEmployeeOnFile(empIndex, now) == EmpWrite::Saved &&
                               now.LastPayrollOffset == static_cast<int32_t>(at);
        if (!headMoved) {
            emp.LastPayrollOffset = onFile.LastPayrollOffset;
            PayrollRec dead = rec;
            dead.PayrollDate = dead.EmpNumber = dead.PrevOffset = -1;
            try {
                files::PutAt(fp, at, EncodePayroll(dead));
                files::Flush(fp);
            } catch (const basic::RuntimeError& e) {
                Tell("The payroll entry at offset " + std::to_string(at) +
                         " is in no chain but could not be marked deleted.",
                     e);
            }
            ui::MsgBox("The employee's payroll chain could not be updated; the payroll was not saved.",
                       ui::vbExclamation, "Record Payroll");
            return Recorded::Failed;
        }
    }
    closer.Close();
    common::FlushFile(PayrollFileName);
    offset = static_cast<int32_t>(at);
    return Recorded::Saved;
}

namespace {

std::string DateText(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

// Deletes the first EmpPRHist row of the employee and date; false (told) on a database error.
bool DeleteExtrasRow(int32_t empNumber, const std::string& dateText) {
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
        Walk(files::LOF(fp), [&](int64_t offset, std::string& bytes) { return files::GetAt(fp, offset, bytes); },
             onFile.LastPayrollOffset, [&](int32_t at, const PayrollRec& r) {
                 chain.emplace_back(at, r);
                 return true;
             });
    } catch (const basic::RuntimeError& e) {
        Tell("The payroll file could not be read; nothing was deleted.", e);
        return Recorded::Failed;
    }
    const std::unordered_set<int32_t> marked(offsets.begin(), offsets.end());
    std::vector<int32_t> deletedDays, keptDays;
    int32_t head = onFile.LastPayrollOffset;
    int32_t newer = -1;   // the newest entry kept so far, -1 while none
    for (const auto& [at, rec] : chain) {
        if (!marked.count(at)) {
            newer = at;
            keptDays.push_back(rec.PayrollDate);
            continue;
        }
        try {
            // The newer neighbour (or the head) goes round the entry first, so that every
            // chain stays whole whatever step a failure or a crash stops at.
            if (newer < 0) {
                if (common::SavePayrollHead(empIndex, head, rec.PrevOffset) != EmpWrite::Saved) break;
                head = rec.PrevOffset;
            } else {
                std::string bytes(PayrollRecLen, '\0');
                files::GetAt(fp, newer, bytes);
                basic::PutI32(bytes, 299, rec.PrevOffset);
                files::PutAt(fp, newer, bytes);
            }
            std::string dead = EncodePayroll(rec);
            basic::PutI32(dead, 0, -1);
            basic::PutI32(dead, 4, -1);
            basic::PutI32(dead, 299, -1);
            files::PutAt(fp, at, dead);
            files::Flush(fp);
        } catch (const basic::RuntimeError& e) {
            Tell("The payroll file could not be written after " + std::to_string(deleted) + " of " +
                     std::to_string(offsets.size()) + " entries were deleted; every chain is whole.",
                 e);
            break;
        }
        ++deleted;
        deletedDays.push_back(rec.PayrollDate);
    }
    closer.Close();
    common::FlushFile(PayrollFileName);
    // A row is shared by the entries of one date: it goes with the last of them.
    const int32_t empNumber = common::EmployeeTable[static_cast<size_t>(empIndex)].EmpNumber;
    std::unordered_set<int32_t> rowsGone;
    bool rowsOk = true;
    for (int32_t day : deletedDays) {
        if (std::find(keptDays.begin(), keptDays.end(), day) != keptDays.end() || !rowsGone.insert(day).second) continue;
        rowsOk = DeleteExtrasRow(empNumber, DateText(day)) && rowsOk;
    }
    if (deleted != static_cast<int>(offsets.size())) return Recorded::Failed;
    return rowsOk ? Recorded::Saved : Recorded::Failed;
}

bool StorePayrollExtras(int32_t empNumber, const std::string& dateText, int32_t federal, int32_t state,
                        int32_t local) {
    if (!common::DbPresent) return true;
    try {
        data::Recordset& rs = common::de2().Run("EmpPRHist");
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

void ScanDatedEntries(files::File& f, DatedScan& scan, int32_t firstDay, int32_t lastDay,
                      const std::function<void(int64_t, std::string_view)>& visit,
                      const std::function<void(int64_t, int64_t)>& progress) {
    const int64_t length = f.Length();
    constexpr int64_t Len = static_cast<int64_t>(PayrollRecLen);
    constexpr int64_t Chunk = Len * 216;   // about 64 KiB of whole entries a read
    std::string buf;
    for (int64_t at = scan.Offset; at + Len <= length;) {
        if (progress) progress(at, length);
        const int64_t records = std::min<int64_t>(Chunk, (length - at) / Len * Len) / Len;
        buf.assign(static_cast<size_t>(records * Len), '\0');
        f.ReadAt(at, buf);
        for (int64_t k = 0; k < records; ++k, at += Len) {
            const std::string_view rec(buf.data() + k * Len, static_cast<size_t>(Len));
            const int32_t day = basic::GetI32(rec, 0);
            if (day == -1 || day < firstDay || day > lastDay) continue;
            if (!scan.Found) {
                scan.Offset = at;
                scan.Found = true;
            }
            visit(at, rec);
        }
    }
}

std::array<int64_t, 3> PayrollExtrasSince(int32_t empNumber, int32_t fromDay) {
    std::array<int64_t, 3> sums{};
    if (!common::DbPresent) return sums;
    data::Recordset& rs = common::de2().Run("EmpPRHist");
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const std::string date = rs["PayrollDate"].IsNull() ? "" : basic::Trim(rs["PayrollDate"].Text());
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
