// workorders/dialogs/frmWoPoNum_test.cpp -- the old-record number prompt and the work-order list's
// Find loop through it.
#include "workorders/dialogs/frmWoPoNum.h"

#include "workorders/WoTestShop.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/frmWOList.h"

namespace workorders::test {
namespace {

using ui::User;

using WoPoNumTest = WoShopTest;

// Drives the number prompt through simulated keys and clicks, first alone in both modes and at its
// smallest size, then from the work-order list. Each modal window is scripted before the step that
// opens it, because Show does not return until the script has closed the window. Scripts and
// message boxes are expected in the order they will appear, and the state left on the form is
// checked after Show returns.
TEST_F(WoPoNumTest, WorkOrderModeTakesDigitsOnlyAndRefusesBlankOrZero) {
    frmWoPoNum p;
    p.WoMode = true;
    ui_.ExpectModal<frmWoPoNum>("frmWoPoNum", [this](frmWoPoNum& d) {
        EXPECT_EQ(d.Caption, "Enter WO Number");
        EXPECT_EQ(d.Label1.Caption, "Workorder Number");
        EXPECT_FALSE(d.Frame1.Visible);
        User::Type(d.WoPoNum, "1a2");
        // The letter is swallowed with one beep, and the digits on either side of it stay.
        EXPECT_EQ(d.WoPoNum.Text(), "12");
        EXPECT_EQ(ui_.Beeps(), 1);
        User::Key(d, ui::vbKeyF1);   // F1 in the box empties it
        // Blank, spaces and zeros share one message, and the prompt stays open after each.
        for (const char* refused : {"", "   ", "000"}) {
            User::Retype(d.WoPoNum, refused);
            ui_.ExpectMsgBox("WO number can not be blank or zero.", ui::vbOK);
            User::Click(d.cmdOK);
            EXPECT_TRUE(d.Visible());
        }
        User::Retype(d.WoPoNum, "99999999999");
        ui_.ExpectMsgBox("WO number can not be greater than 2147483647.", ui::vbOK);
        // Return reaches the same OK check as a click; F10 below does so with a number that
        // passes.
        User::Key(d, ui::vbKeyReturn);
        User::Retype(d.WoPoNum, "0042");
        User::Key(d, ui::vbKeyF10);
    });
    p.Show(ui::vbModal);
    EXPECT_TRUE(p.OkPressed);
    // The box takes its title from the caption Form_Load set, not from the constructor's "Enter
    // WO/PO Number".
    EXPECT_EQ(ui_.Messages().at(0).Title, "Enter WO Number");
    int32_t n = 0;
    // The text can still be read because OK only hid the form; the leading zeros of "0042" drop
    // out.
    EXPECT_TRUE(ReadOrderNumber(p.WoPoNum.Text(), n));
    EXPECT_EQ(n, 42);
    p.Unload();
}

// The outer minimum less the title bar left the buttons' lower edge cut off.
TEST_F(WoPoNumTest, AtItsSmallestThePromptHoldsItsButtons) {
    frmWoPoNum p;
    // A size far below the minimum makes the form fall back to its smallest allowed size.
    User::Resize(p, 1, 1);
    for (const ui::CommandButton* b : {&p.cmdOK, &p.cmdCancel}) {
        EXPECT_LE(b->Top + b->Height, p.ScaleHeight()) << b->Name;
        EXPECT_LE(b->Left + b->Width, p.ScaleWidth()) << b->Name;
    }
}

TEST_F(WoPoNumTest, PurchaseOrderModeSwitchesBetweenNumberAndInvoice) {
    frmWoPoNum p;
    p.WoMode = false;
    ui_.ExpectModal<frmWoPoNum>("frmWoPoNum", [](frmWoPoNum& d) {
        EXPECT_EQ(d.Caption, "Enter PO Number");
        EXPECT_EQ(d.Label1.Caption, "Paid Purchase Order Number");
        User::Click(d.optINV);
        EXPECT_EQ(d.Label1.Caption, "Vendor Invoice Number");
        User::Type(d.WoPoNum, "inv-7");
        // Letters pass in invoice mode and are turned to upper case.
        EXPECT_EQ(d.WoPoNum.Text(), "INV-7");
        User::Click(d.optPO);   // not a number: emptied
        EXPECT_EQ(d.WoPoNum.Text(), "");
        User::Type(d.WoPoNum, "123");
        User::Click(d.optINV);
        User::Click(d.optPO);   // digits are kept
        EXPECT_EQ(d.WoPoNum.Text(), "123");
        User::Click(d.optINV);
        User::Retype(d.WoPoNum, "");
        User::Click(d.cmdOK);   // an empty invoice number is taken
    });
    p.Show(ui::vbModal);
    EXPECT_TRUE(p.OkPressed);
    EXPECT_TRUE(p.optINV.Value());
    p.Unload();
}

TEST_F(WoPoNumTest, TheListsFindLoopShowsEachOrderReadOnlyAndEndsOnTheCloseBox) {
    // A filed order gives the loop one number it can find, next to 999, which it cannot.
    const int32_t number = FileOrder("FOUND");
    frmWOList list;
    int views = 0;
    ui_.ExpectModal<frmWOList>("frmWOList", [&](frmWOList& l) {
        ui_.ExpectModal<frmWoPoNum>("frmWoPoNum", [](frmWoPoNum& d) {
            User::Type(d.WoPoNum, "999");
            User::Click(d.cmdOK);
        });
        ui_.ExpectMsgBox("Workorder #999 not found.", ui::vbOK);
        ui_.ExpectModal<frmWoPoNum>("frmWoPoNum", [&](frmWoPoNum& d) {
            EXPECT_EQ(d.WoPoNum.Text(), "999");   // the same prompt comes back with its number
            User::Retype(d.WoPoNum, std::to_string(number));
            User::Click(d.cmdOK);
        });
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& e) {
            EXPECT_TRUE(e.ViewOnly);
            EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, number);
            ++views;
            User::CloseBox(e);
        });
        // After the view closes the loop asks once more; the close box counts as Cancel and ends
        // it.
        ui_.ExpectModal<frmWoPoNum>("frmWoPoNum", [](frmWoPoNum& d) { User::CloseBox(d); });
        // Ctrl+Insert starts the Find loop, which runs through all the windows scripted above
        // before the list's own Cancel is clicked.
        User::Key(l, ui::vbKeyInsert, ui::vbCtrlMask);
        User::Click(l.btnWOListCancel);
    });
    list.Show(ui::vbModal);
    list.Unload();
    // Only the found order opened the editor; 999 ended at its message.
    EXPECT_EQ(views, 1);
}

} // namespace
} // namespace workorders::test
