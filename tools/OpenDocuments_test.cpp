// tools/OpenDocuments_test.cpp -- the open work-order index rebuilt from a damaged data
// directory, the totals comparison's lines, and the open-document viewers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>


#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "stores/PoRecords.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "stores/WorkOrders.h"
#include "tools/OpenDocuments.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmCompareWoTotals.h"
#include "tools/frmRebuildActWOTags.h"
#include "tools/frmViewOpenDocs.h"

namespace tools::test {
namespace {

using WorkOrders::WoTagRec;

// A work file as the main program writes it: the sections a tag is built from.
std::string WorkFile(int32_t number, const std::string& status, int32_t laborCents = 0,
                     const std::string& last = "SMITH", const std::string& first = "JO") {
    // The order of these lines matters: the status test reads the third line, so "Status=" has to
    // follow the section name and the number. The format pads to six digits and cuts nothing: 10
    // gives 000010 and 1234567 stays seven digits long.
    std::string t = "[Workorder]\r\nWorkorderNumber=" + basic::Format(static_cast<double>(number), "000000") +
                    "\r\nStatus=" + status + "\r\nType=Sales\r\n\r\n";
    t += "[Totals]\r\n";
    // An amount of 0 leaves the line out altogether instead of writing LaborCost=0, which is how
    // LaborCostsReadFromTheWorkFiles gets its "No Cost Info" file.
    if (laborCents != 0) t += "LaborCost=" + std::to_string(laborCents) + "\r\n";
    // Offset by 500 so that a customer number mistaken for the order number shows up: order 10
    // must come back with customer 510.
    t += "\r\n[Customer]\r\nCustomerNumber=" + std::to_string(number + 500) + "\r\n";
    if (!last.empty()) t += "Lastname=" + last + "\r\n";
    if (!first.empty()) t += "Firstname=" + first + "\r\n";
    t += "TaxIDNumber=TX-1\r\n\r\n";
    // The lower-case VIN and the spaces around the license number are deliberate. The rebuilt
    // entry must keep the VIN as it stands but give the license as "ABC 123", without the outer
    // spaces.
    t += "[Vehicle]\r\nYear=2004\r\nMake=HONDA\r\nVIN=1hgcm82633a004352\r\nLicenseNumber= ABC 123 \r\n\r\n";
    // The text ends in one NUL byte. It is added as a counted string because a plain "\0" literal
    // would append nothing. A test that adds a section has to take this byte off first and put it
    // back at the end.
    return t + std::string(1, '\0');
}

// An index entry made by hand, without a work file behind it. `labor` is in cents, so 12345 is
// listed as 123.45, and the default status 0 is an open order.
WoTagRec Entry(int32_t number, const std::string& file, uint8_t status = 0, int32_t labor = 0,
               const std::string& name = "SMITH,JO") {
    WoTagRec t;
    t.WorkorderNumber = number;
    t.CustomerName = name;
    t.Status = status;
    t.FileName = file;
    // Slot 1 of the costs is the labor cost: the rebuild test finds the file's LaborCost=4500 in
    // this same place.
    t.Totals.Cost[1] = labor;
    return t;
}

// Fixture for tests that read or rebuild the index in a data directory. It writes the work files
// and index bytes, answers the message boxes ahead of time through `ui_`, and decodes the index
// that results.
class OpenWoIndexTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // Both files are there but empty, so a test that needs records in them has to write its
        // own.
        WriteBytes("ZRCSTTAG.DAT", "");
        WriteBytes("ZRCSTDAT.DAT", "");
    }
    void TearDown() override {
        // The store keeps its current order in namespace-wide state (CurrWo), which outlives the
        // fixture; without the reset the next test in the process would start with this one's
        // order.
        WorkOrders::ResetWorkOrderState();
        ToolsTest::TearDown();
    }
    // The damaged directory: an entry without its work file, a PAID work file left beside
    // its archived copy, work files no entry names, a file holding another number, an
    // unknown status, a number of seven digits, and an index cut mid-record.
    void WriteDamagedShop() {
        // A record is 302 bytes long, so the 100 bytes at the end are a third record that breaks
        // off. Order 9 gets no work file below; order 10 does.
        WriteBytes("ZROPENWO.DAT", WorkOrders::EncodeWoTag(Entry(9, "W0000009.pvn")) +
                                       WorkOrders::EncodeWoTag(Entry(10, "W0000010.pvn")) + std::string(100, 'x'));
        WriteBytes("W0000010.PVN", WorkFile(10, "OPEN", 4500));
        WriteBytes("W0000011.PVN", WorkFile(11, "PAID"));
        WorkOrders::ArchWoTagRec archived;
        archived.WorkorderNumber = 11;
        // Offset 0 counts as archived, being the first place in the archive; -1 marks a tag that
        // is not. Order 11 is therefore left out of the index without being named in the summary.
        archived.ArchiveOffset = 0;
        WriteBytes("ZRINCTAG.DAT", WorkOrders::EncodeArchWoTag(archived));
        WriteBytes("W0000012.PVN", WorkFile(12, "CLOSED"));
        WriteBytes("W0000013.PVN", WorkFile(13, "VOID"));
        // Differs from PAID in letter case alone, which is enough to make it an unknown status:
        // the order is entered as open, with a note.
        WriteBytes("W0000014.PVN", WorkFile(14, "Paid"));
        WriteBytes("W0000015.PVN", WorkFile(15, "OPEN"));
        // The name says 77 and the text says 78. An entry would point to W0000078.pvn, which does
        // not exist, so the file must be left out and named.
        WriteBytes("W0000077.PVN", WorkFile(78, "OPEN"));
        WriteBytes("W1234567.PVN", WorkFile(1234567, "ON ACCT"));
        // Starts with W and ends in .PVN but has no seven digits between, so it is not a work file
        // and must not turn up even among the files left out.
        WriteBytes("WNOTES.PVN", "not a work file");
    }
    std::vector<WoTagRec> Index() {
        std::vector<WoTagRec> tags;
        const std::string bytes = ReadBytes("ZROPENWO.DAT");
        // A rebuilt index has to be whole records with nothing over. The loop below would pass
        // over a partial record at the end in silence, so the remainder is checked here.
        EXPECT_EQ(bytes.size() % WorkOrders::WoTagRecLen, 0u);
        for (size_t at = 0; at + WorkOrders::WoTagRecLen <= bytes.size(); at += WorkOrders::WoTagRecLen)
            tags.push_back(WorkOrders::DecodeWoTag(std::string_view(bytes).substr(at)));
        return tags;
    }
    // A rebuild with the four damaged files' boxes answered, `seen` called as the status line
    // names each work file, and every held file given up (its name kept in `asked`).
    ActiveWoTagRebuild RebuildGivingUpHeld(const std::function<void(const std::string&)>& seen,
                                           std::vector<std::string>& asked) {
        // Both callers plant exactly four damaged files, and each of those raises one box. A
        // caller with another number of them needs this count changed.
        for (int damaged = 0; damaged < 4; ++damaged) ui_.ExpectMsgBox(ui::vbOK);
        ActiveWoTagHooks hooks;
        hooks.Status = seen;
        // `asked` is held by reference, which is sound because the hook is called while
        // BuildActiveWoTags runs, before this method returns. Answering false gives the file up;
        // true would have it tried again.
        hooks.RetryHeld = [&asked](const std::string& name) {
            asked.push_back(name);
            return false;
        };
        return BuildActiveWoTags(DataDir, hooks);
    }
    // The boxes shown, each as its title and text, the data folder written "<dir>/".
    std::vector<std::string> MessagesShown() {
        std::vector<std::string> messages;
        for (const auto& m : ui_.Messages()) {
            std::string prompt = m.Prompt;
            // The data folder differs from run to run, so it is masked to let whole messages be
            // compared. DataDir already ends in its separator, hence the slash in the replacement.
            // The first occurrence alone is replaced, enough for messages that name one path.
            if (size_t at = prompt.find(DataDir); at != std::string::npos) prompt.replace(at, DataDir.size(), "<dir>/");
            messages.push_back(m.Title + ": " + prompt);
        }
        return messages;
    }
    static uint64_t Digest(const std::string& bytes) {
        uint64_t digest = 14695981039346656037ull;
        // FNV-1a takes the XOR before the multiplication; the other order gives other digests. The
        // bytes are read as unsigned so that those from 0x80 up are not sign-extended, and the
        // product wraps at 64 bits by definition.
        for (unsigned char c : bytes) digest = (digest ^ c) * 1099511628211ull;
        return digest;
    }
    frmRebuildActWOTags& RebuildWindow() {
        // Assigning here destroys the window of an earlier call, so a reference returned before
        // must not be used once this has been called again.
        rebuild_ = std::make_unique<frmRebuildActWOTags>();
        rebuild_->Show();
        return *rebuild_;
    }
    // Owns the window last shown, which keeps the reference from RebuildWindow good until the next
    // call or the end of the fixture.
    std::unique_ptr<frmRebuildActWOTags> rebuild_;
};

