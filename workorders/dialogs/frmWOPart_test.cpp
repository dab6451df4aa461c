// workorders/dialogs/frmWOPart_test.cpp -- the part line dialog in its four modes.
#include "workorders/dialogs/frmWOPart.h"

#include "platform/ui/User.h"
#include "common/FixedText.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;

// Drives the part line dialog as an operator would and checks what it shows, asks and hands back.
// A test prepares the shared records (CurrWo, InvList, SysRec and sometimes a part through
// ReadPart), sets the form's flags and caption, and passes a script to Run. The script types,
// presses keys and clicks while the form is shown modally, so its checks see the open dialog.
// Checks after Run read the form once it has closed, OkPressed first of them. An expected message
// box has to be queued before the action that raises it.
class PartDialogTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        // Prices are in cents by level, from cost at index 0 to retail at index 3: OIL-5W30 costs
        // 3.00 and lists at 4.99. The number after the description is the stock on hand, and the
        // last one the disposal fee, so 25 is 0.25.
        MakeParts({{"OIL-5W30", "OIL 5W30 QT", 2, {300, 350, 400, 499}, "A1", 25},
                   {"FILTER", "OIL FILTER", 10, {200, 250, 300, 650}, "B2", 0}});
        // Markups are in millionths by price level, so 250000 adds 25%.
        common::SysRec.markups = {0, 100000, 200000, 250000};
        WorkOrders::CurrWo.Pricing = "Retail";
        // The picker's level is 2 while the order is priced at Retail, level 3, so a test can tell
        // which of the two a price came from.
        Inventory::InvList.PricingLevel = 2;
    }
    // The expectation goes in before Show, because a modal Show does not return until the script
    // has closed the form. Flags, caption and box texts must be in place before this call.
    void Run(frmWOPart& f, std::function<void(frmWOPart&)> script) {
        f.Form_Activate_At_Load();
        ui_.ExpectModal<frmWOPart>("frmWOPart", std::move(script));
        f.Show(ui::vbModal);
    }
};

TEST_F(PartDialogTest, AStockPartIsPreparedFromTheCurrentPartAtThePickersLevel) {
    ReadPart("OIL-5W30");
    frmWOPart f;
    f.AddMode = true;
    Run(f, [](frmWOPart& d) {
        EXPECT_EQ(d.Caption, "Add Workorder Part");
        EXPECT_EQ(d.PartNumber.Text(), "OIL-5W30");
        EXPECT_FALSE(d.PartNumber.Enabled);
        EXPECT_EQ(d.QuantityUsed.Text(), "1");
        EXPECT_EQ(d.SalePrice.Text(), "4.00");
        EXPECT_EQ(d.ListPrice.Text(), "4.99");
        EXPECT_EQ(d.DisposalFee.Text(), "0.25");
        EXPECT_FALSE(d.CostPrice.Visible);
        EXPECT_EQ(d.lblInStock.Caption, "2 in stock");
        EXPECT_EQ(d.ActiveControl(), &d.QuantityUsed);
        EXPECT_FALSE(d.cmdReset.Enabled);
        User::Key(d, ui::vbKeyF10);
    });
    EXPECT_TRUE(f.OkPressed);
    // The cost box is hidden for a stock part but still filled, so the caller can read 3.00 from
    // it.
    EXPECT_EQ(f.CostPrice.Text(), "3.00");
}

