// The tag cache, reading and writing parts, and stock counts kept whole when two running
// copies commit to one part at once.
#include "stores/InvTestFixture.h"

#include <random>
#include <set>

#include "platform/basic/Errors.h"
#include "stores/Inventory.h"
#include "testing/ErrorOf.h"

using namespace Inventory;

namespace {

class InventoryTest : public InvStoreTest {};

InvTagRec TagNamed(const std::string& number) {
    InvTagRec t;
    t.StockNumber = number;
    return t;
}

TEST_F(InventoryTest, BackgroundLoadFillsTheCacheBlockByBlockInFileOrder) {
    std::vector<Part> parts;
    for (int i = 0; i < 300; ++i) parts.push_back({i == 5 ? "" : "P" + std::to_string(i), "", 0});
    MakeParts(parts, false);

    AllocateInvTagCache();
    EXPECT_EQ(InvTagCount, 0);
    EXPECT_EQ(InvTagCache.Slots(), 301);   // indexes 0 to n
    int32_t added = 0;
    std::vector<int32_t> perCall;
    bool done = false;
    while (!done) {
        done = LoadInvTagBlocks(1, added);
        perCall.push_back(added);
    }
    EXPECT_EQ(perCall, (std::vector<int32_t>{128, 128, 44}));
    EXPECT_EQ(InvTagCount, 300);           // the blank tag counts too
    EXPECT_EQ(InvTagCache[5].StockNumber, "");
    EXPECT_EQ(InvTagCache[299].StockNumber, "P299");
    EXPECT_EQ(InvTagOffsets[130], 130 * 128);
}

TEST_F(InventoryTest, LoadOfAFileOfWholeBlocksEndsOnTheNextCall) {
    std::vector<Part> parts(128, Part{"X", "", 0});
    MakeParts(parts, false);
    AllocateInvTagCache();
    int32_t added = 0;
    EXPECT_FALSE(LoadInvTagBlocks(1, added));
    EXPECT_EQ(added, 128);
    EXPECT_TRUE(LoadInvTagBlocks(1, added));
    EXPECT_EQ(added, 0);
}

// The window's load: many blocks a read under one open, each read's entries handed over,
// stopping where the hand-over says so and going on from there at the next call.
TEST_F(InventoryTest, LoadInStepsHandsOverEachReadAndStopsWhereTold) {
    std::vector<Part> parts;
    for (int i = 0; i < 5 * 128 + 7; ++i) parts.push_back({"P" + std::to_string(i), "", 0});
    MakeParts(parts, false);
    AllocateInvTagCache();
    std::vector<std::pair<int32_t, int32_t>> steps;
    int32_t added = 0;
    const auto stopAfterOne = [&steps](int32_t from, int32_t to) {
        steps.emplace_back(from, to);
        return false;
    };
    EXPECT_FALSE(LoadInvTagBlocks(INT32_MAX, added, stopAfterOne));
    EXPECT_EQ(added, 4 * 128);
    EXPECT_TRUE(LoadInvTagBlocks(INT32_MAX, added, stopAfterOne));
    EXPECT_EQ(added, 128 + 7);
    EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int32_t>>{{0, 512}, {512, 647}}));
    EXPECT_EQ(InvTagCount, 647);
    EXPECT_EQ(InvTagCache[646].StockNumber, "P646");
    EXPECT_EQ(InvTagOffsets[600], 600 * 128);
}