TEST_F(OpenWoIndexTest, ADamagedDirectoryIsRebuiltAndEveryOpenOrderOpensOnceThroughIt) {
    WriteDamagedShop();
    std::string summary;
    {
        // Holds W0000015.PVN until the end of this block. The later runs depend on its being let
        // go there.
        OtherCopy editing(DataDir + "W0000015.PVN");
        frmRebuildActWOTags& f = RebuildWindow();
        EXPECT_EQ(f.Caption, "Rebuild Active Workorder Tags");
        EXPECT_TRUE(f.IsActiveWorkFile("W0000010.PVN"));
        EXPECT_FALSE(f.IsActiveWorkFile("W0000011.PVN"));
        EXPECT_TRUE(f.IsActiveWorkFile("W0000014.PVN"));   // "Paid" is not "PAID"
        EXPECT_FALSE(f.IsActiveWorkFile("W0000015.PVN"));  // held
        // The held order is asked about: once tried again, then skipped.
        ui_.ExpectMsgBox("File locked by another user.\rClick Retry to try again, or Cancel to skip.", ui::vbRetry);
        ui_.ExpectMsgBox("File locked by another user.\rClick Retry to try again, or Cancel to skip.", ui::vbCancel);
        ui_.ExpectMsgBox(ui::vbOK);
        // The three answers are queued before the click because the rebuild runs from start to end
        // inside it, boxes included. The lines after it therefore look at the finished state.
        ui::User::Click(f.cmdRebuild);
        EXPECT_EQ(ui_.Messages().at(0).Title, "GetCurrWoRec(W0000015.PVN)");
        // The summary is the third box: messages 0 and 1 are the two questions about the held
        // file.
        summary = ui_.Messages().at(2).Prompt;
        EXPECT_EQ(ui_.Messages().at(2).Title, "XVTools");
        EXPECT_EQ(f.lblStatus.Caption, "Finished!");
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_TRUE(f.cmdRebuild.Enabled);
        EXPECT_EQ(ui_.Beeps(), 2);
        f.Unload();
    }
    EXPECT_EQ(summary,
              "Done.\r\rNot entered in the index:\rW0000015.PVN: held by another program\r"
              "W0000077.PVN: holds work order 78, whose work file would be W0000078.pvn\r\r"
              "Entered with a status that is not known:\rW0000014.PVN: status \"Paid\" is not known; entered as open");

    const std::vector<WoTagRec> tags = Index();
    // Eight names pass as work files. Order 11 is paid, 15 is held and 77 holds another number,
    // which leaves five.
    ASSERT_EQ(tags.size(), 5u);
    const int32_t numbers[] = {10, 12, 13, 14, 1234567};
    // The codes that go with the status words: OPEN 0, CLOSED 1, VOID 3, ON ACCT 4, and 0 again
    // for the unknown "Paid". A paid entry would carry 2, but paid files get none.
    const uint8_t statuses[] = {0, 1, 3, 0, 4};
    for (size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(numbers[i]);
        EXPECT_EQ(tags[i].WorkorderNumber, numbers[i]);
        EXPECT_EQ(tags[i].Status, statuses[i]);
        // The file name in an entry is made from the order number, not copied from the listing, so
        // it reads W0000010.pvn while the file on disk is W0000010.PVN.
        EXPECT_EQ(tags[i].FileName, WorkOrders::WoFileName(numbers[i]));
        EXPECT_EQ(tags[i].CustomerName, "SMITH,JO");
        EXPECT_EQ(tags[i].CustomerNumber, numbers[i] + 500);
        EXPECT_EQ(tags[i].Type, 1);
        EXPECT_EQ(tags[i].TaxExempt, 1);
        EXPECT_EQ(tags[i].VIN, "1hgcm82633a004352");   // as written, lower case
        EXPECT_EQ(tags[i].License, "ABC 123");
    }
    EXPECT_EQ(tags[0].Totals.Cost[1], 4500);

    // The store finds each open order through the index exactly once; the paid and the
    // vanished ones not at all.
    for (int32_t n : numbers) {
        SCOPED_TRACE(n);
        int found = 0;
        for (const WoTagRec& t : tags) found += t.WorkorderNumber == n;
        EXPECT_EQ(found, 1);
        // A successful call leaves the order in CurrWo. The test stops on failure, as the next
        // line would otherwise compare whatever order was loaded before.
        ASSERT_TRUE(WorkOrders::GetNewWoRec(n, "test", false));
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, n);
    }
    // Order 9 had an entry in the damaged index but no work file. The rebuild starts from the
    // files and carries nothing over from the old index, so the order is gone.
    EXPECT_FALSE(WorkOrders::GetNewWoRec(9, "test", false));
    EXPECT_FALSE(WorkOrders::GetNewWoRec(11, "test", false));
    {
        // The viewer finds every entry's work file; what has no entry shows as an orphan.
        frmViewOpenDocs viewer(OpenDocKind::WorkOrders);
        viewer.Show();
        // Column 5 holds the row's mark; the ones before it are the record's offset, number,
        // customer, status and file name.
        const std::vector<std::string> marks = Column(viewer.DataGrid1, 5);
        EXPECT_EQ(std::count(marks.begin(), marks.end(), "Missing"), 0);
        // W0000015.PVN is free again by now but still an orphan, because the index was written
        // while it was held.
        EXPECT_EQ(std::count(marks.begin(), marks.end(), "Orphan"), 3);   // 11 (paid), 15, 77
        viewer.Unload();
    }

    // Once W0000015.PVN is free it is entered too; a run after that gives the same index.
    std::string second;
    // The first pass enters order 15 and keeps the bytes; the second must write the same ones. The
    // comparison stands before `second` is overwritten, or it would compare the file with itself.
    for (int run = 0; run < 2; ++run) {
        frmRebuildActWOTags& again = RebuildWindow();
        ui_.ExpectMsgBox(ui::vbOK);
        ui::User::Click(again.cmdRebuild);
        if (run == 1) {
            EXPECT_EQ(ReadBytes("ZROPENWO.DAT"), second);
        }
        second = ReadBytes("ZROPENWO.DAT");
        again.Unload();
    }
    // The five entries from before and order 15.
    EXPECT_EQ(Index().size(), 6u);
}

