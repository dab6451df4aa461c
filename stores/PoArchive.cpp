// stores/PoArchive.cpp -- archive, archive tags, lookup and re-open of purchase orders.
#include "stores/PoArchive.h"
#include "stores/WorkFileText.h"

#include <climits>
#include <functional>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "stores/PoFile.h"

namespace PurchaseOrders {

using common::TrimNull;

namespace {

const std::string CR = "\r";

std::string TagPath() { return common::DataDir + PoArchiveTagFileName; }
std::string ArchivePath() { return common::DataDir + PoArchiveFileName; }

void LogOpened(const std::string& procedure, const char* file, int fn) {
    common::WriteLog(procedure + ": Opened " + file + " (update,fp=" + std::to_string(fn) + ")",
                    common::LogFileNum);
}

ArchPoTagRec TagFromCurrPoTag(int32_t offset) {
    ArchPoTagRec a;
    a.PONumber = CurrPoTag.PONumber;
    a.Vendor = TrimNull(CurrPoTag.Vendor);
    a.VendorInvoiceNumber = TrimNull(CurrPoTag.VendorInvoiceNumber);
    a.Status = CurrPoTag.Status;
    a.Totals = CurrPoTag.Totals;
    a.ArchiveOffset = offset;
    return a;
}

// Calls visit(position, record) for each whole tag from the first on, a block at a time,
// until it returns true. Returns the position it stopped at, or -1.
int64_t ScanTags(int fn, const std::function<bool(int64_t, std::string_view)>& visit) {
    constexpr int64_t TagLen = ArchPoTagRecLen;
    constexpr int64_t Block = 256 * TagLen;
    const int64_t length = files::LOF(fn);
    std::string buf;
    for (int64_t start = 0; start + TagLen <= length; start += Block) {
        const int64_t count = std::min(Block, length - start) / TagLen;
        buf.assign(static_cast<size_t>(count * TagLen), '\0');
        files::GetAt(fn, start, buf);
        for (int64_t i = 0; i < count; ++i) {
            const std::string_view rec(buf.data() + i * TagLen, TagLen);
            if (visit(start + i * TagLen, rec)) return start + i * TagLen;
        }
    }
    return -1;
}

} // namespace

namespace {

// Appends CurrPoTag's tag, not archived, through the open tag file `fn`. A cut last tag is
// written over: its order is still in the open index, so nothing is lost, and the tags keep
// their boundaries.
void AppendPoTag(int fn) {
    files::PutAt(fn, files::WholeRecords(files::LOF(fn), ArchPoTagRecLen) * ArchPoTagRecLen,
                 EncodeArchPoTag(TagFromCurrPoTag(-1)));
}

// Stores CurrPoTag's status, vendor, invoice and figures and `offset` in the first tag of
// its number, through the open tag file `fn`. False when no tag has the number.
bool PointPoTag(int fn, int32_t offset) {
    const int32_t number = CurrPoTag.PONumber;
    const int64_t pos = ScanTags(fn, [number](int64_t, std::string_view rec) { return basic::GetI32(rec, 0) == number; });
    if (pos < 0) return false;
    std::string rec(ArchPoTagRecLen, '\0');
    files::GetAt(fn, pos, rec);
    ArchPoTagRec tag = DecodeArchPoTag(rec);
    tag.Status = CurrPoTag.Status;
    tag.Vendor = TrimNull(CurrPoTag.Vendor);
    tag.VendorInvoiceNumber = TrimNull(CurrPoTag.VendorInvoiceNumber);
    tag.Totals = CurrPoTag.Totals;
    tag.ArchiveOffset = offset;
    files::PutAt(fn, pos, EncodeArchPoTag(tag));
    return true;
}

} // namespace

void AddArchivedPoTag() {
    int fn = files::NoFile;
    // Another workstation's append holds the file for one write only.
    common::RetryLocked(
        [&] {
            files::Open(TagPath(), files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite,
                        fn);
        },
        [](const basic::RuntimeError&) { return false; });
    common::FileCloser closeTags(fn);
    AppendPoTag(fn);
    closeTags.Close();
    common::FlushFile(PoArchiveTagFileName);
}

bool UpdateArchivedPoTag(int32_t offset) {
    bool found = false;
    // Another copy's hold is waited out quietly and without end; every failure is logged.
    common::RetryLocked(
        [&] {
            int fn = files::NoFile;
            common::FileCloser closeTags(fn);
            try {
                files::Open(TagPath(), files::Mode::Binary, files::Access::ReadWrite,
                            files::Lock::ReadWrite, fn);
                LogOpened("UpdateArchivedPoTag", PoArchiveTagFileName, fn);
                found = PointPoTag(fn, offset);
                closeTags.Close();
                if (!found) {
                    common::WriteLog("UpdateArchivedPoTag: no tag for PO " + std::to_string(CurrPoTag.PONumber),
                                     common::LogFileNum);
                    return;
                }
                common::FlushFile(PoArchiveTagFileName);
            } catch (const basic::RuntimeError& e) {
                // The file is the guard's to close; this only puts the error in the log.
                common::WriteLog("UpdateArchivedPoTag: " + std::to_string(e.Number()) + " " +
                                     e.Description(),
                                 common::LogFileNum);
                throw;
            }
        },
        [](const basic::RuntimeError&) { return true; });
    return found;
}

namespace {

// The order's text as the archive keeps it: the work file's lines, each with CR LF, then
// the closing NUL.
std::string ArchiveTextOf(std::string_view whole) {
    std::string text;
    WorkOrders::WoTextReader in{whole};
    while (!in.AtEnd()) {
        text += in.ReadLine();
        text += "\r\n";
    }
    text += '\0';
    return text;
}

// The archive offset of the tag of `number` (the first, as UpdateArchivedPoTag writes), read
// through the open tag file `fn`; NoTag when it has none.
constexpr int64_t NoTag = INT64_MIN;
int64_t TagOffsetIn(int fn, int32_t number) {
    int64_t offset = NoTag;
    ScanTags(fn, [&](int64_t, std::string_view rec) {
        if (basic::GetI32(rec, 0) != number) return false;
        offset = DecodeArchPoTag(rec).ArchiveOffset;
        return true;
    });
    return offset;
}

// ZRPURTAG.DAT held by an archiving, or by whoever finishes one, exclusive as every write of
// its tags is: no reader meets a tag half written, two stations never archive one order at
// once, and an archiving under way is waited for, never taken for one cut short. A moment's
// hold elsewhere is waited out; a longer one raised.
int HoldPoTags() {
    int fn = files::NoFile;
    common::RetryLocked(
        [&] {
            files::Open(TagPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, fn);
        },
        [](const basic::RuntimeError&) { return false; });
    LogOpened("ArchivePO", PoArchiveTagFileName, fn);
    return fn;
}

// The record number of CurrPoTag's order in the open index (CurrPoTagRecNo when it holds
// it), or 0 when no entry holds it.
int32_t OwnPoSlot() {
    const std::string index = common::DataDir + OpenPoFileName;
    if (!files::FileExists(index)) return 0;
    int fn = files::NoFile;
    common::RetryLocked(
        [&] { files::Open(index, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn); },
        [](const basic::RuntimeError&) { return false; });
    common::FileCloser closeIndex(fn);
    std::string rec(PoTagRecLen, '\0');
    const auto holdsIt = [&](int64_t recNo) {
        if (recNo < 1 || !files::GetAt(fn, (recNo - 1) * static_cast<int64_t>(PoTagRecLen), rec)) return false;
        const PoTagRec tag = DecodePoTag(rec);
        return tag.PONumber == CurrPoTag.PONumber && TrimNull(tag.FileName) == TrimNull(CurrPoTag.FileName);
    };
    if (holdsIt(CurrPoTagRecNo)) return CurrPoTagRecNo;
    for (int32_t recNo = 1; files::GetAt(fn, (recNo - 1) * static_cast<int64_t>(PoTagRecLen), rec); ++recNo)
        if (holdsIt(recNo)) return recNo;
    return 0;
}

// The work file deleted (forced to disk). A file another program holds stays, logged: the
// order is archived all the same.
void DeletePoWorkFile(const std::string& name) {
    const std::string path = common::DataDir + name;
    try {
        if (files::FileExists(path)) {
            files::File held = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read,
                                                         files::Lock::Shared);
            held.KillHeld();
        }
    } catch (const basic::RuntimeError& e) {
        common::WriteLog("ArchivePO: could not delete " + name + " (" + e.what() + ")", common::LogFileNum);
    }
}

// The last steps of ArchivePO: the work file deleted, then the index slot `slot` freed. A
// crash between leaves an entry without its work file, which the next archiving or reading
// frees; never a paid work file that no list names.
void LeavePoIndex(const std::string& name, int32_t slot) {
    DeletePoWorkFile(name);
    if (ArchivePoStepDone) ArchivePoStepDone(3);
    CurrPoTagRecNo = slot;
    CurrPoTag.PONumber = 0;
    PutActivePoFileRec();
}

// What the tags (held in `tags`) and the index say of CurrPoTag's order, whose work file
// holds `workText` (null: the file is gone).
enum class PoArchived { No, CutShort, ByAnother };
PoArchived ArchivedState(int tags, const std::string* workText, int32_t& slot) {
    const int64_t offset = TagOffsetIn(tags, CurrPoTag.PONumber);
    if (offset < 0) return PoArchived::No;
    if (workText && !WorkFileText::ArchiveHoldsCopyAt(PoArchiveFileName, offset, ArchiveTextOf(*workText)))
        return PoArchived::No;
    slot = OwnPoSlot();
    return slot > 0 ? PoArchived::CutShort : PoArchived::ByAnother;
}

// Finishes an archiving that ArchivedState found done, under the hold of `tags`: closes
// `held`, deletes what is left of the work file and, when it was cut short, frees the
// slot. True when the operator is to be told it was cut short.
bool FinishArchived(PoArchived state, int32_t slot, int& held) {
    common::CloseFile(held);
    const std::string name = TrimNull(CurrPoTag.FileName);
    // Archived by another station, whose slot is freed: a work file written again since
    // (the same order saved as paid at both) is only a copy of the archived one.
    if (state == PoArchived::ByAnother) {
        DeletePoWorkFile(name);
        return false;
    }
    LeavePoIndex(name, slot);
    return true;
}

void TellPoArchivingFinished(int32_t number) {
    ui::MsgBox("Purchase order " + std::to_string(number) +
                   " was archived, but the archiving was cut short and left it in the open list. "
                   "The archiving is finished now: the order is in the archive.",
               ui::vbExclamation | ui::vbOKOnly, "ArchivePO");
}

} // namespace

