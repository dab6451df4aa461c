// workorders/editor/frmWOEditParts.cpp -- part lines of the editor: the Parts section of the detail
// list, edit and delete, and the commands that add stocked, non-stocked, purchase-order and
// kit parts. Stock is never touched here: every movement is recorded in PartChanges for
// the commit after the order is saved.
#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvList.h"
#include "stores/Inventory.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/WoLinks.h"
#include "workorders/editor/WoExtraRec.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmPickAPo.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/dialogs/frmWOPart.h"

namespace workorders {

using common::TrimNull;
using Inventory::CurrMast;
using Inventory::CurrTag;
using WorkOrders::CurrWo;
using WorkOrders::WoPartLine;

namespace {

const std::string PartsCR = "\r";

// `text` cut or blank-filled to `width`.
std::string Fixed(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

// `text` right-aligned in `width`; a longer text keeps its first characters.
std::string InField(const std::string& text, size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

// A typed money text in cents (its number times 100, halves to even); error 6 beyond 32 bits.
int32_t Cents(const std::string& text) { return basic::CLng(basic::Val(text) * 100.0); }

// The search is held to position 0, so this is a prefix test: KIT: further along in a location
// does not count.
bool IsKitLocation(const std::string& location) { return TrimNull(location).rfind("KIT:", 0) == 0; }

// The part line a detail line stands for: its item index when it names a line in use.
WoPartLine* PartLineAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(CurrWo.Parts.size())) return nullptr;
    WoPartLine& line = CurrWo.Parts[static_cast<size_t>(index)];
    const std::string& key = line.StockNumber;
    // A slot marked free or done holds no part, even though its other fields may still be filled.
    if (WorkOrders::IsDoneKey(key) || WorkOrders::IsFreeKey(key)) return nullptr;
    // The first done slot ends the part lines, so whatever stands behind one is not in use.
    for (int32_t i = 0; i < index; ++i)
        if (WorkOrders::IsDoneKey(CurrWo.Parts[static_cast<size_t>(i)].StockNumber)) return nullptr;
    return &line;
}

void TooLarge(const std::string& part, const std::string& title) {
    ui::MsgBox("The quantity or the amount of part " + part + " is more than one workorder line can hold." + PartsCR +
                   "The line was not changed.",
               ui::vbOKOnly | ui::vbExclamation, title);
}

void ClearPartListSearch(inventory::frmInvList& list) {
    list.SearchPart.SetText("");
    list.SearchDesc.SetText("");
    list.SearchInv();
}

} // namespace

// The columns are 21, 39, 6, 10 and 10 characters wide, 86 in all. The extended amount is
// multiplied in 64 bits, because quantity times price in cents can exceed 32.
std::string PartDetailLine(const WoPartLine& l) {
    return Fixed(l.StockNumber, 21) + Fixed(l.Description, 39) +
           InField(basic::Format(l.Quantity, "#####0"), 6) + InField(common::CentsText(l.Price), 10) +
           InField(common::CentsText(static_cast<int64_t>(l.Quantity) * l.Price), 10);
}

// The cost variant fills the same 86 characters: the description gives up 12 of its 39, and the
// four money columns are 8 wide each.
std::string PartDetailCostLine(const WoPartLine& l) {
    return Fixed(l.StockNumber, 21) + Fixed(l.Description.substr(0, 27), 27) +
           InField(basic::Format(l.Quantity, "#####0"), 6) + InField(common::CentsText(l.Cost), 8) +
           InField(common::CentsText(static_cast<int64_t>(l.Quantity) * l.Cost), 8) +
           InField(common::CentsText(l.Price), 8) +
           InField(common::CentsText(static_cast<int64_t>(l.Quantity) * l.Price), 8);
}

// Works in two passes. The first finds out whether there is any part to show, so an order without
// parts gets no header; the second adds one row per part to both lists.
void frmWOEdit::LoadPartsDetail() {
    const auto& parts = CurrWo.Parts;
    bool shown = false;
    for (const WoPartLine& l : parts) {
        if (WorkOrders::IsDoneKey(l.StockNumber)) break;
        if (!WorkOrders::IsFreeKey(l.StockNumber) && !TrimNull(l.StockNumber).empty()) {
            shown = true;
            break;
        }
    }
    if (!shown) return;
    for (ui::ListBox* list : {&WoDetail, &WoDetailC}) {
        list->AddItem(WoDetailHeaders[0]);
        // The header's -1 makes PartLineAt reject it as a part line.
        list->SetItemData(list->NewIndex(), -1);
    }
    for (size_t i = 0; i < parts.size() && !WorkOrders::IsDoneKey(parts[i].StockNumber); ++i) {
        if (WorkOrders::IsFreeKey(parts[i].StockNumber)) continue;
        WoDetail.AddItem(PartDetailLine(parts[i]));
        // The item value is the index in CurrWo.Parts, not the row. With a free slot between two
        // parts, the rows carry 0 and 2.
        WoDetail.SetItemData(WoDetail.NewIndex(), static_cast<int32_t>(i));
        WoDetailC.AddItem(PartDetailCostLine(parts[i]));
        WoDetailC.SetItemData(WoDetailC.NewIndex(), static_cast<int32_t>(i));
    }
}

// Gives the index of the first line with this part number, or -1. The stored number is trimmed
// before comparing but the argument is not, so callers pass it trimmed.
void frmWOEdit::FindPartLine(const std::string& partNumber, int16_t& index) const {
    index = -1;
    const auto& parts = CurrWo.Parts;
    for (size_t i = 0; i < parts.size() && !WorkOrders::IsDoneKey(parts[i].StockNumber); ++i) {
        if (basic::Trim(parts[i].StockNumber) == partNumber) {
            index = static_cast<int16_t>(i);
            return;
        }
    }
}

// Takes a part line off the order and its amounts out of the totals. The index must name a line in
// use. For 2 pieces at price 1500 and cost 900, the sales side drops by 3000 and the parts cost by
// 1800 cents.
void frmWOEdit::RemovePartLine(int16_t index, int32_t price) {
    WoPartLine& line = CurrWo.Parts[static_cast<size_t>(index)];
    const int32_t amount = basic::CLng(static_cast<double>(price) * line.Quantity);
    const int32_t cost = basic::CLng(static_cast<double>(line.Quantity) * line.Cost);
    // The slot is marked free rather than erased, so that the lines after it keep their index and
    // the item values in the lists stay right. StoreWoPart can fill it again.
    line.StockNumber = "free";
    auto& partsCost = CurrWo.Totals.Cost[WorkOrders::CatParts];
    partsCost = basic::CLng(static_cast<double>(partsCost) - cost);
    WorkOrders::AdjustWoTotals(WorkOrders::CatParts, amount, 0);
    RecalcWoTotals(false);
    ShowWoTotals();
}

// The line a part routine works on: the selected one, or the first under a selected
// header. Sets WoDetailPos and WoDetailEnd; -1 when there is none.
static int32_t SelectedPartItem(ui::ListBox& list) {
    int pos = list.ListIndex();
    if (pos < 0) return -1;
    if (list.List(pos).rfind("____", 0) == 0) ++pos;
    // The position is set before the range check, so it changes even when the result is -1.
    WoDetailPos = static_cast<int16_t>(pos);
    WoDetailEnd = WoDetailPos;
    if (pos >= list.ListCount()) return -1;
    return list.ItemData(pos);
}

void frmWOEdit::DeleteWoPart() {
    // The line is the one the detail line's item index names: another line of the same
    // part number is never taken for it.
    const int32_t item = SelectedPartItem(WoDetail);
    // The pointer is null for a header, a free slot or an index out of range, and nothing is
    // deleted then.
    WoPartLine* line = PartLineAt(item);
    if (!line) {
        ui::MsgBox("This part line is no longer on the workorder.", ui::vbOKOnly | ui::vbExclamation,
                   "Delete Workorder Part");
        return;
    }
    // Number and quantity are copied now, because RemovePartLine overwrites the stock number with
    // the free mark and the stock record below still needs them.
    const std::string part = basic::Trim(line->StockNumber);
    const int16_t qty = line->Quantity;
    if (ui::MsgBox("Delete " + basic::Format(qty, "0") + " of " + basic::Trim(line->Description) + " (" + part + ")?",
                   ui::vbOKCancel | ui::vbQuestion, "Delete Workorder Part") != ui::vbOK)
        return;
    Changed = true;
    WoItemIndex = static_cast<int16_t>(item);
    RemovePartLine(WoItemIndex, line->Price);
    RemoveWoDetailLines();
    // The row that moved up into the removed place is selected, unless the removed one was the
    // last.
    if (WoDetailPos >= 0 && WoDetailPos < WoDetail.ListCount()) WoDetail.SetListIndex(WoDetailPos);
    // Parts put on an order are recorded with a positive quantity, so a deletion records a
    // negative one: 3 pieces give -3. A part not found in the inventory list gets no stock record.
    const int32_t tag = Inventory::FindInvTag(part);
    if (tag >= 0) {
        const Inventory::InvTagRec cached = Inventory::InvTagCache[tag];
        RecordPartChange(tag, -qty, cached.Pricing0, cached.Pricing3, part);
    }
    ShowCostPrice();
}

void frmWOEdit::EditWoPart() {
    const int32_t item = SelectedPartItem(WoDetail);
    WoPartLine* found = PartLineAt(item);
    if (!found) {
        ui::MsgBox("This part line is no longer on the workorder.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    // The index is kept for use after the dialog, since a pointer into the vector would not
    // survive a reallocation.
    const size_t at = static_cast<size_t>(item);
    const std::string part = basic::Trim(found->StockNumber);
    // A kit line is not edited here.
    if (IsKitLocation(Inventory::GetPartLocation(part))) {
        ui::MsgBox("Can not edit the KIT part.", ui::vbOKOnly | ui::vbInformation, Caption);
        return;
    }
    const int32_t tag = Inventory::FindInvTag(part);
    // The part counts as stocked just when its entry is found and can also be read. This decides
    // the caption and the dialog's NonStock flag, while the stock records below depend on the tag
    // alone.
    bool inList = tag >= 0;
    if (inList) {
        int32_t master = -1;
        inList = Inventory::ReadInventory(master, tag);
    }
    frmWOPart dialog;
    dialog.PartNumber.SetText(part);
    dialog.Description.SetText(TrimNull(found->Description));
    dialog.QuantityUsed.SetText(basic::Format(found->Quantity, "0"));
    dialog.CostPrice.SetText(common::CentsText(found->Cost));
    dialog.SalePrice.SetText(common::CentsText(found->Price));
    dialog.ListPrice.SetText(common::CentsText(found->List));
    dialog.AddMode = false;
    dialog.NonStock = !inList;
    dialog.Caption = inList ? "Edit Stocked Part" : "Edit Non-Stocked Part";
    dialog.Form_Activate_At_Load();
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        // The dialog was modal: the line is looked up again by the same index.
        WoPartLine& line = CurrWo.Parts[at];
        // The typed values are converted before the totals or the line are written, so a number
        // too large for its field ends in the message below with the line as it was.
        try {
            const int16_t oldQty = line.Quantity;
            const int32_t oldSale = line.Price;
            const int16_t newQty = basic::CInt(basic::Val(dialog.QuantityUsed.Text()));
            const double newSale = basic::Val(dialog.SalePrice.Text()) * 100.0;
            const double newList = basic::Val(dialog.ListPrice.Text()) * 100.0;
            const int32_t oldAmount = basic::CLng(static_cast<double>(oldQty) * oldSale);
            const int32_t newAmount = basic::CLng(newQty * newSale);
            const int32_t sale = basic::CLng(newSale), list = basic::CLng(newList);
            auto& partsCost = CurrWo.Totals.Cost[WorkOrders::CatParts];
            // Replaces the line's old share of the parts cost by the new one. With 10000 in total
            // and a line cost of 900, going from 2 to 5 pieces gives 10000 + 4500 - 1800 = 12700.
            // The cost per piece itself is not editable here.
            const int32_t cost = basic::CLng(static_cast<double>(partsCost) +
                                             static_cast<double>(line.Cost) * newQty -
                                             static_cast<double>(line.Cost) * oldQty);
            WorkOrders::AdjustWoTotals(WorkOrders::CatParts, oldAmount, newAmount);
            partsCost = cost;
            line.Quantity = newQty;
            line.Price = sale;
            line.List = list;
            line.Description = basic::Trim(dialog.Description.Text());
            if (tag >= 0) {
                // An edit is recorded as a return of the old quantity at the old price and a
                // withdrawal of the new one at the new price. Going from 2 to 5 pieces records -2
                // and +5, a net of 3.
                RecordPartChange(tag, -oldQty, 0, oldSale, part);
                RecordPartChange(tag, newQty, 0, sale, part);
            }
            Changed = true;
        } catch (const basic::RuntimeError& e) {
            // Only an overflow becomes a message; other errors go on to the caller.
            if (e.Number() != basic::ErrOverflow) throw;
            TooLarge(part, Caption);
        }
    }
    dialog.Unload();
    RecalcWoTotals(false);
    ShowCostPrice();
}

// Puts a part on the order, in a new line or on top of an existing one, and brings the totals up
// to date. Prices come as typed text, the cost in cents. Returns false, with nothing changed, when
// a number overflows; callers then skip the stock record and the fee, which would otherwise stand
// for a line that does not exist.
bool frmWOEdit::StoreWoPart(const std::string& partNumber, const std::string& quantity, const std::string& sale,
                            const std::string& list, const std::string& description, int32_t cost) {
    const std::string part = TrimNull(partNumber);
    auto& parts = CurrWo.Parts;
    size_t at = 0;
    while (at < parts.size()) {
        const std::string& key = parts[at].StockNumber;
        // The search ends at whichever comes first: a free slot, the end mark or a line with this
        // part number.
        if (WorkOrders::IsFreeKey(key) || WorkOrders::IsDoneKey(key) || basic::Trim(key) == part) break;
        ++at;
    }
    // With no such slot in the vector, an end mark is appended first and then used like any other.
    if (at == parts.size()) parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
    const bool wasDone = WorkOrders::IsDoneKey(parts[at].StockNumber);
    const bool isNew = wasDone || WorkOrders::IsFreeKey(parts[at].StockNumber);

    // Everything is worked out before anything is stored, so a refused line changes nothing.
    int16_t qty = 0, newQty = 0;
    int32_t salePrice = 0, listPrice = 0, amount = 0, partsCost = 0;
    // The totals and the balance are adjusted in copies, which are written back once every
    // conversion has succeeded.
    WorkOrders::WoTotalsRec totals = CurrWo.Totals;
    int32_t balance = CurrWo.Balance;
    try {
        qty = basic::CInt(basic::Val(quantity));
        const double saleValue = basic::Val(sale);
        salePrice = basic::CLng(saleValue * 100.0);
        listPrice = basic::CLng(basic::Val(list) * 100.0);
        // On an existing line the quantities add up: 2 there and 3 more give 5. The sum is formed
        // as a double, so a result beyond 16 bits raises the overflow error instead of wrapping.
        newQty = isNew ? qty : basic::CInt(static_cast<double>(parts[at].Quantity) + qty);
        // Cost and sale amount grow by the added quantity only, since the pieces already on the
        // line are in the totals.
        partsCost = basic::CLng(static_cast<double>(totals.Cost[WorkOrders::CatParts]) + static_cast<double>(qty) * cost);
        amount = basic::CLng(qty * saleValue * 100.0);
        WorkOrders::AdjustWoTotals(totals, balance, WorkOrders::CatParts, 0, amount);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrOverflow) throw;
        TooLarge(part, Caption);
        return false;
    }
    WoPartLine& line = parts[at];
    // An existing line keeps its number and cost. Its description, sale price and list price are
    // replaced below, for the whole quantity.
    if (isNew) {
        line.StockNumber = part;
        line.Cost = cost;
    }
    line.Description = TrimNull(description);
    line.Quantity = newQty;
    line.Price = salePrice;
    line.List = listPrice;
    totals.Cost[WorkOrders::CatParts] = partsCost;
    CurrWo.Totals = totals;
    CurrWo.Balance = balance;
    // The new part has overwritten the end mark, so the next slot must become the new one. A part
    // stored at slot 4 leaves at least 7 slots, with the mark in slot 5. The resize can move the
    // lines, so the reference taken above must not be used after it.
    if (wasDone) {
        if (parts.size() < at + 3) parts.resize(at + 3);
        parts[at + 1].StockNumber = "done";
    }
    RecalcWoTotals(false);
    ShowCostPrice();
    return true;
}

// Adds the fee as a waste record with one amount for the whole quantity: 4 pieces at 250 cents
// give 1000. The description takes the part from CurrMast, so this must be called while that
// buffer still holds the part charged for.
void frmWOEdit::AddDisposalFee(int32_t quantity, int32_t fee) {
    // Multiplied in 64 bits, so the range can be tested before the amount is narrowed to the
    // record's 32.
    const int64_t amount = static_cast<int64_t>(quantity) * fee;
    if (amount > INT32_MAX || amount < INT32_MIN) {
        TooLarge("Waste Disposal Fee", Caption);
        return;
    }
    // Starts from an empty record, so no field of an earlier one is carried over.
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Vendor = "Waste Disposal Fee";
    // The fee is passed on at cost: both fields get the same amount.
    CurrExtraRec.Cost = CurrExtraRec.Price = static_cast<int32_t>(amount);
    CurrExtraRec.Desc1 = "Disposal Fee for: " + TrimNull(CurrMast.StockNumber);
    CurrExtraRec.Taxable = CurrWo.Totals.TaxRate[WorkOrders::CatWaste] >= 1 ? "Yes" : "No";
    StoreCurrWasteRec();
}

// Appends one stock movement to the pending list; positive quantities go onto the order, negative
// ones come back. PartChangeCount, not the vector's size, tells how many entries count, because
// the vector is kept at least one longer. The first call writes entry 0 of at least two.
void frmWOEdit::RecordPartChange(int32_t tagIndex, int32_t qty, int32_t cost, int32_t price,
                                 const std::string& partNumber) {
    ++PartChangeCount;
    if (PartChanges.size() < static_cast<size_t>(PartChangeCount) + 1)
        PartChanges.resize(static_cast<size_t>(PartChangeCount) + 1);
    PartChanges[static_cast<size_t>(PartChangeCount - 1)] =
        Inventory::PartChangeRec{tagIndex, qty, cost, price, Fixed(partNumber, 21)};
}

// Decides whether a part may be added when the order already has it. The flag is set on a
// duplicate but never cleared, so the caller initialises it and can collect the answer over
// several parts.
bool frmWOEdit::PartMayBeAdded(const std::string& partNumber, const std::string& cost, const std::string& sale,
                               const std::string& list, bool& metDuplicate) {
    const auto& parts = CurrWo.Parts;
    const std::string part = basic::Trim(partNumber);
    for (const WoPartLine& l : parts) {
        if (WorkOrders::IsFreeKey(l.StockNumber) || WorkOrders::IsDoneKey(l.StockNumber)) break;
        if (basic::Trim(l.StockNumber) != part) continue;
        metDuplicate = true;
        bool same = false;
        try {
            // Compared in cents, so 5 and 5.00 count as the same price. A typed price too large to
            // convert leaves the result false and is treated as a mismatch.
            same = Cents(cost) == l.Cost && Cents(sale) == l.Price && Cents(list) == l.List;
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrOverflow) throw;
        }
        if (same)
            return ui::MsgBox("Part " + part + " already added to workorder." + PartsCR +
                                  "Are you sure you wish to add more of this part?",
                              ui::vbYesNo | ui::vbQuestion, "Duplicate Part") == ui::vbYes;
        // A line holds one set of prices, and StoreWoPart would put the new ones on the pieces
        // already there as well, so differing prices are refused without a choice.
        ui::MsgBox("Can not add more of part " + part + "." + PartsCR + PartsCR +
                       "This part is already on workorder, but the pricing values do not match.",
                   ui::vbOKOnly | ui::vbExclamation, "Duplicate Part");
        return false;
    }
    return true;
}

