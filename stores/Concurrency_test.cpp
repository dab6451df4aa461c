// Four processes writing one data directory at once; afterwards every customer, stock
// figure, history entry, order and archive text their journals name must be there.
#include "stores/LoadRun.h"

#include <gtest/gtest.h>

#include "stores/CustomerTestFixture.h"

namespace {

class ConcurrencyTest : public Customers::test::CustomerStoreTest {};

TEST_F(ConcurrencyTest, FourWorkstationsAtOnceLoseNothing) {
    constexpr int Workers = 4, Ops = 500;   // 2,000 operations
    std::string error;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(loadrun::Prepare(dir_, error)) << error;
    ASSERT_TRUE(loadrun::RunWorkers(dir_, Workers, Ops));
    const std::vector<std::string> losses = loadrun::Losses(dir_, Workers);
    std::string all;
    for (const std::string& l : losses) all += l + "\n";
    EXPECT_TRUE(losses.empty()) << losses.size() << " lost:\n" << all;
    // The journals are not empty: the run did what it checks.
    EXPECT_GT(testsupport::ReadFileBytes(dir_ + "/journal0.txt").size(), 1000u);
}

} // namespace