// What a list that formed texts from the cache needs to bring them up to date.
TEST_F(InventoryTest, TheCacheTellsWhichEntriesWereWrittenSinceAChange) {
    MakeParts({{"A", "", 0}, {"B", "", 0}, {"C", "", 0}});
    const uint64_t mark = InvTagCache.Changes();
    std::vector<int32_t> changed;
    int32_t lowest = 0;
    EXPECT_TRUE(InvTagCache.ChangedSince(mark, changed));
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(InvTagCache.LowestChangedSince(mark, lowest));
    EXPECT_EQ(lowest, INT32_MAX);
    InvTagCache.Set(2, TagNamed("C2"));
    const uint64_t afterOne = InvTagCache.Changes();
    InvTagCache.Set(0, TagNamed("A2"));
    InvTagCache.Set(2, TagNamed("C3"));
    EXPECT_TRUE(InvTagCache.ChangedSince(mark, changed));
    EXPECT_EQ(changed, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(InvTagCache.LowestChangedSince(mark, lowest));
    EXPECT_EQ(lowest, 0);
    InvTagCache.SetRawRange(1, EncodeInvTag(TagNamed("B2")) + EncodeInvTag(TagNamed("C4")));
    EXPECT_TRUE(InvTagCache.LowestChangedSince(afterOne + 1, lowest));   // the write of entry 2 and the range
    EXPECT_EQ(lowest, 1);
    // Too many writes ago to tell, or the cache emptied since: unknown.
    for (int i = 0; i < 300; ++i) InvTagCache.Set(1, TagNamed("B" + std::to_string(i)));
    EXPECT_FALSE(InvTagCache.ChangedSince(mark, changed));
    EXPECT_FALSE(InvTagCache.LowestChangedSince(mark, lowest));
    const uint64_t later = InvTagCache.Changes();
    InvTagCache.Clear();
    EXPECT_FALSE(InvTagCache.ChangedSince(later, changed));
    EXPECT_FALSE(InvTagCache.LowestChangedSince(later, lowest));
}

// A list that makes its rows' keys from the numbers is told of each write that gives an
// entry other number bytes, before it, with the record as it was; not of a write that keeps
// the number, nor of the load's appends.
TEST_F(InventoryTest, TheCacheTellsItsWatchOfNumbersAboutToChange) {
    MakeParts({{"A", "", 0}, {"B", "", 0}});
    std::vector<std::pair<int32_t, std::string>> told;
    InvTagCache.SetNumberWatch([&told](int32_t index, std::string_view before) {
        // Told before the write: the cache holds the record as it was.
        EXPECT_EQ(InvTagCache.Raw(index), before);
        told.emplace_back(index, std::string(TagStockNumber(before)));
    });
    InvTagRec a = InvTagCache[0];
    a.Pricing0 = 123;   // the same number: nothing to tell
    InvTagCache.Set(0, a);
    InvTagCache.Set(1, TagNamed("B "));   // a blank after it is another number's bytes
    InvTagCache.SetRaw(0, EncodeInvTag(TagNamed("A2")).substr(0, 5));   // a record's first bytes only
    InvTagCache.SetRawRange(0, EncodeInvTag(TagNamed("A2")) + EncodeInvTag(TagNamed("B3")));
    AppendCachedTag(EncodeInvTag(TagNamed("C")), -1);
    EXPECT_EQ(told, (std::vector<std::pair<int32_t, std::string>>{{1, "B"}, {0, "A"}, {1, "B"}}));
    InvTagCache.SetNumberWatch({});
    InvTagCache.Set(0, TagNamed("A4"));
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(InventoryTest, FindInvTagComparesExactlyAndGetInvTagOffsetTakesTheNewest) {
    MakeParts({{"AB-1", "", 0}, {"DUP", "first", 0}, {"ab-2", "", 0}, {"DUP", "second", 0}});
    struct Case {
        const char* number;
        int32_t index;
    } cases[] = {{"AB-1", 0}, {" AB-1", -1}, {"ab-1", -1}, {"AB-2", -1}, {"ab-2", 2},
                 {"DUP", 1},  {"", -1}};
    InvTagFinder finder;
    for (const Case& c : cases) {
        EXPECT_EQ(FindInvTag(c.number), c.index) << c.number;
        EXPECT_EQ(finder.Find(c.number), c.index) << c.number;
    }
    EXPECT_EQ(GetInvTagOffset(1), 3 * 128);
    InvTagCache.Set(0, TagNamed("GONE"));
    EXPECT_EQ(GetInvTagOffset(0), -1);
}

// Numbers alike in their first bytes, one the start of another, bytes past 0x7F, one twice.
TEST_F(InventoryTest, TheFinderOrdersLongAndAlikeNumbersAsTheScanFindsThem) {
    const std::vector<std::string> numbers = {"ABCDEFGH-2", "ABCDEFGH-1", "ABCDEFGH", "ABCDEFG", "ABCDEFGH-1",
                                              "ABC\xE9", "ABC\x7F", "ABC", "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"};
    std::vector<Part> parts;
    for (const std::string& n : numbers) parts.push_back({n, "", 0});
    MakeParts(parts);
    InvTagFinder finder;
    for (const std::string& n : numbers) EXPECT_EQ(finder.Find(n), FindInvTag(n)) << n;
    for (const char* absent : {"ABCDEFGH-", "ABCDEFGH-3", "AB", "ABC\x80", "ABCDEFGHIJKLMNOPQRS"})
        EXPECT_EQ(finder.Find(absent), -1) << absent;
}

// The index by number answers as a scan from the front through any run of writes: numbers
// changed, taken twice, blanked, padded, entries appended and the cache loaded again.
TEST_F(InventoryTest, FindInvTagAnswersAsTheScanWhateverTheCacheWent) {
    const std::vector<std::string> pool = {"A-1", "B-2", "C-3", "D-4", "", " A-1", "A-1 ", "a-1", "E-5"};
    const auto scan = [](std::string_view number) {
        for (int32_t i = 0; i < std::min(InvTagCount, InvTagCache.Slots()); ++i)
            if (TagStockNumber(InvTagCache.Raw(i)) == number) return i;
        return -1;
    };
    MakeParts({{"A-1", "", 0}, {"B-2", "", 0}, {"A-1", "", 0}});
    std::mt19937 rng(7);
    for (int step = 0; step < 600; ++step) {
        const std::string number = pool[rng() % pool.size()];
        switch (rng() % 6) {
        case 0:
        case 1:
            if (InvTagCount > 0) InvTagCache.Set(static_cast<int32_t>(rng() % static_cast<uint32_t>(InvTagCount)), TagNamed(number));
            break;
        case 2: AppendCachedTag(EncodeInvTag(TagNamed(number)), -1); break;
        case 3:
            if (InvTagCount > 1) {   // two entries written at once, as the load writes them
                const int32_t at = static_cast<int32_t>(rng() % static_cast<uint32_t>(InvTagCount - 1));
                InvTagCache.SetRawRange(at, EncodeInvTag(TagNamed(number)) + EncodeInvTag(TagNamed(pool[rng() % pool.size()])));
            }
            break;
        case 4:
            if (rng() % 10 == 0) {   // the cache emptied and loaded again from the file
                AllocateInvTagCache();
                int32_t added = 0;
                while (!LoadInvTagBlocks(1 << 20, added)) {
                }
            }
            break;
        default: break;   // a look-up only
        }
        for (const std::string& n : pool) ASSERT_EQ(FindInvTag(n), scan(n)) << "step " << step << ", " << n;
    }
}

// A finder sorted before the cache changed answers for the cache as it is now.
TEST_F(InventoryTest, TheFinderFollowsWritesAndAppendsToTheCache) {
    MakeParts({{"M-1", "", 0}, {"K-2", "", 0}, {"Z-3", "", 0}});
    InvTagFinder finder;
    EXPECT_EQ(finder.Find("K-2"), 1);
    InvTagCache.Set(1, TagNamed("A-9"));
    EXPECT_EQ(finder.Find("K-2"), -1);
    EXPECT_EQ(finder.Find("A-9"), 1);
    InvTagRec added = TagNamed("B-4");
    AppendCachedTag(EncodeInvTag(added), 3 * 128);
    EXPECT_EQ(finder.Find("B-4"), 3);
    EXPECT_EQ(finder.Find("Z-3"), 2);
}

TEST_F(InventoryTest, ReadInventoryHandsBackTheMasterOffsetOfTheTag) {
    MakeParts({{"A", "ALPHA", 4}, {"B", "BRAVO", 9}});
    InvTagOffsets[1] = -1;   // a part another copy reported: found in the file first
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 1));
    EXPECT_EQ(master, 344);
    EXPECT_EQ(InvTagOffsets[1], 128);
    EXPECT_EQ(CurrTag.Description, "BRAVO");
    EXPECT_EQ(CurrMast.QtyInStock, 9);
    EXPECT_EQ(CurrPartOrig, CurrMast);
    EXPECT_EQ(CurrPartNumber, "B");
}

