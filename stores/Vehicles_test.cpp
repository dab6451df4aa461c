// The vehicle store: codec, VIN clean-up and look-up, the cache, chains and the failure rules
// of reads and writes.
#include "stores/Vehicles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/FixedText.h"
#include "common/QuorlixIni.h"
#include "stores/CustomerTestFixture.h"

namespace Customers::test {
namespace {

using namespace Vehicles;

// Builds one raw record from literal offsets instead of calling EncodeVehRec, so a layout change
// made alike in the encoder and the decoder still fails the codec test. Only the owner, VIN,
// licence and link vary; Deleted is -1, so the vehicle counts as live.
std::string VehBytes(int32_t customer, const std::string& vin, const std::string& lic,
                     int32_t next) {
    std::string b(VehRecSize, '\0');
    basic::PutI32(b, 0, customer);
    basic::PutI32(b, 4, -1);
    basic::PutText(b, 8, 21, "Ford");
    basic::PutText(b, 29, 21, "Focus");
    basic::PutText(b, 50, 6, "2009");
    basic::PutText(b, 56, 13, "2.0L");
    basic::PutText(b, 69, 13, "Auto");
    basic::PutText(b, 82, 21, vin);
    basic::PutText(b, 103, 11, lic);
    basic::PutText(b, 114, 3, "IL");
    basic::PutText(b, 117, 65, "line 1");
    basic::PutText(b, 182, 65, "line 2");
    basic::PutText(b, 247, 65, "line 3");
    // This text fills bytes 312 to 376 completely and leaves no room for a closing NUL. A field
    // taken one byte too wide would run into Mileage at 377.
    basic::PutText(b, 312, 65, "line 4 reaches the very end of its sixty-five character field!!!!");
    basic::PutI32(b, 377, 123456);
    basic::PutI32(b, 381, 739000);
    basic::PutI32(b, 385, 1000);
    basic::PutI32(b, 389, 730000);
    // The link takes the last four bytes, 393 to 396, so a record cut short loses it first.
    basic::PutI32(b, 393, next);
    return b;
}

TEST(VehCodec, FieldsAtTheirOffsetsAndBackByteForByte) {
    const std::string bytes = VehBytes(77, "1FAHP3F29CL123456", "ABC 123", 397 * 4);
    VehRec v = DecodeVehRec(bytes);
    EXPECT_EQ(v.CustomerNumber, 77);
    EXPECT_EQ(v.Deleted, -1);
    EXPECT_EQ(v.Make, "Ford");
    EXPECT_EQ(v.Model, "Focus");
    EXPECT_EQ(v.Year, "2009");
    EXPECT_EQ(v.EngineSize, "2.0L");
    EXPECT_EQ(v.Transmission, "Auto");
    EXPECT_EQ(v.VIN, "1FAHP3F29CL123456");
    EXPECT_EQ(v.LicenseNumber, "ABC 123");
    EXPECT_EQ(v.State, "IL");
    EXPECT_EQ(v.VComment[0], "line 1");
    EXPECT_EQ(v.VComment[3].size(), 65u);
    EXPECT_EQ(v.Mileage, 123456);
    EXPECT_EQ(v.Date, 739000);
    EXPECT_EQ(v.OrigMileage, 1000);
    EXPECT_EQ(v.OrigDate, 730000);
    EXPECT_EQ(v.NextVehicle, 1588);
    // A vehicle is written back whole from its decoded fields, so a byte the codec did not
    // reproduce would change on file with the next edit of any other field.
    EXPECT_EQ(EncodeVehRec(v), bytes);
}

TEST(VehCleanVin, CleanUpTable) {
    // The switch is a global shared with other tests. The checks below are EXPECTs, which do not
    // leave the test early, so the reset to false at the end is reached even when one of them
    // fails.
    common::DisableAutomaticVINCleaning = false;
    const std::string nuls(22, '\0');
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {" 1hg cm8-2633a 004352", "1HGCM82633A004352"},
        {"ioq IOQ", "100100"},
        {"----", ""},
        {"ab.c,d/e_f*", "ABCDEF"},
        {std::string("1HGCM82633A004352\0junk", 22), "1HGCM82633A004352"},
    };
    // The row with an embedded NUL gives its length, 17 + 1 + 4 = 22, because a plain literal
    // would end at the NUL. J, U, N and K are all permitted VIN letters, so the expected result
    // shows that the text is cut at the first NUL and not merely stripped of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CleanVin(c.in, false), c.out + nuls);
    }
    // A VIN longer than its field is not checked here.
    EXPECT_EQ(CleanVin("ABCDEFGHJKLMNPRSTUVWXYZ", false), "ABCDEFGHJKLMNPRSTUVWXYZ" + nuls);

