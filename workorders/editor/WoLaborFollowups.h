// workorders/editor/WoLaborFollowups.h -- the service reminders of an edited order's labor lines.
//
// While an order is edited its reminders are only noted: a labor line stored with a
// follow-up date notes a reminder to write, a changed or removed follow-up notes the old
// one to free. The notes are carried out when the order is saved, so that an edit left with
// Cancel writes and frees nothing in ZRFOLLOW.DAT:
//
//     DiscardLaborFollowups();           // an order is opened for editing
//     ... the editor's labor commands call SaveLaborFollowups / FreeLaborFollowups ...
//     SaveWo(); CommitLaborFollowups();  // after the save, or DiscardLaborFollowups()
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/FollowUps.h"
#include "stores/WoRecords.h"

namespace workorders {

// Notes the reminder of this labor line (its FollowupDate not 0) for the order CurrWo.
void SaveLaborFollowups(const WorkOrders::WoLaborLine& line);
// Notes that the reminders of this labor line of CurrWo (as it stands before its change)
// are to be freed. A reminder noted in this edit for such a line is simply dropped.
void FreeLaborFollowups(const WorkOrders::WoLaborLine& line);
// True when a reminder with this due date and mileage waits to be written: the labor
// dialog counts it as on file.
bool LaborFollowupNoted(int32_t dateDueBack, int32_t mileageDueBack);

// Carries out the notes for CurrWo in the order they were made, the file held for each
// step. A hold of another workstation that outlasts the quiet tries asks Retry or Cancel;
// on Cancel what is left is dropped and the operator is told. False when something was
// dropped.
bool CommitLaborFollowups();
// Forgets every note.
void DiscardLaborFollowups();
// The notes waiting (for tests).
size_t PendingFollowupCount();

// True when ZRFOLLOW.DAT holds an active reminder of the order's customer and vehicle: the
// same customer and either the same non-empty VIN or the same non-empty licence. A missing
// file holds none; a file held by another workstation is taken as none.
bool FollowupsOnFile(const WorkOrders::WorkorderRec& wo);

} // namespace workorders
