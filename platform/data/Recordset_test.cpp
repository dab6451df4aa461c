// platform/data/Recordset_test.cpp -- filter, sort, cursor and edits of the in-memory table.
#include "platform/data/Recordset.h"

#include "platform/basic/Errors.h"
#include "platform/data/DateText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testing/ErrorOf.h"

namespace {

using data::FieldType;
using data::Recordset;
using data::Value;

using testsupport::ErrorOf;

// A small work-order list: names with quotes and mixed case, numbers as text and as
// integers, dates, a Null.
struct Fixture {
    Recordset rs;
    Fixture() {
        rs.AppendField("Customer", FieldType::Text, 32);
        rs.AppendField("WO", FieldType::Text, 6);
        rs.AppendField("Miles", FieldType::Integer);
        rs.AppendField("Due", FieldType::Date);
        rs.AppendField("Paid", FieldType::Boolean);
        rs.Open();
        Add("O'BRIEN, PAT", "000042", 1200, data::SerialOfDate(2024, 3, 15), false);
        Add("smith, anne", "000007", 300, data::SerialOfDate(2024, 1, 2), true);
        Add("Smithers", "000100", 1200, data::SerialOfDate(2023, 12, 31), false);
        Add("JONES", "000008", -5, data::SerialOfDate(2024, 3, 15), true);
        Add("100% AUTO", "000009", 0, 0, false);
        rs.AddNew();
        rs["Customer"] = "NULLS";
        rs["WO"] = "000010";
        rs.Update();
        rs.MoveFirst();
    }
    void Add(const char* cust, const char* wo, int miles, double due, bool paid) {
        rs.AddNew();
        rs["Customer"] = cust;
        rs["WO"] = wo;
        rs["Miles"] = miles;
        rs["Due"] = Value::Date(due);
        rs["Paid"] = paid;
        rs.Update();
    }
    // The WO numbers of the rows in view, in order, joined by blanks.
    std::string Wos() {
        std::string out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out += (out.empty() ? "" : " ") + rs["WO"].Text();
        return out;
    }
};

TEST(RecordsetFilter, CasesOfTheCriteriaLanguage) {
    struct Case {
        const char* filter;
        const char* wos;
    } cases[] = {
        {"WO <> ' '", "000042 000007 000100 000008 000009 000010"},
        {"Customer like '%SMITH%'", "000007 000100"},          // % both ends, no regard to case
        {"Customer like '*smith*'", "000007 000100"},          // * the same
        {"Customer like 'SMITH*'", "000007 000100"},
        {"Customer like '*ERS'", "000100"},
        {"Customer like 'S*H*S'", "000100"},                   // inside the pattern too
        {"Customer like '%O''BRIEN%'", "000042"},              // doubled quote is one quote
        {"Customer = 'o''brien, pat'", "000042"},
        {"Customer like '100%'", "000009"},
        {"WO = 000042", "000042"},                             // a number against a text field, as written
        {"WO='000007'", "000007"},
        {"Miles = 1200", "000042 000100"},
        {"Miles > -1", "000042 000007 000100 000009"},         // negative literal; Null never passes
        {"Miles >= 300 and Miles < 1200", "000007"},
        {"Miles = '300'", "000007"},                           // a quoted number against an integer
        {"Due = #03/15/2024#", "000042 000008"},
        {"Due < '01/01/2024'", "000100 000009"},               // a quoted date against a date field
        {"Due >= #1/2/2024# and Due <= #3/15/2024#", "000042 000007 000008"},
        {"Paid = True", "000007 000008"},
        {"Paid = False and Miles > 0", "000042 000100"},
        {"Miles = Null", "000010"},
        {"Miles <> Null", "000042 000007 000100 000008 000009"},
        // and binds tighter than or; parentheses change it.
        {"WO = '000007' or WO = '000008' and Miles = 1200", "000007"},
        {"(WO = '000007' or WO = '000042') and Miles = 1200", "000042"},
        {"Customer like '%SMITH%' and (Miles = 300 or Miles = 1200) and Paid = False", "000100"},
        {"[Customer] like 'JON*'", "000008"},
        {"customer LIKE 'jon%' AND wo > '000001'", "000008"},
    };
    Fixture f;
    for (const auto& c : cases) {
        f.rs.SetFilter(c.filter);
        EXPECT_EQ(f.Wos(), c.wos) << c.filter;
        EXPECT_EQ(f.rs.Filter(), c.filter);
    }
}

// Like on a number or a date column matches the value's text, never the number: the
// digits of 1200 begin with "12", a date's text ends in its year.
TEST(RecordsetFilter, LikeOnNumberAndDateColumnsMatchesTheirText) {
    const struct {
        const char* filter;
        const char* wos;
    } cases[] = {
        {"Miles like '12*'", "000042 000100"},
        {"Miles like '1200'", "000042 000100"},
        {"Miles like '3%'", "000007"},
        {"Miles like '-*'", "000008"},
        {"Miles like '*0'", "000042 000007 000100 000009"},
        {"Miles like '12'", ""},
        {"Miles like '0'", "000009"},
        {"Due like '*2024'", "000042 000007 000008"},
        {"Due like '03/15/*'", "000042 000008"},
        {"Due like '01/02/2024'", "000007"},
        {"Due like '*/31/2023'", "000100"},
        {"WO like '00000[9]'", "000009"},      // a bracket closing the pattern
    };
    Fixture f;
    for (const auto& c : cases) {
        f.rs.SetFilter(c.filter);
        EXPECT_EQ(f.Wos(), c.wos) << c.filter;
    }
}

// A pattern that only begins a text is checked by its start: the same texts pass as under the
// full pattern matching, a Null never, bracketed wildcards stand for themselves.
TEST(RecordsetFilter, BeginsWithPatternsAsTheWholeMatchingHasThem) {
    Recordset rs;
    rs.AppendField("Name", FieldType::Text, 12);
    rs.Open();
    const char* const names[] = {"", "S", "sm", "SMITH", "smi", "*ABC", "S%X", "\xe9T\xc9", "[A]", "SM ITH"};
    for (const char* n : names) {
        rs.AddNew();
        rs["Name"] = n;
        rs.Update();
    }
    rs.AddNew();   // a Null name
    rs.Update();
    struct Case {
        const char* pattern;
        const char* passing;   // the names passing, by their place in `names`
    } cases[] = {
        {"SM%", "2 3 4 9"},       {"sm*", "2 3 4 9"},    {"SMI%%*", "3 4"},  {"%", "0 1 2 3 4 5 6 7 8 9"},
        {"[*]A%", "5"},           {"S[%]%", "6"},        {"S%X", "6"},       {"\xe9t\xc9%", "7"},
        {"[[]A]%", "8"},          {"SM", "2"},           {"SM ", ""},        {"SMITHS%", ""},
    };
    for (const Case& c : cases) {
        rs.SetFilter(data::Criteria("Name", "like", c.pattern));
        std::string passing;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const std::string name = rs["Name"].Text();
            for (size_t i = 0; i < std::size(names); ++i)
                if (!rs["Name"].IsNull() && name == names[i]) passing += (passing.empty() ? "" : " ") + std::to_string(i);
        }
        EXPECT_EQ(passing, c.passing) << c.pattern;
    }
}

