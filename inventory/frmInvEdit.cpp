// inventory/frmInvEdit.cpp -- the part editor.
#include "inventory/frmInvEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvKit.h"
#include "inventory/frmInvList.h"
#include "inventory/frmRecvList.h"
#include "inventory/frmUsageList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/WindowUtilities.h"
#include "stores/InvAlternates.h"

namespace inventory {

using common::TrimNull;
using Inventory::CurrMast;
using Inventory::CurrTag;

namespace {

// Shows one part in the controls, tracks the operator's changes and writes them back through the
// inventory store. The store's shared CurrMast and CurrTag hold the record being worked on, while
// shown_ is this window's own copy, from which saving and resetting start. After a read,
// TakeShownPart refreshes that copy and PartToForm fills the controls; on saving, FieldsFit checks
// them and FormToPart carries them back into the shared record. Control events count as changes
// only while showing_ is off. Prev, Next and Go ask about unsaved changes before they read another
// part.
constexpr int NewEntry = -2, BlankEntry = -1;
const char* const LevelNames[4] = {"Cost", "Wholesale", "Resale", "Retail"};

// Whole units of `scale` (cents, millionths) of a typed figure, halves to even; false
// when it does not fit 32 bits.
bool Scaled(const std::string& text, double scale, int32_t& out) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode: "0.125" in
    // cents is 12.5 and gives 12, "0.375" is 37.5 and gives 38.
    const double v = std::nearbyint(basic::Val(basic::Trim(text)) * scale);
    // Written as a negated "in range" so that a NaN, which fails both comparisons, is refused too.
    // On refusal out keeps its old value.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool Count16(const std::string& text, int16_t& out) {
    const double v = std::nearbyint(basic::Val(basic::Trim(text)));
    // The same rule as Scaled for the 16-bit levels and quantities: -32768 to 32767 fit, and 32768
    // is refused with out untouched.
    if (!(v >= INT16_MIN && v <= INT16_MAX)) return false;
    out = static_cast<int16_t>(v);
    return true;
}

int32_t Cents(const std::string& text) {
    // The starting 0 is also the answer for a figure that Scaled refuses, so the result serves to
    // spot a missing price and not to store one.
    int32_t v = 0;
    Scaled(text, 100, v);
    return v;
}

// The stored markup counts millionths of the cost: 250000 shows as "25.0000". FormToPart goes the
// other way with a scale of 10000.
std::string Percent(int32_t millionths) { return basic::Format(millionths / 10000.0, "0.0000"); }

} // namespace

