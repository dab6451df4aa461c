// receivables/Printouts_pdf_test.cpp -- the ageing and transaction reports and a long statement
// as PDF on every paper and margin: nothing outside the printable area, every record on a
// page once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/Amounts.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "receivables/Ageing.h"
#include "receivables/RcvTestShop.h"
#include "receivables/Statements.h"
#include "receivables/TransRpt.h"
#include "testing/PrintedPdf.h"

namespace receivables {
namespace {

// "<letter>00001" and on: a word of its own on the printed line.
std::string Key(char letter, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%05d", letter, n);
    return text;
}

class ReceivablesPdfTest : public test::RcvShopTest {};

TEST_F(ReceivablesPdfTest, AgeingAndTransactionReportsHaveEveryLineOnceOnEveryPaper) {
    // The ageing: 40 customers of 5 orders each, in the blocks the report lists them in
    // (a blank line, the customer, the heading, the orders, the totals): 400 lines.
    std::vector<std::string> ageing, ageingKeys;
    for (int c = 0; c < 40; ++c) {
        ageing.emplace_back();
        ageing.push_back("CUSTOMER " + std::to_string(c) + std::string(14, ' ') + "555-0100");
        ageing.push_back("W.O.#  W.O. Date  Due Date    Current    1-30   31-60   61-90 Over 90    Days");
        for (int k = 0; k < 5; ++k) {
            ageingKeys.push_back(Key('A', 5 * c + k));
            ageing.push_back(ageingKeys.back() + " 11/01/2026 12/01/2026                   12.34                       15");
        }
        ageing.push_back("                  Totals         0.00   12.34    0.00    0.00    0.00   Total:   61.70");
    }
    // The transaction report: its heading line, 150 lines of 90 characters, the rule and the totals.
    std::vector<std::string> trans{"Date       W.O.#  Customer" + std::string(64, ' ')}, transKeys;
    for (int n = 0; n < 150; ++n) {
        transKeys.push_back(Key('T', n));
        std::string line = "12/01/2026 " + transKeys.back() + " SMITH,JOHN";
        line.resize(78, ' ');
        trans.push_back(line + "    1,234.56");
    }
    trans.push_back(std::string(90, '-'));
    trans.push_back(std::string(66, ' ') + "Totals: 185,184.00");

    testsupport::PrintedPdfs pdfs("receivables-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        common::SetPrintFont();
        PrintAgeing(ageing, "Matching: All Customers");
        const testsupport::PdfText ageingText = pdfs.Check("ageing", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(ageingText, ageingKeys), "");

        testsupport::UsePaper(printers_, paper);
        common::SetPrintFont();
        PrintTransReport(trans, "Matching: 12/01/2026 through 12/31/2026", "All Customers");
        const testsupport::PdfText transText = pdfs.Check("transactions", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(transText, transKeys), "");
    }
}

// A statement of 70 orders runs over pages; each order is on one of them once.
TEST_F(ReceivablesPdfTest, ALongStatementHasEveryOrderOnceOnEveryPaper) {
    const int32_t ann = AddCustomer("BAKER", "ANN", "4 Elm Street", "555-0101");
    const int fp = common::GetSysRec(true);
    common::SysRec.company_name = "My Shop";
    common::SysRec.company_address = "12 Garage Road";
    common::SysRec.vavoz_terms = "Net 30";
    common::SysRec.lines_from_tof = 0;
    common::SysRec.use_pre_printed_forms = 'N';
    common::PutSysRec(fp);
    std::vector<std::string> orders;
    for (int i = 0; i < 70; ++i) {
        const int32_t n = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 1000 + i,
                                      .Closed = test::Day(2026, 11, 1 + i % 28)});
        orders.push_back(common::SixDigits(n));
    }
    testsupport::PrintedPdfs pdfs("statement-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        PrintStatement(ann, DayRange{-1, test::Day(2027, 1, 1)}, {"01/15/2027", "Thank you"});
        const testsupport::PdfText text = pdfs.Check("statement", paper, printers_.Printed);
        // The customer's own number stands in the heading: an order of the same number is
        // left out of the count.
        std::vector<std::string> counted;
        for (const std::string& o : orders)
            if (o != common::SixDigits(ann)) counted.push_back(o);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, counted), "");
    }
}

} // namespace
} // namespace receivables
