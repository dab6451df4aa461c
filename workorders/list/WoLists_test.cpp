// The lists of active orders: which list an index entry joins, the row texts, the capacity,
// the filter typed in the list, and the row upkeep after a save.
#include "workorders/WoTestShop.h"

#include "platform/basic/Format.h"
#include "platform/data/Recordset.h"
#include "stores/WoRecords.h"

using namespace workorders;
using namespace workorders::test;
using WorkOrders::WoTagRec;

namespace {

// Builds an index entry with a fixed name and plate, so that each test gives just what it checks;
// `total` is in cents, and number 0 makes a free slot.
WoTagRec Tag(int32_t number, uint8_t status, uint8_t type = 0, int32_t total = 0) {
    WoTagRec t;
    t.WorkorderNumber = number;
    t.CustomerName = "SMITH,PAT";
    t.License = "ABC123";
    t.Status = status;
    t.Type = type;
    t.Totals.WorkorderTotal = total;
    t.FileName = WorkOrders::WoFileName(number);
    return t;
}

class WoListsTest : public WoShopTest {
protected:
    // Writes the tags back to back in the given order, so a tag's position counted from 1 is the
    // record number it gets on loading.
    void WriteIndex(const std::vector<WoTagRec>& tags) {
        std::string bytes;
        for (const WoTagRec& t : tags) bytes += WorkOrders::EncodeWoTag(t);
        testsupport::WriteFileBytes(Path(WorkOrders::OpenWoFileName), bytes);
    }
    // Walks the rows the current filter lets through and joins their texts with blanks, "" when
    // there are none. It leaves `rs` at its end: move to a row again before reading cells.
    static std::string Rows(data::Recordset& rs, const char* field = "WO") {
        std::string out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out += (out.empty() ? "" : " ") + rs[field].Text();
        return out;
    }
};

} // namespace

TEST_F(WoListsTest, EachEntryJoinsTheListOfItsTypeOrStatus) {
    // With this off the YMM cell is one blank, so the made-up orders need no work files.
    common::WOListHasVehicles = false;
    // Number 0 in second place is a free slot. Orders 6 to 8 are type 2 and so estimates, even
    // PAID or VOID, while 4 and 5 have the same statuses without that type and join no list. Order
    // 9 has type 4 and still goes by its status.
    WriteIndex({Tag(1, WorkOrders::StatusOpen), Tag(0, WorkOrders::StatusOpen), Tag(2, WorkOrders::StatusClosed),
                Tag(3, WorkOrders::StatusOnAcct), Tag(4, WorkOrders::StatusPaid), Tag(5, WorkOrders::StatusVoid),
                Tag(6, WorkOrders::StatusPaid, 2), Tag(7, WorkOrders::StatusVoid, 2), Tag(8, WorkOrders::StatusOpen, 2),
                Tag(9, WorkOrders::StatusOpen, 4)});
    LoadWoTags();
    EXPECT_EQ(Rows(WoLists()[ListOpen].Rs), "000001 000009");
    EXPECT_EQ(Rows(WoLists()[ListClosed].Rs), "000002");
    EXPECT_EQ(Rows(WoLists()[ListOnAccount].Rs), "000003");
    EXPECT_EQ(Rows(WoLists()[ListEstimate].Rs), "000006 000007 000008");
    // Order 9 is the second open order, hence index 1, but the tenth record of the index.
    EXPECT_EQ(WoLists()[ListOpen].Entries[1].RecordNumber, 10);   // record numbers from 1, free slots counted
    EXPECT_EQ(WoCounts.Open, 2);
    EXPECT_EQ(WoCounts.Estimates, 3);
    WoLists()[ListOpen].Rs.MoveFirst();
    EXPECT_EQ(WoLists()[ListOpen].Rs["YMM"].Text(), " ");         // no vehicles read
}

