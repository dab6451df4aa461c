// The customer store: codecs, the tag cache, reading, new customers, writing with other
// copies at work, e-mail addresses and the customer list.
#include "stores/Customers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "stores/CustomerTestFixture.h"
#include "stores/Vehicles.h"
#include "testing/SecondProcess.h"

namespace Customers::test {
namespace {

// Lays out a tag record by hand: number at 0, name in 32 bytes at 4, spouse in 32 at 36, data
// offset at 68, phone in 15 at 72. The text ends at 87, so the last 9 of the 96 bytes stay NUL.
// The offsets are literals and do not come from the codec, so a field moved in EncodeCustTag or
// DecodeCustTag makes the comparisons fail.
std::string TagBytes(int32_t number, const std::string& name, const std::string& spouse,
                     int32_t offset, const std::string& phone) {
    std::string b(CustTagRecSize, '\0');
    basic::PutI32(b, 0, number);
    basic::PutText(b, 4, 32, name);
    basic::PutText(b, 36, 32, spouse);
    basic::PutI32(b, 68, offset);
    basic::PutText(b, 72, 15, phone);
    return b;
}

TEST(CustCodecs, TagFieldsAtTheirOffsetsAndBackByteForByte) {
    // The data offset is a byte position in the data file, a multiple of the 317-byte customer
    // record: five records in gives 1585.
    const std::string bytes = TagBytes(4711, "Miller,Anne", "Miller,Bob", 317 * 5, "555-0101");
    CustTagRec t = DecodeCustTag(bytes);
    EXPECT_EQ(t.CustomerNumber, 4711);
    EXPECT_EQ(t.NameKey, "Miller,Anne");
    EXPECT_EQ(t.SpouseKey, "Miller,Bob");
    EXPECT_EQ(t.DataOffset, 1585);
    EXPECT_EQ(t.HomePhone, "555-0101");
    EXPECT_EQ(EncodeCustTag(t), bytes);
    EXPECT_EQ(EncodeCustTag(t).size(), 96u);
}

// The texts of a tag are held as the file's bytes; they must read exactly as GetText reads
// the same bytes, whatever fills the field.
TEST(CustCodecs, TagTextsReadAsGetTextReads) {
    // 21 letters, a comma and 10 more letters fill the 32-byte field to its last byte, so the
    // reader has to stop at the width and not at a NUL.
    const std::string full32 = "Abcdefghijklmnopqrstu,Vwxyzabcde";
    const std::string raws[] = {
        "",                                           // all NULs
        std::string(32, ' '),                         // blank-filled
        "  Smith,Bob   ",                             // blanks both sides, then NULs
        std::string("Ann\0junk", 8),                  // a NUL ends the text
        std::string("\0Ann", 4),
        full32,                                       // no NUL at all
        " " + full32.substr(1),
        "Lee,Al" + std::string(26, ' '),
    };
    for (const std::string& raw : raws) {
        SCOPED_TRACE(raw);
        std::string b = TagBytes(1, "", "", 0, "");
        // Each replacement swaps in as many bytes as it takes out, so the image keeps its 96 bytes
        // and the fields behind it stay at their offsets.
        b.replace(4, raw.size(), raw);
        b.replace(36, raw.size(), raw);
        // The phone field is 15 bytes wide, so longer samples are cut first; writing 32 bytes at
        // 72 would run past the end of the record.
        b.replace(72, std::min<size_t>(raw.size(), 15), raw.substr(0, 15));
        const CustTagRec t = DecodeCustTag(b);
        // The three fields are checked through three ways of reading a text, View(), Str() and
        // direct comparison, which have to agree with GetText.
        EXPECT_EQ(t.NameKey.View(), basic::GetText(b, 4, 32));
        EXPECT_EQ(t.SpouseKey.Str(), basic::GetText(b, 36, 32));
        EXPECT_EQ(t.HomePhone, basic::GetText(b, 72, 15));
        // Stored back as the value then NULs, filler included.
        EXPECT_EQ(EncodeCustTag(t), TagBytes(1, basic::GetText(b, 4, 32), basic::GetText(b, 36, 32), 0,
                                             basic::GetText(b, 72, 15)));
    }
}

TEST(CustCodecs, TagTextsStoreTheValueCutToTheirWidth) {
    CustTagRec t;
    EXPECT_EQ(t.NameKey, "");
    // 17 characters go into 15 bytes, so the last two, "34", are dropped without an error.
    t.HomePhone = "555-0101 ext 1234";
    EXPECT_EQ(t.HomePhone, "555-0101 ext 12");
    t.HomePhone = "555"; // nothing of the longer value stays behind
    EXPECT_EQ(t.HomePhone, "555");
    // The encoded bytes are checked as well as the value: three digits, then 12 NULs. Remains of
    // the longer number could sit behind the first NUL, where a comparison by value would not see
    // them.
    EXPECT_EQ(EncodeCustTag(t).substr(72, 15), "555" + std::string(12, '\0'));
    t.NameKey = std::string(40, 'x');
    EXPECT_EQ(t.NameKey, std::string(32, 'x'));
    // The name ends at byte 35 and the spouse key starts at 36, so a 40-character name that was
    // not cut would show up here as eight x's.
    EXPECT_EQ(EncodeCustTag(t).substr(36, 32), std::string(32, '\0')); // the spouse key untouched
}

TEST(CustCodecs, NamePrefixMatchesAsOnTheReadText) {
    // One row: the bytes put in the name field, the prefix asked for, and whether the text read
    // from those bytes starts with it.
    struct Case {
        std::string raw; // the field's bytes
        std::string prefix;
        bool starts;
    };
    const std::string full32 = "Abcdefghijklmnopqrstu,Vwxyzabcde";
    const Case cases[] = {
        {"Miller,Anne", "Mil", true},
        {"Miller,Anne", "Miller,Anne", true},
        {"Miller,Anne", "Miller,Annette", false},
        {"Miller,Anne", "mil", false},
        {"Miller,Anne", "", true},
        {"", "", true},
        {"", "M", false},
        {"  Miller,Anne", "Mil", true},            // leading blanks are not part of the text
        {"  Miller,Anne", " ", false},
        {"Mil  ", "Mil ", false},                  // nor are trailing ones
        {"Mil  x", "Mil ", true},
        {std::string("Mil\0ler", 7), "Mill", false}, // bytes after a NUL are not text
        {"Mil", std::string("Mil\0", 4), false},
        {full32, full32, true},
        {full32, full32 + "f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.raw + "\" / \"" + c.prefix + "\"");
        std::string b = TagBytes(1, "", "", 0, "");
        b.replace(4, c.raw.size(), c.raw);
        const CustTagRec t = DecodeCustTag(b);
        // StartsWith must give the answer that starts_with gives on the decoded text. For "
        // Miller,Anne" both skip the two leading blanks, so "Mil" matches and " " does not; in
        // "Mil  x" the blanks are inside the text and count.
        EXPECT_EQ(t.NameKey.StartsWith(c.prefix), c.starts);
        EXPECT_EQ(t.NameKey.View().starts_with(c.prefix), c.starts);
    }
}

TEST(CustCodecs, RecordFieldsAtTheirOffsetsAndBackByteForByte) {
    // The fields are packed without padding, each starting where the one before ends: 4 + 21 = 25,
    // 25 + 21 = 46, and so on. The two-byte pricing level at 207 puts the date at the odd offset
    // 209, and the last field ends at 313 + 4 = 317, the record size.
    std::string b(CustRecSize, '\0');
    basic::PutI32(b, 0, 77);
    // Exactly 21 characters, so the field has no closing NUL and the first name follows directly
    // at 25.
    basic::PutText(b, 4, 21, "Lastname-21-chars-xyz");
    basic::PutText(b, 25, 21, "Ann");
    basic::PutText(b, 46, 21, "Bob");
    basic::PutText(b, 67, 21, "Smith");
    basic::PutText(b, 88, 33, "12 Elm Street");
    basic::PutText(b, 121, 21, "Springfield");
    basic::PutText(b, 142, 3, "IL");
    basic::PutText(b, 145, 11, "62701");
    basic::PutText(b, 156, 15, "555-0101");
    basic::PutText(b, 171, 15, "555-0202");
    basic::PutText(b, 186, 6, "12");
    basic::PutText(b, 192, 15, "555-0303");
    basic::PutI16(b, 207, 2);
    basic::PutI32(b, 209, 739000);
    basic::PutText(b, 213, 21, "TX-99");
    basic::PutText(b, 234, 47, "Pays cash");
    basic::PutText(b, 281, 32, "Joe");
    // The first vehicle is a byte offset into the vehicle file, whose records are 397 bytes long:
    // three records in is 1191.
    basic::PutI32(b, 313, 397 * 3);
    CustRec r = DecodeCustRec(b);
    EXPECT_EQ(r.CustomerNumber, 77);
    EXPECT_EQ(r.Lastname, "Lastname-21-chars-xyz");
    EXPECT_EQ(r.Firstname, "Ann");
    EXPECT_EQ(r.Spouse, "Bob");
    EXPECT_EQ(r.SpouseLastname, "Smith");
    EXPECT_EQ(r.Address, "12 Elm Street");
    EXPECT_EQ(r.City, "Springfield");
    EXPECT_EQ(r.State, "IL");
    EXPECT_EQ(r.Zip, "62701");
    EXPECT_EQ(r.HomePhone, "555-0101");
    EXPECT_EQ(r.WorkPhone, "555-0202");
    EXPECT_EQ(r.WorkExt, "12");
    EXPECT_EQ(r.OtherPhone, "555-0303");
    EXPECT_EQ(r.PricingLevel, 2);
    EXPECT_EQ(r.Date, 739000);
    EXPECT_EQ(r.TaxIDNumber, "TX-99");
    EXPECT_EQ(r.Comment, "Pays cash");
    EXPECT_EQ(r.Salesperson, "Joe");
    EXPECT_EQ(r.FirstVehicle, 1191);
    // Encoding the decoded record must give the same 317 bytes, which also covers the NUL filler
    // behind the shorter texts.
    EXPECT_EQ(EncodeCustRec(r), b);
}

TEST(CustCodecs, KeysAreTrimmedNamesCutTo32) {
    CustRec r;
    // 21 letters, the comma and the first 10 letters of the first name make 32, the width of the
    // key in a tag; the other 11 letters are lost.
    r.Lastname = "Abcdefghijklmnopqrstu"; // 21
    r.Firstname = "Vwxyzabcdefghijklmnop";
    EXPECT_EQ(NameKeyOf(r), "Abcdefghijklmnopqrstu,Vwxyzabcde");
    // The comma is there even when both parts are empty, so a customer without a spouse has the
    // key "," and not an empty text.
    EXPECT_EQ(SpouseKeyOf(r), ",");
    r.Spouse = "Bob";
    EXPECT_EQ(SpouseKeyOf(r), ",Bob");
}

// ---- Tags -------------------------------------------------------------------------------

TEST_F(CustomerStoreTest, TagsLoadInFileOrderSkippingEmptySlots) {
    // 181 records: more than one block of 176, and a free slot in each block.
    std::string file;
    // Records 3 and 178 are all NULs, which marks a free slot. That leaves 179 tags of 181
    // records, with one gap on either side of the boundary at 176.
    for (int n = 1; n <= 181; ++n)
        file += (n == 3 || n == 178) ? std::string(CustTagRecSize, '\0')
                                     : TagBytes(n, "Name" + std::to_string(n) + ",X", ",", n * 317, "");
    WriteBytes("ZRCSTTAG.DAT", file);
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_EQ(CustTagCount(), 179);
    EXPECT_EQ(CustTagCache[0].CustomerNumber, 1);
    // The cache closes the gaps while RecordNumber keeps the position in the file, counted from 1.
    // Index 2 is record 4 after one gap, and index 178 is record 181 after two.
    EXPECT_EQ(CustTagCache[2].CustomerNumber, 4);
    EXPECT_EQ(CustTagCache[2].RecordNumber, 4);
    EXPECT_EQ(CustTagCache[178].CustomerNumber, 181);
    EXPECT_EQ(CustTagCache[178].RecordNumber, 181);
    EXPECT_EQ(CustTagCache[178].NameKey, "Name181,X");
}

TEST_F(CustomerStoreTest, FreeSlotsAtBlockEndsAndAShortLastRecordLoadRight) {
    // Two full blocks and a short record: free slots end the first block, start the
    // second and end it; the last record lacks its tail and is no tag at all.
    std::string file;
    // Records 175 and 176 end the first block, 177 opens the second and 352 ends it. 352 less 4
    // free slots leaves 348 tags.
    for (int n = 1; n <= 352; ++n)
        file += (n == 175 || n == 176 || n == 177 || n == 352)
                    ? std::string(CustTagRecSize, '\0')
                    : TagBytes(n, "Name" + std::to_string(n) + ",X", ",", n * 317, "555-" + std::to_string(n));
    // Ten bytes hold the whole number 353 and the start of the name. A loader that looked at the
    // number alone would take this piece for a customer.
    file += TagBytes(353, "Short,Tail", ",", 7, "").substr(0, 10);
    WriteBytes("ZRCSTTAG.DAT", file);
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_EQ(CustTagCount(), 348);
    EXPECT_EQ(CustTagCache[173].RecordNumber, 174);
    // Neighbours in the cache, 173 and 174, are records 174 and 178 in the file, because the three
    // free slots between them span the block boundary.
    EXPECT_EQ(CustTagCache[174].RecordNumber, 178);
    EXPECT_EQ(CustTagCache[174].NameKey, "Name178,X");
    EXPECT_EQ(CustTagCache[174].HomePhone, "555-178");
    EXPECT_EQ(CustTagCache[174].DataOffset, 178 * 317);
    EXPECT_EQ(CustTagCache[347].RecordNumber, 351);
    // The count stands for "not found": it is one past the last index, so no cached tag can have
    // it.
    EXPECT_EQ(FindCustTag(353), CustTagCount());

    // A file of nothing but free slots is a successful load of no tags, and it also has to clear
    // the 348 tags cached before.
    WriteBytes("ZRCSTTAG.DAT", std::string(3 * CustTagRecSize, '\0'));
    ASSERT_TRUE(LoadCustomerTags());
    EXPECT_EQ(CustTagCount(), 0);
}

// The tags of a few customers in one pass, as a load and a scan from the front find them:
// the first tag of a number wins, free slots and a short last record are no tags, a number
// past the first block is found with its record number, and the cache is left alone.
TEST_F(CustomerStoreTest, ATagsPassFindsTheFirstTagOfEachNumberAndLeavesTheCache) {
    std::string file;
    for (int n = 1; n <= 352; ++n)
        file += (n == 3 || n == 200) ? std::string(CustTagRecSize, '\0')
                                     : TagBytes(n, "Name" + std::to_string(n) + ",X", ",", n * 317, "555-" + std::to_string(n));
    file += TagBytes(7, "Again,Seven", ",", 9, "");                       // record 353: number 7 once more
    file += TagBytes(400, "Short,Tail", ",", 7, "").substr(0, 50);         // cut: no tag
    WriteBytes("ZRCSTTAG.DAT", file);
    // Number 99 is not in the file. It is still the one cached tag after the pass, which shows
    // that the pass neither loads nor clears the cache.
    CustTagCache.push_back(DecodeCustTag(TagBytes(99, "Cached,One", ",", 0, "")));

    // Of the six numbers, 7 is in the file twice, 300 lies in the second block, 3 has a free slot
    // in its place, 400 is the cut record and 5000 is absent. 0 is what the number field of a free
    // slot reads as, and must not match one. Two entries remain.
    const std::unordered_map<int32_t, CustTagRec> found = ReadTagsOf({7, 300, 3, 400, 0, 5000});
    ASSERT_EQ(found.size(), 2u);
    const CustTagRec& seven = found.at(7);
    EXPECT_EQ(seven.NameKey, "Name7,X");
    EXPECT_EQ(seven.RecordNumber, 7);
    EXPECT_EQ(seven.DataOffset, 7 * 317);
    const CustTagRec& late = found.at(300);
    EXPECT_EQ(late.RecordNumber, 300);
    EXPECT_EQ(late.HomePhone, "555-300");
    ASSERT_EQ(CustTagCount(), 1);
    EXPECT_EQ(CustTagCache[0].CustomerNumber, 99);

    // Asking for nothing gives an empty map, even with a full tag file there to read.
    EXPECT_TRUE(ReadTagsOf({}).empty());
}

// Which numbers a pass finds, whatever the numbers asked: next to 64's multiples, below 1,
// and past the largest a pass keeps a bit for.
TEST_F(CustomerStoreTest, ATagsPassFindsExactlyTheNumbersAsked) {
    // The file order is deliberately unsorted, and neighbours of the numbers asked are present or
    // absent in turn: 127 and 129 are asked while the file holds 128, and 63 and 65 are asked
    // while it also holds 64.
    const std::vector<int32_t> inFile = {63, 64, 65, 128, -4, 70000000, 5, 1};
    std::string file;
    for (const int32_t n : inFile) file += TagBytes(n, "N" + std::to_string(n) + ",X", ",", 0, "");
    WriteBytes("ZRCSTTAG.DAT", file);
    const struct {
        std::unordered_set<int32_t> asked;
        std::string found;
    } cases[] = {
        {{64}, "64"},
        {{63, 65}, "63 65"},
        {{127, 129, 2}, ""},
        {{128, -4}, "-4 128"},
        {{-4, -5}, "-4"},
        {{5, 70000000}, "5 70000000"},
        {{70000001, 1}, "1"},
        {{0, 1}, "1"},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> numbers;
        // The map is keyed by customer number, and the tag under a key must carry that same
        // number.
        for (const auto& [n, tag] : ReadTagsOf(c.asked)) {
            EXPECT_EQ(tag.CustomerNumber, n);
            numbers.push_back(n);
        }
        // An unordered map has no fixed order, so the numbers are sorted before they are joined
        // into text. Sorting is by value, which puts -4 before 128 in "-4 128".
        std::sort(numbers.begin(), numbers.end());
        std::string got;
        for (const int32_t n : numbers) got += (got.empty() ? "" : " ") + std::to_string(n);
        EXPECT_EQ(got, c.found) << c.found;
    }
}

TEST_F(CustomerStoreTest, FindCustTagOnAMissingNumberKeepsTheCurrentTag) {
    CurrCust.Tag.CustomerNumber = 5;
    // With an empty cache "not found" is 0, the same value as a hit on the first tag. A caller has
    // to compare the result with CustTagCount() and cannot test it against 0 or -1.
    EXPECT_EQ(FindCustTag(9), 0);
    EXPECT_EQ(CurrCust.Tag.CustomerNumber, 5);
    WriteBytes("ZRCSTTAG.DAT", TagBytes(9, "A,B", ",", 0, "") + TagBytes(10, "C,D", ",", 317, ""));
    LoadCustomerTags();
    // A hit returns the index and also copies the tag into CurrCust.Tag. The miss on 11 below
    // returns the count, 2, and leaves the tag of 10 there.
    EXPECT_EQ(FindCustTag(10), 1);
    EXPECT_EQ(CurrCust.Tag.NameKey, "C,D");
    EXPECT_EQ(FindCustTag(11), 2);
    EXPECT_EQ(CurrCust.Tag.CustomerNumber, 10);
}

// The first cache entry of a number, as a scan from the front finds it.
int32_t ScannedIndex(int32_t number) {
    // The plain linear search that the index is measured against. It returns the lowest position
    // of a repeated number and the count for a missing one, the same contract as CustTagIndex.
    for (int32_t i = 0; i < CustTagCount(); ++i)
        if (CustTagCache[static_cast<size_t>(i)].CustomerNumber == number) return i;
    return CustTagCount();
}

void ExpectIndexAsScanned(const std::vector<int32_t>& asked) {
    // The number is added to the message because one call checks many of them.
    for (int32_t number : asked) EXPECT_EQ(CustTagIndex(number), ScannedIndex(number)) << number;
}

// Numbers as shops hold them: in a run, by tens or by 1,024s (which share their low bits),
// repeated (a file mended by hand), negative and far apart.
TEST_F(CustomerStoreTest, IndexFindsWhatAScanFromTheFrontFinds) {
    // In the fourth list 7 sits at 0 and 2, and 3 at 1, 4 and 5, so the answers must be 0 and 1.
    // The last list holds both ends of the int32_t range.
    const std::vector<std::vector<int32_t>> files = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {10, 20, 30, 40, 50, 60, 70, 80},
        {1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 9216},
        {7, 3, 7, 9, 3, 3, 12},
        {-5, 2147483647, -2147483647 - 1, 0x10000, 1},
    };
    for (const std::vector<int32_t>& numbers : files) {
        std::string file;
        for (size_t k = 0; k < numbers.size(); ++k)
            file += TagBytes(numbers[k], "N" + std::to_string(k) + ",X", ",", static_cast<int32_t>(k) * 317, "");
        WriteBytes("ZRCSTTAG.DAT", file);
        ASSERT_TRUE(LoadCustomerTags());
        std::vector<int32_t> asked = numbers;
        // Also asks for the neighbours and the double of each number, mostly misses that may fall
        // close to a stored one. The sums are made in 64 bits and then wrapped, since 2147483647 +
        // 1 does not fit an int32_t; it becomes -2147483648, which that list holds too.
        for (int32_t n : numbers)
            for (int64_t near : {int64_t{n} + 1, int64_t{n} - 1, int64_t{n} * 2})
                asked.push_back(static_cast<int32_t>(static_cast<uint32_t>(near)));
        asked.push_back(0);
        ExpectIndexAsScanned(asked);
    }
}

// Every way the cache changes: the index answers from what the cache holds now.
TEST_F(CustomerStoreTest, IndexFollowsEveryChangeOfTheCache) {
    std::string file;
    for (int n = 1; n <= 400; ++n) file += TagBytes(n, "N,X", ",", n * 317, "");
    WriteBytes("ZRCSTTAG.DAT", file);
    ASSERT_TRUE(LoadCustomerTags());
    // Asked before the changes so that an index built for the loaded file already exists and has
    // to be kept up to date from here on.
    EXPECT_EQ(CustTagIndex(400), 399);

    // Index 10 holds number 11. After Set gives it number 9000, 11 is gone and its lookup returns
    // the count, 400.
    CustTagRec t = CustTagCache[10];
    t.CustomerNumber = 9000;
    CustTagCache.Set(10, t);   // renumbered in place
    EXPECT_EQ(CustTagIndex(11), 400);
    EXPECT_EQ(CustTagIndex(9000), 10);
    t.CustomerNumber = 5;
    CustTagCache.push_back(t);   // a second entry of 5: the first still wins
    EXPECT_EQ(CustTagIndex(5), 4);
    // Removes number 3, and the tags behind it move down by one: 5 goes from 4 to 3, 9000 from 10
    // to 9 and 400 from 399 to 398. The count falls from 401 to 400, so 3 and 11 now both return
    // 400.
    CustTagCache.erase(CustTagCache.begin() + 2);
    ExpectIndexAsScanned({1, 2, 3, 4, 5, 9000, 400, 11});

    // The file rebuilt elsewhere in the opposite order, as many tags as before: every
    // position moves while the cache keeps its size.
    std::string reversed;
    // 401 down to 2 is again 400 tags, so the size alone does not tell that the contents changed.
    // An index kept from before would still answer with the old positions.
    for (int n = 401; n >= 2; --n) reversed += TagBytes(n, "N,X", ",", n * 317, "");
    WriteBytes("ZRCSTTAG.DAT", reversed);
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_EQ(CustTagCount(), 400);
    EXPECT_EQ(CustTagIndex(401), 0);
    EXPECT_EQ(CustTagIndex(2), 399);
    EXPECT_EQ(CustTagIndex(9000), 400);
    CustTagCache.clear();
    // 0 was the position of 401 a moment ago and now means "not found" in an empty cache; the
    // count checked next tells the two apart.
    EXPECT_EQ(CustTagIndex(401), 0);
    EXPECT_EQ(CustTagCount(), 0);
}

// Another station adds one customer and renames another: a reload, and the catch-up of a
// write here, both find them by number and show the new name.
TEST_F(CustomerStoreTest, CustomersAddedOrRenamedElsewhereAreFoundAfterTheUpdate) {
    const int32_t a = AddCustomer("Miller", "Anne");
    const int32_t b = AddCustomer("Baker", "Bob");
    ASSERT_EQ(CustTagIndex(b), 1);   // the index is made now, before the other station writes

    std::string tags = ReadBytes("ZRCSTTAG.DAT");
    // Plays the other station by editing the file's bytes directly. This process's cache is not
    // told, and the renamed tag keeps its slot.
    CustTagRec renamed = DecodeCustTag(tags.substr(0, CustTagRecSize));
    renamed.NameKey = "Miller-Smith,Anne";
    tags.replace(0, CustTagRecSize, EncodeCustTag(renamed));
    // The added tag points to 634, where no customer record has been written. That does not matter
    // here, because the test looks the tag up and never reads its record.
    WriteBytes("ZRCSTTAG.DAT", tags + TagBytes(555, "Other,Olga", ",", 2 * 317, ""));
    EXPECT_EQ(CustTagIndex(555), CustTagCount());   // not seen before the update

    // The catch-up of this station's next write takes the new tag in.
    MakeCurrent(b);
    CurrCust.Record.Firstname = "Robert";
    ASSERT_TRUE(WriteCustomer());
    // The write has brought the foreign tag into the cache at index 2, behind this station's two,
    // without a reload.
    ASSERT_EQ(FindCustTag(555), 2);
    EXPECT_EQ(CurrCust.Tag.NameKey, "Other,Olga");

    // The reload sees the rename too.
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_EQ(FindCustTag(a), 0);
    EXPECT_EQ(CurrCust.Tag.NameKey, "Miller-Smith,Anne");
    ASSERT_EQ(FindCustTag(555), 2);
    ASSERT_EQ(FindCustTag(b), 1);
    // The name comes from the file after a reload, so the write stored the new key in the tag file
    // and did not just change the cached copy.
    EXPECT_EQ(CurrCust.Tag.NameKey, "Baker,Robert");
}

TEST_F(CustomerStoreTest, LockedTagFileTriedFourTimesThenAsked) {
    WriteBytes("ZRCSTTAG.DAT", TagBytes(9, "A,B", ",", 0, ""));
    // Opened with a lock on reading and writing, this handle stands in for another user and makes
    // the load's own open fail until it is closed.
    files::File other = files::File::Open(Path("ZRCSTTAG.DAT"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    const double start = os::Now();
    // The first question is answered with OK, which starts another round of tries; the second is
    // answered with Cancel, and that ends the load with false and an empty cache.
    ui_.ExpectMsgBox("Customer tags file locked by another user.", ui::vbOK);
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Title, "Open failure");
        EXPECT_EQ(m.Buttons, ui::vbOKCancel);
        return ui::vbCancel;
    });
    EXPECT_FALSE(LoadCustomerTags());
    EXPECT_EQ(CustTagCount(), 0);
    // Now() counts in days, so the difference times 86400 is seconds. The limit is a little under
    // three seconds to leave room for rounding.
    EXPECT_GE((os::Now() - start) * 86400, 2.9); // three waits of a second before the first question

