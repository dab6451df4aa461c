// payroll/W2_test.cpp -- the W-2 engines: the history file byte for byte (a first print,
// copy A a day later, all employees, the older layout, two workstations, a kill), the
// figures of a fixture payroll worked by hand, the money texts and name splits, the
// statement rows and the printed boxes of both layouts.
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "common/Database.h"
#include "payroll/PayrollTestFixture.h"
#include "payroll/W2Figures.h"
#include "payroll/W2History.h"
#include "payroll/W2Statements.h"
#include "payroll/W3Statement.h"
#include "payroll/frmW2.h"
#include "payroll/frmW3.h"
#include "platform/ui/User.h"
#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "stores/Payroll.h"

namespace payroll::test {
namespace {

// Gives the four bytes PutI32 writes for one number, so that expected file images are built with
// the same byte order the program uses.
std::string I32(int32_t v) {
    std::string b(4, '\0');
    basic::PutI32(b, 0, v);
    return b;
}
// One history record in the current layout: employee at byte 0, tax year at 4, then six dates from
// 8 on, 32 bytes in all. The date of copy k therefore lies at 8 + 4 * k, which for copy index 3 is
// byte 20.
std::string Rec32(int32_t emp, int32_t year, std::array<int32_t, 6> d) {
    std::string b = I32(emp) + I32(year);
    for (int32_t x : d) b += I32(x);
    return b;
}
// The older record has no tax year: employee at 0 and six dates from 4 on, 28 bytes in all.
std::string Rec28(int32_t emp, std::array<int32_t, 6> d) {
    std::string b = I32(emp);
    for (int32_t x : d) b += I32(x);
    return b;
}
// The value of a date slot whose copy has not been printed.
constexpr int32_t N = -1;

// Works on the history class and its codecs without a window. today_ is a fixed day number, so the
// expected bytes do not depend on when the test runs.
class W2HistoryTest : public PayrollWindowTest {
protected:
    // The raw bytes of the history file, not decoded, so that a wrong offset or record order shows
    // up as a difference.
    std::string OnFile() const { return ReadBytes(W2HistFileName); }
    int32_t today_ = Day(2026, 12, 24);
};

// Mixing set and unset dates lets a slot shifted by one show. The older record comes back with tax
// year 2002, and encoding it yields the 32-byte layout: reading accepts two layouts, writing knows
// one.
TEST_F(W2HistoryTest, CodecsKeepEveryFieldAtItsOffset) {
    const std::string b32 = Rec32(12, 2006, {730000, N, 730001, N, N, 730002});
    const W2HistRec r = DecodeW2Hist(b32);
    EXPECT_EQ(r.EmpNum, 12);
    EXPECT_EQ(r.TaxYear, 2006);
    EXPECT_EQ(r.Date, (std::array<int32_t, 6>{730000, N, 730001, N, N, 730002}));
    EXPECT_EQ(EncodeW2Hist(r), b32);
    const W2HistRec old = DecodeW2HistOld(Rec28(-1, {N, 730003, N, N, N, N}));
    EXPECT_EQ(old.EmpNum, -1);
    EXPECT_EQ(old.TaxYear, 2002);
    EXPECT_EQ(old.Date[1], 730003);
    EXPECT_EQ(EncodeW2Hist(old), Rec32(-1, 2002, {N, 730003, N, N, N, N}));
}

// Eight records of 28 bytes and seven of 32 both make 224 bytes, so the length alone cannot settle
// the layout and the contents have to. The setting is given once right and once wrong for each
// file. It decides only for the empty file, where 1 means 28 and 2 means 32.
TEST_F(W2HistoryTest, TheLayoutIsToldFromTheFileAndTheSettingOnlyWhereItCannotTell) {
    std::string eight28, seven32;   // both 224 bytes
    for (int k = 0; k < 8; ++k) eight28 += Rec28(k, {730000 + k, N, N, N, N, N});
    for (int k = 0; k < 7; ++k) seven32 += Rec32(k, 2005, {730000 + k, N, N, N, N, N});
    struct Case {
        std::string bytes;
        int setting;
        size_t expected;
    } cases[] = {
        {eight28, 2, 28}, {eight28, 1, 28}, {seven32, 1, 32}, {seven32, 2, 32},
        {Rec28(3, {N, N, N, N, N, N}), 2, 28},              // one older record, a stale setting
        {Rec32(3, 2004, {N, N, N, N, N, N}), 1, 32},        // a rewritten file, a stale setting
        {"", 1, 28}, {"", 2, 32},
    };
    for (const Case& c : cases) EXPECT_EQ(W2HistLayoutOf(c.bytes, c.setting), c.expected) << c.bytes.size();
    // Setting 2 is wrong for this file on purpose. Rows cut at 32 bytes would give seven records
    // with shifted fields instead of eight.
    const std::vector<W2HistRec> rows = DecodeW2HistFile(eight28, 2);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[7].EmpNum, 7);
    EXPECT_EQ(rows[7].TaxYear, 2002);
    EXPECT_EQ(rows[7].Date[0], 730007);
}

// Starts with no file at all, which loads as an empty history. Marking a pair of employee and year
// that has no row adds one with the other five dates unset, and saving also moves the version
// setting to 2, the 32-byte layout.
TEST_F(W2HistoryTest, PrintsStampOneCopyEachAndTheFileHoldsWhatWasStamped) {
    W2History h;
    h.Load(W2HistSetting());
    EXPECT_TRUE(h.Rows().empty());
    h.Mark(12, 2006, 3, today_);   // copy B, no row yet
    h.Save(W2HistSetting());
    EXPECT_EQ(OnFile(), Rec32(12, 2006, {N, N, N, today_, N, N}));
    EXPECT_EQ(Setting("frmW2Version"), "2");

    // A separate history object has to find the first one's row on file. Employee 12 keeps the
    // copy B date beside the new copy A date in the same record, while 14 and the "all employees"
    // row, stored under number -1, are appended in the order they were marked.
    W2History next;   // a day later, copy A
    next.Load(W2HistSetting());
    next.Mark(12, 2006, 0, today_ + 1);
    next.Mark(14, 2006, 0, today_ + 1);
    next.Mark(W2AllEmployees, 2006, 0, today_ + 1);
    next.Save(W2HistSetting());
    EXPECT_EQ(OnFile(), Rec32(12, 2006, {today_ + 1, N, N, today_, N, N}) +
                            Rec32(14, 2006, {today_ + 1, N, N, N, N, N}) +
                            Rec32(-1, 2006, {today_ + 1, N, N, N, N, N}));
    // A row is found by employee and year together: 12 has a row for 2006, so asking for 2005
    // gives null and not the nearest year.
    ASSERT_NE(next.Find(-1, 2006), nullptr);
    EXPECT_EQ(next.Find(12, 2005), nullptr);
}

// The file has the ambiguous length of 224 bytes. Saving after a single mark must convert the
// other seven rows too, because a file holding both record lengths could not be cut into records
// again.
TEST_F(W2HistoryTest, AnOlderFileIsRewrittenWholeAsTaxYear2002) {
    std::string old;
    for (int k = 0; k < 8; ++k) old += Rec28(k, {730000 + k, N, N, N, N, N});   // 224 bytes
    WriteBytes(W2HistFileName, old);
    W2History h;
    h.Load(W2HistSetting());
    ASSERT_EQ(h.Rows().size(), 8u);
    ASSERT_NE(h.Find(5, 2002), nullptr);
    EXPECT_EQ(h.Find(5, 2002)->Date[0], 730005);
    h.Mark(5, 2002, 2, today_);
    h.Save(W2HistSetting());
    std::string expected;
    // Eight records of 32 bytes, 256 in all. Row 5 alone has its third date set, and the dates
    // read from the older records stay in the first slot.
    for (int k = 0; k < 8; ++k) expected += Rec32(k, 2002, {730000 + k, N, k == 5 ? today_ : N, N, N, N});
    EXPECT_EQ(OnFile(), expected);
    EXPECT_EQ(Setting("frmW2Version"), "2");
}

// Both objects load before either saves, so the second one holds no trace of the first one's
// stamp. Save therefore has to bring its marks into the file as it stands at that moment: writing
// back the rows it loaded would wipe the date of copy 0 for employee 12. The date 730000 that was
// there before must survive both saves.
TEST_F(W2HistoryTest, TwoWorkstationsClosingInTurnKeepBothStamps) {
    WriteBytes(W2HistFileName, Rec32(12, 2006, {N, N, N, N, N, 730000}));
    W2History first, second;
    first.Load(2);
    second.Load(2);
    first.Mark(12, 2006, 0, today_);
    second.Mark(14, 2006, 4, today_);
    first.Save(2);
    second.Save(2);
    EXPECT_EQ(OnFile(), Rec32(12, 2006, {today_, N, N, N, N, 730000}) + Rec32(14, 2006, {N, N, N, N, today_, N}));
}

// The file is 2000 records of 32 bytes, 64000 bytes, large enough for a kill to fall within a
// write. The eight rounds use growing delays, 2000 to 23000, so that the kill strikes at different
// points of the cycle.
TEST_F(W2HistoryTest, AKillDuringTheSaveLeavesTheOldOrTheNewFileWhole) {
    std::string before;
    for (int k = 0; k < 2000; ++k) before += Rec32(k, 2006, {N, N, N, N, N, N});
    for (int round = 0; round < 8; ++round) {
        WriteBytes(W2HistFileName, before);
        // The loop has no exit, so the kill is what ends it, during a load, the marks or a save. A
        // save that got through leaves 730000 in each row, and later turns of the loop write the
        // same again, so just two complete contents are possible.
        common::test::KillWhileWriting(2000 + 3000 * round, [] {
            for (;;) {
                W2History h;
                h.Load(2);
                for (int k = 0; k < 2000; ++k) h.Mark(k, 2006, 1, 730000);
                h.Save(2);
            }
        });
        // Recovery must come before the read: a save that was cut off may have left its good bytes
        // in the side copy, and the file itself is judged only after that copy is put back.
        files::RestoreSideCopy(Path(W2HistFileName));
        const std::string after = OnFile();
        // Stops here on a wrong length, since the loop below reads at fixed offsets up to the last
        // record and would run past the end of a shorter file.
        ASSERT_EQ(after.size(), before.size()) << round;
        bool allOld = true, allNew = true;
        for (int k = 0; k < 2000; ++k) {
            // Byte 12 of a record is 8 + 4 * 1, the date of copy index 1, the one the killed loop
            // was stamping.
            const int32_t d = basic::GetI32(after, static_cast<size_t>(k) * 32 + 12);
            allOld = allOld && d == N;
            allNew = allNew && d == 730000;
        }
        // Both flags start true and each record knocks out at least one of them unless it agrees
        // with the rest. A file of 1200 new and 800 old rows leaves both false, and so does a
        // single damaged date.
        EXPECT_TRUE(allOld || allNew) << round;
    }
}

// ---- Figures ------------------------------------------------------------------------------

TEST(W2Texts, MoneyTextsAndNameSplits) {
    const std::pair<int64_t, std::string> money[] = {
        {123456, "   1234.56"}, {5, "      0.05"}, {-250, "     -2.50"}, {0, "      0.00"},
        {99999999, "   999999.99"+std::string()}, {int64_t{12345678901}, "123456789.01"}};
    EXPECT_EQ(W2Money(money[0].first), money[0].second);
    EXPECT_EQ(W2Money(money[1].first), money[1].second);
    EXPECT_EQ(W2Money(money[2].first), money[2].second);
    EXPECT_EQ(W2Money(money[3].first), money[3].second);
    EXPECT_EQ(W2Money(99999999), " 999999.99");
    EXPECT_EQ(W2Money(int64_t{12345678901}), "123456789.01");   // wider than a box: reported, not cut
    // Format 0 expects the surname before a comma and, without a comma, splits as format 1 does.
    // Format 1 takes the last word as the surname, format 2 the first word as the given name:
    // "John A Smith" gives "A Smith" as surname under 2. A single word is the surname in the three
    // formats, with an empty first name.
    struct NameCase {
        const char* name;
        int format;
        NameParts parts;
    } names[] = {
        {"Smith, John A", 0, {"John A", "Smith"}}, {"John A Smith", 1, {"John A", "Smith"}},
        {"John Smith", 1, {"John", "Smith"}},      {"John A Smith", 2, {"John", "A Smith"}},
        {"John A Smith", 0, {"John A", "Smith"}},  {"  Cher ", 0, {"", "Cher"}},
        {"Cher", 1, {"", "Cher"}},                 {"Cher", 2, {"", "Cher"}},
    };
    for (const NameCase& c : names) EXPECT_EQ(SplitEmpName(c.name, c.format), c.parts) << c.name << " " << c.format;
}

// Three employees with wages over 2006 and 2007, a terminated one, one with FICA but no
// gross. The withholding rows: federal 10 % of the gross, state 5.00 an entry, local none.
class W2FiguresTest : public PayrollWindowTest {
protected:
    // Builds a payroll file of eight entries whose order is neither by date nor by employee, then
    // the employee file whose history heads point into it. The tests below rely on the exact
    // positions: entries are 303 bytes long, so entry k starts at 303 * k. Adding or moving an
    // entry changes the expected scan offsets and the cut of the broken-history test.
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        common::SysRec.company_address = "400 MAIN ST";
        common::SysRec.company_city = "DAYTON";
        common::SysRec.company_state = "OH";
        common::SysRec.company_zip = "45402";
        common::SysRec.fed_id_number = "31-1234567";
        common::SysRec.state_id_number = "OH-998877";
        std::string file;
        std::map<int32_t, int32_t> heads{{12, -1}, {14, -1}, {16, -1}, {18, -1}};   // each employee's history
        const auto add = [&](int32_t emp, int32_t day, int32_t gross, int32_t fica, int32_t med, int32_t savings401K = 0) {
            Payroll::PayrollRec r;
            r.EmpNumber = emp;
            r.PayrollDate = day;
            r.GrossPay = gross;
            r.FICA = fica;        // the routine sets them from rates of 0: the stored ones must count
            r.Medicare = med;
            // The sixth value is the rate, 100000 for 10 %, and the seventh a fixed amount in
            // cents. A gross of 100000 thus gives 10000 federal, and the state row gives 500
            // whatever the gross. The local row is left unset, so local withholding stays 0.
            r.PayTabRow[0] = {0, 0, 0, 0, 99999999, 100000, 0};
            r.PayTabRow[1] = {1, 0, 0, 0, 99999999, 0, 500};
            r.PayInfo.Savings = savings401K;
            // The flag is set only for entries that carry savings. Savings without it would be
            // another kind of plan and would not belong in the 401K total.
            r.TaxInfo.savings_is_401K = savings401K ? 1 : 0;
            // Links the entry to the employee's previous one and makes it the new head in one
            // step. It has to run before the append, while file.size() is still this entry's own
            // start. For employee 12 the chain becomes -1, 0, 303, 909, with the head at 1212.
            r.PrevOffset = std::exchange(heads[emp], static_cast<int32_t>(file.size()));
            file += Payroll::EncodePayroll(r);
        };
        // Lies at offset 0. The entry after it, at 303, is the first of 2006 in the file.
        add(12, Day(2005, 7, 1), 70000, 4340, 1015);     // an earlier year, before the scan start
        add(12, Day(2006, 12, 31), 100000, 6200, 1450);
        add(14, Day(2006, 6, 15), 50000, 3100, 725, 5000);
        add(12, Day(2007, 1, 1), 80000, 4960, 1160);
        add(12, -1, 99999, 6200, 1450);                    // no date: never counts
        add(16, Day(2006, 3, 1), 30000, 1860, 435);
        add(14, Day(2006, 6, 15), 50000, 3100, 725, 5000);  // the same date again
        add(18, Day(2006, 5, 1), 0, 300, 70);               // FICA without gross
        WriteBytes(Payroll::PayrollFileName, file);
        // Written only now, because the heads are final once the last entry has been added.
        // BAKER's termination date lies after his payroll, so he has wages for the year but is
        // missing from the list of active employees.
        WriteEmployees({Emp(12, "GARCIA, MIGUEL", -1, heads[12]), Emp(14, "NGUYEN, LINH A", -1, heads[14]),
                        Emp(16, "BAKER, TOM", Day(2006, 9, 1), heads[16]), Emp(18, "LEE, ANN", -1, heads[18])});
        // The windows and the box tests read the employee table in memory, which must be loaded
        // after the file is written. Its rows follow the order above: index 0 is GARCIA, index 1
        // is NGUYEN.
        common::LoadEmployees();
    }
    // The scan start is passed by reference and filled by the first call, so a test chooses
    // whether calls share one, as within a build, or begin afresh. The state is padded to the
    // three characters the withholding routine takes.
    W2EmpTotals Totals(int32_t emp, int year, PayrollScanStart& start) {
        return SumEmpPayroll(emp, TaxYearRangeOf(year), start, "OH ");
    }
    // Expected totals in cents, withholding in the order federal, state, local.
    static W2EmpTotals T(int64_t gross, int64_t fica, int64_t med, std::array<int64_t, 3> wh, int64_t k401 = 0) {
        W2EmpTotals t;
        t.GrossTotal = gross;
        t.FicaTotal = fica;
        t.MedicareTotal = med;
        t.WithholdingTotal = wh;
        t.Savings401KTotal = k401;
        return t;
    }
};

