// reports/gallery_reports.cpp -- the mailing windows in the gallery, on a few customers of
// the fixture shop.
#include <memory>

#include "inventory/frmInvList.h"
#include "reports/frmCompanyReturnLabels.h"
#include "reports/frmCustLabels.h"
#include "reports/frmLabelPos.h"
#include "reports/frmPartBinLabels.h"
#include "reports/frmVendorLabels.h"
#include "reports/frmWorkorderList.h"
#include "reports/frmCompRpt.h"
#include "platform/basic/Dates.h"
#include "common/DayNumbers.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "testing/FileBytes.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "stores/Customers.h"
#include "testing/gallery/Gallery.h"

namespace reports {
namespace {

// Works through the shared current record, which is cleared first so that nothing of the customer
// before stays in it. An empty address leaves city and state empty too, and the spouse gets the
// customer's last name only when a spouse is given.
void AddCustomer(const char* last, const char* first, const char* spouse, const char* address, const char* zip) {
    Customers::InitCustRec();
    Customers::CustRec& r = Customers::CurrCust.Record;
    r.Lastname = last;
    r.Firstname = first;
    r.Spouse = spouse;
    r.SpouseLastname = spouse[0] ? last : "";
    r.Address = address;
    r.City = address[0] ? "SPRINGFIELD" : "";
    r.State = address[0] ? "IL" : "";
    r.Zip = zip;
    r.HomePhone = "217-555-0150";
    Customers::WriteCustomer();
}

// The flag makes a second call return at once, so the customers are written once in a run of the
// program.
void FillShop() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    AddCustomer("BAKER", "TOM", "ANN", "14 ELM ST", "62704");
    AddCustomer("O'BRIEN", "KATE", "", "9 LAKE RD", "62702");
    AddCustomer("GARCIA", "LUIS", "ROSA", "", "");
    AddCustomer("CHEN", "WEI", "", "310 PINE AVE", "62711");
    // the widest the list holds: names of 21 characters and an address of 33
    AddCustomer("MONTGOMERY-WASHINGTON", "MARY-ELIZABETH ANNE", "CHRISTINA-LOUISE ANN", "4417 NORTH INDUSTRIAL PARKWAY #12",
                "62711");
    // Loaded after the last customer is written, so that the recordset takes in all five.
    Customers::LoadCustomerRecordset();
}

// The window is loaded and set up but not shown here; ownership passes to the caller. Load comes
// first, so that the boxes are set on a window that has finished its own setup.
gallery::Entry custLabels{"frmCustLabels", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmCustLabels>();
    f->Load();
    f->Check2.SetValue(1);
    f->HeaderClick(1);
    return f;
}};

gallery::Entry labelPos{"frmLabelPos", [](gallery::Shop&) {
    auto f = std::make_unique<frmLabelPos>();
    f->Load();
    for (int p : {0, 1, 2, 3}) f->chkPos[p].SetValue(1);
    return f;
}};

gallery::Entry returnLabels{"frmCompanyReturnLabels", [](gallery::Shop&) {
    auto f = std::make_unique<frmCompanyReturnLabels>();
    f->Load();
    f->txtNumLabels.SetText("12");
    for (int p : {0, 1}) f->chkPos[p].SetValue(1);
    return f;
}};

// The new vendor becomes the current one with its name alone; the other fields are added to it and
// saved in a second step.
void AddVendor(const char* name, const char* contact, const char* address, const char* zip) {
    Vendors::AddVendor(name);
    Vendors::CurrVendor.Contact = contact;
    Vendors::CurrVendor.Address = address;
    Vendors::CurrVendor.Zip = zip;
    Vendors::CurrVendor.Phone1 = "217-555-0199";
    // The vendor just added is the last in the cache: with four vendors its index is 3.
    Vendors::SaveVendor(static_cast<int16_t>(Vendors::VendorCache.size() - 1));
}

gallery::Entry vendorLabels{"frmVendorLabels", [](gallery::Shop&) {
    // As with the customers, building the window again must not add the vendors a second time.
    static bool filled = false;
    if (!filled) {
        filled = true;
        AddVendor("CENTRAL AUTO PARTS", "DAN", "77 RIVER RD", "62702");
        AddVendor("PRAIRIE TIRE SUPPLY", "", "12 DEPOT ST", "62703");
        AddVendor("LUBE DIRECT", "MEG", "", "");
        // the widest the list holds: a name and a contact of 32 characters, an address of 33
        AddVendor("PRAIRIE TIRE AND FLEET SUPPLY CO", "MARY-ELIZABETH DE LA CRUZ-WHITFI", "4417 NORTH INDUSTRIAL PARKWAY #12",
                  "62703");
    }
    auto f = std::make_unique<frmVendorLabels>();
    f->Load();
    return f;
}};

