// The open index, the archive with its tags, the re-open and the two lists.
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PoLists.h"
#include "stores/PoTestFixture.h"
#include "testing/SecondProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using namespace PurchaseOrders;

namespace {

// Drives the order store through its real files and checks the bytes left in the index, the tag
// file and the archive. Orders pass through the globals CurrPo, CurrPoTag and CurrPoTagRecNo,
// which the code under test reads and changes, so a test has to load an order and set its record
// number before archiving it. The usual path is MakeOrder, GetNewPoRec, then MarkPaid with
// ArchivePO, after which the helpers decode index entries and tags. Later tests stop the archiving
// between steps, hold files open, or run a second process against the same files, and check that
// one copy and one tag remain.
class PoArchiveTest : public PoStoreTest {
protected:
    std::string IndexBytes() const { return ReadBytes(Path(OpenPoFileName)); }
    // Record numbers count from 1, so record 2 starts one PoTagRecLen into the file. A freed entry
    // still decodes, with PONumber 0.
    PoTagRec IndexEntry(int32_t recNo) const {
        return DecodePoTag(IndexBytes().substr((recNo - 1) * PoTagRecLen, PoTagRecLen));
    }
    std::vector<ArchPoTagRec> Tags() const {
        const std::string b = ReadBytes(Path(PoArchiveTagFileName));
        std::vector<ArchPoTagRec> tags;
        // A cut tag at the end is left out, as in ScanTags: 199 bytes hold one whole tag of 159,
        // and the other 40 are ignored.
        for (size_t at = 0; at + ArchPoTagRecLen <= b.size(); at += ArchPoTagRecLen)
            tags.push_back(DecodeArchPoTag(b.substr(at, ArchPoTagRecLen)));
        return tags;
    }
    // Makes a new order: work file, index entry, archive tag.
    void MakeOrder(int32_t number, const std::string& invoice, const std::string& part) {
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = "OPEN";
        CurrPo.Vendor.VendorName = "Acme";
        CurrPo.VendorInvoiceNumber = invoice;
        // The total follows from the number so that a test can search for it in the text: order
        // 1234 gets 123400.
        CurrPo.Totals.POInputTotal = number * 100;
        // The row named "done" is stored like a part and comes back as the second row when the
        // archived order is read.
        CurrPo.Parts = {{part, "Part " + part, 1, 1, 100, 0, "N"}, {"done", "", 0, 0, 0, 0, ""}};
        BuildCurrPoTag();
        WritePOFile();
        WriteActivePoFile();
        AddArchivedPoTag();
    }
    // Marks the current order paid, as the editor saves it before archiving.
    void MarkPaid(int32_t recNo) {
        // GetNewPoRec leaves CurrPoTagRecNo as it was, so the caller names the entry.
        // RewriteActivePoFile writes to that record and ArchivePO later frees it, so a wrong
        // number here would change and free another order's slot.
        CurrPoTagRecNo = recNo;
        CurrPo.Status = "PAID";
        WritePOFile();
        RewriteActivePoFile();
    }
    bool ArchiveCurrent(int32_t recNo) {
        MarkPaid(recNo);
        return ArchivePO();
    }
    // Builds an index entry in memory, without a work file or an archive tag. Number 0 makes a
    // free slot.
    static void AppendTag(std::string& index, int32_t number, int16_t status,
                          const std::string& vendor = "Acme", int32_t total = 0) {
        PoTagRec t;
        t.PONumber = number;
        t.Vendor = vendor;
        t.Status = status;
        t.Totals.POInputTotal = total;
        t.FileName = PoFileName(number);
        index += EncodePoTag(t);
    }
};

} // namespace

// The lengths show two rules at once. Free slots in front are not reused: two whole empty records
// give record 3. A cut record at the end counts only from 86 bytes on: 85 bytes extra are written
// over by record 3, while 86 push the entry to record 4 and stay in the file as part of record 3.
TEST_F(PoArchiveTest, ANewEntryGoesAfterTheRecordsTheLengthRoundsTo) {
    struct Case {
        size_t length;
        int32_t recNo;
    } cases[] = {{0, 1}, {2 * PoTagRecLen, 3}, {2 * PoTagRecLen + 85, 3},
                 {2 * PoTagRecLen + 86, 4}};
    for (const Case& c : cases) {
        WriteBytes(Path(OpenPoFileName), std::string(c.length, '\0'));   // free slots
        ClearPo();
        CurrPo.PONumber = 1234;
        CurrPo.Status = "OPEN";
        WriteActivePoFile();
        EXPECT_EQ(CurrPoTagRecNo, c.recNo) << c.length;
        EXPECT_EQ(IndexEntry(c.recNo).PONumber, 1234) << c.length;
        EXPECT_EQ(IndexBytes().size(), static_cast<size_t>(c.recNo) * PoTagRecLen);
    }
}

