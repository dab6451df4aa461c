// stores/Inventory.h -- the parts: tag file ZRINVTAG.DAT, master file ZRINVENT.DAT, the
// in-memory tag cache and the current part.
//
// The whole tag file is held in InvTagCache; a part is found by its stock number through a
// hashed index of the cache (the first entry holding it, as a scan from the front finds it), read into CurrPart (CurrTag and CurrMast) with ReadInventory,
// changed there by the caller and written back with WriteInventory. An entry's index in
// the cache (the tag index) is how callers name a part between calls.
//
// Stock counts. WriteInventory re-reads the tag and the master record under its exclusive
// open and adds to the master's count on file the change the caller made since its
// ReadInventory, so two workstations taking stock from one part at once both count; the
// tag takes the master's count. A part not read through ReadInventory (a new part, or
// CurrPart filled by hand) is written as it stands, its tag's count the master's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FirstIndex.h"
#include "stores/InvRecords.h"
#include "stores/RecordFile.h"
#include "platform/os/HugePages.h"

namespace Inventory {

inline constexpr const char* InvTagFileName = "ZRINVTAG.DAT";
inline constexpr const char* InvMastFileName = "ZRINVENT.DAT";
// A small file of ours beside them, set while a write of a part's two records is under way
// (see WriteInventory).
inline constexpr const char* StockMoveMarkerName = "ZRINVENT.MOV";

// The cache of tags: raw 128-byte records side by side, so that half a million parts load
// and scan quickly. Indexing gives a decoded copy; Set stores one. Slots not yet written
// read as blank.
class InvTagTable {
public:
    int32_t Slots() const { return slots_; }
    // Keeps the contents; never shrinks.
    void Resize(int32_t slots) { slots_ = std::max(slots_, slots); }
    // Room for `slots` records without moving (start-up knows the file's size).
    void Reserve(int32_t slots) { bytes_.reserve(static_cast<size_t>(slots) * InvTagRecLen); }
    InvTagRec operator[](int32_t index) const;          // error 9 outside the slots
    void Set(int32_t index, const InvTagRec& tag);
    std::string_view Raw(int32_t index) const {   // in line: lists read it for every row
        static constexpr char blank[InvTagRecLen] = {};
        if (index < 0 || index >= slots_) Check(index);   // raises
        const size_t at = static_cast<size_t>(index) * InvTagRecLen;
        if (at >= bytes_.size()) return std::string_view(blank, InvTagRecLen);
        return std::string_view(bytes_.data() + at, InvTagRecLen);
    }
    void SetRaw(int32_t index, std::string_view rec);    // rec: 128 bytes
    // Whole records from `index` on (recs: a multiple of 128 bytes).
    void SetRawRange(int32_t index, std::string_view recs);
    // Empties the table; the memory is kept for a new load.
    void Clear() {
        bytes_.clear();
        slots_ = 0;
        Note(0, -1);
        ForgetNumbers();
    }
    // The first index below `count` whose stock number (TagStockNumber) is `number`, or -1.
    // The first look-ups after a load or a change of an entry's number scan the entries; a
    // run of look-ups goes through an index by number, which grows with the entries added
    // and is made again only after an entry it holds changed its number.
    int32_t FindFirst(std::string_view number, int32_t count) const;
    // Counts the writes, so that a list that kept results made from the entries knows when
    // they may be stale.
    uint64_t Changes() const { return changes_; }
    // The entries written since Changes() was `since`, each once, in `indexes`; false when
    // that lies too far back to tell or the table was emptied since (take all as changed).
    bool ChangedSince(uint64_t since, std::vector<int32_t>& indexes) const;
    // The lowest entry written since then (INT32_MAX when none), without listing them;
    // false as for ChangedSince.
    bool LowestChangedSince(uint64_t since, int32_t& lowest) const;
    // Told before a write gives an entry another stock number (its 21 bytes differ), with
    // the entry's record as it was: a list that makes its rows' sort keys from the numbers
    // keeps the old ones. Emptying the table tells nothing. Empty: none is told.
    void SetNumberWatch(std::function<void(int32_t index, std::string_view before)> watch) {
        numberWatch_ = std::move(watch);
    }

private:
    void Check(int32_t index) const;
    void Note(int32_t first, int32_t count);   // count -1: everything
    bool JournalTells(uint64_t since) const;   // whether the journal holds every write since
    // Before `recs` are written from `index` on: an indexed entry whose number changes
    // makes the index by number be made anew.
    void KeepNumbers(int32_t index, std::string_view recs);
    // The same for the watch: each entry of `recs` that has bytes and another number.
    void TellNumberChanges(int32_t index, std::string_view recs) const;
    std::function<void(int32_t, std::string_view)> numberWatch_;
    void ForgetNumbers() const {
        byNumber_.Clear();
        numbersIndexed_ = 0;
        scansSinceForget_ = 0;
    }
    mutable common::FirstIndex<std::string_view> byNumber_;
    mutable int32_t numbersIndexed_ = 0;   // entries below this may be in byNumber_
    mutable int scansSinceForget_ = 0;
    os::HugeVector<char> bytes_;   // the records written so far, from slot 0
    int32_t slots_ = 0;
    uint64_t changes_ = 0;
    // The last writes, oldest first: which entries each change touched.
    struct Write {
        uint64_t change;
        int32_t first, count;
    };
    std::vector<Write> journal_;
};

// The cache. Entries 0 to InvTagCount - 1 are tags; InvTagOffsets(i) is entry i's byte
// offset in ZRINVTAG.DAT, or -1 while not known (a part another copy reported). Both
// arrays always have the same number of slots.
extern InvTagTable InvTagCache;
extern std::vector<int32_t> InvTagOffsets;
extern int32_t InvTagCount;

// The current part; CurrTag and CurrMast name its two halves.
struct InvPartRec {
    InvTagRec Tag;
    InvMastRec Mast;
};
extern InvPartRec CurrPart;
extern InvTagRec& CurrTag;
extern InvMastRec& CurrMast;
// CurrMast as ReadInventory last read it (the part editor compares alternates with it).
extern InvMastRec CurrPartOrig;
// The stock number of the part last read or being read; read-failure messages name it.
extern std::string CurrPartNumber;

// What a procedure that reads another part while the caller's is current keeps and puts
// back: both halves and what WriteInventory needs to apply only the caller's changes.
struct SavedPart {
    InvPartRec Part;
    struct Base {
        int32_t Index = -1;          // tag index read, -1 none
        int32_t MasterOffset = -1;
        int16_t TagInStock = 0;      // InStock and QtyInStock as read
        int16_t MastQty = 0;
        std::string Mast;            // the master record as read, encoded
        std::string Tag;             // the tag record as read, encoded
    } ReadBase;
};
SavedPart SaveCurrPart();
void RestoreCurrPart(const SavedPart& saved);
// What ReadInventory last read into CurrPart (the history writers move its heads).
extern SavedPart::Base ReadBase;

// One recorded stock movement: Qty units of the part at cache index TagIndex taken from
// stock (negative: given back), at Cost and Price per unit.
struct PartChangeRec {
    int32_t TagIndex = -1;
    int32_t Qty = 0;
    int32_t Cost = 0;
    int32_t Price = 0;
    std::string StockNumber;   // 21 characters
};

// What the store asks of the inventory list window (frmInvList). The window keeps these
// values here and sets the procedures when it loads; until then they do nothing.
struct InvListLink {
    bool InvLoaded = false;          // the background load has finished
    int32_t PricingLevel = 3;        // the price level the list shows, 0 to 3
    int32_t PartCount = 0;           // parts in the list
    // Shows cache entry `index` in the part list (a new row, or the existing one refreshed).
    std::function<void(int32_t index, bool isNew, bool rowIsCurrent)> zLoadRecordset;
    // Sets the list's part-count label.
    std::function<void(const std::string& caption)> SetPartCountCaption;
};
extern InvListLink InvList;

// ---- Lookups ----------------------------------------------------------------------------

// The first cache index whose trimmed StockNumber equals `number` exactly (letter case
// counts, the argument is not trimmed), or -1.
int32_t FindInvTag(std::string_view number);

// FindInvTag for a run of many look-ups (a report's alternates): the cached numbers put in a
// table by their hash once, then each looked up there. The answers are FindInvTag's; any
// write to the cache or a new count since makes the table again before the next look-up.
class InvTagFinder {
public:
    int32_t Find(std::string_view number);

private:
    void MakeTable();

