// tools/OpenDocuments.cpp -- work files and the open work-order index rebuilt from them.
#include "tools/OpenDocuments.h"

#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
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

WorkFileState TestWorkFile(const std::string& path) {
    int fn = files::NoFile;
    try {
        files::Open(path, files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, fn);
    } catch (const basic::RuntimeError& e) {
        return e.Number() == basic::ErrPermissionDenied ? WorkFileState::Held : WorkFileState::Unreadable;
    }
    common::FileCloser close(fn);
    // A file of fewer lines keeps the line read before, as the line reads fail.
    std::string line;
    for (int n = 0; n < 3; ++n) {
        try {
            line = files::LineInput(fn);
        } catch (const basic::RuntimeError&) {
        }
    }
    return basic::Mid(line, 8, 4) == "PAID" ? WorkFileState::Paid : WorkFileState::Active;
}

namespace {

bool IsKnownStatus(const std::string& word) {
    for (const char* known : {"OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"})
        if (word == known) return true;
    return false;
}

} // namespace

ActiveWoTagRebuild BuildActiveWoTags(const std::string& dataDir, const ActiveWoTagHooks& hooks) {
    using namespace WorkOrders;
    // The tools repair what the files hold: a missing file is not waited for, the VIN is
    // taken as written and check-list lines no table knows are passed over quietly.
    const WoFileReadingScope way(WoFileReading, {false, false, false});
    ActiveWoTagRebuild rebuild;
    for (const std::string& name : FindWorkFiles(dataDir, 'W')) {
        hooks.Status(name);
        WorkFileState state;
        while ((state = TestWorkFile(dataDir + name)) == WorkFileState::Held && hooks.RetryHeld(name)) {
        }
        if (state == WorkFileState::Held) {
            rebuild.Skipped.push_back(name + ": held by another program");
            continue;
        }
        if (state == WorkFileState::Unreadable) {
            rebuild.Skipped.push_back(name + ": could not be opened");
            continue;
        }
        if (state == WorkFileState::Paid) continue;
        // Each entry starts afresh, so that a status word outside the five gives Open.
        CurrWoTag = WoTagRec{};
        CurrWoTag.FileName = name;
        int fn = files::NoFile;
        if (!GetCurrWoRec(false, fn)) {
            rebuild.Skipped.push_back(name + ": could not be read (held, or damaged)");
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
    return text;
}

} // namespace tools
