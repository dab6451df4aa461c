// shell/DemoShop.cpp -- the demo shop, written through the stores as the program writes.
#include "shell/DemoShop.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/MakesModels.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "payroll/PayTabEdit.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedViews.h"
#include "stores/Customers.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "stores/Payroll.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WoArchive.h"
#include "stores/WoFigures.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace shell {

using namespace common;

namespace {

// A small generator of our own, so that a seed gives the same shop on every build.
class DemoRandom {
public:
    // An odd multiplier modulo 2^32 gives different seeds different starting states. The added
    // constant keeps seed 0 from starting at 0, a value the shifts in Next would never leave.
    explicit DemoRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    // One xorshift step in unsigned 32-bit arithmetic, so the bits that fall off are dropped the
    // same way everywhere. Each call moves the state on: adding, removing or reordering a single
    // draw anywhere in the fill changes all the random values after it for the same seed.
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0 to n - 1 and takes one draw. n must be positive, since 0 would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    template <class T, size_t N>
    const T& Pick(const std::array<T, N>& a) { return a[static_cast<size_t>(Below(static_cast<int>(N)))]; }

private:
    uint32_t state_;
};

// The stores work on the data directory of the program's globals: point them at the new
// shop for the fill, and back afterwards.
class ShopScope {
public:
    // dir must not be empty, because back() reads its last character; both public functions turn
    // an empty one away first. "shops/demo" becomes "shops/demo/", as file names are joined
    // straight on to DataDir. The old values are saved in the initializer list, before the body
    // overwrites them.
    explicit ShopScope(const std::string& dir) : savedDir_(DataDir), savedLog_(LogFileNum) {
        DataDir = dir.back() == '/' ? dir : dir + "/";
        LogFileNum = -1;
        ResetStores();
    }
    // The stores are reset while DataDir still names the demo shop, and the old directory comes
    // back after that, so no cached record or file position of the demo shop is left to be used on
    // the user's own files.
    ~ShopScope() {
        ResetStores();
        DataDir = savedDir_;
        LogFileNum = savedLog_;
    }
    // A copy would put the directory and the log number back a second time, at the wrong moment.
    ShopScope(const ShopScope&) = delete;
    ShopScope& operator=(const ShopScope&) = delete;

private:
    static void ResetStores() {
        ResetFilePointers();
        Customers::ResetCustomerState();
        Vehicles::ResetVehicleState();
        Inventory::ResetInventoryState();
        Vendors::ResetVendorState();
        WorkOrders::ResetWorkOrderState();
        PurchaseOrders::ResetPurchaseOrderState();
    }
    std::string savedDir_;
    int savedLog_;
};

// Ends the fill from any depth: the raised error unwinds to FillDemoShop, which returns its text
// to the caller. ShopScope and the other guards do their restoring on the way.
[[noreturn]] void Fail(const std::string& what) { basic::Raise(basic::ErrPathFileAccess, what); }

int32_t FileDay(int32_t serial) { return DateToFile(serial); }

// Pads with zeros on the left and never cuts: Digits(7, 2) is "07", while Digits(1001, 3) stays
// "1001". It is meant for values of 0 and up, as a minus sign would end up behind the zeros.
std::string Digits(int value, int width) {
    std::string s = std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

// ---- The shop itself ----------------------------------------------------------------------

// The rates and wage bases a first payroll withholds by, and an allowance per exemption
// in every pay period: the shop's own believable figures, not any agency's.
void SetUpPayrollConstants(TaxRecord& t) {
    t.fica_percent = 62000;         // 6.2 %
    t.fica_wage_base = 17610000;    // 176,100.00
    t.medicare_percent = 14500;     // 1.45 %
    t.futa_percent = 6000;
    t.futa_wage_base = 700000;
    t.suta_percent = 27000;
    t.suta_wage_base = 900000;
    // 4,300.00 a year, by pay period: weekly, biweekly, semimonthly, monthly, quarterly,
    // semiannual, annual, daily.
    t.federal_allowance = {0, 8269, 16538, 17917, 35833, 107500, 215000, 430000, 1194};
}

// The federal withholding brackets of a week for the mechanics' filing statuses (single and
// married), as the withholding tables editor stores them: cents over the bracket's low end
// at its rate, plus its amount.
void AddWithholdingTable() {
    // Low and High are in cents and Percent is times 10000. Each Low is one cent above the High
    // before it, and Amount is the tax already due at Low. For the first status, 53900 - 30000 =
    // 23900 at 10% gives 2390; then 73100 at 12% adds 8772, which makes 11162. Changing a limit or
    // a rate means reworking the amounts of all brackets above it.
    struct Bracket {
        int32_t Low, High, Percent, Amount;
    };
    const std::array<std::vector<Bracket>, 2> brackets = {{
        {{0, 29999, 0, 0}, {30000, 53899, 100000, 0}, {53900, 126999, 120000, 2390},
         {127000, 236899, 220000, 11162}, {236900, 99999999, 240000, 35340}},
        {{0, 57699, 0, 0}, {57700, 105599, 100000, 0}, {105600, 252099, 120000, 4790},
         {252100, 471799, 220000, 22370}, {471800, 99999999, 240000, 70704}},
    }};
    // The position in brackets is itself the filing status that gets stored, so the order of the
    // two lists is data. It has to agree with the MaritalStatus given to the mechanics, and
    // DemoPayPeriod with their pay periods, or a payroll finds no bracket for them.
    for (uint8_t status = 0; status < brackets.size(); ++status) {
        const payroll::PayTabCombination combo{Payroll::Federal, DemoPayPeriod, status};
        std::vector<Payroll::PayTabRec> rows;
        for (const Bracket& b : brackets[status])
            rows.push_back({Payroll::Federal, DemoPayPeriod, status, b.Low, b.High, b.Percent, b.Amount});
        // The rows of one status are saved as a unit; any answer but Saved ends the fill.
        if (payroll::SaveCombination(combo, rows, "Demo shop") != payroll::PayTabSave::Saved)
            Fail("cannot write the withholding table");
    }
}

// Its name, address and phone on every invoice, its four tax rates, its shop rate and the
// markups new parts take, by price level.
void SetUpCompany() {
    // Reads the record first and changes it in memory, so that fields not set here keep what the
    // file holds. The handle returned here is the one PutSysRec needs.
    const int fp = GetSysRec(true);
    SysRec.company_name = "Demoville Auto Repair";
    SysRec.company_address = "1200 Garage Street";
    SysRec.company_city = "Demoville";
    SysRec.company_state = "ZZ";
    SysRec.company_zip = "00123";
    SysRec.company_phone1 = "555-0100";
    // Has to be in place before the work orders are made, because each order takes its own copy of
    // these rates.
    SysRec.tax_rate = DemoTaxRates;
    SysRec.shop_rate = 9500;
    SysRec.markups = DemoMarkups;
    SysRec.vavoz_late_charge_percent = DemoLateChargePercent;
    SetUpPayrollConstants(SysRec.tax_record);
    PutSysRec(fp);
}

// Three mechanics the labor lines can name: two paid by the hour, one by commission.
void AddEmployees() {
    // Each mechanic has either a wage or a commission, and the other is 0, which also sets that
    // one's pay period to 0 below. Wages are in cents, so 2850 is 28.50 an hour; a commission of
    // 350000 is 35 percent.
    struct Mechanic {
        const char* Name;
        int32_t Wage;        // cents per hour, or 0
        int32_t Commission;  // percent x 10000, or 0
        uint8_t Married;     // the filing status the withholding table has brackets for
        uint8_t Exemptions;
    };
    constexpr std::array<Mechanic, DemoMechanics> mechanics = {{{"Robin Wrenchley", 2850, 0, 0, 1},
                                                               {"Jesse Torqueman", 2400, 0, 1, 2},
                                                               {"Alexis Sparkford", 0, 350000, 0, 0}}};
    // Their payroll extras are all 0: the record file alone, with no database yet.
    const bool extras = EmployeeExtrasUsed;
    EmployeeExtrasUsed = false;
    // A guard and not a plain assignment at the end, because Fail leaves the function by an
    // exception and the flag is shared by the whole program.
    struct Restore {
        bool value;
        ~Restore() { EmployeeExtrasUsed = value; }
    } restore{extras};
    LoadEmployees();
    for (const Mechanic& m : mechanics) {
        int32_t index = -1;
        if (AddNewEmployee(m.Name, index) != EmpWrite::Saved || index < 0) Fail(std::string("cannot add ") + m.Name);
        // The reference is taken anew for each mechanic, after the add, since adding to the table
        // can move its entries.
        EmployeeRec& e = EmployeeTable[static_cast<size_t>(index)];
        // The index spaces out the house numbers: 40 for the first entry of the table, 50 for the
        // second. The phone number below is built from it in the same way, starting at 555-0150.
        e.EmpAddr = std::to_string(40 + 10 * index) + " Piston Row";
        e.EmpCity = "Demoville";
        e.EmpState = "ZZ";
        e.EmpZip = "00123";
        e.EmpPhone = "555-01" + Digits(50 + index, 2);
        e.PayInfo.Wage = m.Wage;
        e.PayInfo.WagePeriod = m.Wage ? DemoPayPeriod : 0;
        e.PayInfo.Commission = m.Commission;
        e.PayInfo.CommissionPeriod = m.Commission ? DemoPayPeriod : 0;
        e.PayInfo.MaritalStatus = m.Married;
        e.PayInfo.NumExemptions = m.Exemptions;
        // The fields above are set only in the table in memory; this writes them to the file.
        if (SaveEmployee(index) != EmpWrite::Saved) Fail(std::string("cannot write ") + m.Name);
    }
}

// ---- Vendors ----------------------------------------------------------------------------

constexpr std::array<const char*, DemoVendors> VendorNames = {
    "Quillmoor Parts Supply", "Brassfen Auto Wholesale", "Tarnwick Tire & Brake",
    "Oxlade Fluids Co", "Marrowgate Electric Supply"};

void AddVendors(DemoRandom& rnd) {
    Vendors::LoadVendors();
    for (size_t i = 0; i < VendorNames.size(); ++i) {
        Vendors::AddVendor(VendorNames[i]);
        Vendors::VendorRec& v = Vendors::CurrVendor;
        // Taken by the same index as VendorNames, so a further vendor needs a further contact
        // here.
        v.Contact = std::array<const char*, 5>{"Pat Demo", "Lee Sample", "Kim Example", "Sam Placeholder",
                                               "Alex Testwell"}[i];
        v.Address = std::to_string(100 + rnd.Below(800)) + " Warehouse Row";
        v.City = "Demoville";
        v.State = "ZZ";
        v.Zip = "00" + Digits(100 + static_cast<int>(i), 3);
        v.Phone1 = "555-01" + Digits(10 + static_cast<int>(i), 2);
        // The vendor just added is taken to be the last one in the cache, which makes its index
        // size() - 1. The fields set above reach the file through this call.
        Vendors::SaveVendor(static_cast<int16_t>(Vendors::VendorCache.size() - 1));
    }
}

// ---- Parts ------------------------------------------------------------------------------

struct DemoPart {
    std::string Number, Description;
    int32_t Cost = 0, Retail = 0;
};

struct PartKind {
    const char* Department;   // one of the starter departments
    std::array<const char*, 6> Names;
    int32_t BaseCost;         // cents
    bool Cores;               // every third of these has a core
};

// The order counts: AddParts gives part i the kind at i modulo 8, and the kit and the purchase
// order pick their parts by index. Moving or adding a kind changes what those two contain.
constexpr std::array<PartKind, 8> PartKinds = {{
    {"ENGINE", {"Timing belt", "Water pump", "Valve cover gasket", "Spark plug", "Thermostat", "Motor mount"},
     1800, false},
    {"BRAKES", {"Brake pad set", "Brake rotor", "Brake caliper", "Brake hose", "Wheel cylinder", "Brake shoe set"},
     2400, true},
    {"ELECTRICAL", {"Alternator", "Starter motor", "Battery", "Headlamp bulb", "Fuse kit", "Ignition coil"},
     3200, true},
    {"SUSPENSION", {"Strut assembly", "Ball joint", "Tie rod end", "Sway bar link", "Control arm", "Shock absorber"},
     2900, false},
    {"FILTERS", {"Oil filter", "Air filter", "Cabin filter", "Fuel filter", "Trans filter kit", "Breather filter"},
     450, false},
    {"FLUIDS", {"Motor oil 5W-30 qt", "Coolant gal", "Brake fluid pt", "ATF qt", "Power steering fluid",
                "Washer fluid gal"},
     350, false},
    {"TIRES", {"Tire 205/55R16", "Tire 225/65R17", "Valve stem", "Wheel weight box", "Lug nut", "TPMS sensor"},
     4200, false},
    {"EXHAUST", {"Muffler", "Catalytic converter", "Exhaust gasket", "Tail pipe", "O2 sensor", "Exhaust hanger"},
     2600, true},
}};

constexpr std::array<const char*, 7> StarterManufacturers = {
    "ACMELINE", "BRIGHTFORGE", "CORVANE", "DUNMORE", "ELKRIDGE", "FERNWELL", "GLIMMERTON"};

std::vector<DemoPart> AddParts(DemoRandom& rnd) {
    Inventory::AllocateInvTagCache();
    // The empty body is intended: each call loads a block of tags and the loop ends when the call
    // answers true. The tag count has to be complete before parts are appended behind it.
    for (int32_t added = 0; !Inventory::LoadInvTagBlocks(1000, added);) {
    }
    std::vector<DemoPart> parts;
    // One short of DemoParts, because AddKit adds the kit as the last part.
    for (int i = 0; i < DemoParts - 1; ++i) {
        const PartKind& kind = PartKinds[static_cast<size_t>(i) % PartKinds.size()];
        DemoPart p;
        p.Number = "DM-" + Digits(1001 + i, 4);
        // The name changes after each round of 8 kinds and the letter after 48 parts, so
        // descriptions do not repeat before 26 letters are used up. Part 57 has kind 57 % 8 = 1,
        // name 7 % 6 = 1 and letter 57 / 48 = 1, which makes "Brake rotor B".
        p.Description = std::string(kind.Names[static_cast<size_t>(i / 8) % kind.Names.size()]) + " " +
                        std::string(1, static_cast<char>('A' + (i / 48) % 26));
        p.Cost = kind.BaseCost + 25 * rnd.Below(120);
        // About 1.8 times the cost, in whole cents: a cost of 2475 gives 4950 - 495 = 4455.
        p.Retail = p.Cost * 2 - p.Cost / 5;

        // Appends behind the last tag. The call raises InvTagCount, so the new part's index is the
        // count minus one, read only afterwards.
        Inventory::CreateInvRec(p.Number, Inventory::InvTagCount);
        const int32_t index = Inventory::InvTagCount - 1;
        Inventory::InvMastRec& m = Inventory::CurrMast;
        m.Description = p.Description;
        m.Department = kind.Department;
        m.Manufacturer = rnd.Pick(StarterManufacturers);
        // The four price levels are cost, cost plus a quarter, cost plus a half, and retail. A
        // cost of 2400 gives 2400, 3000, 3600 and 4320.
        m.Pricing = {p.Cost, p.Cost + p.Cost / 4, p.Cost + p.Cost / 2, p.Retail};
        m.MarkupPercent = DemoMarkups;
        m.IsStocked = 1;
        m.Location = "BIN " + std::string(1, static_cast<char>('A' + i % 6)) + Digits(1 + i % 40, 2);
        m.QtyInStock = static_cast<int16_t>(rnd.Below(25));
        m.ReorderLevel = 2;
        m.IdealLevel = 10;
        // The test is on the running part index, not on a count within the kind. The core cost
        // runs from 15.00 to 44.00, and its draw is taken only for parts that have a core.
        if (kind.Cores && i % 3 == 0) {
            m.HasACore = 1;
            m.CoreCost = 1500 + 100 * rnd.Below(30);
        }
        // The tag repeats the master's description, prices and stock, so it is filled after the
        // master is complete. Changing one of these on one side alone would make the two records
        // disagree.
        Inventory::InvTagRec& t = Inventory::CurrTag;
        t.Description = m.Description;
        t.Pricing0 = m.Pricing[0];
        t.Pricing1 = m.Pricing[1];
        t.Pricing2 = m.Pricing[2];
        t.Pricing3 = m.Pricing[3];
        t.InStock = m.QtyInStock;
        if (!Inventory::WriteInventory(t.Tag, index, true, false)) Fail("cannot write the part " + p.Number);
        // Pushed in creation order, so that a part's place in the vector is the i it was made
        // from; later functions rely on that.
        parts.push_back(p);
    }
    return parts;
}

// The one kit: a brake service of parts above, its prices the sum of theirs, its record in
// the kit file as the kit editor writes one.
void AddKit(const std::vector<DemoPart>& parts) {
    // Pairs of an index into parts and a quantity. Indexes 1 and 9 both leave 1 when divided by 8,
    // so AddParts made them brake parts. They are not checked, so parts must hold at least 45
    // entries.
    const std::array<std::pair<size_t, int>, 3> lines = {{{1, 1}, {9, 2}, {44, 1}}};  // brakes, brakes, fluid
    Inventory::InvKitRec kit;
    kit.KitPart = "DM-KIT1";
    int32_t cost = 0, retail = 0;
    // Runs over all the lines a kit record has, not just the three in use, so that the unused ones
    // get their blank form too.
    for (size_t k = 0; k < Inventory::KitLineCount; ++k) {
        std::string line;
        if (k < lines.size()) {
            const DemoPart& p = parts[lines[k].first];
            // A quantity shows in brackets only when it is not 1: two of part 9 become "DM-1010
            // (2)".
            line = lines[k].second == 1 ? p.Number : p.Number + " (" + std::to_string(lines[k].second) + ")";
            // Brings the text to the fixed line length, filling up with zero bytes.
            line.resize(Inventory::KitLineLen, '\0');
            cost += p.Cost * lines[k].second;
            retail += p.Retail * lines[k].second;
        } else {
            line = std::string(22, '\0') + std::string(17, ' ');  // an unused line
        }
        kit.KitLines[k] = line;
    }

    // The kit is also a stock item of its own, with a master and a tag made the same way as a
    // part's; the kit file written further down holds only its lines.
    Inventory::CreateInvRec(kit.KitPart, Inventory::InvTagCount);
    const int32_t index = Inventory::InvTagCount - 1;
    Inventory::InvMastRec& m = Inventory::CurrMast;
    m.Description = "Brake service kit";
    m.Department = "BRAKES";
    m.Manufacturer = StarterManufacturers[0];
    m.Pricing = {cost, cost + cost / 4, cost + cost / 2, retail};
    Inventory::InvTagRec& t = Inventory::CurrTag;
    t.Description = m.Description;
    t.Pricing0 = m.Pricing[0];
    t.Pricing1 = m.Pricing[1];
    t.Pricing2 = m.Pricing[2];
    t.Pricing3 = m.Pricing[3];
    if (!Inventory::WriteInventory(t.Tag, index, false, false)) Fail("cannot write the kit part");

    int fn = Inventory::OpenInvKitFile(true);
    if (fn == 0) Fail("cannot open ZRINVKIT.DAT");
    {
        common::FileCloser closer(fn);
        // Written at the present end of the file, so kits already there are kept. The inner block
        // closes the handle before FlushFile is given the same file by name.
        files::PutAt(fn, files::LOF(fn), Inventory::EncodeInvKit(kit));
    }
    files::FlushFile(DataDir + Inventory::InvKitFileName);
}

// ---- Customers and vehicles ---------------------------------------------------------------

constexpr std::array<const char*, 20> FirstNames = {
    "Avery", "Blake", "Casey", "Dana", "Emery", "Finley", "Gray", "Harper", "Indy", "Jordan",
    "Kendall", "Logan", "Morgan", "Noel", "Oakley", "Parker", "Quinn", "Reese", "Sawyer", "Tatum"};
constexpr std::array<const char*, 20> LastNames = {
    "Applewhite", "Brambleton", "Copperfield", "Dunwoody", "Elderberry", "Fernsby", "Gildersleeve",
    "Hollowell", "Inkwater", "Juniperson", "Kettleby", "Larkspur", "Mossgrove", "Nettlefold",
    "Orchardson", "Pebbleworth", "Quarrystone", "Rushmoreton", "Sparrowhawk", "Thistledown"};
constexpr std::array<const char*, 8> Streets = {"Maple Lane", "Cedar Court", "Birch Road", "Willow Way",
                                                "Elm Street", "Aspen Drive", "Hazel Place", "Linden Avenue"};
constexpr std::array<const char*, 5> Makes = {"AVENZA", "BRONTEL", "CORVALIS", "DUNMARK", "ESTRAVO"};
constexpr std::array<const char*, 4> Models = {"ROAMER", "CITYLINE", "TRAILHAWK", "COMPACT"};

struct DemoCustomer {
    int32_t Number = 0;
    // Places in the vehicle file, in the order the cars were added. There is at least one, which
    // AddWorkOrder and AddEstimates count on when they take the first without asking.
    std::vector<int32_t> VehicleOffsets;
};

// The makes list holds every make and model the vehicles are given.
void AddMakesAndModels() {
    LoadMakes();
    for (const char* make : Makes) {
        // Makes already in the list are left as they are, so none is entered twice; the models are
        // then offered for each make in either case.
        if (std::none_of(MakeTable.begin(), MakeTable.end(), [make](const MakeEntry& m) { return m.Name == make; }))
            AddMake(make);
        for (const char* model : Models)
            if (!AddModel(make, model)) Fail(std::string("cannot add the models of ") + make);
    }
}

std::string DemoVin(DemoRandom& rnd) {
    // I, O and Q are left out, as they never stand in a VIN. The sizeof below counts the closing
    // zero byte, hence its minus one.
    static const char chars[] = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";
    std::string vin = "DMV";
    while (vin.size() < 17) vin += chars[rnd.Below(static_cast<int>(sizeof chars - 1))];
    // The ninth character has weight 0 in the sum, so the random one standing there does not
    // affect the result and can be replaced once the other sixteen are known.
    vin[8] = VinCheckDigit(vin);
    return vin;
}

std::vector<DemoCustomer> AddCustomers(DemoRandom& rnd, int32_t today) {
    if (!Customers::LoadCustomerTags()) Fail("cannot read the customer tags");
    std::vector<DemoCustomer> out;
    for (int c = 0; c < DemoCustomers; ++c) {
        Customers::InitCustRec();
        Customers::CustRec& r = Customers::CurrCust.Record;
        r.Firstname = FirstNames[static_cast<size_t>(c) % FirstNames.size()];
        // 7 and 20 share no factor, so twenty customers in a row get twenty different last names,
        // and c / 20 shifts the pairing by one each round. Customer 0 is Avery Applewhite, and
        // customer 20 is Avery Brambleton and not the same name again.
        r.Lastname = LastNames[static_cast<size_t>(c * 7 + c / 20) % LastNames.size()];
        r.Address = std::to_string(10 + rnd.Below(990)) + " " + rnd.Pick(Streets);
        r.City = "Demoville";
        r.State = "ZZ";
        r.Zip = "00" + Digits(200 + c % 40, 3);
        r.HomePhone = "555-01" + Digits(c % 100, 2);
        // Customers are a week apart, the first 400 days back: customer 10 dates from 330 days
        // before today.
        r.Date = FileDay(today - 400 + c * 7);
        r.Salesperson = "None";   // as the customer editor saves one with no salesperson chosen
        if (!Customers::WriteCustomer()) Fail("cannot write a customer");
        DemoCustomer dc;
        // Read after the write, because the blank record made by InitCustRec is given its number
        // on the way to the file; the vehicles below are tied to the customer by it.
        dc.Number = r.CustomerNumber;

        // The first customers bring a second car, so that there are 70 in all.
        const int cars = c < DemoVehicles - DemoCustomers ? 2 : 1;
        for (int v = 0; v < cars; ++v) {
            Vehicles::InitVehRec();
            Vehicles::VehRec& veh = Vehicles::CurrVeh;
            veh.CustomerNumber = dc.Number;
            veh.Make = rnd.Pick(Makes);
            veh.Model = rnd.Pick(Models);
            veh.Year = std::to_string(2008 + rnd.Below(17));
            veh.VIN = DemoVin(rnd);
            // 2 * c + v differs for each car, as v is 0 or 1, so no two plates are alike. The
            // first is DMO0100.
            veh.LicenseNumber = "DMO" + Digits(100 + c * 2 + v, 4);
            veh.State = "ZZ";
            veh.Mileage = 20000 + 1000 * rnd.Below(150);
            veh.OrigMileage = veh.Mileage;
            veh.Date = FileDay(today - rnd.Below(300));
            veh.OrigDate = veh.Date;
            // The offset is known once the vehicle is saved, and a negative one counts as a failed
            // write, since later steps read the car back by it.
            if (!Vehicles::SaveVehicle() || Vehicles::CurrVehOffset < 0) Fail("cannot write a vehicle");
            dc.VehicleOffsets.push_back(Vehicles::CurrVehOffset);
        }
        out.push_back(dc);
    }
    return out;
}

// ---- Work orders ------------------------------------------------------------------------

struct DemoOrder {
    // DaysAgo dates the opening. Any status but OPEN also gets a closing date one day later, so
    // such an order needs a DaysAgo of at least 1 or it would close in the future. Archive has no
    // effect on an OPEN order, which is finished before that step.
    const char* Type;       // "Repair", "Estimate"
    const char* Status;     // "OPEN", "ON ACCT", "PAID", "CLOSED"
    int DaysAgo;
    bool Archive;
};

constexpr std::array<DemoOrder, 13> Orders = {{
    {"Repair", "OPEN", 0, false},     {"Repair", "OPEN", 1, false},     {"Repair", "OPEN", 2, false},
    {"Repair", "OPEN", 4, false},     {"Estimate", "OPEN", 1, false},   {"Estimate", "OPEN", 6, false},
    {"Estimate", "OPEN", 9, false},   {"Repair", "ON ACCT", 12, false}, {"Repair", "ON ACCT", 20, false},
    {"Repair", "PAID", 30, true},     {"Repair", "PAID", 45, true},     {"Repair", "CLOSED", 60, true},
    {"Repair", "PAID", 90, true},
}};

constexpr std::array<const char*, 6> LaborTexts = {"Replace front brake pads", "Diagnose check engine light",
                                                   "Replace water pump",      "Four wheel alignment",
                                                   "Oil and filter change",   "Replace alternator"};

// Makes one order in the shared CurrWo: reads the customer and car back, takes a number, adds the
// lines and the tax, and saves it as OPEN. An order with another status is then updated and saved
// a second time, so the files go through the same steps as for an order that was opened first and
// closed later.
void AddWorkOrder(DemoRandom& rnd, const DemoOrder& order, const DemoCustomer& customer,
                  const std::vector<DemoPart>& parts, int32_t today) {
    using namespace WorkOrders;
    // FindCustTag answers with the tag count when the number is not found. The read is needed
    // because CurrCust still holds whichever customer was handled last.
    if (Customers::FindCustTag(customer.Number) >= Customers::CustTagCount() || !Customers::ReadCustomer())
        Fail("cannot read a customer back");
    if (!Vehicles::ReadVehicle(customer.VehicleOffsets[0])) Fail("cannot read a vehicle back");

    ClearWo();
    ClearCheckListValues();
    CurrWo.Type = order.Type;
    // The number is taken and the raised one written back before the order itself is saved, so no
    // later order can receive the same number.
    const int fp = GetSysRec(true);
    CurrWo.WorkorderNumber = SysRec.next_workorder_number;
    SysRec.next_workorder_number += 1;
    PutSysRec(fp);
    CurrWo.Status = "OPEN";
    CurrWo.Totals.Date[DateOpen] = FileDay(today - order.DaysAgo);
    // The order carries its own copies of customer, tax rates and vehicle, taken as they stand
    // now.
    CurrWo.Customer = Customers::CurrCust.Record;
    CurrWo.EmailAddress = Customers::CurrCust.EmailAddress;
    for (int k = 0; k < 4; ++k) CurrWo.Totals.TaxRate[static_cast<size_t>(k)] = SysRec.tax_rate[static_cast<size_t>(k)];
    CurrWo.Vehicle = Vehicles::CurrVeh;
    CurrWo.Pricing = "Retail";

    const int lines = 1 + rnd.Below(3);
    for (int k = 0; k < lines; ++k) {
        const DemoPart& p = parts[static_cast<size_t>(rnd.Below(static_cast<int>(parts.size())))];
        WoPartLine line;
        line.StockNumber = p.Number;
        line.Description = p.Description;
        line.Quantity = static_cast<int16_t>(1 + rnd.Below(2));
        line.Cost = p.Cost;
        line.Price = p.Retail;
        line.List = p.Retail;
        // Inserted at the end of the used lines, as ListEnd counts them, which need not be the end
        // of the vector.
        CurrWo.Parts.insert(CurrWo.Parts.begin() + static_cast<long>(ListEnd(CurrWo.Parts)), line);
        // A new line counts as a change from 0 to its full amount. The cost is not part of this
        // call and is added separately below.
        AdjustWoTotals(CatParts, 0, line.Price * line.Quantity);
        CurrWo.Totals.Cost[CatParts] += line.Cost * line.Quantity;
    }
    WoLaborLine labor;
    labor.Text[0] = rnd.Pick(LaborTexts);
    // Hours are in hundredths, here 50 to 300, that is half an hour to three hours.
    labor.Hours = 50 * (1 + rnd.Below(6));
    labor.Rate = SysRec.shop_rate > 0 ? SysRec.shop_rate : 9500;
    // Multiplied in 64 bits, so that the product cannot overflow before the division: 150 * 9500 /
    // 100 = 14250 cents.
    labor.Amount = static_cast<int32_t>(static_cast<int64_t>(labor.Hours) * labor.Rate / 100);
    CurrWo.Labor.insert(CurrWo.Labor.begin() + static_cast<long>(ListEnd(CurrWo.Labor)), labor);
    AdjustWoTotals(CatLabor, 0, labor.Amount);
    // The tax as the editor works it out from the subtotals (line by line it can differ by
    // a cent), so an order opened in the editor has nothing to recalculate.
    const int32_t tax = CalcWoTax(CurrWo.Totals);
    // Total and balance move by the difference between the new tax and the old one, so the old
    // value must still be in WorkorderTax here and is replaced last. With 1873 before and 1874
    // now, both rise by one cent.
    CurrWo.Totals.WorkorderTotal += tax - CurrWo.Totals.WorkorderTax;
    CurrWo.Balance += tax - CurrWo.Totals.WorkorderTax;
    CurrWo.Totals.WorkorderTax = tax;

    // As the work-order command does: the order's text before the entries that name it.
    BuildCurrWoTag();
    SaveWo();
    AppendActiveWoTag();
    WriteArchivedWoTag();

    // Open orders and estimates are complete at this point; the rest applies to orders that have
    // moved on.
    if (std::string(order.Status) == "OPEN") return;
    CurrWo.Status = order.Status;
    CurrWo.Totals.Date[DateClosed] = FileDay(today - order.DaysAgo + 1);
    if (std::string(order.Status) == "PAID") {
        CurrWo.Totals.Date[DatePaid] = CurrWo.Totals.Date[DateClosed];
        CurrWo.Totals.PaymentMethod = 1;
        // Only a PAID order is set to nothing owing. ON ACCT and CLOSED orders keep the balance
        // worked out above.
        CurrWo.Balance = 0;
    }
    UpdateActiveWoTag();
    SaveWo();
    // Archiving comes last, when the final status, dates and balance have been saved.
    if (order.Archive && !ArchiveWO()) Fail("cannot archive work order " + std::to_string(CurrWo.WorkorderNumber));
}

// ---- The purchase order -------------------------------------------------------------------

void AddPurchaseOrder(const std::vector<DemoPart>& parts, int32_t today) {
    using namespace PurchaseOrders;
    ClearPo();
    // Takes the next number and writes the raised one back at once, as AddWorkOrder does for its
    // orders.
    const int fp = GetSysRec(true);
    CurrPo.PONumber = SysRec.next_purchaseorder_number;
    SysRec.next_purchaseorder_number += 1;
    PutSysRec(fp);
    CurrPo.Status = "OPEN";
    // Needs AddVendors to have run, since front() has no meaning on an empty cache.
    CurrPo.Vendor = Vendors::VendorCache.front();
    CurrPo.Totals.Date[PoDateOpen] = FileDay(today - 3);
    int32_t total = 0;
    std::vector<PoPartLine> lines;
    // All three indexes leave 4 when divided by 8, so they are filters: oil, air and cabin.
    for (size_t i : {size_t{4}, size_t{12}, size_t{20}}) {
        PoPartLine l;
        l.PartNumber = parts[i].Number;
        l.Description = parts[i].Description;
        l.QuantityOrdered = 6;
        l.Cost = parts[i].Cost;
        l.ListPrice = parts[i].Retail;
        l.State = "N";
        total += l.Cost * l.QuantityOrdered;
        lines.push_back(l);
    }
    CurrPo.Parts.insert(CurrPo.Parts.begin(), lines.begin(), lines.end());
    // Parts are the one category with an amount, so the cost, the subtotal and the order's total
    // are all the same sum: six of each part at cost.
    CurrPo.Totals.Cost[PoParts] = total;
    CurrPo.Totals.Subtotal[PoParts] = total;
    CurrPo.Totals.POTotal = total;
    CurrPo.Totals.POInputTotal = total; // the vendor's invoice as typed in, for the lists
    CurrPo.VendorInvoiceNumber = "INV-4471";
    // The tag is built from the finished order, so it has to follow the last change to CurrPo and
    // come before the writes.
    BuildCurrPoTag();
    WritePOFile();
    WriteActivePoFile();
    AddArchivedPoTag();
}

// ---- The scheduler's estimates ----------------------------------------------------------

// A fortnight of booked estimates around today, every status among them, each with its
// customer's first car, labor lines and a part.
void AddEstimates(DemoRandom& rnd, const std::vector<DemoCustomer>& customers, int32_t today) {
    static const char* const Jobs[] = {"Replace front brake pads\tTurn rotors", "Oil and filter change",
                                       "Diagnose rattle in rear suspension", "Replace timing belt\tWater pump",
                                       "Four-wheel alignment", "Replace battery\tClean terminals"};
    static const char* const Notes[] = {"", "Customer waits", "", "Call when done", "", "Loaner car requested"};
    // The scheduler's own database only: the main program's stays as the shop opened it.
    scheduler::de().SetDatabase(DataDir + "XVSched.mdb");
    // One handle serves all the vehicle reads below. If the file does not open, the estimates are
    // still made, but without a car.
    const int fp = Vehicles::OpenVehicleForRead();
    int k = 0;
    for (int32_t day = today - 7; day <= today + 7; ++day) {
        const int weekday = scheduler::WeekdayIndexOf(day);
        if (weekday == 0 || weekday == 6) continue; // the new shop is closed at weekends
        // The condition is tested before each pass and draws anew each time. Slots 0 and 1 always
        // pass, slot 2 passes when the draw is 1, and slot 3 never does, so a day has two or three
        // estimates. k runs on across the days and varies the contents.
        for (int slot = 0; slot < 2 + rnd.Below(2); ++slot, ++k) {
            // Past days go through statuses 1 to 9 in turn. From today on an estimate has status
            // 0, except that every third one has 9.
            const int16_t status = day < today ? static_cast<int16_t>(1 + k % 9) : static_cast<int16_t>(k % 3 == 0 ? 9 : 0);
            // Steps through the customers seven at a time, wrapping at the end of the list.
            const DemoCustomer& c = customers[static_cast<size_t>(k * 7) % customers.size()];
            const int32_t n = scheduler::CreateEstimate(day, status);
            scheduler::de().Run("SetCustomer", {c.Number, n}).Close();
            if (fp != files::NoFile && Vehicles::ReadVehicle(c.VehicleOffsets.front(), fp)) {
                const Vehicles::VehRec& v = Vehicles::CurrVeh;
                scheduler::de()
                    .Run("SetVehicleNew", {c.VehicleOffsets.front(), TrimNull(v.Year), TrimNull(v.Make),
                                           TrimNull(v.Model), TrimNull(v.VIN), TrimNull(v.LicenseNumber),
                                           basic::Format(DateFromFile(v.Date), "mm/dd/yyyy"),
                                           std::to_string(v.Mileage), "2.0L", k % 2 ? "AUTO" : "MAN5", n})
                    .Close();
            }
            scheduler::de().Run("SetComments", {std::string(Notes[k % 6]), n}).Close();
            // One to three labor lines, numbered from 1.
            for (int line = 1; line <= 1 + k % 3; ++line) {
                // In hundredths of an hour, from 50 to 325. The amount passed below as hours * 95
                // is the same as hours * 9500 / 100, so it must change along with the rate.
                const int hours = 50 + 25 * rnd.Below(12);
                scheduler::de()
                    .Run("AddLabor", {n, line, std::string(Jobs[(k + line) % 6]), hours, 9500, hours * 95, 1 + k % 3})
                    .Close();
            }
            data::Recordset& parts = scheduler::de().Run("PartsTable", {n});
            parts.AddNew();
            parts["EstimateNumber"] = n;
            parts["PartNumber"] = "DP-" + Digits(100 + k % 40, 4);
            parts["PartDesc"] = "Demo part";
            parts["Quantity"] = 1 + k % 4;
            parts["PartPrice"] = 1250 + 100 * (k % 7);
            // Repeats the quantity and price expressions from above and has to change with them.
            // For k = 5 that is 2 pieces at 1750, or 3500.
            parts["PartTotal"] = (1 + k % 4) * (1250 + 100 * (k % 7));
            parts["PartCost"] = 800;
            parts["PartList"] = 1500;
            parts.Update();
            parts.Close();
        }
    }
    // CloseFile is given a variable of its own, because fp is const.
    int closing = fp;
    if (closing != files::NoFile) CloseFile(closing);
    // Lets go of the demo shop's scheduler database while DataDir still points there, before
    // ShopScope puts the old directory back.
    scheduler::ResetSchedDatabase();
}

} // namespace

// Leaves a shop alone that already has a tag file with something in it, so calling it again on the
// same directory writes nothing. Errors raised by the file layer come back as false with a text in
// error.
bool StartNewShop(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "No directory given.";
        return false;
    }
    try {
        ShopScope scope(dir);
        const std::string tags = files::FindFile(DataDir + Inventory::InvTagFileName);
        if (tags.empty() || files::FileLen(tags) == 0) {
            // The master before the tag that points at it.
            for (const auto& [name, bytes] :
                 {std::pair{Inventory::InvMastFileName, Inventory::EncodeInvMast(Inventory::SentinelMaster())},
                  std::pair{Inventory::InvTagFileName, Inventory::EncodeInvTag(Inventory::SentinelTag())}}) {
                files::File f = files::File::Open(DataDir + name, files::Mode::Binary, files::Access::ReadWrite,
                                                  files::Lock::ReadWrite);
                // A master file may already be there from a start that stopped before the tag file
                // was written; its contents are then kept. The sync finishes each file before the
                // next one is begun.
                if (f.Length() == 0) f.WriteAt(0, bytes);
                f.Sync();
            }
        }
    } catch (const basic::RuntimeError& e) {
        error = std::string("cannot start the shop's files: ") + e.what();
        return false;
    }
    return true;
}

