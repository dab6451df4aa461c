// A purchase order's post-and-save killed before each of its writes: when the order is
// opened next, every line in stock is a posted line of the saved order and no other is, and
// saving it again posts nothing twice.
#include "purchasing/PoTestShop.h"

#include <csignal>
#include <filesystem>
#include <map>

#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "stores/PoPosting.h"
#include "testing/SecondProcess.h"

namespace po_post_cut_test {

using namespace purchasing;
using namespace purchasing::test;
using PurchaseOrders::CurrPo;

class PoPostCutTest : public PoShopTest {
protected:
    void SetUp() override {
        PoShopTest::SetUp();
        MakeOrderShop();
    }

    // Every file of the data directory, to start each round from.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::ReadFileBytes(e.path().string());
        return files;
    }
    void Restore(const std::map<std::string, std::string>& files) const {
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.is_regular_file() && !files.count(e.path().filename().string())) std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : files) testsupport::WriteFileBytes(Path(name), bytes);
    }

    // The editor as the command loop runs it, its script ending in OK.
    void EditAndSave(const std::function<void(frmPOEdit&)>& lines) {
        int held = files::NoFile;
        ASSERT_TRUE(OpenPo(1, held));
        frmPOEdit edit;
        edit.PoFileNum = held;
        ui_.ExpectModal<frmPOEdit>("frmPOEdit", [&](frmPOEdit& f) {
            lines(f);
            ui::User::Click(f.cmdOK);
        });
        edit.Show(ui::vbModal);
        ASSERT_TRUE(edit.OkPressed);
        SaveAfterOk(edit);
        edit.Unload();
    }
    // A line stored as the part dialog stores it; the editor redraws when the dialog closes.
    static void Store(frmPOEdit& f, const std::string& part, const char* ordered, const char* received) {
        ChoosePart(part);
        f.StorePartLine(ordered, received, "10.00", "20.00");
        f.Form_Activate();
    }

    // The order opened next, as the command loop opens it; what the clerk was told.
    std::vector<std::string> OpenNext() {
        ui::HeadlessBackend operatorHere;
        if (files::FileExists(PurchaseOrders::PostingMarkerPath(Path("I0000001.pvn"))))
            operatorHere.ExpectMsgBox(ui::vbOK);
        int held = files::NoFile;
        EXPECT_TRUE(OpenPo(1, held));
        common::CloseFile(held);
        std::vector<std::string> told;
        for (const auto& m : operatorHere.Messages()) told.push_back(m.Prompt);
        return told;
    }

    // Each part's stock is its opening count and the quantities of the saved order's lines
    // (a line read back from the file is a posted line).
    void ExpectStockIsThePostedLines(const std::string& when) {
        SCOPED_TRACE(when);
        const int16_t opening[2] = {5, 0};
        int posted[2] = {0, 0};
        for (const PurchaseOrders::PoPartLine& line : PartsOnFile()) {
            posted[basic::Trim(line.PartNumber) == "FILTER-1" ? 0 : 1] += line.QuantityReceived;
        }
        for (size_t part : {0u, 1u}) {
            EXPECT_EQ(MastOnFile(part).QtyInStock, opening[part] + posted[part]) << "part " << part;
            EXPECT_EQ(TagOnFile(part).InStock, MastOnFile(part).QtyInStock) << "part " << part;
        }
    }
};

TEST_F(PoPostCutTest, AKillBeforeAnyWriteOfThePostAndSaveIsFinishedAtTheNextOpenAndPostedOnce) {
    const auto start = Snapshot();
    int write = 0;
    for (;; ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        Restore(start);
        const pid_t pid = testsupport::Spawn([&] {
            int seen = 0;
            EditAndSave([&](frmPOEdit& f) {
                Store(f, "FILTER-1", "10", "4");
                Store(f, "BELT-2", "2", "2");
                files::RecordWritesAndForces([&](const std::string& event) {
                    if (event.rfind("force", 0) != 0 && seen++ == write) ::raise(SIGKILL);
                });
            });
            return true;
        });
        if (testsupport::Join(pid) != 128 + SIGKILL) break;

        for (const std::string& told : OpenNext())
            EXPECT_EQ(told.rfind("Purchase order 1 was being saved when its program stopped", 0), 0u) << told;
        // The saved totals count the saved lines.
        int64_t ordered = 0, received = 0;
        for (size_t i = 0; i < WorkOrders::ListEnd(CurrPo.Parts); ++i) {
            ordered += static_cast<int64_t>(CurrPo.Parts[i].QuantityOrdered) * CurrPo.Parts[i].Cost;
            received += static_cast<int64_t>(CurrPo.Parts[i].QuantityReceived) * CurrPo.Parts[i].Cost;
        }
        EXPECT_EQ(CurrPo.Totals.Cost[PurchaseOrders::PoParts], ordered);
        EXPECT_EQ(CurrPo.Totals.Subtotal[PurchaseOrders::PoParts], received);
        ExpectStockIsThePostedLines("at the next open");
        EXPECT_FALSE(files::FileExists(PurchaseOrders::PostingMarkerPath(Path("I0000001.pvn"))));
        // The clerk saves the order again: what is saved as posted is not posted again.
        EditAndSave([](frmPOEdit&) {});
        ExpectStockIsThePostedLines("saved again");
        EXPECT_LE(MastOnFile(0).QtyInStock, 5 + 4);
        EXPECT_LE(MastOnFile(1).QtyInStock, 2);
    }
    EXPECT_GT(write, 10);   // the receipts, the stock and the save were each cut
    EXPECT_EQ(ui_.Leftover(), "");
}

