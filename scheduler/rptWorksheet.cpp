// scheduler/rptWorksheet.cpp -- the two worksheet layouts.
#include "scheduler/rptWorksheet.h"

#include <algorithm>

#include "platform/basic/Format.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "scheduler/Estimates.h"
#include "scheduler/rptEstimate.h"
#include "stores/Customers.h"

namespace scheduler {

using common::TrimNull;

namespace {

// Builds the worksheet as a layout whose bands and fixed labels are set at once, while its value
// labels stay empty until the layout is initialised. MakeRptWorksheet picks one of two page
// headers, adds the row and footer bands and stores a callback that runs FillWorksheetCaptions.
// That callback finds labels by name, so the names in the header tables and in the fill step must
// agree. It reads shared records when it runs, not when the layout is made, so the estimate, and
// for the customer form the current customer, must be in place by then.
constexpr int WsR = print::rptJustifyRight, WsC = print::rptJustifyCenter;

print::Font Arial(double size) {
    print::Font f{"Arial", size};
    f.Bold = true;
    return f;
}

// One table row for either a label or a rule. The last two members have defaults, so a row may
// stop after its caption and come out left-justified at 8.25; to give a size, a row must give the
// alignment before it.
struct Place {
    const char* name;
    double left, top, width, height;
    const char* caption;
    int align = print::rptJustifyLeft;
    double size = 8.25;
};

// Add hands back the control it has just put in the band, so the font is set on that control and
// not on a copy.
void AddLabels(print::Section& band, std::initializer_list<Place> labels) {
    for (const Place& s : labels)
        band.Add(print::MakeLabel(s.name, s.left, s.top, s.width, s.height, s.caption, s.align)).Font = Arial(s.size);
}

// A rule starts at left and ends at left + width, with the same top at both ends, so it is
// horizontal. Line5 of the first header, left 864 and width 3600, runs from 864 to 4464. Height
// and caption are not used for rules.
void AddRules(print::Section& band, std::initializer_list<Place> rules) {
    for (const Place& s : rules) band.Add(print::MakeLine(s.name, s.left, s.top, s.left + s.width, s.top));
}

// Placeholders only: initialisation replaces every value label's text.
void BuildHeader1(print::Section& h) {
    // The lowest labels end at 1581 (1296 + 285), or 1596 for the two that are 300 high, and the
    // closing rule lies at 1584. Moving a row down means raising this height too.
    h.Height = 1596;
    AddLabels(h, {
        {"lblCompanyName", 0, 0, 5760, 285, "", print::rptJustifyLeft, 9.75},
        {"Label1", 6048, 0, 4752, 285, "MECHANIC WORKSHEET", WsR, 9.75},
        {"Label4", 0, 432, 864, 285, "Type"},
        {"lblMake", 864, 432, 3600, 285, "", print::rptJustifyLeft, 9.75},
        {"Label5", 0, 720, 864, 285, "Eng/Tran"},
        {"lblEngTran", 864, 720, 3600, 285, "", print::rptJustifyLeft, 9.75},
        {"Label6", 4608, 432, 855, 285, "VIN"},
        {"lblVIN", 5472, 432, 2745, 285, "", print::rptJustifyLeft, 9.75},
        {"Label7", 4608, 720, 855, 285, "License"},
        {"lblLic", 5472, 720, 2745, 285, "", print::rptJustifyLeft, 9.75},
        {"Label12", 8640, 432, 1020, 285, "Est. Number"},
        {"lblWONumber", 9648, 432, 1155, 285, "", print::rptJustifyLeft, 9.75},
        {"Label14", 8640, 720, 720, 285, "Date"},
        {"lblDate", 9648, 720, 1140, 285, "", print::rptJustifyLeft, 9.75},
        {"Label8", 8640, 1008, 870, 285, "Last Seen"},
        {"lblLastSeen", 9648, 1008, 1140, 285, "", print::rptJustifyLeft, 9.75},
        {"Label9", 8640, 1296, 864, 285, "Last Miles"},
        {"lblLastMiles", 9648, 1296, 1155, 285, "", print::rptJustifyLeft, 9.75},
        {"Label2", 4608, 1296, 720, 285, "Mileage:"},
        {"Label11", 5328, 1296, 300, 300, "In:", WsR},
        {"Label13", 5616, 1296, 1155, 285, "____________"},
        {"Label10", 6768, 1296, 435, 300, "Out:", WsR},
        {"Label15", 7200, 1296, 1140, 285, "____________"},
    });
    AddRules(h, {
        {"Line6", 0, 288, 10800, 0, ""},
        {"Line5", 864, 1008, 3600, 0, ""},
        {"Line7", 864, 720, 3600, 0, ""},
        {"Line3", 5472, 1008, 2874, 0, ""},
        {"Line4", 5472, 720, 2874, 0, ""},
        {"Line2", 0, 1584, 10800, 0, ""},
    });
}

// The value labels that do not concern the customer bear the same names as in BuildHeader1, which
// lets one fill step serve both headers. The five customer labels exist only here.
void BuildHeader2(print::Section& h) {
    h.Height = 2316;
    AddLabels(h, {
        {"lblCompanyName", 0, 0, 5760, 285, "", print::rptJustifyLeft, 9.75},
        {"Label1", 6048, 0, 4752, 285, "TECHNICIAN WORKSHEET", WsR, 9.75},
        {"Label4", 144, 432, 3600, 285, "Customer", WsC},
        {"lblCustName", 288, 720, 3450, 285, "", print::rptJustifyLeft, 9.75},
        {"lblSpouse", 288, 1008, 3450, 300, "", print::rptJustifyLeft, 9.75},
        {"lblAddress", 288, 1296, 3450, 300, "", print::rptJustifyLeft, 9.75},
        {"lblCSZ", 288, 1584, 3450, 300, "", print::rptJustifyLeft, 9.75},
        {"Label5", 3888, 432, 4170, 285, "Vehicle", WsC},
        {"Label8", 3888, 720, 855, 285, "Type"},
        {"lblMake", 4752, 720, 3315, 285, "", print::rptJustifyLeft, 9.75},
        {"Label6", 3888, 1008, 855, 285, "Eng/Tran"},
        {"lblEngTran", 4752, 1008, 3315, 285, "", print::rptJustifyLeft, 9.75},
        {"Label9", 3888, 1296, 855, 285, "VIN"},
        {"lblVIN", 4752, 1296, 3315, 285, "", print::rptJustifyLeft, 9.75},
        {"Label10", 3888, 1584, 855, 285, "License"},
        {"lblLic", 4752, 1584, 3315, 285, "", print::rptJustifyLeft, 9.75},
        {"Label18", 8208, 432, 2445, 285, "Estimate", WsC},
        {"Label19", 8208, 720, 855, 285, "Number"},
        {"lblWONumber", 9072, 720, 1155, 285, "", print::rptJustifyLeft, 9.75},
        {"Label21", 8208, 1008, 855, 285, "Date"},
        {"lblDate", 9072, 1008, 1155, 285, "", print::rptJustifyLeft, 9.75},
        {"Label7", 8208, 1584, 870, 285, "Last Seen"},
        {"lblLastSeen", 9072, 1584, 1140, 285, "", print::rptJustifyLeft, 9.75},
        {"Label11", 8208, 2016, 855, 285, "Last Miles"},
        {"lblLastMiles", 9072, 2016, 1155, 285, "", print::rptJustifyLeft, 9.75},
        {"Label2", 3888, 2016, 720, 285, "Mileage:"},
        {"Label13", 4608, 2016, 300, 300, "In:", WsR},
        {"Label14", 4896, 2016, 1305, 285, "_____________"},
        {"Label12", 6336, 2016, 585, 300, "Out:", WsR},
        {"Label15", 6768, 2016, 1305, 285, "_____________"},
    });
    // Kept out of the table because a Place has no field for CanGrow. The phones are joined into
    // one text that may need more than one line; the label's set height ends at 2304 (1872 + 432),
    // right on the closing rule.
    print::ReportControl& phone = h.Add(print::MakeLabel("lblPhone", 288, 1872, 3450, 432, ""));
    phone.Font = Arial(9.75);
    phone.CanGrow = true;
    AddRules(h, {
        {"Line6", 0, 288, 10800, 0, ""},
        {"Line3", 288, 648, 3450, 0, ""},
        {"Line4", 3888, 648, 4185, 0, ""},
        {"Line5", 8208, 648, 2295, 0, ""},
        {"Line10", 4752, 993, 3315, 0, ""},
        {"Line9", 4752, 1281, 3315, 0, ""},
        {"Line8", 4752, 1569, 3315, 0, ""},
        {"Line7", 4752, 1855, 3315, 0, ""},
        {"Line2", 0, 2304, 10800, 0, ""},
    });
}

// Runs as the layout's initialise callback. withCustomer must be the value the header was built
// with, since it decides which label names are looked up.
void FillWorksheetCaptions(print::ReportLayout& r, bool withCustomer) {
    const EstimateRecord& e = EstimateRec;
    print::Section& h = r.PageHeader;
    // Captures the header by reference, so each caption goes into the layout being initialised.
    auto set = [&h](const char* name, const std::string& text) { h.Control(name).Caption = text; };
    const int screenWidth = ui::Screen.Width();
    r.Window.Height = 0.75 * ui::Screen.Height();
    // A screen 12000 wide gives a window of 10800; from 12960 upward the window stays at 12960.
    r.Window.Width = screenWidth < 12960 ? 0.9 * screenWidth : 12960;
    r.Caption = "Technician Worksheet for Estimate " + basic::Format(e.EstimateNumber, "0");
    set("lblCompanyName", TrimNull(common::SysRec.company_name));
    // The first header has no customer labels, so their names may be looked up only for the second
    // one.
    if (withCustomer) {
        const Customers::CustRec& c = Customers::CurrCust.Record;
        set("lblCustName", TrimNull(c.Firstname) + " " + TrimNull(c.Lastname));
        set("lblSpouse", TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname));
        set("lblAddress", TrimNull(c.Address));
        set("lblCSZ", TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip));
        set("lblPhone", CustomerPhonesText(c));
    }
    set("lblMake", TrimNull(e.VehYear) + " " + TrimNull(e.VehMake) + " " + TrimNull(e.VehModel));
    // The blank between engine and transmission depends on the engine text, so a vehicle with no
    // engine entered starts directly with its transmission: "V6" and "Auto" give "V6 Auto", an
    // empty engine gives "Auto".
    const std::string eng = TrimNull(e.VehEng);
    set("lblEngTran", eng + (eng.empty() ? "" : " ") + TrimNull(e.VehTrans));
    set("lblVIN", TrimNull(e.VehVIN));
    set("lblLic", TrimNull(e.VehLic));
    set("lblLastSeen", TrimNull(e.VehDate));
    set("lblLastMiles", TrimNull(e.VehMileage));
    set("lblWONumber", basic::Format(e.EstimateNumber, "0"));
    set("lblDate", basic::Format(e.SchedDate, "mm/dd/yyyy"));
}

} // namespace

