// common/Employees.cpp -- the employee file in memory.
#include "common/Amounts.h"
#include "common/Employees.h"

#include <algorithm>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"

namespace common {

// Element i stands for slot i + 1 of the employee file, free slots included, so an index locates a
// record on disk. Removing or reordering elements here would make a save aim at another employee's
// slot.
std::vector<EmployeeRec> EmployeeTable;
// -1 means there is nothing for SaveAllEmployees to write: it is the value before the first load
// and again after a successful rewrite. A load sets it to 0 or more, counting free slots too.
int16_t NumEmployees = -1;
// Runs parallel to EmployeeTable: the same index gives the same employee's extras, which come from
// the database and not from the employee file.
std::vector<EmpExtras> EmpExtrasTable;
bool EmployeeExtrasUsed = true;
std::array<std::string, 10> PayPeriodNames;
std::array<int32_t, 10> OvertimeHours{};

namespace {

// The 43-byte pay block fills bytes 142 to 184, directly before Reserved1 at 185.
constexpr size_t EmpPayOffset = 142;

// Offsets are relative to PayOff, so one layout serves both the block inside an employee record
// (at 142) and a block standing alone (at 0). An offset changed here must change in GetPayInfo and
// EmployeeFields as well.
void PutPayInfo(std::string& r, const EmpPayInfoRec& p, size_t PayOff = EmpPayOffset) {
    using namespace basic;
    PutU8(r, PayOff + 0, p.MaritalStatus);
    PutU8(r, PayOff + PayOffNumExemptions, p.NumExemptions);
    PutU8(r, PayOff + PayOffFICAExempt, p.FICAExempt);
    PutI32(r, PayOff + 3, p.Wage);
    PutU8(r, PayOff + 7, p.WagePeriod);
    PutI32(r, PayOff + 8, p.Salary);
    PutU8(r, PayOff + 12, p.SalaryPeriod);
    PutU8(r, PayOff + 13, p.CommissionPeriod);
    PutI32(r, PayOff + 14, p.Commission);
    PutI32(r, PayOff + PayOffInsurance, p.Insurance);
    PutU8(r, PayOff + 22, p.OvertimeExempt);
    PutI32(r, PayOff + PayOffSavings, p.Savings);
    PutI32(r, PayOff + 27, p.PayReserved1);
    PutI32(r, PayOff + PayOffUniform, p.Uniform);
    PutI32(r, PayOff + 35, p.PayReserved2);
    PutI32(r, PayOff + 39, p.CommissionOnAmount);
}

// Exact mirror of PutPayInfo. The view must reach at least 43 bytes past PayOff, as the last field
// starts at 39 and is 4 bytes wide.
EmpPayInfoRec GetPayInfo(std::string_view r, size_t PayOff = EmpPayOffset) {
    using namespace basic;
    EmpPayInfoRec p;
    p.MaritalStatus = GetU8(r, PayOff + 0);
    p.NumExemptions = GetU8(r, PayOff + PayOffNumExemptions);
    p.FICAExempt = GetU8(r, PayOff + PayOffFICAExempt);
    p.Wage = GetI32(r, PayOff + 3);
    p.WagePeriod = GetU8(r, PayOff + 7);
    p.Salary = GetI32(r, PayOff + 8);
    p.SalaryPeriod = GetU8(r, PayOff + 12);
    p.CommissionPeriod = GetU8(r, PayOff + 13);
    p.Commission = GetI32(r, PayOff + 14);
    p.Insurance = GetI32(r, PayOff + PayOffInsurance);
    p.OvertimeExempt = GetU8(r, PayOff + 22);
    p.Savings = GetI32(r, PayOff + PayOffSavings);
    p.PayReserved1 = GetI32(r, PayOff + 27);
    p.Uniform = GetI32(r, PayOff + PayOffUniform);
    p.PayReserved2 = GetI32(r, PayOff + 35);
    p.CommissionOnAmount = GetI32(r, PayOff + 39);
    return p;
}

void PutRaw(std::string& r, size_t off, size_t len, const std::string& raw) {
    basic::PutText(r, off, len, raw);
}

} // namespace

// The block on its own, starting at byte 0 instead of 142; DecodeEmpPayInfo is the way back.
std::string EncodeEmpPayInfo(const EmpPayInfoRec& pay) {
    std::string r(EmpPayInfoRecLen, '\0');
    PutPayInfo(r, pay, 0);
    return r;
}

EmpPayInfoRec DecodeEmpPayInfo(std::string_view rec) { return GetPayInfo(rec, 0); }

// The fields follow each other without gaps: the name takes 4 to 35, the next text starts at 36,
// and the last field ends at byte 199. Widening one would shift all that follow and make existing
// files unreadable, so the offsets are fixed by the data on disk.
std::string EncodeEmployee(const EmployeeRec& e) {
    using namespace basic;
    std::string r(EmployeeRecLen, '\0');
    PutI32(r, 0, e.EmpNumber);
    PutRaw(r, 4, 32, e.EmpName);
    PutRaw(r, 36, 15, e.SocSecNum);
    PutRaw(r, 51, 33, e.EmpAddr);
    PutRaw(r, 84, 21, e.EmpCity);
    PutRaw(r, 105, 3, e.EmpState);
    PutRaw(r, 108, 11, e.EmpZip);
    PutRaw(r, 119, 15, e.EmpPhone);
    PutI32(r, 134, e.DateHired);
    PutI32(r, 138, e.DateTerminated);
    PutPayInfo(r, e.PayInfo);
    PutI32(r, 185, e.Reserved1);
    PutI32(r, 189, e.Reserved2);
    PutI16(r, 193, e.Reserved3);
    PutI32(r, 195, e.LastPayrollOffset);
    return r;
}

// Reads the same offsets and widths that EncodeEmployee writes. Several methods here encode a
// record and decode it again, so that the table holds a record in the form the file gives back.
EmployeeRec DecodeEmployee(std::string_view r) {
    using namespace basic;
    EmployeeRec e;
    e.EmpNumber = GetI32(r, 0);
    e.EmpName = GetRaw(r, 4, 32);
    e.SocSecNum = GetRaw(r, 36, 15);
    e.EmpAddr = GetRaw(r, 51, 33);
    e.EmpCity = GetRaw(r, 84, 21);
    e.EmpState = GetRaw(r, 105, 3);
    e.EmpZip = GetRaw(r, 108, 11);
    e.EmpPhone = GetRaw(r, 119, 15);
    e.DateHired = GetI32(r, 134);
    e.DateTerminated = GetI32(r, 138);
    e.PayInfo = GetPayInfo(r);
    e.Reserved1 = GetI32(r, 185);
    e.Reserved2 = GetI32(r, 189);
    e.Reserved3 = GetI16(r, 193);
    e.LastPayrollOffset = GetI32(r, 195);
    return e;
}

namespace {

// The records as last read from or written to the file, element by element: what a save
// compares the table with to tell the fields its window changed.
std::vector<EmployeeRec> LoadedEmployees;
// The extras half of the same snapshot. StoreExtras compares against it to choose the database
// columns to write, so it may move forward only once the database has accepted a row.
std::vector<EmpExtras> LoadedExtras;

// Offset and width of every field of the record, the pay block's fields one by one.
struct FieldSpan {
    size_t offset, width;
};
// Must agree with the offsets in EncodeEmployee and PutPayInfo. MergeChanges looks at nothing
// outside these spans, so a field left out here would never reach the file when a loaded record is
// saved. The wage, for example, is at 142 + 3 = 145 and 4 bytes wide.
constexpr FieldSpan EmployeeFields[] = {
    {0, 4}, {4, 32}, {36, 15}, {51, 33}, {84, 21}, {105, 3}, {108, 11}, {119, 15}, {134, 4}, {138, 4},
    {142 + 0, 1}, {142 + 1, 1}, {142 + 2, 1}, {142 + 3, 4}, {142 + 7, 1}, {142 + 8, 4}, {142 + 12, 1},
    {142 + 13, 1}, {142 + 14, 4}, {142 + 18, 4}, {142 + 22, 1}, {142 + 23, 4}, {142 + 27, 4},
    {142 + 31, 4}, {142 + 35, 4}, {142 + 39, 4}, {185, 4}, {189, 4}, {193, 2}, {195, 4},
};

// `onFile` with every field that `now` changed against `before` taken from `now`.
std::string MergeChanges(std::string onFile, const std::string& before, const std::string& now) {
    // Comparison is by field, so edits at two workstations can both survive: if the phone changed
    // on file and the wage changed here, the result carries both. When both changed the same
    // field, the value from `now` wins. All three strings must be full records; equal widths keep
    // the length unchanged.
    for (const FieldSpan& f : EmployeeFields)
        if (before.compare(f.offset, f.width, now, f.offset, f.width) != 0)
            onFile.replace(f.offset, f.width, now, f.offset, f.width);
    return onFile;
}

bool ExtrasInUse() { return DbPresent && EmployeeExtrasUsed; }

// Moves the filter of a recordset the caller has opened, so one open recordset serves the whole
// table. An employee without a row gets default extras, and a null column counts as 0 or false.
EmpExtras ReadExtras(data::Recordset& rs, int32_t empNumber) {
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)));
    if (rs.IsEOF()) return {};
    EmpExtras x;
    x.AdditionalFederal = rs["AdditionalFederal"].IsNull() ? 0 : rs["AdditionalFederal"].Long();
    x.AdditionalState = rs["AdditionalState"].IsNull() ? 0 : rs["AdditionalState"].Long();
    x.AdditionalLocal = rs["AdditionalLocal"].IsNull() ? 0 : rs["AdditionalLocal"].Long();
    x.PrintSSN = !rs["PrintSSN"].IsNull() && rs["PrintSSN"].Bool();
    return x;
}

