// The archive and its tags: archiving, the history lookup, re-opening, and the failures
// half-way that must leave every order findable.
#include "stores/WoTestFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/os/Clock.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "testing/SecondProcess.h"

using namespace WorkOrders;

namespace {

class WoArchiveTest : public WoStoreTest {
protected:
    // A new order as the work-order loop makes it: work file, index entry, archive tag.
    void NewOrder(int32_t number, const std::string& last, const std::string& make) {
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = last;
        CurrWo.Vehicle.Make = make;
        CurrWo.Parts[0] = WoPartLine{"P-" + std::to_string(number), "PART", 1, 100, 200, 0};
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWo.Totals.WorkorderTotal = 200;
        BuildCurrWoTag();
        SaveWo();
        AppendActiveWoTag();
        WriteArchivedWoTag();
    }
    // Closes the order as paid and archives it.
    bool Archive(int32_t number, std::string* workFile = nullptr) {
        if (!GetNewWoRec(number, "test", false)) return false;
        CurrWo.Status = "PAID";
        SaveWo();
        UpdateActiveWoTag();
        if (workFile) *workFile = ReadBytes(Path(WoFileName(number)));
        return ArchiveWO();
    }
    // The order's entry as a list holds it (CurrWoTag, CurrWoTagRecNo), its work file unread.
    bool TakeEntry(int32_t number) {
        const std::string index = ReadBytes(Path(OpenWoFileName));
        for (size_t at = 0; at + WoTagRecLen <= index.size(); at += WoTagRecLen)
            if (DecodeWoTag(index.substr(at, WoTagRecLen)).WorkorderNumber == number) {
                CurrWoTag = DecodeWoTag(index.substr(at, WoTagRecLen));
                CurrWoTagRecNo = static_cast<int32_t>(at / WoTagRecLen + 1);
                return true;
            }
        return false;
    }
    // What an open or an archiving that finishes a cut archiving tells.
    static std::string ToldFinished(int32_t number) {
        return "Work order " + std::to_string(number) +
               " was archived, but the archiving was cut short and left it in the open list. "
               "The archiving is finished now: the order is in the history.";
    }
    std::string Tags() { return ReadBytes(Path(ArchiveTagFileName)); }
    ArchWoTagRec Tag(int index) { return DecodeArchWoTag(Tags().substr(index * 290, 290)); }
    std::string ArchivedText(const std::string& workFile) {
        std::string text;
        size_t p = 0;
        while (p < workFile.size()) {   // each line of the file followed by CR LF, then a NUL
            size_t e = workFile.find("\r\n", p);
            if (e == std::string::npos) e = workFile.size();
            text += workFile.substr(p, e - p) + "\r\n";
            p = e + 2;
        }
        return text + std::string(1, '\0');
    }
};

} // namespace

TEST_F(WoArchiveTest, ArchiveAppendsTextPointsTagFreesSlotDeletesFile) {
    NewOrder(101, "Adams", "");
    NewOrder(102, "Baker", "Ford");
    ASSERT_EQ(Tags().size(), 580u);
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);

    std::string file101, file102;
    ASSERT_TRUE(Archive(101, &file101));
    ASSERT_TRUE(Archive(102, &file102));

    const std::string archive = ReadBytes(Path(ArchiveFileName));
    EXPECT_EQ(archive, ArchivedText(file101) + ArchivedText(file102));
    EXPECT_EQ(archive.substr(archive.size() - 4), std::string("\0\r\n\0", 4));
    EXPECT_EQ(Tag(0).ArchiveOffset, 0);
    EXPECT_EQ(Tag(0).Status, StatusPaid);
    EXPECT_EQ(Tag(1).ArchiveOffset, static_cast<int32_t>(ArchivedText(file101).size()));
    EXPECT_EQ(archive.substr(Tag(1).ArchiveOffset, 11), "[Workorder]");

    EXPECT_FALSE(files::FileExists(Path("W0000101.pvn")));
    const std::string index = ReadBytes(Path(OpenWoFileName));
    EXPECT_EQ(DecodeWoTag(index.substr(0, 302)).WorkorderNumber, 0);
    EXPECT_EQ(index.substr(286, 16), std::string(16, '\0'));
    EXPECT_FALSE(GetNewWoRec(101, "test", false));
}

TEST_F(WoArchiveTest, HistoryLookupReadsOnlyItsOwnOrder) {
    NewOrder(101, "Adams", "");
    NewOrder(102, "Baker", "Ford");
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(Archive(102));

    ASSERT_TRUE(GetOldWoRec(101, "History", true));
    EXPECT_EQ(CurrWo.WorkorderNumber, 101);
    EXPECT_EQ(CurrWo.Customer.Lastname, "Adams");
    EXPECT_EQ(CurrWo.Vehicle.Make, "");            // not the next order's vehicle
    EXPECT_EQ(ListEnd(CurrWo.Parts), 1u);
    EXPECT_EQ(CurrWoArchOffset, 0);
    EXPECT_EQ(CurrWoArchTagPos, 0);

    ASSERT_TRUE(GetOldWoRec(102, "History", true));   // the newest order: the last tag
    EXPECT_EQ(CurrWo.Vehicle.Make, "Ford");
    EXPECT_EQ(CurrWoArchTagPos, 290);
    EXPECT_EQ(ui_.Messages().size(), 0u);
}