    // The lock is released while the question is open, so the try that follows OK finds the file
    // free and loads its one tag.
    ui_.ExpectMsgBox([&](const ui::Message&) {
        other.Close();
        return ui::vbOK;
    });
    EXPECT_TRUE(LoadCustomerTags());
    EXPECT_EQ(CustTagCount(), 1);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(CustomerStoreTest, SpouseListName) {
    // The list name is the part of the name key before the comma, followed by the whole spouse
    // key: "Miller" and ",Bob" give "Miller,Bob". A spouse with a last name of its own gives
    // "MillerSmith,Bob", with nothing between the two. Without a last name, or without a comma in
    // the name key, the result is empty.
    WriteBytes("ZRCSTTAG.DAT", TagBytes(1, "Miller,Anne", ",Bob", 0, "") +
                                   TagBytes(2, "Miller,Anne", "Smith,Bob", 0, "") +
                                   TagBytes(3, ",Anne", ",Bob", 0, "") +
                                   TagBytes(4, "Cher", ",Bob", 0, ""));
    LoadCustomerTags();
    EXPECT_EQ(GetCustTagName(0), "Miller,Bob");
    EXPECT_EQ(GetCustTagName(1), "MillerSmith,Bob");
    EXPECT_EQ(GetCustTagName(2), "");
    EXPECT_EQ(GetCustTagName(3), "");
}

// ---- Reading ----------------------------------------------------------------------------

TEST_F(CustomerStoreTest, ReadAlwaysReadsTheStoredRecord) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.Record.Firstname, "Anne");

    // Another workstation changes the record meanwhile; a read for an edit must see it.
    CustRec changed = CurrCust.Record;
    // The change goes into the file alone. The value set in memory below differs from both the old
    // and the new name, so a read that was skipped could not pass unnoticed.
    changed.Firstname = "Annie";
    std::string data = ReadBytes("ZRCSTDAT.DAT");
    data.replace(static_cast<size_t>(CurrCust.Tag.DataOffset), CustRecSize, EncodeCustRec(changed));
    WriteBytes("ZRCSTDAT.DAT", data);
    CurrCust.Record.Firstname = "edited in memory";
    ASSERT_TRUE(ReadCustomer());
    EXPECT_EQ(CurrCust.Record.Firstname, "Annie");
}

