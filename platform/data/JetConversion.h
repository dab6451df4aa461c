// platform/data/JetConversion.h -- a Jet 4 database (.mdb) becomes an SQLite one, once.
//
// A data directory brought over from Windows workstations holds its databases as Jet
// files. The first program to open one converts it: every user table with its columns,
// types, primary key and rows goes into a new SQLite file (read through libmdb), which
// then takes the database's name; the Jet file is kept beside it as "<name>.jet".
//
//     data::Connection db;
//     data::OpenConvertingJet(db, dataDir + "/Quorlix.mdb");
//
// Several workstations may start together. The converting one holds the Jet file through
// the files layer's share modes (denying read and write), writes the new database under
// a temporary name, forces it to disk and renames it over the Jet file; the others wait
// for the hold to go and then open the converted file. A conversion that fails removes
// its temporary files and leaves the Jet file as it was.
//
// Text is kept as the rest of the program keeps it: Windows-1252 bytes (characters
// outside the code page become "?").
#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The error a failed conversion raises; its description says why, in words for the user.
inline constexpr int ErrJetConversion = 3343;

// How long a workstation waits for another one's conversion before giving up.
inline constexpr int kJetConversionWaitMs = 10 * 60 * 1000;

enum class DatabaseOpened { Opened, Converted };

// When SQLite's own check of an opened file runs: before the opening returns, or on a
// connection of its own beside the caller's first reads (Connection::CheckBeside), for a
// program that reads much before it writes to the file or shows anything of it, and that
// takes the answer (Connection::AwaitCheck) before it does.
enum class CheckInside { BeforeOpened, BesideReads };

// Opens the database at `path` (its name matched without regard to case) as
// Connection::Open does, refusing a damaged one with ErrDamagedDatabase (DatabaseCheck.h);
// a Jet file there is converted
// first (by this call, or by another workstation while this one waits). Raises
// ErrJetConversion when the conversion fails or the wait runs out, and whatever
// Connection::Open raises for any other file.
DatabaseOpened OpenConvertingJet(Connection& conn, const std::string& path,
                                 CheckInside when = CheckInside::BeforeOpened);

// Starts SQLite's check of the SQLite file at `path` (matched without regard to case) now,
// on a connection of its own, for a program that knows its database before it can open it:
// the check runs while its windows are set up, and OpenConvertingJet of the same file with
// CheckInside::BesideReads takes it over instead of starting its own. Nothing starts for a
// file that is not there, is no SQLite file, or shows damage on disk (the opening looks
// itself).
// A check handed over by the launcher this process was before its exec
// (CheckAheadForNextProgram) is taken over instead, when it is of the same file.
void CheckAhead(const std::string& path);

// For a launcher that becomes the program proper by an exec, called while it runs no other
// thread: starts the check CheckAhead would start, in a child process, so that it runs while
// the program's libraries load; the program's CheckAhead of the same file takes it over (a
// child that ends without an answer is checked again there). Nothing starts where CheckAhead
// starts nothing.
void CheckAheadForNextProgram(const std::string& path);
// The environment variable that names that check to the program after the exec.
inline constexpr const char* kHandedOverCheck = "QUORLIX_CHECK_AHEAD";

// Reads the Jet database at `jetPath` and writes it as a new SQLite database at
// `sqlitePath` (which must not exist). No holds, no renames: OpenConvertingJet does those.
// The reading runs in a child process under JetConversionLimits, so that a damaged file
// that crashes libmdb, loops or eats memory ends only the child. Raises ErrJetConversion
// (for those too; a reading that met its memory limit, however libmdb then ended, "needs
// more memory than the conversion may use"); the half-written file is then removed. A file that failed once is not read
// again by this process while its size and time are the same: the same error comes back at
// once.
void ConvertJetDatabase(const std::string& jetPath, const std::string& sqlitePath);

