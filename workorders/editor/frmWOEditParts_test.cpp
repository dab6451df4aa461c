// The editor's part lines: what the part commands put on an order (detail text and
// figures), the duplicate rules, edit and delete by the line's own item index, and the
// stock commit (also by two running copies at once).
#include <sys/wait.h>
#include "testing/WriteOrder.h"

#include <algorithm>
#include <set>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "platform/basic/Format.h"
#include "common/FixedText.h"
#include "stores/RcvLog.h"
#include "workorders/editor/WoPartsTestShop.h"
#include "workorders/dialogs/frmPickAPo.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/list/frmWOList.h"
#include "workorders/dialogs/frmWOPart.h"

namespace workorders::test {
namespace {

using ui::User;
using WorkOrders::CatParts;
using WorkOrders::CurrWo;

// Fixture for the part-line tests. The expectation helpers only queue answers for dialogs that a
// later click or key opens, so a test sets them up in the order the screens will appear and then
// fires the command. The open order is the global CurrWo, so whatever a test leaves there is seen
// by the next editor it opens.
class WoPartsTest : public WoPartsShopTest {
protected:
    void SetUp() override {
        WoPartsShopTest::SetUp();
        // The price braces run cost, wholesale, resale, retail, in cents. TIRE's trailing 300 is
        // its disposal fee per unit. BATT's trailing 1 makes its core, BATT/C, follow it onto the
        // order. A KIT: location marks a kit, and the figures in its brackets are the kit's own
        // price and list price.
        MakeParts({{"OIL", "OIL 5W30 QT", 10, {300, 350, 400, 499}, "A1"},
                   {"FILTER", "OIL FILTER", 10, {200, 250, 300, 650}, "B2"},
                   {"BATT", "BATTERY", 5, {5000, 6000, 7000, 8999}, "C3", 0, 1},
                   {"BATT/C", "BATTERY CORE", 0, {1000, 1200, 1400, 1500}, "C4"},
                   {"KIT1", "OIL CHANGE KIT", 3, {1500, 0, 0, 0}, "KIT:(19.95,24.95)"},
                   {"KIT2", "FILTER PAIR", 2, {}, "KIT:"},
                   {"TIRE", "TIRE 205/55R16", 8, {4000, 5000, 6000, 7500}, "D1", 300}});
        // A number in brackets is the units of a component per kit, one if left out. Two of KIT2
        // therefore take 2 x 2 = 4 FILTER.
        MakeKits({{"KIT1", {"OIL(5)", "FILTER"}}, {"KIT2", {"FILTER(2)"}}});
    }
    // The editor as the Workorders command shows it, not yet on screen.
    void Open(frmWOEdit& f) {
        f.Load();
        f.Form_Activate();
    }
    // The part dialog: this quantity, then Save; `beyondStock` answers the stock question.
    void SavePartDialog(const std::string& qty, bool beyondStock = false) {
        // The handler runs after this function has returned, when the command opens the dialog, so
        // qty and beyondStock are captured by value. A reference would dangle by then.
        ui_.ExpectModal<frmWOPart>("frmWOPart", [this, qty, beyondStock](frmWOPart& d) {
            User::Retype(d.QuantityUsed, qty);
            // The stock question is raised by the save, so its answer is registered before F10 is
            // pressed.
            if (beyondStock) ui_.ExpectMsgBox(ui::vbYes);
            User::Key(d, ui::vbKeyF10);
        });
    }
    void SaveKitDialog(const std::string& qty) {
        ui_.ExpectModal<frmWOKit>("frmWOKit", [qty](frmWOKit& d) {
            User::Retype(d.QuantityUsed, qty);
            User::Key(d, ui::vbKeyF10);
        });
    }
    // Returns the live record, not a snapshot. A test that compares before and after has to copy
    // it first.
    static const WorkOrders::WoTotalsRec& Totals() { return CurrWo.Totals; }
};

// Orders built through the stock-part command: the Parts section's text and the figures,
// against figures worked out by hand (parts taxed at 6 %).
TEST_F(WoPartsTest, OrdersOfPartsKitsAndCoresShowTheirLinesAndFigures) {
    struct Case {
        const char* name;
        std::function<void()> operate;
        std::vector<std::string> lines;   // after the header
        // Amounts in cents for the parts category, except that tax and total are those of the
        // whole order. With nothing but parts on it, total is subtotal plus tax.
        int32_t subtotal, cost, tax, total;
        // These can differ from the order's own lines. A component of a priced kit is shown at
        // 0.00 but its movement still carries the part's cached cost and retail price, as in "OIL
        // 5 300 499".
        std::vector<std::string> moves;   // part qty cost price, as recorded for the commit
    };
    // Tax is the subtotal at 6 %, rounded to the cent: 1648 gives 98.88, so 99, and 10499 gives
    // 629.94, so 630. The priced kit's cost is its list price 2495 plus 5 x 300 for the oil and
    // 200 for the filter, 4195 in all, while its movement records the cached cost of 1500.
    const Case cases[] = {
        {"two stocked parts",
         [this] {
             PickFromPartList("OIL");
             SavePartDialog("2");
             PickFromPartList("FILTER");
             SavePartDialog("1");
         },
         {"OIL                  OIL 5W30 QT                                 2      4.99      9.98",
          "FILTER               OIL FILTER                                  1      6.50      6.50"},
         1648, 800, 99, 1747, {"OIL 2 300 499", "FILTER 1 200 650"}},
        {"a part with its core",
         [this] {
             PickFromPartList("BATT");
             SavePartDialog("1");
             SavePartDialog("1", true);   // the core: none in stock
         },
         {"BATT                 BATTERY                                     1     89.99     89.99",
          "BATT/C               BATTERY CORE                                1     15.00     15.00"},
         10499, 6000, 630, 11129, {"BATT 1 5000 8999", "BATT/C 1 1000 1500"}},
        {"a priced kit: the kit line carries the price, costs its list price",
         [this] {
             PickFromPartList("KIT1");
             SaveKitDialog("1");
         },
         {"KIT1                 OIL CHANGE KIT                              1     19.95     19.95",
          "OIL                  OIL 5W30 QT                                 5      0.00      0.00",
          "FILTER               OIL FILTER                                  1      0.00      0.00"},
         1995, 2495 + 1500 + 200, 120, 2115, {"KIT1 1 1500 1995", "OIL 5 300 499", "FILTER 1 200 650"}},
        {"an unpriced kit of two: the components at their own prices",
         [this] {
             PickFromPartList("KIT2");
             SaveKitDialog("2");
         },
         {"KIT2                 FILTER PAIR                                 2      0.00      0.00",
          "FILTER               OIL FILTER                                  4      6.50     26.00"},
         2600, 800, 156, 2756, {"KIT2 2 0 0", "FILTER 4 200 650"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An order's part list ends at the "done" key, with an empty slot behind it. The order is
        // global, so each case has to put back the empty list, the totals and the balance before
        // its editor loads them.
        CurrWo.Parts = {{"done", "", 0, 0, 0, 0}, {}};
        CurrWo.Totals = WorkOrders::WoTotalsRec{};
        // Rates are in ten-thousandths of a percent, so 60000 is 6 %. The first is the parts rate
        // and the last the waste rate. This has to follow the line above, which clears the rates
        // along with the totals.
        CurrWo.Totals.TaxRate = {60000, 0, 0, 0};
        CurrWo.Balance = 0;
        frmWOEdit f;
        Open(f);
        // Nothing happens on the order yet: operate only queues the picks and dialog answers that
        // cmdSParts_Click will use up.
        c.operate();
        // The part list comes back after each part, so the last queued answer has to close it or
        // the command would not end.
        ClosePartList();
        f.cmdSParts_Click();
        // Rebuilds the detail list from CurrWo, so the text compared below comes from the stored
        // lines.
        f.LoadWoDetailInfo();
        std::string expected = "____Parts____\n";
        for (const std::string& l : c.lines) expected += l + "\n";
        EXPECT_EQ(DetailText(f.WoDetail), expected);
        // The list with costs runs row for row beside the one without, so one row index serves
        // both.
        EXPECT_EQ(f.WoDetailC.ListCount(), f.WoDetail.ListCount());
        EXPECT_EQ(Totals().Subtotal[CatParts], c.subtotal);
        EXPECT_EQ(Totals().Cost[CatParts], c.cost);
        EXPECT_EQ(Totals().WorkorderTax, c.tax);
        EXPECT_EQ(Totals().WorkorderTotal, c.total);
        // The balance started at zero and nothing has been paid, so it has risen by exactly the
        // order's total.
        EXPECT_EQ(CurrWo.Balance, c.total);
        EXPECT_TRUE(f.Changed);
        std::vector<std::string> moves;
        // PartChangeCount, not the container's size, says how many movements are pending.
        for (int k = 0; k < f.PartChangeCount; ++k) {
            const Inventory::PartChangeRec& m = f.PartChanges[static_cast<size_t>(k)];
            // The commit finds a part by this tag index and checks it against the number, so the
            // two must name the same part when the movement is recorded.
            EXPECT_EQ(Inventory::FindInvTag(common::TrimNull(m.StockNumber)), m.TagIndex);
            moves.push_back(common::TrimNull(m.StockNumber) + " " + std::to_string(m.Qty) + " " +
                            std::to_string(m.Cost) + " " + std::to_string(m.Price));
        }
        EXPECT_EQ(moves, c.moves);
        f.Unload();
    }
}

// With none in stock the question comes before the part dialog, so No means the dialog never
// opens; an unexpected one would fail the test. The default is the second button, No, so a stray
// Enter adds nothing.
TEST_F(WoPartsTest, APartOutOfStockAsksFirstAndNoReturnsToTheList) {
    frmWOEdit f;
    Open(f);
    PickFromPartList("BATT/C");
    ui_.ExpectMsgBox("Current quantity in stock for BATT/C is 0 !\rAre you sure you want to add this part?", ui::vbNo);
    ClosePartList();
    f.cmdSParts_Click();
    EXPECT_EQ(ui_.Messages().at(0).Title, "Stock Parts");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
    // The end marker is still in the first slot, so no line was stored.
    EXPECT_TRUE(WorkOrders::IsDoneKey(CurrWo.Parts[0].StockNumber));
    EXPECT_FALSE(f.Changed);
    f.Unload();
}

// The fee goes on as an extra, apart from the part line: 4 tires at 300 make 1200, cost and price
// alike. The parts figures hold only the tires, 4 x 7500 = 30000 and 4 x 4000 = 16000.
TEST_F(WoPartsTest, ADisposalFeeBecomesAWasteLineOfTheQuantity) {
    CurrWo.Totals.TaxRate = {60000, 0, 0, 50000};
    frmWOEdit f;
    Open(f);
    PickFromPartList("TIRE");
    SavePartDialog("4");
    ClosePartList();
    f.cmdSParts_Click();
    EXPECT_EQ(Totals().Subtotal[CatParts], 30000);
    EXPECT_EQ(Totals().Cost[CatParts], 16000);
    EXPECT_EQ(CurrExtraRec.Vendor, "Waste Disposal Fee");
    EXPECT_EQ(CurrExtraRec.Cost, 1200);
    EXPECT_EQ(CurrExtraRec.Price, 1200);
    EXPECT_EQ(CurrExtraRec.Desc1, "Disposal Fee for: TIRE");
    EXPECT_EQ(CurrExtraRec.Taxable, "Yes");
    f.Unload();
}

// The fee is taxable from the smallest waste rate on; without one it is not.
TEST_F(WoPartsTest, ADisposalFeeIsTaxableFromTheSmallestWasteRateOn) {
    // A rate of 1 is a ten-thousandth of a percent. It pins the test as "not zero", so a rate that
    // would round away to nothing still makes the fee taxable.
    for (const auto& [rate, taxable] : {std::pair{1, "Yes"}, std::pair{0, "No"}}) {
        SCOPED_TRACE(rate);
        CurrWo.Totals.TaxRate = {60000, 0, 0, rate};
        frmWOEdit f;
        Open(f);
        f.AddDisposalFee(2, 300);
        EXPECT_EQ(CurrExtraRec.Price, 600);
        EXPECT_EQ(CurrExtraRec.Taxable, taxable);
        f.Unload();
    }
}

TEST_F(WoPartsTest, TheDetailLinesKeepTheirColumns) {
    // The fields are number, description, quantity, cost, price and list price, the money in
    // cents. The line shows cost, extended cost, price and extended price, so 2 at 300 and 499
    // give 3.00, 6.00, 4.99 and 9.98.
    WorkOrders::WoPartLine line{"OIL", "OIL 5W30 QT", 2, 300, 499, 599};
    EXPECT_EQ(PartDetailCostLine(line),
              "OIL                  OIL 5W30 QT                     2    3.00    6.00    4.99    9.98");
    // The line with costs has room for 27 characters of description, so the last three of these 30
    // are cut. The figures just fill their columns: 3 x 1234.56 = 3703.68.
    line = {"LONGDESC", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 3, 123456, 99999, 0};
    EXPECT_EQ(PartDetailCostLine(line),
              "LONGDESC             ABCDEFGHIJKLMNOPQRSTUVWXYZ0     3 1234.56 3703.68  999.99 2999.97");
    // A price of ten million or more keeps the first ten characters of its text.
    line = {"BIG", "BIG", 1, 0, 1234567890, 0};
    // 12345678.90 is eleven characters, one too many for the price column, so its last digit is
    // dropped. The line keeps its length: 66 characters before the price, then ten each for price
    // and extended price, 86 in all.
    EXPECT_EQ(PartDetailLine(line).substr(66, 10), "12345678.9");
    EXPECT_EQ(PartDetailLine(line).size(), 86u);
}

// Both picks happen inside one click of the command. The first merges after a question, and the
// second is compared with the merged line, finds 4.50 against its 4.99 and is refused.
TEST_F(WoPartsTest, TheDuplicateRulesAskOrRefuse) {
    CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 1, 300, 499, 499}, {"done", "", 0, 0, 0, 0}, {}};
    frmWOEdit f;
    Open(f);
    // Same prices: Yes merges into the line, replacing its description and prices, and the
    // cost of the new units is added.
    PickFromPartList("OIL");
    ui_.ExpectModal<frmWOPart>("frmWOPart", [](frmWOPart& d) {
        User::Retype(d.QuantityUsed, "2");
        User::Retype(d.Description, "OIL 5W-30");
        User::Key(d, ui::vbKeyF10);
    });
    ui_.ExpectMsgBox("Part OIL already added to workorder.\rAre you sure you wish to add more of this part?",
                     ui::vbYes);
    // Other prices: refused.
    PickFromPartList("OIL");
    ui_.ExpectModal<frmWOPart>("frmWOPart", [](frmWOPart& d) {
        User::Retype(d.SalePrice, "4.50");
        User::Key(d, ui::vbKeyF10);
    });
    ui_.ExpectMsgBox("Can not add more of part OIL.\r\rThis part is already on workorder, but the pricing values do "
                     "not match.",
                     ui::vbOK);
    ClosePartList();
    f.cmdSParts_Click();
    // One unit was on the line and two were added. The refused pick, whose quantity was never
    // merged, leaves no trace in the line, the cost or the movements.
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 3);
    EXPECT_EQ(CurrWo.Parts[0].Description, "OIL 5W-30");
    EXPECT_EQ(CurrWo.Parts[0].Price, 499);
    EXPECT_TRUE(WorkOrders::IsDoneKey(CurrWo.Parts[1].StockNumber));
    // Three units at 300.
    EXPECT_EQ(Totals().Cost[CatParts], 900);
    // Only the two added units are a stock movement. The unit already on the order was not taken
    // again.
    ASSERT_EQ(f.PartChangeCount, 1);
    EXPECT_EQ(f.PartChanges[0].Qty, 2);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Duplicate Part");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo | ui::vbQuestion);
    f.Unload();
}

// The search for a duplicate stops at the first free slot, so the OIL line behind it is not seen.
// Had it been found, its price of 450 against the list's 499 would have brought up the refusal,
// which this test does not expect.
TEST_F(WoPartsTest, ALineAfterAFreeSlotIsNotFoundSoTheSamePartTakesTheSlot) {
    CurrWo.Parts = {{"free", "", 0, 0, 0, 0}, {"OIL", "OIL 5W30 QT", 2, 300, 450, 499}, {"done", "", 0, 0, 0, 0}, {}};
    frmWOEdit f;
    Open(f);
    PickFromPartList("OIL");
    SavePartDialog("1");
    ClosePartList();
    f.cmdSParts_Click();
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "OIL");
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 1);
    EXPECT_EQ(CurrWo.Parts[1].Quantity, 2);
    f.Unload();
}

