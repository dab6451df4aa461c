// The update exchange: file names, the queue, sending, receiving, and two running copies.
#include "stores/InvTestFixture.h"

#include "platform/basic/Errors.h"
#include "stores/InvUpdates.h"

using namespace Inventory;

namespace {

// Lets one process play several running copies. A test becomes a copy with its own file name and
// queue, sets up empty files as receivers, changes a part, moves the clock on and broadcasts, then
// decodes what landed in the files. The name, prefix and queue are globals, so becoming another
// copy replaces the earlier identity and its queue; a test that needs two live copies spawns a
// second process.
class InvUpdatesTest : public InvStoreTest {
protected:
    static std::string CopyFile(int n) { return MakeInvUpdPrefix(os::Today()) + std::to_string(n) + ".$$$"; }

    // This process becomes running copy n, with its own empty update file.
    static void BecomeCopy(int n) {
        InvUpdPrefix = MakeInvUpdPrefix(os::Today());
        InvUpdFileName = CopyFile(n);
        // Needs InvUpdFileName set first, since that names the file it creates or empties.
        CreateAuditFile();
        CreateInvAuditRecordset();
    }
    void MakeReceiver(int n) const { WriteBytes(Path(CopyFile(n)), ""); }

    // Writes part `index` with queuing, its price changed.
    static void ChangePrice(int32_t index, int32_t retail) {
        // -1 makes ReadInventory take the master offset from the tag and hand it back here;
        // WriteInventory refuses a negative offset.
        int32_t master = -1;
        ASSERT_TRUE(ReadInventory(master, index));
        // Tag and master are merged separately on writing, and only the stock and the stocked flag
        // are copied across, so a price has to be set in both or the two records disagree.
        CurrTag.Pricing3 = retail;
        CurrMast.Pricing[3] = retail;
        // The last argument queues the audit row; the one before it leaves the part's core alone.
        ASSERT_TRUE(WriteInventory(master, index, false, true));
    }

    // Counts only the rows the current filter lets through and leaves the recordset at its end, so
    // a filter left behind by a broadcast would falsify the count.
    static int RowsWithStatus(const char* status) {
        int n = 0;
        for (InvAuditRs.MoveFirst(); !InvAuditRs.IsEOF(); InvAuditRs.MoveNext())
            n += InvAuditRs["AuditStatus"].Text() == status;
        return n;
    }

    std::vector<InvTagRec> RecordsIn(const std::string& name) const {
        const std::string b = ReadBytes(Path(name));
        std::vector<InvTagRec> out;
        // A tail shorter than a record is dropped: 300 bytes give two records, at 0 and 128. A
        // test that must notice a torn append has to check the byte count too.
        for (size_t off = 0; off + 128 <= b.size(); off += 128) out.push_back(DecodeInvTag(b.substr(off, 128)));
        return out;
    }
};

TEST_F(InvUpdatesTest, FileNamesCarryMonthCharacterAndDay) {
    struct Case {
        // The cases lie on both sides of October, where the month stops being a digit: 1 for
        // January, then a, b and c for months 10 to 12. The year does not appear in the prefix.
        int year, month, day;
        const char* prefix;
    } cases[] = {{2024, 1, 5, "AU105"}, {2024, 10, 1, "AUa01"}, {2024, 11, 30, "AUb30"},
                 {2023, 12, 31, "AUc31"}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeInvUpdPrefix(static_cast<int>(basic::DateSerial(c.year, c.month, c.day))), c.prefix);
}

TEST_F(InvUpdatesTest, ChooseTakesTheFirstFreeNumberAndCreatesItsFile) {
    WriteBytes(Path("AU3200.$$$"), "");
    // One taken name is empty and the other is not: existence alone makes a number taken, so the
    // first free one is 2.
    WriteBytes(Path("AU3201.$$$"), "x");
    ASSERT_TRUE(ChooseInvUpdFileName());
    EXPECT_EQ(InvUpdPrefix, "AU320");
    EXPECT_EQ(InvUpdFileName, "AU3202.$$$");
    EXPECT_TRUE(std::filesystem::exists(Path("AU3202.$$$")));
    // Numbers 0 to 2 exist already, the last made by the call above, so this fills all 1000 names.
    for (int n = 3; n <= 999; ++n) WriteBytes(Path("AU320" + std::to_string(n) + ".$$$"), "");
    EXPECT_FALSE(ChooseInvUpdFileName());
}

TEST_F(InvUpdatesTest, OldFilesAreDeletedAndTodaysStay) {
    os::SetTestClock(basic::DateSerial(2024, 1, 5) + 0.5);
    InvUpdPrefix = MakeInvUpdPrefix(os::Today());
    // Read as prefix and number, these are copies 0 and 12 of January 5, copy 0 of January 6 and
    // copy 999 of December 31. The January 6 file shows that a later day goes as well as an
    // earlier one.
    for (const char* name : {"AU1050.$$$", "AU10512.$$$", "AU1060.$$$", "AUc31999.$$$", "XV10500.LOG"})
        WriteBytes(Path(name), "");
    EliminateOldAuditFiles();
    EXPECT_TRUE(std::filesystem::exists(Path("AU1050.$$$")));
    EXPECT_TRUE(std::filesystem::exists(Path("AU10512.$$$")));
    EXPECT_FALSE(std::filesystem::exists(Path("AU1060.$$$")));
    EXPECT_FALSE(std::filesystem::exists(Path("AUc31999.$$$")));
    EXPECT_TRUE(std::filesystem::exists(Path("XV10500.LOG")));
}

TEST_F(InvUpdatesTest, CreateAuditFileEmptiesAndStateTellsTheUpdateTimer) {
    InvUpdFileName = "AU3200.$$$";
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Missing);
    // Filler of one record's length is enough for Pending.
    WriteBytes(Path(InvUpdFileName), std::string(128, 'x'));
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Pending);
    CreateAuditFile();
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Empty);
    DeleteAuditFile();
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Missing);
}