// The extras of every element; a database that fails leaves them 0 (logged).
void LoadExtras() {
    // Sized before the database is considered, so that every table index is valid in the extras
    // even when they are not in use.
    EmpExtrasTable.assign(EmployeeTable.size(), EmpExtras{});
    if (!ExtrasInUse()) return;
    try {
        data::Recordset& rs = de2().Run("EmpPRInfo");
        // Free slots have number 0 and no row to look up; they keep the default extras.
        for (size_t i = 0; i < EmployeeTable.size(); ++i)
            if (EmployeeTable[i].EmpNumber > 0) EmpExtrasTable[i] = ReadExtras(rs, EmployeeTable[i].EmpNumber);
        rs.Close();
    } catch (const basic::RuntimeError& e) {
        // The failure may come halfway through the table. Resetting everything avoids a mixture of
        // real values and defaults.
        EmpExtrasTable.assign(EmployeeTable.size(), EmpExtras{});
        WriteLog(std::string("LoadEmployees: EmpPRInfo not read: ") + e.what(), LogFileNum);
    }
}

// Stores the extras row of an employee: the columns changed since the load, or a new row
// with all four. False (told) when the database refused.
bool StoreExtras(int32_t empNumber, const EmpExtras& now, const EmpExtras& before) {
    // Having nowhere to store extras counts as success, so employee saves work without the
    // database.
    if (!ExtrasInUse() || empNumber <= 0) return true;
    try {
        data::Recordset& rs = de2().Run("EmpPRInfo");
        rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)));
        // For a missing row the comparison with `before` says nothing about what is stored, so all
        // four columns are written. For an existing row only changed columns are, which leaves
        // another workstation's edits to the others alone.
        const bool added = rs.IsEOF();
        if (added) {
            rs.AddNew();
            rs["EmployeeNumber"] = data::Value(empNumber);
        }
        if (added || now.AdditionalFederal != before.AdditionalFederal)
            rs["AdditionalFederal"] = data::Value(now.AdditionalFederal);
        if (added || now.AdditionalState != before.AdditionalState)
            rs["AdditionalState"] = data::Value(now.AdditionalState);
        if (added || now.AdditionalLocal != before.AdditionalLocal)
            rs["AdditionalLocal"] = data::Value(now.AdditionalLocal);
        if (added || now.PrintSSN != before.PrintSSN) rs["PrintSSN"] = data::Value(now.PrintSSN);
        rs.Update();
        rs.Close();
        return true;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The payroll extras of employee #" + SixDigits(empNumber) +
                       " could not be stored in the database.\r\n" + e.what(),
                   ui::vbExclamation, "SaveEmployee");
        return false;
    }
}