// A tag file cut mid-tag: the new tag is written over the cut one, on the boundary.
TEST_F(PoArchiveTest, ANewTagAfterACutOneKeepsTheTagBoundaries) {
    MakeOrder(1234, "INV-1", "P-1");
    // One tag of 159 bytes and 40 stray bytes make 199. AppendPoTag counts one whole record and
    // writes at 159, so the file ends at 318, with nothing of the stray bytes left.
    WriteBytes(Path(PoArchiveTagFileName), ReadBytes(Path(PoArchiveTagFileName)) + std::string(40, 'x'));
    MakeOrder(1235, "INV-2", "P-2");
    ASSERT_EQ(ReadBytes(Path(PoArchiveTagFileName)).size(), 2 * ArchPoTagRecLen);
    EXPECT_EQ(Tags()[0].PONumber, 1234);
    EXPECT_EQ(Tags()[1].PONumber, 1235);
    EXPECT_EQ(Tags()[1].ArchiveOffset, -1);
}

TEST_F(PoArchiveTest, ARewriteKeepsAnUnknownStatusAndResetsTheFileName) {
    ClearPo();
    CurrPo.PONumber = 1234;
    CurrPo.Status = "ON ACCT";
    CurrPo.Vendor.VendorName = "  Acme  ";
    WriteActivePoFile();
    // Only the extension differs in case. The rewrite is expected to put back the name formed from
    // the number, not to keep what CurrPoTag holds.
    CurrPoTag.FileName = "I0001234.PVN";
    // No status code belongs to this text, so the code stored before, PoOnAcct, has to survive the
    // rewrite.
    CurrPo.Status = "PENDING";
    RewriteActivePoFile();
    const PoTagRec t = IndexEntry(1);
    EXPECT_EQ(t.Status, PoOnAcct);
    EXPECT_EQ(t.FileName, "I0001234.pvn");
    EXPECT_EQ(t.Vendor, "Acme");
}

TEST_F(PoArchiveTest, FindingAnOpenOrderTakesTheFirstEntryAndNeverAFreeSlot) {
    std::string index;
    // Record 1 is free and records 2 and 3 share number 77, so a search has to pass over a free
    // slot and then choose between two matches.
    AppendTag(index, 0, PoOpen);
    AppendTag(index, 77, PoOpen, "First");
    AppendTag(index, 77, PoOpen, "Second");
    WriteBytes(Path(OpenPoFileName), index);
    WriteBytes(Path(PoFileName(77)), Golden("po/I0000007.pvn"));
    // An arbitrary value that must still be there after the search: finding an order fills
    // CurrPoTag but does not move CurrPoTagRecNo.
    CurrPoTagRecNo = 9;
    ASSERT_TRUE(GetNewPoRec(77, "Find", false));
    EXPECT_EQ(CurrPoTag.Vendor, "First");
    EXPECT_EQ(CurrPoTagRecNo, 9);

    ui_.ExpectMsgBox("Purchase order #0 not found.", ui::vbOK);
    // Number 0 equals the number in the free slot at record 1, so a plain comparison would take
    // that slot for an order.
    EXPECT_FALSE(GetNewPoRec(0, "Find", true));
    EXPECT_FALSE(GetNewPoRec(5, "Find", false));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(PoArchiveTest, AnIndexWriterWaitsWhileAnotherCopyHoldsTheIndex) {
    WriteBytes(Path(OpenPoFileName), "");
    // A shared read hold is enough to keep the writer out. The hook runs whenever the waiting code
    // advances the test clock and lets go on the third call, so the count of 3 shows that the
    // write went through at the next try.
    files::File other = files::File::Open(Path(OpenPoFileName), files::Mode::Binary,
                                          files::Access::Read, files::Lock::Shared);
    int waits = 0;
    os::SetClockAdvanceHook([&](int64_t, int64_t) {
        if (++waits == 3) other.Close();
    });
    ClearPo();
    CurrPo.PONumber = 1;
    WriteActivePoFile();
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(IndexEntry(1).PONumber, 1);

    CurrPoTagRecNo = 0;   // no record: raised, not retried for ever
    EXPECT_THROW(PutActivePoFileRec(), basic::RuntimeError);
}

TEST_F(PoArchiveTest, ArchivingAppendsTheTextPointsTheTagAndFreesTheSlot) {
    MakeOrder(1234, "INV-1", "P-1");
    MakeOrder(1235, "INV-2", "P-2");
    // MakeOrder left 1235 as the current order. ArchivePO works on CurrPoTag, so 1234 has to be
    // loaded again first.
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    MarkPaid(1);
    const std::string first = ReadBytes(Path(PoFileName(1234)));
    ASSERT_TRUE(ArchivePO());
    // The archive copy is the work file byte for byte plus one closing NUL. That extra byte is why
    // the second order starts at firstLength and why the final size adds 1 to the second file's
    // length.
    EXPECT_EQ(ReadBytes(Path(PoArchiveFileName)), first + '\0');
    EXPECT_FALSE(Exists(PoFileName(1234)));
    EXPECT_EQ(IndexEntry(1).PONumber, 0);
    EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
    EXPECT_EQ(Tags()[0].Status, PoPaid);
    // The other order's tag must stay at -1: PointPoTag changes only the first tag with the
    // current number.
    EXPECT_EQ(Tags()[1].ArchiveOffset, -1);

    const size_t firstLength = ReadBytes(Path(PoArchiveFileName)).size();
    const size_t secondFile = ReadBytes(Path(PoFileName(1235))).size();
    ASSERT_TRUE(GetNewPoRec(1235, "", false));
    ASSERT_TRUE(ArchiveCurrent(2));
    EXPECT_EQ(Tags()[1].ArchiveOffset, static_cast<int32_t>(firstLength));
    EXPECT_EQ(ReadBytes(Path(PoArchiveFileName)).size(), firstLength + secondFile + 1);

    // Each order reads back alone, followed by others or not.
    ASSERT_TRUE(GetOldPoRec("1234", true, "History", true));
    EXPECT_EQ(CurrPo.PONumber, 1234);
    EXPECT_EQ(CurrPo.Status, "PAID");
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, "P-1");
    EXPECT_EQ(CurrPo.Parts[1].PartNumber, "done");
    EXPECT_EQ(CurrPoArchTagPos, 0);
    ASSERT_TRUE(GetOldPoRec("INV-2", false, "History", true));
    EXPECT_EQ(CurrPo.PONumber, 1235);
    // CurrPoArchTagPos is a byte position, not a record number: the second tag stands at 159.
    EXPECT_EQ(CurrPoArchTagPos, static_cast<int32_t>(ArchPoTagRecLen));
}

