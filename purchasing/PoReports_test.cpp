// purchasing/PoReports_test.cpp -- the payables, paid purchase-order, mark-paid and vendor
// list reports on a fixture of orders, against totals worked out by hand.
#include "platform/basic/Bytes.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/User.h"
#include "purchasing/PoReports.h"
#include "purchasing/PoTestFixture.h"
#include "purchasing/frmMarkPOsPaid.h"
#include "purchasing/frmPaidPO.h"
#include "purchasing/frmPayables.h"
#include "purchasing/frmVendorPrint.h"
#include "common/FixedText.h"

namespace purchasing::test {
namespace {

using ui::User;

// Orders are written to the data files through the shared CurrPo, and a window then reads them
// back. ExpectModal registers a script that plays the user while Show runs; the checks after Show
// read the window's list and sums, which remain until Unload. The expected texts take today to be
// 03/20/2024, and amounts are in cents, so 10750 prints as 107.50.
class ReportsTest : public PoTest {
protected:
    void SetUp() override {
        PoTest::SetUp();
        FixtureCompany();
        // The count is a global that outlives a test, so it is put back to -1 before this test's
        // vendors are made.
        Vendors::VendorCount = -1;
        // The third vendor has no orders, so a window that counted all vendors instead of those
        // with payables would show 3 and not 2.
        MakeVendors({Vendor("Granite State Parts"), Vendor("Seacoast Supply"), Vendor("Unused Vendor")});
    }

    struct Order {
        int32_t Number;
        const char* Vendor;
        const char* Status;
        int32_t Closed;   // day number
        const char* Invoice;
        int32_t Parts, Sublet, Tax, Ship, Total;
    };
    // Orders enter the index in the sequence given here, and some tests rely on it: the first one
    // stored takes slot 0. Closed is 0 for an order without a closing date.
    void StoreOrders(const std::vector<Order>& orders) {
        for (const Order& o : orders) {
            NewOrder(o.Number, o.Vendor);
            CurrPo.Status = o.Status;
            CurrPo.VendorInvoiceNumber = o.Invoice;
            PoTotalsRec& t = CurrPo.Totals;
            t.Date[PoDateClosed] = o.Closed;
            t.Cost[PoParts] = o.Parts;
            t.Cost[PoSublet] = o.Sublet;
            t.POInputTax = o.Tax;
            t.POShipping = o.Ship;
            t.POInputTotal = o.Total;
            StoreNewOrder();
        }
    }
    // The payables fixture: two vendors' closed and on-account orders, one open, one closed
    // before the range and one PAID still in the index.
    void PayablesFixture() {
        // Four orders are payable (1001, 1002, 1003 and 1005), and three of them closed in the
        // March range. In 1001 the parts, tax and shipping add up to the total: 10000 + 500 + 250
        // = 10750.
        StoreOrders({{1001, "Granite State Parts", "CLOSED", Day(2024, 3, 10), "B2", 10000, 0, 500, 250, 10750},
                     {1002, "Granite State Parts", "ON ACCT", Day(2024, 3, 12), "A1", 2000, 500, 0, 0, 2500},
                     {1003, "Seacoast Supply", "CLOSED", Day(2024, 3, 15), "X9", 4000, 0, 0, 0, 4000},
                     {1004, "Granite State Parts", "OPEN", 0, "", 700, 0, 0, 0, 700},
                     {1005, "Granite State Parts", "CLOSED", Day(2024, 2, 1), "OLD", 900, 0, 0, 0, 900},
                     {1006, "Seacoast Supply", "PAID", Day(2024, 3, 11), "P1", 300, 0, 0, 0, 300}});
    }

    static std::vector<std::string> Lines(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }
    // Gives the first row that begins with the prefix, or -1. A marker row is found this way too,
    // so the prefix must not also begin an earlier row.
    static int IndexOf(const ui::ListBox& list, const std::string& prefix) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i).compare(0, prefix.size(), prefix) == 0) return i;
        return -1;
    }
    // Each amount takes ten characters, a space and nine right-aligned, so the five columns fill
    // 50.
    static std::string Amounts9(std::initializer_list<const char*> a) {
        std::string s;
        for (const char* x : a) s += " " + RSet(x, 9);
        return s;
    }
};