// Properties come first, then handlers and Enter keys, then the layout. The controls placed with
// Move come after the rows because they take their positions from fields the layout has already
// placed.
frmInvEdit::frmInvEdit() : ui::Form("frmInvEdit") {
    Caption = "Inventory Maintenance";
    UseOkCancelKeys(nullptr, &cmdCancel);
    UseMinimumSize(8790, 6195);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);

    lblStockNumber.Caption = "Stock number";
    StockNumber.MaxLength = 20;
    StockNumber.Enabled = false;
    StockNumber.Font.Bold = true;
    lblDescription.Caption = "Description";
    Description.MaxLength = 38;
    for (int i = 0; i < 4; ++i) {
        lblAltNumber[i].Caption = "Alt. number " + std::to_string(i + 1);
        AltNumber[i].MaxLength = 20;
        cmdGoToAlt[i].ApplyRole({.Caption = "Go", .ToolTipText = "Show alternate part"});
    }
    lblDept.Caption = "Department";
    lblManuf.Caption = "Manufacturer";
    for (ui::ComboBox* c : {&ComboD, &ComboM}) {
        // Style 0 lets the operator type as well as pick, which Complete depends on; the Yes/No
        // lists below have Style 2 and can only be picked from.
        c->Style = 0;
        c->Sorted = true;
    }
    lblIsStocked.Caption = "Is Stocked ?";
    lblHasACore.Caption = "Has a Core ?";
    lblHasWaste.Caption = "Has Waste ?";
    for (ui::ComboBox* c : {&IsStocked, &HasACore, &HasWaste}) c->Style = 2;
    lblLocation.Caption = "Location";
    Location.MaxLength = 20;
    lblCoreCost.Caption = "Core Cost $";
    lblDisposalFee.Caption = "Disposal Fee";
    lblComment.Caption = "Comment";
    Comment.MaxLength = 78;
    for (int i = 0; i < 4; ++i) {
        lblPricing[i].Caption = std::string(LevelNames[i]) + " $";
        lblPercent[i].Caption = "%";
    }
    // Level 0 is the cost to which the other markups are applied, so its own percentage is hidden.
    // It is still filled and stored along with the others.
    MarkupPercent[0].Visible = lblPercent[0].Visible = false;
    lblReorderLevel.Caption = "Reorder level";
    lblQtyInStock.Caption = "Qty in stock";
    lblIdealLevel.Caption = "Ideal level";
    for (ui::TextBox* b : {&Description, &Location, &Comment}) b->UpperCase = true;
    for (ui::TextBox* b : AltNumber.Elements()) b->UpperCase = true;

    // F10 checks the two name lists before it saves (Form_KeyDown).
    cmdSave.UseRole(common::SaveRole.WithKey(0), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithCaption("Close"), [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole, [this] { cmdReset_Click(); });
    cmdPrev.UseRole({.Caption = "Prev", .ToolTipText = "Previous record <PgUp>"}, [this] { cmdPrev_Click(); });
    cmdNext.UseRole({.Caption = "Next", .ToolTipText = "Next record <PgDn>"}, [this] { cmdNext_Click(); });
    cmdUsage.UseRole({.Caption = "&Usage", .ToolTipText = "Usage List <Alt+U>"}, [this] { cmdUsage_Click(); });
    cmdRecv.UseRole({.Caption = "&Recv", .ToolTipText = "Receiving List <Alt+R>"}, [this] { cmdRecv_Click(); });
    cmdEditKit.UseRole({.Caption = "Edit Kit", .ToolTipText = "Edit Kit Items <F4>"}, [this] { cmdEditKit_Click(); });
    cmdRecalc.Caption = "Recalc $ from %";
    cmdRecalc.Click = [this] { cmdRecalc_Click(); };
    cmdGoToAlt.On(&ui::CommandButton::Click, [this](int i) { cmdGoToAlt_Click(i); });
    AltNumber.On(&ui::TextBox::Change, [this](int i) { AltNumber_Change(i); });
    AltNumber.On(&ui::TextBox::GotFocus, [this](int i) { AltNumber_GotFocus(i); });
    AltNumber.On(&ui::TextBox::Validate, [this](int i, bool& c) { AltNumber_Validate(i, c); });
    for (ui::ComboBox* c : {&ComboD, &ComboM}) {
        c->Change = [this, c] { Combo_Change(*c); };
        // Cancelling Validate keeps the focus in the list until its text is an entry or empty.
        c->Validate = [this, c](bool& cancel) { cancel = !ValidateList(*c); };
        c->KeyDown = [this, c](int& k, int) {
            // The Change that follows a deletion must not be completed, or the characters just
            // removed would come straight back.
            if (k == ui::vbKeyDelete || k == ui::vbKeyBack) noAutoComplete_ = true;
            if (k == ui::vbKeyInsert) {
                k = 0;
                AddNewEntry(*c);
            }
        };
    }
    IsStocked.Click = [this] { YesNo_Click(IsStocked, stockedChoice_); };
    HasACore.Click = [this] { YesNo_Click(HasACore, coreChoice_); };
    HasWaste.Click = [this] { YesNo_Click(HasWaste, wasteChoice_); };
    Location.Change = [this] { Location_Change(); };
    // Location is left out because Location_Change calls MarkChanged itself after it has switched
    // the Edit Kit button.
    for (ui::TextBox* b : {&Description, &Comment, &ReorderLevel, &QtyInStock, &IdealLevel, &CoreCost, &DisposalFee})
        b->Change = [this] { MarkChanged(); };
    for (ui::TextBox* b : pricing.Elements()) b->Change = [this] { MarkChanged(); };
    for (ui::TextBox* b : MarkupPercent.Elements()) b->Change = [this] { MarkChanged(); };
    StockNumber.Change = [this] { MarkChanged(); };
    for (ui::TextBox* b : {&CoreCost, &DisposalFee}) b->LostFocus = [this, b] { Amount_LostFocus(*b, "0.00"); };
    for (ui::TextBox* b : pricing.Elements()) b->LostFocus = [this, b] { Amount_LostFocus(*b, "0.00"); };
    for (ui::TextBox* b : MarkupPercent.Elements()) b->LostFocus = [this, b] { Amount_LostFocus(*b, "0.0000"); };
    WireEntryKeys();

    // Two columns: the part's description and flags, then its prices and levels.
    ui::Layout lay(*this);
    lay.Row(lblStockNumber, StockNumber, 2700);
    lay.Row(lblDescription, Description, 4500);
    for (int i = 0; i < 4; ++i) lay.Row(lblAltNumber[i], AltNumber[i], 2700);
    lay.Row(lblDept, ComboD, 2700);
    lay.Row(lblManuf, ComboM, 2700);
    lay.Row(lblIsStocked, IsStocked, 900);
    lay.Row(lblLocation, Location, 2700);
    lay.Row(lblHasACore, HasACore, 900);
    lay.Row(lblCoreCost, CoreCost, 1200);
    lay.Row(lblHasWaste, HasWaste, 900);
    lay.Row(lblDisposalFee, DisposalFee, 1200);
    lay.Row(lblComment, Comment, 4500);
    lay.NextColumn();
    lay.CaptionWidth = 1200;
    for (int i = 0; i < 4; ++i) lay.Row(lblPricing[i], pricing[i], 1100);
    lay.Row(cmdRecalc, 1800);
    lay.Space(240);
    lay.Row(lblReorderLevel, ReorderLevel, 900);
    lay.Row(lblQtyInStock, QtyInStock, 900);
    lay.Row(lblIdealLevel, IdealLevel, 900);
    lay.Buttons({&cmdSave, &cmdCancel, &cmdReset, &cmdPrev, &cmdNext, &cmdUsage, &cmdRecv});
    lay.Fit();
    // The Go buttons, the markups and Edit Kit stand beside their fields.
    for (int i = 0; i < 4; ++i) {
        ui::TextBox& alt = AltNumber[i];
        cmdGoToAlt[i].Move(alt.Left + alt.Width + 60, alt.Top, 600, alt.Height);
        ui::TextBox& p = pricing[i];
        MarkupPercent[i].Move(p.Left + p.Width + 60, p.Top, 1000, p.Height);
        lblPercent[i].Move(p.Left + p.Width + 1120, p.Top, 200, p.Height);
    }
    cmdEditKit.Move(Location.Left + Location.Width + 60, Location.Top, 1000, Location.Height);
    // The percent signs reach 1120 + 200 units past the price boxes; with a margin of 120 the form
    // must extend 1440 beyond them, and it is widened if the layout made it narrower.
    const int right = lblPercent[3].Left + lblPercent[3].Width + 120;
    if (ScaleWidth() < right) SetScaleWidth(right);
    // The fields keep their places, so the window never shrinks past them.
    UseMinimumSize(std::max(8790, Width()), std::max(6195, Height()));
}