// Runs `write` with ZREMPLOY.DAT open for reading and writing, denied to every other
// opener. A hold that outlasts the quiet retries asks the operator (the loaders' question);
// any failure is told and gives Failed.
EmpWrite WithEmployeeFileHeld(const char* caller, const std::function<EmpWrite(int fp)>& write) {
    int fp = -1;
    try {
        OpenDataFileRetrying(EmployeeFileName, files::Mode::Random, files::Access::ReadWrite, files::Lock::ReadWrite,
                             fp, static_cast<int>(EmployeeRecLen), caller);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != 70)   // a hold the operator gave up on has been told already
            ui::MsgBox(std::string("The employee file ") + EmployeeFileName + " could not be opened.\r\n" + e.what(),
                       ui::vbExclamation, caller);
        return EmpWrite::Failed;
    }
    // Releases the file if `write` throws, so that an error cannot leave the other workstations
    // locked out.
    FileCloser closer(fp);
    try {
        const EmpWrite result = write(fp);
        // Closed by hand, inside the try, so that the hold has ended before the flush, which works
        // by file name. A runtime error from the write, the close or the flush ends in the same
        // message, so Failed does not promise that the file is untouched.
        closer.Close();
        if (result == EmpWrite::Saved) FlushFile(EmployeeFileName);
        return result;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The employee file ") + EmployeeFileName + " could not be written.\r\n" + e.what(),
                   ui::vbExclamation, caller);
        return EmpWrite::Failed;
    }
}

