// The rows of an estimate's lines: surcharge figures worked by hand, the SURCHARGE row, part
// merges and kits, row numbering, the checklist, and two stations (processes) writing one
// estimate at once, one of them killed while it changes lines.
#include "scheduler/EstimateLines.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include <gtest/gtest.h>

#include "platform/basic/Strings.h"

#include "common/LookupLists.h"
#include "common/SystemRecords.h"
#include "scheduler/SchedTestFixture.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"

namespace scheduler::test {
namespace {

using workorders::ExtraRec;

// The tests share this estimate number, except for one insert on `LineEst + 1` that shows
// numbering is kept per estimate.
constexpr int32_t LineEst = 501;

// The system record, `CheckListTable` and the inventory cache are global to the process, so the
// fixture puts them in a known state before each test. Both surcharge settings start at 0, which
// makes `ApplySurcharge` do nothing until a test sets one.
class EstimateLinesTest : public SchedTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so the values assigned below are the ones the test sees.
        SchedTest::SetUp();
        common::SysRec.labor_surcharge_percent = 0;
        common::SysRec.parts_surcharge_percent = 0;
        common::SysRec.surcharge_description = "SHOP SUPPLIES";
        common::SysRec.surcharge_is_sublet = 'N';
        // The entry at index 3 is the rate that decides whether disposal fees are taxable. At 0
        // they are stored with "No".
        common::SysRec.tax_rate = {70000, 60000, 50000, 0};
        common::CheckListTable.clear();
        Inventory::ResetInventoryState();
    }
    void TearDown() override {
        // Cached parts are dropped here as well, so that prices set by `CacheParts` can't reach a
        // later test in the same process.
        Inventory::ResetInventoryState();
        SchedTest::TearDown();
    }
    // The total is passed in, not worked out from hours and rate, so a caller keeps them
    // consistent itself: 150 hundredths at 9000 gives 13500. Only the first text line is filled,
    // which is why stored descriptions end in seven TABs.
    static WorkOrders::WoLaborLine Labor(int32_t hours, int32_t rate, int32_t total, const std::string& text) {
        WorkOrders::WoLaborLine l;
        l.EmployeeNumber = 7;
        l.Hours = hours;
        l.Rate = rate;
        l.Amount = total;
        l.Text[0] = text;
        return l;
    }
    static ExtraRec Extra(const std::string& vendor, int32_t cost, int32_t price) {
        ExtraRec r;
        r.Vendor = vendor;
        r.Cost = cost;
        r.Price = price;
        r.Desc1 = "line";
        r.Taxable = "No";
        return r;
    }
    // The part list's cache holds these parts: number, cost, retail.
    static void CacheParts(const std::vector<std::tuple<std::string, int32_t, int32_t>>& parts) {
        // The cache gets one entry more than there are parts. `InvTagCount`, set after the loop,
        // carries the real count.
        Inventory::InvTagCache.Resize(static_cast<int32_t>(parts.size()) + 1);
        for (size_t i = 0; i < parts.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = std::get<0>(parts[i]);
            t.Pricing0 = std::get<1>(parts[i]);
            t.Pricing3 = std::get<2>(parts[i]);
            Inventory::InvTagCache.Set(static_cast<int32_t>(i), t);
        }
        Inventory::InvTagCount = static_cast<int32_t>(parts.size());
        // Level 3 goes with the `Pricing3` values filled above: the kit test expects 499 as OIL's
        // own price and 300, from `Pricing0`, as its cost.
        Inventory::InvList.PricingLevel = 3;
    }
};

// ---- The surcharge, worked by hand ----------------------------------------------------------

