// receivables/frmApplyPayments_test.cpp -- payments applied through the window by a
// scripted operator: each order's slots, balance, status and archiving, the credit order,
// the log and its printout, and the closing question.
#include "receivables/frmApplyPayments.h"

#include <array>

#include "platform/files/Files.h"
#include "platform/print/Document.h"
#include "common/Amounts.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "stores/WoFile.h"
#include "testing/FileBytes.h"

namespace receivables {
namespace {

using ui::User;

// Drives the payments window with a scripted operator and compares what it shows, stores and
// prints with values worked out by hand. Drive registers a script for the modal window, shows the
// fixture's form_ and closes it, while Apply performs the usual sequence of picking a customer,
// picking orders, typing an amount and clicking Apply. Tests that need a fresh window for each
// case build their own form instead. Orders must be filed before a window is shown, because it
// reads them as it loads; message boxes must be announced before the click that raises them.
class ApplyPaymentsTest : public test::RcvShopTest {
protected:
    void TearDown() override {
        PaymentWrites = {};
        if (form_.Loaded()) {
            // An empty log closes without a question. With lines left over from a failed test,
            // unloading would raise a message box that no script expects.
            form_.List2.Clear();
            form_.Unload();
        }
        RcvShopTest::TearDown();
    }

    // Shows the window; the script acts, then the window is closed with its Close button.
    void Drive(const std::function<void(frmApplyPayments&)>& script) {
        // The script has to be registered first, because the modal Show below returns only after
        // the window has closed.
        ui_.ExpectModal<frmApplyPayments>("frmApplyPayments", [&](frmApplyPayments& f) {
            script(f);
            // A script may have closed the window itself; otherwise it is closed here, and the
            // question is expected under the same condition under which MayClose asks it: a log
            // with lines.
            if (f.Visible()) {
                if (f.List2.ListCount() > 0) ui_.ExpectMsgBox(ui::vbNo);
                User::Click(f.cmdClose);
            }
        });
        form_.Show(ui::vbModal);
    }

    // Chooses the customer of that name, the lines of those orders, and applies `amount`.
    static void Apply(frmApplyPayments& f, const std::string& customer, const std::vector<int32_t>& orders,
                      const std::string& amount) {
        // The customer is found by name because the box is sorted and positions depend on who else
        // is on file. Picking one also lists the orders, so the loop below already has lines to
        // search.
        for (int i = 0; i < f.Combo1.ListCount(); ++i)
            if (f.Combo1.List(i) == customer) User::Pick(f.Combo1, i);
        // Picking toggles a line, so each order number should be given once: a second mention
        // would take the line out of the selection again.
        for (int32_t number : orders)
            for (int i = 0; i < f.List1.ListCount(); ++i)
                if (f.List1.List(i).starts_with(Number6(number))) User::Pick(f.List1, i);
        User::Retype(f.txtAmount, amount);
        User::Click(f.cmdApply);
    }

    static std::vector<std::string> Log(const frmApplyPayments& f) {
        std::vector<std::string> lines;
        for (int i = 0; i < f.List2.ListCount(); ++i) lines.push_back(f.List2.List(i));
        return lines;
    }

    // The six-digit form in which order numbers begin a list line and appear in the log.
    static std::string Number6(int32_t n) { return common::SixDigits(n); }

