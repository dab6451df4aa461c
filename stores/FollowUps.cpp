// stores/FollowUps.cpp -- ZRFOLLOW.DAT and ZRFOLLOW.QRY.
#include "stores/FollowUps.h"
#include "platform/ui/Application.h"

#include <cstdio>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"

namespace FollowUps {

// Working record shared across calls: CreateFollowUp clears it and then fills it, so between calls
// it holds the last follow-up created here, including its DatOffset.
FollowUpRec CurrFollowUp;

namespace {

std::string DatPath() { return common::DataDir + FollowUpFileName; }

// Dates are stored in the file's own day numbering, not as the serial that the clock gives;
// FollowUpQryDescription goes the other way with DateFromFile.
int32_t TodayDay() {
    int32_t serial = static_cast<int32_t>(os::Today());
    return common::DateToFile(serial);
}

// The number of whole records the readers visit: the length / 596, rounded.
int64_t RecordCount(int64_t length) {
    // Adding half a record before the integer division rounds to nearest. With 596-byte records, a
    // length of 894 gives (894 + 298) / 596 = 2, while 893 gives 1.
    return (length + static_cast<int64_t>(FollowUpRecSize) / 2) / static_cast<int64_t>(FollowUpRecSize);
}

// Closes a writer's open and forces the file to disk.
void CloseAndFlush(int& fp, const char* name) {
    // The close comes first, because the flush works by file name and not through the open number.
    common::CloseFile(fp);
    common::FlushFile(name);
}

// The same follow-up: what the matching of a labor line compares.
bool SameLine(const FollowUpRec& r, const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line) {
    // The work order's text is passed through TrimNull before it is compared with the stored text.
    // DateGenerated is left out because a labor line has no such date, so several records made on
    // different days can match one line.
    return r.CustomerNumber == wo.Customer.CustomerNumber && r.WorkorderNumber == wo.WorkorderNumber &&
           r.DateDueBack == line.FollowupDate && r.MileageDueBack == line.FollowupMiles &&
           r.VIN == common::TrimNull(wo.Vehicle.VIN) && r.Lic == common::TrimNull(wo.Vehicle.LicenseNumber);
}

// Stricter than SameLine, since it also compares DateGenerated. Cnt and DateLastReminded are
// deliberately not part of the identity: StoreReminder passes a copy whose values for them may
// differ from the file, and it must still match.
bool SameFollowUp(const FollowUpRec& a, const FollowUpRec& b) {
    return a.CustomerNumber == b.CustomerNumber && a.WorkorderNumber == b.WorkorderNumber && a.VIN == b.VIN &&
           a.Lic == b.Lic && a.DateGenerated == b.DateGenerated && a.DateDueBack == b.DateDueBack &&
           a.MileageDueBack == b.MileageDueBack;
}

// Runs `visit(record, offset)` over every record of an open file, from the start.
template <class Visit>
void EachRecord(int fp, Visit visit) {
    // One buffer serves every read; the visitor gets a decoded record, so it may keep that without
    // holding on to the buffer.
    std::string buf(FollowUpRecSize, '\0');
    for (int64_t offset = 0;; offset += static_cast<int64_t>(FollowUpRecSize)) {
        if (!files::GetAt(fp, offset, buf)) break;
        // A visitor returns true to go on and false to stop the scan early.
        if (!visit(DecodeFollowUpRec(buf), offset)) break;
    }
}

} // namespace

// The layout is packed, with each field starting where the one before it ends: VIN at 5 plus 21
// bytes gives Lic at 26, and 11 more gives DateGenerated at 37. The last field ends at 592 + 4 =
// 596. The buffer must hold a whole record, as the first byte is read without a length check.
FollowUpRec DecodeFollowUpRec(std::string_view b) {
    FollowUpRec r;
    r.Flag = static_cast<uint8_t>(b[0]);
    r.CustomerNumber = basic::GetI32(b, 1);
    r.VIN = basic::GetText(b, 5, 21);
    r.Lic = basic::GetText(b, 26, 11);
    r.DateGenerated = basic::GetI32(b, 37);
    r.Cnt = basic::GetI16(b, 41);
    r.WorkorderNumber = basic::GetI32(b, 43);
    r.DateDueBack = basic::GetI32(b, 47);
    r.MileageDueBack = basic::GetI32(b, 51);
    r.DateLastReminded = basic::GetI32(b, 55);
    r.Descr = basic::GetText(b, 59, FollowUpDescrWidth);
    r.MechanicNumber = basic::GetI32(b, 572);
    r.Hours = basic::GetI32(b, 576);
    r.ShopRate = basic::GetI32(b, 580);
    r.ExtendedLabor = basic::GetI32(b, 584);
    r.QryOffset = basic::GetI32(b, 588);
    r.DatOffset = basic::GetI32(b, 592);
    return r;
}

// Mirror of DecodeFollowUpRec. An offset changed here must also change there, in the reminder
// offsets further down and in FindFollowup, which reads the raw bytes.
std::string EncodeFollowUpRec(const FollowUpRec& r) {
    std::string b(FollowUpRecSize, '\0');
    b[0] = static_cast<char>(r.Flag);
    basic::PutI32(b, 1, r.CustomerNumber);
    basic::PutText(b, 5, 21, r.VIN);
    basic::PutText(b, 26, 11, r.Lic);
    basic::PutI32(b, 37, r.DateGenerated);
    basic::PutI16(b, 41, r.Cnt);
    basic::PutI32(b, 43, r.WorkorderNumber);
    basic::PutI32(b, 47, r.DateDueBack);
    basic::PutI32(b, 51, r.MileageDueBack);
    basic::PutI32(b, 55, r.DateLastReminded);
    // The description is the one text field given an explicit blank as its pad character.
    basic::PutText(b, 59, FollowUpDescrWidth, r.Descr, ' ');
    basic::PutI32(b, 572, r.MechanicNumber);
    basic::PutI32(b, 576, r.Hours);
    basic::PutI32(b, 580, r.ShopRate);
    basic::PutI32(b, 584, r.ExtendedLabor);
    basic::PutI32(b, 588, r.QryOffset);
    basic::PutI32(b, 592, r.DatOffset);
    return b;
}

int OpenFurForUpdate(int& fileNumber) {
    // Cleared first, so that the caller is not left with an old number if the open throws before
    // assigning one.
    fileNumber = files::NoFile;
    files::Open(files::ResolveForCreate(DatPath()), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, fileNumber);
    common::WriteLog(std::string("OpenFurForUpdate: Opened ") + FollowUpFileName + " (update,fp=" +
                        std::to_string(fileNumber) + ")",
                    common::LogFileNum);
    return fileNumber;
}

// Joins the non-blank text lines with tabs: "Oil", "" and "Filter" become "Oil", a tab and
// "Filter". The first line is taken even when blank, in which case the result starts with a tab.
// The cut to the field width comes after the joining, so long text loses its end.
std::string FollowUpDescr(const WorkOrders::WoLaborLine& line) {
    std::string descr = basic::Trim(line.Text[0]);
    for (size_t k = 1; k < line.Text.size(); ++k) {
        const std::string text = basic::Trim(line.Text[k]);
        if (!text.empty()) descr = basic::Trim(descr) + "\t" + text;
    }
    return basic::Left(descr, static_cast<long>(FollowUpDescrWidth));
}

int32_t CreateFollowUp(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line) {
    int fp = files::NoFile;
    OpenFurForUpdate(fp);
    common::FileCloser closeFurs(fp);
    int64_t slot = 0;
    // Finds the first free slot, or the end of the records when none is free. If the record at 0
    // is in use and the one at 596 is free, slot moves to 596 and the scan stops. With three
    // records all in use it ends at 1788, which appends; an empty file leaves it at 0.
    EachRecord(fp, [&slot](const FollowUpRec& r, int64_t offset) {
        slot = offset + static_cast<int64_t>(FollowUpRecSize);
        if (r.Flag != 0) return true;
        slot = offset;
        return false;
    });
    FollowUpRec& r = CurrFollowUp;
    r = FollowUpRec{};
    r.Flag = 1;
    r.CustomerNumber = wo.Customer.CustomerNumber;
    r.WorkorderNumber = wo.WorkorderNumber;
    // Cut to the 21 and 11 bytes that the record layout gives these two fields.
    r.VIN = basic::Left(common::TrimNull(wo.Vehicle.VIN), 21);
    r.Lic = basic::Left(common::TrimNull(wo.Vehicle.LicenseNumber), 11);
    r.DateGenerated = TodayDay();
    r.DateDueBack = line.FollowupDate;
    r.MileageDueBack = line.FollowupMiles;
    r.Descr = FollowUpDescr(line);
    r.MechanicNumber = line.EmployeeNumber;
    r.Hours = line.Hours;
    r.ShopRate = line.Rate;
    r.ExtendedLabor = line.Amount;
    // The record carries its own position, which later lets FreeFollowUp and StoreReminder go
    // straight to it without a scan.
    r.DatOffset = static_cast<int32_t>(slot);
    files::PutAt(fp, slot, EncodeFollowUpRec(r));
    CloseAndFlush(fp, FollowUpFileName);
    return CurrFollowUp.DatOffset;
}

// Frees every matching record, not just the first, and returns how many. Unlike the lookups, which
// accept any non-zero Flag, this one requires the value 1.
int FreeFollowUpsByMatch(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line) {
    int fp = files::NoFile;
    OpenFurForUpdate(fp);
    int freed = 0;
    common::FileCloser closeFurs(fp);
    EachRecord(fp, [&](const FollowUpRec& r, int64_t offset) {
        if (r.Flag == 1 && SameLine(r, wo, line)) {
            // Flag is the first byte of a record, so one NUL at the record's offset frees it. The
            // other fields stay on disk until CreateFollowUp reuses the slot.
            files::PutAt(fp, offset, std::string(1, '\0'));
            ++freed;
        }
        return true;
    });
    CloseAndFlush(fp, FollowUpFileName);
    return freed;
}

bool FollowUpExists(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line) {
    // Checked first so that a missing file simply means no follow-up and the read-only open is not
    // tried.
    if (!files::FileExists(DatPath())) return false;
    int fp = files::NoFile;
    files::Open(DatPath(), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fp);
    bool found = false;
    EachRecord(fp, [&](const FollowUpRec& r, int64_t) {
        // The scan stops at the first match, so found keeps the result of the last record visited.
        found = r.Flag != 0 && SameLine(r, wo, line);
        return !found;
    });
    common::CloseFile(fp);
    return found;
}

namespace {

// Every active record of the file read under `lock`, DatOffset from its position.
std::vector<FollowUpRec> ActiveRecords(files::Lock lock) {
    std::vector<FollowUpRec> out;
    if (!files::FileExists(DatPath())) return out;
    int fp = files::NoFile;
    files::Open(DatPath(), files::Mode::Binary, files::Access::Read, lock, fp);
    const int64_t count = RecordCount(files::LOF(fp));
    std::string buf(FollowUpRecSize, '\0');
    for (int64_t k = 0; k < count; ++k) {
        const int64_t offset = k * static_cast<int64_t>(FollowUpRecSize);
        files::GetAt(fp, offset, buf); // a trailing half record reads NUL-filled
        FollowUpRec r = DecodeFollowUpRec(buf);
        if (r.Flag == 0) continue;
        // The position just read replaces whatever offset is stored in the record, so callers can
        // rely on it when they write back.
        r.DatOffset = static_cast<int32_t>(offset);
        out.push_back(std::move(r));
    }
    common::CloseFile(fp);
    return out;
}

} // namespace

std::vector<FollowUpRec> ReadFollowUps() { return ActiveRecords(files::Lock::Shared); }

// The VIN decides alone when one is given; the licence is tried only when the VIN is empty. With
// both empty nothing matches, even for a customer who has follow-ups.
std::vector<FollowUpRec> FindFollowUps(int32_t customerNumber, std::string_view vinText, std::string_view licenceText) {
    const std::string vin = common::TrimNull(vinText);
    const std::string licence = common::TrimNull(licenceText);
    std::vector<FollowUpRec> out;
    for (FollowUpRec& r : ActiveRecords(files::Lock::ReadWrite)) {
        if (r.CustomerNumber != customerNumber) continue;
        const bool match = !vin.empty() ? r.VIN == vin : (!licence.empty() && r.Lic == licence);
        if (match) out.push_back(std::move(r));
    }
    return out;
}

// The offset in the copy is only a hint: the slot may have been freed or reused since the copy was
// read. The record is therefore read again and must still be active and the same follow-up before
// its flag is cleared. The caller owns the open file and does the closing and flushing.
bool FreeFollowUp(int fileNumber, const FollowUpRec& copy) {
    std::string buf(FollowUpRecSize, '\0');
    if (copy.DatOffset < 0 || !files::GetAt(fileNumber, copy.DatOffset, buf)) return false;
    const FollowUpRec onFile = DecodeFollowUpRec(buf);
    if (onFile.Flag == 0 || !SameFollowUp(onFile, copy)) return false;
    files::PutAt(fileNumber, copy.DatOffset, std::string(1, '\0'));
    return true;
}

// Opens, frees and closes for a single record; with several to free, the overload taking a file
// number can be used under one open.
bool FreeFollowUp(const FollowUpRec& copy) {
    int fp = files::NoFile;
    OpenFurForUpdate(fp);
    common::FileCloser closeFurs(fp);
    const bool freed = FreeFollowUp(fp, copy);
    CloseAndFlush(fp, FollowUpFileName);
    return freed;
}

std::string FollowUpQryDescription(int32_t fromDay, int32_t toDay) {
    auto date = [](int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); };
    std::string d = "Followup information for ";
    d += fromDay != 0 ? date(fromDay) : std::string("everything");
    // A day of 0 means that end of the range is open. The 16 blanks equal the length of " thru "
    // plus a ten-character date, and "everything" is also ten long, so the text before the final
    // padding is 51 characters in each case.
    d += toDay != 0 ? " thru " + date(toDay) : std::string(16, ' ');
    d.resize(FollowUpQryHeaderSize, ' ');
    return d;
}

