// workorders/printing/WoPrintFixture.h -- a small shop and a few work orders to print: the fixture
// of the printing tests and of the gallery's printed pages. Test code only.
#pragma once

#include <string>
#include <vector>

#include "common/LookupLists.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/QuorlixIni.h"
#include "platform/basic/Dates.h"
#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/settings/Ini.h"
#include "common/Globals.h"
#include "workorders/printing/WoPrint.h"
#include "stores/WorkOrders.h"

namespace workorders::fixture {

// The fixtures fill the store's records by their own names.
using namespace WorkOrders;

inline int32_t Day(int year, int month, int day) {
    return static_cast<int32_t>(basic::DateSerial(year, month, day)) + common::DayNumberBase;
}

// The shop: name, address, phones, messages; 66-line forms with 2 top lines; hours and
// list prices shown; the checklist printed.
inline void FixtureShop() {
    common::SysRecord& s = common::SysRec;
    s = common::SysRecord{};
    s.company_name = "Harbor Street Auto";
    s.extra_company_name = "Brakes - Tune-ups - Inspections";
    s.company_address = "1200 Harbor Street";
    s.company_city = "Portsmouth";
    s.company_state = "NH";
    s.company_zip = "03801";
    s.company_phone1 = "(603) 555-0142";
    s.company_phone2 = "(603) 555-0143";
    s.state_reg_number = "NH-44781";
    s.hand_msg1 = "Thank you for your business!";
    s.hand_msg2 = "All parts carry a 12 month / 12,000 mile warranty.";
    s.form_length = 66;
    s.lines_from_tof = 2;
    s.show_hours = 'Y';
    s.show_list = 'Y';
    s.side_by_side = 'N';
    s.print_check_list = 'Y';
    s.use_pre_printed_forms = 'N';
    s.default_wo_copies = 1;
    WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ", "Discover", "Other   ",
                             "NSF     ", "Split   ", "Other 1 ", "Other 2 ", "Other 3 ", "Other 4 "};
    common::CheckListTable.clear();
    for (const char* text : {"[Brakes]", "Front pads", "Rear shoes", "[Fluids]", "Coolant", "Brake fluid"})
        common::CheckListTable.push_back({false, text, "", ""});
    common::PrintWorkorderNotesAtTop = false;
}

inline WoPartLine Part(std::string number, std::string desc, int16_t qty, int32_t price, int32_t list) {
    return {std::move(number), std::move(desc), qty, price / 2, price, list};
}

inline WoLaborLine Labor(int32_t mechanic, int32_t hours, int32_t rate, std::vector<std::string> text) {
    WoLaborLine l;
    l.EmployeeNumber = mechanic;
    l.Hours = hours;
    l.Rate = rate;
    l.Amount = static_cast<int32_t>(int64_t{hours} * rate / 100);
    for (size_t i = 0; i < text.size() && i < 8; ++i) l.Text[i] = text[i];
    return l;
}

inline WoExtraLine Extra(std::string vendor, std::string desc, int32_t price) {
    return {std::move(vendor), "INV-1", price / 2, price, std::move(desc), "Y"};
}

template <class Line>
void EndList(std::vector<Line>& list) {
    Line done{};
    ListKey(done) = "done";
    list.push_back(done);
}

// The customer, vehicle and header of every fixture order.
inline void FixtureHeader(int32_t number, const std::string& status) {
    ClearWo();
    ClearCheckListValues();
    WorkorderRec& wo = CurrWo;
    wo.WorkorderNumber = number;
    wo.Status = status;
    wo.Type = "Repair";
    wo.PaymentComment = "Customer waiting";
    wo.Customer.Firstname = "Dana";
    wo.Customer.Lastname = "Whitcomb";
    wo.Customer.Spouse = "Lee";
    wo.Customer.SpouseLastname = "Whitcomb";
    wo.Customer.Address = "48 Marcy Street";
    wo.Customer.City = "Portsmouth";
    wo.Customer.State = "NH";
    wo.Customer.Zip = "03801";
    wo.Customer.HomePhone = "(603) 555-0190";
    wo.Customer.WorkPhone = "(603) 555-0111";
    wo.Customer.WorkExt = "204";
    wo.Customer.Salesperson = "RICK";
    wo.Vehicle.Year = "2019";
    wo.Vehicle.Make = "Subaru";
    wo.Vehicle.Model = "Outback";
    wo.Vehicle.EngineSize = "2.5L H4";
    wo.Vehicle.Transmission = "CVT";
    wo.Vehicle.VIN = "4S4BSANC5K3212345";
    wo.Vehicle.LicenseNumber = "NH 4471";
    wo.Vehicle.Mileage = 61250;
    wo.Totals.Date[DateOpen] = Day(2026, 12, 21);
    wo.Totals.Date[DateClosed] = Day(2026, 12, 23);
}

