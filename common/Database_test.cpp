// The database connection, the schema upgrade of an old database, the one-time copy of the
// follow-up file and the database a new data directory is delivered with.
#include "common/Database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "common/NewDataDir.h"
#include "common/TestSupport.h"

namespace common {
namespace {

// One record of ZRFOLLOW.DAT as the follow-up windows write it.
struct FollowUp {
    // Zero marks a freed slot and any other value a used one: Brakes carries 255 and is copied
    // just as Oil is with 1.
    uint8_t inUse;
    int32_t customer;
    std::string vin, lic;
    int32_t generated;
    int16_t cnt;
    int32_t workorder, dueBack, mileageDue, lastReminded;
    std::string descr;
    int32_t mechanic, hours, shopRate, extended;
};

// Lays the fields at fixed byte offsets with no alignment gaps, in a record filled with zeros
// beforehand. The long description runs from 59 to 571, so the mechanic starts at 572, and the
// last field put here ends at byte 596.
std::string FollowUpBytes(const FollowUp& f) {
    std::string b(FollowUpRecSize, '\0');
    basic::PutU8(b, 0, f.inUse);
    basic::PutI32(b, 1, f.customer);
    // The two short texts are filled differently: the VIN keeps the default filler, zero bytes,
    // while the licence is padded with blanks. The copy test expects both fillers in the database.
    basic::PutText(b, 5, 21, f.vin);
    basic::PutText(b, 26, 11, f.lic, ' ');
    basic::PutI32(b, 37, f.generated);
    basic::PutI16(b, 41, f.cnt);
    basic::PutI32(b, 43, f.workorder);
    basic::PutI32(b, 47, f.dueBack);
    basic::PutI32(b, 51, f.mileageDue);
    basic::PutI32(b, 55, f.lastReminded);
    basic::PutText(b, 59, 513, f.descr, ' ');
    basic::PutI32(b, 572, f.mechanic);
    basic::PutI32(b, 576, f.hours);
    basic::PutI32(b, 580, f.shopRate);
    basic::PutI32(b, 584, f.extended);
    basic::PutI32(b, 588, 777); // the two fields the copy does not read
    basic::PutI32(b, 592, 888);
    return b;
}

// The numbers differ from one another, so a copy that exchanged two columns would fail the test.
// The extended amount agrees with the other two: 150 * 6500 / 100 = 9750.
const FollowUp Oil{1, 42, "1HGCM82633A004352", "ABC123", 739000, 2, 1001, 739090, 45000, 739010,
                   "Oil change", 7, 150, 6500, 9750};
// Its fields are filled in although the slot is free, so only the first byte can be the reason for
// leaving it out.
const FollowUp Freed{0, 43, "FREEDVIN", "XYZ", 1, 1, 1002, 1, 1, 1, "freed", 1, 1, 1, 1};
const FollowUp Brakes{255, 44, "2T1BR32E15C123456", "", 739100, 0, 1003, 739200, 0, 0,
                      "Brake check", 3, 50, 7000, 3500};

// Each helper opens a connection of its own on Quorlix.mdb, so it sees what is in the file and not
// what the program's shared connection holds. That shared connection and DbPresent outlive a test,
// which is why ResetDatabase runs on both sides of it.
class DatabaseTest : public test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        ResetDatabase();
    }
    void TearDown() override {
        // The shared connection is dropped while the data directory's fixture still stands, the
        // reverse of the order in SetUp.
        ResetDatabase();
        DataDirTest::TearDown();
    }

    // An older release's database: the payroll tables with the given column lists only.
    void MakeOldDatabase(const std::string& infoColumns, const std::string& histColumns) {
        data::Connection db;
        // The file is not there yet when this is called, hence the second argument, which the
        // reading helpers leave out. A caller that loops has to remove the old file first, or
        // CREATE TABLE meets tables that exist.
        db.Open(Path("Quorlix.mdb"), true);
        db.Execute("CREATE TABLE EmpPRInfo (" + infoColumns + ")");
        db.Execute("CREATE TABLE EmpPRHist (" + histColumns + ")");
    }

    // Gives the names in column order. HiddenKey does not show up in these lists even where the
    // table has it, so the tests ask for it through HasHiddenKey.
    std::vector<std::string> Columns(const std::string& table) {
        data::Connection db;
        db.Open(Path("Quorlix.mdb"));
        std::vector<std::string> names;
        for (const data::ColumnInfo& c : db.TableColumns(table)) names.push_back(c.Name);
        return names;
    }

