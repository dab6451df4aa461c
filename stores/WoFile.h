// stores/WoFile.h -- the work file of an active order: "W" + 7 digits + ".pvn".
//
// The file is Windows-1252 text with CR LF line ends: eleven sections ([Workorder],
// [Totals], [Customer], [Vehicle] when the vehicle has a make, [Parts], [Labor], [Sublets],
// [Waste], [Credits], [Notes], [Check List]), each a header, its lines and one empty line,
// and then a single NUL without line end. The archive ZRINVOIC.DAT holds the same text, so
// the section readers here serve both.
//
// The order being edited keeps its work file held from GetCurrWoRec(keepOpen) to SaveWo:
// SaveWo rewrites the file through that same handle, so no other workstation can open a
// half-written file in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stores/WorkOrders.h"

namespace WorkOrders {

// Lines of an order's text, from an open Input-mode file number or from text in memory.
// ReadLine follows Line Input: a line ends at CR LF or a lone CR; LF and NUL are data.
class WoTextReader {
public:
    explicit WoTextReader(int fileNumber) : fileNumber_(fileNumber) {}
    explicit WoTextReader(std::string_view text) : text_(text), inMemory_(true) {}
    bool AtEnd() const;
    std::string ReadLine();   // error 62 at the end
    void ReadLine(std::string& line);   // the same into `line`, reusing its room
    // The same as a view, good until the next read: into the text in memory, else into
    // the reader's own room.
    std::string_view ReadLineView();

private:
    int fileNumber_ = -1;
    std::string_view text_;
    size_t pos_ = 0;
    bool inMemory_ = false;
    std::string line_;   // a file's line behind ReadLineView
};

// The whole text SaveWo writes for CurrWo (ending in the NUL). As SaveWo does, it first
// recomputes the sublet, waste and credit figures, gives split 1 without date today's
// date, and sets empty checklist values of selected items to one blank.
std::string BuildWoText();

// Writes CurrWo to the file named by CurrWoTag.FileName: through the held edit lock when
// this process holds the order (see GetCurrWoRec), else by a new exclusive open. Errors
// (a file another workstation holds, a full disk) pass to the caller.
void SaveWo();

// Reads the work file named by CurrWoTag.FileName into CurrWo. keepOpen: the file stays
// open, locked against every other open, as the order's edit lock, and its number is put
// in fileNumber; SaveWo writes through it; CloseFile releases it. Without keepOpen the file
// is only read, shared with other readers (never while an editor holds it). False when the file
// could not be read (the operator cancelled, or QuietWoOpen and the file is locked).
bool GetCurrWoRec(bool keepOpen, int& fileNumber);

// GetCurrWoRec's reading of CurrWo without its open: from the whole text of the work file
// `path`, read by the caller under its own hold. Damage is refused with GetCurrWoRec's
// message and gives false.
bool ReadCurrWoText(std::string_view text, const std::string& path);

// Why a work file's text is not whole (cut short, empty, damaged), or "" when it is; the
// check GetCurrWoRec makes before it reads, without its message.
std::string WoTextDamage(std::string_view text);

// Dispatches a section header line to its reader; the reader consumes its section and
// leaves its ending line in `line`. Any other line is ignored.
void LoadWoSection(WoTextReader& in, std::string& line);

// The rest of a [Workorder] section, from the line after `line` (the archive reader has
// already consumed the number line).
void ReadWorkorderSection(WoTextReader& in, std::string& line);

// Reads only the [Vehicle] section of a work file (opened shared); CurrWo is not touched.
bool GetWoVehicle(std::string_view fileName, VehRec& vehicle);
// "Year Make Model" of that vehicle, or "" when it cannot be read.
std::string GetWoVehicleDesc(std::string_view fileName);

// True for a line that is one of the work file's section headers ("[Parts]"), which a note
// box does not take as a line.
bool IsWoSectionHeaderLine(std::string_view line);

// The name of an order's work file: "W" + the number in seven digits + ".pvn".
std::string WoFileName(int32_t number);

// The number of the edit lock this process holds on the work file `name`, or -1.
int HeldWoFile(std::string_view name);

} // namespace WorkOrders
