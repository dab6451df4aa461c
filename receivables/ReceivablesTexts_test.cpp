// receivables/ReceivablesTexts_test.cpp -- the ageing report and the statements on one fixed
// shop, every line the windows show and every printed page, against the texts kept in
// testdata/fixed_shop_texts.txt. A change of how the reports read their orders must leave
// these unchanged. QUORLIX_WRITE_TEXTS=1 writes the file anew from this build.
#include <fstream>

#include "platform/print/Document.h"
#include "common/Amounts.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "receivables/frmAgeing.h"
#include "receivables/frmVavozStatements.h"
#include "stores/WoIndex.h"
#include "testing/KeptTexts.h"

namespace receivables {
namespace {

using ui::User;

// RECEIVABLES_TESTDATA has to be a string literal set by the build, since it is joined to the file
// name at compile time.
constexpr const char* TextsPath = RECEIVABLES_TESTDATA "/fixed_shop_texts.txt";

// SetUp builds the shop in the data directory, and the helpers gather everything shown or printed
// into one string, which is compared once at the end. The data comes from fixed arithmetic on the
// entry number, so changing a modulus, a customer or a date changes the kept texts.
class FixedShopTexts : public test::RcvShopTest {
protected:
    void SetUp() override {
        RcvShopTest::SetUp();
        // The handle from GetSysRec goes back through PutSysRec, so the fields are set between the
        // two calls and reach the record together.
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "My Shop";
        common::SysRec.company_address = "12 Garage Road";
        common::SysRec.company_city = "Springfield";
        common::SysRec.company_state = "IL";
        common::SysRec.company_zip = "62701";
        common::SysRec.company_phone1 = "555-0100";
        common::SysRec.vavoz_terms = "Net 30";
        common::SysRec.lines_from_tof = 0;
        // PrintReportTop prints one line holding a space for each unit of this offset, so every
        // report page here starts with one such line.
        common::SysRec.tof_offset = 1;
        common::SysRec.use_pre_printed_forms = 'N';
        common::PutSysRec(fp);
        common::ShopPrinters[common::InvoiceSlot] = {1, "Invoice", false};

        // 40 customers; one of them on file twice (a tag file mended by hand).
        for (int c = 0; c < 40; ++c)
            customers_.push_back(AddCustomer("LAST" + std::to_string(c % 13), "FIRST" + std::to_string(c),
                                             std::to_string(c) + " Elm Street", "555-" + std::to_string(1000 + c)));
        // AddCustomer reloads the cache after each customer, so index 5 exists by now. The copy
        // differs only in its phone, which lets the texts tell which of the two tags was read;
        // CustomerPhone takes the first.
        Customers::CustTagRec twice = Customers::CustTagCache[5];
        twice.HomePhone = "555-9999";
        // The temporary stream closes at the end of this statement, so the added tag is in the
        // file before the cache is loaded again below.
        std::ofstream(common::DataDir + Customers::CustTagFileName, std::ios::binary | std::ios::app)
            << Customers::EncodeCustTag(twice);
        // Needs customers_ filled, because the entries take their customer numbers from it.
        WriteIndex();
        Customers::LoadCustomerTags();
    }

