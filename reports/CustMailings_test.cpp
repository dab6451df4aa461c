// reports/CustMailings_test.cpp -- CLabels.csv read back by a standard CSV reader, and the
// export file whole after its writer is killed.
#include "reports/CustMailings.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include "common/Globals.h"
#include "common/Quoting.h"
#include "platform/files/Files.h"
#include "stores/CustomerTestFixture.h"
#include "stores/Customers.h"

namespace reports {
namespace {

// RFC 4180: records end in CR LF; a quoted field holds commas and line ends, "" is a quote.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
    // Starts with one open record, so back() is valid from the first character. Each CR LF outside
    // quotes opens another, so well-formed text ends with one empty record too many, which is
    // dropped at the end.
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote has to be tried before the closing one: in "a""b" the second quote
            // has another after it, so one quote is kept and both are stepped over.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // wasQuoted stays set after the closing quote until the comma or CR LF, so "a"b" or a
            // second quoted run in the same field is reported.
            EXPECT_TRUE(field.empty() && !wasQuoted) << "a quote inside an unquoted field at " << i;
            quoted = wasQuoted = true;
        } else if (c == ',') {
            records.back().push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.back().push_back(field);
            field.clear();
            wasQuoted = false;
            records.emplace_back();
            ++i;
        } else {
            // Stricter than the standard: a bare character outside quotes fails the test, so every
            // non-empty field must be written quoted.
            ADD_FAILURE() << "text outside the quotes at " << i;
        }
    }
    EXPECT_TRUE(records.back().empty() && field.empty()) << "the last line has no CR LF";
    records.pop_back();
    return records;
}

class ExportTest : public Customers::test::CustomerStoreTest {};

TEST_F(ExportTest, AStandardReaderGetsEveryValueBackWhole) {
    data::Recordset& rs = Customers::CustListRs;
    // Covers commas, quotes, an empty value, a line end inside a field and bytes above 0x7F.
    for (const char* value : {"O'BRIEN, \"RED\" JR", "", "a,b", "\"", "two\r\nlines", "\xc9MILE \"\xe9\""}) {
        SCOPED_TRACE(value);
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = value;
        Customers::CurrCust.Record.WorkPhone = "555-0100";
        Customers::CurrCust.Record.WorkExt = "12";
        Customers::CurrCust.EmailAddress = "";
        Customers::LoadCustomerRecordset();   // an empty list with the list's fields
        rs.AddNew();
        Customers::FillCustListRow(rs, Customers::CurrCust);
        rs.Update();
        rs.MoveFirst();
        const auto records = ReadCsv(CsvHeader() + CsvLine(rs));
        // ASSERT rather than EXPECT, since the indexing below would run out of range on a short
        // result.
        ASSERT_EQ(records.size(), 2u);
        ASSERT_EQ(records[0].size(), 12u);
        ASSERT_EQ(records[1].size(), 12u);
        EXPECT_EQ(records[0][0], "Firstname");
        EXPECT_EQ(records[0][11], "Email");
        EXPECT_EQ(records[1][1], value);
        EXPECT_EQ(records[1][3], std::string(21, ' '));
        EXPECT_EQ(records[1][9], "555-0100x12");
        EXPECT_EQ(records[1][11], "");
    }
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

// On a signal nanosleep stores the time left in t, so the loop sleeps only the rest. us must stay
// below 1000000, because the nanoseconds must be under one second.
void Pause(int us) {
    timespec t{0, static_cast<long>(us) * 1000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

TEST_F(ExportTest, AnExportKilledMidWriteLeavesTheOldFileOrTheNewOne) {
    const std::string path = common::DataDir + ExportFileName;
    // 4 MiB, so that the write lasts long enough for a kill to land inside it.
    std::string next(4 << 20, 'x');
    for (size_t i = 0; i < next.size(); i += 64) next[i] = '\n';
    std::mt19937 rng(20261217);
    int sawOld = 0, sawNew = 0;
    for (int k = 0; k < 12; ++k) {
        // The round number makes each old content distinct, and rewriting it stops a round from
        // passing on the previous one's file.
        const std::string old = "\"old\"," + std::to_string(k) + "\r\n";
        testsupport::WriteFileBytes(path, old);
        const pid_t pid = fork();
        if (pid == 0) {
            WriteExportFile(next);
            // _exit keeps the child from running the exit handlers it inherited from the test
            // process.
            _exit(0);
        }
        Pause(static_cast<int>(rng() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        // SIGKILL takes effect asynchronously; once the child is reaped, it can no longer change
        // the file being read.
        waitpid(pid, &status, 0);
        files::RestoreSideCopy(path);   // what the next export does first
        const std::string now = testsupport::ReadFileBytes(path);
        EXPECT_TRUE(now == old || now == next) << "after kill " << k << ": " << now.size() << " bytes";
        sawOld += now == old;
        sawNew += now == next;
    }
    // The two contents differ, so a round counts at most once and 12 means every round left a
    // whole file. Neither outcome has to occur, as that depends on timing.
    EXPECT_EQ(sawOld + sawNew, 12);
}

} // namespace
} // namespace reports
