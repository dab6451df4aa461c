// platform/files/Files_test.cpp
#include "platform/files/Files.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sched.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <sstream>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/ErrorOf.h"

#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using files::Access;
using files::File;
using files::Lock;
using files::Mode;

using testsupport::ErrorOf;

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A second process that opens a file and holds it until the object goes away.
class Holder {
public:
    Holder(const std::string& path, Mode mode, Access access, Lock lock) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0)
            std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(down[1]);
            close(up[0]);
            int result = 0;
            File f;
            try {
                f = File::Open(path, mode, access, lock);
            } catch (const basic::RuntimeError& e) {
                result = e.Number();
            }
            (void)!write(up[1], &result, sizeof result);
            char c;
            (void)!read(down[0], &c, 1); // until the parent closes its end
            _exit(0);
        }
        close(down[0]);
        close(up[1]);
        toChild_ = down[1];
        if (read(up[0], &result_, sizeof result_) != sizeof result_)
            result_ = -1;
        close(up[0]);
    }
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    int Result() const { return result_; } // the holder's own open: 0 or an error number
    void Release() {
        if (pid_ <= 0)
            return;
        close(toChild_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int result_ = -1;
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("files_test") + "/";
    }
    void TearDown() override {
        files::CloseAll();
        fs::remove_all(dir_);
    }
    std::string PathOf(const std::string& name) const { return dir_ + name; }

    std::string dir_;
};

// ---- Share modes --------------------------------------------------------------------------

struct SharePair {
    Access firstAccess;
    Lock firstLock;
    Access secondAccess;
    Lock secondLock;
    bool compatible; // what Windows answers for the second open while the first is held
};

// Windows: the second open fails when its access meets the first's deny or its deny meets
// the first's access. Written out by hand, not derived from that rule.
const SharePair kSharePairs[] = {
    {Access::Read, Lock::Shared, Access::Read, Lock::Shared, true},
    {Access::Read, Lock::Shared, Access::ReadWrite, Lock::Shared, true},
    {Access::ReadWrite, Lock::Shared, Access::ReadWrite, Lock::Shared, true},
    {Access::Read, Lock::Write, Access::Read, Lock::Write, true}, // two readers deny writers
    {Access::Read, Lock::Write, Access::Read, Lock::Shared, true},
    {Access::Read, Lock::Write, Access::ReadWrite, Lock::Shared, false},
    {Access::Read, Lock::Write, Access::Write, Lock::Shared, false},
    {Access::ReadWrite, Lock::Shared, Access::Read, Lock::Write, false},
    {Access::Read, Lock::Read, Access::Read, Lock::Shared, false},
    {Access::Read, Lock::Read, Access::Write, Lock::Shared, true},
    {Access::Write, Lock::Shared, Access::Read, Lock::Read, true},
    {Access::Read, Lock::Shared, Access::Write, Lock::Read, false},
    {Access::Write, Lock::Write, Access::Read, Lock::Shared, true},
    {Access::Write, Lock::Write, Access::Write, Lock::Shared, false},
    {Access::Write, Lock::Shared, Access::Write, Lock::Write, false},
    {Access::Read, Lock::Shared, Access::Read, Lock::ReadWrite, false},
    {Access::ReadWrite, Lock::ReadWrite, Access::Read, Lock::Shared, false},
    {Access::ReadWrite, Lock::ReadWrite, Access::Write, Lock::Shared, false},
    {Access::ReadWrite, Lock::ReadWrite, Access::ReadWrite, Lock::ReadWrite, false},
};

TEST_F(FilesTest, ShareModesAcrossProcessesMatchWindows) {
    const std::string path = PathOf("SHARE.DAT");
    WriteRaw(path, "data");
    int i = 0;
    for (const SharePair& c : kSharePairs) {
        SCOPED_TRACE("pair " + std::to_string(i++));
        Holder first(path, Mode::Binary, c.firstAccess, c.firstLock);
        ASSERT_EQ(first.Result(), 0);
        const int err = ErrorOf([&] { File::Open(path, Mode::Binary, c.secondAccess, c.secondLock); });
        EXPECT_EQ(err, c.compatible ? 0 : basic::ErrPermissionDenied);
    }
}

TEST_F(FilesTest, ShareModesWithinOneProcessMatchWindows) {
    const std::string path = PathOf("SHARE.DAT");
    WriteRaw(path, "data");
    int i = 0;
    for (const SharePair& c : kSharePairs) {
        SCOPED_TRACE("pair " + std::to_string(i++));
        File first = File::Open(path, Mode::Binary, c.firstAccess, c.firstLock);
        const int err = ErrorOf([&] { File::Open(path, Mode::Binary, c.secondAccess, c.secondLock); });
        EXPECT_EQ(err, c.compatible ? 0 : basic::ErrPermissionDenied);
    }
}

TEST_F(FilesTest, ClosingReleasesTheShareLock) {
    const std::string path = PathOf("SHARE.DAT");
    WriteRaw(path, "data");
    {
        Holder other(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        ASSERT_EQ(other.Result(), 0);
        int n = files::NoFile;
        EXPECT_EQ(ErrorOf([&] { files::Open(path, Mode::Input, Access::Default, Lock::Shared, n); }),
                  basic::ErrPermissionDenied);
        EXPECT_EQ(n, files::NoFile);
    }
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    files::Close(n);
    File again = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    EXPECT_TRUE(again.IsOpen());
}

// A long scan lets its file go while the operator's other work has its turn.
TEST_F(FilesTest, ALetGoOpenLetsAWriterHoldTheFileAndTakesItBackAfter) {
    const std::string path = PathOf("SCAN.DAT");
    WriteRaw(path, "0123456789");
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::Read, Lock::Shared, n);
    EXPECT_EQ(Holder(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite).Result(), basic::ErrPermissionDenied);

    files::LetGo(n);
    std::string rec(4, '\0');
    EXPECT_EQ(ErrorOf([&] { files::GetAt(n, 0, rec); }), basic::ErrBadFileNumber);
    {
        Holder station(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        EXPECT_EQ(station.Result(), 0);
        EXPECT_FALSE(files::TakeBack(n));   // the station holds it: opened afresh, as before
        EXPECT_FALSE(files::IsOpen(n));
        EXPECT_EQ(ErrorOf([&] { files::Open(path, Mode::Binary, Access::Read, Lock::Shared, n); }),
                  basic::ErrPermissionDenied);
    }
    files::Open(path, Mode::Binary, Access::Read, Lock::Shared, n);
    files::LetGo(n);
    {
        File writer = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        writer.WriteAt(0, "ABCD");
    }
    {
        // This program may open it for Append meanwhile too, which a held open refuses (55).
        int out = files::NoFile;
        files::Open(path, Mode::Append, Access::Write, Lock::Shared, out);
        files::Close(out);
    }
    ASSERT_TRUE(files::TakeBack(n));
    ASSERT_TRUE(files::GetAt(n, 0, rec));
    EXPECT_EQ(rec, "ABCD");
    // Held again: the writers are kept out again.
    EXPECT_EQ(ErrorOf([&] { File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite); }),
              basic::ErrPermissionDenied);
    EXPECT_EQ(Holder(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite).Result(), basic::ErrPermissionDenied);
    EXPECT_TRUE(files::TakeBack(n));   // not let go: nothing to do
    int other = files::NoFile;
    files::Open(path, Mode::Input, Access::Default, Lock::Shared, other);
    EXPECT_EQ(ErrorOf([&] { files::LetGo(other); }), basic::ErrBadFileMode);
    files::Close(other);

    // Held for Output here when taken back: opened afresh, which is refused as before.
    files::LetGo(n);
    int out = files::NoFile;
    files::Open(path, Mode::Output, Access::Write, Lock::Shared, out);
    EXPECT_FALSE(files::TakeBack(n));
    EXPECT_EQ(ErrorOf([&] { files::Open(path, Mode::Binary, Access::Read, Lock::Shared, n); }),
              basic::ErrFileAlreadyOpen);
}

