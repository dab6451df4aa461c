// scheduler/frmMainLines.cpp -- the main window's estimate lines: labor and part commands, kits,
// the surcharge, and the note, sublet, waste and checklist commands. The rows are written by
// scheduler/EstimateLines.h; no transaction is ever held while a dialog is up.
#include <algorithm>
#include <climits>
#include <memory>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/frmMainParts.h"
#include "scheduler/frmEstFollowup.h"
#include "scheduler/frmEstNotes.h"
#include "scheduler/frmEstSublets.h"
#include "scheduler/frmMain.h"
#include "settings/frmCanLaborList.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "workorders/WoLinks.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/editor/WoEditLines.h"

namespace scheduler {

using common::TrimNull;
using Inventory::CurrMast;
using WorkOrders::CurrLaborRec;

namespace {

// Runs the commands that add, change and remove an estimate's labor and part lines, and opens its
// note, sublet, waste and checklist windows. A line command checks that an estimate is current,
// lets a dialog finish, and then changes the rows and the surcharge inside an EstWrite, which
// takes effect only through Commit. The lists are kept in step with the rows, and the totals are
// worked out afterwards from what was stored. CurrLaborRec and CurrMast are shared with the
// dialogs, so values needed later are copied before another dialog or read can replace them.
const std::string CR = "\r";

// A money box's text in cents (its number times 100, halves to even).
int32_t Cents(const std::string& text) { return basic::CLng(basic::Val(text) * 100.0); }
// Val reads the leading number and gives 0 when there is none; CLng then rounds halves to even, so
// "2.5" becomes 2 and "3.5" becomes 4.
int32_t WholeNumber(const std::string& text) { return basic::CLng(basic::Val(basic::Trim(text))); }

// Depends on the part line's layout, with the stock number in its first 21 columns. A change to
// PartListLine must keep to that, or lines can no longer be matched to their rows.
std::string ListedStock(const std::string& item) { return basic::Trim(basic::Left(item, 21)); }

// Searching backward from position 0 can only match at the start, so "KIT:" further along does not
// make a part a kit.
bool IsKitLocation(const std::string& location) { return TrimNull(location).rfind("KIT:", 0) == 0; }

// Only tells the user; the caller must itself leave the row unwritten.
void TooLarge(const std::string& part, const std::string& title) {
    ui::MsgBox("The quantity or the amount of part " + part + " is more than one estimate line can hold." + CR +
                   "The line was not changed.",
               ui::vbOKOnly | ui::vbExclamation, title);
}

// The part list as the estimate's picker: retail prices, no maintenance.
inventory::frmInvList& PreparedPartList() {
    // The form is shared and stays loaded between commands, so the caption, price level and
    // maintenance setting are given again each time.
    inventory::frmInvList& list = inventory::InvListForm();
    if (!list.Loaded()) list.Load();
    list.Caption = "Add part to estimate";
    list.PricingLevel = 3;
    list.AllowMaint = false;
    return list;
}

void ClearPartListSearch(inventory::frmInvList& list) {
    list.SearchPart.SetText("");
    list.SearchDesc.SetText("");
    // The search runs again because emptying the boxes alone does not bring the list in line with
    // them.
    list.SearchInv();
}

// The labor dialog on CurrLaborRec; `estimateCaption` gives it the add commands' caption and
// hides its follow-up fields. True after its OK.
bool LaborDialog(bool estimateCaption) {
    // A flag outside the dialog, so it is set before the dialog is created and shown.
    workorders::LaborAddMode = false;
    workorders::frmLabor dialog;
    if (estimateCaption) {
        dialog.Caption = "Estimate Labor";
        dialog.frameFollowup.Visible = false;
    }
    dialog.Show(ui::vbModal);
    const bool ok = workorders::LaborDlgOk;
    dialog.Unload();
    return ok;
}

// The part row of a confirmed part dialog: the number and description given, the figures
// from its boxes.
PartRow PartOfDialog(const workorders::frmWOPart& d, const std::string& stock, const std::string& description) {
    // The boxes are read here, so it must be called before the dialog is unloaded. A sale price of
    // "12.50" becomes 1250.
    return {stock, description, WholeNumber(d.QuantityUsed.Text()), Cents(d.SalePrice.Text()),
            Cents(d.CostPrice.Text()), Cents(d.ListPrice.Text())};
}

// The line commands work on the estimate shown; without one they say so.
bool EstimateShown(int32_t estimate, const char* title) {
    if (estimate >= 1) return true;
    ui::MsgBox("Must first select an estimate.", ui::vbInformation, title);
    return false;
}

} // namespace

// ---- Labor -----------------------------------------------------------------------------------

void frmMain::AddLaborToEstimate(int32_t& laborNum, int& listPos) {
    for (std::string& line : CurrLaborRec.Text) line = TrimNull(line);
    // During a change this opens inside the write of cmdLaborChange_Click, and both then stand or
    // fall together.
    EstWrite write;
    // A number of -1 asks for a new row, and the caller gets its number back through laborNum; any
    // other number is kept and its row replaced.
    if (laborNum == -1)
        laborNum = AddLaborRow(CurrEstNum, LastLaborNumber, CurrLaborRec);
    else
        ReplaceLaborRow(CurrEstNum, laborNum, CurrLaborRec);
    LastLaborNumber = std::max(LastLaborNumber, laborNum);
    ApplyEstimateSurcharge();
    write.Commit();
    const int32_t hours = CurrLaborRec.Hours;
    AddLaborLineToList(listPos, laborNum);
    CalcEstimateTotals();
    // RemoveLaborLine takes hours off under the same status test, so a change moves the day by the
    // difference: 200 replaced by 350 leaves it 150 higher.
    if (CountsHours(EstimateRec.Status)) SchedHours[static_cast<size_t>(DayViewIndex)] += hours;
    ShowDaySummary(DayViewIndex);
}

// Expects listPos on a main line and leaves it unchanged, so a replacement can be put in the same
// place. It opens no write and works out neither surcharge nor totals; those are the caller's
// part.
void frmMain::RemoveLaborLine(int& listPos) {
    const int32_t number = listLabor.ItemData(listPos);
    // The hours the row held, not what the list shows of them.
    const int32_t hours = DeleteLaborRow(CurrEstNum, number);
    if (CountsHours(EstimateRec.Status)) SchedHours[static_cast<size_t>(DayViewIndex)] -= hours;
    // Takes in the text lines under the main line: a main line at 3 with text at 4 and 5 gives 5,
    // and the removal then runs 5, 4, 3.
    int last = listPos;
    while (last + 1 < listLabor.ListCount() && StartsWithBlank(listLabor.List(last + 1))) ++last;
    for (int i = last; i >= listPos; --i) listLabor.RemoveItem(i);
    ShowDaySummary(DayViewIndex);
}

// Called after the line rows change and before the commit, so that lines and surcharge are stored
// together.
void frmMain::ApplyEstimateSurcharge() { ApplySurcharge(CurrEstNum); }

// The main item of the line the selected labor item belongs to, or -1.
static int SelectedLaborLine(const ui::ListBox& list) {
    int p = list.ListIndex();
    while (p > 0 && StartsWithBlank(list.List(p))) --p;
    return p;
}

void frmMain::cmdLaborAdd_Click() {
    if (!EstimateShown(CurrEstNum, "Estimate Labor")) return;
    // Comes before the work date is set, since clearing would wipe it.
    ClearLaborLine();
    CurrLaborRec.WorkDate = basic::Format(EstimateRec.SchedDate, "mm/dd/yyyy");
    if (!LaborDialog(true)) return;
    // Both start at -1: a new row, listed at the end.
    int32_t number = -1;
    int pos = -1;
    AddLaborToEstimate(number, pos);
}

void frmMain::cmdLaborAddCanned_Click() {
    if (!EstimateShown(CurrEstNum, "Estimate Labor")) return;
    std::string code;
    if (!settings::PickCannedLabor(code)) return;
    // CurrLaborRec is not cleared between the pick and the dialog, as that would lose what the
    // pick left there.
    if (!LaborDialog(true)) return;
    int32_t number = -1;
    int pos = -1;
    AddLaborToEstimate(number, pos);
    // Offered only once the labor line is stored, so declining the kit leaves the labor in place.
    OfferLaborKit(code);
}

void frmMain::cmdLaborChange_Click() {
    if (!EstimateShown(CurrEstNum, "Change Labor")) return;
    if (listLabor.ListIndex() < 0) {
        ui::MsgBox("Must select a labor item in order to change it.", ui::vbExclamation | ui::vbOKOnly, "Change Labor");
        return;
    }
    int p = SelectedLaborLine(listLabor);
    const int32_t number = listLabor.ItemData(p);
    ClearLaborLine();
    CurrLaborRec.WorkDate = basic::Format(EstimateRec.SchedDate, "mm/dd/yyyy");
    // The line as stored, its empty description lines in their places.
    if (!ReadLaborRow(CurrEstNum, number)) {
        ui::MsgBox("This labor line is no longer on the estimate.", ui::vbExclamation | ui::vbOKOnly, "Change Labor");
        return;
    }
    if (!LaborDialog(false)) return;
    // The old line and the new one are one write: a crash leaves either.
    EstWrite write;
    // Removing first frees position p for the new line. The row is then written again under its
    // old number, since keep is not -1.
    RemoveLaborLine(p);
    int32_t keep = number;
    AddLaborToEstimate(keep, p);
    // Must be the last step: the commit inside AddLaborToEstimate belongs to the inner write.
    write.Commit();
}

void frmMain::cmdLaborRemove_Click() {
    if (!EstimateShown(CurrEstNum, "Remove Labor")) return;
    if (listLabor.ListIndex() < 0) {
        ui::MsgBox("Must select a labor item in order to remove it.", ui::vbExclamation | ui::vbOKOnly, "Remove Labor");
        return;
    }
    int p = SelectedLaborLine(listLabor);
    if (ui::MsgBox("Remove" + CR + "    " + basic::Trim(listLabor.List(p + 1)) + CR + "from this estimate?",
                   ui::vbYesNo | ui::vbQuestion, "Remove Labor") == ui::vbNo)
        return;
    EstWrite write;
    RemoveLaborLine(p);
    // RemoveLaborLine leaves the surcharge as it was, so it is worked out here, within the same
    // write.
    ApplyEstimateSurcharge();
    write.Commit();
    CalcEstimateTotals();
}

void frmMain::cmdLaborFollowup_Click() {
    if (!EstimateShown(CurrEstNum, "Followups")) return;
    common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
    frmEstFollowup dialog;
    // Lets the dialog store what is in CurrLaborRec as a new line while it is still open. Each
    // call opens and commits its own write, so none is held between calls.
    dialog.StoreLaborLine = [this] {
        int32_t number = -1;
        int pos = -1;
        AddLaborToEstimate(number, pos);
    };
    dialog.Show(ui::vbModal);
    dialog.Unload();
}

// ---- Parts -----------------------------------------------------------------------------------

void frmMain::ListStoredPart(const PartRow& row, int listPos) {
    for (int i = 0; i < listParts.ListCount(); ++i) {
        if (ListedStock(listParts.List(i)) != row.PartNumber) continue;
        listParts.RemoveItem(i);
        listPos = i;
        break;
    }
    AddPartLineToList(listPos, row.PartNumber, row.PartDesc, row.Quantity, row.Price, row.Cost);
}

bool frmMain::StoreEstimatePart(const PartRow& part, int listPos) {
    // Tested with the merged quantity, not just the one entered: 2 more of a part that already has
    // 3 must fit as 5.
    if (!PartTotalFits(MergedQuantity(CurrEstNum, part), part.Price)) {
        TooLarge(basic::Trim(part.PartNumber), "Estimate Parts");
        return false;
    }
    // The list shows the row that StorePartRow returns, which can differ from the one passed in
    // when the part was already on the estimate.
    ListStoredPart(StorePartRow(CurrEstNum, part), listPos);
    return true;
}

void frmMain::RemovePartLine(int listPos) {
    // Read before the line goes, as the list text is the only link to the stored rows.
    const std::string stock = ListedStock(listParts.List(listPos));
    listParts.RemoveItem(listPos);
    if (listParts.ListCount() > 0) listParts.SetListIndex(std::min(listPos, listParts.ListCount() - 1));
    DeletePartRows(CurrEstNum, stock);
}

// The disposal fee of `quantity` of the part: false, said, when it is too large for a row.
static bool FeeFits(const Inventory::InvMastRec& part, int64_t quantity) {
    // Multiplied in 64 bits so that the range test sees the true product: 1,000,000 units at a fee
    // of 5,000 make 5,000,000,000, beyond the 2,147,483,647 a row can hold. A part without waste
    // passes whatever the product.
    const int64_t price = quantity * part.DisposalFee;
    if (part.HasWaste != 1 || (price <= INT32_MAX && price >= INT32_MIN)) return true;
    TooLarge("Waste Disposal Fee", "Estimate Parts");
    return false;
}

// The part's disposal-fee row, when it has one, numbered after the estimate's waste rows.
static void AddDisposalFee(int32_t estimate, const Inventory::InvMastRec& part, int32_t cost, int64_t price) {
    if (part.HasWaste != 1) return;
    // The narrowing to 32 bits relies on StorePartWithFee having put the same product through
    // FeeFits. The -1 asks for a new row.
    AddExtraRow(WasteRows, estimate, -1, DisposalFeeRec(TrimNull(part.StockNumber), cost, static_cast<int32_t>(price)), 0);
}

// The part of the dialog with its disposal fee (`feeQuantity` units of it) and the new
// surcharge, as one write; false when nothing was written.
bool frmMain::StorePartWithFee(const PartRow& row, const Inventory::InvMastRec& part, int64_t feeQuantity) {
    // Tested before anything is written, so a fee that is too large also keeps its part off the
    // estimate.
    if (!FeeFits(part, feeQuantity)) return false;
    EstWrite write;
    if (!StoreEstimatePart(row, -1)) return false;
    // The cost passed is the fee for one unit, the price the fee for all: a fee of 250 for 4 units
    // gives 250 and 1000.
    AddDisposalFee(CurrEstNum, part, part.DisposalFee, feeQuantity * part.DisposalFee);
    ApplyEstimateSurcharge();
    write.Commit();
    return true;
}

void frmMain::cmdPartAdd_Click() {
    if (!EstimateShown(CurrEstNum, "Add Part to Estimate")) return;
    inventory::frmInvList& list = PreparedPartList();
    // The list comes back after each part, kit or cancelled dialog, so several can be added in one
    // go; closing it without a choice ends the command.
    for (;;) {
        list.Show(ui::vbModal);
        if (!list.PartChosen) return;
        if (list.ViewRequested) {
            const bool take = workorders::ViewChosenPart();
            // The shared form keeps its flags, so the request is taken back here, or the next pass
            // could act on it again.
            list.ViewRequested = false;
            if (!take) continue;
        }
        int32_t master = list.SelTag;
        // Fills CurrMast, which the kit test and the part copy below depend on; when the read
        // fails the list is simply shown again.
        if (!Inventory::ReadInventory(master, list.SelIndex)) continue;
        if (IsKitLocation(CurrMast.Location)) {
            AddKitToEstimate();
            continue;
        }
        workorders::frmWOPart dialog;
        dialog.Caption = "Add Part to Estimate";
        dialog.AddMode = true;
        dialog.NonStock = false;
        // Runs after the mode flags are set, so that the dialog prepares itself with them.
        dialog.Form_Activate_At_Load();
        dialog.Show(ui::vbModal);
        if (!dialog.OkPressed) {
            dialog.Unload();
            continue;
        }
        // The stored number and description are the inventory's, not the dialog's.
        const Inventory::InvMastRec part = CurrMast;
        const PartRow row = PartOfDialog(dialog, TrimNull(part.StockNumber), TrimNull(part.Description));
        const bool stored = StorePartWithFee(row, part, row.Quantity);
        // A core is asked for only when the part itself was stored. The same dialog is used again,
        // so afterwards its boxes hold the core's figures.
        if (stored && part.HasACore == 1 && workorders::AskCorePart(dialog, TrimNull(part.StockNumber)) >= 0) {
            // A core's fee is charged once, whatever its quantity.
            const Inventory::InvMastRec corePart = CurrMast;
            StorePartWithFee(PartOfDialog(dialog, TrimNull(corePart.StockNumber), TrimNull(corePart.Description)),
                             corePart, 1);
        }
        ClearPartListSearch(list);
        CalcEstimateTotals();
        dialog.Unload();
    }
}

void frmMain::AddKitToEstimate() {
    workorders::frmWOKit kit;
    kit.Caption = "Add Kit to Estimate";
    kit.AddMode = true;
    kit.Show(ui::vbModal);
    if (kit.OkPressed) {
        // A kit's own row carries no cost, hence the 0 between sale and list price.
        const PartRow kitRow{basic::Trim(kit.PartNumber.Text()), basic::Trim(kit.Description.Text()),
                             WholeNumber(kit.QuantityUsed.Text()), Cents(kit.SalePrice.Text()), 0,
                             Cents(kit.ListPrice.Text())};
        std::vector<KitComponent> components;
        for (int i = 0; i < kit.List1.ListCount(); ++i) {
            const std::string item = kit.List1.List(i);
            // Takes the kit list line apart by column: quantity in 1 to 7, stock number in 8 to
            // 28, description from 29 on.
            components.push_back({basic::Trim(basic::Mid(item, 8, 21)), basic::Trim(basic::Mid(item, 29)),
                                  WholeNumber(basic::Mid(item, 1, 7))});
        }
        std::vector<std::string> tooLarge;
        std::vector<PartRow> stored;
        {
            // The inner block ends the write before the messages below, which wait for the user.
            EstWrite write;
            stored = StoreKitRows(CurrEstNum, kitRow, components, tooLarge);
            ApplyEstimateSurcharge();
            write.Commit();
        }
        for (const PartRow& row : stored) ListStoredPart(row, -1);
        // Components that did not fit are named one by one; the rows that were stored stay on the
        // estimate.
        for (const std::string& part : tooLarge) TooLarge(part, "Add Kit to Estimate");
    }
    kit.Unload();
    CalcEstimateTotals();
}

void frmMain::OfferLaborKit(const std::string& cannedCode) {
    const int32_t index = workorders::AskLaborKit(cannedCode, "estimate");
    if (index < 0) return;
    int32_t master = -1;
    if (!Inventory::ReadInventory(master, index)) return;
    inventory::frmInvList& list = PreparedPartList();
    // Leaves the state a pick in cmdPartAdd_Click would: the part read into CurrMast and the list
    // pointing at it, which is where AddKitToEstimate starts from.
    list.SelTag = master;
    list.SelIndex = index;
    AddKitToEstimate();
}

void frmMain::cmdPartAddNonStock_Click() {
    if (!EstimateShown(CurrEstNum, "Add Non-Stocked Part")) return;
    workorders::frmWOPart dialog;
    dialog.AddMode = true;
    dialog.NonStock = true;
    dialog.Caption = "Add Non-Stocked Part";
    dialog.Form_Activate_At_Load();
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        // There is no inventory record to go by, so number and description come from the boxes,
        // and no disposal fee or core follows.
        const PartRow row =
            PartOfDialog(dialog, basic::Trim(dialog.PartNumber.Text()), basic::Trim(dialog.Description.Text()));
        EstWrite write;
        // On false the user has already been told, and the write ends without a commit.
        if (StoreEstimatePart(row, -1)) {
            ApplyEstimateSurcharge();
            write.Commit();
        }
    }
    dialog.Unload();
    CalcEstimateTotals();
}

