// The scheduler's start: a new shop, the data directory and its questions, the update file,
// the database failures, a Jet XVSched.mdb, the technicians and the work-order print.
#include "scheduler/SchedStartUp.h"

#include <filesystem>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/settings/Ini.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/EnvTestSupport.h"
#include "common/Employees.h"
#include "common/NewDataDir.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/frmEnterDir.h"
#include "inventory/frmInvList.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"

namespace scheduler::test {
namespace {

using namespace common;
using common::test::EnvTest;

// Starts the scheduler on a newly made shop directory and checks what each way through the start
// leaves behind: globals, files, log lines and messages. SetUp stores the shop's path where
// CheckDataDir looks for it; a test then changes files or settings and calls StartScheduler. shop_
// keeps the path because the start rewrites DataDir. Messages and modal windows are queued on ui_
// beforehand, in the order the start will show them. A start leaves global state (the hidden part
// list, the update file, open databases), which TearDown undoes so that the next test can start
// afresh.
class SchedStartUpTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        // Both databases are let go before the new directory is made, so that nothing stays tied
        // to the files of an earlier test.
        ResetDatabase();
        ResetSchedDatabase();
        SetUpSchedulerProgram();
        std::string error;
        ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
        shop_ = DataDir;
        // Without this value CheckDataDir would open the directory dialog in each test that starts
        // the program.
        settings::SaveSetting("Quorlix", "Settings", "DataDir", shop_);
    }
    void TearDown() override {
        // Tests whose start is refused early never load the part list, so its existence is asked
        // first.
        if (inventory::InvListFormExists()) inventory::UnloadInvListForm();
        Inventory::ResetInvUpdateState();
        ResetSchedDatabase();
        ResetDatabase();
        // SetUpSchedulerProgram switched this on; tests of the main program's side need it off.
        InScheduler = false;
        EnvTest::TearDown();
    }
    // Gives the text of each log line without the 20 characters in front of it, leaving out the
    // "CloseFile:" lines. It counts on lines being at least that long and ending in CR LF; an
    // unfinished last line is not returned.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        const std::string bytes = ReadBytes("XVc24000.LOG");
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
            std::string text = bytes.substr(start + 20, end - start - 20);
            if (text.rfind("CloseFile:", 0) != 0) lines.push_back(text);
        }
        return lines;
    }
    std::string shop_;
};

TEST_F(SchedStartUpTest, ANewShopStarts) {
    // An update file of another day, which EliminateOldAuditFiles must remove. The five made next
    // are today's numbers 0 to 4, so this start has to take 5.
    WriteBytes("AUb010.$$$", "yesterday's");
    for (int n = 0; n <= 4; ++n) WriteBytes("AUc24" + std::to_string(n) + ".$$$", "");
    os::SetTestComputerName("BACK-OFFICE");
    ASSERT_TRUE(StartScheduler());

    EXPECT_EQ(ui::App.Title, "XVSched");
    EXPECT_EQ(DataDir, shop_);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Quorlix Appointment Scheduler Started.",
                                                    "Quorlix Appointment Scheduler started on BACK-OFFICE."}));
    // The name is padded with blanks to 20 characters, the width SetStationName gives it.
    EXPECT_EQ(ComputerName, "BACK-OFFICE         ");
    EXPECT_EQ(Inventory::InvUpdFileName, "AUc245.$$$");
    EXPECT_TRUE(Exists("AUc245.$$$"));
    EXPECT_FALSE(Exists("AUb010.$$$"));
    EXPECT_TRUE(inventory::InvListFormExists());
    // The part list is loaded at the start but not shown.
    EXPECT_FALSE(inventory::InvListForm().Visible());
    for (ui::Form* f : ui::Forms()) EXPECT_NE(f->Name, "frmSplash");
    EXPECT_TRUE(DbPresent);
    EXPECT_EQ(FontFactor, 1);
    // Reading the font factor for the first time stores its default in the defaults section.
    EXPECT_EQ(settings::GetPrivateProfileString("XVSched Defaults", "FontFactor", "", 10, Path("XVSched.ini")), "1");
    EXPECT_EQ(StatusOptions, StatusOptionsRec{});
    EXPECT_EQ(workorders::WoCopies, 1);
    EXPECT_EQ(ComputerName.size(), 20u);
    EXPECT_EQ(TechRs.RecordCount(), 0);
    // The three false entries, 6, 7 and 9, are the statuses StartScheduler takes out after filling
    // the array with true: cancelled, rescheduled and estimate only.
    const bool counts[] = {true, true, true, true, true, true, false, false, true, false};
    for (int s = 0; s < 10; ++s) EXPECT_EQ(StatusCountsHours[s], counts[s]) << s;
    // The database of a new shop is in the current layout: the upgrade had nothing to do.
    data::Recordset& rs = de().Run("GetStdHours");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs["MonHours"].Long(), 8);
    rs.Close();
}

