// Estimate records: numbering under the system-record hold (also from two stations at once),
// loading, status names, copies and the labor-line helpers.
#include "scheduler/Estimates.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "scheduler/SchedTestFixture.h"
#include "stores/WorkOrders.h"

namespace scheduler::test {
namespace {

class EstimatesTest : public SchedTest {
protected:
    void SetUp() override {
        SchedTest::SetUp();
        EstimateRec = EstimateRecord{};
    }
    int32_t NextNumberOnFile() {
        common::GetSysRec(false);
        return common::SysRec.next_estimate_number;
    }
};

TEST_F(EstimatesTest, NewEstimatesAreNumberedInTurnWithTheirStartValues) {
    const int32_t today = os::Today();
    const int32_t first = NextNumberOnFile();
    const int32_t a = CreateEstimate(today + 3, EstScheduled);
    const int32_t b = CreateEstimate(today + 3, EstEstimateOnly);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, first + 1);
    EXPECT_EQ(NextNumberOnFile(), first + 2);

    LoadEstimate(b);
    EXPECT_EQ(EstimateRec.EstimateNumber, b);
    EXPECT_EQ(EstimateRec.SchedDate, today + 3);
    EXPECT_EQ(EstimateRec.Status, EstEstimateOnly);
    EXPECT_EQ(EstimateRec.CreateDate, today);
    EXPECT_EQ(EstimateRec.CustomerNumber, 0);
    EXPECT_EQ(EstimateRec.VehicleLink, -1);
    EXPECT_EQ(EstimateRec.Mechanic, 0);
    EXPECT_EQ(EstimateRec.StartDate, -1);
    EXPECT_EQ(EstimateRec.StopDate, -1);
    EXPECT_EQ(EstimateRec.Comments, "");
    EXPECT_EQ(EstimateRec.VehYear, "");
}

TEST_F(EstimatesTest, LoadingReadsEveryColumnAndAMissingNumberChangesNothing) {
    Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
         "Comments, Status, StartDate, StopDate, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, "
         "VehMileage, VehEng, VehTrans) VALUES (41, 46020, 7, 794, 3, 12.5, '  call first ', 2, 46021, 46022, "
         "46000, '2001 ', ' ', 'Tallis', ' ', 'L-1', '01/02/2026', '1500', ' ', 'AUTO')");
    EstimateRec.TotalHours = 250;
    LoadEstimate(41);
    EstimateRecord want;
    want.EstimateNumber = 41;
    want.CustomerNumber = 7;
    want.VehicleLink = 794;
    want.Mechanic = 3;
    want.TotalPrice = 12.5;
    want.Comments = "  call first ";
    want.Status = EstInProgress;
    want.SchedDate = 46020;
    want.StartDate = 46021;
    want.StopDate = 46022;
    want.CreateDate = 46000;
    want.TotalHours = 250;
    want.VehYear = "2001";
    want.VehModel = "Tallis";
    want.VehLic = "L-1";
    want.VehDate = "01/02/2026";
    want.VehMileage = "1500";
    want.VehTrans = "AUTO";
    EXPECT_EQ(EstimateRec, want);

    LoadEstimate(4242);
    EXPECT_EQ(EstimateRec, want);
}

TEST_F(EstimatesTest, StatusNames) {
    const int32_t today = os::Today();
    struct Case {
        int16_t status;
        int32_t day;
        const char* name;
        int16_t after;
    } cases[] = {
        {0, today - 1, "No-show", 8}, {0, today, "Scheduled", 0},   {0, today + 5, "Scheduled", 0},
        {1, today - 9, "Arrived", 1}, {2, today, "In Progress", 2}, {3, today, "Completed", 3},
        {4, today, "Departed", 4},    {5, today, "Continued", 5},   {6, today, "Cancelled", 6},
        {7, today, "Rescheduled", 7}, {8, today, "No-show", 8},     {9, today, "Estimate Only", 9},
        {12, today, "Unknown", 12},   {-1, today, "Unknown", -1},
    };
    for (const Case& c : cases) {
        int16_t status = c.status;
        int32_t day = c.day;
        EXPECT_EQ(EstStatusName(status, day), c.name) << c.status;
        EXPECT_EQ(status, c.after) << c.status;
    }
}

TEST_F(EstimatesTest, SavedStatusReachesTheRow) {
    LoadEstimate(CreateEstimate(os::Today(), EstScheduled));
    SaveEstStatus(EstNoShow);
    EXPECT_EQ(EstimateRec.Status, EstNoShow);
    EstimateRec.Status = 0;
    LoadEstimate(EstimateRec.EstimateNumber);
    EXPECT_EQ(EstimateRec.Status, EstNoShow);
}

TEST_F(EstimatesTest, NextLaborNumberFollowsTheHighest) {
    EXPECT_EQ(NextLaborNumber(5), 1);
    for (int n : {1, 2, 5}) Exec("INSERT INTO Labors (EstimateNumber, LaborNumber, Description) VALUES (5, ?, 'x')", {n});
    Exec("INSERT INTO Labors (EstimateNumber, LaborNumber, Description) VALUES (6, 40, 'other estimate')");
    EXPECT_EQ(NextLaborNumber(5), 6);
}

