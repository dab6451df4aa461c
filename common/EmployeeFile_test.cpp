// common/EmployeeFile_test.cpp -- writing the employee file: one employee, a new one, a freed
// slot, the whole file, the database extras, and two workstations at once.
#include "common/Employees.h"

#include "platform/files/Files.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "common/TestSupport.h"
#include "platform/basic/Bytes.h"
#include "platform/data/Recordset.h"

namespace common::test {
namespace {

// Builds employee files byte by byte, runs the load, save, add and delete calls on them, and
// compares both the file and the loaded table afterwards. Another workstation is played by
// overwriting the file after LoadEmployees, or in the later tests by a second process. The calls
// share the global EmployeeTable, EmpExtrasTable and NumEmployees, so a test loads before it saves
// and the fixture clears them at the end. New employees take their number from the system record,
// which the fixture writes with 50 as the next one.
std::string Employee(int32_t number, const std::string& name, int32_t lastPayroll = -1) {
    EmployeeRec e;
    e.EmpNumber = number;
    // Padding first and cutting afterwards gives exactly 32 characters for a name of any length,
    // filled with zero bytes.
    e.EmpName = name + NullString(32);
    e.EmpName.resize(32);
    e.DateHired = 739000;
    e.LastPayrollOffset = lastPayroll;
    return EncodeEmployee(e);
}

// Slots count from 1 here, while table indexes count from 0: slot 3 starts at byte 398 and is
// EmployeeTable[2]. The number is the first field of the 199-byte record.
int32_t NumberAt(const std::string& file, size_t slot) { return basic::GetI32(file, (slot - 1) * 199); }

class EmployeeFileTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SysRec = {};
        SysRec.next_employee_number = 50;
        // AddNewEmployee takes its number from this file, so the first new employee in a test gets
        // 50 and leaves 51 behind.
        WriteBytes("ZRSYSTEM.DAT", EncodeSysRec(SysRec));
    }
    void TearDown() override {
        ResetDatabase();
        EmployeeTable.clear();
        EmpExtrasTable.clear();
        // -1 means that no table is loaded, which is different from 0, a loaded file without
        // records.
        NumEmployees = -1;
        DataDirTest::TearDown();
    }
    // Reads the file and not SysRec, because the number may have been raised by another process.
    int32_t NextNumberOnFile() const { return DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")).next_employee_number; }
};

TEST(EmpPayInfoRecTest, RoundTripsItsExact43Bytes) {
    std::string bytes(43, '\0');
    bytes[0] = 1;                       // married
    bytes[1] = static_cast<char>(200);  // exemptions, unsigned
    bytes[2] = 1;
    basic::PutI32(bytes, 3, 1850);
    bytes[7] = 1;
    basic::PutI32(bytes, 8, -5);
    bytes[12] = 2;
    bytes[13] = 3;
    basic::PutI32(bytes, 14, 25000);
    basic::PutI32(bytes, 18, 4500);
    bytes[22] = 1;
    basic::PutI32(bytes, 23, 1000);
    // Four different bytes, so a field read or written in the wrong byte order would not pass.
    basic::PutI32(bytes, 27, 0x01020304);
    basic::PutI32(bytes, 31, 750);
    basic::PutI32(bytes, 35, -7);
    basic::PutI32(bytes, 39, 123456);
    const EmpPayInfoRec p = DecodeEmpPayInfo(bytes);
    EXPECT_EQ(p.NumExemptions, 200);
    EXPECT_EQ(p.Wage, 1850);
    EXPECT_EQ(p.Salary, -5);
    EXPECT_EQ(p.SalaryPeriod, 2);
    EXPECT_EQ(p.CommissionPeriod, 3);
    EXPECT_EQ(p.Commission, 25000);
    EXPECT_EQ(p.OvertimeExempt, 1);
    EXPECT_EQ(p.PayReserved1, 0x01020304);
    EXPECT_EQ(p.PayReserved2, -7);
    EXPECT_EQ(p.CommissionOnAmount, 123456);
    // Comparing the whole block also covers the fields that are not checked one by one above, such
    // as those at offsets 18, 23 and 31.
    EXPECT_EQ(EncodeEmpPayInfo(p), bytes);
    // The same block sits at offset 142 of the employee record.
    std::string rec(199, '\0');
    // The block takes bytes 142 to 184. The reserved field that a later test sets at 185 follows
    // directly.
    rec.replace(142, 43, bytes);
    EXPECT_EQ(DecodeEmployee(rec).PayInfo, p);
}

TEST_F(EmployeeFileTest, AnEmptyOrDamagedFileLoadsItsWholeRecordsOnly) {
    WriteBytes(EmployeeFileName, "");
    LoadEmployees();
    EXPECT_EQ(NumEmployees, 0);
    EXPECT_TRUE(EmployeeTable.empty());
    // One whole record and 120 bytes of a second: only the first counts, and the rest must be
    // reported in the log.
    WriteBytes(EmployeeFileName, Employee(1, "ANN") + Employee(2, "BOB").substr(0, 120));
    LogFileNum = OpenLogFile();
    LoadEmployees();
    EXPECT_EQ(NumEmployees, 1);
    EXPECT_EQ(EmpExtrasTable.size(), 1u);
    int fp = LogFileNum;
    CloseFile(fp);
    LogFileNum = -1;
    bool logged = false;
    // Searches every file in the data directory, so the test does not depend on the log's name.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        if (testsupport::ReadFileBytes(entry.path().string()).find("partial record of 120 bytes") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
    // A new employee takes the place of the cut record, never its bytes.
    int32_t index = -1;
    ASSERT_EQ(AddNewEmployee("CAROL", index), EmpWrite::Saved);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(ReadBytes(EmployeeFileName).size(), 2u * 199);
}

// A slot an append was killed in (grown, marked as cut, its record never written) loads as
// a free slot, and the next new employee takes it whole.
TEST_F(EmployeeFileTest, ASlotMarkedCutLoadsAsAFreeSlot) {
    std::string slot(199, '\0');
    // The mark sits in the last bytes of the slot, and the rest stays zero as in a record that was
    // never written.
    slot.replace(199 - files::CutRecordMark.size(), files::CutRecordMark.size(), files::CutRecordMark);
    WriteBytes(EmployeeFileName, Employee(1, "ANN") + slot + Employee(2, "BOB"));
    LoadEmployees();
    ASSERT_EQ(NumEmployees, 3);
    // The mark does not reach the table: the slot encodes as plain zeros, like one freed by a
    // delete.
    EXPECT_EQ(EncodeEmployee(EmployeeTable[1]), std::string(199, '\0'));
    int32_t index = -1;
    ASSERT_EQ(AddNewEmployee("CAROL", index), EmpWrite::Saved);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(files::IsCutRecord(ReadBytes(EmployeeFileName).substr(199, 199)));
}

TEST_F(EmployeeFileTest, SavingOneEmployeeRewritesItsSlotOnlyAndKeepsReservedBytes) {
    std::string middle = Employee(8, "BOB");
    // Puts values into the reserved fields at 185 and 193 and, at 142 + 27 = 169, into
    // PayReserved1. The program has no use for them in this test but must write them back as they
    // were.
    basic::PutI32(middle, 185, 11);
    basic::PutI16(middle, 193, -3);
    basic::PutI32(middle, 142 + 27, 99);
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + middle + Employee(9, "CAROL"));
    LoadEmployees();
    ASSERT_EQ(NumEmployees, 3);
    EmployeeTable[1].PayInfo.Wage = 2250;
    EmployeeTable[0].PayInfo.Wage = 1;   // changed in memory, not saved
    ASSERT_EQ(SaveEmployee(1), EmpWrite::Saved);
    const std::string file = ReadBytes(EmployeeFileName);
    std::string expected = middle;
    // The wage lies 3 bytes into the pay block, at 145. It is the only difference allowed in the
    // saved slot.
    basic::PutI32(expected, 142 + 3, 2250);
    EXPECT_EQ(file.substr(0, 199), Employee(7, "ANN"));
    EXPECT_EQ(file.substr(199, 199), expected);
    EXPECT_EQ(file.substr(398), Employee(9, "CAROL"));
}