TEST_F(CustomerStoreTest, BadOffsetsShowTheirNumberAndReadNothing) {
    AddCustomer("Miller", "Anne"); // the data file holds 317 bytes
    // With one 317-byte record in the file, 0 is the one valid offset. 317 is the nearest wrong
    // one: it is a record boundary, but nothing is stored there.
    for (int32_t off : {-1, 317, 5000}) {
        SCOPED_TRACE(off);
        CurrCust.Tag.DataOffset = off;
        // A marker set before the read; a refused read must leave the record buffer as it was.
        CurrCust.Record.Lastname = "unchanged";
        ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(off), ui::vbOK);
        EXPECT_FALSE(ReadCustomer());
        EXPECT_EQ(CurrCust.Record.Lastname, "unchanged");
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// The record the tag names is cut short (a crash, a copy cut off): no customer, not a blank one.
TEST_F(CustomerStoreTest, ACutRecordIsRefusedAsABadOffsetAndKeepsTheCurrentOne) {
    const int32_t n = AddCustomer("Miller", "Anne");
    const int32_t m = AddCustomer("Baker", "Bob");
    // The file now ends at byte 517. Baker's record starts at 317, inside the file, but needs the
    // bytes up to 634, so checking the start of the record is not enough.
    const std::string data = ReadBytes("ZRCSTDAT.DAT").substr(0, CustRecSize + 200);
    WriteBytes("ZRCSTDAT.DAT", data);
    const std::string tags = ReadBytes("ZRCSTTAG.DAT");
    MakeCurrent(n);
    // Moves the tag on to Baker while the record is still Miller's. After the refusal below the
    // two belong to different customers, and a caller has to go by the return value.
    ASSERT_LT(FindCustTag(m), CustTagCount());
    ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(CustRecSize), ui::vbOK);
    EXPECT_FALSE(ReadCustomer());
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(CurrCust.Record.Lastname, "Miller");
    // A refused read repairs nothing: both files must keep their bytes.
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT"), data);
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT"), tags);
}

