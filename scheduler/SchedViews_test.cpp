// What the main window's views are made of: the day ratings, the week around a day, the
// capacity with its special days, the list lines and the estimate's totals.
#include "scheduler/SchedViews.h"

#include <climits>

#include <gtest/gtest.h>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "scheduler/SchedTestFixture.h"

namespace scheduler::test {
namespace {

// Checks the scheduler's view helpers in two ways. Ratings, week dates, sort keys and list lines
// are called with literal values and compared with exact text, spaces included. Capacity and
// estimate totals are read from rows that Exec first puts into the test database, so inserts must
// come before LoadCapacity or CalcTotals. Inputs are whole numbers, hundredths of an hour and
// cents, while the estimate totals come back as doubles in hours and currency units.
class SchedViewsTest : public SchedTest {};

TEST_F(SchedViewsTest, DaysAreRatedAgainstTheirHoursAndTolerance) {
    // Both limits belong to Good: 40.00 hours at 10% gives 3600 to 4400, so 3599 is Under and 4401
    // is Over. With no hours available the tolerance plays no part, and a booking of either sign
    // turns Closed into CLOSED!.
    struct Case {
        int32_t avail, sched, fudge;
        ui::Color colour;
        const char* word;
    } cases[] = {
        {4000, 3599, 10, DayUnderColor, "Under"},  {4000, 3600, 10, DayGoodColor, "Good"},
        {4000, 4400, 10, DayGoodColor, "Good"},    {4000, 4401, 10, DayOverColor, "Over"},
        {0, 0, 10, DayClosedColor, "Closed"},      {0, 150, 10, DayClosedBookedColor, "CLOSED!"},
        {0, -150, 10, DayClosedBookedColor, "CLOSED!"},
        {4000, 4000, 0, DayGoodColor, "Good"},     {4000, 3999, 0, DayUnderColor, "Under"},
        {4000, 4001, 0, DayOverColor, "Over"},
        // 8.25 hours at 10%: 742.5 and 907.5 hundredths round to the even 742 and 908.
        {825, 742, 10, DayGoodColor, "Good"},      {825, 741, 10, DayUnderColor, "Under"},
        {825, 908, 10, DayGoodColor, "Good"},      {825, 909, 10, DayOverColor, "Over"},
    };
    for (const Case& c : cases) {
        const ui::Color colour = DayRatingColor(c.avail, c.sched, c.fudge);
        EXPECT_EQ(colour, c.colour) << c.avail << " " << c.sched << " " << c.fudge;
        // The word is looked up from the colour alone, so two ratings sharing one colour could not
        // be told apart here.
        EXPECT_EQ(DayRatingText(colour), c.word) << c.avail << " " << c.sched;
    }
    // A colour that is none of the ratings still gets a word.
    EXPECT_EQ(DayRatingText(0x123456), "Unknown");
}

TEST_F(SchedViewsTest, AWeekRunsFromTheSundayOnOrBeforeTheDay) {
    // December 23, 2026 is a Wednesday, index 3 counted from Sunday as 0, so its week starts three
    // days earlier on the 20th.
    const int32_t wednesday = Serial(2026, 12, 23), sunday = Serial(2026, 12, 20);
    EXPECT_EQ(WeekdayIndexOf(wednesday), 3);
    EXPECT_EQ(WeekdayIndexOf(sunday), 0);
    const std::array<int32_t, 7> week = WeekOf(wednesday);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(week[static_cast<size_t>(i)], sunday + i);
    // A Sunday starts its own week; stepping back a full seven days from it would fail here.
    EXPECT_EQ(WeekOf(sunday), week);
    EXPECT_EQ(WeekOf(Serial(2026, 12, 26)), week); // a Saturday is the last box
    EXPECT_EQ(DayBoxCaption(sunday), "Sun 12/20");
    // Month and day carry no leading zeros.
    EXPECT_EQ(DayBoxCaption(Serial(2027, 1, 2)), "Sat 1/2");
}

TEST_F(SchedViewsTest, ASpecialDayReplacesItsWeekdaysHoursOnItsDateOnly) {
    // The new shop's standard hours: none on Sunday, 8 Monday to Friday, 4 on Saturday, 10%.
    const std::array<int32_t, 7> week = WeekOf(Serial(2026, 12, 23));
    // An UPDATE adds no row, so this relies on the fixture's database already holding one in
    // StandardHours.
    Exec("UPDATE StandardHours SET SunHours = 0, MonHours = 8, TueHours = 8, WedHours = 8, ThuHours = 8, "
         "FriHours = 8, SatHours = 4, FudgeFactor = 10");
    // week[5] is Friday the 25th. Zero special hours close the day, and the blanks around the
    // description must be gone from the comment.
    Exec("INSERT INTO SpecialDays (SpecialDate, SpecialHours, SpecialDesc) VALUES (?, 0, '  Christmas ')",
         {data::Value::Date(week[5])});
    Exec("INSERT INTO SpecialDays (SpecialDate, SpecialHours, SpecialDesc) VALUES (?, 5, 'Short day')",
         {data::Value::Date(week[4])});
    // Monday the 28th has the same weekday as week[1] but lies outside the week, so Monday must
    // keep its 8 hours and an empty comment.
    Exec("INSERT INTO SpecialDays (SpecialDate, SpecialHours, SpecialDesc) VALUES (?, 2, 'Next week')",
         {data::Value::Date(week[1] + 7)});
    const ShopCapacity cap = LoadCapacity(week);
    // The tables hold whole hours and the capacity holds hundredths: Thursday's 5 becomes 500 in
    // place of 800, and Friday's 0 replaces 800.
    EXPECT_EQ(cap.Avail, (std::array<int32_t, 7>{0, 800, 800, 800, 500, 0, 400}));
    EXPECT_EQ(cap.Comments[5], "Christmas");
    EXPECT_EQ(cap.Comments[4], "Short day");
    EXPECT_EQ(cap.Comments[1], "");
    EXPECT_EQ(cap.FudgePct, 10);
    // A day closed by a special day rates like one closed by its standard hours.
    EXPECT_EQ(DayRatingText(DayRatingColor(cap.Avail[5], 0, cap.FudgePct)), "Closed");
}

TEST_F(SchedViewsTest, SortOptionsNameTheirColumns) {
    EXPECT_EQ(DaySortKeys(0), "EstimateNumber ASC");
    EXPECT_EQ(DaySortKeys(1), "CustomerNumber ASC");
    EXPECT_EQ(DaySortKeys(2), "VehMake ASC, VehModel ASC, VehYear ASC");
    EXPECT_EQ(DaySortKeys(3), "Mechanic ASC");
    // An option without a sort of its own falls back to the estimate number.
    EXPECT_EQ(DaySortKeys(7), "EstimateNumber ASC");
}

TEST_F(SchedViewsTest, ListLinesKeepTheirColumns) {
    WorkOrders::WoLaborLine labor;
    labor.EmployeeNumber = 12;
    labor.Hours = 150;
    labor.Rate = 4500;
    labor.Amount = 6750;
    EXPECT_EQ(LaborListLine(labor), "000012 1.50 45.00 67.50");
    // Applied hours are negative lines; the sign stays with hours and amount while the rate
    // remains positive.
    labor.Hours = -150;
    labor.Amount = -6750;
    EXPECT_EQ(LaborListLine(labor), "000012 -1.50 45.00 -67.50");

    // The description is cut after 20 characters, at "Oil filter for the b", and the last column
    // is quantity times price: 2 x 8.99 = 17.98.
    const std::string part = PartListLine("OF-1", "Oil filter for the big engines", 2, 899);
    ASSERT_EQ(part.size(), 64u);
    EXPECT_EQ(part, "OF-1                  Oil filter for the b     2    8.99   17.98");
    // A figure wider than its field widens the line rather than losing its last digits.
    EXPECT_EQ(PartListLine("EN-1", "Engine", 2, 1234567), "EN-1                  Engine                   2 12345.67 24691.34");

    Customers::CustRec c;
    c.WorkPhone = "555-0101";
    c.WorkExt = "22";
    c.HomePhone = "555-0202";
    c.OtherPhone = "555-0303";
    EXPECT_EQ(EstimatePhoneText(c), "W:555-0101x22 H:555-0202 O:555-0303");
    c.WorkPhone.clear();
    EXPECT_EQ(EstimatePhoneText(c), "H:555-0202 O:555-0303"); // each step trims what it adds to
    c.OtherPhone.clear();
    // The blank in front of H: is expected: it separates the number from a work phone, and with no
    // other phone following, no later step trims it.
    EXPECT_EQ(EstimatePhoneText(c), " H:555-0202");
    EXPECT_EQ(EstimatePhoneText(Customers::CustRec{}), "");

    const std::string line = DayEstimateLine(42, "FENWICK,ADA", "W:1", "2001 Corvane Tallis", 250);
    // The fixed width lets the pieces be checked by position: six digits and a blank, a name
    // padded to 33, and the hours right-aligned in the last seven characters.
    ASSERT_EQ(line.size(), 121u);
    EXPECT_EQ(line.substr(0, 7), "000042 ");
    EXPECT_EQ(line.substr(7, 33), std::string("FENWICK,ADA") + std::string(22, ' '));
    EXPECT_EQ(line.substr(114), "   2.50");
    EXPECT_EQ(DayHistoryLine(Serial(2026, 12, 1), Serial(2026, 12, 23), "Arrived"),
              "       Created on 12/01/2026, Scheduled for 12/23/2026, Status = Arrived");
    EXPECT_EQ(DayLaborLine(0, 0, 0, 0, "  Brakes  "), "       000000 0.00 0.00 0.00 Brakes");
    // Without a text the separating blank still ends the line.
    EXPECT_EQ(WeekNumberLine(7, ""), "000007 ");
    EXPECT_EQ(WeekNumberLine(7, "Arrived"), "000007 Arrived");
}

// The lines' numbers and figures, put together directly, read as the general format gives them.
TEST(SchedListFigureTest, NumbersAndFiguresReadAsTheGeneralFormatGivesThem) {
    // The values sit where hand-made formatting tends to slip: below one unit, around 100, past
    // six digits, and at INT32_MIN, whose negation does not fit an int32_t.
    for (int32_t v : {0, 5, -5, 99, -99, 100, -100, 123456, 999999, 1000000, -1, INT32_MAX, INT32_MIN}) {
        const std::string six = basic::Format(v, "000000"), figure = basic::Format(v / 100.0, "0.00");
        EXPECT_EQ(WeekNumberLine(v, "x"), six + " x") << v;
        EXPECT_EQ(DayLaborLine(v, v, v, v, "t"), "       " + six + " " + figure + " " + figure + " " + figure + " t") << v;
        const std::string line = DayEstimateLine(v, "", "", "", v);
        // The prefix is measured from the formatted number, because 1000000 or a negative number
        // takes more than six characters.
        EXPECT_EQ(line.substr(0, six.size() + 1), six + " ") << v;
        // Figures too long for the field, such as 21474836.47, must come out just as RSet leaves
        // them.
        EXPECT_EQ(line.substr(line.size() - 7), basic::RSet(figure, 7)) << v;
    }
}

class EstimateTotalsTest : public SchedTest {
protected:
    void Labor(int n, int hours, int total) {
        // Without a column list the values follow the table's column order, so a change to the
        // Labors columns must be carried over here. Hours are hundredths, and the 5000 rate and
        // the total are cents.
        Exec("INSERT INTO Labors VALUES (1, ?, 'x', ?, 5000, ?, 3)", {n, hours, total});
    }
    // The stored total is passed separately so that a test can make it disagree with quantity
    // times price.
    void Part(const char* number, int qty, int price, int storedTotal) {
        Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal) "
             "VALUES (1, ?, 'p', ?, ?, ?)", {number, qty, price, storedTotal});
    }
    void Extra(const char* table, int n, int price, const char* taxable) {
        // Each table names its number column differently, WasteNumber or SubletNumber. SQL
        // parameters cannot stand for names, so these are joined into the text.
        Exec(std::string("INSERT INTO ") + table + " (EstimateNumber, " + (table == std::string("Waste") ? "Waste" : "Sublet") +
                 "Number, VendorName, Price, Taxable) VALUES (1, ?, 'v', ?, ?)",
             {n, price, taxable});
    }
    // Rates are in millionths: 70000 is 7%.
    static constexpr std::array<int32_t, 4> Rates{70000, 60000, 50000, 40000}; // parts, labor, sublet, waste
};

