// customers/frmCustSearch_test.cpp -- the customer search: each box's matching rules, the
// result lines, Select and New.
#include "customers/frmCustSearch.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/WindowUtilities.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Text.h"
#include "platform/ui/User.h"

#include "customers/CustomersTestFixture.h"

namespace customers::test {

using namespace Customers; // the customer store
namespace {

class CustSearchTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        smith = AddFull("SMITH", "JOHN", "SMITH", "MARY", "555-0101");
        AddVehicle("1998", "FORD", "F150", "ABC123", "1FTDEL0000001", true);   // deleted
        smithers = AddFull("SMITHERS", "ANNA", "", "", "555-0202", "555-7777");
        jones = AddFull("JONES", "JOHN", "", "JOANNE", "555-0303");
        AddVehicle("2004", "HONDA", "CIVIC", "XYZ100", "2HGES0000002");
        AddVehicle("2010", "HONDA", "ACCORD", "XYZ200", "1HGCP0000003");
        adams = AddFull("ADAMS", "", "", "", "");
        AddVehicle("2015", "ford", "focus", "abc777", "3fadp0000004");
        ResetCustomerState();      // the search loads the tags itself
        Vehicles::VehCount = -1;
    }

    // Fills one box, searches, and returns the numbers of the listed lines in list order.
    std::vector<int32_t> Search(ui::TextBox frmCustSearch::*box, const std::string& text) {
        f.Load();
        f.cmdClear_Click();
        (f.*box).SetText(text);
        f.cmdSearch_Click();
        std::vector<int32_t> numbers;
        for (int i = 0; i < f.CustList.ListCount(); ++i) numbers.push_back(CustomerNumberOfLine(f.CustList.List(i)));
        return numbers;
    }

    frmCustSearch f;
    int32_t smith = 0, smithers = 0, jones = 0, adams = 0;
};

TEST_F(CustSearchTest, EachBoxFindsWhatItsRulesSayAndNoOthers) {
    struct Case {
        ui::TextBox frmCustSearch::*box;
        std::string text;
        std::multiset<int> expected;   // by number, one per customer listed
        int count;
        const char* kind;
    };
    const int s = smith, r = smithers, j = jones, a = adams;
    const Case cases[] = {
        {&frmCustSearch::NameKey, "SMITH", {s, s, r}, 2, "Customer Name"},        // spouse line too
        {&frmCustSearch::NameKey, "smith", {s, s, r}, 2, "Customer Name"},        // case ignored
        {&frmCustSearch::NameKey, "SMITH,JO", {s, s}, 1, "Customer Name"},
        {&frmCustSearch::NameKey, "SMITH,MA", {s, s}, 1, "Customer Name"},        // by the spouse key
        {&frmCustSearch::NameKey, "SMITH,", {s, s, r}, 2, "Customer Name"},
        {&frmCustSearch::NameKey, ",JO", {s, s, j, j}, 2, "Customer Name"},       // first names from JO
        {&frmCustSearch::NameKey, ",", {s, s, r, j, j, a}, 4, "Customer Name"},
        {&frmCustSearch::NameKey, "NOBODY", {}, 0, "Customer Name"},
        {&frmCustSearch::Number, std::to_string(j), {j, j}, 1, "Customer #"},
        {&frmCustSearch::Number, "999", {}, 0, "Customer #"},
        {&frmCustSearch::License, "ABC", {s, s}, 1, "License #"},                 // deleted vehicle; not abc777
        {&frmCustSearch::License, "XYZ", {j, j, j, j}, 2, "License #"},           // once per vehicle
        {&frmCustSearch::VIN, "HG", {j, j, j, j}, 2, "VIN #"},
        {&frmCustSearch::VIN, "FAD", {}, 0, "VIN #"},                             // stored in lower case
        {&frmCustSearch::Phone, "0202", {r}, 1, "Phone #"},
        {&frmCustSearch::Phone, "7777", {r}, 1, "Phone #"},                       // the work phone, read from file
        {&frmCustSearch::Phone, "555-0", {s, s, r, j, j}, 3, "Phone #"},
        {&frmCustSearch::Year, "20", {j, j, j, j, a}, 3, "Year/Make/Model"},
        {&frmCustSearch::Make, "HONDA", {j, j, j, j}, 2, "Year/Make/Model"},
        {&frmCustSearch::Make, "FORD", {s, s}, 1, "Year/Make/Model"},          // not the lower-case ford
        {&frmCustSearch::Model, "F1", {s, s}, 1, "Year/Make/Model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int32_t> got = Search(c.box, c.text);
        EXPECT_EQ(std::multiset<int>(got.begin(), got.end()), c.expected);
        EXPECT_EQ(f.Msg.Text(), "Found " + std::to_string(c.count) + " matching " + c.kind + " records.");
        EXPECT_EQ(f.CustList.Enabled, c.count > 0);
    }
}

TEST_F(CustSearchTest, YearMakeModelNeedsEveryFilledBox) {
    f.Load();
    f.Make.SetText("HONDA");
    f.Model.SetText("CIV");
    f.cmdSearch_Click();
    ASSERT_EQ(f.CustList.ListCount(), 2);   // JONES and the spouse line, for the Civic only
    EXPECT_EQ(f.Msg.Text(), "Found 1 matching Year/Make/Model records.");
}

TEST_F(CustSearchTest, TheFirstFilledBoxDecidesAndAllBlankFindsNothing) {
    f.Load();
    f.NameKey.SetText("ADAMS");
    f.License.SetText("XYZ");
    f.cmdSearch_Click();
    EXPECT_EQ(f.Msg.Text(), "Found 1 matching Customer Name records.");
    f.cmdClear_Click();
    EXPECT_EQ(f.Msg.Text(), "Fill in one of the items, then click [Search].");
    f.cmdSearch_Click();
    EXPECT_EQ(f.Msg.Text(), "Found 0 matching  records.");
    EXPECT_EQ(f.CustList.ListCount(), 0);
}

TEST_F(CustSearchTest, LinesCarryTheNumberAtColumnFortyAndSpouseLinesAnS) {
    Search(&frmCustSearch::NameKey, "J");
    std::vector<std::string> lines;
    for (int i = 0; i < f.CustList.ListCount(); ++i) lines.push_back(f.CustList.List(i));
    const std::string j = basic::Format(jones, "000000");
    const std::string s = basic::Format(smith, "000000");
    // The spouse of JONES has no last name: the line takes the customer's own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("JONES,JOANNE") + std::string(25, ' ') + "S " + j),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("JONES,JOHN") + std::string(28, ' ') + " " + j),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("SMITH,MARY") + std::string(27, ' ') + "S " + s),
              lines.end());
    // Sorted by the whole line without regard to case.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; }));
}

