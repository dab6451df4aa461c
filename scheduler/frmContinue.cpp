// scheduler/frmContinue.cpp -- continuing an estimate.
#include "scheduler/frmContinue.h"

#include <cmath>
#include <limits>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/SystemRecords.h"
#include "common/modEmpList.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"

namespace scheduler {

// Asks how many hours were applied on an estimate's day and by whom, then books the estimate again
// on the next business day. ContinueEstimate fills in the day and shop rate, shows the dialog
// modally and reads its results after OK or Cancel has hidden it. OK accepts only hours that
// ReadHours can turn into a labor line at that rate. Nothing is written before the dialog has been
// accepted.
frmContinue::frmContinue() : ui::Form("frmContinue") {
    Caption = "Continue Estimate";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(5910, 3300);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    Label1.Caption = "Enter number of hours applied on 00/00/0000";
    Label2[0].Caption = "Hours";
    Label2[1].Caption = "Tech";
    Check1.Caption = "Active Emp. Only";
    EmpList.Style = 2;
    EmpList.Font.Name = "Courier New";
    OKButton.UseRole(common::OkRole.WithTip(""), [this] { OKButton_Click(); });
    CancelButton.UseRole(common::CancelRole.WithTip(""), [this] { CancelButton_Click(); });
    txtHours.Validate = [this](bool& Cancel) { txtHours_Validate(Cancel); };
    CancelButton.CausesValidation = false; // giving up never asks for a number first
    Check1.Click = [this] {
        if (!loading_) FillEmpList();
    };
    UseEnterMovesOn({&txtHours, &EmpList});

    ui::Layout lay(*this);
    lay.CaptionWidth = 600;
    lay.Wide(Label1, 5100);
    lay.Row(Label2[0], txtHours, 1000);
    lay.Row(Label2[1], EmpList, 4400);
    lay.Row(Check1, 2000);
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

void frmContinue::Form_Load() {
    Accepted = false;
    // Keeps the Click handler from filling the list while the box is being set, as the list is
    // filled once below.
    loading_ = true;
    Check1.SetValue(ui::vbChecked);
    loading_ = false;
    FillEmpList();
}

void frmContinue::Form_Activate() {
    // Set on activation because the caller assigns ShowDay after the constructor has run.
    Label1.Caption = "Enter number of hours applied on " + basic::Format(ShowDay, "mm/dd/yyyy");
}

void frmContinue::FillEmpList() {
    if (common::LoadEmpList(EmpList, Check1, " None") && EmpList.ListCount() > 0) EmpList.SetListIndex(0);
}

void frmContinue::txtHours_Validate(bool& Cancel) {
    const std::string text = basic::Trim(txtHours.Text());
    if (!basic::IsNumeric(text)) {
        ui::MsgBox("Please enter a numeric amount (0.00)", ui::vbInformation, "Invalid amount");
        Cancel = true;
        return;
    }
    txtHours.SetText(common::TwoDecimals(basic::CDbl(text)));
}

bool frmContinue::ReadHours(int32_t& hours) {
    const std::string text = basic::Trim(txtHours.Text());
    hours = 0;
    // An empty box counts as zero hours, so OK works without any entry.
    if (text.empty()) return true;
    if (!basic::IsNumeric(text)) {
        ui::MsgBox("Please enter a numeric amount (0.00)", ui::vbInformation, "Invalid amount");
        return false;
    }
    // Rounds to whole hundredths: 1.5 becomes 150.
    const double h = std::nearbyint(basic::CDbl(text) * 100.0);
    int32_t total = 0;
    // The range test must come first, since converting a double beyond int32_t is undefined.
    // ContinuationTotal then refuses hours whose amount at the shop rate does not fit.
    if (std::fabs(h) > std::numeric_limits<int32_t>::max() ||
        !ContinuationTotal(static_cast<int32_t>(h), ShopRate, total)) {
        ui::MsgBox("The hours applied are too large for a labor line at the shop rate.", ui::vbInformation,
                   "Invalid amount");
        return false;
    }
    hours = static_cast<int32_t>(h);
    return true;
}

void frmContinue::OKButton_Click() {
    if (!ReadHours(Hours)) {
        txtHours.SetFocus();
        return;
    }
    const int i = EmpList.ListIndex();
    // Entry 0 is " None" and -1 means no selection; both give 0. Otherwise the number is cut from
    // the six characters starting at position 32, so this depends on the line layout of
    // LoadEmpList.
    Technician = i < 1 ? 0 : static_cast<int32_t>(basic::Val(basic::Mid(EmpList.List(i), 32, 6)));
    Accepted = true;
    // Hiding ends the modal Show but keeps the form, whose results the caller still has to read.
    Hide();
}

void frmContinue::CancelButton_Click() {
    Accepted = false;
    Hide();
}

int32_t ContinueEstimate() {
    // A copy, because EstimateRec is shared and is put back from it after the booking.
    const EstimateRecord old = EstimateRec;
    // Looked up before the dialog, so the operator is not asked for hours that could not be
    // booked.
    const int32_t day = NextBusinessDay(old.SchedDate);
    if (day == -1) {
        ui::MsgBox(NoBusinessDayMessage(old.SchedDate), ui::vbExclamation, "Continue Estimate");
        return -1;
    }
    frmContinue dlg;
    dlg.ShowDay = old.SchedDate;
    dlg.ShopRate = common::SysRec.shop_rate;
    dlg.Show(ui::vbModal);
    // The results are copied out before the form is unloaded.
    const bool accepted = dlg.Accepted;
    const int32_t hours = dlg.Hours, technician = dlg.Technician;
    dlg.Unload();
    if (!accepted) return -1;
    WriteContinuation(old, day, hours, technician, common::SysRec.shop_rate);
    EstimateRec = old;
    return day;
}

} // namespace scheduler
