// stores/Payroll_test.cpp -- the payroll records at their exact sizes, recording a payroll
// and its chain, the withholding table, the EmpPRHist rows, and two workstations and a kill.
#include "stores/Payroll.h"

#include <set>
#include <tuple>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/ProcessLog.h"
#include "common/TestSupport.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "testing/ErrorOf.h"

namespace Payroll {
namespace {

using basic::PutI32;
using testsupport::ErrorOf;

// A hand-made row: every field a value of its own.
std::string RowBytes(uint8_t type, uint8_t period, uint8_t marital, int32_t low, int32_t high, int32_t pct,
                     int32_t amt, bool memory = false) {
    const size_t gap = memory ? 1 : 0;
    std::string b(memory ? 20 : 19, memory ? '\x77' : '\0');
    b[0] = static_cast<char>(type);
    b[1] = static_cast<char>(period);
    b[2] = static_cast<char>(marital);
    PutI32(b, 3 + gap, low);
    PutI32(b, 7 + gap, high);
    PutI32(b, 11 + gap, pct);
    PutI32(b, 15 + gap, amt);
    return b;
}

TEST(PayrollCodecTest, APayTabRowRoundTripsItsExact19Bytes) {
    const std::string bytes = RowBytes(1, 7, 1, 1000000, 2500000, 55000, 12345);
    const PayTabRec row = DecodePayTab(bytes);
    EXPECT_EQ(row, (PayTabRec{1, 7, 1, 1000000, 2500000, 55000, 12345}));
    EXPECT_EQ(EncodePayTab(row), bytes);
    EXPECT_EQ(EncodePayTab(row).size(), 19u);
}

// The file form and the memory form of one entry, each made by hand from the layouts.
struct HandMade {
    std::string file = std::string(303, '\0');
    std::string memory = std::string(320, '\x77');   // gap bytes: anything
    HandMade() {
        const int32_t head[] = {739500, 12, 4550, 47500};
        for (size_t k = 0; k < 4; ++k) PutI32(file, 4 * k, head[k]), PutI32(memory, 4 * k, head[k]);
        file[16] = memory[16] = 1;
        for (size_t k = 0; k < 6; ++k) {
            PutI32(file, 17 + 4 * k, 100 + static_cast<int32_t>(k));
            PutI32(memory, 20 + 4 * k, 100 + static_cast<int32_t>(k));
        }
        for (size_t k = 0; k < 3; ++k) {
            const auto t = static_cast<uint8_t>(k);
            file.replace(41 + 19 * k, 19, RowBytes(t, 1, 1, 10 * (t + 1), 20 * (t + 1), 30 + t, 40 + t));
            memory.replace(44 + 20 * k, 20, RowBytes(t, 1, 1, 10 * (t + 1), 20 * (t + 1), 30 + t, 40 + t, true));
        }
        std::string tax(158, '\0');
        for (size_t k = 0; k < 156; ++k) tax[k] = static_cast<char>(k + 1);
        tax[156] = 1;   // savings_is_401K
        file.replace(98, 158, tax);
        memory.replace(104, 158, tax);
        // The pay block: file offsets, then where the memory form puts them.
        const std::pair<size_t, size_t> bytes1[] = {{0, 0}, {1, 1}, {2, 2}, {7, 8}, {12, 16}, {13, 17}, {22, 28}};
        const std::pair<size_t, size_t> words[] = {{3, 4},   {8, 12},  {14, 20}, {18, 24}, {23, 32},
                                                   {27, 36}, {31, 40}, {35, 44}, {39, 48}};
        uint8_t b = 1;
        for (auto [f, m] : bytes1) file[256 + f] = memory[264 + m] = static_cast<char>(b++);
        int32_t w = 1000;
        for (auto [f, m] : words) PutI32(file, 256 + f, w), PutI32(memory, 264 + m, w), w += 1111;
        PutI32(file, 299, 606);
        PutI32(memory, 316, 606);
    }
};

TEST(PayrollCodecTest, AnEntryRoundTripsItsExact303BytesAndTheMemoryForm) {
    const HandMade h;
    const PayrollRec rec = DecodePayroll(h.file);
    EXPECT_EQ(rec.PayrollDate, 739500);
    EXPECT_EQ(rec.EmpNumber, 12);
    EXPECT_EQ(rec.Hours, 4550);
    EXPECT_EQ(rec.GrossPay, 47500);
    EXPECT_EQ(rec.PayPeriod, 1);
    EXPECT_EQ(rec.FICA, 100);
    EXPECT_EQ(rec.LocalIncomeTax, 105);
    EXPECT_EQ(rec.PayTabRow[2], (PayTabRec{2, 1, 1, 30, 60, 32, 42}));
    EXPECT_EQ(rec.TaxInfo.savings_is_401K, 1);
    EXPECT_EQ(rec.PayInfo.MaritalStatus, 1);
    EXPECT_EQ(rec.PayInfo.OvertimeExempt, 7);
    EXPECT_EQ(rec.PayInfo.Wage, 1000);
    EXPECT_EQ(rec.PayInfo.CommissionOnAmount, 1000 + 8 * 1111);
    EXPECT_EQ(rec.PrevOffset, 606);
    EXPECT_EQ(EncodePayroll(rec), h.file);

    const PayrollRec fromMemory = DecodePayrollMemory(h.memory);
    EXPECT_EQ(EncodePayroll(fromMemory), h.file);
    std::string memory = EncodePayrollMemory(rec);
    ASSERT_EQ(memory.size(), 320u);
    EXPECT_EQ(EncodePayroll(DecodePayrollMemory(memory)), h.file);
    // Field by field where the memory form puts them (its gaps are written 0).
    for (size_t k = 0; k < 320; ++k)
        if (h.memory[k] != '\x77') {
            EXPECT_EQ(memory[k], h.memory[k]) << "byte " << k;
        }
}

class PayrollFileTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        std::string emps;
        for (auto [n, name] : {std::pair{7, "ANN"}, std::pair{8, "BOB"}}) {
            common::EmployeeRec e;
            e.EmpNumber = n;
            e.EmpName = std::string(name) + std::string(32 - std::string(name).size(), '\0');
            emps += common::EncodeEmployee(e);
        }
        WriteBytes(common::EmployeeFileName, emps);
        common::LoadEmployees();
    }
    void TearDown() override {
        common::ResetDatabase();
        common::EmployeeTable.clear();
        common::EmpExtrasTable.clear();
        common::NumEmployees = -1;
        DataDirTest::TearDown();
    }
    static PayrollRec Entry(int32_t emp, int32_t day, int32_t gross) {
        PayrollRec r;
        r.EmpNumber = emp;
        r.PayrollDate = day;
        r.GrossPay = gross;
        return r;
    }
    int32_t Record(int32_t index, int32_t day, int32_t gross = 10000) {
        PayrollRec r = Entry(common::EmployeeTable[static_cast<size_t>(index)].EmpNumber, day, gross);
        int32_t offset = -2;
        EXPECT_EQ(RecordPayroll(r, index, offset), Recorded::Saved);
        return offset;
    }
    int32_t HeadOnFile(size_t slot) const { return basic::GetI32(ReadBytes(common::EmployeeFileName), slot * 199 + 195); }
    std::vector<int32_t> Chain(int32_t head, int32_t emp = 7) const {
        std::vector<int32_t> offsets;
        WalkChain(emp, head, [&](int32_t off, const PayrollRec&) {
            offsets.push_back(off);
            return true;
        });
        return offsets;
    }
};