std::function<void(int step)> ArchivePoStepDone;

namespace {

// An order found archived already: its slot finished, then, once the tags are free again,
// the finishing told.
bool EndArchived(PoArchived state, int32_t slot, int& held, common::FileCloser& closeTags, int32_t number) {
    const bool tell = FinishArchived(state, slot, held);
    closeTags.Close();
    if (tell) TellPoArchivingFinished(number);
    return true;
}

} // namespace

bool FinishCutPoArchive(const std::string* workText, int& held) {
    const int32_t number = CurrPoTag.PONumber;
    if (!files::FileExists(TagPath())) return false;
    int tags = HoldPoTags();
    common::FileCloser closeTags(tags);
    int32_t slot = 0;
    const PoArchived state = ArchivedState(tags, workText, slot);
    if (state == PoArchived::No) return false;
    return EndArchived(state, slot, held, closeTags, number);
}

bool ArchivePO() {
    const std::string name = TrimNull(CurrPoTag.FileName);
    const int32_t number = CurrPoTag.PONumber;
    const std::string path = common::DataDir + name;
    // Held from the first look to the slot's freeing: a second station archiving the same
    // order waits, then finds it archived.
    int tags = HoldPoTags();
    common::FileCloser closeTags(tags);
    int none = files::NoFile;
    int32_t slot = 0;
    // Archived, and its work file deleted, by a run a crash cut short before its slot, or
    // by another station.
    if (!files::FileExists(path)) {
        const PoArchived state = ArchivedState(tags, nullptr, slot);
        if (state != PoArchived::No) {
            return EndArchived(state, slot, none, closeTags, number);
        }
    }

    std::string whole;
    {
        int fn = files::NoFile;
        files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
        common::FileCloser closeWorkFile(fn);
        whole.assign(static_cast<size_t>(files::LOF(fn)), '\0');
        files::GetAt(fn, 0, whole);
    }
    const std::string text = ArchiveTextOf(whole);

    // Archived already, by a run a crash cut short or by another station: the text is not
    // appended again.
    if (const PoArchived state = ArchivedState(tags, &whole, slot); state != PoArchived::No) {
        return EndArchived(state, slot, none, closeTags, number);
    }
    // The tag before the text, so that the copy is always one a tag can point at.
    if (TagOffsetIn(tags, number) == NoTag) {
        AppendPoTag(tags);
        common::FlushFile(PoArchiveTagFileName);
    }
    if (ArchivePoStepDone) ArchivePoStepDone(0);

    int64_t offset = WorkFileText::ArchiveCopyAtTheEnd(PoArchiveFileName, text);
    if (offset < 0) offset = WorkFileText::AppendToArchive(PoArchiveFileName, text);
    if (offset < 0)
        basic::Raise(basic::ErrOverflow,
                     std::string(PoArchiveFileName) + " has reached its size limit of 2 GB");
    if (ArchivePoStepDone) ArchivePoStepDone(1);

    // Until the tag points at the copy the order is still open; once it does the order is
    // found in the archive.
    if (!PointPoTag(tags, static_cast<int32_t>(offset))) {
        common::WriteLog("UpdateArchivedPoTag: no tag for PO " + std::to_string(number), common::LogFileNum);
        return false;
    }
    common::FlushFile(PoArchiveTagFileName);
    if (ArchivePoStepDone) ArchivePoStepDone(2);
    LeavePoIndex(name, CurrPoTagRecNo);
    return true;
}

