// platform/data/JetConversion.cpp -- Jet files converted to SQLite by the reader program.
#include "platform/data/JetConversion.h"

#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"
#include "platform/data/CheckAhead.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/JetDialect.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/os/LimitedChild.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

constexpr int kPollMs = 100;

[[noreturn]] void Fail(const std::string& why) { basic::Raise(ErrJetConversion, why); }

using detail::FileName;

void RemoveIfThere(const std::string& path) { ::unlink(path.c_str()); }

// ---- Values ----------------------------------------------------------------------------

template <typename T>
T LittleEndian(std::string_view raw) {
    static_assert(sizeof(T) <= 8);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, raw.data(), sizeof(T));
    uint64_t u = 0;
    for (size_t i = sizeof(T); i-- > 0;) u = (u << 8) | bytes[i];
    T out;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&out, &u, 8);
    } else if constexpr (sizeof(T) == 4) {
        uint32_t v = static_cast<uint32_t>(u);
        std::memcpy(&out, &v, 4);
    } else if constexpr (sizeof(T) == 2) {
        uint16_t v = static_cast<uint16_t>(u);
        std::memcpy(&out, &v, 2);
    } else {
        uint8_t v = static_cast<uint8_t>(u);
        std::memcpy(&out, &v, 1);
    }
    return out;
}

void NeedBytes(const JetColumn& column, std::string_view raw, size_t n) {
    if (raw.size() < n) Fail("the column " + column.name + " holds a damaged value.");
}

std::string GuidText(std::string_view b) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", u(3),
                  u(2), u(1), u(0), u(5), u(4), u(7), u(6), u(8), u(9), u(10), u(11), u(12), u(13), u(14), u(15));
    return text;
}

// A Single as the shortest decimal that gives it back, so 1.1 stays 1.1 as a double.
double SingleAsDouble(float f) {
    char text[32];
    auto r = std::to_chars(text, text + sizeof text, f);
    *r.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Windows-1252 bytes 0x80-0x9F; the five the code page leaves free map to themselves.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char Cp1252Of(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// ---- The hold and the renames ---------------------------------------------------------------

enum class Step { NotJet, Busy, SQLiteNow, Converted };

constexpr std::string_view kSQLiteHeader("SQLite format 3\0", 16);

bool SameBytes(files::File& held, const std::string& other) {
    try {
        files::File f = files::File::Open(other, files::Mode::Binary, files::Access::Read, files::Lock::Write);
        if (f.Length() != held.Length()) return false;
        std::string a(1 << 20, '\0'), b(1 << 20, '\0');
        for (int64_t at = 0; at < held.Length(); at += static_cast<int64_t>(a.size())) {
            held.ReadAt(at, a);
            f.ReadAt(at, b);
            if (a != b) return false;
        }
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

// Copies the held Jet file beside itself, under "<name>.jet" (or the first free
// "<name>.jet.N" when another original already has that name), through the hold.
void KeepOriginal(files::File& held, const std::string& path) {
    std::string keep = path + ".jet";
    for (int n = 1; files::FileExists(keep); ++n) {
        if (SameBytes(held, keep)) return;  // an earlier attempt got this far
        keep = path + ".jet." + std::to_string(n);
    }
    const std::string copying = keep + ".copying";
    RemoveIfThere(copying);
    try {
        files::File out = files::File::OpenNew(copying, files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite);
        if (!out.IsOpen()) Fail("cannot make " + FileName(copying) + ".");
        const int64_t length = held.Length();
        std::string chunk;
        for (int64_t at = 0; at < length; at += static_cast<int64_t>(chunk.size())) {
            chunk.assign(static_cast<size_t>(std::min<int64_t>(1 << 20, length - at)), '\0');
            held.ReadAt(at, chunk);
            out.WriteAt(at, chunk);
        }
        out.Sync();
        out.Close();
        files::Name(copying, keep);
    } catch (const basic::RuntimeError& e) {
        RemoveIfThere(copying);
        if (e.Number() == ErrJetConversion) throw;
        Fail("cannot keep the original as " + FileName(keep) + ": " + e.Description());
    }
}

void ConvertHeld(files::File& held, const std::string& path) {
    const std::string temp = path + ".converting";
    // Left by a conversion that stopped half-way; only the holder writes it.
    RemoveIfThere(temp);
    RemoveIfThere(temp + "-journal");
    ConvertJetDatabase(path, temp);
    // The converted copy goes unless it takes the original's place.
    basic::UndoOnError dropCopy([&] { RemoveIfThere(temp); });
    KeepOriginal(held, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        Fail("cannot put the converted database in its place: " + why + ".");
    }
    files::ForceFolderOf(path);   // a rename is on disk only once its folder is
}

Step ConvertIfJet(const std::string& path) {
    const std::string actual = files::FindFile(path);
    if (actual.empty()) return Step::NotJet;
    files::File held;
    try {
        held = files::File::Open(actual, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite);
    } catch (const basic::RuntimeError& e) {
        return e.Number() == basic::ErrPermissionDenied ? Step::Busy : Step::NotJet;
    }
    std::string header(32, '\0');
    held.ReadAt(0, header);
    if (header.compare(0, kSQLiteHeader.size(), kSQLiteHeader) == 0) return Step::SQLiteNow;
    if (!HasJetHeader(header)) return Step::NotJet;
    ConvertHeld(held, actual);
    return Step::Converted;
}

bool NotADatabase(const basic::RuntimeError& e) {
    return e.Description().find("not a database") != std::string::npos;
}

} // namespace

// ---- Pieces ---------------------------------------------------------------------------------

bool HasJetHeader(std::string_view b) {
    return b.size() >= 20 && (b.substr(4, 16) == std::string_view("Standard Jet DB\0", 16) ||
                              b.substr(4, 16) == std::string_view("Standard ACE DB\0", 16));
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        uint32_t cp = c & (0x3Fu >> extra);
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char x = static_cast<unsigned char>(s[i + k]);
            ok = (x & 0xC0) == 0x80;
            cp = (cp << 6) | (x & 0x3Fu);
        }
        static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kLeast[extra]) {  // broken or overlong
            out += '?';
            ++i;
            continue;
        }
        out += Cp1252Of(cp);
        i += extra + 1;
    }
    return out;
}