// NGUYEN's two entries bear the same date and both count: 50000 + 50000 gross, 5000 + 5000 savings
// and twice the 500 of the state row. A year without entries gives zeros, not an error.
TEST_F(W2FiguresTest, EachEmployeesTotalsOfTheYear) {
    struct Case {
        int32_t emp;
        int year;
        W2EmpTotals totals;
    } cases[] = {
        {12, 2006, T(100000, 6200, 1450, {10000, 500, 0})},         // 31 December counts, 1 January not
        {12, 2007, T(80000, 4960, 1160, {8000, 500, 0})},
        {14, 2006, T(100000, 6200, 1450, {10000, 1000, 0}, 10000)},
        {16, 2006, T(30000, 1860, 435, {3000, 500, 0})},
        {18, 2006, T(0, 300, 70, {0, 500, 0})},   // the state row's fixed amount, at no gross
        {12, 2004, T(0, 0, 0, {0, 0, 0})},
    };
    for (const Case& c : cases) {
        // A new start for each case, since an offset found for one year is no valid start for
        // another.
        PayrollScanStart start;
        EXPECT_EQ(Totals(c.emp, c.year, start), c.totals) << c.emp << " " << c.year;
    }
}

TEST_F(W2FiguresTest, TheScanStartIsTheFirstEntryOfTheYearAndServesTheWholeBuild) {
    PayrollScanStart start;
    Totals(14, 2006, start);
    EXPECT_TRUE(start.Found);
    // 303 is GARCIA's entry of 31 December 2006, although the sum asked for was NGUYEN's. The
    // start must be the first entry of the year for anybody: with NGUYEN's own first entry, at
    // 606, the next call would miss GARCIA's wages.
    EXPECT_EQ(start.Offset, 303);
    EXPECT_EQ(Totals(12, 2006, start).GrossTotal, 100000);   // its entry lies before 14's
    PayrollScanStart fresh;                                    // a new build for 2005
    EXPECT_EQ(Totals(12, 2005, fresh).GrossTotal, 70000);
    EXPECT_EQ(fresh.Offset, 0);
}

