// Alternate numbers kept both ways, and core parts with their marked-up prices.
#include "stores/InvTestFixture.h"

#include "stores/InvAlternates.h"

using namespace Inventory;

namespace {

// Runs AddAltPartXRef directly and AddCorePart through WriteInventory, on the parts that MakeParts
// sets up. SetAlternates and GiveCore read a part into CurrTag and CurrMast, change those shared
// records and write them back, so both replace the current part. WriteInventory's third argument
// asks for the core part: SetAlternates passes false and GiveCore true. Results are then checked
// on file, in InvTagCache or in the current records.
class InvAlternatesTest : public InvStoreTest {
protected:
    // Puts `alts` into part `index`'s slots on file and in the cache's master.
    static void SetAlternates(int32_t index, const std::array<std::string, 4>& alts) {
        // The read comes first because the write takes its data from CurrTag and CurrMast: fields
        // not set here must already hold this part's own values.
        int32_t master = -1;
        ASSERT_TRUE(ReadInventory(master, index));
        CurrMast.AltNumber = alts;
        ASSERT_TRUE(WriteInventory(master, index, false, false));
    }
    InvMastRec MastOf(int32_t index) const { return MastOnFile(InvTagCache[index].Tag); }

    // Part 0 carries a core: CoreCost 1000, markups 25 %, 50 %, 100 %.
    static void GiveCore(int32_t index, const std::string& description) {
        int32_t master = -1;
        ASSERT_TRUE(ReadInventory(master, index));
        CurrMast.HasACore = 1;
        CurrMast.CoreCost = 1000;
        // Markups are in millionths: 250000 on a CoreCost of 1000 adds 1000 * 250000 / 1000000 =
        // 250. Entry 0 plays no part in the core's prices, as Pricing0 is the plain CoreCost.
        CurrMast.MarkupPercent = {0, 250000, 500000, 1000000};
        CurrMast.Description = description;
        CurrMast.Manufacturer = "ACME";
        CurrMast.Location = "SHELF 4";
        CurrMast.IsStocked = 1;
        // Master and tag both get 6, a figure the tests can tell apart from the core's own count.
        CurrMast.QtyInStock = 6;
        CurrTag.InStock = 6;
        ASSERT_TRUE(WriteInventory(master, index, true, false));
    }
};

TEST_F(InvAlternatesTest, ChangingASlotMovesTheBackReference) {
    MakeParts({{"A", "", 1}, {"B", "", 1}, {"C", "", 1}});
    // B names A in two slots; the removal goes through all four, so both are emptied while X keeps
    // its place.
    SetAlternates(1, {"A", "X", "A", ""});
    SetAlternates(2, {"Y", "", "", ""});
    AddAltPartXRef("A", "C", "B");
    EXPECT_EQ(MastOf(1).AltNumber, (std::array<std::string, 4>{"", "X", "", ""}));
    // Slot 0 of C is taken by Y, so A lands in slot 1, the first empty one.
    EXPECT_EQ(MastOf(2).AltNumber, (std::array<std::string, 4>{"Y", "A", "", ""}));
}

TEST_F(InvAlternatesTest, AnAlternateOutsideTheInventoryOrAlreadyNamingThePartIsNotWritten) {
    MakeParts({{"A", "", 1}, {"C", "", 1}});
    SetAlternates(1, {"", "A", "", ""});
    // The bytes are taken after SetAlternates, which itself writes the master file.
    const std::string masts = ReadBytes(Path(InvMastFileName));
    AddAltPartXRef("A", "NOT-STOCKED", "ALSO-NOT");
    // C has an empty slot 0 before the A in slot 1. The search notes the free slot but goes on,
    // finds A and returns without writing, so A is not entered twice.
    AddAltPartXRef("A", "C", "");
    EXPECT_EQ(ReadBytes(Path(InvMastFileName)), masts);
}

TEST_F(InvAlternatesTest, AFullAlternateIsReportedAndLeftAlone) {
    MakeParts({{"A", "", 1}, {"C", "", 1}});
    SetAlternates(1, {"P", "Q", "R", "S"});
    const std::string masts = ReadBytes(Path(InvMastFileName));
    ui_.ExpectMsgBox("Too many alternate parts on record for C", ui::vbOK);
    // The number is trimmed before use, and the empty old alternate skips the removal step. With
    // all four slots filled no free one is found, so the message comes up in place of a write.
    AddAltPartXRef(" A ", "C", "");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Cross Reference Alternate Parts");
    EXPECT_EQ(ReadBytes(Path(InvMastFileName)), masts);
}

TEST_F(InvAlternatesTest, TheNewAlternatesCoreIsRefreshedWhenItCarriesOne) {
    MakeParts({{"A", "", 1}, {"C", "", 1}});
    GiveCore(1, "CARB");
    // The write that adds A to C also asks for the core. AddCorePart restores the current part
    // when it is done, and C's master still ends up with A in slot 0.
    AddAltPartXRef("A", "C", "");
    const int32_t core = FindInvTag("C/C");
    ASSERT_GE(core, 0);
    EXPECT_EQ(MastOf(1).AltNumber[0], "A");
    EXPECT_EQ(InvTagCache[core].Description, "CORE: CARB");
}

TEST_F(InvAlternatesTest, ACorePartIsMadeWithMarkedUpPrices) {
    MakeParts({{"A", "", 1}});
    // AddCorePart adds one to this count when it creates a core, which gives the caption "2 Total
    // Parts".
    InvList.PartCount = 1;
    std::vector<std::pair<int32_t, bool>> rows;
    std::string caption;
    InvList.zLoadRecordset = [&](int32_t i, bool isNew, bool) { rows.emplace_back(i, isNew); };
    InvList.SetPartCountCaption = [&](const std::string& c) { caption = c; };

    GiveCore(0, "FILTER");
    EXPECT_EQ(CurrTag.StockNumber, "A");   // the caller's part is given back
    EXPECT_EQ(CurrMast.HasACore, 1);
    const int32_t core = FindInvTag("A/C");
    // A new core takes the index InvTagCount had before it, here 1 after the single part 0.
    ASSERT_EQ(core, 1);
    const InvTagRec t = InvTagCache[core];
    EXPECT_EQ(t.Description, "CORE: FILTER");
    EXPECT_EQ((std::array<int32_t, 4>{t.Pricing0, t.Pricing1, t.Pricing2, t.Pricing3}),
              (std::array<int32_t, 4>{1000, 1250, 1500, 2000}));
    EXPECT_EQ(t.IsStocked, 1);
    const InvMastRec m = MastOf(core);
    // A new core counts none of its own, in the tag as in the master, whatever its part holds.
    EXPECT_EQ(t.InStock, 0);
    EXPECT_EQ(m.QtyInStock, 0);
    // Tag records lie back to back, so the core's begins at core * InvTagRecLen. This checks the
    // file as well as the cache.
    EXPECT_EQ(DecodeInvTag(ReadBytes(Path(InvTagFileName)).substr(static_cast<size_t>(core) * InvTagRecLen, InvTagRecLen)).InStock, 0);
    EXPECT_EQ(m.Department, "CORES");
    EXPECT_EQ(m.Manufacturer, "ACME");
    EXPECT_EQ(m.Location, "SHELF 4");
    EXPECT_EQ(m.Pricing, (std::array<int32_t, 4>{1000, 1250, 1500, 2000}));
    EXPECT_EQ(m.HasACore, 0);
    EXPECT_EQ(m.CoreCost, 0);
    EXPECT_EQ(InvList.PartCount, 2);
    EXPECT_EQ(caption, "2 Total Parts");
    // The row callback runs once, for the core alone, with true because the core was just created.
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, bool>>{{1, true}}));
}