namespace {

// "Purchase Orders file locked by another user." with Retry and Cancel; true for another try.
bool AskPoFileRetry(const char* title) {
    return ui::MsgBox("Purchase Orders file locked by another user." + CR +
                          "Click Retry to try again, or Cancel to exit.",
                      ui::vbRetryCancel, title) != ui::vbCancel;
}

// Where the wanted tag stands and what it holds: by number the first of its number, by
// invoice the last of that invoice (`matches` counts them).
struct FoundPoTag {
    int64_t pos = -1;
    ArchPoTagRec tag;
    int matches = 0;
};

// Looks the tag up in ZRPURTAG.DAT (a missing file holds none). False when the operator
// cancelled a held file.
bool FindPoTag(const std::string& key, bool byNumber, int32_t wanted, FoundPoTag& found) {
    if (!files::FileExists(TagPath())) return true;
    int fn = files::NoFile;
    // A re-open or an archiving elsewhere holds the tags for moments: waited out, then
    // asked about; a held file never ends the program.
    if (!common::RetryOrCancel(
            [&] { files::Open(TagPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn); },
            [](const basic::RuntimeError&) { return AskPoFileRetry("GetOldPoRec(ZRPURTAG.DAT)"); }))
        return false;
    common::FileCloser closeTags(fn);
    ScanTags(fn, [&](int64_t at, std::string_view rec) {
        if (byNumber) {
            if (basic::GetI32(rec, 0) != wanted) return false;
        } else if (basic::GetText(rec, 36, 11) != key) {
            return false;
        }
        ++found.matches;
        found.pos = at;
        found.tag = DecodeArchPoTag(rec);
        return byNumber;   // by invoice the last match wins
    });
    return true;
}

// Reads the archived copy at `offset` into CurrPo, checking that it is order `number`.
bool ReadArchivedPo(int32_t number, int32_t offset, const std::string& title) {
    const std::string numberText = common::SixDigits(number).substr(0, 6);
    ClearPo();
    int fn = files::NoFile;
    if (!common::RetryOrCancel(
            [&] {
                files::Open(ArchivePath(), files::Mode::Input, files::Access::Read,
                            files::Lock::Shared, fn);
            },
            [](const basic::RuntimeError&) { return AskPoFileRetry("GetOldPoRec(ZRPURCHA.DAT)"); }))
        return false;
    common::FileCloser closeArchive(fn);
    try {
        files::Seek(fn, static_cast<int64_t>(offset) + 1);
        WorkOrders::WoTextReader text(fn);
        const std::string first = text.AtEnd() ? std::string() : text.ReadLine();
        if (first != "[PO]") {
            closeArchive.Close();
            ui::MsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbCritical | ui::vbOKOnly,
                       title);
            return false;
        }
        PoLines order(text, true);
        bool found = false;
        std::string line;
        while (!order.AtEnd()) {
            line = order.ReadLine();
            if (line.compare(0, 9, "PONumber=") == 0 && line.substr(9, 6) == numberText) {
                found = true;
                break;
            }
        }
        if (!found) {
            closeArchive.Close();
            ui::MsgBox("Possible corrupted archive file - run ZELMCLEN",
                       ui::vbCritical | ui::vbOKOnly, title);
            return false;
        }
        CurrPo.PONumber = number;
        ReadPOSection(order, line);
        ReadPoSections(order, line);
    } catch (const basic::RuntimeError& e) {
        closeArchive.Close();
        if (!WorkFileText::IsTooLarge(e)) throw;
        ClearPo();
        ui::MsgBox("Purchase order " + numberText + " in " + ArchivePath() + " is damaged (" +
                       WorkFileText::TooLargeReason(e, "[PO]") + ") and cannot be opened.",
                   ui::vbCritical | ui::vbOKOnly, title);
        return false;
    }
    return true;
}

} // namespace