// ---- payables ----------------------------------------------------------------------------

TEST_F(ReportsTest, PayablesListsClosedAndOnAccountOrdersByVendorWithHandComputedTotals) {
    PayablesFixture();
    frmPayables f;
    ui_.ExpectModal<frmPayables>("frmPayables", [](frmPayables& w) {
        // Counted before a range is chosen: the February order 1005 is included, while the OPEN
        // 1004 and the PAID 1006 are not.
        EXPECT_EQ(w.lblTotals.Caption, "4 Closed POs for 2 Vendors");
        EXPECT_EQ(w.VendList.List(0), " All");
        // Nothing has been viewed yet, so there is no list to print.
        EXPECT_FALSE(w.cmdPrint.Enabled);
        User::Type(w.DateStart, "3/1/2024");
        User::Type(w.DateStop, "*");
        EXPECT_EQ(w.DateStop.Text(), "03/20/2024");
        User::Key(w, ui::vbKeyF10);
        // The caption changes once the report has run.
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);

    const std::vector<std::string> lines = Lines(f.List1);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], LSet("Harbor Street Auto", 33) + LSet("Payables Outstanding", 34) + LSet("03/20/2024", 11) +
                            "  Page 1");
    EXPECT_EQ(lines[2], "Date Range: 03/01/2024 through 03/20/2024  Vendor: All");
    EXPECT_EQ(lines[3], "Report sorted by Vendor, Invoice Number");
    EXPECT_EQ(lines[6], "Date       P.O. # Vendor                         Number    " +
                            std::string("      Cost      Cost       Tax  Shipping     Total"));
    // Granite: invoice A1 (1002) before B2 (1001); 1001's total holds tax and shipping.
    const std::vector<std::string> expected = {
        "03/12/2024 001002 " + LSet("Granite State Parts", 30) + " " + LSet("A1", 10) + Amounts9({"20.00", "5.00", "0.00", "0.00", "25.00"}),
        "03/10/2024 001001 " + LSet("Granite State Parts", 30) + " " + LSet("B2", 10) +
            Amounts9({"100.00", "0.00", "5.00", "2.50", "107.50"}) + " ***",
        std::string(10, '=') + " ====== " + std::string(30, '=') + " ========== ========= ========= ========= ========= =========",
        LSet("", 10) + " " + LSet("", 6) + " " + LSet("Granite State Parts", 30) + "   Totals  " +
            Amounts9({"120.00", "5.00", "5.00", "2.50", "132.50"}),
        "",
        "03/15/2024 001003 " + LSet("Seacoast Supply", 30) + " " + LSet("X9", 10) + Amounts9({"40.00", "0.00", "0.00", "0.00", "40.00"}),
    };
    // Order lines start at row 8, below the heading. The comparison runs through Granite's totals
    // and the blank row to Seacoast's first order, so it also holds the vendor break in place.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[8 + i], expected[i]) << i;
    // The two vendors' sums added: 120.00 + 40.00 parts and 132.50 + 40.00 total. The February
    // order's 9.00 must not be among them.
    EXPECT_EQ(lines.back(), LSet("", 17) + " " + LSet("Grand Totals", 30) + " " + LSet("", 10) +
                                Amounts9({"160.00", "5.00", "5.00", "2.50", "172.50"}));
    // The same sums in cents, in the sequence of the columns: parts, sublet, tax, shipping, total.
    EXPECT_EQ(f.GrandSums(), (std::array<int64_t, 5>{16000, 500, 500, 250, 17250}));
    f.Unload();
}

