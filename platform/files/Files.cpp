// platform/files/Files.cpp -- numbered files with the share modes of Windows.
#include "platform/files/Files.h"

#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace {

// ---- Share locks --------------------------------------------------------------------------
//
// Each open holds shared (read) OFD locks on the bytes that describe it. A new open probes
// the bytes its request would collide with: its access against the others' deny bytes, its
// deny against the others' access bytes. Probing and taking happen while holding an
// exclusive lock on the gate byte, so two opens cannot both pass and then both take.
// The bytes sit far beyond any real data so that no read or write ever touches them.
constexpr off_t LockBase = INT64_C(0x7FFFFFFFFFFFFF00);
constexpr off_t AccessReadByte = LockBase + 0;
constexpr off_t AccessWriteByte = LockBase + 1;
constexpr off_t DenyReadByte = LockBase + 2;
constexpr off_t DenyWriteByte = LockBase + 3;
constexpr off_t GateByte = LockBase + 4;
constexpr off_t ShareByteCount = 4;
static_assert(GateByte == LockBase + ShareByteCount, "the gate follows the share bytes");
static_assert(AccessReadByte - LockBase == 0 && AccessWriteByte - LockBase == 1 &&
                  DenyReadByte - LockBase == 2 && DenyWriteByte - LockBase == 3,
              "TakeShareLocks indexes the share bytes in this order");

int LockRange(int fd, int cmd, short type, off_t start, off_t len) {
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    int rc;
    do {
        rc = fcntl(fd, cmd, &fl);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0 && cmd == F_OFD_GETLK)
        return fl.l_type == F_UNLCK ? 0 : 1;
    return rc;
}

// True when another open file description holds any lock in [start, start + len).
bool IsHeldByOther(int fd, off_t start, off_t len) {
    return LockRange(fd, F_OFD_GETLK, F_WRLCK, start, len) != 0;
}

// The gate needs a descriptor open for writing. A file that this program may only read
// is opened read-only and goes without the gate: its test and take are then two steps.
class Gate {
public:
    Gate(int fd, bool writable) : fd_(writable ? fd : -1) {
        if (fd_ >= 0 && LockRange(fd_, F_OFD_SETLKW, F_WRLCK, GateByte, 1) != 0)
            fd_ = -1;
    }
    ~Gate() {
        if (fd_ >= 0)
            LockRange(fd_, F_OFD_SETLK, F_UNLCK, GateByte, 1);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

private:
    int fd_;
};

// Calls `each(start, len)` for every run of adjacent share bytes marked in `bytes`, so that
// one call tests or takes a whole run; false as soon as one call gives false.
template <typename Each>
bool ForEachRun(const bool (&bytes)[ShareByteCount], Each each) {
    for (off_t i = 0; i < ShareByteCount; ++i) {
        if (!bytes[i])
            continue;
        off_t end = i + 1;
        while (end < ShareByteCount && bytes[end])
            ++end;
        if (!each(LockBase + i, end - i))
            return false;
        i = end;
    }
    return true;
}

// Tests the request against every other open and, when it fits, takes it.
bool TakeShareLocks(int fd, bool writable, bool reads, bool writes, bool denyRead,
                    bool denyWrite) {
    // An open that denies all sharing fits only where no other open holds any share byte
    // (every open holds an access byte), so one exclusive lock on the four and the gate
    // tests and takes in one step under the gate, which is let go at once; others meet it
    // in their probes, and their takes fail against it. Only an open that meets another's
    // gate or bytes goes the long way, which waits out a gate (a delete between its test
    // and its unlink).
    if (denyRead && denyWrite && writable &&
        LockRange(fd, F_OFD_SETLK, F_WRLCK, LockBase, ShareByteCount + 1) == 0) {
        LockRange(fd, F_OFD_SETLK, F_UNLCK, GateByte, 1);
        return true;
    }
    Gate gate(fd, writable);
    // Indexed by byte: the others' deny bytes against this access, their access bytes
    // against this deny.
    const bool probed[ShareByteCount] = {denyRead, denyWrite, reads, writes};
    if (!ForEachRun(probed, [&](off_t start, off_t len) { return !IsHeldByOther(fd, start, len); }))
        return false;
    const bool wanted[ShareByteCount] = {reads, writes, denyRead, denyWrite};
    return ForEachRun(wanted, [&](off_t start, off_t len) {
        return LockRange(fd, F_OFD_SETLK, F_RDLCK, start, len) == 0;
    });
}

// ---- Errors -------------------------------------------------------------------------------

[[noreturn]] void RaiseOpenError(int err) {
    switch (err) {
    case ENOENT: basic::Raise(basic::ErrFileNotFound);
    case ENOTDIR:
    case ELOOP: basic::Raise(basic::ErrPathNotFound);
    case ENAMETOOLONG: basic::Raise(basic::ErrBadFileName);
    case EMFILE:
    case ENFILE: basic::Raise(basic::ErrTooManyFiles);
    case ENOSPC:
    case EDQUOT: basic::Raise(basic::ErrDiskFull);
    case EIO: basic::Raise(basic::ErrDeviceIO);
    case EAGAIN:
    case EBUSY: basic::Raise(basic::ErrPermissionDenied);
    default: basic::Raise(basic::ErrPathFileAccess);
    }
}

[[noreturn]] void RaiseIoError(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: basic::Raise(basic::ErrDiskFull);
    case EBADF:
    case EACCES:
    case EPERM: basic::Raise(basic::ErrPathFileAccess);
    default: basic::Raise(basic::ErrDeviceIO);
    }
}

// ---- Names --------------------------------------------------------------------------------

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = (unsigned char)FoldAscii(a[i]), y = (unsigned char)FoldAscii(b[i]);
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b; // one order for names that differ only in case
}

struct SplitPath {
    std::string folder; // with its trailing "/", or "" for the current folder
    std::string name;
};