// The window keeps its lines in order between searches; a customer renamed or added since
// (here or at another station) must show under the new name in its new place.
TEST_F(CustSearchTest, NameSearchFollowsCustomersChangedSinceTheLastSearch) {
    const auto lines = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < f.CustList.ListCount(); ++i) out.push_back(basic::RTrim(f.CustList.List(i).substr(0, 37)));
        return out;
    };
    Search(&frmCustSearch::NameKey, "JO");
    EXPECT_EQ(lines(), (std::vector<std::string>{"JONES,JOANNE", "JONES,JOHN", "SMITH,JOHN", "SMITH,MARY"}));
    const int32_t i = FindCustTag(jones);
    CustTagRec renamed = CustTagCache[static_cast<size_t>(i)];
    renamed.NameKey = "ABBOT,JOHN";
    renamed.SpouseKey = ",";
    CustTagCache.Set(static_cast<size_t>(i), renamed);
    CustTagRec added = renamed;
    added.NameKey = "JOBS,STEVE";
    added.CustomerNumber = 999;
    CustTagCache.push_back(added);
    f.NameKey.SetText("JO");
    f.cmdSearch_Click();
    EXPECT_EQ(lines(), (std::vector<std::string>{"ABBOT,JOHN", "JOBS,STEVE", "SMITH,JOHN", "SMITH,MARY"}));
}

