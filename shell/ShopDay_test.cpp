// shell/ShopDay_test.cpp -- a whole shop day on a new shop, through the program's windows
// with a scripted operator only: the vendor, the parts, a kit, a customer and a vehicle, a
// repair order written up, closed as paid, printed and archived, found again in the
// history, the reminder in the who's-due list and the order in the daily sales; then the
// files are checked. A second copy runs two processes writing orders for one part at once.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <cstdio>
#include <functional>

#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/User.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "customers/Customers.h"
#include "customers/followups/frmWhosDue.h"
#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "customers/frmVehEdit.h"
#include "customers/frmVehList.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvKit.h"
#include "inventory/frmInvKitAdd.h"
#include "inventory/frmInvList.h"
#include "purchasing/frmMarkPOsPaid.h"
#include "purchasing/frmPOEdit.h"
#include "purchasing/frmPOList.h"
#include "purchasing/frmPOStatus.h"
#include "purchasing/frmVendorAdd.h"
#include "purchasing/frmVendorList.h"
#include "receivables/frmDailySales.h"
#include "shell/StartUp.h"
#include "shell/ShopTestFixture.h"
#include "shell/StartUpTestSupport.h"
#include "stores/Customers.h"
#include "stores/FollowUps.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "stores/PoArchive.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmPayMethod.h"
#include "workorders/dialogs/frmPaySplit10.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/dialogs/frmWOCopies.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/history/frmWOHist.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/list/frmWOList.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOStatus.h"
#include "workorders/dialogs/frmWOTotals.h"
#include "workorders/dialogs/frmWOType.h"

namespace shell::test {
namespace {

using namespace common;
using ui::User;

constexpr const char* Shop = "HARBOR STREET AUTO";
constexpr const char* Today = "12/24/2026";

class ShopDayTest : public ShopTest {
protected:
    inline static const NewCustomer Driver{"DRIVER,DANA", "DRIVER",  "4 mill road", "6035550142",
                                           "1FTFW1E50KFA00042", "2019", "HSA 42", "48200"};

    void SetUp() override {
        ShopTest::SetUp();
        std::string error;
        ASSERT_TRUE(CreateDataDir(dir_, error)) << error;
        // What the shop's settings windows would have put in: the company, its tax rates,
        // the checklist and the disclaimer printed under every order.
        const int fp = GetSysRec(true);
        SysRec.company_name = Shop;
        SysRec.company_address = "12 HARBOR STREET";
        SysRec.company_city = "DOVER";
        SysRec.company_state = "NH";
        SysRec.tax_rate = {50000, 0, 50000, 50000};
        SysRec.shop_rate = 6000;
        PutSysRec(fp);
        // The mechanic the employee window would have put on file.
        EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        e.EmpName.resize(32, '\0');
        e.PayInfo.Wage = 2000;
        e.PayInfo.WagePeriod = 1;
        WriteBytes(EmployeeFileName, EncodeEmployee(e));
        WriteBytes("CHECKLST.TXT", "[Brakes]\r\nFront pads\r\n[Tires]\r\nTread\r\n");
        WriteBytes("disclaim.txt", "ALL PARTS ARE WARRANTED FOR 90 DAYS.\r\n");
        settings::SaveSetting("Quorlix", "Settings", "DataDir", DataDir);
    }

    // ---- Step 1: vendor, parts, kit, customer and vehicle --------------------------------

    void AddParts(frmMain& main) {
        ExpectAddPart({"BATT-1", "battery 600cca", "4", {"60.00", "70.00", "80.00", "95.00"}, "15"});
        ExpectAddPart({"PAD-2", "front brake pads", "10", {"20.00", "25.00", "30.00", "40.00"}});
        ExpectAddKit({"KIT-3", "brake service kit", "PAD-2", "2", "40.00", 4});   // two pads at their cost
        main.mnuInventoryMaintenance.Click();
    }

