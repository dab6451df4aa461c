// tools/CutRecords_test.cpp -- every reader of the tools over a record file whose last record
// was cut short and another appended since: the completed, marked slot is no record to any
// of them, and the records around it read as before.
#include <gtest/gtest.h>

#include "common/Employees.h"
#include "platform/data/Recordset.h"
#include "platform/ui/User.h"
#include "stores/Customers.h"
#include "stores/Payroll.h"
#include "stores/PoRecords.h"
#include "stores/RcvLog.h"
#include "tools/CustomerExport.h"
#include "tools/InvCompare.h"
#include "tools/InvTagRepair.h"
#include "tools/PayrollChains.h"
#include "tools/ReapplyPo.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmRebuildCores.h"
#include "tools/frmViewInvTag.h"
#include "tools/frmViewRecvLog.h"

namespace tools::test {
namespace {

using Inventory::InvMastRecLen;
using Row = std::vector<std::string>;

// Builds data files of three slots, a whole record, a cut one filled up and marked, and another
// whole one, and hands them to the readers under test. CutThenAppended leaves the file in the
// test's data directory and also returns its bytes, so a test may feed a reader either the file or
// the text. Each test checks that only the outer two records come out and that the later one keeps
// its true offset, two record lengths in. The cut record is given a telling number or part name
// where it can be, so that a reader taking it would show it.
class CutRecordsTest : public ToolsTest {
protected:
    // `name` written as `before` and the first `keep` bytes of `cut`, then `appended` added as
    // the stores add a record: the file's bytes afterwards.
    std::string CutThenAppended(const std::string& name, const std::string& before, const std::string& cut,
                                size_t keep, const std::string& appended) {
        // Leaves a tail shorter than a record, so the append below can't simply start at the end
        // of the file.
        WriteBytes(name, before + cut.substr(0, keep));
        int n = files::NoFile;
        files::Open(DataDir + name, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, n);
        files::AppendRecordAt(n, files::AppendBoundary(files::LOF(n), static_cast<int64_t>(appended.size())), appended);
        files::Close(n);
        const std::string bytes = ReadBytes(name);
        // Two record lengths after `before`: the cut slot filled up to a full one, and the
        // appended record. This holds only when `cut` and `appended` are of one record type with a
        // fixed length.
        EXPECT_EQ(bytes.size(), before.size() + 2 * appended.size());
        EXPECT_TRUE(files::IsCutRecord(std::string_view(bytes).substr(before.size(), appended.size())));
        return bytes;
    }