TEST_F(CustomerStoreTest, LockedDataFileOnReadAsksAndCancelKeepsTheRecord) {
    const int32_t n = AddCustomer("Miller", "Anne");
    // Sets the tag and does not read the record, so the read under test is the first to meet the
    // locked file.
    FindCustTag(n);
    CurrCust.Record = CustRec{};
    CurrCust.Record.Lastname = "unchanged";
    files::File other = files::File::Open(Path("ZRCSTDAT.DAT"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Customer data file locked by another user.\r\n"
                            "Click OK to try again, or CANCEL to exit.");
        EXPECT_EQ(m.Title, "ReadCustomer()");
        EXPECT_EQ(m.Buttons, ui::vbOKCancel | ui::vbExclamation);
        return ui::vbCancel;
    });
    EXPECT_FALSE(ReadCustomer());
    EXPECT_EQ(CurrCust.Record.Lastname, "unchanged");
}

// One open for a list of customers: each record as the file holds it when read (changed or
// appended after the open), the refusals of ReadCustomer, and the current customer untouched.
TEST_F(CustomerStoreTest, TheListReaderReadsEachRecordAsStoredAndLeavesTheCurrentOne) {
    const int32_t a = AddCustomer("Miller", "Anne");
    CustRecReader reader;
    const int32_t b = AddCustomer("Baker", "Bob");   // appended after the open
    MakeCurrent(a);
    CustRec changed = CurrCust.Record;
    changed.WorkPhone = "555-0199";
    std::string data = ReadBytes("ZRCSTDAT.DAT");
    // Miller was the first customer added, so the record starts at byte 0 of the data file.
    data.replace(0, CustRecSize, EncodeCustRec(changed));
    WriteBytes("ZRCSTDAT.DAT", data);

    CustRec rec;
    ASSERT_TRUE(reader.Read(CustTagCache[static_cast<size_t>(CustTagIndex(a))], rec));
    EXPECT_EQ(rec.WorkPhone, "555-0199");
    ASSERT_TRUE(reader.Read(CustTagCache[static_cast<size_t>(CustTagIndex(b))], rec));
    EXPECT_EQ(rec.Lastname, "Baker");
    // The reader fills the caller's record. The phone number changed in the file reaches CurrCust
    // only through a ReadCustomer.
    EXPECT_EQ(CurrCust.Record.WorkPhone, "");   // as read before, not the reader's

    WriteBytes("ZRCSTDAT.DAT", data.substr(0, CustRecSize + 200));   // Bob's record cut short
    // The file was cut to 517 bytes after the reader opened it, so 317, good a moment ago, is now
    // refused like an offset outside the file.
    for (int32_t off : {-1, static_cast<int32_t>(CustRecSize), 5000}) {
        SCOPED_TRACE(off);
        CustTagRec tag;
        tag.DataOffset = off;
        ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(off), ui::vbOK);
        EXPECT_FALSE(reader.Read(tag, rec));
        EXPECT_EQ(rec.Lastname, "Baker");
    }
    // Bob's record completed after the cut, as the next append leaves it: still no customer.
    std::string marked = data.substr(0, 2 * CustRecSize);
    // The file is a full 634 bytes again, so the length no longer gives the cut away. The mark in
    // the record's last bytes does, and the reader has to refuse the record for it.
    marked.replace(marked.size() - files::CutRecordMark.size(), files::CutRecordMark.size(), files::CutRecordMark);
    WriteBytes("ZRCSTDAT.DAT", marked);
    CustTagRec cut;
    cut.DataOffset = static_cast<int32_t>(CustRecSize);
    ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(CustRecSize), ui::vbOK);
    EXPECT_FALSE(reader.Read(cut, rec));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(CustomerStoreTest, TheListReaderAsksOnceAboutAHeldFileAndAfterCancelReadsNothing) {
    const int32_t n = AddCustomer("Miller", "Anne");
    files::File other = files::File::Open(Path("ZRCSTDAT.DAT"), files::Mode::Binary, files::Access::Read,
                                          files::Lock::ReadWrite);
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "Customer data file locked by another user.\r\nClick OK to try again, or CANCEL to exit.");
        EXPECT_EQ(m.Title, "ReadCustomer()");
        return ui::vbCancel;
    });
    // The question comes up while the reader is being constructed, since that is where it opens
    // the file.
    CustRecReader reader;
    other.Close();
    CustRec rec;
    // The file is free again by now, but the reader keeps to the Cancel: both reads return false,
    // and no further question is scripted. To try again a caller needs a new reader.
    EXPECT_FALSE(reader.Read(CustTagCache[static_cast<size_t>(CustTagIndex(n))], rec));
    EXPECT_FALSE(reader.Read(CustTagCache[static_cast<size_t>(CustTagIndex(n))], rec));
    EXPECT_EQ(ui_.Leftover(), "");
}