    // ---- Step 2: the purchase order ----------------------------------------------------

    // Purchase Orders: a new order from the vendor for six pads, two received; the other
    // four received later; closed; then marked paid through the Reports command.
    void PurchaseOrder(frmMain& main) {
        ExpectNewPurchaseOrder("gs-100", "120");
        ui_.ExpectModal<purchasing::frmPOEdit>("frmPOEdit", [this](purchasing::frmPOEdit& f) {
            ExpectPoPartLine("PAD-2", "6", "2");
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyF10);
            // The second receipt: the other four of the same line.
            ui_.ExpectModal<purchasing::frmPOList>("frmPOList",
                                                   [](purchasing::frmPOList& l) { User::Click(l.cmdSelect); });
            ui_.ExpectModal<purchasing::frmPOEdit>("frmPOEdit", [this](purchasing::frmPOEdit& e) {
                ExpectPoPartLine("PAD-2", "0", "4");
                User::Key(e, ui::vbKeyF5);
                ui_.ExpectModal<purchasing::frmPOStatus>("frmPOStatus", [](purchasing::frmPOStatus& d) {
                    User::Click(d.optClosed);
                    User::Retype(d.DateClosed, Today);
                    User::Click(d.cmdSave);
                });
                User::Key(e, ui::vbKeyF10, ui::vbCtrlMask);
                ui_.ExpectModal<purchasing::frmPOList>("frmPOList",
                                                       [](purchasing::frmPOList& l) { User::Click(l.cmdClose); });
            });
        });
        main.mnuPurchaseOrders.Click();

        ui_.ExpectModal<purchasing::frmMarkPOsPaid>("frmMarkPOsPaid", [](purchasing::frmMarkPOsPaid& w) {
            User::Type(w.DateStart, Today);
            User::Type(w.DateStop, Today);
            User::Type(w.Comment, "check 5512");
            User::Key(w, ui::vbKeyF8);
            EXPECT_EQ(w.GrandPOCount, 1);
            User::Key(w, ui::vbKeyF10);
            User::Click(w.cmdCancel);
        });
        main.mnuReportsMarkPOsPaid.Click();
    }

    // The order's two receipts as one receiving entry of six, the order archived as paid.
    void PurchaseOrderFilesAgree() {
        const Inventory::InvMastRec pad = Part("PAD-2");
        std::vector<Inventory::RcvLogRec> receipts;
        Inventory::WalkReceiving(pad.RcvHead, [&](int32_t) {
            receipts.push_back(Inventory::CurrRcvRec);
            return true;
        });
        ASSERT_EQ(receipts.size(), 1u);
        EXPECT_EQ(receipts[0].QtyO, 6);
        EXPECT_EQ(receipts[0].QtyR, 6);
        EXPECT_EQ(TrimNull(receipts[0].Vendor), "GRANITE STATE PARTS");
        ASSERT_TRUE(PurchaseOrders::GetOldPoRec(std::to_string(receipts[0].PoNum), true, "test", false));
        EXPECT_EQ(basic::Trim(PurchaseOrders::CurrPo.Status), "PAID");
    }

    // ---- Step 3 and 4: the repair order ------------------------------------------------