// The state the clerk met: both lines in stock, the order saved without them.
TEST_F(PoPostCutTest, AKillBetweenThePostAndTheSaveLeavesTheOrderSavedAsPostedAtItsNextOpen) {
    const pid_t pid = testsupport::Spawn([&] {
        EditAndSave([&](frmPOEdit& f) {
            Store(f, "FILTER-1", "10", "4");
            Store(f, "BELT-2", "2", "2");
            files::RecordWritesAndForces([&](const std::string& event) {
                if (event.find("I0000001.pvn") != std::string::npos && event.rfind("force", 0) != 0) ::raise(SIGKILL);
            });
        });
        return true;
    });
    ASSERT_EQ(testsupport::Join(pid), 128 + SIGKILL);
    ASSERT_EQ(MastOnFile(0).QtyInStock, 9);
    ASSERT_EQ(MastOnFile(1).QtyInStock, 2);
    ASSERT_EQ(testsupport::ReadFileBytes(Path("I0000001.pvn")).find("FILTER-1"), std::string::npos);

    const std::vector<std::string> told = OpenNext();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "Purchase order 1 was being saved when its program stopped, after its receipt was posted to stock.\r"
              "It is saved now with every line that reached the stock.");
    const auto lines = PartsOnFile();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(basic::Trim(lines[0].State), "O");
    EXPECT_EQ(basic::Trim(lines[1].State), "O");
    EditAndSave([](frmPOEdit&) {});
    EXPECT_EQ(MastOnFile(0).QtyInStock, 9);
    EXPECT_EQ(MastOnFile(1).QtyInStock, 2);
    EXPECT_EQ(Receipts(0).size(), 1u);
    EXPECT_EQ(ui_.Leftover(), "");
}

// A second receipt of a part on one order replaces its posted line (taken back) by a new
// one and makes no new entry: cut while the first stock is written, the part's count tells
// whether it got there; when another station moved the part since, nothing does, and the
// line is saved as posted (never posted twice) with the clerk told which part to check.
TEST_F(PoPostCutTest, ALineThatMadeNoNewEntryIsToldByTheCountOrNamed) {
    EditAndSave([](frmPOEdit& f) { Store(f, "FILTER-1", "10", "4"); });
    ASSERT_EQ(MastOnFile(0).QtyInStock, 9);
    const auto start = Snapshot();
    for (bool movedSince : {false, true}) {
        SCOPED_TRACE(movedSince ? "the part moved since" : "nothing moved since");
        Restore(start);
        const pid_t pid = testsupport::Spawn([&] {
            EditAndSave([&](frmPOEdit& f) {
                Store(f, "FILTER-1", "0", "6");
                files::RecordWritesAndForces([&](const std::string& event) {
                    if (event.rfind("write ZRINVENT.MOV", 0) == 0) ::raise(SIGKILL);
                });
            });
            return true;
        });
        ASSERT_EQ(testsupport::Join(pid), 128 + SIGKILL);
        ASSERT_EQ(MastOnFile(0).QtyInStock, 9);   // the stock not reached
        if (movedSince) {   // one sold on another station
            int32_t master = -1;
            ASSERT_TRUE(Inventory::ReadInventory(master, 0));
            Inventory::CurrMast.QtyInStock = 8;
            ASSERT_TRUE(Inventory::WriteInventory(master, 0, false, false, true));
        }

        const std::vector<std::string> told = OpenNext();
        const std::string named = "The line of part FILTER-1 was being posted at that moment and is saved as posted: "
                                  "check that its stock holds it.";
        if (movedSince) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(named), std::string::npos) << told[0];
        } else {
            // Not reached: the order as saved before, its 4 in stock.
            EXPECT_TRUE(told.empty());
            const auto lines = PartsOnFile();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].QuantityReceived, 4);
        }
        const int16_t stock = MastOnFile(0).QtyInStock;
        EditAndSave([](frmPOEdit&) {});
        EXPECT_EQ(MastOnFile(0).QtyInStock, stock);   // nothing posted a second time
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace po_post_cut_test
