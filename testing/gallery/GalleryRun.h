// testing/gallery/GalleryRun.h -- what the gallery's tests share: the offscreen screen, the
// fixture shop and showing one entry's form at a font factor through the Qt backend.
#pragma once

#include <functional>
#include <string>

#include "common/EnvTestSupport.h"
#include "testing/gallery/Gallery.h"

class QWidget;

namespace qt {
class QtBackend;
}
namespace ui {
class Form;
}

namespace gallery {

// Starts the offscreen Qt application on one screen of `width` by `height` pixels at 96 dpi.
// A Qt application keeps the screen it started with: a second call asking for another fails
// the test.
void StartQt(int width, int height);

// A fresh shop, opened as start-up opens one, in /tmp/quorlix-<Folder()>-<uid>/shop.
class ShopTest : public common::test::EnvTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::string Folder() const = 0;
    std::string fixed_, shopDir_;
    int lock_ = -1;
};

// The gallery's entries in the order of their names.
std::vector<Listed> SortedEntries();

// The sizes the settings offer: font factors 1 to 5, 8 to 16 points.
inline constexpr int LargestFontFactor = 5;

// Shows the entry's form modeless at the font factor, calls `look` while it stands on the
// screen, and hides it; what the form could not do fails the test under `picture`. False
// when the form's font did not follow the factor (an entry made at a size of its own, or a
// window that keeps the font it was designed in); `look` is then called only when
// `evenUnscaled`.
bool ShowEntry(const Listed& entry, Shop& shop, int factor, const std::string& picture, bool evenUnscaled,
               const std::function<void(ui::Form& form, QWidget& window, const qt::QtBackend& windows)>& look);

} // namespace gallery
