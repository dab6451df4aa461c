// workorders/dialogs/frmWOFollowup.cpp -- follow-ups into the work order.
#include "workorders/dialogs/frmWOFollowup.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

// Lists the open order's pending reminders in a modal dialog and turns the ticked ones into labor
// lines. ShowWoFollowups opens the dialog, Form_Load fills the list, and a save passes each ticked
// reminder through the global CurrLaborRec to the editor's callback and appends it to
// TakenFollowups. That vector outlives the dialog and links it to the end of the edit, when
// FreeTakenFollowups releases the reminders on file or DropTakenFollowups forgets them. One of the
// two has to run before another order is edited, or its save would free reminders of this one.
std::vector<FollowUps::FollowUpRec> TakenFollowups;

// The callers loop around their file work and ask here after an error; an answer other than Retry
// ends their loop with what they have so far.
bool RetryLockedFollowUps(const std::string& window, const basic::RuntimeError& e) {
    return ui::MsgBox("Follow-up file locked by another user.\rClick RETRY to try again, or CANCEL to skip.",
                      ui::vbRetryCancel + ui::vbExclamation,
                      window + " Error " + std::to_string(e.Number()) + ": " + e.Description()) == ui::vbRetry;
}


// The amount is taken from the reminder as stored, not worked out again from hours and rate.
WorkOrders::WoLaborLine FollowupLaborLine(const FollowUps::FollowUpRec& rec) {
    WorkOrders::WoLaborLine l;
    l.WorkDate = WorkOrders::DateOnLabor ? basic::Format(os::Today(), "mm/dd/yyyy") + " " : std::string();
    l.EmployeeNumber = rec.MechanicNumber;
    l.Hours = rec.Hours;
    l.Rate = rec.ShopRate;
    l.Cost = 0;
    l.Amount = rec.ExtendedLabor;
    const std::string descr = basic::Trim(common::TrimNull(rec.Descr));
    size_t pos = 0;
    // Each tab starts a new text line. "A\tB" gives "A" at pos 0 and "B" at pos 2, then pos
    // becomes 4, past the length 3, and the loop ends. With <= an empty description still yields
    // one blank line. Pieces beyond the last text slot are dropped, and slots without a piece keep
    // their initial value.
    for (size_t k = 0; k < l.Text.size() && pos <= descr.size(); ++k) {
        size_t tab = descr.find('\t', pos);
        if (tab == std::string::npos) tab = descr.size();
        std::string piece = descr.substr(pos, tab - pos);
        // Cuts or pads the piece to exactly 64 characters.
        piece.resize(64, ' ');
        l.Text[k] = piece;
        pos = tab + 1;
    }
    l.FollowupMiles = l.FollowupDays = l.FollowupDate = 0;
    l.RepairCode.clear();
    return l;
}

