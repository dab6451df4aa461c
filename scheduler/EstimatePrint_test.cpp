// The body rows of the printed estimate and the worksheet's own lines, from estimate rows
// made by hand.
#include "scheduler/EstimatePrint.h"

#include <gtest/gtest.h>

#include "common/LookupLists.h"
#include "scheduler/SchedTestFixture.h"

namespace scheduler::test {
namespace {

// Checks the printed rows by storing rows for estimate 1, running the code and comparing whole
// lists of text, so order, blank rows and padding all count. The helpers insert straight into the
// tables, with hours in hundredths and money in cents, and Rows joins the columns of each printed
// row with bars. The worksheet fixture further down builds on this one and adds options, a source
// and a clean checklist table, which is shared state and has to be emptied around each test.
class EstimatePrintTest : public SchedTest {
protected:
    void Labor(int n, const std::string& desc, int hours, int rate, int total, int mechanic) {
        // No columns are named, so the values must follow the column order of the table, with the
        // estimate number 1 first.
        Exec("INSERT INTO Labors VALUES (1, ?, ?, ?, ?, ?, ?)", {n, desc, hours, rate, total, mechanic});
    }
    void Part(const std::string& number, const std::string& desc, int qty, int price, int total) {
        // Cost and list price are stored as 0 because the printed rows do not use them.
        Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, "
             "PartList) VALUES (1, ?, ?, ?, ?, ?, 0, 0)",
             {number, desc, qty, price, total});
    }
    void Extra(const char* table, const char* numberColumn, int n, const std::string& vendor, int price,
               const std::vector<std::string>& desc) {
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // while the values stay bound. at() throws when fewer than four descriptions are given.
        Exec(std::string("INSERT INTO ") + table + " (EstimateNumber, " + numberColumn +
                 ", VendorName, Price, Desc1, Desc2, Desc3, Desc4) VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
             {n, vendor, price, desc.at(0), desc.at(1), desc.at(2), desc.at(3)});
    }
    void Note(int n, const std::vector<std::string>& desc) {
        std::vector<data::Value> values{n};
        // The insert needs all eight description values, so a short list is filled up with empty
        // strings; entries past the eighth are ignored.
        for (int k = 0; k < 8; ++k) values.emplace_back(k < static_cast<int>(desc.size()) ? desc[k] : "");
        Exec("INSERT INTO Notes VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)", values);
    }
    // Each row as DataLine|Amt1|Amt2|Amt3.
    std::vector<std::string> Rows(bool partNumbers, const std::string& tax) {
        data::Recordset rs = MakeEstimatePrintRs();
        AddEstimatePrintRows(rs, 1, partNumbers, tax);
        std::vector<std::string> rows;
        // The rows were just appended through this same recordset, so reading has to go back to
        // the first one.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            rows.push_back(rs["DataLine"].Text() + "|" + rs["Amt1"].Text() + "|" + rs["Amt2"].Text() + "|" +
                           rs["Amt3"].Text());
        return rows;
    }
    // `s` must not be longer than `n`: the subtraction is unsigned and would wrap to a huge count.
    static std::string Padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }
};

