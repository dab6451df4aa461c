// The price markup: the arithmetic, View, Update and Print through a scripted operator, and
// a markup started while the part list is still loading.
#include "inventory/frmInvMarkup.h"

#include "inventory/InvMaintTestFixture.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Settings.h"
#include "platform/ui/User.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "testing/WriteOrder.h"

using namespace inventory;
using ui::User;

namespace {

// Checks the markup from its rounding up to the files on disk. The first test calls the two price
// functions directly. The others share a fixture that builds a small shop, queue a script for the
// window and the message boxes they expect, and then show the window modally, which runs the
// script. Afterwards they compare master records, tags, cache, printed pages or the order of
// writes with figures worked out by hand.
TEST(MarkupArithmetic, RoundsEachFigureToTheEvenCent) {
    const struct {
        int32_t cost;
        double percent;
        int32_t newCost;
    } costs[] = {{1000, 10, 1100}, {7, 50, 10}, {5, 50, 8}, {1000, -10, 900}};
    // 7 at 50 % is 10.5 and goes down to 10, while 5 at 50 % is 7.5 and goes up to 8; rounding
    // halves upward would give 11 for the first.
    for (const auto& c : costs) {
        int32_t out = 0;
        ASSERT_TRUE(MarkedUpCost(c.cost, 1 + c.percent / 100, out));
        EXPECT_EQ(out, c.newCost) << c.cost << " " << c.percent;
    }
    int32_t p = 0;
    for (const auto& [m, want] : {std::pair{250000, 1375}, std::pair{400000, 1540}, std::pair{600000, 1760}}) {
        ASSERT_TRUE(LevelPrice(1100, m, p));
        EXPECT_EQ(p, want);
    }
    // 4000000000 is above the 32-bit limit of 2147483647.
    EXPECT_FALSE(MarkedUpCost(2000000000, 2, p));
}

// Replaces the printer with one that keeps its pages in memory and sets system markups of 25, 40
// and 60 %. They differ from the 10, 20 and 30 % that Price gives each part, so the results show
// which set was used.
class MarkupTest : public InvMaintTest {
protected:
    void SetUp() override {
        InvMaintTest::SetUp();
        print::SetBackend(&printer_);
        // Any count but -1 also keeps Form_Load from loading vendors itself.
        Vendors::VendorCount = 0;   // no vendors
        common::SysRec.markups = {0, 250000, 400000, 600000};
    }
    void TearDown() override {
        // The backend is a member of the fixture, so it is detached before it is destroyed.
        print::SetBackend(nullptr);
        InvMaintTest::TearDown();
    }
    // Gives part `number` a department, a cost of 10.00 and its own markups.
    static void Price(const std::string& number, const std::string& dept) {
        const int32_t i = Inventory::FindInvTag(number);
        int32_t master = Inventory::InvTagCache[i].Tag;
        // Reading first fills CurrTag and CurrMast, so the write changes only the fields set below
        // and keeps the rest of the part.
        ASSERT_TRUE(Inventory::ReadInventory(master, i));
        Inventory::CurrMast.Department = dept;
        Inventory::CurrMast.MarkupPercent = {0, 100000, 200000, 300000};
        Inventory::CurrTag.Pricing0 = 1000;
        // The cost is kept in both records and is set alike in both; prices 1 to 3 keep what the
        // shop gave them.
        Inventory::CurrMast.Pricing[0] = 1000;
        ASSERT_TRUE(Inventory::WriteInventory(master, i, false, false));
    }
    print::HeadlessBackend printer_;
};

// Follows the usual path by keyboard: choose, F10 to view, F10 to update, Esc. Two parts are in
// the department and two are not, and the outsiders must come through unchanged.
TEST_F(MarkupTest, TenPercentOverADepartmentChangesExactlyThoseParts) {
    LoadShop({{"A-1", "PADS", 1}, {"B-2", "FILTER", 1}, {"C-3", "ROTOR", 1}, {"D-4", "SHOE", 1}});
    Price("A-1", "BRAKES");
    Price("B-2", "FILTERS");
    Price("C-3", "BRAKES");
    Price("D-4", "");
    // Copied before the window opens, so the whole record can be compared afterwards and not just
    // its prices.
    const Inventory::InvMastRec untouched = MastOnFile(Master("B-2"));
    const Inventory::InvTagRec untouchedTag = TagOnFile(Offset("B-2"));

    frmInvMarkup w;
    ui_.ExpectModal<frmInvMarkup>("frmInvMarkup", [](frmInvMarkup& f) {
        EXPECT_FALSE(f.cmdUpdate.Enabled);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.DeptList.List(0), " All");
        EXPECT_EQ(f.DeptList.List(1), " None");
        User::Pick(f.DeptList, f.DeptList.FindStringExact("BRAKES"));
        // The percent sign is typed on purpose: only the leading number counts.
        User::Type(f.txtPercent, "10%");
        User::Key(f, ui::vbKeyF10);   // View
        EXPECT_EQ(f.lblCount.Caption, "2 records.");
        // Two heading rows and two parts.
        ASSERT_EQ(f.List1.ListCount(), 4);
        // The new cost is 11.00, and 25, 40 and 60 % on it give 13.75, 15.40 and 17.60. The part's
        // own 10 % would have shown 12.10 in the second column.
        EXPECT_EQ(f.List1.List(2), "A-1" + std::string(19, ' ') + "   10.00    1.01    1.02    1.03" + "  " +
                                       "   11.00   13.75   15.40   17.60");
        EXPECT_EQ(f.List1.ItemData(0), -1);
        EXPECT_FALSE(f.cmdView.Enabled);
        User::Key(f, ui::vbKeyF10);   // Update
        // A second posting would raise the cost to 1210 and ask for a message box that was not
        // announced.
        User::Key(f, ui::vbKeyF10);   // nothing: Update is off
        EXPECT_TRUE(f.cmdPrint.Enabled);
        User::Key(f, ui::vbKeyEscape);
    });
    ui_.ExpectMsgBox("Inventory markups recorded.", ui::vbOK);
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Inventory Markups Complete.");

