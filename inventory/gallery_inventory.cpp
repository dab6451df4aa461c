// inventory/gallery_inventory.cpp -- the part list and its dialogs in the gallery.
#include <memory>

#include "inventory/frmDeptManuf.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvKit.h"
#include "inventory/frmInvKitAdd.h"
#include "inventory/frmInvList.h"
#include "inventory/frmInvMarkup.h"
#include "inventory/frmInvView.h"
#include "inventory/frmInvPartChange.h"
#include "inventory/frmInvPartDelete.h"
#include "platform/files/Files.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "testing/gallery/Gallery.h"

namespace inventory {
namespace {

// A few parts of a typical shop, written through the store.
void StockTheShop() {
    // Prices are whole cents, so 695 is 6.95 and the engine's 1234567 is 12,345.67.
    const struct {
        const char* number;
        const char* description;
        int16_t qty;
        int32_t retail;
    } parts[] = {{"PH-3600", "OIL FILTER", 12, 695},       {"CA-9482", "AIR FILTER", 4, 1895},
                 {"F-123-456-7", "BRAKE PAD SET FRONT", 2, 5450}, {"WB-22", "WIPER BLADE 22IN", 9, 1299},
                 {"SP-4412", "SPARK PLUG", 48, 399},       {"BLT-880", "SERPENTINE BELT", 1, 3475},
                 // the widest a part takes: a number of 20 characters and a five-figure price
                 {"ENG-50L-REMAN-04521X", "REMANUFACTURED ENGINE 5.0L V8", 1, 1234567}};
    Inventory::AllocateInvTagCache();
    for (const auto& p : parts) {
        // The create leaves the new part in CurrTag and CurrMast, which the lines below fill in
        // before the write. It is given InvTagCount and the write InvTagCount - 1, so the count is
        // expected to have grown by one in between.
        Inventory::CreateInvRec(p.number, Inventory::InvTagCount);
        // The tag and the master record hold their own copies of description and stock, so both
        // are set here and have to agree.
        Inventory::CurrTag.Description = p.description;
        Inventory::CurrMast.Description = p.description;
        Inventory::CurrTag.InStock = p.qty;
        Inventory::CurrMast.QtyInStock = p.qty;
        Inventory::CurrTag.Pricing3 = p.retail;
        // Integer division drops the half cent: a retail of 695 gives 347.
        Inventory::CurrTag.Pricing0 = p.retail / 2;
        Inventory::WriteInventory(Inventory::CurrTag.Tag, Inventory::InvTagCount - 1, false, false);
    }
    Inventory::AllocateInvTagCache();
}

// The shop's parts in the cache (stocked first when the shop has none yet), and the part
// `number` read into CurrPart as the editor and the view find it.
void ReadShopPart(const char* number) {
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    // The body is empty because the call does the work: it is repeated until it reports that the
    // load is complete.
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
    // PH-3600 stands for the whole set that StockTheShop writes. Stocking ends by allocating the
    // cache anew, so the blocks have to be loaded again before the lookup below can find a part.
    if (Inventory::FindInvTag("PH-3600") < 0) {
        StockTheShop();
        while (!Inventory::LoadInvTagBlocks(1000, added)) {
        }
    }
    const int32_t i = Inventory::FindInvTag(number);
    // A part that is not found, or cannot be read, leaves the part list's selection as it was.
    if (i < 0) return;
    int32_t master = Inventory::InvTagCache[i].Tag;
    if (!Inventory::ReadInventory(master, i)) return;
    // The selection names the part twice, by its position in the cache and by its master record,
    // and the two must stay a pair.
    InvListForm().SelIndex = i;
    InvListForm().SelTag = master;
}

gallery::Entry list{"frmInvList", [](gallery::Shop&) {
    StockTheShop();
    Inventory::InvList.InvLoaded = false;   // a report's picture before this one may have set it
    auto f = std::make_unique<frmInvList>();
    f->Caption = "Inventory Maintenance";
    f->FinishLoadNow();
    return f;
}};

gallery::Entry change{"frmInvPartChange", [](gallery::Shop&) {
    auto f = std::make_unique<frmInvPartChange>();
    // Load runs first, so whatever it puts into the controls is replaced by the sample values
    // below.
    f->Load();
    f->lblPart.Caption = "PH-3600";
    f->lblDesc.Caption = "OIL FILTER";
    f->txtNewPart.SetText("PH-3600");
    return f;
}};

gallery::Entry remove{"frmInvPartDelete", [](gallery::Shop&) {
    auto f = std::make_unique<frmInvPartDelete>();
    f->Load();
    f->lblPart.Caption = "PH-3600";
    f->lblDesc.Caption = "OIL FILTER";
    return f;
}};

gallery::Entry add{"frmInvAdd", [](gallery::Shop&) {
    auto f = std::make_unique<frmInvAdd>();
    f->Load();
    f->StockNumber.SetText("PH-3610");
    return f;
}};

gallery::Entry edit{"frmInvEdit", [](gallery::Shop&) {
    ReadShopPart("PH-3600");
    // These values go over the record just read and stay in memory, as nothing here writes them
    // back. Set before ReadShopPart, they would be lost to its read.
    Inventory::CurrMast.AltNumber[0] = "CA-9482";
    Inventory::CurrMast.Location = "A-12";
    // A markup of 250000 is 25 percent. With the prices below, 348 at 25 percent gives 435, at 40
    // percent 487.2, kept as 487, and at 60 percent 556.8, kept as 557.
    Inventory::CurrMast.MarkupPercent = {0, 250000, 400000, 600000};
    Inventory::CurrMast.ReorderLevel = 4;
    Inventory::CurrMast.IdealLevel = 24;
    Inventory::CurrMast.Comment = "FITS MOST 4 CYL";
    Inventory::CurrMast.Pricing = {348, 435, 487, 557};
    if (!common::DeptNames.empty()) Inventory::CurrMast.Department = common::DeptNames[0];
    if (!common::ManufNames.empty()) Inventory::CurrMast.Manufacturer = common::ManufNames[0];
    auto f = std::make_unique<frmInvEdit>();
    f->SinglePart = false;
    return f;
}};

gallery::Entry view{"frmInvView", [](gallery::Shop&) {
    ReadShopPart("F-123-456-7");
    // One alternate is a part that StockTheShop writes and the other is not, so the window has
    // both cases to show.
    Inventory::CurrMast.AltNumber[0] = "WB-22";
    Inventory::CurrMast.AltNumber[1] = "NOT-STOCKED";
    Inventory::CurrMast.Location = "B-03";
    // The first and last prices agree with the stocked part: its retail is 5450, and half of that
    // is 2725.
    Inventory::CurrMast.Pricing = {2725, 3406, 3815, 5450};
    auto f = std::make_unique<frmInvView>();
    return f;
}};

gallery::Entry kit{"frmInvKit", [](gallery::Shop&) {
    ReadShopPart("PH-3600");
    Inventory::InvKitRec k;
    k.KitPart = "KIT-OIL";
    k.KitLines[0] = "PH-3600";
    // A quantity follows the part number in parentheses and may be a fraction, as on the next
    // line; the line above has a part with no quantity.
    k.KitLines[1] = "SP-4412 (4)";
    k.KitLines[2] = "BLT-880 (1.5)";
    int fn = files::NoFile;
    files::Open(common::DataDir + Inventory::InvKitFileName, files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, fn);
    // The kit goes over whatever stands at the start of the file, so running this entry again
    // rewrites the same record instead of adding another. The file is closed before the window is
    // made.
    files::PutAt(fn, 0, Inventory::EncodeInvKit(k));
    common::CloseFile(fn);
    auto f = std::make_unique<frmInvKit>();
    f->KitPart = "KIT-OIL";
    f->KitDesc = "OIL CHANGE KIT";
    return f;
}};

gallery::Entry kitAdd{"frmInvKitAdd", [](gallery::Shop&) {
    auto f = std::make_unique<frmInvKitAdd>();
    f->Load();
    f->txtPart.SetText("SP-4412");
    f->txtDesc.SetText("SPARK PLUG");
    f->txtQuantity.SetText("4");
    return f;
}};

gallery::Entry deptManuf{"frmDeptManuf", [](gallery::Shop&) { return std::make_unique<frmDeptManuf>(); }};

gallery::Entry markup{"frmInvMarkup", [](gallery::Shop&) {
    ReadShopPart("PH-3600");
    auto f = std::make_unique<frmInvMarkup>();
    return f;
}};

} // namespace
} // namespace inventory
