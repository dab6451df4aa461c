// payroll/frmEmpPRHist_test.cpp -- the payroll history window: the chain as listed,
// deleting entries in any order, another workstation appending meanwhile, a kill during the
// save, and the reprinted stub.
#include "payroll/frmEmpPRHist.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "payroll/PayrollTestFixture.h"
#include "platform/basic/Dates.h"
#include "platform/data/Recordset.h"
#include "platform/print/Document.h"
#include "stores/Payroll.h"

namespace payroll::test {
namespace {

using ui::User;

// Day is a day number, hours are hundredths and gross is cents, so 2000 and 10000 mean 20.00 hours
// and 100.00. Prev is the byte offset of the employee's next older entry, -1 for the oldest; 0 is
// a real offset, the first record of the file. Fields not set here keep the defaults of
// PayrollRec.
Payroll::PayrollRec PayEntry(int32_t emp, int32_t day, int32_t hours, int32_t gross, int32_t prev) {
    Payroll::PayrollRec r;
    r.EmpNumber = emp;
    r.PayrollDate = day;
    r.Hours = hours;
    r.GrossPay = gross;
    r.PrevOffset = prev;
    return r;
}

// Has the shape a saved deletion leaves: employee, day and link are -1 while the amounts stay,
// here a gross of 5.55. No chain points at it, unlike the dead entry that a later test puts in the
// middle of one.
Payroll::PayrollRec Dead() {
    Payroll::PayrollRec r = PayEntry(-1, -1, 0, 555, -1);
    return r;
}

// Gives each test two employees whose chains are interleaved in one payroll file, and the helpers
// that open the window on one of them and read the result back from disk.
class PRHistTest : public PayrollWindowTest {
protected:
    // SMITH (7): 2026/01/24 at 1212 -> 2026/01/10 at 606 -> 2025/12/27 at 0. DOE (8):
    // 2026/01/09 at 1515 -> 2026/01/02 at 303. A dead entry at 909.
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        common::SysRec.tax_record = {};
        std::string file;
        // The order of this list fixes the offsets: a record takes 303 bytes, so the third lies at
        // 2 * 303 = 606 and the fifth at 1212. The links are written as plain numbers, so putting
        // a record in or moving one means recomputing them and the heads given to the employees
        // below.
        for (const Payroll::PayrollRec& r :
             {PayEntry(7, Day(2025, 12, 27), 2000, 10000, -1), PayEntry(8, Day(2026, 1, 2), 4000, 40000, -1),
              PayEntry(7, Day(2026, 1, 10), 3000, 20000, 0), Dead(), PayEntry(7, Day(2026, 1, 24), 1000, 30000, 606),
              PayEntry(8, Day(2026, 1, 9), 4000, 40000, 303)})
            file += Payroll::EncodePayroll(r);
        WriteBytes(Payroll::PayrollFileName, file);
        common::EmployeeRec smith = Emp(7, "SMITH, JOE", -1, 1212);
        // The reprinted stub shows this pay: 1550 cents come out as "15.50", with period 1 as
        // "Weekly".
        smith.PayInfo.Wage = 1550;
        smith.PayInfo.WagePeriod = 1;
        WriteEmployees({smith, Emp(8, "DOE, ANN", -1, 1515)});
        // Must follow the writing of the employee file, since Run takes the head of the chain from
        // the table in memory.
        common::LoadEmployees();
    }
    // Index is a position in EmployeeTable, not an employee number. Both fields are set before
    // Show because the window loads its chain from them, and the script is registered first
    // because the modal Show runs it. A test that rewrites the employee file has to reload the
    // table before calling this, or the window starts from the old head.
    void Run(int32_t index, std::function<void(frmEmpPRHist&)> script) {
        frmEmpPRHist f;
        f.CurrEmpIndex = index;
        f.InitialOffset = common::EmployeeTable[static_cast<size_t>(index)].LastPayrollOffset;
        ui_.ExpectModal<frmEmpPRHist>("frmEmpPRHist", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    // Walks from the head stored on disk, not the one in EmployeeTable, so it shows what was
    // really saved. The offsets come newest first, and an entry of another employee in the chain
    // fails the test.
    std::vector<int32_t> ChainOnFile(size_t slot) const {
        std::vector<int32_t> v;
        Payroll::WalkChain(OnFile()[slot].EmpNumber, OnFile()[slot].LastPayrollOffset, [&](int32_t at, const Payroll::PayrollRec& r) {
            EXPECT_EQ(r.EmpNumber, OnFile()[slot].EmpNumber) << "offset " << at;
            v.push_back(at);
            return true;
        });
        return v;
    }
    // Reads a record by its place alone, whether or not a chain reaches it, which is how deleted
    // entries are looked at. An offset beyond the end of the file makes substr throw.
    Payroll::PayrollRec At(int32_t offset) const {
        return Payroll::DecodePayroll(ReadBytes(Payroll::PayrollFileName).substr(static_cast<size_t>(offset), 303));
    }
    // Marks the lines at these list positions (from 1), answering Yes.
    void Mark(frmEmpPRHist& w, const std::vector<int>& positions) {
        // Positions count in the order the list has now, so any sorting comes before the call. The
        // lines must still be unmarked, as a marked one asks "Un-Delete entry for" instead. The
        // answer is queued before the key because the question comes up while the key is handled.
        for (int i : positions) {
            User::ClickItem(w.ListView1, i);
            ui_.ExpectMsgBox("Delete entry for " + w.ListView1.Items(i).Text + "?", ui::vbYes);
            User::Key(w, ui::vbKeyDelete);
        }
    }
    // Expects exactly one printed document, so a test that prints again clears Printed in between.
    // With none it returns an empty grid, and the caller's size check then stops the test before a
    // line is indexed.
    std::vector<std::string> Grid() const {
        EXPECT_EQ(printers_.Printed.size(), 1u);
        return printers_.Printed.empty() ? std::vector<std::string>{}
                                         : print::CharacterGrid(printers_.Printed.back().Pages.at(0));
    }
};

TEST_F(PRHistTest, TheChainIsListedNewestFirstWithItsFiguresAndColumnWidths) {
    Run(0, [this](frmEmpPRHist& w) {
        ASSERT_EQ(w.ListView1.ItemCount(), 3);
        EXPECT_EQ(w.RecordCount, 3);
        const char* dates[] = {"2026/01/24", "2026/01/10", "2025/12/27"};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(w.ListView1.Items(i).Text, dates[i - 1]);
            // The tag is the chain position from 0, the index into Entries; it ties a line to its
            // entry once sorting has moved the lines.
            EXPECT_EQ(w.ListView1.Items(i).Tag, std::to_string(i - 1));
            EXPECT_EQ(w.ListView1.Items(i).SubItem(1), " ");
        }
        // An amount's sub-item is its HistColumn value plus 2, after the date and the mark: HHours
        // 0 is at 2, HGross 1 at 3 and HNet 15 at 17.
        EXPECT_EQ(w.ListView1.Items(1).SubItem(2), "  10.00");    // hours
        EXPECT_EQ(w.ListView1.Items(1).SubItem(3), " 300.00");    // gross
        EXPECT_EQ(w.ListView1.Items(1).SubItem(17), " 300.00");   // net: no taxes here
        // The middle entry lies at 606, between 1212 and 0. The older offset of 0 is a link to the
        // first record, not the end of the chain.
        EXPECT_EQ(w.Entries[1]->NewerOffset, 1212);
        EXPECT_EQ(w.Entries[1]->OlderOffset, 0);
        EXPECT_EQ(w.Width(), 13500);   // first use: every amount column readable
        User::Resize(w, 9975, 4050);
        EXPECT_EQ(w.ListView1.Width, 9600);
        // Columns counts from 1 and includes the date, so column 3 is the sub-item 2, hours. The
        // mark column has no width until something is marked; its 300 then come out of the sixteen
        // amount columns, 18.75 each, which takes 521.25 down to 502.5.
        EXPECT_EQ(w.ListView1.Columns(3).Width, 521);
        EXPECT_EQ(w.ListView1.Columns(2).Width, 0);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdPrint.Left, 9975 - 1470);
        EXPECT_EQ(w.cmdSave.Top, 4050 - 960);
        Mark(w, {2});
        EXPECT_EQ(w.MsgLabel.Caption, " 1 record to be deleted.");
        EXPECT_EQ(w.ListView1.Columns(3).Width, 502);   // 502.5 to even
        EXPECT_EQ(w.ListView1.Columns(2).Width, 300);
        EXPECT_EQ(w.cmdDelete.Caption, "Undelete");
        User::ClickColumn(w.ListView1, 4);
        // With a sort the caption gains a second line after a bare carriage return and loses the
        // leading space it had before.
        EXPECT_EQ(w.MsgLabel.Caption, "1 record to be deleted.\rSorted by Gross descending.");
        // Taking the mark back.
        User::ClickItem(w.ListView1, 2);   // by gross: 300, 200, 100
        ui_.ExpectMsgBox("Un-Delete entry for 2026/01/10?", ui::vbYes);
        User::Click(w.cmdDelete);
        // The caption empties with the last mark, the sort line included, although the list stays
        // sorted by gross.
        EXPECT_EQ(w.MsgLabel.Caption, "");
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        EXPECT_EQ(w.ListView1.Columns(2).Width, 0);
        User::Resize(w, 4000, 1000);   // snaps back to its least size
        EXPECT_EQ(w.Width(), 6000);
        EXPECT_EQ(w.Height(), 1800);
        User::Key(w, ui::vbKeyF10);   // nothing marked: closes, writes nothing
    });
    EXPECT_EQ(ChainOnFile(0), (std::vector<int32_t>{1212, 606, 0}));
}

TEST_F(PRHistTest, DeadEntriesAreSkippedACycleEndsTheWalkAndNoChainSaysSo) {
    std::string file = ReadBytes(Payroll::PayrollFileName);
    // Dead but still linked to 0, as if only the employee and day had been cleared. The walk has
    // to pass through it to reach the oldest entry.
    Payroll::PayrollRec dead = PayEntry(-1, -1, 0, 0, 0);   // the middle one deleted, still reached
    // The replacement is as long as the record it replaces, 303 bytes, so the other offsets still
    // hold.
    file.replace(606, 303, Payroll::EncodePayroll(dead));
    Payroll::PayrollRec loop = PayEntry(8, Day(2026, 1, 2), 4000, 40000, 1515);   // DOE's oldest points back
    file.replace(303, 303, Payroll::EncodePayroll(loop));
    WriteBytes(Payroll::PayrollFileName, file);
    Run(0, [](frmEmpPRHist& w) {
        ASSERT_EQ(w.ListView1.ItemCount(), 2);
        // The count takes in the dead entry, though only two lines are listed. The oldest
        // therefore keeps chain position 2 in its tag, and its newer neighbour is the live entry
        // at 1212, not the dead one at 606.
        EXPECT_EQ(w.RecordCount, 3);
        EXPECT_EQ(w.ListView1.Items(2).Tag, "2");
        EXPECT_EQ(w.Entries[2]->NewerOffset, 1212);
        User::Key(w, ui::vbKeyEscape);
    });
    Run(1, [](frmEmpPRHist& w) {
        // The walk goes 1515, 303 and ends where the link leads back to 1515, so neither entry is
        // listed twice.
        EXPECT_EQ(w.ListView1.ItemCount(), 2);
        User::Key(w, ui::vbKeyEscape);
    });
    // Without a head DOE's payrolls are in no history: told so at the opening.
    common::EmployeeTable[1].LastPayrollOffset = -1;
    // Queued before Run because the message comes while the window opens, ahead of the script.
    // Only the head in memory was cleared; DOE's payrolls are still in the file, which is how the
    // break is noticed.
    ui_.ExpectMsgBox(
        "The payroll history of DOE, ANN is broken: ZRPAYROL.DAT holds payrolls of the employee that the history "
        "does not reach, so the history, the pay stubs and the W-2 may not agree.\r\nRun Rebuild P/R History "
        "Pointers in Zelm Tools.",
        ui::vbOK);
    Run(1, [this](frmEmpPRHist& w) {
        EXPECT_EQ(w.MsgLabel.Caption, "No payroll records found.");
        EXPECT_FALSE(w.cmdDelete.Enabled);
        EXPECT_FALSE(w.cmdPrint.Enabled);
        // The key still gets an answer when the button is disabled: with no line selected it
        // reports that and asks nothing.
        ui_.ExpectMsgBox("No Item Selected.", ui::vbOK);
        User::Key(w, ui::vbKeyDelete);
        User::Key(w, ui::vbKeyEscape);
    });
}

// Each case marks lines, saves and compares the whole chain. In the sorted case the hours are 30,
// 20 and 10, so positions 1 and 3 are the entries at 606 and 1212: the marks are made in another
// order than the chain's.
TEST_F(PRHistTest, DeletionsRelinkTheChainInAnyListOrder) {
    const struct Case {
        const char* what;
        bool sortByHours;                 // hours descending: 2026/01/10, 2025/12/27, 2026/01/24
        std::vector<int> positions;
        std::vector<int32_t> chain;       // SMITH's chain afterwards
        std::vector<int32_t> dead;
    } cases[] = {
        {"the newest", false, {1}, {606, 0}, {1212}},
        {"the oldest", false, {3}, {1212, 606}, {0}},
        {"the middle", false, {2}, {1212, 0}, {606}},
        {"the two newest in another order", true, {1, 3}, {0}, {606, 1212}},
        {"all", false, {1, 2, 3}, {}, {1212, 606, 0}},
    };
    // A save changes the payroll file, the employee file and the table in memory, so each case
    // puts back all three before it opens the window.
    const std::string fixture = ReadBytes(Payroll::PayrollFileName);
    const std::string employees = ReadBytes(common::EmployeeFileName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Payroll::PayrollFileName, fixture);
        WriteBytes(common::EmployeeFileName, employees);
        common::LoadEmployees();
        Run(0, [&](frmEmpPRHist& w) {
            if (c.sortByHours) User::ClickColumn(w.ListView1, 3);
            Mark(w, c.positions);
            EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
            User::Key(w, ui::vbKeyF10);
        });
        EXPECT_EQ(ChainOnFile(0), c.chain);
        // An emptied chain has the head -1; otherwise the head is the newest entry left. The table
        // in memory must agree, since the next window opened starts from it.
        EXPECT_EQ(OnFile()[0].LastPayrollOffset, c.chain.empty() ? -1 : c.chain.front());
        EXPECT_EQ(common::EmployeeTable[0].LastPayrollOffset, OnFile()[0].LastPayrollOffset);
        for (int32_t d : c.dead) {
            const Payroll::PayrollRec r = At(d);
            EXPECT_EQ(r.PayrollDate, -1);
            EXPECT_EQ(r.EmpNumber, -1);
            EXPECT_EQ(r.PrevOffset, -1);
            EXPECT_NE(r.GrossPay, 0);   // the rest of the record stays
        }
        EXPECT_EQ(ChainOnFile(1), (std::vector<int32_t>{1515, 303}));
        // Deleting clears fields in place and never shortens the file, so the offsets of the other
        // entries, DOE's included, stay valid.
        EXPECT_EQ(ReadBytes(Payroll::PayrollFileName).size(), fixture.size());
    }
}