TEST_F(WoListsTest, RowTextsOfOneOrder) {
    // Amounts are in cents: for order 42, 123456 less the dated split of 23456 leaves 100000,
    // shown as "1,000.00". Order 1234567 shows that the six digits are a least width and longer
    // numbers are not cut.
    struct Case {
        int32_t number, total, split, splitDate;
        const char* wo;
        const char* totalText;
        const char* balanceText;
    } cases[] = {
        {42, 123456, 23456, 700000, "000042", "1,234.56", "1,000.00"},
        {43, 123456, 23456, 0, "000043", "1,234.56", "1,234.56"},     // a split without a date is not paid
        {44, -500, 0, 0, "000044", "-5.00", "-5.00"},
        {45, 2147483647, 0, 0, "000045", "0.00", "0.00"},              // "21,474,836.47" is too wide
        {1234567, 0, 0, 0, "1234567", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        data::Recordset rs;
        CreateWoListRs(rs);
        WoTagRec t = Tag(c.number, 0, 0, c.total);
        t.CustomerName = "O'BRIEN,PAT";
        t.License = " XYZ 9 ";
        // A slot other than the first, so the balance comes out right only if the paid sum looks
        // past slot 0.
        t.Totals.SplitAmount[3] = c.split;
        t.Totals.SplitDate[3] = c.splitDate;
        AddWoListRow(rs, t, false);
        rs.MoveFirst();
        SCOPED_TRACE(c.wo);
        EXPECT_EQ(rs["Customer"].Text(), "O'BRIEN,PAT");
        EXPECT_EQ(rs["WO"].Text(), c.wo);
        EXPECT_EQ(rs["License"].Text(), "XYZ 9");
        EXPECT_EQ(rs["Total"].Text(), c.totalText);
        EXPECT_EQ(rs["Balance"].Text(), c.balanceText);
    }
    data::Recordset rs;
    CreateWoListRs(rs);
    AddWoListRow(rs, Tag(0, 0), false);
    EXPECT_EQ(rs.RecordCount(), 0);
    // The column's name is chosen when the recordset is made, so the flag has to be set before the
    // call.
    common::VavozVersion = true;
    CreateWoListRs(rs);
    EXPECT_EQ(rs.FieldInfo(3).Name, "Unit");
}

TEST_F(WoListsTest, YmmComesFromTheWorkFile) {
    // The vehicle is read from the order's work file, so this test needs a filed order and not
    // just an index entry. It leaves WOListHasVehicles alone and counts on it being on.
    const int32_t n = FileOrder("SMITH", "Repair", 1000, "2019", "FORD", "F150");
    LoadWoTags();
    data::Recordset& rs = WoLists()[ListOpen].Rs;
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["WO"].Text(), basic::Format(n, "000000"));
    EXPECT_EQ(rs["YMM"].Text(), "2019 FORD F150");
    EXPECT_EQ(rs["Customer"].Text(), "SMITH,PAT");
}

TEST_F(WoListsTest, AFullListIsCountedAndReported) {
    common::WOListHasVehicles = false;
    // Exactly 3072 orders already bring the message, as do 3073.
    for (int extra : {0, 1}) {
        std::vector<WoTagRec> tags;
        for (int i = 1; i <= WoListCapacity + extra; ++i) tags.push_back(Tag(i, WorkOrders::StatusOpen, 0, 100));
        WriteIndex(tags);
        // Announced before the load, because the message comes up during LoadWoTags.
        ui_.ExpectMsgBox("You have more than 3072 Open WOs, some may not be displayed.", ui::vbOK);
        LoadWoTags();
        EXPECT_EQ(WoLists()[ListOpen].Count, WoListCapacity + extra);
        EXPECT_EQ(WoLists()[ListOpen].Rs.RecordCount(), WoListCapacity);
        // The sum covers stored entries only: 307200 cents in both rounds, though the second
        // counts 3073 orders.
        EXPECT_EQ(SumWoList(ListOpen).Total, 100 * WoListCapacity);
        EXPECT_EQ(ui_.Messages().back().Title, "Please mark some Open WOs as Paid");
    }
    // An order entered into the full list is counted and reported, not dropped silently.
    ui_.ExpectMsgBox("You have more than 3072 Open WOs, some may not be displayed.", ui::vbOK);
    // Starts from the 3073 orders the last round left; the refused one makes the count 3074, and
    // WoCounts follows without a separate sync.
    EXPECT_FALSE(EnterWoInList(ListOpen, Tag(9999, 0), 9999));
    EXPECT_EQ(WoCounts.Open, WoListCapacity + 2);
}

