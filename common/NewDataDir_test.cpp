// newdatadir's initialiser.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/data/Connection.h"

#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/Passwords.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/TestSupport.h"
#include "common/Version.h"

using namespace common;

// Runs the initialiser on scratch folders and checks the result both as raw bytes on disk and
// through the loaders the program itself uses. The fixture adds nothing to its base, which
// supplies dir_ and the file helpers. The loaders read from the global DataDir and fill globals
// such as SysRec and DeptNames, so a test creates the directory first, then loads, then looks at
// the globals. Besides plain creation, the tests cover refusals and a run over the remains of an
// earlier one.
class ShellNewDataDirTest : public common::test::DataDirTest {};

TEST_F(ShellNewDataDirTest, MakesADirectoryThatReadsBackWithTheDefaults) {
    const std::string dir = dir_ + "/shop data";
    std::string error;
    ASSERT_TRUE(CreateDataDir(dir, error)) << error;
    // Loaders join DataDir and a file name directly (DataDir + "ZRPASSWD.DAT"), so the closing
    // slash is needed.
    DataDir = dir + "/";

    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT").size(), 1038u);
    EXPECT_EQ(ReadBytes("ZRSYSTAX.DAT").size(), 158u);
    // Twelve slots of 21 bytes; a slot of NULs decodes to an empty password.
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT"), std::string(252, '\0'));
    EXPECT_TRUE(Exists("ZRMAKMOD.DAT"));
    EXPECT_TRUE(Exists("CHECKLST.TXT"));

    GetSysRec(false);
    EXPECT_EQ(SysRec.company_name, "My Shop");
    EXPECT_EQ(SysRec.next_workorder_number, 1);
    EXPECT_EQ(SysRec.next_purchaseorder_number, 1);
    EXPECT_EQ(SysRec.next_customer_number, 1);
    EXPECT_EQ(SysRec.tax_rate[0], 0);
    EXPECT_EQ(TaxRec.fica_percent, 0);

    LoadPasswords();
    for (const std::string& p : PasswordRec.Password) EXPECT_EQ(p, "");
    EXPECT_EQ(GetFontFactor(), 1);
    std::string required;
    EXPECT_TRUE(CheckDataVersion(required));
    EXPECT_EQ(required, ProgramVersionText());
}

// The readers of System.ini find their keys, as in a shop's own directory, so that no start
// looks for a missing file or falls back on the system record.
TEST_F(ShellNewDataDirTest, SystemIniHoldsTheTagVersionAndThePostcardType) {
    std::string error;
    ASSERT_TRUE(CreateDataDir(dir_, error)) << error;
    GetSysRec(false);
    // Changed in memory after the load, so a result of 1 below must come from System.ini.
    SysRec.postcards_avery_5389 = 'N';
    SysRec.postcards_tractor_feed = 'Y'; // the fall-back would give 0
    EXPECT_EQ(GetPostcardsType(), 1);
    std::string section = "Inventory", version;
    ASSERT_TRUE(GetSysIniSetting(section, "InventoryTagVersion", version));
    EXPECT_EQ(version, "1");
    EXPECT_NE(ReadBytes("System.ini").find("InventoryTagVersion=1\r\n"), std::string::npos);
}

TEST_F(ShellNewDataDirTest, RefusesAFolderThatHoldsASystemFile) {
    // The lower-case name must count as ZRSYSTEM.DAT too, also where the file system tells case
    // apart.
    WriteBytes("zrsystem.dat", "mine");
    WriteBytes("ZRDEPART.DAT", "KEEP");
    std::string error;
    EXPECT_FALSE(CreateDataDir(dir_, error));
    EXPECT_NE(error.find("ZRSYSTEM.DAT"), std::string::npos);
    EXPECT_EQ(ReadBytes("zrsystem.dat"), "mine");
    EXPECT_FALSE(Exists("ZRSYSTAX.DAT"));
}

