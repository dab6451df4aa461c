// tools/PayrollChains_test.cpp -- payroll chains broken every way relinked in date order, the
// window's summary and lines, and a run cut short made whole by the next.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "common/Employees.h"
#include "common/Amounts.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"
#include "tools/PayrollChains.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmBldPRHist.h"
#include "tools/frmMain.h"
#include "testing/SecondProcess.h"
#include "testing/TempFolder.h"
#include "testing/WriteOrder.h"

namespace tools::test {
namespace {

using Payroll::PayrollRecLen;
using common::EmployeeRecLen;

std::string Entry(int32_t emp, int32_t date, int32_t prev, int32_t gross = 100) {
    Payroll::PayrollRec r;
    r.PayrollDate = date;
    r.EmpNumber = emp;
    r.GrossPay = gross;
    r.PrevOffset = prev;
    return Payroll::EncodePayroll(r);
}

std::string Employee(int32_t number, const std::string& name, int32_t last) {
    common::EmployeeRec e;
    e.EmpNumber = number;
    e.EmpName = name + std::string(32 - name.size(), '\0');
    e.LastPayrollOffset = last;
    return common::EncodeEmployee(e);
}

int32_t Head(const std::string& employees, size_t record) {
    return common::DecodeEmployee(std::string_view(employees).substr(record * EmployeeRecLen)).LastPayrollOffset;
}

// The entries from `head` back, as the main program walks them, bounded: it stops at -1,
// outside the file, at an entry already met, or after as many entries as the file holds.
std::vector<int32_t> Walk(const std::string& payroll, int32_t head) {
    std::vector<int32_t> seen;
    std::set<int32_t> met;
    const size_t count = payroll.size() / PayrollRecLen;
    for (int32_t p = head; p >= 0 && static_cast<size_t>(p) + PayrollRecLen <= payroll.size() && met.insert(p).second &&
                           seen.size() <= count;) {
        seen.push_back(p);
        p = Payroll::DecodePayroll(std::string_view(payroll).substr(static_cast<size_t>(p))).PrevOffset;
    }
    return seen;
}

void Apply(std::string& bytes, const std::vector<std::pair<int64_t, std::string>>& writes) {
    for (const auto& [offset, rec] : writes) bytes.replace(static_cast<size_t>(offset), rec.size(), rec);
}

void ApplyLinks(std::string& payroll, const std::vector<std::pair<int64_t, int32_t>>& links) {
    for (const auto& [offset, prev] : links) basic::PutI32(payroll, static_cast<size_t>(offset) + Payroll::PayrollOffPrev, prev);
}

constexpr int32_t P = static_cast<int32_t>(PayrollRecLen);

// Chains cut (an offset past the end), a cycle, entries out of date order, an employee
// without a record, employee 1234567, a deleted entry, a file cut mid-record.
std::string BrokenPayroll() {
    return Entry(42, 730120, 99999) +      // 0: 1 Jan 2000, its link past the end
           Entry(42, 729920, -1) +         // 303: 23 Sep 1999, entered after
           Entry(7, 730200, 4 * P) +       // 606: a cycle with 1212
           Entry(1234567, 730300, -1) +    // 909
           Entry(7, 730100, 2 * P) +       // 1212
           Entry(-1, -1, -1) +             // 1515: deleted
           Entry(99, 730000, -1) +         // 1818: no employee record
           Entry(42, 730120, -1) +         // 2121: the same date as entry 0, later in the file
           std::string(100, 'x');          // cut mid-record
}

std::string Staff() {
    return Employee(7, "ANN LEE", 606) + Employee(42, "BOB \"SKIP\" RAY", 0) + Employee(1234567, "CY DOE", -1) +
           Employee(55, "DEE NONE", 777);
}

TEST(PayrollChains, EveryLiveEntryLandsOnceInItsEmployeesChainNewestFirst) {
    std::string payroll = BrokenPayroll(), staff = Staff();
    const PayrollChainRebuild r = RebuildPointers(payroll, staff);
    EXPECT_EQ(PayrollChainSummary(r.Counts),
              "Emp. Records = 3\r\nEmp. Updates = 2\r\nEmp. Errors = 1\r\n\r\nP/R Records = 7\r\nP/R Updates = 3\r\n");
    const std::vector<std::string> lines = {"000007 ANN LEE", "000042 BOB \"SKIP\" RAY updated.",
                                            "1234567 CY DOE updated."};
    EXPECT_EQ(r.Lines, lines);
    const std::string before = payroll;
    ApplyLinks(payroll, r.Links);
    Apply(staff, r.Employees);
    EXPECT_EQ(r.Links, (std::vector<std::pair<int64_t, int32_t>>{{4 * P, -1}, {0, P}, {7 * P, 0}}));
    EXPECT_EQ(Walk(payroll, Head(staff, 0)), (std::vector<int32_t>{606, 1212}));
    EXPECT_EQ(Walk(payroll, Head(staff, 1)), (std::vector<int32_t>{2121, 0, 303}));   // the later of one date first
    EXPECT_EQ(Walk(payroll, Head(staff, 2)), (std::vector<int32_t>{909}));
    EXPECT_EQ(Head(staff, 3), 777);   // no entries: untouched
    EXPECT_EQ(Walk(payroll, 1818), (std::vector<int32_t>{1818}));
    EXPECT_EQ(payroll.substr(1515, PayrollRecLen), before.substr(1515, PayrollRecLen));
    EXPECT_EQ(payroll.substr(payroll.size() - 100), std::string(100, 'x'));

    const PayrollChainRebuild again = RebuildPointers(payroll, staff);
    EXPECT_EQ(again.Counts.EmpUpdates, 0);
    EXPECT_EQ(again.Counts.PrUpdates, 0);
    EXPECT_EQ(again.Counts.PrRecords, 7);
    EXPECT_EQ(again.Lines[0], "000007 ANN LEE");
}

TEST(PayrollChains, ARunCutShortIsMadeWholeByTheNext) {
    std::string whole = BrokenPayroll(), wholeStaff = Staff();
    const PayrollChainRebuild full = RebuildPointers(whole, wholeStaff);
    ApplyLinks(whole, full.Links);
    Apply(wholeStaff, full.Employees);
    for (size_t cut = 0; cut <= full.Links.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::string payroll = BrokenPayroll(), staff = Staff();
        ApplyLinks(payroll, {full.Links.begin(), full.Links.begin() + static_cast<std::ptrdiff_t>(cut)});
        const PayrollChainRebuild rerun = RebuildPointers(payroll, staff);
        ApplyLinks(payroll, rerun.Links);
        Apply(staff, rerun.Employees);
        EXPECT_EQ(payroll, whole);
        EXPECT_EQ(staff, wholeStaff);
    }
}

// What the rebuild first gave: every relinked entry's record whole, and the employees'.
struct WholeRecordRebuild {
    PayrollChainCounts Counts;
    std::vector<std::string> Lines;
    std::vector<std::pair<int64_t, std::string>> Entries, Employees;
};

// The rebuild as first written, every entry decoded and encoded whole and the live ones
// sorted in one pass: the reference the rebuild that reads only an entry's date, employee and
// link is held to.
WholeRecordRebuild RebuildDecodingWholeEntries(std::string_view payroll, std::string_view employees) {
    struct Live {
        int32_t EmpNumber, Date;
        int64_t Offset;
    };
    WholeRecordRebuild r;
    std::vector<Live> live;
    for (size_t at = 0; at + PayrollRecLen <= payroll.size(); at += PayrollRecLen) {
        if (files::IsCutRecord(payroll.substr(at, PayrollRecLen))) continue;
        const Payroll::PayrollRec e = Payroll::DecodePayroll(payroll.substr(at, PayrollRecLen));
        if (e.PayrollDate > 0) live.push_back({e.EmpNumber, e.PayrollDate, static_cast<int64_t>(at)});
    }
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) {
        return std::tie(a.EmpNumber, a.Date, a.Offset) < std::tie(b.EmpNumber, b.Date, b.Offset);
    });
    std::map<int32_t, size_t> firstRecord;
    for (size_t at = 0; at + EmployeeRecLen <= employees.size(); at += EmployeeRecLen)
        if (!files::IsCutRecord(employees.substr(at, EmployeeRecLen)))
            firstRecord.emplace(common::DecodeEmployee(employees.substr(at, EmployeeRecLen)).EmpNumber, at);
    for (size_t i = 0; i < live.size(); ++i) {
        const bool first = i == 0 || live[i].EmpNumber != live[i - 1].EmpNumber;
        const int32_t prev = first ? -1 : static_cast<int32_t>(live[i - 1].Offset);
        ++r.Counts.PrRecords;
        const std::string raw(payroll.substr(static_cast<size_t>(live[i].Offset), PayrollRecLen));
        Payroll::PayrollRec e = Payroll::DecodePayroll(raw);
        if (e.PrevOffset != prev) {
            const std::string read = Payroll::EncodePayroll(e);
            e.PrevOffset = prev;
            r.Entries.emplace_back(live[i].Offset, WithChangedBytes(raw, read, Payroll::EncodePayroll(e)));
            ++r.Counts.PrUpdates;
        }
        if (i + 1 < live.size() && live[i + 1].EmpNumber == live[i].EmpNumber) continue;
        const auto found = firstRecord.find(live[i].EmpNumber);
        if (found == firstRecord.end()) {
            ++r.Counts.EmpErrors;
            continue;
        }
        ++r.Counts.EmpRecords;
        const std::string staff(employees.substr(found->second, EmployeeRecLen));
        common::EmployeeRec emp = common::DecodeEmployee(staff);
        std::string suffix;
        if (emp.LastPayrollOffset != live[i].Offset) {
            const std::string read = common::EncodeEmployee(emp);
            emp.LastPayrollOffset = static_cast<int32_t>(live[i].Offset);
            r.Employees.emplace_back(static_cast<int64_t>(found->second), WithChangedBytes(staff, read, common::EncodeEmployee(emp)));
            ++r.Counts.EmpUpdates;
            suffix = " updated.";
        }
        std::string name = emp.EmpName;
        std::replace(name.begin(), name.end(), '\0', ' ');
        r.Lines.push_back(common::SixDigits(live[i].EmpNumber) + " " + basic::Trim(name) + suffix);
    }
    return r;
}

