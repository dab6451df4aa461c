// The part list's rows: filters, sorts and the cursor as the part windows use them.
#include "inventory/PartsRs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "stores/Inventory.h"
#include "testing/ErrorOf.h"

using namespace inventory;
using testsupport::ErrorOf;

namespace {

// A part in the tag cache, and its row.
PartRow Row(const std::string& part, const std::string& desc, int32_t index, const std::string& stocked = "1") {
    Inventory::InvTagRec t;
    t.StockNumber = part;
    t.Description = desc;
    t.Tag = index * 344;
    t.IsStocked = stocked == "1" ? 1 : 0;
    t.Pricing3 = 1000 + index;
    EXPECT_EQ(Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), index * 128), index);
    PartRow r;
    r.Index = index;
    SetSortKey(r, part);
    return r;
}

std::vector<std::string> Parts(PartsRecordset& rs) {
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out.push_back(rs["Part"].Text());
    return out;
}

class PartsRsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Inventory::ResetInventoryState();
        rs.Create(true);
        rs.AppendLoaded(Row("B-200", "Oil filter", 0));
        rs.AppendLoaded(Row("A-100", "AIR FILTER", 1, "0"));
        rs.AppendLoaded(Row("O'RING", "O'ring 12mm", 2));
        rs.AppendLoaded(Row("C-300", "Brake pad", 3, "0"));
        rs.CommitBatch();
    }
    void TearDown() override { Inventory::ResetInventoryState(); }
    PartsRecordset rs;
};

TEST_F(PartsRsTest, FiltersInUseSelectTheRowsTheyName) {
    struct Case {
        std::string filter;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {"B-200", "A-100", "O'RING", "C-300"}},
        {"0", {"B-200", "A-100", "O'RING", "C-300"}},
        {"Part = 'A-100'", {"A-100"}},
        {"Part='a-100'", {"A-100"}},   // letter case does not count
        {"Part = 'A-100   '", {"A-100"}},   // nor trailing blanks
        {data::Criteria("Description", "like", "*FILTER*"), {"B-200", "A-100"}},
        {data::Criteria("Part", "like", "*'R*"), {"O'RING"}},   // a quote searched literally
        {"IsStocked='1' and " + data::Criteria("Description", "like", "*filter*"), {"B-200"}},
        {"IsStocked='0'", {"A-100", "C-300"}},
        {"Tag=688", {"O'RING"}},
        {"[Tag] = 344 AND [Part] like 'A*'", {"A-100"}},
        {"Part like '*'", {"B-200", "A-100", "O'RING", "C-300"}},
        // A character in brackets stands for itself, as in every filter's like.
        {"Part like 'A[-]1*'", {"A-100"}},
        {data::Criteria("Part", "like", "%" + data::LikeLiteral("-") + "%"), {"B-200", "A-100", "C-300"}},
        {"Part like '*[*]*'", {}},
        {"Part <> 'B-200'", {"A-100", "O'RING", "C-300"}},
    };
    for (const Case& c : cases) {
        rs.SetFilter(c.filter);
        EXPECT_EQ(Parts(rs), c.parts) << c.filter;
    }
}

TEST_F(PartsRsTest, SettingAFilterMakesItsFirstRowCurrentAndReadsBack) {
    rs.SetFilter(data::Criteria("Description", "like", "*filter*"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs["Part"].Text(), "B-200");
    EXPECT_EQ(rs.Filter(), "[Description] like '*filter*'");
    rs.SetFilter("Part = 'NONE'");
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.SetFilter("");
    EXPECT_EQ(rs.Filter(), "");
}

TEST_F(PartsRsTest, BadCriteriaAndUnknownFieldsRaiseTheRecordsetErrors) {
    EXPECT_EQ(ErrorOf([&] { rs.SetFilter("Part = 'A"); }), data::ErrArgumentsWrong);
    EXPECT_EQ(ErrorOf([&] { rs.SetFilter("Part ~ 'A'"); }), data::ErrArgumentsWrong);
    EXPECT_EQ(ErrorOf([&] { rs.SetFilter("Part = 'A' or Part = 'B'"); }), data::ErrArgumentsWrong);
    EXPECT_EQ(ErrorOf([&] { rs.SetFilter("Price = 1"); }), data::ErrItemNotFound);
    EXPECT_EQ(ErrorOf([&] { rs.SetSort("Part UP"); }), data::ErrArgumentsWrong);
    PartsRecordset plain;
    plain.Create(false);
    EXPECT_EQ(plain.FieldCount(), 12);
    EXPECT_EQ(plain.FieldIndex("IsStocked"), -1);
    EXPECT_EQ(ErrorOf([&] { plain.SetFilter("IsStocked='1'"); }), data::ErrItemNotFound);
}

TEST_F(PartsRsTest, SortsAreStableAndIgnoreLetterCase) {
    rs.AppendLoaded(Row("a-100", "second a-100", 4));
    rs.SetSort("Part");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"A-100", "a-100", "B-200", "C-300", "O'RING"}));
    rs.SetSort("Part DESC");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"O'RING", "C-300", "B-200", "A-100", "a-100"}));
    EXPECT_EQ(rs.Sort(), "Part DESC");
    rs.SetSort("Description");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"A-100", "C-300", "O'RING", "B-200", "a-100"}));
    // A sort keeps the filter.
    rs.SetFilter(data::Criteria("Part", "like", "*-*"));
    rs.SetSort("Description DESC");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"a-100", "B-200", "C-300", "A-100"}));
}

TEST_F(PartsRsTest, CursorStopsAtBothEnds) {
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(ErrorOf([&] { rs.MovePrevious(); }), data::ErrNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { (void)rs["Part"].Text(); }), data::ErrNoCurrentRecord);
    rs.Move(100);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.AbsolutePosition(), -3);
    EXPECT_EQ(ErrorOf([&] { rs.SetAbsolutePosition(5); }), data::ErrArgumentsWrong);
    rs.SetAbsolutePosition(4);
    EXPECT_EQ(rs["Index"].Long(), 3);
}

TEST_F(PartsRsTest, ANewRowJoinsTheViewWhateverTheFilterAndBecomesCurrent) {
    rs.SetFilter("Part = 'A-100'");
    rs.AddNew(Row("Z-900", "New part", 4));
    EXPECT_EQ(rs["Part"].Text(), "Z-900");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"A-100", "Z-900"}));
    rs.SetFilter(rs.Filter());   // applied again, the filter drops it
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"A-100"}));
}

