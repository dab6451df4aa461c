// Tests of a new shop and of the demo shop: both start to the main window without a single
// message, and the demo shop reads back through the stores with every link holding.
#include "shell/DemoShop.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "common/Amounts.h"
#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/settings/Settings.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "shell/ShopTestFixture.h"
#include "shell/StartUp.h"
#include "shell/StartUpTestSupport.h"
#include "common/SystemRecords.h"
#include "stores/Customers.h"
#include "stores/InvKits.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "customers/frmMakeModel.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOType.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/list/frmWOList.h"
#include "workorders/list/mnuWorkorders.h"
#include "payroll/PayCalc.h"
#include "payroll/PayrollReport.h"
#include "payroll/W2Figures.h"
#include "payroll/Zelmprwh.h"
#include "payroll/frmRecPayroll.h"
#include "receivables/LateCharges.h"
#include "receivables/OnAcctPlainReads.h"
#include "stores/Payroll.h"
#include "tools/InvTagRepair.h"
#include "common/MakeModelRec.h"

namespace shell::test {

using namespace common;

namespace {

// A fixed day keeps the results independent of the clock. Other tests lean on it: the payroll
// window is given the same date as text, and the scheduler's estimates are measured from it. It is
// a Thursday, so the seven days on either side hold weekends the estimates must avoid.
int32_t Today24Dec() { return static_cast<int32_t>(basic::DateSerial(2026, 12, 24)); }

// Shared base of the demo shop tests. DataDir is joined straight to file names, so it ends in a
// separator, while the tests that need several shops side by side make them in subdirectories of
// dir_.
class ShellDemoShopTest : public ShellEnvTest {
protected:
    // The stores keep their caches and current records in globals such as CustTagCache and
    // CurrCust. They are reset while the test's environment still stands, so the next test does
    // not start with this shop's records.
    void TearDown() override {
        ResetStoreStates();
        ShellEnvTest::TearDown();
    }

    // CreateDataDir has to run first, because FillDemoShop fills the files it makes. Without demo
    // the directory holds only those files, so a test that needs the sentinel tag calls
    // StartNewShop itself. The ASSERT macros return from this helper only: after a failure the
    // calling test is marked failed but goes on.
    void MakeShop(const std::string& dir, bool demo, uint32_t seed = 7) {
        std::string error;
        ASSERT_TRUE(CreateDataDir(dir, error)) << error;
        if (demo) {
            ASSERT_TRUE(FillDemoShop(dir, seed, Today24Dec(), error)) << error;
        }
    }

    void StartsWithoutAMessage(bool demo) {
        MakeShop(DataDir, demo);
        // Main gets an empty argument, so the directory is put in the settings before it runs.
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
        Main("");
        ASSERT_TRUE(MainWindow() && MainWindow()->Visible());
        // The streamed text is evaluated only when the expectation fails, which means there is at
        // least one message, so front() is not called on an empty list.
        EXPECT_TRUE(ui_.Messages().empty()) << ui_.Messages().front().Prompt;
    }
};

TEST_F(ShellDemoShopTest, ANewShopReachesTheMainWindowWithoutAMessage) { StartsWithoutAMessage(false); }

TEST_F(ShellDemoShopTest, TheDemoShopReachesTheMainWindowWithoutAMessage) { StartsWithoutAMessage(true); }

// Walks the shop file by file in the direction the links point: customers to vehicles, order tags
// to work files and archive, part tags to masters, kit and purchase order to parts. Later steps
// use what earlier ones collected, such as customerNumbers and the list of open orders.
TEST_F(ShellDemoShopTest, EveryLinkOfTheDemoShopHoldsWhenReadBackThroughTheStores) {
    MakeShop(DataDir, true);
    GetSysRec(false);

    // Customers, and each one's vehicle chain to its end.
    ASSERT_TRUE(Customers::LoadCustomerTags());
    ASSERT_EQ(Customers::CustTagCount(), DemoCustomers);
    int vehicles = 0;
    std::set<int32_t> customerNumbers;
    int fp = Vehicles::OpenVehicleForRead();
    ASSERT_NE(fp, -1);
    for (int32_t i = 0; i < Customers::CustTagCount(); ++i) {
        const int32_t number = Customers::CustTagCache[static_cast<size_t>(i)].CustomerNumber;
        customerNumbers.insert(number);
        // FindCustTag yields an index, and one not below the tag count means not found. It must
        // come before ReadCustomer, which takes no argument and reads the customer just found.
        ASSERT_LT(Customers::FindCustTag(number), Customers::CustTagCount());
        ASSERT_TRUE(Customers::ReadCustomer());
        EXPECT_EQ(Customers::CurrCust.Record.CustomerNumber, number);
        EXPECT_EQ(Customers::CurrCust.Tag.NameKey.Str(), Customers::NameKeyOf(Customers::CurrCust.Record));
        int32_t off = Customers::CurrCust.Record.FirstVehicle;
        int steps = 0;
        // The bound stops a chain that runs in a circle. A sound chain has at most 70 vehicles, so
        // after 71 steps the loop gives up with off still not -1, and the check after it reports
        // the customer instead of the test hanging.
        for (; off != -1 && steps <= DemoVehicles; ++steps) {
            ASSERT_TRUE(Vehicles::ReadVehicle(off, fp)) << "customer " << number << " offset " << off;
            EXPECT_EQ(Vehicles::CurrVeh.CustomerNumber, number);
            // ReadVehicle replaces CurrVeh, so the link has to be taken after the read and before
            // the next one. An offset of -1 ends the chain.
            off = Vehicles::CurrVeh.NextVehicle;
        }
        EXPECT_EQ(off, -1) << "the chain of customer " << number << " does not end";
        EXPECT_GE(steps, 1);
        vehicles += steps;
    }
    CloseFile(fp);
    // Each chain has at least one vehicle and together they must make 70 for 50 customers, so a
    // chain cut short shows up here even though it ends properly.
    EXPECT_EQ(vehicles, DemoVehicles);
    EXPECT_EQ(static_cast<int>(customerNumbers.size()), DemoCustomers);

    // Open orders: every used index slot names a work file that holds its order.
    std::map<int, int> openKinds;   // type code * 10 + status code -> count
    std::vector<WorkOrders::WoTagRec> open;
    {
        int wf = WorkOrders::OpenActiveWOForReading();
        WorkOrders::WoTagRec tag;
        // ReadActiveWO returns true when there is nothing more to read, hence the negated
        // condition. The offset counts bytes and moves one tag length at a time. A slot whose
        // order number is 0 is unused and is passed over, not taken as the end. The tags are
        // collected first so that the file is closed before the editor opens orders.
        for (int64_t at = 0; !WorkOrders::ReadActiveWO(wf, at, tag); at += WorkOrders::WoTagRecLen)
            if (tag.WorkorderNumber != 0) open.push_back(tag);
        CloseFile(wf);
    }
    for (const auto& tag : open) {
        EXPECT_TRUE(files::FileExists(DataDir + tag.FileName)) << tag.FileName;
        // Loads the order into CurrWo, which the checks below compare with its index tag. The
        // editor is opened without being handed an order number, so this load has to come first.
        ASSERT_TRUE(WorkOrders::GetNewWoRec(tag.WorkorderNumber, "", false)) << tag.WorkorderNumber;
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, tag.WorkorderNumber);
        EXPECT_TRUE(customerNumbers.count(tag.CustomerNumber));
        EXPECT_GT(WorkOrders::ListEnd(WorkOrders::CurrWo.Parts), 0u);
        EXPECT_EQ(WorkOrders::CurrWo.Totals, tag.Totals);
        if (tag.Status == WorkOrders::StatusOpen) {
            // Opened in the editor, an open order has nothing to recalculate.
            ui::HeadlessBackend ui;
            workorders::frmWOEdit editor;
            editor.Load();
            editor.Form_Activate();
            EXPECT_FALSE(editor.Changed) << "order " << tag.WorkorderNumber << " was recalculated";
            editor.Unload();
        }
        // One number stands for the pair of type and status: type 2 with status 1 is counted under
        // 21. The pairs stay apart as long as status codes are below 10.
        ++openKinds[tag.Type * 10 + tag.Status];
    }
    // operator[] gives 0 for a kind that was never counted, so a missing kind fails the comparison
    // instead of throwing.
    EXPECT_GE(openKinds[WorkOrders::WoTypeCode("Repair") * 10 + WorkOrders::StatusOpen], 2);
    EXPECT_GE(openKinds[WorkOrders::WoTypeCode("Estimate") * 10 + WorkOrders::StatusOpen], 2);
    EXPECT_GE(openKinds[WorkOrders::WoTypeCode("Repair") * 10 + WorkOrders::StatusOnAcct], 2);

