// Makes and models: the chains that AddModel and DeleteModel leave in ZRMAKMOD.DAT.
#include <gtest/gtest.h>

#include "platform/basic/Bytes.h"
#include "common/LookupLists.h"
#include "common/MakeModelRec.h"
#include "common/MakesModels.h"
#include "common/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace common;

namespace {

// Each test starts from an empty file, so the first record lands at offset 0 and the expected
// links can be written out as multiples of 29.
class ShellMakesModelsTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        WriteBytes("ZRMAKMOD.DAT", "");
        MakeTable.clear();
        ModelTable.clear();
    }
    MakeModelRec At(int64_t off) {
        return DecodeMakeModelRec(ReadBytes("ZRMAKMOD.DAT").substr(off, 29));
    }
    // "NAME link1 link2" of every record, in file order.
    std::string Dump() {
        std::string all = ReadBytes("ZRMAKMOD.DAT"), out;
        // Stops before a trailing piece shorter than a record, which the decoder would refuse.
        for (size_t off = 0; off + 29 <= all.size(); off += 29) {
            MakeModelRec r = DecodeMakeModelRec(all.substr(off, 29));
            out += (r.Name.empty() ? "-" : r.Name) + " " + std::to_string(r.Link1) + " " +
                   std::to_string(r.Link2) + "|";
        }
        return out;
    }
    // Reads the file again, replacing what AddModel pushed into ModelTable, so the result shows
    // the chains as stored on disk.
    std::vector<std::string> Loaded() {
        LoadMakes();
        std::vector<std::string> v;
        for (const ModelEntry& m : ModelTable) v.push_back(m.MakeName + "/" + m.ModelName);
        return v;
    }
};

} // namespace

// Ranger, F150 and Focus land at 29, 58 and 87. Each new model takes over the make's Link2 and the
// make then points at the newcomer, while Link1 of each is the make's offset 0. In memory a new
// model goes to the back of ModelTable, so Focus is last there until a reload puts it first.
TEST_F(ShellMakesModelsTest, NewestModelHeadsTheChain) {
    AddMake("  Ford  ");
    ASSERT_TRUE(AddModel("Ford", "Ranger"));
    ASSERT_TRUE(AddModel("Ford", "F150"));
    ASSERT_TRUE(AddModel("Ford", "Focus"));
    EXPECT_EQ(Dump(), "Ford -1 87|Ranger 0 -1|F150 0 29|Focus 0 58|");
    EXPECT_EQ(MakeTable.back().Name, "Ford");
    EXPECT_EQ(ModelTable.back().ModelName, "Focus");
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Ford/Focus", "Ford/F150", "Ford/Ranger"}));
}

TEST_F(ShellMakesModelsTest, AddModelMatchesTheMakeWithCaseAndLongNamesAreCut) {
    AddMake("Ford");
    // The lookup of the make is exact, and it fails before anything is written.
    EXPECT_FALSE(AddModel("FORD", "Ranger"));
    EXPECT_EQ(Dump(), "Ford -1 -1|");
    AddMake(std::string(30, 'L'));
    EXPECT_EQ(At(29).Name, std::string(21, 'L'));
}

TEST_F(ShellMakesModelsTest, DeletingFirstMiddleAndLastModelRelinksTheChain) {
    AddMake("FORD");
    for (const char* m : {"A", "B", "C", "D"}) AddModel("FORD", m); // chain D C B A
    ASSERT_EQ(Dump(), "FORD -1 116|A 0 -1|B 0 29|C 0 58|D 0 87|");

    ASSERT_TRUE(DeleteModel("FORD", "D")); // the first: the make points at C, C back at FORD
    EXPECT_EQ(Dump(), "FORD -1 87|A 0 -1|B 0 29|C 0 58|- -1 -1|");
    // The walk goes from C at 87 to B at 58, so B's successor A gets 87 in Link1 and C gets B's
    // old Link2, 29.
    ASSERT_TRUE(DeleteModel("FORD", "B")); // a middle one: C -> A, A gets C in Link1
    EXPECT_EQ(Dump(), "FORD -1 87|A 87 -1|- -1 -1|C 0 29|- -1 -1|");
    // A has no successor, so apart from freeing A only C changes, taking over the -1.
    ASSERT_TRUE(DeleteModel("FORD", "A")); // the last: C ends the chain
    EXPECT_EQ(Dump(), "FORD -1 87|- -1 -1|- -1 -1|C 0 -1|- -1 -1|");
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT").size(), 5u * 29u); // the file keeps its length
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"FORD/C"}));
}