// Sets the inventory list's price level from the order's pricing word, and tidies the word itself.
// The comparison respects case: RESALE gives level 2 and is rewritten as Resale, while a word
// already in its normal spelling is left alone.
void frmWOEdit::SetPartListPricing() {
    struct Level {
        const char* word;
        int level;
        const char* becomes;
    };
    static constexpr Level levels[] = {{"Cost", 0, nullptr},        {"Wholesale", 1, nullptr},
                                       {"Resale", 2, nullptr},      {"Retail", 3, nullptr},
                                       {"COST", 0, "Cost"},         {"WHOLESALE", 1, "Wholesale"},
                                       {"RESALE", 2, "Resale"}};
    const std::string word = basic::Trim(CurrWo.Pricing);
    for (const Level& l : levels) {
        if (word != l.word) continue;
        Inventory::InvList.PricingLevel = l.level;
        if (l.becomes) CurrWo.Pricing = l.becomes;
        return;
    }
    // Whatever the table does not list, a blank word and RETAIL included, becomes Retail at level
    // 3.
    Inventory::InvList.PricingLevel = 3;
    CurrWo.Pricing = "Retail";
}

void frmWOEdit::cmdSParts_Click() {
    if (!cmdSParts.Enabled) return;
    inventory::frmInvList& list = inventory::InvListForm();
    // Loaded first: its load would set the price level back.
    if (!list.Loaded()) list.Load();
    list.Caption = "Add part to workorder";
    SetPartListPricing();
    list.AllowMaint = false;
    // The list comes back after each part, so several can be added in one go. Closing it without
    // choosing a part ends the loop.
    for (;;) {
        list.Show(ui::vbModal);
        if (!list.PartChosen) return;
        if (list.ViewRequested) {
            const bool take = ViewChosenPart();
            // The request is cleared before the list is shown again, or the next plain choice
            // would open the view too.
            list.ViewRequested = false;
            if (!take) continue;
        }
        const int32_t index = list.SelIndex;
        int32_t master = list.SelTag;
        // Reads the chosen part into CurrMast and CurrTag, on which the stock question, the kit
        // test and the storing below depend.
        if (!Inventory::ReadInventory(master, index)) continue;
        const bool kit = IsKitLocation(CurrMast.Location);
        // Below one piece in stock the user must confirm, with No as the default button. A kit is
        // exempt from the question.
        if (CurrTag.InStock < 1 && !kit &&
            ui::MsgBox("Current quantity in stock for " + TrimNull(CurrTag.StockNumber) + " is " +
                           basic::Format(CurrTag.InStock, "0") + " !" + PartsCR + "Are you sure you want to add this part?",
                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Stock Parts") != ui::vbYes)
            continue;
        if (kit) {
            AddWoKit();
            continue;
        }
        frmWOPart dialog;
        dialog.AddMode = true;
        dialog.NonStock = false;
        dialog.Form_Activate_At_Load();
        dialog.Show(ui::vbModal);
        bool duplicate = false;
        if (!dialog.OkPressed || !PartMayBeAdded(dialog.PartNumber.Text(), dialog.CostPrice.Text(),
                                                 dialog.SalePrice.Text(), dialog.ListPrice.Text(), duplicate)) {
            dialog.Unload();
            continue;
        }
        // Copied now because AskCorePart leaves the core part in CurrMast, and these values belong
        // to the part chosen first.
        const std::string stock = TrimNull(CurrMast.StockNumber);
        const int32_t cost = CurrMast.Pricing[0];
        const bool hasCore = CurrMast.HasACore == 1;
        const std::string qtyText = dialog.QuantityUsed.Text();
        if (StoreWoPart(stock, qtyText, dialog.SalePrice.Text(), dialog.ListPrice.Text(),
                        basic::Trim(dialog.Description.Text()), cost)) {
            const int16_t qty = basic::CInt(basic::Val(qtyText));
            const int32_t fee = Cents(dialog.DisposalFee.Text());
            // The fee is added before the core is asked for, while CurrMast still names the main
            // part.
            if (fee != 0) AddDisposalFee(qty, fee);
            RecordPartChange(index, qty, cost, Cents(dialog.SalePrice.Text()), stock);
            Changed = true;
            // A negative result means that no core is to be added. Otherwise the same dialog holds
            // the core's values, and the core gets its own order line, fee and stock record.
            const int32_t core = hasCore ? AskCorePart(dialog, stock) : -1;
            if (core >= 0) {
                const std::string coreStock = TrimNull(CurrMast.StockNumber);
                const std::string coreQty = dialog.QuantityUsed.Text();
                if (StoreWoPart(coreStock, coreQty, dialog.SalePrice.Text(), dialog.ListPrice.Text(),
                                basic::Trim(dialog.Description.Text()), CurrMast.Pricing[0])) {
                    const int16_t n = basic::CInt(basic::Val(coreQty));
                    const int32_t coreFee = Cents(dialog.DisposalFee.Text());
                    if (coreFee != 0) AddDisposalFee(n, coreFee);
                    RecordPartChange(core, n, CurrMast.Pricing[0], CurrMast.Pricing[3], coreStock);
                }
            }
        }
        ClearPartListSearch(list);
        dialog.Unload();
    }
}

// Adds parts typed by hand, one after the other in the same dialog, until it is left without OK. A
// refused part goes back to the dialog.
void frmWOEdit::cmdNParts_Click() {
    if (!cmdNParts.Enabled) return;
    frmWOPart dialog;
    bool metDuplicate = false;
    for (;;) {
        dialog.AddMode = true;
        dialog.NonStock = true;
        dialog.Caption = "Add Non-Stocked Part";
        dialog.Form_Activate_At_Load();
        dialog.Show(ui::vbModal);
        if (!dialog.OkPressed) break;
        const std::string part = basic::Trim(dialog.PartNumber.Text());
        // NonStock is read back after the dialog. If it is no longer set, the part is looked up in
        // the inventory list so that its movement can be recorded.
        const int32_t index = dialog.NonStock ? -1 : Inventory::FindInvTag(part);
        if (!PartMayBeAdded(part, dialog.CostPrice.Text(), dialog.SalePrice.Text(), dialog.ListPrice.Text(),
                            metDuplicate))
            continue;
        int32_t cost = 0, sale = 0, list = 0;
        // The prices are converted before CurrMast is overwritten, so an overflow leaves that
        // buffer alone.
        try {
            cost = Cents(dialog.CostPrice.Text());
            sale = Cents(dialog.SalePrice.Text());
            list = Cents(dialog.ListPrice.Text());
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrOverflow) throw;
            TooLarge(part, Caption);
            continue;
        }
        // The line's part stands in the current part buffer, which the disposal fee names.
        CurrMast.StockNumber = part;
        CurrMast.Description = basic::Trim(dialog.Description.Text());
        // The sale price fills both middle levels, and the list price stands in the last, the
        // retail one.
        CurrMast.Pricing = {cost, sale, sale, list};
        const std::string qtyText = dialog.QuantityUsed.Text();
        if (!StoreWoPart(part, qtyText, dialog.SalePrice.Text(), dialog.ListPrice.Text(), CurrMast.Description, cost))
            continue;
        const int16_t qty = basic::CInt(basic::Val(qtyText));
        // A part without an inventory entry changes the order but no stock.
        if (!dialog.NonStock && index != -1) RecordPartChange(index, qty, cost, sale, part);
        int32_t fee = 0;
        try {
            fee = Cents(dialog.DisposalFee.Text());
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrOverflow) throw;
        }
        if (fee != 0) AddDisposalFee(qty, fee);
        Changed = true;
    }
    dialog.Unload();
    if (metDuplicate) Form_Activate();
}