// A PAID work file is left out, as every PAID file is; when the archive does not hold its
// order (no tag, or a tag not archived) the closing message names it, since no list shows it.
TEST_F(OpenWoIndexTest, PaidWorkFilesTheArchiveDoesNotHoldAreNamed) {
    WriteBytes("W0000040.PVN", WorkFile(40, "PAID"));
    WriteBytes("W0000041.PVN", WorkFile(41, "PAID"));
    WriteBytes("W0000042.PVN", WorkFile(42, "PAID"));
    WriteBytes("W0000043.PVN", WorkFile(43, "OPEN"));
    // An order may have several tags, and the last one in the file decides. With the tags written
    // below, 41 goes from offset 0 to -1 and counts as not archived, while 42 goes from -1 to 500
    // and counts as archived. Order 40 has no tag.
    auto tag = [](int32_t number, int32_t offset) {
        WorkOrders::ArchWoTagRec t;
        t.WorkorderNumber = number;
        t.ArchiveOffset = offset;
        return WorkOrders::EncodeArchWoTag(t);
    };
    // 42's newest tag is archived, 41's is not (an older archived one before it).
    WriteBytes("ZRINCTAG.DAT", tag(41, 0) + tag(42, -1) + tag(41, -1) + tag(42, 500));
    ActiveWoTagHooks hooks;
    hooks.Status = [](const std::string&) {};
    hooks.RetryHeld = [](const std::string&) { return false; };
    const ActiveWoTagRebuild rebuild = BuildActiveWoTags(DataDir, hooks);
    EXPECT_EQ(rebuild.Entries, 1);
    // DecodeWoTag reads the record at the front of what it is given, so the whole index can be
    // passed when it holds one entry.
    EXPECT_EQ(WorkOrders::DecodeWoTag(rebuild.Index).WorkorderNumber, 43);
    EXPECT_EQ(ActiveWoTagSummary(rebuild),
              "Done.\r\rNot entered in the index:\r"
              "W0000040.PVN: work order 40 is paid but not archived\r"
              "W0000041.PVN: work order 41 is paid but not archived");
}

