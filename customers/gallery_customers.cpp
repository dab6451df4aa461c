// customers/gallery_customers.cpp -- the customer, vehicle and follow-up windows in the
// gallery, on a few customers, vehicles, makes and follow-ups of the fixture shop.
#include <memory>

#include "common/DayNumbers.h"
#include "common/LookupLists.h"
#include "common/MakesModels.h"
#include "stores/StartValues.h"
#include "customers/Customers.h"
#include "customers/followups/frmFollowupPostcards.h"
#include "customers/followups/frmSelectFollowup.h"
#include "customers/followups/frmWhosDue.h"
#include "customers/reports/frmCustTotals.h"
#include "customers/reports/frmCustVehList.h"
#include "customers/reports/frmVehComments.h"
#include "customers/reports/frmVehMaint.h"
#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "customers/frmMakeModel.h"
#include "customers/frmVehEdit.h"
#include "customers/frmVehList.h"
#include "platform/basic/Dates.h"
#include "stores/Customers.h"
#include "stores/FollowUps.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WorkOrders.h"
#include "testing/gallery/Gallery.h"

namespace customers {

using namespace Customers; // the customer store
namespace {

// Fills the stores with a small sample shop and registers one gallery entry per window, each a
// function that prepares the data and returns a ready form. Every entry calls FillShop first,
// which does its work once; owner, 0 until then, marks that and holds the main customer's number.
// The stores work through shared current records such as CurrCust and CurrVeh, so entries whose
// form starts from one of them set it again before building the form. Some entries also load the
// form and press its button, so that it appears with results.
int32_t owner = 0;

// Turns a calendar date into the day number the files keep. A date that goes into a record or a
// saved selection passes through here first, since a plain serial has not been converted by
// DateToFile.
int32_t Day(int y, int m, int d) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

// The vehicle goes to whichever customer is in CurrCust, so calls must follow the AddCustomer they
// belong to. The new vehicle stays in CurrVeh afterwards.
void AddVehicle(const char* year, const char* make, const char* model, const char* licence, const char* vin,
                int32_t mileage) {
    Vehicles::InitVehRec();
    Vehicles::CurrVeh.CustomerNumber = CurrCust.Record.CustomerNumber;
    Vehicles::CurrVeh.Year = year;
    Vehicles::CurrVeh.Make = make;
    Vehicles::CurrVeh.Model = model;
    Vehicles::CurrVeh.LicenseNumber = licence;
    Vehicles::CurrVeh.VIN = vin;
    Vehicles::CurrVeh.Mileage = mileage;
    Vehicles::SaveVehicle();
}

int32_t AddCustomer(const char* last, const char* first, const char* spouse, const char* phone) {
    InitCustRec();
    CurrCust.Record.Lastname = last;
    CurrCust.Record.Firstname = first;
    CurrCust.Record.Spouse = spouse;
    // An empty spouse text leaves both spouse fields blank: MARY gets SMITH as last name, ANNA's
    // record gets none. The text may be empty but not null.
    CurrCust.Record.SpouseLastname = spouse[0] ? last : "";
    CurrCust.Record.Address = "1200 MAIN ST";
    CurrCust.Record.Zip = "62701";
    CurrCust.Record.HomePhone = phone;
    WriteCustomer();
    // The number is not set here; it is read back from the record after InitCustRec and
    // WriteCustomer. The new customer stays current.
    return CurrCust.Record.CustomerNumber;
}

// The shop's customers, vehicles, makes and follow-ups, made once.
void FillShop() {
    if (owner != 0) return;
    StartValues::SetAll();
    common::AddMake("FORD");
    common::AddModel("FORD", "F150");
    common::AddModel("FORD", "TAURUS");
    common::AddMake("HONDA");
    common::AddModel("HONDA", "CIVIC");
    common::AddModel("HONDA", "ACCORD");
    common::AddMake("TOYOTA");
    common::AddModel("TOYOTA", "CAMRY");
    owner = AddCustomer("SMITH", "JOHN", "MARY", "217-555-0101");
    AddVehicle("2012", "TOYOTA", "CAMRY", "SMJ 412", "4T1BF1FK5CU000001", 84211);
    // CurrVeh still holds the CAMRY just saved. The comments must go in before the next
    // AddVehicle, which starts with a blank record.
    Vehicles::CurrVeh.VComment[0] = "ASKED ABOUT THE TIMING BELT";
    Vehicles::CurrVeh.VComment[1] = "SPARE KEY IN GLOVE BOX";
    Vehicles::WriteVehicle();
    AddVehicle("2005", "HONDA", "CIVIC", "JS 2005", "2HGES16575H000002", 151006);
    AddVehicle("1999", "FORD", "TAURUS", "OLD 99", "1FAFP53U8XA000003", 201440);
    AddCustomer("SMITHERS", "ANNA", "", "217-555-0202");
    AddCustomer("JONES", "ROBERT", "LINDA", "217-555-0303");
    // JONES is the current customer here, so the F150 is his. SMITHERS and ADAMS have no vehicles.
    AddVehicle("2018", "FORD", "F150", "RJ 1818", "1FTEW1EG2JF000004", 40210);
    AddCustomer("ADAMS", "PAT", "", "217-555-0404");
    // Three follow-ups for the CAMRY: orders 1201, 1202 and 1203, due on 15 January, 15 February
    // and 15 March 2027. All fall inside the range that SaveSelection names.
    for (int k = 0; k < 3; ++k) {
        WorkOrders::WorkorderRec wo;
        wo.WorkorderNumber = 1201 + k;
        wo.Customer.CustomerNumber = owner;
        wo.Vehicle.VIN = "4T1BF1FK5CU000001";
        wo.Vehicle.LicenseNumber = "SMJ 412";
        WorkOrders::WoLaborLine line;
        line.Text = {k == 1 ? "ROTATE TIRES" : "OIL AND FILTER CHANGE", "", k == 2 ? "CHECK BELTS AND HOSES" : ""};
        line.FollowupDate = Day(2027, 1 + k, 15);
        FollowUps::CreateFollowUp(wo, line);
    }
    // Paid orders in the archive tags, for the sales totals.
    const int32_t paid[] = {Day(2026, 3, 2), Day(2026, 5, 14), Day(2026, 9, 30)};
    for (int k = 0; k < 3; ++k) {
        // t refers to the shared CurrWoTag, because WriteArchivedWoTag takes no argument. It is
        // cleared on each pass so that nothing carries over from the order before.
        WorkOrders::WoTagRec& t = WorkOrders::CurrWoTag;
        t = WorkOrders::WoTagRec{};
        t.WorkorderNumber = 1101 + k;
        t.CustomerNumber = owner;
        t.CustomerName = "SMITH,JOHN";
        t.VIN = "4T1BF1FK5CU000001";
        t.Status = WorkOrders::StatusPaid;
        t.Totals.Date[WorkOrders::DatePaid] = paid[k];
        t.Totals.Cost = {4210 + 1000 * k, 6000, 0, 350, 0, 0, 0, 0};
        t.Totals.Subtotal = {8950 + 1500 * k, 12000, 0, 700, 0, 0, 0, 0};
        t.Totals.WorkorderTax = 1496 + 120 * k;
        // The figures agree on every pass. For k = 0 the subtotals give 8950 + 12000 + 700 =
        // 21650, and the tax of 1496 makes 23146. Each further order adds 1500 and 120, hence the
        // 1620; change one and the others must follow.
        t.Totals.WorkorderTotal = 23146 + 1620 * k;
        WorkOrders::WriteArchivedWoTag();
    }
    // The last AddCustomer left ADAMS current, so SMITH is found and read again.
    FindCustTag(owner);
    ReadCustomer();
}

// The follow-ups saved by the who's-due list, the first two selected.
void SaveSelection() {
    std::string description;
    std::vector<FollowUps::FollowUpRec> copies = FollowUps::ReadFollowUps();
    // Every flag is written, 1 for the first two and 0 for the rest, so marks already in the
    // copies do not survive.
    for (size_t k = 0; k < copies.size(); ++k) copies[k].Flag = k < 2 ? 1 : 0;
    FollowUps::WriteFollowUpQry(FollowUps::FollowUpQryDescription(Day(2027, 1, 1), Day(2027, 3, 31)), copies);
}

gallery::Entry custSearch{"frmCustSearch", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmCustSearch>();
    f->Load();
    // SMITH is also the start of SMITHERS, so the sample holds two names that begin with this
    // text.
    f->NameKey.SetText("SMITH");
    f->cmdSearch_Click();
    return f;
}};

gallery::Entry custEdit{"frmCustEdit", [](gallery::Shop&) {
    FillShop();
    FindCustTag(owner);
    ReadCustomer();
    auto f = std::make_unique<frmCustEdit>();
    f->NoList = true;
    return f;
}};

gallery::Entry vehList{"frmVehList", [](gallery::Shop&) {
    FillShop();
    // The list takes its customer from CurrCust when it loads, and an entry opened earlier may
    // have left another one there.
    FindCustTag(owner);
    ReadCustomer();
    return std::make_unique<frmVehList>();
}};

gallery::Entry vehEdit{"frmVehEdit", [](gallery::Shop&) {
    FillShop();
    FindCustTag(owner);
    ReadCustomer();
    // Reads the first vehicle of the chain with an opening of its own. IsNew stays false, so the
    // editor has an existing vehicle in CurrVeh.
    Vehicles::ReadVehicle(CurrCust.Record.FirstVehicle, -1);
    return std::make_unique<frmVehEdit>();
}};

gallery::Entry makeModel{"frmMakeModel", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmMakeModel>();
    f->InMake = "HONDA";
    f->InModel = "CIVIC";
    return f;
}};

