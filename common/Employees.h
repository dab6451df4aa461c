// common/Employees.h -- the employee file ZREMPLOY.DAT held in memory (EmployeeTable), as
// start-up and every employee list load it.
//
// Slot n of the file (from 1) is element n-1 of the table. Text fields are kept as the
// file's raw bytes and read through TrimNull, so a record written back is the record read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

inline constexpr size_t EmployeeRecLen = 199;
inline constexpr size_t EmpPayInfoRecLen = 43;
// Where fields lie in the pay set-up's bytes, for the readers of the few fields they need.
inline constexpr size_t PayOffNumExemptions = 1, PayOffFICAExempt = 2, PayOffInsurance = 18, PayOffSavings = 23,
                        PayOffUniform = 31;
inline constexpr const char* EmployeeFileName = "ZREMPLOY.DAT";

struct EmpPayInfoRec {
    uint8_t MaritalStatus = 0;
    uint8_t NumExemptions = 0;
    uint8_t FICAExempt = 0;
    int32_t Wage = 0;              // cents per hour
    uint8_t WagePeriod = 0;        // PayPeriod code of hourly pay, 0 none
    int32_t Salary = 0;            // cents
    uint8_t SalaryPeriod = 0;
    uint8_t CommissionPeriod = 0;
    int32_t Commission = 0;        // percent x 10000
    int32_t Insurance = 0;
    uint8_t OvertimeExempt = 0;
    int32_t Savings = 0;
    int32_t PayReserved1 = 0;
    int32_t Uniform = 0;
    int32_t PayReserved2 = 0;
    int32_t CommissionOnAmount = 0;

    bool operator==(const EmpPayInfoRec&) const = default;
};

struct EmployeeRec {
    int32_t EmpNumber = 0;         // 0 = free slot
    std::string EmpName = std::string(32, '\0');
    std::string SocSecNum = std::string(15, '\0');
    std::string EmpAddr = std::string(33, '\0');
    std::string EmpCity = std::string(21, '\0');
    std::string EmpState = std::string(3, '\0');
    std::string EmpZip = std::string(11, '\0');
    std::string EmpPhone = std::string(15, '\0');
    int32_t DateHired = -1;
    int32_t DateTerminated = -1;   // -1 = active
    EmpPayInfoRec PayInfo;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
    int16_t Reserved3 = 0;
    int32_t LastPayrollOffset = -1;

    bool operator==(const EmployeeRec&) const = default;
};

std::string EncodeEmployee(const EmployeeRec& emp);     // 199 bytes
EmployeeRec DecodeEmployee(std::string_view rec);       // rec.size() >= 199
// The pay set-up block alone, as a payroll entry copies it.
std::string EncodeEmpPayInfo(const EmpPayInfoRec& pay); // 43 bytes
EmpPayInfoRec DecodeEmpPayInfo(std::string_view rec);   // rec.size() >= 43

// Elements 0 .. NumEmployees-1 are the file's slots; -1 while not loaded.
extern std::vector<EmployeeRec> EmployeeTable;
extern int16_t NumEmployees;

// The database extras of each employee (table EmpPRInfo), parallel to EmployeeTable; all
// 0 and false without the database.
struct EmpExtras {
    int32_t AdditionalFederal = 0;   // cents per payroll
    int32_t AdditionalState = 0;
    int32_t AdditionalLocal = 0;
    bool PrintSSN = false;           // the pay stub shows the Social Security number

    bool operator==(const EmpExtras&) const = default;
};
extern std::vector<EmpExtras> EmpExtrasTable;

// Whether the employee routines read and write EmpPRInfo (with DbPresent). The scheduler
// switches it off: its employee file carries the records only.
extern bool EmployeeExtrasUsed;

// By PayPeriod code 0..9 (index 9 stays empty); OvertimeHours are the regular hours of a
// period before overtime starts. Empty until FillPayPeriodTables runs at start-up.
extern std::array<std::string, 10> PayPeriodNames;
extern std::array<int32_t, 10> OvertimeHours;
void FillPayPeriodTables();

// Reads every slot of ZREMPLOY.DAT, the file held against other openers meanwhile (a
// missing file is an empty table), and the extras of each employee. A hold that outlasts
// the quiet retries asks the operator; Cancel raises error 70 to the caller. A partial
// record at the end (a damaged file) is logged and not loaded.
void LoadEmployees();

// What a write of the employee file came to. Every failure has been told to the operator
// by the time the routine returns; the caller only says that nothing was saved.
enum class EmpWrite { Saved, Failed, SlotTaken, HasPayroll };

// Writes element `index` back as its slot, and its extras row. Under the exclusive open the
// slot is read again: a slot that no longer holds this employee's number is refused
// (SlotTaken, "... changed at another workstation"), and only the fields changed in the
// table since the load (or the last save) are written over what the slot holds now, so
// a chain head another workstation set meanwhile stays.
EmpWrite SaveEmployee(int32_t index);

// The slot of element `index` as the file holds it now, read under the exclusive open with
// the stores' retry, for a caller that must build on what another workstation wrote there
// (the payroll chain head). SlotTaken (told) when the slot no longer holds the employee
// loaded there; the table is not changed.
EmpWrite ReadEmployeeOnFile(int32_t index, EmployeeRec& onFile);

// Moves the payroll chain head of element `index` from `expectedHead` to `newHead`: under
// the exclusive open the slot is read again and only its LastPayrollOffset is written, and
// only while it still holds this employee with the head `expectedHead` (SlotTaken, told,
// otherwise). The table and its snapshot take the new head.
EmpWrite SavePayrollHead(int32_t index, int32_t expectedHead, int32_t newHead);

// Creates an employee named `name` (trimmed; at most 31 characters kept): under one
// exclusive open of the file the slots are read again, the first free one (number 0) is
// taken, else one is appended, its number taken from SysRec with the system file held,
// and the record written. The table becomes the file as read, with the new employee;
// `index` receives its element. Failed when the file could not be written.
EmpWrite AddNewEmployee(const std::string& name, int32_t& index);

// Renames the employee at `index` (the name alone is written, through SaveEmployee).
EmpWrite RenameEmployee(int32_t index, const std::string& name);

// Frees the slot of the employee at `index` in place (its bytes all 0), so that no other
// employee moves. Re-read under the exclusive open first: refused when the slot now holds
// another number (SlotTaken) or payroll entries (HasPayroll), each told to the operator.
EmpWrite DeleteEmployee(int32_t index);

// Rewrites the whole file without the elements whose EmpNumber is -1 (the tools' way of
// deleting; the windows free slots in place). The file as it stands is re-read under the
// same exclusive open: only those employees are dropped, and every other slot keeps what
// it holds plus this table's changes to it. Afterwards NumEmployees is -1 (reload before
// use). Nothing happens while NumEmployees is -1. False when the file could not be written.
bool SaveAllEmployees();

// The element with this employee number, or nullptr.
const EmployeeRec* FindEmployee(int32_t empNumber);

// FindEmployee for one number after another (a report of every employee), the table's first
// element of each number indexed once instead of the table scanned for each. A number whose
// indexed element holds another number now (the table changed meanwhile) is looked up anew.
class EmployeeFinder {
public:
    EmployeeFinder();
    const EmployeeRec* Find(int32_t empNumber) const;

private:
    std::unordered_map<int32_t, size_t> first_;
};

} // namespace common