TEST_F(PartsRsTest, FieldsReadThePartsCacheEntryAndOnlyTheKeyIsWritten) {
    rs.SetFilter("Part = 'A-100'");
    EXPECT_EQ(rs["Retail"].Text(), "  10.01");
    EXPECT_EQ(rs["Tag"].Long(), 344);
    EXPECT_EQ(rs["Offset"].Long(), 128);
    // A part written anew shows in its row at once.
    Inventory::InvTagRec t = Inventory::InvTagCache[1];
    t.Pricing3 = 1234567;
    t.InStock = -5;
    Inventory::InvTagCache.Set(1, t);
    // A price wider than its seven characters keeps every digit, and so does a count.
    EXPECT_EQ(rs["Retail"].Text(), "12345.67");
    EXPECT_EQ(rs["Qty"].Text(), "   -5");
    t.Pricing3 = 12345678;
    t.InStock = -32768;
    Inventory::InvTagCache.Set(1, t);
    EXPECT_EQ(rs["Retail"].Text(), "123456.78");
    EXPECT_EQ(rs["Qty"].Text(), "-32768");
    EXPECT_EQ(ErrorOf([&] { rs["Part"] = "A-101"; }), data::ErrNotAllowed);
    EXPECT_EQ(ErrorOf([&] { rs["SortKey"] = std::string(22, 'K'); }), data::ErrMultipleStep);
    rs["SortKey"] = "ZZZ";
    rs.SetFilter("");
    rs.SetSort("SortKey");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"B-200", "C-300", "O'RING", "A-100"}));
    rs.SetFilter("Part = 'A-100'");
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.Delete();
    EXPECT_TRUE(rs.IsEOF());
    rs.SetFilter("");
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"B-200", "C-300", "O'RING"}));
}

// Typing on narrows the last search's rows and a backspace takes back an earlier result;
// each answer must be what a fresh search gives, also after the parts or the rows changed.
TEST_F(PartsRsTest, SearchesAsYouTypeAnswerAsAFreshSearchDoes) {
    rs.SetSort("Part");
    const auto desc = [](const std::string& text) {
        return data::Criteria("Description", "like", "*" + text + "*");
    };
    struct Step {
        std::string filter;
        std::vector<std::string> parts;
    } typing[] = {
        {desc("R"), {"A-100", "B-200", "C-300", "O'RING"}},
        {desc("RI"), {"O'RING"}},
        {desc("RIX"), {}},
        {desc("RI"), {"O'RING"}},   // back
        {desc("R"), {"A-100", "B-200", "C-300", "O'RING"}},
        {desc("RA"), {"C-300"}},
        {"IsStocked='1' and " + desc("R"), {"B-200", "O'RING"}},
        {"IsStocked='1' and " + desc("RI"), {"O'RING"}},
        {"", {"A-100", "B-200", "C-300", "O'RING"}},
    };
    for (const Step& step : typing) {
        rs.SetFilter(step.filter);
        EXPECT_EQ(Parts(rs), step.parts) << step.filter;
    }

    // Another station renames B-200: the kept results no longer hold.
    Inventory::InvTagRec t = Inventory::InvTagCache[0];
    t.Description = "Radiator cap";
    Inventory::InvTagCache.Set(0, t);
    rs.SetFilter(desc("RA"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"B-200", "C-300"}));
    rs.SetFilter(desc("RAD"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"B-200"}));
    // More writes than the cache tells of: the searched texts are formed anew.
    for (int i = 0; i < 300; ++i) {
        t.Description = i % 2 ? "Radio" : "Gasket";
        Inventory::InvTagCache.Set(0, t);
    }
    rs.SetFilter(desc("RAD"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"B-200"}));
    rs.SetFilter(desc("FILTER"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"A-100"}));
    rs.SetFilter(data::Criteria("Part", "like", "*r*"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"O'RING"}));
    rs.SetFilter(desc("RAD"));

    // A row deleted, and one added by the load, show in the next searches.
    rs.MoveFirst();
    rs.Delete();
    rs.AppendLoaded(Row("D-400", "Radiator hose", 4));
    rs.SetFilter(desc("RA"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"C-300", "D-400"}));
    rs.SetFilter(desc("RAD"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"D-400"}));
    rs.SetFilter(desc("RA"));
    EXPECT_EQ(Parts(rs), (std::vector<std::string>{"C-300", "D-400"}));
}

// A text searched over every part is looked for in all the parts' texts at once: a find
// that runs from one field or part into the next is no match, a part written since is
// searched where it now is, and each answer is the one a part-by-part test gives.
TEST_F(PartsRsTest, ATextSearchedOverEveryPartFindsItInTheFieldSearchedOnly) {
    rs.SetFilter(data::Criteria("Part", "like", "*0*"));   // the texts formed
    Inventory::InvTagRec t = Inventory::InvTagCache[3];
    t.Description = "Brake pad 0";
    Inventory::InvTagCache.Set(3, t);   // written since
    const std::vector<std::string> parts = {"B-200", "A-100", "O'RING", "C-300"};
    const std::vector<std::string> descs = {"OIL FILTER", "AIR FILTER", "O'RING 12MM", "BRAKE PAD 0"};
    for (const std::string& needle : std::vector<std::string>{"0", "00", "0O", "0A", "RA", "R", "G", "GO", "GC", "'", "D 0", "0B", "ZZ"}) {
        for (const bool part : {true, false}) {
            rs.SetSort("Part");   // no kept results: every part searched
            rs.SetFilter(data::Criteria(part ? "Part" : "Description", "like", "*" + needle + "*"));
            std::vector<std::string> expected;
            for (const std::string& p : std::vector<std::string>{"A-100", "B-200", "C-300", "O'RING"}) {
                const size_t i = static_cast<size_t>(std::find(parts.begin(), parts.end(), p) - parts.begin());
                if ((part ? parts[i] : descs[i]).find(needle) != std::string::npos) expected.push_back(p);
            }
            EXPECT_EQ(Parts(rs), expected) << needle << (part ? " in Part" : " in Description");
        }
    }
}

