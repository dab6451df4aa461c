// workorders/dialogs/frmWOTotals.cpp -- the work-order totals dialog.
#include "workorders/dialogs/frmWOTotals.h"

#include <cmath>
#include <limits>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

using namespace WorkOrders;

// Works out an order's totals from its subtotals, costs, discounts, tax rates and labor lines, and
// lets the operator adjust the discounts and rates. CalcTotals does the arithmetic in whole cents;
// the form edits TotalsCopy, not CurrWo. Typing goes through EditBox_Change straight into the
// copy, Apply and Save both pass through Recalculate, and ShowTotals puts the results back in the
// boxes. CurrWo.Totals changes when Save is pressed with Changed set, and not before. Figures
// beyond 32 bits raise an overflow error, which the form catches.
double R0(double v) { return std::nearbyint(v); }
double R2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

namespace {

int32_t Fit32(double v) {
    // Written as a negated range test so that NaN, which fails both comparisons, raises the error
    // too. Casting an out-of-range double would be undefined.
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
        basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

int32_t Fit32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

// Share of the net amount that is left after cost: net 1000 and cost 600 give 0.4. A zero net
// gives 0 instead of a division by zero.
double Margin(int64_t net, int64_t cost) {
    return net == 0 ? 0.0 : static_cast<double>(net - cost) / static_cast<double>(net);
}

} // namespace

// Fills a TotalsFigures and writes two fields of totals, the tax and the grand total. Both are
// written at the very end, so an overflow on the way leaves the record as it was.
TotalsFigures CalcTotals(WoTotalsRec& totals, const std::vector<WoLaborLine>& labor) {
    const WoTotalsRec& t = totals;
    TotalsFigures f;
    struct Discounted {
        int cat, disc;
    };
    // Taxable and non-taxable sublet share discount 2, and the two waste categories share discount
    // 3. Credit and fuel are not discounted.
    static constexpr Discounted order[] = {{CatParts, 0}, {CatLabor, 1}, {CatSublet, 2},
                                           {CatNonTaxSublet, 2}, {CatWaste, 3}, {CatNonTaxWaste, 3}};
    for (const Discounted& d : order) {
        // Discounts are in millionths. With 50000 (5%) on a subtotal of 10000 cents, off is 500
        // and the net is 9500; for parts a dollar discount of 200 then leaves 9300, as it comes
        // after the percentage.
        const double off = R0(t.Discount[d.disc] / 1000000.0 * t.Subtotal[d.cat]);
        f.NetAmount[d.cat] = Fit32(static_cast<double>(t.Subtotal[d.cat]) - off);
        if (d.cat == CatParts)
            f.NetAmount[CatParts] = Fit32(int64_t{f.NetAmount[CatParts]} - t.DollarDiscount);
    }
    int64_t tax = 0;
    for (int c = 0; c < 4; ++c) {
        // Rounds twice, to hundredths of a cent and then to the cent, and the two steps matter:
        // 7.25% of 131 cents is 9.4975, which becomes 9.50 and then 10, where one rounding would
        // give 9. Slots 4 and 5 stay out of this loop and carry no tax.
        f.TaxAmount[c] = Fit32(R0(R2(t.TaxRate[c] / 1000000.0 * f.NetAmount[c])));
        tax += f.TaxAmount[c];
    }
    const int32_t workorderTax = Fit32(tax);
    // The first operand is widened to 64 bits, so the sum cannot wrap before Fit32 checks it.
    // Credit is subtracted and fuel added after tax.
    int64_t total = int64_t{f.NetAmount[0]} + f.NetAmount[1] + f.NetAmount[2] + f.NetAmount[3] +
                    workorderTax + f.NetAmount[4] + f.NetAmount[5] - t.Subtotal[CatCredit] +
                    t.Subtotal[CatFuel];
    const int32_t workorderTotal = Fit32(total);

    f.MarginRatio[0] = Margin(f.NetAmount[0], t.Cost[0]);
    f.MarginRatio[1] = Margin(f.NetAmount[1], t.Cost[1]);
    f.MarginRatio[2] = Margin(int64_t{f.NetAmount[2]} + f.NetAmount[4], int64_t{t.Cost[2]} + t.Cost[4]);
    f.MarginRatio[3] = Margin(int64_t{f.NetAmount[3]} + f.NetAmount[5], int64_t{t.Cost[3]} + t.Cost[5]);
    int64_t net = 0, cost = 0;
    for (int c = 0; c < 6; ++c) {
        net += f.NetAmount[c];
        cost += t.Cost[c];
    }
    f.TotalMargin = Margin(net, cost);

    int64_t hours = 0;
    for (size_t i = 0, end = ListEnd(labor); i < end; ++i)
        if (!IsFreeKey(ListKey(labor[i]))) hours += labor[i].Hours;
    f.HoursTotal = Fit32(hours);

    totals.WorkorderTax = workorderTax;
    totals.WorkorderTotal = workorderTotal;
    return f;
}

frmWOTotals::frmWOTotals() : ui::Form("frmWOTotals") {
    Caption = "Workorder Totals";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6420, 5355);
    Use(ui::StandardWindow | ui::FontFactor);
    MinButton = MaxButton = false;
    BackColor = WoDialogColor;