TEST_F(PayrollFileTest, EntriesAreAppendedAndChainedPerEmployeeNewestFirst) {
    EXPECT_EQ(Record(0, 739000), 0);
    EXPECT_EQ(DecodePayroll(ReadBytes(PayrollFileName)).PrevOffset, -1);
    EXPECT_EQ(HeadOnFile(0), 0);
    EXPECT_EQ(Record(1, 739000), 303);
    EXPECT_EQ(Record(0, 739007), 606);
    EXPECT_EQ(Record(1, 739007), 909);
    EXPECT_EQ(Chain(HeadOnFile(0)), (std::vector<int32_t>{606, 0}));
    EXPECT_EQ(Chain(HeadOnFile(1), 8), (std::vector<int32_t>{909, 303}));
    EXPECT_EQ(common::EmployeeTable[1].LastPayrollOffset, 909);
    // A piece of a record at the end is written over.
    WriteBytes(PayrollFileName, ReadBytes(PayrollFileName) + std::string(100, '\x55'));
    EXPECT_EQ(Record(0, 739014), 1212);
    EXPECT_EQ(ReadBytes(PayrollFileName).size(), 1515u);
    EXPECT_EQ(Chain(HeadOnFile(0)), (std::vector<int32_t>{1212, 606, 0}));
}

