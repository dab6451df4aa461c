// The editor's detail list (dispatch by section, lines taken out in place, the selection
// after a rebuild), the recomputation of the figures with its comparison texts, the
// layout by font factor and the cost view.
#include "common/Employees.h"
#include "common/MainWindowLink.h"
#include "common/WindowUtilities.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "workorders/editor/WoPartsTestShop.h"

namespace workorders::test {
namespace {

using ui::User;
using namespace WorkOrders;

// Gives the tests a shop with one stocked part and ways to fill and read the two lists. Line
// writes to both lists, as the editor does, because the removal code takes rows out of both by one
// index.
class WoDetailTest : public WoPartsShopTest {
protected:
    void SetUp() override {
        WoPartsShopTest::SetUp();
        MakeParts({{"OIL", "OIL 5W30 QT", 10, {300, 350, 400, 499}, "A1"}});
    }
    static void Line(frmWOEdit& f, const std::string& text, int32_t data) {
        for (ui::ListBox* l : {&f.WoDetail, &f.WoDetailC}) {
            l->AddItem(text);
            l->SetItemData(l->NewIndex(), data);
        }
    }
    static std::vector<std::string> Lines(const ui::ListBox& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    // Load alone leaves the lists empty; the activation fills them from CurrWo. Tests that want
    // rows of their own therefore call just Load, or clear the lists after Open.
    void Open(frmWOEdit& f) {
        f.Load();
        f.Form_Activate();
    }
};

// Covers the rows the commands refuse. Each command walks up from the selected row to the nearest
// header: row 2 reaches Payments/Charges at row 1, row 4 reaches Discount at row 3, a header row
// finds itself, and row 0 runs off the top without a section.
TEST_F(WoDetailTest, PaymentsDiscountAndUnheadedLinesAreRefusedWithTheirTexts) {
    frmWOEdit f;
    Open(f);
    f.WoDetail.Clear();
    f.WoDetailC.Clear();
    Line(f, "  stray line", 0);
    Line(f, "____Payments/Charges____", -1);
    Line(f, "  Cash      10.00", 0);
    Line(f, "____Discount____", -1);
    Line(f, "  Discount   5.00", 0);
    struct Case {
        int line;
        bool edit;
        const char *text, *title;
    } cases[] = {
        {-1, true, "No item selected!", "frmWOEdit"},
        {-1, false, "No item selected, can not delete", "frmWOEdit"},
        {0, true, "Oops! i=-1 (no match found!)", "frmWOEdit"},
        {0, false, "Delete impossible! i=-1 (no match found!)", "frmWOEdit"},
        {1, true, "Must use Totals button to edit Payments/Charges", "Workorder Edit Item"},
        {2, false, "Must use Totals button to edit Payments/Charges", "Workorder Delete Item"},
        {3, true, "Use Totals button to edit the discount amount", "Workorder Edit Item"},
        {4, false, "Use Totals button to modify the discount amount", "Workorder Delete Item"},
    };
    // A copy of the figures, compared after each case to show that a refusal leaves them alone.
    const WoTotalsRec held = CurrWo.Totals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Empties the message log so that each case can demand exactly one message.
        ui_.ClearMessages();
        // The plain list is the visible one here, so the commands read this selection directly; -1
        // stands for no selection.
        f.WoDetail.SetListIndex(c.line);
        ui_.ExpectMsgBox(c.text, ui::vbOK);
        if (c.edit) f.cmdEdit_Click();
        else f.cmdDelete_Click();
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages()[0].Title, c.title);
        EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbOKOnly);
        EXPECT_EQ(f.WoDetail.ListCount(), 5);
        EXPECT_FALSE(f.Changed);
        EXPECT_EQ(CurrWo.Totals, held);
    }
    // A disabled button does nothing, whatever reaches the command.
    f.cmdDelete.Enabled = false;
    f.cmdEdit.Enabled = false;
    ui_.ClearMessages();
    f.cmdDelete_Click();
    f.cmdEdit_Click();
    EXPECT_TRUE(ui_.Messages().empty());
    f.Unload();
}

