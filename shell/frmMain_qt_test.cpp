// shell/frmMain_qt_test.cpp -- the main window through the Qt backend, offscreen: one
// picture of each of the nine button groups at the default size, saved with the build.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

#include "platform/qt/QtBackend.h"
#include "platform/ui/User.h"
#include "shell/StartUpTestSupport.h"
#include "common/SystemRecords.h"
#include "shell/frmMain.h"
#include "testing/PrintedPdf.h"

namespace shell::test {

using namespace common;
namespace {

using MainWindowQtTest = ShellEnvTest;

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
