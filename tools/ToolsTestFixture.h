// tools/ToolsTestFixture.h -- the fixture of the tools program's tests: the services'
// environment with the program's own settings name and its data directory stored, and
// helpers that write record files through the stores' codecs. Test code only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/EnvTestSupport.h"
#include "common/Globals.h"
#include "common/QuorlixIni.h"
#include "common/TestSupport.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "stores/InvRecords.h"
#include "tools/frmMain.h"

namespace tools::test {

using common::DataDir;

class ToolsTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        ui::App.Title = "XVTools";
        common::WindowSettingsApp = "XVTools";
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
    }
    void TearDown() override {
        EnvTest::TearDown();
        ui::App.Title = "Quorlix";
        common::WindowSettingsApp = "Quorlix";
        common::RepairCodesOnLabor = false;
    }
    // The main window left open closes quietly.
    void CloseWindows() override {
        if (frmMain* main = MainWindow(); main && main->Loaded()) main->Unload();
        ResetMainWindow();
        for (ui::Form* f : std::vector<ui::Form*>(ui::Forms())) f->Unload();
    }

    std::string ToolsSetting(const std::string& key) const {
        return settings::GetSetting("XVTools", "Settings", key, "<missing>");
    }

    static Inventory::InvTagRec Tag(const std::string& part, int32_t master, const std::string& desc = "") {
        Inventory::InvTagRec t;
        t.StockNumber = part;
        t.Description = desc.empty() ? "Desc of " + part : desc;
        t.Tag = master;
        return t;
    }
    static Inventory::InvMastRec Master(const std::string& part, uint8_t deleted = 0, int32_t rcv = -1,
                                        int32_t usage = -1) {
        Inventory::InvMastRec m;
        m.StockNumber = part;
        m.Description = "Master " + part;
        m.Deleted = deleted;
        m.RcvHead = rcv;
        m.UsageHead = usage;
        return m;
    }
    static std::string Tags(const std::vector<Inventory::InvTagRec>& tags) {
        std::string bytes;
        for (const auto& t : tags) bytes += Inventory::EncodeInvTag(t);
        return bytes;
    }
    static std::string Masters(const std::vector<Inventory::InvMastRec>& masters) {
        std::string bytes;
        for (const auto& m : masters) bytes += Inventory::EncodeInvMast(m);
        return bytes;
    }

    // What the grid shows, row by row, in the columns it shows.
    static std::vector<std::vector<std::string>> Shown(const ui::DataGrid& grid) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < grid.RowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < grid.ColumnCount(); ++c)
                if (const_cast<ui::DataGrid&>(grid).Columns(c).Visible) row.push_back(grid.CellText(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    // One column of the grid, top to bottom.
    static std::vector<std::string> Column(const ui::DataGrid& grid, int c) {
        std::vector<std::string> cells;
        for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.CellText(r, c));
        return cells;
    }
};

// A copy of a program in another process: it holds its log (or any file) as every program
// does, until the object goes; by default denying all sharing, as an editor holds its order.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& path, files::Access access = files::Access::ReadWrite,
                       files::Lock lock = files::Lock::ReadWrite) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            int n = files::NoFile;
            files::Open(path, files::Mode::Binary, access, lock, n);
            char c = 'r';
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            _exit(0);
        }
        char c;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
    }
    ~OtherCopy() {
        char c = 'q';
        (void)!write(release_, &c, 1);
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// A window's whole job (`work`, which makes its own headless backend) run in a child process
// once to its end, then `runs` times killed at a random moment up to a quarter past the time
// the whole job took. `prepare` runs before each start, `check` after each end or kill with
// the run's number (0 for the run to the end).
inline void RunKilledAtRandomMoments(int runs, uint32_t seed, const std::function<void()>& prepare,
                                     const std::function<void()>& work, const std::function<void(int run)>& check) {
    prepare();
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int64_t whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    check(0);
    std::mt19937 random(seed);
    for (int run = 1; run <= runs; ++run) {
        prepare();
        common::test::KillWhileWriting(
            static_cast<useconds_t>(1 + random() % static_cast<uint32_t>(whole + whole / 4)), work);
        check(run);
    }
}

} // namespace tools::test