TEST_F(EmployeeFileTest, ASaveKeepsWhatAnotherWorkstationWroteMeanwhile) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN"));
    LoadEmployees();
    // Another workstation records a payroll: the chain head moves on file.
    WriteBytes(EmployeeFileName, Employee(7, "ANN", 606));
    EmployeeTable[0].PayInfo.Salary = 90000;
    // The save merges field by field: the salary was changed here and is written, while the chain
    // head was not changed here and keeps the 606 found on file.
    ASSERT_EQ(SaveEmployee(0), EmpWrite::Saved);
    const EmployeeRec onFile = DecodeEmployee(ReadBytes(EmployeeFileName));
    EXPECT_EQ(onFile.LastPayrollOffset, 606);
    EXPECT_EQ(onFile.PayInfo.Salary, 90000);
    EXPECT_EQ(EmployeeTable[0].LastPayrollOffset, 606);   // the table follows the file
    // This window's own head change is written.
    EmployeeTable[0].LastPayrollOffset = 909;
    ASSERT_EQ(SaveEmployee(0), EmpWrite::Saved);
    EXPECT_EQ(DecodeEmployee(ReadBytes(EmployeeFileName)).LastPayrollOffset, 909);
}

TEST_F(EmployeeFileTest, ASlotThatNoLongerHoldsTheEmployeeIsNotWritten) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN"));
    LoadEmployees();
    WriteBytes(EmployeeFileName, Employee(51, "ZED"));   // freed and reused elsewhere
    const std::string before = ReadBytes(EmployeeFileName);
    EmployeeTable[0].PayInfo.Wage = 5;
    ui_.ExpectMsgBox(ui::vbOK);
    // The slot is recognised by its employee number. It now holds 51 instead of 7, so the wage
    // meant for ANN must not land in ZED's record.
    EXPECT_EQ(SaveEmployee(0), EmpWrite::SlotTaken);
    EXPECT_NE(ui_.Messages().back().Prompt.find("Employee #000007 has been changed or deleted"), std::string::npos);
    EXPECT_EQ(ReadBytes(EmployeeFileName), before);
}

