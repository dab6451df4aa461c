// Every text field of the stored records at its full width: the bytes of a field filled to
// its last byte are read whole and written back in place, none cut short, none spilling
// into the next field.
#include <gtest/gtest.h>

#include <functional>

#include "stores/Customers.h"
#include "stores/FollowUps.h"
#include "stores/InvRecords.h"
#include "stores/PoLinks.h"
#include "stores/PoRecords.h"
#include "stores/RcvLog.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WoRecords.h"
#include "testing/FullWidthText.h"

namespace {

// One row of a record's layout as the tests state it: where a text lies, how wide it is and how to
// reach it in the decoded record. Offsets are mostly literals, so they check the codecs instead of
// echoing them.
template <class Rec>
struct TextAt {
    // Used only to label a failed comparison.
    const char* name;
    // Both are in bytes. The width is the whole field, with no room set aside for a terminating
    // NUL.
    size_t offset, width;
    // Returns a reference into the record, so each lambda spells out `-> const std::string&`.
    // Without it the lambda would return a copy, and the reference would be left pointing at a
    // destroyed temporary.
    std::function<const std::string&(const Rec&)> field;
};

// Field i's text begins with a letter of its own.
std::string FullText(size_t width, size_t i) { return testsupport::FullWidthText(width, static_cast<char>('A' + i)); }

// Fills the listed fields of a zeroed record, decodes it, compares each text and encodes it again.
// The rows must not overlap and must lie within `size`; otherwise one text overwrites another or
// the buffer grows, and the check fails for a reason outside the codec.
template <class Rec>
void ExpectFullWidthTexts(size_t size, const std::vector<TextAt<Rec>>& fields,
                          const std::function<Rec(std::string_view)>& decode,
                          const std::function<std::string(const Rec&)>& encode) {
    // Bytes outside the listed fields stay zero, so the other fields decode from zeros and must
    // encode to zeros again.
    std::string bytes(size, '\0');
    // The text is as long as the stretch it replaces, so later offsets don't shift. With no NUL or
    // fill in a field, the decoder has to stop at the width alone.
    for (size_t i = 0; i < fields.size(); ++i) bytes.replace(fields[i].offset, fields[i].width, FullText(fields[i].width, i));
    const Rec rec = decode(bytes);
    // All fields are checked even after one fails, and each starts with another letter, so a text
    // read from a neighbour's offset is seen as such.
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].field(rec), FullText(fields[i].width, i)) << fields[i].name;
    // Compares length and content together. An encoder that drops a last byte, writes a terminator
    // over it or runs into the next field fails here, even if decoding was right.
    EXPECT_EQ(encode(rec), bytes);
}

} // namespace

// The texts from Lastname at 4 to OtherPhone, which ends at 207, lie end to end, so one byte too
// many in any of them damages the next. Six bytes not listed here separate them from TaxIDNumber
// at 213.
TEST(FullWidthTexts, CustomerRecord) {
    using Customers::CustRec;
    // The record type is named in the call because it can't be deduced from lambdas passed as
    // std::function. Once it is given, the lambdas and the braced rows convert by themselves.
    ExpectFullWidthTexts<CustRec>(
        Customers::CustRecSize,
        {{"Lastname", 4, 21, [](const CustRec& r) -> const std::string& { return r.Lastname; }},
         {"Firstname", 25, 21, [](const CustRec& r) -> const std::string& { return r.Firstname; }},
         {"Spouse", 46, 21, [](const CustRec& r) -> const std::string& { return r.Spouse; }},
         {"SpouseLastname", 67, 21, [](const CustRec& r) -> const std::string& { return r.SpouseLastname; }},
         {"Address", 88, 33, [](const CustRec& r) -> const std::string& { return r.Address; }},
         {"City", 121, 21, [](const CustRec& r) -> const std::string& { return r.City; }},
         {"State", 142, 3, [](const CustRec& r) -> const std::string& { return r.State; }},
         {"Zip", 145, 11, [](const CustRec& r) -> const std::string& { return r.Zip; }},
         {"HomePhone", 156, 15, [](const CustRec& r) -> const std::string& { return r.HomePhone; }},
         {"WorkPhone", 171, 15, [](const CustRec& r) -> const std::string& { return r.WorkPhone; }},
         {"WorkExt", 186, 6, [](const CustRec& r) -> const std::string& { return r.WorkExt; }},
         {"OtherPhone", 192, 15, [](const CustRec& r) -> const std::string& { return r.OtherPhone; }},
         {"TaxIDNumber", 213, 21, [](const CustRec& r) -> const std::string& { return r.TaxIDNumber; }},
         {"Comment", 234, 47, [](const CustRec& r) -> const std::string& { return r.Comment; }},
         {"Salesperson", 281, 32, [](const CustRec& r) -> const std::string& { return r.Salesperson; }}},
        [](std::string_view b) { return Customers::DecodeCustRec(b); },
        [](const CustRec& r) { return Customers::EncodeCustRec(r); });
}