bool GetOldPoRec(const std::string& key, bool byNumber, const std::string& title,
                 bool showMessage) {
    const int32_t wanted = byNumber ? basic::CLng(std::string_view(key)) : 0;
    FoundPoTag found;
    if (!FindPoTag(key, byNumber, wanted, found)) return false;
    if (!byNumber && found.matches > 1)
        ui::MsgBox("We located " + std::to_string(found.matches) + " POs -- returning the last one found.",
                   ui::vbOKOnly);
    if (found.pos < 0) {
        if (showMessage)
            ui::MsgBox(byNumber ? "Purchase order #" + std::to_string(wanted) + " not found."
                                : "Vendor invoice #" + key + " not found.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    CurrPoArchTagPos = static_cast<int32_t>(found.pos);
    if (found.tag.ArchiveOffset < 0) {
        if (showMessage)
            ui::MsgBox("Purchase order #" + std::to_string(found.tag.PONumber) + " not in archive.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    return ReadArchivedPo(found.tag.PONumber, found.tag.ArchiveOffset, title);
}

void ResetArchivedPo() {
    int fn = files::NoFile;
    files::Open(TagPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite,
                fn);
    int32_t remembered = -1;
    common::FileCloser closeTags(fn);
    LogOpened("ResetArchivedPog", PoArchiveTagFileName, fn);
    std::string rec(ArchPoTagRecLen, '\0');
    // A position outside the file must not write a tag of zeros there.
    if (CurrPoArchTagPos < 0 || !files::GetAt(fn, CurrPoArchTagPos, rec))
        basic::Raise(basic::ErrBadRecordNumber);
    ArchPoTagRec tag = DecodeArchPoTag(rec);
    if (tag.ArchiveOffset != -1) {
        remembered = tag.ArchiveOffset;
        basic::PutI32(rec, ArchPoTagOffsetOffset, -1);
        files::PutAt(fn, CurrPoArchTagPos, rec);
    }
    closeTags.Close();
    common::FlushFile(PoArchiveTagFileName);
    if (remembered < 0) return;

    std::string first;
    files::Open(ArchivePath(), files::Mode::Input, files::Access::Read, files::Lock::Shared, fn);
    common::FileCloser closeArchiveRead(fn);
    files::Seek(fn, static_cast<int64_t>(remembered) + 1);
    first = files::Eof(fn) ? std::string() : files::LineInput(fn);
    closeArchiveRead.Close();
    if (first != "[PO]") {
        ui::MsgBox("Possible corrupted tag file - run ZELMCLEN", ui::vbCritical | ui::vbOKOnly,
                   "ResetArchivedPo()");
        return;
    }
    files::Open(ArchivePath(), files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite,
                fn);
    common::FileCloser closeArchiveWrite(fn);
    files::PutAt(fn, static_cast<int64_t>(remembered) + static_cast<int64_t>(first.size()) + 2,
                 "PONumber=000000");
    closeArchiveWrite.Close();
    common::FlushFile(PoArchiveFileName);
}

void ReopenPO(const std::string& status) {
    ResetArchivedPo();
    CurrPo.Status = status;
    WriteActivePoFile();
    WritePOFile();
    ui::MsgBox("Purchase Order has been resurrected.", ui::vbInformation | ui::vbOKOnly,
               "Reopen purchase orders");
}

} // namespace PurchaseOrders
