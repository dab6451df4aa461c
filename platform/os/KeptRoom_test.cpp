#include "platform/os/KeptRoom.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/os/HugePages.h"

namespace {

// A use takes the larger room of the two and starts empty; done, the larger room is kept
// and the smaller let go, so a second use starts where the biggest one left off.
TEST(KeptRoom, TheLargerRoomIsTakenAndKept) {
    os::HugeVector<int> kept;
    os::HugeVector<int> first;
    os::TakeRoom(first, kept);
    first.assign(1000, 7);
    const int* const room = first.data();
    os::KeepRoom(first, kept);
    EXPECT_EQ(first.capacity(), 0u);
    EXPECT_GE(kept.capacity(), 1000u);

    std::vector<int> small;   // any vector type
    small.reserve(10);
    std::vector<int> keptSmall(2000);
    os::TakeRoom(small, keptSmall);
    EXPECT_TRUE(small.empty());
    EXPECT_GE(small.capacity(), 2000u);
    EXPECT_EQ(keptSmall.capacity(), 10u);

    os::HugeVector<int> second(5, 1);
    os::TakeRoom(second, kept);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(second.data(), room);
    EXPECT_LT(kept.capacity(), 1000u);   // the smaller room, now the kept one
    os::KeepRoom(second, kept);
    EXPECT_EQ(kept.data(), room);
}

} // namespace