    // The order's lines through their dialogs: the battery with its core, the kit of pads,
    // labor with a reminder in 90 days, a sublet, a note and the checklist.
    void WriteUpOrder(workorders::frmWOEdit& w) {
        PickPart("BATT-1");
        SavePartDialog("1");
        SavePartDialog("1", true);   // its core: none in stock
        PickPart("KIT-3");
        ui_.ExpectModal<workorders::frmWOKit>("frmWOKit", [](workorders::frmWOKit& d) {
            User::Retype(d.QuantityUsed, "1");
            User::Key(d, ui::vbKeyF10);
        });
        ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                               [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
        User::Key(w, ui::vbKeyF5);

        ui_.ExpectModal<workorders::frmLabor>("frmLabor", [](workorders::frmLabor& d) {
            User::Retype(d.Hours, "1.5");
            User::Type(d.txtDesc, "replace front pads");
            User::Type(d.Days, "90");
            User::Key(d, ui::vbKeyReturn);
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF6);
        ui_.ExpectModal<workorders::frmSubList>("frmSubList", [](workorders::frmSubList& d) {
            User::Pick(d.POSubletList, 0);
            User::Click(d.cmdSelect);
        });
        ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [](workorders::frmWOExtra& d) {
            User::Type(d.Vendor, "harbor glass");
            User::Type(d.VendorInvoice, "g-1");
            User::Type(d.Cost, "60");
            User::Type(d.Price, "85");
            User::Type(d.Desc[0], "windshield");
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF8);
        ui_.ExpectModal<workorders::frmNotes>("frmNotes", [](workorders::frmNotes& d) {
            User::Type(d.txtDesc, "customer waits");
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF7);
        ui_.ExpectModal<workorders::frmWOChklst>("frmWOChklst", [](workorders::frmWOChklst& d) {
            User::Check(d.List1, 0);
            User::Check(d.List2, 0);
            User::Type(d.Service, "pads replaced");
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF8, ui::vbCtrlMask);
    }

    // The Totals command: the totals, PAID today, split between check and cash.
    void CloseAsPaid(workorders::frmWOEdit& w, int32_t firstCents) {
        ui_.ExpectModal<workorders::frmWOTotals>("frmWOTotals",
                                                 [](workorders::frmWOTotals& d) { User::Key(d, ui::vbKeyF10); });
        ui_.ExpectModal<workorders::frmWOStatus>("frmWOStatus", [](workorders::frmWOStatus& d) {
            User::Click(d.optPaid);
            User::Retype(d.DatePaid, Today);
            User::Key(d, ui::vbKeyF10);
        });
        ui_.ExpectModal<workorders::frmPayMethod>("frmPayMethod", [](workorders::frmPayMethod& d) {
            User::Pick(d.PayMeth, WorkOrders::PayMethodSplit);
            User::Click(d.cmdOK);
        });
        ui_.ExpectModal<workorders::frmPaySplit10>("frmPaySplit10", [firstCents](workorders::frmPaySplit10& d) {
            const int32_t total = WorkOrders::CurrWo.Totals.WorkorderTotal;
            User::Pick(d.PayMeth[0], 2);
            User::Retype(d.PayAmt[0], basic::Format(firstCents / 100.0, "0.00"));
            User::Retype(d.PayDate[0], Today);
            User::Pick(d.PayMeth[1], 1);
            User::Retype(d.PayAmt[1], basic::Format((total - firstCents) / 100.0, "0.00"));
            User::Retype(d.PayDate[1], Today);
            User::Key(d, ui::vbKeyF10);
        });
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
    }

    // Workorders: New, a repair for the customer's vehicle, written up, closed as PAID,
    // printed when asked and archived. Returns the order's number.
    int32_t RepairOrder(frmMain& main) {
        int32_t number = 0;
        ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                               [](workorders::frmWOList& f) { User::Click(f.btnWOListNew); });
        ui_.ExpectModal<workorders::frmWOType>("frmWOType", [](workorders::frmWOType& f) {
            EXPECT_EQ(f.WOTypeList.Text(), "Repair");
            User::Click(f.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, "DRIVER");
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit",
                                                [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) {
            User::Key(l, ui::vbKeyF10);
        });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& v) {
            EXPECT_EQ(v.VIN.Text(), "1FTFW1E50KFA00042");
            User::Click(v.cmdCancel);
        });
        ui_.ExpectModal<workorders::frmWOPricing>("frmWOPricing",
                                                  [](workorders::frmWOPricing& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, &number](workorders::frmWOEdit& w) {
            number = std::stoi(w.workorder_number.Text());
            EXPECT_EQ(basic::Trim(WorkOrders::CurrWo.Vehicle.VIN), "1FTFW1E50KFA00042");
            WriteUpOrder(w);
            CloseAsPaid(w, 10000);
            EXPECT_FALSE(w.Visible());
            // After the save: printed when asked, archived, in no list any more.
            ui_.ExpectMsgBox("Would you like to print this PAID workorder now?", ui::vbYes);
            ui_.ExpectModal<workorders::frmWOCopies>("frmWOCopies", [](workorders::frmWOCopies& f) {
                User::Retype(f.txtCopies, "1");
                User::Click(f.OKButton);
            });
            ui_.ExpectModal<workorders::frmWOList>("frmWOList", [](workorders::frmWOList& f) {
                EXPECT_EQ(f.DataGrid1.RowCount(), 0);
                User::Click(f.btnWOListCancel);
            });
        });
        main.mnuWorkorders.Click();
        return number;
    }

    // A repair order of one part line for the customer's vehicle, saved with OK.
    void PartOrder(frmMain& main, const std::string& part, const std::string& qty) {
        ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                               [](workorders::frmWOList& f) { User::Click(f.btnWOListNew); });
        ui_.ExpectModal<workorders::frmWOType>("frmWOType", [](workorders::frmWOType& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, "DRIVER");
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit",
                                                [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Key(l, ui::vbKeyF10); });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& v) { User::Click(v.cmdCancel); });
        ui_.ExpectModal<workorders::frmWOPricing>("frmWOPricing",
                                                  [](workorders::frmWOPricing& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [this, part, qty](workorders::frmWOEdit& w) {
            PickPart(part);
            SavePartDialog(qty);
            ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                                   [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
            User::Key(w, ui::vbKeyF5);
            User::Key(w, ui::vbKeyF10);
            ui_.ExpectModal<workorders::frmWOList>("frmWOList",
                                                   [](workorders::frmWOList& f) { User::Click(f.btnWOListCancel); });
        });
        main.mnuWorkorders.Click();
    }

    // ---- Step 5 and 6: history, who's due, daily sales -----------------------------------

    void FindInHistory(frmMain& main, int32_t number) {
        ui_.ExpectModal<workorders::frmWOHist>("frmWOHist", [number](workorders::frmWOHist& h) {
            User::Type(h.srchName, "DRIVER");
            User::Click(h.cmdSearch);
            EXPECT_EQ(std::stoi(h.workorder_number.Text()), number);
            EXPECT_EQ(h.status.Text(), "PAID");
            EXPECT_TRUE(h.custname.Locked || !h.custname.Enabled);
            User::Click(h.cmdPrintWO);
            User::Click(h.cmdCancel);
        });
        main.mnuCVMWOHistory.Click();
    }

    std::vector<std::string> WhosDue(frmMain& main, const std::string& date) {
        std::vector<std::string> lines;
        ui_.ExpectModal<customers::frmWhosDue>("frmWhosDue", [date, &lines](customers::frmWhosDue& f) {
            User::Retype(f.StartDate, date);
            User::Retype(f.StopDate, date);
            User::Click(f.cmdUpdate);
            for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuCVMFMWhosDueReport.Click();
        return lines;
    }

    receivables::DailySalesReport DailySales(frmMain& main) {
        receivables::DailySalesReport report;
        ui_.ExpectModal<receivables::frmDailySales>("frmDailySales", [&report](receivables::frmDailySales& f) {
            User::Retype(f.txtDateStart, Today);
            User::Retype(f.txtDateEnd, Today);
            User::Click(f.cmdUpdate);
            report = f.Report();
            User::Key(f, ui::vbKeyEscape);
        });
        main.mnuReportsDailySales.Click();
        return report;
    }

    // ---- Reading the files afterwards --------------------------------------------------

    // What the repair order left in the files, read back through the stores.
    void DayFilesAgree(int32_t number, const std::string& due, int32_t dueSerial,
                       const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after) {
        PurchaseOrderFilesAgree();
        // Stock: six pads received; one battery, its core and one kit of two pads taken, each
        // movement of the repair order with its own usage entry. The core part counts its
        // own stock, none when it was made, less the core taken.
        struct Stock { const char* part; int16_t inStock; int16_t used; };
        for (const Stock& c : {Stock{"BATT-1", 3, 1}, Stock{"BATT-1/C", -1, 1}, Stock{"KIT-3", -1, 1},
                               Stock{"PAD-2", 14, 2}}) {
            SCOPED_TRACE(c.part);
            EXPECT_EQ(Part(c.part).QtyInStock, c.inStock);
            Inventory::InvTagRec onFile;
            ASSERT_TRUE(Inventory::ReadInventoryTag(Inventory::FindInvTag(c.part), onFile));
            EXPECT_EQ(onFile.InStock, c.inStock);
            const auto usage = Usage(c.part);
            ASSERT_EQ(usage.size(), 1u);
            EXPECT_EQ(usage[0].WorkorderNumber, number);
            EXPECT_EQ(usage[0].Qty, c.used);
        }

        // The archive tag and the archived order agree; the open index has no slot for it.
        const std::string tags = ReadBytes(WorkOrders::ArchiveTagFileName);
        ASSERT_EQ(tags.size(), WorkOrders::ArchWoTagRecLen);
        const WorkOrders::ArchWoTagRec tag = WorkOrders::DecodeArchWoTag(tags);
        EXPECT_EQ(tag.WorkorderNumber, number);
        EXPECT_EQ(tag.Status, WorkOrders::StatusPaid);
        EXPECT_EQ(TrimNull(tag.VIN), "1FTFW1E50KFA00042");
        ASSERT_GE(tag.ArchiveOffset, 0);
        ASSERT_TRUE(WorkOrders::GetArchWo(number, tag.ArchiveOffset));
        const WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
        EXPECT_EQ(wo.Status, "PAID");
        EXPECT_EQ(TrimNull(wo.Customer.Lastname), "DRIVER");
        EXPECT_EQ(TrimNull(wo.Vehicle.LicenseNumber), "HSA 42");
        EXPECT_EQ(wo.Totals, tag.Totals);
        EXPECT_EQ(wo.Totals.PaymentMethod, WorkOrders::PayMethodSplit);
        EXPECT_EQ(wo.Totals.SplitAmount[0], 10000);
        EXPECT_EQ(wo.Totals.SplitAmount[0] + wo.Totals.SplitAmount[1], wo.Totals.WorkorderTotal);
        std::vector<std::string> parts;
        for (size_t i = 0; i < WorkOrders::ListEnd(wo.Parts); ++i) parts.push_back(TrimNull(wo.Parts[i].StockNumber));
        EXPECT_EQ(parts, (std::vector<std::string>{"BATT-1", "BATT-1/C", "KIT-3", "PAD-2"}));
        ASSERT_GE(WorkOrders::ListEnd(wo.Labor), 1u);
        EXPECT_EQ(TrimNull(wo.Labor[0].Text[0]), "REPLACE FRONT PADS");
        EXPECT_EQ(wo.Labor[0].Hours, 150);
        EXPECT_EQ(wo.Labor[0].EmployeeNumber, 7);
        ASSERT_GE(WorkOrders::ListEnd(wo.Sublets), 1u);
        EXPECT_EQ(TrimNull(wo.Sublets[0].Vendor), "HARBOR GLASS");
        EXPECT_EQ(wo.Sublets[0].Price, 8500);
        EXPECT_EQ(TrimNull(wo.Notes[0][0]), "CUSTOMER WAITS");
        EXPECT_TRUE(WorkOrders::WoCheckListSet);
        std::vector<std::string> ticked;
        for (const CheckListEntry& e : CheckListTable)
            if (e.Selected) ticked.push_back(e.Text + "=" + e.Value1 + e.Value2);
        EXPECT_EQ(ticked, (std::vector<std::string>{"[Brakes]=", "Front pads=PADS REPLACED"}));
        const std::string index = ReadBytes(WorkOrders::OpenWoFileName);
        for (size_t off = 0; off + WorkOrders::WoTagRecLen <= index.size(); off += WorkOrders::WoTagRecLen)
            EXPECT_NE(WorkOrders::DecodeWoTag(index.substr(off, WorkOrders::WoTagRecLen)).WorkorderNumber, number);
        EXPECT_FALSE(Exists(WorkOrders::WoFileName(number)));

        // The reminder of the labor line.
        const auto reminders = FollowUps::ReadFollowUps();
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_EQ(reminders[0].WorkorderNumber, number);
        EXPECT_EQ(TrimNull(reminders[0].VIN), "1FTFW1E50KFA00042");
        EXPECT_EQ(DateFromFile(reminders[0].DateDueBack), dueSerial) << due;

        // Nothing else: the customers, vehicles, vendors, kits and the rest as they were.
        EXPECT_EQ(Changed(before, after),
                  (std::set<std::string>{"Quorlix.ini", "XVc24000.LOG", "ZRFOLLOW.DAT", "ZRINCTAG.DAT",
                                         "ZRINVENT.DAT", "ZRINVOIC.DAT", "ZRINVTAG.DAT", "ZROPENWO.DAT",
                                         "ZRSYSTEM.DAT", "ZRUSEHST.DAT"}));
    }
};

TEST_F(ShopDayTest, AWholeDayThroughTheWindowsLeavesFilesThatAgree) {
    frmMain& main = Start();
    AddVendor(main, "granite state parts");
    AddParts(main);
    AddCustomerAndVehicle(main, Driver);
    PurchaseOrder(main);

    const auto before = Files();
    printers_.Printed.clear();
    const int32_t number = RepairOrder(main);
    ASSERT_GT(number, 0);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const std::string printed = AllText(printers_.Printed[0]);
    // The shop header, the customer and vehicle block, the lines, the totals box and the
    // disclaimer.
    for (const char* s : {"HARBOR STREET AUTO\n12 HARBOR STREET\n", "DOVER, NH", "DANA DRIVER", "4 MILL ROAD",
                          "1FTFW1E50KFA00042", "HSA 42", "6035550142", "48200",
                          "BATT-1               BATTERY 600CCA                               1     95.00            95.00",
                          "BATT-1/C             CORE: BATTERY 600CCA                         1     15.00            15.00",
                          "KIT-3                BRAKE SERVICE KIT                            1      0.00             0.00",
                          "PAD-2                FRONT BRAKE PADS                             2     40.00            80.00",
                          "000007 REPLACE FRONT PADS", "Followup in 90 days on 03/24/2027", "WINDSHIELD", "85.00",
                          "12/24/2026      Cash    100.00", "12/24/2026   Visa/MC    278.75", "CUSTOMER WAITS",
                          "     Labor       Parts      Sublet       Waste         Tax         Total       Balance\n"
                          "     90.00      190.00       85.00        0.00       13.75        378.75          0.00\n"
                          "ALL PARTS ARE WARRANTED FOR 90 DAYS."})
        EXPECT_NE(printed.find(s), std::string::npos) << s << "\n" << printed;

    printers_.Printed.clear();
    FindInHistory(main, number);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    EXPECT_NE(AllText(printers_.Printed[0]).find(basic::Format(number, "000000")), std::string::npos);

    // The reminder is due 90 days after today.
    const int32_t dueSerial = static_cast<int32_t>(basic::DateSerial(2026, 12, 24)) + 90;
    const std::string due = basic::Format(dueSerial, "mm/dd/yyyy");
    const std::vector<std::string> reminders = WhosDue(main, due);
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0].substr(0, 11), "DRIVER,DANA");
    EXPECT_NE(reminders[0].find(basic::Format(number, "000000")), std::string::npos);
    EXPECT_NE(reminders[1].find("REPLACE FRONT PADS"), std::string::npos);

    const receivables::DailySalesReport sales = DailySales(main);
    // One order of 378.75 with 13.75 tax, received as 100.00 cash and 278.75 by card.
    EXPECT_EQ(sales.Tot.WoCount, 1);
    EXPECT_EQ(sales.Tot.WoTotalTot, 37875);
    EXPECT_EQ(sales.Tot.TaxTot, 1375);
    EXPECT_EQ(sales.Tot.RecvdTot, 37875);
    std::vector<int64_t> paid;
    for (int64_t amount : sales.Tot.PayAmtTot)
        if (amount != 0) paid.push_back(amount);
    std::sort(paid.begin(), paid.end());
    EXPECT_EQ(paid, (std::vector<int64_t>{10000, 27875}));
    EXPECT_TRUE(std::any_of(sales.Lines.begin(), sales.Lines.end(), [&](const std::string& l) {
        return l.find(basic::Format(number, "000000")) != std::string::npos;
    }));
    const auto after = Files();
    DayFilesAgree(number, due, dueSerial, before, after);
}

// The same shop, and two running copies writing orders for the same part at the same
// time: the stock ends with every order's movement and each order has its usage entry.
TEST_F(ShopDayTest, TwoCopiesWritingOrdersForOnePartAtOnceEndWithTheRightStock) {
    constexpr int OrdersEach = 4;
    // Real waits for the stores' retries while the other copy holds a file (the test
    // clock alone would let them give up at once): each wait on the test clock also passes
    // in real time. The day stays the test's, so no midnight comes during the run.
    os::SetClockAdvanceHook([](int64_t from, int64_t to) { std::this_thread::sleep_for(std::chrono::milliseconds(to - from)); });
    struct HookCleared {
        ~HookCleared() { os::SetClockAdvanceHook({}); }
    } hookCleared;
    frmMain& main = Start();
    AddVendor(main, "granite state parts");
    AddParts(main);
    AddCustomerAndVehicle(main, Driver);

    const pid_t child = ::fork();
    if (child == 0) {
        // The second copy: its own file handles and locks.
        files::CloseAll();
        int code = 2;
        try {
            for (int i = 0; i < OrdersEach; ++i) PartOrder(main, "PAD-2", "1");
            code = ::testing::Test::HasFailure() || !ui_.Failures().empty() || !ui_.Leftover().empty() ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "second copy: %s\n", e.what());
        }
        ::_exit(code);
    }
    for (int i = 0; i < OrdersEach; ++i) PartOrder(main, "PAD-2", "1");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(Part("PAD-2").QtyInStock, 10 - 2 * OrdersEach);
    Inventory::InvTagRec onFile;
    ASSERT_TRUE(Inventory::ReadInventoryTag(Inventory::FindInvTag("PAD-2"), onFile));
    EXPECT_EQ(onFile.InStock, 10 - 2 * OrdersEach);
    std::set<int32_t> orders;
    for (const Inventory::UsageRec& u : Usage("PAD-2")) {
        EXPECT_EQ(u.Qty, 1);
        orders.insert(u.WorkorderNumber);
    }
    EXPECT_EQ(orders.size(), 2u * OrdersEach);
    std::set<int32_t> onIndex;
    const std::string index = ReadBytes(WorkOrders::OpenWoFileName);
    for (size_t off = 0; off + WorkOrders::WoTagRecLen <= index.size(); off += WorkOrders::WoTagRecLen)
        onIndex.insert(WorkOrders::DecodeWoTag(index.substr(off, WorkOrders::WoTagRecLen)).WorkorderNumber);
    EXPECT_EQ(onIndex, orders);
}

} // namespace
} // namespace shell::test