// The look-up keeps what it has read of the tag file between calls; other stations append
// to the file, rewrite it in place and cut it, and every answer must still be the file's own.
TEST_F(WoArchiveTest, HistoryLookupFollowsTagFileChangedByOthers) {
    NewOrder(101, "Adams", "");
    NewOrder(102, "Baker", "Ford");
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(Archive(102));
    ASSERT_TRUE(GetOldWoRec(101, "History", true));
    ASSERT_EQ(CurrWoArchTagPos, 0);
    const std::string tag101 = Tags().substr(0, 290), tag102 = Tags().substr(290, 290);
    const auto writeInPlace = [&](int64_t at, const std::string& bytes) {
        std::fstream f(Path(ArchiveTagFileName), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };

    writeInPlace(0, tag102 + tag101);           // the same file, its tags swapped
    ASSERT_TRUE(GetOldWoRec(101, "History", true));
    EXPECT_EQ(CurrWoArchTagPos, 290);
    EXPECT_EQ(CurrWo.Customer.Lastname, "Adams");
    ASSERT_TRUE(GetOldWoRec(102, "History", true));
    EXPECT_EQ(CurrWoArchTagPos, 0);

    writeInPlace(580, tag102);                  // appended by another station: the newest
    ASSERT_TRUE(GetOldWoRec(102, "History", true));
    EXPECT_EQ(CurrWoArchTagPos, 580);

    std::filesystem::resize_file(Path(ArchiveTagFileName), 290);   // only 102's first tag left
    ASSERT_TRUE(GetOldWoRec(102, "History", true));
    EXPECT_EQ(CurrWoArchTagPos, 0);
    ui_.ExpectMsgBox("Workorder #101 not found.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(101, "History", true));
    EXPECT_EQ(ui_.Leftover(), "");
}

// An archived order holding a figure too large is told by number, not shown with it as 0.
TEST_F(WoArchiveTest, AnArchivedFigureTooLargeIsToldAndTheOrderNotShown) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    std::string archive = ReadBytes(Path(ArchiveFileName));
    const size_t at = archive.find("WorkorderTotal=200\r\n");
    ASSERT_NE(at, std::string::npos);
    archive.replace(at, 18, "WorkorderTotal=9999999999");
    WriteBytes(Path(ArchiveFileName), archive);
    ui_.ExpectMsgBox("Work order 000101 in " + Path(ArchiveFileName) +
                         " is damaged (the figure 9999999999 in its [Totals] section does not "
                         "fit) and cannot be opened.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(101, "History", true));
    EXPECT_EQ(CurrWo.WorkorderNumber, 0);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, LookupMessages) {
    NewOrder(101, "Adams", "");
    ui_.ExpectMsgBox("Workorder #101 not in archive.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(101, "History", true));
    ui_.ExpectMsgBox("Workorder #55 not found.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(55, "History", true));
    EXPECT_EQ(ui_.Messages().back().Title, "History");
    EXPECT_FALSE(GetOldWoRec(55, "History", false));

    int fn = OpenArchWOForReading("");
    EXPECT_EQ(fn, common::ArchWoTagFileNum);
    ArchWoTagRec tag;
    EXPECT_FALSE(ReadArchWO(fn, 0, tag));
    EXPECT_EQ(tag.WorkorderNumber, 101);
    EXPECT_TRUE(ReadArchWO(fn, 290, tag));
    ui_.ExpectMsgBox("Invalid offset supplied to ReadArchWO = 100", ui::vbOK);
    ReadArchWO(fn, 100, tag);
    common::CloseFile(fn);
    EXPECT_EQ(common::ArchWoTagFileNum, files::NoFile);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, NewestOfTwoTagsWins) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    NewOrder(101, "Again", "");   // the same number made a second time
    ui_.ExpectMsgBox("Workorder #101 not in archive.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(101, "History", true));
    EXPECT_EQ(CurrWoArchTagPos, 290);
}

TEST_F(WoArchiveTest, ReopenTakesTheOrderOutOfTheArchive) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", true));
    const int32_t oldOffset = CurrWoArchOffset;

    ui_.ExpectMsgBox("Workorder has been resurrected.", ui::vbOK);
    ReopenWo("OPEN");
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);
    EXPECT_EQ(Tag(0).Status, StatusOpen);
    const std::string archive = ReadBytes(Path(ArchiveFileName));
    EXPECT_EQ(archive.substr(13, 22), "WorkorderNumber=000000");
    EXPECT_TRUE(files::FileExists(Path("W0000101.pvn")));
    EXPECT_EQ(ReadBytes(Path(OpenWoFileName)).size(), 604u);   // a new entry at the end
    EXPECT_EQ(CurrWoTagRecNo, 2);

    ASSERT_TRUE(GetNewWoRec(101, "test", false));
    EXPECT_EQ(CurrWo.Status, "OPEN");
    ui_.ExpectMsgBox("Possible corrupted archive file - run ZELMCLEN", ui::vbOK);
    EXPECT_FALSE(GetArchWo(101, oldOffset));

    // Archived again: a second copy, the same tag.
    ASSERT_TRUE(Archive(101));
    EXPECT_EQ(Tag(0).ArchiveOffset, static_cast<int32_t>(archive.size()));
    EXPECT_EQ(Tags().size(), 290u);
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", true));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, ReopenFailingHalfWayLeavesTheOrderArchived) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    const std::string archiveBefore = ReadBytes(Path(ArchiveFileName));
    const std::string tagsBefore = Tags();
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", true));

    // Another workstation holds a file of the order's name: the new work file cannot be
    // written after the tag and the archive were already changed.
    WriteBytes(Path("W0000101.pvn"), "held elsewhere");
    files::File other = files::File::Open(Path("W0000101.pvn"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt.rfind("Workorder has not been resurrected.", 0), 0u) << m.Prompt;
        return ui::vbOK;
    });
    ReopenWo("OPEN");
    other.Close();

    EXPECT_EQ(CurrWo.Status, "PAID");
    EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), archiveBefore);
    EXPECT_EQ(Tags(), tagsBefore);
    EXPECT_EQ(ReadBytes(Path("W0000101.pvn")), "held elsewhere");   // not ours to delete
    // The work file comes first, so no index entry was added for it.
    EXPECT_EQ(ReadBytes(Path(OpenWoFileName)).size(), 302u);
    EXPECT_FALSE(GetNewWoRec(101, "test", false));
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", true));
    EXPECT_EQ(CurrWo.Customer.Lastname, "Adams");
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, ResetOnACorruptedTagPutsTheTagBack) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", true));
    const std::string tagsBefore = Tags();
    CurrWoArchOffset = 5;   // points into the middle of the text
    ui_.ExpectMsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbOK);
    EXPECT_FALSE(ResetArchivedWo());
    EXPECT_EQ(Tags(), tagsBefore);

    // Cancelling the exclusive open changes nothing either.
    files::File other = files::File::Open(Path(ArchiveFileName), files::Mode::Binary,
                                          files::Access::Read, files::Lock::Shared);
    CurrWoArchOffset = 0;
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt.rfind("Could not open Archived WO Master file for exclusive update.", 0), 0u);
        EXPECT_EQ(m.Title, "Reset Archived WO");
        return ui::vbNo;
    });
    EXPECT_FALSE(ResetArchivedWo());
    EXPECT_EQ(Tags(), tagsBefore);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, CancelledTagUpdateKeepsTheOrderActive) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(GetNewWoRec(101, "test", false));
    files::File other = files::File::Open(Path(ArchiveTagFileName), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    const double start = os::Timer();
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Tag file locked by another user.\rClick Retry to try again, or Cancel to exit.");
        EXPECT_NEAR(os::Timer() - start, 2.0, 0.05);   // a moment's hold is waited out first
        return ui::vbCancel;
    });
    EXPECT_FALSE(ArchiveWO());
    other.Close();
    EXPECT_EQ(ui_.Messages().back().Title, "ArchiveWO(ZRINCTAG.DAT)");   // the tag's look, before the text
    EXPECT_TRUE(files::FileExists(Path("W0000101.pvn")));
    EXPECT_TRUE(GetNewWoRec(101, "test", false));
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);

    // Archived later, the tag points at the new copy.
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(GetOldWoRec(101, "History", false));
    EXPECT_EQ(CurrWo.Customer.Lastname, "Adams");
}

