// settings/CannedLists.h -- the canned labor and canned note files: their lines, how a window
// reads them once and writes back its own adds, edits and deletes, and the printed lists.
//
// ZRCANLAB.DAT: one item a line, CR LF: hours (hundredths) left-aligned in columns 1-12, rate
// (cents) left-aligned in 13-24, total (cents) right-aligned in 25-36, then the code padded
// to five with description line 1, and a Tab before each further non-blank line.
// ZRCANNOT.DAT: one note a line, its non-blank lines joined by Tabs.
//
//     CannedLaborFile list;
//     if (!list.Load(error)) ...          // a missing file is an empty list
//     list.Items.push_back(item);          // adds at the end; deletes are marked "<del>"
//     if (!list.Save(error)) ...           // merged with the file as it stands now
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

inline constexpr const char* CannedLaborFileName = "ZRCANLAB.DAT";
inline constexpr const char* CannedNotesFileName = "ZRCANNOT.DAT";
// The first text of an item deleted in the window; never written.
inline constexpr const char* DeletedMark = "<del>";
// The windows count their items in 16 bits.
inline constexpr size_t MaxCannedItems = 32767;

using CannedTexts = std::array<std::string, 8>;

struct CannedLaborItem {
    int32_t Hours = 0; // hundredths of an hour
    int32_t Rate = 0;  // cents an hour
    int32_t Total = 0; // cents
    CannedTexts Text;  // Text[0]: the code in five characters, then description line 1
};

struct CannedNoteItem {
    CannedTexts Text;
};

// A text cut at its Tabs into at most eight trimmed pieces; text after the eighth is dropped.
CannedTexts SplitTabbed(std::string_view text);
// The first text trimmed, then a Tab and each of the others that is not blank, trimmed.
std::string JoinTabbed(const CannedTexts& text);

CannedLaborItem ParseCannedLaborLine(std::string_view line);
std::string CannedLaborLine(const CannedLaborItem& item); // without its CR LF
CannedNoteItem ParseCannedNoteLine(std::string_view line);
std::string CannedNoteLine(const CannedNoteItem& item);

inline bool IsDeleted(const CannedTexts& text) { return text[0] == DeletedMark; }

// The code of a canned labor item (its first five characters, trimmed) and its description
// line 1 (from character six on, trimmed).
std::string LaborCode(const CannedLaborItem& item);
std::string LaborLine1(const CannedLaborItem& item);

// Hours × rate / 100 in whole cents, half a cent to the even cent; nullopt beyond 32 bits.
std::optional<int32_t> LaborTotal(int32_t hours, int32_t rate);
// A typed amount × 100 as whole hundredths, half to even (no number gives 0); nullopt
// beyond 32 bits.
std::optional<int32_t> TypedHundredths(std::string_view text);

// One list file as a window holds it: the items in file order with the window's adds at the
// end, and the lines as they were read, so that Save writes only this window's changes into
// the file as another workstation may have left it since.
template <class Item>
class CannedListFile {
public:
    std::vector<Item> Items;

    // Reads the file; a missing one gives an empty list. False with `error` set when it
    // could not be read (held by another workstation); the list is then empty.
    bool Load(std::string& error);
    // Under one exclusive hold: the file read again, this window's deletes, edits and adds
    // applied to it (an item is found by its first text, as read here), written back
    // crash-safely. False with `error` when the file is held or the list would grow beyond
    // MaxCannedItems; nothing is written then. After a save the file's new lines are the
    // base of the next one.
    bool Save(std::string& error);
    // The lines as read at Load (or last saved).
    const std::vector<std::string>& LoadedLines() const { return loaded_; }

private:
    std::vector<std::string> loaded_;
    size_t loadedCount_ = 0; // Items[0 .. loadedCount_) are the file's own
};

using CannedLaborFile = CannedListFile<CannedLaborItem>;
using CannedNotesFile = CannedListFile<CannedNoteItem>;

// The file's lines with one window's changes applied: `base` as that window read them,
// `now` its items' lines in the same order (nullopt for one deleted) followed by its adds.
// An unchanged line is left as the file has it; a changed or deleted one is found in the
// file by its exact text, else by its key (first text); a changed one no longer there is
// added at the end. `keyOf` gives a line's key.
std::vector<std::string> MergeListLines(std::vector<std::string> file, const std::vector<std::string>& base,
                                        const std::vector<std::optional<std::string>>& now,
                                        std::string (*keyOf)(std::string_view line));

// The printed lists on the workstation's Report printer: 54 lines a page under the page head.
void PrintCannedLaborList(const std::vector<CannedLaborItem>& items);
void PrintCannedNotesList(const std::vector<CannedNoteItem>& items);

// Tells, titled `title`, that a canned list's file could not be read or written: `what`
// and the error, and that another workstation may be using it.
void TellCannedFile(const std::string& what, const std::string& error, const std::string& title);

} // namespace settings
