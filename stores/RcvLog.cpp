// stores/RcvLog.cpp -- the receiving log and the usage history.
#include "stores/RcvLog.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_set>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/Amounts.h"
#include "common/RetryLocked.h"
#include "platform/ui/Application.h"
#include "common/Fatal.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Waiting.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"
#include "stores/WorkOrders.h"

namespace Inventory {

RcvLogRec CurrRcvRec;
UsageRec CurrUsageRec;
std::function<void(const std::string&)> RcvDebugLog;

using basic::GetI16;
using basic::GetI32;
using basic::GetText;
using basic::PutI16;
using basic::PutI32;
using basic::PutText;
using common::RcvFileNum;
using common::TrimNull;

std::string EncodeRcvLog(const RcvLogRec& r) {
    std::string rec(RcvLogRecLen, '\0');
    PutText(rec, 0, 21, r.Part);
    PutText(rec, 21, 32, r.Vendor);
    PutText(rec, 53, 11, r.InvNum);
    PutI32(rec, 64, r.PoNum);
    PutI32(rec, 68, r.DateR);
    PutI16(rec, 72, r.QtyO);
    PutI16(rec, 74, r.QtyR);
    PutI32(rec, 76, r.Cost);
    PutI32(rec, 80, r.Link);
    return rec;
}

RcvLogRec DecodeRcvLog(std::string_view rec) {
    RcvLogRec r;
    r.Part = GetText(rec, 0, 21);
    r.Vendor = GetText(rec, 21, 32);
    r.InvNum = GetText(rec, 53, 11);
    r.PoNum = GetI32(rec, 64);
    r.DateR = GetI32(rec, 68);
    r.QtyO = GetI16(rec, 72);
    r.QtyR = GetI16(rec, 74);
    r.Cost = GetI32(rec, 76);
    r.Link = GetI32(rec, 80);
    return r;
}

std::string EncodeUsage(const UsageRec& u) {
    std::string rec(UsageRecLen, '\0');
    PutText(rec, 0, 21, u.Part);
    PutI32(rec, 21, u.WorkorderNumber);
    PutI32(rec, 25, u.DateOpen);
    PutText(rec, 29, 32, u.Customer);
    PutI16(rec, 61, u.Qty);
    PutI32(rec, 63, u.Cost);
    PutI32(rec, 67, u.Retail);
    PutI32(rec, 71, u.Link);
    basic::PutU8(rec, 75, u.Filler);
    return rec;
}

UsageRec DecodeUsage(std::string_view rec) {
    UsageRec u;
    u.Part = GetText(rec, 0, 21);
    u.WorkorderNumber = GetI32(rec, 21);
    u.DateOpen = GetI32(rec, 25);
    u.Customer = GetText(rec, 29, 32);
    u.Qty = GetI16(rec, 61);
    u.Cost = GetI32(rec, 63);
    u.Retail = GetI32(rec, 67);
    u.Link = GetI32(rec, 71);
    u.Filler = basic::GetU8(rec, 75);
    return u;
}

namespace {

const std::string CR = "\r";

std::string RcvPath() { return common::DataDir + RcvLogFileName; }
std::string UsagePath() { return common::DataDir + UsageFileName; }

void Debug(const std::string& line) {
    if (RcvDebugLog) RcvDebugLog(line);
}

// One walk of a chain in an open file. An entry is admitted only when it lies wholly inside
// the file and was not visited before, and a walk takes at most as many steps as the file
// has records.
class ChainGuard {
public:
    ChainGuard(int fileNumber, size_t recLen)
        : length_(files::LOF(fileNumber)), recLen_(static_cast<int64_t>(recLen)),
          stepsLeft_(length_ / recLen_) {}
    bool Admit(int32_t offset) {
        if (offset < 0 || offset + recLen_ > length_ || stepsLeft_ <= 0) return false;
        --stepsLeft_;
        return seen_.insert(offset).second;
    }

private:
    int64_t length_;
    int64_t recLen_;
    int64_t stepsLeft_;
    std::unordered_set<int32_t> seen_;
};

// Reads a whole receiving entry into CurrRcvRec. A failing read asks OK (read again) or
// Cancel (the program ends); an entry past the end of the file is no entry.
bool ReadRcvAt(int fn, int32_t offset) {
    if (offset < 0) return false;
    std::string rec(RcvLogRecLen, '\0');
    for (;;) {
        try {
            if (!files::GetWholeRecordAt(fn, offset, rec)) return false;
            CurrRcvRec = DecodeRcvLog(rec);
            return true;
        } catch (const basic::RuntimeError& e) {
            if (ui::MsgBox(e.what() + CR +
                               "Inventory receiving file locked by another user." + CR +
                               "Click OK to try again.",
                           ui::vbOKCancel | ui::vbExclamation, "ReadReceiving") != ui::vbOK)
                common::EndProgram();
        }
    }
}

void OpenReceiving(const std::string& caller, bool forWrite) {
    const std::string proc = forWrite ? "OpenReceivingForWrite" : "OpenReceivingForRead";
    if (RcvFileNum != files::NoFile) {
        common::WriteLog(proc + "(" + caller + "), fp = " + std::to_string(RcvFileNum) +
                            " already open.",
                        common::LogFileNum);
        common::CloseFile(RcvFileNum);
    }
    int fn = files::NoFile;
    try {
        common::RetryLocked(
            [&] {
                if (forWrite)
                    files::Open(RcvPath(), files::Mode::Binary, files::Access::ReadWrite,
                                files::Lock::Write, fn);
                else
                    files::Open(RcvPath(), files::Mode::Binary, files::Access::Read,
                                files::Lock::Shared, fn);
            },
            [&](const basic::RuntimeError& e) {
                const std::string choice = forWrite ? "Click Retry to try again."
                                                    : "Click RETRY to try again, or CANCEL to exit.";
                return ui::MsgBox("Inventory receiving file locked by another user." + CR +
                                      e.what() + CR + CR + choice,
                                  ui::vbRetryCancel | ui::vbExclamation, proc + "/" + caller) !=
                       ui::vbCancel;
            });
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrPermissionDenied) throw;
        RcvFileNum = files::NoFile;
        if (forWrite) return;
        fn = files::NoFile;
    }
    RcvFileNum = fn;
    common::WriteLog(std::string(forWrite ? "Opened Receiving for Write (" : "Opened Receiving for Read (") +
                        caller + "), fp = " + std::to_string(RcvFileNum) + ".",
                    common::LogFileNum);
}

// Runs one step of DeleteReceiving; a failure is told and the step tried again.
template <class Step>
void DeleteStep(Step step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox("Inventory Receiving file locked by another user." + CR +
                           "Click OK to try again.",
                       ui::vbOKOnly | ui::vbExclamation, "DeleteReceiving " + std::string(e.what()));
        }
    }
}

} // namespace

