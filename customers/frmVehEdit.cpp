// customers/frmVehEdit.cpp -- the vehicle editor.
#include "customers/frmVehEdit.h"

#include <memory>

#include "customers/Customers.h"
#include "customers/frmMakeModel.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DateBox.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Edits one vehicle of the current customer, copying Vehicles::CurrVeh into the boxes with
// VehToForm and back with FormToVeh when Save passes its checks. It writes no file itself: it
// hides and leaves its outcome in Saved. Form_Load fills the make and model lists before the
// record is shown, because showing it selects entries in them. Every edit leads to MarkVehChanged,
// which enables Save and Reset, while filling_ silences that during a list refill. Insert in
// either list opens frmMakeModel, after which the lists are reloaded and the returned pair is
// selected.
constexpr int VehEditMinWidth = 8790;
constexpr int VehEditMinHeight = 4860;

std::string TodayText() { return basic::Format(os::Today(), "mm/dd/yyyy"); }

} // namespace

frmVehEdit::frmVehEdit() : ui::Form("frmVehEdit") {
    Caption = "Vehicle Maintenance";
    UseMinimumSize(VehEditMinWidth, VehEditMinHeight);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    BackColor = 0xB9DAFF; // peach

    lblCustomerNumber.Caption = "Customer Number";
    lblLastname.Caption = "Lastname";
    for (ui::TextBox* b : {&CustomerNumber, &Lastname}) {
        // Both boxes only show the customer, so they cannot be edited and Tab passes them by.
        b->Locked = true;
        b->TabStop = false;
    }
    // The entry boxes: capitals in all but the mileage; a change marks the vehicle changed.
    struct Field { ui::Label* label; const char* caption; ui::TextBox* box; int maxLength; };
    // Each length is one less than the width FormToVeh uses for the same field, such as 12 here
    // and 13 there for the engine size. Change both together, or typed text is cut on saving.
    const Field fields[] = {
        {&lblMileage, "Mileage", &Mileage, 7},
        {&lblDate, "Date", &txtDate, 10},
        {&lblYear, "Year", &Year, 5},
        {&lblEngineSize, "Engine Size", &EngineSize, 12},
        {&lblTransmission, "Transmission", &Transmission, 12},
        {&lblVIN, "VIN", &VIN, 20},
        {&lblLicenseNumber, "License Number", &LicenseNumber, 10},
        {&lblState, "State", &State, 2},
        {&lblComment, "Comment", &VComment[0], 64},
        {nullptr, "", &VComment[1], 64},
        {nullptr, "", &VComment[2], 64},
        {nullptr, "", &VComment[3], 64},
    };
    for (const Field& f : fields) {
        if (f.label) f.label->Caption = f.caption;
        f.box->MaxLength = f.maxLength;
        f.box->UpperCase = f.box != &Mileage;
        // Mileage and txtDate get handlers of their own further down, which replace this one and
        // so must call MarkVehChanged themselves.
        f.box->Change = [this] { MarkVehChanged(); };
        f.box->UseF1Empties();
    }
    Mileage.ToolTipText = "Leave 0 until accurate mileage determined.";
    Label2.Caption = "New veh. mileage usually 0";
    lblMake.Caption = "Make";
    lblModel.Caption = "Model";
    for (ui::ComboBox* list : {&Make, &Model}) {
        list->Style = 2;
        list->Sorted = true;
        list->KeyDown = [this](int& KeyCode, int) { List_KeyDown(KeyCode); };
    }
    Make.ToolTipText = "Select Make (or press <Insert> to edit list)";
    Model.ToolTipText = "Select Model (or press <Insert> to update list)";
    // Runs after BackColor is set, so the captions blend into the form.
    for (ui::Control* c : Controls())
        if (c->kind() == ui::Kind::Label) c->BackColor = BackColor;

    btnCleanVIN.UseRole({.Caption = "Clean", .ToolTipText = "Clean the VIN Number", .Graphical = true,
                         .BackColor = 0xC0FFFF /* light yellow */},
                        [this] { btnCleanVIN_Click(); });
    cmdSave.UseRole(common::SaveRole.WithColour(0x80FF80 /* light green */).WithKeyWhileDisabled(), [this] { cmdSave_Click(); });
    cmdReset.UseRole(common::ResetRole.WithColour(0xC0C0C0 /* grey */).WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithColour(common::CancelRed), [this] { cmdCancel_Click(); });
    cmdCancel.ForeColor = 0xFFFFFF;
    // Leaving a bad date for Cancel is allowed: the date check runs only for the boxes.
    cmdCancel.CausesValidation = false;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1560;
    lay.Row(lblCustomerNumber, CustomerNumber, 900);
    lay.Row(lblMileage, Mileage, 1000);
    lay.Row(Label2, 2400);
    lay.Row(lblDate, txtDate, 1300);
    lay.Row(lblYear, Year, 800);
    lay.Row(lblMake, Make, 2600);
    lay.Row(lblModel, Model, 2600);
    lay.Row(lblEngineSize, EngineSize, 1700);
    lay.Row(lblTransmission, Transmission, 1700);
    lay.NextColumn();
    lay.CaptionWidth = 1335;
    lay.Row(lblLastname, Lastname, 2600);
    lay.Row(lblVIN, VIN, 2600);
    lay.Row(btnCleanVIN, 735);
    lay.Row(lblLicenseNumber, LicenseNumber, 1500);
    lay.Row(lblState, State, 500);
    lay.Row(lblComment, VComment[0], 3300);
    for (int i = 1; i < 4; ++i) lay.Row(VComment[i], 3300);
    lay.Buttons({&cmdSave, &cmdReset, &cmdCancel});
    lay.Fit();
    // Fit sizes the window to its contents, which may come out below the minimum.
    if (Width() < VehEditMinWidth) SetWidth(VehEditMinWidth);
    if (Height() < VehEditMinHeight) SetHeight(VehEditMinHeight);

    // Tab and Enter order: Mileage, Date, Year, Make, Model, Engine Size, Transmission,
    // VIN, License Number, State, Comment 1 to 4 (Enter goes back to Mileage), then the
    // buttons. Enter leaves the date only for a date, and the mileage after its check.
    TabOrder({&Mileage, &txtDate, &Year, &Make, &Model, &EngineSize, &Transmission, &VIN, &LicenseNumber, &State,
              &VComment[0], &VComment[1], &VComment[2], &VComment[3], &btnCleanVIN, &cmdSave, &cmdReset, &cmdCancel});
    UseEnterMovesOn({&Year, &Make, &Model, &EngineSize, &Transmission, &VIN, &LicenseNumber, &State, &VComment[0],
                     &VComment[1], &VComment[2], &VComment[3], &Mileage});
    // The answer is always true, so a mileage never holds Enter back; the check may only change
    // the date.
    Mileage.UseEnterMovesOn(&txtDate, [this] {
        MileageLeaveCheck();
        return true;
    });
    txtDate.UseEnterMovesOn(&Year, [this] { return DateLeaveCheck(); });
    Mileage.Change = [this] {
        mileageChanged_ = true;
        MarkVehChanged();
    };
    // Covers leaving by mouse or Tab. When Enter has already run the check, mileageChanged_ is
    // false and this second call does nothing.
    Mileage.LostFocus = [this] { MileageLeaveCheck(); };
    txtDate.Change = [this] {
        // An asterisk is a shortcut for today. The text put in its place is not an asterisk, so
        // the replacement cannot repeat itself.
        if (txtDate.Text() == "*") txtDate.SetText(TodayText());
        MarkVehChanged();
    };
    // A refused date keeps the focus in the box.
    txtDate.Validate = [this](bool& Cancel) { Cancel = !DateLeaveCheck(); };
    Make.Click = [this] { Make_Click(); };
    Model.Click = [this] { Model_Click(); };
}

