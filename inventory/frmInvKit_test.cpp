// The kit file's component lines, the kit editor through a scripted operator, and the part
// editor taking the kit's totals as its prices.
#include "inventory/frmInvKit.h"

#include "inventory/InvMaint.h"
#include "inventory/InvMaintTestFixture.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvKitAdd.h"
#include "platform/ui/User.h"

using namespace inventory;
using ui::User;

namespace {

// Checks the kit file's stored lines, the kit editor and the part editor's use of its totals. The
// first test calls the line functions directly; the others load a small shop and run the windows
// themselves. The operator is scripted: a test queues what each modal window is to do and which
// messages are to come, and the queued steps run as the windows open. The kit file is afterwards
// read as raw bytes, so its layout is tested along with the editor's behaviour.
TEST(KitLines, EveryReaderReadsTheLinesAlike) {
    const struct {
        std::string raw;
        bool used;
        const char* stock;
        const char* qty;
    } cases[] = {
        {"ABC-1 (3)", true, "ABC-1", "3"},
        {"ABC-1", true, "ABC-1", "1"},
        {"ABC-1 (3", true, "ABC-1", "1"},
        {"GASKET (2.5)", true, "GASKET", "2.5"},
        {"OIL (1234567)", true, "OIL", "12345"},
        {std::string("FLT-100") + std::string(32, '\0'), true, "FLT-100", "1"},
        {std::string(22, '\0') + std::string(17, ' '), false, "", ""},
        {std::string(39, ' '), false, "", ""},
        {"123456789012345678901 (12345)", true, "123456789012345678901", "12345"},
    };
    for (const auto& c : cases) {
        std::string stock, qty;
        ASSERT_EQ(ParseKitLine(c.raw, stock, qty), c.used) << c.raw;
        // An unused line is checked for its false result only, as ParseKitLine then leaves both
        // outputs as they were.
        if (!c.used) continue;
        EXPECT_EQ(stock, c.stock) << c.raw;
        EXPECT_EQ(qty, c.qty) << c.raw;
    }
    EXPECT_EQ(KitLineText("ABC-1", "1"), "ABC-1");
    EXPECT_EQ(KitLineText("ABC-1", "1.0"), "ABC-1 (1.0)");
    // The longest text: 21 for the number, 3 for the blank and parentheses and 5 for the quantity
    // make 29, within the 39 of a line.
    EXPECT_EQ(KitLineText("123456789012345678901", "12345").size(), 29u);
    EXPECT_EQ(KitDisplayLine("2.5", "GASKET", "HEAD GASKET"),
              "  2.5  GASKET               HEAD GASKET");
}

// The helpers queue the windows of one Add run in the order the editor opens them: the list, a
// quantity dialog, then the list again.
class KitTest : public InvMaintTest {
protected:
    // Part list picks: the row of `number` chosen and the quantity dialog answered.
    void ExpectPick(const std::string& number, const std::string& qty) {
        ui_.ExpectModal<frmInvList>("frmInvList", [number](frmInvList& f) {
            EXPECT_EQ(f.Caption, "Choose Part for Kit");
            EXPECT_FALSE(f.cmdAdd.Enabled);
            User::Retype(f.SearchPart, number);
            User::Click(f.cmdSearch);
            User::Click(f.cmdSelect);
        });
        ui_.ExpectModal<frmInvKitAdd>("frmInvKitAdd", [number, qty](frmInvKitAdd& f) {
            EXPECT_EQ(f.txtPart.Text(), number);
            EXPECT_EQ(f.txtQuantity.Text(), "1");
            User::Retype(f.txtQuantity, qty);
            User::Key(f, ui::vbKeyF10);
        });
    }
    // Ends a run of picks: the editor shows the list again after each part, so a run that does not
    // meet a full kit needs one closing at the end.
    void ExpectListClosed() {
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::Click(f.cmdClose); });
    }
    std::string KitFile() { return ReadBytes(Path(Inventory::InvKitFileName)); }
};

