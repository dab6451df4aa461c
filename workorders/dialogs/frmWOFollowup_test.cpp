// workorders/dialogs/frmWOFollowup_test.cpp -- follow-ups into the work order: which reminders are
// listed, the labor lines they become, and their release only once the order is saved.
#include "workorders/dialogs/frmWOFollowup.h"

#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "stores/FollowUps.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using FollowUps::FollowUpRec;
using ui::User;

// Runs the follow-up dialog against a real reminder file in the test's data directory and checks
// the rows listed, the labor lines made and the flag bytes left on file. SetUp opens an order for
// customer 7 with VIN 1FTVIN and plate ABC123. The tests mostly write the Standard reminders,
// queue a script for the dialog and call ShowWoFollowups, then end the edit with
// FreeTakenFollowups or DropTakenFollowups and compare Flags. Scripts and message answers must be
// queued before the call that needs them.
class WoFollowupTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        // The taken reminders live in a global, so they are dropped before and after each test to
        // keep one test's ticks out of the next.
        DropTakenFollowups();
        WorkOrders::CurrWo.WorkorderNumber = 900;
        WorkOrders::CurrWo.Customer.CustomerNumber = 7;
        WorkOrders::CurrWo.Vehicle.VIN = "1FTVIN";
        WorkOrders::CurrWo.Vehicle.LicenseNumber = "ABC123";
    }
    void TearDown() override {
        DropTakenFollowups();
        WoDialogTest::TearDown();
    }
    // A flag of 1 marks a pending reminder and 0 a freed one. The figures agree with each other in
    // hundredths: 1.50 hours at 80.00 make 120.00, stored as 150, 8000 and 12000.
    static FollowUpRec Rec(uint8_t flag, int32_t cust, const std::string& vin, const std::string& lic,
                           int32_t due, const std::string& descr) {
        FollowUpRec r;
        r.Flag = flag;
        r.CustomerNumber = cust;
        r.VIN = vin;
        r.Lic = lic;
        r.WorkorderNumber = 500;
        r.DateDueBack = due;
        r.Descr = descr;
        r.MechanicNumber = 12;
        r.Hours = 150;
        r.ShopRate = 8000;
        r.ExtendedLabor = 12000;
        return r;
    }
    void WriteFile(const std::vector<FollowUpRec>& recs) {
        std::string bytes;
        for (const FollowUpRec& r : recs) bytes += FollowUps::EncodeFollowUpRec(r);
        testsupport::WriteFileBytes(common::DataDir + "ZRFOLLOW.DAT", bytes);
    }
    static std::vector<uint8_t> Flags() {
        const std::string b = testsupport::ReadFileBytes(common::DataDir + "ZRFOLLOW.DAT");
        std::vector<uint8_t> flags;
        // A record takes 596 bytes and its flag is the first of them; a shorter rest at the end of
        // the file is not counted.
        for (size_t at = 0; at + 596 <= b.size(); at += 596) flags.push_back(static_cast<uint8_t>(b[at]));
        return flags;
    }
    // Against the order from SetUp, the first and fifth reminders match by VIN. The others each
    // miss in one way: another VIN, another customer, already freed, no VIN. The fifth has no
    // plate and no due date.
    std::vector<FollowUpRec> Standard() {
        const int32_t due = DayNumber(2024, 9, 1);
        return {Rec(1, 7, "1FTVIN", "ABC123", due, "CHECK BRAKES\tROTATE TIRES\tALIGN"),
                Rec(1, 7, "OTHERVIN", "ABC123", due, "OTHER VEHICLE"),
                Rec(1, 8, "1FTVIN", "ABC123", due, "OTHER CUSTOMER"),
                Rec(0, 7, "1FTVIN", "ABC123", due, "FREED"),
                Rec(1, 7, "1FTVIN", "", 0, "OIL CHANGE"),
                Rec(1, 7, "", "ABC123", due, "NO VIN ON FILE")};
    }
};

TEST_F(WoFollowupTest, OnlyTheActiveRemindersOfThisCustomersVehicleAreListed) {
    WriteFile(Standard());
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        // While the order has a VIN, the VIN decides: the second and sixth reminders carry the
        // right plate and are still left out.
        ASSERT_EQ(d.List1.ListCount(), 2);
        EXPECT_EQ(d.List1.List(0), "09/01/2024 CHECK BRAKES\tROTATE TIRES\tALIGN");
        EXPECT_EQ(d.List1.List(1), "03/20/2024 OIL CHANGE");   // a due date of 0 lists as today
        User::Click(d.cmdCancel);
    });
    EXPECT_EQ(ShowWoFollowups({}), 0);

    // Without a VIN the licence decides; without either nothing is listed.
    WorkOrders::CurrWo.Vehicle.VIN = "";
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        // By plate, the first, second and sixth match. The fifth drops out because it has no
        // plate.
        EXPECT_EQ(d.List1.ListCount(), 3);
        User::Click(d.cmdCancel);
    });
    ShowWoFollowups({});
    WorkOrders::CurrWo.Vehicle.LicenseNumber = "";
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        // Blank does not match blank: the reminder without a VIN and the one without a plate both
        // stay out.
        EXPECT_EQ(d.List1.ListCount(), 0);
        User::Click(d.cmdCancel);
    });
    ShowWoFollowups({});
}