// The load's sort by SortKey (its keys made as the rows were loaded, the radix passes and
// the ordering of equal prefixes) gives the order of a plain stable sort that ignores
// letter case: equal keys in their rows' order, a key before its longer continuations.
TEST(PartsRsLoadSort, OrdersAsAStableCaseBlindSortOfTheKeys) {
    Inventory::ResetInventoryState();
    std::vector<std::string> numbers = {"b-200", "B-200", "ABCDEFGH1", "abcdefgh0", "ABCDEFGH", "ABCDEFGHI",
                                        "abcdefghi", "1-234-567-8", "123-456-7", "Z", "z", "", "A-100", "a-100"};
    // A long run of one prefix, letter case mixed: the run is sorted by comparison.
    for (int i = 0; i < 40; ++i)
        numbers.push_back(std::string(i % 2 ? "samepfx-" : "SAMEPFX-") + std::to_string((i * 7) % 13) + (i % 3 ? "x" : "X"));
    PartsRecordset rs;
    rs.Create(false);
    for (size_t i = 0; i < numbers.size(); ++i) {
        Inventory::InvTagRec t;
        t.StockNumber = numbers[i].empty() ? "EMPTY" : numbers[i];
        const int32_t index = Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), static_cast<int32_t>(i) * 128);
        if (i == 5) {   // a row added without the load's key: its key is made by the sort
            PartRow r;
            r.Index = index;
            MakeSortKeyInto(r.SortKey, t.StockNumber);
            rs.AppendLoaded(r);
        } else {
            rs.AppendLoadedPart(index, t.StockNumber);
        }
    }
    // The order expected: the rows' keys compared whole, capitals for small letters.
    std::vector<long> expected(numbers.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<long>(i);
    const auto upper = [](std::string_view k) {
        std::string u(k);
        for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return u;
    };
    std::vector<std::string> keys;
    for (size_t i = 0; i < numbers.size(); ++i) {
        PartRow r;
        MakeSortKeyInto(r.SortKey, numbers[i].empty() ? "EMPTY" : numbers[i]);
        keys.push_back(upper(SortKeyOf(r)));
    }
    std::stable_sort(expected.begin(), expected.end(), [&](long a, long b) { return keys[a] < keys[b]; });
    const auto order = [&rs] {
        std::vector<long> out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out.push_back(rs["Index"].Long());
        return out;
    };
    // In steps, as the window's ticks run it (every step already late), and at once.
    int steps = 0;
    while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) ++steps;
    EXPECT_GT(steps, 1);
    EXPECT_EQ(order(), expected);
    rs.SetSort("SortKey");
    EXPECT_EQ(order(), expected);
    // A row's key changed by a writer counts in the next sort.
    rs.SetAbsolutePosition(1);
    const int32_t first = rs["Index"].Long();
    rs["SortKey"] = "ZZZZZZZZZ";
    rs.SetSort("SortKey");
    rs.MoveLast();
    EXPECT_EQ(rs["Index"].Long(), first);
    Inventory::ResetInventoryState();
}

} // namespace

namespace {

// Random part numbers: one of `starts` and up to 15 of `alphabet`, blanks after some, cut
// at the field's 21 bytes. The starts make families that agree in the sort's number and
// beyond it.
std::vector<std::string> RandomNumbers(size_t count, const std::vector<std::string>& starts, const std::string& alphabet,
                                       unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) {
        std::string n = starts[rng() % starts.size()];
        const size_t len = rng() % 16;
        for (size_t k = 0; k < len; ++k) n += alphabet[rng() % alphabet.size()];
        if (rng() % 16 == 0) n += "  ";
        out.push_back(n.substr(0, Inventory::StockNumberLen));
    }
    return out;
}

} // namespace

// The load's path: rows taken from the cache's entries in bulk, the sort's number made
// with them. Long lists are sorted by radix in parts; the order must be exactly the
// stable, letter-case-blind order of the whole keys, with a byte over 127 or without.
TEST(PartsRsLoadSort, LongListsTakenFromTheCacheSortAsTheirWholeKeys) {
    const std::vector<std::string> mixed = {"",         "AB-",          "ab-",           "F-123-",
                                            "123-456-", "samepartnumber", "SAMEPARTNUMBE", " "};
    const struct {
        const char* name;
        std::vector<std::string> starts;
        std::string alphabet;
    } cases[] = {
        {"plain", mixed, "0123456789-aAbBzZ'\"/. "},
        {"a byte over 127", mixed, std::string("0123456789-aAzZ\xC9\xE9\x80 ")},
        {"figures that begin alike", {"1", "10", "100-", "1000000000000", "10000000000000"}, "0123456789-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory::ResetInventoryState();
        const std::vector<std::string> numbers = RandomNumbers(30000, c.starts, c.alphabet, 7);
        for (size_t i = 0; i < numbers.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = numbers[i];
            t.Description = i % 5 == 0 ? "PART" : "";
            Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), static_cast<int32_t>(i) * 128);
        }
        // What the load must give: a row per entry with a number, its key as MakeSortKeyInto
        // makes it; an entry with only a description counts as a part without a row.
        std::vector<int32_t> expected;
        std::vector<std::string> keys(numbers.size());
        int32_t parts = 0;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const std::string_view rec = Inventory::InvTagCache.Raw(static_cast<int32_t>(i));
            const std::string_view number = TagText(rec, 0, Inventory::StockNumberLen);
            if (number.empty()) {
                parts += !TagText(rec, Inventory::TagOffDescription, Inventory::TagDescriptionLen).empty();
                continue;
            }
            ++parts;
            PartRow r;
            MakeSortKeyInto(r.SortKey, number);
            for (const char ch : SortKeyOf(r)) keys[i] += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
            expected.push_back(static_cast<int32_t>(i));
        }
        std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });

        PartsRecordset rs;
        rs.Create(false, numbers.size());
        // In the load's pieces, a few rows with one call.
        int32_t counted = 0;
        for (int32_t from = 0; from < static_cast<int32_t>(numbers.size()); from += 512)
            counted += rs.AppendLoadedTags(from, std::min<int32_t>(from + 512, static_cast<int32_t>(numbers.size())));
        EXPECT_EQ(counted, parts);
        int steps = 0;
        while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) ++steps;
        EXPECT_GT(steps, 1);
        std::vector<int32_t> order;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            order.push_back(rs["Index"].Long());
            PartRow r;
            MakeSortKeyInto(r.SortKey, TagText(Inventory::InvTagCache.Raw(order.back()), 0, Inventory::StockNumberLen));
            if (rs["SortKey"].Text() != SortKeyOf(r)) ADD_FAILURE() << "key of entry " << order.back();
        }
        EXPECT_EQ(order, expected);
        // The general path (keys made by the sort itself) gives the same order.
        rs.SetSort("Part");
        rs.SetSort("SortKey");
        order.clear();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) order.push_back(rs["Index"].Long());
        EXPECT_EQ(order, expected);
        // Another text sort by radix, descending: the part numbers' whole texts.
        std::vector<std::string> partTexts(numbers.size());
        for (const int32_t i : expected)
            for (const char ch : TagText(Inventory::InvTagCache.Raw(i), 0, Inventory::StockNumberLen))
                partTexts[i] += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
        std::vector<int32_t> byPart(expected);
        std::sort(byPart.begin(), byPart.end());
        std::stable_sort(byPart.begin(), byPart.end(),
                         [&](int32_t a, int32_t b) { return partTexts[a] > partTexts[b]; });
        rs.SetSort("Part DESC");
        order.clear();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) order.push_back(rs["Index"].Long());
        EXPECT_EQ(order, byPart);
    }
    Inventory::ResetInventoryState();
}

