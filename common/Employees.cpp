// common/Employees.cpp -- the employee file in memory.
#include "common/Employees.h"

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"

namespace common {

std::vector<EmployeeRec> EmployeeTable;
int16_t NumEmployees = -1;
std::array<std::string, 10> PayPeriodNames;
std::array<int32_t, 10> OvertimeHours{};

namespace {

constexpr size_t PayOff = 142;

void PutPayInfo(std::string& r, const EmpPayInfoRec& p) {
    using namespace basic;
    PutU8(r, PayOff + 0, p.MaritalStatus);
    PutU8(r, PayOff + 1, p.NumExemptions);
    PutU8(r, PayOff + 2, p.FICAExempt);
    PutI32(r, PayOff + 3, p.Wage);
    PutU8(r, PayOff + 7, p.WagePeriod);
    PutI32(r, PayOff + 8, p.Salary);
    PutU8(r, PayOff + 12, p.SalaryPeriod);
    PutU8(r, PayOff + 13, p.CommissionPeriod);
    PutI32(r, PayOff + 14, p.Commission);
    PutI32(r, PayOff + 18, p.Insurance);
    PutU8(r, PayOff + 22, p.OvertimeExempt);
    PutI32(r, PayOff + 23, p.Savings);
    PutI32(r, PayOff + 27, p.PayReserved1);
    PutI32(r, PayOff + 31, p.Uniform);
    PutI32(r, PayOff + 35, p.PayReserved2);
    PutI32(r, PayOff + 39, p.CommissionOnAmount);
}

EmpPayInfoRec GetPayInfo(std::string_view r) {
    using namespace basic;
    EmpPayInfoRec p;
    p.MaritalStatus = GetU8(r, PayOff + 0);
    p.NumExemptions = GetU8(r, PayOff + 1);
    p.FICAExempt = GetU8(r, PayOff + 2);
    p.Wage = GetI32(r, PayOff + 3);
    p.WagePeriod = GetU8(r, PayOff + 7);
    p.Salary = GetI32(r, PayOff + 8);
    p.SalaryPeriod = GetU8(r, PayOff + 12);
    p.CommissionPeriod = GetU8(r, PayOff + 13);
    p.Commission = GetI32(r, PayOff + 14);
    p.Insurance = GetI32(r, PayOff + 18);
    p.OvertimeExempt = GetU8(r, PayOff + 22);
    p.Savings = GetI32(r, PayOff + 23);
    p.PayReserved1 = GetI32(r, PayOff + 27);
    p.Uniform = GetI32(r, PayOff + 31);
    p.PayReserved2 = GetI32(r, PayOff + 35);
    p.CommissionOnAmount = GetI32(r, PayOff + 39);
    return p;
}

void PutRaw(std::string& r, size_t off, size_t len, const std::string& raw) {
    basic::PutText(r, off, len, raw);
}

} // namespace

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

void LoadEmployees() {
    EmployeeTable.clear();
    NumEmployees = 0;
    if (!files::FileExists(DataDir + EmployeeFileName)) return;
    int fp = -1;
    OpenDataFileRetrying(EmployeeFileName, files::Mode::Random, files::Access::Read, files::Lock::ReadWrite, fp,
                         static_cast<int>(EmployeeRecLen), "LoadEmployees");
    FileCloser closeEmployees(fp);
    const int64_t slots = files::LOF(fp) / static_cast<int64_t>(EmployeeRecLen);
    std::string rec(EmployeeRecLen, '\0');
    for (int64_t k = 1; k <= slots && k <= 32767; ++k) {
        files::Get(fp, k, rec);
        EmployeeTable.push_back(DecodeEmployee(rec));
    }
    closeEmployees.Close();
    NumEmployees = static_cast<int16_t>(EmployeeTable.size());
}

const EmployeeRec* FindEmployee(int32_t empNumber) {
    for (const EmployeeRec& e : EmployeeTable)
        if (e.EmpNumber == empNumber) return &e;
    return nullptr;
}

void FillPayPeriodTables() {
    PayPeriodNames = {"None",      "Weekly",       "BiWeekly", "SemiMonthly", "Monthly",
                      "Quarterly", "SemiAnnually", "Annually", "Daily",       ""};
    OvertimeHours = {0, 40, 80, 80, 160, 480, 960, 1920, 8, 0};
}

} // namespace common