    // 300 index entries: on account and not, free slots, closed in and out of the ranges,
    // split payments, credits, customers not on file, a customer's name changing between its
    // orders, and one customer with enough orders for a second statement page.
    void WriteIndex() {
        // Dates are counted from this fixed day, so the entries do not move with the real date.
        const int32_t today = test::Day(2026, 12, 16);
        std::string index;
        for (int n = 1; n <= 300; ++n) {
            WorkOrders::WoTagRec tag;
            tag.WorkorderNumber = 1000 + n;
            const bool stranger = n % 23 == 0;
            // Every fifth entry goes to one customer, which gives it the many orders. The others
            // step through the 40 by sevens: n = 1 takes customers_[7], n = 6 takes 42 % 40 = 2.
            const int32_t customer = n % 5 == 0 ? customers_[3] : customers_[static_cast<size_t>(n * 7 % 40)];
            tag.CustomerNumber = stranger ? 90000 + n % 3 : customer;
            // The name follows n and not the customer, so customers_[3] is "LAST5,PAT" at n = 5,
            // "LAST10,PAT" at n = 10 and "LAST10,PATY" at n = 205.
            tag.CustomerName = stranger ? "STRANGER,ONE" : "LAST" + std::to_string(n % 13) + ",PAT" +
                                                                (n > 200 ? std::string("Y") : std::string());
            tag.Status = n % 4 == 1 ? WorkOrders::StatusOpen : WorkOrders::StatusOnAcct;
            // Number 0 marks a free slot. The other fields stay filled, so a reader has to go by
            // the number alone.
            if (n % 17 == 0) tag.WorkorderNumber = 0;
            tag.Totals.Subtotal[WorkOrders::CatParts] = 1000 + n * 37 % 5000;
            tag.Totals.Subtotal[WorkOrders::CatLabor] = n % 3 == 0 ? 2500 : 0;
            tag.Totals.Subtotal[2] = n % 7 == 0 ? 300 : 0;
            tag.Totals.Subtotal[3] = n % 11 == 0 ? 150 : 0;
            tag.Totals.WorkorderTax = n % 2 ? 75 : 0;
            // For n = 21 this is parts 1777, labor 2500, 300 in the third category and tax 75,
            // together 4652 cents.
            tag.Totals.WorkorderTotal = tag.Totals.Subtotal[WorkOrders::CatParts] +
                                        tag.Totals.Subtotal[WorkOrders::CatLabor] + tag.Totals.Subtotal[2] +
                                        tag.Totals.Subtotal[3] + tag.Totals.WorkorderTax;
            // Only the total changes sign; the subtotals stay positive. For n = 19 the total
            // becomes -1778.
            if (n % 19 == 0) tag.Totals.WorkorderTotal = -tag.Totals.WorkorderTotal;   // a credit
            tag.Totals.Date[WorkOrders::DateOpen] = today - 200 + n % 150;
            // The remainder is taken before the subtraction, so closing days lie up to 169 days
            // back. Multiples of 31 move 40 days later, which puts n = 93 at 19 days back plus 40,
            // 21 days after today. A 0 stands for no closing date.
            tag.Totals.Date[WorkOrders::DateClosed] = n % 29 == 0 ? 0 : today - n * 13 % 170 + (n % 31 == 0 ? 40 : 0);
            if (n % 3 == 1) {
                tag.Totals.SplitType[0] = 3;
                tag.Totals.SplitAmount[0] = 500;
                tag.Totals.SplitDate[0] = today - 20;
                tag.Totals.PaymentMethod = WorkOrders::PayMethodSplit;
            }
            // Adding 10000000 and dropping the leading 1 pads n to seven digits: n = 1 gives
            // "W0000001.pvn".
            tag.FileName = "W" + std::to_string(10000000 + n).substr(1) + ".pvn";
            index += WorkOrders::EncodeWoTag(tag);
        }
        // Opened without append, so these entries replace whatever the index held.
        std::ofstream(common::DataDir + WorkOrders::OpenWoFileName, std::ios::binary) << index;
    }

    static void Append(std::string& out, const std::string& title, const std::vector<std::string>& lines) {
        out += "== " + title + "\n";
        for (const std::string& l : lines) out += l + "\n";
    }
    static std::vector<std::string> ListLines(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }
    // The item data is written beside each text, so two choices that read alike still differ by
    // the number behind them.
    static std::vector<std::string> ComboLines(const ui::ComboBox& combo) {
        std::vector<std::string> lines;
        for (int i = 0; i < combo.ListCount(); ++i)
            lines.push_back(combo.List(i) + " = " + std::to_string(combo.ItemData(i)));
        return lines;
    }
    // Clearing the printed documents at the end means the next call takes only what was printed
    // since, counted from 0 again.
    void AppendPrinted(std::string& out, const std::string& title) {
        for (size_t d = 0; d < printers_.Printed.size(); ++d)
            for (size_t p = 0; p < printers_.Printed[d].Pages.size(); ++p)
                Append(out, title + " " + std::to_string(d) + " page " + std::to_string(p),
                       print::CharacterGrid(printers_.Printed[d].Pages[p]));
        printers_.Printed.clear();
    }