// The extra amounts are stored by employee and date, and NGUYEN has two entries on that one date,
// so each picks up the row: federal 10000 + 2 * 1000, state 1000 + 2 * 200, local 2 * 50. GARCIA's
// row is dated the day before his payroll and adds nothing.
TEST_F(W2FiguresTest, AdditionalWithholdingComesFromTheRowOfTheEntrysDate) {
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    ASSERT_TRUE(Payroll::StorePayrollExtras(14, "06/15/2006", 1000, 200, 50));
    ASSERT_TRUE(Payroll::StorePayrollExtras(12, "12/30/2006", 7777, 7777, 7777));   // no entry that day
    PayrollScanStart start;
    EXPECT_EQ(Totals(14, 2006, start), T(100000, 6200, 1450, {12000, 1400, 100}, 10000));
    EXPECT_EQ(Totals(12, 2006, start), T(100000, 6200, 1450, {10000, 500, 0}));
}

// A year of weekly payrolls of five employees, two hired mid-year, a week nobody was paid
// and a week of no pay for one, a 401K saver, additional amounts for some payrolls, an
// undated entry and last year's: the one pass over the year gives each employee the totals
// of their own pass.
TEST_F(PayrollWindowTest, EveryEmployeesTotalsInOnePassAreTheirOwnPassesTotals) {
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    std::string file;
    const auto add = [&](int32_t emp, int32_t day, int32_t gross) {
        Payroll::PayrollRec r;
        r.EmpNumber = emp;
        r.PayrollDate = day;
        r.GrossPay = gross;
        r.PayPeriod = 1;
        r.FICA = gross / 16;
        r.Medicare = gross / 69;
        r.TaxInfo.federal_allowance[1] = 4000;
        r.PayInfo.NumExemptions = static_cast<uint8_t>(emp % 3);
        // Rates and the fixed local amount depend on the employee number, so that amounts credited
        // to the wrong employee change the totals instead of cancelling out.
        r.PayTabRow[0] = {0, 1, 0, 5000, 99999999, 120000 + 1000 * emp, 700};
        r.PayTabRow[1] = {1, 1, 0, 0, 99999999, 35000, 0};
        r.PayTabRow[2] = {2, 1, 0, 0, 99999999, 0, 100 * emp};
        // Only employee 4 saves, which lets the check after the loop show that the savings total
        // was really exercised and not zero on both sides.
        r.PayInfo.Savings = emp == 4 ? 2500 : 0;
        r.TaxInfo.savings_is_401K = emp == 4 ? 1 : 0;
        file += Payroll::EncodePayroll(r);
    };
    add(1, Day(2025, 12, 26), 90000);   // last year
    for (int week = 0; week < 52; ++week) {
        if (week == 30) continue;   // nobody paid that week
        // Weeks run from 2 January to 25 December 2026, so each dated entry made here falls in the
        // tax year.
        const int32_t day = Day(2026, 1, 2) + 7 * week;
        for (int32_t emp = 1; emp <= 5; ++emp) {
            if ((emp == 3 && week < 20) || (emp == 5 && week < 41)) continue;   // hired mid-year
            add(emp, day, emp == 2 && week == 12 ? 0 : 60000 + 731 * emp + 17 * week);
            // Spreads the extra rows thinly: employee 5, paid from week 41 on, gets them in weeks
            // 41 and 50, employee 1 in weeks 1, 10, 19 and so on. Entries with and without such a
            // row thus occur for the same employee.
            if (week % 9 == emp)
                ASSERT_TRUE(Payroll::StorePayrollExtras(emp, basic::Format(common::DateFromFile(day), "mm/dd/yyyy"),
                                                        100 * week, 50, emp));
        }
    }
    add(2, -1, 70000);   // undated
    WriteBytes(Payroll::PayrollFileName, file);
    // Read once and handed to both ways of summing, so that a difference can come only from the
    // summing.
    W2Year year = ReadW2Year(TaxYearRangeOf(2026));
    const std::unordered_map<int32_t, W2EmpTotals> all = SumEveryEmployee(year, "OH ");
    EXPECT_EQ(all.size(), 5u);
    // Runs one past the last employee: 6 has no payroll, so he must be missing from the map while
    // his own pass gives zeros.
    for (int32_t emp = 1; emp <= 6; ++emp) {
        const W2EmpTotals own = SumEmpPayroll(emp, year, "OH ");
        const auto it = all.find(emp);
        EXPECT_EQ(it == all.end() ? W2EmpTotals{} : it->second, own) << emp;
        EXPECT_EQ(it == all.end(), emp == 6);
    }
    EXPECT_GT(all.at(4).Savings401KTotal, 0);
    // A figure worked by hand, since two passes could agree on a wrong one. Employee 5 is paid in
    // the eleven weeks 41 to 51: 11 * 63655 + 17 * 506 = 708807 cents.
    EXPECT_EQ(all.at(5).GrossTotal, 11 * (60000 + 731 * 5) + 17 * (41 + 42 + 43 + 44 + 45 + 46 + 47 + 48 + 49 + 50 + 51));
}

