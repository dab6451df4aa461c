// workorders/dialogs/frmNotes.cpp -- the notes dialog.
#include "workorders/dialogs/frmNotes.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoFile.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/frmSpelling.h"

namespace workorders {

using WorkOrders::CurrNoteRec;

// Runs a modal dialog in which one note is edited as free text and stored as eight lines.
// ShowNoteRec copies the stored lines into the hidden Desc boxes and joins them into txtDesc;
// cmdSave_Click goes the other way through SplitNotesText, which calls BreakNoteLine for lines
// that are too long. NoteMode picks the store, CurrPo for "PO" and CurrNoteRec for the rest, so
// the caller has to set it and AddMode before Show. OkPressed tells the caller afterwards whether
// the note was saved.
std::pair<std::string, std::string> BreakNoteLine(std::string_view line) {
    long p = 64;
    // p is a 1-based position. The search starts at 65 because a space there still leaves 64
    // characters in front of it; with no space found p stays 64, so 100 unbroken characters part
    // into 63 and 37.
    for (long i = std::min<long>(65, static_cast<long>(line.size())); i >= 1; --i)
        if (line[i - 1] == ' ') {
            p = i;
            break;
        }
    return {basic::Trim(basic::Left(line, p - 1)), basic::Trim(basic::Mid(line, p))};
}

std::array<std::string, 8> SplitNotesText(std::string_view text) {
    std::array<std::string, 8> lines;
    size_t pos = 0;
    bool carry = false;
    auto split = [&](int k) {
        auto [first, rest] = BreakNoteLine(lines[k]);
        // lines[k] can be overwritten here because BreakNoteLine returned strings of its own, not
        // views into it.
        lines[k] = first;
        if (k < 7) lines[k + 1] = rest;
        carry = true;
    };
    for (int k = 0; k < 8; ++k) {
        // A remainder put here by the line above takes up this slot, even when it is empty, so no
        // typed text is read into it; it may itself need splitting.
        if (carry) {
            if (lines[k].size() <= 64) carry = false;
            else split(k);
            continue;
        }
        if (pos < text.size()) {
            const size_t cr = text.find('\r', pos);
            if (cr == std::string_view::npos) {
                lines[k] = std::string(text.substr(pos));
                pos = text.size();
            } else {
                lines[k] = std::string(text.substr(pos, cr - pos));
                // Steps over the CR and the LF after it; a CR at the very end puts pos past the
                // text, and the remaining lines stay empty.
                pos = cr + 2;
            }
        }
        if (lines[k].size() > 64) split(k);
    }
    return lines;
}

std::string JoinNoteLines(const std::array<std::string, 8>& lines) {
    std::string text = lines[0];
    for (int i = 1; i < 8; ++i)
        if (!lines[i].empty()) text += "\r\n" + lines[i];
    return text;
}

frmNotes::frmNotes() : ui::Form("frmNotes") {
    Caption = "Notes";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7215, 3525);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    BackColor = chkDoNotPrint.BackColor = Label10.BackColor = WoDialogColor;
    txtDesc.MultiLine = true;
    txtDesc.Refuses = "\t";   // a TAB parts a note line's texts in the work file
    txtDesc.ScrollBars = 2;
    // Eight lines of 64 characters and the seven CR LF pairs between them: 8 * 64 + 7 * 2 = 526.
    txtDesc.MaxLength = 526;
    txtDesc.Font.Name = "Courier New";
    txtDesc.Font.Size = 9;
    // These boxes are not shown; they hold the lines on their way between the record and txtDesc.
    for (ui::TextBox* d : Desc.Elements()) {
        d->Visible = false;
        d->TabStop = false;
    }
    chkDoNotPrint.Caption = "Do not print";
    Label10.Caption = "Max 8 lines of 64 characters each -- extra characters will be truncated.";
    cmdSpellCheck.UseRole(WoSpellCheckRole, [this] { cmdSpellCheck_Click(); });
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    cmdSave.UseRole(WoContinueRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoStopRole, [this] { cmdCancel_Click(); });

    // 64 characters of Courier New 9 across, eight lines down.
    ui::Layout lay(*this);
    lay.Wide(txtDesc, 7035, 1860);
    Label10.Width = 5400;
    chkDoNotPrint.Width = 1515;
    lay.Across({&Label10, &chkDoNotPrint});
    cmdSpellCheck.Width = 735;
    lay.Buttons({&cmdSpellCheck, &cmdReset, &cmdSave, &cmdCancel}, ui::ButtonsTab::ByRole);
    lay.Fit();
}

void frmNotes::InitNotesFields() {
    for (ui::TextBox* d : Desc.Elements()) d->SetText("");
    chkDoNotPrint.Visible = false;
    chkDoNotPrint.SetValue(ui::vbUnchecked);
}