    struct Cap {
        ui::Label& l;
        const char* text;
    };
    for (const Cap& c : {Cap{lblPartsSubtot, "Parts Subtotal"}, Cap{lblPartsDiscPerc, "Parts Discount (%)"},
                         Cap{lblPartsDiscDoll, "Parts Discount ($)"}, Cap{lblPartsTotal, "Parts Total"},
                         Cap{lblPartsProfit, "Margin"}, Cap{lblPartsTaxRate, "Tax Rate (%)"},
                         Cap{lblLaborSubtot, "Labor Subtotal"}, Cap{lblLaborDiscPerc, "Labor Discount (%)"},
                         Cap{lblLaborTotal, "Labor Total"}, Cap{lblLaborHours, "Hours"},
                         Cap{lblLaborProfit, "Margin"}, Cap{lblLaborTaxRate, "Tax Rate (%)"},
                         Cap{lblSubletSubtot, "Sublet Subtotal"}, Cap{lblSubletDiscPerc, "Sublet Discount (%)"},
                         Cap{lblSubletTotal, "Sublet Total"}, Cap{lblSubletProfit, "Margin"},
                         Cap{lblSubletTaxRate, "Tax Rate (%)"}, Cap{lblWasteSubtot, "Waste Subtotal"},
                         Cap{lblWasteDiscPerc, "Waste Discount (%)"}, Cap{lblWasteTotal, "Waste Total"},
                         Cap{lblWasteProfit, "Margin"}, Cap{lblWasteTaxRate, "Tax Rate (%)"},
                         Cap{lblSubtotal, "Subtotal before tax"}, Cap{lblTaxAll, "Tax (all)"},
                         Cap{lblCreditSubtot, "Credit Subtotal (-)"}, Cap{lblWorkorderTot, "Workorder Total"},
                         Cap{lblWorkorderProfit, "Profit"}}) {
        c.l.Caption = c.text;
        c.l.BackColor = WoDialogColor;
    }

