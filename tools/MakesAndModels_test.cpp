// tools/MakesAndModels_test.cpp -- ZRMAKMOD.DAT cleaned up and recreated from damaged files,
// checked byte for byte against hand-made records and through the main program's reader.
#include <gtest/gtest.h>


#include "common/LookupLists.h"
#include "platform/basic/Format.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "stores/WoArchive.h"
#include "stores/WoRecords.h"
#include "stores/WorkOrders.h"
#include "tools/MakesAndModels.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmBldMandM.h"

namespace tools::test {
namespace {

// Tests the clean-up and the recreation first as functions on bytes, then through their windows on
// files in DataDir. Rec and Blanked build records independently of the code under test, and
// AsTheMainProgramReadsIt passes results to common::ParseMakesAndModels, so output is judged both
// by its bytes and by what a reader finds in it. The window tests share MakesWindowTest, which
// writes the archive and owns the windows; each expected message box is announced before the click
// that raises it. The last test interrupts the recreation at random moments and accepts only the
// old or the complete new file.
std::string LittleEndian(int32_t v) {
    std::string b(4, '\0');
    // Shifting the unsigned value keeps negative links well defined: -1 gives four FF bytes, 290
    // (0x122) gives 22 01 00 00.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// A record by hand: the name and its fill to 21 bytes, then the two links.
std::string Rec(const std::string& name, int32_t link1, int32_t link2, char fill = '\0') {
    std::string field = name.substr(0, 21);
    // The NUL comes before the fill whatever the fill is: F150 takes 4 bytes, one NUL and 16 fill
    // bytes. A name of 21 characters gets neither.
    if (field.size() < 21) field += '\0';
    field += std::string(21 - std::min<size_t>(21, field.size()), fill);
    return field.substr(0, 21) + LittleEndian(link1) + LittleEndian(link2);
}
// The form WriteNewFile gives its names, so expected recreation output uses this and hand-made
// input uses Rec.
std::string Blanked(const std::string& name, int32_t link1, int32_t link2) { return Rec(name, link1, link2, ' '); }

// The main program's reading of a file: "MAKE: model, model" per make.
std::vector<std::string> AsTheMainProgramReadsIt(const std::string& file) {
    std::vector<common::MakeEntry> makes;
    std::vector<common::ModelEntry> models;
    common::ParseMakesAndModels(file, makes, models);
    std::vector<std::string> out;
    // Models are matched by make name, case included, so FORD and Ford stay apart, while two makes
    // of the same name would each list the models of both. A make without models reads "Ford:".
    for (const common::MakeEntry& m : makes) {
        std::string line = m.Name + ":";
        for (const common::ModelEntry& model : models)
            if (model.MakeName == m.Name) line += " " + model.ModelName;
        out.push_back(line);
    }
    return out;
}

// A model unlinked from its chain, models whose Link1 points at a model, a chain with a
// cycle, blank records and a cut file.
std::string DamagedFile() {
    // The numbers at the right are byte offsets, 29 apart, and the links refer to them. A record
    // put in the middle moves all those behind it, so their offsets and every link to them must
    // change too. The cut tail starts at 348.
    return Rec("FORD", -1, 29) +      // 0
           Rec("F150", 0, 58) +       // 29
           Rec("F250", 0, -1) +       // 58
           Rec("", -1, -1) +          // 87: deleted
           Rec("CHEVY", -1, 174) +    // 116
           Rec("MUSTANG", 0, -1) +    // 145: FORD's, left out of its chain
           Rec("MALIBU", 116, 203) +  // 174
           Rec("IMPALA", 174, -1) +   // 203: linked back to a model
           Rec("ORPHAN", 87, -1) +    // 232: back to the deleted record
           Rec("CYC1", 290, -1) +     // 261
           Rec("CYC2", 261, 261) +    // 290: a cycle with 261
           Rec("Ford", -1, -1) +      // 319: a make without models
           "0123456789";              // cut
}

TEST(MakesCleanUp, EachMakeIsFollowedByEveryModelItsLinksLeadBackFrom) {
    LoadMakes(DamagedFile());
    // 12 * 29 + 10 = 358 bytes; the ten bytes at the end make no record.
    ASSERT_EQ(MakeTable.size(), 12u);
    MakeCleanCounts counts;
    std::vector<std::string> names;
    const std::string file = CleanMakesAndModels(counts, &names);
    // The blank record, ORPHAN, CYC1 and CYC2 are gone. MUSTANG joins FORD's chain at 87, which
    // puts CHEVY at 116 again. IMPALA's Link1 changes from 174, a model, to 116, its make.
    EXPECT_EQ(file, Rec("FORD", -1, 29) + Rec("F150", 0, 58) + Rec("F250", 0, 87) + Rec("MUSTANG", 0, -1) +
                        Rec("CHEVY", -1, 145) + Rec("MALIBU", 116, 174) + Rec("IMPALA", 116, -1) + Rec("Ford", -1, -1));
    EXPECT_EQ(MakeCleanSummary(counts),
              "Complete!\rTotal records = 12\rMake records = 3\rModel records = 5\rDeleted = 4");
    EXPECT_EQ(names, (std::vector<std::string>{"FORD", "CHEVY", "Ford"}));
    EXPECT_EQ(AsTheMainProgramReadsIt(file),
              (std::vector<std::string>{"FORD: F150 F250 MUSTANG", "CHEVY: MALIBU IMPALA", "Ford:"}));
    // A clean file comes out as it went in.
    LoadMakes(file);
    EXPECT_EQ(CleanMakesAndModels(counts), file);
}

TEST(MakesCleanUp, NamesKeepTheirStoredBytes) {
    // The explicit length 7 keeps the NUL inside the literal and the two bytes after it; 14 blanks
    // then fill the name to 21. Those bytes must come through the clean-up although they lie
    // behind the NUL.
    const std::string odd = std::string("AUDI\0xy", 7) + std::string(14, ' ') + LittleEndian(-1) + LittleEndian(-1);
    LoadMakes(odd);
    MakeCleanCounts counts;
    EXPECT_EQ(CleanMakesAndModels(counts), odd);
}

TEST(MakesRecreation, PairsSortedByCharacterCodeGiveEachMakeOnce) {
    std::vector<MakeModelPair> set;
    LoadMakesAndModels(Rec("FORD", -1, 29) + Rec("F150", 0, -1) + Rec("Ford", -1, 87) + Rec("Focus", 58, -1), set);
    // FORD's chain runs 0, 58, 29, so F250 is reached before F150 although it lies behind it. L1
    // at 145 has itself as Link2, so the reading must also end on a chain that never reaches -1.
    LoadMakesAndModels(Rec("FORD", -1, 58) + Rec("F150", 58, -1) + Rec("F250", 0, 29) + Rec("GMC", -1, -1) +
                           Rec("LOOP", -1, 145) + Rec("L1", 116, 145),
                       set);
    // Added last, yet Fiesta must sort before Focus. The other rows try a make without a model, a
    // pair the files already gave, and a row with nothing in it.
    set.push_back({"Ford", "Fiesta"});
    set.push_back({"GMC", ""});
    set.push_back({"FORD", "F150"});
    set.push_back({"", ""});
    RemoveDuplicates(set);
    // Capitals have the lower codes, so FORD comes before Ford, and the two remain separate makes.
    const std::vector<MakeModelPair> expected = {{"FORD", "F150"}, {"FORD", "F250"}, {"Ford", "Fiesta"},
                                                 {"Ford", "Focus"}, {"GMC", ""},      {"LOOP", "L1"}};
    EXPECT_EQ(set, expected);
    const std::string file = WriteNewFile(set);
    // The records lie at 0, 29, 58 and so on up to L1 at 232. F250's Link1 is 29, the model before
    // it, where the clean-up would have written 0, the make.
    EXPECT_EQ(file, Blanked("FORD", -1, 29) + Blanked("F150", 0, 58) + Blanked("F250", 29, -1) +
                        Blanked("Ford", -1, 116) + Blanked("Fiesta", 87, 145) + Blanked("Focus", 116, -1) +
                        Blanked("GMC", -1, -1) + Blanked("LOOP", -1, 232) + Blanked("L1", 203, -1));
    EXPECT_EQ(AsTheMainProgramReadsIt(file), (std::vector<std::string>{"FORD: F150 F250", "Ford: Fiesta Focus",
                                                                       "GMC:", "LOOP: L1"}));
    // A name of 21 characters has no NUL.
    EXPECT_EQ(WriteNewFile({{"ABCDEFGHIJKLMNOPQRSTU", ""}}).substr(0, 21), "ABCDEFGHIJKLMNOPQRSTU");
}

class MakesWindowTest : public ToolsTest {
protected:
    // The windows in clean_ and recreate_ still exist while this runs; they are destroyed with the
    // fixture object afterwards.
    void TearDown() override {
        WorkOrders::ResetWorkOrderState();
        ToolsTest::TearDown();
    }
    // Archived orders: Ford Fiesta, a GMC without model, one without a make, FORD F150, a
    // free tag and an order not archived.
    void WriteArchive() {
        // One order's text, its number written with six digits. The four closing bytes contain
        // NULs, so their length is given explicitly; a plain literal would end at the first.
        auto order = [](int32_t number, const std::string& make, const std::string& model) {
            return "[Workorder]\r\nWorkorderNumber=" + basic::Format(static_cast<double>(number), "000000") +
                   "\r\nStatus=PAID\r\n\r\n[Vehicle]\r\nYear=2001\r\nMake=" + make + "\r\nModel=" + model +
                   "\r\n\r\n" + std::string("\0\r\n\0", 4);
        };
        std::string archive, tags;
        auto add = [&](int32_t number, const std::string& make, const std::string& model) {
            WorkOrders::ArchWoTagRec t;
            t.WorkorderNumber = number;
            // Taken before the order is appended, so the tag points at the first byte of its own
            // order.
            t.ArchiveOffset = static_cast<int32_t>(archive.size());
            tags += WorkOrders::EncodeArchWoTag(t);
            archive += order(number, make, model);
        };
        add(1, "Ford", "Fiesta");
        add(2, "GMC", "");
        add(3, "", "X");
        add(4, "FORD", "F150");
        // Neither tag has any text in the archive, so neither may add a row to the recreation.
        WorkOrders::ArchWoTagRec free, open;
        open.WorkorderNumber = 5;
        tags += WorkOrders::EncodeArchWoTag(free) + WorkOrders::EncodeArchWoTag(open);
        WriteBytes("ZRINVOIC.DAT", archive);
        WriteBytes("ZRINCTAG.DAT", tags);
    }
    // The reference returned is good until the next call, which replaces the window, or until the
    // fixture ends.
    frmBldMandM& CleanWindow() {
        clean_ = std::make_unique<frmBldMandM>();
        clean_->Show();
        return *clean_;
    }
    frmRecreateMAndM& RecreateWindow() {
        recreate_ = std::make_unique<frmRecreateMAndM>();
        recreate_->Show();
        return *recreate_;
    }
    std::unique_ptr<frmBldMandM> clean_;
    std::unique_ptr<frmRecreateMAndM> recreate_;
};

TEST_F(MakesWindowTest, TheCleanUpRewritesTheFileWholeAndTheMainProgramReadsIt) {
    WriteBytes("ZRMAKMOD.DAT", DamagedFile());
    frmBldMandM& f = CleanWindow();
    ui_.ExpectMsgBox("Complete!\rTotal records = 12\rMake records = 3\rModel records = 5\rDeleted = 4", ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    // The title is checked here because ExpectMsgBox is given only the text and the answer.
    EXPECT_EQ(ui_.Messages().at(0).Title, "Zelm Tools - Rebuild Makes and Models");
    EXPECT_EQ(f.Label3.Caption, "Complete!");
    EXPECT_EQ(f.cmdCancel.Caption, "Close");
    f.Unload();
    // This is the main program's loader, which fills common::MakeTable and common::ModelTable, not
    // the tools function of the same name that fills tools::MakeTable.
    common::LoadMakes();
    ASSERT_EQ(common::MakeTable.size(), 3u);
    EXPECT_EQ(common::ModelTable.size(), 5u);
    // Three makes and five models make 8 records, 232 bytes; the four dropped records and the cut
    // tail are gone from the disk too.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT").size(), 8 * 29u);
}

TEST_F(MakesWindowTest, TheCleanUpRefusesWhileAnotherCopyRunsOrHoldsTheFile) {
    WriteBytes("ZRMAKMOD.DAT", DamagedFile());
    WriteBytes("XVc03003.LOG", "");
    frmBldMandM& f = CleanWindow();
    {
        // The hold lasts for this block only, so the second click gets past this check and meets
        // the held data file instead.
        OtherCopy running(DataDir + "XVc03003.LOG");
        ui_.ExpectMsgBox(OtherCopiesText({"XVc03003.LOG"}), ui::vbOK);
        ui::User::Click(f.cmdRebuild);
    }
    {
        OtherCopy held(DataDir + "ZRMAKMOD.DAT");
        ui_.ExpectMsgBox("ZRMAKMOD.DAT is open in another program. Close it there and try again. Nothing was changed.",
                         ui::vbOK);
        ui::User::Click(f.cmdRebuild);
    }
    // Compared with the damaged bytes, cut tail included: neither refusal may have written
    // anything.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), DamagedFile());
    f.Unload();
}

TEST_F(MakesWindowTest, TheRecreationReplacesTheFileAndKeepsTheOldOne) {
    WriteBytes("ZRMAKMOD.ORG", Rec("FORD", -1, 29) + Rec("F150", 0, -1) + Rec("Ford", -1, 87) + Rec("Focus", 58, -1));
    // FORD's chain goes by way of F250 at 58 back to F150 at 29, so the existing file contributes
    // both models.
    const std::string current = Rec("FORD", -1, 58) + Rec("F150", 58, -1) + Rec("F250", 0, 29) + Rec("GMC", -1, -1);
    WriteBytes("ZRMAKMOD.DAT", current);
    WriteArchive();
    frmRecreateMAndM& f = RecreateWindow();
    EXPECT_EQ(f.Caption, "Recreate Makes and Models");
    // With no box ticked the click must stop at this message and leave the file as it is.
    ui_.ExpectMsgBox("Please choose at least one option.", ui::vbOK);
    ui::User::Click(f.cmdRecreate);
    EXPECT_EQ(ui_.Messages().at(0).Title, "No option(s) chosen.");
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), current);

    f.ckIncludeOriginal.SetValue(ui::vbChecked);
    f.ckIncludeExisting.SetValue(ui::vbChecked);
    f.ckIncludeArchived.SetValue(ui::vbChecked);
    ui::User::Click(f.cmdRecreate);
    EXPECT_EQ(f.Label3.Caption, "Done!");
    EXPECT_EQ(f.cmdCancel.Caption, "Close");
    // All three sources meet here: F150 occurs in each but is written once, F250 comes from the
    // existing file, Focus from the original and Fiesta from the archive. The archived order with
    // model X but no make leaves no record.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), Blanked("FORD", -1, 29) + Blanked("F150", 0, 58) + Blanked("F250", 29, -1) +
                                             Blanked("Ford", -1, 116) + Blanked("Fiesta", 87, 145) +
                                             Blanked("Focus", 116, -1) + Blanked("GMC", -1, -1));
    // The file replaced is kept byte for byte as ZRMAKMOD.OLD, and no ZRMAKMOD.NEW remains beside
    // it.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.OLD"), current);
    EXPECT_FALSE(Exists("ZRMAKMOD.NEW"));
    f.Unload();
    common::LoadMakes();
    EXPECT_EQ(common::MakeTable.size(), 3u);
    EXPECT_EQ(common::ModelTable.size(), 4u);
}

TEST_F(MakesWindowTest, TheRecreationChangesNothingWhenItCannotFinish) {
    const std::string current = Rec("FORD", -1, 29) + Rec("F150", 0, -1);
    WriteBytes("ZRMAKMOD.DAT", current);
    // Known contents, so that a failed run that touched the kept copy would show.
    WriteBytes("ZRMAKMOD.OLD", "older");
    frmRecreateMAndM& f = RecreateWindow();
    f.ckIncludeArchived.SetValue(ui::vbChecked);
    // No archive: no rows at all.
    ui_.ExpectMsgBox("The chosen sources hold no makes or models. Nothing was changed.", ui::vbOK);
    ui::User::Click(f.cmdRecreate);
    EXPECT_NE(f.Label3.Caption, "Done!");

    // With archived orders present the next click has rows to write and gets as far as the held
    // file, instead of ending at the message above.
    WriteArchive();
    {
        OtherCopy held(DataDir + "ZRMAKMOD.DAT");
        ui_.ExpectMsgBox("ZRMAKMOD.DAT is open in another program. Close it there and try again. ZRMAKMOD.DAT is as "
                         "it was.",
                         ui::vbOK);
        ui::User::Click(f.cmdRecreate);
        EXPECT_NE(f.Label3.Caption, "Done!");
    }
    // Checked after the block so that the hold is gone. The failed run must leave the current file
    // and the older copy alone and no ZRMAKMOD.NEW behind.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), current);
    EXPECT_EQ(ReadBytes("ZRMAKMOD.OLD"), "older");
    EXPECT_FALSE(Exists("ZRMAKMOD.NEW"));

    // ZRMAKMOD.ORG missing: Cancel closes the window with nothing written.
    f.ckIncludeOriginal.SetValue(ui::vbChecked);
    ui_.ExpectMsgBox("Can not locate original Makes and Models file ZRMAKMOD.ORG, continue?", ui::vbCancel);
    ui::User::Click(f.cmdRecreate);
    // back() picks this message, as those of the two earlier clicks come before it in the list.
    EXPECT_EQ(ui_.Messages().back().Title, "Continue without ZRMAKMOD.ORG?");
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT"), current);
}

TEST_F(MakesWindowTest, ARecreationKilledAtAnyStepLeavesTheOldOrTheNewFile) {
    std::string org;
    for (int32_t n = 0; n < 6000; ++n) {
        const int32_t at = static_cast<int32_t>(org.size());
        // Each make is followed by its one model: make n lies at 58 * n, its model 29 bytes
        // further. The 12000 records come to 348000 bytes, which gives an interruption far more
        // writing to fall into than a few records would.
        org += Rec("MAKE" + std::to_string(n), -1, at + 29) + Rec("MODEL" + std::to_string(n), at, -1);
    }
    WriteBytes("ZRMAKMOD.ORG", org);
    const std::string old = Rec("FORD", -1, 29) + Rec("F150", 0, -1);
    // Filled by run 0 and compared with in the later runs, so run 0 has to come first and finish.
    std::string fresh;
    RunKilledAtRandomMoments(
        12, 5, [&] { WriteBytes("ZRMAKMOD.DAT", old); },
        [] {
            // The run builds its own backend and window and captures nothing, so it does not
            // depend on the fixture's ui_ or recreate_.
            ui::HeadlessBackend ui;
            frmRecreateMAndM f;
            f.Show();
            f.ckIncludeOriginal.SetValue(ui::vbChecked);
            f.ckIncludeExisting.SetValue(ui::vbChecked);
            ui::User::Click(f.cmdRecreate);
        },
        [&](int run) {
            // What the main program reads next.
            common::LoadMakes();
            // Read after common::LoadMakes, so what counts is the file as that load leaves it.
            const std::string now = ReadBytes("ZRMAKMOD.DAT");
            if (run == 0) {
                // 6000 makes and 6000 models from the original, plus FORD and F150 from the
                // existing file: 12002 records, 348058 bytes.
                ASSERT_EQ(now.size(), (2 * 6000 + 2) * 29u);
                fresh = now;
            }
            // Compared inside ASSERT_TRUE so that a failure reports the run and the size, not the
            // contents of both files.
            ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": " << now.size() << " bytes";
        });
}

} // namespace
} // namespace tools::test
