// workorders/dialogs/frmWOTotals_test.cpp -- the totals arithmetic and the totals dialog.
#include "workorders/dialogs/frmWOTotals.h"

#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Text[0] holds the key that the hours rule looks at, so "free" and "done" are passed here as
// ordinary keys. Hours are in hundredths: 150 means 1.50 hours.
WoLaborLine Labor(const std::string& key, int32_t hours) {
    WoLaborLine l;
    l.Text[0] = key;
    l.Hours = hours;
    return l;
}

// One row of the table below. `net` is indexed by category and `tax` runs parts, labor, sublet,
// waste. Entries left out of a braced list become 0, so {1799} also demands that the other seven
// nets are 0.
struct TotalsCase {
    const char* what;
    WoTotalsRec in;
    std::array<int32_t, 8> net;
    std::array<int32_t, 4> tax;
    int32_t total;
};

// Builds a block from (category, cents) pairs. Categories not named keep the record's defaults,
// and a category named twice keeps its last amount.
WoTotalsRec Figures(std::initializer_list<std::pair<int, int32_t>> subtotals) {
    WoTotalsRec t;
    for (auto [cat, cents] : subtotals) t.Subtotal[cat] = cents;
    return t;
}

// Each row starts from a fresh block in its own scope. Percentages are stored with four implied
// decimals, so 100000 is 10 percent and 82500 is 8.25 percent.
TEST(CalcTotalsTest, NetsTaxesAndTotalsMatchHandComputedCents) {
    std::vector<TotalsCase> cases;
    {
        WoTotalsRec t = Figures({{CatParts, 1999}});
        t.Discount[0] = 100000;   // 199.9 off rounds to 200
        cases.push_back({"parts discount", t, {1799}, {}, 1799});
    }
    {
        WoTotalsRec t = Figures({{CatParts, 1000}});
        // The net becomes 1000 - 1500 = -500, and 5 percent tax on it is -25, so the total is
        // -525. Negative figures have to pass through without being clamped to 0.
        t.DollarDiscount = 1500;  // neither refused nor limited
        t.TaxRate[0] = 50000;
        cases.push_back({"dollar discount past the subtotal", t, {-500}, {-25}, -525});
    }
    {
        // The non-taxable slot shares the sublet discount but not the sublet tax: 10000 less 10
        // percent is 9000, and the 7 percent rate adds nothing.
        WoTotalsRec t = Figures({{CatNonTaxSublet, 10000}});
        t.Discount[2] = 100000;
        t.TaxRate[2] = 70000;
        cases.push_back({"non-taxable sublet", t, {0, 0, 0, 0, 9000}, {}, 9000});
    }
    {
        // Credit and fuel enter the total only: 1000 - 500 + 300 = 800. Neither shows up among the
        // nets, which is why only parts is listed.
        WoTotalsRec t = Figures({{CatParts, 1000}, {CatCredit, 500}, {CatFuel, 300}});
        cases.push_back({"credit off, fuel on", t, {1000}, {}, 800});
    }
    {
        WoTotalsRec t = Figures({{CatParts, 250}, {CatLabor, 270}});
        // Two ties are needed to pin the rounding: always rounding halves up would give 13 and 14,
        // always rounding them down 12 and 13. The total is 250 + 270 + 12 + 14 = 546.
        t.TaxRate[0] = t.TaxRate[1] = 50000;   // 12.5 and 13.5 go to the even cent
        cases.push_back({"tax ties", t, {250, 270}, {12, 14}, 546});
    }
    {
        WoTotalsRec t = Figures({{CatParts, 10000}, {CatLabor, 5000}, {CatSublet, 3333}, {CatWaste, 1234}});
        // The nets add up to 19567 and the rounded taxes to 1451, which gives 21018.
        t.TaxRate = {82500, 60000, 70000, 75000};   // 825, 300, 233.31, 92.55
        cases.push_back({"four rates", t, {10000, 5000, 3333, 1234}, {825, 300, 233, 93}, 21018});
    }
    {
        WoTotalsRec t = Figures({{CatLabor, 125}, {CatWaste, 135}, {CatNonTaxWaste, 1000}});
        // The discount is rounded before it is subtracted: 125 - 12 = 113 and 135 - 14 = 121. With
        // the 900 of non-taxable waste the total is 1134.
        t.Discount[1] = 100000;   // 12.5 off rounds to 12
        t.Discount[3] = 100000;   // 13.5 off rounds to 14; the non-taxable waste takes the waste rate
        cases.push_back({"discount ties", t, {0, 113, 0, 121, 0, 900}, {}, 1134});
    }
    // The loop variable is a non-const reference because CalcTotals writes WorkorderTax and
    // WorkorderTotal back into `c.in`, where they are checked.
    for (TotalsCase& c : cases) {
        SCOPED_TRACE(c.what);
        TotalsFigures f = CalcTotals(c.in, {});
        EXPECT_EQ(f.NetAmount, c.net);
        EXPECT_EQ(f.TaxAmount, c.tax);
        // WorkorderTax is expected to equal the sum of the four amounts after each was rounded to
        // a cent, so that the printed taxes add up.
        int32_t tax = c.tax[0] + c.tax[1] + c.tax[2] + c.tax[3];
        EXPECT_EQ(c.in.WorkorderTax, tax);
        EXPECT_EQ(c.in.WorkorderTotal, c.total);
    }
}

