// inventory/CoreReports_test.cpp -- the core return and outstanding cores reports: which cores
// they list with which rows, the filters, the window while a build runs, the double-click and
// the printed pages.
#include "inventory/CoreReportWindows.h"

#include <algorithm>

#include "inventory/InvReportsTestFixture.h"
#include "inventory/frmInvEdit.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "stores/Inventory.h"

namespace inventory::test {
namespace {

using ui::User;

class CoreReportsTest : public InvReportsTest {
protected:
    // A usage entry at the end of the history, made the part's newest.
    void Use(Inventory::InvMastRec& m, const std::string& customer, int32_t wo, int16_t qty, int32_t retail) {
        Inventory::UsageRec u;
        u.Part = m.StockNumber;
        u.WorkorderNumber = wo;
        u.DateOpen = 739000;
        u.Customer = customer;
        u.Qty = qty;
        u.Retail = retail;
        u.Link = m.UsageHead;
        m.UsageHead = static_cast<int32_t>(usage_.size());
        usage_ += Inventory::EncodeUsage(u);
    }
    void WriteCoreShop(std::vector<Inventory::InvMastRec> m) {
        WriteShop(m);
        WriteBytes(Path(Inventory::UsageFileName), usage_);
    }

    // Base parts and their cores: AA-1/C (3 over its base) from NAPA 2 and 3 and ZIP AUTO 4
    // and -4; BB-2/C never received, its base without a department; "/c" is no core;
    // DD-4/C has no base; EE-5/C has less stock than its base; FF-6/C stands before its base
    // and costs more than 7 characters; +GG-7/C prints without a blank line before it.
    std::vector<Inventory::InvMastRec> CoreShop() {
        std::vector<Inventory::InvMastRec> m{
            Mast({"AA-1", "AA PART", "BRAKES", "ACME", 1, 1, 0, 0, 500, ""}),
            Mast({"AA-1/C", "AA CORE", "CORES", "", 1, 4, 0, 0, 900, ""}),
            Mast({"BB-2", "BB PART", "", "BOSCH", 1, 0, 0, 0, 500, ""}),
            Mast({"BB-2/C", "BB CORE", "CORES", "", 1, 2, 0, 0, 800, ""}),
            Mast({"CC-3", "CC PART", "BRAKES", "ACME", 1, 0, 0, 0, 500, ""}),
            Mast({"CC-3/c", "CC CORE", "CORES", "", 1, 5, 0, 0, 800, ""}),
            Mast({"DD-4/C", "DD CORE", "CORES", "", 1, 5, 0, 0, 800, ""}),
            Mast({"EE-5", "EE PART", "FILTERS", "ACME", 1, 5, 0, 0, 500, ""}),
            Mast({"EE-5/C", "EE CORE", "CORES", "", 1, 2, 0, 0, 700, ""}),
            Mast({"FF-6/C", "FF CORE", "CORES", "", 1, 1, 0, 0, 1234567, ""}),
            Mast({"FF-6", "FF PART", "BRAKES", "BOSCH", 1, 0, 0, 0, 500, ""}),
            Mast({"+GG-7", "GG PART", "BRAKES", "ACME", 1, 0, 0, 0, 500, ""}),
            Mast({"+GG-7/C", "GG CORE", "CORES", "", 1, 1, 0, 0, 600, ""}),
        };
        Receive(m[1], "NAPA", "", 739000, 2, 2);
        Receive(m[1], "ZIP AUTO", "", 739001, 4, 4);
        Receive(m[1], "NAPA", "", 739002, 3, 3);
        Receive(m[1], "ZIP AUTO", "", 739003, -4, -4);
        Receive(m[5], "NAPA", "", 739000, 1, 1);
        Receive(m[6], "NAPA", "", 739000, 1, 1);
        Receive(m[9], "ACE PARTS", "", 739000, 1, 1);
        Receive(m[9], "NAPA", "", 739001, 2, 2);
        // Oldest first: SMITH nets to zero, JONES has 2 then -1, "jones" is another customer.
        Use(m[1], "SMITH,JOHN", 100, 1, 1200);
        Use(m[1], "JONES,AMY", 200, 2, 2400);
        Use(m[1], "SMITH,JOHN", 101, -1, -1200);
        Use(m[1], "JONES,AMY", 201, -1, -1200);
        Use(m[1], "jones,amy", 300, 1, 1200);
        Use(m[8], "DOE,JANE", 400, 1, 1000);
        Use(m[6], "NOBASE,BOB", 500, 1, 1000);
        return m;
    }