// Lines the same but for the case of their letters (here a customer's second tag) keep the
// cache's order; the same names go by the number. A rename moves the customer's line.
TEST_F(CustSearchTest, EqualNamesGoByNumberAndEqualLinesByTheCacheAfterARename) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    const auto tag = [](const char* name, int32_t number) {
        CustTagRec t;
        t.CustomerNumber = number;
        t.NameKey = name;
        t.SpouseKey = ",";
        return t;
    };
    const int32_t other = smith + 100;
    CustTagCache.push_back(tag("smith,john", smith));
    CustTagCache.push_back(tag("SMITH,JOHN", other));
    CustTagCache.push_back(tag("Smith,John", other));
    const auto line = [](const std::string& name, int32_t number, bool spouse = false) {
        std::string l = name;
        l.resize(37, ' ');
        return l + (spouse ? "S " : "  ") + basic::Format(number, "000000");
    };
    const auto listed = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < f.CustList.ListCount(); ++i) out.push_back(f.CustList.List(i));
        return out;
    };
    f.NameKey.SetText("SMITH,JO");
    f.cmdSearch_Click();
    EXPECT_EQ(listed(), (std::vector<std::string>{line("SMITH,JOHN", smith), line("smith,john", smith),
                                                  line("SMITH,JOHN", other), line("Smith,John", other),
                                                  line("SMITH,MARY", smith, true)}));
    EXPECT_EQ(f.CustList.ListIndex(), 0);
    EXPECT_EQ(f.Msg.Text(), "Found 4 matching Customer Name records.");

    const size_t renamed = CustTagCache.size() - 2;
    CustTagCache.Set(renamed, tag("SMITHY,JOE", other));
    f.cmdSearch_Click();
    EXPECT_EQ(listed(), (std::vector<std::string>{line("SMITH,JOHN", smith), line("smith,john", smith),
                                                  line("Smith,John", other), line("SMITH,MARY", smith, true),
                                                  line("SMITHY,JOE", other)}));
    EXPECT_EQ(f.CustList.ListIndex(), 0);
}

// The name search against the plain rule (a customer is found when its name key or its
// spouse key holds the text, letters compared without case), over keys of every length
// built from a few letters, so that texts are found at every place of a key, at a key's
// end and at the end of the last key.
TEST_F(CustSearchTest, NameSearchFindsWhatThePlainRuleFinds) {
    Search(&frmCustSearch::NameKey, "ADAMS");
    std::mt19937 rng(5);
    const std::string letters = "AaBM";
    const auto key = [&](size_t n) {
        std::string k;
        for (size_t i = 0; i < n; ++i) k += letters[rng() % letters.size()];
        return k;
    };
    CustTagCache.clear();
    for (int32_t n = 1; n <= 240; ++n) {
        CustTagRec t;
        t.CustomerNumber = n;
        const size_t lastLen = static_cast<size_t>(n % 23), firstLen = static_cast<size_t>(n % 9);
        t.NameKey = key(lastLen) + "," + key(firstLen);
        t.SpouseKey = n % 4 == 0 ? "," + key(static_cast<size_t>(n % 7)) : (n % 4 == 1 ? std::string(",") : key(3) + "," + key(2));
        CustTagCache.push_back(t);
    }
    const CustTagRec& lastTag = CustTagCache.back();
    std::vector<std::string> texts = {"A", "B", "M", "AB", "BA", "MM", "AAA", "ABM", "BAMA", "AAAAAAA", ",", ",A", "B,",
                                      "MA,B", "Q", ui::UpperText(lastTag.NameKey.View()),
                                      ui::UpperText(lastTag.SpouseKey.View())};
    for (const CustTagRec& t : CustTagCache)   // each key's last three letters
        texts.push_back(ui::UpperText(t.SpouseKey.View().substr(t.SpouseKey.View().size() >= 3 ? t.SpouseKey.View().size() - 3 : 0)));
    for (const std::string& text : texts) {
        if (text.find(',') != std::string::npos && text.find(',') > 0) continue;   // split searches have rules of their own
        SCOPED_TRACE(text);
        std::set<int32_t> expected;
        int found = 0;
        for (const CustTagRec& t : CustTagCache) {
            const std::string spouse = ui::UpperText(t.SpouseKey.View());
            if (ui::UpperText(t.NameKey.View()).find(text) == std::string::npos &&
                (spouse.empty() || spouse.find(text) == std::string::npos))
                continue;
            ++found;
            expected.insert(t.CustomerNumber);
        }
        const std::vector<int32_t> got = Search(&frmCustSearch::NameKey, text);
        EXPECT_EQ(std::set<int32_t>(got.begin(), got.end()), expected);
        EXPECT_EQ(f.Msg.Text(), "Found " + std::to_string(found) + " matching Customer Name records.");
    }
}

// The lines of a tag as the list shows them, made plainly: the name line, and the spouse's.
std::vector<std::string> PlainLinesOf(const CustTagRec& t) {
    const auto cut = [](std::string_view s, size_t width) {
        std::string out(s.substr(0, width));
        out.resize(width, ' ');
        return out;
    };
    const std::string number = basic::Format(t.CustomerNumber, "000000");
    const std::string name(t.NameKey.View()), spouse(t.SpouseKey.View());
    std::vector<std::string> lines{cut(name, 38) + " " + number};
    std::string display = spouse;
    if (spouse == ",") display.clear();
    else if (!spouse.empty() && spouse[0] == ',')
        display = name.find(',') == std::string::npos || name.find(',') == 0 ? "" : name.substr(0, name.find(',')) + spouse;
    if (!basic::Trim(display).empty()) lines.push_back(cut(display, 37) + "S " + number);
    return lines;
}