    // The archive: one tag per order ever made; every archived one's offset reads its order.
    int archived = 0, tags = 0;
    {
        int af = WorkOrders::OpenArchWOForReading("test");
        WorkOrders::ArchWoTagRec tag;
        std::vector<WorkOrders::ArchWoTagRec> all;
        for (int64_t at = 0; !WorkOrders::ReadArchWO(af, at, tag); at += WorkOrders::ArchWoTagRecLen)
            all.push_back(tag);
        CloseFile(af);
        for (const auto& t : all) {
            ++tags;
            // A negative offset marks an order that has a tag here but no text in the archive yet.
            // The totals below rest on this: each tag belongs either to an open order or to an
            // archived one.
            if (t.ArchiveOffset < 0) continue;
            ++archived;
            ASSERT_TRUE(WorkOrders::GetArchWo(t.WorkorderNumber, t.ArchiveOffset)) << t.WorkorderNumber;
            EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, t.WorkorderNumber);
            EXPECT_TRUE(WorkOrders::CurrWo.Status == "PAID" || WorkOrders::CurrWo.Status == "CLOSED");
        }
    }
    EXPECT_EQ(tags, static_cast<int>(open.size()) + archived);
    EXPECT_GE(archived, 3);
    // Order numbers start at 1 and leave no gaps, so with 12 tags the next number must be 13. A
    // demo order added without moving the system record's counter on fails here.
    EXPECT_EQ(SysRec.next_workorder_number, tags + 1);

    // Parts: each tag agrees with its master record; each core part is there.
    Inventory::AllocateInvTagCache();
    // Each call loads a further batch and returns true once the cache is complete, so the loop
    // needs no body. InvTagCount and FindInvTag are used only after that.
    for (int32_t added = 0; !Inventory::LoadInvTagBlocks(1000, added);) {
    }
    int cores = 0, withCore = 0, sentinels = 0;
    LoadDepartments();
    const std::set<std::string> departments(DeptNames.begin(), DeptNames.end());
    for (int32_t i = 0; i < Inventory::InvTagCount; ++i) {
        int32_t master = -1;
        // Reads tag i and its master into CurrTag and CurrMast and sets master to the record
        // number used. The two references below name those globals, so they are good only until
        // the next ReadInventory.
        ASSERT_TRUE(Inventory::ReadInventory(master, i));
        const auto& t = Inventory::CurrTag;
        const auto& m = Inventory::CurrMast;
        SCOPED_TRACE(t.StockNumber);
        EXPECT_EQ(t.StockNumber, m.StockNumber);
        EXPECT_EQ(t.Description, m.Description);
        EXPECT_EQ((std::array<int32_t, 4>{t.Pricing0, t.Pricing1, t.Pricing2, t.Pricing3}), m.Pricing);
        // Looking the number up must lead back to the same tag. If two tags shared a stock number,
        // the lookup would give one index for both and one of them would fail.
        EXPECT_EQ(Inventory::FindInvTag(t.StockNumber), i);
        if (t.StockNumber.ends_with("/C")) {
            // A core part counts its own stock, in its tag as in its master.
            ++cores;
            // Drops the two characters "/C" to get the part the core belongs to: "AB-10/C" gives
            // "AB-10", which must be on file itself.
            const std::string part = t.StockNumber.substr(0, t.StockNumber.size() - 2);
            ASSERT_GE(Inventory::FindInvTag(part), 0);
            EXPECT_EQ(t.InStock, m.QtyInStock);
            EXPECT_EQ(m.Department, "CORES");
        } else if (TrimNull(t.StockNumber) == Inventory::SentinelStockNumber) {
            ++sentinels;   // the tag rebuild's first record, at its own master
            EXPECT_EQ(i, 0);
            EXPECT_EQ(master, 0);
        } else {
            EXPECT_EQ(t.InStock, m.QtyInStock);
            EXPECT_TRUE(departments.count(m.Department)) << m.Department;
        }
        if (m.HasACore == 1) ++withCore;
    }
    EXPECT_EQ(sentinels, 1);
    // Core parts and the sentinel come on top of DemoParts. With 40 cores, for example, the cache
    // holds 341 tags, and 341 - 40 - 1 = 300. The kit's own tag is counted among the 300.
    EXPECT_EQ(Inventory::InvTagCount - cores - sentinels, DemoParts);
    EXPECT_GT(withCore, 0);
    // Together with the lookup of each core's part above, equal counts tie the HasACore flags to
    // the "/C" records: a part flagged without its core record, or the reverse, puts them out of
    // step.
    EXPECT_EQ(cores, withCore);