SplitPath Split(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string FolderToOpen(const std::string& folder) { return folder.empty() ? "." : folder; }

bool IsRegularFile(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& folder) {
    struct stat st{};
    return stat(FolderToOpen(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The regular files of a folder for which `keep` is true, sorted without regard to case.
template <typename Keep>
std::vector<std::string> ListFolder(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    DIR* dir = opendir(FolderToOpen(folder).c_str());
    if (!dir)
        return names;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.' || !keep(name))
            continue;
        if (e->d_type == DT_REG || ((e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) &&
                                    IsRegularFile(folder + name)))
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

// Raised when a named file is not there: 76 when its folder is missing too.
[[noreturn]] void RaiseNotFound(const std::string& path) {
    basic::Raise(FolderExists(Split(path).folder) ? basic::ErrFileNotFound
                                                  : basic::ErrPathNotFound);
}

std::string FindOrRaise(const std::string& path) {
    std::string found = FindFile(path);
    if (found.empty())
        RaiseNotFound(path);
    return found;
}

// ---- What reaches the disk in which order (tests) -----------------------------------------

std::function<void(const std::string&)>& WriteRecorder() {
    static std::function<void(const std::string&)> record;
    return record;
}

// Tells the recorder, when one is set, of a write, force or name change: `what` and the
// file's name (without its folder), then the numbers given.
void Tell(const char* what, const std::string& path, std::initializer_list<int64_t> numbers = {}) {
    const auto& record = WriteRecorder();
    if (!record)
        return;
    std::string event = std::string(what) + " " + Split(path).name;
    for (const int64_t n : numbers)
        event += " " + std::to_string(n);
    record(event);
}

void TellRename(const std::string& from, const std::string& to) {
    if (const auto& record = WriteRecorder())
        record("rename " + Split(from).name + " " + Split(to).name);
}

void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderToOpen(Split(path).folder);
    if (const auto& record = WriteRecorder())
        record("force folder " + folder);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
}

// Opens for the lock bytes: read-write when the system allows, else read-only.
int OpenForLocks(const std::string& path, bool& writable) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// ---- The numbered table -------------------------------------------------------------------

constexpr int MaxFileNumber = 511;
constexpr int MaxFreeFile = 255;

std::vector<File>& Table() {
    static std::vector<File> table(MaxFileNumber + 1);
    return table;
}

File* SlotOf(int n) {
    if (n < 1 || n > MaxFileNumber)
        return nullptr;
    File& f = Table()[n];
    return f.IsOpen() ? &f : nullptr;
}

// The state of Dir(): the matches of the last Dir(pattern) not yet returned.
struct DirState {
    std::vector<std::string> names;
    size_t next = 0;
};
DirState& TheDirState() {
    static DirState state;
    return state;
}

using BeforeLocksStep = void (*)(const std::string&);
BeforeLocksStep& BeforeShareLocks() {
    static BeforeLocksStep step = nullptr;
    return step;
}

BeforeLocksStep& InsideNameLock() {
    static BeforeLocksStep step = nullptr;
    return step;
}

std::function<bool(const std::string&)>& FolderHeldQuestion() {
    static std::function<bool(const std::string&)> ask;
    return ask;
}

} // namespace

std::string FolderHeldText(const std::string& folder) {
    return "Another station holds the data folder " + folder +
           " and has not let go of it: it may have stopped or be frozen. No new file can be made there "
           "until it lets go.";
}

void ForceFolderOf(const std::string& path) { SyncFolderOf(path); }

void AskWhenFolderHeld(std::function<bool(const std::string& folder)> ask) {
    FolderHeldQuestion() = std::move(ask);
}

void RunInsideNextNameLock(void (*step)(const std::string& folder)) { InsideNameLock() = step; }

void RunBeforeNextShareLocks(void (*step)(const std::string& path)) { BeforeShareLocks() = step; }

void RecordWritesAndForces(std::function<void(const std::string& event)> record) {
    WriteRecorder() = std::move(record);
}

// ---- File ---------------------------------------------------------------------------------

// Builds Files; the only code that touches their members besides the methods.
struct FileAccessForTable {
    static File OpenFile(const std::string& path, Mode mode, Access access, Lock lock,
                         int recordLength, bool createNew, bool mayCreate = true);
    static int Fd(const File& f) { return f.fd_; }
    static bool SameFile(const File& f, uint64_t dev, uint64_t ino) {
        return f.dev_ == dev && f.ino_ == ino;
    }

private:
    struct Request;
    static bool OpenByName(const std::string& path, Request& r, File& f, std::string& target);
    static bool TakeHandle(File& f, int fd, const std::string& target, const struct stat* known = nullptr);
    static void StartAsMode(File& f, const Request& r, const std::string& target, int64_t length);
};

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        ReleaseAll();
        fd_ = other.fd_;
        mode_ = other.mode_;
        canRead_ = other.canRead_;
        canWrite_ = other.canWrite_;
        recordLength_ = other.recordLength_;
        pos_ = other.pos_;
        eof_ = other.eof_;
        dev_ = other.dev_;
        ino_ = other.ino_;
        lengthAtOpen_ = other.lengthAtOpen_;
        madeName_ = other.madeName_;
        lockWritable_ = other.lockWritable_;
        denyRead_ = other.denyRead_;
        denyWrite_ = other.denyWrite_;
        letGo_ = other.letGo_;
        path_ = std::move(other.path_);
        buf_ = std::move(other.buf_);
        bufStart_ = other.bufStart_;
        other.fd_ = -1;
    }
    return *this;
}

File::~File() { ReleaseAll(); }

void File::ReleaseAll() noexcept {
    if (fd_ >= 0)
        ::close(fd_); // the share locks go with the open file description
    fd_ = -1;
    letGo_ = false;
    buf_.clear();
}

void File::Close() { ReleaseAll(); }

void File::LetGo() {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (mode_ != Mode::Binary && mode_ != Mode::Random)
        basic::Raise(basic::ErrBadFileMode);
    LockRange(fd_, F_OFD_SETLK, F_UNLCK, LockBase, ShareByteCount + 1);
    letGo_ = true;
}

bool File::TakeBack() {
    if (fd_ < 0)
        return false;
    if (!letGo_)
        return true;
    letGo_ = false;
    // As an open decides: the share locks first, then whether the name still names this
    // file; so nothing can delete or rename it between the look and the hold.
    struct stat now{};
    if (TakeShareLocks(fd_, lockWritable_, canRead_, canWrite_, denyRead_, denyWrite_) &&
        ::stat(path_.c_str(), &now) == 0 && now.st_dev == dev_ && now.st_ino == ino_) {
        lengthAtOpen_ = now.st_size;
        eof_ = false;
        return true;
    }
    ReleaseAll();
    return false;
}

namespace {

struct Wanted {
    bool reads = false, writes = false;
};

// What an open reads and writes by its mode and access; the pairs Visual Basic refuses raise 54.
Wanted AccessOfMode(Mode mode, Access access) {
    switch (mode) {
    case Mode::Input:
        if (access == Access::Write || access == Access::ReadWrite)
            basic::Raise(basic::ErrBadFileMode);
        return {true, false};
    case Mode::Output:
    case Mode::Append:
        if (access == Access::Read)
            basic::Raise(basic::ErrBadFileMode);
        return {access == Access::ReadWrite, true};
    case Mode::Binary:
    case Mode::Random: break;
    }
    return {access != Access::Write, access != Access::Read};
}

// The folder's lock while a missing name is looked up without regard to case and made, so
// that two programs making one name in two spellings make one file: the second waits, and
// then finds the first one's. A folder that takes no lock (some network shares) goes
// without it. The lock is held for a look-up and an open; a holder that does not let go
// within the wait (a station stopped or frozen while it held it) is asked about, or
// refused, so that every other station is not stopped with it.
class FolderNameLock {
public:
    explicit FolderNameLock(const std::string& folder)
        : fd_(open(FolderToOpen(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        struct stat st{};
        if (fd_ >= 0 && fstat(fd_, &st) == 0)
            folder_ = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
        // Held already by this program (a rename holds it across its gate, where a making
        // may come): a second description would wait for the first.
        if (fd_ < 0 || HeldHere(folder_)) {
            Release();
            return;
        }
        for (;;) {
            const int got = TakeWithin(NameLockWaitMs);
            if (got == 1)
                break;
            if (got < 0) { // no lock on this folder
                Release();
                return;
            }
            const auto& ask = FolderHeldQuestion();
            if (!ask || !ask(FolderToOpen(folder))) {
                Release();
                basic::Raise(basic::ErrPathFileAccess, FolderHeldText(FolderToOpen(folder)));
            }
        }
        Held().push_back(folder_);
        if (auto step = std::exchange(InsideNameLock(), nullptr))
            step(folder);
    }
    ~FolderNameLock() {
        if (fd_ < 0)
            return;
        std::vector<FolderId>& held = Held();
        held.erase(std::find(held.begin(), held.end(), folder_));
        Release(); // the lock goes with the descriptor
    }
    FolderNameLock(const FolderNameLock&) = delete;
    FolderNameLock& operator=(const FolderNameLock&) = delete;

private:
    using FolderId = std::pair<uint64_t, uint64_t>; // device and inode

    // This thread's: another thread making a name in the same folder waits for the lock.
    static std::vector<FolderId>& Held() {
        static thread_local std::vector<FolderId> held;
        return held;
    }
    static bool HeldHere(const FolderId& folder) {
        return std::find(Held().begin(), Held().end(), folder) != Held().end();
    }

    void Release() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // 1 when taken within `ms`, 0 when still held by another, -1 when the folder takes none.
    int TakeWithin(int ms) {
        constexpr int PauseMs = 10;
        for (int waited = 0;; waited += PauseMs) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return 1;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return -1;
            if (waited >= ms)
                return 0;
            timespec pause{0, PauseMs * 1000000L};
            while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
            }
        }
    }

    int fd_;
    FolderId folder_{};
};

} // namespace

struct FileAccessForTable::Request {
    Mode mode;
    Access access;
    bool createNew;
    bool mayCreate;
    Wanted wanted;
    bool writable = false; // whether the descriptor may write (the gate needs it)

    // A name that must be there already; the others may be made.
    bool MustExist() const { return !createNew && (mode == Mode::Input || !mayCreate); }

    // Read-write whenever the system allows, because the share locks need both; the access
    // asked for is enforced by the File, not by the descriptor. A file the system lets this
    // program only read serves a request that writes nothing, or a Binary or Random open of
    // default access, which then reads only.
    int OpenDescriptor(const std::string& target, bool make) {
        int flags = O_CLOEXEC;
        if (make)
            flags |= createNew ? O_CREAT | O_EXCL : O_CREAT;
        int fd = open(target.c_str(), flags | O_RDWR, 0666);
        writable = fd >= 0;
        if (fd < 0 && !createNew && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            const bool defaultAccess =
                access == Access::Default && (mode == Mode::Binary || mode == Mode::Random);
            if (!wanted.writes || defaultAccess) {
                fd = open(target.c_str(), (flags & ~O_CREAT) | O_RDONLY);
                if (fd >= 0)
                    wanted.writes = false;
            }
        }
        return fd;
    }
};

// Gives `f` the descriptor of a regular file at `target`, or raises for the open that failed.
// `known`: the descriptor's status, when the caller looked already.
bool FileAccessForTable::TakeHandle(File& f, int fd, const std::string& target, const struct stat* known) {
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            RaiseNotFound(target);
        RaiseOpenError(err);
    }
    f.fd_ = fd; // from here the File closes it on every way out
    struct stat st{};
    if (known)
        st = *known;
    else if (fstat(fd, &st) != 0)
        basic::Raise(basic::ErrPathFileAccess);
    if (!S_ISREG(st.st_mode))
        basic::Raise(basic::ErrPathFileAccess);
    f.dev_ = st.st_dev;
    f.ino_ = st.st_ino;
    return true;
}