// The texts fill the record without a gap from Make at 8 to the end of the last comment line at
// 117 + 4 * 65 = 377.
TEST(FullWidthTexts, VehicleRecord) {
    using Vehicles::VehRec;
    std::vector<TextAt<VehRec>> fields = {
        {"Make", 8, 21, [](const VehRec& r) -> const std::string& { return r.Make; }},
        {"Model", 29, 21, [](const VehRec& r) -> const std::string& { return r.Model; }},
        {"Year", 50, 6, [](const VehRec& r) -> const std::string& { return r.Year; }},
        {"EngineSize", 56, 13, [](const VehRec& r) -> const std::string& { return r.EngineSize; }},
        {"Transmission", 69, 13, [](const VehRec& r) -> const std::string& { return r.Transmission; }},
        {"VIN", 82, 21, [](const VehRec& r) -> const std::string& { return r.VIN; }},
        {"LicenseNumber", 103, 11, [](const VehRec& r) -> const std::string& { return r.LicenseNumber; }},
        {"State", 114, 3, [](const VehRec& r) -> const std::string& { return r.State; }}};
    for (size_t i = 0; i < 4; ++i)
        fields.push_back({"VComment", 117 + 65 * i, 65, [i](const VehRec& r) -> const std::string& { return r.VComment[i]; }});
    ExpectFullWidthTexts<VehRec>(
        Vehicles::VehRecSize, fields, [](std::string_view b) { return Vehicles::DecodeVehRec(b); },
        [](const VehRec& r) { return Vehicles::EncodeVehRec(r); });
}

// This record starts with a text at offset 0, and its eleven texts run on without a gap to 204, so
// every boundary between two fields is tested from both sides.
TEST(FullWidthTexts, VendorRecord) {
    using Vendors::VendorRec;
    ExpectFullWidthTexts<VendorRec>(
        Vendors::VendorRecLen,
        {{"VendorName", 0, 32, [](const VendorRec& r) -> const std::string& { return r.VendorName; }},
         {"Contact", 32, 32, [](const VendorRec& r) -> const std::string& { return r.Contact; }},
         {"Address", 64, 33, [](const VendorRec& r) -> const std::string& { return r.Address; }},
         {"City", 97, 21, [](const VendorRec& r) -> const std::string& { return r.City; }},
         {"State", 118, 3, [](const VendorRec& r) -> const std::string& { return r.State; }},
         {"Zip", 121, 11, [](const VendorRec& r) -> const std::string& { return r.Zip; }},
         {"Phone1", 132, 15, [](const VendorRec& r) -> const std::string& { return r.Phone1; }},
         {"Phone1Ext", 147, 6, [](const VendorRec& r) -> const std::string& { return r.Phone1Ext; }},
         {"Phone2", 153, 15, [](const VendorRec& r) -> const std::string& { return r.Phone2; }},
         {"Phone3", 168, 15, [](const VendorRec& r) -> const std::string& { return r.Phone3; }},
         {"TaxIdNumber", 183, 21, [](const VendorRec& r) -> const std::string& { return r.TaxIdNumber; }}},
        [](std::string_view b) { return Vendors::DecodeVendor(b); },
        [](const VendorRec& r) { return Vendors::EncodeVendor(r); });
}

