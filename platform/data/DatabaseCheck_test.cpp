// platform/data/DatabaseCheck_test.cpp -- damaged SQLite files refused at opening and left as
// they were; a journal SQLite can roll back is rolled back.
#include "platform/data/DatabaseCheck.h"

#include "platform/basic/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/JetConversion.h"
#include "platform/os/LimitedChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include "testing/FileBytes.h"
#include "testing/SecondProcess.h"
#include "testing/TempFolder.h"

namespace {

using data::Connection;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

constexpr size_t kPage = 4096;

// XVSched.mdb of 300 rows (a dozen pages), and optionally a transaction that deleted them
// cut off by the end of its process, its journal synced by a spill of a two-page cache.
struct Shop {
    std::string dir = testsupport::MakeTempFolder("quorlix_check");
    std::string path = dir + "/XVSched.mdb", journal = path + "-journal";
    Shop() {
        Connection c;
        c.Open(path, true);
        c.Execute("CREATE TABLE Estimates (EstimateNumber Integer, Comments Memo)");
        c.BeginTrans();
        for (int i = 0; i < 300; ++i)
            c.Execute("INSERT INTO Estimates VALUES (?, ?)", {data::Value(i), data::Value(std::string(120, 'a' + i % 26))});
        c.CommitTrans();
    }
    ~Shop() { testsupport::RemoveFolder(dir); }
    void CutTransaction() const {
        const os::ChildEnd end = os::RunInLimitedChild(
            [this](std::string&) {
                Connection c;
                c.Open(path);
                c.Execute("PRAGMA cache_size = 2");
                c.BeginTrans();
                c.Execute("DELETE FROM Estimates");
                c.Execute("INSERT INTO Estimates VALUES (1, ?)", {data::Value(std::string(20000, 'z'))});
                ::_exit(0); // the process ends here, the transaction open
                return 0;
            },
            {256 << 20, 30});
        ASSERT_EQ(end.how, os::ChildEnd::How::Exited);
        ASSERT_TRUE(std::filesystem::exists(journal));
        ASSERT_NE(ReadFileBytes(journal)[0], '\0');
    }
    int Rows() const {
        Connection c;
        data::OpenConvertingJet(c, path);
        data::Recordset rs = c.Execute("SELECT COUNT(*) FROM Estimates");
        return rs.Fields(0).Long();
    }
};

TEST(DatabaseCheck, ASoundFileAndASoundHotJournalOpen) {
    Shop shop;
    EXPECT_EQ(data::DamageOnDisk(shop.path), "");
    shop.CutTransaction();
    EXPECT_EQ(data::DamageOnDisk(shop.path), "");
    EXPECT_EQ(shop.Rows(), 300);  // rolled back by SQLite, as after any crash
    EXPECT_FALSE(std::filesystem::exists(shop.journal));
    // A journal whose first byte is zero is no hot journal: SQLite ignores it, and so does the check.
    WriteFileBytes(shop.journal, std::string(600, '\0') + "junk");
    EXPECT_EQ(data::DamageOnDisk(shop.path), "");
    EXPECT_EQ(shop.Rows(), 300);
}

// Looking at a database file that a connection of this process holds locked keeps its locks:
// a descriptor of the file closed anywhere in the process would drop them all.
TEST(DatabaseCheck, LookingAtAFileAConnectionHoldsKeepsItsLocks) {
    Shop shop;
    // An open of its own, to ask the system whether the file is locked (such a lock and the
    // process's own record locks conflict); kept open to the end, as closing it drops them.
    const int probe = ::open(shop.path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    const auto locked = [probe] {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        return ::fcntl(probe, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    };
    Connection conn;
    conn.Open(shop.path);
    conn.BeginTrans();
    conn.Execute("DELETE FROM Estimates WHERE EstimateNumber = 1");
    ASSERT_TRUE(locked());
    EXPECT_EQ(data::DamageOnDisk(shop.path), "");
    EXPECT_TRUE(data::LooksLikeSQLite(shop.path));
    EXPECT_TRUE(locked());
    conn.CommitTrans();
    conn.Close();
    ::close(probe);
}

TEST(DatabaseCheck, DamagedFilesAreRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(Shop&)> damage;
        const char* told;
    };
    const Case cases[] = {
        {"last page cut",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path);
             WriteFileBytes(s.path, b.substr(0, b.size() - 100));
         },
         "its last page is cut short (3996 of 4096 bytes)."},
        {"last page gone",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path);
             WriteFileBytes(s.path, b.substr(0, b.size() - kPage));
         },
         "pages."},
        {"random hot journal",
         [](Shop& s) {
             std::string junk(3 * kPage, '\0');
             for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919 + 13) % 251 + 1);
             WriteFileBytes(s.journal, junk);
         },
         "is not one SQLite can roll back."},
        {"journal page failing its checksum",
         [](Shop& s) {
             s.CutTransaction();
             std::string j = ReadFileBytes(s.journal);
             const size_t sector = (uint8_t(j[20]) << 24) | (uint8_t(j[21]) << 16) | (uint8_t(j[22]) << 8) | uint8_t(j[23]);
             j[sector + 4 + kPage - 200] ^= 0x5a;
             WriteFileBytes(s.journal, j);
         },
         "holds a damaged page (1 of "},
        {"journal cut short",
         [](Shop& s) {
             s.CutTransaction();
             std::string j = ReadFileBytes(s.journal);
             const size_t sector = (uint8_t(j[20]) << 24) | (uint8_t(j[21]) << 16) | (uint8_t(j[22]) << 8) | uint8_t(j[23]);
             WriteFileBytes(s.journal, j.substr(0, sector + kPage));
         },
         "is cut short."},
        {"a table's page overwritten",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path);
             for (size_t i = 2 * kPage; i < 2 * kPage + 64; ++i) b[i] = '\x7f';
             WriteFileBytes(s.path, b);
         },
         "XVSched.mdb is damaged: SQLite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop;
        c.damage(shop);
        const std::string bytes = ReadFileBytes(shop.path);
        const bool hadJournal = std::filesystem::exists(shop.journal);
        const std::string journal = hadJournal ? ReadFileBytes(shop.journal) : "";
        Connection conn;
        try {
            data::OpenConvertingJet(conn, shop.path);
            ADD_FAILURE() << "opened";
        } catch (const basic::RuntimeError& e) {
            EXPECT_EQ(e.Number(), data::ErrDamagedDatabase) << e.Description();
            EXPECT_EQ(e.Description().rfind("XVSched.mdb is damaged: ", 0), 0u) << e.Description();
            EXPECT_NE(e.Description().find(c.told), std::string::npos) << e.Description();
        }
        EXPECT_FALSE(conn.IsOpen());
        EXPECT_EQ(ReadFileBytes(shop.path), bytes);
        ASSERT_EQ(std::filesystem::exists(shop.journal), hadJournal);
        if (hadJournal) {
            EXPECT_EQ(ReadFileBytes(shop.journal), journal);
        }
    }
}