TEST_F(W2FiguresTest, EveryBoxOfAStatement) {
    // Amounts that differ from box to box where they can, so that a swapped box shows. Boxes 3 and
    // 5 are gross plus 401K savings, 1000.00 + 100.00, while box 1 is the gross alone.
    const W2EmpTotals t = T(100000, 6200, 1450, {12000, 1400, 100}, 10000);
    std::vector<std::string> wide;
    // The inputs are tax year, name format and the 401K mark. For 2002 the whole name goes into
    // one box and the two name parts hold a single blank. With the mark set, box 12a shows D and
    // the amount and 13_2 gets its x.
    const W2Half h = W2BoxValues(t, common::EmployeeTable[1], common::SysRec, {2002, 0, true}, wide);
    // Looks a value up by the field's name, so the expectations do not depend on the order of the
    // fields.
    const auto box = [&h](const char* f) { return h[static_cast<size_t>(W2FieldIndex(f))]; };
    const std::map<std::string, std::string> expected = {
        {"ControlNumber", ""}, {"EIN", "31-1234567"}, {"CompanyName", "GARCIA AUTO REPAIR"},
        {"CompanyAddr", "400 MAIN ST"}, {"CompanyCSZ", "DAYTON, OH 45402"}, {"SSN", "123-45-6789"},
        {"EmpName", "NGUYEN, LINH A"}, {"EmpFirstName", " "}, {"EmpLastName", " "}, {"EmpAddr", "12 ELM ST"},
        {"EmpCSZ", "DAYTON, OH 45402"}, {"1", "   1000.00"}, {"2", "    120.00"}, {"3", "   1100.00"},
        {"4", "     62.00"}, {"5", "   1100.00"}, {"6", "     14.50"}, {"7", ""}, {"11", ""}, {"12a_1", "D"},
        {"12a_2", "    100.00"}, {"12b_1", ""}, {"13_1", ""}, {"13_2", "x"}, {"13_3", ""}, {"14", ""},
        {"15_State", "OH"}, {"15_SIN", "OH-998877"}, {"16", "   1000.00"}, {"17", "     14.00"},
        {"18", "   1000.00"}, {"19", "      1.00"}, {"20", ""}};
    for (const auto& [f, v] : expected) EXPECT_EQ(box(f.c_str()), v) << f;
    EXPECT_TRUE(wide.empty());

    // The same totals for 2003 with the mark off: now the name is split and the single name box is
    // blank. Boxes 12a and 13_2 are empty, yet box 3 keeps the savings, so the mark governs what
    // is shown and not the wage bases.
    const W2Half later = W2BoxValues(t, common::EmployeeTable[1], common::SysRec, {2003, 0, false}, wide);
    const auto box2 = [&later](const char* f) { return later[static_cast<size_t>(W2FieldIndex(f))]; };
    EXPECT_EQ(box2("EmpName"), " ");
    EXPECT_EQ(box2("EmpFirstName"), "LINH A");
    EXPECT_EQ(box2("EmpLastName"), "NGUYEN");
    EXPECT_EQ(box2("12a_1"), "");
    EXPECT_EQ(box2("12a_2"), "");
    EXPECT_EQ(box2("13_2"), "");
    EXPECT_EQ(box2("3"), "   1100.00");   // the entries' own 401K flag still counts

    // An amount of twelve characters does not fit the ten of a box. The box is left empty rather
    // than cut, since a shortened amount would read as a valid smaller one, and the full text goes
    // to the list for the operator.
    const W2Half huge = W2BoxValues(T(int64_t{12345678901}, 0, 0, {0, 0, 0}), common::EmployeeTable[0],
                                    common::SysRec, {2006, 0, false}, wide);
    EXPECT_EQ(huge[static_cast<size_t>(W2FieldIndex("1"))], "");
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(wide[0], "box 1: 123456789.01");
}

// ---- Statements and layouts ----------------------------------------------------------------

std::string Field(data::Recordset& rs, const std::string& name) {
    // Reads null as empty text, so an expected "" holds both for a half that was never filled and
    // for a box filled with nothing.
    return rs[name].IsNull() ? "" : rs[name].Text();
}

// LEE has no gross and gets no statement, and must not use up a half either. So BAKER takes the
// top and GARCIA the bottom of the first row, and NGUYEN opens the second.
TEST_F(W2FiguresTest, StatementsFollowTopBottomAndBottomFirstLeavesTheFirstTopBlank) {
    W2Build b;
    b.EmpNumbers = {16, 12, 18, 14};   // the list's order: BAKER, GARCIA, LEE, NGUYEN
    b.Range = TaxYearRangeOf(2006);
    b.Inputs = {2006, 0, false};
    b.CompanyState = "OH ";
    b.Run();
    EXPECT_EQ(b.Printed, (std::vector<int32_t>{16, 12, 14}));
    ASSERT_EQ(b.Statements.RecordCount(), 2);
    b.Statements.MoveFirst();
    EXPECT_EQ(Field(b.Statements, "A_EmpLastName"), "BAKER");
    EXPECT_EQ(Field(b.Statements, "B_EmpLastName"), "GARCIA");
    EXPECT_EQ(Field(b.Statements, "B_EmpFirstName"), "MIGUEL");
    EXPECT_EQ(Field(b.Statements, "B_EmpName"), " ");
    EXPECT_EQ(Field(b.Statements, "B_1"), "   1000.00");
    b.Statements.MoveNext();
    EXPECT_EQ(Field(b.Statements, "A_EmpLastName"), "NGUYEN");
    // Three statements leave the last bottom half unused. It stays blank and must not repeat
    // GARCIA from the row before.
    EXPECT_EQ(Field(b.Statements, "B_EmpLastName"), "");

    // Starting at the bottom serves a sheet whose top half is already used. The second Run on the
    // same object has to begin a new table: one row is expected, not the two earlier rows and one
    // more.
    b.FirstOnTop = false;
    b.EmpNumbers = {12};
    b.Run();
    ASSERT_EQ(b.Statements.RecordCount(), 1);
    b.Statements.MoveFirst();
    EXPECT_EQ(Field(b.Statements, "A_EmpLastName"), "");
    EXPECT_EQ(Field(b.Statements, "B_EmpLastName"), "GARCIA");
}

// The document's text at each box, relative to the top-left of the first detail.
std::map<std::string, std::pair<double, double>> PrintedBoxes(print::ReportLayout& r) {
    // The positions are those on the page, margins included, and the callers subtract a known box
    // to get positions within the band. The text is the key, so boxes with equal text would
    // overwrite each other and each box needs a text of its own.
    const print::Document doc = r.Render();
    std::map<std::string, std::pair<double, double>> at;
    for (const print::Page& p : doc.Pages)
        for (const auto& item : p.Items)
            if (const auto* t = std::get_if<print::Text>(&item)) at[t->Value] = {t->X, t->Y};
    return at;
}

