// workorders/list/gallery_wolist.cpp -- the work-order list and editor in the gallery.
#include <memory>

#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/WorkOrders.h"
#include "testing/gallery/Gallery.h"
#include "workorders/list/WoLists.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/frmWOList.h"
#include "workorders/list/mnuWorkorders.h"

namespace workorders {
namespace {

using WorkOrders::CurrWo;

// The gallery deletes the main window without unloading it, which leaves the status bar's
// pointer behind; these windows write the status text.
void NoMainStatusBar() { common::MainStatusBar = nullptr; }

void PutOrder(const char* last, const char* first, const char* year, const char* make, const char* model,
              const char* lic, int32_t total) {
    Customers::CurrCust = {};
    Customers::CurrCust.Record.CustomerNumber = 100;
    Customers::CurrCust.Record.Lastname = last;
    Customers::CurrCust.Record.Firstname = first;
    FillNewWo("Repair");
    CurrWo.Pricing = "Retail";
    CurrWo.Vehicle.Year = year;
    CurrWo.Vehicle.Make = make;
    CurrWo.Vehicle.Model = model;
    CurrWo.Vehicle.LicenseNumber = lic;
    CurrWo.Totals.WorkorderTotal = total;
    WriteNewWo();
}

gallery::Entry list{"frmWOList", [](gallery::Shop&) {
    NoMainStatusBar();
    PutOrder("SMITH", "PAT", "2019", "FORD", "F150", "ABC123", 45678);
    PutOrder("O'BRIEN", "KELLY", "2015", "HONDA", "CIVIC", "XYZ987", 12950);
    PutOrder("ADAMS", "LEE", "2021", "TOYOTA", "RAV4", "LMN555", 230000);
    // The widest the list holds: a name cut to the index's 32 characters, a make and a model
    // of 20 each, a plate of 10 and a six-figure total.
    PutOrder("DE LA CRUZ WHITFIELD", "MARY ELIZABETH", "2019", "HALVERN TRUCKS COACH", "CARGO VAN 3500HD 4X4",
             "WMX4872-TR", 12345678);
    ReloadWoLists = true;
    return std::make_unique<frmWOList>();
}};

gallery::Entry edit{"frmWOEdit", [](gallery::Shop&) {
    NoMainStatusBar();
    // The widest a clerk meets: a plate with its state and a full VIN, a price of five figures.
    PutOrder("MONTGOMERY", "ELIZABETH", "2019", "HALVERN TRUCKS COACH", "CARGO VAN 3500HD 4X4", "WMX4872-TR", 1277123);
    CurrWo.Vehicle.State = "MA";
    CurrWo.Vehicle.VIN = "1FMWW1EM5DWM10312";
    CurrWo.Totals.PaymentMethod = 2;
    CurrWo.PaymentComment = "CALL WHEN READY";
    CurrWo.Parts = {{"MOT-FL820S", "OIL FILTER", 1, 312, 895, 1095},
                    {"5W30-QT", "SYNTHETIC OIL 5W30 QUART", 5, 410, 799, 899},
                    {"KIT-BRK-F", "FRONT BRAKE KIT", 1, 8995, 12995, 8995},
                    {"BP-1234", "CERAMIC BRAKE PADS", 2, 0, 0, 4595},
                    {"ENG-50L-REMAN", "REMANUFACTURED ENGINE 5.0L", 1, 900000, 1234567, 1234567},
                    {"done", "", 0, 0, 0, 0},
                    {}};
    return std::make_unique<frmWOEdit>();
}};

// The same order with the cost list and its figures.
class CostView : public frmWOEdit {
public:
    void Form_Activate() override {
        frmWOEdit::Form_Activate();
        if (!WoDetailC.Visible) cmdToggleCost_Click();
    }
};

gallery::Entry costView{"frmWOEdit-cost", [](gallery::Shop&) {
    NoMainStatusBar();
    PutOrder("SMITH", "PAT", "2019", "FORD", "F150", "ABC123", 45678);
    CurrWo.Parts = {{"MOT-FL820S", "OIL FILTER", 1, 312, 895, 1095},
                    {"5W30-QT", "SYNTHETIC OIL 5W30 QUART", 5, 410, 799, 899},
                    {"done", "", 0, 0, 0, 0},
                    {}};
    return std::make_unique<CostView>();
}};

} // namespace
} // namespace workorders
