// stores/Inventory.cpp -- the parts, the tag cache and the current part.
#include "stores/Inventory.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "common/Waiting.h"
#include "stores/InvAlternates.h"
#include "stores/InvUpdates.h"

namespace Inventory {

using common::TrimNull;

InvTagTable InvTagCache;
std::vector<int32_t> InvTagOffsets;
int32_t InvTagCount = 0;
InvPartRec CurrPart;
InvTagRec& CurrTag = CurrPart.Tag;
InvMastRec& CurrMast = CurrPart.Mast;
InvMastRec CurrPartOrig;
std::string CurrPartNumber;
InvListLink InvList;

// What ReadInventory last read into CurrPart; WriteInventory adds the caller's change to
// what is on file only for that same part.
SavedPart::Base ReadBase;

namespace {

// Where the background load of the tag file stands (a byte offset).
int64_t LoadPosition = 0;

constexpr int64_t LoadBlockBytes = 16384;   // 128 tags
constexpr int32_t BlocksPerRead = 4;        // 64 KB a read: one the processor's cache holds

std::string TagPath() { return common::DataDir + InvTagFileName; }
std::string MastPath() { return common::DataDir + InvMastFileName; }

void Log(const std::string& text) { common::WriteLog(text, common::LogFileNum); }

// Opens a data file, waiting without end while another copy holds it (error 70). Any other
// failure is not going to pass by waiting, so it goes to the caller.
int OpenWaiting(const std::string& path, files::Access access, files::Lock lock) {
    int fn = files::NoFile;
    common::RetryLocked(
        [&] {
            files::Open(path, files::Mode::Binary, access, lock, fn);
        },
        [](const basic::RuntimeError&) { return true; });
    return fn;
}

void CheckIndex(int32_t index) {
    if (index < 0 || index >= InvTagCache.Slots() ||
        index >= static_cast<int32_t>(InvTagOffsets.size()))
        basic::Raise(basic::ErrSubscript);
}

// Both arrays get at least `slots` slots, keeping their contents.
void EnsureSlots(int32_t slots) {
    if (slots > InvTagCache.Slots()) InvTagCache.Resize(slots);
    if (slots > static_cast<int32_t>(InvTagOffsets.size())) InvTagOffsets.resize(slots, -1);
}

// A stock count plus a change, refused (error 6) when it no longer fits.
int16_t AddToCount(int16_t count, int change) {
    const int sum = count + change;
    if (sum < INT16_MIN || sum > INT16_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int16_t>(sum);
}

// Reads `len` bytes at `offset` of an open file; false, with the reason in `why` when given,
// when the read fails or comes short.
bool ReadWhole(int fn, int64_t offset, std::string& rec, std::string* why = nullptr) {
    try {
        if (files::GetAt(fn, offset, rec)) return true;
        if (why) *why = basic::RuntimeError(basic::ErrInputPastEnd).what();
    } catch (const basic::RuntimeError& e) {
        if (why) *why = e.what();
    }
    return false;
}

// Steps 1 to 5 of ReadInventory, shared with ReadInventoryTag: three reads (the pause
// between them differs), then the operator's Retry or Cancel.
bool ReadTagRecord(int32_t index, InvTagRec& out, const char* title, bool oneSecondApart) {
    if (InvTagOffsets[index] == -1) InvTagOffsets[index] = GetInvTagOffset(index);
    int tries = 0;
    for (;;) {
        int fn = OpenWaiting(TagPath(), files::Access::Read, files::Lock::Shared);
        std::string rec(InvTagRecLen, '\0');
        std::string why;
        const bool ok = ReadWhole(fn, InvTagOffsets[index], rec, &why);
        common::CloseFile(fn);
        if (ok) {
            out = DecodeInvTag(rec);
            return true;
        }
        if (++tries < 3) {
            if (oneSecondApart)
                common::WaitOneSecond();
            else
                os::Sleep(100);
            continue;
        }
        const int answer = ui::MsgBox("Can not read tags record for " +
                                          std::string(TagStockNumber(InvTagCache.Raw(index))) +
                                          "." + "\r" + why,
                                      ui::vbRetryCancel | ui::vbExclamation, title);
        if (answer != ui::vbRetry) return false;
        tries = 0;
    }
}

// Step 7 of ReadInventory. A lock is waited out without end; a record that lies outside
// the file can never be read, so that gives up instead of waiting for ever.
bool ReadMasterRecord(int32_t offset, InvMastRec& out) {
    if (offset < 0) {
        Log("ReadInventory: no master record for " + CurrPartNumber);
        return false;
    }
    for (;;) {
        int fn = OpenWaiting(MastPath(), files::Access::Read, files::Lock::Shared);
        std::string rec(InvMastRecLen, '\0');
        bool ok = false;
        bool outside = false;
        try {
            outside = offset + static_cast<int64_t>(InvMastRecLen) > files::LOF(fn);
            if (!outside) ok = ReadWhole(fn, offset, rec);
        } catch (const basic::RuntimeError&) {
            // Not read: `ok` stays false and the record counts as missing below.
        }
        common::CloseFile(fn);
        // A record cut short and completed since is no master, and never becomes one.
        if (outside || (ok && files::IsCutRecord(rec))) {
            Log("ReadInventory: master record of " + CurrPartNumber + " at " + std::to_string(offset) +
                (outside ? " lies outside " : " was cut short in ") + InvMastFileName);
            return false;
        }
        if (ok) {
            out = DecodeInvMast(rec);
            return true;
        }
        os::Sleep(250);
    }
}

// TagStockNumber(rec) == number, without the trimming for the usual number that has no
// blank at either end and a record that does not start with one.
bool StockNumberIs(std::string_view rec, std::string_view number) {
    if (number.empty() || number.size() > StockNumberLen || number.front() == ' ' ||
        number.back() == ' ' || rec[0] == ' ')
        return TagStockNumber(rec) == number;
    if (std::memcmp(rec.data(), number.data(), number.size()) != 0) return false;
    for (size_t k = number.size(); k < StockNumberLen; ++k) {
        if (rec[k] == '\0') return true;
        if (rec[k] != ' ') return false;
    }
    return true;
}

// Look-ups that scan before the index by number is made: one look-up costs no more than
// the scan, a run of them soon goes through the index.
constexpr int ScansBeforeIndex = 2;

bool EndsWithCoreMark(std::string_view s) { return s.size() >= 2 && s.substr(s.size() - 2) == "/C"; }

// ZRINVENT.MOV names the stock move under way: set before the move's master record is
// written, cleared once its tag is, always while the tag file is held. So whoever next
// holds the tag file and finds it set knows that move was cut short between its two
// records, and which part's tag may not agree with its master.
constexpr size_t MarkLen = 30;   // set flag, tag offset, master offset, stock number
constexpr size_t MarkTagAt = 1, MarkMasterAt = 5, MarkNumberAt = 9;

std::string MarkPath() { return common::DataDir + StockMoveMarkerName; }

class StockMoveMark {
public:
    // Opened while the tag file is held: no one else has it open for writing then.
    StockMoveMark() {
        common::RetryLocked(
            [&] { files::Open(MarkPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, fn_); },
            [](const basic::RuntimeError&) { return true; });
    }
    ~StockMoveMark() { Close(); }
    void Close() { common::CloseFile(fn_); }
    StockMoveMark(const StockMoveMark&) = delete;
    StockMoveMark& operator=(const StockMoveMark&) = delete;

    // The move the mark names, when it is set.
    bool Cut(int32_t& tagOffset, int32_t& masterOffset, std::string& number) const {
        std::string rec(MarkLen, '\0');
        if (!ReadWhole(fn_, 0, rec) || rec[0] != 1) return false;
        tagOffset = basic::GetI32(rec, MarkTagAt);
        masterOffset = basic::GetI32(rec, MarkMasterAt);
        number = basic::GetText(rec, MarkNumberAt, StockNumberLen);
        return true;
    }
    // Forced with the move: on disk before its master record is written.
    void Set(int64_t tagOffset, int32_t masterOffset, const std::string& number, bool forced) {
        std::string rec(MarkLen, '\0');
        rec[0] = 1;
        basic::PutI32(rec, MarkTagAt, static_cast<int32_t>(tagOffset));
        basic::PutI32(rec, MarkMasterAt, masterOffset);
        basic::PutText(rec, MarkNumberAt, StockNumberLen, number);
        files::PutAt(fn_, 0, rec);
        if (forced) files::Flush(fn_);
    }
    // Left unforced: a clearing a power cut loses names a move whose records agree.
    void Clear() { files::PutAt(fn_, 0, std::string(1, '\0')); }

private:
    int fn_ = files::NoFile;
};

// The move a set mark names, finished: its tag takes the stock, the stocked flag and the
// prices of its master record, which holds the move when it was written and the part as
// before when it was not. The mark is cleared. What was put right, for the operator; ""
// when the two records agreed already (or the tag was never written: a new part whose
// tag did not reach the file is in no list).
std::string SettleCutMove(int tagFn, int mastFn, StockMoveMark& mark) {
    int32_t tagOffset = -1, masterOffset = -1;
    std::string number;
    if (!mark.Cut(tagOffset, masterOffset, number)) return "";
    std::string said;
    std::string tagRec(InvTagRecLen, '\0'), mastRec(InvMastRecLen, '\0');
    if (tagOffset >= 0 && masterOffset >= 0 && ReadWhole(tagFn, tagOffset, tagRec) &&
        ReadWhole(mastFn, masterOffset, mastRec) && !files::IsCutRecord(tagRec) && !files::IsCutRecord(mastRec) &&
        basic::GetI32(tagRec, TagOffTag) == masterOffset) {
        InvTagRec tag = DecodeInvTag(tagRec);
        const InvTagRec before = tag;
        TakeMastersFigures(tag, DecodeInvMast(mastRec));
        if (!(tag == before)) {
            files::PutAt(tagFn, tagOffset, EncodeInvTag(tag));
            files::Flush(tagFn);
            said = "A stock change of part " + number + " was cut short. Its list entry now agrees with the part: " +
                   std::to_string(tag.InStock) + " in stock (it showed " + std::to_string(before.InStock) + ").";
            Log("Stock move of " + number + " cut short: tag at " + std::to_string(tagOffset) +
                " put right from its master, in stock " + std::to_string(before.InStock) + " -> " +
                std::to_string(tag.InStock));
            for (int32_t i = 0; i < std::min(InvTagCount, static_cast<int32_t>(InvTagOffsets.size())); ++i)
                if (InvTagOffsets[static_cast<size_t>(i)] == tagOffset) {
                    InvTagCache.Set(i, tag);
                    break;
                }
        }
    }
    mark.Clear();
    return said;
}

} // namespace

// ---- InvTagTable --------------------------------------------------------------------------

void InvTagTable::Check(int32_t index) const {
    if (index < 0 || index >= slots_) basic::Raise(basic::ErrSubscript);
}

InvTagRec InvTagTable::operator[](int32_t index) const { return DecodeInvTag(Raw(index)); }

void InvTagTable::Set(int32_t index, const InvTagRec& tag) { SetRaw(index, EncodeInvTag(tag)); }


namespace {
constexpr size_t JournalLength = 256;
}

void InvTagTable::Note(int32_t first, int32_t count) {
    ++changes_;
    if (journal_.size() == JournalLength) journal_.erase(journal_.begin());
    journal_.push_back({changes_, first, count});
}

bool InvTagTable::JournalTells(uint64_t since) const {
    return since <= changes_ && !journal_.empty() && journal_.front().change <= since + 1;
}

bool InvTagTable::LowestChangedSince(uint64_t since, int32_t& lowest) const {
    lowest = INT32_MAX;
    if (since == changes_) return true;
    if (!JournalTells(since)) return false;
    // Newest first, to the first write it saw: the load asks after each of its steps.
    for (auto w = journal_.rbegin(); w != journal_.rend() && w->change > since; ++w) {
        if (w->count < 0) return false;
        if (w->count > 0) lowest = std::min(lowest, w->first);
    }
    return true;
}

bool InvTagTable::ChangedSince(uint64_t since, std::vector<int32_t>& indexes) const {
    indexes.clear();
    if (since == changes_) return true;
    if (!JournalTells(since)) return false;
    int writes = 0;
    for (const Write& w : journal_) {
        if (w.change <= since) continue;
        if (w.count < 0) return false;
        for (int32_t k = 0; k < w.count; ++k) indexes.push_back(w.first + k);
        ++writes;
    }
    if (writes > 1) {   // one write's entries are in order already
        std::sort(indexes.begin(), indexes.end());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    }
    return true;
}

int32_t InvTagTable::FindFirst(std::string_view number, int32_t count) const {
    if (numbersIndexed_ == 0 && scansSinceForget_ < ScansBeforeIndex) {
        ++scansSinceForget_;
        for (int32_t i = 0; i < count; ++i)
            if (StockNumberIs(Raw(i), number)) return i;
        return -1;
    }
    numbersIndexed_ = std::max(numbersIndexed_, count);
    return byNumber_.Find(number, count, [this](int32_t i) { return TagStockNumber(Raw(i)); });
}

void InvTagTable::KeepNumbers(int32_t index, std::string_view recs) {
    const int32_t count = static_cast<int32_t>(recs.size() / InvTagRecLen);
    for (int32_t k = 0; k < count && index + k < numbersIndexed_; ++k)
        if (TagStockNumber(Raw(index + k)) != TagStockNumber(recs.substr(static_cast<size_t>(k) * InvTagRecLen, InvTagRecLen))) {
            ForgetNumbers();
            return;
        }
}

void InvTagTable::TellNumberChanges(int32_t index, std::string_view recs) const {
    if (!numberWatch_) return;
    const int32_t count = static_cast<int32_t>(recs.size() / InvTagRecLen);
    for (int32_t k = 0; k < count; ++k) {
        const size_t at = static_cast<size_t>(index + k) * InvTagRecLen;
        if (at >= bytes_.size()) return;   // blank so far: no number to keep
        const std::string_view before(bytes_.data() + at, InvTagRecLen);
        if (std::memcmp(before.data(), recs.data() + static_cast<size_t>(k) * InvTagRecLen, StockNumberLen) != 0)
            numberWatch_(index + k, before);
    }
}

void InvTagTable::SetRaw(int32_t index, std::string_view rec) {
    Check(index);
    Note(index, 1);
    if (rec.size() >= InvTagRecLen) {
        KeepNumbers(index, rec.substr(0, InvTagRecLen));
        TellNumberChanges(index, rec.substr(0, InvTagRecLen));
    } else {
        std::string whole(InvTagRecLen, '\0');   // the rest of the record stays as it was
        std::memcpy(whole.data(), Raw(index).data(), InvTagRecLen);
        std::memcpy(whole.data(), rec.data(), rec.size());
        KeepNumbers(index, whole);
        TellNumberChanges(index, whole);
    }
    const size_t at = static_cast<size_t>(index) * InvTagRecLen;
    if (at >= bytes_.size()) bytes_.resize(at + InvTagRecLen, '\0');
    std::memcpy(bytes_.data() + at, rec.data(), std::min(rec.size(), InvTagRecLen));
}

void InvTagTable::SetRawRange(int32_t index, std::string_view recs) {
    const int32_t count = static_cast<int32_t>(recs.size() / InvTagRecLen);
    if (count == 0) return;
    Check(index);
    Check(index + count - 1);
    Note(index, count);
    KeepNumbers(index, recs);
    TellNumberChanges(index, recs);
    const size_t at = static_cast<size_t>(index) * InvTagRecLen;
    const size_t len = static_cast<size_t>(count) * InvTagRecLen;
    if (at == bytes_.size()) {   // the background load: always at the end
        bytes_.insert(bytes_.end(), recs.data(), recs.data() + len);
        return;
    }
    if (at + len > bytes_.size()) bytes_.resize(at + len, '\0');
    std::memcpy(bytes_.data() + at, recs.data(), len);
}

// ---- The current part ---------------------------------------------------------------------

SavedPart SaveCurrPart() { return SavedPart{CurrPart, ReadBase}; }

void RestoreCurrPart(const SavedPart& saved) {
    CurrPart = saved.Part;
    ReadBase = saved.ReadBase;
}

// ---- Lookups ------------------------------------------------------------------------------

int32_t FindInvTag(std::string_view number) {
    return InvTagCache.FindFirst(number, std::min(InvTagCount, InvTagCache.Slots()));
}

void InvTagFinder::MakeTable() {
    count_ = std::min(InvTagCount, InvTagCache.Slots());
    changes_ = InvTagCache.Changes();
    size_t size = 16;
    while (size < 2 * static_cast<size_t>(std::max(count_, 0))) size *= 2;
    slots_.assign(size, -1);
    const size_t mask = size - 1;
    for (int32_t i = 0; i < count_; ++i) {
        const std::string_view number = TagStockNumber(InvTagCache.Raw(i));
        // In index order: a number met again keeps its first entry.
        for (size_t at = std::hash<std::string_view>{}(number) & mask;; at = (at + 1) & mask) {
            if (slots_[at] < 0) {
                slots_[at] = i;
                break;
            }
            if (TagStockNumber(InvTagCache.Raw(slots_[at])) == number) break;
        }
    }
}

int32_t InvTagFinder::Find(std::string_view number) {
    if (count_ != std::min(InvTagCount, InvTagCache.Slots()) || changes_ != InvTagCache.Changes()) MakeTable();
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>{}(number) & mask;; at = (at + 1) & mask) {
        if (slots_[at] < 0) return -1;
        if (TagStockNumber(InvTagCache.Raw(slots_[at])) == number) return slots_[at];
    }
}

int32_t GetInvTagOffset(int32_t index) {
    const std::string number(TagStockNumber(InvTagCache.Raw(index)));
    int fn = OpenWaiting(TagPath(), files::Access::Read, files::Lock::Shared);
    int32_t result = -1;
    try {
        // From the last whole record backwards, a block at a time; the newest record wins.
        const int64_t len = files::LOF(fn);
        int64_t end = len - len % static_cast<int64_t>(InvTagRecLen);
        std::string block;
        while (end > 0 && result < 0) {
            const int64_t start = std::max<int64_t>(0, end - LoadBlockBytes);
            block.assign(static_cast<size_t>(end - start), '\0');
            if (ReadWhole(fn, start, block)) {   // a block that cannot be read matches nothing
                for (int64_t off = end - InvTagRecLen; off >= start; off -= InvTagRecLen) {
                    const std::string_view rec(block.data() + (off - start), InvTagRecLen);
                    if (TagStockNumber(rec) == number) {
                        result = static_cast<int32_t>(off);
                        break;
                    }
                }
            }
            end = start;
        }
    } catch (const basic::RuntimeError&) {
        // The tag file could not be read to its start: no offset found, -1.
    }
    common::CloseFile(fn);
    return result;
}

int32_t GetPartCostPrice(std::string_view number, int32_t& cost, int32_t& price,
                         int32_t& retail) {
    const int32_t i = FindInvTag(number);
    if (i < 0) return -1;
    const InvTagRec t = InvTagCache[i];
    cost = t.Pricing0;
    switch (InvList.PricingLevel) {
    case 0: price = t.Pricing0; break;
    case 1: price = t.Pricing1; break;
    case 2: price = t.Pricing2; break;
    default: price = t.Pricing3; break;
    }
    retail = t.Pricing3;
    return i;
}

int32_t GetPartPricing(std::string_view number, int32_t& p0, int32_t& p1, int32_t& p2,
                       int32_t& p3) {
    const int32_t i = FindInvTag(number);
    if (i < 0) return -1;
    const InvTagRec t = InvTagCache[i];
    p0 = t.Pricing0;
    p1 = t.Pricing1;
    p2 = t.Pricing2;
    p3 = t.Pricing3;
    return i;
}

std::string GetPartDesc(std::string_view number) {
    const int32_t i = FindInvTag(number);
    return i < 0 ? std::string() : InvTagCache[i].Description;
}

int16_t GetPartInStock(std::string_view number) {
    const int32_t i = FindInvTag(number);
    return i < 0 ? int16_t{0} : InvTagCache[i].InStock;
}

std::string GetPartLocation(std::string_view number) {
    const int32_t i = FindInvTag(number);
    if (i < 0) return "";
    const SavedPart saved = SaveCurrPart();
    int32_t master = InvTagCache[i].Tag;
    std::string location;
    if (ReadInventory(master, i)) location = TrimNull(CurrMast.Location);
    RestoreCurrPart(saved);
    return location;
}

// ---- Reading and writing ------------------------------------------------------------------

bool ReadInventory(int32_t& masterOffset, int32_t index) {
    CheckIndex(index);
    ReadBase = {};
    // The tag file stays open while both halves are read: a writer takes the tag file
    // first, so none can slip in between and leave this copy a tag and a master of two
    // different moments (the stock it writes back is worked out from both).
    int guard = OpenWaiting(TagPath(), files::Access::Read, files::Lock::Shared);
    InvTagRec tag;
    InvMastRec mast;
    bool read = false;
    common::FileCloser closeTags(guard);
    read = ReadTagRecord(index, tag, "ReadInventory", true);
    if (read) {
        CurrTag = tag;
        CurrPartNumber = CurrTag.StockNumber;
        if (masterOffset == -1) masterOffset = CurrTag.Tag;
        read = ReadMasterRecord(masterOffset, mast);
    }
    closeTags.Close();
    if (!read) return false;
    CurrMast = mast;
    CurrPartNumber = CurrMast.StockNumber;
    CurrPartOrig = CurrMast;
    ReadBase = {index, masterOffset, CurrTag.InStock, CurrMast.QtyInStock, EncodeInvMast(CurrMast),
                EncodeInvTag(CurrTag)};
    return true;
}

PartFilesCopy::PartFilesCopy() {
    files::File held = RecordFiles::OpenForReading(TagPath());
    tags_ = RecordFiles::Snapshot::Read(held, {InvTagRecLen});
    masts_ = RecordFiles::Snapshot::ReadFile(MastPath(), {InvMastRecLen});
}

bool PartFilesCopy::MasterBytes(int32_t index, std::string_view& tagRec, std::string_view& mastRec) const {
    const int32_t at = InvTagOffsets[index];
    if (at < 0 || !tags_.BytesAt(at, InvTagRecLen, tagRec)) return false;
    const int32_t master = basic::GetI32(tagRec, TagOffTag);
    // A master cut short and completed since is left to ReadInventory, which refuses it.
    return master >= 0 && masts_.BytesAt(master, InvMastRecLen, mastRec) && !files::IsCutRecord(mastRec);
}

bool PartFilesCopy::Read(int32_t index, InvTagRec& tag, InvMastRec& mast) {
    CheckIndex(index);
    std::string_view tagRec, mastRec;
    if (MasterBytes(index, tagRec, mastRec)) {
        tag = DecodeInvTag(tagRec);
        DecodeInvMastInto(mastRec, mast);
        return true;
    }
    int32_t master = -1;
    if (!ReadInventory(master, index)) return false;
    tag = CurrTag;
    mast = CurrMast;
    return true;
}

bool PartFilesCopy::Read(int32_t index, InvMastRec& mast, unsigned texts) {
    CheckIndex(index);
    std::string_view tagRec, mastRec;
    if (MasterBytes(index, tagRec, mastRec)) {
        DecodeInvMastInto(mastRec, mast, texts);
        return true;
    }
    int32_t master = -1;
    if (!ReadInventory(master, index)) return false;
    mast = CurrMast;
    return true;
}

bool ReadInventoryTag(int32_t index, InvTagRec& tag) {
    CheckIndex(index);
    CurrPartNumber = std::string(TagStockNumber(InvTagCache.Raw(index)));
    return ReadTagRecord(index, tag, "ReadInventoryTag", false);
}

int OpenInvTagForWrite() {
    return OpenWaiting(TagPath(), files::Access::ReadWrite, files::Lock::ReadWrite);
}

int OpenInventoryForWrite() {
    return OpenWaiting(MastPath(), files::Access::ReadWrite, files::Lock::ReadWrite);
}

bool WriteInventory(int32_t masterOffset, int32_t index, bool withCore, bool withAudit, bool forced) {
    if (index < 0) basic::Raise(basic::ErrSubscript);
    if (CurrMast.Deleted != 1) {
        if (TrimNull(CurrMast.Description).empty()) CurrMast.Description = CurrMast.StockNumber;
        if (TrimNull(CurrTag.Description).empty()) CurrTag.Description = CurrTag.StockNumber;
    }
    const std::string number = TrimNull(CurrMast.StockNumber);
    if (masterOffset < 0) {
        Log("WriteInventory " + number + ": no master record offset, not written");
        return false;
    }
    const bool isNew = index >= InvTagCount;
    int64_t tagOffset = -1;
    if (!isNew) {
        CheckIndex(index);
        // Looked up before the tag file is held: the lookup reads the same file.
        if (InvTagOffsets[index] == -1) InvTagOffsets[index] = GetInvTagOffset(index);
        tagOffset = InvTagOffsets[index];
        if (tagOffset == -1) {
            Log("WriteInventory " + number + ": not in " + InvTagFileName + ", not written");
            return false;
        }
    }
    // Only the stock change the caller made since reading this very part is applied to
    // what the file holds now; anything else is written as it stands.
    const bool applyChange =
        !isNew && ReadBase.Index == index && ReadBase.MasterOffset == masterOffset;

    // Tag and master under one hold (the tag file first, the master last, as every writer
    // takes them), so that no other copy ever sees the two disagree on the stock.
    int tagFn = OpenInvTagForWrite();
    int mastFn = files::NoFile;
    common::FileCloser closeTags(tagFn);
    common::FileCloser closeMaster(mastFn);   // goes first: the master is taken last
    mastFn = OpenInventoryForWrite();
    StockMoveMark mark;
    // A move another copy was cut off in is finished before this one starts.
    SettleCutMove(tagFn, mastFn, mark);
    // Taken while held, so appends never collide; a cut last tag is written over.
    if (isNew) tagOffset = files::WholeRecords(files::LOF(tagFn), InvTagRecLen) * InvTagRecLen;
    Log("WriteInventory " + number + " In stock=" + std::to_string(CurrMast.QtyInStock));
    if (applyChange) {
        std::string rec(InvTagRecLen, '\0');
        const bool tagRead = ReadWhole(tagFn, tagOffset, rec);
        // Prices another copy posted meanwhile stay unless this copy changed them.
        if (tagRead && ReadBase.Tag.size() == InvTagRecLen)
            CurrTag = DecodeInvTag(MergeInvTagChanges(rec, ReadBase.Tag, EncodeInvTag(CurrTag)));
        const int16_t tagOnFile = DecodeInvTag(rec).InStock;
        rec.assign(InvMastRecLen, '\0');
        if (ReadWhole(mastFn, masterOffset, rec)) {
            const InvMastRec onFile = DecodeInvMast(rec);
            const int16_t wanted = CurrMast.QtyInStock;
            // Fields this copy did not change -- the history heads above all, which
            // receiving and usage entries move -- stay as other copies wrote them.
            if (ReadBase.Mast.size() == InvMastRecLen)
                CurrMast = DecodeInvMast(MergeInvMastChanges(rec, ReadBase.Mast, EncodeInvMast(CurrMast)));
            CurrMast.QtyInStock = AddToCount(onFile.QtyInStock, wanted - ReadBase.MastQty);
            if (onFile.QtyInStock != ReadBase.MastQty)
                Log("WriteInventory " + number + " changed meanwhile: in stock on file=" +
                    std::to_string(onFile.QtyInStock) + ", written=" +
                    std::to_string(CurrMast.QtyInStock));
            if (tagRead && tagOnFile != onFile.QtyInStock)
                Log("WriteInventory " + number + ": its tag showed " + std::to_string(tagOnFile) +
                    " in stock, its master " + std::to_string(onFile.QtyInStock) + "; the tag takes the master's");
        }
    }
    // The tag's count is the master's, never a change added to its own: a gap a cut left
    // between them is not carried on by the moves after it.
    CurrTag.InStock = CurrMast.QtyInStock;
    CurrTag.IsStocked = CurrMast.IsStocked;
    mark.Set(tagOffset, masterOffset, number, forced);
    files::PutAt(mastFn, masterOffset, EncodeInvMast(CurrMast));
    if (forced) files::Flush(mastFn);
    files::PutAt(tagFn, tagOffset, EncodeInvTag(CurrTag));
    if (forced) files::Flush(tagFn);
    mark.Clear();
    mark.Close();
    closeMaster.Close();
    closeTags.Close();

    if (isNew) {
        InvTagCount = index + 1;
        EnsureSlots(InvTagCount + 1);
        InvTagOffsets[index] = static_cast<int32_t>(tagOffset);
    }
    InvTagCache.Set(index, CurrTag);
    ReadBase = {index, masterOffset, CurrTag.InStock, CurrMast.QtyInStock, EncodeInvMast(CurrMast),
                EncodeInvTag(CurrTag)};

    if (withAudit) AddInvAuditRow();
    if (withCore && CurrMast.HasACore == 1) AddCorePart();
    return true;
}

void ForceInventoryFiles() {
    common::FlushFile(InvMastFileName);
    common::FlushFile(InvTagFileName);
}

void CreateInvRec(std::string_view number, int32_t index) {
    const std::string s = TrimNull(number);
    CurrTag = InvTagRec{};
    CurrTag.StockNumber = s;
    CurrMast = InvMastRec{};
    CurrMast.StockNumber = s;
    CurrMast.Description = CurrTag.Description;
    CurrMast.MarkupPercent = common::SysRec.markups;
    CurrMast.UsageHead = -1;
    CurrMast.RcvHead = -1;

    // The new master record's place is taken and filled under one exclusive open, so two
    // copies creating parts at once never get the same offset.
    int fn = OpenInventoryForWrite();
    int64_t offset = 0;
    common::FileCloser closeMaster(fn);
    offset = files::AppendBoundary(files::LOF(fn), InvMastRecLen);
    files::AppendRecordAt(fn, offset, EncodeInvMast(CurrMast));
    closeMaster.Close();
    CurrTag.Tag = static_cast<int32_t>(offset);
    ReadBase = {};

    // Forced: the new master on disk before the tag that points at it.
    WriteInventory(CurrTag.Tag, index, true, true, true);
    if (!EndsWithCoreMark(s) && InvList.zLoadRecordset) InvList.zLoadRecordset(index, true, false);
}

// ---- The cache's lifetime -----------------------------------------------------------------

int32_t AppendCachedTag(std::string_view rec, int32_t offset) {
    const int32_t index = InvTagCount;
    EnsureSlots(index + 2);
    InvTagCache.SetRaw(index, rec);
    InvTagOffsets[index] = offset;
    InvTagCount = index + 1;
    return index;
}

std::string SettleCutStockMove() {
    // A look first, past every lock: nearly always there is nothing to settle.
    const std::string peek = files::PeekHead(MarkPath(), 1);
    if (peek.empty() || peek[0] != 1) return "";
    if (!files::FileExists(TagPath()) || !files::FileExists(MastPath())) return "";
    int tagFn = OpenInvTagForWrite();
    int mastFn = files::NoFile;
    common::FileCloser closeTags(tagFn);
    common::FileCloser closeMaster(mastFn);
    mastFn = OpenInventoryForWrite();
    StockMoveMark mark;
    return SettleCutMove(tagFn, mastFn, mark);
}

void AllocateInvTagCache() {
    int32_t n = 0;
    try {
        // A tag rebuild of the tools cut off by a crash: its side copy is the old file.
        files::RestoreSideCopy(TagPath());
    } catch (const basic::RuntimeError&) {
        // Its writer still holds it; the load waits for the file as it always does.
    }
    const std::string settled = SettleCutStockMove();
    if (!settled.empty()) ui::MsgBox(settled, ui::vbOKOnly | ui::vbInformation, "Inventory");
    try {
        n = basic::CLng(static_cast<double>(files::FileLen(TagPath())) / InvTagRecLen);
    } catch (const basic::RuntimeError&) {
        n = 0;   // no tag file yet: an empty cache
    }
    InvTagCache.Clear();
    InvTagOffsets.clear();
    InvTagCache.Reserve(n + 1);
    EnsureSlots(n + 1);
    InvTagCount = 0;
    LoadPosition = 0;
}

bool LoadInvTagBlocks(int32_t maxBlocks, int32_t& added) { return LoadInvTagBlocks(maxBlocks, added, {}); }

bool LoadInvTagBlocks(int32_t maxBlocks, int32_t& added, const std::function<bool(int32_t, int32_t)>& step) {
    added = 0;
    int fn = files::NoFile;
    try {
        files::Open(TagPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrPermissionDenied) throw;
        return false;   // a writer holds it: the next tick tries again
    }
    common::FileCloser closeTags(fn);
    const int64_t len = files::LOF(fn);
    // Reads of many blocks at a time into one buffer kept between calls: one system call
    // and one copy per read, the buffer's memory already in place.
    static std::string block;
    for (int32_t b = 0; b < maxBlocks;) {
        const int32_t blocks = std::min(maxBlocks - b, BlocksPerRead);
        const int64_t whole = std::min<int64_t>(blocks * LoadBlockBytes, len - LoadPosition) /
                              static_cast<int64_t>(InvTagRecLen);
        if (whole <= 0) return true;
        block.resize(static_cast<size_t>(whole) * InvTagRecLen);   // every byte is read
        if (!ReadWhole(fn, LoadPosition, block)) return false;   // tried again next tick
        const int32_t from = InvTagCount;
        EnsureSlots(InvTagCount + static_cast<int32_t>(whole) + 1);
        InvTagCache.SetRawRange(InvTagCount, block);
        for (int64_t k = 0; k < whole; ++k)
            InvTagOffsets[static_cast<size_t>(from + k)] = static_cast<int32_t>(LoadPosition + k * InvTagRecLen);
        InvTagCount = from + static_cast<int32_t>(whole);
        added += static_cast<int32_t>(whole);
        LoadPosition += whole * static_cast<int64_t>(InvTagRecLen);
        const bool atEnd = whole * static_cast<int64_t>(InvTagRecLen) < blocks * LoadBlockBytes;
        if (atEnd) {
            if (step) step(from, InvTagCount);
            return true;
        }
        if (step && !step(from, InvTagCount)) return false;
        b += blocks;
    }
    return false;
}

void ResetInventoryState() {
    InvTagCache.Clear();
    InvTagOffsets.clear();
    InvTagCount = 0;
    CurrPart = InvPartRec{};
    CurrPartOrig = InvMastRec{};
    CurrPartNumber.clear();
    InvList = InvListLink{};
    ReadBase = {};
    LoadPosition = 0;
}

} // namespace Inventory
