// workorders/dialogs/frmWOType_test.cpp -- the type and price-level pickers.
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOType.h"

#include "platform/ui/User.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;
using WorkOrders::PricingChoice;
using WorkOrders::WoTypeChoice;

using PickerTest = WoDialogTest;

// "Fleet" is not in the list and "sales 3" differs only in case, so both open on "Repair".
// Accepting with Enter then stores the entry shown, which replaces the unusable choice.
TEST_F(PickerTest, TypePickerPreselectsTheLastChoiceOrRepair) {
    struct Case {
        const char* choice;
        const char* shown;
    };
    for (Case c : {Case{"Sales 3", "Sales 3"}, Case{"Fleet", "Repair"}, Case{"sales 3", "Repair"}}) {
        SCOPED_TRACE(c.choice);
        WoTypeChoice = c.choice;
        ui_.ExpectModal<frmWOType>("frmWOType", [c](frmWOType& d) {
            EXPECT_EQ(d.WOTypeList.Text(), c.shown);
            EXPECT_EQ(d.WOTypeList.ListCount(), 7);
            User::Key(d, ui::vbKeyReturn);
        });
        EXPECT_TRUE(ChooseWoType());
        EXPECT_EQ(WoTypeChoice, c.shown);
    }
}

TEST_F(PickerTest, TypePickerCancelKeepsTheChoice) {
    WoTypeChoice = "Warranty";
    ui_.ExpectModal<frmWOType>("frmWOType", [](frmWOType& d) {
        // The pick changes only the list; WoTypeChoice is written by Select alone, so Esc leaves
        // "Warranty" in place.
        User::Pick(d.WOTypeList, 1);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(ChooseWoType());
    EXPECT_EQ(WoTypeChoice, "Warranty");
}

// The price-level picker follows the same rule with "Retail" as fallback: "Dealer" is not a level,
// so F10 stores "Retail" over it.
TEST_F(PickerTest, PricingPickerPreselectsTheLevelOrRetail) {
    for (auto [choice, shown] : {std::pair{"Wholesale", "Wholesale"}, std::pair{"", "Retail"},
                                 std::pair{"Dealer", "Retail"}}) {
        SCOPED_TRACE(choice);
        PricingChoice = choice;
        ui_.ExpectModal<frmWOPricing>("frmWOPricing", [shown](frmWOPricing& d) {
            EXPECT_EQ(d.WOTypeList.Text(), shown);
            User::Key(d, ui::vbKeyF10);
        });
        EXPECT_TRUE(ChooseWoPricing());
        EXPECT_EQ(PricingChoice, shown);
    }
}

// Opened through ChooseWoPricing the dialog shows its Cancel button, and the pick made before it
// is dropped.
TEST_F(PickerTest, ThroughChooseWoPricingCancelIsOfferedAndKeepsTheChoice) {
    PricingChoice = "Resale";
    ui_.ExpectModal<frmWOPricing>("frmWOPricing", [](frmWOPricing& d) {
        EXPECT_TRUE(d.cmdCancel.Visible);
        User::Pick(d.WOTypeList, 0);
        User::Click(d.cmdCancel);
    });
    EXPECT_FALSE(ChooseWoPricing());
    EXPECT_EQ(PricingChoice, "Resale");
}

// Here the form is shown directly, not through ChooseWoPricing, so Cancel stays hidden. Esc must
// then do nothing, or the caller would get no price level; the dialog stays up until Select is
// clicked.
TEST_F(PickerTest, WithoutCancelEscDoesNothingAndOnlySelectLeaves) {
    PricingChoice = "Cost";
    frmWOPricing f;
    ui_.ExpectModal<frmWOPricing>("frmWOPricing", [](frmWOPricing& d) {
        EXPECT_FALSE(d.cmdCancel.Visible);
        User::Key(d, ui::vbKeyEscape);
        EXPECT_TRUE(d.Visible());
        User::Click(d.cmdSelect);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(PricingChoice, "Cost");
}

} // namespace
} // namespace workorders::test
