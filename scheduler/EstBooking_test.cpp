// Booking and moving estimates without windows: the next business day, the continuation's
// labor figures, the pop-up's statuses, the list lines, and the copies of rescheduling and
// continuing (whole or not at all, also when killed, and from two stations at once).
#include "scheduler/EstBooking.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "scheduler/SchedTestFixture.h"

namespace scheduler::test {
namespace {

// The tests run the booking functions against the fixture's database and check the outcome by
// reading rows back with SQL, not by trusting the record in memory. SetUp gives every test the
// same week of standard hours. MakeEstimate writes an estimate with its lines and loads it into
// EstimateRec, the record that most tests then hand to WriteReschedule or WriteContinuation. Row
// and Count show afterwards what the old estimate and its copy hold. The pure text and figure
// functions are checked through tables of cases.
class BookingTest : public SchedTest {
protected:
    void SetUp() override {
        SchedTest::SetUp();
        // EstimateRec is shared by the whole program, so it is cleared here; otherwise a test
        // would start with the estimate the test before it loaded.
        EstimateRec = EstimateRecord{};
        // Monday to Friday 8 hours, the weekend closed.
        Exec("UPDATE StandardHours SET SunHours = 0, MonHours = 8, TueHours = 8, WedHours = 8, ThuHours = 8, "
             "FriHours = 8, SatHours = 0, FudgeFactor = 10");
    }
    // Hours are whole hours here, as in StandardHours, while the labor rows below hold hundredths.
    // A stored special day outranks the weekday's standard hours, also when its hours are 0.
    void Special(int32_t day, int hours) {
        Exec("INSERT INTO SpecialDays VALUES (?, ?, 'x')", {data::Value::Date(day), hours});
    }
    // An estimate with two labor lines, a part, a note and a comment.
    int32_t MakeEstimate(int32_t day, int16_t status, const std::string& comments = "Call first") {
        const int32_t n = CreateEstimate(day, status);
        Exec("UPDATE Estimates SET CustomerNumber = 12, Comments = ?, VehVIN = 'VIN9' WHERE EstimateNumber = ?",
             {comments, n});
        // Hours are hundredths and the rate is cents, so the total is 150 x 6500 / 100 = 9750
        // cents.
        Exec("INSERT INTO Labors VALUES (?, 1, 'Brakes', 150, 6500, 9750, 3)", {n});
        // Number 4 leaves a gap after 1, so that a line added later shows whether it goes past the
        // highest number (5) or merely past the count (3).
        Exec("INSERT INTO Labors VALUES (?, 4, 'Rotors', 100, 6500, 6500, 3)", {n});
        Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, "
             "PartList) VALUES (?, 'BP-1', 'Pads', 2, 3000, 6000, 1500, 3500)",
             {n});
        Exec("INSERT INTO Notes (EstimateNumber, NoteNumber, Desc1) VALUES (?, 1, 'Noise')", {n});
        // The load comes last, because EstimateRec has to hold the comments, customer and VIN that
        // the update above stored. A load before it would make the record stale from the start.
        LoadEstimate(n);
        return n;
    }
    // The row as "status|comments|customer|VIN", for example "0|Call first|12|VIN9", or an empty
    // text when the estimate is not stored. It is read from the table, so it shows what was
    // written whatever EstimateRec says.
    std::string Row(int32_t n) {
        const auto rows = Rows("SELECT Status, Comments, CustomerNumber, VehVIN FROM Estimates WHERE EstimateNumber = " +
                               std::to_string(n));
        return rows.empty() ? "" : rows[0];
    }
    // The table name is pasted into the statement, so pass one written out in the test. An
    // estimate without rows there gives 0.
    size_t Count(const std::string& table, int32_t n) {
        return Rows("SELECT * FROM " + table + " WHERE EstimateNumber = " + std::to_string(n)).size();
    }
};

TEST_F(BookingTest, NextBusinessDaySkipsClosedDaysAndGivesUpAfterAYear) {
    const int32_t friday = Serial(2026, 12, 25), saturday = friday + 1, monday = friday + 3, tuesday = friday + 4;
    // Weekdays count from Sunday as 1, so Friday is 6. The cases below rest on this date being a
    // Friday, and the test stops here if it is not.
    ASSERT_EQ(basic::Weekday(friday), 6);
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int>> specials;
        int32_t from, want;
    } cases[] = {
        {"a Friday goes to the Monday", {}, friday, monday},
        {"a special day of 0 hours is skipped", {{monday, 0}}, friday, tuesday},
        {"a special day with hours on a closed weekday is taken", {{saturday, 4}}, friday, saturday},
        {"the given day itself is never the answer", {{friday, 8}}, friday, monday},
        {"a special day of one hour is open", {{saturday, 1}}, friday, saturday},
    };
    for (const Case& c : cases) {
        // Special days of the case before would still count, so each case starts from an empty
        // table with the standard week alone.
        Exec("DELETE FROM SpecialDays");
        for (const auto& [day, hours] : c.specials) Special(day, hours);
        EXPECT_EQ(NextBusinessDay(c.from), c.want) << c.what;
    }
    Exec("DELETE FROM SpecialDays");
    // With no weekday open and no special days left, the search runs through its whole range and
    // has to end at -1 instead of looping on.
    Exec("UPDATE StandardHours SET SunHours = 0, MonHours = 0, TueHours = 0, WedHours = 0, ThuHours = 0, "
         "FriHours = 0, SatHours = 0");
    EXPECT_EQ(NextBusinessDay(friday), -1) << "no capacity at all";
    // A special day exactly 366 days ahead is still found, which fixes the end of the range as
    // included.
    Special(friday + BusinessDaySearchDays, 2);
    EXPECT_EQ(NextBusinessDay(friday), friday + BusinessDaySearchDays) << "the last day looked at";
}

