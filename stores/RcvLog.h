// stores/RcvLog.h -- the two histories of every part: the receiving log ZRRCVLOG.DAT and the
// usage history ZRUSEHST.DAT.
//
// Each is a backward chain of fixed-length records per part, addressed by 0-based byte
// offset: RcvHead and UsageHead of the part's InvMastRec hold the newest entry, each entry's
// Link the one made before it for the same part, -1 the end. Entries are appended at the end
// of the file, under the writer's hold, and never moved. A part has at most one receiving
// entry per purchase order; receiving the same order again rewrites it.
//
// A chain walk trusts nothing it reads: it stops at -1, at an offset outside the file, at a
// record that cannot be read whole, and after as many steps as the file has records, so a
// damaged chain (a cycle, an offset past the end) ends instead of looping.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "common/FixedText.h"
#include "stores/RecordFile.h"

namespace Inventory {

inline constexpr const char* RcvLogFileName = "ZRRCVLOG.DAT";
inline constexpr const char* UsageFileName = "ZRUSEHST.DAT";
inline constexpr size_t RcvLogRecLen = 84;
inline constexpr size_t UsageRecLen = 76;

struct RcvLogRec {
    std::string Part;          // 21: stock number
    std::string Vendor;        // 32: the purchase order's vendor
    std::string InvNum;        // 11: the vendor's invoice number (10 stored)
    int32_t PoNum = 0;
    int32_t DateR = 0;         // day number of the receipt
    int16_t QtyO = 0;          // ordered
    int16_t QtyR = 0;          // received
    int32_t Cost = 0;          // cents
    int32_t Link = -1;         // the part's previous entry; -1 ends the chain

    bool operator==(const RcvLogRec&) const = default;
};

struct UsageRec {
    std::string Part;          // 21: stock number
    int32_t WorkorderNumber = 0;
    int32_t DateOpen = 0;      // the work order's open date (day number)
    std::string Customer;      // 32: "Lastname,Firstname"
    int16_t Qty = 0;
    int32_t Cost = 0;          // cents
    int32_t Retail = 0;        // cents
    int32_t Link = -1;
    uint8_t Filler = 0;

