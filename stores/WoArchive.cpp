// stores/WoArchive.cpp -- archive, archive tags, history lookup and re-open.
#include "stores/WoArchive.h"
#include "stores/WorkFileText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/UndoOnError.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace WorkOrders {

using common::TrimNull;

namespace {

const std::string CR = "\r";

std::string TagPath() { return common::DataDir + ArchiveTagFileName; }
std::string ArchivePath() { return common::DataDir + ArchiveFileName; }

void LogOpened(const std::string& procedure, const char* file, int fn) {
    common::WriteLog(procedure + ": Opened " + file + " (update,fp=" + std::to_string(fn) + ")",
                    common::LogFileNum);
}

// Opens ZRINCTAG.DAT under the shared archive-tag number.
int OpenTagFile(const std::string& caller, files::Access access, files::Lock lock) {
    int fn = common::OpenArchWoTagFile(caller);
    basic::UndoOnError notOpened([] { common::ArchWoTagFileNum = files::NoFile; });
    files::Open(TagPath(), files::Mode::Binary, access, lock, fn);
    return fn;
}

// OpenTagFile for a writer; its callers wait out another workstation's hold.
int OpenTagFileForWrite(const std::string& caller, files::Lock lock) {
    return OpenTagFile(caller, files::Access::ReadWrite, lock);
}

ArchWoTagRec TagFromCurrWoTag(int32_t offset) {
    ArchWoTagRec a;
    a.WorkorderNumber = CurrWoTag.WorkorderNumber;
    a.CustomerName = TrimNull(CurrWoTag.CustomerName);
    a.CustomerNumber = CurrWoTag.CustomerNumber;
    a.VIN = TrimNull(CurrWoTag.VIN);
    a.License = TrimNull(CurrWoTag.License);
    a.Status = CurrWoTag.Status;
    a.Type = CurrWoTag.Type;
    a.TaxExempt = CurrWoTag.TaxExempt;
    a.Totals = CurrWoTag.Totals;
    a.ArchiveOffset = offset;
    return a;
}

// The newest tag of each order number, as positions in the tag file, kept between look-ups
// so that finding an old order does not read the whole file backwards. Another station may
// append tags meanwhile: each look-up first takes in the tags past the part already read. A
// file that shrank or is another file starts the index again; a position is trusted only
// after the tag there is read and names the order, and a miss is answered by a fresh read of
// the whole file, so that a file rewritten in place never gives a wrong answer.
struct NewestTagIndex {
    std::mutex lock;
    std::string path;
    uint64_t device = 0, inode = 0;
    int64_t scanned = 0;  // bytes of whole tags taken in
    std::unordered_map<int32_t, int64_t> newest;

    void Reset(const files::File& f) {
        path = f.Path();
        device = f.Device();
        inode = f.Inode();
        scanned = 0;
        newest.clear();
    }

    void TakeIn(int fn, int64_t wholeLength) {
        constexpr int64_t TagLen = ArchWoTagRecLen;
        constexpr int64_t Block = 4096;
        std::string buf;
        while (scanned < wholeLength) {
            const int64_t count = std::min<int64_t>(Block, (wholeLength - scanned) / TagLen);
            buf.resize(static_cast<size_t>(count * TagLen));
            files::GetAt(fn, scanned, buf);
            for (int64_t i = 0; i < count; ++i)
                newest[basic::GetI32(buf, static_cast<size_t>(i * TagLen))] = scanned + i * TagLen;
            scanned += count * TagLen;
        }
    }

    // The position of the newest tag of `number` with the tag in `rec`, or -1. A miss is
    // read again from the start only when `freshOnMiss`: a new order's number is always a
    // miss, and its tag could only stand among the tags appended since the last look.
    int64_t Find(int fn, int32_t number, std::string& rec, bool freshOnMiss) {
        const files::File& f = files::FileOf(fn);
        const int64_t wholeLength =
            files::WholeRecords(files::LOF(fn), ArchWoTagRecLen) * ArchWoTagRecLen;
        if (f.Path() != path || f.Device() != device || f.Inode() != inode || wholeLength < scanned)
            Reset(f);
        TakeIn(fn, wholeLength);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto it = newest.find(number);
            if (it != newest.end()) {
                std::string tag(ArchWoTagRecLen, '\0');
                if (files::GetAt(fn, it->second, tag) && basic::GetI32(tag, 0) == number) {
                    rec = std::move(tag);
                    return it->second;
                }
            }
            if (attempt == 0) {
                if (!freshOnMiss) break;
                Reset(f);
                TakeIn(fn, wholeLength);
            }
        }
        return -1;
    }
};

NewestTagIndex& TagIndex() {
    static NewestTagIndex index;
    return index;
}

// The newest tag of `number` (the last in the file), -1 when the number has no tag.
int64_t FindNewestTag(int fn, int32_t number, std::string& rec, bool freshOnMiss = true) {
    NewestTagIndex& index = TagIndex();
    std::lock_guard<std::mutex> hold(index.lock);
    return index.Find(fn, number, rec, freshOnMiss);
}