// ---- The check beside the first reads ---------------------------------------------------------

// The error a call raised: its number and description, or 0 when it raised nothing.
std::pair<int, std::string> Outcome(const std::function<void()>& call) {
    try {
        call();
        return {0, ""};
    } catch (const basic::RuntimeError& e) {
        return {e.Number(), e.Description()};
    }
}

constexpr const char* kRefused = "XVSched.mdb is damaged: SQLite's check finds \"page 9 is wrong\".";

// A check the test answers itself: `answer` is what it finds.
struct HeldCheck {
    std::promise<std::string> answer;
    std::shared_future<std::string> given = answer.get_future().share();
    std::function<std::string()> Check() const {
        return [given = given] { return given.get(); };
    }
};

// Each way of changing the file waits for the check's answer, so that a damaged file takes
// no change: refused, it raises the refusal and the file keeps every byte; sound, the change
// is made. Reads and a transaction's start do not wait.
TEST(DatabaseCheckBeside, EveryChangeWaitsForTheAnswerAndARefusedFileTakesNone) {
    struct Case {
        const char* name;
        std::function<void(Connection&)> change;
        const char* made;  // a query that gives 1 once the change is made
    };
    const Case cases[] = {
        {"insert", [](Connection& c) { c.Execute("INSERT INTO Estimates VALUES (900, 'new')"); },
         "SELECT COUNT(*) FROM Estimates WHERE EstimateNumber = 900"},
        {"update", [](Connection& c) { c.Execute("UPDATE Estimates SET Comments = 'x' WHERE EstimateNumber = 3"); },
         "SELECT COUNT(*) FROM Estimates WHERE Comments = 'x'"},
        {"delete", [](Connection& c) { c.Execute("DELETE FROM Estimates WHERE EstimateNumber < 299"); },
         "SELECT COUNT(*) = 1 FROM Estimates"},
        {"create table", [](Connection& c) { c.Execute("CREATE TABLE Waste (EstimateNumber Integer)"); },
         "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Waste'"},
        {"numbered table with its trigger",
         [](Connection& c) { c.Execute("CREATE TABLE Notes (NoteNumber Counter, Note Memo)"); },
         "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Notes'"},
        {"column added", [](Connection& c) { c.Execute("ALTER TABLE Estimates ADD COLUMN VehEng Text(12)"); },
         "SELECT COUNT(*) FROM pragma_table_info('Estimates') WHERE name = 'VehEng'"},
        {"column type changed", [](Connection& c) { c.Execute("ALTER TABLE Estimates ALTER COLUMN Comments Text(50)"); },
         "SELECT COUNT(*) FROM pragma_table_info('Estimates') WHERE name = 'Comments' AND type = 'TEXT(50)'"},
        {"row written back",
         [](Connection& c) {
             data::Recordset rs = c.OpenTable("select * from Estimates where EstimateNumber = 4");
             rs["Comments"] = "written back";
             rs.Update();
         },
         "SELECT COUNT(*) FROM Estimates WHERE Comments = 'written back'"},
        {"hidden key", [](Connection& c) { c.AddHiddenKey("Estimates"); },
         "SELECT COUNT(*) FROM pragma_table_info('Estimates') WHERE name = 'HiddenKey'"},
        {"pragma setting", [](Connection& c) { c.Execute("PRAGMA user_version = 7"); },
         "SELECT user_version = 7 FROM pragma_user_version"},
        {"inside a transaction",
         [](Connection& c) {
             c.BeginTrans();
             try {
                 c.Execute("INSERT INTO Estimates VALUES (901, 'in one')");
                 c.CommitTrans();
             } catch (...) {
                 c.RollbackTrans();
                 throw;
             }
         },
         "SELECT COUNT(*) FROM Estimates WHERE EstimateNumber = 901"},
    };
    for (const bool refused : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (refused ? ", refused" : ", sound"));
            Shop shop;
            const std::string bytes = ReadFileBytes(shop.path);
            Connection conn;
            conn.Open(shop.path);
            HeldCheck check;
            conn.CheckBeside(check.Check());

            EXPECT_EQ(conn.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 300);
            EXPECT_TRUE(conn.TableExists("Estimates"));
            conn.BeginTrans();
            conn.RollbackTrans();
            std::future<std::pair<int, std::string>> change =
                std::async(std::launch::async, [&] { return Outcome([&] { c.change(conn); }); });
            EXPECT_EQ(change.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
                << "changed before the check answered";
            check.answer.set_value(refused ? kRefused : "");
            const auto [number, description] = change.get();
            if (refused) {
                EXPECT_EQ(number, data::ErrDamagedDatabase) << description;
                EXPECT_EQ(description, kRefused);
                EXPECT_FALSE(conn.InTransaction());
                EXPECT_EQ(ReadFileBytes(shop.path), bytes);
                EXPECT_FALSE(std::filesystem::exists(shop.journal));
                for (int call = 0; call < 2; ++call)
                    EXPECT_EQ(Outcome([&] { conn.AwaitCheck(); }).first, data::ErrDamagedDatabase);
                EXPECT_EQ(Outcome([&] { c.change(conn); }).first, data::ErrDamagedDatabase);
                EXPECT_EQ(ReadFileBytes(shop.path), bytes);
            } else {
                EXPECT_EQ(number, 0) << description;
                EXPECT_NO_THROW(conn.AwaitCheck());
                EXPECT_EQ(conn.Execute(c.made).Fields(0).Long(), 1);
            }
        }
    }
}

