// platform/files/Files.h -- numbered files with the share modes of Windows.
//
// The stores open, read and write their data files the way Visual Basic code does: a small
// file number names an open file, `Open` takes a mode, an access and a share lock, `Get` and
// `Put` move fixed-length records, `Line Input` and `Print` move text lines. Underneath is a
// move-only RAII `File` that callers may also use directly.
//
// Share modes. Every open asks for access (read, write) and denies others (read, write).
// It fails at once with error 70 "Permission denied" when its access meets another open's
// deny or its deny meets another open's access -- across processes and within this one,
// just as Windows decides it. Two opens that both read and both deny write are compatible.
// The modes live as open-file-description locks on four bytes far past the end of the file
// (access-read, access-write, deny-read, deny-write); a short gate lock makes the test and
// the take one step (an open that denies all sharing takes all four and the gate with one
// exclusive lock, its test and take at once, and lets the gate go). Output truncates only after the share check passed, so a refused open
// never empties a file another program holds.
//
// Names. The last component of every path is matched without regard to ASCII letter case
// inside its folder (the folder part is taken as given); creating a file reuses an existing
// spelling, looked up and made as one step under a lock of the folder, so that two
// programs making one name in two spellings share one file. `/` is the separator.
//
// Positions. `Get`/`Put`/`Seek` count as Visual Basic does: byte positions from 1 in Binary,
// Input, Output and Append modes, record numbers from 1 in Random mode. `GetAt`/`PutAt` take
// a 0-based byte offset in either Binary or Random mode, which is how tag files and chains
// address records.
//
// Errors are basic::RuntimeError with Visual Basic's numbers: 52 number not open, 53 file not
// found, 54 wrong mode for the call, 55 number in use / file open for Output or Append, 57
// device I/O error, 58 file exists (Name), 59 record longer than the record length, 61 disk
// full, 62 Line Input at the end, 63 record number below 1, 67 no free number or handle, 70
// share conflict, 74 rename across disks, 75 access refused by the system, 76 folder missing.
//
// Not thread-safe: the numbered table belongs to the program's one user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

enum class Mode { Input, Output, Append, Binary, Random };

// Default: Input reads, Output and Append write, Binary and Random read and write (falling
// back to read only when the system refuses write permission).
enum class Access { Default, Read, Write, ReadWrite };

// What an open denies to every other open: Shared denies nothing, Read denies reading,
// Write denies writing, ReadWrite denies both ("Lock Read Write").
enum class Lock { Shared, Read, Write, ReadWrite };

// Visual Basic's record length when an Open gives none.
inline constexpr int DefaultRecordLength = 128;

// The value of a file-number variable that holds no open file.
inline constexpr int NoFile = -1;

