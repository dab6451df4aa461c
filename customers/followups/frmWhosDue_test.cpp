// customers/followups/frmWhosDue_test.cpp -- the who's-due list: the range, hide and
// delete, Save into the selection file, and the printout's pages.
#include "customers/followups/frmWhosDue.h"

#include "customers/CustomersTestFixture.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"

namespace customers::test {
namespace {

using ui::User;

// Covers the who's-due list against real store files, from the update through hide, delete, save
// and print. SetUp adds one customer and one vehicle, and Create attaches follow-ups to them, so
// names and vehicles in the list can be resolved. Some tests act as a user through Run, which
// shows the window modally; others call Load and the handlers directly on a window that is never
// shown. Results are then read back from the follow-up file, the selection file or the captured
// printout.
class WhosDueTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        owner = AddCustomer("DUE", "DANA");
        AddVehicle("2010", "HONDA", "CIVIC", "ABC123", "2HGFA0000001");
    }
    // A follow-up of work order `wo` due on `due`, as the work-order editor makes it.
    void Create(int32_t wo, int32_t due) {
        WorkOrders::WorkorderRec order;
        order.WorkorderNumber = wo;
        order.Customer.CustomerNumber = owner;
        // Same VIN and license as the vehicle from SetUp; without a match the vehicle columns
        // would stay blank.
        order.Vehicle.VIN = "2HGFA0000001";
        order.Vehicle.LicenseNumber = "ABC123";
        WorkOrders::WoLaborLine line;
        // The empty middle line leaves no trace: the stored description is "OIL CHANGE\tCHECK
        // BELTS".
        line.Text = {"OIL CHANGE", "", "CHECK BELTS"};
        line.FollowupDate = due;
        FollowUps::CreateFollowUp(order, line);
    }
    void Run(std::function<void(frmWhosDue&)> script) {
        ui_.ExpectModal<frmWhosDue>("frmWhosDue", script);
        f.Show(ui::vbModal);
    }
    frmWhosDue f;
    int32_t owner = 0;
};

TEST_F(WhosDueTest, FollowUpsCreatedByTheEditorAppearForTheirDates) {
    Create(1001, Day(2027, 1, 1));
    Create(1002, Day(2027, 1, 31));
    Create(1003, Day(2027, 2, 1));
    Create(1004, Day(2026, 12, 31));
    struct Case { const char* start; const char* stop; std::vector<int32_t> orders; };
    // The due days sit on and just outside the range: 1/1 and 1/31 belong to January, 12/31 and
    // 2/1 do not. An empty box opens its end, and a two-digit year is accepted.
    for (const Case& c : {Case{"1/1/2027", "1/31/2027", {1001, 1002}}, Case{"", "1/31/2027", {1001, 1002, 1004}},
                          Case{"2/1/27", "", {1003}}, Case{"", "", {1001, 1002, 1003, 1004}}}) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.stop);
        // A new window for each case keeps dates and matches from carrying over.
        frmWhosDue w;
        w.Load();
        w.StartDate.SetText(c.start);
        w.StopDate.SetText(c.stop);
        w.cmdUpdate_Click();
        ASSERT_EQ(w.List1.ListCount(), static_cast<int>(2 * c.orders.size()));
        for (size_t k = 0; k < c.orders.size(); ++k) {
            const std::string line = w.List1.List(static_cast<int>(2 * k));
            EXPECT_EQ(line.size(), 87u);
            EXPECT_EQ(line.substr(0, 21), "DUE,DANA             ");
            EXPECT_EQ(line.substr(22, 16), "2010 HONDA CIVIC");
            // Offset 66 counted from 0 is the character 67 that List1_DblClick reads.
            EXPECT_EQ(line.substr(66, 6), basic::Format(c.orders[k], "000000"));
            EXPECT_EQ(w.List1.List(static_cast<int>(2 * k + 1)), "    OIL CHANGE\tCHECK BELTS");
        }
        // The total counts every record on file, so it stays 4 whatever the range.
        EXPECT_EQ(w.Label2.Caption, "Total records = 4 (matched=" + std::to_string(c.orders.size()) + ")");
        EXPECT_TRUE(w.cmdSave.Enabled);
        EXPECT_FALSE(w.cmdUpdate.Enabled);
    }
}

TEST_F(WhosDueTest, DeleteThenSaveFreesTheFollowUpAndLeavesItOutOfTheSelection) {
    Create(1001, Day(2027, 1, 1));
    Create(1002, Day(2027, 1, 2));
    Create(1003, Day(2027, 1, 3));
    Run([this](frmWhosDue& w) {
        User::Click(w.cmdUpdate);
        User::Pick(w.List1, 3);   // the second entry's description line
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(w.cmdDel);
        EXPECT_TRUE(w.DeletionsPending);
        // Both lines of 1002 are gone; 1001 and 1003 keep two each.
        EXPECT_EQ(w.List1.ListCount(), 4);
        EXPECT_EQ(w.List1.ListIndex(), 2);   // the entry that followed
        // The Delete key is handled by the list, so focus has to leave the Del button first.
        User::Focus(w.List1);
        ui_.ExpectMsgBox(ui::vbYes);
        User::Key(w, ui::vbKeyDelete);       // hide the last: the new last entry is selected
        EXPECT_EQ(w.List1.ListIndex(), 0);
        User::Click(w.cmdSave);
    });
    EXPECT_TRUE(ui_.Messages().at(0).Prompt.rfind("Are you sure you wish to permanently delete this followup?", 0) == 0);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Delete followup?");
    const std::vector<FollowUps::FollowUpRec> active = FollowUps::ReadFollowUps();
    ASSERT_EQ(active.size(), 2u);   // the hidden one stays active
    EXPECT_EQ(active[0].WorkorderNumber, 1001);
    EXPECT_EQ(active[1].WorkorderNumber, 1003);
    std::string description;
    const std::vector<FollowUps::FollowUpRec> copies = FollowUps::ReadFollowUpQry(description);
    // Both date boxes are blank, which gives the "everything" wording, padded to 51 characters.
    EXPECT_EQ(description, "Followup information for everything" + std::string(16, ' '));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].WorkorderNumber, 1001);
    EXPECT_EQ(copies[0].Flag, 0);
    // The single copy comes directly after the 51-byte description.
    EXPECT_EQ(copies[0].QryOffset, 51);
}

