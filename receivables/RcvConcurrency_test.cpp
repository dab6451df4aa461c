// receivables/RcvConcurrency_test.cpp -- payments and late charges from several processes
// on one data directory, and a process stopped after each write of a payment run.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdio>
#include <set>

#include "platform/os/Clock.h"
#include "receivables/ApplyPayments.h"
#include "receivables/LateCharges.h"
#include "receivables/RcvTestShop.h"
#include "stores/WoFile.h"
#include "common/DataFiles.h"

namespace receivables {
namespace {

using WorkOrders::CurrWo;

class RcvConcurrencyTest : public test::RcvShopTest {
protected:
    void TearDown() override {
        PaymentWrites = {};
        RcvShopTest::TearDown();
    }

    // Runs `work` in a child process; its exit code (0: it returned true).
    static int InChild(const std::function<bool()>& work) {
        const pid_t pid = fork();
        if (pid == 0) {
            int code = 1;
            try {
                code = work() ? 0 : 1;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "child: %s\n", e.what());
                code = 1;
            }
            _exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What every open order must show: its work file, and no payment its work file lacks.
    static std::vector<std::string> IndexProblems() {
        std::vector<std::string> problems;
        for (int32_t n : OpenNumbers()) {
            WorkOrders::WoTagRec tag;
            int fn = WorkOrders::OpenActiveWOForReading();
            for (int64_t at = 0; !WorkOrders::ReadActiveWO(fn, at, tag); at += WorkOrders::WoTagRecLen)
                if (tag.WorkorderNumber == n) break;
            common::CloseFile(fn);
            if (!common::DataFileExists(tag.FileName)) {
                problems.push_back("order " + std::to_string(n) + " has no work file");
                continue;
            }
            WorkOrders::CurrWoTag = tag;
            int unused = files::NoFile;
            if (!WorkOrders::GetCurrWoRec(false, unused)) {
                problems.push_back("order " + std::to_string(n) + " does not read");
                continue;
            }
            for (size_t k = 0; k < WorkOrders::SplitCount; ++k)
                if (tag.Totals.SplitDate[k] >= 1 && (tag.Totals.SplitDate[k] != CurrWo.Totals.SplitDate[k] ||
                                                     tag.Totals.SplitAmount[k] != CurrWo.Totals.SplitAmount[k]))
                    problems.push_back("order " + std::to_string(n) + " slot " + std::to_string(k) +
                                       " is in the index only");
        }
        return problems;
    }

    static Payment Pay(int64_t cents) {
        Payment p;
        p.Amount = cents;
        p.Day = test::Day(2026, 12, 16);
        p.DateText = "12/16/2026";
        return p;
    }
};

// One process pays customer A's orders one at a time with a credit left over each time,
// the other posts late charges for customer B again and again: every new order gets a
// number of its own, and every order in the index has its work file.
TEST_F(RcvConcurrencyTest, TwoProcessesTakeDistinctNumbers) {
    constexpr int Orders = 12;
    const int32_t b = AddCustomer("BAKER", "ANN");
    for (int i = 0; i < Orders; ++i) FileOnAcct({.Customer = 500, .Last = "DOE", .Total = 1000 + i});
    FileOnAcct({.Customer = b, .Last = "BAKER", .Total = 5000, .Closed = test::Day(2026, 10, 1)});
    const int32_t firstNew = common::SysRec.next_workorder_number;
    files::CloseAll();

    const pid_t payer = fork();
    if (payer == 0) {
        int code = 0;
        os::UseSystemClock();   // another process's hold is waited out in real time
        try {
            OnAcctWos wos = LoadOnAcctWos();
            std::vector<std::string> log;
            for (size_t i = 0; i < wos.Wos.size(); ++i) {
                if (wos.Wos[i].CustomerNumber != 500) continue;
                const ApplyRun run = ApplyPayment(wos, 500, "DOE,PAT", {i}, Pay(wos.Wos[i].Balance + 100), log);
                if (run.Stopped || run.CreditOrder == 0) code = 1;
            }
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    const int charges = InChild([&] {
        os::UseSystemClock();
        for (int k = 0; k < Orders; ++k) {
            LateList late = BuildLateList(0);
            const std::vector<LateLine> lines = ListLateCustomers(late, {b});
            if (PostLateCharges(late, lines, false).Orders.size() != 1) return false;
        }
        return true;
    });
    int status = 0;
    waitpid(payer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(charges, 0);

    common::GetSysRec(false);
    EXPECT_EQ(common::SysRec.next_workorder_number, firstNew + 2 * Orders);
    std::set<int32_t> numbers;
    for (int32_t n : OpenNumbers()) {
        EXPECT_TRUE(numbers.insert(n).second) << "order " << n << " twice";
        EXPECT_LT(n, firstNew + 2 * Orders);
    }
    // Each payment archived its order; the credits and the charges stay open.
    EXPECT_EQ(numbers.size(), 1u + 2u * Orders);
    for (const std::string& p : IndexProblems()) ADD_FAILURE() << p;
}

// A run stopped after each of its writes in turn (the payment's work file and index entry,
// the credit order's work file, index entry and archive tag) leaves no index entry without
// its work file and no payment in the index that its work file lacks.
TEST_F(RcvConcurrencyTest, AProcessStoppedAfterAnyWriteLeavesTheIndexBehindTheWorkFiles) {
    FileOnAcct({.Total = 10000});
    FileOnAcct({.Total = 5000});
    files::CloseAll();
    const std::filesystem::path dir(dir_), saved(dir_ + "-saved");
    std::filesystem::copy(dir, saved, std::filesystem::copy_options::recursive);
    int stoppedRuns = 0;
    for (int stopAt = 1; stopAt < 20; ++stopAt) {
        SCOPED_TRACE("stopped after write " + std::to_string(stopAt));
        const int code = InChild([&] {
            int writes = 0;
            PaymentWrites.AfterWriteStep = [&](std::string_view) {
                if (++writes == stopAt) _exit(3);
            };
            OnAcctWos wos = LoadOnAcctWos();
            std::vector<std::string> log;
            ApplyPayment(wos, 500, "DOE,PAT", {0, 1}, Pay(20000), log);
            return true;
        });
        files::CloseAll();
        for (const std::string& p : IndexProblems()) ADD_FAILURE() << p;
        std::filesystem::remove_all(dir);
        std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive);
        if (code == 0) break;   // the run ended before this write: every write was tried
        EXPECT_EQ(code, 3);
        ++stoppedRuns;
    }
    // Two payments of two writes each, and the credit order's three.
    EXPECT_EQ(stoppedRuns, 7);
    std::filesystem::remove_all(saved);
}

} // namespace
} // namespace receivables