// The lines a search for `text` lists, as the list itself would sort them one by one (equal
// lines as the cache holds them).
std::vector<std::string> SortedLinesFound(const std::string& text) {
    std::vector<std::string> expected;
    for (const CustTagRec& t : CustTagCache) {
        const std::string spouse = ui::UpperText(t.SpouseKey.View());
        if (ui::UpperText(t.NameKey.View()).find(text) == std::string::npos &&
            (spouse.empty() || spouse.find(text) == std::string::npos))
            continue;
        for (std::string& l : PlainLinesOf(t)) expected.push_back(std::move(l));
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; });
    return expected;
}

// Searches for `text` and expects the lines the list itself would sort one by one, scrolled to
// the widest of them as measured one by one.
void ExpectListedAsTheListSortsThem(frmCustSearch& f, const std::string& text) {
    SCOPED_TRACE(text);
    const std::vector<std::string> expected = SortedLinesFound(text);
    f.NameKey.SetText(text);
    f.cmdSearch_Click();
    std::vector<std::string> listed;
    for (int i = 0; i < f.CustList.ListCount(); ++i) listed.push_back(f.CustList.List(i));
    EXPECT_EQ(listed, expected);
    const int extent = f.CustList.HorizontalExtent;
    common::SetListScrollWidth(f.CustList, f);
    EXPECT_EQ(f.CustList.HorizontalExtent, extent);
}

// Many customers whose keys share beginnings, differ in letter case and width, run past a
// line's room and are numbered out of the cache's order: each search lists the lines the
// list itself would sort one by one (equal lines as the cache holds them) and scrolls to the
// widest of them as measured one by one. Then one number of seven digits (lines of another
// length) must give the same.
TEST_F(CustSearchTest, ManyCustomersListInTheListsOrderAndScrollToTheWidest) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    std::mt19937 rng(11);
    const std::string letters = "WwIiSsM&' ";
    const auto word = [&](size_t n) {
        std::string w;
        for (size_t i = 0; i < n; ++i) w += letters[rng() % letters.size()];
        return w;
    };
    CustTagCache.clear();
    for (int k = 0; k < 3000; ++k) {
        CustTagRec t;
        t.CustomerNumber = static_cast<int32_t>(rng() % 5000 + 1);   // some twice
        t.NameKey = word(1 + rng() % 3) + "," + word(rng() % 29);
        const int kind = static_cast<int>(rng() % 4);
        t.SpouseKey = kind == 0 ? std::string(",") : kind == 1 ? "," + word(1 + rng() % 31)
                                                   : kind == 2 ? word(1 + rng() % 20) + "," + word(rng() % 11) : std::string();
        CustTagCache.push_back(t);
    }
    // Runs of one name: numbered in the cache's order, against it, and both in one case-folded run.
    for (int k = 0; k < 40; ++k) {
        CustTagRec t;
        t.SpouseKey = ",";
        t.NameKey = "MM,SS";
        t.CustomerNumber = 6000 + k;
        CustTagCache.push_back(t);
        t.NameKey = k % 2 ? "ww,ii" : "WW,II";
        t.CustomerNumber = 7000 - k;
        CustTagCache.push_back(t);
        t.NameKey = "Ww,Ii";
        t.CustomerNumber = 6500 + k;
        CustTagCache.push_back(t);
    }
    for (const char* text : {",", "W", "IW", "S", "&", "WWW", "M'", "MM", ",II"}) ExpectListedAsTheListSortsThem(f, text);
    CustTagRec wide = CustTagCache[7];
    wide.CustomerNumber = 1234567;
    CustTagCache.push_back(wide);
    for (const char* text : {",", "W"}) ExpectListedAsTheListSortsThem(f, text);
}