// A year of weekly payrolls of six employees: two hired mid-year, a week nobody was paid, a
// week of no pay for one, a payroll back-dated after later ones, one entry deleted and one a
// crash left undated, links right, wrong and pointing anywhere, a second record of one
// employee number and an employee with no record.
TEST(PayrollChains, TheRebuildFormsTheRecordsTheWholeEntryDecodingDid) {
    std::string payroll, staff;
    std::map<int32_t, int32_t> newest;
    int32_t at = 0;
    const auto add = [&](int32_t emp, int32_t date, int32_t gross, int32_t prev) {
        payroll += Entry(emp, date, prev, gross);
        newest[emp] = at;
        at += P;
    };
    const int32_t jan2 = 739618;
    for (int week = 0; week < 52; ++week) {
        if (week == 30) continue;   // nobody paid that week
        for (int32_t emp : {1, 2, 3, 4, 5, 99}) {
            if ((emp == 3 && week < 20) || (emp == 5 && week < 40)) continue;   // hired mid-year
            const int32_t gross = emp == 2 && week == 10 ? 0 : 80000 + 100 * emp + week;
            // Employee 1's links are right already; the others' point at their last entry or nowhere.
            const int32_t prev = emp == 1 ? (newest.count(1) ? newest[1] : -1) : (week % 3 == 0 ? -1 : newest[emp]);
            add(emp, jan2 + 7 * week, gross, prev);
        }
    }
    add(4, jan2 + 7 * 5, 1234, 12345);   // back-dated, its link past the end
    add(-1, -1, 0, -1);                  // deleted
    add(2, -1, 500, newest[2]);          // undated: a crash left it
    payroll += std::string(40, 'x');     // cut mid-record
    staff = Employee(1, "ANN ONE", newest[1]) + Employee(2, "BO TWO", 0) + Employee(3, "CY THREE", -1) +
            Employee(4, "DI FOUR", 606) + Employee(5, "ED FIVE", -1) + Employee(3, "CY AGAIN", 77);

    const PayrollChainRebuild got = RebuildPointers(payroll, staff);
    const WholeRecordRebuild want = RebuildDecodingWholeEntries(payroll, staff);
    EXPECT_EQ(PayrollChainSummary(got.Counts), PayrollChainSummary(want.Counts));
    EXPECT_EQ(got.Lines, want.Lines);
    // The same entries written, and the same bytes in them.
    std::string linked = payroll, rewritten = payroll;
    ApplyLinks(linked, got.Links);
    Apply(rewritten, want.Entries);
    EXPECT_EQ(linked, rewritten);
    ASSERT_EQ(got.Links.size(), want.Entries.size());
    for (size_t i = 0; i < got.Links.size(); ++i) EXPECT_EQ(got.Links[i].first, want.Entries[i].first) << i;
    EXPECT_EQ(got.Employees, want.Employees);
    EXPECT_EQ(got.Counts.EmpErrors, 1);   // employee 99
    EXPECT_GT(got.Counts.PrUpdates, 0);
    EXPECT_LT(got.Counts.PrUpdates, got.Counts.PrRecords);   // employee 1's links stay

    // Walked from the open file, a few records at a time, the same rebuild.
    const std::string folder = testsupport::MakeTempFolder("payroll-chains");
    std::ofstream(folder + "/" + Payroll::PayrollFileName, std::ios::binary) << payroll;
    int file = files::NoFile;
    files::Open(folder + "/" + Payroll::PayrollFileName, files::Mode::Binary, files::Access::Read, files::Lock::Shared, file);
    const PayrollChainRebuild walked = RebuildPointers(file, staff);
    files::Close(file);
    testsupport::RemoveFolder(folder);
    EXPECT_EQ(PayrollChainSummary(walked.Counts), PayrollChainSummary(got.Counts));
    EXPECT_EQ(walked.Lines, got.Lines);
    EXPECT_EQ(walked.Links, got.Links);
    EXPECT_EQ(walked.Employees, got.Employees);
}