    // Tables in the order they were created, and the whole schema text.
    std::vector<std::string> Tables() {
        data::Connection db;
        db.Open(Path("Quorlix.mdb"));
        // SQLite adds a row to sqlite_master for each new table, so rowid order is creation order.
        // A table that is rebuilt gets a new row and moves to the end. The name test leaves out
        // SQLite's internal tables.
        data::Recordset rs = db.Execute(
            "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by rowid");
        std::vector<std::string> names;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) names.push_back(rs["name"].Text());
        return names;
    }
    bool HasHiddenKey(const std::string& table) {
        data::Connection db;
        db.Open(Path("Quorlix.mdb"));
        return db.Execute("select count(*) as n from pragma_table_info(?) where name = 'HiddenKey' and pk = 1",
                          {data::Value(table)})["n"].Long() == 1;
    }
    std::string Schema() {
        data::Connection db;
        db.Open(Path("Quorlix.mdb"));
        // Joins the statements of all schema objects into one text, so any added or altered table
        // changes the result. Rows without a statement, such as automatic indexes, are null and
        // group_concat passes over them.
        data::Recordset rs = db.Execute("select group_concat(sql, ';') as s from sqlite_master");
        return rs["s"].Text();
    }
    long FollowUpRows() {
        data::Connection db;
        db.Open(Path("Quorlix.mdb"));
        return db.Execute("select * from FollowUps").RecordCount();
    }
};

TEST_F(DatabaseTest, WithoutTheDatabaseFileNothingIsTouched) {
    WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Oil));
    OpenDatabase();
    // A missing Quorlix.mdb means working without a database. OpenDatabase does not create one,
    // even with a follow-up file waiting to be copied.
    EXPECT_FALSE(DbPresent);
    EXPECT_FALSE(Exists("Quorlix.mdb"));
    EXPECT_EQ(ReadBytes("ZRFOLLOW.DAT"), FollowUpBytes(Oil));
}

TEST_F(DatabaseTest, OldDatabaseGetsTablesInOrderAndFollowUpsInFileOrder) {
    MakeOldDatabase("EmployeeNumber Integer,AdditionalFederal Integer",
                    "EmployeeNumber Integer,PayrollDate Text(10)");
    // The free slot lies between the two used ones, so the ids show that numbering counts copied
    // records and not slots: Brakes is the third record but gets FollowUpId 2.
    WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Oil) + FollowUpBytes(Freed) + FollowUpBytes(Brakes));
    OpenDatabase();
    ASSERT_TRUE(DbPresent);

    // The payroll tables, given their hidden keys last, are rebuilt after the new tables.
    EXPECT_EQ(Tables(), (std::vector<std::string>{"FollowUps", "RepairCodes", "Customers",
                                                  "EmpPRInfo", "EmpPRHist"}));
    EXPECT_TRUE(HasHiddenKey("EmpPRInfo"));
    EXPECT_TRUE(HasHiddenKey("EmpPRHist"));
    EXPECT_EQ(Columns("FollowUps"),
              (std::vector<std::string>{"FollowUpId", "WorkorderNumber", "DateDueBack",
                                        "MileageDueBack", "CustomerNumber", "VIN", "Lic",
                                        "DateGenerated", "DateLastReminded", "Cnt", "Descr",
                                        "MechanicNumber", "Hours", "ShopRate", "ExtendedLabor",
                                        "Selected", "Status"}));
    EXPECT_EQ(Columns("RepairCodes"),
              (std::vector<std::string>{"RepairCodeId", "RepairCode", "RepairCodeDesc"}));
    EXPECT_EQ(Columns("Customers"), (std::vector<std::string>{"CustomerNumber", "EmailAddress"}));

    data::Connection db;
    db.Open(Path("Quorlix.mdb"));
    data::Recordset rs = db.Execute("select * from FollowUps order by FollowUpId");
    ASSERT_EQ(rs.RecordCount(), 2); // the free slot is skipped
    rs.MoveFirst();
    EXPECT_EQ(rs["FollowUpId"].Long(), 1);
    EXPECT_EQ(rs["WorkorderNumber"].Long(), 1001);
    EXPECT_EQ(rs["DateDueBack"].Long(), 739090);
    EXPECT_EQ(rs["MileageDueBack"].Long(), 45000);
    EXPECT_EQ(rs["CustomerNumber"].Long(), 42);
    // 17 characters and 4 zero bytes make the field's 21. The length has to be given, because a
    // string built from the literal alone would end at the first zero byte.
    EXPECT_EQ(rs["VIN"].Text(), std::string("1HGCM82633A004352\0\0\0\0", 21)); // filler kept
    // Six characters and five blanks: the field's full 11 bytes are stored untrimmed.
    EXPECT_EQ(rs["Lic"].Text(), "ABC123     ");
    EXPECT_EQ(rs["DateGenerated"].Long(), 739000);
    EXPECT_EQ(rs["DateLastReminded"].Long(), 739010);
    EXPECT_EQ(rs["Cnt"].Long(), 2);
    EXPECT_EQ(rs["Descr"].Text().size(), 513u);
    EXPECT_EQ(rs["Descr"].Text().substr(0, 11), "Oil change ");
    EXPECT_EQ(rs["MechanicNumber"].Long(), 7);
    EXPECT_EQ(rs["Hours"].Long(), 150);
    EXPECT_EQ(rs["ShopRate"].Long(), 6500);
    EXPECT_EQ(rs["ExtendedLabor"].Long(), 9750);
    // Selected and Status have no counterpart in the record, so a copied follow-up starts with
    // false and 0.
    EXPECT_FALSE(rs["Selected"].Bool());
    EXPECT_EQ(rs["Status"].Long(), 0);
    rs.MoveNext();
    EXPECT_EQ(rs["FollowUpId"].Long(), 2);
    EXPECT_EQ(rs["WorkorderNumber"].Long(), 1003);
    EXPECT_EQ(rs["CustomerNumber"].Long(), 44);

    // The file is only read, and released.
    EXPECT_EQ(ReadBytes("ZRFOLLOW.DAT"), FollowUpBytes(Oil) + FollowUpBytes(Freed) + FollowUpBytes(Brakes));
    files::File f = files::File::Open(Path("ZRFOLLOW.DAT"), files::Mode::Binary,
                                      files::Access::ReadWrite, files::Lock::ReadWrite);
    EXPECT_TRUE(f.IsOpen());
}

