// The receiving log and the usage history: appends, rewrites, unlinking, and chain walks
// over damaged chains.
#include "stores/PoTestFixture.h"
#include "common/FixedText.h"

using namespace Inventory;

namespace {

class HistoryTest : public PoStoreTest {
protected:
    // A part on file; returns its tag index.
    int32_t MakePart(const std::string& number) {
        const int32_t index = InvTagCount;
        CreateInvRec(number, index);
        return index;
    }
    // Receives `index` on purchase order `po` as the editor does: the entry, then RcvHead.
    int32_t Receive(int32_t index, int32_t po, int32_t qty) {
        int32_t master = -1;
        EXPECT_TRUE(ReadInventory(master, index));
        auto& p = PurchaseOrders::CurrPo;
        p.PONumber = po;
        p.Vendor.VendorName = " Acme ";
        p.VendorInvoiceNumber = "INV-" + std::to_string(po);
        const UpdateReceiving receipt(files::NoFile, Day(2024, 3, 20), qty + 1, qty, 250);
        const int32_t offset = receipt.Offset();
        if (offset >= 0) {
            CurrMast.RcvHead = offset;
            EXPECT_TRUE(WriteInventory(master, index, false, false));
        }
        return offset;
    }
    std::vector<int32_t> ReceivedOrders(int32_t head) {
        std::vector<int32_t> orders;
        WalkReceiving(head, [&](int32_t) {
            orders.push_back(CurrRcvRec.PoNum);
            return true;
        });
        return orders;
    }
    // The usage head of the master record at `master`, as the file holds it.
    int32_t UsageHeadOnFile(int32_t master) {
        return basic::GetI32(ReadBytes(Path(InvMastFileName)), static_cast<size_t>(master) + InvMastUsageHeadOffset);
    }
    int32_t Head(int32_t index) {
        int32_t master = -1;
        EXPECT_TRUE(ReadInventory(master, index));
        return CurrMast.RcvHead;
    }
};

} // namespace

TEST_F(HistoryTest, ReceivingAnOrderAgainRewritesItsEntry) {
    const int32_t part = MakePart("P-1");
    EXPECT_EQ(Receive(part, 101, 2), 0);
    EXPECT_EQ(debugLines_, (std::vector<std::string>{
                               "Inventory says there are no receiving records for P-1",
                               "No receiving records found for P-1 PO# 000101"}));
    EXPECT_EQ(Receive(part, 102, 3), 84);
    debugLines_.clear();
    EXPECT_EQ(Receive(part, 101, 5), -1);
    EXPECT_EQ(debugLines_, (std::vector<std::string>{"Checking P-1 84, found P-1",
                                                     "Checking P-1 0, found P-1"}));

    const std::string bytes = ReadBytes(Path(RcvLogFileName));
    ASSERT_EQ(bytes.size(), 2 * RcvLogRecLen);
    const RcvLogRec first = DecodeRcvLog(bytes);
    EXPECT_EQ(first, (RcvLogRec{"P-1", "Acme", "INV-101", 101, Day(2024, 3, 20), 6, 5, 250, -1}));
    EXPECT_EQ(DecodeRcvLog(bytes.substr(RcvLogRecLen)).Link, 0);
    EXPECT_EQ(Head(part), 84);
    EXPECT_EQ(ReceivedOrders(84), (std::vector<int32_t>{102, 101}));
}

// Two copies of the part in memory, as two workstations (or the editor and the receiving
// window) hold them: each was read before the other wrote.
TEST_F(HistoryTest, EntriesStayInTheChainWhatEverOtherCopiesWrite) {
    const int32_t part = MakePart("P-9");
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, part));
    const SavedPart editor = SaveCurrPart();   // the part editor, open meanwhile

    // Two receipts at once: the second links to the head it read before the first wrote.
    ASSERT_TRUE(ReadInventory(master, part));
    const SavedPart second = SaveCurrPart();
    EXPECT_EQ(Receive(part, 201, 1), 0);
    RestoreCurrPart(second);
    auto& p = PurchaseOrders::CurrPo;
    p.PONumber = 202;
    {
        const UpdateReceiving receipt(files::NoFile, Day(2024, 3, 20), 1, 1, 250);
        ASSERT_EQ(receipt.Offset(), 84);
        CurrMast.RcvHead = receipt.Offset();
        ASSERT_TRUE(WriteInventory(master, part, false, false));
    }
    EXPECT_EQ(ReceivedOrders(Head(part)), (std::vector<int32_t>{202, 201}));

    // A usage entry recorded while the editor holds the part.
    ASSERT_TRUE(ReadInventory(master, part));
    int32_t used = -1;
    {
        const UpdateUsage entry(100, 200, 1);
        used = entry.Offset();
        ASSERT_TRUE(WriteInventory(master, part, false, false));
    }

    // The editor saves its description: the heads it read minutes ago are not written back.
    RestoreCurrPart(editor);
    CurrMast.Description = "NEW TEXT";
    ASSERT_TRUE(WriteInventory(master, part, false, false));
    ASSERT_TRUE(ReadInventory(master, part));
    EXPECT_EQ(common::TrimNull(CurrMast.Description), "NEW TEXT");
    EXPECT_EQ(CurrMast.UsageHead, used);
    EXPECT_EQ(ReceivedOrders(CurrMast.RcvHead), (std::vector<int32_t>{202, 201}));
}