// Rows are the header, OIL and RAG. The cost list selects row 2 and the hidden plain list row 1,
// so a delete that ignored the visible list would ask about OIL.
TEST_F(WoDetailTest, WithTheCostListShownTheCommandsTakeItsSelection) {
    CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 1, 300, 499, 499},
                    {"RAG", "SHOP RAG", 4, 10, 25, 25},
                    {"done", "", 0, 0, 0, 0},
                    {}};
    frmWOEdit f;
    Open(f);
    f.cmdToggleCost_Click();
    ASSERT_TRUE(f.WoDetailC.Visible);
    ASSERT_FALSE(f.WoDetail.Visible);
    f.WoDetailC.SetListIndex(2);
    f.WoDetail.SetListIndex(1);   // what the hidden list last showed does not count
    ui_.ExpectMsgBox("Delete 4 of SHOP RAG (RAG)?", ui::vbOK);
    f.cmdDelete_Click();
    // The deleted part keeps its slot under the key "free", which is why OIL can still be checked
    // by its index.
    EXPECT_EQ(CurrWo.Parts[1].StockNumber, "free");
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "OIL");
    // The row must leave both lists, or later indexes would name different lines in each.
    EXPECT_EQ(Lines(f.WoDetail).size(), Lines(f.WoDetailC).size());
    // A double-click on the cost list of a view-only window does nothing.
    f.ViewOnly = true;
    f.WoDetailC.DblClick();
    f.Unload();
}

// Feeds RemoveWoDetailLines hand-made lists. pos and end are the first and last row of the item,
// both included, and posAfter is the row WoDetailPos should name afterwards.
TEST_F(WoDetailTest, RemovingAnItemTakesAnEmptiedHeaderWithIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> lines;
        int16_t pos, end;
        std::vector<std::string> left;
        int16_t posAfter;
    } cases[] = {
        {"an item of two", {{"____Parts____", -1}, {"A", 0}, {"B", 1}, {"____Labor____", -1}, {"L", 0}}, 1, 1,
         {"____Parts____", "B", "____Labor____", "L"}, 1},
        {"the only item of the first section", {{"____Parts____", -1}, {"A", 0}, {"____Labor____", -1}, {"L", 0}},
         1, 1, {"____Labor____", "L"}, 1},
        {"a three-line item", {{"____Parts____", -1}, {"P", 0}, {"____Labor____", -1}, {"L1", 0}, {" L2", 0},
          {" L3", 0}}, 3, 5, {"____Parts____", "P"}, 1},
        {"the only item of the last section", {{"____Parts____", -1}, {"A", 0}, {"____Labor____", -1}, {"L", 0}},
         3, 3, {"____Parts____", "A"}, 1},
        {"the only item of the list", {{"____Parts____", -1}, {"A", 0}}, 1, 1, {}, 0},
    };
    // With the only item of the first section, taking out row 1 leaves two headers at rows 0 and
    // 1; the upper one goes and position 1 now names "L". With the three-line item, rows 5 to 3
    // go, the position drops from 3 to 2, which is the bare Labor header at the end; that goes too
    // and the position becomes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmWOEdit f;
        f.Load();
        for (const auto& [text, data] : c.lines) Line(f, text, data);
        // WoDetailPos and WoDetailEnd live outside the window, so they are set anew for each case.
        WoDetailPos = c.pos;
        WoDetailEnd = c.end;
        f.RemoveWoDetailLines();
        EXPECT_EQ(Lines(f.WoDetail), c.left);
        EXPECT_EQ(Lines(f.WoDetailC), c.left);
        // An emptied list has no row for the position to name, so it is checked just when rows are
        // left.
        if (!c.left.empty()) {
            EXPECT_EQ(WoDetailPos, c.posAfter);
        }
        f.Unload();
    }
}