// A slot an append was killed in after the file grew (zeros and the cut mark, a "day" of
// 0) is no payroll to the readers of dated entries, whatever range they ask for.
TEST_F(PayrollFileTest, TheDatedEntriesPassASlotMarkedCutOver) {
    std::string slot(PayrollRecLen, '\0');
    slot.replace(PayrollRecLen - files::CutRecordMark.size(), files::CutRecordMark.size(), files::CutRecordMark);
    WriteBytes(PayrollFileName, EncodePayroll(Entry(7, 739000, 100)) + slot + EncodePayroll(Entry(7, 739007, 100)));
    const DatedEntries d = ReadDatedEntries(-10, 800000);
    EXPECT_TRUE(d.Of(0).empty());
    EXPECT_EQ(d.Of(7), (std::vector<int64_t>{0, 2}));
}

TEST_F(PayrollFileTest, TheHeadComesFromTheEmployeeFileNotFromTheTable) {
    Record(0, 739000);
    // Another workstation records for ANN: its entry and head are on file, not in our table.
    std::string payroll = ReadBytes(PayrollFileName);
    PayrollRec theirs = Entry(7, 739001, 5000);
    theirs.PrevOffset = 0;
    WriteBytes(PayrollFileName, payroll + EncodePayroll(theirs));
    std::string emps = ReadBytes(common::EmployeeFileName);
    basic::PutI32(emps, 195, 303);
    WriteBytes(common::EmployeeFileName, emps);
    EXPECT_EQ(common::EmployeeTable[0].LastPayrollOffset, 0);
    EXPECT_EQ(Record(0, 739002), 606);
    EXPECT_EQ(Chain(HeadOnFile(0)), (std::vector<int32_t>{606, 303, 0}));
}

TEST_F(PayrollFileTest, AHeldFileCanBeGivenUpAndNothingIsWritten) {
    files::File held = files::File::Open(Path(PayrollFileName), files::Mode::Binary, files::Access::ReadWrite,
                                         files::Lock::ReadWrite, 303);
    ui_.ExpectMsgBox("Payroll file locked by another user.\r\nClick OK to try again, or Cancel to stop without saving.",
                     ui::vbCancel);
    PayrollRec r = Entry(7, 739000, 100);
    int32_t offset = -2;
    EXPECT_EQ(RecordPayroll(r, 0, offset), Recorded::Cancelled);
    EXPECT_EQ(ui_.Messages().back().Title, "Error 70: Permission denied");
    held.Close();
    EXPECT_EQ(ReadBytes(PayrollFileName), "");
    EXPECT_EQ(HeadOnFile(0), -1);
}

TEST_F(PayrollFileTest, AnEmployeeNoLongerInItsSlotGetsNoEntryInAnyChain) {
    std::string emps = ReadBytes(common::EmployeeFileName);
    basic::PutI32(emps, 0, 0);   // another workstation deleted ANN
    WriteBytes(common::EmployeeFileName, emps);
    ui_.ExpectMsgBox(ui::vbOK);
    PayrollRec r = Entry(7, 739000, 100);
    int32_t offset = -2;
    EXPECT_EQ(RecordPayroll(r, 0, offset), Recorded::Failed);
    EXPECT_EQ(ReadBytes(PayrollFileName), "");
}

