// Convert to WO driven by a scripted operator: the order's figures and files read back by the
// stores, the stock and usage entries, the estimate's mark and status; the refusals that
// write nothing; the vehicle step; two stations at once; a converting station killed at
// random moments.
#include "scheduler/ConvertToWo.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/EnvTestSupport.h"
#include "common/Fatal.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/PasswordRec.h"
#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "common/frmEnterPwd.h"
#include "customers/frmVehEdit.h"
#include "inventory/frmInvList.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedMainFixture.h"
#include "scheduler/SchedTestFixture.h"
#include "scheduler/frmMain.h"
#include "stores/Customers.h"
#include "stores/InvPartFiles.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/SecondProcess.h"
#include "testing/TempFolder.h"

// ---- A kill right after a chosen write ---------------------------------------------------------

// The writes of this process to record files (*.DAT), counted while armed: the KillAtWrite-th
// ends the process at once, as a kill right after it would. Defined ahead of the C library's,
// so every write of the stores goes through them.
namespace {
std::atomic<int> KillAtWrite{0};   // 0: not armed
std::atomic<int> WritesSeen{0};

bool ToRecordFile(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target);
    return n >= 4 && strncasecmp(target + n - 4, ".DAT", 4) == 0;
}

void CountedWrite(int fd) {
    const int at = KillAtWrite.load();
    if (at > 0 && ToRecordFile(fd) && ++WritesSeen == at) raise(SIGKILL);
}

template <class Fn>
Fn NextDefinition(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
    static const auto real = NextDefinition<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t done = real(fd, buf, n, offset);
    if (done >= 0) CountedWrite(fd);
    return done;
}
extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset) {
    static const auto real = NextDefinition<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t done = real(fd, buf, n, offset);
    if (done >= 0) CountedWrite(fd);
    return done;
}
extern "C" int ftruncate(int fd, off_t length) noexcept {
    static const auto real = NextDefinition<int (*)(int, off_t)>("ftruncate");
    const int done = real(fd, length);
    if (done == 0) CountedWrite(fd);
    return done;
}
extern "C" int ftruncate64(int fd, off64_t length) noexcept {
    static const auto real = NextDefinition<int (*)(int, off64_t)>("ftruncate64");
    const int done = real(fd, length);
    if (done == 0) CountedWrite(fd);
    return done;
}

namespace scheduler::test {
namespace {

using ui::User;
using WorkOrders::CurrWo;
const std::string CR = "\r";
// VINs as the vehicle dialog's clean-up leaves them.
const std::string Vin1 = "1CV4TL2B5BW118902", Vin9 = "2CV4TL2B5BW118903";

// The main window without the program's start.
class ConvertMain : public frmMain {
protected:
    void Form_Load() override {
        StartedDate = common::TodayText();
        StatusCountsHours.fill(true);
        for (int k = 0; k < 10; ++k) mnuShowStat[k].Checked = true;
        Move(0, 0, 11700, 8100);
    }
    void Form_Unload(bool&) override {}
};

class ConvertTest : public SchedMainTest {
protected:
    void SetUp() override {
        SchedMainTest::SetUp();
        const int fp = common::GetSysRec(true);
        common::SysRec.next_workorder_number = 500;
        common::SysRec.shop_rate = 9000;
        common::SysRec.labor_surcharge_percent = common::SysRec.parts_surcharge_percent = 0;
        common::PutSysRec(fp);
        common::CheckListTable.clear();
        WorkOrders::WoCheckListSet = false;
        common::PasswordRec = {};
        StatusOptions = StatusOptionsRec{};
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        e.EmpName.resize(32, '\0');
        e.PayInfo.Wage = 2000;
        e.PayInfo.WagePeriod = 1;
        e.PayInfo.CommissionPeriod = 1;
        e.PayInfo.Commission = 100000;   // 10 % of the labor sold
        testsupport::WriteFileBytes(common::DataDir + common::EmployeeFileName, common::EncodeEmployee(e));
        common::NumEmployees = -1;
        WorkOrders::FillNameTables();
        customer_ = AddCustomer("");
        vehicle_ = AddVehicle(Vin1);
        AddEstimate(Est, EstScheduled);
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
        MakeInventory();
    }
    void TearDown() override {
        SchedMainTest::TearDown();
        Inventory::ResetInventoryState();
    }

    int32_t AddCustomer(const std::string& taxId) {
        const int32_t number = SchedMainTest::AddCustomer("MARLOWE", "ADA", taxId);
        return number;
    }
    int32_t AddVehicle(const std::string& vin) {
        Vehicles::InitVehRec();
        Vehicles::CurrVehOffset = -1;
        Vehicles::CurrVeh.Year = "2011";
        Vehicles::CurrVeh.Make = "Corvane";
        Vehicles::CurrVeh.Model = "Tallis";
        Vehicles::CurrVeh.VIN = vin;
        Vehicles::CurrVeh.LicenseNumber = "LIC1";
        Vehicles::CurrVeh.State = "IL";
        Vehicles::CurrVeh.VComment[0] = "DENT ON LEFT DOOR";
        Vehicles::CurrVeh.Mileage = 90000;
        EXPECT_TRUE(Vehicles::SaveVehicle());
        return Vehicles::CurrVehOffset;
    }
    void AddEstimate(int32_t n, int status, const std::string& vin = Vin1, const std::string& lic = "LIC1") {
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Comments, Status, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage, VehEng, "
             "VehTrans) VALUES (?, ?, ?, -1, 0, 0, 'Wants it by noon', ?, ?, '2011', 'Corvane', 'Tallis', ?, "
             "?, ' ', '91000', '2.4L', 'AUTO')",
             {n, data::Value::Date(os::Today()), customer_, status, data::Value::Date(os::Today()), vin, lic});
    }
    void AddPart(int32_t est, const std::string& number, int qty, int price, int cost) {
        Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, "
             "PartList) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {est, number, number + " PART", qty, price, qty * price, cost, price + 100});
    }
    void AddLabor(int32_t est, int n, int hours, int total, int mechanic, const std::string& desc) {
        Exec("INSERT INTO Labors VALUES (?, ?, ?, ?, 9000, ?, ?)", {est, n, desc, hours, total, mechanic});
    }
    void AddExtra(const std::string& table, int n, const std::string& vendor, int cost, int price,
                  const std::string& taxable) {
        Exec("INSERT INTO " + table + " VALUES (?, ?, ?, 'INV1', ?, ?, 'LINE ONE', 'LINE TWO', '', '', ?)",
             {Est, n, vendor, cost, price, taxable});
    }
    void AddNote(int32_t est, int n, const std::string& first) {
        Exec("INSERT INTO Notes VALUES (?, ?, ?, 'SECOND LINE', '', '', '', '', '', '')", {est, n, first});
    }
    // Every kind of line: stocked parts (OIL falls to 0), a part the inventory lacks, labor
    // with commission, carried-over hours and none, taxable and non-taxable sublets and waste.
    void AddEveryLine() {
        AddPart(Est, "OIL", 5, 499, 300);
        AddPart(Est, "FILTER", 2, 899, 200);
        AddPart(Est, "GASKET", 1, 1250, 600);
        AddLabor(Est, 1, 150, 13500, 7, "BRAKES\tTURN ROTORS");
        AddLabor(Est, 2, -100, -9000, 7, "HOURS APPLIED ON 12/23/2026");
        AddLabor(Est, 3, 0, 2500, 0, "DIAGNOSIS");
        AddExtra("Sublets", 1, "MACHINE SHOP", 4000, 6000, "Yes");
        AddExtra("Sublets", 2, "TOWING", 1000, 1500, "No");
        AddExtra("Waste", 1, "OIL DISPOSAL", 200, 350, "Yes");
        AddExtra("Waste", 2, "RAGS", 100, 150, "");
        AddNote(Est, 1, "CUSTOMER WAITING");
        AddNote(Est, 2, "CALL WHEN DONE");
    }
    void MakeInventory() {
        std::vector<Inventory::InvMastRec> masts;
        for (const auto& [number, stock] : std::vector<std::pair<std::string, int16_t>>{{"OIL", 5}, {"FILTER", 20}}) {
            Inventory::InvMastRec m;
            m.StockNumber = number;
            m.Description = number + " PART";
            m.QtyInStock = stock;
            m.Pricing = {300, 350, 400, 499};
            m.Location = "A1";
            masts.push_back(m);
        }
        Inventory::test::WritePartFiles(masts);
        Inventory::AllocateInvTagCache();
        inventory::frmInvList& list = inventory::InvListForm();
        list.Load();
        list.FinishLoadNow();
    }
    frmMain& Open(int32_t est = Est) {
        main_ = std::make_unique<ConvertMain>();
        main_->Load();
        main_->Show();
        main_->LoadWeekView(os::Today());
        LoadEstimate(est);
        main_->CurrEstNum = est;
        main_->ShowEstimateDetail();
        return *main_;
    }
    std::string Bytes(const std::string& name) { return testsupport::ReadFileBytes(common::DataDir + name); }