// Integer division leaves out a partial record at the end: two and a half records give 2.
int64_t WholeSlots(int fp) { return files::LOF(fp) / static_cast<int64_t>(EmployeeRecLen); }

// Slots count from 1, so table element i is read as slot i + 1. Callers compare the slot with
// WholeSlots first.
std::string ReadSlot(int fp, int64_t slot) {
    std::string rec(EmployeeRecLen, '\0');
    files::Get(fp, slot, rec);
    return rec;
}

// Only tells the operator; the caller must still return SlotTaken itself to stop the write.
void RefuseChanged(const char* caller, int32_t empNumber, const char* what) {
    ui::MsgBox("Employee #" + SixDigits(empNumber) + " has been changed or deleted at another workstation; " + what +
                   ".\r\nClose the window and open it again to see the employee file as it is now.",
               ui::vbExclamation, caller);
}

// The table's snapshot of element i, as the file held it when loaded.
std::string LoadedBytes(size_t i) {
    // Encoded because MergeChanges compares byte spans. An element without a snapshot gives the
    // bytes of a default record.
    return EncodeEmployee(i < LoadedEmployees.size() ? LoadedEmployees[i] : EmployeeRec{});
}

// To be called after a successful write. With an outdated snapshot the next save would take fields
// already written for new changes and put them over later edits from elsewhere.
void KeepLoaded(size_t i, const EmployeeRec& rec) {
    if (LoadedEmployees.size() <= i) LoadedEmployees.resize(i + 1);
    LoadedEmployees[i] = rec;
}

} // namespace

// Rebuilds the table, the extras and both snapshots, discarding unsaved edits. The file is denied
// to others while it is read, so the records belong to one moment. An error from opening it passes
// to the caller, with the table already empty and the count at 0.
void LoadEmployees() {
    EmployeeTable.clear();
    EmpExtrasTable.clear();
    LoadedEmployees.clear();
    LoadedExtras.clear();
    NumEmployees = 0;
    // No file yet is an empty employee list, not an error; the count stays 0 rather than -1.
    if (!files::FileExists(DataDir + EmployeeFileName)) return;
    int fp = -1;
    OpenDataFileRetrying(EmployeeFileName, files::Mode::Random, files::Access::Read, files::Lock::ReadWrite, fp,
                         static_cast<int>(EmployeeRecLen), "LoadEmployees");
    FileCloser closeEmployees(fp);
    const int64_t length = files::LOF(fp);
    const int64_t slots = length / static_cast<int64_t>(EmployeeRecLen);
    std::string rec(EmployeeRecLen, '\0');
    // The cap is the largest value NumEmployees can hold as a 16-bit count.
    for (int64_t k = 1; k <= slots && k <= 32767; ++k) {
        files::Get(fp, k, rec);
        // A slot whose record was never written whole is a free slot, as a deleted one is.
        if (files::IsCutRecord(rec)) rec.assign(EmployeeRecLen, '\0');
        EmployeeTable.push_back(DecodeEmployee(rec));
    }
    closeEmployees.Close();
    if (length % static_cast<int64_t>(EmployeeRecLen) != 0)
        WriteLog("LoadEmployees: " + std::string(EmployeeFileName) + " ends in a partial record of " +
                     std::to_string(length % static_cast<int64_t>(EmployeeRecLen)) + " bytes; it is not loaded.",
                 LogFileNum);
    NumEmployees = static_cast<int16_t>(EmployeeTable.size());
    LoadExtras();
    // The snapshots are taken last, once the extras are filled in, so that table and snapshot
    // start out equal and only later edits show as differences.
    LoadedEmployees = EmployeeTable;
    LoadedExtras = EmpExtrasTable;
}

