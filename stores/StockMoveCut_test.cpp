// Stock moves killed before each of their writes: afterwards the next move of the part, or
// the next start, leaves its tag agreeing with its master and its histories with its stock.
#include "stores/InvTestFixture.h"

#include <csignal>

#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/WorkOrders.h"
#include "testing/WriteOrder.h"

namespace stock_move_cut_test {

using namespace Inventory;

constexpr int16_t Opening = 1085;

class StockMoveCutTest : public InvStoreTest {
protected:
    void SetUp() override {
        InvStoreTest::SetUp();
        MakeParts({{"OIL", "Oil", Opening}, {"FILTER", "Filter", 7}});
    }

    // The kinds of move, each as its window makes it; `step` numbers the move, so that
    // every receipt is of its own order.
    enum class Move { Receipt, Sale, NewPartsStock };

    static void Make(Move kind, int step) {
        if (kind == Move::NewPartsStock) {
            // A new part saved from the part window: made, then written with its stock.
            CreateInvRec("NEW", InvTagCount);
            CurrMast.QtyInStock = 13;
            CurrTag.InStock = 13;
            ASSERT_TRUE(WriteInventory(CurrTag.Tag, InvTagCount - 1, false, true, true));
            return;
        }
        const int32_t index = FindInvTag("OIL");
        int32_t master = -1;
        ASSERT_TRUE(ReadInventory(master, index));
        if (kind == Move::Receipt) {
            PurchaseOrders::ClearPo();
            PurchaseOrders::CurrPo.PONumber = 100 + step;
            CurrMast.QtyInStock = static_cast<int16_t>(CurrMast.QtyInStock + 4);
            CurrTag.InStock = CurrMast.QtyInStock;
            const UpdateReceiving receipt(files::NoFile, 740000, 4, 4, 300);
            ASSERT_GE(receipt.Offset(), 0);
            ASSERT_TRUE(WriteInventory(master, index, false, true, true));
        } else {
            WorkOrders::CurrWo.WorkorderNumber = 500 + step;
            CurrMast.QtyInStock = static_cast<int16_t>(CurrMast.QtyInStock - 1);
            CurrTag.InStock = CurrMast.QtyInStock;
            const UpdateUsage entry(300, 499, 1);
            ASSERT_TRUE(WriteInventory(master, index, false, true, true));
        }
    }

    // Runs the move in a second process killed just before its write number `write` (0 the
    // first) to any file; false when the move made fewer writes and ended whole.
    static bool KilledBeforeWrite(Move kind, int write) {
        const pid_t pid = Spawn([&] {
            int seen = 0;
            files::RecordWritesAndForces([&](const std::string& event) {
                if ((event.rfind("write ", 0) == 0 || event.rfind("length ", 0) == 0) && seen++ == write)
                    ::raise(SIGKILL);
            });
            Make(kind, 0);
            return true;
        });
        return Join(pid) == 128 + SIGKILL;
    }

