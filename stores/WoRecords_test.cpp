// Codecs of the three work-order records against hand-made bytes, the list markers and the
// type and status codes, and ClearWo.
#include <gtest/gtest.h>

#include "common/LookupLists.h"
#include "stores/WoRecords.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"

using namespace WorkOrders;

namespace {

void Le32(std::string& b, size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

using testsupport::PutText;

// A totals block with a distinct value in every field, laid down byte by byte.
std::string HandMadeTotals() {
    std::string b(211, '\0');
    Le32(b, 0, 739340);          // DateOpen
    Le32(b, 4, 739341);          // DateClosed
    Le32(b, 8, 0);               // DatePaid
    Le32(b, 12, 62500);          // PartsTaxRate
    Le32(b, 24, 70000);          // WasteTaxRate
    Le32(b, 28, 1200);           // PartsCost
    Le32(b, 44, 0xFFFFFF9C);     // NonTaxSubletCost = -100
    Le32(b, 56, 77);             // Cost[7], carried
    Le32(b, 60, 10000);          // PartsSubtotal
    Le32(b, 88, 555);            // FuelSubtotal
    Le32(b, 92, 100000);         // PartsDiscount
    Le32(b, 104, 50000);         // WasteDiscount
    Le32(b, 108, 1000);          // DollarDiscount
    Le32(b, 112, 625);           // WorkorderTax
    Le32(b, 116, 10625);         // WorkorderTotal
    b[120] = 8;                  // PaymentMethod Split
    b[121] = 2;                  // SplitType1 Cash
    b[130] = 12;                 // SplitType10
    Le32(b, 131, 5000);          // SplitAmount1
    Le32(b, 167, 5625);          // SplitAmount10
    Le32(b, 171, 739342);        // SplitDate1
    Le32(b, 207, 739343);        // SplitDate10
    return b;
}

WoTotalsRec ExpectedTotals() {
    WoTotalsRec t;
    t.Date = {739340, 739341, 0};
    t.TaxRate = {62500, 0, 0, 70000};
    t.Cost = {1200, 0, 0, 0, -100, 0, 0, 77};
    t.Subtotal = {10000, 0, 0, 0, 0, 0, 0, 555};
    t.Discount = {100000, 0, 0, 50000};
    t.DollarDiscount = 1000;
    t.WorkorderTax = 625;
    t.WorkorderTotal = 10625;
    t.PaymentMethod = 8;
    t.SplitType[0] = 2;
    t.SplitType[9] = 12;
    t.SplitAmount[0] = 5000;
    t.SplitAmount[9] = 5625;
    t.SplitDate[0] = 739342;
    t.SplitDate[9] = 739343;
    return t;
}

std::string HandMadeTagHead(size_t size) {
    std::string b(size, '\0');
    Le32(b, 0, 123456);
    PutText(b, 4, "Smith,John");
    Le32(b, 36, 1042);
    PutText(b, 40, "1FTRX18W1XKA12345");
    PutText(b, 61, "ABC123");
    b[72] = 4;   // ON ACCT
    b[73] = 5;   // sales 3
    b[74] = 1;
    b.replace(75, 211, HandMadeTotals());
    return b;
}

} // namespace

TEST(WoRecords, TotalsRoundTripAtEveryOffset) {
    const std::string bytes = HandMadeTotals();
    EXPECT_EQ(GetWoTotals(bytes, 0), ExpectedTotals());
    std::string out(211, '\0');
    PutWoTotals(out, 0, ExpectedTotals());
    EXPECT_EQ(out, bytes);
}

TEST(WoRecords, WoTagIs302BytesWithTotalsAt75) {
    std::string bytes = HandMadeTagHead(302);
    PutText(bytes, 286, "W0123456.pvn");

    const WoTagRec tag = DecodeWoTag(bytes);
    EXPECT_EQ(tag.WorkorderNumber, 123456);
    EXPECT_EQ(tag.CustomerName, "Smith,John");
    EXPECT_EQ(tag.CustomerNumber, 1042);
    EXPECT_EQ(tag.VIN, "1FTRX18W1XKA12345");
    EXPECT_EQ(tag.License, "ABC123");
    EXPECT_EQ(tag.Status, StatusOnAcct);
    EXPECT_EQ(tag.Type, 5);
    EXPECT_EQ(tag.TaxExempt, 1);
    EXPECT_EQ(tag.Totals, ExpectedTotals());
    EXPECT_EQ(tag.FileName, "W0123456.pvn");

    const std::string again = EncodeWoTag(tag);
    ASSERT_EQ(again.size(), 302u);
    EXPECT_EQ(again, bytes);
}

TEST(WoRecords, ArchTagIs290BytesWithOffsetAt286) {
    std::string bytes = HandMadeTagHead(290);
    Le32(bytes, 286, 0x7FFFFF00);

    const ArchWoTagRec tag = DecodeArchWoTag(bytes);
    EXPECT_EQ(tag.WorkorderNumber, 123456);
    EXPECT_EQ(tag.Totals, ExpectedTotals());
    EXPECT_EQ(tag.ArchiveOffset, 0x7FFFFF00);

    const std::string again = EncodeArchWoTag(tag);
    ASSERT_EQ(again.size(), 290u);
    EXPECT_EQ(again, bytes);

    ArchWoTagRec none;
    EXPECT_EQ(DecodeArchWoTag(EncodeArchWoTag(none)).ArchiveOffset, -1);
}

// A scan decodes tag after tag into one: every field of the tag before is replaced, a
// longer or a blank text as much as a figure.
TEST(WoRecords, DecodingIntoAUsedTagLeavesNothingOfTheTagBefore) {
    std::string first = HandMadeTagHead(302), second(302, '\0');
    PutText(first, 286, "W0123456.pvn");
    Le32(second, 0, 7);
    PutText(second, 4, "Ng");
    second[72] = 2;
    WoTagRec tag;
    DecodeWoTag(first, tag);
    EXPECT_EQ(tag, DecodeWoTag(first));
    DecodeWoTag(second, tag);
    EXPECT_EQ(tag, DecodeWoTag(second));
    EXPECT_EQ(tag.CustomerName, "Ng");
    EXPECT_EQ(tag.VIN, "");
    EXPECT_EQ(tag.FileName, "");
    EXPECT_EQ(tag.Totals, WoTotalsRec{});

    std::string archFirst = HandMadeTagHead(290), archSecond = second.substr(0, 290);
    Le32(archFirst, 286, 4096);
    Le32(archSecond, 286, 0xFFFFFFFF);
    ArchWoTagRec arch;
    DecodeArchWoTag(archFirst, arch);
    EXPECT_EQ(arch, DecodeArchWoTag(archFirst));
    DecodeArchWoTag(archSecond, arch);
    EXPECT_EQ(arch, DecodeArchWoTag(archSecond));
    EXPECT_EQ(arch.ArchiveOffset, -1);
    EXPECT_EQ(arch.License, "");
}

TEST(WoRecords, TextFieldsFilledWithBlanksReadAlike) {
    std::string bytes = HandMadeTagHead(302);
    bytes.replace(4, 32, std::string(32, ' '));
    PutText(bytes, 4, "Smith,John");
    bytes.replace(286, 16, "W0123456.pvn    ");
    const WoTagRec tag = DecodeWoTag(bytes);
    EXPECT_EQ(tag.CustomerName, "Smith,John");
    EXPECT_EQ(tag.FileName, "W0123456.pvn");
}

TEST(WoRecords, LongTextIsCutToItsField) {
    WoTagRec tag;
    tag.CustomerName = std::string(40, 'x');
    tag.License = "TOO-LONG-LICENSE";
    const std::string rec = EncodeWoTag(tag);
    EXPECT_EQ(rec.substr(4, 32), std::string(32, 'x'));
    EXPECT_EQ(static_cast<unsigned char>(rec[36]), 0u);   // CustomerNumber untouched
    EXPECT_EQ(rec.substr(61, 11), "TOO-LONG-LI");
    EXPECT_EQ(rec[72], '\0');
}

TEST(WoRecords, ListMarkersAreWholeTrimmedWords) {
    struct Case {
        const char* key;
        bool done, free;
    } cases[] = {
        {"done", true, false},      {"  done  ", true, false}, {"done\0\0", true, false},
        {"free", false, true},      {" free", false, true},    {"freeze-1", false, false},
        {"freeway towing", false, false}, {"Done", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDoneKey(c.key), c.done) << c.key;
        EXPECT_EQ(IsFreeKey(c.key), c.free) << c.key;
    }
}

TEST(WoRecords, ListEndsAtDoneAndFreeKeepsItsPlace) {
    std::vector<WoPartLine> parts(5);
    parts[0].StockNumber = "A1";
    parts[1].StockNumber = "free";
    parts[2].StockNumber = "freeze-1";
    parts[3].StockNumber = "done";
    parts[4].StockNumber = "AFTER";
    EXPECT_EQ(ListEnd(parts), 3u);
}

TEST(WoRecords, TypeWordsToCodes) {
    struct Case {
        const char* word;
        uint8_t code;
    } cases[] = {{"Repair", 0}, {"sales", 1},       {"ESTIMATE", 2}, {"Warranty", 3},
                 {"  Sales 2  ", 4}, {"Sales 3", 5}, {"sales 4", 6},  {"Sales 5", 0},
                 {"", 0},       {"Sales  2", 0}};
    for (const Case& c : cases) EXPECT_EQ(WoTypeCode(c.word), c.code) << c.word;
}

TEST(WoRecords, StatusWordsToCodesKeepPreviousForOthers) {
    EXPECT_EQ(WoStatusCode("OPEN", 3), 0);
    EXPECT_EQ(WoStatusCode("CLOSED", 0), 1);
    EXPECT_EQ(WoStatusCode("PAID ", 0), 2);
    EXPECT_EQ(WoStatusCode("VOID", 0), 3);
    EXPECT_EQ(WoStatusCode("ON ACCT", 0), 4);
    EXPECT_EQ(WoStatusCode("Open", 2), 2);   // compared exactly
    EXPECT_EQ(WoStatusCode("HELD", 4), 4);
}

TEST(WoRecords, ClearWoEmptiesTheOrderButKeepsWhatItMust) {
    ResetWorkOrderState();
    CurrWo.WorkorderNumber = 77;
    CurrWo.Status = "OPEN";
    CurrWo.Customer.CustomerNumber = 5;
    CurrWo.Customer.Lastname = "Smith";
    CurrWo.Customer.PricingLevel = 1;
    CurrWo.Customer.FirstVehicle = 397;
    CurrWo.Vehicle.Make = "Ford";
    CurrWo.Vehicle.CustomerNumber = 5;
    CurrWo.Vehicle.NextVehicle = 794;
    CurrWo.Totals.WorkorderTotal = 999;
    CurrWo.Balance = 999;
    CurrWo.Parts.assign(4, WoPartLine{});
    CurrWo.Parts[0].StockNumber = "X";
    CurrWo.Notes[0][0] = "note";
    CurrWo.Notes[30][0] = "last";

    ClearWo();
    EXPECT_EQ(CurrWo.WorkorderNumber, 0);
    EXPECT_EQ(CurrWo.Status, "");
    EXPECT_EQ(CurrWo.TimeIn, "      ");
    EXPECT_EQ(CurrWo.PaymentComment, std::string(32, ' '));
    EXPECT_EQ(CurrWo.Totals, WoTotalsRec{});
    EXPECT_EQ(CurrWo.Balance, 0);
    EXPECT_EQ(CurrWo.Customer.CustomerNumber, 0);
    EXPECT_EQ(CurrWo.Customer.Lastname, "");
    EXPECT_EQ(CurrWo.Customer.Salesperson, "None");
    EXPECT_EQ(CurrWo.Customer.PricingLevel, 1);
    EXPECT_EQ(CurrWo.Customer.FirstVehicle, 397);
    EXPECT_EQ(CurrWo.Vehicle.Make, "");
    EXPECT_EQ(CurrWo.Vehicle.CustomerNumber, 5);
    EXPECT_EQ(CurrWo.Vehicle.NextVehicle, -1);
    for (size_t n : {CurrWo.Parts.size(), CurrWo.Labor.size(), CurrWo.Sublets.size(),
                     CurrWo.Waste.size(), CurrWo.Credits.size()})
        EXPECT_EQ(n, 2u);
    EXPECT_EQ(CurrWo.Parts[0].StockNumber, "done");
    EXPECT_EQ(CurrWo.Labor[0].Text[0], "done");
    EXPECT_EQ(CurrWo.Sublets[0].Vendor, "done");
    EXPECT_EQ(CurrWo.Waste[0].Vendor, "done");
    EXPECT_EQ(CurrWo.Credits[0].Text1, "done");
    EXPECT_EQ(ListEnd(CurrWo.Parts), 0u);
    EXPECT_EQ(CurrWo.Notes[0][0], "");
    EXPECT_EQ(CurrWo.Notes[30][0], "last");
}

TEST(WoRecords, ClearCheckListValuesUnselectsEveryEntry) {
    common::CheckListTable = {{true, "[Brakes]", "", ""}, {true, "Front pads", "Y", "3mm"}};
    WoCheckListSet = true;
    ClearCheckListValues();
    for (const auto& e : common::CheckListTable) {
        EXPECT_FALSE(e.Selected);
        EXPECT_EQ(e.Value1, "");
        EXPECT_EQ(e.Value2, "");
    }
    EXPECT_EQ(common::CheckListTable[1].Text, "Front pads");
    EXPECT_FALSE(WoCheckListSet);
    common::CheckListTable.clear();
}
