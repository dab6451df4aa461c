// workorders/printing/rptWorkorder.cpp -- the work-order report layout.
#include "workorders/printing/rptWorkorder.h"

#include <string>
#include <vector>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "platform/basic/Format.h"
#include "platform/ui/Application.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintClosing.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

using print::MakeLabel;
using print::MakeLine;
using print::rptJustifyCenter;
using print::rptJustifyLeft;
using print::rptJustifyRight;

// Lays out the work-order report and fills in its texts. The constructor places named controls in
// the page header, detail and report footer, and hooks FillCaptions to the report's Initialize
// event. FillCaptions then reads SysRec, CurrWo and WoPrintBalance and reaches the header and
// footer labels by name through SetCaption, so the names used in both places have to agree. The
// detail band takes no captions: its text boxes are bound to fields of the recordset that becomes
// the report's DataSource.
const print::Font HeadingFont{"Arial", 9.75, true};
const print::Font DetailFont{"Courier New", 8.25, true};

print::ReportControl Heading(std::string name, double left, double top, double width, std::string caption) {
    print::ReportControl c = MakeLabel(std::move(name), left, top, width, 285, std::move(caption), rptJustifyCenter);
    c.Font = HeadingFont;
    return c;
}

// Creates a label with an empty caption; its name is the key by which FillCaptions later supplies
// the text.
print::ReportControl Value(std::string name, double left, double top, double width,
                           int alignment = rptJustifyLeft) {
    return MakeLabel(std::move(name), left, top, width, 285, "", alignment);
}

void BuildPageHeader(print::Section& s) {
    s.Height = 3756;
    const char* company[] = {"lblCompanyName", "lblCompanyName2", "lblCompanyAddress",
                             "lblCompanyCSZ", "lblCompanyPhone", "lblCompanyTaxID"};
    // Each label is 288 high and starts where the one above ends: the tops run from 0 to 1440, and
    // the sixth ends at 1728, on the top line of the box below.
    for (int i = 0; i < 6; ++i) {
        print::ReportControl c = MakeLabel(company[i], 144, 288.0 * i, 10512, 288, "", rptJustifyCenter);
        if (i == 0) c.Font = HeadingFont;
        s.Add(c);
    }
    s.Add(MakeLabel("Label18", 9504, 0, 1143, 285, "Printed", rptJustifyCenter));
    s.Add(MakeLabel("lblPrintDate", 9504, 288, 1155, 285, "", rptJustifyCenter));
    s.Add(MakeLabel("lblPrintTime", 9504, 576, 1155, 285, "", rptJustifyCenter));

    // These four lines form the box around the customer, vehicle and work-order columns, from 1728
    // down to 3744. The band height of 3756 leaves 12 below the bottom line.
    s.Add(MakeLine("Line1", 144, 1728, 10656, 1728));
    s.Add(MakeLine("Line9", 144, 3744, 10656, 3744));
    s.Add(MakeLine("Line10", 144, 1728, 144, 3744));
    s.Add(MakeLine("Line11", 10656, 1728, 10656, 3744));

    // Shared tops for the three columns, 288 apart, so that their lines stay level with one
    // another.
    const double rows[] = {2160, 2448, 2736, 3024, 3312};

    s.Add(Heading("Label1", 144, 1872, 3600, "Customer"));
    s.Add(MakeLine("Line2", 288, 2088, 3747, 2088));
    const char* customer[] = {"lblCustName", "lblSpouse", "lblAddress", "lblCSZ", "lblPhone"};
    for (int i = 0; i < 5; ++i) s.Add(Value(customer[i], 288, rows[i], 3456));
    // Control() looks the label up by name, so this has to follow the loop that adds it. Starting
    // at 3312, a height of 432 brings the label exactly to the box's bottom line at 3744; CanGrow
    // lets a longer phone text take more room.
    s.Control("lblPhone").Height = 432;
    s.Control("lblPhone").CanGrow = true;

    s.Add(Heading("Label2", 3888, 1872, 4170, "Vehicle"));
    s.Add(MakeLine("Line3", 3888, 2088, 8073, 2088));
    s.Add(MakeLabel("Label3", 3888, rows[0], 855, 285, "Type"));
    s.Add(MakeLabel("Label4", 3888, rows[2], 855, 285, "VIN"));
    s.Add(MakeLabel("Label5", 3888, rows[3], 855, 285, "License"));
    s.Add(MakeLabel("Label6", 3888, rows[4], 855, 285, "Odometer"));
    s.Add(Value("lblMake", 4752, rows[0], 3315));
    // This row has no caption of its own; the engine and transmission continue the "Type" entry
    // above.
    s.Add(Value("lblEngTran", 4752, rows[1], 3315));
    s.Add(Value("lblVIN", 4752, rows[2], 3315));
    s.Add(Value("lblLic", 4752, rows[3], 3315));
    s.Add(MakeLabel("Label10", 4752, rows[4], 300, 285, "In:", rptJustifyRight));
    s.Add(MakeLabel("Label7", 5040, rows[4], 1014, 285, "__________", rptJustifyRight));
    s.Add(MakeLabel("Label9", 6192, rows[4], 435, 285, "Out:", rptJustifyRight));
    s.Add(Value("lblMileage", 6624, rows[4], 855, rptJustifyRight));

    s.Add(Heading("Label11", 8208, 1872, 2442, "Workorder"));
    s.Add(MakeLine("Line4", 8208, 2088, 10512, 2088));
    const char* captions[] = {"Label12", "Label13", "Label14", "Label15", "Label16"};
    const char* texts[] = {"Number", "Type", "Date", "Status", "Mech #"};
    const char* values[] = {"lblWONumber", "lblType", "lblDate", "lblStatus", "lblMechNumber"};
    for (int i = 0; i < 5; ++i) {
        s.Add(MakeLabel(captions[i], 8208, rows[i], 855, 285, texts[i]));
        // The status gets the wider label: 9072 + 1440 = 10512, which is where the rule under the
        // heading ends.
        s.Add(Value(values[i], 9072, rows[i], i == 3 ? 1440 : 1155));
    }
}

