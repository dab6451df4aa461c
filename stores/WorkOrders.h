// stores/WorkOrders.h -- the current work order and the store's process-wide state.
//
// The windows and the store hand an order to each other through CurrWo (the order) and
// CurrWoTag (its open-index entry) with CurrWoTagRecNo. The store never hands out order
// numbers: the caller takes them from SysRec.
#pragma once

#include "common/ScopedValue.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoRecords.h"

namespace WorkOrders {

using Customers::CustRec;
using Vehicles::VehRec;

constexpr int NoteCount = 31;       // notes 0 to 30; the work file keeps 0 to 29
constexpr int NoteTexts = 9;        // lines 0 to 7, then the do-not-print mark ("Y")

using Note = std::array<std::string, NoteTexts>;

struct WorkorderRec {
    int32_t WorkorderNumber = 0;
    std::string Status;             // "OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"
    std::string Type;               // "Repair", "Sales", ... compared without regard to case
    std::string Pricing;            // "Cost", "Wholesale", "Resale", "Retail"
    std::string TimeIn, TimeOut, TimePromised;   // 6 characters
    std::string PaymentComment;     // 32 characters
    CustRec Customer;
    std::string EmailAddress;
    VehRec Vehicle;
    WoTotalsRec Totals;
    int32_t Balance = 0;            // cents still owed
    std::vector<WoPartLine> Parts;
    std::vector<WoLaborLine> Labor;
    std::vector<WoExtraLine> Sublets;
    std::vector<WoExtraLine> Waste;
    std::vector<WoCreditLine> Credits;
    std::array<Note, NoteCount> Notes;
};

extern WorkorderRec CurrWo;
extern WoTagRec CurrWoTag;
extern int32_t CurrWoTagRecNo;      // record number (from 1) of CurrWoTag in ZROPENWO.DAT; 0 none
extern int32_t CurrWoArchOffset;    // ArchiveOffset of the order found by GetOldWoRec
extern int32_t CurrWoArchTagPos;    // byte offset of its tag in ZRINCTAG.DAT
extern int32_t WoTagCount;          // records of ZROPENWO.DAT as last seen
extern bool WoCheckListSet;         // the current order carries checklist answers

// The current order (CurrWo, CurrWoTag, CurrWoTagRecNo) kept for a scope and put back when it
// ends, however it ends: a report or a run that loads or writes other orders leaves the one
// it found.
class KeptCurrWo {
public:
    KeptCurrWo() : wo_(CurrWo), tag_(CurrWoTag), recNo_(CurrWoTagRecNo) {}
    ~KeptCurrWo() {
        CurrWo = std::move(wo_);
        CurrWoTag = tag_;
        CurrWoTagRecNo = recNo_;
    }
    KeptCurrWo(const KeptCurrWo&) = delete;
    KeptCurrWo& operator=(const KeptCurrWo&) = delete;
    const WorkorderRec& Wo() const { return wo_; }

private:
    WorkorderRec wo_;
    WoTagRec tag_;
    int32_t recNo_;
};

// The per-user setting DateOnLabor: labor lines of work files start with their date. With
// the switch common::RepairCodesOnLabor it sets the column layout of labor lines, on which
// every workstation of one data directory must agree. Start-up sets it from the setting.
extern bool DateOnLabor;

// The type and price-level words last chosen in the pickers; the [Workorder] reader sets
// them to the order it reads.
extern std::string WoTypeChoice;
extern std::string PricingChoice;

// The names of the PricingLevel codes 0..3 and of the PayMethod codes 0..12, as work files
// store them; a pay method's name is exactly 8 characters, trailing blanks included. Empty
// until FillNameTables runs at start-up.
extern std::array<std::string, 4> PriceLevelNames;
extern std::array<std::string, 13> PayMethodNames;
void FillNameTables();

// While true, GetCurrWoRec gives up at once on a work file it cannot open instead of asking
// the operator to retry.
extern bool QuietWoOpen;

// How GetCurrWoRec and the section readers treat a work file. The defaults are the main
// program's; the data-file maintenance tools, which repair what the files hold, turn the
// first three off while they read.
struct WoFileReadingWay {
    bool WaitForMissingFile = true;          // the existence test with its waits and "File not found"
    bool TellUnknownCheckListItems = true;   // "Couldn't locate ... in checklist."
    bool CleanVin = true;                    // the VIN cleaned as it is read
    // The vehicle chain taken from the customer file (LinkWoCustomer): a read of the
    // customer store per order, which a reader that uses no chain can go without.
    bool LinkCustomer = true;
};
extern WoFileReadingWay WoFileReading;

// WoFileReading set for a scope: WoFileReadingScope way(WoFileReading, {false, false, false}).
using WoFileReadingScope = common::ScopedValue<WoFileReadingWay>;

// The line a line dialog hands back to its caller, and the one a caller hands it to change:
// the labor line of the labor dialog (its Cost slot carries the mechanic's commission rate
// until the editor stores the line) and the note of the notes dialog (lines 0 to 7, then
// "Y" for do-not-print).
extern WoLaborLine CurrLaborRec;
extern Note CurrNoteRec;

// Empties CurrWo (not the checklist answers; see ClearCheckListValues).
void ClearWo();
void ClearWo(WorkorderRec& wo);

// Every checklist entry unselected with empty values; WoCheckListSet False.
void ClearCheckListValues();

// One stored checklist answer (trimmed, not empty) marked in CheckListTable: a heading
// ("[...]", a comma after it dropped) is looked for from the first entry and becomes the
// start of the search for the items under it; an item "text,value1,value2" is looked for
// from there and takes its trimmed values. Not found: "Couldn't locate <text> in
// checklist.  Item skipped." With `missingHeadingEndsSearch`, a heading not found moves
// the search start past the last entry, so its items are not taken for another heading's.
void MatchCheckListLine(const std::string& text, size_t& from, bool missingHeadingEndsSearch);

// What the work-file readers ask of the customer and vehicle stores: after [Customer], the
// order's customer is looked up in the customer file (made the store's current customer)
// and its FirstVehicle taken; a VIN read from a work file goes through the VIN clean-up;
// an empty vehicle has its texts empty, its figures 0 and no next vehicle.
void LinkWoCustomer(CustRec& customer);
std::string CleanWoVin(const std::string& vin);
void ClearWoVehicle(VehRec& vehicle);

// Back to the start values, for tests.
void ResetWorkOrderState();

} // namespace WorkOrders