// A read that fails while the check runs may be failing on the damage: it waits for the
// answer and then tells the damage, or its own error when the file is sound.
TEST(DatabaseCheckBeside, AFailureWhileTheCheckRunsIsToldAsTheDamageItFound) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "sound");
        Shop shop;
        Connection conn;
        conn.Open(shop.path);
        HeldCheck check;
        conn.CheckBeside(check.Check());
        std::future<std::pair<int, std::string>> read = std::async(std::launch::async, [&] {
            return Outcome([&] { conn.Execute("SELECT * FROM Checklist"); });
        });
        EXPECT_EQ(read.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        check.answer.set_value(refused ? kRefused : "");
        const auto [number, description] = read.get();
        if (refused) {
            EXPECT_EQ(number, data::ErrDamagedDatabase);
            EXPECT_EQ(description, kRefused);
        } else {
            EXPECT_EQ(number, data::ErrDatabase);
            EXPECT_EQ(description, "no such table: Checklist");
        }
    }
}

// SQLite's own check run beside: the opening of a file whose table page is overwritten
// returns, its reads of other pages go on, its first write and the answer tell the damage,
// and the file is as it was. A sound file opened so takes its writes.
TEST(DatabaseCheckBeside, SQLitesCheckBesideTheReadsRefusesADamagedFileAtItsFirstWrite) {
    {
        Shop shop;
        std::string b = ReadFileBytes(shop.path);
        for (size_t i = 2 * kPage; i < 2 * kPage + 64; ++i) b[i] = '\x7f';
        WriteFileBytes(shop.path, b);
        Connection conn;
        ASSERT_NO_THROW(data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads));
        EXPECT_TRUE(conn.TableExists("Estimates"));
        const auto [number, description] = Outcome([&] { conn.Execute("CREATE TABLE Waste (A Integer)"); });
        EXPECT_EQ(number, data::ErrDamagedDatabase);
        EXPECT_EQ(description.rfind("XVSched.mdb is damaged: SQLite's check finds \"", 0), 0u) << description;
        const auto answer = Outcome([&] { conn.AwaitCheck(); });
        EXPECT_EQ(answer.first, data::ErrDamagedDatabase);
        EXPECT_EQ(answer.second, description);
        EXPECT_EQ(ReadFileBytes(shop.path), b);
    }
    {
        Shop shop;
        Connection conn;
        data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
        conn.Execute("DELETE FROM Estimates WHERE EstimateNumber >= 100");
        EXPECT_NO_THROW(conn.AwaitCheck());
        EXPECT_EQ(conn.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 100);
    }
}

