// stores/InvAlternates.cpp -- alternate cross references and core parts.
#include "stores/InvAlternates.h"

#include <string>

#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "stores/Inventory.h"

namespace Inventory {

using common::TrimNull;

namespace {

// Reads cache entry `index` at its cached master offset; false when the read was given up.
bool ReadCachedPart(int32_t index) {
    int32_t master = InvTagCache[index].Tag;
    return ReadInventory(master, index);
}

// cost marked up by `millionths`, to the nearest cent, halves to the even cent.
int32_t MarkedUp(int32_t cost, int32_t millionths) {
    const int64_t n = static_cast<int64_t>(cost) * millionths;
    int64_t q = n / 1000000;
    int64_t r = n % 1000000;
    if (r < 0) r = -r;
    if (2 * r > 1000000 || (2 * r == 1000000 && q % 2 != 0)) q += n < 0 ? -1 : 1;
    return static_cast<int32_t>(cost + q);
}

} // namespace

void AddAltPartXRef(std::string_view numberArg, std::string_view newArg, std::string_view oldArg) {
    const std::string number = TrimNull(numberArg);
    const std::string newAlt = TrimNull(newArg);
    const std::string oldAlt = TrimNull(oldArg);

    // Remove the part from the alternate it no longer names.
    if (!oldAlt.empty()) {
        const int32_t i = FindInvTag(oldAlt);
        if (i >= 0 && ReadCachedPart(i)) {
            bool emptied = false;
            for (std::string& slot : CurrMast.AltNumber) {
                if (TrimNull(slot) == number) {
                    slot.clear();
                    emptied = true;
                }
            }
            if (emptied) WriteInventory(CurrTag.Tag, i, false, true, true);
        }
    }

    // Add it to the alternate it now names.
    if (newAlt.empty()) return;
    const int32_t j = FindInvTag(newAlt);
    if (j < 0 || !ReadCachedPart(j)) return;
    int freeSlot = -1;
    for (int k = 0; k < 4; ++k) {
        const std::string slot = TrimNull(CurrMast.AltNumber[k]);
        if (!slot.empty() && slot == number) return;   // already there
        if (slot.empty() && freeSlot < 0) freeSlot = k;
    }
    if (freeSlot < 0) {
        ui::MsgBox("Too many alternate parts on record for " + newAlt,
                   ui::vbOKOnly | ui::vbExclamation, "Cross Reference Alternate Parts");
        return;
    }
    CurrMast.AltNumber[freeSlot] = number;
    WriteInventory(CurrTag.Tag, j, true, true, true);
}

void AddCorePart() {
    const SavedPart saved = SaveCurrPart();
    const InvMastRec& m = saved.Part.Mast;

    const std::string core = TrimNull(m.StockNumber) + CoreSuffix;
    int32_t i = FindInvTag(core);
    const bool created = i == -1;
    if (created) {
        i = InvTagCount;
        CreateInvRec(core, i);
        ++InvList.PartCount;
        if (InvList.SetPartCountCaption)
            InvList.SetPartCountCaption(std::to_string(InvList.PartCount) + " Total Parts");
    } else if (!ReadCachedPart(i)) {
        RestoreCurrPart(saved);
        return;
    }

    CurrTag.Description = ("CORE: " + m.Description).substr(0, TagDescriptionLen);
    CurrTag.Pricing0 = m.CoreCost;
    CurrTag.Pricing1 = MarkedUp(m.CoreCost, m.MarkupPercent[1]);
    CurrTag.Pricing2 = MarkedUp(m.CoreCost, m.MarkupPercent[2]);
    CurrTag.Pricing3 = MarkedUp(m.CoreCost, m.MarkupPercent[3]);
    // The core's own count, in the tag as in the master, so a tag rebuild (stock from the
    // master) changes no figure the part list shows.
    CurrTag.InStock = CurrMast.QtyInStock;

    CurrMast.Description = CurrTag.Description;
    CurrMast.Department = CoreDepartment;
    CurrMast.Manufacturer = m.Manufacturer;
    CurrMast.IsStocked = m.IsStocked;
    CurrMast.Location = m.Location;
    CurrMast.Pricing = {CurrTag.Pricing0, CurrTag.Pricing1, CurrTag.Pricing2, CurrTag.Pricing3};
    CurrMast.MarkupPercent = m.MarkupPercent;
    CurrMast.HasACore = 0;
    CurrMast.HasWaste = 0;
    CurrMast.Deleted = 0;
    CurrMast.CoreCost = 0;
    CurrMast.DisposalFee = 0;
    CurrMast.ReorderLevel = 0;
    CurrMast.IdealLevel = 0;
    // QtyInStock, AltNumber, Comment and the history heads stay the core part's own.

    if (WriteInventory(CurrTag.Tag, i, true, true, true) && InvList.zLoadRecordset)
        InvList.zLoadRecordset(i, created, false);
    RestoreCurrPart(saved);
}

} // namespace Inventory
