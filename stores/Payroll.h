// stores/Payroll.h -- the payroll file ZRPAYROL.DAT (one PayrollRec per recorded payroll,
// each employee's entries a backward chain from the employee's LastPayrollOffset), the
// withholding table ZRPAYTAB.DAT, and each payroll's row of additional withholding in the
// database table EmpPRHist.
//
// A payroll is recorded under one exclusive open of the payroll file: the employee's chain
// head is read again from the employee file and checked, the entry is written undated
// (PayrollDate -1, its employee number and link kept) at the first offset that holds no
// whole record and forced to disk, the employee's head moves to it, and only then is the
// entry's date written. Every reader skips an undated entry, so a crash at any step leaves
// either nothing that is counted or a whole payroll that every reader counts; an undated
// entry a crash left at the head is taken out of the chain and stamped dead by the
// employee's next recording (the tools' rebuild leaves undated entries out of every
// chain). Deleting an entry undates it first, then links round it, then stamps it dead.
//
// A chain walk trusts nothing it reads: it stops, and says so in the log, at an offset
// outside the file or not on a record boundary, at a record that cannot be read whole, at
// an entry of another employee (a dead one too) and at an entry it met before.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Employees.h"
#include "common/TaxRec.h"
#include "platform/basic/Errors.h"
#include "stores/RecordFile.h"

namespace files { class File; }

namespace Payroll {

inline constexpr const char* PayrollFileName = "ZRPAYROL.DAT";
inline constexpr const char* PayTabFileName = "ZRPAYTAB.DAT";
inline constexpr size_t PayrollRecLen = 303;
inline constexpr size_t PayTabRecLen = 19;
inline constexpr size_t PayrollMemoryLen = 320;   // the form the withholding routine takes
// Where an entry's date, employee number and link lie in its bytes, for the readers of raw
// entries.
inline constexpr size_t PayrollOffDate = 0, PayrollOffEmpNumber = 4, PayrollOffPrev = 299;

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

// The fields of an entry its withholding and the payroll report's and W-2's figures are
// formed from, cut out of its bytes alone: those read a year of entries at a time and look
// at nothing else of them. The allowances are the entry's TaxRec copy's of its PayPeriod (0
// past period 8), the annual state one that of period 7.
struct PayrollFigureFields {
    int32_t PayrollDate = -1, EmpNumber = 0, GrossPay = 0;
    uint8_t PayPeriod = 0;
    int32_t FICA = 0, Medicare = 0;   // as recorded
    std::array<PayTabRec, 3> PayTabRow{};
    int32_t FicaPercent = 0, MedicarePercent = 0, SitPercent = 0, LocalPercent = 0;
    int32_t FederalAllowance = 0, StateAllowance = 0, LocalAllowance = 0, AnnualStateAllowance = 0;
    int16_t Savings401K = 0;          // the copy's savings_is_401K
    uint8_t NumExemptions = 0, FICAExempt = 0;
    int32_t Insurance = 0, Uniform = 0, Savings = 0;
};
PayrollFigureFields FigureFieldsOf(std::string_view bytes);   // bytes.size() >= 303
PayrollFigureFields FigureFieldsOf(const PayrollRec& rec);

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

// The entries of employee `empNumber` newest first from `head`, each with its offset, read
// from the file shared; `visit` returns false to stop. The employee's undated entries are
// passed over, a dead one (of no employee) is visited; the walk stops at a broken link as
// above. Raises the open's error (the file held
// by a writer); a missing file has no entries.
void WalkChain(int32_t empNumber, int32_t head,
               const std::function<bool(int32_t offset, const PayrollRec&)>& visit);

// Tests only: the moments a crash may stop a recording, a deletion or the tools' chain
// rebuild between two writes. Unset in the programs.
struct PayrollWriteSteps {
    // Called after each such write with its step: "entry" (written undated), "head" (the
    // employee's head moved), "dated", "tidied" (a crashed entry stamped dead) when
    // recording; "undated", "relinked", "dead" for each deleted entry; "marked" (the
    // rebuild's marker written), "rebuilt entry", "rebuilt head" for each record the
    // rebuild writes. A test ends the process there.
    std::function<void(std::string_view step)> After;
};
extern PayrollWriteSteps WriteSteps;
void PassedWriteStep(std::string_view step);

// The tools' chain rebuild leaves this file in the data directory from before its first
// write until every write is on disk: found later, the rebuild was cut off and some
// entries may be in no chain.
inline constexpr const char* RebuildMarkerName = "ZRPAYROL.RBD";
bool RebuildInterrupted();
// Tells the operator, when the marker is there, that the rebuild must be run again.
void TellIfRebuildInterrupted(const std::string& title);

// The scan start of one report or statement build: the offset of the first entry of the
// file dated within the build's range, once found.
struct DatedScan {
    int64_t Offset = 0;
    bool Found = false;
};

// The entries of the payroll file dated within one range (never an undated one), each
// employee's in file order: the file read once, shared, in large blocks, for a report or a
// W-2 build that groups them in memory.
class DatedEntries {
public:
    // The employee's entries as indexes of Record, in file order.
    const std::vector<int64_t>& Of(int32_t empNumber) const;
    // Every employee's, in file order.
    const std::vector<int64_t>& All() const { return all_; }
    std::string_view Record(int64_t index) const { return snap_.Record(index); }
    int64_t OffsetOf(int64_t index) const { return snap_.OffsetOf(index); }
    int64_t FileLength() const { return snap_.FileLength(); }
    DatedScan First;   // the file's first entry in range from where the read started