TEST_F(WoArchiveTest, RefusedArchivesChangeNothing) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(GetNewWoRec(101, "test", false));

    // An archive that would pass 2 GiB (a sparse file just below the limit).
    WriteBytes(Path(ArchiveFileName), "");
    std::filesystem::resize_file(Path(ArchiveFileName), INT32_MAX - 100);
    ui_.ExpectMsgBox(
        "Unable to archive workorder!\r\rThe archive file ZRINVOIC.DAT has reached its size "
        "limit of 2 GB.\r\rWorkorder # 000101 not archived.",
        ui::vbOK);
    EXPECT_FALSE(ArchiveWO());
    EXPECT_EQ(std::filesystem::file_size(Path(ArchiveFileName)), uintmax_t(INT32_MAX - 100));
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);
    EXPECT_TRUE(GetNewWoRec(101, "test", false));

    // A missing work file.
    files::Kill(Path("W0000101.pvn"));
    ui_.ExpectMsgBox("Unable to archive workorder!\r\rFile W0000101.pvn does not exist.\r\r"
                     "Workorder # 000101 not archived.",
                     ui::vbOK);
    EXPECT_FALSE(ArchiveWO());
    EXPECT_EQ(ui_.Messages().back().Title, "ArchiveWO");
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoArchiveTest, ACopyCutShortByAFullDiskIsTakenOffAgain) {
    NewOrder(101, "Adams", "");
    NewOrder(102, "Baker", "Ford");
    ASSERT_TRUE(Archive(101));
    const std::string before = ReadBytes(Path(ArchiveFileName));
    ASSERT_TRUE(GetNewWoRec(102, "test", false));
    int error = 0;
    {
        FileSizeLimit full(before.size() + 40);
        try {
            ArchiveWO();
        } catch (const basic::RuntimeError& e) {
            error = e.Number();
        }
    }
    EXPECT_EQ(error, basic::ErrDiskFull);
    EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), before);
    EXPECT_EQ(Tag(1).ArchiveOffset, -1);
    EXPECT_TRUE(GetNewWoRec(102, "test", false));

    // The next archiving starts where the archive ended.
    ASSERT_TRUE(Archive(102));
    EXPECT_EQ(Tag(1).ArchiveOffset, static_cast<int32_t>(before.size()));
    ASSERT_TRUE(GetOldWoRec(102, "History", false));
    EXPECT_EQ(CurrWo.Customer.Lastname, "Baker");
}

// A tag file cut mid-tag: the message stays, the cut tag is written over rather than the
// new one landing off the boundary, and lookups scan from the last whole tag.
TEST_F(WoArchiveTest, TagFileOfInvalidSizeIsReportedAndKeepsItsBoundaries) {
    WriteBytes(Path(ArchiveTagFileName), std::string(100, '\0'));
    ui_.ExpectMsgBox("Archived WO Tag File has invalid size", ui::vbOK);
    NewOrder(101, "Adams", "");
    EXPECT_EQ(Tags().size(), 290u);
    EXPECT_EQ(basic::GetI32(Tags(), 0), 101);
    EXPECT_EQ(ui_.Leftover(), "");

    ASSERT_TRUE(Archive(101));
    WriteBytes(Path(ArchiveTagFileName), Tags() + std::string(Tags()).substr(0, 120));
    ASSERT_TRUE(GetOldWoRec(101, "History", false));
    EXPECT_EQ(CurrWo.Customer.Lastname, "Adams");
}

// A list still showing an order another workstation has archived: opening it says so, makes
// no work file, and a work file left behind (a crash before its delete) is not edited.
TEST_F(WoArchiveTest, AnOrderArchivedMeanwhileIsSaidToBeSoAndNotEdited) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(GetNewWoRec(101, "test", false));
    const WoTagRec listed = CurrWoTag;
    const int32_t listedRecNo = CurrWoTagRecNo;
    std::string workFile;
    ASSERT_TRUE(Archive(101, &workFile));
    const std::string message = "Work order 101 was archived by another workstation meanwhile.";

    CurrWoTag = listed;
    CurrWoTagRecNo = listedRecNo;
    int held = files::NoFile;
    ui_.ExpectMsgBox(message, ui::vbOK);
    EXPECT_FALSE(GetCurrWoRec(true, held));
    EXPECT_FALSE(files::FileExists(Path("W0000101.pvn")));

    WriteBytes(Path("W0000101.pvn"), workFile);
    CurrWoTag = listed;
    CurrWoTagRecNo = listedRecNo;
    ui_.ExpectMsgBox(message, ui::vbOK);
    EXPECT_FALSE(GetCurrWoRec(true, held));
    EXPECT_EQ(held, files::NoFile);
    EXPECT_EQ(CurrWo.WorkorderNumber, 0);
    EXPECT_EQ(ReadBytes(Path("W0000101.pvn")), workFile);
    EXPECT_EQ(ui_.Leftover(), "");
}