// ---- Opening and showing a part -----------------------------------------------------------

void frmInvEdit::Form_Load() {
    Saved = false;
    for (ui::ComboBox* c : {&IsStocked, &HasACore, &HasWaste}) {
        c->Clear();
        // The order matters: "No" is index 0 and "Yes" index 1, and the code elsewhere tests for
        // ListIndex 1.
        c->AddItem("No");
        c->AddItem("Yes");
    }
    // Both name lists must be filled before PartToForm, which can only select entries that are
    // already there.
    FillDeptCombo();
    FillManufCombo();
    TakeShownPart();
    PartToForm();
    for (ui::TextBox* b : {&Description, &Location, &Comment}) common::SetUpperCase(*b);
    for (ui::TextBox* b : AltNumber.Elements()) common::SetUpperCase(*b);
    // Under another title the two buttons are both hidden and disabled; Alt+R and Alt+U test the
    // same properties and so do nothing either.
    if (ui::App.Title != "Quorlix") {
        for (ui::CommandButton* b : {&cmdRecv, &cmdUsage}) {
            b->Visible = false;
            b->Enabled = false;
        }
    }
}

void frmInvEdit::Form_Activate() {
    if (FromPoPartPicking) {
        // Showing 0 is not an operator's change.
        showing_ = true;
        QtyInStock.SetText("0");
        showing_ = false;
        // Disabling the box also takes the quantity out of FieldsFit, FormToPart and the Enter
        // key's walk.
        QtyInStock.Enabled = false;
    } else {
        QtyInStock.Enabled = true;
    }
    frmInvList& list = InvListForm();
    // With a single record in the list there is nothing to step to.
    if (list.PartsRs.IsOpen() && list.PartsRs.RecordCount() == 1) {
        cmdPrev.Enabled = false;
        cmdNext.Enabled = false;
    }
    FocusOn(Description);
    cmdPrev.Visible = !SinglePart;
    cmdNext.Visible = !SinglePart;
}

// What was just read into CurrPart becomes the part the window edits.
void frmInvEdit::TakeShownPart() {
    shown_ = Inventory::SaveCurrPart();
    // The alternates as they were read; SavePart compares against them to find which cross
    // references to update.
    for (int i = 0; i < 4; ++i) readAlts_[i] = TrimNull(Inventory::CurrPartOrig.AltNumber[i]);
}

// Reads nothing itself: the shared record must already hold the part to be shown.
void frmInvEdit::ShowCurrPart() {
    Saved = false;
    TakeShownPart();
    PartToForm();
}

void frmInvEdit::PartToForm() {
    // Filling the controls raises their Change and Click events; under this flag MarkChanged
    // ignores them, so a part just shown does not count as edited.
    showing_ = true;
    StockNumber.SetText(TrimNull(CurrMast.StockNumber));
    Description.SetText(TrimNull(CurrMast.Description));
    for (int i = 0; i < 4; ++i) {
        const std::string alt = TrimNull(CurrMast.AltNumber[i]);
        AltNumber[i].SetText(alt);
        cmdGoToAlt[i].Enabled = !alt.empty();
        pricing[i].SetText(common::CentsText(CurrMast.Pricing[i]));
        MarkupPercent[i].SetText(Percent(CurrMast.MarkupPercent[i]));
    }
    ShowDept();
    ShowManuf();
    // The remembered choice is set before the list index, so YesNo_Click finds no difference. A
    // stored flag other than 1 shows as No.
    stockedChoice_ = CurrMast.IsStocked == 1 ? 1 : 0;
    IsStocked.SetListIndex(stockedChoice_);
    Location.SetText(TrimNull(CurrMast.Location));
    coreChoice_ = CurrMast.HasACore == 1 ? 1 : 0;
    HasACore.SetListIndex(coreChoice_);
    wasteChoice_ = CurrMast.HasWaste == 1 ? 1 : 0;
    HasWaste.SetListIndex(wasteChoice_);
    CoreCost.SetText(common::CentsText(CurrMast.CoreCost));
    DisposalFee.SetText(common::CentsText(CurrMast.DisposalFee));
    Comment.SetText(TrimNull(CurrMast.Comment));
    ReorderLevel.SetText(std::to_string(CurrMast.ReorderLevel));
    QtyInStock.SetText(FromPoPartPicking ? "0" : std::to_string(CurrMast.QtyInStock));
    IdealLevel.SetText(std::to_string(CurrMast.IdealLevel));
    SetPrevNextButtons();
    showing_ = false;
    changed_ = false;
    // -1 means that no alternate has been edited since the part was shown.
    editedAlt_ = -1;
    noAutoComplete_ = false;
    cmdCancel.Caption = "Close";
    cmdSave.Enabled = false;
    cmdReset.Enabled = false;
}

