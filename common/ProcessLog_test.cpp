// The process log: names, old-log deletion, line format, and the file helpers' log lines.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "common/TestSupport.h"

using namespace common;

namespace {

// Checks the process log through files in the test's data directory: which name is taken, which
// old logs go, the exact bytes of a line, and the lines that closing and handing out files leave.
// Most tests first put OpenLogFile's number into the global LogFileNum, because the file helpers
// log there and write nothing while it is -1. The clock starts at 10:30:00 on 12/24/2026, which
// fixes both the prefix XVc24 and the stamps. LogText reads log 000 unless told otherwise, so it
// suits tests where that number was free.
class ShellProcessLogTest : public common::test::DataDirTest {
protected:
    // The log's text so far (the log is held exclusively; the test reads around the locks).
    std::string LogText(const std::string& name = "XVc24000.LOG") const { return ReadBytes(name); }
};

} // namespace

TEST_F(ShellProcessLogTest, NameCarriesMonthCharacterDayAndNumber) {
    // The month picks one character of "123456789abc": December is index 11, "c", and October
    // index 9, "a". With the day padded to two digits the prefix is always five characters long.
    EXPECT_EQ(LogPrefix(basic::DateSerial(2026, 12, 24)), "XVc24");
    EXPECT_EQ(LogPrefix(basic::DateSerial(2026, 1, 5)), "XV105");
    EXPECT_EQ(LogPrefix(basic::DateSerial(2026, 10, 31)), "XVa31");

    LogFileNum = OpenLogFile();
    ASSERT_NE(LogFileNum, -1);
    EXPECT_TRUE(Exists("XVc24000.LOG"));
    EXPECT_EQ(LogPosition, 0);
}

TEST_F(ShellProcessLogTest, TakesTheFirstFreeNumberOfToday) {
    for (int n = 0; n <= 9; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "XVc24%03d.LOG", n);
        // Even an empty file takes its name, since a log is created only where no file exists.
        // With 000 to 009 gone, 010 is next.
        WriteBytes(name, "");
    }
    LogFileNum = OpenLogFile();
    EXPECT_TRUE(Exists("XVc24010.LOG"));
    for (int n = 0; n <= 9; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "XVc24%03d.LOG", n);
        EXPECT_TRUE(Exists(name)) << name; // today's logs are never deleted
    }
}

TEST_F(ShellProcessLogTest, DeletesOtherDaysLogsExceptOneHeldOpen) {
    WriteBytes("XV112000.LOG", "old");
    // Lower-case names count too: the prefix is compared in upper case, and "XVC23" is not
    // "XVC24".
    WriteBytes("xvc23004.log", "yesterday");
    WriteBytes("XVc23005.LOG", "held by a running copy");
    // The name carries no year, so this file passes for one of today's. It stays, and the new log
    // moves on to 001.
    WriteBytes("XVc24000.LOG", "same day of another year");
    WriteBytes("NOTALOG.TXT", "kept");
    int held = -1;
    // The lock makes the deletion fail. That error is caught for this one file, so the other old
    // logs are still removed.
    files::Open(Path("XVc23005.LOG"), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, held);

    LogFileNum = OpenLogFile();
    EXPECT_FALSE(Exists("XV112000.LOG"));
    EXPECT_FALSE(Exists("xvc23004.log"));
    EXPECT_TRUE(Exists("XVc23005.LOG"));
    EXPECT_TRUE(Exists("XVc24000.LOG"));
    EXPECT_TRUE(Exists("XVc24001.LOG"));
    EXPECT_TRUE(Exists("NOTALOG.TXT"));
    files::Close(held);
}

TEST_F(ShellProcessLogTest, AllThousandNamesTakenIsFatal) {
    for (int n = 0; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "XVc24%03d.LOG", n);
        WriteBytes(name, "");
    }
    // The message box must be expected before the call, because the fatal message is shown inside
    // it.
    ui_.ExpectMsgBox("More than 1000 network users - can not continue!", ui::vbOK);
    // In the tests the program's end arrives as an exception, so OpenLogFile does not get to its
    // final return of -1.
    EXPECT_THROW(OpenLogFile(), ProgramEnded);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Title, "QuorlixMain");
    EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbOKOnly | ui::vbCritical);
}