    // The core flag is set on the ghost too, so its absence from the core scans can't come from a
    // missing flag.
    static Inventory::InvMastRec Core(const std::string& number) {
        Inventory::InvMastRec m = Master(number);
        m.HasACore = 1;
        m.QtyInStock = 5;
        return m;
    }
    // A, then a ghost cut after its number and core flag, then B: offsets 0, 344 and 688.
    std::string GhostMasters() {
        return CutThenAppended("ZRINVENT.DAT", Inventory::EncodeInvMast(Core("A")),
                               Inventory::EncodeInvMast(Core("GHOST-CUT")), 200, Inventory::EncodeInvMast(Core("B")));
    }
};

TEST_F(CutRecordsTest, TheTagRebuildAndThePointerRepairPassTheCutMasterOver) {
    const std::string masters = GhostMasters();
    TagRebuildCounts counts;
    const std::string tags = BuildInvTags(masters, counts);
    ASSERT_EQ(tags.size(), 3 * Inventory::InvTagRecLen);   // the sentinel, A and B
    EXPECT_EQ(Inventory::DecodeInvTag(std::string_view(tags).substr(Inventory::InvTagRecLen)).StockNumber, "A");
    const auto b = Inventory::DecodeInvTag(std::string_view(tags).substr(2 * Inventory::InvTagRecLen));
    EXPECT_EQ(b.StockNumber, "B");
    // A tag holds its master's byte offset, so the skipped slot still takes up room: B is at 2 *
    // 344 = 688, though it is only the second master counted.
    EXPECT_EQ(b.Tag, 2 * static_cast<int32_t>(InvMastRecLen));
    EXPECT_EQ(counts.MasterRecords, 2);

    // A tag of the ghost's number finds no master; B's tag, pointing at the cut slot, is set right.
    const PointerRepair repair = RepairTagPointers(masters, Tags({Tag("GHOST-CUT", 344), Tag("B", 344)}));
    EXPECT_EQ(repair.Counts.Bad, 1);
    EXPECT_EQ(repair.NotFound, (std::vector<std::string>{"GHOST-CUT"}));
    // Only B's tag is rewritten, from 344 to 688; the ghost's tag is reported but not among the
    // changed ones.
    ASSERT_EQ(repair.Changed.size(), 1u);
    EXPECT_EQ(Inventory::DecodeInvTag(repair.Changed[0].second).Tag, 2 * static_cast<int32_t>(InvMastRecLen));
}

TEST_F(CutRecordsTest, TheCoreScansAndTheComparisonListNoCutMaster) {
    const std::string masters = GhostMasters();
    data::Recordset rows;
    NewCoreRows(rows);
    ScanMasterForCores(masters, rows);
    EXPECT_EQ(rows.RecordCount(), 2);
    data::Recordset byTag;
    NewCoreRows(byTag);
    // The tag X points into the cut slot. Its scan goes through the tags' offsets rather than slot
    // by slot, so it needs its own check that such a tag gives no row.
    ScanTagsForCores(masters, Tags({Tag("A", 0), Tag("X", 344), Tag("B", 688)}), byTag);
    EXPECT_EQ(byTag.RecordCount(), 2);

    PartList parts;
    // Reads the file GhostMasters left on disk; no progress bar is passed.
    LoadPartList(InventoryFileKind::Masters, DataDir + "ZRINVENT.DAT", parts, nullptr);
    std::vector<std::string> keys;
    for (size_t r = 0; r < parts.Size(); ++r) keys.emplace_back(parts.Key(r));
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
}

TEST_F(CutRecordsTest, TheTagViewerShowsATagAtTheCutMasterAsPointingNowhere) {
    GhostMasters();
    WriteBytes("ZRINVTAG.DAT", Tags({Tag("A", 0), Tag("GHOST-CUT", 344), Tag("B", 688)}));
    frmViewInvTag view;
    view.Show();
    // The ghost's row keeps what its tag holds, number, description and offset 344, since the tag
    // itself is whole. Only the columns taken from the master are empty, with ***** as the mark.
    EXPECT_EQ(Shown(view.DataGrid1), (std::vector<Row>{
        {"0", "A", "Desc of A", "0", "A", "", "-1", "-1"},
        {"128", "GHOST-CUT", "Desc of GHOST-CUT", "344", "", "*****", "", ""},
        {"256", "B", "Desc of B", "688", "B", "", "-1", "-1"},
    }));
    view.Unload();
}

// A receiving entry with the same vendor, quantities and link whatever the part, so that entries
// differ only by part and order number.
Inventory::RcvLogRec Receipt(const std::string& part, int32_t po) {
    Inventory::RcvLogRec r;
    r.Part = part;
    r.Vendor = "PARTS PLUS";
    r.PoNum = po;
    r.QtyO = 3;
    r.QtyR = 2;
    r.Link = -1;
    return r;
}

TEST_F(CutRecordsTest, TheReceivingViewerAndTheReapplyPassTheCutEntryOver) {
    using Inventory::EncodeRcvLog;
    // All three entries carry order 500, so the order number can't be what keeps the ghost out.
    const std::string log = CutThenAppended("ZRRCVLOG.DAT", EncodeRcvLog(Receipt("A", 500)),
                                            EncodeRcvLog(Receipt("GHOST-CUT", 500)), 60, EncodeRcvLog(Receipt("B", 500)));
    frmViewRecvLog view;
    view.Show();
    EXPECT_EQ(Column(view.DataGrid1, 1), (Row{"A", "B"}));
    view.Unload();

    PurchaseOrders::PurchaseOrderRec po;
    // The inventory table knows GHOST-CUT as well. If the cut entry were read, it would be added
    // to the order as a line of its own instead of being returned as missing, and the list of
    // parts below would show it.
    const std::vector<std::string> missing = AddEntriesFromReceiving(
        po, 500, log, LoadInventoryTable(Tags({Tag("A", 0), Tag("B", 344), Tag("GHOST-CUT", 688)})));
    EXPECT_TRUE(missing.empty());
    std::vector<std::string> parts;
    for (const auto& line : po.Parts) parts.push_back(basic::Trim(line.PartNumber));
    // A ghost line would stand between A and B, as entries come in log order.
    EXPECT_EQ(parts, (std::vector<std::string>{"A", "B", "done", ""}));
}

TEST_F(CutRecordsTest, TheCustomerExportListsNoCustomerNobodySaved) {
    const auto customer = [](int32_t number, const std::string& last) {
        Customers::CustRec c;
        c.CustomerNumber = number;
        c.Lastname = last;
        return Customers::EncodeCustRec(c);
    };
    const std::string customers =
        CutThenAppended("ZRCSTDAT.DAT", customer(7, "LEE"), customer(8, "GHOST"), 120, customer(9, "RAY"));
    const std::string text = CustomerExportText(customers, false, false);
    EXPECT_NE(text.find("000007,,LEE"), std::string::npos) << text;
    EXPECT_NE(text.find("000009,,RAY"), std::string::npos) << text;
    EXPECT_EQ(text.find("GHOST"), std::string::npos) << text;
    // One line end for each saved customer: the cut slot leaves no blank line behind either.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(CutRecordsTest, ThePayrollRebuildLinksNoCutEntryAndFindsNoCutEmployee) {
    // Every entry starts with PrevOffset -1, so a link in the result can only come from the
    // rebuild.
    const auto entry = [](int32_t emp, int32_t date) {
        Payroll::PayrollRec r;
        r.PayrollDate = date;
        r.EmpNumber = emp;
        r.PrevOffset = -1;
        return Payroll::EncodePayroll(r);
    };
    const auto employee = [](int32_t number, int32_t last) {
        common::EmployeeRec e;
        e.EmpNumber = number;
        e.EmpName = "ANN" + std::string(29, '\0');
        e.LastPayrollOffset = last;
        return common::EncodeEmployee(e);
    };
    const int32_t p = static_cast<int32_t>(Payroll::PayrollRecLen);
    // The entries lie at 0, p and 2p, all for employee 7 with rising dates; the one at p is cut.
    const std::string payroll = CutThenAppended("ZRPAYROL.DAT", entry(7, 730100), entry(7, 730200), 100, entry(7, 730300));
    // The cut employee record holds number 7 too: the whole one after it is the employee's.
    const std::string staff = CutThenAppended("ZREMPLOY.DAT", employee(3, -1), employee(7, 0), 20, employee(7, 0));
    const PayrollChainRebuild r = RebuildPointers(payroll, staff);
    EXPECT_EQ(r.Counts.PrRecords, 2);
    EXPECT_EQ(r.Counts.EmpRecords, 1);
    ASSERT_EQ(r.Employees.size(), 1u);
    // The employee is named by the offset of the whole record, the third slot, not by the cut one
    // that holds the same number.
    EXPECT_EQ(r.Employees[0].first, 2 * static_cast<int64_t>(common::EmployeeRecLen));
    // Was 0 in the record and is now the newest entry's offset; p would mean that the cut entry
    // had been taken.
    EXPECT_EQ(common::DecodeEmployee(r.Employees[0].second).LastPayrollOffset, 2 * p);
    // The newest links to the first, past the cut one.
    EXPECT_EQ(r.Links, (std::vector<std::pair<int64_t, int32_t>>{{2 * p, 0}}));
    // The same walked from the open file, as the window runs it.
    int file = files::NoFile;
    files::Open(DataDir + "ZRPAYROL.DAT", files::Mode::Binary, files::Access::Read, files::Lock::Shared, file);
    // This overload takes the open file's number instead of its bytes, and must agree with the
    // other in counts, links and employees.
    const PayrollChainRebuild walked = RebuildPointers(file, staff);
    files::Close(file);
    EXPECT_EQ(walked.Counts.PrRecords, 2);
    EXPECT_EQ(walked.Links, r.Links);
    EXPECT_EQ(walked.Employees, r.Employees);
}

} // namespace
} // namespace tools::test
