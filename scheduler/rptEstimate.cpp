// scheduler/rptEstimate.cpp -- the estimate and day-list layouts.
#include "scheduler/rptEstimate.h"

#include <algorithm>
#include <vector>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "scheduler/Estimates.h"
#include "stores/Customers.h"
#include "workorders/printing/WoPrintClosing.h"

namespace scheduler {

using common::TrimNull;

namespace {

// Builds the layouts of the printed estimate and the day list, with positions in twips (1440 to
// the inch). Making a layout only places controls, most with empty captions, and stores a
// DataReport_Initialize callback that fills them in later. For the estimate that callback reads
// EstimateRec, SysRec and CurrCust as they stand when it runs, so they must be loaded by then.
// Controls are looked up by name, so a name in the Build functions and its use in the fill code
// have to change together.
print::Font Arial(double size, bool bold) {
    print::Font f{"Arial", size};
    f.Bold = bold;
    return f;
}

// Used for the data lines, where a fixed pitch keeps columns made with spaces in line.
print::Font Courier(double size, bool bold) {
    print::Font f{"Courier New", size};
    f.Bold = bold;
    return f;
}

const print::Font ValueFont = Arial(9.75, true);

// One row of the layout tables, for labels and for lines. For a line, width and height are the
// distance to its end point, and align, valueFont and caption are not used.
struct LabelSpec {
    const char* name;
    double left, top, width, height;
    int align;
    bool valueFont;   // Arial 9.75 bold; else the report font
    const char* caption;
};

void AddLabels(print::Section& band, std::initializer_list<LabelSpec> labels) {
    for (const LabelSpec& l : labels) {
        print::ReportControl& c = band.Add(print::MakeLabel(l.name, l.left, l.top, l.width, l.height, l.caption, l.align));
        // Otherwise Font stays unset and the label prints in the layout's BaseFont.
        if (l.valueFont) c.Font = ValueFont;
    }
}

// Turns a start and an extent into two end points: Line10 at 144, 1728 with width 0 and height
// 2010 runs straight down to 3738.
void AddLines(print::Section& band, std::initializer_list<LabelSpec> lines) {
    for (const LabelSpec& l : lines)
        band.Add(print::MakeLine(l.name, l.left, l.top, l.left + l.width, l.top + l.height));
}

constexpr int L = print::rptJustifyLeft, R = print::rptJustifyRight, C = print::rptJustifyCenter;

void BuildEstimateHeader(print::Section& h, bool withDisclosure) {
    h.Height = 3750;
    // Beside a disclosure the company block is left-aligned and ends at 144 + 4176 = 4320, just
    // where the disclosure box starts. Without one it is centred over the full width.
    const double companyWidth = withDisclosure ? 4176 : 10515;
    const int companyAlign = withDisclosure ? L : C;
    AddLabels(h, {
        {"lblCompanyName", 144, 0, companyWidth, 285, companyAlign, true, ""},
        {"lblCompanyName2", 144, 288, companyWidth, 285, companyAlign, true, ""},
        {"lblCompanyAddress", 144, 576, companyWidth, 285, companyAlign, true, ""},
        {"lblCompanyCSZ", 144, 864, companyWidth, 285, companyAlign, true, ""},
        {"lblCompanyPhone", 144, 1152, companyWidth, 300, companyAlign, true, ""},
        {"lblCompanyTaxID", 144, 1440, companyWidth, 285, companyAlign, true, ""},
    });
    if (withDisclosure) {
        // Only present in this variant, so code that asks for lblDisclosure has to check
        // withDisclosure first. The box ends at 1584, above the frame that starts at 1728.
        print::ReportControl& d = h.Add(print::MakeLabel("lblDisclosure", 4320, 0, 6330, 1584, ""));
        d.Font = ValueFont;
        d.CanGrow = true;
    }
    // The frame and all of the data box sit at 1728 or lower and the company lines start above
    // that. MakeRoomForDisclosure depends on this split, so a control added to the data box needs
    // a Top of at least 1728.
    AddLines(h, {
        {"Line1", 144, 1728, 10515, 0, 0, false, ""},
        {"Line9", 144, 3744, 10515, 0, 0, false, ""},
        {"Line10", 144, 1728, 0, 2010, 0, false, ""},
        {"Line11", 10656, 1728, 0, 2010, 0, false, ""},
        {"Line2", 288, 2088, 3450, 0, 0, false, ""},
        {"Line3", 3888, 2088, 4185, 0, 0, false, ""},
        {"Line4", 8208, 2088, 2295, 0, 0, false, ""},
    });
    AddLabels(h, {
        {"Label1", 144, 1872, 3600, 285, C, false, "Customer"},
        {"lblCustName", 288, 2160, 3450, 285, L, true, ""},
        {"lblSpouse", 288, 2448, 3450, 300, L, true, ""},
        {"lblAddress", 288, 2736, 3450, 300, L, true, ""},
        {"lblCSZ", 288, 3024, 3450, 300, L, true, ""},
        {"lblPhone", 288, 3312, 3450, 300, L, true, ""},
        {"Label4", 3888, 1872, 4170, 285, C, false, "Vehicle"},
        {"Label5", 3888, 2160, 855, 285, L, false, "Type"},
        {"lblMake", 4752, 2160, 3315, 285, L, true, ""},
        {"lblEngTran", 4752, 2448, 3315, 285, L, true, ""},
        {"Label6", 3888, 2736, 855, 285, L, false, "VIN"},
        {"lblVIN", 4752, 2736, 3315, 285, L, true, ""},
        {"Label7", 3888, 3024, 855, 285, L, false, "License"},
        {"lblLic", 4752, 3024, 3315, 285, L, true, ""},
        {"Label16", 3888, 3312, 855, 285, L, false, "Mileage"},
        {"lblMileage", 4752, 3312, withDisclosure ? 1020.0 : 1008.0, 285, L, true, ""},
        {"Label17", 5760, 3312, 1440, 285, L, true, "_____________"},
        {"Label11", 8208, 1872, 2445, 285, C, false, "Estimate"},
        {"Label12", 8208, 2160, 855, 285, L, false, "Number"},
        {"lblWONumber", 9072, 2160, 1155, 285, L, true, ""},
        {"Label14", 8208, 2448, 855, 285, L, false, "Date"},
        {"lblDate", 9072, 2448, 1155, 285, L, true, ""},
        {"Label18", 8208, 3024, 855, 285, L, false, "Printed"},
        {"lblPrintDate", 9072, 3024, 1155, 285, L, true, ""},
        {"lblPrintTime", 9072, 3312, 1155, 285, L, true, ""},
    });
}

// One text line per record. The last names given to the boxes are the fields of the data source,
// so the recordset needs DataLine, Amt1, Amt2 and Amt3; the amounts are right-aligned to line up.
void BuildEstimateDetail(print::Section& d) {
    d.Height = 285;
    const print::Font font = Courier(8.25, true);
    d.Add(print::MakeTextBox("Text1", 144, 0, 7344, 285, "DataLine")).Font = font;
    d.Add(print::MakeTextBox("Text2", 7776, 0, 711, 285, "Amt1", R)).Font = font;
    d.Add(print::MakeTextBox("Text3", 8640, 0, 861, 285, "Amt2", R)).Font = font;
    d.Add(print::MakeTextBox("Text4", 9648, 0, 861, 285, "Amt3", R)).Font = font;
}

// The totals belong to the report footer and not the page footer, so they come once, after the
// last detail line.
void BuildEstimateFooter(print::Section& f, bool withDisclosure) {
    f.Height = withDisclosure ? 3165 : 2580;
    AddLines(f, {
        {"Line5", 144, 144, 10515, 0, 0, false, ""},
        {"Line6", 144, 720, 10515, 0, 0, false, ""},
        {"Line7", 144, 144, 0, 585, 0, false, ""},
        {"Line8", 10656, 144, 0, 585, 0, false, ""},
    });
    AddLabels(f, {
        {"Label15", 288, 288, 570, 285, R, false, "Labor"},
        {"lblLabor", 1008, 288, 1020, 285, L, true, ""},
        {"Label13", 2016, 288, withDisclosure ? 564.0 : 570.0, 285, R, false, "Parts"},
        {"lblParts", 2736, 288, 1005, 285, L, true, ""},
        {"Label10", 3744, 288, 570, 285, R, false, "Sublet"},
        {"lblSublet", 4464, 288, 1005, 285, L, true, ""},
        {"Label9", 5472, 288, 570, 285, R, false, "Waste"},
        {"lblWaste", 6192, 288, 1005, 285, L, true, ""},
        {"Label8", 7200, 288, 405, 285, R, false, "Tax"},
        {"lblTax", 7776, 288, withDisclosure ? 861.0 : 855.0, 285, L, true, ""},
    });
    // The total has fonts of its own, which the LabelSpec table cannot express, so its two labels
    // are added one by one.
    f.Add(print::MakeLabel("Label2", 8640, 288, withDisclosure ? 567 : 555, 285, "Total", R)).Font = Arial(8.25, true);
    f.Add(print::MakeLabel("lblTotal", 9360, 288, withDisclosure ? 1296 : 1290, 285, "")).Font = Arial(11.25, true);
    print::ReportControl& d = f.Add(print::MakeLabel("lblDisclaimer", 144, 1008, 10215, 1440, ""));
    // It is the lowest control of the band, so it can grow without covering anything.
    d.CanGrow = true;
}

// A disclosure taller than its box pushes the data box below it down, so that both stay
// readable.
void MakeRoomForDisclosure(print::Section& header, const print::Font& baseFont) {
    // Its caption must already be set, since the wrapped text is what gets measured. The header
    // should be freshly built, because the move below adds to the positions it finds.
    print::ReportControl& d = header.Control("lblDisclosure");
    // The label's own font when it has one, else the base font; the number of wrapped lines
    // depends on it.
    const print::Font font = d.Font ? *d.Font : baseFont;
    const double needed =
        static_cast<double>(print::WrapText(d.Caption, d.Width, font).size()) * print::LineHeightTwips(font);
    // With a line height of, say, 225 twips, ten wrapped lines need 2250, which is 666 more than
    // the 1584 of the box.
    const double extra = needed - d.Height;
    // Text that fits leaves the header as it was; the box never shrinks.
    if (extra <= 0) return;
    // The company lines and the disclosure itself stay where they are. In the example Line1 moves
    // from 1728 to 2394, and the band grows by the same 666 so that its last line still fits.
    for (print::ReportControl& c : header.Controls)
        if (c.Top >= 1728) c.Top += extra;
    header.Height += extra;
}

std::string JoinedFile(const std::string& name) {
    std::vector<std::string> lines;
    // A file that cannot be read gives empty text, so the print goes on without it.
    if (!workorders::ReadDisclaimer(name, lines)) return "";
    return workorders::JoinDisclaimerLines(lines);
}

std::string MileageText(const std::string& mileage) {
    // An empty mileage stays empty and is not passed through the number format.
    return mileage.empty() ? std::string() : basic::Format(std::string_view(mileage), "0");
}

// Runs from the layout's initialise callback. The totals arrive as finished text and are not
// checked against the detail lines.
void FillEstimateCaptions(print::ReportLayout& r, bool withDisclosure, const EstimateTotalsText& totals) {
    const EstimateRecord& e = EstimateRec;
    const common::SysRecord& s = common::SysRec;
    const Customers::CustRec& c = Customers::CurrCust.Record;
    print::Section& h = r.PageHeader;
    print::Section& f = r.ReportFooter;
    auto set = [](print::Section& band, const char* name, const std::string& text) { band.Control(name).Caption = text; };

    r.Caption = "Estimate " + basic::Format(e.EstimateNumber, "0");
    set(h, "lblCompanyName", TrimNull(s.company_name));
    set(h, "lblCompanyName2", TrimNull(s.extra_company_name));
    set(h, "lblCompanyAddress", TrimNull(s.company_address));
    set(h, "lblCompanyCSZ", TrimNull(s.company_city) + ", " + TrimNull(s.company_state) + " " + TrimNull(s.company_zip));
    // The second number is set off by two spaces, which are left out when there is none.
    const std::string phone2 = TrimNull(s.company_phone2);
    set(h, "lblCompanyPhone", TrimNull(s.company_phone1) + (phone2.empty() ? "" : "  " + phone2));
    set(h, "lblCompanyTaxID", TrimNull(s.state_reg_number));
    // The caption goes in before MakeRoomForDisclosure, which measures it.
    if (withDisclosure) {
        set(h, "lblDisclosure", DisclosureText());
        MakeRoomForDisclosure(h, r.BaseFont);
    }
    set(h, "lblCustName", TrimNull(c.Firstname) + " " + TrimNull(c.Lastname));
    set(h, "lblSpouse", TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname));
    set(h, "lblAddress", TrimNull(c.Address));
    set(h, "lblCSZ", TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip));
    set(h, "lblPhone", CustomerPhonesText(c));
    set(h, "lblMake", TrimNull(e.VehYear) + " " + TrimNull(e.VehMake) + " " + TrimNull(e.VehModel));
    // Joins engine and transmission as "2.4L AUTO"; without an engine the result is "AUTO" with no
    // space in front.
    const std::string eng = TrimNull(e.VehEng);
    set(h, "lblEngTran", eng + (eng.empty() ? "" : " ") + TrimNull(e.VehTrans));
    set(h, "lblVIN", TrimNull(e.VehVIN));
    set(h, "lblLic", TrimNull(e.VehLic));
    set(h, "lblMileage", MileageText(TrimNull(e.VehMileage)));
    set(h, "lblWONumber", basic::Format(e.EstimateNumber, "0"));
    set(h, "lblDate", basic::Format(e.SchedDate, "mm/dd/yyyy"));
    // Read once, so that date and time belong to the same moment even when printing around
    // midnight.
    const double now = os::Now();
    set(h, "lblPrintDate", basic::Format(now, "mm/dd/yyyy"));
    set(h, "lblPrintTime", basic::Format(now, "hh:mm ampm"));
    set(f, "lblLabor", totals.Labor);
    set(f, "lblParts", totals.Parts);
    set(f, "lblSublet", totals.Sublet);
    set(f, "lblWaste", totals.Waste);
    set(f, "lblTax", totals.Tax);
    set(f, "lblTotal", totals.Total);
    set(f, "lblDisclaimer", EstimateDisclaimerText());
}

} // namespace

