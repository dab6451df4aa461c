// purchasing/PoDialogs_test.cpp -- the header, status, wait-notice and part line dialogs
// driven by a scripted operator.
#include "platform/ui/User.h"
#include "purchasing/PoTestFixture.h"
#include "purchasing/frmMessage.h"
#include "purchasing/frmPOPart.h"
#include "purchasing/frmPOStatus.h"
#include "purchasing/frmPOTotals.h"

namespace purchasing::test {
namespace {

using ui::User;

// ---- header dialog -----------------------------------------------------------------------

class PoTotalsTest : public PoTest {
protected:
    // The flag marks an employee as inactive: OLD HAND must not turn up in the dialog's list.
    // CurrVendor is set because a new header takes its vendor from there.
    void SetUp() override {
        PoTest::SetUp();
        MakeEmployees({{"RICK", false}, {"OLD HAND", true}});
        Vendors::CurrVendor = Vendor("Granite State Parts");
    }
    // The script is queued before Show, since a modal Show does not return until the dialog has
    // been closed. The caller owns the dialog and can still read OkPressed afterwards.
    void Run(frmPOTotals& d, std::function<void(frmPOTotals&)> script) {
        ui_.ExpectModal<frmPOTotals>("frmPOTotals", std::move(script));
        d.Show(ui::vbModal);
    }
};

// Follows typed amounts into whole cents: "12.5" is formatted to "12.50" and stored as 1250, and
// "1234.56" is stored as 123456.
TEST_F(PoTotalsTest, SavingANewHeaderWritesCentsAndTheVendorWithTheTypedTaxId) {
    frmPOTotals d;
    Run(d, [](frmPOTotals& f) {
        EXPECT_EQ(f.EmpList.ListCount(), 2);   // " None" and the active employee
        EXPECT_EQ(f.EmpList.ListIndex(), 0);
        EXPECT_EQ(f.VendorTaxId.Text(), "02-5550170");
        EXPECT_EQ(f.ShippingCharge.Text(), "");
        User::Pick(f.EmpList, 1);
        // Typed in lower case on purpose; the order must hold it as "A17X".
        User::Type(f.VendorInvNum, "a17x");
        User::Type(f.ShippingCharge, "12.5");
        User::Key(f, ui::vbKeyReturn);         // Enter moves on to Tax, formatting the box
        EXPECT_EQ(f.ShippingCharge.Text(), "12.50");
        EXPECT_EQ(f.ActiveControl(), &f.Tax);
        // A zero has to be typed, because a blank amount is refused on saving.
        User::Type(f.Tax, "0");
        User::Type(f.InvoiceTotal, "1234.56");
        User::Focus(f.VendorTaxId);
        // F1 empties the box that has the focus. The order must then carry the empty tax id, not
        // the one shown from the vendor record, while the vendor name is still copied.
        User::Key(f, ui::vbKeyF1);
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_TRUE(d.OkPressed);
    EXPECT_EQ(CurrPo.Status, "OPEN");
    EXPECT_EQ(CurrPo.VendorInvoiceNumber, "A17X");
    EXPECT_EQ(CurrPo.Employee.substr(0, 4), "RICK");
    // The name is stored at a fixed width of 31 characters, which is why the line above compares
    // just its first four.
    EXPECT_EQ(CurrPo.Employee.size(), 31u);
    EXPECT_EQ(CurrPo.Totals.POShipping, 1250);
    EXPECT_EQ(CurrPo.Totals.POInputTax, 0);
    EXPECT_EQ(CurrPo.Totals.POInputTotal, 123456);
    EXPECT_EQ(CurrPo.Vendor.VendorName, "Granite State Parts");
    EXPECT_EQ(CurrPo.Vendor.TaxIdNumber, "");
}

// Three refusals in a row on one dialog: blank boxes, letters, and an amount too large for a
// 32-bit count of cents. 99999999 would be 9999999900 cents, while the largest value is
// 2147483647, or 21474836.47.
TEST_F(PoTotalsTest, AmountsMustBeNumbersAndFitInCents) {
    frmPOTotals d;
    Run(d, [this](frmPOTotals& f) {
        // Saved at once: the message, and the last box without a number keeps the focus.
        ui_.ExpectMsgBox("Shipping Charge, Tax, and Invoice Total are required fields.", ui::vbOK);
        User::Click(f.cmdSave);
        EXPECT_EQ(f.ActiveControl(), &f.InvoiceTotal);
        EXPECT_TRUE(f.Visible());
        // Letters in Tax: a beep, and the focus stays.
        User::Type(f.Tax, "abc");
        // Focus answers false when the box being left refuses to give the focus up.
        EXPECT_FALSE(User::Focus(f.InvoiceTotal));
        EXPECT_EQ(ui_.Beeps(), 1);
        User::Retype(f.Tax, "1");
        User::Retype(f.ShippingCharge, "0");
        User::Retype(f.InvoiceTotal, "99999999");
        ui_.ExpectMsgBox("Shipping Charge, Tax, and Invoice Total must each be less than 21474836.48.", ui::vbOK);
        User::Click(f.cmdSave);
        User::Click(f.cmdCancel);
    });
    EXPECT_FALSE(d.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Purchase Order Totals Error");
    // Neither the refused saves nor the cancel may leave a trace in CurrPo.
    EXPECT_EQ(CurrPo.Status, "");
    EXPECT_EQ(CurrPo.Totals.POInputTotal, 0);
}

// With ChangeHeader set the boxes are filled from CurrPo instead of starting blank. Saving puts
// the order back to OPEN, here from CLOSED, and drops the payment comment that belonged to the
// earlier state.
TEST_F(PoTotalsTest, ChangingTheHeaderShowsTheOrderAndEmptiesItsPaymentComment) {
    NewOrder(77, "Granite State Parts");
    CurrPo.Status = "CLOSED";
    CurrPo.POPaymentComment = "CHK 101";
    CurrPo.VendorInvoiceNumber = "INV9";
    CurrPo.Employee = "RICK";
    CurrPo.Totals.POInputTax = 1234;
    CurrPo.Totals.POShipping = 0;
    CurrPo.Totals.POInputTotal = 50000;
    frmPOTotals d;
    d.ChangeHeader = true;
    Run(d, [](frmPOTotals& f) {
        EXPECT_EQ(f.Tax.Text(), "12.34");
        // A stored zero is shown as "0.00", unlike the blank box of a new header, so saving
        // without typing passes the required-field check.
        EXPECT_EQ(f.ShippingCharge.Text(), "0.00");
        EXPECT_EQ(f.InvoiceTotal.Text(), "500.00");
        EXPECT_EQ(f.VendorInvNum.Text(), "INV9");
        // Entry 0 is " None", so RICK, the one active employee, is entry 1.
        EXPECT_EQ(f.EmpList.ListIndex(), 1);
        User::Click(f.cmdSave);
    });
    EXPECT_TRUE(d.OkPressed);
    EXPECT_EQ(CurrPo.Totals.POInputTax, 1234);
    EXPECT_EQ(CurrPo.Status, "OPEN");
    EXPECT_EQ(CurrPo.POPaymentComment, "");
}

// ---- status dialog -----------------------------------------------------------------------

class PoStatusTest : public PoTest {
protected:
    // The tests below rely on the order being OPEN and dated 03/05/2024, and on the test clock
    // standing at 03/20/2024.
    void SetUp() override {
        PoTest::SetUp();
        NewOrder(77, "Granite State Parts");
    }
    void Run(frmPOStatus& d, std::function<void(frmPOStatus&)> script) {
        ui_.ExpectModal<frmPOStatus>("frmPOStatus", std::move(script));
        d.Show(ui::vbModal);
    }
};

// Covers the date stored with each status: closing takes today's date by itself, paying takes the
// date typed.
TEST_F(PoStatusTest, ClosingAndPayingStoreTheirDates) {
    frmPOStatus d;
    Run(d, [](frmPOStatus& f) {
        EXPECT_TRUE(f.optOpen.Value());
        EXPECT_EQ(f.DateOpened.Text(), "03/05/2024");
        User::Click(f.optClosed);
        // Choosing Closed fills in today's date and locks the box for the opening date.
        EXPECT_EQ(f.DateClosed.Text(), "03/20/2024");
        EXPECT_FALSE(f.DateOpened.Enabled);
        User::Click(f.cmdSave);
    });
    EXPECT_TRUE(d.OkPressed);
    EXPECT_EQ(CurrPo.Status, "CLOSED");
    EXPECT_EQ(CurrPo.Totals.Date[PoDateClosed], Day(2024, 3, 20));

    // Paid on an order without a closing date: the paid date is the closing date too.
    CurrPo.Totals.Date[PoDateClosed] = 0;
    frmPOStatus again;
    Run(again, [](frmPOStatus& f) {
        User::Focus(f.DateClosed);
        // A letter typed in a date box picks a status instead of entering text: "p" selects Paid.
        User::Type(f.DateClosed, "p");
        EXPECT_TRUE(f.optPaid.Value());
        // Typed without a leading zero; it must still be read as March 18.
        User::Retype(f.DatePaid, "3/18/2024");
        User::Type(f.PayComment, "chk 2231");
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_EQ(CurrPo.Status, "PAID");
    EXPECT_EQ(CurrPo.Totals.Date[PoDatePaid], Day(2024, 3, 18));
    EXPECT_EQ(CurrPo.Totals.Date[PoDateClosed], Day(2024, 3, 18));
    // The comment keeps its lower case, unlike the vendor's invoice number in the header dialog.
    EXPECT_EQ(CurrPo.POPaymentComment, "chk 2231");
}

// The opening date is cleared first, so even an order left OPEN cannot be saved. The second half
// saves an ON ACCT order untouched and compares it with a copy taken before.
TEST_F(PoStatusTest, AMissingDateIsRefusedAndAnUnchangedSaveWritesNothing) {
    CurrPo.Totals.Date[PoDateOpen] = 0;
    frmPOStatus d;
    Run(d, [this](frmPOStatus& f) {
        EXPECT_EQ(f.DateOpened.Text(), "");
        ui_.ExpectMsgBox("Date is missing or invalid!", ui::vbOK);
        User::Click(f.cmdSave);
        EXPECT_TRUE(f.Visible());
        User::Click(f.cmdCancel);   // nothing typed in the comment: no question
    });
    EXPECT_FALSE(d.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Purchase Order Status");

    CurrPo.Status = "ON ACCT";
    CurrPo.Totals.Date[PoDateOpen] = Day(2024, 3, 5);
    CurrPo.Totals.Date[PoDateClosed] = Day(2024, 3, 10);
    CurrPo.POPaymentComment = "KEEP";
    const PurchaseOrderRec before = CurrPo;
    frmPOStatus same;
    Run(same, [](frmPOStatus& f) {
        // An order on account has no date of its own: both boxes show the closing date.
        EXPECT_EQ(f.DateOnAcct.Text(), "03/10/2024");
        EXPECT_EQ(f.DateClosed.Text(), "03/10/2024");
        User::Click(f.cmdSave);
    });
    EXPECT_TRUE(same.OkPressed);
    EXPECT_EQ(CurrPo.Status, before.Status);
    EXPECT_EQ(CurrPo.Totals, before.Totals);
}

// Escape and the Cancel button must ask the same question once a comment was typed. The answer No
// keeps the dialog open and Yes closes it.
TEST_F(PoStatusTest, CancelAfterACommentAsksFirst) {
    frmPOStatus d;
    Run(d, [this](frmPOStatus& f) {
        User::Type(f.PayComment, "X");
        ui_.ExpectMsgBox("Discard Changes?", ui::vbNo);
        User::Key(f, ui::vbKeyEscape);
        EXPECT_TRUE(f.Visible());
        ui_.ExpectMsgBox("Discard Changes?", ui::vbYes);
        User::Click(f.cmdCancel);
    });
    EXPECT_FALSE(d.OkPressed);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmPOStatus");
    // The discarded comment must not have reached the order.
    EXPECT_EQ(CurrPo.POPaymentComment, "");
}

// ---- wait notice -------------------------------------------------------------------------

class WaitNoticeTest : public PoTest {};

// PartIndex is -1 while the part is not found and its place in the part list, counted from 0, once
// it is. The dialog looks again as the test clock moves on, so Advance stands in for waiting.
TEST_F(WaitNoticeTest, ClosesWhenThePartTurnsUpAndGivesUpOnYes) {
    MakeParts({{"BP-4471", "PADS", 845, 1250}});
    frmMessage d;
    d.PartNumber = "BP-4471";
    ui_.ExpectModal<frmMessage>("frmMessage", [this](frmMessage& f) {
        EXPECT_EQ(f.PartIndex, -1);
        // The part is already in the list, so the notice must close by itself, without a click.
        ui_.Advance(15);
        EXPECT_FALSE(f.Visible());
    });
    d.Show(ui::vbModal);
    EXPECT_EQ(d.PartIndex, 0);
    d.Unload();

    frmMessage missing;
    missing.PartNumber = "NOPE";
    ui_.ExpectModal<frmMessage>("frmMessage", [this](frmMessage& f) {
        // However long the wait, a part that does not turn up neither closes the notice nor raises
        // a message; only the user can end it.
        ui_.Advance(1000);
        EXPECT_TRUE(f.Visible());
        ui_.ExpectMsgBox("Are you sure you wish to cancel the wait?", ui::vbNo);
        User::Click(f.cmdCancel);
        EXPECT_TRUE(f.Visible());
        ui_.ExpectMsgBox("Are you sure you wish to cancel the wait?", ui::vbYes);
        User::Key(f, ui::vbKeyEscape);
    });
    missing.Show(ui::vbModal);
    // After giving up, -1 tells the caller that there is no part.
    EXPECT_EQ(missing.PartIndex, -1);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Waiting...");
    missing.Unload();
}

// ---- part line dialog and sticker positions ----------------------------------------------

class PoPartTest : public PoTest {
protected:
    // Costs and prices are in cents. BP-4471 costs 10.00 and has list price 0, which the markup
    // test needs; RT-220 costs 8.00 and lists at 10.00. Three-wide labels are switched on because
    // sticker printing is refused without them.
    void SetUp() override {
        PoTest::SetUp();
        MakeParts({{"BP-4471", "FRONT BRAKE PADS", 1000, 0, 250000}, {"RT-220", "ROTOR", 800, 1000, 0}});
        common::SysRec.three_wide_labels = 'Y';
        common::ShopPrinters[common::LabelSlot].DeviceName = "Labels";
    }
    void Run(frmPOPart& d, std::function<void(frmPOPart&)> script) {
        ui_.ExpectModal<frmPOPart>("frmPOPart", std::move(script));
        d.Show(ui::vbModal);
    }
};

// Profit is list price less cost, 10.00 - 8.00 = 2.00, and the percentage is taken on the cost:
// 2.00 / 8.00 = 25%.
TEST_F(PoPartTest, AddingShowsThePartAndTheProfitOverCost) {
    ReadPart("RT-220");
    frmPOPart d;
    d.AddMode = true;
    Run(d, [](frmPOPart& f) {
        EXPECT_EQ(f.PartNumber.Text(), "RT-220");
        EXPECT_EQ(f.Description.Text(), "ROTOR");
        EXPECT_EQ(f.PartCost.Text(), "8.00");
        EXPECT_EQ(f.ListPrice.Text(), "10.00");
        EXPECT_EQ(f.ProfitAmt.Text(), "2.00");
        EXPECT_EQ(f.ProfitPct.Text(), "25.00%");
        User::Focus(f.PartCost);
        User::Key(f, ui::vbKeyF1);        // emptied; the profit takes the cost as 0
        User::Focus(f.ListPrice);
        EXPECT_EQ(f.PartCost.Text(), "");
        // With a cost of 0 there is nothing to divide by, so the percentage is shown as zero.
        EXPECT_EQ(f.ProfitPct.Text(), "0.00%");
        User::Type(f.QuantityOrdered, "4");
        User::Click(f.cmdSave);
    });
    EXPECT_TRUE(d.OkPressed);
    EXPECT_EQ(d.QuantityOrdered.Text(), "4");
}

// The markup depends on the exact text "0" and is worked out when the box is left. From a cost of
// 10.00 it gives 12.50, that is 25% more.
TEST_F(PoPartTest, AListPriceOfZeroIsTheCostWithTheRetailMarkup) {
    ReadPart("BP-4471");
    frmPOPart d;
    d.AddMode = true;
    Run(d, [](frmPOPart& f) {
        EXPECT_EQ(f.ListPrice.Text(), "0.00");
        User::Retype(f.ListPrice, "0.00");
        User::Focus(f.QuantityOrdered);
        EXPECT_EQ(f.ListPrice.Text(), "0.00");   // not "0": no markup
        User::Retype(f.ListPrice, "0");
        User::Focus(f.QuantityOrdered);
        EXPECT_EQ(f.ListPrice.Text(), "12.50");
        User::Click(f.cmdCancel);
    });
    EXPECT_FALSE(d.OkPressed);
}

// The line has its own prices, 7.00 and 9.00, while the part record says 8.00 and 10.00. F2 must
// bring back the record's list price and leave the cost of the line alone.
TEST_F(PoPartTest, ResetOfAChangedLineRestoresOnlyTheListPrice) {
    ReadPart("RT-220");
    frmPOPart d;
    d.AddMode = false;
    // Set before Show: when a line is changed the dialog keeps these texts and does not take the
    // part's prices over them.
    d.PartCost.SetText("7.00");
    d.ListPrice.SetText("9.00");
    Run(d, [](frmPOPart& f) {
        EXPECT_EQ(f.ProfitAmt.Text(), "2.00");
        User::Key(f, ui::vbKeyF2);
        EXPECT_EQ(f.PartCost.Text(), "7.00");
        EXPECT_EQ(f.ListPrice.Text(), "10.00");
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_TRUE(d.OkPressed);
}

// Positions are handed out downwards and wrap from 1 to 30. Three stickers starting at 2 take 2, 1
// and 30, which leaves 29 as the next position.
TEST_F(PoPartTest, StickersQueueFromTheChosenPositionAndTypedPricesStay) {
    ReadPart("RT-220");
    PartStickerQueue.NextPos = 2;
    frmPOPart d;
    d.AddMode = true;
    Run(d, [this](frmPOPart& f) {
        User::Retype(f.PartCost, "7.25");
        User::Retype(f.QuantityReceived, "3");
        ui_.ExpectModal<frm3x10Labels>("frm3x10Labels", [](frm3x10Labels& l) {
            // The option buttons count from 0 and the positions from 1, so index 1 is position 2.
            EXPECT_TRUE(l.optPosition[1].Value());   // position 2
            User::Click(l.cmdOK);
        });
        User::Click(f.cmdPrintStickers);
        // Going through the sticker dialog must not refill the cost from the part record, which
        // says 8.00.
        EXPECT_EQ(f.PartCost.Text(), "7.25");
        User::Click(f.cmdSave);
    });
    EXPECT_EQ(PartStickerQueue.Count, 3);
    EXPECT_EQ(PartStickerQueue.Positions[0], 2);
    EXPECT_EQ(PartStickerQueue.Positions[2], 30);
    EXPECT_EQ(PartStickerQueue.NextPos, 29);
    EXPECT_EQ(PartStickerQueue.PartNumbers[0], "RT-220");
    // OK only queues the stickers; nothing has gone to a printer yet.
    EXPECT_TRUE(printers_.Printed.empty());
}

// The other way out of the position dialog: the sticker is printed at once, the queue is emptied,
// and the next position returns to 30, the start of a new sheet.
TEST_F(PoPartTest, PrintImmediatelyPrintsTheQueueAtTheChosenPosition) {
    ReadPart("RT-220");
    NewOrder(1234, "Granite State Parts");
    frmPOPart d;
    d.AddMode = true;
    Run(d, [this](frmPOPart& f) {
        User::Retype(f.QuantityReceived, "1");
        ui_.ExpectModal<frm3x10Labels>("frm3x10Labels", [](frm3x10Labels& l) {
            User::Click(l.optPosition[11]);          // position 12
            User::Click(l.cmdImmediate);
        });
        User::Click(f.cmdPrintStickers);
        User::Click(f.cmdSave);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    EXPECT_EQ(PartStickerQueue.Count, 0);
    EXPECT_EQ(PartStickerQueue.NextPos, 30);
}

// Blank, zero, a letter and a number that is too large all get the same refusal, and the position
// dialog does not open for them.
TEST_F(PoPartTest, BadQuantitiesCancelAndTheCloseBoxQueueNothing) {
    ReadPart("RT-220");
    frmPOPart d;
    d.AddMode = true;
    Run(d, [this](frmPOPart& f) {
        for (const char* q : {"", "0", "x", "40000"}) {
            User::Retype(f.QuantityReceived, q);
            ui_.ExpectMsgBox("Can't print stickers - invalid quantity", ui::vbOK);
            User::Click(f.cmdPrintStickers);
        }
        User::Retype(f.QuantityReceived, "2");
        ui_.ExpectModal<frm3x10Labels>("frm3x10Labels", [](frm3x10Labels& l) {
            // Another position is picked before cancelling, so a next position still at 30 proves
            // that the pick was dropped.
            User::Click(l.optPosition[4]);
            User::Click(l.cmdCancel);
        });
        User::Click(f.cmdPrintStickers);
        ui_.ExpectModal<frm3x10Labels>("frm3x10Labels", [](frm3x10Labels& l) {
            User::Click(l.optPosition[4]);
            // The close box must be allowed and must count as Cancel.
            EXPECT_TRUE(User::CloseBox(l));
        });
        User::Click(f.cmdPrintStickers);
        User::Click(f.cmdCancel);
    });
    EXPECT_EQ(PartStickerQueue.Count, 0);
    EXPECT_EQ(PartStickerQueue.NextPos, 30);

    // Without three-wide labels the button answers with a message alone; no position dialog is
    // expected here.
    common::SysRec.three_wide_labels = 'N';
    frmPOPart tractor;
    tractor.AddMode = true;
    Run(tractor, [this](frmPOPart& f) {
        ui_.ExpectMsgBox("Tractor feed labels not implemented.\r\rYou need three-wide-labels in order to print.",
                         ui::vbOK);
        User::Click(f.cmdPrintStickers);
        User::Click(f.cmdCancel);
    });
    EXPECT_EQ(ui_.Messages().back().Title, "Print Part Stickers");
}

// One dialog object is shown twice without being unloaded. In add mode each showing takes number
// and cost from the part read last, while the quantity typed the first time stays at 2 for the
// second part.
TEST_F(PoPartTest, ASecondShowingForTheCorePartRefillsFromIt) {
    ReadPart("RT-220");
    frmPOPart d;
    d.AddMode = true;
    Run(d, [](frmPOPart& f) {
        User::Retype(f.QuantityOrdered, "2");
        User::Click(f.cmdSave);
    });
    ReadPart("BP-4471");
    Run(d, [](frmPOPart& f) {
        EXPECT_EQ(f.PartNumber.Text(), "BP-4471");
        EXPECT_EQ(f.PartCost.Text(), "10.00");
        EXPECT_EQ(f.QuantityOrdered.Text(), "2");
        User::Click(f.cmdSave);
    });
}

} // namespace
} // namespace purchasing::test