TEST_F(PoArchiveTest, ACopyCutShortByAFullDiskIsTakenOffAgain) {
    MakeOrder(1234, "INV-1", "P-1");
    MakeOrder(1235, "INV-2", "P-2");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    ASSERT_TRUE(ArchiveCurrent(1));
    const std::string before = ReadBytes(Path(PoArchiveFileName));
    ASSERT_TRUE(GetNewPoRec(1235, "", false));
    MarkPaid(2);
    int error = 0;
    {
        // Leaves room for 40 bytes of the second copy, so the append fails part of the way through
        // and not at its start. The limit ends with this block, so that the second try can
        // succeed.
        FileSizeLimit full(before.size() + 40);
        try {
            ArchivePO();
        } catch (const basic::RuntimeError& e) {
            error = e.Number();
        }
    }
    EXPECT_EQ(error, basic::ErrDiskFull);
    EXPECT_EQ(ReadBytes(Path(PoArchiveFileName)), before);
    // The tag is pointed at the copy only after the append has succeeded, so a failed append
    // leaves the order open with its work file in place.
    EXPECT_EQ(Tags()[1].ArchiveOffset, -1);
    EXPECT_TRUE(Exists(PoFileName(1235)));

    // No reload is needed: the failure came before LeavePoIndex, which is what sets
    // CurrPoTag.PONumber to 0. The new copy starts exactly where the partial one was taken off.
    ASSERT_TRUE(ArchivePO());
    EXPECT_EQ(Tags()[1].ArchiveOffset, static_cast<int32_t>(before.size()));
}

TEST_F(PoArchiveTest, AWorkFileThatCannotBeDeletedLeavesTheOrderArchived) {
    MakeOrder(1234, "INV-1", "P-1");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    CurrPoTagRecNo = 1;
    // This hold makes the deletion fail. DeletePoWorkFile logs the error and does not pass it on,
    // so LeavePoIndex still goes on to free the slot.
    files::File holder = files::File::Open(Path(PoFileName(1234)), files::Mode::Binary,
                                           files::Access::Read, files::Lock::Shared);
    ASSERT_TRUE(ArchivePO());
    EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
    EXPECT_EQ(IndexEntry(1).PONumber, 0);
    holder.Close();
    EXPECT_TRUE(GetOldPoRec("1234", true, "", false));
}

// An order a crash left without its tag gets one from the archiving, before its text.
TEST_F(PoArchiveTest, AnOrderWithoutATagGetsOneAndIsArchived) {
    MakeOrder(1234, "INV-1", "P-1");
    // With the tag file empty, TagOffsetIn returns NoTag and ArchivePO appends a tag before the
    // text. Without that step PointPoTag would find nothing to point, and the text would stand in
    // the archive with no tag leading to it.
    WriteBytes(Path(PoArchiveTagFileName), "");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    MarkPaid(1);
    const std::string workFile = ReadBytes(Path(PoFileName(1234)));
    EXPECT_TRUE(ArchivePO());
    EXPECT_FALSE(Exists(PoFileName(1234)));
    EXPECT_EQ(IndexEntry(1).PONumber, 0);
    ASSERT_EQ(Tags().size(), 1u);
    EXPECT_EQ(Tags()[0].PONumber, 1234);
    EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
    EXPECT_EQ(ReadBytes(Path(PoArchiveFileName)), workFile + '\0');
}

