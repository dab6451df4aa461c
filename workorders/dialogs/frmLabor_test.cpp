// workorders/dialogs/frmLabor_test.cpp -- the labor description wrap, the yearly mileage and the labor
// dialog.
#include "workorders/dialogs/frmLabor.h"

#include "common/Database.h"
#include "common/Employees.h"
#include "common/QuorlixIni.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "stores/FollowUps.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using WorkOrders::CurrLaborRec;
using WorkOrders::CurrWo;
using ui::User;
using Lines = std::array<std::string, 8>;

// Checks the wrapping and joining of descriptions and the yearly mileage by direct calls, and the
// dialog by scripted user input. The dialog tests share one fixture that writes a small employee
// file and sets up the order globals. Each sets LaborAddMode and, where needed, CurrLaborRec,
// registers a script for the modal form, shows it, and then inspects CurrLaborRec and LaborDlgOk.
// Expected message boxes have to be announced before the input that raises them.
std::string Chars(size_t n, std::initializer_list<size_t> blanks) {
    std::string s;
    // Running letters make each position recognizable, so a cut in the wrong place shows up in the
    // comparison.
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    // Positions count from 1 and must lie within `n`: {60} blanks s[59].
    for (size_t b : blanks) s[b - 1] = ' ';
    return s;
}

