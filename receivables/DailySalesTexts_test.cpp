// receivables/DailySalesTexts_test.cpp -- the daily sales report on one fixed shop of a few
// hundred orders, every line of several runs, against the texts kept in
// testdata/daily_sales_texts.txt. A change of how the report forms its lines or sums must
// leave these unchanged. QUORLIX_WRITE_TEXTS=1 writes the file anew from this build.
#include "receivables/SalesFixture.h"
#include "testing/KeptTexts.h"

namespace receivables {
namespace {

using salesfixture::March;
using salesfixture::Order;
using namespace salesfixture::codes;

constexpr const char* TextsPath = RECEIVABLES_TESTDATA "/daily_sales_texts.txt";

class DailySalesTexts : public salesfixture::SalesTest {
protected:
    // Orders of every kind the report tells apart, spread over March 2024: one payment or
    // split, taxable, non-taxable and exempt, discounts of each rate and in dollars, credits,
    // waste and non-taxable charges, negative totals, every payment method, names too long
    // for their column, and types and statuses that never count.
    static Order Varied(int n, uint8_t status) {
        static constexpr uint8_t types[] = {Repair, Sales, Warranty, Sales2, Sales3, Estimate, 6};
        static constexpr uint8_t methods[] = {Cash, Visa, Check, AmerEx, 5, 6, 7, 9, 10, 11, 12, 0, 13};
        Order o(1000 + n, status, types[n % 7]);
        o.Customer(n % 9 == 0 ? "Featherstonehaugh-Cholmondeley,Bartholomew" : "Last" + std::to_string(n % 13) + ",Pat");
        if (n % 11 == 0) o.Exempt(n % 22 == 0 ? 1 : 2);
        o.Parts(1000 + n * 37 % 9000, 600 + n * 13 % 4000).Labor(n % 3 ? 2500 + n % 7 * 100 : 0, n % 3 ? 900 : 0);
        if (n % 5 == 0) o.Sublet(1200, 700);
        if (n % 6 == 0) o.Category(3, 150, 40);
        if (n % 8 == 0) o.Category(4, 800, 500);
        if (n % 10 == 0) o.Category(5, 90, 20);
        if (n % 7 == 0) o.Credit(n % 14 == 0 ? 500 : -300);
        if (n % 4 == 0) o.Rate(0, 62500).Rate(1, 50000).Rate(2, 62500).Rate(3, 62500);
        if (n % 12 == 0) o.Discount(n % 4, 100000 + n % 3 * 50000);
        if (n % 15 == 0) o.Tag.Totals.DollarDiscount = 250;
        const WorkOrders::WoTotalsRec& t = o.Tag.Totals;
        int32_t total = 0;
        for (int c = 0; c <= 5; ++c) total += t.Subtotal[c];
        const int32_t tax = n % 4 == 0 ? total / 16 : 0;
        total += tax - t.Subtotal[6];
        if (n % 19 == 0) total = -total;
        o.Figures(tax, total);
        const int day = 1 + n * 7 % 31;
        const uint8_t method = methods[n % 13];
        if (n % 3 == 0) {
            o.Paid(March(std::min(31, day + 3)), Split);
            o.Slot(0, method, total / 2, March(day));
            if (n % 6 == 0) o.Slot(1, methods[(n + 1) % 13], total - total / 2, March(std::min(31, day + 5)));
            if (n % 18 == 0) o.Slot(2, Cash, 0, 0);
        } else {
            o.Paid(March(day), method);
            if (status != WorkOrders::StatusPaid) o.Slot(0, method, total, March(day));
            if (status == WorkOrders::StatusOnAcct && n % 4 == 1) o.Slot(1, Check, 100, March(std::min(31, day + 2)));
        }
        return o;
    }
    void WriteFixedShop() {
        std::vector<Order> archive, open;
        for (int n = 1; n <= 320; ++n)
            archive.push_back(Varied(n, n % 17 == 0 ? WorkOrders::StatusClosed : WorkOrders::StatusPaid));
        for (int n = 400; n < 480; ++n) {
            const uint8_t status = n % 3 == 0   ? WorkOrders::StatusOnAcct
                                   : n % 3 == 1 ? WorkOrders::StatusOpen
                                                : (n % 2 ? WorkOrders::StatusClosed : WorkOrders::StatusVoid);
            open.push_back(Varied(n, status));
        }
        WriteArchive(archive);
        WriteIndex(open);
    }
    static DailySalesOptions Options(int from, int to) { return salesfixture::MarchRange(from, to); }
    static void Append(std::string& out, const std::string& title, const std::vector<std::string>& lines) {
        out += "== " + title + "\n";
        for (const std::string& l : lines) out += l + "\n";
    }
};

TEST_F(DailySalesTexts, EveryRunGivesTheLinesKept) {
    WriteFixedShop();
    struct Run {
        const char* title;
        DailySalesOptions options;
    };
    std::vector<Run> runs;
    runs.push_back({"whole month, standard layout", Options(1, 31)});
    DailySalesOptions customer = Options(10, 20);
    customer.ShowCust = true;
    runs.push_back({"10th to 20th, customer layout", customer});
    DailySalesOptions summary = Options(0, 25);
    summary.SummOnly = true;
    runs.push_back({"no start date, summary only", summary});
    DailySalesOptions sales = Options(5, 31);
    sales.IncRepairs = false;
    sales.SalesType = Sales2;
    sales.SalesTypeText = "Sales 2";
    runs.push_back({"5th on, one sales type", sales});
    DailySalesOptions repairs = Options(1, 15);
    repairs.IncSales = false;
    repairs.ShowCust = true;
    runs.push_back({"1st to 15th, repairs, customer layout", repairs});

    std::string texts;
    for (const Run& run : runs) {
        DailySalesReport report;
        RunDailySales(report, run.options);
        Append(texts, run.title, report.Lines);
    }

    testsupport::ExpectKeptTexts(texts, TextsPath);
}

} // namespace
} // namespace receivables