TEST_F(InvAlternatesTest, ASecondWriteRefreshesTheCoreButKeepsItsOwnStockAndHistory) {
    MakeParts({{"A", "", 1}});
    std::vector<std::pair<int32_t, bool>> rows;
    InvList.zLoadRecordset = [&](int32_t i, bool isNew, bool) { rows.emplace_back(i, isNew); };
    GiveCore(0, "FILTER");
    const int32_t core = FindInvTag("A/C");
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, core));
    // Stock and history heads are set to values the part does not have, so the checks below show
    // whose were kept.
    CurrMast.QtyInStock = 2;
    CurrTag.InStock = 2;
    CurrMast.UsageHead = 128;
    CurrMast.RcvHead = 256;
    ASSERT_TRUE(WriteInventory(master, core, false, false));

    // "CORE: " takes 6 of the 39 characters a tag description holds, so 33 of the 39 D's remain.
    GiveCore(0, std::string(39, 'D'));
    EXPECT_EQ(FindInvTag("A/C"), core);
    // The second pass finds A/C by its number and reuses its record; the row callback then gets
    // false for "new".
    EXPECT_EQ(InvTagCount, 2);
    const InvMastRec m = MastOf(core);
    EXPECT_EQ(m.QtyInStock, 2);
    EXPECT_EQ(InvTagCache[core].InStock, 2);
    EXPECT_EQ(m.UsageHead, 128);
    EXPECT_EQ(m.RcvHead, 256);
    EXPECT_EQ(m.Description, "CORE: " + std::string(33, 'D'));
    EXPECT_EQ(rows.back(), (std::pair<int32_t, bool>{core, false}));
}

