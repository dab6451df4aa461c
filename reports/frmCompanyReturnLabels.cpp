// reports/frmCompanyReturnLabels.cpp -- the company return-label window.
#include "reports/frmCompanyReturnLabels.h"

#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "reports/LabelSheet.h"
#include "common/ProgramSettings.h"

namespace reports {

// Prints a chosen number of identical address labels whose text starts out as the shop's own
// record. Form_Load fills the boxes from common::SysRec and the saved margins; cmdPrint_Click
// checks the count and the margins, builds one LabelLines and hands it to FillLabelSheet until the
// count is used up. Edits to the address live only in the boxes, as nothing here writes SysRec;
// the two margins are what Form_Unload saves. The chkPos grid goes to FillLabelSheet with the
// labels, to tell it which positions are used.
frmCompanyReturnLabels::frmCompanyReturnLabels() : ui::Form("frmCompanyReturnLabels") {
    Caption = "Company Return Labels";
    UseOkCancelKeys(&cmdPrint, &cmdCancel);
    UseMinimumSize(9615, 5565);
    Use(ui::SavedState | ui::GlobalKeys);

    lblName.Caption = "Name";
    lblAddress.Caption = "Address";
    lblCity.Caption = "City";
    lblState.Caption = "State";
    lblZip.Caption = "Zip";
    for (ui::TextBox* t : {&txtName, &txtAddress, &txtCity, &txtState, &txtZip, &txtNumLabels}) {
        t->Font = ui::Font{.Name = "Courier New", .Size = 9};
        // t is captured by value: a reference to the loop variable would dangle once the loop
        // ends, while the box it points to lives as long as the form.
        t->GotFocus = [t] { common::SelectAllText(*t); };
    }
    // The loop gave this box Courier New too; it goes back to the default font but keeps the
    // select-all handler.
    txtNumLabels.Font = ui::Font{};
    lblInterim.Caption =
        "Make any interim changes above.  (Note: these changes will not affect the master company information.)";
    lblUsed.Caption = "If necessary, specifiy any used positions on the first page in the table to the right.";
    lblNumLabels.Caption = "Number of labels to print:";
    lblPerPage.Caption = "(Up to 30 per page.)";
    for (ui::Label* l : {&lblInterim, &lblUsed}) l->WordWrap = true;
    cmdPrint.UseRole({.Caption = "Print Labels", .ToolTipText = "Print the labels <F10>"}, [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });

    fraPosition.Caption = "Position";
    for (int i = 0; i < 4; ++i) {
        Label1[i].Caption = PositionTexts[i];
        Label1[i].WordWrap = true;
    }
    // Drawn on the frame's own face.
    for (ui::Label* l : {&Label1[0], &Label1[1], &Label1[2], &Label1[3], &lblTop, &lblBottom, &lblTopMargin, &lblLeftMargin})
        l->BackStyle = 0;
    lblTop.Caption = "Top";
    lblBottom.Caption = "Bottom";
    lblTop.Alignment = lblBottom.Alignment = ui::vbCenter;
    lblTopMargin.Caption = "Top Margin";
    lblLeftMargin.Caption = "Left Margin";
    // Four characters hold a margin to 9999 twips at most, just under 7 inches.
    for (ui::TextBox* t : {&txtTop, &txtLeft}) t->MaxLength = 4;
    txtTop.ToolTipText = "shift lines down (1\" = 1440)";
    txtLeft.ToolTipText = "shift lines right (1/4\"=360)";

    // Frame1's width and height are read further down, so its check boxes have to be laid out
    // first.
    LayOutPositions(Frame1, chkPos);
    ui::Layout position(fraPosition);
    position.Space(120);
    position.Wide(Label1[0], 2535, 855).Wide(Label1[1], 2535, 645).Wide(Label1[2], 2535, 435);
    position.Wide(Label1[3], 2535, 855);
    position.Space(120);
    position.CaptionWidth = 1035;
    position.Row(lblTopMargin, txtTop, 615).Row(lblLeftMargin, txtLeft, 615);
    position.NextColumn();
    position.Space(120);
    position.Wide(lblTop, Frame1.Width, 240).Wide(Frame1, Frame1.Width, Frame1.Height).Wide(lblBottom, Frame1.Width, 240);
    // The window's own layout reads fraPosition's width and height, so the frame must be fitted to
    // its contents before that.
    position.Fit();

    ui::Layout lay(*this);
    lay.CaptionWidth = 855;
    lay.Row(lblName, txtName, 3450).Row(lblAddress, txtAddress, 3450).Row(lblCity, txtCity, 2400);
    lay.Row(lblState, txtState, 495).Row(lblZip, txtZip, 1455);
    lay.Space(60);
    lay.Wide(lblInterim, 4425, 435).Wide(lblUsed, 4425, 435);
    lay.Space(60);
    lblNumLabels.Width = 1935;
    txtNumLabels.Width = 855;
    lay.Across({&lblNumLabels, &txtNumLabels});
    lay.Wide(lblPerPage, 2175, 240);
    lay.Space(240);
    cmdPrint.Width = cmdCancel.Width = 1215;
    lay.Across({&cmdPrint, &cmdCancel});
    lay.NextColumn();
    lay.Wide(fraPosition, fraPosition.Width, fraPosition.Height);
    lay.Fit();
}

void frmCompanyReturnLabels::Form_Load() {
    const common::SysRecord& s = common::SysRec;
    txtName.SetText(common::TrimNull(s.company_name));
    txtAddress.SetText(common::TrimNull(s.company_address));
    txtCity.SetText(common::TrimNull(s.company_city));
    txtState.SetText(common::TrimNull(s.company_state));
    txtZip.SetText(common::TrimNull(s.company_zip));
    txtNumLabels.SetText("");
    txtTop.SetText(NumericOr(common::GetProgramSetting("frmCompanyReturnLabelsTop", "0")));
    txtLeft.SetText(NumericOr(common::GetProgramSetting("frmCompanyReturnLabelsLeft", "0")));
    common::SetUpperCase(txtState);
    common::SetUpperCase(txtZip);
}

void frmCompanyReturnLabels::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // The texts pass through NumericOr before they are saved, the same step Form_Load applies when
    // it reads them back.
    txtTop.SetText(NumericOr(txtTop.Text()));
    txtLeft.SetText(NumericOr(txtLeft.Text()));
    common::SaveProgramSetting("frmCompanyReturnLabelsTop", txtTop.Text());
    common::SaveProgramSetting("frmCompanyReturnLabelsLeft", txtLeft.Text());
}