TEST_F(EmployeeFileTest, AFileHeldElsewhereIsAskedAboutAndReportedNotSaved) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN"));
    LoadEmployees();
    files::File other = files::File::Open(Path(EmployeeFileName), files::Mode::Binary, files::Access::Read,
                                          files::Lock::ReadWrite);
    EmployeeTable[0].PayInfo.Wage = 5;
    // Cancel ends the asking, and the save reports Failed instead of passing as done.
    ui_.ExpectMsgBox("ZREMPLOY.DAT locked by another user.\r\nClick OK to try again, or CANCEL to exit.", ui::vbCancel);
    EXPECT_EQ(SaveEmployee(0), EmpWrite::Failed);
    // The lock has to go before the test can read the file itself.
    other.Close();
    EXPECT_EQ(DecodeEmployee(ReadBytes(EmployeeFileName)).PayInfo.Wage, 0);
}

TEST_F(EmployeeFileTest, NewEmployeesTakeTheFirstFreeSlotOrAreAppended) {
    // With no file at all the first employee gets slot 1 and the next number.
    LoadEmployees();
    int32_t index = -1;
    ASSERT_EQ(AddNewEmployee("  smith, joe  ", index), EmpWrite::Saved);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(NumEmployees, 1);
    EXPECT_EQ(NextNumberOnFile(), 51);
    const EmployeeRec e = DecodeEmployee(ReadBytes(EmployeeFileName));
    EXPECT_EQ(e.EmpNumber, 50);
    EXPECT_EQ(TrimNull(e.EmpName), "smith, joe");   // the box makes capitals, not the store
    // The blanks around the name are dropped: 10 characters and 22 zero bytes fill the 32.
    EXPECT_EQ(e.EmpName, "smith, joe" + std::string(22, '\0'));
    EXPECT_EQ(e.SocSecNum, std::string(15, '\0'));
    // The test's clock stands at 24 December 2026, and the hire date is stored as a day number,
    // not as a serial.
    EXPECT_EQ(e.DateHired, int32_t(basic::DateSerial(2026, 12, 24)) + DayNumberBase);
    EXPECT_EQ(e.DateTerminated, -1);
    EXPECT_EQ(e.LastPayrollOffset, -1);
    EXPECT_EQ(e.PayInfo, EmpPayInfoRec{});
    // The bitwise or is 0 only when all three reserved fields are 0.
    EXPECT_EQ(e.Reserved1 | e.Reserved2 | e.Reserved3, 0);

    // A free slot in the middle is taken and the count stays.
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + std::string(199, '\0') + Employee(9, "CAROL"));
    LoadEmployees();
    ASSERT_EQ(AddNewEmployee("DAN", index), EmpWrite::Saved);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(NumEmployees, 3);
    // The number goes on from the system record and has nothing to do with the numbers in the
    // file: ANN is 7 and CAROL 9, yet DAN gets 51.
    EXPECT_EQ(NumberAt(ReadBytes(EmployeeFileName), 2), 51);
    EXPECT_EQ(ReadBytes(EmployeeFileName).size(), 3u * 199);
}