TEST_F(EstimatePrintTest, AnEstimateWithEverySectionInOrder) {
    // 1.50 hours at 45.00 make 67.50, stored as 150, 4500 and 6750. The tab splits the description
    // into the item row and one indented row.
    Labor(1, "BRAKES\tFRONT PADS", 150, 4500, 6750, 12);
    Labor(2, "HOURS APPLIED ON 12/22/2026", -200, 4500, -9000, 12);   // a continued job's applied hours
    Labor(3, "  ALIGN  \t\tCHECK TOE", 0, 4500, 0, 7);                  // second line empty, third filled
    Part("OF-1", "Oil filter", 2, 899, 1798);
    // The empty second and fourth descriptions leave no gap: "BOTH SIDES" follows "TURN ROTORS"
    // directly.
    Extra("Sublets", "SubletNumber", 1, "MACHINE SHOP", 4000, {"TURN ROTORS", "", "BOTH SIDES", ""});
    // With no description filled, the vendor row stands alone between heading and closing blank.
    Extra("Waste", "WasteNumber", 1, "RECYCLER", 350, {"", "", "", ""});
    Note(1, {"Customer waiting", "", "Call at noon"});
    const std::vector<std::string> expected = {
        "____Labor____|||",
        "000012 BRAKES|1.50|45.00|67.50",
        "       " + Padded("FRONT PADS", 64) + "|||",
        "000007 ALIGN|0.00|45.00|0.00",
        "       " + Padded("CHECK TOE", 64) + "|||",
        " |||",
        "____Parts____|||",
        "OF-1 Oil filter|2|8.99|17.98",
        " |||",
        "____Sublets____|||",
        "MACHINE SHOP|||40.00",
        "       TURN ROTORS|||",
        "       BOTH SIDES|||",
        " |||",
        "____Waste____|||",
        "RECYCLER|||3.50",
        " |||",
        "Tax|||5.12",
        " |||",
        "____Notes____|||",
        "Customer waiting|||",
        "Call at noon|||",
        " |||",
    };
    // The blanks around the tax text must be gone in the printed amount.
    EXPECT_EQ(Rows(true, " 5.12 "), expected);
}

TEST_F(EstimatePrintTest, EmptySectionsAreLeftOutWhole) {
    Part("OF-1", "Oil filter", 2, 899, 1798);
    // Without part numbers the row starts with the description itself, with no leading space left
    // behind.
    EXPECT_EQ(Rows(false, "1.26"), (std::vector<std::string>{"____Parts____|||", "Oil filter|2|8.99|17.98", " |||",
                                                             "Tax|||1.26", " |||"}));
    // Only applied hours: the heading and its closing row, no line; no tax box, no tax row.
    Labor(1, "HOURS APPLIED ON 12/22/2026", -100, 4500, -4500, 3);
    // The part from the first half has to go, or its section would follow the labor rows.
    Exec("DELETE FROM Parts");
    EXPECT_EQ(Rows(false, ""), (std::vector<std::string>{"____Labor____|||", " |||"}));
}

TEST_F(EstimatePrintTest, StatusOptionValuesAfterPrinting) {
    const std::pair<const char*, StatusStep> cases[] = {
        {"Y", StatusStep::Change}, {"A", StatusStep::Ask},  {"N", StatusStep::None},
        {"E", StatusStep::None},   {"y", StatusStep::None}, {"a", StatusStep::None}, {"", StatusStep::None},
    };
    // The option is added to the failure message, since the loop would otherwise not show which
    // case failed.
    for (const auto& [option, step] : cases) EXPECT_EQ(StatusStepOf(option), step) << option;
}

TEST_F(EstimatePrintTest, LongLinesGoOnInFurtherRows) {
    data::Recordset rs = MakeEstimatePrintRs();
    // 257 characters must split into 255 and "bc", while the empty line and the single blank each
    // keep a row of their own.
    AppendDataLines(rs, {std::string(255, 'a') + "bc", "", " "});
    std::vector<std::string> rows;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) rows.push_back(rs["DataLine"].Text());
    EXPECT_EQ(rows, (std::vector<std::string>{std::string(255, 'a'), "bc", "", " "}));
}

// ---- Worksheet -------------------------------------------------------------------------------

const std::string Block = "Tech     Hours     Description";
// Spelled out here instead of shared with the code, so a changed column width makes the comparison
// fail.
const std::string Underline = "______   _______   " + std::string(82, '_');
const std::string PartRow = std::string(48, '_') + "    " + std::string(49, '_');

class WorksheetLinesTest : public EstimatePrintTest {
protected:
    void SetUp() override {
        EstimatePrintTest::SetUp();
        options_.BlankLinesPerLabor = 1;
        options_.BlankPartLines = 1;
        source_.EstimateNumber = 1;
        // The table is global, so entries left by an earlier test would show up in this one's
        // lines.
        common::CheckListTable.clear();
    }
    void TearDown() override {
        common::CheckListTable.clear();
        EstimatePrintTest::TearDown();
    }
    // Builds the lines anew on each call, so a test can change options or source between two
    // calls.
    std::vector<std::string> Lines() { return WorksheetLines(source_, options_); }
    PrintOptionsRec options_;
    WorksheetSource source_;
};