    frmApplyPayments form_;
};

// The day the window offers as payment date, 12/16/2026; tests that do not type a date expect it
// in the stored slots.
int32_t PayDay() { return test::Day(2026, 12, 16); }

// One payment slot as it should be stored: cents, and the code of the payment method.
struct SlotWant {
    int32_t Amount;
    uint8_t Method;
};

// One order's state after the run: its new slot (none when Slot < 0), balance and status.
struct OrderWant {
    // Counted from the first slot that was free before the run. With nine used slots, 0 means the
    // tenth, index 9.
    int Slot;
    SlotWant Paid;
    // Cents still due after the run; it is 0 for the archived orders in the table.
    int32_t Balance;
    bool Archived;
};

struct ApplyCase {
    // Shown in the trace of a failure to tell which row was running.
    const char* Name;
    std::vector<test::RcvShopTest::OnAcct> Orders;
    // The text typed into the amount box, whereas the order totals and wanted results are in
    // cents.
    std::string Amount;
    std::vector<OrderWant> Want;
    int32_t Credit;                 // cents on the overpayment order, 0 for none
    std::vector<std::string> Body;  // the log after its two heading lines, numbers as "#n"
};

std::vector<ApplyCase> Cases() {
    // Each used slot already holds 1.00, so the order of 15.00 with ten of them owes 5.00 and the
    // one of 25.99 with nine owes 16.99. In "zero and credit first", settling -20.00 raises the
    // 40.00 to 60.00; the 50.00 order takes its part and 10.00 is left as credit. In "full slots",
    // 8.00 passes over the first order, pays 5.00 on the second and leaves 3.00.
    return {
        {"partial",
         {{.Total = 10000}, {.Total = 5000}},
         "120",
         {{0, {10000, 3}, 0, true}, {0, {2000, 3}, 3000, false}},
         0,
         {"", "    Workorder number: #0", "    Total Amount Due:     100.00", "    Amount applied  :     100.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", "",
          "    Workorder number: #1", "    Total Amount Due:      50.00", "    Amount applied  :      20.00",
          "    Balance is now  :      30.00", ""}},
        {"exact",
         {{.Total = 10000}, {.Total = 5000}},
         "150.00",
         {{0, {10000, 3}, 0, true}, {0, {5000, 3}, 0, true}},
         0,
         {"", "    Workorder number: #0", "    Total Amount Due:     100.00", "    Amount applied  :     100.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", "",
          "    Workorder number: #1", "    Total Amount Due:      50.00", "    Amount applied  :      50.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", ""}},
        {"overpaid",
         {{.Total = 10000}},
         "130",
         {{0, {10000, 3}, 0, true}},
         3000,
         {"", "    Workorder number: #0", "    Total Amount Due:     100.00", "    Amount applied  :     100.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***",
          "    * OVERPAYMENT * :      30.00", "    New Workorder # : #c", ""}},
        // The zero and the credit are settled first; the credit adds to the money.
        {"zero and credit first",
         {{.Total = 5000}, {.Total = 0}, {.Total = -2000}},
         "40",
         {{0, {5000, 3}, 0, true}, {0, {0, 3}, 0, true}, {0, {-2000, 3}, 0, true}},
         1000,
         {"", "    Workorder number: #1", "    Total Amount Due:       0.00", "    Amount applied  :       0.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", "",
          "    Workorder number: #2", "    Total Amount Due:     -20.00", "    Amount applied  :     -20.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", "",
          "    Workorder number: #0", "    Total Amount Due:      50.00", "    Amount applied  :      50.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***",
          "    * OVERPAYMENT * :      10.00", "    New Workorder # : #c", ""}},
        // Ten used slots: not paid; its share goes to the next order and then the credit.
        {"full slots",
         {{.Total = 1500, .UsedSlots = 10}, {.Total = 500}},
         "8",
         {{-1, {}, 500, false}, {0, {500, 3}, 0, true}},
         300,
         {"", "    Workorder number: #0", "    *** Not paid: all ten payment slots are used ***", "",
          "    Workorder number: #1", "    Total Amount Due:       5.00", "    Amount applied  :       5.00",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***",
          "    * OVERPAYMENT * :       3.00", "    New Workorder # : #c", ""}},
        // Nine used slots: the tenth takes the payment; 16.99 is not held exactly in binary.
        {"nine slots",
         {{.Total = 2599, .UsedSlots = 9}},
         "16.99",
         {{0, {1699, 3}, 0, true}},
         0,
         {"", "    Workorder number: #0", "    Total Amount Due:      16.99", "    Amount applied  :      16.99",
          "    Balance is now  :       0.00", "    *** Workorder is now \"PAID\" ***", ""}},
    };
}

// Typed amounts by hand: cents binary cannot hold exactly, halves to the even cent, what
// ends the number.
TEST(ApplyPaymentsAmounts, TypedCentsAreTheCentsTyped) {
    // Halves go to the even cent, so 0.125 gives 12 but 0.375 gives 38. Reading stops at the first
    // character that cannot continue the number: "1.2.3" counts as 1.2, or 120 cents, and text
    // with no number at the start gives 0. The largest entry, 9999999.99, just fills the ten
    // characters of the amount box.
    const struct {
        const char* text;
        int64_t cents;
    } cases[] = {
        {"19.99", 1999}, {"16.99", 1699}, {"4.35", 435},   {"0.29", 29},     {"1.13", 113},
        {"-19.99", -1999}, {"+0.07", 7},   {"  8.10", 810}, {"120", 12000},   {".5", 50},
        {"0.125", 12},   {"0.375", 38},   {"-0.125", -12}, {"12.50 paid", 1250}, {"1.2.3", 120},
        {"", 0},         {"abc", 0},      {"9999999.99", 999999999},
    };
    // The quotes make empty text and leading spaces visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(CentsOfText(c.text), c.cents) << '"' << c.text << '"';
}

TEST_F(ApplyPaymentsTest, EachRunStoresItsSlotsBalancesArchivingCreditAndLog) {
    for (const ApplyCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        std::vector<int32_t> numbers;
        // Kept in the order of the case's table, so numbers[i], Orders[i] and Want[i] speak of the
        // same order.
        for (const OnAcct& o : c.Orders) numbers.push_back(FileOnAcct(o));
        // Read after the orders are filed and before the run: this is the number a credit order
        // would take.
        const int32_t creditNumber = common::SysRec.next_workorder_number;
        // A new window for each case loads the orders just filed and begins with an empty log.
        frmApplyPayments f;
        ui_.ExpectModal<frmApplyPayments>("frmApplyPayments", [&](frmApplyPayments& w) {
            Apply(w, "DOE,PAT", numbers, c.Amount);
            // Once a run is over, the window must show the log in place of the list, with Apply
            // disabled and the button offering the way back.
            EXPECT_FALSE(w.cmdApply.Enabled);
            EXPECT_TRUE(w.List2.Visible);
            EXPECT_FALSE(w.List1.Visible);
            EXPECT_EQ(w.cmdLogView.Caption, "View List");
            // The two lines that open every run's log. The amount is expected with two decimals
            // even where the case types "120".
            std::vector<std::string> want = {"Customer number 500 DOE,PAT",
                                             "    Payment date 12/16/2026, Amount = " +
                                                 Amount(CentsOfText(c.Amount))};
            for (std::string line : c.Body) {
                for (size_t i = 0; i < numbers.size(); ++i) {
                    // The table cannot know the order numbers in advance, so a line ending in "#0"
                    // gets the first order's number put in place of the mark, and "#c" below gets
                    // the credit order's.
                    const std::string mark = "#" + std::to_string(i);
                    if (line.ends_with(mark)) line.replace(line.size() - mark.size(), mark.size(), Number6(numbers[i]));
                }
                if (line.ends_with("#c")) line.replace(line.size() - 2, 2, Number6(creditNumber));
                want.push_back(line);
            }
            EXPECT_EQ(Log(w), want);
            // Without an overpayment the run reports 0 as its credit order.
            EXPECT_EQ(w.LastRun().CreditOrder, c.Credit ? creditNumber : 0);
            // Emptied so that the click on Close raises no question, as none is expected here.
            w.List2.Clear();
            User::Click(w.cmdClose);
        });
        f.Show(ui::vbModal);
        f.Unload();

        for (size_t i = 0; i < numbers.size(); ++i) {
            SCOPED_TRACE("order " + std::to_string(i));
            const OrderWant& w = c.Want[i];
            const Stored s = Read(numbers[i]);
            // An order is in exactly one place after the run: archived when paid, otherwise still
            // open.
            EXPECT_EQ(s.Archived, w.Archived);
            EXPECT_EQ(s.Open, !w.Archived);
            EXPECT_EQ(s.Wo.Balance, w.Balance);
            EXPECT_EQ(s.Wo.Status, w.Archived ? "PAID" : "ON ACCT");
            // An order passed over for lack of a free slot has no new payment to look up, so its
            // old ones are checked instead.
            if (w.Slot < 0) {
                // Nothing changed: the ten old payments stand as they were.
                for (size_t k = 0; k < 10; ++k) EXPECT_EQ(s.Wo.Totals.SplitAmount[k], 100);
                continue;
            }
            // Old payments fill the first slots, so the new one lands right behind them: nine used
            // slots and Slot 0 give index 9.
            const size_t k = static_cast<size_t>(c.Orders[i].UsedSlots + w.Slot);
            EXPECT_EQ(s.Wo.Totals.SplitAmount[k], w.Paid.Amount);
            EXPECT_EQ(s.Wo.Totals.SplitDate[k], PayDay());
            EXPECT_EQ(s.Wo.Totals.SplitType[k], w.Paid.Method);
            // The order is marked as split even when the run filled just one slot.
            EXPECT_EQ(s.Wo.Totals.PaymentMethod, WorkOrders::PayMethodSplit);
            if (s.Open) {
                EXPECT_EQ(s.Tag.Totals, s.Wo.Totals);   // the index entry follows the work file
            }
        }
        // Looked up in every case, because a run without overpayment must leave nothing under this
        // number.
        const Stored credit = Read(creditNumber);
        if (c.Credit == 0) {
            EXPECT_FALSE(credit.Open || credit.Archived);
            // The number was not used up, so the next order filed will get it.
            EXPECT_EQ(common::SysRec.next_workorder_number, creditNumber);
        } else {
            ASSERT_TRUE(credit.Open);
            EXPECT_EQ(credit.Wo.Status, "OPEN");
            EXPECT_EQ(credit.Wo.Type, "Sales");
            EXPECT_EQ(credit.Wo.Customer.CustomerNumber, 500);
            // The credit order carries a negative total and balance, so 30.00 overpaid is stored
            // as -3000, while its credit line below holds the same amount as a positive number.
            EXPECT_EQ(credit.Wo.Totals.WorkorderTotal, -c.Credit);
            EXPECT_EQ(credit.Wo.Balance, -c.Credit);
            // Stops the test here if there is no credit line, since the next checks read the first
            // one.
            ASSERT_GE(credit.Wo.Credits.size(), 1u);
            EXPECT_EQ(credit.Wo.Credits[0].Text1, "OVERPAYMENT");
            EXPECT_EQ(credit.Wo.Credits[0].Amount, c.Credit);
            EXPECT_EQ(credit.Tag.Status, WorkOrders::StatusOpen);
        }
        // Every order of the run left the index or is still there as open.
        for (int32_t n : OpenNumbers()) {
            const Stored s = Read(n);
            if (s.Wo.Status == "ON ACCT") {
                // An order still on account in the index must owe something; one settled to zero
                // should have left it.
                const bool paid = s.Wo.Balance == 0;
                EXPECT_FALSE(paid) << n;
            }
        }
        // The next case starts from an empty index.
        files::CloseAll();
        testsupport::WriteFileBytes(Path("ZROPENWO.DAT"), "");
    }
}

// Customers interleaved in the index: each listed once, in the order first met, under the
// name of its last order; orders in file order with their own entries' offsets, other
// statuses left out.
TEST_F(ApplyPaymentsTest, TheLoadListsEachCustomerOnceUnderItsLastOrdersName) {
    // Customer 600 is filed first and again last with another surname, with customer 500 in
    // between, so the place in the list and the name must come from different orders.
    const int32_t a = FileOnAcct({.Customer = 600, .Last = "ROE", .Total = 700});
    const int32_t b = FileOnAcct({.Total = 5000});
    // An order that is not on account: neither it nor its customer 700 may appear in what is
    // loaded.
    FileOnAcct({.Customer = 700, .Last = "POE", .Total = 900, .Status = "OPEN"});
    const int32_t c = FileOnAcct({.Customer = 600, .Last = "ROE-SMITH", .Total = 800});
    const OnAcctWos wos = LoadOnAcctWos();
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(wos.Customers.size(), 2u);
    EXPECT_EQ(wos.Customers[0].CustomerNumber, 600);
    EXPECT_EQ(wos.Customers[0].Name, "ROE-SMITH,PAT");
    EXPECT_EQ(wos.Customers[1].CustomerNumber, 500);
    EXPECT_EQ(wos.Customers[1].Name, "DOE,PAT");
    ASSERT_EQ(wos.Wos.size(), 3u);
    // The raw bytes of the index let each offset be checked independently of the code that
    // computed it.
    const std::string index = testsupport::ReadFileBytes(Path("ZROPENWO.DAT"));
    for (size_t k = 0; k < 3; ++k) {
        // The record cut out at the order's offset must decode to the same number. The skipped
        // order lies before the third one, so an offset counted from the loaded orders alone would
        // point to the wrong record.
        const PayWo& wo = wos.Wos[k];
        EXPECT_EQ(wo.WorkorderNumber, (std::array{a, b, c})[k]) << k;
        const WorkOrders::WoTagRec tag =
            WorkOrders::DecodeWoTag(std::string_view(index).substr(static_cast<size_t>(wo.TagOffset), WorkOrders::WoTagRecLen));
        EXPECT_EQ(tag.WorkorderNumber, wo.WorkorderNumber) << k;
    }
    EXPECT_EQ(wos.Wos[2].Balance, 800);
}

TEST_F(ApplyPaymentsTest, ListingTheFiguresAndTheChecksOfApply) {
    // The closing date is fixed here because it is part of the line compared below.
    const int32_t a = FileOnAcct({.Total = 10000, .Closed = test::Day(2026, 11, 3)});
    const int32_t b = FileOnAcct({.Total = 5000});
    FileOnAcct({.Customer = 600, .Last = "ROE", .Total = 700});
    Drive([&](frmApplyPayments& f) {
        ASSERT_EQ(f.Combo1.ListCount(), 2);
        EXPECT_EQ(f.Combo1.List(0), "DOE,PAT");
        EXPECT_EQ(f.cboPayMeth.ListCount(), 13);
        EXPECT_EQ(f.cboPayMeth.ListIndex(), 3);
        EXPECT_EQ(f.txtDate2.Text(), "12/16/2026");
        // No customer has been listed yet, so there is nothing to apply to.
        EXPECT_FALSE(f.cmdApply.Enabled);

        ui_.ExpectMsgBox("Must select a customer first!", ui::vbOK);
        User::Click(f.cmdView);

        User::Pick(f.Combo1, 0);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), Number6(a) + "   11/03/2026     100.00");
        // Six digits, three spaces, ten characters of date and eleven for the amount make 30; a
        // different length would break the columns.
        EXPECT_EQ(f.List1.List(1).size(), 30u);
        EXPECT_EQ(f.lblTotalDue.Caption, "    150.00");
        EXPECT_TRUE(f.cmdApply.Enabled);

        // The amount is typed before any line is picked, because the figures are worked out at the
        // click on a line.
        User::Retype(f.txtAmount, "120");
        User::Pick(f.List1, 0);
        EXPECT_EQ(f.lblApplied.Caption, "    100.00");
        EXPECT_EQ(f.lblUnapplied.Caption, "     20.00");
        EXPECT_EQ(f.lblRemainder.Caption, "     50.00");
        User::Pick(f.List1, 1);
        // The two orders come to 150.00, more than the payment, so Applied stops at 120.00,
        // nothing is unapplied and 30.00 of the 150.00 remains.
        EXPECT_EQ(f.lblApplied.Caption, "    120.00");
        EXPECT_EQ(f.lblUnapplied.Caption, "      0.00");
        EXPECT_EQ(f.lblRemainder.Caption, "     30.00");
        User::Pick(f.List1, 1);   // a second click takes the line out again
        EXPECT_EQ(f.lblApplied.Caption, "    100.00");
        User::Click(f.cmdDeselectAll);
        EXPECT_EQ(f.List1.SelCount(), 0);
        // With nothing selected, the whole 150.00 is due again.
        EXPECT_EQ(f.lblRemainder.Caption, "    150.00");

        // One refused click on Apply: the amount and date to set, whether lines are selected, and
        // the message expected.
        struct Check {
            std::string Amount, Date;
            bool Select;
            std::string Message;
        };
        // Each row breaks one condition and meets the others, so its message can come from one
        // check only. "abc" reads as zero and fails like "0"; an empty date and an impossible one
        // give the same message.
        for (const Check& k : {Check{"0", "12/16/2026", true, "Must supply a payment amount!"},
                               Check{"abc", "12/16/2026", true, "Must supply a payment amount!"},
                               Check{"10", "", true, "Must supply a valid payment date!"},
                               Check{"10", "13/45/2026", true, "Must supply a valid payment date!"},
                               Check{"10", "12/16/2026", false, "No workorders have been selected for payment!"}}) {
            SCOPED_TRACE(k.Message + " " + k.Amount + " " + k.Date);
            f.txtAmount.SetText(k.Amount);
            f.txtDate2.SetText(k.Date);
            // The selection is set anew for each row, as the lines chosen for the row before would
            // otherwise still stand.
            if (k.Select) f.cmdSelectAll_Click();
            else f.cmdDeselectAll_Click();
            ui_.ExpectMsgBox(k.Message, ui::vbOK);
            User::Click(f.cmdApply);
            // A refused payment leaves no line in the log, and Apply remains enabled so the
            // operator can correct the entry and click again.
            EXPECT_EQ(f.List2.ListCount(), 0);
            EXPECT_TRUE(f.cmdApply.Enabled);
        }
    });
    // Nothing was paid.
    EXPECT_EQ(Read(a).Wo.Totals.SplitDate[0], 0);
    // A slot date of 0 shows that the first payment slot was never written.
    EXPECT_EQ(Read(b).Wo.Totals.SplitDate[0], 0);
}