// The same with letters that fold above 127 (Windows-1252 capitals and small letters) and
// marks that stand between the capitals and the small letters, names left empty, and long
// runs of one name whose own lines and spouses' lines show the same text, numbered in the
// cache's order and against it: the list's order is the case-folded bytes, whatever the
// number of equal lines.
TEST_F(CustSearchTest, LettersAbove127MarksBetweenTheCasesAndLongRunsListInTheListsOrder) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    std::mt19937 rng(23);
    const std::string letters = "Aa\xC4\xE4\x8A\x9A\xFF\x9F_[`~\xD7\xF7Zz";
    const auto word = [&](size_t n) {
        std::string w;
        for (size_t i = 0; i < n; ++i) w += letters[rng() % letters.size()];
        return w;
    };
    CustTagCache.clear();
    for (int k = 0; k < 2000; ++k) {
        CustTagRec t;
        t.CustomerNumber = static_cast<int32_t>(rng() % 9000 + 1);
        t.NameKey = (k % 50 == 0 ? std::string() : word(1 + rng() % 4)) + "," + word(rng() % 12);
        const int kind = static_cast<int>(rng() % 3);
        t.SpouseKey = kind == 0 ? "," + word(1 + rng() % 8) : kind == 1 ? word(1 + rng() % 6) + "," + word(rng() % 6) : std::string(",");
        CustTagCache.push_back(t);
    }
    for (int k = 0; k < 300; ++k) {
        CustTagRec t;
        t.NameKey = k % 3 ? "\xC4Z,A" : "\xE4z,a";
        t.SpouseKey = ",";
        t.CustomerNumber = k % 2 ? 20000 - k : 10000 + k;
        CustTagCache.push_back(t);
        t.NameKey = "\xC4Z,X";
        t.SpouseKey = ",A";   // shows "\xC4Z,A" on its spouse line
        t.CustomerNumber = 30000 + k;
        CustTagCache.push_back(t);
    }
    for (const char* text : {",", "A", "\xC4", "_", "Z", ",\xC4", "\x8A\x8A"}) ExpectListedAsTheListSortsThem(f, text);
}

// The list asks for the lines it shows as it shows them: read in any order, after searches
// that had only one of their lines read and with the cache changed between them, a search
// lists the same lines as the list would sort them.
TEST_F(CustSearchTest, LinesReadInAnyOrderListInTheListsOrder) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    std::mt19937 rng(31);
    const std::string letters = "AbCdEzQ\xC4\xE4 ,9";
    const auto word = [&](size_t n) {
        std::string w;
        for (size_t i = 0; i < n; ++i) w += letters[rng() % letters.size()];
        return w;
    };
    CustTagCache.clear();
    for (int k = 0; k < 2500; ++k) {
        CustTagRec t;
        t.CustomerNumber = static_cast<int32_t>(rng() % 9000 + 1);
        t.NameKey = word(1 + rng() % 20) + "," + word(rng() % 8);
        t.SpouseKey = k % 3 ? std::string(",") : k % 2 ? "," + word(1 + rng() % 8) : word(1 + rng() % 18);
        CustTagCache.push_back(t);
    }
    const auto search = [&](const std::string& text) {
        f.NameKey.SetText(text);
        f.cmdSearch_Click();
        return SortedLinesFound(text);
    };
    for (const std::string text : {"A", ",", "E", "Z\xC4", "9"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> expected = search(text);
        ASSERT_EQ(f.CustList.ListCount(), static_cast<int>(expected.size()));
        if (expected.empty()) continue;
        const int middle = f.CustList.ListCount() / 2;
        EXPECT_EQ(f.CustList.List(middle), expected[static_cast<size_t>(middle)]);
        if (text == ",") {
            CustTagRec t = CustTagCache[5];
            t.NameKey = "EZRA,BD";
            CustTagCache.Set(5, t);
        }
    }
    for (const std::string text : {",", "D", "BD"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> expected = search(text);
        std::vector<int> places(expected.size());
        std::iota(places.begin(), places.end(), 0);
        std::shuffle(places.begin(), places.end(), rng);
        std::vector<std::string> listed(expected.size());
        for (int i : places) listed[static_cast<size_t>(i)] = f.CustList.List(i);
        EXPECT_EQ(listed, expected);
    }
}

// A window takes the room a closed one kept: opened after one that showed more customers with
// longer keys, and after one that showed fewer, it lists only its own customers' lines.
TEST_F(CustSearchTest, AWindowAfterAnotherListsItsOwnCustomers) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    const auto fill = [](int count, const std::string& stem) {
        CustTagCache.clear();
        for (int k = 0; k < count; ++k) {
            CustTagRec t;
            t.CustomerNumber = 100 + (k * 37) % count;
            t.NameKey = stem + std::to_string(k % 97) + "," + std::string(static_cast<size_t>(k % 9), 'Q');
            t.SpouseKey = k % 2 ? "," + stem : std::string(",");
            CustTagCache.push_back(t);
        }
    };
    for (const auto& [count, stem] : std::vector<std::pair<int, std::string>>{
             {4000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {30, "SHORT"}, {500, "MIDDLING"}}) {
        SCOPED_TRACE(stem);
        fill(count, stem);
        frmCustSearch window;
        window.Load();
        for (const char* text : {",", "Q", "1"}) ExpectListedAsTheListSortsThem(window, text);
    }
}

// Customers enough for several background steps, keys alike in their beginnings.
void FillManyCustomers(int count) {
    CustTagCache.clear();
    for (int k = 0; k < count; ++k) {
        CustTagRec t;
        t.CustomerNumber = 100 + (k * 37) % count;
        t.NameKey = "CUSTOMER" + std::to_string(k % 97) + "," + std::string(static_cast<size_t>(k % 9), 'Q');
        t.SpouseKey = k % 2 ? ",SPOUSE" : std::string(",");
        CustTagCache.push_back(t);
    }
}

// The window makes its order in the background once it is open: its steps run to their end
// and stop, and the search after them lists what the plain rules list. A customer written
// meanwhile (the cache read again with what other stations wrote) is listed by the next.
TEST_F(CustSearchTest, TheWindowMakesItsOrderInTheBackgroundAndSearchesFollowTheCustomers) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    FillManyCustomers(6000);
    frmCustSearch window;
    window.Load();
    const auto pause = [&] {
        for (int ticks = 0; window.OrderTimer.IsEnabled() && ticks < 100000; ++ticks) ui_.Advance(1);
        EXPECT_FALSE(window.OrderTimer.IsEnabled());
    };
    pause();
    ExpectListedAsTheListSortsThem(window, "Q");
    pause();
    const int32_t added = AddFull("QUINN", "QUENTIN", "", "", "555-0909");
    EXPECT_EQ(CustTagCache.back().CustomerNumber, added);
    window.Show();   // in front again, as after the editor
    EXPECT_TRUE(window.OrderTimer.IsEnabled());
    pause();
    ExpectListedAsTheListSortsThem(window, "Q");
    ExpectListedAsTheListSortsThem(window, "SMITH");
}

