// The payroll report over 52,000 entries of 100 employees and the mechanic detail report
// over 100,000 archive tags, each for every employee, next to plain passes over what the
// reports read: the payroll file read whole with plain reads, each entry's date cut out and
// tested for the range and the printed fields of those in it; the tag file read whole,
// every tag decoded and tested, and the archive read whole, each order in range looked at
// once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainRead.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/Globals.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "payroll/MechReport.h"
#include "payroll/PayrollReport.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "stores/Payroll.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

using namespace WorkOrders;
using payroll::MechReport;
using payroll::PayrollReport;

namespace {

constexpr int EmployeeCount = 100;
constexpr int Weeks = 520;            // ten years of weekly payroll: 52,000 entries
constexpr int ArchiveCount = 100000;
constexpr int ArchiveDays = 730;      // the orders over about two years
constexpr int ReportDays = 30;        // the reports cover the last month

int32_t DayNumber(int day) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2017, 1, 1)) + day;
    return common::DateToFile(serial);
}

std::string Field(const std::string& v, size_t width) {
    std::string f = v;
    f.resize(width, '\0');
    return f;
}

void WriteStaff() {
    std::string bytes;
    for (int n = 1; n <= EmployeeCount; ++n) {
        common::EmployeeRec e;
        e.EmpNumber = n;
        e.EmpName = Field("MECHANIC, NUMBER " + std::to_string(n), 32);
        e.SocSecNum = Field("123-45-6789", 15);
        e.DateTerminated = -1;
        e.LastPayrollOffset = -1;
        e.PayInfo.Wage = 2000 + n;
        e.PayInfo.WagePeriod = 1;
        e.PayInfo.Insurance = 2500;
        bytes += common::EncodeEmployee(e);
    }
    std::ofstream(common::DataDir + common::EmployeeFileName, std::ios::binary) << bytes;
    common::SysRec.company_name = "BENCH AUTO REPAIR";
    common::SysRec.next_employee_number = EmployeeCount + 1;
    common::SysRec.tax_record.futa_percent = 6000;
    common::SysRec.tax_record.suta_percent = 27000;
    common::LoadEmployees();
}

// The payroll weeks end on the archive's last day, so both reports cover the same month.
int32_t PayrollDay(int week) { return DayNumber(ArchiveDays - 7 * (Weeks - 1 - week)); }

