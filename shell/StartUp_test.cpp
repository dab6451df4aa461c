// Tests of the start of the main program against fixture data directories: the fatal
// stops, the log of a normal start, the data-directory switch and dialog, the update-file
// number, and the running-copy check against a second process.
#include "shell/StartUp.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/settings/Ini.h"
#include "common/Database.h"
#include "common/FixedText.h"
#include "common/NewDataDir.h"
#include "common/frmConverting.h"
#include "platform/data/JetConversion.h"
#include "shell/StartUpTestSupport.h"
#include "shell/frmAbout.h"
#include "testing/DamagedJet.h"
#include "platform/ui/User.h"
#include "common/PrintUtil.h"
#include "common/frmEnterDir.h"
#include "inventory/frmInvList.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "stores/WoRecords.h"

namespace shell::test {

using namespace common;
namespace {

class ShellStartUpTest : public ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        std::string error;
        ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
        // A shop's lists: empty ones would each ask the operator at start-up.
        WriteBytes("ZRDEPART.DAT", "ENGINE              ");
        WriteBytes("ZRMANUFA.DAT", "ACME                ");
    }
    void TearDown() override {
        Inventory::ResetInvUpdateState();
        ShellEnvTest::TearDown();
    }

    // The texts of today's first log, in order, without their time stamps.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        const std::string bytes = ReadBytes("XVc24000.LOG");
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
            std::string text = bytes.substr(start + 20, end - start - 20);
            if (text.rfind("CloseFile:", 0) != 0) lines.push_back(text); // the stores' own lines
        }
        return lines;
    }
    bool MainWindowShown() const { return MainWindow() && MainWindow()->Visible(); }

    // Runs Main expecting a fatal stop with this message.
    void ExpectFatal(const std::string& prompt, const std::string& title) {
        ui_.ExpectMsgBox(prompt, ui::vbOK);
        EXPECT_THROW(Main(""), ProgramEnded);
        ASSERT_FALSE(ui_.Messages().empty());
        EXPECT_EQ(ui_.Messages().back().Title, title);
        EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbCritical | ui::vbOKOnly);
    }
};

const std::vector<std::string> NormalStartLog = {
    "Quorlix Started.",
    "", // the data directory, filled in by the test
    "Displaying splash screen.",
    "Determining inventory audit file name.",
    "Eliminating old audit files",
    "Creating new audit file for this process.",
    "Loading global values.",
    "Loading passwords.",
    "Loading departments.",
    "Loading manufacturers.",
    "Loading makes and models.",
    "Loading check list.",
    "Loading employees.",
    "Loading printers.",
    "", // "Quorlix started on <computer>."
    "Resetting global file pointers",
    "Checking for multiple Quorlix instances.",
    "Loading main form.",
    "Allocating memory for inventory tags",
    "Starting inventory load background process.",
    "Showing main form.",
    "End of Main().",
};

TEST_F(ShellStartUpTest, NormalStartLogsEveryStepAndShowsTheMainWindow) {
    os::SetTestComputerName("FRONT-DESK");
    Main("");
    std::vector<std::string> expected = NormalStartLog;
    expected[1] = "Data directory is " + DataDir + ".";
    expected[14] = "Quorlix started on FRONT-DESK.";
    EXPECT_EQ(LogLines(), expected);
    // The log tells the tools which program runs where.
    EXPECT_EQ(WriterOfLog(ReadBytes("XVc24000.LOG")).program, "Quorlix");
    EXPECT_EQ(WriterOfLog(ReadBytes("XVc24000.LOG")).station, "FRONT-DESK");

    ASSERT_TRUE(MainWindowShown());
    EXPECT_EQ(MainWindow()->Caption.rfind("Quorlix: My Shop", 0), 0u);
    for (ui::Form* f : ui::Forms()) EXPECT_NE(f->Name, "frmSplash");
    EXPECT_EQ(ProgramVersion, "2006.0.0");
    EXPECT_EQ(ui::App.Major, 6);
    EXPECT_EQ(Inventory::InvUpdFileName, "AUc240.$$$");
    EXPECT_TRUE(Exists("AUc240.$$$"));
    EXPECT_EQ(ComputerName, "FRONT-DESK          ");
    // The printers wait for the first job that needs them.
    LoadPrintersIfDeferred();
    EXPECT_EQ(ShopPrinters[DefaultSlot].DeviceName, "Laser");
    EXPECT_EQ(Setting("DataDir"), DataDir);
}