TEST_F(InventoryTest, UnreadableTagAsksRetryOrCancelAndCancelTellsTheCaller) {
    MakeParts({{"A", "", 1}});
    InvTagOffsets[0] = 128 * 50;   // past the end of the file
    const std::string prompt = "Can not read tags record for A.\rError 62: " + basic::ErrorText(62);
    ui_.ExpectMsgBox(prompt, ui::vbRetry);
    ui_.ExpectMsgBox(prompt, ui::vbCancel);
    int32_t master = -1;
    EXPECT_FALSE(ReadInventory(master, 0));
    ASSERT_EQ(ui_.Messages().size(), 2u);
    EXPECT_EQ(ui_.Messages()[0].Title, "ReadInventory");
    EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbRetryCancel | ui::vbExclamation);

    ui_.ExpectMsgBox(prompt, ui::vbCancel);
    InvTagRec tag;
    EXPECT_FALSE(ReadInventoryTag(0, tag));
    EXPECT_EQ(ui_.Messages().back().Title, "ReadInventoryTag");
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InventoryTest, MasterRecordOutsideTheFileFailsTheReadInsteadOfWaitingForEver) {
    MakeParts({{"A", "", 1}});
    int32_t master = 344 * 10;
    EXPECT_FALSE(ReadInventory(master, 0));
    EXPECT_FALSE(WriteInventory(-1, 0, false, false));
}