// A process killed after each step of the archiving (the tag there, the text appended, the
// tag pointing at it, the work file deleted): the next reading of the order, or the next
// archiving, leaves it archived once, its work file and its index slot gone.
TEST_F(PoArchiveTest, AnArchiveCutShortIsFinishedOnceNotRepeated) {
    for (int step = 0; step <= 3; ++step)
        for (bool readFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(step) + (readFirst ? " read" : " archived again"));
            // Starting each round without an archive lets the whole file be compared with one work
            // file. The tags of earlier rounds stay, which does no harm because every round has
            // its own number, such as 2021 for step 2 with a read first.
            std::filesystem::remove(Path(PoArchiveFileName));
            const int32_t number = 2000 + 10 * step + readFirst;
            MakeOrder(number, "INV-" + std::to_string(number), "P-1");
            const int32_t recNo = CurrPoTagRecNo;
            ASSERT_TRUE(GetNewPoRec(number, "", false));
            MarkPaid(recNo);
            const std::string workFile = ReadBytes(Path(PoFileName(number)));
            ASSERT_TRUE(testsupport::EndsAfterStep(ArchivePoStepDone, step, [] { ArchivePO(); }));
            // The archiving ran in a process of its own; this one drops its open files and
            // remembered file positions so that it goes on from what is on disk.
            files::CloseAll();
            common::ResetFilePointers();
            ASSERT_EQ(IndexEntry(recNo).PONumber, number);   // still in the open index
            // After steps 0 and 1 the tag still holds -1, so the order counts as open and is
            // archived in the ordinary way; after step 1 the text already at the end of the
            // archive is found and used again. From step 2 on the tag points at the copy, so only
            // the work file and the slot remain to be dealt with, and the operator is told.
            const bool finishedByTheTag = step >= 2;
            if (finishedByTheTag)
                ui_.ExpectMsgBox("Purchase order " + std::to_string(number) +
                                     " was archived, but the archiving was cut short and left it in the open list. "
                                     "The archiving is finished now: the order is in the archive.",
                                 ui::vbOK);
            if (readFirst) {
                // Reading an order whose tag already points at its copy finishes the archiving and
                // returns false, since the order is no longer open. After the earlier steps the
                // read succeeds and the archiving still has to be run.
                EXPECT_EQ(GetNewPoRec(number, "", false), !finishedByTheTag);
                if (!finishedByTheTag) EXPECT_TRUE(ArchivePO());
            } else {
                // Sets up the order from its index entry alone, without GetNewPoRec, so that
                // ArchivePO itself has to discover the interrupted run.
                CurrPoTag = IndexEntry(recNo);
                CurrPoTagRecNo = recNo;
                EXPECT_TRUE(ArchivePO());
            }
            EXPECT_EQ(ReadBytes(Path(PoArchiveFileName)), workFile + '\0');
            EXPECT_FALSE(Exists(PoFileName(number)));
            EXPECT_EQ(IndexEntry(recNo).PONumber, 0);
            ASSERT_TRUE(GetOldPoRec(std::to_string(number), true, "test", false));
            EXPECT_EQ(CurrPo.Status, "PAID");
            EXPECT_EQ(ui_.Leftover(), "");
        }
    // The hook is a global, so it is emptied for whatever runs later in this process.
    ArchivePoStepDone = nullptr;
}

TEST_F(PoArchiveTest, LookupFailuresAreToldAsTheCallerAsks) {
    MakeOrder(1234, "DUP", "P-1");
    MakeOrder(1235, "DUP", "P-2");
    MakeOrder(1236, "DUP", "P-3");
    ASSERT_TRUE(GetNewPoRec(1236, "", false));
    ASSERT_TRUE(ArchiveCurrent(3));

    ui_.ExpectMsgBox("We located 3 POs -- returning the last one found.", ui::vbOK);
    // The count of matches is told even with showMessage false. The last of the three is the only
    // one archived, so the look-up succeeds; taking the first would end in "not in archive".
    EXPECT_TRUE(GetOldPoRec("DUP", false, "Paid", false));
    EXPECT_EQ(CurrPo.PONumber, 1236);

    ui_.ExpectMsgBox("Purchase order #1234 not in archive.", ui::vbOK);
    EXPECT_FALSE(GetOldPoRec("1234", true, "Paid", true));
    EXPECT_FALSE(GetOldPoRec("1234", true, "Paid", false));
    ui_.ExpectMsgBox("Purchase order #999 not found.", ui::vbOK);
    EXPECT_FALSE(GetOldPoRec("999", true, "Paid", true));
    ui_.ExpectMsgBox("Vendor invoice #dup not found.", ui::vbOK);
    // Invoice numbers are compared exactly, so "dup" does not find "DUP".
    EXPECT_FALSE(GetOldPoRec("dup", false, "Paid", true));
    EXPECT_THROW(GetOldPoRec("abc", true, "Paid", false), basic::RuntimeError);

    // A tag that leads nowhere is told whatever showMessage says.
    std::string tags = ReadBytes(Path(PoArchiveTagFileName));
    // Points the third tag three bytes into the archive. Reading from there gives "]" as the first
    // line where "[PO]" is required, which is taken as a sign of a bad tag.
    basic::PutI32(tags, 2 * ArchPoTagRecLen + ArchPoTagOffsetOffset, 3);
    WriteBytes(Path(PoArchiveTagFileName), tags);
    ui_.ExpectMsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbOK);
    EXPECT_FALSE(GetOldPoRec("1236", true, "Paid", false));
    EXPECT_EQ(ui_.Messages().back().Title, "Paid");
    EXPECT_EQ(ui_.Leftover(), "");
}

