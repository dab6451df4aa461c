// reports/LabelSheet.h -- the 30-label sheet (3 across, 10 down, each row 1 inch high) that
// the customer, vendor, company return and part bin labels print on.
//
// A print fills a label table, one row per sheet row, by the sheet fill rule and hands it
// to one of the two shared layouts:
//
//     if (!reports::LeftMarginFits(left, Caption)) return;
//     data::Recordset table = reports::NewLabelTable(reports::LabelStock::CustLabels);
//     reports::FillLabelSheet(table, reports::LabelStock::CustLabels, dlg.chkPos, nextLabel);
//     reports::ShowLabelSheet(reports::rptCustLabels(), top, left, "Customer Mailing Labels", table);
//
// Positions run 0 to 29 across, then down; the operator sees them numbered from 1.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/fonts/FontMetrics.h"

#include "platform/data/Recordset.h"
#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"

namespace print { class ReportLayout; }

namespace reports {

inline constexpr int SheetPositions = 30;
inline constexpr int SheetColumns = 3;
inline constexpr int RowsPerSheet = 10;
inline constexpr int LabelRowHeight = 1440;   // twips
// The width of rptCustLabels leaves this much of the 8.5-inch sheet for the left margin.
inline constexpr int MaxCustLabelsLeft = 714;

// The four lines of one label, top to bottom.
using LabelLines = std::array<std::string, 4>;

enum class LabelStock {
    CustLabels,   // rptCustLabels: Name1, Addr1, City1, CSZ1, Name2 ... CSZ3 of 100 characters
    Avery5160,    // rptAvery5160: Col1Line1 ... Col3Line4 of 39 characters
};

// The data field of a label's line (column and line from 1).
std::string LabelField(LabelStock stock, int column, int line);

// An open, empty label table with the twelve fields of the stock's layout.
data::Recordset NewLabelTable(LabelStock stock);

// Gives the next label's lines, all four of them (those given before may have been taken);
// false when none is left.
using NextLabel = std::function<bool(LabelLines&)>;

// The sheet positions that can take a label on the current printer. A position holds a label
// when its four lines lie inside both the label and the printable area: a row in the strip the
// printer cannot mark moves down only as far as its label has room below its lines, and a line
// narrowed at a side edge must still show what its whole box would. A label sheet's positions
// are physical, so a position that cannot hold a label is left empty rather than moved into
// its neighbour.
class LabelPlaces {
public:
    // Every position holds every label.
    LabelPlaces() = default;
    // The positions of a sheet at these margins (twips from the sheet's edges), on the current
    // printer's paper and printable area, as the sheet layouts print them.
    LabelPlaces(int top, int left);
    bool Holds(int position, const LabelLines& label) const;

private:
    struct Place {
        bool rowFits = true;
        double width = -1;   // twips the lines have where the printable edge narrows them; -1: the whole box
    };
    std::array<Place, SheetPositions> places_{};
    fonts::TextMeter plain_{"Arial", 9.75, false}, bold_{"Arial", 9.75, true};
};

// The sheet fill rule: from position 0 and column 1, a checked position of chkPos (value 1)
// gets an empty label and is unchecked, any other position takes the next label; a new
// table row begins at column 1; after position 29 the next sheet begins at position 0. A
// row the labels leave part-way keeps its other columns unassigned. The rows are committed
// at once. A line longer than its field is cut to the field's size. Returns the labels
// placed. `expected`, when known, is how many labels `next` gives at most: the table makes
// room for their rows at once. A position that `places` says cannot hold the next label is
// left empty (and stays as it is checked or not), and the label goes on to the next one; a
// label that no position of a whole sheet holds takes the next position all the same.
long FillLabelSheet(data::Recordset& table, LabelStock stock, ui::ControlArray<ui::CheckBox>& chkPos,
                    const NextLabel& next, long expected = 0, const LabelPlaces& places = {});

// The four texts beside the position grid, top to bottom, as the dialog and the return-label
// window show them.
extern const char* const PositionTexts[4];
// Captions the 30 boxes "1" to "30" and lays them in `frame` as the labels lie on the sheet:
// three across, ten down, 1 at the top left; the frame is sized to hold them.
void LayOutPositions(ui::Frame& frame, ui::ControlArray<ui::CheckBox>& chkPos);

// The two shared layouts, made on first use.
print::ReportLayout& rptCustLabels();
print::ReportLayout& rptAvery5160();

// Sets the layout's top margin, left margin, caption and data source, in that order, and
// shows its preview modally; the layout lets go of the table afterwards.
void ShowLabelSheet(print::ReportLayout& rpt, int top, int left, const std::string& caption,
                    data::Recordset& table);

// Shows the layout's preview modally over `table`; the layout lets go of the table
// afterwards, also when the show fails.
void ShowOver(print::ReportLayout& rpt, data::Recordset& table);

// A margin box's text: "0" when it is not a number (the box is then set to "0"); the number
// otherwise. A number that does not fit a whole number of twips gives false, with a message
// titled `title`.
bool ReadMargin(ui::TextBox& box, int& twips, const std::string& title);

// Left margins past MaxCustLabelsLeft do not fit rptCustLabels: false, after "The maximum
// Left Margin value is 714" titled `title`.
bool LeftMarginFits(int left, const std::string& title);

// A stored or typed margin or count as the box shows it: the text when it is numeric,
// else `fallback`.
std::string NumericOr(const std::string& text, const char* fallback = "0");

} // namespace reports
