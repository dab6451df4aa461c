// The open work-order index: append, update and free, the split-layout check and the
// lookup of an open order.
#include "stores/WoTestFixture.h"

#include "platform/basic/Errors.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"

using namespace WorkOrders;

namespace {

class WoIndexTest : public WoStoreTest {
protected:
    void NewOrder(int32_t number, const std::string& last, const std::string& first) {
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Sales 2";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.CustomerNumber = number + 1000;
        CurrWo.Customer.Lastname = last;
        CurrWo.Customer.Firstname = first;
        CurrWo.Vehicle.VIN = " 1FTRX18W1XKA12345 ";
        CurrWo.Vehicle.LicenseNumber = "ABC123";
        CurrWo.Totals.WorkorderTotal = number * 10;
        AppendActiveWoTag();
    }
    std::string Index() { return ReadBytes(Path(OpenWoFileName)); }
    WoTagRec Record(int recNo) { return DecodeWoTag(Index().substr((recNo - 1) * 302, 302)); }
};

} // namespace

TEST_F(WoIndexTest, AppendBuildsTheEntryFromTheCurrentOrder) {
    NewOrder(123, "Smith", "");
    EXPECT_EQ(CurrWoTagRecNo, 1);
    NewOrder(124, "Jones", "Ann");
    EXPECT_EQ(CurrWoTagRecNo, 2);
    EXPECT_EQ(WoTagCount, 2);
    CurrWo.Customer.TaxIDNumber = "TX-1";
    UpdateActiveWoTag();
    EXPECT_EQ(Record(2).TaxExempt, 1);
    ASSERT_EQ(Index().size(), 604u);

    const WoTagRec first = Record(1);
    EXPECT_EQ(first.WorkorderNumber, 123);
    EXPECT_EQ(first.CustomerName, "Smith,");
    EXPECT_EQ(first.CustomerNumber, 1123);
    EXPECT_EQ(first.VIN, "1FTRX18W1XKA12345");
    EXPECT_EQ(first.License, "ABC123");
    EXPECT_EQ(first.Status, StatusOpen);
    EXPECT_EQ(first.Type, 4);
    EXPECT_EQ(first.TaxExempt, 0);
    EXPECT_EQ(first.Totals.WorkorderTotal, 1230);
    EXPECT_EQ(first.FileName, "W0000123.pvn");
    EXPECT_EQ(Index().substr(286, 16), std::string("W0000123.pvn") + std::string(4, '\0'));
    EXPECT_EQ(Record(2).CustomerName, "Jones,Ann");
}

TEST_F(WoIndexTest, AppendAfterATornRecordRoundsTheRecordCount) {
    struct Case {
        size_t length;
        int32_t recNo;
    } cases[] = {{0, 1}, {302, 2}, {402, 2}, {453, 3}, {151, 1}, {504, 3}, {755, 3}};
    for (const Case& c : cases) {
        WriteBytes(Path(OpenWoFileName), std::string(c.length, 'x'));
        NewOrder(7, "A", "B");
        EXPECT_EQ(CurrWoTagRecNo, c.recNo) << c.length;
        EXPECT_EQ(Record(c.recNo).WorkorderNumber, 7) << c.length;
    }
}

TEST_F(WoIndexTest, UpdateRewritesOnlyItsOwnSlot) {
    NewOrder(123, "Smith", "John");
    NewOrder(124, "Jones", "Ann");
    NewOrder(125, "Brown", "Bo");

    // The order of record 2 is edited and closed.
    CurrWoTag = Record(2);
    CurrWoTagRecNo = 2;
    int fn = files::NoFile;
    CurrWo.WorkorderNumber = 124;
    CurrWo.Status = "CLOSED";
    CurrWo.Totals.WorkorderTotal = 5555;
    UpdateActiveWoTag();
    EXPECT_EQ(Record(2).Status, StatusClosed);
    EXPECT_EQ(Record(2).Totals.WorkorderTotal, 5555);

    // A record number left from another order never overwrites that order.
    const std::string before = Index();
    CurrWoTagRecNo = 3;
    try {
        UpdateActiveWoTag();
        FAIL() << "stale record number accepted";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), basic::ErrBadRecordNumber);
    }
    CurrWoTagRecNo = 0;
    EXPECT_THROW(UpdateActiveWoTag(), basic::RuntimeError);
    EXPECT_EQ(Index(), before);
    (void)fn;
}

