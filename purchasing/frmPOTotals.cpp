// purchasing/frmPOTotals.cpp -- the purchase-order header dialog.
#include "purchasing/frmPOTotals.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/modEmpList.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"

namespace purchasing {

using PurchaseOrders::CurrPo;

namespace {

// Fills the purchase order header boxes when the dialog loads, checks the three amounts, and
// copies everything into CurrPo on Save. Text travels from CurrVendor, and from CurrPo when
// ChangeHeader is set, into the boxes, then back as whole cents through AmountCents. CurrVendor
// and ChangeHeader therefore have to be set before Form_Load runs. Save and Cancel both end in
// Hide, and OkPressed tells the caller which of them it was.
constexpr const char* Title = "Purchase Order Totals";
constexpr const char* NoEmployees = "Could not access employee master file!";

bool IsAmount(const std::string& text) { return basic::IsNumeric(basic::Trim(text)); }

} // namespace

// The text is trimmed, read as a double, multiplied by 100 and rounded by CLng, which raises
// RuntimeError when the result leaves the 32-bit range. So "21474836.47" gives 2147483647, while
// "21474836.48" returns false and leaves cents as it was.
bool AmountCents(const std::string& text, int32_t& cents) {
    if (!IsAmount(text)) return false;
    try {
        cents = basic::CLng(basic::CDbl(basic::Trim(text)) * 100);
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

frmPOTotals::frmPOTotals() : ui::Form("frmPOTotals") {
    Caption = Title;
    UseOkCancelKeys(nullptr, &cmdCancel);   // F10 goes through the box being left first
    UseMinimumSize(5925, 3660);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    MinButton = MaxButton = false;

    lblEmpList.Caption = "Employee";
    lblVendorInvNum.Caption = "Vendor Invoice #";
    lblShippingCharge.Caption = "Shipping Charge";
    lblTax.Caption = "Tax";
    lblInvoiceTotal.Caption = "Invoice Total";
    lblVendorTaxId.Caption = "Vendor Tax ID #";
    Check1.Caption = "Active Emp. Only";
    EmpList.Style = 2;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&EmpList, &VendorInvNum, &ShippingCharge, &Tax,
                                                              &InvoiceTotal, &VendorTaxId})
        c->Font.Name = "Courier New";
    VendorInvNum.MaxLength = 10;
    VendorInvNum.UpperCase = true;
    VendorTaxId.MaxLength = 20;
    VendorTaxId.UpperCase = true;
    for (ui::TextBox* b : {&ShippingCharge, &Tax, &InvoiceTotal}) b->Alignment = ui::vbRightJustify;
    cmdSave.UseRole(common::SaveRole.WithKey(0), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    // Without this an amount box holding text that is no number would refuse to lose the focus,
    // and Cancel could not be clicked.
    cmdCancel.CausesValidation = false;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1500;
    lay.Row(lblEmpList, EmpList, common::EmpPickerWidth(EmpList, 3615));
    lay.Row(Check1, 2000);
    lay.Row(lblVendorInvNum, VendorInvNum, 1500);
    lay.Row(lblShippingCharge, ShippingCharge, 1500);
    lay.Row(lblTax, Tax, 1500);
    lay.Row(lblInvoiceTotal, InvoiceTotal, 1500);
    lay.Row(lblVendorTaxId, VendorTaxId, 2700);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();

    TabOrder({&EmpList, &VendorInvNum, &ShippingCharge, &Tax, &InvoiceTotal, &VendorTaxId, &cmdSave, &cmdCancel,
              &Check1});

    Check1.Click = [this] { Check1_Click(); };
    UseF1Empties({&VendorInvNum, &ShippingCharge, &Tax, &InvoiceTotal, &VendorTaxId});
    UseEnterMovesOn({&EmpList, &VendorInvNum, &ShippingCharge, &Tax, &InvoiceTotal, &VendorTaxId, &EmpList});
    for (ui::TextBox* b : {&ShippingCharge, &Tax, &InvoiceTotal})
        b->Validate = [this, b](bool& Cancel) { AmountBox_Validate(*b, Cancel); };
}

bool frmPOTotals::FillEmpList() {
    if (common::LoadEmpList(EmpList, Check1, " None")) return true;
    ui::MsgBox(NoEmployees, ui::vbExclamation | ui::vbOKOnly, Title);
    return false;
}

void frmPOTotals::Form_Load() {
    // Loading stays true throughout, so that setting Check1 does not run Check1_Click and fill the
    // employee list a second time.
    Loading = true;
    OkPressed = false;
    Check1.SetValue(ui::vbChecked);
    if (FillEmpList() && EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    VendorTaxId.SetText(basic::Trim(common::TrimNull(Vendors::CurrVendor.TaxIdNumber)));
    if (ChangeHeader) {
        // The first 31 characters of a row are compared, the same part cmdSave_Click stores. When
        // no row matches, the first row picked above stays selected.
        const std::string employee = common::TrimNull(CurrPo.Employee);
        for (int i = 0; i < EmpList.ListCount(); ++i)
            if (basic::Trim(basic::Left(EmpList.List(i), 31)) == employee) EmpList.SetListIndex(i);
        const PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
        InvoiceTotal.SetText(common::CentsText(t.POInputTotal));
        ShippingCharge.SetText(common::CentsText(t.POShipping));
        Tax.SetText(common::CentsText(t.POInputTax));
        VendorInvNum.SetText(common::TrimNull(CurrPo.VendorInvoiceNumber));
    } else {
        for (ui::TextBox* b : {&VendorInvNum, &ShippingCharge, &Tax, &InvoiceTotal}) b->SetText("");
    }
    Loading = false;
}

// A failed refill, already reported by FillEmpList, closes the dialog as if it had been cancelled.
void frmPOTotals::Check1_Click() {
    if (Loading) return;
    if (FillEmpList()) return;
    OkPressed = false;
    Hide();
}

// An empty box becomes "0.00", so leaving a box blank satisfies the required-field test in
// cmdSave_Click. Cancel set to true keeps the focus in a box whose text is no number.
void frmPOTotals::AmountBox_Validate(ui::TextBox& box, bool& Cancel) {
    const std::string text = basic::Trim(box.Text());
    if (text.empty()) {
        box.SetText("0.00");
    } else if (IsAmount(text)) {
        box.SetText(common::TwoDecimals(basic::CDbl(text)));
    } else {
        ui::Beep();
        Cancel = true;
    }
}

void frmPOTotals::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode != ui::vbKeyF10 || Shift != 0) return;
    KeyCode = 0;
    // Leaving the box first validates and formats it; a box that refuses keeps the focus.
    cmdSave.SetFocus();
    // A hidden form cannot give the button the focus, so Save is then called directly and relies
    // on the checks in cmdSave_Click.
    if (ActiveControl() == &cmdSave || !Visible()) cmdSave_Click();
}

void frmPOTotals::cmdSave_Click() {
    ui::TextBox* const boxes[] = {&ShippingCharge, &Tax, &InvoiceTotal};
    bool allNumeric = true;
    // The boxes are tested again here, since a Save without a change of focus does not pass
    // through AmountBox_Validate.
    for (ui::TextBox* b : boxes) allNumeric = allNumeric && IsAmount(b->Text());
    if (!allNumeric) {
        ui::MsgBox("Shipping Charge, Tax, and Invoice Total are required fields.", ui::vbOKOnly,
                   "Purchase Order Totals Error");
        for (ui::TextBox* b : boxes)
            if (!IsAmount(b->Text()) && Visible()) b->SetFocus();
        return;
    }
    int32_t tax = 0, total = 0, shipping = 0;
    if (!AmountCents(Tax.Text(), tax) || !AmountCents(InvoiceTotal.Text(), total) ||
        !AmountCents(ShippingCharge.Text(), shipping)) {
        // Nothing is written, so no figure is stored cut or wrapped round.
        ui::MsgBox("Shipping Charge, Tax, and Invoice Total must each be less than 21474836.48.", ui::vbOKOnly,
                   "Purchase Order Totals Error");
        return;
    }
    // All three amounts have been converted by now, so a refused amount cannot leave CurrPo half
    // changed. Status becomes OPEN and the payment comment is cleared for an edited order as for a
    // new one.
    CurrPo.Status = "OPEN";
    // The whole vendor record goes in first; copied after the next line, it would overwrite the
    // tax id typed in the box.
    CurrPo.Vendor = Vendors::CurrVendor;
    CurrPo.Vendor.TaxIdNumber = basic::Left(VendorTaxId.Text(), 21);
    CurrPo.VendorInvoiceNumber = basic::Left(VendorInvNum.Text(), 10);
    CurrPo.POPaymentComment.clear();
    // ListIndex is -1 when no row is selected, and the employee is then stored empty.
    const int picked = EmpList.ListIndex();
    CurrPo.Employee = picked >= 0 ? basic::Left(EmpList.List(picked), 31) : "";
    CurrPo.Totals.POInputTax = tax;
    CurrPo.Totals.POInputTotal = total;
    CurrPo.Totals.POShipping = shipping;
    OkPressed = true;
    Hide();
}

void frmPOTotals::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace purchasing