void frmVehEdit::Form_Load() {
    if (VavozVersion()) lblLicenseNumber.Caption = "Unit Number";
    // Must come before VehToForm, which selects the make and model in these lists.
    LoadMakeModelLists();
    VehToForm();
    Label2.Visible = IsNew;
}

void frmVehEdit::Form_Activate() {
    // True when the caption starts with "Convert"; Save is then available without an edit. Testing
    // that Save is still disabled keeps later activations from pulling the focus back to Mileage.
    if (Caption.rfind("Convert", 0) == 0 && !cmdSave.Enabled) {
        cmdSave.Enabled = true;
        if (Visible()) Mileage.SetFocus();
    }
}

void frmVehEdit::FillModels(const std::string& make) {
    Model.Clear();
    if (make.empty()) {
        // With no make chosen the list holds a single blank entry, so it is not empty.
        Model.AddItem(" ");
        return;
    }
    for (const common::ModelEntry& m : common::ModelTable)
        if (basic::Trim(m.MakeName) == make) Model.AddItem(basic::Trim(m.ModelName));
}

void frmVehEdit::LoadMakeModelLists() {
    common::LoadMakes();
    // While this is set, Make_Click and MarkVehChanged return at once, so refilling the lists does
    // not count as an edit by the operator.
    filling_ = true;
    Make.Clear();
    for (const common::MakeEntry& m : common::MakeTable) Make.AddItem(basic::Trim(m.Name));
    FillModels(common::TrimNull(Vehicles::CurrVeh.Make));
    filling_ = false;
}