TEST_F(SchedStartUpTest, AStationWithoutANameLogsNoneAndTakesTheDefaultSection) {
    os::SetTestComputerName("");
    ASSERT_TRUE(StartScheduler());
    // SetStationName logs the name before it puts the default in its place, so the log has no
    // station line although ComputerName is filled below.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Quorlix Appointment Scheduler Started."});
    EXPECT_EQ(ComputerName, "XVSched Defaults    ");
}

TEST_F(SchedStartUpTest, TheDataDirectoryEndsInOneSeparator) {
    // shop_ ends in "/", so this is the path without a separator. Slashes, backslashes and a
    // mixture at the end must all come down to one "/".
    const std::string bare = shop_.substr(0, shop_.size() - 1);
    for (const std::string& stored : {bare, bare + "/", bare + "//", bare + "\\", bare + "/\\"}) {
        settings::SaveSetting("Quorlix", "Settings", "DataDir", stored);
        EXPECT_TRUE(CheckDataDir()) << stored;
        EXPECT_EQ(DataDir, shop_) << stored;
    }
}

TEST_F(SchedStartUpTest, WithoutADirectoryTheOperatorIsAskedAndTheAnswerKept) {
    settings::SaveSetting("Quorlix", "Settings", "DataDir", "");
    const std::string bare = shop_.substr(0, shop_.size() - 1);
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [&](frmEnterDir& f) {
        EXPECT_EQ(f.Caption, "Enter Data Files Directory");
        EXPECT_EQ(f.Label1.Caption, "Directory?");
        // Blanks around the typed path are trimmed before it is used or stored.
        f.TextString.SetText("  " + bare + " ");
        ui::User::Click(f.cmdOK);
    });
    EXPECT_TRUE(CheckDataDir());
    EXPECT_EQ(DataDir, shop_);
    // AskDataDir saves on OK, before CheckDataDir has looked for XVSched.mdb there, so the answer
    // is kept whatever that look finds.
    EXPECT_EQ(Setting("DataDir"), bare + "/");
}

TEST_F(SchedStartUpTest, MissingSchedulerFilesAreAskedAboutUntilCancel) {
    const std::string other = dir_ + "/other/";
    std::filesystem::create_directory(other);
    settings::SaveSetting("Quorlix", "Settings", "DataDir", other);
    const std::string question = "No scheduler files in data directory '" + other + "'!\r\rChange directory?";
    // Each No goes round the loop and looks for the file again, which brings the same question;
    // Cancel ends it.
    ui_.ExpectMsgBox(question, ui::vbNo);
    ui_.ExpectMsgBox(question, ui::vbNo);
    ui_.ExpectMsgBox(question, ui::vbCancel);
    EXPECT_FALSE(StartScheduler());
    ASSERT_EQ(ui_.Messages().size(), 3u);
    EXPECT_EQ(ui_.Messages().back().Title, "Error");
    EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbYesNoCancel | ui::vbCritical);
    // The log is opened only after the directory is settled, so a start given up here writes none.
    EXPECT_FALSE(Exists("XVc24000.LOG"));

    // Yes: another directory, the shop's, and the start goes on there.
    ui_.ExpectMsgBox(question, ui::vbYes);
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [&](frmEnterDir& f) {
        f.TextString.SetText(shop_);
        ui::User::Click(f.cmdOK);
    });
    // No and Cancel stored nothing, so the registry still names the other directory and this start
    // asks the same question first.
    EXPECT_TRUE(StartScheduler());
    EXPECT_EQ(DataDir, shop_);
    EXPECT_EQ(Setting("DataDir"), shop_);
}