// Each case gives the typed text, the eight lines expected and the remainder reported. Lines left
// out of a case are expected to be empty.
TEST(WrapLaborDescTest, ParagraphsAndLongLinesGoOverTheEightLines) {
    struct Case {
        const char* what;
        std::string typed;
        Lines lines;
        std::string truncated;
    };
    // The blank at 60 lies within the first 65 characters, so the first line keeps 59 characters
    // and the last 10 go to the second.
    const std::string at60 = Chars(70, {60});
    const std::string solid64 = Chars(64, {});
    // As the eighth line this splits into 49 characters kept and 50 reported as truncated.
    const std::string long8 = Chars(100, {50});
    // In "nine words" the ninth paragraph is dropped while `truncated` stays empty: only the rest
    // of an overlong eighth line is reported.
    const std::vector<Case> cases = {
        {"three paragraphs", "ONE\r\nTWO\r\nTHREE", {"ONE", "TWO", "THREE"}, ""},
        {"blank at 60", at60, {at60.substr(0, 59), at60.substr(60)}, ""},
        {"64 without a blank", solid64 + "\r\nNEXT", {solid64, "NEXT"}, ""},
        {"no blank at all", Chars(70, {}), {Chars(70, {}).substr(0, 64), Chars(70, {}).substr(64)}, ""},
        {"nine words", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", {"1", "2", "3", "4", "5", "6", "7", "8"}, ""},
        {"long eighth", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + long8,
         {"1", "2", "3", "4", "5", "6", "7", long8.substr(0, 49)}, long8.substr(50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string truncated;
        EXPECT_EQ(WrapLaborDesc(c.typed, truncated), c.lines);
        EXPECT_EQ(truncated, c.truncated);
    }
}

// Shows where the round trip is exact and where it is not. The join sees only the length of the
// previous line, and its limit is 62 characters.
TEST(WrapLaborDescTest, ReopeningJoinsRunOnLinesAndKeepsParagraphs) {
    std::string t;
    const std::string at60 = Chars(70, {60});
    // The first part has 59 characters, so the join takes it for a paragraph end and the original
    // blank comes back as a line break.
    EXPECT_EQ(JoinLaborDesc(WrapLaborDesc(at60, t)), at60.substr(0, 59) + "\r\n" + at60.substr(60));
    const std::string at64 = Chars(70, {64});
    EXPECT_EQ(JoinLaborDesc(WrapLaborDesc(at64, t)), at64);   // 63 characters run on
    const std::string solid64 = Chars(64, {});
    // The opposite case: a full 64-character paragraph looks like a run-on line, so its line break
    // comes back as a blank.
    EXPECT_EQ(JoinLaborDesc(WrapLaborDesc(solid64 + "\r\nNEXT", t)), solid64 + " NEXT");
    EXPECT_EQ(JoinLaborDesc(WrapLaborDesc("ONE\r\nTWO\r\nTHREE", t)), "ONE\r\nTWO\r\nTHREE");
}

TEST(AnnualMilesTest, FromTheTwoReadingsOrTwelveThousand) {
    WorkOrders::WorkorderRec wo;
    // An order without readings has zeros throughout and takes the default.
    EXPECT_EQ(AnnualMiles(wo), 12000);
    wo.Vehicle.OrigMileage = 10000;
    wo.Vehicle.OrigDate = 700000;
    wo.Vehicle.Mileage = 25000;
    wo.Vehicle.Date = 700000 + 730;
    // 15000 miles in 730 days, times 365, is 7500.
    EXPECT_EQ(AnnualMiles(wo), 7500);
    wo.Vehicle.Mileage = 10001;   // one mile in two years rounds to none: no divisor
    // 1 * 365 / 730 is 0.5, which rounds to the even 0 and so falls back to the default.
    EXPECT_EQ(AnnualMiles(wo), 12000);
}

// Builds one record for the employee file. The name is filled with NULs to 32 bytes, and the
// default -1 marks an employee who has not left.
common::EmployeeRec Employee(int32_t number, const std::string& name, int32_t commission, int32_t terminated = -1) {
    common::EmployeeRec e;
    e.EmpNumber = number;
    e.EmpName = name;
    e.EmpName.resize(32, '\0');
    e.PayInfo.Commission = commission;
    e.DateTerminated = terminated;
    return e;
}

// Gives each test one active employee (7), one who has left (12), a shop rate of 58.00 and order
// 321 opened on 01/15/2024. `dlg_` is constructed before SetUp runs, which works because the form
// reads its data only when it loads.
class LaborDialogTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        testsupport::WriteFileBytes(shell_(common::EmployeeFileName),
                                    common::EncodeEmployee(Employee(7, "SMITH, JOE", 150000)) +
                                        common::EncodeEmployee(Employee(12, "DOE, ANN", 0, 739000)));
        common::SysRec.shop_rate = 5800;
        common::RepairCodesOnLabor = false;
        WorkOrders::DateOnLabor = false;
        CurrWo.WorkorderNumber = 321;
        CurrWo.Customer.CustomerNumber = 55;
        CurrWo.Totals.Date[WorkOrders::DateOpen] = DayNumber(2024, 1, 15);
        // Starts at false, so a later true can only come from OK.
        LaborDlgOk = false;
    }
    void TearDown() override {
        // Done before the base class cleans up, so that a database opened by a test is released
        // first.
        common::ResetDatabase();
        WoDialogTest::TearDown();
    }
    static std::string shell_(const std::string& name) { return common::DataDir + name; }
    // The script must be registered before Show, because Show is modal and returns only after the
    // dialog has been hidden.
    void Run(std::function<void(frmLabor&)> script) {
        ui_.ExpectModal<frmLabor>("frmLabor", std::move(script));
        dlg_.Show(ui::vbModal);
    }
    frmLabor dlg_;
};

// Follows a new line from typing to record. The leftover code and date must vanish because
// Form_Load resets CurrLaborRec in add mode.
TEST_F(LaborDialogTest, ANewLineIsHandedBackThroughCurrLaborRec) {
    LaborAddMode = true;
    CurrLaborRec.RepairCode = "OLD";         // left by the line before: a new line starts clean
    CurrLaborRec.WorkDate = "01/01/2020";
    Run([](frmLabor& d) {
        // Employee 12 has a termination date and is left out while Check1 is on.
        EXPECT_EQ(d.EmpList.ListCount(), 1);   // active employees only
        EXPECT_EQ(d.EmpList.Text(), "SMITH, JOE                     000007");
        EXPECT_EQ(d.ShopRate.Text(), "58.00");
        User::Retype(d.Hours, "1.5");
        EXPECT_EQ(d.TotalLabor.Text(), "87.00");
        // Enter moves the focus on, and leaving the box rewrites 1.5 as 1.50.
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.Hours.Text(), "1.50");
        User::Type(d.txtDesc, "replace front pads\rturn rotors");
        // F10 acts as the OK button.
        User::Key(d, ui::vbKeyF10);
    });
    EXPECT_TRUE(LaborDlgOk);
    EXPECT_EQ(CurrLaborRec.EmployeeNumber, 7);
    EXPECT_EQ(CurrLaborRec.Cost, 150000);   // the mechanic's commission rate
    EXPECT_EQ(CurrLaborRec.Hours, 150);
    EXPECT_EQ(CurrLaborRec.Rate, 5800);
    EXPECT_EQ(CurrLaborRec.Amount, 8700);
    // 18 characters of text plus 46 blanks make the fixed 64.
    EXPECT_EQ(CurrLaborRec.Text[0], "REPLACE FRONT PADS" + std::string(46, ' '));
    EXPECT_EQ(basic::Trim(CurrLaborRec.Text[1]), "TURN ROTORS");
    EXPECT_EQ(CurrLaborRec.Text[2], std::string(64, ' '));
    EXPECT_EQ(CurrLaborRec.RepairCode, "");
    EXPECT_EQ(CurrLaborRec.WorkDate, "");
    EXPECT_EQ(CurrLaborRec.FollowupDate, 0);
}