void frmMain::cmdPartChange_Click() {
    if (!EstimateShown(CurrEstNum, "Change Part")) return;
    const int p = listParts.ListIndex();
    if (p < 0) {
        ui::MsgBox("You must select a part in order to change it.", ui::vbInformation | ui::vbOKOnly, "Change Part");
        return;
    }
    // The list allows several lines to be selected, so a current line alone does not say which is
    // meant.
    if (listParts.SelCount() != 1) {
        ui::MsgBox("You must select a single part to change.", ui::vbInformation | ui::vbOKOnly, "Change Part");
        return;
    }
    const std::string stock = ListedStock(listParts.List(p));
    // The figures and the whole description as stored, not as the list shows them.
    const std::optional<PartRow> row = ReadPartRow(CurrEstNum, stock);
    if (!row) {
        ui::MsgBox("This part line is no longer on the estimate.", ui::vbExclamation | ui::vbOKOnly, "Change Part");
        return;
    }
    const int32_t index = Inventory::FindInvTag(stock);
    int32_t master = -1;
    // Both the tag and its record are needed; if either is missing the line is treated as
    // non-stock and keeps its stored texts and figures.
    const bool stocked = index >= 0 && Inventory::ReadInventory(master, index);
    const std::string number = stocked ? TrimNull(CurrMast.StockNumber) : row->PartNumber;
    const std::string description = stocked ? TrimNull(CurrMast.Description) : row->PartDesc;
    workorders::frmWOPart dialog;
    dialog.PartNumber.SetText(number);
    dialog.Description.SetText(description);
    // A stocked part brings its present cost and list price from inventory, while quantity and
    // sale price stay those of the estimate line.
    dialog.CostPrice.SetText(common::CentsText(stocked ? CurrMast.Pricing[0] : row->Cost));
    dialog.Caption = "Change Part for Estimate";
    dialog.QuantityUsed.SetText(std::to_string(row->Quantity));
    dialog.SalePrice.SetText(common::CentsText(row->Price));
    dialog.ListPrice.SetText(common::CentsText(stocked ? CurrMast.Pricing[3] : row->List));
    dialog.AddMode = false;
    dialog.NonStock = !stocked;
    dialog.Form_Activate_At_Load();
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    const PartRow changed = PartOfDialog(dialog, number, description);
    dialog.Unload();
    EstWrite write;
    if (ok) {
        // Kept because RemovePartLine takes the line off the list at once, and an uncommitted
        // write restores only the rows.
        const std::string oldLine = listParts.List(p);
        const int32_t oldCost = listParts.ItemData(p);
        // The old row must go first, or its quantity would be merged into the new one: changing 3
        // to 5 would store 8.
        RemovePartLine(p);
        if (!StoreEstimatePart(changed, p)) {
            // The old line stays: the write is not committed.
            listParts.AddItem(oldLine, p);
            listParts.SetItemData(p, oldCost);
            return;
        }
        listParts.SetListIndex(p);
    }
    ApplyEstimateSurcharge();
    write.Commit();
    CalcEstimateTotals();
}