    std::vector<int32_t> slots_;   // the first cache index of each number, -1 empty
    uint64_t changes_ = 0;
    int32_t count_ = -1;
};

// The byte offset in ZRINVTAG.DAT of the last record holding the stock number of cache
// entry `index`, or -1 when the file has none.
int32_t GetInvTagOffset(int32_t index);

// cost = Pricing0, price = the price at InvList.PricingLevel, retail = Pricing3. All
// return the cache index or -1; on -1 the out arguments are left alone.
int32_t GetPartCostPrice(std::string_view number, int32_t& cost, int32_t& price,
                         int32_t& retail);
int32_t GetPartPricing(std::string_view number, int32_t& p0, int32_t& p1, int32_t& p2,
                       int32_t& p3);
std::string GetPartDesc(std::string_view number);   // "" when absent
int16_t GetPartInStock(std::string_view number);    // 0 when absent
// The master record's Location. CurrTag and CurrMast are put back afterwards;
// CurrPartOrig and CurrPartNumber keep the looked-up part. "" when absent.
std::string GetPartLocation(std::string_view number);

// ---- Reading and writing ----------------------------------------------------------------

// Reads the tag of entry `index` into CurrTag and the master record at `masterOffset` into
// CurrMast; a masterOffset of -1 becomes the tag's Tag and is handed back. A tag that cannot
// be read is tried three times, then "Can not read tags record for ..." asks Retry or
// Cancel. False when the operator cancelled or the master record lies outside the file:
// CurrPart then holds no valid part and the caller must not write it.
[[nodiscard]] bool ReadInventory(int32_t& masterOffset, int32_t index);

// Reads the tag of entry `index` from the file into `tag`; false when the operator gave up.
[[nodiscard]] bool ReadInventoryTag(int32_t index, InvTagRec& tag);

// The tag and master files as of one moment, read whole, for a report that reads every
// part: the tag file is held (shared, waited for as ReadInventory waits) until the master
// file is read too, as ReadInventory holds it between its two reads, so no writer -- who
// takes the tag file first -- comes between them.
class PartFilesCopy {
public:
    PartFilesCopy();
    // What ReadInventory(-1, index) reads into CurrTag and CurrMast, from memory, into
    // `tag` and `mast`; CurrPart is left alone. Where the copy cannot answer as the files
    // did (a part whose place in the tag file is not known yet, a tag or master record not
    // wholly within the files as read, a master cut short), ReadInventory itself is asked,
    // with its messages and its log lines, and its answer handed on.
    bool Read(int32_t index, InvTagRec& tag, InvMastRec& mast);
    // The same for the master alone, into `mast`'s memory, with at least the texts in `texts`
    // (DecodeInvMastInto; what ReadInventory answers is whole).
    bool Read(int32_t index, InvMastRec& mast, unsigned texts = MastAllTexts);

private:
    // The master record of cache entry `index` in the copy, or false where ReadInventory answers.
    bool MasterBytes(int32_t index, std::string_view& tagRec, std::string_view& mastRec) const;

