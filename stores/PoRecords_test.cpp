// Codecs of the vendor, link, purchase-order and history records, each against bytes laid
// out by hand at the record's exact size.
#include <gtest/gtest.h>

#include "platform/basic/Bytes.h"
#include "stores/PoLinks.h"
#include "stores/PoRecords.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"

using namespace PurchaseOrders;

namespace {

// Checks the record codecs in both directions against byte strings put together field by field.
// Small helpers pad a text or lay out one integer, and each test joins their results in file
// order. The length of the expected bytes is asserted first, so a wrong layout in the test stops
// it before any codec is compared. Encoding must then give those bytes, and decoding them must
// give back the starting record.
std::string Text(std::string_view value, size_t width) {
    std::string s(value.substr(0, width));
    s.resize(width, '\0');
    return s;
}
std::string I32(int32_t v) {
    std::string s(4, '\0');
    // Uses the same PutI32 as the codecs, so the tests fix the offsets and widths and take the
    // byte order as given.
    basic::PutI32(s, 0, v);
    return s;
}
std::string I16(int16_t v) {
    std::string s(2, '\0');
    basic::PutI16(s, 0, v);
    return s;
}

// Must agree value for value with SampleTotalsBytes. The non-zero figures all differ, so two
// swapped fields show up as a mismatch, and the negative ones check that the sign survives.
PoTotalsRec SampleTotals() {
    PoTotalsRec t;
    t.Date = {739345, 739347, 0};
    t.TaxRate = {82500, 0, 60000};
    t.Cost = {98000, 0, -500, 0, 700, 0};
    t.Subtotal = {110000, 0, 2000, -1250, 900, 0};
    t.Discount = {5, 0, 3};
    t.POTax = 825;
    t.POTotal = 123456;
    t.PaymentMethod = 3;
    t.POInputTax = 826;
    t.POInputTotal = 123457;
    t.POShipping = 1500;
    return t;
}

std::string SampleTotalsBytes() {
    std::string b;
    // The file order is three dates, three tax rates, six costs, six subtotals, three discounts,
    // then tax and total. That makes 23 values of four bytes, or 92 bytes.
    for (int32_t v : {739345, 739347, 0, 82500, 0, 60000, 98000, 0, -500, 0, 700, 0, 110000, 0,
                      2000, -1250, 900, 0, 5, 0, 3, 825, 123456})
        b += I32(v);
    // The two-byte payment method and three more figures add 14 bytes to the 92, which gives 106.
    b += I16(3) + I32(826) + I32(123457) + I32(1500);
    return b;
}

} // namespace

TEST(PoRecords, TagsRoundTripAtTheirExactSizes) {
    const std::string totals = SampleTotalsBytes();
    ASSERT_EQ(totals.size(), PoTotalsRecLen);

    PoTagRec tag;
    tag.PONumber = 1234;
    tag.Vendor = "Acme Parts Supply";
    tag.VendorInvoiceNumber = "INV-0000088";   // all 11 bytes
    tag.Status = PoOnAcct;
    tag.Totals = SampleTotals();
    tag.FileName = "I0001234.pvn";
    // The part common to both tags: 4 + 32 + 11 + 2 + 106 = 155 bytes. The invoice number fills
    // its field, so it needs no padding and has no NUL after it.
    const std::string head =
        I32(1234) + Text("Acme Parts Supply", 32) + "INV-0000088" + I16(4) + totals;
    const std::string tagBytes = head + Text("I0001234.pvn", 16);
    ASSERT_EQ(tagBytes.size(), PoTagRecLen);
    EXPECT_EQ(EncodePoTag(tag), tagBytes);
    EXPECT_EQ(DecodePoTag(tagBytes), tag);

    ArchPoTagRec arch;
    arch.PONumber = 1234;
    arch.Vendor = tag.Vendor;
    arch.VendorInvoiceNumber = tag.VendorInvoiceNumber;
    arch.Status = PoOnAcct;
    arch.Totals = tag.Totals;
    // A value above 65535, so an offset cut to 16 bits would not come back the same.
    arch.ArchiveOffset = 70000;
    const std::string archBytes = head + I32(70000);
    ASSERT_EQ(archBytes.size(), ArchPoTagRecLen);
    EXPECT_EQ(EncodeArchPoTag(arch), archBytes);
    EXPECT_EQ(DecodeArchPoTag(archBytes), arch);
}

TEST(PoRecords, VendorAndLinkRoundTrip) {
    Vendors::VendorRec v{"Acme Parts Supply", "Pat", "12 Main St", "Springfield", "IL", "62701",
                         "217-555-0100", "12", "217-555-0199", "217-555-0111", "36-1234567"};
    // The NUL after the state is added as a single character, because a NUL inside a literal would
    // end the text there. The state thus takes 3 bytes and the first phone number 12 + 3 = 15.
    const std::string vb = Text("Acme Parts Supply", 32) + Text("Pat", 32) +
                           Text("12 Main St", 33) + Text("Springfield", 21) + "IL" + '\0' +
                           Text("62701", 11) + "217-555-0100" + Text("", 3) + Text("12", 6) +
                           Text("217-555-0199", 15) + Text("217-555-0111", 15) +
                           Text("36-1234567", 21);
    ASSERT_EQ(vb.size(), Vendors::VendorRecLen);
    EXPECT_EQ(Vendors::EncodeVendor(v), vb);
    EXPECT_EQ(Vendors::DecodeVendor(vb), v);

    PoLinkRec l{"001234", "W", "000045", "Smith,John"};
    // The first three fields fill their widths of 6, 1 and 6 without padding, so the name starts
    // at byte 13 and the record is 45 bytes long.
    const std::string lb = "001234W000045" + Text("Smith,John", 32);
    ASSERT_EQ(lb.size(), PoLinkRecLen);
    EXPECT_EQ(EncodePoLink(l), lb);
    EXPECT_EQ(DecodePoLink(lb), l);
}

TEST(PoRecords, HistoryEntriesRoundTrip) {
    // The quantity of -2 checks that a 16-bit field is read back with its sign.
    Inventory::RcvLogRec r{"BRK-1001", "Acme Parts Supply", "ABCDEFGHIJ", 1234, 739345, 4, -2,
                           2450, 168};
    // A 10-character invoice number leaves the eleventh byte NUL.
    const std::string rb = Text("BRK-1001", 21) + Text("Acme Parts Supply", 32) +
                           "ABCDEFGHIJ" + '\0' + I32(1234) + I32(739345) + I16(4) + I16(-2) +
                           I32(2450) + I32(168);
    ASSERT_EQ(rb.size(), Inventory::RcvLogRecLen);
    EXPECT_EQ(Inventory::EncodeRcvLog(r), rb);
    EXPECT_EQ(Inventory::DecodeRcvLog(rb), r);

    Inventory::UsageRec u{"BRK-1001", 45, 739345, "Smith,John", 3, 2450, 3999, -1, 0};
    // The widths are 21 + 4 + 4 + 32 + 2 + 4 + 4 + 4 + 1 = 76. The -1 is the link, and the closing
    // NUL is the one-byte filler.
    const std::string ub = Text("BRK-1001", 21) + I32(45) + I32(739345) +
                           Text("Smith,John", 32) + I16(3) + I32(2450) + I32(3999) + I32(-1) +
                           '\0';
    ASSERT_EQ(ub.size(), Inventory::UsageRecLen);
    EXPECT_EQ(Inventory::EncodeUsage(u), ub);
    EXPECT_EQ(Inventory::DecodeUsage(ub), u);
}