// Slots 0, 2 and 3 become rows 1, 2 and 3 below the header. The position is set between Load and
// the activation, because the rebuild in the activation is what applies it.
TEST_F(WoDetailTest, ARebuildSelectsWoDetailPosWhenItLiesInTheList) {
    CurrWo.Parts = {{"A", "A", 1, 0, 0, 0}, {"free", "", 0, 0, 0, 0}, {"B", "B", 1, 0, 0, 0},
                    {"", "", 1, 0, 0, 0}, {"done", "", 0, 0, 0, 0}, {}};
    frmWOEdit f;
    f.Load();
    WoDetailPos = 2;
    f.Form_Activate();
    // The free slot has no line; the unnamed one has once the section is shown.
    EXPECT_EQ(f.WoDetail.ListCount(), 4);
    // Item data is the index into CurrWo.Parts and not a row count: the free slot 1 is passed
    // over, so the row after "A" carries 2.
    EXPECT_EQ(f.WoDetail.ItemData(2), 2);
    EXPECT_EQ(f.WoDetail.ItemData(3), 3);
    EXPECT_EQ(f.WoDetail.ListIndex(), 2);
    EXPECT_EQ(f.WoDetail.TopIndex(), 2);
    EXPECT_EQ(f.WoDetailC.ListIndex(), 2);
    // Four rows end at index 3, so 4 is the first position outside the list. Both selections are
    // cleared beforehand, so a selection seen afterwards could come just from the rebuild.
    WoDetailPos = 4;
    f.WoDetail.SetListIndex(-1);
    f.WoDetailC.SetListIndex(-1);
    f.LoadWoDetailInfo();
    EXPECT_EQ(f.WoDetail.ListIndex(), -1);
    // Only free and unnamed lines: no section at all.
    CurrWo.Parts = {{"free", "", 0, 0, 0, 0}, {"", "", 1, 0, 0, 0}, {"done", "", 0, 0, 0, 0}, {}};
    f.LoadWoDetailInfo();
    EXPECT_EQ(f.WoDetail.ListCount(), 0);
    // The position outlives this window, so it is put to 0 for the tests that follow.
    WoDetailPos = 0;
    f.Unload();
}

// ---- Recomputing the figures -------------------------------------------------------------

class WoRecalcTest : public WoDetailTest {
protected:
    // One part line of 2 at cost 300 and price 500 gives a subtotal of 1000 cents and a cost of
    // 600, the base figures of the tests below that keep it.
    void SetUp() override {
        WoDetailTest::SetUp();
        CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 2, 300, 500, 500}, {"done", "", 0, 0, 0, 0}, {}};
    }
    // The text must hold at least n characters; with fewer the subtraction wraps around and substr
    // throws.
    static std::string Tail(const std::string& text, size_t n) { return text.substr(text.size() - n); }
};

// The stored figures start at zero, so the parts line shows 2 x 5.00 = 10.00, the tax 6 % of it =
// 0.60 and the total 10.60. The arrow marks the lines whose two values differ.
TEST_F(WoRecalcTest, TheComparisonShowsBeforeAndAfterAndYesWritesTheFigures) {
    frmWOEdit f;
    f.Load();
    const std::string expected =
        "Totals Before -- After\r\r"
        "Parts                    0.00 -- 10.00 <---\r"
        "Labor                   0.00 -- 0.00\r"
        "Sublet                  0.00 -- 0.00\r"
        "Sublet(Non-tax)  0.00 -- 0.00\r"
        "Waste                  0.00 -- 0.00\r"
        "Waste(Non-tax)  0.00 -- 0.00\r\r"
        "Credits                0.00 -- 0.00\r"
        "Discounts            0.00 -- 0.00\r\r"
        "Tax                     0.00 -- 0.60 <---\r\r"
        "Total                    0.00 -- 10.60 <---\r\r"
        "Payments            0.00 -- 0.00\r\r"
        "Balance Due        0.00 -- 10.60 <---"
        "\r\rCalculated totals do not match.\r\rDo you wish to save the new values?";
    // The first answer is No, which must leave both the order and Changed as they were; the same
    // question then comes again with Yes.
    ui_.ExpectMsgBox(expected, ui::vbNo);
    f.RecalcWoTotals(true);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 0);
    EXPECT_FALSE(f.Changed);
    ui_.ExpectMsgBox(expected, ui::vbYes);
    f.RecalcWoTotals(true);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Workorder totals recalculated.");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo | ui::vbExclamation);
    // All amounts are in cents: 2 x 500 for the price, 2 x 300 for the cost, 1000 + 60 for the
    // total, and with no payments the balance equals the total.
    EXPECT_EQ(CurrWo.Totals.Subtotal[CatParts], 1000);
    EXPECT_EQ(CurrWo.Totals.Cost[CatParts], 600);
    EXPECT_EQ(CurrWo.Totals.WorkorderTax, 60);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 1060);
    EXPECT_EQ(CurrWo.Balance, 1060);
    EXPECT_TRUE(f.Changed);
    // Nothing differs now: the plain comparison, and nothing changes.
    f.Changed = false;
    ui_.ExpectMsgBox(ui::vbOK);
    f.RecalcWoTotals(true);
    // Index 2 is the third message, after the two questions. With nothing to save it offers just
    // OK.
    EXPECT_EQ(ui_.Messages().at(2).Title, "Calculate workorder totals and costs.");
    EXPECT_EQ(ui_.Messages().at(2).Buttons, ui::vbOKOnly | ui::vbInformation);
    // The last 33 characters are the whole balance line, which proves that neither an arrow nor a
    // question follows it.
    EXPECT_EQ(Tail(ui_.Messages().at(2).Prompt, 33), "Balance Due        10.60 -- 10.60");
    // The silent form must not mark the order as changed when the figures already agree.
    f.RecalcWoTotals(false);
    EXPECT_FALSE(f.Changed);
    f.Unload();
}