    // The kit names parts that are on file.
    Inventory::InvKitRec kit;
    ASSERT_GE(Inventory::ReadInvKit("DM-KIT1", kit, -1), 0);
    int kitLines = 0;
    for (const std::string& line : kit.KitLines) {
        // A kit line is cut at its first null character and then at " (", which leaves the part
        // number: "DM-100 (2)" gives "DM-100". When either mark is absent, find returns npos and
        // substr keeps the whole text. Lines left blank are unused places in the kit and are not
        // counted.
        std::string part = line.substr(0, line.find('\0'));
        part = part.substr(0, part.find(" ("));
        if (TrimNull(part).empty()) continue;
        ++kitLines;
        EXPECT_GE(Inventory::FindInvTag(part), 0) << part;
    }
    EXPECT_EQ(kitLines, 3);
    EXPECT_GE(Inventory::FindInvTag("DM-KIT1"), 0);

    // Vendors, and the open purchase order of one of them.
    Vendors::LoadVendors();
    EXPECT_EQ(Vendors::VendorCount, DemoVendors);
    ASSERT_TRUE(PurchaseOrders::GetNewPoRec(1, "", false));
    EXPECT_EQ(PurchaseOrders::CurrPo.Status, "OPEN");
    EXPECT_GE(Vendors::FindVendor(PurchaseOrders::CurrPo.Vendor.VendorName), 0);
    for (const auto& line : PurchaseOrders::CurrPo.Parts) {
        // An empty place and the entry "done" carry no part number, so there is nothing to look up
        // for them.
        if (line.PartNumber.empty() || line.PartNumber == "done") continue;
        EXPECT_GE(Inventory::FindInvTag(TrimNull(line.PartNumber)), 0) << line.PartNumber;
    }
}

// Checks what a clerk would miss at once in a shop whose links are all sound: company details,
// rates, paid mechanics, known makes and valid VINs. Texts go through TrimNull first, so that the
// padding of a stored field does not count as content.
TEST_F(ShellDemoShopTest, TheDemoShopIsAShopAClerkCanWorkIn) {
    MakeShop(DataDir, true);

    // The company on every invoice, its tax rates and markups.
    GetSysRec(false);
    EXPECT_EQ(TrimNull(SysRec.company_name), "Demoville Auto Repair");
    EXPECT_FALSE(TrimNull(SysRec.company_address).empty());
    EXPECT_FALSE(TrimNull(SysRec.company_city).empty());
    EXPECT_FALSE(TrimNull(SysRec.company_phone1).empty());
    EXPECT_EQ(SysRec.tax_rate, DemoTaxRates);
    EXPECT_GT(SysRec.tax_rate[0], 0);
    EXPECT_EQ(SysRec.markups, DemoMarkups);

    // Three mechanics, each paid so that labor has a cost.
    LoadEmployees();
    int mechanics = 0;
    for (const EmployeeRec& e : EmployeeTable) {
        // Places in the employee table with no positive number hold no employee and are left out
        // of the count.
        if (e.EmpNumber <= 0) continue;
        ++mechanics;
        EXPECT_FALSE(TrimNull(e.EmpName).empty());
        // One of the two periods is enough: a mechanic may be paid by wage or by commission. The
        // half-year payroll test below falls back on the commission period in the same way when
        // the wage period is 0.
        EXPECT_TRUE(e.PayInfo.WagePeriod != 0 || e.PayInfo.CommissionPeriod != 0) << e.EmpName;
    }
    EXPECT_EQ(mechanics, DemoMechanics);

    // Every vehicle's make and model is in the makes list; every VIN is a valid one.
    LoadMakes();
    std::set<std::pair<std::string, std::string>> models;
    // Make and model are kept as a pair, so a model that exists only under another make does not
    // pass for a match.
    for (const ModelEntry& m : ModelTable) models.insert({TrimNull(m.MakeName), TrimNull(m.ModelName)});
    ASSERT_TRUE(Customers::LoadCustomerTags());
    int fp = Vehicles::OpenVehicleForRead();
    int vehicles = 0;
    for (int32_t i = 0; i < Customers::CustTagCount(); ++i) {
        ASSERT_LT(Customers::FindCustTag(Customers::CustTagCache[static_cast<size_t>(i)].CustomerNumber),
                  Customers::CustTagCount());
        ASSERT_TRUE(Customers::ReadCustomer());
        // The loop's step reads CurrVeh, which the ReadVehicle in the body has just filled. The
        // read therefore has to stay in the body ahead of anything that could replace CurrVeh.
        for (int32_t off = Customers::CurrCust.Record.FirstVehicle; off != -1; off = Vehicles::CurrVeh.NextVehicle) {
            ASSERT_TRUE(Vehicles::ReadVehicle(off, fp));
            ++vehicles;
            const Vehicles::VehRec& v = Vehicles::CurrVeh;
            EXPECT_TRUE(models.count({TrimNull(v.Make), TrimNull(v.Model)})) << v.Make << " " << v.Model;
            const std::string vin = TrimNull(v.VIN);
            ASSERT_EQ(vin.size(), 17u);
            // The letters I, O and Q are not used in VINs, because they are easily taken for 1 and
            // 0.
            EXPECT_EQ(vin.find_first_of("IOQ"), std::string::npos) << vin;
            EXPECT_EQ(TrimNull(Vehicles::CleanVin(vin, true)), vin);   // read back as written
            // Index 8 is the ninth character. The check-digit rule gives that position the weight
            // 0, so the digit can be worked out from the complete VIN, with the digit already in
            // it.
            EXPECT_EQ(vin[8], VinCheckDigit(vin)) << vin;
        }
    }
    CloseFile(fp);
    EXPECT_EQ(vehicles, DemoVehicles);

    // A paid order names its payment method in its text; the disclaimer and System.ini are
    // there; the open purchase order carries its invoice total.
    EXPECT_NE(testsupport::ReadFileBytes(DataDir + WorkOrders::ArchiveFileName).find("PaymentMethod=Visa/MC"),
              std::string::npos);
    EXPECT_TRUE(files::FileExists(DataDir + "disclaim.txt"));
    EXPECT_TRUE(files::FileExists(DataDir + "System.ini"));
    ASSERT_TRUE(PurchaseOrders::GetNewPoRec(1, "", false));
    EXPECT_EQ(PurchaseOrders::CurrPo.Totals.POInputTotal, PurchaseOrders::CurrPo.Totals.POTotal);
    // Two totals of 0 would also be equal, so the amount itself is checked as well.
    EXPECT_GT(PurchaseOrders::CurrPo.Totals.POInputTotal, 0);
}

