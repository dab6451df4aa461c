// inventory/gallery_invreports.cpp -- the inventory reports in the gallery, built on a few
// parts with departments, levels, alternates and receipts.
#include <memory>

#include "common/Globals.h"
#include "common/LookupLists.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "inventory/frmInvWork.h"
#include "inventory/CoreReportWindows.h"
#include "inventory/frmRecvList.h"
#include "inventory/frmUsageList.h"
#include "inventory/frmUsageReport.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Format.h"
#include "common/DayNumbers.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "testing/gallery/Gallery.h"

namespace inventory {
namespace {

// A receiving entry at the end of the log, made the part's newest.
void Receive(const char* vendor, const char* invoice, int32_t day, int16_t ordered, int16_t received) {
    // The entry describes whichever part is in CurrMast, so that part's number and prices must be
    // set before the call.
    Inventory::RcvLogRec r;
    r.Part = Inventory::CurrMast.StockNumber;
    r.Vendor = vendor;
    r.InvNum = invoice;
    r.DateR = day;
    r.QtyO = ordered;
    r.QtyR = received;
    // The order number follows from the day: 739200 gives 4100 and 739410 gives 4110.
    r.PoNum = 4100 + day % 100;
    r.Cost = Inventory::CurrMast.Pricing[0];
    // The entries of a part form a chain from newest to oldest. The old head becomes this entry's
    // link, and must be taken before RcvHead is moved to the new entry below.
    r.Link = Inventory::CurrMast.RcvHead;
    files::File log = files::File::Open(common::DataDir + Inventory::RcvLogFileName, files::Mode::Binary,
                                        files::Access::ReadWrite, files::Lock::ReadWrite);
    // Rounding down to whole 84-byte records keeps the new entry on a record boundary: a log of
    // 200 bytes gives 168, so a partial record at the end is written over.
    const int64_t at = log.Length() / 84 * 84;
    log.WriteAt(at, Inventory::EncodeRcvLog(r));
    // The new head is in memory alone until the caller writes the part. Without that write the
    // entry would be in the log but not reachable from its part.
    Inventory::CurrMast.RcvHead = static_cast<int32_t>(at);
}

// A usage entry at the end of the history, made the current part's newest.
void UseOn(int32_t wo, int32_t day, const char* customer, int16_t qty, int32_t retail) {
    Inventory::UsageRec u;
    u.Part = Inventory::CurrMast.StockNumber;
    u.WorkorderNumber = wo;
    u.DateOpen = day;
    u.Customer = customer;
    u.Qty = qty;
    u.Cost = Inventory::CurrMast.Pricing[0];   // per unit, as the work-order commit stores them
    // The caller passes the amount for the whole line. A return has both quantity and amount
    // negative, so its unit price comes out positive: -4300 over -1 is 4300. A quantity of zero
    // keeps the amount as given and avoids a division by zero.
    u.Retail = qty != 0 ? retail / qty : retail;
    u.Link = Inventory::CurrMast.UsageHead;
    files::File log = files::File::Open(common::DataDir + Inventory::UsageFileName, files::Mode::Binary,
                                        files::Access::ReadWrite, files::Lock::ReadWrite);
    // The same rounding as for receipts, with 76-byte records: a length of 160 gives 152.
    const int64_t at = log.Length() / 76 * 76;
    log.WriteAt(at, Inventory::EncodeUsage(u));
    Inventory::CurrMast.UsageHead = static_cast<int32_t>(at);
}

// Builds the shop the report entries share. The entries can run in any order against one shop, so
// each calls this first, and finding BP-1042 in the loaded cache ends it before a second set of
// parts, receipts and usage is added.
void StockReportShop() {
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
    if (Inventory::FindInvTag("BP-1042") >= 0) return;   // another entry stocked the shop
    for (const char* v : {"NAPA AUTO PARTS", "ZENITH SUPPLY"})
        if (Vendors::FindVendor(v) < 0) Vendors::AddVendor(v);
    // The lookup lists may be short. With no departments both names are empty, and with one
    // department both parts of the table use it.
    const std::string dept0 = common::DeptNames.empty() ? "" : common::DeptNames[0];
    const std::string dept1 = common::DeptNames.size() < 2 ? dept0 : common::DeptNames[1];
    const std::string manu = common::ManufNames.empty() ? "" : common::ManufNames[0];
    const struct {
        const char* number;
        const char* description;
        std::string dept;
        int16_t qty, reorder, ideal;
        int32_t cost;
        const char* location;
        const char* alt;
    } parts[] = {{"BP-1042", "BRAKE PAD SET FRONT", dept0, 2, 4, 10, 2150, "A-12", "BP-1042X"},
                 {"BP-1042/C", "CORE BRAKE PAD SET FRONT", "CORES", 5, 0, 0, 1500, "CORES", ""},
                 {"BP-1042X", "BRAKE PAD SET CERAMIC", dept0, 1, 2, 4, 2875, "A-13", ""},
                 {"OF-3600", "OIL FILTER", dept1, 0, 6, 24, 348, "B-01", ""},
                 {"OF-3600/C", "CORE OIL FILTER", "CORES", 2, 0, 0, 100, "CORES", ""},
                 {"AF-9482", "AIR FILTER", dept1, 7, 3, 8, 947, "B-04", ""},
                 {"WB-22", "WIPER BLADE 22IN", "", 9, 4, 12, 649, "C-02", ""},
                 {"SP-4412", "SPARK PLUG", dept0, 3, 8, 48, 199, "D-10", ""},
                 {"SP-4412/C", "CORE SPARK PLUG", "CORES", 1, 0, 0, 50, "CORES", ""}};
    for (const auto& p : parts) {
        Inventory::CreateInvRec(p.number, Inventory::InvTagCount);
        // The order in this loop matters. The prices are set before the receipts and usage, which
        // copy the first price as their cost, and the part is written last, since those calls move
        // the chain heads in this record.
        Inventory::InvMastRec& m = Inventory::CurrMast;
        m.Description = p.description;
        m.Department = p.dept;
        m.Manufacturer = manu;
        m.IsStocked = 1;
        m.QtyInStock = p.qty;
        m.ReorderLevel = p.reorder;
        m.IdealLevel = p.ideal;
        m.Location = p.location;
        m.AltNumber[0] = p.alt;
        // Whole-number arithmetic drops fractions of a cent: a cost of 2150 gives 2150, 2687, 3010
        // and 4300.
        m.Pricing = {p.cost, p.cost * 5 / 4, p.cost * 7 / 5, p.cost * 2};
        Receive("NAPA AUTO PARTS", "N-1001", 739200, 12, 12);
        // Low stock gets an entry with 6 ordered, none received and no invoice number, so the
        // reports also meet an order still to come. Parts with exactly 2 in stock get a third,
        // complete receipt from the next line.
        if (p.qty < 3) Receive("ZENITH SUPPLY", "", 739400, 6, 0);
        if (p.qty == 2) Receive("ZENITH SUPPLY", "Z-77", 739410, 4, 4);
        // Usage is dated back from today, so the entries stay inside a recent date range whenever
        // the gallery runs. They are added oldest first, because each call puts its entry at the
        // head of the chain. The net quantity is 1 + 2 + 4 - 1 = 6.
        const int32_t today = os::Today() + common::DayNumberBase;
        UseOn(104210, today - 250, "BARNES,CAROL", 1, p.cost * 2);
        UseOn(104233, today - 120, "OKAFOR,DANIEL", 2, p.cost * 4);
        UseOn(104240, today - 60, "NGUYEN,LINH", 4, p.cost * 8);
        UseOn(104251, today - 9, "BARNES,CAROL", -1, -p.cost * 2);
        // The tag repeats part of the master record, so the same values go into both before the
        // write.
        Inventory::CurrTag.Description = p.description;
        Inventory::CurrTag.InStock = p.qty;
        Inventory::CurrTag.IsStocked = 1;
        Inventory::CurrTag.Pricing0 = m.Pricing[0];
        Inventory::CurrTag.Pricing3 = m.Pricing[3];
        Inventory::WriteInventory(Inventory::CurrTag.Tag, Inventory::InvTagCount - 1, false, false);
    }
    // The vendors are loaded again once the new ones have been added.
    Vendors::LoadVendors();
}

gallery::Entry invPrint{"frmInvPrint", [](gallery::Shop&) {
    StockReportShop();
    auto f = std::make_unique<frmInvPrint>();
    f->Load();
    // The options are set after Load and before the update click, which builds the report from
    // them.
    f->optShowAltYes.SetValue(true);
    f->optSupp0No.SetValue(true);
    if (!common::DeptNames.empty()) f->DeptList.SetText(common::DeptNames[0]);
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry invDeptList{"frmInvDeptList", [](gallery::Shop&) {
    StockReportShop();
    return std::make_unique<frmInvDeptList>();
}};

gallery::Entry invReorder{"frmInvReorder", [](gallery::Shop&) {
    StockReportShop();
    // StockReportShop may have just added parts or have returned early, so the cache is allocated
    // and read again in full, and only then is the list marked loaded.
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
    Inventory::InvList.InvLoaded = true;   // the part list's load, which the report waits for
    auto f = std::make_unique<frmInvReorder>();
    f->Load();
    f->optShowAltYes.SetValue(true);
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry invWork{"frmInvWork", [](gallery::Shop&) {
    StockReportShop();
    auto f = std::make_unique<frmInvWork>();
    f->Load();
    f->optShowAltYes.SetValue(true);
    f->optIncludeCurrYes.SetValue(true);
    if (!common::DeptNames.empty()) f->DeptList.SetText(common::DeptNames[0]);
    f->cmdUpdate_Click();
    return f;
}};

// The part editor's part: the brake pad set with its receipts and usage.
void CurrentBrakePads() {
    // The lookup by number needs the cache that this call fills. The read leaves the part in the
    // current records, from which the usage and receiving windows are then opened.
    StockReportShop();
    int32_t master = -1;
    (void)Inventory::ReadInventory(master, Inventory::FindInvTag("BP-1042"));
}

gallery::Entry usageList{"frmUsageList", [](gallery::Shop&) {
    CurrentBrakePads();
    return std::make_unique<frmUsageList>();
}};

gallery::Entry recvList{"frmRecvList", [](gallery::Shop&) {
    CurrentBrakePads();
    return std::make_unique<frmRecvList>();
}};

// Works for a report form that has a chkIncludeInv box and a cmdUpdate_Click method. The form is
// returned as a plain ui::Form, which is enough for the gallery.
template <class F>
std::unique_ptr<ui::Form> BuiltCoreReport() {
    StockReportShop();
    Inventory::InvList.InvLoaded = true;   // the part list's load, which the reports wait for
    auto f = std::make_unique<F>();
    f->Load();
    f->chkIncludeInv.SetValue(ui::vbChecked);
    f->cmdUpdate_Click();
    return f;
}

gallery::Entry coreReturn{"frmCoreReturn", [](gallery::Shop&) { return BuiltCoreReport<frmCoreReturn>(); }};
gallery::Entry outstandingCores{"frmOutstandingCores",
                                [](gallery::Shop&) { return BuiltCoreReport<frmOutstandingCores>(); }};

gallery::Entry usageReport{"frmUsageReport", [](gallery::Shop&) {
    StockReportShop();
    // The part list loads the cache afresh (other entries only marked it loaded).
    UnloadInvListForm();
    Inventory::AllocateInvTagCache();
    Inventory::InvList.InvLoaded = false;
    // The list form is made after the cache is allocated anew and the loaded flag cleared, so that
    // its load fills the cache itself. The report is run while this form still exists.
    frmInvList& list = InvListForm();
    list.Load();
    list.FinishLoadNow();   // the report walks the part list
    auto f = std::make_unique<frmUsageReport>();
    f->Load();
    // A start 300 days back takes in the oldest usage entry, which is 250 days old.
    f->DateStart.SetText(basic::Format(os::Today() - 300, "mm/dd/yyyy"));
    f->cmdView_Click();
    UnloadInvListForm();   // the program's one part list outlives no gallery entry
    return f;
}};

} // namespace
} // namespace inventory