// Which payroll columns the upgrade adds, by what the old tables have. The probes compare
// names with letter case: "netpay" is not NetPay, so its ALTER fails and the other three run.
struct ColumnCase {
    // The column lists handed to MakeOldDatabase, followed by the names expected after the
    // upgrade, in column order.
    const char* info;
    const char* hist;
    std::vector<std::string> infoAfter;
    std::vector<std::string> histAfter;
};

TEST_F(DatabaseTest, PayrollColumnsAddedByCaseSensitiveProbes) {
    // The two columns of EmpPRInfo are probed one by one, so a table with PrintSSN gains only
    // PartsCommRate. EmpPRHist is probed for NetPay alone: where it exists nothing is added, as
    // the last case shows with StateWH and LocalWH still absent. SQLite itself ignores letter case
    // in column names, which is why adding NetPay beside "netpay" fails.
    const std::vector<ColumnCase> cases = {
        {"EmployeeNumber Integer", "EmployeeNumber Integer",
         {"EmployeeNumber", "PartsCommRate", "PrintSSN"},
         {"EmployeeNumber", "NetPay", "FedWH", "StateWH", "LocalWH"}},
        {"EmployeeNumber Integer,PrintSSN YesNo", "EmployeeNumber Integer,NetPay Integer",
         {"EmployeeNumber", "PrintSSN", "PartsCommRate"},
         {"EmployeeNumber", "NetPay"}},
        {"EmployeeNumber Integer,PartsCommRate Integer", "EmployeeNumber Integer,netpay Integer",
         {"EmployeeNumber", "PartsCommRate", "PrintSSN"},
         {"EmployeeNumber", "netpay", "FedWH", "StateWH", "LocalWH"}},
        {"EmployeeNumber Integer,partscommrate Integer,PrintSSN YesNo",
         "EmployeeNumber Integer,NetPay Integer,FedWH Integer",
         {"EmployeeNumber", "partscommrate", "PrintSSN"},
         {"EmployeeNumber", "NetPay", "FedWH"}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::string(c.info) + " / " + c.hist);
        // The database must be let go before its file is removed, and the removal gives each case
        // a new file for its CREATE TABLE statements.
        ResetDatabase();
        files::CloseAll();
        std::filesystem::remove(Path("Quorlix.mdb"));
        MakeOldDatabase(c.info, c.hist);
        OpenDatabase();
        EXPECT_EQ(Columns("EmpPRInfo"), c.infoAfter);
        EXPECT_EQ(Columns("EmpPRHist"), c.histAfter);
    }
}

