// platform/print/ReportLayout.h -- banded report layouts bound to a recordset.
//
// A ReportLayout stands for a layout of the data-report runtime: bands (report header,
// page header on every page, group header and footer, one detail band per record, page
// footer, report footer) holding controls at twips positions. It renders its data
// source into a Document (Document.h), the same form the printer object makes, so one
// preview and print path serves both.
//
//     auto rpt = std::make_unique<print::ReportLayout>();
//     rpt->PageHeader.Height = 600;
//     rpt->PageHeader.Add(print::MakeLabel("lblPage", 0, 0, 10000, 240, "Page %p of %P",
//                                          print::rptJustifyRight));
//     rpt->Detail.Height = 240;
//     rpt->Detail.Add(print::MakeTextBox("Text1", 0, 0, 10000, 240, "DataLine"));
//     rpt->DataReport_Initialize = [](print::ReportLayout& r) { ... fill captions ... };
//     rpt->Initialize();                 // as creating an instance does
//     rpt->DataSource = &rs;
//     rpt->Show();                       // modal preview, or rpt->PrintReport(true)
//
// Paging: the report header opens page 1, the page header tops every page (below the
// report header on page 1), the page footer sits at the foot of every page, the report
// footer follows the last detail (and group footer). A band that does not fit above the
// page footer starts a new page; a band taller than a whole page is printed on a page of
// its own and runs past the foot rather than stop the report.
//
// Captions may hold "%p" (page number), "%P" (page count), "%d" (date, mm/dd/yyyy), "%t"
// (time, hh:mm AM) and "%%" (a percent sign); the count is known because the report is
// laid out twice.
#pragma once

#include "platform/print/Document.h"
#include "platform/print/Printer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace basic { class RuntimeError; }
namespace data { class Recordset; }

namespace print {

enum class ControlKind { Label, TextBox, Function, Line, Shape, Image };

// Alignment values of the report runtime.
enum AlignmentValue : int { rptJustifyLeft = 0, rptJustifyRight = 1, rptJustifyCenter = 2 };

// PrintReport's page range.
enum RangeValue : int { rptRangeAllPages = 0, rptRangeFromTo = 1 };

// What a function control computes over the records of its group (in a group footer) or
// of the whole report (in the report footer; elsewhere over the records so far).
enum class FunctionKind { Sum, Count };

struct ReportControl {
    std::string Name;
    ControlKind Kind = ControlKind::Label;
    // Twips within the band. A Line runs from (Left, Top) to (Left + Width, Top + Height);
    // Width or Height may be 0 (straight) or negative.
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Caption;            // Label: its text (with the % codes)
    std::string DataField;          // TextBox, Function: the recordset field, by name
    FunctionKind Function = FunctionKind::Sum;
    // TextBox and Function numbers: "" prints the value as the recordset gives it (a
    // sum in general number form); "0", "0.0", "0.00" ... fix the decimals.
    std::string DataFormat;
    int Alignment = rptJustifyLeft;
    std::optional<print::Font> Font;   // the layout's BaseFont when empty
    // Labels and text boxes wrap at words within Width. Without CanGrow only the lines
    // that fit in Height print (at least one); with it the control takes as many lines
    // as the text needs and its band grows by as much as the control outgrew its Height.
    bool CanGrow = false;
    bool Visible = true;
    print::Color ForeColor = Black;
    // Line and Shape: pen width in twips. Shape: a rectangle, filled with BackColor when
    // Filled.
    double LineWidth = 15;
    bool Filled = false;
    print::Color BackColor = White;
    print::Picture Picture;         // Image
};

ReportControl MakeLabel(std::string name, double left, double top, double width, double height,
                        std::string caption, int alignment = rptJustifyLeft);
ReportControl MakeTextBox(std::string name, double left, double top, double width, double height,
                          std::string dataField, int alignment = rptJustifyLeft);
ReportControl MakeFunction(std::string name, double left, double top, double width, double height,
                           std::string dataField, FunctionKind function,
                           int alignment = rptJustifyRight);
// A line between two points of the band.
ReportControl MakeLine(std::string name, double x1, double y1, double x2, double y2);
ReportControl MakeShape(std::string name, double left, double top, double width, double height);
ReportControl MakeImage(std::string name, double left, double top, double width, double height,
                        print::Picture picture);

// Splits `text` into the lines a label or text box of `width` twips shows: at CR LF (or
// LF), then at the last blank that fits; a word wider than the whole width is broken
// between letters. Blanks inside a line are kept, so fixed-pitch columns stay aligned;
// the blanks at a break are dropped.
std::vector<std::string> WrapText(std::string_view text, double width, const Font& font);

struct Section {
    explicit Section(std::string name = "") : Name(std::move(name)) {}