// A filter compares texts in a copy of their column, made again after any change of the
// rows: each change, through this recordset or a clone, shows in the next filter, and one
// undone shows no more.
TEST(RecordsetFilter, EveryChangeOfTheRowsShowsInTheNextFilter) {
    Fixture f;
    const auto smiths = [&f] {
        f.rs.SetFilter("Customer like 'SMITH%' or WO = 'none'");
        return f.Wos();
    };
    const auto at = [&f](const char* wo) {
        f.rs.SetFilter("");
        f.rs.Find("WO = '" + std::string(wo) + "'");
    };
    EXPECT_EQ(smiths(), "000007 000100");
    at("000008");
    f.rs["Customer"] = "SMITHY";
    f.rs.Update();
    EXPECT_EQ(smiths(), "000007 000100 000008");
    f.rs.AddNew();
    f.rs["Customer"] = "smith & sons";
    f.rs["WO"] = "000011";
    EXPECT_EQ(smiths(), "000007 000100 000008 000011");   // the filter ends the edit
    at("000100");
    f.rs["Customer"] = "BROWN";
    f.rs.CancelUpdate();
    EXPECT_EQ(smiths(), "000007 000100 000008 000011");
    at("000007");
    f.rs["Customer"] = "GREEN";
    EXPECT_EQ(smiths(), "000100 000008 000011");         // an edit under way counts
    Recordset clone = f.rs.Clone();
    clone.Find("WO = '000009'");
    clone["Customer"] = "Smithson";
    clone.Update();
    EXPECT_EQ(smiths(), "000100 000008 000009 000011");
    clone.Find("WO = '000009'");
    clone["Customer"] = Value();
    clone.Update();
    EXPECT_EQ(smiths(), "000100 000008 000011");
    EXPECT_EQ((f.rs.SetFilter("Customer = Null"), f.Wos()), "000009");
}

TEST(RecordsetFilter, ClearingAndReadingBack) {
    Fixture f;
    for (const char* clear : {"", "0", "  "}) {
        f.rs.SetFilter("WO = '000007'");
        ASSERT_EQ(f.rs.RecordCount(), 1);
        f.rs.SetFilter(clear);
        EXPECT_EQ(f.rs.RecordCount(), 6) << "'" << clear << "'";
        EXPECT_EQ(f.rs.Filter(), "");
    }
}

TEST(RecordsetFilter, SettingMakesTheFirstMatchCurrent) {
    Fixture f;
    f.rs.MoveLast();
    f.rs.SetFilter("Miles = 1200");
    EXPECT_EQ(f.rs.AbsolutePosition(), 1);
    EXPECT_EQ(f.rs["WO"].Text(), "000042");
    f.rs.SetFilter("WO = 'none'");
    EXPECT_TRUE(f.rs.IsBOF());
    EXPECT_TRUE(f.rs.IsEOF());
    EXPECT_EQ(f.rs.RecordCount(), 0);
}

