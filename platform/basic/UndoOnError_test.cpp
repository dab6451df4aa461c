// platform/basic/UndoOnError_test.cpp -- the undo runs when an error leaves the scope, only then.
#include "platform/basic/UndoOnError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(UndoOnError, RunsOnlyWhenAnErrorLeavesItsScope) {
    std::string log;
    {
        basic::UndoOnError undo([&] { log += "undone "; });
        log += "done ";
    }
    EXPECT_EQ(log, "done ");
    log.clear();
    EXPECT_THROW(
        {
            basic::UndoOnError undo([&] { log += "undone "; });
            throw std::runtime_error("half-way");
        },
        std::runtime_error);
    EXPECT_EQ(log, "undone ");
    // A scope that ends normally while an older error is being handled (in a destructor run
    // by it) is not undone: only an error leaving this scope counts.
    log.clear();
    struct EndsNormallyDuringUnwinding {
        std::string* log;
        ~EndsNormallyDuringUnwinding() {
            basic::UndoOnError undo([this] { *log += "wrongly undone "; });
            *log += "inner done ";
        }
    };
    EXPECT_THROW(
        {
            EndsNormallyDuringUnwinding inner{&log};
            throw std::runtime_error("outer");
        },
        std::runtime_error);
    EXPECT_EQ(log, "inner done ");
}

} // namespace