TEST_F(HistoryTest, DeletingAnEntryUnlinksItFromItsPartsChain) {
    struct Case {
        int32_t po;
        std::vector<int32_t> left;
    } cases[] = {{3, {2, 1}}, {2, {3, 1}}, {1, {3, 2}}, {9, {3, 2, 1}}};
    for (const Case& c : cases) {
        const std::string number = "P-" + std::to_string(c.po);
        const int32_t part = MakePart(number);
        for (int32_t po : {1, 2, 3}) Receive(part, po, 1);
        const size_t length = ReadBytes(Path(RcvLogFileName)).size();
        PurchaseOrders::CurrPo.PONumber = c.po;
        DeleteReceiving(" " + number + " ");
        EXPECT_EQ(ReceivedOrders(Head(part)), c.left) << "PO " << c.po;
        EXPECT_EQ(ReadBytes(Path(RcvLogFileName)).size(), length);   // entries stay in the file
    }
}

TEST_F(HistoryTest, ACancelledOpenWritesNothing) {
    const int32_t part = MakePart("P-1");
    WriteBytes(Path(RcvLogFileName), "");
    files::File writer = files::File::Open(Path(RcvLogFileName), files::Mode::Binary,
                                           files::Access::ReadWrite, files::Lock::Shared);
    ui_.ExpectMsgBox(ui::vbCancel);
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, part));
    EXPECT_EQ(UpdateReceiving(files::NoFile, 1, 1, 1, 1).Offset(), RcvNotWritten);
    EXPECT_EQ(common::RcvFileNum, files::NoFile);
    EXPECT_EQ(ReadBytes(Path(RcvLogFileName)), "");
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("Click Retry to try again."), std::string::npos);
    EXPECT_EQ(ui_.Messages().at(0).Title, "OpenReceivingForWrite/UpdateReceiving");
}

TEST_F(HistoryTest, UsageEntriesChainBackToThePartsEarlierUse) {
    const int32_t part = MakePart("P-1");
    auto& wo = WorkOrders::CurrWo;
    wo.WorkorderNumber = 45;
    wo.Totals.Date[WorkOrders::DateOpen] = Day(2024, 3, 1);
    wo.Customer.Lastname = "Smith ";
    wo.Customer.Firstname = " John";
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, part));
    {
        const UpdateUsage entry(250, 400, 2);
        EXPECT_EQ(entry.Offset(), 0);
        EXPECT_EQ(CurrMast.UsageHead, 0);
        // Named on file only by the master record written while the usage file is held.
        EXPECT_EQ(UsageHeadOnFile(master), -1);
        ASSERT_TRUE(WriteInventory(master, part, false, false));
    }
    EXPECT_EQ(UsageHeadOnFile(master), 0);
    EXPECT_EQ(CurrUsageRec, (UsageRec{"P-1", 45, Day(2024, 3, 1), "Smith,John", 2, 250, 400, -1, 0}));
    CurrMast.UsageHead = -1;   // a stale copy: the entry links to the head on file
    EXPECT_EQ(UpdateUsage(250, 400, 1).Offset(), 76);
    EXPECT_EQ(CurrUsageRec.Link, 0);

    // A file the caller opened stays open.
    int fn = OpenUsageForRead();
    ASSERT_TRUE(ReadUsage(0, fn));
    EXPECT_EQ(CurrUsageRec.Qty, 2);
    EXPECT_TRUE(files::IsOpen(fn));
    EXPECT_FALSE(ReadUsage(152, fn));   // no entry there
    common::CloseFile(fn);
    EXPECT_EQ(WalkUsage(76, [](int32_t) { return true; }), 2);
}