TEST_F(EmployeeFileTest, ANewEmployeeNeverTakesASlotAnotherWorkstationFilledMeanwhile) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + std::string(199, '\0'));
    LoadEmployees();
    // Meanwhile another workstation filled slot 2 and appended slot 3.
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(60, "EVE") + Employee(61, "FAY"));
    int32_t index = -1;
    ASSERT_EQ(AddNewEmployee("GUS", index), EmpWrite::Saved);
    // The loaded table still shows slot 2 as free, so the choice must have been made on the file
    // as it is now: slots 1 to 3 are taken and the new record becomes slot 4, index 3.
    EXPECT_EQ(index, 3);
    const std::string file = ReadBytes(EmployeeFileName);
    EXPECT_EQ(NumberAt(file, 2), 60);
    EXPECT_EQ(NumberAt(file, 3), 61);
    EXPECT_EQ(NumberAt(file, 4), 50);
    ASSERT_EQ(EmployeeTable.size(), 4u);   // the table is the file again
    EXPECT_EQ(EmployeeTable[2].EmpNumber, 61);
}

TEST_F(EmployeeFileTest, DeleteFreesTheSlotInPlaceUnlessItNowHasPayroll) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(8, "BOB") + Employee(9, "CAROL"));
    LoadEmployees();
    // Deleting fills the slot with zeros and leaves the file's length alone, so the slots behind
    // it keep their places and indexes.
    ASSERT_EQ(DeleteEmployee(1), EmpWrite::Saved);
    std::string file = ReadBytes(EmployeeFileName);
    ASSERT_EQ(file.size(), 3u * 199);
    EXPECT_EQ(file.substr(199, 199), std::string(199, '\0'));
    EXPECT_EQ(NumberAt(file, 3), 9);   // nobody moved
    EXPECT_EQ(EmployeeTable[1].EmpNumber, 0);

    // A payroll recorded for CAROL at another workstation since the load stops the delete.
    WriteBytes(EmployeeFileName, file.substr(0, 398) + Employee(9, "CAROL", 0));
    ui_.ExpectMsgBox("Can not delete - this employee has P/R info on file.", ui::vbOK);
    EXPECT_EQ(DeleteEmployee(2), EmpWrite::HasPayroll);
    EXPECT_EQ(NumberAt(ReadBytes(EmployeeFileName), 3), 9);
    // And a slot another workstation gave to someone else.
    WriteBytes(EmployeeFileName, Employee(70, "X") + file.substr(199));
    ui_.ExpectMsgBox(ui::vbOK);
    EXPECT_EQ(DeleteEmployee(0), EmpWrite::SlotTaken);
    EXPECT_EQ(NumberAt(ReadBytes(EmployeeFileName), 1), 70);
}

