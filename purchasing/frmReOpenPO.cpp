// purchasing/frmReOpenPO.cpp -- the re-open purchase-order dialog.
#include "purchasing/frmReOpenPO.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "stores/WorkOrders.h"
#include "stores/PurchaseOrders.h"

namespace purchasing {

using common::TrimNull;
using PurchaseOrders::CurrPo;

namespace {

// Shows the order in CurrPo in a modal window and lets the user pick the status it is to be
// re-opened with. ConfirmReopenPo is the way in: it shows the dialog, waits until OK or Cancel
// hides it, then reads OkPressed and the option buttons. Loading fills the boxes from CurrPo and
// sets an option from the order's present status, so OK on an untouched OPEN, CLOSED, ON ACCT or
// PAID order counts as no change. CurrPo.Status itself is left alone; the chosen word goes back to
// the caller.
constexpr const char* ReOpenPOTitle = "Reopen Purchase Orders";

// Day number 0 stands for "no date stored" and gives today's date; other numbers are converted by
// DateFromFile.
std::string DateText(int32_t dayNumber) {
    const double date = dayNumber == 0 ? os::Today() : common::DateFromFile(dayNumber);
    return basic::Format(date, "mm/dd/yyyy");
}

// A code outside the name table is shown as its number, so an unknown method stays visible. The
// test for a negative code must come before the cast to size_t, which would turn -1 into a huge
// index.
std::string MethodName(int code) {
    if (code >= 0 && code < static_cast<int>(WorkOrders::PayMethodNames.size()))
        return WorkOrders::PayMethodNames[static_cast<size_t>(code)];
    return std::to_string(code);
}

} // namespace

frmReOpenPO::frmReOpenPO() : ui::Form("frmReOpenPO") {
    Caption = ReOpenPOTitle;
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(10020, 3840);
    Use(ui::SavedState | ui::GlobalKeys);
    MaxButton = false;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1200;
    lay.ShownFields({{&lblPONumber, "P.O. #", &PONumber},
                     {&lblVendorInvNumber, "Vendor Inv. #", &VendorInvNumber},
                     {&lblVendor, "Vendor", &Vendor},
                     {&lblAddress, "Address", &address},
                     {nullptr, "", &citystatezip},
                     {&lblPhones, "Phone(s)", &Phones},
                     {&lblTaxIdNumber, "Tax ID #", &TaxIdNumber},
                     {&lblEmployee, "Employee", &Employee}},
                    3960); // two phone numbers and an extension
    lay.NextColumn();
    lay.CaptionWidth = 900;
    lay.ShownFields({{&lblStatus, "Status", &status},
                     {&lblStatusDate, "Date", &StatusDate},
                     {&lblMethod, "Method", &method},
                     {&lblShipping, "Shipping", &Shipping},
                     {&lblTotal, "Total", &Total},
                     {&lblCalcTotal, "Calc.", &CalcTotal}},
                    1440);
    for (ui::TextBox* b : {&PONumber, &VendorInvNumber, &Vendor, &address, &citystatezip, &Phones, &TaxIdNumber,
                           &Employee, &status, &StatusDate, &method, &Shipping, &Total, &CalcTotal})
        b->Font.Name = "Courier New";
    for (ui::TextBox* b : {&Shipping, &Total, &CalcTotal}) b->Alignment = ui::vbRightJustify;

    Frame1.Caption = "New Purchase Order Status";
    optOpen.Caption = "Open";
    optClosed.Caption = "Closed";
    optPaid.Caption = "Paid";
    optOnAcct.Caption = "On Account";
    cmdOK.UseRole(common::OkRole.WithTip("Save Changes <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    // The status and its two buttons share the frame.
    ui::Layout inFrame(Frame1);
    inFrame.Space(60);   // clear of the frame's caption
    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAcct}) inFrame.Wide(*o, 1900, 285);
    cmdOK.Width = cmdCancel.Width = 975;
    inFrame.Buttons({&cmdOK, &cmdCancel});
    // The frame has to be laid out first: the column below is given the frame's own width and
    // height.
    inFrame.Fit();
    lay.NextColumn();
    lay.Wide(Frame1, Frame1.Width, Frame1.Height);
    lay.Fit();
}

void frmReOpenPO::Form_Load() {
    // Cleared on load, so that only an accepted change of status can make ConfirmReopenPo return
    // true.
    OkPressed = false;
    const Vendors::VendorRec& v = CurrPo.Vendor;
    PONumber.SetText(common::SixDigits(CurrPo.PONumber));
    VendorInvNumber.SetText(CurrPo.VendorInvoiceNumber);
    Vendor.SetText(TrimNull(v.VendorName));
    address.SetText(TrimNull(v.Address));
    citystatezip.SetText(TrimNull(v.City) + ", " + TrimNull(v.State) + " " + TrimNull(v.Zip));
    // Extension and second number are added only when present, giving for example "555-0100 Ext.
    // 12 555-0199", or just "555-0100".
    std::string phones = TrimNull(v.Phone1);
    if (!TrimNull(v.Phone1Ext).empty()) phones += " Ext. " + TrimNull(v.Phone1Ext);
    if (!TrimNull(v.Phone2).empty()) phones += " " + TrimNull(v.Phone2);
    Phones.SetText(phones);
    TaxIdNumber.SetText(v.TaxIdNumber);
    Employee.SetText(CurrPo.Employee);
    status.SetText(CurrPo.Status);

    PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
    // Trimmed because the tests below compare whole words: a padded "OPEN  " would otherwise fall
    // through to the last branch and be shown as paid.
    const std::string word = basic::Trim(CurrPo.Status);
    if (word == "OPEN") {
        StatusDate.SetText(DateText(t.Date[PurchaseOrders::PoDateOpen]));
        optOpen.SetValue(true);
    } else if (word == "CLOSED" || word == "ON ACCT") {
        StatusDate.SetText(DateText(t.Date[PurchaseOrders::PoDateClosed]));
        (word == "CLOSED" ? optClosed : optOnAcct).SetValue(true);
    } else {
        // Takes every other word, not just PAID, so a VOID order also gets the paid date and the
        // Paid option.
        StatusDate.SetText(DateText(t.Date[PurchaseOrders::PoDatePaid]));
        optPaid.SetValue(true);
    }
    method.SetText(MethodName(t.PaymentMethod));
    Shipping.SetText(common::CentsText(t.POShipping));
    Total.SetText(common::CentsText(t.POInputTotal));
    // The reference t makes these two lines change CurrPo itself, not just the window. A zero
    // total or tax is filled from the entered figure: POTotal 0 with POInputTotal 12500 becomes
    // 12500, while a POTotal of 9000 stays.
    if (t.POTotal == 0) t.POTotal = t.POInputTotal;
    if (t.POTax == 0) t.POTax = t.POInputTax;
}

// The words are those kept in CurrPo.Status, not the button captions: "ON ACCT", not "On Account".
// cmdOK_Click compares them with the order's status, so the spelling must match exactly.
std::string frmReOpenPO::ChosenStatus() const {
    if (optOpen.Value()) return "OPEN";
    if (optClosed.Value()) return "CLOSED";
    if (optPaid.Value()) return "PAID";
    if (optOnAcct.Value()) return "ON ACCT";
    return "VOID";
}

void frmReOpenPO::cmdOK_Click() {
    const std::string chosen = ChosenStatus();
    // An unchanged status closes the window like Cancel does, after a message. This test comes
    // before the one for PAID, so a paid order left on Paid gets this message and not the refusal
    // below.
    if (basic::Trim(status.Text()) == chosen) {
        OkPressed = false;
        ui::MsgBox("Status not changed.", ui::vbInformation | ui::vbOKOnly, ReOpenPOTitle);
        Hide();
        return;
    }
    // An active order that is PAID (or VOID) is shown in neither purchase-order list, so
    // nobody could ever work on it again.
    if (chosen == "PAID" || chosen == "VOID") {
        ui::MsgBox("A purchase order re-opened as PAID would appear in no list.\r\r"
                   "Choose Open, Closed or On Account.",
                   ui::vbExclamation | ui::vbOKOnly, ReOpenPOTitle);
        // The window stays open here, so another status can be chosen at once.
        return;
    }
    OkPressed = true;
    Hide();
}

void frmReOpenPO::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

bool ConfirmReopenPo(std::string& status) {
    frmReOpenPO dialog;
    dialog.Show(ui::vbModal);
    // Hide ends the modal Show but leaves the dialog and its options in being, so both are read
    // before Unload. The caller's status is written only on true.
    const bool ok = dialog.OkPressed;
    if (ok) status = dialog.ChosenStatus();
    dialog.Unload();
    return ok;
}

} // namespace purchasing
