// receivables/frmDailySales.cpp -- the daily sales report window.
#include "receivables/frmDailySales.h"

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"

namespace receivables {

namespace {

// Builds the daily sales window, checks its choices, runs the report and shows, prints or opens
// what it lists. The constructor places the controls and wires their events; loading and unloading
// read and store the options under the form name. An update checks the boxes, has RunDailySales
// fill report_ and then shows its lines in List1, which is what printing and the double-click work
// from. Choices() hands the same set of controls to the shared helpers. Editing a date turns Print
// off, since the list may no longer match the boxes.
constexpr const char* DailySalesFormName = "frmDailySales";

void SetFont(ui::Control& c, const char* name, double size) {
    c.Font.Name = name;
    c.Font.Size = size;
}

} // namespace

frmDailySales::frmDailySales() : ui::Form(DailySalesFormName) {
    Caption = "Daily Sales Report";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(0, 0);
    UseOkCancelKeys(&cmdUpdate, &cmdCancel);
    Font.Name = "Courier New";
    Font.Size = 8.25;

    Label1[0].Caption = "Start Date";
    Label1[1].Caption = "End Date";
    Label1[2].Caption = "Sales types";
    Label1[0].Move(120, 150, 1005, 255);
    Label1[1].Move(120, 510, 1005, 255);
    Label1[2].Move(7080, 150, 915, 255);
    // Right-justified captions end next to their boxes: the first label stops at 120 + 1005 = 1125
    // and its box starts at 1200.
    for (ui::Label* l : Label1.Elements()) l->Alignment = ui::vbRightJustify;

    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        SetFont(*box, "Courier New", 9);
        box->MaxLength = 10;
    }
    txtDateStart.Move(1200, 120, 1335, 315);
    txtDateEnd.Move(1200, 480, 1335, 315);

    cbShowCust.Caption = "Show Customer's Name";
    cbSummOnly.Caption = "Summary Only";
    cbIncSales.Caption = "Include Sales";
    cbIncRepairs.Caption = "Include Repairs";
    cbShowCust.Move(2880, 120, 2160, 255);
    cbSummOnly.Move(2880, 480, 2160, 255);
    cbIncSales.Move(5160, 120, 1815, 255);
    cbIncRepairs.Move(5160, 480, 1815, 255);

    SetFont(lovSales, "Courier New", 8.25);
    lovSales.Style = 2;   // a drop-down list
    lovSales.Move(8040, 120, 1815, 315);

    cmdUpdate.UseRole(common::UpdateReportRole.Plain(), [this] { cmdUpdate_Click(); });
    // F5 prints what the list holds, also while Print is disabled.
    cmdPrint.UseRole(common::PrintRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdUpdate.Move(7080, 480, 855, 375);
    cmdPrint.Move(8040, 480, 855, 375);
    cmdCancel.Move(9000, 480, 855, 375);

    SetFont(List1, "Courier New", 8.25);
    List1.Move(120, 960, 11640, 3210);
    ProgressBar1.Move(120, 4320, 5700, 255);
    ProgressBar2.Move(6480, 4320, 5700, 255);

    TabOrder({&txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &cbIncSales, &cbIncRepairs, &cmdUpdate, &cmdPrint,
              &cmdCancel, &List1, &lovSales});

    // The width leaves 120 on both sides of the list, 120 + 11640 + 120 = 11880; the height leaves
    // 90 under the bars, 4320 + 255 + 90 = 4665.
    SetScaleWidth(11880);
    SetScaleHeight(4665);

    cmdPrint.MouseUp = [this](int b, int s, float x, float y) { cmdPrint_MouseUp(b, s, x, y); };
    List1.DblClick = [this] { List1_DblClick(); };
    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        // The loop's pointer is captured by value because the handler outlives the loop; it points
        // at a member, so it stays valid as long as the form does.
        box->Change = [this, box] { DateBox_Change(*box); };
        box->Validate = [this, box](bool& Cancel) { DateBox_Validate(*box, Cancel); };
    }
    UseF1Empties({&txtDateStart, &txtDateEnd});
    // The start date stands first and last to close the ring, so Enter on the last check box leads
    // back to it.
    UseEnterMovesOn({&txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &cbIncSales, &cbIncRepairs, &txtDateStart});
    cbIncSales.Click = [this] { cbIncSales_Click(); };
    cbIncSales.KeyPress = [this](int&) { cbIncSales_Click(); };
}

