// workorders/dialogs/frmPickAPo_test.cpp -- parts from purchase orders: the order grid with its
// reference filter, and the unit-by-unit pick against the stock on hand.
#include "workorders/dialogs/frmPickAPo.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "stores/PoFile.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;

// Plays the operator in the purchase-order part picker and checks what comes back. Each test
// writes its orders to file, hands ui_ a handler for the expected modal dialog, and then calls
// PickPartsFromPos, which shows the dialog and so runs the handler. Checks inside the handler look
// at labels, lists and the order table; those after the call look at the return value and the
// picked rows. The order being built and the links are global state, so SetUp and TearDown reset
// them around each test. A message box has to be announced before the click or key that raises it.
class PickAPoTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        PurchaseOrders::ResetPurchaseOrderState();
        PurchaseOrders::PoLinksLoaded = false;
        // The third value is the stock the picks draw on: 3 brake pads, 1 rotor and 0 of NONE
        // LEFT. A part missing here, such as NOT STOCKED, has no stock entry at all, which the
        // dialog shows as -1 and not 0.
        MakeParts({{"BRAKE PAD", "FRONT PADS", 3, {100, 150, 180, 200}, "", 0},
                   {"ROTOR", "FRONT ROTOR", 1, {900, 1000, 1100, 1200}, "", 0},
                   {"NONE LEFT", "OUT OF STOCK", 0, {10, 10, 10, 10}, "", 0}});
        // The reference test links a purchase order to this number and expects the dialog to open
        // already filtered on it.
        WorkOrders::CurrWo.WorkorderNumber = 45;
        WorkOrders::CurrWo.Customer.CustomerNumber = 77;
    }
    void TearDown() override {
        // Cleared on the way out too, so that links saved by one test do not count as loaded in
        // the next.
        PurchaseOrders::PoLinksLoaded = false;
        WoDialogTest::TearDown();
    }
    // A purchase order on file with these part lines.
    static void MakePo(int32_t number, const std::string& vendor, const std::string& status,
                       const std::vector<std::string>& parts, const std::string& invoice = "") {
        // CurrPo is one shared record: it is emptied first, so nothing of the previous order gets
        // into this one, and filled completely before the two writes below, which take no
        // argument.
        PurchaseOrders::ClearPo();
        PurchaseOrders::CurrPo.PONumber = number;
        PurchaseOrders::CurrPo.Status = status;
        PurchaseOrders::CurrPo.Vendor.VendorName = vendor;
        // Without an invoice argument the number is built from the order's: 101 gives INV101, the
        // text the caption checks look for.
        PurchaseOrders::CurrPo.VendorInvoiceNumber = invoice.empty() ? "INV" + std::to_string(number) : invoice;
        PurchaseOrders::CurrPo.Parts.clear();
        for (const std::string& p : parts)
            PurchaseOrders::CurrPo.Parts.push_back({p, "DESC " + p, 1, 1, 100, 0, "N"});
        // The "done" row closes the part list. It is not offered as a part: an order made with
        // four parts shows four rows in PoPartList.
        PurchaseOrders::CurrPo.Parts.push_back({"done", "", 0, 0, 0, 0, ""});
        PurchaseOrders::WriteActivePoFile();
        PurchaseOrders::WritePOFile();
    }
    static void Link(int32_t po, const std::string& type, int32_t num, const std::string& name) {
        PurchaseOrders::GetPOLink(po);   // loads the links
        // Both numbers are stored as six digits, so work order 45 becomes 000045, the form in
        // which the reference text shows it. The record is filled after the lookup above and
        // before SavePOLink, which takes no argument.
        PurchaseOrders::CurrPoLink = PurchaseOrders::PoLinkRec{basic::Format(po, "000000"), type, basic::Format(num, "000000"), name};
        PurchaseOrders::SavePOLink();
    }
    // Finds a row by its part number, the first 21 characters trimmed, or gives -1. Tests look the
    // row up again before each pick, so they do not depend on the order of the list.
    static int RowOf(const ui::ListBox& l, const std::string& part) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (basic::Trim(basic::Left(l.List(i), 21)) == part) return i;
        return -1;
    }
};

