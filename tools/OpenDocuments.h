// tools/OpenDocuments.h -- the work files of the open documents in the data directory, and
// the open work-order index rebuilt from them: the work of frmRebuildActWOTags and of the
// open-document viewers without their windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// "W" (work orders) or "I" (purchase orders), seven digits, ".pvn", letters of any case.
bool IsWorkFileName(std::string_view name, char letter);

// The work files of `dataDir` of that letter, in the order the directory listing gives them.
std::vector<std::string> FindWorkFiles(const std::string& dataDir, char letter);

// The status test of a work file: the four characters after "Status=" on its third line.
enum class WorkFileState { Active, Paid, Held, Unreadable };
WorkFileState TestWorkFile(const std::string& path);
// The same test of a work file's text.
WorkFileState StatusOfWorkText(std::string_view text);
// The work file read whole under one open that denies all sharing, and its status test;
// `text` is empty when it is Held (another program has it open) or Unreadable. With
// `restore`, a side copy that a rewrite cut off by a crash left is put back first.
WorkFileState ReadWorkFile(const std::string& path, std::string& text, bool restore = false);

struct ActiveWoTagRebuild {
    std::string Index;                 // the new ZROPENWO.DAT, whole
    int64_t Entries = 0;
    std::vector<std::string> Skipped;  // each work file left out, and why
    std::vector<std::string> Notes;    // entries made with a status word not known
    std::vector<std::string> CutShort; // orders of the scheduler's conversions cut short
};

// The orders that conversions of estimates under way in XVSched.mdb (its table Conversions)
// are becoming, each with its estimate. Empty when the database or the table is not there.
std::map<int32_t, int32_t> ConversionsUnderWay(const std::string& dataDir);

// What the rebuild asks of its window.
struct ActiveWoTagHooks {
    std::function<void(const std::string& caption)> Status;
    // A work file held by another program at its status test: true tries it again.
    std::function<bool(const std::string& name)> RetryHeld;
};

// One entry per work file whose status is not PAID, in the listing's order, built by the
// work-order store from the file (read without the main program's existence wait, VIN
// clean-up and check-list messages). A file that is held and not tried again, that cannot
// be read, or whose number names another work file, gets no entry and is named in Skipped;
// so is a PAID work file whose order the archive does not hold (no tag, or a tag not
// archived), which is left out as every PAID file is.
// The order of a conversion the scheduler left cut short is named in CutShort: entered when
// its work file reads whole (the scheduler's next start finishes that conversion), left out
// when not (it undoes it), never made a second order of its estimate.
// Reads files only; writes nothing.
ActiveWoTagRebuild BuildActiveWoTags(const std::string& dataDir, const ActiveWoTagHooks& hooks);

// "Done." and, when there are any, the files left out and the unknown status words.
std::string ActiveWoTagSummary(const ActiveWoTagRebuild& rebuild);

} // namespace tools