// The order has differing figures, so both forms of the call have something to write. The silent
// one shows no message and the other shows the comparison without its question; neither may store
// the result.
TEST_F(WoRecalcTest, APaidOrderIsShownButNeverChanged) {
    CurrWo.Status = "PAID";
    frmWOEdit f;
    f.Load();
    f.RecalcWoTotals(false);
    ui_.ExpectMsgBox(ui::vbOK);
    f.RecalcWoTotals(true);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].Prompt.find("Parts                    0.00 -- 10.00 <---"), std::string::npos);
    EXPECT_EQ(ui_.Messages()[0].Prompt.find("Calculated"), std::string::npos);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 0);
    EXPECT_FALSE(f.Changed);
    f.Unload();
}

// Price, tax and total are stored as the calculation gives them, so the totals pass and the
// comparison moves on to the costs, where 450 is stored against 2 x 300 = 600. A closed order,
// unlike a paid one, can still be written.
TEST_F(WoRecalcTest, EqualTotalsWithADifferentCostAskAboutTheCosts) {
    CurrWo.Status = "CLOSED";
    CurrWo.Totals.Subtotal[CatParts] = 1000;
    CurrWo.Totals.WorkorderTax = 60;
    CurrWo.Totals.WorkorderTotal = 1060;
    CurrWo.Totals.Cost[CatParts] = 450;
    frmWOEdit f;
    f.Load();
    ui_.ExpectMsgBox(
        "Costs Before -- After\r\r"
        "Parts                    4.50 -- 6.00 <---\r"
        "Labor                   0.00 -- 0.00\r"
        "Sublet                  0.00 -- 0.00\r"
        "Sublet(Non-tax)  0.00 -- 0.00\r"
        "Waste                  0.00 -- 0.00\r"
        "Waste(Non-tax)  0.00 -- 0.00"
        "\r\rCalculated costs do not match.\r\rDo you wish to save the new values?",
        ui::vbYes);
    f.RecalcWoTotals(true);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Workorder costs recalculated.");
    EXPECT_EQ(CurrWo.Totals.Cost[CatParts], 600);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 1060);
    f.Unload();
}

