// inventory/HistoryLists_test.cpp -- the part editor's usage list and receiving list: their
// rows and month totals, sorting, the printed pages, damaged chains, and opening the work
// order or purchase order of a row.
#include "inventory/frmRecvList.h"
#include "inventory/frmUsageList.h"

#include "customers/ReportWindow.h"
#include "inventory/HistoryLists.h"
#include "inventory/InvReportsTestFixture.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "stores/Inventory.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace inventory::test {
namespace {

using ui::User;

// Runs the usage and receiving list windows against history files built in memory and checks their
// rows, month totals, sorting, printouts and row double-clicks. The helpers append encoded entries
// to a byte string, chain them from the current part's head and rewrite the file, so a test must
// add its entries before it loads a window. The test clock is set first wherever months or today's
// date matter. OpenRowTest adds real work orders and purchase orders, archived or open, and
// replaces the windows that would show them with recorders.
class HistoryListsTest : public InvReportsTest {
protected:
    // CurrMast is a global, so it is made afresh for each test; otherwise the chain heads of the
    // previous test would point into files that no longer match.
    void SetUp() override {
        InvReportsTest::SetUp();
        Inventory::CurrMast = Inventory::InvMastRec{};
        Inventory::CurrMast.StockNumber = "BP-100";
        Inventory::CurrMast.Description = "BRAKE PAD FRONT";
        WholeSheetPrinter();
    }
    // The half day puts the clock at noon, well away from either midnight.
    void Today(int y, int m, int d) { os::SetTestClock(basic::DateSerial(y, m, d) + 0.5); }

    // A usage entry at the end of the history, made the current part's newest.
    void Use(int32_t date, int32_t wo, int16_t qty, const std::string& customer = "SMITH,JOHN") {
        // The steps at the end depend on their order: the entry links to the old head, the head
        // becomes the byte offset where the entry will start, and only then is it appended. The
        // first entry therefore starts at 0 and the second at one record length.
        Inventory::UsageRec u;
        u.Part = "BP-100";
        u.WorkorderNumber = wo;
        u.DateOpen = date;
        u.Customer = customer;
        u.Qty = qty;
        // Amounts are in cents and carry the sign of the quantity: 5 pieces give 500 and 1000,
        // listed as 5.00 and 10.00, and -1 gives -1.00 and -2.00.
        u.Cost = 100 * qty;
        u.Retail = 200 * qty;
        u.Link = Inventory::CurrMast.UsageHead;
        Inventory::CurrMast.UsageHead = static_cast<int32_t>(usage_.size());
        usage_ += Inventory::EncodeUsage(u);
        WriteBytes(Path(Inventory::UsageFileName), usage_);
    }
    void Rcv(int32_t date, int32_t po, int16_t ordered, int16_t received, int32_t cost,
             const std::string& vendor = "NAPA", const std::string& invoice = "INV-1") {
        // Chained like the usage entries, newest at the head, but in the receiving log. The cost
        // is taken as given, not multiplied by a quantity: 1250 is listed as 12.50.
        Inventory::RcvLogRec r;
        r.Part = "BP-100";
        r.Vendor = vendor;
        r.InvNum = invoice;
        r.PoNum = po;
        r.DateR = date;
        r.QtyO = ordered;
        r.QtyR = received;
        r.Cost = cost;
        r.Link = Inventory::CurrMast.RcvHead;
        Inventory::CurrMast.RcvHead = static_cast<int32_t>(rcvLog_.size());
        rcvLog_ += Inventory::EncodeRcvLog(r);
        WriteBytes(Path(Inventory::RcvLogFileName), rcvLog_);
    }

    // The usage of the worked tables: dated 0, 1, beyond the twelve months, later, negative.
    void UsageFixture() {
        // Entries are added out of date order on purpose, so the expected rows show that the list
        // sorts by date and does not just follow the chain.
        Use(0, 42, 5);
        Use(Day(2023, 5, 20), 43, 10);
        Use(Day(2023, 6, 1), 44, 1);
        Use(Day(2024, 1, 15), 45, 6);
        Use(Day(2024, 4, 10), 46, 3);
        Use(Day(2024, 4, 20), 47, -1);
        Use(1, 1234567, 2, "A CUSTOMER NAME OF 32 CHARACTERS");
        Use(Day(2024, 7, 1), 48, 4);
    }