// Moved comments are cut to the field's 255 characters, no fewer.
TEST(BookingComments, MovedCommentsFillTheFieldToItsWidth) {
    const int32_t day = static_cast<int32_t>(basic::DateSerial(2026, 12, 28));
    const std::string moved = MovedComments("Rescheduled for ", day, std::string(300, 'x'));
    // The prefix takes 16 characters, the date 10 and the full stop with its blank 2, so 28 are
    // gone and 227 of the 300 old characters remain.
    EXPECT_EQ(moved, "Rescheduled for 12/28/2026. " + std::string(255 - 28, 'x'));
    EXPECT_EQ(MovedComments("Scheduled for ", day, "  call first  "), "Scheduled for 12/28/2026. call first");
    // "Scheduled for " is two characters shorter, so the text in front takes 26. Old comments of
    // 229 characters then fill the 255 exactly and must come through uncut.
    const std::string exact(255 - 26, 'y');
    EXPECT_EQ(MovedComments("Scheduled for ", day, exact), "Scheduled for 12/28/2026. " + exact);
}

TEST_F(BookingTest, ContinuationTotalsAreFormedExactlyAndRefusedBeyond32Bits) {
    // The limit lies on the product before the division by 100: 2147483 x 1000 = 2147483000 still
    // fits in 32 bits, 2147484 x 1000 = 2147484000 does not. Halves go to the even cent, so 3 x 50
    // / 100 = 1.5 becomes -2 while 0.5 becomes 0. Negative hours turn the total positive.
    struct Case {
        int32_t hours, rate;
        bool fits;
        int32_t total;
    } cases[] = {
        {150, 6500, true, -9750}, {1, 50, true, 0},   // -0.5 to the even 0
        {3, 50, true, -2},        {-150, 6500, true, 9750}, {2147483, 1000, true, -21474830},
        {2147484, 1000, false, 0}, {100000, 100000, false, 0},
    };
    for (const Case& c : cases) {
        int32_t total = 0;
        EXPECT_EQ(ContinuationTotal(c.hours, c.rate, total), c.fits) << c.hours << " x " << c.rate;
        // The total is compared only for products that fit; for a refused one just the return
        // value is checked.
        if (c.fits) {
            EXPECT_EQ(total, c.total) << c.hours << " x " << c.rate;
        }
    }
}