TEST_F(ShellMakesModelsTest, DeleteModelIgnoresCaseButNeedsAModelOnTheChain) {
    AddMake("Chevy");
    AddModel("Chevy", "Malibu");
    // DeleteModel upper-cases the stored names but not its arguments, so callers must pass upper
    // case. Here the walk reads Malibu, meets -1 and gives up without writing.
    EXPECT_FALSE(DeleteModel("CHEVY", "IMPALA"));
    const std::string before = Dump();
    EXPECT_EQ(before, "Chevy -1 29|Malibu 0 -1|");
    EXPECT_TRUE(DeleteModel("CHEVY", "MALIBU"));
    EXPECT_EQ(Dump(), "Chevy -1 -1|- -1 -1|");
}

TEST_F(ShellMakesModelsTest, DeleteMakeFreesItAndTheReaderSkipsIt) {
    AddMake("Saab");
    AddMake("Volvo");
    EXPECT_FALSE(DeleteMake("SAAB")); // exact comparison
    EXPECT_TRUE(DeleteMake("Saab"));
    EXPECT_EQ(Dump(), "- -1 -1|Volvo -1 -1|");
    // DeleteMake leaves MakeTable alone, so the freed make disappears from memory only with this
    // reload. Volvo keeps its offset 29.
    LoadMakes();
    ASSERT_EQ(MakeTable.size(), 1u);
    EXPECT_EQ(MakeTable[0].Name, "Volvo");
}

TEST_F(ShellMakesModelsTest, WritersLogTheirOpenAndClose) {
    // The log has to be open before the call, since AddMake writes to LogFileNum. The close is
    // logged when its file object is destroyed, so both entries exist once it returns.
    LogFileNum = OpenLogFile();
    AddMake("Kia");
    const std::string log = ReadBytes("XVc24000.LOG");
    EXPECT_NE(log.find("AddMake: Opened ZRMAKMOD.DAT (update,fp="), std::string::npos);
    EXPECT_NE(log.find("CloseFile: Closed file with pointer = "), std::string::npos);
}

TEST_F(ShellMakesModelsTest, FileHeldByAnotherCopyIsTheCallersError) {
    int other = -1;
    files::Open(Path("ZRMAKMOD.DAT"), files::Mode::Binary, files::Access::Read,
                files::Lock::ReadWrite, other);
    // The open fails before the first write, so the file is still empty afterwards.
    EXPECT_THROW(AddMake("Kia"), basic::RuntimeError);
    files::Close(other);
    EXPECT_EQ(Dump(), "");
}

// Two processes appending makes at the same moment both keep their records.
TEST_F(ShellMakesModelsTest, AppendsFromTwoProcessesAreBothKept) {
    constexpr int PerProcess = 25;
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            int done = 0;
            // Only a successful append advances the count; the limit on attempts makes a child
            // that never gets the file exit with 1 instead of looping forever.
            for (int i = 0; done < PerProcess && i < 100000; ++i) {
                try {
                    AddMake("P" + std::to_string(k) + "-" + std::to_string(done));
                    ++done;
                } catch (const basic::RuntimeError&) {
                    // held by the other process for the moment: try again
                }
            }
            // Leaves at once, so the child does not go on to run the rest of the test program as a
            // second copy of it.
            _exit(done == PerProcess ? 0 : 1);
        }
    }
    // Both children must have ended before the file is counted. Their MakeTable entries exist only
    // in their own memory, so the parent can judge them just by exit status and file.
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LoadMakes();
    EXPECT_EQ(MakeTable.size(), 2u * PerProcess);
    // 50 records, 1450 bytes. Had both processes taken the same end of file, one record would have
    // overwritten the other and the file would be shorter.
    EXPECT_EQ(ReadBytes("ZRMAKMOD.DAT").size(), 2u * PerProcess * 29u);
}
