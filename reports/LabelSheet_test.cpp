// reports/LabelSheet_test.cpp -- the sheet fill rule on the label table, the labels where
// the rendered sheet puts them, and the margin checks.
#include "reports/LabelSheet.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Headless.h"
#include "reports/frmLabelPos.h"

namespace reports {
namespace {

LabelLines Label(int n) {
    const std::string k = "L" + std::to_string(n);
    return {k + " NAME", k + " SPOUSE", k + " STREET", k + " CITY"};
}

class LabelSheetTest : public ::testing::Test {
protected:
    void SetUp() override { print::SetBackend(&printer_); }
    void TearDown() override {
        print::SetBackend(nullptr);
        EXPECT_EQ(ui_.Leftover(), "");
    }

    // Fills a table with `count` labels past the positions checked (from 1).
    // `expected` is the count the fill is told to make room for.
    data::Recordset Fill(int count, std::initializer_list<int> checked, LabelStock stock = LabelStock::CustLabels,
                         long expected = 0) {
        for (int p : checked) dlg_.chkPos[p - 1].SetValue(1);
        data::Recordset table = NewLabelTable(stock);
        int n = 0;
        const long placed = FillLabelSheet(
            table, stock, dlg_.chkPos,
            [&](LabelLines& l) {
                if (n >= count) return false;
                l = Label(++n);
                return true;
            },
            expected);
        EXPECT_EQ(placed, count);
        return table;
    }

    // The first line of each label of a table row, "" for an empty label and "-" for one
    // never assigned.
    static std::vector<std::string> Row(data::Recordset& table, long row, LabelStock stock = LabelStock::CustLabels) {
        std::vector<std::string> out;
        for (int c = 1; c <= 3; ++c) {
            const data::Value& v = table.ValueAt(row, table.FieldIndex(LabelField(stock, c, 1)));
            out.push_back(v.IsNull() ? "-" : v.Text());
        }
        return out;
    }

