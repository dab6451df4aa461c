// workorders/editor/gallery_wolines.cpp -- the sublet and waste/misc, credit and checklist dialogs
// in the window gallery.
#include <memory>

#include "common/LookupLists.h"
#include "stores/WorkOrders.h"
#include "testing/gallery/Gallery.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/mnuWorkorders.h"
#include "common/DayNumbers.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"

namespace {

// Fills shared records with sample data and builds the window that shows them, one gallery entry
// per picture. The dialog entries set their own record, while the editor entries share
// FillOrderWithLines. In each entry the data is put in place before the window is built. For the
// larger fonts EditorAtFont changes the global font factor and puts it back when the window goes.
gallery::Entry extra{"frmWOExtra", [](gallery::Shop&) {
    workorders::CurrExtraRec = {};
    workorders::CurrExtraRec.Vendor = "ACME AUTO GLASS";
    workorders::CurrExtraRec.VendorInvoice = "G-20417";
    workorders::CurrExtraRec.Cost = 18500;
    workorders::CurrExtraRec.Price = 26500;
    workorders::CurrExtraRec.Desc1 = "REPLACE WINDSHIELD";
    workorders::CurrExtraRec.Desc2 = "NEW MOLDING AND WIPER BLADES";
    workorders::CurrExtraRec.Desc3 = "";
    workorders::CurrExtraRec.Desc4 = "";
    workorders::CurrExtraRec.Taxable = "Yes";
    auto f = std::make_unique<workorders::frmWOExtra>();
    f->Caption = "Edit Workorder Sublet";
    return f;
}};

gallery::Entry credit{"frmCredit", [](gallery::Shop&) {
    // The credit is 2500 cents with one line of text; the other three stay empty.
    workorders::CurrCreditRec = {2500, {"COUPON: SPRING BRAKE SPECIAL", "", "", ""}};
    auto f = std::make_unique<workorders::frmCredit>();
    f->Caption = "Edit Workorder Credit";
    // Matches the caption: the dialog appears as for an existing credit, not a new one.
    f->NewCredit = false;
    return f;
}};

gallery::Entry checklist{"frmWOChklst", [](gallery::Shop&) {
    // Mixes checked and unchecked rows, with and without an action and a reading, so the different
    // row forms are visible at once.
    common::CheckListTable = {{true, "[Brakes]", "", ""},          {true, "Front pads", "REPLACED", "45000"},
                              {false, "Rear shoes", "", ""},       {true, "Rotors", "RESURFACED", ""},
                              {false, "[Tires]", "", ""},          {false, "Tread depth", "", ""},
                              {true, "[Fluids]", "", ""},          {true, "Engine oil", "CHANGED", "48000"}};
    WorkOrders::WoCheckListSet = true;
    return std::make_unique<workorders::frmWOChklst>();
}};

// The editor on an order with a line in every section but the parts.
void FillOrderWithLines() {
    using namespace WorkOrders;
    common::MainStatusBar = nullptr;
    Customers::CurrCust = {};
    Customers::CurrCust.Record.CustomerNumber = 100;
    Customers::CurrCust.Record.Lastname = "SMITH";
    Customers::CurrCust.Record.Firstname = "PAT";
    Customers::CurrCust.Record.HomePhone = "555-0142";
    // The customer is set before this call and the vehicle and lines after it; the values assigned
    // below then replace whatever it put in those fields.
    workorders::FillNewWo("Repair");
    CurrWo.Pricing = "Retail";
    CurrWo.Vehicle.Year = "2019";
    CurrWo.Vehicle.Make = "FORD";
    CurrWo.Vehicle.Model = "F150";
    CurrWo.Vehicle.LicenseNumber = "ABC123";
    WoLaborLine labor;
    labor.EmployeeNumber = 7;
    // Hours are in hundredths and money in cents: 150 x 5800 / 100 = 8700, or 1.5 hours at 58.00.
    labor.Hours = 150;
    labor.Rate = 5800;
    labor.Amount = 8700;
    labor.Text[0] = "REPLACE FRONT BRAKE PADS";
    labor.Text[1] = "ROAD TEST";
    labor.FollowupDays = 180;
    labor.FollowupDate = 45800 + common::DayNumberBase;
    WoLaborLine laborEnd;
    // The "done" line ends a list and goes in the field that list is recognized by: the first text
    // for labor and credits, the vendor for sublets and waste. The empty line after it is not in
    // use.
    laborEnd.Text[0] = "done";
    CurrWo.Labor = {labor, laborEnd, {}};
    WoExtraLine sublet{"ACME AUTO GLASS", "G-20417", 18500, 26500, "REPLACE WINDSHIELD", "Y"};
    WoExtraLine waste{"TIRE DISPOSAL", "", 0, 400, "", "Y"};
    WoExtraLine extraEnd;
    extraEnd.Vendor = "done";
    CurrWo.Sublets = {sublet, extraEnd, {}};
    CurrWo.Waste = {waste, extraEnd, {}};
    WoCreditLine credit{1000, "COUPON: SPRING BRAKE SPECIAL", "", "", ""};
    WoCreditLine creditEnd;
    creditEnd.Text1 = "done";
    CurrWo.Credits = {credit, creditEnd, {}};
    CurrWo.Notes[0] = {"CUSTOMER WILL WAIT", "KEYS IN DROP BOX", "", "", "", "", "", "", ""};
    CurrWo.Totals.DollarDiscount = 500;
    common::CheckListTable = {{true, "[Brakes]", "", ""}, {true, "Front pads", "REPLACED", "45000"}};
    WorkOrders::WoCheckListSet = true;
    // Comes last, when the order and its checklist are complete.
    workorders::WriteNewWo();
}

gallery::Entry editLines{"frmWOEdit-lines", [](gallery::Shop&) {
    FillOrderWithLines();
    return std::make_unique<workorders::frmWOEdit>();
}};

// The same editor at the larger fonts: its line list keeps its rows.
struct EditorAtFont : workorders::frmWOEdit {
    // Initialized before the constructor's body runs, so it holds the old factor.
    int before = common::FontFactor;
    explicit EditorAtFont(int factor) { common::FontFactor = factor; }
    ~EditorAtFont() override { common::FontFactor = before; }
};
std::unique_ptr<ui::Form> EditorWithLinesAt(int factor) {
    FillOrderWithLines();
    return std::make_unique<EditorAtFont>(factor);
}
// Factor 3 stands for the 12-point picture and 5 for the 16-point one.
gallery::Entry editLines12{"frmWOEdit-lines-12pt", [](gallery::Shop&) { return EditorWithLinesAt(3); }};
gallery::Entry editLines16{"frmWOEdit-lines-16pt", [](gallery::Shop&) { return EditorWithLinesAt(5); }};

} // namespace