void WritePayroll() {
    std::ofstream out(common::DataDir + Payroll::PayrollFileName, std::ios::binary);
    for (int week = 0; week < Weeks; ++week) {
        for (int n = 1; n <= EmployeeCount; ++n) {
            Payroll::PayrollRec r;
            r.PayrollDate = PayrollDay(week);
            r.EmpNumber = n;
            r.Hours = 4000;
            r.GrossPay = 80000 + 37 * n + week;
            r.PayPeriod = 1;
            r.TaxInfo.fica_percent = 62000;
            r.TaxInfo.medicare_percent = 14500;
            r.FICA = (r.GrossPay * 62 + 500) / 1000;
            r.Medicare = (r.GrossPay * 145 + 5000) / 10000;
            r.PayTabRow[0] = {0, 1, 0, 25001, 90000, 120000, 2000};
            r.PayInfo.Insurance = 2500;
            r.PrevOffset = -1;
            const std::string rec = Payroll::EncodePayroll(r);
            out.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
    }
}

// Only the orders closed in the report's month have their text in the archive; the older
// tags are passed over by date and never read.
void WriteOrders() {
    std::ofstream tags(common::DataDir + ArchiveTagFileName, std::ios::binary);
    std::ofstream archive(common::DataDir + ArchiveFileName, std::ios::binary);
    int64_t archived = 0;
    for (int n = 1; n <= ArchiveCount; ++n) {
        const int day = n * ArchiveDays / ArchiveCount;
        ArchWoTagRec tag;
        tag.WorkorderNumber = n;
        tag.CustomerName = "Customer,Number " + std::to_string(n % 500);
        tag.Status = StatusPaid;
        tag.Totals.Date[DateClosed] = DayNumber(day);
        tag.Totals.WorkorderTotal = 20000 + n % 997;
        tag.ArchiveOffset = 0;
        if (day >= ArchiveDays - ReportDays) {
            ClearWo();
            CurrWo.WorkorderNumber = n;
            CurrWo.Status = "PAID";
            CurrWo.Customer.Lastname = "CUSTOMER";
            CurrWo.Customer.Firstname = "NUMBER " + std::to_string(n % 500);
            CurrWo.Vehicle.Year = "2019";
            CurrWo.Vehicle.Make = "FORD";
            CurrWo.Vehicle.Model = "F150";
            CurrWo.Totals = tag.Totals;
            CurrWo.Totals.Cost[CatParts] = 6000;
            for (int k = 0; k < 3; ++k) {
                WoLaborLine l;
                l.EmployeeNumber = 1 + (n * 7 + k * 31) % EmployeeCount;
                l.Hours = 100 + 25 * k;
                l.Rate = 9500;
                l.Amount = l.Hours * l.Rate / 100;
                l.Text[0] = "LABOR LINE";
                CurrWo.Labor.insert(CurrWo.Labor.begin() + static_cast<long>(ListEnd(CurrWo.Labor)), l);
            }
            tag.ArchiveOffset = static_cast<int32_t>(archived);
            const std::string text = BuildWoText() + std::string(1, '\0');
            archive.write(text.data(), static_cast<std::streamsize>(text.size()));
            archived += static_cast<int64_t>(text.size());
        }
        const std::string rec = EncodeArchWoTag(tag);
        tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
    }
    std::ofstream(common::DataDir + OpenWoFileName, std::ios::binary);   // no open orders
    ClearWo();
}

struct ReportsFixture {
    std::filesystem::path dir;
    ReportsFixture() {
        dir = std::filesystem::temp_directory_path() / ("payroll-reports-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        os::SetTestClock(basic::DateSerial(2019, 1, 15) + 0.5);
        WriteStaff();
        WritePayroll();
        WriteOrders();
        common::SysRec.next_workorder_number = ArchiveCount + 1;
    }
    ~ReportsFixture() { std::filesystem::remove_all(dir); }
};

ReportsFixture& Fixture() {
    static ReportsFixture f;
    return f;
}

int32_t StartDay() { return DayNumber(ArchiveDays - ReportDays); }
int32_t StopDay() { return DayNumber(ArchiveDays); }

void BM_PayrollReportAllEmployees(benchmark::State& state) {
    Fixture();
    PayrollReport report;
    for (auto _ : state) {
        report = {};
        report.EmpIndex = -1;
        report.StartDay = StartDay();
        report.StopDay = StopDay();
        report.StartText = "12/01/2018";
        report.StopText = "12/31/2018";
        report.CompanyName = common::SysRec.company_name;
        report.CompanyState = "OH ";
        report.Build();
        benchmark::DoNotOptimize(report.Report.Net);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
}
BENCHMARK(BM_PayrollReportAllEmployees)->Unit(benchmark::kMillisecond);

// The fields the report prints, cut out of an entry's bytes by hand at their offsets in the
// file's layout: date, employee, gross, FICA, Medicare, state and local income tax,
// insurance, savings, uniform.
constexpr size_t PrintedFieldOffsets[] = {0, 4, 12, 17, 21, 33, 37, 256 + 18, 256 + 23, 256 + 31};

int64_t PrintedFieldsOf(const char* entry) {
    int64_t sum = 0;
    for (const size_t off : PrintedFieldOffsets) {
        int32_t v;
        std::memcpy(&v, entry + off, sizeof v);
        sum += v;
    }
    return sum;
}

// The payroll file read whole, each entry's date cut out by hand and tested for the range,
// and the fields the report prints of those in it.
int64_t PlainReadOfThePayrollFile() {
    const std::string bytes = ReadWholeFile(common::DataDir + Payroll::PayrollFileName);
    const int32_t startDay = StartDay(), stopDay = StopDay();
    int64_t sum = 0;
    for (size_t at = 0; at + Payroll::PayrollRecLen <= bytes.size(); at += Payroll::PayrollRecLen) {
        int32_t day;
        std::memcpy(&day, bytes.data() + at, sizeof day);
        if (day >= startDay && day <= stopDay) sum += PrintedFieldsOf(bytes.data() + at);
    }
    return sum;
}

void BM_PlainReadsOfThePayrollFile(benchmark::State& state) {
    Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadOfThePayrollFile());
}
BENCHMARK(BM_PlainReadsOfThePayrollFile)->Unit(benchmark::kMillisecond);

// The report beside that read, in turns (bench/InTurns.h): the figure the table holds to
// its goal.
void BM_PayrollReportBesideThePlainRead(benchmark::State& state) {
    Fixture();
    benchshop::BesideItsAnchor(
        state, 31,
        [](int) {
            PayrollReport report;
            report.EmpIndex = -1;
            report.StartDay = StartDay();
            report.StopDay = StopDay();
            report.StartText = "12/01/2018";
            report.StopText = "12/31/2018";
            report.CompanyName = common::SysRec.company_name;
            report.CompanyState = "OH ";
            const benchshop::PassTime took = benchshop::SecondsOf([&] { report.Build(); });
            benchmark::DoNotOptimize(report.Report.Net);
            return took;
        },
        [](int) { return benchshop::SecondsOf([] { benchmark::DoNotOptimize(PlainReadOfThePayrollFile()); }); });
}
BENCHMARK(BM_PayrollReportBesideThePlainRead)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MechanicReportAllEmployees(benchmark::State& state) {
    Fixture();
    MechReport report;
    for (auto _ : state) {
        report = {};
        report.EmpIndex = -1;
        report.StartDay = StartDay();
        report.StopDay = StopDay();
        report.StartText = "12/01/2018";
        report.StopText = "12/31/2018";
        report.TodayText = "01/15/2019";
        report.IncludeProfit = true;
        report.CompanyName = common::SysRec.company_name;
        report.Build();
        benchmark::DoNotOptimize(report.Lines.data());
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["orders read"] = static_cast<double>(report.OrdersRead);
}
BENCHMARK(BM_MechanicReportAllEmployees)->Unit(benchmark::kMillisecond);

// The tag file read whole, every tag decoded and tested for the range, and the archive read
// whole, the first 2 KiB of each order in range looked at (an order's text is about that long).
void BM_PlainReadsOfTheArchive(benchmark::State& state) {
    Fixture();
    const std::string tagPath = common::DataDir + ArchiveTagFileName;
    const std::string archivePath = common::DataDir + ArchiveFileName;
    size_t inRange = 0;
    for (auto _ : state) {
        const std::string tags = ReadWholeFile(tagPath), archive = ReadWholeFile(archivePath);
        int64_t sum = 0;
        inRange = 0;
        for (size_t at = 0; at + ArchWoTagRecLen <= tags.size(); at += ArchWoTagRecLen) {
            const ArchWoTagRec tag = DecodeArchWoTag(std::string_view(tags).substr(at, ArchWoTagRecLen));
            if (tag.Totals.Date[DateClosed] < StartDay() || tag.Totals.Date[DateClosed] > StopDay()) continue;
            ++inRange;
            const size_t from = static_cast<size_t>(std::max(0, tag.ArchiveOffset));
            for (size_t k = from; k < std::min(archive.size(), from + 2048); k += 64) sum += static_cast<unsigned char>(archive[k]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["orders in range"] = static_cast<double>(inRange);
}
BENCHMARK(BM_PlainReadsOfTheArchive)->Unit(benchmark::kMillisecond);

} // namespace
