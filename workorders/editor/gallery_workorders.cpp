// workorders/editor/gallery_workorders.cpp -- the copies dialog, and the first page of each
// golden printed document: printed on a headless printer, written as PDF, turned into a
// picture with pdftoppm and shown in a plain window.
#include "testing/gallery/Gallery.h"
#include "testing/gallery/PrintedPage.h"

#include <memory>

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
    return gallery::FirstPageOf(jobs[0], shop, c.name, std::string("Printed work order: ") + c.name);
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