// A core tag that counted its part's stock (as cores were once written) takes the core's own
// count from its master at the next refresh: the figure a tag rebuild would give it.
TEST_F(InvAlternatesTest, ARefreshGivesACoreTagItsMastersCount) {
    MakeParts({{"A", "", 1}});
    GiveCore(0, "FILTER");
    const int32_t core = FindInvTag("A/C");
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, core));
    CurrMast.QtyInStock = 3;
    ASSERT_TRUE(WriteInventory(master, core, false, false));
    // The old core tag: its part's count, not its master's.
    InvTagRec old = InvTagCache[core];
    old.InStock = 6;
    std::string tagFile = ReadBytes(Path(InvTagFileName));
    // The encoded tag replaces exactly one record's length, which leaves the other tags at their
    // offsets.
    tagFile.replace(static_cast<size_t>(core) * InvTagRecLen, InvTagRecLen, EncodeInvTag(old));
    WriteBytes(Path(InvTagFileName), tagFile);
    // The cache gets the same tag as the file, so both hold 6 before the refresh while the master
    // holds 3.
    InvTagCache.Set(core, old);

    // The refresh reads the core's master and copies its QtyInStock, 3, into the tag.
    GiveCore(0, "FILTER");
    const std::string tags = ReadBytes(Path(InvTagFileName));
    EXPECT_EQ(DecodeInvTag(tags.substr(static_cast<size_t>(core) * InvTagRecLen, InvTagRecLen)).InStock, 3);
    EXPECT_EQ(InvTagCache[core].InStock, 3);
    EXPECT_EQ(MastOf(core).QtyInStock, 3);
    EXPECT_EQ(InvTagCache[0].InStock, 6);   // the part keeps its own
}

TEST_F(InvAlternatesTest, CoreMarkupRoundsHalvesToTheEvenCent) {
    struct Case {
        int32_t cost, markup, price;
    } cases[] = {{1, 500000, 1}, {3, 500000, 5}, {5, 100000, 5}, {15, 100000, 17}, {999, 333333, 1332}};
    for (const Case& c : cases) {
        // Each case starts over with a single part, so its core is built from that case's cost and
        // markup.
        ResetInventoryState();
        MakeParts({{"A", "", 1}});
        int32_t master = -1;
        ASSERT_TRUE(ReadInventory(master, 0));
        CurrMast.HasACore = 1;
        CurrMast.CoreCost = c.cost;
        CurrMast.MarkupPercent = {0, c.markup, 0, 0};
        ASSERT_TRUE(WriteInventory(master, 0, true, false));
        EXPECT_EQ(InvTagCache[FindInvTag("A/C")].Pricing1, c.price) << c.cost << " " << c.markup;
    }
}

} // namespace
