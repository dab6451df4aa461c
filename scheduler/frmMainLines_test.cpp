// The main window's estimate lines driven by a scripted operator: labor, canned labor and its
// kit, stock parts with their disposal fees and cores, kits, non-stocked parts, changes and
// removals, with the rows, the list lines, the totals and the day's hours checked after each
// step; the note, sublet, waste and checklist commands.
#include "scheduler/frmMain.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/EnvTestSupport.h"
#include "common/Fatal.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedTestFixture.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmEstFollowup.h"
#include "scheduler/frmEstNotes.h"
#include "scheduler/frmEstSublets.h"
#include "settings/frmCanLaborList.h"
#include "stores/FollowUps.h"
#include "stores/InvKits.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/InvPartFiles.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/dialogs/frmWOPart.h"

namespace scheduler::test {
namespace {

using ui::User;

// The main window without the program's start: the estimate's day shown, its detail view up.
class LinesMain : public frmMain {
protected:
    // Takes the place of the real window's load step, setting just the state the line commands
    // need here: the start date, which statuses count toward a day's hours, and the ten status
    // filters ticked so that no estimate is filtered out of the view.
    void Form_Load() override {
        StartedDate = common::TodayText();
        StatusCountsHours.fill(true);
        // Hours of estimates in these three states stay out of the day's total. The test that sets
        // Status to 9 depends on this table, because Form_Load fills it before an estimate is
        // loaded.
        StatusCountsHours[EstCancelled] = StatusCountsHours[EstRescheduled] = StatusCountsHours[EstEstimateOnly] = false;
        for (int k = 0; k < 10; ++k) mnuShowStat[k].Checked = true;
        Move(0, 0, 11700, 8100);
    }
    // Leaves the cancel argument untouched, so TearDown can unload the window without a question
    // or the real window's closing steps.
    void Form_Unload(bool&) override {}
};

// Gives each test a fresh data directory, one estimate, one employee and a small inventory. A test
// first queues the answers to the dialogs it expects, then clicks; the click runs the whole chain
// of modal windows before it returns. Results are then read back both from the window and straight
// from the database file.
class MainLinesTest : public common::test::EnvTest {
protected:
    // The order matters: global state is reset first, the data directory is created before the
    // database in it is opened, and the system record and the estimate are in place before a test
    // opens the window.
    void SetUp() override {
        EnvTest::SetUp();
        common::ResetDatabase();
        ResetSchedDatabase();
        SetUpSchedulerProgram();
        common::EndThrowsForTests = true;
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(common::DataDir, error)) << error;
        common::OpenDatabase();
        // The value returned here goes back to PutSysRec below; the fields of the shared
        // common::SysRec changed in between are what gets stored.
        const int fp = common::GetSysRec(true);
        // Money is held in whole cents, so 9000 is the 90.00 an hour that the list lines show.
        common::SysRec.shop_rate = 9000;
        common::SysRec.tax_rate = {0, 0, 0, 0};
        // The percentage is scaled by 10000 per percent. For labor of 13500 cents the surcharge is
        // 13500 * 100000 / 1000000 = 1350, the 13.50 checked in the labor test.
        common::SysRec.labor_surcharge_percent = 100000;   // 10 % of the labor
        common::SysRec.parts_surcharge_percent = 0;
        common::SysRec.surcharge_description = "SHOP SUPPLIES";
        // With 'N' the surcharge is kept as a row of the Waste table, which is where Surcharge()
        // looks for it.
        common::SysRec.surcharge_is_sublet = 'N';
        common::PutSysRec(fp);
        Customers::ResetCustomerState();
        // The checklist table is shared by the whole process; emptying it keeps entries of an
        // earlier test out of this one.
        common::CheckListTable.clear();
        workorders::LaborDlgOk = false;
        PointDatabases();
        // Status 0 is one whose hours count, and customer 0 has no record, which is why the notes
        // window shows CUSTOMER,UNKNOWN. Tests that need another status or customer update this
        // row before they call Open.
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Comments, Status, CreateDate) VALUES (?, ?, 0, -1, 0, 0, '', 0, ?)",
             {Est, data::Value::Date(os::Today()), data::Value::Date(os::Today())});
        testsupport::WriteFileBytes(common::DataDir + common::EmployeeFileName, common::EncodeEmployee(Employee()));
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
        MakeInventory();
    }
    // The window goes before the inventory list and the databases it uses are reset. The checks on
    // main_ and on the list form let this run as well when SetUp stopped early or a test never
    // opened the window.
    void TearDown() override {
        if (main_ && main_->Loaded()) main_->Unload();
        main_.reset();
        if (inventory::InvListFormExists()) inventory::UnloadInvListForm();
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        ResetSchedDatabase();
        common::ResetDatabase();
        common::EndThrowsForTests = false;
        common::InScheduler = false;
        EnvTest::TearDown();
    }
    // Number 7 is the mechanic named in the follow-up reminders, so their labor lines begin with
    // 000007.
    static common::EmployeeRec Employee() {
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        // The name is filled with NUL characters to 32, the width it has in the fixed-length
        // employee record.
        e.EmpName.resize(32, '\0');
        e.DateTerminated = -1;
        return e;
    }
    // OIL with its disposal fee and its core OIL/C, FILTER, the kit KIT1 (5 OIL and a
    // FILTER, priced 25.00 and listed at 30.00), and the part list loaded.
    void MakeInventory() {
        // Of the four prices, the first turns up as PartCost in the stored rows and the last as
        // both PartPrice and PartList: OIL is stored with cost 300 and price 499. A kit has no
        // prices here; its sale and list price stand in the location text.
        struct Part {
            std::string number, description;
            std::array<int32_t, 4> pricing;
            std::string location;
            int32_t fee;
            uint8_t waste, core;
        } parts[] = {{"OIL", "MOTOR OIL 5W30 QUART BOTTLE", {300, 350, 400, 499}, "A1", 250, 1, 1},
                     {"OIL/C", "OIL CORE", {100, 100, 100, 150}, "A2", 500, 1, 0},
                     {"FILTER", "OIL FILTER", {200, 300, 400, 899}, "B1", 0, 0, 0},
                     {"KIT1", "OIL CHANGE KIT", {0, 0, 0, 0}, "KIT:(25.00,30.00)", 0, 0, 0}};
        std::vector<Inventory::InvMastRec> masts;
        for (const Part& p : parts) {
            Inventory::InvMastRec m;
            m.StockNumber = p.number;
            m.Description = p.description;
            // The same stock for each part, so that the stock part test can show the quantity is
            // still 20 after an estimate has used some.
            m.QtyInStock = 20;
            m.Pricing = p.pricing;
            m.Location = p.location;
            m.DisposalFee = p.fee;
            m.HasWaste = p.waste;
            m.HasACore = p.core;
            masts.push_back(m);
        }
        Inventory::test::WritePartFiles(masts);
        Inventory::InvKitRec kit;
        kit.KitPart = "KIT1";
        // A number in parentheses is the quantity of a component, and a line without one means a
        // single piece: five OIL and one FILTER for each kit.
        const std::string lines[] = {"OIL(5)", "FILTER"};
        for (size_t i = 0; i < 2; ++i) {
            kit.KitLines[i] = lines[i];
            // Kit lines are fixed-width fields, so the short texts are filled up with NUL
            // characters before the record is encoded.
            kit.KitLines[i].resize(Inventory::KitLineLen, '\0');
        }
        testsupport::WriteFileBytes(common::DataDir + Inventory::InvKitFileName, Inventory::EncodeInvKit(kit));
        // Links canned labor codes to kits. OC1 leads to the real KIT1, while OC2 leads to GHOST,
        // which is left out of the part list so that the message for a missing kit can be tested.
        testsupport::WriteFileBytes(common::DataDir + Inventory::LaborKitFileName,
                                    Inventory::EncodeLaborKit(Inventory::LaborKitLink("OC1", "KIT1")) +
                                        Inventory::EncodeLaborKit(Inventory::LaborKitLink("OC2", "GHOST")));
        // Marks the links as not yet loaded, so that they are read from the file just written and
        // not kept from an earlier test.
        Inventory::LaborKitsLoaded = false;
        Inventory::AllocateInvTagCache();
        inventory::frmInvList& list = inventory::InvListForm();
        list.Load();
        // Completes the loading of the list at once. PickPart looks parts up by number and needs
        // the whole list to be there.
        list.FinishLoadNow();
    }
    // Builds the window on the data as it stands now, then shows the week, loads the estimate and
    // brings up its detail view. Changes a test makes directly to the estimate's row must come
    // before this call, or be followed by another LoadEstimate.
    frmMain& Open() {
        main_ = std::make_unique<LinesMain>();
        main_->Load();
        main_->Show();
        main_->LoadWeekView(os::Today());
        LoadEstimate(Est);
        main_->ShowEstimateDetail();
        return *main_;
    }
    void Exec(const std::string& sql, const std::vector<data::Value>& params = {}) {
        test::ExecOn(common::DataDir + "XVSched.mdb", sql, params);
    }
    // Reads the database file itself and not the window's state. Each row comes back as one string
    // with its columns joined by '|', so a whole result can be compared in one check.
    std::vector<std::string> Rows(const std::string& sql) {
        return test::QueryRows(common::DataDir + "XVSched.mdb", sql);
    }
    static std::vector<std::string> Lines(const ui::ListBox& l) {
        std::vector<std::string> lines;
        for (int i = 0; i < l.ListCount(); ++i) lines.push_back(l.List(i));
        return lines;
    }
    // The surcharge shares the Waste table with the disposal fees and is told apart by its vendor
    // name. Its price is in cents: 1350 for 13.50.
    std::vector<std::string> Surcharge() {
        return Rows("select WasteNumber, Price from Waste where Trim(VendorName) = 'SURCHARGE'");
    }
    // Hours are kept in hundredths, so 150 means one and a half hours.
    int32_t DayHours() const { return main_->SchedHours[static_cast<size_t>(main_->DayViewIndex)]; }

    // The labor dialog: `hours` and `text` typed, then OK.
    void LaborLine(const std::string& hours, const std::string& text, bool estimateCaption = true) {
        // Only queues the answer; the dialog appears when the test clicks later. The arguments are
        // captured by value because this helper has returned by then.
        ui_.ExpectModal<workorders::frmLabor>("frmLabor", [=](workorders::frmLabor& d) {
            EXPECT_EQ(d.Caption, estimateCaption ? "Estimate Labor" : "Workorder Labor");
            EXPECT_EQ(d.frameFollowup.Visible, !estimateCaption);
            User::Retype(d.Hours, hours);
            // An empty text leaves the description as the dialog shows it.
            if (!text.empty()) User::Retype(d.txtDesc, text);
            User::Click(d.OKButton);
        });
    }
    void PickPart(const std::string& number) {
        // Stands for a choice in the part list: the selection fields are set directly, and the
        // form is hidden, not unloaded, because the command that opened it still has to read them.
        // The list comes up again after each part, so a script that picks a part must end with
        // ClosePartList.
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [number](inventory::frmInvList& l) {
            EXPECT_EQ(l.Caption, "Add part to estimate");
            // Looked up when the list is shown, not when the answer is queued.
            l.SelIndex = Inventory::FindInvTag(number);
            l.SelTag = -1;
            l.PartChosen = true;
            l.Hide();
        });
    }
    void ClosePartList() {
        ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                               [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
    }
    // The part dialog: checks the part shown, types the quantity and saves (or cancels).
    void PartDialog(const std::string& caption, const std::string& number, const std::string& quantity,
                    bool save = true) {
        // Checking the number also proves the order of the dialogs: a part with a core brings up
        // its own dialog first and then the core's.
        ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [=](workorders::frmWOPart& d) {
            EXPECT_EQ(d.Caption, caption);
            EXPECT_EQ(d.PartNumber.Text(), number);
            User::Retype(d.QuantityUsed, quantity);
            User::Click(save ? d.cmdSave : d.cmdCancel);
        });
    }
    std::string PartLine(const std::string& number, const std::string& description, int qty, int price) {
        return PartListLine(number, description, qty, price);
    }
    std::unique_ptr<frmMain> main_;
};