TEST(RecordsetFilter, RefusedFilterRaisesAndKeepsThePreviousOne) {
    const char* bad[] = {
        "Customer like 'open",     // unterminated quote
        "Customer =",              // no value
        "(WO = '1'",               // unbalanced parenthesis
        "WO = '1' and",            // dangling joiner
        "WO == '1'",
        "Miles = 'abc'",           // not a number for an integer field
        "Due = #13/45/2024#",      // no such date
        "WO = '1' xor WO = '2'",
    };
    Fixture f;
    f.rs.SetFilter("Paid = True");
    for (const char* b : bad) {
        EXPECT_EQ(ErrorOf([&] { f.rs.SetFilter(b); }), data::ErrArgumentsWrong) << b;
        EXPECT_EQ(f.rs.Filter(), "Paid = True");
        EXPECT_EQ(f.rs.RecordCount(), 2);
    }
    EXPECT_EQ(ErrorOf([&] { f.rs.SetFilter("Nope = 1"); }), data::ErrItemNotFound);
}

TEST(RecordsetFilter, DepthIsBoundedAndLongListsStillWork) {
    Fixture f;
    std::string deep = std::string(25000, '(') + "WO = '000007'" + std::string(25000, ')');
    EXPECT_EQ(ErrorOf([&] { f.rs.SetFilter(deep); }), data::ErrArgumentsWrong);
    std::string nested = std::string(100, '(') + "WO = '000007'" + std::string(100, ')');
    f.rs.SetFilter(nested);
    EXPECT_EQ(f.Wos(), "000007");
    // 60,000 terms of one "or" list, and of one "and" list, are a flat list, not a depth.
    std::string many = "WO = '000042'";
    for (int i = 0; i < 60000; ++i) many += " or WO = 'x" + std::to_string(i) + "'";
    f.rs.SetFilter(many + " or (Miles = 300 and Paid = True)");
    EXPECT_EQ(f.Wos(), "000042 000007");
    std::string all = "Miles = 1200";
    for (int i = 0; i < 60000; ++i) all += " and Paid = False";
    f.rs.SetFilter(all);
    EXPECT_EQ(f.Wos(), "000042 000100");
}

TEST(RecordsetSort, StableMultiKeyCases) {
    struct Case {
        const char* sort;
        const char* wos;
    } cases[] = {
        {"WO", "000007 000008 000009 000010 000042 000100"},
        {"WO DESC", "000100 000042 000010 000009 000008 000007"},
        // Equal miles keep the order they were added in (stable); Null first.
        {"Miles", "000010 000008 000009 000007 000042 000100"},
        {"Miles DESC, WO ASC", "000042 000100 000007 000009 000008 000010"},
        {"Miles DESC, WO DESC", "000100 000042 000007 000009 000008 000010"},
        {"Customer", "000009 000008 000010 000042 000007 000100"},   // no regard to case
        {"Due, Customer DESC", "000010 000009 000100 000007 000042 000008"},
        // True is -1 as in Visual Basic, so it sorts below False; Null last when descending.
        {"[Paid] desc, Miles", "000009 000042 000100 000008 000007 000010"},
        {"", "000042 000007 000100 000008 000009 000010"},           // back to added order
    };
    Fixture f;
    for (const auto& c : cases) {
        f.rs.SetSort(c.sort);
        EXPECT_EQ(f.Wos(), c.wos) << c.sort;
    }
}

TEST(RecordsetSort, ByCharacterCodeCapitalsComeFirst) {
    Recordset rs;
    rs.AppendField("Name", FieldType::Text, 8);
    rs.AppendField("Id", FieldType::Integer);
    rs.Open();
    int id = 0;
    for (const char* name : {"b", "B", "a", "\xe9", "z", "", "A", "b"}) {
        rs.AddNew();
        rs["Name"] = name;
        rs["Id"] = ++id;
        rs.Update();
    }
    rs.AddNew();
    rs["Id"] = ++id;                                 // Name stays Null
    rs.Update();
    auto ids = [&] {
        std::string out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out += std::to_string(rs["Id"].Int64()) + " ";
        return out;
    };
    struct Case {
        const char* sort;
        data::TextCompare texts;
        const char* ids;
    } cases[] = {
        // Null, "", "A", "B", "a", "b" "b" (stable), "z", then the e-acute byte 0xE9.
        {"Name", data::TextCompare::Binary, "9 6 7 2 3 1 8 5 4 "},
        {"Name DESC, Id DESC", data::TextCompare::Binary, "4 5 8 1 3 2 7 6 9 "},
        {"Name", data::TextCompare::NoCase, "9 6 3 7 1 2 8 5 4 "},
    };
    for (const Case& c : cases) {
        rs.SetSort(c.sort, c.texts);
        EXPECT_EQ(ids(), c.ids) << c.sort;
        EXPECT_EQ(rs.SortTexts(), c.texts);
    }
    rs.SetFilter("Id <= 3");                         // "b", "B", "a"
    rs.SetSort("Name", data::TextCompare::Binary);
    EXPECT_EQ(ids(), "2 3 1 ");
    // Mixed values go through CompareValues, which orders texts the same way.
    EXPECT_LT(data::CompareValues(Value("B"), Value("a"), data::TextCompare::Binary), 0);
    EXPECT_GT(data::CompareValues(Value("B"), Value("a")), 0);
}

