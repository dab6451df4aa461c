// reports/gallery_reports.cpp -- the mailing windows in the gallery, on a few customers of
// the fixture shop.
#include <memory>

#include "inventory/frmInvList.h"
#include "reports/frmCompanyReturnLabels.h"
#include "reports/frmCustLabels.h"
#include "reports/frmLabelPos.h"
#include "reports/frmPartBinLabels.h"
#include "reports/frmVendorLabels.h"
#include "stores/Vendors.h"
#include "stores/Customers.h"
#include "testing/gallery/Gallery.h"

namespace reports {
namespace {

void AddCustomer(const char* last, const char* first, const char* spouse, const char* address, const char* zip) {
    Customers::InitCustRec();
    Customers::CustRec& r = Customers::CurrCust.Record;
    r.Lastname = last;
    r.Firstname = first;
    r.Spouse = spouse;
    r.SpouseLastname = spouse[0] ? last : "";
    r.Address = address;
    r.City = address[0] ? "SPRINGFIELD" : "";
    r.State = address[0] ? "IL" : "";
    r.Zip = zip;
    r.HomePhone = "217-555-0150";
    Customers::WriteCustomer();
}

void FillShop() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    AddCustomer("BAKER", "TOM", "ANN", "14 ELM ST", "62704");
    AddCustomer("O'BRIEN", "KATE", "", "9 LAKE RD", "62702");
    AddCustomer("GARCIA", "LUIS", "ROSA", "", "");
    AddCustomer("CHEN", "WEI", "", "310 PINE AVE", "62711");
    Customers::LoadCustomerRecordset();
}

gallery::Entry custLabels{"frmCustLabels", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmCustLabels>();
    f->Load();
    f->Check2.SetValue(1);
    f->HeaderClick(1);
    return f;
}};

gallery::Entry labelPos{"frmLabelPos", [](gallery::Shop&) {
    auto f = std::make_unique<frmLabelPos>();
    f->Load();
    for (int p : {0, 1, 2, 3}) f->chkPos[p].SetValue(1);
    return f;
}};

gallery::Entry returnLabels{"frmCompanyReturnLabels", [](gallery::Shop&) {
    auto f = std::make_unique<frmCompanyReturnLabels>();
    f->Load();
    f->txtNumLabels.SetText("12");
    for (int p : {0, 1}) f->chkPos[p].SetValue(1);
    return f;
}};

void AddVendor(const char* name, const char* contact, const char* address, const char* zip) {
    Vendors::AddVendor(name);
    Vendors::CurrVendor.Contact = contact;
    Vendors::CurrVendor.Address = address;
    Vendors::CurrVendor.Zip = zip;
    Vendors::CurrVendor.Phone1 = "217-555-0199";
    Vendors::SaveVendor(static_cast<int16_t>(Vendors::VendorCache.size() - 1));
}

gallery::Entry vendorLabels{"frmVendorLabels", [](gallery::Shop&) {
    static bool filled = false;
    if (!filled) {
        filled = true;
        AddVendor("CENTRAL AUTO PARTS", "DAN", "77 RIVER RD", "62702");
        AddVendor("PRAIRIE TIRE SUPPLY", "", "12 DEPOT ST", "62703");
        AddVendor("LUBE DIRECT", "MEG", "", "");
    }
    auto f = std::make_unique<frmVendorLabels>();
    f->Load();
    return f;
}};

gallery::Entry binLabels{"frmPartBinLabels", [](gallery::Shop&) {
    if (!inventory::InvListForm().InvLoaded) inventory::InvListForm().FinishLoadNow();
    auto f = std::make_unique<frmPartBinLabels>();
    f->Load();
    f->cmdUpdate_Click();
    return f;
}};

} // namespace
} // namespace reports