// The stored amount differs on purpose from 2.00 x 50.00 = 100.00, so a recalculation while
// loading or saving would be noticed.
TEST_F(LaborDialogTest, AChangedLineWithoutAMechanicShowsNoneAndItsStoredAmount) {
    LaborAddMode = false;
    CurrLaborRec.EmployeeNumber = 0;
    CurrLaborRec.Hours = 200;
    CurrLaborRec.Rate = 5000;
    CurrLaborRec.Amount = 9500;   // not hours x rate
    CurrLaborRec.Text[0] = "ALIGNMENT";
    Run([](frmLabor& d) {
        EXPECT_EQ(d.Check2.Value(), ui::vbChecked);
        EXPECT_EQ(d.EmpList.Text(), " None");
        EXPECT_EQ(d.TotalLabor.Text(), "95.00");
        // A stored 0 is shown as "0", not as an empty box.
        EXPECT_EQ(d.Days.Text(), "0");
        EXPECT_EQ(d.txtDesc.Text(), "ALIGNMENT");
        User::Click(d.OKButton);
    });
    EXPECT_TRUE(LaborDlgOk);
    EXPECT_EQ(CurrLaborRec.EmployeeNumber, 0);
    EXPECT_EQ(CurrLaborRec.Cost, 0);
    EXPECT_EQ(CurrLaborRec.Amount, 9500);
    // Filling the boxes must not count as an edit of the follow-up.
    EXPECT_FALSE(dlg_.FollowupChanged);
}

// The two entries use different starting days: days count from the order's open date, 01/15/2024,
// and miles from the current day of the test clock.
TEST_F(LaborDialogTest, DaysCountFromTheOpenDateAndMilesFromTodayAtTheYearlyMileage) {
    LaborAddMode = true;
    Run([](frmLabor& d) {
        User::Type(d.txtDesc, "oil change");
        User::Type(d.Days, "30");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.FollowupDate.Text(), "02/14/2024");
        EXPECT_EQ(d.ActiveControl(), &d.FollowupDate);
        User::Type(d.Miles, "3000");
        User::Key(d, ui::vbKeyReturn);
        // Entering miles empties the days typed before, so the record below has 3000 miles and 0
        // days.
        EXPECT_EQ(d.Days.Text(), "");
        EXPECT_EQ(d.FollowupDate.Text(), "06/19/2024");   // 91.25 days from 03/20/2024
        User::Click(d.OKButton);
    });
    EXPECT_TRUE(dlg_.FollowupChanged);
    EXPECT_EQ(CurrLaborRec.FollowupMiles, 3000);
    EXPECT_EQ(CurrLaborRec.FollowupDays, 0);
    EXPECT_EQ(CurrLaborRec.FollowupDate, DayNumber(2024, 6, 19));
}

// The first run turns a date into 10 days. The second types the open date itself, which gives 0
// days, and so neither days nor date are stored.
TEST_F(LaborDialogTest, ADateAloneFillsDaysAndADateOnTheBaseDateGivesNoFollowup) {
    LaborAddMode = true;
    Run([](frmLabor& d) {
        User::Type(d.txtDesc, "tires");
        User::Type(d.FollowupDate, "1/25/2024");
        // Moving the focus away runs the date's Validate handler, which fills Days.
        User::Focus(d.EmpList);
        EXPECT_EQ(d.Days.Text(), "10");
        User::Click(d.OKButton);
    });
    EXPECT_EQ(CurrLaborRec.FollowupDays, 10);
    EXPECT_EQ(CurrLaborRec.FollowupDate, DayNumber(2024, 1, 25));

    frmLabor again;
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        User::Type(d.txtDesc, "tires");
        User::Type(d.FollowupDate, "01/15/2024");
        User::Click(d.OKButton);
    });
    again.Show(ui::vbModal);
    EXPECT_EQ(CurrLaborRec.FollowupDays, 0);
    EXPECT_EQ(CurrLaborRec.FollowupDate, 0);
}