    template <class F>
    static std::vector<std::string> Build(F& w, const char* dept, const char* vendor, bool withInventory) {
        w.DeptList.SetText(dept);
        w.VendList.SetText(vendor);
        w.chkIncludeInv.SetValue(withInventory ? ui::vbChecked : ui::vbUnchecked);
        w.cmdUpdate_Click();
        std::vector<std::string> rows = Rows(w.ListView1);
        std::sort(rows.begin(), rows.end());   // rows of one part stand in the list's own order
        return rows;
    }



    // 450 cores after their bases, each with one usage and no receipts.
    static std::vector<Inventory::InvMastRec> ManyCores(int n, std::string& usage) {
        std::vector<Inventory::InvMastRec> out;
        for (int i = 0; i < n; ++i) {
            const std::string digits = std::to_string(i);
            const std::string number = "K" + std::string(4 - digits.size(), '0') + digits;
            out.push_back(Mast({number, "PART " + number, "BRAKES", "ACME", 1, 0, 0, 0, 100, ""}));
            Inventory::InvMastRec core = Mast({number + "/C", "CORE " + number, "CORES", "", 1, 1, 0, 0, 50, ""});
            Inventory::UsageRec u;
            u.Part = core.StockNumber;
            u.WorkorderNumber = 1000 + i;
            u.Customer = "CUSTOMER " + digits;
            u.Qty = 1;
            u.Link = -1;
            core.UsageHead = static_cast<int32_t>(usage.size());
            usage += Inventory::EncodeUsage(u);
            out.push_back(core);
        }
        return out;
    }