    static std::string Confirmation(int32_t est = Est) {
        return "This function will convert an estimate" + CR + "to a workorder which can then be managed" + CR +
               "by the Quorlix application." + CR + CR + "The estimate to be converted is # " +
               basic::Format(est, "000000") + CR + "for ADA MARLOWE." + CR + CR + "Do you wish to continue?";
    }
    void SaveVehicleDialog() {
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) {
            EXPECT_EQ(d.Caption, "Convert to WO - Vehicle Information");
            User::Click(d.cmdSave);
        });
    }
    int16_t MasterStock(const std::string& number) {
        int32_t master = -1;
        EXPECT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(number)));
        return Inventory::CurrMast.QtyInStock;
    }
    int16_t InStock(const std::string& number) {
        int32_t master = -1;
        EXPECT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(number)));
        EXPECT_EQ(Inventory::CurrTag.InStock, Inventory::CurrMast.QtyInStock);
        return Inventory::CurrTag.InStock;
    }
    // The whole records of a data file, decoded.
    template <class Rec>
    std::vector<Rec> Records(const std::string& name, size_t length, Rec (*decode)(std::string_view)) {
        const std::string bytes = Bytes(name);
        std::vector<Rec> recs;
        for (size_t at = 0; at + length <= bytes.size(); at += length)
            recs.push_back(decode(std::string_view(bytes).substr(at, length)));
        return recs;
    }
    std::vector<Inventory::UsageRec> Usage() {
        return Records(Inventory::UsageFileName, Inventory::UsageRecLen, Inventory::DecodeUsage);
    }
    std::vector<WorkOrders::WoTagRec> OpenIndex() {
        return Records(WorkOrders::OpenWoFileName, WorkOrders::WoTagRecLen, WorkOrders::DecodeWoTag);
    }
    std::vector<WorkOrders::ArchWoTagRec> ArchiveTags() {
        return Records(WorkOrders::ArchiveTagFileName, WorkOrders::ArchWoTagRecLen, WorkOrders::DecodeArchWoTag);
    }
    int32_t NextWoNumber() {
        common::GetSysRec(false);
        return common::SysRec.next_workorder_number;
    }
    // What a refusal must leave: no number, no order, no stock.
    void ExpectNothingWritten(const std::string& inventoryBefore) {
        EXPECT_EQ(NextWoNumber(), 500);
        EXPECT_TRUE(OpenIndex().empty());
        EXPECT_TRUE(ArchiveTags().empty());
        EXPECT_FALSE(std::filesystem::exists(common::DataDir + "W0000500.pvn"));
        EXPECT_TRUE(Usage().empty());
        EXPECT_EQ(Bytes(Inventory::InvTagFileName) + Bytes(Inventory::InvMastFileName), inventoryBefore);
    }

    int32_t customer_ = 0, vehicle_ = -1;
};

// ---- The order, worked by hand ------------------------------------------------------------------

// Every line at 7, 6, 5 and 4 % (each line's tax rounded to the cent, halves to even):
// parts 24.95 + 17.98 + 12.50 = 55.43, tax 1.75 + 1.26 + 0.88; labor 135.00 + 25.00, tax
// 8.10 + 1.50 (the -1.00 hours left out); sublets 60.00 taxed (3.00) + 15.00; waste 3.50 taxed
// (0.14) + 1.50. Costs: parts 15.00 + 4.00 + 6.00; labor 1.5 h x 20.00 + 10 % of 135.00.
struct ConversionCase {
    const char* name;
    bool everyLine;
    std::string taxId;
    std::array<int32_t, 4> rates;
    int32_t tax, total;
};

