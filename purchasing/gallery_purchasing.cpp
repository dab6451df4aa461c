// purchasing/gallery_purchasing.cpp -- the vendor and purchase-order windows in the gallery.
#include <memory>

#include "common/WindowUtilities.h"
#include "purchasing/frmPOEdit.h"
#include "purchasing/frmPOList.h"
#include "purchasing/frmVendorAdd.h"
#include "purchasing/frmVendorEdit.h"
#include "purchasing/frmVendorList.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"
#include "testing/gallery/Gallery.h"

namespace purchasing {
namespace {

using PurchaseOrders::CurrPo;

// The gallery deletes the main window without unloading it; these windows write the
// status text.
void NoMainStatusBar() { common::MainStatusBar = nullptr; }

// Registers the vendor and purchase-order windows with the gallery on sample data put in place
// through the stores. StockVendors runs first in each entry, because FillOrder takes its vendor
// from the front of the cache and needs one there. The order list gets orders written to file,
// while the order editor works on CurrPo in memory alone. The vendors stay in the shop between
// entries, so a name is looked up before it is added.
void StockVendors() {
    Vendors::ResetVendorState();
    Vendors::LoadVendors();
    const struct {
        const char* name;
        const char* contact;
        const char* city;
        const char* phone;
    } vendors[] = {{"ACME AUTO PARTS", "DANA REYES", "SPRINGFIELD", "555-0100"},
                   {"BOLT BARN SUPPLY", "LEE PARK", "DAYTON", "555-0142"},
                   {"MIDWEST MACHINE SHOP", "PAT O'NEIL", "TOLEDO", "555-0199"},
                   {"ZENITH TIRE & WHEEL", "", "AKRON", "555-0177"}};
    for (const auto& v : vendors) {
        if (Vendors::FindVendor(v.name) >= 0) continue;   // another entry stocked the shop
        Vendors::AddVendor(v.name);
        // AddVendor has left the new vendor in CurrVendor with its name, so only the other fields
        // are filled in before SaveVendor writes the record.
        Vendors::CurrVendor.Contact = v.contact;
        Vendors::CurrVendor.Address = "1200 INDUSTRIAL PKWY";
        Vendors::CurrVendor.City = v.city;
        Vendors::CurrVendor.State = "OH";
        Vendors::CurrVendor.Zip = "45402";
        Vendors::CurrVendor.Phone1 = v.phone;
        Vendors::CurrVendor.Phone1Ext = "12";
        Vendors::CurrVendor.TaxIdNumber = "31-1234567";
        // A new vendor is added at the end of the cache, so the last slot is the one to save to.
        Vendors::SaveVendor(static_cast<int16_t>(Vendors::VendorCache.size() - 1));
    }
}

// An order of the first vendor with lines of every kind, in memory.
void FillOrder(int32_t number) {
    using namespace PurchaseOrders;
    // Drops the lines, notes and totals of the order filled before.
    ClearPo();
    CurrPo.PONumber = number;
    CurrPo.Status = "OPEN";
    // front() needs a vendor in the cache. Callers wanting another vendor replace this one
    // afterwards.
    CurrPo.Vendor = Vendors::VendorCache.front();
    CurrPo.VendorInvoiceNumber = "A-20931";
    CurrPo.Employee = "PAT";
    CurrPo.Totals.Date[PoDateOpen] = 739200;
    CurrPo.Totals.POShipping = 1250;
    CurrPo.Totals.POInputTotal = 31870;
    auto part = [](const char* number, const char* desc, int ordered, int received, int cost) {
        PoPartLine p;
        p.PartNumber = number;
        p.Description = desc;
        p.QuantityOrdered = ordered;
        p.QuantityReceived = received;
        p.Cost = cost;
        p.State = "O";
        return p;
    };
    // The three parts show the stages of a delivery: 12 of 12 received, 2 of 4, and 0 of 2. They
    // go in front of whatever lines ClearPo leaves in the order.
    CurrPo.Parts.insert(CurrPo.Parts.begin(), {part("PH-3600", "OIL FILTER", 12, 12, 347),
                                               part("F-123-456-7", "BRAKE PAD SET FRONT", 4, 2, 2725),
                                               part("BLT-880", "SERPENTINE BELT", 2, 0, 1738)});
    PoSubletLine s;
    s.Vendor = "MIDWEST MACHINE SHOP";
    s.VendorInvoice = "M-554";
    s.Cost = 8500;
    s.Price = 12000;
    // The description holds two texts parted by a tab, as the credit's does below.
    s.Description = "RESURFACE ROTORS\tPAIR, FRONT";
    CurrPo.Sublets.insert(CurrPo.Sublets.begin(), s);
    PoCreditLine c;
    c.Amount = 1500;
    c.Description = "CORE RETURN\tALTERNATOR";
    CurrPo.Credits.insert(CurrPo.Credits.begin(), c);
    CurrPo.Notes[0] = "DELIVER TO BAY 3";
    CurrPo.Notes[1] = "BACKORDERED PADS DUE FRIDAY";
}

gallery::Entry vendorList{"frmVendorList", [](gallery::Shop&) {
    StockVendors();
    auto f = std::make_unique<frmVendorList>();
    // Without this the list would come up in select mode, the default.
    f->MaintMode = true;
    return f;
}};

gallery::Entry vendorEdit{"frmVendorEdit", [](gallery::Shop&) {
    StockVendors();
    // The editor shows CurrVendor, which would otherwise be whichever vendor was stocked last.
    Vendors::CurrVendor = Vendors::VendorCache.front();
    return std::make_unique<frmVendorEdit>();
}};

gallery::Entry vendorAdd{"frmVendorAdd", [](gallery::Shop&) {
    StockVendors();
    return std::make_unique<frmVendorAdd>();
}};

// The widest vendor a list or an order shows: a name of 32 characters.
Vendors::VendorRec& WidestVendor() {
    constexpr const char* Name = "CONSOLIDATED FLEET PARTS SUPPLY";
    // FindVendor gives a negative index for an unknown name, so the vendor is added before the
    // lookup below uses the index. The result refers into the cache: copy it, as the callers do,
    // before vendors are added or reloaded.
    if (Vendors::FindVendor(Name) < 0) Vendors::AddVendor(Name);
    return Vendors::VendorCache[static_cast<size_t>(Vendors::FindVendor(Name))];
}

gallery::Entry poList{"frmPOList", [](gallery::Shop&) {
    NoMainStatusBar();
    StockVendors();
    // The negative total shows how the list prints an amount below zero.
    const int32_t totals[] = {31870, 12995, -4520};
    for (int i = 0; i < 3; ++i) {
        FillOrder(101 + i);
        CurrPo.Vendor = Vendors::VendorCache[static_cast<size_t>(i)];
        CurrPo.VendorInvoiceNumber = "INV-" + std::to_string(7700 + i);
        CurrPo.Totals.POInputTotal = totals[i];
        // The three calls write what CurrPo holds at that moment, so the vendor, invoice number
        // and total have to be set before them.
        PurchaseOrders::WriteActivePoFile();
        PurchaseOrders::AddArchivedPoTag();
        PurchaseOrders::WritePOFile();
    }
    // The widest the list holds: a vendor's name of 32 characters, an invoice number of 11
    // and an order linked to a work order of a customer's name cut to 32.
    FillOrder(104);
    // Set after FillOrder, which has put the first vendor in.
    CurrPo.Vendor = WidestVendor();
    CurrPo.VendorInvoiceNumber = "INV-2026-08";
    CurrPo.Totals.POInputTotal = 12345678;
    PurchaseOrders::WriteActivePoFile();
    PurchaseOrders::AddArchivedPoTag();
    PurchaseOrders::WritePOFile();
    // The numbers in a link are text filled with zeros to six digits: order 104 is "000104".
    // SavePOLink then stores this record.
    PurchaseOrders::CurrPoLink = {"000104", "W", "001424", "DE LA CRUZ WHITFIELD,MARY ELIZAB"};
    PurchaseOrders::SavePOLink();
    return std::make_unique<frmPOList>();
}};

gallery::Entry poEdit{"frmPOEdit", [](gallery::Shop&) {
    NoMainStatusBar();
    StockVendors();
    FillOrder(104);
    // This order is not written to file; the editor opens on it as it stands in CurrPo.
    CurrPo.Vendor = WidestVendor();
    CurrPo.VendorInvoiceNumber = "INV-2026-8";
    return std::make_unique<frmPOEdit>();
}};

} // namespace
} // namespace purchasing
