#include "testing/gallery/GalleryRun.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/files/Files.h"
#include "platform/qt/QtBackend.h"
#include "platform/ui/Form.h"

namespace gallery {

void StartQt(int width, int height) {
    if (QApplication::instance()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_TRUE(screen && screen->geometry().size() == QSize(width, height))
            << "the Qt application runs on another screen: run this test in a process of its own";
        return;
    }
    const std::filesystem::path file = std::filesystem::path(QUORLIX_BUILD_DIR) /
                                       ("gallery-screen-" + std::to_string(width) + "x" + std::to_string(height) + ".json");
    std::ofstream(file, std::ios::binary) << R"({"screens": [{"name": "counter", "x": 0, "y": 0, "width": )" << width
                                          << R"(, "height": )" << height
                                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})" << "\n";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.string()).c_str(), 1);
    static int argc = 1;
    static char name[] = "gallery";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the test program
}

void ShopTest::SetUp() {
    EnvTest::SetUp();
    // Windows show the shop's path, so it has the same name in every run for two runs to give
    // the same pictures; a run holds the lock beside it until it ends, so a second run at once
    // on this machine waits instead of sharing the shop, and the user's id in the name keeps
    // another user's folder out.
    fixed_ = "/tmp/quorlix-" + Folder() + "-" + std::to_string(getuid());
    const int fd = open((fixed_ + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << fixed_ << ".lock";
    if (flock(fd, LOCK_EX) != 0) close(fd);
    else lock_ = fd;
    ASSERT_GE(lock_, 0) << fixed_ << ".lock";
    std::error_code ec;
    std::filesystem::remove_all(fixed_, ec); // what a run that crashed left
    ASSERT_EQ(mkdir(fixed_.c_str(), 0700), 0) << fixed_;
    shopDir_ = fixed_ + "/shop";
    std::string error;
    ASSERT_TRUE(common::CreateDataDir(shopDir_, error)) << error;
    common::DataDir = shopDir_ + "/";
    common::GetSysRec(false);
}

void ShopTest::TearDown() {
    EnvTest::TearDown();
    if (lock_ < 0) return;
    testsupport::RemoveFolder(fixed_);
    close(lock_); // lets a waiting run go on
}

std::vector<Listed> SortedEntries() {
    std::vector<Listed> entries = Entries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return entries;
}

bool ShowEntry(const Listed& entry, Shop& shop, int factor, const std::string& picture, bool evenUnscaled,
               const std::function<void(ui::Form& form, QWidget& window, const qt::QtBackend& windows)>& look) {
    bool scaled = true;
    const int before = common::FontFactor;
    common::FontFactor = factor;
    {
        qt::QtBackend windows;
        windows.UnhandledError = [&](const std::string& text) { ADD_FAILURE() << picture << ": " << text; };
        try {
            std::unique_ptr<ui::Form> form = entry.Make(shop);
            if (!form) {
                ADD_FAILURE() << picture;
            } else {
                form->Show();
                windows.SyncAll();
                QApplication::processEvents();
                scaled = form->Font.Size >= 2 * factor + 6 - 0.5;
                QWidget* window = windows.WindowOf(*form);
                if (!window) ADD_FAILURE() << picture << " has no window";
                if (window && (scaled || evenUnscaled)) look(*form, *window, windows);
                form->Hide(); // Unload could ask questions (the main window's exit)
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << picture << " could not be shown: " << e.what();
        }
    }
    common::FontFactor = before;
    files::CloseAll();
    common::MainStatusBar = nullptr; // a main window shown above is gone now
    return scaled;
}

} // namespace gallery