// Everything once: parts (one deleted, one named like a marker), labor with follow-ups,
// sublets, waste, a credit, split payments, notes (one not to print) and the checklist.
inline void FullOrder() {
    FixtureHeader(30265, "ON ACCT");
    WorkorderRec& wo = CurrWo;
    wo.Parts = {Part("BP-4471", "FRONT BRAKE PADS CERAMIC", 1, 6499, 8999),
                Part("RT-220", "ROTOR FRONT VENTED", 2, 5450, 7200),
                Part("OLD-1", "DELETED LINE", 1, 100, 100),
                Part("freeze-1", "ANTIFREEZE 50/50 GALLON", 2, 1299, 1599),
                Part("", "SHOP SUPPLIES", 1, 450, 0)};
    wo.Parts[2].StockNumber = "free";
    EndList(wo.Parts);
    wo.Labor = {Labor(7, 150, 9500, {"REPLACE FRONT PADS AND ROTORS", "MACHINE HUBS, CLEAN SLIDES"}),
                Labor(12, 50, 9500, {"COOLANT FLUSH"}),
                Labor(7, 30, 9500, {"INSPECT REAR BRAKES"})};
    wo.Labor[0].FollowupDays = 180;
    wo.Labor[0].FollowupDate = Day(2027, 6, 21);
    wo.Labor[1].FollowupMiles = 30000;
    wo.Labor[1].FollowupDate = Day(2027, 12, 21);
    EndList(wo.Labor);
    wo.Sublets = {Extra("Seacoast Towing", "TOWING", 7500),
                  Extra("freeway glass", "WINDSHIELD\tREPLACE AND RESEAL\t\tCALIBRATE CAMERA", 42500)};
    EndList(wo.Sublets);
    wo.Waste = {Extra("SHOP", "WASTE OIL DISPOSAL", 350)};
    EndList(wo.Waste);
    wo.Credits = {{2500, "LOYALTY CREDIT", "", "WINTER PROMOTION", ""}};
    EndList(wo.Credits);
    wo.Notes[0] = {"CUSTOMER REPORTS GRINDING NOISE", "WHEN STOPPING", "", "", "", "", "", "", ""};
    wo.Notes[1] = {"INTERNAL: CHECK WARRANTY ON ROTORS", "", "", "", "", "", "", "", "Y"};
    wo.Notes[2] = {"", "RETURN OLD PARTS TO CUSTOMER", "", "", "", "", "", "", ""};
    WoTotalsRec& t = wo.Totals;
    t.Subtotal[CatParts] = 6499 + 10900 + 2598 + 450;
    t.Subtotal[CatLabor] = 14250 + 4750 + 2850;
    t.Subtotal[CatSublet] = 50000;
    t.Subtotal[CatWaste] = 350;
    t.Discount[CatLabor] = 100000;
    t.WorkorderTax = 1234;
    t.WorkorderTotal = 93546;
    t.PaymentMethod = PayMethodSplit;
    t.SplitType[0] = 2;
    t.SplitAmount[0] = 20000;
    t.SplitDate[0] = Day(2026, 12, 23);
    t.SplitType[3] = 3;
    t.SplitAmount[3] = 50000;
    t.SplitDate[3] = Day(2026, 12, 24);
    wo.Balance = 93546 - 70000;
    WoCheckListSet = true;
    for (common::CheckListEntry& e : common::CheckListTable) {
        if (e.Text == "[Brakes]" || e.Text == "Front pads" || e.Text == "Coolant") e.Selected = true;
        if (e.Text == "Front pads") {
            e.Value1 = "Replaced";
            e.Value2 = "30000";
        }
    }
}

// Enough lines for several pages, paid in cash, with a dollar discount.
inline void LongOrder() {
    FixtureHeader(30266, "PAID");
    WorkorderRec& wo = CurrWo;
    wo.Parts.clear();
    wo.Labor.clear();
    wo.Sublets.clear();
    wo.Waste.clear();
    wo.Credits.clear();
    for (int i = 1; i <= 40; ++i)
        wo.Parts.push_back(Part("FLT-" + std::to_string(100 + i), "FILTER ELEMENT SIZE " + std::to_string(i), 1,
                                995 + i, 1495 + i));
    EndList(wo.Parts);
    for (int i = 1; i <= 8; ++i)
        wo.Labor.push_back(Labor(3, 100, 8800, {"FLEET SERVICE STEP " + std::to_string(i), "CHECK AND RECORD"}));
    EndList(wo.Labor);
    EndList(wo.Sublets);
    EndList(wo.Waste);
    EndList(wo.Credits);
    WoTotalsRec& t = wo.Totals;
    t.Subtotal[CatParts] = 40 * 995 + 820;
    t.Subtotal[CatLabor] = 8 * 8800;
    t.DollarDiscount = 500;
    t.WorkorderTax = 2100;
    t.WorkorderTotal = t.Subtotal[CatParts] + t.Subtotal[CatLabor] - 500 + 2100;
    t.PaymentMethod = 2;
    t.Date[DatePaid] = Day(2026, 12, 23);
    wo.Balance = t.WorkorderTotal;
}