TEST_F(SchedStartUpTest, NoDirectoryAtAllEndsWithoutStarting) {
    settings::SaveSetting("Quorlix", "Settings", "DataDir", "");
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [](frmEnterDir& f) { ui::User::Click(f.cmdCancel); });
    ui_.ExpectMsgBox("Data directory must be specified!", ui::vbOK);
    // Cancel left DataDir empty and CheckDataDir went on after its message. WithOneSeparator turns
    // the empty path into "/", which is the directory this question names.
    ui_.ExpectMsgBox("No scheduler files in data directory '/'!\r\rChange directory?", ui::vbYes);
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [](frmEnterDir& f) {
        // Blanks trim to nothing, but SaveDataDir still adds its "/". That is why CheckDataDir
        // compares with "/" as well as with empty before it gives up.
        f.TextString.SetText("   ");
        ui::User::Click(f.cmdOK);
    });
    ui_.ExpectMsgBox("Data directory must be specified!", ui::vbOK);
    EXPECT_FALSE(StartScheduler());
    EXPECT_EQ(ui_.Messages().back().Title, "Fatal Error");
}

TEST_F(SchedStartUpTest, ThousandUpdateFilesOfTodayStopTheStart) {
    // Numbers 0 to 999 are all taken, so ChooseInvUpdFileName finds none free. FatalMessage shows
    // its text and ends the program, which a test sees as ProgramEnded.
    for (int n = 0; n <= 999; ++n) WriteBytes("AUc24" + std::to_string(n) + ".$$$", "");
    ui_.ExpectMsgBox("More than 1000 network users - can not continue!", ui::vbOK);
    EXPECT_THROW(StartScheduler(), ProgramEnded);
    EXPECT_EQ(ui_.Messages().back().Title, "QuorlixMain");
}

TEST_F(SchedStartUpTest, ADatabaseThatCannotBeUpgradedStopsTheStartAndStaysAsItWas) {
    std::filesystem::remove(Path("XVSched.mdb"));
    {
        // The block closes this connection before the start opens the same file.
        data::Connection db;
        db.Open(Path("XVSched.mdb"), true);
        db.Execute("CREATE TABLE Something (A Integer)"); // no Estimates table
    }
    ui_.ExpectMsgBox([](const ui::Message& m) {
        // Only the beginning is compared, as the text of the exception follows it.
        EXPECT_EQ(m.Prompt.rfind("The scheduler database XVSched.mdb could not be opened or brought up to date:", 0), 0u)
            << m.Prompt;
        EXPECT_EQ(m.Title, "XVSched");
        return ui::vbOK;
    });
    EXPECT_FALSE(StartScheduler());
    // Closes the scheduler's own connection first, so that the one below sees what is really in
    // the file.
    ResetSchedDatabase();
    data::Connection db;
    db.Open(Path("XVSched.mdb"));
    EXPECT_FALSE(db.TableExists("Waste")); // nothing of the upgrade stayed
}

// Damage SQLite would open without a word is refused as every other, the files as they were.
TEST_F(SchedStartUpTest, ADamagedDatabaseIsRefusedAtStartAndLeftAsItWas) {
    // The undamaged file, put back before each case so that the damages do not add up.
    const std::string whole = ReadBytes("XVSched.mdb");
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"its last page is cut short", [&] { WriteBytes("XVSched.mdb", whole.substr(0, whole.size() - 1000)); }},
        {"it has no table StandardHours",
         [&] {
             // Dropping a table leaves a file that is sound to SQLite; the loss shows only when
             // the tables are looked for. The connection closes with the lambda, before the start.
             data::Connection db;
             db.Open(Path("XVSched.mdb"));
             db.Execute("DROP TABLE StandardHours");
         }},
        {"is not one SQLite can roll back",
         [&] {
             // The formula gives 1 to 255 and never 0 (1, 132, 8 and so on). A journal that begins
             // with a zero byte counts as finished to SQLite and is passed over; this one is not,
             // yet it has no valid header.
             std::string junk(8192, '\0');
             for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 131 % 255 + 1);
             WriteBytes("XVSched.mdb-journal", junk);
         }},
    };
    for (const auto& [told, damage] : damages) {
        SCOPED_TRACE(told);
        ResetSchedDatabase();
        ResetDatabase();
        // A journal left from another case would be taken as belonging to the restored file.
        std::filesystem::remove(Path("XVSched.mdb-journal"));
        WriteBytes("XVSched.mdb", whole);
        damage();
        // Taken after the damage and before the start, so the comparison below shows that the
        // refusal wrote nothing, not even a repair.
        const std::string bytes = ReadBytes("XVSched.mdb");
        const bool journal = std::filesystem::exists(Path("XVSched.mdb-journal"));
        ui_.ExpectMsgBox([&](const ui::Message& m) {
            EXPECT_EQ(m.Prompt.rfind("The scheduler database XVSched.mdb could not be opened or brought up to date:\r"
                                     "Error 3049: XVSched.mdb is damaged: ", 0), 0u) << m.Prompt;
            EXPECT_NE(m.Prompt.find(told), std::string::npos) << m.Prompt;
            return ui::vbOK;
        });
        // The damage may show at the opening or later, when conversions are settled; both ways go
        // through ReportDatabaseFailure, so one expected text serves.
        EXPECT_FALSE(StartScheduler());
        EXPECT_EQ(ReadBytes("XVSched.mdb"), bytes);
        EXPECT_EQ(std::filesystem::exists(Path("XVSched.mdb-journal")), journal);
    }
}