    RecordFiles::Snapshot tags_, masts_;
};

// Writes CurrTag and CurrMast and updates the cache; an index of InvTagCount or more
// appends a new part. withAudit queues the tag for the other running copies; withCore
// makes or refreshes the core part of a part whose HasACore is 1. False, with nothing
// written, when a cached part's stock number is no longer in the tag file or the master
// offset is negative. `forced`, for what the operator is told is saved (a stock move, a new
// part): the master reaches the disk before the tag is written after it, and the tag before
// the call returns, so that a power cut leaves at most what a crash between the two would.
//
// The tag's count, stocked flag and prices are the master's as written. The master is
// written before the tag, with ZRINVENT.MOV set (forced first when `forced`) from before
// the one to after the other; a crash or power cut between leaves it set, and the next
// write of any part, or the next start (SettleCutStockMove), puts that part's tag right
// from its master and logs it.
bool WriteInventory(int32_t masterOffset, int32_t index, bool withCore, bool withAudit, bool forced = false);
// A stock move a crash cut short, settled as above, for the start of a program: what was
// put right, in words for the operator, or "" (nothing was cut, or the two records agreed).
// AllocateInvTagCache calls it and shows that text.
std::string SettleCutStockMove();
// The master and tag files forced to disk: what WriteInventory wrote before survives a power
// cut. For a writer whose next step records that its movements are made.
void ForceInventoryFiles();

// Makes and writes a new blank part; the caller passes InvTagCount as the index.
void CreateInvRec(std::string_view number, int32_t index);

// Binary read-write opens locked against all other access; they wait (100 ms steps) while
// another copy holds the file and return only once it is open. Other failures raise.
int OpenInvTagForWrite();
int OpenInventoryForWrite();

// ---- The cache's lifetime ---------------------------------------------------------------

// Appends an entry as given (`rec`: 128 bytes; offset -1 when not known) and returns its
// index; the arrays grow as needed.
int32_t AppendCachedTag(std::string_view rec, int32_t offset);

// Start-up: slots for every record of the tag file (and one more), InvTagCount 0, the
// background load at the first block.
void AllocateInvTagCache();

// The background load: reads up to `maxBlocks` blocks of 128 tags from where the load
// stands (the file opened shared for this call only) and appends them to the cache in
// file order, blank tags included. `added` is the number of entries added. True once the
// end of the file was reached; false with nothing added while the file is held elsewhere.
bool LoadInvTagBlocks(int32_t maxBlocks, int32_t& added);
// The same, reading many blocks at a time under the one open; after each read
// `step(from, to)` is given the entries it added, and the load stops there (false: not at
// the end) when step returns false. The background load takes the new entries this way
// while their bytes are fresh in memory, and stops when its tick is spent.
bool LoadInvTagBlocks(int32_t maxBlocks, int32_t& added, const std::function<bool(int32_t from, int32_t to)>& step);

// Back to the start values, for tests.
void ResetInventoryState();

} // namespace Inventory