// The load's order where its hard cases meet: numbers equal whole or but for letter case,
// numbers alike in the sort's number and apart after it, entries without a number, rows
// deleted, both swapped forms, quotes, numbers past 16 bytes and bytes over 127. It must be
// the stable, letter-case-blind order of the rows' keys, whether the load forms the
// searched texts as it takes the entries or not, and stay so once rows are deleted.
TEST(PartsRsLoadSort, OrdersWhereEqualKeysAbsentNumbersAndDeletedRowsMeet) {
    std::vector<std::string> many;   // long enough to be sorted by radix in parts
    std::mt19937 rng(11);
    const std::vector<std::string> starts = {"F-123-",  "f-123-",    "123-456-", "ABCDEFGHI", "abcdefghi",
                                             "AB-",     "O'RING-",   "",         "X-1-2-3",   "P-",
                                             "LONGPARTNUMBER-"};
    for (int i = 0; i < 6000; ++i) {
        std::string n = starts[rng() % starts.size()];
        if (!n.empty())
            for (size_t k = rng() % 8; k > 0; --k) n += "0123456789-aA"[rng() % 13];
        many.push_back(n.substr(0, Inventory::StockNumberLen));
    }
    std::vector<int32_t> manyDeleted;
    for (int32_t i = 5; i < 6000; i += 97)
        if (!many[static_cast<size_t>(i)].empty()) manyDeleted.push_back(i);
    const struct {
        const char* name;
        std::vector<std::string> numbers;
        std::vector<int32_t> deleted;   // entries whose rows are deleted after the load
    } cases[] = {
        {"equal numbers and letter case", {"ab-1", "AB-1", "Ab-1", "ab-1", "AB-10", "ab-0", "AB-1"}, {}},
        {"numbers absent", {"", "B-2", "", "A-1", "b-2", ""}, {}},
        {"rows deleted", {"C-3", "c-3", "A-1", "B-2", "a-1", "C-3"}, {1, 2}},
        {"swapped forms, quotes, long numbers",
         {"F-123-456-7", "f-456-123-7", "123-456-7", "456-123-7", "O'RING-7", "\"Q\"-1", "|Q~-1",
          "ABCDEFGHIJKLMNOPQRSTU", "abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQ"},
         {6}},
        // A byte over 127 anywhere makes the sort take each key's first eight bytes whole.
        {"a byte over 127", {"\xC9TOILE-1", "\xE9toile-1", "A-123-456", "123-456-7", "\xC9TOILE-1"}, {4}},
        {"all of them, many", many, manyDeleted},
    };
    for (const auto& c : cases) {
        for (const bool withTexts : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withTexts ? ", texts formed with the load" : ""));
            Inventory::ResetInventoryState();
            for (size_t i = 0; i < c.numbers.size(); ++i) {
                Inventory::InvTagRec t;
                t.StockNumber = c.numbers[i];
                t.Description = "PART " + std::to_string(i);
                Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), static_cast<int32_t>(i) * 128);
            }
            // The stable order of the keys in capitals, of the entries with a number not deleted.
            const auto expected = [&c](bool afterDeletes) {
                std::vector<int32_t> out;
                std::vector<std::string> keys(c.numbers.size());
                for (size_t i = 0; i < c.numbers.size(); ++i) {
                    const int32_t e = static_cast<int32_t>(i);
                    const std::string_view number = TagText(Inventory::InvTagCache.Raw(e), 0, Inventory::StockNumberLen);
                    const bool deleted = std::find(c.deleted.begin(), c.deleted.end(), e) != c.deleted.end();
                    if (number.empty() || (afterDeletes && deleted)) continue;
                    PartRow r;
                    MakeSortKeyInto(r.SortKey, number);
                    for (const char ch : SortKeyOf(r)) keys[i] += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
                    out.push_back(e);
                }
                std::stable_sort(out.begin(), out.end(), [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
                return out;
            };
            PartsRecordset rs;
            rs.Create(false, c.numbers.size());
            if (withTexts) rs.FormSearchTextsWithLoad();
            for (int32_t from = 0; from < static_cast<int32_t>(c.numbers.size()); from += 3)
                rs.AppendLoadedTags(from, std::min<int32_t>(from + 3, static_cast<int32_t>(c.numbers.size())));
            while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) {
            }
            const auto order = [&rs] {
                std::vector<int32_t> out;
                for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out.push_back(rs["Index"].Long());
                return out;
            };
            EXPECT_EQ(order(), expected(false));
            for (const int32_t e : c.deleted) {
                rs.SetFilter("Index = " + std::to_string(e));
                ASSERT_FALSE(rs.IsEOF()) << e;
                rs.Delete();
            }
            rs.SetFilter("");
            rs.SetSort("SortKey");
            EXPECT_EQ(order(), expected(true));
        }
    }
    Inventory::ResetInventoryState();
}