// Opens the file `path` names into `f` (its spelling on disk in `target`), making it when the
// request may; false for an OpenNew whose name is taken.
bool FileAccessForTable::OpenByName(const std::string& path, Request& r, File& f,
                                    std::string& target) {
    // A name of an existing file mostly comes spelled as on disk (from a listing, or an
    // earlier open): it is opened as given, and looked up without regard to case only
    // when that finds no regular file.
    if (r.MustExist()) {
        const int fd = r.OpenDescriptor(path, false);
        struct stat st{};
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            return TakeHandle(f, fd, target = path, &st);
        if (fd >= 0)
            ::close(fd);
        target = FindOrRaise(path);
        return TakeHandle(f, r.OpenDescriptor(target, false), target);
    }
    if (!r.createNew) {
        target = FindFile(path);
        if (!target.empty()) {
            const int fd = r.OpenDescriptor(target, false);
            if (fd >= 0 || errno != ENOENT)
                return TakeHandle(f, fd, target);
            // deleted meanwhile: made below
        }
    }
    // Under the lock nobody makes a name, but a delete may still slip in between the
    // look-up and the open: the name is then looked up again and, gone, made.
    FolderNameLock lock(Split(path).folder);
    for (int attempt = 0;; ++attempt) {
        target = FindFile(path);
        if (!target.empty() && r.createNew)
            return false;
        const bool make = target.empty();
        if (make)
            target = path;
        const int fd = r.OpenDescriptor(target, make);
        if (fd < 0 && r.createNew && errno == EEXIST)
            return false;
        if (fd < 0 && !make && errno == ENOENT && attempt < 100)
            continue;
        TakeHandle(f, fd, target);
        if (make) {
            f.madeName_ = true;
            Tell("make", target);
        }
        return true;
    }
}