// The demo's orders are written as the program writes its own: an open order opened and
// left with OK keeps every byte of its work file and index entry, and an archived order's
// text is the one its work file would have held.
TEST_F(ShellDemoShopTest, TheDemoShopsOrdersAreUnchangedByOkWithoutAChange) {
    MakeShop(DataDir, true);
    GetSysRec(false);
    WorkOrders::FillNameTables();
    std::vector<std::pair<WorkOrders::WoTagRec, int32_t>> open;
    {
        int wf = WorkOrders::OpenActiveWOForReading();
        WorkOrders::WoTagRec tag;
        int32_t recNo = 1;
        // The record number counts slots from 1 and moves on for unused ones too, because it
        // stands for a place in the file: the tag at offset 2 * WoTagRecLen is record 3 even if
        // slot 2 is empty.
        for (int64_t at = 0; !WorkOrders::ReadActiveWO(wf, at, tag); at += WorkOrders::WoTagRecLen, ++recNo)
            if (tag.WorkorderNumber != 0) open.push_back({tag, recNo});
        CloseFile(wf);
    }
    ASSERT_GE(open.size(), 5u);
    for (const auto& [tag, recNo] : open) {
        SCOPED_TRACE(tag.WorkorderNumber);
        const std::string name = DataDir + TrimNull(tag.FileName);
        // Both files are read before the editor opens, and again for each order, so a difference
        // is reported under the order whose OK caused it.
        const std::string workFile = testsupport::ReadFileBytes(name);
        const std::string index = testsupport::ReadFileBytes(DataDir + WorkOrders::OpenWoFileName);
        // EditChosenWo takes no argument: the chosen order is passed in CurrWoTag and
        // CurrWoTagRecNo, which must belong together. The handler for the editor has to be set
        // before the call, because the modal window runs inside it.
        WorkOrders::CurrWoTag = tag;
        WorkOrders::CurrWoTagRecNo = recNo;
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit",
                                               [](workorders::frmWOEdit& f) { ui::User::Click(f.OKButton); });
        workorders::EditChosenWo();
        EXPECT_EQ(testsupport::ReadFileBytes(name), workFile);
        EXPECT_EQ(testsupport::ReadFileBytes(DataDir + WorkOrders::OpenWoFileName), index);
    }

    const std::string archive = testsupport::ReadFileBytes(DataDir + WorkOrders::ArchiveFileName);
    int archived = 0;
    int af = WorkOrders::OpenArchWOForReading("test");
    std::vector<WorkOrders::ArchWoTagRec> tags;
    WorkOrders::ArchWoTagRec t;
    for (int64_t at = 0; !WorkOrders::ReadArchWO(af, at, t); at += WorkOrders::ArchWoTagRecLen) tags.push_back(t);
    CloseFile(af);
    for (const auto& tag : tags) {
        if (tag.ArchiveOffset < 0) continue;
        ++archived;
        ASSERT_TRUE(WorkOrders::GetArchWo(tag.WorkorderNumber, tag.ArchiveOffset));
        // Built from CurrWo, which GetArchWo has just filled. Only text.size() bytes from the
        // order's offset are compared, since other orders may follow in the same archive file.
        const std::string text = WorkOrders::BuildWoText();
        EXPECT_EQ(archive.substr(static_cast<size_t>(tag.ArchiveOffset), text.size()), text) << tag.WorkorderNumber;
    }
    EXPECT_GE(archived, 3);
    EXPECT_EQ(ui_.Leftover(), "");
}

// The demo shop's first payroll withholds FICA, Medicare and federal tax, and an order on
// account past its net days is charged: its constants, withholding brackets and late-charge
// rate are not 0.
TEST_F(ShellDemoShopTest, TheDemoShopRunsAFirstPayrollAndLateCharges) {
    MakeShop(DataDir, true);
    GetSysRec(false);
    LoadEmployees();
    // The handler is only registered here; it runs inside the modal Show below. An ASSERT in it
    // leaves the handler, not the test, and the checks on the payroll file after Show then tell
    // whether an entry was written.
    ui_.ExpectModal<payroll::frmRecPayroll>("frmRecPayroll", [this](payroll::frmRecPayroll& w) {
        int jesse = -1;
        // The mechanic is looked up by name without regard to case, so the test does not depend on
        // the order of the list.
        for (int k = 0; k < w.EmpList.ListCount(); ++k)
            if (basic::UCase(w.EmpList.List(k)).find("JESSE") != std::string::npos) jesse = k;
        ASSERT_GE(jesse, 0);
        ui::User::Pick(w.EmpList, jesse);
        EXPECT_EQ(w.Period.Text(), "Weekly");
        EXPECT_EQ(w.Exemptions.Text(), "2 Exemptions, Married");
        ui::User::Focus(w.PayrollDate);
        ui::User::Type(w.PayrollDate, "12/24/2026");
        ui::User::Key(w, ui::vbKeyReturn);
        ui::User::Type(w.HoursWorked, "37.5");
        ui::User::Key(w, ui::vbKeyReturn);
        // 900.00 for 37.5 hours is a wage of 24.00 an hour. FICA at 6.2 % is 55.80 and Medicare at
        // 1.45 % is 13.05.
        EXPECT_EQ(w.GrossPay.Text(), "900.00");
        EXPECT_EQ(w.FICADeduction.Text(), "55.80");
        EXPECT_EQ(w.MedicareDeduction.Text(), "13.05");
        // Worked backwards, 15.76 is 10 % of 157.60, and 900.00 - 577.00 - 157.60 leaves 165.40
        // for the two allowances, or 82.70 each. A change to the demo's withholding brackets or
        // payroll constants changes this figure.
        EXPECT_EQ(w.FedWHDeduction.Text(), "15.76");   // 10 % of 900.00 less two allowances over 577.00
        // The answer has to be waiting before F10 is pressed, because the question comes up while
        // that key is being handled.
        ui_.ExpectMsgBox("Print Payroll Stub?", ui::vbNo);
        ui::User::Key(w, ui::vbKeyF10);
        ui::User::Key(w, ui::vbKeyEscape);
    });
    payroll::frmRecPayroll form;
    form.Show(ui::vbModal);
    form.Unload();
    const std::string entries = testsupport::ReadFileBytes(DataDir + Payroll::PayrollFileName);
    // The file being exactly one record long shows that F10 saved the entry once and that leaving
    // with Escape added nothing.
    ASSERT_EQ(entries.size(), Payroll::PayrollRecLen);
    Payroll::PayrollRec entry = Payroll::DecodePayroll(entries);
    int32_t federal = 0, state = 0, local = 0;
    // Works out the withholding again from the stored entry. The result is in cents, so 1576 must
    // match the 15.76 the window showed.
    payroll::Zelmprwh(payroll::CompanyState(), entry, federal, state, local);
    EXPECT_EQ(entry.GrossPay, 90000);
    EXPECT_EQ(entry.FICA, 5580);
    EXPECT_EQ(entry.Medicare, 1305);
    EXPECT_EQ(federal, 1576);

    // The orders on account are 12 and 20 days old: ten net days make both late.
    receivables::LateList late = receivables::BuildLateList(10);
    std::vector<int32_t> customers;
    for (const auto& c : late.Customers) customers.push_back(c.CustomerNumber);
    ASSERT_GE(late.Wos.size(), 2u);
    int charged = 0;
    for (const receivables::LateLine& line : receivables::ListLateCustomers(late, customers))
        if (line.Wo >= 0) {
            // The rate is in millionths, so 15000 on a balance of 20000 cents comes to 300 cents.
            EXPECT_EQ(line.Charge, receivables::LateCharge(late.Wos[static_cast<size_t>(line.Wo)].Balance,
                                                           DemoLateChargePercent));
            charged += line.Charge > 0;
        }
    EXPECT_GE(charged, 2);
    EXPECT_EQ(ui_.Leftover(), "");
}