// SQLite's writes, length changes and removals in this process counted through its file
// layer's system calls; the process is killed right after the one numbered `KillAfter`.
struct SQLiteWritesCounted {
    // Counting starts at 1, so a KillAfter of 0 would never kill.
    static inline int Seen = 0, KillAfter = 0;
    // The real calls, kept so that the replacements can pass on to them. They are static because a
    // replacement has to be a plain function pointer and can capture nothing.
    static inline sqlite3_syscall_ptr Write, Pwrite, Pwrite64, Truncate, Unlink;
    // Runs after the real call, so the counted change has been made. SIGKILL cannot be caught: no
    // destructor, rollback or flush of this process gets to run.
    static void Counted() {
        if (++Seen == KillAfter) ::raise(SIGKILL);
    }
    static void Install(int killAfter) {
        KillAfter = killAfter;
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        // A call this build of SQLite does not have comes back null and is left alone; pwrite and
        // pwrite64 are therefore both offered, and whichever is there gets counted.
        const auto swap = [vfs](const char* name, sqlite3_syscall_ptr& real, sqlite3_syscall_ptr counted) {
            real = vfs->xGetSystemCall(vfs, name);
            if (real) vfs->xSetSystemCall(vfs, name, counted);
        };
        // The stored pointer is cast back to its true signature before the call, and its result is
        // handed on unchanged, so SQLite behaves as usual up to the kill.
        swap("write", Write, reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, const void* b, size_t n) {
                 const ssize_t r = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(Write)(fd, b, n);
                 Counted();
                 return r;
             }));
        swap("pwrite", Pwrite, reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, const void* b, size_t n, off_t at) {
                 const ssize_t r = reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(Pwrite)(fd, b, n, at);
                 Counted();
                 return r;
             }));
        swap("pwrite64", Pwrite64, reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, const void* b, size_t n, off_t at) {
                 const ssize_t r = reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(Pwrite64)(fd, b, n, at);
                 Counted();
                 return r;
             }));
        swap("ftruncate", Truncate, reinterpret_cast<sqlite3_syscall_ptr>(+[](int fd, off_t size) {
                 const int r = reinterpret_cast<int (*)(int, off_t)>(Truncate)(fd, size);
                 Counted();
                 return r;
             }));
        // In SQLite's default journal mode removing the journal is the moment of commit, so a kill
        // just after it is a case of its own.
        swap("unlink", Unlink, reinterpret_cast<sqlite3_syscall_ptr>(+[](const char* path) {
                 const int r = reinterpret_cast<int (*)(const char*)>(Unlink)(path);
                 Counted();
                 return r;
             }));
    }
};

