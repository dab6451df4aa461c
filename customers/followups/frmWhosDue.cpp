// customers/followups/frmWhosDue.cpp -- the who's-due report.
#include "customers/followups/frmWhosDue.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Lists the follow-ups due in a date range and turns what the operator leaves in the list into the
// selection file for postcards. cmdUpdate_Click fills MatchedFollowUps and adds two list lines per
// record, both carrying the record's index there. Hiding and deleting only mark Flag in memory;
// cmdSave_Click leaves marked records out of the selection and frees the deleted ones in the
// follow-up file. Printing and saving are enabled by an update and disabled again by a date
// change, so they work on a list that matches the dates.
constexpr int MinWidth = 8775;
constexpr int MinHeight = 5295;
// Neither mark reaches the selection file: cmdSave_Click skips records that carry one and sets
// Flag to 0 in the copies it writes.
constexpr uint8_t MarkDeleted = 86;
constexpr uint8_t MarkHidden = 42;

// Pads or cuts to exactly the given width. The fixed columns matter beyond looks, because
// List1_DblClick reads the work order number back by its position.
std::string Column(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

std::string DateText(int32_t day) { return DayText(day); }

// Runs one step of Save; a failing step is skipped and the next one runs.
template <class Step>
void Quietly(Step step) {
    // Only basic::RuntimeError is absorbed here; any other exception still reaches the caller.
    try {
        step();
    } catch (const basic::RuntimeError&) {
        // The step stays undone; each of Save's steps stands on its own.
    }
}

} // namespace

frmWhosDue::frmWhosDue() : ui::Form("frmWhosDue") {
    Caption = "Who's Due Report";
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    SetWidth(9450);
    SetHeight(MinHeight);
    lblStart.Caption = "Start Date";
    lblStop.Caption = "Stop Date";
    StartDate.MaxLength = 10;
    StopDate.MaxLength = 10;
    // F10 updates, or saves once Update is done; Esc asks first.
    cmdUpdate.UseRole(common::UpdateReportRole.Plain(), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.Plain(), [this] { cmdPrint_Click(); });
    cmdSave.UseRole(common::SaveRole.WithTip("Save Report <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.Plain(), [this] { cmdCancel_Click(); });
    // Lets the operator close the window even while a date box holds text that fails its check.
    cmdCancel.CausesValidation = false;
    cmdHide.UseRole({.Caption = "Hide", .ToolTipText = "Temporarily hide the selected followup."},
                    [this] { cmdHide_Click(); });
    cmdDel.UseRole({.Caption = "Del", .ToolTipText = "Permanently delete the selected followup."},
                   [this] { cmdDel_Click(); });
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    Label3.Font.Name = "Courier New";
    Label3.Font.Size = 8.25;
    // The widths repeat those of the lines built in cmdUpdate_Click, so a column changed in one
    // place has to change in the other.
    Label3.Caption = Column("Customer Name", 21) + " " + Column("Year/Make/Model", 21) + " " + Column("VIN", 21) +
                     " " + Column("WO #", 6) + " " + Column("Cnt", 3) + " " + Column("Date Due", 10);

    lblStart.Move(120, 150, 900, 225);
    StartDate.Move(1080, 120, 1215, 285);
    lblStop.Move(2460, 150, 900, 225);
    StopDate.Move(3420, 120, 1215, 285);
    int x = 4800;
    for (ui::CommandButton* b : {&cmdUpdate, &cmdPrint, &cmdSave, &cmdCancel}) {
        b->Move(x, 90, 900, 345);
        x += 960;
    }
    Label3.Move(120, 600, Width() - 360, 225);
    List1.Move(120, 840, Width() - 360, MinHeight - 1875);
    Label2.Move(120, List1.Top + List1.Height + 60, List1.Width - 1800, 285);
    cmdHide.Move(Label2.Left + Label2.Width + 60, Label2.Top, 825, 315);
    cmdDel.Move(cmdHide.Left + cmdHide.Width + 60, Label2.Top, 825, 315);

    Start.Wire(&StopDate, [this] { Date_Change(); });
    Stop.Wire(&StartDate, [this] { Date_Change(); });
    List1.DblClick = [this] { List1_DblClick(); };
    List1.KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode != ui::vbKeyDelete) return;
        KeyCode = 0;
        // Delete alone hides the entry, Shift+Delete marks it for permanent deletion. Both ask
        // first.
        HideOrDelete((Shift & ui::vbShiftMask) ? MarkDeleted : MarkHidden);
    };
}

