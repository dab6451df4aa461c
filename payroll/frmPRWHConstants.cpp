// payroll/frmPRWHConstants.cpp -- the withholding allowance dialog.
#include "payroll/frmPRWHConstants.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "payroll/PayCalc.h"

namespace payroll {

namespace {
// Edits the allowances of one block of the shared tax record, picked by WHType, which the caller
// must set before the form loads. Loading shows the block as held in memory. OK first checks the
// boxes, then reads and holds the system record, replaces the block's elements and writes the
// record back. The captions follow the element order, so the first one, Weekly, belongs to element
// 1.
const char* const PeriodCaptions[] = {"Weekly",    "BiWeekly",   "SemiMonthly", "Monthly",
                                      "Quarterly", "SemiAnnual", "Annual",      "Daily"};
}

frmPRWHConstants::frmPRWHConstants() : ui::Form("frmPRWHConstants") {
    Caption = "Withholding Constants";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(4710, 4035);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    MinButton = MaxButton = false;
    ui::Label* labels[] = {&lblPeriod0, &lblPeriod1, &lblPeriod2, &lblPeriod3,
                           &lblPeriod4, &lblPeriod5, &lblPeriod6, &lblPeriod7};
    ui::Layout lay(*this);
    lay.CaptionWidth = 1500;
    for (int i = 0; i < 8; ++i) {
        labels[i]->Caption = PeriodCaptions[i];
        ui::TextBox& box = allowance(i);
        box.Alignment = ui::vbRightJustify;
        box.MaxLength = 11;
        // Cancel takes the focus before its click: the check must not hold it up.
        box.Validate = [this, &box](bool& Cancel) {
            if (cancelling_) return;
            if (!common::IsValidAmount(box.Text())) {
                ui::MsgBox("Invalid Amount!", ui::vbExclamation, Caption);
                Cancel = true;
            }
        };
        lay.Row(*labels[i], box, 1500);
    }
    // Moving the focus to Cancel must not trigger the check of the box being left; cancelling_
    // covers a check that comes later, as the form hides.
    CancelButton.CausesValidation = false;
    OKButton.UseRole(common::OkRole.WithTip("Continue <F10>"), [this] { OKButton_Click(); });
    CancelButton.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { CancelButton_Click(); });
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

// i must be 0 to 7, since it indexes the array directly.
ui::TextBox& frmPRWHConstants::allowance(int i) {
    ui::TextBox* boxes[] = {&allowance0, &allowance1, &allowance2, &allowance3,
                            &allowance4, &allowance5, &allowance6, &allowance7};
    return *boxes[i];
}

// Returns a pointer into common::TaxRec itself, so writing through it changes the shared record.
// The match is exact; other text gives null, which the callers test for.
std::array<int32_t, 9>* frmPRWHConstants::Block() {
    if (WHType == "Federal") return &common::TaxRec.federal_allowance;
    if (WHType == "State") return &common::TaxRec.state_allowance;
    if (WHType == "Local") return &common::TaxRec.local_allowance;
    return nullptr;
}

void frmPRWHConstants::Form_Load() {
    // The same form object can be loaded again after a Cancel, and its checks must then work.
    cancelling_ = false;
    const std::array<int32_t, 9>* block = Block();
    if (!block) return;
    for (int i = 0; i < 8; ++i) allowance(i).SetText(common::CentsText((*block)[static_cast<size_t>(i) + 1]));
}

void frmPRWHConstants::Form_Activate() {
    if (Block()) common::SetStatus("Updating " + WHType + " Withholding Constants");
}

void frmPRWHConstants::OKButton_Click() {
    int32_t cents[8] = {};
    for (int i = 0; i < 8; ++i) {
        ui::TextBox& box = allowance(i);
        // Two tests: the text must read as an amount, and its value in cents must fit an int32_t.
        // This repeats the check made on leaving a box, because F10 can arrive while the focus is
        // still in one.
        if (!common::IsValidAmount(box.Text()) || !BoxScaled(box.Text(), 100, cents[i])) {
            ui::MsgBox("Invalid Amount!", ui::vbExclamation, Caption);
            box.SetFocus();
            return;
        }
    }
    // The elements are set after this read, so that the rest of the record, element 0 included,
    // goes back as it stood on disk.
    const int fp = common::GetSysRec(true);
    if (std::array<int32_t, 9>* block = Block())
        for (int i = 0; i < 8; ++i) (*block)[static_cast<size_t>(i) + 1] = cents[i];
    common::PutSysRec(fp);
    Hide();
}

void frmPRWHConstants::CancelButton_Click() {
    // Set before Hide, because hiding can take the focus out of a box and start its check.
    cancelling_ = true;
    Hide();
}

} // namespace payroll
