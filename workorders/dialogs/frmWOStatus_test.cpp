// workorders/dialogs/frmWOStatus_test.cpp -- the status dialog.
#include "workorders/dialogs/frmWOStatus.h"

#include "platform/ui/User.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Runs the status dialog through scripted keys and clicks and checks both its boxes and what
// reaches CurrWo. SetUp leaves an OPEN order opened on 03/01/2024; a test may alter CurrWo before
// Run, because the dialog reads it as it is shown. Run queues the script and shows dlg_ modally,
// and the script has to end by closing the dialog. Checks inside the script see the open form,
// those after Run the stored record. Expected message boxes are queued before the action that
// raises them.
class StatusDialogTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        CurrWo.Status = "OPEN";
        CurrWo.Totals.Date[DateOpen] = DayNumber(2024, 3, 1);
    }
    void Run(std::function<void(frmWOStatus&)> script) {
        ui_.ExpectModal<frmWOStatus>("frmWOStatus", std::move(script));
        dlg_.Show(ui::vbModal);
    }
    // A member, so OkPressed can still be read after the dialog has closed.
    frmWOStatus dlg_;
};

TEST_F(StatusDialogTest, PaidWithoutAClosedDateTakesThePaidDateAsClosed) {
    Run([](frmWOStatus& d) {
        EXPECT_TRUE(d.optOpen.Value());
        EXPECT_EQ(d.DateOpened.Text(), "03/01/2024");
        EXPECT_FALSE(d.DateClosed.Enabled);
        User::Click(d.optPaid);
        EXPECT_TRUE(d.DatePaid.Enabled);
        EXPECT_FALSE(d.DateOpened.Enabled);
        EXPECT_EQ(d.DatePaid.Text(), Today());
        User::Retype(d.DatePaid, "03/18/2024");
        User::Retype(d.PayComment, "paid in cash");
        User::Key(d, ui::vbKeyF10);
    });
    EXPECT_TRUE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Status, "PAID");
    EXPECT_EQ(CurrWo.Totals.Date[DatePaid], DayNumber(2024, 3, 18));
    // No closed date was stored or typed, so the paid day is used for both.
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 3, 18));
    EXPECT_EQ(CurrWo.Totals.Date[DateOpen], DayNumber(2024, 3, 1));
    // The comment box turns typing into capitals.
    EXPECT_EQ(CurrWo.PaymentComment, "PAID IN CASH");
}

TEST_F(StatusDialogTest, OnAccountTakesTheClosedDateText) {
    CurrWo.Status = "CLOSED";
    CurrWo.Totals.Date[DateClosed] = DayNumber(2024, 3, 1);
    Run([](frmWOStatus& d) {
        // Empty at first, as the order is CLOSED and not on account.
        EXPECT_EQ(d.DateOnAcct.Text(), "");
        User::Click(d.optOnAccount);
        EXPECT_EQ(d.DateOnAcct.Text(), "03/01/2024");
        User::Retype(d.DateOnAcct, "3/5/2024");
        User::Click(d.cmdSave);
    });
    EXPECT_EQ(CurrWo.Status, "ON ACCT");
    // The order keeps one date for both statuses, so March 5 replaces the closed date of March 1.
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 3, 5));
}

TEST_F(StatusDialogTest, AnOnAccountOrderShowsItsClosedDateTwice) {
    CurrWo.Status = "ON ACCT";
    CurrWo.Totals.Date[DateClosed] = DayNumber(2024, 2, 29);
    Run([](frmWOStatus& d) {
        EXPECT_EQ(d.DateClosed.Text(), "02/29/2024");
        EXPECT_EQ(d.DateOnAcct.Text(), "02/29/2024");
        User::Click(d.cmdSave);
    });
    // The chosen status and its date text match the opening ones, so Save closes without writing.
    EXPECT_TRUE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 2, 29));
}

TEST_F(StatusDialogTest, EmptyingADateKeepsTheStoredOneAndAChangedClosedDateIsStored) {
    CurrWo.Status = "CLOSED";
    CurrWo.Totals.Date[DateClosed] = DayNumber(2024, 3, 2);
    Run([](frmWOStatus& d) {
        User::Focus(d.DateOpened);   // disabled: stays where it is
        User::Retype(d.DateClosed, "03/03/2024");
        User::Click(d.cmdSave);
    });
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 3, 3));

    // A second dialog, reading the March 3 that the first one stored.
    frmWOStatus again;
    ui_.ExpectModal<frmWOStatus>("frmWOStatus", [](frmWOStatus& d) {
        User::Focus(d.DateClosed);
        // F1 leaves the box empty, and Save skips an empty date instead of clearing the stored
        // one.
        User::Key(d, ui::vbKeyF1);
        EXPECT_EQ(d.DateClosed.Text(), "");
        User::Click(d.cmdSave);
    });
    again.Show(ui::vbModal);
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 3, 3));
}