// The index rebuilt from a fixed set of work files, whole, damaged, cut short and held, is
// the one the rebuild wrote before it read each file once: the same bytes (their FNV-1a
// digest, taken from that rebuild), the same summary and the same messages.
TEST_F(OpenWoIndexTest, AFixedSetOfWorkFilesGivesTheSameIndexByteForByte) {
    // Kept whole because it is used three times: its first 60 bytes, ending in "Type=Sal", are the
    // work file, all of it is the side copy, and the file must equal it again at the end.
    const std::string whole20 = WorkFile(20, "CLOSED", 990, "LEE", "AL");
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"W0000010.PVN", WorkFile(10, "OPEN", 4500)},
        {"W0000011.PVN", WorkFile(11, "PAID", 100)},
        {"W0000012.PVN", WorkFile(12, "CLOSED", 0, "AVERYLONGLASTNAMEINDEEDXX", "FIRSTNAMEZ")},
        {"W0000013.PVN", WorkFile(13, "ON ACCT", 123456, "DOE", "")},
        {"W0000014.PVN", WorkFile(14, "Paid")},
        {"W0000016.PVN", ""},
        {"W0000017.PVN", WorkFile(17, "OPEN").substr(0, 40)},
        {"W0000018.PVN", "[Workorder]\r\nWorkorderNumber=000018"},
        {"W0000019.PVN", WorkFile(91, "OPEN")},
        {"W0000020.PVN", whole20.substr(0, 60)},
        {"W0000021.PVN", WorkFile(21, "OPEN")},
        {"W0000023.PVN", WorkFile(23, "OPEN").substr(0, WorkFile(23, "OPEN").size() - 1) + "[Foo]\r\nBar=1\r\n\r\n" +
                             std::string(1, '\0')},
        {"w0000024.pvn", WorkFile(24, "VOID", 7)},
    };
    // The set covers one fault per file. W0000017.PVN, for one, stops after 40 bytes: 13 for the
    // section line, 24 for the number line, then "Sta", so its status cannot be read. No archive
    // tags are written, which is why the paid order 11 is named.
    for (const auto& f : files) WriteBytes(f.name, f.text);
    // A rewrite of W0000020.PVN cut off by a crash: its last whole text lies beside it.
    WriteBytes("W0000020.PVN.sav", whole20);
    ActiveWoTagRebuild rebuild;
    std::vector<std::string> asked;
    {
        OtherCopy editing(DataDir + "W0000021.PVN");
        rebuild = RebuildGivingUpHeld([](const std::string&) {}, asked);
    }
    const uint64_t digest = Digest(rebuild.Index);
    // Thirteen files less seven left out (11, 16, 17, 18, 19, 21 and 23) gives 10, 12, 13, 14, 20
    // and 24.
    EXPECT_EQ(rebuild.Entries, 6);
    EXPECT_EQ(rebuild.Index.size(), 6 * WorkOrders::WoTagRecLen);
    // Covers every byte of the index, so a change to any field's encoding, to the cutting of long
    // names or to the order of entries fails here. The actual digest is printed in hex on failure.
    EXPECT_EQ(digest, 0x6fd54f5c2c1af28eull) << std::hex << digest;
    // The retry question is put for the held file alone; damaged files get a message box instead.
    EXPECT_EQ(asked, std::vector<std::string>{"W0000021.PVN"});
    EXPECT_EQ(ActiveWoTagSummary(rebuild),
              "Done.\r\rNot entered in the index:\r"
              "W0000011.PVN: work order 11 is paid but not archived\r"
              "W0000016.PVN: could not be read (held, or damaged)\r"
              "W0000017.PVN: could not be read (held, or damaged)\r"
              "W0000018.PVN: could not be read (held, or damaged)\r"
              "W0000019.PVN: holds work order 91, whose work file would be W0000091.pvn\r"
              "W0000021.PVN: held by another program\r"
              "W0000023.PVN: could not be read (held, or damaged)\r\r"
              "Entered with a status that is not known:\r"
              "W0000014.PVN: status \"Paid\" is not known; entered as open");
    const std::vector<std::string> messages = MessagesShown();
    const std::vector<std::string> damaged = {
        "GetCurrWoRec(W0000016.PVN): The work order file <dir>/W0000016.PVN is damaged (it is empty) and "
        "cannot be opened.",
        "GetCurrWoRec(W0000017.PVN): The work order file <dir>/W0000017.PVN is damaged (it is cut short) and "
        "cannot be opened.",
        "GetCurrWoRec(W0000018.PVN): The work order file <dir>/W0000018.PVN is damaged (it is cut short) and "
        "cannot be opened.",
        "GetCurrWoRec(W0000023.PVN): The work order file <dir>/W0000023.PVN is damaged (its section [Foo] is "
        "not known) and cannot be opened.",
    };
    EXPECT_EQ(messages, damaged);
    // Order 20 was entered from its side copy, and the work file itself is whole again as well.
    EXPECT_EQ(ReadBytes("W0000020.PVN"), whole20);
}

