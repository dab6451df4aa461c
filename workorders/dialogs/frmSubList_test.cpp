// workorders/dialogs/frmSubList_test.cpp -- the purchase-order sublet picker.
#include "workorders/dialogs/frmSubList.h"

#include "platform/files/Files.h"
#include "platform/ui/User.h"
#include "stores/PoFile.h"
#include "stores/PoSublets.h"
#include "stores/PurchaseOrders.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using ui::User;

// The fixture writes purchase orders to the data folder and lets a scripted operator work the
// picker over them. A test first makes its orders with Standard, next queues the dialog script and
// any message answers, and only then calls PickPoSublet, which opens the dialog and so runs the
// script. What the operator chose comes back in a SubletChoice. The orders are built in the shared
// PurchaseOrders::CurrPo, so SetUp resets that state for the next test. The column test at the end
// parses a single line and needs neither files nor a dialog.
class SubListTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        PurchaseOrders::ResetPurchaseOrderState();
    }
    struct Sub {
        std::string vendor, invoice;
        int32_t cost, price;
        std::string desc;
    };
    // Builds the order in the shared CurrPo and writes it out from there, so CurrPo still holds
    // the last order made when the test goes on.
    static void MakePo(int32_t number, const std::string& status, const std::vector<Sub>& subs) {
        PurchaseOrders::ClearPo();
        PurchaseOrders::CurrPo.PONumber = number;
        PurchaseOrders::CurrPo.Status = status;
        PurchaseOrders::CurrPo.Vendor.VendorName = "ACME";
        PurchaseOrders::CurrPo.Sublets.clear();
        for (const Sub& s : subs) PurchaseOrders::CurrPo.Sublets.push_back({s.vendor, s.invoice, s.cost, s.price, s.desc, "N"});
        // A "done" row with no amounts follows the sublets of each order. The lists expected below
        // have no row for it.
        PurchaseOrders::CurrPo.Sublets.push_back({"done", "", 0, 0, "", ""});
        PurchaseOrders::WriteActivePoFile();
        PurchaseOrders::WritePOFile();
    }
    // Order 101 brings one priced and one free sublet, and the other three one priced sublet each
    // under a different status. Only TURN ROTORS of 101 and the one of 1234567 qualify, which with
    // the fixed first row makes three rows.
    void Standard() {
        MakePo(101, "CLOSED", {{"MACHINE SHOP INC", "MS-77", 4000, 6000, "TURN ROTORS"},
                               {"FREE WORK", "", 0, 0, "NO CHARGE"}});
        MakePo(102, "OPEN", {{"OPEN SHOP", "", 100, 200, "NOT YET CLOSED"}});
        MakePo(103, "PAID", {{"PAID SHOP", "", 100, 200, "ALREADY PAID"}});
        MakePo(1234567, "ON ACCT", {{"RADIATOR PLUS", "R1", 9000, 1234567, "RECORE RADIATOR"}});
    }
};

TEST_F(SubListTest, PricedSubletsOfClosedAndOnAccountOrdersAreListed) {
    Standard();
    ui_.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        ASSERT_EQ(d.POSubletList.ListCount(), 3);
        EXPECT_EQ(d.POSubletList.List(0), "New Sublet (No Purchase Order)");
        // The number is padded to six digits, the vendor cut to ten characters and the price set
        // right in seven.
        EXPECT_EQ(d.POSubletList.List(1), "000101 MACHINE SH   60.00 TURN ROTORS");
        // Values too long for their column lose their end: order 1234567 shows as 123456, and
        // 1234567 cents, or 12345.67, as 12345.6.
        EXPECT_EQ(d.POSubletList.List(2), "123456 RADIATOR P 12345.6 RECORE RADIATOR");
        User::Pick(d.POSubletList, 1);
        User::Key(d, ui::vbKeyF10);
    });
    SubletChoice c;
    ASSERT_TRUE(PickPoSublet(c));
    EXPECT_EQ(c.Vendor, "MACHINE SHOP INC");
    EXPECT_EQ(c.VendorInvoice, "MS-77");
    EXPECT_EQ(c.Cost, 4000);
    EXPECT_EQ(c.Price, 6000);
    EXPECT_EQ(c.Desc[0], "TURN ROTORS");
    EXPECT_EQ(c.Desc[1], "");
    EXPECT_EQ(c.Taxable, "Yes");
}