    // The part's two records and its histories as the files hold them.
    struct Part {
        InvTagRec Tag;
        InvMastRec Mast;
        int Received = 0;   // the receipts on its receiving chain
        int Sold = 0;       // the units on its usage chain
    };
    Part OnFile(const std::string& number) const {
        const std::string tags = ReadBytes(Path(InvTagFileName));
        for (size_t at = 0; at + InvTagRecLen <= tags.size(); at += InvTagRecLen) {
            const InvTagRec tag = DecodeInvTag(std::string_view(tags).substr(at, InvTagRecLen));
            if (common::TrimNull(tag.StockNumber) != number) continue;
            Part p{tag, MastOnFile(tag.Tag)};
            WalkReceiving(p.Mast.RcvHead, [&](int32_t) {
                p.Received += CurrRcvRec.QtyR;
                return true;
            });
            WalkUsage(p.Mast.UsageHead, [&](int32_t) {
                p.Sold += CurrUsageRec.Qty;
                return true;
            });
            return p;
        }
        return Part{};
    }
    // Tag and master agree, and the stock is what the histories say happened to it.
    void ExpectSound(const std::string& number, int16_t opening, const std::string& when) const {
        SCOPED_TRACE(when);
        const Part p = OnFile(number);
        EXPECT_EQ(p.Tag.InStock, p.Mast.QtyInStock);
        if (number == "OIL") {
            EXPECT_EQ(p.Mast.QtyInStock, opening + p.Received - p.Sold);
        }
    }
};

TEST_F(StockMoveCutTest, AMoveKilledBeforeAnyWriteIsSettledByTheNextMoveAndTheNextStart) {
    const struct Case {
        const char* what;
        Move kind;
        const char* part;
    } cases[] = {
        {"a receipt", Move::Receipt, "OIL"},
        {"a sale", Move::Sale, "OIL"},
        {"a new part's stock", Move::NewPartsStock, "NEW"},
    };
    const std::string tags = ReadBytes(Path(InvTagFileName)), masts = ReadBytes(Path(InvMastFileName));
    for (const Case& c : cases) {
        for (bool nextStart : {false, true}) {
            int write = 0;
            for (;; ++write) {
                SCOPED_TRACE(std::string(c.what) + (nextStart ? ", then the next start" : ", then the next move") +
                             ", killed before write " + std::to_string(write));
                // Each round from the same files and the cache as loaded from them.
                for (const char* f : {RcvLogFileName, UsageFileName, StockMoveMarkerName})
                    std::filesystem::remove(Path(f));
                WriteBytes(Path(InvTagFileName), tags);
                WriteBytes(Path(InvMastFileName), masts);
                LoadCache();
                if (!KilledBeforeWrite(c.kind, write)) break;
                if (nextStart) {
                    SettleCutStockMove();
                    LoadCache();
                    ExpectSound(c.part, Opening, "at the start");
                }
                // The next moves of the part, from this station, whose cache is as it was.
                Make(Move::Receipt, 1);
                Make(Move::Sale, 2);
                ExpectSound(c.part, Opening, "after the next moves");
                ExpectSound("OIL", Opening, "the part moved");
                EXPECT_EQ(InvTagCache[FindInvTag("OIL")].InStock, OnFile("OIL").Mast.QtyInStock);
            }
            EXPECT_GT(write, 3) << c.what;   // every write of the move was cut once
        }
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(StockMoveCutTest, TheStartAfterAMoveCutBetweenItsRecordsNamesThePartPutRight) {
    // Killed once the master holds the receipt, before its tag does.
    const pid_t pid = Spawn([&] {
        files::RecordWritesAndForces([&](const std::string& event) {
            if (event.rfind("write ZRINVTAG.DAT", 0) == 0) ::raise(SIGKILL);
        });
        Make(Move::Receipt, 0);
        return true;
    });
    ASSERT_EQ(Join(pid), 128 + SIGKILL);
    ASSERT_EQ(OnFile("OIL").Mast.QtyInStock, Opening + 4);
    ASSERT_EQ(OnFile("OIL").Tag.InStock, Opening);

    ui_.ExpectMsgBox(ui::vbOK);
    LoadCache();
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Prompt,
              "A stock change of part OIL was cut short. Its list entry now agrees with the part: 1089 in stock "
              "(it showed 1085).");
    EXPECT_EQ(InvTagCache[FindInvTag("OIL")].InStock, Opening + 4);
    EXPECT_EQ(OnFile("OIL").Tag.InStock, Opening + 4);
    // Settled once: the next start has nothing to say.
    LoadCache();
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Leftover(), "");
}

// A gap left by an older program (no marker names it) is not carried on by the next move.
TEST_F(StockMoveCutTest, TheNextMoveGivesTheTagTheMastersCountWhateverTheTagHeld) {
    const std::string tags = ReadBytes(Path(InvTagFileName));
    std::string cut = tags;
    InvTagRec tag = DecodeInvTag(std::string_view(cut).substr(0, InvTagRecLen));
    tag.InStock = 1110;
    cut.replace(0, InvTagRecLen, EncodeInvTag(tag));
    WriteBytes(Path(InvTagFileName), cut);
    LoadCache();
    for (int step = 0; step < 20; ++step) Make(step % 2 ? Move::Sale : Move::Receipt, step);
    ExpectSound("OIL", Opening, "after 20 moves");
}

// The marker is ours: a move's writes to the shop's two files are what they were, the marker
// forced before the first of them.
TEST_F(StockMoveCutTest, TheMarkerIsOnDiskBeforeTheMastersWrite) {
    testsupport::WriteOrder order;
    Make(Move::Sale, 0);
    std::vector<std::string> events;
    for (const std::string& e : order.Of({StockMoveMarkerName, InvMastFileName, InvTagFileName}))
        if (e.rfind("write ", 0) == 0 || e.rfind("force ", 0) == 0) events.push_back(e);
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events[0], std::string("write ") + StockMoveMarkerName + " 0 30");
    EXPECT_EQ(events[1].rfind("force ZRINVENT.MOV", 0), 0u) << events[1];
    EXPECT_EQ(events[2].rfind("write ZRINVENT.DAT", 0), 0u) << events[2];
    EXPECT_EQ(order.Unforced({InvMastFileName, InvTagFileName}), std::vector<std::string>{});
}

} // namespace stock_move_cut_test