TEST_F(EstimateTotalsTest, TaxLaborAndPartsUnlessExempt) {
    Labor(1, 200, 10000);
    Part("A", 2, 2500, 1); // the stored total is not what counts
    EstimateTotals t = CalcTotals(1, false, Rates);
    EXPECT_DOUBLE_EQ(t.Hours, 2.0);
    EXPECT_DOUBLE_EQ(t.Labor, 100.0);
    EXPECT_DOUBLE_EQ(t.Parts, 50.0);
    // Parts 50.00 at 7% give 3.50 and labor 100.00 at 6% gives 6.00.
    EXPECT_DOUBLE_EQ(t.Tax, 9.5);
    EXPECT_DOUBLE_EQ(t.Total, 159.5);
    EXPECT_FALSE(t.HasSublets);
    EXPECT_FALSE(t.HasWaste);

    t = CalcTotals(1, true, Rates);
    EXPECT_DOUBLE_EQ(t.Tax, 0.0);
    EXPECT_DOUBLE_EQ(t.Total, 150.0);
}

TEST_F(EstimateTotalsTest, AppliedHoursLowerTheHoursButNeverTheLabor) {
    Labor(1, 200, 10000);
    Labor(2, -150, -7500);
    const EstimateTotals t = CalcTotals(1, true, Rates);
    // 2.00 - 1.50 = 0.50 hours, while the -75.00 of the second line is left out of the labor.
    EXPECT_DOUBLE_EQ(t.Hours, 0.5);
    EXPECT_DOUBLE_EQ(t.Labor, 100.0);
    // A negative part line counts as it stands.
    Part("R", -1, 1000, 0);
    EXPECT_DOUBLE_EQ(CalcTotals(1, true, Rates).Parts, -10.0);
}

