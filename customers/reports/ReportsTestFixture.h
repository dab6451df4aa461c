// customers/reports/ReportsTestFixture.h -- the customer and vehicle reports' tests: the
// customer window fixture with work-order tags written as the archive holds them. Test
// code only.
#pragma once

#include <string>

#include "common/Utilities.h"
#include "customers/CustomersTestFixture.h"
#include "platform/basic/Dates.h"
#include "stores/WoArchive.h"
#include "stores/WoRecords.h"
#include "testing/FileBytes.h"

namespace Customers::test {

inline int32_t Day(int y, int m, int d) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

class ReportWindowTest : public CustomerWindowTest {
protected:
    // Appends a tag to ZRINCTAG.DAT as it stands.
    void AppendArchTag(const WorkOrders::ArchWoTagRec& tag) {
        const std::string path = common::DataDir + WorkOrders::ArchiveTagFileName;
        std::string bytes = std::filesystem::exists(path) ? testsupport::ReadFileBytes(path) : std::string();
        bytes += WorkOrders::EncodeArchWoTag(tag);
        testsupport::WriteFileBytes(path, bytes);
    }
};

} // namespace Customers::test