TEST(CalcTotalsTest, MarginsJoinTheNonTaxableSlotsAndZeroNetsGiveZero) {
    // Taxable and non-taxable sublet are pooled before dividing: (2000 - 1500) / 2000 = 0.25,
    // although the two slots alone would give 0.5 and 0. Labor has no net, so its ratio must be 0
    // and not the result of a division by zero.
    WoTotalsRec t = Figures({{CatParts, 10000}, {CatSublet, 1000}, {CatNonTaxSublet, 1000}});
    t.Cost[CatParts] = 7500;
    t.Cost[CatSublet] = 500;
    t.Cost[CatNonTaxSublet] = 1000;
    TotalsFigures f = CalcTotals(t, {});
    EXPECT_DOUBLE_EQ(f.MarginRatio[0], 0.25);
    EXPECT_DOUBLE_EQ(f.MarginRatio[1], 0.0);
    EXPECT_DOUBLE_EQ(f.MarginRatio[2], 0.25);
    EXPECT_DOUBLE_EQ(f.TotalMargin, 3000.0 / 12000.0);

    // With every net at 0 the total margin has no divisor either, and 0 is expected there too.
    WoTotalsRec empty;
    f = CalcTotals(empty, {});
    EXPECT_EQ(f.MarginRatio, (std::array<double, 4>{}));
    EXPECT_EQ(f.TotalMargin, 0.0);
}

// "free" lines are skipped and "done" ends the list, so 150 + 200 = 350 counts. LEFTOVER stands
// after "done"; including it would give 1349.
TEST(CalcTotalsTest, HoursCountLinesBeforeDoneThatAreNotFree) {
    WoTotalsRec t;
    TotalsFigures f = CalcTotals(t, {Labor("BRAKES", 150), Labor("free", 100), Labor("OIL", 200),
                                     Labor("done", 0), Labor("LEFTOVER", 999)});
    EXPECT_EQ(f.HoursTotal, 350);
}

TEST(CalcTotalsTest, ATotalBeyond32BitsRaisesOverflowAndKeepsTheBlock) {
    // Each amount fits in 32 bits, whose limit is 2147483647, but their sum of 4000000000 does
    // not.
    WoTotalsRec t = Figures({{CatParts, 2000000000}, {CatLabor, 2000000000}});
    // The copy is compared after the throw, so CalcTotals may write to the block only once all its
    // sums are known to fit.
    const WoTotalsRec before = t;
    EXPECT_THROW(CalcTotals(t, {}), basic::RuntimeError);
    EXPECT_EQ(t, before);
}