// The current part's master record, held against other writers while its history head is
// read: the head comes from the file, not from CurrMast read minutes ago. Taken after the
// history file, which its writer holds until the caller's WriteInventory moved the head.
class HeldHead {
public:
    explicit HeldHead(size_t at) : at_(at) {
        offset_ = ReadBase.MasterOffset >= 0 ? ReadBase.MasterOffset : CurrTag.Tag;
        if (offset_ < 0) return;
        fn_ = OpenInventoryForWrite();
        std::string rec(InvMastRecLen, '\0');
        if (files::GetAt(fn_, offset_, rec) && TrimNull(GetText(rec, 0, StockNumberLen)) == TrimNull(CurrMast.StockNumber))
            onFile_ = GetI32(rec, at_);
    }
    ~HeldHead() { common::CloseFile(fn_); }
    HeldHead(const HeldHead&) = delete;
    HeldHead& operator=(const HeldHead&) = delete;

    // The head on file, or the caller's when the record cannot be read.
    int32_t Head(int32_t callers) const { return onFile_ ? *onFile_ : callers; }

private:
    size_t at_;
    int64_t offset_ = -1;
    int fn_ = files::NoFile;
    std::optional<int32_t> onFile_;
};

// ---- Receiving log ------------------------------------------------------------------------

void OpenReceivingForRead(const std::string& caller) { OpenReceiving(caller, false); }
void OpenReceivingForWrite(const std::string& caller) { OpenReceiving(caller, true); }

