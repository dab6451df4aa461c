// payroll/gallery_payroll.cpp -- the employee and payroll windows in the gallery.
#include <memory>

#include "common/Employees.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "payroll/frmEmpComm.h"
#include "payroll/frmEmpMaint.h"
#include "payroll/frmEmpNew.h"
#include "payroll/frmEmpPRInfo.h"
#include "payroll/frmEmpPRHist.h"
#include "payroll/frmMechDetail.h"
#include "payroll/frmPRConstants.h"
#include "payroll/frmPRWHConstants.h"
#include "payroll/frmRecPayroll.h"
#include "platform/ui/User.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"

namespace payroll {
namespace {

// Builds made-up data and opens the employee and payroll windows on it for the gallery. Each entry
// pairs a window's name with a function that prepares the shared SysRec, the shop's data files or
// both, loads the window and returns it. Emp makes one staff record, WriteStaff puts five of them
// in the employee file, and SetConstants changes the tax figures in memory. The order matters:
// data goes in before Load, while list choices and typed text follow it.
common::EmployeeRec Emp(int32_t number, const char* name, const char* city, int32_t wage, uint8_t period) {
    // resize both pads with NUL bytes and cuts, so each text fills its field exactly: "OH" in a
    // field of 3 gets one NUL.
    auto field = [](const std::string& v, size_t width) {
        std::string f = v;
        f.resize(width, '\0');
        return f;
    };
    common::EmployeeRec e;
    e.EmpNumber = number;
    e.EmpName = field(name, 32);
    // The last two digits come from the employee number, which suits 12 to 21 as used here; a
    // remainder below 10 would give one digit less.
    e.SocSecNum = field("123-45-67" + std::to_string(number % 100), 15);
    e.EmpAddr = field(std::to_string(100 + number) + " MAPLE AVE", 33);
    e.EmpCity = field(city, 21);
    e.EmpState = field("OH", 3);
    e.EmpZip = field("45402", 11);
    e.EmpPhone = field("937-555-01" + std::to_string(number % 100), 15);
    e.DateHired = 738500 + 40 * number;
    e.PayInfo.Wage = wage;
    e.PayInfo.WagePeriod = period;
    e.PayInfo.NumExemptions = 2;
    e.PayInfo.MaritalStatus = number % 2;
    return e;
}

// A small shop's staff: three mechanics, a service writer and an office clerk.
void WriteStaff(const std::string& dataDir) {
    std::string bytes;
    bytes += common::EncodeEmployee(Emp(12, "GARCIA, MIGUEL", "DAYTON", 2450, 1));
    bytes += common::EncodeEmployee(Emp(14, "NGUYEN, LINH", "KETTERING", 2275, 1));
    bytes += common::EncodeEmployee(Emp(15, "OBRIEN, PAT", "XENIA", 2600, 2));
    bytes += common::EncodeEmployee(Emp(17, "WALSH, TERRY", "DAYTON", 1900, 1));
    bytes += common::EncodeEmployee(Emp(21, "BROOKS, DANA", "CENTERVILLE", 0, 0));
    testsupport::WriteFileBytes(dataDir + common::EmployeeFileName, bytes);
    // One above the highest number written, 21. It is set before SysRec is encoded, so the file
    // and memory agree on it.
    common::SysRec.next_employee_number = 22;
    testsupport::WriteFileBytes(dataDir + "ZRSYSTEM.DAT", common::EncodeSysRec(common::SysRec));
}

int EntryOf(const ui::ComboBox& list, const std::string& prefix) {
    // rfind starting at 0 can match only at the front, which makes it a prefix test. No match
    // gives 0, the first entry.
    for (int k = 0; k < list.ListCount(); ++k)
        if (list.List(k).rfind(prefix, 0) == 0) return k;
    return 0;
}

gallery::Entry empMaint{"frmEmpMaint", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    auto f = std::make_unique<frmEmpMaint>();
    f->Load();
    f->EmpList.SetListIndex(EntryOf(f->EmpList, "NGUYEN"));
    return f;
}};

gallery::Entry empNew{"frmEmpNew", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    common::LoadEmployees();
    auto f = std::make_unique<frmEmpNew>();
    // EmpIndex 1 means the second record of WriteStaff, number 14, so the order written there
    // matters. The new name is put in after Load, replacing what the box held.
    f->RenameMode = true;
    f->EmpIndex = 1;
    f->Load();
    f->EmpName.SetText("NGUYEN-TRAN, LINH");
    return f;
}};

gallery::Entry empPRInfo{"frmEmpPRInfo", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    auto f = std::make_unique<frmEmpPRInfo>();
    f->Load();
    f->EmpList.SetListIndex(EntryOf(f->EmpList, "GARCIA"));
    return f;
}};