// Two lines of one part number: Edit and Delete change the line the operator chose, found
// by the detail line's item index, never the first line of that number.
TEST_F(WoPartsTest, EditAndDeleteActOnTheChosenOfTwoIdenticalLines) {
    // Run before each half, because Delete and Edit both change the global order. The totals must
    // agree with the lines, 3 x 499 = 1497 and 3 x 300 = 900, since the commands adjust them by
    // the difference.
    const auto twoLines = [] {
        CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 1, 300, 499, 499},
                        {"OIL", "OIL 5W30 QT", 2, 300, 499, 499},
                        {"done", "", 0, 0, 0, 0},
                        {}};
        CurrWo.Totals.Subtotal[CatParts] = 1497;
        CurrWo.Totals.Cost[CatParts] = 900;
    };
    {
        twoLines();
        frmWOEdit f;
        Open(f);
        // The header and two part lines, so row 2 is the second part, index 1 in CurrWo.Parts.
        ASSERT_EQ(f.WoDetail.ListCount(), 3);
        f.WoDetail.SetListIndex(2);
        ui_.ExpectMsgBox("Delete 2 of OIL 5W30 QT (OIL)?", ui::vbOK);
        f.cmdDelete_Click();
        EXPECT_EQ(CurrWo.Parts[0].StockNumber, "OIL");
        EXPECT_EQ(CurrWo.Parts[0].Quantity, 1);
        // A deleted line becomes a free slot and the lines behind it stay where they are, so the
        // item indexes held by other rows remain valid.
        EXPECT_EQ(CurrWo.Parts[1].StockNumber, "free");
        EXPECT_EQ(f.WoDetail.ListCount(), 2);
        // Row 1 holds part index 0. Row numbers run one ahead of part indexes because of the
        // header, which is why the index is kept with the row.
        EXPECT_EQ(f.WoDetail.ItemData(1), 0);
        // 1497 less 2 x 499, and below it 900 less 2 x 300.
        EXPECT_EQ(Totals().Subtotal[CatParts], 499);
        EXPECT_EQ(Totals().Cost[CatParts], 300);
        ASSERT_EQ(f.PartChangeCount, 1);
        // A movement counts units taken from stock, so a negative quantity puts them back.
        EXPECT_EQ(f.PartChanges[0].Qty, -2);
        EXPECT_EQ(f.PartChanges[0].Cost, 300);    // the cached cost and retail price
        EXPECT_EQ(f.PartChanges[0].Price, 499);
        EXPECT_EQ(ui_.Messages().at(0).Title, "Delete Workorder Part");
        f.Unload();
    }
    {
        twoLines();
        frmWOEdit f;
        Open(f);
        f.WoDetail.SetListIndex(2);
        ui_.ExpectModal<frmWOPart>("frmWOPart", [](frmWOPart& d) {
            EXPECT_EQ(d.Caption, "Edit Stocked Part");
            EXPECT_EQ(d.QuantityUsed.Text(), "2");
            User::Retype(d.QuantityUsed, "5");
            User::Retype(d.CostPrice, "9.99");   // the cost of a line is not changed here
            User::Key(d, ui::vbKeyF10);
        });
        f.cmdEdit_Click();
        EXPECT_EQ(CurrWo.Parts[0].Quantity, 1);
        EXPECT_EQ(CurrWo.Parts[1].Quantity, 5);
        EXPECT_EQ(CurrWo.Parts[1].Cost, 300);
        // Six units are now on the order, one on the untouched line and five on the edited one.
        EXPECT_EQ(Totals().Subtotal[CatParts], 499 * 6);
        EXPECT_EQ(Totals().Cost[CatParts], 300 * 6);
        // An edit is recorded as two movements, the old quantity put back and the new one taken.
        // The net is 5 - 2 = 3 more units out of stock, and the one taken carries no cost.
        ASSERT_EQ(f.PartChangeCount, 2);
        EXPECT_EQ(f.PartChanges[0].Qty, -2);
        EXPECT_EQ(f.PartChanges[1].Qty, 5);
        EXPECT_EQ(f.PartChanges[1].Cost, 0);
        EXPECT_TRUE(f.Changed);
        f.Unload();
    }
}