TEST_F(InvUpdatesTest, RowsQueuedThisSecondWaitForTheNextTickButNotForTheShutdown) {
    MakeParts({{"A", "ALPHA", 3}});
    BecomeCopy(0);
    MakeReceiver(1);
    ChangePrice(0, 999);
    BroadcastPendingUpdates();
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 0u);
    // Moves the clock past the second in which the row was queued, which makes it due.
    os::AdvanceClock(5000);
    BroadcastPendingUpdates();
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 1u);
    EXPECT_EQ(RowsWithStatus("U"), 1);
    EXPECT_EQ(InvAuditRs.Filter(), "");
    os::AdvanceClock(5000);
    BroadcastPendingUpdates();   // sent rows are not sent again
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 1u);

    // At shutdown no tick follows: this second's row goes too, the sent one not again.
    ChangePrice(0, 888);
    BroadcastAllPendingUpdates();
    // Stops the test here on a wrong count, because the next line indexes the second record.
    ASSERT_EQ(RecordsIn(CopyFile(1)).size(), 2u);
    EXPECT_EQ(RecordsIn(CopyFile(1))[1].Pricing3, 888);
    EXPECT_EQ(RowsWithStatus("N"), 0);
    EXPECT_EQ(InvAuditRs.Filter(), "");
}

TEST_F(InvUpdatesTest, EveryOtherFileOfTheDayGetsEveryRowButTheOwnFileNone) {
    MakeParts({{"A", "ALPHA", 3}, {"B", "BRAVO", 4}, {"C", "CHARLIE", 5}});
    BecomeCopy(0);
    MakeReceiver(1);
    MakeReceiver(12);
    WriteBytes(Path("AU3191.$$$"), "");   // another day's file
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    // Set in the master only; WriteInventory copies it to the tag, so the 0 the receivers get
    // comes from the queue and not from an unset flag.
    CurrMast.IsStocked = 1;
    CurrTag.Dummy = std::string(45, '\x07');
    ASSERT_TRUE(WriteInventory(master, 0, false, true));
    ChangePrice(1, 10);
    ChangePrice(2, 20);
    os::AdvanceClock(1000);
    BroadcastPendingUpdates();

    for (int n : {1, 12}) {
        const std::vector<InvTagRec> got = RecordsIn(CopyFile(n));
        // Three records of 128 bytes. The raw size is compared because RecordsIn would hide a
        // partial fourth.
        ASSERT_EQ(ReadBytes(Path(CopyFile(n))).size(), 384u);
        EXPECT_EQ(got[0].StockNumber, "A");
        EXPECT_EQ(got[0].IsStocked, 0);                  // the queue keeps no IsStocked
        EXPECT_EQ(got[0].Dummy, std::string(45, '\x07'));
        EXPECT_EQ(got[0].Tag, 0);
        EXPECT_EQ(got[2].Pricing3, 20);
        EXPECT_EQ(got[2].InStock, 5);
    }
    EXPECT_EQ(ReadBytes(Path(CopyFile(0))), "");
    EXPECT_EQ(ReadBytes(Path("AU3191.$$$")), "");
}

TEST_F(InvUpdatesTest, WithNoOtherCopyRowsAreMarkedSent) {
    MakeParts({{"A", "", 3}});
    BecomeCopy(0);
    ChangePrice(0, 5);
    os::AdvanceClock(1000);
    BroadcastPendingUpdates();
    // With no file left to receive it, the row counts as delivered; otherwise it would stay queued
    // at every later tick.
    EXPECT_EQ(RowsWithStatus("U"), 1);
}