// Home, work with extension, and other phone on one line. Home 555-1000, work 555-2000 and
// extension 12 give "555-1000 555-2000 x12 ", with a closing space when there is no other phone.
std::string CustomerPhonesText(const Customers::CustRec& c) {
    std::string text = TrimNull(c.HomePhone);
    if (!text.empty()) text += " ";
    text += TrimNull(c.WorkPhone);
    const std::string ext = TrimNull(c.WorkExt);
    // An extension is dropped when neither a home nor a work number comes before it.
    if (!text.empty() && !ext.empty()) text += " x" + ext;
    if (!text.empty()) text += " ";
    return text + TrimNull(c.OtherPhone);
}

// Both files are optional: one look each, so that a shop without them does not wait at
// every print.
std::string EstimateDisclaimerText() {
    // The estimate's own disclaimer wins; without that file the work order's is used, and if that
    // cannot be read the text is empty.
    return JoinedFile(common::OptionalDataFileExists("disc_est.txt") ? "disc_est.txt" : workorders::WoDisclaimerFile);
}

std::string DisclosureText() {
    // A shop's file replaces the built-in wording as a whole; the two are not merged.
    if (common::OptionalDataFileExists("disclosure.txt")) return JoinedFile("disclosure.txt");
    const char* const lines[] = {
        "Please read carefully, check one of the statements below, and sign:",
        "I understand that, under state law, I am entitled to a written estimate if my final bill will exceed $100.",
        "____ I request a written estimate.",
        "____ I do not request a written estimate as long as the repair costs do not exceed $____________. "
        "The shop may not exceed this amount without my written or oral approval.",
        "____ I do not request a written estimate.",
        "",
        "Signed: __________________________________ Date: ______________",
    };
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    // One more line break leaves an empty line below the signature.
    return text + "\r\n";
}