// Half a year of the demo mechanics' payrolls, recorded as the window records them (overtime
// some weeks, additional amounts some weeks): the payroll report's whole text and the W-2
// figures are the ones recorded from the routine that decoded each entry whole and ran the
// withholding routine on it.
TEST_F(ShellDemoShopTest, TheDemoShopsPayrollReportAndW2FiguresAreTheRecordedOnes) {
    MakeShop(DataDir, true);
    GetSysRec(false);
    LoadEmployees();
    FillPayPeriodTables();   // as the start does: overtime from 40 hours a week
    const std::vector<Payroll::PayTabRec> table = Payroll::ReadPayTab();
    const std::string state = payroll::CompanyState();
    for (int week = 0; week < 26; ++week) {
        // The pay dates are Fridays, from 2 January to 26 June 2026, so the 26 weeks fall within a
        // single tax year and the report's range takes in all of them.
        const int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 1, 2)) + 7 * week;
        const std::string date = basic::Format(static_cast<double>(serial), "mm/dd/yyyy");
        for (int32_t i = 0; i < static_cast<int32_t>(EmployeeTable.size()); ++i) {
            const EmployeeRec& e = EmployeeTable[static_cast<size_t>(i)];
            Payroll::PayrollRec rec;
            rec.EmpNumber = e.EmpNumber;
            // A mechanic without a wage period is paid by the commission period.
            rec.PayPeriod = e.PayInfo.WagePeriod ? e.PayInfo.WagePeriod : e.PayInfo.CommissionPeriod;
            rec.TaxInfo = SysRec.tax_record;
            rec.PayInfo = e.PayInfo;
            payroll::PayBoxes boxes;
            boxes.PayrollDate = date;
            // The hours run from 32.25 to 47.25 and differ by week and mechanic. In week 0 they
            // are 32.25, 35.25 and 38.25, all without overtime; in week 1 the third mechanic has
            // 32 + 13, or 45.25, which is over 40. The recorded figures below depend on this
            // formula.
            boxes.HoursWorked = std::to_string(32 + (week * 7 + i * 3) % 16) + ".25";
            boxes.HourlyRate = CentsText(e.PayInfo.Wage);
            boxes.Salary = "0";
            boxes.CommissionOnAmount = std::to_string(900 + 37 * week) + ".40";
            // The deductions fall on different mechanics and weeks, so that a figure put in the
            // wrong column or on the wrong employee changes the totals. The additional federal and
            // state amounts meet in week 0 and otherwise come in separate weeks; a blank box
            // stands for none.
            boxes.InsuranceDeduction = i == 1 ? "12.50" : "0";
            boxes.SavingsDeduction = week % 4 == 0 ? "20.00" : "0";
            boxes.UniformDeduction = i == 0 ? "3.75" : "0";
            boxes.AdditionalFederal = week % 5 == 0 ? "10.00" : "";
            boxes.AdditionalState = week % 7 == 0 ? "2.50" : "";
            std::string error;
            // The order matters: CalcPay fills rec from the boxes, NetPayStep works on that
            // result, and only then is the entry recorded. The additional amounts are stored
            // separately, by employee number and date, so both calls must use the same date.
            ASSERT_TRUE(payroll::CalcPay(rec, e.PayInfo.MaritalStatus, boxes, table, state, error)) << error;
            const payroll::NetPayFigures figures = payroll::NetPayStep(rec, boxes, state);
            int32_t offset = -1;
            ASSERT_EQ(Payroll::RecordPayroll(rec, i, offset), Payroll::Recorded::Saved);
            ASSERT_TRUE(Payroll::StorePayrollExtras(e.EmpNumber, date, figures.Additional[0], figures.Additional[1],
                                                    figures.Additional[2]));
        }
    }
    payroll::PayrollReport report;
    report.EmpIndex = -1;
    report.StartDay = payroll::TaxYearRangeOf(2026).TaxYearFirstDay;
    report.StopDay = payroll::TaxYearRangeOf(2026).TaxYearLastDay;
    report.StartText = "01/01/2026";
    report.StopText = "12/31/2026";
    report.CompanyName = SysRec.company_name;
    report.CompanyState = state;
    // Loaded after all the entries are stored, since the additional amounts are kept apart from
    // the payroll records.
    report.Extras = payroll::LoadPayExtras();
    report.Build();
    std::string text;
    for (const std::string& line : report.Lines) text += line + "\n";
    payroll::W2Year year = payroll::ReadW2Year(payroll::TaxYearRangeOf(2026));
    const auto totals = payroll::SumEveryEmployee(year, state);
    std::string w2;
    for (const EmployeeRec& e : EmployeeTable) {
        const payroll::W2EmpTotals& t = totals.at(e.EmpNumber);
        w2 += std::to_string(e.EmpNumber) + ": " + std::to_string(t.GrossTotal) + " " + std::to_string(t.FicaTotal) + " " +
              std::to_string(t.MedicareTotal) + " " + std::to_string(t.WithholdingTotal[0]) + " " +
              std::to_string(t.WithholdingTotal[1]) + " " + std::to_string(t.WithholdingTotal[2]) + " " +
              std::to_string(t.Savings401KTotal) + "\n";
    }
    uint64_t digest = 14695981039346656037ULL;
    // Each character is mixed in by xor and a multiplication that wraps at 64 bits, so the digest
    // depends on the order of the text as well as its content. The cast keeps characters above 127
    // from being sign-extended into the upper bits.
    for (const char c : text) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // The line count comes first because it says more than a digest when the report changes. An
    // intended change to the report's text, or to the demo's pay data, means recording these
    // values anew.
    EXPECT_EQ(report.Lines.size(), 122u);
    EXPECT_EQ(digest, 18209396596723935097ULL);
    // The amounts are cents summed over 26 weeks: the first mechanic's 3017078 is 30,170.78 gross,
    // and 187058 is the FICA on it.
    EXPECT_EQ(w2, "1: 3017078 187058 43744 233373 0 0 0\n"
                  "2: 2533500 157077 36735 60326 0 0 0\n"
                  "3: 1240239 76895 17985 46894 0 0 0\n");
    EXPECT_EQ(ui_.Leftover(), "");
}

