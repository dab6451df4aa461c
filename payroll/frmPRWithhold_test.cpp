// payroll/frmPRWithhold_test.cpp -- the withholding tables editor: the grid of one
// combination edited through its boxes by a scripted operator, the table's bytes after
// Apply, the figures refused, and the table kept whole while another workstation reads it
// and while the writer is killed.
#include "payroll/frmPRWithhold.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "payroll/PayrollTestFixture.h"
#include "platform/files/Files.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"

namespace payroll::test {
namespace {

using Payroll::PayTabRec;
using ui::User;

// A 19-byte row written by hand: three bytes, then four little-endian 32-bit figures.
std::string Row(uint8_t tax, uint8_t period, uint8_t marital, int32_t low, int32_t high, int32_t pct, int32_t amt) {
    std::string b{static_cast<char>(tax), static_cast<char>(period), static_cast<char>(marital)};
    for (int32_t v : {low, high, pct, amt})
        for (int k = 0; k < 4; ++k) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    return b;
}

TEST(PayTabEdit, AReplacedCombinationIsWrittenSortedAmongTheOthersUntouched) {
    // Federal weekly single (0,1,0) is replaced; State and Federal weekly married stay.
    const std::string file = Row(1, 1, 0, 0, 50000, 20000, 0) + Row(0, 1, 0, 0, 10000, 100000, 0) +
                             Row(0, 1, 1, 500, 900, 0, 7) + Row(0, 1, 0, 10001, 99999, 150000, 1000) +
                             std::string("\x01\x02\x03", 3);   // a piece of a row: never a row
    const std::vector<PayTabRec> brackets{{0, 1, 0, 20000, 30000, 250000, 500}, {0, 1, 0, 0, 19999, 120000, 0},
                                          {0, 1, 0, 0, 5000, 0, 0}};
    const std::string written = ReplaceCombination(file, {0, 1, 0}, brackets);
    EXPECT_EQ(written, Row(0, 1, 0, 0, 5000, 0, 0) + Row(0, 1, 0, 0, 19999, 120000, 0) +
                           Row(0, 1, 0, 20000, 30000, 250000, 500) + Row(0, 1, 1, 500, 900, 0, 7) +
                           Row(1, 1, 0, 0, 50000, 20000, 0));
    // Brackets with equal bounds keep the order they were given in.
    const std::string twice = ReplaceCombination("", {2, 8, 1}, {{2, 8, 1, 5, 9, 1, 0}, {2, 8, 1, 5, 9, 2, 0}});
    EXPECT_EQ(twice, Row(2, 8, 1, 5, 9, 1, 0) + Row(2, 8, 1, 5, 9, 2, 0));
}

TEST(PayTabEdit, GridTextsBecomeStoredFiguresOrAreRefused) {
    struct Case {
        std::array<std::string, 4> cells;
        bool stored;
        PayTabRec row;
    };
    const Case cases[] = {
        {{"100", "250.5", "15", "12.34"}, true, {1, 2, 1, 10000, 25050, 150000, 1234}},
        {{"", "0.29", "7.65", ""}, true, {1, 2, 1, 0, 29, 76500, 0}},         // 0.29 is 29 cents, not 28
        {{"0.125", "0.135", "0.00005", "-3"}, true, {1, 2, 1, 12, 14, 0, -300}},   // halves go to the even cent
        {{"9999999.99", "-9999999.99", "214748.3647", "0"}, true, {1, 2, 1, 999999999, -999999999, 2147483647, 0}},
        {{"0", "0", "214748.3648", "0"}, false, {}},   // one ten-thousandth past 32 bits
        {{"0", "0", "9999999.99", "0"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells[2]);
        PayTabRec row;
        std::string problem;
        ASSERT_EQ(BracketOf(c.cells, {1, 2, 1}, row, problem), c.stored);
        if (c.stored) EXPECT_EQ(row, c.row);
        else EXPECT_EQ(problem, "The percentage " + c.cells[2] + " is too large to be stored.");
    }
}

TEST(PayTabEdit, RowsOfBlanksOrOfShownZerosAreSkippedButTypedZerosAreNot) {
    EXPECT_TRUE(IsSkippedRow({"", " ", "", ""}));
    EXPECT_TRUE(IsSkippedRow({"0.00", "0.00", "0.0000", " 0.00"}));
    EXPECT_FALSE(IsSkippedRow({"0", "0", "0", "0"}));
    EXPECT_FALSE(IsSkippedRow({"", "", "", "1"}));
    EXPECT_EQ(CellTextsOf({0, 0, 0, 12345, 100000, 152500, -5}),
              (std::array<std::string, 4>{"123.45", "1000.00", "15.2500", "-0.05"}));
}

class PRWithholdTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        // Federal None single: two brackets stored out of order; State weekly married: one.
        table_ = Row(0, 0, 0, 5001, 20000, 150000, 500) + Row(0, 0, 0, 0, 5000, 100000, 0) +
                 Row(1, 1, 1, 0, 99999, 30000, 0);
        WriteBytes(Payroll::PayTabFileName, table_);
    }
    void Run(std::function<void(frmPRWithhold&)> script) {
        frmPRWithhold f;
        ui_.ExpectModal<frmPRWithhold>("frmPRWithhold", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    static std::vector<std::string> GridRow(const frmPRWithhold& w, int r) {
        std::vector<std::string> v;
        for (int c = 0; c < 4; ++c) v.push_back(w.MSFlexGrid1.TextMatrix(r, c));
        return v;
    }
    using Texts = std::vector<std::string>;
    std::string table_;
};

TEST_F(PRWithholdTest, TheChosenCombinationShowsSortedWithItsBlankLastRow) {
    Run([](frmPRWithhold& w) {
        EXPECT_EQ(w.Combo2.ListCount(), 9);
        EXPECT_EQ(w.Combo2.List(8), "Daily");
        ASSERT_EQ(w.MSFlexGrid1.Rows(), 4);
        EXPECT_EQ(GridRow(w, 0), (Texts{"Low", "High", "Percent", "Amount"}));
        EXPECT_EQ(GridRow(w, 1), (Texts{"0.00", "50.00", "10.0000", "0.00"}));
        EXPECT_EQ(GridRow(w, 2), (Texts{"50.01", "200.00", "15.0000", "5.00"}));
        EXPECT_EQ(GridRow(w, 3), (Texts{"", "", "", ""}));
        EXPECT_EQ(w.cmdClose.Caption, "Close");
        EXPECT_FALSE(w.cmdApply.Enabled);
        User::Pick(w.Combo1, 1);
        User::Pick(w.Combo2, 1);
        User::Pick(w.Combo3, 1);
        ASSERT_EQ(w.MSFlexGrid1.Rows(), 3);
        EXPECT_EQ(GridRow(w, 1), (Texts{"0.00", "999.99", "3.0000", "0.00"}));
        User::Pick(w.Combo1, 2);   // Local: nothing yet
        EXPECT_EQ(w.MSFlexGrid1.Rows(), 2);
        User::Click(w.cmdClose);
    });
}

TEST_F(PRWithholdTest, AnOperatorEditsTabsInsertsDeletesAndAppliesOneCombination) {
    Run([this](frmPRWithhold& w) {
        ui::FlexGrid& g = w.MSFlexGrid1;
        // Shift+Tab out of the first bracket's Low reaches the Marital Status list, and Tab
        // from there the Low box again.
        ASSERT_TRUE(User::ClickCell(g, 1, 0));
        User::Key(w, ui::vbKeyTab, ui::vbShiftMask);
        EXPECT_EQ(w.ActiveControl(), &w.Combo3);
        User::Key(w, ui::vbKeyTab);
        EXPECT_EQ(w.ActiveControl(), &w.txtLow);
        // A click on the second bracket's High opens its box over the cell.
        ASSERT_TRUE(User::ClickCell(g, 2, 1));
        EXPECT_EQ(w.ActiveControl(), &w.txtHigh);
        g.SetRow(2);
        g.SetCol(1);
        EXPECT_EQ(w.txtHigh.Left, g.Left + g.CellLeft());
        EXPECT_EQ(w.txtHigh.Top, g.Top + g.CellTop());
        EXPECT_EQ(w.txtHigh.Width, g.CellWidth());
        EXPECT_GT(w.txtHigh.StackOrder(), g.StackOrder());
        EXPECT_EQ(w.txtHigh.Text(), "200.00");
        User::Type(w.txtHigh, "300");   // the whole text was selected
        User::Key(w, ui::vbKeyTab);
        EXPECT_EQ(w.ActiveControl(), &w.txtPercent);
        EXPECT_EQ(g.TextMatrix(2, 1), "300");   // kept as typed until the grid is filled again
        EXPECT_LT(w.txtHigh.StackOrder(), g.StackOrder());
        EXPECT_EQ(w.cmdClose.Caption, "Cancel");
        EXPECT_FALSE(w.Combo1.Enabled);
        // Tab out of Amount on the blank last row adds another and moves to its Low.
        User::Key(w, ui::vbKeyTab);
        User::Key(w, ui::vbKeyTab);
        EXPECT_EQ(w.ActiveControl(), &w.txtLow);
        EXPECT_EQ(g.Row(), 3);
        User::Type(w.txtLow, "200.01");
        for (const char* t : {"400", "22.5", "27"}) {
            User::Key(w, ui::vbKeyTab);
            User::Type(*static_cast<ui::TextBox*>(w.ActiveControl()), t);
        }
        User::Key(w, ui::vbKeyTab);
        EXPECT_EQ(w.ActiveControl(), &w.txtLow);
        EXPECT_EQ(g.Row(), 4);
        ASSERT_EQ(g.Rows(), 5);
        // Shift+Tab back out of Low reaches the previous row's Amount; out of the first
        // bracket's Low it stays there while the lists are off.
        User::Key(w, ui::vbKeyTab, ui::vbShiftMask);
        EXPECT_EQ(w.ActiveControl(), &w.txtAmount);
        EXPECT_EQ(g.Row(), 3);
        ASSERT_TRUE(User::ClickCell(g, 1, 0));
        User::Key(w, ui::vbKeyTab, ui::vbShiftMask);
        EXPECT_EQ(w.ActiveControl(), &w.txtLow);
        EXPECT_EQ(g.Row(), 1);
        // Insert Row opens Low on a blank row before the first bracket; Delete Row takes the
        // first bracket out.
        g.SetRow(1);
        User::Click(w.cmdInsert);
        EXPECT_EQ(w.ActiveControl(), &w.txtLow);
        EXPECT_EQ(GridRow(w, 1), (Texts{"", "", "", ""}));
        User::Type(w.txtLow, "0");   // a single zero: stored, unlike "0.00"
        ASSERT_TRUE(User::ClickCell(g, 2, 0));
        User::Click(w.cmdDelete);
        EXPECT_EQ(GridRow(w, 2), (Texts{"50.01", "300", "15.0000", "5.00"}));
        User::Click(w.cmdApply);
        EXPECT_EQ(w.cmdClose.Caption, "Close");
        EXPECT_TRUE(w.Combo1.Enabled);
        EXPECT_EQ(GridRow(w, 2), (Texts{"50.01", "300.00", "15.0000", "5.00"}));
        EXPECT_EQ(g.Rows(), 5);
        // A clerk's Close: the window goes.
        User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(ReadBytes(Payroll::PayTabFileName), Row(0, 0, 0, 0, 0, 0, 0) + Row(0, 0, 0, 5001, 30000, 150000, 500) +
                                                      Row(0, 0, 0, 20001, 40000, 225000, 2700) +
                                                      Row(1, 1, 1, 0, 99999, 30000, 0));
}

TEST_F(PRWithholdTest, CancelPutsTheGridBackAndABadTextKeepsItsBox) {
    Run([this](frmPRWithhold& w) {
        ASSERT_TRUE(User::ClickCell(w.MSFlexGrid1, 1, 2));
        User::Type(w.txtPercent, "12,5");   // a comma is not a figure here
        const int beeps = ui_.Beeps();
        User::Key(w, ui::vbKeyTab);
        EXPECT_EQ(ui_.Beeps(), beeps + 1);
        EXPECT_EQ(w.ActiveControl(), &w.txtPercent);
        EXPECT_EQ(w.MSFlexGrid1.TextMatrix(1, 2), "10.0000");
        User::Retype(w.txtPercent, "12.5");
        // A click on Cancel while the box holds a change: the change reaches its cell and
        // the click, now a Cancel, puts back what was applied.
        User::Click(w.cmdClose);
        EXPECT_EQ(GridRow(w, 1), (Texts{"0.00", "50.00", "10.0000", "0.00"}));
        EXPECT_EQ(w.cmdClose.Caption, "Close");
        EXPECT_TRUE(w.Combo3.Enabled);
        // Insert Row alone is no change: Close closes.
        User::Click(w.cmdInsert);
        User::Click(w.cmdClose);
    });
    EXPECT_EQ(ReadBytes(Payroll::PayTabFileName), table_);
}

TEST_F(PRWithholdTest, F10InABoxAppliesWhatTheBoxSays) {
    Run([](frmPRWithhold& w) {
        ASSERT_TRUE(User::ClickCell(w.MSFlexGrid1, 1, 3));
        User::Type(w.txtAmount, "1.5");
        User::Key(w, ui::vbKeyF10);
        EXPECT_FALSE(w.Changed());
        EXPECT_EQ(GridRow(w, 1), (Texts{"0.00", "50.00", "10.0000", "1.50"}));
        User::Click(w.cmdClose);
    });
    EXPECT_EQ(ReadBytes(Payroll::PayTabFileName).substr(0, 19), Row(0, 0, 0, 0, 5000, 100000, 150));
}

TEST_F(PRWithholdTest, ARefusedFigureOrAHeldTableWritesNothing) {
    Run([this](frmPRWithhold& w) {
        ASSERT_TRUE(User::ClickCell(w.MSFlexGrid1, 1, 2));
        User::Type(w.txtPercent, "300000");
        ui_.ExpectMsgBox("The percentage 300000 is too large to be stored.\r\nNothing was saved.", ui::vbOK);
        User::Key(w, ui::vbKeyF10);
        EXPECT_TRUE(w.Changed());
        User::Retype(w.txtPercent, "30");
        // Another workstation holds the table: the operator gives up, the edits stay.
        files::File held = files::File::Open(Path(Payroll::PayTabFileName), files::Mode::Binary,
                                             files::Access::ReadWrite, files::Lock::ReadWrite);
        ui_.ExpectMsgBox(
            "Withholding table locked by another user.\r\nClick Retry to try again, or Cancel to keep your changes "
            "unsaved.",
            ui::vbCancel);
        User::Key(w, ui::vbKeyF10);
        EXPECT_TRUE(w.Changed());
        held.Close();
        User::Click(w.cmdClose);   // Cancel
        User::Click(w.cmdClose);
    });
    EXPECT_EQ(ReadBytes(Payroll::PayTabFileName), table_);
}

TEST_F(PRWithholdTest, AMissingTableStartsEmptyAndTheFirstApplyMakesIt) {
    std::filesystem::remove(Path(Payroll::PayTabFileName));
    Run([](frmPRWithhold& w) {
        EXPECT_EQ(w.MSFlexGrid1.Rows(), 2);
        ASSERT_TRUE(User::ClickCell(w.MSFlexGrid1, 1, 1));
        User::Type(w.txtHigh, "99");
        User::Key(w, ui::vbKeyTab);   // the change reaches its cell: Apply is on
        User::Click(w.cmdApply);
        User::Click(w.cmdClose);
    });
    EXPECT_EQ(ReadBytes(Payroll::PayTabFileName), Row(0, 0, 0, 0, 9900, 0, 0));
}

// The two tables the writer alternates between: every read must be one of them, whole.
std::string TableA() {
    std::string t;
    for (int k = 0; k < 400; ++k) t += Row(0, 1, 0, 100 * k, 100 * k + 99, 10000, k);
    return t + Row(1, 1, 0, 0, 1, 2, 3);
}
std::string TableB() {
    std::string t;
    for (int k = 0; k < 300; ++k) t += Row(0, 1, 0, 200 * k, 200 * k + 199, 20000, 2 * k);
    return t + Row(1, 1, 0, 0, 1, 2, 3);
}
std::vector<PayTabRec> Brackets(const std::string& table) {
    std::vector<PayTabRec> rows;
    for (size_t off = 0; off + 19 < table.size(); off += 19) rows.push_back(Payroll::DecodePayTab(table, off));
    return rows;
}

[[noreturn]] void ApplyForever() {
    const std::vector<PayTabRec> a = Brackets(TableA()), b = Brackets(TableB());
    for (int k = 0;; ++k) {
        const auto start = std::chrono::steady_clock::now();
        SaveCombination({0, 1, 0}, k % 2 ? a : b, "test");
        // A clerk does not apply in a tight loop: the table is left free at least as long
        // as it was held, however slow a loaded machine makes the hold.
        const auto held = std::chrono::steady_clock::now() - start;
        std::this_thread::sleep_for(std::max<std::chrono::steady_clock::duration>(held, std::chrono::milliseconds(10)));
    }
}

std::string AsRead() {
    std::string bytes;
    for (const PayTabRec& r : Payroll::ReadPayTab()) bytes += Payroll::EncodePayTab(r);
    return bytes;
}

TEST_F(PRWithholdTest, APayrollReadingTheTableWhileItIsAppliedSeesOneWholeTable) {
    WriteBytes(Payroll::PayTabFileName, TableA());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            os::UseSystemClock();
            common::LogFileNum = -1;
            for (int k = 0; k < 1000; ++k) ui_.ExpectMsgBox([](const ui::Message&) { return ui::vbRetry; });
            ApplyForever();
        } catch (...) {
        }
        _exit(9);
    }
    // The reads wait out each hold quietly (in real time); a message box here would fail
    // the test.
    os::UseSystemClock();
    std::set<std::string> seen;
    for (int reads = 0; reads < 60; ++reads) {
        const std::string t = AsRead();
        if (t != TableA() && t != TableB()) {
            ADD_FAILURE() << "read " << reads << ": " << t.size() << " bytes, neither table";
            break;
        }
        seen.insert(t);
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(seen.size(), 2u) << "the writer never got between the reads";
}

TEST_F(PRWithholdTest, AWriterKilledDuringTheRewriteLeavesOneWholeTable) {
    WriteBytes(Payroll::PayTabFileName, TableA());
    for (int round = 0; round < 12; ++round) {
        common::test::KillWhileWriting(3000 + 1500 * round, [] {
            try {
                ApplyForever();
            } catch (...) {
            }
            _exit(9);
        });
        const std::string t = AsRead();
        EXPECT_TRUE(t == TableA() || t == TableB()) << "round " << round << ": " << t.size() << " bytes";
        EXPECT_FALSE(std::filesystem::exists(files::SideCopyPath(Path(Payroll::PayTabFileName)))) << round;
    }
}

} // namespace
} // namespace payroll::test