std::unique_ptr<print::ReportLayout> MakeRptEstimate(bool withDisclosure, const EstimateTotalsText& totals) {
    auto rpt = std::make_unique<print::ReportLayout>();
    // With the margins of 720 on either side this makes 12240 twips, the 8.5 inches of a letter
    // page.
    rpt->ReportWidth = 10800;
    rpt->TopMargin = rpt->BottomMargin = 360;
    rpt->LeftMargin = rpt->RightMargin = 720;
    rpt->BaseFont = print::Font{"Arial", 8.25};
    BuildEstimateHeader(rpt->PageHeader, withDisclosure);
    BuildEstimateDetail(rpt->Detail);
    rpt->PageFooter.Height = 435;
    rpt->PageFooter.Add(print::MakeLabel("Label3", 8352, 144, 2445, 285, "Page %p of %P", R)).Font = Arial(8.25, true);
    BuildEstimateFooter(rpt->ReportFooter, withDisclosure);
    // Captured by value, because the callback runs after this function has returned and the
    // caller's totals may be gone by then.
    rpt->DataReport_Initialize = [withDisclosure, totals](print::ReportLayout& r) {
        FillEstimateCaptions(r, withDisclosure, totals);
    };
    return rpt;
}

// Unlike the estimate this layout reads no globals: all its texts come in as arguments and are
// kept as copies for the callback.
std::unique_ptr<print::ReportLayout> MakeRptDayView(const std::string& dayCaption, const std::string& avail,
                                                    const std::string& sched) {
    auto rpt = std::make_unique<print::ReportLayout>();
    rpt->Caption = "Day View";
    rpt->ReportWidth = 10080;
    rpt->TopMargin = rpt->BottomMargin = 180;
    rpt->LeftMargin = rpt->RightMargin = 360;
    rpt->BaseFont = print::Font{"Arial", 8.25};
    print::Section& h = rpt->PageHeader;
    h.Height = 1050;
    h.Add(print::MakeLabel("Label1", 0, 0, 10080, 285, "Quorlix Appointment Schedule", C)).Font = Courier(12, false);
    h.Add(print::MakeLabel("lblDate", 0, 432, 10080, 285, "", C)).Font = Courier(9.75, true);
    h.Add(print::MakeLabel("lblHours", 0, 720, 10080, 285, "", C)).Font = Courier(9.75, true);
    rpt->Detail.Height = 291;
    rpt->Detail.Add(print::MakeTextBox("Text1", 0, 0, 10080, 285, "DataLine")).Font = Courier(8.25, false);
    print::Section& f = rpt->PageFooter;
    f.Height = 435;
    // Page number, "of" and page count are three labels, right-aligned, centred and left-aligned,
    // so the "of" stays in place as the numbers get longer.
    f.Add(print::MakeLabel("Label2", 3744, 144, 1440, 240, "%p", R));
    f.Add(print::MakeLabel("Label4", 5184, 144, 285, 285, "of", C));
    f.Add(print::MakeLabel("Label3", 5472, 144, 1440, 240, "%P", L));
    rpt->DataReport_Initialize = [dayCaption, avail, sched](print::ReportLayout& r) {
        r.PageHeader.Control("lblDate").Caption = dayCaption;
        // Both figures are trimmed because padded text would leave gaps: "  12.50" becomes
        // "Available: 12.50".
        r.PageHeader.Control("lblHours").Caption =
            "Available: " + basic::Trim(avail) + ", Scheduled: " + basic::Trim(sched);
    };
    return rpt;
}

} // namespace scheduler