TEST_F(PRHistTest, HistoryRowsGoWithTheirLastEntryAndCancelAsksFirst) {
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    // The extra withholdings are cents in the order federal, state, local. The federal 10.00 shows
    // in sub-item 11 (HAddlFed 9 plus 2), and with the state's 2.00 it brings the net from 300.00
    // to 288.00.
    ASSERT_TRUE(Payroll::StorePayrollExtras(7, "01/24/2026", 1000, 200, 0));
    ASSERT_TRUE(Payroll::StorePayrollExtras(7, "01/10/2026", 1, 2, 3));
    common::LoadEmployees();
    Run(0, [this](frmEmpPRHist& w) {
        EXPECT_EQ(w.ListView1.Items(1).SubItem(11), "  10.00");
        EXPECT_EQ(w.ListView1.Items(1).SubItem(17), " 288.00");   // 300.00 - 12.00
        Mark(w, {1});
        // Answering No must leave the window open with the mark in place, so that F10 still has
        // something to save.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Key(w, ui::vbKeyEscape);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.ListView1.Items(1).SubItem(1), "X");
        User::Key(w, ui::vbKeyF10);
    });
    // Reads the rows back from the database: the deleted payroll's row must be gone and the one of
    // 01/10/2026 must remain.
    data::Recordset& rs = common::de2().Run("EmpPRHist");
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(7)));
    std::set<std::string> dates;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) dates.insert(rs["PayrollDate"].Text());
    rs.Close();
    EXPECT_EQ(dates, (std::set<std::string>{"01/10/2026"}));
}