// The band is repeated for each row of the recordset. The Field names must match those appended by
// NewWoReportRs, or the boxes have no column to show.
void BuildDetail(print::Section& s) {
    s.Height = 150;
    struct Bound {
        const char* Name;
        const char* Field;
        double Left, Width;
        int Alignment;
    } const fields[] = {{"Text1", "Num", 144, 6480, rptJustifyLeft},
                        {"Text6", "Qty", 6768, 870, rptJustifyRight},
                        {"Text5", "Prc", 7776, 870, rptJustifyRight},
                        {"Text4", "Lst", 8784, 870, rptJustifyRight},
                        {"Text3", "Ext", 9792, 870, rptJustifyRight}};
    for (const Bound& f : fields) {
        print::ReportControl c = print::MakeTextBox(f.Name, f.Left, 0, f.Width, 144, f.Field, f.Alignment);
        c.Font = DetailFont;
        // Only the Num text may grow, as it can hold up to 80 characters. The std::string makes
        // this a comparison of characters; two const char pointers would compare addresses.
        c.CanGrow = f.Name == std::string("Text1");
        s.Add(c);
    }
}

void BuildReportFooter(print::Section& s) {
    s.Height = 2580;
    s.Add(MakeLine("Line5", 144, 144, 10653, 144));
    s.Add(MakeLine("Line6", 144, 720, 10653, 720));
    s.Add(MakeLine("Line7", 144, 144, 144, 720));
    s.Add(MakeLine("Line8", 10656, 144, 10656, 720));
    const char* captions[] = {"Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28"};
    const char* texts[] = {"Labor", "Parts", "Sublet", "Waste", "Tax", "Total", "Balance"};
    const char* values[] = {"lblTotalLabor", "lblTotalParts", "lblTotalSublet", "lblTotalWaste",
                            "lblTotalTax", "lblTotal", "lblBalance"};
    for (int i = 0; i < 7; ++i) {
        // Caption and amount share a left edge, with columns 1440 apart: Labor starts at 576 and
        // Balance, at i = 6, starts at 9216. An amount there ends at 10221, inside the box that
        // closes at 10656.
        const double left = 576 + 1440.0 * i;
        s.Add(MakeLabel(captions[i], left, 144, 855, 285, texts[i], rptJustifyRight));
        s.Add(Value(values[i], left, 432, 1005, rptJustifyRight));
    }
    print::ReportControl disclaimer = MakeLabel("lblDisclaimer", 144, 1008, 10215, 1440, "");
    // The text comes from a file, so its length is not known when the band is built.
    disclaimer.CanGrow = true;
    s.Add(disclaimer);
}

std::string Number(int64_t n) { return std::to_string(n); }

} // namespace

rptWorkorder::rptWorkorder() {
    ReportWidth = 10806;
    ReportHeader.Height = 0;
    BuildPageHeader(PageHeader);
    BuildDetail(Detail);
    PageFooter.Height = 15;
    BuildReportFooter(ReportFooter);
    // The lambda keeps this object's address, so the report must stay where it was constructed;
    // WoReport holds it by pointer. The captions are read when Initialize runs, not at
    // construction, so CurrWo must hold the work order to be printed by then.
    DataReport_Initialize = [this](print::ReportLayout&) { FillCaptions(); };
}

// Searches the page header first, then the report footer, and stops at the first match. A name
// found in neither changes nothing and raises no error, so a renamed label must be renamed in its
// FillCaptions call too.
void rptWorkorder::SetCaption(const char* name, const std::string& text) {
    for (print::Section* s : {&PageHeader, &ReportFooter})
        for (print::ReportControl& c : s->Controls)
            if (c.Name == name) {
                c.Caption = text;
                return;
            }
}

