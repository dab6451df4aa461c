// workorders/dialogs/frmPayMethod_test.cpp -- the payment method dialog for work and purchase orders.
#include "workorders/dialogs/frmPayMethod.h"

#include "platform/ui/User.h"
#include "stores/PurchaseOrders.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;

using PayMethodTest = WoDialogTest;

// The tests show the dialog modally with a scripted user in it, then check OkPressed and the
// payment code left behind. Each script is registered before Show, because it runs while Show is
// still waiting. The opening method comes from the tag record (CurrWoTag or CurrPoTag) and the
// choice goes to the full record (CurrWo or CurrPo), so the tests can give the two different
// values and see which one is used.
TEST_F(PayMethodTest, AWorkOrderOpensOnItsSavedMethodAndStoresTheChoice) {
    WorkOrders::CurrWoTag.Totals.PaymentMethod = 2;   // Cash, as last saved
    WorkOrders::CurrWo.Totals.PaymentMethod = 0;
    frmPayMethod f;
    ui_.ExpectModal<frmPayMethod>("frmPayMethod", [](frmPayMethod& d) {
        EXPECT_EQ(d.PayMeth.ListCount(), 13);
        EXPECT_EQ(d.PayMeth.Text(), "Cash    ");
        User::Pick(d.PayMeth, 8);
        User::Key(d, ui::vbKeyReturn);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(WorkOrders::CurrWo.Totals.PaymentMethod, 8);
}

TEST_F(PayMethodTest, NoneIsRefusedAndCancelWritesNothing) {
    WorkOrders::CurrWo.Totals.PaymentMethod = 5;
    frmPayMethod f;
    ui_.ExpectModal<frmPayMethod>("frmPayMethod", [this](frmPayMethod& d) {
        // The 5 in CurrWo selects nothing here; it is there to show that a refused OK and a cancel
        // leave it alone.
        EXPECT_EQ(d.PayMeth.ListIndex(), 0);
        ui_.ExpectMsgBox("Must select a payment method!", ui::vbOK);
        User::Key(d, ui::vbKeyF10);
        EXPECT_TRUE(d.Visible());
        User::Key(d, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_EQ(WorkOrders::CurrWo.Totals.PaymentMethod, 5);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmPayMethod");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbExclamation);
}

TEST_F(PayMethodTest, APurchaseOrderHasNoSplitAndCodesAboveItMoveByOne) {
    struct Case {
        int16_t recorded;
        int shownAt;
        int pick;
        int16_t stored;
    };
    // Split is row 8 of a work order's list and absent here, so from there on row and code differ
    // by one: code 10 shows at row 9, and picking row 8 stores 9. Below it they agree, as with 2.
    // A recorded 0 opens at row 3.
    for (Case c : {Case{0, 3, 8, 9}, Case{10, 9, 11, 12}, Case{2, 2, 2, 2}}) {
        SCOPED_TRACE(c.recorded);
        PurchaseOrders::CurrPoTag.Totals.PaymentMethod = c.recorded;
        frmPayMethod f;
        f.ForPo = true;
        ui_.ExpectModal<frmPayMethod>("frmPayMethod", [c](frmPayMethod& d) {
            EXPECT_EQ(d.PayMeth.ListCount(), 12);
            EXPECT_EQ(d.PayMeth.ListIndex(), c.shownAt);
            User::Pick(d.PayMeth, c.pick);
            User::Click(d.cmdOK);
        });
        f.Show(ui::vbModal);
        EXPECT_TRUE(f.OkPressed);
        EXPECT_EQ(PurchaseOrders::CurrPo.Totals.PaymentMethod, c.stored);
        f.Unload();
    }
}

} // namespace
} // namespace workorders::test
