// The kit reader and the labor-kit loader.
#include "stores/InvTestFixture.h"

#include "platform/basic/Errors.h"
#include "stores/InvKits.h"

using namespace Inventory;

namespace {

// Checks the kit and labor-kit readers against small files written record by record through the
// encoders. WriteKits and WriteLaborKits replace the whole file, so a test can change it between
// two loads. The loader's results are read back from the shared LaborKitRs, while
// InvList.InvLoaded, set by the test, decides whether a load is kept.
class InvKitsTest : public InvStoreTest {
protected:
    static InvKitRec Kit(const std::string& number, const std::string& firstLine) {
        InvKitRec k;
        k.KitPart = number;
        // Decoded lines come back at full width, so the line is filled with NULs to compare equal.
        // firstLine must not be longer than KitLineLen, or the subtraction wraps around.
        k.KitLines[0] = firstLine + std::string(KitLineLen - firstLine.size(), '\0');
        return k;
    }
    void WriteKits(const std::vector<InvKitRec>& kits) const {
        std::string b;
        for (const InvKitRec& k : kits) b += EncodeInvKit(k);
        WriteBytes(Path(InvKitFileName), b);
    }
    void WriteLaborKits(const std::vector<std::pair<std::string, std::string>>& kits) const {
        // The codes and kits go in as given, not through LaborKitLink, so short ones are filled
        // with NULs and not with spaces.
        std::string b;
        for (const auto& [code, kit] : kits) b += EncodeLaborKit(LaborKitRec{code, kit});
        WriteBytes(Path(LaborKitFileName), b);
    }
    static std::vector<std::string> LaborKitRows() {
        std::vector<std::string> rows;
        for (LaborKitRs.MoveFirst(); !LaborKitRs.IsEOF(); LaborKitRs.MoveNext())
            rows.push_back(LaborKitRs["Code"].Text() + "|" + LaborKitRs["Kit"].Text());
        return rows;
    }
};

TEST_F(InvKitsTest, AKitIsFoundByItsExactNumberAtItsOffset) {
    WriteKits({Kit("K1", "one"), Kit("k3", "lower"), Kit("K3", "PAD-1    2")});
    InvKitRec kit;
    // A kit record is 1971 bytes, 21 for the number and 50 lines of 39, so the third starts at 2 *
    // 1971 = 3942. The "k3" at 1971 is passed over because case counts.
    EXPECT_EQ(ReadInvKit("K3", kit, files::NoFile), 3942);
    EXPECT_EQ(kit, Kit("K3", "PAD-1    2"));
    EXPECT_EQ(ReadInvKit("K1", kit, files::NoFile), 0);
    EXPECT_EQ(files::FreeFile(), 1);   // the file it opened is closed again
}

TEST_F(InvKitsTest, AMissingKitGivesMinusOneAndABlankKitOfThatNumber) {
    for (bool emptyFile : {false, true}) {
        WriteKits(emptyFile ? std::vector<InvKitRec>{} : std::vector<InvKitRec>{Kit("K1", "x")});
        // Starts with old contents to show that a failed search overwrites the whole kit.
        InvKitRec kit = Kit("OLD", "stale");
        EXPECT_EQ(ReadInvKit("K9", kit, files::NoFile), -1);
        EXPECT_EQ(kit.KitPart, "K9");
        for (const std::string& line : kit.KitLines) EXPECT_EQ(line, std::string(39, '\0'));
    }
}

TEST_F(InvKitsTest, AGivenFileIsUsedAndLeftOpen) {
    WriteKits({Kit("K1", "x"), Kit("K2", "y")});
    const int fn = OpenInvKitFile(true);
    ASSERT_GT(fn, 0);
    InvKitRec kit;
    // fn holds the file exclusively, so the read has to go through fn; a second open would be
    // refused.
    EXPECT_EQ(ReadInvKit("K2", kit, fn), 1971);
    EXPECT_TRUE(files::IsOpen(fn));
    files::Close(fn);
}

TEST_F(InvKitsTest, AKitFileHeldElsewhereIsReportedAndNotRead) {
    WriteKits({Kit("K1", "x")});
    // This open stands for another user of the file; while it lasts, shared and exclusive opens
    // both fail with error 70.
    const int editor = OpenInvKitFile(true);
    ASSERT_GT(editor, 0);
    ui_.ExpectMsgBox("Could not open ZRINVKIT.DAT for shared access.\r70: " + basic::ErrorText(70), ui::vbOK);
    InvKitRec kit;
    EXPECT_EQ(ReadInvKit("K1", kit, files::NoFile), KitFileUnavailable);
    EXPECT_EQ(kit.KitPart, "K1");
    EXPECT_EQ(kit.KitLines[0], std::string(39, '\0'));
    EXPECT_EQ(ui_.Messages().at(0).Title, "Quorlix");

    ui_.ExpectMsgBox("Could not open ZRINVKIT.DAT for exclusive access.\r70: " + basic::ErrorText(70), ui::vbOK);
    EXPECT_EQ(OpenInvKitFile(true), 0);
    files::Close(editor);
}

TEST_F(InvKitsTest, LaborKitsWithAKitAreLoadedAsStored) {
    WriteLaborKits({{"BRK", "KIT-BRAKE"}, {"OIL", ""}, {"TUNE", "   "}, {"AC", "KIT-AC               "}});
    // Has to be set before the load, which copies it into LaborKitsLoaded.
    InvList.InvLoaded = true;
    LoadLaborKits();
    // The explicit lengths keep the embedded NULs: 5 code bytes, the bar and 9 of the kit make 15,
    // and 12 more NULs fill the kit to 21. OIL and TUNE have blank kits and are left out.
    EXPECT_EQ(LaborKitRows(), (std::vector<std::string>{std::string("BRK\0\0|KIT-BRAKE", 15) + std::string(12, '\0'),
                                                        std::string("AC\0\0\0|KIT-AC               ", 27)}));
    EXPECT_TRUE(Inventory::LaborKitsLoaded);
}

TEST_F(InvKitsTest, LaborKitsAreReadAgainUntilTheInventoryHasLoaded) {
    WriteLaborKits({{"BRK", "KIT-BRAKE"}});
    // InvLoaded is not set yet, so the rows are loaded but the flag stays false and the next load
    // reads the changed file.
    LoadLaborKits();
    EXPECT_FALSE(Inventory::LaborKitsLoaded);
    WriteLaborKits({{"BRK", "KIT-BRAKE"}, {"AC", "KIT-AC"}});
    InvList.InvLoaded = true;
    LoadLaborKits();
    EXPECT_EQ(LaborKitRows().size(), 2u);
    WriteLaborKits({});
    LoadLaborKits();                       // loaded: the file is not read again
    EXPECT_EQ(LaborKitRows().size(), 2u);
}

TEST_F(InvKitsTest, ATornLastLaborKitEndsTheLoad) {
    // The tail is shorter than a record, so the read at that offset fails and ends the loop with
    // the whole record before it kept.
    WriteBytes(Path(LaborKitFileName), EncodeLaborKit(LaborKitRec{"BRK", "KIT-BRAKE"}) + "AC\0\0\0KIT");
    LoadLaborKits();
    EXPECT_EQ(LaborKitRows().size(), 1u);
}

} // namespace
