// settings/SettingsTestFixture.h -- the settings windows' tests: a data directory with a
// system record on file, a private settings store and the headless backend. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/EnvTestSupport.h"
#include "common/SystemRecords.h"
#include "platform/ui/User.h"

namespace settings::test {

class SettingsTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        common::SysRec = common::SysRecord{};
        PutRecord(common::SysRecord{});
        common::GetSysRec(false);
    }

    // The record as another workstation leaves it on disk.
    void PutRecord(const common::SysRecord& r) { WriteBytes("ZRSYSTEM.DAT", common::EncodeSysRec(r)); }
    common::SysRecord OnFile() const { return common::DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")); }

    // Shows a new F modally while `script` plays the operator.
    template <class F, class S>
    void Run(const std::string& name, S script) {
        ui_.ExpectModal<F>(name, script);
        F form;
        form.Show(ui::vbModal);
        form.Unload();
        EXPECT_EQ(ui_.Leftover(), "");
    }
};

} // namespace settings::test