bool ReadReceiving(int32_t offset) {
    const bool openedHere = RcvFileNum == files::NoFile;
    if (openedHere) OpenReceivingForRead("ReadReceiving");
    if (RcvFileNum == files::NoFile) return false;
    const bool read = ReadRcvAt(RcvFileNum, offset);
    if (openedHere) common::CloseFile(RcvFileNum);
    return read;
}

HistoryCopy HistoryCopy::Receiving(int fileNumber) { return HistoryCopy(fileNumber, RcvLogRecLen, 80); }
HistoryCopy HistoryCopy::Usage(int fileNumber) { return HistoryCopy(fileNumber, UsageRecLen, 71); }

HistoryCopy::HistoryCopy(int fileNumber, size_t recordLength, size_t linkAt)
    : recLen_(static_cast<int64_t>(recordLength)), linkAt_(linkAt) {
    if (fileNumber == files::NoFile) return;
    file_ = RecordFiles::Snapshot::Read(fileNumber, {recordLength});
    seen_.assign(static_cast<size_t>(file_.Bytes().size() / recordLength) + 1, 0);
}

bool HistoryCopy::Met(int64_t offset) {
    if (offset % recLen_ == 0) {
        uint32_t& stamp = seen_[static_cast<size_t>(offset / recLen_)];
        if (stamp == walk_) return true;
        stamp = walk_;
        return false;
    }
    if (std::find(metOdd_.begin(), metOdd_.end(), offset) != metOdd_.end()) return true;
    metOdd_.push_back(offset);
    return false;
}

int WalkReceiving(int32_t head, const std::function<bool(int32_t)>& visit) {
    const bool openedHere = RcvFileNum == files::NoFile;
    if (openedHere) OpenReceivingForRead("WalkReceiving");
    if (RcvFileNum == files::NoFile) return 0;
    int visited = 0;
    ChainGuard guard(RcvFileNum, RcvLogRecLen);
    ChainPart part;
    for (int32_t offset = head; guard.Admit(offset) && ReadRcvAt(RcvFileNum, offset);
         offset = CurrRcvRec.Link) {
        if (!part.Admit(CurrRcvRec.Part)) break;
        ++visited;
        if (!visit(offset)) break;
    }
    if (openedHere) common::CloseFile(RcvFileNum);
    return visited;
}

namespace {

// The vendor name of an entry as DecodeRcvLog gives it, without making a string of it.
std::string_view EntryVendor(std::string_view entry) { return common::TrimNullView(entry.substr(21, 32)); }

// Entries read at once by RcvVendorChains: a little over a megabyte.
constexpr int64_t CopyBlockEntries = 16384;

} // namespace

RcvVendorChains::RcvVendorChains(std::string vendor) : vendor_(std::move(vendor)) { Load(); }

void RcvVendorChains::Load() {
    const bool openedHere = RcvFileNum == files::NoFile;
    if (openedHere) OpenReceivingForRead("RcvVendorChains");
    if (RcvFileNum == files::NoFile) return;
    const int64_t len = static_cast<int64_t>(RcvLogRecLen);
    const int64_t count = std::min<int64_t>(files::LOF(RcvFileNum) / len, INT32_MAX / len);
    links_.reserve(static_cast<size_t>(count));
    fromVendor_.reserve(static_cast<size_t>(count));
    std::string block;
    for (int64_t first = 0; first < count; first += CopyBlockEntries) {
        const int64_t n = std::min(CopyBlockEntries, count - first);
        block.resize(static_cast<size_t>(n * len));
        // What cannot be read now (the file cut, a failing read) is left to the file walk.
        try {
            if (!files::GetAt(RcvFileNum, first * len, block)) break;
        } catch (const basic::RuntimeError&) {
            break;
        }
        for (int64_t i = 0; i < n; ++i) {
            const std::string_view entry = std::string_view(block).substr(static_cast<size_t>(i * len), RcvLogRecLen);
            links_.push_back(GetI32(entry, 80));
            fromVendor_.push_back(EntryVendor(entry) == vendor_);
        }
    }
    walkSeen_.assign(links_.size(), 0);
    if (openedHere) common::CloseFile(RcvFileNum);
}