// Closing the window while its steps run stops them: none is left to run on a window gone.
TEST_F(CustSearchTest, ClosingTheWindowStopsItsBackgroundSteps) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    FillManyCustomers(6000);
    {
        frmCustSearch window;
        window.Load();
        ui_.Advance(1);
        window.Unload();
        EXPECT_FALSE(window.OrderTimer.IsEnabled());
    }
    ui_.Advance(100);
}

// Hand-picked keys where a sort that looks at a line in parts would go wrong: alike for 8, 16
// and 31 characters, of the key's whole 32 bytes, spouse lines cut at 37 characters, bytes
// below the blank, letters above 127 in both cases, empty names and spouse lines that show
// another customer's name line. Each set is listed as the list sorts it, in the cache's order
// and against it.
TEST_F(CustSearchTest, HardKeysListInTheListsOrder) {
    Search(&frmCustSearch::NameKey, "ADAMS");   // loads the cache
    const std::string thirtyOne(31, 'Q');
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"ABCDEFGH,IJ", ","},
        {"abcdefgh,ij", ","},
        {"ABCDEFGH,I", ",J"},
        {"ABCDEFGHIJKLMNOP,Q", ","},
        {"abcdefghijklmnop,q", ",R"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP,Q"},
        {thirtyOne + "A", ","},
        {thirtyOne + "a", ","},
        {thirtyOne + "B", thirtyOne + "A"},
        {thirtyOne + ",", "," + thirtyOne},
        {"LONGLASTNAMEOFTHIRTY,X", ",SPOUSEWITHANAMEPASTTHECUT"},
        {"LONGLASTNAMEOFTHIRTY,X", ",SPOUSEWITHANAMEPASTTHECUX"},
        {"TAB\tNAME,A", ","},
        {"TAB NAME,A", ","},
        {"TAB\x01NAME,A", ","},
        {"\xC4RGER,A", ","},
        {"\xE4RGER,A", ",B"},
        {"ARGER,A", ","},
        {"", ","},
        {"", ",ALONE"},
        {",", ""},
        {",NOLAST", ""},
        {"SAME,ONE", ","},
        {"OTHER,X", "SAME,ONE"},
        {"SAME,ONE", "SAME,ONE"},
        {"A", "A"},
        {"A,", ","},
        // Past the 16th character: a byte below the blank, a blank, one above 127, none.
        {"ABCDEFGHIJKLMNOP\x01Z,A", ","},
        {"ABCDEFGHIJKLMNOP Q,A", ","},
        {"ABCDEFGHIJKLMNOP\xE4,A", ","},
        {"ABCDEFGHIJKLMNOP\xC4,B", ","},
        {"ABCDEFGHIJKLMNOP", ","},
        {"ABCDEFGHIJKLMNO", ",P"},
        {"ABCDEFGHIJKLMNOP,", ","},
        // A spouse's line whose text past the 16th character is all blanks once cut.
        {"ABCDEFGHIJ,K", ",A                             B"},
        {"ABCDEFGHIJ,A", ","},
        // Blanks before a key, which the cache's keys do not count.
        {"  LEADING,NAME", ","},
        {"LEADING,NAME", "   ,SPOUSE"},
    };
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CustTagCache.clear();
        for (int copy = 0; copy < 3; ++copy)
            for (size_t k = 0; k < keys.size(); ++k) {
                CustTagRec t;
                const size_t at = copy * keys.size() + k;
                t.CustomerNumber = static_cast<int32_t>(reversed ? 900 - at : 100 + at % 7);
                t.NameKey = keys[k].first;
                t.SpouseKey = keys[k].second;
                CustTagCache.push_back(t);
            }
        for (const char* text : {",", "A", "Q", "NAME", "SAME", "\xC4", "LEADING", ",S"}) ExpectListedAsTheListSortsThem(f, text);
    }
}

