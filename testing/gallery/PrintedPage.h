// testing/gallery/PrintedPage.h -- a printed document's first page in the gallery: written
// as PDF, turned into a picture with pdftoppm and shown in a plain window at its own size.
//
//     static gallery::Entry sheet{"print-labels", [](gallery::Shop& shop) {
//         print::Document doc = ... print it on a headless printer ...;
//         return gallery::FirstPageOf(doc, shop, "labels", "Printed labels");
//     }};
#pragma once

#include <memory>
#include <string>

#include "platform/os/Process.h"
#include "platform/print/Document.h"
#include "platform/qt/QtPrint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "testing/gallery/Gallery.h"

namespace gallery {

// A window holding one picture of a page `width` by `height` twips at 72 dots per inch.
class PrintedPage : public ui::Form {
public:
    ui::Image imgPage{this, "imgPage"};
    PrintedPage(const std::string& png, double width, double height) : ui::Form("PrintedPage") {
        imgPage.Picture = png;
        // 72 dots per inch on a screen of 15 twips a pixel.
        const int w = static_cast<int>(width / 20 * 15), h = static_cast<int>(height / 20 * 15);
        imgPage.Move(0, 0, w, h);
        SetScaleWidth(w);
        SetScaleHeight(h);
    }
};

// The first page of `doc` in a window captioned `caption`; `name` names the picture files
// in the shop's folder. Nothing when the document is empty or cannot be drawn.
inline std::unique_ptr<ui::Form> FirstPageOf(const print::Document& doc, Shop& shop, const std::string& name,
                                             const std::string& caption) {
    if (doc.Pages.empty()) return nullptr;
    const std::string pdf = shop.DataDir + name + ".pdf";
    const std::string png = shop.DataDir + name;
    if (!qt::WritePdf(doc, pdf)) return nullptr;
    if (os::RunAndWait({"pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, png}) != 0)
        return nullptr;
    auto f = std::make_unique<PrintedPage>(png + ".png", doc.Pages[0].Width, doc.Pages[0].Height);
    f->Caption = caption;
    return f;
}

} // namespace gallery
