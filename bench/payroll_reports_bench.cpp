// The payroll report over 52,000 entries of 100 employees and the mechanic detail report
// over 100,000 archive tags, each for every employee, next to plain reads of what the
// reports must read: the payroll file once per employee from the first entry in range,
// and the tag file once per employee plus each order in range once per employee from the
// archive. The reports read their files in large pieces and keep each order once read, so
// they should stay within a small factor of the plain reads, or beat them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Reads whole records of `recLen` bytes from `from` to the end; returns the offset of the
// first one whose 32-bit value at `dayAt` lies in the report's range (-1 none).
int64_t PlainScan(int fd, int64_t from, size_t recLen, size_t dayAt, int64_t& sum) {
    const int32_t startDay = StartDay(), stopDay = StopDay();
    std::string rec(recLen, '\0');
    int64_t first = -1;
    for (off_t at = from; pread(fd, rec.data(), recLen, at) == static_cast<ssize_t>(recLen);
         at += static_cast<off_t>(recLen)) {
        int32_t day = 0;
        std::memcpy(&day, rec.data() + dayAt, sizeof day);
        if (day >= startDay && day <= stopDay && first < 0) first = at;
        sum += static_cast<unsigned char>(rec[4]);
    }
    return first;
}

void BM_PlainReadsOfThePayrollFile(benchmark::State& state) {
    Fixture();
    const std::string path = common::DataDir + Payroll::PayrollFileName;
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        int64_t sum = 0;
        int64_t from = 0;
        for (int n = 0; n < EmployeeCount; ++n) {
            const int64_t first = PlainScan(fd, from, Payroll::PayrollRecLen, 0, sum);
            if (n == 0 && first >= 0) from = first;
        }
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainReadsOfThePayrollFile)->Unit(benchmark::kMillisecond);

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

// Per employee: the tag file from the first tag in range, and 2 KiB of the archive at each
// order in range (an order's text is about that long).
void BM_PlainReadsOfTheArchive(benchmark::State& state) {
    Fixture();
    const std::string tagPath = common::DataDir + ArchiveTagFileName;
    const std::string archivePath = common::DataDir + ArchiveFileName;
    std::vector<int32_t> offsets;
    {
        const std::string all = [&] {
            std::ifstream in(tagPath, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        for (size_t at = 0; at + ArchWoTagRecLen <= all.size(); at += ArchWoTagRecLen) {
            const ArchWoTagRec tag = DecodeArchWoTag(std::string_view(all).substr(at, ArchWoTagRecLen));
            if (tag.Totals.Date[DateClosed] >= StartDay() && tag.Totals.Date[DateClosed] <= StopDay())
                offsets.push_back(tag.ArchiveOffset);
        }
    }
    const size_t dayAt = static_cast<size_t>(
        EncodeArchWoTag([] {
            ArchWoTagRec marker;
            marker.Totals.Date[DateClosed] = 0x7A7A7A7A;
            return marker;
        }()).find("zzzz"));
    for (auto _ : state) {
        const int tags = open(tagPath.c_str(), O_RDONLY | O_CLOEXEC);
        const int archive = open(archivePath.c_str(), O_RDONLY | O_CLOEXEC);
        std::string text(2048, '\0');
        int64_t sum = 0;
        int64_t from = 0;
        for (int n = 0; n < EmployeeCount; ++n) {
            const int64_t first = PlainScan(tags, from, ArchWoTagRecLen, dayAt, sum);
            if (n == 0 && first >= 0) from = first;
            for (int32_t offset : offsets) {
                sum += pread(archive, text.data(), text.size(), offset);
            }
        }
        close(tags);
        close(archive);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["orders in range"] = static_cast<double>(offsets.size());
}
BENCHMARK(BM_PlainReadsOfTheArchive)->Unit(benchmark::kMillisecond);

} // namespace
