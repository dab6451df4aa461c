// The golden printed documents written as PDF through the Qt printing layer, offscreen, and
// read back with pdftotext (the gallery shows their first pages).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/Process.h"
#include "platform/qt/QtPrint.h"
#include "testing/FileBytes.h"
#include "workorders/printing/WoPrintTestSupport.h"

namespace workorders::test {
namespace {

// Runs a poppler tool on the PDF; its output file's text.
std::string Poppler(const std::string& tool, const std::string& pdf, const std::string& out) {
    EXPECT_EQ(os::RunAndWait({tool, pdf, out}), 0) << tool;
    return std::filesystem::exists(out) ? testsupport::ReadFileBytes(out) : "";
}

TEST_F(WoPrintTest, GoldenDocumentsPrintAsPdf) {
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<print::Document> jobs = PrintCase(c);
        ASSERT_EQ(jobs.size(), 1u);
        const std::string pdf = dir_ + "/" + c.name + ".pdf";
        ASSERT_TRUE(qt::WritePdf(jobs[0], pdf));

        const std::string text = Poppler("pdftotext", pdf, dir_ + "/" + c.name + ".txt");
        EXPECT_NE(text.find("Whitcomb"), std::string::npos);
        EXPECT_NE(text.find(std::to_string(CurrWo.Totals.WorkorderTotal / 100)), std::string::npos);
        // pdftotext ends every page with a form feed.
        EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), jobs[0].Pages.size());
    }
}

} // namespace
} // namespace workorders::test
