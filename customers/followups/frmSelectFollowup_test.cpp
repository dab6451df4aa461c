// customers/followups/frmSelectFollowup_test.cpp -- moving follow-ups between the lists,
// the previously-printed mark, Save into the selection file and the close question.
#include "customers/followups/frmSelectFollowup.h"

#include "customers/followups/FollowupsTestFixture.h"
#include "platform/basic/Bytes.h"

namespace customers::test {
namespace {

using ui::User;

// Drives the postcard selection window as a user would and checks the selection file afterwards.
// SetUp creates the follow-ups as 1003, 1001, 1002, so file order differs from the sorted order on
// screen and a mix-up of the two would show. SaveWhosDue has to run before the window opens, since
// it supplies the selection file; the test without a file leaves it out. Run registers the script
// first and then shows the window modally, so checks after Run see the closed window.
class SelectFollowupTest : public FollowupWindowTest {
protected:
    void SetUp() override {
        FollowupWindowTest::SetUp();
        Create(1003, dana, "2HGFA0000001", "ABC123", Day(2027, 1, 3), {"ROTATE TIRES"});
        Create(1001, dana, "2HGFA0000001", "ABC123", Day(2027, 1, 1));
        Create(1002, lee, "", "XYZ9", Day(2027, 1, 2), {"STATE INSPECTION"});
    }
    void Run(std::function<void(frmSelectFollowup&)> script) {
        ui_.ExpectModal<frmSelectFollowup>("frmSelectFollowup", script);
        f.Show(ui::vbModal);
    }
    frmSelectFollowup f;
};

TEST_F(SelectFollowupTest, PickedFollowUpsAreSavedAsSelectedInFileOrder) {
    // A reminder printed before: a fresh selection still lists it without the mark.
    ASSERT_TRUE(FollowUps::StoreReminder([] {
        // Entry 0 is 1003, the first one created. Its Cnt of 2 is what gives it the "* " mark once
        // it is selected.
        FollowUps::FollowUpRec r = FollowUps::ReadFollowUps()[0];
        r.Cnt = 2;
        return r;
    }()) == FollowUps::ReminderWrite::Written);
    SaveWhosDue();
    const std::string before = ReadBytes(FollowUps::FollowUpQryFileName);
    Run([this](frmSelectFollowup& w) {
        // The text is 35 characters, padded with 16 spaces to 51, which is also the offset of the
        // first record.
        EXPECT_EQ(w.Label1.Caption, "Followup information for everything" + std::string(16, ' '));
        ASSERT_EQ(w.AvailList.ListCount(), 3);
        EXPECT_EQ(w.SelList.ListCount(), 0);
        EXPECT_EQ(w.AvailList.List(0), "001001 OIL CHANGE\tCHECK BELTS");
        // No mark here despite Cnt 2, because the record's Flag is still 0.
        EXPECT_EQ(w.AvailList.List(2), "001003 ROTATE TIRES");
        EXPECT_EQ(w.AvailList.ListIndex(), 0);   // the first item highlighted on activation
        EXPECT_EQ(w.ActiveControl(), &w.AvailList);
        User::Click(w.cmdPick1);                 // 1001
        EXPECT_EQ(w.AvailList.ListIndex(), 0);
        // With 1001 gone the list holds 1002 and 1003, so position 1 is 1003.
        User::Pick(w.AvailList, 1);
        User::Key(w, ui::vbKeyReturn);           // 1003: Enter picks
        EXPECT_EQ(w.AvailList.ListIndex(), 0);   // the last was removed: the new last
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        ASSERT_EQ(w.SelList.ListCount(), 2);
        User::Pick(w.SelList, 0);
        User::DblClick(w.SelList);               // 1001 goes back
        // 1001 has returned to the top of the available list and is picked again, leaving 1001 and
        // 1003 selected when F10 saves.
        User::Pick(w.AvailList, 0);
        User::DblClick(w.AvailList);
        User::Key(w, ui::vbKeyF10);
    });
    EXPECT_FALSE(f.Visible());
    const std::string after = ReadBytes(FollowUps::FollowUpQryFileName);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 51), before.substr(0, 51));
    const std::vector<FollowUps::FollowUpRec> copies = Qry();
    ASSERT_EQ(copies.size(), 3u);
    // File order of ZRFOLLOW.DAT: 1003, 1001, 1002.
    EXPECT_EQ(copies[0].WorkorderNumber, 1003);
    EXPECT_EQ(copies[0].Flag, 1);
    EXPECT_EQ(copies[1].Flag, 1);
    EXPECT_EQ(copies[2].Flag, 0);
    // Records are 596 bytes long and follow the 51-byte description, giving offsets 51, 647 and
    // 1243.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(copies[k].QryOffset, static_cast<int32_t>(51 + 596 * k));
    // Only the marks changed.
    std::string expected = before;
    // Flag is the first byte of a record, so the bytes at 51 (1003) and 647 (1001) are the only
    // ones allowed to differ.
    expected[51] = 1;
    expected[51 + 596] = 1;
    EXPECT_EQ(after, expected);