// Builds one order with labor, sublets, waste, credits, discounts, tax and split payments
// together, with amounts chosen so that a line counted under the wrong figure shows up in a sum.
TEST_F(WoRecalcTest, EveryLineKindEntersItsOwnFigure) {
    common::EmployeeTable.assign(1, common::EmployeeRec{});
    common::EmployeeTable[0].EmpNumber = 7;
    common::EmployeeTable[0].PayInfo.Wage = 1500;       // 15.00 an hour
    common::EmployeeTable[0].PayInfo.WagePeriod = 1;
    common::NumEmployees = 1;
    WoLaborLine labor;
    labor.EmployeeNumber = 7;
    // Hours are in hundredths: 200 is 2 hours, so the labor cost is 2 x 1500 = 3000 and the amount
    // 2 x 8000 = 16000.
    labor.Hours = 200;
    labor.Rate = 8000;
    labor.Amount = 16000;
    labor.Text[0] = "BRAKE JOB";
    WoLaborLine done;
    done.Text[0] = "done";
    CurrWo.Labor = {labor, done, {}};
    // The last field sorts the line: "Y" goes to the taxed sublets and "N" to the untaxed ones.
    // The line with a blank there enters neither, so its 5000 and 7000 appear in no figure.
    CurrWo.Sublets = {{"ACME", "", 1000, 1500, "", "Y"}, {"BETA", "", 200, 300, "", "N"},
                      {"BLANK", "", 5000, 7000, "", " "}, {"done", "", 0, 0, "", ""}, {}};
    // The free slot carries 999 although it is marked "Y"; the taxed waste staying at 0 shows that
    // free slots are skipped.
    CurrWo.Waste = {{"free", "", 999, 999, "", "Y"}, {"FEE", "", 50, 50, "", "N"}, {"done", "", 0, 0, "", ""}, {}};
    CurrWo.Credits = {{250, "COUPON", "", "", ""}, {0, "done", "", "", ""}, {}};
    // Fuel has no lines in the order, so the recalculation must leave its stored subtotal alone.
    CurrWo.Totals.Subtotal[CatFuel] = 4000;
    CurrWo.Totals.Discount = {100000, 0, 500000, 0};   // 10 % parts, 50 % sublets
    CurrWo.Totals.DollarDiscount = 25;
    // Rates use the same scale as the discounts: 60000 is 6 % on parts and 50000 is 5 % on
    // sublets. Labor has rate 0 and adds no tax.
    CurrWo.Totals.TaxRate = {60000, 0, 50000, 0};
    CurrWo.Totals.PaymentMethod = PayMethodSplit;
    CurrWo.Totals.SplitAmount = {500, 300};               // the second has no date: counted
    frmWOEdit f;
    f.Load();
    f.RecalcWoTotals(false);
    const WoTotalsRec& t = CurrWo.Totals;
    EXPECT_EQ(t.Subtotal[CatLabor], 16000);
    EXPECT_EQ(t.Cost[CatLabor], 3000);
    EXPECT_EQ(t.Subtotal[CatSublet], 1500);
    EXPECT_EQ(t.Cost[CatSublet], 1000);
    EXPECT_EQ(t.Subtotal[CatNonTaxSublet], 300);
    EXPECT_EQ(t.Cost[CatNonTaxSublet], 200);
    EXPECT_EQ(t.Subtotal[CatNonTaxWaste], 50);
    EXPECT_EQ(t.Subtotal[CatWaste], 0);
    EXPECT_EQ(t.Subtotal[CatCredit], 250);
    EXPECT_EQ(t.Subtotal[CatFuel], 4000);
    // Discount: parts 100 + dollar 25 + sublets (1500 + 300) x 50 % = 900 -> 1025.
    EXPECT_EQ(CalcTotalDiscount(t), 1025);
    // Tax: parts (1000 - 100 - 25) x 6 % = 52.5 -> 52; sublets (1500 - 750) x 5 % = 37.5 -> 38.
    EXPECT_EQ(t.WorkorderTax, 90);
    // 16000 + 1000 + 1500 + 300 + 50 + 90 - 250 - 1025; the fuel is left out.
    EXPECT_EQ(t.WorkorderTotal, 17665);
    // The split payments of 500 and 300 are taken off the total, leaving 16865.
    EXPECT_EQ(CurrWo.Balance, 17665 - 800);
    // The employee table and its count are shared by all tests in the program, so they are emptied
    // again here.
    common::EmployeeTable.clear();
    common::NumEmployees = -1;
    f.Unload();
}

// A shop whose employee file lacks the order's mechanics: opening the order must not write
// their labor cost as 0.
TEST_F(WoRecalcTest, ALineWhoseMechanicIsNotOnFileKeepsItsStoredCost) {
    common::EmployeeTable.assign(1, common::EmployeeRec{});
    common::EmployeeTable[0].EmpNumber = 7;
    common::EmployeeTable[0].PayInfo.Wage = 1500;
    common::EmployeeTable[0].PayInfo.WagePeriod = 1;
    common::NumEmployees = 1;
    WoLaborLine gone, known, done;
    gone.EmployeeNumber = 9;   // not on file
    gone.Hours = 100;
    gone.Rate = 8000;
    gone.Amount = 8000;
    // No employee record can produce 2222, so this value survives in the sum just if the stored
    // cost is used.
    gone.Cost = 2222;
    known.EmployeeNumber = 7;
    known.Hours = 200;
    known.Rate = 8000;
    known.Amount = 16000;
    known.Cost = 3000;
    done.Text[0] = "done";
    CurrWo.Labor = {gone, known, done, {}};
    CurrWo.Parts = {{"done", "", 0, 0, 0, 0}, {}};
    // The stored totals already match the lines: 8000 + 16000 = 24000, and costs of 2222 + 3000 =
    // 5222. Writing the missing mechanic's cost as 0 would give 3000 and mark the order as
    // changed.
    CurrWo.Totals.Subtotal[CatLabor] = 24000;
    CurrWo.Totals.Cost[CatLabor] = 5222;
    CurrWo.Totals.WorkorderTotal = 24000;
    CurrWo.Balance = 24000;
    const WoTotalsRec before = CurrWo.Totals;
    frmWOEdit f;
    f.Load();
    // Clears whatever Load left in the flag, so the check below speaks for the recalculation
    // alone.
    f.Changed = false;
    f.RecalcWoTotals(false);
    EXPECT_EQ(CurrWo.Totals.Cost[CatLabor], 5222);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, before.WorkorderTotal);
    EXPECT_FALSE(f.Changed);
    common::EmployeeTable.clear();
    common::NumEmployees = -1;
    f.Unload();
}