TEST(RecordsetSort, CombinesWithFilterAndRefusesUnknownFields) {
    Fixture f;
    f.rs.SetSort("WO DESC");
    f.rs.SetFilter("Miles >= 300");
    EXPECT_EQ(f.Wos(), "000100 000042 000007");
    EXPECT_EQ(ErrorOf([&] { f.rs.SetSort("Nope"); }), data::ErrItemNotFound);
    EXPECT_EQ(ErrorOf([&] { f.rs.SetSort("WO SIDEWAYS"); }), data::ErrArgumentsWrong);
    EXPECT_EQ(f.rs.Sort(), "WO DESC");
}

// A list kept sorted while filter after filter is typed into it must show what a list given
// the same filter and then the same sort shows: the same rows, ties in the order added,
// case and bytes above 127 as a fresh sort puts them, after every change of the rows.
struct TypedList {
    Recordset rs;
    std::vector<std::pair<Value, std::string>> rows;   // Name, City as added, in order
    TypedList() { Define(rs); }
    static void Define(Recordset& r) {
        r.AppendField("Name", FieldType::Variant);
        r.AppendField("City", FieldType::Text, 12);
        r.AppendField("Id", FieldType::Integer);
        r.Open();
    }
    void Add(Recordset& r, const Value& name, const std::string& city, int id) {
        r.AddNew();
        r["Name"] = name;
        r["City"] = city;
        r["Id"] = id;
        r.Update();
    }
    void Add(const Value& name, const std::string& city) {
        rows.emplace_back(name, city);
        Add(rs, name, city, static_cast<int>(rows.size()));
    }
    static std::string Ids(Recordset& r) {
        std::string out;
        for (r.MoveFirst(); !r.IsEOF(); r.MoveNext()) out += std::to_string(r["Id"].Long()) + " ";
        return out;
    }
    // The rows still held, filtered and then sorted in a list of their own.
    std::string Fresh(std::string_view filter, std::string_view sort, data::TextCompare texts,
                      const std::vector<int>& gone) {
        Recordset r;
        Define(r);
        for (size_t i = 0; i < rows.size(); ++i)
            if (std::find(gone.begin(), gone.end(), static_cast<int>(i) + 1) == gone.end())
                Add(r, rows[i].first, rows[i].second, static_cast<int>(i) + 1);
        r.SetFilter(filter);
        r.SetSort(sort, texts);
        return Ids(r);
    }
};

TEST(RecordsetSort, FiltersUnderAKeptSortShowWhatAFreshSortShows) {
    TypedList t;
    for (const char* name : {"SMITH", "smith", "Smith", "SMALL ENGINE", "\xc9MILE", "\xe9mile", "SM\xc9", "ACME",
                             "", "smitty's", "SMITH", "zenith"})
        t.Add(Value(name), t.rows.size() % 3 ? "SPRINGFIELD" : "CHAMPAIGN");
    t.Add(Value(), "SPRINGFIELD");   // a Null name
    const char* filters[] = {"[Name] like 'SM%'", "[Name] like 'SMI%'", "", "[City] like 'S%'",
                             "[Name] like 'SM%' and [City] like 'C%'", "[Name] like '\xe9%'", "[Name] like 'Q%'"};
    struct Sort {
        const char* keys;
        data::TextCompare texts;
    } sorts[] = {{"Name", data::TextCompare::NoCase},
                 {"Name DESC", data::TextCompare::NoCase},
                 {"City, Name DESC", data::TextCompare::NoCase},
                 {"Name", data::TextCompare::Binary}};
    std::vector<int> gone;
    const auto typeAll = [&](const Sort& s, const char* when) {
        for (const char* f : filters) {
            t.rs.SetFilter(f);
            EXPECT_EQ(TypedList::Ids(t.rs), t.Fresh(f, s.keys, s.texts, gone)) << s.keys << " / " << f << " " << when;
        }
    };
    for (const Sort& s : sorts) {
        t.rs.SetFilter("");
        t.rs.SetSort(s.keys, s.texts);
        typeAll(s, "sorted whole");
        t.rs.SetFilter("[City] like 'C%'");   // sorted while filtered
        t.rs.SetSort(s.keys, s.texts);
        typeAll(s, "sorted filtered");
    }
    const Sort& byName = sorts[0];
    t.rs.SetFilter("");
    t.rs.SetSort(byName.keys, byName.texts);
    typeAll(byName, "before changes");
    t.rs.SetFilter("[Id] = 4");   // a name edited after the sort
    t.rs["Name"] = "SMIDGE";
    t.rs.Update();
    t.rows[3].first = Value("SMIDGE");
    typeAll(byName, "after an edit");
    t.Add(Value("SMA"), "CHAMPAIGN");   // a row added after the sort
    typeAll(byName, "after an add");
    t.rs.SetFilter("[Id] = 2");   // a row deleted after the sort
    t.rs.Delete();
    gone.push_back(2);
    typeAll(byName, "after a delete");
    Recordset other = t.rs.Clone();   // another cursor sorting the same rows its own way
    other.SetSort("City");
    other.SetFilter("[Name] like 'S%'");
    EXPECT_EQ(TypedList::Ids(other), t.Fresh("[Name] like 'S%'", "City", data::TextCompare::NoCase, gone));
    typeAll(byName, "beside a clone");
}

