// inventory/gallery_inventory.cpp -- the part list and its dialogs in the gallery.
#include <memory>

#include "inventory/frmInvList.h"
#include "inventory/frmInvPartChange.h"
#include "inventory/frmInvPartDelete.h"
#include "stores/Inventory.h"
#include "testing/gallery/Gallery.h"

namespace inventory {
namespace {

// A few parts of a typical shop, written through the store.
void StockTheShop() {
    const struct {
        const char* number;
        const char* description;
        int16_t qty;
        int32_t retail;
    } parts[] = {{"PH-3600", "OIL FILTER", 12, 695},       {"CA-9482", "AIR FILTER", 4, 1895},
                 {"F-123-456-7", "BRAKE PAD SET FRONT", 2, 5450}, {"WB-22", "WIPER BLADE 22IN", 9, 1299},
                 {"SP-4412", "SPARK PLUG", 48, 399},       {"BLT-880", "SERPENTINE BELT", 1, 3475}};
    Inventory::AllocateInvTagCache();
    for (const auto& p : parts) {
        Inventory::CreateInvRec(p.number, Inventory::InvTagCount);
        Inventory::CurrTag.Description = p.description;
        Inventory::CurrMast.Description = p.description;
        Inventory::CurrTag.InStock = p.qty;
        Inventory::CurrMast.QtyInStock = p.qty;
        Inventory::CurrTag.Pricing3 = p.retail;
        Inventory::CurrTag.Pricing0 = p.retail / 2;
        Inventory::WriteInventory(Inventory::CurrTag.Tag, Inventory::InvTagCount - 1, false, false);
    }
    Inventory::AllocateInvTagCache();
}

gallery::Entry list{"frmInvList", [](gallery::Shop&) {
    StockTheShop();
    auto f = std::make_unique<frmInvList>();
    f->Caption = "Inventory Maintenance";
    f->FinishLoadNow();
    return f;
}};

gallery::Entry change{"frmInvPartChange", [](gallery::Shop&) {
    auto f = std::make_unique<frmInvPartChange>();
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

} // namespace
} // namespace inventory