TEST_F(FilesTest, ATakeBackHoldsOnlyTheFileTheNameStillNames) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> meanwhile;
        bool sameFile;
        int64_t length;   // when the same file
    };
    const std::vector<Case> cases{
        {"replaced", [](const std::string& p) { WriteRaw(p + ".new", "NEWFILE"); fs::rename(p + ".new", p); }, false, 0},
        {"deleted", [](const std::string& p) { files::Kill(p); }, false, 0},
        {"renamed away", [](const std::string& p) { files::Name(p, p + ".OLD"); }, false, 0},
        {"deleted and made anew", [](const std::string& p) { files::Kill(p); WriteRaw(p, "0123456789"); }, false, 0},
        {"cut", [](const std::string& p) { File::Open(p, Mode::Binary, Access::ReadWrite, Lock::ReadWrite).SetLength(6); }, true, 6},
        {"grown", [](const std::string& p) { File::Open(p, Mode::Binary, Access::ReadWrite, Lock::ReadWrite).WriteAt(10, "ABCD"); }, true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("SCAN.DAT");
        fs::remove(path + ".OLD");
        WriteRaw(path, "0123456789");
        int n = files::NoFile;
        files::Open(path, Mode::Random, Access::Read, Lock::Write, n, 4);
        files::LetGo(n);
        c.meanwhile(path);
        ASSERT_EQ(files::TakeBack(n), c.sameFile);
        if (!c.sameFile) {
            EXPECT_FALSE(files::IsOpen(n));
            n = files::NoFile;
            continue;
        }
        EXPECT_EQ(files::FileOf(n).LengthAtOpen(), c.length);
        std::string rec(4, '\0');
        EXPECT_EQ(files::GetAt(n, 4, rec), c.length >= 8);
        // It denies writers again.
        EXPECT_EQ(ErrorOf([&] { File::Open(path, Mode::Binary, Access::Write, Lock::Shared); }), basic::ErrPermissionDenied);
        files::Close(n);
        n = files::NoFile;
    }
}