frmWOFollowup::frmWOFollowup() : ui::Form("frmWOFollowup") {
    Caption = "Followups";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(FollowUpsLeastWidth, FollowUpsLeastHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = false;
    BackColor = Label1.BackColor = WoDialogColor;
    Label1.Caption = "Place a checkmark by items in the list below and then click [Save] to add them to the workorder.";
    Label1.WordWrap = true;
    // Style 1 gives the rows checkboxes; the save reads the ticks through Selected.
    List1.Style = 1;
    List1.Font.Name = "Courier New";
    cmdSave.UseRole(common::SaveRole.WithTip("Add Followups to WO <F10>").WithColour(AcceptColor),
                    [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    Move(0, 0, FollowUpsLeastWidth, FollowUpsLeastHeight);
}

void frmWOFollowup::Form_Load() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    List1.Clear();
    Listed.clear();
    LinesAdded = 0;
    const WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
    Listed = ListFollowUps(List1, "frmWOFollowup", wo.Customer.CustomerNumber,
                           basic::Trim(common::TrimNull(wo.Vehicle.VIN)),
                           basic::Trim(common::TrimNull(wo.Vehicle.LicenseNumber)));
    ui::Screen.SetMousePointer(ui::vbDefault);
}

std::vector<FollowUps::FollowUpRec> ListFollowUps(ui::ListBox& list, const std::string& window, int32_t customer,
                                                  const std::string& vin, const std::string& licence) {
    std::vector<FollowUps::FollowUpRec> listed;
    // Runs until a read succeeds or the operator gives up; after Cancel the result is empty and
    // the dialog opens with no rows.
    for (;;) {
        try {
            // A missing file holds no reminders.
            listed = FollowUps::FindFollowUps(customer, vin, licence);
            break;
        } catch (const basic::RuntimeError& e) {
            if (!RetryLockedFollowUps(window, e)) break;
        }
    }
    for (size_t i = 0; i < listed.size(); ++i) {
        const FollowUps::FollowUpRec& r = listed[i];
        list.AddItem(basic::Format(common::DateFromFile(r.DateDueBack), "mm/dd/yyyy") + " " +
                     basic::Trim(common::TrimNull(r.Descr)));
        // AddFollowupsToWo finds the reminder through this index and not through the row number,
        // so the rows may stand in another order than the vector.
        list.SetItemData(list.NewIndex(), static_cast<int32_t>(i));
    }
    return listed;
}

void frmWOFollowup::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    PlaceFollowUpControls(Label1, List1, cmdSave, cmdCancel, Width(), Height());
}

void PlaceFollowUpControls(ui::Label& label, ui::ListBox& list, ui::CommandButton& save, ui::CommandButton& cancel,
                           int width, int height) {
    // At the least size, 6855 x 5730, the list is 3795 high and ends at 4455, with the buttons at
    // 4515. The gap of 60 holds for greater heights too, because list and buttons both follow H.
    const int W = std::max(width, FollowUpsLeastWidth), H = std::max(height, FollowUpsLeastHeight);
    label.Move(120, 120, W - 375, 495);
    list.Move(120, 660, W - 375, H - 1395 - 540);
    // The two buttons stand 240 to either side of the middle of the window.
    save.Move(W / 2 - 1335, H - 1215, 1095, 375);
    cancel.Move(W / 2 + 240, H - 1215, 1095, 375);
}

// The dialog closes in either case; with nothing ticked it does so after the message, and
// LinesAdded stays 0.
void frmWOFollowup::cmdSave_Click() {
    bool any = false;
    for (int i = 0; i < List1.ListCount(); ++i) any = any || List1.Selected(i);
    if (!any) ui::MsgBox("No items were selected.", ui::vbExclamation, "frmWOFollowup");
    else AddFollowupsToWo();
    Hide();
}

void frmWOFollowup::cmdCancel_Click() { Hide(); }

// The lines go into the order now; the reminders stay on file until the order is saved,
// so an order left without saving leaves them pending.
void frmWOFollowup::AddFollowupsToWo() {
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i)) continue;
        const FollowUps::FollowUpRec& r = Listed[static_cast<size_t>(List1.ItemData(i))];
        // StoreLaborLine takes no argument and reads CurrLaborRec, so the record must be filled
        // before the call.
        WorkOrders::CurrLaborRec = FollowupLaborLine(r);
        if (StoreLaborLine) StoreLaborLine();
        // The whole reminder is kept, so that the later release can tell whether its record on
        // file still holds it.
        TakenFollowups.push_back(r);
        ++LinesAdded;
        if (WoEditor) WoEditor->Changed = true;
    }
    // One rebuild after the loop shows all the new lines; there may be no editor, and then it is
    // left out.
    if (WoEditor && LinesAdded > 0) WoEditor->LoadWoDetailInfo();
}

int ShowWoFollowups(const std::function<void()>& storeLaborLine) {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    frmWOFollowup dialog;
    // Set before Show, which returns only when the dialog is done and the lines are stored.
    dialog.StoreLaborLine = storeLaborLine;
    dialog.Show(ui::vbModal);
    const int added = dialog.LinesAdded;
    dialog.Unload();
    ui::Screen.SetMousePointer(ui::vbDefault);
    return added;
}

int FreeFollowUpsOnFile(const std::string& window, const std::vector<FollowUps::FollowUpRec>& taken) {
    // With nothing taken the file is not opened, so a save without follow-ups cannot bring up the
    // lock question.
    if (taken.empty()) return 0;
    int freed = 0;
    for (;;) {
        // Reset for each try, so the handler closes a file only if this try opened one. The count
        // stays outside the loop and keeps what was released before an error.
        int fp = files::NoFile;
        try {
            FollowUps::OpenFurForUpdate(fp);
            for (const FollowUps::FollowUpRec& r : taken)
                if (FollowUps::FreeFollowUp(fp, r)) ++freed;
            common::CloseFile(fp);
            files::FlushFile(common::DataDir + FollowUps::FollowUpFileName);
            break;
        } catch (const basic::RuntimeError& e) {
            if (fp != files::NoFile) common::CloseFile(fp);
            if (!RetryLockedFollowUps(window, e)) break;
        }
    }
    return freed;
}

int FreeTakenFollowups() {
    const int freed = FreeFollowUpsOnFile("frmWOFollowup", TakenFollowups);
    // Cleared even after Cancel: what could not be freed stays pending on file and is not tried
    // again at the next save.
    TakenFollowups.clear();
    return freed;
}

void DropTakenFollowups() { TakenFollowups.clear(); }

} // namespace workorders