// ---- opening and closing ---------------------------------------------------------------------

void frmDailySales::Form_Load() {
    LoadSalesChoices(Choices(), DailySalesFormName);
    cmdUpdate.Enabled = true;
    cmdCancel.Enabled = true;
}

void frmDailySales::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // Hiding the window stores nothing. The options are written here, when DailySalesReportCmd
    // unloads it.
    SaveSalesChoices(Choices(), DailySalesFormName);
}

SalesChoiceBoxes frmDailySales::Choices() {
    // The values are matched by position. Four neighbours are check boxes of one type, so swapping
    // two would still compile and mix up the options.
    return {txtDateStart, txtDateEnd, cbShowCust, cbSummOnly, cbIncSales, cbIncRepairs, lovSales,
            List1,        ProgressBar1, ProgressBar2, cmdPrint};
}

void frmDailySales::Form_Resize() { PlaceListAndBars(*this, Choices()); }

void frmDailySales::cmdCancel_Click() { Hide(); }

// ---- keys, date boxes and check boxes ---------------------------------------------------------

void frmDailySales::DateBox_Change(ui::TextBox& box) {
    StarMeansToday(box);
    cmdPrint.Enabled = false;
}

void frmDailySales::DateBox_Validate(ui::TextBox& box, bool& Cancel) {
    if (!CheckDateBox(box)) Cancel = true;
}

// Reads the tick instead of flipping a state, so it can be called from both Click and KeyPress
// without harm.
void frmDailySales::cbIncSales_Click() { lovSales.Enabled = cbIncSales.Value() == ui::vbChecked; }

// ---- the run ----------------------------------------------------------------------------------

void frmDailySales::cmdUpdate_Click() {
    if (cbIncRepairs.Value() != ui::vbChecked && cbIncSales.Value() != ui::vbChecked) {
        ui::MsgBox("Must select either Sales, Repairs, or both.", ui::vbExclamation | ui::vbOKOnly, DailySalesFormName);
        return;
    }
    // Only a box with no text at all becomes today. One holding just spaces is left alone and
    // refused by the Trim test below.
    if (txtDateEnd.Text().empty()) txtDateEnd.SetText(TodayDateText());
    if (!CheckDateBox(txtDateStart)) {
        ui::MsgBox("Start date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    if (!CheckDateBox(txtDateEnd) || basic::Trim(txtDateEnd.Text()).empty()) {
        ui::MsgBox("End date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    // Cleared only after the checks, so a refused run leaves the previous list standing.
    List1.Clear();
    cmdPrint.Enabled = false;
    const DailySalesOptions options = SalesOptionsOf(Choices(), 0);

    MousePointer = ui::vbHourglass;
    ProgressBar2.SetValue(ProgressBar2.Min());
    try {
        RunDailySales(report_, options, BarsProgress(Choices()));
    } catch (const basic::RuntimeError& e) {
        // A report missing one of its files must not pass for a complete one.
        report_.Lines.clear();
        // Returning here skips ShowReportLines, so the list stays empty, as cleared above.
        ShowRunFailure(*this, DailySalesFormName, e.what());
        return;
    }
    ShowReportLines(*this, Choices(), report_.Lines);
    if (static_cast<size_t>(List1.ListCount()) >= MaxReportLines) ShowLineLimitWarning(*this, Choices());
}

// ---- printing -----------------------------------------------------------------------------------

void frmDailySales::cmdPrint_Click() {
    common::PrintOnReportPrinter(*this, DailySalesFormName, [this] { PrintSalesReportLines(List1); });
}

void frmDailySales::cmdPrint_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Button != ui::vbRightButton) return;
    // The mouse position counts from the button's corner, so the button's own position is added: X
    // = 100 with Left = 8040 gives 8140 on the form.
    common::PopupMainMenu(*this, cmdPrint.Left + X, cmdPrint.Top + Y);
}

// ---- a listed work order ------------------------------------------------------------------------

void frmDailySales::List1_DblClick() { ViewListedWorkOrder(*this, List1); }

void DailySalesReportCmd() {
    frmDailySales f;
    // The modal Show returns once the window is hidden. Unload must follow it, or the options
    // would not be stored.
    f.Show(ui::vbModal);
    f.Unload();
}

} // namespace receivables