// One workstation archives paid orders while another opens each of them to edit, both at
// the same moment: every order ends either archived with its work file gone, or still open
// with its file whole. Never a work file that no list names, an empty one, a "damaged"
// message, or an edit of an order that is archived already.
TEST_F(WoArchiveTest, ArchivingWhileAnotherProgramOpensTheOrderLeavesNoWorkFileBehind) {
    constexpr int Rounds = 300;
    for (int i = 0; i < Rounds; ++i) NewOrder(1000 + i, "Adams", "Ford");
    int go[2][2], done[2];
    ASSERT_EQ(pipe(go[0]), 0);
    ASSERT_EQ(pipe(go[1]), 0);
    ASSERT_EQ(pipe(done), 0);
    auto spawn = [&](int who) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // A held file is waited for (Retry); a missing one is given up (Cancel).
        bool damaged = false;
        for (int i = 0; i < 5000; ++i)
            ui_.ExpectMsgBox([&damaged](const ui::Message& m) {
                if (m.Prompt.find("damaged") != std::string::npos) damaged = true;
                if ((m.Buttons & 7) != ui::vbRetryCancel) return ui::vbOK;
                return m.Prompt.rfind("File not found", 0) == 0 ? ui::vbCancel : ui::vbRetry;
            });
        os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(2000); });
        // Every round is run whatever went wrong before, so that the test never waits for a
        // program that has stopped; the first fault is the exit status.
        int code = 0;
        auto fault = [&code](int c) {
            if (code == 0) code = c;
        };
        char b = 0;
        for (int i = 0; i < Rounds; ++i) {
            const int32_t number = 1000 + i;
            // The archiver closes the order as paid first, then both start together; the
            // opener a little later each round, so that it meets every step of the archiving.
            bool paid = false;
            if (who == 0) {
                try {
                    paid = GetNewWoRec(number, "test", false);
                    CurrWo.Status = "PAID";
                    SaveWo();
                    UpdateActiveWoTag();
                } catch (...) {
                    fault(3);
                }
            }
            if (who == 0 && write(done[1], "r", 1) != 1) fault(9);
            if (read(go[who][0], &b, 1) != 1) fault(9);
            if (who == 1) usleep(static_cast<useconds_t>(i % 25) * 200);
            try {
                if (who == 0) {
                    if (paid) ArchiveWO();
                } else if (GetNewWoRec(number, "test", false)) {
                    int held = files::NoFile;
                    // Open for editing: the order must still be open while it is held.
                    if (GetCurrWoRec(true, held) && CurrWoLeftTheIndex()) fault(6);
                    common::CloseFile(held);
                }
            } catch (const basic::RuntimeError&) {
                // a save refused while the other holds the order: it stays open
            } catch (...) {
                fault(3);
            }
            if (write(done[1], "d", 1) != 1) fault(9);
        }
        if (damaged) code = 5;
        _exit(code);
    };
    const pid_t archiver = spawn(0);
    const pid_t opener = spawn(1);
    char b = 0;
    for (int i = 0; i < Rounds; ++i) {
        ASSERT_EQ(read(done[0], &b, 1), 1);   // the archiver is ready
        ASSERT_EQ(write(go[0][1], "g", 1), 1);
        ASSERT_EQ(write(go[1][1], "g", 1), 1);
        ASSERT_EQ(read(done[0], &b, 1), 1);
        ASSERT_EQ(read(done[0], &b, 1), 1);
    }
    for (pid_t pid : {archiver, opener}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (pid == archiver ? "archiver" : "opener");
    }
    std::set<int32_t> open;
    const std::string index = ReadBytes(Path(OpenWoFileName));
    for (size_t at = 0; at + WoTagRecLen <= index.size(); at += WoTagRecLen)
        open.insert(DecodeWoTag(index.substr(at, WoTagRecLen)).WorkorderNumber);
    int archived = 0;
    for (int i = 0; i < Rounds; ++i) {
        const int32_t number = 1000 + i;
        SCOPED_TRACE(number);
        const std::string file = Path(WoFileName(number));
        if (open.count(number)) {
            ASSERT_TRUE(files::FileExists(file));
            EXPECT_GT(ReadBytes(file).size(), 100u);
        } else {
            ++archived;
            EXPECT_FALSE(files::FileExists(file));
        }
    }
    EXPECT_GT(archived, 0);
    for (int fd : {go[0][0], go[0][1], go[1][0], go[1][1], done[0], done[1]}) close(fd);
}

// Two workstations creating orders at the same moment: every order gets an index entry and
// an archive tag of its own, and the record number each is handed is its entry's.
TEST_F(WoArchiveTest, TwoProgramsCreatingOrdersAtOnceLoseNoEntryAndNoTag) {
    constexpr int PerProgram = 100;
    WriteBytes(Path(OpenWoFileName), "");
    WriteBytes(Path(ArchiveTagFileName), "");
    auto spawn = [&](int who) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // Each wait of the test clock lets a little real time pass, so that the other
        // program can finish its write; a locked-file message is answered Retry.
        for (int i = 0; i < 1000; ++i)
            ui_.ExpectMsgBox([](const ui::Message& m) {
                return (m.Buttons & 7) == ui::vbRetryCancel ? ui::vbRetry : ui::vbOK;
            });
        os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(2000); });
        int code = 0;
        try {
            for (int i = 0; i < PerProgram && code == 0; ++i) {
                ClearWo();
                CurrWo.WorkorderNumber = who * 1000 + i;
                CurrWo.Status = "OPEN";
                AppendActiveWoTag();
                WriteArchivedWoTag();
                const std::string index = ReadBytes(Path(OpenWoFileName));
                const size_t at = static_cast<size_t>(CurrWoTagRecNo - 1) * WoTagRecLen;
                if (at + WoTagRecLen > index.size() ||
                    DecodeWoTag(index.substr(at, WoTagRecLen)).WorkorderNumber !=
                        CurrWo.WorkorderNumber)
                    code = 4;
            }
        } catch (...) {
            code = 3;
        }
        for (const ui::Message& m : ui_.Messages())
            if (m.Prompt.find("invalid size") != std::string::npos) code = 5;
        _exit(code);
    };
    const pid_t a = spawn(1);
    const pid_t b = spawn(2);
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    std::multiset<int32_t> expected, entries, tags;
    for (int who : {1, 2})
        for (int i = 0; i < PerProgram; ++i) expected.insert(who * 1000 + i);
    const std::string index = ReadBytes(Path(OpenWoFileName));
    ASSERT_EQ(index.size(), 2 * PerProgram * WoTagRecLen);
    for (size_t at = 0; at < index.size(); at += WoTagRecLen)
        entries.insert(DecodeWoTag(index.substr(at, WoTagRecLen)).WorkorderNumber);
    const std::string tagBytes = Tags();
    ASSERT_EQ(tagBytes.size(), 2 * PerProgram * ArchWoTagRecLen);
    for (size_t at = 0; at < tagBytes.size(); at += ArchWoTagRecLen) {
        const ArchWoTagRec t = DecodeArchWoTag(tagBytes.substr(at, ArchWoTagRecLen));
        tags.insert(t.WorkorderNumber);
        EXPECT_EQ(t.ArchiveOffset, -1);
    }
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(tags, expected);
}