    bool operator==(const UsageRec&) const = default;
};

std::string EncodeRcvLog(const RcvLogRec& rec);   // 84 bytes
RcvLogRec DecodeRcvLog(std::string_view rec);     // rec.size() >= 84
std::string EncodeUsage(const UsageRec& rec);     // 76 bytes
UsageRec DecodeUsage(std::string_view rec);       // rec.size() >= 76

// The buffers of these procedures; chain readers take each entry from here.
extern RcvLogRec CurrRcvRec;
extern UsageRec CurrUsageRec;

// Where the diagnostic lines of UpdateReceiving go: the debug window sets this when it is
// created ("Checking ...", "No receiving records found for ..."). Empty: dropped.
extern std::function<void(const std::string&)> RcvDebugLog;

// ---- Receiving log (its one open file is common::RcvFileNum) -------------------------------

// Open ZRRCVLOG.DAT into RcvFileNum, first closing one still open: shared for reading, or
// locked against other writers. A failing open asks Retry or Cancel; after Cancel
// RcvFileNum is -1.
void OpenReceivingForRead(const std::string& caller);
void OpenReceivingForWrite(const std::string& caller);

// Reads the entry at `offset` into CurrRcvRec, opening the file for this read when
// RcvFileNum is -1. False when there is no whole entry there (or the open was cancelled).
bool ReadReceiving(int32_t offset);

// What UpdateReceiving returns when the operator cancelled the open and nothing was written.
inline constexpr int32_t RcvNotWritten = -2;

// The receiving entry of CurrPart for CurrPo, with ZRRCVLOG.DAT held until this goes.
// Offset() is that of a new entry, forced to disk before anything names it: CurrMast.RcvHead
// names it, and the caller's WriteInventory made meanwhile writes the part's head with its
// stock in one write of the master record, as a usage entry's is; -1 when the order's
// existing entry was rewritten in place; RcvNotWritten after a cancelled open. Every move
// of a receiving head holds this file, so none is made in between; a crash before that
// write leaves an entry no head names, and the history shows no receipt the stock lacks.
// fileNumber -1: the file is opened here, and closed and forced to disk when this goes;
// otherwise the caller's open file, locked against writers, is used and stays open.
//
//     const Inventory::UpdateReceiving receipt(files::NoFile, day, ordered, received, cost);
//     Inventory::WriteInventory(master, index, false, true, true);
class UpdateReceiving {
public:
    UpdateReceiving(int fileNumber, int32_t dayReceived, int32_t ordered, int32_t received, int32_t cost);
    ~UpdateReceiving();
    UpdateReceiving(const UpdateReceiving&) = delete;
    UpdateReceiving& operator=(const UpdateReceiving&) = delete;
    int32_t Offset() const { return offset_; }

private:
    int opened_ = files::NoFile;   // RcvFileNum as opened here
    int32_t offset_ = -1;
};

// Takes CurrPo's entry out of the receiving chain of part `stockNumber` (which is left in
// CurrPart). The entry stays in the file, unreachable.
void DeleteReceiving(const std::string& stockNumber);

// Calls visit(offset) for each entry of the chain from `head`, with the entry in CurrRcvRec,
// until visit returns false or the chain ends (see above). Returns the entries visited.
int WalkReceiving(int32_t head, const std::function<bool(int32_t)>& visit);

// One report run's copy of the receiving log for a vendor filter: each entry's link and
// whether it came from the vendor, read in large blocks under one open (RcvFileNum when the
// caller holds it, else an open for the read). A walk over the copy answers exactly as the
// walk of WalkReceiving on the file as it was read: bounded, a cycle ends it. A chain that
// reaches an entry the copy does not hold (appended since by another station) or an offset
// that falls between entries is walked on the file instead, as without the copy.
//
//     Inventory::RcvVendorChains chains(vendor);   // once per run
//     for (each part) if (chains.ReceivedFrom(mast.RcvHead)) ...
class RcvVendorChains {
public:
    // `vendor` trimmed; an entry is the vendor's when its trimmed name equals it exactly.
    explicit RcvVendorChains(std::string vendor);
    // True when the chain from `head` holds an entry of the vendor.
    bool ReceivedFrom(int32_t head);
    // The entries read into the copy.
    int32_t Entries() const { return static_cast<int32_t>(links_.size()); }

private:
    void Load();
    // 0 or 1 from the copy; -1 when the chain leaves it.
    int WalkCopy(int32_t head);

    std::string vendor_;
    std::vector<int32_t> links_;
    std::vector<uint8_t> fromVendor_;
    std::vector<uint32_t> walkSeen_;   // the walk that last met each entry
    uint32_t walk_ = 0;
};

// The part a history chain belongs to: the number of its first entry. Every entry of a
// chain names its part (a new number starts a new history), so an entry of another part is
// where a damaged link joins that part's chain, and the walks end there.
class ChainPart {
public:
    // True for the first entry and for each of the same part after it; `part` is the
    // entry's stock number, as decoded or as its 21-byte field.
    bool Admit(std::string_view part) {
        const std::string_view number = common::TrimNullView(part);
        if (!first_) {
            first_ = std::string(number);
            return true;
        }
        return number == *first_;
    }

private:
    std::optional<std::string> first_;
};

// ---- Both histories read whole ------------------------------------------------------------

// One history file read whole through an open the caller holds (RcvFileNum, or the file of
// OpenUsageForRead; -1 gives an empty copy), for a report that walks the chains of many
// parts. A walk answers as WalkReceiving and WalkUsage answer on the file as it was read:
// the same stops (-1, an offset whose entry is not wholly within the file, an entry cut
// short and completed since, an entry of another part, an entry met before, as many steps
// as the file has records), each entry handed over undecoded. Read
// it after the master records whose heads it serves: an entry is written before any head
// points at it, so every chain they start is in the copy.
class HistoryCopy {
public:
    HistoryCopy() = default;
    static HistoryCopy Receiving(int fileNumber);   // ZRRCVLOG.DAT
    static HistoryCopy Usage(int fileNumber);       // ZRUSEHST.DAT
    // visit(offset, entry) for each entry of the chain from `head` until it returns false;
    // the entries visited.
    template <class Visit>
    int Walk(int32_t head, Visit&& visit);

private:
    HistoryCopy(int fileNumber, size_t recordLength, size_t linkAt);
    bool Met(int64_t offset);