void frmInvEdit::FormToPart() {
    CurrMast.StockNumber = TrimNull(StockNumber.Text());
    CurrMast.Description = basic::Trim(Description.Text());
    for (int i = 0; i < 4; ++i) CurrMast.AltNumber[i] = basic::Trim(AltNumber[i].Text());
    CurrMast.Location = basic::Trim(Location.Text());
    CurrMast.Comment = basic::Trim(Comment.Text());
    // The selected entry counts, not the typed text. The blank entry trims to an empty name, and
    // so does having no selection.
    CurrMast.Department = ComboD.ListIndex() >= 0 ? basic::Trim(ComboD.List(ComboD.ListIndex())) : "";
    CurrMast.Manufacturer = ComboM.ListIndex() >= 0 ? basic::Trim(ComboM.List(ComboM.ListIndex())) : "";
    for (int i = 0; i < 4; ++i) {
        // The results of Scaled and Count16 are not looked at here, since SavePart has run
        // FieldsFit first. A figure that did not fit would leave the old value in the record.
        Scaled(pricing[i].Text(), 100, CurrMast.Pricing[i]);
        Scaled(MarkupPercent[i].Text(), 10000, CurrMast.MarkupPercent[i]);
    }
    Scaled(CoreCost.Text(), 100, CurrMast.CoreCost);
    Scaled(DisposalFee.Text(), 100, CurrMast.DisposalFee);
    CurrMast.IsStocked = IsStocked.ListIndex() == 1 ? 1 : 0;
    // Must be read before the next line overwrites the flag: SavePart needs the old value to see
    // whether the core is new.
    hadCore_ = CurrMast.HasACore != 0;
    CurrMast.HasACore = HasACore.ListIndex() == 1 ? 1 : 0;
    CurrMast.HasWaste = HasWaste.ListIndex() == 1 ? 1 : 0;
    Count16(ReorderLevel.Text(), CurrMast.ReorderLevel);
    // A disabled quantity shows 0 and is not the operator's: the stored one stays.
    if (QtyInStock.Enabled) Count16(QtyInStock.Text(), CurrMast.QtyInStock);
    Count16(IdealLevel.Text(), CurrMast.IdealLevel);
    // The tag repeats some of the master's fields, so both are set from the same values and stay
    // in step.
    CurrTag.StockNumber = CurrMast.StockNumber;
    CurrTag.Description = CurrMast.Description;
    if (QtyInStock.Enabled) CurrTag.InStock = CurrMast.QtyInStock;
    CurrTag.Pricing0 = CurrMast.Pricing[0];
    CurrTag.Pricing1 = CurrMast.Pricing[1];
    CurrTag.Pricing2 = CurrMast.Pricing[2];
    CurrTag.Pricing3 = CurrMast.Pricing[3];
}

// Figures too large for their fields are refused, never stored wrapped.
bool frmInvEdit::FieldsFit() {
    int32_t l = 0;
    int16_t s = 0;
    // Names the field, puts the focus there and returns false, so that a check can return its
    // result directly.
    auto refuse = [this](ui::TextBox& box, const std::string& what) {
        ui::MsgBox(what + " is out of range.", ui::vbOKOnly | ui::vbExclamation, Caption);
        FocusOn(box);
        return false;
    };
    for (int i = 0; i < 4; ++i) {
        if (!Scaled(pricing[i].Text(), 100, l)) return refuse(pricing[i], LevelNames[i]);
        if (!Scaled(MarkupPercent[i].Text(), 10000, l)) return refuse(MarkupPercent[i], "Markup percent");
    }
    if (!Scaled(CoreCost.Text(), 100, l)) return refuse(CoreCost, "Core Cost");
    if (!Scaled(DisposalFee.Text(), 100, l)) return refuse(DisposalFee, "Disposal Fee");
    if (!Count16(ReorderLevel.Text(), s)) return refuse(ReorderLevel, "Reorder level");
    // A disabled quantity is not stored, so it is not checked either.
    if (QtyInStock.Enabled && !Count16(QtyInStock.Text(), s)) return refuse(QtyInStock, "Qty in stock");
    if (!Count16(IdealLevel.Text(), s)) return refuse(IdealLevel, "Ideal level");
    return true;
}

void frmInvEdit::MarkChanged() {
    // Fills and corrections made by the program itself pass through the same handlers and stop
    // here.
    if (showing_) return;
    cmdSave.Enabled = true;
    cmdReset.Enabled = true;
    cmdCancel.Caption = "Cancel";
    changed_ = true;
}

void frmInvEdit::FocusOn(ui::Control& c) {
    if (!Visible() || !c.Visible || !c.Enabled) return;
    try {
        c.SetFocus();
    } catch (const std::exception&) {
        // a control that cannot take the focus just now keeps the focus where it is
    }
}

// ---- Departments and manufacturers --------------------------------------------------------

void frmInvEdit::FillNames(ui::ComboBox& combo, const std::vector<std::string>& names) {
    combo.Clear();
    combo.AddItem("<New>");
    // The combo sorts its entries, so NewIndex tells where this one landed. The negative item data
    // marks the two special rows apart from names, whose data is 0 or more.
    combo.SetItemData(combo.NewIndex(), NewEntry);
    combo.AddItem(std::string(20, ' '));
    combo.SetItemData(combo.NewIndex(), BlankEntry);
    for (size_t i = 0; i < names.size(); ++i) {
        combo.AddItem(names[i]);
        // The data is the name's index in the list it came from, not its row: with FILTERS at 0
        // and BRAKES at 1, BRAKES stands higher in the combo but still carries 1.
        combo.SetItemData(combo.NewIndex(), static_cast<int32_t>(i));
    }
}

void frmInvEdit::FillDeptCombo() { FillNames(ComboD, common::DeptNames); }
void frmInvEdit::FillManufCombo() { FillNames(ComboM, common::ManufNames); }

