// customers/NameSearch_test.cpp -- the name engine through its own calls: the customers a
// text finds and their lines in the list's order, against the plain rules, and an order made
// once and made again only when the cache's keys or the fonts change.
#include "customers/NameSearch.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/WindowUtilities.h"
#include "platform/basic/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Text.h"
#include "stores/Customers.h"

#include "customers/CustomersTestFixture.h"

namespace customers::test {

using namespace Customers; // the customer store
namespace {

class NameSearchTest : public CustomerWindowTest {
protected:
    // A measure of the list's lines whose meter counts how often an order is made.
    NameSearch::Measure MeasureIn(const std::string& fonts) {
        return {fonts, [this] {
                    ++made_;
                    return std::make_shared<const common::ListLineMeter>(list_, form_);
                }};
    }
    std::vector<std::string> Shown(NameSearch& names) {
        std::vector<std::string> lines;
        for (uint32_t i = 0; i < names.ShownCount(); ++i) lines.push_back(names.ShownLine(static_cast<int>(i)));
        return lines;
    }
    static CustTagRec Tag(int32_t number, const std::string& name, const std::string& spouse) {
        CustTagRec t;
        t.CustomerNumber = number;
        t.NameKey = name;
        t.SpouseKey = spouse;
        return t;
    }

    ui::Form form_{"frmNameSearchTest"};
    ui::ListBox list_{&form_, "List"};
    int made_ = 0;
};

// The lines of a tag made plainly: the name line, and the spouse's where it shows one.
std::vector<std::string> PlainLines(const CustTagRec& t) {
    const auto cut = [](std::string s, size_t width) {
        s.resize(width, ' ');
        return s;
    };
    const std::string number = basic::Format(t.CustomerNumber, "000000");
    const std::string name(t.NameKey.View()), spouse(t.SpouseKey.View());
    std::vector<std::string> lines{cut(name.substr(0, 38), 38) + " " + number};
    std::string shown = spouse == "," ? "" : spouse;
    if (!spouse.empty() && spouse[0] == ',' && spouse != ",") {
        const size_t comma = name.find(',');
        shown = comma == std::string::npos || comma == 0 ? "" : name.substr(0, comma) + spouse;
    }
    if (!shown.empty()) lines.push_back(cut(shown.substr(0, 37), 37) + "S " + number);
    return lines;
}

// Keys of every length from a few letters in both cases, so that texts are found at every
// place of a key, and lines alike far into their text go by what follows and by number.
TEST_F(NameSearchTest, FindsAndListsWhatThePlainRulesFindAndList) {
    std::mt19937 rng(9);
    const std::string letters = "AaBbM ";
    const auto key = [&](size_t n) {
        std::string k;
        for (size_t i = 0; i < n; ++i) k += letters[rng() % letters.size()];
        return k;
    };
    CustTagCache.clear();
    for (int32_t n = 1; n <= 400; ++n) {
        const std::string spouse = n % 3 == 0 ? "," + key(static_cast<size_t>(n % 5)) : (n % 3 == 1 ? "" : key(4) + "," + key(2));
        CustTagCache.push_back(Tag(1000 - n % 7 * 100 + n, "AB" + key(static_cast<size_t>(n % 29)) + "," + key(static_cast<size_t>(n % 6)), spouse));
    }
    NameSearch names;
    for (const std::string text : {"A", "AB", "BA", "M", "B M", "ABAB", "MMM", ",", "Q", "AB,"}) {
        SCOPED_TRACE(text);
        std::set<int32_t> expected;
        std::vector<std::string> lines;
        for (size_t i = 0; i < CustTagCache.size(); ++i) {
            const CustTagRec& t = CustTagCache[i];
            const std::string spouse = ui::UpperText(t.SpouseKey.View());
            if (ui::UpperText(t.NameKey.View()).find(text) == std::string::npos &&
                (spouse.empty() || spouse.find(text) == std::string::npos))
                continue;
            expected.insert(static_cast<int32_t>(i));
            for (std::string& l : PlainLines(t)) lines.push_back(std::move(l));
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; });
        const int32_t count = names.Find(text, text, false, MeasureIn("fonts"));
        EXPECT_EQ(count, static_cast<int32_t>(expected.size()));
        EXPECT_EQ(std::set<int32_t>(names.Found().begin(), names.Found().end()), expected);
        EXPECT_EQ(Shown(names), lines);
    }
    EXPECT_EQ(made_, 1);   // one order served every search
}

// A split text: the last part in a key's last name, the first part in its first name, both in
// the same key.
TEST_F(NameSearchTest, ASplitTextLooksInEachPartOfEitherKey) {
    CustTagCache.clear();
    CustTagCache.push_back(Tag(1, "SMITH,JOHN", "SMITH,MARY"));
    CustTagCache.push_back(Tag(2, "JOHNSON,SMITH", ""));
    CustTagCache.push_back(Tag(3, "BROWN,ANN", "SMITHERS,JOANNA"));
    NameSearch names;
    EXPECT_EQ(names.Find("SMITH", "JO", true, MeasureIn("fonts")), 2);
    EXPECT_EQ(names.Found(), (std::vector<int32_t>{0, 2}));
    // A customer found lists both its lines.
    EXPECT_EQ(Shown(names), (std::vector<std::string>{
                                std::string("BROWN,ANN").append(29, ' ') + " 000003",
                                std::string("SMITH,JOHN").append(28, ' ') + " 000001",
                                std::string("SMITH,MARY").append(27, ' ') + "S 000001",
                                std::string("SMITHERS,JOANNA").append(22, ' ') + "S 000003",
                            }));
    EXPECT_EQ(names.Find("SMITH", "MARY", true, MeasureIn("fonts")), 1);
}

// The order is made by MakeOrder once, and again only for other keys or other fonts; a
// search finds what the cache holds now.
TEST_F(NameSearchTest, TheOrderIsMadeOnceAndAgainOnlyWhenItsKeysOrFontsChange) {
    CustTagCache.clear();
    CustTagCache.push_back(Tag(1, "SMITH,JOHN", ""));
    CustTagCache.push_back(Tag(2, "ADAMS,JO", ""));
    NameSearch names;
    names.MakeOrder(MeasureIn("a"));
    names.MakeOrder(MeasureIn("a"));
    EXPECT_EQ(made_, 1);
    EXPECT_EQ(names.Find("JO", "JO", false, MeasureIn("a")), 2);
    EXPECT_EQ(made_, 1);
    EXPECT_EQ(Shown(names).front().substr(0, 8), "ADAMS,JO");
    CustTagCache.Set(1, Tag(2, "ADAMS,JO", ""));   // written again alike: the order stands
    names.MakeOrder(MeasureIn("a"));
    EXPECT_EQ(made_, 1);
    CustTagCache.Set(1, Tag(2, "YOUNG,JO", ""));
    EXPECT_EQ(names.Find("JO", "JO", false, MeasureIn("a")), 2);
    EXPECT_EQ(made_, 2);
    EXPECT_EQ(Shown(names).back().substr(0, 8), "YOUNG,JO");
    names.MakeOrder(MeasureIn("b"));
    EXPECT_EQ(made_, 3);
    EXPECT_EQ(names.Find("ZZ", "ZZ", false, MeasureIn("b")), 0);
    EXPECT_EQ(names.ShownCount(), 0u);
}

// Keys where an order could go wrong: the same name under other numbers and twice under one
// (in the cache's order), names alike but for the case of their letters, punctuation and
// blanks, alike past their 16th character, letters above 127, empty keys and spouse lines.
const std::vector<std::pair<std::string, std::string>> HardKeys = {
    {"SMITH,JOHN", ","},          {"smith,john", ","},          {"Smith,John", ",Mary"},
    {"SMITH,JOHN", "SMITH,MARY"}, {"O'BRIEN,PAT", ","},         {"OBRIEN,PAT", ","},
    {"O BRIEN,PAT", ""},          {"ST. JAMES,A", ","},         {"ST JAMES,A", ",B"},
    {"SMITH-JONES,A", ","},       {"SMITH JONES,A", ","},       {"SMITH,", ","},
    {"", ","},                    {"", ",ALONE"},               {",", ""},
    {",NOLAST", ""},              {"A", "A"},                   {"ABCDEFGHIJKLMNOP,QRS", ","},
    {"abcdefghijklmnop,qrs", ","},{"ABCDEFGHIJKLMNOP,QRT", ",U"},{"ABCDEFGHIJKLMNOP", ","},
    {"\xC4RGER,A", ","},          {"\xE4RGER,A", ",B"},          {"ARGER,A", ","},
    {"  LEADING,NAME", ","},      {"LEADING,NAME", "   ,SPOUSE"},
};

// The cache filled with `copies` of HardKeys, numbered against the cache's order and with
// ties: a shop bigger than a step of the order's making.
void FillWithHardKeys(int copies) {
    CustTagCache.clear();
    for (int copy = 0; copy < copies; ++copy)
        for (size_t k = 0; k < HardKeys.size(); ++k) {
            CustTagRec t;
            t.CustomerNumber = static_cast<int32_t>(5000 - (copy * HardKeys.size() + k) / 2);
            t.NameKey = HardKeys[k].first;
            t.SpouseKey = HardKeys[k].second;
            CustTagCache.push_back(t);
        }
}

// The lines a search for `text` (no comma past its first character) lists by the plain rules,
// sorted as the list sorts them one by one (equal lines as the cache holds them).
std::vector<std::string> PlainFound(const std::string& text) {
    std::vector<std::string> lines;
    for (const CustTagRec& t : CustTagCache) {
        const std::string spouse = ui::UpperText(t.SpouseKey.View());
        if (ui::UpperText(t.NameKey.View()).find(text) == std::string::npos &&
            (spouse.empty() || spouse.find(text) == std::string::npos))
            continue;
        for (std::string& l : PlainLines(t)) lines.push_back(std::move(l));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; });
    return lines;
}