class PayrollWindowTest : public ToolsTest {
protected:
    frmBldPRHist& Window() {
        window_ = std::make_unique<frmBldPRHist>();
        window_->Show();
        return *window_;
    }
    std::unique_ptr<frmBldPRHist> window_;
};

TEST_F(PayrollWindowTest, TheRebuildRewritesTheFilesAndSummarises) {
    WriteBytes("ZRPAYROL.DAT", BrokenPayroll());
    WriteBytes("ZREMPLOY.DAT", Staff());
    frmBldPRHist& f = Window();
    EXPECT_EQ(f.Caption, "Rebuild P/R History Pointers");
    ui_.ExpectMsgBox(
        "Emp. Records = 3\r\nEmp. Updates = 2\r\nEmp. Errors = 1\r\n\r\nP/R Records = 7\r\nP/R Updates = 3\r\n",
        ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Rebuild Payroll History");
    EXPECT_EQ(f.Label2.Caption, "Complete.");
    EXPECT_TRUE(f.cmdRebuild.Enabled);
    ASSERT_EQ(f.List2.ListCount(), 3);
    EXPECT_EQ(f.List2.List(2), "1234567 CY DOE updated.");
    const std::string payroll = ReadBytes("ZRPAYROL.DAT"), staff = ReadBytes("ZREMPLOY.DAT");
    EXPECT_EQ(Walk(payroll, Head(staff, 1)), (std::vector<int32_t>{2121, 0, 303}));

    ui_.ExpectMsgBox("Emp. Records = 3\r\nEmp. Updates = 0\r\nEmp. Errors = 1\r\n\r\nP/R Records = 7\r\nP/R Updates = 0\r\n",
                     ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_EQ(ReadBytes("ZRPAYROL.DAT"), payroll);
    f.Unload();
}

TEST_F(PayrollWindowTest, AMissingFileAndOtherCopiesChangeNothing) {
    frmBldPRHist& f = Window();
    ui_.ExpectMsgBox("Master file not found!\r\r" + DataDir + "ZRPAYROL.DAT", ui::vbOK);
    ui_.ExpectMsgBox(
        "Emp. Records = 0\r\nEmp. Updates = 0\r\nEmp. Errors = 0\r\n\r\nP/R Records = 0\r\nP/R Updates = 0\r\n",
        ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_FALSE(Exists("ZRPAYROL.DAT"));

    WriteBytes("ZRPAYROL.DAT", BrokenPayroll());
    WriteBytes("ZREMPLOY.DAT", Staff());
    WriteBytes("XVb02002.LOG", "");
    {
        OtherCopy running(DataDir + "XVb02002.LOG");
        ui_.ExpectMsgBox(OtherCopiesText({"XVb02002.LOG"}), ui::vbOK);
        ui::User::Click(f.cmdRebuild);
    }
    {
        OtherCopy editing(DataDir + "ZREMPLOY.DAT");
        ui_.ExpectMsgBox("ZREMPLOY.DAT is open in another program. Close it there and try again. Nothing was changed.",
                         ui::vbOK);
        ui::User::Click(f.cmdRebuild);
        EXPECT_TRUE(f.cmdRebuild.Enabled);
    }
    EXPECT_EQ(ReadBytes("ZRPAYROL.DAT"), BrokenPayroll());
    EXPECT_EQ(ReadBytes("ZREMPLOY.DAT"), Staff());
    f.Unload();
}

TEST_F(PayrollWindowTest, ARebuildKilledMidwayIsToldAtTheNextStartUntilARunFinishes) {
    WriteBytes("ZRPAYROL.DAT", BrokenPayroll());
    WriteBytes("ZREMPLOY.DAT", Staff());
    const pid_t pid = testsupport::Spawn([this] {
        common::LogFileNum = -1;
        int written = 0;
        Payroll::WriteSteps.After = [&](std::string_view step) {
            if (step == "rebuilt entry" && ++written == 2) ::raise(SIGKILL);
        };
        ui::User::Click(Window().cmdRebuild);
        return true;
    });
    ASSERT_EQ(testsupport::Join(pid), 128 + SIGKILL);
    ASSERT_NE(ReadBytes("ZRPAYROL.DAT"), BrokenPayroll());   // half relinked
    const std::string told = "The last Rebuild P/R History Pointers was interrupted before it finished, so some "
                             "payrolls may be missing from the employees' histories.\r\nRun Rebuild P/R History "
                             "Pointers in Zelm Tools again.";
    ui_.ExpectMsgBox(told, ui::vbOK);
    Main();
    EXPECT_TRUE(!ui_.Messages().empty() && ui_.Messages().back().Title == "Zelm Tools");
    MainWindow()->Unload();
    ResetMainWindow();

    // Run again to the end: the chains are whole and nothing more is told. The marker's
    // removal is forced in its folder, so that a power cut cannot bring it back.
    frmBldPRHist& f = Window();
    ui_.ExpectMsgBox(ui::vbOK);
    {
        testsupport::WriteOrder order;
        ui::User::Click(f.cmdRebuild);
        const std::vector<std::string>& events = order.Events();
        const auto removed = std::find(events.begin(), events.end(), std::string("remove ") + Payroll::RebuildMarkerName);
        ASSERT_NE(removed, events.end());
        const auto lastWrite = std::find_if(events.rbegin(), events.rend(), [](const std::string& e) {
            return e.rfind("force ZREMPLOY.DAT", 0) == 0;
        });
        ASSERT_NE(lastWrite, events.rend());
        EXPECT_TRUE(std::any_of(lastWrite.base(), events.end(),
                                [](const std::string& e) { return e.rfind("force folder ", 0) == 0; }));
    }
    f.Unload();
    EXPECT_FALSE(Exists(Payroll::RebuildMarkerName));
    std::string payroll = BrokenPayroll(), staff = Staff();
    const PayrollChainRebuild full = RebuildPointers(payroll, staff);
    ApplyLinks(payroll, full.Links);
    Apply(staff, full.Employees);
    EXPECT_EQ(ReadBytes("ZRPAYROL.DAT"), payroll);
    EXPECT_EQ(ReadBytes("ZREMPLOY.DAT"), staff);
    Main();
    MainWindow()->Unload();
    ResetMainWindow();
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace tools::test
