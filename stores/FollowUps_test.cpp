// stores/FollowUps_test.cpp -- the follow-up record at its exact size, creating in the
// first free slot, freeing by match and by copy, and the selection file.
#include "stores/FollowUps.h"

#include <sys/stat.h>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "stores/WoTestFixture.h"

namespace FollowUps {
namespace {

using WorkOrders::WoLaborLine;
using WorkOrders::WorkorderRec;

// The fixture gives the tests one work order and a labor-line builder. Each test drives the store
// through them, then compares what the calls return with the bytes that ended up on disk.
class FollowUpTest : public WoStoreTest {
protected:
    // The base fixture is set up before the work order gets its keys. Matching goes by customer
    // 77, order 1234 and this vehicle, so lines made for `wo` differ only in due date and mileage
    // unless a test copies `wo` and changes it.
    void SetUp() override {
        WoStoreTest::SetUp();
        wo.WorkorderNumber = 1234;
        wo.Customer.CustomerNumber = 77;
        wo.Vehicle.VIN = "1FTDX0000001";
        wo.Vehicle.LicenseNumber = "ABC123";
    }
    // Only due date and mileage are parameters, because they tell one line's follow-up from
    // another's. The money agrees with itself: 150 hundredths of an hour at 8000 cents is 12000
    // cents. The blank second text is there to be skipped when the description is joined.
    WoLaborLine Line(int32_t due, int32_t miles, std::array<std::string, 8> text = {"OIL CHANGE", "", "CHECK BELTS"}) {
        WoLaborLine l;
        l.Text = text;
        l.FollowupDate = due;
        l.FollowupMiles = miles;
        l.EmployeeNumber = 5;
        l.Hours = 150;
        l.Rate = 8000;
        l.Amount = 12000;
        return l;
    }
    // Rereads the whole file on each call, so a string kept from before an operation can be
    // compared with the disk after it.
    std::string Dat() { return ReadBytes(Path(FollowUpFileName)); }
    // `offset` is a byte position as CreateFollowUp returns it, not a record index. The file must
    // reach at least 596 bytes beyond it, since the decoder needs a whole record.
    FollowUpRec At(int64_t offset) { return DecodeFollowUpRec(Dat().substr(static_cast<size_t>(offset), FollowUpRecSize)); }
    WorkorderRec wo;
};

// The record is laid out by hand at literal offsets, so a field that moves in both decoder and
// encoder still fails here. The fields abut without padding: the 2-byte Cnt at 41 is followed at
// once by WorkorderNumber at 43.
TEST(FollowUpRecTest, RoundTripsAtItsOffsets) {
    std::string bytes(FollowUpRecSize, '\0');
    bytes[0] = 1;
    basic::PutI32(bytes, 1, 77);
    basic::PutText(bytes, 5, 21, "VIN1");
    basic::PutText(bytes, 26, 11, "LIC");
    basic::PutI32(bytes, 37, 740000);
    basic::PutI16(bytes, 41, 3);
    basic::PutI32(bytes, 43, 1234);
    basic::PutI32(bytes, 47, 740100);
    basic::PutI32(bytes, 51, 45000);
    basic::PutI32(bytes, 55, 740050);
    // Descr takes a space as its fill, unlike VIN and Lic above. The filled area runs from 59 to
    // 571, and MechanicNumber follows at 572.
    basic::PutText(bytes, 59, 513, "OIL\tBELTS", ' ');
    basic::PutI32(bytes, 572, 5);
    basic::PutI32(bytes, 576, 150);
    basic::PutI32(bytes, 580, 8000);
    basic::PutI32(bytes, 584, 12000);
    basic::PutI32(bytes, 588, 51);
    basic::PutI32(bytes, 592, 1192);
    const FollowUpRec r = DecodeFollowUpRec(bytes);
    EXPECT_EQ(r.CustomerNumber, 77);
    EXPECT_EQ(r.VIN, "VIN1");
    EXPECT_EQ(r.Lic, "LIC");
    EXPECT_EQ(r.Cnt, 3);
    EXPECT_EQ(r.MileageDueBack, 45000);
    EXPECT_EQ(r.Descr, "OIL\tBELTS");
    EXPECT_EQ(r.ExtendedLabor, 12000);
    EXPECT_EQ(r.DatOffset, 1192);
    // Comparing all 596 bytes also covers the fields not checked one by one above, such as Hours,
    // ShopRate and QryOffset.
    EXPECT_EQ(EncodeFollowUpRec(r), bytes);
    EXPECT_EQ(bytes[59 + 9], ' ');   // Descr is filled with spaces
}

// Offsets grow by 596 per record: 0, 596, 1192. Freeing the third and creating again must give
// 1192 once more, and with no free slot left the next record goes to 3 * 596 = 1788.
TEST_F(FollowUpTest, CreateTakesTheFirstFreeSlotOrAppends) {
    EXPECT_EQ(CreateFollowUp(wo, Line(740100, 0)), 0);          // a missing file is made
    EXPECT_EQ(CreateFollowUp(wo, Line(740200, 0)), 596);
    EXPECT_EQ(CreateFollowUp(wo, Line(740300, 0)), 1192);
    EXPECT_EQ(FreeFollowUpsByMatch(wo, Line(740300, 0)), 1);
    EXPECT_EQ(CreateFollowUp(wo, Line(740400, 0)), 1192);       // reused: the length stays
    EXPECT_EQ(Dat().size(), 3 * FollowUpRecSize);
    EXPECT_EQ(CreateFollowUp(wo, Line(740500, 0)), 1788);
    // The reused slot must hold the new follow-up in full, with its own due date and a zero Cnt,
    // and nothing of the record that was freed there.
    const FollowUpRec r = At(1192);
    EXPECT_EQ(r.Flag, 1);
    EXPECT_EQ(r.DatOffset, 1192);
    EXPECT_EQ(r.DateDueBack, 740400);
    // DateGenerated is the day of creation, not a date of the labor line. It is kept as a day
    // number, hence the base added to the date serial.
    EXPECT_EQ(r.DateGenerated, common::DayNumberBase + static_cast<int32_t>(basic::DateSerial(2024, 3, 20)));
    EXPECT_EQ(r.Descr, "OIL CHANGE\tCHECK BELTS");
    EXPECT_EQ(r.VIN, "1FTDX0000001");
    EXPECT_EQ(r.Cnt, 0);
    EXPECT_EQ(r.QryOffset, 0);
    EXPECT_EQ(r.Hours, 150);
}

// The first text keeps its place even when empty, so the TAB before the second stays. Later blank
// texts leave no TAB behind. A text of 600 characters is cut to the 513 the field holds.
TEST_F(FollowUpTest, DescrOfAnEmptyFirstLineStartsWithATab) {
    EXPECT_EQ(FollowUpDescr(Line(1, 0, {"", "ROTATE TIRES"})), "\tROTATE TIRES");
    EXPECT_EQ(FollowUpDescr(Line(1, 0, {std::string(600, 'X')})).size(), FollowUpDescrWidth);
}

TEST_F(FollowUpTest, FreeByMatchTakesOnlyTheSameLine) {
    CreateFollowUp(wo, Line(740100, 0));
    CreateFollowUp(wo, Line(740100, 0));         // two identical
    CreateFollowUp(wo, Line(740100, 5000));      // another mileage
    CreateFollowUp(wo, Line(740200, 0));         // another date
    EXPECT_TRUE(FollowUpExists(wo, Line(740100, 0)));
    // Both identical records go in one call, as freeing doesn't stop at the first match. The ones
    // with mileage 5000 and with date 740200 stay active.
    EXPECT_EQ(FreeFollowUpsByMatch(wo, Line(740100, 0)), 2);
    EXPECT_FALSE(FollowUpExists(wo, Line(740100, 0)));
    EXPECT_EQ(ReadFollowUps().size(), 2u);
    // The look-up by vehicle ignores due date and mileage, so it finds both survivors, by VIN or
    // by licence. The same VIN under customer 78 finds none, because the customer number must
    // agree too.
    EXPECT_EQ(FindFollowUps(77, "1FTDX0000001", "").size(), 2u);
    EXPECT_EQ(FindFollowUps(77, "", "ABC123").size(), 2u);
    EXPECT_TRUE(FindFollowUps(78, "1FTDX0000001", "").empty());
}

// A copy remembers only an offset, and that slot may have changed hands since. Here slot 0 is
// freed and taken by order 999, so the old copy must not free it.
TEST_F(FollowUpTest, FreeingACopyChecksWhatIsAtItsOffsetFirst) {
    CreateFollowUp(wo, Line(740100, 0));
    const FollowUpRec copy = ReadFollowUps().at(0);
    ASSERT_EQ(FreeFollowUpsByMatch(wo, Line(740100, 0)), 1);
    WorkorderRec other = wo;
    other.WorkorderNumber = 999;
    CreateFollowUp(other, Line(740900, 0));      // another workstation reused the slot
    const std::string before = Dat();
    EXPECT_FALSE(FreeFollowUp(copy));
    EXPECT_EQ(Dat(), before);                    // the new follow-up stays active
    const FollowUpRec now = ReadFollowUps().at(0);
    FollowUpRec stale = now;
    stale.Cnt = 9;                               // fields besides the identity may differ
    EXPECT_TRUE(FreeFollowUp(stale));
    EXPECT_EQ(At(0).Flag, 0);
    EXPECT_EQ(At(0).Cnt, 0);                     // only the flag was written
}

TEST_F(FollowUpTest, SelectionFileHasItsDescriptionAndOffsets) {
    // Day numbers are the date serial plus DayNumberBase, the form in which the store takes its
    // dates.
    int32_t from = common::DayNumberBase + static_cast<int32_t>(basic::DateSerial(2024, 1, 1));
    int32_t to = common::DayNumberBase + static_cast<int32_t>(basic::DateSerial(2024, 1, 31));
    EXPECT_EQ(FollowUpQryDescription(from, to), "Followup information for 01/01/2024 thru 01/31/2024");
    // The blanks keep the header at its fixed width: the 25 characters of the lead plus 10 and 16
    // make 51, as do 25 plus the 26 of a full date range.
    EXPECT_EQ(FollowUpQryDescription(0, 0), "Followup information for everything" + std::string(16, ' '));

    std::vector<FollowUpRec> none;
    WriteFollowUpQry(FollowUpQryDescription(0, 0), none);
    EXPECT_EQ(ReadBytes(Path(FollowUpQryFileName)).size(), 51u);

    CreateFollowUp(wo, Line(740100, 0));
    CreateFollowUp(wo, Line(740200, 0));
    std::vector<FollowUpRec> copies = ReadFollowUps();
    // Flag means selected or not in a copy. The unselected first copy is written as well, so the
    // file holds 51 + 2 * 596 = 1243 bytes.
    copies[1].Flag = 1;
    copies[0].Flag = 0;
    WriteFollowUpQry(FollowUpQryDescription(from, to), copies);
    const std::string bytes = ReadBytes(Path(FollowUpQryFileName));
    ASSERT_EQ(bytes.size(), 51 + 2 * FollowUpRecSize);
    // QryOffset lies at 588 within a record. The second copy starts at 51 + 596 = 647 and must
    // carry that number itself, while its DatOffset stays 596, its place in the main file.
    EXPECT_EQ(basic::GetI32(bytes, 51 + 596 + 588), 51 + 596);
    std::string description;
    const std::vector<FollowUpRec> back = ReadFollowUpQry(description);
    EXPECT_EQ(description, FollowUpQryDescription(from, to));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].QryOffset, 647);
    EXPECT_EQ(back[1].DatOffset, 596);
    EXPECT_EQ(back[1].Flag, 1);
    // Nothing is left beside it.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) entries += e.path().filename().string().find(".sav") != std::string::npos;
    EXPECT_EQ(entries, 0u);
}