// Selecting an entry in Make runs Make_Click, which refills Model, so callers select the make
// before the model. With addMissing, a name that is not in the list is added to it, so a vehicle
// whose make has since been deleted still shows it. Without it, an unknown name leaves the
// selection as it was.
void frmVehEdit::SelectEntry(ui::ComboBox& list, const std::string& text, bool addMissing) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (basic::Trim(list.List(i)) == text) {
            list.SetListIndex(i);
            return;
        }
    }
    if (addMissing && !text.empty()) {
        list.AddItem(text);
        list.SetListIndex(list.NewIndex());
    }
}

void frmVehEdit::VehToForm() {
    const CustRec& c = CurrCust.Record;
    CustomerNumber.SetText(common::SixDigits(c.CustomerNumber));
    Lastname.SetText(common::TrimNull(c.Lastname));
    if (IsNew) {
        Vehicles::InitVehRec();
        Mileage.SetText("");
        txtDate.SetText(TodayText());
        for (ui::TextBox* b : {&Year, &EngineSize, &Transmission, &VIN, &LicenseNumber}) b->SetText("");
        for (ui::TextBox* b : VComment.Elements()) b->SetText("");
        State.SetText(common::TrimNull(c.State));
        if (Make.ListCount() > 0) {
            // Selecting the make refills Model, so its count is tested only afterwards.
            Make.SetListIndex(0);
            if (Model.ListCount() > 0) Model.SetListIndex(0);
        }
    } else {
        const Vehicles::VehRec& v = Vehicles::CurrVeh;
        // A mileage of 0 is shown as blank; cmdSave_Click turns the blank back into 0.
        Mileage.SetText(v.Mileage == 0 ? "" : basic::Format(v.Mileage, "#"));
        // A stored date outside 1 to 999999 is not converted, and today's date is shown instead.
        txtDate.SetText(v.Date >= 1 && v.Date <= 999999 ? basic::Format(common::DateFromFile(v.Date), "mm/dd/yyyy")
                                                        : TodayText());
        Year.SetText(common::TrimNull(v.Year));
        EngineSize.SetText(common::TrimNull(v.EngineSize));
        Transmission.SetText(common::TrimNull(v.Transmission));
        VIN.SetText(common::TrimNull(v.VIN));
        LicenseNumber.SetText(common::TrimNull(v.LicenseNumber));
        State.SetText(common::TrimNull(v.State));
        for (int i = 0; i < 4; ++i) VComment[i].SetText(common::TrimNull(v.VComment[static_cast<size_t>(i)]));
        // Clearing the selection first makes the next one a change even when Reset shows the same
        // make again, so the models are refilled.
        Make.SetListIndex(-1);
        SelectEntry(Make, common::TrimNull(v.Make), true);
        const std::string model = common::TrimNull(v.Model);
        if (!model.empty()) SelectEntry(Model, model, true);
    }
    // This has to stay last: filling the boxes above ran their Change handlers, which enabled the
    // buttons and set mileageChanged_. If that flag stayed set, leaving Mileage would replace the
    // vehicle's date with today's.
    cmdCancel.Caption = "Close";
    cmdSave.Enabled = false;
    cmdReset.Enabled = false;
    mileageChanged_ = false;
}

void frmVehEdit::MarkVehChanged() {
    if (filling_) return;
    cmdCancel.Caption = "Cancel";
    cmdSave.Enabled = true;
    cmdReset.Enabled = true;
}

void frmVehEdit::Make_Click() {
    if (filling_) return;
    FillModels(basic::Trim(Make.Text()));
    MarkVehChanged();
}

void frmVehEdit::Model_Click() {
    // Selecting the model the record already holds is no change, so picking it again does not
    // enable Save.
    if (basic::Trim(Model.Text()) != common::TrimNull(Vehicles::CurrVeh.Model)) MarkVehChanged();
}

bool frmVehEdit::DateLeaveCheck() {
    const std::optional<double> serial = common::TypedDate(txtDate.Text());
    if (!serial) {
        ui::MsgBox("Invalid date!", ui::vbOKOnly, "");
        return false;
    }
    const std::string formatted = basic::Format(*serial, "mm/dd/yyyy");
    // Writing the text back runs Change and marks the vehicle changed, so a date already in this
    // form is left alone. Merely passing through the box therefore does not enable Save.
    if (formatted != txtDate.Text()) txtDate.SetText(formatted);
    return true;
}

void frmVehEdit::MileageLeaveCheck() {
    // A new mileage counts as read today, so the date follows it, once for each change. A date
    // typed after that stays.
    if (!mileageChanged_) return;
    txtDate.SetText(TodayText());
    mileageChanged_ = false;
}