// Rewrites the offset and status of the tag at `position`, leaving its other bytes as
// they are.
void PatchTag(int fn, int64_t position, int32_t offset, uint8_t status) {
    std::string rec(ArchWoTagRecLen, '\0');
    files::GetAt(fn, position, rec);
    basic::PutI32(rec, ArchTagOffsetOffset, offset);
    basic::PutU8(rec, TagStatusOffset, status);
    files::PutAt(fn, position, rec);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool EndsOrder(std::string_view line) {
    return (!line.empty() && line[0] == '\0') || StartsWith(line, "[Workorder]");
}

// What the last ResetArchivedWo changed, so that ReopenWo can put it back.
struct ResetState {
    int32_t tagPos = -1;
    int32_t oldOffset = -1;
    uint8_t oldStatus = 0;
    int64_t numberPos = -1;        // where the zeroed "WorkorderNumber=" line begins
    std::string numberLine;        // that line as it stood
} lastReset;

// "Tag file locked by another user." with Retry and Cancel; true for another try.
bool AskTagRetry(const char* procedure) {
    return ui::MsgBox("Tag file locked by another user." + CR + "Click Retry to try again, or Cancel to exit.",
                      ui::vbRetryCancel, std::string(procedure) + "(" + ArchiveTagFileName + ")") != ui::vbCancel;
}

// Asks Yes/No after a failed exclusive open; true for another try.
bool AskRetryOpen(const std::string& what, const basic::RuntimeError& e) {
    return ui::MsgBox(what + CR + CR + e.what() + CR + CR +
                          "Click Yes to try again, or No to cancel this update.",
                      ui::vbExclamation | ui::vbYesNo, "Reset Archived WO") == ui::vbYes;
}

// The lines of an order up to the one holding its closing NUL; anything after it (the
// tail of a rewrite cut short) is not part of the order.
void ReadOrderLines(WoTextReader& in, std::vector<std::string>& lines) {
    while (!in.AtEnd()) {
        lines.push_back(in.ReadLine());
        if (!lines.back().empty() && lines.back()[0] == '\0') break;
    }
}

// The order's work file held against every other open: this process's own edit lock when
// it holds one, else an open denying reads and writes (a moment's hold elsewhere is waited
// out; a longer one is raised). Never creates the file.
int HoldWorkFile(const std::string& name) {
    int fn = HeldWoFile(name);
    if (fn != files::NoFile) return fn;
    common::RetryLocked(
        [&] {
            files::OpenExisting(common::DataDir + name, files::Mode::Binary, files::Access::Read,
                                files::Lock::ReadWrite, fn);
        },
        [](const basic::RuntimeError&) { return false; });
    return fn;
}

// The order's text as the archive keeps it: each line of the work file up to the one
// holding its closing NUL, with CR LF, then a NUL.
std::string ArchiveTextOf(int fileNumber) {
    std::string whole(static_cast<size_t>(files::LOF(fileNumber)), '\0');
    files::GetAt(fileNumber, 0, whole);
    WoTextReader in{std::string_view(whole)};
    std::vector<std::string> lines;
    ReadOrderLines(in, lines);
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    text += '\0';
    return text;
}

// ---- The append marker ----

struct MarkedCopy {
    int32_t number = 0;
    int64_t offset = -1;
};

std::string MarkerPath() { return common::DataDir + ArchiveAppendMarkerName; }

// The marker's lines; a line a crash cut or left behind a shorter rewrite is passed over
// (a copy is taken only when it is the order's text byte for byte).
std::vector<MarkedCopy> ParseMarker(std::string_view text) {
    std::vector<MarkedCopy> copies;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(at, end - at));
        at = end + 2;
        long long number = 0, offset = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%lld %lld%c", &number, &offset, &rest) == 2 && number > 0 &&
            number <= INT32_MAX && offset >= 0)
            copies.push_back({static_cast<int32_t>(number), static_cast<int64_t>(offset)});
    }
    return copies;
}

std::string ReadMarker(int fn) {
    std::string text(static_cast<size_t>(files::LOF(fn)), '\0');
    files::GetAt(fn, 0, text);
    return text;
}

// Changes the marker's list under its own hold, forced to disk; a list left empty removes
// the file.
void ChangeMarker(const std::function<void(std::vector<MarkedCopy>&)>& change) {
    int fn = files::NoFile;
    common::RetryLocked(
        [&] { files::Open(MarkerPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, fn); },
        [](const basic::RuntimeError&) { return false; });
    common::FileCloser closeMarker(fn);
    std::vector<MarkedCopy> copies = ParseMarker(ReadMarker(fn));
    change(copies);
    if (copies.empty()) {
        files::KillHeld(fn);
        return;
    }
    std::string text;
    for (const MarkedCopy& c : copies) text += std::to_string(c.number) + " " + std::to_string(c.offset) + "\r\n";
    files::PutAt(fn, 0, text);
    files::SetLength(fn, static_cast<int64_t>(text.size()));
    closeMarker.Close();
    common::FlushFile(ArchiveAppendMarkerName);
}