TEST_F(StatusDialogTest, CancelAfterOnlyAStatusChangeAsksNothing) {
    Run([](frmWOStatus& d) {
        // Switching status fills in dates but does not set the changed flag; Save would find the
        // difference, Cancel does not look.
        User::Click(d.optClosed);
        User::Click(d.cmdCancel);
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Status, "OPEN");
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(StatusDialogTest, TheCloseBoxAsksNothingAndWritesNothing) {
    Run([](frmWOStatus& d) {
        User::Click(d.optPaid);
        User::Type(d.PayComment, "X");
        // The close box bypasses cmdCancel_Click, so even a typed comment is dropped without the
        // question that Cancel asks.
        EXPECT_TRUE(User::CloseBox(d));
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Status, "OPEN");
    EXPECT_EQ(CurrWo.Totals.Date[DatePaid], 0);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(StatusDialogTest, CancelAfterACommentAsksAndNoKeepsTheDialog) {
    const std::string before = CurrWo.PaymentComment;
    Run([this](frmWOStatus& d) {
        User::Type(d.PayComment, "X");
        ui_.ExpectMsgBox("Discard Changes?", ui::vbNo);
        User::Key(d, ui::vbKeyEscape);
        EXPECT_TRUE(d.Visible());
        // The first answer, No, kept the dialog open; the flag is still set, so Cancel asks again.
        ui_.ExpectMsgBox("Discard Changes?", ui::vbYes);
        User::Click(d.cmdCancel);
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmWOStatus");
    EXPECT_EQ(CurrWo.PaymentComment, before);
}

TEST_F(StatusDialogTest, StatusLettersAndStarInTheDateBoxes) {
    Run([](frmWOStatus& d) {
        User::Focus(d.DateOpened);
        // The letter is taken as a status key and not as text, so DateOpened keeps its date while
        // the focus moves to DateClosed.
        User::Type(d.DateOpened, "c");
        EXPECT_TRUE(d.optClosed.Value());
        EXPECT_TRUE(d.DateClosed.Enabled);
        EXPECT_EQ(d.DateClosed.Text(), Today());
        EXPECT_EQ(d.DateOpened.Text(), "03/01/2024");
        User::Key(d, ui::vbKeyF1);
        User::Type(d.DateClosed, "*");
        EXPECT_EQ(d.DateClosed.Text(), Today());
        User::Click(d.cmdSave);
    });
    EXPECT_EQ(CurrWo.Status, "CLOSED");
    // Today is March 20, 2024 for these tests.
    EXPECT_EQ(CurrWo.Totals.Date[DateClosed], DayNumber(2024, 3, 20));
}

TEST_F(StatusDialogTest, ADateThatIsNoDateIsReportedAndNeverStored) {
    const WoTotalsRec before = CurrWo.Totals;
    Run([this](frmWOStatus& d) {
        User::Click(d.optClosed);
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        User::Retype(d.DateClosed, "13/45/2024");
        User::Focus(d.PayComment);   // the box's own check only warns
        EXPECT_EQ(d.ActiveControl(), &d.PayComment);
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        User::Click(d.cmdSave);      // Save refuses it
        EXPECT_TRUE(d.Visible());
        // No discard question here, because a typed date does not set the changed flag.
        User::Click(d.cmdCancel);
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Totals, before);
    EXPECT_EQ(CurrWo.Status, "OPEN");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Workorder Status");
}

// The date boxes warn about a bad date and still let the focus go; a good one stays as
// typed. Enter goes on to the comment, where it stays.
TEST_F(StatusDialogTest, EnterInADateBoxGoesToTheCommentWhateverTheDate) {
    Run([this](frmWOStatus& d) {
        User::Click(d.optClosed);
        User::Retype(d.DateClosed, "3/5/2024");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PayComment);
        EXPECT_EQ(d.DateClosed.Text(), "3/5/2024");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PayComment);
        User::Focus(d.DateClosed);
        User::Retype(d.DateClosed, "13/45/2024");
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PayComment);
        User::Click(d.cmdCancel);
    });
    // One message from the one bad date; Cancel is pressed from the comment box, so DateClosed is
    // not checked again.
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

} // namespace
} // namespace workorders::test