// The part list's reads wait while the main window is shown, and go on at the ticks after
// the start: the first search finds every part.
TEST_F(ShellStartUpTest, ThePartListReadsAfterTheMainWindowIsShown) {
    std::string tags;
    for (int i = 0; i < 300; ++i) {
        Inventory::InvTagRec t;
        t.StockNumber = "P-" + std::to_string(1000 + i);
        t.Description = "PART";
        t.Tag = i * static_cast<int32_t>(Inventory::InvMastRecLen);
        tags += Inventory::EncodeInvTag(t);
    }
    WriteBytes(Inventory::InvTagFileName, tags);
    Main("");
    inventory::frmInvList& list = inventory::InvListForm();
    EXPECT_EQ(Inventory::InvTagCount, 0);
    EXPECT_TRUE(list.ReadTimer.IsEnabled());
    for (int tick = 0; tick < 1000 && !list.InvLoaded; ++tick) ui_.Advance(1);
    ASSERT_TRUE(list.InvLoaded);
    EXPECT_EQ(Inventory::InvTagCount, 300);
}

TEST_F(ShellStartUpTest, UpdateFileTakesTheFirstFreeNumberOfToday) {
    for (int n = 0; n <= 4; ++n) WriteBytes("AUc24" + std::to_string(n) + ".$$$", "");
    WriteBytes("auc246.$$$", "");     // any letter case counts as taken
    WriteBytes("AUb010.$$$", "old");  // another day's: removed
    files::Kill(Path("AUc242.$$$"));  // a gap below the first free number is taken too
    Main("");
    EXPECT_EQ(Inventory::InvUpdFileName, "AUc242.$$$");
    EXPECT_FALSE(Exists("AUb010.$$$"));
}

TEST_F(ShellStartUpTest, EachFatalConditionStopsWithItsMessage) {
    // No data directory known, and the dialog cancelled.
    settings::SaveSetting("Quorlix", "Settings", "DataDir", "<none>");
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [](frmEnterDir& f) {
        EXPECT_EQ(f.Caption, "Enter Data Files Directory");
        EXPECT_EQ(f.Label1.Caption, "Directory?");
        ui::User::Click(f.cmdCancel);
    });
    ExpectFatal("Data directory must be specified!", "Fatal Error");
    EXPECT_FALSE(MainWindowShown());

    // A stored directory without the system files: taken as it stands, no "/" added.
    const std::string empty = dir_ + "/empty";
    std::filesystem::create_directory(empty);
    settings::SaveSetting("Quorlix", "Settings", "DataDir", empty);
    ExpectFatal("No system files in data directory '" + empty + "'!", "Fatal Error");
    EXPECT_FALSE(MainWindowShown());
}

TEST_F(ShellStartUpTest, OutdatedProgramIsRefusedAfterTheLogOpened) {
    settings::WritePrivateProfileString("Quorlix", "FileVersion", "2099.1.1", Path("Version.ini"));
    ExpectFatal("Version 2099.1.1 or later is required to run.\r\nYour version is 2006.0.0.",
                "Invalid version.");
    EXPECT_FALSE(MainWindowShown());
    EXPECT_EQ(LogLines().back(), "Displaying splash screen.");
}

TEST_F(ShellStartUpTest, ThousandUpdateFilesOfTodayStopTheStart) {
    for (int n = 0; n <= 999; ++n) WriteBytes("AUc24" + std::to_string(n) + ".$$$", "");
    ExpectFatal("More than 1000 network users - can not continue!", "QuorlixMain");
    EXPECT_FALSE(MainWindowShown());
}

TEST_F(ShellStartUpTest, SixSplitIndexStopsWithTheMainWindowVisible) {
    std::string tag(WorkOrders::WoTagRecLen, '\0');
    tag[WorkOrders::WoTagFileNameOffset] = '1'; // an older index's work-file name
    WriteBytes("ZROPENWO.DAT", tag);
    ui_.ExpectMsgBox([this](const ui::Message&) {
        EXPECT_TRUE(MainWindowShown()); // the message stands in front of the main window
        return ui::vbOK;
    });
    EXPECT_THROW(Main(""), ProgramEnded);
    EXPECT_EQ(ui_.Messages().back().Prompt, SplitsMismatchMessage(6));
    EXPECT_EQ(ui_.Messages().back().Title, "Quorlix");
    EXPECT_NE(SplitsMismatchMessage(6).find("requires SPLITS=10.\r\nYour data files support SPLITS=6."),
              std::string::npos);
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(log.back(), "Splits mismatch.");
    EXPECT_TRUE(Exists(Inventory::InvUpdFileName)); // a fatal stop leaves the update file
}

