// testing/gallery/gallery_test.cpp -- shows every form of the gallery offscreen through the
// Qt backend on a fixture shop, saves gallery/<form>.png and gallery/index.html.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
        // A fresh shop in a folder of its own, opened as start-up opens one.
        shopDir_ = dir_ + "/shop";
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(shopDir_, error)) << error;
        common::DataDir = shopDir_ + "/";
        common::GetSysRec(false);
    }
    std::string shopDir_;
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
    for (const gallery::Listed& entry : entries) {
        SCOPED_TRACE(entry.Name);
        std::vector<std::string> problems;
        bool shown = false;
        {
            qt::QtBackend windows;
            windows.UnhandledError = [&](const std::string& text) { ADD_FAILURE() << entry.Name << ": " << text; };
            std::unique_ptr<ui::Form> form;
            try {
                form = entry.Make(shop);
                ASSERT_TRUE(form) << entry.Name;
                form->Show();
                windows.SyncAll();
                QApplication::processEvents();
                QWidget* window = windows.WindowOf(*form);
                ASSERT_NE(window, nullptr) << entry.Name << " has no window";
                QImage image = window->grab().toImage();
                ASSERT_FALSE(image.isNull()) << entry.Name;
                shown = image.save(QString::fromStdString((out / (entry.Name + ".png")).string()));
                EXPECT_TRUE(shown) << entry.Name << ": picture not saved";
                problems = ui::CheckForm(*form);
                tabOrders += entry.Name + ":" + TabOrderOf(*form) + "\n";
                form->Hide(); // Unload could ask questions (the main window's exit)
            } catch (const std::exception& e) {
                ADD_FAILURE() << entry.Name << " could not be shown: " << e.what();
            }
        }
        index += "<figure><figcaption>" + HtmlEscape(entry.Name);
        for (const std::string& p : problems) index += "<div class=\"problem\">" + HtmlEscape(p) + "</div>";
        index += "</figcaption>";
        if (shown) index += "<img src=\"" + HtmlEscape(entry.Name) + ".png\" alt=\"" + HtmlEscape(entry.Name) + "\">";
        index += "</figure>\n";
        files::CloseAll();
        common::MainStatusBar = nullptr; // a main window shown above is gone now
    }
    index += "</body></html>\n";
    std::ofstream(out / "index.html", std::ios::binary) << index;
    std::ofstream(out / "tab-order.txt", std::ios::binary) << tabOrders;
    EXPECT_TRUE(std::filesystem::exists(out / "index.html"));
}

} // namespace
