// workorders/frmWOEditLinesPending.cpp -- the editor's labor, sublet, waste, credit, note and
// checklist lines and its header commands, until they are built: each command says so.
#include "workorders/PendingCalls.h"
#include "workorders/frmWOEdit.h"

namespace workorders {

// Gives editor methods bodies that leave the order as it is. The figure, follow-up,
// section-building and storing methods are empty, so their callers simply carry on without a
// message. The edit and delete routines and the button commands call ShowNotAvailable instead,
// because a person started them and needs an answer.
void frmWOEdit::ShowWoCustomer() {}
void frmWOEdit::ShowWoVehicle() {}
void frmWOEdit::ShowWoTotals() {}
void frmWOEdit::CheckFollowups() {}

// An empty builder appends neither a heading nor lines, so a list built through these calls has no
// rows for the sections from labor to checklist.
void frmWOEdit::AddLaborLines() {}
void frmWOEdit::AddSubletLines() {}
void frmWOEdit::AddWasteLines() {}
void frmWOEdit::AddCreditLines() {}
void frmWOEdit::AddPaymentLines() {}
void frmWOEdit::AddNoteLines() {}
void frmWOEdit::AddDiscountLines() {}
void frmWOEdit::AddChecklistLines() {}

void frmWOEdit::EditLaborLine() { ShowNotAvailable(); }
void frmWOEdit::DeleteLaborLine() { ShowNotAvailable(); }
void frmWOEdit::EditSubletLine() { ShowNotAvailable(); }
// The parameter has no name because the body ignores it; true and false give the same message.
void frmWOEdit::DeleteSubletLine(bool) { ShowNotAvailable(); }
void frmWOEdit::EditWasteLine() { ShowNotAvailable(); }
void frmWOEdit::DeleteWasteLine(bool) { ShowNotAvailable(); }
void frmWOEdit::EditCreditLine() { ShowNotAvailable(); }
void frmWOEdit::DeleteCreditLine() { ShowNotAvailable(); }
void frmWOEdit::EditNotes() { ShowNotAvailable(); }
void frmWOEdit::DeleteNotes() { ShowNotAvailable(); }

// A caller gets no sign that CurrExtraRec was not stored, since this returns silently like the
// waste routine after it.
void frmWOEdit::StoreCurrSubletRec() {}
void frmWOEdit::StoreCurrWasteRec() {}

void frmWOEdit::cmdLabor_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdCannedLabor_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdNotes_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdCannedNotes_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdFollowups_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdSublet_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdCannedChklst_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdCredit_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdWasteMisc_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdHistory_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdPOs_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdCustomer_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdVehicle_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdTotals_Click() { ShowNotAvailable(); }

} // namespace workorders