// The reader program's work (quorlix-readjet, which ConvertJetDatabase starts as a process of
// its own, a fresh one): 0 when the SQLite file was written, else 2 with the reason in
// `message`.
// Linked into the reader program alone (platform_data_jetread, with libmdb).
int ReadJetDatabaseAsReader(const std::string& jetPath, const std::string& sqlitePath, std::string& message);
inline constexpr int kConversionRefused = 2;
// What a reading that met its memory limit tells, however the reader ended there.
inline constexpr const char* kNeedsMoreMemory = "reading it needs more memory than the conversion may use.";
// The reader program: beside the running program, else (a test program of the build, in a
// folder of its own) where the build put it.
std::string JetReaderProgram();

// What the reading of one Jet file may take at most, whatever its size.
struct JetConversionLimits {
    int64_t memoryBytes = int64_t{1} << 30;
    int seconds = 300;
};
// For all later conversions of this process (tests lower them).
void SetJetConversionLimits(JetConversionLimits limits);
JetConversionLimits GetJetConversionLimits();

// What the reading of a Jet file of `bytes` bytes may take: room many times over for what a
// whole database of that size needs, so that a damaged one that loops or eats memory is
// refused in seconds; never more than GetJetConversionLimits.
JetConversionLimits JetConversionLimitsFor(int64_t bytes);

// Called with the Jet file's path as soon as its reading starts, then about every 50 ms
// until it ends, and once more after a reading that failed; false stops the reading, and the
// conversion fails ("it was stopped"), whatever else ended the reading. The program sets it
// to show a notice meanwhile; empty, the conversion just waits.
using JetConversionWatch = std::function<bool(const std::string& jetPath)>;
void SetJetConversionWatch(JetConversionWatch watch);
JetConversionWatch GetJetConversionWatch();

// True for the first bytes of a Jet 3/4 (or ACE) database file.
bool HasJetHeader(std::string_view firstBytes);

// ---- The pieces of the conversion, exposed for tests ---------------------------------------

// The column types of a Jet file, by the codes the file itself stores.
enum class JetType {
    Boolean = 0x01, Byte = 0x02, Integer = 0x03, Long = 0x04, Currency = 0x05, Single = 0x06,
    Double = 0x07, DateTime = 0x08, Binary = 0x09, Text = 0x0a, OLE = 0x0b, Memo = 0x0c,
    GUID = 0x0f, Numeric = 0x10, Complex = 0x12,
};

// A Jet column as the conversion sees it.
struct JetColumn {
    std::string name;      // Windows-1252
    JetType type = JetType::Long;
    int size = 0;          // characters of a text, bytes of a binary
    bool counter = false;  // auto-numbered (Jet's Counter)
};

// The Jet column type this program's own statements would declare it with ("Text(8)",
// "Counter", "Currency" ...). Raises ErrJetConversion for a type it cannot keep.
std::string JetDeclaration(const JetColumn& column);

// One value as it goes into SQLite, from what libmdb hands over for the column: the
// little-endian bytes of a fixed-size value (a Boolean as one byte 0/1), libmdb's UTF-8 of
// a text or memo, its decimal text of a numeric, the bytes of a binary or GUID.
Value JetValue(const JetColumn& column, std::string_view raw);

// UTF-8 as Windows-1252 bytes; what the code page lacks (and broken UTF-8) becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);

// A table of the new database: its columns in order and its primary key (column indexes).
struct JetTable {
    std::string name;      // Windows-1252
    std::vector<JetColumn> columns;
    std::vector<int> primaryKey;
};

// The new SQLite database while it is written: one transaction, committed by Finish, which
// also forces the file to disk. The destructor without Finish removes the file.
class ConvertedDatabase {
public:
    explicit ConvertedDatabase(std::string path);  // raises ErrJetConversion
    ~ConvertedDatabase();
    ConvertedDatabase(const ConvertedDatabase&) = delete;
    ConvertedDatabase& operator=(const ConvertedDatabase&) = delete;

    void AddTable(const JetTable& table);        // then its rows
    void AddRow(const std::vector<Value>& row);  // one value per column, in order
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace data