    std::string Name;
    double Height = 0;              // twips, before growth
    bool Visible = true;
    std::vector<ReportControl> Controls;

    // Adds a control and returns it (stable until the next Add).
    ReportControl& Add(ReportControl control);
    // The control of that name, without regard to case; error 9 when there is none.
    ReportControl& Control(std::string_view name);
};

class ReportLayout {
public:
    ReportLayout();
    // Runs DataReport_Terminate when the layout was initialised (the instance released).
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    std::string Caption;            // the document title and the preview window's caption
    // Twips, from the printable area's edges (MarginsFromSheetEdge: from the sheet's).
    double TopMargin = 1440, BottomMargin = 1440, LeftMargin = 1440, RightMargin = 1440;
    // Label sheets. With MarginsFromSheetEdge the margins are measured from the sheet's
    // edges, so that a sheet's rows land at the same place whatever the printer cannot
    // mark; without it they are measured from the printable area's edges. DetailsPerPage
    // (0: as many as fit) starts a new page after that many detail bands.
    bool MarginsFromSheetEdge = false;
    int DetailsPerPage = 0;
    // Twips; the design width. A layout that does not fit beside its left margin in the
    // printable area is fitted to the page: its left margin narrows to what is left, down to
    // the printable edge, and a layout wider than the printable area is scaled down to it.
    // Label sheets (MarginsFromSheetEdge) and a width of 0 are never fitted.
    double ReportWidth = 0;
    print::Font BaseFont{"Arial", 8.25};
    // 0: the printer's orientation; else vbPRORPortrait or vbPRORLandscape.
    int Orientation = 0;

    // The records, in the recordset's current filter and sort order. The cursor is not
    // moved. Without a data source the report has no detail records.
    data::Recordset* DataSource = nullptr;
    // Group bands break where the text of this field changes; "" for no grouping (the
    // group bands then never print).
    std::string GroupField;

    // Bands, named as the runtime names them by default.
    Section ReportHeader{"Section4"};
    Section PageHeader{"Section2"};
    Section GroupHeader{"Section6"};
    Section Detail{"Section1"};
    Section GroupFooter{"Section7"};
    Section PageFooter{"Section3"};
    Section ReportFooter{"Section5"};

    // The band of that name, without regard to case; error 9 when there is none.
    Section& Sections(std::string_view name);

    // The layout's own code. Initialize runs once per instance, before the first page,
    // and is where a layout fills its captions; Terminate runs when the instance goes.
    // Error runs when rendering, printing or the preview fails with a run-time error (the
    // layout's own message), before the error goes on to the caller (the runtime's).
    std::function<void(ReportLayout&)> DataReport_Initialize;
    std::function<void(ReportLayout&)> DataReport_Terminate;
    std::function<void(ReportLayout&, const basic::RuntimeError&)> DataReport_Error;

    // Runs DataReport_Initialize unless it ran already. Render, PrintReport and Show call
    // it too.
    void Initialize();
    bool Initialized() const { return initialized_; }

    // Lays out the report for a printer (default: the current printer), whose paper,
    // orientation and printable area it takes.
    Document Render();
    Document Render(const Printer& printer);

    // Prints the report on the current printer. With showDialog the printer dialog comes
    // first (printer, copies, pages); Cancel prints nothing and returns false. The range
    // picks pages pageFrom..pageTo (pageTo 0: to the end) when no dialog overrides it.
    bool PrintReport(bool showDialog = false, int range = rptRangeAllPages,
                     int pageFrom = 1, int pageTo = 0);
    // The modal preview window; returns when the operator closes it.
    void Show();
    // The preview window's state when it last closed.
    PreviewWindow Window;

private:
    // Runs Initialize, then `run`, telling DataReport_Error of a run-time error it raises.
    template <class F>
    auto ReportingErrors(F&& run) -> decltype(run());
    Document RenderFor(const Printer& printer);
    Document RenderOn(const PrinterInfo& device, int paperSize, int orientation);

    bool initialized_ = false;
};

} // namespace print