std::string JetDeclaration(const JetColumn& c) {
    switch (c.type) {
    case JetType::Boolean: return "YesNo";
    case JetType::Byte: return "Byte";
    case JetType::Integer: return "Short";
    case JetType::Long: return c.counter ? "Counter" : "Integer";
    case JetType::Complex: return "Integer";
    case JetType::Currency: return "Currency";
    case JetType::Single: return "Single";
    case JetType::Double: return "Double";
    case JetType::Numeric: return "Double";
    case JetType::DateTime: return "DateTime";
    case JetType::Text: return "Text(" + std::to_string(c.size > 0 ? c.size : 255) + ")";
    case JetType::Memo: return "Memo";
    case JetType::GUID: return "Text(38)";
    case JetType::Binary: return "Binary";
    case JetType::OLE: return "LongBinary";
    }
    Fail("the column " + c.name + " is of a kind (" + std::to_string(static_cast<int>(c.type)) +
         ") that cannot be converted.");
}

Value JetValue(const JetColumn& c, std::string_view raw) {
    switch (c.type) {
    case JetType::Boolean: return Value(!raw.empty() && raw[0] != 0);
    case JetType::Byte: NeedBytes(c, raw, 1); return Value(static_cast<int>(static_cast<unsigned char>(raw[0])));
    case JetType::Integer: NeedBytes(c, raw, 2); return Value(static_cast<int>(LittleEndian<int16_t>(raw)));
    case JetType::Long:
    case JetType::Complex: NeedBytes(c, raw, 4); return Value(static_cast<long long>(LittleEndian<int32_t>(raw)));
    case JetType::Currency:
        NeedBytes(c, raw, 8);
        return Value(static_cast<double>(LittleEndian<int64_t>(raw)) / 10000.0);
    case JetType::Single: NeedBytes(c, raw, 4); return Value(SingleAsDouble(LittleEndian<float>(raw)));
    case JetType::Double: NeedBytes(c, raw, 8); return Value(LittleEndian<double>(raw));
    case JetType::DateTime: NeedBytes(c, raw, 8); return Value::Date(LittleEndian<double>(raw));
    case JetType::Text:
    case JetType::Memo: return Value(Utf8ToCp1252(raw));
    case JetType::Numeric: {
        std::string text(raw);
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') Fail("the column " + c.name + " holds a damaged number.");
        return Value(d);
    }
    case JetType::GUID: NeedBytes(c, raw, 16); return Value(GuidText(raw));
    case JetType::Binary:
    case JetType::OLE: return Value(std::string(raw));
    }
    Fail("the column " + c.name + " is of a kind that cannot be converted.");
}