TEST_F(InventoryTest, WriteFillsEmptyDescriptionsButNotOfADeletedPart) {
    MakeParts({{"A", "", 1}, {"B", "", 1}});
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    CurrMast.IsStocked = 1;
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    EXPECT_EQ(TagOnFile(0).Description, "A");
    EXPECT_EQ(TagOnFile(0).IsStocked, 1);     // always from the master
    EXPECT_EQ(MastOnFile(0).Description, "A");
    EXPECT_EQ(InvTagCache[0], TagOnFile(0));

    master = -1;
    ASSERT_TRUE(ReadInventory(master, 1));
    CurrMast.Deleted = 1;
    CurrTag.StockNumber = "";
    ASSERT_TRUE(WriteInventory(master, 1, false, false));
    EXPECT_EQ(TagOnFile(128).Description, "");
    EXPECT_EQ(MastOnFile(344).Description, "");
}

TEST_F(InventoryTest, WriteOfAPartNoLongerInTheTagFileWritesNothing) {
    MakeParts({{"A", "", 1}});
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    InvTagCache.Set(0, TagNamed("RENUMBERED"));
    InvTagOffsets[0] = -1;
    const std::string tags = ReadBytes(Path(InvTagFileName));
    const std::string masts = ReadBytes(Path(InvMastFileName));
    EXPECT_FALSE(WriteInventory(master, 0, false, false));
    EXPECT_EQ(ReadBytes(Path(InvTagFileName)), tags);
    EXPECT_EQ(ReadBytes(Path(InvMastFileName)), masts);
}