TEST_F(PickAPoTest, APartIsPickedNoMoreOftenThanItIsInStock) {
    // One part for each case: several in stock, a single one, none, and no stock entry.
    MakePo(101, "ACME PARTS", "CLOSED", {"BRAKE PAD", "ROTOR", "NONE LEFT", "NOT STOCKED"});
    std::vector<std::string> picked;
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [this](frmPickAPo& d) {
        EXPECT_EQ(d.lblPO.Caption, "000101 ACME PARTS # INV101");
        ASSERT_EQ(d.PoPartList.ListCount(), 4);
        EXPECT_EQ(d.PoPartList.List(RowOf(d.PoPartList, "NOT STOCKED")).substr(21, 7), "     -1");
        // Three picks use up the stock of 3, so the quantity, seven characters wide after the part
        // number, ends at 0.
        for (int k = 0; k < 3; ++k) {
            User::Pick(d.PoPartList, RowOf(d.PoPartList, "BRAKE PAD"));
            User::Click(d.cmdPick1);
        }
        EXPECT_EQ(d.PoPartList.List(RowOf(d.PoPartList, "BRAKE PAD")).substr(21, 7), "      0");
        // The fourth unit is refused, and so are parts without stock or not stocked at all.
        ui_.ExpectMsgBox("Available quantity for BRAKE PAD is 0.", ui::vbOK);
        User::Pick(d.PoPartList, RowOf(d.PoPartList, "BRAKE PAD"));
        User::Click(d.cmdPick1);
        ui_.ExpectMsgBox("Available quantity for NONE LEFT is 0.", ui::vbOK);
        User::Pick(d.PoPartList, RowOf(d.PoPartList, "NONE LEFT"));
        User::Click(d.cmdPick1);
        ui_.ExpectMsgBox("Available quantity for NOT STOCKED is -1.", ui::vbOK);
        User::Pick(d.PoPartList, RowOf(d.PoPartList, "NOT STOCKED"));
        User::Click(d.cmdPick1);
        // The three refused picks added nothing; only the three brake pads are there.
        EXPECT_EQ(d.WoPartList.ListCount(), 3);
        // A unit given back can be picked again.
        User::Pick(d.WoPartList, 0);
        User::Click(d.cmdUnpick1);
        EXPECT_EQ(d.PoPartList.List(RowOf(d.PoPartList, "BRAKE PAD")).substr(21, 7), "      1");
        // The rotor goes in before the last brake pad on purpose. Picked as pad, pad, rotor, pad,
        // the rows must come back as three pads and then the rotor, which shows that they are
        // sorted.
        User::Pick(d.PoPartList, RowOf(d.PoPartList, "ROTOR"));
        User::Click(d.cmdPick1);
        User::Pick(d.PoPartList, RowOf(d.PoPartList, "BRAKE PAD"));
        User::Click(d.cmdPick1);
        User::Click(d.cmdOK);
    });
    ASSERT_TRUE(PickPartsFromPos(picked));
    ASSERT_EQ(picked.size(), 4u);   // sorted: the units of one part stand together
    EXPECT_EQ(basic::Trim(picked[0].substr(0, 21)), "BRAKE PAD");
    EXPECT_EQ(basic::Trim(picked[2].substr(0, 21)), "BRAKE PAD");
    EXPECT_EQ(basic::Trim(picked[3].substr(0, 21)), "ROTOR");
    for (const ui::Message& m : ui_.Messages()) EXPECT_EQ(m.Title, "frmPickAPo");
}

