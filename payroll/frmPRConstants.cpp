// payroll/frmPRConstants.cpp -- the payroll constants dialog.
#include "payroll/frmPRConstants.h"

#include "platform/basic/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "payroll/PayCalc.h"

namespace payroll {

namespace {

// The twelve boxes: caption, box, field of TaxRec and how many units make one shown.
struct ConstantRow {
    // These are pointers to members, so one static table serves whichever dialog instance is open:
    // this->*r.label and this->*r.box pick that instance's controls, and TaxRec.*r.field the
    // matching stored number.
    ui::Label frmPRConstants::*label;
    const char* caption;
    ui::TextBox frmPRConstants::*box;
    int32_t common::TaxRecord::*field;
    double scale;   // 10000 for a rate (percent), 100 for a wage base (dollars)
};
using F = frmPRConstants;
using T = common::TaxRecord;
// The order sets the rows on screen and also the index k that ties values[k] to Rows[k] in
// OKButton_Click. Adding a constant takes one line here plus its controls in the class.
const ConstantRow Rows[] = {
    {&F::lblFicaPercent, "FICA percentage", &F::fica_percent, &T::fica_percent, 10000},
    {&F::lblFicaWageBase, "FICA wage base", &F::fica_wage_base, &T::fica_wage_base, 100},
    {&F::lblMedicarePercent, "Medicare percentage", &F::medicare_percent, &T::medicare_percent, 10000},
    {&F::lblMedicareWageBase, "Medicare wage base", &F::medicare_wage_base, &T::medicare_wage_base, 100},
    {&F::lblFutaPercent, "FUTA percentage", &F::futa_percent, &T::futa_percent, 10000},
    {&F::lblFutaWageBase, "FUTA wage base", &F::futa_wage_base, &T::futa_wage_base, 100},
    {&F::lblSutaPercent, "SUTA percentage", &F::suta_percent, &T::suta_percent, 10000},
    {&F::lblSutaWageBase, "SUTA wage base", &F::suta_wage_base, &T::suta_wage_base, 100},
    {&F::lblSitPercent, "SIT percentage", &F::sit_percent, &T::sit_percent, 10000},
    {&F::lblSitWageBase, "SIT wage base", &F::sit_wage_base, &T::sit_wage_base, 100},
    {&F::lblLocalPercent, "Local percentage", &F::local_percent, &T::local_percent, 10000},
    {&F::lblLocalWageBase, "Local wage base", &F::local_wage_base, &T::local_wage_base, 100},
};

} // namespace

frmPRConstants::frmPRConstants() : ui::Form("frmPRConstants") {
    Caption = "Payroll Constants";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(3900, 5355);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    MinButton = MaxButton = false;
    ui::Layout lay(*this);
    lay.CaptionWidth = 1800;
    for (const ConstantRow& r : Rows) {
        (this->*r.label).Caption = r.caption;
        ui::TextBox& box = this->*r.box;
        box.Alignment = ui::vbRightJustify;
        box.MaxLength = 14;
        lay.Row(this->*r.label, box, 1500);
    }
    lblSavings.Caption = "Savings is 401K plan";
    savings_is_401K.Style = 2;
    lay.Row(lblSavings, savings_is_401K, 900);
    OKButton.UseRole(common::OkRole.WithTip("Continue <F10>"), [this] { OKButton_Click(); });
    CancelButton.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { CancelButton_Click(); });
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

// Fills the boxes from the record in memory, without reading the disk. The stored integers are
// divided by a double, so decimals survive: 76500 / 10000 shows "7.6500" and 9000000 / 100 shows
// "90000.00".
void frmPRConstants::Form_Load() {
    savings_is_401K.Clear();
    savings_is_401K.AddItem("No");
    savings_is_401K.AddItem("Yes");
    for (const ConstantRow& r : Rows)
        (this->*r.box).SetText(basic::Format((common::TaxRec.*r.field) / r.scale, r.scale == 100 ? "0.00" : "0.0000"));
    // A value the list does not hold shows no choice; OK then stores what is chosen.
    const int16_t v = common::TaxRec.savings_is_401K;
    // The list index doubles as the stored value, so "No" must stay item 0 and "Yes" item 1.
    savings_is_401K.SetListIndex(v == 0 || v == 1 ? v : -1);
}

void frmPRConstants::Form_Activate() { common::SetStatus("Updating Payroll Constants"); }

void frmPRConstants::OKButton_Click() {
    // Every box is read before the system files are held, so a refusal writes nothing.
    int32_t values[std::size(Rows)];
    for (size_t k = 0; k < std::size(Rows); ++k) {
        ui::TextBox& box = this->*Rows[k].box;
        // A scaled value must fit an int32_t: 30000000 dollars would be 3,000,000,000 cents, above
        // the limit of 2,147,483,647. The refusal puts the focus on the offending box and leaves
        // the dialog open.
        if (!BoxScaled(box.Text(), Rows[k].scale, values[k])) {
            ui::MsgBox("The amount is too large.", ui::vbExclamation, Caption);
            box.SetFocus();
            return;
        }
    }
    // This brings in the record as it stands on disk, so the fields must be assigned after it.
    // Assigned earlier, they would be overwritten by the read; without the read, stale allowances
    // from memory would go back over newer ones.
    const int fp = common::GetSysRec(true);
    for (size_t k = 0; k < std::size(Rows); ++k) common::TaxRec.*Rows[k].field = values[k];
    // With no choice the index is -1, and the value just read from disk stays as it is.
    if (savings_is_401K.ListIndex() >= 0) common::TaxRec.savings_is_401K = static_cast<int16_t>(savings_is_401K.ListIndex());
    common::PutSysRec(fp);
    Hide();
}

void frmPRConstants::CancelButton_Click() { Hide(); }

} // namespace payroll
