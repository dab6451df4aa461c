// platform/data/DatabaseCheck_test.cpp -- damaged SQLite files refused at opening and left as
// they were; a journal SQLite can roll back is rolled back.
#include "platform/data/DatabaseCheck.h"

#include "platform/basic/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/JetConversion.h"
#include "platform/os/LimitedChild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "testing/FileBytes.h"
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

} // namespace