TEST_F(W2FiguresTest, EveryBoxPrintsAtItsPlaceInBothLayouts) {
    // Each field carries its own short code, so that each text tells its box.
    data::Recordset rs;
    // A single row with both halves filled is enough: it prints one detail band, in which the 82
    // boxes occur once each.
    CreateW2Recordset(rs);
    rs.AddNew();
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < W2HalfFields; ++i)
            rs[std::string(half ? "B_" : "A_") + W2FieldNames[static_cast<size_t>(i)]] =
                data::Value(std::string(half ? "b" : "a") + std::to_string(i));
    rs.Update();
    // Turns a full field name into the code stored above: the half gives the letter, the name
    // after the two characters "A_" or "B_" the number. A_EIN is a1.
    const auto code = [](const std::string& field) {
        return std::string(field[0] == 'A' ? "a" : "b") + std::to_string(W2FieldIndex(field.substr(2)));
    };
    // A left07 of -1 means that the box keeps its left edge in both layouts. From 2007 on the
    // control number and the SSN trade rows, tops 0 and 2448, and the SSN moves right to 2736. The
    // bottom half is not the top half moved by one fixed distance: EIN lies 7920 lower, box 9 7884
    // and box 13_1 7956, so its places have to be checked on their own.
    struct Pos {
        const char* field;
        double left, top06, top07, left07 = -1;
    } positions[] = {
        {"A_EIN", 0, 496, 496},          {"B_EIN", 0, 8416, 8416},
        {"A_EmpFirstName", 0, 2880, 2880}, {"A_EmpLastName", 2736, 2880, 2880}, {"A_EmpName", 0, 3168, 3168},
        {"B_EmpCSZ", 0, 11808, 11808},   {"A_1", 6768, 496, 496},   {"B_2", 9504, 8416, 8416},
        {"A_9", 6768, 2448, 2448},       {"B_9", 6768, 10332, 10332}, {"A_10", 9504, 2412, 2412},
        {"A_13_1", 6200, 3406, 3406},    {"B_13_1", 6200, 11362, 11362}, {"B_13_3", 7620, 11362, 11362},
        {"A_12d_2", 9504, 4248, 4248},   {"B_12a_1", 8784, 10791, 10791},
        {"A_15_State", 0, 5040, 5040},   {"B_15_SIN", 576, 12960, 12960}, {"B_20", 9792, 12960, 12960},
        {"A_ControlNumber", 0, 0, 2448}, {"B_ControlNumber", 0, 7920, 10368},
        {"A_SSN", 0, 2448, 0, 2736},     {"B_SSN", 0, 10368, 7920, 2736},
    };
    for (int year : {2006, 2007}) {
        auto r = MakeW2Layout(year);
        EXPECT_EQ(r->Caption, year == 2007 ? "W-2 Wage and Tax Statement (rev 07)" : "W-2 Wage and Tax Statement");
        EXPECT_EQ(r->Detail.Height, 13260);
        EXPECT_EQ(r->Detail.Controls.size(), 82u);
        r->TopMargin = 720;
        r->LeftMargin = 720;
        r->DataSource = &rs;
        auto at = PrintedBoxes(*r);
        ASSERT_EQ(at.count("a1"), 1u);   // A_EIN: 0, 496
        // Finds the band's corner from the EIN box, which lies at 0, 496 in both layouts. The
        // comparisons then hold whatever the margins are.
        const double x0 = at["a1"].first, y0 = at["a1"].second - 496;
        for (const Pos& p : positions) {
            SCOPED_TRACE(std::string(p.field) + " " + std::to_string(year));
            const std::string c = code(p.field);
            // Must stop the test when a box did not print: reading a missing key from the map
            // would insert it at 0, 0 and compare that.
            ASSERT_EQ(at.count(c), 1u);
            const double left = year == 2007 && p.left07 >= 0 ? p.left07 : p.left;
            EXPECT_DOUBLE_EQ(at[c].first - x0, left);
            EXPECT_DOUBLE_EQ(at[c].second - y0, year == 2007 ? p.top07 : p.top06);
        }
        for (const print::ReportControl& c : r->Detail.Controls) {
            EXPECT_EQ(c.Font->Size, 9.75);
            EXPECT_TRUE(c.Font->Bold);
        }
    }
}

// The control number differs between the halves, which tells them apart on the sheet. The amounts
// are 9999999.99, the full ten characters of a box, and the state number is the company's own as
// set in SetUp.
TEST_F(W2FiguresTest, TheAlignmentPatternFillsBothHalves) {
    data::Recordset rs;
    FillAlignmentTest(rs, common::SysRec);
    EXPECT_EQ(Field(rs, "A_ControlNumber"), "XXXXXXXXXXXXXXX");
    EXPECT_EQ(Field(rs, "B_ControlNumber"), "bbbbb");
    EXPECT_EQ(Field(rs, "B_EmpCSZ"), "DAYTON, OH 45402");
    EXPECT_EQ(Field(rs, "A_12c_2"), "9999999.99");
    EXPECT_EQ(Field(rs, "B_13_3"), "X");
    EXPECT_EQ(Field(rs, "A_20"), "XXXXXXXX");
    EXPECT_EQ(Field(rs, "B_SSN"), "123-45-6789");
    EXPECT_EQ(Field(rs, "A_15_SIN"), "OH-998877");
}

// ---- The window ------------------------------------------------------------------------------

bool HasText(const print::Document& doc, const std::string& text) {
    // Compares a whole printed text, leading blanks included, so amounts have to be given padded,
    // as "   1000.00".
    for (const print::Page& p : doc.Pages)
        for (const auto& item : p.Items)
            if (const auto* t = std::get_if<print::Text>(&item); t && t->Value == text) return true;
    return false;
}

