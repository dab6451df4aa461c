// purchasing/frmPOEditLines.cpp -- the purchase-order editor's line commands: part lines
// with their merging and states, sublets, credits and notes, and the Edit and Delete
// dispatch of the detail list. Everything here changes CurrPo in memory only.
#include "purchasing/frmPOEdit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvList.h"
#include "purchasing/PoDetail.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoRecords.h"
#include "workorders/dialogs/frmNotes.h"

namespace purchasing {

using Inventory::CurrMast;
using Inventory::CurrTag;
using PurchaseOrders::CurrPo;
using PurchaseOrders::PoCreditLine;
using PurchaseOrders::PoPartLine;
using PurchaseOrders::PoSubletLine;
using WorkOrders::IsDoneKey;
using WorkOrders::IsFreeKey;

namespace {

// Checked against the slot index, so the last line that can be added at the end sits in slot
// 32766, with the end marker behind it in slot 32767.
constexpr size_t MaxLines = 32767;

// These five return references into CurrPo.Totals, so AddCents changes the order's own figures in
// place. Cost runs on quantities ordered, Subtotal on quantities received.
int32_t& PartsCost() { return CurrPo.Totals.Cost[PurchaseOrders::PoParts]; }
int32_t& PartsSubtotal() { return CurrPo.Totals.Subtotal[PurchaseOrders::PoParts]; }
int32_t& SubletCost() { return CurrPo.Totals.Cost[PurchaseOrders::PoSublet]; }
int32_t& SubletSubtotal() { return CurrPo.Totals.Subtotal[PurchaseOrders::PoSublet]; }
int32_t& POTotal() { return CurrPo.Totals.POTotal; }

// The sum is formed in 64 bits and then held to the int32_t range: 2147483000 + 1000 gives
// 2147483647 instead of wrapping to a negative amount.
void AddCents(int32_t& figure, int64_t cents) {
    figure = static_cast<int32_t>(std::clamp<int64_t>(figure + cents, INT32_MIN, INT32_MAX));
}

// Cents of a typed dollar amount (its leading number; none reads as 0), halves to even.
int32_t CentsOf(double dollars) {
    // 0.125 dollars is 12.5 cents and becomes 12, the even neighbour.
    const double cents = dollars * 100.0;
    // Amounts beyond 32 bits are held at the limit here, so CLng gets only values whose result
    // fits.
    if (cents >= 2147483647.0 || cents <= -2147483648.0) return cents > 0 ? INT32_MAX : INT32_MIN;
    return basic::CLng(cents);
}

// A typed quantity as a 16-bit whole number, halves to even; false outside that range.
bool QuantityOf(const std::string& text, int32_t& qty) {
    const double v = basic::Val(text);
    // This first check keeps huge numbers away from CLng. The second is still needed after
    // rounding: 32767.5 passes here, rounds to 32768 and is refused there, while -32768.5 rounds
    // to -32768 and is accepted.
    if (v < -32768.5 || v > 32767.5) return false;
    const double r = basic::CLng(v);
    if (r < -32768 || r > 32767) return false;
    qty = static_cast<int32_t>(r);
    return true;
}

// A new line has state N and becomes O once posted into stock. D marks a line waiting to be taken
// out of stock and X one already taken out; both keep their slot but no longer count as lines of
// the order.
bool IsActivePart(const PoPartLine& p) {
    const std::string state = basic::Trim(p.State);
    return !IsFreeKey(p.PartNumber) && !IsDoneKey(p.PartNumber) && state != "D" && state != "X";
}

// The slot a new line goes into: the first free one, or the end marker's, which then moves
// one slot on (with a spare after it). npos when the section is full.
template <class Line>
size_t StoreSlot(std::vector<Line>& list) {
    using PurchaseOrders::ListKey;
    // Freed slots are reused before the section grows, so a new line can land ahead of older ones.
    size_t i = 0;
    for (; i < list.size(); ++i) {
        if (IsFreeKey(ListKey(list[i]))) return i;
        if (IsDoneKey(ListKey(list[i]))) break;
    }
    // Tested before anything is changed, so a refusal leaves the list as it was. A free slot found
    // above is handed out even when the section has reached its limit.
    if (i >= MaxLines) return std::string::npos;
    // The list may be empty or end without a marker, so each slot is created before it is written.
    // An empty list grows to three: the returned slot 0, the marker in 1, a spare in 2. Growing
    // can move the elements, so callers take their reference from the returned index afterwards.
    if (i >= list.size()) list.emplace_back();
    if (i + 1 >= list.size()) list.emplace_back();
    // Cleared first, so that nothing left in the slot survives beside the marker. From A, done,
    // blank the result is A, the slot handed out, done and a new spare.
    list[i + 1] = Line{};
    ListKey(list[i + 1]) = "done";
    if (i + 2 >= list.size()) list.emplace_back();
    return i;
}

// The slot is emptied but not erased: the rows of the detail list refer to lines by slot number,
// and erasing would shift all lines behind it.
template <class Line>
void FreeSlot(Line& line) {
    line = Line{};
    PurchaseOrders::ListKey(line) = "free";
}

void SectionFull() {
    ui::MsgBox("This purchase order holds as many lines of this kind as it can.", ui::vbExclamation + ui::vbOKOnly);
}

} // namespace

// ---- Dispatch -----------------------------------------------------------------------------

void frmPOEdit::cmdEdit_Click() {
    // A ListIndex below 0 means that no row is selected.
    if (!cmdEdit.Enabled || PoDetail.ListCount() == 0 || PoDetail.ListIndex() < 0) return;
    const int row = PoDetail.ListIndex();
    const int header = SectionOf(row);
    // A row that belongs to no section has nothing to edit.
    if (header < 0) return;
    const std::string section = basic::Trim(PoDetail.List(header));
    // The row's section decides which store the row's slot number refers to, so the same number
    // can mean a part, a sublet or a credit.
    if (section == PartsHeader) EditPartLine(row);
    else if (section == SubletsHeader) EditSubletLine(row);
    else if (section == CreditsHeader) EditCreditLine(row);
    else if (section == NotesHeader) cmdNotes_Click();
    // The Edit methods for parts, sublets and credits don't redraw the list themselves. This also
    // runs when their dialog was cancelled.
    RedrawAfterDialog();
}

// Unlike the Edit methods, each Delete method reloads the list itself, and only after the operator
// has confirmed.
void frmPOEdit::cmdDelete_Click() {
    if (!cmdDelete.Enabled || PoDetail.ListCount() == 0 || PoDetail.ListIndex() < 0) return;
    const int row = PoDetail.ListIndex();
    const int header = SectionOf(row);
    if (header < 0) return;
    const std::string section = basic::Trim(PoDetail.List(header));
    if (section == PartsHeader) DeletePartLine(row);
    else if (section == SubletsHeader) DeleteSubletLine(row);
    else if (section == CreditsHeader) DeleteCreditLine(row);
    else if (section == NotesHeader) DeleteNotes(header);
}

// ---- Part lines ---------------------------------------------------------------------------

void frmPOEdit::cmdParts_Click() {
    if (!cmdParts.Enabled) return;
    inventory::frmInvList& list = inventory::InvListForm();
    list.Caption = "Add Purchase Order Parts";
    list.AllowMaint = true;
    // The list comes back after each part so that several can be added in a row; closing it
    // without a choice ends the loop.
    while (true) {
        list.PricingLevel = 3;
        list.Show(ui::vbModal);
        // A part created from the list is looked up again and made the selection, as if it had
        // been picked there. If it was not created or can't be found, PartChosen is cleared and
        // the loop ends below.
        if (list.PartChosen && list.AddRequested) {
            std::string number;
            if (AddPartForPo(number)) {
                const int32_t index = Inventory::FindInvTag(basic::Trim(number));
                if (index >= 0) {
                    list.SelTag = Inventory::InvTagCache[index].Tag;
                    list.SelIndex = index;
                } else {
                    list.PartChosen = false;
                }
            } else {
                list.PartChosen = false;
            }
            list.AddRequested = false;
        }
        if (!list.PartChosen) break;
        if (list.ViewRequested) {
            // The list's View shows the part; the operator picks again.
            list.ViewRequested = false;
            continue;
        }
        int32_t offset = list.SelTag;
        // Fills CurrTag and CurrMast, from which the dialog texts, the stored line and the core
        // check below are taken. If the read fails, the operator is back at the list.
        if (!Inventory::ReadInventory(offset, list.SelIndex)) continue;

        PoPartTexts texts;
        texts.PartNumber = CurrTag.StockNumber;
        texts.Description = CurrTag.Description;
        texts.PartCost = Dollars(CurrTag.Pricing0);
        texts.ListPrice = Dollars(CurrTag.Pricing3);
        if (!AskPoPartLine(true, texts)) continue;
        // Only quantities and prices are passed: StorePartLine takes the number and description
        // from CurrTag, so this part must still be the one read last.
        StorePartLine(texts.QuantityOrdered, texts.QuantityReceived, texts.PartCost, texts.ListPrice);
        Changed = true;
        if (CurrMast.HasACore != 1) continue;
        // The core goes on the order too, with the quantities just typed.
        const int32_t core = Inventory::FindInvTag(basic::Trim(CurrMast.StockNumber) + "/C");
        // The core is looked up under the part's number with /C added, so part AB12 has its core
        // under AB12/C.
        int32_t coreOffset = -1;
        // This read replaces the part in CurrTag with its core, as StorePartLine needs. Without a
        // core record the part stays on the order alone.
        if (core < 0 || !Inventory::ReadInventory(coreOffset, core)) continue;
        texts.PartNumber = CurrTag.StockNumber;
        texts.Description = CurrTag.Description;
        texts.PartCost = Dollars(CurrTag.Pricing0);
        texts.ListPrice = Dollars(CurrTag.Pricing3);
        // Cancelling here drops only the core; the part stored above stays.
        if (AskPoPartLine(true, texts))
            StorePartLine(texts.QuantityOrdered, texts.QuantityReceived, texts.PartCost, texts.ListPrice);
    }
}

// Adds the part in CurrTag to the order in one of three ways: a new line, a merge into its
// unposted line, or a replacement of its posted line. The quantities are added to those of an
// active line, whereas the cost and list price replace the old ones.
void frmPOEdit::StorePartLine(const std::string& ordered, const std::string& received, const std::string& cost,
                              const std::string& listPrice) {
    int32_t qo = 0, qr = 0;
    // Refused before any line or total is touched.
    if (!QuantityOf(ordered, qo) || !QuantityOf(received, qr)) {
        ui::MsgBox("Quantities must lie between -32768 and 32767.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    const double c = basic::Val(cost), l = basic::Val(listPrice);
    const std::string number = basic::Trim(CurrTag.StockNumber);
    auto& parts = CurrPo.Parts;

    // The part's active line anywhere on the order, so that a free slot before it never
    // gives the part a second line.
    size_t i = 0;
    // The search also skips lines in state D or X, so a part whose old line was deleted gets a new
    // one.
    const size_t end = WorkOrders::ListEnd(parts);
    while (i < end && !(basic::Trim(parts[i].PartNumber) == number && IsActivePart(parts[i]))) ++i;

    if (i < end) {
        PoPartLine& line = parts[i];
        // Each quantity fits 16 bits but their sum may not: 32000 + 1000 is refused here, before
        // any total has changed.
        const int64_t newOrdered = static_cast<int64_t>(line.QuantityOrdered) + qo;
        const int64_t newReceived = static_cast<int64_t>(line.QuantityReceived) + qr;
        if (newOrdered < -32768 || newOrdered > 32767 || newReceived < -32768 || newReceived > 32767) {
            ui::MsgBox("Quantities must lie between -32768 and 32767.", ui::vbExclamation + ui::vbOKOnly, Caption);
            return;
        }
        if (basic::Trim(line.State) == "N") {
            // Not yet in stock: the line takes the new quantities in.
            AddCents(PartsCost(), -static_cast<int64_t>(line.QuantityOrdered) * line.Cost);
            // The old line's share is taken out of all three figures while its old quantities and
            // cost are still in place.
            AddCents(POTotal(), -static_cast<int64_t>(line.QuantityOrdered) * line.Cost);
            AddCents(PartsSubtotal(), -static_cast<int64_t>(line.QuantityReceived) * line.Cost);
            line.QuantityOrdered = static_cast<int32_t>(newOrdered);
            line.QuantityReceived = static_cast<int32_t>(newReceived);
            // The new cost applies to the whole line. With 2 ordered and 1 received at 10.00,
            // adding 3 and 1 at 12.00 gives 5 and 2 at 12.00: PartsCost loses 20.00 and gains
            // 60.00, PartsSubtotal loses 10.00 and gains 24.00.
            line.Cost = CentsOf(c);
            line.ListPrice = CentsOf(l);
            AddCents(PartsCost(), CentsOf(static_cast<double>(newOrdered) * c));
            AddCents(POTotal(), CentsOf(static_cast<double>(newOrdered) * c));
            AddCents(PartsSubtotal(), CentsOf(static_cast<double>(newReceived) * c));
        } else {
            // In stock already: replaced by a new line of the combined quantities; the old
            // one is taken out of stock at the next posting.
            const std::string oldState = line.State;
            // Marked before the call below, whose search must pass over this line; otherwise it
            // would find the same line again.
            line.State = "D";
            // Copied now because the call below may grow the vector and leave the reference line
            // dangling. After it the old line is reached only as CurrPo.Parts[i].
            const int32_t oldOrdered = line.QuantityOrdered, oldReceived = line.QuantityReceived, oldCost = line.Cost;
            // Passes the sums, not the typed quantities. A posted line of 4 and 4 with 2 and 0
            // typed becomes D with 4 and 4, beside a new line of 6 and 4; posting then takes 4 out
            // of stock and puts 4 back.
            StorePartLine(std::to_string(newOrdered), std::to_string(newReceived), cost, listPrice);
            // The call returns nothing, so its success is read from the order: a line of this part
            // in state N must now exist.
            const bool stored = std::any_of(CurrPo.Parts.begin(), CurrPo.Parts.end(), [&](const PoPartLine& p) {
                return basic::Trim(p.PartNumber) == number && basic::Trim(p.State) == "N";
            });
            if (!stored) {
                CurrPo.Parts[i].State = oldState;   // nothing replaced it: it stays in stock
                return;
            }
            // The new line's amounts were added inside the call. The old ones come off only now
            // that the replacement is known to exist, so a failed attempt leaves the totals
            // unchanged.
            AddCents(PartsCost(), -static_cast<int64_t>(oldOrdered) * oldCost);
            AddCents(POTotal(), -static_cast<int64_t>(oldOrdered) * oldCost);
            AddCents(PartsSubtotal(), -static_cast<int64_t>(oldReceived) * oldCost);
        }
    } else {
        const size_t slot = StoreSlot(parts);
        if (slot == std::string::npos) {
            SectionFull();
            return;
        }
        // Taken after StoreSlot, which may have moved the elements.
        PoPartLine& line = parts[slot];
        line = PoPartLine{};
        line.PartNumber = number;
        line.Description = CurrTag.Description;
        line.QuantityOrdered = qo;
        line.QuantityReceived = qr;
        line.Cost = CentsOf(c);
        line.ListPrice = CentsOf(l);
        // PostPoReceiving picks up lines in this state, adds the received quantity to stock and
        // sets them to O.
        line.State = "N";
        AddCents(PartsCost(), CentsOf(qo * c));
        AddCents(POTotal(), CentsOf(qo * c));
        AddCents(PartsSubtotal(), CentsOf(qr * c));
    }
    Changed = true;
    CalcTotal.SetText(Dollars(POTotal()));
}

namespace {

// The part line a row shows: its slot, when the slot still holds an active line.
PoPartLine* PartLineOfRow(const ui::ListBox& list, int row) {
    // ItemData holds the slot number of the row's line. A negative number or one past the
    // section's end yields null, as does a line in state D or X. The pointer holds only until the
    // vector grows.
    if (row < 0 || row >= list.ListCount()) return nullptr;
    const int32_t slot = list.ItemData(row);
    if (slot < 0 || static_cast<size_t>(slot) >= WorkOrders::ListEnd(CurrPo.Parts)) return nullptr;
    PoPartLine& line = CurrPo.Parts[static_cast<size_t>(slot)];
    return IsActivePart(line) ? &line : nullptr;
}

// The same lookup for sections whose lines carry no state: only free and done slots are turned
// away.
template <class Line>
Line* LineOfRow(const ui::ListBox& list, int row, std::vector<Line>& lines) {
    if (row < 0 || row >= list.ListCount()) return nullptr;
    const int32_t slot = list.ItemData(row);
    if (slot < 0 || static_cast<size_t>(slot) >= WorkOrders::ListEnd(lines)) return nullptr;
    Line& line = lines[static_cast<size_t>(slot)];
    const std::string& key = PurchaseOrders::ListKey(line);
    return IsFreeKey(key) || IsDoneKey(key) ? nullptr : &line;
}

} // namespace

void frmPOEdit::EditPartLine(int row) {
    PoPartLine* line = PartLineOfRow(PoDetail, row);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    // The part must still be in inventory, because the edited line is stored again from CurrTag.
    const int32_t index = Inventory::FindInvTag(basic::Trim(line->PartNumber));
    if (index < 0) {
        ui::MsgBox("Part no longer exists in inventory!", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    int32_t offset = -1;
    if (!Inventory::ReadInventory(offset, index)) return;
    PoPartTexts texts;
    texts.PartNumber = LeftIn(line->PartNumber, 21);
    texts.Description = LeftIn(line->Description, 39);
    texts.QuantityOrdered = std::to_string(line->QuantityOrdered);
    texts.QuantityReceived = std::to_string(line->QuantityReceived);
    texts.PartCost = Dollars(line->Cost);
    // A list price of 0 means none was given, so the dialog offers the part's current one.
    texts.ListPrice = Dollars(line->ListPrice != 0 ? line->ListPrice : CurrTag.Pricing3);
    if (!AskPoPartLine(false, texts)) return;
    // The edit is a removal followed by a new StorePartLine. The amounts come off first, since
    // FreeSlot clears the quantities and cost they are worked out from.
    AddCents(PartsCost(), -static_cast<int64_t>(line->Cost) * line->QuantityOrdered);
    AddCents(POTotal(), -static_cast<int64_t>(line->Cost) * line->QuantityOrdered);
    AddCents(PartsSubtotal(), -static_cast<int64_t>(line->Cost) * line->QuantityReceived);
    // An unposted line never reached stock and can go at once. A posted one stays as D until the
    // posting takes its quantity out.
    if (basic::Trim(line->State) == "N") FreeSlot(*line);
    else line->State = "D";
    // If another active line of the part is on the order, the edited quantities are added to that
    // one. The pointer line must not be used after this call.
    StorePartLine(texts.QuantityOrdered, texts.QuantityReceived, texts.PartCost, texts.ListPrice);
    Changed = true;
}

void frmPOEdit::DeletePartLine(int row) {
    PoPartLine* line = PartLineOfRow(PoDetail, row);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    if (ui::MsgBox("Delete " + std::to_string(line->QuantityOrdered) + " of " + basic::Trim(line->PartNumber) + "?",
                   ui::vbYesNo + ui::vbQuestion, Caption) != ui::vbYes)
        return;
    // Copied because FreeSlot may clear the line before the totals are corrected.
    const int32_t ordered = line->QuantityOrdered, received = line->QuantityReceived, cost = line->Cost;
    // A line in stock keeps its place (and its receiving entry) until the posting takes it
    // out, so that Cancel leaves stock, log and order as they were.
    if (basic::Trim(line->State) == "N") FreeSlot(*line);
    else line->State = "D";
    AddCents(PartsCost(), -static_cast<int64_t>(cost) * ordered);
    AddCents(POTotal(), -static_cast<int64_t>(cost) * ordered);
    AddCents(PartsSubtotal(), -static_cast<int64_t>(cost) * received);
    Changed = true;
    LoadPoDetail();
}

void frmPOEdit::cmdReorder_Click() {
    if (!cmdReorder.Enabled) return;
    // Tests the invoice number shown on the form; once there is one, no reorder parts are pulled
    // in.
    if (!basic::Trim(VendorInvNumber.Text()).empty()) {
        ui::MsgBox("Can't pull reorder to a PO with vendor invoice number.", ui::vbInformation + ui::vbOKOnly, Caption);
        return;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    if (!PickReorderParts(rows)) return;
    for (const auto& [number, need] : rows) {
        // An empty or non-numeric need reads as 0 and is passed over too.
        if (basic::Val(basic::Trim(need)) <= 0) continue;
        // A part removed since the report was built is passed over.
        const int32_t index = Inventory::FindInvTag(basic::Trim(number));
        int32_t offset = -1;
        if (index < 0 || !Inventory::ReadInventory(offset, index)) continue;
        // Ordered with nothing received, at the prices just read and without a dialog. A part
        // already on the order with 5 ordered and a need of 3 ends up with 8.
        StorePartLine(basic::Trim(need), "0", Dollars(CurrTag.Pricing0), Dollars(CurrTag.Pricing3));
        Changed = true;
    }
    RedrawAfterDialog();
}

void frmPOEdit::cmdInventory_Click() {
    if (!cmdInventory.Enabled) return;
    Inventory::InvList.PricingLevel = 3;
    inventory::InventoryMaintenance("PO Part Number Maintenance");
}

// ---- Sublets ------------------------------------------------------------------------------

void frmPOEdit::cmdSublets_Click() {
    if (!cmdSublets.Enabled) return;
    // ExtraRec carries the fields between the dialog and StoreSubletLine. It is cleared so that
    // nothing of the previous sublet shows, then given the order's own vendor and invoice number.
    ExtraRec = PoExtraFields{};
    ExtraRec.Vendor = Vendor.Text();
    ExtraRec.VendorInvoice = VendorInvNumber.Text();
    if (!AskPoSublet("Purchase Order Sublet", ExtraRec)) return;
    StoreSubletLine();
    Changed = true;
    RedrawAfterDialog();
}

// Stores ExtraRec as a line of its own; sublets are not merged, even for the same vendor and
// invoice.
void frmPOEdit::StoreSubletLine() {
    const size_t slot = StoreSlot(CurrPo.Sublets);
    if (slot == std::string::npos) {
        SectionFull();
        return;
    }
    PoSubletLine& line = CurrPo.Sublets[slot];
    line = PoSubletLine{};
    line.Vendor = basic::Trim(ExtraRec.Vendor);
    line.VendorInvoice = basic::Trim(ExtraRec.VendorInvoice);
    line.Cost = ExtraRec.Cost;
    line.Price = ExtraRec.Price;
    // Set for edited sublets too, since an edit stores the line anew through here.
    line.Taxable = "N";
    std::array<std::string, 4> lines;
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = basic::Trim(ExtraRec.Desc[i]);
    line.Description = JoinDescription(lines);
    // The cost enters all three figures at once, as a sublet has no quantities. Its price enters
    // none of them.
    AddCents(SubletCost(), line.Cost);
    AddCents(SubletSubtotal(), line.Cost);
    AddCents(POTotal(), line.Cost);
    Changed = true;
    CalcTotal.SetText(Dollars(POTotal()));
}

void frmPOEdit::EditSubletLine(int row) {
    PoSubletLine* line = LineOfRow(PoDetail, row, CurrPo.Sublets);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    ExtraRec = PoExtraFields{};
    ExtraRec.Vendor = line->Vendor;
    ExtraRec.VendorInvoice = line->VendorInvoice;
    ExtraRec.Cost = line->Cost;
    ExtraRec.Price = line->Price;
    ExtraRec.Desc = SplitDescription(line->Description);
    // Only ExtraRec has been filled so far, so cancelling leaves the line and the totals as they
    // were.
    if (!AskPoSublet("Edit Purchase Order Sublet", ExtraRec)) return;
    AddCents(SubletCost(), -static_cast<int64_t>(line->Cost));
    AddCents(SubletSubtotal(), -static_cast<int64_t>(line->Cost));
    AddCents(POTotal(), -static_cast<int64_t>(line->Cost));
    // Freed before the new store, so an edit finds a slot even in a full section. The line may
    // move: with slot 0 free, a sublet edited in slot 2 is stored in slot 0.
    FreeSlot(*line);
    StoreSubletLine();
    Changed = true;
}

void frmPOEdit::DeleteSubletLine(int row) {
    PoSubletLine* line = LineOfRow(PoDetail, row, CurrPo.Sublets);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    // The question shows the price, while the totals below are corrected by the cost.
    if (ui::MsgBox("Delete " + basic::Trim(line->Vendor) + " for $" + Dollars(line->Price) + "?",
                   ui::vbYesNo + ui::vbQuestion, Caption) != ui::vbYes)
        return;
    const int32_t cost = line->Cost;
    FreeSlot(*line);
    AddCents(SubletCost(), -static_cast<int64_t>(cost));
    AddCents(SubletSubtotal(), -static_cast<int64_t>(cost));
    AddCents(POTotal(), -static_cast<int64_t>(cost));
    Changed = true;
    LoadPoDetail();
}

// ---- Credits ------------------------------------------------------------------------------

void frmPOEdit::cmdCredits_Click() {
    if (!cmdCredits.Enabled) return;
    CreditRec = PoCreditFields{};
    if (!AskPoCredit("Purchase Order Credit", true, CreditRec)) return;
    StoreCreditLine();
    Changed = true;
    RedrawAfterDialog();
}

// A credit is kept as entered and subtracted from the order total alone: an amount of 25.00 lowers
// POTotal by 2500 cents and leaves the parts and sublet figures untouched.
void frmPOEdit::StoreCreditLine() {
    const size_t slot = StoreSlot(CurrPo.Credits);
    if (slot == std::string::npos) {
        SectionFull();
        return;
    }
    PoCreditLine& line = CurrPo.Credits[slot];
    line = PoCreditLine{};
    line.Amount = CreditRec.Amount;
    line.Description = JoinDescription(CreditRec.Desc);
    AddCents(POTotal(), -static_cast<int64_t>(line.Amount));
    Changed = true;
    CalcTotal.SetText(Dollars(POTotal()));
}

void frmPOEdit::EditCreditLine(int row) {
    PoCreditLine* line = LineOfRow(PoDetail, row, CurrPo.Credits);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    CreditRec = PoCreditFields{};
    CreditRec.Amount = line->Amount;
    CreditRec.Desc = SplitDescription(line->Description);
    if (!AskPoCredit("Edit Purchase Order Credit", false, CreditRec)) return;
    // Gives the old credit back before StoreCreditLine takes off the new one: changing 25.00 to
    // 40.00 adds 2500 and subtracts 4000 cents, so the total falls by 15.00.
    AddCents(POTotal(), line->Amount);
    FreeSlot(*line);
    StoreCreditLine();
    Changed = true;
}

void frmPOEdit::DeleteCreditLine(int row) {
    PoCreditLine* line = LineOfRow(PoDetail, row, CurrPo.Credits);
    if (!line) {
        ui::MsgBox("Couldn't locate item.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    // The first piece of the description, cut to 31 characters, names the credit in the question;
    // without a description the name is empty.
    const std::vector<std::string> pieces = DescriptionPieces(line->Description);
    const std::string key = pieces.empty() ? "" : basic::Trim(basic::Left(pieces.front(), 31));
    if (ui::MsgBox("Delete " + key + " for $" + Dollars(line->Amount) + "?", ui::vbYesNo + ui::vbQuestion, Caption) !=
        ui::vbYes)
        return;
    const int32_t amount = line->Amount;
    FreeSlot(*line);
    AddCents(POTotal(), amount);
    Changed = true;
    LoadPoDetail();
}

// ---- Notes --------------------------------------------------------------------------------

void frmPOEdit::cmdNotes_Click() {
    if (!cmdNotes.Enabled) return;
    workorders::frmNotes notes;
    notes.NoteMode = "PO";
    notes.Show(ui::vbModal);
    // Only OK counts as a change, but the list is redrawn either way.
    if (notes.OkPressed) Changed = true;
    notes.Unload();
    RedrawAfterDialog();
}

// The notes are deleted as a whole, so the row passed by the dispatch is not needed.
void frmPOEdit::DeleteNotes(int row) {
    (void)row;
    if (ui::MsgBox("Delete the notes?", ui::vbYesNo + ui::vbQuestion, Caption) != ui::vbYes) return;
    PurchaseOrders::ClearPoNotes();
    Changed = true;
    LoadPoDetail();
}

} // namespace purchasing