// The dollar discount comes off the parts even when there are none: the taxable amount is -500,
// the tax at 6 % is -30 and the total -530. The result is not held at zero.
TEST_F(WoRecalcTest, ADollarDiscountOnAnEmptyOrderGivesANegativeTotal) {
    CurrWo.Parts = {{"done", "", 0, 0, 0, 0}, {}};
    CurrWo.Totals.DollarDiscount = 500;
    frmWOEdit f;
    f.Load();
    f.RecalcWoTotals(false);
    EXPECT_EQ(CurrWo.Totals.WorkorderTax, -30);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, -530);
    f.Unload();
}

// Needs no shop or window, because both functions work on a totals record alone.
TEST(WoFiguresTest, DiscountsAndTheCostViewRoundHalfCentsToEven) {
    WoTotalsRec t;
    t.Discount[CatLabor] = 500000;
    // At 50 % the discounts are 2.5, 1.5 and 3.5 cents, which become 2, 2 and 4. Rounding halves
    // up would give 3 for the first. The price view must round the same way, or price and discount
    // would not add up to the subtotal.
    for (auto [subtotal, discount] : {std::pair{5, 2}, std::pair{3, 2}, std::pair{7, 4}}) {
        t.Subtotal[CatLabor] = subtotal;
        EXPECT_EQ(CalcTotalDiscount(t), discount);
        EXPECT_EQ(WoCostFigures(t).Price, subtotal - discount);
    }
    WoTotalsRec order;
    order.Subtotal[CatParts] = 10000;
    order.Discount[CatParts] = 100000;
    order.DollarDiscount = 500;
    order.Subtotal[CatLabor] = 5000;
    order.Subtotal[CatCredit] = 1000;
    order.Cost[CatParts] = 4000;
    order.Cost[CatLabor] = 2000;
    order.WorkorderTax = 700;                 // tax and fuel are no part of the price
    order.Subtotal[CatFuel] = 900;
    // The price is parts 10000 - 1000 - 500, plus labor 5000, less the credit of 1000 = 12500.
    // Against costs of 6000 the profit is 6500, and 6500 / 12500 is a margin of 52 %.
    const CostFigures f = WoCostFigures(order);
    EXPECT_EQ(f.Cost, 6000);
    EXPECT_EQ(f.Price, 12500);
    EXPECT_EQ(f.Profit, 6500);
    EXPECT_DOUBLE_EQ(f.Margin, 52.0);
    // An order without a price must report a margin of 0 and not divide by it.
    EXPECT_EQ(WoCostFigures(WoTotalsRec{}).Margin, 0.0);
}

// ---- Layout and cost view ------------------------------------------------------------------