// An archived order holding a figure too large is told by number, not shown with it as 0.
TEST_F(PoArchiveTest, AnArchivedFigureTooLargeIsToldAndTheOrderNotShown) {
    MakeOrder(1234, "INV-1", "P-1");
    ASSERT_TRUE(ArchiveCurrent(1));
    std::string archive = ReadBytes(Path(PoArchiveFileName));
    const size_t at = archive.find("POInputTotal=123400\r\n");
    ASSERT_NE(at, std::string::npos);
    // The 19 characters are "POInputTotal=" and its six digits, so the line end stays. The new
    // text is two characters shorter, which moves no other order, as this one is alone and starts
    // at 0.
    archive.replace(at, 19, "POInputTotal=1e10");
    WriteBytes(Path(PoArchiveFileName), archive);
    ui_.ExpectMsgBox("Purchase order 001234 in " + Path(PoArchiveFileName) +
                         " is damaged (the figure 1e10 in its [PO] section does not fit) and "
                         "cannot be opened.", ui::vbOK);
    EXPECT_FALSE(GetOldPoRec("1234", true, "Paid", true));
    // ReadArchivedPo had set the number to 1234 before it met the figure. The second ClearPo, in
    // its error path, takes away the half-read order.
    EXPECT_EQ(CurrPo.PONumber, 0);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(PoArchiveTest, AReopenedOrderIsOpenAgainAndFoundOnlyAfterItsNextArchiving) {
    MakeOrder(1234, "INV-1", "P-1");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    ASSERT_TRUE(ArchiveCurrent(1));
    const std::string archived = ReadBytes(Path(PoArchiveFileName));

    ASSERT_TRUE(GetOldPoRec("1234", true, "Reopen", true));
    ui_.ExpectMsgBox("Purchase Order has been resurrected.", ui::vbOK);
    ReopenPO("CLOSED");
    const std::string after = ReadBytes(Path(PoArchiveFileName));
    ASSERT_EQ(after.size(), archived.size());
    // The copy starts at 0 with "[PO]" and CR LF, so its number line begins at 4 + 2 = 6. The
    // replacement has the same 15 characters, which keeps the size and the offsets of any later
    // copies.
    EXPECT_EQ(after.substr(6, 15), "PONumber=000000");
    EXPECT_EQ(Tags()[0].ArchiveOffset, -1);
    // Slot 1 was freed by the archiving, but new entries go to the end of the index, so the
    // re-opened order gets record 2.
    EXPECT_EQ(CurrPoTagRecNo, 2);
    EXPECT_EQ(IndexEntry(2).PONumber, 1234);
    EXPECT_EQ(IndexEntry(2).Status, PoClosed);
    ASSERT_TRUE(Exists(PoFileName(1234)));

    ui_.ExpectMsgBox("Purchase order #1234 not in archive.", ui::vbOK);
    EXPECT_FALSE(GetOldPoRec("1234", true, "Reopen", true));

    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    ASSERT_TRUE(ArchiveCurrent(2));
    // The tag was set back to -1, not removed. TagOffsetIn therefore finds it, and ArchivePO
    // points the same tag at the new copy without adding a second one, which would hide behind the
    // first in a search by number.
    EXPECT_EQ(Tags().size(), 1u);
    // The old copy stays in front with its number zeroed, so it does not pass for the new text,
    // and the second copy is appended after it.
    EXPECT_EQ(Tags()[0].ArchiveOffset, static_cast<int32_t>(after.size()));
    ASSERT_TRUE(GetOldPoRec("1234", true, "Reopen", true));
    EXPECT_EQ(CurrPo.Status, "PAID");
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(PoArchiveTest, UpdatingTheTagOfAnOrderWithoutOneWritesNothing) {
    MakeOrder(1, "", "P");
    const std::string before = ReadBytes(Path(PoArchiveTagFileName));
    // Only the number in memory changes, so no tag matches. PointPoTag returns before its write,
    // and the file stays as it was.
    CurrPoTag.PONumber = 2;
    EXPECT_FALSE(UpdateArchivedPoTag(0));
    EXPECT_EQ(ReadBytes(Path(PoArchiveTagFileName)), before);
}

TEST_F(PoArchiveTest, TheListsShowOpenAndClosedOrdersWithTheirLinks) {
    std::string index;
    AppendTag(index, 45, PoOpen, "Acme", 123456);
    AppendTag(index, 0, PoOpen);
    AppendTag(index, 46, PoPaid);
    AppendTag(index, 47, PoOnAcct, "Bolt");
    AppendTag(index, 48, PoVoid);
    AppendTag(index, 49, PoClosed, "Crank");
    AppendTag(index, 50, PoOpen, "Dyno");
    WriteBytes(Path(OpenPoFileName), index);
    // Links are found by the six-digit order number. Order 45 leads to a work order and 47 to a
    // customer, while 50 has no link and shows a single space.
    WriteBytes(Path(PoLinkFileName), EncodePoLink({"000045", "W", "000045", "Smith,John"}) +
                                         EncodePoLink({"000047", "C", "000017", "Jones,Ann"}));
    LoadPOList();

    ASSERT_EQ(OpenPoList().Count, 2);
    EXPECT_EQ(OpenPoList().RecNos[0], 1);
    // RecNos holds places in the index, not in the list: the free, paid, void and closed entries
    // between them still count, so order 50 is record 7.
    EXPECT_EQ(OpenPoList().RecNos[1], 7);
    ASSERT_EQ(ClosedPoList().Count, 2);
    EXPECT_EQ(ClosedPoList().Tags[0].PONumber, 47);
    EXPECT_EQ(ClosedPoList().Tags[1].PONumber, 49);

    data::Recordset& open = OpenPoList().Table;
    ASSERT_EQ(open.RecordCount(), 2);
    EXPECT_EQ(open["Vendor"].Text(), "Acme");
    EXPECT_EQ(open["PO"].Text(), "000045");
    // Totals are kept in hundredths: 123456 is shown as 1,234.56.
    EXPECT_EQ(open["Total"].Text(), "1,234.56");
    EXPECT_EQ(open["Association"].Text(), "WO # 000045 Smith,John");
    open.MoveNext();
    EXPECT_EQ(open["Association"].Text(), " ");
    EXPECT_EQ(ClosedPoList().Table["Association"].Text(), "Cust Jones,Ann");
}

TEST_F(PoArchiveTest, MoreThan3072OpenOrdersAreListedButNotAllKept) {
    for (int count : {3072, 3073}) {
        std::string index;
        for (int i = 1; i <= count; ++i) AppendTag(index, i, PoOpen);
        WriteBytes(Path(OpenPoFileName), index);
        if (count == 3073)
            ui_.ExpectMsgBox("You have more than 3072 Open POs, some may not be displayed.",
                             ui::vbOK);
        LoadPOList();
        EXPECT_EQ(OpenPoList().Count, count);
        EXPECT_EQ(OpenPoList().Table.RecordCount(), count);
        EXPECT_EQ(OpenPoList().Tags[3071].PONumber, 3072);
        // At 3073 orders the count and the table take in the last one, but Tags stops after 3072
        // entries, so the next place still holds number 0.
        EXPECT_EQ(OpenPoList().Tags[3072].PONumber, 0);
    }
    EXPECT_EQ(ui_.Messages().back().Title, "Please mark some Open POs as Paid");

    WriteBytes(Path(OpenPoFileName), "");
    // Loading an empty index must clear what the round with 3073 orders left in the lists.
    LoadPOList();
    EXPECT_EQ(OpenPoList().Count, 0);
    EXPECT_EQ(ClosedPoList().Table.RecordCount(), 0);
    EXPECT_EQ(ui_.Leftover(), "");
}

// A look-up while another station's re-open holds the tag file waits, then asks; Cancel
// finds nothing and raises nothing, Retry once the file is free finds the order.
TEST_F(PoArchiveTest, ALookUpWhileTheTagFileIsHeldAsksAndRaisesNothing) {
    MakeOrder(1234, "INV-1", "P-1");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    ASSERT_TRUE(ArchiveCurrent(1));
    files::File other = files::File::Open(Path(PoArchiveTagFileName), files::Mode::Binary, files::Access::Read,
                                          files::Lock::ReadWrite);
    const std::string busy = "Purchase Orders file locked by another user.\rClick Retry to try again, or Cancel to exit.";
    ui_.ExpectMsgBox(busy, ui::vbCancel);
    EXPECT_FALSE(GetOldPoRec("1234", true, "Paid", true));
    // The hold ends while the question is on screen, so the try that follows Retry is the one that
    // succeeds.
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, busy);
        other.Close();
        return ui::vbRetry;
    });
    EXPECT_TRUE(GetOldPoRec("1234", true, "Paid", true));
    EXPECT_EQ(CurrPo.PONumber, 1234);
    EXPECT_EQ(ui_.Leftover(), "");
}

