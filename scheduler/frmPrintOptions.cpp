// scheduler/frmPrintOptions.cpp -- the print options dialog.
#include "scheduler/frmPrintOptions.h"

#include <array>
#include <string>

#include "platform/basic/Convert.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/SchedSettings.h"

namespace scheduler {

namespace {

// Edits the global PrintOptions through a modal form. The nine Yes/No choices are rows of one
// table that ties a frame and two buttons to a bool member, and the constructor, Form_Load and the
// save all walk it; the four counts go through text boxes one by one. Form_Load copies the record
// into the controls, and only cmdSave_Click copies them back. Saving and cancelling both just hide
// the form, so the caller can still read Saved before unloading it.
struct Pair {
    ui::Frame& frame;
    ui::ControlArray<ui::OptionButton>& options;
    bool PrintOptionsRec::*value;
};

// True selects index 0 and false index 1: a PreviewEstimate of false chooses "No".
void ShowPair(const Pair& p) { p.options[(PrintOptions.*p.value) ? 0 : 1].SetValue(true); }
// Only "Yes" is read, so a pair with neither button chosen would be stored as false.
void TakePair(const Pair& p) { PrintOptions.*p.value = p.options[0].Value(); }

// A whole number typed in the box; false for anything else.
bool WholeNumber(const ui::TextBox& box, int& value) {
    try {
        // The assignment happens only after the conversion has succeeded. When CLng throws, as for
        // "abc", value keeps what it held, and cmdSave_Click relies on that.
        value = basic::CLng(std::string_view(box.Text()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// The nine Yes/No pairs in their order on the window: four of the worksheet, then the rest.
std::array<Pair, 9> PairsOf(frmPrintOptions& f) {
    // The rows hold references to the form's own controls, so the table must not outlive the form.
    // The order matters: the constructor splits the rows by position into the two columns of the
    // window.
    return {{{f.fraCustW, f.optCustW, &PrintOptionsRec::PrintCustomerOnWorksheet},
             {f.fraCommW, f.optCommW, &PrintOptionsRec::PrintCommentsOnWorksheet},
             {f.fraNoteW, f.optNoteW, &PrintOptionsRec::PrintNotesOnWorksheet},
             {f.fraVehW, f.optVehW, &PrintOptionsRec::PrintVehSummaryOnWorksheet},
             {f.fraPreviewWS, f.optPreviewWS, &PrintOptionsRec::PreviewWorksheet},
             {f.fraPreviewEst, f.optPreviewEst, &PrintOptionsRec::PreviewEstimate},
             {f.fraShowDialog, f.optShowDialog, &PrintOptionsRec::ShowPrinterDialog},
             {f.fraDisclosure, f.optDisclosure, &PrintOptionsRec::PrintDisclosure},
             {f.fraPartOnEst, f.optPartOnEst, &PrintOptionsRec::ShowPartNumbersOnEst}}};
}
// Rows 0 to 3 go in the first column and rows 4 to 8 in the second. A worksheet pair added to the
// table must go among the first rows and raise this number.
constexpr size_t WorksheetPairs = 4;

frmPrintOptions::frmPrintOptions() : ui::Form("frmPrintOptions") {
    Caption = "Print Options";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6045, 6060);
    Use(ui::StandardWindow);
    MinButton = false;
    fraCustW.Caption = "Print Customer on Worksheet";
    fraCommW.Caption = "Print Comments on Worksheet";
    fraNoteW.Caption = "Print Notes on Worksheet";
    fraVehW.Caption = "Print Veh. Summary on Worksheet";
    fraPreviewWS.Caption = "Print Preview Worksheet";
    fraPreviewEst.Caption = "Print Preview Estimate";
    fraShowDialog.Caption = "Show Printer Dialog";
    fraDisclosure.Caption = "Print Disclosure on Estimate";
    fraPartOnEst.Caption = "Print Part Numbers on Estimate";
    const std::array<Pair, 9> pairs = PairsOf(*this);
    for (const Pair& p : pairs) {
        p.options[0].Caption = "Yes";
        p.options[1].Caption = "No";
        p.options[0].Width = p.options[1].Width = 840;
        p.frame.Width = 2895;
    }
    lblVehSummaryYears.Caption = "Years of history to include";
    lblVehSummaryLaborLines.Caption = "Labor lines to print (1-8)";
    lblLaborLines.Caption = "Blank Lines per Labor on WS";
    lblPartLines.Caption = "Blank Part lines on Worksheet";
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 2295;
    for (size_t i = 0; i < WorksheetPairs; ++i) lay.Options(pairs[i].frame, {&pairs[i].options[0], &pairs[i].options[1]}, true);
    // The count boxes follow the four worksheet pairs in the first column, so they must be placed
    // before NextColumn.
    lay.Row(lblVehSummaryYears, txtVehSummaryYears, 600)
        .Row(lblVehSummaryLaborLines, txtVehSummaryLaborLines, 600)
        .Row(lblLaborLines, txtLaborLines, 600)
        .Row(lblPartLines, txtPartLines, 600);
    lay.NextColumn();
    for (size_t i = WorksheetPairs; i < pairs.size(); ++i)
        lay.Options(pairs[i].frame, {&pairs[i].options[0], &pairs[i].options[1]}, true);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
}

void frmPrintOptions::Form_Load() {
    for (const Pair& p : PairsOf(*this)) ShowPair(p);
    txtVehSummaryYears.SetText(std::to_string(PrintOptions.VehSummaryYears));
    txtVehSummaryLaborLines.SetText(std::to_string(PrintOptions.VehSummaryLaborLines));
    txtLaborLines.SetText(std::to_string(PrintOptions.BlankLinesPerLabor));
    txtPartLines.SetText(std::to_string(PrintOptions.BlankPartLines));
    // Cleared at each load, so that a form shown again does not report an earlier save.
    Saved = false;
}

void frmPrintOptions::cmdSave_Click() {
    for (const Pair& p : PairsOf(*this)) TakePair(p);
    // Each box by itself: the blank-line counts fall to 0, the summary figures stay as they were.
    if (!WholeNumber(txtLaborLines, PrintOptions.BlankLinesPerLabor)) PrintOptions.BlankLinesPerLabor = 0;
    if (!WholeNumber(txtPartLines, PrintOptions.BlankPartLines)) PrintOptions.BlankPartLines = 0;
    // The result is ignored on purpose: with 2 stored and "abc" typed, the failed conversion
    // leaves the 2 in place.
    WholeNumber(txtVehSummaryYears, PrintOptions.VehSummaryYears);
    WholeNumber(txtVehSummaryLaborLines, PrintOptions.VehSummaryLaborLines);
    // Set before Hide, since hiding the form lets the caller's modal Show return and the caller
    // then reads it.
    Saved = true;
    Hide();
}

void frmPrintOptions::cmdCancel_Click() {
    // The controls may have been changed by now, but PrintOptions has not, so there is nothing to
    // restore.
    Saved = false;
    Hide();
}

} // namespace scheduler
