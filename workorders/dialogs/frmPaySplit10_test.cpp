// workorders/dialogs/frmPaySplit10_test.cpp -- the split payments dialog.
#include "workorders/dialogs/frmPaySplit10.h"

#include "platform/ui/User.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Runs the split dialog against a prepared CurrWo and compares the split slots afterwards. SetUp
// leaves a PAID order of 123.45 closed on 19 March 2024; tests about partial payment change the
// status to ON ACCT. Run hands a user script to the UI fixture and shows the dialog, and the
// script plays while Show waits. Today is 20 March 2024 in these tests, so a date entered with an
// asterisk can be told from the closed date.
class PaySplitTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        CurrWo.Status = "PAID";
        CurrWo.Totals.WorkorderTotal = 12345;
        CurrWo.Totals.Date[DateClosed] = DayNumber(2024, 3, 19);
    }
    void Run(std::function<void(frmPaySplit10&)> script) {
        // The script has to be registered before Show, which does not return until the dialog is
        // hidden or closed.
        ui_.ExpectModal<frmPaySplit10>("frmPaySplit10", std::move(script));
        dlg_.Show(ui::vbModal);
    }
    frmPaySplit10 dlg_;
};

TEST_F(PaySplitTest, APaidOrderMustBePaidInFull) {
    Run([this](frmPaySplit10& d) {
        EXPECT_EQ(d.WoTot.Text(), "123.45");
        User::Pick(d.PayMeth[0], 2);
        User::Retype(d.PayAmt[0], "100");
        User::Retype(d.PayDate[0], "*");
        User::Pick(d.PayMeth[1], 3);
        User::Retype(d.PayAmt[1], "23.44");
        // One cent short of 123.45, the smallest gap the PAID check has to catch.
        EXPECT_EQ(d.PayTot.Text(), "123.44");
        EXPECT_EQ(d.PayDiff.Text(), "0.01");
        User::Retype(d.PayDate[1], "03/19/2024");
        ui_.ExpectMsgBox("Total of payments must = 123.45", ui::vbOK);
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        User::Retype(d.PayAmt[1], "23.45");
        User::Key(d, ui::vbKeyF10);
    });
    EXPECT_TRUE(dlg_.OkPressed);
    const WoTotalsRec& t = CurrWo.Totals;
    EXPECT_EQ(t.SplitType[0], 2);
    EXPECT_EQ(t.SplitAmount[0], 10000);
    // The asterisk stored the current day, while row 1 keeps the typed 19 March.
    EXPECT_EQ(t.SplitDate[0], DayNumber(2024, 3, 20));
    EXPECT_EQ(t.SplitType[1], 3);
    EXPECT_EQ(t.SplitAmount[1], 2345);
    EXPECT_EQ(t.SplitDate[1], DayNumber(2024, 3, 19));
    EXPECT_EQ(t.SplitType[2], 0);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Split Payment Amounts");
}