TEST_F(ConvertTest, ConversionsToTheCent) {
    const ConversionCase cases[] = {
        {"taxed", true, "", {70000, 60000, 50000, 40000}, 389 + 960 + 300 + 14, 29543 + 1663},
        {"tax exempt", true, "EX-1", {0, 0, 0, 0}, 0, 29543},
        {"no lines", false, "", {70000, 60000, 50000, 40000}, 0, 0},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.taxId.empty()) {
            customer_ = AddCustomer(c.taxId);
            AddVehicle(Vin1);
            Exec("update Estimates set CustomerNumber = ?", {customer_});
        }
        if (c.everyLine) AddEveryLine();
        StatusOptions.ScheduledToComplete = "Y";
        frmMain& w = Open();
        // The checklist values as the detail view holds them: taken along only while set.
        common::CheckListTable = {{true, "Oil level", "Topped up", "3000"}};
        WorkOrders::WoCheckListSet = c.everyLine;
        ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
        SaveVehicleDialog();
        if (c.everyLine)
            ui_.ExpectMsgBox("Parts which might need to be ordered." + CR + CR + "OIL quantity in stock is now 0",
                             ui::vbOK);
        ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
        User::Click(w.cmdConvert);
        EXPECT_EQ(ui_.Leftover(), "");

        // The order as the main program reads it.
        common::CheckListTable = {{false, "Oil level", "", ""}};
        ASSERT_TRUE(WorkOrders::GetNewWoRec(500, "test", true));
        EXPECT_EQ(common::CheckListTable[0].Selected, c.everyLine);
        if (c.everyLine) {
            EXPECT_EQ(common::CheckListTable[0].Value2, "3000");
        }
        const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
        EXPECT_EQ(CurrWo.Status, "OPEN");
        EXPECT_EQ(CurrWo.Type, "Repair");
        EXPECT_EQ(CurrWo.Pricing, "Retail");
        EXPECT_EQ(t.Date[WorkOrders::DateOpen], os::Today() + common::DayNumberBase);
        EXPECT_EQ(t.TaxRate, c.rates);
        EXPECT_EQ(t.WorkorderTax, c.tax);
        EXPECT_EQ(t.WorkorderTotal, c.total);
        EXPECT_EQ(CurrWo.Customer.CustomerNumber, customer_);
        EXPECT_EQ(common::TrimNull(CurrWo.Vehicle.VComment[0]), "DENT ON LEFT DOOR");   // the stored vehicle
        if (c.everyLine) {
            EXPECT_EQ(t.Subtotal, (std::array<int32_t, 8>{5543, 16000, 6000, 350, 1500, 150, 0, 0}));
            EXPECT_EQ(t.Cost, (std::array<int32_t, 8>{2500, 3000 + 1350, 4000, 200, 1000, 100, 0, 0}));
            ASSERT_EQ(WorkOrders::ListEnd(CurrWo.Parts), 3u);
            std::map<std::string, WorkOrders::WoPartLine> parts;
            for (size_t i = 0; i < 3; ++i) parts[common::TrimNull(CurrWo.Parts[i].StockNumber)] = CurrWo.Parts[i];
            EXPECT_EQ(parts["OIL"].Quantity, 5);
            EXPECT_EQ(parts["OIL"].List, 599);
            EXPECT_EQ(parts["GASKET"].Cost, 600);
            EXPECT_EQ(common::TrimNull(parts["FILTER"].Description), "FILTER PART");
            ASSERT_EQ(WorkOrders::ListEnd(CurrWo.Labor), 2u);
            EXPECT_EQ(CurrWo.Labor[0].Cost, 100000);   // the mechanic's commission rate
            EXPECT_EQ(common::TrimNull(CurrWo.Labor[0].Text[1]), "TURN ROTORS");
            EXPECT_EQ(common::TrimNull(CurrWo.Labor[1].Text[0]), "DIAGNOSIS");
            EXPECT_EQ(CurrWo.Labor[1].Hours, 0);
            ASSERT_EQ(WorkOrders::ListEnd(CurrWo.Sublets), 2u);
            EXPECT_EQ(CurrWo.Sublets[0].Taxable, "Y");
            EXPECT_EQ(CurrWo.Sublets[1].Taxable, "N");
            EXPECT_EQ(CurrWo.Sublets[0].Description.substr(0, 17), "LINE ONE\tLINE TWO");
            ASSERT_EQ(WorkOrders::ListEnd(CurrWo.Waste), 2u);
            EXPECT_EQ(common::TrimNull(CurrWo.Notes[1][0]), "CALL WHEN DONE");
            EXPECT_EQ(common::TrimNull(CurrWo.Notes[2][0]), "");
        } else {
            for (size_t n : {WorkOrders::ListEnd(CurrWo.Parts), WorkOrders::ListEnd(CurrWo.Labor),
                             WorkOrders::ListEnd(CurrWo.Sublets), WorkOrders::ListEnd(CurrWo.Waste)})
                EXPECT_EQ(n, 0u);
        }

        // Its index entry and its archive tag (not archived).
        ASSERT_EQ(OpenIndex().size(), 1u);
        EXPECT_EQ(OpenIndex()[0].WorkorderNumber, 500);
        EXPECT_EQ(OpenIndex()[0].TaxExempt, c.taxId.empty() ? 0 : 1);
        ASSERT_EQ(ArchiveTags().size(), 1u);
        EXPECT_EQ(ArchiveTags()[0].WorkorderNumber, 500);
        EXPECT_EQ(ArchiveTags()[0].ArchiveOffset, -1);
        EXPECT_EQ(NextWoNumber(), 501);

        // Stock and one usage entry per stocked line; GASKET is sold without stock.
        const std::vector<Inventory::UsageRec> usage = Usage();
        if (c.everyLine) {
            EXPECT_EQ(InStock("OIL"), 0);
            EXPECT_EQ(InStock("FILTER"), 18);
            ASSERT_EQ(usage.size(), 2u);
            std::map<std::string, Inventory::UsageRec> byPart;
            for (const Inventory::UsageRec& u : usage) byPart[common::TrimNull(u.Part)] = u;
            EXPECT_EQ(byPart["OIL"].WorkorderNumber, 500);
            EXPECT_EQ(byPart["OIL"].Qty, 5);
            EXPECT_EQ(byPart["OIL"].Retail, 499);
            EXPECT_EQ(byPart["OIL"].Cost, 300);
            EXPECT_EQ(byPart["FILTER"].Qty, 2);
            EXPECT_EQ(byPart["FILTER"].DateOpen, os::Today() + common::DayNumberBase);
            EXPECT_EQ(common::TrimNull(byPart["FILTER"].Customer), "MARLOWE,ADA");
        } else {
            EXPECT_TRUE(usage.empty());
        }

        // The estimate names the order and is completed.
        EXPECT_EQ(Rows("select Comments, Status from Estimates where EstimateNumber = 42"),
                  std::vector<std::string>{"Workorder # 000500 Wants it by noon|3"});
        EXPECT_EQ(w.txtComments.Text(), "Workorder # 000500 Wants it by noon");
    }
}

// ---- Refusals -----------------------------------------------------------------------------------

