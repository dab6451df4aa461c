// stores/PoFile.h -- the work file of a purchase order that is not archived:
// "I" + 7 digits + ".pvn".
//
// Windows-1252 text with CR LF line ends: eight sections ([PO], [Totals], [Vendor], [Parts],
// [Sublets], [Credits], [Fuel], [Notes]), each a header, its lines and one empty line, and
// then a line holding a single NUL. The archive ZRPURCHA.DAT holds the same text, so the
// section readers here serve both. The sublet picker and the data-file tools read and write
// this format too.
#pragma once

#include <string>

#include "common/ScopedValue.h"

#include "stores/PurchaseOrders.h"
#include "stores/WoFile.h"

namespace PurchaseOrders {

// Lines of an order's text: a whole work file, or one order of the archive, which ends at
// its NUL line, at the next "[PO]" line or at the end of the file.
class PoLines {
public:
    PoLines(WorkOrders::WoTextReader& in, bool oneArchivedOrder)
        : in_(in), archived_(oneArchivedOrder) {}
    bool AtEnd() const { return ended_ || in_.AtEnd(); }
    // The next line; "" once the archived order has ended. Error 62 at the end of the file.
    std::string ReadLine();

private:
    WorkOrders::WoTextReader& in_;
    bool archived_;
    bool ended_ = false;
};

// How the work file is read and written. The defaults are the main program's; the data-file
// maintenance tools turn all three off, so that a file they rewrite
// holds exactly what they read.
struct PoFileReadingWay {
    // Off: an error inside a section ends the whole read and the order is refused (a date
    // that is no date, a line without "=" in [PO], [Totals] or [Vendor], the file ending
    // inside a section); on, such a line is passed over.
    bool PassOverBadLines = true;
    bool ListPriceFromTags = true;   // off: every part line's list price is 0
    bool TodayForOddDates = true;    // off: day numbers converted as they are, never today
};
extern PoFileReadingWay PoFileReading;

// PoFileReading set for a scope: PoFileReadingScope way(PoFileReading, {false, false, false}).
using PoFileReadingScope = common::ScopedValue<PoFileReadingWay>;

// True for a line that is one of the work file's section headers ("[PO]"), which the note
// box does not take as a line.
bool IsPoSectionHeaderLine(std::string_view line);

// The text WritePOFile writes for CurrPo, section by section, ending in the NUL line.
std::string BuildPoText();

// Writes CurrPo to the file named by CurrPoTag.FileName, replacing it, under an exclusive
// open, and forces it to disk. A failing open goes to the caller; so does a section that
// could not be written: the error names the section and the file.
void WritePOFile();

// Empties CurrPo and reads the file named by CurrPoTag.FileName into it, opened exclusively.
// keepOpen: the file stays open as the order's edit lock and its number is put in
// fileNumber; the caller closes it with CloseFile before it writes the order again. False,
// with "File <path> locked by another user.  Try again later." and CurrPo empty, when the
// file is missing, empty, held by another user or cannot be read.
bool ReadPOFile(bool keepOpen, int& fileNumber);

// The rest of a [PO] section after its header (or after its number line), up to and
// including its empty line.
void ReadPOSection(PoLines& in, std::string& line);

// Reads sections from the current line on until the text ends: each of the eight headers
// runs its reader; other lines, and other headers, are passed over.
void ReadPoSections(PoLines& in, std::string& line);

// The text written after "PaymentMethod=" for a PayMethod code, and the code of a word.
std::string PoPayMethodWord(int16_t code);
int16_t PoPayMethodCode(const std::string& word);

} // namespace PurchaseOrders