// Adds up each character's value times the weight of its position and takes the remainder by 11.
// Seventeen ones give the sum of the weights, 89, and 89 % 11 = 1, so the digit is '1'. The ninth
// position weighs 0, so a VIN can be passed with anything standing there.
char VinCheckDigit(const std::string& vin) {
    static constexpr std::array<int, 17> weights = {8, 7, 6, 5, 4, 3, 2, 10, 0, 9, 8, 7, 6, 5, 4, 3, 2};
    // A..Z as the check-digit rule reads them; I, O and Q never stand in a VIN.
    static constexpr std::array<int, 26> letters = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4,
                                                    5, 0, 7, 0, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int sum = 0;
    // Stops at the shorter of the two, so a short text gives a digit from what it has and a longer
    // one is read only up to 17 characters.
    for (size_t i = 0; i < weights.size() && i < vin.size(); ++i) {
        const char c = vin[i];
        // Anything other than a digit or a capital letter counts as 0, small letters included, so
        // the caller has to pass capitals.
        const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? letters[static_cast<size_t>(c - 'A')] : 0;
        sum += value * weights[i];
    }
    // A remainder of 10 does not fit in one digit and is written as X.
    return sum % 11 == 10 ? 'X' : static_cast<char>('0' + sum % 11);
}

// Fills a shop so that the same seed and the same today give the same data. today is a serial day
// number, from which all the dates are counted. On failure it returns false with the reason in
// error, and what was written up to then stays in the directory.
bool FillDemoShop(const std::string& dir, uint32_t seed, int32_t today, std::string& error) {
    if (dir.empty()) {
        error = "No directory given.";
        return false;
    }
    if (!StartNewShop(dir, error)) return false;
    try {
        ShopScope scope(dir);
        // Reads the system record of the new shop into memory before any step uses it; nothing is
        // written back here.
        GetSysRec(false);
        // The payment method of a paid order is written by its name.
        WorkOrders::FillNameTables();
        // One generator is passed through all the steps, so their order is part of what the seed
        // decides.
        DemoRandom rnd(seed);
        SetUpCompany();
        AddEmployees();
        AddWithholdingTable();
        AddMakesAndModels();
        AddVendors(rnd);
        // The steps from here on feed each other: the kit, the work orders and the purchase order
        // use these parts, and the orders and estimates use the customers made below.
        const std::vector<DemoPart> parts = AddParts(rnd);
        AddKit(parts);
        const std::vector<DemoCustomer> customers = AddCustomers(rnd, today);
        for (size_t i = 0; i < Orders.size(); ++i)
            AddWorkOrder(rnd, Orders[i], customers[(i * 3) % customers.size()], parts, today);
        AddPurchaseOrder(parts, today);
        AddEstimates(rnd, customers, today);
        // Either program may be the first to open the demo shop: its database takes the
        // main program's tables now (the scheduler reads the customers' e-mail from them).
        OpenDatabase();
        // Closes what OpenDatabase opened while the scope is still alive, so the program does not
        // go on working with the demo shop's database afterwards.
        ResetDatabase();
    } catch (const basic::RuntimeError& e) {
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace shell