TEST_F(ConvertTest, EveryRefusalWritesNothingAndTakesNoNumber) {
    AddEveryLine();
    const std::string inventory = Bytes(Inventory::InvTagFileName) + Bytes(Inventory::InvMastFileName);
    const std::string vehicles = Bytes(Vehicles::VehicleFileName);
    struct Refusal {
        const char* name;
        std::function<void()> arrange;   // the options, the password and what the operator does
    };
    auto password = [this](const std::string& typed, bool ok) {
        common::PasswordRec.Password[static_cast<size_t>(common::PwdWorkorders)] = "SECRET";
        ui_.ExpectModal<common::frmEnterPwd>("frmEnterPwd", [=](common::frmEnterPwd& f) {
            EXPECT_EQ(f.Caption, "Enter Workorders Password");
            User::Retype(f.Pwd, typed);
            User::Click(ok ? f.cmdOK : f.cmdCancel);
        });
    };
    auto status = [this](int s) { Exec("update Estimates set Status = ?", {s}); };
    const Refusal refusals[] = {
        {"wrong password", [&] { password("GUESS", true); }},
        {"password cancelled", [&] { password("SECRET", false); }},
        {"Scheduled refused by the options",
         [&] {
             StatusOptions.ScheduledToComplete = "E";
             ui_.ExpectMsgBox("Can not Convert to WO if estimate status is 'Scheduled'", ui::vbOK);
         }},
        {"Arrived refused by the options",
         [&] {
             status(EstArrived);
             StatusOptions.ArrivedToComplete = "E";
             ui_.ExpectMsgBox("Can not Convert to WO if estimate status is 'Arrived'", ui::vbOK);
         }},
        {"Completed",
         [&] {
             status(EstCompleted);
             ui_.ExpectMsgBox("Estimate status of 'Completed' can not be converted to a workorder", ui::vbOK);
         }},
        {"Estimate Only",
         [&] {
             status(EstEstimateOnly);
             ui_.ExpectMsgBox("Estimate status of 'Estimate Only' can not be converted to a workorder", ui::vbOK);
         }},
        {"a past Scheduled estimate, shown as a No-show",
         [&] {
             Exec("update Estimates set SchedDate = ?", {data::Value::Date(os::Today() - 3)});
             ui_.ExpectMsgBox("Estimate status of 'No-show' can not be converted to a workorder", ui::vbOK);
         }},
        {"No at the confirmation", [&] { ui_.ExpectMsgBox(Confirmation(), ui::vbNo); }},
        {"No after a cancelled vehicle dialog",
         [&] {
             ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
             ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) {
                 User::Retype(d.Mileage, "95000");
                 User::Click(d.cmdCancel);
             });
             ui_.ExpectMsgBox("Vehicle update cancelled." + CR + CR + "Do you wish to continue with the conversion?",
                              ui::vbNo);
         }},
        {"customer not on file",
         [&] {
             Exec("update Estimates set CustomerNumber = 999");
             ui_.ExpectMsgBox("The customer of estimate # 000042 is not on file." + CR +
                                  "Choose the estimate's customer before converting it.",
                              ui::vbOK);
         }},
        {"a quantity too large for a workorder line",
         [&] {
             Exec("update Parts set Quantity = 40000 where PartNumber = 'GASKET'");
             ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
             SaveVehicleDialog();
             ui_.ExpectMsgBox([](const ui::Message& m) {
                 EXPECT_EQ(m.Prompt.rfind("Estimate # 000042 can not be converted:" + CR, 0), 0u);
                 EXPECT_NE(m.Prompt.find("No workorder was written."), std::string::npos);
                 return ui::vbOK;
             });
         }},
        {"converted before",
         [&] {
             Exec("update Estimates set Comments = 'Workorder # 000123 Wants it by noon'");
             ui_.ExpectMsgBox("Estimate # 000042 has already been converted to Workorder # 000123.", ui::vbOK);
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Exec("update Estimates set Status = 0, CustomerNumber = ?, Comments = 'Wants it by noon', SchedDate = ?",
             {customer_, data::Value::Date(os::Today())});
        Exec("update Parts set Quantity = 1 where PartNumber = 'GASKET'");
        StatusOptions = StatusOptionsRec{};
        common::PasswordRec = {};
        r.arrange();
        const std::vector<std::string> estimate = Rows("select * from Estimates");
        const std::vector<std::string> rows = Rows("select * from Parts");
        frmMain& w = Open();
        User::Click(w.cmdConvert);
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_EQ(w.MousePointer, ui::vbDefault);
        EXPECT_EQ(Rows("select * from Estimates"), estimate);
        EXPECT_EQ(Rows("select * from Parts"), rows);
        ExpectNothingWritten(inventory);
        EXPECT_EQ(Bytes(Vehicles::VehicleFileName), vehicles);
        main_->Unload();
    }
}

// An In Progress estimate is converted whatever the options say, and stays In Progress with
// "N"; a second conversion is refused; the menu item runs the same command.
TEST_F(ConvertTest, InProgressIsAlwaysConvertedOnceAndTheStatusFollowsTheOption) {
    AddPart(Est, "FILTER", 1, 899, 200);
    Exec("update Estimates set Status = 2");
    StatusOptions.ScheduledToComplete = StatusOptions.ArrivedToComplete = "E";
    StatusOptions.InProgressToComplete = "N";
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    SaveVehicleDialog();
    ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
    ui_.ExpectMsgBox("Estimate status is still 'In Progress'", ui::vbOK);
    User::ChooseMenu(w.mnuConvertToWO);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(Rows("select Status from Estimates"), std::vector<std::string>{"2"});

    ui_.ExpectMsgBox("Estimate # 000042 has already been converted to Workorder # 000500.", ui::vbOK);
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(InStock("FILTER"), 19);
    EXPECT_EQ(OpenIndex().size(), 1u);
    EXPECT_EQ(NextWoNumber(), 501);
}

// "A" asks; No leaves the estimate Scheduled, and says so.
TEST_F(ConvertTest, AskedStatusAnsweredNoStaysAndIsSaid) {
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    SaveVehicleDialog();
    ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbNo);
    ui_.ExpectMsgBox("Estimate status is still 'Scheduled'", ui::vbOK);
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(Rows("select Status from Estimates"), std::vector<std::string>{"0"});
}

// ---- The vehicle --------------------------------------------------------------------------------