TEST_F(PickAPoTest, TheSamePartOnTwoOrdersSharesItsStock) {
    MakePo(101, "ACME PARTS", "CLOSED", {"ROTOR"});
    MakePo(102, "BETA SUPPLY", "ON ACCT", {"ROTOR"});
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [this](frmPickAPo& d) {
        // The first order's parts are listed as soon as the dialog opens, so this pick needs no
        // OpenCurrentPo.
        User::Pick(d.PoPartList, 0);
        User::Click(d.cmdPick1);
        // The other order's line offers what is left.
        d.PoTable.MoveLast();
        // Fills the caption and part list from the table's current row, now order 102. The only
        // rotor went to order 101, so this line must offer 0.
        d.OpenCurrentPo();
        EXPECT_EQ(d.lblPO.Caption, "000102 BETA SUPPLY # INV102");
        ui_.ExpectMsgBox("Available quantity for ROTOR is 0.", ui::vbOK);
        User::Pick(d.PoPartList, 0);
        User::Click(d.cmdPick1);
        EXPECT_EQ(d.WoPartList.ListCount(), 1);
        User::Click(d.cmdOK);
    });
    std::vector<std::string> picked;
    EXPECT_TRUE(PickPartsFromPos(picked));
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(PickAPoTest, OpenAndPaidOrdersAreNotListedAndTheLinksFillTheReference) {
    MakePo(101, "ACME PARTS", "CLOSED", {"ROTOR"});
    MakePo(102, "BETA SUPPLY", "ON ACCT", {"ROTOR"});
    MakePo(103, "OPEN VENDOR", "OPEN", {"ROTOR"});
    MakePo(104, "PAID VENDOR", "PAID", {"ROTOR"});
    // The apostrophe is also the quote mark of the filter expression, so the single row found at
    // the start shows that such a name can be filtered on.
    Link(102, "W", 45, "O'NEIL,PAT");
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [](frmPickAPo& d) {
        EXPECT_EQ(d.txtRef.Text(), "WO # 000045 O'NEIL,PAT");   // the order's own purchase order
        EXPECT_EQ(d.PoTable.RecordCount(), 1);
        User::Retype(d.txtRef, "");
        // With the reference empty, the closed and the on-account order remain; 103 and 104 are
        // left out by their status.
        EXPECT_EQ(d.PoTable.RecordCount(), 2);
        User::Type(d.txtVendor, "be");
        EXPECT_EQ(d.PoTable.RecordCount(), 1);
        EXPECT_EQ(d.PoTable["Vendor"].Text(), "BETA SUPPLY");
        // A text ending in a wildcard leaves the list as it was.
        d.txtVendor.SetText("A%");
        EXPECT_EQ(d.PoTable.RecordCount(), 1);
        User::Retype(d.txtVendor, "");
        User::Click(d.Check1);
        EXPECT_EQ(d.Check1.Value(), 1);
        EXPECT_EQ(d.PoTable.RecordCount(), 1);
        // The box is cleared again so that both orders are there to be sorted.
        User::Click(d.Check1);
        // Header clicks: PONum ascending, then descending.
        d.SortBy("PONum");
        EXPECT_EQ(d.lblSort.Caption, "Sorted by PONum");
        // A second call for the same column turns the order round, which puts 000102 ahead of
        // 000101.
        d.SortBy("PONum");
        EXPECT_EQ(d.lblSort.Caption, "Sorted by PONum Desc");
        d.PoTable.MoveFirst();
        EXPECT_EQ(d.PoTable["PONum"].Text(), "000102");
        User::Click(d.cmdCancel);
    });
    std::vector<std::string> picked;
    EXPECT_FALSE(PickPartsFromPos(picked));
}

TEST_F(PickAPoTest, TheWidestVendorInvoiceAndLinkShowWholeAtTheLeastWidth) {
    // A vendor's name and an invoice number at their stored widths, a customer's name at 32.
    MakePo(105, "CONSOLIDATED FLEET PARTS SUPPLY", "CLOSED", {"ROTOR"}, "MDW-440882");
    Link(105, "W", 999999, "DE LA CRUZ WHITFIELD,MARY ELIZAB");
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [](frmPickAPo& d) {
        User::Retype(d.txtRef, "");
        ASSERT_EQ(d.PoTable.RecordCount(), 1);
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(d.DataGrid1.Columns(c).Whole) << c;
        EXPECT_EQ(ui::CheckForm(d), std::vector<std::string>{});
        // Shrunk as far as it goes, the window still holds each text whole.
        d.Move(d.Left(), d.Top(), 0, d.Height());
        // A width of 0 was asked for; the form must stop at its own least width.
        EXPECT_GE(d.Width(), 9720);
        EXPECT_EQ(ui::CheckForm(d), std::vector<std::string>{});
        User::Click(d.cmdCancel);
    });
    std::vector<std::string> picked;
    EXPECT_FALSE(PickPartsFromPos(picked));
}

TEST_F(PickAPoTest, CancelWithPickedUnitsAsksAndOkWithNoneIsCancel) {
    MakePo(101, "ACME PARTS", "CLOSED", {"ROTOR"});
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [this](frmPickAPo& d) {
        User::Pick(d.PoPartList, 0);
        User::Click(d.cmdPick1);
        // Answering No has to leave the dialog open with the picked unit still in it; only the Yes
        // further down lets it close.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Key(d, ui::vbKeyEscape);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.WoPartList.ListCount(), 1);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Click(d.cmdCancel);
    });
    std::vector<std::string> picked;
    EXPECT_FALSE(PickPartsFromPos(picked));
    // F10 is the OK key. With no unit picked the call returns false, just as after Cancel.
    ui_.ExpectModal<frmPickAPo>("frmPickAPo", [](frmPickAPo& d) { User::Key(d, ui::vbKeyF10); });
    EXPECT_FALSE(PickPartsFromPos(picked));
    EXPECT_TRUE(picked.empty());
}

} // namespace
} // namespace workorders::test