// The load's rows hold only their entries and make their keys from the entries' numbers;
// they must read, sort and filter as rows that hold their keys whole (what the load stored
// before): empty numbers, a number twice, bytes over 127, blanks, quotes and both swapped
// forms, and parts another station writes meanwhile -- a price, a number changed under a
// row the list does not refresh, a number another row has -- and a row written through
// the list.
TEST(PartsRsLoadSort, LoadedRowsReadAsRowsHoldingTheirKeysWhole) {
    Inventory::ResetInventoryState();
    const std::vector<std::string> numbers = {
        "B-200",  "",          "A-123-456-789", "123-456-78", "b-200", "B-200",       "\xC9TOILE-1", "\xE9toile-2",
        "  PAD ", "O'RING-7",  "\"Q\"-1",        "",           "F-45",  "AAA-BBB-CCC", "Z",          "123-456-78"};
    for (size_t i = 0; i < numbers.size(); ++i) {
        Inventory::InvTagRec t;
        t.StockNumber = numbers[i];
        t.Description = i == 11 ? "NO NUMBER" : "PART " + std::to_string(i);
        t.Pricing3 = static_cast<int32_t>(100 + i);
        Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), static_cast<int32_t>(i) * 128);
    }
    PartsRecordset loaded, whole;
    loaded.Create(true);
    whole.Create(true);
    for (int32_t from = 0; from < static_cast<int32_t>(numbers.size()); from += 5)
        loaded.AppendLoadedTags(from, std::min<int32_t>(from + 5, static_cast<int32_t>(numbers.size())));
    for (int32_t i = 0; i < static_cast<int32_t>(numbers.size()); ++i) {
        const std::string_view number = TagText(Inventory::InvTagCache.Raw(i), 0, Inventory::StockNumberLen);
        if (number.empty()) continue;
        PartRow r;
        r.Index = i;
        MakeSortKeyInto(r.SortKey, number);
        whole.AppendLoaded(r);
    }
    while (!loaded.SortInSteps("SortKey", std::chrono::steady_clock::now())) {
    }
    whole.SetSort("SortKey");
    // Every row in the view's order: its entry, key and part number.
    const auto rows = [](PartsRecordset& rs) {
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            out.push_back(rs["Index"].Text() + "|" + rs["SortKey"].Text() + "|" + rs["Part"].Text());
        return out;
    };
    const auto same = [&](const std::string& step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(rows(loaded), rows(whole));
        EXPECT_EQ(loaded.RecordCount(), 14);
        for (const char* sort : {"SortKey", "SortKey DESC", "Part, SortKey"}) {
            loaded.SetSort(sort);
            whole.SetSort(sort);
            EXPECT_EQ(rows(loaded), rows(whole)) << sort;
        }
        for (const std::string key : {"B-200", "456-123-78", "A-456-123-789", "BBB-AAA-CCC", "X-1", "\xC9TOILE-1"}) {
            loaded.SetFilter(data::Criteria("SortKey", "=", key));
            whole.SetFilter(data::Criteria("SortKey", "=", key));
            EXPECT_EQ(rows(loaded), rows(whole)) << key;
            loaded.SetFilter("SortKey <> '" + key + "'");
            whole.SetFilter("SortKey <> '" + key + "'");
            EXPECT_EQ(rows(loaded), rows(whole)) << key;
        }
        loaded.SetFilter("");
        whole.SetFilter("");
        loaded.SetSort("SortKey");
        whole.SetSort("SortKey");
    };
    EXPECT_EQ(rows(loaded), rows(whole));
    EXPECT_EQ(rows(whole).front(), "3|456-123-78|123-456-78");   // the key's swapped form is what sorts

    // Another station's writes, the rows not refreshed: a price, then numbers changed, before
    // any filter or sort read every key (the loaded rows make theirs from the cache) and after.
    const auto write = [](int32_t index, const std::string& number, int32_t price) {
        Inventory::InvTagRec t = Inventory::InvTagCache[index];
        t.StockNumber = number;
        t.Pricing3 = price;
        Inventory::InvTagCache.Set(index, t);
    };
    write(0, "B-200", 999);
    write(13, "X-1", 5);
    same("after other stations' writes");
    write(6, "B-200", 6);
    write(2, "F-45", 7);
    same("after writes once every key was read");
    // A row written through the list: its own key, then its entry's number written too.
    for (PartsRecordset* rs : {&loaded, &whole}) {
        rs->SetFilter(data::Criteria("Part", "=", "Z"));
        ASSERT_FALSE(rs->IsEOF());
        (*rs)["SortKey"] = "A";
        rs->SetFilter("");
    }
    write(14, "Y", 1);
    same("after a row's key was written");
    Inventory::ResetInventoryState();
}

// The searched texts formed by the load as it takes the entries find what texts formed
// after it find: numbers and descriptions cut at their NUL, blanks around them, small
// letters; an entry written between two of the load's steps, before or after it was taken,
// is searched as it now stands.
TEST(PartsRsLoadSort, TextsFormedWithTheLoadSearchAsTextsFormedAfterIt) {
    struct Case {
        const char* name;
        int32_t writtenAt;   // the step after which entry 3 is written; -1 none
    } cases[] = {{"no write meanwhile", -1}, {"a taken entry written", 1}, {"an entry written before it is taken", 0}};
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"ab-1", "oil filter"}, {"  AB-2  ", " Air filter "}, {"", "only a description"},
        {"CD-3", "Brake pad"},   {std::string("EF-4") + '\0' + "GH", std::string("Rotor") + '\0' + "pad"},
        {"gh-5", std::string(39, 'x')}, {"IJ-6", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inventory::ResetInventoryState();
        for (size_t i = 0; i < entries.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = entries[i].first;
            t.Description = entries[i].second;
            std::string rec = Inventory::EncodeInvTag(t);
            Inventory::AppendCachedTag(rec, static_cast<int32_t>(i) * 128);
        }
        PartsRecordset rs;
        rs.Create(false, entries.size());
        rs.FormSearchTextsWithLoad();
        for (int32_t from = 0, step = 0; from < static_cast<int32_t>(entries.size()); from += 3, ++step) {
            rs.AppendLoadedTags(from, std::min<int32_t>(from + 3, static_cast<int32_t>(entries.size())));
            if (step == c.writtenAt) {
                Inventory::InvTagRec t = Inventory::InvTagCache[3];
                t.Description = "Radiator cap";
                Inventory::InvTagCache.Set(3, t);
            }
        }
        while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) {
        }
        EXPECT_TRUE(rs.FormSearchTexts(std::chrono::steady_clock::now()));
        const std::vector<std::string> descs = {"OIL FILTER", "AIR FILTER", "ONLY A DESCRIPTION",
                                                c.writtenAt < 0 ? "BRAKE PAD" : "RADIATOR CAP", "ROTOR",
                                                std::string(39, 'X'), ""};
        const std::vector<std::string> parts = {"AB-1", "AB-2", "", "CD-3", "EF-4", "GH-5", "IJ-6"};
        for (const std::string& needle : std::vector<std::string>{"AB", "B-2", "F", "GH", "RAD", "PAD", "XX", "ROTORPAD", "R F"}) {
            for (const bool part : {true, false}) {
                rs.SetFilter(data::Criteria(part ? "Part" : "Description", "like", "*" + needle + "*"));
                std::vector<int32_t> found, expected;
                for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) found.push_back(rs["Index"].Long());
                for (size_t i = 0; i < parts.size(); ++i)
                    if (!parts[i].empty() && (part ? parts[i] : descs[i]).find(needle) != std::string::npos)
                        expected.push_back(static_cast<int32_t>(i));
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected) << needle << (part ? " in Part" : " in Description");
            }
        }
    }
    Inventory::ResetInventoryState();
}