TEST(SurchargeFigures, AreWorkedToTheCent) {
    // A percentage works out as amount x setting / 1,000,000. In the first case 10000 + 2550 =
    // 12550, the -500 being skipped, and 12550 x 100000 / 1,000,000 = 1255. In the last case the
    // product is 246,912,000,000,000 before the division, so 32 bits would not hold it.
    struct Case {
        const char* what;
        // A negative setting is a fixed amount worth -setting / 100 cents: -50000 gives 500, and
        // -1250 gives 12.5, which rounds to the even 12.
        int32_t labor, parts;
        // Credits are treated differently in the two lists. Labor amounts of 0 or less are skipped
        // one by one, while part amounts are summed with their signs: 2000 - 500 = 1500, and 5 %
        // of that is 75.
        std::vector<int32_t> laborAmounts;
        std::vector<int64_t> partAmounts;
        int32_t cents;
    } cases[] = {
        {"10 % of the labor above 0", 100000, 0, {10000, -500, 0, 2550}, {99999}, 1255},
        {"5 % of every part amount, negative ones too", 0, 50000, {}, {2000, -500}, 75},
        {"parts summing to 0 or less give nothing", 0, 50000, {}, {100, -200}, 0},
        {"labor of only credits gives nothing", 100000, 0, {-5000, 0}, {}, 0},
        {"a fixed 5.00 on labor", -50000, 0, {1}, {}, 500},
        {"a fixed amount needs labor above 0", -50000, 0, {0, -100}, {}, 0},
        {"a fixed 0.125 halves to the even cent", -1250, 0, {100}, {}, 12},
        {"a fixed 0.135 halves to the even cent", -1350, 0, {100}, {}, 14},
        {"2.5 % of 17.00 is 42.5 cents: 42", 25000, 0, {1700}, {}, 42},
        {"2.5 % of 15.00 is 37.5 cents: 38", 25000, 0, {1500}, {}, 38},
        {"both parts add up", 100000, -20000, {3000}, {5}, 300 + 200},
        {"a large sum stays exact", 123456, 0, {2000000000}, {}, 246912000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurchargeAmount(c.labor, c.parts, c.laborAmounts, c.partAmounts), c.cents) << c.what;
}

// The surcharge row is recognised by its vendor name, so applying it again rewrites that row and
// keeps its number.
TEST_F(EstimateLinesTest, TheSurchargeRowIsOneRowOnTheNextFreeNumberAndFollowsTheLines) {
    common::SysRec.labor_surcharge_percent = 100000;   // 10 %
    common::SysRec.parts_surcharge_percent = 50000;    // 5 %
    // A waste row numbered 1 is there already: the surcharge must not collide with it.
    AddExtraRow(WasteRows, LineEst, 0, Extra("TIRE DISPOSAL", 300, 400));
    AddLaborRow(LineEst, 0, Labor(150, 9000, 13500, "BRAKES"));
    StorePartRow(LineEst, {"PAD", "Brake pads", 2, 2500, 1500, 3000});
    ApplySurcharge(LineEst);
    // The second call has to find the row written by the first. If it added another, the query
    // below would return three rows.
    ApplySurcharge(LineEst);
    // Labor gives 10 % of 13500 = 1350, parts give 5 % of 2 x 2500 = 250, together 1600 in both
    // Cost and Price. The vendor is stored padded with blanks to 32 characters, hence `LSet` here
    // and `Trim` in the queries further down.
    EXPECT_EQ(Rows("select WasteNumber, VendorName, Cost, Price, Desc1, Taxable from Waste order by WasteNumber"),
              (std::vector<std::string>{"1|" + basic::LSet("TIRE DISPOSAL", 32) + "|300|400|line|No",
                                        "2|" + basic::LSet("SURCHARGE", 32) + "|1600|1600|SHOP SUPPLIES|No"}));
    // Another line changes only the figures of the same row.
    AddLaborRow(LineEst, 0, Labor(100, 9000, 9000, "ROTATE"));
    // Labor is now 13500 + 9000 = 22500, so the figure becomes 2250 + 250 = 2500.
    ApplySurcharge(LineEst);
    EXPECT_EQ(Rows("select WasteNumber, Cost, Price from Waste where Trim(VendorName) = 'SURCHARGE'"),
              (std::vector<std::string>{"2|2500|2500"}));
    // Removed in the dialog, it comes back on the next free number.
    DeleteExtraRow(WasteRows, LineEst, 2);
    // With row 2 gone the highest number left is 1, so the new surcharge row gets 2 again.
    ApplySurcharge(LineEst);
    EXPECT_EQ(Rows("select WasteNumber, Cost from Waste where Trim(VendorName) = 'SURCHARGE'"),
              (std::vector<std::string>{"2|2500"}));
}

TEST_F(EstimateLinesTest, TheSurchargeTextIsBoundCutToItsColumnAndTaxedByItsKind) {
    common::SysRec.labor_surcharge_percent = 100000;
    common::SysRec.surcharge_is_sublet = 'Y';
    // The quotes and the semicolon must arrive in the column as plain text. The fixed part is 35
    // characters long and the X's bring it to 95, so the cut at 65 keeps 30 of them.
    common::SysRec.surcharge_description = "O'Brien's fee; DROP TABLE Sublets; " + std::string(60, 'X');
    AddLaborRow(LineEst, 0, Labor(100, 5000, 5000, "WORK"));
    ApplySurcharge(LineEst);
    const std::vector<std::string> rows = Rows("select SubletNumber, Desc1, Taxable, Price from Sublets");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "1|" + common::SysRec.surcharge_description.substr(0, 65) + "|Yes|500");
    // The sublet setting picks one table; the surcharge must not be written to the other as well.
    EXPECT_TRUE(Rows("select * from Waste").empty());
}

