// Two programs appending to the same file at the same moment: every record of both arrives,
// none overwrites another.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <set>

#include "stores/PoTestFixture.h"

namespace {

constexpr int PerProcess = 100;

enum class Kind { Vendor, Link, Usage, Receiving };

class AppendTest : public PoStoreTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Appends PerProcess records tagged with `who` (1 or 2); runs in a child process.
    static void AppendAll(Kind kind, int who) {
        for (int i = 0; i < PerProcess; ++i) {
            const int id = who * 1000 + i;
            switch (kind) {
            case Kind::Vendor:
                Vendors::AddVendor("V" + std::to_string(id));
                break;
            case Kind::Link:
                PurchaseOrders::CurrPoLink = {std::to_string(100000 + id), "W", "000001", "X"};
                PurchaseOrders::SavePOLink();
                break;
            case Kind::Usage:
                Inventory::CurrMast.UsageHead = -1;
                Inventory::UpdateUsage(id, 0, 1);
                break;
            case Kind::Receiving:
                Inventory::CurrMast.RcvHead = -1;
                Inventory::CurrMast.StockNumber = "P-1";
                PurchaseOrders::CurrPo.PONumber = id;
                Inventory::UpdateReceiving(files::NoFile, 1, 1, 1, 0);
                break;
            }
        }
    }

    pid_t Spawn(Kind kind, int who) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // A locked-file message is answered OK (or Retry) after a short real pause; each wait of the
        // test clock takes real time enough for the other program to finish its append even when
        // the machine is busy (the writers give up after a few seconds of the clock).
        for (int i = 0; i < 10000; ++i)
            ui_.ExpectMsgBox([](const ui::Message& m) {
                usleep(500);
                return (m.Buttons & 7) == ui::vbRetryCancel ? ui::vbRetry : ui::vbOK;
            });
        os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(2000); });
        int code = 0;
        try {
            AppendAll(kind, who);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "append %d of kind %d: %s\n", who, static_cast<int>(kind), e.what());
            code = 3;
        } catch (...) {
            code = 3;
        }
        _exit(code);
    }

    // The ids found in the file.
    std::multiset<int> Ids(Kind kind) const {
        std::multiset<int> ids;
        switch (kind) {
        case Kind::Vendor: {
            const std::string b = ReadBytes(Path(Vendors::VendorFileName));
            for (size_t at = 0; at < b.size(); at += Vendors::VendorRecLen)
                ids.insert(std::stoi(Vendors::DecodeVendor(b.substr(at)).VendorName.substr(1)));
            break;
        }
        case Kind::Link: {
            const std::string b = ReadBytes(Path(PurchaseOrders::PoLinkFileName));
            for (size_t at = 0; at < b.size(); at += PurchaseOrders::PoLinkRecLen)
                ids.insert(std::stoi(PurchaseOrders::DecodePoLink(b.substr(at)).PONumber) - 100000);
            break;
        }
        case Kind::Usage: {
            const std::string b = ReadBytes(Path(Inventory::UsageFileName));
            for (size_t at = 0; at < b.size(); at += Inventory::UsageRecLen)
                ids.insert(Inventory::DecodeUsage(b.substr(at)).Cost);
            break;
        }
        case Kind::Receiving: {
            const std::string b = ReadBytes(Path(Inventory::RcvLogFileName));
            for (size_t at = 0; at < b.size(); at += Inventory::RcvLogRecLen)
                ids.insert(Inventory::DecodeRcvLog(b.substr(at)).PoNum);
            break;
        }
        }
        return ids;
    }
};

} // namespace

TEST_P(AppendTest, TwoProgramsAppendingAtOnceLoseNothing) {
    const Kind kind = GetParam();
    // The files exist before either program starts, as in a data directory.
    for (const char* name : {Vendors::VendorFileName, PurchaseOrders::PoLinkFileName,
                             Inventory::UsageFileName, Inventory::RcvLogFileName})
        WriteBytes(Path(name), "");
    const pid_t a = Spawn(kind, 1);
    const pid_t b = Spawn(kind, 2);
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    std::multiset<int> expected;
    for (int who : {1, 2})
        for (int i = 0; i < PerProcess; ++i) expected.insert(who * 1000 + i);
    EXPECT_EQ(Ids(kind), expected);
}

INSTANTIATE_TEST_SUITE_P(Appends, AppendTest,
                         ::testing::Values(Kind::Vendor, Kind::Link, Kind::Usage, Kind::Receiving));
