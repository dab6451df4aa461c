// stores/WorkOrders.cpp -- the current work order and its emptying.
#include "stores/WorkOrders.h"

#include "common/FixedText.h"
#include "common/LookupLists.h"

namespace WorkOrders {

WorkorderRec CurrWo;
WoTagRec CurrWoTag;
int32_t CurrWoTagRecNo = 0;
int32_t CurrWoArchOffset = -1;
int32_t CurrWoArchTagPos = -1;
int32_t WoTagCount = 0;
bool WoCheckListSet = false;
bool DateOnLabor = false;
std::string WoTypeChoice;
std::string PricingChoice;
WoLaborLine CurrLaborRec;
Note CurrNoteRec;
std::array<std::string, 4> PriceLevelNames;
std::array<std::string, 13> PayMethodNames;
bool QuietWoOpen = false;
WoFileReadingWay WoFileReading;

// A list emptied to its "done" entry and one spare.
template <class Line>
static void ResetList(std::vector<Line>& list) {
    list.assign(2, Line{});
    ListKey(list[0]) = "done";
}

void ClearWo(WorkorderRec& wo) {
    wo.WorkorderNumber = 0;
    wo.Status.clear();
    wo.Type.clear();
    wo.Pricing.clear();
    wo.TimeIn = wo.TimeOut = wo.TimePromised = std::string(6, ' ');
    wo.Balance = 0;

    wo.PaymentComment = std::string(32, ' ');
    wo.Totals = WoTotalsRec{};

    // PricingLevel, Date, Comment and FirstVehicle stay as they were.
    CustRec& c = wo.Customer;
    c.CustomerNumber = 0;
    for (std::string* f : {&c.Lastname, &c.Firstname, &c.Spouse, &c.SpouseLastname, &c.Address,
                           &c.City, &c.State, &c.Zip, &c.HomePhone, &c.WorkPhone, &c.WorkExt,
                           &c.OtherPhone, &c.TaxIDNumber})
        f->clear();
    c.Salesperson = "None";
    wo.EmailAddress.clear();

    ClearWoVehicle(wo.Vehicle);

    ResetList(wo.Parts);
    ResetList(wo.Labor);
    ResetList(wo.Sublets);
    ResetList(wo.Waste);
    ResetList(wo.Credits);

    // Note 30 is left alone: no writer ever fills it. Each text keeps its room.
    for (int n = 0; n < 30; ++n)
        for (std::string& text : wo.Notes[n]) text.clear();
}

void ClearWo() { ClearWo(CurrWo); }

void ClearWoVehicle(VehRec& v) {
    // CustomerNumber and Deleted stay as they were.
    for (std::string* f : {&v.Year, &v.Make, &v.Model, &v.EngineSize, &v.Transmission, &v.VIN,
                           &v.LicenseNumber, &v.State})
        f->clear();
    for (std::string& line : v.VComment) line.clear();
    v.Mileage = 0;
    v.Date = 0;
    v.OrigMileage = 0;
    v.OrigDate = 0;
    v.NextVehicle = -1;
}

void ClearCheckListValues() {
    for (common::CheckListEntry& e : common::CheckListTable) {
        e.Selected = false;
        e.Value1.clear();
        e.Value2.clear();
    }
    WoCheckListSet = false;
}

// The work file does not carry the vehicle chain: it comes from the customer file. A
// customer no longer on file has no chain (-1), never the previous order's.
void LinkWoCustomer(CustRec& customer) {
    if (Customers::CustTagCache.empty()) Customers::LoadCustomerTags();
    if (Customers::FindCustTag(customer.CustomerNumber) < Customers::CustTagCount() &&
        Customers::ReadCustomer())
        customer.FirstVehicle = Customers::CurrCust.Record.FirstVehicle;
    else
        customer.FirstVehicle = -1;
}

std::string CleanWoVin(const std::string& vin) {
    return common::TrimNull(Vehicles::CleanVin(vin, false));
}

void FillNameTables() {
    PriceLevelNames = {"Cost", "Wholesale", "Resale", "Retail"};
    PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                      "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                      "Other 2 ", "Other 3 ", "Other 4 "};
}

void ResetWorkOrderState() {
    CurrWo = WorkorderRec{};
    ClearWo();
    CurrWoTag = WoTagRec{};
    CurrWoTagRecNo = 0;
    CurrWoArchOffset = -1;
    CurrWoArchTagPos = -1;
    WoTagCount = 0;
    WoCheckListSet = false;
    DateOnLabor = false;
    WoTypeChoice.clear();
    PricingChoice.clear();
    CurrLaborRec = WoLaborLine{};
    CurrNoteRec = Note{};
}

} // namespace WorkOrders
