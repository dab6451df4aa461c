// settings/frmReOpen.cpp -- the re-open number prompt and the archived work order dialog.
#include "settings/frmReOpen.h"

#include <memory>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/WorkOrders.h"

namespace settings {

using common::TrimNull;
using WorkOrders::CurrWo;

namespace {

// Asks for the number of an order to re-open, then shows the archived order and lets the user
// choose its new status. Both dialogs report through OkPressed: a button sets it and hides the
// form, which ends the modal Show while the controls can still be read. The prompt is wrapped in a
// callable that owns its form across several numbers, whereas the order dialog lives for a single
// confirmation. The order itself is not passed in; it is taken from CurrWo, which must be filled
// before the dialog is shown.
constexpr const char* ReOpenTitle = "Reopen Workorders";

// Day numbers below 1 mean no date and give an empty text, so the box stays blank.
std::string DateText(int32_t day) { return day < 1 ? std::string() : basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

// The code is an index into PayMethodNames. Negative codes and those past the end are caught
// before the cast to size_t and come out as "0".
std::string MethodWord(int code) {
    if (code >= 0 && code < static_cast<int>(WorkOrders::PayMethodNames.size()))
        return WorkOrders::PayMethodNames[static_cast<size_t>(code)];
    return "0";
}

// Texts joined by blanks, the empty ones left out.
std::string Joined(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        // The blank goes in before a part, and not for the first one kept, so {"", "A", "", "B"}
        // gives "A B" with no blank at either end.
        if (!s.empty()) s += " ";
        s += p;
    }
    return s;
}

// An empty value drops its label too. Joined then skips the empty text, so no label stands without
// a value.
std::string Labelled(const std::string& label, const std::string& value) {
    return value.empty() ? std::string() : label + value;
}

} // namespace

// ---- frmReOpen ---------------------------------------------------------------------------

frmReOpen::frmReOpen() : ui::Form("frmReOpen") {
    Caption = "Reopen";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3525, 1380);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseF1Empties({&txtNumber});
    // A default text; OpenReopenPrompt replaces it with the label of the calling command.
    lblWOorPO.Caption = "Paid Purchase Order Number";
    txtNumber.MaxLength = 6;
    txtNumber.Font.Name = "Courier New";
    // Blank passes, so the user can leave the box without a number. Other text must be numeric, or
    // the beep sounds and the focus stays. Whether an order with that number exists is left to the
    // caller.
    txtNumber.Validate = [this](bool& cancel) {
        const std::string t = basic::Trim(txtNumber.Text());
        if (!t.empty() && !basic::IsNumeric(t)) {
            ui::Beep();
            cancel = true;
        }
    };
    cmdOK.UseRole(common::OkRole.WithTip("Save Changes <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    ui::Layout lay(*this);
    lay.Wide(lblWOorPO, 2700);
    lay.Wide(txtNumber, 1000);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

// Clears the box on loading, not on each Show. While the prompt stays loaded, the last number is
// still there for the next round.
void frmReOpen::Form_Load() { txtNumber.SetText(""); }

// Closing from the window's own menu or close box counts as Cancel. `Cancel` is left alone, so the
// form is not kept from closing.
void frmReOpen::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == ui::vbFormControlMenu) OkPressed = false;
}

void frmReOpen::cmdOK_Click() {
    OkPressed = true;
    Hide();
}

void frmReOpen::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

// Returns a function that shows the prompt once per call and yields true with the text typed. The
// first false ends the series: OkPressed then stays false and later calls return at once without
// showing the form.
std::function<bool(std::string& typed)> OpenReopenPrompt(const std::string& label) {
    // Shared ownership, because std::function requires a copyable callable. Copies of it share one
    // form and one OkPressed.
    auto prompt = std::make_shared<frmReOpen>();
    // Set in advance so that the first call gets past the test at the top of the lambda, which
    // otherwise looks at the outcome of the previous round.
    prompt->OkPressed = true;
    prompt->lblWOorPO.Caption = label;
    // The prompt stays loaded between numbers and goes when the command's loop lets it go.
    return [prompt](std::string& typed) {
        if (!prompt->OkPressed) return false;
        // Only OK leaves it set: a prompt closed any other way ends the command.
        prompt->OkPressed = false;
        prompt->Show(ui::vbModal);
        if (!prompt->OkPressed) {
            prompt->Unload();
            return false;
        }
        // Handed over exactly as typed, untrimmed and possibly empty.
        typed = prompt->txtNumber.Text();
        return true;
    };
}

// ---- frmReOpenWO -------------------------------------------------------------------------

frmReOpenWO::frmReOpenWO() : ui::Form("frmReOpenWO") {
    Caption = ReOpenTitle;
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(9735, 4080);
    Use(ui::SavedState | ui::GlobalKeys);
    MaxButton = false;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1000;
    lay.ShownFields({{&lblName, "Name", &custname},
                     {&lblSpouse, "Spouse", &spousename},
                     {&lblAddress, "Address", &address},
                     {nullptr, "", &citystatezip},
                     {&lblPhones, "Phone(s)", &phonenumbers},
                     {&lblTaxId, "Tax ID #", &tax_id_number},
                     {&lblVehicle, "Vehicle", &yearmakemodel},
                     {nullptr, "", &licvin},
                     {nullptr, "", &engmiles},
                     {&lblSalesperson, "Salesperson", &salesperson},
                     {&lblComment, "Comment", &paymentcomment}},
                    4200);
    lay.NextColumn();
    lay.ShownFields({{&lblNumber, "Workorder #", &workorder_number},
                     {&lblType, "Type", &workorder_type},
                     {&lblStatus, "Status", &status},
                     {&lblDate, "Date", &status_date},
                     {&lblDone, "Done", &done},
                     {&lblMethod, "Method", &method},
                     {&lblPricing, "Pricing", &pricing},
                     {&lblTotal, "Total", &total1},
                     {&lblTax, "Tax", &wo_po_tax},
                     {&lblBalance, "Bal Due", &total2}},
                    1300);
    for (ui::TextBox* b : {&total1, &wo_po_tax, &total2}) b->Alignment = ui::vbRightJustify;

    Frame1.Caption = "New Workorder Status";
    optOpen.Caption = "Open";
    optClosed.Caption = "Closed";
    optPaid.Caption = "Paid";
    optOnAcct.Caption = "On Account";
    // The shared frame makes the four options one group, so choosing one clears the others.
    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAcct}) o->Container = &Frame1;
    cmdOK.UseRole(common::OkRole.WithTip("Save Changes <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    ui::Layout inFrame(Frame1);
    inFrame.Space(60);
    for (ui::OptionButton* o : {&optOpen, &optClosed, &optPaid, &optOnAcct}) inFrame.Wide(*o, 1700, 285);
    inFrame.Fit();
    lay.NextColumn();
    lay.Wide(Frame1, Frame1.Width, Frame1.Height);
    lay.Space(240);
    cmdOK.Width = cmdCancel.Width = 975;
    lay.Across({&cmdOK, &cmdCancel});
    lay.Fit();
    // Tab goes through the order's figures first and the customer and vehicle afterwards, unlike
    // the layout, which starts with the customer column.
    TabOrder({&workorder_number, &workorder_type, &status, &status_date, &done, &method, &total1, &wo_po_tax, &total2,
              &pricing, &paymentcomment, &salesperson, &custname, &spousename, &address, &citystatezip, &phonenumbers,
              &tax_id_number, &yearmakemodel, &licvin, &engmiles, &optOpen, &optClosed, &optPaid, &optOnAcct, &cmdOK,
              &cmdCancel});
}

// Fills the boxes from CurrWo at the moment of loading; later changes to CurrWo do not reach the
// screen.
void frmReOpenWO::Form_Load() {
    // Starts as not confirmed, so closing the window without either button has the same result as
    // Cancel.
    OkPressed = false;
    const WorkOrders::WorkorderRec& wo = CurrWo;
    const auto& c = wo.Customer;
    const auto& v = wo.Vehicle;
    workorder_number.SetText(common::SixDigits(wo.WorkorderNumber));
    workorder_type.SetText(TrimNull(wo.Type));
    status.SetText(TrimNull(wo.Status));
    // Date[0] belongs to the current status and Date[1] is the day the work was done.
    status_date.SetText(DateText(wo.Totals.Date[0]));
    done.SetText(DateText(wo.Totals.Date[1]));
    method.SetText(MethodWord(wo.Totals.PaymentMethod));
    total1.SetText(common::GroupedCents(wo.Totals.WorkorderTotal));
    wo_po_tax.SetText(common::GroupedCents(wo.Totals.WorkorderTax));
    // A paid order shows 0.00 whatever its Balance field holds.
    total2.SetText(TrimNull(wo.Status) == "PAID" ? "0.00" : common::GroupedCents(wo.Balance));
    pricing.SetText(TrimNull(wo.Pricing));
    paymentcomment.SetText(TrimNull(wo.PaymentComment));
    salesperson.SetText(TrimNull(c.Salesperson));
    custname.SetText(TrimNull(c.Firstname) + " " + TrimNull(c.Lastname));
    std::string spouse = TrimNull(c.Spouse);
    // The spouse's last name is added only where it differs: for customer Smith, spouse Ann Smith
    // appears as "Ann" and Ann Jones as "Ann Jones".
    if (TrimNull(c.SpouseLastname) != TrimNull(c.Lastname)) spouse += " " + TrimNull(c.SpouseLastname);
    spousename.SetText(spouse);
    address.SetText(TrimNull(c.Address));
    citystatezip.SetText(TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip));
    const std::string home = TrimNull(c.HomePhone), work = TrimNull(c.WorkPhone), ext = TrimNull(c.WorkExt);
    // A work number equal to the home number is shown once. Home 555-0100, the same at work and
    // extension 12 give "555-0100 Ext. 12".
    phonenumbers.SetText(Joined({home, work != home ? work : std::string(), Labelled("Ext. ", ext)}));
    tax_id_number.SetText(TrimNull(c.TaxIDNumber));
    yearmakemodel.SetText(Joined({TrimNull(v.Year), TrimNull(v.Make), TrimNull(v.Model)}));
    const std::string licence = Joined({TrimNull(v.LicenseNumber), TrimNull(v.State)});
    licvin.SetText(Joined({Labelled(common::VavozVersion ? "Unit: " : "Lic: ", licence), Labelled("VIN: ", TrimNull(v.VIN))}));
    // Mileage 0 is treated as not recorded and is left out together with its label.
    engmiles.SetText(Joined({Labelled("Eng: ", TrimNull(v.EngineSize)), Labelled("Tran: ", TrimNull(v.Transmission)),
                             Labelled("Miles:", v.Mileage ? std::to_string(v.Mileage) : std::string())}));
    // Preselects the present status. A word outside these four selects nothing here.
    const std::string word = TrimNull(wo.Status);
    if (word == "OPEN") optOpen.SetValue(true);
    else if (word == "CLOSED") optClosed.SetValue(true);
    else if (word == "PAID") optPaid.SetValue(true);
    else if (word == "ON ACCT") optOnAcct.SetValue(true);
}

// Returns the same words that Form_Load compares with, so the result can be checked directly
// against the status box.
std::string frmReOpenWO::ChosenStatus() const {
    if (optOpen.Value()) return "OPEN";
    if (optClosed.Value()) return "CLOSED";
    if (optPaid.Value()) return "PAID";
    if (optOnAcct.Value()) return "ON ACCT";
    return "";
}

// Choosing the status the order already has is reported and then treated like Cancel: the dialog
// closes, but OkPressed is false and the caller changes nothing.
void frmReOpenWO::cmdOK_Click() {
    OkPressed = true;
    if (basic::Trim(status.Text()) == ChosenStatus()) {
        OkPressed = false;
        ui::MsgBox("Status not changed.", ui::vbInformation | ui::vbOKOnly, ReOpenTitle);
    }
    Hide();
}

void frmReOpenWO::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

// Shows the order in CurrWo and waits. `status` is written only on true, and the choice is read
// before Unload, while the form's controls are still loaded.
bool ConfirmReopenWo(std::string& status) {
    frmReOpenWO dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    if (ok) status = dialog.ChosenStatus();
    dialog.Unload();
    return ok;
}

} // namespace settings