TEST_F(CustSearchTest, SelectReadsTheCustomerOfEitherLine) {
    Search(&frmCustSearch::NameKey, "SMITH,");
    for (int line : {0, 1}) {
        f.CustList.SetListIndex(line);   // SMITH,JOHN and SMITH,MARY sort next to each other
        f.cmdSelect_Click();
        EXPECT_TRUE(f.Selected);
        EXPECT_FALSE(f.NewCustomer);
        EXPECT_EQ(CurrCust.Record.CustomerNumber, smith);
        EXPECT_EQ(CurrCust.Record.Spouse, "MARY");
    }
}

TEST_F(CustSearchTest, SelectRefusesAnEmptyListNoChoiceAndAMissingTag) {
    f.Load();
    ui_.ExpectMsgBox("No items in list.", ui::vbOK);
    f.cmdSelect_Click();
    Search(&frmCustSearch::NameKey, "ADAMS");
    f.CustList.SetListIndex(-1);
    ui_.ExpectMsgBox("No item currently selected.", ui::vbOK);
    f.cmdSelect_Click();
    f.CustList.AddItem(std::string(38, 'Z') + " 000777");
    f.CustList.SetListIndex(f.CustList.NewIndex());
    ui_.ExpectMsgBox("ERROR: Could not locate customer tag record!", ui::vbOK);
    f.cmdSelect_Click();
    EXPECT_EQ(ui_.Messages().back().Title, "frmCustSearch: Fatal Error");
    EXPECT_FALSE(f.Selected);
}

TEST_F(CustSearchTest, NameSearchKeepsItsPartsForANewCustomer) {
    Search(&frmCustSearch::NameKey, "SMITH , JO");
    EXPECT_EQ(f.SearchLast, "SMITH");
    EXPECT_EQ(f.SearchFirst, "JO");
    Search(&frmCustSearch::License, "XYZ");   // other searches and Clear keep them
    EXPECT_EQ(f.SearchLast, "SMITH");
    f.cmdNew_Click();
    EXPECT_TRUE(f.Selected);
    EXPECT_TRUE(f.NewCustomer);
}

// It kept 8 points at every font factor; it follows the factor now, laid out for its font.
TEST_F(CustSearchTest, TheWindowFollowsTheFontFactor) {
    int width8 = 0;
    for (int ff : {1, 3, 4, 5}) {
        SCOPED_TRACE(ff);
        common::FontFactor = ff;
        frmCustSearch w;
        ui_.ExpectModal<frmCustSearch>("frmCustSearch", [&](frmCustSearch& s) {
            ui::User::Type(s.NameKey, "smith");
            ui::User::Key(s, ui::vbKeyF10);
            EXPECT_GT(s.CustList.ListCount(), 0);
            EXPECT_EQ(s.NameKey.Font.Size, 2 * ff + 6);
            EXPECT_EQ(s.CustList.Font.Size, 2 * ff + 6);
            EXPECT_EQ(ui::CheckForm(s), std::vector<std::string>{});
            if (ff == 1) width8 = s.Width();
            else EXPECT_GE(s.Width(), width8 * (2 * ff + 6) / 8);
            // The buttons stay right of the boxes and inside the window.
            EXPECT_GE(s.cmdSearch.Left, s.NameKey.Left + s.NameKey.Width);
            EXPECT_LE(s.cmdSearch.Left + s.cmdSearch.Width, s.ScaleWidth());
            EXPECT_LE(s.Msg.Top + s.Msg.Height, s.ScaleHeight());
            // The Year/Make/Model row reaches under the button column: it starts below Close.
            EXPECT_GT(s.Model.Left + s.Model.Width, s.cmdCancel.Left);
            for (ui::TextBox* box : {&s.Year, &s.Make, &s.Model}) EXPECT_GE(box->Top, s.cmdCancel.Top + s.cmdCancel.Height);
            ui::User::Key(s, ui::vbKeyEscape);
        });
        w.Show(ui::vbModal);
    }
    common::FontFactor = 1;
}