TEST_F(ShellStartUpTest, CommandLineSwitchStoresTheDirectory) {
    struct Case {
        const char* line;
        const char* stored;
    } cases[] = {
        {"/D=/srv/shop", "/srv/shop/"}, {"/d=/srv/shop/", "/srv/shop/"},
        {"  /D=/srv/a b  ", "/srv/a b/"}, {"/D=", "/"},
        {"-D=/srv/x", "unchanged"},      {"/X /D=/srv/y", "unchanged"},
        {"", "unchanged"},
    };
    for (const Case& c : cases) {
        settings::SaveSetting("Quorlix", "Settings", "DataDir", "unchanged");
        ReadCommandLine(c.line);
        EXPECT_EQ(Setting("DataDir"), c.stored) << c.line;
    }

    // Main takes the switch before anything else.
    std::string bare = DataDir;
    bare.pop_back();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", "<none>");
    Main("/D=" + bare);
    EXPECT_TRUE(MainWindowShown());
    EXPECT_EQ(Setting("DataDir"), bare + "/");
}

TEST_F(ShellStartUpTest, TypedDataDirectoryGetsItsSeparatorAndIsKept) {
    std::string bare = DataDir;
    bare.pop_back();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", "<none>");
    ui_.ExpectModal<frmEnterDir>("frmEnterDir", [&](frmEnterDir& f) {
        ui::User::Retype(f.TextString, "  " + bare + " ");
        ui::User::Click(f.cmdOK);
    });
    Main("");
    EXPECT_EQ(DataDir, bare + "/");
    EXPECT_EQ(Setting("DataDir"), bare + "/");
    EXPECT_TRUE(MainWindowShown());
}