    static std::vector<std::string> Captions(const ui::ControlArray<ui::Label>& labels) {
        std::vector<std::string> out;
        for (int i = 0; i < 12; ++i) out.push_back(labels[i].Caption);
        return out;
    }
    // Finds the column headings by their underline, which PrintHistoryHeader switches on for that
    // line and off again after it. A page without one gives an empty string, so a comparison fails
    // instead of crashing.
    static std::string Heading(const print::Page& page) {
        for (const print::Text* t : print::TextsOf(page))
            if (t->Font->Underline) return t->Value;
        return "";
    }

    // The whole usage file as bytes. It must stay in step with CurrMast.UsageHead, since its size
    // is the offset of the next entry.
    std::string usage_;
};

// With today in May 2024 the months run from June 2023 to May 2024. April is 3 and -1, so 2; May
// gets the 2 of the entry dated 1, which counts as today. The undated 5, the 10 of May 2023 and
// the 4 of July 2024 are listed but fall in no month.
TEST_F(HistoryListsTest, UsageRowsAndTheTwelveMonthsInMay) {
    Today(2024, 5, 15);
    UsageFixture();
    frmUsageList w;
    w.Load();
    w.Show();
    EXPECT_EQ(w.lblStockNumber.Caption, "BP-100");
    EXPECT_EQ(Rows(w.ListView1), (std::vector<std::string>{
                                     "Unknown|000042|SMITH,JOHN|5|5.00|10.00",
                                     "2024/07/01|000048|SMITH,JOHN|4|4.00|8.00",
                                     "2024/05/15|1234567|A CUSTOMER NAME OF 32 CHARACTERS|2|2.00|4.00",
                                     "2024/04/20|000047|SMITH,JOHN|-1|-1.00|-2.00",
                                     "2024/04/10|000046|SMITH,JOHN|3|3.00|6.00",
                                     "2024/01/15|000045|SMITH,JOHN|6|6.00|12.00",
                                     "2023/06/01|000044|SMITH,JOHN|1|1.00|2.00",
                                     "2023/05/20|000043|SMITH,JOHN|10|10.00|20.00",
                                 }));
    EXPECT_EQ(Captions(w.lblMonthName),
              (std::vector<std::string>{"Jun '23", "Jul '23", "Aug '23", "Sep '23", "Oct '23", "Nov '23", "Dec '23",
                                        "Jan '24", "Feb '24", "Mar '24", "Apr '24", "May '24"}));
    EXPECT_EQ(Captions(w.lblMonthValue),
              (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0", "6", "0", "0", "2", "2"}));
    // The keys hold year and month, which keeps May 2023 out of the May 2024 total.
    EXPECT_EQ(w.MonthKey[0], "202306");
    EXPECT_EQ(w.MonthKey[11], "202405");
    // Quantities sort as text: 10 before 2; Date always newest first.
    User::ClickColumn(w.ListView1, 4);
    // The click counts columns from 1 and SubItem from 0, so column 4 is SubItem 3. As text the
    // quantities run -1, 1, 10, 2, which puts 10 third.
    EXPECT_EQ(w.ListView1.Items(1).SubItem(3), "-1");
    EXPECT_EQ(w.ListView1.Items(3).SubItem(3), "10");
    // The date heading is clicked twice to show that a repeated click keeps newest first and does
    // not turn the list round.
    User::ClickColumn(w.ListView1, 1);
    User::ClickColumn(w.ListView1, 1);
    EXPECT_EQ(w.ListView1.Items(1).Text, "Unknown");
    EXPECT_EQ(w.ListView1.Items(2).Text, "2024/07/01");
    w.Unload();
}

// The same entries seen from January 2025: the window now starts in February 2024, so April's 2
// moves to place 2 and July's 4, no longer in the future, to place 5. The 6 of January 2024 must
// not be added to January 2025.
TEST_F(HistoryListsTest, InJanuaryTheMonthsTurnTheYear) {
    Today(2025, 1, 10);
    UsageFixture();
    frmUsageList w;
    w.Load();
    w.Show();
    EXPECT_EQ(w.lblMonthName[0].Caption, "Feb '24");
    EXPECT_EQ(w.lblMonthName[11].Caption, "Jan '25");
    // January 2024 counts nowhere now; the record dated 1 is today's.
    EXPECT_EQ(Captions(w.lblMonthValue),
              (std::vector<std::string>{"0", "0", "2", "0", "0", "4", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(w.ListView1.Items(2).Text, "2025/01/10");
    w.Unload();
}

TEST_F(HistoryListsTest, TheUsagePrintoutLinesAndMonthLines) {
    Today(2024, 5, 15);
    UsageFixture();
    frmUsageList w;
    ui_.ExpectModal<frmUsageList>("frmUsageList", [](frmUsageList& f) {
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Page& page = printer_.Printed[0].Pages.at(0);
    const std::vector<std::string> body = Body(page);
    // Eight rows, then four lines for the months: two blanks, the names and the values.
    ASSERT_EQ(body.size(), 8u + 4u);
    EXPECT_EQ(Heading(page), "Date        WO #    Customer                            Qty        Cost      Retail");
    EXPECT_EQ(body[0], "Unknown     000042  SMITH,JOHN                            5        5.00       10.00");
    EXPECT_EQ(body[0].size(), 83u);
    // A seven-digit order keeps its digits; the name is cut to 31.
    EXPECT_EQ(body[2], "05/15/2024  1234567  A CUSTOMER NAME OF 32 CHARACTER       2        2.00        4.00");
    EXPECT_EQ(body[8], " ");
    EXPECT_EQ(body[9], " ");
    // Twelve months of 9 characters each, 7 for the text and 2 blanks, make 108. The last month
    // therefore starts at 99.
    EXPECT_EQ(body[10].size(), 108u);
    EXPECT_EQ(body[10].substr(0, 18), "Jun '23  Jul '23  ");
    EXPECT_EQ(body[11].substr(0, 18), "      1        0  ");
    EXPECT_EQ(body[11].substr(99), "      2  ");
    const std::string text = print::PageText(page);
    EXPECT_NE(text.find("Part:  BP-100  BRAKE PAD FRONT"), std::string::npos);
    EXPECT_NE(text.find("Usage List"), std::string::npos);
}

// The month block of four lines goes on the last page only if it fits. After 51 rows it does;
// after 52 it moves to a second page, which then holds just two lines. With 57 rows the last one
// stands on page 2 with all four lines below it, and an empty history still prints the block.
TEST_F(HistoryListsTest, UsagePagesOf56RowsAndMonthLinesThatNoLongerFit) {
    Today(2024, 5, 15);
    struct Case {
        int rows;
        size_t pages;
        size_t lastBody;   // body lines of the last page
    };
    for (const Case c : {Case{57, 2, 1 + 4}, Case{52, 2, 2}, Case{51, 1, 51 + 4}, Case{0, 1, 4}}) {
        SCOPED_TRACE(c.rows);
        // Bytes, head and file are reset together, because the next entry takes its offset from
        // the size of the bytes and its link from the head. The file is emptied explicitly since
        // the case of 0 rows never calls Use.
        usage_.clear();
        Inventory::CurrMast.UsageHead = -1;
        WriteBytes(Path(Inventory::UsageFileName), "");
        // Each entry is dated a day before the previous one, so order numbers rise down the sorted
        // list.
        for (int i = 0; i < c.rows; ++i) Use(Day(2024, 5, 1) - i, 100 + i, 1);
        printer_.Printed.clear();
        frmUsageList w;
        w.Load();
        w.cmdPrint_Click();
        ASSERT_EQ(printer_.Printed.size(), 1u);
        const print::Document& doc = printer_.Printed[0];
        ASSERT_EQ(doc.Pages.size(), c.pages);
        EXPECT_EQ(Body(doc.Pages.back()).size(), c.lastBody);
        if (c.pages == 2) {
            EXPECT_EQ(Body(doc.Pages[0]).size(), static_cast<size_t>(std::min(c.rows, 56)));
            EXPECT_NE(print::PageText(doc.Pages[1]).find("Page 2"), std::string::npos);
            EXPECT_NE(Heading(doc.Pages[1]).find("Customer"), std::string::npos);
        }
        w.Unload();
    }
}

// A chain that loops and one that leads out of the file must both end the walk, with each good
// entry listed and counted once.
TEST_F(HistoryListsTest, DamagedChainsAreListedOnceAndEnd) {
    Today(2024, 5, 15);
    Use(Day(2024, 5, 1), 1, 1);
    Use(Day(2024, 5, 2), 2, 1);
    Use(Day(2024, 5, 3), 3, 1);
    // The oldest entry leads back to the newest.
    Inventory::UsageRec oldest = Inventory::DecodeUsage(usage_.substr(0, Inventory::UsageRecLen));
    // The oldest entry sits at offset 0. Pointing its link at the head closes a ring of three,
    // which a walk without a check would follow for ever.
    oldest.Link = Inventory::CurrMast.UsageHead;
    usage_.replace(0, Inventory::UsageRecLen, Inventory::EncodeUsage(oldest));
    WriteBytes(Path(Inventory::UsageFileName), usage_);
    frmUsageList usage;
    usage.Load();
    EXPECT_EQ(usage.ListView1.ItemCount(), 3);
    EXPECT_EQ(usage.lblMonthValue[11].Caption, "3");
    usage.Unload();

    Rcv(Day(2024, 5, 1), 7, 1, 1, 100);
    // The log holds a single entry, so the whole string decodes as that record.
    Inventory::RcvLogRec only = Inventory::DecodeRcvLog(rcvLog_);
    only.Link = 84 * 50;   // past the end of the log
    WriteBytes(Path(Inventory::RcvLogFileName), Inventory::EncodeRcvLog(only));
    frmRecvList recv;
    recv.Load();
    EXPECT_EQ(recv.ListView1.ItemCount(), 1);
    // The shared file number must read -1 even after a walk that met a bad link.
    EXPECT_EQ(common::RcvFileNum, -1);
    recv.Unload();
}

// The entry dated 0 shows "Unknown" and the one dated 500, before the first day, shows today. The
// list is then sorted by ordered quantity, and the printout must follow that order and not the
// dates.
TEST_F(HistoryListsTest, ReceivingRowsSortingAndPages) {
    Today(2024, 5, 15);
    Rcv(0, 42, 10, 9, 1250);
    Rcv(Day(2024, 2, 1), 1234567, 9, 10, -150, "A VENDOR NAME OF 32 CHARACTERS..", "INV-123456X");
    Rcv(500, 43, 1, 1, 0);
    frmRecvList w;
    w.Load();
    w.Show();
    EXPECT_TRUE(w.cmdPrint.Enabled);
    EXPECT_EQ(Rows(w.ListView1), (std::vector<std::string>{
                                     "Unknown|000042|INV-1|NAPA|10|9|12.50",
                                     "2024/05/15|000043|INV-1|NAPA|1|1|0.00",
                                     "2024/02/01|1234567|INV-123456X|A VENDOR NAME OF 32 CHARACTERS..|9|10|-1.50",
                                 }));
    // Text order places 10 before 9, so the rows become orders 43, 42 and 1234567, which is how
    // they are printed below.
    User::ClickColumn(w.ListView1, 5);   // Order: 1, 10, 9
    EXPECT_EQ(w.ListView1.Items(2).SubItem(w.ColOrder), "10");
    w.cmdPrint_Click();
    const print::Page& page = printer_.Printed.at(0).Pages.at(0);
    EXPECT_EQ(Heading(page),
              "Date        PO #    Inv #       Vendor                            Order   Rec'd        Cost");
    const std::vector<std::string> body = Body(page);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0], "05/15/2024  000043  INV-1       NAPA                                  1       1        0.00");
    EXPECT_EQ(body[0].size(), 91u);
    EXPECT_EQ(body[1], "Unknown     000042  INV-1       NAPA                                 10       9       12.50");
    // The seven-digit order is kept whole and pushes the rest of the line one place right, while
    // the invoice is cut to 10 characters and the vendor to 31.
    EXPECT_EQ(body[2], "02/01/2024  1234567  INV-123456  A VENDOR NAME OF 32 CHARACTERS.       9      10       -1.50");
    w.Unload();

    // 57 receipts: the 57th on page 2 under the whole heading.
    rcvLog_.clear();
    // Cleared along with the log bytes, so the first new receipt ends the chain instead of linking
    // to an offset from the old log.
    Inventory::CurrMast.RcvHead = -1;
    for (int i = 0; i < 57; ++i) Rcv(Day(2024, 5, 1) - i, 100 + i, 1, 1, 100);
    printer_.Printed.clear();
    frmRecvList many;
    many.Load();
    many.cmdPrint_Click();
    const print::Document& doc = printer_.Printed.at(0);
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(Body(doc.Pages[0]).size(), 56u);
    ASSERT_EQ(Body(doc.Pages[1]).size(), 1u);
    // The 57th receipt has i = 56: 56 days before 1 May 2024 is 6 March, and its order number is
    // 156.
    EXPECT_EQ(Body(doc.Pages[1])[0].substr(0, 18), "03/06/2024  000156");
    const std::string page2 = print::PageText(doc.Pages[1]);
    for (const char* part : {"MAIN ST GARAGE", "Receiving List", "Page 2", "Part:  BP-100  BRAKE PAD FRONT"})
        EXPECT_NE(page2.find(part), std::string::npos) << part;
    many.Unload();
}

// SetUp leaves the part without entries, so neither list has rows. Printing still yields a page
// with its heading and an empty body.
TEST_F(HistoryListsTest, AnEmptyHistoryPrintsOnePageWithItsHeading) {
    frmRecvList recv;
    recv.Load();
    recv.Show();
    recv.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.at(0).Pages.size(), 1u);
    EXPECT_TRUE(Body(printer_.Printed[0].Pages[0]).empty());
    EXPECT_GE(recv.Width(), 9855);
    EXPECT_GE(recv.Height(), 5220);
    recv.Unload();
    frmUsageList usage;
    usage.Load();
    EXPECT_EQ(usage.ListView1.ItemCount(), 0);
    usage.Unload();
}

// ---- Opening what a row names --------------------------------------------------------------

class OpenRowTest : public HistoryListsTest {
protected:
    // The links are globals holding lambdas that refer to a test's local variables, so they are
    // emptied before a later test could call them.
    void TearDown() override {
        customers::CustReports = {};
        HistoryLists = {};
        HistoryListsTest::TearDown();
    }
    // A work order as the work-order loop makes it, archived when asked.
    static void MakeWorkOrder(int32_t number, bool archived) {
        using namespace WorkOrders;
        // Everything goes through the shared CurrWo: it is filled, its tag is built from it, and
        // then the record and both tags are written. A caller that needs another current order
        // must set it after this helper.
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = "Adams";
        CurrWo.Parts[0] = WoPartLine{"BP-100", "PART", 1, 100, 200, 0};
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWo.Totals.WorkorderTotal = 200;
        BuildCurrWoTag();
        SaveWo();
        AppendActiveWoTag();
        WriteArchivedWoTag();
        if (!archived) return;
        // The asserts return from this helper only, not from the test that called it.
        ASSERT_TRUE(GetNewWoRec(number, "test", false));
        CurrWo.Status = "PAID";
        SaveWo();
        UpdateActiveWoTag();
        ASSERT_TRUE(ArchiveWO());
    }
    // A purchase order: open, or archived after it was paid.
    static void MakePurchaseOrder(int32_t number, bool archived) {
        using namespace PurchaseOrders;
        // The same course for purchase orders: fill CurrPo, build its tag, write the record and
        // both tags. An archived one is first marked paid and written again, so the archive step
        // finds the new status.
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = "OPEN";
        CurrPo.Vendor.VendorName = "NAPA";
        CurrPo.Parts = {{"BP-100", "BRAKE PAD", 1, 1, 100, 0, "N"}, {"done", "", 0, 0, 0, 0, ""}};
        BuildCurrPoTag();
        WritePOFile();
        WriteActivePoFile();
        AddArchivedPoTag();
        if (!archived) return;
        CurrPo.Status = "PAID";
        WritePOFile();
        RewriteActivePoFile();
        ASSERT_TRUE(ArchivePO());
    }
};

// Order 502 has the later usage and stands in row 1, the archived 501 in row 2. The first opens
// only a message, the second the window.
TEST_F(OpenRowTest, AUsageRowShowsItsArchivedOrderAndNamesAnOpenOne) {
    Today(2024, 5, 15);
    MakeWorkOrder(501, true);
    MakeWorkOrder(502, false);
    Use(Day(2024, 5, 1), 501, 1);
    Use(Day(2024, 5, 2), 502, 1);
    std::vector<int32_t> shown;
    // Stands in for the work order window and notes which order is current at the moment it would
    // open.
    customers::CustReports.ShowWorkOrderReadOnly = [&] { shown.push_back(WorkOrders::CurrWo.WorkorderNumber); };
    WorkOrders::ClearWo();
    // Plays the order the user was working on; it must be current again after both double-clicks.
    WorkOrders::CurrWo.WorkorderNumber = 4711;
    frmUsageList w;
    w.Load();
    w.Show();
    User::DblClick(w.ListView1);   // no row chosen: nothing
    User::ClickItem(w.ListView1, 2);
    User::DblClick(w.ListView1);
    User::ClickItem(w.ListView1, 1);
    ui_.ExpectMsgBox("Workorder #502 not in archive.", ui::vbOK);
    User::DblClick(w.ListView1);
    EXPECT_EQ(ui_.Messages().back().Title, "GetOldWoRec()");
    EXPECT_EQ(shown, std::vector<int32_t>{501});
    EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 4711);
    w.Unload();
}

// The rows from the top are 603, 602 and 601, so the recorder sees 602 from the open orders and
// then 601 from the archive.
TEST_F(OpenRowTest, AReceivingRowShowsItsOrderFromTheArchiveOrTheOpenOnes) {
    Today(2024, 5, 15);
    MakePurchaseOrder(601, true);
    MakePurchaseOrder(602, false);
    Rcv(Day(2024, 5, 1), 601, 1, 1, 100);
    Rcv(Day(2024, 5, 2), 602, 1, 1, 100);
    Rcv(Day(2024, 5, 3), 603, 1, 1, 100);   // in neither: nothing, no message
    std::vector<int32_t> shown;
    HistoryLists.ShowPurchaseOrderReadOnly = [&] { shown.push_back(PurchaseOrders::CurrPo.PONumber); };
    PurchaseOrders::ClearPo();
    PurchaseOrders::CurrPo.PONumber = 4711;
    // Order and tag are set separately because ViewPurchaseOrder has to restore each of them.
    PurchaseOrders::CurrPoTag.PONumber = 4711;
    frmRecvList w;
    w.Load();
    w.Show();
    for (int row : {1, 2, 3}) {
        User::ClickItem(w.ListView1, row);
        User::DblClick(w.ListView1);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{602, 601}));
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(PurchaseOrders::CurrPo.PONumber, 4711);
    EXPECT_EQ(PurchaseOrders::CurrPoTag.PONumber, 4711);
    w.Unload();
}

} // namespace
} // namespace inventory::test
