// tools/ReapplyPo_test.cpp -- purchase-order work files read and written the tools' way, and
// an order re-applied: on-hand quantities added under the question, part lines rebuilt
// from the receiving log.
#include <gtest/gtest.h>

#include "platform/basic/Strings.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "stores/InvRecords.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "tools/ReapplyPo.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmReapplyPO.h"

namespace tools::test {
namespace {

using namespace PurchaseOrders;
using Inventory::InvMastRecLen;
using Inventory::InvTagRecLen;

// The reading switches the tests below use for the tools program. They make reading stricter than
// the default: a [Vendor] line without "=" is refused under them and passed over otherwise.
const PoFileReadingWay ToolsWay{false, false, false};

// ListPrice is left at its default, which the round-trip test later expects to read back as 0. An
// empty `desc` gives a description made from the number.
PoPartLine Part(const std::string& number, int32_t ordered, int32_t received, int32_t cost,
                const std::string& desc = "") {
    PoPartLine l;
    l.PartNumber = number;
    l.Description = desc.empty() ? "Desc " + number : desc;
    l.QuantityOrdered = ordered;
    l.QuantityReceived = received;
    l.Cost = cost;
    l.State = "O";
    return l;
}

// An order with every section filled, commas and quotes in its texts, an empty note
// between two.
void FillOrder(int32_t number) {
    // CurrPo is shared by every test and by the store's functions, so it is emptied before it is
    // filled.
    ClearPo();
    CurrPo.PONumber = number;
    CurrPo.Status = "OPEN";
    CurrPo.Employee = "AL \"BIG\" JONES";
    CurrPo.VendorInvoiceNumber = "A-1018";
    CurrPo.Vendor.VendorName = "MIDWEST AUTO PARTS, INC.";
    CurrPo.Vendor.City = "DES MOINES";
    CurrPo.Vendor.Phone1 = "515-555-0100";
    // Day 46300 is 10/05/2026, the date that the read-error cases and the window's caption check
    // look for.
    CurrPo.Totals.Date[0] = DateToDay(46300);
    CurrPo.Totals.Cost[0] = 12345;
    CurrPo.Totals.PaymentMethod = 3;
    CurrPo.POPaymentComment = "net 30, \"as agreed\"";
    CurrPo.Parts = {Part("PH-3600", 12, 12, 349, "OIL FILTER, \"LONG\""), Part("FR-221", 6, 0, 0)};
    // The "done" line and one empty line after it, the same ending that AddEntriesFromReceiving
    // gives the list.
    CurrPo.Parts.emplace_back();
    CurrPo.Parts.back().PartNumber = "done";
    CurrPo.Parts.emplace_back();
    CurrPo.Sublets.assign(2, {});
    CurrPo.Sublets[0].Vendor = "done";
    CurrPo.Credits.assign(2, {});
    // Sections keep their end mark in different fields: a credit's is in Description, a sublet's
    // in Vendor, a fuel line's in Text.
    CurrPo.Credits[0].Amount = 500;
    CurrPo.Credits[0].Description = "RETURN, core";
    CurrPo.Credits[1].Description = "done";
    CurrPo.Credits.emplace_back();
    CurrPo.Fuel.assign(2, {});
    CurrPo.Fuel[0].Text = "done";
    // Notes[1] stays empty on purpose: the written line must keep its place, as two tabs in a row.
    CurrPo.Notes[0] = "first note";
    CurrPo.Notes[2] = "third, with \"quotes\"";
}

// Base for the tests that work on the global CurrPo and CurrPoTag. State goes from test to test
// through those globals, so TearDown resets the purchase orders before the base fixture takes its
// environment down.
class PoToolsTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        WorkOrders::FillNameTables();
    }
    void TearDown() override {
        ResetPurchaseOrderState();
        ToolsTest::TearDown();
    }
    // Reads `name` the tools' way; false, the message answered, when it is refused.
    bool ReadTheToolsWay(const std::string& name) {
        // The switches hold only while this object lives, so a ReadPOFile called directly by a
        // test runs with the default ones.
        const PoFileReadingScope way(PoFileReading, ToolsWay);
        CurrPoTag.FileName = name;
        int fn = files::NoFile;
        return ReadPOFile(false, fn);
    }
};

