// settings/frmOtherSystemParams.cpp -- the document numbers dialog.
#include "settings/frmOtherSystemParams.h"

#include <optional>

#include "platform/ui/Layout.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "settings/SettingsInput.h"

namespace settings {

namespace {

// The fields in the order of the boxes.
int32_t* Fields(common::SysRecord& r, size_t i) {
    // The pointers lead into the caller's record, so assigning through the result changes the
    // record itself. Index 1 gives &r.next_workorder_number; i must be 0 to 5, which is not
    // checked here.
    int32_t* fields[] = {&r.prompt_timeout,          &r.next_workorder_number, &r.next_estimate_number,
                         &r.next_purchaseorder_number, &r.next_customer_number,  &r.next_employee_number};
    return fields[i];
}

// Serves as the captions and as the field name in the refusal message. Index i must mean the same
// value here, in Fields, in Boxes() and in shown_.
const char* const Labels[] = {"Prompt time out (secs)",     "Next Workorder Number", "Next Estimate Number",
                              "Next Purchase Order Number", "Last Customer Number",  "Next Employee Number"};

} // namespace

frmOtherSystemParams::frmOtherSystemParams() : ui::Form("frmOtherSystemParams") {
    Caption = "Other System Parameters";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(4470, 5100);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    OKButton.UseRole(ContinueRole, [this] { OKButton_Click(); });
    CancelButton.UseRole(StopRole, [this] { CancelButton_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 2300;
    const char* warning[] = {"Warning!", "Changing these values can have", "SERIOUS", "consequences!!!"};
    for (int i = 0; i < 4; ++i) {
        lblWarning[i].Caption = warning[i];
        lblWarning[i].Alignment = ui::vbCenter;
        lblWarning[i].Font.Bold = true;
        lay.Wide(lblWarning[i], 3800);
    }
    lay.Space();
    for (int i = 0; i < 6; ++i) {
        Label1[i].Caption = Labels[i];
        lay.Row(Label1[i], *Boxes()[static_cast<size_t>(i)], 1380);
    }
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

std::array<ui::TextBox*, 6> frmOtherSystemParams::Boxes() {
    return {&prompt_timeout,          &next_workorder_number, &next_estimate_number,
            &next_purchaseorder_number, &next_customer_number,  &next_employee_number};
}

void frmOtherSystemParams::Form_Load() {
    for (size_t i = 0; i < 6; ++i) {
        Boxes()[i]->SetText(std::to_string(*Fields(common::SysRec, i)));
        // Read back from the box, so that the comparison on OK is between two texts the box itself
        // returned.
        shown_[i] = Boxes()[i]->Text();
    }
}

void frmOtherSystemParams::Form_Activate() { common::SetStatus("Updating Other System Parameters"); }

void frmOtherSystemParams::OKButton_Click() {
    // An empty entry means "leave this field alone". All six boxes are checked before the record
    // is touched, so one refused number stores nothing.
    std::array<std::optional<int32_t>, 6> typed;
    for (size_t i = 0; i < 6; ++i) {
        // Retyping the same digits counts as unchanged. If 1200 was loaded and only the time-out
        // was edited, 1200 is not written back.
        if (Boxes()[i]->Text() == shown_[i]) continue;
        typed[i] = TypedLong(Boxes()[i]->Text());
        if (!typed[i]) {
            RefuseNumber(Labels[i], Caption);
            Boxes()[i]->SetFocus();
            return;
        }
    }
    // The value returned here must reach PutSysRec, so nothing may return between the two calls.
    const int fp = common::GetSysRec(true);
    for (size_t i = 0; i < 6; ++i)
        if (typed[i]) *Fields(common::SysRec, i) = *typed[i];
    common::PutSysRec(fp);
    Hide();
}

void frmOtherSystemParams::CancelButton_Click() { Hide(); }

} // namespace settings