TEST_F(PartDialogTest, MoreThanInStockAsksAndNoKeepsTheDialogOpen) {
    ReadPart("OIL-5W30");
    frmWOPart f;
    f.AddMode = true;
    Run(f, [this](frmWOPart& d) {
        User::Retype(d.QuantityUsed, "3");
        EXPECT_TRUE(d.cmdReset.Enabled);
        const std::string q =
            "Quantity used (3) is more than quantity in stock (2).\r\n\r\nAre you sure you wish to continue?";
        // Three against two in stock raises the question. No leaves the dialog open with the
        // quantity as typed, and the second Save asks again.
        ui_.ExpectMsgBox(q, ui::vbNo);
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        ui_.ExpectMsgBox(q, ui::vbYes);
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Add Workorder Part");
}

TEST_F(PartDialogTest, AStockEditAsksAboutTheAdditionalQuantityOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool asks;
    };
    // From 2 to 5 adds 3, more than the 2 in stock, so it asks; from 5 to 1 adds nothing and saves
    // silently.
    for (Case c : {Case{"2", "5", true}, Case{"5", "1", false}}) {
        SCOPED_TRACE(c.to);
        ReadPart("OIL-5W30");
        frmWOPart f;
        f.Caption = "Edit Stocked Part";
        f.Load();
        f.PartNumber.SetText("OIL-5W30");
        f.Description.SetText("OIL 5W30 QT");
        f.QuantityUsed.SetText(c.from);
        f.CostPrice.SetText("3.00");
        f.SalePrice.SetText("4.00");
        f.ListPrice.SetText("4.99");
        Run(f, [this, c](frmWOPart& d) {
            User::Retype(d.QuantityUsed, c.to);
            if (c.asks)
                ui_.ExpectMsgBox("Additional quantity (3) exceeds quantity in stock (2).\r\n\r\nAre you sure you wish "
                                 "to continue?",
                                 ui::vbYes);
            User::Click(d.cmdSave);
        });
        EXPECT_TRUE(f.OkPressed);
        f.Unload();
    }
}

TEST_F(PartDialogTest, AnEditSavedWithoutAChangeHandsNothingBackAndResetRestores) {
    ReadPart("FILTER");
    frmWOPart f;
    f.Load();
    f.PartNumber.SetText("FILTER");
    f.Description.SetText("OIL FILTER");
    f.QuantityUsed.SetText("1");
    f.CostPrice.SetText("2.00");
    f.SalePrice.SetText("6.50");
    f.ListPrice.SetText("6.50");
    Run(f, [](frmWOPart& d) {
        User::Retype(d.SalePrice, "5.00");
        // F2 puts back 6.50 and clears the changed state, so the Save that follows closes with
        // OkPressed false.
        User::Key(d, ui::vbKeyF2);
        EXPECT_EQ(d.SalePrice.Text(), "6.50");
        EXPECT_FALSE(d.cmdReset.Enabled);
        User::Click(d.cmdSave);
    });
    EXPECT_FALSE(f.OkPressed);
}

TEST_F(PartDialogTest, ATypedNumberFoundInTheInventoryBecomesAStockPartAndBackAgain) {
    frmWOPart f;
    f.Caption = "Add Non-Stocked Part";
    f.AddMode = true;
    f.NonStock = true;
    Run(f, [](frmWOPart& d) {
        EXPECT_EQ(d.ActiveControl(), &d.PartNumber);
        EXPECT_TRUE(d.CostPrice.Visible);
        EXPECT_FALSE(d.lblInStock.Visible);
        User::Type(d.PartNumber, "filter");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_FALSE(d.NonStock);
        EXPECT_EQ(d.Description.Text(), "OIL FILTER");
        EXPECT_EQ(d.CostPrice.Text(), "2.00");
        EXPECT_EQ(d.ListPrice.Text(), "6.50");
        // A typed number is priced at the order's Retail level, 6.50, not at the picker's level 2,
        // which would give 3.00.
        EXPECT_EQ(d.SalePrice.Text(), "6.50");
        EXPECT_FALSE(d.CostPrice.Enabled);
        EXPECT_EQ(d.ActiveControl(), &d.QuantityUsed);
        EXPECT_EQ(common::TrimNull(Inventory::CurrPart.Mast.StockNumber), "FILTER");
        // WIPER is not among the parts made in SetUp, so leaving the box drops what FILTER had
        // filled in.
        User::Retype(d.PartNumber, "WIPER");
        User::Focus(d.QuantityUsed);
        EXPECT_TRUE(d.NonStock);
        EXPECT_EQ(d.Description.Text(), "");
        EXPECT_EQ(d.SalePrice.Text(), "");
        EXPECT_TRUE(d.CostPrice.Enabled);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(f.OkPressed);
}

TEST_F(PartDialogTest, PricesComeFromTheCostWithTheOrdersMarkupAndTypedPricesStay) {
    WorkOrders::CurrWo.Pricing = "RESALE";   // level 2, and the name is put right
    // Levels 2 and 3 now both hold 25%, so a cost of 10.00 gives a list price of 12.50 at either.
    common::SysRec.markups[2] = 250000;
    frmWOPart f;
    f.AddMode = true;
    f.NonStock = true;
    Run(f, [this](frmWOPart& d) {
        User::Type(d.PartNumber, "WIPER");
        User::Key(d, ui::vbKeyReturn);
        User::Type(d.Description, "wiper blade");
        User::Focus(d.SalePrice);
        User::Type(d.SalePrice, "11");
        User::Focus(d.QuantityUsed);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.QuantityUsed.Text(), "1");
        EXPECT_EQ(d.ActiveControl(), &d.CostPrice);
        User::Retype(d.CostPrice, "10.00");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ListPrice.Text(), "12.50");
        EXPECT_EQ(d.SalePrice.Text(), "11");
        ui_.ExpectMsgBox("Disposal Fee must be an amount such as 12.50.", ui::vbOK);
        // A comma is refused as an amount, while an empty fee is accepted by the next Save.
        User::Retype(d.DisposalFee, "1,50");
        User::Click(d.cmdSave);
        User::Retype(d.DisposalFee, "");
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);
    EXPECT_TRUE(f.NonStock);
    EXPECT_EQ(WorkOrders::CurrWo.Pricing, "Resale");
}

TEST_F(PartDialogTest, RequiredBoxesAndQuantitiesAreCheckedInOrder) {
    frmWOPart f;
    f.AddMode = true;
    f.NonStock = true;
    Run(f, [this](frmWOPart& d) {
        ui_.ExpectMsgBox("Part number is required.", ui::vbOK);
        User::Key(d, ui::vbKeyF10);
        User::Type(d.PartNumber, "X1");
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.Description);
        User::Type(d.Description, "THING");
        User::Retype(d.CostPrice, "1");
        User::Retype(d.QuantityUsed, "abc");
        User::Focus(d.SalePrice);
        EXPECT_EQ(d.QuantityUsed.Text(), "1");   // no leading number: one
        User::Retype(d.QuantityUsed, "-2");
        User::Retype(d.QuantityUsed, "2.5");
        ui_.ExpectMsgBox("Quantity Used must be a whole number.", ui::vbOK);
        User::Click(d.cmdSave);
        User::Retype(d.QuantityUsed, "-2");   // a returned part: no stock question
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(f.QuantityUsed.Text(), "-2");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbInformation);
}

TEST_F(PartDialogTest, AnEstimateAsksNoStockQuestionAndEnterInListPriceGoesToSave) {
    ReadPart("OIL-5W30");
    frmWOPart f;
    // The caption is the one setting that differs from the stock add above, and with it 9 against
    // 2 in stock raises no question.
    f.Caption = "Add Part to Estimate";
    f.AddMode = true;
    Run(f, [](frmWOPart& d) {
        User::Retype(d.QuantityUsed, "9");
        User::Focus(d.ListPrice);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.cmdSave);
        User::Click(d.cmdSave);
    });
    EXPECT_TRUE(f.OkPressed);
}

} // namespace
} // namespace workorders::test