TEST_F(KitTest, AKitOfFiftyLinesRoundTripsAndAFiftyFirstIsRefused) {
    std::vector<Part> parts;
    // The parts are P-100 to P-150, one more than a kit takes.
    for (int i = 0; i < 51; ++i) parts.push_back({"P-" + std::to_string(100 + i), "PART " + std::to_string(i), 1});
    LoadShop(parts);
    frmInvKit kit;
    kit.KitPart = "KIT-1";
    kit.KitDesc = "BIG KIT";
    ui_.ExpectModal<frmInvKit>("frmInvKit", [&](frmInvKit& f) {
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_FALSE(f.cmdSave.Enabled);
        // Odd parts get quantity "1" and even ones i + 2, so stored lines with and without
        // parentheses alternate: "P-100 (2)", "P-101", "P-102 (4)".
        for (int i = 0; i < 50; ++i) ExpectPick("P-" + std::to_string(100 + i), i % 2 ? "1" : std::to_string(i + 2));
        // The 51st pick has no quantity dialog queued, and no closing of the list: the full kit is
        // refused before the dialog and the adding ends.
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& l) {
            User::Retype(l.SearchPart, "P-150");
            User::Click(l.cmdSearch);
            User::Click(l.cmdSelect);
        });
        ui_.ExpectMsgBox("A kit holds at most 50 parts.", ui::vbOK);
        User::Key(f, ui::vbKeyF5);
        EXPECT_EQ(f.List1.ListCount(), 50);
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Key(f, ui::vbKeyF10);
    });
    kit.Show(ui::vbModal);
    EXPECT_TRUE(kit.KitSaved);
    kit.Unload();
    EXPECT_EQ(InvListForm().Caption, "Inventory List");   // the list's own caption is back

    const std::string file = KitFile();
    ASSERT_EQ(file.size(), Inventory::InvKitRecLen);
    EXPECT_EQ(file.substr(0, 6), std::string("KIT-1") + '\0');
    for (int i = 0; i < 50; ++i) {
        const std::string line = file.substr(21 + 39 * i, 39);
        const std::string want = "P-" + std::to_string(100 + i) + (i % 2 ? "" : " (" + std::to_string(i + 2) + ")");
        EXPECT_EQ(line, want + std::string(39 - want.size(), '\0')) << i;
    }
    // Totals: part i costs 100 * (i + 1) cents, taken its quantity times.
    int64_t cost = 0;
    // The first terms are 100 * 1 * 2 = 200, 200 * 1 = 200 and 300 * 4 = 1200 cents.
    for (int i = 0; i < 50; ++i) cost += 100 * (i + 1) * (i % 2 ? 1 : i + 2);
    EXPECT_EQ(kit.KitPrice0, cost);

    // Opened again, the kit shows the same fifty lines.
    frmInvKit again;
    again.KitPart = "KIT-1";
    ui_.ExpectModal<frmInvKit>("frmInvKit", [](frmInvKit& f) {
        ASSERT_EQ(f.List1.ListCount(), 50);
        EXPECT_EQ(f.List1.List(0), KitDisplayLine("2", "P-100", "PART 0"));
        EXPECT_EQ(f.List1.List(1), KitDisplayLine("1", "P-101", "PART 1"));
        User::Key(f, ui::vbKeyEscape);   // nothing changed: no question
    });
    again.Show(ui::vbModal);
    EXPECT_FALSE(again.KitSaved);
    again.Unload();
    EXPECT_EQ(KitFile(), file);
}

