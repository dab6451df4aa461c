// stores/WoIndex.cpp -- the open work-order index ZROPENWO.DAT.
#include "stores/WoIndex.h"

#include <algorithm>
#include <memory>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "stores/RecordFile.h"
#include "stores/WoFile.h"
#include "stores/WorkOrders.h"

namespace WorkOrders {

using common::TrimNull;

static std::string IndexPath() { return common::DataDir + OpenWoFileName; }

// A whole-file rewrite of the index cut off by a crash (the tools' rebuild) left the old
// index beside it; it is put back before the index is read or written. While the rewriter
// still holds the file the open below meets its hold as usual.
static void RestoreIndex() {
    try {
        files::RestoreSideCopy(IndexPath());
    } catch (const basic::RuntimeError&) {
        // No side copy to put back, or it is still held: the index is read as it stands.
    }
}

// Opens the index for record writing. Another workstation's append holds it for one write
// only, so a refused open is waited out quietly for about two seconds; after that, as with
// any other error, the error goes to the caller.
static int OpenIndexForWrite(files::Access access, files::Lock lock) {
    RestoreIndex();
    int fn = files::NoFile;
    common::RetryLocked(
        [&] { files::Open(IndexPath(), files::Mode::Random, access, lock, fn, WoTagRecLen); },
        [](const basic::RuntimeError&) { return false; });
    return fn;
}

void BuildCurrWoTag() {
    WoTagRec& t = CurrWoTag;
    const CustRec& c = CurrWo.Customer;
    t.WorkorderNumber = CurrWo.WorkorderNumber;
    t.CustomerName = (TrimNull(c.Lastname) + "," + TrimNull(c.Firstname)).substr(0, 32);
    t.CustomerNumber = c.CustomerNumber;
    t.VIN = TrimNull(CurrWo.Vehicle.VIN);
    t.License = TrimNull(CurrWo.Vehicle.LicenseNumber);
    t.Status = WoStatusCode(CurrWo.Status, t.Status);
    t.Type = WoTypeCode(CurrWo.Type);
    t.TaxExempt = TrimNull(c.TaxIDNumber).empty() ? 0 : 1;
    t.Totals = CurrWo.Totals;
    t.FileName = WoFileName(t.WorkorderNumber);
}

// Writes one record at record number recNo and forces the index to disk.
static void WriteIndexRecord(int& fn, int32_t recNo, const WoTagRec& tag) {
    common::FileCloser closeIndex(fn);
    files::Put(fn, recNo, EncodeWoTag(tag));
    closeIndex.Close();
    common::FlushFile(OpenWoFileName);
}

void AppendActiveWoTag() {
    BuildCurrWoTag();
    // Other writers are kept out from taking the length to the write, so two workstations
    // appending at once never write the same record; readers still share the file.
    int fn = OpenIndexForWrite(files::Access::Write, files::Lock::Write);
    common::FileCloser closeIndex(fn);   // an open left behind would keep every writer out
    // The record after the last, the length divided by 302 rounded half to even: a torn
    // last record of 151 bytes or less is overwritten, a longer one is followed.
    const int64_t len = files::LOF(fn);
    int64_t whole = len / WoTagRecLen;
    const int64_t rest = len % WoTagRecLen;
    if (2 * rest > static_cast<int64_t>(WoTagRecLen) ||
        (2 * rest == static_cast<int64_t>(WoTagRecLen) && whole % 2 != 0))
        ++whole;
    const int32_t recNo = static_cast<int32_t>(whole + 1);
    CurrWoTagRecNo = recNo;
    WoTagCount = recNo;
    WriteIndexRecord(fn, recNo, CurrWoTag);
}

void UpdateActiveWoTag() {
    BuildCurrWoTag();
    int fn = OpenIndexForWrite(files::Access::ReadWrite, files::Lock::Shared);
    std::string rec(WoTagRecLen, '\0');
    const bool whole = CurrWoTagRecNo >= 1 && files::Get(fn, CurrWoTagRecNo, rec);
    if (!whole || DecodeWoTag(rec).WorkorderNumber != CurrWoTag.WorkorderNumber) {
        common::CloseFile(fn);
        basic::Raise(basic::ErrBadRecordNumber,
                     "Workorder " + std::to_string(CurrWoTag.WorkorderNumber) +
                         " is not at record " + std::to_string(CurrWoTagRecNo) + " of " +
                         OpenWoFileName);
    }
    WriteIndexRecord(fn, CurrWoTagRecNo, CurrWoTag);
}

void PutActiveWoFileRec() {
    int fn = OpenIndexForWrite(files::Access::ReadWrite, files::Lock::Shared);
    common::WriteLog(std::string("PutActiveWoFileRec: Opened ") + OpenWoFileName + " (update,fp=" +
                        std::to_string(fn) + ")",
                    common::LogFileNum);
    WriteIndexRecord(fn, CurrWoTagRecNo, CurrWoTag);
}

int OpenActiveWOForBinaryWrite() {
    RestoreIndex();
    int fn = files::NoFile;
    files::Open(IndexPath(), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, fn);
    common::WriteLog(std::string("OpenActiveWOForBinaryWrite: Opened ") + OpenWoFileName +
                        " (update,fp=" + std::to_string(fn) + ")",
                    common::LogFileNum);
    return fn;
}

int OpenActiveWOForReading() {
    RestoreIndex();
    int fn = files::NoFile;
    files::Open(IndexPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    return fn;
}

bool ReadActiveWO(int fileNumber, int64_t offset, WoTagRec& tag) {
    if (offset >= 1 && offset <= static_cast<int64_t>(WoTagRecLen) - 1)
        ui::MsgBox("Invalid offset supplied to ReadActiveWO = " + std::to_string(offset),
                   ui::vbOKOnly);
    if (offset < 0) return true;
    std::string rec(WoTagRecLen, '\0');
    const bool whole = files::GetAt(fileNumber, offset, rec);
    tag = DecodeWoTag(rec);
    return !whole;
}

void ForEachActiveWO(int fileNumber, const std::function<void(int64_t offset, WoTagRec& tag)>& visit) {
    const RecordFiles::Snapshot index = RecordFiles::Snapshot::Read(fileNumber, {WoTagRecLen});
    for (int64_t i = 0; i < index.Count(); ++i) {
        WoTagRec tag = DecodeWoTag(index.Record(i));
        visit(index.OffsetOf(i), tag);
    }
}

void ForEachActiveWOBytes(int fileNumber, const std::function<void(int64_t offset, std::string_view entry)>& visit) {
    files::File& file = files::FileOf(fileNumber);
    if (!file.IsOpen()) return;
    const int64_t count = files::WholeRecords(file.Length(), WoTagRecLen);
    const int64_t perRead = std::max<int64_t>(RecordFiles::StreamBufferBytes / WoTagRecLen, 1);
    const int64_t capacity = std::min(perRead, count);
    if (capacity <= 0) return;
    const auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity) * WoTagRecLen);
    for (int64_t next = 0; next < count;) {
        const int64_t want = std::min(capacity, count - next);
        const size_t got = file.ReadInto(next * int64_t(WoTagRecLen), buffer.get(), static_cast<size_t>(want) * WoTagRecLen);
        const int64_t whole = static_cast<int64_t>(got / WoTagRecLen);
        for (int64_t i = 0; i < whole; ++i)
            visit((next + i) * int64_t(WoTagRecLen), std::string_view(buffer.get() + i * WoTagRecLen, WoTagRecLen));
        if (whole < want) break;   // cut shorter meanwhile: its whole records
        next += whole;
    }
}