// The shop's parts on their shelves, with levels, prices and a last vendor, a few written
// first when the shop has none; the part list loaded again from the files.
void StockBins(const std::string& dataDir) {
    // The two arrays run in step: description n belongs to part number n.
    static const char* const numbers[] = {"PH-3600", "CA-9482", "F-123-456-7", "WB-22", "SP-4412"};
    static const char* const descriptions[] = {"OIL FILTER", "AIR FILTER", "BRAKE PAD SET FRONT", "WIPER BLADE 22IN",
                                               "SPARK PLUG"};
    // the second a vendor's name of its 32 characters, the widest the list holds
    static const char* const vendors[] = {"CENTRAL AUTO PARTS", "PRAIRIE TIRE AND FLEET SUPPLY CO"};
    // The parts already on file have to be in the cache before the search below can tell which of
    // the five are missing.
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    // The loading happens in the condition, one portion a call, until the call returns true; the
    // body has nothing left to do.
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
    for (size_t n = 0; n < std::size(numbers); ++n) {
        // A part that exists is not created again, but the second loop still gives it a shelf, a
        // level and a price.
        if (Inventory::FindInvTag(numbers[n]) >= 0) continue;
        // The count before the call is the new part's index; afterwards that index is the count
        // less one, which the write below uses.
        Inventory::CreateInvRec(numbers[n], Inventory::InvTagCount);
        Inventory::CurrTag.Description = Inventory::CurrMast.Description = descriptions[n];
        Inventory::WriteInventory(Inventory::CurrTag.Tag, Inventory::InvTagCount - 1, false, false);
    }
    // The receipts are gathered in one string, so its length is at each moment the offset at which
    // the next record will start.
    std::string receipts;
    for (int32_t i = 0; i < Inventory::InvTagCount; ++i) {
        int32_t master = Inventory::InvTagCache[i].Tag;
        // A part that cannot be read is passed over without changing the index, so the values of
        // the others stay the same.
        if (!Inventory::ReadInventory(master, i)) continue;
        Inventory::InvMastRec& m = Inventory::CurrMast;
        // The values depend on the index alone. Part 5 gets FILTERS, ACME, AISLE 2-2, a level of 4
        // + 2 * 2 = 8 and a price of 695 + 5750 = 6445, and is stocked.
        m.Department = i % 2 ? "FILTERS" : "BRAKES";
        m.Manufacturer = i % 3 ? "ACME" : "BOSCH";
        m.Location = "AISLE " + std::to_string(1 + i / 4) + "-" + std::to_string(1 + i % 4);
        m.IdealLevel = static_cast<int16_t>(4 + 2 * (i % 3));
        m.IsStocked = i % 4 != 3;
        m.Pricing[3] = Inventory::CurrTag.Pricing3 = 695 + 1150 * i;
        // Parts 2, 5, 8 and so on get no receipt here.
        if (i % 3 != 2) {
            Inventory::RcvLogRec r;
            r.Part = m.StockNumber;
            r.Vendor = vendors[i % 2];
            // The offset is taken before the record is appended, so it points at the record's
            // first byte; for the first receipt it is 0.
            m.RcvHead = static_cast<int32_t>(receipts.size());
            receipts += Inventory::EncodeRcvLog(r);
        }
        Inventory::WriteInventory(master, i, false, false);
    }
    // The offsets stored in the parts count from the start of this string, so the file must hold
    // it from its first byte.
    testsupport::WriteFileBytes(dataDir + Inventory::RcvLogFileName, receipts);
    // The list form is dropped and the cache set up anew before the load, and the load is finished
    // here, so that the label window finds the parts just written.
    inventory::UnloadInvListForm();
    Inventory::AllocateInvTagCache();
    inventory::InvListForm().FinishLoadNow();
}

gallery::Entry binLabels{"frmPartBinLabels", [](gallery::Shop& shop) {
    StockBins(shop.DataDir);
    auto f = std::make_unique<frmPartBinLabels>();
    f->Load();
    f->cmdUpdate_Click();
    return f;
}};

// The stores count days from another base than DateSerial does, so the difference is added to each
// date.
int32_t DayOf(int year, int month, int day) {
    return static_cast<int32_t>(basic::DateSerial(year, month, day)) + common::DayNumberBase;
}