TEST_F(EstimatesTest, SplitLaborDescGivesEightPaddedLines) {
    const std::string seventy(70, 'x');
    struct Case {
        std::string stored;
        std::vector<std::string> lines; // the rest blank
    } cases[] = {
        {"Replace pads\tTurn rotors", {"Replace pads", "Turn rotors"}},
        {"One line only", {"One line only"}},
        {"", {}},
        {seventy, {std::string(64, 'x')}},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9\t10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"a\t\tc", {"a", "", "c"}},
    };
    for (const Case& c : cases) {
        WorkOrders::CurrLaborRec.Text.fill("old");
        SplitLaborDesc(c.stored);
        for (size_t k = 0; k < 8; ++k) {
            std::string want = k < c.lines.size() ? c.lines[k] : "";
            want.resize(64, ' ');
            EXPECT_EQ(WorkOrders::CurrLaborRec.Text[k], want) << c.stored << " line " << k + 1;
        }
    }
}

TEST_F(EstimatesTest, ACopyTakesEveryRowAndKeepsItsOwnDayAndStatus) {
    const int32_t today = os::Today();
    const int32_t from = CreateEstimate(today, EstInProgress);
    Exec("UPDATE Estimates SET CustomerNumber = 9, VehicleLink = 397, Mechanic = 4, TotalPrice = 99.5, "
         "Comments = 'rattle', VehYear = '2001', VehMake = 'Corvane', VehModel = 'Tallis', VehVIN = 'V', "
         "VehLic = 'L', VehDate = '01/02/2026', VehMileage = '1500', VehEng = '1.6L', VehTrans = 'MAN5' "
         "WHERE EstimateNumber = ?", {from});
    for (int n : {1, 4})
        Exec("INSERT INTO Labors VALUES (?, ?, 'Brakes', 150, 9000, 13500, 4)", {from, n});
    Exec("INSERT INTO Parts VALUES (?, 'BP-1', 'Brake pads', 2, 2500, 5000, 1400, 3100)", {from});
    Exec("INSERT INTO Notes (EstimateNumber, NoteNumber, Desc1) VALUES (?, 3, 'Customer waits')", {from});
    Exec("INSERT INTO Sublets (EstimateNumber, SubletNumber, VendorName, Cost, Price, Taxable) "
         "VALUES (?, 1, 'Tow Co', 5000, 6000, 'Yes')", {from});
    Exec("INSERT INTO Waste (EstimateNumber, WasteNumber, VendorName, Cost, Price, Taxable) "
         "VALUES (?, 2, 'Disposal', 100, 300, 'No')", {from});
    for (const char* item : {"Wipers,ok,", "Tires,worn,40000"})
        Exec("INSERT INTO Checklist (EstimateNumber, ChecklistData) VALUES (?, ?)", {from, item});

    const int32_t to = CreateEstimate(today + 1, EstContinued);
    CloneEstimateRows(from, to);

    LoadEstimate(to);
    EXPECT_EQ(EstimateRec.SchedDate, today + 1);
    EXPECT_EQ(EstimateRec.Status, EstContinued);
    EXPECT_EQ(EstimateRec.CustomerNumber, 9);
    EXPECT_EQ(EstimateRec.VehicleLink, 397);
    EXPECT_EQ(EstimateRec.Mechanic, 4);
    EXPECT_EQ(EstimateRec.TotalPrice, 99.5);
    EXPECT_EQ(EstimateRec.Comments, "rattle");
    EXPECT_EQ(EstimateRec.VehEng, "1.6L");
    EXPECT_EQ(EstimateRec.VehTrans, "MAN5");
    EXPECT_EQ(EstimateRec.VehMileage, "1500");
    const std::string n = std::to_string(to);
    EXPECT_EQ(Rows("SELECT LaborNumber, LaborHours FROM Labors WHERE EstimateNumber = " + n + " ORDER BY 1"),
              (std::vector<std::string>{"1|150", "4|150"}));
    EXPECT_EQ(NextLaborNumber(to), 5);
    EXPECT_EQ(Rows("SELECT PartNumber, Quantity, PartCost, PartList FROM Parts WHERE EstimateNumber = " + n),
              std::vector<std::string>{"BP-1|2|1400|3100"});
    EXPECT_EQ(Rows("SELECT NoteNumber, Desc1 FROM Notes WHERE EstimateNumber = " + n),
              std::vector<std::string>{"3|Customer waits"});
    EXPECT_EQ(Rows("SELECT VendorName, Price FROM Sublets WHERE EstimateNumber = " + n),
              std::vector<std::string>{"Tow Co|6000"});
    EXPECT_EQ(Rows("SELECT WasteNumber, VendorName FROM Waste WHERE EstimateNumber = " + n),
              std::vector<std::string>{"2|Disposal"});
    EXPECT_EQ(Rows("SELECT ChecklistData FROM Checklist WHERE EstimateNumber = " + n + " ORDER BY RecId"),
              (std::vector<std::string>{"Wipers,ok,", "Tires,worn,40000"}));
    // The original is untouched.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labors WHERE EstimateNumber = " + std::to_string(from)),
              std::vector<std::string>{"2"});
}

TEST_F(EstimatesTest, TwoStationsCreatingAtOnceNeverShareANumber) {
    constexpr int PerStation = 200;
    const int32_t first = NextNumberOnFile();
    RunStations(2, [] {
        for (int i = 0; i < PerStation; ++i) CreateEstimate(46030, EstScheduled);
    });
    const auto numbers = Rows("SELECT EstimateNumber FROM Estimates");
    EXPECT_EQ(numbers.size(), 2u * PerStation);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 2u * PerStation);
    EXPECT_EQ(NextNumberOnFile(), first + 2 * PerStation);
}

} // namespace
} // namespace scheduler::test