TEST_F(PayrollFileTest, ChainWalksStopAtCyclesBadOffsetsAndTheFileEnd) {
    // 0 <- 303 <- 606, and 606's older link bent back to 303... and other damage.
    auto withPrev = [](int32_t prev) {
        PayrollRec r = Entry(7, 739000, 1);
        r.PrevOffset = prev;
        return EncodePayroll(r);
    };
    WriteBytes(PayrollFileName, withPrev(-1) + withPrev(606) + withPrev(303) + withPrev(5000) + withPrev(100));
    const struct {
        int32_t head;
        std::vector<int32_t> visited;
    } cases[] = {
        {606, {606, 303}},   // a cycle: each entry once
        {909, {909}},        // an offset past the end
        {1212, {1212}},      // an offset off the record boundary
        {0, {0}},
        {-1, {}},
        {1515, {}},          // a head past the end
    };
    for (const auto& c : cases) EXPECT_EQ(Chain(c.head), c.visited) << "head " << c.head;
    EXPECT_EQ(Chain(0).size(), 1u);
}

TEST_F(PayrollFileTest, TheWithholdingTableIsReadWholeRowsInFileOrder) {
    EXPECT_TRUE(ReadPayTab().empty());   // no file: an empty table
    WriteBytes(PayTabFileName, "");
    EXPECT_TRUE(ReadPayTab().empty());
    WriteBytes(PayTabFileName, RowBytes(0, 1, 0, 0, 9999, 100000, 0) + RowBytes(2, 1, 1, 5, 6, 7, 8) +
                                   std::string(12, '\x01'));
    const std::vector<PayTabRec> rows = ReadPayTab();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (PayTabRec{2, 1, 1, 5, 6, 7, 8}));
}

TEST_F(PayrollFileTest, EmpPRHistKeepsOneRowPerDateAndYearSumsCompareDates) {
    EXPECT_TRUE(StorePayrollExtras(7, "01/05/2026", 1, 2, 3));   // no database: nothing to do
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    ASSERT_TRUE(StorePayrollExtras(7, "12/31/2025", 1000, 1, 1));
    ASSERT_TRUE(StorePayrollExtras(7, "01/05/2026", 500, 20, 3));
    ASSERT_TRUE(StorePayrollExtras(7, "01/05/2026", 400, 30, 4));   // the same date again: replaced
    ASSERT_TRUE(StorePayrollExtras(7, "11/30/2026", 100, 0, 6));
    ASSERT_TRUE(StorePayrollExtras(8, "06/30/2026", 9999, 9999, 9999));
    data::Recordset& rs = common::de2().Run("EmpPRHist");
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(7)));
    int rows = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) ++rows;
    rs.Close();
    EXPECT_EQ(rows, 3);
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 1, 1));
    const int32_t yearStart = common::DateToFile(serial);
    // "12/31/2025" >= "01/01/2026" as texts; as dates it is last year.
    EXPECT_EQ(PayrollExtrasSince(7, yearStart), (std::array<int64_t, 3>{500, 30, 10}));
}

// The table as it was first read, through the table's own recordset: the reference the
// reading of the rows one at a time is held to.
ExtrasTable ExtrasThroughTheRecordset() {
    ExtrasTable extras;
    data::Recordset& rs = common::de2().Run("EmpPRHist");
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        if (rs["EmployeeNumber"].IsNull() || rs["PayrollDate"].IsNull()) continue;
        std::array<int64_t, 3> x{};
        const char* columns[] = {"AdditionalFederal", "AdditionalState", "AdditionalLocal"};
        for (size_t k = 0; k < 3; ++k)
            if (!rs[columns[k]].IsNull()) x[k] = rs[columns[k]].Long();
        extras.emplace(std::make_pair(rs["EmployeeNumber"].Long(), rs["PayrollDate"].Text()), x);
    }
    rs.Close();
    return extras;
}