    // Customer numbers in the order of adding. WriteIndex picks by position and needs all 40.
    std::vector<int32_t> customers_;
};

// The reports' own number and date fields read as the general format writes them.
TEST(ReportFields, NumbersAndDatesAsTheGeneralFormatWritesThem) {
    // 999999 and 1000000 lie on either side of the six-digit width; the negative numbers and the
    // largest int32_t check the other ends.
    for (int32_t n : {0, 7, 42, 999, 123456, 999999, 1000000, 12345678, -1, -999999, 2147483647})
        EXPECT_EQ(common::SixDigits(n), basic::Format(static_cast<double>(n), "000000")) << n;
    // 60 and 61 are 02/28/1900 and 03/01/1900. 2958465 is 12/31/9999, the last date SerialDateText
    // puts together digit by digit.
    for (int32_t serial : {0, 1, 60, 61, 367, 36526, 46372, 46387, 73050, 2958465})
        EXPECT_EQ(SerialDateText(serial), basic::Format(static_cast<double>(serial), "mm/dd/yyyy")) << serial;
}

TEST_F(FixedShopTexts, AgeingAndStatementsShowAndPrintTheTextsKept) {
    std::string texts;
    // The script is registered first and runs inside the modal Show further down, which returns
    // once Escape has closed the window.
    ui_.ExpectModal<frmAgeing>("frmAgeing", [&](frmAgeing& f) {
        Append(texts, "ageing choices", ComboLines(f.Combo1));
        Append(texts, "ageing, all", ListLines(f.List1));
        User::Key(f, ui::vbKeyF5);
        User::Pick(f.Combo1, 4);
        User::Click(f.cmdUpdate);
        Append(texts, "ageing, one customer", ListLines(f.List1));
        // Undoes the pick of row 4, so the date range is not combined with it.
        User::Pick(f.Combo1, 0);
        User::Retype(f.txtDate1, "10/01/2026");
        User::Retype(f.txtDate2, "11/30/2026");
        User::Click(f.cmdUpdate);
        Append(texts, "ageing, October and November", ListLines(f.List1));
        User::Key(f, ui::vbKeyEscape);
    });
    {
        frmAgeing f;
        f.Show(ui::vbModal);
        f.Unload();
    }
    // Has to come before the statements are printed, or their pages would be collected under this
    // title.
    AppendPrinted(texts, "ageing printed");

    ui_.ExpectModal<frmVavozStatements>("frmVavozStatements", [&](frmVavozStatements& f) {
        Append(texts, "statement choices", ComboLines(f.Combo1));
        Append(texts, "statement list", ListLines(f.List1));
        User::Retype(f.txtDate3, "01/15/2027");
        // The blanks around the comment are deliberate: the kept pages record how the window
        // treats them.
        User::Retype(f.txtComment, "  Thank you  ");
        User::Key(f, 'A', ui::vbCtrlMask);
        User::Key(f, ui::vbKeyF5);
        // Collected inside the script, so that each of the two print runs gets its own title.
        AppendPrinted(texts, "statement");
        User::Retype(f.txtDate1, "11/01/2026");
        User::Click(f.cmdUpdate);
        Append(texts, "statement list from November", ListLines(f.List1));
        User::Pick(f.List1, 2);
        User::Key(f, ui::vbKeyF5);
        AppendPrinted(texts, "statement from November");
        User::Key(f, ui::vbKeyEscape);
    });
    {
        frmVavozStatements f;
        f.Show(ui::vbModal);
        f.Unload();
    }

    testsupport::ExpectKeptTexts(texts, TextsPath);
}

} // namespace
} // namespace receivables