// Goes from memory to file, back to memory and to file again. The expected text is built from
// CurrPo before the first write, and both files must equal it, so a field lost or reformatted on
// either leg shows up as a byte difference.
TEST_F(PoToolsTest, AWorkFileTheStoreWroteReadsAndWritesBackByteForByte) {
    FillOrder(118);
    CurrPoTag.FileName = "I0000118.pvn";
    const std::string written = BuildPoText();
    WritePOFile();
    ASSERT_EQ(ReadBytes("I0000118.pvn"), written);
    // Notes are joined by tabs on one line, the quotes inside them are not doubled, and an empty
    // line ends the section.
    EXPECT_NE(written.find("\r\n[Notes]\r\nfirst note\t\tthird, with \"quotes\"\r\n\r\n"), std::string::npos);
    // Without this the checks below would pass on the values FillOrder left in memory, even if the
    // read filled nothing in.
    ClearPo();
    ASSERT_TRUE(ReadTheToolsWay("I0000118.pvn"));
    EXPECT_EQ(CurrPo.Vendor.VendorName, "MIDWEST AUTO PARTS, INC.");
    EXPECT_EQ(CurrPo.Totals.PaymentMethod, 3);
    EXPECT_EQ(CurrPo.Totals.Date[0], DateToDay(46300));
    EXPECT_EQ(CurrPo.Parts[0].ListPrice, 0);
    EXPECT_EQ(CurrPo.Notes[1], "");
    {
        // The second write runs under the tools' switches as well, to show that they do not alter
        // the output.
        const PoFileReadingScope way(PoFileReading, ToolsWay);
        WritePOFile();
    }
    EXPECT_EQ(ReadBytes("I0000118.pvn"), written);
}