TEST_F(EmployeeFileTest, SaveAllDropsTheMarkedAndKeepsEveryoneElse) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(8, "BOB") + Employee(9, "CAROL"));
    LoadEmployees();
    // A number of -1 marks the employee to be dropped by SaveAllEmployees.
    EmployeeTable[1].EmpNumber = -1;
    EmployeeTable[2].PayInfo.Wage = 1500;
    // Meanwhile: CAROL's chain head moved and a fourth employee was appended.
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(8, "BOB") + Employee(9, "CAROL", 303) + Employee(60, "EVE"));
    ASSERT_TRUE(SaveAllEmployees());
    // The records behind a dropped one move up, so the old indexes no longer fit. The table
    // therefore counts as not loaded until the next LoadEmployees.
    EXPECT_EQ(NumEmployees, -1);
    const std::string file = ReadBytes(EmployeeFileName);
    // Four records were on file and BOB's is dropped. EVE was not in the loaded table and must
    // still be kept.
    ASSERT_EQ(file.size(), 3u * 199);
    EXPECT_EQ(NumberAt(file, 1), 7);
    const EmployeeRec carol = DecodeEmployee(file.substr(199, 199));
    EXPECT_EQ(carol.EmpNumber, 9);
    // CAROL's record joins both sides: the chain head 303 from the file and the wage 1500 from the
    // table.
    EXPECT_EQ(carol.LastPayrollOffset, 303);
    EXPECT_EQ(carol.PayInfo.Wage, 1500);
    EXPECT_EQ(NumberAt(file, 3), 60);
    // With the table not loaded nothing is written.
    WriteBytes(EmployeeFileName, "x");
    ASSERT_TRUE(SaveAllEmployees());
    EXPECT_EQ(ReadBytes(EmployeeFileName), "x");
    // The next load gives the former third employee index 1.
    WriteBytes(EmployeeFileName, file);
    LoadEmployees();
    EXPECT_EQ(EmployeeTable[1].EmpNumber, 9);
}

TEST_F(EmployeeFileTest, ExtrasLiveInTheDatabaseWhenThereIsOne) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(8, "BOB"));
    // Without the database: zeros, and a save writes the record alone.
    LoadEmployees();
    EXPECT_EQ(EmpExtrasTable, std::vector<EmpExtras>(2));
    EmpExtrasTable[0].AdditionalFederal = 500;
    ASSERT_EQ(SaveEmployee(0), EmpWrite::Saved);
    EXPECT_FALSE(Exists("Quorlix.mdb"));

    CreateDeliveredDatabase(Path("Quorlix.mdb"));
    // The delivered tables lack the columns the upgrade adds, so the database has to be opened
    // this way before the extras can be stored.
    OpenDatabase();
    ASSERT_TRUE(DbPresent);
    LoadEmployees();
    EXPECT_EQ(EmpExtrasTable[1], EmpExtras{});
    EmpExtrasTable[1] = {125, 250, 375, true};
    ASSERT_EQ(SaveEmployee(1), EmpWrite::Saved);   // no row yet: one is added
    LoadEmployees();
    EXPECT_EQ(EmpExtrasTable[1], (EmpExtras{125, 250, 375, true}));
    EXPECT_EQ(EmpExtrasTable[0], EmpExtras{});
    // Another workstation changes the local amount; this one the federal: both stay.
    data::Recordset& rs = de2().Run("EmpPRInfo");
    // Changes the row directly and leaves EmpExtrasTable with the old local amount of 375.
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(8)));
    rs["AdditionalLocal"] = data::Value(999);
    rs.Update();
    rs.Close();
    EmpExtrasTable[1].AdditionalFederal = 126;
    ASSERT_EQ(SaveEmployee(1), EmpWrite::Saved);
    LoadEmployees();
    // The extras merge like the record does: 126 comes from this table and 999 from the database,
    // although the table still held 375 when it was saved.
    EXPECT_EQ(EmpExtrasTable[1], (EmpExtras{126, 250, 999, true}));
    // The scheduler's routines leave the extras alone.
    EmployeeExtrasUsed = false;
    LoadEmployees();
    EXPECT_EQ(EmpExtrasTable[1], EmpExtras{});
    // The flag is global, so it has to be put back or the tests that follow would load without
    // extras.
    EmployeeExtrasUsed = true;
}