void frmInvEdit::ShowListValue(ui::ComboBox& combo, const std::string& value) {
    int blank = -1, found = -1;
    for (int i = 0; i < combo.ListCount() && found < 0; ++i) {
        if (combo.ItemData(i) == BlankEntry && blank < 0) blank = i;
        // The two special rows are left out of the comparison, so an empty name, or one that reads
        // "<New>", is not mistaken for them. A name found in no row ends on the blank entry.
        if (combo.ItemData(i) != BlankEntry && combo.ItemData(i) != NewEntry && basic::Trim(combo.List(i)) == value)
            found = i;
    }
    if (found < 0) {
        for (int i = 0; i < combo.ListCount() && blank < 0; ++i)
            if (combo.ItemData(i) == BlankEntry) blank = i;
        found = blank;
    }
    noAutoComplete_ = true;
    combo.SetListIndex(-1);
    // Set a second time because Combo_Change clears the flag at the first Change it skips, and
    // both index changes may raise one. The line after the selection clears it in case none came.
    noAutoComplete_ = true;
    combo.SetListIndex(found);
    noAutoComplete_ = false;
}

void frmInvEdit::ShowDept() { ShowListValue(ComboD, TrimNull(CurrMast.Department)); }
void frmInvEdit::ShowManuf() { ShowListValue(ComboM, TrimNull(CurrMast.Manufacturer)); }

void frmInvEdit::Combo_Change(ui::ComboBox& combo) {
    // The flag works once: the Change it was set for is let through without completion, and the
    // next keystroke completes again.
    if (noAutoComplete_) {
        noAutoComplete_ = false;
        return;
    }
    Complete(combo);
}

// The first entry beginning with what was typed completes it; the completed rest stays
// selected so that typing on replaces it.
void frmInvEdit::Complete(ui::ComboBox& combo) {
    const std::string typed = combo.Text();
    if (typed.empty()) return;
    const int i = combo.FindString(typed, -1);
    if (i < 0) return;
    const std::string entry = combo.List(i);
    // Typing "BR" with BRAKES in the list appends "AKES" and selects those four characters from
    // position 2. When the text already has the entry's full length there is nothing to append,
    // and the entry itself is selected instead.
    if (entry.size() > typed.size()) {
        // Inserting the rest raises Change again; without the flag that event would start another
        // completion from inside this one.
        noAutoComplete_ = true;
        combo.SetSelStart(static_cast<int>(typed.size()));
        combo.SetSelLength(0);
        combo.SetSelText(entry.substr(typed.size()));
        noAutoComplete_ = false;
        combo.SetSelStart(static_cast<int>(typed.size()));
        combo.SetSelLength(static_cast<int>(entry.size() - typed.size()));
    } else if (combo.ListIndex() != i) {
        noAutoComplete_ = true;
        combo.SetListIndex(i);
        noAutoComplete_ = false;
    }
}

bool frmInvEdit::ValidateList(ui::ComboBox& combo) {
    // An empty text is accepted as it stands, and FormToPart then finds no name to store unless an
    // entry is selected.
    if (combo.Text().empty()) return true;
    // Two passes may be needed: for "BR" the first only fills the text up to BRAKES, and the
    // second finds the whole entry typed and selects it.
    for (int pass = 0; pass < 2 && combo.ListIndex() < 0; ++pass) {
        noAutoComplete_ = false;
        Complete(combo);
        ui::DoEvents();
    }
    if (combo.ListIndex() < 0) {
        const bool dept = &combo == &ComboD;
        const int answer = ui::MsgBox(dept ? "Unrecognized department specified!" : "Unrecognized manufacturer specified!",
                                      ui::vbRetryCancel, "Ingredient - Store Location");
        // Cancel brings back the name in the shared record, while Retry leaves the text for
        // correction. Both return false, so the operator stays in the list.
        if (answer == ui::vbCancel) {
            if (dept) ShowDept();
            else ShowManuf();
        }
        return false;
    }
    changed_ = true;
    // Choosing "<New>" is not a value to store; it opens the dialog for a new name, whose result
    // is then selected.
    if (combo.ItemData(combo.ListIndex()) == NewEntry) AddNewEntry(combo);
    MarkChanged();
    return true;
}

void frmInvEdit::AddNewEntry(ui::ComboBox& combo) {
    const bool dept = &combo == &ComboD;
    const int16_t index = dept ? common::AddDepartment() : common::AddManufacturer();
    // A negative index means no name was added, so the list returns to the part's own name instead
    // of staying on "<New>".
    if (index < 0) {
        if (dept) ShowDept();
        else ShowManuf();
        return;
    }
    const std::vector<std::string>& names = dept ? common::DeptNames : common::ManufNames;
    const std::string name = names.at(static_cast<size_t>(index));
    int at = combo.FindStringExact(name, -1);
    // The found row is compared once more as trimmed text, because the combo's search may accept a
    // row that differs in case; only then is the name treated as present.
    if (at < 0 || basic::Trim(combo.List(at)) != name) {
        combo.AddItem(name);
        at = combo.NewIndex();
    }
    noAutoComplete_ = true;
    combo.SetListIndex(at);
    noAutoComplete_ = false;
    MarkChanged();
    if (dept) FocusOn(ComboM);
    else FocusOn(IsStocked);
}

void frmInvEdit::YesNo_Click(ui::ComboBox& list, int& remembered) {
    // A Click also comes when the entry already chosen is picked again; only a different choice
    // counts as a change.
    if (showing_ || list.ListIndex() == remembered) return;
    remembered = list.ListIndex();
    MarkChanged();
}