TEST_F(PRHistTest, AnEntryAppendedElsewhereWhileTheWindowIsOpenSurvivesTheSave) {
    Run(0, [this](frmEmpPRHist& w) {
        Mark(w, {1});   // the newest as loaded
        // The child stands in for the other workstation. It has its own copy of memory, so the
        // head it moves changes on disk but not in this process, whose window still holds 1212 as
        // the newest.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            common::LoadEmployees();
            Payroll::PayrollRec r = PayEntry(7, Day(2026, 1, 31), 500, 5000, -1);
            int32_t offset = -1;
            // The new entry goes to the end of the file, 6 * 303 = 1818. The result travels as the
            // exit code because a failed expectation in the child would not reach this process,
            // and _exit keeps the child from running the rest of the test.
            _exit(Payroll::RecordPayroll(r, 0, offset) == Payroll::Recorded::Saved && offset == 1818 ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        User::Key(w, ui::vbKeyF10);
    });
    // The new entry was linked to 1212, which is now deleted, so its link had to be moved on to
    // 606. A save that wrote a head worked out from the chain as loaded would have dropped 1818.
    EXPECT_EQ(ChainOnFile(0), (std::vector<int32_t>{1818, 606, 0}));
    EXPECT_EQ(At(1212).PayrollDate, -1);
}

// The rounds differ only in the first argument, 40000 to 84000, to stop the writer at different
// points. Its loop has no end of its own: it appends an entry and, once the chain is longer than
// three, deletes the second and fourth, so appends and relinking both get interrupted. Files are
// not restored between rounds.
TEST_F(PRHistTest, AKillDuringSavesLeavesEveryChainWalkable) {
    for (int round = 0; round < 5; ++round) {
        common::test::KillWhileWriting(40000 + 11000 * round, [] {
            for (int k = 0;; ++k) {
                common::LoadEmployees();
                Payroll::PayrollRec r = PayEntry(7, Day(2026, 2, 1) + k, 100, 1000 + k, -1);
                int32_t offset = -1, deleted = 0;
                Payroll::RecordPayroll(r, 0, offset);
                std::vector<int32_t> chain;
                Payroll::WalkChain(common::EmployeeTable[0].EmpNumber, common::EmployeeTable[0].LastPayrollOffset, [&](int32_t at, const Payroll::PayrollRec&) {
                    chain.push_back(at);
                    return true;
                });
                if (chain.size() > 3) Payroll::DeletePayrollEntries(0, {chain[1], chain[3]}, deleted);
            }
        });
        // How many entries SMITH has depends on the moment of the kill, so only the rules are
        // checked: a reachable entry belongs to the employee and is not a cleared one. DOE's chain
        // is never written to and must be exactly as it was.
        for (size_t slot : {size_t(0), size_t(1)}) {
            Payroll::WalkChain(OnFile()[slot].EmpNumber, OnFile()[slot].LastPayrollOffset, [&](int32_t at, const Payroll::PayrollRec& r) {
                EXPECT_EQ(r.EmpNumber, OnFile()[slot].EmpNumber) << "round " << round << " offset " << at;
                EXPECT_NE(r.PayrollDate, -1) << "round " << round << " offset " << at;
                return true;
            });
        }
        EXPECT_EQ(ChainOnFile(1), (std::vector<int32_t>{1515, 303}));
    }
}

TEST_F(PRHistTest, TheReprintedStubSumsTheYearFromTheEntriesLeavingMarksOut) {
    std::string file = ReadBytes(Payroll::PayrollFileName);
    file.replace(1212, 303, Payroll::EncodePayroll(PayEntry(7, Day(2026, 1, 24), 1000, 1234567, 606)));
    WriteBytes(Payroll::PayrollFileName, file);
    Run(0, [this](frmEmpPRHist& w) {
        EXPECT_EQ(w.ListView1.Items(1).SubItem(3), "12345.6");   // the column keeps 7 characters
        // 2026/01/24 selected: that entry and 2026/01/10; 2025/12/27 is last year.
        User::ClickItem(w.ListView1, 1);
        ui_.ExpectMsgBox("Print pay stub without SSN for 2026/01/24?", ui::vbYes);
        User::Key(w, ui::vbKeyF1);
        const std::vector<std::string> grid = Grid();
        // The size is asserted because the lines are then indexed up to 40.
        ASSERT_GE(grid.size(), 41u);
        EXPECT_EQ(grid[4], "12/24/2026");
        EXPECT_EQ(grid[5], std::string(52, '='));
        EXPECT_EQ(grid[6], "Payroll date        : 01/24/2026");
        EXPECT_EQ(grid[7], "Employee            : SMITH, JOE");
        EXPECT_EQ(grid[17], "Pay Period          : Weekly");
        EXPECT_EQ(grid[18], "Pay is              : Hourly");
        EXPECT_EQ(grid[19], "Wage ($/hour)       : $     15.50");
        EXPECT_EQ(grid[21], "Hours               :      10.00");
        // The year's gross is 12,345.67 + 200.00 = 12,545.67; the 100.00 of 2025/12/27 belongs to
        // the year before.
        EXPECT_EQ(grid[23], "Taxable Gross Pay   : $ 12,345.67 [YTD: $ 12,545.67]");
        EXPECT_EQ(grid[38], "Savings Deduction   : $      0.00 [YTD: $      0.00]");
        EXPECT_EQ(grid[40], "Net Payroll         : $ 12,345.67 [YTD: $ 12,545.67]");
        printers_.Printed.clear();
        // The same entry with 2026/01/10 marked: that entry alone, whatever the order.
        Mark(w, {2});
        User::ClickColumn(w.ListView1, 3);
        // Sorting has moved the lines, so the entry is looked up by its date.
        const int at = w.ListView1.Items(1).Text == "2026/01/24" ? 1 : (w.ListView1.Items(2).Text == "2026/01/24" ? 2 : 3);
        User::ClickItem(w.ListView1, at);
        w.chkIncludeSSN.SetValue(ui::vbChecked);
        ui_.ExpectMsgBox("Print pay stub with SSN for 2026/01/24?", ui::vbYes);
        User::Click(w.cmdPrint);
        const std::vector<std::string> again = Grid();
        // The SSN line comes in at 7 and pushes the rest down by one, so the gross is at 24
        // instead of 23. With the 200.00 entry marked, the year's total equals this entry alone.
        ASSERT_GE(again.size(), 42u);
        EXPECT_EQ(again[7], "SSN                 : 123-45-6789");
        EXPECT_EQ(again[24], "Taxable Gross Pay   : $ 12,345.67 [YTD: $ 12,345.67]");
        printers_.Printed.clear();
        // A marked line does not print.
        for (int i = 1; i <= 3; ++i)
            if (w.ListView1.Items(i).Text == "2026/01/10") User::ClickItem(w.ListView1, i);
        ui_.ExpectMsgBox("Can't print pay-stub for deleted item.", ui::vbOK);
        User::Key(w, ui::vbKeyF1);
        EXPECT_TRUE(printers_.Printed.empty());
        // The mark on 2026/01/10 was never saved, so closing asks; Yes drops it.
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(w, ui::vbKeyEscape);
    });
}

} // namespace
} // namespace payroll::test