TEST(RecordsetSort, MixedNumbersAndTextsFilterAsAFreshSortDoes) {
    // Numbers beside texts compare numerically with number texts and as texts with the rest,
    // which is no true ordering: the kept list must still agree with a fresh sort.
    TypedList t;
    const Value names[] = {Value("10"), Value(9), Value("9"), Value("ABC"), Value(100), Value("abc"), Value(2.5),
                           Value("2"), Value(), Value("10")};
    for (const Value& v : names) t.Add(v, t.rows.size() % 2 ? "SPRINGFIELD" : "CHAMPAIGN");
    t.rs.SetSort("Name");
    for (const char* f : {"[City] like 'S%'", "[City] like 'C%'", "", "[Id] > 3", "[City] like 'S%'"}) {
        t.rs.SetFilter(f);
        EXPECT_EQ(TypedList::Ids(t.rs), t.Fresh(f, "Name", data::TextCompare::NoCase, {})) << f;
    }
}

TEST(RecordsetFields, ValueTooLongOrWrongRaisesAndKeepsTheCell) {
    Fixture f;
    f.rs["WO"] = "123456";   // exactly the size fits
    EXPECT_EQ(ErrorOf([&] { f.rs["WO"] = "1234567"; }), data::ErrMultipleStep);
    EXPECT_EQ(f.rs["WO"].Text(), "123456");
    // A kept value is copied (and checked) alike; a temporary one is moved in.
    const data::Value tooLong(std::string("1234567")), fits(std::string("654321"));
    EXPECT_EQ(ErrorOf([&] { f.rs["WO"] = tooLong; }), data::ErrMultipleStep);
    f.rs["WO"] = fits;
    EXPECT_EQ(f.rs["WO"].Text(), "654321");
    EXPECT_EQ(fits.Text(), "654321");
    f.rs["WO"] = std::string("123456");
    EXPECT_EQ(ErrorOf([&] { f.rs["Miles"] = "many"; }), data::ErrMultipleStep);
    EXPECT_EQ(ErrorOf([&] { f.rs["Miles"] = 3000000000.0; }), data::ErrMultipleStep);
    EXPECT_EQ(ErrorOf([&] { f.rs["Due"] = "not a date"; }), data::ErrMultipleStep);
    f.rs["Miles"] = "1,234";   // numeric text converts
    EXPECT_EQ(f.rs["Miles"].Long(), 1234);
    f.rs.CancelUpdate();
    EXPECT_EQ(f.rs["WO"].Text(), "000042");
    EXPECT_EQ(f.rs["Miles"].Long(), 1200);
}

TEST(RecordsetFields, NamesIgnoreCaseAndUnknownRaise) {
    Fixture f;
    EXPECT_EQ(f.rs["customer"].Text(), "O'BRIEN, PAT");
    EXPECT_EQ(f.rs.Fields(1).Name(), "WO");
    EXPECT_EQ(ErrorOf([&] { f.rs["Missing"]; }), data::ErrItemNotFound);
    EXPECT_EQ(ErrorOf([&] { f.rs.Fields(9); }), data::ErrItemNotFound);
    f.rs.MoveLast();
    EXPECT_TRUE(f.rs["Miles"].IsNull());
    EXPECT_EQ(f.rs["Miles"].Text(), "");
    EXPECT_EQ(ErrorOf([&] { f.rs["Miles"].Long(); }), 94);
}

TEST(RecordsetCursor, MovesAndEnds) {
    Fixture f;
    EXPECT_FALSE(f.rs.IsBOF());
    f.rs.MovePrevious();
    EXPECT_TRUE(f.rs.IsBOF());
    EXPECT_EQ(f.rs.AbsolutePosition(), -2);
    EXPECT_EQ(ErrorOf([&] { f.rs["WO"].Text(); }), data::ErrNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { f.rs.MovePrevious(); }), data::ErrNoCurrentRecord);
    f.rs.Move(3);
    EXPECT_EQ(f.rs.AbsolutePosition(), 3);
    f.rs.Move(10);
    EXPECT_TRUE(f.rs.IsEOF());
    EXPECT_EQ(f.rs.AbsolutePosition(), -3);
    EXPECT_EQ(ErrorOf([&] { f.rs.MoveNext(); }), data::ErrNoCurrentRecord);
    f.rs.Move(-2);
    EXPECT_EQ(f.rs["WO"].Text(), "000009");
    f.rs.SetAbsolutePosition(2);
    EXPECT_EQ(f.rs["WO"].Text(), "000007");
    EXPECT_EQ(ErrorOf([&] { f.rs.SetAbsolutePosition(7); }), data::ErrArgumentsWrong);
}

TEST(RecordsetCursor, BookmarkSurvivesSortAndFilter) {
    Fixture f;
    f.rs.MoveNext();
    data::Bookmark b = f.rs.GetBookmark();
    f.rs.SetSort("WO DESC");
    f.rs.SetBookmark(b);
    EXPECT_EQ(f.rs["WO"].Text(), "000007");
    EXPECT_EQ(f.rs.AbsolutePosition(), 6);
    f.rs.SetFilter("Paid = False");
    EXPECT_EQ(ErrorOf([&] { f.rs.SetBookmark(b); }), data::ErrArgumentsWrong);
}