// The entry and its archive tag have separate codecs, so each is checked on its own, though the
// texts they share lie at the same offsets.
TEST(FullWidthTexts, WorkOrderEntryAndArchiveTag) {
    using WorkOrders::ArchWoTagRec;
    using WorkOrders::WoTagRec;
    // CustomerName ends at 36 and VIN starts at 40, so a name that runs over lands in bytes
    // expected to be zero. FileName stands far from the others, at 286 to 301.
    ExpectFullWidthTexts<WoTagRec>(
        WorkOrders::WoTagRecLen,
        {{"CustomerName", 4, 32, [](const WoTagRec& r) -> const std::string& { return r.CustomerName; }},
         {"VIN", 40, 21, [](const WoTagRec& r) -> const std::string& { return r.VIN; }},
         {"License", 61, 11, [](const WoTagRec& r) -> const std::string& { return r.License; }},
         {"FileName", 286, 16, [](const WoTagRec& r) -> const std::string& { return r.FileName; }}},
        [](std::string_view b) { return WorkOrders::DecodeWoTag(b); },
        [](const WoTagRec& r) { return WorkOrders::EncodeWoTag(r); });
    // The same three texts as in the entry; the archive tag has no FileName row.
    ExpectFullWidthTexts<ArchWoTagRec>(
        WorkOrders::ArchWoTagRecLen,
        {{"CustomerName", 4, 32, [](const ArchWoTagRec& r) -> const std::string& { return r.CustomerName; }},
         {"VIN", 40, 21, [](const ArchWoTagRec& r) -> const std::string& { return r.VIN; }},
         {"License", 61, 11, [](const ArchWoTagRec& r) -> const std::string& { return r.License; }}},
        [](std::string_view b) {
            WorkOrders::ArchWoTagRec t = WorkOrders::DecodeArchWoTag(b);
            return t;
        },
        [](const ArchWoTagRec& r) { return WorkOrders::EncodeArchWoTag(r); });
}

// The sizes 171 and 159 are literals here, so an encoder that returns a record of another length
// fails the final comparison.
TEST(FullWidthTexts, PurchaseOrderEntryAndArchiveTag) {
    using PurchaseOrders::ArchPoTagRec;
    using PurchaseOrders::PoTagRec;
    // FileName is the one row placed by the store's own constant. Its 16 bytes fit only if that
    // offset is at most 171 - 16 = 155.
    ExpectFullWidthTexts<PoTagRec>(
        171,
        {{"Vendor", 4, 32, [](const PoTagRec& r) -> const std::string& { return r.Vendor; }},
         {"VendorInvoiceNumber", 36, 11, [](const PoTagRec& r) -> const std::string& { return r.VendorInvoiceNumber; }},
         {"FileName", PurchaseOrders::PoTagFileNameOffset, 16,
          [](const PoTagRec& r) -> const std::string& { return r.FileName; }}},
        [](std::string_view b) { return PurchaseOrders::DecodePoTag(b); },
        [](const PoTagRec& r) { return PurchaseOrders::EncodePoTag(r); });
    // Vendor ends at 36, exactly where VendorInvoiceNumber starts, so an overrun in the first text
    // shows in the second.
    ExpectFullWidthTexts<ArchPoTagRec>(
        159,
        {{"Vendor", 4, 32, [](const ArchPoTagRec& r) -> const std::string& { return r.Vendor; }},
         {"VendorInvoiceNumber", 36, 11,
          [](const ArchPoTagRec& r) -> const std::string& { return r.VendorInvoiceNumber; }}},
        [](std::string_view b) { return PurchaseOrders::DecodeArchPoTag(b); },
        [](const ArchPoTagRec& r) { return PurchaseOrders::EncodeArchPoTag(r); });
}

// StockNumber and Description are in both records, but Description lies at 21 in the tag and at
// 105 in the master, where the alternate numbers come between.
TEST(FullWidthTexts, InventoryTagAndMaster) {
    using Inventory::InvMastRec;
    using Inventory::InvTagRec;
    ExpectFullWidthTexts<InvTagRec>(
        Inventory::InvTagRecLen,
        {{"StockNumber", 0, 21, [](const InvTagRec& r) -> const std::string& { return r.StockNumber; }},
         {"Description", 21, 39, [](const InvTagRec& r) -> const std::string& { return r.Description; }}},
        [](std::string_view b) { return Inventory::DecodeInvTag(b); },
        [](const InvTagRec& r) { return Inventory::EncodeInvTag(r); });
    // The rows needn't be in file order: a row's position in the list decides only its letter.
    // Together with the alternate numbers added below, the texts are contiguous from 0 to 265;
    // Location stands apart at 298.
    std::vector<TextAt<InvMastRec>> fields = {
        {"StockNumber", 0, 21, [](const InvMastRec& r) -> const std::string& { return r.StockNumber; }},
        {"Description", 105, 39, [](const InvMastRec& r) -> const std::string& { return r.Description; }},
        {"Department", 144, 21, [](const InvMastRec& r) -> const std::string& { return r.Department; }},
        {"Manufacturer", 165, 21, [](const InvMastRec& r) -> const std::string& { return r.Manufacturer; }},
        {"Comment", 186, 79, [](const InvMastRec& r) -> const std::string& { return r.Comment; }},
        {"Location", 298, 21, [](const InvMastRec& r) -> const std::string& { return r.Location; }}};
    // The alternate numbers start at 21, 42, 63 and 84 and end at 105, where Description begins.
    // `k` is captured by value because the lambda outlives its pass through the loop.
    for (size_t k = 0; k < 4; ++k)
        fields.push_back(
            {"AltNumber", 21 + 21 * k, 21, [k](const InvMastRec& r) -> const std::string& { return r.AltNumber[k]; }});
    ExpectFullWidthTexts<InvMastRec>(
        Inventory::InvMastRecLen, fields, [](std::string_view b) { return Inventory::DecodeInvMast(b); },
        [](const InvMastRec& r) { return Inventory::EncodeInvMast(r); });
}