// Enter in the range boxes: a date is written back and the focus moves on; an empty end
// box becomes today in the payables but stays empty in the mark-paid run, which requires
// it; a date past the day numbers the files hold is refused like any other bad text.
TEST_F(ReportsTest, TheRangeBoxesCheckOnEnterAndMoveOn) {
    PayablesFixture();
    frmPayables f;
    ui_.ExpectModal<frmPayables>("frmPayables", [this](frmPayables& w) {
        User::Type(w.DateStart, "3/1/2024");
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.DateStart.Text(), "03/01/2024");
        EXPECT_EQ(w.ActiveControl(), &w.DateStop);
        // The end box was left empty, and the check made on leaving it fills in today.
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.DateStop.Text(), "03/20/2024");
        EXPECT_EQ(w.ActiveControl(), &w.VendList);
        // A valid date, so only the day-number limit can refuse it; the focus then has to stay in
        // the box.
        User::Retype(w.DateStart, "1/1/2300");
        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.DateStart);
        // F1 empties the refused box, and an empty start box is accepted.
        User::Key(w, ui::vbKeyF1);
        EXPECT_EQ(w.DateStart.Text(), "");
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    f.Unload();

    frmMarkPOsPaid m;
    ui_.ExpectModal<frmMarkPOsPaid>("frmMarkPOsPaid", [this](frmMarkPOsPaid& w) {
        // The same key on an empty end box, but in a window whose range does not turn a blank into
        // today: the box stays empty and the focus still moves on.
        User::Focus(w.DateStop);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.DateStop.Text(), "");
        EXPECT_EQ(w.ActiveControl(), &w.VendList);
        // This text is no date at all, so it passes the day-limit test and is refused by the
        // DateBox itself, with the message for the end box.
        User::Type(w.DateStop, "13/45/2024");
        ui_.ExpectMsgBox("End date is not valid!", ui::vbOK);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.DateStop);
        User::Click(w.cmdCancel);
    });
    m.Show(ui::vbModal);
    m.Unload();
}

TEST_F(ReportsTest, PayablesReadsTheIndexWithoutLockingOutAWriter) {
    PayablesFixture();
    frmPayables f;
    // Load alone reads the index; the window need not be shown.
    f.Load();
    EXPECT_EQ(f.PayablePOs().size(), 4u);
    // Nothing of the index is held once the window has loaded: an order can be saved.
    CurrPoTagRecNo = 1;
    CurrPoTag.PONumber = 1001;
    // Writes to the index while the window is still loaded. A lock kept from the reading would
    // make this throw.
    EXPECT_NO_THROW(PutActivePoFileRec());
    f.Unload();
}