TEST_F(WoIndexTest, GetNewWoRecFindsTheOrderAndItsRecordNumber) {
    NewOrder(123, "Smith", "John");
    SaveWo();
    NewOrder(124, "Jones", "Ann");
    SaveWo();

    CurrWoTagRecNo = 1;   // left from the other order
    ASSERT_TRUE(GetNewWoRec(124, "View", true));
    EXPECT_EQ(CurrWoTagRecNo, 2);
    EXPECT_EQ(CurrWo.Customer.Lastname, "Jones");
    EXPECT_EQ(CurrWoTag.FileName, "W0000124.pvn");

    // An update after the lookup writes the looked-up order's slot.
    CurrWo.Status = "CLOSED";
    UpdateActiveWoTag();
    EXPECT_EQ(Record(2).Status, StatusClosed);
    EXPECT_EQ(Record(1).Status, StatusOpen);

    ui_.ExpectMsgBox("Workorder #999 not found.", ui::vbOK);
    EXPECT_FALSE(GetNewWoRec(999, "View", true));
    EXPECT_EQ(ui_.Messages().back().Title, "View");
    EXPECT_FALSE(GetNewWoRec(999, "View", false));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoIndexTest, FreedSlotStaysAndIsNeverFound) {
    NewOrder(123, "Smith", "John");
    NewOrder(124, "Jones", "Ann");
    CurrWoTag = Record(1);
    CurrWoTagRecNo = 1;
    CurrWoTag.WorkorderNumber = 0;
    CurrWoTag.Status = 0;
    CurrWoTag.FileName.clear();
    PutActiveWoFileRec();
    ASSERT_EQ(Index().size(), 604u);
    EXPECT_EQ(Record(1).WorkorderNumber, 0);
    EXPECT_EQ(Index().substr(286, 16), std::string(16, '\0'));
    EXPECT_EQ(Record(1).CustomerName, "Smith,John");   // the bytes stay
    EXPECT_FALSE(GetNewWoRec(123, "View", false));
    EXPECT_FALSE(GetNewWoRec(0, "View", false));
}

TEST_F(WoIndexTest, ReadActiveWOReportsTheEndAndOddOffsets) {
    NewOrder(123, "Smith", "John");
    NewOrder(124, "Jones", "Ann");
    int fn = OpenActiveWOForReading();
    WoTagRec tag;
    EXPECT_FALSE(ReadActiveWO(fn, 302, tag));
    EXPECT_EQ(tag.WorkorderNumber, 124);
    EXPECT_TRUE(ReadActiveWO(fn, 604, tag));
    EXPECT_TRUE(ReadActiveWO(fn, -302, tag));
    ui_.ExpectMsgBox("Invalid offset supplied to ReadActiveWO = 150", ui::vbOK);
    EXPECT_FALSE(ReadActiveWO(fn, 150, tag));   // still read
    EXPECT_EQ(ui_.Leftover(), "");
    common::CloseFile(fn);
}

// The walk of a whole index sees what the record-by-record read sees: every whole entry,
// free slots too, with its offset; a cut last entry is none.
TEST_F(WoIndexTest, WalkOfTheWholeIndexSeesWhatOneReadAtATimeSees) {
    for (int32_t n = 1; n <= 300; ++n) NewOrder(n, "Name" + std::to_string(n), "X");
    CurrWoTag = Record(7);
    CurrWoTag.WorkorderNumber = 0;
    CurrWoTagRecNo = 7;
    PutActiveWoFileRec();
    WriteBytes(Path(OpenWoFileName), Index() + Index().substr(0, 100));
    std::vector<std::pair<int64_t, std::string>> one, walked;
    int fn = OpenActiveWOForReading();
    WoTagRec tag;
    for (int64_t at = 0; !ReadActiveWO(fn, at, tag); at += 302) one.emplace_back(at, EncodeWoTag(tag));
    ForEachActiveWO(fn, [&](int64_t at, WoTagRec& t) { walked.emplace_back(at, EncodeWoTag(t)); });
    std::vector<std::pair<int64_t, std::string>> bytes;
    ForEachActiveWOBytes(fn, [&](int64_t at, std::string_view entry) { bytes.emplace_back(at, EncodeWoTag(DecodeWoTag(entry))); });
    common::CloseFile(fn);
    ASSERT_EQ(walked.size(), 300u);
    EXPECT_EQ(walked, one);
    EXPECT_EQ(bytes, one);
    EXPECT_EQ(DecodeWoTag(walked[6].second).WorkorderNumber, 0);
    EXPECT_EQ(walked[299].first, 299 * 302);
}

TEST_F(WoIndexTest, DataSplitsFromTheFirstUsedEntry) {
    EXPECT_EQ(GetDataSplits(), 10);   // no index yet
    WoTagRec freeSlot;
    WoTagRec old;
    old.WorkorderNumber = 5;
    old.FileName = "X0000005.DAT";
    WoTagRec lower = old;
    lower.FileName = "w0000005.pvn";
    struct Case {
        std::vector<WoTagRec> recs;
        int16_t splits;
    } cases[] = {{{freeSlot, freeSlot}, 10}, {{freeSlot, old, lower}, 6}, {{lower, old}, 10}};
    for (const Case& c : cases) {
        std::string bytes;
        for (const WoTagRec& r : c.recs) bytes += EncodeWoTag(r);
        WriteBytes(Path(OpenWoFileName), bytes);
        EXPECT_EQ(GetDataSplits(), c.splits);
    }
    EXPECT_FALSE(files::IsOpen(1));
}
