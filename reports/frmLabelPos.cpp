// reports/frmLabelPos.cpp -- the label-position dialog of the label prints.
#include "reports/frmLabelPos.h"

#include "common/ButtonRoles.h"
#include "platform/ui/Layout.h"
#include "reports/LabelSheet.h"

namespace reports {

// Builds the dialog in its constructor and leaves the answer in OkPressed, which Form_Load clears,
// OK sets and Cancel clears again. Both buttons only hide the form, so the ticks in chkPos can
// still be read until the caller unloads it.
frmLabelPos::frmLabelPos() : ui::Form("frmLabelPos") {
    Caption = "Label Positions";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(4725, 4890);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = MaxButton = false;
    lblTop.Caption = "Top";
    lblBottom.Caption = "Bottom";
    for (int i = 0; i < 4; ++i) Label1[i].Caption = PositionTexts[i];
    for (ui::Label* l : Label1.Elements()) l->WordWrap = true;
    cmdOK.UseRole(common::OkRole, [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    // Comes before the layout below, which takes the second column's sizes from Frame1's width and
    // height.
    LayOutPositions(Frame1, chkPos);

    ui::Layout lay(*this);
    lay.Wide(Label1[0], 2535, 855).Wide(Label1[1], 2535, 645).Wide(Label1[2], 2535, 435).Wide(Label1[3], 2535, 855);
    lay.Space(120);
    cmdOK.Width = cmdCancel.Width = 1095;
    lay.Across({&cmdOK, &cmdCancel});
    lay.NextColumn();
    lay.Wide(lblTop, Frame1.Width, 240).Wide(Frame1, Frame1.Width, Frame1.Height).Wide(lblBottom, Frame1.Width, 240);
    lay.Fit();
    lblTop.Alignment = lblBottom.Alignment = ui::vbCenter;
    // Tab reaches the two buttons first and the position boxes after them.
    std::vector<ui::Control*> order{&cmdOK, &cmdCancel};
    for (ui::CheckBox* c : chkPos.Elements()) order.push_back(c);
    TabOrder(order);
}

void frmLabelPos::Form_Load() { OkPressed = false; }

void frmLabelPos::cmdOK_Click() {
    OkPressed = true;
    Hide();
}

void frmLabelPos::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace reports
