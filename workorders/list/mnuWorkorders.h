// workorders/list/mnuWorkorders.h -- the Workorders command of the main window: the work-order
// list shown again and again until it is closed, and around one order its creation with a
// new number, its edit with the work file held, its save, printing and archiving.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ui {
class Form;
}

namespace workorders {

class frmWOList;

// The main window's Workorders command (and its work-order button). `main` shows the
// hourglass while the command runs.
void mnuWorkorders_Click(ui::Form& main);

// The steps of one pass, for the command and its tests.

// Prints the order chosen in the list (CurrWoTag) through a print-only editor.
void PrintChosenWo();
// Prints CurrWo as it stands through a print-only editor; without askToPrint the editor
// asks nothing first.
void PrintCurrentWo(bool askToPrint);
// Creates a new order (type, customer, number, vehicle, price level, files); true when it
// exists and should be edited now.
bool CreateNewWo(frmWOList& list);
// Numbers and fills CurrWo as a new order of type `type` for the current customer: the
// number is taken from SysRec with the system file held; status OPEN, opened today, the
// system's tax rates unless the customer is tax-exempt.
void FillNewWo(const std::string& type);
// Writes the new order in CurrWo: its index entry, its archive tag (not archived) and its
// work file, and enters it into its list.
void WriteNewWo();
// The files of WriteNewWo without the list: the work file, then the index entry, then the
// archive tag; `afterStep` (may be empty) runs after each with "work file", "index" and
// "archive tag". False when the operator cancelled the archive tag (the order is in the
// index all the same); failures of the writes raise.
bool SaveNewWoFiles(const std::function<void(std::string_view)>& afterStep = {});
// Edits the order of CurrWoTag with its work file held, then saves, prints and archives it
// as the editor was left.
void EditChosenWo();
// After an accepted edit (work file held in `workFile`): rewrites the work file and the
// index entry, asks to print after a status change, archives a paid order and keeps the
// lists and their rows in step. False when the order could not be saved (the operator was
// told; nothing is reported as saved).
bool SaveEditedWo(int& workFile);

} // namespace workorders