// The demo shop's orders on account as the receivables windows read them from the entries'
// bytes: the same lines, figures and customers as decoding every entry whole gave.
TEST_F(ShellDemoShopTest, TheDemoShopsReceivablesAreWhatDecodingEveryEntryGave) {
    MakeShop(DataDir, true);
    GetSysRec(false);
    ASSERT_TRUE(Customers::LoadCustomerTags());
    int32_t today = Today24Dec();
    const receivables::DayRange range{-1, DateToFile(today)};
    receivables::AgeingReport report;
    // The report is built in two steps: the first finds the customers with orders in the range,
    // and ListAgeing then writes the lines and totals for the customers it is given. Here it gets
    // all of them, in the order found.
    receivables::SelectAgeingOrders(report, range);
    const receivables::plain::Ageing whole = receivables::plain::AgeingOf(range, {}, true);
    std::vector<int32_t> met;
    for (const receivables::AgeingCustomer& c : report.Customers) met.push_back(c.CustomerNumber);
    ASSERT_EQ(met, whole.Customers);
    ASSERT_GE(met.size(), 2u);
    receivables::ListAgeing(report, met, true);
    EXPECT_EQ(report.Lines.Strings(), whole.Lines);
    EXPECT_EQ(report.GrandTotal, whole.GrandTotal);
    // A total that is not zero shows that the two reports agree on real amounts and not merely on
    // having nothing to list.
    EXPECT_NE(report.GrandTotal, receivables::Buckets{});

    const std::vector<receivables::StatementCust> want = receivables::plain::StatementList(range);
    // The statement list can be reached in two ways, from the range directly or from orders
    // already read for it. Both must give the same customers in the same order.
    for (const std::vector<receivables::StatementCust>& list :
         {receivables::LoadStatementList(range), receivables::StatementListOf(receivables::ReadOnAcctInRange(range))}) {
        // The sizes are asserted first, because the loop uses one index for both lists.
        ASSERT_EQ(list.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(receivables::plain::Fields(list[i]), receivables::plain::Fields(want[i])) << i;
    }

    const receivables::OnAcctWos wos = receivables::LoadOnAcctWos(), all = receivables::plain::PaymentOrders();
    ASSERT_EQ(wos.Customers.size(), all.Customers.size());
    for (size_t i = 0; i < all.Customers.size(); ++i)
        EXPECT_EQ(receivables::plain::Fields(wos.Customers[i]), receivables::plain::Fields(all.Customers[i]));
    ASSERT_EQ(wos.Wos.size(), all.Wos.size());
    for (size_t i = 0; i < all.Wos.size(); ++i) {
        EXPECT_EQ(receivables::plain::Fields(wos.Wos[i]), receivables::plain::Fields(all.Wos[i]));
        EXPECT_EQ(receivables::PayWoLine(wos.Wos[i]), receivables::PayWoLine(all.Wos[i]));
    }
}

// The tools' tag rebuild writes the sentinel first: a new shop and the demo shop start with
// it, so that after a rebuild their part lists show the parts they showed before.
TEST_F(ShellDemoShopTest, ATagRebuildListsTheSamePartsOnANewShopAndTheDemo) {
    // Cuts a tag file into records and returns their stock numbers sorted, so two files can be
    // compared by the parts they list, whatever the order. Equal numbers are kept, so a part
    // listed twice still shows.
    auto numbers = [](const std::string& tags) {
        std::vector<std::string> out;
        for (size_t at = 0; at + Inventory::InvTagRecLen <= tags.size(); at += Inventory::InvTagRecLen)
            out.emplace_back(Inventory::TagStockNumber(std::string_view(tags).substr(at, Inventory::InvTagRecLen)));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::string plain = dir_ + "/new", demo = dir_ + "/demo";
    MakeShop(plain, false);
    std::string error;
    // MakeShop without demo stops after CreateDataDir, so the plain shop still needs its sentinel.
    // The demo shop below gets its own from FillDemoShop.
    ASSERT_TRUE(StartNewShop(plain, error)) << error;
    MakeShop(demo, true);
    for (const std::string& shop : {plain, demo}) {
        SCOPED_TRACE(shop);
        const std::string tags = testsupport::ReadFileBytes(shop + "/" + Inventory::InvTagFileName);
        const std::string masters = testsupport::ReadFileBytes(shop + "/" + Inventory::InvMastFileName);
        ASSERT_GE(tags.size(), Inventory::InvTagRecLen);
        tools::TagRebuildCounts counts;
        const std::string rebuilt = tools::BuildInvTags(masters, counts);
        EXPECT_EQ(numbers(rebuilt), numbers(tags));
        EXPECT_EQ(counts.Duplicates, 0);
        // Every figure the part list shows is the rebuild's: each tag is the one a rebuild
        // of its master writes, the core parts' stock included.
        ASSERT_EQ(rebuilt.size(), tags.size());
        for (size_t at = 0; at < tags.size(); at += Inventory::InvTagRecLen) {
            const auto mine = Inventory::DecodeInvTag(std::string_view(tags).substr(at, Inventory::InvTagRecLen));
            const auto theirs = Inventory::DecodeInvTag(std::string_view(rebuilt).substr(at, Inventory::InvTagRecLen));
            SCOPED_TRACE(mine.StockNumber);
            EXPECT_EQ(mine.InStock, theirs.InStock);
            EXPECT_EQ(tags.substr(at, Inventory::InvTagRecLen), rebuilt.substr(at, Inventory::InvTagRecLen));
        }
    }
    // A new shop's tag file is one record long, the sentinel and nothing else.
    EXPECT_EQ(testsupport::ReadFileBytes(plain + "/" + Inventory::InvTagFileName),
              Inventory::EncodeInvTag(Inventory::SentinelTag()));
    // Started once: a second start writes nothing.
    const std::string masters = testsupport::ReadFileBytes(demo + "/" + Inventory::InvMastFileName);
    ASSERT_TRUE(StartNewShop(demo, error)) << error;
    EXPECT_EQ(testsupport::ReadFileBytes(demo + "/" + Inventory::InvMastFileName), masters);
}

// A shop's own files hold only the makes it entered: a new shop's makes file is empty and
// stays so when started again; the demo shop has its own made-up makes, each once, with models.
TEST_F(ShellDemoShopTest, ANewShopStartsWithoutVehicleMakesAndTheDemoWithItsOwn) {
    const std::string plain = dir_ + "/new";
    MakeShop(plain, false);
    std::string error;
    ASSERT_TRUE(StartNewShop(plain, error)) << error;
    ASSERT_TRUE(StartNewShop(plain, error)) << error;
    // Existence is checked separately, so that the empty text below stands for an empty file and
    // not for a missing one.
    EXPECT_TRUE(std::filesystem::exists(plain + "/ZRMAKMOD.DAT"));
    EXPECT_EQ(testsupport::ReadFileBytes(plain + "/ZRMAKMOD.DAT"), "");

    MakeShop(DataDir, true);
    // The table is a global that may still hold makes from an earlier load; it is cleared so that
    // the names checked come from this shop's file.
    MakeTable.clear();
    LoadMakes();
    std::vector<std::string> names;
    for (const MakeEntry& m : MakeTable) names.push_back(m.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"AVENZA", "BRONTEL", "CORVALIS", "DUNMARK", "ESTRAVO"}));
    EXPECT_FALSE(ModelTable.empty());
}