    // Text boxes start out locked, grey and outside the tab order. Those listed in EditBoxes are
    // opened again at the end, so a new box shows results until it is entered there.
    for (ui::Control* c : Controls()) {
        if (c->kind() != ui::Kind::TextBox) continue;
        auto& box = static_cast<ui::TextBox&>(*c);
        box.Alignment = ui::vbRightJustify;
        box.Font.Name = "Courier New";
        box.Font.Size = 9;
        box.Locked = true;
        box.TabStop = false;
        box.BackColor = ui::vbButtonFace;
        box.Move(0, 0, 1095, 300);
    }
    cmdApply.UseRole(ui::ButtonRole{.Caption = "Apply", .ToolTipText = "Apply changes"}.WithColour(ApplyColor),
                     [this] { cmdApply_Click(); });
    cmdSave.UseRole(WoSaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });

    // The grid: captions and figures in the first column, margins, hours and rates in the
    // second, the tax amounts in the third; a blank row between the categories.
    struct GridRow {
        ui::Label* cap1;
        ui::TextBox* box1;
        ui::Label* cap2 = nullptr;
        ui::TextBox* box2 = nullptr;
        ui::TextBox* tax = nullptr;
    };
    const GridRow blank{nullptr, nullptr};
    const GridRow grid[] = {
        {&lblPartsSubtot, &PartsSubtot, &lblPartsProfit, &PartsProfit},
        {&lblPartsDiscPerc, &PartsDiscPerc},
        {&lblPartsDiscDoll, &PartsDiscDoll},
        {&lblPartsTotal, &PartsTotal, &lblPartsTaxRate, &PartsTaxRate, &PartsTax},
        blank,
        {&lblLaborSubtot, &LaborSubtot, &lblLaborProfit, &LaborProfit},
        {&lblLaborDiscPerc, &LaborDiscPerc, &lblLaborHours, &LaborHours},
        {&lblLaborTotal, &LaborTotal, &lblLaborTaxRate, &LaborTaxRate, &LaborTax},
        blank,
        {&lblSubletSubtot, &SubletSubtot, &lblSubletProfit, &SubletProfit},
        {&lblSubletDiscPerc, &SubletDiscPerc},
        {&lblSubletTotal, &SubletTotal, &lblSubletTaxRate, &SubletTaxRate, &SubletTax},
        blank,
        {&lblWasteSubtot, &WasteSubtot, &lblWasteProfit, &WasteProfit},
        {&lblWasteDiscPerc, &WasteDiscPerc},
        {&lblWasteTotal, &WasteTotal, &lblWasteTaxRate, &WasteTaxRate, &WasteTax},
        blank,
        {&lblSubtotal, &Subtotal},
        {&lblTaxAll, &TaxAll},
        {&lblCreditSubtot, &CreditSubtot},
        {&lblWorkorderTot, &WorkorderTot, &lblWorkorderProfit, &WorkorderProfit},
    };
    constexpr int blockGap = 135;
    ui::Layout lay(*this);
    lay.Gap = 60;
    lay.RowGap = 45;
    lay.TabAlongRows = true; // as Enter goes, not down the columns
    const int rowStep = PartsSubtot.Height + lay.RowGap;
    // Lays one column from two member pointers. A null cap places the box alone, and a row without
    // cap1 is a gap in all three columns.
    auto column = [&](ui::Label* GridRow::*cap, ui::TextBox* GridRow::*box) {
        for (const GridRow& r : grid) {
            if (!r.cap1) lay.Space(blockGap);
            else if (!(r.*box)) lay.Space(rowStep);
            else if (cap) lay.Row(*(r.*cap), *(r.*box));
            else lay.Wide(*(r.*box), (r.*box)->Width);
        }
    };
    lay.CaptionWidth = 1680;
    column(&GridRow::cap1, &GridRow::box1);
    lay.NextColumn();
    lay.CaptionWidth = 1170;
    column(&GridRow::cap2, &GridRow::box2);
    lay.NextColumn();
    column(nullptr, &GridRow::tax);
    lay.Buttons({&cmdApply, &cmdSave, &cmdCancel});
    lay.Fit();

    // Each entry ties a box to its field in TotalsCopy, the factor from typed number to stored
    // one, and the box that Enter goes to, in a ring ending back at PartsDiscPerc. A rate of 8.25
    // times 10000 is stored as 82500, a discount of 12.50 times 100 as 1250. The pointers hold
    // because TotalsCopy is later assigned to in place, not replaced.
    EditBoxes = {
        {&PartsDiscPerc, &TotalsCopy.Discount[0], 10000, &PartsDiscDoll, "Parts Discount (%)"},
        {&PartsDiscDoll, &TotalsCopy.DollarDiscount, 100, &PartsTaxRate, "Parts Discount ($)"},
        {&PartsTaxRate, &TotalsCopy.TaxRate[0], 10000, &LaborDiscPerc, "Parts tax rate"},
        {&LaborDiscPerc, &TotalsCopy.Discount[1], 10000, &LaborTaxRate, "Labor Discount (%)"},
        {&LaborTaxRate, &TotalsCopy.TaxRate[1], 10000, &SubletDiscPerc, "Labor tax rate"},
        {&SubletDiscPerc, &TotalsCopy.Discount[2], 10000, &SubletTaxRate, "Sublet Discount (%)"},
        {&SubletTaxRate, &TotalsCopy.TaxRate[2], 10000, &WasteDiscPerc, "Sublet tax rate"},
        {&WasteDiscPerc, &TotalsCopy.Discount[3], 10000, &WasteTaxRate, "Waste Discount (%)"},
        {&WasteTaxRate, &TotalsCopy.TaxRate[3], 10000, &PartsDiscPerc, "Waste tax rate"},
    };
    for (EditBox& e : EditBoxes) {
        e.box->Locked = false;
        e.box->TabStop = true;
        e.box->BackColor = ui::vbWindowBackground;
        WireEditBox(e);
    }
}