// A month of work orders: some open and closed in the index, paid ones in the archive tags
// across two years, for the work-order list and the comparison.
void WriteWorkOrders(const std::string& dataDir) {
    using namespace WorkOrders;
    std::string index, archive;
    const char* names[] = {"BAKER,TOM", "CHEN,WEI", "GARCIA,LUIS", "O'BRIEN,KATE"};
    // The remainder by 3 chooses the status: 2101, 2104 and 2107 are open, 2102, 2105 and 2108
    // closed, 2103 and 2106 on account.
    for (int n = 0; n < 8; ++n) {
        WoTagRec tag;
        tag.WorkorderNumber = 2101 + n;
        tag.CustomerName = names[n % 4];
        tag.CustomerNumber = 9000 + n;
        tag.Status = n % 3 == 0 ? StatusOpen : n % 3 == 1 ? StatusClosed : StatusOnAcct;
        // Each order is opened a day after the one before and closed the day after its opening. An
        // open order has 0 as its closing day, and the third date is 0 throughout.
        tag.Totals.Date = {DayOf(2026, 12, 1 + n), n % 3 == 0 ? 0 : DayOf(2026, 12, 2 + n), 0};
        tag.Totals.Cost[CatLabor] = 4000 + 800 * n;
        tag.Totals.Cost[CatParts] = 5100 + 700 * n;
        tag.Totals.Subtotal[CatLabor] = 12000 + 2500 * n;
        tag.Totals.Subtotal[CatParts] = 8450 + 1210 * n;
        tag.Totals.Discount[CatLabor] = n == 2 ? 100000 : 0;
        // Six percent of the parts, rounded by the added 50: order 2102 has 9660, so (57960 + 50)
        // / 100 gives 580. Order 2106 carries no tax.
        tag.Totals.WorkorderTax = n == 5 ? 0 : (tag.Totals.Subtotal[CatParts] * 6 + 50) / 100;
        tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatParts] + tag.Totals.Subtotal[CatLabor] +
                                    tag.Totals.WorkorderTax;
        tag.FileName = "W000" + std::to_string(tag.WorkorderNumber) + ".pvn";
        index += EncodeWoTag(tag);
    }
    for (int n = 0; n < 40; ++n) {
        ArchWoTagRec tag;
        tag.WorkorderNumber = 1001 + n;
        tag.CustomerName = names[n % 4];
        tag.CustomerNumber = 9000 + n;
        tag.Status = StatusPaid;
        // The first test wins where both apply: n = 24 satisfies the two conditions and gets type
        // 1.
        tag.Type = static_cast<uint8_t>(n % 5 == 4 ? 1 : n % 7 == 3 ? 3 : 0);
        // The first twenty orders fall in 2025, the rest in 2026. Steps of seven months reach all
        // twelve (1, 8, 3 and so on), and a day of at most 27 exists in each month.
        const int32_t day = DayOf(2025 + n / 20, 1 + (n * 7) % 12, 1 + n % 27);
        // The earlier dates may fall in the month or year before: order 1001, dated 01/01/2025,
        // was opened on 12/30/2024.
        tag.Totals.Date = {day - 2, day - 1, day};
        tag.Totals.Cost[CatParts] = 3000 + 90 * n;
        tag.Totals.Subtotal[CatParts] = 6000 + 175 * n;
        tag.Totals.Subtotal[CatLabor] = 9000 + 310 * n;
        tag.Totals.WorkorderTax = (tag.Totals.Subtotal[CatParts] * 6 + 50) / 100;
        tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatParts] + tag.Totals.Subtotal[CatLabor] +
                                    tag.Totals.WorkorderTax;
        tag.ArchiveOffset = 0;
        archive += EncodeArchWoTag(tag);
    }
    testsupport::WriteFileBytes(dataDir + OpenWoFileName, index);
    testsupport::WriteFileBytes(dataDir + ArchiveTagFileName, archive);
}

gallery::Entry workorderList{"frmWorkorderList", [](gallery::Shop& shop) {
    WriteWorkOrders(shop.DataDir);
    auto f = std::make_unique<frmWorkorderList>();
    f->Load();
    for (int i = 0; i < 4; ++i) f->chkStatus[i].SetValue(1);
    f->txtDateStart.SetText("12/01/2026");
    f->txtDateStop.SetText("12/31/2026");
    // Statuses and dates are set before this, since View works from them. December takes in all
    // eight orders of the index.
    f->cmdView_Click();
    return f;
}};

gallery::Entry compRpt{"frmCompRpt", [](gallery::Shop& shop) {
    WriteWorkOrders(shop.DataDir);
    auto f = std::make_unique<frmCompRpt>();
    f->Load();
    // The two years of the archived orders, from the first day to the last.
    f->DateStart.SetText("01/01/2025");
    f->DateStop.SetText("12/31/2026");
    f->cmdView_Click();
    return f;
}};

} // namespace
} // namespace reports