TEST(VinCheckDigit, FollowsTheCheckDigitRule) {
    // The weighted sum is 351, and 351 = 31 * 11 + 10. A remainder of 10 is written as X.
    EXPECT_EQ(VinCheckDigit("1M8GDM9AXKP042788"), 'X');   // the rule's own worked example
    // Each 1 counts as its position's weight. The weights add up to 89, and 89 = 8 * 11 + 1, so
    // the digit is 1.
    EXPECT_EQ(VinCheckDigit("11111111111111111"), '1');
}

// Shops a and b are made one after the other in the same process, so this also shows that nothing
// the stores still hold from the first one gets into the second.
TEST_F(ShellDemoShopTest, TheSameSeedMakesTheSameShop) {
    const std::string a = dir_ + "/a", b = dir_ + "/b", c = dir_ + "/c";
    MakeShop(a, true, 3);
    MakeShop(b, true, 3);
    MakeShop(c, true, 4);
    int compared = 0;
    for (const auto& e : std::filesystem::directory_iterator(a)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(testsupport::ReadFileBytes(a + "/" + name), testsupport::ReadFileBytes(b + "/" + name)) << name;
        ++compared;
    }
    // Guards against the loop passing because it found few files or none to compare.
    EXPECT_GT(compared, 30);
    // One file that depends on the seed is enough to show that the seed is used.
    EXPECT_NE(testsupport::ReadFileBytes(a + "/ZRCSTDAT.DAT"), testsupport::ReadFileBytes(c + "/ZRCSTDAT.DAT"));
}

TEST_F(ShellDemoShopTest, TheSchedulerHasAFortnightOfEstimatesInEveryStatus) {
    MakeShop(DataDir, true);
    data::Connection db;
    db.Open(DataDir + "XVSched.mdb");
    // The lines are counted in subqueries so that an estimate without labor or parts still comes
    // back, with a count of 0 that fails below. A join would silently drop it.
    data::Recordset rs = db.Execute(
        "SELECT EstimateNumber, SchedDate, Status, CustomerNumber, VehMake, "
        "(SELECT COUNT(*) FROM Labors l WHERE l.EstimateNumber = e.EstimateNumber) AS Lines, "
        "(SELECT COUNT(*) FROM Parts p WHERE p.EstimateNumber = e.EstimateNumber) AS PartLines FROM Estimates e");
    std::set<int> statuses;
    int estimates = 0;
    ASSERT_TRUE(Customers::LoadCustomerTags());
    for (; !rs.IsEOF(); rs.MoveNext(), ++estimates) {
        const int32_t day = static_cast<int32_t>(rs["SchedDate"].DateSerial());
        // With 24 December as today, the dates may run from 17 to 31 December.
        EXPECT_LE(std::abs(day - Today24Dec()), 7);
        EXPECT_NE(basic::Weekday(day), basic::vbSunday);
        EXPECT_NE(basic::Weekday(day), basic::vbSaturday);
        statuses.insert(rs["Status"].Integer());
        EXPECT_GE(rs["Lines"].Long(), 1);
        EXPECT_EQ(rs["PartLines"].Long(), 1);
        EXPECT_FALSE(basic::Trim(rs["VehMake"].Text()).empty());
        EXPECT_LT(Customers::CustTagIndex(rs["CustomerNumber"].Long()), Customers::CustTagCount());
    }
    EXPECT_GE(estimates, 20);
    EXPECT_EQ(statuses.size(), 10u);
    GetSysRec(false);
    // The first estimate is number 1, so after 20 estimates the next number would be 21.
    EXPECT_EQ(SysRec.next_estimate_number, 1 + estimates); // numbered from the system record
}

// ---- A vehicle on a new shop, whose makes file is empty ------------------------------------

class NewShopVehicleTest : public ShopTest {
protected:
    void SetUp() override {
        // The base goes first, since dir_ is used right after it. When an ASSERT fails here, the
        // body of the test is not run.
        ShopTest::SetUp();
        std::string error;
        ASSERT_TRUE(CreateDataDir(dir_, error)) << error;
        ASSERT_TRUE(StartNewShop(dir_, error)) << error;
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
    }

    // Customer Maintenance: a new customer typed in and saved, then opened again and a new
    // vehicle added from its Vehicles button, the editor worked by `vehicle`.
    void NewCustomerWithVehicle(frmMain& main, const std::function<void(customers::frmVehEdit&)>& vehicle) {
        // NewOrder later searches for FIRSTCAR, so the name key typed here has to begin with it.
        AddCustomerAndVehicle(main, {"FIRSTCAR,FRAN", "FIRSTCAR", "1 first street", "", "", "", "", ""}, vehicle);
    }

