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
#include <vector>

namespace common {

inline constexpr size_t EmployeeRecLen = 199;
inline constexpr size_t EmpPayInfoRecLen = 43;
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

// Elements 0 .. NumEmployees-1 are the file's slots; -1 while not loaded.
extern std::vector<EmployeeRec> EmployeeTable;
extern int16_t NumEmployees;

// By PayPeriod code 0..9 (index 9 stays empty); OvertimeHours are the regular hours of a
// period before overtime starts. Empty until FillPayPeriodTables runs at start-up.
extern std::array<std::string, 10> PayPeriodNames;
extern std::array<int32_t, 10> OvertimeHours;
void FillPayPeriodTables();

// Reads every slot of ZREMPLOY.DAT, the file held against other openers meanwhile (a
// missing file is an empty table). The database extras of the payroll windows are not
// read here.
void LoadEmployees();

// The element with this employee number, or nullptr.
const EmployeeRec* FindEmployee(int32_t empNumber);

} // namespace common