void frmWOEdit::cmdPOParts_Click() {
    if (!cmdPOParts.Enabled) return;
    std::vector<std::string> units;
    if (!PickPartsFromPos(units)) return;
    // Disabled while the parts are stored, since message boxes can appear meanwhile; the test at
    // the top then turns away a second start.
    cmdPOParts.Enabled = false;
    for (size_t i = 0; i < units.size();) {
        const std::string part = basic::Trim(basic::Left(units[i], 21));
        // Neighbouring entries with the same part number are counted into one quantity. The
        // entries A, A, B give 2 of A and 1 of B.
        size_t n = 1;
        while (i + n < units.size() && basic::Trim(basic::Left(units[i + n], 21)) == part) ++n;
        // Moved on before the checks below, so that a skipped part can't be met again and loop for
        // ever.
        i += n;
        // A part that is not in the inventory list has nothing to price its line with.
        const int32_t index = Inventory::FindInvTag(part);
        if (index < 0) {
            ui::MsgBox("Part " + part + " is not in the inventory list." + PartsCR + "It was not added to the workorder.",
                       ui::vbOKOnly | ui::vbExclamation, "P.O. Parts");
            continue;
        }
        int32_t master = -1;
        if (!Inventory::ReadInventory(master, index)) continue;
        const std::string stock = TrimNull(CurrMast.StockNumber);
        const int32_t cost = CurrMast.Pricing[0], retail = CurrMast.Pricing[3];
        // The retail price serves as both sale and list price.
        const std::string price = common::CentsText(retail);
        if (!StoreWoPart(stock, std::to_string(n), price, price, TrimNull(CurrMast.Description), cost)) continue;
        if (CurrMast.DisposalFee != 0) AddDisposalFee(static_cast<int32_t>(n), CurrMast.DisposalFee);
        RecordPartChange(index, static_cast<int32_t>(n), cost, retail, stock);
    }
    Changed = true;
    cmdPOParts.Enabled = true;
}