TEST_F(EstimateLinesTest, NoSurchargeIsWrittenWithoutSettingsOrText) {
    AddLaborRow(LineEst, 0, Labor(100, 5000, 5000, "WORK"));
    ApplySurcharge(LineEst);   // both settings 0
    common::SysRec.labor_surcharge_percent = 100000;
    // A description of blanks only counts as empty, even though the labor setting would now give
    // 500.
    common::SysRec.surcharge_description = "   ";
    ApplySurcharge(LineEst);
    EXPECT_TRUE(Rows("select * from Waste").empty());
    EXPECT_TRUE(Rows("select * from Sublets").empty());
}

// ---- Numbers ----------------------------------------------------------------------------------

TEST_F(EstimateLinesTest, NewRowsNumberPastTheTableAndPastWhatTheWindowKnew) {
    EXPECT_EQ(AddNoteRow(LineEst, 0, {"FIRST"}), 1);
    // Written directly, past `AddNoteRow`, to stand for a row the caller has not read.
    Exec("insert into Notes (EstimateNumber, NoteNumber, Desc1) values (?, 5, 'ELSEWHERE')", {LineEst});
    EXPECT_EQ(AddNoteRow(LineEst, 1, {"NEXT"}), 6);   // another station's 5 is in the table
    EXPECT_EQ(AddNoteRow(LineEst, 9, {"LATER"}), 10); // the window knew of 9 (removed since)
    // Numbers on one estimate don't affect another, so this one starts at 1 although `LineEst` has
    // reached 10.
    EXPECT_EQ(AddNoteRow(LineEst + 1, 0, {"OTHER ESTIMATE"}), 1);

    EXPECT_EQ(NextWasteNumber(LineEst), 0);
    // Disposal fees may start at 0. That takes both a `knownMax` of -1 and a `first` of 0, since a
    // `knownMax` of 0 would already give 1.
    EXPECT_EQ(AddExtraRow(WasteRows, LineEst, -1, DisposalFeeRec("OIL", 250, 750), 0), 0);
    EXPECT_EQ(NextWasteNumber(LineEst), 1);
    EXPECT_EQ(AddExtraRow(WasteRows, LineEst, 0, Extra("SHOP", 1, 2)), 1);
    EXPECT_EQ(AddExtraRow(SubletRows, LineEst, 0, Extra("TIRE SHOP", 1, 2)), 1);
    EXPECT_EQ(AddLaborRow(LineEst, 0, Labor(1, 1, 1, "A")), 1);
    // The table's highest is 1 but the caller knows of 4, so the larger counts and the row gets 5.
    EXPECT_EQ(AddLaborRow(LineEst, 4, Labor(1, 1, 1, "B")), 5);
}