// A process stopped after each step of the re-open (work file, index entry, archived number
// zeroed) leaves the order findable: in the archive, or open with its work file.
TEST_F(WoArchiveTest, AKillAtEachStepOfTheReopenLeavesTheOrderFindable) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const int32_t number = 200 + step;
        NewOrder(number, "Step", "");
        ASSERT_TRUE(Archive(number));
        ASSERT_TRUE(testsupport::EndsAfterStep(ReopenStepDone, step, [number] {
            if (GetOldWoRec(number, "Reopen", false)) ReopenWo("CLOSED");
        })) << "stopped before step " << step;
        files::CloseAll();
        common::ResetFilePointers();
        // After step 3 the tag still points at a copy whose number is zeroed.
        if (step == 3) ui_.ExpectMsgBox("Possible corrupted archive file - run ZELMCLEN", ui::vbOK);
        const bool archived = GetOldWoRec(number, "Reopen", false);
        const bool open = GetNewWoRec(number, "test", false) && files::FileExists(Path(WoFileName(number)));
        EXPECT_TRUE(archived || open);
        if (step <= 2) {
            EXPECT_TRUE(archived);
        }
        if (step >= 2) {
            EXPECT_TRUE(open);
        }
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// A process killed after each step of the archiving: the tag there, the text appended, the
// tag pointing at it, the work file deleted. The order opened for editing, or archived
// again, is archived once: told in plain words once the tag was written, its index slot
// freed and its work file deleted, its text in the archive a single time.
TEST_F(WoArchiveTest, AnArchiveCutShortIsFinishedOnceNotRepeated) {
    for (int step = 0; step <= 3; ++step)
        for (bool openToEdit : {false, true}) {
            SCOPED_TRACE(std::to_string(step) + (openToEdit ? " opened" : " archived again"));
            std::filesystem::remove(Path(ArchiveFileName));
            const int32_t number = 300 + 10 * step + openToEdit;
            NewOrder(number, "Cut", "");
            ASSERT_TRUE(GetNewWoRec(number, "test", false));
            CurrWo.Status = "PAID";
            SaveWo();
            UpdateActiveWoTag();
            const std::string workFile = ReadBytes(Path(WoFileName(number)));
            ASSERT_TRUE(testsupport::EndsAfterStep(ArchiveStepDone, step, [] { ArchiveWO(); }));
            files::CloseAll();
            common::ResetFilePointers();
            ASSERT_TRUE(TakeEntry(number));   // still in the open index
            const std::string told = ToldFinished(number);
            const bool finishedByTheTag = step >= 2;
            if (finishedByTheTag) ui_.ExpectMsgBox(told, ui::vbOK);
            if (openToEdit) {
                int held = files::NoFile;
                EXPECT_EQ(GetCurrWoRec(true, held), !finishedByTheTag);
                if (!finishedByTheTag) {
                    EXPECT_NE(held, files::NoFile);
                    EXPECT_TRUE(ArchiveWO());   // as the editor archives a paid order it leaves
                } else {
                    EXPECT_EQ(held, files::NoFile);
                }
            } else {
                EXPECT_TRUE(ArchiveWO());
            }
            EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), ArchivedText(workFile));
            EXPECT_FALSE(files::FileExists(Path(WoFileName(number))));
            EXPECT_FALSE(GetNewWoRec(number, "test", false));
            ASSERT_TRUE(GetOldWoRec(number, "test", false));
            EXPECT_EQ(CurrWoArchOffset, 0);
            EXPECT_EQ(CurrWo.Status, "PAID");
            EXPECT_EQ(ui_.Leftover(), "");
        }
    ArchiveStepDone = nullptr;
}

// An order a crash (or Cancel at the locked tag file) left without its archive tag: the
// archiving makes the tag before it appends the text, so the order is archived, once, and
// the tag of a new order written after that archiving is not made a second time.
TEST_F(WoArchiveTest, AnOrderWithoutItsTagIsArchivedOnce) {
    NewOrder(101, "Before", "");
    ASSERT_TRUE(Archive(101));
    const std::string before = ReadBytes(Path(ArchiveFileName));
    ClearWo();
    CurrWo.WorkorderNumber = 102;
    CurrWo.Status = "PAID";
    CurrWo.Customer.Lastname = "Untagged";
    BuildCurrWoTag();
    SaveWo();
    AppendActiveWoTag();   // killed here: no tag
    const WoTagRec made = CurrWoTag;
    const std::string workFile = ReadBytes(Path(WoFileName(102)));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt == 0) {
            ASSERT_TRUE(GetNewWoRec(102, "test", false));
            EXPECT_TRUE(ArchiveWO());
        } else {
            // The station that made the order goes on to write its tag after the archiving.
            CurrWoTag = made;
            EXPECT_TRUE(WriteArchivedWoTag());
        }
        EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), before + ArchivedText(workFile));
        ASSERT_EQ(Tags().size(), 2 * ArchWoTagRecLen);
        EXPECT_EQ(Tag(1).WorkorderNumber, 102);
        EXPECT_EQ(Tag(1).ArchiveOffset, static_cast<int32_t>(before.size()));
        EXPECT_FALSE(GetNewWoRec(102, "test", false));
        EXPECT_FALSE(files::FileExists(Path(WoFileName(102))));
        ASSERT_TRUE(GetOldWoRec(102, "test", false));
        EXPECT_EQ(CurrWo.Customer.Lastname, "Untagged");
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// A history look-up, and a second re-open, while another station's re-open holds the tag
// file: the look-up waits, asks Retry or Cancel when the hold lasts, and then finds the
// order re-opened; nothing is raised.
TEST_F(WoArchiveTest, ALookUpWhileAnotherStationReopensWaitsAndIsToldNoError) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    int holding[2], go[2];
    ASSERT_EQ(pipe(holding), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c = 'h';
        ReopenStepDone = [&](int done) {
            if (done == 1 && (write(holding[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)) _exit(3);
        };
        ui_.ExpectMsgBox("Workorder has been resurrected.", ui::vbOK);
        try {
            if (!GetOldWoRec(101, "Reopen", false)) _exit(2);
            ReopenWo("OPEN");
        } catch (...) {
            _exit(4);
        }
        _exit(ui_.Leftover().empty() ? 0 : 1);
    }
    char c;
    ASSERT_EQ(read(holding[0], &c, 1), 1);   // the re-open holds the tag file now
    const std::string busy = "Tag file locked by another user.\rClick Retry to try again, or Cancel to exit.";
    ui_.ExpectMsgBox(busy, ui::vbCancel);
    EXPECT_FALSE(GetOldWoRec(101, "Reopen", true));
    int status = 0;
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, busy);
        // The other station finishes its re-open before the operator answers Retry.
        EXPECT_EQ(write(go[1], "g", 1), 1);
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return ui::vbRetry;
    });
    ui_.ExpectMsgBox("Workorder #101 not in archive.", ui::vbOK);
    EXPECT_FALSE(GetOldWoRec(101, "Reopen", true));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ui_.Leftover(), "");
    for (int fd : {holding[0], holding[1], go[0], go[1]}) close(fd);
}