TEST_F(WoDetailTest, TheLayoutFollowsTheFontFactorAndTheMinimumSize) {
    // The minimum height grows with the font, so that the line list keeps the rows it has
    // at 8 points (2280 twips of list there), its height growing as the font does. The
    // width holds the blocks of fields (the vehicle lines with a plate of 10 and a whole VIN,
    // and a year with a make and a model of 20 characters each), which also holds a whole
    // line of the list (86 Courier characters and the two blanks before them as the screen
    // draws them, the scroll bar, 375 beside the list; its last amount was cut at the list's
    // edge at 14 and 16 points), while the screen of 1280 pixels holds them: at 16 points the
    // customer and vehicle block gives up width. The buttons hold "NonStk.Parts" whole, and
    // the frame holds the buttons with its border beside them.
    struct Case {
        // The factor sets the font size as 2 x ff + 6, so 1 means 8 points and 5 means 16.
        int ff;
        int width;           // after the window was dragged to 9000 x 5000
        int height;
        int buttonWidth, buttonHeight, rowHeight;
    } cases[] = {{1, 11421, 6225, 1215, 315, 210}, {2, 13269, 7807, 1395, 428, 285},
                 {4, 18019, 10973, 1859, 652, 435}, {5, 19200, 12555, 2036, 765, 510}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ff);
        // Set before the window is loaded, so that the first layout already uses it.
        common::FontFactor = c.ff;
        frmWOEdit f;
        f.Load();
        // The requested size lies below the minimum in every case, so the size measured next is
        // the minimum itself.
        User::Resize(f, 9000, 5000);
        EXPECT_EQ(f.Height(), c.height);
        // The list height follows the font size over 8 points: 2280 at factor 1, and 2280 x 16 / 8
        // = 4560 at factor 5.
        EXPECT_EQ(f.WoDetail.Height, 2280 * (2 * c.ff + 6) / 8);
        EXPECT_EQ(f.Width(), std::max(c.width, 9735));
        EXPECT_EQ(f.cmdPrintWO.Width, c.buttonWidth);
        EXPECT_EQ(f.cmdPrintWO.Height, c.buttonHeight);
        // This button stands in the eighth column and third row of a grid with gaps of 45: at
        // factor 1 its left edge is 7 x 1260 = 8820 and its top 2 x 360 = 720.
        EXPECT_EQ(f.cmdPrintWO.Left, 7 * (c.buttonWidth + 45));
        EXPECT_EQ(f.cmdPrintWO.Top, 2 * (c.buttonHeight + 45));
        // Eight buttons with seven gaps of 45 (315) and 30 more for the border.
        EXPECT_EQ(f.Frame1.Width, 8 * c.buttonWidth + 315 + 30);
        EXPECT_EQ(f.custname.Height, c.rowHeight);
        // The row lies below eight field rows, each followed by a gap of 30, the first starting at
        // 120.
        EXPECT_EQ(f.licvin.Top, 120 + 8 * (c.rowHeight + 30));
        EXPECT_EQ(f.WoDetail.Top, f.licvin.Top + c.rowHeight + 150);
        // The cost list starts one row lower than the plain one, leaving that row for the cost
        // labels.
        EXPECT_EQ(f.WoDetailC.Top, f.WoDetail.Top + c.rowHeight);
        EXPECT_EQ(f.lblCost.Top, f.WoDetail.Top);
        EXPECT_EQ(f.WoDetail.Font.Size, 2 * c.ff + 6);
        EXPECT_EQ(f.WoDetail.Font.Name, "Courier New");
        EXPECT_EQ(f.Frame1.Top + f.Frame1.Height + 480, f.Height()); // the buttons at the foot
        f.Unload();
    }
    // The factor is shared by the whole program; later tests count on the smallest font, as in the
    // height of 315 checked further down.
    common::FontFactor = 1;
}

TEST_F(WoDetailTest, EveryCaptionFitsAtEveryFontFactor) {
    CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 2, 300, 500, 500}, {"done", "", 0, 0, 0, 0}, {}};
    for (int ff = 1; ff <= 5; ++ff) {
        SCOPED_TRACE(ff);
        common::FontFactor = ff;
        // The previous pass left recomputed figures in the order. Blank totals make every window
        // find a difference again, which the expected "Discard changes?" question depends on.
        CurrWo.Totals = WoTotalsRec{};
        frmWOEdit f;
        // The steps are handed over before Show, because a modal Show does not return until the
        // window is closed.
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [](frmWOEdit& w) {
            // The lines' amounts whole: the lists scroll as far as their loaded lines reach,
            // and a whole line shows without scrolling.
            EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
            for (ui::ListBox* list : {&w.WoDetail, &w.WoDetailC})
                for (int i = 0; i < list->ListCount(); ++i)
                    EXPECT_LE(common::ListLineTwips(*list, w, list->List(i)) + 300, list->Width) << list->List(i);
            User::Click(w.cmdToggleCost);   // the cost figures shown too
            // The cost labels are hidden until the toggle, so the check is repeated with them
            // visible.
            EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
            User::Click(w.CancelButton);
        });
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);   // the figures were recomputed
        f.Show(ui::vbModal);
        f.Unload();
    }
    common::FontFactor = 1;
}