void frmWOEdit::cmdInventory_Click() {
    if (!cmdInventory.Enabled) return;
    // The price level is brought in line with this order before the maintenance window opens.
    SetPartListPricing();
    inventory::InventoryMaintenance("Inventory Maintenance");
}

// Adds the kit in CurrMast: first a line for the kit itself, then one for each component the
// dialog lists. The caller must have read the kit's inventory entry and set SelIndex in the part
// list, because both are used for the stock record.
void frmWOEdit::AddWoKit() {
    frmWOKit kit;
    kit.AddMode = true;
    kit.Show(ui::vbModal);
    if (!kit.OkPressed) {
        kit.Unload();
        return;
    }
    const std::string part = basic::Trim(kit.PartNumber.Text());
    const std::string qtyText = basic::Trim(kit.QuantityUsed.Text());
    const std::string sale = basic::Trim(kit.SalePrice.Text());
    const std::string list = basic::Trim(kit.ListPrice.Text());
    const std::string description = basic::Trim(kit.Description.Text());
    const int32_t selIndex = inventory::InvListForm().SelIndex;
    const int32_t kitPartCost = CurrMast.Pricing[0];
    const std::string kitStock = TrimNull(CurrMast.StockNumber);
    int16_t kitQty = 0;
    int32_t lineCost = 0, salePrice = 0, fee = 0;
    // The kit's own numbers are converted before anything is stored, so an overflow here adds
    // neither the kit nor its components.
    try {
        kitQty = basic::CInt(basic::Val(qtyText));
        lineCost = Cents(list);   // the kit line costs what it lists at
        salePrice = Cents(sale);
        fee = Cents(kit.DisposalFee.Text());
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrOverflow) throw;
        TooLarge(part, Caption);
        kit.Unload();
        return;
    }
    // If the kit line is refused, its components are not added either.
    if (!StoreWoPart(part, qtyText, sale, list, description, lineCost)) {
        kit.Unload();
        return;
    }
    if (fee != 0) AddDisposalFee(kitQty, fee);
    RecordPartChange(selIndex, kitQty, kitPartCost, salePrice, kitStock);

    // A kit with a price of its own has its components added at 0.00, or they would be charged
    // twice. Sale and list price are decided separately, so a kit with just a sale price still
    // shows its components' list prices.
    const bool kitPriced = basic::Val(sale) != 0, kitListed = basic::Val(list) != 0;
    for (int e = 0; e < kit.List1.ListCount(); ++e) {
        const std::string entry = kit.List1.List(e);
        // A list entry has the quantity per kit in characters 1 to 7, the part number in 8 to 28
        // and the description from 29 on.
        const std::string component = basic::Trim(basic::Mid(entry, 8, 21));
        const std::string componentDesc = basic::Trim(basic::Mid(entry, 29));
        int32_t qty = 0;
        try {
            // Two of a component per kit and 3 kits give 6. The product is held in 32 bits, where
            // two 16-bit factors fit; StoreWoPart refuses it if it is more than a line can hold.
            qty = static_cast<int32_t>(basic::CInt(basic::Val(basic::Trim(basic::Mid(entry, 1, 7))))) * kitQty;
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrOverflow) throw;
            TooLarge(component, Caption);
            // A component that can't be stored is left out alone; the kit line and the other
            // components stay.
            continue;
        }
        int32_t cost = 0, price = 0, retail = 0;
        const int32_t index = Inventory::GetPartCostPrice(component, cost, price, retail);
        // A component missing from the inventory list still gets its line, with zero cost and
        // prices but no stock record.
        if (index < 0) cost = price = retail = 0;
        const std::string saleText = kitPriced ? "0.00" : common::CentsText(price);
        const std::string listText = kitListed ? "0.00" : common::CentsText(retail);
        if (!StoreWoPart(component, std::to_string(qty), saleText, listText, componentDesc, cost)) continue;
        if (index >= 0) RecordPartChange(index, qty, cost, price, component);
    }
    Changed = true;
    ClearPartListSearch(inventory::InvListForm());
    kit.Unload();
}

// Adds the kit that goes with the canned labor code, if one is chosen; a negative index means
// none.
void frmWOEdit::OfferLaborKit() {
    const int32_t index = AskLaborKit(CannedLaborCode, "workorder");
    if (index < 0) return;
    int32_t master = -1;
    // Fills CurrMast with the kit, which AddWoKit expects there.
    if (!Inventory::ReadInventory(master, index)) return;
    inventory::frmInvList& list = inventory::InvListForm();
    list.SelTag = -1;
    // AddWoKit takes the kit's index from the part list, so it is set here as though the kit had
    // been picked in that window.
    list.SelIndex = index;
    AddWoKit();
}

} // namespace workorders