TEST_F(FollowUpTest, AHeldFileRefusesTheWriterAndChangesNothing) {
    CreateFollowUp(wo, Line(740100, 0));
    // Even a reader that shares the file is enough to refuse a writer, since writers need it for
    // themselves. `other` keeps its hold to the end of the test.
    files::File other = files::File::Open(Path(FollowUpFileName), files::Mode::Binary, files::Access::Read,
                                          files::Lock::Shared);
    const std::string before = Dat();
    EXPECT_THROW(CreateFollowUp(wo, Line(740200, 0)), basic::RuntimeError);
    EXPECT_EQ(Dat(), before);
}

// The look-up waits out another workstation's hold quietly for about two seconds before it
// asks; a missing file holds no reminder.
TEST_F(FollowUpTest, TheLookUpWaitsOutAHoldBeforeAsking) {
    FollowupKey key;
    key.CustomerNumber = 77;
    // No file exists yet, so the answer is NotFound at once, without a question to the operator.
    EXPECT_EQ(FindFollowup(key), FollowupLookup::NotFound);
    CreateFollowUp(wo, Line(740100, 0));
    files::File other = files::File::Open(Path(FollowUpFileName), files::Mode::Binary, files::Access::Read,
                                          files::Lock::Shared);
    const double start = os::Timer();
    // The expected box is set up before the look-up, which shows it from inside its own call. The
    // timer check allows 0.05 seconds either side of two, and Cancel ends the retries with
    // Unavailable rather than NotFound.
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_NEAR(os::Timer() - start, 2.0, 0.05);
        EXPECT_EQ(m.Title, "FindFollowup(ZRFOLLOW.DAT)");
        return ui::vbCancel;
    });
    EXPECT_EQ(FindFollowup(key), FollowupLookup::Unavailable);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(FollowUpTest, ASelectionHeldElsewhereIsLeftAsItWas) {
    CreateFollowUp(wo, Line(740100, 0));
    std::vector<FollowUpRec> copies = ReadFollowUps();
    WriteFollowUpQry(FollowUpQryDescription(0, 0), copies);
    const std::string before = ReadBytes(Path(FollowUpQryFileName));
    {
        // The inner block limits the hold: it must be gone before the file is rewritten below.
        files::File other = files::File::Open(Path(FollowUpQryFileName), files::Mode::Binary, files::Access::Read,
                                              files::Lock::Shared);
        // An empty selection would cut the file to its 51-byte header, so a write that got through
        // would show at once.
        std::vector<FollowUpRec> none;
        EXPECT_THROW(WriteFollowUpQry(FollowUpQryDescription(0, 0), none), basic::RuntimeError);
    }
    EXPECT_EQ(ReadBytes(Path(FollowUpQryFileName)), before);
    // A rewrite cut off after its side copy was made: the reader puts the old selection back.
    WriteBytes(Path(FollowUpQryFileName) + ".sav", before);
    // 100 bytes are the header and 49 bytes of a copy. Read as it is, that would give no records,
    // so the single record expected next can only come from the side copy, and the file itself
    // must be whole again too.
    WriteBytes(Path(FollowUpQryFileName), before.substr(0, 100));
    std::string description;
    EXPECT_EQ(ReadFollowUpQry(description).size(), 1u);
    EXPECT_EQ(ReadBytes(Path(FollowUpQryFileName)), before);
}