// Whole work files as the main program writes them (parts, labor, splits, check list),
// renamed or removed between the listing and their reading, held by an editor and by a
// viewer, cut off mid-rewrite, damaged in their lines: the index and the summary are the
// ones the rebuild gave before its reading was made cheaper (digest taken from that run).
TEST_F(OpenWoIndexTest, WholeWorkFilesChangedMeanwhileOrHeldGiveTheSameIndexByteForByte) {
    const std::string sample = testsupport::ReadFileBytes(std::string(STORES_TESTDATA) + "/W0000123.pvn");
    const std::string sales = testsupport::ReadFileBytes(std::string(STORES_TESTDATA) + "/W0000124.pvn");
    // An empty sample would make the replacements in `order` throw out_of_range, which says less
    // about the cause than a stop here.
    ASSERT_FALSE(sample.empty());
    ASSERT_FALSE(sales.empty());
    auto order = [](std::string text, const std::string& number, const std::string& from = "",
                    const std::string& to = "") {
        // 16 is the length of "WorkorderNumber=", so `key` is where the digits start. The number
        // passed must have six digits, or the replacement below would eat into the line ending or
        // leave a digit behind.
        const size_t key = text.find("WorkorderNumber=") + 16;
        text.replace(key, 6, number);
        // Changes the first match alone. `from` has to occur in the text, since replacing at npos
        // throws.
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string cutOff = order(sample, "000038");
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"W0000030.PVN", order(sample, "000030")},
        {"W0000031.PVN", order(sample, "000031", "Status=OPEN", "Status=CLOSED")},
        {"W0000032.PVN", order(sample, "000032")},
        {"W0000033.PVN", order(sample, "000033")},
        {"W0000034.PVN", order(sample, "000034", "         350         795         995",
                               "         350 99999999999         995")},
        {"W0000035.PVN", order(sales, "000035")},
        {"W0000036.PVN", order(sample, "000036", "Status=OPEN", "Status=PAID")},
        {"W0000037.PVN", order(sample, "000037", "Lastname=Sm\xefth", "Lastname=O'NEILL-BARRINGTON-SMYTHE")},
        {"W0000038.PVN", cutOff.substr(0, 1500)},
        {"W0000039.PVN", order(sample, "000039", "PartsTaxRate=62500\r\n", "PartsTaxRate=62500\n")},
        {"W0000040.PVN", order(sample, "000040", "WorkorderTax=1349", "WorkorderTax=13x49")},
        {"W0000041.PVN", order(sample, "000041", "SplitAmount2=4296", "SplitAmount2=99999999999")},
        {"W0000042.PVN", order(sample, "000042", "VIN=1FTRX18W1XKA12345", "VIN= 1ftrx18w1xka12345 ")},
    };
    for (const auto& f : files) WriteBytes(f.name, f.text);
    // The work file has the first 1500 bytes of this text; the whole of it lies beside, as after a
    // rewrite that was broken off.
    WriteBytes("W0000038.PVN.sav", cutOff);
    // Between the listing and the reading: one file takes another letter case, one goes,
    // one takes another number's name.
    const std::map<std::string, std::function<void()>> meanwhile = {
        {"W0000031.PVN", [] { files::Name(DataDir + "W0000031.PVN", DataDir + "w0000031.pvn"); }},
        {"W0000032.PVN", [] { files::Kill(DataDir + "W0000032.PVN"); }},
        {"W0000033.PVN", [] { files::Name(DataDir + "W0000033.PVN", DataDir + "W0000099.PVN"); }},
    };
    ActiveWoTagRebuild rebuild;
    std::vector<std::string> asked;
    {
        OtherCopy editing(DataDir + "W0000035.PVN");
        // This copy merely reads and lets others read too, yet the file counts as held: the
        // rebuild's open denies all sharing, so it fails while anyone has the file open.
        OtherCopy viewing(DataDir + "W0000042.PVN", files::Access::Read, files::Lock::Write);
        rebuild = RebuildGivingUpHeld(
            [&](const std::string& name) {
                // The status line names a file after the listing is taken and before the file is
                // read, which makes it the moment to change it. The names must match the listing
                // letter for letter to be found here.
                if (auto change = meanwhile.find(name); change != meanwhile.end()) change->second();
            },
            asked);
    }
    const uint64_t digest = Digest(rebuild.Index);
    // Orders 30, 31, 37 and 38. Order 31 is still found under its new letter case. The file
    // renamed to W0000099.PVN is lost under its old name and not picked up under the new one,
    // because the listing was already taken.
    EXPECT_EQ(rebuild.Entries, 4);
    EXPECT_EQ(rebuild.Index.size(), 4 * WorkOrders::WoTagRecLen);
    EXPECT_EQ(digest, 0x6dd0491d3f19c87full) << std::hex << digest;
    EXPECT_EQ(asked, (std::vector<std::string>{"W0000035.PVN", "W0000042.PVN"}));
    EXPECT_EQ(ActiveWoTagSummary(rebuild),
              "Done.\r\rNot entered in the index:\r"
              "W0000032.PVN: could not be opened\r"
              "W0000033.PVN: could not be opened\r"
              "W0000034.PVN: could not be read (held, or damaged)\r"
              "W0000035.PVN: held by another program\r"
              "W0000036.PVN: work order 36 is paid but not archived\r"
              "W0000039.PVN: could not be read (held, or damaged)\r"
              "W0000040.PVN: could not be read (held, or damaged)\r"
              "W0000041.PVN: could not be read (held, or damaged)\r"
              "W0000042.PVN: held by another program");
    std::vector<int32_t> numbers;
    for (size_t at = 0; at < rebuild.Index.size(); at += WorkOrders::WoTagRecLen)
        numbers.push_back(WorkOrders::DecodeWoTag(std::string_view(rebuild.Index).substr(at)).WorkorderNumber);
    EXPECT_EQ(numbers, (std::vector<int32_t>{30, 31, 37, 38}));
    const std::vector<std::string> messages = MessagesShown();
    const std::vector<std::string> damaged = {
        "GetCurrWoRec(W0000034.PVN): The work order file <dir>/W0000034.PVN is damaged (the figure 99999999999 in "
        "its [Parts] section does not fit) and cannot be opened.",
        "GetCurrWoRec(W0000039.PVN): The work order file <dir>/W0000039.PVN is damaged (its line ending at byte "
        "164 lost its CR) and cannot be opened.",
        "GetCurrWoRec(W0000040.PVN): The work order file <dir>/W0000040.PVN is damaged (the figure 13x49 in its "
        "[Totals] section is not a number) and cannot be opened.",
        "GetCurrWoRec(W0000041.PVN): The work order file <dir>/W0000041.PVN is damaged (the figure 99999999999 in "
        "its [Totals] section does not fit) and cannot be opened.",
    };
    EXPECT_EQ(messages, damaged);
    EXPECT_EQ(ReadBytes("W0000038.PVN"), cutOff);
    // Putting the text back uses up the side copy; one left behind could later overwrite newer
    // work.
    EXPECT_FALSE(Exists("W0000038.PVN.sav"));
}