// ---- Two stations archiving one order ----------------------------------------------------

// Two stations mark the same orders paid and archive them at the same moment, round after
// round: each order's text is in the archive once, with its tag pointing at it, and no
// work file or open entry of it is left.
TEST_F(PoArchiveTest, TwoStationsArchivingOneOrderGiveOneCopyAndNoStrayWorkFile) {
    constexpr int Orders = 40;
    std::vector<int32_t> recNos;
    for (int i = 0; i < Orders; ++i) {
        MakeOrder(3000 + i, "INV-" + std::to_string(i), "P-" + std::to_string(i));
        recNos.push_back(CurrPoTagRecNo);
    }
    testsupport::Channel go[2], ready, done;
    auto station = [&](int who) {
        return testsupport::Spawn([&, who] {
            // Waiting normally only moves the test clock. Here each wait also sleeps for a real
            // millisecond, so that the other process gets time to let go of a file before the
            // tries run out.
            os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(1000); });
            for (int i = 0; i < 4 * Orders; ++i)
                ui_.ExpectMsgBox([](const ui::Message& m) {
                    // The low three bits hold the button set. An exclamation box with only OK
                    // gives 0 and is answered OK; a locked-file question is answered Retry.
                    return (m.Buttons & 7) == ui::vbRetryCancel ? ui::vbRetry : ui::vbOK;
                });
            bool sound = true;
            for (int i = 0; i < Orders; ++i) {
                // Both have the order paid, then both archive it; one a little later each
                // round, so that it meets every step of the other's archiving.
                bool paid = false;
                try {
                    paid = GetNewPoRec(3000 + i, "", false);
                    if (paid) MarkPaid(recNos[static_cast<size_t>(i)]);
                } catch (const basic::RuntimeError&) {
                    paid = false;   // held by the other a long time: this station leaves it
                }
                ready.Signal();
                go[who].Await();
                // Delays the second station by 0 to 3600 microseconds, in steps of 400 that repeat
                // every ten orders.
                if (who == 1) usleep(static_cast<useconds_t>(i % 10) * 400);
                try {
                    if (paid) ArchivePO();
                } catch (const basic::RuntimeError&) {
                    // a file the other station held too long: the order stays for the check
                } catch (...) {
                    sound = false;
                }
                // Sent whether the archiving worked, failed or was skipped; otherwise the parent
                // would wait for this round without end.
                done.Signal();
            }
            return sound;
        });
    };
    const pid_t a = station(0);
    const pid_t b = station(1);
    for (int i = 0; i < Orders; ++i) {
        // Both stations must have reported before either may start, so neither archives an order
        // while the other is still marking it paid.
        ready.Await();
        ready.Await();
        go[0].Signal();
        go[1].Signal();
        done.Await();
        done.Await();
    }
    EXPECT_EQ(testsupport::Join(a), 0);
    EXPECT_EQ(testsupport::Join(b), 0);

    const std::string archive = ReadBytes(Path(PoArchiveFileName));
    const std::vector<ArchPoTagRec> tags = Tags();
    // One tag for each order also shows that neither station appended a second tag of its own.
    ASSERT_EQ(tags.size(), static_cast<size_t>(Orders));
    for (int i = 0; i < Orders; ++i) {
        const int32_t number = 3000 + i;
        SCOPED_TRACE(number);
        // The number line has six digits: 3000 is written as 003000.
        const std::string numberLine = "PONumber=00" + std::to_string(number) + "\r\n";
        size_t copies = 0;
        for (size_t at = archive.find(numberLine); at != std::string::npos; at = archive.find(numberLine, at + 1))
            ++copies;
        EXPECT_EQ(copies, 1u);
        EXPECT_GE(tags[static_cast<size_t>(i)].ArchiveOffset, 0);
        EXPECT_FALSE(Exists(PoFileName(number)));
        EXPECT_NE(IndexEntry(recNos[static_cast<size_t>(i)]).PONumber, number);
        EXPECT_TRUE(GetOldPoRec(std::to_string(number), true, "test", false));
    }
}