    // With the switch on, an unforced call hands the text back as it came, blanks, dash and lower
    // case included and without the 22 NULs. `forced` overrides the switch.
    common::DisableAutomaticVINCleaning = true;
    EXPECT_EQ(CleanVin(" 1hg-cm ", false), " 1hg-cm ");
    EXPECT_EQ(CleanVin(" 1hg-cm ", true), "1HGCM" + nuls);
    common::DisableAutomaticVINCleaning = false;
}

TEST_F(CustomerStoreTest, FindByVinThenLicence) {
    // The last record has a blank VIN on purpose. If a blank search VIN could match it, the
    // look-ups with an empty VIN would return 3 where the table expects 2 and 4.
    WriteBytes("ZRVEHICL.DAT", VehBytes(1, "VIN0001", "LIC1", -1) + VehBytes(2, "vin0002", "LIC2", -1) +
                                   VehBytes(3, "VIN0002", "LIC3", -1) + VehBytes(4, "", "LIC3", -1));
    LoadAllVehicles();
    ASSERT_EQ(Vehicles::VehCount, 4);
    // 777 is no multiple of 397, so it cannot pass for a real position. The look-up replaces
    // CurrVeh but not its offset; a caller that wants to write the found vehicle back must set
    // CurrVehOffset itself, for example to 397 for index 1.
    CurrVehOffset = 777;
    struct Case {
        const char* vin;
        const char* lic;
        int32_t index;
    } cases[] = {
        {"VIN0002", "", 2},          // case matters: vin0002 is not it
        {" VIN0002 ", "LIC1", 2},    // the VIN wins over the licence
        {"", "LIC3", 2},             // by licence, first match
        {"vin0001", "LIC2", 1},      // VIN differs in case: on to the licence
        {"NONE", "NONE", 4},         // nothing: the count
        {"", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vin) + "/" + c.lic);
        EXPECT_EQ(FindVehicleByVIN(c.vin, c.lic), c.index);
    }
    FindVehicleByVIN("", "LIC2");
    EXPECT_EQ(CurrVeh.CustomerNumber, 2);
    EXPECT_EQ(CurrVehOffset, 777); // not changed
}

TEST_F(CustomerStoreTest, CacheCountRoundsToTheNearestRecord) {
    const std::string ten = [] {
        std::string s;
        for (int i = 0; i < 10; ++i) s += VehBytes(i, "V" + std::to_string(i), "", -1);
        return s;
    }();
    // Half a record is 198.5 bytes: 3970 + 199 bytes round up to 11 records, 3970 + 198 round down
    // to 10. The larger count comes first, so an entry left over from the previous load would show
    // in the size check.
    for (auto [extra, count] : {std::pair{199, 11}, std::pair{198, 10}, std::pair{0, 10}}) {
        SCOPED_TRACE(extra);
        WriteBytes("ZRVEHICL.DAT", ten + VehBytes(99, "PARTIAL", "", -1).substr(0, static_cast<size_t>(extra)));
        LoadAllVehicles();
        EXPECT_EQ(Vehicles::VehCount, count);
        ASSERT_EQ(VehCache.size(), static_cast<size_t>(count));
        EXPECT_EQ(VehCache[9].VIN, "V9");
    }
    EXPECT_EQ(VehCache.size(), 10u);
}

TEST_F(CustomerStoreTest, ReadsWithAndWithoutAnOpenFile) {
    WriteBytes("ZRVEHICL.DAT", VehBytes(1, "V1", "", -1) + VehBytes(2, "V2", "", -1));
    int fp = OpenVehicleForRead();
    ASSERT_NE(fp, -1);
    CurrVehOffset = 5;
    EXPECT_TRUE(ReadVehicle(397, fp));
    EXPECT_EQ(CurrVeh.VIN, "V2");
    EXPECT_EQ(CurrVehOffset, 5);
    EXPECT_FALSE(ReadVehicle(397 * 2, fp)); // no record there: nothing read
    EXPECT_EQ(CurrVeh.VIN, "V2");
    // The read without a file number opens the file exclusively, so this shared open has to be
    // closed first or that read would run out of attempts and fail.
    common::CloseFile(fp);

    EXPECT_TRUE(ReadVehicle(0));
    EXPECT_EQ(CurrVeh.VIN, "V1");
    EXPECT_EQ(CurrVehOffset, 0);
}