// The window is only hidden; the margins are saved when it is unloaded, not here.
void frmCompanyReturnLabels::cmdCancel_Click() { Hide(); }

void frmCompanyReturnLabels::cmdPrint_Click() {
    // This test comes first because Val reads a text without a number as 0, which would bring up
    // the message about zero instead.
    if (!basic::IsNumeric(txtNumLabels.Text())) {
        ui::MsgBox("The number of labels must be specified.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    int32_t count = 0;
    try {
        // CLng rounds a half to the even neighbour, so "2.5" gives 2 labels and "3.5" gives 4. A
        // value beyond 32 bits, such as "3000000000", raises the error caught below.
        count = basic::CLng(basic::Val(txtNumLabels.Text()));
    } catch (const basic::RuntimeError&) {
        ui::MsgBox("The number of labels is too large.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    // Tested after the rounding: "0.5" is numeric but rounds to 0 and is refused here.
    if (count < 1) {
        ui::MsgBox("The number of labels must be greater than zero.", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    int top = 0, left = 0;
    if (!ReadMargin(txtTop, top, Caption) || !ReadMargin(txtLeft, left, Caption)) return;
    if (!LeftMarginFits(left, Caption)) return;

    using basic::Trim;
    // Three lines at the top of the label: two blanks before the zip, nothing on line 4.
    const LabelLines label{Trim(txtName.Text()), Trim(txtAddress.Text()),
                           Trim(txtCity.Text()) + ", " + Trim(txtState.Text()) + "  " + Trim(txtZip.Text()), ""};
    data::Recordset table = NewLabelTable(LabelStock::CustLabels);
    // The labels still to be handed out; left, without the underscore, is the margin.
    int32_t left_ = count;
    // The callback fills l and returns true for each label, then returns false to end the run.
    // With a count of 4 it gives four equal labels and stops at the fifth call.
    FillLabelSheet(table, LabelStock::CustLabels, chkPos, [&](LabelLines& l) {
        if (left_ == 0) return false;
        --left_;
        l = label;
        return true;
    }, 0, LabelPlaces(top, left));
    // The margins given here are the ones LabelPlaces was given, so the places worked out and the
    // sheet shown agree.
    ShowLabelSheet(rptCustLabels(), top, left, Caption, table);
}

} // namespace reports