// The load cuts and capitalises both fields from whole words of each record: at every
// length of either field (a NUL inside, none at all, blanks around or only blanks), with the
// bytes beside the small letters and those over 127 left as they are, each text searched
// whole and by its last two bytes finds exactly the entries whose text as TagText cuts it
// holds the needle, in steps of a few entries or all at once.
TEST(PartsRsLoadSort, TextsFormedWithTheLoadHoldEachFieldAsTagTextCutsIt) {
    const std::string bytes = std::string("aZz`{@[m") + "\xE1\xFA\x80\xFF" + "q-y1";
    std::vector<std::pair<std::string, std::string>> entries;
    for (size_t len = 0; len <= 21; ++len) {
        std::string part, desc;
        for (size_t k = 0; k < len; ++k) part += bytes[(len + k) % bytes.size()];
        for (size_t k = 0; k < 2 * len; ++k) desc += bytes[(len * 3 + k) % bytes.size()];
        entries.emplace_back(part, desc);
    }
    entries.emplace_back("  ab  ", "   ");
    entries.emplace_back("     ", "  Brake pad");
    entries.emplace_back(std::string("ab") + '\0' + "cd", std::string("oil") + '\0' + "filter");
    entries.emplace_back(std::string(21, 'w'), std::string(39, 'e'));
    entries.emplace_back(std::string(20, ' ') + "k", std::string(38, ' ') + "j");
    const auto capitals = [](std::string_view field) {
        std::string out(field);
        for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return out;
    };
    for (const int32_t step : {5, 1000}) {
        SCOPED_TRACE(step);
        Inventory::ResetInventoryState();
        std::vector<std::string> parts, descs;
        for (size_t i = 0; i < entries.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = entries[i].first;
            t.Description = entries[i].second;
            Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), static_cast<int32_t>(i) * 128);
            const std::string_view rec = Inventory::InvTagCache.Raw(static_cast<int32_t>(i));
            parts.push_back(capitals(TagText(rec, 0, Inventory::StockNumberLen)));
            descs.push_back(capitals(TagText(rec, Inventory::TagOffDescription, Inventory::TagDescriptionLen)));
        }
        PartsRecordset rs;
        rs.Create(false, entries.size());
        rs.FormSearchTextsWithLoad();
        for (int32_t from = 0; from < static_cast<int32_t>(entries.size()); from += step)
            rs.AppendLoadedTags(from, std::min<int32_t>(from + step, static_cast<int32_t>(entries.size())));
        while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) {
        }
        EXPECT_TRUE(rs.FormSearchTexts(std::chrono::steady_clock::now()));
        for (const bool part : {true, false}) {
            const std::vector<std::string>& texts = part ? parts : descs;
            std::vector<std::string> needles;
            for (const std::string& t : texts) {
                if (t.empty()) continue;
                needles.push_back(t);
                if (t.size() > 2) needles.push_back(t.substr(t.size() - 2));
            }
            for (const std::string& needle : needles) {
                rs.SetFilter(data::Criteria(part ? "Part" : "Description", "like", "*" + needle + "*"));
                std::vector<int32_t> found, expected;
                for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) found.push_back(rs["Index"].Long());
                for (size_t i = 0; i < texts.size(); ++i)
                    if (!parts[i].empty() && texts[i].find(needle) != std::string::npos)
                        expected.push_back(static_cast<int32_t>(i));
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected) << testing::PrintToString(needle) << (part ? " in Part" : " in Description");
            }
        }
    }
    Inventory::ResetInventoryState();
}

// Searches over a list long enough that its texts are scanned many bytes a step: finds at
// every place of a step and across two steps, texts running from one entry into the next,
// the rows in cache order (each entry's hit is its row's) and not (an entry without a
// number, a row deleted), each answer the one a part-by-part test gives.
TEST(PartsRsLoadSort, LongTextsSearchedInStepsFindWhatATestOfEachPartFinds) {
    for (const bool everyEntryNumbered : {true, false}) {
        SCOPED_TRACE(everyEntryNumbered ? "rows in cache order" : "an entry without a number");
        Inventory::ResetInventoryState();
        std::vector<std::string> parts, descs;
        for (int i = 0; i < 300; ++i) {
            // Lengths 1 to 21 and 0 to 39, so that finds fall on every place of a step.
            std::string part = "P" + std::to_string(i) + std::string(static_cast<size_t>(i % 13), 'Q') + "AB";
            std::string desc = std::string(static_cast<size_t>(i % 23), 'D') + (i % 3 ? "BRAKE PAD" : "") + "A";
            part.resize(std::min<size_t>(part.size(), 21));
            if (!everyEntryNumbered && i == 100) part.clear();
            Inventory::InvTagRec t;
            t.StockNumber = part;
            t.Description = desc;
            Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), i * 128);
            parts.push_back(part);
            descs.push_back(desc);
        }
        PartsRecordset rs;
        rs.Create(false, parts.size());
        rs.FormSearchTextsWithLoad();
        for (int32_t from = 0; from < static_cast<int32_t>(parts.size()); from += 64)
            rs.AppendLoadedTags(from, std::min<int32_t>(from + 64, static_cast<int32_t>(parts.size())));
        while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::now())) {
        }
        EXPECT_TRUE(rs.FormSearchTexts(std::chrono::steady_clock::now()));
        std::vector<bool> deleted(parts.size());
        for (const bool afterDelete : {false, true}) {
            if (afterDelete) {
                rs.SetFilter(data::Criteria("Part", "=", parts[7]));
                rs.Delete();
                deleted[7] = true;
            }
            for (const std::string& needle : std::vector<std::string>{"Q", "QA", "AB", "BP", "1", "12", "QQQQQQQQQQQQ", "DB", "DA",
                                                                       "AD", "BRAKE PAD", "PADA", "ABP", "Z"}) {
                for (const bool part : {true, false}) {
                    rs.SetSort("SortKey");   // no kept views: every part searched
                    rs.SetFilter(data::Criteria(part ? "Part" : "Description", "like", "*" + needle + "*"));
                    std::vector<int32_t> found, expected;
                    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) found.push_back(rs["Index"].Long());
                    for (size_t i = 0; i < parts.size(); ++i)
                        if (!parts[i].empty() && !deleted[i] && (part ? parts[i] : descs[i]).find(needle) != std::string::npos)
                            expected.push_back(static_cast<int32_t>(i));
                    std::sort(found.begin(), found.end());
                    EXPECT_EQ(found, expected) << needle << (part ? " in Part" : " in Description");
                }
            }
        }
    }
    Inventory::ResetInventoryState();
}

namespace {

// Upper-cased as the search compares: small ASCII letters only.
std::string AsciiUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return s;
}

std::string Like(const std::string& field, const std::string& text) {
    return data::Criteria(field, "like", "*" + text + "*");
}

// The indexes of the view, in its order, and the current row.
struct Shown {
    std::vector<int32_t> indexes;
    long position = 0;
    bool operator==(const Shown&) const = default;
};
Shown ShownBy(PartsRecordset& rs) {
    Shown s;
    s.position = rs.AbsolutePosition();
    for (long r = 0; r < rs.RecordCount(); ++r) s.indexes.push_back(rs.RowAt(r).Index);
    return s;
}