TEST_F(WoPartsTest, TheHeaderStandsForTheFirstLineAndAKitLineIsNotEdited) {
    CurrWo.Parts = {{"KIT1", "OIL CHANGE KIT", 1, 2495, 1995, 2495},
                    {"NOSTOCK", "SHOP RAG", 3, 50, 100, 100},
                    {"done", "", 0, 0, 0, 0},
                    {}};
    frmWOEdit f;
    Open(f);
    // Row 0 is the header, which has no part of its own and acts as part index 0, here the kit.
    f.WoDetail.SetListIndex(0);
    ui_.ExpectMsgBox("Can not edit the KIT part.", ui::vbOK);
    f.cmdEdit_Click();
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbOKOnly | ui::vbInformation);
    // A part not in the part list is deleted like any other, with no stock change.
    f.WoDetail.SetListIndex(2);
    ui_.ExpectMsgBox("Delete 3 of SHOP RAG (NOSTOCK)?", ui::vbOK);
    f.cmdDelete_Click();
    EXPECT_EQ(CurrWo.Parts[1].StockNumber, "free");
    // NOSTOCK has no tag in the part list, so there is no stock to give back.
    EXPECT_EQ(f.PartChangeCount, 0);
    // Cancel leaves everything.
    f.WoDetail.SetListIndex(0);
    // The kit is still the first line, so the header leads to it again, this time for Delete.
    ui_.ExpectMsgBox("Delete 1 of OIL CHANGE KIT (KIT1)?", ui::vbCancel);
    f.cmdDelete_Click();
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "KIT1");
    f.Unload();
}