TEST_F(EstimateLinesTest, ADisposalFeeRowCarriesItsPartAndTheWasteTax) {
    common::SysRec.tax_rate[3] = 0;
    AddExtraRow(WasteRows, LineEst, -1, DisposalFeeRec(" OIL ", 250, 3 * 250), 0);
    // The rate is read while the record is built, so the row stored before this change keeps its
    // "No". Any rate other than 0 is meant to give "Yes", even one as small as 1.
    common::SysRec.tax_rate[3] = 1;
    AddExtraRow(WasteRows, LineEst, -1, DisposalFeeRec("FILTER", 100, 100), 0);
    EXPECT_EQ(Rows("select WasteNumber, VendorName, VendorInvoice, Cost, Price, Desc1, Desc2, Taxable from Waste "
                   "order by WasteNumber"),
              (std::vector<std::string>{"0|" + basic::LSet("Waste Disposal Fee", 32) + "|" + basic::LSet("", 11) +
                                            "|250|750|Disposal Fee for: OIL||No",
                                        "1|" + basic::LSet("Waste Disposal Fee", 32) + "|" + basic::LSet("", 11) +
                                            "|100|100|Disposal Fee for: FILTER||Yes"}));
}

TEST_F(EstimateLinesTest, AChangeKeepsTheNumberAndReplacesEveryValue) {
    const int32_t n = AddExtraRow(SubletRows, LineEst, 0, Extra("TIRE SHOP", 4000, 5500));
    ExtraRec changed = Extra("ALIGN CO", -1250, 100);
    changed.VendorInvoice = "A-17";
    // The first version had "line" here. An empty value must overwrite it, not leave the old text
    // standing.
    changed.Desc1 = "";
    changed.Desc2 = "second";
    changed.Taxable = "Yes";
    ReplaceExtraRow(SubletRows, LineEst, n, changed);
    const std::optional<ExtraRec> back = GetExtraRow(SubletRows, LineEst, n);
    ASSERT_TRUE(back);
    // Vendor and invoice come back padded to 32 and 11 characters, so a comparison with plain text
    // has to pad or trim.
    EXPECT_EQ(back->Vendor, basic::LSet("ALIGN CO", 32));
    EXPECT_EQ(back->VendorInvoice, basic::LSet("A-17", 11));
    EXPECT_EQ(back->Cost, -1250);
    EXPECT_EQ(back->Price, 100);
    EXPECT_EQ(back->Desc1, "");
    EXPECT_EQ(back->Desc2, "second");
    EXPECT_EQ(back->Taxable, "Yes");
    EXPECT_EQ(ReadExtraRows(SubletRows, LineEst).size(), 1u);
    EXPECT_FALSE(GetExtraRow(SubletRows, LineEst, n + 1));

    const int32_t labor = AddLaborRow(LineEst, 0, Labor(150, 9000, 13500, "OLD"));
    ReplaceLaborRow(LineEst, labor, Labor(200, 9000, 18000, "NEW"));
    EXPECT_EQ(Rows("select LaborNumber, Description, LaborHours, LaborTotal, Mechanic from Labors"),
              (std::vector<std::string>{"1|NEW\t\t\t\t\t\t\t|200|18000|7"}));
    // The hours returned are those of the replaced row, 200 and not the original 150. A second
    // delete finds nothing and returns 0 without failing.
    EXPECT_EQ(DeleteLaborRow(LineEst, labor), 200);
    EXPECT_EQ(DeleteLaborRow(LineEst, labor), 0);
}

// ---- Parts and kits ---------------------------------------------------------------------------