// The records land at 0, 397 and 794, and each takes the previous head as its link: THIRD points
// to 397, SECOND to 0 and FIRST to -1. The chain therefore runs from newest to oldest.
TEST_F(CustomerStoreTest, NewVehicleBecomesTheHeadOfItsOwnersChain) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    for (const char* vin : {"FIRST", "SECOND", "THIRD"}) {
        InitVehRec();
        EXPECT_EQ(CurrVeh.State, "IL");
        EXPECT_EQ(CurrVeh.Deleted, -1);
        CurrVeh.VIN = vin;
        ASSERT_TRUE(SaveVehicle());
    }
    EXPECT_EQ(CurrVehOffset, 2 * 397);
    EXPECT_EQ(Vehicles::VehCount, 3); // reloaded after the append
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.Record.FirstVehicle, 2 * 397);
    ASSERT_TRUE(ReadVehicle(2 * 397));
    EXPECT_EQ(CurrVeh.VIN, "THIRD");
    EXPECT_EQ(CurrVeh.NextVehicle, 397);
    ASSERT_TRUE(ReadVehicle(397));
    EXPECT_EQ(CurrVeh.NextVehicle, 0);
    ASSERT_TRUE(ReadVehicle(0));
    EXPECT_EQ(CurrVeh.NextVehicle, -1);
}

// The file is 497 bytes long, and the append goes to the next multiple of 397 at or after its end,
// which is 794. Rounding to the nearest record, as the cache count does, would give 1 and put the
// new vehicle at 397, over the leftover bytes.
TEST_F(CustomerStoreTest, AppendSkipsAPartialLastRecord) {
    const int32_t n = AddCustomer("Miller", "Anne");
    WriteBytes("ZRVEHICL.DAT", VehBytes(1, "OLD", "", -1) + std::string(100, 'x'));
    MakeCurrent(n);
    InitVehRec();
    ASSERT_TRUE(SaveVehicle());
    EXPECT_EQ(CurrVehOffset, 2 * 397);
}

// Both files cut mid-record, then a customer and a vehicle added: the cut customer stays
// refused (its zero-filled link would list customer 100's car as its own), the cut vehicle
// too, and every chain holds its owner's vehicles only.
TEST_F(CustomerStoreTest, CutCustomerAndVehicleRecordsStayRefusedAfterAnAppend) {
    // SaveVehicle takes the owner from CurrCust, so the saves up to the cut rely on AddCustomer
    // leaving the new customer current.
    const int32_t hundred = AddCustomer("Hundred", "Anne");
    ASSERT_EQ(hundred, 100);
    InitVehRec();
    CurrVeh.VIN = "VHUNDRED";
    ASSERT_TRUE(SaveVehicle());   // at 0
    const int32_t cut = AddCustomer("Cut", "Bob");
    for (const char* vin : {"VCUTA", "VCUTB"}) {
        InitVehRec();
        CurrVeh.VIN = vin;
        ASSERT_TRUE(SaveVehicle());   // at 397, then 794
    }
    const std::string customers = ReadBytes("ZRCSTDAT.DAT"), vehicles = ReadBytes("ZRVEHICL.DAT");
    ASSERT_EQ(customers.size(), 2 * CustRecSize);
    ASSERT_EQ(vehicles.size(), 3 * 397u);
    WriteBytes("ZRCSTDAT.DAT", customers.substr(0, CustRecSize + 100));
    // The third record keeps 390 of its 397 bytes and ends inside OrigDate. If the gap were filled
    // with zeros, its link would read as 0, which is not an end of chain but the offset of
    // customer 100's vehicle.
    WriteBytes("ZRVEHICL.DAT", vehicles.substr(0, 2 * 397 + 390));   // its link is cut off

    ResetCustomerState();
    ResetVehicleState();
    ASSERT_TRUE(LoadCustomerTags());
    const int32_t added = AddCustomer("Added", "Cy");
    MakeCurrent(added);
    InitVehRec();
    CurrVeh.VIN = "VADDED";
    ASSERT_TRUE(SaveVehicle());
    // The cut record occupies the slot at 794, so the new one goes to 1191 and the damaged slot is
    // not reused.
    EXPECT_EQ(CurrVehOffset, 3 * 397);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT").substr(CustRecSize, 100), customers.substr(CustRecSize, 100));

    ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = 317", ui::vbOK);
    ASSERT_LT(FindCustTag(cut), CustTagCount());
    EXPECT_FALSE(ReadCustomer());
    int fp = OpenVehicleForRead();
    // After the append the file is 1588 bytes long and the slot at 794 lies wholly inside it. The
    // file length alone can no longer show that this record was cut, yet it must still be refused.
    EXPECT_FALSE(ReadVehicle(2 * 397, fp));
    for (int32_t number : {hundred, added}) {
        MakeCurrent(number);
        std::vector<std::string> vins;
        WalkVehicleChain(number, CurrCust.Record.FirstVehicle, fp, [&](int32_t) {
            vins.push_back(common::TrimNull(CurrVeh.VIN));
            return true;
        });
        EXPECT_EQ(vins, (std::vector<std::string>{number == hundred ? "VHUNDRED" : "VADDED"})) << number;
    }
    common::CloseFile(fp);
    LoadAllVehicles();
    EXPECT_EQ(FindVehicleByVIN("VCUTB", ""), VehCount);   // the cut vehicle is not found either
    EXPECT_EQ(ui_.Leftover(), "");
}