int RcvVendorChains::WalkCopy(int32_t head) {
    if (++walk_ == 0) {   // the stamps wrapped round: none may look like this walk's
        std::fill(walkSeen_.begin(), walkSeen_.end(), 0);
        walk_ = 1;
    }
    const int64_t len = static_cast<int64_t>(RcvLogRecLen);
    int64_t offset = head;
    while (offset >= 0) {
        if (offset % len != 0 || offset / len >= static_cast<int64_t>(links_.size())) return -1;
        const size_t i = static_cast<size_t>(offset / len);
        if (walkSeen_[i] == walk_) return 0;   // a cycle: the file walk ends here too
        walkSeen_[i] = walk_;
        if (fromVendor_[i]) return 1;
        offset = links_[i];
    }
    return 0;
}

bool RcvVendorChains::ReceivedFrom(int32_t head) {
    const int fromCopy = WalkCopy(head);
    if (fromCopy >= 0) return fromCopy == 1;
    bool found = false;
    WalkReceiving(head, [&](int32_t) {
        found = TrimNull(CurrRcvRec.Vendor) == vendor_;
        return !found;
    });
    return found;
}

namespace {

// A history entry keeps its quantities in 16 bits: one that does not fit is refused before
// anything is opened, rather than written as another figure.
int16_t EntryQuantity(int32_t quantity, const char* history) {
    if (quantity < INT16_MIN || quantity > INT16_MAX)
        basic::Raise(basic::ErrOverflow, "the quantity " + std::to_string(quantity) +
                                             " does not fit the " + history + " history");
    return static_cast<int16_t>(quantity);
}

} // namespace

UpdateReceiving::UpdateReceiving(int fileNumber, int32_t dayReceived, int32_t ordered, int32_t received,
                                 int32_t cost) {
    const int16_t qtyOrdered = EntryQuantity(ordered, "receiving");
    const int16_t qtyReceived = EntryQuantity(received, "receiving");
    const bool openedHere = fileNumber == files::NoFile;
    int fn = fileNumber;
    if (openedHere) {
        OpenReceivingForWrite("UpdateReceiving");
        if (RcvFileNum == files::NoFile) {
            offset_ = RcvNotWritten;
            return;
        }
        fn = RcvFileNum;
    }
    const auto& po = PurchaseOrders::CurrPo;
    const std::string stock = TrimNull(CurrMast.StockNumber);
    common::FileCloser closeRcv(RcvFileNum);
    if (!openedHere) closeRcv.Release();   // the caller's open stays
    int32_t head = CurrMast.RcvHead;
    {
        // The head as the master record holds it now: nobody moves it while this file is held.
        HeldHead held(InvMastRcvHeadOffset);
        head = held.Head(head);
    }
    const int64_t end = files::AppendBoundary(files::LOF(fn), RcvLogRecLen);

    // This order's entry in the part's chain, matched by order number alone.
    int32_t found = -1;
    if (head == -1) {
        Debug("Inventory says there are no receiving records for " + stock);
    } else {
        ChainGuard guard(fn, RcvLogRecLen);
        // An entry of another part is a damaged link into its chain: never rewritten.
        for (int32_t offset = head; guard.Admit(offset) && ReadRcvAt(fn, offset); offset = CurrRcvRec.Link) {
            Debug("Checking " + stock + " " + std::to_string(offset) + ", found " + TrimNull(CurrRcvRec.Part));
            if (TrimNull(CurrRcvRec.Part) != stock) break;
            if (CurrRcvRec.PoNum == po.PONumber) {
                found = offset;
                break;
            }
        }
    }
    if (found < 0) {
        Debug("No receiving records found for " + stock + " PO# " + common::SixDigits(po.PONumber));
        CurrRcvRec.Link = head;
    }

    CurrRcvRec.Part = stock;
    CurrRcvRec.Vendor = TrimNull(po.Vendor.VendorName);
    CurrRcvRec.InvNum = TrimNull(po.VendorInvoiceNumber);
    CurrRcvRec.PoNum = po.PONumber;
    CurrRcvRec.DateR = dayReceived;
    CurrRcvRec.QtyO = qtyOrdered;
    CurrRcvRec.QtyR = qtyReceived;
    CurrRcvRec.Cost = cost;
    // The entry on disk before the head that leads to it, as a usage entry is.
    if (found < 0) {
        files::AppendRecordAt(fn, end, EncodeRcvLog(CurrRcvRec));
        files::Flush(fn);
        offset_ = static_cast<int32_t>(end);
        // Written by the caller's WriteInventory with the stock; the read copy keeps the old
        // head, so that the write takes this one.
        CurrMast.RcvHead = offset_;
    } else {
        files::PutAt(fn, found, EncodeRcvLog(CurrRcvRec));
        files::Flush(fn);
    }
    closeRcv.Release();   // held until this goes
    if (openedHere) opened_ = fn;
}

