// workorders/frmWOEditHeaderPending.cpp -- the figure and header fields and the commands that use them, until
// the editor has those fields.
#include "workorders/frmWOEdit.h"
namespace workorders {
void frmWOEdit::ShowWoCustomer() {}
void frmWOEdit::ShowWoVehicle() {}
void frmWOEdit::ShowWoTotals() {}
void frmWOEdit::cmdHistory_Click() {}
void frmWOEdit::cmdPOs_Click() {}
void frmWOEdit::cmdCustomer_Click() {}
void frmWOEdit::cmdVehicle_Click() {}
void frmWOEdit::cmdTotals_Click() {}
void frmWOEdit::ApplySurcharge() {}
}