TEST_F(InventoryTest, CreateInvRecAppendsABlankPartWithTheShopsMarkups) {
    MakeParts({{"A", "", 1}});
    common::SysRec.markups = {0, 250000, 500000, 1000000};
    std::vector<std::pair<int32_t, bool>> rows;
    InvList.zLoadRecordset = [&](int32_t i, bool isNew, bool) { rows.emplace_back(i, isNew); };

    CreateInvRec("  NEW-1 ", InvTagCount);
    EXPECT_EQ(InvTagCount, 2);
    EXPECT_GE(InvTagCache.Slots(), 3);
    EXPECT_EQ(InvTagOffsets[1], 128);
    const InvTagRec t = TagOnFile(128);
    EXPECT_EQ(t.StockNumber, "NEW-1");
    EXPECT_EQ(t.Description, "NEW-1");
    EXPECT_EQ(t.Tag, 344);
    EXPECT_EQ(t.Dummy, std::string(45, '\0'));
    EXPECT_EQ(InvTagCache[1], t);
    const InvMastRec m = MastOnFile(344);
    EXPECT_EQ(m.Description, "NEW-1");
    EXPECT_EQ(m.MarkupPercent, common::SysRec.markups);
    EXPECT_EQ(m.UsageHead, -1);
    EXPECT_EQ(m.RcvHead, -1);
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, bool>>{{1, true}}));

    CreateInvRec("NEW-1/C", InvTagCount);   // a core part gets its row elsewhere
    EXPECT_EQ(TagOnFile(256).Tag, 688);
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(InventoryTest, LookupsReadTheCacheAndLeaveOutArgumentsAloneWhenAbsent) {
    MakeParts({{"A", "ALPHA", 4}, {"B", "BRAVO", 9}});
    int32_t cost = -7, price = -7, retail = -7;
    InvList.PricingLevel = 1;
    EXPECT_EQ(GetPartCostPrice("B", cost, price, retail), 1);
    EXPECT_EQ(cost, 200);
    EXPECT_EQ(price, 201);
    EXPECT_EQ(retail, 203);
    int32_t p0 = -7, p1 = -7, p2 = -7, p3 = -7;
    EXPECT_EQ(GetPartPricing("nope", p0, p1, p2, p3), -1);
    EXPECT_EQ(GetPartCostPrice("nope", cost, price, retail), -1);
    EXPECT_EQ(p0, -7);
    EXPECT_EQ(cost, 200);
    EXPECT_EQ(GetPartDesc("A"), "ALPHA");
    EXPECT_EQ(GetPartDesc("nope"), "");
    EXPECT_EQ(GetPartInStock("B"), 9);
    EXPECT_EQ(GetPartInStock("nope"), 0);
    EXPECT_EQ(GetPartLocation("nope"), "");

    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    CurrMast.Comment = "being edited";
    EXPECT_EQ(GetPartLocation("B"), "BIN 1");
    EXPECT_EQ(CurrMast.Comment, "being edited");   // the caller's part is back
    EXPECT_EQ(CurrTag.StockNumber, "A");
    EXPECT_EQ(CurrPartOrig.StockNumber, "B");      // these keep the looked-up part
    EXPECT_EQ(CurrPartNumber, "B");
}

// What another workstation does to a part's stock between this copy's read and write.
void TakeFromStock(int32_t index, int16_t qty) {
    const SavedPart mine = SaveCurrPart();
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, index));
    CurrMast.QtyInStock -= qty;
    CurrTag.InStock = CurrMast.QtyInStock;
    ASSERT_TRUE(WriteInventory(master, index, false, false));
    RestoreCurrPart(mine);
}

TEST_F(InventoryTest, WriteAppliesOnlyTheCallersStockChangeToWhatIsOnFile) {
    MakeParts({{"A", "", 10}});
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    TakeFromStock(0, 2);                       // 8 on file now
    CurrMast.QtyInStock -= 3;                  // the caller thinks 10 - 3
    CurrTag.InStock = CurrMast.QtyInStock;
    CurrMast.Comment = "edited";
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 5);
    EXPECT_EQ(TagOnFile(0).InStock, 5);
    EXPECT_EQ(MastOnFile(0).Comment, "edited");
    EXPECT_EQ(CurrMast.QtyInStock, 5);         // the caller sees what was written
    EXPECT_EQ(InvTagCache[0].InStock, 5);

    // Written again without a new read: the change is not applied twice.
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 5);
}