// ---- Alternates, location and figures -----------------------------------------------------

void frmInvEdit::AltNumber_Change(int Index) {
    if (showing_) return;
    // Remembers the alternate last typed in, so that AltNumber_Validate looks up only a number the
    // operator has touched.
    editedAlt_ = Index;
    MarkChanged();
}

void frmInvEdit::AltNumber_GotFocus(int Index) {
    // Text and Go state from before the edit, put back by AltNumber_Validate when the new number
    // is not on file.
    altOnEntry_ = AltNumber[Index].Text();
    goOnEntry_ = cmdGoToAlt[Index].Enabled;
}

void frmInvEdit::AltNumber_Validate(int Index, bool& Cancel) {
    if (editedAlt_ != Index) return;
    const std::string number = basic::Trim(AltNumber[Index].Text());
    if (number.empty()) {
        cmdGoToAlt[Index].Enabled = false;
        return;
    }
    if (Inventory::FindInvTag(number) >= 0) {
        cmdGoToAlt[Index].Enabled = true;
        return;
    }
    ui::MsgBox("Part " + number + " not found.", ui::vbOKOnly | ui::vbExclamation, "frmInvEdit");
    // The old number is put back under showing_, so that AltNumber_Change does not take it for
    // another edit.
    showing_ = true;
    AltNumber[Index].SetText(altOnEntry_);
    showing_ = false;
    cmdGoToAlt[Index].Enabled = goOnEntry_;
    editedAlt_ = -1;
    Cancel = true;
}

void frmInvEdit::Location_Change() {
    // rfind with position 0 tests the beginning only: "KIT:5" makes the part a kit, "A KIT:5" does
    // not.
    const bool kit = Location.Text().rfind("KIT:", 0) == 0;
    cmdEditKit.Visible = kit;
    cmdEditKit.Enabled = kit;
    MarkChanged();
}

void frmInvEdit::Amount_LostFocus(ui::TextBox& box, const char* pattern) {
    const std::string shown = basic::Format(basic::Val(basic::Trim(box.Text())), pattern);
    // Writing the text raises Change and would mark the part as edited, so it is replaced only
    // when it differs: "12.5" becomes "12.50", while "12.50" is left alone.
    if (shown != box.Text()) box.SetText(shown);
}

void frmInvEdit::cmdRecalc_Click() {
    const double cost = basic::Val(basic::Trim(pricing[0].Text()));
    for (int i = 1; i <= 3; ++i) {
        const double m = basic::Val(basic::Trim(MarkupPercent[i].Text()));
        // Each level is the cost plus its own markup: a cost of 10.00 at 25 percent gives 10 *
        // 0.25 + 10 = 12.50. The cost itself is not touched, and the new prices count as changes
        // through their Change handlers.
        pricing[i].SetText(common::TwoDecimals(cost * (m / 100) + cost));
    }
    FocusOn(ReorderLevel);
}

// ---- Keys ---------------------------------------------------------------------------------

void frmInvEdit::Form_KeyDown(int& KeyCode, int Shift) {
    const bool alt = (Shift & ui::vbAltMask) != 0;
    if (alt) {
        if (KeyCode == 'R') {
            // Clearing KeyCode keeps the key from being handled further, even when the button
            // cannot be used.
            KeyCode = 0;
            if (cmdRecv.Enabled && cmdRecv.Visible) cmdRecv_Click();
        } else if (KeyCode == 'U') {
            KeyCode = 0;
            if (cmdUsage.Enabled && cmdUsage.Visible) cmdUsage_Click();
        }
        // Combinations with Alt end here, so Alt+F1 and Alt+F10 do not reach the cases below.
        return;
    }
    switch (KeyCode) {
    case ui::vbKeyF1:
        // The two name lists go back to their blank entry; the text boxes empty themselves.
        if (ActiveControl() == &ComboD || ActiveControl() == &ComboM) {
            auto* combo = static_cast<ui::ComboBox*>(ActiveControl());
            for (int i = 0; i < combo->ListCount(); ++i)
                if (combo->ItemData(i) == BlankEntry) {
                    noAutoComplete_ = true;
                    combo->SetListIndex(i);
                    noAutoComplete_ = false;
                }
            MarkChanged();
            KeyCode = 0;
        }
        break;
    case ui::vbKeyF10:
        KeyCode = 0;
        // F10 does not move the focus, so the lists' own Validate has not run for what was typed
        // last. Save's state is read after both checks because ValidateList may have just enabled
        // it.
        if (ValidateList(ComboM) && ValidateList(ComboD) && cmdSave.Enabled) cmdSave_Click();
        break;
    default: break;
    }
}

