// payroll/gallery_payroll_reports.cpp -- the withholding tables editor and the payroll and
// mechanic detail reports in the gallery, on a small shop's December.
#include <memory>

#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "payroll/frmMechReport.h"
#include "payroll/frmPRWithhold.h"
#include "payroll/frmPayReport.h"
#include "platform/basic/Dates.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"

namespace payroll {
namespace {

// Goes through a day serial because DateToFile takes one; every date these fixtures write to disk
// is made this way.
int32_t December(int day) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 12, day));
    return common::DateToFile(serial);
}

// Text fields are resized to their exact width, NUL-filled when short and cut when long, so the
// record has full-width text before it is encoded.
common::EmployeeRec Mechanic(int32_t number, const char* name, int32_t wage) {
    auto field = [](const std::string& v, size_t width) {
        std::string f = v;
        f.resize(width, '\0');
        return f;
    };
    common::EmployeeRec e;
    e.EmpNumber = number;
    e.EmpName = field(name, 32);
    e.SocSecNum = field("123-45-6789", 15);
    e.DateTerminated = -1;
    // No file offset is negative, so -1 points at no payroll record; WritePayroll likewise leaves
    // each PrevOffset at -1.
    e.LastPayrollOffset = -1;
    e.PayInfo.Wage = wage;
    e.PayInfo.WagePeriod = 1;
    e.PayInfo.Insurance = 2500;
    return e;
}

// Puts three encoded employees end to end in the employee file and only then calls LoadEmployees,
// so that the load finds them. It also changes the shared SysRec, so a caller gets the company
// name and tax rates along with the staff.
void WriteStaff(const std::string& dataDir) {
    std::string bytes;
    bytes += common::EncodeEmployee(Mechanic(12, "GARCIA, MIGUEL", 2450));
    bytes += common::EncodeEmployee(Mechanic(14, "NGUYEN, LINH", 2275));
    bytes += common::EncodeEmployee(Mechanic(15, "OBRIEN, PAT", 2600));
    testsupport::WriteFileBytes(dataDir + common::EmployeeFileName, bytes);
    common::SysRec.company_name = "GARCIA AUTO REPAIR";
    // One past the highest number written above, 15.
    common::SysRec.next_employee_number = 16;
    common::SysRec.tax_record.futa_percent = 6000;
    common::SysRec.tax_record.suta_percent = 27000;
    common::LoadEmployees();
}

// A weekly federal table for single employees (the shop's own figures).
std::string FederalWeeklySingle() {
    // In the first five rows each range starts one above the end of the row before (5000 then
    // 5001, 25000 then 25001), so an amount from 0 to 99999999 falls in exactly one of them. The
    // 90000 and 200000 edges are repeated in WritePayroll and must change there too.
    return Payroll::EncodePayTab({0, 1, 0, 0, 5000, 0, 0}) + Payroll::EncodePayTab({0, 1, 0, 5001, 25000, 100000, 0}) +
           Payroll::EncodePayTab({0, 1, 0, 25001, 90000, 120000, 2000}) +
           Payroll::EncodePayTab({0, 1, 0, 90001, 200000, 220000, 9800}) +
           Payroll::EncodePayTab({0, 1, 0, 200001, 99999999, 240000, 34000}) +
           Payroll::EncodePayTab({1, 1, 0, 0, 99999999, 35000, 0});
}

// The period tables and the table file are made ready before the form loads; the period is picked
// afterwards, on the loaded form.
gallery::Entry prWithhold{"frmPRWithhold", [](gallery::Shop& shop) {
    common::FillPayPeriodTables();
    testsupport::WriteFileBytes(shop.DataDir + Payroll::PayTabFileName, FederalWeeklySingle());
    auto f = std::make_unique<frmPRWithhold>();
    f->Load();
    f->Combo2.SetListIndex(1);   // Weekly
    return f;
}};

// Two weeks of payroll for the three mechanics.
void WritePayroll(const std::string& dataDir) {
    std::string file;
    int n = 0;
    // Nine records, in date order and by employee within a date. The counter n runs on across the
    // dates, so n % 3 is the employee's place and gives each the same hours every time: 4000, 4150
    // and 4300.
    for (int day : {4, 11, 18}) {
        for (int32_t emp : {12, 14, 15}) {
            Payroll::PayrollRec r;
            r.PayrollDate = December(day);
            r.EmpNumber = emp;
            r.Hours = 4000 + 150 * (n % 3);
            // A cycle of four against three employees makes each one's gross vary: employee 12
            // gets 90000, 112050 and 104700. The gross is exactly 90000 when n is 0, 4 or 8, and
            // just those records take the lower bracket below.
            r.GrossPay = 90000 + 7350 * (n % 4);
            r.PayPeriod = 1;
            r.TaxInfo.fica_percent = 62000;
            r.TaxInfo.medicare_percent = 14500;
            // Integer arithmetic at 6.2 percent, with half the divisor added to round to nearest:
            // 97350 * 62 is 6035700, plus 500 and divided by 1000 gives 6036. Medicare does the
            // same at 1.45 percent and gives 1412 for that gross.
            r.FICA = (r.GrossPay * 62 + 500) / 1000;
            r.Medicare = (r.GrossPay * 145 + 5000) / 10000;
            // the weekly bracket the gross falls in, as recording keeps it
            r.PayTabRow[0] = r.GrossPay <= 90000 ? Payroll::PayTabRec{0, 1, 0, 25001, 90000, 120000, 2000}
                                                 : Payroll::PayTabRec{0, 1, 0, 90001, 200000, 220000, 9800};
            r.PayInfo.Insurance = 2500;
            r.PrevOffset = -1;
            file += Payroll::EncodePayroll(r);
            ++n;
        }
    }
    testsupport::WriteFileBytes(dataDir + Payroll::PayrollFileName, file);
}

