// stores/Payroll.h -- the payroll file ZRPAYROL.DAT (one PayrollRec per recorded payroll,
// each employee's entries a backward chain from the employee's LastPayrollOffset), the
// withholding table ZRPAYTAB.DAT, and each payroll's row of additional withholding in the
// database table EmpPRHist.
//
// A payroll is recorded under one exclusive open of the payroll file: the employee's chain
// head is read again from the employee file, the entry is written at the first offset that
// holds no whole record and forced to disk, and only then does the employee's head move to
// it. A crash before the head moved leaves an entry no chain reaches; every chain stays
// whole. A chain walk trusts nothing it reads: it stops at -1, at an offset outside the
// file or not on a record boundary, at a record that cannot be read whole, and after as
// many steps as the file has records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Employees.h"
#include "common/TaxRec.h"

namespace files { class File; }

namespace Payroll {

inline constexpr const char* PayrollFileName = "ZRPAYROL.DAT";
inline constexpr const char* PayTabFileName = "ZRPAYTAB.DAT";
inline constexpr size_t PayrollRecLen = 303;
inline constexpr size_t PayTabRecLen = 19;
inline constexpr size_t PayrollMemoryLen = 320;   // the form the withholding routine takes

enum TaxType : uint8_t { Federal = 0, State = 1, Local = 2 };

// One row of the withholding table; also the three bracket rows a payroll carries.
struct PayTabRec {
    uint8_t tax_type = 0;
    uint8_t pay_period = 0;
    uint8_t marital_status = 0;   // 0 single, 1 married
    int32_t low = 0;              // cents, inclusive
    int32_t high = 0;             // cents, inclusive
    int32_t percent = 0;          // percent x 10000
    int32_t amount = 0;           // cents

    bool operator==(const PayTabRec&) const = default;
    bool AllZero() const { return *this == PayTabRec{}; }
};

struct PayrollRec {
    int32_t PayrollDate = -1;     // day number; -1 in a deleted entry
    int32_t EmpNumber = 0;        // -1 in a deleted entry
    int32_t Hours = 0;            // hundredths
    int32_t GrossPay = 0;         // taxable gross, cents
    uint8_t PayPeriod = 0;
    int32_t FICA = 0, Medicare = 0, FUTA = 0, SUTA = 0, StateIncomeTax = 0, LocalIncomeTax = 0;
    std::array<PayTabRec, 3> PayTabRow{};   // by TaxType
    common::TaxRecord TaxInfo{};
    common::EmpPayInfoRec PayInfo{};
    int32_t PrevOffset = -1;      // the employee's next older entry; -1 none
};

std::string EncodePayTab(const PayTabRec& row);                  // 19 bytes
PayTabRec DecodePayTab(std::string_view bytes, size_t off = 0);   // 19 bytes from off
std::string EncodePayroll(const PayrollRec& rec);                // 303 bytes
PayrollRec DecodePayroll(std::string_view bytes);                // bytes.size() >= 303
// The in-memory form with its alignment gaps (gap bytes written 0, ignored when read).
std::string EncodePayrollMemory(const PayrollRec& rec);          // 320 bytes
PayrollRec DecodePayrollMemory(std::string_view bytes);          // bytes.size() >= 320

// The withholding table in file order; a missing file is an empty table. Only whole rows
// are read: a piece of a row at the end (a damaged file) is logged and left out.
std::vector<PayTabRec> ReadPayTab();

// The employee's entries newest first from `head`, each with its offset, read from the file
// shared; `visit` returns false to stop. The file's entries bound the walk. Raises the
// open's error (the file held by a writer); a missing file has no entries.
void WalkChain(int32_t head, const std::function<bool(int32_t offset, const PayrollRec&)>& visit);

// The scan start of one report or statement build: the offset of the first entry of the
// file dated within the build's range, once found.
struct DatedScan {
    int64_t Offset = 0;
    bool Found = false;
};
// Reads the open payroll file `f` in whole entries from scan.Offset to its end, a chunk at
// a time, and hands each entry dated within [firstDay, lastDay] (never an undated one) to
// `visit` with its offset; the first such entry sets `scan` when it is not found yet.
// `progress` sees the offset reached and the file's length before each chunk.
void ScanDatedEntries(files::File& f, DatedScan& scan, int32_t firstDay, int32_t lastDay,
                      const std::function<void(int64_t offset, std::string_view rec)>& visit,
                      const std::function<void(int64_t offset, int64_t length)>& progress = {});

// What recording a payroll came to; every failure has been told to the operator.
enum class Recorded { Saved, Cancelled, Failed };

// Records `rec` for the employee at `empIndex` of EmployeeTable: under the payroll file's
// exclusive open (retried while it is held; the operator may cancel, and then nothing is
// written) the employee's slot is read again, rec.PrevOffset becomes the head on file, the
// entry is written at the first offset holding no whole record and forced to disk, then
// the employee's LastPayrollOffset is saved (SaveEmployee). When the head cannot be saved
// the entry is stamped deleted again, so that no reader counts a payroll that is in no
// chain. `offset` receives the entry's offset.
Recorded RecordPayroll(PayrollRec& rec, int32_t empIndex, int32_t& offset);

// Deletes the employee's entries at `offsets` (the history window's marks): under the
// payroll file's exclusive open the chain is walked from the head on file, so entries
// appended meanwhile stay; for each marked entry still in it the newer neighbour's
// PrevOffset (or the employee's head) is relinked first, then the entry is stamped dead
// (PayrollDate, EmpNumber, PrevOffset -1) in place. An EmpPRHist row goes when no
// remaining entry of the employee has its date. `deleted` receives how many went; Failed
// (told, with what was done) when not all marked entries could go.
Recorded DeletePayrollEntries(int32_t empIndex, const std::vector<int32_t>& offsets, int& deleted);

// The EmpPRHist row of the employee's payroll of this date ("mm/dd/yyyy"): found (the
// first match) or added, its three additional amounts set. True without the database;
// false (told) when the database refused.
bool StorePayrollExtras(int32_t empNumber, const std::string& dateText, int32_t federal, int32_t state,
                        int32_t local);

// The sums of the additional amounts of the employee's EmpPRHist rows dated from `fromDay`
// (a day number) on, in 64 bits; all 0 without the database. The dates are compared as
// dates, not as "mm/dd/yyyy" texts. Raises the database's error.
std::array<int64_t, 3> PayrollExtrasSince(int32_t empNumber, int32_t fromDay);

} // namespace Payroll