TEST_F(WhosDueTest, CloseWithDeletionsAsksAndWritesNothing) {
    Create(1001, Day(2027, 1, 1));
    const std::string before = ReadBytes(FollowUps::FollowUpFileName);
    Run([this](frmWhosDue& w) {
        User::Click(w.cmdUpdate);
        User::Pick(w.List1, 0);
        ui_.ExpectMsgBox(ui::vbYes);
        // With Shift the key deletes instead of hiding, and only a deletion makes closing ask.
        User::Key(w, ui::vbKeyDelete, ui::vbShiftMask);
        ui_.ExpectMsgBox(ui::vbNo);
        User::Key(w, ui::vbKeyEscape);
        EXPECT_TRUE(w.Visible());
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(w.cmdCancel);
    });
    EXPECT_EQ(ui_.Messages().back().Title, "Confirm close without save.");
    // The mark existed in memory only, so closing without Save leaves the file byte for byte the
    // same.
    EXPECT_EQ(ReadBytes(FollowUps::FollowUpFileName), before);
    EXPECT_FALSE(Exists(FollowUps::FollowUpQryFileName));
}

TEST_F(WhosDueTest, ABadDateIsRefusedAndAnEmptyListBeeps) {
    Run([this](frmWhosDue& w) {
        User::Retype(w.StartDate, "13/45/2027");
        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        // The failed check refuses the move, so focus stays in the start box.
        EXPECT_FALSE(User::Focus(w.StopDate));
        User::Retype(w.StartDate, "*");
        EXPECT_EQ(w.StartDate.Text(), "12/24/2026");
        User::Click(w.cmdHide);
        // No update has run and the list is empty, so Hide beeps rather than asking.
        EXPECT_EQ(ui_.Beeps(), 1);
        User::Click(w.cmdCancel);
    });
}

TEST_F(WhosDueTest, TwentyNineEntriesPrintFiftySixLinesThenANewPage) {
    // A printer that marks the whole sheet: its 66 lines hold the heading and 56 lines.
    print::PrinterInfo whole{"Printer"};
    whole.MarginLeft = whole.MarginTop = whole.MarginRight = whole.MarginBottom = 0;
    printer_.Installed = {whole};
    print::SetBackend(&printer_);
    common::SysRec.company_name = "My Shop";
    // 29 entries make 58 lines. The first page takes 56, which is 28 entries (2000 to 2027), and
    // 2028 goes to the second page with both its lines.
    for (int k = 0; k < 29; ++k) Create(2000 + k, Day(2027, 1, 1));
    f.Load();
    f.cmdUpdate_Click();
    f.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::string first = print::PageText(doc.Pages[0]);
    EXPECT_NE(first.find("Who's Due Report"), std::string::npos);
    // Neither date was entered, so the start reads "All" and the end is the latest due day found.
    EXPECT_NE(first.find("Matching: All through 01/01/2027"), std::string::npos);
    EXPECT_NE(first.find("Page 1"), std::string::npos);
    const std::string second = print::PageText(doc.Pages[1]);
    EXPECT_NE(second.find("Page 2"), std::string::npos);
    EXPECT_NE(second.find("002028"), std::string::npos);
    EXPECT_EQ(second.find("002027"), std::string::npos);
}


TEST_F(WhosDueTest, ASelectionFileHeldElsewhereIsReportedAndNothingIsFreed) {
    Create(1001, Day(2027, 1, 1));
    // The file has to exist before it can be opened and locked below.
    WriteBytes(FollowUps::FollowUpQryFileName, "");
    Run([this](frmWhosDue& w) {
        User::Click(w.cmdUpdate);
        User::Pick(w.List1, 0);
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(w.cmdDel);
        {
            files::File other = files::File::Open(Path(FollowUps::FollowUpQryFileName), files::Mode::Binary,
                                                  files::Access::Read, files::Lock::ReadWrite);
            ui_.ExpectMsgBox(ui::vbOK);
            User::Click(w.cmdSave);
        }
        EXPECT_NE(ui_.Messages().back().Prompt.find("could not be saved"), std::string::npos);
        EXPECT_TRUE(w.Visible());
        // The failed Save returned before freeing anything, so the follow-up marked for deletion
        // is still active.
        EXPECT_EQ(FollowUps::ReadFollowUps().size(), 1u);
        // The lock ended with the block above, and the deletion mark is still set, so this Save
        // completes both steps.
        User::Click(w.cmdSave);
    });
    EXPECT_TRUE(FollowUps::ReadFollowUps().empty());
    // The only match was deleted, so the selection holds its 51-byte description and no records.
    EXPECT_EQ(ReadBytes(FollowUps::FollowUpQryFileName).size(), 51u);
}

} // namespace
} // namespace customers::test