// ---- The new database -----------------------------------------------------------------------

struct ConvertedDatabase::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::vector<bool> asBlob;
    std::string table;
    bool finished = false;

    [[noreturn]] void FailHere(const std::string& what) {
        Fail(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory") + ".");
    }
    void Exec(const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            FailHere("cannot write the new database");
    }
    void EndInsert() {
        sqlite3_finalize(insert);
        insert = nullptr;
    }
    // Also when the constructor fails half-way: an unfinished file of ours goes.
    ~Impl() {
        EndInsert();
        if (db) sqlite3_close_v2(db);
        if (ours && !finished) {
            RemoveIfThere(path);
            RemoveIfThere(path + "-journal");
        }
    }
    bool ours = false;
};

ConvertedDatabase::ConvertedDatabase(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    // Never write into (or remove) a file that is there already.
    if (::access(impl_->path.c_str(), F_OK) == 0) Fail(FileName(impl_->path) + " exists already.");
    impl_->ours = true;
    if (sqlite3_open_v2(impl_->path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        impl_->FailHere("cannot make " + FileName(impl_->path));
    // Nobody opens this file before it is finished and forced to disk, and a failure
    // removes it: no journal is needed.
    impl_->Exec("PRAGMA journal_mode = OFF");
    impl_->Exec("PRAGMA synchronous = OFF");
    impl_->Exec("BEGIN");
}

ConvertedDatabase::~ConvertedDatabase() = default;

void ConvertedDatabase::AddTable(const JetTable& t) {
    impl_->EndInsert();
    auto bracket = [](const std::string& n) { return "[" + n + "]"; };
    for (const auto& c : t.columns)
        if (c.name.find_first_of("[]") != std::string::npos)
            Fail("the column name " + c.name + " of the table " + t.name + " cannot be converted.");
    if (t.name.find_first_of("[]") != std::string::npos) Fail("the table name " + t.name + " cannot be converted.");

    std::string create = "CREATE TABLE " + bracket(t.name) + " (";
    std::string cols, marks;
    impl_->asBlob.clear();
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const JetColumn& c = t.columns[i];
        create += (i ? ", " : "") + bracket(c.name) + " " + JetDeclaration(c);
        cols += (i ? ", " : "") + bracket(c.name);
        marks += i ? ", ?" : "?";
        impl_->asBlob.push_back(c.type == JetType::Binary || c.type == JetType::OLE);
    }
    if (!t.primaryKey.empty()) {
        create += ", CONSTRAINT [PrimaryKey] PRIMARY KEY (";
        for (size_t k = 0; k < t.primaryKey.size(); ++k)
            create += (k ? ", " : "") + bracket(t.columns[static_cast<size_t>(t.primaryKey[k])].name);
        create += ")";
    }
    create += ")";
    for (const std::string& sql : detail::TranslateJetStatements(create)) impl_->Exec(sql);

    impl_->table = t.name;
    const std::string insert = "INSERT INTO " + bracket(t.name) + " (" + cols + ") VALUES (" + marks + ")";
    if (sqlite3_prepare_v2(impl_->db, insert.c_str(), -1, &impl_->insert, nullptr) != SQLITE_OK)
        impl_->FailHere("cannot write the table " + t.name);
}

void ConvertedDatabase::AddRow(const std::vector<Value>& row) {
    sqlite3_stmt* st = impl_->insert;
    if (!st) Fail("a row came before its table.");
    sqlite3_reset(st);
    for (size_t i = 0; i < row.size() && i < impl_->asBlob.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        const Value& v = row[i];
        int rc = SQLITE_OK;
        switch (v.Kind()) {
        case ValueKind::Null: rc = sqlite3_bind_null(st, at); break;
        case ValueKind::Integer: rc = sqlite3_bind_int64(st, at, v.Int64()); break;
        case ValueKind::Boolean: rc = sqlite3_bind_int(st, at, v.Bool() ? 1 : 0); break;
        case ValueKind::Double:
        case ValueKind::Date: rc = sqlite3_bind_double(st, at, v.Double()); break;
        case ValueKind::Text: {
            const std::string* s = v.TextIf();
            rc = impl_->asBlob[i] ? sqlite3_bind_blob(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT)
                                  : sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) impl_->FailHere("cannot write a row of the table " + impl_->table);
    }
    if (sqlite3_step(st) != SQLITE_DONE) impl_->FailHere("cannot write a row of the table " + impl_->table);
}

void ConvertedDatabase::Finish() {
    impl_->EndInsert();
    impl_->Exec("COMMIT");
    if (sqlite3_close(impl_->db) != SQLITE_OK) impl_->FailHere("cannot finish the new database");
    impl_->db = nullptr;
    // Forced to disk before anyone can open it under the database's name.
    int fd = ::open(impl_->path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        Fail("cannot force the new database to disk: " + std::string(std::strerror(errno)) + ".");
    }
    ::close(fd);
    impl_->finished = true;
}

// ---- The whole conversion -------------------------------------------------------------------

namespace {

JetConversionLimits& Limits() {
    static JetConversionLimits limits;
    return limits;
}

JetConversionWatch& Watch() {
    static JetConversionWatch watch;
    return watch;
}

// The Jet files this process could not convert, by path, size and time, with why.
struct Refused {
    int64_t size = 0, time = 0;
    std::string why;
};
std::map<std::string, Refused>& RefusedFiles() {
    static std::map<std::string, Refused> refused;
    return refused;
}

Refused Stamp(const std::string& path) {
    const files::FileStamp stamp = files::StampOf(path);
    if (stamp.Size < 0) return {};
    return {stamp.Size, stamp.ModifiedNs, {}};
}

} // namespace

std::string JetReaderProgram() {
    constexpr const char* name = "quorlix-readjet";
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string path(self, static_cast<size_t>(n));
        path = path.substr(0, path.rfind('/') + 1) + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
#ifdef QUORLIX_PROGRAMS_DIR
    // A test program of the build, in a folder of its own: the reader the build made.
    return std::string(QUORLIX_PROGRAMS_DIR) + "/" + name;
#else
    return name;
#endif
}

void SetJetConversionLimits(JetConversionLimits limits) { Limits() = limits; }

JetConversionLimits GetJetConversionLimits() { return Limits(); }

JetConversionLimits JetConversionLimitsFor(int64_t bytes) {
    // The sample of the tests (108 KiB) converts in a fraction of a second within 40 MiB.
    const int64_t mib = int64_t{1} << 20;
    const int64_t memory = 128 * mib + 16 * std::max<int64_t>(bytes, 0);
    const int64_t seconds = 10 + std::max<int64_t>(bytes, 0) / mib;
    return {std::min(memory, Limits().memoryBytes), static_cast<int>(std::min<int64_t>(seconds, Limits().seconds))};
}

void SetJetConversionWatch(JetConversionWatch watch) { Watch() = std::move(watch); }

JetConversionWatch GetJetConversionWatch() { return Watch(); }

void ConvertJetDatabase(const std::string& jetPath, const std::string& sqlitePath) {
    // Checked here too: after a failed child the new file's name is cleared, and it must
    // never be a file that was there before.
    if (::access(sqlitePath.c_str(), F_OK) == 0) Fail(FileName(sqlitePath) + " exists already.");
    const Refused stamp = Stamp(jetPath);
    if (auto it = RefusedFiles().find(jetPath);
        it != RefusedFiles().end() && it->second.size == stamp.size && it->second.time == stamp.time)
        Fail(it->second.why);
    // A check running ahead is let finish first: the reader's new file is no business of
    // it, but the reading and the check would share the machine's time.
    detail::AwaitCheckAhead();
    const JetConversionLimits fit = JetConversionLimitsFor(stamp.size);
    const os::ChildLimits limits{fit.memoryBytes, fit.seconds};
    const JetConversionWatch watch = Watch();
    std::function<bool()> whileWaiting;
    if (watch) whileWaiting = [&] { return watch(jetPath); };
    // A fresh process, not a fork of this one: a fork taken while another thread is inside
    // iconv (or holds any other lock of the C library) would wait for that lock for ever.
    const os::ChildEnd end = os::RunProgramInLimitedChild(JetReaderProgram(), {jetPath, sqlitePath}, limits,
                                                          whileWaiting);
    if (end.how == os::ChildEnd::How::Exited && end.code == 0 && ::access(sqlitePath.c_str(), F_OK) == 0) return;
    RemoveIfThere(sqlitePath);
    RemoveIfThere(sqlitePath + "-journal");
    // A Stop asked for while the reader was ending (its events not yet taken) is a stop,
    // whatever ended the reader first.
    if (end.how == os::ChildEnd::How::Stopped || (watch && !watch(jetPath)))
        Fail("it was stopped before its conversion finished.");
    // No fault of the file: tried again next time. A reader that is there and still does not
    // start was refused by the system's loader.
    if (end.how == os::ChildEnd::How::NotStarted)
        Fail("its reader " + JetReaderProgram() + " could not be started" +
             (::access(JetReaderProgram().c_str(), X_OK) == 0 ? ": a library it needs (libmdb, of mdbtools) is missing."
                                                              : "."));
    std::string why = end.how == os::ChildEnd::How::OutOfMemory ? kNeedsMoreMemory
                      : end.how == os::ChildEnd::How::Exited && end.code == kConversionRefused && !end.message.empty()
                          ? end.message
                          : "it cannot be read as a Jet database: the reading " + os::DescribeChildEnd(end, limits) + ".";
    RefusedFiles()[jetPath] = {stamp.size, stamp.time, why};
    Fail(why);
}

namespace {

using detail::CheckFinds;
using detail::RefusalOfOwnCheck;

// A damaged file is refused before SQLite opens it (a journal it would drop unread, a page
// cut short) and after (its own check, or beside the caller's reads: Connection::CheckBeside);
// the file is left as it was. What a look on disk finds is looked at twice more: another
// station's write may be under way.
void OpenWhole(Connection& conn, const std::string& path, CheckInside when) {
    std::string damage = DamageOnDisk(path);
    for (int look = 0; look < 2 && !damage.empty(); ++look) {
        os::Sleep(kPollMs);
        damage = DamageOnDisk(path);
    }
    if (damage.empty()) {
        try {
            conn.Open(path);
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != ErrDatabase || e.Description().find("malformed") == std::string::npos) throw;
            basic::Raise(ErrDamagedDatabase, FileName(path) + " is damaged: SQLite finds it malformed.");
        }
        if (when == CheckInside::BesideReads) {
            if (std::future<std::string> ahead = detail::TakeCheckAhead(path); ahead.valid())
                conn.CheckBeside(std::move(ahead));
            else
                conn.CheckBeside([path] { return RefusalOfOwnCheck(path); });
            return;
        }
        damage = CheckFinds(conn);
        if (damage.empty()) return;
        conn.Close();
    }
    basic::Raise(ErrDamagedDatabase, FileName(path) + " is damaged: " + damage);
}

} // namespace

DatabaseOpened OpenConvertingJet(Connection& conn, const std::string& name, CheckInside when) {
    // Data-file names match without regard to case, as everywhere in the data directory.
    std::string path = files::FindFile(name);
    if (path.empty()) path = name;
    const int64_t deadline = os::ClockMs() + kJetConversionWaitMs;
    DatabaseOpened result = DatabaseOpened::Opened;
    bool sawSQLite = false;
    for (;;) {
        try {
            OpenWhole(conn, path, when);
            return result;
        } catch (const basic::RuntimeError& e) {
            // Only a file SQLite refused as none of its own is looked at; a live SQLite
            // file is never opened by a second descriptor here (closing it would drop
            // SQLite's locks on it in this process).
            if (e.Number() != ErrDatabase || !NotADatabase(e)) throw;
            switch (ConvertIfJet(path)) {
            case Step::NotJet: throw;
            case Step::Converted: result = DatabaseOpened::Converted; break;
            case Step::SQLiteNow:
                // Converted by another workstation between the two looks; once only.
                if (sawSQLite) throw;
                sawSQLite = true;
                break;
            case Step::Busy:
                if (os::ClockMs() >= deadline)
                    Fail(FileName(path) + " is being converted by another workstation, which has not finished. "
                                          "Try again later.");
                os::Sleep(kPollMs);
                break;
            }
        }
    }
}

} // namespace data