// A check started ahead of the opening is taken over by it: a damaged file is refused at
// its answer and left as it was, a sound one (named in other letters) opens and takes its
// writes. Nothing is started for a file that is missing or no SQLite file, so a database
// put there later is checked by its own opening.
TEST(DatabaseCheckBeside, ACheckStartedAheadIsTakenOverByTheOpening) {
    {
        Shop shop;
        std::string b = ReadFileBytes(shop.path);
        for (size_t i = 2 * kPage; i < 2 * kPage + 64; ++i) b[i] = '\x7f';
        WriteFileBytes(shop.path, b);
        data::CheckAhead(shop.dir + "/xvsched.MDB");
        Connection conn;
        data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
        const auto [number, description] = Outcome([&] { conn.AwaitCheck(); });
        EXPECT_EQ(number, data::ErrDamagedDatabase);
        EXPECT_EQ(description.rfind("XVSched.mdb is damaged: SQLite's check finds \"", 0), 0u) << description;
        EXPECT_EQ(ReadFileBytes(shop.path), b);
    }
    {
        Shop shop;
        data::CheckAhead(shop.dir + "/XVSCHED.mdb");
        Connection conn;
        data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
        conn.Execute("DELETE FROM Estimates WHERE EstimateNumber >= 10");
        EXPECT_NO_THROW(conn.AwaitCheck());
        EXPECT_EQ(conn.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 10);
    }
    {
        Shop shop;
        const std::string sound = ReadFileBytes(shop.path);
        std::filesystem::remove(shop.path);
        data::CheckAhead(shop.path);
        WriteFileBytes(shop.path, std::string(4096, 'J'));
        data::CheckAhead(shop.path);
        WriteFileBytes(shop.path, sound);
        Connection conn;
        data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
        EXPECT_NO_THROW(conn.AwaitCheck());
        EXPECT_EQ(conn.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 300);
    }
}

