// tools/OpenDocuments.cpp -- work files and the open work-order index rebuilt from them.
#include "tools/OpenDocuments.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include <optional>
#include <unordered_map>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "stores/WorkOrders.h"

namespace tools {

bool IsWorkFileName(std::string_view name, char letter) {
    if (name.size() != 12 || basic::UCaseChar(name[0]) != letter) return false;
    for (size_t i = 1; i < 8; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return basic::UCase(name.substr(8)) == ".PVN";
}

std::vector<std::string> FindWorkFiles(const std::string& dataDir, char letter) {
    std::vector<std::string> found;
    std::vector<std::string> names;
    try {
        names = files::DirAll(dataDir + std::string(1, letter) + "*.PVN");
    } catch (const basic::RuntimeError&) {
        return found;
    }
    for (const std::string& name : names)
        if (IsWorkFileName(name, letter)) found.push_back(name);
    return found;
}

WorkFileState ReadWorkFile(const std::string& path, std::string& text, bool restore) {
    text.clear();
    try {
        for (;;) {
            // All sharing denied: an editor's hold refuses the read, and no writer can change
            // the text while it is read.
            files::File held = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read,
                                                         files::Lock::ReadWrite);
            // Under this hold no rewrite is under way: a side copy is one cut off by a crash,
            // whose last whole text goes back before the file is read.
            if (restore && files::HasSideCopy(held.Path())) {
                held.Close();
                files::RestoreSideCopy(path);
                restore = false;
                continue;
            }
            text.resize(static_cast<size_t>(held.LengthAtOpen()));
            held.ReadAt(0, text);
            break;
        }
    } catch (const basic::RuntimeError& e) {
        text.clear();
        return e.Number() == basic::ErrPermissionDenied ? WorkFileState::Held : WorkFileState::Unreadable;
    }
    return StatusOfWorkText(text);
}

WorkFileState StatusOfWorkText(std::string_view text) {
    // A file of fewer lines keeps the line read before, as the line reads fail.
    WorkOrders::WoTextReader in(text);
    std::string line;
    for (int n = 0; n < 3 && !in.AtEnd(); ++n) line = in.ReadLine();
    return basic::Mid(line, 8, 4) == "PAID" ? WorkFileState::Paid : WorkFileState::Active;
}

WorkFileState TestWorkFile(const std::string& path) {
    std::string text;
    return ReadWorkFile(path, text);
}

std::map<int32_t, int32_t> ConversionsUnderWay(const std::string& dataDir) {
    std::map<int32_t, int32_t> orders;
    const std::string path = files::FindFile(dataDir + "XVSched.mdb");
    if (path.empty()) return orders;
    try {
        data::Connection db;
        db.Open(path);
        if (!db.TableExists("Conversions")) return orders;
        data::Recordset rs = db.Execute("SELECT EstimateNumber, WorkorderNumber FROM Conversions");
        for (; !rs.IsEOF(); rs.MoveNext()) orders[rs["WorkorderNumber"].Long()] = rs["EstimateNumber"].Long();
    } catch (const std::exception&) {
        // A database this program cannot read (a Jet file not converted yet) names none.
    }
    return orders;
}

namespace {

std::string CutShortText(const std::string& name, int32_t estimate, bool entered) {
    return name + ": estimate " + common::SixDigits(estimate) +
           " was being converted into this order when the conversion stopped; " +
           (entered ? "entered, and XVSched finishes the conversion at its next start"
                    : "not entered, and XVSched undoes the conversion at its next start");
}

// The archive offset of each order's newest tag in dataDir's ZRINCTAG.DAT (whole tags only).
std::unordered_map<int32_t, int32_t> NewestArchiveOffsets(const std::string& dataDir) {
    std::unordered_map<int32_t, int32_t> offsets;
    const std::string path = files::FindFile(dataDir + WorkOrders::ArchiveTagFileName);
    if (path.empty()) return offsets;
    std::string tags;
    try {
        files::File f = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
        tags.resize(static_cast<size_t>(f.Length()));
        f.ReadAt(0, tags);
    } catch (const basic::RuntimeError&) {
        return offsets;   // every paid file is then named: the operator can look
    }
    constexpr size_t Len = WorkOrders::ArchWoTagRecLen;
    for (size_t at = 0; at + Len <= tags.size(); at += Len)
        offsets[basic::GetI32(tags, at)] = basic::GetI32(tags, at + WorkOrders::ArchTagOffsetOffset);
    return offsets;
}

bool IsKnownStatus(const std::string& word) {
    for (const char* known : {"OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"})
        if (word == known) return true;
    return false;
}

} // namespace

ActiveWoTagRebuild BuildActiveWoTags(const std::string& dataDir, const ActiveWoTagHooks& hooks) {
    using namespace WorkOrders;
    // The tools repair what the files hold: a missing file is not waited for, the VIN is
    // taken as written and check-list lines no table knows are passed over quietly. The
    // entry holds no vehicle chain, so the customer file is not read for one.
    const WoFileReadingScope way(WoFileReading, {false, false, false, false});
    ActiveWoTagRebuild rebuild;
    const std::map<int32_t, int32_t> converting = ConversionsUnderWay(dataDir);
    // Read at the first paid file: a paid order the archive does not hold is named, since
    // the rebuild leaves it out of every list.
    std::optional<std::unordered_map<int32_t, int32_t>> archived;
    std::string text;
    for (const std::string& name : FindWorkFiles(dataDir, 'W')) {
        const auto conversion = converting.find(static_cast<int32_t>(basic::Val(name.substr(1, 7))));
        const std::string path = dataDir + name;
        hooks.Status(name);
        // One open per file: its status test and its reading both from the text read whole.
        WorkFileState state;
        while ((state = ReadWorkFile(path, text, true)) == WorkFileState::Held && hooks.RetryHeld(name)) {
        }
        if (state == WorkFileState::Held) {
            rebuild.Skipped.push_back(name + ": held by another program");
            continue;
        }
        if (state == WorkFileState::Unreadable) {
            rebuild.Skipped.push_back(name + ": could not be opened");
            continue;
        }
        if (state == WorkFileState::Paid) {
            if (!archived) archived = NewestArchiveOffsets(dataDir);
            const int32_t number = static_cast<int32_t>(basic::Val(name.substr(1, 7)));
            const auto tag = archived->find(number);
            if (tag == archived->end() || tag->second < 0)
                rebuild.Skipped.push_back(name + ": work order " + std::to_string(number) +
                                          " is paid but not archived");
            continue;
        }
        // Each entry starts afresh, so that a status word outside the five gives Open.
        CurrWoTag = WoTagRec{};
        CurrWoTag.FileName = name;
        if (!ReadCurrWoText(text, path)) {
            rebuild.Skipped.push_back(name + ": could not be read (held, or damaged)");
            if (conversion != converting.end())
                rebuild.CutShort.push_back(CutShortText(name, conversion->second, false));
            continue;
        }
        BuildCurrWoTag();
        // An entry names its file by the number inside; a file holding another number
        // would give an entry whose file is not there.
        if (basic::UCase(common::TrimNull(CurrWoTag.FileName)) != basic::UCase(name)) {
            rebuild.Skipped.push_back(name + ": holds work order " + std::to_string(CurrWo.WorkorderNumber) +
                                      ", whose work file would be " + common::TrimNull(CurrWoTag.FileName));
            continue;
        }
        if (!IsKnownStatus(CurrWo.Status))
            rebuild.Notes.push_back(name + ": status \"" + CurrWo.Status + "\" is not known; entered as open");
        rebuild.Index += EncodeWoTag(CurrWoTag);
        ++rebuild.Entries;
        if (conversion != converting.end()) rebuild.CutShort.push_back(CutShortText(name, conversion->second, true));
    }
    return rebuild;
}

std::string ActiveWoTagSummary(const ActiveWoTagRebuild& rebuild) {
    std::string text = "Done.";
    if (!rebuild.Skipped.empty()) {
        text += "\r\rNot entered in the index:";
        for (const std::string& s : rebuild.Skipped) text += "\r" + s;
    }
    if (!rebuild.Notes.empty()) {
        text += "\r\rEntered with a status that is not known:";
        for (const std::string& s : rebuild.Notes) text += "\r" + s;
    }
    if (!rebuild.CutShort.empty()) {
        text += "\r\rOrders of a conversion in XVSched that was cut short:";
        for (const std::string& s : rebuild.CutShort) text += "\r" + s;
    }
    return text;
}

} // namespace tools
