// Codecs of the inventory records against hand-made bytes at their exact sizes.
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "stores/InvRecords.h"
#include "testing/FileBytes.h"

using namespace Inventory;

namespace {

// Stores the low `bytes` bytes of `v`, lowest first, into a string that must already be long
// enough. Negative numbers are passed as their two's complement pattern. The bytes are built
// without the codecs, so that a codec's mistake is not repeated in the data it is checked against.
void Le(std::string& b, size_t off, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
using testsupport::PutText;

// The offsets are written out as numbers rather than taken from the header, so a constant that
// moves makes the test fail. Decoding and encoding are both checked against the same bytes,
// because two matching mistakes would still pass a bare round trip.
TEST(InvRecords, TagRoundTripsAtItsOffsets) {
    std::string b(128, '\0');
    PutText(b, 0, "AC-1234");
    PutText(b, 21, "OIL FILTER");
    Le(b, 60, 250, 4);
    Le(b, 64, 300, 4);
    Le(b, 68, 0xFFFFFF9C, 4);    // -100
    Le(b, 72, 999999, 4);
    Le(b, 76, 0xFFFE, 2);        // -2 in stock
    Le(b, 78, 344 * 7, 4);
    b[82] = 1;
    // Each filler byte holds its own offset, so a filler shifted by even one byte would not
    // compare equal.
    for (size_t i = 83; i < 128; ++i) b[i] = static_cast<char>(i);   // filler carried

    const InvTagRec t = DecodeInvTag(b);
    EXPECT_EQ(t.StockNumber, "AC-1234");
    EXPECT_EQ(t.Description, "OIL FILTER");
    EXPECT_EQ(t.Pricing0, 250);
    EXPECT_EQ(t.Pricing1, 300);
    EXPECT_EQ(t.Pricing2, -100);
    EXPECT_EQ(t.Pricing3, 999999);
    EXPECT_EQ(t.InStock, -2);
    EXPECT_EQ(t.Tag, 344 * 7);
    EXPECT_EQ(t.IsStocked, 1);
    EXPECT_EQ(t.Dummy, b.substr(83));
    EXPECT_EQ(EncodeInvTag(t), b);
}

// Neighbouring fields get different values where their type allows it, so that a swapped or
// shifted field shows. The closing comparison can hold byte for byte only because the texts here
// are padded with NULs, as the encoder pads them.
TEST(InvRecords, MasterRoundTripsAtItsOffsets) {
    std::string b(344, '\0');
    PutText(b, 0, "AC-1234");
    PutText(b, 21, "ALT-0");
    PutText(b, 21 + 3 * 21, "ALT-3");
    PutText(b, 105, "OIL FILTER");
    PutText(b, 144, "FILTERS");
    PutText(b, 165, "ACME");
    // Fills the field to its last byte, leaving no NUL: the reader has to stop at 186 + 79 = 265
    // and not run on into the prices.
    PutText(b, 186, std::string(79, 'c'));
    // Gives the prices 1000 to 1003 and the markups 0, 250000, 500000 and 750000, so each level
    // can be told from the others.
    for (int k = 0; k < 4; ++k) {
        Le(b, 265 + 4 * k, 1000 + k, 4);
        Le(b, 281 + 4 * k, 250000 * k, 4);
    }
    b[297] = 1;
    PutText(b, 298, "A-12-3");
    b[319] = 1;
    Le(b, 320, 1500, 4);
    b[324] = 1;
    Le(b, 325, 300, 4);
    Le(b, 329, 5, 2);
    // The largest count a signed 16-bit field can hold.
    Le(b, 331, 32767, 2);
    Le(b, 333, 20, 2);
    b[335] = 1;
    Le(b, 336, 0xFFFFFFFF, 4);   // no usage
    Le(b, 340, 4096, 4);

    const InvMastRec m = DecodeInvMast(b);
    EXPECT_EQ(m.StockNumber, "AC-1234");
    EXPECT_EQ(m.AltNumber[0], "ALT-0");
    // Alternates 1 and 2 were left as NULs, which read as empty texts.
    EXPECT_EQ(m.AltNumber[1], "");
    EXPECT_EQ(m.AltNumber[3], "ALT-3");
    EXPECT_EQ(m.Description, "OIL FILTER");
    EXPECT_EQ(m.Department, "FILTERS");
    EXPECT_EQ(m.Manufacturer, "ACME");
    EXPECT_EQ(m.Comment, std::string(79, 'c'));
    EXPECT_EQ(m.Pricing[3], 1003);
    EXPECT_EQ(m.MarkupPercent[2], 500000);
    EXPECT_EQ(m.IsStocked, 1);
    EXPECT_EQ(m.Location, "A-12-3");
    EXPECT_EQ(m.HasACore, 1);
    EXPECT_EQ(m.CoreCost, 1500);
    EXPECT_EQ(m.HasWaste, 1);
    EXPECT_EQ(m.DisposalFee, 300);
    EXPECT_EQ(m.ReorderLevel, 5);
    EXPECT_EQ(m.QtyInStock, 32767);
    EXPECT_EQ(m.IdealLevel, 20);
    EXPECT_EQ(m.Deleted, 1);
    EXPECT_EQ(m.UsageHead, -1);
    EXPECT_EQ(m.RcvHead, 4096);
    EXPECT_EQ(EncodeInvMast(m), b);
}

// A reader asking for some texts gets those as the whole decode reads them, every figure,
// and nothing of the part its record held before.
TEST(InvRecords, AMasterDecodedIntoAReusedRecordHoldsOnlyTheTextsAskedFor) {
    InvMastRec full;
    full.StockNumber = "AC-1234";
    // The blanks around the last number are there to be trimmed, which is why its case below
    // spells out the expected numbers instead of copying them from `full`.
    full.AltNumber = {"ALT-0", "", "ALT-2", " ALT-3 "};
    full.Description = "OIL FILTER";
    full.Department = "FILTERS";
    full.Manufacturer = "ACME";
    full.Comment = std::string(79, 'c');
    full.Location = "A-12-3";
    full.Pricing = {1, 2, 3, 4};
    full.MarkupPercent = {5, 6, 7, 8};
    // Every figure is set to something other than its default, so one that the partial decode
    // failed to read would show.
    full.IsStocked = full.HasACore = full.HasWaste = full.Deleted = 1;
    full.CoreCost = 9, full.DisposalFee = 10, full.ReorderLevel = 11, full.QtyInStock = -12, full.IdealLevel = 13;
    full.UsageHead = 14, full.RcvHead = 15;
    const std::string b = EncodeInvMast(full);
    InvMastRec before;   // another part's texts, longer than the ones read
    before.StockNumber = before.Description = before.Department = before.Manufacturer = before.Comment =
        before.Location = std::string(60, 'x');
    before.AltNumber.fill(std::string(60, 'y'));
    // Pairs a mask with a step that puts back, into a record whose texts have been emptied, just
    // the texts that mask should yield.
    struct Case {
        unsigned texts;
        std::function<void(InvMastRec&)> keep;   // the texts of a whole decode left in
    };
    const std::vector<Case> cases{
        {MastStockNumberText, [&](InvMastRec& m) { m.StockNumber = full.StockNumber; }},
        {MastAltNumberTexts, [&](InvMastRec& m) { m.AltNumber = {"ALT-0", "", "ALT-2", "ALT-3"}; }},
        {MastDescriptionText, [&](InvMastRec& m) { m.Description = full.Description; }},
        {MastDepartmentText, [&](InvMastRec& m) { m.Department = full.Department; }},
        {MastManufacturerText, [&](InvMastRec& m) { m.Manufacturer = full.Manufacturer; }},
        {MastCommentText, [&](InvMastRec& m) { m.Comment = full.Comment; }},
        {MastLocationText, [&](InvMastRec& m) { m.Location = full.Location; }},
        {0, [](InvMastRec&) {}},
    };
    // The expected record is a whole decode with all texts emptied and the case's own put back, so
    // the figures are compared in every case, even with mask 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        InvMastRec expected = DecodeInvMast(b);
        expected.StockNumber = expected.Description = expected.Department = expected.Manufacturer = expected.Comment =
            expected.Location = "";
        expected.AltNumber = {};
        c.keep(expected);
        // A fresh copy for each case; otherwise the texts cleared by one case would hide a missing
        // clear in the next.
        InvMastRec into = before;
        DecodeInvMastInto(b, into, c.texts);
        EXPECT_EQ(into, expected);
    }
    // With the default mask, a record full of old texts must end up equal to one decoded from new.
    InvMastRec all = before;
    DecodeInvMastInto(b, all);
    EXPECT_EQ(all, DecodeInvMast(b));
}

TEST(InvRecords, BlankFilledTextsReadLikeNulFilledOnes) {
    std::string b(128, '\0');
    PutText(b, 0, "  AC-1234            ");   // 21 bytes of blanks around the number
    // The length is given because a string made from the bare literal would end at the NUL: 3 + 1
    // + 7 = 11 bytes.
    PutText(b, 21, std::string("OIL\0garbage", 11));
    EXPECT_EQ(DecodeInvTag(b).StockNumber, "AC-1234");
    // The decoder and the raw reader find the number by separate code, and must agree on it.
    EXPECT_EQ(TagStockNumber(b), "AC-1234");
    EXPECT_EQ(DecodeInvTag(b).Description, "OIL");
}

// Covers the first line, an unused one and the last, which starts at 21 + 49 * 39 = 1932 and ends
// with the record.
TEST(InvRecords, KitLinesTravelByteForByte) {
    std::string b(1971, '\0');
    PutText(b, 0, "KIT-BRAKE");
    PutText(b, 21, "PAD-1               2");
    // An unused line as the kit editor writes it: 22 NULs, then 17 blanks.
    PutText(b, 21 + 39 + 22, std::string(17, ' '));
    PutText(b, 21 + 49 * 39, std::string(39, 'z'));

    const InvKitRec k = DecodeInvKit(b);
    EXPECT_EQ(k.KitPart, "KIT-BRAKE");
    EXPECT_EQ(k.KitLines[0], b.substr(21, 39));
    // Read as text, this line would be empty and its 17 blanks would be lost on writing.
    EXPECT_EQ(k.KitLines[1], std::string(22, '\0') + std::string(17, ' '));
    EXPECT_EQ(k.KitLines[49], std::string(39, 'z'));
    EXPECT_EQ(EncodeInvKit(k), b);
    // A kit with nothing set still encodes to full length, its lines being 39 NULs each from the
    // constructor.
    EXPECT_EQ(EncodeInvKit(InvKitRec{}).size(), InvKitRecLen);
}

TEST(InvRecords, LaborKitKeepsItsFill) {
    std::string b(26, '\0');
    PutText(b, 0, "BRK");
    PutText(b, 5, "KIT-BRAKE            ");   // blank-filled, as the canned-labor editor writes
    const LaborKitRec k = DecodeLaborKit(b);
    // The length keeps the two NULs after the code, which belong to the raw field.
    EXPECT_EQ(k.Code, std::string("BRK\0\0", 5));
    EXPECT_EQ(k.Kit, "KIT-BRAKE            ");
    EXPECT_EQ(EncodeLaborKit(k), b);
}

} // namespace