// While a tag is appended or rewritten no other station opens the tag file, to read or to
// write: a reader never meets a tag half written, and two appends never take one length.
TEST_F(PoArchiveTest, WhileATagIsWrittenNoOtherStationOpensTheTagFile) {
    // Both kinds of opener share the file and shut nobody out by their lock, so a refusal has to
    // come from the exclusive lock of the side that writes the tag.
    for (const auto& [access, lock] : {std::pair{files::Access::Read, files::Lock::Shared},
                                       std::pair{files::Access::ReadWrite, files::Lock::Shared}}) {
        SCOPED_TRACE(static_cast<int>(access));
        std::filesystem::remove(Path(PoArchiveTagFileName));
        std::filesystem::remove(Path(PoArchiveFileName));
        WriteBytes(Path(OpenPoFileName), "");
        {
            const testsupport::RefusedWhileWritten refused(common::DataDir, {PoArchiveTagFileName}, access, lock);
            MakeOrder(1234, "INV-1", "P-1");
            EXPECT_EQ(refused[PoArchiveTagFileName], 1);
        }
        ASSERT_TRUE(GetNewPoRec(1234, "", false));
        MarkPaid(1);
        {
            const testsupport::RefusedWhileWritten refused(common::DataDir, {PoArchiveTagFileName}, access, lock);
            ASSERT_TRUE(ArchivePO());
            EXPECT_EQ(refused[PoArchiveTagFileName], 1);
        }
        EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
    }
}