bool CurrWoLeftTheIndex() {
    // Only an order taken from the index has left it; one found elsewhere cannot be told.
    if (CurrWoTagRecNo < 1) return false;
    int fn = files::NoFile;
    try {
        files::OpenExisting(IndexPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    } catch (const basic::RuntimeError&) {
        return false;   // cannot tell: the work file's own open says what it finds
    }
    common::FileCloser closeIndex(fn);
    auto isCurrent = [](const WoTagRec& tag) {
        return tag.WorkorderNumber == CurrWoTag.WorkorderNumber &&
               TrimNull(tag.FileName) == TrimNull(CurrWoTag.FileName);
    };
    WoTagRec tag;
    // Its own entry first; a caller that found it in a list of its own may hold another's
    // record number.
    if (!ReadActiveWO(fn, static_cast<int64_t>(CurrWoTagRecNo - 1) * WoTagRecLen, tag) && isCurrent(tag))
        return false;
    for (int64_t offset = 0; !ReadActiveWO(fn, offset, tag); offset += WoTagRecLen)
        if (isCurrent(tag)) return false;
    return true;
}

int16_t GetDataSplits() {
    int fn = OpenActiveWOForReading();
    int16_t splits = 10;
    std::string rec(WoTagRecLen, '\0');
    for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += WoTagRecLen) {
        const char first = rec[WoTagFileNameOffset];
        if (first == '\0') continue;   // a free slot
        splits = (first == 'W' || first == 'w') ? 10 : 6;
        break;
    }
    common::CloseFile(fn);
    return splits;
}

bool GetNewWoRec(int32_t number, const std::string& title, bool showMessage) {
    RestoreIndex();
    int fn = files::NoFile;
    files::Open(IndexPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    WoTagRec tag;
    int64_t offset = 0;
    bool found = false;
    while (!ReadActiveWO(fn, offset, tag)) {
        if (tag.WorkorderNumber == number && number != 0) {
            found = true;
            break;
        }
        offset += WoTagRecLen;
    }
    common::CloseFile(fn);
    if (!found) {
        if (showMessage)
            ui::MsgBox("Workorder #" + std::to_string(number) + " not found.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    CurrWoTag = tag;
    // The record number goes with the entry, so a later update writes this order's slot.
    CurrWoTagRecNo = static_cast<int32_t>(offset / WoTagRecLen + 1);
    int unused = files::NoFile;
    return GetCurrWoRec(false, unused);
}

} // namespace WorkOrders