// A second copy of the program, as a forked process that publishes its main window and
// polls for activation until told to quit.
class RunningCopy {
public:
    RunningCopy() {
        if (pipe(toParent_) != 0 || pipe(toChild_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(toParent_[0]);
            close(toChild_[1]);
            os::PublishWindow("Quorlix: Main St Garage " + std::string("/srv/shop/"));
            os::SetActivateHandler([this](int) { (void)!write(toParent_[1], "a", 1); });
            (void)!write(toParent_[1], "r", 1);
            for (;;) {
                os::PollActivationRequests();
                pollfd p{toChild_[0], POLLIN, 0};
                if (poll(&p, 1, 10) > 0) break;
            }
            os::WithdrawAllWindows();
            _exit(0);
        }
        close(toParent_[1]);
        close(toChild_[0]);
        char c = 0;
        ready_ = read(toParent_[0], &c, 1) == 1 && c == 'r';
    }
    ~RunningCopy() {
        Quit();
        close(toParent_[0]);
    }
    bool Ready() const { return ready_; }
    // Blocks until the copy was asked to come to the front.
    bool Activated() {
        char c = 0;
        return read(toParent_[0], &c, 1) == 1 && c == 'a';
    }
    void Quit() {
        if (pid_ <= 0) return;
        (void)!write(toChild_[1], "q", 1);
        close(toChild_[1]);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    int toParent_[2] = {-1, -1}, toChild_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ready_ = false;
};

TEST_F(ShellStartUpTest, RunningCopyAnswers) {
    struct Case {
        int answer;
        bool quitMeanwhile;
        bool shown;
        std::vector<std::string> logTail; // from "Quorlix is already running."
    } cases[] = {
        {ui::vbCancel, false, false, {"Quorlix is already running.", "Exiting this instance."}},
        {ui::vbYes, false, false, {"Quorlix is already running.", "Attempting to switch to active instance."}},
        {ui::vbYes, true, true,
         {"Quorlix is already running.", "Attempting to switch to active instance.",
          "Continuing with additional Quorlix instance.", "Loading main form."}},
        {ui::vbNo, false, true,
         {"Quorlix is already running.", "Continuing with additional Quorlix instance.", "Loading main form."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 10 + c.quitMeanwhile);
        RunningCopy other;
        ASSERT_TRUE(other.Ready());
        ui_.ExpectMsgBox([&](const ui::Message& m) {
            EXPECT_EQ(m.Prompt, RunningCopyMessage);
            EXPECT_EQ(m.Title, "Multiple Quorlix Instances");
            EXPECT_EQ(m.Buttons, ui::vbYesNoCancel | ui::vbExclamation);
            if (c.quitMeanwhile) other.Quit();
            return c.answer;
        });
        Main("");
        if (c.answer == ui::vbYes && !c.quitMeanwhile) {
            EXPECT_TRUE(other.Activated());
        }
        EXPECT_EQ(MainWindowShown(), c.shown);
        if (!c.shown) {
            EXPECT_TRUE(ui::Forms().empty()); // the process ends: no window is loaded
            EXPECT_FALSE(Exists(Inventory::InvUpdFileName));
            EXPECT_EQ(LogFileNum, -1);
        }
        const std::vector<std::string> log = LogLines();
        const auto at = std::find(log.begin(), log.end(), "Quorlix is already running.");
        ASSERT_NE(at, log.end());
        EXPECT_EQ(std::vector<std::string>(at, std::min(log.end(), at + c.logTail.size())), c.logTail);

        // Next round on a fresh day's state.
        CloseWindows();
        files::CloseAll();
        LogFileNum = -1;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().extension() == ".LOG" || e.path().extension() == ".$$$")
                std::filesystem::remove(e.path());
    }
}

TEST_F(ShellStartUpTest, AboutBoxShowsVersionDataDirectoryAndUpdateFile) {
    EXPECT_EQ(AboutVersionText(10, 8, 1), "Version 2010.8.1 for Windows");
    Main("");
    frmAbout about;
    about.Load();
    EXPECT_EQ(about.Caption, "About Quorlix");
    EXPECT_EQ(about.lblVersion.Caption, "Version 2006.0.0 for Windows");
    EXPECT_EQ(about.lblDataDir.Caption, DataDir);
    EXPECT_EQ(about.lblInvUpdFileName.Caption, "AUc240.$$$");
    about.Show();
    ui::User::Resize(about, 10, 10);
    EXPECT_EQ(about.Width(), 7305);
    EXPECT_EQ(about.Height(), 4020);
    ui::User::Click(about.cmdOK);
    EXPECT_FALSE(about.Loaded());
}

TEST_F(ShellStartUpTest, SystemInformationUnavailable) {
    settings::SaveSetting("Quorlix", "Settings", "SysInfoPath", dir_ + "/no/MSINFO32");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir_.c_str(), 1);
    ui_.ExpectMsgBox("System Information Is Unavailable At This Time", ui::vbOK);
    StartSysInfo();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(ui_.Messages().back().Title, "frmAbout");
}

// ---- A Jet Quorlix.mdb brought from the Windows workstations --------------------------------

TEST_F(ShellStartUpTest, AJetDatabaseIsConvertedUpgradedAndTheMainWindowShown) {
    const std::string jet = testsupport::ReadFileBytes(QUORLIX_JET_SAMPLE);
    WriteBytes("Quorlix.mdb", jet);
    Main("");
    ASSERT_TRUE(MainWindowShown());
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(DbPresent);
    EXPECT_EQ(ReadBytes("Quorlix.mdb").rfind("SQLite format 3", 0), 0u);
    EXPECT_EQ(ReadBytes("Quorlix.mdb.jet"), jet);
    // The converted table and the ones the upgrade adds are all there.
    data::Connection& db = de2().Conn();
    EXPECT_EQ(db.Execute("select count(*) from Monitor_Authenticate")[0].Long(), 1);
    for (const char* table : {"FollowUps", "RepairCodes", "Customers"}) EXPECT_TRUE(db.TableExists(table)) << table;
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Quorlix.mdb converted from Jet; the original is kept beside it."),
              lines.end());
}

TEST_F(ShellStartUpTest, AJetDatabaseThatCannotBeConvertedIsLeftAndSaidSo) {
    const std::string damaged = testsupport::ReadFileBytes(QUORLIX_JET_SAMPLE).substr(0, 3 * 4096);
    WriteBytes("Quorlix.mdb", damaged);
    ui_.ExpectMsgBox(ui::vbOK);
    Main("");
    ASSERT_TRUE(MainWindowShown());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Prompt.rfind("The database Quorlix.mdb (from the Windows program) could not be converted: ", 0),
              0u);
    EXPECT_EQ(ui_.Messages()[0].Title, "Database conversion");
    EXPECT_FALSE(DbPresent);
    EXPECT_EQ(ReadBytes("Quorlix.mdb"), damaged);
    EXPECT_FALSE(Exists("Quorlix.mdb.jet"));
    EXPECT_FALSE(Exists("Quorlix.mdb.converting"));
}

// A Jet file that crashes the Jet reader or runs it away: the start goes on without the
// database, as for any conversion that fails.
class ShellDamagedJetStartUpTest : public ShellStartUpTest,
                                   public ::testing::WithParamInterface<testsupport::DamagedJet> {};