TEST_F(WoPartsTest, NonStockedPartsLoopUntilCancel) {
    frmWOEdit f;
    Open(f);
    ui_.ExpectModal<frmWOPart>("frmWOPart", [](frmWOPart& d) {
        EXPECT_EQ(d.Caption, "Add Non-Stocked Part");
        User::Type(d.PartNumber, "RAG");
        User::Key(d, ui::vbKeyReturn);
        User::Type(d.Description, "SHOP RAG");
        User::Retype(d.QuantityUsed, "2");
        User::Retype(d.CostPrice, "0.40");
        User::Retype(d.SalePrice, "1.00");
        User::Retype(d.ListPrice, "1.25");
        User::Key(d, ui::vbKeyF10);
    });
    // The command opens a fresh dialog after each saved part, so a second one has to be expected
    // and cancelled to end the loop.
    ui_.ExpectModal<frmWOPart>("frmWOPart", [](frmWOPart& d) { User::Click(d.cmdCancel); });
    f.cmdNParts_Click();
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "RAG");
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 2);
    EXPECT_EQ(CurrWo.Parts[0].Cost, 40);
    // Two at 1.00. The typed amounts are kept as cents, and as the part is not a stocked one, no
    // movement is recorded.
    EXPECT_EQ(Totals().Subtotal[CatParts], 200);
    EXPECT_EQ(f.PartChangeCount, 0);
    f.Unload();
}