TEST_F(EstimateTotalsTest, SubletsAndWasteAreTaxedByTheirOwnFlag) {
    Extra("Sublets", 1, 10000, "Yes");
    Extra("Sublets", 2, 5000, "No");
    Extra("Waste", 1, 1000, "Yes");
    // The exemption covers labor and parts only, so both passes expect the same figures.
    for (bool exempt : {false, true}) {
        const EstimateTotals t = CalcTotals(1, exempt, Rates);
        EXPECT_DOUBLE_EQ(t.Sublet, 150.0);
        EXPECT_DOUBLE_EQ(t.Waste, 10.0);
        // The taxable sublet gives 100.00 x 5% = 5.00 and the waste 10.00 x 4% = 0.40; the 50.00
        // sublet marked No adds to the total but not to the tax.
        EXPECT_DOUBLE_EQ(t.Tax, 5.0 + 0.4);
        EXPECT_DOUBLE_EQ(t.Total, 165.4);
        EXPECT_TRUE(t.HasSublets);
        EXPECT_TRUE(t.HasWaste);
    }
    // Another estimate's rows count for nothing.
    const EstimateTotals none = CalcTotals(2, false, Rates);
    EXPECT_DOUBLE_EQ(none.Total, 0.0);
}

} // namespace
} // namespace scheduler::test
