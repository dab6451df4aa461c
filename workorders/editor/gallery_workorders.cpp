// workorders/editor/gallery_workorders.cpp -- the copies dialog, and the first page of each
// golden printed document: printed on a headless printer, written as PDF, turned into a
// picture with pdftoppm and shown in a plain window.
#include "testing/gallery/Gallery.h"

#include <memory>

#include "platform/os/Process.h"
#include "platform/qt/QtPrint.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "testing/FileBytes.h"
#include "workorders/printing/WoPrintFixture.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/dialogs/frmWOCopies.h"

namespace {

using namespace workorders;

static gallery::Entry copies{"frmWOCopies", [](gallery::Shop&) {
    WoCopies = 2;
    return std::make_unique<frmWOCopies>();
}};

// A window holding one picture at its own size.
class PrintedPage : public ui::Form {
public:
    ui::Image imgPage{this, "imgPage"};
    // The picture of a page `width` by `height` twips at 72 dots per inch.
    PrintedPage(const std::string& png, double width, double height) : ui::Form("PrintedPage") {
        Caption = "Printed work order";
        imgPage.Picture = png;
        // 72 dots per inch on a screen of 15 twips a pixel.
        const int w = static_cast<int>(width / 20 * 15), h = static_cast<int>(height / 20 * 15);
        imgPage.Move(0, 0, w, h);
        SetScaleWidth(w);
        SetScaleHeight(h);
    }
};

// Prints the case with the fixture shop's figures, keeping the gallery shop's own records.
std::unique_ptr<ui::Form> FirstPageOf(const fixture::GoldenCase& c, gallery::Shop& shop) {
    const common::SysRecord sys = common::SysRec;
    const auto checklist = common::CheckListTable;
    testsupport::WriteFileBytes(shop.DataDir + "disclaim.txt", "Payment is due when the work is done.\r\n");
    print::HeadlessBackend printers;
    printers.Installed = {{"Invoice"}};
    printers.DefaultName = "Invoice";
    print::SetBackend(&printers);
    const std::vector<print::Document> jobs = fixture::PrintGoldenCase(c, printers);
    print::SetBackend(nullptr);
    common::SysRec = sys;
    common::CheckListTable = checklist;
    if (jobs.empty()) return nullptr;
    const std::string pdf = shop.DataDir + c.name + ".pdf";
    const std::string png = shop.DataDir + c.name;
    if (!qt::WritePdf(jobs[0], pdf)) return nullptr;
    if (os::RunAndWait({"pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, png}) != 0)
        return nullptr;
    auto f = std::make_unique<PrintedPage>(png + ".png", jobs[0].Pages[0].Width, jobs[0].Pages[0].Height);
    f->Caption = std::string("Printed work order: ") + c.name;
    return f;
}

// One entry per golden document, named "print-<case>".
struct PrintedEntries {
    PrintedEntries() {
        for (const fixture::GoldenCase& c : fixture::GoldenCases())
            entries.emplace_back(std::string("print-") + c.name,
                                 [c](gallery::Shop& shop) { return FirstPageOf(c, shop); });
    }
    std::vector<gallery::Entry> entries;
};
static PrintedEntries printed;

} // namespace