// A link into another customer's chain ends the walk there.
TEST_F(CustomerStoreTest, AVehicleWalkStopsAtAnotherCustomersVehicle) {
    // MINE lies at 397 and links to 0, where customer 100's vehicle is. The walk compares each
    // record's owner with the one asked for, so it counts one vehicle and stops.
    WriteBytes("ZRVEHICL.DAT", VehBytes(100, "THEIRS", "", -1) + VehBytes(101, "MINE", "", 0));
    int fp = OpenVehicleForRead();
    std::vector<std::string> vins;
    EXPECT_EQ(WalkVehicleChain(101, 397, fp, [&](int32_t) {
                  vins.push_back(common::TrimNull(CurrVeh.VIN));
                  return true;
              }),
              1);
    EXPECT_EQ(vins, std::vector<std::string>{"MINE"});
    // The owner check covers the starting record too: the vehicle at 397 belongs to 101, so a walk
    // for 102 visits nothing.
    EXPECT_EQ(WalkVehicleChain(102, 397, fp, [](int32_t) { return true; }), 0);
    common::CloseFile(fp);
}

TEST_F(CustomerStoreTest, WriteMarksTheCacheStale) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    InitVehRec();
    ASSERT_TRUE(SaveVehicle());
    LoadAllVehicles();
    ASSERT_EQ(Vehicles::VehCount, 1);
    CurrVeh.Mileage = 50000;
    ASSERT_TRUE(WriteVehicle());
    // Writing in place only marks the cache stale, whereas SaveVehicle reloads it after an append.
    // Code that needs VehCache after WriteVehicle has to call LoadAllVehicles first.
    EXPECT_EQ(Vehicles::VehCount, -1);
    ASSERT_TRUE(ReadVehicle(0));
    EXPECT_EQ(CurrVeh.Mileage, 50000);
}