void frmMain::cmdPartRemove_Click() {
    if (!EstimateShown(CurrEstNum, "Remove Part")) return;
    if (listParts.SelCount() < 1) {
        ui::MsgBox("You must select a part in order to remove it.", ui::vbInformation | ui::vbOKOnly, "Remove Part");
        return;
    }
    std::string question = "Are you sure wish to remove";
    for (int i = 0; i < listParts.ListCount(); ++i)
        if (listParts.Selected(i)) question += CR + "    " + basic::Left(listParts.List(i), 21);
    question += CR + "from this estimate?";
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, "Remove Part") != ui::vbYes) return;
    EstWrite write;
    // Goes from the end so that the positions of lines still to be checked stay the same. All
    // removals share one write and one surcharge.
    for (int i = listParts.ListCount() - 1; i >= 0; --i)
        if (listParts.Selected(i)) RemovePartLine(i);
    ApplyEstimateSurcharge();
    write.Commit();
    CalcEstimateTotals();
}

// ---- Notes, sublets, waste and checklist -------------------------------------------------------

void frmMain::ShowLineWindow(ui::Form& window, ui::Label& custName, ui::Label& estNumber, const char* title) {
    if (CurrEstNum < 1) {
        ui::MsgBox("Must first select an estimate.", ui::vbInformation, title);
        return;
    }
    // Both labels belong to the window about to be shown, so they are filled before it opens. The
    // caller still owns the window and can use it after the unload.
    custName.Caption = lblCustName.Caption;
    estNumber.Caption = common::SixDigits(CurrEstNum);
    window.Show(ui::vbModal);
    window.Unload();
}

