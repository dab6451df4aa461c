// The data-file presence test.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/Clock.h"
#include "common/DataFiles.h"
#include "common/TestSupport.h"

using namespace common;
using common::test::DataDirTest;

// Uses clock readings around each call to tell a retried look from an immediate one, with files
// made in the fixture's data directory.
class ShellDataFiles : public DataDirTest {};

TEST_F(ShellDataFiles, DataFileExistsLooksThreeMoreTimesForAMissingFile) {
    const int64_t start = os::ClockMs();
    EXPECT_FALSE(DataFileExists("MISSING.DAT"));
    const int64_t waited = os::ClockMs() - start;
    EXPECT_GE(waited, 2000);
    EXPECT_LE(waited, 3000);

    WriteBytes("ZRTHERE.DAT", "x");
    const int64_t again = os::ClockMs();
    EXPECT_TRUE(DataFileExists(std::string("zrthere.dat\0\0\0", 14))); // any case, NULs cut
    // An unchanged clock proves the first look succeeded, before any wait.
    EXPECT_EQ(os::ClockMs(), again);
    // A directory of that name must not count as a data file.
    std::filesystem::create_directory(Path("ADIR.DAT"));
    EXPECT_FALSE(DataFileExists("ADIR.DAT"));
}