// Insert in the make or model list opens the makes-and-models window.
void frmVehEdit::List_KeyDown(int& KeyCode) {
    if (KeyCode != ui::vbKeyInsert) return;
    KeyCode = 0;
    EditMakesAndModels();
}

void frmVehEdit::EditMakesAndModels() {
    auto window = std::make_unique<frmMakeModel>();
    window->InMake = Make.Text();
    window->InModel = Model.Text();
    window->Show(ui::vbModal);
    // Read before Unload, while the window still holds its results.
    keptMake_ = window->OutMake;
    keptModel_ = window->OutModel;
    window->Unload();
    window.reset();
    // The window may have added or deleted entries, so the lists are read again before anything is
    // selected in them.
    LoadMakeModelLists();
    SelectMakeModel();
}

void frmVehEdit::SelectMakeModel() {
    // Names that were typed in the window but never added are not put in the list, unlike those of
    // a stored vehicle.
    SelectEntry(Make, keptMake_, false);
    if (!keptModel_.empty()) SelectEntry(Model, keptModel_, false);
    MarkVehChanged();
}

// Expects checked boxes: the conversions of mileage and date rely on cmdSave_Click having tested
// both.
void frmVehEdit::FormToVeh() {
    Vehicles::VehRec& v = Vehicles::CurrVeh;
    v.CustomerNumber = CurrCust.Record.CustomerNumber;
    v.Mileage = basic::CLng(basic::CDbl(Mileage.Text()));
    int32_t serial = static_cast<int32_t>(basic::CDate(basic::Trim(txtDate.Text())));
    v.Date = common::DateToFile(serial);
    // The width counts one place beyond the text, so a width of 3 keeps two characters of the
    // state.
    auto text = [](const std::string& s, size_t width) { return basic::Left(basic::Trim(s), static_cast<long>(width - 1)); };
    v.Make = text(Make.Text(), 21);
    v.Model = text(Model.Text(), 21);
    v.Year = text(Year.Text(), 6);
    v.EngineSize = text(EngineSize.Text(), 13);
    v.Transmission = text(Transmission.Text(), 13);
    v.VIN = common::TrimNull(Vehicles::CleanVin(text(VIN.Text(), 21), false));
    v.LicenseNumber = text(LicenseNumber.Text(), 11);
    v.State = text(State.Text(), 3);
    for (size_t i = 0; i < 4; ++i) v.VComment[i] = text(VComment[static_cast<int>(i)].Text(), 65);
    // The first mileage other than 0 is kept as the original, with its date. Saving 12000 and
    // later 15000 leaves OrigMileage at 12000; saving 0 clears both, and the next reading starts
    // afresh.
    if (v.Mileage != 0) {
        if (v.OrigMileage == 0) v.OrigMileage = v.Mileage;
        if (v.OrigDate == 0) v.OrigDate = v.Date;
    } else {
        v.OrigMileage = 0;
        v.OrigDate = 0;
    }
}

void frmVehEdit::cmdSave_Click() {
    if (basic::Trim(Mileage.Text()).empty()) Mileage.SetText("0");
    if (!basic::IsNumeric(Mileage.Text())) {
        ui::MsgBox("Invalid mileage - must be numeric.", ui::vbOKOnly, Caption);
        return;
    }
    const double miles = basic::CDbl(Mileage.Text());
    // These are the limits of a 32-bit integer, tested on the double before FormToVeh narrows it
    // with CLng. Seven plain digits stay well inside them.
    if (miles < -2147483648.0 || miles > 2147483647.0) {
        ui::MsgBox("Invalid mileage - must be numeric.", ui::vbOKOnly, Caption);
        return;
    }
    // DateLeaveCheck shows its own message. It comes before FormToVeh, so a refused save leaves
    // CurrVeh untouched.
    if (!DateLeaveCheck()) return;
    FormToVeh();
    Saved = true;
    Hide();
}

void frmVehEdit::cmdReset_Click() {
    // Typing does not touch CurrVeh, so an existing vehicle gets its stored values back, and a new
    // one returns to its starting values.
    VehToForm();
    if (Visible()) Mileage.SetFocus();
}

void frmVehEdit::cmdCancel_Click() {
    Saved = false;
    Hide();
}

void frmVehEdit::btnCleanVIN_Click() {
    const std::string vin = basic::Trim(VIN.Text());
    if (vin.empty()) return;
    // Setting the text runs Change, so cleaning counts as an edit and can be undone with Reset.
    VIN.SetText(common::TrimNull(Vehicles::CleanVin(vin, true)));
}

} // namespace customers