TEST_F(PoToolsTest, EachReadErrorRefusesTheOrderAndLeavesTheFileAlone) {
    FillOrder(120);
    const std::string good = BuildPoText();
    // Changes the first occurrence only. `from` must occur in the good text: otherwise find gives
    // npos and replace throws, so a case that has gone stale cannot pass unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text departs from a good one in a single place, so a refusal can be put down to that
    // place. The last case drops the final three bytes of the file.
    const Case cases[] = {
        {"a date that is no date", replaced("DateOpen=10/05/2026", "DateOpen=13/45/2026")},
        {"a line without = in [Vendor]", replaced("City=DES MOINES", "City DES MOINES")},
        {"a line without = in [Totals]", replaced("PartsCost=12345", "PartsCost")},
        {"[PO] not ended by its empty line", replaced("POInputTotal=0\r\n\r\n", "POInputTotal=0\r\n")},
        {"a figure too large", replaced("PartsCost=12345", "PartsCost=99999999999")},
        {"no NUL line", good.substr(0, good.size() - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the case really differs from the good text before its refusal is taken
        // to mean anything.
        ASSERT_NE(c.text, good);
        WriteBytes("I0000120.pvn", c.text);
        // Exactly one box is queued for each refusal, and its prompt has to name the file.
        ui_.ExpectMsgBox(ui::vbOK);
        EXPECT_FALSE(ReadTheToolsWay("I0000120.pvn"));
        EXPECT_NE(ui_.Messages().back().Prompt.find("I0000120.pvn"), std::string::npos);
        EXPECT_EQ(ReadBytes("I0000120.pvn"), c.text);
    }
    // The main program's way passes over the lines it cannot take.
    WriteBytes("I0000120.pvn", cases[1].text);
    // Uses the text without "=" in [Vendor] again, this time outside ReadTheToolsWay, and expects
    // it to be accepted.
    CurrPoTag.FileName = "I0000120.pvn";
    int fn = files::NoFile;
    EXPECT_TRUE(ReadPOFile(false, fn));
}

// ---- The on-hand update ----------------------------------------------------------------

class ReapplyTest : public PoToolsTest {
protected:
    // Four parts: A-1 (tag 5, master 9: they differ), B-2, C-3 near the 16-bit top, and a
    // tag without a master.
    void WriteInventory() {
        // The second argument is the master's offset in the file. 0, 344 and 688 reach the three
        // masters in the order they are written; 99999 lies far past the last one.
        std::vector<Inventory::InvTagRec> tags = {Tag("A-1", 0), Tag("B-2", 344), Tag("C-3", 688),
                                                   Tag("LOST-1", 99999)};
        tags[0].InStock = 5;
        tags[0].Pricing0 = 349;
        tags[0].Pricing3 = 699;
        tags[1].InStock = 2;
        // Leaves room for 7 more below the 16-bit limit of 32767, so the order's 9 cannot fit.
        tags[2].InStock = 32760;
        std::vector<Inventory::InvMastRec> masters = {Master("A-1"), Master("B-2"), Master("C-3")};
        // Unlike the tag's 5, so the results tell which record the sum starts from: 9 + 3 is 12,
        // while the tag would give 8.
        masters[0].QtyInStock = 9;
        masters[1].QtyInStock = 2;
        masters[2].QtyInStock = 32760;
        tags_ = Tags(tags);
        masters_ = Masters(masters);
        WriteBytes("ZRINVTAG.DAT", tags_);
        WriteBytes("ZRINVENT.DAT", masters_);
    }
    void WriteOrder() {
        FillOrder(123);
        // One line for each path through UpdateOnHand: a part on two lines, a receipt of zero, a
        // part without a tag, a sum that is too large and a tag without a master.
        CurrPo.Parts = {Part("A-1", 4, 3, 100), Part("B-2", 1, 0, 100), Part("A-1", 2, 2, 100),
                        Part("NOPE-9", 1, 1, 100), Part("C-3", 9, 9, 100), Part("LOST-1", 1, 1, 1)};
        CurrPo.Parts.emplace_back();
        CurrPo.Parts.back().PartNumber = "done";
        CurrPo.Parts.emplace_back();
        CurrPoTag.FileName = "I0000123.pvn";
        WritePOFile();
        // Kept as the bytes on disk, for the tests that compare the file afterwards.
        order_ = ReadBytes("I0000123.pvn");
    }
    // `record` counts from 0 in file order. The file is read anew at each call, so the value is
    // what the window really wrote, not what is held in tags_.
    int16_t TagStock(int record) {
        return Inventory::DecodeInvTag(ReadBytes("ZRINVTAG.DAT").substr(record * InvTagRecLen)).InStock;
    }
    int16_t MasterStock(int record) {
        return Inventory::DecodeInvMast(ReadBytes("ZRINVENT.DAT").substr(record * InvMastRecLen)).QtyInStock;
    }
    // Clicking Find may bring up a message box, so a test must queue its answer before calling
    // this. Each call replaces window_ and so ends the life of the form returned before; callers
    // unload that one first.
    frmReapplyPO& Found(const std::string& number) {
        window_ = std::make_unique<frmReapplyPO>();
        window_->Show();
        window_->txtPONumber.SetText(number);
        ui::User::Click(window_->cmdFind);
        return *window_;
    }
    std::string tags_, masters_, order_;
    std::unique_ptr<frmReapplyPO> window_;
};

TEST_F(ReapplyTest, TheUpdateAddsToTheMastersQuantityAndWritesTheSumToBoth) {
    WriteInventory();
    WriteOrder();
    ASSERT_TRUE(ReadTheToolsWay("I0000123.pvn"));
    // Called directly on the strings in memory, so this test looks at the records to be written,
    // not at files. The second A-1 line must start from 12, the sum of the first, and not from the
    // master's 9 again.
    const OnHandUpdate u = UpdateOnHand(CurrPo, tags_, masters_);
    EXPECT_EQ(u.Result,
              "A-1 (Received 3) was 9 now 12\r\n"
              "B-2 (Received 0) was 2 now 2\r\n"
              "A-1 (Received 2) was 12 now 14\r\n"
              "NOPE-9 (Received 1) Not updated.\r\n"
              "C-3 (Received 9) was 32760 Not updated: 32769 does not fit the on-hand quantity.\r\n"
              "LOST-1 (Received 1) Not updated: its tag points at no inventory master record.\r\n");
    // A-1 and B-2. B-2 received 0 and is still written, with its quantity unchanged; the three
    // refused parts are absent.
    ASSERT_EQ(u.Tags.size(), 2u);   // each part once
    ASSERT_EQ(u.Masters.size(), 2u);
    EXPECT_EQ(u.Tags[0].first, 0);
    EXPECT_EQ(u.Masters[1].first, 344);
    // Only the on-hand field changes.
    std::string expected = tags_.substr(0, InvTagRecLen);
    // Decoding and encoding again gives the full expected record here, because WriteInventory made
    // the tag with the same codec.
    Inventory::InvTagRec t = Inventory::DecodeInvTag(expected);
    t.InStock = 14;
    EXPECT_EQ(u.Tags[0].second, Inventory::EncodeInvTag(t));
    EXPECT_EQ(Inventory::DecodeInvMast(u.Masters[0].second).QtyInStock, 14);
    // The quantity is a 16-bit field, so at most two bytes of the master may differ.
    int differing = 0;
    for (size_t i = 0; i < InvMastRecLen; ++i) differing += u.Masters[0].second[i] != masters_[i];
    EXPECT_LE(differing, 2);
}

TEST_F(ReapplyTest, FindChecksTheNumberAndTheFile) {
    WriteInventory();
    WriteOrder();
    struct Case {
        const char* typed;
        const char* message;
    };
    // Letters after digits, a number beyond 32 bits, an empty box, and a valid number that has no
    // work file. The last one gets a message of its own, with the number padded to six digits.
    const Case cases[] = {{"12x", "Invalid PO Number specified."},
                          {"99999999999", "Invalid PO Number specified."},
                          {"", "Invalid PO Number specified."},
                          {"124", "PO # 000124 does not exist or is not active."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui_.ExpectMsgBox(c.message, ui::vbOK);
        frmReapplyPO& f = Found(c.typed);
        EXPECT_EQ(ui_.Messages().back().Title, "Reapply PO");
        // Update must stay disabled until an order is found, or it would run with none loaded.
        EXPECT_FALSE(f.cmdUpdate.Enabled);
        f.Unload();
    }
    frmReapplyPO& f = Found("123");
    EXPECT_TRUE(f.cmdUpdate.Enabled);
    EXPECT_EQ(f.lblPONumber.Caption, "000123");
    EXPECT_EQ(f.lblDate.Caption, "10/05/2026");
    EXPECT_EQ(f.lblVendor.Caption, "MIDWEST AUTO PARTS, INC.");
    EXPECT_EQ(f.lblInvoiceNumber.Caption, "A-1018");
    // Nothing ticked, then both receiving directions.
    ui_.ExpectMsgBox("Must select an operation to perform.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    f.Check5.SetValue(ui::vbChecked);
    // Check2 is enabled by the test itself, so that both receiving directions can be ticked at
    // once and the refusal reached.
    f.Check2.Enabled = true;
    f.Check2.SetValue(ui::vbChecked);
    ui_.ExpectMsgBox(
        "Must select either \"Add entries TO Receiving\" or \"Add entries FROM Receiving\" but not both.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    f.Unload();
    // Neither refused click may have touched the tags or the order.
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tags_);
    EXPECT_EQ(ReadBytes("I0000123.pvn"), order_);
}

TEST_F(ReapplyTest, NoAtTheQuestionChangesNothingAndYesAddsEachTime) {
    WriteInventory();
    WriteOrder();
    frmReapplyPO& f = Found("123");
    f.Check1.SetValue(ui::vbChecked);
    // Answers are queued in the order the boxes come up. After No the result box is skipped, but
    // "Done." still appears, so only the files show that nothing was added.
    ui_.ExpectMsgBox(ui::vbNo);
    ui_.ExpectMsgBox("Done.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    const ui::Message& question = ui_.Messages().at(0);
    EXPECT_EQ(question.Prompt,
              "The received quantities of PO # 123 will be added to the on-hand quantities:\r\r"
              "A-1: 3\rB-2: 0\rA-1: 2\rNOPE-9: 1\rC-3: 9\rLOST-1: 1\r\r"
              "Every run adds them again. Add them now?");
    // The second button, No, is the default, so pressing Enter out of habit does not add the
    // quantities again.
    EXPECT_EQ(question.Buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tags_);
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters_);

    // Three boxes per run: the question, the result and "Done.". Each run adds the 3 and 2 of A-1
    // to what the run before left, giving 14 and then 19; C-3 is refused both times and keeps
    // 32760.
    for (int run = 1; run <= 2; ++run) {
        ui_.ExpectMsgBox(ui::vbYes);
        ui_.ExpectMsgBox(ui::vbOK);
        ui_.ExpectMsgBox("Done.", ui::vbOK);
        ui::User::Click(f.cmdUpdate);
        EXPECT_EQ(TagStock(0), 9 + 5 * run);
        EXPECT_EQ(MasterStock(0), 9 + 5 * run);   // tag and master agree
        EXPECT_EQ(TagStock(1), 2);
        EXPECT_EQ(TagStock(2), 32760);
        EXPECT_EQ(MasterStock(2), 32760);
    }
    // The order file is not marked in any way by an update, which is why a second run adds the
    // same quantities again.
    EXPECT_EQ(ReadBytes("I0000123.pvn"), order_);
    f.Unload();
}

TEST_F(ReapplyTest, AHeldMasterFileCancelledChangesNothing) {
    WriteInventory();
    WriteOrder();
    frmReapplyPO& f = Found("123");
    f.Check1.SetValue(ui::vbChecked);
    // A child process holds the master file, denying all sharing, until this object goes at the
    // end of the test. Its constructor returns only after the child has tried the open, so the
    // click cannot come too early.
    OtherCopy held(DataDir + "ZRINVENT.DAT");
    ui_.ExpectMsgBox(ui::vbYes);
    // Cancel answers the box about the master file that cannot be opened; no result box follows.
    ui_.ExpectMsgBox(ui::vbCancel);
    ui_.ExpectMsgBox("Done.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    // 37 is the length of the expected text with its carriage return; what follows in the prompt
    // is not checked.
    EXPECT_EQ(ui_.Messages().at(1).Prompt.substr(0, 37), "Unable to open Inventory Master File\r");
    // Only the master file is held, so unchanged tags show that they are not written when the
    // masters cannot be.
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tags_);
    f.Unload();
}

TEST_F(ReapplyTest, PartLinesAreRebuiltFromTheReceivingLog) {
    WriteInventory();
    WriteOrder();
    // The receipts' costs of 1 and 5 differ from the tag's 349, so the check on Cost below can
    // tell where it was taken from.
    auto receipt = [](const char* part, int32_t po, int16_t ordered, int16_t received, int32_t cost) {
        Inventory::RcvLogRec r;
        r.Part = part;
        r.PoNum = po;
        r.QtyO = ordered;
        r.QtyR = received;
        r.Cost = cost;
        return Inventory::EncodeRcvLog(r);
    };
    // B-2 comes first and again later with -1, so it must keep the first place and sum to 3. The
    // entry for order 99 must be left out, as must the three bytes at the end, too short for a
    // record.
    WriteBytes("ZRRCVLOG.DAT", receipt("B-2", 123, 4, 4, 1) + receipt("A-1", 99, 7, 7, 1) +
                                   receipt("A-1", 123, 2, 1, 1) + receipt("GONE-7", 123, 1, 1, 5) +
                                   receipt("B-2", 123, -1, -1, 1) + "cut");
    frmReapplyPO& f = Found("123");
    f.Check5.SetValue(ui::vbChecked);
    ui_.ExpectMsgBox(
        "These parts are not in the inventory; their lines have no description and cost 0:\rGONE-7", ui::vbOK);
    ui_.ExpectMsgBox("Done.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    f.Unload();
    // The store reads the rewritten file whole.
    ClearPo();
    CurrPoTag.FileName = "I0000123.pvn";
    // Read with the default switches, not the tools' ones, to see that a file rewritten by the
    // tools suits the store as well.
    int fn = files::NoFile;
    ASSERT_TRUE(ReadPOFile(false, fn));
    // Stops the test here if lines are missing, since the checks below index up to Parts[3].
    ASSERT_GE(CurrPo.Parts.size(), 4u);
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, "B-2");
    EXPECT_EQ(CurrPo.Parts[0].QuantityOrdered, 3);
    EXPECT_EQ(CurrPo.Parts[0].QuantityReceived, 3);
    EXPECT_EQ(CurrPo.Parts[1].PartNumber, "A-1");
    EXPECT_EQ(CurrPo.Parts[1].QuantityReceived, 1);
    EXPECT_EQ(CurrPo.Parts[1].Cost, 349);   // the tag's cost, not the receipt's
    EXPECT_EQ(CurrPo.Parts[2].PartNumber, "GONE-7");
    EXPECT_EQ(basic::Trim(CurrPo.Parts[2].Description), "");
    EXPECT_EQ(CurrPo.Parts[2].Cost, 0);
    EXPECT_EQ(CurrPo.Parts[3].PartNumber, "done");
    // Every other section as it was.
    const std::string now = ReadBytes("I0000123.pvn");
    // Compares everything before [Parts] and everything from [Sublets] on with the old bytes; only
    // the section between them may change.
    EXPECT_EQ(now.substr(0, now.find("[Parts]")), order_.substr(0, order_.find("[Parts]")));
    EXPECT_EQ(now.substr(now.find("[Sublets]")), order_.substr(order_.find("[Sublets]")));
}

TEST_F(ReapplyTest, AnOrderWithoutReceiptsGetsAnEmptyPartsSection) {
    WriteInventory();
    WriteOrder();
    WriteBytes("ZRRCVLOG.DAT", "");
    frmReapplyPO& f = Found("123");
    f.Check5.SetValue(ui::vbChecked);
    // The only box: with no receipts there is no part to report as lacking a tag.
    ui_.ExpectMsgBox("Done.", ui::vbOK);
    ui::User::Click(f.cmdUpdate);
    f.Unload();
    // The "done" line ends the list in memory and is not itself written: the section is its
    // heading and the closing empty line.
    EXPECT_NE(ReadBytes("I0000123.pvn").find("[Parts]\r\n\r\n[Sublets]"), std::string::npos);
}

TEST_F(ReapplyTest, LinesRebuiltKilledMidRewriteLeaveTheOldOrTheNewWorkFile) {
    WriteInventory();
    WriteOrder();
    std::string receipts;
    // 4000 different parts make a long section, which gives the kills more writing to land in.
    // None of them is in the inventory, so the box that lists such parts comes up.
    for (int n = 0; n < 4000; ++n) {
        Inventory::RcvLogRec r;
        r.Part = "P-" + std::to_string(n);
        r.PoNum = 123;
        r.QtyO = r.QtyR = 1;
        receipts += Inventory::EncodeRcvLog(r);
    }
    WriteBytes("ZRRCVLOG.DAT", receipts);
    std::string fresh;
    // Ten killed runs with a fixed seed, after one run to the end. The old work file is put back
    // before each start, so no run builds on what the last one left.
    RunKilledAtRandomMoments(
        10, 3, [&] { WriteBytes("I0000123.pvn", order_); },
        [] {
            // The job runs in a child process, which needs a backend of its own with its own
            // answers. Only its file changes reach the parent.
            ui::HeadlessBackend ui;
            ui.ExpectMsgBox(ui::vbOK);   // the parts not in the inventory
            ui.ExpectMsgBox(ui::vbOK);   // "Done."
            frmReapplyPO f;
            f.Show();
            f.txtPONumber.SetText("123");
            ui::User::Click(f.cmdFind);
            f.Check5.SetValue(ui::vbChecked);
            ui::User::Click(f.cmdUpdate);
        },
        [&](int run) {
            // What the next reader finds: a rewrite cut off is put back first.
            files::RestoreSideCopy(DataDir + "I0000123.pvn");
            const std::string now = ReadBytes("I0000123.pvn");
            // Run 0 was not interrupted, so its file sets the new content that later runs are
            // compared with. P-3999 is the last receipt, so finding it shows that the list was
            // written to its end.
            if (run == 0) {
                ASSERT_NE(now.find("P-3999"), std::string::npos);
                fresh = now;
            }
            // A killed run may leave either complete version, but never a mixture or a shortened
            // file.
            ASSERT_TRUE(now == order_ || now == fresh) << "run " << run << ": " << now.size() << " bytes";
        });
}

} // namespace
} // namespace tools::test