TEST_F(FollowUpTest, TheReminderWritesOnlyTheCountAndDateOfTheSameFollowUp) {
    CreateFollowUp(wo, Line(740100, 0));
    CreateFollowUp(wo, Line(740200, 0));
    std::vector<FollowUpRec> copies = ReadFollowUps();
    WriteFollowUpQry(FollowUpQryDescription(0, 0), copies);
    // This copy carries both addresses: DatOffset 596 from reading and QryOffset 647, filled in by
    // WriteFollowUpQry.
    FollowUpRec copy = copies[1];
    copy.Flag = 1;
    copy.Cnt = 3;
    copy.DateLastReminded = 740050;
    // A changed field that must not reach either file.
    copy.Descr = "CHANGED IN THE WINDOW";
    const std::string datBefore = Dat();
    const std::string qryBefore = ReadBytes(Path(FollowUpQryFileName));
    EXPECT_EQ(StoreReminder(copy), ReminderWrite::Written);
    FollowUpRec onFile;
    EXPECT_EQ(StoreReminderInQry(copy, onFile), ReminderWrite::Written);
    // The expected file is the old one with just two fields patched: Cnt at 596 + 41 = 637 and
    // DateLastReminded at 596 + 55 = 651. Any other byte written makes the comparison fail.
    std::string expected = datBefore;
    basic::PutI16(expected, 596 + 41, 3);
    basic::PutI32(expected, 596 + 55, 740050);
    EXPECT_EQ(Dat(), expected);
    expected = qryBefore;
    // In the selection file the same fields lie 51 bytes further on, at 688 and 702, behind the
    // header.
    basic::PutI16(expected, 51 + 596 + 41, 3);
    basic::PutI32(expected, 51 + 596 + 55, 740050);
    EXPECT_EQ(ReadBytes(Path(FollowUpQryFileName)), expected);

    // The slot freed since, and then reused by another follow-up of the same customer.
    ASSERT_TRUE(FreeFollowUp(copies[1]));
    const std::string freed = Dat();
    EXPECT_EQ(StoreReminder(copy), ReminderWrite::Mismatch);
    EXPECT_EQ(Dat(), freed);
    // The new record takes the freed slot with the same customer, order and vehicle. Its due date
    // 740300 instead of 740200 is what makes the reminder a mismatch.
    CreateFollowUp(wo, Line(740300, 0));
    const std::string reused = Dat();
    EXPECT_EQ(StoreReminder(copy), ReminderWrite::Mismatch);
    EXPECT_EQ(Dat(), reused);
    // A selection copy of another order at the offset is left alone.
    copy.WorkorderNumber = 999;
    const std::string qry = ReadBytes(Path(FollowUpQryFileName));
    EXPECT_EQ(StoreReminderInQry(copy, onFile), ReminderWrite::Mismatch);
    // `onFile` is filled on a mismatch as well, so a caller can see which copy is there.
    EXPECT_EQ(onFile.WorkorderNumber, 1234);
    EXPECT_EQ(ReadBytes(Path(FollowUpQryFileName)), qry);
}

} // namespace
} // namespace FollowUps