TEST_F(SubListTest, NewSubletIsEmptyTaxedAsTheCustomerAndCancelKeepsTheChoice) {
    Standard();
    WorkOrders::CurrWo.Customer.TaxIDNumber = "EX-1";
    ui_.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        // This raises the message queued below and leaves the dialog open, so the next pick still
        // reaches it.
        User::DblClick(d.POSubletList);   // nothing chosen yet
        User::Pick(d.POSubletList, 0);
        User::DblClick(d.POSubletList);
    });
    ui_.ExpectMsgBox("You must select an item first.", ui::vbOK);
    SubletChoice c;
    // A value set beforehand shows that choosing the new sublet empties the vendor instead of
    // leaving it alone.
    c.Vendor = "KEPT";
    ASSERT_TRUE(PickPoSublet(c));
    EXPECT_EQ(c.Vendor, "");
    EXPECT_EQ(c.Price, 0);
    EXPECT_EQ(c.Taxable, "No");
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmSubList");

    c.Vendor = "KEPT";
    ui_.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        User::Pick(d.POSubletList, 1);
        User::Key(d, ui::vbKeyEscape);
    });
    EXPECT_FALSE(PickPoSublet(c));
    EXPECT_EQ(c.Vendor, "KEPT");
}

TEST_F(SubListTest, AWorkFileOpenElsewhereIsStillReadAndAMissingOneAsksRetryOrCancel) {
    Standard();
    // Another workstation is reading order 101: the picker reads it beside it.
    int other = files::NoFile;
    // The file name carries the order number padded to seven digits. The handle stays open until
    // PickPoSublet has returned, otherwise nothing would be shared.
    files::Open(common::DataDir + "I0000101.pvn", files::Mode::Input, files::Access::Read, files::Lock::Write, other);
    ui_.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        EXPECT_EQ(d.POSubletList.ListCount(), 3);
        User::Click(d.cmdCancel);
    });
    SubletChoice c;
    PickPoSublet(c);
    files::Close(other);

    // The order is still known but its detail file is gone, so reading it fails with error 53.
    // Answering Cancel skips it, and the list keeps the new-sublet row and the one of order 101.
    std::filesystem::remove(common::DataDir + "I1234567.pvn");
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Purchase Order detail file (I1234567.pvn) locked by another user.\r"
                            "Click RETRY to try again, or CANCEL to skip.");
        EXPECT_EQ(m.Title, "zGetOpenPOSublets Error 53: File not found");
        return ui::vbCancel;
    });
    ui_.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        EXPECT_EQ(d.POSubletList.ListCount(), 2);   // what was read before stays
        User::Click(d.cmdCancel);
    });
    PickPoSublet(c);
}

TEST(PoSublets, ALineIsReadByItsColumns) {
    // The columns are 31 characters of vendor (12 + 19 blanks), 10 of invoice, 12 each of cost and
    // price, then the description, of which 64 of the 70 characters are kept.
    const std::string line = std::string("MACHINE SHOP") + std::string(19, ' ') + "MS-77     " +
                             "        4000" + "        6000" + std::string(70, 'D');
    const PurchaseOrders::PoSubletLine s = PurchaseOrders::ParsePoSubletLine(line);
    EXPECT_EQ(s.Vendor, "MACHINE SHOP");
    EXPECT_EQ(s.VendorInvoice, "MS-77");
    EXPECT_EQ(s.Cost, 4000);
    EXPECT_EQ(s.Price, 6000);
    EXPECT_EQ(s.Description, std::string(64, 'D'));
}

} // namespace
} // namespace workorders::test