    for (const char* changed : {"A-1", "C-3"}) {
        SCOPED_TRACE(changed);
        EXPECT_EQ(MastOnFile(Master(changed)).Pricing, (std::array<int32_t, 4>{1100, 1375, 1540, 1760}));
        const Inventory::InvTagRec t = TagOnFile(Offset(changed));
        EXPECT_EQ(t.Pricing0, 1100);
        EXPECT_EQ(t.Pricing3, 1760);
        // The cache must follow the file, since the next View takes its current prices from there.
        EXPECT_EQ(Inventory::InvTagCache[Inventory::FindInvTag(changed)].Pricing3, 1760);
        EXPECT_EQ(MastOnFile(Master(changed)).MarkupPercent[1], 100000);   // markups stay
    }
    EXPECT_EQ(MastOnFile(Master("B-2")), untouched);
    EXPECT_EQ(TagOnFile(Offset("B-2")), untouchedTag);
    // A blank department does not match BRAKES, so the cost is still 10.00.
    EXPECT_EQ(MastOnFile(Master("D-4")).Pricing[0], 1000);
    // The part list shows the new prices; the options are kept for next time.
    frmInvList& list = InvListForm();
    list.PartsRs.SetFilter("Part = 'A-1'");
    EXPECT_EQ(list.PartsRs["Retail"].Text(), "  17.60");
    // Stored in ten-thousandths of a percent when the window is unloaded: 10 becomes 100000.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmInvMarkupPercent", ""), "100000");
}