// Writes one table element to its slot by merging its changed fields into the record as it is on
// file now, then stores its extras. The file is read and written under one hold, so no other
// workstation can write in between.
EmpWrite SaveEmployee(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= EmployeeTable.size()) return EmpWrite::Failed;
    const size_t i = static_cast<size_t>(index);
    const EmployeeRec& emp = EmployeeTable[i];
    // The number the slot had at load time identifies the employee. Without a snapshot the
    // element's own number has to serve.
    const int32_t loadedNumber = i < LoadedEmployees.size() ? LoadedEmployees[i].EmpNumber : emp.EmpNumber;
    EmployeeRec written;
    const EmpWrite result = WithEmployeeFileHeld("SaveEmployee", [&](int fp) {
        const int64_t slot = static_cast<int64_t>(i) + 1;
        // A slot past the end of the file reads as zero bytes, so its number is 0 and a loaded
        // employee no longer matches it.
        std::string onFile = slot <= WholeSlots(fp) ? ReadSlot(fp, slot) : std::string(EmployeeRecLen, '\0');
        const int32_t numberOnFile = basic::GetI32(onFile, 0);
        // Both the file and the table must still carry the loaded number. If the slot was emptied
        // or given to a new employee, writing would put this person's data over another record.
        if (numberOnFile != loadedNumber || emp.EmpNumber != loadedNumber) {
            RefuseChanged("SaveEmployee", loadedNumber, "nothing was saved");
            return EmpWrite::SlotTaken;
        }
        const std::string merged =
            i < LoadedEmployees.size() ? MergeChanges(onFile, LoadedBytes(i), EncodeEmployee(emp)) : EncodeEmployee(emp);
        files::Put(fp, slot, merged);
        // The merged record may contain fields changed elsewhere; decoding it brings those into
        // the table as well.
        written = DecodeEmployee(merged);
        return EmpWrite::Saved;
    });
    if (result != EmpWrite::Saved) return result;
    EmployeeTable[i] = written;
    KeepLoaded(i, written);
    if (EmpExtrasTable.size() <= i) EmpExtrasTable.resize(i + 1);
    if (LoadedExtras.size() <= i) LoadedExtras.resize(i + 1);
    // By now the employee record is on file, so Failed here concerns the extras alone.
    // LoadedExtras is left as it was, and a repeated save tries the same columns again.
    if (!StoreExtras(written.EmpNumber, EmpExtrasTable[i], LoadedExtras[i])) return EmpWrite::Failed;
    LoadedExtras[i] = EmpExtrasTable[i];
    return EmpWrite::Saved;
}

// Fetches the current record without touching the table or the snapshot. Saved here means that the
// read succeeded; on any other result `onFile` is left as the caller passed it.
EmpWrite ReadEmployeeOnFile(int32_t index, EmployeeRec& onFile) {
    if (index < 0 || static_cast<size_t>(index) >= EmployeeTable.size()) return EmpWrite::Failed;
    const size_t i = static_cast<size_t>(index);
    const int32_t number = EmployeeTable[i].EmpNumber;
    return WithEmployeeFileHeld("ReadEmployeeOnFile", [&](int fp) {
        const int64_t slot = static_cast<int64_t>(i) + 1;
        const EmployeeRec rec = slot <= WholeSlots(fp) ? DecodeEmployee(ReadSlot(fp, slot)) : EmployeeRec{};
        if (number <= 0 || rec.EmpNumber != number) {
            RefuseChanged("ReadEmployeeOnFile", number, "nothing was saved");
            return EmpWrite::SlotTaken;
        }
        onFile = rec;
        return EmpWrite::Saved;
    });
}