// The initialiser killed right after each write of SQLite's while it makes the databases,
// then run again: both databases hold their tables, pass SQLite's check, and the scheduler
// starts on the shop, reads and books.
TEST_F(SchedStartUpTest, ANewShopCutAtEachDatabaseWriteIsFinishedByTheNextRun) {
    const std::vector<const char*> schedTables = {"Estimates", "Labors",    "Parts",         "Notes",
                                                  "Sublets",   "Waste",     "Checklist",     "Conversions",
                                                  "StandardHours", "SpecialDays"};
    int kills = 0;
    // The 200 is only an upper bound; the loop normally ends when a child gets through all its
    // writes.
    for (int write = 1; write < 200; ++write) {
        SCOPED_TRACE("killed right after SQLite's write " + std::to_string(write));
        // Closed before the files are removed and before the fork, since an SQLite connection must
        // not be carried into a child process.
        ResetSchedDatabase();
        ResetDatabase();
        files::CloseAll();
        for (const auto& entry : std::filesystem::directory_iterator(shop_)) std::filesystem::remove_all(entry.path());
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Installed in the child alone: the parent's copy of SQLite stays as it was and can
            // finish and check the shop uncounted.
            SQLiteWritesCounted::Install(write);
            std::string error;
            CreateDataDir(shop_, error);
            ::_exit(5);   // past the last write
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A normal exit means the child made fewer writes than this number, so each point before
        // it has been tried.
        if (WIFEXITED(status)) break;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        std::string error;
        // The same initialiser again, over whatever the killed run left in the directory.
        ASSERT_TRUE(CreateDataDir(shop_, error)) << error;
        for (const auto& [name, tables] : std::vector<std::pair<std::string, std::vector<const char*>>>{
                 {"Quorlix.mdb", {"EmpPRInfo", "EmpPRHist"}}, {"XVSched.mdb", schedTables}}) {
            data::Connection db;
            db.Open(Path(name));
            // The check answers with a single row "ok" when it finds nothing wrong; otherwise the
            // first row describes a problem.
            EXPECT_EQ(db.Execute("PRAGMA integrity_check").Fields(0).Text(), "ok") << name;
            for (const char* table : tables) EXPECT_TRUE(db.TableExists(table)) << name << " " << table;
        }
        EXPECT_FALSE(Exists("Quorlix.mdb.new"));
        EXPECT_FALSE(Exists("XVSched.mdb.new"));
        ASSERT_TRUE(StartScheduler());
        const int32_t day = static_cast<int32_t>(os::Today());
        const int32_t booked = CreateEstimate(day, EstScheduled);
        EstimateRecord e;
        // Reads the booking back from the database into an empty record, not from what
        // CreateEstimate had in memory.
        EXPECT_TRUE(ReadStoredEstimate(booked, e));
        EXPECT_EQ(e.SchedDate, day);
        // TearDown does this once per test, but here each round starts the scheduler again and
        // needs it done in between.
        if (inventory::InvListFormExists()) inventory::UnloadInvListForm();
        Inventory::ResetInvUpdateState();
    }
    // Guards the test itself: if the counting did not take hold, the first child would exit
    // normally and the loop would end having checked nothing.
    EXPECT_GT(kills, 4);
}

// A shop the main program never opened: its delivered Quorlix.mdb has no table of e-mail
// addresses yet. The start makes it as the main program would, so reading customers asks
// nothing, and an address saved here is kept.
TEST_F(SchedStartUpTest, AShopTheMainProgramNeverOpenedGetsItsAddressTable) {
    ASSERT_TRUE(StartScheduler());
    ASSERT_TRUE(DbPresent);
    Customers::InitCustRec();
    Customers::CurrCust.Record.Lastname = "Fenwick";
    Customers::CurrCust.EmailAddress = "ada@example.com";
    ASSERT_TRUE(Customers::WriteCustomer());
    const int32_t number = Customers::CurrCust.Record.CustomerNumber;
    // Emptied, so that the address compared below has to come from the database.
    Customers::CurrCust = {};
    ASSERT_LT(Customers::FindCustTag(number), Customers::CustTagCount());
    ASSERT_TRUE(Customers::ReadCustomer());
    EXPECT_EQ(Customers::CurrCust.EmailAddress, "ada@example.com");
    EXPECT_EQ(ui_.Leftover(), "");

    // The main program's own upgrade then finds the table made and leaves it as it is.
    UpgradeDatabase();
    ASSERT_TRUE(Customers::ReadCustomer());
    EXPECT_EQ(Customers::CurrCust.EmailAddress, "ada@example.com");
}

// A damaged Quorlix.mdb is told; the scheduler starts without it.
TEST_F(SchedStartUpTest, ADamagedMainDatabaseIsToldAndTheSchedulerStartsWithoutIt) {
    const std::string whole = ReadBytes("Quorlix.mdb");
    WriteBytes("Quorlix.mdb", whole.substr(0, whole.size() - 7));
    const std::string bytes = ReadBytes("Quorlix.mdb");
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt.rfind("The database Quorlix.mdb is damaged: its last page is cut short", 0), 0u) << m.Prompt;
        return ui::vbOK;
    });
    EXPECT_TRUE(StartScheduler());
    // DbPresent is first set because the file exists; the failed opening turns it off, and the
    // rest of the start goes on without that database.
    EXPECT_FALSE(DbPresent);
    EXPECT_EQ(ReadBytes("Quorlix.mdb"), bytes);
}