TEST_F(WoArchiveTest, AReopenedOrderIsOpenWithItsWorkFileAndNoLongerArchived) {
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    ASSERT_TRUE(GetOldWoRec(101, "Reopen", false));
    ui_.ExpectMsgBox("Workorder has been resurrected.", ui::vbOK);
    ReopenWo("CLOSED");
    ASSERT_TRUE(GetNewWoRec(101, "test", false));
    EXPECT_EQ(CurrWoTag.Status, StatusClosed);
    EXPECT_EQ(CurrWo.Status, "CLOSED");
    EXPECT_TRUE(files::FileExists(Path(WoFileName(101))));
    EXPECT_EQ(Tag(0).ArchiveOffset, -1);
    EXPECT_FALSE(GetOldWoRec(101, "Reopen", false));
    EXPECT_EQ(ui_.Leftover(), "");
}

// Two workstations re-open the same archived order at the same moment: one succeeds, the
// other finds the tag retired and re-opens nothing.
TEST_F(WoArchiveTest, TwoProcessesReopeningOneOrderAtOnceOnlyOneSucceeds) {
    os::UseSystemClock();
    NewOrder(101, "Adams", "");
    ASSERT_TRUE(Archive(101));
    const std::string indexBefore = ReadBytes(Path(OpenWoFileName));
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            bool resurrected = false;
            for (int i = 0; i < 100; ++i)
                ui_.ExpectMsgBox([&](const ui::Message& m) {
                    if (m.Prompt.rfind("Could not open", 0) == 0) return ui::vbYes; // a hold: try again
                    if (m.Prompt == "Workorder has been resurrected.") resurrected = true;
                    return ui::vbOK;
                });
            char c = 'r';
            try {
                if (!GetOldWoRec(101, "Reopen", false) || write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
                    _exit(3);
                ReopenWo("OPEN");
            } catch (...) {
                _exit(4);
            }
            _exit(resurrected ? 0 : 1);
        }
    }
    char c;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(read(ready[0], &c, 1), 1); // both have read the archive
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    int succeeded = 0;
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        ASSERT_LE(WEXITSTATUS(status), 1) << WEXITSTATUS(status);
        if (WEXITSTATUS(status) == 0) ++succeeded;
    }
    EXPECT_EQ(succeeded, 1);
    const std::string index = ReadBytes(Path(OpenWoFileName));
    int entries = 0;
    for (size_t at = 0; at + 302 <= index.size(); at += 302)
        if (DecodeWoTag(index.substr(at, 302)).WorkorderNumber == 101) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(index.size(), indexBefore.size() + 302);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

// ---- A new order's tag and another station's archiving -----------------------------------

namespace {

// A new order written as its maker writes it, up to its tag: work file and index entry.
WoTagRec MakeUntaggedOrder(int32_t number, int32_t& recNo) {
    ClearWo();
    CurrWo.WorkorderNumber = number;
    CurrWo.Status = "OPEN";
    CurrWo.Type = "Repair";
    CurrWo.Customer.Lastname = "Race";
    BuildCurrWoTag();
    SaveWo();
    AppendActiveWoTag();
    recNo = CurrWoTagRecNo;
    return CurrWoTag;
}

// A station waiting on the other's hold: each wait of the test clock lets real time pass,
// and a hold that lasts is answered Retry.
void WaitOnTheOtherStation(ui::HeadlessBackend& ui) {
    os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(2000); });
    for (int i = 0; i < 20; ++i)
        ui.ExpectMsgBox([](const ui::Message& m) {
            return (m.Buttons & 7) == ui::vbRetryCancel ? ui::vbRetry : ui::vbOK;
        });
}

// The messages shown but the questions a hold asks.
std::vector<std::string> Told(const ui::HeadlessBackend& ui) {
    std::vector<std::string> told;
    for (const ui::Message& m : ui.Messages())
        if ((m.Buttons & 7) != ui::vbRetryCancel) told.push_back(m.Prompt);
    return told;
}

} // namespace

// Station A has written a new order's work file and index entry; station B archives it, and
// A's tag write comes while B's tag points at the copy but B has not yet freed the slot. A
// leaves the archived tag alone: the order is in the history, with one tag.
TEST_F(WoArchiveTest, ATagWriteDuringAnotherStationsArchivingLeavesTheOrderInTheHistory) {
    int32_t recNo = 0;
    const WoTagRec made = MakeUntaggedOrder(701, recNo);
    testsupport::Channel pointed;
    const pid_t archiver = testsupport::Spawn([this, &pointed] {
        ArchiveStepDone = [&pointed](int step) {
            if (step != 2) return;
            pointed.Signal();
            usleep(300000);   // the tag points at the copy; the slot is freed a moment later
        };
        return Archive(701);
    });
    pointed.Await();
    WaitOnTheOtherStation(ui_);
    CurrWoTag = made;
    CurrWoTagRecNo = recNo;
    EXPECT_TRUE(WriteArchivedWoTag());
    EXPECT_EQ(testsupport::Join(archiver), 0);
    os::SetClockAdvanceHook(nullptr);
    ASSERT_EQ(Tags().size(), ArchWoTagRecLen);
    EXPECT_EQ(Tag(0).ArchiveOffset, 0);
    EXPECT_FALSE(GetNewWoRec(701, "test", false));
    ASSERT_TRUE(GetOldWoRec(701, "test", false));
    EXPECT_EQ(CurrWo.Status, "PAID");
    EXPECT_TRUE(Told(ui_).empty());
}