// A half goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; plain rounding up would
// give 3 and 4. The last argument is the unit cost in cents.
TEST_F(WoPartsTest, StoringRoundsTheQuantityAndRefusesWhatALineCannotHold) {
    frmWOEdit f;
    Open(f);
    EXPECT_TRUE(f.StoreWoPart("A", "2.5", "1.00", "1.00", "HALF DOWN", 50));
    EXPECT_TRUE(f.StoreWoPart("B", "3.5", "1.00", "1.00", "HALF UP", 50));
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 2);
    EXPECT_EQ(CurrWo.Parts[1].Quantity, 4);
    EXPECT_TRUE(WorkOrders::IsDoneKey(CurrWo.Parts[2].StockNumber));
    // Two lines, the end marker and at least one slot behind it: the list has to grow as lines are
    // stored, or the next part would have nowhere to go.
    EXPECT_GE(CurrWo.Parts.size(), 4u);
    // 2 x 50 + 4 x 50.
    EXPECT_EQ(Totals().Cost[CatParts], 300);
    // A merge beyond 32767 units changes nothing.
    EXPECT_TRUE(f.StoreWoPart("C", "30000", "0.01", "0.01", "WASHER", 1));
    // A copy, since Totals() refers to the live record and would otherwise be compared with
    // itself.
    const WorkOrders::WoTotalsRec before = Totals();
    ui_.ExpectMsgBox(ui::vbOK);
    // 30000 + 3000 = 33000 does not fit the 16-bit quantity. The check has to come before the line
    // or the totals are touched, which the two comparisons below confirm.
    EXPECT_FALSE(f.StoreWoPart("C", "3000", "0.01", "0.01", "WASHER", 1));
    EXPECT_EQ(CurrWo.Parts[2].Quantity, 30000);
    EXPECT_EQ(Totals(), before);
    f.Unload();
}