TEST_F(ApplyPaymentsTest, ApplyWaitsForTheNextListingAndPaidOrdersLeaveIt) {
    const int32_t a = FileOnAcct({.Total = 10000});
    const int32_t b = FileOnAcct({.Total = 5000});
    Drive([&](frmApplyPayments& f) {
        // The payment covers the first order exactly, so it is paid and the other is untouched.
        Apply(f, "DOE,PAT", {a}, "100");
        EXPECT_FALSE(f.cmdApply.Enabled);
        User::Click(f.cmdLogView);   // back to the list: the old lines stand until listed again
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_FALSE(f.cmdApply.Enabled);
        User::Click(f.cmdView);
        // The paid order is gone although the window did not load the orders again: the run marked
        // it in the window's own copy, and listing skips marked orders.
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_TRUE(f.List1.List(0).starts_with(Number6(b)));
        EXPECT_TRUE(f.cmdApply.Enabled);
        EXPECT_EQ(f.cmdLogView.Caption, "View Log");
    });
}

TEST_F(ApplyPaymentsTest, TheCommentIsCutTo32AndTheChosenMethodAndDateAreStored) {
    const int32_t a = FileOnAcct({.Total = 10000});
    Drive([&](frmApplyPayments& f) {
        User::Pick(f.Combo1, 0);
        // The method box is in code order, so the third entry is the code 2 expected below.
        User::Pick(f.cboPayMeth, 2);
        // Without the spaces at both ends the text has 32 characters, which is what must be
        // stored.
        f.Text1.SetText("  paid at the counter by the owner  ");
        f.txtDate2.SetText("12/01/2026");
        User::Pick(f.List1, 0);
        // A payment of 10.00 on 100.00 leaves the order open with 9000 cents due.
        User::Retype(f.txtAmount, "10");
        User::Click(f.cmdApply);
    });
    const Stored s = Read(a);
    EXPECT_EQ(s.Wo.PaymentComment, "paid at the counter by the owner");
    EXPECT_EQ(s.Wo.Totals.SplitType[0], 2);
    EXPECT_EQ(s.Wo.Totals.SplitDate[0], test::Day(2026, 12, 1));
    EXPECT_EQ(s.Wo.Balance, 9000);
}