TEST_F(WoFollowupTest, TickedRemindersBecomeLaborLinesAndAreFreedOnlyWhenTheOrderIsSaved) {
    WriteFile(Standard());
    std::vector<WorkOrders::WoLaborLine> stored;
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        User::Check(d.List1, 0);
        User::Check(d.List1, 1);
        User::Key(d, ui::vbKeyF10);
    });
    // The callback copies CurrLaborRec at once, because the next ticked reminder overwrites it.
    EXPECT_EQ(ShowWoFollowups([&] { stored.push_back(WorkOrders::CurrLaborRec); }), 2);
    ASSERT_EQ(stored.size(), 2u);
    const WorkOrders::WoLaborLine& l = stored[0];
    EXPECT_EQ(basic::Trim(l.Text[0]), "CHECK BRAKES");
    // "ROTATE TIRES" is 12 characters and is padded to 64. The description has three pieces, so
    // the fourth text line below is truly empty and not a run of blanks.
    EXPECT_EQ(l.Text[1].size(), 64u);
    EXPECT_EQ(basic::Trim(l.Text[2]), "ALIGN");
    EXPECT_EQ(l.Text[3], "");
    EXPECT_EQ(l.EmployeeNumber, 12);
    EXPECT_EQ(l.Hours, 150);
    EXPECT_EQ(l.Rate, 8000);
    EXPECT_EQ(l.Amount, 12000);
    EXPECT_EQ(l.FollowupDate, 0);
    // No date is put on the line, as DateOnLabor is off here.
    EXPECT_EQ(l.WorkDate, "");
    EXPECT_EQ(basic::Trim(stored[1].Text[0]), "OIL CHANGE");

    // Nothing is freed before the order is on file...
    EXPECT_EQ(Flags(), (std::vector<uint8_t>{1, 1, 1, 0, 1, 1}));
    // ... and at the save only the two taken, each still holding its reminder.
    EXPECT_EQ(FreeTakenFollowups(), 2);
    // The first and fifth flags went to 0; the fourth was 0 from the start.
    EXPECT_EQ(Flags(), (std::vector<uint8_t>{0, 1, 1, 0, 0, 1}));
    // The first call emptied the taken list, so a second save has nothing left to free.
    EXPECT_EQ(FreeTakenFollowups(), 0);
}

TEST_F(WoFollowupTest, AnAbandonedOrderLeavesTheRemindersAndAReusedSlotIsNotFreed) {
    WriteFile(Standard());
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        User::Check(d.List1, 0);
        User::Check(d.List1, 1);
        User::Click(d.cmdSave);
    });
    ShowWoFollowups([] {});
    // Meanwhile another workstation freed slot 5 and reused it for another reminder.
    std::vector<FollowUpRec> recs = Standard();
    // The flag is 1 again, so the flag alone cannot show that the slot has changed hands; the
    // release has to compare what the record holds.
    recs[4] = Rec(1, 9, "NEWVIN", "", 0, "SOMEONE ELSE");
    WriteFile(recs);
    // Of the two reminders taken, only the first is still in its record; the newcomer keeps its
    // flag.
    EXPECT_EQ(FreeTakenFollowups(), 1);
    EXPECT_EQ(Flags(), (std::vector<uint8_t>{0, 1, 1, 0, 1, 1}));

    WriteFile(Standard());
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        User::Check(d.List1, 0);
        User::Click(d.cmdSave);
    });
    ShowWoFollowups([] {});
    DropTakenFollowups();   // the edit was cancelled
    // Dropping the list is enough to abandon the edit, since ticking and saving in the dialog
    // wrote nothing to the file.
    EXPECT_EQ(FreeTakenFollowups(), 0);
    EXPECT_EQ(Flags(), (std::vector<uint8_t>{1, 1, 1, 0, 1, 1}));
}

TEST_F(WoFollowupTest, SaveWithNothingTickedSaysSoAndChangesNothing) {
    WriteFile(Standard());
    const std::string before = testsupport::ReadFileBytes(common::DataDir + "ZRFOLLOW.DAT");
    ui_.ExpectMsgBox("No items were selected.", ui::vbOK);
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) { User::Click(d.cmdSave); });
    // Counts calls of the store callback; with nothing ticked it must not run at all.
    int calls = 0;
    EXPECT_EQ(ShowWoFollowups([&] { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmWOFollowup");
    EXPECT_EQ(testsupport::ReadFileBytes(common::DataDir + "ZRFOLLOW.DAT"), before);
}

TEST_F(WoFollowupTest, AMissingFileListsNothingAndALockedOneAsksRetryOrCancel) {
    // No reminder file has been written yet, and the dialog opens empty without a message.
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        EXPECT_EQ(d.List1.ListCount(), 0);
        User::Click(d.cmdCancel);
    });
    ShowWoFollowups({});
    EXPECT_TRUE(ui_.Messages().empty());

    WriteFile(Standard());
    // An exclusive open stands in for another workstation holding the file.
    int held = files::NoFile;
    files::Open(common::DataDir + "ZRFOLLOW.DAT", files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, held);
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        // The 38 characters are the prompt's first sentence, up to the line break.
        EXPECT_EQ(m.Prompt.substr(0, 38), "Follow-up file locked by another user.");
        // Letting go inside the answer makes the retry succeed, so the dialog then lists both
        // reminders.
        files::Close(held);   // the other workstation lets go
        return ui::vbRetry;
    });
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        EXPECT_EQ(d.List1.ListCount(), 2);
        User::Check(d.List1, 0);
        User::Click(d.cmdSave);
    });
    ShowWoFollowups([] {});
    // Locked at the save: Cancel leaves the reminder pending on file.
    files::Open(common::DataDir + "ZRFOLLOW.DAT", files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, held);
    ui_.ExpectMsgBox(ui::vbCancel);
    EXPECT_EQ(FreeTakenFollowups(), 0);
    // The hold must end before Flags reads the file.
    files::Close(held);
    EXPECT_EQ(Flags()[0], 1);
}

} // namespace
} // namespace workorders::test
