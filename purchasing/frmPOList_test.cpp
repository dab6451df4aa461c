// purchasing/frmPOList_test.cpp
#include "purchasing/frmPOList.h"

#include <gtest/gtest.h>

namespace purchasing {
namespace {

TEST(frmPOList, StartsWithoutAChoice) {
    frmPOList list;
    EXPECT_FALSE(list.OkPressed);
    EXPECT_FALSE(list.NewPo);
    EXPECT_FALSE(list.PrintPo);
}

} // namespace
} // namespace purchasing