void WriteFollowUpQry(const std::string& description, std::vector<FollowUpRec>& copies) {
    std::string bytes = description;
    bytes.resize(FollowUpQryHeaderSize, ' ');
    for (size_t k = 0; k < copies.size(); ++k) {
        // Set before encoding, so each record on disk holds its own position, and set in the
        // caller's vector, so those copies can be passed to StoreReminderInQry. The first record
        // lies right after the header, the next 596 bytes further.
        copies[k].QryOffset = static_cast<int32_t>(FollowUpQryHeaderSize + FollowUpRecSize * k);
        bytes += EncodeFollowUpRec(copies[k]);
    }
    const std::string target = files::ResolveForCreate(common::DataDir + FollowUpQryFileName);
    {
        // The inner block closes the file before the flush by name.
        files::File held = files::File::Open(target, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite);
        files::RewriteWhole(held, bytes);
    }
    common::FlushFile(FollowUpQryFileName);
}

// A missing file gives an empty description and no records. Records are returned whatever their
// Flag, unlike those from the DAT readers.
std::vector<FollowUpRec> ReadFollowUpQry(std::string& description) {
    description.clear();
    std::vector<FollowUpRec> out;
    const std::string path = files::FindFile(common::DataDir + FollowUpQryFileName);
    if (path.empty()) return out;
    try {
        // Must come before the shared open, so that the records are read from the restored file.
        files::RestoreSideCopy(path);   // a rewrite cut off by a crash
    } catch (const basic::RuntimeError&) {
        // Its writer still holds it: the open below says so.
    }
    files::File f = files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
    std::string header(FollowUpQryHeaderSize, '\0');
    f.ReadAt(0, header);
    description = header;
    std::string buf(FollowUpRecSize, '\0');
    for (int64_t offset = FollowUpQryHeaderSize; f.ReadAt(offset, buf); offset += FollowUpRecSize)
        out.push_back(DecodeFollowUpRec(buf));
    return out;
}