TEST_F(WorksheetLinesTest, TechnicianBlocksFollowTheDescriptions) {
    // The second item closes A's block. The third adds none, as nothing was printed since. Its
    // dated line is dropped, the undated one and "C ONE" stay, and the end of the list brings the
    // last block.
    source_.LaborLines = {"000001 1.00 45.00 45.00", "       A ONE", "       A TWO", "000002 1.00 45.00 45.00",
                          "000003 1.00 45.00 45.00", "       HOURS APPLIED ON 12/22/2026",
                          "       HOURS APPLIED ON", "       C ONE"};
    // The quantity 2 is the 48th character of this line, so the cut keeps it and drops 8.99 and
    // 17.98.
    source_.PartLines = {"OF-1                  Oil filter               2    8.99   17.98",
                         "                      Shop rags                1    1.00    1.00"};
    source_.Comments = "  rattle\r\nin the back ";
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "____Comments____", "  rattle\r\nin the back ", "",
                           "____Labor____", "       A ONE", "       A TWO", Block, Underline,
                           "       HOURS APPLIED ON", "       C ONE", Block, Underline, "",
                           "____Parts____", "OF-1                  Oil filter               2", "Shop rags                1",
                           PartRow, " "}));
    // Items A and B only: A's lines, a block at B, and the closing block.
    source_.LaborLines = {"000001 1.00 45.00 45.00", "       A ONE", "000002 1.00 45.00 45.00"};
    source_.Comments = "   ";
    // Two rows mean one heading with two underlines in each block, not two blocks.
    options_.BlankLinesPerLabor = 2;
    options_.BlankPartLines = 0;
    source_.PartLines.clear();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"____Labor____", "       A ONE", Block, Underline, Underline, Block,
                                                 Underline, Underline, "", "____Parts____", " "}));
}

TEST_F(WorksheetLinesTest, OptionsSwitchSectionsOff) {
    source_.Comments = "wipers";
    options_.PrintCommentsOnWorksheet = false;
    // Zero rows must remove the technician heading as well, leaving only the labor heading and its
    // empty line.
    options_.BlankLinesPerLabor = 0;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"____Labor____", "", "____Parts____", PartRow, " "}));
    // Notes on, but none: nothing of them; with one, its filled lines as stored.
    options_.PrintNotesOnWorksheet = true;
    EXPECT_EQ(Lines().size(), 5u);
    Note(1, {" first ", "", "third"});
    const std::vector<std::string> lines = Lines();
    // The first five lines are those of the case without notes, so the notes section starts at
    // index 5.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
              (std::vector<std::string>{"____Notes____", " first ", "third", " "}));
}

TEST_F(WorksheetLinesTest, ChecklistLinesOfTheSelectedEntries) {
    options_.BlankLinesPerLabor = 0;
    options_.BlankPartLines = 0;
    source_.HasChecklist = true;
    common::CheckListTable = {
        {true, "[Under the hood]", "", ""},
        {false, "Wipers", "", ""},
        {true, "  Oil level and condition of the oil  ", " OK ", ""},
        {false, "[Tires]", "", ""},
    };
    const std::vector<std::string> lines = Lines();
    // Four lines come from the empty labor and parts sections, two from the selected entries and
    // one closes the list, so the checklist starts at index 4.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "[Under the hood]          " + std::string("  Service") + std::string(15, ' ') + " " +
                            "  Due Back    ");
    // The item is cut after 25 characters, in the middle of "of"; "OK" is padded to 24, and the
    // empty due-back value becomes 14 underscores.
    EXPECT_EQ(lines[5], "Oil level and condition o OK" + std::string(22, ' ') + " " + std::string(14, '_'));
    EXPECT_EQ(lines[5].size(), 65u);
    EXPECT_EQ(lines[6], " ");
}

} // namespace
} // namespace scheduler::test