// The open's state once its share locks are held. The size counts only from here: a writer
// that appended while this open waited must be neither overwritten nor cut off.
void FileAccessForTable::StartAsMode(File& f, const Request& r, const std::string& target,
                                     int64_t length) {
    f.lengthAtOpen_ = length;
    f.mode_ = r.mode;
    f.canRead_ = r.wanted.reads;
    f.canWrite_ = r.wanted.writes;
    f.path_ = target;
    f.pos_ = 0;
    if (r.mode == Mode::Output) {
        if (ftruncate(f.fd_, 0) != 0)
            RaiseIoError(errno);
        f.lengthAtOpen_ = 0;
    }
    if (r.mode == Mode::Append) {
        struct stat now{};
        if (fstat(f.fd_, &now) != 0)
            RaiseIoError(errno);
        f.pos_ = now.st_size;
    }
}

File FileAccessForTable::OpenFile(const std::string& path, Mode mode, Access access, Lock lock,
                                  int recordLength, bool createNew, bool mayCreate) {
    if (path.empty() || Split(path).name.empty())
        basic::Raise(basic::ErrBadFileName);
    if (mode == Mode::Random && recordLength < 1)
        basic::Raise(basic::ErrBadRecordLength);
    const Wanted wanted = AccessOfMode(mode, access);
    const bool denyRead = lock == Lock::Read || lock == Lock::ReadWrite;
    const bool denyWrite = lock == Lock::Write || lock == Lock::ReadWrite;

    // A delete or rename may slip in between the open and the locks (they act under the
    // gate, the open gets its handle before it): then the handle names a file no longer at
    // this path, and the open is made again.
    for (int attempt = 0;; ++attempt) {
        Request r{mode, access, createNew, mayCreate, wanted};
        File f;
        std::string target;
        if (!OpenByName(path, r, f, target))
            return File();
        if (auto step = std::exchange(BeforeShareLocks(), nullptr))
            step(target);
        if (!TakeShareLocks(f.fd_, r.writable, r.wanted.reads, r.wanted.writes, denyRead, denyWrite))
            basic::Raise(basic::ErrPermissionDenied);
        struct stat now{};
        if (stat(target.c_str(), &now) != 0 || now.st_dev != f.dev_ || now.st_ino != f.ino_) {
            if (attempt >= 100)
                basic::Raise(basic::ErrPermissionDenied);
            continue; // f closes the stale handle
        }
        f.recordLength_ = mode == Mode::Random ? recordLength : DefaultRecordLength;
        f.lockWritable_ = r.writable;
        f.denyRead_ = denyRead;
        f.denyWrite_ = denyWrite;
        StartAsMode(f, r, target, now.st_size);
        return f;
    }
}

File File::Open(const std::string& path, Mode mode, Access access, Lock lock,
                int recordLength) {
    return FileAccessForTable::OpenFile(path, mode, access, lock, recordLength, false);
}

File File::OpenNew(const std::string& path, Mode mode, Access access, Lock lock,
                   int recordLength) {
    return FileAccessForTable::OpenFile(path, mode, access, lock, recordLength, true);
}

File File::OpenExisting(const std::string& path, Mode mode, Access access, Lock lock,
                        int recordLength) {
    return FileAccessForTable::OpenFile(path, mode, access, lock, recordLength, false, false);
}

bool File::ReadAt(int64_t offset, std::string& buf) {
    const size_t done = ReadInto(offset, buf.data(), buf.size());
    pos_ = offset + int64_t(buf.size());
    eof_ = done < buf.size();
    if (eof_)
        std::fill(buf.begin() + done, buf.end(), '\0');
    return !eof_;
}

size_t File::ReadInto(int64_t offset, char* data, size_t size) {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (mode_ != Mode::Binary && mode_ != Mode::Random)
        basic::Raise(basic::ErrBadFileMode);
    if (!canRead_)
        basic::Raise(basic::ErrPathFileAccess);
    if (offset < 0)
        basic::Raise(basic::ErrBadRecordNumber);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd_, data + done, size - done, offset + int64_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseIoError(errno);
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    return done;
}

namespace {
void WriteAll(int fd, int64_t offset, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = pwrite(fd, data.data() + done, data.size() - done, offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseIoError(errno);
        }
        done += size_t(n);
    }
}
} // namespace

void File::WriteAt(int64_t offset, std::string_view data) {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (mode_ != Mode::Binary && mode_ != Mode::Random)
        basic::Raise(basic::ErrBadFileMode);
    if (!canWrite_)
        basic::Raise(basic::ErrPathFileAccess);
    if (offset < 0)
        basic::Raise(basic::ErrBadRecordNumber);
    Tell("write", path_, {offset, int64_t(data.size())});
    WriteAll(fd_, offset, data);
    pos_ = offset + int64_t(data.size());
}