// A few hundred parts whose texts are cut from a small alphabet, lower-case letters, blanks,
// bytes over 127 and dashes among them, of every length the fields hold, so that the texts
// laid end to end put every field at every place of a 16-byte step. "ZQ" sits at offset
// i % (field length) of each entry i that has room for it (only there: Z and Q are not in
// the alphabet); every number begins with P; some descriptions have a NUL after which
// "ZQ" stands outside the field; the entries `unnumbered` names have no number (and no row). Every ninth entry's texts end in "KM" and the next one's
// description begins with "MK", so that a find may run from one field into the next; a few
// texts agree with a long needle in all but one byte.
struct SearchShop {
    std::vector<std::string> parts, descs;   // as the fields hold them (cut at a NUL, trimmed)
    // Every fiftieth entry without a number, or none.
    SearchShop(int count, bool someUnnumbered)
        : SearchShop(count, [someUnnumbered](int i) { return someUnnumbered && i % 50 == 7; }) {}
    SearchShop(int count, const std::function<bool(int)>& unnumbered) {
        Inventory::ResetInventoryState();
        std::mt19937 rng(77);
        const std::string alphabet = "AABab  \xC9\xE9-1";
        const auto text = [&](size_t len, bool zq, size_t i) {
            std::string t;
            for (size_t k = 0; k < len; ++k) t += alphabet[rng() % alphabet.size()];
            if (zq && len >= 2) t.replace(i % (len - 1), 2, "ZQ");
            return t;
        };
        for (int i = 0; i < count; ++i) {
            const size_t n = static_cast<size_t>(i) % Inventory::StockNumberLen;
            const size_t d = static_cast<size_t>(i * 7) % (Inventory::TagDescriptionLen + 1);
            Inventory::InvTagRec t;
            t.StockNumber = unnumbered(i) ? std::string() : "P" + text(n, i % 3 == 0, static_cast<size_t>(i));
            t.Description = text(d, i % 2 == 0, static_cast<size_t>(i) / 2);
            if (i % 9 == 4) {
                if (!t.StockNumber.empty()) t.StockNumber = t.StockNumber.substr(0, Inventory::StockNumberLen - 2) + "KM";
                t.Description = t.Description.substr(0, Inventory::TagDescriptionLen - 2) + "KM";
            }
            if (i % 9 == 5) t.Description = ("MK" + t.Description).substr(0, Inventory::TagDescriptionLen);
            static const char* const nearly[] = {"AAAABA", "AAAAAA  AAAA-A", "ABAB-ABAB-ABAB-ABAB-ABAB-ABAB-ABAB-ABAX"};
            if (i >= 600 && i < 603) t.Description = nearly[i - 600];
            std::string rec = Inventory::EncodeInvTag(t);
            if (i % 11 == 5 && d >= 4) {   // a NUL ends the field; what follows is not searched
                rec[Inventory::TagOffDescription + 1] = '\0';
                rec.replace(Inventory::TagOffDescription + 2, 2, "ZQ");
            }
            Inventory::AppendCachedTag(rec, i * 128);
            parts.emplace_back(inventory::TagText(rec, 0, Inventory::StockNumberLen));
            descs.emplace_back(inventory::TagText(rec, Inventory::TagOffDescription, Inventory::TagDescriptionLen));
        }
    }
    ~SearchShop() { Inventory::ResetInventoryState(); }
    // The rows of `unfiltered` (a view's indexes in order) whose field holds `text`, each
    // part's text cut and upper-cased on its own.
    std::vector<int32_t> Expected(const std::vector<int32_t>& unfiltered, bool part, const std::string& text) const {
        std::vector<int32_t> out;
        for (const int32_t i : unfiltered)
            if (AsciiUpper(part ? parts[static_cast<size_t>(i)] : descs[static_cast<size_t>(i)]).find(AsciiUpper(text)) !=
                std::string::npos)
                out.push_back(i);
        return out;
    }
};

// Entries k * (k + 1) / 2: the runs of rows between them of every length from 0 to 80,
// each run's rows k entries behind them, so that a run's bits start at every place of a
// word of each.
bool Triangular(int i) {
    int k = 0;
    while (k * (k + 1) / 2 < i) ++k;
    return k * (k + 1) / 2 == i;
}

} // namespace

// Every text searched in either field, typed a letter at a time (each keystroke searching
// among the last one's finds where those are few) and searched straight after a search of
// the other field (every part's text searched), finds the rows a test of each part's own
// text finds, in the list's order: needles at every offset and across 16-byte steps, bytes
// over 127, blanks, NULs, a letter in almost every part, one in every numbered part, and
// texts found nowhere.
TEST(PartsRsSearch, EveryTextFindsWhatATestOfEachPartFinds) {
    const struct {
        bool withLoad;
        int count;
        std::function<bool(int)> unnumbered;
        const char* what;
    } cases[] = {
        {true, 700, [](int) { return false; }, "texts formed with the load, every entry a row"},
        {false, 700, [](int i) { return i % 50 == 7; }, "texts formed by the first search, entries without a number"},
        {true, 3400, Triangular, "entries without a number ever further apart"},
    };
    for (const auto& [withLoad, count, unnumbered, what] : cases) {
        SCOPED_TRACE(what);
        SearchShop shop(count, unnumbered);
        PartsRecordset rs;
        rs.Create(false, shop.parts.size());
        if (withLoad) rs.FormSearchTextsWithLoad();
        for (int32_t from = 0; from < static_cast<int32_t>(shop.parts.size()); from += 128)
            rs.AppendLoadedTags(from, std::min<int32_t>(from + 128, static_cast<int32_t>(shop.parts.size())));
        while (!rs.SortInSteps("SortKey", std::chrono::steady_clock::time_point::max())) {
        }
        if (withLoad) {
            EXPECT_TRUE(rs.FormSearchTexts(std::chrono::steady_clock::time_point::max()));
        }
        const std::vector<int32_t> all = ShownBy(rs).indexes;
        ASSERT_EQ(all.size(), static_cast<size_t>(std::count_if(shop.parts.begin(), shop.parts.end(),
                                                                [](const std::string& p) { return !p.empty(); })));   // every part with a number
        const std::vector<std::string> needles = {
            "ZQ", "Z", "Q", "A", "P", "PZQ", "ZQA", "AZQ", "A B", " ", "  A", "\xC9", "\xC9" "A", "\xE9", "a\xE9",
            "-1", "1-", "ABAB", "BABA-", "ZQ ZQ", "AAAAAA", "AAAA-A", "A\xC9" "AB-1", std::string("Z\0Q", 3),
            "KM", "KMM", "KMMK", "KMP", "MK", "ZQZ", "QZ", "ABAB-ABAB-ABAB-ABAB-ABAB-ABAB-ABAB-ABAB",
            std::string(1, '\0'), "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", "PPPPPPPPPPPPPPPPPPPPPP"};
        for (const std::string& needle : needles) {
            for (const bool part : {true, false}) {
                const std::string field = part ? "Part" : "Description";
                SCOPED_TRACE(field + " holds \"" + needle + "\"");
                // Nothing kept from before: no kept views (the sort set again) and no finds of
                // this field's texts.
                const auto fresh = [&rs, part] {
                    rs.SetFilter("");
                    rs.SetSort("SortKey");
                    rs.SetFilter(Like(part ? "Description" : "Part", "ZQ"));
                    rs.SetFilter("");
                };
                fresh();
                for (size_t n = 1; n <= needle.size(); ++n) {
                    rs.SetFilter(Like(field, needle.substr(0, n)));
                    ASSERT_EQ(ShownBy(rs).indexes, shop.Expected(all, part, needle.substr(0, n))) << "typed " << n;
                }
                fresh();
                rs.SetFilter(Like(field, needle));
                EXPECT_EQ(ShownBy(rs).indexes, shop.Expected(all, part, needle)) << "searched at once";
            }
        }
    }
}

