// The share modes of the stores' opens against a second station: what another program may
// open while a part, an archive tag or an update is being written, and while the tag file
// is being loaded.
#include "stores/InvTestFixture.h"

#include "stores/Inventory.h"

using namespace Inventory;

namespace {

class InvShareModesTest : public InvStoreTest {};

using testsupport::RefusedWhileWritten;

} // namespace

// No other station reads a part's tag or master record half written, nor one of the two
// files already written and the other not.
TEST_F(InvShareModesTest, WhileAPartIsWrittenNoOtherStationReadsItsTagOrMaster) {
    MakeParts({{"A", "ALPHA", 10}});
    int32_t master = -1;
    ASSERT_TRUE(ReadInventory(master, 0));
    CurrMast.QtyInStock = 9;
    CurrTag.InStock = 9;
    {
        const RefusedWhileWritten refused(common::DataDir, {InvTagFileName, InvMastFileName}, files::Access::Read,
                                          files::Lock::Shared);
        ASSERT_TRUE(WriteInventory(master, 0, false, false));
        EXPECT_EQ(refused[InvTagFileName], 1);
        EXPECT_EQ(refused[InvMastFileName], 1);
    }
    // Written, both are open to the others again.
    EXPECT_FALSE(testsupport::OpenRefusedElsewhere(Path(InvTagFileName), files::Access::Read, files::Lock::Shared));
    EXPECT_FALSE(testsupport::OpenRefusedElsewhere(Path(InvMastFileName), files::Access::Read, files::Lock::Shared));
}

// The load of the tag file shares it: another station reads the file meanwhile, and its
// writer is the one kept out.
TEST_F(InvShareModesTest, WhileTheTagsLoadAnotherStationReadsThem) {
    std::vector<Part> parts;
    for (int i = 0; i < 3 * 128; ++i) parts.push_back({"P" + std::to_string(i), "", 0});
    MakeParts(parts, false);
    AllocateInvTagCache();
    int readRefused = -1, writeRefused = -1;
    int32_t added = 0;
    LoadInvTagBlocks(INT32_MAX, added, [&](int32_t, int32_t) {
        if (readRefused < 0) {
            readRefused = testsupport::OpenRefusedElsewhere(Path(InvTagFileName), files::Access::Read, files::Lock::Shared);
            writeRefused =
                testsupport::OpenRefusedElsewhere(Path(InvTagFileName), files::Access::ReadWrite, files::Lock::ReadWrite);
        }
        return true;
    });
    EXPECT_EQ(readRefused, 0);
    EXPECT_EQ(writeRefused, 1);
    EXPECT_EQ(InvTagCount, 3 * 128);
}