// SQLite's plain check of the file at `path`, on a connection of SQLite's defaults.
std::string PlainQuickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer = "no answer";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

// Runs `before` on a connection of SQLite's own to the file at `path`, then the statements.
void RunSql(const std::string& path, const std::vector<std::string>& statements,
            const std::function<void(sqlite3*)>& before = {}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (before) before(db);
    for (const std::string& sql : statements)
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void PutBe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// A check a launcher started for the program it becomes (CheckAheadForNextProgram, then an
// exec, which keeps the process) is taken over by that program's CheckAhead and opening: a
// file the check found damaged is refused with what it found (even when mended since: the
// answer is the check's) and left as it was, a sound one opens and takes writes. A check
// whose child ended without an answer, or that names another process, is not trusted: the
// file is checked here. The name is gone once looked at.
TEST(DatabaseCheckBeside, ACheckHandedOverByALauncherIsTakenOverOrDoneAgain) {
    enum class Handover { Started, ChildWithoutAnswer, OtherProcess };
    struct Case {
        const char* name;
        Handover handover;
        bool damaged, mendedAfterTheCheck;
    };
    const Case cases[] = {
        {"damaged", Handover::Started, true, false},
        {"damaged, mended after the check", Handover::Started, true, true},
        {"sound", Handover::Started, false, false},
        {"child ended without an answer, damaged", Handover::ChildWithoutAnswer, true, false},
        {"child ended without an answer, sound", Handover::ChildWithoutAnswer, false, false},
        {"another process's check, damaged", Handover::OtherProcess, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop;
        const std::string sound = ReadFileBytes(shop.path);
        std::string b = sound;
        if (c.damaged) {
            for (size_t i = 2 * kPage; i < 2 * kPage + 64; ++i) b[i] = '\x7f';
            WriteFileBytes(shop.path, b);
        }
        const std::string found = c.damaged ? PlainQuickCheck(shop.path) : "ok";
        if (c.handover == Handover::Started) {
            data::CheckAheadForNextProgram(shop.dir + "/xvsched.MDB");
            const char* named = std::getenv(data::kHandedOverCheck);
            ASSERT_NE(named, nullptr);
            if (c.mendedAfterTheCheck) {
                int fd = -1;
                pid_t child = -1;
                std::istringstream(named) >> fd >> child;
                siginfo_t ended{};
                ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
                WriteFileBytes(shop.path, b = sound);
            }
        } else {
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t child = ::fork();
            if (child == 0) ::_exit(0);
            ::close(fds[1]);
            const pid_t launcher = c.handover == Handover::OtherProcess ? ::getpid() + 1 : ::getpid();
            const std::string handover = std::to_string(fds[0]) + " " + std::to_string(child) + " " +
                                         std::to_string(launcher) + " " + shop.path;
            ::setenv(data::kHandedOverCheck, handover.c_str(), 1);
            if (c.handover == Handover::OtherProcess) {
                ::close(fds[0]);
                ::waitpid(child, nullptr, 0);
            }
        }
        data::CheckAhead(shop.path);
        EXPECT_EQ(std::getenv(data::kHandedOverCheck), nullptr);
        Connection conn;
        data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
        if (c.damaged) {
            const auto [number, description] = Outcome([&] { conn.AwaitCheck(); });
            EXPECT_EQ(number, data::ErrDamagedDatabase);
            EXPECT_EQ(description, "XVSched.mdb is damaged: SQLite's check finds \"" + found + "\".");
            conn.Close();
            EXPECT_EQ(ReadFileBytes(shop.path), b);
        } else {
            conn.Execute("DELETE FROM Estimates WHERE EstimateNumber >= 10");
            EXPECT_NO_THROW(conn.AwaitCheck());
            EXPECT_EQ(conn.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 10);
        }
        // No child of the handover is left to reap.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    }
}

// The check started ahead on a file of many more pages than its cache holds finds what SQLite's
// plain check finds, whichever of its passes finds it: a tree's page overwritten near the end
// (the walk of the trees), a row breaking its table's NOT NULL (the reading of the rows, after
// the walk), a page no tree uses and a free-page count that is wrong (the count of the pages,
// at the end). A sound file of that size is not refused.
TEST(DatabaseCheckBeside, TheCheckAheadOfALargeFileFindsWhatSQLitesPlainCheckFinds) {
    struct Case {
        const char* name;
        std::function<void(Shop&)> damage;
    };
    const Case cases[] = {
        {"sound", [](Shop&) {}},
        {"a page near the end overwritten",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path);
             const size_t page = b.size() / kPage - 3;
             for (size_t i = page * kPage; i < page * kPage + 64; ++i) b[i] = '\x7f';
             WriteFileBytes(s.path, b);
         }},
        {"a row breaking its table's NOT NULL",
         [](Shop& s) {
             // The last row holds a NULL, then the table's declaration forbids it.
             std::string sql;
             RunSql(s.path, {"INSERT INTO Estimates VALUES (99999, NULL)", "PRAGMA writable_schema = ON"},
                    [&](sqlite3* db) {
                 sqlite3_stmt* st = nullptr;
                 ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'Estimates'", -1, &st, nullptr),
                           SQLITE_OK);
                 ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
                 sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                 sqlite3_finalize(st);
             });
             ASSERT_EQ(sql.back(), ')');
             sql.insert(sql.size() - 1, " NOT NULL");
             RunSql(s.path, {"PRAGMA writable_schema = ON",
                             "UPDATE sqlite_master SET sql = '" + sql + "' WHERE name = 'Estimates'"});
         }},
        {"a page no tree uses",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path) + std::string(kPage, '\0');
             PutBe32(b, 28, static_cast<uint32_t>(b.size() / kPage));
             WriteFileBytes(s.path, b);
         }},
        {"a wrong free-page count",
         [](Shop& s) {
             std::string b = ReadFileBytes(s.path);
             PutBe32(b, 36, 3);
             WriteFileBytes(s.path, b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop;
        {
            Connection grow;
            grow.Open(shop.path);
            grow.BeginTrans();
            for (int i = 0; i < 3000; ++i)
                grow.Execute("INSERT INTO Estimates VALUES (?, ?)", {data::Value(1000 + i), data::Value(std::string(900, 'a' + i % 26))});
            grow.Execute("CREATE INDEX ByComments ON Estimates (Comments)");
            grow.CommitTrans();
        }
        c.damage(shop);
        if (::testing::Test::HasFatalFailure()) return;
        const std::string bytes = ReadFileBytes(shop.path);
        ASSERT_GT(bytes.size(), 1000 * kPage);
        const std::string plain = PlainQuickCheck(shop.path);
        data::CheckAhead(shop.path);
        Connection conn;
        ASSERT_NO_THROW(data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads));
        const auto [number, description] = Outcome([&] { conn.AwaitCheck(); });
        if (plain == "ok") {
            EXPECT_EQ(number, 0) << description;
        } else {
            EXPECT_EQ(number, data::ErrDamagedDatabase);
            EXPECT_EQ(description, "XVSched.mdb is damaged: SQLite's check finds \"" + plain + "\".");
        }
        EXPECT_EQ(std::string(c.name) == "sound", plain == "ok") << plain;
        conn.Close();
        EXPECT_EQ(ReadFileBytes(shop.path), bytes);
    }
}