class TotalsDialogTest : public WoDialogTest {
protected:
    // The base SetUp runs first, so these figures are laid over whatever it prepares. The stored
    // tax and total agree with the rest: 5 percent of 100.00 is 5.00, and 100.00 + 50.00 + 5.00 =
    // 155.00.
    void SetUp() override {
        WoDialogTest::SetUp();
        CurrWo.Totals.Subtotal[CatParts] = 10000;
        CurrWo.Totals.Cost[CatParts] = 7500;
        CurrWo.Totals.Subtotal[CatLabor] = 5000;
        CurrWo.Totals.TaxRate[0] = 50000;
        CurrWo.Totals.WorkorderTax = 500;
        CurrWo.Totals.WorkorderTotal = 15500;
        CurrWo.Labor = {Labor("BRAKES", 150), Labor("done", 0)};
    }
};

TEST_F(TotalsDialogTest, OpensWithTheFiguresOfTheOrder) {
    frmWOTotals f;
    // The callback is registered before Show because a modal Show does not return until the dialog
    // has been closed.
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [](frmWOTotals& d) {
        EXPECT_EQ(d.PartsSubtot.Text(), "100.00");
        EXPECT_EQ(d.PartsTaxRate.Text(), "5.0000");
        EXPECT_EQ(d.PartsTax.Text(), "5.00");
        // (10000 - 7500) / 10000 = 0.25, shown as a percent in this box. The order's own profit
        // box below is not multiplied by 100: 7500 / 15000 shows as 0.50000.
        EXPECT_EQ(d.PartsProfit.Text(), "25.00000");
        EXPECT_EQ(d.LaborHours.Text(), "1.50");
        EXPECT_EQ(d.Subtotal.Text(), "150.00");
        EXPECT_EQ(d.WorkorderTot.Text(), "155.00");
        EXPECT_EQ(d.WorkorderProfit.Text(), "0.50000");   // the ratio itself, not a percent
        User::Click(d.cmdCancel);                         // nothing typed: no question
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_TRUE(ui_.Messages().empty());
}

// At 12 points both discount captions read "Parts Discount", at 16 points 536.93 read
// "536.9": the window grows with its font, and every caption and figure fits.
TEST_F(TotalsDialogTest, EveryCaptionAndFigureFitsAtEveryFontSize) {
    CurrWo.Totals.Subtotal[CatParts] = 9999999;   // 99,999.99
    CurrWo.Totals.DollarDiscount = 53693;         // 536.93
    CurrWo.Totals.WorkorderTotal = 9999999;
    int width8 = 0;
    // Factors 1, 3 and 5 give 8, 12 and 16 points by 2 * ff + 6. Factor 1 has to come first, as it
    // records the width the others are measured against.
    for (int ff : {1, 3, 5}) {
        SCOPED_TRACE(ff);
        // The factor is a global and is set before the form is constructed, so that the form is
        // built with it.
        common::FontFactor = ff;
        frmWOTotals f;
        ui_.ExpectModal<frmWOTotals>("frmWOTotals", [&](frmWOTotals& d) {
            EXPECT_EQ(d.PartsDiscDoll.Text(), "536.93");
            EXPECT_EQ(ui::CheckForm(d), std::vector<std::string>{});
            EXPECT_EQ(d.PartsDiscDoll.Font.Size, 2 * ff + 6);
            if (ff == 1) width8 = d.ScaleWidth();
            else EXPECT_EQ(d.ScaleWidth(), width8 * (2 * ff + 6) / 8);
            User::Click(d.cmdCancel);
        });
        f.Show(ui::vbModal);
    }
    // Later tests share this global and expect the 8-point size.
    common::FontFactor = 1;
}

// Typed percentages are scaled by 10000: "7.5" becomes 75000 and "10" becomes 100000. Labor drops
// to 4500 and the tax rises to 750, though Apply was never pressed; F10 acts as Save.
TEST_F(TotalsDialogTest, SaveWithoutApplyRecomputesWithTheTypedRate) {
    frmWOTotals f;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [](frmWOTotals& d) {
        User::Retype(d.PartsTaxRate, "7.5");
        User::Retype(d.LaborDiscPerc, "10");
        User::Key(d, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrWo.Totals.TaxRate[0], 75000);
    EXPECT_EQ(CurrWo.Totals.Discount[1], 100000);
    EXPECT_EQ(CurrWo.Totals.WorkorderTax, 750);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 10000 + 4500 + 750);
}

TEST_F(TotalsDialogTest, SaveWithoutChangesLeavesTheBlockUntouched) {
    CurrWo.Totals.WorkorderTotal = 12345;   // as stored, even if it does not add up
    frmWOTotals f;
    // A recalculation would give 15500, so the surviving 12345 shows that Save recomputes only
    // after a change.
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [](frmWOTotals& d) { User::Click(d.cmdSave); });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 12345);
}