std::unique_ptr<print::ReportLayout> MakeRptWorksheet(bool withCustomer) {
    auto rpt = std::make_unique<print::ReportLayout>();
    // Width and side margins belong together: 10800 + 720 + 720 = 12240. The full-width rules in
    // both headers are 10800 long as well, so a change of width has to reach them too.
    rpt->ReportWidth = 10800;
    rpt->TopMargin = rpt->BottomMargin = 360;
    rpt->LeftMargin = rpt->RightMargin = 720;
    rpt->BaseFont = print::Font{"Arial", 8.25};
    if (withCustomer) BuildHeader2(rpt->PageHeader);
    else BuildHeader1(rpt->PageHeader);
    rpt->Detail.Height = withCustomer ? 285 : 300;
    print::Font detail{"Courier New", 8.25};
    detail.Bold = true;
    // "DataLine" names the field of the data source that is printed for each row. The box ends at
    // 10644 (144 + 10500), inside the report width.
    rpt->Detail.Add(print::MakeTextBox("Text1", 144, 0, 10500, 285, "DataLine")).Font = detail;
    rpt->PageFooter.Height = 435;
    rpt->PageFooter.Add(print::MakeLabel("Label3", 8208, 144, 2445, 285, "Page %p of %P", WsR)).Font = Arial(8.25);
    rpt->ReportFooter.Height = withCustomer ? 0 : 15;
    // withCustomer is captured by value because the callback runs after this function has
    // returned, when a reference to the parameter would no longer be valid.
    rpt->DataReport_Initialize = [withCustomer](print::ReportLayout& r) { FillWorksheetCaptions(r, withCustomer); };
    return rpt;
}

} // namespace scheduler