// Covers the branches the first test leaves out: a refused percent, the " None" entry, the parts'
// own markups and a lowered cost.
TEST_F(MarkupTest, OwnMarkupsNoneDepartmentAndTheInvalidPercent) {
    LoadShop({{"A-1", "PADS", 1}, {"B-2", "FILTER", 1}});
    Price("A-1", "None");
    Price("B-2", "FILTERS");
    frmInvMarkup w;
    ui_.ExpectModal<frmInvMarkup>("frmInvMarkup", [](frmInvMarkup& f) {
        // Each of these reads as 0, so each click on View brings one message and no list; the four
        // expected boxes are queued below.
        for (const char* bad : {"", "0", "0.00", "abc"}) {
            User::Retype(f.txtPercent, bad);
            User::Click(f.cmdView);
        }
        // Picked by position, which holds because " None" sorts right after " All".
        User::Pick(f.DeptList, 1);   // " None": blank or the word None
        User::Click(f.optSysNo);
        User::Retype(f.txtPercent, "-10");
        User::Click(f.cmdView);
        // Two headings and A-1; B-2 has a department and is left out.
        ASSERT_EQ(f.List1.ListCount(), 3);
        User::Click(f.cmdUpdate);
        User::Click(f.cmdCancel);
    });
    for (int i = 0; i < 4; ++i) ui_.ExpectMsgBox("Must supply a valid percent.", ui::vbOK);
    ui_.ExpectMsgBox("Inventory markups recorded.", ui::vbOK);
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_EQ(ui_.Messages().at(0).Title, "Inventory Markups Invalid Percent");
    // Lowered by 10 %, rebuilt with the part's own markups.
    EXPECT_EQ(MastOnFile(Master("A-1")).Pricing, (std::array<int32_t, 4>{900, 990, 1080, 1170}));
    EXPECT_EQ(MastOnFile(Master("B-2")).Pricing[0], 1000);
}

// With a vendor chosen only the parts whose newest receipt is from that vendor take part.
TEST_F(MarkupTest, AVendorChoosesByTheNewestReceiptOnly) {
    LoadShop({{"A-1", "PADS", 1}, {"B-2", "FILTER", 1}, {"C-3", "BELT", 1}});
    // Builds one encoded receipt; link is the file offset of the part's previous receipt, or -1
    // when there is none.
    auto receipt = [](const char* part, const char* vendor, int32_t link) {
        Inventory::RcvLogRec r;
        r.Part = part;
        r.Vendor = vendor;
        r.Link = link;
        return Inventory::EncodeRcvLog(r);
    };
    // The three receipts lie at offsets 0, 84 and 168. B-2 has an older one from ACME PARTS at 84
    // and its newest from OTHER CO at 168.
    WriteBytes(Path(Inventory::RcvLogFileName),
               receipt("A-1", "ACME PARTS", -1) + receipt("B-2", "ACME PARTS", -1) + receipt("B-2", "OTHER CO", 84));
    // Points each part at its newest receipt, so the chain of B-2 starts at the other vendor.
    for (const auto& [number, head] : {std::pair{"A-1", 0}, std::pair{"B-2", 168}}) {
        const int32_t i = Inventory::FindInvTag(number);
        int32_t master = Inventory::InvTagCache[i].Tag;
        ASSERT_TRUE(Inventory::ReadInventory(master, i));
        Inventory::CurrMast.RcvHead = head;
        ASSERT_TRUE(Inventory::WriteInventory(master, i, false, false));
    }
    Vendors::VendorCache.assign(3, Vendors::VendorRec{});
    Vendors::VendorCache[0].VendorName = "OTHER CO";
    // A slot with this name must not show up in the list.
    Vendors::VendorCache[1].VendorName = "free";
    Vendors::VendorCache[2].VendorName = "ACME PARTS";
    Vendors::VendorCount = 3;
    frmInvMarkup w;
    ui_.ExpectModal<frmInvMarkup>("frmInvMarkup", [](frmInvMarkup& f) {
        EXPECT_EQ(f.VendList.ListCount(), 3);   // " All" and the two vendors, not "free"
        User::Pick(f.VendList, f.VendList.FindStringExact("ACME PARTS"));
        User::Type(f.txtPercent, "10");
        User::Click(f.cmdView);
        // Two headings and A-1 alone: the older ACME PARTS receipt of B-2 does not count.
        ASSERT_EQ(f.List1.ListCount(), 3);
        EXPECT_EQ(f.List1.List(2).substr(0, 3), "A-1");
        User::Click(f.cmdCancel);
    });
    w.Show(ui::vbModal);
    w.Unload();
    // The vendor cache is shared by the whole program, so it is emptied and marked as not loaded
    // for the tests that follow.
    Vendors::VendorCache.clear();
    Vendors::VendorCount = -1;
    EXPECT_EQ(common::RcvFileNum, -1);   // the log is closed after the scan
}