namespace {

// Positions of Cnt and DateLastReminded in the record layout, as in DecodeFollowUpRec.
constexpr int64_t CntOffset = 41;
constexpr int64_t DateLastRemindedOffset = 55;

// Writes only the two fields the reminder changes into the record at `offset`.
void PutReminderFields(files::File& f, int64_t offset, const FollowUpRec& copy) {
    // Two small writes instead of a whole encoded record leave the other fields as they are on
    // file, even where the caller's copy differs.
    std::string cnt(2, '\0');
    basic::PutI16(cnt, 0, copy.Cnt);
    std::string day(4, '\0');
    basic::PutI32(day, 0, copy.DateLastReminded);
    f.WriteAt(offset + CntOffset, cnt);
    f.WriteAt(offset + DateLastRemindedOffset, day);
}

// The record at `offset` of a held file; false when no whole record lies there.
bool RecordAt(files::File& f, int64_t offset, FollowUpRec& out) {
    std::string buf(FollowUpRecSize, '\0');
    if (offset < 0 || !f.ReadAt(offset, buf)) return false;
    out = DecodeFollowUpRec(buf);
    return true;
}

} // namespace

// The caller sets the new Cnt and DateLastReminded in the copy beforehand. If the slot has been
// freed or now holds another follow-up, nothing is written and Mismatch is returned.
ReminderWrite StoreReminder(const FollowUpRec& copy) {
    ReminderWrite result = ReminderWrite::Mismatch;
    {
        files::File f = files::File::Open(files::ResolveForCreate(DatPath()), files::Mode::Binary,
                                          files::Access::ReadWrite, files::Lock::ReadWrite);
        FollowUpRec onFile;
        if (RecordAt(f, copy.DatOffset, onFile) && onFile.Flag != 0 && SameFollowUp(onFile, copy)) {
            PutReminderFields(f, copy.DatOffset, copy);
            result = ReminderWrite::Written;
        }
    }
    common::FlushFile(FollowUpFileName);
    return result;
}