// The offset of a copy of `text` the marker names for `number`, -1 when none holds it.
int64_t MarkedCopyOf(int32_t number, const std::string& text) {
    if (!files::FileExists(MarkerPath())) return -1;
    std::vector<MarkedCopy> copies;
    try {
        int fn = files::NoFile;
        common::RetryLocked(
            [&] { files::OpenExisting(MarkerPath(), files::Mode::Binary, files::Access::Read, files::Lock::Write, fn); },
            [](const basic::RuntimeError&) { return false; });
        common::FileCloser closeMarker(fn);
        copies = ParseMarker(ReadMarker(fn));
    } catch (const basic::RuntimeError&) {
        return -1;   // gone or held: the copy is appended, as before there was a marker
    }
    for (const MarkedCopy& c : copies)
        if (c.number == number && WorkFileText::ArchiveHoldsCopyAt(ArchiveFileName, c.offset, text)) return c.offset;
    return -1;
}

int32_t ArchivedOffsetOf(int32_t number);

// After an archiving: the lines of its order, and those whose order's tag points at their
// copy by now, are done.
void SettleMarker(int32_t number) {
    if (!files::FileExists(MarkerPath())) return;
    try {
        ChangeMarker([number](std::vector<MarkedCopy>& copies) {
            std::erase_if(copies, [number](const MarkedCopy& c) {
                return c.number == number || ArchivedOffsetOf(c.number) == c.offset;
            });
        });
    } catch (const basic::RuntimeError& e) {
        // A line left is settled by a later archiving; the order is archived all the same.
        common::WriteLog(std::string("ArchiveWO: could not settle ") + ArchiveAppendMarkerName + " (" + e.what() + ")",
                         common::LogFileNum);
    }
}

// Appends the order's text, its marker line forced to disk before the first byte.
int64_t AppendMarked(int32_t number, const std::string& text) {
    return WorkFileText::AppendToArchive(ArchiveFileName, text, [number](int64_t offset) {
        ChangeMarker([&](std::vector<MarkedCopy>& copies) { copies.push_back({number, offset}); });
    });
}

void RefuseArchive(const std::string& reason, int32_t number) {
    ui::MsgBox("Unable to archive workorder!" + CR + CR + reason + CR + CR + "Workorder # " +
                   common::SixDigits(number) + " not archived.",
               ui::vbCritical | ui::vbOKOnly, "ArchiveWO");
}

