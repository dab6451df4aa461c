// workorders/dialogs/frmWOKit_test.cpp -- the kit line dialog.
#include "workorders/dialogs/frmWOKit.h"

#include "platform/ui/User.h"
#include "stores/InvKits.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;

// Drives the kit dialog through simulated typing, clicks and keys, against a few parts and one kit
// record written to the data directory. SetUp stores the parts and the kit, a test makes one part
// current with ReadPart, and Run shows the dialog modally with a script that works it from inside.
// Expected message boxes are queued before the click or key that raises them, and OkPressed is
// read after the modal call returns.
std::string KitLine(const std::string& text) {
    std::string line = text;
    line.resize(Inventory::KitLineLen, '\0');
    return line;
}

class KitDialogTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        // Amounts are in cents: the 150 that ends the KIT1 row is the 1.50 disposal fee shown
        // later. The third value is the stock.
        MakeParts({{"KIT1", "BRAKE KIT", 4, {1000, 0, 0, 2000}, "KIT:(12.50,15.00)", 150},
                   {"PADS", "FRONT PADS", 5, {}, "A1", 0},
                   {"SHIMS", "SHIM SET", 0, {}, "A2", 0},
                   {"KIT2", "EMPTY KIT", 1, {}, "KIT:", 0}});
        Inventory::InvKitRec kit;
        kit.KitPart = "KIT1";
        kit.KitLines[0] = KitLine("PADS(2)");
        // Slot 1 stays empty, so the list must skip it and show three lines. GONE has no part
        // record, which leaves its description blank and its stock at 0.
        kit.KitLines[2] = KitLine("SHIMS");
        kit.KitLines[3] = KitLine("GONE (3)");
        testsupport::WriteFileBytes(common::DataDir + Inventory::InvKitFileName, Inventory::EncodeInvKit(kit));
    }
    void Run(frmWOKit& f, std::function<void(frmWOKit&)> script) {
        f.AddMode = true;
        // The script is registered before Show, because the modal call does not return until the
        // dialog is closed.
        ui_.ExpectModal<frmWOKit>("frmWOKit", std::move(script));
        f.Show(ui::vbModal);
    }
};

TEST(KitTextTest, PricesFromTheLocationAndComponentLines) {
    std::string sale, list;
    KitPricesFromLocation("KIT:(12.50,15.00)", sale, list);
    EXPECT_EQ(sale + "|" + list, "12.50|15.00");
    KitPricesFromLocation("KIT:", sale, list);
    EXPECT_EQ(sale + "|" + list, "0.00|0.00");
    KitPricesFromLocation("KIT:(9.99", sale, list);   // no "," or ")": what there is
    EXPECT_EQ(sale + "|" + list, "9.99|");
    EXPECT_EQ(KitComponentLine(KitLine("ABC (12)")), "   12  ABC                  ");
    // A component without a count in parentheses counts as 1.
    EXPECT_EQ(KitComponentLine(KitLine("ABC")), "    1  ABC                  ");
    EXPECT_EQ(KitComponentLine(KitLine("")), "");
}

TEST_F(KitDialogTest, TheKitShowsItsPricesAndComponents) {
    ReadPart("KIT1");
    frmWOKit f;
    Run(f, [](frmWOKit& d) {
        EXPECT_EQ(d.PartNumber.Text(), "KIT1");
        EXPECT_FALSE(d.PartNumber.Enabled);
        EXPECT_FALSE(d.CostPrice.Visible);
        EXPECT_EQ(d.SalePrice.Text(), "12.50");
        EXPECT_EQ(d.ListPrice.Text(), "15.00");
        EXPECT_EQ(d.DisposalFee.Text(), "1.50");
        ASSERT_EQ(d.List1.ListCount(), 3);
        EXPECT_EQ(d.List1.List(0), "    2  PADS                 FRONT PADS");
        EXPECT_EQ(d.List1.List(1), "    1  SHIMS                SHIM SET");
        EXPECT_EQ(d.List1.List(2), "    3  GONE                 ");
        EXPECT_EQ(d.ActiveControl(), &d.QuantityUsed);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(f.OkPressed);
}

TEST_F(KitDialogTest, ComponentsShortOfStockAreReportedInOneQuestion) {
    ReadPart("KIT1");
    frmWOKit f;
    Run(f, [this](frmWOKit& d) {
        User::Retype(d.QuantityUsed, "3");
        // The need is the kit quantity times the component's count: PADS 3 * 2 = 6 against 5,
        // SHIMS 3 * 1 = 3 and GONE 3 * 3 = 9 against 0.
        const std::string q =
            "Quantity 6 for PADS exceeds stock of 5\rQuantity 3 for SHIMS exceeds stock of 0\r"
            "Quantity 9 for GONE exceeds stock of 0\r\rDo you wish to continue?";
        ui_.ExpectMsgBox(q, ui::vbNo);
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        ui_.ExpectMsgBox(q, ui::vbYes);
        User::Key(d, ui::vbKeyF10);
    });
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(f.QuantityUsed.Text(), "3");
}

TEST_F(KitDialogTest, AnEstimateAsksNothingAndQuantityZeroNeedsNoStock) {
    ReadPart("KIT1");
    frmWOKit f;
    f.Caption = "Add Kit to Estimate";
    Run(f, [](frmWOKit& d) {
        // Five kits would need 10 PADS against a stock of 5, yet under the Estimate caption no
        // message box is expected.
        User::Retype(d.QuantityUsed, "5");
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);

    frmWOKit g;
    Run(g, [](frmWOKit& d) {
        // This caption is no estimate, but 0 times the count is 0, which does not exceed even the
        // stock of 0 for SHIMS.
        User::Retype(d.QuantityUsed, "0");
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(g.OkPressed);
}

TEST_F(KitDialogTest, EmptyOrUnreadableBoxesAreRefusedAndResetRestores) {
    ReadPart("KIT2");
    frmWOKit f;
    Run(f, [this](frmWOKit& d) {
        EXPECT_EQ(d.SalePrice.Text(), "0.00");
        EXPECT_EQ(d.List1.ListCount(), 0);
        User::Retype(d.QuantityUsed, "");
        ui_.ExpectMsgBox("Quantity Used is required.", ui::vbOK);
        User::Click(d.cmdSave);
        User::Retype(d.QuantityUsed, "two");
        ui_.ExpectMsgBox("Quantity Used must be a whole number.", ui::vbOK);
        User::Click(d.cmdSave);
        User::Retype(d.SalePrice, "9.99");
        EXPECT_TRUE(d.cmdReset.Enabled);
        User::Key(d, ui::vbKeyF2);
        EXPECT_EQ(d.SalePrice.Text(), "0.00");
        // Reset brings back the quantity the dialog opened with, so the save below raises no
        // message.
        EXPECT_EQ(d.QuantityUsed.Text(), "1");
        EXPECT_FALSE(d.cmdReset.Enabled);
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Add Workorder Kit");
}

} // namespace
} // namespace workorders::test