UpdateReceiving::~UpdateReceiving() {
    // Only the open made here, should the caller have opened the log anew meanwhile.
    if (opened_ == files::NoFile || RcvFileNum != opened_) return;
    common::CloseFile(RcvFileNum);   // forced at its write already
}

void DeleteReceiving(const std::string& stockNumber) {
    const int32_t index = FindInvTag(TrimNull(stockNumber));
    if (index < 0) return;
    int32_t masterOffset = -1;
    if (!ReadInventory(masterOffset, index)) return;
    if (CurrMast.RcvHead == -1) return;

    OpenReceivingForWrite("DeleteReceiving");
    if (RcvFileNum == files::NoFile) return;   // cancelled: nothing is written

    const int32_t poNumber = PurchaseOrders::CurrPo.PONumber;
    int32_t found = -1, previous = -1;
    RcvLogRec previousRec;
    DeleteStep([&] {
        found = previous = -1;
        ChainGuard guard(RcvFileNum, RcvLogRecLen);
        for (int32_t offset = CurrMast.RcvHead; guard.Admit(offset); offset = CurrRcvRec.Link) {
            std::string rec(RcvLogRecLen, '\0');
            if (!files::GetWholeRecordAt(RcvFileNum, offset, rec)) break;
            const RcvLogRec entry = DecodeRcvLog(rec);
            if (TrimNull(entry.Part) != TrimNull(CurrMast.StockNumber)) break;   // another part's chain
            if (entry.PoNum == poNumber) {
                CurrRcvRec = entry;
                found = offset;
                break;
            }
            previous = offset;
            previousRec = entry;
            CurrRcvRec = entry;
        }
    });
    if (found < 0) {
        common::CloseFile(RcvFileNum);
        return;
    }
    if (previous < 0) {
        CurrMast.RcvHead = CurrRcvRec.Link;
        if (!WriteInventory(masterOffset, index, false, true, true))
            common::WriteLog("DeleteReceiving: could not write " + TrimNull(CurrMast.StockNumber),
                            common::LogFileNum);
    } else {
        previousRec.Link = CurrRcvRec.Link;
        DeleteStep([&] { files::PutAt(RcvFileNum, previous, EncodeRcvLog(previousRec)); });
    }
    common::CloseFile(RcvFileNum);
    common::FlushFile(RcvLogFileName);
}

// ---- Usage history ------------------------------------------------------------------------

int OpenUsageForRead() {
    for (;;) {
        int fn = files::NoFile;
        try {
            files::Open(UsagePath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared,
                        fn);
            return fn;
        } catch (const basic::RuntimeError& e) {
            if (ui::MsgBox("Inventory usage file locked by another user." + CR +
                               e.what() + CR + CR +
                               "Click RETRY to try again, or CANCEL to exit.",
                           ui::vbRetryCancel | ui::vbExclamation, "OpenUsageForRead") == ui::vbCancel)
                return files::NoFile;
        }
    }
}

namespace {

bool ReadUsageAt(int fn, int32_t offset) {
    if (offset < 0) return false;
    std::string rec(UsageRecLen, '\0');
    for (;;) {
        try {
            if (!files::GetWholeRecordAt(fn, offset, rec)) return false;
            CurrUsageRec = DecodeUsage(rec);
            return true;
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox("Inventory Usage file locked by another user." + CR + e.what() +
                           CR + CR + "Click OK to try again.",
                       ui::vbOKOnly | ui::vbExclamation, "ReadUsage");
        }
    }
}

} // namespace