// Started before the part list has read every tag, the markup waits for the rest: no part
// is left out for having been loaded late.
TEST_F(MarkupTest, AViewDuringTheBackgroundLoadWaitsForEveryPart) {
    std::vector<Part> parts;
    for (int i = 0; i < 300; ++i) parts.push_back({"P-" + std::to_string(1000 + i), "PART", 1});
    MakeParts(parts, false);
    Inventory::AllocateInvTagCache();
    // A writer holds the tag file while the list starts loading: nothing is read yet.
    int held = Inventory::OpenInvTagForWrite();
    frmInvList& list = InvListForm();
    list.Load();
    common::CloseFile(held);
    // These two checks make sure the list really is unfinished; without them the test could pass
    // with everything loaded beforehand.
    ASSERT_FALSE(list.InvLoaded);
    ASSERT_EQ(Inventory::InvTagCount, 0);
    frmInvMarkup w;
    ui_.ExpectModal<frmInvMarkup>("frmInvMarkup", [](frmInvMarkup& f) {
        User::Type(f.txtPercent, "5");
        User::Click(f.cmdView);
        // All 300 parts are counted although none was in the cache when the window opened.
        EXPECT_EQ(f.lblCount.Caption, "300 records.");
        // Nothing has been posted, so Print must produce the preview titles looked for below.
        User::Click(f.cmdPrint);
        User::Click(f.cmdCancel);
    });
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_TRUE(list.InvLoaded);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    // The first page is enough, since it carries the headings and the first part.
    const std::string page = print::PageText(printer_.Previewed[0].Pages.at(0));
    for (const char* text : {"PREVIEW Inventory Markups", "Department:All, Manufacturer:All, Vendor:All",
                             "Both Stocked & Non-stocked, Use System Values: Yes, Markup Percent: 5%",
                             "________Part________  ____________Current_____________  ______________New_______________",
                             "P-1000"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

// ---- Saves under a power cut ---------------------------------------------------------------

// "Inventory markups recorded." comes after every part's two records are on disk, each
// forced before the next is written.
TEST_F(MarkupTest, TheMarkupIsForcedPartByPartBeforeItIsReported) {
    LoadShop({{"A-1", "PADS", 1}, {"B-2", "FILTER", 1}});
    Price("A-1", "BRAKES");
    Price("B-2", "BRAKES");
    // Created after the Price calls, so the writes that set up the shop come before it and only
    // the markup is watched.
    testsupport::WriteOrder order;
    frmInvMarkup w;
    ui_.ExpectModal<frmInvMarkup>("frmInvMarkup", [](frmInvMarkup& f) {
        User::Pick(f.DeptList, f.DeptList.FindStringExact("BRAKES"));
        User::Type(f.txtPercent, "10%");
        User::Key(f, ui::vbKeyF10);   // View
        User::Key(f, ui::vbKeyF10);   // Update
        User::Key(f, ui::vbKeyEscape);
    });
    ui_.ExpectMsgBox("Inventory markups recorded.", ui::vbOK);
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(MastOnFile(Master("B-2")).Pricing[0], 1100);
    const std::set<std::string> parts = {Inventory::InvMastFileName, Inventory::InvTagFileName};
    EXPECT_GE(order.Of(parts).size(), 8u);
    // An empty result means that no write to either file was left unforced.
    EXPECT_EQ(order.Unforced(parts), std::vector<std::string>{});
}

} // namespace