gallery::Entry whosDue{"frmWhosDue", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmWhosDue>();
    f->Load();
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry selectFollowup{"frmSelectFollowup", [](gallery::Shop&) {
    FillShop();
    SaveSelection();
    auto f = std::make_unique<frmSelectFollowup>();
    f->Load();
    f->AvailList.SetListIndex(0);
    return f;
}};

gallery::Entry postcards{"frmFollowupPostcards", [](gallery::Shop&) {
    FillShop();
    SaveSelection();
    auto f = std::make_unique<frmFollowupPostcards>();
    f->Load();
    f->SideBMsg1.SetText("ASK ABOUT OUR WINTER TIRE SPECIAL");
    return f;
}};

gallery::Entry custTotals{"frmCustTotals", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmCustTotals>();
    f->Load();
    f->FillCustList();
    // The list must be filled before the name is looked up. The text has no blank after the comma,
    // the same spelling as CustomerName in the archived orders, and the dates below take in all
    // three paid days.
    f->CustList.SetListIndex(f->CustList.FindStringExact("SMITH,JOHN"));
    f->txtDateStart.SetText("01/01/2026");
    f->txtDateEnd.SetText("12/31/2026");
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry vehComments{"frmVehComments", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmVehComments>();
    f->Load();
    f->txtComment.SetText("*");
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry custVehList{"frmCustVehList", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmCustVehList>();
    f->Load();
    f->optShowAll.SetValue(true);
    f->cmdUpdate_Click();
    return f;
}};

gallery::Entry vehMaint{"frmVehMaint", [](gallery::Shop&) {
    FillShop();
    auto f = std::make_unique<frmVehMaint>();
    f->Load();
    f->Combo1.SetListIndex(f->Combo1.FindStringExact("SMITH,JOHN"));
    f->cmdUpdate_Click();
    return f;
}};

} // namespace
} // namespace customers