// A year of weekly rows of five employees, two hired mid-year, a week nobody was paid and a
// week of no additional amounts, beside rows a hand or another program left: two of one
// employee and date, empty amounts, no employee or date, a date not written "mm/dd/yyyy".
TEST_F(PayrollFileTest, TheExtrasTableHoldsWhatTheTablesRecordsetHolds) {
    EXPECT_TRUE(ReadExtrasTable().empty());   // no database
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    data::Connection& db = common::de2().Conn();
    EXPECT_TRUE(ReadExtrasTable().empty());
    {
        data::Transaction rows(db);
        for (int week = 0; week < 52; ++week) {
            if (week == 30) continue;
            const std::string date = basic::Format(basic::DateSerial(2026, 1, 2) + 7 * week, "mm/dd/yyyy");
            for (int emp = 1; emp <= 5; ++emp) {
                if ((emp == 3 && week < 20) || (emp == 5 && week < 40)) continue;
                const int amount = week == 10 ? 0 : 100 * emp + week;
                db.Execute("insert into EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal, AdditionalState, "
                           "AdditionalLocal, NetPay) values (?, ?, ?, ?, ?, ?)",
                           {emp, date, amount, amount / 2, emp % 2, 50000 + week});
            }
        }
        db.Execute("insert into EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal) values (2, '01/09/2026', 7777)");
        db.Execute("insert into EmpPRHist (EmployeeNumber, PayrollDate) values (6, '02/06/2026')");
        db.Execute("insert into EmpPRHist (EmployeeNumber, AdditionalFederal) values (6, 5)");
        db.Execute("insert into EmpPRHist (PayrollDate, AdditionalFederal) values ('02/06/2026', 5)");
        db.Execute("insert into EmpPRHist (EmployeeNumber, PayrollDate, AdditionalLocal) values (4, '2/6/2026', 9)");
        rows.Commit();
    }
    const ExtrasTable got = ReadExtrasTable();
    EXPECT_EQ(got, ExtrasThroughTheRecordset());
    EXPECT_EQ(got.size(), 51u * 3 + 31 + 12 + 2);
    EXPECT_EQ(got.at({2, "01/09/2026"}), (std::array<int64_t, 3>{201, 100, 0}));   // the first row stays
    EXPECT_EQ(got.at({6, "02/06/2026"}), (std::array<int64_t, 3>{}));
    EXPECT_EQ(got.at({4, "2/6/2026"}), (std::array<int64_t, 3>{0, 0, 9}));

    db.Execute("ALTER TABLE EmpPRHist DROP COLUMN AdditionalLocal");
    EXPECT_EQ(ErrorOf([] { ReadExtrasTable(); }), 3265);
}

// ---- Two workstations, and a kill -------------------------------------------------------

TEST_F(PayrollFileTest, TwoWorkstationsRecordingForOneEmployeeKeepBothInItsChain) {
    constexpr int PerChild = 15;
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                os::UseSystemClock();
                common::LogFileNum = -1;
                for (int k = 0; k < 1000; ++k) ui_.ExpectMsgBox(ui::vbOK);   // "try again"
                common::LoadEmployees();   // loaded once, as a workstation does at start
                for (int k = 0; k < PerChild && code == 0; ++k) {
                    usleep(20000);
                    PayrollRec r = Entry(7, 739000 + 100 * c + k, 1000);
                    int32_t offset = -1;
                    if (RecordPayroll(r, 0, offset) != Recorded::Saved) code = 1;
                }
            } catch (...) {
                code = 9;
            }
            _exit(code);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(ReadBytes(PayrollFileName).size(), 303u * 2 * PerChild);
    EXPECT_EQ(Chain(HeadOnFile(0)).size(), 2u * PerChild);
}

TEST_F(PayrollFileTest, AKillDuringASaveLeavesAChainThatReadsWhole) {
    for (int round = 0; round < 6; ++round) {
        common::test::KillWhileWriting(40000 + 9000 * round, [] {
            for (int k = 0;; ++k) {
                PayrollRec r = Entry(7, 739000 + k, 1000 + k);
                int32_t offset = -1;
                RecordPayroll(r, 0, offset);
            }
        });
        const int64_t records = static_cast<int64_t>(ReadBytes(PayrollFileName).size() / 303);
        const std::vector<int32_t> chain = Chain(HeadOnFile(0));
        // Every entry in the chain is whole and the employee's; at most the one being
        // written when a kill came is in no chain.
        EXPECT_LE(records - static_cast<int64_t>(chain.size()), round + 1) << "round " << round;
        WalkChain(7, HeadOnFile(0), [](int32_t, const PayrollRec& r) {
            EXPECT_EQ(r.EmpNumber, 7);
            EXPECT_GE(r.GrossPay, 1000);
            return true;
        });
        common::LoadEmployees();
    }
    EXPECT_GT(Chain(HeadOnFile(0)).size(), 0u);   // the saves got somewhere
}