// A deadline gone by: each step makes one piece.
constexpr std::chrono::steady_clock::time_point Gone{};

class OrderInStepsTest : public NameSearchTest {
protected:
    // Steps until the order stands; how many it took.
    int StepsToTheEnd(NameSearch& names, const NameSearch::Measure& measure) {
        int steps = 1;
        while (!names.MakeOrderInSteps(measure, Gone)) ++steps;
        return steps;
    }
    void ExpectFound(NameSearch& names, const std::string& text, const NameSearch::Measure& measure) {
        SCOPED_TRACE(text);
        const std::vector<std::string> expected = PlainFound(text);
        names.Find(text, text, false, measure);
        EXPECT_EQ(Shown(names), expected);
    }
    const std::vector<std::string> texts_ = {",", "A", "SMITH", "O", "'", ".", "-", "\xC4", "ABCDEFGHIJKLMNOP,QR", "Q"};
};

TEST_F(OrderInStepsTest, TheOrderMadeInStepsListsWhatThePlainSortLists) {
    FillWithHardKeys(60);
    NameSearch names;
    const NameSearch::Measure measure = MeasureIn("fonts");
    EXPECT_GT(StepsToTheEnd(names, measure), 3);
    EXPECT_TRUE(names.MakeOrderInSteps(measure, Gone));   // stands: nothing more to do
    for (const std::string& text : texts_) ExpectFound(names, text, measure);
    EXPECT_EQ(made_, 1);   // the searches took the order the steps made
}

