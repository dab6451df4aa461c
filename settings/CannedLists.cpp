// settings/CannedLists.cpp -- the canned labor and canned note files.
#include "settings/CannedLists.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "customers/ReportWindow.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"

namespace settings {

namespace {

// Turns the lines of the two canned list files into items and back, merges one window's changes
// into the file as it stands at save time, and prints the lists. Load keeps the raw lines beside
// the parsed items; Save compares the two position by position, so loaded items must keep their
// order, deleted ones must stay in place under their mark, and new ones go at the end. The merge
// runs inside the file update, on the text read there, and its result becomes both the new items
// and the next base. Labor and notes share this path through small overloads that supply file
// name, key and line format.
constexpr const char* CrLf = "\r\n";
// Counts item lines and the blank line after each item, not the page head.
constexpr int PageLines = 54;

// A column of whole numbers read as the list reads it: the number at its start, half to
// even; beyond 32 bits it is held at the limit rather than wrapped.
int32_t NumberColumn(std::string_view line, size_t from, size_t width) {
    // substr throws when it starts beyond the end of the text, so a line too short to reach this
    // column is answered with 0 first.
    if (line.size() <= from) return 0;
    const double v = std::nearbyint(basic::Val(basic::Trim(line.substr(from, width))));
    // Written as a negated comparison so that a value that is not a number is caught here too;
    // converting one to an integer would be undefined.
    if (!(v >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// The lines of a text as Line Input reads them: CR LF or a lone CR ends a line.
std::vector<std::string> TextLines(std::string_view text) {
    // "A", CR LF, "B", CR, "C" gives three lines. A line end at the close of the text adds no
    // empty line after it, but an empty line between two others is kept and becomes an item. A
    // lone LF does not end a line.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise become the first character of
        // the next line.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// The last line gets its CR LF as well, so a line added later starts on its own. Reading the
// result with TextLines gives back the same lines, and an empty list gives an empty text.
std::string LinesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + CrLf;
    return text;
}

// With no Tab, find returns npos and the whole text is taken. The piece is trimmed just as
// SplitTabbed trims its first one.
std::string FirstPiece(std::string_view text) { return basic::Trim(text.substr(0, text.find('\t'))); }
// The key starts after the three number columns (3 × 12 = 36), so a labor line whose hours, rate
// or total were changed elsewhere can still be found by its code and first description line.
std::string LaborKey(std::string_view line) { return line.size() <= 36 ? std::string() : FirstPiece(line.substr(36)); }
std::string NoteKey(std::string_view line) { return FirstPiece(line); }

std::string LineOf(const CannedLaborItem& item) { return CannedLaborLine(item); }
std::string LineOf(const CannedNoteItem& item) { return CannedNoteLine(item); }
void ParseInto(std::string_view line, CannedLaborItem& item) { item = ParseCannedLaborLine(line); }
void ParseInto(std::string_view line, CannedNoteItem& item) { item = ParseCannedNoteLine(line); }
// The pointer only selects the overload by item type. Callers pass a null one, so it must never be
// dereferenced.
const char* FileNameOf(const CannedLaborItem*) { return CannedLaborFileName; }
const char* FileNameOf(const CannedNoteItem*) { return CannedNotesFileName; }
auto KeyOf(const CannedLaborItem*) { return &LaborKey; }
auto KeyOf(const CannedNoteItem*) { return &NoteKey; }

} // namespace

// Blank pieces between Tabs keep their place: "A", Tab, Tab, "B" fills the first and third texts
// and leaves the second empty. Pieces not reached stay empty strings.
CannedTexts SplitTabbed(std::string_view text) {
    CannedTexts t;
    size_t start = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const size_t tab = text.find('\t', start);
        t[i] = basic::Trim(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return t;
}

// Blank texts after the first are left out, so positions can close up on a round trip: "A", "",
// "B" is written as A, Tab, B and read back with B second. The first text is written even when
// blank, which keeps the others from moving into its place.
std::string JoinTabbed(const CannedTexts& text) {
    std::string line = basic::Trim(text[0]);
    for (size_t i = 1; i < text.size(); ++i) {
        const std::string piece = basic::Trim(text[i]);
        if (!piece.empty()) line += "\t" + piece;
    }
    return line;
}

// The offsets 0, 12, 24 and 36 must match the widths CannedLaborLine writes. A short line is
// accepted: missing numbers become 0 and missing texts stay empty.
CannedLaborItem ParseCannedLaborLine(std::string_view line) {
    CannedLaborItem item;
    item.Hours = NumberColumn(line, 0, 12);
    item.Rate = NumberColumn(line, 12, 12);
    item.Total = NumberColumn(line, 24, 12);
    if (line.size() > 36) item.Text = SplitTabbed(line.substr(36));
    return item;
}

// A 32-bit number takes at most 11 characters with its sign, so each one fits its 12 columns and
// the text starts right after column 36.
std::string CannedLaborLine(const CannedLaborItem& item) {
    return basic::LSet(std::to_string(item.Hours), 12) + basic::LSet(std::to_string(item.Rate), 12) +
           basic::RSet(std::to_string(item.Total), 12) + JoinTabbed(item.Text);
}

CannedNoteItem ParseCannedNoteLine(std::string_view line) { return CannedNoteItem{SplitTabbed(line)}; }

std::string CannedNoteLine(const CannedNoteItem& item) { return JoinTabbed(item.Text); }

// "OIL  Change oil" gives the code "OIL" here and "Change oil" from LaborLine1. A text shorter
// than five characters is taken whole.
std::string LaborCode(const CannedLaborItem& item) {
    return basic::Trim(std::string_view(item.Text[0]).substr(0, 5));
}
std::string LaborLine1(const CannedLaborItem& item) {
    const std::string_view line = item.Text[0];
    return line.size() > 5 ? basic::Trim(line.substr(5)) : std::string();
}

// 150 × 8333 = 1249950 leaves 12499 and a remainder of 50; 12499 is odd, so the result is 12500.
// 150 × 8335 = 1250250 leaves 12502 and 50; 12502 is even and stays. The step away from zero
// follows the product's sign, because the quotient may be 0: -1 × 75 gives quotient 0 and
// remainder -75, and so -1.
std::optional<int32_t> LaborTotal(int32_t hours, int32_t rate) {
    // Widened before multiplying, since two 32-bit factors can overflow 32 bits; the range is
    // tested only on the rounded quotient.
    const int64_t product = static_cast<int64_t>(hours) * rate;
    int64_t q = product / 100;
    const int64_t r = product % 100;
    // Half a cent goes to the even cent, either side of zero.
    if (std::abs(r) > 50 || (std::abs(r) == 50 && q % 2 != 0)) q += product < 0 ? -1 : 1;
    if (q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(q);
}

// "12.5" gives 1250. Unlike NumberColumn, which holds a number at the limit, an amount out of
// range is refused here, so the caller must handle nullopt.
std::optional<int32_t> TypedHundredths(std::string_view text) {
    const double v = std::nearbyint(basic::Val(text) * 100);
    if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
}

// Example with distinct keys: the window read A, B, C, then changed B to B2, deleted C and added
// E, while the file became A, C, D. A is skipped, B is not found so B2 goes to the adds, C is
// dropped and E is added, giving A, D, B2, E.
std::vector<std::string> MergeListLines(std::vector<std::string> file, const std::vector<std::string>& base,
                                        const std::vector<std::optional<std::string>>& now,
                                        std::string (*keyOf)(std::string_view line)) {
    // A taken line is not matched again. Two equal lines that are both deleted thus remove two
    // file lines, and a line already replaced by an edit cannot be mistaken for another item.
    std::vector<bool> gone(file.size(), false), taken(file.size(), false);
    const auto find = [&](const std::string& line) -> std::optional<size_t> {
        // The exact text is sought through the whole file before any key is tried, so that of
        // several entries with the same first text the one this window read is preferred.
        for (size_t i = 0; i < file.size(); ++i)
            if (!taken[i] && file[i] == line) return i;
        const std::string key = keyOf(line);
        for (size_t i = 0; i < file.size(); ++i)
            if (!taken[i] && keyOf(file[i]) == key) return i;
        return std::nullopt;
    };
    std::vector<std::string> added;
    for (size_t i = 0; i < now.size(); ++i) {
        // Positions past the base are the window's adds. One that was added and deleted again
        // before saving is nullopt here and leaves no trace.
        if (i >= base.size()) {
            if (now[i]) added.push_back(*now[i]);
            continue;
        }
        // Skipping an item whose line equals its base line leaves another workstation's edit or
        // deletion of it standing.
        if (now[i] && *now[i] == base[i]) continue;
        const std::optional<size_t> at = find(base[i]);
        if (at) taken[*at] = true;
        // If the line to delete is already gone from the file, nothing is left to do.
        if (!now[i]) {
            if (at) gone[*at] = true;
        } else if (at) {
            file[*at] = *now[i];
        } else {
            added.push_back(*now[i]); // gone from the file meanwhile: this window's edit is kept
        }
    }
    std::vector<std::string> merged;
    for (size_t i = 0; i < file.size(); ++i)
        if (!gone[i]) merged.push_back(std::move(file[i]));
    merged.insert(merged.end(), added.begin(), added.end());
    return merged;
}

// The lists are emptied first, so each failure return leaves no items from an earlier load. A
// missing file succeeds with an empty base, and on the next Save everything in Items counts as an
// add.
template <class Item>
bool CannedListFile<Item>::Load(std::string& error) {
    Items.clear();
    loaded_.clear();
    loadedCount_ = 0;
    const char* name = FileNameOf(static_cast<const Item*>(nullptr));
    if (!common::DataFileExists(name)) return true;
    const std::string path = common::DataDir + name;
    std::string text;
    try {
        // Comes before the open so that the length and bytes read are those of the file as this
        // call leaves it; inside the try, a runtime error from it is reported like a failed read.
        files::RestoreSideCopy(path);
        files::File f = files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite);
        // The buffer is sized to the file before ReadAt is given it; an empty file needs no read.
        text.assign(static_cast<size_t>(f.Length()), '\0');
        if (!text.empty()) f.ReadAt(0, text);
    } catch (const basic::RuntimeError& e) {
        error = e.what();
        return false;
    }
    loaded_ = TextLines(text);
    if (loaded_.size() > MaxCannedItems) {
        error = "The file holds " + std::to_string(loaded_.size()) + " entries; only " +
                std::to_string(MaxCannedItems) + " can be kept in the list.";
        loaded_.clear();
        return false;
    }
    // Items[i] and loaded_[i] come from the same file line. Save relies on this pairing to tell
    // what the window changed.
    Items.resize(loaded_.size());
    for (size_t i = 0; i < loaded_.size(); ++i) ParseInto(loaded_[i], Items[i]);
    loadedCount_ = loaded_.size();
    return true;
}

// On failure Items and loaded_ stay as they were, so the same save can be tried again without
// losing the window's changes.
template <class Item>
bool CannedListFile<Item>::Save(std::string& error) {
    const char* name = FileNameOf(static_cast<const Item*>(nullptr));
    std::vector<std::optional<std::string>> now;
    now.reserve(Items.size());
    for (const Item& item : Items) {
        // A deleted item still takes up its position as nullopt; leaving it out would pair each
        // later item with the wrong base line.
        if (IsDeleted(item.Text)) now.emplace_back(std::nullopt);
        else now.emplace_back(LineOf(item));
    }
    std::vector<std::string> written;
    try {
        files::UpdateWhole(common::DataDir + name, [&](std::string& text) {
            // The merge starts from the text handed to the callback, not from the lines read at
            // Load. The result is kept outside the callback because the items are rebuilt from it
            // afterwards.
            written = MergeListLines(TextLines(text), loaded_, now, KeyOf(static_cast<const Item*>(nullptr)));
            // Thrown before text is assigned, and turned into error by the catch below.
            if (written.size() > MaxCannedItems)
                throw basic::RuntimeError(basic::ErrOverflow, "The list would hold more than " +
                                                                  std::to_string(MaxCannedItems) + " entries");
            text = LinesText(written);
        });
    } catch (const basic::RuntimeError& e) {
        error = e.what();
        return false;
    }
    // What is on file now is the base of a later save from this window.
    Items.clear();
    // Rebuilding the items drops the deleted ones and takes in other workstations' changes, so an
    // index into Items held from before the save may now mean another item.
    Items.resize(written.size());
    for (size_t i = 0; i < written.size(); ++i) ParseInto(written[i], Items[i]);
    // Must follow the parsing loop, since the move takes the lines out of written.
    loaded_ = std::move(written);
    loadedCount_ = loaded_.size();
    return true;
}

// The member functions are defined in this source file, so other sources can link only to the item
// types instantiated here. A further type also needs its own LineOf, ParseInto, FileNameOf and
// KeyOf.
template class CannedListFile<CannedLaborItem>;
template class CannedListFile<CannedNoteItem>;

// ---- Printing ----------------------------------------------------------------------------

namespace {

void PrintListHead(bool newPage, const char* title, int16_t& page, const std::string& columnHead) {
    customers::PrintTitleLines(newPage, title, page);
    common::PrintText(columnHead, false);
    print::CurrentPrinter().CurrentX = 0;
}

// An item's printed lines: its first, and each further one that is not blank.
int PrintedLines(const CannedTexts& text) {
    // The first line counts even when blank because it is printed regardless. The count has to
    // agree with what the printItem functions print, or the page-fit test is wrong.
    int lines = 1;
    for (size_t i = 1; i < text.size(); ++i) lines += basic::Trim(text[i]).empty() ? 0 : 1;
    return lines;
}

// The list in `columns` character cells (scaled down on a sheet narrower than that); an item
// and the blank line after it stay on one page.
template <class Item>
void PrintList(const std::vector<Item>& items, const char* title, const std::string& columnHead, double columns,
               const std::function<int(const Item&)>& printItem) {
    common::SelectReportPrinter();
    common::SetPrintFont();
    // A named object, so it lives until the list is finished; a temporary would be destroyed at
    // the end of this statement.
    const common::FittedColumns fit(columns, print::CurrentPrinter().Orientation());
    int16_t page = 0;
    PrintListHead(false, title, page, columnHead);
    int lines = 0;
    for (const Item& item : items) {
        if (IsDeleted(item.Text)) continue;
        // The + 1 is the blank line after the item. With nothing yet printed under the head no new
        // page is started, as it would offer no more room than this one.
        if (lines > 0 && common::LinesLeftOnPage() < PrintedLines(item.Text) + 1) {
            PrintListHead(true, title, page, columnHead);
            lines = 0;
        }
        lines += printItem(item);
        common::PrintText(" ", false);
        ++lines;
        // The second limit, by count: 54 lines stay on the page, the 55th brings a new one.
        if (lines > PageLines) {
            PrintListHead(true, title, page, columnHead);
            lines = 0;
        }
    }
    print::CurrentPrinter().JobTitle = title;
    print::CurrentPrinter().EndDoc();
    common::ResetReportPrinter();
}

// A figure right-aligned in eight characters; a wider one is printed whole.
std::string Money8(int32_t hundredths) {
    const std::string text = common::CentsText(hundredths);
    return text.size() >= 8 ? text : basic::RSet(text, 8);
}

} // namespace

void PrintCannedLaborList(const std::vector<CannedLaborItem>& items) {
    // The 71 blanks cover the code (5), a blank, the description (64) and a blank; with three
    // figures of 8 the head is 95 wide. The item lines below must keep the same widths.
    const std::string head = std::string(71, ' ') + basic::RSet("Hours", 8) + basic::RSet("Rate", 8) + basic::RSet("Price", 8);
    // Its lines are 95 characters, wider where a figure is.
    size_t widest = head.size();
    // A figure wider than eight characters lengthens its line: a price of ten makes 97, and the
    // whole list is then fitted to 97 columns.
    for (const CannedLaborItem& item : items)
        widest = std::max(widest, 71 + Money8(item.Hours).size() + Money8(item.Rate).size() + Money8(item.Total).size());
    PrintList<CannedLaborItem>(items, "Canned Labor List", head, static_cast<double>(widest),
                               [](const CannedLaborItem& item) {
        // Mid counts from 1, so 6 is the character right after the five of the code.
        common::PrintText(basic::LSet(basic::Left(item.Text[0], 5), 5) + " " + basic::LSet(basic::Mid(item.Text[0], 6), 64) +
                              " " + Money8(item.Hours) + Money8(item.Rate) + Money8(item.Total),
                          false);
        int lines = 1;
        for (size_t i = 1; i < item.Text.size(); ++i) {
            const std::string t = basic::Trim(item.Text[i]);
            if (t.empty()) continue;
            // Six blanks, the code's five and the one after it, set the further lines under the
            // description.
            common::PrintText("      " + t, false);
            ++lines;
        }
        return lines;
    });
}

void PrintCannedNotesList(const std::vector<CannedNoteItem>& items) {
    PrintList<CannedNoteItem>(items, "Canned Notes List", basic::LSet("Description", 64), 64,
                              [](const CannedNoteItem& item) {
        // The first line is printed even when blank, so the count starts at 1 as in PrintedLines.
        common::PrintText(basic::LSet(item.Text[0], 64), false);
        int lines = 1;
        for (size_t i = 1; i < item.Text.size(); ++i) {
            const std::string t = basic::Trim(item.Text[i]);
            if (t.empty()) continue;
            common::PrintText(t, false);
            ++lines;
        }
        return lines;
    });
}

// Load and Save only fill in error and show nothing; this puts it into words, with `what` "X" and
// error "Y" reading "X (Y)." on the first line. The box has just an OK button, so trying again is
// left to the user.
void TellCannedFile(const std::string& what, const std::string& error, const std::string& title) {
    ui::MsgBox(what + " (" + error + ").\r\nAnother workstation may be using it. Try again in a moment.",
               ui::vbExclamation | ui::vbOKOnly, title);
}

} // namespace settings
