// workorders/dialogs/frmWOFollowup.h -- the pending follow-ups of the open order's customer and
// vehicle; each one ticked becomes a labor line of the order, and its reminder is freed
// when the order is saved.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/FollowUps.h"

namespace workorders {

class frmWOFollowup : public ui::Form {
public:
    ui::Label Label1{this, "Label1"};
    ui::ListBox List1{this, "List1"};
    ui::CommandButton cmdSave{this, "cmdSave"}, cmdCancel{this, "cmdCancel"};
    frmWOFollowup();

    // Stores CurrLaborRec as a new labor line of the open order (the editor's
    // StoreCurrLaborRec); set by the opener.
    std::function<void()> StoreLaborLine;
    int LinesAdded = 0;

    // The listed reminders, in list order, as read.
    std::vector<FollowUps::FollowUpRec> Listed;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();
    void AddFollowupsToWo();
};

// A follow-up file that another workstation holds, said under the window's name: Retry or
// Cancel. True to retry.
bool RetryLockedFollowUps(const std::string& window, const basic::RuntimeError& e);

// Frees each reminder whose record still holds it (only its flag is written) and flushes the
// file; returns how many. While another workstation holds the file the operator may retry;
// Cancel leaves them pending.
int FreeFollowUpsOnFile(const std::string& window, const std::vector<FollowUps::FollowUpRec>& taken);

// The least size of the follow-up windows, in twips.
constexpr int FollowUpsLeastWidth = 6855, FollowUpsLeastHeight = 5730;

// The follow-up windows' controls placed for a window of `width` x `height` twips (taken as
// the least size when smaller).
void PlaceFollowUpControls(ui::Label& label, ui::ListBox& list, ui::CommandButton& save, ui::CommandButton& cancel,
                           int width, int height);

// The pending reminders of a customer's vehicle (FollowUps::FindFollowUps, with the Retry
// prompt while the file is held) listed in `list`: the due date "mm/dd/yyyy", a blank and
// the trimmed description, each line's item data its index in the result.
std::vector<FollowUps::FollowUpRec> ListFollowUps(ui::ListBox& list, const std::string& window, int32_t customer,
                                                  const std::string& vin, const std::string& licence);

// The labor line a reminder becomes (CurrLaborRec's fields).
WorkOrders::WoLaborLine FollowupLaborLine(const FollowUps::FollowUpRec& rec);

// The editor's Follow-ups command: the dialog over the open order CurrWo, modal. Each
// ticked reminder is handed to storeLaborLine as CurrLaborRec; then the editor is marked
// changed and its detail list rebuilt. Returns the number of lines added.
int ShowWoFollowups(const std::function<void()>& storeLaborLine);

// The reminders taken into the open order; they stay pending on file until the order is
// saved. The editor's save calls FreeTakenFollowups after the order is written, and
// DropTakenFollowups forgets them when the edit is abandoned.
extern std::vector<FollowUps::FollowUpRec> TakenFollowups;
// Frees each taken reminder whose record still holds it; returns how many. While another
// workstation holds the file the operator may retry; Cancel leaves them pending on file.
int FreeTakenFollowups();
void DropTakenFollowups();

} // namespace workorders
