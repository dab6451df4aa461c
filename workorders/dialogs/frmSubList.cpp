// workorders/dialogs/frmSubList.cpp -- the purchase-order sublet picker.
#include "workorders/dialogs/frmSubList.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "stores/PoSublets.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/editor/WoExtraRec.h"
#include "workorders/history/WoHistDetail.h"

namespace workorders {

namespace {

// Lets the operator start a sublet line from one on a closed or on-account purchase order, or from
// a blank one. Loading the form fills the list and SubletChoices side by side; a row's item data
// is the one-based number of its record, with 0 for the fixed first row. Select copies the record
// into Choice, sets OkPressed and hides the form, so that PickPoSublet can read both before
// unloading it. PickSubletSource then writes the choice into CurrExtraRec, which stays as it was
// when the picker is cancelled.
constexpr const char* NewSubletText = "New Sublet (No Purchase Order)";

// Retry or Cancel after a failed read; true to retry.
bool AskRetry(const std::string& what, const basic::RuntimeError& e) {
    // The text in what has to end in a space, because the sentence runs straight on from it. The
    // actual error is in the title.
    return ui::MsgBox(what + "locked by another user.\rClick RETRY to try again, or CANCEL to skip.",
                      ui::vbRetryCancel + ui::vbExclamation,
                      "zGetOpenPOSublets Error " + std::to_string(e.Number()) + ": " + e.Description()) == ui::vbRetry;
}

} // namespace

frmSubList::frmSubList() : ui::Form("frmSubList") {
    Caption = "Sublet from Closed/On Account Purchase Orders";
    UseOkCancelKeys(&cmdSelect, &cmdCancel);
    UseMinimumSize(9270, 3345);
    Use(ui::SavedState | ui::GlobalKeys);
    ControlBox = MinButton = MaxButton = false;
    BackColor = WoDialogColor;
    // A fixed-width font keeps the columns of the padded rows in line.
    POSubletList.Font.Name = "Courier New";
    POSubletList.DblClick = [this] { cmdSelect_Click(); };
    cmdSelect.UseRole(WoOkRole.WithCaption("Select").WithTip("Select <F10>").WithDefault(false),
                      [this] { cmdSelect_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    Move(0, 0, 9270, 3345);
}

void frmSubList::Form_Load() {
    OkPressed = false;
    // Depends on the current work order's customer: one with a tax ID gets "No", one without gets
    // "Yes".
    DefaultTaxable = common::TrimNull(WorkOrders::CurrWo.Customer.TaxIDNumber).empty() ? "Yes" : "No";
    POSubletList.Clear();
    SubletChoices.clear();
    POSubletList.AddItem(NewSubletText);
    POSubletList.SetItemData(0, 0);
    zGetOpenPOSublets();
}

void frmSubList::zGetOpenPOSublets() {
    std::vector<PurchaseOrders::PoTagRec> tags;
    for (;;) {
        try {
            tags = PurchaseOrders::ReadPoIndexShared();
            break;
        } catch (const basic::RuntimeError& e) {
            // Cancel ends the filling here and in the detail loop below. Rows added so far stay,
            // and the row for a sublet without an order is already in the list.
            if (!AskRetry("Purchase Orders tags file ", e)) return;
        }
    }
    for (const PurchaseOrders::PoTagRec& tag : tags) {
        if (tag.Status != PurchaseOrders::PoClosed && tag.Status != PurchaseOrders::PoOnAcct) continue;
        const std::string file = common::TrimNull(tag.FileName);
        if (file.empty()) continue;
        std::vector<PurchaseOrders::PoSubletLine> lines;
        for (;;) {
            try {
                lines = PurchaseOrders::ReadPoSubletsShared(file);
                break;
            } catch (const basic::RuntimeError& e) {
                if (!AskRetry("Purchase Order detail file (" + file + ") ", e)) return;
            }
        }
        for (const PurchaseOrders::PoSubletLine& s : lines) {
            // Lines with a zero or negative price are not offered.
            if (s.Price <= 0) continue;
            SubletChoice c;
            c.Vendor = s.Vendor;
            c.VendorInvoice = s.VendorInvoice;
            c.Cost = s.Cost;
            c.Price = s.Price;
            c.Desc[0] = s.Description;
            // Taxable follows the customer of the work order, not the purchase order.
            c.Taxable = DefaultTaxable;
            SubletChoices.push_back(c);
            const std::string price = DollarText(s.Price);
            // The price takes seven characters: a longer text is cut to its first seven, a shorter
            // one is set to the right.
            POSubletList.AddItem(basic::Left(common::SixDigits(tag.PONumber), 6) + " " + LeftIn(s.Vendor, 10) +
                                 " " + (price.size() >= 7 ? price.substr(0, 7) : RightIn(price, 7)) + " " +
                                 s.Description);
            // The size after the push is the record's one-based number: the third line gets 3 and
            // is found at SubletChoices[2].
            POSubletList.SetItemData(POSubletList.NewIndex(), static_cast<int32_t>(SubletChoices.size()));
        }
    }
}

void frmSubList::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // Never lays out for less than the minimum size. At 9270 by 3345 the list ends at 2205 and the
    // buttons start at 2310.
    const int W = std::max(Width(), 9270), H = std::max(Height(), 3345);
    POSubletList.Move(120, 120, W - 375, H - 1260);
    cmdSelect.Move(W / 2 - 1335, H - 1035, 1095, 375);
    cmdCancel.Move(W / 2 + 240, H - 1035, 1095, 375);
}

void frmSubList::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    // After Select or Cancel the form is already hidden, so the later Unload passes through and
    // keeps the result. Closing it while it is visible counts as Cancel.
    if (!Visible()) return;
    SubletChoices.clear();
    OkPressed = false;
}

void frmSubList::cmdSelect_Click() {
    const int i = POSubletList.ListIndex();
    // Double-click and F10 come here as well, possibly with no row selected; the picker then stays
    // open.
    if (i < 0) {
        ui::MsgBox("You must select an item first.", ui::vbOKOnly, Name);
        return;
    }
    OkPressed = true;
    const int32_t n = POSubletList.ItemData(i);
    // The fixed row, or a number outside the records, gives a blank sublet with just the default
    // Taxable.
    if (i == 0 || n < 1 || n > static_cast<int32_t>(SubletChoices.size())) {
        Choice = SubletChoice{};
        Choice.Taxable = DefaultTaxable;
    } else {
        Choice = SubletChoices[static_cast<size_t>(n - 1)];
    }
    // Cleared only after the chosen record has been copied into Choice.
    SubletChoices.clear();
    Hide();
}

void frmSubList::cmdCancel_Click() {
    SubletChoices.clear();
    OkPressed = false;
    Hide();
}

bool PickPoSublet(SubletChoice& choice) {
    frmSubList picker;
    picker.Show(ui::vbModal);
    const bool ok = picker.OkPressed;
    if (ok) choice = picker.Choice;
    picker.Unload();
    return ok;
}

bool PickSubletSource() {
    SubletChoice choice;
    if (!PickPoSublet(choice)) return false;
    CurrExtraRec.Vendor = choice.Vendor;
    CurrExtraRec.VendorInvoice = choice.VendorInvoice;
    CurrExtraRec.Cost = choice.Cost;
    CurrExtraRec.Price = choice.Price;
    std::array<std::string*, 4> descs = ExtraDescs(CurrExtraRec);
    // Writes through the pointers into CurrExtraRec. All four descriptions are set, so a blank
    // choice also clears old text.
    for (size_t k = 0; k < 4; ++k) *descs[k] = choice.Desc[k];
    CurrExtraRec.Taxable = choice.Taxable;
    return true;
}

} // namespace workorders
