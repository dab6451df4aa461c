// Purchase-order links: what is appended, what a restart brings back.
#include "stores/PoTestFixture.h"

using namespace PurchaseOrders;

namespace {

// Checks the link store from both sides: the bytes that a save appends to the file, and the links
// that lookups return before and after the in-memory state is thrown away. The tests fill
// CurrPoLink through SetLink, save it, and use Restart to force the next lookup to rebuild the
// table from the file. Some write the file directly instead, to set up repeated or cut-off
// records.
class PoLinkTest : public PoStoreTest {
protected:
    std::string LinkPath() const { return Path(PoLinkFileName); }
    static void SetLink(const std::string& po, const std::string& type, const std::string& num,
                        const std::string& name) {
        CurrPoLink = PoLinkRec{po, type, num, name};
    }
    // What the program sees after it has been started again.
    static void Restart() { ResetPoLinkState(); }
};

} // namespace

TEST_F(PoLinkTest, AnOrderWithoutALinkWritesNothing) {
    SetLink("001234", "X", "", "");
    SavePOLink();
    EXPECT_FALSE(Exists(PoLinkFileName));
    EXPECT_EQ(GetPOLink(1234).LinkType, "X");
}

TEST_F(PoLinkTest, ALinkIsAppendedAndFoundAgainAfterARestart) {
    SetLink("001234", "W", "000045", "Smith,John");
    SavePOLink();
    SetLink("001235", "C", "000017", "Jones,Ann");
    SavePOLink();
    EXPECT_EQ(ReadBytes(LinkPath()), EncodePoLink({"001234", "W", "000045", "Smith,John"}) +
                                         EncodePoLink({"001235", "C", "000017", "Jones,Ann"}));
    Restart();
    const PoLinkRec l = GetPOLink(1235);
    EXPECT_EQ(l, (PoLinkRec{"001235", "C", "000017", "Jones,Ann"}));
    // The second of two 45-byte records starts at 45, and the lookup took that offset from the
    // reloaded row.
    EXPECT_EQ(PoLinkOffset, 45);
}

TEST_F(PoLinkTest, AClearedLinkStaysClearedAfterARestart) {
    SetLink("001234", "W", "000045", "Smith,John");
    SavePOLink();
    CurrPoLink = GetPOLink(1234);
    // The other fields stay filled, so the appended record still carries "000045"; the empty
    // LinkNum expected below comes from GetPOLink passing over cleared rows.
    CurrPoLink.LinkType = "X";
    SavePOLink();
    EXPECT_EQ(ReadBytes(LinkPath()).size(), 2 * PoLinkRecLen);
    EXPECT_EQ(GetPOLink(1234).LinkType, "X");

    Restart();
    EXPECT_EQ(GetPOLink(1234).LinkType, "X");
    EXPECT_EQ(GetPOLink(1234).LinkNum, "");
}

TEST_F(PoLinkTest, TheLastRecordOfAnOrderDecides) {
    WriteBytes(LinkPath(), EncodePoLink({"001234", "W", "000045", "Smith,John"}) +
                               EncodePoLink({"001234", "C", "000017", "Jones,Ann"}));
    EXPECT_EQ(GetPOLink(1234).LinkType, "C");
    EXPECT_EQ(PoLinkOffset, 45);
}

TEST_F(PoLinkTest, APartialLastRecordIsSkippedAndLeftBehind) {
    // 46 bytes: one whole record and one stray byte, which must not become a row.
    WriteBytes(LinkPath(), EncodePoLink({"000001", "W", "000045", "Smith,John"}) + "x");
    LoadPOLinks();
    EXPECT_EQ(PoLinkRs.RecordCount(), 1);
    SetLink("000002", "C", "000017", "Jones,Ann");
    SavePOLink();
    EXPECT_EQ(PoLinkOffset, 90);
    const std::string bytes = ReadBytes(LinkPath());
    // The new record starts at 90, the next multiple of 45 after 46, and ends at 90 + 45 = 135.
    ASSERT_EQ(bytes.size(), 135u);
    EXPECT_EQ(DecodePoLink(bytes.substr(90)).PONumber, "000002");
}

TEST_F(PoLinkTest, LookingUpAnOrderWithoutALinkLeavesTheOffset) {
    SetLink("001234", "W", "000045", "Smith,John");
    SavePOLink();
    // A value that the save above did not set, so a lookup that touched the offset would show.
    PoLinkOffset = 4500;
    const PoLinkRec none = GetPOLink(999);
    EXPECT_EQ(none, (PoLinkRec{"", "X", "", ""}));
    EXPECT_EQ(PoLinkOffset, 4500);
}