// F1 empties a text box; Enter walks the fields in the order the part is read, skipping
// the core cost, disposal fee or location when its flag says No, and the quantity while it
// is locked. A name list is left only with a valid entry.
void frmInvEdit::WireEntryKeys() {
    std::vector<ui::TextBox*> boxes = {&StockNumber, &Description, &Location, &CoreCost, &DisposalFee, &Comment,
                                       &ReorderLevel, &QtyInStock, &IdealLevel};
    for (auto* array : {&AltNumber, &pricing, &MarkupPercent})
        for (ui::TextBox* b : array->Elements()) boxes.push_back(b);
    for (ui::TextBox* b : boxes) b->UseF1Empties();

    UseEnterMovesOn({&Description, &AltNumber[0], &AltNumber[1], &AltNumber[2], &AltNumber[3], &ComboD});
    ComboD.UseEnterMovesOn(&ComboM, [this] { return ValidateList(ComboD); });
    ComboM.UseEnterMovesOn(&IsStocked, [this] { return ValidateList(ComboM); });
    auto when = [](ui::ComboBox& yesNo, ui::Control& ifYes, ui::Control& ifNo) {
        // The choice is made when Enter is pressed, not now. The captured references are to
        // controls that are members of the form and so live as long as the handlers that use them.
        return [&yesNo, &ifYes, &ifNo] { return yesNo.ListIndex() == 1 ? &ifYes : &ifNo; };
    };
    IsStocked.UseEnterMovesTo(when(IsStocked, Location, HasACore));
    Location.UseEnterMovesOn(&HasACore);
    HasACore.UseEnterMovesTo(when(HasACore, CoreCost, HasWaste));
    CoreCost.UseEnterMovesOn(&HasWaste);
    HasWaste.UseEnterMovesTo(when(HasWaste, DisposalFee, Comment));
    // MarkupPercent[0] is missing from the walk because it is hidden.
    UseEnterMovesOn({&DisposalFee, &Comment, &pricing[0], &pricing[1], &pricing[2], &pricing[3], &MarkupPercent[1],
                     &MarkupPercent[2], &MarkupPercent[3], &cmdRecalc});
    ReorderLevel.UseEnterMovesTo(
        [this]() -> ui::Control* { return QtyInStock.Enabled ? static_cast<ui::Control*>(&QtyInStock) : &IdealLevel; });
    // Ideal level leads back to Description, which closes the circle.
    UseEnterMovesOn({&QtyInStock, &IdealLevel, &Description});
}

// ---- Saving -------------------------------------------------------------------------------

void frmInvEdit::cmdSave_Click() {
    if (!cmdSave.Enabled) return;
    int missing = -1;
    // Counting down leaves the lowest empty level in missing: with wholesale and retail both at
    // zero it ends at 1, and the focus goes to wholesale.
    for (int i = 3; i >= 0; --i)
        if (Cents(pricing[i].Text()) == 0) missing = i;
    if (missing >= 0) {
        const int answer = ui::MsgBox("One or more of the pricing values is missing.Click OK to continue, or CANCEL to correct.",
                                      ui::vbOKCancel | ui::vbDefaultButton2, "frmInvEdit");
        if (answer != ui::vbOK) {
            FocusOn(pricing[missing]);
            return;
        }
    }
    if (!SavePart()) return;
    // Set only after SavePart succeeded, so a caller can tell a saved part from a cancelled one
    // once the window is hidden.
    Saved = true;
    changed_ = false;
    Hide();
}

bool frmInvEdit::SavePart() {
    // Checked before the shared record is touched, so a refused figure leaves that record as it
    // was.
    if (!FieldsFit()) return false;
    frmInvList& list = InvListForm();
    // The part as read (or last saved), whatever the windows opened from here read since:
    // the store then writes only what this window changed over what is on file now.
    Inventory::RestoreCurrPart(shown_);
    FormToPart();
    // True only when this save turns the core flag from No to Yes; a part that already had a core
    // does not ask for one again.
    const bool withCore = CurrMast.HasACore == 1 && !hadCore_;
    if (!Inventory::WriteInventory(list.SelTag, list.SelIndex, withCore, true, true)) {
        ui::MsgBox("Part " + TrimNull(CurrMast.StockNumber) + " is no longer on file; it was not saved.",
                   ui::vbOKOnly | ui::vbExclamation, "frmInvEdit");
        // FormToPart has already put the edits into the shared record, so the last good copy is
        // restored there. The controls keep what was typed.
        Inventory::RestoreCurrPart(shown_);
        return false;
    }
    // Taken before the cross references are updated, since that work may load other parts into the
    // shared record; the copy is put back afterwards.
    const Inventory::SavedPart written = Inventory::SaveCurrPart();
    if (editedAlt_ != -1) {
        const std::string number = TrimNull(CurrMast.StockNumber);
        for (int i = 0; i < 4; ++i) {
            const std::string now = TrimNull(written.Part.Mast.AltNumber[i]);
            // The alternate's new number goes first and the old one second: a field changed from
            // A1 to B2 passes "B2" and "A1". Fields left as they were are skipped.
            if (now != readAlts_[i]) Inventory::AddAltPartXRef(number, now, readAlts_[i]);
        }
        Inventory::RestoreCurrPart(written);
    }
    // The saved part becomes the new starting point, so a later reset or save in this window works
    // from it.
    shown_ = written;
    for (int i = 0; i < 4; ++i) readAlts_[i] = TrimNull(written.Part.Mast.AltNumber[i]);
    // The row is refreshed; Prev and Next go on from where the list stood.
    const long at = list.PartsRs.IsOpen() ? list.PartsRs.AbsolutePosition() : -1;
    list.zLoadRecordset(list.SelIndex, false, false);
    // The reload may leave fewer rows than before, so the old position is used only if it still
    // exists.
    if (at > 0 && at <= list.PartsRs.RecordCount()) list.PartsRs.SetAbsolutePosition(at);
    return true;
}

void frmInvEdit::cmdCancel_Click() {
    Saved = false;
    // Unlike the moves to another part, closing asks no question; the changes are dropped.
    changed_ = false;
    Hide();
}

