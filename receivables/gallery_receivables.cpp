// receivables/gallery_receivables.cpp -- the receivables windows in the gallery.
#include <memory>

#include "platform/basic/Dates.h"
#include "common/DayNumbers.h"
#include "common/SystemRecords.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/ui/User.h"
#include "receivables/frmAgeing.h"
#include "receivables/frmApplyPayments.h"
#include "receivables/frmDailySales.h"
#include "receivables/frmDailySales2.h"
#include "receivables/frmLate.h"
#include "receivables/frmTransRpt.h"
#include "receivables/frmVavozStatements.h"
#include "receivables/Statements.h"
#include "stores/Customers.h"
#include "stores/WorkOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"
#include "testing/gallery/PrintedPage.h"

namespace receivables {
namespace {

// Day numbers on file are offset by DayNumberBase from the serial that DateSerial gives, so a date
// written to a record here needs the same addition.
int32_t December(int day) {
    return static_cast<int32_t>(basic::DateSerial(2026, 12, day)) + common::DayNumberBase;
}

// A few days of a shop's sales: paid orders in the archive, one on account.
void WriteSalesDays(const std::string& dataDir) {
    using namespace WorkOrders;
    std::string archive;
    const char* names[] = {"Baker,Ann", "Cole,Martin", "Diaz,Rosa", "Evans,Tom", "Fisher,Lee", "Grant,Sue"};
    for (int n = 0; n < 6; ++n) {
        ArchWoTagRec tag;
        tag.WorkorderNumber = 1201 + n;
        tag.CustomerName = names[n];
        tag.Status = StatusPaid;
        tag.Type = n == 4 ? 1 : 0;
        tag.Totals.Subtotal[CatParts] = 8450 + 1210 * n;
        tag.Totals.Cost[CatParts] = 5100 + 700 * n;
        tag.Totals.Subtotal[CatLabor] = 12000 + 2500 * n;
        tag.Totals.Cost[CatLabor] = 4000 + 800 * n;
        tag.Totals.TaxRate[CatParts] = 60000;
        // Tax is 6 per cent of the parts only, rounded to the nearest cent by the added 50: parts
        // of 9660 give 58010 / 100 = 580.
        tag.Totals.WorkorderTax = (tag.Totals.Subtotal[CatParts] * 6 + 50) / 100;
        tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatParts] + tag.Totals.Subtotal[CatLabor] + tag.Totals.WorkorderTax;
        tag.Totals.Date[DatePaid] = December(21 + n / 2);
        tag.Totals.PaymentMethod = static_cast<uint8_t>(1 + n % 3);
        archive += EncodeArchWoTag(tag);
    }
    testsupport::WriteFileBytes(dataDir + ArchiveTagFileName, archive);
    // The order on account is 300.00 of labor with 100.00 paid on the 23rd in the first split
    // slot, so 200.00 stays due. It goes to the open index, not the archive.
    WoTagRec open;
    open.WorkorderNumber = 1207;
    open.CustomerName = "Harris,Joe";
    open.Status = StatusOnAcct;
    open.Totals.Subtotal[CatLabor] = 30000;
    open.Totals.Cost[CatLabor] = 9000;
    open.Totals.WorkorderTotal = 30000;
    open.Totals.SplitType[0] = 3;
    open.Totals.SplitAmount[0] = 10000;
    open.Totals.SplitDate[0] = December(23);
    open.FileName = "W0001207.pvn";
    testsupport::WriteFileBytes(dataDir + OpenWoFileName, EncodeWoTag(open));
}

// Load comes before the dates, and the report is built by calling the Update handler once both
// boxes are set. The range takes in the paid days, 21 to 23, and the payment on account.
gallery::Entry dailySales{"frmDailySales", [](gallery::Shop& shop) {
    WriteSalesDays(shop.DataDir);
    common::SysRec.company_name = "My Shop";
    auto f = std::make_unique<frmDailySales>();
    f->Load();
    f->txtDateStart.SetText("12/21/2026");
    f->txtDateEnd.SetText("12/24/2026");
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry dailySales2{"frmDailySales2", [](gallery::Shop& shop) {
    WriteSalesDays(shop.DataDir);
    common::SysRec.company_name = "My Shop";
    auto f = std::make_unique<frmDailySales2>();
    f->Load();
    f->txtDateStart.SetText("12/21/2026");
    f->txtDateEnd.SetText("12/24/2026");
    f->cmdUpdate_Click();
    return f;
}};

// Orders on account of three customers, put on account in November and December.
void WriteOnAccount(const std::string& dataDir) {
    using namespace WorkOrders;
    // Closed packs a date as month * 100 + day, so 1102 is 2 November; amounts are in cents.
    struct Acct {
        int32_t Number, Customer;
        const char* Name;
        int32_t Total, Paid, Closed;
    };
    // Customer 501 owes 445.25 on three orders, 502 owes 203.75 on two and 503 owes 412.10 on one,
    // so the data has both single and repeated customers.
    const Acct orders[] = {{1301, 501, "Baker,Ann", 24575, 0, 1102}, {1302, 502, "Cole,Martin", 18900, 5000, 1105},
                           {1304, 501, "Baker,Ann", 9950, 0, 1118},  {1306, 503, "Diaz,Rosa", 41210, 0, 1201},
                           {1309, 501, "Baker,Ann", 12000, 2000, 1209}, {1311, 502, "Cole,Martin", 6475, 0, 1214}};
    std::string index;
    for (const Acct& a : orders) {
        WoTagRec tag;
        tag.WorkorderNumber = a.Number;
        tag.CustomerNumber = a.Customer;
        tag.CustomerName = a.Name;
        tag.Status = StatusOnAcct;
        // Labor takes the half rounded down and parts the rest, so an odd total still adds up:
        // 24575 splits into 12287 and 12288.
        tag.Totals.Subtotal[CatLabor] = a.Total / 2;
        tag.Totals.Subtotal[CatParts] = a.Total - a.Total / 2;
        tag.Totals.WorkorderTotal = a.Total;
        const int month = a.Closed / 100, day = a.Closed % 100;
        tag.Totals.Date[DateOpen] = static_cast<int32_t>(basic::DateSerial(2026, month, day)) + common::DayNumberBase;
        tag.Totals.Date[DateClosed] = tag.Totals.Date[DateOpen];
        if (a.Paid > 0) {
            tag.Totals.PaymentMethod = PayMethodSplit;
            tag.Totals.SplitType[0] = 3;
            tag.Totals.SplitAmount[0] = a.Paid;
            tag.Totals.SplitDate[0] = December(10);
        }
        // The fixed zeros suit four-digit order numbers: 1301 becomes W0001301.pvn. A longer
        // number would make a longer name.
        tag.FileName = "W000" + std::to_string(a.Number) + ".pvn";
        index += EncodeWoTag(tag);
    }
    testsupport::WriteFileBytes(dataDir + OpenWoFileName, index);
    WorkOrders::FillNameTables();
    // The customers' records, for the statement's header.
    struct Who {
        int32_t Number;
        const char *Last, *First, *Address, *City, *Phone;
    };
    for (const Who& w : {Who{501, "Baker", "Ann", "4 Elm Street", "Springfield", "(217) 555-0101"},
                         Who{502, "Cole", "Martin", "19 Oak Lane", "Chatham", "(217) 555-0177"},
                         Who{503, "Diaz", "Rosa", "210 Lake Drive", "Springfield", "(217) 555-0123"}}) {
        // An index below the count means the customer is already on file. Several gallery entries
        // call this function, and the check keeps a second run from writing the same customer
        // again.
        if (Customers::CustTagIndex(w.Number) < Customers::CustTagCount()) continue;
        // CurrCust is shared, so it is reset before each customer is filled in. The number is set
        // by hand because the orders refer to 501, 502 and 503.
        Customers::InitCustRec();
        Customers::CurrCust.Record.CustomerNumber = w.Number;
        Customers::CurrCust.Record.Lastname = w.Last;
        Customers::CurrCust.Record.Firstname = w.First;
        Customers::CurrCust.Record.Address = w.Address;
        Customers::CurrCust.Record.City = w.City;
        Customers::CurrCust.Record.State = "IL";
        Customers::CurrCust.Record.Zip = "62701";
        Customers::CurrCust.Record.HomePhone = w.Phone;
        Customers::WriteCustomer();
        // Reloaded inside the loop so the lookup for the next customer works on the tags as they
        // stand after this write.
        Customers::LoadCustomerTags();
    }
    common::SysRec.company_name = "My Shop";
    common::SysRec.company_address = "12 Garage Road";
    common::SysRec.company_city = "Springfield";
    common::SysRec.company_state = "IL";
    common::SysRec.company_zip = "62701";
    common::SysRec.company_phone1 = "(217) 555-0142";
    common::SysRec.vavoz_terms = "Net 30 days. 1.5% a month on balances past due.";
    common::SysRec.vavoz_late_charge_percent = 15000;
}

gallery::Entry applyPayments{"frmApplyPayments", [](gallery::Shop& shop) {
    WriteOnAccount(shop.DataDir);
    auto f = std::make_unique<frmApplyPayments>();
    f->Load();
    f->Combo1.SetListIndex(0);
    f->txtAmount.SetText("300.00");
    f->List1.SetSelected(0, true);
    f->List1.SetSelected(2, true);
    // Called by hand after both rows are selected, so the handler runs on the finished selection
    // and with the amount in place.
    f->List1_Click();
    return f;
}};

gallery::Entry lateCharges{"frmLate", [](gallery::Shop& shop) {
    WriteOnAccount(shop.DataDir);
    auto f = std::make_unique<frmLate>();
    f->Load();
    return f;
}};

// Load already fills the list for every customer up to today, so row 0 can be selected without
// Update. Nothing is printed; the boxes are filled as they would be just before Print.
gallery::Entry statements{"frmVavozStatements", [](gallery::Shop& shop) {
    WriteOnAccount(shop.DataDir);
    auto f = std::make_unique<frmVavozStatements>();
    f->Load();
    f->txtDate3.SetText("01/15/2027");
    f->txtComment.SetText("Thank you for your business.");
    f->List1.SetSelected(0, true);
    return f;
}};

gallery::Entry ageing{"frmAgeing", [](gallery::Shop& shop) {
    WriteOnAccount(shop.DataDir);
    auto f = std::make_unique<frmAgeing>();
    f->Load();
    return f;
}};

gallery::Entry transactions{"frmTransRpt", [](gallery::Shop& shop) {
    WriteSalesDays(shop.DataDir);
    auto f = std::make_unique<frmTransRpt>();
    f->Load();
    f->txtDate1.SetText("12/01/2026");
    f->txtDate2.SetText("12/31/2026");
    f->cmdUpdate_Click();
    return f;
}};

// Prints customer 501 without opening the statements window and shows the captured page. The
// backend is a local object, so it is taken out again before the function returns; left in place,
// the print code would hold a pointer to a dead object.
gallery::Entry printedStatement{"print-statement", [](gallery::Shop& shop) {
    WriteOnAccount(shop.DataDir);
    print::HeadlessBackend printers;
    printers.Installed = {{"Invoice"}};
    printers.DefaultName = "Invoice";
    print::SetBackend(&printers);
    // The -1 leaves the start open, as a blank start date does in the statements window; an end of
    // 31 December takes in orders 1301, 1304 and 1309.
    PrintStatement(501, {-1, December(31)}, {"01/15/2027", "Thank you for your business."});
    print::SetBackend(nullptr);
    if (printers.Printed.empty()) return std::unique_ptr<ui::Form>();
    return gallery::FirstPageOf(printers.Printed[0], shop, "print-statement", "Printed statement");
}};

} // namespace
} // namespace receivables
