// workorders/editor/WoLaborFollowups.cpp -- the reminders of the edited order, noted and written
// with the order's save.
#include "workorders/editor/WoLaborFollowups.h"

#include <vector>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/RetryLocked.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "stores/WorkOrders.h"

namespace workorders {

namespace {

// A Write note can still be withdrawn by a later free of the same reminder; a FreeLine note stays
// until the commit or the discard.
enum class Step { Write, FreeLine };

struct Note {
    Step What;
    // A copy of the line as it stood when noted, so later edits of the order do not reach it.
    WorkOrders::WoLaborLine Line;
};

// The notes carry no order number. The commit applies them to whatever CurrWo holds by then, which
// is why they must be discarded when another order is opened.
std::vector<Note> Pending;

// Due date and mileage alone identify a reminder here; the other fields of the line may differ.
bool SameKey(const WorkOrders::WoLaborLine& a, const WorkOrders::WoLaborLine& b) {
    return a.FollowupDate == b.FollowupDate && a.FollowupMiles == b.FollowupMiles;
}

bool AskRetry(const basic::RuntimeError&) {
    return ui::MsgBox("Follow-up file locked by another user.\r\rClick Retry to try again, or Cancel to exit.",
                      ui::vbRetryCancel | ui::vbExclamation, "ZRFOLLOW.DAT") == ui::vbRetry;
}

} // namespace

void SaveLaborFollowups(const WorkOrders::WoLaborLine& line) {
    // A line with a mileage but no date notes nothing.
    if (line.FollowupDate == 0) return;
    Pending.push_back({Step::Write, line});
}

void FreeLaborFollowups(const WorkOrders::WoLaborLine& line) {
    if (line.FollowupDate == 0) return;
    // The search runs from the newest note and drops one match only: two lines noted with the same
    // date and mileage leave one Write after one free.
    for (auto it = Pending.rbegin(); it != Pending.rend(); ++it)
        if (it->What == Step::Write && SameKey(it->Line, line)) {
            // The base of a reverse iterator lies one element past it, so stepping on first gives
            // the forward iterator of the found note itself.
            Pending.erase(std::next(it).base());
            return;
        }
    Pending.push_back({Step::FreeLine, line});
}

bool LaborFollowupNoted(int32_t dateDueBack, int32_t mileageDueBack) {
    for (const Note& n : Pending)
        if (n.What == Step::Write && n.Line.FollowupDate == dateDueBack && n.Line.FollowupMiles == mileageDueBack)
            return true;
    return false;
}

bool CommitLaborFollowups() {
    const WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
    while (!Pending.empty()) {
        const Note note = Pending.front();
        try {
            common::RetryLocked(
                [&] {
                    switch (note.What) {
                    case Step::Write: FollowUps::CreateFollowUp(wo, note.Line); break;
                    case Step::FreeLine: FollowUps::FreeFollowUpsByMatch(wo, note.Line); break;
                    }
                },
                AskRetry);
        } catch (const basic::RuntimeError& e) {
            // Steps already carried out stay on file. If the second of three notes fails, the
            // first is done and the last two are dropped.
            Pending.clear();
            ui::MsgBox("The follow-up reminders of workorder " + std::to_string(wo.WorkorderNumber) +
                           " could not all be written.\r\r" + e.what(),
                       ui::vbExclamation, "ZRFOLLOW.DAT");
            return false;
        }
        // A note leaves the list only after its step has succeeded.
        Pending.erase(Pending.begin());
    }
    return true;
}

void DiscardLaborFollowups() { Pending.clear(); }

size_t PendingFollowupCount() { return Pending.size(); }

bool FollowupsOnFile(const WorkOrders::WorkorderRec& wo) {
    const std::string vin = common::TrimNull(wo.Vehicle.VIN);
    const std::string licence = common::TrimNull(wo.Vehicle.LicenseNumber);
    if (vin.empty() && licence.empty()) return false;
    std::vector<FollowUps::FollowUpRec> records;
    try {
        records = FollowUps::ReadFollowUps();
    } catch (const basic::RuntimeError&) {
        // Whatever runtime error the read raises, not just a lock, counts as no reminders.
        return false;
    }
    for (const FollowUps::FollowUpRec& r : records) {
        if (r.Flag == 0 || r.CustomerNumber != wo.Customer.CustomerNumber) continue;
        // The checks for empty keep an order without a VIN from matching a record that has none
        // either; the licence works the same way.
        if ((!vin.empty() && r.VIN == vin) || (!licence.empty() && r.Lic == licence)) return true;
    }
    return false;
}

} // namespace workorders