// Reads ahead from the position; an empty buffer afterwards means the end of the file.
void File::FillBuffer() {
    constexpr size_t Chunk = 64 * 1024;
    buf_.resize(Chunk);
    ssize_t n;
    do {
        n = pread(fd_, buf_.data(), Chunk, pos_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        buf_.clear();
        RaiseIoError(errno);
    }
    buf_.resize(size_t(n));
    bufStart_ = pos_;
}

std::string File::ReadLine() {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (mode_ != Mode::Input)
        basic::Raise(basic::ErrBadFileMode);
    std::string line;
    bool gotAny = false;
    for (;;) {
        if (pos_ < bufStart_ || pos_ >= bufStart_ + int64_t(buf_.size())) {
            FillBuffer();
            if (buf_.empty())
                break;
        }
        const size_t from = size_t(pos_ - bufStart_);
        const size_t cr = buf_.find('\r', from);
        gotAny = true;
        if (cr == std::string::npos) {
            line.append(buf_, from, std::string::npos);
            pos_ = bufStart_ + int64_t(buf_.size());
            continue;
        }
        line.append(buf_, from, cr - from);
        pos_ = bufStart_ + int64_t(cr) + 1;
        // A LF right after the CR belongs to the line end, even across a buffer boundary.
        if (size_t(pos_ - bufStart_) >= buf_.size())
            FillBuffer();
        if (!buf_.empty() && buf_[size_t(pos_ - bufStart_)] == '\n')
            ++pos_;
        return line;
    }
    if (!gotAny)
        basic::Raise(basic::ErrInputPastEnd);
    return line;
}

void File::Write(std::string_view text, bool lineEnd) {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (mode_ != Mode::Output && mode_ != Mode::Append)
        basic::Raise(basic::ErrBadFileMode);
    Tell("write", path_, {pos_, int64_t(text.size()) + (lineEnd ? 2 : 0)});
    if (lineEnd) {
        std::string withEnd;
        withEnd.reserve(text.size() + 2);
        withEnd.append(text).append("\r\n");
        WriteAll(fd_, pos_, withEnd);
        pos_ += int64_t(withEnd.size());
    } else {
        WriteAll(fd_, pos_, text);
        pos_ += int64_t(text.size());
    }
}

void File::SetPosition(int64_t offset) {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (offset < 0)
        basic::Raise(basic::ErrBadRecordNumber);
    pos_ = offset;
}

int64_t File::Length() const {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    struct stat st{};
    if (fstat(fd_, &st) != 0)
        basic::Raise(basic::ErrDeviceIO);
    return st.st_size;
}

void File::SetLength(int64_t length) {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    if (!canWrite_)
        basic::Raise(basic::ErrBadFileMode);
    if (length < 0)
        basic::Raise(basic::ErrBadRecordNumber);
    Tell("length", path_, {length});
    int rc;
    do {
        rc = ftruncate(fd_, length);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        RaiseIoError(errno);
    pos_ = std::min(pos_, length);
}

bool File::AtEnd() const {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    switch (mode_) {
    case Mode::Input:
        if (pos_ >= bufStart_ && pos_ < bufStart_ + int64_t(buf_.size()))
            return false;
        return pos_ >= Length();
    case Mode::Binary:
    case Mode::Random: return eof_;
    case Mode::Output:
    case Mode::Append: return true;
    }
    return true;
}

void File::Sync() {
    if (fd_ < 0)
        return;
    Tell("force", path_);
    (void)fsync(fd_);
    // A file this open made is a new name in its folder, which must reach the disk too.
    if (madeName_) {
        SyncFolderOf(path_);
        madeName_ = false;
    }
}

// ---- The numbered-file facility -----------------------------------------------------------

int FreeFile() {
    for (int n = 1; n <= MaxFreeFile; ++n)
        if (!SlotOf(n))
            return n;
    basic::Raise(basic::ErrTooManyFiles);
}

namespace {

// Visual Basic refuses a second open of a file that is, or would be, open for Output or
// Append in this program, whatever the share modes say.
void CheckNotOpenForOutput(const std::string& path, Mode mode) {
    const std::string found = FindFile(path);
    struct stat st{};
    if (found.empty() || stat(found.c_str(), &st) != 0)
        return;
    const bool newWrites = mode == Mode::Output || mode == Mode::Append;
    for (const File& f : Table()) {
        if (!f.IsOpen() || f.IsLetGo() || !FileAccessForTable::SameFile(f, st.st_dev, st.st_ino))
            continue;
        if (newWrites || f.GetMode() == Mode::Output || f.GetMode() == Mode::Append)
            basic::Raise(basic::ErrFileAlreadyOpen);
    }
}

int CheckNumberToOpen(int fileNumber) {
    if (fileNumber == NoFile)
        return FreeFile();
    if (fileNumber < 1 || fileNumber > MaxFileNumber)
        basic::Raise(basic::ErrBadFileNumber);
    if (SlotOf(fileNumber))
        basic::Raise(basic::ErrFileAlreadyOpen);
    return fileNumber;
}

using FileOpener = File (*)(const std::string&, Mode, Access, Lock, int);

void OpenNumbered(FileOpener open, const std::string& path, Mode mode, Access access, Lock lock,
                  int& fileNumber, int recordLength) {
    const int n = CheckNumberToOpen(fileNumber);
    CheckNotOpenForOutput(path, mode);
    Table()[n] = open(path, mode, access, lock, recordLength);
    fileNumber = n;
}

} // namespace

void Open(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
          int recordLength) {
    OpenNumbered(&File::Open, path, mode, access, lock, fileNumber, recordLength);
}

void OpenExisting(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
                  int recordLength) {
    OpenNumbered(&File::OpenExisting, path, mode, access, lock, fileNumber, recordLength);
}

bool OpenNew(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
             int recordLength) {
    const int n = CheckNumberToOpen(fileNumber);
    File f = File::OpenNew(path, mode, access, lock, recordLength);
    if (!f.IsOpen())
        return false;
    Table()[n] = std::move(f);
    fileNumber = n;
    return true;
}

void Close(int fileNumber) {
    if (File* f = SlotOf(fileNumber))
        f->Close();
}

void LetGo(int fileNumber) { FileOf(fileNumber).LetGo(); }

bool TakeBack(int fileNumber) {
    File& held = FileOf(fileNumber);
    if (!held.IsLetGo())
        return true;
    // What an open of the name now would meet in this program: another number holding the
    // file for Output or Append.
    for (const File& f : Table())
        if (&f != &held && f.IsOpen() && !f.IsLetGo() && (f.GetMode() == Mode::Output || f.GetMode() == Mode::Append) &&
            FileAccessForTable::SameFile(f, held.Device(), held.Inode())) {
            held.Close();
            return false;
        }
    return held.TakeBack();
}

void CloseAll() {
    for (File& f : Table())
        f.Close();
}

File& FileOf(int fileNumber) {
    File* f = SlotOf(fileNumber);
    if (!f)
        basic::Raise(basic::ErrBadFileNumber);
    return *f;
}

bool IsOpen(int fileNumber) { return SlotOf(fileNumber) != nullptr; }

namespace {

// The 0-based offset of a Get/Put position: a byte position, or a record number in Random
// mode, both counted from 1.
int64_t OffsetOfPosition(const File& f, int64_t position) {
    if (position < 1)
        basic::Raise(basic::ErrBadRecordNumber);
    if (f.GetMode() == Mode::Random)
        return (position - 1) * f.RecordLength();
    return position - 1;
}

void CheckRecordFits(const File& f, size_t size) {
    if (f.GetMode() == Mode::Random && size > size_t(f.RecordLength()))
        basic::Raise(basic::ErrBadRecordLength);
}

// After a Get or Put in Random mode the position is the next record, however short the
// record was.
void AdvanceToNextRecord(File& f, int64_t offset) {
    if (f.GetMode() == Mode::Random)
        f.SetPosition(offset + f.RecordLength());
}

bool GetRecordAt(File& f, int64_t offset, std::string& record) {
    CheckRecordFits(f, record.size());
    const bool whole = f.ReadAt(offset, record);
    AdvanceToNextRecord(f, offset);
    return whole;
}

void PutRecordAt(File& f, int64_t offset, std::string_view record) {
    CheckRecordFits(f, record.size());
    f.WriteAt(offset, record);
    AdvanceToNextRecord(f, offset);
}

} // namespace

bool Get(int fileNumber, int64_t position, std::string& record) {
    File& f = FileOf(fileNumber);
    return GetRecordAt(f, OffsetOfPosition(f, position), record);
}

bool Get(int fileNumber, std::string& record) {
    File& f = FileOf(fileNumber);
    return GetRecordAt(f, f.Position(), record);
}

void Put(int fileNumber, int64_t position, std::string_view record) {
    File& f = FileOf(fileNumber);
    PutRecordAt(f, OffsetOfPosition(f, position), record);
}

void Put(int fileNumber, std::string_view record) {
    File& f = FileOf(fileNumber);
    PutRecordAt(f, f.Position(), record);
}

bool GetAt(int fileNumber, int64_t offset, std::string& record) {
    return FileOf(fileNumber).ReadAt(offset, record);
}

void PutAt(int fileNumber, int64_t offset, std::string_view record) {
    FileOf(fileNumber).WriteAt(offset, record);
}

bool IsCutRecord(std::string_view record) { return record.ends_with(CutRecordMark); }

bool GetWholeRecordAt(int fileNumber, int64_t offset, std::string& record) {
    return FileOf(fileNumber).ReadAt(offset, record) && !IsCutRecord(record);
}

namespace {
using GrowthStep = void (*)(const std::string&);
GrowthStep& AfterRecordGrowth() {
    static GrowthStep step = nullptr;
    return step;
}
} // namespace

void RunAfterNextRecordGrowth(void (*step)(const std::string& path)) { AfterRecordGrowth() = step; }

void AppendRecordAt(int fileNumber, int64_t offset, std::string_view record) {
    File& f = FileOf(fileNumber);
    const int64_t size = int64_t(record.size());
    const int64_t markSize = int64_t(CutRecordMark.size());
    const int64_t length = f.Length();
    // The mark first: until it is whole the file still ends mid-record, and is refused as
    // one; growing the file first would make the cut record whole with zeros.
    if (size >= markSize && length % size != 0 && offset >= AppendBoundary(length, size))
        f.WriteAt(AppendBoundary(length, size) - markSize, CutRecordMark);
    const int64_t end = offset + size;
    // The file grows by one small write of the mark at the new slot's end, which a kill
    // cannot stop half-way: the slot is then whole but refused, never a record of zeros,
    // until the record's own last bytes replace the mark.
    if (size >= markSize && f.Length() < end) {
        f.WriteAt(end - markSize, CutRecordMark);
        if (auto step = std::exchange(AfterRecordGrowth(), nullptr))
            step(f.Path());
    } else if (f.Length() < end) {
        f.SetLength(end);
    }
    f.WriteAt(offset, record);
}

std::string LineInput(int fileNumber) { return FileOf(fileNumber).ReadLine(); }

void PrintLine(int fileNumber, std::string_view text) { FileOf(fileNumber).Write(text, true); }

void Print(int fileNumber, std::string_view text) { FileOf(fileNumber).Write(text, false); }

int64_t Seek(int fileNumber) {
    const File& f = FileOf(fileNumber);
    if (f.GetMode() == Mode::Random)
        return f.Position() / f.RecordLength() + 1;
    return f.Position() + 1;
}

void Seek(int fileNumber, int64_t position) {
    File& f = FileOf(fileNumber);
    f.SetPosition(OffsetOfPosition(f, position));
}

bool Eof(int fileNumber) { return FileOf(fileNumber).AtEnd(); }

int64_t LOF(int fileNumber) { return FileOf(fileNumber).Length(); }

void SetLength(int fileNumber, int64_t length) { FileOf(fileNumber).SetLength(length); }

void Flush(int fileNumber) {
    if (File* f = SlotOf(fileNumber))
        f->Sync();
}

// ---- Rewriting a held file whole ----------------------------------------------------------

namespace {

// Copies the text `held` holds to its side copy, whole, or raises. The text goes over block
// by block through one buffer, so that a big file's text is never held in memory whole.
void WriteSideCopy(File& held) {
    const std::string& path = held.Path();
    const std::string side = SideCopyPath(path);
    const std::string temp = side + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        RaiseOpenError(errno);
    const int64_t length = held.Length();
    int err = 0;
    std::exception_ptr readError;
    Tell("write", temp, {0, length});
    try {
        constexpr int64_t BlockBytes = int64_t{1} << 20;
        const size_t block = size_t(std::clamp<int64_t>(length, 1, BlockBytes));
        const auto buffer = std::make_unique_for_overwrite<char[]>(block);
        for (int64_t done = 0; done < length;) {
            const size_t want = size_t(std::min<int64_t>(length - done, int64_t(block)));
            size_t got = 0;
            try {
                got = held.ReadInto(done, buffer.get(), want);
            } catch (...) {
                readError = std::current_exception();
                break;
            }
            // Only the bytes the read filled: a file found shorter is copied as it is.
            WriteAll(fd, done, std::string_view(buffer.get(), got));
            done += int64_t(got);
            if (got < want)
                break;
        }
    } catch (...) {
        err = -1;   // raised below as a full disk, once the copy is closed and removed
    }
    if (readError) {
        ::close(fd);
        unlink(temp.c_str());
        std::rethrow_exception(readError);
    }
    Tell("force", temp);
    if (err == 0 && fsync(fd) != 0)
        err = errno;
    ::close(fd);
    if (err == 0 && rename(temp.c_str(), side.c_str()) != 0)
        err = errno;
    if (err == 0)
        TellRename(temp, side);
    if (err != 0) {
        unlink(temp.c_str());
        if (err > 0)
            RaiseIoError(err);
        basic::Raise(basic::ErrDiskFull);
    }
    SyncFolderOf(path);
}

void ReplaceText(File& held, std::string_view text) {
    held.WriteAt(0, text);
    if (held.Length() != int64_t(text.size()))
        held.SetLength(int64_t(text.size()));
    Tell("force", held.Path());
    if (fsync(FileAccessForTable::Fd(held)) != 0)
        RaiseIoError(errno);
}

void DropSideCopy(const std::string& path) {
    if (unlink(SideCopyPath(path).c_str()) == 0)
        Tell("remove", SideCopyPath(path));
    SyncFolderOf(path);
}

} // namespace

std::string SideCopyPath(const std::string& path) { return path + ".sav"; }

void RewriteWhole(File& held, std::string_view text) {
    // A side copy left by an earlier cut-off rewrite holds the last whole text.
    RestoreSideCopy(held);
    WriteSideCopy(held);
    {
        basic::UndoOnError putBack([&] {
            try {
                RestoreSideCopy(held);
            } catch (...) {
                // The side copy stays and is put back when the file is next opened.
            }
        });
        ReplaceText(held, text);
    }
    DropSideCopy(held.Path());
}

bool RestoreSideCopy(File& held) {
    const std::string side = SideCopyPath(held.Path());
    const int fd = open(side.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            RaiseIoError(err);
        }
        if (n == 0)
            break;
        text.append(buf, size_t(n));
    }
    ::close(fd);
    ReplaceText(held, text);
    DropSideCopy(held.Path());
    return true;
}

void UpdateWhole(const std::string& path, const std::function<void(std::string& text)>& change) {
    File f = File::Open(path, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    RestoreSideCopy(f);
    std::string text(size_t(f.Length()), '\0');
    f.ReadAt(0, text);
    const std::string before = text;
    change(text);
    if (text != before)
        RewriteWhole(f, text);
}

bool RestoreSideCopy(const std::string& path) {
    const std::string found = FindFile(path);
    if (found.empty() || !IsRegularFile(SideCopyPath(found)))
        return false;
    File f = File::Open(found, Mode::Binary, Access::ReadWrite, Lock::ReadWrite);
    return RestoreSideCopy(f);
}

bool HasSideCopy(const std::string& path) { return IsRegularFile(SideCopyPath(path)); }

// ---- Files by name ------------------------------------------------------------------------

std::string FindFile(const std::string& path) {
    if (IsRegularFile(path))
        return path;
    const SplitPath parts = Split(path);
    if (parts.name.empty() || HasWildcard(parts.name))
        return "";
    const std::vector<std::string> names = ListFolder(
        parts.folder, [&](const std::string& name) { return EqualNoCase(name, parts.name); });
    return names.empty() ? "" : parts.folder + names.front();
}

std::string ResolveForCreate(const std::string& path) {
    std::string found = FindFile(path);
    return found.empty() ? path : found;
}

bool FileExists(const std::string& path) { return !FindFile(path).empty(); }

int64_t FileLen(const std::string& path) {
    const std::string found = FindOrRaise(path);
    struct stat st{};
    if (stat(found.c_str(), &st) != 0)
        RaiseOpenError(errno);
    return st.st_size;
}

FileStamp StampOf(const std::string& path) {
    const std::string found = FindFile(path);
    struct stat st{};
    if (found.empty() || stat(found.c_str(), &st) != 0) return {};
    constexpr int64_t Billion = 1000000000;
    FileStamp stamp;
    stamp.Device = static_cast<uint64_t>(st.st_dev);
    stamp.Inode = static_cast<uint64_t>(st.st_ino);
    stamp.Size = st.st_size;
    stamp.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * Billion + st.st_mtim.tv_nsec;
    stamp.ChangedNs = static_cast<int64_t>(st.st_ctim.tv_sec) * Billion + st.st_ctim.tv_nsec;
    return stamp;
}

std::string PeekHead(const std::string& path, size_t size) {
    const std::string found = FindFile(path);
    if (found.empty())
        return "";
    // The share locks belong to the other opens' descriptions: closing this one leaves them.
    const int fd = ::open(found.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    std::string head(size, '\0');
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, head.data() + got, size - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    head.resize(got);
    return head;
}

namespace {

// Runs `change` (an unlink or rename of `path`) unless another open holds the file, testing
// and changing under the gate so that no open slips in between. The name may have come to
// name another file between the open and the gate (deleted and made anew): then the test
// was of the wrong file, and it is made again on the one the name names now.
template <typename Change>
void ChangeUnlessOpen(const std::string& path, Change change) {
    for (int attempt = 0;; ++attempt) {
        bool writable = false;
        const int fd = OpenForLocks(path, writable);
        if (fd < 0)
            RaiseOpenError(errno);
        if (auto step = std::exchange(BeforeShareLocks(), nullptr))
            step(path);
        int err = 0;
        bool renamed = false;
        {
            Gate gate(fd, writable);
            struct stat held{}, named{};
            if (fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0)
                err = errno;
            else if (named.st_dev != held.st_dev || named.st_ino != held.st_ino)
                renamed = true;
            else if (IsHeldByOther(fd, LockBase, ShareByteCount))
                err = -1;
            else if (change() != 0)
                err = errno;
        }
        ::close(fd);
        if (renamed) {
            if (attempt < 100)
                continue;
            err = -1;
        }
        if (err == -1 || err == EBUSY || err == ETXTBSY)
            basic::Raise(basic::ErrPermissionDenied);
        if (err == EXDEV)
            basic::Raise(basic::ErrRenameAcrossDisks);
        if (err == EEXIST || err == ENOTEMPTY)
            basic::Raise(basic::ErrFileExists);
        if (err == ENOENT)
            RaiseNotFound(path);
        if (err != 0)
            RaiseOpenError(err);
        return;
    }
}

void KillOne(const std::string& path) {
    ChangeUnlessOpen(path, [&] { return unlink(path.c_str()); });
    Tell("remove", path);
}

} // namespace

void File::KillHeld() {
    if (fd_ < 0 || letGo_)
        basic::Raise(basic::ErrBadFileNumber);
    int err = 0;
    {
        Gate gate(fd_, true);
        struct stat now{};
        if (IsHeldByOther(fd_, LockBase, ShareByteCount))
            err = -1;
        else if (::stat(path_.c_str(), &now) != 0)
            err = errno;
        else if (now.st_dev != dev_ || now.st_ino != ino_)
            err = ENOENT;   // the name is another file's now: this one is gone already
        else if (::unlink(path_.c_str()) != 0)
            err = errno;
    }
    // Forced at once, so that a power cut cannot bring the deleted file back.
    if (err == 0)
        SyncFolderOf(path_);
    if (err == -1)
        basic::Raise(basic::ErrPermissionDenied);
    if (err == ENOENT)
        RaiseNotFound(path_);
    if (err != 0)
        RaiseOpenError(err);
    Tell("remove", path_);
}

void KillHeld(int fileNumber) { FileOf(fileNumber).KillHeld(); }

void Kill(const std::string& pathOrPattern) {
    const SplitPath parts = Split(pathOrPattern);
    if (!HasWildcard(parts.name)) {
        KillOne(FindOrRaise(pathOrPattern));
        return;
    }
    const std::vector<std::string> names = DirAll(pathOrPattern);
    if (names.empty())
        RaiseNotFound(pathOrPattern);
    // A file in use stays; the others still go, and the first refusal is reported.
    int firstError = 0;
    for (const std::string& name : names) {
        try {
            KillOne(parts.folder + name);
        } catch (const basic::RuntimeError& e) {
            if (firstError == 0)
                firstError = e.Number();
        }
    }
    if (firstError != 0)
        basic::Raise(firstError);
}

void FileCopy(const std::string& source, const std::string& destination) {
    File in = File::Open(FindOrRaise(source), Mode::Binary, Access::Read, Lock::Write);
    File out = File::Open(destination, Mode::Output, Access::Write, Lock::ReadWrite);
    constexpr size_t Chunk = 64 * 1024;
    std::string buf(Chunk, '\0');
    const int64_t length = in.Length();
    for (int64_t offset = 0; offset < length; offset += int64_t(Chunk)) {
        buf.resize(size_t(std::min<int64_t>(int64_t(Chunk), length - offset)));
        in.ReadAt(offset, buf);
        out.Write(buf, false);
    }
}

void Name(const std::string& oldPath, const std::string& newPath) {
    const std::string from = FindOrRaise(oldPath);
    const std::string existing = FindFile(newPath);
    if (!existing.empty()) {
        struct stat a{}, b{};
        const bool same = stat(from.c_str(), &a) == 0 && stat(existing.c_str(), &b) == 0 &&
                          a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        if (!same)
            basic::Raise(basic::ErrFileExists);
    }
    if (!FolderExists(Split(newPath).folder))
        basic::Raise(basic::ErrPathNotFound);
    // A change of letter case only renames over the same file; any other existing name
    // must stay, so the rename refuses to replace, and the new name is looked up again
    // under the folder's lock, as a making of it would be.
    // The folder's lock is taken before the file's gate, so that a wait for it (or its
    // question) never holds the gate against the file's other opens.
    const bool caseOnly = !existing.empty();
    std::optional<FolderNameLock> names;
    if (!caseOnly)
        names.emplace(Split(newPath).folder);
    ChangeUnlessOpen(from, [&] {
        if (caseOnly)
            return rename(from.c_str(), newPath.c_str());
        if (!FindFile(newPath).empty()) {
            errno = EEXIST;
            return -1;
        }
        int rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && errno == EINVAL) // a file system without the flag; checked above
            rc = rename(from.c_str(), newPath.c_str());
        return rc;
    });
    TellRename(from, newPath);
}

void FlushFile(const std::string& path) {
    const std::string found = FindFile(path);
    if (found.empty())
        return;
    Tell("force", found);
    const int fd = open(found.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)fsync(fd);
    ::close(fd);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Iterative match with one back-track point: the last '*' seen.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    if (p == pattern.size())
        return true;
    // As on Windows, a final ".*" also matches a name without an extension ("*.*" is all).
    if (pattern.substr(p) == ".*" && name.find('.') == std::string_view::npos)
        return true;
    return false;
}

std::vector<std::string> DirAll(const std::string& pattern) {
    const SplitPath parts = Split(pattern);
    if (parts.name.empty())
        return {};
    return ListFolder(parts.folder, [&](const std::string& name) {
        return MatchesWildcard(name, parts.name);
    });
}

std::string Dir(const std::string& pattern) {
    DirState& state = TheDirState();
    state.names = DirAll(pattern);
    state.next = 0;
    return Dir();
}

std::string Dir() {
    DirState& state = TheDirState();
    if (state.next >= state.names.size())
        return "";
    return state.names[state.next++];
}

} // namespace files