namespace {

// One step of the operator's: a filter to set, or a change to the list or the cache first.
struct TypingStep {
    std::string filter;
    std::function<void(PartsRecordset&)> change;   // done to both lists
    std::string what;
};

} // namespace

// Typing on, backspacing, pasting, switching boxes and changes to the list between the
// keystrokes: each keystroke shows the rows, the order and the current row that the same
// filter shows when every row is tested by the general path.
TEST(PartsRsSearch, TypingOnShowsWhatATestOfEveryRowShows) {
    SearchShop shop(700, true);
    PartsRecordset rs, plain;
    for (PartsRecordset* l : {&rs, &plain}) {
        l->Create(true, shop.parts.size());
        l->AppendLoadedTags(0, static_cast<int32_t>(shop.parts.size()));
        l->SetSort("SortKey");
    }
    const auto write = [](int32_t index, const std::string& desc) {
        return [index, desc](PartsRecordset&) {
            Inventory::InvTagRec t = Inventory::InvTagCache[index];
            t.Description = desc;
            Inventory::InvTagCache.Set(index, t);
        };
    };
    // The (last) row holding entry `from` made current in the unfiltered list.
    const auto goTo = [](PartsRecordset& l, int32_t from) {
        l.SetFilter("");
        long at = 0;
        for (long k = 0; k < l.RecordCount(); ++k)
            if (l.RowAt(k).Index == from) at = k + 1;
        ASSERT_GT(at, 0);
        l.SetAbsolutePosition(at);
    };
    // The row of entry `from` refreshed to hold entry `to`, as a write by another station
    // that renumbers a part leaves it.
    const auto refresh = [goTo](int32_t from, int32_t to) {
        return [goTo, from, to](PartsRecordset& l) {
            goTo(l, from);
            PartRow& r = l.CurrentRow();
            r.Index = to;
            SetSortKey(r, TagText(Inventory::InvTagCache.Raw(to), 0, Inventory::StockNumberLen));
        };
    };
    const auto d = [](const std::string& text) { return Like("Description", text); };
    const auto added = std::make_shared<int32_t>(-1);   // the part added, once for both lists
    const auto p = [](const std::string& text) { return Like("Part", text); };
    const std::vector<TypingStep> steps = {
        {d("K"), {}, "typed"},
        {d("KM"), {}, "typed on"},
        {d("KM"), write(3, "NOW KM HERE"), "a part written since"},
        {d("KM "), {}, "typed on"},
        {d("KM"), write(4, "KM GONE"), "back, and a part written"},
        {d("KM "), write(13, "KM AND MORE"), "typed on, and another written"},
        {d("KM A"), {}, "typed on"},
        {d("Z"), {}, "typed"},
        {d("ZQ"), {}, "typed on"},
        {d("ZQA"), {}, "typed on"},
        {d("ZQ"), {}, "backspace"},
        {d("Z"), {}, "backspace"},
        {d("ZQ A"), {}, "pasted"},
        {d("B ZQ A"), {}, "pasted before"},
        {d("ZQ"), {}, "back"},
        {p("ZQ"), {}, "the part box"},
        {p("ZQ1"), {}, "typed on"},
        {d("ZQ"), {}, "the description box again"},
        {d("ZQ"), write(3, "NOW ZQ HERE"), "a part written since"},
        {d("ZQ "), {}, "typed on"},
        {d("ZQ"), write(2, "ZQ ZQ"), "another written"},
        {d("ZQ Z"), {}, "typed on"},
        {d("ZQ"),
         [](PartsRecordset& l) {
             l.SetFilter(Like("Description", "ZQ"));
             l.MoveNext();
             l.Delete();
         },
         "a row deleted"},
        {d("ZQA"), {}, "typed on"},
        {d("ZQ"),
         [added](PartsRecordset& l) {
             if (*added < 0) {
                 Inventory::InvTagRec t;
                 t.StockNumber = "PNEW";
                 t.Description = "A NEW ZQA";
                 *added = Inventory::AppendCachedTag(Inventory::EncodeInvTag(t), -1);
             }
             PartRow r;
             r.Index = *added;
             SetSortKey(r, "PNEW");
             l.AddNew(r);
         },
         "a part added"},
        {d("ZQA"), {}, "typed on"},
        // Entries 20, 12 and 2 hold "ZQ" in their descriptions, 15 and 21 do not.
        {d("ZQ"), refresh(20, 15), "a row refreshed to hold another part"},
        {d("ZQA"), {}, "typed on"},
        {d("ZQ"), refresh(15, 12), "the same row refreshed again"},
        {d("Z"), write(12, "ZQ NOW"), "back, and the part it holds written"},
        {d("ZQ"), refresh(21, 2), "another row refreshed"},
        {d("ZQ"),
         [goTo](PartsRecordset& l) {
             goTo(l, 2);
             l.Delete();
         },
         "the refreshed row deleted"},
        {d("ZQA"), {}, "typed on"},
        {d("ZQ"),
         [](PartsRecordset& l) {
             // More rows than are patched one by one: each takes the next numbered entry's part.
             l.SetFilter("");
             for (long k = 1; k <= 150; ++k) {
                 l.SetAbsolutePosition(k);
                 PartRow& r = l.CurrentRow();
                 r.Index = (r.Index + (r.Index % 50 == 6 ? 2 : 1)) % 700;
                 SetSortKey(r, TagText(Inventory::InvTagCache.Raw(r.Index), 0, Inventory::StockNumberLen));
             }
         },
         "many rows refreshed"},
        {d("ZQA"), {}, "typed on"},
        {p("P"), {}, "every part"},
        {d("ZQ"), [](PartsRecordset& l) { l.SetSort("Description DESC"); }, "sorted anew"},
        {d("ZQA"), {}, "typed on"},
        {"IsStocked = '0' and " + d("ZQ"), {}, "two clauses"},
        {d("ZQ"), {}, "one again"},
        {"", {}, "emptied"},
        {d("A"), {}, "typed"},
        {d("AB"), {}, "typed on"},
    };
    for (const TypingStep& step : steps) {
        SCOPED_TRACE(step.what + ": " + step.filter);
        if (step.change) {
            step.change(rs);
            step.change(plain);
        }
        rs.SetFilter(step.filter);
        // The general path: a second clause that every row passes.
        plain.SetFilter(step.filter.empty() ? "Index >= 0" : "Index >= 0 and " + step.filter);
        EXPECT_EQ(ShownBy(rs), ShownBy(plain));
    }
}