// ---- Labor ------------------------------------------------------------------------------------

TEST_F(MainLinesTest, LaborLinesAreAddedChangedAndRemovedWithTheirRowsTotalsAndHours) {
    frmMain& w = Open();
    EXPECT_EQ(DayHours(), 0);

    // The carriage return splits the description into two texts, and the dialog turns typed
    // letters into capitals.
    LaborLine("1.5", "front brakes\rturn rotors");
    User::Click(w.cmdLaborAdd);
    // The description is stored as eight texts parted by tabs, the unused ones empty. The total is
    // 150 hundredths * 9000 cents / 100 = 13500.
    EXPECT_EQ(Rows("select LaborNumber, Description, LaborHours, LaborRate, LaborTotal, Mechanic from Labors"),
              (std::vector<std::string>{"1|FRONT BRAKES\tTURN ROTORS\t\t\t\t\t\t|150|9000|13500|0"}));
    // One line of figures is followed by a line for each text in use, so this item takes three
    // list lines; the six empty texts take none.
    EXPECT_EQ(Lines(w.listLabor), (std::vector<std::string>{"000000 1.50 90.00 135.00", "       FRONT BRAKES",
                                                            "       TURN ROTORS"}));
    // The figures line carries the labor number, which ties a list line to its row in the
    // database.
    EXPECT_EQ(w.listLabor.ItemData(0), 1);
    EXPECT_EQ(w.txtTotalLabor.Text(), "135.00");
    EXPECT_EQ(w.txtTotalWaste.Text(), "13.50");
    EXPECT_EQ(Surcharge(), (std::vector<std::string>{"1|1350"}));
    EXPECT_EQ(DayHours(), 150);
    EXPECT_EQ(w.lblSched.Caption, "1.50");

    // A change from a description line: the row's own figures in the dialog, the line back
    // at its place under its number.
    User::Pick(w.listLabor, 2);
    ui_.ExpectModal<workorders::frmLabor>("frmLabor", [](workorders::frmLabor& d) {
        EXPECT_EQ(d.Caption, "Workorder Labor");
        EXPECT_TRUE(d.frameFollowup.Visible);
        EXPECT_EQ(d.Hours.Text(), "1.50");
        EXPECT_EQ(d.TotalLabor.Text(), "135.00");
        // The texts that are parted by tabs in the row are parted by line ends in the dialog.
        EXPECT_EQ(d.txtDesc.Text(), "FRONT BRAKES\r\nTURN ROTORS");
        User::Retype(d.Hours, "2");
        User::Click(d.OKButton);
    });
    User::Click(w.cmdLaborChange);
    // 200 * 9000 / 100 = 18000, and the number stays 1 because the row is updated, not replaced by
    // a new one.
    EXPECT_EQ(Rows("select LaborNumber, LaborHours, LaborTotal from Labors"), (std::vector<std::string>{"1|200|18000"}));
    EXPECT_EQ(Lines(w.listLabor).at(0), "000000 2.00 90.00 180.00");
    EXPECT_EQ(w.listLabor.ListCount(), 3);
    // The day moves by the difference: the old 150 go out and the new 200 come in. Adding the new
    // hours alone would give 350.
    EXPECT_EQ(DayHours(), 200);
    EXPECT_EQ(Surcharge(), (std::vector<std::string>{"1|1800"}));

    LaborLine("1", "rotate tires");
    User::Click(w.cmdLaborAdd);
    EXPECT_EQ(DayHours(), 300);
    EXPECT_EQ(w.listLabor.ItemData(3), 2);

    User::Pick(w.listLabor, 1);
    // Any line of an item stands for the whole item. Here its first description line is picked,
    // and the question names the item by that text.
    ui_.ExpectMsgBox("Remove\r    FRONT BRAKES\rfrom this estimate?", ui::vbYes);
    User::Click(w.cmdLaborRemove);
    // The remaining row keeps number 2; removing an item does not renumber those after it.
    EXPECT_EQ(Rows("select LaborNumber, LaborHours from Labors"), (std::vector<std::string>{"2|100"}));
    EXPECT_EQ(Lines(w.listLabor), (std::vector<std::string>{"000000 1.00 90.00 90.00", "       ROTATE TIRES"}));
    EXPECT_EQ(DayHours(), 100);
    EXPECT_EQ(w.txtTotalLabor.Text(), "90.00");
    // The surcharge follows the labor down as well: 10 % of 9000 is 900, still in the same row 1.
    EXPECT_EQ(Surcharge(), (std::vector<std::string>{"1|900"}));

    // No at the question, a cancelled dialog, and nothing selected change nothing.
    User::Pick(w.listLabor, 0);
    // Only the answer is given here, so the wording of the question is not checked a second time.
    ui_.ExpectMsgBox(ui::vbNo);
    User::Click(w.cmdLaborRemove);
    ui_.ExpectModal<workorders::frmLabor>("frmLabor",
                                          [](workorders::frmLabor& d) { User::Click(d.CancelButton); });
    User::Click(w.cmdLaborAdd);
    // Clears the selection left by the pick above; without this the change command would open the
    // dialog for that item.
    w.listLabor.SetListIndex(-1);
    ui_.ExpectMsgBox("Must select a labor item in order to change it.", ui::vbOK);
    User::Click(w.cmdLaborChange);
    ui_.ExpectMsgBox("Must select a labor item in order to remove it.", ui::vbOK);
    User::Click(w.cmdLaborRemove);
    EXPECT_EQ(Rows("select LaborNumber, LaborHours from Labors"), (std::vector<std::string>{"2|100"}));
    EXPECT_EQ(DayHours(), 100);
    // Nothing left over means each queued dialog and message really appeared. A script entry that
    // was never used would otherwise go unnoticed.
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainLinesTest, AnEstimateThatDoesNotCountHoursLeavesTheDayAlone) {
    // Runs before Open so that the window loads the estimate with this status, one for which
    // Form_Load turned the counting of hours off.
    Exec("update Estimates set Status = 9");
    frmMain& w = Open();
    LaborLine("3", "diagnose");
    User::Click(w.cmdLaborAdd);
    EXPECT_EQ(DayHours(), 0);
    // The labor itself is stored with its 3 hours; only the day's total leaves them out.
    EXPECT_EQ(Rows("select LaborHours from Labors"), (std::vector<std::string>{"300"}));
}