// Goes through the refusals in one session; the dialog must stay open until the last question is
// answered with Yes.
TEST_F(LaborDialogTest, BadFollowupsAndAnEmptyDescriptionAreRefused) {
    LaborAddMode = true;
    Run([this](frmLabor& d) {
        ui_.ExpectMsgBox("The labor description is required.", ui::vbOK);
        User::Click(d.OKButton);
        EXPECT_EQ(d.ActiveControl(), &d.txtDesc);
        User::Type(d.txtDesc, "brakes");
        User::Type(d.Days, "1x2");                   // the x is refused with a beep
        EXPECT_EQ(d.Days.Text(), "12");
        EXPECT_EQ(ui_.Beeps(), 1);
        // F1 empties the box, so the 12 left from the refused typing does not affect the date
        // tests below.
        User::Key(d, ui::vbKeyF1);
        EXPECT_EQ(d.Days.Text(), "");
        User::Type(d.FollowupDate, "13/45/2024");
        EXPECT_FALSE(User::Focus(d.Hours));          // the box keeps the focus
        ui_.ExpectMsgBox("Followup information is invalid.", ui::vbOK);
        // F10 reaches the OK handler while the bad date is still in its box, so the check inside
        // OK has to catch it.
        User::Key(d, ui::vbKeyF10);
        EXPECT_TRUE(d.Visible());
        User::Key(d, ui::vbKeyF1);
        // The follow-up edits have set `Changed`, so Cancel asks first; No keeps the dialog open.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Click(d.CancelButton);
        EXPECT_TRUE(d.Visible());
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(LaborDlgOk);
    EXPECT_EQ(ui_.Messages().back().Title, "frmLabor");
}

// LaborDlgOk starts as true to prove that the close box resets it. The edited miles would make
// Cancel ask, yet no message may appear here.
TEST_F(LaborDialogTest, TheSystemCloseEndsLikeCancelWithoutAQuestion) {
    LaborAddMode = false;
    CurrLaborRec.EmployeeNumber = 7;
    CurrLaborRec.Hours = 100;
    CurrLaborRec.Text[0] = "KEEP";
    const WorkOrders::WoLaborLine before = CurrLaborRec;
    LaborDlgOk = true;
    Run([](frmLabor& d) {
        User::Type(d.Miles, "500");
        User::Retype(d.Hours, "9");
        EXPECT_TRUE(User::CloseBox(d));
    });
    EXPECT_FALSE(LaborDlgOk);
    EXPECT_EQ(CurrLaborRec.Hours, before.Hours);
    EXPECT_EQ(CurrLaborRec.Text[0], before.Text[0]);
    EXPECT_TRUE(ui_.Messages().empty());
}

// The blank at 50 leaves 49 characters on the eighth line, and the 50 after it appear in the
// message. OK still succeeds, because the message is only a notice.
TEST_F(LaborDialogTest, AnOverlongEighthLineIsReportedWithTheCutText) {
    LaborAddMode = true;
    const std::string eighth = Chars(100, {50});
    Run([this, eighth](frmLabor& d) {
        d.txtDesc.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + eighth);
        ui_.ExpectMsgBox("Labor description exceeded maximum allowed.\rThe following text was truncated:\r" +
                             eighth.substr(50),
                         ui::vbOK);
        User::Click(d.OKButton);
    });
    EXPECT_TRUE(LaborDlgOk);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Labor description trunctated.");
    EXPECT_EQ(basic::Trim(CurrLaborRec.Text[7]), eighth.substr(0, 49));
}

// No script is registered, because the dialog needs no input: the failed list load makes
// Form_Activate hide it at once.
TEST_F(LaborDialogTest, WithoutEmployeesTheDialogClosesItself) {
    std::filesystem::remove(shell_(common::EmployeeFileName));
    LaborAddMode = true;
    ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
    dlg_.Show(ui::vbModal);   // hides itself as soon as it is active
    EXPECT_FALSE(LaborDlgOk);
    EXPECT_FALSE(dlg_.Visible());
}

// Switching off the active-only filter brings in employee 12. Allowing None then shifts the rows,
// and the selection must follow the employee from row 1 to row 2.
TEST_F(LaborDialogTest, ActiveOnlyAndAllowNoneRefillTheList) {
    LaborAddMode = true;
    Run([](frmLabor& d) {
        User::Click(d.Check1);
        EXPECT_EQ(d.EmpList.ListCount(), 2);
        User::Pick(d.EmpList, 1);
        User::Click(d.Check2);
        EXPECT_EQ(d.EmpList.ListCount(), 3);
        EXPECT_EQ(d.EmpList.ListIndex(), 2);
        EXPECT_EQ(d.EmpList.List(0), " None");
        User::Type(d.txtDesc, "x");
        User::Click(d.OKButton);
    });
    // Confirms that the shifted row still belongs to the employee picked before the refill.
    EXPECT_EQ(CurrLaborRec.EmployeeNumber, 12);
    frmLabor next;
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        EXPECT_EQ(d.Check2.Value(), ui::vbChecked);   // remembered per user
        User::Key(d, ui::vbKeyEscape);
    });
    // The None setting is written on unload, so this has to happen before the next dialog loads
    // and reads it.
    dlg_.Unload();
    next.Show(ui::vbModal);
}