TEST_F(WoPartsTest, TheOrdersPriceLevelPricesThePartList) {
    struct Case {
        const char* pricing;
        int level;
        // The level's name is matched without regard to case and written back to the order in its
        // standard spelling. An empty one counts as Retail.
        const char* becomes;
    } cases[] = {{"Wholesale", 1, "Wholesale"}, {"RESALE", 2, "Resale"}, {"COST", 0, "Cost"},
                 {"", 3, "Retail"},             {"retail", 3, "Retail"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pricing);
        CurrWo.Pricing = c.pricing;
        frmWOEdit f;
        Open(f);
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [&](inventory::frmInvList& l) {
            EXPECT_EQ(l.PricingLevel, c.level);
            EXPECT_FALSE(l.AllowMaint);
            User::Click(l.cmdClose);
        });
        f.cmdSParts_Click();
        EXPECT_EQ(CurrWo.Pricing, c.becomes);
        f.Unload();
    }
}

// Units picked from purchase orders (the dialog keeps them sorted, so the units of one part
// stand together): a run of one part is one line at its Retail price, whatever the order's
// price level; a part that is not in the part list is refused.
TEST_F(WoPartsTest, PurchaseOrderPartsGoOnInRunsAtTheirRetailPrice) {
    // Set to a level other than Retail, so that a line priced by the order's level would show 300
    // for OIL instead of 499.
    CurrWo.Pricing = "Cost";
    CurrWo.Totals.TaxRate = {0, 0, 0, 0};
    frmWOEdit f;
    Open(f);
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [](frmPickAPo& d) {
        // Added out of order on purpose. Sorted, they read FILTER, GHOST, OIL, OIL, OIL, so OIL is
        // a single run of three and FILTER becomes the first line.
        for (const char* part : {"OIL", "OIL", "GHOST", "FILTER", "OIL"}) {
            std::string row = part;
            // The part number fills a field of 21 characters at the start of the row, with the
            // description after it.
            row.resize(21, ' ');
            d.WoPartList.AddItem(row + "PICKED FROM A P.O.");
        }
        User::Click(d.cmdOK);
    });
    ui_.ExpectMsgBox("Part GHOST is not in the inventory list.\rIt was not added to the workorder.", ui::vbOK);
    f.cmdPOParts_Click();
    EXPECT_TRUE(f.cmdPOParts.Enabled);
    EXPECT_TRUE(f.Changed);
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "FILTER");
    EXPECT_EQ(CurrWo.Parts[1].StockNumber, "OIL");
    EXPECT_EQ(CurrWo.Parts[1].Quantity, 3);
    EXPECT_EQ(CurrWo.Parts[1].Price, 499);
    EXPECT_EQ(CurrWo.Parts[1].Description, "OIL 5W30 QT");
    // 650 + 1497 = 2147, with costs of 200 + 900 = 1100. GHOST adds to neither.
    EXPECT_EQ(Totals().Subtotal[CatParts], 650 + 3 * 499);
    EXPECT_EQ(Totals().Cost[CatParts], 200 + 3 * 300);
    ASSERT_EQ(f.PartChangeCount, 2);
    EXPECT_EQ(f.PartChanges[1].Qty, 3);
    EXPECT_EQ(f.PartChanges[1].Cost, 300);
    EXPECT_EQ(f.PartChanges[1].Price, 499);
    EXPECT_EQ(ui_.Messages().at(0).Title, "P.O. Parts");
    f.Unload();
}

TEST_F(WoPartsTest, ALaborKitNotInThePartListIsRefused) {
    Inventory::LaborKitRec link;
    link.Code = "OC1";
    // The file's records are of fixed width, so code and kit are padded to 5 and 21 characters.
    // The code set on the form further down is unpadded and still has to match.
    link.Code.resize(5, ' ');
    link.Kit = "GHOSTKIT";
    link.Kit.resize(21, ' ');
    testsupport::WriteFileBytes(Path(Inventory::LaborKitFileName), Inventory::EncodeLaborKit(link));
    // The links are read once and kept. Clearing the flag makes the next use read the file just
    // written.
    Inventory::LaborKitsLoaded = false;
    frmWOEdit f;
    Open(f);
    f.CannedLaborCode = "OC1";
    ui_.ExpectMsgBox("Add associated inventory kit\r\rGHOSTKIT\r\rto workorder?", ui::vbYes);
    ui_.ExpectMsgBox("Kit GHOSTKIT is not in the inventory list.\rIt was not added to the workorder.", ui::vbOK);
    f.OfferLaborKit();
    EXPECT_TRUE(WorkOrders::IsDoneKey(CurrWo.Parts[0].StockNumber));
    EXPECT_EQ(f.PartChangeCount, 0);
    // Another code asks nothing.
    f.CannedLaborCode = "XX";
    // No message box is expected at this point, so a question here would fail the test.
    f.OfferLaborKit();
    f.Unload();
}

// ---- The stock commit ---------------------------------------------------------------------

