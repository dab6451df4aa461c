// reports/frmLabelPos.cpp -- the label-position dialog of the label prints.
#include "reports/frmLabelPos.h"

#include "common/ButtonRoles.h"
#include "platform/ui/Layout.h"
#include "reports/LabelSheet.h"

namespace reports {

frmLabelPos::frmLabelPos() : ui::Form("frmLabelPos") {
    Caption = "Label Positions";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(4725, 4890);
    Use(ui::SavedState | ui::FontFactor | ui::GlobalKeys);
    MinButton = MaxButton = false;
    lblTop.Caption = "Top";
    lblBottom.Caption = "Bottom";
    Frame1.Caption = "Label Position";
    for (int p = 0; p < SheetPositions; ++p) {
        chkPos[p].Caption = std::to_string(p + 1);
        chkPos[p].Width = 555;
        chkPos[p].Height = 255;
    }
    Label1[0].Caption = "In order to finsih printing labels on a previously used sheet, check the positions "
                        "which have already been printed.";
    Label1[1].Caption = "The system will skip those labels and only print in the positions not checked.";
    Label1[2].Caption = "If this is a new sheet, leave all positions unchecked.";
    Label1[3].Caption = "Note: the 2nd, 3rd, etc sheets must be full unused sheets -- only the 1st sheet can be "
                        "partially used.";
    for (ui::Label* l : Label1.Elements()) l->WordWrap = true;
    cmdOK.UseRole(common::OkRole, [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    // The boxes lie as the labels do on the sheet: three across, ten down, 1 at the top left.
    ui::Layout sheet(Frame1);
    sheet.RowGap = 75;
    sheet.Space(60);   // clear of the frame's caption
    for (int row = 0; row < RowsPerSheet; ++row)
        sheet.Across({&chkPos[3 * row], &chkPos[3 * row + 1], &chkPos[3 * row + 2]});
    sheet.Fit();

    ui::Layout lay(*this);
    lay.Wide(Label1[0], 2535, 855).Wide(Label1[1], 2535, 645).Wide(Label1[2], 2535, 435).Wide(Label1[3], 2535, 855);
    lay.Space(120);
    cmdOK.Width = cmdCancel.Width = 1095;
    lay.Across({&cmdOK, &cmdCancel});
    lay.NextColumn();
    lay.Wide(lblTop, Frame1.Width, 240).Wide(Frame1, Frame1.Width, Frame1.Height).Wide(lblBottom, Frame1.Width, 240);
    lay.Fit();
    lblTop.Alignment = lblBottom.Alignment = ui::vbCenter;
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdOK, &cmdCancel}) c->TabIndex = tab++;
    for (ui::CheckBox* c : chkPos.Elements()) c->TabIndex = tab++;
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