TEST_F(PaySplitTest, AnOnAccountOrderMayBePaidInPart) {
    // With this status the total is not compared, so 50.00 against an order of 200.00 is accepted.
    CurrWo.Status = "ON ACCT";
    CurrWo.Totals.WorkorderTotal = 20000;
    Run([](frmPaySplit10& d) {
        // The row starts without a method, so its amount box is closed until one is picked.
        EXPECT_FALSE(d.PayAmt[0].Enabled);
        User::Pick(d.PayMeth[0], 2);
        EXPECT_TRUE(d.PayAmt[0].Enabled);
        User::Retype(d.PayAmt[0], "50");
        User::Retype(d.PayDate[0], "*");
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Totals.SplitAmount[0], 5000);
    EXPECT_EQ(CurrWo.Totals.SplitDate[0], DayNumber(2024, 3, 20));
}

TEST_F(PaySplitTest, StoredRowsShowAndARowSetToNoneIsEmptiedTheFirstKeepingTheClosedDate) {
    CurrWo.Status = "ON ACCT";
    CurrWo.Totals.SplitType[0] = 2;
    CurrWo.Totals.SplitAmount[0] = 1250;
    CurrWo.Totals.SplitDate[0] = 0;   // shows today
    CurrWo.Totals.SplitType[1] = 3;
    CurrWo.Totals.SplitAmount[1] = 500;
    CurrWo.Totals.SplitDate[1] = DayNumber(2024, 1, 2);
    Run([](frmPaySplit10& d) {
        EXPECT_EQ(d.PayMeth[0].Text(), "Cash    ");
        EXPECT_EQ(d.PayMeth[1].Text(), "Check   ");
        EXPECT_EQ(d.PayAmt[0].Text(), "12.50");
        EXPECT_EQ(d.PayDate[0].Text(), Today());
        EXPECT_EQ(d.PayDate[1].Text(), "01/02/2024");
        // 12.50 and 5.00 are summed while the stored rows are being loaded, before any typing.
        EXPECT_EQ(d.PayTot.Text(), "17.50");
        User::Pick(d.PayMeth[0], 0);
        EXPECT_EQ(d.PayAmt[0].Text(), "");
        EXPECT_FALSE(d.PayDate[0].Enabled);
        User::Click(d.cmdSave);
    });
    const WoTotalsRec& t = CurrWo.Totals;
    EXPECT_EQ(t.SplitType[0], 0);
    EXPECT_EQ(t.SplitAmount[0], 0);
    // Slot 0 takes the closed date from SetUp rather than 0, though its type and amount are
    // cleared.
    EXPECT_EQ(t.SplitDate[0], DayNumber(2024, 3, 19));
    EXPECT_EQ(t.SplitAmount[1], 500);
}

TEST_F(PaySplitTest, ARowWithoutADateOrOnSplitIsRefusedBeforeAnyRowIsWritten) {
    CurrWo.Status = "ON ACCT";
    // A copy by value, so that later comparisons show any slot written too early.
    const WoTotalsRec before = CurrWo.Totals;
    Run([this, before](frmPaySplit10& d) {
        User::Pick(d.PayMeth[0], 2);
        User::Retype(d.PayAmt[0], "10");
        User::Retype(d.PayDate[0], "*");
        User::Pick(d.PayMeth[1], 2);
        User::Retype(d.PayAmt[1], "5");
        ui_.ExpectMsgBox("Date must be entered for any payments.", ui::vbOK);
        User::Click(d.cmdSave);
        EXPECT_EQ(d.ActiveControl(), &d.PayDate[1]);
        // Row 0 is complete and would be stored if rows were written as they were checked; an
        // unchanged record shows that checking comes first.
        EXPECT_EQ(CurrWo.Totals, before);
        User::Retype(d.PayDate[1], "*");
        ui_.ExpectMsgBox("Can not split a SPLIT payment!", ui::vbOK);
        // Position 8 is Split. The pick itself brings the first message, and the row stays on it,
        // so the next two come from leaving the list and from Save.
        User::Pick(d.PayMeth[2], 8);
        ui_.ExpectMsgBox("Can not split a SPLIT payment!", ui::vbOK);   // leaving the list
        ui_.ExpectMsgBox("Can not split a SPLIT payment!", ui::vbOK);   // and Save
        User::Click(d.cmdSave);
        EXPECT_EQ(CurrWo.Totals, before);
        ui_.ExpectMsgBox("Can not split a SPLIT payment!", ui::vbOK);   // leaving it again
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Click(d.cmdCancel);
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_EQ(CurrWo.Totals, before);
}

TEST_F(PaySplitTest, AmountAndDateBoxesCheckWhatIsTypedWhenLeft) {
    CurrWo.Status = "ON ACCT";
    Run([this](frmPaySplit10& d) {
        User::Pick(d.PayMeth[0], 2);
        User::Focus(d.PayAmt[0]);
        ui_.ExpectMsgBox("Amount must be greater than 0.00", ui::vbOK);
        // Focus reports false because the amount check refused to let the box go; it is still
        // empty.
        EXPECT_FALSE(User::Focus(d.PayDate[0]));
        User::Retype(d.PayAmt[0], "12.5");
        User::Key(d, ui::vbKeyReturn);
        // Leaving with Enter rewrites 12.5 with two decimals and moves on to the date of the same
        // row.
        EXPECT_EQ(d.PayAmt[0].Text(), "12.50");
        EXPECT_EQ(d.ActiveControl(), &d.PayDate[0]);
        // 30 February fits the pattern but is no real day, so it is refused as well.
        User::Type(d.PayDate[0], "2/30/2024");
        ui_.ExpectMsgBox("Date format is mm/dd/yyyy", ui::vbOK);
        EXPECT_FALSE(User::Focus(d.PayMeth[1]));
        User::Retype(d.PayDate[0], "3/5/24");
        User::Focus(d.PayMeth[9]);
        EXPECT_EQ(d.PayDate[0].Text(), "03/05/2024");
        // The last row needs a method first, since its date box is disabled without one. Enter on
        // that date then wraps round to the first row, and the empty date does not stop it.
        User::Pick(d.PayMeth[9], 1);
        User::Focus(d.PayDate[9]);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PayMeth[0]);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(dlg_.OkPressed);
}

TEST_F(PaySplitTest, CloseBoxAsksNothing) {
    Run([](frmPaySplit10& d) {
        User::Pick(d.PayMeth[0], 2);
        // The close box does not go through cmdCancel_Click, so no question appears in spite of
        // the change, and OkPressed keeps its initial false.
        User::CloseBox(d);
    });
    EXPECT_FALSE(dlg_.OkPressed);
    EXPECT_TRUE(ui_.Messages().empty());
}

} // namespace
} // namespace workorders::test