// ---- New customers and writing ----------------------------------------------------------

TEST_F(CustomerStoreTest, NewCustomerTakesItsNumberFromSysRec) {
    InitCustRec();
    // Copied because the next InitCustRec overwrites CurrCust.Record.
    const CustRec first = CurrCust.Record;
    InitCustRec();
    EXPECT_EQ(first.CustomerNumber, 100);
    EXPECT_EQ(CurrCust.Record.CustomerNumber, 101); // two numbers used up, none written
    // Fetches the system record afresh, so the count checked next is the stored one: 100 and 101
    // were handed out, and 102 is next.
    common::GetSysRec(false);
    EXPECT_EQ(common::SysRec.next_customer_number, 102);
    EXPECT_EQ(first.City, "Springfield");
    EXPECT_EQ(first.State, "IL");
    EXPECT_EQ(first.PricingLevel, 3);
    // A customer's date is kept as a day number: today's serial plus DayNumberBase.
    EXPECT_EQ(first.Date, os::Today() + common::DayNumberBase);
    // -1 marks a customer without vehicles. 0 could not serve, being the offset of the first
    // record in the vehicle file.
    EXPECT_EQ(first.FirstVehicle, -1);
    EXPECT_EQ(first.Lastname, "");
    EXPECT_EQ(CurrCust.EmailAddress, "");
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT"), "");
}

TEST_F(CustomerStoreTest, NewCustomersAppendAndEditsRewriteInPlace) {
    const int32_t a = AddCustomer("Miller", "Anne");
    const int32_t b = AddCustomer("Baker", "Bob");
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT").size(), 2 * CustTagRecSize);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT").size(), 2 * CustRecSize);

    MakeCurrent(a);
    CurrCust.Record.HomePhone = "555-0101";
    CurrCust.Record.Spouse = "Al";
    ASSERT_TRUE(WriteCustomer());
    const std::string tags = ReadBytes("ZRCSTTAG.DAT");
    const std::string data = ReadBytes("ZRCSTDAT.DAT");
    ASSERT_EQ(tags.size(), 2 * CustTagRecSize);
    ASSERT_EQ(data.size(), 2 * CustRecSize);
    // The edit rebuilds the tag from the record: the spouse key becomes ",Al" and the phone is
    // copied in. The slot and the data offset 0 stay, so neither file has grown.
    EXPECT_EQ(tags.substr(0, CustTagRecSize), TagBytes(a, "Miller,Anne", ",Al", 0, "555-0101"));
    EXPECT_EQ(tags.substr(CustTagRecSize), TagBytes(b, "Baker,Bob", ",", 317, ""));
    EXPECT_EQ(DecodeCustRec(data.substr(0, CustRecSize)).HomePhone, "555-0101");
    EXPECT_EQ(DecodeCustRec(data.substr(CustRecSize)).Lastname, "Baker");
}

// Both files cut mid-record, as a crash or a copy cut short leaves them.
TEST_F(CustomerStoreTest, CutFilesAreReadAsWholeRecordsAndAppendsKeepToTheBoundaries) {
    const int32_t a = AddCustomer("Miller", "Anne");
    // Leaves 40 bytes of a 96-byte tag and 100 bytes of a 317-byte record behind the one whole
    // customer.
    WriteBytes("ZRCSTTAG.DAT", ReadBytes("ZRCSTTAG.DAT") + TagBytes(77, "Cut,Off", ",", 317, "").substr(0, 40));
    WriteBytes("ZRCSTDAT.DAT", ReadBytes("ZRCSTDAT.DAT") + std::string(100, 'x'));
    ResetCustomerState();
    ASSERT_TRUE(LoadCustomerTags());
    EXPECT_EQ(CustTagCount(), 1);
    EXPECT_EQ(FindCustTag(77), CustTagCount());

    const int32_t b = AddCustomer("Baker", "Bob");
    const std::string tags = ReadBytes("ZRCSTTAG.DAT");
    const std::string data = ReadBytes("ZRCSTDAT.DAT");
    // The new tag takes the place of the 40 cut bytes and starts at 96, the next whole boundary,
    // which makes two records in all.
    ASSERT_EQ(tags.size(), 2 * CustTagRecSize);
    EXPECT_EQ(tags.substr(CustTagRecSize), TagBytes(b, "Baker,Bob", ",", 2 * 317, ""));
    // In the data file the cut piece is kept and filled up to a full record, so the new customer
    // starts at 634 and not at 317. Starting at byte 417 would put it off the 317-byte grid.
    ASSERT_EQ(data.size(), 3 * CustRecSize);
    EXPECT_EQ(data.substr(CustRecSize, 100), std::string(100, 'x'));
    ResetCustomerState();
    ASSERT_TRUE(LoadCustomerTags());
    MakeCurrent(a);
    EXPECT_EQ(CurrCust.Record.Lastname, "Miller");
    MakeCurrent(b);
    EXPECT_EQ(CurrCust.Record.Lastname, "Baker");
}