// A row's values read whole are the cells ValueAt and the fields give, in the view's order
// under a sort and a filter; outside the view and without a current row they raise as
// ValueAt and the fields do.
TEST(RecordsetCursor, ARowsValuesReadWholeAreItsCells) {
    Fixture f;
    f.rs.SetSort("Customer DESC");
    f.rs.SetFilter("Miles >= 0");
    ASSERT_EQ(f.rs.RecordCount(), 4);
    for (long r = 0; r < f.rs.RecordCount(); ++r) {
        const Value* row = f.rs.RowValues(r);
        for (int i = 0; i < f.rs.FieldCount(); ++i) EXPECT_EQ(row[i], f.rs.ValueAt(r, i)) << r << ' ' << i;
    }
    for (f.rs.MoveFirst(); !f.rs.IsEOF(); f.rs.MoveNext()) {
        const Value* row = f.rs.CurrentRowValues();
        for (int i = 0; i < f.rs.FieldCount(); ++i) EXPECT_EQ(row[i], f.rs[i].GetValue()) << i;
    }
    EXPECT_EQ(ErrorOf([&] { f.rs.CurrentRowValues(); }), data::ErrNoCurrentRecord);   // at EOF
    EXPECT_EQ(ErrorOf([&] { f.rs.RowValues(4); }), data::ErrNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { f.rs.RowValues(-1); }), data::ErrNoCurrentRecord);
    f.rs.MoveFirst();
    f.rs.Delete();
    EXPECT_EQ(ErrorOf([&] { f.rs.CurrentRowValues(); }), data::ErrNoCurrentRecord);
}

TEST(RecordsetEdit, AddNewShowsDespiteFilterAndCancelRemoves) {
    Fixture f;
    f.rs.SetFilter("Paid = True");
    f.rs.AddNew();
    f.rs["WO"] = "000555";
    f.rs.Update();
    EXPECT_EQ(f.Wos(), "000007 000008 000555");   // added at the end, filter not re-applied
    f.rs.SetFilter("Paid = True");
    EXPECT_EQ(f.Wos(), "000007 000008");
    f.rs.SetFilter("");
    EXPECT_EQ(f.rs.RecordCount(), 7);

    f.rs.AddNew();
    f.rs["WO"] = "000666";
    EXPECT_EQ(f.rs.GetEditMode(), data::EditMode::Add);
    f.rs.CancelUpdate();
    EXPECT_EQ(f.rs.RecordCount(), 7);
    f.rs.SetFilter("WO = '000666'");
    EXPECT_EQ(f.rs.RecordCount(), 0);
}

// A whole row added at once is the row AddNew, the fields' assignments and Update make: the
// same cells, converted and checked alike, current, pending, with an edit in progress ended
// first; a value that does not fit adds nothing.
TEST(RecordsetEdit, AWholeRowAddedIsTheRowOfAddNewAndItsAssignments) {
    const std::vector<Value> row = {Value("Smith & Sons"), Value(std::string("000123")), Value("1,234"),
                                    Value::Date(45000), Value()};
    Fixture byFields, whole;
    byFields.rs["Miles"] = 9;   // an edit in progress
    whole.rs["Miles"] = 9;
    byFields.rs.AddNew();
    for (int i = 0; i < 4; ++i) byFields.rs[i] = row[static_cast<size_t>(i)];
    byFields.rs.Update();
    whole.rs.AddRow(row);
    for (Fixture* f : {&byFields, &whole}) {
        EXPECT_EQ(f->rs["WO"].Text(), "000123");
        EXPECT_EQ(f->rs.GetEditMode(), data::EditMode::None);
        EXPECT_EQ(f->rs.PendingCount(), 7);
    }
    for (long r = 0; r < whole.rs.RecordCount(); ++r)
        for (int i = 0; i < whole.rs.FieldCount(); ++i)
            EXPECT_EQ(whole.rs.ValueAt(r, i), byFields.rs.ValueAt(r, i)) << r << ' ' << i;
    EXPECT_EQ(whole.rs.ValueAt(6, 2).Kind(), data::ValueKind::Integer);   // "1,234" converted
    EXPECT_TRUE(whole.rs.ValueAt(6, 4).IsNull());                         // left unassigned
    EXPECT_EQ(whole.Wos(), "000042 000007 000100 000008 000009 000010 000123");

    std::vector<Value> tooLong = row;
    tooLong[1] = Value("1234567");
    EXPECT_EQ(ErrorOf([&] { whole.rs.AddRow(tooLong); }), data::ErrMultipleStep);
    std::vector<Value> notANumber = row;
    notANumber[2] = Value("many");
    EXPECT_EQ(ErrorOf([&] { whole.rs.AddRow(notANumber); }), data::ErrMultipleStep);
    EXPECT_EQ(ErrorOf([&] { whole.rs.AddRow({Value("short")}); }), data::ErrArgumentsWrong);
    EXPECT_EQ(whole.rs.RecordCount(), 7);
    whole.rs.UpdateBatch();
    EXPECT_EQ(whole.rs.PendingCount(), 0);
}

