// customers/followups/frmFollowupPostcards_test.cpp -- the printed cards on both stocks
// (side A and side B, checked on the document's text), the reminder counted once a day,
// and the reminder update's retry and mismatch.
#include "customers/followups/frmFollowupPostcards.h"

#include "common/QuorlixIni.h"
#include "customers/followups/FollowupsTestFixture.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"

namespace customers::test {
namespace {

using ui::User;

// The text runs of a page, in printing order.
std::vector<std::string> Runs(const print::Page& page) {
    std::vector<std::string> out;
    for (const print::Text* t : print::TextsOf(page)) out.push_back(t->Value);
    return out;
}

// The printed line (counted from 0, in lines of `points`) on which a run stands.
double LineOf(const print::Page& page, const std::string& run, double points) {
    for (const print::Text* t : print::TextsOf(page))
        if (t->Value == run) return (t->Y - page.PrintableTop) / (points * 24);
    return -1;
}

std::string B(size_t n) { return std::string(n, ' '); }
std::string F(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

class PostcardsTest : public FollowupWindowTest {
protected:
    void SetUp() override {
        FollowupWindowTest::SetUp();
        Create(1001, dana, "2HGFA0000001", "ABC123", Day(2027, 1, 1));
        Create(1002, lee, "", "NOPE", Day(2027, 1, 2), {"STATE INSPECTION", "", "", "", "", "", "", ""});
        Create(1003, dana, "", "ABC123", Day(2027, 1, 3), {"ROTATE TIRES", "BALANCE"});
        SaveWhosDue();
    }
    void Open(frmFollowupPostcards& w) { w.Load(); }
    FollowUps::FollowUpRec DatRecord(int32_t wo) {
        for (const FollowUps::FollowUpRec& r : FollowUps::ReadFollowUps())
            if (r.WorkorderNumber == wo) return r;
        return {};
    }
};

TEST_F(PostcardsTest, TwoUpCardsPrintBothSidesAndCountEachReminderOnceADay) {
    Select({0, 1, 2});
    common::SavePostcardsType(1);
    frmFollowupPostcards w;
    Open(w);
    EXPECT_EQ(w.Caption, "Print Followup Postcards (everything) 3 cards");
    EXPECT_EQ(w.lblPostcardsType.Caption, "Printing on Avery #5389 labels (2 per page, portrait)");
    w.SideBMsg1.SetText("  ASK ABOUT OUR WINTER SPECIAL ");
    w.SideBMsg2.SetText("");

    // Side A: the return address and the customer's; Lee has no address on file.
    ui_.ExpectMsgBox("Some address information was incomplete.\rPlease verify postcards before sending.", ui::vbOK);
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& a = printer_.Printed[0];
    ASSERT_EQ(a.Pages.size(), 2u);
    EXPECT_EQ(a.Pages[0].Orientation, print::vbPRORPortrait);
    const std::vector<std::string> card1{B(12) + "MAIN ST GARAGE", B(12) + "12 MAIN ST", B(12) + "SPRINGFIELD, IL 62701",
                                         B(32) + "DANA DUE",        B(32) + "1 ELM ST",   B(32) + "SPRINGFIELD, IL 62702"};
    std::vector<std::string> page1 = card1;
    for (const char* l : {"MAIN ST GARAGE", "12 MAIN ST", "SPRINGFIELD, IL 62701"}) page1.push_back(B(12) + l);
    for (const char* l : {"LEE LATE", "", "SPRINGFIELD, IL "}) page1.push_back(B(32) + l);
    EXPECT_EQ(Runs(a.Pages[0]), page1);
    // 9 empty lines, the return address, 4 empty lines, the customer; 3 lines to the next card.
    EXPECT_NEAR(LineOf(a.Pages[0], B(12) + "MAIN ST GARAGE", 12), 9, 1e-6);
    EXPECT_NEAR(LineOf(a.Pages[0], B(32) + "DANA DUE", 12), 16, 1e-6);
    EXPECT_NEAR(LineOf(a.Pages[0], B(32) + "LEE LATE", 12), 38, 1e-6);
    EXPECT_EQ(Runs(a.Pages[1]), card1);
    EXPECT_EQ(w.lblNotice.Caption, "Side A printed - replace in printer to print side B.");
    EXPECT_TRUE(w.optSideB.Value());
    EXPECT_EQ(DatRecord(1001).Cnt, 0);   // side A counts nothing

    // Side B: the vehicle that is due, the work, the phone and the free lines as typed.
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 2u);
    const print::Document& b = printer_.Printed[1];
    ASSERT_EQ(b.Pages.size(), 2u);
    const std::vector<std::string> body1{B(12) + "Our records show that your", B(12) + "2010 HONDA CIVIC",
                                         B(12) + "is due back for:", B(15) + "OIL CHANGE", B(15) + "CHECK BELTS", " ",
                                         B(12) + "Please call us at 217-555-1000", B(12) + "to set up an appointment."};
    std::vector<std::string> expected = body1;
    for (int i = 0; i < 13 - 6; ++i) expected.push_back(" ");
    expected.push_back(B(12) + "  ASK ABOUT OUR WINTER SPECIAL ");
    expected.push_back(B(12));
    const std::vector<std::string> runs = Runs(b.Pages[0]);
    ASSERT_GE(runs.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_NEAR(LineOf(b.Pages[0], B(12) + "Our records show that your", 12), 9, 1e-6);   // 5 + 4 empty lines
    // No vehicle by VIN or licence: the other opening, and one description line.
    EXPECT_EQ(runs[expected.size()], B(12) + "Our records show that it is time");
    EXPECT_EQ(runs[expected.size() + 1], B(12) + "to contact us concerning:");
    EXPECT_EQ(runs[expected.size() + 2], B(15) + "STATE INSPECTION");
    // Page 2: 4 + 4 empty lines; the blank VIN found the vehicle by its licence.
    const std::vector<std::string> page2 = Runs(b.Pages[1]);
    EXPECT_EQ(page2.at(1), B(12) + "2010 HONDA CIVIC");
    EXPECT_EQ(page2.at(3), B(15) + "ROTATE TIRES");
    EXPECT_EQ(page2.at(4), B(15) + "BALANCE");
    EXPECT_NEAR(LineOf(b.Pages[1], B(12) + "Our records show that your", 12), 8, 1e-9);
    EXPECT_EQ(w.lblNotice.Caption, "Side B printed.");

    const int32_t today = Day(2026, 12, 24);
    for (int32_t wo : {1001, 1002, 1003}) {
        EXPECT_EQ(DatRecord(wo).Cnt, 1) << wo;
        EXPECT_EQ(DatRecord(wo).DateLastReminded, today) << wo;
    }
    for (const FollowUps::FollowUpRec& r : Qry()) {
        EXPECT_EQ(r.Cnt, 1);
        EXPECT_EQ(r.DateLastReminded, today);
        EXPECT_EQ(r.Flag, 1);
    }
    // The message line was kept trimmed for next time.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "FollowupMessage1", ""), "ASK ABOUT OUR WINTER SPECIAL");

    // The same day again, and in a new window: printed, not counted.
    w.cmdPrint_Click();
    frmFollowupPostcards again;
    Open(again);
    again.optSideB.SetValue(true);
    again.cmdPrint_Click();
    EXPECT_EQ(printer_.Printed.size(), 4u);
    EXPECT_EQ(DatRecord(1001).Cnt, 1);
    EXPECT_EQ(Qry()[0].Cnt, 1);
    // The next day it counts again.
    os::SetTestClock(basic::DateSerial(2026, 12, 25) + basic::TimeSerial(9, 0, 0));
    frmFollowupPostcards nextDay;
    Open(nextDay);
    nextDay.optSideB.SetValue(true);
    nextDay.cmdPrint_Click();
    EXPECT_EQ(DatRecord(1001).Cnt, 2);
    EXPECT_EQ(DatRecord(1001).DateLastReminded, today + 1);
    EXPECT_EQ(Qry()[0].Cnt, 2);
}

TEST_F(PostcardsTest, FourUpCardsPairUpAndSideBReversesTheColumns) {
    Select({0, 2, 1});
    common::SavePostcardsType(2);
    frmFollowupPostcards w;
    Open(w);
    EXPECT_EQ(w.lblPostcardsType.Caption, "Printing on Avery #8387 labels (4 per page, landscape)");
    w.SideBMsg1.SetText("THANK YOU");
    w.SideBMsg2.SetText("");
    ui_.ExpectMsgBox(ui::vbOK);   // Lee's address is incomplete
    w.cmdPrint_Click();
    const print::Document& a = printer_.Printed.at(0);
    ASSERT_EQ(a.Pages.size(), 1u);
    EXPECT_EQ(a.Pages[0].Orientation, print::vbPRORLandscape);
    const std::vector<std::string> sideA = Runs(a.Pages[0]);
    ASSERT_EQ(sideA.size(), 12u);
    // Row 1: cards 1 (1001) and 2 (1002) side by side.
    EXPECT_EQ(sideA[0], B(4) + F("MAIN ST GARAGE", 50) + B(4) + F("MAIN ST GARAGE", 50));
    EXPECT_EQ(sideA[3], B(16) + F("DANA DUE", 38) + B(16) + F("LEE LATE", 38));
    // Row 2: card 3 alone, in the left column.
    EXPECT_EQ(sideA[6], B(4) + F("MAIN ST GARAGE", 50) + B(4) + B(50));
    EXPECT_EQ(sideA[9], B(16) + F("DANA DUE", 38) + B(16) + B(38));
    EXPECT_EQ(sideA[11], B(16) + F("SPRINGFIELD, IL 62702", 38) + B(16) + B(38));

    w.cmdPrint_Click();
    const print::Document& b = printer_.Printed.at(1);
    ASSERT_EQ(b.Pages.size(), 1u);
    EXPECT_EQ(b.Pages[0].Orientation, print::vbPRORLandscape);
    const std::vector<std::string> sideB = Runs(b.Pages[0]);
    ASSERT_EQ(sideB.size(), 36u);   // two rows of 16 lines and two free lines
    // Row 1: the second card (no vehicle found) on the left, the first on the right.
    EXPECT_EQ(sideB[0], B(6) + F("Our records show that it is time", 68) + F("Our records show that your", 68));
    EXPECT_EQ(sideB[1], B(6) + F("to contact us concerning:", 68) + F("2010 HONDA CIVIC", 68));
    EXPECT_EQ(sideB[2], B(6) + B(68) + F("is due back for:", 68));
    EXPECT_EQ(sideB[4], B(6) + F("   STATE INSPECTION", 68) + F("   OIL CHANGE", 68));
    EXPECT_EQ(sideB[5], B(6) + F("", 68) + F("   CHECK BELTS", 68));
    EXPECT_EQ(sideB[7], B(6) + F("to set up an appointment.", 68) + F("Please call us at 217-555-1000", 68));
    EXPECT_EQ(sideB[8], B(6) + B(68) + F("to set up an appointment.", 68));
    EXPECT_EQ(sideB[9], " ");
    EXPECT_EQ(sideB[16], B(6) + F("THANK YOU", 68) + F("THANK YOU", 68));
    // Row 2: the third card alone, in the right column; the left free-line field blank.
    EXPECT_EQ(sideB[18], B(6) + B(68) + F("Our records show that your", 68));
    EXPECT_EQ(sideB[22], B(6) + B(68) + F("   ROTATE TIRES", 68));
    EXPECT_EQ(sideB[34], B(6) + B(68) + F("THANK YOU", 68));
    EXPECT_EQ(sideB[35], B(6) + B(68) + B(68));
    for (int32_t wo : {1001, 1002, 1003}) EXPECT_EQ(DatRecord(wo).Cnt, 1) << wo;
}

TEST_F(PostcardsTest, DescriptionLinesStopAtTheFirstEmptyPartAndTakeEightAtMost) {
    struct Case { std::string descr; std::vector<std::string> lines; };
    for (const Case& c : {Case{"OIL\tBELTS", {"OIL", "BELTS"}}, Case{"\tBELTS", {}},
                          Case{"A\t \tC", {"A"}}, Case{"1\t2\t3\t4\t5\t6\t7\t8\t9", {"1", "2", "3", "4", "5", "6", "7", "8"}},
                          Case{"  ONE  " + std::string(100, ' '), {"ONE"}}})
        EXPECT_EQ(PostcardDescrLines(c.descr), c.lines) << c.descr;
}

TEST_F(PostcardsTest, NoSelectionWarnsAtEveryActivationAndDisablesPrint) {
    Select({1});
    frmFollowupPostcards one;
    one.Load();
    EXPECT_EQ(one.Caption, "Print Followup Postcards (everything) 1 card");
    Select({});
    SaveWhosDue();
    frmFollowupPostcards w;
    ui_.ExpectModal<frmFollowupPostcards>("frmFollowupPostcards", [this](frmFollowupPostcards& f) {
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.lblNotice.Caption, "Nothing to print!");
        User::Key(f, ui::vbKeyF10);
        User::Key(f, ui::vbKeyEscape);
    });
    ui_.ExpectMsgBox("No followups have been selected!", ui::vbOK);
    w.Show(ui::vbModal);
    EXPECT_TRUE(printer_.Printed.empty());
}

TEST_F(PostcardsTest, AHeldFileCanBeSkippedAndAReusedSlotIsLeftAlone) {
    Select({0});
    frmFollowupPostcards w;
    w.Load();
    FollowUps::FollowUpRec& card = w.Selected.at(0);
    const int32_t today = Day(2026, 12, 24);
    {
        files::File other = files::File::Open(Path(FollowUps::FollowUpFileName), files::Mode::Binary,
                                              files::Access::Read, files::Lock::Shared);
        ui_.ExpectMsgBox(ui::vbOK);       // try again: still held
        ui_.ExpectMsgBox(ui::vbCancel);   // skip ZRFOLLOW.DAT
        w.UpdateFollowups(card, today);
    }
    EXPECT_EQ(ui_.Messages().at(0).Prompt,
              "Followups data file locked by another user.\rClick OK to try again, or Cancel to skip.");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Error 70: Permission denied");
    EXPECT_EQ(ui_.Messages().size(), 2u);
    EXPECT_EQ(DatRecord(1001).Cnt, 0);
    EXPECT_EQ(Qry()[0].Cnt, 1);
    EXPECT_EQ(card.Cnt, 1);
    EXPECT_EQ(card.DateLastReminded, today);

    // The follow-up was taken into a work order and its slot reused by another follow-up.
    ASSERT_TRUE(FollowUps::FreeFollowUp(DatRecord(1001)));
    Create(1001, dana, "2HGFA0000001", "ABC123", Day(2027, 6, 1));
    const std::string dat = ReadBytes(FollowUps::FollowUpFileName);
    ui_.ExpectMsgBox("Mismatch on file offset -- update bypassed for " + std::to_string(dana), ui::vbOK);
    w.UpdateFollowups(card, today);
    EXPECT_EQ(ReadBytes(FollowUps::FollowUpFileName), dat);
    EXPECT_EQ(Qry()[0].Cnt, 2);   // the selection file is still updated
}

TEST_F(PostcardsTest, EnterGoesRoundTheSidesAndTheMessageLines) {
    Select({0});
    frmFollowupPostcards w;
    ui_.ExpectModal<frmFollowupPostcards>("frmFollowupPostcards", [](frmFollowupPostcards& f) {
        User::Focus(f.optSideA);
        for (ui::Control* next : std::initializer_list<ui::Control*>{&f.optSideB, &f.SideBMsg1, &f.SideBMsg2, &f.optSideA}) {
            User::Key(f, ui::vbKeyReturn);
            EXPECT_EQ(f.ActiveControl(), next) << next->Name;
        }
        User::Focus(f.SideBMsg2);
        User::Type(f.SideBMsg2, "CALL US");
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.SideBMsg2.Text(), "");
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    EXPECT_TRUE(printer_.Printed.empty());
}

} // namespace
} // namespace customers::test