TEST_F(HistoryTest, ADamagedChainEndsTheWalk) {
    struct Case {
        const char* what;
        std::vector<int32_t> links;   // Link of each entry, in file order
        int32_t head;
        int visited;
    } cases[] = {
        {"cycle", {84, 0}, 84, 2},
        {"entry pointing at itself", {0}, 0, 1},
        {"offset past the end", {99999}, 0, 1},
        {"offset into the last entry", {100}, 0, 1},
        {"negative offset", {-7}, 0, 1},
        {"head past the end", {-1}, 840, 0},
    };
    for (const Case& c : cases) {
        std::string rcv, usage;
        for (int32_t link : c.links) {
            RcvLogRec r;
            r.Part = "P-1";
            r.Link = link;
            rcv += EncodeRcvLog(r);
            UsageRec u;
            u.Part = "P-1";
            u.Link = link == 84 ? 76 : link;   // the same shape in 76-byte entries
            usage += EncodeUsage(u);
        }
        WriteBytes(Path(RcvLogFileName), rcv);
        WriteBytes(Path(UsageFileName), usage);
        const int32_t usageHead = c.head == 84 ? 76 : c.head;
        EXPECT_EQ(WalkReceiving(c.head, [](int32_t) { return true; }), c.visited) << c.what;
        EXPECT_EQ(WalkUsage(usageHead, [](int32_t) { return true; }), c.visited) << c.what;
    }
}

// The master, receiving and usage files cut mid-record, then a part, a receipt and a use
// added: the cut records stay refused (their zero-filled links would join P-1's chains) and
// every chain keeps to its part.
TEST_F(HistoryTest, CutMasterAndHistoryRecordsStayRefusedAfterAnAppend) {
    const int32_t one = MakePart("P-1");
    const int32_t two = MakePart("P-2");
    auto use = [](int32_t index) {
        int32_t master = -1;
        EXPECT_TRUE(ReadInventory(master, index));
        WorkOrders::CurrWo.WorkorderNumber = 40 + index;
        const UpdateUsage entry(250, 400, 1);
        EXPECT_TRUE(WriteInventory(master, index, false, false));
        return entry.Offset();
    };
    ASSERT_EQ(Receive(one, 11, 1), 0);
    ASSERT_EQ(Receive(two, 12, 1), 84);
    ASSERT_EQ(use(one), 0);
    ASSERT_EQ(use(two), 76);
    auto cut = [this](const char* name, size_t length) {
        WriteBytes(Path(name), ReadBytes(Path(name)).substr(0, length));
    };
    cut(InvMastFileName, 344 + 200);
    cut(RcvLogFileName, 84 + 50);
    cut(UsageFileName, 76 + 40);

    const int32_t three = MakePart("P-3");
    EXPECT_EQ(InvTagCache.Raw(three).size(), InvTagRecLen);
    EXPECT_EQ(Receive(one, 13, 1), 168);
    EXPECT_EQ(use(one), 152);
    int32_t master = -1;
    EXPECT_FALSE(ReadInventory(master, two));
    PartFilesCopy copy;   // the reports' reading alike
    InvMastRec read;
    EXPECT_FALSE(copy.Read(two, read));
    ASSERT_TRUE(copy.Read(three, read));
    EXPECT_EQ(common::TrimNull(read.StockNumber), "P-3");
    master = -1;
    ASSERT_TRUE(ReadInventory(master, three));
    EXPECT_EQ(master, 688);
    EXPECT_EQ(common::TrimNull(CurrMast.StockNumber), "P-3");

    EXPECT_EQ(WalkReceiving(84, [](int32_t) { return true; }), 0);
    EXPECT_EQ(WalkUsage(76, [](int32_t) { return true; }), 0);
    auto all = [](int32_t, std::string_view) { return true; };
    OpenReceivingForRead("test");
    EXPECT_EQ(HistoryCopy::Receiving(common::RcvFileNum).Walk(84, all), 0);   // the reports' walk alike
    EXPECT_EQ(HistoryCopy::Receiving(common::RcvFileNum).Walk(168, all), 2);
    common::CloseFile(common::RcvFileNum);
    int usageFile = OpenUsageForRead();
    EXPECT_EQ(HistoryCopy::Usage(usageFile).Walk(76, all), 0);
    EXPECT_EQ(HistoryCopy::Usage(usageFile).Walk(152, all), 2);
    common::CloseFile(usageFile);
    EXPECT_EQ(ReceivedOrders(Head(one)), (std::vector<int32_t>{13, 11}));
    master = -1;
    ASSERT_TRUE(ReadInventory(master, one));
    std::vector<int32_t> uses;
    WalkUsage(CurrMast.UsageHead, [&](int32_t offset) {
        uses.push_back(offset);
        return true;
    });
    EXPECT_EQ(uses, (std::vector<int32_t>{152, 0}));
    EXPECT_EQ(ui_.Leftover(), "");
}

