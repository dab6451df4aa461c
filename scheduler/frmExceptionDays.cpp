// scheduler/frmExceptionDays.cpp -- the dialog of the days whose hours differ from the standard.
#include "scheduler/frmExceptionDays.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedDatabase.h"

namespace scheduler {

namespace {

// Lists the SpecialDays rows as text lines and edits one date at a time, writing each save or
// delete to the database at once. LoadSpecialDaysList fills List1 with each line's date serial as
// item data; LineOf finds a day's line by that serial, and List1_Click cuts the field values back
// out of the line's text. The picker and the list steer each other, so code that moves the picker
// goes through ShowDay, whose syncing_ flag keeps DTPicker1_Change from answering. RunFresh closes
// a command's result set if it is still open before running it again with new parameters.
data::Recordset& RunFresh(const char* command, const std::vector<data::Value>& params) {
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    return de().Run(command, params);
}

// The whole hours of a numeric text, halves to even; false when it is no number or does not
// fit in 32 bits.
bool HoursOf(const std::string& text, int32_t& hours) {
    const std::string t = basic::Trim(text);
    if (!basic::IsNumeric(t)) return false;
    const double v = std::nearbyint(basic::CDbl(t));
    // The range is tested after rounding and before the cast, since casting a double that does not
    // fit in int32_t is undefined. "7.5" gives 8 and "8.5" also 8, while "3000000000" is refused.
    if (v < -2147483648.0 || v > 2147483647.0) return false;
    hours = static_cast<int32_t>(v);
    return true;
}

} // namespace

frmSpecialDays::frmSpecialDays() : ui::Form("frmSpecialDays") {
    Caption = "Special Days";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(8190, 5850);
    Use(ui::StandardWindow);
    List1.Font.Name = "Courier New";
    DTPicker1.Format = 3; // the list's own form of a date
    DTPicker1.CustomFormat = "MM/dd/yyyy";
    lblDate.Caption = "Date";
    lblHours.Caption = "Hours";
    lblComments.Caption = "Comments/Desc.";
    Check1.Caption = "Show past dates";
    txtComments.MaxLength = 50;
    txtHours.Alignment = ui::vbRightJustify;
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdDelete.UseRole({.Caption = "Delete", .ToolTipText = "Delete this day"}, [this] { cmdDelete_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });
    // The hours check would otherwise hold the focus in txtHours, and a user with bad text there
    // could not close the window.
    cmdCancel.CausesValidation = false;
    List1.Click = [this] { List1_Click(); };
    Check1.Click = [this] { LoadSpecialDaysList(); };
    DTPicker1.Change = [this] { DTPicker1_Change(); };
    txtHours.Validate = [this](bool& Cancel) { txtHours_Validate(Cancel); };
    UseEnterMovesOn({&DTPicker1, &txtHours, &txtComments, &cmdSave});

    ui::Layout lay(*this);
    lay.CaptionWidth = 1335;
    lay.Row(lblDate, DTPicker1, 1600);
    lay.Row(lblHours, txtHours, 800);
    lay.Row(lblComments, txtComments, 6375);
    lay.Row(Check1, 2000);
    lay.Fill(List1, 7815, 2400);
    lay.Buttons({&cmdSave, &cmdDelete, &cmdCancel});
    lay.Fit();
    TabOrder({&List1, &DTPicker1, &txtHours, &txtComments, &Check1, &cmdSave, &cmdDelete, &cmdCancel});
    Anchor(txtComments, ui::AnchorRight);
}

void frmSpecialDays::Form_Load() { LoadSpecialDaysList(); }

// Drops any time of day, so the result can equal the whole serials kept as the list's item data.
int32_t frmSpecialDays::PickedDay() const { return static_cast<int32_t>(std::floor(DTPicker1.Value())); }

void frmSpecialDays::ShowDay(int32_t day) {
    syncing_ = true;
    DTPicker1.SetValue(day);
    syncing_ = false;
}

int frmSpecialDays::LineOf(int32_t day) const {
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.ItemData(i) == day) return i;
    return -1;
}

void frmSpecialDays::LoadSpecialDaysList() {
    // Without the box ticked the list starts at today, so a past day has no line and LineOf
    // returns -1 for it.
    const int32_t start = Check1.Value() == ui::vbChecked ? static_cast<int32_t>(basic::DateSerial(1956, 11, 2)) : os::Today();
    for (int i = List1.ListCount() - 1; i >= 0; --i) List1.RemoveItem(i);
    data::Recordset& rs = RunFresh("SpecialDaysTable", {data::Value::Date(start)});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int32_t day = static_cast<int32_t>(std::floor(rs["SpecialDate"].DateSerial()));
        // A null hours or comment field is shown as 0 or blank, so an incomplete row still gets a
        // line.
        List1.AddItem(SpecialDayLine(day, rs["SpecialHours"].IsNull() ? 0 : rs["SpecialHours"].Long(),
                                     rs["SpecialDesc"].IsNull() ? "" : rs["SpecialDesc"].Text()));
        List1.SetItemData(List1.NewIndex(), day);
    }
    rs.Close();
    if (List1.ListCount() > 0) {
        common::SetListScrollWidth(List1, *this);
        List1.SetListIndex(0);
        List1_Click();
    } else {
        ShowDay(os::Today());
        txtHours.SetText("");
        txtComments.SetText("");
    }
}