TEST_F(DatabaseTest, SecondStartChangesNothingAndNeverCopiesAgain) {
    MakeOldDatabase("EmployeeNumber Integer", "EmployeeNumber Integer");
    WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Oil));
    OpenDatabase();
    // Taken after the first start, when the upgrade is complete, so the later comparison covers
    // the second start alone.
    const std::string schema = Schema();
    ASSERT_EQ(FollowUpRows(), 1);

    // The file now holds one record more, so a second copy would show as two or three rows instead
    // of one.
    WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Oil) + FollowUpBytes(Brakes));
    // Stands for ending the program: the next OpenDatabase starts as a new run would, on the same
    // files.
    ResetDatabase();
    OpenDatabase();
    EXPECT_TRUE(DbPresent);
    EXPECT_EQ(Schema(), schema);
    EXPECT_EQ(FollowUpRows(), 1);
}

TEST_F(DatabaseTest, MissingOrEmptyFollowUpFileGivesEmptyTable) {
    // Both ways to have nothing to copy must still leave a FollowUps table, here read back with no
    // rows.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "all slots free" : "file missing");
        ResetDatabase();
        // Removing a file that is not there is no error, so the first round needs no special case.
        std::filesystem::remove(Path("Quorlix.mdb"));
        std::filesystem::remove(Path("ZRFOLLOW.DAT"));
        MakeOldDatabase("EmployeeNumber Integer", "EmployeeNumber Integer");
        if (present) WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Freed) + FollowUpBytes(Freed));
        OpenDatabase();
        EXPECT_EQ(FollowUpRows(), 0);
        EXPECT_TRUE(Exists("ZRFOLLOW.DAT")); // the open creates an absent file, empty
        EXPECT_EQ(ReadBytes("ZRFOLLOW.DAT").size(), present ? 2u * FollowUpRecSize : 0u);
    }
}

// ZRFOLLOW.DAT held by another workstation at the first start-up: silent, the rest of the
// upgrade runs, and no table is left behind empty, so the next start-up copies the file.
TEST_F(DatabaseTest, FollowUpFileHeldElsewhereIsCopiedAtTheNextStart) {
    MakeOldDatabase("EmployeeNumber Integer", "EmployeeNumber Integer");
    WriteBytes("ZRFOLLOW.DAT", FollowUpBytes(Oil) + FollowUpBytes(Brakes));
    {
        // The lock shuts out other opens for reading and writing. The inner block ends its life
        // before the second OpenDatabase, which then gets at the file.
        files::File other = files::File::Open(Path("ZRFOLLOW.DAT"), files::Mode::Binary,
                                              files::Access::Read, files::Lock::ReadWrite);
        OpenDatabase(); // no message: the headless backend would fail the test
    }
    // FollowUps is absent, not empty. An existing table is the sign that the copy has been done,
    // so an empty one left here would keep the two records out for good.
    EXPECT_EQ(Tables(), (std::vector<std::string>{"RepairCodes", "Customers", "EmpPRInfo", "EmpPRHist"}));
    ResetDatabase();
    OpenDatabase();
    EXPECT_EQ(FollowUpRows(), 2);
    // A third start, now with the table in place, must not add the records again.
    ResetDatabase();
    OpenDatabase();
    EXPECT_EQ(FollowUpRows(), 2); // copied once only
}

TEST_F(DatabaseTest, UnreadableDatabaseStaysPresentAndFailsSilently) {
    WriteBytes("QUORLIX.MDB", "this is not a database file at all, not even close to one....");
    OpenDatabase();
    // DbPresent stays true although the content is no database, and no message is announced to the
    // test's user interface. The damaged files of the next test are told and turn it off instead.
    EXPECT_TRUE(DbPresent);
}