TEST_F(ShellProcessLogTest, LineIsATwentyCharacterStampTextAndCrLf) {
    LogFileNum = OpenLogFile();
    const std::string text30 = "Loading check list. 0123456789";
    ASSERT_EQ(text30.size(), 30u);
    WriteLog(text30, LogFileNum);
    // 20 characters of stamp, 30 of text and 2 for CR LF make 52, the offset of the next line.
    EXPECT_EQ(LogPosition, 52);
    // The step is in milliseconds: 3,723,000 is 1 hour, 2 minutes and 3 seconds after 10:30:00.
    os::AdvanceClock(3'723'000); // 11:32:03
    WriteLog("Quorlix Started.", LogFileNum);
    EXPECT_EQ(LogText(), "12/24/2026 10:30:00 " + text30 + "\r\n" +
                             "12/24/2026 11:32:03 Quorlix Started.\r\n");

    int none = -1;
    WriteLog("nothing", none);
    // The second line added 20 + 16 + 2 = 38. The write to -1 returned before touching the
    // position.
    EXPECT_EQ(LogPosition, 52 + 38);
}

TEST_F(ShellProcessLogTest, CloseFileLogsTheNumberItClosed) {
    LogFileNum = OpenLogFile();
    // Opens through files::Open directly, which adds no line, so the line count below comes from
    // CloseFile alone.
    auto openAny = [&](const char* name) {
        int n = -1;
        files::Open(Path(name), files::Mode::Binary, files::Access::ReadWrite,
                    files::Lock::Shared, n);
        return n;
    };
    int plain = openAny("A.DAT");
    // Copied first, since CloseFile sets the variable to -1 and the log line is checked for the
    // old number.
    const int plainNum = plain;
    CloseFile(plain);
    EXPECT_EQ(plain, -1);
    RcvFileNum = openAny("ZRRCVLOG.DAT");
    const int rcvNum = RcvFileNum;
    // Passes the global itself. CloseFile compares the number with the globals before clearing it,
    // or this would be logged as a plain file.
    CloseFile(RcvFileNum);
    EXPECT_EQ(RcvFileNum, -1);
    int none = -1;
    CloseFile(none);
    EXPECT_EQ(none, -1);

    const std::string log = LogText();
    EXPECT_NE(log.find("CloseFile: Closed file with pointer = " + std::to_string(plainNum) + "\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("Receiving File pointer = " + std::to_string(rcvNum) + " Closed.\r\n"),
              std::string::npos);
    // One line for the plain file and one for the receiving file; closing -1 left none.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);

    // Closing the log itself writes nothing more.
    const int64_t before = LogPosition;
    // The log is closed before a line could be written, so CloseFile skips the line in this case.
    CloseFile(LogFileNum);
    EXPECT_EQ(LogFileNum, -1);
    EXPECT_EQ(LogText(), log);
    EXPECT_EQ(LogPosition, before);
}

namespace {

// Opens a data file exclusively into `n`, as the stores hold theirs.
void OpenHeld(const std::string& path, int& n) {
    files::Open(path, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, n);
}

// Counts only the plain-file wording; closes of the tag file or the receiving file are worded
// differently and are not included.
size_t CloseLines(const std::string& log) {
    size_t count = 0;
    for (size_t p = log.find("CloseFile: Closed"); p != std::string::npos;
         p = log.find("CloseFile: Closed", p + 1))
        ++count;
    return count;
}

} // namespace

TEST_F(ShellProcessLogTest, FileCloserClosesOnTheWayOutOfAFailedScope) {
    LogFileNum = OpenLogFile();
    // The number is opened after the guard is made, as when the open itself is guarded.
    int n = -1;
    // Keeps the number for the checks after the scope, when n is -1 again.
    int opened = -1;
    EXPECT_THROW(
        {
            FileCloser closeN(n);
            OpenHeld(Path("A.DAT"), n);
            opened = n;
            basic::Raise(basic::ErrBadRecordNumber);
        },
        basic::RuntimeError);
    // Shows that the error came after the open succeeded; otherwise the guard would have had
    // nothing to close.
    ASSERT_NE(opened, -1);
    EXPECT_EQ(n, -1);
    EXPECT_FALSE(files::IsOpen(opened));
    int again = -1;
    EXPECT_NO_THROW(OpenHeld(Path("A.DAT"), again)); // its share locks went with it
    EXPECT_NE(LogText().find("CloseFile: Closed file with pointer = " + std::to_string(opened)),
              std::string::npos);
    EXPECT_EQ(CloseLines(LogText()), 1u);
}

TEST_F(ShellProcessLogTest, FileCloserClosesOnceWhateverClosedItFirst) {
    LogFileNum = OpenLogFile();
    int n = -1;
    OpenHeld(Path("A.DAT"), n);
    int b = -1;
    {
        // Early close: the scope's end leaves the next open of the same variable alone.
        FileCloser closeN(n);
        // Close also forgets the variable, so the destructor does nothing although n holds B.DAT's
        // number by then.
        closeN.Close();
        EXPECT_EQ(n, -1);
        OpenHeld(Path("B.DAT"), n);
        b = n;
    }
    EXPECT_TRUE(files::IsOpen(b));
    EXPECT_EQ(CloseLines(LogText()), 1u);
    {
        // A close made through the variable elsewhere is not repeated either.
        FileCloser closeN(n);
        CloseFile(n);
    }
    // The guard still calls CloseFile at the scope's end, but n is -1 by then and that returns
    // without a line: the count goes from 1 to 2, not 3.
    EXPECT_EQ(CloseLines(LogText()), 2u);
    int c = -1;
    OpenHeld(Path("C.DAT"), c);
    {
        FileCloser closeC(c);
        closeC.Release();
    }
    EXPECT_TRUE(files::IsOpen(c));
    EXPECT_EQ(CloseLines(LogText()), 2u);
}

TEST_F(ShellProcessLogTest, HandingOutTheArchiveTagNumberAgainClosesTheFirst) {
    LogFileNum = OpenLogFile();
    // Only reserves a free number and records it in ArchWoTagFileNum; the caller opens the file
    // under it, as the next step does.
    int first = OpenArchWoTagFile("ArchiveWO");
    files::Open(Path("ZRINCTAG.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::Shared, first);
    // The recorded number is not -1, so the call logs that the file is already open and closes it
    // before taking a new number. The test's first is a copy and keeps the old one.
    int second = OpenArchWoTagFile("ReadArchive");
    EXPECT_FALSE(files::IsOpen(first));
    EXPECT_EQ(ArchWoTagFileNum, second);
    const std::string n1 = std::to_string(first), n2 = std::to_string(second);
    std::string log = LogText();
    // Strip the stamps to compare the texts.
    std::string texts;
    // Takes one line at a time: skips its 20-character stamp, keeps the text up to CR LF and joins
    // the texts with "|".
    for (size_t p = 0; p < log.size();) {
        size_t e = log.find("\r\n", p);
        texts += log.substr(p + 20, e - p - 20) + "|";
        p = e + 2;
    }
    EXPECT_EQ(texts, "Archived WO Tag File Pointer = " + n1 + " requested by ArchiveWO|" +
                         "ReadArchive: ZRINCTAG already open|" +
                         "Archived Wo Tag File pointer = " + n1 + " Closed.|" +
                         "Archived WO Tag File Pointer = " + n2 + " requested by ReadArchive|");
    // Sets the numbers to -1 without closing anything. Here nothing was opened under the second
    // number, so no file is left behind.
    ResetFilePointers();
    EXPECT_EQ(ArchWoTagFileNum, -1);
    EXPECT_EQ(RcvFileNum, -1);
}