void frmNotes::Form_Load() {
    InitNotesFields();
    if (NoteMode == "WO") Caption = "Workorder Notes";
    else if (NoteMode == "CN") Caption = "Canned Workorder Notes";
    else if (NoteMode == "PO") Caption = "Purchase Order Notes";
    else if (NoteMode == "EN") Caption = "Estimate Notes";
    else if (NoteMode == "EC") Caption = "Canned Estimate Notes";
    txtDesc.UpperCase = true;
    Prepared = false;
}

void frmNotes::Form_Activate() {
    // Only the first activation prepares the note: the spelling window, closing, activates
    // this one again.
    if (Prepared) return;
    // Without this, coming back from the spelling window would blank the text in AddMode and
    // reload the stored note otherwise, losing what was typed.
    Prepared = true;
    if (AddMode) {
        const std::string wo = common::SixDigits(WorkOrders::CurrWo.WorkorderNumber);
        if (NoteMode == "WO") common::SetStatus("Adding notes to workorder " + wo);
        else if (NoteMode == "CN") common::SetStatus("Adding canned notes to workorder " + wo);
        else if (NoteMode == "PO")
            common::SetStatus("Adding notes to purchase order " +
                             common::SixDigits(PurchaseOrders::CurrPo.PONumber));
        if (!txtDesc.Text().empty()) txtDesc.SetText("");
        if (UsesDoNotPrint()) {
            chkDoNotPrint.Visible = true;
            chkDoNotPrint.SetValue(ui::vbUnchecked);
        }
    } else {
        ShowNoteRec();
    }
}

void frmNotes::ShowNoteRec() {
    // In AddMode nothing is loaded, so the Desc boxes, blanked by InitNotesFields, give an empty
    // text.
    if (!AddMode) {
        for (int i = 0; i < 8; ++i)
            Desc[i].SetText(NoteMode == "PO" ? basic::Trim(PurchaseOrders::CurrPo.Notes[i])
                                             : common::TrimNull(CurrNoteRec[i]));
        const bool flagged = basic::Trim(CurrNoteRec[8]) == "Y";
        const bool hidden = NoteMode == "PO" || NoteMode == "EN" || NoteMode == "EC";
        chkDoNotPrint.Visible = !hidden;
        chkDoNotPrint.SetValue(!hidden && flagged ? ui::vbChecked : ui::vbUnchecked);
    }
    std::array<std::string, 8> lines;
    for (int i = 0; i < 8; ++i) lines[i] = Desc[i].Text();
    txtDesc.SetText(JoinNoteLines(lines));
}

void frmNotes::cmdSave_Click() {
    // The check below needs the split lines, since wrapping can put a header on a line of its own.
    // It comes before anything is stored, so a refusal leaves the record as it was.
    const std::array<std::string, 8> lines = SplitNotesText(txtDesc.Text());
    // A line that reads as a header of the order's file would end its notes there.
    for (const std::string& line : lines) {
        const std::string text = basic::Trim(line);
        if (NoteMode == "PO" ? PurchaseOrders::IsPoSectionHeaderLine(text) : WorkOrders::IsWoSectionHeaderLine(text)) {
            ui::MsgBox("A note line cannot read " + text +
                           ": the order's file would take it for the start of a section.",
                       ui::vbExclamation | ui::vbOKOnly, Caption);
            txtDesc.SetFocus();
            return;
        }
    }
    for (int i = 0; i < 8; ++i) Desc[i].SetText(lines[i]);
    if (NoteMode == "WO" || NoteMode == "CN" || NoteMode == "EN" || NoteMode == "EC") {
        for (int i = 0; i < 8; ++i) CurrNoteRec[i] = basic::Trim(Desc[i].Text());
    } else if (NoteMode == "PO") {
        for (int i = 0; i < 8; ++i) {
            std::string line = basic::Left(basic::Trim(Desc[i].Text()), 64);
            // The order keeps its note lines padded to a fixed 64 characters; ShowNoteRec trims
            // them again.
            line.resize(64, ' ');
            PurchaseOrders::CurrPo.Notes[i] = line;
        }
    }
    // For "EN" and "EC" the ninth entry keeps the value it had, as the check box is hidden there.
    if (UsesDoNotPrint()) CurrNoteRec[8] = chkDoNotPrint.Value() == ui::vbChecked ? "Y" : "";
    OkPressed = true;
    Hide();
}

void frmNotes::cmdReset_Click() {
    // Must come first: ShowNoteRec joins whatever Desc holds, and in AddMode it does not refill
    // it.
    InitNotesFields();
    ShowNoteRec();
    txtDesc.SetFocus();
}

void frmNotes::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmNotes::cmdSpellCheck_Click() { SpellCheckBox(txtDesc, Caption); }



} // namespace workorders