// The same archiving killed after it pointed the tag (work file and slot still there) or
// after it deleted the work file: the maker's tag write then keeps the archived tag, and
// the next open finishes the archiving.
TEST_F(WoArchiveTest, ATagWriteAfterAKilledArchivingOfItsOrderKeepsTheArchivedTag) {
    for (int step : {2, 3}) {
        SCOPED_TRACE(step);
        const int32_t number = 710 + step;
        int32_t recNo = 0;
        const WoTagRec made = MakeUntaggedOrder(number, recNo);
        const size_t tagsBefore = Tags().size();
        ASSERT_TRUE(testsupport::EndsAfterStep(ArchiveStepDone, step, [this, number] { Archive(number); }));
        files::CloseAll();
        common::ResetFilePointers();
        CurrWoTag = made;
        CurrWoTagRecNo = recNo;
        EXPECT_TRUE(WriteArchivedWoTag());
        EXPECT_EQ(Tags().size(), tagsBefore + ArchWoTagRecLen);
        ASSERT_TRUE(TakeEntry(number));
        ui_.ExpectMsgBox(ToldFinished(number), ui::vbOK);
        int held = files::NoFile;
        EXPECT_FALSE(GetCurrWoRec(true, held));
        EXPECT_FALSE(GetNewWoRec(number, "test", false));
        EXPECT_FALSE(files::FileExists(Path(WoFileName(number))));
        ASSERT_TRUE(GetOldWoRec(number, "test", false));
        EXPECT_EQ(CurrWo.Status, "PAID");
        EXPECT_EQ(ui_.Leftover(), "");
    }
    ArchiveStepDone = nullptr;
}

// A station opening an order between another station's deletion of its work file and the
// freeing of its slot is told the order was archived meanwhile, never that an archiving
// was cut short and is finished now.
TEST_F(WoArchiveTest, AnOpenDuringAnotherStationsArchivingIsNotToldOfACutArchiving) {
    NewOrder(720, "Open", "");
    ASSERT_TRUE(TakeEntry(720));
    const WoTagRec listed = CurrWoTag;
    const int32_t listedRecNo = CurrWoTagRecNo;
    testsupport::Channel deleted;
    const pid_t archiver = testsupport::Spawn([this, &deleted] {
        ArchiveStepDone = [&deleted](int step) {
            if (step != 3) return;
            deleted.Signal();
            // The work file is gone; the slot is freed later than the opener's look for a
            // missing file gives up.
            usleep(2500000);
        };
        return Archive(720);
    });
    deleted.Await();
    WaitOnTheOtherStation(ui_);
    CurrWoTag = listed;
    CurrWoTagRecNo = listedRecNo;
    int held = files::NoFile;
    EXPECT_FALSE(GetCurrWoRec(true, held));
    EXPECT_EQ(testsupport::Join(archiver), 0);
    os::SetClockAdvanceHook(nullptr);
    EXPECT_EQ(Told(ui_), std::vector<std::string>{"Work order 720 was archived by another workstation meanwhile."});
    ASSERT_TRUE(GetOldWoRec(720, "test", false));
    EXPECT_EQ(CurrWo.Status, "PAID");
}

// ---- An archiving killed after its append ------------------------------------------------

// Killed after each step of the archiving, then another order archived, then this one
// again (archived, or opened to edit and then archived): each order's text is in the
// archive once, its tag pointing at it, and the marker beside the archive is settled.
TEST_F(WoArchiveTest, AnArchiveKilledAfterItsAppendThenAnotherArchiveGivesOneCopy) {
    for (int step = 0; step <= 3; ++step) {
        SCOPED_TRACE(step);
        std::filesystem::remove(Path(ArchiveFileName));
        const int32_t number = 800 + 10 * step;
        const int32_t other = number + 1;
        NewOrder(number, "Killed", "");
        NewOrder(other, "Other", "");
        ASSERT_TRUE(GetNewWoRec(number, "test", false));
        CurrWo.Status = "PAID";
        SaveWo();
        UpdateActiveWoTag();
        const std::string workFile = ReadBytes(Path(WoFileName(number)));
        ASSERT_TRUE(testsupport::EndsAfterStep(ArchiveStepDone, step, [] { ArchiveWO(); }));
        files::CloseAll();
        common::ResetFilePointers();
        std::string otherFile;
        ASSERT_TRUE(Archive(other, &otherFile));
        if (step >= 2)
            ui_.ExpectMsgBox(ToldFinished(number), ui::vbOK);
        ASSERT_TRUE(TakeEntry(number));
        EXPECT_TRUE(ArchiveWO());
        const std::string archive = ReadBytes(Path(ArchiveFileName));
        const std::string copy = ArchivedText(workFile);
        const size_t at = archive.find(copy);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(archive.find(copy, at + 1), std::string::npos);
        EXPECT_EQ(archive.size(), copy.size() + ArchivedText(otherFile).size());
        ASSERT_TRUE(GetOldWoRec(number, "test", false));
        EXPECT_EQ(CurrWoArchOffset, static_cast<int32_t>(at));
        EXPECT_EQ(CurrWo.Status, "PAID");
        EXPECT_FALSE(files::FileExists(Path(WoFileName(number))));
        EXPECT_FALSE(GetNewWoRec(number, "test", false));
        EXPECT_FALSE(files::FileExists(Path(ArchiveAppendMarkerName)));
        EXPECT_EQ(ui_.Leftover(), "");
    }
    ArchiveStepDone = nullptr;
}

// The marker's lines are only candidates: a line naming bytes that are not the order's text
// (a kill before the append, another order's copy since, a torn line) never stands for a
// copy, and the order is appended.
TEST_F(WoArchiveTest, AMarkerLineNamingOtherBytesIsNotTakenForTheCopy) {
    NewOrder(830, "First", "");
    ASSERT_TRUE(Archive(830));
    const std::string before = ReadBytes(Path(ArchiveFileName));
    NewOrder(831, "Second", "");
    WriteBytes(Path(ArchiveAppendMarkerName), "831 0\r\n831 " + std::to_string(before.size()) + "\r\n83");
    std::string workFile;
    ASSERT_TRUE(Archive(831, &workFile));
    EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), before + ArchivedText(workFile));
    ASSERT_TRUE(GetOldWoRec(831, "test", false));
    EXPECT_EQ(CurrWoArchOffset, static_cast<int32_t>(before.size()));
    EXPECT_FALSE(files::FileExists(Path(ArchiveAppendMarkerName)));
    EXPECT_EQ(ui_.Leftover(), "");
}