// The scheduler's start beside another station committing large transactions: the check
// started ahead and the opening that takes it over must keep SQLite's locks on the file the
// whole time (a descriptor of it closed by anyone else in the process drops them, and the
// other station's commit then lands in the middle of the check, which calls the sound file
// damaged). None of the starts is refused, and the file stays sound.
TEST(DatabaseCheckBeside, StartsBesideAStationCommittingInBulkAreNeverRefused) {
    Shop shop;
    constexpr int Rows = 1500, Part = 3;
    {
        Connection c;
        c.Open(shop.path);
        c.BeginTrans();
        for (int i = 0; i < Rows; ++i)
            c.Execute("INSERT INTO Estimates VALUES (?, ?)", {data::Value(1000 + i), data::Value(std::string(900, 'b'))});
        c.CommitTrans();
    }
    const std::string stop = shop.dir + "/stop";
    testsupport::Channel started;
    const pid_t writer = testsupport::Spawn([&] {
        Connection c;
        c.Open(shop.path);
        // The other station's commits as quick as they come: the test is about the locks.
        c.Execute("PRAGMA synchronous = OFF");
        for (int round = 0; !std::filesystem::exists(stop); ++round) {
            // A third of the rows deleted and written again at another length: pages split,
            // merge and move.
            c.BeginTrans();
            c.Execute("DELETE FROM Estimates WHERE EstimateNumber >= 1000 AND (EstimateNumber - 1000) % ? = ?",
                      {data::Value(Part), data::Value(round % Part)});
            for (int i = round % Part; i < Rows; i += Part)
                c.Execute("INSERT INTO Estimates VALUES (?, ?)",
                          {data::Value(1000 + i), data::Value(std::string(100 + (i * 37 + round * 211) % 1400, 'c'))});
            c.CommitTrans();
            if (round == 0) started.Signal();
        }
        return true;
    });
    started.Await();
    struct StopAtEnd {
        std::string stop;
        ~StopAtEnd() { WriteFileBytes(stop, ""); }
    } stopAtEnd{stop};
    int refused = 0;
    std::string first;
    for (int start = 0; start < 100; ++start) {
        data::CheckAhead(shop.path);
        // The program sets up its windows meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(start % 10));
        Connection conn;
        const auto [number, description] = Outcome([&] {
            data::OpenConvertingJet(conn, shop.path, data::CheckInside::BesideReads);
            conn.Execute("SELECT COUNT(*) FROM Estimates").Close();
            conn.AwaitCheck();
        });
        if (number != 0 && refused++ == 0) first = description;
    }
    WriteFileBytes(stop, "");
    EXPECT_EQ(testsupport::Join(writer), 0);
    EXPECT_EQ(refused, 0) << first;
    Connection c;
    c.Open(shop.path);
    EXPECT_EQ(c.Execute("PRAGMA integrity_check").Fields(0).Text(), "ok");
    EXPECT_EQ(c.Execute("SELECT COUNT(*) FROM Estimates").Fields(0).Long(), 300 + Rows);
}

} // namespace