TEST_F(EstimateLinesTest, APartAlreadyOnTheEstimateMergesIntoItsRow) {
    StorePartRow(LineEst, {" OIL ", " Motor oil ", 3, 499, 300, 550});
    // Only the part number and the quantity matter here: 3 stored + 2 new = 5. Nothing is written,
    // so the caller can check the total before storing.
    EXPECT_EQ(MergedQuantity(LineEst, {"OIL", "", 2, 0, 0, 0}), 5);
    // The new price applies to the whole merged quantity: 5 x 650 = 3250, not 3 x 499 + 2 x 650 =
    // 2797.
    const PartRow merged = StorePartRow(LineEst, {"OIL", "Synthetic oil", 2, 650, 400, 700});
    EXPECT_EQ(merged.Quantity, 5);
    EXPECT_EQ(Rows("select PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, PartList from Parts"),
              (std::vector<std::string>{"OIL|Synthetic oil|5|650|3250|400|700"}));
    // Part numbers are matched by case, so "oil" gets its own row and survives the delete of
    // "OIL".
    StorePartRow(LineEst, {"oil", "lower case is another part", 1, 1, 1, 1});
    EXPECT_EQ(ReadPartRows(LineEst).size(), 2u);
    DeletePartRows(LineEst, "OIL");
    EXPECT_EQ(Rows("select PartNumber from Parts"), (std::vector<std::string>{"oil"}));
}

// The total must fit a signed 32-bit value. 2 x 1073741824 is one above the maximum, while -2 x
// 1073741824 is exactly the minimum and still fits.
TEST(PartTotals, FitTheRowOrNot) {
    EXPECT_TRUE(PartTotalFits(1, 2147483647));
    EXPECT_FALSE(PartTotalFits(2, 1073741824));
    EXPECT_TRUE(PartTotalFits(-2, 1073741824));
    EXPECT_FALSE(PartTotalFits(-3, 1073741824));
}

// Price and list price are decided separately. In the third case the kit has a list price but no
// price, so OIL keeps its own 499 (10 x 499 = 4990) while its list price is 0. GHOST is not in the
// cache and gets 0 throughout.
TEST_F(EstimateLinesTest, KitComponentsArePricedByTheKitAndMultipliedByItsQuantity) {
    CacheParts({{"OIL", 300, 499}, {"FILTER", 200, 899}});
    struct Case {
        const char* what;
        int32_t kitPrice, kitList, kitQty;
        std::vector<std::string> rows;
    } cases[] = {
        {"a priced kit: components at price 0, their own cost", 2500, 3000, 1,
         {"FILTER|1|0|0|200|0", "GHOST|1|0|0|0|0", "KIT1|1|2500|2500|0|3000", "OIL|5|0|0|300|0"}},
        {"an unpriced kit: the components' own prices", 0, 0, 1,
         {"FILTER|1|899|899|200|899", "GHOST|1|0|0|0|0", "KIT1|1|0|0|0|0", "OIL|5|499|2495|300|499"}},
        {"a kit of 2 doubles every component", 0, 3000, 2,
         {"FILTER|2|899|1798|200|0", "GHOST|2|0|0|0|0", "KIT1|2|0|0|0|3000", "OIL|10|499|4990|300|0"}},
    };
    for (const Case& c : cases) {
        // Without this the next case would merge into the rows of the one before and the
        // quantities would add up.
        Exec("delete from Parts");
        std::vector<std::string> tooLarge;
        const std::vector<PartRow> stored =
            StoreKitRows(LineEst, {"KIT1", "Oil change kit", c.kitQty, c.kitPrice, 0, c.kitList},
                         {{"OIL", "Motor oil", 5}, {"FILTER", "Oil filter", 1}, {"GHOST", "Not in the list", 1}},
                         tooLarge);
        EXPECT_EQ(stored.size(), 4u) << c.what;
        EXPECT_EQ(stored.at(0).PartNumber, "KIT1") << c.what;
        EXPECT_TRUE(tooLarge.empty()) << c.what;
        EXPECT_EQ(Rows("select PartNumber, Quantity, PartPrice, PartTotal, PartCost, PartList from Parts order by "
                       "PartNumber"),
                  c.rows)
            << c.what;
    }
}