// What the archive tag keeps of the order: every field of the index entry, each set to a
// value of its own, the tax exemption among them (the daily sales count an archived exempt
// sale by it).
TEST_F(WoArchiveTest, TheArchiveTagKeepsEveryFieldOfTheEntry) {
    ClearWo();
    CurrWo.WorkorderNumber = 4321;
    CurrWo.Status = "OPEN";
    CurrWo.Type = "Sales 2";
    CurrWo.Pricing = "Retail";
    CurrWo.Customer.CustomerNumber = 765;
    CurrWo.Customer.Lastname = "EXEMPT";
    CurrWo.Customer.Firstname = "CHURCH";
    CurrWo.Customer.TaxIDNumber = "TX-0001";
    CurrWo.Vehicle.VIN = "1FTRX18W1XKA12345678Z";   // 21, the field's width
    CurrWo.Vehicle.LicenseNumber = "ABC-123-XYZ";  // 11
    CurrWo.Parts[0] = WoPartLine{"P-1", "PART", 1, 100, 200, 0};
    CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
    for (int k = 0; k < 8; ++k) CurrWo.Totals.Subtotal[k] = 100 + k;
    CurrWo.Totals.Date = {739300, 739301, 739302};
    CurrWo.Totals.WorkorderTotal = 1234;
    CurrWo.Totals.SplitAmount[9] = 1234;
    CurrWo.Totals.SplitDate[9] = 739302;
    CurrWo.Totals.SplitType[9] = 4;
    BuildCurrWoTag();
    SaveWo();
    AppendActiveWoTag();
    WriteArchivedWoTag();
    ASSERT_TRUE(GetNewWoRec(4321, "test", false));
    const WoTagRec entry = CurrWoTag;
    ASSERT_EQ(entry.TaxExempt, 1);
    ASSERT_EQ(entry.VIN, "1FTRX18W1XKA12345678Z");
    CurrWo.Status = "PAID";
    SaveWo();
    UpdateActiveWoTag();
    const WoTotalsRec paid = CurrWoTag.Totals;
    ASSERT_TRUE(ArchiveWO());

    const ArchWoTagRec a = Tag(0);
    EXPECT_EQ(a.WorkorderNumber, 4321);
    EXPECT_EQ(a.CustomerName, "EXEMPT,CHURCH");
    EXPECT_EQ(a.CustomerNumber, 765);
    EXPECT_EQ(a.VIN, "1FTRX18W1XKA12345678Z");
    EXPECT_EQ(a.License, "ABC-123-XYZ");
    EXPECT_EQ(a.Status, StatusPaid);
    EXPECT_EQ(a.Type, 4);
    EXPECT_EQ(a.TaxExempt, 1);
    EXPECT_EQ(a.Totals, paid);
    EXPECT_EQ(a.ArchiveOffset, 0);
}

// An archiving cut short after its tag pointed at the copy at offset 0, with another
// order's copy appended behind it since: the second archiving finishes the first, it
// appends no second copy. Also when the tag file is held by another station at the first
// look, so that only the look under the write hold finds the tag.
TEST_F(WoArchiveTest, ACopyAtTheArchivesStartIsTheOneKeptWhenOthersFollowIt) {
    for (const bool heldAtTheLook : {false, true}) {
        SCOPED_TRACE(heldAtTheLook);
        for (const char* file : {ArchiveFileName, ArchiveTagFileName, OpenWoFileName}) std::filesystem::remove(Path(file));
        const int32_t first = heldAtTheLook ? 201 : 101;
        NewOrder(first, "First", "");
        ASSERT_TRUE(GetNewWoRec(first, "test", false));
        CurrWo.Status = "PAID";
        SaveWo();
        UpdateActiveWoTag();
        const std::string workFile = ReadBytes(Path(WoFileName(first)));
        ASSERT_TRUE(testsupport::EndsAfterStep(ArchiveStepDone, 2, [] { ArchiveWO(); }));
        ArchiveStepDone = nullptr;
        files::CloseAll();
        common::ResetFilePointers();
        ASSERT_EQ(Tag(0).ArchiveOffset, 0);

        NewOrder(first + 1, "Second", "");
        std::string second;
        ASSERT_TRUE(Archive(first + 1, &second));
        const std::string both = ArchivedText(workFile) + ArchivedText(second);
        ASSERT_EQ(ReadBytes(Path(ArchiveFileName)), both);

        ASSERT_TRUE(TakeEntry(first));
        testsupport::Channel holding, release;
        pid_t holder = -1;
        if (heldAtTheLook) {
            holder = testsupport::Spawn([&] {
                int fn = files::NoFile;
                files::Open(Path(ArchiveTagFileName), files::Mode::Binary, files::Access::ReadWrite,
                            files::Lock::ReadWrite, fn);
                holding.Signal();
                release.Await();
                files::Close(fn);
                return true;
            });
            holding.Await();
            ui_.ExpectMsgBox([&](const ui::Message& m) {
                EXPECT_EQ(m.Prompt, "Tag file locked by another user.\rClick Retry to try again, or Cancel to exit.");
                release.Signal();
                EXPECT_EQ(testsupport::Join(holder), 0);
                return ui::vbRetry;
            });
        }
        ui_.ExpectMsgBox("Work order " + std::to_string(first) +
                             " was archived, but the archiving was cut short and left it in the open list. "
                             "The archiving is finished now: the order is in the history.",
                         ui::vbOK);
        EXPECT_TRUE(ArchiveWO());
        EXPECT_EQ(ReadBytes(Path(ArchiveFileName)), both);
        EXPECT_EQ(Tags().size(), 2 * ArchWoTagRecLen);
        EXPECT_EQ(Tag(0).ArchiveOffset, 0);
        EXPECT_FALSE(GetNewWoRec(first, "test", false));
        ASSERT_TRUE(GetOldWoRec(first, "test", false));
        EXPECT_EQ(CurrWoArchOffset, 0);
        EXPECT_EQ(ui_.Leftover(), "");
    }
}

// While a tag is appended other stations read the tag file but none writes it, so two
// appends never take one length.
TEST_F(WoArchiveTest, WhileATagIsAppendedOthersReadTheTagFileButNoneWritesIt) {
    NewOrder(100, "First", "");
    {
        const testsupport::RefusedWhileWritten writer(common::DataDir, {ArchiveTagFileName}, files::Access::ReadWrite,
                                                      files::Lock::Shared);
        NewOrder(101, "Adams", "");
        EXPECT_EQ(writer[ArchiveTagFileName], 1);
    }
    {
        const testsupport::RefusedWhileWritten reader(common::DataDir, {ArchiveTagFileName}, files::Access::Read,
                                                      files::Lock::Shared);
        NewOrder(102, "Baker", "");
        EXPECT_EQ(reader[ArchiveTagFileName], 0);
    }
    EXPECT_EQ(Tags().size(), 3 * ArchWoTagRecLen);
    EXPECT_EQ(Tag(2).WorkorderNumber, 102);
}
