// shell/frmMain_qt_test.cpp -- the main window through the Qt backend, offscreen: one
// picture of each of the nine button groups at the default size, saved with the build.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <cstdlib>

#include "platform/qt/QtBackend.h"
#include "platform/ui/User.h"
#include "shell/StartUpTestSupport.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "platform/settings/Settings.h"
#include "shell/StartUp.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "shell/frmMain.h"
#include "testing/PrintedPdf.h"

namespace shell::test {

using namespace common;
namespace {

using MainWindowQtTest = ShellEnvTest;

// A start through the Qt backend, where the main window's activation runs every timer then
// due: the part list reads no tag before the start is over, and all of them after it.
TEST_F(MainWindowQtTest, AStartShowsTheMainWindowBeforeThePartListReads) {
    testsupport::StartQtApplication();
    std::string error;
    ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
    settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
    WriteBytes("ZRDEPART.DAT", "ENGINE              ");
    WriteBytes("ZRMANUFA.DAT", "ACME                ");
    std::string tags;
    for (int i = 0; i < 5000; ++i) {
        Inventory::InvTagRec t;
        t.StockNumber = "P-" + std::to_string(10000 + i);
        t.Tag = i * static_cast<int32_t>(Inventory::InvMastRecLen);
        tags += Inventory::EncodeInvTag(t);
    }
    WriteBytes(Inventory::InvTagFileName, tags);
    {
        qt::QtBackend windows;
        windows.UnhandledError = [](const std::string& text) { ADD_FAILURE() << text; };
        Main("");
        ASSERT_TRUE(MainWindow() && MainWindow()->Visible());
        EXPECT_EQ(Inventory::InvTagCount, 0);
        inventory::frmInvList& list = inventory::InvListForm();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!list.InvLoaded && std::chrono::steady_clock::now() < deadline) QApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(list.InvLoaded);
        EXPECT_EQ(Inventory::InvTagCount, 5000);
    }
    inventory::UnloadInvListForm();
    Inventory::InvList.InvLoaded = false;
    Inventory::ResetInvUpdateState();
}

TEST_F(MainWindowQtTest, ScreenshotOfAllNineGroupsAtTheDefaultSize) {
    testsupport::StartQtApplication();
    SysRec.company_name = "My Shop";
    frmMain main;
    std::vector<QImage> shots;
    {
        qt::QtBackend windows;
        windows.UnhandledError = [](const std::string& text) { ADD_FAILURE() << text; };
        main.Load();
        main.Show();
        // A first start asks for 6500 twips, which the 640 by 480 pixel minimum raises.
        EXPECT_EQ(main.Width(), 9600);
        EXPECT_EQ(main.Height(), 7200);
        const auto shoot = [&] {
            windows.SyncAll();
            QApplication::processEvents();
            shots.push_back(windows.WindowOf(main)->grab().toImage());
        };
        struct Group {
            ui::CommandButton* open;
            ui::CommandButton* back;
        };
        shoot(); // the main menu
        for (Group g : {Group{&main.cmdMMInventory, &main.cmdIBack}, Group{&main.cmdMMCustVeh, &main.cmdCVBack},
                        Group{&main.cmdMMEmployee, &main.cmdEBack}, Group{&main.cmdMMVendor, &main.cmdVBack},
                        Group{&main.cmdMMReports, &main.cmdRBack}, Group{&main.cmdMMPayroll, &main.cmdPBack},
                        Group{&main.cmdMMSystem, &main.cmdSBack}}) {
            g.open->Click();
            shoot();
            g.back->Click();
        }
        main.cmdMMReports.Click();
        main.cmdRReceivables.Click();
        shoot();
        main.cmdRRBack.Click();
        main.cmdRBack.Click();
    }
    ASSERT_EQ(shots.size(), 9u);
    const int w = shots[0].width(), h = shots[0].height();
    ASSERT_GT(w, 0);
    QImage sheet(w * 3, h * 3, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter paint(&sheet);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(shots[static_cast<size_t>(i)].isNull());
        paint.drawImage((i % 3) * w, (i / 3) * h, shots[static_cast<size_t>(i)]);
    }
    paint.end();
    // Each group has a colour of its own around its frame.
    EXPECT_NE(shots[0].pixelColor(2, h - 40), shots[1].pixelColor(2, h - 40));
    const std::string png = std::string(QUORLIX_BUILD_DIR) + "/frmMain_groups.png";
    EXPECT_TRUE(sheet.save(QString::fromStdString(png)));

    main.ConfirmExit = false;
    ui_.ExpectModal("frmReminder", [](ui::Form& f) { f.Hide(); });
    main.Unload();
}

} // namespace
} // namespace shell::test