// Another workstation holds the index for longer than the quiet tries: nothing of that
// order is written, the window says so and the log shows where it stopped.
TEST_F(ApplyPaymentsTest, AnIndexHeldElsewhereStoresNothingForThatOrderAndStopsTheRun) {
    const int32_t a = FileOnAcct({.Total = 10000});
    // A copy of the order's file before the run, compared byte for byte afterwards to show that
    // nothing was written to it.
    const std::string before = testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(a)));
    int held = files::NoFile;
    Drive([&](frmApplyPayments& f) {
        // As another workstation's write holds it: readers share it, no other writer.
        files::Open(Path("ZROPENWO.DAT"), files::Mode::Binary, files::Access::Write, files::Lock::Write, held);
        ui_.ExpectMsgBox(ui::vbOK);
        // The payment is 30.00 more than the order. As the order could not be stored, the full
        // 130.00 counts as not applied and the excess must not become a credit order.
        Apply(f, "DOE,PAT", {a}, "130");
        EXPECT_EQ(Log(f), (std::vector<std::string>{
                              "Customer number 500 DOE,PAT", "    Payment date 12/16/2026, Amount = 130.00", "",
                              "    Workorder number: " + Number6(a),
                              "    *** Not paid: ZROPENWO.DAT is in use at another workstation ***",
                              "    *** Apply stopped: 130.00 not applied ***", ""}));
        EXPECT_NE(ui_.Messages().back().Prompt.find("not stored"), std::string::npos);
        // The stop is reported through the run's result, so the window gives its own message
        // instead of the one for an exception.
        EXPECT_TRUE(f.LastRun().Stopped);
    });
    // The test releases its hold on the index before the order and the list of open numbers are
    // read back.
    files::Close(held);
    EXPECT_EQ(testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(a))), before);
    EXPECT_EQ(Read(a).Wo.Totals.SplitDate[0], 0);
    EXPECT_EQ(OpenNumbers(), std::vector<int32_t>{a});   // no credit order either
}