TEST_F(ConvertTest, AChangedVehicleIsWrittenOverTheMatchedOneOrAddedToTheCustomer) {
    // Matched by VIN: the change goes over the stored vehicle, the rest of it kept.
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) {
        EXPECT_EQ(d.VIN.Text(), Vin1);
        User::Retype(d.Mileage, "95000");
        User::Click(d.cmdSave);
    });
    ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    ASSERT_TRUE(Vehicles::ReadVehicle(vehicle_));
    EXPECT_EQ(Vehicles::CurrVeh.Mileage, 95000);
    EXPECT_EQ(common::TrimNull(Vehicles::CurrVeh.VComment[0]), "DENT ON LEFT DOOR");
    EXPECT_EQ(Bytes(Vehicles::VehicleFileName).size(), static_cast<size_t>(Vehicles::VehRecSize));
    EXPECT_EQ(Rows("select VehMileage, VehicleLink from Estimates"), std::vector<std::string>{"95000|-1"});
    main_->Unload();

    // Not on file: a new vehicle of the customer, from a blank record (no comment of the
    // vehicle read before), at the head of the chain.
    AddEstimate(43, EstScheduled, Vin9, "LIC9");
    Exec("update Estimates set VehModel = 'Ardent' where EstimateNumber = 43");
    frmMain& w2 = Open(43);
    ui_.ExpectMsgBox(Confirmation(43), ui::vbYes);
    ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) {
        EXPECT_EQ(d.VIN.Text(), Vin9);
        EXPECT_EQ(d.VComment[0].Text(), "");
        User::Retype(d.Mileage, "12000");
        User::Click(d.cmdSave);
    });
    ui_.ExpectMsgBox("Estimate # 000043 is now Workorder # 000501", ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
    User::Click(w2.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(Bytes(Vehicles::VehicleFileName).size(), 2u * Vehicles::VehRecSize);
    Customers::ResetCustomerState();
    Customers::LoadCustomerTags();
    Customers::FindCustTag(customer_);
    ASSERT_TRUE(Customers::ReadCustomer());
    EXPECT_EQ(Customers::CurrCust.Record.FirstVehicle, Vehicles::VehRecSize);
    ASSERT_TRUE(Vehicles::ReadVehicle(Vehicles::VehRecSize));
    EXPECT_EQ(common::TrimNull(Vehicles::CurrVeh.VIN), Vin9);
    EXPECT_EQ(Vehicles::CurrVeh.Mileage, 12000);
    EXPECT_EQ(common::TrimNull(Vehicles::CurrVeh.VComment[0]), "");
    EXPECT_EQ(Vehicles::CurrVeh.NextVehicle, vehicle_);
}

TEST_F(ConvertTest, AnEstimateWithoutYearMakeAndModelConvertsWithoutTheVehicleDialog) {
    Exec("update Estimates set VehYear = '', VehMake = '', VehModel = '', VehVIN = '', VehLic = ''");
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(Bytes(Vehicles::VehicleFileName).size(), static_cast<size_t>(Vehicles::VehRecSize));
}

// ---- Notes past what the work file keeps ----------------------------------------------------------

TEST_F(ConvertTest, NotesPastThirtyAreToldAndTheFirstThirtyKept) {
    for (int n = 1; n <= 33; ++n) AddNote(Est, n, "NOTE " + std::to_string(n));
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    SaveVehicleDialog();
    ui_.ExpectMsgBox("A workorder keeps 30 notes." + CR +
                         "The last 3 of the estimate's notes were not taken into Workorder # 000500.",
                     ui::vbOK);
    ui_.ExpectMsgBox("Estimate # 000042 is now Workorder # 000500", ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    ASSERT_TRUE(WorkOrders::GetNewWoRec(500, "test", true));
    EXPECT_EQ(common::TrimNull(CurrWo.Notes[29][0]), "NOTE 30");
    EXPECT_EQ(common::TrimNull(CurrWo.Notes[30][0]), "");
}

// ---- Failures once the number is taken ------------------------------------------------------------

// A work file that cannot be written: the number is used up, nothing else is written and the
// estimate is not marked, so it can be converted once the trouble is gone.
TEST_F(ConvertTest, AnOrderThatCannotBeWrittenTakesNoStockAndMarksNothing) {
    AddPart(Est, "FILTER", 1, 899, 200);
    const std::string inventory = Bytes(Inventory::InvTagFileName) + Bytes(Inventory::InvMastFileName);
    std::filesystem::create_directory(common::DataDir + "W0000500.pvn");   // in the way of the work file
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    SaveVehicleDialog();
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt.rfind("Estimate # 000042 was not converted." + CR + CR +
                                     "Workorder # 000500 could not be written:" + CR,
                                 0),
                  0u);
        EXPECT_NE(m.Prompt.find("Nothing was taken from stock."), std::string::npos);
        return ui::vbOK;
    });
    User::Click(w.cmdConvert);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(NextWoNumber(), 501);
    EXPECT_TRUE(OpenIndex().empty());
    EXPECT_TRUE(Usage().empty());
    EXPECT_EQ(Bytes(Inventory::InvTagFileName) + Bytes(Inventory::InvMastFileName), inventory);
    EXPECT_EQ(Rows("select Comments, Status from Estimates"), std::vector<std::string>{"Wants it by noon|0"});
}

// An archive tag the operator gave up on: the order is in the index and takes its stock,
// the estimate is marked, and the message says what is missing instead of "is now".
TEST_F(ConvertTest, ACancelledArchiveTagIsToldAndTheOrderStillTakesItsStock) {
    AddPart(Est, "FILTER", 1, 899, 200);
    files::File other = files::File::Open(common::DataDir + WorkOrders::ArchiveTagFileName, files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    frmMain& w = Open();
    ui_.ExpectMsgBox(Confirmation(), ui::vbYes);
    SaveVehicleDialog();
    ui_.ExpectMsgBox("Tag file locked by another user." + CR + "Click Retry to try again, or Cancel to exit.",
                     ui::vbCancel);
    ui_.ExpectMsgBox("Workorder # 000500 was written for estimate # 000042, but:" + CR +
                         "- its archive tag was not written",
                     ui::vbOK);
    ui_.ExpectMsgBox("Change status to 'Completed'?", ui::vbYes);
    User::Click(w.cmdConvert);
    other.Close();
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(OpenIndex().size(), 1u);
    EXPECT_TRUE(ArchiveTags().empty());
    EXPECT_EQ(InStock("FILTER"), 19);
    EXPECT_EQ(Rows("select Comments from Estimates"), std::vector<std::string>{"Workorder # 000500 Wants it by noon"});
}

// ---- Several stations -----------------------------------------------------------------------------

class ConvertStationsTest : public ConvertTest {
protected:
    // Converts estimate `est` in a child process of its own, answering every question Yes
    // (and a held file Retry); exits 0 after "is now Workorder", 1 after a refusal.
    pid_t Station(int32_t est) {
        ResetSchedDatabase();
        files::CloseAll();
        const pid_t pid = fork();
        if (pid != 0) return pid;
        int code = 3;
        try {
            for (int i = 0; i < 200; ++i)
                ui_.ExpectMsgBox([&code](const ui::Message& m) {
                    if (m.Prompt.find(" is now Workorder # ") != std::string::npos) code = 0;
                    // A station that starts only once the other is done finds the estimate
                    // Completed: refused too.
                    if (m.Prompt.find("already been converted") != std::string::npos ||
                        m.Prompt.find(" at another station.") != std::string::npos ||
                        m.Prompt.find("status of 'Completed' can not be converted") != std::string::npos)
                        code = 1;
                    return RetryOrYes(m.Buttons);
                });
            ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) { User::Click(d.cmdSave); });
            PointDatabases();
            frmMain& w = Open(est);
            User::Click(w.cmdConvert);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "station: %s\n", e.what());
            code = 3;
        }
        _exit(code);
    }
    // The operator's answer: Yes to a question, Retry when the system file is held (a loaded
    // machine can hold it past the quiet retries, as at a busy shop), else OK.
    static int RetryOrYes(int buttons) {
        if ((buttons & 7) == ui::vbRetryCancel) return ui::vbRetry;
        return (buttons & 7) == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
    static int Wait(pid_t pid) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ConvertStationsTest, TwoEstimatesAtOnceGetTwoNumbersAndBothTakeTheirStock) {
    AddPart(Est, "FILTER", 3, 899, 200);
    AddEstimate(43, EstScheduled);
    AddPart(43, "FILTER", 4, 899, 200);
    const pid_t a = Station(Est), b = Station(43);
    EXPECT_EQ(Wait(a), 0);
    EXPECT_EQ(Wait(b), 0);
    PointDatabases();
    std::vector<int32_t> numbers;
    for (const WorkOrders::WoTagRec& t : OpenIndex()) numbers.push_back(t.WorkorderNumber);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{500, 501}));
    EXPECT_EQ(NextWoNumber(), 502);
    EXPECT_EQ(InStock("FILTER"), 20 - 3 - 4);
    EXPECT_EQ(Usage().size(), 2u);
}