TEST_F(SchedStartUpTest, AJetSchedulerDatabaseIsConvertedOnceAndTheOriginalKept) {
    const std::string jet = testsupport::ReadFileBytes(QUORLIX_JET_SAMPLE);
    std::filesystem::remove(Path("XVSched.mdb"));
    WriteBytes("XVSched.mdb", jet);
    // The sample is some other shop's database: it converts, and then lacks the estimates.
    ui_.ExpectMsgBox([](const ui::Message&) { return ui::vbOK; });
    EXPECT_FALSE(StartScheduler());
    EXPECT_EQ(ReadBytes("XVSched.mdb.jet"), jet);
    // These are the characters an SQLite 3 file begins with, so the converted database now stands
    // under the old name.
    EXPECT_NE(ReadBytes("XVSched.mdb").rfind("SQLite format 3", 0), std::string::npos);
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "XVSched.mdb converted from Jet; the original is kept beside it."),
              lines.end());
}

TEST_F(SchedStartUpTest, TechniciansAreEveryWholeEmployeeRecord) {
    std::string file;
    for (int n = 1; n <= 3; ++n) {
        EmployeeRec e;
        e.EmpNumber = n * 10;
        // Six characters and 26 nulls fill the 32 of the name; LoadTechRecordset trims the nulls,
        // which is why "Tech 1" is expected below.
        e.EmpName = "Tech " + std::to_string(n) + std::string(26, '\0');
        // The second employee alone has left. The day number goes in with its base and is expected
        // back the same way: TechRs holds it as stored.
        e.DateTerminated = n == 2 ? 46000 + DayNumberBase : -1;
        file += EncodeEmployee(e);
    }
    // The record count is the file length divided by the record length, so these 50 bytes are
    // dropped by the division.
    WriteBytes(EmployeeFileName, file + std::string(50, 'x')); // a part record at the end is no employee
    LoadTechRecordset();
    ASSERT_EQ(TechRs.RecordCount(), 3);
    TechRs.MoveFirst();
    EXPECT_EQ(TechRs["Number"].Long(), 10);
    EXPECT_EQ(TechRs["Name"].Text(), "Tech 1");
    EXPECT_EQ(TechRs["DateTerminated"].Long(), -1);
    TechRs.MoveNext();
    EXPECT_EQ(TechRs["DateTerminated"].Long(), 46000 + DayNumberBase);

    // A second load closes and rebuilds TechRs; rows kept from the first would show as a count of
    // 3.
    WriteBytes(EmployeeFileName, "");
    LoadTechRecordset();
    EXPECT_EQ(TechRs.RecordCount(), 0);
}

TEST_F(SchedStartUpTest, WorkOrdersPrintThroughTheLayoutWithoutFollowUpsOrPartNumbers) {
    // All three are stored against what the scheduler prints with, so following the shop's
    // settings would fail the checks below.
    settings::WritePrivateProfileString("Printer Setup", "WOHeaderStyle", "1", Path("Quorlix.ini"));
    settings::WritePrivateProfileString("Printer Setup", "ShowPartNumbersOnWO", "True", Path("Quorlix.ini"));
    settings::WritePrivateProfileString("Printer Setup", "PrintFollowupsOnWO", "True", Path("Quorlix.ini"));
    WriteBytes("disclaim.txt", "Not responsible for items left in the vehicle.\r\n");
    // StartScheduler, which reads the system record, is not run in this test, so it is read here
    // before the print.
    GetSysRec(false);
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    PrintWoOpening();
    EXPECT_EQ(printers_.Printed.size(), 1u); // the report layout, after its printer dialog
    EXPECT_EQ(workorders::WOHeaderStyle, 3);
    EXPECT_FALSE(workorders::PrintFollowupsOnWO);
    EXPECT_FALSE(workorders::SeparateFollowupSection);
    EXPECT_FALSE(workorders::ShowPartNumbersOnWO);
    // The main program's setting is left as the shop set it.
    EXPECT_EQ(settings::GetPrivateProfileString("Printer Setup", "WOHeaderStyle", "", 10, Path("Quorlix.ini")), "1");
}

} // namespace
} // namespace scheduler::test