// The texts of a page in drawing order.
std::vector<std::string> Texts(const print::Page& page) {
    std::vector<std::string> texts;
    for (const print::Text* t : print::TextsOf(page)) texts.push_back(t->Value);
    return texts;
}

TEST_F(ApplyPaymentsTest, PrintedLogHas61LinesAPageUnderItsHeading) {
    // The company name is the first text of the page heading, so it needs a known value.
    common::SysRec.company_name = "My Shop";
    // A sheet holding 66 lines: the heading and 61 log lines fit.
    for (print::PrinterInfo& p : printers_.Installed) p.MarginTop = p.MarginBottom = 0;
    struct Case {
        // The number of log lines, the blank lines printed at the top, and how many log lines each
        // page should get.
        int Lines, TofOffset;
        std::vector<int> PerPage;
    };
    // With four blank lines on top only 59 fit below the heading.
    for (const Case& c : {Case{61, 0, {61}}, Case{62, 0, {61, 1}}, Case{0, 0, {0}}, Case{62, 4, {59, 3}}}) {
        SCOPED_TRACE(std::to_string(c.Lines) + " lines, top " + std::to_string(c.TofOffset));
        // The setting is read while printing, so it has to be in place before the button is
        // clicked.
        common::SysRec.tof_offset = static_cast<int16_t>(c.TofOffset);
        // Only this case's document is left, so it can be taken as the first and only one below.
        printers_.Printed.clear();
        frmApplyPayments f;
        ui_.ExpectModal<frmApplyPayments>("frmApplyPayments", [&](frmApplyPayments& w) {
            // The lines are put straight into the log, which gives exact counts without making any
            // payments.
            for (int i = 1; i <= c.Lines; ++i) w.List2.AddItem("log line " + std::to_string(i));
            // No keeps the log, so its length can be checked and the closing question still comes
            // up.
            ui_.ExpectMsgBox("Would you like to clear the log now?", ui::vbNo);
            User::Click(w.cmdLogPrint);
            EXPECT_EQ(w.List2.ListCount(), c.Lines);
            // An empty log prints a single page with the heading alone, and the window then closes
            // without asking.
            if (c.Lines == 0) {
                User::Click(w.cmdClose);
                return;
            }
            // Closing asks, and Cancel keeps the window with its log.
            ui_.ExpectMsgBox(ui::vbCancel);
            User::Click(w.cmdClose);
            EXPECT_TRUE(w.Visible());
            ui_.ExpectMsgBox(ui::vbCancel);
            // The close box goes through Form_QueryUnload instead of the button's handler, and
            // Cancel must keep the window there too.
            EXPECT_FALSE(User::CloseBox(w));
            EXPECT_TRUE(w.Loaded());
            EXPECT_EQ(ui_.Messages().back().Title, "Apply WO Payments");
            // Unlike Cancel, No counts as an answer: the window hides and its log is left
            // unprinted and uncleared.
            ui_.ExpectMsgBox(ui::vbNo);
            User::Click(w.cmdClose);
        });
        f.Show(ui::vbModal);
        f.Unload();   // answered already: no second question
        ASSERT_EQ(printers_.Printed.size(), 1u);
        const print::Document& doc = printers_.Printed[0];
        EXPECT_EQ(doc.Title, "Workorder Payments");
        ASSERT_EQ(doc.Pages.size(), c.PerPage.size());
        // Runs on across the pages, so a line lost or repeated at a page break shows up as a wrong
        // number.
        int line = 1;
        for (size_t p = 0; p < doc.Pages.size(); ++p) {
            const std::vector<std::string> texts = Texts(doc.Pages[p]);
            // The blank lines at the top are printed as single spaces and come before the heading
            // on every page, not just on the first.
            std::vector<std::string> want(static_cast<size_t>(c.TofOffset), " ");
            for (const std::string& t : {std::string("My Shop"), std::string("Workorder Payments"),
                                         std::string("12/16/2026"), "Page " + std::to_string(p + 1), std::string(" ")})
                want.push_back(t);
            for (int k = 0; k < c.PerPage[p]; ++k) want.push_back("log line " + std::to_string(line++));
            EXPECT_EQ(texts, want);
            // The lower edge of each text must lie within the printable area; the tiny allowance
            // absorbs floating-point rounding. This is why four blank lines on top cut the first
            // page from 61 lines to 59 and move three lines to the second.
            for (const print::Text* t : print::TextsOf(doc.Pages[p]))
                EXPECT_LE(t->Y + t->Height, doc.Pages[p].PrintableTop + doc.Pages[p].PrintableHeight + 1e-6) << t->Value;
        }
    }
}

} // namespace
} // namespace receivables