// Apply works on the dialog's copy: 100.00 - 20.00 = 80.00, taxed at 5 percent is 4.00. It does
// not clear the changed state, so Esc and Cancel still ask; No keeps the dialog open and Yes
// leaves CurrWo as it was.
TEST_F(TotalsDialogTest, ApplyShowsTheNewFiguresAndCancelThenAsks) {
    const WoTotalsRec before = CurrWo.Totals;
    frmWOTotals f;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [this](frmWOTotals& d) {
        User::Retype(d.PartsDiscDoll, "20");
        User::Click(d.cmdApply);
        EXPECT_EQ(d.PartsTotal.Text(), "80.00");
        EXPECT_EQ(d.PartsTax.Text(), "4.00");
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Key(d, ui::vbKeyEscape);
        EXPECT_TRUE(d.Visible());
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Click(d.cmdCancel);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_EQ(CurrWo.Totals, before);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmWOTotals");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1);
}

// The close box asks the same question as Cancel but with the second button, No, as default.
// CloseBox reports whether the form went away: false after No, true after Yes.
TEST_F(TotalsDialogTest, CloseBoxAfterAChangeAsksWithNoAsDefault) {
    frmWOTotals f;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [this](frmWOTotals& d) {
        User::Retype(d.WasteTaxRate, "3");
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        EXPECT_FALSE(User::CloseBox(d));
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        EXPECT_TRUE(User::CloseBox(d));
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    EXPECT_EQ(CurrWo.Totals.TaxRate[3], 0);
}

TEST_F(TotalsDialogTest, ReadOnlyShowsFiguresAndOnlyCloses) {
    frmWOTotals f;
    // Set before Show, because the boxes must already be disabled when the dialog opens.
    f.ReadOnly = true;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [](frmWOTotals& d) {
        EXPECT_FALSE(d.PartsDiscPerc.Enabled);
        EXPECT_FALSE(d.cmdSave.Enabled);
        EXPECT_FALSE(d.cmdApply.Enabled);
        EXPECT_EQ(d.cmdCancel.Caption, "Close");
        User::Key(d, ui::vbKeyF10);   // Save is disabled: nothing
        EXPECT_TRUE(d.Visible());
        User::Key(d, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
}

// Enter wraps from the last edit box to the first. A box emptied with F1 is saved as a rate of 0,
// and the tax is recomputed from 500 to 0.
TEST_F(TotalsDialogTest, EnterMovesAlongTheEditBoxesAndF1Empties) {
    frmWOTotals f;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [](frmWOTotals& d) {
        User::Focus(d.WasteTaxRate);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PartsDiscPerc);
        User::Key(d, ui::vbKeyReturn);
        EXPECT_EQ(d.ActiveControl(), &d.PartsDiscDoll);
        User::Focus(d.PartsTaxRate);
        User::Key(d, ui::vbKeyF1);
        EXPECT_EQ(d.PartsTaxRate.Text(), "");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(CurrWo.Totals.TaxRate[0], 0);
    EXPECT_EQ(CurrWo.Totals.WorkorderTax, 0);
}

TEST_F(TotalsDialogTest, ARateTooLargeForItsFieldIsRefusedAndNothingIsSaved) {
    const WoTotalsRec before = CurrWo.Totals;
    frmWOTotals f;
    ui_.ExpectModal<frmWOTotals>("frmWOTotals", [this](frmWOTotals& d) {
        // Scaled by 10000 this is far beyond 32 bits; the largest percent that fits is
        // 214748.3647. Save refuses and stays open, and the typed text still counts as a change,
        // so Cancel asks.
        User::Retype(d.PartsTaxRate, "999999999");
        ui_.ExpectMsgBox("The number in Parts tax rate is too large.", ui::vbOK);
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(d.cmdCancel);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(CurrWo.Totals, before);
}

} // namespace
} // namespace workorders::test