// Room made for rows ahead (at once, a few at a time, in the middle of an edit) changes
// nothing a caller sees; a closed recordset refuses it.
TEST(RecordsetEdit, RoomMadeForRowsChangesNothingSeen) {
    Fixture plain, reserved;
    reserved.rs["Miles"] = 9;   // an edit in progress
    plain.rs["Miles"] = 9;
    reserved.rs.ReserveRows(1000);
    for (int i = 0; i < 40; ++i) {
        if (i % 7 == 0) reserved.rs.ReserveRows(i % 2 ? 1 : 0);
        const std::vector<Value> row = {Value("C" + std::to_string(i)), Value(std::to_string(200000 + i)), Value(i),
                                        Value(), Value(i % 2 == 0)};
        plain.rs.AddRow(row);
        reserved.rs.AddRow(row);
    }
    reserved.rs.ReserveRows(-5);
    for (Fixture* f : {&plain, &reserved}) f->rs.SetFilter("Miles >= 30");
    ASSERT_EQ(reserved.rs.RecordCount(), plain.rs.RecordCount());
    EXPECT_EQ(reserved.rs.GetBookmark(), plain.rs.GetBookmark());
    EXPECT_EQ(reserved.rs.PendingCount(), plain.rs.PendingCount());
    EXPECT_EQ(reserved.Wos(), plain.Wos());
    for (Fixture* f : {&plain, &reserved}) f->rs.SetFilter("");
    for (long r = 0; r < plain.rs.RecordCount(); ++r)
        for (int i = 0; i < plain.rs.FieldCount(); ++i)
            EXPECT_EQ(reserved.rs.ValueAt(r, i), plain.rs.ValueAt(r, i)) << r << ' ' << i;

    Recordset closed;
    EXPECT_EQ(ErrorOf([&] { closed.ReserveRows(10); }), data::ErrObjectClosed);
}

TEST(RecordsetEdit, MovingAwayKeepsTheEdit) {
    Fixture f;
    f.rs["Miles"] = 5;
    f.rs.MoveNext();
    f.rs.MoveFirst();
    EXPECT_EQ(f.rs["Miles"].Long(), 5);
    EXPECT_EQ(f.rs.PendingCount(), 6);   // the added rows stay pending until the batch
    f.rs.UpdateBatch();
    EXPECT_EQ(f.rs.PendingCount(), 0);
}

// A field's original is what the last UpdateBatch accepted: an edit, a cancelled edit and
// a second batch, on the row edited and on the rows beside it, seen through a clone too.
TEST(RecordsetEdit, TheOriginalIsWhatTheLastBatchAccepted) {
    Fixture f;
    auto state = [&](const char* wo) {
        Recordset c = f.rs.Clone();
        c.SetFilter(data::Criteria("WO", "=", wo));
        if (c.RecordCount() != 1) return std::string("gone");
        return c["Miles"].Text() + "/" + (c["Miles"].OriginalValue().IsNull() ? "Null" : c["Miles"].OriginalValue().Text());
    };
    EXPECT_EQ(state("000042"), "1200/Null");   // never accepted
    f.rs.UpdateBatch();
    EXPECT_EQ(state("000042"), "1200/1200");
    f.rs.MoveFirst();
    f.rs["Miles"] = 5;
    EXPECT_EQ(state("000042"), "5/1200");
    f.rs.Update();
    f.rs.MoveNext();
    f.rs["Miles"] = 7;
    f.rs.CancelUpdate();
    EXPECT_EQ(state("000042"), "5/1200");
    EXPECT_EQ(state("000007"), "300/300");
    f.rs.UpdateBatch();
    EXPECT_EQ(state("000042"), "5/5");
    f.rs.MoveFirst();
    f.rs.Delete();
    f.rs.UpdateBatch();
    EXPECT_EQ(state("000042"), "gone");
    EXPECT_EQ(state("000007"), "300/300");
}

TEST(RecordsetEdit, DeleteLeavesThePlaceUntilTheNextMove) {
    Fixture f;
    f.rs.SetFilter("WO = 000100");   // the Parts' way of finding the row to delete
    ASSERT_EQ(f.rs.RecordCount(), 1);
    f.rs.Delete();
    EXPECT_EQ(ErrorOf([&] { f.rs["WO"].Text(); }), data::ErrNoCurrentRecord);
    f.rs.SetFilter("");
    EXPECT_EQ(f.Wos(), "000042 000007 000008 000009 000010");
    f.rs.MoveFirst();
    f.rs.MoveNext();
    f.rs.Delete();   // 000007
    f.rs.MoveNext();
    EXPECT_EQ(f.rs["WO"].Text(), "000008");
}

TEST(RecordsetFind, ForwardBackwardAndSkip) {
    Fixture f;
    f.rs.Find("Miles = 1200");
    EXPECT_EQ(f.rs["WO"].Text(), "000042");
    f.rs.Find("Miles = 1200", 1);
    EXPECT_EQ(f.rs["WO"].Text(), "000100");
    f.rs.Find("Miles = 1200", 1);
    EXPECT_TRUE(f.rs.IsEOF());
    f.rs.MoveLast();
    f.rs.Find("Customer like 'smith*'", 0, false);
    EXPECT_EQ(f.rs["WO"].Text(), "000100");
    f.rs.Find("Customer like 'nobody*'", 0, false);
    EXPECT_TRUE(f.rs.IsBOF());
    EXPECT_EQ(ErrorOf([&] { f.rs.Find("Miles ="); }), data::ErrArgumentsWrong);
}