// One open of one file. Move-only; the destructor closes (and so releases its share locks).
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Opens or raises. Input needs an existing file (53); the others create a missing one.
    static File Open(const std::string& path, Mode mode, Access access, Lock lock,
                     int recordLength = DefaultRecordLength);

    // Creates the file exclusively (O_EXCL; a file of that name in any letter case counts as
    // taken) and opens it; an empty File when the name is taken. For callers that pick the
    // first free name of a series, so that two programs never pick the same one.
    static File OpenNew(const std::string& path, Mode mode, Access access, Lock lock,
                        int recordLength = DefaultRecordLength);

    // As Open, but a missing file is error 53 in every mode, never created: for readers of a
    // file another program may delete meanwhile.
    static File OpenExisting(const std::string& path, Mode mode, Access access, Lock lock,
                             int recordLength = DefaultRecordLength);

    bool IsOpen() const { return fd_ >= 0; }
    Mode GetMode() const { return mode_; }
    int RecordLength() const { return recordLength_; }
    const std::string& Path() const { return path_; } // as found on disk
    // Which file this open holds, so that a cache of its contents can tell it from another
    // file given the same name since.
    uint64_t Device() const { return dev_; }
    uint64_t Inode() const { return ino_; }

    // Reads buf.size() bytes at the 0-based offset; a short read fills the rest with NUL
    // bytes, sets AtEnd() and returns false. Binary and Random modes. Leaves the position
    // after the bytes asked for.
    bool ReadAt(int64_t offset, std::string& buf);
    // Reads up to `size` bytes at the 0-based offset straight into `data` and returns how
    // many came (fewer only at the end of the file), for readers of a whole file that fill
    // one buffer block by block. Binary and Random modes; the position is left alone.
    size_t ReadInto(int64_t offset, char* data, size_t size);
    // Writes at the 0-based offset; past the end the file grows. Binary and Random modes.
    void WriteAt(int64_t offset, std::string_view data);

    // One line of text (Input mode): up to CR LF or a lone CR, which are dropped; LF and NUL
    // are data. The last line needs no line end. Error 62 when nothing is left.
    std::string ReadLine();
    // Writes text at the position (Output and Append modes), with CR LF when `lineEnd`.
    void Write(std::string_view text, bool lineEnd);

    int64_t Position() const { return pos_; } // 0-based byte offset of the next read/write
    void SetPosition(int64_t offset);
    int64_t Length() const;
    // The length when the share locks were taken, without asking the system again: the
    // length throughout for an open that denies writing.
    int64_t LengthAtOpen() const { return lengthAtOpen_; }
    // Cuts the file to `length` bytes, or grows it with NUL bytes, through this open; a
    // position past the new end moves to it. Error 54 unless the open may write, 63 for a
    // negative length, 61 or 57 when the system refuses.
    void SetLength(int64_t length);
    // Binary/Random: the last read was short. Input: no byte is left. Output/Append: true.
    bool AtEnd() const;

    // Deletes the file this open holds, which stays open (and its share locks held) until
    // closed, and forces the deletion to disk: 70 when another open holds it too, 53 when
    // it is gone already.
    void KillHeld();

    // fsync, and the first time for a file this open made, its folder too (the new name);
    // errors ignored.
    void Sync();
    void Close(); // releases the locks; no error

    // Lets go of this open's share locks for a while (a turn of the operator's other work in
    // a long scan), keeping its descriptor: any other open, here or at another station, an
    // exclusive one too, may be taken meanwhile, and a delete or rename may land. Until
    // TakeBack the open reads and writes nothing (52). Binary and Random modes (54).
    void LetGo();
    bool IsLetGo() const { return letGo_; }
    // Takes the share locks back as the open first asked for them, when they fit and the
    // name still names the file this open holds; LengthAtOpen is then the length now, and a
    // file cut or grown meanwhile reads as it is. Else false and the open is closed: the
    // caller opens the name afresh, which meets a conflict, a replaced or a missing file as
    // any open does. True at once when not let go.
    bool TakeBack();

private:
    void ReleaseAll() noexcept;
    void FillBuffer();

    int fd_ = -1;
    Mode mode_ = Mode::Binary;
    bool canRead_ = false;
    bool canWrite_ = false;
    int recordLength_ = DefaultRecordLength;
    int64_t pos_ = 0;
    bool eof_ = false;
    uint64_t dev_ = 0, ino_ = 0;
    int64_t lengthAtOpen_ = 0;
    bool madeName_ = false; // this open made the file; its folder not forced since
    bool lockWritable_ = false, denyRead_ = false, denyWrite_ = false; // the share request
    bool letGo_ = false;
    std::string path_;
    // Input mode reads ahead; bufStart_ is the file offset of buf_[0].
    std::string buf_;
    int64_t bufStart_ = 0;
    friend struct FileAccessForTable;
};

// ---- The numbered-file facility, in Visual Basic's shape ---------------------------------

// The lowest number from 1 to 255 not in use (not reserved); error 67 when none.
int FreeFile();

// Opens path under fileNumber. Pass NoFile (-1) to take FreeFile(): the number is stored in
// fileNumber. Any other number must be 1 to 511 (52) and free (55). On failure fileNumber
// keeps what it held. Opening for Output or Append a file this program already holds open,
// or opening again one held for Output or Append, is error 55 as in Visual Basic.
void Open(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
          int recordLength = DefaultRecordLength);

// As File::OpenExisting: 53 for a missing file in every mode.
void OpenExisting(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
                  int recordLength = DefaultRecordLength);

// File::KillHeld on the open behind the number.
void KillHeld(int fileNumber);

// As File::OpenNew: false (and fileNumber unchanged) when the name is taken.
bool OpenNew(const std::string& path, Mode mode, Access access, Lock lock, int& fileNumber,
             int recordLength = DefaultRecordLength);

// File::LetGo and File::TakeBack on the open behind the number, which stays taken meanwhile.
// TakeBack is also false (the number closed) when another number of this program holds the
// file for Output or Append, as an open would be refused (55). A let-go open counts for no
// such refusal.
void LetGo(int fileNumber);
bool TakeBack(int fileNumber);

// Closes the number; a number that is not open (or -1) is ignored, as Close # does.
void Close(int fileNumber);
void CloseAll();

