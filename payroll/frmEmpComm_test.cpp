// payroll/frmEmpComm_test.cpp -- the employee comments window with a stand-in editor that
// records how it was started.
#include "payroll/frmEmpComm.h"

#include <sys/stat.h>

#include <cstdlib>

#include "payroll/PayrollTestFixture.h"
#include "platform/os/Process.h"
#include "testing/FileBytes.h"

namespace payroll::test {
namespace {

using ui::User;

class EmpCommTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        for (const char* v : {"VISUAL", "EDITOR"}) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
        }
        unsetenv("EDITOR");
        // The editor writes its arguments to a log, adds the operator's line to the file and
        // ends at once, as an editor that hands the file to a window of its own does.
        editor_ = dir_ + "-editor.sh";
        testsupport::WriteFileBytes(editor_, "#!/bin/sh\n"
                                             "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"" + dir_ + "-args.log\"; done\n"
                                             "echo >> \"" + dir_ + "-args.log\"\n"
                                             "printf 'OIL LEAK NOTED\\r\\n' >> \"$1\"\n");
        chmod(editor_.c_str(), 0755);
        setenv("VISUAL", editor_.c_str(), 1);
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::remove(editor_.c_str());
        std::remove((dir_ + "-args.log").c_str());
        PayrollWindowTest::TearDown();
    }
    void Run(std::function<void(frmEmpComm&)> script) {
        ui_.ExpectModal<frmEmpComm>("frmEmpComm", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    std::string EditorArgs() const { return testsupport::ReadFileBytes(dir_ + "-args.log"); }
    void ExpectEditorHandOff() { ui_.ExpectMsgBox(os::FinishedEditingPrompt, ui::vbOK); }

    frmEmpComm f;
    std::string editor_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(EmpCommTest, EditAppendsTheDatedHeaderAndRunsTheEditorOnTheFile) {
    WriteEmployees({Emp(12, "GARCIA, MIGUEL"), Emp(14, "NGUYEN, LINH", 739100)});
    Run([this](frmEmpComm& w) {
        EXPECT_EQ(w.EmpList.ListIndex(), -1);   // nothing chosen when the window opens
        EXPECT_EQ(w.Check1.Value(), ui::vbChecked);
        ASSERT_EQ(w.EmpList.ListCount(), 2);    // " None" and the active employee
        User::Pick(w.EmpList, Entry(w.EmpList, "GARCIA"));
        ExpectEditorHandOff();
        User::Key(w, ui::vbKeyF10);
        EXPECT_EQ(w.WindowState(), ui::vbNormal);
        EXPECT_EQ(w.ActiveControl(), &w.EmpList);
        // Another day: a second header after what the operator wrote.
        os::SetTestClock(basic::DateSerial(2027, 1, 5) + basic::TimeSerial(8, 0, 0));
        ExpectEditorHandOff();
        User::Click(w.cmdEdit);
        User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(ReadBytes("E0000012.TXT"), "\r\n===== GARCIA, MIGUEL ===== 12/24/2026 =====\r\n"
                                         "OIL LEAK NOTED\r\n"
                                         "\r\n===== GARCIA, MIGUEL ===== 01/05/2027 =====\r\n"
                                         "OIL LEAK NOTED\r\n");
    // One argument, the file's full name: no shell ever saw it.
    const std::string arg = "[" + common::DataDir + "E0000012.TXT]\n";
    EXPECT_EQ(EditorArgs(), arg + arg);
}

TEST_F(EmpCommTest, TerminatedEmployeesAreListedOnceTheBoxIsCleared) {
    WriteEmployees({Emp(12, "GARCIA, MIGUEL"), Emp(1234567, "NGUYEN, LINH", 739100)});
    Run([this](frmEmpComm& w) {
        User::Click(w.Check1);
        ASSERT_EQ(w.EmpList.ListCount(), 3);
        User::Pick(w.EmpList, Entry(w.EmpList, "NGUYEN"));
        ExpectEditorHandOff();
        User::Click(w.cmdEdit);
        User::Click(w.cmdCancel);
    });
    // A number beyond six digits keeps all its digits in the file name.
    EXPECT_EQ(ReadBytes("E01234567.TXT"), "\r\n===== NGUYEN, LINH ===== 12/24/2026 =====\r\nOIL LEAK NOTED\r\n");
}

TEST_F(EmpCommTest, EditWithoutAnEmployeeAsksForOneAndWritesNothing) {
    WriteEmployees({Emp(12, "GARCIA, MIGUEL")});
    Run([this](frmEmpComm& w) {
        for (int pick : {-1, 0}) {   // nothing chosen, then " None"
            if (pick >= 0) User::Pick(w.EmpList, pick);
            ui_.ExpectMsgBox("You must select an employee.", ui::vbOK);
            User::Click(w.cmdEdit);
            EXPECT_EQ(ui_.Messages().back().Title, "frmEmpComm");
            EXPECT_EQ(w.ActiveControl(), &w.EmpList);
        }
        User::Click(w.cmdCancel);
    });
    EXPECT_FALSE(Exists("E0000012.TXT"));
    EXPECT_EQ(EditorArgs(), "");
}

TEST_F(EmpCommTest, WithoutEmployeesTheWindowSaysSoAndCloses) {
    ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
    ui_.ExpectMsgBox("Could not access employee master file!", ui::vbOK);
    f.Show(ui::vbModal);   // hides itself when it becomes active
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(ui_.Messages().back().Title, "Employee Comments");
    f.Unload();
}

TEST_F(EmpCommTest, AnEditorThatCannotStartIsReported) {
    WriteEmployees({Emp(12, "GARCIA, MIGUEL")});
    setenv("VISUAL", (dir_ + "/no-such-editor").c_str(), 1);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir_.c_str(), 1);   // no xdg-open either
    Run([this](frmEmpComm& w) {
        User::Pick(w.EmpList, 1);
        ui_.ExpectMsgBox("No text editor could be started for " + common::DataDir +
                             "E0000012.TXT.\r\nSet VISUAL or EDITOR to your editor, or install xdg-open.",
                         ui::vbOK);
        User::Click(w.cmdEdit);
        EXPECT_EQ(w.WindowState(), ui::vbNormal);
        User::Click(w.cmdCancel);
    });
    setenv("PATH", path.c_str(), 1);
}

} // namespace
} // namespace payroll::test