// BOLT comes to 30000 x 30000 = 900,000,000 pieces, which still fits 32 bits, but at 100000 each
// the total does not. The components after it are still stored: NUT has no price, so its total is
// 0.
TEST_F(EstimateLinesTest, AKitComponentTooLargeForARowIsNamedAndLeftOut) {
    CacheParts({{"BOLT", 1, 100000}});
    std::vector<std::string> tooLarge;
    const std::vector<PartRow> stored =
        StoreKitRows(LineEst, {"KIT1", "Kit", 30000, 0, 0, 0}, {{"BOLT", "Bolt", 30000}, {"NUT", "Nut", 1}}, tooLarge);
    EXPECT_EQ(tooLarge, (std::vector<std::string>{"BOLT"}));
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_EQ(Rows("select PartNumber, Quantity from Parts order by PartNumber"),
              (std::vector<std::string>{"KIT1|30000", "NUT|30000"}));
}

// ---- Checklist --------------------------------------------------------------------------------

TEST_F(EstimateLinesTest, TheChecklistIsStoredAsItsTickedEntriesWithBlanksForEmptyValues) {
    // A ticked entry becomes its text and two values joined by commas. The bracketed one, with
    // both values empty, is expected as its text alone, and the unticked "Rotors" is left out.
    common::CheckListTable = {{true, "[BRAKES]", "", ""},
                              {true, "Pads", "Front", ""},
                              {false, "Rotors", "worn", "5000"},
                              {true, "Fluid", "", "30000"}};
    Exec("insert into Checklist (EstimateNumber, ChecklistData) values (?, 'OLD ROW')", {LineEst});
    SaveEstimateChecklist(LineEst, false);
    EXPECT_EQ(Rows("select ChecklistData from Checklist order by RecId"),
              (std::vector<std::string>{"OLD ROW", "[BRAKES]", "Pads,Front, ", "Fluid, ,30000"}));
    // Saving also changes the table in memory: the empty value now holds the blank that was
    // stored.
    EXPECT_EQ(common::CheckListTable[1].Value2, " ");
    for (common::CheckListEntry& e : common::CheckListTable) e.Selected = false;
    // With nothing ticked, `replace` still deletes the old rows, so the estimate ends up with no
    // checklist.
    SaveEstimateChecklist(LineEst, true);
    EXPECT_TRUE(Rows("select * from Checklist").empty());
}

// ---- Two stations at once ---------------------------------------------------------------------

// Runs `work` in `count` child processes, each with a connection of its own; true when all
// of them ended well.
template <class Work>
bool InChildren(int count, Work work) {
    // The connection is closed before the fork because an SQLite connection must not be carried
    // into a child process. Each child opens its own, and the parent reconnects after the last one
    // has ended.
    ResetSchedDatabase();
    std::vector<pid_t> kids;
    for (int k = 0; k < count; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            int rc = 0;
            try {
                PointDatabases();
                work(k);
            } catch (...) {
                // An exception must not leave the child, or it would go on running the parent's
                // test code. `work` reports trouble by throwing; the parent sees only the exit
                // code.
                rc = 1;
            }
            // `_exit` skips the exit handlers and buffered output the child copied from the
            // parent.
            _exit(rc);
        }
        kids.push_back(pid);
    }
    bool ok = true;
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        // The wait comes before the test of `ok`, so every child is collected even after one has
        // failed. A child ended by a signal counts as failed too.
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    PointDatabases();
    return ok;
}