void rptWorkorder::FillCaptions() {
    using common::TrimNull;
    const common::SysRecord& sys = common::SysRec;
    const CustRec& cust = CurrWo.Customer;
    const VehRec& veh = CurrWo.Vehicle;
    const WoTotalsRec& t = CurrWo.Totals;

    Caption = "Workorder " + Number(CurrWo.WorkorderNumber);

    SetCaption("lblCompanyName", TrimNull(sys.company_name));
    SetCaption("lblCompanyName2", TrimNull(sys.extra_company_name));
    SetCaption("lblCompanyAddress", TrimNull(sys.company_address));
    SetCaption("lblCompanyCSZ", TrimNull(sys.company_city) + ", " + TrimNull(sys.company_state) + " " +
                                    TrimNull(sys.company_zip));
    const std::string phone2 = TrimNull(sys.company_phone2);
    SetCaption("lblCompanyPhone", TrimNull(sys.company_phone1) + (phone2.empty() ? "" : "  " + phone2));
    SetCaption("lblCompanyTaxID", TrimNull(sys.state_reg_number));

    // The clock is read once, so the date and the time belong to the same moment even when the
    // print starts around midnight.
    const double now = print::ClockNow();
    SetCaption("lblPrintDate", basic::Format(now, "mm/dd/yyyy"));
    SetCaption("lblPrintTime", basic::Format(now, "hh:mm AMPM"));

    SetCaption("lblCustName", TrimNull(cust.Firstname) + " " + TrimNull(cust.Lastname));
    SetCaption("lblSpouse", TrimNull(cust.Spouse) + " " + TrimNull(cust.SpouseLastname));
    SetCaption("lblAddress", TrimNull(cust.Address));
    SetCaption("lblCSZ", TrimNull(cust.City) + ", " + TrimNull(cust.State) + " " + TrimNull(cust.Zip));
    // Joins whichever numbers exist. Home 555-0100, work 555-0199 and extension 12 give "555-0100
    // 555-0199 x12"; an extension with neither number is dropped.
    std::string phone = TrimNull(cust.HomePhone);
    if (!phone.empty()) phone += " ";
    phone += TrimNull(cust.WorkPhone);
    const std::string ext = TrimNull(cust.WorkExt);
    if (!phone.empty() && !ext.empty()) phone += " x" + ext;
    SetCaption("lblPhone", phone);

    SetCaption("lblMake", TrimNull(veh.Year) + " " + TrimNull(veh.Make) + " " + TrimNull(veh.Model));
    const std::string engine = TrimNull(veh.EngineSize);
    SetCaption("lblEngTran", engine + (engine.empty() ? "" : " ") + TrimNull(veh.Transmission));
    SetCaption("lblVIN", TrimNull(veh.VIN));
    SetCaption("lblLic", TrimNull(veh.LicenseNumber));
    SetCaption("lblMileage", Number(veh.Mileage));

    SetCaption("lblWONumber", Number(CurrWo.WorkorderNumber));
    SetCaption("lblType", CurrWo.Type);
    // A day number of 0 means that no opening date is recorded, so it is shown as "Unknown"
    // instead of being formatted as a date.
    SetCaption("lblDate", t.Date[DateOpen] == 0 ? "Unknown" : DayNumberText(t.Date[DateOpen], "mm/dd/yyyy"));
    SetCaption("lblStatus", CurrWo.Status);
    const std::string sales = TrimNull(cust.Salesperson);
    // "None" is a stored value for no salesperson, and prints as an empty field.
    SetCaption("lblMechNumber", sales == "None" ? "" : sales);

    SetCaption("lblTotalLabor", CentsText(t.Subtotal[CatLabor]));
    SetCaption("lblTotalParts", CentsText(t.Subtotal[CatParts]));
    // Taxed and non-taxed sublet share one column, as do the two waste categories below. Widening
    // the first operand makes the addition 64-bit: 1500 and 250 cents are passed on as 1750, and
    // two large subtotals cannot overflow in the sum.
    SetCaption("lblTotalSublet", CentsText(int64_t{t.Subtotal[CatSublet]} + t.Subtotal[CatNonTaxSublet]));
    SetCaption("lblTotalWaste", CentsText(int64_t{t.Subtotal[CatWaste]} + t.Subtotal[CatNonTaxWaste]));
    SetCaption("lblTotalTax", CentsText(t.WorkorderTax));
    SetCaption("lblTotal", CentsText(t.WorkorderTotal));
    // The balance comes from WoPrintBalance rather than the totals record, so it has to be up to
    // date before Initialize runs.
    SetCaption("lblBalance", CentsText(WoPrintBalance));

    std::vector<std::string> lines;
    // A failed read shows a message but does not stop the filling; the label then gets whatever
    // text the lines yield.
    const bool read = ReadDisclaimer(WoDisclaimerFile, lines);
    const std::string text = JoinDisclaimerLines(lines);
    if (!read)
        ui::MsgBox("Disclaimer text file locked or missing -- bypassing print", ui::vbCritical + ui::vbOKOnly,
                   "Disclaimer Locked or Missing!");
    SetCaption("lblDisclaimer", text);

    // Replaces the caption set in BuildPageHeader according to the flag. Only the caption changes;
    // lblLic beside it shows the vehicle's LicenseNumber in both cases.
    for (print::ReportControl& c : PageHeader.Controls)
        if (c.Name == "Label5") c.Caption = common::VavozVersion ? "Unit #" : "License";
}

} // namespace workorders