bool ReadUsage(int32_t offset, int fileNumber) {
    int fn = fileNumber;
    if (fileNumber == files::NoFile) fn = OpenUsageForRead();
    if (fn == files::NoFile) return false;
    const bool read = ReadUsageAt(fn, offset);
    if (fileNumber == files::NoFile) common::CloseFile(fn);
    return read;
}

int WalkUsage(int32_t head, const std::function<bool(int32_t)>& visit) {
    return WalkUsage(head, files::NoFile, visit);
}

int WalkUsage(int32_t head, int fileNumber, const std::function<bool(int32_t)>& visit) {
    int fn = fileNumber == files::NoFile ? OpenUsageForRead() : fileNumber;
    if (fn == files::NoFile) return 0;
    int visited = 0;
    common::FileCloser closeUsage(fn);
    if (fileNumber != files::NoFile) closeUsage.Release();
    ChainGuard guard(fn, UsageRecLen);
    ChainPart part;
    for (int32_t offset = head; guard.Admit(offset) && ReadUsageAt(fn, offset);
         offset = CurrUsageRec.Link) {
        if (!part.Admit(CurrUsageRec.Part)) break;
        ++visited;
        if (!visit(offset)) break;
    }
    return visited;
}

UpdateUsage::UpdateUsage(int32_t cost, int32_t retail, int32_t quantity) {
    const int16_t qty = EntryQuantity(quantity, "usage");
    for (int tries = 0;;) {
        try {
            // Each try first waits out a short hold quietly: the holder may itself be
            // waiting for the part's master record.
            common::RetryLocked(
                [&] {
                    files::Open(UsagePath(), files::Mode::Binary, files::Access::ReadWrite,
                                files::Lock::ReadWrite, fn_);
                },
                [](const basic::RuntimeError&) { return false; });
            break;
        } catch (const basic::RuntimeError& e) {
            if (++tries < 3) {
                common::WaitOneSecond();
                continue;
            }
            ui::MsgBox("Inventory Usage file locked by another user." + CR + "Click OK to try again.",
                       ui::vbOKOnly | ui::vbExclamation, "UpdateUsage " + std::string(e.what()));
            tries = 0;
        }
    }
    common::WriteLog(std::string("UpdateUsage: Opened ") + UsageFileName + " (update,fp=" +
                        std::to_string(fn_) + ")",
                    common::LogFileNum);
    common::FileCloser closeUsage(fn_);
    int32_t link = CurrMast.UsageHead;
    {
        // The head as the master record holds it now: nobody moves it while this file is held.
        HeldHead held(InvMastUsageHeadOffset);
        link = held.Head(link);
    }
    // Taken while this copy holds the file, so two appends never share an offset.
    offset_ = static_cast<int32_t>(files::AppendBoundary(files::LOF(fn_), UsageRecLen));
    const auto& wo = WorkOrders::CurrWo;
    CurrUsageRec = UsageRec{};
    CurrUsageRec.Part = CurrTag.StockNumber;
    CurrUsageRec.WorkorderNumber = wo.WorkorderNumber;
    CurrUsageRec.DateOpen = wo.Totals.Date[WorkOrders::DateOpen];
    CurrUsageRec.Customer = (TrimNull(wo.Customer.Lastname) + "," + TrimNull(wo.Customer.Firstname)).substr(0, 32);
    CurrUsageRec.Qty = qty;
    CurrUsageRec.Cost = cost;
    CurrUsageRec.Retail = retail;
    CurrUsageRec.Link = link;
    files::AppendRecordAt(fn_, offset_, EncodeUsage(CurrUsageRec));
    // On disk before the head that leads to it: a power cut between the two leaves an
    // entry no head names, never a head past the file's end with the part's older history
    // lost behind it.
    files::Flush(fn_);
    // Written by the caller's WriteInventory with the stock; the read copy keeps the old
    // head, so that the write takes this one.
    CurrMast.UsageHead = offset_;
    closeUsage.Release();
}

UpdateUsage::~UpdateUsage() { common::CloseFile(fn_); }

} // namespace Inventory