// A link into another part's chain ends the walk, and receiving that part's order number
// again does not take the other part's entry.
TEST_F(HistoryTest, AHistoryWalkStopsAtAnotherPartsEntry) {
    RcvLogRec theirs, mine;
    theirs.Part = "P-1";
    theirs.PoNum = 7;
    mine.Part = "P-2";
    mine.PoNum = 8;
    mine.Link = 0;
    WriteBytes(Path(RcvLogFileName), EncodeRcvLog(theirs) + EncodeRcvLog(mine));
    UsageRec used, mineUsed;
    used.Part = "P-1";
    mineUsed.Part = "P-2";
    mineUsed.Link = 0;
    WriteBytes(Path(UsageFileName), EncodeUsage(used) + EncodeUsage(mineUsed));
    EXPECT_EQ(ReceivedOrders(84), std::vector<int32_t>{8});
    EXPECT_EQ(WalkUsage(76, [](int32_t) { return true; }), 1);
    auto all = [](int32_t, std::string_view) { return true; };
    OpenReceivingForRead("test");
    EXPECT_EQ(HistoryCopy::Receiving(common::RcvFileNum).Walk(84, all), 1);
    common::CloseFile(common::RcvFileNum);
    int usageFile = OpenUsageForRead();
    EXPECT_EQ(HistoryCopy::Usage(usageFile).Walk(76, all), 1);
    common::CloseFile(usageFile);

    const int32_t two = MakePart("P-2");
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, two));
    CurrMast.RcvHead = 84;
    ASSERT_TRUE(WriteInventory(master, two, false, false));
    EXPECT_EQ(Receive(two, 7, 3), 168);   // order 7 is P-1's: a new entry, P-1's kept
    EXPECT_EQ(DecodeRcvLog(ReadBytes(Path(RcvLogFileName)).substr(0, 84)), theirs);
    EXPECT_EQ(ReceivedOrders(Head(two)), (std::vector<int32_t>{7, 8}));
}