// Replaces the payroll offset only if the file still holds the value the caller started from. If
// the caller expects 1200 and another workstation has meanwhile stored 1500, the call is refused,
// since writing would lose the newer value.
EmpWrite SavePayrollHead(int32_t index, int32_t expectedHead, int32_t newHead) {
    if (index < 0 || static_cast<size_t>(index) >= EmployeeTable.size()) return EmpWrite::Failed;
    const size_t i = static_cast<size_t>(index);
    const int32_t number = EmployeeTable[i].EmpNumber;
    const EmpWrite result = WithEmployeeFileHeld("SavePayrollHead", [&](int fp) {
        const int64_t slot = static_cast<int64_t>(i) + 1;
        std::string rec = slot <= WholeSlots(fp) ? ReadSlot(fp, slot) : std::string();
        // The order matters: an empty string stands for a slot past the end and must be ruled out
        // before bytes are read from it.
        if (number <= 0 || rec.empty() || basic::GetI32(rec, 0) != number || basic::GetI32(rec, 195) != expectedHead) {
            RefuseChanged("SavePayrollHead", number, "nothing was saved");
            return EmpWrite::SlotTaken;
        }
        // Only the four bytes at 195 change. The rest goes back as just read, so unsaved edits in
        // the table are not written along with it.
        basic::PutI32(rec, 195, newHead);
        files::Put(fp, slot, rec);
        return EmpWrite::Saved;
    });
    if (result != EmpWrite::Saved) return result;
    // Table and snapshot move together. If only the table did, the next SaveEmployee would see the
    // offset as a local change and could put it over a newer one on file.
    EmployeeTable[i].LastPayrollOffset = newHead;
    if (i < LoadedEmployees.size()) LoadedEmployees[i].LastPayrollOffset = newHead;
    return result;
}

// Reads the whole file under the hold, puts the new record in the first free slot or at the end,
// and then replaces the table with what was read. Elements can therefore change place, and unsaved
// edits to other records are dropped; `index` gives the new element.
EmpWrite AddNewEmployee(const std::string& name, int32_t& index) {
    std::vector<EmployeeRec> slots;
    EmployeeRec added;
    int64_t chosen = -1;
    // The number first, with the system file held: the employee file is then held only
    // for the slot, and a crash in between costs a number, never a slot.
    const int sysNum = GetSysRec(true);
    added.EmpNumber = SysRec.next_employee_number++;
    PutSysRec(sysNum);
    const EmpWrite result = WithEmployeeFileHeld("AddNewEmployee", [&](int fp) {
        const int64_t count = WholeSlots(fp);
        for (int64_t k = 1; k <= count && k <= 32767; ++k) slots.push_back(DecodeEmployee(ReadSlot(fp, k)));
        // The first slot with number 0 is reused. With numbers 7, 0, 9 on file, the new employee
        // becomes element 1, which is slot 2.
        for (size_t k = 0; k < slots.size() && chosen < 0; ++k)
            if (slots[k].EmpNumber == 0) chosen = static_cast<int64_t>(k);
        if (chosen < 0) {
            // The error is caught by WithEmployeeFileHeld, so the operator gets a message and the
            // caller gets Failed. The number already drawn is not given back.
            if (count >= 32767) throw basic::RuntimeError(6);   // the table's count is 16-bit
            chosen = count;
            // Makes room for the new element, so that the assignment at the end of this function
            // is valid for an appended record too.
            slots.emplace_back();
            // A partial record at the end was never loaded; it goes, so that a crash while
            // appending cannot leave its bytes inside a slot.
            const int64_t whole = count * static_cast<int64_t>(EmployeeRecLen);
            if (files::LOF(fp) != whole) files::SetLength(fp, whole);
        }
        // At most 31 characters of the trimmed name are kept, which leaves at least one byte of
        // the 32-byte field for the padding.
        added.EmpName = basic::Left(basic::Trim(name), 31) + NullString(32);
        int32_t today = static_cast<int32_t>(basic::Fix(os::Now()));
        added.DateHired = DateToFile(today);
        added.DateTerminated = -1;
        // -1 marks an employee without payroll records; DeleteEmployee refuses any other value.
        added.LastPayrollOffset = -1;
        const std::string bytes = EncodeEmployee(added);
        // A reused slot always lies below `count`, so equality means appending. The two calls
        // count differently: for element 3 the append takes byte offset 3 times the record length,
        // while Put takes slot 4.
        if (chosen == count) files::AppendRecordAt(fp, chosen * static_cast<int64_t>(EmployeeRecLen), bytes);
        else files::Put(fp, chosen + 1, bytes);
        added = DecodeEmployee(bytes);
        slots[static_cast<size_t>(chosen)] = added;
        return EmpWrite::Saved;
    });
    if (result != EmpWrite::Saved) return result;
    // The table is the file as it was read under the hold, extras kept by employee number.
    std::vector<EmpExtras> extras(slots.size());
    // Matched by number and not by index, because records may have moved in the file since the
    // table was loaded. Free slots are skipped, as they all share number 0.
    for (size_t k = 0; k < slots.size(); ++k)
        for (size_t j = 0; j < EmployeeTable.size() && j < EmpExtrasTable.size(); ++j)
            if (slots[k].EmpNumber > 0 && EmployeeTable[j].EmpNumber == slots[k].EmpNumber) extras[k] = EmpExtrasTable[j];
    EmployeeTable = slots;
    EmpExtrasTable = extras;
    LoadedEmployees = slots;
    LoadedExtras = extras;
    NumEmployees = static_cast<int16_t>(EmployeeTable.size());
    index = static_cast<int32_t>(chosen);
    const size_t i = static_cast<size_t>(chosen);
    // The employee is already on file and in the table, and `index` is set, even if the database
    // refuses the extras and Failed is returned.
    if (!StoreExtras(added.EmpNumber, EmpExtrasTable[i], EmpExtras{})) return EmpWrite::Failed;
    return EmpWrite::Saved;
}