// The page drawn on the character grid with rows of half a line, so that 8-point lines
// (the disclaimer) and the report's detail lines each keep a row of their own. Landscape
// pages, whose columns print at 8 points, get cells of an 8-point character's width, so
// that a column line keeps all its characters.
inline std::vector<std::string> HalfLineGrid(const print::Page& page) {
    print::Page tall = page;
    const double sx = page.Orientation == print::vbPRORLandscape ? 1.25 : 1.0;
    auto x = [&](double v) { return page.PrintableLeft + (v - page.PrintableLeft) * sx; };
    auto y = [&](double v) { return page.PrintableTop + (v - page.PrintableTop) * 2; };
    tall.Width = page.Width * sx;
    tall.PrintableWidth = page.PrintableWidth * sx;
    tall.Height = page.Height * 2;
    tall.PrintableHeight = page.PrintableHeight * 2;
    for (print::Item& item : tall.Items) {
        if (auto* t = std::get_if<print::Text>(&item)) {
            t->X = x(t->X);
            t->Y = y(t->Y);
        } else if (auto* l = std::get_if<print::Line>(&item)) {
            l->X1 = x(l->X1);
            l->X2 = x(l->X2);
            l->Y1 = y(l->Y1);
            l->Y2 = y(l->Y2);
        } else if (auto* b = std::get_if<print::Box>(&item)) {
            b->Left = x(b->Left);
            b->Width *= sx;
            b->Top = y(b->Top);
            b->Height *= 2;
        }
    }
    return print::CharacterGrid(tall);
}

// The page grids of a document, one block per page.
inline std::string DocumentGrid(const print::Document& doc) {
    std::string out;
    for (size_t i = 0; i < doc.Pages.size(); ++i) {
        const print::Page& page = doc.Pages[i];
        out += "==== page " + std::to_string(i + 1) +
               (page.Orientation == print::vbPRORLandscape ? " (landscape)" : "") + " ====\n";
        for (const std::string& row : HalfLineGrid(page)) out += row + "\n";
    }
    return out;
}

// A fixture order printed one way: the golden documents of the tests and the gallery.
struct GoldenCase {
    const char* name;
    void (*order)();
    const char* style;          // WOHeaderStyle; "3" is the report road
    char sideBySide;
    char prePrinted;
};

inline const std::vector<GoldenCase>& GoldenCases() {
    static const std::vector<GoldenCase> cases = {
        {"standard-left-full", FullOrder, "1", 'N', 'N'},
        {"standard-center-long", LongOrder, "2", 'N', 'N'},
        {"standard-preprinted-full", FullOrder, "2", 'N', 'Y'},
        {"sidebyside-full", FullOrder, "1", 'Y', 'N'},
        {"sidebyside-long", LongOrder, "2", 'Y', 'Y'},
        {"report-full", FullOrder, "3", 'Y', 'N'},
        {"report-long", LongOrder, "3", 'N', 'N'},
    };
    return cases;
}

// The print settings of "Printer Setup" in the data directory's Quorlix.ini.
inline void PrinterSetting(const std::string& key, const std::string& value) {
    settings::WritePrivateProfileString("Printer Setup", key, value, common::DataDir + "Quorlix.ini");
}

// Prints a golden case on a fresh fixture shop with `printers` as the printing backend (the
// printer dialog of the report road answered with OK); the jobs it printed.
inline std::vector<print::Document> PrintGoldenCase(const GoldenCase& c, print::HeadlessBackend& printers) {
    FixtureShop();
    const bool report = std::string(c.style) == "3";
    common::SysRec.side_by_side = c.sideBySide;
    common::SysRec.use_pre_printed_forms = c.prePrinted;
    if (c.sideBySide == 'Y' && !report) common::SysRec.form_length = 51;   // landscape forms
    PrinterSetting("WOHeaderStyle", c.style);
    // The report shows follow-ups in their own section; the direct printouts inline.
    PrinterSetting("SeparateFollowupSection", report ? "True" : "False");
    c.order();
    printers.Printed.clear();
    printers.DialogsShown.clear();
    if (report) printers.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    print::SetPrinter(0);   // as selecting the invoice printer does
    PrintWorkorder();
    return printers.Printed;
}

} // namespace workorders::fixture
