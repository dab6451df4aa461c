// platform/data/DatabaseCheck.cpp -- the file, its journal and SQLite's check, in the
// layouts SQLite documents for its database header and rollback journal.
#include "platform/data/DatabaseCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace data {

namespace {

uint32_t Be32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

bool PowerOfTwoWithin(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high && (v & (v - 1)) == 0; }

// The first `n` bytes of a database file (fewer when it is shorter, none when it cannot be
// read), read through SQLite's own file layer. A descriptor of the file closed anywhere else
// drops every lock SQLite holds on it in this process (the system's record locks belong to
// the process), and another station could then commit in the middle of a check; SQLite's
// layer keeps the descriptor open until this process holds no lock on the file.
std::string Head(const std::string& path, size_t n) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return {};
    struct Name {
        sqlite3_filename name;
        ~Name() { sqlite3_free_filename(name); }
    } name{sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)};
    if (!name.name) return {};
    std::vector<std::max_align_t> room(static_cast<size_t>(vfs->szOsFile) / sizeof(std::max_align_t) + 1);
    auto* file = reinterpret_cast<sqlite3_file*>(room.data());
    file->pMethods = nullptr;
    int opened = 0;
    const int rc = vfs->xOpen(vfs, name.name, file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened);
    std::string bytes;
    if (rc == SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (file->pMethods->xFileSize(file, &size) == SQLITE_OK && size > 0) {
            bytes.assign(static_cast<size_t>(std::min<sqlite3_int64>(size, static_cast<sqlite3_int64>(n))), '\0');
            if (file->pMethods->xRead(file, bytes.data(), static_cast<int>(bytes.size()), 0) != SQLITE_OK) bytes.clear();
        }
    }
    if (file->pMethods) file->pMethods->xClose(file);
    return bytes;
}

int64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

constexpr std::string_view kSQLiteMagic{"SQLite format 3\0", 16};
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

enum class Journal { None, Sound, Damaged };

// The journal as SQLite's rollback would read it: a file whose first byte is zero, or that
// is empty, is not hot (another station's transaction writes its header's magic only once
// its page records are on disk). The records of the first segment must all be there, each
// with a page number and the checksum SQLite puts after it.
Journal LookAtJournal(const std::string& path, std::string& why) {
    const int64_t size = SizeOf(path);
    if (size <= 0) return Journal::None;
    std::ifstream in(path, std::ios::binary);
    std::string header(28, '\0');
    in.read(header.data(), 28);
    if (in.gcount() < 1 || header[0] == '\0') return Journal::None;
    if (in.gcount() < 28 || header.compare(0, 8, reinterpret_cast<const char*>(kJournalMagic), 8) != 0) {
        why = "the journal beside it, left by a transaction that did not finish, is not one SQLite can roll back.";
        return Journal::Damaged;
    }
    const uint32_t sector = Be32(header, 20), page = Be32(header, 24);
    if (!PowerOfTwoWithin(sector, 32, 65536) || !PowerOfTwoWithin(page, 512, 65536)) {
        why = "the journal beside it has a damaged header.";
        return Journal::Damaged;
    }
    const int64_t recordSize = int64_t{page} + 8;
    uint32_t records = Be32(header, 8);
    if (records == 0xffffffffu) records = static_cast<uint32_t>(std::max<int64_t>(0, size - sector) / recordSize);
    if (sector + records * recordSize > size) {
        why = "the journal beside it is cut short.";
        return Journal::Damaged;
    }
    const uint32_t checksumStart = Be32(header, 12);
    std::string record(static_cast<size_t>(recordSize), '\0');
    in.seekg(sector);
    for (uint32_t r = 0; r < records; ++r) {
        in.read(record.data(), recordSize);
        if (in.gcount() != recordSize) {
            why = "the journal beside it cannot be read.";
            return Journal::Damaged;
        }
        uint32_t sum = checksumStart;
        for (int64_t i = int64_t{page} - 200; i > 0; i -= 200) sum += uint8_t(record[static_cast<size_t>(4 + i)]);
        if (Be32(record, 0) == 0 || Be32(record, static_cast<size_t>(4 + page)) != sum) {
            why = "the journal beside it holds a damaged page (" + std::to_string(r + 1) + " of " +
                  std::to_string(records) + ").";
            return Journal::Damaged;
        }
    }
    return Journal::Sound;
}

} // namespace

std::string DamageOnDisk(const std::string& path) {
    const std::string header = Head(path, 100);
    if (header.size() < 100 || header.compare(0, 16, kSQLiteMagic) != 0) return {};
    std::string why;
    const Journal journal = LookAtJournal(path + "-journal", why);
    if (journal == Journal::Damaged) return why;
    if (journal == Journal::Sound) return {};
    uint32_t page = uint32_t(uint8_t(header[16])) << 8 | uint8_t(header[17]);
    if (page == 1) page = 65536;
    if (!PowerOfTwoWithin(page, 512, 65536)) return {};  // SQLite refuses it itself
    const int64_t size = SizeOf(path);
    if (size % page != 0)
        return "its last page is cut short (" + std::to_string(size % page) + " of " + std::to_string(page) +
               " bytes).";
    // The header's page count counts only when the change counter beside it matches.
    const uint32_t counted = Be32(header, 28);
    if (counted != 0 && Be32(header, 24) == Be32(header, 92) && int64_t{counted} * page > size)
        return "it ends after " + std::to_string(size / page) + " of its " + std::to_string(counted) + " pages.";
    return {};
}

bool LooksLikeSQLite(const std::string& path) { return Head(path, kSQLiteMagic.size()) == kSQLiteMagic; }

std::string DamageInside(Connection& conn) {
    Recordset rs = conn.Execute("PRAGMA quick_check(1)");
    const std::string result = rs.IsEOF() ? std::string("no answer") : rs.Fields(0).Text();
    rs.Close();
    return result == "ok" ? std::string() : result;
}

} // namespace data