TEST_F(CustomerStoreTest, WritingGoesToTheTagsOwnRecordPastAFreeSlot) {
    // A free slot before the last tag: cache index and record number differ.
    WriteBytes("ZRCSTTAG.DAT", TagBytes(7, "Old,One", ",", 0, "") + std::string(CustTagRecSize, '\0') +
                                   TagBytes(8, "Old,Two", ",", 317, ""));
    CustRec seven, eight;
    seven.CustomerNumber = 7;
    seven.Lastname = "Old";
    eight.CustomerNumber = 8;
    eight.Lastname = "Old";
    WriteBytes("ZRCSTDAT.DAT", EncodeCustRec(seven) + EncodeCustRec(eight));
    LoadCustomerTags();
    // Number 8 is at cache index 1 but in record 3 of the file. A write that worked out its place
    // from the index would land in the free slot, which is why that slot is compared below.
    MakeCurrent(8);
    CurrCust.Record.Firstname = "Two again";
    ASSERT_TRUE(WriteCustomer());
    const std::string tags = ReadBytes("ZRCSTTAG.DAT");
    EXPECT_EQ(tags.substr(CustTagRecSize, CustTagRecSize), std::string(CustTagRecSize, '\0'));
    // The key is built anew from the record's last and first name; the stored record had no first
    // name, so the earlier "Old,Two" came from the tag alone.
    EXPECT_EQ(DecodeCustTag(tags.substr(2 * CustTagRecSize)).NameKey, "Old,Two again");
    EXPECT_EQ(DecodeCustTag(tags.substr(0, CustTagRecSize)).NameKey, "Old,One");
}

TEST_F(CustomerStoreTest, NewCustomerLandsAfterTagsOtherCopiesAdded) {
    const int32_t a = AddCustomer("Miller", "Anne");
    // Another copy appends a customer; this copy's cache does not know it.
    CustRec other;
    other.CustomerNumber = 555;
    other.Lastname = "Other";
    std::string data = ReadBytes("ZRCSTDAT.DAT") + EncodeCustRec(other);
    WriteBytes("ZRCSTDAT.DAT", data);
    // The tag and the data record of number 555 both sit where this copy's cache would expect its
    // own next customer.
    WriteBytes("ZRCSTTAG.DAT", ReadBytes("ZRCSTTAG.DAT") + TagBytes(555, "Other,", ",", 317, ""));

    const int32_t b = AddCustomer("Baker", "Bob");
    const std::string tags = ReadBytes("ZRCSTTAG.DAT");
    ASSERT_EQ(tags.size(), 3 * CustTagRecSize);
    EXPECT_EQ(DecodeCustTag(tags.substr(CustTagRecSize, CustTagRecSize)).CustomerNumber, 555);
    const CustTagRec third = DecodeCustTag(tags.substr(2 * CustTagRecSize));
    EXPECT_EQ(third.CustomerNumber, b);
    // Both places are taken from the files as they are at the time of the write: the third tag
    // slot, and 634 in the data file behind the other copy's record.
    EXPECT_EQ(third.DataOffset, 2 * 317);
    EXPECT_EQ(DecodeCustRec(ReadBytes("ZRCSTDAT.DAT").substr(2 * CustRecSize)).Lastname, "Baker");
    // The cache follows the file, so later writes of either go to their own slots.
    ASSERT_EQ(CustTagCount(), 3);
    EXPECT_EQ(CustTagCache[1].CustomerNumber, 555);
    EXPECT_EQ(CustTagCache[2].RecordNumber, 3);
    MakeCurrent(a);
    EXPECT_EQ(CurrCust.Record.Lastname, "Miller");
}

TEST_F(CustomerStoreTest, CancelledWritesWriteNothingAndSayNo) {
    const int32_t a = AddCustomer("Miller", "Anne");
    const std::string tagsBefore = ReadBytes("ZRCSTTAG.DAT");
    const std::string dataBefore = ReadBytes("ZRCSTDAT.DAT");
    struct Case {
        const char* file;
        const char* prompt;
    };
    for (const Case& c : {Case{"ZRCSTTAG.DAT", "Customer tags file locked by another user.\r\n"
                                               "Click OK to try again, or CANCEL to exit."},
                          Case{"ZRCSTDAT.DAT", "Customer data file locked by another user.\r\n"
                                               "Click OK to try again, or CANCEL to exit."}}) {
        SCOPED_TRACE(c.file);
        // The holder denies others writing but not reading, so MakeCurrent still works and the
        // refusal comes when WriteCustomer opens the file.
        files::File other = files::File::Open(Path(c.file), files::Mode::Binary,
                                              files::Access::Write, files::Lock::Write);
        MakeCurrent(a);
        CurrCust.Record.Firstname = "Changed";
        ui_.ExpectMsgBox([&](const ui::Message& m) {
            EXPECT_EQ(m.Prompt, c.prompt);
            EXPECT_EQ(m.Title, "WriteCustomer()");
            return ui::vbCancel;
        });
        EXPECT_FALSE(WriteCustomer());
        // The same lock is tried with a new customer, since appending must back out on Cancel just
        // as rewriting does.
        InitCustRec();
        ui_.ExpectMsgBox(c.prompt, ui::vbCancel);
        EXPECT_FALSE(WriteCustomer()) << "a new customer";
    }
    ui_.ClearMessages();
    // Both files are compared whichever of them was locked: a Cancel over the data file must not
    // leave a changed tag behind, nor the other way round.
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT"), tagsBefore);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT"), dataBefore);
    EXPECT_EQ(CustTagCount(), 1);
    // The cache is unchanged too. Had it taken the name "Changed" from the refused write, lists
    // would show something the file does not hold.
    EXPECT_EQ(CustTagCache[0].NameKey, "Miller,Anne");
}

TEST_F(CustomerStoreTest, OkAtTheLockedMessageWritesOnceTheFileIsFree) {
    const int32_t a = AddCustomer("Miller", "Anne");
    // Held by pointer so that the message handler can close the file with reset() while the
    // question is open.
    auto other = std::make_unique<files::File>(files::File::Open(
        Path("ZRCSTDAT.DAT"), files::Mode::Binary, files::Access::Write, files::Lock::Write));
    MakeCurrent(a);
    CurrCust.Record.Firstname = "Annie";
    ui_.ExpectMsgBox([&](const ui::Message&) {
        other.reset();
        return ui::vbOK;
    });
    EXPECT_TRUE(WriteCustomer());
    MakeCurrent(a);
    EXPECT_EQ(CurrCust.Record.Firstname, "Annie");
}