TEST_F(ConvertStationsTest, OneEstimateAtTwoStationsAtOnceBecomesOneOrder) {
    AddPart(Est, "FILTER", 3, 899, 200);
    const pid_t a = Station(Est), b = Station(Est);
    const int ra = Wait(a), rb = Wait(b);
    EXPECT_EQ(std::min(ra, rb), 0);
    EXPECT_EQ(std::max(ra, rb), 1);
    PointDatabases();
    ASSERT_EQ(OpenIndex().size(), 1u);
    EXPECT_EQ(InStock("FILTER"), 17);
    EXPECT_EQ(Usage().size(), 1u);
    EXPECT_EQ(ConvertedWoNumber(Rows("select Comments from Estimates").at(0)), OpenIndex()[0].WorkorderNumber);
}

// Three stations taking and letting go of one conversion's lock over and over: each take
// holds the lock or finds it held, never fails because another let go (and deleted it) at
// that moment.
TEST_F(ConvertStationsTest, ThreeStationsTakingOneLockNeverFindItMissing) {
    files::CloseAll();
    std::vector<pid_t> stations;
    for (int s = 0; s < 3; ++s) {
        const pid_t pid = fork();
        if (pid == 0) {
            int failed = 0, held = 0;
            for (int take = 0; take < 2000; ++take) {
                try {
                    ConversionLock lock(500);
                    if (lock.Held()) {
                        ++held;
                        lock.Release();
                    }
                } catch (const basic::RuntimeError& e) {
                    if (++failed == 1) std::fprintf(stderr, "station: %s\n", e.what());
                }
            }
            _exit(failed == 0 && held > 0 ? 0 : 1);
        }
        stations.push_back(pid);
    }
    for (const pid_t pid : stations) EXPECT_EQ(Wait(pid), 0);
    EXPECT_TRUE(files::DirAll(common::DataDir + "W*.cnv").empty());
}

// ---- A conversion cut short -----------------------------------------------------------------------

// A station killed right after one of its conversion's writes (or with its work file cut
// short), and then a second conversion and the next start, in either order: one order, its
// stock taken once, the estimate marked, no work file outside the index, and the one that
// settled it says which it did.
class ConvertCrashTest : public ConvertStationsTest {
protected:
    // Exit code of a child: 10 when it finished a conversion cut short, 11 when it undid one,
    // 12 when it met none; 20 + that after a conversion of its own ("is now Workorder").
    pid_t Child(const std::function<void()>& work, int answers = 200) {
        ResetSchedDatabase();
        files::CloseAll();
        const pid_t pid = fork();
        if (pid != 0) return pid;
        int code = 12;
        bool converted = false;
        try {
            for (int i = 0; i < answers; ++i)
                ui_.ExpectMsgBox([&](const ui::Message& m) {
                    if (!told_.empty()) std::ofstream(told_, std::ios::app) << m.Prompt << "\n";
                    if (m.Prompt.find("The conversion has now been finished") != std::string::npos) code = 10;
                    if (m.Prompt.find("The conversion has been undone") != std::string::npos) code = 11;
                    if (m.Prompt.find(" is now Workorder # ") != std::string::npos) converted = true;
                    return RetryOrYes(m.Buttons);
                });
            ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& d) { User::Click(d.cmdSave); });
            PointDatabases();
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            _exit(3);
        }
        _exit(code + (converted ? 20 : 0));
    }
    int SecondConversion() {
        return Wait(Child([this] { User::Click(Open(Est).cmdConvert); }));
    }
    // The next start; what it tells goes to `told` when one is named.
    int NextStart(const std::string& told = "") {
        told_ = told;
        const ScopedTold reset{told_};
        return Wait(Child([] {
            // As a start finds it: the part list's background load only begun.
            inventory::UnloadInvListForm();
            Inventory::ResetInventoryState();
            Inventory::AllocateInvTagCache();
            inventory::InvListForm().Load();
            SettleConversionsAtStart();
        }));
    }
    // The numbers of the orders in the open index.
    std::vector<int32_t> Indexed() {
        std::vector<int32_t> numbers;
        for (const WorkOrders::WoTagRec& t : OpenIndex())
            if (t.WorkorderNumber != 0) numbers.push_back(t.WorkorderNumber);
        return numbers;
    }
    // The part's usage entries of order `wo` that its chain reaches.
    int ChainEntries(const std::string& part, int32_t wo) {
        int32_t master = -1;
        EXPECT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(part)));
        int n = 0;
        Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t) {
            if (Inventory::CurrUsageRec.WorkorderNumber == wo) ++n;
            return true;
        });
        return n;
    }
    struct ScopedTold {
        std::string& told;
        ~ScopedTold() { told.clear(); }
    };
    std::string told_;   // where a child writes the messages it meets, when named

    // `usageRecords`: the records of the usage file, with any a kill left that no chain names.
    void ExpectOneWholeOrder(size_t usageRecords = 2) {
        PointDatabases();
        const std::vector<int32_t> orders = Indexed();
        ASSERT_EQ(orders.size(), 1u);
        const int32_t wo = orders[0];
        EXPECT_TRUE(WorkOrders::GetNewWoRec(wo, "test", false));
        EXPECT_EQ(ConvertedWoNumber(Rows("select Comments from Estimates where EstimateNumber = 42").at(0)), wo);
        EXPECT_TRUE(Rows("select * from Conversions").empty());
        EXPECT_EQ(ArchiveTags().size(), 1u);
        EXPECT_EQ(ArchiveTags().at(0).WorkorderNumber, wo);
        // Stock taken once per part line, on file and along the part's usage chain.
        EXPECT_EQ(InStock("FILTER"), 20 - 3);
        EXPECT_EQ(InStock("OIL"), 5 - 1);
        EXPECT_EQ(ChainEntries("FILTER", wo), 1);
        EXPECT_EQ(ChainEntries("OIL", wo), 1);
        EXPECT_EQ(Usage().size(), usageRecords);
        // Nothing of the conversion left behind: no lock file, and no work file or side copy
        // that the index does not name.
        EXPECT_EQ(files::DirAll(common::DataDir + "*.cnv"), std::vector<std::string>{});
        for (const std::string& name : files::DirAll(common::DataDir + "W*")) {
            if (basic::UCase(name).find(".PVN") != std::string::npos) {
                EXPECT_EQ(basic::UCase(name), basic::UCase(WorkOrders::WoFileName(wo))) << name;
            }
        }
    }
};