    std::string usage_;
};

TEST_F(CoreReportsTest, CoreReturnRowsPerCoreAndFilter) {
    WriteCoreShop(CoreShop());
    struct Case {
        const char* dept;
        const char* vendor;
        bool withInventory;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {" All", " All", false,
         {"+GG-7/C|GG CORE|No receiving records|      1|   6.00", "AA-1/C|AA CORE|NAPA|      5|   9.00",
          "BB-2/C|BB CORE|No receiving records|      2|   8.00", "FF-6/C|FF CORE|ACE PARTS|      1|12345.67",
          "FF-6/C|FF CORE|NAPA|      2|12345.67"}},
        {" All", " All", true,
         {"+GG-7/C|GG CORE|No receiving records|      1|   6.00", "AA-1/C|AA CORE|Inventory Quantity|      3|   9.00",
          "AA-1/C|AA CORE|NAPA|      5|   9.00", "BB-2/C|BB CORE|No receiving records|      2|   8.00",
          "FF-6/C|FF CORE|ACE PARTS|      1|12345.67", "FF-6/C|FF CORE|Inventory Quantity|      1|12345.67",
          "FF-6/C|FF CORE|NAPA|      2|12345.67"}},
        // A core from the chosen vendor comes with all its vendors; one never received goes.
        {" All", "ACE PARTS", false, {"FF-6/C|FF CORE|ACE PARTS|      1|12345.67", "FF-6/C|FF CORE|NAPA|      2|12345.67"}},
        {" All", "NAPA", false,
         {"AA-1/C|AA CORE|NAPA|      5|   9.00", "FF-6/C|FF CORE|ACE PARTS|      1|12345.67",
          "FF-6/C|FF CORE|NAPA|      2|12345.67"}},
        // The base part's department decides, never the core's own "CORES".
        {" None", " All", false, {"BB-2/C|BB CORE|No receiving records|      2|   8.00"}},
        {"BRAKES", " All", false,
         {"+GG-7/C|GG CORE|No receiving records|      1|   6.00", "AA-1/C|AA CORE|NAPA|      5|   9.00",
          "FF-6/C|FF CORE|ACE PARTS|      1|12345.67", "FF-6/C|FF CORE|NAPA|      2|12345.67"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + "|" + c.vendor);
        frmCoreReturn w;
        w.Load();
        EXPECT_EQ(Build(w, c.dept, c.vendor, c.withInventory), c.rows);
        EXPECT_TRUE(w.cmdPrint.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        w.Unload();
    }
}

TEST_F(CoreReportsTest, OutstandingCoresGroupCustomersByTheirExactText) {
    WriteCoreShop(CoreShop());
    struct Case {
        const char* vendor;
        bool withInventory;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        // JONES: 2 then -1 gives -1 with the older order; SMITH nets to nothing.
        {" All", false,
         {"AA-1/C|AA CORE|000200|JONES,AMY|     -1|  24.00", "AA-1/C|AA CORE|000300|jones,amy|     -1|  12.00",
          "EE-5/C|EE CORE|000400|DOE,JANE|     -1|  10.00"}},
        // The inventory row whatever the stock difference; a core never used has none.
        {" All", true,
         {"AA-1/C|AA CORE|000200|JONES,AMY|     -1|  24.00", "AA-1/C|AA CORE|000300|jones,amy|     -1|  12.00",
          "AA-1/C|AA CORE|| Inventory Quantity|      3|  12.00", "EE-5/C|EE CORE|000400|DOE,JANE|     -1|  10.00",
          "EE-5/C|EE CORE|| Inventory Quantity|     -3|  10.00"}},
        {"ZIP AUTO", false,
         {"AA-1/C|AA CORE|000200|JONES,AMY|     -1|  24.00", "AA-1/C|AA CORE|000300|jones,amy|     -1|  12.00"}},
        {"ACE PARTS", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        frmOutstandingCores w;
        w.Load();
        EXPECT_EQ(Build(w, " All", c.vendor, c.withInventory), c.rows);
        w.Unload();
    }
}

TEST(CoreReportLines, FieldsAtTheirExactWidths) {
    const std::string ret = CoreReportLine(CoreReturnColumns, {"AA-1/C", "AA CORE", "A VENDOR NAME LONGER THAN 21",
                                                               "      5", "   9.00"});
    EXPECT_EQ(ret.size(), 96u);
    EXPECT_EQ(ret.substr(60, 22), "A VENDOR NAME LONGER  ");
    EXPECT_EQ(ret.substr(82), "      5   9.00");
    const std::string out = CoreReportLine(OutstandingCoresColumns, {"AA-1/C", "AA CORE", "1234567", "JONES,AMY",
                                                                     "     -1", "12345.67"});
    EXPECT_EQ(out.size(), 104u);   // the wide amount kept whole
    EXPECT_EQ(out.substr(60, 7), "1234567");
    EXPECT_EQ(out.substr(67, 22), "JONES,AMY             ");
    EXPECT_EQ(out.substr(89), "     -112345.67");
    EXPECT_EQ(CoreQty(-32768), " -32768");
    EXPECT_EQ(CoreAmount(-150), "  -1.50");
    EXPECT_TRUE(IsCoreNumber("/C"));
    EXPECT_FALSE(IsCoreNumber("AB/c"));
    EXPECT_FALSE(IsCoreNumber("C"));
}

TEST_F(CoreReportsTest, UpdateWaitsForThePartListToLoad) {
    WriteCoreShop(CoreShop());
    Inventory::InvList.InvLoaded = false;
    frmOutstandingCores w;
    ui_.ExpectModal<frmOutstandingCores>("frmOutstandingCores", [&](frmOutstandingCores& f) {
        ui_.ExpectMsgBox("Inventory not yet loaded -- try later.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().back().Title, "frmOutstandingCores");
        EXPECT_EQ(f.ListView1.ItemCount(), 0);
        User::Key(f, ui::vbKeyF2, ui::vbAltMask);   // Print stays off until a build
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_TRUE(printer_.Printed.empty());
    Inventory::InvList.InvLoaded = true;
}

TEST_F(CoreReportsTest, CloseDuringABuildStopsItAndClosesTheWindow) {
    WriteCoreShop(ManyCores(450, usage_));
    CountingBackend operatorAtWork;
    frmCoreReturn w;
    w.Load();
    w.Show();
    operatorAtWork.ActAt = 3;
    operatorAtWork.Act = [&] {
        // Nothing that reads or replaces the list works while it is being built.
        EXPECT_FALSE(w.cmdUpdate.Enabled);
        EXPECT_FALSE(w.cmdPrint.Enabled);
        EXPECT_FALSE(w.ListView1.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        User::CloseBox(w);   // hidden at once; unloaded once the build stopped
    };
    w.cmdUpdate_Click();
    EXPECT_EQ(operatorAtWork.Yields, 3);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.ListView1.ItemCount(), 100);   // tags 0 to 200: the cores K0000/C to K0099/C
    EXPECT_EQ(w.cmdCancel.Caption, "Close");
    EXPECT_FALSE(w.Building());
    EXPECT_TRUE(w.Unload());
}

TEST_F(CoreReportsTest, ADoubleClickOpensTheCoreAndPutsThePartListFilterBack) {
    WriteCoreShop(CoreShop());
    frmInvList& list = InvListForm();
    const std::string kept = data::Criteria("Part", ">=", "B");
    list.PartsRs.SetFilter(kept);
    frmOutstandingCores w;
    w.Load();
    w.Show();
    w.chkIncludeInv.SetValue(ui::vbChecked);
    w.cmdUpdate_Click();
    ASSERT_EQ(w.ListView1.ItemCount(), 5);
    User::ClickItem(w.ListView1, 2);   // a customer row of AA-1/C
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_EQ(f.StockNumber.Text(), "AA-1/C");
        EXPECT_FALSE(f.cmdNext.Visible);   // one part only
        User::Key(f, ui::vbKeyEscape);
    });
    User::DblClick(w.ListView1);
    EXPECT_EQ(list.PartsRs.Filter(), kept);
    EXPECT_EQ(ui_.Leftover(), "");
    // Sorting by a column leaves the rows; printing puts them back in part-number order.
    User::ClickColumn(w.ListView1, 4);
    EXPECT_EQ(w.ListView1.Items(1).SubItem(w.ColCust), " Inventory Quantity");
    w.cmdPrint_Click();
    EXPECT_EQ(w.ListView1.SortKey(), w.ColPart);
    EXPECT_EQ(w.ListView1.Items(1).Text, "AA-1/C");
    w.Unload();
}

TEST_F(CoreReportsTest, ThirtyFiveRowsAPageAndEveryPrintoutFromPageOne) {
    WriteCoreShop(ManyCores(36, usage_));
    frmCoreReturn w;
    w.Load();
    w.cmdUpdate_Click();
    ASSERT_EQ(w.ListView1.ItemCount(), 36);
    w.cmdPrint_Click();
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 2u);
    for (const print::Document& doc : printer_.Printed) {
        ASSERT_EQ(doc.Pages.size(), 2u);
        const std::vector<std::string> first = Body(doc.Pages[0]), second = Body(doc.Pages[1]);
        ASSERT_EQ(first.size(), 70u);
        EXPECT_EQ(first[0], " ");
        EXPECT_EQ(first[1], LeftField("K0000/C", 21) + LeftField("CORE K0000", 39) +
                                LeftField("No receiving records", 21) + "       1   0.50");
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[1].substr(0, 7), "K0035/C");
        const std::string page1 = print::PageText(doc.Pages[0]), page2 = print::PageText(doc.Pages[1]);
        EXPECT_NE(page1.find("Page 1"), std::string::npos);
        EXPECT_NE(page2.find("Page 2"), std::string::npos);
        EXPECT_NE(page2.find("Core Return Report"), std::string::npos);
        EXPECT_NE(page2.find("Department:  All"), std::string::npos);
    }
}

TEST_F(CoreReportsTest, APartBeginningWithPlusFollowsWithoutABlankAndAnEmptyListPrintsItsHeader) {
    WriteCoreShop(CoreShop());
    frmCoreReturn w;
    w.Load();
    w.cmdPrint_Click();   // nothing built: one page with the header
    ASSERT_EQ(printer_.Printed.size(), 1u);
    ASSERT_EQ(printer_.Printed[0].Pages.size(), 1u);
    EXPECT_TRUE(Body(printer_.Printed[0].Pages[0]).empty());
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    const std::vector<std::string> body = Body(printer_.Printed[1].Pages[0]);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body[0].substr(0, 7), "+GG-7/C");   // first, and no blank line before it
    EXPECT_EQ(body[1], " ");
    w.Unload();
}

} // namespace
} // namespace inventory::test