    ui::HeadlessBackend ui_;
    print::HeadlessBackend printer_;
    frmLabelPos dlg_;
};

using Labels = std::vector<std::string>;

TEST_F(LabelSheetTest, CheckedPositionsOfTheFirstSheetTakeEmptyLabelsAndAreUnchecked) {
    data::Recordset table = Fill(5, {1, 2, 3, 4, 20});
    ASSERT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(Row(table, 0), (Labels{"", "", ""}));
    EXPECT_EQ(Row(table, 1), (Labels{"", "L1 NAME", "L2 NAME"}));
    EXPECT_EQ(Row(table, 2), (Labels{"L3 NAME", "L4 NAME", "L5 NAME"}));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(dlg_.chkPos[p].Value(), 0) << p;
    // Past the last label: untouched.
    EXPECT_EQ(dlg_.chkPos[19].Value(), 1);
    table.SetAbsolutePosition(3);
    EXPECT_EQ(table[LabelField(LabelStock::CustLabels, 3, 4)].Text(), "L5 CITY");
    EXPECT_EQ(table["Addr3"].Text(), "L5 SPOUSE");
    EXPECT_EQ(table["City3"].Text(), "L5 STREET");
}

TEST_F(LabelSheetTest, AFullSheetCheckedStartsTheLabelsOnTheSecondSheet) {
    data::Recordset table = Fill(2, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    ASSERT_EQ(table.RecordCount(), 11);
    for (long r = 0; r < 10; ++r) EXPECT_EQ(Row(table, r), (Labels{"", "", ""})) << r;
    EXPECT_EQ(Row(table, 10), (Labels{"L1 NAME", "L2 NAME", "-"}));
}

TEST_F(LabelSheetTest, ThirtyOneLabelsLeaveTheLastRowPartlyUnassignedAndAFullRowAddsNone) {
    data::Recordset table = Fill(31, {});
    ASSERT_EQ(table.RecordCount(), 11);
    EXPECT_EQ(Row(table, 0), (Labels{"L1 NAME", "L2 NAME", "L3 NAME"}));
    EXPECT_EQ(Row(table, 10), (Labels{"L31 NAME", "-", "-"}));
    EXPECT_EQ(Fill(30, {}).RecordCount(), 10);
    EXPECT_EQ(Fill(0, {1, 2}).RecordCount(), 0);
}

// Told how many labels to expect (exactly, too few or too many), the fill makes the same
// table as without.
TEST_F(LabelSheetTest, TheExpectedCountChangesNoCell) {
    struct Case {
        int count;
        std::initializer_list<int> checked;
        long expected;
    };
    const Case cases[] = {{31, {}, 31}, {31, {}, 5}, {31, {}, 400}, {7, {1, 2, 30}, 7}, {0, {1}, 3}, {61, {4}, 61}};
    // A fill leaves checked the positions past its last label: each fill starts unchecked.
    auto uncheckAll = [&] {
        for (int p = 0; p < SheetPositions; ++p) dlg_.chkPos[p].SetValue(0);
    };
    for (const Case& c : cases) {
        uncheckAll();
        data::Recordset told = Fill(c.count, c.checked, LabelStock::CustLabels, c.expected);
        uncheckAll();
        data::Recordset plain = Fill(c.count, c.checked);
        ASSERT_EQ(told.RecordCount(), plain.RecordCount()) << c.count << ' ' << c.expected;
        for (long r = 0; r < plain.RecordCount(); ++r)
            for (int f = 0; f < plain.FieldCount(); ++f)
                EXPECT_EQ(told.ValueAt(r, f), plain.ValueAt(r, f)) << c.count << ' ' << r << ' ' << f;
        EXPECT_EQ(told.PendingCount(), 0);
    }
}

TEST_F(LabelSheetTest, BinLabelLinesAreCutToTheirThirtyNineCharacters) {
    for (int p = 0; p < 30; ++p) dlg_.chkPos[p].SetValue(0);
    data::Recordset table = NewLabelTable(LabelStock::Avery5160);
    bool given = false;
    FillLabelSheet(table, LabelStock::Avery5160, dlg_.chkPos, [&](LabelLines& l) {
        if (given) return false;
        l = {std::string(45, 'X'), "B", "C", "D"};
        return given = true;
    });
    table.MoveFirst();
    EXPECT_EQ(table["Col1Line1"].Text(), std::string(39, 'X'));
    EXPECT_EQ(table["Col1Line4"].Text(), "D");
}

// Each label's four lines in their cell: across at the margin and the column's offset, down
// at the row's inch and the line's offset, ten rows a sheet.
TEST_F(LabelSheetTest, TheSheetPutsEveryLineInItsCellTenRowsAPage) {
    // A printer that marks the whole sheet, so that every line stands where the stock has it.
    print::PrinterInfo whole{"Printer"};
    whole.MarginLeft = whole.MarginTop = whole.MarginRight = whole.MarginBottom = 0;
    printer_.Installed = {whole};
    print::SetBackend(&printer_);
    static const double columns[3] = {0, 3888, 7776}, lines[4] = {0, 288, 576, 864};
    for (double top : {0.0, 720.0}) {
        SCOPED_TRACE("top margin " + std::to_string(top));
        printer_.Previewed.clear();
        data::Recordset table = Fill(31, {});
        ShowLabelSheet(rptCustLabels(), static_cast<int>(top), 714, "Customer Mailing Labels", table);
        ASSERT_EQ(printer_.Previewed.size(), 1u);
        const print::Document& doc = printer_.Previewed[0];
        EXPECT_EQ(doc.Title, "Customer Mailing Labels");
        ASSERT_EQ(doc.Pages.size(), 2u);
        int label = 0;
        for (const print::Page& page : doc.Pages) {
            int onPage = 0;
            for (const print::Item& item : page.Items) {
                const print::Text* t = std::get_if<print::Text>(&item);
                if (!t || t->Value.empty()) continue;
                const int n = label + onPage / 4, line = onPage % 4, slot = n % 30;
                const LabelLines want = Label(n + 1);
                EXPECT_EQ(t->Value, want[line]);
                EXPECT_DOUBLE_EQ(t->X, 714 + columns[slot % 3]) << t->Value;
                EXPECT_DOUBLE_EQ(t->Y, top + (slot / 3) * 1440 + lines[line]) << t->Value;
                EXPECT_EQ(t->Font->Bold, line == 0);
                EXPECT_DOUBLE_EQ(t->Font->Size, 9.75);
                ++onPage;
            }
            label += onPage / 4;
        }
        EXPECT_EQ(label, 31);
        EXPECT_EQ(rptCustLabels().DataSource, nullptr);   // the table is let go
    }
}

// On a printer that cannot mark a quarter inch at its edges, a sheet at the stock's corner
// keeps its labels where the stock has them: the first row's four lines move down together
// by what lies in the strip, the first column's lines start at the printable edge, the rows
// below and the columns to the right stay, and a line running past the right edge is cut
// there rather than moved onto its neighbour.
TEST_F(LabelSheetTest, TextsInTheStripThePrinterCannotMarkMoveInwardAndTheLabelsStay) {
    print::PrinterInfo laser{"Printer"};
    laser.MarginLeft = laser.MarginTop = laser.MarginRight = laser.MarginBottom = 360;
    printer_.Installed = {laser};
    print::SetBackend(&printer_);
    struct Case {
        int left;
        double firstX;   // where column 1's lines start
    } cases[] = {{0, 360}, {MaxCustLabelsLeft, MaxCustLabelsLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE("left margin " + std::to_string(c.left));
        printer_.Previewed.clear();
        data::Recordset table = NewLabelTable(LabelStock::CustLabels);
        table.AddNew();
        for (int i = 0; i < 12; ++i) table[i] = "LINE " + std::to_string(i + 1);
        table[8] = std::string(60, 'W');   // column 3, line 1: wider than its label
        table.Update();
        table.AddNew();
        table[0] = "ROW 2";
        table.Update();
        table.UpdateBatch();
        ShowLabelSheet(rptCustLabels(), 0, c.left, "Customer Mailing Labels", table);
        ASSERT_EQ(printer_.Previewed.size(), 1u);
        const print::Page& page = printer_.Previewed[0].Pages.at(0);
        std::map<std::string, const print::Text*> at;
        for (const print::Text* t : print::TextsOf(page)) at[t->Value.substr(0, 7)] = t;
        for (int line = 0; line < 4; ++line) {
            const print::Text* t = at.at("LINE " + std::to_string(line + 1));
            EXPECT_DOUBLE_EQ(t->Y, 360 + line * 288);
            EXPECT_DOUBLE_EQ(t->X, c.firstX);
            EXPECT_EQ(t->Font->Bold, line == 0);   // each line keeps its own box's font
        }
        EXPECT_DOUBLE_EQ(at.at("LINE 5")->X, c.left + 3888);
        EXPECT_DOUBLE_EQ(at.at("ROW 2")->Y, 1440);
        EXPECT_DOUBLE_EQ(at.at("ROW 2")->X, c.firstX);
        const print::Text* wide = at.at("WWWWWWW");
        EXPECT_DOUBLE_EQ(wide->X, c.left + 7776);
        EXPECT_LE(wide->X + wide->Width, 12240 - 360);
        EXPECT_GE(wide->Value.size(), 15u);   // most of it, not moved left out of its label
    }
}

// A top margin past the sheet's foot leaves no position that holds a label: each still takes
// one, in turn, rather than the fill going on for ever.
TEST_F(LabelSheetTest, LabelsThatNoPositionHoldsStillTakeOneEach) {
    data::Recordset table = NewLabelTable(LabelStock::CustLabels);
    int n = 0;
    const long placed = FillLabelSheet(
        table, LabelStock::CustLabels, dlg_.chkPos,
        [&](LabelLines& l) {
            if (n == 4) return false;
            l = Label(++n);
            return true;
        },
        0, LabelPlaces(20000, 0));
    EXPECT_EQ(placed, 4);
    std::vector<std::string> names;
    for (long r = 0; r < table.RecordCount(); ++r)
        for (const std::string& cell : Row(table, r))
            if (!cell.empty() && cell != "-") names.push_back(cell);
    EXPECT_EQ(names, (std::vector<std::string>{"L1 NAME", "L2 NAME", "L3 NAME", "L4 NAME"}));
}

TEST_F(LabelSheetTest, ALargeTopMarginStillPrintsTenRowsASheet) {
    data::Recordset table = Fill(60, {}, LabelStock::Avery5160);
    ShowLabelSheet(rptAvery5160(), 1440, 0, "Part Bin Labels", table);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    EXPECT_EQ(printer_.Previewed[0].Pages.size(), 2u);
}

TEST_F(LabelSheetTest, LeftMarginsPast714DoNotFitTheCustomerSheet) {
    EXPECT_TRUE(LeftMarginFits(714, "Customer Mailing Labels"));
    ui_.ExpectMsgBox("The maximum Left Margin value is 714", ui::vbOK);
    EXPECT_FALSE(LeftMarginFits(715, "Customer Mailing Labels"));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Title, "Customer Mailing Labels");
    EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbOKOnly | ui::vbInformation);
}

struct MarginForm : ui::Form {
    ui::TextBox txtTop{this, "txtTop"};
    MarginForm() : ui::Form("frmMarginTest") {}
};

TEST_F(LabelSheetTest, AMarginBoxReadsAsWholeTwipsOrZero) {
    MarginForm f;
    struct Case {
        const char* typed;
        int twips;
        const char* boxAfter;
    };
    for (const Case& c : {Case{"720", 720, "720"}, Case{"abc", 0, "0"}, Case{"", 0, "0"}, Case{"12.5", 12, "12.5"},
                          Case{"-90", -90, "-90"}}) {
        f.txtTop.SetText(c.typed);
        int twips = -1;
        EXPECT_TRUE(ReadMargin(f.txtTop, twips, "T")) << c.typed;
        EXPECT_EQ(twips, c.twips) << c.typed;
        EXPECT_EQ(f.txtTop.Text(), c.boxAfter);
    }
    f.txtTop.SetText("9e99");
    ui_.ExpectMsgBox("Enter the margin in twips, as a whole number from -32768 to 32767.", ui::vbOK);
    int twips = 0;
    EXPECT_FALSE(ReadMargin(f.txtTop, twips, "T"));
}

} // namespace
} // namespace reports