// A search before the steps are done makes the rest at once, in the lines' making, after it
// (a part not sorted yet) or between; the steps after it sort what it left.
TEST_F(OrderInStepsTest, ASearchDuringTheStepsFinishesWhatIsLeftAndIsRight) {
    FillWithHardKeys(60);
    for (int steps : {0, 1, 2, 3, 8}) {
        SCOPED_TRACE(steps);
        made_ = 0;
        NameSearch names;
        const NameSearch::Measure measure = MeasureIn("fonts");
        for (int k = 0; k < steps; ++k) EXPECT_FALSE(names.MakeOrderInSteps(measure, Gone));
        ExpectFound(names, "SMITH", measure);
        ExpectFound(names, ",", measure);
        StepsToTheEnd(names, measure);
        ExpectFound(names, "A", measure);
        EXPECT_EQ(made_, 1);
    }
}

// A customer added, renamed or taken out, the cache read again smaller, or other fonts, while
// the steps run: the next search finds the cache as it is, whether the steps ran to their end
// first or not.
TEST_F(OrderInStepsTest, AChangeDuringTheStepsIsSeen) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    std::string fonts;
    const std::vector<Change> changes = {
        {"added", [] { CustTagCache.push_back(Tag(7, "AARON,SMITH", ",ZED")); }},
        {"renamed", [] { CustTagCache.Set(1, Tag(4999, "ZULU,SMITH", ",")); }},
        {"taken out", [] { CustTagCache.erase(CustTagCache.begin()); }},
        {"read again", [] { FillWithHardKeys(3); }},
        {"other fonts", [&] { fonts = "other"; }},
    };
    for (const Change& change : changes)
        for (int stepsBefore : {1, 2, 4})
            for (bool toTheEnd : {false, true}) {
                SCOPED_TRACE(std::string(change.what) + " after " + std::to_string(stepsBefore) + (toTheEnd ? ", steps to the end" : ""));
                FillWithHardKeys(60);
                fonts = "fonts";
                NameSearch names;
                for (int k = 0; k < stepsBefore; ++k) names.MakeOrderInSteps(MeasureIn(fonts), Gone);
                change.make();
                if (toTheEnd) StepsToTheEnd(names, MeasureIn(fonts));
                for (const char* text : {",", "SMITH", "Z"}) ExpectFound(names, text, MeasureIn(fonts));
            }
}

// Steps after a search make their order aside: the lines the search found stay as they
// were, however the cache changed, until the next search takes the new order.
TEST_F(OrderInStepsTest, TheLastSearchsLinesStandUntilTheNextSearch) {
    FillWithHardKeys(60);
    NameSearch names;
    const NameSearch::Measure measure = MeasureIn("fonts");
    names.Find(",", ",", false, measure);
    const std::vector<std::string> before = Shown(names);
    FillWithHardKeys(2);
    StepsToTheEnd(names, measure);
    EXPECT_EQ(names.ShownCount(), before.size());
    EXPECT_EQ(Shown(names), before);
    ExpectFound(names, ",", measure);
    EXPECT_EQ(made_, 2);
}

} // namespace
} // namespace customers::test