// The open behind a number (52 when none), for code that wants the File itself.
File& FileOf(int fileNumber);
bool IsOpen(int fileNumber);

// Get # / Put #: `position` is a 1-based byte position in Binary mode or a record number in
// Random mode; without it the current position is used. A record travels as a string of its
// size: Get fills `record` (record.size() bytes), returns false on a short read (rest zero-
// filled, Eof set); Put past the end extends the file. In Random mode a record longer than
// the record length is error 59 and the position moves to the next record afterwards.
bool Get(int fileNumber, int64_t position, std::string& record);
bool Get(int fileNumber, std::string& record);
void Put(int fileNumber, int64_t position, std::string_view record);
void Put(int fileNumber, std::string_view record);

// The same at a 0-based byte offset, in Binary or Random mode.
bool GetAt(int fileNumber, int64_t offset, std::string& record);
void PutAt(int fileNumber, int64_t offset, std::string_view record);

// Line Input # (Input mode): see File::ReadLine.
std::string LineInput(int fileNumber);
// Print # text; (with CR LF) and Print # text (without), in Output and Append modes.
void PrintLine(int fileNumber, std::string_view text);
void Print(int fileNumber, std::string_view text);

// Seek(n): the next position (1-based byte, or record number in Random mode).
int64_t Seek(int fileNumber);
// Seek #n, position: same counting; below 1 is error 63.
void Seek(int fileNumber, int64_t position);

// EOF(n) -- spelled Eof because <cstdio> owns the name EOF.
bool Eof(int fileNumber);
int64_t LOF(int fileNumber);
// Sets the length of an open number: see File::SetLength.
void SetLength(int fileNumber, int64_t length);

// fsync of an open number; errors ignored.
void Flush(int fileNumber);

// Record files cut mid-record (a crash, a copy cut short): readers take the whole records
// only. An append to a file whose records other records point at starts at the next
// whole-record boundary. The cut record's slot is then completed, and its last bytes
// become CutRecordMark (over the last cut bytes when fewer than the mark are missing), so
// that it is still refused as a record: GetWholeRecordAt and IsCutRecord tell it. The links
// that end the stores' records read through the mark as negative offsets other than -1, so
// even a reader that does not look follows no chain into the file's first record. An index of tags that nothing points
// at may write its new tag over the cut one instead.
inline constexpr std::string_view CutRecordMark{"CUT\xfe\xfe\xfe\xfe\xfe", 8};
inline int64_t WholeRecords(int64_t length, int64_t recordLength) { return length / recordLength; }
inline int64_t AppendBoundary(int64_t length, int64_t recordLength) {
    return (length + recordLength - 1) / recordLength * recordLength;
}
// A record completed after a cut: it ends in CutRecordMark.
bool IsCutRecord(std::string_view record);
// GetAt for a record (record.size() bytes at the 0-based offset): false when no whole record
// lies there, or the one there was cut (IsCutRecord); the bytes read are in `record`.
bool GetWholeRecordAt(int fileNumber, int64_t offset, std::string& record);
// Writes a new record that other records will point at (a customer's data, a part's master,
// a history entry) at `offset`, at or past the end. A record cut short before `offset` is
// marked first. The file is then grown to hold the new record by writing CutRecordMark at
// the end of its slot, and only then the record: the system may stop a write at a page
// boundary when its writer is killed, and this leaves a whole slot refused as cut that
// nothing points at yet, never a file cut mid-record nor a record of zeros.
void AppendRecordAt(int fileNumber, int64_t offset, std::string_view record);
// Tests only: runs once, in the next AppendRecordAt, after the file grew and before the
// record is written (where a kill may land). Cleared as it runs.
void RunAfterNextRecordGrowth(void (*step)(const std::string& path));

// ---- Rewriting a held file whole ----------------------------------------------------------
//
// A work file stays held by its editor, and the share locks belong to the file itself, so
// it cannot be replaced by a rename. Instead its old text first goes to a side copy
// (SideCopyPath, made whole under a temporary name and then renamed into place), then the
// file is rewritten and forced to disk, then the side copy goes. A side copy found later
// means a rewrite was cut off: RestoreSideCopy puts the old text back. So at every moment
// either the old or the new text is whole on disk.