TEST_F(InvUpdatesTest, ASkippedFileKeepsItsRowsAndTheOthersGetNoSecondCopy) {
    MakeParts({{"A", "", 3}});
    BecomeCopy(0);
    MakeReceiver(1);
    MakeReceiver(2);
    ChangePrice(0, 5);
    os::AdvanceClock(1000);

    int held = files::NoFile;   // copy 2 is busy reading its file
    // Reading while denying writers is enough to refuse the sender, which needs to write.
    files::Open(Path(CopyFile(2)), files::Mode::Binary, files::Access::Read, files::Lock::Write, held);
    const std::string prompt = "Inventory Update file " + CopyFile(2) + " could not be opened.\rError 70: " +
                               basic::ErrorText(70) + "\r\rClick RETRY to try again, or CANCEL to skip this file.";
    // Retry starts another round of tries and the holder is still there, so the same prompt comes
    // a second time and Cancel ends it.
    ui_.ExpectMsgBox(prompt, ui::vbRetry);
    ui_.ExpectMsgBox(prompt, ui::vbCancel);
    BroadcastPendingUpdates();
    EXPECT_EQ(ui_.Messages().at(0).Title, "BroadcastUpdate");
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 1u);
    EXPECT_EQ(RecordsIn(CopyFile(2)).size(), 0u);
    // One missed receiver keeps the row queued although copy 1 already has it.
    EXPECT_EQ(RowsWithStatus("N"), 1);

    files::Close(held);
    os::AdvanceClock(5000);
    BroadcastPendingUpdates();
    // Still one record: the row is sent again as a whole status, but delivery is remembered for
    // each file.
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 1u);
    EXPECT_EQ(RecordsIn(CopyFile(2)).size(), 1u);
    EXPECT_EQ(RowsWithStatus("U"), 1);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InvUpdatesTest, RetryAfterTheHolderLetsGoDelivers) {
    MakeParts({{"A", "", 3}});
    BecomeCopy(0);
    MakeReceiver(1);
    ChangePrice(0, 5);
    os::AdvanceClock(1000);
    int held = files::NoFile;
    files::Open(Path(CopyFile(1)), files::Mode::Binary, files::Access::Read, files::Lock::Write, held);
    // The holder lets go only from inside the prompt, so the first round must fail and the one
    // after Retry succeeds.
    ui_.ExpectMsgBox([&](const ui::Message&) {
        files::Close(held);
        return ui::vbRetry;
    });
    BroadcastPendingUpdates();
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 1u);
    EXPECT_EQ(RowsWithStatus("U"), 1);
}

TEST_F(InvUpdatesTest, ApplyRereadsKnownPartsAddsUnknownOnesAndEmptiesTheFile) {
    MakeParts({{"A", "ON FILE", 3}});
    BecomeCopy(0);
    // Deliberately not the cache's count of 1, so the 8 below shows that the list's own count is
    // raised by one for the unknown part.
    InvList.PartCount = 7;
    std::vector<std::pair<int32_t, bool>> rows;
    std::string caption;
    InvList.zLoadRecordset = [&](int32_t i, bool isNew, bool) { rows.emplace_back(i, isNew); };
    InvList.SetPartCountCaption = [&](const std::string& c) { caption = c; };

    InvTagRec known = InvTagCache[0];
    known.Description = "FROM SENDER";
    InvTagRec unknown;
    unknown.StockNumber = "Z-9";
    unknown.IsStocked = 1;
    unknown.Pricing3 = 4500;
    WriteBytes(Path(InvUpdFileName), EncodeInvTag(known) + EncodeInvTag(unknown));
    // The three sources now differ: the cache has 3 in stock, the tag file 1, and the received
    // record another description. The checks can tell which one was used.
    InvTagRec onFile = TagOnFile(0);
    onFile.InStock = 1;   // what the sender wrote to the tag file
    std::string tags = EncodeInvTag(onFile);
    WriteBytes(Path(InvTagFileName), tags);

    ApplyInvUpdates();
    EXPECT_EQ(InvTagCache[0].Description, "ON FILE");   // read again, not taken as sent
    EXPECT_EQ(InvTagCache[0].InStock, 1);
    ASSERT_EQ(InvTagCount, 2);
    EXPECT_EQ(InvTagCache[1], unknown);
    // A received record brings no tag file position; -1 makes the next read or write look it up.
    EXPECT_EQ(InvTagOffsets[1], -1);
    EXPECT_EQ(rows, (std::vector<std::pair<int32_t, bool>>{{0, false}, {1, true}}));
    EXPECT_EQ(InvList.PartCount, 8);
    EXPECT_EQ(caption, "      8 Total Parts");
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Empty);
}