// The selected row must move along with the switch in both directions. The part line gives cost 2
// x 3.00, price 2 x 5.00 and profit 4.00, which is 40 % of the price.
TEST_F(WoDetailTest, TheToggleSwitchesListsAndShowsTheFigures) {
    CurrWo.Parts = {{"OIL", "OIL 5W30 QT", 2, 300, 500, 500}, {"done", "", 0, 0, 0, 0}, {}};
    frmWOEdit f;
    Open(f);
    f.WoDetail.SetListIndex(1);
    f.cmdToggleCost_Click();
    EXPECT_TRUE(f.WoDetailC.Visible);
    EXPECT_EQ(f.WoDetailC.ListIndex(), 1);
    EXPECT_EQ(f.lblCost.Caption, "Cost: 6.00");
    EXPECT_EQ(f.lblPrice.Caption, "Price: 10.00");
    EXPECT_EQ(f.lblProfit.Caption, "Profit: 4.00");
    EXPECT_EQ(f.lblMargin.Caption, "Margin: 40.0000");
    EXPECT_TRUE(f.lblMargin.Visible);
    f.cmdToggleCost_Click();
    EXPECT_TRUE(f.WoDetail.Visible);
    EXPECT_FALSE(f.WoDetailC.Visible);
    EXPECT_EQ(f.WoDetail.ListIndex(), 1);
    for (ui::Label* l : {&f.lblCost, &f.lblPrice, &f.lblProfit, &f.lblMargin}) EXPECT_FALSE(l->Visible);
    f.Unload();
}

// A window named as the main window, with its font menu.
class FontMenuMain : public ui::Form {
public:
    // Builds the five size entries under the font menu and registers a link through which other
    // forms can open it. Each entry sets the font factor to its own number.
    FontMenuMain() : ui::Form("frmMain") {
        mnuFont.Caption = "Fo&nt";
        for (int i = 0; i < 5; ++i) {
            auto& item = i == 0 ? Size1 : i == 1 ? Size2 : i == 2 ? Size3 : i == 3 ? Size4 : Size5;
            item.Container = &mnuFont;
            item.Caption = std::to_string(i + 1);
            // The counter is captured by value, since the entry is clicked long after the loop has
            // ended.
            item.Click = [i] { common::FontFactor = i + 1; };
        }
        common::SetMainWindowLink({.FontMenu = [this](ui::Form& f) { f.PopupMenu(mnuFont); }});
    }
    // The link holds a pointer to this window, so it is replaced by an empty one before the window
    // goes away.
    ~FontMenuMain() override { common::SetMainWindowLink({}); }
    ui::Menu mnuFont{this, "mnuFont"};
    ui::Menu Size1{this, "Size1"}, Size2{this, "Size2"}, Size3{this, "Size3"}, Size4{this, "Size4"},
        Size5{this, "Size5"};
};

// The menu window is created first, so the link is in place before the editor needs it, and it is
// destroyed last.
TEST_F(WoDetailTest, ARightClickOpensTheFontMenuAndANewSizeLaysTheWindowOut) {
    FontMenuMain menuWindow;
    menuWindow.Load();
    frmWOEdit f;
    f.Load();
    ASSERT_EQ(f.cmdEdit.Height, 315);
    // Choosing the size already in force must leave the layout as it was, hence the unchanged
    // height of 315.
    ui_.ExpectPopup("Size1");   // the size already chosen
    f.Form_MouseUp(ui::vbRightButton, 0, 0, 0);
    EXPECT_EQ(f.cmdEdit.Height, 315);
    ui_.ExpectPopup("Size3");
    // The list passes a right click on like the form does. Size 3 then lays the open window out
    // anew, without a reload: the button height goes from 315 to 540.
    f.WoDetail.MouseUp(ui::vbRightButton, 0, 0, 0);
    EXPECT_EQ(common::FontFactor, 3);
    EXPECT_EQ(f.cmdEdit.Height, 540);
    f.Form_MouseUp(ui::vbLeftButton, 0, 0, 0);   // other buttons open nothing
    f.Unload();
    menuWindow.Unload();
    common::FontFactor = 1;
}

} // namespace
} // namespace workorders::test