void frmWOTotals::WireEditBox(EditBox& e) {
    // The handlers keep this pointer, so EditBoxes must not grow or be refilled once wired.
    EditBox* p = &e;
    e.box->Change = [this, p] { EditBox_Change(*p); };
    e.box->GotFocus = [p] { common::SelectAllText(*p->box); };
    e.box->UseF1Empties();
    e.box->UseEnterMovesOn(e.next);
}

void frmWOTotals::EditBox_Change(EditBox& e) {
    std::erase(TooLarge, e.box);
    // Val reads the leading number and gives 0 for an empty box, so an emptied discount is stored
    // as none. On overflow the field keeps its earlier value.
    try {
        *e.field = basic::CLng(basic::Val(e.box->Text()) * e.scale);
    } catch (const basic::RuntimeError&) {
        // Kept out of the copy: Apply and Save name the box instead of storing a wrapped figure.
        TooLarge.push_back(e.box);
    }
    Changed = true;
}

void frmWOTotals::SetEditBox(ui::TextBox& box, int32_t value, const char* pattern, double divisor) {
    box.SetText(basic::Format(value / divisor, pattern));
}

void frmWOTotals::Form_Load() {
    TotalsCopy = CurrWo.Totals;
    try {
        Figures = CalcTotals(TotalsCopy, CurrWo.Labor);
    } catch (const basic::RuntimeError&) {
        Figures = TotalsFigures{};  // figures too large to total are shown as stored
    }
    ShowTotals();
    // ShowTotals sets the edit boxes and so fires their Change handlers; cleared before that, the
    // flag would come out true.
    Changed = false;
    if (ReadOnly) {
        for (EditBox& e : EditBoxes) e.box->Enabled = false;
        cmdApply.Enabled = false;
        cmdSave.Enabled = false;
        cmdCancel.Caption = "Close";
        cmdCancel.ToolTipText = "Close this window <Esc>";
    }
}

