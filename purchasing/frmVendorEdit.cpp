// purchasing/frmVendorEdit.cpp -- the vendor editor.
#include "purchasing/frmVendorEdit.h"

#include <array>

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "purchasing/frmVendorList.h"
#include "stores/Vendors.h"

namespace purchasing {

namespace {

// Edits or shows the vendor in CurrVendor, one text box to a field, with each box's caption,
// length limit and width taken from a table. VendorToForm fills the boxes and FormToVendor copies
// them back, which happens only on Save or when a step keeps pending changes. Whether cmdSave is
// enabled doubles as the "changes pending" flag: MarkChanged turns it on, VendorToForm turns it
// off, and Cancel and Step ask the user when it is on. Prev and Next move the selection of the
// loaded vendor list, so they do nothing without one.
struct Field {
    const char* caption;
    int maxLength;
    int width;
};

// In the order of the boxes: VendorName, Contact, address, City, State, Zip, Phone1,
// Phone1Ext, Phone2, Phone3, TaxIdNumber.
constexpr std::array<Field, 11> Fields = {{{"Vendor Name", 31, 3375}, {"Contact", 31, 3375}, {"Address", 32, 3375},
                                           {"City", 20, 2295}, {"State", 2, 435}, {"Zip", 10, 1215},
                                           {"Phone", 14, 1575}, {"Ext.", 5, 795}, {"Phone 2", 14, 1575},
                                           {"Phone 3", 14, 1575}, {"Tax Id Number", 20, 2295}}};

} // namespace

frmVendorEdit::frmVendorEdit() : ui::Form("frmVendorEdit") {
    Caption = "Vendor Maintenance";
    UseMinimumSize(5205, 5250);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;

    ui::TextBox* boxes[] = {&VendorName, &Contact, &address, &City, &State, &Zip,
                            &Phone1, &Phone1Ext, &Phone2, &Phone3, &TaxIdNumber};
    ui::Layout lay(*this);
    lay.CaptionWidth = 1215;
    // Fields, boxes and Label1 run in parallel by index: entry 4 is "State" with length 2, and
    // boxes[4] is State. A field added or moved in one must be added or moved in the others, and
    // the label count in the header must keep up.
    for (size_t i = 0; i < Fields.size(); ++i) {
        ui::Label& l = Label1[static_cast<int>(i)];
        l.Caption = Fields[i].caption;
        l.Alignment = ui::vbRightJustify;
        boxes[i]->MaxLength = Fields[i].maxLength;
        lay.Row(l, *boxes[i], Fields[i].width);
        if (i == 0) continue;   // the name is shown, never typed
        // Enter goes on to the next field, round to Contact after the tax number.
        common::SetUpperCase(*boxes[i]);
        boxes[i]->UseF1Empties();
        // The last box has i = 10, and 11 is past the end, so Enter goes to boxes[1], Contact.
        // Index 0 is left out because the name cannot be typed in.
        boxes[i]->UseEnterMovesOn(boxes[i + 1 < Fields.size() ? i + 1 : 1]);
        boxes[i]->Change = [this] { MarkChanged(); };
    }
    // The name is the key by which the vendor is found again in the cache, here and in the vendor
    // list, so it must not change while being edited.
    VendorName.Locked = true;
    VendorName.TabStop = false;

    cmdPrev.UseRole({.Caption = "Prev", .ToolTipText = "Previous record <PgUp>"}, [this] { cmdPrev_Click(); });
    cmdNext.UseRole({.Caption = "Next", .ToolTipText = "Next record <PgDn>"}, [this] { cmdNext_Click(); });
    cmdReset.UseRole(common::ResetRole, [this] { cmdReset_Click(); });
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    for (ui::CommandButton* b : {&cmdPrev, &cmdNext, &cmdReset, &cmdSave, &cmdCancel}) b->Width = 855;
    lay.Buttons({&cmdPrev, &cmdNext, &cmdReset, &cmdSave, &cmdCancel});
    lay.Fit();

    State.KeyPress = [](int& KeyAscii) {
        KeyAscii = basic::UCaseChar(static_cast<char>(KeyAscii));
        if (KeyAscii < 'A' || KeyAscii > 'Z') {
            ui::Beep();
            KeyAscii = 0;
        }
    };
}

void frmVendorEdit::Form_Load() {
    // The boxes are filled first and locked afterwards. Later steps refill them without unlocking,
    // since VendorToForm leaves the boxes' Enabled alone and turns Save and Reset off itself.
    VendorToForm();
    if (ViewOnly) {
        LockFields();
        Caption = "Vendor View";
    }
}

void frmVendorEdit::VendorToForm() {
    const Vendors::VendorRec& v = Vendors::CurrVendor;
    // Setting a box's text can raise Change. With Filling on, MarkChanged ignores that, so a
    // freshly shown vendor does not count as edited.
    Filling = true;
    VendorName.SetText(basic::Trim(v.VendorName));
    Contact.SetText(basic::Trim(v.Contact));
    address.SetText(basic::Trim(v.Address));
    City.SetText(basic::Trim(v.City));
    State.SetText(basic::Trim(v.State));
    Zip.SetText(basic::Trim(v.Zip));
    Phone1.SetText(basic::Trim(v.Phone1));
    Phone1Ext.SetText(basic::Trim(v.Phone1Ext));
    Phone2.SetText(basic::Trim(v.Phone2));
    Phone3.SetText(basic::Trim(v.Phone3));
    TaxIdNumber.SetText(basic::Trim(v.TaxIdNumber));
    Filling = false;
    // Back to the unchanged state: nothing to save or reset, and the last button reads "Close"
    // until MarkChanged makes it "Cancel".
    cmdSave.Enabled = false;
    cmdCancel.Enabled = true;
    cmdCancel.Caption = "Close";
    cmdReset.Enabled = false;
}

// Changes CurrVendor in memory only; the caller must still see to SaveVendor.
void frmVendorEdit::FormToVendor() {
    Vendors::VendorRec& v = Vendors::CurrVendor;
    v.VendorName = basic::Trim(VendorName.Text());
    v.Contact = basic::Trim(Contact.Text());
    v.Address = basic::Trim(address.Text());
    v.City = basic::Trim(City.Text());
    v.State = basic::Trim(State.Text());
    v.Zip = basic::Trim(Zip.Text());
    v.Phone1 = basic::Trim(Phone1.Text());
    v.Phone1Ext = basic::Trim(Phone1Ext.Text());
    v.Phone2 = basic::Trim(Phone2.Text());
    v.Phone3 = basic::Trim(Phone3.Text());
    v.TaxIdNumber = basic::Trim(TaxIdNumber.Text());
}

void frmVendorEdit::MarkChanged() {
    if (Filling || ViewOnly) return;
    cmdSave.Enabled = true;
    cmdCancel.Enabled = true;
    cmdCancel.Caption = "Cancel";
    cmdReset.Enabled = true;
}

// Prev and Next stay enabled, so a read-only look-up can still walk through the list.
void frmVendorEdit::LockFields() {
    for (ui::TextBox* b : {&VendorName, &Contact, &address, &City, &State, &Zip, &Phone1, &Phone1Ext, &Phone2,
                           &Phone3, &TaxIdNumber})
        b->Enabled = false;
    cmdSave.Enabled = false;
    cmdReset.Enabled = false;
}

void frmVendorEdit::cmdSave_Click() {
    // With nothing changed, Save does nothing and the window stays open.
    if (!cmdSave.Enabled) return;
    FormToVendor();
    OkPressed = true;
    Hide();
}

void frmVendorEdit::cmdCancel_Click() {
    // The question is asked only with changes pending; otherwise the left side is false and the
    // window closes at once.
    if (cmdSave.Enabled && ui::MsgBox("Discard changes?", ui::vbYesNo, Name) != ui::vbYes) return;
    OkPressed = false;
    Hide();
}

void frmVendorEdit::cmdReset_Click() {
    if (!cmdReset.Enabled) return;
    // Typing never touches CurrVendor, so it still holds the values last loaded and refilling from
    // it undoes the edits.
    VendorToForm();
}

void frmVendorEdit::cmdNext_Click() { Step(1); }
void frmVendorEdit::cmdPrev_Click() { Step(-1); }

// Settles pending changes first, then moves the list selection, and last loads the vendor of the
// new row. The order matters: until SetListIndex runs, the selected row still names the vendor on
// screen, which is the one to be written.
void frmVendorEdit::Step(int direction) {
    frmVendorList* list = LoadedVendorList;
    if (!list || list->VendorList.ListCount() == 0) return;
    ui::ListBox& names = list->VendorList;
    if (cmdSave.Enabled) {
        const int answer = ui::MsgBox("Discard current changes?", ui::vbYesNoCancel, Name);
        // Leaves before anything has moved, so the edits and the selection are both kept.
        if (answer == ui::vbCancel) return;
        if (answer == ui::vbNo && names.ListIndex() >= 0) {
            // Not discarded: the vendor on screen is written before the next one is shown.
            const int16_t index = Vendors::FindVendor(basic::Trim(names.List(names.ListIndex())));
            if (index >= 0) {
                FormToVendor();
                Vendors::SaveVendor(index);
            }
        }
    }
    const int count = names.ListCount();
    // Wraps at both ends. With 5 rows, Next from row 4 gives 5 and goes to 0; Prev from row 0
    // gives -1 and goes to 4.
    int row = names.ListIndex() + direction;
    if (row >= count) row = 0;
    if (row < 0) row = count - 1;
    names.SetListIndex(row);
    const int16_t index = Vendors::FindVendor(basic::Trim(names.List(row)));
    if (index >= 0) Vendors::CurrVendor = Vendors::VendorCache[static_cast<size_t>(index)];
    // Also turns Save off again, so the next step does not ask about changes already settled.
    VendorToForm();
    if (!ViewOnly) {
        try {
            Contact.SetFocus();
        } catch (const std::exception&) {
            // A window not shown yet cannot take the focus.
        }
    }
}

} // namespace purchasing
