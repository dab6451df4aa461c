// inventory/frmInvWork_test.cpp -- the inventory worksheet: which parts it lists, the
// alternate rows, the kept options, a cancelled build and the printed count sheet.
#include "inventory/frmInvWork.h"

#include <map>

#include "inventory/InvReportsTestFixture.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/User.h"

namespace inventory::test {
namespace {

using ui::User;

// Adds NS-900 to the fixture's shop: a part that is not stocked yet has 5 on hand, so the stocked
// filter and the zero-count filter can be told apart. Its lower-case location serves the location
// filter.
class WorksheetTest : public InvReportsTest {
protected:
    void SetUp() override {
        InvReportsTest::SetUp();
        std::vector<Inventory::InvMastRec> shop = Shop();
        shop.push_back(Mast({"NS-900", "NOT STOCKED ON HAND", "FILTERS", "", 0, 5, 0, 0, 100, "bin e-9"}));
        WriteShop(shop);
    }
    static std::vector<std::string> Numbers(frmInvWork& w) {
        std::vector<std::string> out;
        for (int i = 1; i <= w.ListView1.ItemCount(); ++i) out.push_back(w.ListView1.Items(i).Text);
        return out;
    }
};

TEST_F(WorksheetTest, TheFiltersChooseTheParts) {
    struct Case {
        const char* dept;
        const char* vendor;
        const char* location;
        int stocked;
        bool suppress0;
        std::vector<std::string> parts;
    };
    // The leading space in " All" and " None" belongs to the text. Suppression drops a zero count
    // but not a negative one: WB-300 at -3 stays in the first case, while OF-200 shows up only
    // where suppression is off. A location matches anywhere in the text, and one of blanks alone
    // filters nothing, so "bin e-9" and "C-3" both pass the sixth case.
    const std::vector<Case> cases{
        {" All", " All", "", 0, true, {"AL-600", "BP-100", "CR-800", "NS-900", "RT-500", "WB-300"}},
        {" None", " All", "", 0, true, {"WB-300"}},   // only an empty department
        {"FILTERS", " All", "", 0, false, {"NS-900", "OF-200"}},
        {" All", "NAPA", "", 0, true, {"BP-100", "RT-500"}},
        {" All", " All", "E-", 0, true, {"NS-900", "RT-500"}},   // "bin e-9" and "E-5", case ignored
        {" All", " All", "   ", 2, true, {"NS-900", "WB-300"}},
        {" All", " All", "", 1, false, {"AL-600", "BP-100", "CP-700/C", "CR-800", "OF-200", "RT-500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + "|" + c.vendor + "|" + c.location);
        // The form is new for each case, but unloading keeps the options, so each case sets both
        // option groups rather than inherit the last one's choice.
        frmInvWork w;
        w.Load();
        w.DeptList.SetText(c.dept);
        w.VendList.SetText(c.vendor);
        w.txtLocation.SetText(c.location);
        (c.stocked == 1 ? w.optStocked : c.stocked == 2 ? w.optNotStocked : w.optStockBoth).SetValue(true);
        (c.suppress0 ? w.optSupp0Yes : w.optSupp0No).SetValue(true);
        w.cmdUpdate_Click();
        EXPECT_EQ(Numbers(w), c.parts);
        EXPECT_TRUE(w.cmdPrint.Enabled);
        w.Unload();
    }
}

TEST_F(WorksheetTest, CountsMarksAndMatchedAlternates) {
    frmInvWork w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.optIncludeCurrYes.SetValue(true);
    w.cmdUpdate_Click();
    const std::vector<std::string> rows = Rows(w.ListView1);
    // Six parts pass the default filters, and BP-100 and RT-500 bring one alternate row each. Such
    // a row repeats the part number and takes description, location and count from the alternate's
    // own part; NOPE-1 matches none, so those fields stay empty.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1], "BP-100||BRAKE PAD FRONT|A-1|3| ");
    EXPECT_EQ(rows[2], "BP-100|AL-600|BRAKE PAD ALT|F-6|2| ");   // matched to the listed part
    // NS-900 is not stocked and holds 5, which earns the star. WB-300 is not stocked either, but
    // at -3 its mark stays blank.
    EXPECT_EQ(rows[4], "NS-900||NOT STOCKED ON HAND|bin e-9|5|*");
    EXPECT_EQ(rows[6], "RT-500|NOPE-1|||| ");
    EXPECT_EQ(rows[7], "WB-300||WIPER BLADE|C-3|-3| ");
    EXPECT_EQ(w.ColCount, 4);
    EXPECT_EQ(w.ColMark, 5);
}

TEST_F(WorksheetTest, OptionsAreKeptAcrossOpeningsAndDefaultAsDesigned) {
    {
        frmInvWork w;
        w.Load();
        EXPECT_TRUE(w.optStockBoth.Value() && w.optShowAltNo.Value() && w.optSupp0Yes.Value() &&
                    w.optIncludeCurrNo.Value());
        w.optStocked.SetValue(true);
        w.optIncludeCurrYes.SetValue(true);
        w.Unload();
    }
    // Unload wrote these. Choosing optStocked cleared optStockBoth in the same group, and both are
    // stored as words.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmInvWorkOptStocked", ""), "True");
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmInvWorkOptStockBoth", ""), "False");
    frmInvWork w;
    ui_.ExpectModal<frmInvWork>("frmInvWork", [](frmInvWork& f) {
        EXPECT_TRUE(f.optStocked.Value() && f.optIncludeCurrYes.Value() && f.optSupp0Yes.Value());
        EXPECT_GE(f.Width(), 8070);
        EXPECT_GE(f.Height(), 5940);
        User::Key(f, ui::vbKeyF2, ui::vbAltMask);   // nothing to print before an update
        User::Key(f, ui::vbKeyF10);
        // Of the six stocked parts, CP-700/C and OF-200 fall to the default zero suppression,
        // which leaves four.
        EXPECT_EQ(f.ListView1.ItemCount(), 4);   // stocked only
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    EXPECT_TRUE(printer_.Printed.empty());
}

TEST_F(InvReportsTest, CancelStopsTheWorksheetAndKeepsTheWindow) {
    WriteShop(ManyParts(450));
    CountingBackend operatorAtWork;
    frmInvWork w;
    w.Load();
    // The operator acts at the second yield, inside cmdUpdate_Click. With a yield every 100 parts
    // (YieldEvery), 200 of the 450 are listed by then, and no third yield follows the cancel.
    operatorAtWork.ActAt = 2;
    operatorAtWork.Act = [&] {
        EXPECT_FALSE(w.cmdUpdate.Enabled);
        EXPECT_FALSE(w.DeptList.Enabled);
        w.cmdCancel_Click();
    };
    w.cmdUpdate_Click();
    EXPECT_EQ(operatorAtWork.Yields, 2);
    EXPECT_EQ(w.ListView1.ItemCount(), 200);
    EXPECT_FALSE(w.cmdPrint.Enabled);
    EXPECT_TRUE(w.cmdUpdate.Enabled);
    // The click that stopped the build left the window open; with no build running the button
    // reads as a close button again.
    EXPECT_EQ(w.cmdCancel.Caption, "Close");
    EXPECT_TRUE(w.Loaded());
}

TEST_F(InvReportsTest, AlternatesAreMatchedPastRow32767) {
    // Zero padding makes text order the same as number order: 7 gives Q00007. Numbers must stay
    // within five digits, or the unsigned subtraction wraps.
    const auto number = [](int i) {
        const std::string digits = std::to_string(i);
        return "Q" + std::string(5 - digits.size(), '0') + digits;
    };
    std::vector<Inventory::InvMastRec> shop;
    for (int i = 0; i < 33000; ++i) {
        std::vector<std::string> alts;
        if (i == 5) alts = {number(32998)};   // found at a row past 32,767
        if (i == 32990) alts = {number(7)};     // sorts before its part: found from the top
        if (i == 9) alts = {"NONE-X"};
        shop.push_back(Mast({number(i), "PART " + number(i), "BRAKES", "ACME", 1, int16_t(i % 5), 0, 0, 100,
                             "L" + number(i), alts}));
    }
    WriteShop(shop);
    frmInvWork w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.optIncludeCurrYes.SetValue(true);
    // Counts are i % 5, so suppression would drop every fifth part, among them 5 and 32990, whose
    // alternates are under test.
    w.optSupp0No.SetValue(true);
    w.cmdUpdate_Click();
    // 33000 parts and three alternate rows. Q32998 has 32998 parts and all three alternate rows
    // before it, so it stands at row 33002.
    ASSERT_EQ(w.ListView1.ItemCount(), 33003);
    std::map<std::string, std::string> altRows;
    for (int i = 1; i <= w.ListView1.ItemCount(); ++i) {
        const ui::ListItem& row = w.ListView1.Items(i);
        if (row.Text == number(32998)) {
            EXPECT_GT(i, 32767);
        }
        if (!row.SubItem(w.ColAlt).empty())
            altRows[row.SubItem(w.ColAlt)] = row.SubItem(w.ColDesc) + "|" + row.SubItem(w.ColLoc) + "|" +
                                             row.SubItem(w.ColCount);
    }
    EXPECT_EQ(altRows[number(32998)], "PART Q32998|LQ32998|3");
    EXPECT_EQ(altRows[number(7)], "PART Q00007|LQ00007|2");
    // A missing key would give an empty string, so the two bars prove that the row was listed.
    EXPECT_EQ(altRows["NONE-X"], "||");
}

TEST_F(InvReportsTest, TheThirtyFourthWorksheetRowStartsPageTwo) {
    WriteShop(ManyParts(34));
    frmInvWork w;
    w.Load();
    w.optIncludeCurrYes.SetValue(true);
    w.txtLocation.SetText("BIN");
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const auto body = [](const print::Page& page) {
        std::vector<std::string> out;
        bool after = false;
        for (const print::Text* t : print::TextsOf(page)) {
            if (after && !basic::Trim(t->Value).empty()) out.push_back(t->Value);
            if (t->Font->Underline) after = true;
        }
        return out;
    };
    const std::vector<std::string> first = body(doc.Pages[0]), second = body(doc.Pages[1]);
    ASSERT_EQ(first.size(), 33u);
    ASSERT_EQ(second.size(), 1u);
    // 95 columns up to the notes, then 20 underscores. The count is right-aligned in the ten
    // columns from 82, and the mark stands at 93.
    EXPECT_EQ(first[0].size(), 115u);
    EXPECT_EQ(first[0].substr(82, 10), "         1");
    EXPECT_EQ(first[0].substr(93, 1), " ");
    EXPECT_EQ(first[0].substr(95), std::string(20, '_'));
    // Numbering starts at P0000, so the 34th part is P0033.
    EXPECT_EQ(second[0].substr(0, 5), "P0033");
    const std::string page2 = print::PageText(doc.Pages[1]);
    EXPECT_NE(page2.find("Page 2"), std::string::npos);
    EXPECT_NE(page2.find("Location: BIN"), std::string::npos);
    for (const print::Text* t : print::TextsOf(doc.Pages[1]))
        if (t->Font->Underline) {
            EXPECT_EQ(basic::RTrim(t->Value).substr(82), "     Count   Notes");
        }
}

} // namespace
} // namespace inventory::test