// Writing an edit box also runs EditBox_Change, which stores the number back. The patterns keep
// enough decimals for that to change nothing: 82500 shows as 8.2500 and returns as 82500.
void frmWOTotals::ShowTotals() {
    const WoTotalsRec& t = TotalsCopy;
    const TotalsFigures& f = Figures;
    auto money = [](ui::TextBox& b, int64_t cents) { b.SetText(common::CentsText(cents)); };
    auto ratio = [](ui::TextBox& b, double v) { b.SetText(basic::Format(v, "0.00000")); };
    money(PartsSubtot, t.Subtotal[CatParts]);
    SetEditBox(PartsDiscPerc, t.Discount[0], "0.0000", 10000.0);
    SetEditBox(PartsDiscDoll, t.DollarDiscount, "0.00", 100.0);
    money(PartsTotal, f.NetAmount[CatParts]);
    ratio(PartsProfit, f.MarginRatio[0] * 100);
    SetEditBox(PartsTaxRate, t.TaxRate[0], "0.0000", 10000.0);
    money(PartsTax, f.TaxAmount[0]);

    money(LaborSubtot, t.Subtotal[CatLabor]);
    SetEditBox(LaborDiscPerc, t.Discount[1], "0.0000", 10000.0);
    money(LaborTotal, f.NetAmount[CatLabor]);
    money(LaborHours, f.HoursTotal);
    ratio(LaborProfit, f.MarginRatio[1] * 100);
    SetEditBox(LaborTaxRate, t.TaxRate[1], "0.0000", 10000.0);
    money(LaborTax, f.TaxAmount[1]);

    money(SubletSubtot, int64_t{t.Subtotal[CatSublet]} + t.Subtotal[CatNonTaxSublet]);
    SetEditBox(SubletDiscPerc, t.Discount[2], "0.0000", 10000.0);
    money(SubletTotal, int64_t{f.NetAmount[CatSublet]} + f.NetAmount[CatNonTaxSublet]);
    ratio(SubletProfit, f.MarginRatio[2] * 100);
    SetEditBox(SubletTaxRate, t.TaxRate[2], "0.0000", 10000.0);
    money(SubletTax, f.TaxAmount[2]);

    money(WasteSubtot, int64_t{t.Subtotal[CatWaste]} + t.Subtotal[CatNonTaxWaste]);
    SetEditBox(WasteDiscPerc, t.Discount[3], "0.0000", 10000.0);
    money(WasteTotal, int64_t{f.NetAmount[CatWaste]} + f.NetAmount[CatNonTaxWaste]);
    ratio(WasteProfit, f.MarginRatio[3] * 100);
    SetEditBox(WasteTaxRate, t.TaxRate[3], "0.0000", 10000.0);
    money(WasteTax, f.TaxAmount[3]);

    int64_t net = 0;
    for (int c = 0; c < 6; ++c) net += f.NetAmount[c];
    money(Subtotal, net);
    money(TaxAll, t.WorkorderTax);
    money(CreditSubtot, t.Subtotal[CatCredit]);
    money(WorkorderTot, t.WorkorderTotal);
    ratio(WorkorderProfit, f.TotalMargin);
}

bool frmWOTotals::Recalculate() {
    // A marked box has left its old value in the copy, so computing now would use a figure the
    // operator no longer sees. The first one marked is named and gets the focus.
    if (!TooLarge.empty()) {
        ui::TextBox* box = TooLarge.front();
        std::string label;
        for (const EditBox& e : EditBoxes)
            if (e.box == box) label = e.label;
        ui::MsgBox("The number in " + label + " is too large.", ui::vbExclamation, "frmWOTotals");
        if (box->Enabled) box->SetFocus();
        return false;
    }
    // The copy and Figures change together or not at all: if CalcTotals raises, neither has been
    // assigned.
    WoTotalsRec trial = TotalsCopy;
    try {
        Figures = CalcTotals(trial, CurrWo.Labor);
    } catch (const basic::RuntimeError&) {
        ui::MsgBox("The totals are too large to compute. Please check the discounts and tax rates.",
                   ui::vbExclamation, "frmWOTotals");
        return false;
    }
    TotalsCopy = trial;
    return true;
}

void frmWOTotals::cmdApply_Click() {
    if (!Recalculate()) return;
    ShowTotals();
    Refresh();
    // Applied figures are in the copy alone, so the flag stays up for Save to write them and
    // Cancel to ask.
    Changed = true;
}

void frmWOTotals::cmdSave_Click() {
    // Without a change CurrWo.Totals is left alone, even though the load recomputed tax and total
    // in the copy.
    if (Changed) {
        if (!Recalculate()) return;
        CurrWo.Totals = TotalsCopy;
    }
    OkPressed = true;
    Hide();
}

void frmWOTotals::cmdCancel_Click() {
    if (Changed &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1, "frmWOTotals") ==
            ui::vbNo)
        return;
    OkPressed = false;
    Hide();
}


void frmWOTotals::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    // Other ways of unloading, such as from code after Hide, go through without a question.
    if (UnloadMode != ui::vbFormControlMenu) return;
    // Here No is the default button and anything but Yes keeps the form open; cmdCancel_Click
    // defaults to Yes.
    if (Changed &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, "frmWOTotals") !=
            ui::vbYes) {
        Cancel = true;
        return;
    }
    OkPressed = false;
}



} // namespace workorders
