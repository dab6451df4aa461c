// workorders/list/WoLists.h -- the four in-memory lists of active work orders (open, closed, on
// account, estimates) behind the work-order list, with their list recordsets.
//
// The lists are read from the open index ZROPENWO.DAT once per run of the Workorders command
// and kept in step by the command after each save. Each list keeps up to 3072 entries (a copy
// of the order's WoTagRec and its record number) and one recordset row per stored entry; its
// count goes on past 3072, so the counts always say how many orders there are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "stores/WoRecords.h"

namespace workorders {

inline constexpr int WoListCapacity = 3072;

enum WoListKind : int { ListOpen = 0, ListClosed = 1, ListOnAccount = 2, ListEstimate = 3, NoWoList = -1 };

struct WoListEntry {
    WorkOrders::WoTagRec Tag;     // WorkorderNumber 0: a free slot
    int32_t RecordNumber = 0;     // in ZROPENWO.DAT, from 1
};

struct WoList {
    std::vector<WoListEntry> Entries = std::vector<WoListEntry>(WoListCapacity);
    int32_t Count = 0;
    data::Recordset Rs;
};

// Always in the order Open, Closed, On Account, Estimate. Made on first use: their 4 x 3072
// entries (some megabytes) would otherwise be built before main by every program that links
// the work orders, most of which never show a list.
std::array<WoList, 4>& WoLists();
// A copy of CurrWoTag taken when an order is opened for editing; after the save it tells
// what changed and which row to move.
extern WorkOrders::WoTagRec OrigWoTag;

// The numbers of open, closed, on-account and estimate orders, shown by the hidden counts
// window; set from the lists' counts whenever they change, 0 until the lists first load.
struct WoCountsRec {
    int32_t Open = 0;
    int32_t Closed = 0;
    int32_t OnAccount = 0;
    int32_t Estimates = 0;
};
extern WoCountsRec WoCounts;

// Set by the Workorders command at its start: the list window reads the index again when it
// next activates.
extern bool ReloadWoLists;

// The list an index entry belongs to: Estimate for type 2 whatever its status, else by
// status (OPEN, CLOSED, ON ACCT); NoWoList for a free slot, PAID and VOID.
WoListKind WoListOfTag(const WorkOrders::WoTagRec& tag);
// The list of a status code (Open, Closed, On Account), NoWoList for the others.
WoListKind WoListOfStatus(uint8_t status);

// What the customer has paid: the split amounts that carry a date.
int64_t WoTagPaid(const WorkOrders::WoTagRec& tag);

// The licence column's name: "Unit" with VavozVersion, else "License".
std::string WoListLicenseColumn();

// An empty list recordset with the six text columns in place of the one passed in.
void CreateWoListRs(data::Recordset& rs);
// Appends the row of `tag` (nothing for a free slot). withVehicle: the YMM cell is read
// from the order's work file; otherwise it holds one blank.
void AddWoListRow(data::Recordset& rs, const WorkOrders::WoTagRec& tag, bool withVehicle);
// Writes the six cells of the current (or new) row from `tag`.
void SetWoListCells(data::Recordset& rs, const WorkOrders::WoTagRec& tag, bool withVehicle);

// Rebuilds the four lists and their recordsets from ZROPENWO.DAT and sets WoCounts. A list
// that holds 3072 orders or more is reported once ("You have more than 3072 Open WOs, some
// may not be displayed.").
void LoadWoTags();
// The capacity message of one list.
void ShowWoListFullMessage(WoListKind list);

// Enters `tag` (with record number) into the first free entry of `list` and counts it. A full
// list still counts the order but cannot hold it: the capacity message says so and false
// is returned.
bool EnterWoInList(WoListKind list, const WorkOrders::WoTagRec& tag, int32_t recordNumber);
// The index of the first stored entry of `list` holding order `number`, or -1.
int FindWoListEntry(WoListKind list, int32_t number);
// Frees an entry (number 0, file name all NULs) and counts the order out of its list.
void FreeWoListEntry(WoListKind list, int index);

// The totals line of a list: orders stored, sum of totals and of balances, in cents.
struct WoListTotals {
    int64_t Total = 0;
    int64_t Balance = 0;
};
WoListTotals SumWoList(WoListKind list);

// The filter of the list from the four filter boxes' texts (Customer, WO, YMM, licence):
// each box that is not blank adds "<column> like '%<text>%'", the text matching itself (a
// quote, %, * or [ typed is that character); all must hold. No text: every row.
std::string WoListFilter(const std::string& name, const std::string& wo, const std::string& ymm,
                         const std::string& lic);

// The row upkeep after a save (the main window's procedures): refresh, or add, the row of
// CurrWoTag in the list of its status; move the row from the old status's list to the new.
void UpdateWoListRow();
void MoveWoListRow(uint8_t& oldStatus, uint8_t& newStatus);

// The counts the hidden counts window shows: set from the lists' counts.
void SyncWoCounts();

// Empties the lists, for tests.
void ResetWoLists();

} // namespace workorders