// Reads the values from fixed columns of the line, not from the database: hours from columns 12 to
// 16 and the comment from 19 on. A change to the layout that SpecialDayLine builds must be made
// here too.
void frmSpecialDays::List1_Click() {
    const int i = List1.ListIndex();
    if (i == -1) return;
    const std::string line = List1.List(i);
    ShowDay(List1.ItemData(i));
    txtHours.SetText(basic::Trim(basic::Mid(line, 12, 5)));
    txtComments.SetText(basic::Trim(basic::Mid(line, 19)));
}

void frmSpecialDays::DTPicker1_Change() {
    if (syncing_ || DTPicker1.IsNull()) return;
    const int32_t day = PickedDay();
    ShowDay(day);
    if (Check1.Value() != ui::vbChecked && day < os::Today()) {
        Check1.SetValue(ui::vbChecked); // refills the list with the past days
        // The refill selects the first line and moves the picker to that line's day, so the chosen
        // day is put back.
        ShowDay(day);
    }
    const int i = LineOf(day);
    if (i != -1) {
        List1.SetListIndex(i);
        List1_Click();
        return;
    }
    txtHours.SetText("");
    txtComments.SetText("");
}

void frmSpecialDays::txtHours_Validate(bool& Cancel) {
    int32_t hours = 0;
    if (HoursOf(txtHours.Text(), hours)) return;
    ui::MsgBox("Hours must be numeric.", ui::vbInformation, Caption);
    Cancel = true;
}

void frmSpecialDays::cmdSave_Click() {
    const std::string description = basic::Trim(txtComments.Text());
    if (basic::Trim(txtHours.Text()).empty() || description.empty() || DTPicker1.IsNull()) {
        ui::MsgBox("All three fields are required.", ui::vbInformation, Caption);
        return;
    }
    // F10 reaches here without the hours box's check: text that is no number is never stored.
    int32_t hours = 0;
    if (!HoursOf(txtHours.Text(), hours)) {
        ui::MsgBox("Hours must be numeric.", ui::vbInformation, Caption);
        txtHours.SetFocus();
        return;
    }
    const int32_t day = PickedDay();
    ShowDay(day);
    const int line = LineOf(day);
    {
        data::Recordset& rs = RunFresh("SpecialDaysByDate", {data::Value::Date(day)});
        data::RecordsetCloser closer(rs);
        // An existing row keeps its date and has only its hours and comment replaced, so saving a
        // day twice does not add a second row.
        if (rs.IsEOF()) {
            rs.AddNew();
            rs["SpecialDate"] = data::Value::Date(day);
        }
        rs["SpecialHours"] = hours;
        rs["SpecialDesc"] = description;
        rs.Update();
    }
    int at = line;
    if (line != -1) {
        List1.RemoveItem(line);
    } else {
        // Finds the new line's place without reloading, relying on the list being in date order:
        // before the first later day, or at the end. With days 100, 105 and 110 listed, 107 goes
        // in at index 2.
        at = List1.ListCount();
        for (int i = 0; i < List1.ListCount(); ++i)
            if (List1.ItemData(i) > day) {
                at = i;
                break;
            }
    }
    List1.AddItem(SpecialDayLine(day, hours, description), at);
    List1.SetItemData(at, day);
    List1.SetListIndex(at);
    List1_Click();
    common::SetListScrollWidth(List1, *this);
}

// Works only on a day that has a line in the list; a picked date without one is left alone. The
// row goes first, then the line.
void frmSpecialDays::cmdDelete_Click() {
    if (DTPicker1.IsNull()) return;
    const int32_t day = PickedDay();
    ShowDay(day);
    const int line = LineOf(day);
    if (line == -1) return;
    List1.SetListIndex(line);
    {
        data::Recordset& rs = RunFresh("SpecialDaysByDate", {data::Value::Date(day)});
        data::RecordsetCloser closer(rs);
        if (!rs.IsEOF()) rs.Delete();
    }
    List1.RemoveItem(line);
    if (List1.ListCount() == 0) return; // the fields keep the deleted day's values
    // Selects the line that moved up, or the new last one: of three lines, deleting index 1
    // selects 1, and deleting index 2 also selects 1.
    List1.SetListIndex(line < List1.ListCount() ? line : List1.ListCount() - 1);
    List1_Click();
}

void frmSpecialDays::cmdCancel_Click() { Hide(); }

} // namespace scheduler
