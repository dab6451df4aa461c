// payroll/gallery_w2.cpp -- the W-2 and W-3 windows in the gallery: three employees, copy B
// of one of them printed last week.
#include <memory>

#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "payroll/W2History.h"
#include "payroll/frmW2.h"
#include "payroll/frmW3.h"
#include "platform/basic/Dates.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"

namespace payroll {
namespace {

// Writes the employee file first and loads it last, since LoadEmployees has to find the new
// records; the shared SysRec gets the company name in between.
void WriteW2Staff(const std::string& dataDir) {
    auto field = [](const std::string& v, size_t width) {
        std::string f = v;
        f.resize(width, '\0');
        return f;
    };
    std::string bytes;
    int32_t number = 12;
    for (const char* name : {"GARCIA, MIGUEL", "NGUYEN, LINH", "OBRIEN, PAT"}) {
        common::EmployeeRec e;
        e.EmpNumber = number;
        // Numbers go up by two, so the three employees are 12, 14 and 16.
        number += 2;
        e.EmpName = field(name, 32);
        e.DateTerminated = -1;
        e.LastPayrollOffset = -1;
        bytes += common::EncodeEmployee(e);
    }
    testsupport::WriteFileBytes(dataDir + common::EmployeeFileName, bytes);
    common::SysRec.company_name = "GARCIA AUTO REPAIR";
    common::LoadEmployees();
}

// The history file holds a single record, for employee 12 in 2026, and is written before the form
// loads. The year and employee chosen on the form are the same, so the window shows an employee
// with a printing on record.
gallery::Entry w2{"frmW2", [](gallery::Shop& shop) {
    WriteW2Staff(shop.DataDir);
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 12, 17));
    W2HistRec row;
    row.EmpNum = 12;
    row.TaxYear = 2026;
    // The same index as the form option switched on below, so the recorded date belongs to the
    // form being shown.
    row.Date[3] = common::DateToFile(serial);
    testsupport::WriteFileBytes(shop.DataDir + W2HistFileName, EncodeW2Hist(row));
    auto f = std::make_unique<frmW2>();
    f->Load();
    f->txtYear.SetText("2026");
    f->comboEmp.SetListIndex(1);   // GARCIA, MIGUEL
    f->optForm[3].SetValue(true);
    return f;
}};

// Needs only the staff, and writes no history. The boxes are filled after Load, so nothing Load
// does can replace these texts.
gallery::Entry w3{"frmW3", [](gallery::Shop& shop) {
    WriteW2Staff(shop.DataDir);
    auto f = std::make_unique<frmW3>();
    f->Load();
    f->txtYear.SetText("2026");
    f->txtContact.SetText("MIGUEL GARCIA");
    f->txtEmail.SetText("office@garcia-auto.example");
    f->txtPhone_1.SetText("937");
    f->txtPhone_2.SetText("555-0142");
    return f;
}};

} // namespace
} // namespace payroll