// ---- Two workstations ------------------------------------------------------------------

// Runs `body` in two child processes at once; each must end with 0. A hold that outlasts
// the quiet retries under this much contention is answered "try again", as the operator
// would.
void InTwoProcesses(ui::HeadlessBackend& ui, const std::function<int(int child)>& body) {
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        // The child starts with a copy of the parent's memory, but both children work on the same
        // files, as two workstations do.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                os::UseSystemClock();
                // The child must not write through a log number copied from the parent.
                LogFileNum = -1;
                // Each expectation answers one message, so a large stock is laid in for retries.
                // Any message other than the lock one is answered Cancel.
                for (int k = 0; k < 1000; ++k)
                    ui.ExpectMsgBox([](const ui::Message& m) {
                        if (m.Prompt.find("locked by another user") == std::string::npos) return ui::vbCancel;
                        // The low three bits hold the button set and the icon lies above them, so
                        // masking shows whether the way to try again is called Retry or OK.
                        return (m.Buttons & 7) == ui::vbRetryCancel ? ui::vbRetry : ui::vbOK;
                    });
                // Each child loads its own table. What it changes there stays unseen by the parent
                // and the other child, which meet only in the files.
                LoadEmployees();
                code = body(c);
            } catch (const std::exception& e) {
                fprintf(stderr, "child %d: %s\n", c, e.what());
                code = 9;
            } catch (...) {
                code = 9;
            }
            // Ends the child at once, without the destructors and exit handlers it copied from the
            // parent. The exit code is its only report, since a failed expectation in a child
            // would not be counted in the parent.
            _exit(code);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code, so this is checked separately.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(EmployeeFileTest, TwoWorkstationsAddingAtOnceGetDistinctNumbersAndSlots) {
    constexpr int PerChild = 25;
    // One employee and three free slots, so the two children compete for the same free slots
    // before they start to append.
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + std::string(199 * 3, '\0'));
    InTwoProcesses(ui_, [](int c) {
        for (int k = 0; k < PerChild; ++k) {
            usleep(25000);   // a clerk does not add employees in a tight loop
            int32_t index = -1;
            if (AddNewEmployee("CHILD" + std::to_string(c) + "-" + std::to_string(k), index) != EmpWrite::Saved)
                return 1;
        }
        return 0;
    });
    LoadEmployees();
    // 1 + 2 * 25 = 51 records: the four slots already there and 47 appended.
    ASSERT_EQ(NumEmployees, 1 + 2 * PerChild);   // the three free slots were used first
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (const EmployeeRec& e : EmployeeTable) {
        numbers.insert(e.EmpNumber);
        names.insert(TrimNull(e.EmpName));
    }
    EXPECT_EQ(numbers.size(), 1u + 2 * PerChild);
    EXPECT_EQ(names.size(), 1u + 2 * PerChild);
    // 50 numbers were handed out, from 50 to 99, so the next is 100. A number given twice or
    // skipped would show here.
    EXPECT_EQ(NextNumberOnFile(), 50 + 2 * PerChild);
}

