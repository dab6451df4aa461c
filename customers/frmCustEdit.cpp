// customers/frmCustEdit.cpp -- the customer editor.
#include "customers/frmCustEdit.h"

#include <algorithm>

#include "customers/Customers.h"
#include "customers/VehicleMaintenance.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/ShellServices.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "stores/Customers.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// The smallest window size, in twips. It is given to the form as its minimum and applied again
// after the layout is fitted, because Fit may leave the window smaller.
constexpr int CustEditMinWidth = 7950;
constexpr int CustEditMinHeight = 5325;
// Salesperson names are compared and stored by this many characters. CustToForm and SalespersonOf
// must use the same width, or a saved name would not find its list entry again.
constexpr int SalespersonNameWidth = 30;

// Brings a string to exactly n characters: a short one gets trailing blanks, a longer one is cut.
// Padded("AB", 4) gives "AB" and two blanks, Padded("ABCDE", 4) gives "ABCD".
std::string Padded(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

// The salesperson part of a list entry: its first 30 characters, trimmed.
std::string SalespersonOf(const std::string& entry) {
    return basic::Trim(basic::Left(entry, SalespersonNameWidth));
}

} // namespace

frmCustEdit::frmCustEdit() : ui::Form("frmCustEdit") {
    Caption = "Customer Maintenance";
    UseMinimumSize(CustEditMinWidth, CustEditMinHeight);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);

    // One row for each editable text box, so that all of them get the same font, change tracking
    // and key handling. The e-mail address and the comment are the two that keep their letter
    // case.
    struct FieldDef { ui::Label* label; const char* caption; ui::TextBox* box; int maxLength; bool upper; };
    const FieldDef fields[] = {
        {&lblLastname, "Lastname", &Lastname, 20, true},
        {&lblFirstname, "Firstname", &Firstname, 20, true},
        {&lblSpouse, "Spouse", &Spouse, 20, true},
        {&lblSpouseLastname, "Spouse Lastname", &SpouseLastname, 20, true},
        {&lblAddress, "Address", &Address, 32, true},
        {&lblCity, "City", &City, 20, true},
        {&lblState, "State", &State, 2, true},
        {&lblZip, "Zip", &Zip, 10, true},
        {&lblTaxID, "Tax ID #", &TaxID, 20, true},
        {&lblHome, "Home", &Home, 14, true},
        {&lblWork, "Work", &Work, 14, true},
        {&lblExt, "Ext", &Ext, 5, true},
        {&lblOther, "Other", &Other, 14, true},
        {&lblEmail, "Email Address", &txtEmailAddress, 255, false},
        {&lblComment, "Comment", &Comment, 46, false},
    };
    for (const FieldDef& f : fields) {
        f.label->Caption = f.caption;
        f.box->MaxLength = f.maxLength;
        f.box->UpperCase = f.upper;
        f.box->Font.Name = "Courier New";
        f.box->Font.Size = 9;
        // Typing in any of these boxes marks the record as changed. SaveCustomer relies on that
        // mark to decide whether an existing customer is written.
        f.box->Change = [this] { MarkCustChanged(); };
        f.box->UseF1Empties();
    }
    lblCustomerNumber.Caption = "Customer Number";
    lblDate.Caption = "Date";
    // These two are for display: CustToForm fills them and FormToCust does not read them back, so
    // they are locked and left out of the tab order.
    for (ui::TextBox* b : {&CustomerNumber, &Date}) {
        b->Locked = true;
        b->TabStop = false;
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    lblPricingLevel.Caption = "Pricing Level";
    // Style 2 is a drop-down list without free text, so ListIndex alone tells what was chosen. The
    // same holds for the salesperson list below.
    PricingLevel.Style = 2;
    lblSalesperson.Caption = "Salesperson";
    EmpList.Style = 2;
    EmpList.Font.Name = "Courier New";
    EmpList.Font.Size = 9;
    Check1.Caption = "Active Employees Only";
    // Set before Check1.Click is attached further down, so this default does not run Check1_Click.
    Check1.SetValue(ui::vbChecked);

    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithCaption("Close"), [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    cmdVehicles.UseRole({.Caption = "&Vehicles", .ToolTipText = "Edit Vehicles <Alt+V>"}, [this] { cmdVehicles_Click(); });
    cmdPrev.UseRole({.Caption = "Prev", .ToolTipText = "Previous record <PgUp>"}, [this] { cmdPrev_Click(); });
    cmdNext.UseRole({.Caption = "Next", .ToolTipText = "Next record <PgDn>"}, [this] { cmdNext_Click(); });
    cmdSendEmail.UseRole(ui::ButtonRole{}.WithCaption("Send"), [this] { cmdSendEmail_Click(); });

    const int cw = 112; // a Courier New 9 pt character, in twips
    // The width of a box for a number of characters, with 150 twips added for the border: w(20) is
    // 20 * 112 + 150 = 2390.
    auto w = [cw](int chars) { return chars * cw + 150; };
    ui::Layout lay(*this);
    lay.CaptionWidth = 1560;
    lay.Row(lblCustomerNumber, CustomerNumber, w(6));
    lay.Row(lblDate, Date, w(10));
    lay.Row(lblLastname, Lastname, w(20));
    lay.Row(lblFirstname, Firstname, w(20));
    lay.Row(lblSpouse, Spouse, w(20));
    lay.Row(lblSpouseLastname, SpouseLastname, w(20));
    lay.Row(lblAddress, Address, w(32));
    lay.Row(lblCity, City, w(20));
    lay.Row(lblState, State, w(2));
    lay.Row(lblZip, Zip, w(10));
    lay.NextColumn();
    lay.CaptionWidth = 1200;
    lay.Row(lblPricingLevel, PricingLevel, 1800);
    lay.Row(lblTaxID, TaxID, w(20));
    lay.Row(lblHome, Home, w(14));
    lay.Row(lblWork, Work, w(14));
    lay.Row(lblExt, Ext, w(5));
    lay.Row(lblOther, Other, w(14));
    lay.Row(lblEmail, txtEmailAddress, w(20));
    lay.Row(cmdSendEmail, 735);
    lay.Row(lblSalesperson, EmpList, w(24));
    lay.Row(Check1, 2300);
    lay.Row(lblComment, Comment, w(24));
    lay.Buttons({&cmdSave, &cmdReset, &cmdPrev, &cmdNext, &cmdVehicles, &cmdCancel});
    lay.Fit();
    if (Width() < CustEditMinWidth) SetWidth(CustEditMinWidth);
    if (Height() < CustEditMinHeight) SetHeight(CustEditMinHeight);

    // Tab order: the fields, then the buttons; Enter moves on in the field order, from
    // Comment back to Lastname.
    TabOrder({&Lastname, &Firstname, &Spouse, &SpouseLastname, &Address, &City, &State, &Zip, &PricingLevel, &TaxID,
              &Home, &Work, &Ext, &Other, &txtEmailAddress, &EmpList, &Comment, &cmdSave, &cmdCancel, &cmdReset,
              &cmdVehicles, &cmdPrev, &cmdNext, &cmdSendEmail, &Check1});
    UseEnterMovesOn({&Lastname, &Firstname, &Spouse, &SpouseLastname, &Address, &City, &State, &Zip,
                     &PricingLevel, &TaxID, &Home, &Work, &Ext, &Other, &txtEmailAddress, &EmpList, &Comment,
                     &Lastname});
    PricingLevel.Change = [this] { MarkCustChanged(); };
    PricingLevel.Click = [this] { MarkCustChanged(); };
    EmpList.Click = [this] { MarkCustChanged(); };
    // Letters typed into the salesperson list are capitals, as in the upper-case boxes.
    EmpList.KeyPress = [](int& KeyAscii) { KeyAscii = static_cast<unsigned char>(basic::UCaseChar(static_cast<char>(KeyAscii))); };
    Check1.Click = [this] { Check1_Click(); };
}

// Fills both lists before CustToForm, which looks the customer's pricing level and salesperson up
// in them. With an empty price list every level would be out of range and nothing would be
// selected.
void frmCustEdit::Form_Load() {
    if (!FillSalespersonList())
        ui::MsgBox("Could not access employee master file!", ui::vbExclamation, Caption);
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    PricingLevel.Clear();
    for (const std::string& name : WorkOrders::PriceLevelNames) PricingLevel.AddItem(name);
    CustToForm();
    // A new customer has no line in the search result to step from, so Prev and Next stay off.
    if (IsNew) {
        cmdPrev.Enabled = false;
        cmdNext.Enabled = false;
    } else {
        SetPrevNextButtons();
    }
    cmdVehicles.Visible = !WoCustSelect;
}

// WoCustSelect may have changed since the form was loaded, so the button's visibility is set again
// at each activation.
void frmCustEdit::Form_Activate() { cmdVehicles.Visible = !WoCustSelect; }

// The salesperson list: " None" first. The employee file belongs to payroll, which this
// program does not read yet; the stored salesperson of each customer is added when the
// record is shown, so that saving keeps it.
bool frmCustEdit::FillSalespersonList() {
    EmpList.Clear();
    EmpList.AddItem(" None");
    return true;
}

// Shows CurrCust in the fields and starts a new round of change tracking. Form_Load, Reset and
// StepTo all come through here, so whatever must be fresh for each record belongs in this method.
void frmCustEdit::CustToForm() {
    const CustRec& r = CurrCust.Record;
    CustomerNumber.SetText(common::SixDigits(r.CustomerNumber));
    Date.SetText(r.Date != 0 ? basic::Format(common::DateFromFile(r.Date), "mm/dd/yyyy") : "");
    Lastname.SetText(r.Lastname);
    Firstname.SetText(r.Firstname);
    Spouse.SetText(r.Spouse);
    SpouseLastname.SetText(r.SpouseLastname);
    Address.SetText(r.Address);
    City.SetText(r.City);
    State.SetText(r.State);
    Zip.SetText(r.Zip);
    // The stored level is the position in the list. One outside the list selects nothing, as an
    // index past the end must not be set.
    if (r.PricingLevel >= 0 && r.PricingLevel < PricingLevel.ListCount()) PricingLevel.SetListIndex(r.PricingLevel);
    else PricingLevel.SetListIndex(-1);
    TaxID.SetText(r.TaxIDNumber);
    Home.SetText(r.HomePhone);
    Work.SetText(r.WorkPhone);
    Ext.SetText(r.WorkExt);
    Other.SetText(r.OtherPhone);
    txtEmailAddress.SetText(CurrCust.EmailAddress);
    if (IsNew) {
        if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
        cmdVehicles.Enabled = false;
    } else {
        cmdVehicles.Enabled = true;
        // Both sides are padded to 30 characters before comparing, so trailing blanks or nulls in
        // the record do not matter.
        const std::string stored = Padded(common::TrimNull(r.Salesperson), SalespersonNameWidth);
        int found = -1;
        for (int i = 0; i < EmpList.ListCount() && found < 0; ++i)
            if (Padded(basic::Left(EmpList.List(i), SalespersonNameWidth), SalespersonNameWidth) == stored) found = i;
        // No salesperson, or the list's own " None": the first entry.
        if (found < 0 && EmpList.ListCount() > 0 && (basic::Trim(stored).empty() || basic::Trim(stored) == "None")) found = 0;
        // A name the list lacks is added, so that saving keeps it. "SMITH" becomes an entry of 31
        // characters whose first 30 match the padded stored name, so the next customer with that
        // salesperson finds it and no second entry is added.
        if (found < 0) {
            EmpList.AddItem(Padded(basic::Trim(stored), 31));
            found = EmpList.NewIndex();
        }
        if (found >= 0) EmpList.SetListIndex(found);
    }
    Comment.SetText(r.Comment);
    // This has to come after the fields are filled: a change handler that ran meanwhile has called
    // MarkCustChanged, and the freshly shown record must count as unchanged.
    Dirty = false;
    cmdCancel.Caption = "Close";
    cmdReset.Enabled = false;
}

// The reverse of CustToForm. Texts are trimmed on the way, and the customer number and date keep
// the values already in CurrCust. Nothing is written to the store here; SaveCustomer does that
// next.
void frmCustEdit::FormToCust() {
    CustRec& r = CurrCust.Record;
    auto text = [](const ui::TextBox& b) { return basic::Trim(b.Text()); };
    r.Lastname = text(Lastname);
    r.Firstname = text(Firstname);
    r.Spouse = text(Spouse);
    r.SpouseLastname = text(SpouseLastname);
    r.Address = text(Address);
    r.City = text(City);
    r.State = text(State);
    r.Zip = text(Zip);
    r.PricingLevel = static_cast<int16_t>(PricingLevel.ListIndex());
    r.TaxIDNumber = text(TaxID);
    r.HomePhone = text(Home);
    r.WorkPhone = text(Work);
    r.WorkExt = text(Ext);
    r.OtherPhone = text(Other);
    // The " None" entry is stored as "None", without its leading blank, and therefore does not
    // match the entry by comparison. CustToForm has a separate test that turns it back into the
    // first entry.
    r.Salesperson = EmpList.ListIndex() >= 0 ? SalespersonOf(EmpList.List(EmpList.ListIndex())) : "";
    r.Comment = text(Comment);
    CurrCust.EmailAddress = text(txtEmailAddress);
}

bool frmCustEdit::SaveCustomer() {
    // The customer tags are loaded if no search has done so yet, before WriteCustomer is called.
    if (CustTagCache.empty()) LoadCustomerTags();
    FormToCust();
    if (Dirty || (IsNew && WoCustSelect)) return WriteCustomer();
    return true;
}

// "Cancel" tells the user that closing now drops changes, while "Close" stands for nothing to
// lose. Reset is offered only while there is something to undo.
void frmCustEdit::MarkCustChanged() {
    Dirty = true;
    cmdCancel.Caption = "Cancel";
    cmdReset.Enabled = true;
}

void frmCustEdit::SetPrevNextButtons() {
    // Null when the editor was opened outside the search or the search window does not exist; both
    // buttons are then turned off.
    const ui::ListBox* list = NoList || !CustSearchForm ? nullptr : &CustSearchForm->CustList;
    if (!list) {
        cmdPrev.Enabled = false;
        cmdNext.Enabled = false;
        return;
    }
    // With five lines, Next is off at index 4 and Prev at index 0. An empty list has index -1 and
    // count 0, which turns both off.
    cmdNext.Enabled = list->ListIndex() < list->ListCount() - 1;
    cmdPrev.Enabled = list->ListIndex() > 0;
}

void frmCustEdit::cmdSave_Click() {
    if (!SaveCustomer()) {
        // The store has said why; the changes stay in the fields to be saved again.
        ui::MsgBox("The customer was not saved.", ui::vbExclamation, Caption);
        return;
    }
    // The flags are set before Hide, so they are final when the window disappears. The form is
    // hidden and not unloaded here, so its members can still be read afterwards.
    Saved = true;
    Dirty = false;
    cmdCancel.Caption = "Close";
    IsNew = false;
    cmdVehicles.Visible = true;
    Hide();
}

void frmCustEdit::cmdCancel_Click() {
    if (IsNew) Saved = false;
    IsNew = false;
    cmdVehicles.Visible = true;
    Hide();
}

// Refills the fields from CurrCust in memory; the record is not read from the store again.
void frmCustEdit::cmdReset_Click() {
    CustToForm();
    if (Visible()) Lastname.SetFocus();
}

// Moves by delta lines in the search window's list, -1 for Prev and 1 for Next. Unsaved changes
// are settled first, because ReadCustomer replaces the record in CurrCust. Answering No continues,
// and CustToForm then overwrites the fields.
void frmCustEdit::StepTo(int delta) {
    if (Dirty) {
        const int answer = ui::MsgBox("Save changes first?", ui::vbYesNoCancel | ui::vbQuestion, Caption);
        if (answer == ui::vbCancel) return;
        if (answer == ui::vbYes && !SaveCustomer()) {
            ui::MsgBox("The customer was not saved.", ui::vbExclamation, Caption);
            return;
        }
        // Once written, the customer is no longer new, and CustToForm must treat the next record
        // as an existing one.
        if (answer == ui::vbYes) IsNew = false;
    }
    if (!CustSearchForm) return;
    ui::ListBox& list = CustSearchForm->CustList;
    const int target = list.ListIndex() + delta;
    // Stepping past either end does nothing: from index 0, delta -1 gives the target -1.
    if (target < 0 || target >= list.ListCount()) return;
    const int32_t number = CustomerNumberOfLine(list.List(target));
    if (number < 0 || FindCustTag(number) >= CustTagCount()) {
        ui::MsgBox("ERROR: Could not locate customer tag record!", ui::vbCritical, Name + ": Fatal Error");
        return;
    }
    // The selection moves only after the record was read, so on failure the list stays on its
    // former line.
    if (!ReadCustomer()) return;
    list.SetListIndex(target);
    CustToForm();
    SetPrevNextButtons();
}

void frmCustEdit::cmdPrev_Click() { StepTo(-1); }
void frmCustEdit::cmdNext_Click() { StepTo(1); }

// Does nothing while the button is disabled, as for a new customer, or hidden, as when a customer
// is being picked for a work order.
void frmCustEdit::cmdVehicles_Click() {
    if (!cmdVehicles.Enabled || !cmdVehicles.Visible) return;
    VehicleMaintenance();
}

void frmCustEdit::cmdSendEmail_Click() {
    // Takes the address from the box and not from CurrCust, so one just typed can be used before
    // the customer is saved.
    const std::string address = basic::Trim(txtEmailAddress.Text());
    if (address.empty()) {
        ui::Beep();
        return;
    }
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SendEmail(address, "Message from " + common::TrimNull(common::SysRec.company_name), "");
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmCustEdit::Check1_Click() {
    if (!FillSalespersonList()) {
        ui::MsgBox("Could not access employee master file!", ui::vbExclamation, Caption);
        Hide();
    }
}

} // namespace customers
