// scheduler/frmTechHours.cpp -- the technician hours window.
#include "scheduler/frmTechHours.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedStartUp.h"

namespace scheduler {

namespace {

// Lists technicians with their scheduled hours for one day and, in select mode, lets the user
// choose one. Form_Load restores the checkbox, opens the data, sets the day and calls FillList,
// which runs again when the day or the checkbox changes. FillList walks the technicians in TechRs
// and filters the shared TechHours result set once for each one listed. A choice is returned
// through SelectedTech and TechSelected, which PickTechnicianForLabor reads after Show and before
// Unload.
constexpr const char* ShowSchedKey = "frmTechHoursShowSched";

data::Recordset& TechHoursRs() { return de().ResultSet("TechHours"); }

// A null sum counts as 0. Halves round away from zero, so 7.5 hours show as 8.
int32_t SumHours(data::Recordset& rs) {
    return rs["SumHours"].IsNull() ? 0 : static_cast<int32_t>(std::llround(rs["SumHours"].Double()));
}

} // namespace

frmTechHours::frmTechHours() : ui::Form("frmTechHours") {
    Caption = "Technician Hours";
    UseOkCancelKeys(&cmdSelect, &cmdCancel);
    UseMinimumSize(5670, 5670);
    Use(ui::StandardWindow);
    MinButton = false;
    Label2.Caption = "(Click the down arrow to select date via the calendar.)";
    Label2.WordWrap = true;
    Label1.Alignment = ui::vbCenter;
    Label1.Font.Bold = true;
    List1.Font.Name = "Courier New";
    DTPicker1.Format = 3;
    DTPicker1.CustomFormat = "MM/dd/yyyy";
    Check1.Caption = "Show Scheduled Employees Only";
    cmdPrev.UseRole({.Caption = "< Prev <", .ToolTipText = "The day before"}, [this] { MoveDay(-1); });
    cmdNext.UseRole({.Caption = "> Next >", .ToolTipText = "The day after"}, [this] { MoveDay(1); });
    cmdSelect.UseRole(common::OkRole.WithCaption("Select").WithTip("Choose this technician <F10>"),
                      [this] { cmdSelect_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    // Form_Load sets the date and the checkbox itself; the flag keeps those changes from filling
    // the list before the data is ready.
    DTPicker1.Change = [this] {
        if (!TechLoading) FillList();
    };
    Check1.Click = [this] {
        if (!TechLoading) FillList();
    };
    // Without select mode there is nothing to choose, so a double click only beeps.
    List1.DblClick = [this] {
        if (SelectMode)
            cmdSelect_Click();
        else
            ui::Beep();
    };

    ui::Layout lay(*this);
    lay.Across({&cmdPrev, &DTPicker1, &cmdNext});
    lay.Wide(Label2, 5200, 435);
    lay.Wide(Label1, 5200);
    lay.Fill(List1, 5200, 2600);
    lay.Wide(Check1, 3400);
    lay.Buttons({&cmdSelect, &cmdCancel});
    lay.Fit();
    TabOrder({&DTPicker1, &cmdPrev, &cmdNext, &List1, &Check1, &cmdSelect, &cmdCancel});
}

void frmTechHours::Form_Load() {
    TechLoading = true;
    TechSelected = false;
    SelectedTech = 0;
    const std::string shown = settings::GetSetting(ui::App.Title, "Settings", ShowSchedKey, "0");
    // A setting that was never saved reads as "0" and leaves the box unchecked.
    Check1.SetValue(basic::Val(shown) != 0 ? ui::vbChecked : ui::vbUnchecked);
    // SelectMode is read here, so it must be set before the window is shown.
    cmdSelect.Visible = SelectMode;
    cmdCancel.Caption = SelectMode ? "Cancel" : "Close";
    // The technician records are loaded only if not yet open and are not closed on unload, whereas
    // the hours below are queried afresh at each load.
    if (!TechRs.IsOpen()) LoadTechRecordset();
    data::Recordset& rs = TechHoursRs();
    if (rs.IsOpen()) rs.Close();
    de().Run("TechHours");
    // A ShowDate below 1 means that no day was given, and today is used.
    DTPicker1.SetValue(ShowDate < 1 ? os::Today() : ShowDate);
    TechLoading = false;
    FillList();
}

void frmTechHours::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // Runs when the form unloads, so the checkbox is remembered even after a cancel.
    settings::SaveSetting(ui::App.Title, "Settings", ShowSchedKey, Check1.Value() == ui::vbChecked ? "1" : "0");
    data::Recordset& rs = TechHoursRs();
    if (rs.IsOpen()) rs.Close();
}

void frmTechHours::FillList() {
    const int32_t day = static_cast<int32_t>(std::floor(DTPicker1.Value()));
    Label1.Caption = basic::Format(day, "ddd mm/dd/yyyy");
    // Both bounds are exclusive: for day 45000 the filter asks for more than 44999 and less than
    // 45001, which for whole-day dates leaves that day alone.
    const std::string dayFilter = data::Criteria("SchedDate", ">", data::Value::Date(day - 1)) + " and " +
                                  data::Criteria("SchedDate", "<", data::Value::Date(day + 1));
    List1.Clear();
    data::Recordset& rs = TechHoursRs();
    if (!rs.IsOpen()) de().Run("TechHours");
    // Hours booked under mechanic 0 belong to nobody yet. They get the first line, and only if
    // there are any, whatever the checkbox says.
    rs.SetFilter(dayFilter + " and " + data::Criteria("Mechanic", "=", data::Value(0)));
    if (!rs.IsEOF()) {
        List1.AddItem(TechHoursLine(0, "Unassigned", SumHours(rs)));
        List1.SetItemData(List1.NewIndex(), 0);
    }
    const bool scheduledOnly = Check1.Value() == ui::vbChecked;
    // The previous fill left TechRs at its end, so it has to be rewound; with no records there is
    // nothing to move to.
    if (TechRs.RecordCount() > 0) TechRs.MoveFirst();
    for (; !TechRs.IsEOF(); TechRs.MoveNext()) {
        const int32_t number = TechRs["Number"].Long();
        // Free slots of the employee file (number 0) and terminated employees are no one's.
        if (number == 0 || TechRs["DateTerminated"].Long() != -1) continue;
        rs.SetFilter(dayFilter + " and " + data::Criteria("Mechanic", "=", data::Value(number)));
        const std::string name = basic::Trim(TechRs["Name"].Text());
        if (!rs.IsEOF()) {
            List1.AddItem(TechHoursLine(number, name, SumHours(rs)));
        } else if (!scheduledOnly) {
            List1.AddItem(TechHoursLine(number, name, 0));
        } else {
            // Also skips the SetItemData below, which would otherwise put this technician's number
            // on the line added before.
            continue;
        }
        // Ties the employee number to the line just added, so that cmdSelect_Click need not parse
        // the text.
        List1.SetItemData(List1.NewIndex(), number);
    }
}

void frmTechHours::MoveDay(int days) {
    DTPicker1.SetValue(std::floor(DTPicker1.Value()) + days); // its Change fills the list
}

void frmTechHours::cmdSelect_Click() {
    // Selecting does nothing outside select mode, whichever way this is reached.
    if (!SelectMode) return;
    const int i = List1.ListIndex();
    if (i == -1) {
        ui::MsgBox("Must select an employee in the list.", ui::vbInformation, "Select Technician");
        return;
    }
    // The "Unassigned" line yields 0, the same number as a cancel, so callers must go by
    // TechSelected to tell the two apart.
    SelectedTech = List1.ItemData(i);
    TechSelected = true;
    Hide();
}

void frmTechHours::cmdCancel_Click() {
    SelectedTech = 0;
    TechSelected = false;
    Hide();
}

bool PickTechnicianForLabor(const std::string& date, int32_t& mechanic) {
    frmTechHours window;
    window.SelectMode = true;
    const std::string d = basic::Trim(date);
    // Text that is not a date becomes 0, which Form_Load turns into today.
    window.ShowDate = basic::IsDate(d) ? static_cast<int32_t>(std::floor(basic::CDate(d))) : 0;
    window.Show(ui::vbModal);
    const bool picked = window.TechSelected;
    // Written even when nothing was picked: mechanic is then 0, so a caller that wants to keep its
    // old value must save it first.
    mechanic = window.SelectedTech;
    window.Unload();
    return picked;
}

} // namespace scheduler