    // Opened again: the selected reminder printed before carries the mark and sorts first.
    frmSelectFollowup again;
    again.Load();
    ASSERT_EQ(again.SelList.ListCount(), 2);
    // "*" sorts before the digits, which puts 1003 ahead of 1001.
    EXPECT_EQ(again.SelList.List(0), "* 001003 ROTATE TIRES");
    EXPECT_EQ(again.SelList.List(1), "001001 OIL CHANGE\tCHECK BELTS");
}

TEST_F(SelectFollowupTest, NothingHighlightedAsksAndClosingAfterAMoveAsksOnce) {
    SaveWhosDue();
    const std::string before = ReadBytes(FollowUps::FollowUpQryFileName);
    Run([this](frmSelectFollowup& w) {
        // The selected list is empty, so it has no highlight and MoveItem stops at its message.
        ui_.ExpectMsgBox("Item must be selected.", ui::vbOK);
        User::Click(w.cmdUnpick1);
        EXPECT_EQ(ui_.Messages().back().Title, "Followups: Select For Postcards");
        User::Click(w.cmdPick1);
        // No keeps both the window and the moved item; the Yes that follows must close it with no
        // further question.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Key(w, ui::vbKeyEscape);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.SelList.ListCount(), 1);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::CloseBox(w);
    });
    EXPECT_EQ(ReadBytes(FollowUps::FollowUpQryFileName), before);
}

TEST_F(SelectFollowupTest, ASelectionFileHeldElsewhereIsReportedAndKept) {
    SaveWhosDue();
    const std::string before = ReadBytes(FollowUps::FollowUpQryFileName);
    Run([this, &before](frmSelectFollowup& w) {
        User::Click(w.cmdPick1);
        {
            // The lock keeps the window from writing the file. It ends with this block, which lets
            // the second Save succeed.
            files::File other = files::File::Open(Path(FollowUps::FollowUpQryFileName), files::Mode::Binary,
                                                  files::Access::Read, files::Lock::ReadWrite);
            ui_.ExpectMsgBox(ui::vbOK);
            User::Click(w.cmdSave);
        }
        EXPECT_NE(ui_.Messages().back().Prompt.find("could not be saved"), std::string::npos);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(ReadBytes(FollowUps::FollowUpQryFileName), before);
        // The pick is not repeated: the failed Save left it on screen, and this one writes it.
        User::Click(w.cmdSave);
    });
    EXPECT_EQ(Qry().at(1).Flag, 1);   // 1001, second in file order
}

TEST_F(SelectFollowupTest, WithoutASelectionFileBothListsAreEmpty) {
    // No message is expected: a missing file counts as an empty selection, and looking at it must
    // not create the file.
    Run([this](frmSelectFollowup& w) {
        EXPECT_EQ(w.AvailList.ListCount(), 0);
        EXPECT_EQ(w.SelList.ListCount(), 0);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_FALSE(Exists(FollowUps::FollowUpQryFileName));
}

} // namespace
} // namespace customers::test