// Changes the name in the table and leaves the rest to SaveEmployee, so other unsaved edits to the
// same element are written too.
EmpWrite RenameEmployee(int32_t index, const std::string& name) {
    if (index < 0 || static_cast<size_t>(index) >= EmployeeTable.size()) return EmpWrite::Failed;
    EmployeeTable[static_cast<size_t>(index)].EmpName = basic::Left(basic::Trim(name), 31) + NullString(32);
    // Brings the name to exactly the field's 32 bytes, whatever the length of the text before the
    // padding.
    EmployeeTable[static_cast<size_t>(index)].EmpName.resize(32, '\0');
    return SaveEmployee(index);
}

// Deleting fills the slot with zeros and does not close the gap, so the other employees keep their
// indexes. Number 0 then marks the slot as free for AddNewEmployee.
EmpWrite DeleteEmployee(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= EmployeeTable.size()) return EmpWrite::Failed;
    const size_t i = static_cast<size_t>(index);
    const int32_t number = EmployeeTable[i].EmpNumber;
    const EmpWrite result = WithEmployeeFileHeld("DeleteEmployee", [&](int fp) {
        const int64_t slot = static_cast<int64_t>(i) + 1;
        if (number <= 0 || slot > WholeSlots(fp)) {
            RefuseChanged("DeleteEmployee", number, "it was not deleted");
            return EmpWrite::SlotTaken;
        }
        const EmployeeRec onFile = DecodeEmployee(ReadSlot(fp, slot));
        if (onFile.EmpNumber != number) {
            RefuseChanged("DeleteEmployee", number, "it was not deleted");
            return EmpWrite::SlotTaken;
        }
        // Tested on the record just read and not on the table, because another workstation may
        // have stored payroll for this employee since the load.
        if (onFile.LastPayrollOffset != -1) {
            ui::MsgBox("Can not delete - this employee has P/R info on file.", ui::vbExclamation, "DeleteEmployee");
            return EmpWrite::HasPayroll;
        }
        files::Put(fp, slot, std::string(EmployeeRecLen, '\0'));
        return EmpWrite::Saved;
    });
    if (result != EmpWrite::Saved) return result;
    // The table element becomes the same all-zero record as the slot, and the snapshot follows, so
    // the two still agree.
    EmployeeTable[i] = DecodeEmployee(std::string(EmployeeRecLen, '\0'));
    KeepLoaded(i, EmployeeTable[i]);
    return result;
}

