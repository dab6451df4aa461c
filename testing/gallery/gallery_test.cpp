// testing/gallery/gallery_test.cpp -- shows every form of the gallery offscreen through the
// Qt backend on a fixture shop, saves gallery/<form>.png and gallery/index.html.
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "testing/gallery/GalleryRun.h"

namespace {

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

class GalleryTest : public gallery::ShopTest {
protected:
    std::string Folder() const override { return "gallery"; }
};

TEST_F(GalleryTest, EveryFormIsShownAndPictured) {
    // A counter's screen of 1920 by 1080, so that windows as wide as their columns need are
    // pictured whole.
    gallery::StartQt(1920, 1080);
    const std::filesystem::path out = std::filesystem::path(QUORLIX_BUILD_DIR) / "gallery";
    std::filesystem::create_directories(out);
    const std::vector<gallery::Listed> entries = gallery::SortedEntries();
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
        result.scaled = gallery::ShowEntry(entry, shop, factor, picture, !onlyScaled, [&](ui::Form& form, QWidget& window, const qt::QtBackend&) {
            QImage image = window.grab().toImage();
            EXPECT_FALSE(image.isNull()) << picture;
            result.pictured = image.save(QString::fromStdString((out / (picture + ".png")).string()));
            EXPECT_TRUE(result.pictured) << picture << ": picture not saved";
            result.problems = ui::CheckForm(form);
            if (factor == 1) tabOrders += picture + ":" + TabOrderOf(form) + "\n";
        });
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
