// workorders/dialogs/frmWOExtra_test.cpp -- the sublet and waste/misc line dialog and the credit
// line dialog.
#include "workorders/dialogs/frmWOExtra.h"

#include "platform/ui/User.h"
#include "workorders/dialogs/WoDialogTestFixture.h"
#include "workorders/dialogs/frmCredit.h"

namespace workorders::test {
namespace {

using ui::User;

// Runs the sublet/misc line dialog and the credit line dialog modally under a scripted user and
// checks the record left behind. Each test queues its script with ExpectModal before Show, because
// Show does not return until the dialog has closed; the script types, presses keys and checks the
// boxes. Message boxes are likewise queued before the step that raises them. After Show the test
// reads OkPressed and the global record, CurrExtraRec or CurrCreditRec, through which the line
// travels both ways.
class ExtraDialogTest : public WoDialogTest {};

TEST_F(ExtraDialogTest, TheRecordIsShownAndSavedWithTheAmountsAsLeavingTheBoxLeavesThem) {
    CurrExtraRec = {};
    CurrExtraRec.Vendor = "  ACME GLASS  ";
    CurrExtraRec.Cost = 4250;
    CurrExtraRec.Price = 8500;
    CurrExtraRec.Desc1 = "WINDSHIELD";
    CurrExtraRec.Desc2 = "";
    CurrExtraRec.Desc3 = "MOLDING";
    CurrExtraRec.Desc4 = "";
    CurrExtraRec.Taxable = "Maybe";
    frmWOExtra f;
    f.Caption = "Edit Workorder Sublet";
    ui_.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        // The blanks around the stored vendor are gone in the box; they come back as padding at
        // the save.
        EXPECT_EQ(d.Vendor.Text(), "ACME GLASS");
        EXPECT_EQ(d.Cost.Text(), "42.50");
        EXPECT_EQ(d.Price.Text(), "85.00");
        EXPECT_EQ(d.Taxable.Text(), "Yes");   // neither Yes nor No reads as Yes
        EXPECT_EQ(d.Desc[2].Text(), "MOLDING");
        // The button reads "Close" while nothing is changed and turns to "Cancel" with the first
        // edit.
        EXPECT_EQ(d.cmdCancel.Caption, "Close");
        EXPECT_FALSE(d.cmdReset.Enabled);
        User::Retype(d.Vendor, std::string(31, 'v'));
        EXPECT_EQ(d.cmdCancel.Caption, "Cancel");
        // Leaving the box rewrites the amount with two decimals, so "-5" becomes "-5.00" and is
        // saved as -500 cents.
        User::Retype(d.Cost, "-5");
        User::Focus(d.Price);
        EXPECT_EQ(d.Cost.Text(), "-5.00");
        User::Retype(d.Price, "19.99");
        User::Key(d, ui::vbKeyF10);   // saved with the focus still in the price
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    // Vendor is upper-cased and padded to 32 characters: 31 letters typed give one blank at the
    // end. The invoice, never typed, is saved as 11 blanks, while an empty description line stays
    // empty.
    EXPECT_EQ(CurrExtraRec.Vendor, std::string(31, 'V') + " ");
    EXPECT_EQ(CurrExtraRec.VendorInvoice, std::string(11, ' '));
    EXPECT_EQ(CurrExtraRec.Cost, -500);
    EXPECT_EQ(CurrExtraRec.Price, 1999);
    EXPECT_EQ(CurrExtraRec.Taxable, "Yes");
    EXPECT_EQ(CurrExtraRec.Desc2, "");
    f.Unload();
}

TEST_F(ExtraDialogTest, AnAmountWithTextAfterItsNumberIsRefusedInsteadOfReadShort) {
    CurrExtraRec = {};
    frmWOExtra f;
    f.Caption = "Workorder Waste/Misc";
    ui_.ExpectModal<frmWOExtra>("frmWOExtra", [this](frmWOExtra& d) {
        User::Retype(d.Price, "1,234.50");
        // Queued before the focus moves, since it is the attempt to leave the price that raises
        // the message.
        ui_.ExpectMsgBox("Please type the amount as a plain number, without commas or other characters.", ui::vbOK);
        EXPECT_FALSE(User::Focus(d.Cost));   // the price keeps the focus
        User::Retype(d.Price, "abc");         // no number at all reads as 0
        // An emptied box counts as 0 as well, so both amounts pass and the save goes through.
        User::Retype(d.Cost, "");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrExtraRec.Price, 0);
    EXPECT_EQ(CurrExtraRec.Cost, 0);
    f.Unload();
}

TEST_F(ExtraDialogTest, CancelAsksOnlyAfterAChangeAndKeepsTheRecordResetShowsItAgain) {
    CurrExtraRec = {};
    CurrExtraRec.Vendor = "TOWING";
    CurrExtraRec.Taxable = "No";
    const ExtraRec before = CurrExtraRec;
    // The first pass answers No: the dialog stays open, F2 puts the record back and Escape then
    // closes it. The second pass answers Yes, and the dialog closes at once.
    for (const bool keepOpen : {true, false}) {
        frmWOExtra f;
        f.Caption = "Workorder Waste/Misc";
        ui_.ExpectModal<frmWOExtra>("frmWOExtra", [&](frmWOExtra& d) {
            User::Retype(d.Vendor, "OTHER");
            // F2 is the reset key; it shows CurrExtraRec again, which typing in the boxes has not
            // touched.
            User::Key(d, ui::vbKeyF2);
            EXPECT_EQ(d.Vendor.Text(), "TOWING");
            EXPECT_EQ(d.Taxable.Text(), "No");
            User::Retype(d.Desc[0], "x");
            ui_.ExpectMsgBox("Discard Changes?", keepOpen ? ui::vbNo : ui::vbYes);
            User::Key(d, ui::vbKeyEscape);
            EXPECT_EQ(d.Visible(), keepOpen);
            if (keepOpen) {
                User::Key(d, ui::vbKeyF2);
                User::Key(d, ui::vbKeyEscape);   // nothing changed: no question
            }
        });
        f.Show(ui::vbModal);
        EXPECT_FALSE(f.OkPressed);
        EXPECT_EQ(CurrExtraRec.Vendor, before.Vendor);
        EXPECT_EQ(CurrExtraRec.Desc1, before.Desc1);
        f.Unload();
    }
}

class CreditDialogTest : public WoDialogTest {};

// The halves pin the rounding: 0.125 is 12.5 cents and goes down to the even 12, while 0.135 is
// 13.5 cents and goes up to the even 14.
TEST_F(CreditDialogTest, TheAmountIsReadAsTypedAndRoundedHalfToEven) {
    struct Case {
        const char* typed;
        int32_t cents;
    } cases[] = {{"12.50", 1250}, {"", 0}, {"abc", 0}, {"-5", -500}, {"0.125", 12}, {"0.135", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmCredit f;
        f.Caption = "Workorder Credit";
        // From the second case on, CurrCreditRec still holds the credit saved by the case before;
        // the expected amount comes from this case's text alone.
        f.NewCredit = true;
        ui_.ExpectModal<frmCredit>("frmCredit", [&](frmCredit& d) {
            User::Type(d.Amount, c.typed);
            User::Type(d.Desc[0], "  goodwill oil  ");
            User::Key(d, ui::vbKeyF10);
        });
        f.Show(ui::vbModal);
        EXPECT_TRUE(f.OkPressed);
        EXPECT_EQ(CurrCreditRec.Amount, c.cents);
        EXPECT_EQ(CurrCreditRec.Desc[0], "GOODWILL OIL");
        f.Unload();
    }
}

TEST_F(CreditDialogTest, SaveRefusesABlankFirstLineAndAnAmountItCannotTakeAsTyped) {
    CurrCreditRec = {1250, {"OLD", "", "", ""}};
    const CreditRec before = CurrCreditRec;
    frmCredit f;
    f.Caption = "Edit Workorder Credit";
    f.NewCredit = false;
    ui_.ExpectModal<frmCredit>("frmCredit", [this](frmCredit& d) {
        EXPECT_EQ(d.Amount.Text(), "12.50");
        // Blanks do not count as a description, and text in the second line does not make up for
        // an empty first one.
        User::Retype(d.Desc[0], "   ");
        User::Type(d.Desc[1], "second");
        ui_.ExpectMsgBox("At least one description line is required.", ui::vbOK);
        User::Click(d.cmdSave);
        User::Retype(d.Desc[0], "first");
        User::Retype(d.Amount, "1,234.50");
        ui_.ExpectMsgBox("Please type the amount as a plain number, without commas or other characters.", ui::vbOK);
        User::Click(d.cmdSave);
        // 99999999 is 9,999,999,999 cents, beyond the 2,147,483,647 that 32 bits hold.
        User::Retype(d.Amount, "99999999");
        ui_.ExpectMsgBox("The amount is too large.", ui::vbOK);
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        User::Key(d, ui::vbKeyF2);   // back to what the dialog opened with
        EXPECT_EQ(d.Desc[0].Text(), "OLD");
        EXPECT_EQ(d.Desc[1].Text(), "");
        // No message is queued here: after the reset nothing is changed, so Escape closes without
        // asking.
        User::Key(d, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_EQ(CurrCreditRec.Amount, before.Amount);
    EXPECT_EQ(CurrCreditRec.Desc, before.Desc);
    f.Unload();
}

} // namespace
} // namespace workorders::test
