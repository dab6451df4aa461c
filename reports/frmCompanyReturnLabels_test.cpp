// reports/frmCompanyReturnLabels_test.cpp -- the return-label window: the counts it takes,
// its own position grid across two prints, and the sheet it renders.
#include "reports/frmCompanyReturnLabels.h"

#include <gtest/gtest.h>

#include "customers/CustomersTestFixture.h"
#include "platform/print/Document.h"

namespace reports {
namespace {

using ui::User;

// Drives the return-label window as a user would and checks the pages that reach the preview of
// printer_. SetUp stores a known shop record before a test loads a window, because Form_Load takes
// its texts from that record. The tests retype boxes, click Print and read printer_.Previewed; an
// expected message is announced with ExpectMsgBox before the click that raises it.
class ReturnLabelsTest : public customers::test::CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        // The record is fetched, changed in three fields and put back under the same fp. City and
        // state keep the fixture's values, which is where "Springfield, IL" in a later test comes
        // from.
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::SysRec.company_address = "400 MAIN ST";
        common::SysRec.company_zip = "62701";
        common::PutSysRec(fp);
    }
    // The first line of each label of the last preview, row by row; "" for an empty label.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // The first line of a label is told by its bold type, so each label adds one entry. back()
        // needs at least one preview to exist.
        for (const print::Page& page : printer_.Previewed.back().Pages)
            for (const print::Item& item : page.Items)
                if (const print::Text* t = std::get_if<print::Text>(&item); t && t->Font->Bold)
                    out.push_back(t->Value);
        return out;
    }
    void Print(frmCompanyReturnLabels& w, const std::string& count) {
        User::Retype(w.txtNumLabels, count);
        User::Click(w.cmdPrint);
    }
};

using Strings = std::vector<std::string>;

TEST_F(ReturnLabelsTest, TheCountIsRoundedHalfToEvenAndMustBeAboveZero) {
    frmCompanyReturnLabels w;
    w.Load();
    w.Show();
    EXPECT_EQ(w.txtName.Text(), "MAIN ST GARAGE");
    EXPECT_EQ(w.txtNumLabels.Text(), "");
    ui_.ExpectMsgBox("The number of labels must be specified.", ui::vbOK);
    User::Click(w.cmdPrint);
    for (const char* refused : {"0", "-2"}) {
        ui_.ExpectMsgBox("The number of labels must be greater than zero.", ui::vbOK);
        Print(w, refused);
    }
    ui_.ExpectMsgBox("The number of labels is too large.", ui::vbOK);
    // Above 2147483647, the largest 32-bit count, so the conversion itself fails.
    Print(w, "3000000000");
    // None of the four refused counts reached the preview.
    EXPECT_TRUE(printer_.Previewed.empty());

    struct Case {
        const char* typed;
        size_t labels;
    };
    // The two halves together pin the rule: rounding up would turn 2.5 into 3, and cutting off
    // would turn 3.5 into 3.
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"4", 4}}) {
        Print(w, c.typed);
        const Strings names = Names();
        EXPECT_EQ(names.size(), c.labels) << c.typed;
        EXPECT_EQ(names.front(), "MAIN ST GARAGE");
    }
    EXPECT_EQ(printer_.Previewed.back().Title, "Company Return Labels");
}

TEST_F(ReturnLabelsTest, UsedPositionsAreSkippedOnceAndTheLinesSitAtTheTopOfTheLabel) {
    // A printer whose strip leaves the top row room for its lines in its labels.
    print::PrinterInfo laser{"Printer"};
    laser.MarginLeft = laser.MarginTop = laser.MarginRight = laser.MarginBottom = 144;
    printer_.Installed = {laser};
    print::SetBackend(&printer_);
    frmCompanyReturnLabels w;
    w.Load();
    w.Show();
    User::Retype(w.txtName, "TIRE ANNEX");   // this print only
    // Ticks indexes 0 and 1, so the first label must land on index 2, the third place of the top
    // row.
    User::Click(w.chkPos[0]);
    User::Click(w.chkPos[1]);
    Print(w, "4");
    const print::Document& doc = printer_.Previewed.back();
    std::vector<const print::Text*> texts;
    for (const print::Item& item : doc.Pages[0].Items)
        if (const print::Text* t = std::get_if<print::Text>(&item); t && !t->Value.empty()) texts.push_back(t);
    // Four labels of three lines each; the fourth line has no text and was filtered out above.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0]->Value, "TIRE ANNEX");
    EXPECT_DOUBLE_EQ(texts[0]->X, 7776);   // position 3
    EXPECT_EQ(texts[1]->Value, "400 MAIN ST");
    EXPECT_EQ(texts[2]->Value, "Springfield, IL  62701");
    // texts[3] opens the second label. The top row is full after position 3, so that label starts
    // a row lower, at 1440 twips or one inch.
    EXPECT_DOUBLE_EQ(texts[3]->Y, 1440);   // the second row
    // Printing cleared the ticks, so the next print takes a fresh sheet.
    EXPECT_EQ(w.chkPos[0].Value(), 0);
    EXPECT_EQ(w.chkPos[1].Value(), 0);

    Print(w, "1");   // from position 1 again
    const print::Text* first = nullptr;
    for (const print::Item& item : printer_.Previewed.back().Pages[0].Items)
        if (const print::Text* t = std::get_if<print::Text>(&item); t && !t->Value.empty() && !first) first = t;
    ASSERT_NE(first, nullptr);
    // The sheet's corner, as near as the printer can mark.
    const print::Page& page = printer_.Previewed.back().Pages[0];
    EXPECT_DOUBLE_EQ(first->X, page.PrintableLeft);
    EXPECT_DOUBLE_EQ(first->Y, page.PrintableTop);

    w.Unload();
    // A new window shows the stored name again, which proves "TIRE ANNEX" was never written to the
    // record.
    frmCompanyReturnLabels again;
    again.Load();
    EXPECT_EQ(again.txtName.Text(), "MAIN ST GARAGE");
}

TEST_F(ReturnLabelsTest, ALeftMarginPast714IsRefused) {
    frmCompanyReturnLabels w;
    w.Load();
    w.Show();
    // 715 and 714 sit on either side of the limit: the first is refused, the second prints.
    User::Retype(w.txtLeft, "715");
    ui_.ExpectMsgBox("The maximum Left Margin value is 714", ui::vbOK);
    Print(w, "3");
    EXPECT_TRUE(printer_.Previewed.empty());
    User::Retype(w.txtLeft, "714");
    // The limit is for the left margin alone; a top margin of 2000 is accepted.
    User::Retype(w.txtTop, "2000");
    Print(w, "3");
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    // Unloading saves the margins, and the second window must read them back.
    w.Unload();
    frmCompanyReturnLabels again;
    again.Load();
    EXPECT_EQ(again.txtLeft.Text(), "714");
    EXPECT_EQ(again.txtTop.Text(), "2000");
}

} // namespace
} // namespace reports