TEST_F(ShellNewDataDirTest, StartsWithShortListsOfDepartmentsAndManufacturers) {
    std::string error;
    ASSERT_TRUE(CreateDataDir(dir_, error)) << error;
    LoadDepartments();
    LoadManufacturers();
    EXPECT_EQ(DeptNames.size(), 8u);
    EXPECT_EQ(DeptNames[0], "ENGINE");
    EXPECT_EQ(ManufNames.size(), 7u);
    // In the list file's layout: 20-character fields, no line end.
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT").size(), 8u * 20);
    // The name is filled with 14 blanks to its 20 characters; eight such fields make the 160
    // bytes.
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT").substr(0, 20), "ENGINE              ");
}

TEST_F(ShellNewDataDirTest, AFolderThatCannotBeMadeIsRefusedInWords) {
    // A plain file in the place of a parent folder makes the creation fail whatever rights the
    // user has.
    WriteBytes("plainfile", "x");
    std::string error;
    EXPECT_FALSE(CreateDataDir(dir_ + "/plainfile/shop", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes("plainfile"), "x");
}

// What an earlier, cut run of the initialiser left in the databases' place: what holds no
// data yet is made again with every table; what may be a shop's is left byte for byte.
TEST_F(ShellNewDataDirTest, ARunAgainRemakesADatabaseWithoutDataAndKeepsAnyOther) {
    // The connection goes out of scope when the lambda returns, before CreateDataDir examines the
    // file.
    const auto sqlite = [&](const std::string& name, const std::vector<std::string>& statements) {
        data::Connection db;
        db.Open(Path(name), true);
        for (const std::string& sql : statements) db.Execute(sql);
    };
    struct Case {
        const char* left;
        std::function<void()> leave;
        bool remade;
    };
    // Rows decide, not tables: one empty table is remade, while a single row keeps the file even
    // though other tables are missing. The Jet header is given with its length of 20 because it
    // starts with a NUL, which would otherwise end the string at once.
    const Case cases[] = {
        {"an empty Quorlix.mdb", [&] { WriteBytes("Quorlix.mdb", ""); }, true},
        {"a Quorlix.mdb with one table, no rows",
         [&] { sqlite("Quorlix.mdb", {"CREATE TABLE EmpPRInfo (EmployeeNumber Integer)"}); }, true},
        {"an XVSched.mdb without tables", [&] { sqlite("XVSched.mdb", {"PRAGMA user_version = 1"}); }, true},
        {"a Quorlix.mdb with a row and a table missing",
         [&] {
             sqlite("Quorlix.mdb", {"CREATE TABLE EmpPRInfo (EmployeeNumber Integer)",
                                    "INSERT INTO EmpPRInfo VALUES (7)"});
         },
         false},
        {"a Jet Quorlix.mdb", [&] { WriteBytes("Quorlix.mdb", std::string("\0\1\0\0Standard Jet DB\0", 20) + "rows"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A run leaves both databases behind, and the name is found below by testing for
        // Quorlix.mdb first, so both go before a case puts down its own.
        for (const char* name : {"Quorlix.mdb", "XVSched.mdb"}) std::filesystem::remove(Path(name));
        c.leave();
        const std::string name = Exists("Quorlix.mdb") ? "Quorlix.mdb" : "XVSched.mdb";
        const std::string before = ReadBytes(name);
        std::string error;
        // From the second case on, other files of the run before are still there, and the
        // initialiser must succeed over them.
        ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
        if (c.remade) {
            data::Connection db;
            db.Open(Path(name));
            // Neither table is in what the cases leave, so finding it shows that the database was
            // made anew.
            EXPECT_TRUE(db.TableExists(name == "Quorlix.mdb" ? "EmpPRHist" : "SpecialDays"));
        } else {
            EXPECT_EQ(ReadBytes(name), before);
        }
        EXPECT_FALSE(Exists(name + ".new"));
        std::filesystem::remove(Path("ZRSYSTEM.DAT"));   // so that the next case runs again
    }
}