TEST_F(InvUpdatesTest, ApplyLeavesTheFileWhileASenderHoldsIt) {
    MakeParts({{"A", "", 3}});
    BecomeCopy(0);
    WriteBytes(Path(InvUpdFileName), EncodeInvTag(InvTagCache[0]));
    int held = files::NoFile;
    files::Open(Path(InvUpdFileName), files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite, held);
    ApplyInvUpdates();
    files::Close(held);
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Pending);
}

TEST_F(InvUpdatesTest, OneCopyBroadcastsAndTheOtherAppliesInOneTimerPass) {
    MakeParts({{"A", "ALPHA", 3}});
    BecomeCopy(0);
    // The child has its own globals and cache and shares only the files. Copy 0's update file must
    // exist before this, or the child finds no receiver.
    const pid_t other = Spawn([] {
        BecomeCopy(1);
        ChangePrice(0, 777);
        os::AdvanceClock(5000);   // the other copy's audit timer
        BroadcastPendingUpdates();
        return RowsWithStatus("U") == 1;
    });
    ASSERT_EQ(Join(other), 0);
    // The child's write changed the tag file but not this process's cache.
    EXPECT_EQ(InvTagCache[0].Pricing3, 103);
    ApplyInvUpdates();             // this copy's update timer
    EXPECT_EQ(InvTagCache[0].Pricing3, 777);
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Empty);
}

TEST_F(InvUpdatesTest, ARecordSentWhileTheReceiverAppliesIsNotLost) {
    MakeParts({{"A", "ALPHA", 3}, {"B", "BRAVO", 4}});
    BecomeCopy(0);
    // Something must be pending, or the apply would never reach the callback that starts the other
    // copy.
    WriteBytes(Path(InvUpdFileName), EncodeInvTag(InvTagCache[1]));
    Channel firstTryDone, applyDone;
    pid_t other = -1;
    InvList.zLoadRecordset = [&](int32_t, bool, bool) {
        // The second apply below calls this again and must not start another process.
        if (other != -1) return;
        // The file is held now: the other copy sends meanwhile.
        other = Spawn([&] {
            BecomeCopy(1);
            // Needs the tag file exclusively and waits for it without end, so the apply must not
            // hold that file while it calls the list.
            ChangePrice(0, 777);
            os::AdvanceClock(5000);
            ui_.ExpectMsgBox(ui::vbCancel);
            BroadcastPendingUpdates();
            const bool keptQueued = RowsWithStatus("N") == 1;
            firstTryDone.Signal();
            applyDone.Await();
            os::AdvanceClock(5000);
            BroadcastPendingUpdates();
            return keptQueued && RowsWithStatus("U") == 1;
        });
        // Keeps the callback, and with it the hold on the update file, until the child's first
        // sending has failed.
        firstTryDone.Await();
    };
    ApplyInvUpdates();
    EXPECT_EQ(InvUpdFileState(), InvUpdState::Empty);
    // Signalled only after the state check, so the child's second sending cannot fill the file
    // before it is seen empty.
    applyDone.Signal();
    ASSERT_EQ(Join(other), 0);
    // Just the late record: the one applied earlier is gone and the refused one arrived once.
    ASSERT_EQ(RecordsIn(InvUpdFileName).size(), 1u);
    ApplyInvUpdates();
    EXPECT_EQ(InvTagCache[0].Pricing3, 777);
}

} // namespace

// The sender holds a receiver's file alone for its append: a second sender (or anyone)
// opening it meanwhile is refused, so two never append at one length.
TEST_F(InvUpdatesTest, ASendersAppendHoldsTheReceiversFileAlone) {
    MakeParts({{"A", "ALPHA", 3}});
    BecomeCopy(0);
    MakeReceiver(1);
    ChangePrice(0, 10);
    os::AdvanceClock(1000);
    {
        // Stands in for a second sender; the probe further down stands in for a reader that would
        // share the file.
        const testsupport::RefusedWhileWritten writer(common::DataDir, {CopyFile(1)}, files::Access::Write,
                                                      files::Lock::ReadWrite);
        BroadcastPendingUpdates();
        EXPECT_EQ(writer[CopyFile(1)], 1);
    }
    ChangePrice(0, 20);
    os::AdvanceClock(1000);
    {
        const testsupport::RefusedWhileWritten reader(common::DataDir, {CopyFile(1)}, files::Access::Read,
                                                      files::Lock::Shared);
        BroadcastPendingUpdates();
        EXPECT_EQ(reader[CopyFile(1)], 1);
    }
    // One record from each broadcast; the first row, already sent, is not repeated by the second.
    EXPECT_EQ(RecordsIn(CopyFile(1)).size(), 2u);
}