TEST_F(EmployeeFileTest, APaySetUpSavedWhileTheOtherMovesTheChainHeadKeepsTheNewHead) {
    constexpr int Rounds = 40;
    WriteBytes(EmployeeFileName, Employee(7, "ANN"));
    InTwoProcesses(ui_, [](int c) {
        for (int k = 1; k <= Rounds; ++k) {
            usleep(25000);   // a clerk does not add employees in a tight loop
            if (c == 0) {
                // This child loaded its table once, before the loop, so its chain head is usually
                // behind the file. Each save must take the newer head from the file and not put
                // the old one back.
                EmployeeTable[0].PayInfo.Wage = k;              // the pay set-up window
            } else {
                LoadEmployees();                                 // the payroll recording
                EmployeeTable[0].LastPayrollOffset = 303 * k;
            }
            if (SaveEmployee(0) != EmpWrite::Saved) return 1;
        }
        return 0;
    });
    const EmployeeRec e = DecodeEmployee(ReadBytes(EmployeeFileName));
    // Both last values must survive together: a wage of 40 and a chain head of 303 * 40 = 12120.
    EXPECT_EQ(e.PayInfo.Wage, Rounds);
    EXPECT_EQ(e.LastPayrollOffset, 303 * Rounds);
}

TEST_F(EmployeeFileTest, ADeleteWhileTheOtherAddsAndRecordsLosesNobody) {
    constexpr int Adds = 20;
    WriteBytes(EmployeeFileName, Employee(7, "ANN") + Employee(8, "BOB") + Employee(9, "CAROL"));
    InTwoProcesses(ui_, [](int c) {
        if (c == 0) {
            for (int k = 0; k < Adds; ++k) {
                usleep(25000);   // a clerk does not add employees in a tight loop
                int32_t index = -1;
                if (AddNewEmployee("NEW" + std::to_string(k), index) != EmpWrite::Saved) return 1;
            }
            return 0;
        }
        // The freed slot may be taken by the other child's next new employee, which is allowed.
        if (DeleteEmployee(1) != EmpWrite::Saved) return 2;
        for (int k = 1; k <= Adds; ++k) {
            usleep(25000);   // a clerk does not add employees in a tight loop
            LoadEmployees();
            // Index 2 is still CAROL after the delete and the additions, because nobody moves to
            // another slot.
            EmployeeTable[2].LastPayrollOffset = 303 * k;
            if (SaveEmployee(2) != EmpWrite::Saved) return 3;
        }
        return 0;
    });
    LoadEmployees();
    std::set<std::string> names;
    for (const EmployeeRec& e : EmployeeTable)
        if (e.EmpNumber > 0) names.insert(TrimNull(e.EmpName));
    // ANN, CAROL and the 20 new ones make 22. Free slots have number 0 and are left out of the
    // count.
    EXPECT_EQ(names.size(), 2u + Adds);
    EXPECT_FALSE(names.count("BOB"));
    EXPECT_EQ(FindEmployee(9)->LastPayrollOffset, 303 * Adds);
    EXPECT_EQ(FindEmployee(7)->LastPayrollOffset, -1);
}

TEST_F(EmployeeFileTest, AKillDuringWritesLeavesWholeRecords) {
    WriteBytes(EmployeeFileName, Employee(7, "ANN"));
    for (int round = 0; round < 5; ++round) {
        // The delay grows with each round, so the kill falls at different points of the writing.
        // The file is carried over from round to round, and the loop inside has no end of its own.
        KillWhileWriting(20000 + 7000 * round, [] {
            LoadEmployees();
            for (int k = 0;; ++k) {
                int32_t index = -1;
                if (k % 2) AddNewEmployee("K" + std::to_string(k), index);
                else {
                    EmployeeTable[0].PayInfo.Wage = k;
                    SaveEmployee(0);
                }
            }
        });
        const std::string file = ReadBytes(EmployeeFileName);
        // A length that is no multiple of 199 would mean that an append left part of a record
        // behind.
        ASSERT_EQ(file.size() % 199, 0u) << "round " << round;
        LoadEmployees();
        for (const EmployeeRec& e : EmployeeTable) {
            EXPECT_GE(e.EmpNumber, 0);
            if (e.EmpNumber > 0) {
                // Every employee this test writes has -1 in both fields, so any other value would
                // show a record only partly written.
                EXPECT_EQ(e.DateTerminated, -1);
                EXPECT_EQ(e.LastPayrollOffset, -1);
            }
        }
    }
}

} // namespace
} // namespace common::test