// The vendor test of the list reports, once against a copy of the log read for the run and
// once walking the file: the same answer from every head, whatever the chain's shape, and
// for entries another station appends after the copy was read.
TEST_F(HistoryTest, AVendorCopyOfTheLogAnswersAsTheFileWalk) {
    struct Entry {
        const char* vendor;
        int32_t link;
    };
    std::string log;
    const auto append = [&](std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            RcvLogRec r;
            r.Part = "P-1";
            r.Vendor = e.vendor;
            r.Link = e.link;
            log += EncodeRcvLog(r);
        }
        WriteBytes(Path(RcvLogFileName), log);
    };
    append({
        {"ACME", -1},      // 0
        {"BOLT", 0},       // 84: a chain of two
        {" ACME ", 84},    // 168: the stored name blank-padded
        {"BOLT", 336},     // 252: a cycle of two with 336
        {"CRANE", 252},    // 336
        {"BOLT", 99999},   // 420: a link past the end
        {"BOLT", 100},     // 504: a link into the middle of an entry
        {"acme", -7},      // 588: another name (exact test), a negative link
        {"", 588},         // 672: no name
        {"CRANE", 672},    // 756
    });
    const auto fileWalk = [](int32_t head, const std::string& vendor) {
        bool found = false;
        WalkReceiving(head, [&](int32_t) {
            found = common::TrimNull(CurrRcvRec.Vendor) == vendor;
            return !found;
        });
        return found;
    };
    const std::vector<std::string> vendors{"ACME", "BOLT", "CRANE", "", "acme", "NONE"};
    std::vector<RcvVendorChains> copies;
    for (const std::string& v : vendors) copies.emplace_back(v);
    EXPECT_EQ(common::RcvFileNum, files::NoFile);   // read under an open of its own
    for (const RcvVendorChains& c : copies) EXPECT_EQ(c.Entries(), 10);

    // Appended after the copies were read: one linking into the cycle, one into the copy's
    // chains, one onto the first appended.
    append({{"ACME", 252}, {"DANA", 168}, {"EAGLE", 840}});

    const std::vector<int32_t> heads{-1, 0, 84, 168, 252, 336, 420, 504, 588, 672, 756,
                                     840, 924, 1008, 1092, 100, -7};
    for (int pass = 0; pass < 2; ++pass) {   // each copy walked many times over
        for (size_t v = 0; v < vendors.size(); ++v)
            for (int32_t head : heads)
                EXPECT_EQ(copies[v].ReceivedFrom(head), fileWalk(head, vendors[v]))
                    << "vendor \"" << vendors[v] << "\" from " << head;
    }

    // The answers themselves, for the shapes that matter.
    struct Case {
        const char* vendor;
        int32_t head;
        bool found;
    } cases[] = {
        {"ACME", 168, true},  {"ACME", 84, true},   {"BOLT", 0, false},  {"CRANE", 252, true},
        {"ACME", 252, false}, {"ACME", 420, false}, {"acme", 672, true}, {"ACME", 672, false},
        {"", 672, true},      {"ACME", 840, true},  {"DANA", 924, true}, {"ACME", 924, true},
        {"EAGLE", 1008, true}, {"CRANE", 1008, true}, {"BOLT", -1, false},
    };
    for (const Case& c : cases) {
        RcvVendorChains copy(c.vendor);
        EXPECT_EQ(copy.ReceivedFrom(c.head), c.found) << c.vendor << " from " << c.head;
    }

    // A copy read while the caller holds the log open uses that open and leaves it open.
    OpenReceivingForRead("test");
    const int held = common::RcvFileNum;
    RcvVendorChains copy("ACME");
    EXPECT_EQ(copy.Entries(), 13);
    EXPECT_EQ(common::RcvFileNum, held);
    EXPECT_TRUE(copy.ReceivedFrom(1008));
    common::CloseFile(common::RcvFileNum);
}

TEST_F(HistoryTest, ReceivingOverACycleAppendsInsteadOfLooping) {
    const int32_t part = MakePart("P-1");
    RcvLogRec a, b;
    a.Part = b.Part = "P-1";
    a.PoNum = 1;
    a.Link = 84;
    b.PoNum = 2;
    b.Link = 0;
    WriteBytes(Path(RcvLogFileName), EncodeRcvLog(a) + EncodeRcvLog(b));
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, part));
    CurrMast.RcvHead = 84;
    ASSERT_TRUE(WriteInventory(master, part, false, false));
    EXPECT_EQ(Receive(part, 3, 1), 168);
    EXPECT_EQ(ReceivedOrders(168), (std::vector<int32_t>{3, 2, 1}));

    PurchaseOrders::CurrPo.PONumber = 7;   // not in the chain: nothing changes
    DeleteReceiving("P-1");
    EXPECT_EQ(Head(part), 168);
}

// The entries keep quantities in 16 bits: 40000 is refused with the figure named, before
// the file is touched, and the part's chain stays as it was.
TEST_F(HistoryTest, AQuantityTooLargeForAnEntryIsRefusedAndNothingIsWritten) {
    const int32_t part = MakePart("P-1");
    ASSERT_EQ(Receive(part, 1, 1), 0);
    const std::string before = ReadBytes(Path(RcvLogFileName));
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, part));
    PurchaseOrders::CurrPo.PONumber = 2;
    for (const auto& [ordered, received] : {std::pair{40000, 1}, std::pair{1, -40000}}) {
        try {
            UpdateReceiving(files::NoFile, 1, ordered, received, 250);
            ADD_FAILURE() << "no error";
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), basic::ErrOverflow);
            EXPECT_EQ(e.Description(), "the quantity " + std::to_string(ordered == 1 ? received : ordered) +
                                           " does not fit the receiving history");
        }
    }
    EXPECT_EQ(common::RcvFileNum, files::NoFile);
    EXPECT_EQ(ReadBytes(Path(RcvLogFileName)), before);
    try {
        UpdateUsage(100, 200, 32768);
        ADD_FAILURE() << "no error";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Description(), "the quantity 32768 does not fit the usage history");
    }
    EXPECT_FALSE(std::filesystem::exists(Path(UsageFileName)) &&
                 !ReadBytes(Path(UsageFileName)).empty());
    EXPECT_EQ(ReceivedOrders(Head(part)), (std::vector<int32_t>{1}));
}