TEST(RecordsetClone, OwnCursorSharedRows) {
    Fixture f;
    Recordset c = f.rs.Clone();
    c.SetFilter("Paid = True");
    EXPECT_EQ(c.RecordCount(), 2);
    EXPECT_EQ(f.rs.RecordCount(), 6);
    c["Miles"] = 77;
    c.Update();
    f.rs.SetFilter("WO = '000007'");
    EXPECT_EQ(f.rs["Miles"].Long(), 77);
}

TEST(RecordsetCriteria, QuotesTypedText) {
    EXPECT_EQ(data::Criteria("Customer", "like", std::string("O'BR") + "*"), "[Customer] like 'O''BR*'");
    EXPECT_EQ(data::Criteria("Tag", "=", Value(17)), "[Tag] = 17");
    EXPECT_EQ(data::Criteria("Due", ">=", Value::Date(data::SerialOfDate(2024, 3, 5))), "[Due] >= #03/05/2024#");
    EXPECT_EQ(basic::ErrInvalidCall, ErrorOf([] { data::Criteria("A", "; drop", "x"); }));
    EXPECT_EQ(basic::ErrInvalidCall, ErrorOf([] { data::Criteria("A] = 1 or [B", "=", "x"); }));

    // Typed text that looks like criteria stays a value.
    Fixture f;
    f.rs.SetFilter(data::Criteria("Customer", "=", "x' or WO <> '"));
    EXPECT_EQ(f.rs.RecordCount(), 0);
    f.rs.SetFilter(data::Criteria("Customer", "like", "*o'brien*") + " and " +
                   data::Criteria("Due", "=", Value::Date(data::SerialOfDate(2024, 3, 15))));
    EXPECT_EQ(f.Wos(), "000042");
}

TEST(RecordsetCriteria, TypedWildcardsMatchThemselves) {
    EXPECT_EQ(data::LikeLiteral("5*[%"), "5[*][[][%]");
    Fixture f;
    f.rs.AddNew();
    f.rs["Customer"] = "A*B [X]";
    f.rs["WO"] = "000011";
    f.rs.Update();
    const auto contains = [&f](const std::string& typed) {
        f.rs.SetFilter(data::Criteria("Customer", "like", "%" + data::LikeLiteral(typed) + "%"));
        return f.Wos();
    };
    EXPECT_EQ(contains("0%"), "000009");         // not every name with a 0 after which anything
    EXPECT_EQ(contains("*"), "000011");          // not every row
    EXPECT_EQ(contains("[x]"), "000011");        // a bracket typed is a bracket
    EXPECT_EQ(contains("o'b"), "000042");
    EXPECT_EQ(contains("a*b"), "000011");
    EXPECT_EQ(contains(""), "000042 000007 000100 000008 000009 000010 000011");
    // Unpaired brackets in a pattern stay plain characters.
    f.rs.SetFilter("Customer like '*[X*'");
    EXPECT_EQ(f.Wos(), "000011");
}

TEST(RecordsetCriteria, SearchBoxesFilterOnEveryTypedColumn) {
    EXPECT_EQ(data::ContainsAll({{"Customer", "  "}, {"WO", ""}}), "");
    EXPECT_EQ(data::ContainsAll({{"Customer", " o'b "}, {"WO", ""}, {"Due", "5*"}}),
              "[Customer] like '%o''b%' and [Due] like '%5[*]%'");
    Fixture f;
    f.rs.SetFilter(data::ContainsAll({{"Customer", "o'b"}, {"WO", "42"}}));
    EXPECT_EQ(f.Wos(), "000042");
    f.rs.SetFilter(data::ContainsAll({{"Customer", "o'b"}, {"WO", "7"}}));
    EXPECT_EQ(f.Wos(), "");
}

TEST(RecordsetState, ClosedAndOpenRules) {
    Recordset rs;
    EXPECT_EQ(ErrorOf([&] { rs.MoveFirst(); }), data::ErrObjectClosed);
    rs.AppendField("A", FieldType::Text, 2);
    EXPECT_EQ(ErrorOf([&] { rs.AppendField("a", FieldType::Integer); }), data::ErrArgumentsWrong);
    rs.Open();
    EXPECT_TRUE(rs.IsBOF() && rs.IsEOF());
    EXPECT_EQ(ErrorOf([&] { rs.AppendField("B", FieldType::Integer); }), data::ErrObjectOpen);
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.FieldCount(), 0);
}

TEST(Value, Conversions) {
    EXPECT_EQ(Value(2.5).Long(), 2);   // half to even
    EXPECT_EQ(Value(3.5).Long(), 4);
    EXPECT_EQ(Value("12").Long(), 12);
    EXPECT_EQ(ErrorOf([] { Value("12abc").Long(); }), basic::ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { Value(40000).Integer(); }), basic::ErrOverflow);
    EXPECT_EQ(Value(true).Text(), "True");
    EXPECT_EQ(Value(0.1).Text(), "0.1");
    EXPECT_EQ(Value::Date(data::SerialOfDate(2024, 11, 30)).Text(), "11/30/2024");
    EXPECT_EQ(Value::Date(data::SerialOfDate(2024, 11, 30) + 0.75).Text(), "11/30/2024 06:00:00 PM");
    EXPECT_EQ(data::SerialOfDate(2024, 11, 30), 45626);
    EXPECT_EQ(Value("11/30/2024").DateSerial(), 45626);
}

} // namespace