TEST_F(CustomerStoreTest, AfterAFailedReadNothingIsWritten) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    InitVehRec();
    CurrVeh.VIN = "ONFILE";
    ASSERT_TRUE(SaveVehicle());
    const std::string before = ReadBytes("ZRVEHICL.DAT");
    {
        // Even a shared reader blocks the exclusive open in ReadVehicle. The hold lasts only to
        // the end of this block, so the later calls fail or succeed for other reasons than a busy
        // file.
        files::File other = files::File::Open(Path("ZRVEHICL.DAT"), files::Mode::Binary,
                                              files::Access::Read, files::Lock::Shared);
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_EQ(m.Prompt, "Could not open Vehicle file.");
            EXPECT_EQ(m.Title, "ReadVehicle");
            EXPECT_EQ(m.Buttons, ui::vbOKOnly | ui::vbCritical);
            return ui::vbOK;
        });
        EXPECT_FALSE(ReadVehicle(0));
    }
    EXPECT_EQ(CurrVehOffset, -1);
    EXPECT_EQ(CurrVeh.VIN, "ONFILE"); // unchanged
    EXPECT_FALSE(WriteVehicle());     // would have appended a second copy
    EXPECT_FALSE(SaveVehicle());
    EXPECT_EQ(ReadBytes("ZRVEHICL.DAT"), before);

    // A read past the end fails the same way, without a message.
    EXPECT_FALSE(ReadVehicle(397 * 5));
    EXPECT_FALSE(WriteVehicle());
    EXPECT_EQ(ReadBytes("ZRVEHICL.DAT"), before);

    // A successful read clears CurrVehInvalid and sets the offset again, which is what lets the
    // following write through.
    ASSERT_TRUE(ReadVehicle(0));
    CurrVeh.Mileage = 10;
    EXPECT_TRUE(WriteVehicle());
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(CustomerStoreTest, FailedWritesAreReportedAndLeaveTheChainAlone) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    InitVehRec();
    ASSERT_TRUE(SaveVehicle());
    const std::string vehBefore = ReadBytes("ZRVEHICL.DAT");
    files::File other = files::File::Open(Path("ZRVEHICL.DAT"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::Shared);

    // An edited vehicle: reported as not written, and not written as new later either.
    CurrVeh.Mileage = 99;
    ui_.ExpectMsgBox("Could not open Vehicle file.", ui::vbOK);
    EXPECT_FALSE(WriteVehicle());
    EXPECT_EQ(CurrVehOffset, -1);
    // The offset is now -1, which would normally mean a new vehicle to append. CurrVehInvalid
    // stops that, so the edited vehicle does not end up on file twice, and no second message is
    // expected.
    EXPECT_FALSE(WriteVehicle());

    // A new vehicle: the customer's chain stays as it was.
    MakeCurrent(n);
    InitVehRec();
    // The message carries the title WriteVehicle although SaveVehicle was called.
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Title, "WriteVehicle");
        return ui::vbOK;
    });
    EXPECT_FALSE(SaveVehicle());
    EXPECT_EQ(CurrVehOffset, -1);
    // 0 is the offset of the vehicle saved at the start, not an empty chain, which would be -1.
    EXPECT_EQ(CurrCust.Record.FirstVehicle, 0);
    other.Close();
    EXPECT_EQ(ReadBytes("ZRVEHICL.DAT"), vehBefore);
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.Record.FirstVehicle, 0);

    // Once the file is free the same new vehicle goes in.
    InitVehRec();
    EXPECT_TRUE(SaveVehicle());
    // The failed attempts left no gap: the second vehicle takes the slot right after the first.
    EXPECT_EQ(CurrVehOffset, 397);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(CustomerStoreTest, OpenForReadRetriesOrGivesUp) {
    WriteBytes("ZRVEHICL.DAT", VehBytes(1, "V1", "", -1));
    // The hold denies reading as well, because a shared one would not stop OpenVehicleForRead. It
    // sits in a pointer so that the second message handler can release it in the middle of the
    // call.
    auto other = std::make_unique<files::File>(files::File::Open(
        Path("ZRVEHICL.DAT"), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite));
    // Another workstation's hold is waited out quietly for about two seconds first.
    const double start = os::Timer();
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Could not open Vehicle file, click Retry to try again.");
        EXPECT_EQ(m.Title, "OpenVehicleForRead");
        EXPECT_EQ(m.Buttons, ui::vbRetryCancel | ui::vbCritical);
        EXPECT_NEAR(os::Timer() - start, 2.0, 0.05);
        return ui::vbCancel;
    });
    // -1 is also the default file number of ReadVehicle, where it asks for an exclusive open of
    // its own. Callers must check for it before they start reading a chain.
    EXPECT_EQ(OpenVehicleForRead(), -1);
    // The file is freed only while the box is showing, so the box is sure to appear and the Retry
    // that follows finds the file open to readers.
    ui_.ExpectMsgBox([&](const ui::Message&) {
        other.reset();
        return ui::vbRetry;
    });
    int fp = OpenVehicleForRead();
    EXPECT_NE(fp, -1);
    common::CloseFile(fp);
}

} // namespace
} // namespace Customers::test