gallery::Entry empComm{"frmEmpComm", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    auto f = std::make_unique<frmEmpComm>();
    f->Load();
    f->EmpList.SetListIndex(EntryOf(f->EmpList, "OBRIEN"));
    return f;
}};

gallery::Entry mechDetail{"frmMechDetail", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    auto f = std::make_unique<frmMechDetail>();
    f->Caption = "Payroll Report";
    f->Load();
    f->EmpList.SetListIndex(EntryOf(f->EmpList, "WALSH"));
    f->DateStart.SetText("12/01/2026");
    f->DateStop.SetText("12/31/2026");
    f->chkIncludeProfit.SetValue(ui::vbChecked);
    return f;
}};

gallery::Entry recPayroll{"frmRecPayroll", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    // t refers into the global SysRec, which WriteStaff has already encoded, so these figures are
    // set in memory and not in the system file.
    common::TaxRecord& t = common::SysRec.tax_record;
    t.fica_percent = 62000;
    t.medicare_percent = 14500;
    t.federal_allowance[1] = 8000;
    testsupport::WriteFileBytes(shop.DataDir + Payroll::PayTabFileName,
                                Payroll::EncodePayTab({0, 1, 0, 0, 100000, 120000, 0}) +
                                    Payroll::EncodePayTab({0, 1, 1, 0, 100000, 100000, 0}));
    auto f = std::make_unique<frmRecPayroll>();
    f->Load();
    // Unlike EntryOf, this leaves the selection alone when nothing matches, and ends on the last
    // of several matches.
    for (int k = 0; k < f->EmpList.ListCount(); ++k)
        if (f->EmpList.List(k).rfind("GARCIA", 0) == 0) f->EmpList.SetListIndex(k);
    f->PayrollDate.SetText("12/18/2026");
    f->HoursWorked.SetText("44.5");
    f->cmdUpdate_Click();
    return f;
}};

// Constants of an Ohio shop's payroll (the shop's own figures, not any agency's).
void SetConstants() {
    common::TaxRecord& t = common::SysRec.tax_record;
    t.fica_percent = 62000;
    t.fica_wage_base = 16860000;
    t.medicare_percent = 14500;
    t.futa_percent = 6000;
    t.futa_wage_base = 700000;
    t.suta_percent = 27000;
    t.suta_wage_base = 900000;
    t.state_allowance = {0, 3846, 7692, 8333, 16667, 50000, 100000, 200000, 548};
}

gallery::Entry prConstants{"frmPRConstants", [](gallery::Shop&) {
    SetConstants();
    auto f = std::make_unique<frmPRConstants>();
    f->Load();
    return f;
}};

gallery::Entry prWHConstants{"frmPRWHConstants", [](gallery::Shop&) {
    SetConstants();
    auto f = std::make_unique<frmPRWHConstants>();
    f->WHType = "State";
    f->Caption = "State Withholding Constants";
    f->Load();
    return f;
}};

gallery::Entry empPRHist{"frmEmpPRHist", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    SetConstants();
    // GARCIA's last four weeks, 44 hours at 24.50, the newest last in the file.
    std::string file;
    for (int k = 0; k < 4; ++k) {
        Payroll::PayrollRec r;
        r.EmpNumber = 12;
        r.PayrollDate = 739950 + 7 * k;
        r.Hours = 4400 - 150 * k;
        r.GrossPay = 107800 + 2205 * k;
        r.PayPeriod = 1;
        // Copies the constants into the record, so SetConstants has to run before this loop.
        r.TaxInfo = common::SysRec.tax_record;
        r.PayInfo.Insurance = 2500;
        r.PayTabRow[0] = {0, 1, 0, 0, 9999999, 120000, 0};
        // The records are chained backwards by byte offset, 303 apart: k = 0 has -1 for no earlier
        // record, k = 1 points to 0, k = 2 to 303 and k = 3 to 606. The newest record starts at 3
        // * 303 = 909, the offset given to the table and the window below, so these numbers must
        // change together.
        r.PrevOffset = k == 0 ? -1 : 303 * (k - 1);
        file += Payroll::EncodePayroll(r);
    }
    testsupport::WriteFileBytes(shop.DataDir + Payroll::PayrollFileName, file);
    common::LoadEmployees();
    // Set after LoadEmployees, since the staff file was written without this offset. Entry 0 is
    // number 12, the employee of the records above.
    common::EmployeeTable[0].LastPayrollOffset = 909;
    auto f = std::make_unique<frmEmpPRHist>();
    f->InitialOffset = 909;
    f->CurrEmpIndex = 0;
    f->Load();
    // Items counts from 1, so Items(2) is the second row and needs a list of at least two.
    if (f->ListView1.ItemCount() > 1) f->ListView1.Items(2).SetSubItem(1, "X");
    return f;
}};

} // namespace
} // namespace payroll