// The codes are inserted as ZZ, then AB, but AB is expected first, so the test also covers the
// order in which they are read.
TEST_F(LaborDialogTest, RepairCodesComeFromTheDatabaseAndTheEntryGivesFiveCharacters) {
    common::CreateDeliveredDatabase(shell_("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    data::DataEnvironment& de = common::de2();
    de.SetCommandText("UpdateQuery", "INSERT INTO RepairCodes (RepairCode, RepairCodeDesc) VALUES (?, ?)");
    de.Run("UpdateQuery", {data::Value(std::string("ZZ")), data::Value(std::string("LAST"))});
    de.Run("UpdateQuery", {data::Value(std::string("AB")), data::Value(std::string("BRAKES"))});
    common::RepairCodesOnLabor = true;
    LaborAddMode = true;
    Run([](frmLabor& d) {
        ASSERT_TRUE(d.lovRepairCode.Visible);
        // Two fixed entries plus two codes; the first code is therefore at row 2.
        ASSERT_EQ(d.lovRepairCode.ListCount(), 4);
        EXPECT_EQ(d.lovRepairCode.Text(), "N/A");
        EXPECT_EQ(d.lovRepairCode.List(1), "<New> Add a new repair code");
        EXPECT_EQ(d.lovRepairCode.List(2), "AB    BRAKES");
        User::Pick(d.lovRepairCode, 2);
        User::Type(d.txtDesc, "pads");
        User::Click(d.OKButton);
    });
    // The code is cut from the padded list row, so "AB" comes back with three blanks.
    EXPECT_EQ(CurrLaborRec.RepairCode, "AB   ");
}

// Runs the same stored line twice, with its follow-up record flagged 1 and then 0. The follow-up
// boxes must be editable only in the first run.
TEST_F(LaborDialogTest, AFollowupNoLongerOnFileCannotBeChanged) {
    auto followUp = [](uint8_t flag) {
        std::string r(FollowUps::FollowUpRecSize, '\0');
        r[0] = static_cast<char>(flag);
        // Customer, order, due date and miles must match what the dialog builds its lookup key
        // from; otherwise neither run would find the record.
        basic::PutI32(r, 1, 55);
        basic::PutI32(r, 43, 321);
        basic::PutI32(r, 47, DayNumber(2024, 2, 14));
        basic::PutI32(r, 51, 0);
        return r;
    };
    LaborAddMode = false;
    CurrLaborRec.Text[0] = "OIL";
    CurrLaborRec.FollowupDays = 30;
    CurrLaborRec.FollowupDate = DayNumber(2024, 2, 14);
    for (uint8_t flag : {1, 0}) {
        SCOPED_TRACE(int(flag));
        // The first record always has flag 0, so only the second one decides the outcome.
        testsupport::WriteFileBytes(shell_(FollowUps::FollowUpFileName), followUp(0) + followUp(flag));
        frmLabor f;
        ui_.ExpectModal<frmLabor>("frmLabor", [flag](frmLabor& d) {
            EXPECT_EQ(d.FollowupDate.Text(), "02/14/2024");
            EXPECT_EQ(d.Days.Enabled, flag != 0);
            User::Key(d, ui::vbKeyEscape);
        });
        f.Show(ui::vbModal);
        f.Unload();
    }
}

} // namespace
} // namespace workorders::test