// A station killed at random moments of its conversions: whatever stock was taken belongs to
// an order that is in the open index with a work file that reads whole, and after the next
// start the part list's stock is the master's.
TEST_F(ConvertCrashTest, AStationKilledAtRandomNeverLeavesStockWithoutItsOrder) {
    constexpr int Kills = 24;
    std::mt19937 rng(20261217);
    for (int k = 0; k < Kills; ++k) {
        const int32_t est = 100 + k;
        AddEstimate(est, EstScheduled);
        AddPart(est, "FILTER", 1, 899, 200);
        AddPart(est, "OIL", 1, 499, 300);
        const pid_t pid = Station(est);
        timespec pause{0, static_cast<long>(rng() % 400) * 1000000L};
        while (nanosleep(&pause, &pause) != 0) {
        }
        kill(pid, SIGKILL);
        Wait(pid);
    }
    PointDatabases();
    std::map<int32_t, int> ordered;   // FILTER per order in the index
    for (const WorkOrders::WoTagRec& t : OpenIndex()) {
        ASSERT_TRUE(WorkOrders::GetNewWoRec(t.WorkorderNumber, "test", false)) << t.WorkorderNumber;
        for (size_t i = 0; i < WorkOrders::ListEnd(CurrWo.Parts); ++i)
            if (common::TrimNull(CurrWo.Parts[i].StockNumber) == "FILTER") ordered[t.WorkorderNumber] += 1;
    }
    // The movements are what the parts' chains hold: an entry a kill left before its chain
    // named it (zeros, when the kill came between growing the file and writing) was never made.
    int fromStock = 0;
    for (const std::string part : {"FILTER", "OIL"}) {
        int32_t master = -1;
        ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(part)));
        Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t) {
            const int32_t wo = Inventory::CurrUsageRec.WorkorderNumber;
            EXPECT_TRUE(ordered.count(wo)) << "usage of order " << wo << " without it";
            if (part == "FILTER") ++fromStock;
            return true;
        });
    }
    int inOrders = 0;
    for (const auto& [number, n] : ordered) inOrders += n;
    // The master is the stock: a kill between its write and the tag's leaves the tag behind
    // until the next start puts it right.
    EXPECT_LE(20 - MasterStock("FILTER"), inOrders);
    EXPECT_LE(fromStock, inOrders);
    // Some stations finished and some did not: the run did what it checks.
    EXPECT_GT(inOrders, 0);
    NextStart();
    for (const std::string part : {"FILTER", "OIL"}) {
        int32_t master = -1;
        ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(part)));
        EXPECT_EQ(Inventory::CurrTag.InStock, Inventory::CurrMast.QtyInStock) << part;
    }
}

struct CutCase {
    const char* step;        // killed right after it
    bool cutWorkFile;        // and first leaves the work file as a killed write does
    int settled;             // what the station that meets it does: 10 finishes, 11 undoes, 12 none
};


TEST_F(ConvertCrashTest, KilledAtEachWriteGivesOneOrderWithItsStockTakenOnce) {
    const CutCase cases[] = {
        {"lock", false, 12},        {"under way", false, 11},   {"under way", true, 11},
        {"work file", false, 10},   {"index", false, 10},       {"archive tag", false, 10},
        {"part 1", false, 10},      {"part 2", false, 10},      {"mark", false, 12},
    };
    for (const CutCase& c : cases) {
        for (const bool startFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.step) + (c.cutWorkFile ? ", work file cut" : "") +
                         (startFirst ? ", next start first" : ", second conversion first"));
            TearDown();
            SetUp();
            AddPart(Est, "FILTER", 3, 899, 200);
            AddPart(Est, "OIL", 1, 499, 300);
            const std::string step = c.step;
            const bool cut = c.cutWorkFile;
            ConversionSteps.AfterStep = [step, cut](std::string_view reached) {
                if (reached != step) return;
                if (cut) {
                    // A work file begun and cut off, its side copy beside it.
                    const std::string text = WorkOrders::BuildWoText();
                    const std::string path = common::DataDir + "W0000500.pvn";
                    testsupport::WriteFileBytes(path, text.substr(0, text.size() / 3));
                    testsupport::WriteFileBytes(path + ".sav", "");
                    testsupport::WriteFileBytes(path + ".sav.tmp", "");
                }
                raise(SIGKILL);
            };
            const pid_t killed = Station(Est);
            ConversionSteps.AfterStep = nullptr;
            EXPECT_EQ(Wait(killed), -1);
            const bool convertedWhole = std::string(c.step) == "mark";
            if (startFirst) {
                EXPECT_EQ(NextStart(), c.settled);
                // The second conversion converts only what was undone or never begun.
                const int second = SecondConversion();
                EXPECT_EQ(second, convertedWhole || c.settled == 10 ? 12 : 32);
            } else {
                const int second = SecondConversion();
                EXPECT_EQ(second, c.settled + (convertedWhole || c.settled == 10 ? 0 : 20));
                EXPECT_EQ(NextStart(), 12);
            }
            ExpectOneWholeOrder();
        }
    }
}