// ---- Damaged chains --------------------------------------------------------------------

// The chain of employee `emp` from `head` as the bytes hold it, link by link, with what
// makes it unsound: an entry of another employee, an undated one, a link to itself or to
// an entry met before, an offset outside the file's whole entries.
std::string ChainFaults(const std::string& file, int32_t emp, int32_t head) {
    std::string faults;
    std::set<int32_t> seen;
    for (int32_t at = head; at != -1;) {
        if (at < 0 || at % 303 != 0 || static_cast<size_t>(at) + 303 > file.size())
            return faults + "outside " + std::to_string(at) + "; ";
        if (!seen.insert(at).second) return faults + "cycle at " + std::to_string(at) + "; ";
        const PayrollRec r = DecodePayroll(std::string_view(file).substr(static_cast<size_t>(at)));
        if (r.EmpNumber != emp) faults += "foreign " + std::to_string(at) + "; ";
        if (r.PayrollDate == -1) faults += "undated " + std::to_string(at) + "; ";
        if (r.PrevOffset == at) return faults + "self-link at " + std::to_string(at) + "; ";
        at = r.PrevOffset;
    }
    return faults;
}

constexpr const char* BrokenTold =
    " is damaged: its newest entry is not one of this employee's.\r\nThis payroll starts a new history. Run Rebuild "
    "P/R History Pointers in Zelm Tools to join the older payrolls to it.";

TEST_F(PayrollFileTest, AHeadThatIsNoWholeEntryOfTheEmployeeStartsANewChainAndIsToldOnce) {
    // 0 and 303 are ANN's (7), 606 BOB's (8), 909 a dead entry.
    PayrollRec older = Entry(7, 739000, 100), newer = Entry(7, 739007, 200), bob = Entry(8, 739000, 300);
    newer.PrevOffset = 0;
    PayrollRec dead = Entry(-1, -1, 0);
    const std::string file = EncodePayroll(older) + EncodePayroll(newer) + EncodePayroll(bob) + EncodePayroll(dead);
    const struct {
        int32_t head;
        const char* what;
    } cases[] = {
        {1212, "the append offset itself"}, {5000, "past the end of a cut file"}, {100, "off the record boundary"},
        {606, "another employee's entry"},  {909, "a dead entry"},              {-7, "a negative offset"},
    };
    for (const auto& c : cases) {
        WriteBytes(PayrollFileName, file);
        std::string emps = ReadBytes(common::EmployeeFileName);
        PutI32(emps, 195, c.head);
        WriteBytes(common::EmployeeFileName, emps);
        common::LoadEmployees();
        ui_.ExpectMsgBox("The payroll history of ANN" + std::string(BrokenTold), ui::vbOK);
        EXPECT_EQ(Record(0, 739014, 400), 1212) << c.what;
        EXPECT_EQ(HeadOnFile(0), 1212) << c.what;
        EXPECT_EQ(DecodePayroll(ReadBytes(PayrollFileName).substr(1212)).PrevOffset, -1) << c.what;
        // The next recording finds a sound head: nothing more is told.
        EXPECT_EQ(Record(0, 739021, 500), 1515) << c.what;
        const std::string after = ReadBytes(PayrollFileName);
        EXPECT_EQ(ChainFaults(after, 7, HeadOnFile(0)), "") << c.what;
        EXPECT_EQ(Chain(HeadOnFile(0)), (std::vector<int32_t>{1515, 1212})) << c.what;
        EXPECT_EQ(after.substr(0, 1212), file) << c.what;   // the older entries stay for the rebuild
        EXPECT_EQ(ui_.Leftover(), "") << c.what;
    }
}