TEST_F(CustSearchTest, KeysOfTheWindow) {
    ui_.ExpectModal<frmCustSearch>("frmCustSearch", [](frmCustSearch& w) {
        ui::User::Type(w.NameKey, "smith");
        EXPECT_EQ(w.NameKey.Text(), "SMITH");                 // typed letters are capitals
        ui::User::Key(w, ui::vbKeyF10);                       // Search while Select is disabled
        EXPECT_TRUE(w.cmdSelect.Enabled);                     // the focus went to the list
        EXPECT_FALSE(w.cmdSearch.Enabled);
        ui::User::Key(w, ui::vbKeyF10);                       // now Select
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.Selected);
    EXPECT_EQ(CurrCust.Record.CustomerNumber, smith);

    ui_.ExpectModal<frmCustSearch>("frmCustSearch", [](frmCustSearch& w) {
        ui::User::Focus(w.Phone);
        ui::User::Type(w.Phone, "123");
        ui::User::Key(w, ui::vbKeyF1);
        EXPECT_EQ(w.Phone.Text(), "");
        ui::User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.Year);
        ui::User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.Selected);
}

TEST_F(CustSearchTest, TabGoesThroughTheBoxesSearchTheListSelectCloseClearAndNew) {
    // The order holds whichever buttons the focus enables on its way; a disabled stop is
    // passed over.
    struct Case {
        const char* what;
        bool searched;                  // a search found customers: the list takes the focus
        int shift;
        std::vector<std::string> stops; // from the name box on
    };
    const std::vector<std::string> boxes = {"Number", "License", "VIN", "Phone", "Year", "Make", "Model"};
    auto forward = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = boxes;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {"before a search the list and Select are off", false, 0,
         forward({"cmdSearch", "cmdCancel", "cmdClear", "cmdNew", "NameKey", "Number"})},
        {"after a search the list takes its place", true, 0,
         forward({"cmdSearch", "CustList", "cmdSelect", "cmdCancel", "cmdClear", "cmdNew", "NameKey"})},
        {"Shift+Tab goes back the same way", false, ui::vbShiftMask, {"cmdNew", "cmdClear", "cmdCancel", "cmdSearch", "Model"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.ExpectModal<frmCustSearch>("frmCustSearch", [&](frmCustSearch& w) {
            EXPECT_EQ(w.ActiveControl(), &w.NameKey); // the name box has the focus at first
            if (c.searched) {
                ui::User::Type(w.NameKey, "SMITH");
                ui::User::Key(w, ui::vbKeyF10);
                ASSERT_EQ(w.ActiveControl(), &w.CustList);
                ui::User::Focus(w.NameKey);
            }
            std::vector<std::string> seen;
            for (size_t i = 0; i < c.stops.size(); ++i) {
                ui::User::Key(w, ui::vbKeyTab, c.shift);
                seen.push_back(w.ActiveControl() ? w.ActiveControl()->Name : "(none)");
            }
            EXPECT_EQ(seen, c.stops);
            ui::User::Key(w, ui::vbKeyEscape);
        });
        frmCustSearch fresh;
        fresh.Show(ui::vbModal);
    }
}

TEST_F(CustSearchTest, EnterWalksTheBoxesToSearchAndPassesADisabledLicenceBox) {
    ui_.ExpectModal<frmCustSearch>("frmCustSearch", [](frmCustSearch& w) {
        ui::User::Focus(w.NameKey);
        const std::vector<ui::Control*> order = {&w.Number, &w.License, &w.VIN,   &w.Phone,
                                                 &w.Year,   &w.Make,    &w.Model, &w.cmdSearch};
        for (ui::Control* next : order) {
            ui::User::Key(w, ui::vbKeyReturn);
            EXPECT_EQ(w.ActiveControl(), next) << next->Name;
        }
        w.License.Enabled = false;
        ui::User::Focus(w.Number);
        ui::User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.VIN);
        ui::User::Type(w.VIN, "1F");
        ui::User::Key(w, ui::vbKeyF1);
        EXPECT_EQ(w.VIN.Text(), "");
        ui::User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.Selected);
}

} // namespace
} // namespace customers::test