// A station killed right after each write to the record files that takes the part lines'
// stock (each line's usage entry, the part's master record with its head and stock, its tag,
// the movement's audit), then the next start: each part taken once, its tag and master
// agreeing with its usage chain, and the message naming the parts it took now and those
// taken before the stop.
TEST_F(ConvertCrashTest, KilledAtEachWriteOfThePartLinesTheNextStartTakesEachOnceAndSaysSo) {
    std::set<std::string> seen;   // the states the kills left
    int kills = 0;
    for (int write = 1; write < 40; ++write) {
        SCOPED_TRACE("killed right after write " + std::to_string(write) + " of the part lines");
        TearDown();
        SetUp();
        AddPart(Est, "FILTER", 3, 899, 200);
        AddPart(Est, "OIL", 1, 499, 300);
        ConversionSteps.AfterStep = [write](std::string_view reached) {
            if (reached == "archive tag") {
                WritesSeen = 0;
                KillAtWrite = write;
            }
            if (reached == "part 2") KillAtWrite = 0;
        };
        const pid_t station = Station(Est);
        ConversionSteps.AfterStep = nullptr;
        if (Wait(station) != -1) break;   // past the part lines' last write
        ++kills;
        PointDatabases();
        // What the kill left: the parts whose chain holds the order's entry, and those whose
        // tag disagrees with the master (a kill between the two writes).
        std::vector<std::string> now, before, mended;
        std::string startTold;   // the inventory's start puts a tag behind right first
        for (const auto& [part, qty] : std::vector<std::pair<std::string, int>>{{"FILTER", 3}, {"OIL", 1}}) {
            (ChainEntries(part, 500) == 1 ? before : now).push_back(part + " (" + std::to_string(qty) + ")");
            if (Inventory::CurrTag.InStock != Inventory::CurrMast.QtyInStock) {
                mended.push_back(part);
                startTold = "A stock change of part " + part + " was cut short. Its list entry now agrees with the "
                            "part: " + std::to_string(Inventory::CurrMast.QtyInStock) + " in stock (it showed " +
                            std::to_string(Inventory::CurrTag.InStock) + ").\n";
            }
        }
        seen.insert(std::to_string(before.size()) + " taken" + (mended.empty() ? "" : ", a tag behind"));
        const size_t records = Usage().size();
        auto listed = [](const std::vector<std::string>& items) {
            std::string text;
            for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
            return text;
        };
        std::string stock;
        if (!now.empty()) stock = "Taken from stock now: " + listed(now) + ".";
        if (!before.empty())
            stock += (stock.empty() ? "" : CR) + "Taken from stock before the conversion stopped, and not again: " +
                     listed(before) + ".";

        const std::string told = shop_ + "told.txt";
        EXPECT_EQ(NextStart(told), 10);
        EXPECT_EQ(testsupport::ReadFileBytes(told),
                  startTold + "Estimate # 000042 was being converted to Workorder # 000500 when the conversion stopped (the "
                  "program ended before it was done)." + CR + CR +
                      "The conversion has now been finished: Workorder # 000500 is in the list of open workorders, "
                      "and the estimate is marked converted." + CR + CR + stock + "\n");
        std::filesystem::remove(told);
        ExpectOneWholeOrder(records + now.size());
    }
    // The kills met every state a line can be left in.
    EXPECT_GE(kills, 6);
    EXPECT_EQ(seen, (std::set<std::string>{"0 taken", "1 taken", "1 taken, a tag behind", "2 taken",
                                           "2 taken, a tag behind"}));
}

// Two stations, one rescheduling and one converting the same estimates, round by round at
// the same moment: each estimate and its copy become one order, never two.
TEST_F(ConvertCrashTest, RescheduleRacingConversionGivesOneOrderEachTime) {
    constexpr int Rounds = 1000;
    // The race is in the holds, not on the disk: on a memory file system, where there is one,
    // the rounds' forced writes take seconds instead of minutes.
    std::string inMemory;
    if (std::filesystem::is_directory("/dev/shm")) {
        std::string tmpl = "/dev/shm/racetest.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        inMemory = tmpl;
        std::filesystem::copy(shop_, inMemory, std::filesystem::copy_options::recursive);
        ResetSchedDatabase();
        files::CloseAll();
        shop_ = common::DataDir = inMemory + "/";
        PointDatabases();
    }
    struct RemoveAtEnd {
        std::string dir;
        ~RemoveAtEnd() {
            if (!dir.empty()) testsupport::RemoveFolder(dir);
        }
    } removeAtEnd{inMemory};
    const int32_t day = os::Today();
    const int fp = common::GetSysRec(true);
    common::SysRec.next_estimate_number = 5000;   // the copies' numbers
    common::PutSysRec(fp);
    for (int k = 0; k < Rounds; ++k) {
        AddEstimate(1000 + k, EstScheduled);
        AddPart(1000 + k, "BELT", 1, 1500, 700);   // not stocked: the race is the point
    }
    Exec("update Estimates set VehYear = '', VehMake = '', VehModel = ''");
    // One station's conversion as the command makes it, without the window.
    auto convert = [](int32_t est) {
        LoadEstimate(est);
        if (EstimateRec.Status > EstInProgress || ConvertedWoNumber(EstimateRec.Comments) != 0) return;
        WorkOrders::ClearWo();
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Repair";
        const ConvertedLines lines = FillWoLines(est, EstimateRec.SchedDate);
        WriteConversion(est, basic::Trim(EstimateRec.Comments), lines);
    };
    testsupport::Channel toA, toB;
    auto station = [&](bool rescheduler) {
        return Child([&, rescheduler] {
            for (int k = 0; k < Rounds; ++k) {
                // Both at the start of round k together.
                (rescheduler ? toB : toA).Signal();
                (rescheduler ? toA : toB).Await();
                const int32_t est = 1000 + k;
                if (rescheduler) {
                    LoadEstimate(est);
                    try {
                        WriteReschedule(EstimateRec, day + 1);
                    } catch (const EstimateChanged&) {
                    }
                } else {
                    convert(est);
                }
            }
        }, 4 * Rounds);
    };
    const pid_t a = station(true), b = station(false);
    // A station that ends early leaves its partner waiting at the next round for ever: the
    // first to end stops the other, so the test fails at once.
    int status = 0;
    const pid_t first = waitpid(-1, &status, 0);
    ASSERT_TRUE(first == a || first == b);
    const pid_t other = first == a ? b : a;
    const int firstCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (firstCode != 12) kill(other, SIGKILL);
    EXPECT_EQ(firstCode, 12) << (first == a ? "rescheduler" : "converter");
    EXPECT_EQ(Wait(other), 12) << (first == a ? "converter" : "rescheduler");
    if (firstCode != 12) return;
    PointDatabases();
    // Whatever the reschedule booked is converted afterwards, as the shop would.
    for (const std::string& n : Rows("select EstimateNumber from Estimates where Status = 0 and EstimateNumber >= 5000"))
        convert(std::stoi(n));
    // Each round's estimate was either converted or moved, never both.
    int rescheduledFirst = 0;
    for (const std::string& row :
         Rows("select Status, Comments from Estimates where EstimateNumber between 1000 and 1999")) {
        const bool moved = row.rfind("7|Rescheduled for ", 0) == 0;
        const bool converted = ConvertedWoNumber(row.substr(row.find('|') + 1)) != 0;
        EXPECT_NE(moved, converted) << row;
        rescheduledFirst += moved ? 1 : 0;
    }
    const std::vector<int32_t> orders = Indexed();
    EXPECT_EQ(orders.size(), static_cast<size_t>(Rounds));
    EXPECT_EQ(std::set<int32_t>(orders.begin(), orders.end()).size(), orders.size());
    EXPECT_TRUE(Rows("select * from Conversions").empty());
    // Which side wins the rounds depends on the machine's load (a loaded one lets the
    // reschedule win them all); the split is recorded, the orders above are what must hold.
    RecordProperty("RescheduledFirst", rescheduledFirst);
}

} // namespace
} // namespace scheduler::test