TEST_F(WoPartsTest, OkAcceptsButOnlyTheSavedOrderTakesItsStock) {
    const int32_t oil = Inventory::FindInvTag("OIL");
    frmWOEdit f;
    Open(f);
    f.RecordPartChange(oil, 3, 300, 499, "OIL");
    f.RecordPartChange(oil, -1, 0, 499, "OIL");
    f.CommitWoInventory();   // before the save: nothing
    EXPECT_EQ(StockOnFile("OIL"), 10);
    // The part list's row is refreshed while its timers are held off; they are put back.
    inventory::frmInvList& list = inventory::InvListForm();
    // The two timers start in different states, so a commit that simply switched both on
    // afterwards would be caught.
    list.UpdTimer.SetEnabled(true);
    list.AuditTimer.SetEnabled(false);
    // The hook is wrapped, not replaced: the real refresh still runs inside the wrapper. It has to
    // be put back below, because the part list outlives this test and the wrapper refers to its
    // local variables.
    const auto refresh = Inventory::InvList.zLoadRecordset;
    std::vector<int32_t> refreshed;
    Inventory::InvList.zLoadRecordset = [&](int32_t i, bool isNew, bool current) {
        EXPECT_FALSE(list.UpdTimer.IsEnabled());
        EXPECT_FALSE(list.AuditTimer.IsEnabled());
        EXPECT_FALSE(isNew);
        refreshed.push_back(i);
        refresh(i, isNew, current);
    };
    const long queued = Inventory::InvAuditRs.RecordCount();
    f.OrderSaved = true;
    f.CommitWoInventory();
    f.CommitWoInventory();   // a second call changes nothing more
    Inventory::InvList.zLoadRecordset = refresh;
    // One refresh for each movement, even though both are of the same part.
    EXPECT_EQ(refreshed, (std::vector<int32_t>{oil, oil}));
    EXPECT_TRUE(list.UpdTimer.IsEnabled());
    EXPECT_FALSE(list.AuditTimer.IsEnabled());
    EXPECT_EQ(Inventory::InvAuditRs.RecordCount(), queued + 2);   // told to the other copies
    // 10 - 3 + 1. File, cache and master record each hold the quantity and must agree.
    EXPECT_EQ(StockOnFile("OIL"), 8);
    EXPECT_EQ(Inventory::InvTagCache[oil].InStock, 8);
    // One usage entry per movement, the newest first in the part's chain.
    int32_t master = -1;
    ASSERT_TRUE(Inventory::ReadInventory(master, oil));
    EXPECT_EQ(Inventory::CurrMast.QtyInStock, 8);
    std::vector<int> quantities;
    std::vector<std::pair<int32_t, int32_t>> costAndRetail;
    // The walk loads each entry into CurrUsageRec before the call, and returning true goes on to
    // the next. New entries are linked in at the head, so the return recorded second comes out
    // first.
    Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t) {
        quantities.push_back(Inventory::CurrUsageRec.Qty);
        costAndRetail.emplace_back(Inventory::CurrUsageRec.Cost, Inventory::CurrUsageRec.Retail);
        EXPECT_EQ(Inventory::CurrUsageRec.WorkorderNumber, 42);
        return true;
    });
    EXPECT_EQ(quantities, (std::vector<int>{-1, 3}));
    EXPECT_EQ(costAndRetail, (std::vector<std::pair<int32_t, int32_t>>{{0, 499}, {300, 499}}));
    f.Unload();
}

// Each movement's usage entry, the part's master and its tag reach the disk in that order,
// each before the next is written, and all before the commit returns: a power cut leaves
// what a crash would.
TEST_F(WoPartsTest, TheStockCommitForcesEachFileBeforeTheNext) {
    const int32_t oil = Inventory::FindInvTag("OIL");
    frmWOEdit f;
    Open(f);
    f.RecordPartChange(oil, 3, 300, 499, "OIL");
    f.RecordPartChange(oil, 1, 300, 499, "OIL");
    f.OrderSaved = true;
    // Created only after the movements are recorded, so that it watches the commit's writes and
    // not those of the set-up.
    testsupport::WriteOrder order;
    f.CommitWoInventory();
    const std::set<std::string> stock = {"ZRUSEHST.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT"};
    EXPECT_EQ(order.Unforced(stock), std::vector<std::string>{});
    // 10 - 3 - 1.
    EXPECT_EQ(StockOnFile("OIL"), 6);
    f.Unload();
}

TEST_F(WoPartsTest, TheWorkordersCommandCommitsAfterSavingAndCancelTakesNothing) {
    const int32_t n = FileOrder("SMITH");
    ResetWoLists();
    // Cancel goes first. It must leave stock and order as they were, so the OK round starts from
    // the same 10 units and ends at 7.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& l) { User::Click(l.btnWOListOk); });
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& f) {
            PickFromPartList("OIL");
            SavePartDialog("3");
            ClosePartList();
            User::Key(f, ui::vbKeyF5);
            EXPECT_EQ(StockOnFile("OIL"), ok ? 10 : 10);   // nothing yet while editing
            if (ok) {
                User::Key(f, ui::vbKeyF10);
            } else {
                ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
                User::Click(f.CancelButton);
            }
        });
        // The order list comes back when the editor closes, so it needs its own answer before the
        // command can return.
        ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& l) { User::Click(l.btnWOListCancel); });
        mnuWorkorders_Click(main_);
        EXPECT_EQ(StockOnFile("OIL"), ok ? 7 : 10);
    }
    // Reads the order back from the file, to show that the line was saved and is not just left
    // over in memory.
    ASSERT_TRUE(WorkOrders::GetNewWoRec(n, "test", false));
    EXPECT_EQ(common::TrimNull(CurrWo.Parts[0].StockNumber), "OIL");
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 3);
}