// A damaged Quorlix.mdb is told and left as it was; the program goes on without it.
TEST_F(DatabaseTest, DamagedDatabaseIsToldAndLeftAsItWas) {
    // Each entry pairs a phrase the message must contain with the act that causes it. Cutting 10
    // bytes leaves the file short of a whole number of pages, and the second act puts a journal
    // without a valid header beside an intact database. The journal entry has to stay last, since
    // the check after the loop reads the file it leaves.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"its last page is cut short", [this] {
             const std::string b = ReadBytes("Quorlix.mdb");
             WriteBytes("Quorlix.mdb", b.substr(0, b.size() - 10));
         }},
        {"is not one SQLite can roll back", [this] { WriteBytes("Quorlix.mdb-journal", std::string(2048, '\x33')); }},
    };
    for (const auto& [told, damage] : damages) {
        SCOPED_TRACE(told);
        ResetDatabase();
        std::filesystem::remove(Path("Quorlix.mdb"));
        // SQLite takes a journal by its name as belonging to the database beside it, so one left
        // from an earlier round would spoil the new file made below.
        std::filesystem::remove(Path("Quorlix.mdb-journal"));
        MakeOldDatabase("EmployeeNumber Integer", "EmployeeNumber Integer");
        damage();
        // Read after the damage, so the later comparison shows that OpenDatabase neither repaired
        // nor shortened the file.
        const std::string bytes = ReadBytes("Quorlix.mdb");
        ui_.ExpectMsgBox([&](const ui::Message& m) {
            // A search from the end limited to position 0 finds the text only at the very start of
            // the prompt.
            EXPECT_EQ(m.Prompt.rfind("The database Quorlix.mdb is damaged: ", 0), 0u) << m.Prompt;
            EXPECT_NE(m.Prompt.find(told), std::string::npos) << m.Prompt;
            EXPECT_NE(m.Prompt.find("It is left unchanged. The program starts without it"), std::string::npos);
            return ui::vbOK;
        });
        OpenDatabase();
        EXPECT_FALSE(DbPresent);
        EXPECT_EQ(ReadBytes("Quorlix.mdb"), bytes);
    }
    EXPECT_EQ(ReadBytes("Quorlix.mdb-journal"), std::string(2048, '\x33'));
}

TEST_F(DatabaseTest, NewDataDirectoryIsDeliveredWithThePayrollTables) {
    const std::string dir = dir_ + "/new";
    std::string error;
    ASSERT_TRUE(CreateDataDir(dir, error)) << error;
    // From here on Path, and with it Tables, Columns and HasHiddenKey, looks in the new directory.
    DataDir = dir + "/";
    EXPECT_EQ(Tables(), (std::vector<std::string>{"EmpPRInfo", "EmpPRHist"}));
    EXPECT_EQ(Columns("EmpPRInfo"), (std::vector<std::string>{"EmployeeNumber", "AdditionalFederal",
                                                              "AdditionalState", "AdditionalLocal"}));
    EXPECT_EQ(Columns("EmpPRHist"),
              (std::vector<std::string>{"EmployeeNumber", "PayrollDate", "AdditionalFederal",
                                        "AdditionalState", "AdditionalLocal"}));

    EXPECT_TRUE(HasHiddenKey("EmpPRInfo"));
    EXPECT_TRUE(HasHiddenKey("EmpPRHist"));

    // ... so that the first start has the whole upgrade to do.
    OpenDatabase();
    // The payroll tables stay in front here, unlike in the upgrade of an old database: they
    // already have their hidden keys and need no rebuilding.
    EXPECT_EQ(Tables(), (std::vector<std::string>{"EmpPRInfo", "EmpPRHist", "FollowUps",
                                                  "RepairCodes", "Customers"}));
    // The four delivered columns and PartsCommRate and PrintSSN make 6. The history has its five
    // and the four that come with NetPay, which makes 9.
    EXPECT_EQ(Columns("EmpPRInfo").size(), 6u);
    EXPECT_EQ(Columns("EmpPRHist").size(), 9u);

    // A database already there is never replaced.
    CreateDeliveredDatabase(DataDir + "quorlix.MDB");
    EXPECT_EQ(Tables().size(), 5u);
}

TEST_F(DatabaseTest, TableCommandsReachTheirTables) {
    MakeOldDatabase("EmployeeNumber Integer", "EmployeeNumber Integer");
    OpenDatabase();
    data::Recordset& rs = de2().Run("Customers");
    rs.AddNew();
    rs["CustomerNumber"] = 5;
    // An apostrophe would end a quoted text in an SQL statement. It comes back unchanged, so the
    // address travels as a value.
    rs["EmailAddress"] = "o'brien@example.com";
    rs.Update();
    rs.Close();
    // SelectQuery has to be given its text before it is run; the list passed to Run then fills the
    // question mark.
    de2().SetCommandText("SelectQuery", "select EmailAddress from Customers where CustomerNumber = ?");
    data::Recordset& found = de2().Run("SelectQuery", {data::Value(5)});
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found["EmailAddress"].Text(), "o'brien@example.com");
    for (const char* name : {"EmpPRInfo", "EmpPRHist", "FollowUps"})
        EXPECT_TRUE(de2().Run(name).IsOpen()) << name;
}

} // namespace
} // namespace common
