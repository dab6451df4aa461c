// stores/WorkFileText.h -- the value texts of the work files: fixed-width columns, whole
// numbers and dates, as the work-order and purchase-order files (and their archives) hold
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/Errors.h"

namespace WorkFileText {

// The text in a field of `width` characters, filled with blanks on the right (LeftCol) or on
// the left (RightCol); a longer text keeps its leftmost characters.
std::string LeftCol(std::string_view s, size_t width);
std::string RightCol(std::string_view s, size_t width);

// The number a text is, to the nearest whole number (halves to even); a blank text is 0. A
// text that is not wholly a number ("19x96"), or a number too large for its field, raises
// error 6 with the figure's text in its description. The readers
// pass that error on instead of skipping the line, and the order is refused with
// TooLargeReason: a figure read as 0, or a line left out, would be saved back as the order.
int32_t ReadNumber(std::string_view s);
// The same for a 16-bit field (a part line's quantity).
int16_t ReadQuantity(std::string_view s);
// ReadNumber, but a number too large reads as 0.
int32_t ReadNumberOrZero(std::string_view s);
// True for the error a figure too large, or not a number, raises.
bool IsTooLarge(const basic::RuntimeError& e);
// The reason a damaged-file message gives for that error: "the figure 40000 in its [Parts]
// section does not fit", "the figure 19x96 in its [Totals] section is not a number". A reason already given is passed on as it is.
std::string TooLargeReason(const basic::RuntimeError& e, std::string_view section);
// Error 6 again, with TooLargeReason as its description.
[[noreturn]] void RaiseTooLarge(const basic::RuntimeError& e, std::string_view section);

// Error 6 as IsTooLarge sees it, with `reason` (starting "its ": "its section [Tot@ls] is
// not known") as its description, which TooLargeReason passes on as it is.
[[noreturn]] void RaiseDamaged(std::string_view reason);

// True for what may stand where a section starts: one of `headers` (with what follows it on
// the line), an empty or blank line, or the NUL that ends the text.
bool IsSectionHeaderPlace(std::string_view line, const std::vector<std::string_view>& headers);

// A line end lost runs two lines into one, which would read as the first with its value
// or text grown, and the second dropped. These tell such a line by what the second line
// brings, and RaiseGlued refuses it as damage (see RaiseDamaged):
// a key of its section (`isKey`) standing right before an "=" in `value`;
bool HoldsGluedKey(std::string_view value, bool (*isKey)(std::string_view));
// one of `headers` anywhere in `text`;
bool HoldsHeader(std::string_view text, const std::vector<std::string_view>& headers);
// a header line holding more than its header (`header`) and blanks;
bool HeaderHoldsMore(std::string_view line, std::string_view header);
// a column of `field` characters that is a whole number standing right (blanks, a sign,
// digits: what the writers put in an item line's figure columns).
bool IsFigureColumn(std::string_view field);
[[noreturn]] void RaiseGlued(std::string_view line);
// Whether `key` is one of `keys` (a section's keys, for HoldsGluedKey).
template <size_t N>
bool IsOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}
// Whether `line`, from column `first` (from 1) on, holds `count` figure columns of `width`
// one after another somewhere: the columns of a whole item line run into a text.
bool HoldsFigureColumns(std::string_view line, size_t first, size_t count, size_t width = 12);

// A text as the writers put it in a line: its CR and LF (from a record written elsewhere)
// as blanks, since either would end the line; OneField turns a TAB, which parts a line's
// texts, into a blank too.
std::string OneLine(std::string_view text);
std::string OneField(std::string_view text);

// "mm/dd/yyyy" (or any date text) as a file day number; a text that is no date raises.
int32_t ReadDate(std::string_view s);

// Why a work file's text is not whole, or "" when it is: a whole file is not empty, ends
// with `ending` (its sentinel), holds no NUL but those of its ending, ends every line in CR
// LF (no CR or LF alone), and each of its section headers other than the first stands
// after an empty line ended in CR LF. A file cut short, with LF-only line ends or without
// the empty lines between sections reads as a different order, and must not be saved back.
std::string WorkFileDamage(std::string_view text, std::string_view ending,
                           const std::vector<std::string_view>& headers);

// Appends a closed document's text to its archive (ZRINVOIC.DAT, ZRPURCHA.DAT, named as in
// the data directory) and forces it to disk. Returns the 0-based offset the copy starts at,
// taken under the exclusive open so two appends never share it; -1, with nothing written,
// when the copy would carry the archive past the 2 GiB its 32-bit offsets address. A copy
// torn by a failed write is cut off again before the error goes on.
int64_t AppendToArchive(const std::string& archiveName, std::string_view text);
// The same, telling `beforeWrite` the offset under that open before a byte is written (so
// that a note of the copy to come can reach the disk first).
int64_t AppendToArchive(const std::string& archiveName, std::string_view text,
                        const std::function<void(int64_t offset)>& beforeWrite);

// Whether the archive holds `text` byte for byte at `offset` (a hold by another workstation
// waited out); false for a negative offset, a missing archive or one that cannot be read.
bool ArchiveHoldsCopyAt(const std::string& archiveName, int64_t offset, const std::string& text);

// The offset of `text` when the archive ends with it (an append whose tag was never pointed
// at it), else -1.
int64_t ArchiveCopyAtTheEnd(const std::string& archiveName, const std::string& text);

} // namespace WorkFileText