    // Workorders New for the customer's vehicle, saved with OK as it opens. Its number.
    int32_t NewOrder(frmMain& main) {
        // The windows are announced in the order they will open, and nothing opens until the menu
        // click at the end. That click runs the whole chain and returns when the last window is
        // closed, so number is set by then and the reference to it stays good.
        int32_t number = 0;
        ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                               [](workorders::frmWOList& f) { User::Click(f.btnWOListNew); });
        ui_.ExpectModal<workorders::frmWOType>("frmWOType", [](workorders::frmWOType& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, "FIRSTCAR");
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Key(l, ui::vbKeyF10); });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& v) { User::Click(v.cmdCancel); });
        ui_.ExpectModal<workorders::frmWOPricing>("frmWOPricing",
                                                  [](workorders::frmWOPricing& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, &number](workorders::frmWOEdit& w) {
            number = std::stoi(w.workorder_number.Text());
            // The list of orders comes back once the editor closes. Its second answer is set from
            // inside the editor, before F10, and cancels the list so that the menu click can
            // return.
            ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                                   [](workorders::frmWOList& f) { User::Click(f.btnWOListCancel); });
            User::Key(w, ui::vbKeyF10);
        });
        main.mnuWorkorders.Click();
        return number;
    }

    // The vehicle on file (the shop's only one), and as its order's work file holds it.
    Vehicles::VehRec OnFile() {
        const std::string vehicles = ReadBytes("ZRVEHICL.DAT");
        EXPECT_EQ(vehicles.size() % Vehicles::VehRecSize, 0u);
        // With less than one whole record the subtraction below would wrap around, so an empty
        // vehicle is returned and the caller's comparisons fail instead. Otherwise the last record
        // of the file is read.
        if (vehicles.size() < Vehicles::VehRecSize) return {};
        return Vehicles::DecodeVehRec(std::string_view(vehicles).substr(vehicles.size() - Vehicles::VehRecSize));
    }
    // Reads the vehicle back from the order's work file and not from the vehicle file, so a test
    // can tell what the order itself kept.
    Vehicles::VehRec OnOrder(int32_t number) {
        Vehicles::VehRec v;
        EXPECT_TRUE(WorkOrders::GetWoVehicle(WorkOrders::WoFileName(number), v));
        return v;
    }
};

// The editor opens with nothing to choose and saves the vehicle without a make; the order
// written for it keeps the vehicle.
TEST_F(NewShopVehicleTest, AVehicleIsSavedWithoutAMakeAndItsOrderKeepsIt) {
    frmMain& main = Start();
    NewCustomerWithVehicle(main, [](customers::frmVehEdit& v) {
        EXPECT_EQ(v.Make.ListCount(), 0);
        EXPECT_EQ(v.Make.Text(), "");
        EXPECT_EQ(basic::Trim(v.Model.Text()), "");
        User::Retype(v.VIN, "1FTFW1E50KFA00042");
        User::Retype(v.Year, "2019");
        User::Retype(v.Mileage, "48200");
        User::Key(v, ui::vbKeyF10);
    });
    const Vehicles::VehRec saved = OnFile();
    EXPECT_EQ(TrimNull(saved.Make), "");
    EXPECT_EQ(TrimNull(saved.Model), "");
    EXPECT_EQ(TrimNull(saved.VIN), "1FTFW1E50KFA00042");
    EXPECT_EQ(TrimNull(saved.Year), "2019");

    const int32_t number = NewOrder(main);
    const std::string text = ReadBytes(WorkOrders::WoFileName(number));
    EXPECT_NE(text.find("[Vehicle]"), std::string::npos);
    const Vehicles::VehRec kept = OnOrder(number);
    EXPECT_EQ(TrimNull(kept.VIN), "1FTFW1E50KFA00042");
    EXPECT_EQ(TrimNull(kept.Year), "2019");
    EXPECT_EQ(TrimNull(kept.Make), "");
    // Saving a vehicle without a make must not add a blank entry to the makes file.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), "");
}

// Insert in the Make box, then in the Model box: the makes-and-models window adds what the
// clerk types and the editor selects it; the vehicle is saved with it.
TEST_F(NewShopVehicleTest, AMakeAndModelAddedByInsertAreSelectedAndSaved) {
    frmMain& main = Start();
    NewCustomerWithVehicle(main, [this](customers::frmVehEdit& v) {
        EXPECT_EQ(v.Make.ListCount(), 0);
        // The handler is set before Insert is pressed, because the window opens and closes while
        // the key is being handled. It starts blank here, as there is no make to hand over; the
        // second time it must show the make just added.
        ui_.ExpectModal<customers::frmMakeModel>("frmMakeModel", [](customers::frmMakeModel& w) {
            EXPECT_EQ(w.txtMake.Text(), "");
            User::Retype(w.txtMake, "DUNMORE");
            User::Click(w.cmdAddMake);
            User::Click(w.cmdClose);
        });
        // The same key serves both boxes, so the focus decides whether Insert is meant for the
        // make or the model.
        User::Focus(v.Make);
        User::Key(v, ui::vbKeyInsert);
        EXPECT_EQ(v.Make.ListCount(), 1);
        EXPECT_EQ(v.Make.Text(), "DUNMORE");
        ui_.ExpectModal<customers::frmMakeModel>("frmMakeModel", [](customers::frmMakeModel& w) {
            EXPECT_EQ(w.txtMake.Text(), "DUNMORE");
            User::Retype(w.txtModel, "WAGON");
            User::Click(w.cmdAddModel);
            User::Click(w.cmdClose);
        });
        User::Focus(v.Model);
        User::Key(v, ui::vbKeyInsert);
        EXPECT_EQ(v.Make.Text(), "DUNMORE");
        EXPECT_EQ(v.Model.Text(), "WAGON");
        EXPECT_TRUE(v.cmdSave.Enabled);
        User::Retype(v.VIN, "2HGFC2F59LH500077");
        User::Key(v, ui::vbKeyF10);
    });
    const Vehicles::VehRec saved = OnFile();
    EXPECT_EQ(TrimNull(saved.Make), "DUNMORE");
    EXPECT_EQ(TrimNull(saved.Model), "WAGON");
    // Cleared and loaded again so that the checks see what was written to the file, not what the
    // windows left in memory.
    MakeTable.clear();
    LoadMakes();
    ASSERT_EQ(MakeTable.size(), 1u);
    EXPECT_EQ(MakeTable[0].Name, "DUNMORE");
    ASSERT_EQ(ModelTable.size(), 1u);
    EXPECT_EQ(basic::Trim(ModelTable[0].ModelName), "WAGON");

    const Vehicles::VehRec kept = OnOrder(NewOrder(main));
    EXPECT_EQ(TrimNull(kept.Make), "DUNMORE");
    EXPECT_EQ(TrimNull(kept.Model), "WAGON");
}

} // namespace
} // namespace shell::test