void frmMain::cmdEstimateNotes_Click() {
    frmEstNotes window;
    ShowLineWindow(window, window.lblCustName, window.lblEstimateNumber, "Estimate Notes");
    if (CurrEstNum >= 1) UpdateNotesButton();
}

void frmMain::cmdEstimateSublets_Click() {
    frmEstSublets window(EstSubletsDesign);
    ShowLineWindow(window, window.lblCustName, window.lblEstimateNumber, "Estimate Sublets");
    // Needs no test for a current estimate, as CalcEstimateTotals returns at once without one.
    CalcEstimateTotals();
}

void frmMain::cmdEstimateWaste_Click() {
    frmEstSublets window(EstWasteDesign);
    ShowLineWindow(window, window.lblCustName, window.lblEstimateNumber, "Estimate Waste");
    CalcEstimateTotals();
}

void frmMain::cmdEstimateChecklist_Click() {
    if (CurrEstNum < 1) {
        ui::MsgBox("Must first select an estimate.", ui::vbInformation, "Estimate Checklist");
        return;
    }
    // Loaded again so that the dialog starts from the stored values, not from what was last left
    // in the shared checklist.
    LoadEstimateChecklist();
    // Remembered before the dialog, which can change the flag.
    const bool hadValues = WorkOrders::WoCheckListSet;
    workorders::frmWOChklst dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    if (!ok) return;
    // A checklist emptied in the dialog must be saved too, so that its old rows do not stay; only
    // when it was empty before and after is there nothing to write.
    if (hadValues || WorkOrders::WoCheckListSet) SaveEstimateChecklist(CurrEstNum, hadValues);
}

} // namespace scheduler
