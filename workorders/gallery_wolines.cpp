// workorders/gallery_wolines.cpp -- the sublet and waste/misc, credit and checklist dialogs
// in the window gallery.
#include <memory>

#include "common/LookupLists.h"
#include "stores/WorkOrders.h"
#include "testing/gallery/Gallery.h"
#include "workorders/frmCredit.h"
#include "workorders/frmWOChklst.h"
#include "workorders/frmWOExtra.h"

namespace {

// Registers three dialogs with the window gallery, each as a named entry with a function that
// builds the window on request. A dialog takes its content from globals, so each function fills
// those first, then creates the form and hands its ownership to the gallery.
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
    workorders::CurrCreditRec = {2500, {"COUPON: SPRING BRAKE SPECIAL", "", "", ""}};
    auto f = std::make_unique<workorders::frmCredit>();
    f->Caption = "Edit Workorder Credit";
    // Matches the "Edit" caption: the record filled above is presented as an existing credit.
    f->NewCredit = false;
    return f;
}};

gallery::Entry checklist{"frmWOChklst", [](gallery::Shop&) {
    // A text that starts with '[' is a group heading and carries no values. Selected and
    // unselected rows are mixed for both kinds, so the window shows each state.
    common::CheckListTable = {{true, "[Brakes]", "", ""},          {true, "Front pads", "REPLACED", "45000"},
                              {false, "Rear shoes", "", ""},       {true, "Rotors", "RESURFACED", ""},
                              {false, "[Tires]", "", ""},          {false, "Tread depth", "", ""},
                              {true, "[Fluids]", "", ""},          {true, "Engine oil", "CHANGED", "48000"}};
    // The table alone is not enough for code that tests this flag; the history's checklist
    // section, for one, is skipped while it is false.
    WorkOrders::WoCheckListSet = true;
    return std::make_unique<workorders::frmWOChklst>();
}};

} // namespace