TEST_P(ShellDamagedJetStartUpTest, AJetDatabaseThatBreaksTheReaderStillReachesTheMainWindow) {
    testsupport::QuickJetLimits quick;
    const std::string damaged = testsupport::DamagedJetSample(QUORLIX_JET_SAMPLE, GetParam());
    WriteBytes("Quorlix.mdb", damaged);
    ui_.ExpectMsgBox(ui::vbOK);
    Main("");
    ASSERT_TRUE(MainWindowShown());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Title, "Database conversion");
    EXPECT_FALSE(DbPresent);
    EXPECT_EQ(ReadBytes("Quorlix.mdb"), damaged);
    EXPECT_FALSE(Exists("Quorlix.mdb.jet"));
    EXPECT_FALSE(Exists("Quorlix.mdb.converting"));
    const auto lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Quorlix.mdb could not be converted: ", 0) == 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(DamagedJets, ShellDamagedJetStartUpTest, ::testing::ValuesIn(testsupport::kDamagedJets));

// A Jet file that runs the reader away, with the limits its size gives: the notice shows at
// once and names the file, the file is refused within those limits and left as it was, and
// the main window follows; Stop on the notice ends the reading sooner.
class ShellRunawayJetTest : public ShellStartUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShellRunawayJetTest, TheNoticeShowsAtOnceAndTheFileIsRefusedWithinItsLimit) {
    using Clock = std::chrono::steady_clock;
    const bool stop = GetParam();
    std::string damaged = testsupport::DamagedJetSample(QUORLIX_JET_SAMPLE, testsupport::kDamagedJets[2]);
    // A file that failed once is not read again in this run: each test its own bytes.
    if (stop) damaged += std::string(4096, '\0');
    const data::JetConversionLimits limits = data::JetConversionLimitsFor(static_cast<int64_t>(damaged.size()));
    {
        WriteBytes("Quorlix.mdb", damaged);
        const std::string bytes = ReadBytes("Quorlix.mdb");
        // "At once" is the watch's first call, made before the reader is first waited for:
        // a loaded machine stretches the clock, not that order.
        int watchCalls = 0;
        int shownAtCall = 0;
        std::string notice;
        int calls = 0;
        // The reading's own span, from the watch's first call to its last: the start-up
        // around it is no part of the limit.
        Clock::time_point firstCall{}, lastCall{};
        data::SetJetConversionWatch([&](const std::string&) {
            lastCall = Clock::now();
            if (++watchCalls == 1) firstCall = lastCall;
            for (ui::Form* f : ui::Forms()) {
                auto* n = dynamic_cast<frmConverting*>(f);
                if (!n || !n->Visible()) continue;
                if (!shownAtCall) {
                    shownAtCall = watchCalls;
                    notice = n->Caption + ": " + n->lblConverting.Caption + " " + n->lblWhat.Caption;
                }
                // The clerk presses Stop a moment after the notice shows, or as the reader
                // ends, should it meet its limit sooner (a build's speed decides which).
                if (stop && (++calls == 5 || testsupport::ReaderEnded())) n->cmdStop.Click();
            }
            return true;
        });
        ui_.ExpectMsgBox(ui::vbOK);
        Main("");
        data::SetJetConversionWatch({});
        const auto took = lastCall - firstCall;
        EXPECT_EQ(shownAtCall, 1);
        EXPECT_EQ(notice.rfind("Converting the database...: Quorlix.mdb, the database of the Windows program", 0), 0u)
            << notice;
        // Stopped, the reading ends before the time limit would have ended it.
        EXPECT_LT(took, std::chrono::seconds(stop ? limits.seconds : limits.seconds + 3));
        ASSERT_TRUE(MainWindowShown());
        for (ui::Form* f : ui::Forms()) EXPECT_EQ(dynamic_cast<frmConverting*>(f), nullptr);
        ASSERT_FALSE(ui_.Messages().empty());
        const ui::Message& told = ui_.Messages().back();
        EXPECT_EQ(told.Title, "Database conversion");
        // Left, the reading meets its memory limit (in either build) well before its time.
        EXPECT_NE(told.Prompt.find(stop ? "it was stopped before its conversion finished."
                                        : "reading it needs more memory than the conversion may use."),
                  std::string::npos)
            << told.Prompt;
        EXPECT_FALSE(DbPresent);
        EXPECT_EQ(ReadBytes("Quorlix.mdb"), bytes);
        EXPECT_FALSE(Exists("Quorlix.mdb.jet"));
        EXPECT_FALSE(Exists("Quorlix.mdb.converting"));
    }
}

INSTANTIATE_TEST_SUITE_P(LeftOrStopped, ShellRunawayJetTest, ::testing::Bool());

} // namespace
} // namespace shell::test