// The index entry and the archive tag keep every field of the order, each set to a value of
// its own, from the order's making through its archiving.
TEST_F(PoArchiveTest, TheEntryAndTheArchiveTagKeepEveryFieldOfTheOrder) {
    ClearPo();
    CurrPo.PONumber = 4321;
    CurrPo.Status = "OPEN";
    CurrPo.Vendor.VendorName = "ACME PARTS";
    CurrPo.VendorInvoiceNumber = "INV-77";
    PoTotalsRec& t = CurrPo.Totals;
    // The figures differ within each group, so a field that is dropped or swapped with its
    // neighbour shows up in the comparison.
    t.Date = {739300, 739301, 739302};
    t.TaxRate = {62500, 1, 70000};
    t.Cost = {100, 2, 200, 3, 300, 4};
    t.Subtotal = {1000, 5, 2000, 3000, 4000, 6};
    t.Discount = {100000, 7, 50000};
    t.POTax = 99;
    t.POTotal = 9999;
    t.PaymentMethod = 3;
    t.POInputTax = 98;
    t.POInputTotal = 9998;
    t.POShipping = 500;
    CurrPo.Parts = {{"P-1", "Part", 1, 1, 100, 0, "N"}, {"done", "", 0, 0, 0, 0, ""}};
    // A copy, because t refers to CurrPo itself, which the later calls read into and change.
    const PoTotalsRec made = t;
    BuildCurrPoTag();
    WritePOFile();
    WriteActivePoFile();
    AddArchivedPoTag();
    EXPECT_EQ(IndexEntry(1).Vendor, "ACME PARTS");
    EXPECT_EQ(IndexEntry(1).VendorInvoiceNumber, "INV-77");
    EXPECT_EQ(IndexEntry(1).Totals, made);
    ASSERT_EQ(Tags().size(), 1u);
    EXPECT_EQ(Tags()[0].PONumber, 4321);
    EXPECT_EQ(Tags()[0].Vendor, "ACME PARTS");
    EXPECT_EQ(Tags()[0].VendorInvoiceNumber, "INV-77");
    EXPECT_EQ(Tags()[0].Totals, made);
    EXPECT_EQ(Tags()[0].ArchiveOffset, -1);

    ASSERT_TRUE(GetNewPoRec(4321, "", false));
    MarkPaid(1);
    // Taken after the order was read back and marked paid: ArchivePO copies the figures of
    // CurrPoTag into the tag, so the entry as rewritten is what the tag has to match.
    const PoTagRec paid = IndexEntry(1);
    ASSERT_TRUE(ArchivePO());
    ASSERT_EQ(Tags().size(), 1u);
    EXPECT_EQ(Tags()[0].Vendor, "ACME PARTS");
    EXPECT_EQ(Tags()[0].VendorInvoiceNumber, "INV-77");
    EXPECT_EQ(Tags()[0].Status, PoPaid);
    EXPECT_EQ(Tags()[0].Totals, paid.Totals);
    EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
}

// Another station reading the tags (the history's look-up) when an order is archived: the
// archiving holds the tags exclusive, as every write of them is, so it waits for the reader
// to close and then archives the order once.
TEST_F(PoArchiveTest, AnotherStationReadingTheTagsIsWaitedForAndTheOrderArchivedOnce) {
    MakeOrder(1234, "INV-1", "P-1");
    ASSERT_TRUE(GetNewPoRec(1234, "", false));
    MarkPaid(1);
    testsupport::Channel holding, release;
    const pid_t reader = testsupport::Spawn([&] {
        int fn = files::NoFile;
        files::Open(Path(PoArchiveTagFileName), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
        holding.Signal();
        release.Await();
        files::Close(fn);
        return true;
    });
    holding.Await();
    // The reader lets go once the archiving waits for it: at its first quiet try again.
    bool waited = false;
    // Runs when the archiving first has to wait. Joining the reader here makes sure that its hold
    // is gone before the next try, and the flag keeps later waits from signalling or joining
    // again.
    os::SetClockAdvanceHook([&](int64_t, int64_t) {
        if (waited) return;
        waited = true;
        release.Signal();
        EXPECT_EQ(testsupport::Join(reader), 0);
    });
    bool archived = false;
    // An error is noted as a failure without leaving the test, so that the reader process is still
    // released and joined below.
    try {
        archived = ArchivePO();
    } catch (const basic::RuntimeError& e) {
        ADD_FAILURE() << e.what();
    }
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    os::SetClockAdvanceHook({});
    // If the archiving did not wait, the reader is still blocked and has to be let go here, or it
    // would outlive the test.
    if (!waited) {
        release.Signal();
        testsupport::Join(reader);
    }
    EXPECT_TRUE(waited) << "the archiving took the tags while another station read them";
    EXPECT_TRUE(archived);
    EXPECT_EQ(Tags()[0].ArchiveOffset, 0);
    EXPECT_EQ(Tags().size(), 1u);
}
