// workorders/frmWOEditEmailHelpPending.cpp -- the editor's Email and Help buttons until the
// customer, vehicle and other editor commands are built: each says so.
#include "workorders/PendingCalls.h"
#include "workorders/frmWOEdit.h"

namespace workorders {

void frmWOEdit::cmdEmail_Click() { ShowNotAvailable(); }
void frmWOEdit::cmdHelp_Click() { ShowNotAvailable(); }

} // namespace workorders