// True when the newest tag of `number` points at a copy in the archive that is `text` byte
// for byte: the order is archived already, as a crash that cut ArchiveWO short leaves it.
// A file another workstation holds at that moment is not waited for: the archiving that
// follows waits, and asks, as it always does.
bool ArchivedAs(int32_t number, const std::string& text) {
    try {
        int fn = OpenTagFile("Workorders.ArchiveWO", files::Access::Read, files::Lock::Shared);
        common::FileCloser closeTags(fn);
        std::string rec;
        const int64_t pos = FindNewestTag(fn, number, rec);
        closeTags.Close();
        if (pos < 0) return false;
        return WorkFileText::ArchiveHoldsCopyAt(ArchiveFileName, DecodeArchWoTag(rec).ArchiveOffset, text);
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

// The record number of the order's own index entry (CurrWoTagRecNo when it still holds
// it), or 0 when no entry holds the order.
int32_t OwnIndexSlot() {
    int fn = OpenActiveWOForReading();
    common::FileCloser closeIndex(fn);
    auto isCurrent = [](const WoTagRec& tag) {
        return tag.WorkorderNumber == CurrWoTag.WorkorderNumber && TrimNull(tag.FileName) == TrimNull(CurrWoTag.FileName);
    };
    WoTagRec tag;
    if (CurrWoTagRecNo >= 1 &&
        !ReadActiveWO(fn, static_cast<int64_t>(CurrWoTagRecNo - 1) * WoTagRecLen, tag) && isCurrent(tag))
        return CurrWoTagRecNo;
    int32_t recNo = 1;
    for (int64_t offset = 0; !ReadActiveWO(fn, offset, tag); offset += WoTagRecLen, ++recNo)
        if (isCurrent(tag)) return recNo;
    return 0;
}

// The last steps of ArchiveWO: the held work file deleted (and the deletion forced to
// disk), then the index slot freed. A crash between leaves an entry without its work file,
// which FinishLeftEntry frees; never a paid work file that no list names.
void LeaveTheIndex(int workFile, const std::string& name) {
    try {
        files::KillHeld(workFile);
    } catch (const basic::RuntimeError& e) {
        common::WriteLog("ArchiveWO: could not delete " + name + " (" + e.what() + ")", common::LogFileNum);
    }
    if (ArchiveStepDone) ArchiveStepDone(3);
    CurrWoTag.WorkorderNumber = 0;
    CurrWoTag.Status = 0;
    CurrWoTag.FileName.clear();
    PutActiveWoFileRec();
}

void TellArchivingFinished(int32_t number, const std::string& title) {
    ui::MsgBox("Work order " + std::to_string(number) +
                   " was archived, but the archiving was cut short and left it in the open list. "
                   "The archiving is finished now: the order is in the history.",
               ui::vbExclamation | ui::vbOKOnly, title);
}

// The offset the newest tag of `number` gives, -1 when not archived or without a tag (a
// moment's hold is waited out; a longer one is taken as not archived).
int32_t ArchivedOffsetOf(int32_t number) {
    try {
        int fn = files::NoFile;
        common::RetryLocked([&] { fn = OpenTagFile("Workorders.ArchiveWO", files::Access::Read, files::Lock::Shared); },
                            [](const basic::RuntimeError&) { return false; });
        common::FileCloser closeTags(fn);
        std::string rec;
        if (FindNewestTag(fn, number, rec) < 0) return -1;
        return DecodeArchWoTag(rec).ArchiveOffset;
    } catch (const basic::RuntimeError&) {
        return -1;
    }
}

// Whether the copy at `offset` is CurrWoTag's order: its work file is gone (only an
// archiving deletes it), or the copy is that file's text byte for byte. A work file another
// station holds cannot be read: not taken for archived.
bool ArchivedFromItsWorkFile(int32_t offset) {
    const std::string name = TrimNull(CurrWoTag.FileName);
    if (name.empty()) return false;
    if (!common::DataFileExists(name)) return true;
    try {
        int fn = files::NoFile;
        files::OpenExisting(common::DataDir + name, files::Mode::Binary, files::Access::Read,
                            files::Lock::Write, fn);
        common::FileCloser closeWorkFile(fn);
        return WorkFileText::ArchiveHoldsCopyAt(ArchiveFileName, offset, ArchiveTextOf(fn));
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

// Appends a tag built from CurrWoTag, not archived, unless the newest tag of its number is
// to be kept (`keep`, asked under the hold, is then given it in `kept`): an order a crash
// (or Cancel) left without a tag gets it from the archiving, and a new order another
// station began archiving meanwhile keeps the tag that archiving made. False when the
// operator cancelled.
bool AppendTagUnlessThere(const char* procedure, bool freshOnMiss,
                          const std::function<bool(const ArchWoTagRec&)>& keep, std::optional<ArchWoTagRec>& kept) {
    kept.reset();
    const std::string rec = EncodeArchWoTag(TagFromCurrWoTag(-1));
    int fn = files::NoFile;
    bool invalidSize = false;
    const bool done = common::RetryOrCancel(
        [&] {
            // Other writers are kept out from the look to the write, so two workstations
            // never both append, nor write the same place; readers share.
            fn = OpenTagFileForWrite(std::string("Workorders.") + procedure, files::Lock::Write);
            common::FileCloser closeTags(fn);
            LogOpened(procedure, ArchiveTagFileName, fn);
            const int64_t length = files::LOF(fn);
            invalidSize = length % static_cast<int64_t>(ArchWoTagRecLen) != 0;
            std::string found;
            if (FindNewestTag(fn, CurrWoTag.WorkorderNumber, found, freshOnMiss) >= 0) {
                const ArchWoTagRec tag = DecodeArchWoTag(found);
                if (keep(tag)) {
                    kept = tag;
                    return;
                }
            }
            // A cut last tag is written over: its order was never taken out of the open
            // index, so nothing is lost, and the tags keep their boundaries.
            files::PutAt(fn, files::WholeRecords(length, ArchWoTagRecLen) * ArchWoTagRecLen, rec);
        },
        [procedure](const basic::RuntimeError&) { return AskTagRetry(procedure); });
    if (!done) return false;
    common::FlushFile(ArchiveTagFileName);
    // Told once the file is free again, so that no other writer waits on the operator.
    if (invalidSize) ui::MsgBox("Archived WO Tag File has invalid size", ui::vbOKOnly);
    return true;
}

} // namespace

std::function<void(int step)> ArchiveStepDone;

bool FinishCutArchive(int workFile, const std::string& title) {
    const std::string name = TrimNull(CurrWoTag.FileName);
    const int32_t number = CurrWoTag.WorkorderNumber;
    if (!ArchivedAs(number, ArchiveTextOf(workFile))) return false;
    TellArchivingFinished(number, title);
    const int32_t slot = OwnIndexSlot();
    if (slot > 0) {
        CurrWoTagRecNo = slot;
        LeaveTheIndex(workFile, name);
    } else {
        CurrWoTag.WorkorderNumber = 0;
        CurrWoTag.Status = 0;
        CurrWoTag.FileName.clear();
        try {
            files::KillHeld(workFile);
        } catch (const basic::RuntimeError& e) {
            // The order is in the history and in no list: a work file left is only a copy.
            common::WriteLog("ArchiveWO: could not delete " + name + " (" + e.what() + ")", common::LogFileNum);
        }
    }
    return true;
}

bool FinishLeftEntry(const std::string& title) {
    const std::string name = TrimNull(CurrWoTag.FileName);
    const int32_t number = CurrWoTag.WorkorderNumber;
    if (number == 0 || name.empty() || common::DataFileExists(name)) return false;
    if (ArchivedOffsetOf(number) < 0) return false;
    // An archiving under way holds the tags from its tag's change to its slot's freeing:
    // the look is made again under that hold, so that an archiving still going on is
    // waited for and never told as one cut short.
    int fn = files::NoFile;
    if (!common::RetryOrCancel(
            [&] { fn = OpenTagFileForWrite("Workorders.FinishLeftEntry", files::Lock::Write); },
            [](const basic::RuntimeError&) { return AskTagRetry("FinishLeftEntry"); }))
        return false;
    common::FileCloser closeTags(fn);
    std::string rec;
    if (common::DataFileExists(name) || FindNewestTag(fn, number, rec) < 0 || DecodeArchWoTag(rec).ArchiveOffset < 0)
        return false;
    const int32_t slot = OwnIndexSlot();
    if (slot == 0) return false;
    CurrWoTagRecNo = slot;
    CurrWoTag.WorkorderNumber = 0;
    CurrWoTag.Status = 0;
    CurrWoTag.FileName.clear();
    PutActiveWoFileRec();
    closeTags.Close();   // told once the tags are free again
    TellArchivingFinished(number, title);
    return true;
}

bool WriteArchivedWoTag() {
    // A tag not archived is this order's, made by an archiving under way; an archived one
    // is this order's when that archiving took the order out of the index, deleted its work
    // file, or (cut short) archived the work file as it stands; else it is an older order's
    // of the same number, and this order gets its own. An archiving holds the tags from
    // its tag's change to its slot's freeing, so this look never falls in between.
    std::optional<ArchWoTagRec> kept;
    return AppendTagUnlessThere(
        "WriteArchivedWoTag", false,
        [](const ArchWoTagRec& tag) {
            return tag.ArchiveOffset < 0 || CurrWoLeftTheIndex() || ArchivedFromItsWorkFile(tag.ArchiveOffset);
        },
        kept);
}

// Points the newest tag of CurrWoTag's number at `offset` and forces it to disk, then runs
// `whileHeld` before the tag file is let go: other writers are kept out from the tag's
// change to the end of that step (readers share). False when the tag was not found or the
// operator cancelled.
static bool PointNewestTag(int32_t offset, const std::function<void()>& whileHeld) {
    const int32_t number = CurrWoTag.WorkorderNumber;
    int64_t pos = -1;
    int fn = files::NoFile;
    const bool opened = common::RetryOrCancel(
        [&] {
            fn = OpenTagFileForWrite("Workorders.UpdateArchivedWoTag", files::Lock::Write);
            common::FileCloser closeOnError(fn);
            LogOpened("UpdateArchivedWoTag", ArchiveTagFileName, fn);
            std::string rec;
            pos = FindNewestTag(fn, number, rec);
            if (pos >= 0) files::PutAt(fn, pos, EncodeArchWoTag(TagFromCurrWoTag(offset)));
            closeOnError.Release();
        },
        [](const basic::RuntimeError&) { return AskTagRetry("UpdateArchivedWoTag"); });
    common::FileCloser closeTags(fn);
    if (!opened) return false;
    if (pos < 0) {
        closeTags.Close();
        ui::MsgBox("Workorder " + std::to_string(number) + " not found in Archived WO Tag file.",
                   ui::vbCritical | ui::vbOKOnly, "UpdateArchivedWoTag");
        return false;
    }
    common::FlushFile(ArchiveTagFileName);
    if (whileHeld) whileHeld();
    return true;
}

bool UpdateArchivedWoTag(int32_t offset) { return PointNewestTag(offset, nullptr); }

bool UndoArchWoTagChanges(int32_t position, int32_t offset, uint8_t status) {
    int fn = files::NoFile;
    try {
        fn = OpenTagFile("Workorders.UndoArchWoTagChanges", files::Access::ReadWrite,
                         files::Lock::ReadWrite);
    } catch (const basic::RuntimeError&) {
        return false;
    }
    try {
        LogOpened("UndoArchWoTagChanges", ArchiveTagFileName, fn);
        PatchTag(fn, position, offset, status);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fn);
        return false;
    }
    common::CloseFile(fn);
    common::FlushFile(ArchiveTagFileName);
    return true;
}

bool ArchiveWO() {
    const std::string name = TrimNull(CurrWoTag.FileName);
    const int32_t number = CurrWoTag.WorkorderNumber;
    if (!common::DataFileExists(name)) {
        // Archived, and its work file deleted, by a run a crash cut short before its slot.
        if (FinishLeftEntry("ArchiveWO")) return true;
        RefuseArchive("File " + name + " does not exist.", number);
        return false;
    }
    // Held from the reading to the deletion: a workstation opening the order meanwhile
    // waits, then finds it gone, rather than editing a copy that no list names.
    int workFile = HoldWorkFile(name);
    common::FileCloser releaseWorkFile(workFile);
    // Archived already by a run a crash cut short: its text is not appended again.
    if (FinishCutArchive(workFile, "ArchiveWO")) return true;
    const std::string text = ArchiveTextOf(workFile);

    // The tag before the text: an order without one (a crash, or Cancel, while it was made)
    // gets it here, so that the copy appended is always one its tag can point at. A tag
    // pointing at this very text (a cut archiving the look above could not tell, the file
    // being held) finishes that archiving; one pointing at another text is an older
    // order's of the same number.
    std::optional<ArchWoTagRec> kept;
    if (!AppendTagUnlessThere(
            "ArchiveWO", true,
            [&text](const ArchWoTagRec& tag) {
                return tag.ArchiveOffset < 0 ||
                       WorkFileText::ArchiveHoldsCopyAt(ArchiveFileName, tag.ArchiveOffset, text);
            },
            kept))
        return false;
    if (kept && kept->ArchiveOffset >= 0) {
        TellArchivingFinished(number, "ArchiveWO");
        LeaveTheIndex(workFile, name);
        return true;
    }
    if (ArchiveStepDone) ArchiveStepDone(0);

    // A copy that a crash left at the end of the archive before the tag pointed at it is
    // this archiving's, not one to append a second time.
    int64_t offset = WorkFileText::ArchiveCopyAtTheEnd(ArchiveFileName, text);
    // So is a copy the marker names, with other orders' copies after it.
    if (offset < 0) offset = MarkedCopyOf(number, text);
    if (offset < 0) offset = AppendMarked(number, text);
    if (offset < 0) {
        RefuseArchive(std::string("The archive file ") + ArchiveFileName +
                          " has reached its size limit of 2 GB.",
                      number);
        return false;
    }
    if (ArchiveStepDone) ArchiveStepDone(1);

    // Until its tag points at the copy the order stays active: index entry and work file
    // are kept, so it is never in no list. From the tag's change to the slot's freeing the
    // tag file is held against other writers: the new order's own tag write, and whoever
    // would finish an archiving cut short, wait and then find the order gone from the index.
    if (!PointNewestTag(static_cast<int32_t>(offset), [&] {
            if (ArchiveStepDone) ArchiveStepDone(2);
            LeaveTheIndex(workFile, name);
        }))
        return false;
    SettleMarker(number);
    return true;
}

int OpenArchWOForReading(const std::string& callerName) {
    const std::string caller = callerName.empty() ? "Workorders.OpenArchWOForReading" : callerName;
    // A re-open or an archiving holds the file for moments: waited out quietly, as the other
    // shared reads do; a longer hold goes to the caller.
    int fn = files::NoFile;
    common::RetryLocked([&] { fn = OpenTagFile(caller, files::Access::Read, files::Lock::Shared); },
                        [](const basic::RuntimeError&) { return false; });
    return fn;
}

bool ReadArchWO(int fileNumber, int64_t offset, ArchWoTagRec& tag) {
    if (offset >= 1 && offset <= static_cast<int64_t>(ArchWoTagRecLen) - 1)
        ui::MsgBox("Invalid offset supplied to ReadArchWO = " + std::to_string(offset),
                   ui::vbOKOnly);
    if (offset < 0) return true;
    std::string rec(ArchWoTagRecLen, '\0');
    const bool whole = files::GetAt(fileNumber, offset, rec);
    tag = DecodeArchWoTag(rec);
    return !whole;
}

bool GetOldWoRec(int32_t number, const std::string& title, bool showMessage) {
    // A re-open elsewhere holds the tags for moments: waited out, then asked about; a
    // held file never ends the program.
    int fn = files::NoFile;
    if (!common::RetryOrCancel(
            [&] { fn = OpenTagFile("Workorders.GetOldWoRec", files::Access::Read, files::Lock::Shared); },
            [](const basic::RuntimeError&) { return AskTagRetry("GetOldWoRec"); }))
        return false;
    common::FileCloser closeTags(fn);
    std::string rec;
    const int64_t pos = FindNewestTag(fn, number, rec);
    closeTags.Close();
    if (pos < 0) {
        if (showMessage)
            ui::MsgBox("Workorder #" + std::to_string(number) + " not found.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    CurrWoArchTagPos = static_cast<int32_t>(pos);
    const int32_t offset = DecodeArchWoTag(rec).ArchiveOffset;
    if (offset < 0) {
        if (showMessage)
            ui::MsgBox("Workorder #" + std::to_string(number) + " not in archive.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    CurrWoArchOffset = offset;
    return GetArchWo(number, offset);
}

bool GetArchWo(int32_t number, int32_t offset) {
    if (offset < 0 || number == 0) return false;
    const std::string numberText = common::SixDigits(number).substr(0, 6);
    ClearWo();
    ClearCheckListValues();

    int fn = files::NoFile;
    if (!common::RetryOrCancel(
            [&] {
                files::Open(ArchivePath(), files::Mode::Input, files::Access::Read, files::Lock::Shared,
                            fn);
            },
            [](const basic::RuntimeError&) {
                return ui::MsgBox("File locked by another user." + CR +
                                      "Click Retry to try again, or Cancel to exit.",
                                  ui::vbRetryCancel, std::string("GetArchWo(") + ArchiveFileName + ")") !=
                       ui::vbCancel;
            }))
        return false;
    common::FileCloser closeArchive(fn);
    try {
        files::Seek(fn, static_cast<int64_t>(offset) + 1);
        WoTextReader in(fn);
        std::string line = in.AtEnd() ? std::string() : in.ReadLine();
        if (!StartsWith(line, "[Workorder]")) {
            closeArchive.Close();
            ui::MsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbCritical | ui::vbOKOnly,
                       "GetArchWo()");
            return false;
        }
        // The order's own number line, before the order ends.
        line = line.substr(11);
        bool found = false;
        for (;;) {
            if (StartsWith(line, "WorkorderNumber=") && line.substr(16, 6) == numberText) {
                found = true;
                break;
            }
            if (in.AtEnd()) break;
            line = in.ReadLine();
            if (EndsOrder(line)) break;
        }
        if (!found) {
            closeArchive.Close();
            ui::MsgBox("Possible corrupted archive file - run ZELMCLEN",
                       ui::vbCritical | ui::vbOKOnly, "GetArchWo()");
            return false;
        }
        CurrWo.WorkorderNumber = number;
        ReadWorkorderSection(in, line);
        for (;;) {
            if (EndsOrder(line)) break;
            if (!line.empty()) {
                LoadWoSection(in, line);
                if (EndsOrder(line)) break;
            }
            if (in.AtEnd()) break;
            line = in.ReadLine();
        }
    } catch (const basic::RuntimeError& e) {
        closeArchive.Close();
        if (!WorkFileText::IsTooLarge(e)) throw;
        ClearWo();
        ui::MsgBox("Work order " + numberText + " in " + ArchivePath() + " is damaged (" +
                       WorkFileText::TooLargeReason(e, "[Workorder]") + ") and cannot be opened.",
                   ui::vbCritical | ui::vbOKOnly, "GetArchWo()");
        return false;
    }
    return true;
}

// Zeroes the number line of the archived copy at CurrWoArchOffset, so that copy is never
// matched by number again; lastReset keeps the line as it stood. False (after any message)
// when the archive could not be read or changed; nothing is changed then.
static bool ZeroArchivedNumber() {
    int fn = files::NoFile;
    // 4-5: find the number line of the archived copy.
    std::string first, second;
    if (!common::RetryOrCancel(
            [&] {
                files::Open(ArchivePath(), files::Mode::Input, files::Access::Read, files::Lock::Shared,
                            fn);
            },
            [](const basic::RuntimeError& e) {
                return AskRetryOpen("Could not open Archived WO Master file for input.", e);
            })) {
        return false;
    }
    try {
        files::Seek(fn, static_cast<int64_t>(CurrWoArchOffset) + 1);
        first = files::Eof(fn) ? std::string() : files::LineInput(fn);
        if (StartsWith(first, "[Workorder]") && !files::Eof(fn)) second = files::LineInput(fn);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fn);
        return false;
    }
    common::CloseFile(fn);
    if (!StartsWith(first, "[Workorder]")) {
        ui::MsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbCritical | ui::vbOKOnly,
                   "ResetArchivedWo()");
        return false;
    }
    const int64_t secondPos = static_cast<int64_t>(CurrWoArchOffset) +
                              static_cast<int64_t>(first.size()) + 2;
    // The digits of the number are zeroed whatever their count.
    std::string zeroed = "WorkorderNumber=000000";
    if (StartsWith(second, "WorkorderNumber=")) {
        size_t digits = 0;
        while (16 + digits < second.size() && second[16 + digits] >= '0' &&
               second[16 + digits] <= '9')
            ++digits;
        zeroed = "WorkorderNumber=" + std::string(std::max<size_t>(digits, 6), '0');
    }
    lastReset.numberLine = second.substr(0, zeroed.size());
    if (lastReset.numberLine.size() < zeroed.size()) lastReset.numberLine.resize(zeroed.size(), '\0');

    // 6-7: zero it, so the old copy is never matched by number again.
    if (!common::RetryOrCancel(
            [&] {
                files::Open(ArchivePath(), files::Mode::Binary, files::Access::ReadWrite,
                            files::Lock::ReadWrite, fn);
            },
            [](const basic::RuntimeError& e) {
                return AskRetryOpen("Could not open Archived WO Master file for exclusive update.", e);
            })) {
        return false;
    }
    try {
        LogOpened("ResetArchivedWo", ArchiveFileName, fn);
        files::PutAt(fn, secondPos, zeroed);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fn);
        return false;
    }
    common::CloseFile(fn);
    common::FlushFile(ArchiveFileName);
    lastReset.numberPos = secondPos;
    return true;
}

bool ResetArchivedWo() {
    lastReset = ResetState{};
    const int32_t number = CurrWo.WorkorderNumber;

    // 1-2: the tag says "not archived, OPEN".
    int fn = files::NoFile;
    if (!common::RetryOrCancel(
            [&] {
                fn = OpenTagFile("Workorders.ResetArchivedWo", files::Access::ReadWrite,
                                 files::Lock::ReadWrite);
            },
            [](const basic::RuntimeError& e) {
                return AskRetryOpen("Could not open Archived WO Tags file for exclusive access.", e);
            }))
        return false;
    try {
        LogOpened("ResetArchivedWo", ArchiveTagFileName, fn);
        std::string rec(ArchWoTagRecLen, '\0');
        // A position left from another lookup must not reset another order's tag.
        if (CurrWoArchTagPos < 0 || !files::GetAt(fn, CurrWoArchTagPos, rec) ||
            basic::GetI32(rec, 0) != number) {
            common::CloseFile(fn);
            return false;
        }
        lastReset.tagPos = CurrWoArchTagPos;
        lastReset.oldOffset = basic::GetI32(rec, ArchTagOffsetOffset);
        lastReset.oldStatus = basic::GetU8(rec, TagStatusOffset);
        PatchTag(fn, CurrWoArchTagPos, -1, StatusOpen);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fn);
        return false;
    }
    common::CloseFile(fn);
    common::FlushFile(ArchiveTagFileName);

    auto undo = [] {
        UndoArchWoTagChanges(lastReset.tagPos, lastReset.oldOffset, lastReset.oldStatus);
        lastReset.tagPos = -1;
    };
    if (CurrWoArchOffset == -1) return true;
    if (!ZeroArchivedNumber()) {
        undo();
        return false;
    }
    return true;
}

// Puts back what the last ResetArchivedWo changed (archive number first, then the tag).
static void RestoreArchivedWo() {
    if (lastReset.numberPos >= 0) {
        int fn = files::NoFile;
        try {
            files::Open(ArchivePath(), files::Mode::Binary, files::Access::ReadWrite,
                        files::Lock::ReadWrite, fn);
            files::PutAt(fn, lastReset.numberPos, lastReset.numberLine);
        } catch (const basic::RuntimeError& e) {
            // The copy keeps its zeroed number: logged, so that the tools can be pointed at it.
            common::WriteLog("ReopenWo: could not restore the number of the archived copy at " +
                                 std::to_string(lastReset.numberPos) + " (" + e.what() + ")",
                             common::LogFileNum);
        }
        common::CloseFile(fn);
        common::FlushFile(ArchiveFileName);
    }
    if (lastReset.tagPos >= 0)
        UndoArchWoTagChanges(lastReset.tagPos, lastReset.oldOffset, lastReset.oldStatus);
    lastReset = ResetState{};
}

std::function<void(int step)> ReopenStepDone;

void ReopenWo(const std::string& newStatus) {
    const std::string kept = CurrWo.Status;
    const auto notResurrected = [&](const std::string& why) {
        CurrWo.Status = kept;
        ui::MsgBox("Workorder has not been resurrected." + (why.empty() ? std::string() : CR + CR + why),
                   ui::vbExclamation | ui::vbOKOnly, "Reopen workorders");
    };
    const auto stepDone = [](int step) {
        if (ReopenStepDone) ReopenStepDone(step);
    };
    lastReset = ResetState{};

    // The tag file is held from the check to the end, so a second workstation re-opening the
    // same order waits here and then finds its tag retired.
    int tags = files::NoFile;
    if (!common::RetryOrCancel(
            [&] { tags = OpenTagFile("Workorders.ReopenWo", files::Access::ReadWrite, files::Lock::ReadWrite); },
            [](const basic::RuntimeError& e) {
                return AskRetryOpen("Could not open Archived WO Tags file for exclusive access.", e);
            })) {
        notResurrected("");
        return;
    }
    common::FileCloser closeTags(tags);
    LogOpened("ReopenWo", ArchiveTagFileName, tags);
    try {
        std::string rec(ArchWoTagRecLen, '\0');
        if (CurrWoArchTagPos < 0 || CurrWoArchOffset < 0 || !files::GetAt(tags, CurrWoArchTagPos, rec) ||
            basic::GetI32(rec, 0) != CurrWo.WorkorderNumber ||
            basic::GetI32(rec, ArchTagOffsetOffset) != CurrWoArchOffset) {
            closeTags.Close();   // the box waits on the operator; the other stations do not
            notResurrected("It is no longer in the archive: another workstation may have re-opened it.");
            return;
        }
        lastReset.oldOffset = CurrWoArchOffset;
        lastReset.oldStatus = basic::GetU8(rec, TagStatusOffset);
    } catch (const basic::RuntimeError& e) {
        closeTags.Close();
        notResurrected(e.what());
        return;
    }

    // Open first, archive retired last: a failure or a crash on the way leaves the order
    // findable, at worst in both places, never in neither.
    CurrWo.Status = newStatus;
    const std::string workFile = common::DataDir + WoFileName(CurrWo.WorkorderNumber);
    const bool fileWasThere = files::FileExists(workFile);
    bool appended = false;
    const auto undoOpen = [&] {
        if (appended) {
            CurrWoTag.WorkorderNumber = 0;
            CurrWoTag.Status = 0;
            CurrWoTag.FileName.clear();
            try {
                PutActiveWoFileRec();
            } catch (const basic::RuntimeError&) {
                // An entry left beside an archived order is freed by its next open or
                // archiving (FinishLeftEntry, FinishCutArchive): nothing more to do here.
            }
        }
        if (!fileWasThere) {
            try {
                if (files::FileExists(workFile)) files::Kill(workFile);
            } catch (const basic::RuntimeError& e) {
                // The archived copy stays the order's: a work file left is only a copy.
                common::WriteLog("ReopenWo: could not delete " + workFile + " (" + e.what() + ")",
                                 common::LogFileNum);
            }
        }
    };
    try {
        // The work file before its index entry, so that no entry ever names a missing file.
        BuildCurrWoTag();
        SaveWo();
        stepDone(1);
        AppendActiveWoTag();
        appended = true;
        stepDone(2);
    } catch (const basic::RuntimeError& e) {
        undoOpen();
        notResurrected(e.what());
        return;
    }
    if (!ZeroArchivedNumber()) {
        undoOpen();
        notResurrected("");
        return;
    }
    stepDone(3);
    try {
        PatchTag(tags, CurrWoArchTagPos, -1, StatusOpen);
    } catch (const basic::RuntimeError& e) {
        RestoreArchivedWo();
        undoOpen();
        notResurrected(e.what());
        return;
    }
    closeTags.Close();
    common::FlushFile(ArchiveTagFileName);
    lastReset = ResetState{};
    ui::MsgBox("Workorder has been resurrected.", ui::vbInformation | ui::vbOKOnly, "Reopen workorders");
}

} // namespace WorkOrders