// Order 1005 closed inside this range but belongs to Granite, and Seacoast's 1003 closed after it,
// so both the vendor and the date have to be applied for the list to be empty.
TEST_F(ReportsTest, PayablesOfOneVendorWithNothingInRangeIsHeadingAndZeroTotals) {
    PayablesFixture();
    frmPayables f;
    ui_.ExpectModal<frmPayables>("frmPayables", [](frmPayables& w) {
        User::Pick(w.VendList, w.VendList.FindStringExact("Seacoast Supply"));
        User::Type(w.DateStop, "3/1/2024");
        User::Click(w.cmdView);
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    const std::vector<std::string> lines = Lines(f.List1);
    // The heading's eight rows, one row more and the grand totals: no order line and no vendor
    // totals.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], "Date Range: All through 03/01/2024  Vendor: Seacoast Supply");
    // With a single vendor the heading names the invoice number as the only sort key.
    EXPECT_EQ(lines[3], "Report sorted by Invoice Number");
    EXPECT_NE(lines[9].find("Grand Totals"), std::string::npos);
    EXPECT_EQ(lines[9].substr(lines[9].size() - 9), "     0.00");
    f.Unload();
}

// Seventy orders of one vendor leave 67 on the first page and three on the second. They share one
// invoice number and one date, so the rows are expected to follow the order numbers, from 3000 up.
TEST_F(ReportsTest, PayablesBreaksThePageBeforeThe68thLineAndPrintsItOnTwoPages) {
    std::vector<Order> many;
    for (int i = 0; i < 70; ++i)
        many.push_back({3000 + i, "Granite State Parts", "CLOSED", Day(2024, 3, 1), "I", 100, 0, 0, 0, 100});
    StoreOrders(many);
    frmPayables f;
    ui_.ExpectModal<frmPayables>("frmPayables", [this](frmPayables& w) {
        // Entry 0 is " All", so entry 1 is the first vendor, Granite State Parts.
        User::Pick(w.VendList, 1);
        User::Type(w.DateStop, "3/20/2024");
        User::Click(w.cmdView);
        User::Click(w.cmdPrint);
        // A double-click on a heading only beeps.
        w.List1.SetListIndex(0);
        User::DblClick(w.List1);
        EXPECT_EQ(ui_.Beeps(), 1);
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    const int marker = IndexOf(f.List1, "-");
    ASSERT_GT(marker, 0);
    // Eight heading rows and 67 orders fill rows 0 to 74, which puts the page marker on row 75.
    EXPECT_EQ(marker, 8 + 67);                 // 67 order lines on page 1
    EXPECT_NE(f.List1.List(marker + 1).find("Page 2"), std::string::npos);
    // After the marker come eight heading rows, so the first order of page 2 is nine rows on: 3000
    // + 67 = 3067. Its number starts at character 11, behind the date and a space.
    EXPECT_EQ(f.List1.List(marker + 9).substr(11, 6), "003067");
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    // The heading is printed at 10 points and the last text of the page at 8, so the size must
    // change below the heading and not for the whole page.
    for (const print::Text* t : print::TextsOf(doc.Pages[0])) {
        if (t->Value.compare(0, 10, "Date Range") == 0) {
            EXPECT_EQ(t->Font->Size, 10);
        }
    }
    EXPECT_EQ(print::TextsOf(doc.Pages[0]).back()->Font->Size, 8);
    f.Unload();
}

// ---- paid purchase orders ----------------------------------------------------------------

class PaidReportTest : public ReportsTest {
protected:
    // The archive's tag file is written directly, without archived orders behind it, since the
    // report takes its lines from the tags.
    void SetUp() override {
        ReportsTest::SetUp();
        struct Tag {
            int32_t Number;
            const char* Vendor;
            int32_t Paid, Closed;
            int16_t Method;
            int32_t Parts, Sublet, Tax, Ship, Total;
        };
        // Three tags are there to be left out: 2004 was paid before March, one has number 0, and
        // one names a vendor that is not in the vendor file. The rows checked below show method 3
        // as Check and method 2 as Cash.
        const Tag tags[] = {{2001, "Granite State Parts", Day(2024, 3, 5), Day(2024, 3, 4), 3, 1000, 0, 80, 20, 1100},
                            {2002, "Granite State Parts", Day(2024, 3, 18), Day(2024, 3, 1), 2, 500, 250, 0, 0, 750},
                            {2003, "Seacoast Supply", Day(2024, 3, 10), 0, 3, 3000, 0, 0, 0, 3000},
                            {2004, "Granite State Parts", Day(2024, 2, 10), Day(2024, 2, 9), 3, 99, 0, 0, 0, 99},
                            {0, "Granite State Parts", Day(2024, 3, 10), 0, 3, 77, 0, 0, 0, 77},
                            {2006, "Ghost Vendor", Day(2024, 3, 11), 0, 3, 55, 0, 0, 0, 55}};
        std::string bytes;
        for (const Tag& t : tags) {
            ArchPoTagRec a;
            a.PONumber = t.Number;
            a.Vendor = t.Vendor;
            a.VendorInvoiceNumber = "INV" + std::to_string(t.Number);
            a.Status = PoPaid;
            a.Totals.Date[PoDatePaid] = t.Paid;
            a.Totals.Date[PoDateClosed] = t.Closed;
            a.Totals.PaymentMethod = t.Method;
            a.Totals.Cost[PoParts] = t.Parts;
            a.Totals.Cost[PoSublet] = t.Sublet;
            a.Totals.POInputTax = t.Tax;
            a.Totals.POShipping = t.Ship;
            a.Totals.POInputTotal = t.Total;
            a.ArchiveOffset = 0;
            bytes += EncodeArchPoTag(a);
        }
        testsupport::WriteFileBytes(Path(PoArchiveTagFileName), bytes);
    }
    // Like Amounts9 but with a width for each column, because tax and shipping are narrower here:
    // 10, 10, 7, 7 and 10, each behind a space, make 49 characters.
    static std::string Amounts(std::initializer_list<std::pair<const char*, size_t>> a) {
        std::string s;
        for (const auto& [x, w] : a) s += " " + RSet(x, w);
        return s;
    }
};

TEST_F(PaidReportTest, ListsThePaidOrdersOfTheRangeByVendorWithHandComputedTotals) {
    frmPaidPO f;
    ui_.ExpectModal<frmPaidPO>("frmPaidPO", [](frmPaidPO& w) {
        EXPECT_EQ(w.Combo1.ListCount(), 14);
        EXPECT_EQ(w.Combo1.ListIndex(), 0);
        User::Type(w.DateStart, "03/01/2024");
        User::Type(w.DateStop, "03/20/2024");
        User::Key(w, ui::vbKeyF10);
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    // The tag numbered 0 and the February one are dropped while reading. The unknown vendor's tag
    // is counted here and yet appears in no line or total, as the end of this test checks.
    EXPECT_EQ(f.PaidTagCount(), 4);   // 2001, 2002, 2003 and the ghost vendor's
    const std::vector<std::string> lines = Lines(f.List1);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1].substr(33, 34), LSet("Paid Purchase Orders Report", 34));
    EXPECT_EQ(lines[3], "Date Range: 03/01/2024 through 03/20/2024  Vendor: All");
    EXPECT_EQ(lines[4], "Pay Method: All");
    const std::string granite1 = "03/05/2024 002001 03/04/2024 " + LSet("Granite State Parts", 25) + " " +
                                 LSet("INV2001", 10) +
                                 Amounts({{"10.00", 10}, {"0.00", 10}, {"0.80", 7}, {"0.20", 7}, {"11.00", 10}}) +
                                 " Check   ";
    // 29 characters of dates and number, 25 of vendor, a space, 10 of invoice, 49 of amounts and 9
    // for the method make 123.
    EXPECT_EQ(granite1.size(), 123u);
    EXPECT_EQ(lines[9], granite1);
    EXPECT_EQ(lines[10].substr(0, 29), "03/18/2024 002002 03/01/2024 ");
    // The method starts at 115, after the 114 characters before it and one space.
    EXPECT_EQ(lines[10].substr(115), "Cash    ");
    const std::string graniteTotals = LSet("", 29) + LSet("Granite State Parts", 25) + " " + LSet("  Totals  ", 10) +
                                      Amounts({{"15.00", 10}, {"2.50", 10}, {"0.80", 7}, {"0.20", 7}, {"18.50", 10}});
    EXPECT_EQ(lines[12], graniteTotals);
    // A closing day of 0 prints as blanks, so the vendor still starts at character 29.
    EXPECT_EQ(lines[14].substr(0, 29), "03/10/2024 002003            ");   // no closed date
    EXPECT_EQ(lines.back(), LSet("", 29) + LSet("Grand Totals", 25) + " " + LSet("", 10) +
                                Amounts({{"45.00", 10}, {"2.50", 10}, {"0.80", 7}, {"0.20", 7}, {"48.50", 10}}));
    // Parts are 1000 + 500 + 3000 and totals 1100 + 750 + 3000. The unknown vendor's 55 and the
    // unnumbered tag's 77 would show up here if they were added.
    EXPECT_EQ(f.GrandSums(), (std::array<int64_t, 5>{4500, 250, 80, 20, 4850}));
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("Ghost"), std::string::npos);
        EXPECT_EQ(l.find("002004"), std::string::npos);
    }
    f.Unload();
}

// The second View changes only the method and the summary box, not the range, so it must work from
// the tags already in memory.
TEST_F(PaidReportTest, OneMethodAndSummaryOnlyReuseTheTagsRead) {
    frmPaidPO f;
    ui_.ExpectModal<frmPaidPO>("frmPaidPO", [](frmPaidPO& w) {
        User::Type(w.DateStop, "03/20/2024");
        User::Click(w.cmdView);
        // The start box is empty and means day 1, which brings in the February order: 2001 to 2004
        // and the unknown vendor's tag.
        EXPECT_EQ(w.PaidTagCount(), 5);   // from day 1: 2004 too
        User::Pick(w.Combo1, 4);          // Check
        w.Check1.SetValue(ui::vbChecked);
        // The tags are not read again: a file gone meanwhile changes nothing.
        std::filesystem::remove(common::DataDir + PoArchiveTagFileName);
        User::Click(w.cmdView);
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    const std::vector<std::string> lines = Lines(f.List1);
    EXPECT_EQ(lines[1].substr(33, 34), LSet("Paid Purchase Orders Summary", 34));
    EXPECT_EQ(lines[4], "Pay Method: Check");
    // A summary leaves out the order lines, so each vendor takes a single row.
    ASSERT_EQ(lines.size(), 13u);   // heading (9), two vendor totals, separator, grand totals
    EXPECT_NE(lines[9].find("Granite State Parts"), std::string::npos);
    EXPECT_NE(lines[10].find("Seacoast Supply"), std::string::npos);
    // Check orders: 2001, 2004 (before March but from day 1) and 2003.
    EXPECT_EQ(f.GrandSums(), (std::array<int64_t, 5>{4099, 0, 80, 20, 4199}));
    f.Unload();
}

TEST_F(PaidReportTest, CancelWhileReadingKeepsTheListAndDiscardsTheTags) {
    frmPaidPO f;
    // Stands in for a user who clicks Cancel during the reading: the handler runs when the window
    // serves events.
    f.OnServeEvents = [&f] { User::Click(f.cmdCancel); };
    // 150 more tags, so that the reading serves events once.
    std::string bytes = testsupport::ReadFileBytes(Path(PoArchiveTagFileName));
    // Copies of the first tag, 156 in the file with the six already there.
    for (int i = 0; i < 150; ++i) bytes += bytes.substr(0, ArchPoTagRecLen);
    testsupport::WriteFileBytes(Path(PoArchiveTagFileName), bytes);
    ui_.ExpectModal<frmPaidPO>("frmPaidPO", [](frmPaidPO& w) {
        // A row put there by hand, to show that a cancelled run does not clear the list.
        w.List1.AddItem("EARLIER");
        User::Type(w.DateStop, "03/20/2024");
        User::Click(w.cmdView);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        // The first Cancel, from the event handler, stopped the reading only; this one closes the
        // window.
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(Lines(f.List1), std::vector<std::string>{"EARLIER"});
    // The count is back at -1, not at the number read before the cancel, so a partial reading
    // cannot pass for a complete one.
    EXPECT_EQ(f.PaidTagCount(), -1);
    f.Unload();
}

TEST_F(PaidReportTest, TheWindowKeepsItsSizeAndMethodButNoState) {
    {
        frmPaidPO f;
        f.Load();
        f.Combo1.SetListIndex(4);
        f.Unload();
    }
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmPaidPOMethod", ""), "4");
    // Reading back the default shows that no window state was ever stored.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmPaidPOState", "none"), "none");
    // The list has 14 entries, so a stored 99 is out of range and the window must fall back to
    // entry 0.
    settings::SaveSetting("Quorlix", "Settings", "frmPaidPOMethod", "99");
    frmPaidPO again;
    again.Load();
    EXPECT_EQ(again.Combo1.ListIndex(), 0);
    again.Unload();
}

// ---- mark paid ---------------------------------------------------------------------------

TEST_F(ReportsTest, PreviewListsAndMarkArchivesEveryOrderButOneHeldElsewhere) {
    PayablesFixture();
    frmMarkPOsPaid f;
    int held = files::NoFile;
    ui_.ExpectModal<frmMarkPOsPaid>("frmMarkPOsPaid", [&](frmMarkPOsPaid& w) {
        EXPECT_EQ(w.List1.List(0), "This utility marks POs PAID by CHECK on today's date.");
        // A blank end box passes the range check in this window, so the run itself must insist on
        // a date.
        ui_.ExpectMsgBox("The End Date is required.", ui::vbOK);
        User::Key(w, ui::vbKeyF8);
        User::Type(w.DateStart, "03/01/2024");
        User::Type(w.DateStop, "03/20/2024");
        User::Type(w.Comment, "CHECK 5512");
        User::Key(w, ui::vbKeyF8);
        // 1001, 1002 (Granite), 1003 and the PAID 1006 (Seacoast); 1004 is open, 1005 older.
        EXPECT_EQ(w.GrandPOCount, 4);
        // The sum is 17550 cents. Order 1006 counts here although the payables report leaves it
        // out, because a PAID order still in the index has yet to be archived.
        EXPECT_EQ(w.GrandPOTotal, 10750 + 2500 + 4000 + 300);
        // Order 1002 is open in an editor: its work file is held.
        files::Open(Path(PoFileName(1002)), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite,
                    held);
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_NE(m.Prompt.find("locked by another user."), std::string::npos) << m.Prompt;
            return ui::vbOK;
        });
        User::Key(w, ui::vbKeyF10);
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    common::CloseFile(held);

    // The held order is listed as not marked and not counted.
    EXPECT_EQ(f.GrandPOCount, 3);
    EXPECT_EQ(f.GrandPOTotal, 10750 + 4000 + 300);
    // This report's page marker is "<page>", not the "-" of the payables list. The preview stays
    // above it as page 1, and the result of marking is added below.
    const int second = IndexOf(f.List1, "<page>");
    ASSERT_GT(second, 0);
    EXPECT_EQ(f.List1.List(second + 1).substr(0, 70),
              LSet("POs Marked PAID on 03/20/2024 for 03/01/2024 -- 03/20/2024", 70));
    EXPECT_NE(f.List1.List(second + 1).find("Page 2"), std::string::npos);
    EXPECT_EQ(f.List1.List(second + 2), "Comment: CHECK 5512");
    bool notMarked = false;
    // The search starts at the second page because the preview also lists order 1002, without the
    // note.
    for (int i = second; i < f.List1.ListCount(); ++i)
        if (f.List1.List(i).find("001002") != std::string::npos)
            notMarked = f.List1.List(i).find("NOT MARKED") != std::string::npos;
    EXPECT_TRUE(notMarked);
    EXPECT_EQ(f.List1.List(f.List1.ListCount() - 1), LSet("", 38) + RSet("3 POs marked paid ", 32) + "  150.50");

    // A marked order's work file is gone, while the held order's file has to survive.
    for (int32_t n : {1001, 1003, 1006}) EXPECT_FALSE(Exists(PoFileName(n))) << n;
    EXPECT_TRUE(Exists(PoFileName(1002)));
    const std::string index = testsupport::ReadFileBytes(Path(OpenPoFileName));
    // A freed slot keeps its place with the number set to 0, so 1002 is still found in slot 1, one
    // record length in.
    EXPECT_EQ(basic::GetI32(index, 0 * PoTagRecLen), 0);     // 1001's slot freed
    EXPECT_EQ(basic::GetI32(index, 1 * PoTagRecLen), 1002);  // kept, still ON ACCT
    EXPECT_EQ(DecodePoTag(index.substr(PoTagRecLen, PoTagRecLen)).Status, PoOnAcct);
    // Read back from the archive, where the order must carry what the run set: the status, payment
    // method 3 (Check), today as the paid date, and the comment.
    ASSERT_TRUE(GetOldPoRec("1001", true, "t", true));
    EXPECT_EQ(CurrPo.Status, "PAID");
    EXPECT_EQ(CurrPo.Totals.PaymentMethod, 3);
    EXPECT_EQ(CurrPo.Totals.Date[PoDatePaid], Day(2024, 3, 20));
    EXPECT_EQ(common::TrimNull(CurrPo.POPaymentComment), "CHECK 5512");
}

TEST_F(ReportsTest, AnOrderAtTheStartOfTheIndexIsFoundForEveryVendor) {
    // The first record belongs to the vendor reported last.
    StoreOrders({{1101, "Seacoast Supply", "CLOSED", Day(2024, 3, 4), "S1", 100, 0, 0, 0, 100},
                 {1102, "Granite State Parts", "CLOSED", Day(2024, 3, 7), "G1", 200, 0, 0, 0, 200},
                 {1103, "Granite State Parts", "ON ACCT", Day(2024, 3, 8), "G2", 400, 0, 0, 0, 400}});
    frmMarkPOsPaid f;
    ui_.ExpectModal<frmMarkPOsPaid>("frmMarkPOsPaid", [](frmMarkPOsPaid& w) {
        User::Type(w.DateStop, "03/20/2024");
        User::Click(w.cmdPreview);
        User::Click(w.cmdCancel);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(f.GrandPOCount, 3);
    // 100 + 200 + 400; without the first record it would be 600 and the count 2.
    EXPECT_EQ(f.GrandPOTotal, 700);
    EXPECT_GE(IndexOf(f.List1, "03/04/2024 001101"), 0);
}

// ---- vendor list -------------------------------------------------------------------------

TEST_F(ReportsTest, VendorListPrints54VendorsOnItsFirstPageAndShowsOneOnADoubleClick) {
    std::vector<Vendors::VendorRec> vendors;
    for (int i = 1; i <= 75; ++i) {
        // The leading zero keeps the names in number sequence when they are sorted as text, so
        // "Vendor 54" really is the 54th.
        Vendors::VendorRec v = Vendor("Vendor " + std::string(i < 10 ? "0" : "") + std::to_string(i));
        // The first vendor gets no extension, so its printed row also covers an empty column,
        // which must still take its five characters.
        v.Phone1Ext = i == 1 ? "" : "12";
        vendors.push_back(v);
    }
    vendors.push_back(Vendors::VendorRec{});   // deleted: neither listed nor printed
    MakeVendors(vendors);
    // A printer that marks the whole sheet: the count ends the page before the sheet does.
    for (print::PrinterInfo& p : printers_.Installed) p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 0;
    // The backend is set again after its printers' margins were changed.
    print::SetBackend(&printers_);
    // Put back to -1 once more, since the vendors were replaced after SetUp had made its own
    // three.
    Vendors::VendorCount = -1;
    frmVendorPrint f;
    ui_.ExpectModal<frmVendorPrint>("frmVendorPrint", [this](frmVendorPrint& w) {
        // The blank record is not listed, which leaves 75 of the 76 written.
        EXPECT_EQ(w.ListView1.ItemCount(), 75);
        User::ClickItem(w.ListView1, 1);
        ui_.ExpectMsgBox("Vendor:   Vendor 01\rTax ID:    02-5550170\rContact:  Pat Lyle\rPhone 1: (603) 555-0170\r"
                         "Phone 2: (603) 555-0171\rPhone 3: ",
                         ui::vbOK);
        User::DblClick(w.ListView1);
        User::Key(w, '2', ui::vbAltMask);
        User::Key(w, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmVendorPrint");
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    // 54 vendors on the first page leave 21 for the second. Looking for both 54 and 55 fixes the
    // break from either side.
    const std::string first = print::PageText(doc.Pages[0]);
    EXPECT_NE(first.find("Vendor 54"), std::string::npos);
    EXPECT_EQ(first.find("Vendor 55"), std::string::npos);
    EXPECT_NE(print::PageText(doc.Pages[1]).find("Page 2"), std::string::npos);
    EXPECT_NE(first.find(LSet("Vendor 01", 31) + " " + LSet("02-5550170", 20) + " " + LSet("Pat Lyle", 31) + " " +
                         LSet("(603) 555-0170", 14) + " " + LSet("", 5) + " " + LSet("(603) 555-0171", 14)),
              std::string::npos);
    f.Unload();
}

} // namespace
} // namespace purchasing::test
