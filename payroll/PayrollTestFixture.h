// payroll/PayrollTestFixture.h -- a data directory with a system record and a few
// employees, for the tests of the employee windows. Test code only.
#pragma once

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/EnvTestSupport.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "payroll/PayrollReport.h"
#include "platform/basic/Format.h"
#include "platform/basic/Dates.h"
#include "platform/ui/User.h"

namespace payroll::test {

// A day as the payroll file holds it.
inline int32_t Day(int y, int m, int d) {
    // Day numbers count days, so callers may add 7 to step a week; DateFromFile takes one back to
    // a serial for formatting.
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

// Each test gets a fresh SysRec and leaves the process-wide employee tables and the database
// reset, so tests do not depend on the order they run in.
class PayrollWindowTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        common::SysRec = {};
        common::SysRec.next_employee_number = 20;
        WriteBytes("ZRSYSTEM.DAT", common::EncodeSysRec(common::SysRec));
        common::FillPayPeriodTables();
    }
    void TearDown() override {
        common::ResetDatabase();
        common::EmployeeTable.clear();
        common::EmpExtrasTable.clear();
        common::NumEmployees = -1;
        EnvTest::TearDown();
    }
    // Text fields are filled with NULs to their fixed widths; resize also cuts, so "EMPLOYEE
    // NUMBER 7, WITH A LONG NAME", 35 characters, keeps its first 32.
    static common::EmployeeRec Emp(int32_t number, const std::string& name, int32_t terminated = -1,
                                   int32_t lastPayroll = -1) {
        common::EmployeeRec e;
        e.EmpNumber = number;
        e.EmpName = name;
        e.EmpName.resize(32, '\0');
        e.SocSecNum = "123-45-6789";
        e.SocSecNum.resize(15, '\0');
        e.EmpAddr = "12 ELM ST";
        e.EmpAddr.resize(33, '\0');
        e.EmpCity = "DAYTON";
        e.EmpCity.resize(21, '\0');
        e.EmpState = "OH";
        e.EmpState.resize(3, '\0');
        e.EmpZip = "45402";
        e.EmpZip.resize(11, '\0');
        e.DateHired = 739000;
        e.DateTerminated = terminated;
        e.LastPayrollOffset = lastPayroll;
        return e;
    }
    void WriteEmployees(const std::vector<common::EmployeeRec>& emps) const {
        std::string bytes;
        for (const common::EmployeeRec& e : emps) bytes += common::EncodeEmployee(e);
        WriteBytes(common::EmployeeFileName, bytes);
    }
    std::vector<common::EmployeeRec> OnFile() const {
        const std::string bytes = ReadBytes(common::EmployeeFileName);
        std::vector<common::EmployeeRec> v;
        // A record is 199 bytes; a shorter remainder at the end of the file is left out of the
        // result.
        for (size_t k = 0; k + 199 <= bytes.size(); k += 199) v.push_back(common::DecodeEmployee(bytes.substr(k, 199)));
        return v;
    }
    // The payroll report over days `from` to `to` as its window builds it, for this shop.
    static PayrollReport BuiltReport(int32_t empIndex, int32_t from, int32_t to, bool summaryOnly) {
        PayrollReport r;
        r.EmpIndex = empIndex;
        r.StartDay = from;
        r.StopDay = to;
        r.StartText = basic::Format(common::DateFromFile(from), "mm/dd/yyyy");
        r.StopText = basic::Format(common::DateFromFile(to), "mm/dd/yyyy");
        r.SummaryOnly = summaryOnly;
        r.CompanyName = common::SysRec.company_name;
        // The state is fixed here and not taken from SysRec, so a test that needs another state
        // has to fill its own PayrollReport.
        r.CompanyState = "OH ";
        // The extras must be in place before Build, which works out each entry's withholding with
        // them. Open the database first, or the table is empty and every additional amount counts
        // as 0.
        r.Extras = LoadPayExtras();
        r.Build();
        return r;
    }
    // Finds the first item that begins with the prefix, or -1. Searching backwards from position 0
    // tests the start of the text only, so a match further inside does not count.
    template <class List>
    static int Entry(const List& list, const std::string& prefix) {
        for (int k = 0; k < list.ListCount(); ++k)
            if (list.List(k).rfind(prefix, 0) == 0) return k;
        return -1;
    }
};

} // namespace payroll::test