TEST_F(PayrollFileTest, ACutFileThenFiveRecordingsPerEmployeeLinkNoForeignEntryCycleOrItself) {
    // Six entries each, alternating; the heads at 3030 (ANN) and 3333 (BOB).
    std::string file;
    for (int k = 0; k < 12; ++k) {
        PayrollRec r = Entry(k % 2 ? 8 : 7, 739000 + 7 * (k / 2), 1000 + k);
        r.PrevOffset = k < 2 ? -1 : (k - 2) * 303;
        file += EncodePayroll(r);
    }
    std::string emps = ReadBytes(common::EmployeeFileName);
    PutI32(emps, 195, 3030);
    PutI32(emps, 199 + 195, 3333);
    WriteBytes(common::EmployeeFileName, emps);
    // A copy cut short: seven whole entries and a piece of the eighth.
    WriteBytes(PayrollFileName, file.substr(0, 7 * 303 + 120));
    common::LoadEmployees();
    ui_.ExpectMsgBox("The payroll history of ANN" + std::string(BrokenTold), ui::vbOK);
    ui_.ExpectMsgBox("The payroll history of BOB" + std::string(BrokenTold), ui::vbOK);
    for (int round = 0; round < 5; ++round)
        for (int32_t index : {0, 1}) Record(index, 739100 + round, 7000 + round);
    EXPECT_EQ(ui_.Leftover(), "");
    const std::string after = ReadBytes(PayrollFileName);
    ASSERT_EQ(after.size(), 17u * 303);
    for (size_t slot : {size_t(0), size_t(1)}) {
        const int32_t emp = slot == 0 ? 7 : 8;
        EXPECT_EQ(ChainFaults(after, emp, HeadOnFile(slot)), "") << "employee " << emp;
        EXPECT_EQ(Chain(HeadOnFile(slot), emp).size(), 5u) << "employee " << emp;
    }
}

TEST_F(PayrollFileTest, AWalkStopsAtAnotherEmployeesEntryAndSaysSoInTheLog) {
    common::LogFileNum = common::OpenLogFile();
    const std::string log = files::FileOf(common::LogFileNum).Path();
    // ANN's 606 links to BOB's 303, which links to ANN's 0.
    PayrollRec a0 = Entry(7, 739000, 1), b = Entry(8, 739000, 2), a2 = Entry(7, 739007, 3);
    b.PrevOffset = 0;
    a2.PrevOffset = 303;
    WriteBytes(PayrollFileName, EncodePayroll(a0) + EncodePayroll(b) + EncodePayroll(a2));
    EXPECT_EQ(Chain(606), (std::vector<int32_t>{606}));
    common::CloseFile(common::LogFileNum);
    common::LogFileNum = -1;
    EXPECT_NE(testsupport::ReadFileBytes(log).find(
                  "WalkChain: the payroll chain of employee 7 stops at offset 303: an entry of employee 8."),
              std::string::npos)
        << testsupport::ReadFileBytes(log);
}

TEST_F(PayrollFileTest, AnUndatedEntryIsPassedOverByEveryWalkAndTidiedByTheNextRecording) {
    // A recording cut off after its head moved: 303 is undated, at ANN's head.
    PayrollRec first = Entry(7, 739000, 100), cut = Entry(7, -1, 200);
    cut.PrevOffset = 0;
    WriteBytes(PayrollFileName, EncodePayroll(first) + EncodePayroll(cut));
    std::string emps = ReadBytes(common::EmployeeFileName);
    PutI32(emps, 195, 303);
    WriteBytes(common::EmployeeFileName, emps);
    common::LoadEmployees();
    EXPECT_EQ(Chain(HeadOnFile(0)), (std::vector<int32_t>{0}));
    EXPECT_EQ(Record(0, 739007, 300), 606);
    const std::string after = ReadBytes(PayrollFileName);
    EXPECT_EQ(DecodePayroll(after.substr(606)).PrevOffset, 0);   // round the cut entry
    const PayrollRec gone = DecodePayroll(after.substr(303));
    EXPECT_EQ(std::make_tuple(gone.PayrollDate, gone.EmpNumber, gone.PrevOffset), std::make_tuple(-1, -1, -1));
    EXPECT_EQ(ChainFaults(after, 7, HeadOnFile(0)), "");
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace Payroll