TEST_F(CustomerStoreTest, CancelledReloadNeverWritesOverAnotherTag) {
    AddCustomer("Miller", "Anne");
    const std::string tagsBefore = ReadBytes("ZRCSTTAG.DAT");
    ResetCustomerState(); // an empty cache: the customer is looked for in the file
    // 999 is in neither the cache nor the file. With the reload cancelled the write cannot know
    // that, so it has to give up and must not pick a slot from the empty cache.
    CurrCust.Record.CustomerNumber = 999;
    CurrCust.Record.Lastname = "Nobody";
    files::File other = files::File::Open(Path("ZRCSTTAG.DAT"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    ui_.ExpectMsgBox("Customer tags file locked by another user.", ui::vbCancel);
    EXPECT_FALSE(WriteCustomer());
    other.Close();
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT"), tagsBefore);
}

// ---- E-mail addresses -------------------------------------------------------------------

TEST_F(CustomerStoreTest, EmailAddressesLiveInTheDatabase) {
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    InitCustRec();
    CurrCust.Record.Lastname = "O'Brien";
    // The apostrophes and the statement text are part of the address and have to come back
    // character for character, with the table still there.
    CurrCust.EmailAddress = "o'brien@example.com'; drop table Customers; --";
    ASSERT_TRUE(WriteCustomer());
    const int32_t n = CurrCust.Record.CustomerNumber;

    // Empties the current customer so that the address checked next can only have come from the
    // database.
    CurrCust = CurrCustRec{};
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.EmailAddress, "o'brien@example.com'; drop table Customers; --");

    CurrCust.EmailAddress = "new@example.com";
    ASSERT_TRUE(WriteCustomer());
    data::Recordset rows = common::de2().Conn().Execute("select * from Customers");
    // The second write has to replace the customer's row; one that inserted again would leave two.
    EXPECT_EQ(rows.RecordCount(), 1);

    // A record written without its address ever read (a path that carries none) keeps
    // the stored one; an address read and then cleared is removed.
    const CustRec record = CurrCust.Record;
    CurrCust = CurrCustRec{};
    ResetCustomerState();
    LoadCustomerTags();
    FindCustTag(n);
    // The record is put in place without ReadCustomer, so no address has been read for this
    // customer. The empty EmailAddress therefore means "unknown" and must not delete the stored
    // one.
    CurrCust.Record = record;
    ASSERT_TRUE(WriteCustomer());
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.EmailAddress, "new@example.com");
    // Here MakeCurrent has read the address first, so the same empty text means the user cleared
    // it, and the row goes.
    CurrCust.EmailAddress.clear();
    ASSERT_TRUE(WriteCustomer());
    MakeCurrent(n);
    EXPECT_EQ(CurrCust.EmailAddress, "");
    EXPECT_EQ(common::de2().Conn().Execute("select * from Customers").RecordCount(), 0);
}

TEST_F(CustomerStoreTest, WithoutTheDatabaseAddressesAreEmptyAndDropped) {
    InitCustRec();
    CurrCust.EmailAddress = "typed@example.com";
    // The database has not been opened in this test. The customer is still written and the write
    // reports success; the address alone is not kept.
    ASSERT_TRUE(WriteCustomer());
    MakeCurrent(CurrCust.Record.CustomerNumber);
    EXPECT_EQ(CurrCust.EmailAddress, "");
}

// ---- Vehicle dates and the customer list -----------------------------------------------

class CustomerListTest : public CustomerStoreTest {
protected:
    // A vehicle of the current customer, dated `date`, through the vehicle store.
    void AddVehicle(int32_t date) {
        // SaveVehicle links the vehicle to the current customer, so a customer has to be made
        // current before the call. The ASSERT leaves just this helper when it fails; the calling
        // test goes on.
        Vehicles::InitVehRec();
        Vehicles::CurrVeh.Date = date;
        ASSERT_TRUE(Vehicles::SaveVehicle());
    }
};

TEST_F(CustomerListTest, VehicleDateIsTheNewestBelowAMillion) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    // No vehicles yet, so the answer is -1.
    EXPECT_EQ(GetCustVehicleDate(-1), -1);
    // 1000000 is the highest date but is not below a million and is passed over; 738000 was added
    // last, so the answer is neither the plain maximum nor the latest addition.
    AddVehicle(739000);
    AddVehicle(1000000);
    AddVehicle(738000);
    // Marks the current vehicle and its offset: the walk reads other vehicles and must leave both
    // as it found them.
    Vehicles::CurrVeh.Make = "kept";
    Vehicles::CurrVehOffset = 12345;
    EXPECT_EQ(GetCustVehicleDate(-1), 739000);
    EXPECT_EQ(Vehicles::CurrVeh.Make, "kept");
    EXPECT_EQ(Vehicles::CurrVehOffset, 12345);
}

TEST_F(CustomerListTest, ChainWalkEndsOnACycleOrALinkPastTheEnd) {
    const int32_t n = AddCustomer("Miller", "Anne");
    MakeCurrent(n);
    AddVehicle(739000);
    AddVehicle(739005);
    // The head's next link made to point at the head itself: a cycle.
    std::string veh = ReadBytes("ZRVEHICL.DAT");
    // The link to the next vehicle is the last four bytes of the 397-byte record, at 393. The
    // second vehicle, the head of the chain, starts at 397, so its link lies at 790; the value 397
    // makes it point to itself.
    basic::PutI32(veh, 397 + 393, 397);
    WriteBytes("ZRVEHICL.DAT", veh);
    EXPECT_EQ(GetCustVehicleDate(-1), 739005);
    // 397 * 50 = 19850 is far past the 794 bytes of the file. The walk ends there and keeps the
    // date already found at the head.
    basic::PutI32(veh, 397 + 393, 397 * 50);
    WriteBytes("ZRVEHICL.DAT", veh);
    EXPECT_EQ(GetCustVehicleDate(-1), 739005);
}

TEST_F(CustomerListTest, ListHasOneRowPerCustomerAndRestoresTheCurrentOne) {
    common::OpenDatabase();
    const int32_t a = AddCustomer("Miller", "Anne");
    MakeCurrent(a);
    CurrCust.Record.SpouseLastname = "Smith";
    CurrCust.Record.TaxIDNumber = "EX-1";
    CurrCust.EmailAddress = "anne@example.com";
    ASSERT_TRUE(WriteCustomer());
    // Given as a day number; the list takes DayNumberBase off again and shows the serial 45000.
    AddVehicle(common::DayNumberBase + 45000);
    InitCustRec();
    CurrCust.Record.Lastname = "Baker";
    // 0 stands for no date and has to turn into Null in the list, not into a date at the start of
    // the calendar.
    CurrCust.Record.Date = 0;
    ASSERT_TRUE(WriteCustomer());
    const int32_t b = CurrCust.Record.CustomerNumber;

    LoadCustomerRecordset();
    EXPECT_TRUE(CustListLoaded);
    // Building the list goes through the other customers as well, so the one being worked on, the
    // second, has to be current again afterwards.
    EXPECT_EQ(CurrCust.Record.CustomerNumber, b);
    data::Recordset& rs = CustListRs;
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    // Miller comes before Baker, so the rows are not sorted by name.
    EXPECT_EQ(rs["Number"].Long(), a);
    EXPECT_EQ(rs["Lastname"].Text(), "Miller");
    EXPECT_EQ(rs["SpouseLast"].Text(), "Smith                ");   // fixed-length: padded to 21
    EXPECT_EQ(rs["City"].Text(), "Springfield");
    EXPECT_EQ(rs["tax_id_number"].Text(), "EX-1");
    EXPECT_EQ(rs["pricing_level"].Long(), 3);
    EXPECT_EQ(rs["email"].Text(), "anne@example.com");
    EXPECT_EQ(rs["Date"].DateSerial(), os::Today());
    EXPECT_EQ(rs["VehicleDate"].DateSerial(), 45000);
    rs.MoveNext();
    EXPECT_EQ(rs["Lastname"].Text(), "Baker");
    EXPECT_TRUE(rs["Date"].IsNull());
    // A customer without vehicles has Null here, while the missing e-mail address is an empty
    // text.
    EXPECT_TRUE(rs["VehicleDate"].IsNull());
    EXPECT_EQ(rs["email"].Text(), "");
}

// ---- Two workstations at once -----------------------------------------------------------