TEST_F(BookingTest, ThePopUpOffersTheStatusesThatMayFollow) {
    // The characters stand for statuses 0 to 9 from the left. In each row with a known status its
    // own item is enabled too. "N" takes Rescheduled (the eighth character) away from Scheduled
    // and No-show, but an estimate that is Rescheduled already keeps it. The unknown status 12
    // enables nothing.
    struct Case {
        int16_t status;
        const char* allow;
        const char* enabled; // one character per status 0-9
    } cases[] = {
        {EstScheduled, "A", "1100001111"}, {EstScheduled, "N", "1100001011"}, {EstArrived, "A", "1110010000"},
        {EstInProgress, "A", "0111010000"}, {EstCompleted, "A", "0011100000"}, {EstDeparted, "A", "0001100000"},
        {EstContinued, "A", "0111010000"}, {EstCancelled, "A", "1000001000"}, {EstRescheduled, "A", "1000000100"},
        {EstRescheduled, "N", "1000000100"}, {EstNoShow, "Y", "1100001110"}, {EstNoShow, "N", "1100001010"},
        {EstEstimateOnly, "A", "1000001001"}, {12, "A", "0000000000"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (bool on : PopupStatusItems(c.status, c.allow)) got += on ? '1' : '0';
        EXPECT_EQ(got, c.enabled) << "status " << c.status << " allow " << c.allow;
    }
}

TEST_F(BookingTest, ListLinesAndTypedFiguresKeepTheirColumns) {
    const int32_t day = Serial(2026, 12, 31);
    EXPECT_EQ(SpecialDayLine(day, 8, "  New Year's Eve "), "12/31/2026     8  New Year's Eve");
    EXPECT_EQ(SpecialDayLine(day, 0, "Closed"), "12/31/2026     0  Closed");
    EXPECT_EQ(SpecialDayLine(day, -12, "x"), "12/31/2026   -12  x");
    // A figure wider than its five places loses its last digits, so that the description stays in
    // its column.
    EXPECT_EQ(SpecialDayLine(day, 1234567, "x"), "12/31/2026 12345  x");
    EXPECT_EQ(TechHoursLine(7, "Able Mechanic", 1250), "000007 Able Mechanic          12.50");
    EXPECT_EQ(TechHoursLine(0, "A name longer than twenty-one", 0), "000000 A name longer than tw   0.00");

    // Text without a leading number counts as 0 and is accepted, while 2147483648, one past the
    // largest 32-bit value, is refused. Halves go to the even hour: 8.5 gives 8 and 9.5 gives 10.
    struct Hours {
        const char* text;
        bool fits;
        int32_t hours;
    } typed[] = {{"", true, 0},         {"abc", true, 0},    {"8.5", true, 8},          {"9.5", true, 10},
                 {"12abc", true, 12},   {" 40 ", true, 40},  {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"1e20", false, 0}};
    for (const Hours& h : typed) {
        // Starting from -1 shows that the function really stored the 0 for an empty or wordy text.
        int32_t got = -1;
        EXPECT_EQ(WholeHoursOf(h.text, got), h.fits) << h.text;
        if (h.fits) {
            EXPECT_EQ(got, h.hours) << h.text;
        }
    }
}

TEST_F(BookingTest, FindEntriesNameCustomerAndSpouseAndVehiclesByTheirVin) {
    // A lone comma is a key without any name and yields no entry. "SMITH,JOHN" has 10 characters,
    // so 28 blanks bring it to 38; the spouse's key gets 27, because the "S" takes the last place
    // and the numbers stay in line. ",MARY" has no last name and borrows SMITH from the customer.
    struct Case {
        const char *name, *spouse;
        std::vector<std::string> want;
    } cases[] = {
        {"SMITH,JOHN", ",", {std::string("SMITH,JOHN") + std::string(28, ' ') + " 000042"}},
        {"SMITH,JOHN", "SMITH,MARY",
         {std::string("SMITH,JOHN") + std::string(28, ' ') + " 000042",
          std::string("SMITH,MARY") + std::string(27, ' ') + "S 000042"}},
        {"SMITH,JOHN", ",MARY",
         {std::string("SMITH,JOHN") + std::string(28, ' ') + " 000042",
          std::string("SMITH,MARY") + std::string(27, ' ') + "S 000042"}},
        {",", "JONES,ANN", {std::string("JONES,ANN") + std::string(28, ' ') + "S 000042"}},
    };
    for (const Case& c : cases) {
        std::vector<FindCustomerEntry> entries;
        AddFindCustomerEntries(c.name, c.spouse, 42, entries);
        std::vector<std::string> got;
        for (const FindCustomerEntry& e : entries) got.push_back(e.Text);
        EXPECT_EQ(got, c.want) << c.name << " / " << c.spouse;
    }
    // The VIN has 6 characters and is padded to 21, hence the 15 blanks at the end. VinOfEntry
    // must look past them to find the last word.
    const std::string entry = FindVehicleEntry("2011", "Corvane", "Tallis", "ABC 123", "1FAHP3");
    EXPECT_EQ(entry, "2011 Corvane Tallis ABC 123 1FAHP3" + std::string(15, ' '));
    EXPECT_EQ(VinOfEntry(entry), "1FAHP3") << "the padding is not the last word";
    // A VIN of blanks alone counts as empty, so the vehicle gets no entry at all.
    EXPECT_EQ(FindVehicleEntry("2011", "Corvane", "Tallis", "ABC", "  "), "");
    // The quote inside the VIN is doubled, so that it stays part of the filter's text instead of
    // ending it.
    EXPECT_EQ(VehicleEstimatesFilter("O'X"), "[VehVIN] = 'O''X' or [VehVIN] = '' or [VehVIN] = ' ' or [VehVIN] = Null");
}

TEST_F(BookingTest, ReschedulingBooksAScheduledCopyAndMarksTheOldOne) {
    const int32_t from = Serial(2026, 12, 28), to = Serial(2027, 1, 4);
    struct Case {
        int16_t status;
        std::string oldStatus, prefix;
    } cases[] = {{EstEstimateOnly, "9", "Scheduled for "}, {EstArrived, "7", "Rescheduled for "},
                 {EstScheduled, "7", "Rescheduled for "}};
    for (const Case& c : cases) {
        const int32_t old = MakeEstimate(from, c.status);
        // A copy of the whole record, so that the comparison below notices a change to any field
        // of EstimateRec, not just to its status.
        const EstimateRecord before = EstimateRec;
        const int32_t copy = WriteReschedule(EstimateRec, to);
        EXPECT_EQ(EstimateRec, before) << "the current estimate stays the old one in memory";
        EXPECT_EQ(Row(old), c.oldStatus + "|" + c.prefix + "01/04/2027. Call first|12|VIN9");
        // The copy is Scheduled whatever the old status was, and its comments come over without
        // the prefix that the old estimate gets.
        EXPECT_EQ(Row(copy), "0|Call first|12|VIN9");
        // This puts the copy into EstimateRec. The next round is not disturbed, because
        // MakeEstimate loads its own estimate again.
        LoadEstimate(copy);
        EXPECT_EQ(EstimateRec.SchedDate, to);
        EXPECT_EQ(Count("Labors", copy), 2u);
        EXPECT_EQ(Count("Parts", copy), 1u);
        EXPECT_EQ(Count("Notes", copy), 1u);
    }
    // 250 characters would fit by themselves, but with the 28 in front they make 278, so the
    // stored comments are cut to 255. Character 29 is the first of the old ones.
    const int32_t longOne = MakeEstimate(from, EstScheduled, std::string(250, 'c'));
    WriteReschedule(EstimateRec, to);
    const std::string stored = Rows("SELECT Comments FROM Estimates WHERE EstimateNumber = " + std::to_string(longOne))[0];
    EXPECT_EQ(stored.size(), 255u);
    EXPECT_EQ(stored.substr(0, 29), "Rescheduled for 01/04/2027. c");
}

TEST_F(BookingTest, AContinuationKeepsTheOldStatusOnTheCopyAndRecordsTheHoursApplied) {
    const int32_t from = Serial(2026, 12, 28), to = from + 1;
    const int32_t old = MakeEstimate(from, EstInProgress);
    const EstimateRecord before = EstimateRec;
    const int32_t copy = WriteContinuation(EstimateRec, to, 150, 7, 6500);
    EXPECT_EQ(EstimateRec, before);
    EXPECT_EQ(Row(old).substr(0, 2), "5|");
    EXPECT_EQ(Row(copy), "2|Call first|12|VIN9");
    // The added line takes number 5, one past the highest. Its total is -(150 x 6500) / 100 =
    // -9750, its text names the old estimate's day and not the new one, and the two lines copied
    // before it keep their numbers and amounts.
    EXPECT_EQ(Rows("SELECT LaborNumber, Description, LaborHours, LaborRate, LaborTotal, Mechanic FROM Labors "
                   "WHERE EstimateNumber = " + std::to_string(copy) + " ORDER BY LaborNumber"),
              (std::vector<std::string>{"1|Brakes|150|6500|9750|3", "4|Rotors|100|6500|6500|3",
                                        "5|HOURS APPLIED ON 12/28/2026|-150|6500|-9750|7"}));

    const int32_t none = MakeEstimate(from, EstArrived);
    const int32_t plain = WriteContinuation(EstimateRec, to, 0, 0, 6500);
    EXPECT_EQ(Count("Labors", plain), 2u) << "0 hours add no line";
    EXPECT_EQ(Row(none).substr(0, 2), "5|");

    const int32_t bare = CreateEstimate(from, EstArrived);
    LoadEstimate(bare);
    const int32_t bareCopy = WriteContinuation(EstimateRec, to, 50, 0, 6500);
    EXPECT_EQ(Rows("SELECT LaborNumber, Mechanic FROM Labors WHERE EstimateNumber = " + std::to_string(bareCopy)),
              std::vector<std::string>{"1|0"});
}

TEST_F(BookingTest, AFailingCopyLeavesNeitherTheCopyNorAChangeOfTheOldEstimate) {
    const int32_t old = MakeEstimate(Serial(2026, 12, 28), EstArrived);
    // All rows are compared, not just the old estimate's, so a copy left behind under some other
    // number would show up as well.
    const auto estimatesBefore = Rows("SELECT * FROM Estimates");
    const auto laborBefore = Rows("SELECT * FROM Labors");
    // The waste rows are copied last but one: the copy fails after the labor went in.
    Exec("DROP TABLE Waste");
    ResetSchedDatabase();
    PointDatabases();
    EXPECT_ANY_THROW(WriteContinuation(EstimateRec, Serial(2026, 12, 29), 150, 7, 6500));
    EXPECT_ANY_THROW(WriteReschedule(EstimateRec, Serial(2027, 1, 4)));
    EXPECT_EQ(Rows("SELECT * FROM Estimates"), estimatesBefore);
    EXPECT_EQ(Rows("SELECT * FROM Labors"), laborBefore);
    EXPECT_EQ(Row(old).substr(0, 2), "1|");
}

TEST_F(BookingTest, AContinuationKilledAtRandomLeavesNoCopyOrAWholeOne) {
    const int32_t old = MakeEstimate(Serial(2026, 12, 28), EstArrived);
    // The record is kept as it was first read. The writer uses it again for every round, each time
    // booking from the same day and status.
    const EstimateRecord rec = EstimateRec;
    ResetSchedDatabase();
    files::CloseAll();
    // A fixed seed gives the same series of delays on every run. They lie between 40000 and 199999
    // microseconds, so the kills fall at different points of the work.
    std::srand(52);
    for (int k = 0; k < 10; ++k) {
        common::test::KillWhileWriting(static_cast<useconds_t>(40000 + std::rand() % 160000), [&] {
            PointDatabases();
            // The loop has no end of its own; the writer goes on booking copies until it is
            // killed.
            for (;;) {
                // Back as it was read, so that it is not refused as continued already.
                de().Run("SetStatus", {static_cast<int>(EstArrived), old}).Close();
                WriteContinuation(rec, Serial(2026, 12, 29), 150, 7, 6500);
            }
        });
    }
    const auto copies = Rows("SELECT EstimateNumber FROM Estimates WHERE EstimateNumber <> " + std::to_string(old));
    // Without a single copy the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(copies.empty()) << "the writer never got through one continuation";
    for (const std::string& n : copies) {
        // A whole copy has the two labor lines of the original and the hours-applied line, so 3.
        // Fewer would mean that the kill cut a copy in half.
        EXPECT_EQ(Count("Labors", std::stoi(n)), 3u) << "copy " << n;
        EXPECT_EQ(Count("Parts", std::stoi(n)), 1u) << "copy " << n;
        EXPECT_EQ(Count("Notes", std::stoi(n)), 1u) << "copy " << n;
    }
    // The counts above start from stored estimates and cannot see lines whose estimate is absent;
    // this query looks from the other side.
    const auto orphans = Rows("SELECT EstimateNumber FROM Labors WHERE EstimateNumber NOT IN "
                              "(SELECT EstimateNumber FROM Estimates)");
    EXPECT_TRUE(orphans.empty()) << orphans.size() << " labor rows without their estimate";
}

// Another station's conversion, cancellation or move of the estimate since the window read
// it: every write of the status, comments or day refuses, naming it, and writes nothing.
TEST_F(BookingTest, AWriteOfAStaleCopyIsRefusedAndWritesNothing) {
    struct Meanwhile {
        const char* what;
        const char* sql;
        const char* told;
    };
    // Each statement takes the estimate's number as its one parameter, and each text is what
    // follows "Estimate # " and the six-digit number. "Being converted" leaves the estimate's row
    // untouched: the row in Conversions alone has to cause the refusal.
    const Meanwhile changes[] = {
        {"converted", "UPDATE Estimates SET Comments = 'Workorder # 000548 Call first' WHERE EstimateNumber = ?",
         " was converted to Workorder # 000548 at another station meanwhile. Nothing was changed."},
        {"being converted", "INSERT INTO Conversions VALUES (?, 549)",
         " is being converted to Workorder # 000549. Nothing was changed."},
        {"cancelled", "UPDATE Estimates SET Status = 6 WHERE EstimateNumber = ?",
         " was cancelled at another station meanwhile. Nothing was changed."},
        {"rescheduled", "UPDATE Estimates SET Status = 7 WHERE EstimateNumber = ?",
         " was rescheduled at another station meanwhile. Nothing was changed."},
        {"continued", "UPDATE Estimates SET Status = 5 WHERE EstimateNumber = ?",
         " was continued on another day at another station meanwhile. Nothing was changed."},
        {"moved", "UPDATE Estimates SET SchedDate = SchedDate + 1 WHERE EstimateNumber = ?",
         " was moved to 12/29/2026 at another station meanwhile. Nothing was changed."},
    };
    struct Write {
        const char* what;
        std::function<void()> run;
    };
    const int32_t to = Serial(2027, 1, 4);
    const Write writes[] = {
        {"reschedule", [&] { WriteReschedule(EstimateRec, to); }},
        {"continuation", [&] { WriteContinuation(EstimateRec, to, 100, 3, 6500); }},
        {"status", [] { SaveEstStatus(EstArrived); }},
    };
    for (const Meanwhile& c : changes) {
        for (const Write& w : writes) {
            SCOPED_TRACE(std::string(c.what) + ", " + w.what);
            // Every pair of change and write gets a new estimate. It is loaded before the change
            // is made, so EstimateRec is the outdated copy that the write works from.
            const int32_t n = MakeEstimate(Serial(2026, 12, 28), EstScheduled);
            Exec(c.sql, {n});
            // Taken after the other station's change, so the comparison shows what the refused
            // write did and not the change itself.
            const auto before = Rows("SELECT * FROM Estimates ORDER BY EstimateNumber");
            try {
                w.run();
                ADD_FAILURE() << "not refused";
            } catch (const EstimateChanged& e) {
                EXPECT_EQ(e.what(), "Estimate # " + basic::Format(n, "000000") + c.told);
            }
            EXPECT_EQ(Rows("SELECT * FROM Estimates ORDER BY EstimateNumber"), before);
            // The record in memory must keep its status as well, or the window would show a status
            // that was never stored.
            EXPECT_EQ(EstimateRec.Status, EstScheduled);
            // Removes the row of the "being converted" case, so that no later round finds it.
            Exec("DELETE FROM Conversions");
        }
    }
}

TEST_F(BookingTest, TwoStationsReschedulingOntoOneDayBookDistinctWholeCopies) {
    constexpr int PerStation = 25;
    const int32_t day = Serial(2027, 1, 4);
    // Both stations move every estimate from the copy they read before: each is moved once,
    // and the later station is refused instead of booking a second copy.
    std::vector<EstimateRecord> recs;
    for (int i = 0; i < 2 * PerStation; ++i) {
        MakeEstimate(Serial(2026, 12, 28), EstScheduled);
        recs.push_back(EstimateRec);
    }
    // Both stations go through the same 50 records in the same order, so they keep meeting on the
    // same estimates.
    RunStations(2, [&] {
        for (const EstimateRecord& rec : recs) {
            try {
                WriteReschedule(rec, day);
            } catch (const EstimateChanged& e) {
                // Just the refusal for an estimate rescheduled meanwhile is expected here. Other
                // refusals are thrown on, so they are not swallowed.
                if (std::string(e.what()).find(" was rescheduled at another station meanwhile.") == std::string::npos)
                    throw;
            }
        }
    });
    PointDatabases();
    std::set<int32_t> listed;
    data::Recordset& rs = de().Run("GetEstimatesByDate", {data::Value::Date(day)});
    for (; !rs.IsEOF(); rs.MoveNext()) listed.insert(rs["EstimateNumber"].Long());
    rs.Close();
    // The set holds distinct numbers: two copies sharing a number would make it smaller than 50,
    // and an estimate moved twice would make it larger.
    EXPECT_EQ(listed.size(), 2u * PerStation);
    for (int32_t n : listed) EXPECT_EQ(Count("Labors", n), 2u) << n;
}

} // namespace
} // namespace scheduler::test