ReminderWrite StoreReminderInQry(const FollowUpRec& copy, FollowUpRec& onFile) {
    ReminderWrite result = ReminderWrite::Mismatch;
    // Cleared before copy is used, so the two arguments must not be the same object. Afterwards it
    // holds the record as it was before the reminder was written; it is also filled when the
    // customer or work order differs, and stays empty when no record could be read.
    onFile = FollowUpRec{};
    {
        files::File f = files::File::Open(files::ResolveForCreate(common::DataDir + FollowUpQryFileName),
                                          files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite);
        // Done while the file is held and before the record is read, so the check and the write
        // both apply to the restored content.
        files::RestoreSideCopy(f);
        // An offset below the header size, such as 0, would point into the description text and is
        // refused.
        if (copy.QryOffset >= static_cast<int32_t>(FollowUpQryHeaderSize) && RecordAt(f, copy.QryOffset, onFile) &&
            onFile.CustomerNumber == copy.CustomerNumber && onFile.WorkorderNumber == copy.WorkorderNumber) {
            PutReminderFields(f, copy.QryOffset, copy);
            result = ReminderWrite::Written;
        }
    }
    common::FlushFile(FollowUpQryFileName);
    return result;
}

// Separates "not there" from "could not look": a missing file or no match gives NotFound, while a
// cancelled lock prompt or a read error gives Unavailable.
FollowupLookup FindFollowup(const FollowupKey& key) {
    const std::string path = common::DataDir + FollowUpFileName;
    int fp = -1;
    bool missing = false;
    try {
        // Another workstation's moment of hold is waited out quietly first.
        common::RetryAsking(
            [&] {
                // Tested anew on each attempt, since the file can appear or vanish while the user
                // is deciding.
                missing = !files::FileExists(path);
                if (missing) return;
                try {
                    files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fp);
                } catch (const basic::RuntimeError& e) {
                    // The file can disappear between the test and the open; that counts as
                    // missing, while other errors go on to the retry logic.
                    if (e.Number() != basic::ErrFileNotFound) throw;
                    missing = true;
                }
            },
            [](const basic::RuntimeError&) {
                return ui::MsgBox("Follow-up file locked by another user.\r\rClick Retry to try again, or Cancel to exit.",
                                  ui::vbRetryCancel + ui::vbExclamation, "FindFollowup(ZRFOLLOW.DAT)") == ui::vbRetry;
            });
    } catch (const basic::RuntimeError&) {
        return FollowupLookup::Unavailable;
    }
    if (missing) return FollowupLookup::NotFound;
    FollowupLookup result = FollowupLookup::NotFound;
    try {
        // Rounds down, unlike RecordCount, so a partial record at the end is not looked at.
        const int64_t count = files::LOF(fp) / static_cast<int64_t>(FollowUpRecSize);
        std::string rec(FollowUpRecSize, '\0');
        for (int64_t i = 0; i < count; ++i) {
            if (!files::GetAt(fp, i * static_cast<int64_t>(FollowUpRecSize), rec)) break;
            if (basic::GetU8(rec, 0) == 0) continue;
            // Compares fields straight from the buffer, numbers before text, without decoding the
            // whole record. The key's VIN and Lic are compared as given, with no trimming here.
            if (basic::GetI32(rec, 1) == key.CustomerNumber && basic::GetI32(rec, 43) == key.WorkorderNumber &&
                basic::GetI32(rec, 47) == key.DateDueBack && basic::GetI32(rec, 51) == key.MileageDueBack &&
                basic::GetText(rec, 5, 21) == key.VIN && basic::GetText(rec, 26, 11) == key.Lic) {
                result = FollowupLookup::Found;
                break;
            }
        }
    } catch (const basic::RuntimeError&) {
        result = FollowupLookup::Unavailable;
    }
    // Reached after a read error too, as the handler above only sets the result.
    common::CloseFile(fp);
    return result;
}

} // namespace FollowUps
