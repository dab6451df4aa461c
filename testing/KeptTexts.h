// testing/KeptTexts.h -- what reports show and print on a fixed shop, against the texts kept
// in a file of the tree: a change of how their lines are read, summed or formed must leave
// every line as it was. QUORLIX_WRITE_TEXTS=1 writes the file anew from this build instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "testing/FileBytes.h"

namespace testsupport {

// Line by line, so that a difference names its line and the "== " section it stands in.
inline void ExpectKeptTexts(const std::string& texts, const std::string& keptPath) {
    if (std::getenv("QUORLIX_WRITE_TEXTS")) {
        WriteFileBytes(keptPath, texts);
        GTEST_SKIP() << "wrote " << keptPath;
    }
    const std::string kept = ReadFileBytes(keptPath);
    ASSERT_FALSE(kept.empty()) << keptPath;
    std::istringstream now(texts), was(kept);
    std::string a, b, section;
    for (int line = 1; std::getline(was, b); ++line) {
        if (b.starts_with("== ")) section = b;
        ASSERT_TRUE(std::getline(now, a)) << "ends before line " << line << " of " << keptPath << " (" << section << ")";
        ASSERT_EQ(a, b) << "line " << line << " of " << keptPath << " (" << section << ")";
    }
    ASSERT_FALSE(std::getline(now, a)) << "more lines than " << keptPath << " keeps: " << a;
    EXPECT_TRUE(texts == kept) << "the texts end otherwise than " << keptPath;
}

} // namespace testsupport