TEST_F(InventoryTest, TwoProcessesCommittingToOnePartAtOnceEndWithTheSumOfBoth) {
    MakeParts({{"A", "", 10}});
    Channel childHasRead, parentHasWritten;
    const pid_t child = Spawn([&] {
        int32_t master = -1;
        if (!ReadInventory(master, 0)) return false;
        childHasRead.Signal();
        parentHasWritten.Await();
        CurrMast.QtyInStock -= 4;
        CurrTag.InStock = CurrMast.QtyInStock;
        return WriteInventory(master, 0, false, false);
    });
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    childHasRead.Await();                     // both have read 10
    CurrMast.QtyInStock -= 3;
    CurrTag.InStock = CurrMast.QtyInStock;
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    parentHasWritten.Signal();
    ASSERT_EQ(Join(child), 0);
    EXPECT_EQ(MastOnFile(0).QtyInStock, 3);
    EXPECT_EQ(TagOnFile(0).InStock, 3);
}

TEST_F(InventoryTest, TwoProcessesTakingStockInALoopLoseNoDecrement) {
    MakeParts({{"A", "", 1000}, {"B", "", 0}});
    constexpr int Rounds = 150;
    auto takeOne = [] {
        for (int n = 0; n < Rounds; ++n) {
            int32_t master = -1;
            if (!ReadInventory(master, 0)) return false;
            CurrMast.QtyInStock -= 1;
            CurrTag.InStock = CurrMast.QtyInStock;
            if (!WriteInventory(master, 0, false, false)) return false;
        }
        return true;
    };
    const pid_t child = Spawn(takeOne);
    EXPECT_TRUE(takeOne());
    ASSERT_EQ(Join(child), 0);
    EXPECT_EQ(MastOnFile(0).QtyInStock, 1000 - 2 * Rounds);
    EXPECT_EQ(TagOnFile(0).InStock, 1000 - 2 * Rounds);
}

TEST_F(InventoryTest, TwoProcessesCreatingPartsAtOnceGetDistinctRecords) {
    MakeParts({});
    constexpr int Each = 40;
    auto create = [](const std::string& prefix) {
        for (int n = 0; n < Each; ++n) CreateInvRec(prefix + std::to_string(n), InvTagCount);
        return true;
    };
    const pid_t child = Spawn([&] { return create("C"); });
    create("P");
    ASSERT_EQ(Join(child), 0);

    const std::string tags = ReadBytes(Path(InvTagFileName));
    ASSERT_EQ(tags.size(), 2u * Each * 128);
    ASSERT_EQ(ReadBytes(Path(InvMastFileName)).size(), 2u * Each * 344);
    std::set<int32_t> masters;
    for (size_t off = 0; off < tags.size(); off += 128) {
        const InvTagRec t = DecodeInvTag(std::string_view(tags).substr(off, 128));
        EXPECT_EQ(MastOnFile(t.Tag).StockNumber, t.StockNumber);
        masters.insert(t.Tag);
    }
    EXPECT_EQ(masters.size(), 2u * Each);
}

} // namespace

// A stock count reaches the largest count its field holds; a change beyond it is refused
// (error 6) and leaves both records as they were.
TEST_F(InventoryTest, AStockCountReachesItsLimitAndNoFurther) {
    MakeParts({{"A", "", 32000}});
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    CurrMast.QtyInStock = 32767;
    CurrTag.InStock = 32767;
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 32767);
    EXPECT_EQ(TagOnFile(0).InStock, 32767);

    ASSERT_TRUE(ReadInventory(master, 0));
    CurrMast.QtyInStock = 32000;
    CurrTag.InStock = 32000;
    ASSERT_TRUE(WriteInventory(master, 0, false, false));
    ASSERT_TRUE(ReadInventory(master, 0));   // 32000 read here
    TakeFromStock(0, -1);                     // another station puts one back: 32001
    CurrMast.QtyInStock = 32767;              // 767 more from this one would make 32768
    CurrTag.InStock = 32767;
    EXPECT_EQ(testsupport::ErrorOf([&] { WriteInventory(master, 0, false, false); }), basic::ErrOverflow);
    files::CloseAll();
    EXPECT_EQ(MastOnFile(0).QtyInStock, 32001);
    EXPECT_EQ(TagOnFile(0).InStock, 32001);
}