TEST_F(FilesTest, PeekHeadReadsPastTheShareModesAndLeavesThemHeld) {
    const std::string path = PathOf("XVC19001.LOG");
    WriteRaw(path, "12/19/2026 09:00:00 Quorlix Started.\r\n");
    {
        Holder other(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        ASSERT_EQ(other.Result(), 0);
        EXPECT_EQ(files::PeekHead(path, 4096), "12/19/2026 09:00:00 Quorlix Started.\r\n");
        EXPECT_EQ(files::PeekHead(PathOf("xvc19001.log"), 10), "12/19/2026");
        EXPECT_EQ(ErrorOf([&] { File::Open(path, Mode::Binary, Access::Read, Lock::Shared); }),
                  basic::ErrPermissionDenied);
    }
    // This process's own open keeps its locks through a look at the same file.
    File mine = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    EXPECT_EQ(files::PeekHead(path, 2), "12");
    Holder after(path, Mode::Binary, Access::Read, Lock::Shared);
    EXPECT_EQ(after.Result(), basic::ErrPermissionDenied);

    EXPECT_EQ(files::PeekHead(PathOf("MISSING.LOG"), 100), "");
    WriteRaw(PathOf("EMPTY.LOG"), "");
    EXPECT_EQ(files::PeekHead(PathOf("EMPTY.LOG"), 100), "");
}

TEST_F(FilesTest, RefusedOutputLeavesTheFileWhole) {
    const std::string path = PathOf("W0000001.pvn");
    WriteRaw(path, "[Workorder]\r\nNumber=1\r\n");
    {
        Holder reader(path, Mode::Input, Access::Read, Lock::Write);
        ASSERT_EQ(reader.Result(), 0);
        EXPECT_EQ(ErrorOf([&] { File::Open(path, Mode::Output, Access::Default, Lock::ReadWrite); }),
                  basic::ErrPermissionDenied);
        EXPECT_EQ(ReadRaw(path), "[Workorder]\r\nNumber=1\r\n");
    }
    {
        File editLock = File::Open(path, Mode::Input, Access::Default, Lock::ReadWrite);
        EXPECT_EQ(ErrorOf([&] { File::Open(path, Mode::Output, Access::Default, Lock::ReadWrite); }),
                  basic::ErrPermissionDenied);
        EXPECT_EQ(ReadRaw(path), "[Workorder]\r\nNumber=1\r\n");
    }
    File out = File::Open(path, Mode::Output, Access::Default, Lock::ReadWrite);
    out.Write("new", false);
    out.Close();
    EXPECT_EQ(ReadRaw(path), "new");
}

// Many processes racing for one exclusive open: the test and the take are one step, so
// never two hold it at once.
TEST_F(FilesTest, ExclusiveOpenRaceHasOneWinnerAtATime) {
    const std::string path = PathOf("ZRSYSTEM.DAT");
    WriteRaw(path, "sys");
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* holders = new (shared) std::atomic<int>(0);
    std::vector<pid_t> children;
    for (int c = 0; c < 6; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            int bad = 0;
            for (int i = 0; i < 1000; ++i) {
                try {
                    File f = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
                    if (holders->fetch_add(1) != 0)
                        bad = 1;
                    holders->fetch_sub(1);
                } catch (const basic::RuntimeError&) {
                }
            }
            _exit(bad);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    munmap(shared, sizeof(std::atomic<int>));
}

// Opens denying all sharing race opens that share with each other (readers denying
// writers): a holder of the one kind never holds at once with a holder of the other.
TEST_F(FilesTest, OpensDenyingAllNeverHoldWithOpensThatShare) {
    const std::string path = PathOf("W0000001.pvn");
    WriteRaw(path, "text");
    void* shared = mmap(nullptr, 2 * sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* exclusive = new (shared) std::atomic<int>(0);
    auto* sharing = new (static_cast<std::atomic<int>*>(shared) + 1) std::atomic<int>(0);
    std::vector<pid_t> children;
    for (int c = 0; c < 6; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            const bool denyAll = c % 2 == 0;
            int bad = 0, held = 0;
            for (int i = 0; i < 1000; ++i) {
                try {
                    File f = denyAll ? File::Open(path, Mode::Binary, Access::Read, Lock::ReadWrite)
                                     : File::Open(path, Mode::Binary, Access::Read, Lock::Write);
                    ++held;
                    std::atomic<int>& mine = denyAll ? *exclusive : *sharing;
                    std::atomic<int>& theirs = denyAll ? *sharing : *exclusive;
                    if (mine.fetch_add(1) != 0 && denyAll)
                        bad = 1;
                    if (theirs.load() != 0)
                        bad = 1;
                    mine.fetch_sub(1);
                } catch (const basic::RuntimeError& e) {
                    if (e.Number() != basic::ErrPermissionDenied)
                        bad = 1;
                }
            }
            _exit(bad != 0 ? 1 : held == 0 ? 2 : 0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << pid;
        EXPECT_NE(WEXITSTATUS(status), 1) << "two opens held at once that exclude each other";
    }
    munmap(shared, 2 * sizeof(std::atomic<int>));
}

// Another program inside its gate, between the test of a delete and the delete itself (the
// gate byte is the one after the four share bytes): an open that denies all sharing waits
// for it, then finds the file gone, and never holds a file deleted under it.
TEST_F(FilesTest, AnOpenDenyingAllWaitsOutAnotherProgramsGate) {
    const std::string path = PathOf("W0000001.pvn");
    WriteRaw(path, "text");
    const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock gate{};
    gate.l_type = F_WRLCK;
    gate.l_whence = SEEK_SET;
    gate.l_start = INT64_C(0x7FFFFFFFFFFFFF04);
    gate.l_len = 1;
    ASSERT_EQ(fcntl(other, F_OFD_SETLK, &gate), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(other);   // the gate stays the parent's alone
        try {
            File f = File::OpenExisting(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
            _exit(0);
        } catch (const basic::RuntimeError& e) {
            _exit(e.Number() == basic::ErrFileNotFound ? 53 : 1);
        }
    }
    usleep(200 * 1000);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the open did not wait for the gate";
    unlink(path.c_str());
    close(other);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 53) << status;
}

// ---- What lands between the open and its share locks --------------------------------------

// Another writer's append, as it lands while an open waits at the gate.
void AppendElsewhere(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "theirs";
}
void DeleteElsewhere(const std::string& path) { files::Kill(path); }
void RenameElsewhere(const std::string& path) { files::Name(path, path + ".OLD"); }

TEST_F(FilesTest, AppendStartsAtTheLengthSeenUnderTheLocks) {
    const std::string path = PathOf("ZRRCVLOG.DAT");
    WriteRaw(path, "first|");
    files::RunBeforeNextShareLocks(AppendElsewhere);
    File f = File::Open(path, Mode::Append, Access::Write, Lock::ReadWrite);
    f.Write("mine", false);
    f.Close();
    EXPECT_EQ(ReadRaw(path), "first|theirsmine");

    // The length at the open is the one under the locks too.
    files::RunBeforeNextShareLocks(AppendElsewhere);
    File reader = File::OpenExisting(path, Mode::Binary, Access::Read, Lock::ReadWrite);
    EXPECT_EQ(reader.LengthAtOpen(), 22);
    EXPECT_EQ(reader.Length(), 22);
}

// A new record that the disk (here a file-size limit) cuts off half-way: the file is grown
// to hold it first, so it never ends mid-record, and the error goes to the caller.
TEST_F(FilesTest, AnAppendedRecordCutOffLeavesWholeRecords) {
    const std::string path = PathOf("ZRCSTDAT.DAT");
    WriteRaw(path, std::string(300, 'a'));
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 450;   // room for half of the next record
    setrlimit(RLIMIT_FSIZE, &small);
    const int err = ErrorOf([&] { files::AppendRecordAt(n, 300, std::string(300, 'b')); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(err, 0);
    EXPECT_EQ(files::LOF(n) % 300, 0);
    files::AppendRecordAt(n, 300, std::string(300, 'b'));
    files::Close(n);
    EXPECT_EQ(ReadRaw(path), std::string(300, 'a') + std::string(300, 'b'));
}

// A record cut short before an append: its slot is completed with the cut mark at its end
// (over the last cut bytes when less than the mark is missing), so that it is still refused
// while the records before and the new one read whole.
TEST_F(FilesTest, ARecordCutShortStaysRefusedAfterTheNextAppend) {
    using namespace std::string_literals;
    const std::string mark(files::CutRecordMark);
    ASSERT_EQ(mark, "CUT\xfe\xfe\xfe\xfe\xfe"s);
    struct Case {
        size_t cut;          // bytes of the second record on file
        std::string slot;    // the second slot afterwards
    } cases[] = {
        {40, std::string(40, 'b') + std::string(52, '\0') + mark},
        {92, std::string(92, 'b') + mark},
        {97, std::string(92, 'b') + mark},   // 3 bytes missing: the mark takes 5 cut bytes
        {99, std::string(92, 'b') + mark},
        {1, "b"s + std::string(91, '\0') + mark},
    };
    const std::string path = PathOf("ZRVEHICL.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        WriteRaw(path, std::string(100, 'a') + std::string(c.cut, 'b'));
        int n = files::NoFile;
        files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
        std::string rec(100, '\0');
        EXPECT_FALSE(files::GetWholeRecordAt(n, 100, rec));
        files::AppendRecordAt(n, files::AppendBoundary(files::LOF(n), 100), std::string(100, 'c'));
        EXPECT_TRUE(files::GetWholeRecordAt(n, 0, rec));
        EXPECT_FALSE(files::GetWholeRecordAt(n, 100, rec));
        EXPECT_TRUE(files::IsCutRecord(rec));
        EXPECT_TRUE(files::GetWholeRecordAt(n, 200, rec));
        EXPECT_EQ(rec, std::string(100, 'c'));
        files::Close(n);
        EXPECT_EQ(ReadRaw(path), std::string(100, 'a') + c.slot + std::string(100, 'c'));
    }
    // A whole last record is left alone, and a new record written over a cut one (as a tag
    // index does) marks nothing.
    WriteRaw(path, std::string(100, 'a') + std::string(40, 'b'));
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    files::AppendRecordAt(n, 100, std::string(100, 'c'));
    files::AppendRecordAt(n, 200, std::string(100, 'd'));
    files::Close(n);
    EXPECT_EQ(ReadRaw(path), std::string(100, 'a') + std::string(100, 'c') + std::string(100, 'd'));
}

// A writer killed once the file has grown to hold its new record, before the record is in
// it: the file ends on a record boundary, and the grown slot is refused as cut (never a
// record of zeros), before and after the next append.
TEST_F(FilesTest, AKillAfterAnAppendsGrowthLeavesTheSlotRefused) {
    const std::string path = PathOf("ZRINVENT.DAT");
    for (const int64_t have : {int64_t(0), int64_t(300), int64_t(340)}) {   // the last one cut
        SCOPED_TRACE(have);
        WriteRaw(path, std::string(size_t(have), 'a'));
        const pid_t pid = fork();
        if (pid == 0) {
            files::RunAfterNextRecordGrowth([](const std::string&) { _exit(0); });
            int n = files::NoFile;
            files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
            files::AppendRecordAt(n, files::AppendBoundary(files::LOF(n), 100), std::string(100, 'b'));
            _exit(3);   // the step never ran
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const int64_t slot = files::AppendBoundary(have, 100);
        EXPECT_EQ(int64_t(fs::file_size(path)), slot + 100);
        int n = files::NoFile;
        files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
        std::string rec(100, '\0');
        EXPECT_FALSE(files::GetWholeRecordAt(n, slot, rec));
        EXPECT_TRUE(files::IsCutRecord(rec));
        files::AppendRecordAt(n, files::AppendBoundary(files::LOF(n), 100), std::string(100, 'c'));
        EXPECT_FALSE(files::GetWholeRecordAt(n, slot, rec));
        EXPECT_TRUE(files::GetWholeRecordAt(n, slot + 100, rec));
        EXPECT_EQ(rec, std::string(100, 'c'));
        files::Close(n);
    }
}

// The first force of a file an open made forces its folder too (the new name), later ones
// and those of a file found there do not; the recorder sees each write and force in order.
TEST_F(FilesTest, AForceOfANewFileForcesItsFolderOnce) {
    std::vector<std::string> events;
    files::RecordWritesAndForces([&](const std::string& e) { events.push_back(e); });
    int n = files::NoFile;
    files::Open(PathOf("ZRNEW.DAT"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    files::PutAt(n, 0, "abc");
    files::Flush(n);
    files::Flush(n);
    files::Close(n);
    files::Open(PathOf("zrnew.dat"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    files::Flush(n);
    files::Close(n);
    files::RecordWritesAndForces(nullptr);
    const std::string folder = PathOf("");
    EXPECT_EQ(events, (std::vector<std::string>{"make ZRNEW.DAT", "write ZRNEW.DAT 0 3", "force ZRNEW.DAT",
                                                "force folder " + folder, "force ZRNEW.DAT", "force ZRNEW.DAT"}));
}

// A rewrite's side copy holds the old text whole however many blocks it spans, and a
// rewrite that fails puts that text back from it and leaves no side copy.
TEST_F(FilesTest, ARewriteCopiesTheOldTextWholeAsideAndPutsItBackWhenItFails) {
    std::string old((size_t{5} << 19) + 3, '\0');
    for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string path = PathOf("ZRSIDE.DAT");
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failed" : "whole");
        WriteRaw(path, old);
        std::optional<std::string> aside;
        bool failed = false;
        files::RecordWritesAndForces([&](const std::string& e) {
            if (e != "write ZRSIDE.DAT 0 3" || aside) return;
            aside = ReadRaw(files::SideCopyPath(path));
            if (fail && !failed) {
                failed = true;
                basic::Raise(basic::ErrDiskFull);
            }
        });
        File held = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        if (fail)
            EXPECT_EQ(ErrorOf([&] { files::RewriteWhole(held, "new"); }), basic::ErrDiskFull);
        else
            files::RewriteWhole(held, "new");
        held.Close();
        files::RecordWritesAndForces(nullptr);
        ASSERT_TRUE(aside);
        EXPECT_TRUE(*aside == old) << aside->size();
        EXPECT_TRUE(ReadRaw(path) == (fail ? old : "new"));
        EXPECT_FALSE(files::HasSideCopy(path));
    }
}

TEST_F(FilesTest, OutputEmptiesWhatWasAppendedBeforeItsLocks) {
    const std::string path = PathOf("DEPT.LST");
    WriteRaw(path, "");
    files::RunBeforeNextShareLocks(AppendElsewhere);
    File f = File::Open(path, Mode::Output, Access::Write, Lock::ReadWrite);
    f.Write("new", false);
    f.Close();
    EXPECT_EQ(ReadRaw(path), "new");
}

TEST_F(FilesTest, OpenNeverHoldsAFileDeletedOrRenamedBeforeItsLocks) {
    struct Case {
        void (*step)(const std::string&);
        const char* left; // what the old file holds afterwards, "" when it is gone
    };
    const Case cases[] = {{DeleteElsewhere, ""}, {RenameElsewhere, "old"}};
    for (const Case& c : cases) {
        const std::string path = PathOf("W0000001.pvn");
        fs::remove(path + ".OLD");
        WriteRaw(path, "old");
        files::RunBeforeNextShareLocks(c.step);
        File f = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
        f.WriteAt(0, "new");
        f.Close();
        EXPECT_EQ(ReadRaw(path), "new");
        EXPECT_EQ(fs::exists(path + ".OLD") ? ReadRaw(path + ".OLD") : "", c.left);
    }
    WriteRaw(PathOf("GONE.DAT"), "x");
    files::RunBeforeNextShareLocks(DeleteElsewhere);
    EXPECT_EQ(ErrorOf([&] { File::Open(PathOf("GONE.DAT"), Mode::Input, Access::Read, Lock::Shared); }),
              basic::ErrFileNotFound);
}

// A reading of a file that must be there, as the open-order rebuild reads each work file:
// the file's one look before its locks and the name's look under them still tell a file
// deleted, renamed or replaced meanwhile, and only the file the name names is read.
void ReplaceElsewhere(const std::string& path) {
    files::Name(path, path + ".OLD");
    std::ofstream(path, std::ios::binary) << "replaced";
}

TEST_F(FilesTest, AReadingOfAnExistingFileNeverReadsOneDeletedRenamedOrReplacedBeforeItsLocks) {
    struct Case {
        void (*step)(const std::string&);
        const char* read; // nullptr: not found
    };
    const Case cases[] = {{nullptr, "old"}, {DeleteElsewhere, nullptr}, {RenameElsewhere, nullptr},
                          {ReplaceElsewhere, "replaced"}};
    for (const Case& c : cases) {
        const std::string path = PathOf("W0000002.PVN");
        fs::remove(path + ".OLD");
        WriteRaw(path, "old");
        files::RunBeforeNextShareLocks(c.step);
        if (!c.read) {
            EXPECT_EQ(ErrorOf([&] { File::OpenExisting(path, Mode::Binary, Access::Read, Lock::ReadWrite); }),
                      basic::ErrFileNotFound);
            continue;
        }
        File f = File::OpenExisting(path, Mode::Binary, Access::Read, Lock::ReadWrite);
        std::string text(size_t(f.LengthAtOpen()), '\0');
        f.ReadAt(0, text);
        EXPECT_EQ(text, c.read);
        struct stat named{};
        ASSERT_EQ(stat(path.c_str(), &named), 0);
        EXPECT_EQ(f.Inode(), uint64_t(named.st_ino));
    }
    files::RunBeforeNextShareLocks(nullptr);
}

// ---- Kill, Name, FileCopy -----------------------------------------------------------------

TEST_F(FilesTest, KillRefusedWhileAnyOpenHoldsTheFile) {
    const std::string path = PathOf("XVc24007.LOG");
    WriteRaw(path, "log");
    {
        Holder other(path, Mode::Binary, Access::Read, Lock::Shared);
        ASSERT_EQ(other.Result(), 0);
        EXPECT_EQ(ErrorOf([&] { files::Kill(path); }), basic::ErrPermissionDenied);
        EXPECT_TRUE(fs::exists(path));
    }
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    EXPECT_EQ(ErrorOf([&] { files::Kill(path); }), basic::ErrPermissionDenied);
    EXPECT_TRUE(fs::exists(path));
    files::Close(n);
    files::Kill(path);
    EXPECT_FALSE(fs::exists(path));
}

// The holder deletes its file: no other open can slip in between a last read and the
// delete, and another open's hold is still refused.
// Between a delete's open of the file and its test, another program deletes the file and a
// third makes it anew and holds it denying all: the delete tests the file the name names
// now, and refuses; so does a rename.
File& NewHolder() {
    static File held;
    return held;
}
void DeleteAndHoldAnew(const std::string& path) {
    unlink(path.c_str());
    NewHolder() = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    NewHolder().WriteAt(0, "new");
}

TEST_F(FilesTest, ADeleteOrRenameNeverTakesAFileMadeAnewAndHeld) {
    const std::string path = PathOf("W0000103.pvn");
    const std::function<void()> changes[] = {[&] { files::Kill(path); },
                                             [&] { files::Name(path, PathOf("W0000104.pvn")); }};
    for (const auto& change : changes) {
        WriteRaw(path, "old");
        files::RunBeforeNextShareLocks(DeleteAndHoldAnew);
        EXPECT_EQ(ErrorOf(change), basic::ErrPermissionDenied);
        EXPECT_EQ(ReadRaw(path), "new");
        EXPECT_FALSE(fs::exists(PathOf("W0000104.pvn")));
        NewHolder().Close();
    }
}

// Three programs on one name: two delete it over and over, one makes it and holds it denying
// all. The holder's file keeps its name for as long as it is held.
// Two programs deleting one name over and over until the object goes away.
class Deleters {
public:
    explicit Deleters(const std::string& path) {
        void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            std::abort();
        done_ = new (shared) std::atomic<int>(0);
        for (int c = 0; c < 2; ++c) {
            const pid_t pid = fork();
            if (pid == 0) {
                while (done_->load() == 0) {
                    try {
                        files::Kill(path);
                    } catch (const basic::RuntimeError&) {
                    }
                }
                _exit(0);
            }
            pids_.push_back(pid);
        }
    }
    ~Deleters() {
        done_->store(1);
        for (pid_t pid : pids_) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
        munmap(done_, sizeof(std::atomic<int>));
    }
    Deleters(const Deleters&) = delete;
    Deleters& operator=(const Deleters&) = delete;

private:
    std::atomic<int>* done_;
    std::vector<pid_t> pids_;
};

TEST_F(FilesTest, ThreeProgramsOnOneNameNeverRemoveAHeldFile) {
    const std::string path = PathOf("W0000105.pvn");
    std::optional<Deleters> deleters(std::in_place, path);
    int lost = 0, held = 0;
    for (int round = 0; round < 3000; ++round) {
        try {
            File f = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
            ++held;
            for (int look = 0; look < 3; ++look) {
                struct stat named{};
                if (stat(path.c_str(), &named) != 0 || named.st_ino != f.Inode()) {
                    ++lost;
                    break;
                }
                sched_yield();
            }
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), basic::ErrPermissionDenied);
        }
    }
    deleters.reset();
    EXPECT_GT(held, 0);
    EXPECT_EQ(lost, 0) << "held files removed in " << lost << " of " << held << " holds";
}

// An open that may make its file opens the one there or makes it, whatever two deleters of
// the name do meanwhile: never "File not found" from a delete between its look-up and its open.
TEST_F(FilesTest, TwoOpenersBesideTwoDeletersNeverFindTheirFileMissing) {
    const std::string path = PathOf("W0000106.cnv");
    const Deleters deleters(path);
    std::vector<pid_t> openers;
    // Each opener's exit code: 0, or 1 when an open failed otherwise than by a hold.
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            int missing = 0;
            for (int round = 0; round < 10000; ++round) {
                try {
                    File f = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
                } catch (const basic::RuntimeError& e) {
                    if (e.Number() != basic::ErrPermissionDenied)
                        ++missing;
                }
            }
            _exit(missing == 0 ? 0 : 1);
        }
        openers.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : openers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    EXPECT_EQ(failed, 0) << "openers that met an error other than a hold";
}

// A program stopped while it holds the folder's name lock: another one's making of a new
// name waits out the bound and asks (Retry waits again, and goes on once the lock is free),
// or, unasked or cancelled, is refused naming the folder; opens of names there go on.
TEST_F(FilesTest, AProgramStoppedInsideTheNameLockStopsNoOtherForEver) {
    WriteRaw(PathOf("ZRTHERE.DAT"), "x");
    const pid_t stopped = fork();
    if (stopped == 0) {
        files::RunInsideNextNameLock([](const std::string&) { raise(SIGSTOP); });
        File f = File::Open(PathOf("ZRFIRST.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared);
        _exit(f.IsOpen() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));

    File there = File::Open(PathOf("ZRTHERE.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared);
    EXPECT_TRUE(there.IsOpen());
    there.Close();

    basic::RuntimeError refused(0);
    try {
        File::Open(PathOf("ZRNEW1.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared);
    } catch (const basic::RuntimeError& e) {
        refused = e;
    }
    EXPECT_EQ(refused.Number(), basic::ErrPathFileAccess);
    EXPECT_EQ(refused.Description(), files::FolderHeldText(dir_));
    EXPECT_FALSE(fs::exists(PathOf("ZRNEW1.DAT")));

    std::vector<std::string> asked;
    files::AskWhenFolderHeld([&](const std::string& folder) {
        asked.push_back(folder);
        return false;
    });
    EXPECT_EQ(ErrorOf([&] { File::Open(PathOf("ZRNEW2.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared); }),
              basic::ErrPathFileAccess);
    EXPECT_EQ(asked, std::vector<std::string>{dir_});

    // Retry once the stopped program goes on: the open makes its file.
    files::AskWhenFolderHeld([&](const std::string& folder) {
        asked.push_back(folder);
        kill(stopped, SIGCONT);
        return true;
    });
    File made = File::Open(PathOf("ZRNEW3.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared);
    files::AskWhenFolderHeld(nullptr);
    EXPECT_TRUE(made.IsOpen());
    EXPECT_EQ(asked.size(), 2u);
    ASSERT_EQ(waitpid(stopped, &status, 0), stopped);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Two programs making one missing name in two letter cases at once, by Open and by OpenNew:
// one file is made, which both Opens hold and exactly one OpenNew gets.
TEST_F(FilesTest, TwoProgramsMakingOneNameInTwoCasesMakeOneFile) {
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew);
        int split = 0, rounds = 0;
        for (int round = 0; round < 100; ++round) {
            int go[2], back[2];
            ASSERT_EQ(pipe(go), 0);
            ASSERT_EQ(pipe(back), 0);
            std::vector<pid_t> makers;
            for (const char* name : {"ZRNEWONE.DAT", "zrnewone.dat"}) {
                const pid_t pid = fork();
                if (pid == 0) {
                    close(go[1]);
                    char c;
                    if (read(go[0], &c, 1) != 0)   // the end of the pipe is the start
                        _exit(4);
                    File f = isNew ? File::OpenNew(PathOf(name), Mode::Binary, Access::ReadWrite, Lock::Shared)
                                   : File::Open(PathOf(name), Mode::Binary, Access::ReadWrite, Lock::Shared);
                    const uint64_t ino = f.IsOpen() ? f.Inode() : 0;
                    if (write(back[1], &ino, sizeof ino) != sizeof ino)
                        _exit(4);
                    _exit(0);
                }
                makers.push_back(pid);
            }
            close(go[0]);
            close(back[1]);
            close(go[1]);   // both start at once
            uint64_t inodes[2] = {};
            for (uint64_t& ino : inodes)
                ASSERT_EQ(read(back[0], &ino, sizeof ino), ssize_t(sizeof ino));
            close(back[0]);
            for (pid_t pid : makers) {
                int status = 0;
                waitpid(pid, &status, 0);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }
            ++rounds;
            const size_t names = files::DirAll(PathOf("ZRNEWONE.DAT")).size();
            const bool one = names == 1 && (isNew ? (inodes[0] == 0) != (inodes[1] == 0)
                                                  : inodes[0] == inodes[1]);
            if (!one)
                ++split;
            for (const std::string& name : files::DirAll(PathOf("ZRNEWONE.DAT")))
                fs::remove(PathOf(name));
        }
        EXPECT_EQ(split, 0) << "two files made in " << split << " of " << rounds << " rounds";
    }
}

TEST_F(FilesTest, KillHeldDeletesTheFileThroughItsHoldOnly) {
    const std::string path = PathOf("W0000101.pvn");
    WriteRaw(path, "order");
    int n = files::NoFile;
    files::Open(path, Mode::Binary, Access::Read, Lock::ReadWrite, n);
    files::KillHeld(n);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ErrorOf([&] { files::KillHeld(n); }), basic::ErrFileNotFound);
    files::Close(n);

    WriteRaw(path, "order");
    File mine = File::Open(path, Mode::Binary, Access::Read, Lock::Shared);
    {
        Holder other(path, Mode::Binary, Access::Read, Lock::Shared);
        ASSERT_EQ(other.Result(), 0);
        EXPECT_EQ(ErrorOf([&] { mine.KillHeld(); }), basic::ErrPermissionDenied);
        EXPECT_TRUE(fs::exists(path));
    }
    // The name taken by another file meanwhile: that file stays.
    fs::remove(path);
    WriteRaw(path, "someone else's");
    EXPECT_EQ(ErrorOf([&] { mine.KillHeld(); }), basic::ErrFileNotFound);
    EXPECT_EQ(ReadRaw(path), "someone else's");
}

TEST_F(FilesTest, OpenExistingNeverMakesAFile) {
    for (Mode mode : {Mode::Binary, Mode::Random, Mode::Output, Mode::Append}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const Access access = mode == Mode::Output || mode == Mode::Append ? Access::Write : Access::ReadWrite;
        EXPECT_EQ(ErrorOf([&] { File::OpenExisting(PathOf("W0000102.pvn"), mode, access, Lock::ReadWrite); }),
                  basic::ErrFileNotFound);
        EXPECT_FALSE(fs::exists(PathOf("W0000102.pvn")));
    }
    WriteRaw(PathOf("w0000102.PVN"), "order");
    int n = files::NoFile;
    files::OpenExisting(PathOf("W0000102.pvn"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    EXPECT_EQ(files::LOF(n), 5);
    files::Close(n);
}

TEST_F(FilesTest, KillErrors) {
    EXPECT_EQ(ErrorOf([&] { files::Kill(PathOf("NONE.DAT")); }), basic::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { files::Kill(PathOf("nofolder/NONE.DAT")); }), basic::ErrPathNotFound);
    EXPECT_EQ(ErrorOf([&] { files::Kill(PathOf("XV*.LOG")); }), basic::ErrFileNotFound);
}

TEST_F(FilesTest, KillWithWildcardLeavesOnlyTheFileInUse) {
    for (const char* name : {"XV101000.LOG", "xv101001.log", "XV101002.LOG", "ZRSYSTEM.DAT"})
        WriteRaw(PathOf(name), "x");
    Holder other(PathOf("XV101001.LOG"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    ASSERT_EQ(other.Result(), 0);
    EXPECT_EQ(ErrorOf([&] { files::Kill(PathOf("XV*.LOG")); }), basic::ErrPermissionDenied);
    EXPECT_EQ(files::DirAll(PathOf("*.*")),
              (std::vector<std::string>{"xv101001.log", "ZRSYSTEM.DAT"}));
}

TEST_F(FilesTest, NameRenamesAndRefusesWhatWindowsRefuses) {
    WriteRaw(PathOf("ZRPOLINK.TMP"), "new");
    WriteRaw(PathOf("ZRPOLINK.DAT"), "old");
    EXPECT_EQ(ErrorOf([&] { files::Name(PathOf("zrpolink.tmp"), PathOf("zrpolink.dat")); }),
              basic::ErrFileExists);
    EXPECT_EQ(ReadRaw(PathOf("ZRPOLINK.DAT")), "old");
    EXPECT_EQ(ErrorOf([&] { files::Name(PathOf("MISSING.TMP"), PathOf("X.DAT")); }),
              basic::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { files::Name(PathOf("ZRPOLINK.TMP"), PathOf("no/X.DAT")); }),
              basic::ErrPathNotFound);
    {
        File held = File::Open(PathOf("ZRPOLINK.TMP"), Mode::Binary, Access::Read, Lock::Shared);
        EXPECT_EQ(ErrorOf([&] { files::Name(PathOf("ZRPOLINK.TMP"), PathOf("NEW.DAT")); }),
                  basic::ErrPermissionDenied);
    }
    files::Name(PathOf("zrpolink.tmp"), PathOf("NEW.DAT"));
    EXPECT_EQ(ReadRaw(PathOf("NEW.DAT")), "new");
    files::Name(PathOf("NEW.DAT"), PathOf("New.Dat")); // a change of case only
    EXPECT_EQ(files::DirAll(PathOf("new.*")), std::vector<std::string>{"New.Dat"});
}

TEST_F(FilesTest, FileCopyCopiesAndRespectsOpens) {
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    WriteRaw(PathOf("SRC.DAT"), bytes);
    WriteRaw(PathOf("DST.DAT"), "keep");
    {
        Holder other(PathOf("DST.DAT"), Mode::Input, Access::Read, Lock::Shared);
        ASSERT_EQ(other.Result(), 0);
        EXPECT_EQ(ErrorOf([&] { files::FileCopy(PathOf("SRC.DAT"), PathOf("DST.DAT")); }),
                  basic::ErrPermissionDenied);
        EXPECT_EQ(ReadRaw(PathOf("DST.DAT")), "keep");
    }
    files::FileCopy(PathOf("src.dat"), PathOf("dst.dat"));
    EXPECT_EQ(ReadRaw(PathOf("DST.DAT")), bytes);
    EXPECT_EQ(ErrorOf([&] { files::FileCopy(PathOf("NONE"), PathOf("X")); }), basic::ErrFileNotFound);
}

// ---- Names without regard to case ---------------------------------------------------------

TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
    WriteRaw(PathOf("ZRDEPART.DAT"), "PARTS");
    EXPECT_EQ(files::FileLen(PathOf("zrdepart.dat")), 5);
    EXPECT_TRUE(files::FileExists(PathOf("ZrDePaRt.DaT")));
    EXPECT_EQ(files::FindFile(PathOf("zrdepart.dat")), PathOf("ZRDEPART.DAT"));
    int n = files::NoFile;
    files::Open(PathOf("zrdepart.dat"), Mode::Input, Access::Read, Lock::ReadWrite, n);
    EXPECT_EQ(files::LineInput(n), "PARTS");
    files::Close(n);

    // Creating reuses the spelling on disk: still one file.
    files::Open(PathOf("ZrDepart.dat"), Mode::Output, Access::Default, Lock::ReadWrite, n);
    files::Print(n, "BODY");
    files::Close(n);
    EXPECT_EQ(files::DirAll(PathOf("*")), std::vector<std::string>{"ZRDEPART.DAT"});
    EXPECT_EQ(ReadRaw(PathOf("ZRDEPART.DAT")), "BODY");

    EXPECT_EQ(ErrorOf([&] { files::FileLen(PathOf("NONE.DAT")); }), basic::ErrFileNotFound);
    files::Kill(PathOf("zrdepart.DAT"));
    EXPECT_FALSE(files::FileExists(PathOf("ZRDEPART.DAT")));

    // A name spelled as on disk opens that file; where that spelling is a folder, or no
    // file, the file of another letter case is the one opened, as by any other spelling.
    WriteRaw(PathOf("W0000001.PVN"), "upper");
    fs::create_directory(PathOf("w0000001.pvn"));
    for (const char* spelling : {"W0000001.PVN", "w0000001.pvn", "W0000001.pvn"}) {
        SCOPED_TRACE(spelling);
        File f = File::OpenExisting(PathOf(spelling), Mode::Binary, Access::Read, Lock::ReadWrite);
        EXPECT_EQ(f.Path(), PathOf("W0000001.PVN"));
        std::string text(size_t(f.LengthAtOpen()), '\0');
        f.ReadAt(0, text);
        EXPECT_EQ(text, "upper");
    }
    fs::remove(PathOf("W0000001.PVN"));
    EXPECT_EQ(ErrorOf([&] { File::OpenExisting(PathOf("W0000001.PVN"), Mode::Binary, Access::Read, Lock::ReadWrite); }),
              basic::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { File::OpenExisting(PathOf("w0000001.pvn"), Mode::Binary, Access::Read, Lock::ReadWrite); }),
              basic::ErrFileNotFound);
}

TEST_F(FilesTest, OpenNewRefusesATakenNameInAnyCase) {
    WriteRaw(PathOf("XV101000.LOG"), "");
    int n = files::NoFile;
    EXPECT_FALSE(files::OpenNew(PathOf("xv101000.log"), Mode::Binary, Access::ReadWrite,
                                Lock::ReadWrite, n));
    EXPECT_EQ(n, files::NoFile);
    ASSERT_TRUE(files::OpenNew(PathOf("XV101001.LOG"), Mode::Binary, Access::ReadWrite,
                               Lock::ReadWrite, n));
    EXPECT_NE(n, files::NoFile);
    files::PutAt(n, 0, "line\r\n");
    EXPECT_FALSE(File::OpenNew(PathOf("XV101001.LOG"), Mode::Binary, Access::ReadWrite,
                               Lock::ReadWrite).IsOpen());
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("XV101001.LOG")), "line\r\n");
}

// ---- Records ------------------------------------------------------------------------------

TEST_F(FilesTest, ShortReadZeroFillsAndSetsEof) {
    WriteRaw(PathOf("TAGS.DAT"), "0123456789");
    int n = files::NoFile;
    files::Open(PathOf("TAGS.DAT"), Mode::Binary, Access::Read, Lock::Shared, n);
    std::string rec(8, 'x');
    EXPECT_FALSE(files::Get(n, 5, rec)); // bytes 5..12, counted from 1
    EXPECT_EQ(rec, std::string("456789\0\0", 8));
    EXPECT_TRUE(files::Eof(n));
    EXPECT_TRUE(files::GetAt(n, 0, rec));
    EXPECT_EQ(rec, "01234567");
    EXPECT_FALSE(files::Eof(n));
    EXPECT_EQ(files::Seek(n), 9);
    EXPECT_FALSE(files::Get(n, rec)); // from the position: 2 bytes left
    EXPECT_EQ(rec, std::string("89\0\0\0\0\0\0", 8));
    EXPECT_FALSE(files::GetAt(n, 100, rec));
    EXPECT_EQ(rec, std::string(8, '\0'));
    EXPECT_EQ(ErrorOf([&] { files::Get(n, 0, rec); }), basic::ErrBadRecordNumber);
    EXPECT_EQ(ErrorOf([&] { files::PutAt(n, 0, "x"); }), basic::ErrPathFileAccess);
}

TEST_F(FilesTest, PutPastTheEndExtendsTheFile) {
    int n = files::NoFile;
    files::Open(PathOf("ZRCSTDAT.DAT"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    EXPECT_EQ(files::LOF(n), 0);
    files::PutAt(n, 10, "abc");
    EXPECT_EQ(files::LOF(n), 13);
    files::Put(n, 1, "Z"); // byte position 1 is offset 0
    files::Put(n, "Y");    // at the position after the last Put
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("ZRCSTDAT.DAT")), std::string("ZY\0\0\0\0\0\0\0\0abc", 13));
    EXPECT_EQ(files::FileLen(PathOf("ZRCSTDAT.DAT")), 13);
}

TEST_F(FilesTest, RandomModeCountsRecordsFromOne) {
    int n = files::NoFile;
    files::Open(PathOf("ZRPASSWD.DAT"), Mode::Random, Access::ReadWrite, Lock::ReadWrite, n, 10);
    files::Put(n, 3, "third");
    EXPECT_EQ(files::LOF(n), 25);
    EXPECT_EQ(files::Seek(n), 4); // the next record
    files::Put(n, "fourth");
    EXPECT_EQ(files::LOF(n), 36);
    std::string rec(10, '?');
    EXPECT_TRUE(files::Get(n, 1, rec));
    EXPECT_EQ(rec, std::string(10, '\0'));
    EXPECT_FALSE(files::Get(n, 4, rec)); // 6 of 10 bytes on file
    EXPECT_EQ(rec, std::string("fourth\0\0\0\0", 10));
    files::Seek(n, 3);
    std::string part(5, '?');
    EXPECT_TRUE(files::Get(n, part));
    EXPECT_EQ(part, "third");
    EXPECT_EQ(files::Seek(n), 4);
    std::string tooLong(11, 'x');
    EXPECT_EQ(ErrorOf([&] { files::Put(n, 1, tooLong); }), basic::ErrBadRecordLength);
    EXPECT_EQ(ErrorOf([&] { files::Get(n, 1, tooLong); }), basic::ErrBadRecordLength);
    EXPECT_EQ(ErrorOf([&] { files::Seek(n, 0); }), basic::ErrBadRecordNumber);
}

// ---- Text ---------------------------------------------------------------------------------

TEST_F(FilesTest, LineInputSplitsOnCrLfAndLoneCr) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\nb\r\n", {"a\nb"}}, // LF alone is data
        {std::string("x\0y\r\n\0", 6), {std::string("x\0y", 3), std::string("\0", 1)}},
        {"\r\n\r\n", {"", ""}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(i++));
        const std::string path = PathOf("CASE" + std::to_string(i) + ".TXT");
        WriteRaw(path, c.bytes);
        int n = files::NoFile;
        files::Open(path, Mode::Input, Access::Read, Lock::Shared, n);
        std::vector<std::string> got;
        while (!files::Eof(n))
            got.push_back(files::LineInput(n));
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(ErrorOf([&] { files::LineInput(n); }), basic::ErrInputPastEnd);
        files::Close(n);
    }
}

TEST_F(FilesTest, LineInputKeepsCrLfTogetherAcrossTheReadAhead) {
    // The CR is the last byte of the first 64 KiB read ahead, its LF the first of the next.
    const std::string longLine(65535, 'a');
    WriteRaw(PathOf("LONG.TXT"), longLine + "\r\nnext\r\n");
    int n = files::NoFile;
    files::Open(PathOf("LONG.TXT"), Mode::Input, Access::Read, Lock::Shared, n);
    EXPECT_EQ(files::LineInput(n), longLine);
    EXPECT_EQ(files::LineInput(n), "next");
    EXPECT_TRUE(files::Eof(n));
    files::Seek(n, 65535 - 1); // back to the last "a": Seek counts bytes from 1
    EXPECT_EQ(files::LineInput(n), "aa");
    EXPECT_EQ(files::Seek(n), 65538);
}

TEST_F(FilesTest, PrintWritesWithAndWithoutLineEnd) {
    int n = files::NoFile;
    files::Open(PathOf("OUT.TXT"), Mode::Output, Access::Default, Lock::ReadWrite, n);
    files::PrintLine(n, "[Workorder]");
    files::PrintLine(n, "");
    files::Print(n, std::string("\0", 1));
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("OUT.TXT")), std::string("[Workorder]\r\n\r\n\0", 16));

    files::Open(PathOf("out.txt"), Mode::Append, Access::Default, Lock::ReadWrite, n);
    files::PrintLine(n, "more");
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("OUT.TXT")), std::string("[Workorder]\r\n\r\n\0more\r\n", 22));
}

TEST_F(FilesTest, SetLengthCutsAndGrowsThroughTheOpen) {
    int n = files::NoFile;
    files::Open(PathOf("ZRINVOIC.DAT"), Mode::Binary, Access::ReadWrite, Lock::ReadWrite, n);
    files::PutAt(n, 0, "0123456789");
    files::SetLength(n, 4);
    EXPECT_EQ(files::LOF(n), 4);
    EXPECT_EQ(files::Seek(n), 5); // the position past the new end moved to it
    files::SetLength(n, 6);
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("ZRINVOIC.DAT")), std::string("0123\0\0", 6));

    // Appending goes on at the new end, not after a gap.
    files::Open(PathOf("ZRINVOIC.DAT"), Mode::Append, Access::Write, Lock::ReadWrite, n);
    files::Print(n, "torn tail");
    files::SetLength(n, 4);
    files::Print(n, "x");
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("ZRINVOIC.DAT")), "0123x");
}

TEST_F(FilesTest, SetLengthErrors) {
    WriteRaw(PathOf("A.DAT"), "abc");
    int n = files::NoFile;
    files::Open(PathOf("A.DAT"), Mode::Input, Access::Read, Lock::Shared, n);
    EXPECT_EQ(ErrorOf([&] { files::SetLength(n, 0); }), basic::ErrBadFileMode);
    files::Close(n);
    files::Open(PathOf("A.DAT"), Mode::Binary, Access::Read, Lock::Shared, n);
    EXPECT_EQ(ErrorOf([&] { files::SetLength(n, 0); }), basic::ErrBadFileMode);
    files::Close(n);
    EXPECT_EQ(ErrorOf([&] { files::SetLength(n, 0); }), basic::ErrBadFileNumber);
    files::Open(PathOf("A.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared, n);
    EXPECT_EQ(ErrorOf([&] { files::SetLength(n, -1); }), basic::ErrBadRecordNumber);
    files::Close(n);
    EXPECT_EQ(ReadRaw(PathOf("A.DAT")), "abc");

    // A length the system refuses (past the process's file-size limit) is a full disk.
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        File f = File::Open(PathOf("A.DAT"), Mode::Binary, Access::ReadWrite, Lock::Shared);
        _exit(ErrorOf([&] { f.SetLength(4096); }));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), basic::ErrDiskFull);
    EXPECT_EQ(ReadRaw(PathOf("A.DAT")), "abc");
}

// ---- The numbered table -------------------------------------------------------------------

TEST_F(FilesTest, FileNumbersFollowVisualBasic) {
    WriteRaw(PathOf("A.DAT"), "a");
    EXPECT_EQ(files::FreeFile(), 1);
    int a = files::NoFile;
    files::Open(PathOf("A.DAT"), Mode::Binary, Access::Read, Lock::Shared, a);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(files::FreeFile(), 2);

    int b = 1; // a number in use
    EXPECT_EQ(ErrorOf([&] { files::Open(PathOf("A.DAT"), Mode::Binary, Access::Read, Lock::Shared, b); }),
              basic::ErrFileAlreadyOpen);
    b = 512;
    EXPECT_EQ(ErrorOf([&] { files::Open(PathOf("A.DAT"), Mode::Binary, Access::Read, Lock::Shared, b); }),
              basic::ErrBadFileNumber);
    b = 300;
    files::Open(PathOf("A.DAT"), Mode::Binary, Access::Read, Lock::Shared, b);
    EXPECT_EQ(b, 300);

    // Output or Append of a file this program holds is refused whatever the share modes.
    int c = files::NoFile;
    EXPECT_EQ(ErrorOf([&] { files::Open(PathOf("a.dat"), Mode::Append, Access::Default, Lock::Shared, c); }),
              basic::ErrFileAlreadyOpen);
    EXPECT_EQ(c, files::NoFile);

    files::Close(a);
    files::Close(a);             // not open any more: ignored
    files::Close(files::NoFile); // ignored
    std::string rec(1, '\0');
    EXPECT_EQ(ErrorOf([&] { files::Get(a, 1, rec); }), basic::ErrBadFileNumber);
    EXPECT_EQ(ErrorOf([&] { files::LOF(a); }), basic::ErrBadFileNumber);
    EXPECT_EQ(files::FreeFile(), 1);
}

TEST_F(FilesTest, OpenErrors) {
    int n = files::NoFile;
    auto openFor = [&](const std::string& name, Mode mode) {
        return ErrorOf([&] { files::Open(PathOf(name), mode, Access::Default, Lock::Shared, n); });
    };
    EXPECT_EQ(openFor("NONE.DAT", Mode::Input), basic::ErrFileNotFound);
    EXPECT_EQ(openFor("nofolder/NONE.DAT", Mode::Input), basic::ErrPathNotFound);
    EXPECT_EQ(openFor("nofolder/NONE.DAT", Mode::Binary), basic::ErrPathNotFound);
    fs::create_directory(PathOf("SUB"));
    EXPECT_EQ(openFor("SUB", Mode::Binary), basic::ErrPathFileAccess);
    EXPECT_EQ(n, files::NoFile);

    files::Open(PathOf("T.TXT"), Mode::Output, Access::Default, Lock::Shared, n);
    std::string rec(1, '\0');
    EXPECT_EQ(ErrorOf([&] { files::Get(n, 1, rec); }), basic::ErrBadFileMode);
    EXPECT_EQ(ErrorOf([&] { files::LineInput(n); }), basic::ErrBadFileMode);
    files::Close(n);
    files::Open(PathOf("T.TXT"), Mode::Binary, Access::Default, Lock::Shared, n);
    EXPECT_EQ(ErrorOf([&] { files::Print(n, "x"); }), basic::ErrBadFileMode);
}

// ---- Dir ----------------------------------------------------------------------------------

TEST_F(FilesTest, WildcardsMatchAsOnWindows) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"XVc24007.LOG", "XV*.LOG", true}, {"xv124000.log", "XV*.LOG", true},
        {"XV.LOG", "XV*.LOG", true},       {"XV124000.LOGX", "XV*.LOG", false},
        {"AU0001.$$$", "AU*.$$$", true},   {"AU0001.$$", "AU*.$$$", false},
        {"ABC", "A?C", true},              {"AC", "A?C", false},
        {"README", "*.*", true},           {"a.b.c", "*.c", true},
        {"abc", "*", true},                {"", "*", true},
        {"W0000123.pvn", "W*.PVN", true},  {"ZRSYSTEM.DAT", "ZR*TAG.DAT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, DirListsMatchingFilesInOrder) {
    for (const char* name : {"XV101002.LOG", "xv101001.log", "XV101000.LOG", "ZRSYSTEM.DAT"})
        WriteRaw(PathOf(name), "");
    fs::create_directory(PathOf("XVDIR.LOG")); // folders are not listed
    EXPECT_EQ(files::Dir(PathOf("xv*.log")), "XV101000.LOG");
    EXPECT_EQ(files::Dir(), "xv101001.log");
    EXPECT_EQ(files::Dir(), "XV101002.LOG");
    EXPECT_EQ(files::Dir(), "");
    EXPECT_EQ(files::Dir(PathOf("none*.*")), "");
    EXPECT_EQ(files::Dir(PathOf("nofolder/*.*")), "");
}

TEST_F(FilesTest, FlushFileNeverFails) {
    WriteRaw(PathOf("ZRSYSTEM.DAT"), "x");
    EXPECT_NO_THROW(files::FlushFile(PathOf("zrsystem.dat")));
    EXPECT_NO_THROW(files::FlushFile(PathOf("NONE.DAT")));
    EXPECT_NO_THROW(files::FlushFile(PathOf("nofolder/NONE.DAT")));
    EXPECT_NO_THROW(files::Flush(files::NoFile));
}

} // namespace