// Rewrites the whole file, merging the table's changes and leaving out employees marked with
// number -1. Extras are not stored here. Leaving records out moves the later ones up, so the table
// no longer matches the slots and must be loaded again before further saves by index.
bool SaveAllEmployees() {
    if (NumEmployees == -1) return true;
    const std::string path = DataDir + EmployeeFileName;
    const bool done = RetryOrCancel(
        [&] {
            files::UpdateWhole(path, [&](std::string& text) {
                // Whole records only; a partial one at the end is not carried into the new text.
                const size_t slots = text.size() / EmployeeRecLen;
                std::string out;
                for (size_t k = 0; k < slots; ++k) {
                    std::string onFile = text.substr(k * EmployeeRecLen, EmployeeRecLen);
                    const int32_t number = basic::GetI32(onFile, 0);
                    // A record is merged only if its slot still holds the employee loaded from it.
                    // Records added or replaced elsewhere, and free slots, are copied as they are
                    // on file.
                    if (k < EmployeeTable.size() && k < LoadedEmployees.size() &&
                        LoadedEmployees[k].EmpNumber == number && number != 0) {
                        // Skipping the append is the deletion: with three records and the second
                        // marked -1, the third becomes slot 2.
                        if (EmployeeTable[k].EmpNumber == -1) continue;   // deleted here
                        onFile = MergeChanges(onFile, LoadedBytes(k), EncodeEmployee(EmployeeTable[k]));
                    }
                    out += onFile;
                }
                text = out;
            });
        },
        [&](const basic::RuntimeError& e) {
            const std::string prompt = e.Number() == 70 ? std::string(EmployeeFileName) +
                                                               " locked by another user.\r\nClick OK to try again, or CANCEL to exit."
                                                         : std::string("The employee file ") + EmployeeFileName +
                                                               " could not be rewritten.\r\n" + e.what();
            return ui::MsgBox(prompt, ui::vbOKCancel | ui::vbExclamation, std::string("SaveAllEmployees ") + e.what()) ==
                   ui::vbOK;
        });
    // After a cancel the count keeps its value, so a later call will try the rewrite again.
    if (!done) return false;
    NumEmployees = -1;
    return true;
}

// Scans from the start and returns the first match, so number 0 finds the first free slot. The
// pointer leads into EmployeeTable and must not be kept across a load or an added employee.
const EmployeeRec* FindEmployee(int32_t empNumber) {
    for (const EmployeeRec& e : EmployeeTable)
        if (e.EmpNumber == empNumber) return &e;
    return nullptr;
}

// Builds an index from number to element for many lookups in a row. try_emplace keeps the first
// entry for a repeated number, which is the one FindEmployee would return.
EmployeeFinder::EmployeeFinder() {
    first_.reserve(EmployeeTable.size());
    for (size_t i = 0; i < EmployeeTable.size(); ++i) first_.try_emplace(EmployeeTable[i].EmpNumber, i);
}

// The table may have changed since the index was built, so a hit counts only if the element still
// exists and still has this number. Otherwise the full scan decides, which means that a number not
// in the table costs a whole pass.
const EmployeeRec* EmployeeFinder::Find(int32_t empNumber) const {
    const auto it = first_.find(empNumber);
    if (it != first_.end() && it->second < EmployeeTable.size() && EmployeeTable[it->second].EmpNumber == empNumber)
        return &EmployeeTable[it->second];
    return FindEmployee(empNumber);
}

// Must run before either array is used; until then the names are empty and the hours 0. The same
// index serves both: 1 is Weekly with 40 hours, 8 is Daily with 8.
void FillPayPeriodTables() {
    PayPeriodNames = {"None",      "Weekly",       "BiWeekly", "SemiMonthly", "Monthly",
                      "Quarterly", "SemiAnnually", "Annually", "Daily",       ""};
    // Longer periods count a month as four 40-hour weeks: 160 a month, 3 x 160 = 480 a quarter and
    // 12 x 160 = 1920 a year.
    OvertimeHours = {0, 40, 80, 80, 160, 480, 960, 1920, 8, 0};
}

} // namespace common
