// workorders/dialogs/frmWOCopies.cpp -- the copies dialog of the work-order printout.
#include "workorders/dialogs/frmWOCopies.h"

#include <cmath>

#include "common/ButtonRoles.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/ProgramSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders {

namespace {

// The text as a 16-bit whole number (fractions rounded half to even); false when it is no
// number or out of range.
bool CopiesOf(const std::string& text, int16_t& copies) {
    const std::string t = basic::Trim(text);
    // Blank text is no number here; OKButton_Click treats it separately.
    if (t.empty() || !basic::IsNumeric(t)) return false;
    try {
        // CInt raises an overflow error outside the 16-bit range, so "40000" ends in the handler
        // below and is refused.
        copies = basic::CInt(t);
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

} // namespace

frmWOCopies::frmWOCopies() : ui::Form("frmWOCopies") {
    Caption = "Workorder Print";
    BorderStyle = 3;
    UseOkCancelKeys(&OKButton, &CancelButton);
    Use(ui::SelectAllOnFocus | ui::GlobalKeys);
    Label1.Caption = "Enter the number of copies to print then click OK.  ";
    Label2.Caption = "To cancel without printing, click the Cancel button.";
    Label3.Caption = "Number of copies?";
    // Six characters are enough for the longest 16-bit value, -32768.
    txtCopies.MaxLength = 6;
    // Plain buttons without tips.
    OKButton.UseRole(common::OkRole.WithTip(""), [this] { OKButton_Click(); });
    CancelButton.UseRole(common::CancelRole.WithTip(""), [this] { CancelButton_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1600;
    lay.Wide(Label1, 4200);
    lay.Wide(Label2, 4200);
    lay.Row(Label3, txtCopies, 800);
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

void frmWOCopies::Form_Load() {
    OkPressed = false;
    // The box starts from WoCopies, so the caller has to set it before showing the form.
    txtCopies.SetText(std::to_string(WoCopies));
}

void frmWOCopies::OKButton_Click() {
    int16_t copies = 0;
    const std::string text = basic::Trim(txtCopies.Text());
    // An empty box skips this message and keeps copies at 0, which the next test refuses. "two"
    // stops here, while "-2" is a valid number and stops below. Either way the form stays open.
    if (!text.empty() && !CopiesOf(text, copies)) {
        ui::MsgBox("Enter the number of copies as a whole number from 1 to 32767.", ui::vbExclamation + ui::vbOKOnly,
                   Caption);
        return;
    }
    if (copies < 1) {
        ui::MsgBox("Must specify at least 1 copy.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    // Written only for an accepted count, so a refused or cancelled entry leaves the earlier
    // value.
    WoCopies = copies;
    OkPressed = true;
    Hide();
}

void frmWOCopies::CancelButton_Click() {
    OkPressed = false;
    Hide();
}

int16_t DefaultWoCopies() {
    int16_t copies = -1;
    // Text that is no whole number is treated like -1 and leads to the system record. A setting of
    // 0 is kept, and the dialog then refuses it until it is changed.
    if (!CopiesOf(common::GetProgramSetting("DefaultWoCopies", "-1"), copies)) copies = -1;
    return copies == -1 ? common::SysRec.default_wo_copies : copies;
}

bool AskWoCopies() {
    // Set first because Form_Load shows it, and because the report layout returns without asking.
    WoCopies = DefaultWoCopies();
    if (common::GetWOHeaderStyle() == 3) return true;
    frmWOCopies dialog;
    dialog.Show(ui::vbModal);
    // Read while the form is still loaded, before Unload.
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

} // namespace workorders