    RecordFiles::Snapshot file_;
    int64_t recLen_ = 1;
    size_t linkAt_ = 0;
    std::vector<uint32_t> seen_;       // the walk that last met each record's place
    std::vector<int64_t> metOdd_;      // this walk's offsets off the records' places
    uint32_t walk_ = 0;
};

template <class Visit>
int HistoryCopy::Walk(int32_t head, Visit&& visit) {
    if (++walk_ == 0) {   // the stamps wrapped round: none may look like this walk's
        std::fill(seen_.begin(), seen_.end(), 0);
        walk_ = 1;
    }
    metOdd_.clear();
    const int64_t length = static_cast<int64_t>(file_.Bytes().size());
    int64_t stepsLeft = length / recLen_;
    int visited = 0;
    ChainPart part;
    for (int64_t offset = head; offset >= 0 && offset + recLen_ <= length && stepsLeft-- > 0 && !Met(offset);) {
        const std::string_view entry = file_.Bytes().substr(static_cast<size_t>(offset), static_cast<size_t>(recLen_));
        if (files::IsCutRecord(entry) || !part.Admit(entry.substr(0, 21))) break;
        ++visited;
        if (!visit(static_cast<int32_t>(offset), entry)) break;
        offset = basic::GetI32(entry, linkAt_);
    }
    return visited;
}

// ---- Usage history -------------------------------------------------------------------------

// Opens ZRUSEHST.DAT shared for reading; the file number, or -1 when the operator cancelled.
int OpenUsageForRead();

// Reads the entry at `offset` into CurrUsageRec from the open file (left open), or, with
// -1, from a file opened for this read. False when there is no whole entry there.
bool ReadUsage(int32_t offset, int fileNumber);

// The usage entry of CurrPart for CurrWo, appended at the file's end and forced to disk, with
// ZRUSEHST.DAT held until this goes: CurrMast.UsageHead names the entry, and the caller's
// WriteInventory made meanwhile writes the part's head with its stock in one write of the
// master record. Every move of a usage head holds this file, so none is made in between;
// a crash before that write leaves an entry no head names (the movement not made, as a
// conversion's recovery reads it), after it both the entry and the stock.
//
//     Inventory::UpdateUsage entry(cost, price, qty);
//     Inventory::WriteInventory(master, index, false, true);
class UpdateUsage {
public:
    UpdateUsage(int32_t cost, int32_t retail, int32_t quantity);
    ~UpdateUsage();
    UpdateUsage(const UpdateUsage&) = delete;
    UpdateUsage& operator=(const UpdateUsage&) = delete;
    int32_t Offset() const { return offset_; }

private:
    int fn_ = files::NoFile;
    int32_t offset_ = -1;
};

// As WalkReceiving, for the usage chain, with each entry in CurrUsageRec.
int WalkUsage(int32_t head, const std::function<bool(int32_t)>& visit);
// The same on the caller's open file (OpenUsageForRead); -1 opens it for this walk.
int WalkUsage(int32_t head, int fileNumber, const std::function<bool(int32_t)>& visit);

} // namespace Inventory