TEST_F(WoListsTest, TheTypedFilterFindsOrdersAndTypedCharactersMatchThemselves) {
    common::WOListHasVehicles = false;
    data::Recordset rs;
    CreateWoListRs(rs);
    const auto add = [&rs](int32_t n, const char* name, const char* lic) {
        WoTagRec t = Tag(n, 0);
        t.CustomerName = name;
        t.License = lic;
        AddWoListRow(rs, t, false);
    };
    add(42, "O'BRIEN,PAT", "ABC123");
    add(1042, "SMITH,ANNE", "100%OK");
    add(7, "JONES,AL", "*STAR");
    add(8, "[NEW] MOTORS", "ZZZ");
    // Texts match anywhere in a cell and in either case: "42" finds 000042 and 001042, "smith"
    // finds SMITH. If the quote in "' or WO <> '" ended the text, that case would list rows
    // instead of none.
    struct Case {
        const char *name, *wo, *lic, *rows;
    } cases[] = {
        {"", "", "", "000042 001042 000007 000008"},
        {"   ", " ", "", "000042 001042 000007 000008"},  // blanks are no filter
        {"smith", "", "", "001042"},
        {"", "42", "", "000042 001042"},
        {"", "", "abc", "000042"},
        {"O'B", "", "", "000042"},                      // a typed quote
        {"", "", "%", "001042"},                         // a typed percent sign
        {"", "", "*", "000007"},                         // a typed asterisk
        {"[new]", "", "", "000008"},                     // typed brackets
        {"' or WO <> '", "", "", ""},                    // typed criteria stay text
        {"o", "42", "", "000042"},                       // all boxes must hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.wo + "|" + c.lic);
        rs.SetFilter(WoListFilter(c.name, c.wo, "", c.lic));
        EXPECT_EQ(Rows(rs), c.rows);
    }
    // With no text the filter is still a criterion, one that each row meets because its WO cell
    // holds at least six digits.
    EXPECT_EQ(WoListFilter("", "", "", ""), "WO <> ' '");
}

TEST_F(WoListsTest, RowsFollowASaveAndKeepTheOperatorsFilter) {
    common::WOListHasVehicles = false;
    // Order 3 is OPEN but of type 2, so the Open list starts with orders 1 and 2 only.
    WriteIndex({Tag(1, WorkOrders::StatusOpen, 0, 100), Tag(2, WorkOrders::StatusOpen, 0, 200),
                Tag(3, WorkOrders::StatusOpen, 2, 300)});
    LoadWoTags();
    data::Recordset& open = WoLists()[ListOpen].Rs;
    // Hides order 1, so the update has to work under a filter and leave it as it was.
    open.SetFilter(WoListFilter("", "2", "", ""));

    // Saved without a status change: the row is rewritten in place.
    WorkOrders::CurrWoTag = Tag(2, WorkOrders::StatusOpen, 0, 12345);
    UpdateWoListRow();
    EXPECT_EQ(open.Filter(), WoListFilter("", "2", "", ""));
    EXPECT_EQ(Rows(open, "Total"), "123.45");
    // Lifting the filter shows that order 1 is still there and that order 2 was not added a second
    // time.
    open.SetFilter("");
    EXPECT_EQ(Rows(open), "000001 000002");

    // OPEN to ON ACCT: the row leaves Open and, with its entry there, joins On Account.
    OrigWoTag = Tag(1, WorkOrders::StatusOpen, 0, 100);
    WorkOrders::CurrWoTag = Tag(1, WorkOrders::StatusOnAcct, 0, 100);
    // The entry is put in before the row is moved; after both steps On Account shows a single row.
    EnterWoInList(ListOnAccount, WorkOrders::CurrWoTag, 1);
    // MoveWoListRow takes its statuses by non-const reference, so they must be variables, and they
    // are set afresh before each call.
    uint8_t from = WorkOrders::StatusOpen, to = WorkOrders::StatusOnAcct;
    MoveWoListRow(from, to);
    EXPECT_EQ(Rows(open), "000002");
    EXPECT_EQ(Rows(WoLists()[ListOnAccount].Rs, "Total"), "1.00");

    // To VOID: removed, added nowhere.
    OrigWoTag = Tag(2, WorkOrders::StatusOpen);
    WorkOrders::CurrWoTag = Tag(2, WorkOrders::StatusVoid);
    from = WorkOrders::StatusOpen;
    to = WorkOrders::StatusVoid;
    MoveWoListRow(from, to);
    EXPECT_EQ(Rows(open), "");

    // An estimate is never moved.
    OrigWoTag = Tag(3, WorkOrders::StatusOpen, 2);
    // The status changes from OPEN to CLOSED, but type 2 decides the list: the row stays under
    // Estimates and Closed gains none.
    WorkOrders::CurrWoTag = Tag(3, WorkOrders::StatusClosed, 2);
    from = WorkOrders::StatusOpen;
    to = WorkOrders::StatusClosed;
    MoveWoListRow(from, to);
    EXPECT_EQ(Rows(WoLists()[ListEstimate].Rs), "000003");
    EXPECT_EQ(Rows(WoLists()[ListClosed].Rs), "");
}
