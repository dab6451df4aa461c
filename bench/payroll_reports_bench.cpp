// The payroll report over 52,000 entries of 100 employees and the mechanic detail report
// over 100,000 archive tags, each for every employee, next to plain passes over what the
// reports read: the payroll file read whole with plain reads, each entry's date cut out and
// tested for the range and the printed fields of those in it; the tag file and the archive
// read whole, each tag's date cut out and tested, and the shown bytes of each order in range
// cut out once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainPayroll.h"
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

// Every employee's reports of the archive's last month, as the windows ask for them.
PayrollReport PayrollReportOfTheMonth() {
    PayrollReport report;
    report.EmpIndex = -1;
    report.StartDay = StartDay();
    report.StopDay = StopDay();
    report.StartText = "12/01/2018";
    report.StopText = "12/31/2018";
    report.CompanyName = common::SysRec.company_name;
    report.CompanyState = "OH ";
    return report;
}

MechReport MechReportOfTheMonth() {
    MechReport report;
    report.EmpIndex = -1;
    report.StartDay = StartDay();
    report.StopDay = StopDay();
    report.StartText = "12/01/2018";
    report.StopText = "12/31/2018";
    report.TodayText = "01/15/2019";
    report.IncludeProfit = true;
    report.CompanyName = common::SysRec.company_name;
    return report;
}

void BM_PayrollReportAllEmployees(benchmark::State& state) {
    Fixture();
    PayrollReport report;
    for (auto _ : state) {
        report = PayrollReportOfTheMonth();
        report.Build();
        benchmark::DoNotOptimize(report.Report.Net);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
}
BENCHMARK(BM_PayrollReportAllEmployees)->Unit(benchmark::kMillisecond);

using benchshop::PrintedFieldsOf;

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
            PayrollReport report = PayrollReportOfTheMonth();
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
        report = MechReportOfTheMonth();
        report.Build();
        benchmark::DoNotOptimize(report.Lines.data());
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["orders read"] = static_cast<double>(report.OrdersRead);
}
BENCHMARK(BM_MechanicReportAllEmployees)->Unit(benchmark::kMillisecond);

// Where an archive tag keeps what the report takes: the number (0), the status (72), the
// closing date (the totals' second day, 79) and the order's place in the archive (286).
constexpr size_t TagNumber = 0, TagStatus = 72, TagClosing = 79, TagArchiveOffset = 286;

// The keys of an order's text whose values the report shows or forms its figures from.
constexpr std::string_view ShownKeys[] = {"Status",         "DateClosed", "WorkorderTotal", "WorkorderTax",
                                          "PartsCost",      "LaborCost",  "SubletCost",     "NonTaxSubletCost",
                                          "WasteCost",      "NonTaxWasteCost", "Lastname",  "Firstname",
                                          "Year",           "Make",       "Model"};

using plainbytes::I32At;

// The bytes the report shows of one order's text at `from`, appended to `row`: the values of
// the shown keys and, of each labor line, the mechanic, hours, rate and rate field and the
// first text, cut out by plain slicing; the text is left after its labor section.
void CutOrder(std::string_view text, std::string& row) {
    const size_t laborAt = WorkOrders::DateOnLabor ? 10 : 0;
    bool labor = false;
    for (size_t at = 0; at < text.size() && text[at] != '\0';) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (labor) {
            if (line.empty()) return;
            if (line.size() < laborAt + 54) continue;
            row.append(line.substr(laborAt, 42));   // mechanic, hours, rate, rate field
            const std::string_view first = line.substr(laborAt + 54);
            row.append(first.substr(0, first.find('\t')));
            continue;
        }
        if (line == "[Labor]") {
            labor = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq);
        for (const std::string_view k : ShownKeys)
            if (key == k) {
                row.append(line.substr(eq + 1));
                break;
            }
    }
}

// The mechanic report's anchor, a strict pass: the tag file and the archive read whole into
// memory the pass keeps, each tag's closing date cut out and tested for the range, and of
// each closed order in it the number and the bytes its text shows (CutOrder), once.
size_t PlainReadOfTheArchive(size_t& inRange) {
    static std::string held[2], row;
    const std::string& tags = ReadWholeHeld(common::DataDir + ArchiveTagFileName, held[0]);
    const std::string& archive = ReadWholeHeld(common::DataDir + ArchiveFileName, held[1]);
    const int32_t startDay = StartDay(), stopDay = StopDay();
    row.clear();
    inRange = 0;
    for (size_t at = 0; at + ArchWoTagRecLen <= tags.size(); at += ArchWoTagRecLen) {
        const int32_t closing = I32At(tags, at + TagClosing);
        if (closing < startDay || closing > stopDay || tags[at + TagStatus] == 0) continue;
        const int32_t offset = I32At(tags, at + TagArchiveOffset);
        if (offset < 0 || static_cast<size_t>(offset) >= archive.size()) continue;
        ++inRange;
        row.append(tags, at + TagNumber, 4);
        CutOrder(std::string_view(archive).substr(static_cast<size_t>(offset)), row);
    }
    return row.size();
}

void BM_PlainReadsOfTheArchive(benchmark::State& state) {
    Fixture();
    size_t inRange = 0, cut = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cut = PlainReadOfTheArchive(inRange));
    state.counters["orders in range"] = static_cast<double>(inRange);
    state.counters["bytes cut"] = static_cast<double>(cut);
}
BENCHMARK(BM_PlainReadsOfTheArchive)->Unit(benchmark::kMillisecond);

// The report beside its anchor, in turns (bench/InTurns.h): the figure the table holds to
// its goal.
void BM_MechanicReportBesideThePlainRead(benchmark::State& state) {
    Fixture();
    size_t inRange = 0;
    benchshop::BesideItsAnchor(
        state, 15,
        [](int) {
            MechReport report = MechReportOfTheMonth();
            const benchshop::PassTime took = benchshop::SecondsOf([&] { report.Build(); });
            benchmark::DoNotOptimize(report.Lines.data());
            return took;
        },
        [&](int) { return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(PlainReadOfTheArchive(inRange)); }); });
    state.counters["orders in range"] = static_cast<double>(inRange);
}
BENCHMARK(BM_MechanicReportBesideThePlainRead)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