// Staff and payroll are on disk before the form exists, and its choices are set before Load and
// Form_Activate run. The date range takes in all three payroll dates, the 4th, 11th and 18th.
gallery::Entry payReport{"frmPayReport", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    WritePayroll(shop.DataDir);
    auto f = std::make_unique<frmPayReport>();
    f->EmpIndex = -1;
    f->StartDate = "12/01/2026";
    f->StopDate = "12/31/2026";
    f->Load();
    f->Form_Activate();
    return f;
}};

// A few closed orders in the archive, each with labor lines of the mechanics.
void WriteOrders(const std::string& dataDir) {
    using namespace WorkOrders;
    // Cars and customers are matched by index with the order counter, so both lists need at least
    // as many rows as the loop below has passes.
    const char* cars[][3] = {{"2019", "FORD", "F150"}, {"2015", "HONDA", "CIVIC"}, {"2021", "TOYOTA", "CAMRY"},
                             {"2012", "CHEVROLET", "SILVERADO"}, {"2018", "SUBARU", "OUTBACK"}};
    const char* customers[][2] = {{"BAKER", "ANN"}, {"COLE", "MARTIN"}, {"DIAZ", "ROSA"}, {"EVANS", "TOM"},
                                  {"FISHER", "LEE"}};
    std::string archive, tags;
    for (int n = 0; n < 5; ++n) {
        // CurrWo is one shared order, cleared on each pass so that labor lines inserted for the
        // last order do not pile up in the next.
        ClearWo();
        CurrWo.WorkorderNumber = 1401 + n;
        // The status is kept twice, as text here and as a code in the tag; both test n == 3 and
        // must agree.
        CurrWo.Status = n == 3 ? "CLOSED" : "PAID";
        CurrWo.Type = "Repair";
        CurrWo.Customer.Lastname = customers[n][0];
        CurrWo.Customer.Firstname = customers[n][1];
        CurrWo.Vehicle.Year = cars[n][0];
        CurrWo.Vehicle.Make = cars[n][1];
        CurrWo.Vehicle.Model = cars[n][2];
        // Closing days 2, 5, 8, 11 and 14, all inside the range the report asks for.
        CurrWo.Totals.Date[DateClosed] = December(2 + 3 * n);
        CurrWo.Totals.WorkorderTotal = 24500 + 11150 * n;
        CurrWo.Totals.WorkorderTax = 980 + 300 * n;
        CurrWo.Totals.Cost[CatParts] = 6200 + 2100 * n;
        // Two labor lines on even passes and three on odd ones. Employee 14 has the second line
        // and 12 the others, so 15 has no labor at all.
        for (int k = 0; k < 2 + n % 2; ++k) {
            WoLaborLine l;
            l.EmployeeNumber = k == 1 ? 14 : 12;
            l.Hours = 100 + 50 * (n + k);
            l.Rate = 9500;
            // Hours are in hundredths, hence the division: 150 hours at 9500 come to 14250.
            l.Amount = l.Hours * l.Rate / 100;
            l.Text[0] = k ? "ROTATE AND BALANCE" : "REPLACE FRONT PADS";
            // Inserted at the index ListEnd gives, not at the back, so whatever Labor holds from
            // that index on stays behind the new line.
            CurrWo.Labor.insert(CurrWo.Labor.begin() + static_cast<long>(ListEnd(CurrWo.Labor)), l);
        }
        ArchWoTagRec tag;
        tag.WorkorderNumber = CurrWo.WorkorderNumber;
        tag.Status = n == 3 ? StatusClosed : StatusPaid;
        tag.Totals = CurrWo.Totals;
        // Taken before the text is appended, so it is where this order's text starts; the first
        // order gets 0.
        tag.ArchiveOffset = static_cast<int32_t>(archive.size());
        // The NUL ends each order's text. It is built by count because a plain "\0" literal would
        // append nothing.
        archive += BuildWoText() + std::string(1, '\0');
        tags += EncodeArchWoTag(tag);
    }
    testsupport::WriteFileBytes(dataDir + ArchiveFileName, archive);
    testsupport::WriteFileBytes(dataDir + ArchiveTagFileName, tags);
    testsupport::WriteFileBytes(dataDir + OpenWoFileName, ""); // no open orders this month
    // Leaves no fixture order behind in the shared CurrWo when the form opens.
    ClearWo();
}

gallery::Entry mechReport{"frmMechReport", [](gallery::Shop& shop) {
    WriteStaff(shop.DataDir);
    WriteOrders(shop.DataDir);
    // One past the last order written, 1405.
    common::SysRec.next_workorder_number = 1406;
    auto f = std::make_unique<frmMechReport>();
    f->EmpIndex = -1;
    f->StartDate = "12/01/2026";
    f->StopDate = "12/31/2026";
    f->ShowProgress = true;
    f->IncludeProfit = true;
    f->ShowCust = true;
    f->Load();
    f->Form_Activate();
    return f;
}};

} // namespace
} // namespace payroll
