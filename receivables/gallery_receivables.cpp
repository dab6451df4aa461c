// receivables/gallery_receivables.cpp -- the receivables windows in the gallery.
#include <memory>

#include "platform/basic/Dates.h"
#include "common/SystemRecords.h"
#include "common/Utilities.h"
#include "receivables/frmDailySales.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"

namespace receivables {
namespace {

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
        tag.Totals.WorkorderTax = (tag.Totals.Subtotal[CatParts] * 6 + 50) / 100;
        tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatParts] + tag.Totals.Subtotal[CatLabor] + tag.Totals.WorkorderTax;
        tag.Totals.Date[DatePaid] = December(21 + n / 2);
        tag.Totals.PaymentMethod = static_cast<uint8_t>(1 + n % 3);
        archive += EncodeArchWoTag(tag);
    }
    testsupport::WriteFileBytes(dataDir + ArchiveTagFileName, archive);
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

} // namespace
} // namespace receivables