TEST_F(MainLinesTest, ACannedItemOffersItsKitAndAKitNotInTheListIsSaid) {
    frmMain& w = Open();
    // Queues the two windows of a canned item: the list in which the code is chosen, and the labor
    // dialog that opens on the chosen figures.
    auto canned = [this](const std::string& code) {
        ui_.ExpectModal<settings::frmCanLaborList>("frmCanLaborList", [code](settings::frmCanLaborList& l) {
            // The chosen item travels from the list to the labor dialog through the shared
            // CurrLaborRec, so the script fills that record. Half an hour at 90.00 gives 50 * 9000
            // / 100 = 4500, the 45.00 the dialog must show.
            WorkOrders::CurrLaborRec = WorkOrders::WoLaborLine{};
            WorkOrders::CurrLaborRec.Hours = 50;
            WorkOrders::CurrLaborRec.Rate = 9000;
            WorkOrders::CurrLaborRec.Amount = 4500;
            WorkOrders::CurrLaborRec.Text[0] = "OIL CHANGE";
            l.txtCode.SetText(code);
            l.OkPressed = true;
            l.Hide();
        });
        ui_.ExpectModal<workorders::frmLabor>("frmLabor", [](workorders::frmLabor& d) {
            EXPECT_EQ(d.Caption, "Estimate Labor");
            EXPECT_EQ(d.TotalLabor.Text(), "45.00");
            User::Click(d.OKButton);
        });
    };
    // The spaces at the end are deliberate: the link for OC1 must be found although the code comes
    // padded.
    canned("OC1  ");
    ui_.ExpectMsgBox("Add associated inventory kit\r\rKIT1\r\rto estimate?", ui::vbYes);
    ui_.ExpectModal<workorders::frmWOKit>("frmWOKit", [](workorders::frmWOKit& k) {
        EXPECT_EQ(k.Caption, "Add Kit to Estimate");
        EXPECT_EQ(k.List1.ListCount(), 2);
        User::Click(k.cmdSave);
    });
    User::Click(w.cmdLaborAddCanned);
    EXPECT_EQ(Rows("select LaborNumber, LaborTotal from Labors"), (std::vector<std::string>{"1|4500"}));
    // The kit line carries the whole price, 2500 with a list price of 3000 taken from its location
    // text. The components are stored at price 0 but keep their cost, so the customer is charged
    // once.
    EXPECT_EQ(Rows("select PartNumber, Quantity, PartPrice, PartCost, PartList from Parts order by PartNumber"),
              (std::vector<std::string>{"FILTER|1|0|200|0", "KIT1|1|2500|0|3000", "OIL|5|0|300|0"}));
    EXPECT_EQ(w.listParts.ListCount(), 3);

    // The labor line is stored before the kit is looked up, so a missing kit costs only its parts:
    // the labor count goes to 2 while the parts stay at 3.
    canned("OC2");
    ui_.ExpectMsgBox("Add associated inventory kit\r\rGHOST\r\rto estimate?", ui::vbYes);
    ui_.ExpectMsgBox("Kit GHOST is not in the inventory list.\rIt was not added to the estimate.", ui::vbOK);
    User::Click(w.cmdLaborAddCanned);
    EXPECT_EQ(Rows("select count(*) from Labors"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Rows("select count(*) from Parts"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(ui_.Leftover(), "");
}

// ---- Parts ------------------------------------------------------------------------------------

TEST_F(MainLinesTest, AStockPartComesWithItsDisposalFeeAndItsCoreAndMergesWhenAddedAgain) {
    frmMain& w = Open();
    // The queue follows the order in which the windows open on one click: part list, the part, its
    // core, then the part list again until it is closed.
    PickPart("OIL");
    PartDialog("Add Part to Estimate", "OIL", "3");
    PartDialog("Add Part to Estimate", "OIL/C", "1");
    ClosePartList();
    User::Click(w.cmdPartAdd);
    // Totals are quantity times sale price: 3 * 499 = 1497, and 1 * 150 for the core.
    EXPECT_EQ(Rows("select PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, PartList from Parts "
                   "order by PartNumber"),
              (std::vector<std::string>{"OIL|MOTOR OIL 5W30 QUART BOTTLE|3|499|1497|300|499",
                                        "OIL/C|OIL CORE|1|150|150|100|150"}));
    // A fee row keeps the fee of one piece as its cost and multiplies its price by the quantity:
    // 250 * 3 = 750 for the oil. The surcharge row between the two fees is 0 because there is no
    // labor, yet it takes number 1.
    EXPECT_EQ(Rows("select WasteNumber, Cost, Price, Desc1 from Waste order by WasteNumber"),
              (std::vector<std::string>{"0|250|750|Disposal Fee for: OIL", "1|0|0|SHOP SUPPLIES",
                                        "2|500|500|Disposal Fee for: OIL/C"}));
    EXPECT_EQ(Lines(w.listParts), (std::vector<std::string>{PartLine("OIL", "MOTOR OIL 5W30 QUART BOTTLE", 3, 499),
                                                            PartLine("OIL/C", "OIL CORE", 1, 150)}));
    EXPECT_EQ(w.listParts.ItemData(0), 300);
    // 1497 + 150 = 1647 cents.
    EXPECT_EQ(w.txtTotalParts.Text(), "16.47");
    // An estimate only reads the inventory.
    for (const char* part : {"OIL", "OIL/C"}) {
        Inventory::InvTagRec tag;
        ASSERT_TRUE(Inventory::ReadInventoryTag(Inventory::FindInvTag(part), tag));
        EXPECT_EQ(tag.InStock, 20) << part;
    }
    // Both disposal fees and the empty surcharge: 750 + 0 + 500 = 1250 cents.
    EXPECT_EQ(w.txtTotalWaste.Text(), "12.50");

    // Added again: one line at its old place with the quantities added; the core's dialog
    // cancelled leaves the part stored.
    PickPart("OIL");
    PartDialog("Add Part to Estimate", "OIL", "2");
    PartDialog("Add Part to Estimate", "OIL/C", "1", false);
    ClosePartList();
    User::Click(w.cmdPartAdd);
    // 3 + 2 = 5 pieces, and 5 * 499 = 2495.
    EXPECT_EQ(Rows("select Quantity, PartTotal from Parts where PartNumber = 'OIL'"),
              (std::vector<std::string>{"5|2495"}));
    EXPECT_EQ(Lines(w.listParts).at(0), PartLine("OIL", "MOTOR OIL 5W30 QUART BOTTLE", 5, 499));
    EXPECT_EQ(w.listParts.ListCount(), 2);
    // Part lines are merged but fee rows are not: the two added pieces get a row of their own, 2 *
    // 250 = 500.
    EXPECT_EQ(Rows("select WasteNumber, Cost, Price from Waste where WasteNumber = 3"),
              (std::vector<std::string>{"3|250|500"}));

    // A cancelled part dialog stores nothing.
    PickPart("FILTER");
    PartDialog("Add Part to Estimate", "FILTER", "1", false);
    ClosePartList();
    User::Click(w.cmdPartAdd);
    EXPECT_EQ(Rows("select count(*) from Parts"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainLinesTest, AKitPickedFromThePartListBringsItsComponentsTimesItsQuantity) {
    frmMain& w = Open();
    PickPart("KIT1");
    // Two kits are asked for, so each component is multiplied: 2 * 5 = 10 OIL and 2 * 1 FILTER.
    // The kit's own total is 2 * 2500 = 5000.
    ui_.ExpectModal<workorders::frmWOKit>("frmWOKit", [](workorders::frmWOKit& k) {
        EXPECT_EQ(k.Caption, "Add Kit to Estimate");
        EXPECT_EQ(k.SalePrice.Text(), "25.00");
        User::Retype(k.QuantityUsed, "2");
        User::Click(k.cmdSave);
    });
    ClosePartList();
    User::Click(w.cmdPartAdd);
    EXPECT_EQ(Rows("select PartNumber, Quantity, PartPrice, PartTotal, PartCost, PartList from Parts order by "
                   "PartNumber"),
              (std::vector<std::string>{"FILTER|2|0|0|200|0", "KIT1|2|2500|5000|0|3000", "OIL|10|0|0|300|0"}));
    // The list keeps the order of the kit, the kit first and then its lines as written, whereas
    // the query above sorts by part number.
    EXPECT_EQ(Lines(w.listParts), (std::vector<std::string>{PartLine("KIT1", "OIL CHANGE KIT", 2, 2500),
                                                            PartLine("OIL", "MOTOR OIL 5W30 QUART BOTTLE", 10, 0),
                                                            PartLine("FILTER", "OIL FILTER", 2, 0)}));
    EXPECT_EQ(w.txtTotalParts.Text(), "50.00");
    // Kits take no disposal fee rows of their components; the labor surcharge is 0.
    EXPECT_EQ(Rows("select WasteNumber, Price, Desc1 from Waste"), (std::vector<std::string>{"1|0|SHOP SUPPLIES"}));
}

TEST_F(MainLinesTest, ANonStockedPartIsAddedChangedWithItsWholeDescriptionAndRemoved) {
    frmMain& w = Open();
    const std::string description = "BRACKET FABRICATED TO FIT BUMPER";   // the list shows 20
    ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [&](workorders::frmWOPart& d) {
        EXPECT_EQ(d.Caption, "Add Non-Stocked Part");
        User::Retype(d.PartNumber, "CUSTOM-1");
        User::Focus(d.Description);   // not in the part list: a part typed by hand
        User::Retype(d.Description, description);
        User::Retype(d.QuantityUsed, "1");
        User::Retype(d.CostPrice, "10.00");
        User::Retype(d.SalePrice, "20.00");
        User::Retype(d.ListPrice, "25.00");
        User::Click(d.cmdSave);
    });
    User::Click(w.cmdPartAddNonStock);
    EXPECT_EQ(Rows("select PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, PartList from Parts"),
              (std::vector<std::string>{"CUSTOM-1|" + description + "|1|2000|2000|1000|2500"}));
    EXPECT_EQ(Lines(w.listParts), (std::vector<std::string>{PartLine("CUSTOM-1", description, 1, 2000)}));
    // A part typed by hand has no inventory record to supply a disposal fee, so no fee row may
    // appear; the surcharge row is left out of the count.
    EXPECT_EQ(Rows("select count(*) from Waste where Trim(VendorName) <> 'SURCHARGE'"),
              (std::vector<std::string>{"0"}));

    PickPart("FILTER");
    PartDialog("Add Part to Estimate", "FILTER", "1");
    ClosePartList();
    User::Click(w.cmdPartAdd);

    User::Pick(w.listParts, 0);
    ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [&](workorders::frmWOPart& d) {
        EXPECT_EQ(d.Caption, "Change Part for Estimate");
        // The list line holds only the start of this description, so the full text here proves
        // that the dialog is filled from the stored row. Taking it from the list would cut the
        // description short on saving.
        EXPECT_EQ(d.Description.Text(), description);
        EXPECT_EQ(d.CostPrice.Text(), "10.00");
        EXPECT_EQ(d.ListPrice.Text(), "25.00");
        EXPECT_EQ(d.QuantityUsed.Text(), "1");
        User::Retype(d.QuantityUsed, "4");
        User::Click(d.cmdSave);
    });
    User::Click(w.cmdPartChange);
    // 4 * 2000 = 8000. The cost, list price and full description are unchanged, and the other
    // part's row is not touched.
    EXPECT_EQ(Rows("select PartNumber, PartDesc, Quantity, PartTotal, PartCost, PartList from Parts order by "
                   "PartNumber"),
              (std::vector<std::string>{"CUSTOM-1|" + description + "|4|8000|1000|2500", "FILTER|OIL FILTER|1|899|200|899"}));
    EXPECT_EQ(Lines(w.listParts), (std::vector<std::string>{PartLine("CUSTOM-1", description, 4, 2000),
                                                            PartLine("FILTER", "OIL FILTER", 1, 899)}));
    // The changed line is selected again, so the operator stays where he was.
    EXPECT_EQ(w.listParts.ListIndex(), 0);

    // Two selected: no change; both removed after one question.
    w.listParts.SetSelected(0, true);
    w.listParts.SetSelected(1, true);
    ui_.ExpectMsgBox("You must select a single part to change.", ui::vbOK);
    User::Click(w.cmdPartChange);
    // One question names all the selected parts, each number padded to 21 characters. After No
    // both rows must still be there and the selection still stands, so the next click asks again.
    ui_.ExpectMsgBox("Are you sure wish to remove\r    " + basic::LSet("CUSTOM-1", 21) + "\r    " + basic::LSet("FILTER", 21) +
                         "\rfrom this estimate?",
                     ui::vbNo);
    User::Click(w.cmdPartRemove);
    EXPECT_EQ(Rows("select count(*) from Parts"), (std::vector<std::string>{"2"}));
    ui_.ExpectMsgBox(ui::vbYes);
    User::Click(w.cmdPartRemove);
    EXPECT_TRUE(Rows("select * from Parts").empty());
    EXPECT_EQ(w.listParts.ListCount(), 0);
    EXPECT_EQ(w.txtTotalParts.Text(), "0.00");
    // The list is empty by now, so nothing can be selected and the command stops with this
    // message.
    ui_.ExpectMsgBox("You must select a part in order to remove it.", ui::vbOK);
    User::Click(w.cmdPartRemove);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainLinesTest, AStockPartsChangeTakesTheRowsFiguresAndTheInventorysText) {
    frmMain& w = Open();
    PickPart("FILTER");
    PartDialog("Add Part to Estimate", "FILTER", "2");
    ClosePartList();
    User::Click(w.cmdPartAdd);
    User::Pick(w.listParts, 0);
    ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [](workorders::frmWOPart& d) {
        // The dialog starts from the stored row: the price 899 as 8.99 and the quantity 2.
        EXPECT_EQ(d.SalePrice.Text(), "8.99");
        EXPECT_EQ(d.QuantityUsed.Text(), "2");
        User::Retype(d.SalePrice, "7.50");
        User::Click(d.cmdSave);
    });
    User::Click(w.cmdPartChange);
    // The price typed in replaces the inventory's 8.99 for this estimate: 2 * 750 = 1500.
    EXPECT_EQ(Rows("select PartNumber, PartDesc, Quantity, PartPrice, PartTotal from Parts"),
              (std::vector<std::string>{"FILTER|OIL FILTER|2|750|1500"}));
    // Cancelled: the row stays as it was.
    User::Pick(w.listParts, 0);
    ui_.ExpectModal<workorders::frmWOPart>("frmWOPart",
                                           [](workorders::frmWOPart& d) { User::Click(d.cmdCancel); });
    User::Click(w.cmdPartChange);
    EXPECT_EQ(Rows("select Quantity, PartPrice from Parts"), (std::vector<std::string>{"2|750"}));
    EXPECT_EQ(ui_.Leftover(), "");
}

// ---- Notes, sublets, waste and checklist -------------------------------------------------------

TEST_F(MainLinesTest, TheLineCommandsNeedAnEstimate) {
    frmMain& w = Open();
    // Zero stands for no estimate selected, although the window still shows the one that Open
    // loaded.
    w.CurrEstNum = 0;
    const std::pair<ui::CommandButton*, const char*> commands[] = {
        {&w.cmdEstimateNotes, "Estimate Notes"},        {&w.cmdEstimateSublets, "Estimate Sublets"},
        {&w.cmdEstimateWaste, "Estimate Waste"},        {&w.cmdEstimateChecklist, "Estimate Checklist"},
        {&w.cmdLaborAdd, "Estimate Labor"},             {&w.cmdPartAddNonStock, "Add Non-Stocked Part"}};
    // The message is the same for all six commands, so its title is what shows that the right
    // command answered. No dialog is queued, because none may open.
    for (const auto& [button, title] : commands) {
        ui_.ExpectMsgBox("Must first select an estimate.", ui::vbOK);
        User::Click(*button);
        EXPECT_EQ(ui_.Messages().back().Title, title);
    }
    EXPECT_TRUE(Rows("select * from Labors").empty());
}

TEST_F(MainLinesTest, TheNoteSubletAndWasteWindowsOpenOnTheEstimateAndTheButtonsFollow) {
    frmMain& w = Open();
    EXPECT_FALSE(w.cmdEstimateNotes.Font.Bold);
    ui_.ExpectModal<frmEstNotes>("frmEstNotes", [this](frmEstNotes& n) {
        EXPECT_EQ(n.lblEstimateNumber.Caption, "000042");
        EXPECT_EQ(n.lblCustName.Caption, "CUSTOMER,UNKNOWN");
        // Written straight to the table while the window is up, in place of typing a note. The
        // command has to look at the table again after the window closes, or the button would not
        // turn bold.
        Exec("insert into Notes (EstimateNumber, NoteNumber, Desc1) values (42, 1, 'NOTE')");
        User::Click(n.cmdClose);
    });
    User::Click(w.cmdEstimateNotes);
    EXPECT_TRUE(w.cmdEstimateNotes.Font.Bold);

    // Waste and sublets share one window class; the form name and the caption tell which of the
    // two is open.
    ui_.ExpectModal<frmEstSublets>("frmEstWaste", [this](frmEstSublets& x) {
        EXPECT_EQ(x.Caption, "Estimate Waste");
        Exec("insert into Waste (EstimateNumber, WasteNumber, VendorName, Cost, Price, Taxable) values "
             "(42, 1, 'RAGS', 100, 300, 'No')");
        User::Click(x.cmdClose);
    });
    User::ChooseMenu(w.mnuEstimateWaste);
    // Just the 300 cents of the row added above; the estimate has no labor or parts that could add
    // a surcharge or a fee.
    EXPECT_EQ(w.txtTotalWaste.Text(), "3.00");
    EXPECT_TRUE(w.cmdEstimateWaste.Font.Bold);
    ui_.ExpectModal<frmEstSublets>("frmEstSublets", [](frmEstSublets& x) {
        EXPECT_EQ(x.Caption, "Estimate Sublets");
        User::Click(x.cmdClose);
    });
    User::Click(w.cmdEstimateSublets);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainLinesTest, TheChecklistIsSavedOnlyAfterItsOkAndClearedWhenEmptied) {
    // Set before the window opens: a heading in brackets with two items under it. The form works
    // on this shared table, so the scripts below read and change it directly.
    common::CheckListTable = {{false, "[BRAKES]", "", ""}, {false, "Pads", "", ""}, {false, "Rotors", "", ""}};
    frmMain& w = Open();
    ui_.ExpectModal<workorders::frmWOChklst>("frmWOChklst",
                                             [](workorders::frmWOChklst& c) { User::Click(c.cmdCancel); });
    User::Click(w.cmdEstimateChecklist);
    EXPECT_TRUE(Rows("select * from Checklist").empty());

    ui_.ExpectModal<workorders::frmWOChklst>("frmWOChklst", [](workorders::frmWOChklst& c) {
        EXPECT_EQ(c.Caption, "Estimate Checklist");
        c.List1.SetSelected(0, true);
        // The ticks are set in the table as well as in the list, because it is the table that
        // holds the values to be stored.
        common::CheckListTable[0].Selected = common::CheckListTable[1].Selected = true;
        common::CheckListTable[1].Value1 = "FRONT";
        User::Click(c.cmdSave);
    });
    User::Click(w.cmdEstimateChecklist);
    // A heading is stored as its bare text and an item as name and two values parted by commas,
    // with a blank for the empty second value. Rotors was not selected and gets no row.
    EXPECT_EQ(Rows("select ChecklistData from Checklist order by RecId"),
              (std::vector<std::string>{"[BRAKES]", "Pads,FRONT, "}));

    ui_.ExpectModal<workorders::frmWOChklst>("frmWOChklst", [](workorders::frmWOChklst& c) {
        EXPECT_TRUE(common::CheckListTable[1].Selected);   // loaded from the rows
        for (int i = 0; i < c.List1.ListCount(); ++i) c.List1.SetSelected(i, false);
        // Both the list and the table are cleared, so the save finds nothing selected and must
        // delete the rows stored before, not leave them.
        for (common::CheckListEntry& e : common::CheckListTable) e.Selected = false;
        User::Click(c.cmdSave);
    });
    User::Click(w.cmdEstimateChecklist);
    EXPECT_TRUE(Rows("select * from Checklist").empty());
    EXPECT_EQ(ui_.Leftover(), "");
}


// ---- Follow-ups ---------------------------------------------------------------------------------

FollowUps::FollowUpRec Reminder(int32_t customer, const std::string& vin, const std::string& lic, int32_t dueSerial,
                                const std::string& descr) {
    // The due date is given as a day serial and shifted by DayNumberBase into the file's own day
    // numbers; 46357 is 12/01/2026. The labor figures agree with each other: 50 * 9000 / 100 =
    // 4500.
    FollowUps::FollowUpRec r;
    // 1 marks a record in use; a record with 0 is free and is not offered.
    r.Flag = 1;
    r.CustomerNumber = customer;
    r.VIN = vin;
    r.Lic = lic;
    r.DateGenerated = 739000;
    r.Cnt = 2;
    r.WorkorderNumber = 77;
    r.DateDueBack = dueSerial + common::DayNumberBase;
    r.MileageDueBack = 50000;
    r.Descr = descr;
    r.MechanicNumber = 7;
    r.Hours = 50;
    r.ShopRate = 9000;
    r.ExtendedLabor = 4500;
    return r;
}

class FollowupsTest : public MainLinesTest {
protected:
    void SetUp() override {
        MainLinesTest::SetUp();
        // Gives the estimate the customer, VIN and plate that the reminders are matched against.
        // It has to happen before Open, which loads them with the estimate.
        Exec("update Estimates set CustomerNumber = 100, VehVIN = 'VIN1', VehLic = 'LIC1'");
    }
    std::string FollowFile() const { return common::DataDir + FollowUps::FollowUpFileName; }
    static std::vector<std::string> Texts(const ui::ListBox& l) {
        std::vector<std::string> lines;
        for (int i = 0; i < l.ListCount(); ++i) lines.push_back(l.List(i));
        return lines;
    }
};

TEST_F(FollowupsTest, TickedRemindersBecomeLaborLinesAndOnlyTheirFlagIsFreed) {
    FollowUps::FollowUpRec free = Reminder(100, "VIN1", "LIC1", 46400, "FREED LONG AGO");
    // Matches customer, VIN and plate, so only its cleared flag can keep it out of the list.
    free.Flag = 0;
    // Only the first two may be offered. The second has no plate but the right VIN; the third has
    // the right plate but another VIN, so the plate does not count when the estimate has a VIN;
    // the last belongs to another customer.
    const std::vector<FollowUps::FollowUpRec> records = {
        Reminder(100, "VIN1", "LIC1", 46402, "CHECK BRAKES\tROTATE TIRES"),   // 01/15/2027
        Reminder(100, "VIN1", "", 46357, "OIL CHANGE"),                        // 12/01/2026
        Reminder(100, "OTHER", "LIC1", 46357, "ANOTHER VEHICLE"),
        free,
        Reminder(101, "VIN1", "LIC1", 46357, "ANOTHER CUSTOMER"),
    };
    // The file is a plain run of fixed-size records, so record i starts at i * FollowUpRecSize.
    // The replacements below rely on that.
    std::string bytes;
    for (const FollowUps::FollowUpRec& r : records) bytes += FollowUps::EncodeFollowUpRec(r);
    testsupport::WriteFileBytes(FollowFile(), bytes);
    frmMain& w = Open();
    // The second reminder is taken at another station while the window is up.
    FollowUps::FollowUpRec changed = records[1];
    changed.DateDueBack += 30;
    const std::string other = FollowUps::EncodeFollowUpRec(changed);
    ui_.ExpectModal<frmEstFollowup>("frmEstFollowup", [&](frmEstFollowup& f) {
        EXPECT_EQ(f.Caption, "Followups");
        // The reminders appear in file order, not by date: January 2027 stands before December
        // 2026.
        EXPECT_EQ(Texts(f.List1), (std::vector<std::string>{"01/15/2027 CHECK BRAKES\tROTATE TIRES",
                                                            "12/01/2026 OIL CHANGE"}));
        User::Check(f.List1, 0);
        User::Check(f.List1, 1);
        std::string now = testsupport::ReadFileBytes(FollowFile());
        // Overwrites just the second record, at an offset of one record size, after the window has
        // already read the old one.
        now.replace(FollowUps::FollowUpRecSize, FollowUps::FollowUpRecSize, other);
        testsupport::WriteFileBytes(FollowFile(), now);
        User::Click(f.cmdSave);
    });
    User::Click(w.cmdLaborFollowup);
    // Both ticked reminders become labor lines, the one changed in the file included, with hours,
    // rate and mechanic taken from the reminder.
    EXPECT_EQ(Rows("select LaborNumber, Description, LaborHours, LaborRate, LaborTotal, Mechanic from Labors"),
              (std::vector<std::string>{"1|CHECK BRAKES\tROTATE TIRES\t\t\t\t\t\t|50|9000|4500|7",
                                        "2|OIL CHANGE\t\t\t\t\t\t\t|50|9000|4500|7"}));
    EXPECT_EQ(Lines(w.listLabor).at(0), "000007 0.50 90.00 45.00");
    EXPECT_EQ(DayHours(), 100);
    std::string expected = bytes;
    // The flag is the first byte of a record. The first reminder is freed by clearing it, while
    // the second no longer matches what the window read and keeps the other station's version,
    // flag included. Comparing the whole file shows that no other byte was written.
    expected[0] = '\0';
    expected.replace(FollowUps::FollowUpRecSize, FollowUps::FollowUpRecSize, other);
    EXPECT_EQ(testsupport::ReadFileBytes(FollowFile()), expected);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(FollowupsTest, ByLicenceWithoutAVinAndNothingTickedOrNoFileWritesNothing) {
    ui_.ExpectModal<frmEstFollowup>("frmEstFollowup", [](frmEstFollowup& f) {
        EXPECT_EQ(f.List1.ListCount(), 0);   // no ZRFOLLOW.DAT: none
        User::Click(f.cmdSave);
    });
    ui_.ExpectMsgBox("No items were selected.", ui::vbOK);
    // Makes sure there is no follow-up file when the window opens; the list must then be empty,
    // and neither opening nor saving may create the file.
    std::filesystem::remove(FollowFile());
    frmMain& w = Open();
    User::Click(w.cmdLaborFollowup);
    EXPECT_FALSE(std::filesystem::exists(FollowFile()));

    // Both records have a VIN the estimate never had and differ only in the plate, so the plate
    // alone decides which is offered.
    const std::string bytes = FollowUps::EncodeFollowUpRec(Reminder(100, "VIN9", "LIC1", 46357, "BY LICENCE")) +
                              FollowUps::EncodeFollowUpRec(Reminder(100, "VIN9", "LIC2", 46357, "OTHER PLATE"));
    testsupport::WriteFileBytes(FollowFile(), bytes);
    // A VIN of blanks counts as none, which switches the match to the plate. The window is already
    // open, so the estimate must be loaded again for the change to be seen.
    Exec("update Estimates set VehVIN = ' '");
    LoadEstimate(Est);
    ui_.ExpectModal<frmEstFollowup>("frmEstFollowup", [](frmEstFollowup& f) {
        EXPECT_EQ(Texts(f.List1), (std::vector<std::string>{"12/01/2026 BY LICENCE"}));
        User::Click(f.cmdCancel);
    });
    User::Click(w.cmdLaborFollowup);
    EXPECT_TRUE(Rows("select * from Labors").empty());
    // Cancelling leaves the file the same byte for byte: the reminder that was offered keeps its
    // flag.
    EXPECT_EQ(testsupport::ReadFileBytes(FollowFile()), bytes);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace scheduler::test