void frmInvEdit::cmdReset_Click() {
    if (!cmdReset.Enabled) return;
    // Goes back to the part as last read or last saved, and PartToForm then clears every sign of
    // editing.
    Inventory::RestoreCurrPart(shown_);
    PartToForm();
    FocusOn(Description);
}

// ---- Moving to another part ---------------------------------------------------------------

// The discard question: false when the operator cancelled (or the save failed).
bool frmInvEdit::DiscardOrSave() {
    if (!changed_) return true;
    const int answer = ui::MsgBox("Discard current changes?", ui::vbYesNoCancel, "frmInvEdit");
    if (answer == ui::vbCancel) return false;
    // "No" means the changes are to be kept: they are saved, and the move goes on only if that
    // succeeded.
    if (answer == ui::vbNo) return SavePart();
    return true;
}

bool frmInvEdit::ShowPartAt(int32_t index, int32_t masterOffset) {
    frmInvList& list = InvListForm();
    const int32_t oldIndex = list.SelIndex, oldTag = list.SelTag;
    int32_t offset = masterOffset;
    if (!Inventory::ReadInventory(offset, index)) {
        // SavePart writes to SelTag and SelIndex, so these must keep naming the part on the
        // screen. After a failed read they and the shared record return to the old part.
        list.SelIndex = oldIndex;
        list.SelTag = oldTag;
        Inventory::RestoreCurrPart(shown_);
        return false;
    }
    list.SelIndex = index;
    list.SelTag = offset;
    TakeShownPart();
    PartToForm();
    return true;
}

void frmInvEdit::SetPrevNextButtons() {
    PartsRecordset& rs = InvListForm().PartsRs;
    if (!rs.IsOpen() || rs.RecordCount() == 0) {
        cmdPrev.Enabled = false;
        cmdNext.Enabled = false;
        return;
    }
    if (rs.IsEOF()) {
        // A position past the last row is moved back onto it, so that the recordset stands on a
        // row; the other end is treated alike below.
        rs.MoveLast();
        cmdNext.Enabled = false;
        ui::Beep();
    } else {
        cmdNext.Enabled = true;
    }
    if (rs.IsBOF()) {
        rs.MoveFirst();
        cmdPrev.Enabled = false;
        ui::Beep();
    } else {
        cmdPrev.Enabled = true;
    }
}

void frmInvEdit::Step(bool forward) {
    // Asked before the position is looked at: a cancelled move must leave it alone, and a save
    // reloads the recordset.
    if (!DiscardOrSave()) return;
    PartsRecordset& rs = InvListForm().PartsRs;
    if (!rs.IsOpen() || rs.RecordCount() == 0) return;
    if (forward) {
        if (!rs.IsEOF()) rs.MoveNext();
        // Running past the end means the last part was already showing: the position returns to
        // it, Next is switched off and the part stays on the screen.
        if (rs.IsEOF()) {
            cmdNext.Enabled = false;
            rs.MoveLast();
            ui::Beep();
            return;
        }
    } else {
        if (!rs.IsBOF()) rs.MovePrevious();
        if (rs.IsBOF()) {
            cmdPrev.Enabled = false;
            rs.MoveFirst();
            ui::Beep();
            return;
        }
    }
    ShowPartAt(rs["Index"].Long(), rs["Tag"].Long());
}

void frmInvEdit::cmdPrev_Click() {
    // Both properties count, since Form_Activate hides the button for a single part without
    // disabling it.
    if (cmdPrev.Enabled && cmdPrev.Visible) Step(false);
}

void frmInvEdit::cmdNext_Click() {
    if (cmdNext.Enabled && cmdNext.Visible) Step(true);
}

void frmInvEdit::cmdGoToAlt_Click(int Index) {
    if (!DiscardOrSave()) return;
    // The number is looked up afresh, because the box may hold an edited one; a number not on file
    // leaves the present part showing.
    const int32_t i = Inventory::FindInvTag(basic::Trim(AltNumber[Index].Text()));
    if (i < 0) return;
    ShowPartAt(i, Inventory::InvTagCache[i].Tag);
}

// ---- Companion windows --------------------------------------------------------------------

void frmInvEdit::cmdEditKit_Click() {
    if (!cmdEditKit.Enabled) return;
    frmInvList& list = InvListForm();
    // The kit window may read other parts into the shared record, so the record and the list's
    // selection are kept here and put back after it closes.
    const Inventory::SavedPart keep = Inventory::SaveCurrPart();
    const int32_t selTag = list.SelTag, selIndex = list.SelIndex;
    frmInvKit kit;
    kit.KitPart = StockNumber.Text();
    kit.KitDesc = Description.Text();
    kit.Show(ui::vbModal);
    if (kit.KitSaved) {
        const int32_t totals[4] = {kit.KitPrice0, kit.KitPrice1, kit.KitPrice2, kit.KitPrice3};
        // The totals are in cents and only fill the price boxes; they reach the file when the
        // operator saves the part.
        for (int i = 0; i < 4; ++i) pricing[i].SetText(common::CentsText(totals[i]));
    }
    // Comes after the results have been read from the window.
    kit.Unload();
    Inventory::RestoreCurrPart(keep);
    list.SelTag = selTag;
    list.SelIndex = selIndex;
}

void frmInvEdit::cmdRecv_Click() {
    frmRecvList list;
    // Nothing is kept or restored around this window or the usage list, because saving and
    // resetting both start from shown_.
    list.Show(ui::vbModal);
    list.Unload();
}

void frmInvEdit::cmdUsage_Click() {
    frmUsageList list;
    list.Show(ui::vbModal);
    list.Unload();
}

} // namespace inventory