// The log's three texts abut, at 0, 21 and 53, and end at 64.
TEST(FullWidthTexts, ReceivingLogAndUsageRecords) {
    using Inventory::RcvLogRec;
    using Inventory::UsageRec;
    ExpectFullWidthTexts<RcvLogRec>(
        Inventory::RcvLogRecLen,
        {{"Part", 0, 21, [](const RcvLogRec& r) -> const std::string& { return r.Part; }},
         {"Vendor", 21, 32, [](const RcvLogRec& r) -> const std::string& { return r.Vendor; }},
         {"InvNum", 53, 11, [](const RcvLogRec& r) -> const std::string& { return r.InvNum; }}},
        [](std::string_view b) { return Inventory::DecodeRcvLog(b); },
        [](const RcvLogRec& r) { return Inventory::EncodeRcvLog(r); });
    // Here eight bytes lie between Part, which ends at 21, and Customer at 29. They stay zero, so
    // a part number that spills over shows in the encoded bytes.
    ExpectFullWidthTexts<UsageRec>(
        Inventory::UsageRecLen,
        {{"Part", 0, 21, [](const UsageRec& r) -> const std::string& { return r.Part; }},
         {"Customer", 29, 32, [](const UsageRec& r) -> const std::string& { return r.Customer; }}},
        [](std::string_view b) { return Inventory::DecodeUsage(b); },
        [](const UsageRec& r) { return Inventory::EncodeUsage(r); });
}

// The two link ends of the scale: a follow-up text of 513 bytes and a link type of a single byte
// go through the same check.
TEST(FullWidthTexts, FollowUpAndPurchaseOrderLinkRecords) {
    using FollowUps::FollowUpRec;
    using PurchaseOrders::PoLinkRec;
    // Descr runs from 59 to 571, right up to the number at 572. Filled to the last byte it has no
    // trailing spaces, so this covers the full text and not the space filling of a shorter one.
    ExpectFullWidthTexts<FollowUpRec>(
        FollowUps::FollowUpRecSize,
        {{"VIN", 5, 21, [](const FollowUpRec& r) -> const std::string& { return r.VIN; }},
         {"Lic", 26, 11, [](const FollowUpRec& r) -> const std::string& { return r.Lic; }},
         {"Descr", 59, FollowUps::FollowUpDescrWidth, [](const FollowUpRec& r) -> const std::string& { return r.Descr; }}},
        [](std::string_view b) { return FollowUps::DecodeFollowUpRec(b); },
        [](const FollowUpRec& r) { return FollowUps::EncodeFollowUpRec(r); });
    // LinkType is one byte wide, so its whole text is its own letter, B as the second row. A codec
    // that kept room for a NUL would lose it entirely. The four texts abut from 0 to 45.
    ExpectFullWidthTexts<PoLinkRec>(
        PurchaseOrders::PoLinkRecLen,
        {{"PONumber", 0, 6, [](const PoLinkRec& r) -> const std::string& { return r.PONumber; }},
         {"LinkType", 6, 1, [](const PoLinkRec& r) -> const std::string& { return r.LinkType; }},
         {"LinkNum", 7, 6, [](const PoLinkRec& r) -> const std::string& { return r.LinkNum; }},
         {"CustName", 13, 32, [](const PoLinkRec& r) -> const std::string& { return r.CustName; }}},
        [](std::string_view b) { return PurchaseOrders::DecodePoLink(b); },
        [](const PoLinkRec& r) { return PurchaseOrders::EncodePoLink(r); });
}