    // Whether the employee's history, the chain from `head` (their newest entry), reaches
    // every entry of theirs read here: false when it stops at a broken link or ends first
    // (a payroll file cut short or copied over, and the next payroll then began a new
    // history, the older ones left in none). The tools' rebuild joins them again.
    bool HistoryReachesAll(int32_t empNumber, int32_t head) const;
    // The employee's head (the LastPayrollOffset of the first slot of the number) as the
    // employee file held it while the payroll file was read, with no payroll recorded in
    // between; `otherwise` when the heads were not read or the file lacks the number.
    int32_t HeadOf(int32_t empNumber, int32_t otherwise) const;

private:
    friend DatedEntries ReadDatedEntries(int32_t, int32_t, int64_t,
                                         const std::function<bool(const basic::RuntimeError&)>&, bool);
    RecordFiles::Snapshot snap_;
    std::unordered_map<int32_t, std::vector<int64_t>> byEmployee_;
    std::vector<int64_t> all_;
    std::unordered_map<int32_t, int32_t> heads_;
};

// The entries dated within [firstDay, lastDay] from offset `from` on. A missing file has
// none. A writer's hold is waited out quietly, then `ask` decides: true waits on, false
// raises the open's error (none given: wait on). `withHeads` reads the employees' heads too,
// while the payroll file is held against a recording (HeadOf), for a check of the histories.
DatedEntries ReadDatedEntries(int32_t firstDay, int32_t lastDay, int64_t from = 0,
                              const std::function<bool(const basic::RuntimeError&)>& ask = {},
                              bool withHeads = false);

// DatedEntries::HistoryReachesAll over the entries the file holds now dated within
// [firstDay, lastDay]; true when there is no file or it cannot be read (its reader says so).
bool HistoryWhole(int32_t empNumber, int32_t head, int32_t firstDay = INT32_MIN, int32_t lastDay = INT32_MAX);

// Tells the operator that the payroll histories of these employees (by name) are broken and
// the rebuild must be run; nothing when there are none.
void TellBrokenHistories(const std::vector<std::string>& names, const std::string& title);

// What recording a payroll came to; every failure has been told to the operator.
enum class Recorded { Saved, Cancelled, Failed };

// Records `rec` for the employee at `empIndex` of EmployeeTable: under the payroll file's
// exclusive open (retried while it is held; the operator may cancel, and then nothing is
// written) the employee's slot is read again, rec.PrevOffset becomes the head on file (past
// any undated entry a crash left there), the entry is written undated at the first offset
// holding no whole record and forced to disk, the employee's LastPayrollOffset is saved
// (SaveEmployee), then the entry's date is written. A head that is not a whole entry of
// this employee on a record boundary before that offset is broken: the payroll starts a
// new chain and the operator is told to run the tools' rebuild. When the head cannot be
// saved the entry is stamped deleted again. `offset` receives the entry's offset.
Recorded RecordPayroll(PayrollRec& rec, int32_t empIndex, int32_t& offset);

// Deletes the employee's entries at `offsets` (the history window's marks): under the
// payroll file's exclusive open the chain is walked from the head on file, so entries
// appended meanwhile stay; each marked entry still in it is undated first, then the newer
// neighbour's PrevOffset (or the employee's head) goes round it, then it is stamped dead
// (PayrollDate, EmpNumber, PrevOffset -1) in place. An EmpPRHist row goes when no
// remaining entry of the employee has its date. `deleted` receives how many went; Failed
// (told, with what was done) when not all marked entries could go.
Recorded DeletePayrollEntries(int32_t empIndex, const std::vector<int32_t>& offsets, int& deleted);

// The EmpPRHist row of the employee's payroll of this date ("mm/dd/yyyy"): found (the
// first match) or added, its three additional amounts set. True without the database;
// false (told) when the database refused.
bool StorePayrollExtras(int32_t empNumber, const std::string& dateText, int32_t federal, int32_t state,
                        int32_t local);

// The "mm/dd/yyyy" text of payroll day numbers, as the EmpPRHist rows name a payroll,
// formed once a day for a run over many entries.
class PayrollDateTexts {
public:
    const std::string& Of(int32_t day);

private:
    std::unordered_map<int32_t, std::string> texts_;
};

// The additional amounts of EmpPRHist rows, by employee number and the payroll-date text as
// the row holds it; of two rows of one pair the first added counts. A payroll is looked up
// by its day, which names the rows of its "mm/dd/yyyy" text: a text that is a day's is held
// by that day (a year of a big shop's payrolls is looked up entry by entry, and a day is
// found without forming its text); any other is held as text.
struct ExtrasKeyHash {
    size_t operator()(const std::pair<int32_t, std::string>& k) const {
        return std::hash<std::string>()(k.second) * 31 + static_cast<size_t>(k.first);
    }
};
class ExtrasTable {
public:
    using Amounts = std::array<int64_t, 3>;
    // Adds the row's amounts unless the pair has some already; true when added.
    bool emplace(const std::pair<int32_t, std::string>& key, const Amounts& amounts);
    void reserve(size_t rows) { byDay_.reserve(rows); }
    // The amounts of the employee's payroll of that day; null when no row names it.
    const Amounts* Find(int32_t empNumber, int32_t day, PayrollDateTexts& texts) const;
    // The amounts of the pair; raises std::out_of_range when there are none.
    const Amounts& at(const std::pair<int32_t, std::string>& key) const;
    size_t size() const { return byDay_.size() + byText_.size(); }
    bool empty() const { return byDay_.empty() && byText_.empty(); }
    bool operator==(const ExtrasTable& other) const { return byDay_ == other.byDay_ && byText_ == other.byText_; }

private:
    static uint64_t Key(int32_t empNumber, int32_t day) {
        return static_cast<uint64_t>(static_cast<uint32_t>(empNumber)) << 32 | static_cast<uint32_t>(day);
    }
    // The day whose "mm/dd/yyyy" text this is; false for a text no day is written as.
    bool DayOf(const std::string& text, int32_t& day);
    std::unordered_map<uint64_t, Amounts> byDay_;
    std::unordered_map<std::pair<int32_t, std::string>, Amounts, ExtrasKeyHash> byText_;
    // The texts met while adding and their days (-1 held as text), the last one first: the
    // rows of one payroll run come one after another.
    std::unordered_map<std::string, int32_t> days_;
    std::string lastText_;
    int32_t lastDay_ = -1;
};

// Every EmpPRHist row's amounts (ExtrasTable) in the table's order. Empty without the
// database. Raises the database's error.
ExtrasTable ReadExtrasTable();

// The sums of the additional amounts of the employee's EmpPRHist rows dated from `fromDay`
// (a day number) on, in 64 bits; all 0 without the database. The dates are compared as
// dates, not as "mm/dd/yyyy" texts. Raises the database's error.
std::array<int64_t, 3> PayrollExtrasSince(int32_t empNumber, int32_t fromDay);

} // namespace Payroll
