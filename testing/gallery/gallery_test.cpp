// testing/gallery/gallery_test.cpp -- shows every form of the gallery offscreen through the
// Qt backend on a fixture shop, saves gallery/<form>.png and gallery/index.html.
#include <QApplication>
#include <QImage>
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
#include <string>
#include <vector>

#include "common/EnvTestSupport.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/files/Files.h"
#include "platform/qt/QtBackend.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "testing/gallery/Gallery.h"

namespace {

void EnsureQtApplication() {
    if (QApplication::instance()) return;
    // A counter's screen of 1920 by 1080 at 96 dpi, so that windows as wide as their columns
    // need are pictured whole (the plain offscreen screen is 800 by 600).
    const std::filesystem::path screen = std::filesystem::path(QUORLIX_BUILD_DIR) / "gallery-screen.json";
    std::ofstream(screen, std::ios::binary)
        << R"({"screens": [{"name": "counter", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
        << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})" << "\n";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), 1);
    static int argc = 1;
    static char name[] = "gallery_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the test program
}

// The form's Tab stops in the order Tab visits them, each named as "name" or "name(index)".
std::string TabOrderOf(const ui::Form& form) {
    std::vector<ui::Control*> stops;
    for (ui::Control* c : form.Controls())
        if (c->TabStop && c->Focusable()) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
    std::string line;
    for (ui::Control* c : stops) {
        line += ' ' + c->Name;
        if (c->Index >= 0) line += '(' + std::to_string(c->Index) + ')';
    }
    return line;
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

class GalleryTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        // A fresh shop, opened as start-up opens one. Windows show its path, so it has the
        // same name in every run for two runs to give the same pictures; a run holds the lock
        // beside it until it ends, so a second run at once on this machine waits instead of
        // sharing the shop, and the user's id in the name keeps another user's folder out.
        fixed_ = "/tmp/quorlix-gallery-" + std::to_string(getuid());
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
    void TearDown() override {
        EnvTest::TearDown();
        if (lock_ < 0) return;
        testsupport::RemoveFolder(fixed_);
        close(lock_); // lets a waiting run go on
    }
    std::string fixed_, shopDir_;
    int lock_ = -1;
};

TEST_F(GalleryTest, EveryFormIsShownAndPictured) {
    EnsureQtApplication();
    const std::filesystem::path out = std::filesystem::path(QUORLIX_BUILD_DIR) / "gallery";
    std::filesystem::create_directories(out);
    std::vector<gallery::Listed> entries = gallery::Entries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    ASSERT_FALSE(entries.empty());

    std::string index = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Window gallery</title>\n"
                        "<style>body{font-family:sans-serif} figure{display:inline-block;margin:12px;vertical-align:top}"
                        " figcaption{font-weight:bold} .problem{color:#a00;font-weight:normal}</style></head><body>\n"
                        "<h1>Window gallery</h1>\n";
    gallery::Shop shop{common::DataDir};
    std::string tabOrders; // one line a form, compared before and after a change like the pictures
    std::string problemList; // every problem at every size, one a line
    std::string fixedSize;   // the forms whose font does not follow the font factor
    std::vector<std::string> scaled; // and those whose font does

    // Shows the entry's form at a font factor and pictures it as `picture`; gives its problems,
    // or nothing when `onlyScaled` and the form's font did not follow the factor.
    struct Shown {
        bool pictured = false;
        bool scaled = true;
        std::vector<std::string> problems;
    };
    auto show = [&](const gallery::Listed& entry, int factor, const std::string& picture, bool onlyScaled) {
        Shown result;
        const int before = common::FontFactor;
        common::FontFactor = factor;
        {
            qt::QtBackend windows;
            windows.UnhandledError = [&](const std::string& text) { ADD_FAILURE() << picture << ": " << text; };
            std::unique_ptr<ui::Form> form;
            try {
                form = entry.Make(shop);
                if (!form) {
                    ADD_FAILURE() << picture;
                    common::FontFactor = before;
                    return result;
                }
                form->Show();
                windows.SyncAll();
                QApplication::processEvents();
                result.scaled = form->Font.Size >= 2 * factor + 6 - 0.5;
                QWidget* window = windows.WindowOf(*form);
                if (!window) ADD_FAILURE() << picture << " has no window";
                if (window && (result.scaled || !onlyScaled)) {
                    QImage image = window->grab().toImage();
                    EXPECT_FALSE(image.isNull()) << picture;
                    result.pictured = image.save(QString::fromStdString((out / (picture + ".png")).string()));
                    EXPECT_TRUE(result.pictured) << picture << ": picture not saved";
                    result.problems = ui::CheckForm(*form);
                    if (factor == 1) tabOrders += picture + ":" + TabOrderOf(*form) + "\n";
                }
                form->Hide(); // Unload could ask questions (the main window's exit)
            } catch (const std::exception& e) {
                ADD_FAILURE() << picture << " could not be shown: " << e.what();
            }
        }
        common::FontFactor = before;
        files::CloseAll();
        common::MainStatusBar = nullptr; // a main window shown above is gone now
        return result;
    };
    auto figure = [&](const std::string& picture, const Shown& shown) {
        index += "<figure><figcaption>" + HtmlEscape(picture);
        for (const std::string& p : shown.problems) {
            index += "<div class=\"problem\">" + HtmlEscape(p) + "</div>";
            problemList += picture + ": " + p + "\n";
        }
        index += "</figcaption>";
        if (shown.pictured)
            index += "<img src=\"" + HtmlEscape(picture) + ".png\" alt=\"" + HtmlEscape(picture) + "\">";
        index += "</figure>\n";
    };
    for (const gallery::Listed& entry : entries) {
        SCOPED_TRACE(entry.Name);
        figure(entry.Name, show(entry, 1, entry.Name, false));
        // The same form at 10, 12, 14 and 16 points, where its font follows the factor (an entry
        // made at a size of its own is pictured as it stands).
        if (entry.Name.ends_with("pt")) continue;
        for (auto [factor, suffix] :
             {std::pair{2, "-10pt"}, std::pair{3, "-12pt"}, std::pair{4, "-14pt"}, std::pair{5, "-16pt"}}) {
            const std::string picture = entry.Name + suffix;
            if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.Name == picture; })) continue;
            Shown shown = show(entry, factor, picture, true);
            if (!shown.scaled) {
                if (factor == 2) fixedSize += entry.Name + "\n";
                break;
            }
            if (scaled.empty() || scaled.back() != entry.Name) scaled.push_back(entry.Name);
            figure(picture, shown);
        }
    }
    index += "</body></html>\n";
    std::ofstream(out / "index.html", std::ios::binary) << index;
    std::ofstream(out / "tab-order.txt", std::ios::binary) << tabOrders;
    std::ofstream(out / "problems.txt", std::ios::binary) << problemList;
    std::ofstream(out / "fixed-font.txt", std::ios::binary) << fixedSize;
    EXPECT_TRUE(std::filesystem::exists(out / "index.html"));
    // A caption or figure cut at any font size, as problems.txt lists them.
    EXPECT_EQ(problemList, "");
    // The user's font size is for the counter's windows: the work-order list, editor, totals
    // and history, the purchase-order list and editor, the part list and Customer Search.
    // Every other window keeps the font it was designed in.
    EXPECT_EQ(scaled, (std::vector<std::string>{"frmCustSearch", "frmInvList", "frmPOEdit", "frmPOList", "frmWOEdit",
                                                "frmWOEdit-cost", "frmWOEdit-lines", "frmWOHist", "frmWOList",
                                                "frmWOTotals"}));
}

} // namespace