// Runs `body` in two child processes at once; each must end with 0.
void InTwoProcesses(const std::function<int(int child)>& body) {
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        // The child starts with a copy of this process's memory, caches and open files included,
        // which is why it resets the customer and vehicle state and loads the tags itself before
        // the body runs.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                os::UseSystemClock(); // the short retry pauses really wait for the other copy
                common::LogFileNum = -1;
                ResetCustomerState();
                Vehicles::ResetVehicleState();
                LoadCustomerTags();
                code = body(c);
            } catch (...) {
                // An exception must not leave the child's branch, or the child would carry on with
                // the parent's test. 9 differs from the codes the bodies return for their own
                // failures.
                code = 9;
            }
            // _exit ends the child at once, without the fixture's cleanup or exit handlers, which
            // belong to the parent.
            _exit(code);
        }
        children.push_back(pid);
    }
    // Waits after both have been started, so that they really overlap. Checks made in a child do
    // not reach the parent's test result; its exit code is what counts, and a child ended by a
    // signal fails WIFEXITED.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(CustomerStoreTest, TwoProcessesAddingCustomersAtOnceKeepEveryOne) {
    constexpr int PerChild = 80;
    InTwoProcesses([](int c) {
        for (int k = 0; k < PerChild; ++k) {
            InitCustRec();
            CurrCust.Record.Lastname = "Child" + std::to_string(c);
            CurrCust.Record.Firstname = std::to_string(k);
            // The body reports by return code, 1 for a refused write, because it runs in the
            // child.
            if (!WriteCustomer()) return 1;
        }
        return 0;
    });
    ASSERT_TRUE(LoadCustomerTags());
    ASSERT_EQ(CustTagCount(), 2 * PerChild);
    // 160 tags and 160 records with nothing between them: no slot was skipped and none was used
    // twice.
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT").size(), 2 * PerChild * CustTagRecSize);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.DAT").size(), 2 * PerChild * CustRecSize);
    std::set<std::string> names;
    for (const CustTagRec& t : CustTagCache) {
        // ReadCustomer finds the record through CurrCust.Tag, so setting the tag is enough here. A
        // tag pointing to the other process's record would show as a different number or name.
        CurrCust.Tag = t;
        ASSERT_TRUE(ReadCustomer());
        EXPECT_EQ(CurrCust.Record.CustomerNumber, t.CustomerNumber);
        EXPECT_EQ(NameKeyOf(CurrCust.Record), t.NameKey);
        names.insert(t.NameKey.Str());
    }
    // The names differ by child and counter, so 160 distinct ones mean that no customer was
    // overwritten.
    EXPECT_EQ(names.size(), static_cast<size_t>(2 * PerChild));
}

// Each child process adds customers and gives every one a vehicle, and also adds vehicles
// to one customer both share; afterwards every customer and every vehicle must be there.
TEST_F(CustomerListTest, TwoProcessesAddingAtOnceLoseNothing) {
    const int32_t shared = AddCustomer("Shared", "Owner");
    constexpr int PerChild = 25;
    InTwoProcesses([shared](int c) {
        for (int k = 0; k < PerChild; ++k) {
            InitCustRec();
            CurrCust.Record.Lastname = "Child" + std::to_string(c);
            CurrCust.Record.Firstname = std::to_string(k);
            if (!WriteCustomer()) return 1;
            Vehicles::InitVehRec();
            Vehicles::CurrVeh.Make = "Own" + std::to_string(c);
            Vehicles::CurrVeh.Model = std::to_string(k);
            if (!Vehicles::SaveVehicle()) return 2;
            // Goes back to the shared customer and reads it anew, since the other process may have
            // put a vehicle on its chain in the meantime.
            if (FindCustTag(shared) == CustTagCount() || !ReadCustomer()) return 3;
            Vehicles::InitVehRec();
            Vehicles::CurrVeh.Make = "Shared" + std::to_string(c);
            Vehicles::CurrVeh.Model = std::to_string(k);
            if (!Vehicles::SaveVehicle()) return 4;
        }
        return 0;
    });

    ASSERT_TRUE(LoadCustomerTags());
    // The shared customer plus 25 from each child: 51.
    ASSERT_EQ(CustTagCount(), 1 + 2 * PerChild);
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (const CustTagRec& t : CustTagCache) {
        numbers.insert(t.CustomerNumber);
        names.insert(t.NameKey.Str());
    }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(1 + 2 * PerChild));
    EXPECT_EQ(names.size(), static_cast<size_t>(1 + 2 * PerChild));

    // Every child customer's record agrees with its tag and owns exactly its one vehicle.
    int fp = Vehicles::OpenVehicleForRead();
    std::multiset<std::string> sharedVehicles;
    for (int32_t i = 0; i < CustTagCount(); ++i) {
        CurrCust.Tag = CustTagCache[static_cast<size_t>(i)];
        ASSERT_TRUE(ReadCustomer());
        EXPECT_EQ(CurrCust.Record.CustomerNumber, CurrCust.Tag.CustomerNumber);
        EXPECT_EQ(NameKeyOf(CurrCust.Record), CurrCust.Tag.NameKey);
        int chain = 0;
        // The bound ends the walk if the links form a ring. The longest correct chain has 50
        // vehicles, so a ring stops at 51 and fails the count below.
        for (int32_t off = CurrCust.Record.FirstVehicle; off != -1 && chain <= 2 * PerChild; ++chain) {
            ASSERT_TRUE(Vehicles::ReadVehicle(off, fp));
            if (CurrCust.Record.CustomerNumber == shared) {
                sharedVehicles.insert(Vehicles::CurrVeh.Make + "/" + Vehicles::CurrVeh.Model);
            } else {
                // Dropping the five letters of "Child" leaves the child's number: customer
                // "Child1" must own a vehicle of make "Own1", with the counter as its model.
                EXPECT_EQ(Vehicles::CurrVeh.Make, "Own" + CurrCust.Record.Lastname.substr(5));
                EXPECT_EQ(Vehicles::CurrVeh.Model, CurrCust.Record.Firstname);
            }
            off = Vehicles::CurrVeh.NextVehicle;
        }
        EXPECT_EQ(chain, CurrCust.Record.CustomerNumber == shared ? 2 * PerChild : 1);
    }
    common::CloseFile(fp);
    // The shared chain has 50 links, and as a set it still has 50 entries, so no vehicle is
    // missing with another linked twice in its place.
    EXPECT_EQ(std::set<std::string>(sharedVehicles.begin(), sharedVehicles.end()).size(),
              static_cast<size_t>(2 * PerChild));
    // Two children times 25 rounds times two vehicles is 100 records of 397 bytes.
    EXPECT_EQ(ReadBytes("ZRVEHICL.DAT").size(), static_cast<size_t>(4 * PerChild * 397));
}

} // namespace
} // namespace Customers::test

namespace Customers::test {
namespace {

// Every control byte a box takes (all but CR, LF and NUL) in a customer's name and address
// is kept by the record and read back as typed, and goes into the customer's next order.
TEST_F(CustomerStoreTest, ControlBytesTypedInANameAreKeptAndReadBack) {
    for (int control = 1; control < 32; ++control) {
        if (control == '\r' || control == '\n') continue;
        SCOPED_TRACE(control);
        const std::string c(1, static_cast<char>(control));
        InitCustRec();
        // The byte is tried in the middle, at the start and at the end of a text, because trimming
        // works on the ends: blanks go there, but a tab typed at the end of the address has to
        // stay.
        CurrCust.Record.Lastname = "Sm" + c + "th";
        CurrCust.Record.Firstname = c + "Jo";
        CurrCust.Record.Address = "1 Elm" + c;
        ASSERT_TRUE(WriteCustomer());
        const int32_t number = CurrCust.Record.CustomerNumber;
        // Cleared so that the texts compared below come from the file and not from what was typed.
        CurrCust = {};
        MakeCurrent(number);
        EXPECT_EQ(common::TrimNull(CurrCust.Record.Lastname), "Sm" + c + "th");
        EXPECT_EQ(common::TrimNull(CurrCust.Record.Firstname), c + "Jo");
        EXPECT_EQ(common::TrimNull(CurrCust.Record.Address), "1 Elm" + c);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// While a customer is written other stations read both files, and none writes either: a
// new customer's tag slot and data offset are its own.
TEST_F(CustomerStoreTest, WhileACustomerIsWrittenOthersReadButNoneWrites) {
    AddCustomer("Miller", "Anne");
    // Runs twice: opening for reading and writing is expected to be refused during the write,
    // giving 1, and opening for reading alone is not, giving 0.
    for (const auto& [access, refusedWant] : {std::pair{files::Access::ReadWrite, 1}, std::pair{files::Access::Read, 0}}) {
        SCOPED_TRACE(refusedWant);
        const testsupport::RefusedWhileWritten refused(common::DataDir, {CustTagFileName, CustDataFileName}, access,
                                                       files::Lock::Shared);
        // The write that is watched. A different name per run keeps the two customers apart.
        AddCustomer(refusedWant ? "Baker" : "Carter", "Bob");
        EXPECT_EQ(refused[CustTagFileName], refusedWant);
        EXPECT_EQ(refused[CustDataFileName], refusedWant);
    }
    // Both writes went through while the files were being tried from elsewhere: three customers,
    // three tags.
    EXPECT_EQ(ReadBytes("ZRCSTTAG.DAT").size(), 3 * CustTagRecSize);
}

} // namespace
} // namespace Customers::test