std::string SideCopyPath(const std::string& path);
// Rewrites the file `held` holds (Binary or Random, read-write) with `text`. A failed write
// puts the old text back before its error is raised.
void RewriteWhole(File& held, std::string_view text);
// When a side copy of the file is there, copies it back into the file through `held`,
// forces it to disk and deletes the copy; true when it did.
bool RestoreSideCopy(File& held);
// The same by name, for readers that do not hold the file: opens it exclusively only when a
// side copy is there (error 70 while its writer still holds it).
bool RestoreSideCopy(const std::string& path);
// Whether a side copy of `path` (as found on disk) is there: one look, no open.
bool HasSideCopy(const std::string& path);

// Reads the whole file, lets `change` edit its text and writes the text back, all under one
// exclusive open, so that nothing another program writes in between is lost; the rewrite is
// RewriteWhole's. A missing file starts empty. Error 70 when another open holds the file.
void UpdateWhole(const std::string& path, const std::function<void(std::string& text)>& change);

// ---- Files by name ----------------------------------------------------------------------

// The path of an existing file whose name matches without regard to case, else "".
std::string FindFile(const std::string& path);
// The path to create for this name: an existing spelling when there is one.
std::string ResolveForCreate(const std::string& path);
// True when a regular file of that name (any case) exists; never raises.
bool FileExists(const std::string& path);

// Length of a closed or open file; 53 when missing.
int64_t FileLen(const std::string& path);

// What tells whether a file was written since it was last looked at: its identity, size and
// times of change. A missing file has the default stamp; never raises. Two writes of the same
// size within the file system's clock step look alike.
struct FileStamp {
    uint64_t Device = 0, Inode = 0;
    int64_t Size = -1;
    int64_t ModifiedNs = 0, ChangedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// Up to `size` bytes from the start of a file, read past every share mode (none is tested
// or taken): a look at a file another program holds denying reads, such as a running
// copy's log. "" when the file is missing or cannot be read; never raises.
std::string PeekHead(const std::string& path, size_t size);

// Deletes a file, or every match of a pattern with * and ?. Error 53 when nothing matches,
// 70 when another open (here or in another program) holds the file, which then stays.
void Kill(const std::string& pathOrPattern);

// Copies a file, replacing the destination. The source is read denying writers and the
// destination written denying everyone, so either open in use elsewhere fails with 70.
void FileCopy(const std::string& source, const std::string& destination);

// Renames (moves) a file. 53 when the source is missing, 58 when the new name exists (any
// case, unless it is the same file), 70 when the file is open, 74 across file systems.
void Name(const std::string& oldPath, const std::string& newPath);

// Forces the named file's data to disk (fsync). Never fails the caller.
void FlushFile(const std::string& path);

// Dir(pattern): the first regular file of the pattern's folder whose name matches the last
// component (* and ?, without regard to case); names only, sorted without regard to case;
// "" when none or the folder is missing. Dir(): the next match of the last Dir(pattern).
std::string Dir(const std::string& pattern);
std::string Dir();
// Every match at once, in the same order.
std::vector<std::string> DirAll(const std::string& pattern);

// Windows wildcard match of one file name (* any run, ? one character, no regard to case).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// Forces to disk the folder that holds `path`: a name made, removed or renamed there by
// other means than this layer. Errors ignored.
void ForceFolderOf(const std::string& path);

// How long a making of a new name waits for the folder's name lock that another program
// holds (for a look-up and an open, a moment) before it asks or refuses.
inline constexpr int NameLockWaitMs = 2000;

// Called with the folder when another program has held its name lock for the whole wait (a
// station stopped or frozen while it held it): true waits once more, false refuses the open
// with error 75 and FolderHeldText. Unset, the open is refused at once. The programs set it
// to ask their operator.
void AskWhenFolderHeld(std::function<bool(const std::string& folder)> ask);
// Why such an open was refused, naming the folder.
std::string FolderHeldText(const std::string& folder);

// Tests only: runs once, inside the next taking of a folder's name lock, while it is held
// (where a program may be stopped). Cleared as it runs.
void RunInsideNextNameLock(void (*step)(const std::string& folder));

// Tests only: runs once, in the next open, between getting the handle and taking the share
// locks (where another program's append, delete or rename may land), or in the next Kill or
// Name, between its open of the file and its test of the share locks. Cleared as it runs.
void RunBeforeNextShareLocks(void (*step)(const std::string& path));

// Tests only: while set, `record` is told of every write, length change, force and name
// change this layer makes, in order, as "write NAME OFFSET SIZE", "length NAME LENGTH",
// "force NAME", "force folder FOLDER", "make NAME", "remove NAME" and "rename NAME NEW"
// (NAME without its folder). An empty function stops it.
void RecordWritesAndForces(std::function<void(const std::string& event)> record);

} // namespace files