// The scheduler's conversions cut short: the order of a whole work file is entered once and
// named, a cut one left out and named, neither taken for a new order of its estimate.
TEST_F(OpenWoIndexTest, OrdersOfConversionsCutShortAreNamedAndEnteredOnlyWhole) {
    {
        // The block closes the connection before the rebuild looks at the same database.
        data::Connection db;
        db.Open(DataDir + "XVSched.mdb", true);
        db.Execute(common::SchedConversionsTableSql);
        // The row gives the estimate first and then the order, while ConversionsUnderWay is keyed
        // the other way round: this one comes back as order 548 with estimate 61.
        db.Execute("INSERT INTO Conversions VALUES (61, 548)");
        db.Execute("INSERT INTO Conversions VALUES (62, 549)");
    }
    WriteBytes("W0000548.PVN", WorkFile(548, "OPEN"));
    WriteBytes("W0000549.PVN", "");   // cut before its first byte
    // No conversion names this order, so it is entered without a word in the summary.
    WriteBytes("W0000550.PVN", WorkFile(550, "OPEN"));
    EXPECT_EQ(ConversionsUnderWay(DataDir), (std::map<int32_t, int32_t>{{548, 61}, {549, 62}}));
    frmRebuildActWOTags& f = RebuildWindow();
    ui_.ExpectMsgBox(ui::vbOK);   // the damaged work file
    ui_.ExpectMsgBox(ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("W0000549.PVN is damaged"), std::string::npos);
    // Order 549 appears twice, as a file that could not be read and as a conversion cut short; 548
    // appears under the conversions alone, because it was entered. Estimate numbers are padded to
    // six digits.
    EXPECT_EQ(ui_.Messages().at(1).Prompt,
              "Done.\r\rNot entered in the index:\rW0000549.PVN: could not be read (held, or damaged)\r\r"
              "Orders of a conversion in XVSched that was cut short:\r"
              "W0000548.PVN: estimate 000061 was being converted into this order when the conversion stopped; "
              "entered, and XVSched finishes the conversion at its next start\r"
              "W0000549.PVN: estimate 000062 was being converted into this order when the conversion stopped; "
              "not entered, and XVSched undoes the conversion at its next start");
    f.Unload();
    std::vector<int32_t> numbers;
    for (const WoTagRec& t : Index()) numbers.push_back(t.WorkorderNumber);
    EXPECT_EQ(numbers, (std::vector<int32_t>{548, 550}));
}

