// stores/PurchaseOrders.h -- the current purchase order and the open index ZROPENPO.DAT.
//
// The windows and the store hand an order to each other through CurrPo (the order) and
// CurrPoTag (its index entry) with CurrPoTagRecNo. The store never hands out order
// numbers: the caller takes them from SysRec.
//
// ZROPENPO.DAT is a plain sequence of 171-byte PoTagRec; record n (from 1) lies at byte
// offset (n - 1) * 171. An entry whose PONumber is 0 is a free slot left by an archived
// order; free slots are never filled again, new entries go to the end.
//
// A new order: ClearPo, fill CurrPo, then WriteActivePoFile, AddArchivedPoTag, WritePOFile.
// An edited order: WritePOFile, then RewriteActivePoFile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/PoRecords.h"
#include "stores/Vendors.h"

namespace PurchaseOrders {

inline constexpr const char* OpenPoFileName = "ZROPENPO.DAT";
constexpr int PoNoteCount = 8;

// Text members hold the characters as read (blanks included); the writers trim and cut.
struct PoPartLine {
    std::string PartNumber;        // key; 20 stored
    std::string Description;       // 38 stored
    int32_t QuantityOrdered = 0;
    int32_t QuantityReceived = 0;
    int32_t Cost = 0;              // cents, one unit
    int32_t ListPrice = 0;         // Retail of the part's cached tag when read; never stored
    std::string State;             // "O" read, "N" added, "D"/"X" removed (not written)
};

struct PoSubletLine {
    std::string Vendor;            // key; 31 stored
    std::string VendorInvoice;     // 10 stored
    int32_t Cost = 0;
    int32_t Price = 0;
    std::string Description;
    std::string Taxable;           // never stored; "N" when read
};

struct PoCreditLine {
    int32_t Amount = 0;
    std::string Description;       // key
};

struct PoFuelLine {                // carried unchanged from the work file
    int32_t Figure1 = 0, Figure2 = 0, Figure3 = 0;
    std::string Text;              // key
};

inline const std::string& ListKey(const PoPartLine& l) { return l.PartNumber; }
inline const std::string& ListKey(const PoSubletLine& l) { return l.Vendor; }
inline const std::string& ListKey(const PoCreditLine& l) { return l.Description; }
inline const std::string& ListKey(const PoFuelLine& l) { return l.Text; }
inline std::string& ListKey(PoPartLine& l) { return l.PartNumber; }
inline std::string& ListKey(PoSubletLine& l) { return l.Vendor; }
inline std::string& ListKey(PoCreditLine& l) { return l.Description; }
inline std::string& ListKey(PoFuelLine& l) { return l.Text; }

// Each list ends with an entry whose key holds "done", followed by one spare entry.
struct PurchaseOrderRec {
    int32_t PONumber = 0;
    std::string Status;            // "OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"
    Vendors::VendorRec Vendor;     // the work file carries all but Contact and Phone3
    std::string VendorInvoiceNumber;   // 10
    std::string POPaymentComment;      // 31
    std::string Employee;              // 31
    std::vector<PoPartLine> Parts;
    std::vector<PoCreditLine> Credits;
    std::vector<PoSubletLine> Sublets;
    std::vector<PoFuelLine> Fuel;
    std::array<std::string, PoNoteCount> Notes;   // 64 each
    PoTotalsRec Totals;
};

extern PurchaseOrderRec CurrPo;
extern PoTagRec CurrPoTag;
extern int32_t CurrPoTagRecNo;     // record number (from 1) of CurrPoTag in ZROPENPO.DAT
extern int32_t CurrPoArchTagPos;   // byte offset in ZRPURTAG.DAT of the last GetOldPoRec's tag

// Empties CurrPo (the carried-only figure slots keep what they hold). CurrPoTag stays.
void ClearPo();
void ClearPoNotes();

// An empty item list: the end marker and one spare entry.
template <class Line>
void ResetPoList(std::vector<Line>& list) {
    list.assign(2, Line{});
    ListKey(list[0]) = "done";
}

// The work file's name of an order: "I" + the number in seven digits + ".pvn".
std::string PoFileName(int32_t number);

// The status code of a status word, or `previous` for a word outside the five.
int16_t PoStatusCode(const std::string& word, int16_t previous);

// Builds CurrPoTag from CurrPo (number, vendor, invoice, status, figures, work-file name).
void BuildCurrPoTag();

// The three index writers open ZROPENPO.DAT exclusively for one record. While another copy
// holds the file they log the failure and try again every 100 ms, without a limit; any
// other failure is logged and raised.
//
// Builds CurrPoTag and appends it; sets CurrPoTagRecNo to the new record number.
void WriteActivePoFile();
// Builds CurrPoTag and writes it over record CurrPoTagRecNo.
void RewriteActivePoFile();
// Writes CurrPoTag as it stands over record CurrPoTagRecNo.
void PutActivePoFileRec();

// Finds the first entry of the open index with that number, copies it into CurrPoTag and
// reads its work file into CurrPo. False when the number is not there ("Purchase order #n
// not found." when showMessage) or the work file could not be read. CurrPoTagRecNo stays.
bool GetNewPoRec(int32_t number, const std::string& title, bool showMessage);

// The record count of an index of `length` bytes: the nearest whole number of records.
int64_t PoRecordCount(int64_t length);

// Back to the start values, for tests.
void ResetPurchaseOrderState();

} // namespace PurchaseOrders