void frmWhosDue::Form_Load() {
    cmdPrint.Enabled = false;
    cmdSave.Enabled = false;
    cmdUpdate.Enabled = true;
    DeletionsPending = false;
}

void frmWhosDue::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Width = std::max(600, Width() - 360);
    List1.Height = std::max(300, Height() - 1875);
    Label3.Width = List1.Width;
    Label2.Top = List1.Top + List1.Height + 60;
    Label2.Width = std::max(300, List1.Width - 1800);
    cmdHide.Move(Label2.Left + Label2.Width + 60, Label2.Top);
    cmdDel.Move(cmdHide.Left + cmdHide.Width + 60, Label2.Top);
}

void frmWhosDue::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode == ui::vbFormControlMenu && !ConfirmClose()) Cancel = true;
}

// The old lines stay visible but can no longer be printed or saved. DeletionsPending is left
// alone, so closing still asks about deletions already marked.
void frmWhosDue::Date_Change() {
    cmdPrint.Enabled = false;
    cmdSave.Enabled = false;
    cmdUpdate.Enabled = true;
}

void frmWhosDue::cmdUpdate_Click() {
    // Both dates are checked before anything is cleared, so a bad date leaves the present list and
    // its marks in place.
    if (!Start.Check() || !Stop.Check()) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    List1.Clear();
    // The arguments are the values for an empty box: 0 admits every earlier day, and -1 switches
    // off the upper limit in the loop below.
    StartDay = Start.Day(0);
    StopDay = Stop.Day(-1);
    LatestDue = -1;
    MatchCount = 0;
    MatchedFollowUps.clear();
    // The list is rebuilt from the file, so marks that were not saved are gone and there is
    // nothing left to warn about.
    DeletionsPending = false;
    LoadCustomerTags();
    if (Vehicles::VehCount < 0) Quietly([] { Vehicles::LoadAllVehicles(); });

    std::vector<FollowUps::FollowUpRec> all;
    int64_t n = 0;
    Quietly([&] {
        const std::string path = files::FindFile(common::DataDir + FollowUps::FollowUpFileName);
        // Adding half a record rounds the length to the nearest whole record: 4 records are 2384
        // bytes, and (2384 + 298) / 596 gives 4. With 300 stray bytes more the result would be 5.
        if (!path.empty()) n = (files::FileLen(path) + 298) / 596;
        // If this read fails, all stays empty and the update ends normally with no matches.
        all = FollowUps::ReadFollowUps();
    });
    // The vehicle lookups below overwrite the shared CurrVeh. It is kept here and put back after
    // the loop, so the rest of the program finds its current vehicle unchanged.
    const Vehicles::VehRec keptVeh = Vehicles::CurrVeh;
    for (FollowUps::FollowUpRec& r : all) {
        // Both ends are inclusive: for 1/1 through 1/31, follow-ups due on either of those days
        // are listed and one due on 2/1 is not.
        if (r.DateDueBack < StartDay || (StopDay != -1 && r.DateDueBack > StopDay)) continue;
        LatestDue = std::max(LatestDue, r.DateDueBack);
        std::string name = "*unknown*";
        // A result equal to or above the count means not found, and the name stays "*unknown*".
        // The vehicle lookup follows the same rule and leaves its two columns blank.
        if (FindCustTag(r.CustomerNumber) < CustTagCount()) name = CurrCust.Tag.NameKey.Str();
        std::string vehicle, vin;
        if (Vehicles::FindVehicleByVIN(r.VIN, r.Lic) < Vehicles::VehCount) {
            const Vehicles::VehRec& v = Vehicles::CurrVeh;
            vehicle = basic::Trim(common::TrimNull(v.Year) + " " + common::TrimNull(v.Make) + " " +
                                  common::TrimNull(v.Model));
            vin = common::TrimNull(v.VIN);
        }
        MatchedFollowUps.push_back(r);
        // The line is 87 characters long. Three 21-wide columns, each with a space after it, take
        // 66, so the work order number starts at character 67, where List1_DblClick looks for it.
        const std::string first = Column(name, 21) + " " + Column(vehicle, 21) + " " + Column(vin, 21) + " " +
                                  Column(common::SixDigits(r.WorkorderNumber), 6) + " " +
                                  basic::RSet(std::to_string(r.Cnt), 3) + " " +
                                  Column(DateText(r.DateDueBack), 10);
        List1.AddItem(first);
        // MatchCount is still the index of the record just pushed. It goes on both lines and is
        // raised only after the second.
        List1.SetItemData(List1.NewIndex(), MatchCount);
        // The leading spaces are how HideOrDelete and List1_DblClick recognize a description line
        // and step back to the line above it.
        List1.AddItem("    " + basic::Trim(r.Descr));
        List1.SetItemData(List1.NewIndex(), MatchCount);
        ++MatchCount;
        if (MatchCount % 10 == 0) {
            // Progress is shown at every tenth match, as a position in the file rather than a
            // count of matches: an offset of 5960 is record 11.
            Label2.Caption = "Loaded " + std::to_string(r.DatOffset / 596 + 1) + " of " + std::to_string(n);
            Label2.Refresh();
        }
    }
    Vehicles::CurrVeh = keptVeh;
    Label2.Caption = "Total records = " + std::to_string(n) + " (matched=" + std::to_string(MatchCount) + ")";
    cmdPrint.Enabled = true;
    cmdSave.Enabled = true;
    // Focus moves to Print before Update, which may hold it, is disabled.
    if (Visible()) cmdPrint.SetFocus();
    cmdUpdate.Enabled = false;
    common::SetListScrollWidth(List1, *this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmWhosDue::HideOrDelete(uint8_t mark) {
    int at = List1.ListIndex();
    if (at < 0 || List1.ListCount() == 0) {
        ui::Beep();
        return;
    }
    if (!List1.List(at).empty() && List1.List(at)[0] == ' ') --at;
    List1.SetListIndex(at);
    const std::string line = List1.List(at);
    const bool hide = mark == MarkHidden;
    const std::string prompt =
        hide ? "Are you sure you wish to hide this followup?\r\n\r\n" + line
             : "Are you sure you wish to permanently delete this followup?\r\n\r\n" + line +
                   "\r\n\r\nOnce saved, this action can not be \"undone\".";
    if (ui::MsgBox(prompt, ui::vbYesNo | ui::vbQuestion, hide ? "Hide followup?" : "Delete followup?") != ui::vbYes)
        return;
    const int32_t index = List1.ItemData(at);
    if (index >= 0 && index < static_cast<int32_t>(MatchedFollowUps.size()))
        MatchedFollowUps[static_cast<size_t>(index)].Flag = mark;
    List1.RemoveItem(at);
    // The same index again: after the first removal the description line has moved up to it.
    List1.RemoveItem(at);
    if (!hide) DeletionsPending = true;
    if (List1.ListCount() > 0) List1.SetListIndex(at < List1.ListCount() ? at : List1.ListCount() - 2);
}

void frmWhosDue::cmdHide_Click() { HideOrDelete(MarkHidden); }
void frmWhosDue::cmdDel_Click() { HideOrDelete(MarkDeleted); }

void frmWhosDue::cmdSave_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    // The description takes 0 for an open end on both sides, so the -1 that StopDay holds for a
    // blank box is not passed on.
    const int32_t from = basic::Trim(StartDate.Text()).empty() ? 0 : StartDay;
    const int32_t to = basic::Trim(StopDate.Text()).empty() ? 0 : StopDay;
    std::vector<FollowUps::FollowUpRec> copies;
    for (const FollowUps::FollowUpRec& r : MatchedFollowUps) {
        if (r.Flag == MarkDeleted || r.Flag == MarkHidden) continue;
        copies.push_back(r);
        // Every copy starts unselected, which places it in the available list of the postcard
        // window.
        copies.back().Flag = 0;
    }
    try {
        // The selection is written before any follow-up is freed. If it fails, the return below
        // leaves the follow-up file untouched and the marks in place.
        FollowUps::WriteFollowUpQry(FollowUps::FollowUpQryDescription(from, to), copies);
    } catch (const basic::RuntimeError& e) {
        // Nothing is written, the deletions stay marked: the operator can save again.
        ui::Screen.SetMousePointer(ui::vbDefault);
        ui::MsgBox("The selection could not be saved (" + e.Description() +
                       ").\rThe followup selection file may be in use at another workstation.",
                   ui::vbExclamation, Caption);
        return;
    }
    int fp = files::NoFile;
    for (const FollowUps::FollowUpRec& r : MatchedFollowUps) {
        if (r.Flag != MarkDeleted) continue;
        // Each deletion is tried on its own, so one that fails does not stop the rest. The file is
        // opened at the first deletion; a save without any does not open it for update.
        Quietly([&] {
            if (fp == files::NoFile) FollowUps::OpenFurForUpdate(fp);
            FollowUps::FreeFollowUp(fp, r);
        });
    }
    if (fp != files::NoFile) {
        common::CloseFile(fp);
        common::FlushFile(FollowUps::FollowUpFileName);
    }
    DeletionsPending = false;
    ui::Screen.SetMousePointer(ui::vbDefault);
    Hide();
}

bool frmWhosDue::ConfirmClose() {
    // Only deletions raise the question; hidden entries are dropped without one.
    if (!DeletionsPending) return true;
    if (ui::MsgBox("Some records have been flagged to be deleted.\r\nIf you close the form without saving, these "
                   "records\r\nwill remain on file.\r\rDo you still wish to close the form?",
                   ui::vbYesNo | ui::vbQuestion, "Confirm close without save.") != ui::vbYes)
        return false;
    DeletionsPending = false;
    return true;
}

void frmWhosDue::cmdCancel_Click() {
    if (!ConfirmClose()) return;
    Hide();
}

void frmWhosDue::PrintHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    PrintTitleLines(newPage, "Who's Due Report", PageNumber);
    const std::string start = Start.Empty() ? "All" : DateText(StartDay);
    // With no stop date the heading names the latest due day among the matches, and today if
    // nothing matched. LatestDue also covers entries hidden or deleted since the update.
    const std::string stop = !Stop.Empty()     ? DateText(StopDay)
                             : LatestDue >= 0 ? DateText(LatestDue)
                                              : TodayText();
    common::PrintText("Matching: " + start + " through " + stop, false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(Label3.Caption, false);
    // Underlining is for the column titles only; left on, it would carry over to the list lines.
    p.FontUnderline = false;
    p.CurrentX = 0;
}

void frmWhosDue::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SelectReportPrinter();
    common::SetPrintFont();
    // Every printout starts its page numbers afresh.
    PageNumber = 0;
    PrintHeader(false);
    common::PrintText(" ", false);
    // The first function prints list line i, the second repeats the heading on a new page. The
    // lines come from List1, so hidden and deleted entries are not printed.
    PrintPages(List1.ListCount(), [this](int i) { common::PrintText(List1.List(i), false); },
               [this] { PrintHeader(true); });
    print::CurrentPrinter().JobTitle = Caption;
    print::CurrentPrinter().EndDoc();
    common::ResetReportPrinter();
    if (Visible()) cmdSave.SetFocus();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmWhosDue::List1_DblClick() {
    int at = List1.ListIndex();
    if (at < 0) return;
    if (!List1.List(at).empty() && List1.List(at)[0] == ' ') List1.SetListIndex(--at);
    // Mid counts from 1, so this takes the six digits after the first 66 characters: "001002"
    // becomes 1002.
    const int32_t number = basic::CLng(basic::Val(basic::Mid(List1.List(at), 67, 6)));
    ViewWorkOrder([&] {
        // The old work orders are searched only when the number is not found among the new ones.
        return WorkOrders::GetNewWoRec(number, Caption, false) || WorkOrders::GetOldWoRec(number, Caption, false);
    }, Caption);
}

} // namespace customers