TEST_F(EstimateLinesTest, TwoStationsAddingToOneEstimateGetDistinctNumbersAndOneSurcharge) {
    // Set before the fork, so both children start with a copy of this setting.
    common::SysRec.labor_surcharge_percent = 100000;
    constexpr int Each = 25;
    ASSERT_TRUE(InChildren(2, [](int k) {
        for (int i = 0; i < Each; ++i) {
            // Each station adds after the rows it read last, as a window that never rebuilt.
            AddLaborRow(LineEst, 0, Labor(100, 1000, 1000, "STATION " + std::to_string(k)));
            AddNoteRow(LineEst, 0, {"NOTE"});
            AddExtraRow(WasteRows, LineEst, 0, Extra("SHOP", 1, 1));
            ApplySurcharge(LineEst);
        }
    }));
    for (const char* sql : {"select count(distinct LaborNumber), count(*) from Labors",
                            "select count(distinct NoteNumber), count(*) from Notes"})
        EXPECT_EQ(Rows(sql), (std::vector<std::string>{"50|50"})) << sql;
    // 2 x 25 waste rows plus the single surcharge row the stations share make 51.
    EXPECT_EQ(Rows("select count(distinct WasteNumber), count(*) from Waste"), (std::vector<std::string>{"51|51"}));
    // Whichever station applies the surcharge last finds all 50 labor rows in the table, so the
    // final figure covers both stations' work.
    EXPECT_EQ(Rows("select Price from Waste where Trim(VendorName) = 'SURCHARGE'"),
              (std::vector<std::string>{"5000"}));   // 10 % of 50 x 10.00
}

TEST_F(EstimateLinesTest, AStationKilledDuringChangesLeavesTheOldLineOrTheNew) {
    const int32_t labor = AddLaborRow(LineEst, 0, Labor(100, 1000, 1000, "V0"));
    const int32_t note = AddNoteRow(LineEst, 0, {"V0"});
    const int32_t waste = AddExtraRow(WasteRows, LineEst, 0, Extra("V0", 1, 1));
    // The fixed seed repeats the same waiting times in each run, but where in a change the kill
    // lands still depends on scheduling.
    std::mt19937 random(20261217);
    for (int round = 0; round < 6; ++round) {
        ResetSchedDatabase();
        const pid_t pid = fork();
        if (pid == 0) {
            PointDatabases();
            // The loop has no end of its own; the kill stops it. Hours of 100 + v tie each labor
            // row to its text, so a mix of two versions would show.
            for (int v = 1;; ++v) {
                const std::string text = "V" + std::to_string(v);
                ReplaceLaborRow(LineEst, labor, Labor(100 + v, 1000, 1000, text));
                ReplaceNoteRow(LineEst, note, {text});
                ReplaceExtraRow(WasteRows, LineEst, waste, Extra(text, v, v));
            }
        }
        // Waits between 20 and just under 80 milliseconds.
        usleep(20000 + random() % 60000);
        // SIGKILL can't be caught, so the child gets no chance to roll back. An open transaction
        // has to be undone by the database itself.
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone, and its file locks with it, before the parent opens the database
        // again.
        waitpid(pid, &status, 0);
        PointDatabases();
        // A count of 0 would mean a delete was kept without its insert, and 2 an insert without
        // its delete.
        EXPECT_EQ(Rows("select count(*) from Labors where LaborNumber = " + std::to_string(labor)),
                  (std::vector<std::string>{"1"}));
        EXPECT_EQ(Rows("select count(*) from Notes where NoteNumber = " + std::to_string(note)),
                  (std::vector<std::string>{"1"}));
        EXPECT_EQ(Rows("select count(*) from Waste where WasteNumber = " + std::to_string(waste)),
                  (std::vector<std::string>{"1"}));
        // Each whole: the labor row's hours belong to its own text.
        const std::vector<std::string> row = Rows("select Description, LaborHours from Labors");
        ASSERT_EQ(row.size(), 1u);
        // Skips the "V" and stops reading at the first TAB: "V37" gives 37, so the hours must be
        // 137. The first row, V0 with 100 hours, fits the same rule if the kill came before any
        // change.
        const int v = std::stoi(row[0].substr(1));
        EXPECT_EQ(row[0], "V" + std::to_string(v) + "\t\t\t\t\t\t\t|" + std::to_string(100 + v));
    }
}

} // namespace
} // namespace scheduler::test