TEST_F(OpenWoIndexTest, ADirectoryWithoutWorkFilesGivesAnEmptyIndex) {
    WriteBytes("ZROPENWO.DAT", WorkOrders::EncodeWoTag(Entry(9, "W0000009.pvn")));
    frmRebuildActWOTags& f = RebuildWindow();
    // With nothing left out and nothing to note, the summary is this one word, so the text is
    // checked in full.
    ui_.ExpectMsgBox("Done.", ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    // The stale entry for order 9 must go: no work files means an index of zero bytes, not the old
    // one left in place.
    EXPECT_EQ(ReadBytes("ZROPENWO.DAT"), "");
    f.Unload();
}

TEST_F(OpenWoIndexTest, RefusedWhileAnotherCopyRunsAndNoByteChanges) {
    WriteDamagedShop();
    const std::string before = ReadBytes("ZROPENWO.DAT");
    // The log's being there is not what refuses the rebuild, its being held open is: the second
    // block below runs with the file still in place but free, and gets as far as the index.
    WriteBytes("XVa01001.LOG", "");
    {
        OtherCopy running(DataDir + "XVa01001.LOG");
        frmRebuildActWOTags& f = RebuildWindow();
        ui_.ExpectMsgBox(OtherCopiesText({"XVa01001.LOG"}), ui::vbOK);
        ui::User::Click(f.cmdRebuild);
        // A refused run leaves the button as it was; it turns to "Close" when a rebuild finishes.
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        f.Unload();
    }
    {
        // The index itself held by another program: told, no "Done.", the index as it was.
        OtherCopy reading(DataDir + "ZROPENWO.DAT");
        frmRebuildActWOTags& f = RebuildWindow();
        ui_.ExpectMsgBox("ZROPENWO.DAT is open in another program. The index is as it was.", ui::vbOK);
        ui::User::Click(f.cmdRebuild);
        EXPECT_EQ(f.lblStatus.Caption, "");
        EXPECT_TRUE(f.cmdRebuild.Enabled);
        f.Unload();
    }
    // Compares the damaged index to the byte, its broken last record included: neither refusal may
    // tidy it up.
    EXPECT_EQ(ReadBytes("ZROPENWO.DAT"), before);
}

TEST_F(OpenWoIndexTest, ARebuildKilledMidwayLeavesTheOldOrTheNewIndex) {
    for (int n = 1; n <= 300; ++n) WriteBytes("W" + basic::Format(n, "0000000") + ".PVN", WorkFile(n, "OPEN"));
    std::string old;
    // Forty entries against the three hundred a rebuild makes, so old and new cannot be confused.
    // That they name one and the same file does not matter, as their bytes alone are compared.
    for (int n = 1; n <= 40; ++n) old += WorkOrders::EncodeWoTag(Entry(n + 1000, "W0001000.pvn"));
    std::string fresh;
    RunKilledAtRandomMoments(
        12, 11, [&] { WriteBytes("ZROPENWO.DAT", old); },
        [] {
            // This step captures nothing from the test: it makes its own headless backend, queues
            // its own answer and owns its window.
            ui::HeadlessBackend ui;
            ui.ExpectMsgBox(ui::vbOK);
            frmRebuildActWOTags f;
            f.Show();
            ui::User::Click(f.cmdRebuild);
        },
        [&](int run) {
            // What the store reads next: a rewrite cut off is put back first.
            int fn = WorkOrders::OpenActiveWOForReading();
            common::CloseFile(fn);
            const std::string now = ReadBytes("ZROPENWO.DAT");
            // Run 0 has to finish its rebuild; its index becomes the reference for the later runs.
            // A failed assertion leaves this lambda, not the test, and `fresh` would then stay
            // empty.
            if (run == 0) {
                ASSERT_EQ(now.size(), 300 * WorkOrders::WoTagRecLen);
                fresh = now;
            }
            // Written as a plain truth test so that a failure prints the size and not both
            // indexes, the new one being 300 times 302, or 90600 bytes.
            ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": " << now.size() << " bytes";
        });
}

TEST(CompareWoTotalsLine, ColumnsToTheCharacter) {
    struct Case {
        WoTagRec tag;
        int32_t fileCost;
        std::string note;
        std::string line;
    };
    // The name is cut or padded to 21 characters and each figure ends 11 places further on. A
    // seven-digit number is not cut and pushes the rest one place right. The stars depend on the
    // two costs differing, not on the note: 0.00 against 0.00 with "No Cost Info" has none, 5.00
    // against 0.00 has them.
    const Case cases[] = {
        {Entry(12, "", 0, 12345), 12000, "", "000012 SMITH,JO" + std::string(18, ' ') + "123.45     120.00  ***"},
        {Entry(7, "", 0, 0), 0, "No Cost Info", "000007 SMITH,JO" + std::string(20, ' ') + "0.00       0.00 No Cost Info"},
        {Entry(8, "", 0, 500), 0, "No PVN File", "000008 SMITH,JO" + std::string(20, ' ') + "5.00       0.00 No PVN File ***"},
        {Entry(1234567, "", 0, -250, "AVERYLONGLASTNAMEINDEED,FIRST"), -250, "",
         "1234567 AVERYLONGLASTNAMEINDE      -2.50      -2.50 "},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareWoTotalsLine(c.tag, c.fileCost, c.note), c.line);
}

TEST_F(OpenWoIndexTest, LaborCostsReadFromTheWorkFiles) {
    WriteBytes("W0000001.PVN", WorkFile(1, "OPEN", 12000));
    WriteBytes("W0000002.PVN", WorkFile(2, "OPEN"));
    // The cost must be whole cents, so 12.50 is refused and read as 0. The key is found here
    // although it stands outside [Totals].
    WriteBytes("W0000003.PVN", "[Workorder]\r\nLaborCost=12.50\r\n");
    WriteBytes("W0000004.PVN", "");
    WriteBytes("W0000005.PVN", "[Totals]\r\nLaborCost=777");   // its last line
    struct Case {
        const char* file;
        int32_t cost;
        const char* note;
    };
    const Case cases[] = {{"W0000001.PVN", 12000, ""},           {"W0000002.PVN", 0, "No Cost Info"},
                          {"W0000003.PVN", 0, "Bad Cost Info"}, {"W0000004.PVN", 0, "No Cost Info"},
                          {"W0000005.PVN", 777, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Neither start value is a possible result of the cases, so a call that left the cost or
        // the note untouched would show, even where the expected note is empty.
        int32_t cost = -1;
        std::string note = "x";
        ReadWoLaborCost(DataDir, Entry(1, c.file), cost, note);
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(note, c.note);
    }
    // Taken after the loop, which still had to read this file, and held to the end of the test.
    OtherCopy editing(DataDir + "W0000001.PVN");
    int32_t cost = -1;
    std::string note;
    ReadWoLaborCost(DataDir, Entry(1, "W0000001.PVN"), cost, note);
    EXPECT_EQ(note, "PVN File Not Readable");
}

TEST_F(OpenWoIndexTest, TheComparisonListsTheUsedEntriesInIndexOrder) {
    WriteBytes("W0000001.PVN", WorkFile(1, "OPEN", 12000));
    // The second entry has number 0 and no file name, so it is unused and gets no line. The third
    // repeats order 1 and is listed again, since duplicates are not merged. The three bytes "cut"
    // are too short for a record and are passed over.
    WriteBytes("ZROPENWO.DAT", WorkOrders::EncodeWoTag(Entry(1, "W0000001.pvn", 0, 12345)) +
                                   WorkOrders::EncodeWoTag(Entry(0, "")) +
                                   WorkOrders::EncodeWoTag(Entry(1, "W0000001.pvn", 0, 12000)) + "cut");
    frmCompareWoTotals f;
    f.Show();
    ui::User::Click(f.cmdCompare);
    ASSERT_EQ(f.List1.ListCount(), 2);
    EXPECT_EQ(f.List1.List(0), "000001 SMITH,JO" + std::string(18, ' ') + "123.45     120.00  ***");
    EXPECT_EQ(f.List1.List(1), "000001 SMITH,JO" + std::string(18, ' ') + "120.00     120.00 ");
    ui::User::Click(f.cmdClose);
    EXPECT_FALSE(f.Visible());
}

TEST_F(OpenWoIndexTest, TheViewersMarkPaidMissingAndOrphanRows) {
    // Orders 11 and 12 both lack a work file, but they are marked differently: a paid entry reads
    // "Paid" and the other one "Missing", so the paid status is looked at first.
    WriteBytes("ZROPENWO.DAT", WorkOrders::EncodeWoTag(Entry(10, "W0000010.pvn")) +
                                   WorkOrders::EncodeWoTag(Entry(11, "W0000011.pvn", 2)) +
                                   WorkOrders::EncodeWoTag(Entry(12, "W0000012.pvn", 3)) +
                                   WorkOrders::EncodeWoTag(Entry(13, "W0000013.pvn", 1)));
    WriteBytes("W0000010.PVN", WorkFile(10, "OPEN"));
    WriteBytes("W0000013.PVN", WorkFile(13, "CLOSED"));
    WriteBytes("W0001234.PVN", WorkFile(1234, "ON ACCT", 0, "LEE", ""));
    WriteBytes("W0001235.PVN", WorkFile(1235, "OPEN", 0, "DOE", "JANE"));
    // Held while the viewer loads: the row must still be listed, with a remark where the customer
    // would be and an empty status.
    OtherCopy editing(DataDir + "W0001235.PVN");
    frmViewOpenDocs f(OpenDocKind::WorkOrders);
    f.Show();
    EXPECT_EQ(f.Caption, "View ZROPENWO.DAT");
    const auto rows = Shown(f.DataGrid1);
    // Two orphans and four entries. The loop below indexes `expected` by row, so a wrong count has
    // to stop the test here. The first column is the entry's byte offset, in steps of 302, or -1
    // for an orphan, which has no entry.
    ASSERT_EQ(rows.size(), 6u);
    // The orphans first; a customer without a first name gets the next line from column 11.
    const std::vector<std::vector<std::string>> expected = {
        {"-1", "1234", "LEE,r=TX-1", "ON ACCT", "W0001234.PVN", "Orphan"},
        {"-1", "1235", "(held by another program)", "", "W0001235.PVN", "Orphan"},
        {"0", "10", "SMITH,JO", "Open", "W0000010.pvn", ""},
        {"302", "11", "SMITH,JO", "Paid", "W0000011.pvn", "Paid"},
        {"604", "12", "SMITH,JO", "Unknown", "W0000012.pvn", "Missing"},
        {"906", "13", "SMITH,JO", "Closed", "W0000013.pvn", ""},
    };
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << i;
    f.Unload();
}

TEST_F(OpenWoIndexTest, ThePurchaseOrderViewerReadsItsOwnIndexAndFiles) {
    PurchaseOrders::PoTagRec tag;
    tag.PONumber = 118;
    tag.Vendor = "MIDWEST AUTO PARTS";
    tag.VendorInvoiceNumber = "A-1018";
    // Not a status the viewer has a word for, so the row must read "Unknown".
    tag.Status = -1;
    tag.FileName = "I0000118.pvn";
    WriteBytes("ZROPENPO.DAT", PurchaseOrders::EncodePoTag(tag));
    // One byte is enough: this row's columns come from the index entry, and the file has merely to
    // exist for the mark to stay empty.
    WriteBytes("I0000118.PVN", "x");
    // No entry names this file, so its vendor, invoice number and status have to come from the
    // text. Here the status stands on the fifth line, not the third as in a work order.
    WriteBytes("I0000120.PVN", "[PO]\r\nPONumber=000120\r\nEmployee=AL\r\nVendorInvoiceNumber=77310\r\n"
                               "Status=OPEN\r\n\r\n[Vendor]\r\nVendor=CITY BRAKE SUPPLY\r\n\r\n");
    frmViewOpenDocs f(OpenDocKind::PurchaseOrders);
    f.Show();
    EXPECT_EQ(f.Caption, "View ZROPENPO.DAT");
    const std::vector<std::vector<std::string>> expected = {
        {"-1", "120", "CITY BRAKE SUPPLY", "77310", "OPEN", "I0000120.PVN", "Orphan"},
        {"0", "118", "MIDWEST AUTO PARTS", "A-1018", "Unknown", "I0000118.pvn", ""},
    };
    EXPECT_EQ(Shown(f.DataGrid1), expected);
    f.Unload();
}

} // namespace
} // namespace tools::test
