// The vendor store: loading, lookup, adding after another copy added, deleting, the locked
// file.
#include "stores/PoTestFixture.h"

using namespace Vendors;

namespace {

// Builds vendor files byte by byte through EncodeVendor, so a test decides what is on disk without
// going through the store's own writing.
class VendorTest : public PoStoreTest {
protected:
    std::string VendorPath() const { return Path(VendorFileName); }
    // Replaces the file but leaves VendorCache alone, so a test must call LoadVendors to see the
    // new records. The tail goes in raw after the last whole record.
    void WriteVendors(const std::vector<VendorRec>& vendors, std::string tail = {}) const {
        std::string bytes;
        for (const VendorRec& v : vendors) bytes += EncodeVendor(v);
        WriteBytes(VendorPath(), bytes + tail);
    }
    static VendorRec Named(const std::string& name) {
        VendorRec v;
        v.VendorName = name;
        return v;
    }
};

} // namespace

TEST_F(VendorTest, LoadCountsAPartialLastRecordOfHalfARecordOrMore) {
    struct Case {
        size_t tail;
        // Five records are 1020 bytes. With 101 more the file is just under 5.5 records and counts
        // as 5; with 102 it is exactly 5.5 and counts as 6.
        int count;
    } cases[] = {{0, 5}, {101, 5}, {102, 6}};
    for (const Case& c : cases) {
        WriteVendors({Named("A"), Named("B"), Named("C"), Named("D"), Named("E")},
                     std::string(c.tail, 'x'));
        LoadVendors();
        EXPECT_EQ(Vendors::VendorCount, c.count) << "tail " << c.tail;
        EXPECT_EQ(VendorCache.size(), static_cast<size_t>(c.count));
    }
}

TEST_F(VendorTest, FindVendorIgnoresBlanksButNotCase) {
    WriteVendors({Named("Acme"), Named(""), Named("Bolt Co"), Named("")});
    LoadVendors();
    // The deleted vendor at index 1 still takes a place, so Bolt Co stays at 2.
    EXPECT_EQ(FindVendor("  Bolt Co "), 2);
    EXPECT_EQ(FindVendor("bolt co"), -1);
    EXPECT_EQ(FindVendor(""), 1);   // the first deleted vendor
    WriteVendors({Named("Acme")});
    LoadVendors();
    EXPECT_EQ(FindVendor(""), -1);
}

TEST_F(VendorTest, AddAfterDeleteAppendsAndTakesTheCompanysCityAndState) {
    common::SysRec.company_city = "Springfield";
    common::SysRec.company_state = "IL";
    WriteVendors({Named("Acme"), Named("Bolt Co")});
    LoadVendors();
    // Deleting first leaves an empty slot at record 1; the size check below fails if the add
    // reuses it instead of appending.
    DeleteVendor(0);
    AddVendor("Crank Works");

    const std::string bytes = ReadBytes(VendorPath());
    ASSERT_EQ(bytes.size(), 3 * VendorRecLen);
    EXPECT_EQ(bytes.substr(0, VendorRecLen), std::string(VendorRecLen, '\0'));
    const VendorRec added = DecodeVendor(bytes.substr(2 * VendorRecLen));
    EXPECT_EQ(added.VendorName, "Crank Works");
    EXPECT_EQ(added.City, "Springfield");
    EXPECT_EQ(added.State, "IL");
    EXPECT_EQ(CurrVendor, added);
    ASSERT_EQ(Vendors::VendorCount, 3);
    EXPECT_EQ(VendorCache.back(), added);
}

TEST_F(VendorTest, AddCountsVendorsAnotherCopyAddedSinceTheLoad) {
    WriteVendors({Named("Acme")});
    LoadVendors();
    // Changes the file behind the cache, which still holds one vendor. An add that trusted the
    // cached count would write at byte 204, over the other copy's record; after a reload it writes
    // at 408.
    WriteVendors({Named("Acme"), Named("Added elsewhere")});
    AddVendor("Crank Works");
    const std::string bytes = ReadBytes(VendorPath());
    ASSERT_EQ(bytes.size(), 3 * VendorRecLen);
    EXPECT_EQ(DecodeVendor(bytes.substr(VendorRecLen)).VendorName, "Added elsewhere");
    EXPECT_EQ(DecodeVendor(bytes.substr(2 * VendorRecLen)).VendorName, "Crank Works");
    EXPECT_EQ(FindVendor("Added elsewhere"), 1);
}

TEST_F(VendorTest, SaveWritesOnlyItsOwnRecord) {
    WriteVendors({Named("Acme"), Named("Bolt Co"), Named("Crank")});
    LoadVendors();
    // SaveVendor writes the whole of CurrVendor, so it is filled from the cache entry before one
    // field is changed.
    CurrVendor = VendorCache[1];
    CurrVendor.Contact = "Pat";
    SaveVendor(1);
    const std::string bytes = ReadBytes(VendorPath());
    EXPECT_EQ(DecodeVendor(bytes.substr(VendorRecLen)).Contact, "Pat");
    EXPECT_EQ(DecodeVendor(bytes.substr(2 * VendorRecLen)).VendorName, "Crank");
    EXPECT_EQ(VendorCache[1].Contact, "Pat");
    // Three vendors have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(SaveVendor(3), basic::RuntimeError);
}

TEST_F(VendorTest, ReadersShareTheFile) {
    WriteVendors({Named("Acme"), Named("Bolt")});
    // Denies writers only and stays open during the load, so the load must get by with read
    // access.
    files::File other = files::File::Open(VendorPath(), files::Mode::Binary,
                                          files::Access::Read, files::Lock::Write);
    LoadVendors();
    EXPECT_EQ(Vendors::VendorCount, 2);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(VendorTest, ALockedFileIsToldAndTriedAgainAfterOk) {
    WriteVendors({Named("Acme")});
    // Denies readers too, so the first open in LoadVendors fails with error 70.
    files::File other = files::File::Open(VendorPath(), files::Mode::Binary,
                                          files::Access::ReadWrite, files::Lock::ReadWrite);
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Vendor file locked by another user.\rClick OK to try again.");
        EXPECT_EQ(m.Title, "LoadVendors Error 70: Permission denied");
        EXPECT_EQ(m.Buttons, ui::vbOKOnly);
        // Letting go of the file while the box is up is what lets the next try succeed; otherwise
        // the load would keep asking.
        other.Close();
        return ui::vbOK;
    });
    LoadVendors();
    EXPECT_EQ(Vendors::VendorCount, 1);
    EXPECT_EQ(ui_.Leftover(), "");
}