TEST_F(KitTest, TotalsRoundToTheEvenCentAndQuantitiesBelowOneBecomeOne) {
    LoadShop({{"GSK-1", "GASKET", 1}, {"GSK-2", "SEAL", 1}});
    // Odd prices, so that a quantity of 1.5 falls on half a cent: 151.5 and 154.5. The even cent
    // lies above the first and below the second, so plain rounding up would fail one case.
    for (const auto& [number, retail] : {std::pair{"GSK-1", 101}, std::pair{"GSK-2", 103}}) {
        const int32_t i = Inventory::FindInvTag(number);
        int32_t master = Inventory::InvTagCache[i].Tag;
        ASSERT_TRUE(Inventory::ReadInventory(master, i));
        Inventory::CurrTag.Pricing3 = retail;
        ASSERT_TRUE(Inventory::WriteInventory(master, i, false, false));
    }
    const struct {
        const char* number;
        const char* typed;
        const char* stored;
        int32_t retail;
    } cases[] = {
        {"GSK-1", "1.5", "GSK-1 (1.5)", 152},   // 151.5 to the even 152
        {"GSK-2", "1.5", "GSK-2 (1.5)", 154},   // 154.5 to the even 154
        {"GSK-1", "1.0", "GSK-1 (1.0)", 101},
        {"GSK-1", "0", "GSK-1", 101},
        {"GSK-1", "-2", "GSK-1", 101},
        {"GSK-1", "", "GSK-1", 101},
        {"GSK-1", "abc", "GSK-1", 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts without a kit file, so its record is the first and its line stands at
        // offset 21.
        std::filesystem::remove(Path(Inventory::InvKitFileName));
        frmInvKit kit;
        kit.KitPart = "KIT-9";
        ui_.ExpectModal<frmInvKit>("frmInvKit", [&](frmInvKit& f) {
            ExpectPick(c.number, c.typed);
            ExpectListClosed();
            User::Click(f.cmdAdd);
            User::Click(f.cmdSave);
        });
        kit.Show(ui::vbModal);
        kit.Unload();
        EXPECT_EQ(kit.KitPrice3, c.retail);
        // The null after the text is compared too, so that leftover characters behind it would
        // fail the test.
        EXPECT_EQ(KitFile().substr(21, std::string(c.stored).size() + 1), std::string(c.stored) + '\0');
    }
}

TEST_F(KitTest, TheLineCommandsRefuseWhatTheyCannotDoAndSaveFindsTheRecordsPlace) {
    LoadShop({{"A-1", "ONE", 1}, {"B-2", "TWO", 1}});
    // A freed record and another kit's record stand in the file.
    Inventory::InvKitRec other;
    other.KitPart = "KIT-OTHER";
    other.KitLines[0] = "A-1";
    // The other kit's record comes first and the zeroed one second, so the free place is at
    // InvKitRecLen.
    WriteBytes(Path(Inventory::InvKitFileName),
               Inventory::EncodeInvKit(other) + std::string(Inventory::InvKitRecLen, '\0'));
    frmInvKit kit;
    kit.KitPart = "KIT-NEW";
    ui_.ExpectModal<frmInvKit>("frmInvKit", [&](frmInvKit& f) {
        User::Click(f.cmdChange);
        User::Click(f.cmdDelete);
        User::Click(f.cmdMoveUp);
        ExpectPick("A-1", "2");
        ExpectPick("B-2", "1");
        ExpectListClosed();
        User::Click(f.cmdAdd);
        // Adding a part selects no line, so this brings the message asking for a selection.
        User::Click(f.cmdMoveDown);
        User::Pick(f.List1, 0);
        User::Click(f.cmdMoveUp);
        // The D key does what Move Down does: A-1 goes to index 1 and stays selected, which makes
        // the next Move Down a refusal.
        User::Key(f, 'D');
        EXPECT_EQ(f.List1.List(1), KitDisplayLine("2", "A-1", "ONE"));
        EXPECT_EQ(f.List1.ListIndex(), 1);
        User::Click(f.cmdMoveDown);
        ui_.ExpectModal<frmInvKitAdd>("frmInvKitAdd", [](frmInvKitAdd& d) {
            EXPECT_EQ(d.txtPart.Text(), "A-1");
            EXPECT_EQ(d.txtDesc.Text(), "ONE");
            EXPECT_EQ(d.txtQuantity.Text(), "2");
            User::Retype(d.txtQuantity, "3");
            User::Click(d.cmdSave);
        });
        User::DblClick(f.List1);
        EXPECT_EQ(f.List1.List(1), KitDisplayLine("3", "A-1", "ONE"));
        User::Pick(f.List1, 0);
        User::Key(f, ui::vbKeyDelete);
        // B-2 stood first, so after its deletion A-1 moves into index 0 and is selected there.
        EXPECT_EQ(f.List1.ListIndex(), 0);
        User::Click(f.cmdSave);
    });
    // Six messages, in the order the script above brings them up.
    ui_.ExpectMsgBox("There are no parts which can be changed!", ui::vbOK);
    ui_.ExpectMsgBox("There are no parts which can be deleted!", ui::vbOK);
    ui_.ExpectMsgBox("There are no parts which can be moved!", ui::vbOK);
    ui_.ExpectMsgBox("You must select a part to move.", ui::vbOK);
    ui_.ExpectMsgBox("Part is already at the top of the list!", ui::vbOK);
    ui_.ExpectMsgBox("Part is already at the bottom of the list!", ui::vbOK);
    kit.Show(ui::vbModal);
    kit.Unload();
    EXPECT_EQ(ui_.Leftover(), "");
    const std::string file = KitFile();
    ASSERT_EQ(file.size(), 2 * Inventory::InvKitRecLen);   // the freed record was taken
    const Inventory::InvKitRec written = Inventory::DecodeInvKit(std::string_view(file).substr(Inventory::InvKitRecLen));
    EXPECT_EQ(written.KitPart, "KIT-NEW");
    EXPECT_EQ(written.KitLines[0].substr(0, 8), std::string("A-1 (3)") + '\0');
    EXPECT_EQ(written.KitLines[1], std::string(22, '\0') + std::string(17, ' '));
    // A-1 costs 100 cents and its quantity was changed to 3.
    EXPECT_EQ(kit.KitPrice0, 300);
}

TEST_F(KitTest, ThePartEditorTakesTheTotalsOnlyFromASavedKit) {
    LoadShop({{"KIT-1", "BRAKE KIT", 1}, {"PAD-1", "PADS", 1}});
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [this](frmInvEdit& f) {
        EXPECT_FALSE(f.cmdEditKit.Visible);
        User::Retype(f.Location, "KIT:SHELF 2");
        EXPECT_TRUE(f.cmdEditKit.Visible);
        // Closed without saving: the prices stay.
        ui_.ExpectModal<frmInvKit>("frmInvKit", [](frmInvKit& k) {
            EXPECT_EQ(k.txtKitPartNumber.Text(), "KIT-1");
            EXPECT_EQ(k.txtDesc.Text(), "BRAKE KIT");
            User::Click(k.cmdCancel);
        });
        User::Key(f, ui::vbKeyF4);
        EXPECT_EQ(f.pricing[0].Text(), "1.00");
        ui_.ExpectModal<frmInvKit>("frmInvKit", [this](frmInvKit& k) {
            ExpectPick("PAD-1", "2");
            ExpectListClosed();
            User::Click(k.cmdAdd);
            User::Click(k.cmdCancel);   // pending: asked, No keeps it open
            User::Click(k.cmdSave);
        });
        ui_.ExpectMsgBox("Are you sure you wish to discard updates?", ui::vbNo);
        User::Click(f.cmdEditKit);
        // PAD-1 is priced at 200, 201, 202 and 203 cents; twice that gives 400, 402, 404 and 406.
        EXPECT_EQ(f.pricing[0].Text(), "4.00");
        EXPECT_EQ(f.pricing[3].Text(), "4.06");
        // The part editor must still hold the kit's own number after PAD-1 was looked up in
        // between.
        EXPECT_EQ(f.StockNumber.Text(), "KIT-1");
        User::Key(f, ui::vbKeyF10);
    });
    EditPart(true, nullptr, true);
    EXPECT_EQ(ui_.Leftover(), "");
    // Read back from the master record, which shows that the totals were saved with the part and
    // not only displayed.
    const Inventory::InvMastRec m = MastOnFile(0);
    EXPECT_EQ(m.Location, "KIT:SHELF 2");
    EXPECT_EQ(m.Pricing, (std::array<int32_t, 4>{400, 402, 404, 406}));
}

} // namespace