// Drives the real windows over the fixture's payroll file, with a script in place of the operator.
class W2WindowTest : public W2FiguresTest {
protected:
    // The script has to be announced before Show, because a modal Show returns only when the
    // window is closed. Each script therefore ends with Escape. What the window kept in settings
    // or files is checked after Run returns.
    void Run(std::function<void(frmW2&)> script) {
        frmW2 f;
        ui_.ExpectModal<frmW2>("frmW2", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    // The same for the W-3 window, for the tests that open both over one payroll file.
    void RunW3(std::function<void(frmW3&)> script) {
        frmW3 f;
        ui_.ExpectModal<frmW3>("frmW3", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    // The list position of an entry by its exact text, or -1 when it is not listed. Position 0 is
    // the entry for all employees.
    static int Entry(const frmW2& w, const std::string& text) {
        for (int k = 0; k < w.comboEmp.ListCount(); ++k)
            if (w.comboEmp.List(k) == text) return k;
        return -1;
    }
};

// Three digits and a trailing letter are refused before anything is built, so no preview appears.
// Two digits are completed, and the full year is written back to the box and then kept as the
// setting.
TEST_F(W2WindowTest, TheTaxYearMustBeFourDigitsAndTwoAreThisCentury) {
    Run([this](frmW2& w) {
        for (const char* bad : {"205", "2005a"}) {
            ui::User::Retype(w.txtYear, bad);
            ui_.ExpectMsgBox("The tax year must be entered as four digits.", ui::vbOK);
            ui::User::Key(w, ui::vbKeyF5);
        }
        EXPECT_TRUE(printers_.Previewed.empty());
        ui::User::Retype(w.txtYear, "06");
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(w.txtYear.Text(), "2006");
        ASSERT_EQ(printers_.Previewed.size(), 1u);
        EXPECT_EQ(printers_.Previewed[0].Title, "W-2 Wage and Tax Statement");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_FALSE(Exists(W2HistFileName));   // a preview stamps nothing
    EXPECT_EQ(Setting("frmW2Year"), "2006");
}

TEST_F(W2WindowTest, ActiveOnlyListsTheEmployeesWithoutATerminationDate) {
    Run([](frmW2& w) {
        EXPECT_EQ(w.cbActiveOnly.Value(), 1);   // first use
        EXPECT_EQ(w.comboEmp.List(0), " All Active Employees");
        EXPECT_EQ(Entry(w, "BAKER, TOM"), -1);
        // The "all" entry and the three employees without a termination date. Clearing the box
        // adds BAKER and changes the wording of the first entry.
        EXPECT_EQ(w.comboEmp.ListCount(), 4);
        ui::User::Click(w.cbActiveOnly);
        EXPECT_EQ(w.comboEmp.List(0), " All Employees");
        EXPECT_EQ(w.comboEmp.List(1), "BAKER, TOM");   // alphabetical
        EXPECT_EQ(w.comboEmp.ListCount(), 5);
        ui::User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(Setting("frmW2ActiveOnly"), "0");
}

TEST_F(W2WindowTest, APrintStampsTheCopyOnlyOnceThePrinterTookIt) {
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui::User::Click(w.optForm[3]);   // copy B
        ui::User::Pick(w.comboEmp, Entry(w, "GARCIA, MIGUEL"));
        // The operator cancels the printer dialog here: no job, no date on the label, no stamp.
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return false; });
        ui::User::Key(w, ui::vbKeyF10);
        EXPECT_TRUE(printers_.Printed.empty());
        EXPECT_EQ(w.lblDatePrinted[3].Caption, "");
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        ui::User::Click(w.cmdPrint);
        ASSERT_EQ(printers_.Printed.size(), 1u);
        EXPECT_TRUE(HasText(printers_.Printed[0], "   1000.00"));
        // The label shows the new date at once, without the window being reopened, and only for
        // the copy that was printed.
        EXPECT_EQ(w.lblDatePrinted[3].Caption, "12/24/2026");
        EXPECT_EQ(w.lblDatePrinted[0].Caption, "");
        // The dates belong to the chosen employee, so picking another one must clear GARCIA's date
        // from the label.
        ui::User::Pick(w.comboEmp, Entry(w, "NGUYEN, LINH A"));
        EXPECT_EQ(w.lblDatePrinted[3].Caption, "");
        // Printing the list stamps each employee who got a statement and, besides them, the "all"
        // row that this entry of the list shows its dates from.
        ui::User::Pick(w.comboEmp, 0);   // all active employees
        ui::User::Click(w.optForm[0]);
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        ui::User::Click(w.cmdPrint);
        EXPECT_EQ(w.lblDatePrinted[0].Caption, "12/24/2026");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    const int32_t today = Day(2026, 12, 24);
    // GARCIA's one row holds both prints, copy A from the list and copy B from his own. LEE got no
    // statement for want of gross, and BAKER was not in the active list, so neither has a row.
    // Copy B stands only in GARCIA's row, so a print for one employee leaves the "all" row alone.
    EXPECT_EQ(ReadBytes(W2HistFileName), Rec32(12, 2006, {today, N, N, today, N, N}) +
                                             Rec32(14, 2006, {today, N, N, N, N, N}) +
                                             Rec32(-1, 2006, {today, N, N, N, N, N}));
    EXPECT_EQ(Setting("frmW2Form"), "0");
}

// The alignment test goes through the printer dialog and makes a real job on the layout of the
// chosen year, but no statement of wages, hence no history file.
TEST_F(W2WindowTest, TheAlignmentTestAndAboutStampNothing) {
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2007");
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        ui::User::Key(w, ui::vbKeyF2);
        ASSERT_EQ(printers_.Printed.size(), 1u);
        EXPECT_EQ(printers_.Printed[0].Title, "W-2 Wage and Tax Statement (rev 07)");
        for (const char* text : {"XXXXXXXXXXXXXXX", "bbbbb", "9999999.99", "123-45-6789", "GARCIA AUTO REPAIR"})
            EXPECT_TRUE(HasText(printers_.Printed[0], text)) << text;
        ui_.ExpectModal("frmXVHelp", [](ui::Form& help) {
            EXPECT_EQ(help.Caption, "About: Form W-2 Wage and Tax Statement");
            help.Unload();
        });
        ui::User::Key(w, ui::vbKeyF1);
        ui::User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_FALSE(Exists(W2HistFileName));
}

TEST_F(W2WindowTest, WithoutAPayrollFileTheOperatorIsTold) {
    // Removed after SetUp, so the employee list is still filled and the missing payroll file is
    // noticed only when the build is asked for.
    std::filesystem::remove(Path(Payroll::PayrollFileName));
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui_.ExpectMsgBox("There is no payroll file (ZRPAYROL.DAT) in the data folder, so there are no wages to print.",
                         ui::vbOK);
        ui::User::Click(w.cmdPreview);
        EXPECT_TRUE(printers_.Previewed.empty());
        ui::User::Key(w, ui::vbKeyEscape);
    });
}

// The place is kept by the layout object, of which SharedFormLayout holds one for each of its two
// forms as long as the program runs. A layout made anew for each preview would forget it.
TEST_F(W2WindowTest, ThePreviewOpensWhereTheOperatorLeftIt) {
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        printers_.ExpectPreview([](const print::Document&, print::PreviewWindow& window, print::Backend&) {
            window.Left = 300;
            window.Width = 9000;
        });
        ui::User::Key(w, ui::vbKeyF5);
        double shownAt = 0, shownWidth = 0;
        // This script only reads the window. The variables start at 0, so 300 and 9000 can come
        // from nowhere but the first showing.
        printers_.ExpectPreview([&](const print::Document&, print::PreviewWindow& window, print::Backend&) {
            shownAt = window.Left;
            shownWidth = window.Width;
        });
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(shownAt, 300);
        EXPECT_EQ(shownWidth, 9000);
        ui::User::Key(w, ui::vbKeyEscape);
    });
}

// The printer that refuses every job, as a real one does when the device has gone.
class FailingPrinter : public print::HeadlessBackend {
public:
    // Fails after the operator has accepted the dialog, at the moment the job is handed over. This
    // is the last point at which a print can fail before the history would be stamped.
    void Submit(print::Document) override { basic::Raise(482, "Printer error"); }
};

TEST_F(W2WindowTest, APrinterErrorIsToldInTheLayoutsWordsAndStampsNothing) {
    FailingPrinter failing;
    // Takes over the fixture's printers, so the window finds the same ones as in the other tests
    // and differs only in the refused job.
    failing.Installed = printers_.Installed;
    failing.DefaultName = printers_.DefaultName;
    print::SetBackend(&failing);
    Run([&](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui::User::Pick(w.comboEmp, Entry(w, "GARCIA, MIGUEL"));
        // The dialog is expected on the failing backend and not on printers_, because that is the
        // one in force now.
        failing.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        ui_.ExpectMsgBox("Source=Printer error", ui::vbOK);
        // The runtime's own report follows: the error goes on to whoever runs the event.
        EXPECT_THROW(ui::User::Click(w.cmdPrint), basic::RuntimeError);
        // The error leaves the print before the stamp is made, so the label stays empty, and
        // further down no history file exists either.
        EXPECT_EQ(w.lblDatePrinted[0].Caption, "");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbOKOnly);
    EXPECT_EQ(ui_.Messages()[0].Title, "Quorlix");
    EXPECT_FALSE(Exists(W2HistFileName));
}

// ---- The W-3 -------------------------------------------------------------------------------

TEST_F(W2FiguresTest, TheW3AddsUpTheEmployeesWithWages) {
    const W3Totals year = SumW3Totals(TaxYearRangeOf(2006), "OH ");
    // GARCIA, NGUYEN and BAKER: 100000 + 100000 + 30000 gross and 6200 + 6200 + 1860 FICA. LEE's
    // 300 of FICA stays out as well, so the totals agree with the statements that were printed.
    // BAKER counts although he has left.
    EXPECT_EQ(year.Count, 3);   // LEE has FICA but no gross
    EXPECT_EQ(year.Sums, T(230000, 14260, 3335, {23000, 2000, 0}, 10000));
    data::Recordset rs;
    CreateW3Recordset(rs);
    // The second part of the phone number is longer than its field and is cut to 20 characters,
    // "555-0142 extension 1". Texts are cut without being reported, whereas amounts that do not
    // fit are blanked and listed.
    const std::vector<std::string> wide =
        FillW3(rs, year, common::SysRec, {"MIGUEL GARCIA", "office@example.com", "937", "555-0142 extension 12345", "", ""});
    EXPECT_TRUE(wide.empty());
    const std::map<std::string, std::string> expected = {
        {"A_a_Control", ""}, {"A_b_1", "X"}, {"A_b_2", " "}, {"A_b_7", " "}, {"A_c_Count", "3"},
        {"A_d_Establishment", " "}, {"A_e_EIN", "31-1234567"}, {"A_f_CompanyName", "GARCIA AUTO REPAIR"},
        {"A_g_CompanyAddr", "400 MAIN ST"}, {"A_g_CompanyCSZ", "DAYTON, OH 45402"}, {"A_h_Other_EIN", " "},
        {"A_1", "   2300.00"}, {"A_2", "    230.00"}, {"A_3", "   2400.00"}, {"A_4", "    142.60"},
        {"A_5", "   2400.00"}, {"A_6", "     33.35"}, {"A_7", ""}, {"A_11", ""}, {"A_12", "    100.00"},
        {"A_13", ""}, {"A_14", ""}, {"A_15_State", "OH"}, {"A_15_SIN", "OH-998877"}, {"A_16", "   2300.00"},
        {"A_17", "     20.00"}, {"A_18", "   2300.00"}, {"A_19", "      0.00"}, {"A_Contact", "MIGUEL GARCIA"},
        {"A_Phone_1", "937"}, {"A_Phone_2", "555-0142 extension 1"}, {"A_Fax_1", ""}};
    for (const auto& [f, v] : expected) EXPECT_EQ(Field(rs, f), v) << f;

    // A year without wages still fills a form, with a count of 0 and zero amounts, rather than
    // failing or leaving the table without a row.
    const W3Totals none = SumW3Totals(TaxYearRangeOf(2004), "OH ");
    EXPECT_EQ(none, W3Totals{});
    data::Recordset empty;
    CreateW3Recordset(empty);
    FillW3(empty, none, common::SysRec, {});
    EXPECT_EQ(Field(empty, "A_c_Count"), "0");
    EXPECT_EQ(Field(empty, "A_1"), "      0.00");
    EXPECT_EQ(Field(empty, "A_12"), "      0.00");   // also when there are no savings

    // 1000000000 cents make the text 10000000.00, eleven characters where ten fit, so box 1 is
    // left empty and its full amount goes to the list.
    W3Totals huge;
    huge.Sums.GrossTotal = 1000000000;   // 10,000,000.00
    data::Recordset wideRs;
    CreateW3Recordset(wideRs);
    const std::vector<std::string> tooWide = FillW3(wideRs, huge, common::SysRec, {});
    ASSERT_FALSE(tooWide.empty());
    EXPECT_EQ(tooWide[0], "box 1: 10000000.00");
    EXPECT_EQ(Field(wideRs, "A_1"), "");
}

TEST_F(W2FiguresTest, TheW3BoxesPrintAtTheirPlaces) {
    data::Recordset rs;
    CreateW3Recordset(rs);
    rs.AddNew();
    // One distinct code for each field, for the same reason as with the W-2: PrintedBoxes finds a
    // box by its text.
    for (int i = 0; i < W3Fields; ++i) rs[W3FieldNames[static_cast<size_t>(i)]] = data::Value("c" + std::to_string(i));
    rs.Update();
    // W3FieldNames holds the names with their "A_", so they are compared whole. An unknown name
    // gives "?", which no box prints, and the count check on it then fails.
    const auto code = [](const std::string& field) {
        for (int i = 0; i < W3Fields; ++i)
            if (field == W3FieldNames[static_cast<size_t>(i)]) return "c" + std::to_string(i);
        return std::string("?");
    };
    const std::tuple<const char*, double, double> positions[] = {
        {"A_b_1", 1728, 496},          {"A_b_7", 3960, 975},       {"A_c_Count", 0, 1440},
        {"A_d_Establishment", 2448, 1440}, {"A_h_Other_EIN", 0, 4320}, {"A_1", 6336, 496},
        {"A_12", 9504, 2880},          {"A_14", 6336, 3840},       {"A_15_SIN", 720, 4896},
        {"A_16", 6336, 4824},          {"A_19", 9504, 5256},       {"A_Contact", 0, 5832},
        {"A_Phone_2", 6048, 5832},     {"A_Email", 0, 6264},       {"A_Fax_1", 5040, 6264},
    };
    for (int year : {2006, 2007}) {
        auto r = MakeW3Layout(year);
        EXPECT_EQ(r->Caption, year == 2007 ? "W-3 Transmittal of Wage and Tax Statements (rev 07)"
                                           : "W-3 Transmittal of Wage and Tax Statements");
        EXPECT_EQ(r->Detail.Controls.size(), 41u);
        r->DataSource = &rs;
        auto at = PrintedBoxes(*r);
        const std::string ein = code("A_e_EIN");   // 0, 2016
        ASSERT_EQ(at.count(ein), 1u);
        // The EIN box at 0, 2016 serves as the fixed point. It is the same in both layouts, so it
        // also shows the shift of the control number.
        const double x0 = at[ein].first, y0 = at[ein].second - 2016;
        const std::string control = code("A_a_Control");
        // From 2007 on the control number starts 1152 twips further right on the same line. The
        // other boxes checked here keep their places in both layouts.
        EXPECT_DOUBLE_EQ(at[control].first - x0, year == 2007 ? 1152 : 0);
        EXPECT_DOUBLE_EQ(at[control].second - y0, 0);
        for (const auto& [field, left, top] : positions) {
            SCOPED_TRACE(std::string(field) + " " + std::to_string(year));
            ASSERT_EQ(at.count(code(field)), 1u);
            EXPECT_DOUBLE_EQ(at[code(field)].first - x0, left);
            EXPECT_DOUBLE_EQ(at[code(field)].second - y0, top);
        }
    }
    data::Recordset test;
    CreateW3Recordset(test);
    FillW3AlignmentTest(test, common::SysRec);
    EXPECT_EQ(Field(test, "A_Contact"), std::string(30, 'X'));
    EXPECT_EQ(Field(test, "A_Phone_2"), std::string(14, 'X'));
    EXPECT_EQ(Field(test, "A_c_Count"), "99999");
    EXPECT_EQ(Field(test, "A_19"), "9999999.99");
    EXPECT_EQ(Field(test, "A_e_EIN"), "31-1234567");
}

// Has its own Run for the W-3 window, so its tests read like those of the W-2 window.
class W3WindowTest : public W2FiguresTest {
protected:
    void Run(std::function<void(frmW3&)> script) {
        frmW3 f;
        ui_.ExpectModal<frmW3>("frmW3", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
};

TEST_F(W3WindowTest, TheTaxYearMustBeFourDigitsAndTheContactIsKept) {
    Run([this](frmW3& w) {
        EXPECT_EQ(w.txtYear.Text(), "2003");
        EXPECT_EQ(w.txtTopMargin.Text(), "0");
        // One digit, a letter among the digits and five digits are refused. Two digits are not in
        // this list because they are completed to a year of this century.
        for (const char* bad : {"7", "20a5", "20071"}) {
            ui::User::Retype(w.txtYear, bad);
            ui_.ExpectMsgBox("The tax year must be entered as four digits.", ui::vbOK);
            ui::User::Key(w, ui::vbKeyF10);
        }
        ui_.ExpectMsgBox("The tax year must be entered as four digits.", ui::vbOK);
        ui::User::Key(w, ui::vbKeyF2);   // the alignment test with a bad year prints nothing
        EXPECT_TRUE(printers_.Printed.empty());
        ui::User::Retype(w.txtYear, "06");
        ui::User::Type(w.txtContact, "MIGUEL GARCIA");
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(w.txtYear.Text(), "2006");
        ASSERT_EQ(printers_.Previewed.size(), 1u);
        EXPECT_EQ(printers_.Previewed[0].Title, "W-3 Transmittal of Wage and Tax Statements");
        // The alignment test completes a two-digit year too and prints on the layout of that year:
        // 07 becomes 2007 and gives the later form.
        ui::User::Retype(w.txtYear, "07");
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        ui::User::Key(w, ui::vbKeyF2);
        ASSERT_EQ(printers_.Printed.size(), 1u);
        EXPECT_EQ(printers_.Printed[0].Title, "W-3 Transmittal of Wage and Tax Statements (rev 07)");
        ui_.ExpectModal("frmXVHelp", [](ui::Form& help) {
            EXPECT_EQ(help.Caption, "About: Form W-3 Transmittal of Wage and Tax Statements");
            help.Unload();
        });
        ui::User::Key(w, ui::vbKeyF1);
        // A margin that is not a number must not reach the settings. The window opened next shows
        // 0 again, while the contact typed here has been kept.
        ui::User::Retype(w.txtTopMargin, "abc");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(Setting("frmW3Contact"), "MIGUEL GARCIA");
    EXPECT_EQ(Setting("frmW3Year"), "2007");
    Run([](frmW3& w) {
        EXPECT_EQ(w.txtContact.Text(), "MIGUEL GARCIA");
        EXPECT_EQ(w.txtTopMargin.Text(), "0");
        ui::User::Key(w, ui::vbKeyEscape);
    });
}

// ZRPAYROL.DAT cut short after NGUYEN's second payroll and GARCIA's undated one: their heads
// lie past its end, so their histories reach none of the 2006 payrolls the statements count.
// BAKER's and LEE's went with the cut: nothing of theirs is counted that a history misses.
constexpr size_t CutAfterTheFourthEntry = 4 * 303 + 100;

// Names the two employees in the order of the list, one to a line. BAKER and LEE are not named,
// since none of their entries is left in the cut file to be counted.
const std::string BrokenTold =
    "The payroll histories of these employees are broken: ZRPAYROL.DAT holds payrolls of theirs that the histories "
    "do not reach, so the histories, the pay stubs and the W-2 may not agree.\r\nGARCIA, MIGUEL\r\nNGUYEN, LINH "
    "A\r\nRun Rebuild P/R History Pointers in Zelm Tools.";

// The W-2 and W-3 windows over a cut payroll file tell once, at their first build, that the
// histories are broken and the rebuild must be run; over a sound file they say nothing.
TEST_F(W2WindowTest, ACutPayrollFileIsToldOnceByTheW2AndW3Windows) {
    const std::string whole = ReadBytes(Payroll::PayrollFileName);
    // Keeps 1312 bytes: four whole entries and 100 bytes of the fifth. GARCIA's head at 1212
    // points at the broken entry and NGUYEN's at 1818 lies past the end, yet GARCIA's entry at 303
    // and NGUYEN's at 606 are still read and counted for 2006.
    WriteBytes(Payroll::PayrollFileName, whole.substr(0, CutAfterTheFourthEntry));
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui_.ExpectMsgBox(BrokenTold, ui::vbOK);
        ui::User::Key(w, ui::vbKeyF5);
        // The second build in the same window finds the same breaks. One message was announced for
        // two builds, so it must stay silent.
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(printers_.Previewed.size(), 2u);
        EXPECT_EQ(ui_.Leftover(), "");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    // A window opened anew tells again, since what was told is remembered only while the window is
    // open. For a single employee the text names that one alone.
    Run([this](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui::User::Pick(w.comboEmp, Entry(w, "GARCIA, MIGUEL"));
        ui_.ExpectMsgBox(
            "The payroll history of GARCIA, MIGUEL is broken: ZRPAYROL.DAT holds payrolls of the employee that the "
            "history does not reach, so the history, the pay stubs and the W-2 may not agree.\r\nRun Rebuild P/R "
            "History Pointers in Zelm Tools.",
            ui::vbOK);
        ui::User::Key(w, ui::vbKeyF5);
        ui::User::Key(w, ui::vbKeyEscape);
    });
    RunW3([this](frmW3& w) {
        ui::User::Retype(w.txtYear, "2006");
        ui_.ExpectMsgBox(BrokenTold, ui::vbOK);
        ui::User::Key(w, ui::vbKeyF5);
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(ui_.Leftover(), "");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    // Two previews for the list, one for GARCIA and two of the W-3: the warning does not hold back
    // the preview.
    EXPECT_EQ(printers_.Previewed.size(), 5u);
    EXPECT_EQ(ui_.Leftover(), "");
}

// Another station records payrolls while the W-2 and W-3 windows are open: the heads the
// windows loaded lag behind the file, and a sound history is still called sound.
TEST_F(W2WindowTest, AnotherStationsPayrollsWhileTheWindowsAreOpenBreakNoHistory) {
    // Appends a payroll and moves the employee's head on file, as another station would, but
    // leaves the table in memory as it is. The window's head then points at an older entry, and
    // the new one looks like a payroll the history does not reach until the head is read again
    // from the file.
    const auto recordElsewhere = [this](int32_t emp, int32_t day) {
        std::vector<common::EmployeeRec> staff = OnFile();
        std::string file = ReadBytes(Payroll::PayrollFileName);
        for (common::EmployeeRec& e : staff) {
            if (e.EmpNumber != emp) continue;
            Payroll::PayrollRec r;
            r.EmpNumber = emp;
            r.PayrollDate = day;
            r.GrossPay = 10000;
            // Keeps the chain sound: the new entry points back to the old head, and its own start,
            // the file's length before the append, becomes the new one.
            r.PrevOffset = std::exchange(e.LastPayrollOffset, static_cast<int32_t>(file.size()));
            file += Payroll::EncodePayroll(r);
        }
        WriteBytes(Payroll::PayrollFileName, file);
        WriteEmployees(staff);
    };
    Run([&](frmW2& w) {
        ui::User::Retype(w.txtYear, "2006");
        for (int round = 1; round <= 5; ++round) {
            SCOPED_TRACE(round);
            // Odd rounds add to GARCIA and even ones to NGUYEN, so heads of both fall further
            // behind while the window stays open. The dates, 1 to 5 November 2006, lie in the tax
            // year, so the new entries are counted.
            recordElsewhere(round % 2 ? 12 : 14, Day(2006, 11, round));
            ui::User::Key(w, ui::vbKeyF5);
            EXPECT_EQ(ui_.Leftover(), "");
        }
        ui::User::Key(w, ui::vbKeyEscape);
    });
    RunW3([&](frmW3& w) {
        ui::User::Retype(w.txtYear, "2006");
        // The W-3 window is open already when this entry is added, so its loaded heads lag behind
        // as well.
        recordElsewhere(12, Day(2006, 12, 1));
        ui::User::Key(w, ui::vbKeyF5);
        EXPECT_EQ(ui_.Leftover(), "");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(printers_.Previewed.size(), 6u);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace payroll::test