// Two running copies commit orders that take the same part at once: the stock ends with
// both orders' movements and the usage chain holds every entry of both.
TEST_F(WoPartsTest, TwoCopiesCommittingTheSamePartKeepBothMovements) {
    constexpr int Moves = 6;
    // Run by both processes, each with its own order number and quantity. The number tells their
    // usage entries apart afterwards.
    const auto commit = [](int32_t order, int qty) {
        // On a loaded machine one copy may wait out the other's hold past the quiet tries:
        // the clerk then clicks OK to try again, and nothing else may be asked.
        ui::HeadlessBackend clerk;
        for (int n = 0; n < 20; ++n)
            clerk.ExpectMsgBox([](const ui::Message& m) {
                // Only the lock message may be answered. Throwing on another prompt makes the
                // child leave with its failure code and fails the test in the parent.
                if (m.Prompt.find("locked by another user") == std::string::npos) throw ui::UnexpectedUi(m.Prompt);
                return ui::vbOK;
            });
        WorkOrders::CurrWo.WorkorderNumber = order;
        frmWOEdit f;
        f.Load();
        const int32_t oil = Inventory::FindInvTag("OIL");
        // Several movements each, so that the two copies have many chances to meet while updating
        // the same stock count and chain head.
        for (int k = 0; k < Moves; ++k) f.RecordPartChange(oil, qty, 300, 499, "OIL");
        f.OrderSaved = true;
        f.CommitWoInventory();
        f.Unload();
    };
    // Plenty in stock, so that neither copy goes below zero.
    int32_t master = -1;
    ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag("OIL")));
    // The tag and the master each hold the quantity, so both are set before they are written
    // together.
    Inventory::CurrTag.InStock = Inventory::CurrMast.QtyInStock = 100;
    ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag("OIL"), false, false));

    const pid_t child = ::fork();
    if (child == 0) {
        // Descriptors inherited through fork share their file positions with the parent's. The
        // child has to drop them and open its own to act as a separate copy.
        files::CloseAll();
        // Stays 2 unless the commit runs to its end, so an exception is reported as a failure.
        int code = 2;
        try {
            commit(101, 1);
            code = 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "second copy: %s\n", e.what());
        }
        ::_exit(code);
    }
    // Runs before the wait, so that both commits are under way together.
    commit(102, 2);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if the child was killed by a signal, in which case the exit status below would mean
    // nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // 100 - 6 - 12 = 82. A lost update, where one copy writes back a count it read before the
    // other's change, would leave more than that.
    EXPECT_EQ(StockOnFile("OIL"), 100 - Moves * 1 - Moves * 2);
    // Read again from the file, since this process's record in memory may not include what the
    // child wrote last.
    master = -1;
    ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag("OIL")));
    EXPECT_EQ(Inventory::CurrMast.QtyInStock, 100 - Moves * 3);
    int fromChild = 0, fromParent = 0;
    Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t) {
        (Inventory::CurrUsageRec.WorkorderNumber == 101 ? fromChild : fromParent)++;
        return true;
    });
    // An entry linked over by the other copy would drop out of the chain and leave one of these
    // counts short of six.
    EXPECT_EQ(fromChild, Moves);
    EXPECT_EQ(fromParent, Moves);
}

// The stock number decides, not the index. On a mismatch the clerk is warned and the part is
// looked up by its number; if there is none, the movement is dropped and the part at that index is
// left alone.
TEST_F(WoPartsTest, AMovementWhoseIndexNowNamesAnotherPartFindsItsPartByNumber) {
    const int32_t oil = Inventory::FindInvTag("OIL");
    const int32_t filter = Inventory::FindInvTag("FILTER");
    frmWOEdit f;
    Open(f);
    f.RecordPartChange(filter, 2, 200, 650, "OIL");      // the index is FILTER's by now
    f.RecordPartChange(oil, 1, 100, 100, "NOSUCHPART");  // and this part is gone
    ui_.ExpectMsgBox("Warning! Inventory tag file problem.\rLooking for 'OIL'\rFound 'FILTER'", ui::vbOK);
    ui_.ExpectMsgBox("Warning! Inventory tag file problem.\rLooking for 'NOSUCHPART'\rFound 'OIL'", ui::vbOK);
    f.OrderSaved = true;
    f.CommitWoInventory();
    // 10 - 2. Had the movement of the missing part been charged to the index it carried, this
    // would be 7.
    EXPECT_EQ(StockOnFile("OIL"), 8);
    EXPECT_EQ(StockOnFile("FILTER"), 10);
    f.Unload();
}

} // namespace
} // namespace workorders::test
